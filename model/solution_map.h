#pragma once
// The map of a figure's solutions: which distinct solutions are one move apart.
//
// Two fillings are k-move neighbours when exactly k of the seven pieces stand on other cells and
// the other 7 - k stand exactly where they stood. A move is k = 2 or k = 3 (k = 1 cannot happen:
// six pieces in place leave the seventh only its own cells). The map's points are a figure's
// distinct solutions, its classes of fillings under its own symmetries; two are linked when some
// filling of the one is a move from some filling of the other. A move between two fillings of
// one class is no link.
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "model/figure.h"

namespace pelk {

// Both kinds of move, the map's default.
inline constexpr std::array<int, 2> AllMoves = {2, 3};

struct MapLink {
    int a = 0, b = 0;  // a < b: indices of the linked solutions in the list the map was built from
    int k = 0;         // how many pieces move
    // The pieces that move, in increasing order, as numbered in the filling of a that was given.
    // Where several fillings of b are a move from it, the link is the one of fewest pieces, then
    // of the least list of pieces.
    std::vector<int> pieces;

    friend bool operator==(const MapLink&, const MapLink&) = default;
};

struct SolutionMap {
    int points = 0;
    // In increasing order of (a, b).
    std::vector<MapLink> links;
    // Per point, the indices into links of the links at it, in increasing order.
    std::vector<std::vector<int>> linksAt;

    // The point at the other end of link from point.
    int Across(int link, int point) const;
};

// The map of the distinct solutions, one filling each, all of the figure and no two of one class.
// moves holds the kinds of move that link (2, 3 or both); others are ignored.
SolutionMap BuildSolutionMap(const Figure& figure, const std::vector<FigureSolution>& distinct,
                             std::span<const int> moves = AllMoves);

// The pieces that stand on other cells in to than in from, in increasing order.
std::vector<int> MovingPieces(const FigureSolution& from, const FigureSolution& to);

// The filling of other's class that is a k-move from shown, as the viewer shows a step along a
// link: of the images of other under the figure's symmetries that differ from shown in exactly k
// pieces, the one of the least list of moving pieces (then the least filling). Nothing when there
// is none.
std::optional<FigureSolution> NeighbourFilling(const Figure& figure, const FigureSolution& shown,
                                               const FigureSolution& other, int k);

// The points from from to to (both included) along the fewest links; {from} when they are one,
// nothing when no path joins them or either is no point of the map.
std::vector<int> ShortestPath(const SolutionMap& map, int from, int to);

// The map's connected parts, each its points in increasing order; the largest first, parts of one
// size in the order of their least point. A solution with no link is a part of one.
std::vector<std::vector<int>> PartsOfMap(const SolutionMap& map);

// The cube's distinct solutions as the complete list has them: per class its first line's
// filling, and that line's number in the complete list (from 1), the number the map's points go by.
struct CubeSolutions {
    std::vector<FigureSolution> fillings;
    std::vector<int> lines;
};
CubeSolutions CubeDistinctSolutions();

}  // namespace pelk
