#pragma once
// The seven pieces as shapes of unit cubes, free of the padded grid: the 24 turns of space that
// move a piece, and the 48 turns and mirrorings that map a figure onto itself. Every shape is
// taken from the orientation table, so the figures and the cube share one description of the
// pieces.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/placed_pieces.h"
#include "model/tables.h"

namespace pelk {

// Cubes of piece k: three for the bend, four for every other piece.
constexpr int PieceSize(int piece) { return piece == 6 ? 3 : 4; }

// Cell (x, y, z) goes to the cell whose coordinate i is sign[i] times coordinate axis[i] of
// the cell. A mirroring turns piece 4 into the shape of piece 5 and back.
struct SpaceSymmetry {
    std::array<std::int8_t, 3> axis;
    std::array<std::int8_t, 3> sign;
    bool mirroring;
};

inline constexpr int SpaceSymmetryCount = 48;
inline constexpr int TurnCount = 24;

// The six orders of the axes times the eight choices of sign; the turns (determinant +1) come
// first, the identity first of all, then the mirrorings.
constexpr std::array<SpaceSymmetry, SpaceSymmetryCount> BuildSpaceSymmetries() {
    constexpr std::array<std::array<std::int8_t, 3>, 6> orders = {{
        {0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {1, 0, 2}, {0, 2, 1}, {2, 1, 0},
    }};
    std::array<SpaceSymmetry, SpaceSymmetryCount> all{};
    std::size_t turns = 0, mirrorings = TurnCount;
    for (std::size_t o = 0; o < orders.size(); ++o) {
        const bool oddOrder = o >= 3;
        for (int signs = 0; signs < 8; ++signs) {
            const std::array<std::int8_t, 3> sign = {static_cast<std::int8_t>(signs & 1 ? -1 : 1),
                                                     static_cast<std::int8_t>(signs & 2 ? -1 : 1),
                                                     static_cast<std::int8_t>(signs & 4 ? -1 : 1)};
            const bool oddSigns = (sign[0] * sign[1] * sign[2]) < 0;
            const bool mirroring = oddOrder != oddSigns;
            all[mirroring ? mirrorings++ : turns++] = SpaceSymmetry{orders[o], sign, mirroring};
        }
    }
    return all;
}
inline constexpr std::array<SpaceSymmetry, SpaceSymmetryCount> SpaceSymmetries = BuildSpaceSymmetries();

constexpr FigureCell ImageOfCell(const SpaceSymmetry& symmetry, FigureCell cell) {
    const std::array<int, 3> c = {cell.x, cell.y, cell.z};
    return {symmetry.sign[0] * c[static_cast<std::size_t>(symmetry.axis[0])],
            symmetry.sign[1] * c[static_cast<std::size_t>(symmetry.axis[1])],
            symmetry.sign[2] * c[static_cast<std::size_t>(symmetry.axis[2])]};
}

// Pieces 4 and 5 are each other's mirror image; every other piece is its own.
constexpr int ImageOfPiece(const SpaceSymmetry& symmetry, int piece) {
    if (!symmetry.mirroring) return piece;
    return piece == 4 ? 5 : piece == 5 ? 4 : piece;
}

// The cubes of one piece in one orientation, sorted and moved so that the first is at the origin.
// Piece 6 leaves the fourth entry unused.
struct PieceShape {
    std::array<FigureCell, 4> cells{};
    int size = 0;
    friend constexpr bool operator==(const PieceShape&, const PieceShape&) = default;
};

// The cells as a shape: sorted, first at the origin. At most four cells.
PieceShape NormalShape(const std::vector<FigureCell>& cells);

// The piece as the first row of its range in the orientation table lays it.
PieceShape TableShape(int piece);

// The piece's distinct orientations under the 24 turns: 8 for piece 0, 24 for piece 1, 12 for
// every other piece.
const std::vector<PieceShape>& PieceOrientations(int piece);

// Whether the cells, in any order, are exactly one placement of the piece: its number of cells,
// its shape, turned but not mirrored.
bool IsPlacementOf(int piece, const std::vector<FigureCell>& cells);

// The piece of which the cells are one placement, if any: a shape read from elsewhere
// recognised as one of ours.
std::optional<int> PieceOfCells(const std::vector<FigureCell>& cells);

}  // namespace pelk
