#pragma once
// The seven pieces as a 3MF file, ready for an OutputFile: one object per piece, named after it
// and coloured as the legend colours it, in millimetres, each placed on the build plate where its
// points are.
#include <span>
#include <stdexcept>
#include <string>

#include "model/piece_mesh.h"
#include "model/piece_names.h"

namespace pelk {

class ThreeMfEncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Each solid's object is named PieceLabel(piece) and given the base material of that name in
// PieceColours[piece]. Throws ThreeMfEncodeError with the library's reason.
std::string Encode3mf(std::span<const PieceMesh> solids);

}  // namespace pelk
