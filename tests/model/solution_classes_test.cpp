// The classes of a list: the complete list falls into 240 solutions of six lines each, and a list
// with faults, repeats and lines in any order is classed by its valid lines alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "model/cube_symmetry.h"
#include "model/replay.h"
#include "model/solution_check.h"
#include "model/solution_classes.h"
#include "model/solution_parser.h"
#include "model/solver.h"

namespace pelk {
namespace {

const std::vector<std::string>& CompleteLines() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> result;
        int label = 0;
        for (const Rows& rows : SolveAll()) {
            std::string line = FormatSolutionLine(++label, rows);
            line.pop_back();  // the list holds lines without their end
            result.push_back(line);
        }
        return result;
    }();
    return lines;
}

const SolutionClasses& CompleteClasses() {
    static const SolutionClasses classes = ClassifySolutions(CompleteLines());
    return classes;
}

TEST(SolutionClasses, CompleteListHas240ClassesOfSixLines) {
    const SolutionClasses& classes = CompleteClasses();
    ASSERT_EQ(CompleteLines().size(), 1440u);
    EXPECT_EQ(classes.Count(), 240);
    for (int cls = 1; cls <= classes.Count(); ++cls) {
        const auto& members = classes.members[cls - 1];
        EXPECT_EQ(members.size(), 6u) << "class " << cls;
        EXPECT_TRUE(std::is_sorted(members.begin(), members.end())) << "class " << cls;
        for (std::int32_t line : members) EXPECT_EQ(classes.ClassOf(line), cls) << "line " << line + 1;
    }
    for (std::int32_t line = 0; line < 1440; ++line) EXPECT_NE(classes.ClassOf(line), 0) << "line " << line + 1;
}

TEST(SolutionClasses, AreNumberedInTheOrderOfTheirFirstLines) {
    const SolutionClasses& classes = CompleteClasses();
    std::int32_t lastFirst = -1;
    int nextClass = 1;
    for (std::int32_t line = 0; line < 1440; ++line) {
        const int cls = classes.ClassOf(line);
        ASSERT_LE(cls, nextClass) << "line " << line + 1;
        if (cls == nextClass) {
            EXPECT_TRUE(classes.IsFirstOfClass(line));
            EXPECT_GT(line, lastFirst);
            lastFirst = line;
            ++nextClass;
        } else {
            EXPECT_FALSE(classes.IsFirstOfClass(line)) << "line " << line + 1;
        }
    }
    // The lines of the picture a user hovers in the viewer: line 208 is the twelfth solution.
    EXPECT_EQ(classes.ClassOf(207), 12);
    EXPECT_EQ(classes.members[11], (std::vector<std::int32_t>{11, 207, 337, 487, 840, 911}));
}

// A class holds exactly the lines whose rows place the images of its first line's fill.
TEST(SolutionClasses, HoldExactlyTheImagesOfTheirFirstLine) {
    const SolutionClasses& classes = CompleteClasses();
    for (const auto& members : classes.members) {
        const Rows first = ParseLineText(CompleteLines()[members.front()]);
        Fill fill;
        ASSERT_TRUE(FillOfReplay(ReplaySolution(first), fill));
        const auto images = RowsOfImages(fill);
        const std::set<Rows> expected(images.begin(), images.end());
        std::set<Rows> got;
        for (std::int32_t line : members) got.insert(ParseLineText(CompleteLines()[line]));
        EXPECT_EQ(got, expected) << "class of line " << members.front() + 1;
    }
}

std::vector<std::string> PickLines(const std::vector<std::int32_t>& indices) {
    std::vector<std::string> lines;
    for (std::int32_t i : indices) lines.push_back(CompleteLines()[i]);
    return lines;
}

TEST(SolutionClasses, ClassAHandMadeListByItsValidLines) {
    // Lines 208 and 12 of the complete list are one solution, line 1 another.
    std::vector<std::string> lines = PickLines({207, 0, 11});
    lines.insert(lines.begin() + 1, "7 0 2 2 34 56 82 68 ");  // piece 1 twice
    lines.push_back("");
    lines.push_back("1 x 2 ");
    lines.push_back(CompleteLines()[0]);  // a repeat is the same solution again
    const SolutionClasses classes = ClassifySolutions(lines);
    EXPECT_EQ(classes.classOfLine, (std::vector<int>{1, 0, 2, 1, 0, 0, 2}));
    EXPECT_EQ(classes.members, (std::vector<std::vector<std::int32_t>>{{0, 3}, {2, 6}}));
    EXPECT_TRUE(classes.IsFirstOfClass(0));
    EXPECT_FALSE(classes.IsFirstOfClass(3));
    EXPECT_FALSE(classes.IsFirstOfClass(1));
    EXPECT_EQ(classes.ClassOf(-1), 0);
    EXPECT_EQ(classes.ClassOf(7), 0);
}

// Read as a stream, the list's second copy finds every class already known.
TEST(SolutionClassifier, StartsNoClassTwice) {
    SolutionClassifier classifier;
    for (const std::string& line : CompleteLines()) classifier.Next(line);
    ASSERT_EQ(classifier.Count(), 240);
    for (std::size_t i = 0; i < CompleteLines().size(); ++i) {
        const SolutionClassifier::Verdict verdict = classifier.Next(CompleteLines()[i]);
        EXPECT_EQ(verdict.number, CompleteClasses().classOfLine[i]) << "line " << i + 1;
        EXPECT_FALSE(verdict.first) << "line " << i + 1;
    }
    EXPECT_EQ(classifier.Count(), 240);
    EXPECT_EQ(classifier.Next("1 0 2 2 34 56 82 68 ").number, 0);
}

TEST(SolutionClasses, EmptyListHasNone) {
    const SolutionClasses classes = ClassifySolutions({});
    EXPECT_EQ(classes.Count(), 0);
    EXPECT_FALSE(classes.IsFirstOfClass(0));
    EXPECT_EQ(classes.NextFirstLine(0), 0);
    EXPECT_EQ(classes.PreviousFirstLine(0), 0);
}

// Walking forward from line 0 by the next first line meets every class once, in order, and
// walking back meets them again in reverse; both stop at the ends.
TEST(SolutionClasses, WalkThroughTheFirstLinesAndStayAtTheEnds) {
    const SolutionClasses& classes = CompleteClasses();
    std::vector<std::int32_t> forward = {0};
    for (std::int32_t line = 0, next; (next = classes.NextFirstLine(line)) != line; line = next) forward.push_back(next);
    std::vector<std::int32_t> firsts;
    for (const auto& members : classes.members) firsts.push_back(members.front());
    EXPECT_EQ(forward, firsts);

    std::vector<std::int32_t> backward = {firsts.back()};
    for (std::int32_t line = firsts.back(), previous; (previous = classes.PreviousFirstLine(line)) != line; line = previous)
        backward.push_back(previous);
    EXPECT_EQ(backward, std::vector<std::int32_t>(firsts.rbegin(), firsts.rend()));

    // From a line inside a class, the neighbours are the first lines around it.
    EXPECT_EQ(classes.NextFirstLine(207), firsts[std::upper_bound(firsts.begin(), firsts.end(), 207) - firsts.begin()]);
    EXPECT_EQ(classes.PreviousFirstLine(207), *std::prev(std::lower_bound(firsts.begin(), firsts.end(), 207)));
    EXPECT_EQ(classes.NextFirstLine(1439), 1439);
    EXPECT_EQ(classes.PreviousFirstLine(0), 0);
}

TEST(SolutionClasses, WalkSkipsInvalidLinesAndStaysWhenNoClassIsLeft) {
    std::vector<std::string> lines = {"bad", CompleteLines()[0], "bad", CompleteLines()[11], CompleteLines()[207], "bad"};
    const SolutionClasses classes = ClassifySolutions(lines);
    EXPECT_EQ(classes.NextFirstLine(0), 1);
    EXPECT_EQ(classes.NextFirstLine(1), 3);
    EXPECT_EQ(classes.NextFirstLine(3), 3);
    EXPECT_EQ(classes.NextFirstLine(5), 5);
    EXPECT_EQ(classes.PreviousFirstLine(5), 3);
    EXPECT_EQ(classes.PreviousFirstLine(4), 3);
    EXPECT_EQ(classes.PreviousFirstLine(3), 1);
    EXPECT_EQ(classes.PreviousFirstLine(1), 1);
    EXPECT_EQ(classes.PreviousFirstLine(0), 0);
}

// Whether a line is in a class is the line check's verdict, fault by fault.
TEST(SolutionClasses, LeaveOutExactlyTheLinesTheCheckFaults) {
    const std::vector<std::string> faulty = {
        "",
        "1 ",
        "1 0 2 38 34 56 82 ",           // six rows
        "1 0 2 38 34 56 82 x ",          // not a number
        "1 0 2 38 34 56 82 85 ",         // no such row
        "1 0 2 38 34 56 82 -1 ",
        "1 0 2 2 34 56 82 68 ",          // piece 1 twice
        "1 0 2 38 34 56 82 82 ",         // piece 6 twice, overlapping
        "1 0 1 38 34 56 82 68 ",         // a piece on the border
        "1 0 2 38 34 56 68 82 ",         // the last two swapped
        "1 84 84 84 84 84 84 84 ",
        "1 0 2 38 34 56 82 68",          // the last field lacks its space
    };
    std::vector<std::string> lines = faulty;
    lines.insert(lines.end(), CompleteLines().begin(), CompleteLines().begin() + 30);
    const SolutionClasses classes = ClassifySolutions(lines);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(classes.ClassOf(static_cast<std::int32_t>(i)) != 0, FindSolutionFaults(lines[i]).empty())
            << "'" << lines[i] << "'";
}

}  // namespace
}  // namespace pelk
