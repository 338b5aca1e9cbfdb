/*
 * Replays a line's seven rows on the grid, each piece anchored on the lowest free cell above the
 * previous anchor. The work is done by functions that return a fault as a value; the throwing ones
 * wrap them and turn the same fault into a ReplayError, so both ways give one message.
 */
#include "model/replay.h"

#include <string>

#include "model/errors.h"
#include "model/tables.h"

namespace pelk {

namespace {

std::optional<ReplayFault> TryPlaceRow(std::int32_t row, int anchor, Placement& placement) {
    // Tested first, because the row indexes the table on the next line.
    if (!RowExists(row)) return ReplayFault{ReplayFault::Kind::NoSuchRow, row};
    const OrientationRow& steps = OrientationTable[static_cast<std::size_t>(row)];
    // Each step counts from the cell before it: steps 1, 2 and 3 from anchor 10 give cells 10, 11,
    // 13 and 16. The placement is filled before its cells are tested, so after OutsideTheCube it
    // holds cells that must not be used as indices.
    placement = {row, PieceOfRow(row), anchor,
                 {anchor, anchor + steps.s1, anchor + steps.s1 + steps.s2, anchor + steps.s1 + steps.s2 + steps.s3}};
    for (int cell : placement.cells)
        if (cell < 0 || cell >= CellCount) return ReplayFault{ReplayFault::Kind::OutsideTheCube, row};
    return std::nullopt;
}

// The lowest free cell above anchor, or nothing up to the grid's end.
std::optional<int> TryNextAnchor(const Grid& grid, int anchor) {
    for (int cell = anchor + 1; cell < CellCount; ++cell)
        if (grid[static_cast<std::size_t>(cell)] == 0) return cell;
    return std::nullopt;
}

}  // namespace

void AppendReplayFaultText(std::string& text, const ReplayFault& fault) {
    switch (fault.kind) {
    case ReplayFault::Kind::NoSuchRow:
        text += "Ugyldig række ";
        text += std::to_string(fault.row);
        return;
    case ReplayFault::Kind::OutsideTheCube:
        text += "Brikken i række ";
        text += std::to_string(fault.row);
        text += " går uden for terningen";
        return;
    case ReplayFault::Kind::NoFreeCell:
        break;
    }
    // Reached by NoFreeCell, which names no row.
    text += "Ingen ledig celle til næste brik";
}

std::string ReplayFaultText(const ReplayFault& fault) {
    std::string text;
    AppendReplayFaultText(text, fault);
    return text;
}

Placement PlaceRow(std::int32_t row, int anchor) {
    Placement placement{};
    if (const auto fault = TryPlaceRow(row, anchor, placement)) throw ReplayError(ReplayFaultText(*fault));
    return placement;
}

int NextAnchor(const Grid& grid, int anchor) {
    if (const auto next = TryNextAnchor(grid, anchor)) return *next;
    throw ReplayError(ReplayFaultText({ReplayFault::Kind::NoFreeCell, 0}));
}

std::optional<ReplayFault> TryReplaySolution(const Rows& rows, ReplayResult& result) {
    // Clears what an earlier line left in a reused result, so after a fault the later placements
    // are zero.
    result = ReplayResult{};
    ClearGrid(result.grid);

    int anchor = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Placement& placement = result.placements[i];
        if (const auto fault = TryPlaceRow(rows[i], anchor, placement)) return fault;
        // Overlaps are replayed as listed: a cell already taken is simply taken again.
        for (int cell : placement.cells) result.grid[static_cast<std::size_t>(cell)] = 1;
        // No search after the last piece: a correct line has then filled the cube, and the search
        // would report a fault. For the others it must follow the marking above, or the next
        // anchor could be a cell this piece has just taken.
        if (i + 1 < rows.size()) {
            const std::optional<int> next = TryNextAnchor(result.grid, anchor);
            if (!next) return ReplayFault{ReplayFault::Kind::NoFreeCell, 0};
            anchor = *next;
        }
    }
    return std::nullopt;
}

ReplayResult ReplaySolution(const Rows& rows) {
    ReplayResult result;
    if (const auto fault = TryReplaySolution(rows, result)) throw ReplayError(ReplayFaultText(*fault));
    return result;
}

}  // namespace pelk
