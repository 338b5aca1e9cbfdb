#include "cli/commands/instruction_sheet.h"

#include <algorithm>

#include "render/assembly_view.h"

namespace pelk {

SheetPlan PlanSheet(const PlacedPieces& solution) {
    SheetPlan plan;
    plan.build = AssemblyBuild(solution);
    const PlacedPieces& pieces = plan.build.standing;
    const PieceOrder& order = plan.build.order.pieces;
    const BuildOrder& build = plan.build.order;
    int previous = 0;
    for (int i = 0; i < PieceCount; ++i) {
        SheetStep& step = plan.steps[static_cast<std::size_t>(i)];
        step.piece = order[static_cast<std::size_t>(i)];
        double best = SeenArea(pieces, order, i, SheetAngles[static_cast<std::size_t>(previous)]);
        step.angle = previous;
        for (int a = 0; a < static_cast<int>(SheetAngles.size()); ++a) {
            const double seen = SeenArea(pieces, order, i, SheetAngles[static_cast<std::size_t>(a)]);
            if (seen > best + 1e-9) best = seen, step.angle = a;
        }
        previous = step.angle;
        const auto& cells = pieces.cells[static_cast<std::size_t>(step.piece)];
        if (!cells.empty()) {
            const auto [low, high] = std::minmax_element(cells.begin(), cells.end(),
                                                         [](const FigureCell& a, const FigureCell& b) { return a.z < b.z; });
            step.lowestLayer = low->z;
            step.highestLayer = high->z;
        }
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
