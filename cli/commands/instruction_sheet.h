#pragma once
// What a printed building sheet shows of one solution, worked out before anything is drawn: the
// pieces in the order they go in (the viewer's build order), the one angle, of a few fixed ones,
// from which every step is seen, and for each step the layers of the cube its piece goes into.
// Plain data from the placed pieces.
#include <array>
#include <string>

#include "model/build_order.h"
#include "model/placed_pieces.h"
#include "model/tables.h"
#include "render/scene.h"
#include "render/seen_area.h"

namespace pelk {

// A view from above, as the viewer's sliders give it: tilted towards the viewer by angleX and
// turned about the upright axis by angleY, in degrees.
using SheetAngle = SliderPositions;

// The four corners of the cube seen from above: the viewer's first angle and that turned by a
// quarter, a half and three quarters about the upright axis.
inline constexpr std::array<SheetAngle, 4> SheetAngles = {{
    {25,  25},
    {25, 115},
    {25, 205},
    {25, 295},
}};

struct SheetStep {
    int piece = 0;
    int lowestLayer = 0, highestLayer = 0;  // the piece's cells' heights as it is built, 0 the bottom layer
    bool held = false;     // it rests on nothing when it goes in: someone holds it up
    bool blocked = false;  // a piece already in lies over it: it cannot be lowered in from above
};

struct SheetPlan {
    // How it is built: its stance, the pieces standing so (the steps' pictures and layers are of
    // these) and their order.
    Build build;
    std::array<SheetStep, PieceCount> steps;
    int angle = 0;  // into SheetAngles, for every step
};

// What the pieces, standing as built, show of themselves from angle over the seven steps: the
// sum of each step's SeenArea of its new piece.
double SheetSeenArea(const PlacedPieces& standing, const PieceOrder& order, const SheetAngle& angle);

// The build, as the viewer's step view builds it, and the sheet's angle: the one where
// SheetSeenArea is largest, on a tie the first in SheetAngles.
SheetPlan PlanSheet(const PlacedPieces& pieces);

// The layers counted from 1 at the bottom, as the sheet says them: "lag 1", "lag 2–3".
std::string LayerText(const SheetStep& step);

}  // namespace pelk
