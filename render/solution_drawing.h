#pragma once
// The assembled cube of one solution line: replayed on the grid, then drawn piece by piece, each
// piece at its anchor.
#include <cstdint>

#include "model/replay.h"
#include "model/solution_list.h"
#include "model/solution_parser.h"
#include "render/assembly_view.h"
#include "render/view_settings.h"

namespace pelk {

// Draws the placements of a finished replay, each staged[i] away from its anchor or left out. The
// current matrix must place cell 0; it is left moved to the last anchor's drawing position, for the
// caller to restore.
void DrawPlacements(const ReplayResult& replay, const Staging& staged = HomeStaging);

// Clears CellGrid, parses line index of list into SolutionRows (showLine is told the line first),
// replays it and draws it with DrawPlacements as the view stages it; CellGrid then holds the marked
// cells. A line that does not exist, parse or replay throws before anything is drawn.
ReplayResult DrawSolution(const StringList& list, std::int32_t index, const LineObserver& showLine = {},
                          const ViewSettings& view = {});

}  // namespace pelk
