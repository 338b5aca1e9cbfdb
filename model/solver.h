#pragma once
// Every way to fill the cube by the viewer's placement rule: each piece goes in with its first cell
// on the lowest free cell, seven different pieces, no overlap, every cell playable.
#include <cstdint>
#include <string>
#include <vector>

#include "model/solution_parser.h"

namespace pelk {

struct SolverOptions {
    // Row 42 holds the zigzag's twelfth orientation. Leaving it out gives the fills of the table
    // as first written, which is what older solution files hold.
    bool useRow42 = true;
};

// Depth first, rows in increasing order at each anchor: the fills come out in increasing
// lexicographic order of their rows.
std::vector<Rows> SolveAll(const SolverOptions& options = {});

// One line of a solution file: the label, then the seven rows, each field followed by one space,
// ended by LF. Labels count from 1.
std::string FormatSolutionLine(int label, const Rows& rows);

}  // namespace pelk
