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
// x %d, y %d, z %d" and "Celle x %d, y %d, z %d er tom" that the line has, in that order; a
// cell is named by its coordinates in the cube, each 0..2, as a reader can find it. Seven
// different pieces without overlap always fill the cube, so an empty cell comes with a repeat or
// an overlap and tells where the missing piece belongs; a repeat of two pieces of the same size
// can still fill every cell.
std::vector<std::string> FindSolutionFaults(std::string_view line);

}  // namespace pelk
