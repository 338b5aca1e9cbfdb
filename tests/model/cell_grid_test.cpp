/*
 * Checks a 4x4x4 grid whose cells are numbered x + 4y + 16z, with the playable 3x3x3 cube in its
 * low corner and the remaining cells serving as a border. The tests cover clearing, index
 * conversion and turning a table row plus an anchor into four cells. CellGrid is shared state, so
 * its test fills it before clearing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/cell_grid.h"
#include "model/replay.h"
#include "model/tables.h"

namespace pelk {
namespace {

// Ascending, because the vector comparisons with FreeCells also check order.
const std::vector<int> PlayableCells = {0,  1,  2,  4,  5,  6,  8,  9,  10, 16, 17, 18, 20, 21,
                                        22, 24, 25, 26, 32, 33, 34, 36, 37, 38, 40, 41, 42};

std::vector<int> FreeCells(const Grid& grid) {
    std::vector<int> free;
    for (int i = 0; i < CellCount; ++i)
        if (grid[i] == 0) free.push_back(i);
    return free;
}

TEST(ClearGrid, FreesExactlyTheTwentySevenPlayableCells) {
    Grid grid;
    // 7 is neither free nor border, so a cell that ClearGrid skipped fails the last check.
    grid.fill(7);  // whatever was there before must go
    ClearGrid(grid);
    EXPECT_EQ(FreeCells(grid), PlayableCells);
    for (int i = 0; i < CellCount; ++i) EXPECT_TRUE(grid[i] == 0 || grid[i] == 1) << "cell " << i;
}

TEST(ClearGrid, ResetsTheViewersGrid) {
    CellGrid.fill(1);
    ClearGrid();
    EXPECT_EQ(FreeCells(CellGrid), PlayableCells);
}

TEST(CellIndex, RoundTripsEveryCellAndAgreesWithPlayability) {
    for (int i = 0; i < CellCount; ++i) {
        const Cell c = CellOfIndex(i);
        EXPECT_EQ(CellIndex(c.x, c.y, c.z), i);
        EXPECT_EQ(IsPlayable(i), c.x < 3 && c.y < 3 && c.z < 3) << "cell " << i;
    }
    // 37 = 1 + 4*1 + 16*2.
    EXPECT_EQ(CellOfIndex(37), (Cell{1, 1, 2}));
    EXPECT_EQ(CellIndex(2, 1, 1), 22);
    EXPECT_FALSE(IsPlayable(-1));
    EXPECT_FALSE(IsPlayable(CellCount));
}

TEST(PlaceRow, OccupiesTheCellsTheStepsReach) {
    struct Case {
        std::int32_t row;
        int anchor;
        std::array<int, 4> cells;
    };
    // Steps add up from the anchor: row 42 at 1 goes +3, +1, +3 to reach 4, 5 and 8.
    const Case cases[] = {
        {0, 0, {0, 1, 4, 16}},
        {82, 20, {20, 32, 36, 36}},  // three cubes: the zero step names the last cell again
        {42, 1, {1, 4, 5, 8}},
        {11, 2, {2, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        const Placement p = PlaceRow(c.row, c.anchor);
        EXPECT_EQ(p.cells, c.cells) << "row " << c.row << " at " << c.anchor;
        EXPECT_EQ(p.row, c.row);
        EXPECT_EQ(p.anchor, c.anchor);
        EXPECT_EQ(p.piece, PieceOfRow(c.row));
    }
}

TEST(PlaceRow, RowElevenFitsOnlyWhereXIsTwo) {
    // Its first step of 2 is "one line on, two cells back", which needs two cells on the left.
    Grid cleared;
    ClearGrid(cleared);
    for (int anchor : PlayableCells) {
        const Placement p = PlaceRow(11, anchor);
        bool fits = true;
        // The range test must come first, since it guards the subscript.
        for (int cell : p.cells) fits = fits && cell < CellCount && cleared[cell] == 0;
        EXPECT_EQ(fits, CellOfIndex(anchor).x == 2 && CellOfIndex(anchor).y < 2) << "anchor " << anchor;
        // Anchor 0 gives 0, 2, 3, 4 and anchor 1 gives 1, 3, 4, 5; both hit border cell 3. Anchor
        // 10 is left out because it fails through y = 3 instead, at cell 12.
        if (CellOfIndex(anchor).x < 2) {
            bool hitsRightBorder = false;
            for (int cell : p.cells) hitsRightBorder = hitsRightBorder || CellOfIndex(cell).x == 3;
            EXPECT_TRUE(hitsRightBorder) << "anchor " << anchor;
        }
    }
}

}  // namespace
}  // namespace pelk
