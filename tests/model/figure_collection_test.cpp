// The figures that come with the program: every file in figures/ is pinned here with its number of
// fillings, all and up to the figure's symmetries, and each number is found twice, by the figure
// solver and by the plain search of figure_brute_force.h.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "model/figure_classes.h"
#include "model/figure_drawing.h"
#include "model/figure_solution_list.h"
#include "model/figure_solver.h"
#include "model/solution_list.h"
#include "tests/model/figure_brute_force.h"

namespace pelk {
namespace {

struct CollectionCase {
    const char* file;
    long long all;
    long long distinct;
};

// wall.soma is one cube thick, so the pieces that need depth cannot stand in it; halves.soma has a
// part of fourteen cubes, which no choice of pieces of four and one of three makes.
const CollectionCase Collection[] = {
    {"arch.soma", 376, 188},
    {"battlement.soma", 175, 175},
    {"bench.soma", 24, 6},
    {"bookend.soma", 132, 66},
    {"bridge.soma", 1176, 294},
    {"chair.soma", 50, 25},
    {"cube.soma", 11520, 240},
    {"fixed-corner.soma", 1218, 203},
    {"fixed-steps.soma", 11, 11},
    {"halves.soma", 0, 0},
    {"hollow.soma", 1784, 223},
    {"house.soma", 2120, 1060},
    {"lamp.soma", 174, 174},
    {"mushroom.soma", 486, 486},
    {"obelisk.soma", 172, 172},
    {"plate.soma", 8, 4},
    {"podium.soma", 2442, 1221},
    {"pot.soma", 278, 139},
    {"pyramid.soma", 154, 154},
    {"roof.soma", 348, 87},
    {"skyscraper.soma", 1938, 1938},
    {"sofa.soma", 52, 26},
    {"stairs.soma", 2800, 1400},
    {"steps.soma", 2346, 1173},
    {"throne.soma", 260, 130},
    {"tower.soma", 1520, 760},
    {"tub.soma", 316, 79},
    {"tunnel.soma", 336, 84},
    {"twins.soma", 240, 240},
    {"wall.soma", 0, 0},
    {"well.soma", 184, 92},
    {"window.soma", 9, 9},
    {"ziggurat.soma", 56, 7},
};

std::string ReadFigureText(const std::string& file) {
    std::ifstream in(std::filesystem::path(PELK_FIGURES_DIR) / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FigureCollection : public ::testing::TestWithParam<CollectionCase> {};

TEST_P(FigureCollection, TheSolverFindsThePinnedCounts) {
    const Figure figure = ParseFigureDrawing(ReadFigureText(GetParam().file));
    const FigureCounts counts = CountFigureSolutions(figure);
    EXPECT_EQ(counts.all, GetParam().all);
    EXPECT_EQ(counts.distinct, GetParam().distinct);
}

TEST_P(FigureCollection, APlainSearchFindsThePinnedCounts) {
    const Figure figure = ParseFigureDrawing(ReadFigureText(GetParam().file));
    brute::Marked cells;
    for (std::size_t i = 0; i < figure.cells.size(); ++i)
        cells[{figure.cells[i].x, figure.cells[i].y, figure.cells[i].z}] = figure.preplaced[i];
    const brute::Counts counts = brute::Search(cells).Run();
    EXPECT_EQ(counts.all, GetParam().all);
    EXPECT_EQ(counts.distinct, GetParam().distinct);
}

// The viewer's N and P walk these classes: one per distinct solution, every filling in one.
TEST_P(FigureCollection, TheListsClassesAreItsDistinctSolutions) {
    const Figure figure = ParseFigureDrawing(ReadFigureText(GetParam().file));
    const FigureSolutionList list(StringList::SplitLines(FormatFigureSolutionList(figure, SolveFigure(figure))));
    const SolutionClasses classes = ClassifyFigureSolutions(list);
    EXPECT_EQ(classes.Count(), GetParam().distinct);
    long long members = 0;
    for (const auto& members_of_class : classes.members) members += static_cast<long long>(members_of_class.size());
    EXPECT_EQ(members, GetParam().all);
    for (std::int32_t n = 0; n < list.Count(); ++n) EXPECT_NE(classes.ClassOf(n), 0) << "filling " << n;
}

INSTANTIATE_TEST_SUITE_P(Figures, FigureCollection, ::testing::ValuesIn(Collection),
                         [](const ::testing::TestParamInfo<CollectionCase>& info) {
                             std::string name = std::filesystem::path(info.param.file).stem().string();
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(FigureCollection, EveryFigureFileIsPinnedAndNamedInItsFirstLine) {
    std::set<std::string> pinned;
    for (const CollectionCase& c : Collection) pinned.insert(c.file);
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(PELK_FIGURES_DIR))
        if (entry.path().extension() == ".soma") files.insert(entry.path().filename().string());
    EXPECT_EQ(files, pinned);
    EXPECT_GE(files.size(), 32u);
    for (const std::string& file : files) {
        const std::string text = ReadFigureText(file);
        const std::string name = std::filesystem::path(file).stem().string();
        std::string spoken = name;
        std::replace(spoken.begin(), spoken.end(), '-', ' ');
        EXPECT_EQ(text.rfind("# " + spoken + ": ", 0), 0u) << file << " does not begin with '# " << spoken << ": '";
    }
}

}  // namespace
}  // namespace pelk
