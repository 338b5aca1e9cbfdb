#pragma once
// A move from one solution to a neighbour as the viewer plays it: the pieces that move rise
// straight up out of the figure one after another, the others stay, then they come straight down
// into their new places one after another, each over a piece's time of the assembly. Rising is the
// assembly's arrival played backwards, so a piece leaves as gently as it comes.
#include <vector>

#include "render/view_settings.h"

namespace pelk {

// From the first piece leaving to the last one home: a piece's time up and a piece's time down
// for each moving piece, in the seconds of the assembly's default speed.
double MoveSeconds(int movingPieces);

struct MoveMoment {
    // The pieces come down into the neighbour: it is drawn, no longer the solution left.
    bool arriving = false;
    PieceLift lift{};
    bool operator==(const MoveMoment&) const = default;
};

// The move seconds after it started, the pieces rising and coming down in the order given: before
// 0 nothing has left the solution; from MoveSeconds on the neighbour stands complete. Piece
// numbers outside 0..PieceCount-1 are left where they are.
MoveMoment MoveAt(const std::vector<int>& moving, double seconds);

}  // namespace pelk
