#pragma once
// Whether one line of a solution list is a complete solution: parsed and replayed by the viewer's
// own code, then held against the puzzle's rules.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/replay.h"

namespace pelk {

// One thing that keeps a line from being a solution, as a value: a list of a million bad lines
// is checked without a million exceptions or texts; the text is made only when it is shown.
struct SolutionFault {
    enum class Kind { NotAnInteger, Replay, PieceTwice, Overlap, EmptyCell };
    Kind kind;
    std::string_view field;  // NotAnInteger: the field, a view into the line checked
    ReplayFault replay;      // Replay, and a piece on a cell outside the cube
    int number = 0;          // PieceTwice: the piece; Overlap, EmptyCell: the cell
};

// The faults of one line in the order FindSolutionFaults gives their texts; at most three.
class SolutionFaultList {
public:
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    const SolutionFault* begin() const { return faults_.data(); }
    const SolutionFault* end() const { return faults_.data() + count_; }
    void Add(const SolutionFault& fault) { faults_[count_++] = fault; }

private:
    std::array<SolutionFault, 3> faults_{};
    std::size_t count_ = 0;
};

// The faults of line; the views into it stay valid as long as line does.
SolutionFaultList CheckSolutionLine(std::string_view line);

// The fault's text as the user reads it, appended to text.
void AppendFaultText(std::string& text, const SolutionFault& fault);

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
