/*
 * Turns a replayed line into the cells each piece covers, and answers two questions about such a
 * value: whether it is complete and how large a box it fills. Only the first function knows the
 * cube's grid; the other two work on plain coordinates and so serve any figure.
 */
#include "model/placed_pieces.h"

#include <algorithm>
#include <climits>
#include <set>

namespace pelk {

namespace {
// Must agree with PieceSize in model/piece_shapes.h, a header that itself includes this file's
// header.
constexpr std::size_t CellsOf(int piece) { return piece == 6 ? 3 : 4; }
}  // namespace

PlacedPieces PlacedPiecesOfReplay(const ReplayResult& replay) {
    PlacedPieces pieces;
    std::array<bool, PieceCount> seen{};
    std::size_t next = 0;
    for (const Placement& placement : replay.placements) {
        const auto k = static_cast<std::size_t>(placement.piece);
        // A repeat would mix two placements in one entry. Pieces placed as 2, 0, 2, 1, 3, 4, 5
        // give the order 2, 0, 1, 3, 4, 5, and the loop below adds 6, whose cells stay empty.
        if (seen[k]) continue;
        seen[k] = true;
        pieces.order[next++] = static_cast<std::int8_t>(placement.piece);
        for (int index : placement.cells) {
            const Cell c = CellOfIndex(index);
            const FigureCell cell{c.x, c.y, c.z};
            // Piece 6 names its last cell twice.
            if (std::find(pieces.cells[k].begin(), pieces.cells[k].end(), cell) == pieces.cells[k].end())
                pieces.cells[k].push_back(cell);
        }
    }
    // Pieces the line left out follow in number order, so that order stays a permutation.
    for (std::size_t k = 0; k < seen.size(); ++k)
        if (!seen[k]) pieces.order[next++] = static_cast<std::int8_t>(k);
    return pieces;
}

// Counts and overlaps only: neither the pieces' shapes nor where the cells lie is tested.
bool IsCompleteSolution(const PlacedPieces& pieces) {
    std::set<FigureCell> covered;
    for (std::size_t k = 0; k < pieces.cells.size(); ++k) {
        if (pieces.cells[k].size() != CellsOf(static_cast<int>(k))) return false;
        for (const FigureCell& cell : pieces.cells[k])
            if (!covered.insert(cell).second) return false;
    }
    return true;
}

CellBounds BoundsOf(const PlacedPieces& pieces) {
    CellBounds bounds{{INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, INT_MIN}};
    bool any = false;
    for (const auto& piece : pieces.cells)
        for (const FigureCell& c : piece) {
            any = true;
            bounds.min = {std::min(bounds.min.x, c.x), std::min(bounds.min.y, c.y), std::min(bounds.min.z, c.z)};
            bounds.max = {std::max(bounds.max.x, c.x), std::max(bounds.max.y, c.y), std::max(bounds.max.z, c.z)};
        }
    // Without cells the corners would still be INT_MAX and INT_MIN, and a width computed from them
    // would overflow.
    if (!any) return {{0, 0, 0}, {0, 0, 0}};
    return bounds;
}

}  // namespace pelk
