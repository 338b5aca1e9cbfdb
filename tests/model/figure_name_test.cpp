// The name a figure goes by, and the name a figure solution list carries for it.
#include "model/figure_name.h"

#include <gtest/gtest.h>

#include <string>

#include "model/figure.h"
#include "model/figure_solution_list.h"
#include "model/figure_solver.h"
#include "model/solution_list.h"

namespace pelk {
namespace {

// The text is what the figure's file holds, the file is the path it came from, and the name is the
// one expected from the two together.
struct NameCase {
    const char* what;
    const char* text;
    const char* file;
    const char* name;
};

// The literals with a control character are split in two because a hex escape takes in every hex
// digit that follows: "\x01b" would be the one character 0x1B. The ending .soma is cut in capitals
// too, while .txt stays part of the name.
const NameCase NameCases[] = {
    {"the first comment up to its colon", "# arch: two piers\nxxx\n", "figures/arch.soma", "arch"},
    {"a comment without a colon, trimmed", "#   the cube  \nxxx\n", "terning.soma", "the cube"},
    {"a comment after cells on its line", "xxx # a bar: long\n", "bar.soma", "a bar"},
    {"only the first comment counts", "xxx\n# first\n# second: no\n", "x.soma", "first"},
    {"no comment: the file's name less .soma", "xxx\nxxx\n", "/home/u/figurer/bue.soma", "bue"},
    {"an empty comment: the file's name", "#\nxxx\n", "/tmp/Bue.SOMA", "Bue"},
    {"a colon first: the file's name", "#: nothing before it\n", "dir/kant.txt", "kant.txt"},
    {"CR LF lines", "# hus: to etager\r\nxxx\r\n", "hus.soma", "hus"},
    {"a control character becomes a space", "# a\x01" "b\n", "c.soma", "a b"},
    {"a control character at an end is trimmed", "# \x01" "arch\x7F\n", "c.soma", "arch"},
    {"a comment of control characters: the file's name", "#\x01\x02\n", "c.soma", "c"},
    {"a bare .soma keeps its name", "xxx\n", ".soma", ".soma"},
};

TEST(FigureName, IsTheFirstCommentBeforeAColonElseTheFileName) {
    for (const NameCase& c : NameCases) EXPECT_EQ(FigureNameOf(c.text, c.file), c.name) << c.what;
}

// The list is made without fillings, so its header is all there is, and the count of 0 shows that
// the name line is not taken for a filling.
TEST(FigureName, TheListCarriesItAfterTheFigureAndReadsItBack) {
    const Figure cube = CubeFigure();
    const std::string text = FormatFigureSolutionList(cube, {}, "the cube");
    const std::vector<std::string> lines = StringList::SplitLines(text);
    // The index size() - 2 below would wrap around on a shorter list.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "# end of figure");
    EXPECT_EQ(lines.back(), "# name: the cube");
    const FigureSolutionList list(lines);
    EXPECT_EQ(list.Name(), "the cube");
    EXPECT_EQ(list.Count(), 0);
}

TEST(FigureName, AListWithoutANameLineHasNoneAndItsFillingsAreUnchanged) {
    const Figure cube = CubeFigure();
    std::vector<FigureSolution> some = SolveFigure(cube);
    // Three fillings are enough to compare; the cube has thousands, so this only cuts the list.
    some.resize(3);
    const FigureSolutionList unnamed(StringList::SplitLines(FormatFigureSolutionList(cube, some)));
    EXPECT_EQ(unnamed.Name(), "");
    const FigureSolutionList named(StringList::SplitLines(FormatFigureSolutionList(cube, some, "terning")));
    // Still three with the name line present; the loop below relies on it.
    ASSERT_EQ(named.Count(), 3);
    for (std::int32_t n = 0; n < 3; ++n) EXPECT_EQ(named.Solution(n), unnamed.Solution(n));
}

// A line break kept as it is would put "lines" on a line of its own in the list, cut off from the
// name. It becomes a space, and the header alone is enough to read the name back.
TEST(FigureName, ANameWithALineBreakStaysOnItsLine) {
    const std::string text = FigureListHeader(CubeFigure(), "two\nlines");
    EXPECT_NE(text.find("# name: two lines\n"), std::string::npos);
    EXPECT_EQ(FigureSolutionList(StringList::SplitLines(text)).Name(), "two lines");
}

}  // namespace
}  // namespace pelk
