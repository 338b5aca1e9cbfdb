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

}  // namespace
}  // namespace pelk
