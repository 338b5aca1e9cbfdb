// The tooltip's text about the line shown, from the classes of a small list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
