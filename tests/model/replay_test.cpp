/*
 * Checks how a line of seven rows is replayed into a grid of 64 cells, comparing anchors, cells
 * and marks with worked tables. The first row stands at cell 0 and each later one at the next free
 * cell upward; PlaceRow and NextAnchor are also tested alone for these two steps. Overlaps and
 * repeated pieces are replayed as listed, while an invalid row number or a piece past the grid
 * stops the replay. ReplaySolution throws such a fault and TryReplaySolution returns it, with the
 * same text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/errors.h"
#include "model/replay.h"
#include "model/tables.h"
#include "tests/support/expect_error.h"

namespace pelk {
namespace {

// Drawing position (x, z, y) of a cell, relative to cell 0.
std::array<int, 3> DrawingPosition(int cell) {
    // An index is x + 4y + 16z, so cell 22 = 2 + 4 + 16 is x 2, y 1, z 1 and gives {2, 1, 1}. Cell
    // 8 is y 2 and gives {0, 0, 2}, because y comes last in the result.
    const Cell c = CellOfIndex(cell);
    return {c.x, c.z, c.y};
}

TEST(ReplaySolution, PlacesTheFirstSolution) {
    const ReplayResult result = ReplaySolution({0, 2, 38, 34, 56, 82, 68});

    struct Expected {
        std::int32_t row;
        int piece;
        int anchor;
        std::array<int, 4> cells;
        std::array<int, 3> firstCube;
    };
    // Listed in the order of the line, not of the piece numbers: piece 3 comes before piece 2.
    // Piece 6 has three cubes, so its fourth entry repeats cell 36.
    const Expected expected[7] = {
        {0, 0, 0, {0, 1, 4, 16}, {0, 0, 0}},     {2, 1, 2, {2, 6, 10, 26}, {2, 0, 0}},
        {38, 3, 5, {5, 9, 17, 21}, {1, 0, 1}},   {34, 2, 8, {8, 24, 25, 40}, {0, 0, 2}},
        {56, 4, 18, {18, 33, 34, 37}, {2, 1, 0}}, {82, 6, 20, {20, 32, 36, 36}, {0, 1, 1}},
        {68, 5, 22, {22, 38, 41, 42}, {2, 1, 1}},
    };
    for (int i = 0; i < 7; ++i) {
        const Placement& p = result.placements[i];
        EXPECT_EQ(p.row, expected[i].row) << "piece " << i;
        EXPECT_EQ(p.piece, expected[i].piece) << "piece " << i;
        EXPECT_EQ(p.anchor, expected[i].anchor) << "piece " << i;
        EXPECT_EQ(p.cells, expected[i].cells) << "piece " << i;
        EXPECT_EQ(DrawingPosition(p.anchor), expected[i].firstCube) << "piece " << i;
    }

    // The drawing origin moves from anchor to anchor.
    const std::array<int, 3> moves[6] = {{2, 0, 0}, {-1, 0, 1}, {-1, 0, 1}, {2, 1, -2}, {-2, 0, 1}, {2, 0, 0}};
    for (int i = 0; i < 6; ++i) {
        const auto from = DrawingPosition(result.placements[i].anchor);
        const auto to = DrawingPosition(result.placements[i + 1].anchor);
        EXPECT_EQ((std::array<int, 3>{to[0] - from[0], to[1] - from[1], to[2] - from[2]}), moves[i]) << "move " << i;
    }

    // A full grid is 1 everywhere: the blocked border cells are marked from the start, the 27
    // cells of the cube by the pieces.
    for (int i = 0; i < CellCount; ++i) EXPECT_EQ(result.grid[i], 1) << "cell " << i << " left free";
}

TEST(ReplaySolution, SecondAnchorIsTheLowestCellTheFirstPieceLeftFree) {
    Grid cleared;
    ClearGrid(cleared);
    for (std::int32_t row = 0; row < RowCount; ++row) {
        const Placement first = PlaceRow(row, 0);
        Grid grid = cleared;
        bool fits = true;
        // Tested against the cleared grid, not the one being filled, so a piece that names a cell
        // twice does not overlap itself. A row that touches a blocked cell from anchor 0 is
        // skipped.
        for (int cell : first.cells) fits = fits && cleared[cell] == 0;
        if (!fits) continue;
        for (int cell : first.cells) grid[cell] = 1;
        int lowestFree = 0;
        while (grid[lowestFree] != 0) ++lowestFree;
        // The zeros fill the line up to seven rows. Row 0 reaches 16 cells up, so even from 42,
        // the highest cell of the cube, it ends on 58 and cannot stop the replay.
        const ReplayResult result = ReplaySolution({row, 0, 0, 0, 0, 0, 0});
        EXPECT_EQ(result.placements[1].anchor, lowestFree) << "row " << row;
    }
}

TEST(ReplaySolution, ReplaysOverlapsAndRepeatedPiecesAsListed) {
    const ReplayResult result = ReplaySolution({0, 0, 0, 0, 0, 0, 0});
    // Row 0 covers its anchor plus 0, 1, 4 and 16. After 0, 1, 4 and 16 the next free cell is 2;
    // after 2, 3, 6 and 18 it is 5, since 4 is already taken.
    const int anchors[7] = {0, 2, 5, 8, 10, 17, 20};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(result.placements[i].anchor, anchors[i]) << "piece " << i;
    // Cell 6 is taken by the second and the third piece; blocked cells 3, 11 and 12 are marked again.
    EXPECT_EQ(result.placements[1].cells, (std::array<int, 4>{2, 3, 6, 18}));
    EXPECT_EQ(result.placements[2].cells, (std::array<int, 4>{5, 6, 9, 21}));
    Grid expected;
    ClearGrid(expected);
    for (const Placement& p : result.placements)
        for (int cell : p.cells) expected[cell] = 1;
    EXPECT_EQ(result.grid, expected);
    // Of the 28 cells named, 3, 11, 12 and 14 are blocked and six more repeat a taken cell. That
    // leaves 18 of the 27 covered and 9 free.
    int free = 0;
    for (int v : result.grid) free += v == 0;
    EXPECT_EQ(free, 9);
}

TEST(ReplaySolution, ThreeCubePieceMarksItsLastCellTwice) {
    const ReplayResult result = ReplaySolution({73, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(result.placements[0].piece, 6);
    EXPECT_EQ(result.placements[0].cells, (std::array<int, 4>{0, 1, 16, 16}));
    EXPECT_EQ(result.placements[1].anchor, 2);
}

TEST(ReplaySolution, StopsOnLinesItCannotFollow) {
    struct Case {
        Rows rows;
        std::string message;
    };
    // The bad row stands first, last and in the middle, so it must be caught at whichever step
    // reaches it. INT32_MIN must reach the text with its sign and all its digits.
    const Case cases[] = {
        {{85, 2, 38, 34, 56, 82, 68}, "Ugyldig række 85"},
        {{0, 2, 38, 34, 56, 82, -1}, "Ugyldig række -1"},
        {{0, 2, 38, 34, INT32_MIN, 82, 68}, "Ugyldig række -2147483648"},
        // Six pieces leave the anchor at 37, from where row 13 reaches cell 73.
        {{0, 2, 13, 17, 27, 11, 13}, "Brikken i række 13 går uden for terningen"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(test::ThrowsError<ReplayError>([&] { ReplaySolution(c.rows); }, c.message))
            << testing::PrintToString(c.rows);
        // The form that reports instead of throwing stops at the same place with the same text.
        ReplayResult result;
        const std::optional<ReplayFault> fault = TryReplaySolution(c.rows, result);
        // Ends the test when there is no fault, since the next line dereferences it.
        ASSERT_TRUE(fault) << testing::PrintToString(c.rows);
        EXPECT_EQ(ReplayFaultText(*fault), c.message);
    }
}

TEST(TryReplaySolution, GivesTheReplayOfALineItCanFollow) {
    const Rows rows{0, 2, 38, 34, 56, 82, 68};
    ReplayResult result;
    EXPECT_EQ(TryReplaySolution(rows, result), std::nullopt);
    const ReplayResult thrown = ReplaySolution(rows);
    EXPECT_EQ(result.grid, thrown.grid);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(result.placements[i].anchor, thrown.placements[i].anchor) << i;
        EXPECT_EQ(result.placements[i].cells, thrown.placements[i].cells) << i;
    }
    // This fault is built by hand; its text names no row and equals the one NextAnchor throws
    // below.
    EXPECT_EQ(ReplayFaultText({ReplayFault::Kind::NoFreeCell, 0}), "Ingen ledig celle til næste brik");
}

TEST(PlaceRow, RowReachingPastTheGridFails) {
    // Row 13 spans 36 cells: from anchor 27 it ends on cell 63, from 28 on 64.
    EXPECT_EQ(PlaceRow(13, 27).cells[3], 63);
    EXPECT_THROW(PlaceRow(13, 28), ReplayError);
    // Cell 42 is the highest of the cube, so a row that reaches 22 cells or more upward leaves the
    // grid from there.
    EXPECT_TRUE(test::ThrowsError<ReplayError>([] { PlaceRow(45, 42); }, "Brikken i række 45 går uden for terningen"));
}

TEST(NextAnchor, SearchesUpwardAndFailsWhenNothingIsLeft) {
    Grid grid;
    grid.fill(1);
    grid[5] = 0;
    grid[63] = 0;
    EXPECT_EQ(NextAnchor(grid, 0), 5);
    // The search starts above the given anchor: cell 5 is still free here, yet the answer is 63.
    // From 63 nothing is left, although 63 itself is free.
    EXPECT_EQ(NextAnchor(grid, 5), 63);  // cells below the anchor do not count
    EXPECT_TRUE(test::ThrowsError<ReplayError>([&] { NextAnchor(grid, 63); }, "Ingen ledig celle til næste brik"));
    grid.fill(1);
    EXPECT_THROW(NextAnchor(grid, 0), ReplayError);
}

}  // namespace
}  // namespace pelk
