// pelk convert and the other commands on files of several figures in any format: what is written
// where, what is said, and the exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "formats/figure_reader.h"
#include "model/figure.h"
#include "model/figure_drawing.h"
#include "tests/support/shell_test.h"

namespace pelk {
namespace {

namespace fs = std::filesystem;

// Two figures with the same id, a solution with the mirror pair traded, a figure of two pieces.
const std::string Collection =
    "/SOMA001\n;Terning\n/772/752/452\n/732/455/466\n/333/416/116\n"
    "/SOMA001\n;Igen\n/772/752/452\n/732/455/466\n/333/416/116\n"
    "/SOMA-T145\n;Spejlet\n/772/762/462\n/732/466/455\n/333/415/115\n"
    "/SOMA-F1\n/11.2\n/1222\n";

// The skipped figure comes first, then the wrong given solution, so the positions run 16 before
// 13. 16 is the /SOMA-F1 heading and 13 the first row of digits under /SOMA-T145. SOMA-F1 has 3
// cells in /11.2 and 4 in /1222, hence 7. The tests compare this text whole, so adding or removing
// a line in Collection shifts these numbers.
const std::string CollectionReport =
    "pelk convert: col.txt: 3 figures read, 1 skipped, 1 given solution wrong\n"
    "col.txt:16: SOMA-F1: skipped: 7 cells; the seven pieces fill 27\n"
    "col.txt:13: SOMA-T145: piece 5 is not where its cells say (mirror image?)\n";

// A figure without any mirror symmetry, with piece 0 placed beforehand.
const std::string Staircase = "# trappe\ncc.\nc..\n...\n\ncxx\nxxx\n...\n\nxxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n";

class ConvertCommand : public test::ShellTest {
protected:
    ConvertCommand() : ShellTest({{"P", PELK_BINARY}}) {}
};

// Status 1 comes from the skipped SOMA-F1 alone: the other three figures are still written, and a
// given solution that is wrong does not keep SOMA-T145 from its file. A name already taken, by an
// earlier figure or by a file that was there before, gets -2 before the extension.
TEST_F(ConvertCommand, AFolderGetsASomaFilePerFigureNamedByIdNeverOverwriting) {
    Write("col.txt", Collection);
    fs::create_directory(dir_ / "out");
    Write("out/SOMA-T145.soma", "mine\n");
    const auto ran = Run("$P convert col.txt -o out");
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.err, CollectionReport + "pelk convert: wrote 3 figures into out/\n");
    EXPECT_EQ(Read("out/SOMA-T145.soma"), "mine\n");
    EXPECT_EQ(Read("out/SOMA001.soma"), "# Terning\nxxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n");
    EXPECT_EQ(Read("out/SOMA001-2.soma").substr(0, 7), "# Igen\n");
    EXPECT_TRUE(fs::exists(dir_ / "out/SOMA-T145-2.soma"));
    // Four entries: the file that was there before, SOMA-T145-2, SOMA001 and SOMA001-2. The count
    // shows that the skipped figure left no file of its own.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "out"), fs::directory_iterator()), 4);

    // A folder named with a trailing '/' is made; pieces placed beforehand are left out there.
    Write("stairs.soma", Staircase);
    EXPECT_EQ(Run("$P convert stairs.soma -o new/").status, 0);
    // The search covers the whole file, title line included, so it works only while the title
    // 'trappe' has no c in it. The cells of the piece must still be there, drawn as x, which the
    // comparison of cells checks.
    const std::string written = Read("new/stairs.soma");
    EXPECT_EQ(written.find('c'), std::string::npos) << written;
    EXPECT_EQ(ParseFigureDrawing(written).cells, ParseFigureDrawing(Staircase).cells);
}

// One command line with its exact exit status and its whole standard error. notWritten names an
// output that must not exist afterwards, or is null where the case does not look.
struct StatusCase {
    const char* name;
    std::string command;
    int status;
    std::string err;
    const char* notWritten;
};

TEST_F(ConvertCommand, ExitsZeroWhenAllWasReadOneWhenSomethingWasSkippedTwoWhenInputOrArgumentsFail) {
    Write("col.txt", Collection);
    // Searching from position 1 passes over the heading at 0 and finds the second /SOMA001, so the
    // file holds the first figure alone.
    Write("cube.txt", Collection.substr(0, Collection.find("/SOMA001", 1)));
    Write("other.xmpuzzle", "<?xml version=\"1.0\"?><puzzle><gridType type=\"3\"/></puzzle>");
    // The cases share one folder, so each writes to a name of its own: a file left by one case
    // cannot disturb another's check. One input that fails stops the whole output, even when
    // cube.txt before it was read well.
    const StatusCase cases[] = {
        {"all read", "$P convert cube.txt -o a.soma", 0, "pelk convert: cube.txt: 1 figure read\n", nullptr},
        {"something skipped", "$P convert col.txt -o b.txt", 1, CollectionReport, nullptr},
        {"several figures into one", "$P convert col.txt -o c.soma", 2,
         CollectionReport + "pelk convert: c.soma holds one figure; the inputs hold 3 (write them into a folder: -o "
                            "FOLDER/, or into a .txt file)\n",
         "c.soma"},
        {"several into one puzzle", "$P convert cube.txt cube.txt -o d.xmpuzzle", 2,
         "pelk convert: cube.txt: 1 figure read\npelk convert: cube.txt: 1 figure read\n"
         "pelk convert: d.xmpuzzle holds one figure; the inputs hold 2 (write them into a folder: -o FOLDER/, or into a "
         ".txt file)\n",
         "d.xmpuzzle"},
        {"unreadable", "$P convert cube.txt missing.txt -o e.txt", 2,
         "pelk convert: cube.txt: 1 figure read\npelk convert: cannot open missing.txt: No such file or directory\n", "e.txt"},
        {"refused", "$P convert other.xmpuzzle -o f.txt", 2,
         "pelk convert: other.xmpuzzle: the puzzle's grid is of type 3, not of cubes\n", "f.txt"},
        {"no output", "$P convert cube.txt", 2,
         "pelk convert: convert needs -o OUT: a .soma, .txt or .xmpuzzle file, or a folder\n"
         "pelk convert: run 'pelk convert --help' for its usage\n",
         nullptr},
        {"an output of no format", "$P convert cube.txt -o g.png", 2,
         "pelk convert: g.png: OUT ends in .soma, .txt or .xmpuzzle, or is a folder (ending in /)\n"
         "pelk convert: run 'pelk convert --help' for its usage\n",
         "g.png"},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ran = Run(c.command);
        EXPECT_EQ(ran.status, c.status);
        EXPECT_EQ(ran.err, c.err);
        if (c.notWritten) {
            EXPECT_FALSE(fs::exists(dir_ / c.notWritten));
        }
    }
}

TEST_F(ConvertCommand, AFigureGoesThroughTheNotationAndAPuzzleAndComesBack) {
    Write("stairs.soma", Staircase);
    // Joined with &&, the chain stops at the first conversion that fails and gives its status, and
    // the assertion then ends the test before the files are read.
    const auto ran = Run("$P convert stairs.soma -o s.txt && $P convert s.txt -o s.soma && "
                         "$P convert s.soma -o s.xmpuzzle && $P convert s.xmpuzzle -o t.soma");
    ASSERT_EQ(ran.status, 0) << ran.err;
    const std::string notation = Read("s.txt");
    EXPECT_TRUE(notation.starts_with("/SOMA-stairs\n;trappe\n")) << notation;
    const Figure original = ParseFigureDrawing(Staircase);
    EXPECT_EQ(ParseFigureDrawing(Read("s.soma")).cells, original.cells);
    EXPECT_EQ(Read("s.xmpuzzle").substr(0, 2), "\x1F\x8B");
    const Figure back = ParseFigureDrawing(Read("t.soma"));
    // Staircase has no mirror symmetry, so an axis flipped in one of the formats would show here
    // as different cells.
    EXPECT_EQ(back.cells, original.cells);
    // The filling written with the figure keeps the piece placed beforehand where it was.
    const FigureFileRead read = ReadFigures(notation, "s.txt");
    ASSERT_EQ(read.figures.size(), 1u);
    ASSERT_EQ(read.figures[0].given.size(), 1u);
    // Both sides are indexed by i, so the notation must give its cells in the same order as the
    // drawing. Only the cells placed beforehand are compared; the solver is free to fill the rest
    // in any valid way.
    for (std::size_t i = 0; i < original.cells.size(); ++i)
        if (original.preplaced[i] != NotPreplaced) {
            EXPECT_EQ(read.figures[0].given[0][i], original.preplaced[i]);
        }
}

TEST_F(ConvertCommand, SolveTakesEveryFormatAndCountsEachFigureOfACollection) {
    Write("col.txt", Collection);
    Write("page.htm", "<html><body><pre>\n" + Collection.substr(0, Collection.find("/SOMA001", 1)) + "</pre></body></html>\n");
    // 11520 is 240 times 48, each distinct solution counted in all 48 turned and mirrored
    // positions of the cube. SOMA-T145 is counted like the others despite its wrong given
    // solution, and the skipped figure leaves the status at 0, where convert exits with 1.
    const auto counted = Run("$P solve --count col.txt page.htm");
    EXPECT_EQ(counted.status, 0);
    EXPECT_EQ(counted.out, "col.txt:SOMA001 11520 240\ncol.txt:SOMA001 11520 240\ncol.txt:SOMA-T145 11520 240\n"
                           "page.htm:SOMA001 11520 240\n");
    EXPECT_EQ(counted.err, "col.txt:16: SOMA-F1: skipped: 7 cells; the seven pieces fill 27\n"
                           "col.txt:13: SOMA-T145: piece 5 is not where its cells say (mirror image?)\n");
    // Only the start of the listing is compared: the figure drawn in comment lines ahead of the
    // solutions. The status is not checked, since in a pipeline it is normally that of head.
    const auto listed = Run("$P solve --distinct page.htm | head -n 4");
    EXPECT_EQ(listed.out, "# pelk figure\n# xxx\n# xxx\n# xxx\n");
    // Without --count, a file of several figures is refused.
    const auto refused = Run("$P solve col.txt");
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("pelk solve: col.txt holds 3 figures;"), std::string::npos) << refused.err;
}

}  // namespace
}  // namespace pelk
