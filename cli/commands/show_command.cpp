// pelk show: how one line of a list fills the cube, as text.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/commands/chosen_line.h"
#include "cli/commands.h"
#include "cli/io/console.h"
#include "cli/io/line_reader.h"
#include "cli/failures.h"
#include "cli/io/json_output.h"
#include "model/build_order.h"
#include "model/cell_grid.h"
#include "model/cube_symmetry.h"
#include "model/errors.h"
#include "model/figure.h"
#include "model/figure_drawing.h"
#include "model/piece_names.h"
#include "model/placed_pieces.h"
#include "model/replay.h"
#include "model/solution_classes.h"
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

// The layers top first, as figure files draw them: layer z = 2 first; in each, row y = 0 first
// and column x = 0 first. A cell that two pieces share shows the one placed last, as the viewer's
// picture would. Each layer a list of its rows.
std::vector<std::vector<std::string>> CubeLayers(const ReplayResult& replay) {
    std::array<char, CellCount> digit;
    digit.fill('.');
    for (const Placement& p : replay.placements)
        for (int cell : p.cells) digit[cell] = static_cast<char>('0' + p.piece);
    std::vector<std::vector<std::string>> layers;
    for (int z = 2; z >= 0; --z) {
        auto& layer = layers.emplace_back();
        for (int y = 0; y < 3; ++y) {
            std::string& row = layer.emplace_back();
            for (int x = 0; x < 3; ++x) row += digit[CellIndex(x, y, z)];
        }
    }
    return layers;
}

// The layers under a line that says their order, a blank line between two.
std::string LayersText(const std::vector<std::vector<std::string>>& layers) {
    std::string text = "layers, top first:\n";
    for (std::size_t n = 0; n < layers.size(); ++n) {
        if (n > 0) text += "\n";
        for (const std::string& row : layers[n]) text += row + "\n";
    }
    return text;
}

// The pieces the line places, each as the sheets and the 3MF objects name it.
std::string PiecesText(const PlacedPieces& pieces) {
    std::string text = "pieces:";
    const char* between = " ";
    for (int k = 0; k < PieceCount; ++k) {
        if (pieces.cells[static_cast<std::size_t>(k)].empty()) continue;
        text += between + PieceLabel(k);
        between = ", ";
    }
    return text + "\n";
}

// The stance's name for a program reading show's JSON, and after "stance:" in the text.
std::string_view StanceName(BuildStance stance) {
    switch (stance) {
    case BuildStance::Upright: return "upright";
    case BuildStance::UpsideDown: return "upside-down";
    case BuildStance::OnLeftSide: return "on-left-side";
    case BuildStance::OnRightSide: return "on-right-side";
    case BuildStance::OnBack: return "on-back";
    case BuildStance::OnFront: return "on-front";
    }
    return {};
}

// The build of the pieces, each lowered from above, as show's text says it: the order, the way the
// figure stands while it is built where that is not upright, then the pieces someone must hold up
// and those that cannot go in from above, where there are any.
std::string BuildText(const std::optional<Build>& chosen) {
    // A line that is no solution has no build: an order would name pieces it may not hold.
    if (!chosen) return "build order: none, the line is not a complete solution\n";
    const Build& build = *chosen;
    std::string text = "build order:";
    for (const std::int8_t piece : build.order.pieces) text += " " + std::to_string(piece);
    text += "\n";
    if (build.IsTurned())
        text += "stance: " + std::string(StanceName(build.stance)) + " (" + std::string(StanceAdvice(build.stance)) + ")\n";
    auto pieceLine = [&](const char* name, const std::vector<int>& pieces) {
        if (pieces.empty()) return;
        text += name;
        for (const int piece : pieces) text += " " + std::to_string(piece);
        text += "\n";
    };
    pieceLine("hold:", build.order.held);
    pieceLine("blocked:", build.order.blocked);
    return text;
}

// A figure's slices as its figure file draws them, top slice first, with the piece's digit in
// place of each cell. The drawing lists the cells in reading order, the filling's own order.
std::vector<std::vector<std::string>> FigureLayers(const Figure& figure, const FigureSolution& solution) {
    std::string text = FormatFigureDrawing(figure);
    std::size_t cell = 0;
    for (char& c : text)
        if (c != '.' && c != '\n' && cell < solution.size()) c = static_cast<char>('0' + solution[cell++]);
    std::vector<std::vector<std::string>> layers(1);
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (end == at) {
            layers.emplace_back();
        } else {
            layers.back().push_back(text.substr(at, end - at));
        }
        at = end + 1;
    }
    return layers;
}

Json LayersJson(const std::vector<std::vector<std::string>>& layers) {
    Json json = Json::array();
    for (const auto& layer : layers) json.push_back(layer);
    return json;
}

// Whether the pieces are a whole solution, so that a build of them means something.
std::optional<Build> BuildOfSolution(const PlacedPieces& pieces) {
    if (!IsCompleteSolution(pieces)) return std::nullopt;
    return ChooseBuild(pieces);
}

Json BuildJson(const std::optional<Build>& chosen) {
    if (!chosen) return nullptr;
    const Build& build = *chosen;
    Json pieces = Json::array();
    for (const std::int8_t piece : build.order.pieces) pieces.push_back(piece);
    return {{"pieces", pieces},
            {"stance", StanceName(build.stance)},
            {"advice", StanceAdvice(build.stance)},
            {"held", build.order.held},
            {"blocked", build.order.blocked}};
}

// Each placement in order with its piece, row, anchor and the cells it covers as [x, y, z], the
// grid's coordinates (each 0..2, z the layer), as the text's first part says them.
Json PiecesJson(const ReplayResult& replay) {
    Json pieces = Json::array();
    for (const Placement& p : replay.placements) {
        Json cells = Json::array();
        for (int index : p.cells) {
            const Cell c = CellOfIndex(index);
            const Json cell = {c.x, c.y, c.z};
            // Piece 6 names its last cell twice; the list holds it once.
            if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
        }
        pieces.push_back({{"piece", p.piece},
                          {"name", PieceLabel(p.piece)},
                          {"row", p.row},
                          {"anchor", p.anchor},
                          {"cells", cells}});
    }
    return pieces;
}

// The symmetry's name for a program reading show's JSON.
std::string_view SymmetryName(SymmetryId id) {
    switch (id) {
    case SymmetryId::Identity: return "identity";
    case SymmetryId::TurnXToY: return "turn-x-to-y";
    case SymmetryId::TurnXToZ: return "turn-x-to-z";
    case SymmetryId::SwapXY: return "swap-xy";
    case SymmetryId::SwapYZ: return "swap-yz";
    case SymmetryId::SwapXZ: return "swap-xz";
    }
    return {};
}

// How the symmetry carries this line's fill onto another line's.
std::string SymmetryText(SymmetryId id) {
    switch (id) {
    case SymmetryId::Identity: return "the same fill, unmoved";
    case SymmetryId::TurnXToY:
        return "a third of a turn about the diagonal through the corner at the origin, x onto y, y onto z, z onto x";
    case SymmetryId::TurnXToZ:
        return "a third of a turn about the diagonal through the corner at the origin, x onto z, z onto y, y onto x";
    case SymmetryId::SwapXY: return "a mirroring that swaps the x and y axes";
    case SymmetryId::SwapYZ: return "a mirroring that swaps the y and z axes";
    case SymmetryId::SwapXZ: return "a mirroring that swaps the x and z axes";
    }
    return {};
}

// The whole list's classes, gathered while it is read, with each valid line's rows: at the end
// they tell the chosen line's class, its other lines and the symmetry onto each.
class ClassSurvey {
public:
    void Take(const ListLine& line) {
        if (line.tooLong || line.hasNul) return;
        Rows rows;
        try {
            rows = ParseLineText(line.text);
        } catch (const ConversionError&) {
            return;
        }
        const SolutionClassifier::Verdict verdict = classifier_.Next(rows);
        if (verdict.number == 0) return;
        if (verdict.first) members_.emplace_back();
        members_[static_cast<std::size_t>(verdict.number - 1)].push_back({line.number, rows});
    }

    // The chosen line's class and its other lines, each with the symmetry onto it; nothing for
    // a line that is not a complete solution.
    struct Found {
        std::size_t number = 0;  // from 1
        std::size_t count = 0;   // classes of the list
        std::vector<std::pair<long, SymmetryId>> others;
    };
    std::optional<Found> Find(const ReplayResult& replay, long lineNumber) const {
        Fill fill;
        if (!FillOfReplay(replay, fill)) return std::nullopt;
        const auto images = RowsOfImages(fill);
        for (std::size_t k = 0; k < members_.size(); ++k) {
            const std::vector<Member>& members = members_[k];
            if (std::none_of(members.begin(), members.end(), [&](const Member& m) { return m.line == lineNumber; }))
                continue;
            Found found{k + 1, members_.size(), {}};
            for (const Member& member : members) {
                if (member.line == lineNumber) continue;
                // A member's rows are those of one of the images; the first symmetry giving them is named.
                const auto image = std::find(images.begin(), images.end(), member.rows);
                found.others.push_back({member.line, static_cast<SymmetryId>(image - images.begin())});
            }
            return found;
        }
        // Not reached: the chosen line was read with the others, and a complete solution has a class.
        return std::nullopt;
    }

    std::string Text(const ReplayResult& replay, long lineNumber) const {
        const std::optional<Found> found = Find(replay, lineNumber);
        if (!found) return "class: none, the line is not a complete solution\n";
        std::string text = "class " + std::to_string(found->number) + " of " + std::to_string(found->count) + "\n";
        if (found->others.empty()) text += "no other line of the list is this solution turned or mirrored\n";
        for (const auto& [line, symmetry] : found->others)
            text += "line " + std::to_string(line) + ": " + SymmetryText(symmetry) + "\n";
        return text;
    }

    Json AsJson(const ReplayResult& replay, long lineNumber) const {
        const std::optional<Found> found = Find(replay, lineNumber);
        if (!found) return nullptr;
        Json others = Json::array();
        for (const auto& [line, symmetry] : found->others)
            others.push_back({{"line", line}, {"symmetry", SymmetryName(symmetry)}, {"description", SymmetryText(symmetry)}});
        return {{"number", found->number}, {"of", found->count}, {"others", others}};
    }

private:
    struct Member {
        long line;  // counting from 1
        Rows rows;
    };
    SolutionClassifier classifier_;
    std::vector<std::vector<Member>> members_;
};

// The figure's pieces in piece order, each with its name and cells as [x, y, z], z the height.
Json FigurePiecesJson(const PlacedPieces& placed) {
    Json pieces = Json::array();
    for (int k = 0; k < PieceCount; ++k) {
        const auto& cells = placed.cells[static_cast<std::size_t>(k)];
        if (cells.empty()) continue;
        Json list = Json::array();
        for (const FigureCell& c : cells) list.push_back({c.x, c.y, c.z});
        pieces.push_back({{"piece", k}, {"name", PieceLabel(k)}, {"cells", list}});
    }
    return pieces;
}

// A figure list's filling: its slices and build order; the figure's classes are 'pelk classes' work.
int ShowFigureSolution(Invocation& invocation, const ChosenLine& chosen) {
    const Figure& figure = chosen.figures->GetFigure();
    const FigureSolution solution = FigureSolutionOfChosenLine(chosen);
    const PlacedPieces placed = PlacedPiecesOf(figure, solution);
    const std::optional<Build> build = BuildOfSolution(placed);
    const auto layers = FigureLayers(figure, solution);
    if (invocation.Has("json")) {
        // The cube's members, the figure's name besides.
        WriteJson(invocation.Io().Out(), {{"file", JsonText(chosen.file)},
                                          {"line", chosen.LineNumber()},
                                          {"position", chosen.position},
                                          {"kind", "figure"},
                                          {"figure", JsonText(chosen.figures->Name())},
                                          {"pieces", FigurePiecesJson(placed)},
                                          {"layers", LayersJson(layers)},
                                          {"build_order", BuildJson(build)},
                                          {"class", nullptr}});
        return ExitOk;
    }
    invocation.Io().Out().Write(LayersText(layers) + PiecesText(placed) + BuildText(build));
    return ExitOk;
}

}  // namespace

int RunShow(Invocation& invocation) {
    invocation.ExpectOperands(2, 2);
    const auto& operands = invocation.Operands();
    const std::int32_t position = Position(operands[1]);
    ClassSurvey survey;
    const ChosenLine chosen = ReadChosenLine(operands[0], position, [&](const ListLine& line) { survey.Take(line); });
    if (chosen.figures) return ShowFigureSolution(invocation, chosen);
    const ReplayResult replay = ReplayChosenLine(chosen);
    const PlacedPieces placed = PlacedPiecesOfReplay(replay);
    const std::optional<Build> build = BuildOfSolution(placed);
    const auto layers = CubeLayers(replay);
    if (invocation.Has("json")) {
        WriteJson(invocation.Io().Out(), {{"file", JsonText(chosen.file)},
                                          {"line", chosen.LineNumber()},
                                          {"position", chosen.position},
                                          {"kind", "cube"},
                                          {"pieces", PiecesJson(replay)},
                                          {"layers", LayersJson(layers)},
                                          {"build_order", BuildJson(build)},
                                          {"class", survey.AsJson(replay, chosen.LineNumber())}});
        return ExitOk;
    }
    invocation.Io().Out().Write(PlacementText(replay) + "\n" + LayersText(layers) + PiecesText(placed) +
                                BuildText(build) + "\n" + survey.Text(replay, chosen.LineNumber()));
    return ExitOk;
}

const CommandEntry ShowCommand{
    .name = "show",
    .operands = "FILE POSITION",
    .summary = "print how one line of a list fills the cube",
    .description =
        "Replays the line at the solution slider's POSITION (a decimal number counting from 0) and\n"
        "prints each piece as 'piece K row R anchor A cells C1 C2 C3 C4' in placement order (grid\n"
        "indices x + 4y + 16z; piece 6 names its last cell twice), a blank line, then the line\n"
        "'layers, top first:' and the layers z = 2, 1, 0 as grids of piece digits (the order figure\n"
        "files are written in): rows y, columns x, '.' for an empty cell, a blank line between\n"
        "layers. Then 'pieces:' with each piece's name as the sheets and the 3MF objects give it\n"
        "(its number, a short Danish name and its colour, as '0 hjørne (rød)'), and the line\n"
        "'build order: P1 ... P7': the pieces in an order a person can build the fill in, each\n"
        "lowered from above, the first to go in first; for a line that is not a complete solution\n"
        "it reads 'build order: none, the line is not a complete solution'. Where it goes\n"
        "together better upside down or lying on a side (fewer pieces that cannot be lowered into\n"
        "place, then fewer to hold up) the next line says so, as 'stance: upside-down (byg den på\n"
        "hovedet, og vend den til sidst)' or on-left-side, on-right-side, on-back, on-front (the\n"
        "sides as the viewer first shows them), the order then being for the fill laid so. After\n"
        "it 'hold: ...' names the pieces that rest on nothing when they go in and 'blocked: ...'\n"
        "those that cannot be lowered into place, where there are any. Last, after a blank line,\n"
        "the line's class among the lines of the list that are one solution turned or mirrored\n"
        "(as 'pelk classes' numbers them), and each other line of it (counting from 1) with the\n"
        "symmetry that carries this line onto it: a third of a turn about the diagonal through\n"
        "the corner at the origin, or a mirroring that swaps two axes. The whole list is read\n"
        "for that.\n\n"
        "On a figure solution list (its first line begins with '#') POSITION counts the fillings,\n"
        "comment lines passed over, and show prints 'layers, top first:' and the figure's slices\n"
        "as its figure file draws them, each cell's piece digit in place of the cell and '.' for\n"
        "an empty place, then the pieces and the build order lines.\n",
    .exitInvalid = "the line does not parse or replay, or POSITION is past the end of the list",
    .options =
        {
            {"json", 0, "",
             "write one JSON document instead, of one shape for both kinds of list: file, line,\n"
             "position, kind (cube or figure), the pieces (piece, name, cells as [x, y, z]; for the\n"
             "cube also row and anchor, in placement order), layers (top first, each a list of rows),\n"
             "the build order (pieces, stance, advice, held, blocked; null for a line that is not a\n"
             "complete solution), and the class with its other lines (null for a figure); a figure\n"
             "list adds figure, the figure's name"},
        },
};

}  // namespace pelk
