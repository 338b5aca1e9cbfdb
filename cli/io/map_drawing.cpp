#include "cli/io/map_drawing.h"

#include <graphviz/gvc.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "cli/io/map_graph.h"

namespace pelk {

namespace {

// The library's own complaints, gathered rather than printed, so that a failure says them once
// in pelk's words.
std::string complaints;
int Gather(char* message) {
    complaints += message;
    return 0;
}

struct ContextCloser {
    void operator()(GVC_t* context) const { gvFreeContext(context); }
};

}  // namespace

std::string DrawMap(const MapGraph& graph, std::string_view format) {
    complaints.clear();
    agseterrf(Gather);
    // Warnings about the layout's own choices (such as a page larger than the drawing) are no
    // fault of the map.
    agseterr(AGERR);
    std::unique_ptr<GVC_t, ContextCloser> context(gvContext());
    if (!context) throw std::runtime_error("the layout library cannot start");
    Agraph_t* g = graph.Graph();
    // The engine the graph names, so that the drawing is what Graphviz's own programs make of
    // the DOT file.
    const char* engine = agget(g, const_cast<char*>("layout"));
    if (gvLayout(context.get(), g, engine && *engine ? engine : "neato") != 0) throw std::runtime_error("cannot lay out the map: " + complaints);
    char* data = nullptr;
    unsigned int length = 0;
    const int rendered = gvRenderData(context.get(), g, std::string(format).c_str(), &data, &length);
    std::string bytes = rendered == 0 && data ? std::string(data, length) : std::string();
    if (data) gvFreeRenderData(data);
    gvFreeLayout(context.get(), g);
    if (rendered != 0 || bytes.empty()) throw std::runtime_error("cannot draw the map as " + std::string(format) + ": " + complaints);
    return bytes;
}

}  // namespace pelk
