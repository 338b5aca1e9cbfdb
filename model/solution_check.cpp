#include "model/solution_check.h"

#include <array>
#include <optional>

#include "model/cell_grid.h"
#include "model/errors.h"
#include "model/replay.h"
#include "model/solution_parser.h"
#include "model/tables.h"

namespace pelk {

namespace {

std::vector<std::string> RuleFaults(const ReplayResult& replay) {
    // The replay only refuses cells past the grid; a cell on the border is as far outside.
    for (const Placement& placement : replay.placements)
        for (int cell : placement.cells)
            if (!IsPlayable(cell))
                return {"Brikken i række " + std::to_string(placement.row) + " går uden for terningen"};

    std::optional<std::string> repeated, overlap, empty;
    std::array<bool, PieceCount> pieceUsed{};
    std::array<bool, CellCount> cellTaken{};
    for (const Placement& placement : replay.placements) {
        if (pieceUsed[placement.piece] && !repeated)
            repeated = "Brik " + std::to_string(placement.piece) + " bruges to gange";
        pieceUsed[placement.piece] = true;
        // Piece 6 names its last cell twice; that is one cell, not an overlap.
        std::array<bool, CellCount> ownCells{};
        for (int cell : placement.cells) {
            if (cellTaken[cell] && !ownCells[cell] && !overlap)
                overlap = "Brikkerne overlapper i celle " + CellName(cell);
            cellTaken[cell] = ownCells[cell] = true;
        }
    }
    for (int cell = 0; cell < CellCount && !empty; ++cell)
        if (IsPlayable(cell) && !cellTaken[cell]) empty = "Celle " + CellName(cell) + " er tom";

    std::vector<std::string> faults;
    for (auto* fault : {&repeated, &overlap, &empty})
        if (*fault) faults.push_back(**fault);
    return faults;
}

}  // namespace

std::vector<std::string> FindSolutionFaults(std::string_view line) {
    try {
        return RuleFaults(ReplaySolution(ParseLineText(line)));
    } catch (const ConversionError& e) {
        return {e.what()};
    } catch (const ReplayError& e) {
        return {e.what()};
    }
}

}  // namespace pelk
