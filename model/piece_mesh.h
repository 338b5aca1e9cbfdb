#pragma once
// The seven pieces as solids to print: closed triangle meshes in millimetres, each lying on the
// plate in a way that prints without supports, the seven apart from one another.
//
// A solid is its unit cubes with every outer face moved inwards by the gap (so that printed pieces
// slide together) and every convex edge cut off by a 45° chamfer. Concave edges stay sharp: a
// chamfer that runs into one ends in a flat triangle on the face it meets, and where three
// chamfers meet at a corner they are mitred to a point.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/errors.h"
#include "model/placed_pieces.h"
#include "model/tables.h"

namespace pelk {

// Millimetres.
struct PrintSettings {
    double unit = 20.0;   // the edge of one cube
    double gap = 0.1;     // how far every outer face is moved inwards
    double bevel = 0.5;   // how far each chamfer reaches into either face of its edge
};

// unit in [MinPrintUnit, MaxPrintUnit], gap 0 or in [MinPrintStep, MaxPrintGap], bevel 0 or in
// [MinPrintStep, unit / 4], and gap and bevel together leaving at least MinPrintStep of flat in the
// middle of every face. Smaller steps would vanish in the single precision of STL and 3MF files.
inline constexpr double MinPrintUnit = 5.0;
inline constexpr double MaxPrintUnit = 100.0;
inline constexpr double MaxPrintGap = 2.0;
inline constexpr double MinPrintStep = 0.01;

// Settings out of range; the message names the value and its range.
class PrintSettingsError : public PelkError {
public:
    using PelkError::PelkError;
};

// Throws PrintSettingsError for the first value out of range (NaN is out of every range).
void CheckPrintSettings(const PrintSettings& settings);

struct MeshPoint {
    double x, y, z;
};

// A closed surface: every edge belongs to exactly two triangles, once in each direction.
struct PieceMesh {
    int piece = 0;
    std::vector<MeshPoint> points;
    // Indices into points, counter-clockwise seen from outside.
    std::vector<std::array<std::uint32_t, 3>> triangles;
};

// The solid of face-connected unit cells where they stand: cell (x, y, z) spans
// [x, x + 1] * unit and so on, less the gap. Only faces between a cell of the set and a cell
// outside it are surface. Throws std::invalid_argument for cells that are not face-connected,
// or (without a gap to part them) touch only along an edge; PrintSettingsError as
// CheckPrintSettings does.
PieceMesh SolidOfCells(const std::vector<FigureCell>& cells, const PrintSettings& settings);

// The printer's bed, in millimetres: how far the pieces may reach across (x) and deep (y).
struct PrintBed {
    double width = 220.0;
    double depth = 220.0;
};
inline constexpr double MinPrintBed = 10.0;
inline constexpr double MaxPrintBed = 10000.0;

// The seven pieces lying as PrintedPieces lays them, put on as few plates of the bed as a simple
// packing finds: in piece order, row after row, at least half a unit apart and from 0, a new
// plate where the next piece would reach past the bed's depth. Each plate's pieces in piece
// order. Throws PrintSettingsError, naming the piece and both sizes, when one piece alone does
// not fit on the bed; as CheckPrintSettings does for bad settings.
std::vector<std::vector<PieceMesh>> PiecesOnPlates(const PrintSettings& settings, const PrintBed& bed);

// The seven pieces as the viewer shows them, each turned to lie on a face with every downward
// face on the plate (z = 0), laid out in rows at least half a unit apart, x and y from 0 (at the
// default unit within 220 mm either way). In piece order; checks the settings first.
std::array<PieceMesh, PieceCount> PrintedPieces(const PrintSettings& settings);

}  // namespace pelk
