// Which lines the checker calls complete solutions, and what it says about the others.
#include <gtest/gtest.h>

#include "model/solution_check.h"

namespace pelk {
namespace {

struct FaultCase {
    const char* name;
    const char* line;
    std::vector<std::string> faults;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class SolutionFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SolutionFaults, NamesWhatKeepsTheLineFromBeingASolution) {
    EXPECT_EQ(FindSolutionFaults(GetParam().line), GetParam().faults);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SolutionFaults,
    ::testing::Values(
        // Its piece 6 (row 82) names cell 36 twice, by its own rule: no overlap.
        FaultCase{"FirstSolution", "1 0 2 38 34 56 82 68 ", {}},
        FaultCase{"TextAfterTheRowsIsIgnored", "7 0 2 38 34 56 82 68 comment", {}},
        FaultCase{"MissingFinalSpace", "1 0 2 38 34 56 82 68", {"'' is not a valid integer value"}},
        FaultCase{"LabelNotANumber", "x 0 2 38 34 56 82 68 ", {"'x' is not a valid integer value"}},
        FaultCase{"EmptyLine", "", {"'' is not a valid integer value"}},
        FaultCase{"RowPastTheTable", "1 0 2 38 34 56 82 85 ", {"Ugyldig række 85"}},
        FaultCase{"NegativeRow", "1 -1 2 38 34 56 82 68 ", {"Ugyldig række -1"}},
        // Row 13 at the last anchor reaches past the grid; the replay itself refuses it.
        FaultCase{"PastTheGrid", "1 14 2 38 34 56 82 13 ", {"Brikken i række 13 går uden for terningen"}},
        // Row 2 at anchor 3 would stand on the border cells of x = 3.
        FaultCase{"OnTheBorder", "1 1 2 38 34 56 82 68 ", {"Brikken i række 2 går uden for terningen"}},
        FaultCase{"PieceSixTwiceLeavesACellEmpty", "1 0 2 38 81 56 82 68 ",
                  {"Brik 6 bruges to gange", "Celle x 0, y 2, z 2 er tom"}},
        FaultCase{"PieceTwoTwiceInPlaceOfSix", "1 0 2 38 34 56 28 68 ",
                  {"Brik 2 bruges to gange", "Brikkerne overlapper i celle x 0, y 2, z 2"}},
        FaultCase{"OverlapOfDifferentPieces", "1 0 6 38 34 56 82 68 ",
                  {"Brikkerne overlapper i celle x 1, y 2, z 0", "Celle x 2, y 2, z 1 er tom"}},
        FaultCase{"AllThreeKinds", "1 0 2 38 1 56 82 68 ",
                  {"Brik 1 bruges to gange", "Brikkerne overlapper i celle x 1, y 2, z 0", "Celle x 1, y 2, z 1 er tom"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The check as values: each fault's kind and what it names, the texts above made from them only
// when shown; a field that does not convert is a view into the line, not a copy.
TEST(CheckSolutionLine, GivesEachFaultAsAValue) {
    using Kind = SolutionFault::Kind;
    struct Case {
        std::string line;
        std::vector<Kind> kinds;
        std::vector<int> numbers;  // the row, piece or cell each names; 0 for a field
    };
    const Case cases[] = {
        {"1 0 2 38 34 56 82 68 ", {}, {}},
        {"1 0 2 3x 34 56 82 68 ", {Kind::NotAnInteger}, {0}},
        {"1 0 2 38 34 56 82 85 ", {Kind::Replay}, {85}},
        {"1 1 2 38 34 56 82 68 ", {Kind::Replay}, {2}},
        {"1 0 2 38 1 56 82 68 ", {Kind::PieceTwice, Kind::Overlap, Kind::EmptyCell}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const SolutionFaultList faults = CheckSolutionLine(c.line);
        std::vector<Kind> kinds;
        std::vector<int> numbers;
        std::vector<std::string> texts;
        for (const SolutionFault& fault : faults) {
            kinds.push_back(fault.kind);
            numbers.push_back(fault.kind == Kind::Replay       ? fault.replay.row
                              : fault.kind == Kind::PieceTwice ? fault.number
                                                               : 0);
            AppendFaultText(texts.emplace_back(), fault);
        }
        EXPECT_EQ(kinds, c.kinds) << c.line;
        EXPECT_EQ(numbers, c.numbers) << c.line;
        EXPECT_EQ(texts, FindSolutionFaults(c.line)) << c.line;
    }
    const std::string line = "1 0 2 3x 34 56 82 68 ";
    const SolutionFaultList faults = CheckSolutionLine(line);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults.begin()->field.data(), line.data() + 6);
    EXPECT_EQ(faults.begin()->field, "3x");
}

// Text is appended, so one buffer serves line after line.
TEST(AppendFaultText, AppendsToWhatIsThere) {
    std::string text = "before: ";
    AppendFaultText(text, {SolutionFault::Kind::PieceTwice, {}, {}, 3});
    EXPECT_EQ(text, "before: Brik 3 bruges to gange");
}

}  // namespace
}  // namespace pelk
