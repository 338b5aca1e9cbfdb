// The tooltip's text about the line shown, from the classes of a small list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/figure_verdict.h"
#include "model/solution_classes.h"
#include "model/solver.h"
#include "ui/features/solution_class_text.h"

namespace {

// Lines 1, 12 and 208 of the complete list: 12 and 208 are one solution, 1 another.
std::vector<std::string> SmallList() {
    const auto fills = pelk::SolveAll();
    return {pelk::FormatSolutionLine(1, fills[0]), "no solution", pelk::FormatSolutionLine(12, fills[11]),
            pelk::FormatSolutionLine(208, fills[207])};
}

TEST(SolutionClassText, NamesTheListTheLineTheSolutionAndTheOtherLinesOfIt) {
    const pelk::SolutionClasses classes = pelk::ClassifySolutions(SmallList());
    struct Case {
        std::int32_t line;
        const char* text;
    };
    const Case cases[] = {
        {0, "lille.txt · linje 1 af 4 · løsning 1 af 2"},
        {1, "lille.txt · linje 2 af 4 · ingen gyldig løsning"},
        {2, "lille.txt · linje 3 af 4 · løsning 2 af 2 · samme som linje 4"},
        {3, "lille.txt · linje 4 af 4 · løsning 2 af 2 · samme som linje 3"},
        {4, "lille.txt · linje 5 af 4 · ingen gyldig løsning"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SolutionClassText(QStringLiteral("lille.txt"), 4, classes, c.line), QString::fromUtf8(c.text)) << c.line;
}

TEST(SolutionClassText, ListsEveryOtherLineOfTheClassInTheCompleteList) {
    std::vector<std::string> lines;
    int label = 0;
    for (const pelk::Rows& rows : pelk::SolveAll()) lines.push_back(pelk::FormatSolutionLine(++label, rows));
    const pelk::SolutionClasses classes = pelk::ClassifySolutions(lines);
    EXPECT_EQ(SolutionClassText(QStringLiteral("facit.txt"), 1440, classes, 207),
              QString::fromUtf8("facit.txt · linje 208 af 1440 · løsning 12 af 240 · samme som linje 12, 338, 488, 841, 912"));
}

// A solution that stands on many lines names eight of the others and counts the rest.
TEST(SolutionClassText, NamesAtMostEightOtherLinesAndCountsTheRest) {
    const auto fills = pelk::SolveAll();
    const std::string line = pelk::FormatSolutionLine(1, fills[0]);
    struct Case {
        int copies;
        const char* others;
    };
    const Case cases[] = {
        {9, " · samme som linje 2, 3, 4, 5, 6, 7, 8, 9"},
        {10, " · samme som linje 2, 3, 4, 5, 6, 7, 8, 9 og 1 flere"},
        {1000, " · samme som linje 2, 3, 4, 5, 6, 7, 8, 9 og 991 flere"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines(static_cast<std::size_t>(c.copies), line);
        const pelk::SolutionClasses classes = pelk::ClassifySolutions(lines);
        EXPECT_EQ(SolutionClassText(QStringLiteral("l.txt"), c.copies, classes, 0),
                  QStringLiteral("l.txt · linje 1 af %1 · løsning 1 af 1").arg(c.copies) + QString::fromUtf8(c.others))
            << c.copies;
    }
}

// Small figures, each for one thing the band says of a figure as it stands: the first reason first.
std::vector<pelk::FigureCell> Row(int length, int z = 0) {
    std::vector<pelk::FigureCell> cells;
    for (int x = 0; x < length; ++x) cells.push_back({x, 0, z});
    return cells;
}

std::vector<pelk::FigureCell> Box(int width, int depth, int height) {
    std::vector<pelk::FigureCell> cells;
    for (int z = 0; z < height; ++z)
        for (int y = 0; y < depth; ++y)
            for (int x = 0; x < width; ++x) cells.push_back({x, y, z});
    return cells;
}

std::vector<pelk::FigureCell> Moved(std::vector<pelk::FigureCell> cells, int dx) {
    for (pelk::FigureCell& c : cells) c.x += dx;
    return cells;
}

std::vector<pelk::FigureCell> Joined(std::vector<pelk::FigureCell> a, const std::vector<pelk::FigureCell>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(FigureVerdictText, SaysTheCountOrTheFirstReason) {
    struct Case {
        const char* what;
        std::vector<pelk::FigureCell> cells;
        const char* text;
    };
    std::vector<pelk::FigureCell> cubeLessTwo = Box(3, 3, 3);
    cubeLessTwo.resize(25);
    std::vector<pelk::FigureCell> cubeAndOne = Box(3, 3, 3);
    cubeAndOne.push_back({3, 0, 0});
    const Case cases[] = {
        {"two short", cubeLessTwo, "25 terninger: der mangler 2"},
        {"one over", cubeAndOne, "28 terninger: 1 for mange"},
        // 5 apart from 22 (a 2 x 11 slab): neither can be filled, the first part is named.
        {"a part of five", Joined(Row(5), Moved(Box(11, 2, 1), 7)), "27 terninger · en del på 5 terninger kan ikke fyldes"},
        // A row of 27 passes every rule (one part, colours 14 and 13), but no piece lies in a row.
        {"a row", Row(27), "27 terninger · ingen løsning"},
        {"the cube", Box(3, 3, 3), "27 terninger · 11520 løsninger · 240 forskellige"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FigureVerdictText(pelk::JudgeFigure(c.cells), false).toStdString(), c.text) << c.what;
}

TEST(FigureVerdictText, SaysTheColoursWhenTheyCannotAddUp) {
    // A comb in one part: a spine of 13 with a tooth on each side of every other cube. The teeth
    // all take the spine's odd colour: 20 against 7.
    std::vector<pelk::FigureCell> cells = Row(13);
    for (int x = 0; x <= 12; x += 2) {
        cells.push_back({x, 1, 0});
        cells.push_back({x, -1, 0});
    }
    EXPECT_EQ(FigureVerdictText(pelk::JudgeFigure(cells), false).toStdString(),
              "27 terninger · kan ikke bygges: skakbrætfarverne går ikke op (20 mod 7)");
}

TEST(FigureVerdictText, SaysCountingWhileTheCountRuns) {
    pelk::FigureVerdict verdict;
    verdict.cells = 27;
    EXPECT_EQ(FigureVerdictText(verdict, true).toStdString(), "27 terninger · tæller…");
}

TEST(KnownFigureText, NamesTheSameFigureFirstThenTheMirrorImage) {
    EXPECT_EQ(KnownFigureText({"arch"}, {}).toStdString(), "samme figur som arch");
    EXPECT_EQ(KnownFigureText({"arch", "bue"}, {"x"}).toStdString(), "samme figur som arch / bue");
    EXPECT_EQ(KnownFigureText({}, {"arch"}).toStdString(), "spejlbillede af arch");
    EXPECT_EQ(KnownFigureText({}, {}).toStdString(), "ny figur");
}

}  // namespace
