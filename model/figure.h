#pragma once
// A figure: any shape of 27 unit cubes for the seven pieces to fill, perhaps with some pieces
// placed beforehand. Its cells are numbered 0..26 in reading order (the top layer first, each
// layer row by row from the back, each row from the left), so that any set of them is a 32-bit
// mask whatever the figure's shape.
#include <array>
#include <cstdint>
#include <vector>

#include "model/piece_shapes.h"
#include "model/placed_pieces.h"

namespace pelk {

inline constexpr int FigureCellCount = 27;
using FigureMask = std::uint32_t;
inline constexpr FigureMask AllFigureCells = (FigureMask{1} << FigureCellCount) - 1;

// A cell that no piece is placed on beforehand.
inline constexpr std::int8_t NotPreplaced = -1;

struct Figure {
    // In reading order; coordinates as PlacedPieces has them (z is the height).
    std::array<FigureCell, FigureCellCount> cells{};
    // Per cell, the piece placed on it beforehand, or NotPreplaced.
    std::array<std::int8_t, FigureCellCount> preplaced{};
};

// Reading order: the higher layer first, then the row (back to front), then the place in the row.
constexpr bool ReadsBefore(const FigureCell& a, const FigureCell& b) {
    if (a.z != b.z) return a.z > b.z;
    if (a.y != b.y) return a.y < b.y;
    return a.x < b.x;
}

// The figure of these cells, in any order; preplaced is empty or holds, per cell in the same
// order, a piece or NotPreplaced. Throws FigureError (no line) unless there are 27 different
// cells and the cells of each pre-placed piece are exactly one placement of it.
Figure MakeFigure(const std::vector<FigureCell>& cells, const std::vector<std::int8_t>& preplaced = {});

// The 3x3x3 cube, its cells at the grid's own coordinates 0..2.
Figure CubeFigure();

// The cell's number in reading order, or -1 when the figure does not hold it.
int IndexOfCell(const Figure& figure, const FigureCell& cell);

// The cells that share a face with each cell.
std::array<FigureMask, FigureCellCount> FaceNeighbours(const Figure& figure);

// The figure's parts: its cells split into face-connected sets, each part by its first cell.
std::vector<FigureMask> PartsOf(const Figure& figure);

// The figure moved by a turn or mirroring of space, with pre-placed pieces 4 and 5 traded under
// a mirroring. Where it lands is not moved back; only the shape and pre-placed pieces matter.
Figure ImageOfFigure(const Figure& figure, const SpaceSymmetry& symmetry);

// A symmetry of a figure: a turn or mirroring of space that, after a translation, maps the
// figure's cells onto themselves and every pre-placed piece onto the pre-placed piece of its
// image (4 and 5 traded under a mirroring).
struct FigureSymmetry {
    std::array<std::int8_t, FigureCellCount> imageOfCell;
    bool mirroring;
};

// The figure's symmetries, the identity first: 48 for the cube, 1 for a shape without any.
std::vector<FigureSymmetry> SymmetriesOf(const Figure& figure);

// A filling of a figure: the piece on each cell, in reading order.
using FigureSolution = std::array<std::int8_t, FigureCellCount>;

// The filling moved by a symmetry of its figure.
FigureSolution ImageOfSolution(const FigureSolution& solution, const FigureSymmetry& symmetry);

// The filling as each piece's cells, in reading order; order lists the pieces by their first
// cell in reading order. A piece absent from the filling has no cells.
PlacedPieces PlacedPiecesOf(const Figure& figure, const FigureSolution& solution);

// The filling a placed-pieces value describes on this figure; false when a piece's cell is not a
// cell of the figure, two pieces share a cell, or a cell is left empty.
bool SolutionOfPlacedPieces(const Figure& figure, const PlacedPieces& pieces, FigureSolution& solution);

}  // namespace pelk
