#pragma once
// A solution of any figure as the seven pieces and the cells each covers. Everything downstream of
// a list (drawing, steps, classes, build order, print) works on this one value; the replay of a
// described line is the cube's producer of it.
#include <array>
#include <cstdint>
#include <vector>

#include "model/replay.h"
#include "model/tables.h"

namespace pelk {

// A unit cube of a figure. z is the height above the floor: 0 is the bottom layer, the layer a
// piece lowered from above comes to rest on. For the cube x, y and z are the grid's own
// coordinates (its layer is z); for a figure file, x is the place in a row, y the row (back to
// front) and z counts slices upwards from the last one.
struct FigureCell {
    int x, y, z;
    friend constexpr bool operator==(const FigureCell&, const FigureCell&) = default;
    friend constexpr auto operator<=>(const FigureCell&, const FigureCell&) = default;
};

struct PlacedPieces {
    // cells[k]: the cells piece k covers (three for piece 6, four for every other piece).
    std::array<std::vector<FigureCell>, PieceCount> cells;
    // The pieces in the order their source places them: for a described line the replay's order,
    // for a figure solution the order of each piece's first cell in the figure's reading order.
    std::array<std::int8_t, PieceCount> order{0, 1, 2, 3, 4, 5, 6};
};

// The pieces a replay placed, each with its distinct cells, in the line's order. A line that
// names a piece twice leaves the first placement of that piece and an empty entry for the
// missing one: callers that need a complete solution check with IsCompleteSolution.
PlacedPieces PlacedPiecesOfReplay(const ReplayResult& replay);

// Every piece present with its own count of cells and no cell covered twice.
bool IsCompleteSolution(const PlacedPieces& pieces);

// The smallest box holding every cell: min and max corner, inclusive.
struct CellBounds {
    FigureCell min, max;
};
CellBounds BoundsOf(const PlacedPieces& pieces);

}  // namespace pelk
