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
#include <span>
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
    // Each piece's number sunk into it as a die's pits, so that pieces printed in one colour can
    // be told apart: piece k gets k + 1 pits (MarkPits) in a face that faces up as the piece
    // lies printed, where it can one of the cube's outside in line 0 of the complete list, the
    // line the viewer shows first (LyingForMark).
    bool marks = false;
};

// The pits of a mark, in units: squares an eighth of the unit across and a sixteenth deep, on
// the points of a 3 x 3 grid a quarter of the unit apart around the middle of the face. They keep
// at least a sixteenth of the unit inside the face's flat middle, so marks want the gap and the
// bevel together at most an eighth of the unit.
inline constexpr double MarkPitSide = 1.0 / 8;
inline constexpr double MarkPitDepth = 1.0 / 16;
inline constexpr double MarkPitPitch = 1.0 / 4;

// The pits that mark piece k: k + 1, from one to seven.
constexpr int MarkPits(int piece) { return piece + 1; }

// Where the pits of a mark of n pits (1..7) lie on the 3 x 3 grid, each as (column, row) from -1
// to 1: a die's faces for one to six, and seven as six with the middle added.
std::vector<std::array<int, 2>> MarkPattern(int pits);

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

// Throws PrintSettingsError for the first value out of range (NaN is out of every range), and
// with marks for a gap and bevel that leave the pits no room.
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

// One face of one cell of a solid, to carry a mark: axis 0, 1 or 2 (x, y, z) and side +1 or -1.
struct MarkedFace {
    FigureCell cell;
    int axis = 2;
    int side = 1;
    int pits = 1;  // 1..7
};

// SolidOfCells with the face's pits sunk into it (settings.marks is not consulted). Throws
// std::invalid_argument when the face is not on the surface, or the pits are not 1..7; as
// SolidOfCells does otherwise, and PrintSettingsError where the pits find no room.
PieceMesh SolidOfCells(const std::vector<FigureCell>& cells, const PrintSettings& settings, const MarkedFace& mark);

// How a piece lies to print with its mark, and the face that carries it: an upward face (axis
// 2, side +1) of a cell, its pits MarkPits(piece). Of the lyings with nothing overhanging and
// their upward faces the one preferred is, in turn: a face of the outside of the first solution
// (it lies on no other piece when the pieces are assembled so), the lying PrintedPieces gives,
// the lower lying (then the one longer along x), the face of the outside in more of the
// solutions, the higher face. A face is of a solution's outside when a turn that takes the
// assembled piece onto the lying takes that face onto one with no cell beyond it. Cells from 0,
// sorted. Throws std::invalid_argument for no solutions or one whose piece is not the piece's
// shape.
struct MarkedLying {
    std::vector<FigureCell> cells;
    MarkedFace face;
    bool outsideInFirst = false;  // the face lies on no other piece in solutions.front()
    int outsideIn = 0;            // in how many of the solutions it lies on none
};
MarkedLying LyingForMark(int piece, std::span<const PlacedPieces> solutions);

// The cube's 1440 solutions in the order of the complete list, line 0 first: the assemblies the
// marks are placed by.
const std::vector<PlacedPieces>& CubeSolutions();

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
