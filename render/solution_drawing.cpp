#include "render/solution_drawing.h"

#include <GL/gl.h>

#include "model/cell_grid.h"
#include "render/cube_drawing.h"
#include "render/drawing_position.h"
#include "render/gl_guards.h"

namespace pelk {

void DrawPlacements(const ReplayResult& replay, const Staging& staged) {
    const auto& placements = replay.placements;
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const StagedPiece& stage = staged[i];
        if (stage.drawn) {
            const ScopedMatrix piece;
            // A piece at home takes no move at all, so the assembled cube's frame stays exact.
            if (stage.offset != Vec3f{0.0f, 0.0f, 0.0f}) glTranslatef(stage.offset.x, stage.offset.y, stage.offset.z);
            DrawPiece(placements[i].row);
        }
        if (i + 1 == placements.size()) break;
        // The moves are relative: after each one the origin sits on the next anchor.
        const Vec3f from = DrawingPosition(placements[i].anchor);
        const Vec3f to = DrawingPosition(placements[i + 1].anchor);
        glTranslatef(to.x - from.x, to.y - from.y, to.z - from.z);
    }
}

ReplayResult DrawSolution(const StringList& list, std::int32_t index, const LineObserver& showLine,
                          const ViewSettings& view) {
    ClearGrid(CellGrid);
    SolutionRows = ParseSolutionLine(list, index, showLine);
    const ReplayResult replay = ReplaySolution(SolutionRows);
    DrawPlacements(replay, StageAssembly(replay, view));
    CellGrid = replay.grid;
    return replay;
}

}  // namespace pelk
