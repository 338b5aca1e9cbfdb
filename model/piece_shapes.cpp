/*
 * Recognises a piece by its cells wherever and however turned they lie. Cells are reduced to a
 * shape free of position, each piece's shape is read from the orientation table and turned 24
 * ways, and the distinct results are kept for the whole run. Both recognisers search those lists,
 * so every shape compared must have gone through NormalShape first.
 */
#include "model/piece_shapes.h"

#include <algorithm>
#include <set>

#include "model/cell_grid.h"
#include "model/replay.h"

namespace pelk {

// Sorting before the shift makes the input order irrelevant: (1,0,0), (0,1,0) sorts to (0,1,0),
// (1,0,0) and becomes (0,0,0), (1,-1,0), so y and z can be negative. Cells past the fourth are
// dropped, so callers must check the count.
PieceShape NormalShape(const std::vector<FigureCell>& cells) {
    std::vector<FigureCell> sorted(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(cells.size(), 4)));
    std::sort(sorted.begin(), sorted.end());
    PieceShape shape;
    shape.size = static_cast<int>(sorted.size());
    std::copy(sorted.begin(), sorted.end(), shape.cells.begin());
    if (shape.size == 0) return shape;
    // A copy, not a reference: the first pass sets cells[0] to the origin, and later cells would
    // then be shifted by nothing.
    const FigureCell first = shape.cells[0];
    for (int i = 0; i < shape.size; ++i) {
        FigureCell& c = shape.cells[static_cast<std::size_t>(i)];
        c = {c.x - first.x, c.y - first.y, c.z - first.z};
    }
    return shape;
}

PieceShape TableShape(int piece) {
    const std::int32_t row = PieceFirstRow[static_cast<std::size_t>(piece)];
    // The table's steps are index steps through the padded grid; read at an anchor where every
    // cell is a cell of the cube, they name real neighbours and not a wrap into the next line.
    for (int anchor = 0; anchor < CellCount; ++anchor) {
        const OrientationRow& s = OrientationTable[static_cast<std::size_t>(row)];
        const std::array<int, 4> indices = {anchor, anchor + s.s1, anchor + s.s1 + s.s2, anchor + s.s1 + s.s2 + s.s3};
        if (!std::all_of(indices.begin(), indices.end(), IsPlayable)) continue;
        // Piece 6 names its last cell twice.
        std::set<FigureCell> distinct;
        for (int index : indices) {
            const Cell c = CellOfIndex(index);
            distinct.insert({c.x, c.y, c.z});
        }
        return NormalShape({distinct.begin(), distinct.end()});
    }
    return {};
}

namespace {

std::array<std::vector<PieceShape>, PieceCount> BuildOrientations() {
    std::array<std::vector<PieceShape>, PieceCount> all;
    for (int piece = 0; piece < PieceCount; ++piece) {
        const PieceShape base = TableShape(piece);
        auto& orientations = all[static_cast<std::size_t>(piece)];
        // Only the first 24 entries are turns; the mirrorings after them would let piece 4 pass as
        // piece 5.
        for (int t = 0; t < TurnCount; ++t) {
            std::vector<FigureCell> turned;
            for (int i = 0; i < base.size; ++i)
                turned.push_back(ImageOfCell(SpaceSymmetries[static_cast<std::size_t>(t)], base.cells[static_cast<std::size_t>(i)]));
            // A turn can bring another cell to the front: (1,0,0) with x negated is (-1,0,0),
            // which sorts before the origin.
            const PieceShape shape = NormalShape(turned);
            if (std::find(orientations.begin(), orientations.end(), shape) == orientations.end())
                orientations.push_back(shape);
        }
    }
    return all;
}

}  // namespace

const std::vector<PieceShape>& PieceOrientations(int piece) {
    static const std::array<std::vector<PieceShape>, PieceCount> orientations = BuildOrientations();
    return orientations[static_cast<std::size_t>(piece)];
}

bool IsPlacementOf(int piece, const std::vector<FigureCell>& cells) {
    if (piece < 0 || piece >= PieceCount) return false;
    // Must come before NormalShape, which would cut five cells down to four and could then find a
    // match.
    if (static_cast<int>(cells.size()) != PieceSize(piece)) return false;
    const PieceShape shape = NormalShape(cells);
    const auto& orientations = PieceOrientations(piece);
    return std::find(orientations.begin(), orientations.end(), shape) != orientations.end();
}

std::optional<int> PieceOfCells(const std::vector<FigureCell>& cells) {
    for (int piece = 0; piece < PieceCount; ++piece)
        if (IsPlacementOf(piece, cells)) return piece;
    return std::nullopt;
}

}  // namespace pelk
