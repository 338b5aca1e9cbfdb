#pragma once
// The symmetries of the cube that keep a solution in the list, and how a fill of the cube moves
// under them. Piece 0 has one orientation only, so only the symmetries that keep the diagonal from
// the corner at the origin to the opposite corner can map a line onto another line: the six
// permutations of the x, y and z axes. The three odd ones are mirrorings; they turn piece 4 into
// the shape of piece 5 and back.
#include <array>
#include <cstdint>

#include "model/cell_grid.h"
#include "model/replay.h"
#include "model/solution_parser.h"
#include "model/tables.h"

namespace pelk {

// Cell (x, y, z) goes to the cell whose coordinates are the same three numbers in another order:
// axis i is carried onto axis onto[i] (0 x, 1 y, 2 z), so coordinate i of a cell becomes
// coordinate onto[i] of its image.
struct CubeSymmetry {
    std::array<int, 3> onto;
    bool mirroring;  // an odd permutation
};

enum class SymmetryId : std::uint8_t {
    Identity,
    TurnXToY,  // a third of a turn about the diagonal: the x axis onto y, y onto z, z onto x
    TurnXToZ,  // the other third: x onto z, z onto y, y onto x
    SwapXY,    // mirrorings in a plane through the diagonal
    SwapYZ,
    SwapXZ,
};

inline constexpr int SymmetryCount = 6;

// One row per SymmetryId: x, y and z carried onto, and whether it mirrors.
inline constexpr std::array<CubeSymmetry, SymmetryCount> CubeSymmetries = {{
    {{0, 1, 2}, false},  // Identity
    {{1, 2, 0}, false},  // TurnXToY
    {{2, 0, 1}, false},  // TurnXToZ
    {{1, 0, 2}, true},   // SwapXY
    {{0, 2, 1}, true},   // SwapYZ
    {{2, 1, 0}, true},   // SwapXZ
}};

// Pieces 4 and 5 are each other's mirror image; every other piece is its own.
inline constexpr std::array<std::int8_t, PieceCount> MirrorPiece = {0, 1, 2, 3, 5, 4, 6};

constexpr const CubeSymmetry& SymmetryOf(SymmetryId id) { return CubeSymmetries[static_cast<std::size_t>(id)]; }

// The cell that cell index goes to; a border cell goes to a border cell.
constexpr int CellImage(const CubeSymmetry& symmetry, int index) {
    const Cell c = CellOfIndex(index);
    const std::array<int, 3> original = {c.x, c.y, c.z};
    std::array<int, 3> image{};
    for (std::size_t axis = 0; axis < 3; ++axis) image[static_cast<std::size_t>(symmetry.onto[axis])] = original[axis];
    return CellIndex(image[0], image[1], image[2]);
}

constexpr int PieceImage(const CubeSymmetry& symmetry, int piece) {
    return symmetry.mirroring ? MirrorPiece[static_cast<std::size_t>(piece)] : piece;
}

// Which piece is in each cell of the padded grid; NoPiece on the border and on an empty cell.
inline constexpr std::int8_t NoPiece = -1;
using Fill = std::array<std::int8_t, CellCount>;

// The fill a replay leaves, or false when it is not a complete solution: a piece on a cell
// outside the cube, a piece used twice, two pieces on one cell, or a cell left empty.
bool FillOfReplay(const ReplayResult& replay, Fill& fill);

// The fill moved by a symmetry, with pieces 4 and 5 traded under a mirroring so that every
// piece keeps its own shape.
Fill ImageOfFill(const Fill& fill, const CubeSymmetry& symmetry);

// The rows that place the fill by the viewer's rule: at each step the piece on the lowest free
// cell, in the row of that piece whose cells are exactly the piece's cells there. Every complete
// fill that a line can give can be placed; anything else throws UnplaceableFillError.
Rows PlaceFill(const Fill& fill);

// The rows that place the fill's image under each symmetry, in the order of CubeSymmetries.
// Throws UnplaceableFillError as PlaceFill does.
std::array<Rows, SymmetryCount> RowsOfImages(const Fill& fill);

}  // namespace pelk
