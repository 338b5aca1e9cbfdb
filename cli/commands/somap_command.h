#pragma once
// 'pelk somap' in two halves, as 'pelk pieces' is: the words read and checked, then the map made
// and written. pelk writes the summary, JSON and DOT itself and hands a drawn map (SVG, PDF),
// whose layout library pulls in drawing libraries, to pelk-draw.
#include <string>
#include <string_view>
#include <vector>

namespace pelk {

class Invocation;
class MapGraph;

enum class MapFormat { Summary, Json, Dot, Svg, Pdf };

struct SomapRequest {
    std::string figureFile;  // empty: the cube
    std::vector<int> moves;  // increasing
    std::string output = "-";
    MapFormat format = MapFormat::Summary;
};

// Throws UsageError.
SomapRequest ReadSomapRequest(const Invocation& invocation);

constexpr bool IsDrawnMap(MapFormat format) { return format == MapFormat::Svg || format == MapFormat::Pdf; }

// Lays out and renders a map as "svg" or "pdf"; pelk-draw's.
using MapDrawer = std::string (*)(const MapGraph& graph, std::string_view format);

// Makes the map and writes it as the request says; draw is called for a drawn map only.
int WriteSomap(Invocation& invocation, const SomapRequest& request, MapDrawer draw);

}  // namespace pelk
