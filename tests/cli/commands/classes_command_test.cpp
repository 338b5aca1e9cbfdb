// The solution classes through the pelk program as a user runs it: 'pelk classes', 'pelk solve
// --distinct' and the class part of 'pelk show', held against the model's own classes.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/cube_symmetry.h"
#include "model/replay.h"
#include "model/solution_classes.h"
#include "model/solution_parser.h"
#include "model/solver.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace pelk {
namespace {

using test::ProgramOutcome;
using test::RunProgram;

// Line n of the complete list, with its end.
std::string CompleteLine(int n) {
    static const std::vector<Rows> fills = SolveAll();
    return FormatSolutionLine(n, fills[static_cast<std::size_t>(n - 1)]);
}

std::string CompleteListText() {
    std::string text;
    for (int n = 1; n <= 1440; ++n) text += CompleteLine(n);
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

ProgramOutcome Pelk(const std::vector<std::string>& args, const std::string& input = {}) {
    test::ProgramRun run;
    run.input = input;
    return RunProgram(PELK_BINARY, args, run);
}

class ClassesCommand : public ::testing::Test {
protected:
    test::TempDir dir_;
};

// Two lines of one solution, one of another, and two invalid lines: the invalid ones are reported
// exactly as 'pelk check' reports them and left out.
TEST_F(ClassesCommand, ClassesAHandMadeListAndReportsItsInvalidLinesAsCheckDoes) {
    const std::string list = dir_.Write("hand.txt", CompleteLine(208) + "2 0 2 2 34 56 82 68 \n" + CompleteLine(1) +
                                                        CompleteLine(12) + "5 0 2 x \n");
    const ProgramOutcome classes = Pelk({"classes", list});
    const ProgramOutcome check = Pelk({"check", list});
    EXPECT_EQ(classes.out, "1 1 1\n3 2 3\n4 1 1\n");
    EXPECT_EQ(classes.err, check.err + "Lines read: 5, distinct solutions: 2, invalid lines: 2\n");
    EXPECT_EQ(classes.status, 1);
    EXPECT_EQ(classes.status, check.status);
    EXPECT_NE(check.err.find(list + ":2: "), std::string::npos) << check.err;
    EXPECT_NE(check.err.find(list + ":5: "), std::string::npos) << check.err;
}

TEST_F(ClassesCommand, FindsTheCompleteListsTwoHundredAndFortySolutionsOfSixLines) {
    const ProgramOutcome run = Pelk({"classes", dir_.Write("facit.txt", CompleteListText())});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "Lines read: 1440, distinct solutions: 240, invalid lines: 0\n");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1440u);
    EXPECT_EQ(lines[207], "208 12 12");

    std::map<int, std::vector<int>> members;  // by class, the lines in order
    std::map<int, int> firstOf;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int line = 0, cls = 0, first = 0;
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "%d %d %d", &line, &cls, &first), 3) << lines[i];
        EXPECT_EQ(line, static_cast<int>(i) + 1);
        members[cls].push_back(line);
        firstOf.emplace(cls, first);
        EXPECT_EQ(firstOf[cls], first) << lines[i];
    }
    ASSERT_EQ(members.size(), 240u);
    int previousFirst = 0, expectedClass = 1;
    for (const auto& [cls, lineNumbers] : members) {
        EXPECT_EQ(cls, expectedClass++);
        EXPECT_EQ(lineNumbers.size(), 6u) << "class " << cls;
        EXPECT_EQ(firstOf[cls], lineNumbers.front()) << "class " << cls;
        EXPECT_GT(lineNumbers.front(), previousFirst) << "class " << cls;
        previousFirst = lineNumbers.front();
    }
}

TEST_F(ClassesCommand, ReadsStandardInputAndQuietDropsTheSummary) {
    const ProgramOutcome run = Pelk({"classes", "-q", "-"}, CompleteLine(12) + CompleteLine(208));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "1 1 1\n2 1 1\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(ClassesCommand, AListThatCannotBeReadIsTrouble) {
    const std::string missing = dir_.PathOf("missing.txt");
    const ProgramOutcome run = Pelk({"classes", missing});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "pelk classes: cannot open " + missing + ": No such file or directory\n");
    EXPECT_EQ(Pelk({"classes"}).status, 2);
}

// The first line of each class, as 'pelk classes' finds them in the complete list, with its own
// label: exactly what 'solve --distinct' writes, to standard output, to -o, and what the build
// wrote into distinct.txt.
TEST_F(ClassesCommand, SolveDistinctWritesTheFirstLineOfEachClass) {
    const ProgramOutcome classes = Pelk({"classes", dir_.Write("facit.txt", CompleteListText())});
    std::string expected;
    for (const std::string& line : Lines(classes.out)) {
        int number = 0, cls = 0, first = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d %d %d", &number, &cls, &first), 3);
        if (number == first) expected += CompleteLine(number);
    }
    EXPECT_EQ(Lines(expected).size(), 240u);

    const ProgramOutcome distinct = Pelk({"solve", "--distinct"});
    EXPECT_EQ(distinct.status, 0);
    EXPECT_EQ(distinct.out, expected);
    const std::string written = dir_.PathOf("distinct.txt");
    EXPECT_EQ(Pelk({"solve", "--distinct", "-o", written}).status, 0);
    EXPECT_EQ(test::ReadFileBytes(written), expected);
    EXPECT_EQ(test::ReadFileBytes(PELK_BUILT_DISTINCT), expected);

    // Each class once: classing the distinct list finds every line the first of its own class.
    const ProgramOutcome again = Pelk({"classes", "-"}, expected);
    int n = 0;
    for (const std::string& line : Lines(again.out)) {
        ++n;
        EXPECT_EQ(line, std::to_string(n) + " " + std::to_string(n) + " " + std::to_string(n));
    }
    EXPECT_EQ(n, 240);
}

// The symmetry named for each other line, read back, must carry this line's fill onto that line's
// rows; line 208's class has a line for each of the five symmetries besides the identity.
TEST_F(ClassesCommand, ShowNamesTheClassAndTheSymmetryOntoEachOtherLine) {
    const std::map<std::string, SymmetryId> named = {
        {"a third of a turn about the diagonal through the corner at the origin, x onto y, y onto z, z onto x",
         SymmetryId::TurnXToY},
        {"a third of a turn about the diagonal through the corner at the origin, x onto z, z onto y, y onto x",
         SymmetryId::TurnXToZ},
        {"a mirroring that swaps the x and y axes", SymmetryId::SwapXY},
        {"a mirroring that swaps the y and z axes", SymmetryId::SwapYZ},
        {"a mirroring that swaps the x and z axes", SymmetryId::SwapXZ},
    };
    const ProgramOutcome run = Pelk({"show", dir_.Write("facit.txt", CompleteListText()), "207"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::size_t at = run.out.find("\n\nclass ");
    ASSERT_NE(at, std::string::npos) << run.out;
    const std::vector<std::string> lines = Lines(run.out.substr(at + 2));
    ASSERT_EQ(lines.size(), 6u) << run.out;
    EXPECT_EQ(lines[0], "class 12 of 240");

    Fill fill;
    ASSERT_TRUE(FillOfReplay(ReplaySolution(ParseLineText(CompleteLine(208))), fill));
    const auto images = RowsOfImages(fill);
    std::set<int> others;
    std::set<SymmetryId> used;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        int number = 0;
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "line %d: ", &number), 1) << lines[i];
        const std::string text = lines[i].substr(lines[i].find(": ") + 2);
        ASSERT_TRUE(named.count(text)) << lines[i];
        const SymmetryId id = named.at(text);
        EXPECT_EQ(images[static_cast<std::size_t>(id)], ParseLineText(CompleteLine(number))) << lines[i];
        others.insert(number);
        used.insert(id);
    }
    EXPECT_EQ(others, (std::set<int>{12, 338, 488, 841, 912}));
    EXPECT_EQ(used.size(), 5u);
}

TEST_F(ClassesCommand, ShowSaysWhenALineHasNoClassOrNoOtherLine) {
    const std::string list = dir_.Write("small.txt", CompleteLine(1) + "2 0 2 2 34 56 82 68 \n" + CompleteLine(12) +
                                                         CompleteLine(1));
    struct Case {
        const char* position;
        std::string tail;
    };
    const Case cases[] = {
        {"0", "\nclass 1 of 2\nline 4: the same fill, unmoved\n"},
        {"1", "\nclass: none, the line is not a complete solution\n"},
        {"2", "\nclass 2 of 2\nno other line of the list is this solution turned or mirrored\n"},
    };
    for (const Case& c : cases) {
        const ProgramOutcome run = Pelk({"show", list, c.position});
        EXPECT_EQ(run.status, 0) << c.position << ": " << run.err;
        ASSERT_GE(run.out.size(), c.tail.size());
        EXPECT_EQ(run.out.substr(run.out.size() - c.tail.size()), c.tail) << c.position;
    }
}

}  // namespace
}  // namespace pelk
