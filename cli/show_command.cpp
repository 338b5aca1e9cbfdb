// pelk show FILE POSITION: how one line of a list fills the cube, as text.
#include <array>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/error_report.h"
#include "cli/help_text.h"
#include "cli/list_file.h"
#include "model/cell_grid.h"
#include "model/errors.h"
#include "model/int_conversion.h"
#include "model/replay.h"
#include "model/solution_parser.h"

namespace pelk {

namespace {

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
    digit.fill('.');
    for (const Placement& p : replay.placements)
        for (int cell : p.cells) digit[cell] = static_cast<char>('0' + p.piece);
    std::string text;
    for (int z = 0; z < 3; ++z) {
        if (z > 0) text += "\n";
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) text += digit[CellIndex(x, y, z)];
            text += "\n";
        }
    }
    return text;
}

}  // namespace

int RunShow(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::cerr << "pelk show: wants a FILE and a POSITION\n" << *CommandHelp("show");
        return ExitUsage;
    }
    try {
        const StringList list = LoadSolutionList(args[0]);
        // The position goes through the viewer's own conversion, so a bad one reads as it would there.
        const std::int32_t position = StrToInt(args[1]);
        const ReplayResult replay = ReplaySolution(ParseLineText(list.Line(position)));
        std::cout << PlacementText(replay) << "\n" << LayerText(replay);
        return ExitOk;
    } catch (const PelkError& e) {
        std::cerr << AsReported(e.what()) << "\n";
        return ExitFailed;
    }
}

}  // namespace pelk
