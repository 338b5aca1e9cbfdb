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

TEST(SolutionClassText, NamesTheSolutionAndTheOtherLinesOfIt) {
    const pelk::SolutionClasses classes = pelk::ClassifySolutions(SmallList());
    struct Case {
        std::int32_t line;
        const char* text;
    };
    const Case cases[] = {
        {0, "Linje 1 · løsning 1 af 2"},
        {1, "Linje 2 · ingen gyldig løsning"},
        {2, "Linje 3 · løsning 2 af 2 · samme som linje 4"},
        {3, "Linje 4 · løsning 2 af 2 · samme som linje 3"},
        {4, "Linje 5 · ingen gyldig løsning"},
    };
    for (const Case& c : cases) EXPECT_EQ(SolutionClassText(classes, c.line), QString::fromUtf8(c.text)) << c.line;
}

TEST(SolutionClassText, ListsEveryOtherLineOfTheClassInTheCompleteList) {
    std::vector<std::string> lines;
    int label = 0;
    for (const pelk::Rows& rows : pelk::SolveAll()) lines.push_back(pelk::FormatSolutionLine(++label, rows));
    const pelk::SolutionClasses classes = pelk::ClassifySolutions(lines);
    EXPECT_EQ(SolutionClassText(classes, 207),
              QString::fromUtf8("Linje 208 · løsning 12 af 240 · samme som linje 12, 338, 488, 841, 912"));
}

}  // namespace
