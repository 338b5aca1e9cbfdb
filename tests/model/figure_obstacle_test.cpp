// What shows without searching that a shape cannot be filled, checked on small shapes for each
// reason and against the search on shapes that pass.
#include "model/figure_obstacle.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/figure.h"
#include "model/figure_drawing.h"
#include "model/figure_solver.h"
#include "tests/model/figure_cells.h"

namespace pelk {
namespace {

using test::CubeCells;
using test::Flat;

struct ObstacleCase {
    const char* what;
    std::vector<FigureCell> cells;
    FillObstacle obstacle;
    int partCells, otherPartCells;
};

TEST(FillCheck, NamesTheFirstReasonThatHolds) {
    std::vector<FigureCell> cubeLessTwo = CubeCells();
    cubeLessTwo.resize(25);
    std::vector<FigureCell> cubeAndTwo = CubeCells();
    cubeAndTwo.push_back({3, 0, 0});
    cubeAndTwo.push_back({4, 0, 0});
    const ObstacleCase cases[] = {
        {"the cube", CubeCells(), FillObstacle::None, 0, 0},
        {"25 cubes", cubeLessTwo, FillObstacle::TooFew, 0, 0},
        {"29 cubes", cubeAndTwo, FillObstacle::TooMany, 0, 0},
        // 13 and 14: the first part found is named.
        {"a part of 13", Flat({"xxxxxxx.xxxxxxx", "xxxxxx..xxxxxxx"}), FillObstacle::Part, 13, 0},
        {"a part of 5 beside 22", Flat({"xxxxx.xxxxxxxxxxx", ".....xxxxxxxxxxx"}), FillObstacle::Part, 5, 0},
        // 3 + 24 is fine; 7 + 20 is fine; 3 + 3 + 21 is not: both 3s want the piece of three.
        {"two parts that need the piece of three", Flat({"xxx.xxx.xxxxxxxxxxxxxxxxxxxxx"}), FillObstacle::TwoThrees, 3, 3},
        // One part of 27 whose colours are 18 and 9; it is also the first reason that holds.
        {"colours 18 and 9", Flat({"xxxxxxxxxx", "..x.x.x.x.", ".xxxxxxxxx", "..x.x.x.x."}), FillObstacle::Colours, 0, 0},
        {"the wall passes every rule", Flat({"xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx"}), FillObstacle::None, 0, 0},
    };
    for (const ObstacleCase& c : cases) {
        const FillCheck check = CheckFillable(c.cells);
        EXPECT_EQ(check.obstacle, c.obstacle) << c.what;
        EXPECT_EQ(check.partCells, c.partCells) << c.what;
        EXPECT_EQ(check.otherPartCells, c.otherPartCells) << c.what;
        EXPECT_EQ(check.cells, static_cast<int>(std::set<FigureCell>(c.cells.begin(), c.cells.end()).size())) << c.what;
        EXPECT_EQ(check.evenCells + check.oddCells, check.cells) << c.what;
    }
}

TEST(FillCheck, CountsEachColour) {
    const FillCheck check = CheckFillable(Flat({"xxxxxxxxxx", "..x.x.x.x.", ".xxxxxxxxx", "..x.x.x.x."}));
    EXPECT_EQ(check.evenCells, 9);
    EXPECT_EQ(check.oddCells, 18);
}

// A shape the rules refuse has no filling: on random connected shapes of 27 cells in a small box,
// every refused one is checked by the search.
TEST(FillCheck, ARefusedShapeHasNoFilling) {
    std::mt19937 random(20261217);
    int refused = 0;
    for (int trial = 0; trial < 300; ++trial) {
        std::set<FigureCell> cells{{0, 0, 0}};
        std::vector<FigureCell> grown{{0, 0, 0}};
        while (cells.size() < 27) {
            const FigureCell from = grown[random() % grown.size()];
            constexpr int Steps[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
            const auto& step = Steps[random() % 6];
            const FigureCell next{from.x + step[0], from.y + step[1], std::max(0, from.z + step[2])};
            if (next.x < -3 || next.x > 3 || next.y < -3 || next.y > 3 || next.z > 2) continue;
            if (cells.insert(next).second) grown.push_back(next);
        }
        const std::vector<FigureCell> shape(cells.begin(), cells.end());
        if (CheckFillable(shape).obstacle == FillObstacle::None) continue;
        ++refused;
        EXPECT_TRUE(SolveFigure(MakeFigure(shape)).empty());
    }
    // The shapes must put the rule to work at all.
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace pelk
