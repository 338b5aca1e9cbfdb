#include "model/replay.h"

#include <string>

#include "model/errors.h"
#include "model/tables.h"

namespace pelk {

Placement PlaceRow(std::int32_t row, int anchor) {
    if (!RowExists(row)) throw ReplayError("Ugyldig række " + std::to_string(row));
    const OrientationRow& steps = OrientationTable[static_cast<std::size_t>(row)];
    Placement placement{row, PieceOfRow(row), anchor,
                        {anchor, anchor + steps.s1, anchor + steps.s1 + steps.s2,
                         anchor + steps.s1 + steps.s2 + steps.s3}};
    for (int cell : placement.cells)
        if (cell < 0 || cell >= CellCount)
            throw ReplayError("Brikken i række " + std::to_string(row) + " går uden for terningen");
    return placement;
}

int NextAnchor(const Grid& grid, int anchor) {
    for (int cell = anchor + 1; cell < CellCount; ++cell)
        if (grid[static_cast<std::size_t>(cell)] == 0) return cell;
    throw ReplayError("Ingen ledig celle til næste brik");
}

ReplayResult ReplaySolution(const Rows& rows) {
    ReplayResult result{};
    ClearGrid(result.grid);

    int anchor = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Placement& placement = result.placements[i] = PlaceRow(rows[i], anchor);
        // Overlaps are replayed as listed: a cell already taken is simply taken again.
        for (int cell : placement.cells) result.grid[static_cast<std::size_t>(cell)] = 1;
        if (i + 1 < rows.size()) anchor = NextAnchor(result.grid, anchor);
    }
    return result;
}

}  // namespace pelk
