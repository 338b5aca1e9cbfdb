/*
 * Works out, without drawing, what a building sheet shows of one solution. PlanSheet takes the
 * build from AssemblyBuild, picks one of the fixed corners by comparing SheetSeenArea for each,
 * then fills the steps in build order. LayerText turns a filled step into its Danish label.
 */
#include "cli/commands/instruction_sheet.h"

#include <algorithm>

#include "render/assembly_view.h"

namespace pelk {

double SheetSeenArea(const PlacedPieces& standing, const PieceOrder& order, const SheetAngle& angle) {
    double seen = 0;
    for (int i = 0; i < PieceCount; ++i) seen += SeenArea(standing, order, i, angle);
    return seen;
}

SheetPlan PlanSheet(const PlacedPieces& solution) {
    SheetPlan plan;
    // Set before the references below, which point into plan.build. The angle and the layers are
    // worked out on the pieces as they stand while being built, not on the solution as passed in.
    plan.build = AssemblyBuild(solution);
    const PlacedPieces& pieces = plan.build.standing;
    const PieceOrder& order = plan.build.order.pieces;
    const BuildOrder& build = plan.build.order;
    // One corner for every step, so that the picture stays put while the pieces go in.
    double best = -1;
    for (int a = 0; a < static_cast<int>(SheetAngles.size()); ++a) {
        const double seen = SheetSeenArea(pieces, order, SheetAngles[static_cast<std::size_t>(a)]);
        // The margin keeps rounding from deciding: sums of 12 and 12.0000000001 count as a tie,
        // and the earlier corner stays.
        if (seen > best + 1e-9) best = seen, plan.angle = a;
    }
    for (int i = 0; i < PieceCount; ++i) {
        SheetStep& step = plan.steps[static_cast<std::size_t>(i)];
        step.piece = order[static_cast<std::size_t>(i)];
        const auto& cells = pieces.cells[static_cast<std::size_t>(step.piece)];
        // minmax_element returns the end of an empty range, which must not be read; a piece
        // without cells keeps layers 0 and 0.
        if (!cells.empty()) {
            const auto [low, high] = std::minmax_element(cells.begin(), cells.end(),
                                                         [](const FigureCell& a, const FigureCell& b) { return a.z < b.z; });
            step.lowestLayer = low->z;
            step.highestLayer = high->z;
        }
        // order lists every step's piece, while held and blocked list only the pieces concerned,
        // so each is searched for the piece number, not the step number.
        step.held = std::find(build.held.begin(), build.held.end(), step.piece) != build.held.end();
        step.blocked = std::find(build.blocked.begin(), build.blocked.end(), step.piece) != build.blocked.end();
    }
    return plan;
}

std::string LayerText(const SheetStep& step) {
    std::string text = "lag " + std::to_string(step.lowestLayer + 1);
    if (step.highestLayer != step.lowestLayer) text += "\u2013" + std::to_string(step.highestLayer + 1);
    return text;
}

}  // namespace pelk
