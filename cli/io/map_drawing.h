#pragma once
// The map of the solutions drawn: laid out and rendered by Graphviz's library (gvc), pelk-draw's
// alone, as the layout pulls in the drawing libraries.
#include <string>
#include <string_view>

namespace pelk {

class MapGraph;

// The bytes of the drawn map, format "svg" or "pdf". Throws std::runtime_error with the
// library's complaint when it cannot lay out or render.
std::string DrawMap(const MapGraph& graph, std::string_view format);

}  // namespace pelk
