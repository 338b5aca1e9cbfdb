/*
 * Turns a replayed solution into a map from cell to piece, moves that map by the six axis
 * permutations, and reads each result back as rows. FillOfReplay checks and builds the map;
 * RowsOfImages passes it through ImageOfFill and then PlaceFill once per symmetry. Only a whole
 * fill can be placed, so a false from FillOfReplay ends the path there. Both tables are built at
 * compile time.
 */
#include "model/cube_symmetry.h"

#include <bit>
#include <cstddef>
#include <string>

#include "model/cell_mask.h"
#include "model/errors.h"

namespace pelk {
namespace {

constexpr std::array<CellMask, RowCount> BuildRowShapes() {
    std::array<CellMask, RowCount> shapes{};
    for (int row = 0; row < RowCount; ++row) shapes[static_cast<std::size_t>(row)] = RowShape(row);
    return shapes;
}
inline constexpr std::array<CellMask, RowCount> RowShapes = BuildRowShapes();

constexpr std::array<std::int8_t, PlayableCellCount> BuildPlayableCells() {
    std::array<std::int8_t, PlayableCellCount> cells{};
    std::size_t k = 0;
    for (int cell = 0; cell < CellCount; ++cell)
        if (IsPlayable(cell)) cells[k++] = static_cast<std::int8_t>(cell);
    return cells;
}
inline constexpr auto PlayableCells = BuildPlayableCells();

}  // namespace

// On false, fill holds whatever was written up to that point, so it is usable only after true.
bool FillOfReplay(const ReplayResult& replay, Fill& fill) {
    fill.fill(NoPiece);
    unsigned used = 0;
    for (const Placement& placement : replay.placements) {
        const unsigned bit = 1u << placement.piece;
        if (used & bit) return false;
        used |= bit;
        for (int cell : placement.cells) {
            if (!IsPlayable(cell)) return false;
            std::int8_t& holder = fill[static_cast<std::size_t>(cell)];
            // Piece 6 names its last cell twice; only another piece there is an overlap.
            if (holder != NoPiece && holder != placement.piece) return false;
            holder = static_cast<std::int8_t>(placement.piece);
        }
    }
    // A replay with too few pieces gets through the loop above without a fault; the cells it left
    // empty give it away here.
    for (std::int8_t cell : PlayableCells)
        if (fill[static_cast<std::size_t>(cell)] == NoPiece) return false;
    return true;
}

Fill ImageOfFill(const Fill& fill, const CubeSymmetry& symmetry) {
    Fill image;
    image.fill(NoPiece);
    for (std::int8_t cell : PlayableCells) {
        const std::int8_t piece = fill[static_cast<std::size_t>(cell)];
        // NoPiece and other numbers outside the table pass through as they are: a mirroring would
        // index MirrorPiece out of bounds with them, and PlaceFill reports them. Under SwapXY,
        // piece 4 on cell 1 becomes piece 5 on cell 4.
        image[static_cast<std::size_t>(CellImage(symmetry, cell))] =
            piece >= 0 && piece < PieceCount ? static_cast<std::int8_t>(PieceImage(symmetry, piece)) : piece;
    }
    return image;
}

Rows PlaceFill(const Fill& fill) {
    std::array<CellMask, PieceCount> pieceCells{};
    CellMask free = 0;
    for (std::int8_t cell : PlayableCells) {
        const std::int8_t piece = fill[static_cast<std::size_t>(cell)];
        if (piece == NoPiece) throw UnplaceableFillError("Celle " + CellName(cell) + " er tom");
        if (piece < 0 || piece >= PieceCount)
            throw UnplaceableFillError("Ugyldig brik " + std::to_string(piece) + " i celle " + CellName(cell));
        pieceCells[static_cast<std::size_t>(piece)] |= CellBit(cell);
        free |= CellBit(cell);
    }

    Rows rows{};
    for (std::int32_t& row : rows) {
        // Not reached: a matched piece is laid whole with at most four cells, so six of them
        // leave cells of the 27 free, and seven different ones fill them all. Kept because the
        // lowest cell of an empty mask would index past the fill.
        if (free == 0) throw UnplaceableFillError("Ingen ledig celle til næste brik");
        const int anchor = std::countr_zero(free);
        const std::size_t piece = static_cast<std::size_t>(fill[static_cast<std::size_t>(anchor)]);
        // Pieces leave free whole, so the anchor is this piece's lowest cell and no bit is shifted
        // out. Cells 5, 6 and 9 with anchor 5 give bits 0, 1 and 4, comparable with a row at
        // anchor 0.
        const CellMask shape = pieceCells[piece] >> anchor;
        row = -1;
        // Only an exact match counts, so a piece with a cell missing or one too many finds no row.
        for (std::int32_t r = PieceFirstRow[piece]; r <= PieceLastRow[piece]; ++r)
            if (RowShapes[static_cast<std::size_t>(r)] == shape) {
                row = r;
                break;
            }
        if (row < 0)
            throw UnplaceableFillError("Ingen række af brik " + std::to_string(piece) + " lægger den fra celle " +
                                       CellName(anchor));
        free &= ~pieceCells[piece];
    }
    return rows;
}

std::array<Rows, SymmetryCount> RowsOfImages(const Fill& fill) {
    std::array<Rows, SymmetryCount> rows{};
    for (std::size_t s = 0; s < SymmetryCount; ++s) rows[s] = PlaceFill(ImageOfFill(fill, CubeSymmetries[s]));
    return rows;
}

}  // namespace pelk
