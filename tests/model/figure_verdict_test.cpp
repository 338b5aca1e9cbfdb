// The verdict on a figure: each reason it cannot be built on a small figure, the first reason
// named where two hold, the counts where it can, and a count given up.
#include "model/figure_verdict.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stop_token>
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

// One figure with everything its verdict must say. evenCells and oddCells split the cells by
// whether x + y + z is even or odd. all and distinct are empty where a rule settles the verdict
// without a count, whereas 0 means the count ran and found nothing.
struct VerdictCase {
    const char* what;
    std::vector<FigureCell> cells;
    std::string_view reason;
    int parts, evenCells, oddCells;
    std::optional<long long> all, distinct;
};

TEST(FigureVerdict, NamesTheFirstReasonThatHolds) {
    std::vector<FigureCell> cubeLessTwo = CubeCells();
    // The cut takes one odd cell (1 + 2 + 0 = 3) and one even cell (2 + 2 + 0 = 4), so the cube's
    // 14 and 13 become 13 and 12. It relies on CubeCells listing these two last.
    cubeLessTwo.resize(25);  // without (1, 2, 0) and (2, 2, 0), the last in reading order
    std::vector<FigureCell> cubeAndTwo = CubeCells();
    cubeAndTwo.push_back({3, 0, 0});
    cubeAndTwo.push_back({4, 0, 0});
    const VerdictCase cases[] = {
        {"the cube", CubeCells(), "fillable", 1, 14, 13, 11520, 240},
        {"25 cubes", cubeLessTwo, "too-few", 1, 13, 12, std::nullopt, std::nullopt},
        {"29 cubes", cubeAndTwo, "too-many", 1, 15, 14, std::nullopt, std::nullopt},
        {"a part of 5 beside one of 22", Flat({"xxxxx.xxxxxxxxxxx", ".....xxxxxxxxxxx"}), "part", 2, 15, 12, std::nullopt,
         std::nullopt},
        {"two parts of 3 that both need the piece of three", Flat({"xxx.xxx.xxxxxxxxxxxxxxxxxxxxx"}), "part", 3, 15, 12,
         std::nullopt, std::nullopt},
        {"colours 9 and 18", Flat({"xxxxxxxxxx", "..x.x.x.x.", ".xxxxxxxxx", "..x.x.x.x."}), "colours", 1, 9, 18, std::nullopt,
         std::nullopt},
        {"a flat wall passes every rule but has no filling", Flat({"xxxxxxxxx", "xxxxxxxxx", "xxxxxxxxx"}), "none", 1, 14, 13, 0,
         0},
        // Two reasons hold; the one named is the first.
        {"21 cubes, a part of 5 among them", Flat({"xxxxx.xxxxxxxxxxxxxxxx"}), "too-few", 2, 11, 10, std::nullopt, std::nullopt},
        {"a lone cube and colours 9 and 18", Flat({"xxxxxxxxxx", "..x.x.x.x.", ".xxxxxxxxx", "..x.x.x.....x"}), "part", 2, 9, 18,
         std::nullopt, std::nullopt},
    };
    for (const VerdictCase& c : cases) {
        const FigureVerdict verdict = JudgeFigure(c.cells);
        EXPECT_EQ(ReasonWord(verdict), c.reason) << c.what;
        EXPECT_EQ(verdict.cells, static_cast<int>(c.cells.size())) << c.what;
        EXPECT_EQ(verdict.parts, c.parts) << c.what;
        EXPECT_EQ(verdict.evenCells, c.evenCells) << c.what;
        EXPECT_EQ(verdict.oddCells, c.oddCells) << c.what;
        EXPECT_EQ(verdict.all, c.all) << c.what;
        EXPECT_EQ(verdict.distinct, c.distinct) << c.what;
        // No stop is asked for here, so an empty count comes from the reason named and not from
        // giving up.
        EXPECT_FALSE(verdict.stopped) << c.what;
    }
}

TEST(FigureVerdict, TheBoxAndTheSymmetriesOfAnyFigure) {
    const FigureVerdict cube = JudgeFigure(CubeCells());
    EXPECT_EQ(cube.size, (FigureCell{3, 3, 3}));
    EXPECT_EQ(cube.symmetries, 48);
    // Five entries but four cells, as (-2, 7, 3) is given twice. The box runs from -4 to -2 in x,
    // stays at 7 in y and runs from 2 to 3 in z, hence 3, 1, 2. The L lies in one plane, so
    // besides staying put it can only be mirrored through that plane: 2 symmetries.
    const FigureVerdict wall = JudgeFigure({{-4, 7, 2}, {-3, 7, 2}, {-2, 7, 2}, {-2, 7, 3}, {-2, 7, 3}});
    EXPECT_EQ(wall.cells, 4);
    EXPECT_EQ(wall.size, (FigureCell{3, 1, 2}));
    EXPECT_EQ(wall.symmetries, 2);
    // An empty figure must still give a box of zeros, although it has no smallest or largest
    // coordinate to measure from.
    const FigureVerdict none = JudgeFigure({});
    EXPECT_EQ(none.size, (FigureCell{0, 0, 0}));
    EXPECT_EQ(none.parts, 0);
    EXPECT_EQ(ReasonWord(none), "too-few");
}

// Pieces placed beforehand stay where they are in the count.
TEST(FigureVerdict, PiecesPlacedBeforehandCount) {
    std::ifstream in(std::filesystem::path(PELK_FIGURES_DIR) / "fixed-corner.soma", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const FigureCells figure = ParseFigureCells(text.str());
    const FigureCounts counts = CountFigureSolutions(ParseFigureDrawing(text.str()));
    const FigureVerdict verdict = JudgeFigure(figure.cells, figure.preplaced);
    EXPECT_EQ(verdict.all, counts.all);
    EXPECT_EQ(verdict.distinct, counts.distinct);
    // Without the placed pieces the count must differ; otherwise the comparisons above would pass
    // even if JudgeFigure ignored them.
    EXPECT_NE(verdict.all, JudgeFigure(figure.cells).all);
}

TEST(FigureVerdict, ACountAskedToStopIsGivenUp) {
    std::stop_source stop;
    // The stop is requested before the call, so the outcome does not depend on how fast the count
    // runs. The cube breaks no rule, so only the stop can keep its count away.
    stop.request_stop();
    const FigureVerdict verdict = JudgeFigure(CubeCells(), stop.get_token());
    EXPECT_TRUE(verdict.stopped);
    EXPECT_FALSE(verdict.all);
    EXPECT_EQ(ReasonWord(verdict), "stopped");
    // What shows without counting is still there.
    EXPECT_EQ(verdict.cells, 27);
    EXPECT_EQ(verdict.symmetries, 48);
}

}  // namespace
}  // namespace pelk
