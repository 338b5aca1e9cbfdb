// pelk on figures: solve FIGURE and --count against the figure solver, the figure list read back
// by check, show and render, and the refusals of a figure file.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "model/build_order.h"
#include "model/figure.h"
#include "model/figure_drawing.h"
#include "model/figure_solution_list.h"
#include "model/figure_solver.h"
#include "model/replay.h"
#include "model/solution_list.h"
#include "model/solution_parser.h"
#include "tests/support/shell_test.h"
#include "tests/support/temp_dir.h"

namespace pelk {
namespace {

class FigureCommands : public test::ShellTest {
protected:
    FigureCommands() : ShellTest({{"P", PELK_BINARY}, {"F", PELK_FIGURES}}) {}
    static Figure FigureOf(const std::string& name) {
        return ParseFigureDrawing(test::ReadFileBytes(std::string(PELK_FIGURES) + "/" + name));
    }
};

// The list solve writes is one check accepts whole, with as many fillings as the solver counts.
TEST_F(FigureCommands, SolveWritesAListCheckAcceptsWithTheSolversCount) {
    struct Case { const char* figure; const char* option; bool distinct; };
    for (const Case c : {Case{"bench.soma", "", false}, Case{"bench.soma", "--distinct", true},
                         Case{"fixed-steps.soma", "", false}, Case{"roof.soma", "--distinct", true}}) {
        const FigureCounts counts = CountFigureSolutions(FigureOf(c.figure));
        const auto ran = Run(std::string("$P solve $F/") + c.figure + " " + c.option + " -o $D/list.txt && $P check $D/list.txt");
        EXPECT_EQ(ran.status, 0) << c.figure << ran.err;
        const std::int64_t expected = c.distinct ? counts.distinct : counts.all;
        EXPECT_EQ(ran.out, "Lines read: " + std::to_string(expected) + ", valid solutions: " + std::to_string(expected) +
                               ", invalid lines: 0\n") << c.figure << " " << c.option;
    }
}

TEST_F(FigureCommands, CountGivesALinePerFigureAndLeavesOutARefusedOne) {
    Write("tab.soma", "xxx\nx\tx\n");
    const FigureCounts bench = CountFigureSolutions(FigureOf("bench.soma"));
    const FigureCounts plate = CountFigureSolutions(FigureOf("plate.soma"));
    const auto ran = Run("$P solve --count $F/bench.soma tab.soma $F/plate.soma");
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.out, std::string(PELK_FIGURES) + "/bench.soma " + std::to_string(bench.all) + " " +
                           std::to_string(bench.distinct) + "\n" + PELK_FIGURES + "/plate.soma " +
                           std::to_string(plate.all) + " " + std::to_string(plate.distinct) + "\n");
    EXPECT_EQ(ran.err, "tab.soma:2: a tab has no column\n");
}

// The cube's fillings: 1440 lines of six symmetries each kept with piece 0 fixed, times the
// cube's 48 symmetries over 6 = 11520; 240 distinct, as the described list's classes.
TEST_F(FigureCommands, CountWithoutAFigureIsTheCube) {
    const auto ran = Run("$P solve --count");
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, "cube 11520 240\n");
}

TEST_F(FigureCommands, RefusalsNameTheLineWhereOneIsToBlame) {
    Write("tab.soma", "xxx\nx\tx\n");
    Write("small.soma", "xxx\n");
    struct Case { const char* script; const char* err; };
    for (const Case c : {Case{"$P solve tab.soma", "tab.soma:2: a tab has no column\n"},
                         Case{"$P solve small.soma", "pelk solve: small.soma: a figure has 27 cells; this one has 3\n"}}) {
        const auto ran = Run(c.script);
        EXPECT_EQ(ran.status, 2) << c.script;
        EXPECT_EQ(ran.out, "") << c.script;
        EXPECT_EQ(ran.err, c.err) << c.script;
    }
}

// The list keeps the figure's name: its first comment before a colon, else its file's name; read
// from standard input without a comment, it has none.
TEST_F(FigureCommands, SolveCarriesTheFiguresNameIntoItsList) {
    const std::string arch = test::ReadFileBytes(std::string(PELK_FIGURES) + "/arch.soma");
    Write("bue.soma", arch.substr(arch.find('\n') + 1));
    struct Case { const char* script; const char* nameLine; };
    for (const Case c : {Case{"$P solve $F/arch.soma", "# name: arch\n"}, Case{"$P solve bue.soma", "# name: bue\n"},
                         Case{"$P solve - < bue.soma", ""}}) {
        const auto ran = Run(c.script);
        ASSERT_EQ(ran.status, 0) << c.script << ran.err;
        const std::size_t end = ran.out.find("# end of figure\n");
        ASSERT_NE(end, std::string::npos) << c.script;
        const std::string after = ran.out.substr(end + std::string("# end of figure\n").size());
        EXPECT_TRUE(after.starts_with(c.nameLine)) << c.script;
        if (*c.nameLine == '\0') {
            EXPECT_EQ(after.find("# name:"), std::string::npos) << c.script;
        }
        EXPECT_EQ(FigureSolutionList(StringList::SplitLines(ran.out)).Count(),
                  static_cast<std::int32_t>(CountFigureSolutions(FigureOf("arch.soma")).all)) << c.script;
    }
}

// A filling of the bench with a line whose pieces are wrong: check names each line that is not one.
TEST_F(FigureCommands, CheckReportsTheLinesOfAFigureListThatAreNoFillings) {
    ASSERT_EQ(Run("$P solve $F/bench.soma -o $D/list.txt").status, 0);
    std::string list = Read("list.txt");
    const std::size_t firstFilling = list.find("\n1 ") + 1;
    std::string good = list.substr(firstFilling, list.find('\n', firstFilling) - firstFilling);
    const int headerLines = static_cast<int>(std::count(list.begin(), list.begin() + static_cast<long>(firstFilling), '\n'));
    std::string bad = good;
    bad[2] = '7';
    Write("broken.txt", list.substr(0, firstFilling) + good + "\n# a comment\n" + bad + "\n" + good.substr(0, 20) + "\n");
    const auto ran = Run("$P check broken.txt");
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.out, "Lines read: 3, valid solutions: 1, invalid lines: 2\n");
    EXPECT_EQ(ran.err, "broken.txt:" + std::to_string(headerLines + 3) + ": '7' at place 1 is not a piece (0 to 6)\n" +
                           "broken.txt:" + std::to_string(headerLines + 4) +
                           ": the line has 18 characters after its label; the figure has 27 cells\n");
}

// A list that begins like a figure list but with another header: the header is the one line read,
// and it is invalid; the summary counts no negative number of valid lines.
TEST_F(FigureCommands, CheckCountsARefusedHeaderAsAnInvalidLineRead) {
    Write("hash.txt", "# 0 2 38 34 56 82 68 \r\n1 0 2 38 34 56 82 68 \r\n");
    const auto ran = Run("$P check hash.txt");
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.out, "Lines read: 1, valid solutions: 0, invalid lines: 1\n");
    EXPECT_EQ(ran.err, "hash.txt:1: a figure solution list begins with the line \"# pelk figure\"\n");
}

// Show prints the slices with each cell's piece, then the build of that filling: a figure that
// would leave a piece in the air on its own bottom is built lying another way, which show names
// and says in Danish, with the order for the figure lying so and nothing to hold.
TEST_F(FigureCommands, ShowPrintsTheSlicesWithPiecesAndTheBuildAndHowTheFigureLies) {
    struct Case {
        const char* figure;
        const char* stance;
        const char* advice;
    };
    const Case cases[] = {
        {"bench", "upside-down", "byg den p\u00e5 hovedet, og vend den til sidst"},
        {"mushroom", "on-left-side", "byg den liggende p\u00e5 venstre side, og rejs den til sidst"},
        {"arch", nullptr, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.figure);
        const std::string file = std::string(k.figure) + ".soma";
        ASSERT_EQ(Run("$P solve $F/" + file + " -o $D/list.txt").status, 0);
        const Figure figure = FigureOf(file);
        const FigureSolution first = SolveFigure(figure).front();
        std::string slices = FormatFigureDrawing(figure);
        std::size_t cell = 0;
        for (char& c : slices)
            if (c != '.' && c != '\n') c = static_cast<char>('0' + first[cell++]);
        const Build build = ChooseBuild(PlacedPiecesOf(figure, first));
        // Every piece named as the sheets name it.
        std::string expected = "pieces: 0 hj\u00f8rne (r\u00f8d), 1 L (gr\u00f8n), 2 T (lysebl\u00e5), 3 zigzag (bl\u00e5), "
                               "4 h\u00f8jreskrue (gul), 5 venstreskrue (turkis), 6 vinkel (lilla)\n";
        expected += "build order:";
        for (const int piece : build.order.pieces) expected += " " + std::to_string(piece);
        expected += "\n";
        if (k.stance) expected += "stance: " + std::string(k.stance) + " (" + k.advice + ")\n";
        const auto ran = Run("$P show $D/list.txt 0");
        EXPECT_EQ(ran.status, 0) << ran.err;
        // Nothing to hold or blocked: the build ends there.
        EXPECT_EQ(ran.out, "layers, top first:\n" + slices + expected);

        const auto json = Run("$P show --json $D/list.txt 0");
        EXPECT_EQ(json.status, 0) << json.err;
        const std::string stance = "\"stance\":\"" + std::string(k.stance ? k.stance : "upright") + "\"";
        EXPECT_NE(json.out.find(stance), std::string::npos) << json.out;
        EXPECT_NE(json.out.find("\"advice\":\"" + std::string(k.advice ? k.advice : "") + "\""), std::string::npos)
            << json.out;
        EXPECT_NE(json.out.find("\"held\":[]"), std::string::npos) << json.out;
        EXPECT_NE(json.out.find("\"figure\":\"" + std::string(k.figure) + "\""), std::string::npos) << json.out;
    }
}

// Line 5 of the complete list places its pieces in an order that is no build order; show names
// the build order of its pieces, not the line's order.
TEST_F(FigureCommands, ShowPrintsTheBuildOrderOfADescribedLine) {
    ASSERT_EQ(Run("$P solve -o $D/facit.txt").status, 0);
    std::istringstream lines(Read("facit.txt"));
    std::string line;
    for (int i = 0; i < 5; ++i) std::getline(lines, line);
    const PlacedPieces pieces = PlacedPiecesOfReplay(ReplaySolution(ParseLineText(line)));
    const BuildOrder order = BuildOrderOf(pieces);
    ASSERT_NE(order.pieces, pieces.order) << "line 5 is meant to be one whose order is no build order";
    std::string expected = "build order:";
    for (const int piece : order.pieces) expected += " " + std::to_string(piece);
    const auto ran = Run("$P show $D/facit.txt 4");
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_NE(ran.out.find("\n" + expected + "\n"), std::string::npos) << ran.out;
    // The cube goes together on its own bottom: nothing says to lay it otherwise.
    EXPECT_EQ(ran.out.find("stance:"), std::string::npos) << ran.out;
}

// A figure list's filling drawn: a PNG with something besides the background in it.
TEST_F(FigureCommands, RenderDrawsAFigureListsFilling) {
    ASSERT_EQ(Run("$P solve $F/bench.soma -o $D/list.txt").status, 0);
    const auto ran = Run("$P render $D/list.txt 2 -o $D/bench.png --size 64x48 --no-legend");
    // A build without the drawing commands, or a machine without OpenGL, has nothing to show.
    if (ran.status == 2 && (ran.err.find("OpenGL") != std::string::npos || ran.err.find("unknown command") != std::string::npos))
        GTEST_SKIP() << ran.err;
    ASSERT_EQ(ran.status, 0) << ran.err;
    const std::string png = Read("bench.png");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // A black frame of 64x48 compresses to far fewer bytes than one with the bench in it.
    const auto black = Run("$P render $D/list.txt 2 -o $D/b.png --size 64x48 --no-legend --hide 0,1,2,3,4,5,6");
    ASSERT_EQ(black.status, 0) << black.err;
    EXPECT_GT(png.size(), Read("b.png").size());
}

}  // namespace
}  // namespace pelk
