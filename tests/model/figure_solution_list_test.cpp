// Figure solution lists: writing a figure with its fillings, reading them back, and what a line
// that is no filling of its figure is told.
#include "model/figure_solution_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/errors.h"
#include "model/figure_drawing.h"
#include "model/figure_solver.h"
#include "model/replay.h"
#include "model/solution_list.h"
#include "model/solver.h"
#include "tests/support/expect_error.h"

namespace pelk {
namespace {

// The complete list's first line as a filling of the cube, found without the figure solver.
FigureSolution FirstLineOfTheList() {
    // The first line of SolveAll is replayed into placed pieces and then written in the cell order
    // of CubeFigure. A failed conversion is only recorded by EXPECT_TRUE, and the function still
    // returns, because the ASSERT macros cannot be used in a function that returns a value.
    FigureSolution solution{};
    EXPECT_TRUE(SolutionOfPlacedPieces(CubeFigure(), PlacedPiecesOfReplay(ReplaySolution(SolveAll().front())), solution));
    return solution;
}

// One character per cell, in the figure's cell order, as a line of the list holds them after its
// label. Adding to '0' gives a digit only for 0 to 9, so each cell must hold a piece; a negative
// mark for an empty cell would come out as some character before '0'.
std::string Digits(const FigureSolution& solution) {
    std::string digits;
    for (std::int8_t piece : solution) digits += static_cast<char>('0' + piece);
    return digits;
}

TEST(FigureSolutionList, TheWrittenListCarriesItsFigureAndOneLinePerFilling) {
    // The first slice has two short rows and the others have three rows up to four wide, so the
    // header must fill the slice out to a full box: "3 x" becomes "3.x.", "33" becomes "33.." and
    // a third row "...." is added. The cells are 4 + 12 + 11 = 27.
    const Figure figure = ParseFigureDrawing("3 x\n33\n\nxxxx\nxxxx\nxxxx\n\nxxxx\nxxxx\nxxx\n");
    FigureSolution first{}, second{};
    // The digits come from arithmetic, not from a search. With 27 cells the last index is 26 and
    // 26 % 7 is 5, so the first line ends in 5 and the second in 6 - 5 = 1. The second gives piece
    // 0 three cells and piece 6 four, so it is no filling, and the writer is expected to write it
    // as it stands.
    for (std::size_t i = 0; i < first.size(); ++i) {
        first[i] = static_cast<std::int8_t>(i % 7);
        second[i] = static_cast<std::int8_t>(6 - i % 7);
    }
    EXPECT_EQ(FormatFigureSolutionList(figure, {first, second}),
              "# pelk figure\n"
              "# 3.x.\n"
              "# 33..\n"
              "# ....\n"
              "#\n"
              "# xxxx\n"
              "# xxxx\n"
              "# xxxx\n"
              "#\n"
              "# xxxx\n"
              "# xxxx\n"
              "# xxx.\n"
              "# end of figure\n"
              "1 012345601234560123456012345\n"
              "2 654321065432106543210654321\n");
    // The label is the number handed in, without padding, and the line brings its own newline.
    EXPECT_EQ(FormatFigureSolutionLine(1440, first), "1440 012345601234560123456012345\n");
}

TEST(FigureSolutionList, ReadingAWrittenListGivesBackTheFigureAndEachFillingInTurn) {
    // The first drawing is the cube with piece 0 placed beforehand, so the marks must survive the
    // round trip. The second has rows of dots only and cells that lie apart, so the gaps must
    // survive as well.
    for (const char* text : {"xxx\nxxx\nxxx\n\nxxx\nxxx\ncxx\n\nxxx\ncxx\nccx\n", "x...x\n.....\n.....\n.....\nx....\n\nxxxxx\nxxxxx\nxx.xx\nxxxxx\nxxxxx\n"}) {
        const Figure figure = ParseFigureDrawing(text);
        const std::vector<FigureSolution> solutions = SolveFigure(figure);
        // A figure without fillings would leave the loop below with nothing to compare.
        ASSERT_FALSE(solutions.empty());
        const FigureSolutionList list(StringList::SplitLines(FormatFigureSolutionList(figure, solutions)));
        EXPECT_EQ(list.GetFigure().cells, figure.cells);
        EXPECT_EQ(list.GetFigure().preplaced, figure.preplaced);
        // This has to stop the test on a mismatch, since the loop runs to list.Count() and uses
        // the same index into solutions.
        ASSERT_EQ(list.Count(), static_cast<std::int32_t>(solutions.size()));
        const std::int32_t headerLines = static_cast<std::int32_t>(StringList::SplitLines(FigureListHeader(figure)).size());
        for (std::int32_t n = 0; n < list.Count(); ++n) {
            EXPECT_EQ(list.Solution(n), solutions[static_cast<std::size_t>(n)]);
            const PlacedPieces pieces = list.Pieces(n);
            EXPECT_EQ(pieces.cells, PlacedPiecesOf(figure, solutions[static_cast<std::size_t>(n)]).cells);
            EXPECT_EQ(list.LineNumber(n), headerLines + n + 1);
        }
    }
}

TEST(FigureSolutionList, CommentsAfterTheFigureAreSkippedAndTheLineNumbersCountThem) {
    // Both fillings below carry the label 7 and the same digits. They still count as two entries,
    // so neither the label nor the filling has to be unique, and the index comes from the position
    // alone.
    const std::string line = "7 " + Digits(FirstLineOfTheList());
    const FigureSolutionList list({
        "# pelk figure",
        "# xxx  # a comment inside the figure",
        "# xxx", "# xxx", "#", "# xxx", "# xxx", "# xxx", "#", "# xxx", "# xxx", "# xxx",
        "# end of figure",
        "# 2 fillings",
        line,
        "#",
        "#1 not a filling",
        line,
    });
    EXPECT_EQ(list.GetFigure().cells, CubeFigure().cells);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.LineNumber(0), 15);
    EXPECT_EQ(list.LineNumber(1), 18);
    EXPECT_EQ(list.Line(1), line);
    EXPECT_EQ(list.Solution(1), FirstLineOfTheList());
    // The two indexes just outside the valid range of 0 to 1.
    for (std::int32_t n : {-1, 2}) {
        EXPECT_TRUE(test::ThrowsError<ListIndexError>([&] { list.Solution(n); }, "List index out of bounds (" + std::to_string(n) + ")"));
        EXPECT_TRUE(test::ThrowsError<ListIndexError>([&] { list.LineNumber(n); }, "List index out of bounds (" + std::to_string(n) + ")"));
    }
}

TEST(FigureSolutionList, TheKindIsToldByTheFirstLine) {
    // Only the first character of the first line decides, so a lone "#" is enough and a space
    // before the sign is not. A true answer does not mean that the header can be read: the list
    // itself insists on the exact line "# pelk figure".
    EXPECT_TRUE(IsFigureSolutionList({"# pelk figure", "# x"}));
    EXPECT_TRUE(IsFigureSolutionList({"#"}));
    EXPECT_FALSE(IsFigureSolutionList({FormatSolutionLine(1, SolveAll().front())}));
    EXPECT_FALSE(IsFigureSolutionList({" # pelk figure"}));
    EXPECT_FALSE(IsFigureSolutionList({}));
}

TEST(FigureSolutionList, AListThatDoesNotBeginWithAFigureIsRefusedWithTheLineToBlame) {
    const std::vector<std::string> cube = {"# xxx", "# xxx", "# xxx", "#", "# xxx", "# xxx", "# xxx", "#", "# xxx", "# xxx", "# xxx"};
    // Both parts are taken by value, so cube stays as it is and can be used in several cases.
    // Nested calls put lines on both sides of it.
    auto with = [&](std::vector<std::string> head, std::vector<std::string> tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        // Counted from 1; 0 where no single line is to blame, as with a missing end or a wrong
        // number of cells.
        std::int32_t line;
        const char* message;
    };
    const Case cases[] = {
        {"another first line", with({"# pelk figures"}, with(cube, {"# end of figure"})), 1,
         "a figure solution list begins with the line \"# pelk figure\""},
        {"no lines", {}, 0, "a figure solution list begins with the line \"# pelk figure\""},
        {"no end of the figure", with({"# pelk figure"}, cube), 0, "the figure is not ended by \"# end of figure\""},
        {"a filling inside the figure", with({"# pelk figure"}, with(cube, {"1 000", "# end of figure"})), 13,
         "the figure is not ended by \"# end of figure\" before the first filling"},
        {"a tab in the figure", {"# pelk figure", "# xxx", "# x\txx", "# end of figure"}, 3, "a tab has no column"},
        {"a figure of 26 cells", {"# pelk figure", "# xxxxxxxxxxxxxxxxxxxxxxxxxx", "# end of figure"}, 0,
         "a figure has 27 cells; this one has 26"},
        {"a letter not in its piece's shape",
         with({"# pelk figure", "# 3x3", "# xx3"}, with({cube.begin() + 2, cube.end()}, {"# end of figure"})), 2,
         "the cells marked '3' are not one placement of piece 6"},
    };
    for (const Case& c : cases) {
        const auto error = test::CaughtError<FigureError>([&] { FigureSolutionList list(c.lines); });
        ASSERT_TRUE(error) << c.name;
        EXPECT_STREQ(error->what(), c.message) << c.name;
        EXPECT_EQ(error->Line(), c.line) << c.name;
        // Read a line at a time, the same refusal.
        const auto streamed = test::CaughtError<FigureError>([&] {
            // Take may throw at a line, and Finish when the lines run out before the end of the
            // figure. The case without lines never calls Take, so its error has to come from
            // Finish. A header accepted by mistake returns early without an error and fails the
            // assertion below.
            FigureListHeaderReader header;
            for (const std::string& line : c.lines)
                if (header.Take(line)) return;
            header.Finish();
        });
        ASSERT_TRUE(streamed) << c.name;
        EXPECT_STREQ(streamed->what(), c.message) << c.name;
        EXPECT_EQ(streamed->Line(), c.line) << c.name;
    }
}

TEST(FigureSolutionList, TheHeaderReadALineAtATimeGivesTheFigureAtItsLastLine) {
    const Figure figure = ParseFigureDrawing("xxx\nxxx\nxxx\n\nxxx\nxxx\ncxx\n\nxxx\ncxx\nccx\n");
    const std::vector<std::string> lines = StringList::SplitLines(FigureListHeader(figure));
    FigureListHeaderReader header;
    // The last line is left out, as it alone may answer true. Writing the bound as i + 1 < size
    // keeps it right for an empty list, where size - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_FALSE(header.Take(lines[i])) << "line " << i + 1;
    EXPECT_TRUE(header.Take(lines.back()));
    EXPECT_EQ(header.GetFigure().cells, figure.cells);
    EXPECT_EQ(header.GetFigure().preplaced, figure.preplaced);
}

TEST(FigureSolutionList, ALineThatIsNoFillingOfItsFigureIsToldWhy) {
    const Figure cube = CubeFigure();
    const std::string good = Digits(FirstLineOfTheList());
    // The first cell of piece 6 given to piece 1.
    std::string extraCell = good;
    const std::size_t bendAt = good.find('6');
    extraCell[bendAt] = '1';
    // The first cells of pieces 2 and 3 traded: both keep their number of cells, neither its shape.
    std::string traded = good;
    const std::size_t tAt = good.find('2'), zAt = good.find('3');
    std::swap(traded[tAt], traded[zAt]);
    struct Case {
        const char* name;
        std::string line;
        // The full list of faults in the order they are reported, by piece number where several
        // pieces are wrong; empty for a proper filling.
        std::vector<std::string> faults;
    };
    // Exactly one space belongs to the label, so a second space, a trailing space or a CR counts
    // as a 28th character. Places count from 1: a 7 at index 4 is told as place 5. The label may
    // have leading zeros and may exceed 32 bits, as 12345678901 does.
    const Case cases[] = {
        {"a filling", "1 " + good, {}},
        {"any label", "0012345678901 " + good, {}},
        {"an empty line", "", {"a line begins with its label and one space"}},
        {"no label", " " + good, {"a line begins with its label and one space"}},
        {"a label only", "12", {"a line begins with its label and one space"}},
        {"a label that is no number", "x " + good, {"a line begins with its label and one space"}},
        {"a tab after the label", "1\t" + good, {"a line begins with its label and one space"}},
        {"two spaces", "1  " + good, {"the line has 28 characters after its label; the figure has 27 cells"}},
        {"a space at the end", "1 " + good + " ", {"the line has 28 characters after its label; the figure has 27 cells"}},
        {"a CR at the end", "1 " + good + "\r", {"the line has 28 characters after its label; the figure has 27 cells"}},
        {"a digit short", "1 " + good.substr(1), {"the line has 26 characters after its label; the figure has 27 cells"}},
        {"no digits", "1 ", {"the line has 0 characters after its label; the figure has 27 cells"}},
        {"a 7", "1 " + good.substr(0, 4) + "7" + good.substr(5), {"'7' at place 5 is not a piece (0 to 6)"}},
        {"a letter", "1 " + good.substr(0, 26) + "a", {"'a' at place 27 is not a piece (0 to 6)"}},
        {"a cell of one piece given to another", "1 " + extraCell, {"piece 1 covers 5 cells; it has 4", "piece 6 covers 2 cells; it has 3"}},
        {"two pieces trading a cell", "1 " + traded,
         {"the cells of piece 2 are not one placement of it", "the cells of piece 3 are not one placement of it"}},
        {"one piece everywhere", "1 " + std::string(27, '4'),
         {"piece 0 covers 0 cells; it has 4", "piece 1 covers 0 cells; it has 4", "piece 2 covers 0 cells; it has 4",
          "piece 3 covers 0 cells; it has 4", "piece 4 covers 27 cells; it has 4", "piece 5 covers 0 cells; it has 4",
          "piece 6 covers 0 cells; it has 3"}},
    };
    for (const Case& c : cases) EXPECT_EQ(FigureSolutionLineFaults(cube, c.line), c.faults) << c.name;
}

TEST(FigureSolutionList, ALineMustKeepThePiecesPlacedBeforehand) {
    // The corner of three arms placed in the cube's bottom front left corner.
    const Figure figure = ParseFigureDrawing("xxx\nxxx\nxxx\n\nxxx\nxxx\ncxx\n\nxxx\ncxx\nccx\n");
    // A filling of the plain cube, which has the same cells, so its pieces have the right sizes
    // and shapes and the only faults left are about the piece placed beforehand.
    const std::string good = Digits(FirstLineOfTheList());
    std::vector<std::string> expected;
    // One fault for each marked cell that holds another piece, with its place counted from 1.
    // Comparing with '0' is enough because the drawing marks cells for piece 0 only.
    for (std::size_t at = 0; at < figure.preplaced.size(); ++at)
        if (figure.preplaced[at] != NotPreplaced && good[at] != '0')
            expected.push_back("place " + std::to_string(at + 1) + " holds piece " + good[at] + ", but piece 0 is placed there beforehand");
    ASSERT_FALSE(expected.empty()) << "the list's first line has the corner there already";
    EXPECT_EQ(FigureSolutionLineFaults(figure, "1 " + good), expected);

    const std::vector<FigureSolution> solutions = SolveFigure(figure);
    ASSERT_FALSE(solutions.empty());
    EXPECT_TRUE(FigureSolutionLineFaults(figure, "1 " + Digits(solutions.front())).empty());
}

TEST(FigureSolutionList, ReadingALineThatIsNoFillingNamesItsLineAndFirstFault) {
    // The second filling is broken on purpose. Building the list does not refuse it; the fault
    // appears only when that filling is asked for, and the good one before it stays readable. As
    // it is the last line, its number equals the number of lines.
    const std::vector<std::string> lines = StringList::SplitLines(FigureListHeader(CubeFigure()) + "1 " + Digits(FirstLineOfTheList()) + "\n2 0000\n");
    const FigureSolutionList list(lines);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Solution(0), FirstLineOfTheList());
    const auto error = test::CaughtError<FigureError>([&] { list.Solution(1); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Line(), static_cast<std::int32_t>(lines.size()));
    EXPECT_STREQ(error->what(), "the line has 4 characters after its label; the figure has 27 cells");
}

}  // namespace
}  // namespace pelk
