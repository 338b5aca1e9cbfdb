// Figure files: how text becomes cells, what is refused and where, and writing a figure back.
#include "model/figure_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "model/errors.h"
#include "tests/support/expect_error.h"

namespace pelk {
namespace {

// Three slices of three rows, split by blank lines. It ends in a line end, so a test that appends
// "\n...\n" gets a blank line and then a fourth slice below the others.
const std::string CubeText = "xxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n";

// The name is printed when a case fails, since all the cases run in one loop.
struct SameFigureCase {
    const char* name;
    std::string text;
};

// Each of these is the cube at x, y, z 0..2.
const SameFigureCase CubeWritings[] = {
    {"plain", CubeText},
    {"no line end at the end", "xxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n\nxxx\nxxx\nxxx"},
    {"comments after rows and on lines of their own before and after",
     "# the cube\n# of three\nxxx # back\nxxx\nxxx\n\nxxx\nxxx#front\nxxx\n\nxxx\nxxx\nxxx\n# the end\n"},
    {"a tab inside a comment", "xxx #\tnote\nxxx\nxxx\n\nxxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n"},
    {"several blank lines, some of spaces, before, between and after",
     "\n  \n\nxxx\nxxx\nxxx\n\n   \n\nxxx\nxxx\nxxx\n \n# \nxxx\nxxx\nxxx\n\n\n"},
    {"spaces after the rows", "xxx   \nxxx \nxxx\n\nxxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n"},
    {"CR LF line ends", "xxx\r\nxxx\r\nxxx\r\n\r\nxxx\r\nxxx\r\nxxx\r\n\r\nxxx\r\nxxx\r\nxxx\r\n"},
    {"CR line ends", "xxx\rxxx\rxxx\r\rxxx\rxxx\rxxx\r\rxxx\rxxx\rxxx\r"},
    {"any character but a letter of a piece is a cell", "ABC\n@@@\nXYZ\n\n%&*\n{}[\n!!!\n\nxxx\n===\nCPN\n"},
    {"a UTF-8 character is one cell", "\xC3\xA6\xC3\xB8\xC3\xA5\nxxx\nxxx\n\nxxx\nx\xE2\x96\xA0x\nxxx\n\nxxx\nxxx\nxxx\n"},
};

// The cells are compared as a list, so a writing must give the cube's cells in the cube's order as
// well as the right set. No character here is a piece's letter, so no cell may come out as placed
// beforehand: the capitals C, P and N are plain cells.
TEST(FigureFile, EveryWritingOfTheCubeReadsAsTheCube) {
    const Figure cube = CubeFigure();
    for (const SameFigureCase& c : CubeWritings) {
        const Figure figure = ParseFigureFile(c.text);
        EXPECT_EQ(figure.cells, cube.cells) << c.name;
        for (std::int8_t piece : figure.preplaced) EXPECT_EQ(piece, NotPreplaced) << c.name;
    }
}

// Cells are numbered in reading order: top slice first, then row by row, then along the row. The
// top cube is therefore cell 0, and the four full rows of five below it are cells 1 to 20, so {4,
// 3, 0} is 1 + 3 * 5 + 4 = 20.
TEST(FigureFile, XIsThePlaceInTheRowYTheRowZTheSliceCountedUpFromTheLast) {
    // Two slices: the top one holds one cube at place 2 of its second row.
    const Figure figure = ParseFigureFile(
        ".. x # one cube on top\n"
        ".. .\n"
        "\n"
        "xxxxx\n"
        "xxxxx\n"
        "xxxxx\n"
        "xxxxx\n"
        "x x.x\n"
        "  xxx\n");
    // Dots and spaces both take up a column, so the two dots and the space before the x put it at
    // 3. It stands in row 0, and the one slice below makes its z 1.
    EXPECT_EQ(figure.cells[0], (FigureCell{3, 0, 1}));
    EXPECT_EQ(IndexOfCell(figure, {0, 0, 0}), 1);
    EXPECT_EQ(IndexOfCell(figure, {4, 3, 0}), 20);
    EXPECT_EQ(IndexOfCell(figure, {1, 4, 0}), -1);  // a space
    EXPECT_EQ(IndexOfCell(figure, {3, 4, 0}), -1);  // a dot
    EXPECT_EQ(IndexOfCell(figure, {2, 4, 0}), 22);
    EXPECT_EQ(IndexOfCell(figure, {3, 5, 0}), 25);
    EXPECT_EQ(IndexOfCell(figure, {4, 5, 0}), 26);
}

// The last slice is z 0 even when it holds no cube, so the cube above it lies at z 1..3. Writing
// must keep that slice, here as one row of dots, or the cube would read back one layer lower.
TEST(FigureFile, ASliceOfDotsStillCountsAsALayer) {
    const Figure figure = ParseFigureFile(CubeText + "\n...\n");
    EXPECT_EQ(figure.cells.back(), (FigureCell{2, 2, 1}));
    EXPECT_EQ(figure.cells.front(), (FigureCell{0, 0, 3}));
    EXPECT_EQ(FormatFigureFile(figure), "xxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n\n...\n");
}

TEST(FigureFile, CubesFarApartAreWrittenInTextThatGrowsWithTheCubesNotWithTheBoxAroundThem) {
    // Two cubes high up, one far to the right and one far to the front; 25 on the floor. Their
    // box holds two billion places.
    std::string text = std::string(2000, '.') + "x\n";
    // Rows 1 to 1999 are a single dot, so the second cube lands in row 2000 at x 0.
    for (int row = 1; row < 2000; ++row) text += ".\n";
    text += "x\n";
    // Each turn adds a blank line and a slice of one dot. With the top and the floor that makes
    // 502 slices, which puts the top one at z 501.
    for (int slice = 0; slice < 500; ++slice) text += "\n.\n";
    text += "\n" + std::string(25, 'x') + "\n";
    const Figure figure = ParseFigureFile(text);
    EXPECT_EQ(figure.cells[0], (FigureCell{2000, 0, 501}));
    EXPECT_EQ(figure.cells[1], (FigureCell{0, 2000, 501}));
    const std::string written = FormatFigureFile(figure);
    // The text read is 7529 characters long, so padding the rows or the empty slices out to the
    // box would go far over this limit.
    EXPECT_LT(written.size(), text.size() + 100);
    // 2003 characters are the first row with its line end and the first character of the second
    // row.
    EXPECT_EQ(written.substr(0, 2003), std::string(2000, '.') + "x\n.");
    EXPECT_TRUE(written.ends_with("\n.\n\n.\n\n" + std::string(25, 'x') + "\n"));
    const Figure again = ParseFigureFile(written);
    EXPECT_EQ(again.cells, figure.cells);
}

// The letter '3' stands for piece 6 and 'c' for piece 0. The c's are spread over two slices, one
// above three, so the piece has to be put together across layers.
TEST(FigureFile, LettersMarkThePiecesPlacedBeforehand) {
    // A corner of three arms in the bottom front left, the bend of three on top.
    const Figure figure = ParseFigureFile(
        "33x\n3xx\nxxx\n\n"
        "xxx\nxxx\ncxx\n\n"
        "xxx\ncxx\nccx\n");
    // The piece in preplaced[i] belongs to cells[i]. Keying the marks by cell lets the expected
    // ones be listed piece by piece, whatever the order of the cells.
    std::map<FigureCell, int> marked;
    for (std::size_t i = 0; i < figure.cells.size(); ++i)
        if (figure.preplaced[i] != NotPreplaced) marked[figure.cells[i]] = figure.preplaced[i];
    const std::map<FigureCell, int> expected = {
        {{0, 0, 2}, 6}, {{1, 0, 2}, 6}, {{0, 1, 2}, 6},
        {{0, 2, 1}, 0}, {{0, 1, 0}, 0}, {{0, 2, 0}, 0}, {{1, 2, 0}, 0},
    };
    EXPECT_EQ(marked, expected);
}

struct RefusedCase {
    const char* name;
    std::string text;
    std::int32_t line;
    const char* message;
};

const RefusedCase Refused[] = {
    {"a tab in a row", "xxx\nx\txx\nxxx\n", 2, "a tab has no column"},
    {"a tab on a line of spaces", "xxx\n  \t\n", 2, "a tab has no column"},
    {"a control character", "xxx\n\nxxx\n\nx\x01x\n", 5, "the control character 0x01 has no column"},
    {"a NUL byte", std::string("xx\0x\n", 5), 1, "the control character 0x00 has no column"},
    {"26 cells", "xxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n\nxxx\nxxx\nxx.\n", 0, "a figure has 27 cells; this one has 26"},
    {"28 cells", CubeText + "\nx\n", 0, "a figure has 27 cells; this one has 28"},
    {"thousands of cells", std::string(5000, 'x'), 0, "a figure has 27 cells; this one has 5000"},
    {"nothing", "", 0, "a figure has 27 cells; this one has 0"},
    {"comments only", "# a\n\n# b\n", 0, "a figure has 27 cells; this one has 0"},
    {"a letter on too few cells", "xxx\nxxx\nxxx\n\nxxx\nxtx\nxxx\n\nxxx\nttx\nxxx\n", 6, "'t' marks 3 cells; piece 2 has 4"},
    {"one cell of a letter", "xxx\nxxx\nxx3\n\nxxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n", 3, "'3' marks 1 cell; piece 6 has 3"},
    {"a letter on two pieces' cells", "lll\nlxx\nxxx\n\nlll\nlxx\nxxx\n\nxxx\nxxx\nxxx\n", 1, "'l' marks 8 cells; piece 1 has 4"},
    {"a letter's cells in the wrong shape", "xxx\nxxx\nxxx\n\nzzzz\nxxx\nxx\n\nxxx\nxxx\nxxx\n", 5,
     "the cells marked 'z' are not one placement of piece 3"},
    {"a letter's cells apart", "3xx\nxxx\nxx3\n\nxxx\nxx3\nxxx\n\nxxx\nxxx\nxxx\n", 1,
     "the cells marked '3' are not one placement of piece 6"},
    // The cells of 'n' in the shape of 'p': a mirror image is another piece.
    {"a screw marked as its mirror image", "xnn\nxxn\nxxx\n\nxn.\nxxx\nxxxx\n\nxxx\nxxx\nxxx\n", 1,
     "the cells marked 'n' are not one placement of piece 4"},
};

TEST(FigureFile, ARefusedFigureSaysWhatIsWrongAndOnWhichLine) {
    for (const RefusedCase& c : Refused) {
        EXPECT_TRUE(test::ThrowsError<FigureError>([&] { ParseFigureFile(c.text); }, c.message)) << c.name;
        // The text is parsed a second time to get hold of the error itself, whose line is checked
        // apart from the message.
        const auto error = test::CaughtError<FigureError>([&] { ParseFigureFile(c.text); });
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->Line(), c.line) << c.name;
    }
}

// A shape that did not fit its letter would make the parser throw, so reading the text at all is
// most of the test; the count at the end shows that the marks also reached the figure.
TEST(FigureFile, APieceMarkedInTheShapeOfItsLetterIsAccepted) {
    // Each letter's own description laid into a figure, on the top two slices of a big block.
    for (const PieceLetter& letter : PieceLetters) {
        // Twelve rows of four dots, where row y of a slice is at slice * 6 + y. Starting at x 1, y
        // 1 leaves room for offsets of -1, and an offset's z may only be 0 or 1, as there are no
        // rows for a third slice.
        std::vector<std::string> rows(6 * 2, std::string(4, '.'));
        // Slices 0 and 1, each rows 0..5; the first cube at x 1, y 1, slice 0.
        auto mark = [&](int x, int y, int slice) { rows[static_cast<std::size_t>(slice * 6 + y)][static_cast<std::size_t>(x)] = letter.letter; };
        mark(1, 1, 0);
        for (int i = 0; i < letter.offsetCount; ++i) mark(1 + letter.offsets[i].x, 1 + letter.offsets[i].y, letter.offsets[i].z);
        std::string text;
        // The extra line end after row 5 is the blank line that parts the two slices.
        for (std::size_t r = 0; r < rows.size(); ++r) text += rows[r] + (r == 5 ? "\n\n" : "\n");
        // The offsets leave out the first cube, hence the 1.
        int cells = letter.offsetCount + 1;
        // Fill up to 27 with a bottom slice.
        text += "\n";
        // The bottom slice takes what is missing from 27 in rows of four: a piece of four leaves
        // 23, which is five full rows and one of three.
        for (int y = 0; cells < 27; ++y) {
            std::string row;
            for (int x = 0; x < 4 && cells < 27; ++x, ++cells) row += 'x';
            text += row + "\n";
        }
        const Figure figure = ParseFigureFile(text);
        const auto marked = std::count(figure.preplaced.begin(), figure.preplaced.end(), letter.piece);
        EXPECT_EQ(marked, PieceSize(letter.piece)) << letter.letter;
    }
}

// Read in binary, so that the line ends reach the parser as they are in the file.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A figure that was read from text must come back with the very same coordinates. An image of it
// may have negative ones, which no column or row can show, so it is compared up to one common
// move.
TEST(FigureFile, WritingAFigureAndReadingItBackGivesTheSameFigure) {
    for (const auto& entry : std::filesystem::directory_iterator(PELK_FIGURES_DIR)) {
        if (entry.path().extension() != ".soma") continue;
        const Figure figure = ParseFigureFile(FileText(entry.path()));
        const Figure again = ParseFigureFile(FormatFigureFile(figure));
        EXPECT_EQ(again.cells, figure.cells) << entry.path();
        EXPECT_EQ(again.preplaced, figure.preplaced) << entry.path();
        // Turned and mirrored, so that cells lie on both sides of 0.
        for (const SpaceSymmetry& symmetry : {SpaceSymmetries[7], SpaceSymmetries[30]}) {
            const Figure moved = ImageOfFigure(figure, symmetry);
            const Figure movedAgain = ParseFigureFile(FormatFigureFile(moved));
            // The move is taken from the first cell and must then hold for each of the others.
            // Comparing by index also requires that the order of the cells survives the move.
            const FigureCell shift = {movedAgain.cells[0].x - moved.cells[0].x, movedAgain.cells[0].y - moved.cells[0].y,
                                      movedAgain.cells[0].z - moved.cells[0].z};
            for (std::size_t i = 0; i < moved.cells.size(); ++i) {
                const FigureCell c = moved.cells[i];
                EXPECT_EQ(movedAgain.cells[i], (FigureCell{c.x + shift.x, c.y + shift.y, c.z + shift.z})) << entry.path();
            }
            EXPECT_EQ(movedAgain.preplaced, moved.preplaced) << entry.path();
        }
    }
}

// The box is 4 wide and 3 deep, as the lower slices need. The space in the top slice becomes a
// dot, its short rows are filled up to four and its missing third row is added; the comment is not
// kept.
TEST(FigureFile, TheWrittenFigureIsABoxOfRowsWithLettersForPiecesPlacedBeforehand) {
    const Figure figure = ParseFigureFile("# fixed\n3 x\n33\n\nxxxx\nxxxx\nxxxx\n\nxxxx\nxxxx\nxxx\n");
    EXPECT_EQ(FormatFigureFile(figure),
              "3.x.\n"
              "33..\n"
              "....\n"
              "\n"
              "xxxx\n"
              "xxxx\n"
              "xxxx\n"
              "\n"
              "xxxx\n"
              "xxxx\n"
              "xxx.\n");
}

}  // namespace
}  // namespace pelk

namespace pelk {
namespace {

// A figure of any number of cells is read as one of 27 is, and refused for the same faults but
// the count.
TEST(FigureFile, TheCellsOfAFigureOfAnyCountAreRead) {
    // Two cells in two slices: the upper x is at z 1, the lower at z 0, and the dot before it puts
    // it at x 1.
    const FigureCells few = ParseFigureCells("# two\nx.\n\n.x\n");
    EXPECT_EQ(few.cells, (std::vector<FigureCell>{{0, 0, 1}, {1, 0, 0}}));
    EXPECT_EQ(few.preplaced, (std::vector<std::int8_t>{NotPreplaced, NotPreplaced}));
    // The same 5000 cells that ParseFigureFile refuses for their count.
    EXPECT_EQ(ParseFigureCells(std::string(5000, 'x')).cells.size(), 5000u);
    EXPECT_TRUE(ParseFigureCells("# nothing\n").cells.empty());

    // Cells 2, 4 and 5 in reading order carry the letter, so the marks are checked by place and
    // not just counted.
    const FigureCells marked = ParseFigureCells("xx3\nx33\n");
    EXPECT_EQ(marked.preplaced, (std::vector<std::int8_t>{NotPreplaced, NotPreplaced, 6, NotPreplaced, 6, 6}));

    for (const RefusedCase& c : Refused) {
        if (c.line == 0) continue;  // the count, which does not matter here
        const auto error = test::CaughtError<FigureError>([&] { ParseFigureCells(c.text); });
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->Line(), c.line) << c.name;
        EXPECT_STREQ(error->what(), c.message) << c.name;
    }
    // One cell over the most that is read; the message names both the limit and the count found.
    const std::string huge(MostFigureFileCells + 1, 'x');
    EXPECT_TRUE(test::ThrowsError<FigureError>([&] { ParseFigureCells(huge); },
                                               "a figure of more than 262144 cells is not read; this one has 262145"));
}

}  // namespace
}  // namespace pelk
