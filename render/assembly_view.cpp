#include "render/assembly_view.h"

#include <algorithm>

#include "render/drawing_position.h"

namespace pelk {

namespace {

int PlacedCount(const ViewSettings& view) { return std::clamp(view.step, 0, PieceCount); }

bool IsHidden(const ViewSettings& view, int piece) { return (view.hidden >> piece) & 1u; }

}  // namespace

Vec3f PieceCentre(const Placement& placement) {
    double x = 0, y = 0, z = 0;
    int count = 0;
    for (std::size_t i = 0; i < placement.cells.size(); ++i) {
        const int cell = placement.cells[i];
        if (std::find(placement.cells.begin(), placement.cells.begin() + i, cell) != placement.cells.begin() + i)
            continue;
        const Vec3f at = DrawingPosition(cell);
        x += at.x, y += at.y, z += at.z;
        ++count;
    }
    return {static_cast<float>(x / count), static_cast<float>(y / count), static_cast<float>(z / count)};
}

Staging StageAssembly(const ReplayResult& replay, const ViewSettings& view) {
    Staging staging{};
    const int placed = PlacedCount(view);
    for (int i = 0; i < PieceCount; ++i) {
        const Placement& placement = replay.placements[static_cast<std::size_t>(i)];
        StagedPiece& piece = staging[static_cast<std::size_t>(i)];
        piece.drawn = i < placed && !IsHidden(view, placement.piece);
        if (view.explode != 0.0f) {
            const Vec3f centre = PieceCentre(placement);
            piece.offset = {view.explode * (centre.x - CubeCentre.x), view.explode * (centre.y - CubeCentre.y),
                            view.explode * (centre.z - CubeCentre.z)};
        }
        if (i == placed - 1) piece.offset.y += (1.0f - std::clamp(view.arriving, 0.0f, 1.0f)) * ArrivalHeight;
    }
    return staging;
}

std::uint8_t DimmedPieces(const ReplayResult& replay, const ViewSettings& view) {
    // A line may name a piece twice and leave another out: a piece counts as placed once any of
    // the first view.step placements is of it.
    constexpr unsigned everyPiece = (1u << PieceCount) - 1u;
    unsigned placed = 0;
    for (int i = 0; i < PlacedCount(view); ++i) placed |= 1u << replay.placements[static_cast<std::size_t>(i)].piece;
    return static_cast<std::uint8_t>((view.hidden | ~placed) & everyPiece);
}

}  // namespace pelk
