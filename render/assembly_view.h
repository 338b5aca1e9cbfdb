#pragma once
// How the view settings stage the pieces of a replayed line: which of them are drawn, how far each
// stands from its home (pulled apart, or still sliding in from above), and which legend entries
// are dimmed. Plain data worked out from the replay; the drawing applies it.
#include <array>
#include <cstdint>

#include "model/replay.h"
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

// One placed piece as the view shows it.
struct StagedPiece {
    bool drawn = true;
    Vec3f offset = {0.0f, 0.0f, 0.0f};  // from its home, in drawing coordinates
    bool operator==(const StagedPiece&) const = default;
};

// In placement order, like ReplayResult::placements.
using Staging = std::array<StagedPiece, PieceCount>;

// Every piece drawn at home: the assembled cube.
inline constexpr Staging HomeStaging = {};

// The mean of the piece's cells in drawing coordinates (a cell named twice counts once).
Vec3f PieceCentre(const Placement& placement);

// The first view.step pieces in placement order, less the hidden ones; each moved away from the
// cube's centre by view.explode times its own centre's offset, and the last of the first view.step
// raised by (1 - view.arriving) times ArrivalHeight. Steps outside 0..PieceCount and arrivals
// outside 0..1 are taken as the nearest end.
Staging StageAssembly(const ReplayResult& replay, const ViewSettings& view);

// Bit k set: piece k is hidden, or none of the first view.step placements is of it.
std::uint8_t DimmedPieces(const ReplayResult& replay, const ViewSettings& view);

}  // namespace pelk
