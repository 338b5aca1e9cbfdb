// pelk show: how one line of a list fills the cube, as text.
#include <array>
#include <string>

#include "cli/chosen_line.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/messages.h"
#include "model/cell_grid.h"
#include "model/replay.h"

namespace pelk {

namespace {

// Writes one line per placement, in the order the replay holds them, in the form that
// ShowCommand's description promises, so a change of wording here has to be made there too. The
// entries of p.cells are printed as they stand, which is why a cell entered twice shows up twice.
std::string PlacementText(const ReplayResult& replay) {
    std::string text;
    for (const Placement& p : replay.placements) {
        text += "piece " + std::to_string(p.piece) + " row " + std::to_string(p.row) + " anchor " +
                std::to_string(p.anchor) + " cells";
        for (int cell : p.cells) text += " " + std::to_string(cell);
        text += "\n";
    }
    return text;
}

// Layer z = 0 first; in each, row y = 0 first and column x = 0 first. A cell that two pieces
// share shows the one placed last, as the viewer's picture would.
std::string LayerText(const ReplayResult& replay) {
    std::array<char, CellCount> digit;
    // The declaration leaves the array uninitialised, and cells that no placement covers are
    // printed too, so the dots have to go in before the pieces.
    digit.fill('.');
    for (const Placement& p : replay.placements)
        for (int cell : p.cells) digit[cell] = static_cast<char>('0' + p.piece);
    std::string text;
    for (int z = 0; z < 3; ++z) {
        if (z > 0) text += "\n";
        for (int y = 0; y < 3; ++y) {
            // The array is indexed by grid index, x + 4y + 16z, so the printed cells do not all
            // lie side by side: x = 2, y = 1, z = 1 is entry 22.
            for (int x = 0; x < 3; ++x) text += digit[CellIndex(x, y, z)];
            text += "\n";
        }
    }
    return text;
}

int RunShow(Invocation& invocation) {
    // The count has to be checked before operands[0] and operands[1] are read below.
    invocation.ExpectOperands(2, 2);
    const auto& operands = invocation.Operands();
    const std::int32_t position = Position(operands[1]);
    const ReplayResult replay = ReplayChosenLine(ReadChosenLine(operands[0], position));
    invocation.Io().Out().Write(PlacementText(replay) + "\n" + LayerText(replay));
    return ExitOk;
}

}  // namespace

const CommandSpec ShowCommand{
    .name = "show",
    .operands = "FILE POSITION",
    .summary = "print how one line of a list fills the cube",
    .description =
        "Replays the line at the solution slider's POSITION (a decimal number counting from 0) and\n"
        "prints each piece as 'piece K row R anchor A cells C1 C2 C3 C4' in placement order (grid\n"
        "indices x + 4y + 16z; piece 6 names its last cell twice), a blank line, then the layers\n"
        "z = 0, 1, 2 as grids of piece digits: rows y, columns x, '.' for an empty cell, a blank\n"
        "line between layers.\n",
    .exitInvalid = "the line does not parse or replay, or POSITION is past the end of the list",
    .options = {},
    .run = RunShow,
};

}  // namespace pelk
