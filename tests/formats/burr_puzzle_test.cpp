// Puzzles of the burr designers' program: figures read from them, written to them and back, and
// the puzzles that are skipped or refused.
#include "formats/burr_puzzle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "formats/collector_notation.h"
#include "model/errors.h"
#include "model/figure_drawing.h"
#include "tests/support/expect_error.h"

namespace pelk {
namespace {

// A figure without any mirror symmetry: written mirrored, it would not read back the same.
Figure Staircase() { return ParseFigureDrawing("xx.\nx..\n...\n\nxxx\nxxx\n...\n\nxxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n"); }

// The seven pieces as voxel elements, x fastest, then y (to the back), then z (up): the three
// cubes, L, T, zigzag, the screw turning x, y, z (5), its mirror image (6) and the corner.
const std::string SevenPieces =
    "<voxel x=\"2\" y=\"2\" z=\"1\" type=\"0\" name=\"V\">###_</voxel>\n"
    "<voxel x=\"3\" y=\"2\" z=\"1\" type=\"0\" name=\"L\">####__</voxel>\n"
    "<voxel x=\"3\" y=\"2\" z=\"1\" type=\"0\" name=\"T\">###_#_</voxel>\n"
    "<voxel x=\"3\" y=\"2\" z=\"1\" type=\"0\" name=\"Z\">##__##</voxel>\n"
    "<voxel x=\"2\" y=\"2\" z=\"2\" type=\"0\" name=\"A\">##_#___#</voxel>\n"
    "<voxel x=\"2\" y=\"2\" z=\"2\" type=\"0\" name=\"B\">___###_#</voxel>\n"
    "<voxel x=\"2\" y=\"2\" z=\"2\" type=\"0\" name=\"P\">###_#___</voxel>\n";

std::string Puzzle(const std::string& shapes, const std::string& problems, const std::string& grid = "0") {
    return "<?xml version=\"1.0\"?>\n<puzzle version=\"2\"><gridType type=\"" + grid + "\"/><colors/>\n<shapes>\n" + shapes +
           "</shapes>\n<problems>\n" + problems + "</problems></puzzle>\n";
}

std::string Problem(const std::string& name, int result, int first = 0) {
    std::string text = "<problem name=\"" + name + "\"><shapes>";
    for (int k = 0; k < 7; ++k) text += "<shape id=\"" + std::to_string(first + k) + "\" count=\"1\"/>";
    return text + "</shapes><result id=\"" + std::to_string(result) + "\"/></problem>\n";
}

// The cube with colour numbers after some cells, and a box of 1 x 2 x 1 with its back cell filled.
const std::string Cube = "<voxel x=\"3\" y=\"3\" z=\"3\" type=\"0\" name=\"cube\">#1#2#1########################</voxel>\n";

TEST(BurrPuzzle, AProblemOfTheSevenPiecesAndACubeOfCellsIsAFigure) {
    const FigureFileRead read = ReadBurrPuzzle(Puzzle(SevenPieces + Cube, Problem("Terning", 7)));
    ASSERT_EQ(read.figures.size(), 1u);
    EXPECT_TRUE(read.skipped.empty());
    EXPECT_EQ(read.figures[0].id, "Terning");
    EXPECT_EQ(read.figures[0].name, "cube");
    EXPECT_EQ(read.figures[0].figure->cells, CubeFigure().cells);
}

TEST(BurrPuzzle, TheBackOfThePuzzleIsTheBackOfTheFigure) {
    // y runs to the back in the puzzle and to the front in ours: the filled cell at the puzzle's
    // y 1, above a full floor, is in our back row (y 0).
    const std::string result = "<voxel x=\"13\" y=\"2\" z=\"2\" type=\"0\" name=\"bar\">" + std::string(26, '#') +
                               std::string(13, '_') + "#" + std::string(12, '_') + "</voxel>\n";
    const FigureFileRead read = ReadBurrPuzzle(Puzzle(SevenPieces + result, Problem("bar", 7)));
    ASSERT_EQ(read.figures.size(), 1u);
    EXPECT_EQ(read.figures[0].figure->cells.front(), (FigureCell{0, 0, 1}));
}

TEST(BurrPuzzle, AFigureWrittenReadsBackGzippedOrPlain) {
    for (const bool compressed : {true, false}) {
        SCOPED_TRACE(compressed ? "gzip" : "plain");
        const std::string file = WriteBurrPuzzle(Staircase(), "SOMA-7", "Trappe & co", compressed);
        EXPECT_EQ(IsGzip(file), compressed);
        const FigureFileRead read = ReadBurrPuzzle(file);
        ASSERT_EQ(read.figures.size(), 1u);
        EXPECT_EQ(read.figures[0].id, "SOMA-7");
        EXPECT_EQ(read.figures[0].name, "Trappe & co");
        // The figure comes back moved at most, never mirrored.
        const Figure back = *read.figures[0].figure;
        const FigureCell shift{back.cells[0].x - Staircase().cells[0].x, back.cells[0].y - Staircase().cells[0].y,
                               back.cells[0].z - Staircase().cells[0].z};
        for (std::size_t i = 0; i < back.cells.size(); ++i)
            EXPECT_EQ(back.cells[i], (FigureCell{Staircase().cells[i].x + shift.x, Staircase().cells[i].y + shift.y,
                                                 Staircase().cells[i].z + shift.z}));
    }
    // The pieces it names are the collectors' letters, each the shape of its digit.
    const FigureFileRead pieces = ReadBurrPuzzle(Puzzle(SevenPieces + Cube, Problem("p", 7)));
    const std::string written = WriteBurrPuzzle(CubeFigure(), "c", "", false);
    for (const char* letter : {"\"V\"", "\"L\"", "\"T\"", "\"Z\"", "\"A\"", "\"B\"", "\"P\""})
        EXPECT_NE(written.find(std::string("name=") + letter), std::string::npos) << letter;
    EXPECT_EQ(pieces.figures.size(), 1u);
}

TEST(BurrPuzzle, ProblemsThatAreNoFigureAreSkippedWithTheReason) {
    const std::string variable = "<voxel x=\"3\" y=\"3\" z=\"3\" type=\"0\">+" + std::string(26, '#') + "</voxel>\n";
    const std::string small = "<voxel x=\"2\" y=\"1\" z=\"1\" type=\"0\">##</voxel>\n";
    const std::string twoPieces = "<problem><shapes><shape id=\"0\" count=\"1\"/><shape id=\"1\" count=\"1\"/></shapes>"
                                  "<result id=\"7\"/></problem>\n";
    const FigureFileRead read =
        ReadBurrPuzzle(Puzzle(SevenPieces + Cube + variable + small,
                              Problem("variable", 8) + Problem("cube", 7) + Problem("small", 9) + twoPieces));
    ASSERT_EQ(read.figures.size(), 1u);
    EXPECT_EQ(read.figures[0].id, "cube");
    ASSERT_EQ(read.skipped.size(), 3u);
    EXPECT_EQ(read.skipped[0].id, "variable");
    EXPECT_EQ(read.skipped[0].reason, "its result has variable cells");
    EXPECT_EQ(read.skipped[1].reason, "its result has 2 cells; the seven pieces fill 27");
    EXPECT_EQ(read.skipped[2].id, "problem 4");
    EXPECT_EQ(read.skipped[2].reason, "piece P is not among its pieces");
}

struct RefusedCase {
    const char* name;
    std::string file;
    std::string message;
};

TEST(BurrPuzzle, AFileWithoutAnyFigureIsRefusedWithTheReason) {
    const std::string fiveCubes = "<voxel x=\"5\" y=\"1\" z=\"1\" type=\"0\" name=\"I\">#####</voxel>\n";
    std::string notGzip = WriteBurrPuzzle(CubeFigure(), "c", "");
    notGzip.resize(notGzip.size() / 2);
    const RefusedCase cases[] = {
        {"another piece", Puzzle(fiveCubes + SevenPieces + Cube, Problem("five", 8, 0)),
         "five: shape 0 (I) is not one of the seven pieces"},
        {"a piece twice", Puzzle(SevenPieces + Cube, "<problem name=\"two\"><shapes><shape id=\"0\" count=\"2\"/></shapes>"
                                                     "<result id=\"7\"/></problem>"),
         "two: piece V is asked for more than once"},
        {"no problem", Puzzle(SevenPieces + Cube, ""), "the puzzle has no problem"},
        {"another grid", Puzzle(SevenPieces + Cube, Problem("c", 7), "3"), "the puzzle's grid is of type 3, not of cubes"},
        {"a shape on another grid", Puzzle("<voxel x=\"1\" y=\"1\" z=\"1\" type=\"2\">#</voxel>", ""),
         "shape 0 is on a grid of type 2, not of cubes"},
        {"cells for another box", Puzzle("<voxel x=\"3\" y=\"3\" z=\"3\">###</voxel>", ""),
         "shape 0 has 3 cells for a box of 3 x 3 x 3"},
        {"a cell that is none", Puzzle("<voxel x=\"2\" y=\"1\" z=\"1\">#x</voxel>", ""),
         "shape 0: 'x' is not a cell ('_', '#' or '+')"},
        {"broken XML", "<?xml version=\"1.0\"?><puzzle><shapes></puzzle>",
         "the XML is broken at line 1: mismatched tag"},
        {"not a puzzle", "<?xml version=\"1.0\"?><html/>", "the XML is no puzzle: its top element is <html>"},
        {"gzip cut short", notGzip, "the gzip data ends too early"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(test::ThrowsError<FigureError>([&] { ReadBurrPuzzle(c.file); }, c.message));
    }
}

}  // namespace
}  // namespace pelk
