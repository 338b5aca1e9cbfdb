#pragma once
// How much of a piece the scene shows from an angle, worked out from the cells alone (no
// drawing): what a printed step uses to pick the corner it is seen from.
#include "model/build_order.h"
#include "model/placed_pieces.h"
#include "render/scene.h"

namespace pelk {

// How much of piece order[step] shows, seen with these sliders' angles, when it and the pieces
// before it in order are in: the area of its faces that the viewer sees, as they appear to an eye
// far off (each unit face seen head on counts 1). Faces against another cube in and parts behind
// one count nothing.
double SeenArea(const PlacedPieces& pieces, const PieceOrder& order, int step, const SliderPositions& sliders);

}  // namespace pelk
