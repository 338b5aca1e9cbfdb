/*
 * Works out, as plain values and without drawing, which pieces a view shows and where they stand.
 * A build is chosen from the placed pieces first; its order then decides which pieces count as
 * placed at the view's step. Staging and dimming both take an order as an argument and must be
 * given the same one, or the legend would dim other pieces than the picture leaves out.
 */
#include "render/assembly_view.h"

#include <algorithm>

#include "render/drawing_position.h"

namespace pelk {

namespace {

// The clamp keeps placed - 1 a valid index into the order once zero is ruled out, whatever step
// the view carries.
int PlacedCount(const ViewSettings& view) { return std::clamp(view.step, 0, PieceCount); }

bool IsHidden(const ViewSettings& view, int piece) { return (view.hidden >> piece) & 1u; }

}  // namespace

Build AssemblyBuild(const PlacedPieces& pieces) {
    if (IsCompleteSolution(pieces)) return ChooseBuild(pieces);
    Build kept{BuildStance::Upright, pieces, {}};
    kept.order.pieces = pieces.order;
    return kept;
}

PieceOrder AssemblyOrder(const PlacedPieces& pieces) { return AssemblyBuild(pieces).order.pieces; }

bool StandsAsBuilt(const ViewSettings& view) { return view.asBuilt || ShowsAssemblySteps(view); }

StepDemand StepDemandOf(const Build& build, const ViewSettings& view) {
    StepDemand demand;
    if (!StandsAsBuilt(view)) return demand;
    // Set before the return for step 0, so the empty cube already has the build's stance.
    demand.stance = build.stance;
    const int placed = PlacedCount(view);
    if (placed == 0) return demand;
    demand.step = placed;
    demand.piece = build.order.pieces[static_cast<std::size_t>(placed - 1)];
    const auto names = [&](const std::vector<int>& pieces) {
        return std::find(pieces.begin(), pieces.end(), demand.piece) != pieces.end();
    };
    demand.held = names(build.order.held);
    demand.blocked = names(build.order.blocked);
    return demand;
}

Vec3f PieceCentre(const PlacedPieces& pieces, int piece) {
    const auto& cells = pieces.cells[static_cast<std::size_t>(piece)];
    if (cells.empty()) return {0.0f, 0.0f, 0.0f};
    double x = 0, y = 0, z = 0;
    for (const FigureCell& cell : cells) {
        const Vec3f at = DrawingPosition(cell);
        x += at.x, y += at.y, z += at.z;
    }
    const double count = static_cast<double>(cells.size());
    return {static_cast<float>(x / count), static_cast<float>(y / count), static_cast<float>(z / count)};
}

Vec3f FigureCentre(const PlacedPieces& pieces) {
    const CellBounds bounds = BoundsOf(pieces);
    const Vec3f low = DrawingPosition(bounds.min), high = DrawingPosition(bounds.max);
    return {(low.x + high.x) / 2.0f, (low.y + high.y) / 2.0f, (low.z + high.z) / 2.0f};
}

float ArrivalHeightOf(const PlacedPieces& pieces) {
    const CellBounds bounds = BoundsOf(pieces);
    // The lowest and the highest layer both count, hence the + 1: layers 0 to 4 give 5, which
    // beats ArrivalHeight's 3.
    return std::max(ArrivalHeight, static_cast<float>(bounds.max.z - bounds.min.z + 1));
}

Staging StageAssembly(const PlacedPieces& pieces, const PieceOrder& order, const ViewSettings& view) {
    Staging staging{};
    // StagedPiece starts out as drawn, so a piece that order does not name would otherwise appear.
    for (StagedPiece& piece : staging) piece.drawn = false;
    const int placed = PlacedCount(view);
    const Vec3f centre = view.explode != 0.0f ? FigureCentre(pieces) : Vec3f{};
    for (int i = 0; i < PieceCount; ++i) {
        const int k = order[static_cast<std::size_t>(i)];
        StagedPiece& piece = staging[static_cast<std::size_t>(k)];
        piece.drawn = i < placed && !IsHidden(view, k);
        if (view.explode != 0.0f) {
            const Vec3f own = PieceCentre(pieces, k);
            piece.offset = {view.explode * (own.x - centre.x), view.explode * (own.y - centre.y),
                            view.explode * (own.z - centre.z)};
        }
        // With nothing placed, placed - 1 is -1 and no piece is raised here. At arriving 0.25 and
        // a height of 3 the piece stands 0.75 * 3 = 2.25 up, added to its explode offset.
        if (i == placed - 1)
            piece.offset.y += (1.0f - std::clamp(view.arriving, 0.0f, 1.0f)) * ArrivalHeightOf(pieces);
        if ((view.lift.away >> k) & 1u) piece.drawn = false;
        if (view.lift.piece == k) piece.offset.y += std::clamp(view.lift.height, 0.0f, 1.0f) * ArrivalHeightOf(pieces);
    }
    return staging;
}

std::uint8_t DimmedPieces(const PieceOrder& order, const ViewSettings& view) {
    constexpr unsigned everyPiece = (1u << PieceCount) - 1u;
    unsigned placed = 0;
    for (int i = 0; i < PlacedCount(view); ++i) placed |= 1u << order[static_cast<std::size_t>(i)];
    // With pieces 1 and 4 placed and none hidden, placed is 18 and the result 127 - 18 = 109. The
    // mask drops the bits above piece 6 that ~ sets.
    return static_cast<std::uint8_t>((view.hidden | ~placed) & everyPiece);
}

bool ShowsAssemblySteps(const ViewSettings& view) { return view.step < PieceCount || view.arriving < 1.0f; }

}  // namespace pelk
