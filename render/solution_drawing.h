#pragma once
// One solution of a list, of either kind, as the scene draws it: a described line replayed on the
// grid and drawn piece by piece, each piece at its anchor; a figure solution drawn cell by cell.
#include <cstdint>

#include "model/build_order.h"
#include "model/placed_pieces.h"
#include "model/replay.h"
#include "model/solution_list.h"
#include "model/solution_parser.h"
#include "render/assembly_view.h"
#include "render/view_settings.h"

namespace pelk {

// A figure's bare shape is drawn in this colour, with the edges of its cubes.
inline constexpr Vec3f ShapeColour = {0.72f, 0.72f, 0.70f};

struct DrawnSolution {
    bool described = true;  // a line of rows; false for a figure solution
    ReplayResult replay;    // the described line's replay; empty for a figure solution
    PlacedPieces pieces;
    // How the step view and the playback build it (AssemblyBuild): the way it stands meanwhile,
    // and the order they put the pieces in.
    Build build;
    // A figure's cells, all in cells[0], also where the figure has no filling to show; empty for a
    // described line.
    PlacedPieces shape;
    // The shape lying as the build lies it; empty where the build stands upright.
    PlacedPieces standingShape;
    // The pieces are an image of the line's (MoveToImage): drawn cell by cell, not by its rows.
    bool moved = false;
};

// Moves the solution's pieces by the symmetry of its figure numbered image (SymmetriesOf: the
// figure of a figure list, the cube for a list of lines), as ViewSettings::image asks; its build
// follows. Image 0, a number the figure has no symmetry of, a bare shape and a line that is no
// complete solution leave it as it is.
void MoveToImage(DrawnSolution& solution, const StringList& list, int image);

// Whether the view draws the solution's bare shape instead of its pieces: a figure at step 0, and
// a figure without a filling.
bool ShowsBareShape(const DrawnSolution& solution, const ViewSettings& view);

// How the step view builds solution index of list, as ReadSolution finds it, but read without
// touching CellGrid or SolutionRows: for a caller that says what a step asks while the drawing
// keeps the viewer's state. Throws as ReadSolution does.
Build BuildOfSolution(const StringList& list, std::int32_t index);

// The pieces as the view draws them: standing as they are built where the view shows that
// (StandsAsBuilt), else as the solution places them.
const PlacedPieces& ShownPieces(const DrawnSolution& solution, const ViewSettings& view);

// The figure's shape as the view draws it (its bare shape, and its frame): lying as it is built
// where the view shows the pieces so.
const PlacedPieces& ShownShape(const DrawnSolution& solution, const ViewSettings& view);

// Solution index of list. A described list's line: CellGrid cleared, the line parsed into
// SolutionRows (showLine told it first) and replayed, CellGrid then holding the marked cells. A
// figure list's solution: showLine told its line. Throws, before anything is drawn, for a
// solution that does not exist, parse or replay (or, in a figure list, is no filling). Index 0 of
// a figure list without fillings is the figure's bare shape, with no pieces.
DrawnSolution ReadSolution(const StringList& list, std::int32_t index, const LineObserver& showLine = {});

// Draws the placements of a finished replay, each staged by its piece away from its anchor or left
// out. The current matrix must place cell 0; it is left moved to the last anchor's drawing
// position, for the caller to restore.
void DrawPlacements(const ReplayResult& replay, const Staging& staged = HomeStaging);

// Draws every cell of the placed pieces as a unit cube in its piece's colour, staged by piece.
// The current matrix must place the cell at (0, 0, 0); it is left as it was.
void DrawPlacedPieces(const PlacedPieces& pieces, const Staging& staged = HomeStaging);

// Draws the solution as the view stages it: a described line turned to stand as it is built is
// drawn cell by cell, as a figure solution is.
void DrawSolution(const DrawnSolution& solution, const ViewSettings& view = {});

// ReadSolution, then DrawSolution; the described line's replay.
ReplayResult DrawSolution(const StringList& list, std::int32_t index, const LineObserver& showLine = {},
                          const ViewSettings& view = {});

}  // namespace pelk
