#pragma once
// How the view settings stage the pieces of a solution: which of them are drawn, how far each
// stands from its home (pulled apart, or still sliding in from above), and which legend entries
// are dimmed. Plain data worked out from the placed pieces; the drawing applies it. The step view
// and the playback put the pieces in in the order a person can build them: the build order.
#include <array>
#include <cstdint>

#include "model/build_order.h"
#include "model/placed_pieces.h"
#include "model/tables.h"
#include "render/view_settings.h"

namespace pelk {

// The centre of the assembled cube, in drawing coordinates from the centre of the cube on cell 0.
inline constexpr Vec3f CubeCentre = {1.0f, 1.0f, 1.0f};

// How far above its place, in cube widths, a piece starts sliding in: three layers up, every
// piece starts clear of the cube, however low its place.
inline constexpr float ArrivalHeight = 3.0f;

// The legend draws a dimmed piece in this share of its colour.
inline constexpr float DimmedShare = 0.4f;

// One piece as the view shows it.
struct StagedPiece {
    bool drawn = true;
    Vec3f offset = {0.0f, 0.0f, 0.0f};  // from its home, in drawing coordinates
    bool operator==(const StagedPiece&) const = default;
};

// By piece number.
using Staging = std::array<StagedPiece, PieceCount>;

// Every piece drawn at home: the assembled figure.
inline constexpr Staging HomeStaging = {};

// How the step view, the playback and the printed steps build the pieces: ChooseBuild of a
// complete solution; a line that is none (a piece named twice, pieces on one cell) stands upright
// and keeps the order it places them in.
Build AssemblyBuild(const PlacedPieces& pieces);

// The order the pieces go in: AssemblyBuild's.
PieceOrder AssemblyOrder(const PlacedPieces& pieces);

// Whether the view shows the solution standing as it is built: while it shows the building
// (ShowsAssemblySteps), or when asked to (ViewSettings::asBuilt).
bool StandsAsBuilt(const ViewSettings& view);

// What the step the view shows asks of the builder, besides lowering the piece: the way the
// solution stands while it is built, and whether the piece that goes in at that step (the last of
// the first view.step) must be held up or cannot come down from above. Nothing is asked while the
// view shows the whole solution on its own bottom.
struct StepDemand {
    BuildStance stance = BuildStance::Upright;
    int step = 0;    // pieces in, the step's own piece counted: 1 for the first
    int piece = -1;  // the step's piece; -1 before the first step
    bool held = false;
    bool blocked = false;
    bool operator==(const StepDemand&) const = default;
};
StepDemand StepDemandOf(const Build& build, const ViewSettings& view);

// The mean of the piece's cells in drawing coordinates; the origin for a piece without cells.
Vec3f PieceCentre(const PlacedPieces& pieces, int piece);

// The centre of the smallest box around every cell, in drawing coordinates: CubeCentre for the cube.
Vec3f FigureCentre(const PlacedPieces& pieces);

// How far above its place a piece starts sliding in: ArrivalHeight, or the figure's height where
// that is more, so that every piece starts clear of the figure.
float ArrivalHeightOf(const PlacedPieces& pieces);

// The first view.step pieces of order, less the hidden ones; each moved away from the figure's
// centre by view.explode times its own centre's offset, and the last of the first view.step
// raised by (1 - view.arriving) times ArrivalHeightOf. Pieces lifted away (view.lift) are not
// drawn, and the lift's piece on its way stands its share of ArrivalHeightOf higher. Steps outside 0..PieceCount and arrivals
// outside 0..1 are taken as the nearest end.
Staging StageAssembly(const PlacedPieces& pieces, const PieceOrder& order, const ViewSettings& view);

// Bit k set: piece k is hidden, or not among the first view.step pieces of order.
std::uint8_t DimmedPieces(const PieceOrder& order, const ViewSettings& view);

// Whether the view shows part of an assembly (fewer than all pieces, or one still sliding in),
// so that the legend numbers the pieces by their place in the order.
bool ShowsAssemblySteps(const ViewSettings& view);

}  // namespace pelk
