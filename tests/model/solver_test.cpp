// The solver against a plain search written the slow, obvious way, and its lines against the
// viewer's own parser and replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "model/cell_grid.h"
#include "model/replay.h"
#include "model/solution_check.h"
#include "model/solution_parser.h"
#include "model/solver.h"
#include "model/tables.h"

namespace pelk {
namespace {

// The placement rule with no cleverness: the lowest free cell of the padded grid, every row in
// turn, a piece at most once, every cell playable and free.
class PlainSearch {
public:
    explicit PlainSearch(bool useRow42) : useRow42_(useRow42) { ClearGrid(grid_); }

    // Fills are appended and the list is not cleared, so call this once per object.
    std::vector<Rows> Run() {
        Place(0);
        return fills_;
    }

private:
    // Depth is both the number of pieces already placed and the slot in rows_ that this call
    // fills. Each call leaves the grid and used_ as it found them.
    void Place(int depth) {
        // This test must come before the scan for a free cell: six pieces of four cells and one of
        // three fill all 27 playable cells, so at full depth the scan would have nothing to stop
        // on.
        if (depth == PieceCount) {
            fills_.push_back(rows_);
            return;
        }
        int anchor = 0;
        while (grid_[anchor] != 0) ++anchor;
        // Trying rows from low to high makes the fills come out in lexicographic order, which the
        // comparison with the solver relies on.
        for (int row = 0; row < RowCount; ++row) {
            const int piece = PieceOfRow(row);
            if ((row == 42 && !useRow42_) || used_[piece]) continue;
            const OrientationRow& s = OrientationTable[row];
            // Each step counts from the previous cell, not from the anchor: steps 1, 1, 14 give
            // anchor, +1, +2 and +16. The set merges the repeated cell of a row whose last step is
            // 0.
            const std::set<int> cells = {anchor, anchor + s.s1, anchor + s.s1 + s.s2, anchor + s.s1 + s.s2 + s.s3};
            // IsPlayable is asked first, so the grid is read just at cells it accepts.
            if (!std::all_of(cells.begin(), cells.end(), [&](int c) { return IsPlayable(c) && grid_[c] == 0; }))
                continue;
            for (int c : cells) grid_[c] = 1;
            used_[piece] = true;
            rows_[depth] = row;
            Place(depth + 1);
            // The piece and its cells are given back before the next row is tried. The entry in
            // rows_ needs no undo, since the next choice at this depth overwrites it.
            used_[piece] = false;
            for (int c : cells) grid_[c] = 0;
        }
    }

    bool useRow42_;
    Grid grid_{};
    std::array<bool, PieceCount> used_{};
    Rows rows_{};
    std::vector<Rows> fills_;
};

struct CountCase {
    bool useRow42;
    std::size_t fills;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << (c.useRow42 ? "with" : "without") << " row 42"; }

class SolverCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(SolverCount, FindsEveryFillInThePlainSearchOrder) {
    const auto fills = SolveAll(SolverOptions{GetParam().useRow42});
    EXPECT_EQ(fills.size(), GetParam().fills);
    EXPECT_EQ(fills, PlainSearch(GetParam().useRow42).Run());
}

// Strictly less between neighbours also rules out duplicates, as the order carries through the
// whole list.
TEST_P(SolverCount, GivesFillsInStrictlyIncreasingOrderOfRows) {
    const auto fills = SolveAll(SolverOptions{GetParam().useRow42});
    for (std::size_t i = 1; i < fills.size(); ++i)
        ASSERT_LT(fills[i - 1], fills[i]) << "fills " << i << " and " << i + 1;
}

// Checked here without the line check's code: the replay's own cells, counted.
TEST_P(SolverCount, EveryFillReplaysToAFullCubeOfSevenDifferentPieces) {
    for (const Rows& rows : SolveAll(SolverOptions{GetParam().useRow42})) {
        const ReplayResult replay = ReplaySolution(rows);
        std::array<int, CellCount> coverings{};
        std::set<int> pieces;
        for (const Placement& p : replay.placements) {
            pieces.insert(p.piece);
            // A three-cell piece lists one cell twice; the set counts it once, so its covering
            // stays at 1.
            for (int cell : std::set<int>(p.cells.begin(), p.cells.end())) ++coverings[cell];
        }
        EXPECT_EQ(pieces.size(), 7u);
        for (int cell = 0; cell < CellCount; ++cell)
            ASSERT_EQ(coverings[cell], IsPlayable(cell) ? 1 : 0) << "cell " << cell;
        ASSERT_TRUE(FindSolutionFaults(FormatSolutionLine(1, rows)).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Row42, SolverCount,
                         ::testing::Values(CountCase{true, 1440}, CountCase{false, 1282}),
                         [](const auto& info) { return info.param.useRow42 ? "With" : "Without"; });

TEST(Solver, FirstFillIsTheOneTheViewerOpensWith) {
    const Rows first = {0, 2, 38, 34, 56, 82, 68};
    EXPECT_EQ(SolveAll().front(), first);
    EXPECT_EQ(SolveAll(SolverOptions{false}).front(), first);
}

// The filter keeps the order, so comparing the vectors checks order as well as content. With the
// counts above, 1440 - 1282 = 158 fills use row 42.
TEST(Solver, LeavingRow42OutDropsExactlyTheFillsThatUseIt) {
    std::vector<Rows> withoutRow42;
    for (const Rows& rows : SolveAll())
        if (std::find(rows.begin(), rows.end(), 42) == rows.end()) withoutRow42.push_back(rows);
    EXPECT_EQ(withoutRow42, SolveAll(SolverOptions{false}));
}

struct LineCase {
    int label;
    Rows rows;
    const char* line;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.line; }

class SolutionLineFormat : public ::testing::TestWithParam<LineCase> {};

TEST_P(SolutionLineFormat, EachFieldIsFollowedByOneSpaceAndTheLineByLF) {
    const LineCase& c = GetParam();
    // The substr below cuts off the LF but keeps the space before it, without which the seventh
    // row would not convert.
    const std::string line = FormatSolutionLine(c.label, c.rows);
    EXPECT_EQ(line, c.line);
    // What the viewer reads back is what was written.
    EXPECT_EQ(ParseLineText(line.substr(0, line.size() - 1)), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Lines, SolutionLineFormat,
                         ::testing::Values(LineCase{1, {0, 2, 38, 34, 56, 82, 68}, "1 0 2 38 34 56 82 68 \n"},
                                           LineCase{1440, {0, 84, 9, 70, 42, 31, 55}, "1440 0 84 9 70 42 31 55 \n"}));

}  // namespace
}  // namespace pelk
