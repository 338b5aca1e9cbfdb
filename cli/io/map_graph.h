#pragma once
// The map of a figure's solutions as a Graphviz graph (the library's cgraph), the one value that
// both the DOT file and the drawn map are made from: points labelled with their solutions'
// numbers, links of two pieces solid and dark, of three dashed and light, lone solutions filled.
#include <memory>
#include <string>
#include <vector>

#include "model/solution_map.h"

struct Agraph_s;

namespace pelk {

// A map with the numbers its solutions go by.
struct NumberedMap {
    std::string figure;     // the name the figure goes by
    std::vector<int> moves;  // the kinds of move that link, increasing
    std::vector<int> ids;    // per point, its solution's number
    SolutionMap map;
};

class MapGraph {
public:
    explicit MapGraph(const NumberedMap& map);
    ~MapGraph();
    MapGraph(const MapGraph&) = delete;
    MapGraph& operator=(const MapGraph&) = delete;

    // The graph in the DOT language, as the library writes it.
    std::string Dot() const;
    Agraph_s* Graph() const { return graph_; }

private:
    Agraph_s* graph_ = nullptr;
};

}  // namespace pelk
