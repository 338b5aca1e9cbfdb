#pragma once
// One solution as a binary glTF 2.0 model, written with tinygltf: each piece a mesh of its own
// (one closed surface, in its colour, named by the piece), and an animation that lowers the
// pieces into place one after another in build order.
#include <string>

#include "cli/io/shared_figure.h"

namespace pelk {

// The edge of one cube in the model, in metres (glTF's unit): the size of the wooden puzzle.
inline constexpr double GltfCubeEdge = 0.02;

// Each piece's drop into place lasts this long, in seconds.
inline constexpr float GltfDropSeconds = 1.0f;

// The pieces as the solution stands while it is built (upright unless its build turns it), y up,
// the figure's floor on y = 0 and centred over the origin. Every piece starts above its place,
// as high as the figure is tall and one cube more, and is lowered in its turn.
std::string EncodeGlb(const SharedSolution& solution);

}  // namespace pelk
