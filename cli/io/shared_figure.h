#pragma once
// What 'pelk share' hands its writers: a figure's name and the solutions to show, each with the
// build that puts it together.
#include <string>
#include <vector>

#include "model/build_order.h"
#include "model/placed_pieces.h"

namespace pelk {

struct SharedSolution {
    long label = 0;  // the line (or filling label) it came from, for the reader's reference
    PlacedPieces pieces;
    Build build;     // ChooseBuild(pieces)
};

struct SharedFigure {
    std::string name;         // UTF-8, as the page's label begins
    bool described = true;    // the cube of described lines, drawn unscaled
    std::vector<SharedSolution> solutions;
};

}  // namespace pelk
