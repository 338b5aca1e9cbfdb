#include "model/solution_check.h"

#include <array>

#include "model/cell_grid.h"
#include "model/errors.h"
#include "model/replay.h"
#include "model/solution_parser.h"
#include "model/tables.h"

namespace pelk {

namespace {

std::optional<std::string> RuleFault(const ReplayResult& replay) {
    std::array<bool, PieceCount> pieceUsed{};
    std::array<bool, CellCount> cellTaken{};
    for (const Placement& placement : replay.placements) {
        // The replay only refuses cells past the grid; a cell on the border is as far outside.
        for (int cell : placement.cells)
            if (!IsPlayable(cell))
                return "Brikken i række " + std::to_string(placement.row) + " går uden for terningen";
        if (pieceUsed[placement.piece]) return "Brik " + std::to_string(placement.piece) + " bruges to gange";
        pieceUsed[placement.piece] = true;
        // Piece 6 names its last cell twice; that is one cell, not an overlap.
        std::array<bool, CellCount> ownCells{};
        for (int cell : placement.cells) {
            if (cellTaken[cell] && !ownCells[cell])
                return "Brikkerne overlapper i celle " + std::to_string(cell);
            cellTaken[cell] = ownCells[cell] = true;
        }
    }
    for (int cell = 0; cell < CellCount; ++cell)
        if (IsPlayable(cell) && !cellTaken[cell]) return "Celle " + std::to_string(cell) + " er tom";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FindSolutionFault(std::string_view line) {
    try {
        return RuleFault(ReplaySolution(ParseLineText(line)));
    } catch (const ConversionError& e) {
        return e.what();
    } catch (const ReplayError& e) {
        return e.what();
    }
}

}  // namespace pelk
