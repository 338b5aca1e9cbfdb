#pragma once
// Places the seven pieces of a line one after the other, each with its first cell on the lowest
// free cell of the grid, without testing any cell first.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/cell_grid.h"
#include "model/solution_parser.h"

namespace pelk {

struct Placement {
    std::int32_t row;
    int piece;
    int anchor;
    std::array<int, 4> cells;  // piece 6 names its last cell twice
};

struct ReplayResult {
    std::array<Placement, 7> placements;
    Grid grid;  // the cleared grid with every placed cell marked
};

// Row put with its first cell on anchor: its piece and the cells it occupies, before any grid is
// consulted. Throws ReplayError for a row outside the table or cells past the grid.
Placement PlaceRow(std::int32_t row, int anchor);

// The lowest free cell above anchor. Throws ReplayError when there is none up to the grid's end.
int NextAnchor(const Grid& grid, int anchor);

// Throws ReplayError, before anything is marked, for a row outside the table ("Ugyldig række %d"),
// a placement that reaches past the grid ("Brikken i række %d går uden for terningen") or no
// free cell left for the next anchor ("Ingen ledig celle til næste brik").
ReplayResult ReplaySolution(const Rows& rows);

// What ReplaySolution throws, as a value for a caller that goes on after a line that fails.
struct ReplayFault {
    enum class Kind { NoSuchRow, OutsideTheCube, NoFreeCell };
    Kind kind;
    std::int32_t row;  // the row the message names; none for NoFreeCell
};

// The fault's message, as ReplayError carries it; appended to text, for a caller that reuses one.
std::string ReplayFaultText(const ReplayFault& fault);
void AppendReplayFaultText(std::string& text, const ReplayFault& fault);

// ReplaySolution without the exception: the fault where it would throw (result then holds the
// pieces placed before it), else nothing and result is the replay.
std::optional<ReplayFault> TryReplaySolution(const Rows& rows, ReplayResult& result);

}  // namespace pelk
