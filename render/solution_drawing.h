#pragma once
// The assembled cube of one solution line: replayed on the grid, then drawn piece by piece, each
// piece at its anchor.
#include <cstdint>

#include "model/replay.h"
#include "model/solution_list.h"
#include "model/solution_parser.h"

namespace pelk {

// Draws the placements of a finished replay. The current matrix must place cell 0; it is left
// moved to the last anchor's drawing position, for the caller to restore.
void DrawPlacements(const ReplayResult& replay);

// Clears CellGrid, parses line index of list into SolutionRows (showLine is told the line first),
// replays it and draws it with DrawPlacements; CellGrid then holds the marked cells. A line that
// does not exist, parse or replay throws before anything is drawn.
ReplayResult DrawSolution(const StringList& list, std::int32_t index, const LineObserver& showLine = {});

}  // namespace pelk
