/*
 * Checks one line in three stages: conversion to rows, replay, and the puzzle's rules. A fault in
 * either of the first two ends the check with that single fault, since the next stage needs its
 * result. Faults stay values until AppendFaultText words them, borrowing the texts of the parser
 * and the replay for their kinds.
 */
#include "model/solution_check.h"

#include "model/cell_grid.h"
#include "model/errors.h"
#include "model/solution_parser.h"
#include "model/tables.h"

namespace pelk {

namespace {

// Needs a replay that ended without a fault, since its cells index the arrays below. A piece
// outside the cube is reported alone; otherwise each rule adds at most one fault, which keeps
// within the list's three places.
SolutionFaultList RuleFaults(const ReplayResult& replay) {
    SolutionFaultList faults;
    // The replay only refuses cells past the grid; a cell on the border is as far outside.
    for (const Placement& placement : replay.placements)
        for (int cell : placement.cells)
            if (!IsPlayable(cell)) {
                faults.Add({SolutionFault::Kind::Replay, {}, {ReplayFault::Kind::OutsideTheCube, placement.row}});
                return faults;
            }

    // -1 means not found, as 0 is a valid piece and a valid cell index.
    int repeated = -1, overlap = -1, empty = -1;
    std::array<bool, PieceCount> pieceUsed{};
    std::array<bool, CellCount> cellTaken{};
    for (const Placement& placement : replay.placements) {
        if (pieceUsed[placement.piece] && repeated < 0) repeated = placement.piece;
        pieceUsed[placement.piece] = true;
        // Piece 6 names its last cell twice; that is one cell, not an overlap.
        std::array<bool, CellCount> ownCells{};
        for (int cell : placement.cells) {
            // For piece 6 with cells a, b, c, c the second c is taken but its own, so it does not
            // count. The overlap kept is the first met in the line's order, not the lowest cell.
            if (cellTaken[cell] && !ownCells[cell] && overlap < 0) overlap = cell;
            cellTaken[cell] = ownCells[cell] = true;
        }
    }
    // Stops at the first hit, so this is the empty cell with the lowest index.
    for (int cell = 0; cell < CellCount && empty < 0; ++cell)
        if (IsPlayable(cell) && !cellTaken[cell]) empty = cell;

    if (repeated >= 0) faults.Add({SolutionFault::Kind::PieceTwice, {}, {}, repeated});
    if (overlap >= 0) faults.Add({SolutionFault::Kind::Overlap, {}, {}, overlap});
    if (empty >= 0) faults.Add({SolutionFault::Kind::EmptyCell, {}, {}, empty});
    return faults;
}

}  // namespace

SolutionFaultList CheckSolutionLine(std::string_view line) {
    const LineText read = ReadLineText(line);
    if (!read.converts) {
        SolutionFaultList faults;
        // The field is a view into the caller's line, so nothing is copied here.
        faults.Add({SolutionFault::Kind::NotAnInteger, read.badField, {}});
        return faults;
    }
    ReplayResult replay;
    if (const auto fault = TryReplaySolution(read.rows, replay)) {
        SolutionFaultList faults;
        faults.Add({SolutionFault::Kind::Replay, {}, *fault});
        return faults;
    }
    return RuleFaults(replay);
}

void AppendFaultText(std::string& text, const SolutionFault& fault) {
    switch (fault.kind) {
    case SolutionFault::Kind::NotAnInteger:
        AppendConversionText(text, fault.field);
        return;
    case SolutionFault::Kind::Replay:
        AppendReplayFaultText(text, fault.replay);
        return;
    case SolutionFault::Kind::PieceTwice:
        text += "Brik ";
        text += std::to_string(fault.number);
        text += " bruges to gange";
        return;
    case SolutionFault::Kind::Overlap:
        text += "Brikkerne overlapper i celle ";
        text += CellName(fault.number);
        return;
    case SolutionFault::Kind::EmptyCell:
        text += "Celle ";
        text += CellName(fault.number);
        text += " er tom";
        return;
    }
}

std::vector<std::string> FindSolutionFaults(std::string_view line) {
    std::vector<std::string> texts;
    // The faults view into line, which outlives the loop; each text is built directly in its place
    // in the vector.
    for (const SolutionFault& fault : CheckSolutionLine(line)) AppendFaultText(texts.emplace_back(), fault);
    return texts;
}

}  // namespace pelk
