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
    PrintBed bed;
};

// The file of plate number (from 1) of several: "pieces.stl" gives "pieces-2.stl".
std::string PlateFileName(const std::string& output, std::size_t number);

// Reads -o, the sizes and the bed. Throws UsageError, also for a bed too small for a piece.
PiecesRequest ReadPiecesRequest(const Invocation& invocation);

// Writes the pieces into the request's file with the bytes encode makes of them, or where they
// take several plates of the bed, each plate into a file of its own (PlateFileName); an encoder's
// std::runtime_error is said as the file's fault, a FileError. Several plates cannot go to
// standard output: a CommandFailure says so.
using SolidsEncoder = std::string (*)(std::span<const PieceMesh> solids);
int WritePieces(Invocation& invocation, const PiecesRequest& request, SolidsEncoder encode);

}  // namespace pelk
