#pragma once
// Whether one line of a solution list is a complete solution: parsed and replayed by the viewer's
// own code, then held against the puzzle's rules.
#include <optional>
#include <string>
#include <string_view>

namespace pelk {

// Nothing when the line fills every playable cell with seven different pieces and no overlap;
// otherwise the first fault found, as the user reads it: the conversion or replay error's text,
// "Brikken i række %d går uden for terningen" (a piece on a cell outside the cube),
// "Brik %d bruges to gange", "Brikkerne overlapper i celle %d" or "Celle %d er tom".
std::optional<std::string> FindSolutionFault(std::string_view line);

}  // namespace pelk
