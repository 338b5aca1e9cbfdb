#pragma once
// Whether one line of a solution list is a complete solution: parsed and replayed by the viewer's
// own code, then held against the puzzle's rules.
#include <string>
#include <string_view>
#include <vector>

namespace pelk {

// Nothing when the line fills every playable cell with seven different pieces and no overlap.
// Otherwise what is wrong, as the user reads it: the conversion or replay error's text, or
// "Brikken i række %d går uden for terningen" for a piece on a cell outside the cube; these end
// the check. Else the first of each of "Brik %d bruges to gange", "Brikkerne overlapper i celle
// %d" and "Celle %d er tom" that the line has, in that order: a repeated piece or an overlap
// always leaves a cell empty too, and the empty cell tells which piece is missing.
std::vector<std::string> FindSolutionFaults(std::string_view line);

}  // namespace pelk
