#pragma once
// Solids as a binary STL file, ready for an OutputFile: one file of triangles in millimetres, the
// solids one after the other.
#include <span>
#include <string>

#include "model/piece_mesh.h"

namespace pelk {

// An 80-byte header that does not begin with "solid" (which would claim the text form), the
// triangle count, then per triangle its outward unit normal, its three corners counter-clockwise
// seen from outside and a zero attribute word; little-endian 32-bit floats throughout.
std::string EncodeStl(std::span<const PieceMesh> solids);

}  // namespace pelk
