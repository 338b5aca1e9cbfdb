#include "cli/io/map_graph.h"

#include <graphviz/cgraph.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <new>
#include <utility>
#include <string>

namespace pelk {

namespace {

// The library takes text as char*, never writing through it.
char* Text(const std::string& text) { return const_cast<char*>(text.c_str()); }
char* Text(const char* text) { return const_cast<char*>(text); }

// Values every object of a kind has unless it sets its own: written once at the DOT file's head.
void Defaults(Agraph_t* graph, int kind, std::initializer_list<std::pair<const char*, std::string>> values) {
    for (const auto& [name, value] : values) agattr(graph, kind, Text(name), Text(value));
}

// Links of two pieces are the short steps of the map: drawn strong, so that they read first.
struct LinkLook {
    const char* colour;
    const char* style;
    const char* width;
};
constexpr LinkLook TwoPieces{"#1d4e9e", "solid", "2.4"};
constexpr LinkLook ThreePieces{"#e3902b", "dashed", "1.2"};
constexpr const char* LoneFill = "#d7263d";

// Beyond this many points the spring layout takes minutes; the multiscale one, seconds.
constexpr int LargeMap = 600;

// The page a map is drawn on grows with its points, so that every label keeps its size on a
// poster: two and a half square inches a point, never less than an A4 page, landscape.
std::string PageSize(int points) {
    constexpr double A4Width = 11.69, A4Height = 8.27;
    const double area = std::max(A4Width * A4Height, 2.5 * points);
    const double height = std::sqrt(area / std::sqrt(2.0));
    char text[64];
    std::snprintf(text, sizeof text, "%.2f,%.2f", height * std::sqrt(2.0), height);
    return text;
}

std::string Caption(const NumberedMap& numbered) {
    const SolutionMap& map = numbered.map;
    int two = 0, three = 0, alone = 0;
    for (const MapLink& link : map.links) (link.k == 2 ? two : three) += 1;
    for (const auto& at : map.linksAt) alone += at.empty();
    std::string caption = "The map of the solutions: " + numbered.figure + "\\n" + std::to_string(map.points) +
                          " solutions, " + std::to_string(map.links.size()) + " links";
    if (two > 0) caption += "; " + std::to_string(two) + " of 2 pieces (solid blue)";
    if (three > 0) caption += "; " + std::to_string(three) + " of 3 pieces (dashed orange)";
    caption += "\\n" + std::to_string(alone) + (alone == 1 ? " solution" : " solutions") + " with no link (red)";
    return caption;
}

int PutText(void* chan, const char* text) {
    static_cast<std::string*>(chan)->append(text);
    return 0;
}
int Flush(void*) { return 0; }
int NoRead(void*, char*, int) { return 0; }
Agiodisc_t TextOut{NoRead, PutText, Flush};

}  // namespace

MapGraph::MapGraph(const NumberedMap& numbered) {
    Agdisc_t discipline{&AgMemDisc, &AgIdDisc, &TextOut};
    graph_ = agopen(Text("somap"), Agundirected, &discipline);
    if (!graph_) throw std::bad_alloc();
    const SolutionMap& map = numbered.map;
    // The layout the drawn map uses, kept in the DOT file so that Graphviz's own programs draw
    // it the same way.
    Defaults(graph_, AGRAPH,
             {
                 {"layout", map.points > LargeMap ? "sfdp" : "neato"},
                 {"overlap", "prism"},
                 {"sep", "+10"},
                 {"splines", "false"},
                 {"outputorder", "edgesfirst"},
                 {"pack", "true"},
                 {"size", PageSize(map.points)},
                 {"pad", "0.4"},
                 {"bgcolor", "white"},
                 {"fontname", "Helvetica"},
                 {"fontsize", "22"},
                 {"labelloc", "t"},
                 {"label", Caption(numbered)},
             });
    // Stretching a drawing of no points to the page divides by its empty size: the caption alone
    // keeps its own.
    if (map.points > 0) Defaults(graph_, AGRAPH, {{"ratio", "fill"}});
    // Wide enough for four digits at the label's size.
    Defaults(graph_, AGNODE,
             {
                 {"shape", "circle"},
                 {"fixedsize", "true"},
                 {"width", "0.46"},
                 {"fontname", "Helvetica"},
                 {"fontsize", "11"},
                 {"style", "filled"},
                 {"fillcolor", "white"},
                 {"fontcolor", "black"},
                 {"penwidth", "1.2"},
                 {"links", "0"},
             });
    // Short links of two pieces pull their ends nearer than those of three.
    Defaults(graph_, AGEDGE,
             {
                 {"k", "3"},
                 {"pieces", ""},
                 {"color", ThreePieces.colour},
                 {"style", ThreePieces.style},
                 {"penwidth", ThreePieces.width},
                 {"len", "1.3"},
             });
    std::vector<Agnode_t*> nodes;
    for (int p = 0; p < map.points; ++p) {
        Agnode_t* node = agnode(graph_, Text(std::to_string(numbered.ids[static_cast<std::size_t>(p)])), 1);
        nodes.push_back(node);
        const std::size_t links = map.linksAt[static_cast<std::size_t>(p)].size();
        agset(node, Text("links"), Text(std::to_string(links)));
        if (links > 0) continue;
        agset(node, Text("fillcolor"), Text(LoneFill));
        agset(node, Text("fontcolor"), Text("white"));
        agset(node, Text("penwidth"), Text("3"));
    }
    for (const MapLink& link : map.links) {
        Agedge_t* edge = agedge(graph_, nodes[static_cast<std::size_t>(link.a)], nodes[static_cast<std::size_t>(link.b)], nullptr, 1);
        std::string pieces;
        for (int piece : link.pieces) pieces += (pieces.empty() ? "" : " ") + std::to_string(piece);
        agset(edge, Text("k"), Text(std::to_string(link.k)));
        agset(edge, Text("pieces"), Text(pieces));
        if (link.k != 2) continue;
        agset(edge, Text("color"), Text(TwoPieces.colour));
        agset(edge, Text("style"), Text(TwoPieces.style));
        agset(edge, Text("penwidth"), Text(TwoPieces.width));
        agset(edge, Text("len"), Text("0.9"));
    }
}

MapGraph::~MapGraph() {
    if (graph_) agclose(graph_);
}

std::string MapGraph::Dot() const {
    std::string text;
    agwrite(graph_, &text);
    return text;
}

}  // namespace pelk
