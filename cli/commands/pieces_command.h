#pragma once
// 'pelk pieces' in two halves, so that each program writes what it can: the words read and
// checked, then the file written with the program's encoder. pelk writes an STL file itself and
// hands a 3MF file's command to pelk-draw, the one program that links the 3MF library.
#include <span>
#include <string>

#include "model/piece_mesh.h"

namespace pelk {

class Invocation;

enum class PrintFormat { Stl, ThreeMf };

struct PiecesRequest {
    std::string output;
    PrintFormat format = PrintFormat::Stl;  // from the output's name
    PrintSettings settings;
};

// Reads -o and the sizes. Throws UsageError.
PiecesRequest ReadPiecesRequest(const Invocation& invocation);

// Writes the pieces into the request's file with the bytes encode makes of them; an encoder's
// std::runtime_error is said as the file's fault, a FileError.
using SolidsEncoder = std::string (*)(std::span<const PieceMesh> solids);
int WritePieces(Invocation& invocation, const PiecesRequest& request, SolidsEncoder encode);

}  // namespace pelk
