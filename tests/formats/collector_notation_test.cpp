// The collectors' notation: figures, names, given solutions and what is skipped, written back.
#include "formats/collector_notation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "formats/soma_file.h"
#include "model/figure_drawing.h"
#include "model/figure_solver.h"
#include "model/piece_shapes.h"

namespace pelk {
namespace {

// A cube and one solution of it. The first row is the back one, the first field of a row the top
// layer: the three-cube piece 1 lies in the front row, on the floor and one up; piece 5 climbs
// from the back row's floor (x 1) up, then to the front, then to the right.
const std::string CubeFigureText =
    "/SOMA001\n"
    ";Terning\n"
    "; a later comment\n"
    "/772/752/452\n"
    "/732/455/466\n"
    "/333/416/116\n";

// The same solution as letters, with CR LF, prose around it and a trailing '/'.
const std::string CubeInLetters =
    "Figures of the month\r\n"
    "\r\n"
    "/SOMA-T002A\r\n"
    ";Letters\r\n"
    "/PPL/PAL/ZAL/\r\n"
    "/PTL/ZAA/ZBB/\r\n"
    "/TTT/ZVB/VVB/\r\n"
    "Everything after the rows is prose.\r\n";

std::vector<FigureCell> CellsOfDigit(const ReadFigure& figure, int digit) {
    std::vector<FigureCell> cells;
    const int piece = OurPieceOfDigit()[static_cast<std::size_t>(digit)];
    for (std::size_t i = 0; i < figure.figure->cells.size(); ++i)
        if (figure.given.front()[i] == piece) cells.push_back(figure.figure->cells[i]);
    return cells;
}

TEST(CollectorNotation, ReadsAFigureItsNameAndItsSolution) {
    const FigureFileRead read = ReadCollectorNotation(CubeFigureText);
    ASSERT_EQ(read.figures.size(), 1u);
    EXPECT_TRUE(read.skipped.empty());
    EXPECT_TRUE(read.wrong.empty());
    const ReadFigure& figure = read.figures.front();
    EXPECT_EQ(figure.id, "SOMA001");
    EXPECT_EQ(figure.name, "Terning");
    EXPECT_EQ(figure.line, 1);
    ASSERT_TRUE(figure.figure.has_value());
    EXPECT_EQ(figure.figure->cells, CubeFigure().cells);
    ASSERT_EQ(figure.given.size(), 1u);
    // Row 3 (the front, our y 2), last field (the floor): "116".
    EXPECT_EQ(CellsOfDigit(figure, 1), (std::vector<FigureCell>{{1, 2, 1}, {0, 2, 0}, {1, 2, 0}}));
    // The back row's top field begins "77": piece 7 at the top, at the back, on the left.
    EXPECT_EQ(figure.given.front()[static_cast<std::size_t>(IndexOfCell(*figure.figure, {0, 0, 2}))],
              OurPieceOfDigit()[7]);
}

TEST(CollectorNotation, LettersCrLfProseAndATrailingSlashReadAsDigits) {
    const FigureFileRead digits = ReadCollectorNotation(CubeFigureText);
    const FigureFileRead letters = ReadCollectorNotation(CubeInLetters);
    ASSERT_EQ(letters.figures.size(), 1u);
    EXPECT_TRUE(letters.wrong.empty());
    EXPECT_EQ(letters.figures.front().id, "SOMA-T002A");
    EXPECT_EQ(letters.figures.front().name, "Letters");
    EXPECT_EQ(letters.figures.front().line, 3);
    EXPECT_EQ(letters.figures.front().given, digits.figures.front().given);
}

TEST(CollectorNotation, NamesAreLatin1UnlessValidUtf8) {
    const std::string latin1 = "/SOMA1\n;T\xE5rn\n/772/752/452\n/732/455/466\n/333/416/116\n";
    const std::string utf8 = "/SOMA1\n;T\xC3\xA5rn \xE2\x80\x94 h\xC3\xB8j\n/772/752/452\n/732/455/466\n/333/416/116\n";
    EXPECT_EQ(ReadCollectorNotation(latin1).figures.at(0).name, "T\xC3\xA5rn");
    EXPECT_EQ(ReadCollectorNotation(utf8).figures.at(0).name, "T\xC3\xA5rn \xE2\x80\x94 h\xC3\xB8j");
}

// The mirror pair by handedness: along piece 5 the steps are up, to the front, to the right; with
// y to the back that is (0,0,1), (0,-1,0), (1,0,0), whose determinant is +1. Our piece with that
// handedness is found here from the piece shapes themselves, not from the reader's table.
TEST(CollectorNotation, FiveAndSixAreTheMirrorPairByHandedness) {
    int rightHanded = -1, leftHanded = -1;
    for (int piece = 0; piece < PieceCount; ++piece) {
        const PieceShape shape = TableShape(piece);
        std::vector<FigureCell> cells(shape.cells.begin(), shape.cells.begin() + shape.size);
        const int handedness = Handedness(cells);
        if (handedness > 0) rightHanded = piece;
        if (handedness < 0) leftHanded = piece;
    }
    ASSERT_NE(rightHanded, -1);
    ASSERT_NE(leftHanded, -1);
    EXPECT_EQ(OurPieceOfDigit()[5], rightHanded);
    EXPECT_EQ(OurPieceOfDigit()[6], leftHanded);
    EXPECT_EQ(Handedness({{1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {2, 1, 1}}), 1);
    EXPECT_EQ(Handedness({{1, 0, 0}, {1, 0, 1}, {1, -1, 1}, {2, -1, 1}}), -1);
    EXPECT_EQ(Handedness({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}}), 0);  // the zigzag is flat

    const FigureFileRead read = ReadCollectorNotation(CubeFigureText);
    EXPECT_TRUE(IsPlacementOf(rightHanded, CellsOfDigit(read.figures.at(0), 5)));
    // Every other digit by its shape: three cubes for 1, the L, T and zigzag, the corner of 7.
    EXPECT_EQ(PieceSize(OurPieceOfDigit()[1]), 3);
    for (int digit = 1; digit <= 7; ++digit)
        EXPECT_TRUE(IsPlacementOf(OurPieceOfDigit()[static_cast<std::size_t>(digit)], CellsOfDigit(read.figures.at(0), digit)))
            << digit;
}

struct WrongCase {
    const char* name;
    std::string text;
    std::int32_t line;
    std::string reason;
    bool figureRead;
};

TEST(CollectorNotation, AWrongGivenSolutionIsNamedWithItsLineAndTheFigureStillRead) {
    const WrongCase cases[] = {
        {"5 and 6 traded", "/SOMA-T145\n;x\n\n/772/762/462\n/732/466/455\n/333/415/115\n", 4,
         "piece 5 is not where its cells say (mirror image?)", true},
        {"a 3 written as 2", "/SOMA-T145\n/772/752/452\n/732/455/466\n/233/416/116\n", 2, "piece 2 covers 5 cells; it has 4",
         true},
        {"a T bent", "/SOMA-T145\n/772/752/452\n/723/455/466\n/333/416/116\n", 2, "piece 2 is not where its cells say",
         true},
        {"piece 1 missing", "/SOMA-T145\n/772/752/452\n/732/455/466\n/333/426/226\n", 2, "piece 2 covers 7 cells; it has 4",
         false},
    };
    for (const WrongCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FigureFileRead read = ReadCollectorNotation(c.text);
        ASSERT_EQ(read.wrong.size(), 1u);
        EXPECT_EQ(read.wrong[0].id, "SOMA-T145");
        EXPECT_EQ(read.wrong[0].line, c.line);
        EXPECT_EQ(read.wrong[0].reason, c.reason);
        EXPECT_EQ(read.figures.size(), c.figureRead ? 1u : 0u);
        if (c.figureRead) {
            EXPECT_TRUE(read.figures[0].given.empty());
        }
    }
}

struct SkipCase {
    const char* name;
    std::string text;
    std::string reason;
};

TEST(CollectorNotation, FiguresOfAnotherSizeAreSkippedWithTheReason) {
    const SkipCase cases[] = {
        {"a few pieces", "/SOMA-F1\n;two pieces\n/11.2\n/1222\n", "7 cells; the seven pieces fill 27"},
        {"two sets side by side", "/SOMA-D1\n/772772/752752/452452\n/732732/455455/466466\n/333333/416416/116116\n",
         "54 cells; the seven pieces fill 27"},
        {"27 cells without piece 1", "/SOMA-X\n/772/752/452\n/732/455/466\n/333/426/226\n", "27 cells, but no piece 1"},
        {"a character that is no piece", "/SOMA-Q\n/772/752/452\n/732/455/466\n/333/4x6/116\n",
         "'x' on line 4 is not a piece"},
        {"no rows at all", "/SOMA-E\n;nothing\n\n/SOMA001\n/772/752/452\n/732/455/466\n/333/416/116\n", "it has no rows"},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FigureFileRead read = ReadCollectorNotation(c.text);
        ASSERT_FALSE(read.skipped.empty());
        EXPECT_EQ(read.skipped[0].reason, c.reason);
        EXPECT_EQ(read.skipped[0].line, 1);
    }
    // Two sets are not checked piece by piece: each digit stands for two pieces.
    EXPECT_TRUE(ReadCollectorNotation(cases[1].text).wrong.empty());
    EXPECT_EQ(ReadCollectorNotation(cases[4].text).figures.size(), 1u);
}

TEST(CollectorNotation, BarLinesGiveFurtherSolutions) {
    const std::string text = CubeFigureText +
                             "|333|635|665\n"
                             "|447|644|255\n"
                             "|277|217|211\n"
                             "|333|635|665\n";  // a fourth row: half a solution
    const FigureFileRead read = ReadCollectorNotation(text);
    ASSERT_EQ(read.figures.size(), 1u);
    ASSERT_EQ(read.figures[0].given.size(), 2u);
    EXPECT_NE(read.figures[0].given[0], read.figures[0].given[1]);
    const std::vector<FigureSolution> all = SolveFigure(CubeFigure());
    for (const FigureSolution& given : read.figures[0].given)
        EXPECT_NE(std::find(all.begin(), all.end(), given), all.end());
    ASSERT_EQ(read.wrong.size(), 1u);
    EXPECT_EQ(read.wrong[0].line, 10);
    EXPECT_EQ(read.wrong[0].reason, "another solution has 1 rows; the figure has 3");
}

TEST(CollectorNotation, AFigureWrittenReadsBackWithItsSolution) {
    // A figure without any mirror symmetry, so that a writer that mirrored it would be caught.
    const Figure figure = ParseFigureDrawing("xx.\nx..\n...\n\nxxx\nxxx\n...\n\nxxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n");
    const std::vector<FigureSolution> solutions = SolveFigure(figure);
    ASSERT_FALSE(solutions.empty());
    const std::string text = WriteCollectorNotation({{"staircase", "Trappe", figure, solutions.back()}});
    EXPECT_TRUE(text.starts_with("/SOMA-staircase\n;Trappe\n/")) << text;
    const FigureFileRead read = ReadCollectorNotation(text);
    ASSERT_EQ(read.figures.size(), 1u);
    EXPECT_TRUE(read.wrong.empty());
    EXPECT_EQ(read.figures[0].id, "SOMA-staircase");
    EXPECT_EQ(read.figures[0].name, "Trappe");
    EXPECT_EQ(read.figures[0].figure->cells, figure.cells);
    EXPECT_EQ(read.figures[0].given, std::vector<FigureSolution>{solutions.back()});
    // And from a .soma file through the notation to a .soma file again.
    const std::string soma = WriteSomaFile(read.figures[0].figure.value(), read.figures[0].name);
    EXPECT_EQ(ReadSomaFile(soma, "x.soma").figures.at(0).figure->cells, figure.cells);
    EXPECT_EQ(ReadSomaFile(soma, "x.soma").figures.at(0).name, "Trappe");
}

}  // namespace
}  // namespace pelk
