// A refused figure in the window's words: every message the figure rules give, made by the model
// itself, comes out Danish, and the file and line stand before it.
#include "ui/form/figure_messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QRegularExpression>
#include <QString>

#include "model/errors.h"
#include "model/figure.h"
#include "model/figure_drawing.h"
#include "model/figure_solution_list.h"
#include "model/solution_list.h"

namespace {

using pelk::FigureCell;

// Counts x fastest, then y, then z, three to a row and nine to a layer: i = 26 gives {2, 2, 2}. So
// 27 cells are exactly the full cube, and the callers can spoil one thing at a time.
std::vector<FigureCell> Cells(int count) {
    std::vector<FigureCell> cells;
    for (int i = 0; i < count; ++i) cells.push_back({i % 3, (i / 3) % 3, i / 9});
    return cells;
}

// The message of the FigureError that make throws.
std::string MessageOf(const std::function<void()>& make) {
    // Another type of exception is not caught and fails the calling test. When nothing is thrown,
    // the text returned is one that the test looks for, so a rule that stops refusing its input is
    // noticed.
    try {
        make();
    } catch (const pelk::FigureError& error) {
        return error.what();
    }
    return "nothing thrown";
}

// Each row takes four characters with its line break. substr(3) therefore leaves out the first
// row's cells but keeps its break, and substr(7) leaves out the first two rows in the same way.
const std::string Cube = "xxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n";

// Collects messages in two ways: MessageOf takes the text of a thrown FigureError, and
// FigureSolutionLineFaults returns its faults as a list without throwing.
std::vector<std::string> EveryFigureMessage() {
    std::vector<std::string> messages = {
        MessageOf([] { pelk::ParseFigureDrawing("xxx\n"); }),
        MessageOf([] { pelk::MakeFigure(Cells(27), {0}); }),
        MessageOf([] {
            std::vector<FigureCell> cells = Cells(27);
            // The count stays at 27, so the repeated cell is the thing left to refuse, not the
            // number of cells.
            cells[26] = cells[0];
            pelk::MakeFigure(cells);
        }),
        MessageOf([] {
            std::vector<std::int8_t> preplaced(27, pelk::NotPreplaced);
            // There is one entry for each cell, and 9 is beyond the seven pieces.
            preplaced[0] = 9;
            pelk::MakeFigure(Cells(27), preplaced);
        }),
        MessageOf([] {
            std::vector<std::int8_t> preplaced(27, pelk::NotPreplaced);
            // Piece 0 is put on four cells, one more than the three it has.
            for (int i : {0, 1, 2, 3}) preplaced[static_cast<std::size_t>(i)] = 0;
            pelk::MakeFigure(Cells(27), preplaced);
        }),
        MessageOf([] { pelk::ParseFigureDrawing("x\txx\n"); }),
        MessageOf([] { pelk::ParseFigureDrawing("x\x01xx\n"); }),
        MessageOf([] { pelk::ParseFigureDrawing("ppp" + Cube.substr(3)); }),
        MessageOf([] { pelk::ParseFigureDrawing("pxx" + Cube.substr(3)); }),
        MessageOf([] { pelk::ParseFigureDrawing("ppp\npxx" + Cube.substr(7)); }),
        MessageOf([] { pelk::FigureSolutionList({"# other"}); }),
        MessageOf([] { pelk::FigureSolutionList({"# pelk figure", "# xxx", "1 000"}); }),
        MessageOf([] { pelk::FigureSolutionList({"# pelk figure", "# xxx"}); }),
    };
    const pelk::Figure cube = pelk::CubeFigure();
    for (const std::string& line : {std::string("x"), std::string("1 000"), "1 " + std::string(26, '0') + "9",
                                    "1 " + std::string(27, '0'), std::string("1 000100000000000000000000000"),
                                    "1 0000" + std::string(23, '1')}) {
        // One line can have several faults, and all of them are kept.
        const std::vector<std::string> faults = pelk::FigureSolutionLineFaults(cube, line);
        messages.insert(messages.end(), faults.begin(), faults.end());
    }
    // A pre-placed piece that a line puts another piece on.
    const pelk::Figure fixed = pelk::ParseFigureDrawing("ccx\ncxx\nxxx\n\ncxx\nxxx\nxxx\n\nxxx\nxxx\nxxx\n");
    const std::vector<std::string> faults = pelk::FigureSolutionLineFaults(fixed, "1 1" + std::string(26, '0'));
    messages.insert(messages.end(), faults.begin(), faults.end());
    return messages;
}

TEST(FigureMessages, EveryMessageOfTheFigureRulesComesOutDanish) {
    // English words that no Danish text here has; quoted text ("# end of figure") is the file's own.
    const QRegularExpression english(QStringLiteral(R"(\b(the|a|is|has|cells?|piece|marks|given|line|place|holds|not|there|covers)\b)"));
    const QRegularExpression quoted(QStringLiteral(R"("[^"]*")"));
    const std::vector<std::string> messages = EveryFigureMessage();
    // Guards the loop below: with an empty or much shortened list it would pass without testing
    // much.
    ASSERT_GE(messages.size(), 20u);
    for (const std::string& message : messages) {
        ASSERT_NE(message, "nothing thrown");
        QString danish = DanishFigureMessage(message);
        // An unknown message comes back unchanged, so equal texts mean that a Danish wording is
        // missing.
        EXPECT_NE(danish.toStdString(), message);
        // Quoted text comes from the file and may rightly be English, so it has to go before the
        // search for English words.
        danish.remove(quoted);
        EXPECT_FALSE(english.match(danish).hasMatch()) << message << " -> " << danish.toStdString();
    }
}

// The rows also fix singular and plural (1 terning, 4 terninger), the minus sign of a coordinate,
// and that an unknown message is returned as it is.
TEST(FigureMessages, TheNumbersAndLettersOfAMessageAreKept) {
    struct Case {
        const char* english;
        const char* danish;
    };
    const Case cases[] = {
        {"a figure has 27 cells; this one has 26", "en figur har 27 terninger; denne har 26"},
        {"'p' marks 1 cell; piece 5 has 4", "'p' markerer 1 terning; brik 5 har 4"},
        {"'3' marks 4 cells; piece 6 has 3", "'3' markerer 4 terninger; brik 6 har 3"},
        {"place 5 holds piece 1, but piece 2 is placed there beforehand", "plads 5 har brik 1, men brik 2 er placeret der på forhånd"},
        {"the cell x -1, y 2, z 0 is given twice", "terningen x -1, y 2, z 0 er givet to gange"},
        {"something else entirely", "something else entirely"},
    };
    for (const Case& c : cases) EXPECT_EQ(DanishFigureMessage(c.english), QString::fromUtf8(c.danish)) << c.english;
}

TEST(FigureMessages, TheFileAndTheLineStandFirst) {
    EXPECT_EQ(FigureErrorText(QStringLiteral("/home/u/figurer/tab.soma"), pelk::FigureError(4, "a tab has no column")),
              QStringLiteral("tab.soma, linje 4: et tabulatortegn har ingen kolonne"));
    EXPECT_EQ(FigureErrorText(QStringLiteral("kort.soma"), pelk::FigureError(0, "a figure has 27 cells; this one has 3")),
              QStringLiteral("kort.soma: en figur har 27 terninger; denne har 3"));
}

}  // namespace
