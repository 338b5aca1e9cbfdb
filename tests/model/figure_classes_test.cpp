// Classes of a figure's fillings: one class a filling and its images under the figure's own
// symmetries, as the viewer's N, P and tooltip use them on a figure solution list.
#include "model/figure_classes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/figure_solution_list.h"
#include "model/figure_solver.h"
#include "model/solution_list.h"

namespace pelk {
namespace {

FigureSolutionList CubeList(std::vector<std::string> extra = {}) {
    std::vector<std::string> lines = StringList::SplitLines(FormatFigureSolutionList(CubeFigure(), SolveFigure(CubeFigure())));
    lines.insert(lines.end(), extra.begin(), extra.end());
    return FigureSolutionList(std::move(lines));
}

TEST(FigureClasses, TheCubesFillingsAreTwoHundredFortyClassesOfFortyEight) {
    const FigureSolutionList list = CubeList();
    const SolutionClasses classes = ClassifyFigureSolutions(list);
    ASSERT_EQ(classes.Count(), 240);
    std::set<std::int32_t> seen;
    for (const auto& members : classes.members) {
        EXPECT_EQ(members.size(), 48u);
        for (std::int32_t n : members) EXPECT_TRUE(seen.insert(n).second) << "filling " << n << " in two classes";
    }
    EXPECT_EQ(seen.size(), 11520u);
    // Each filling's class holds its images under the cube's symmetries, itself among them.
    const std::vector<FigureSymmetry> symmetries = SymmetriesOf(CubeFigure());
    for (std::int32_t n : {0, 777, 11519}) {
        std::set<FigureSolution> images;
        for (const FigureSymmetry& symmetry : symmetries) images.insert(ImageOfSolution(list.Solution(n), symmetry));
        std::set<FigureSolution> members;
        for (std::int32_t m : classes.members[static_cast<std::size_t>(classes.ClassOf(n) - 1)]) members.insert(list.Solution(m));
        EXPECT_EQ(members, images) << "filling " << n;
    }
}

TEST(FigureClasses, ALineThatIsNoFillingIsInNoClassAndTheOthersKeepTheirs) {
    const FigureSolutionList whole = CubeList();
    std::string broken = whole.Line(0);
    broken.back() = broken.back() == '0' ? '1' : '0';
    const FigureSolutionList list = CubeList({broken, whole.Line(5)});
    const SolutionClasses classes = ClassifyFigureSolutions(list);
    EXPECT_EQ(classes.Count(), 240);
    EXPECT_EQ(classes.ClassOf(11520), 0);
    EXPECT_EQ(classes.ClassOf(11521), classes.ClassOf(5));
    // Walking the first lines of the classes skips the broken line and the repeat at the end.
    EXPECT_EQ(classes.NextFirstLine(11519), 11519);
    EXPECT_EQ(classes.PreviousFirstLine(11521), classes.members.back().front());
}

}  // namespace
}  // namespace pelk
