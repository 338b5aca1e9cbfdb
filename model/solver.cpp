#include "model/solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "model/cell_mask.h"
#include "model/tables.h"

namespace pelk {
namespace {

inline constexpr int ExcludedRow = 42;
inline constexpr unsigned AllPieces = (1u << PieceCount) - 1;

constexpr CellMask FaceNeighbours(CellMask cells) {
    return ((cells << 1) | (cells >> 1) | (cells << 4) | (cells >> 4) | (cells << 16) | (cells >> 16)) &
           AllPlayable;
}

// A row placed at an anchor where all of its cells are playable.
struct Fit {
    CellMask cells;
    std::int16_t row;
    std::int16_t piece;
};

struct FitRange {
    std::uint16_t begin = 0, end = 0;
};

// Generous: no row fits at more than the 27 playable anchors.
inline constexpr int MaxFits = RowCount * PlayableCellCount;

// Every fit, by anchor and piece. A piece owns a contiguous, increasing range of rows and the
// pieces follow one another, so going through the pieces in turn tries the rows in increasing
// order, and a piece already placed is skipped whole.
struct FitTable {
    std::array<Fit, MaxFits> fits{};
    std::array<std::array<FitRange, PieceCount>, CellCount> atAnchor{};
};

// The cells of row at anchor, or 0 when one of them is not playable.
constexpr CellMask CellsOfRowAt(int row, int anchor) {
    const OrientationRow& r = OrientationTable[row];
    const std::array<int, 4> cells = {anchor, anchor + r.s1, anchor + r.s1 + r.s2,
                                      anchor + r.s1 + r.s2 + r.s3};
    CellMask mask = 0;
    for (int cell : cells) {
        if (!IsPlayable(cell)) return 0;
        mask |= CellBit(cell);
    }
    return mask;
}

constexpr FitTable BuildFitTable(bool useRow42) {
    FitTable table;
    int fitCount = 0;
    for (int anchor = 0; anchor < CellCount; ++anchor) {
        for (int piece = 0; piece < PieceCount; ++piece) {
            FitRange& range = table.atAnchor[anchor][piece];
            range.begin = static_cast<std::uint16_t>(fitCount);
            for (int row = PieceFirstRow[piece]; row <= PieceLastRow[piece]; ++row) {
                if (row == ExcludedRow && !useRow42) continue;
                const CellMask cells = CellsOfRowAt(row, anchor);
                if (cells != 0)
                    table.fits[fitCount++] = Fit{cells, static_cast<std::int16_t>(row), static_cast<std::int16_t>(piece)};
            }
            range.end = static_cast<std::uint16_t>(fitCount);
        }
    }
    return table;
}

inline constexpr FitTable FitsWithRow42 = BuildFitTable(true);
inline constexpr FitTable FitsWithoutRow42 = BuildFitTable(false);

// One or two empty cells closed off from the rest: no piece can reach them, since none is
// smaller than three cells.
constexpr bool HasPocket(CellMask free) {
    // Per cell, whether at least one and at least two of its face neighbours are empty.
    CellMask atLeastOne = free >> 1;
    CellMask atLeastTwo = atLeastOne & (free << 1);
    atLeastOne |= free << 1;
    atLeastTwo |= atLeastOne & (free >> 4);
    atLeastOne |= free >> 4;
    atLeastTwo |= atLeastOne & (free << 4);
    atLeastOne |= free << 4;
    atLeastTwo |= atLeastOne & (free >> 16);
    atLeastOne |= free >> 16;
    atLeastTwo |= atLeastOne & (free << 16);
    atLeastOne |= free << 16;
    const CellMask alone = free & ~atLeastOne;
    const CellMask oneNeighbour = free & atLeastOne & ~atLeastTwo;
    const CellMask pair = oneNeighbour & FaceNeighbours(oneNeighbour);
    return (alone | pair) != 0;
}

// Most branches of the plain search die because piece 0, whose one orientation has only eight
// places, finds none of them left. So the search first puts piece 0 on each of its places and
// then fills the rest by the placement rule, which cuts every such branch at the root. The rows
// of a fill are kept in placement order (by anchor), and since the depth-first order is the
// increasing order of the rows, sorting the fills gives exactly that order.
template <const FitTable& Table>
class Search {
public:
    explicit Search(std::vector<Rows>& out) : out_(out) {}

    void Run() {
        const std::size_t first = out_.size();
        for (int anchor = 0; anchor < CellCount; ++anchor) {
            const FitRange range = Table.atAnchor[anchor][0];
            for (int i = range.begin; i < range.end; ++i) {
                pieceZero_ = {anchor, Table.fits[i].row};
                const CellMask free = AllPlayable & ~Table.fits[i].cells;
                if (!HasPocket(free)) Place(free, 1u, 0);
            }
        }
        std::sort(out_.begin() + static_cast<std::ptrdiff_t>(first), out_.end());
    }

private:
    // free: the playable cells still empty; used: one bit per piece already placed; depth: how
    // many pieces besides piece 0.
    void Place(CellMask free, unsigned used, int depth) {
        if (free == 0) {
            Emit();
            return;
        }
        // A state that has led nowhere once leads nowhere again; different pieces in different
        // places often leave the same cells empty. A lost entry only costs a repeated search.
        const std::uint64_t key = free << PieceCount | used;
        const std::size_t slot = (key * 0x9E3779B97F4A7C15u) >> (64 - DeadStateBits);
        if (deadStates_[slot] == key) return;
        const std::size_t fillsBefore = out_.size();

        const int anchor = std::countr_zero(free);
        anchors_[depth] = anchor;
        const auto& ranges = Table.atAnchor[anchor];
        // Gathered without a branch per fit first: whether a fit is free is hard to predict.
        std::array<std::uint16_t, RowCount> candidates;
        int count = 0;
        for (unsigned left = ~used & AllPieces; left != 0; left &= left - 1) {
            const FitRange range = ranges[std::countr_zero(left)];
            for (int i = range.begin; i < range.end; ++i) {
                candidates[count] = static_cast<std::uint16_t>(i);
                count += (Table.fits[i].cells & ~free) == 0;
            }
        }
        for (int k = 0; k < count; ++k) {
            const Fit& fit = Table.fits[candidates[k]];
            const CellMask nextFree = free & ~fit.cells;
            if (HasPocket(nextFree)) continue;
            rows_[depth] = fit.row;
            Place(nextFree, used | (1u << fit.piece), depth + 1);
        }
        if (out_.size() == fillsBefore) deadStates_[slot] = key;
    }

    // Puts piece 0 back among the others in anchor order.
    void Emit() {
        Rows rows{};
        int k = 0;
        for (int d = 0; d < PieceCount - 1; ++d) {
            if (k == d && anchors_[d] > pieceZero_.anchor) rows[k++] = pieceZero_.row;
            rows[k++] = rows_[d];
        }
        if (k == PieceCount - 1) rows[k] = pieceZero_.row;
        out_.push_back(rows);
    }

    static constexpr int DeadStateBits = 12;

    std::vector<Rows>& out_;
    struct {
        int anchor;
        std::int32_t row;
    } pieceZero_{};
    std::array<std::int32_t, PieceCount - 1> rows_{};
    std::array<int, PieceCount - 1> anchors_{};
    std::array<std::uint64_t, std::size_t{1} << DeadStateBits> deadStates_{};
};

}  // namespace

std::vector<Rows> SolveAll(const SolverOptions& options) {
    std::vector<Rows> fills;
    fills.reserve(1440);
    if (options.useRow42)
        Search<FitsWithRow42>(fills).Run();
    else
        Search<FitsWithoutRow42>(fills).Run();
    return fills;
}

std::string FormatSolutionLine(int label, const Rows& rows) {
    std::string line = std::to_string(label);
    line += ' ';
    for (std::int32_t row : rows) {
        line += std::to_string(row);
        line += ' ';
    }
    line += '\n';
    return line;
}

}  // namespace pelk
