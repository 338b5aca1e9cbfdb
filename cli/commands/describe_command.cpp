// pelk describe: for each figure file, whether the pieces can fill it and how often, or why not;
// its box, parts, colours and symmetries; and the known figures it is, turned or mirrored.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/commands/figure_files.h"
#include "cli/failures.h"
#include "cli/io/console.h"
#include "cli/io/figure_folders.h"
#include "cli/io/json_output.h"
#include "model/errors.h"
#include "model/figure.h"
#include "model/figure_drawing.h"
#include "model/figure_key.h"
#include "model/figure_verdict.h"
#include "model/known_figures.h"

namespace pelk {

namespace {

namespace fs = std::filesystem;

// One figure to describe: a figure file's (any number of cells), or one of the figures of a file
// in another format; id and name are the latter's.
struct DescribedFigure {
    std::string id, name;
    FigureCells figure;
};

// The figures of a FIGURE operand. A figure file (.soma) draws one figure of any number of cells;
// the other formats hold figures of the seven pieces, and what they skip or give wrong is said as
// solve says it. A refused file throws LineFailure "FILE:LINE: message" where a line is to blame,
// else CommandFailure "FILE: message".
std::vector<DescribedFigure> ReadDescribedFigures(Console& console, const std::string& name) {
    const std::string bytes = ReadFigureOperandBytes(name);
    const std::string shown = name == "-" ? "(standard input)" : name;
    if (FormatOfFigureFile(bytes, name == "-" ? std::string_view{} : std::string_view(name)) == FigureFormat::Soma) {
        if (bytes.size() > MostFigureFileBytes) throw CommandFailure(ExitTrouble, shown + ": a figure file is at most 1 MiB");
        try {
            return {{"", "", ParseFigureCells(bytes)}};
        } catch (const FigureError& e) {
            if (e.Line() > 0) throw LineFailure(shown, e.Line(), e.what(), {}, ExitTrouble);
            throw CommandFailure(ExitTrouble, shown + ": " + e.what());
        }
    }
    const FigureFileRead read = ReadFigureBytes(name, bytes);
    ReportSkippedAndWrong(console, name, read);
    if (read.figures.empty()) throw CommandFailure(ExitTrouble, shown + ": no figure of the seven pieces in it");
    std::vector<DescribedFigure> figures;
    for (const ReadFigure& read : read.figures) {
        const Figure& figure = *read.figure;
        figures.push_back({read.id, read.name,
                           {{figure.cells.begin(), figure.cells.end()}, {figure.preplaced.begin(), figure.preplaced.end()}}});
    }
    return figures;
}

std::string Counted(long long count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// What the verdict says, first reason first.
std::string VerdictText(const FigureVerdict& verdict) {
    const std::string cubes = Counted(verdict.cells, "cube", "cubes");
    const FillCheck& check = verdict.check;
    switch (check.obstacle) {
    case FillObstacle::TooFew:
        return cubes + ": " + std::to_string(FigureCellCount - verdict.cells) + " missing";
    case FillObstacle::TooMany:
        return cubes + ": " + std::to_string(verdict.cells - FigureCellCount) + " too many";
    case FillObstacle::Part:
        return cubes + ": a part of " + Counted(check.partCells, "cube", "cubes") + " cannot be filled";
    case FillObstacle::TwoThrees:
        return cubes + ": two parts, of " + std::to_string(check.partCells) + " and " + std::to_string(check.otherPartCells) +
               " cubes, both need the piece of three";
    case FillObstacle::Colours:
        return cubes + ": cannot be built: the chessboard colours do not add up (" +
               std::to_string(std::max(check.evenCells, check.oddCells)) + " against " +
               std::to_string(std::min(check.evenCells, check.oddCells)) + ")";
    case FillObstacle::None:
        break;
    }
    if (!verdict.all) return cubes + ": the count was given up";
    if (*verdict.all == 0) return cubes + ": no solution";
    return cubes + ": " + Counted(*verdict.all, "solution", "solutions") + ", " + std::to_string(*verdict.distinct) + " distinct";
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Each name once, in the order first met: a folder given twice, or two folders holding a file
// of one name, name it once.
std::vector<std::string> Once(const std::vector<std::string>& names) {
    std::vector<std::string> once;
    for (const std::string& name : names)
        if (std::find(once.begin(), once.end(), name) == once.end()) once.push_back(name);
    return once;
}

// The pieces placed beforehand; they count in the fillings, not in the figure's identity.
int PlacedPieceCount(const FigureCells& figure) {
    std::vector<std::int8_t> pieces;
    for (std::int8_t piece : figure.preplaced)
        if (piece != NotPreplaced && std::find(pieces.begin(), pieces.end(), piece) == pieces.end()) pieces.push_back(piece);
    return static_cast<int>(pieces.size());
}

Json JsonNames(const std::vector<std::string>& names) {
    Json list = Json::array();
    for (const std::string& name : names) list.push_back(JsonText(name));
    return list;
}

// The installed figures, the user's and those in every DIR given, each folder once. A file of
// theirs that cannot be read is said and left out.
KnownFigures ReadKnownFigures(Invocation& invocation) {
    std::vector<fs::path> folders = {InstalledFiguresFolder(), UserFiguresFolder()};
    for (const std::string& dir : invocation.Values("in")) {
        std::error_code error;
        if (!fs::is_directory(dir, error)) throw UsageError("--in " + dir + ": no such folder");
        folders.emplace_back(dir);
    }
    KnownFigures known;
    std::vector<fs::path> read;
    for (const fs::path& folder : folders) {
        if (folder.empty()) continue;
        std::error_code error;
        if (std::any_of(read.begin(), read.end(), [&](const fs::path& done) { return fs::equivalent(done, folder, error); }))
            continue;
        for (const std::string& refused : AddFigureFolder(folder, known).refused)
            invocation.Io().Say("left out of the known figures: " + refused);
        if (fs::exists(folder, error)) read.push_back(folder);
    }
    return known;
}

// What is said of one figure: a block of text, or an entry of the JSON document's figures. A
// figure of a file in another format is named "FILE: ID" in the text and carries id and name in
// the JSON.
void DescribeOne(Console& console, bool json, const std::string& file, const DescribedFigure& described,
                 const FigureVerdict& verdict, const KnownFigures& known, Json& figures) {
    const FigureCells& figure = described.figure;
    const int placed = PlacedPieceCount(figure);
    const FigureKey key = CanonicalKey(figure.cells);
    const std::vector<std::string> same = Once(known.Same(key));
    const std::vector<std::string> mirror = Once(known.Mirror(key, MirrorKey(figure.cells)));

    if (json) {
        Json entry = {{"file", JsonText(file)},
                      {"cells", verdict.cells},
                      {"parts", verdict.parts},
                      {"size", {verdict.size.x, verdict.size.y, verdict.size.z}},
                      {"colours", {verdict.evenCells, verdict.oddCells}},
                      {"symmetries", verdict.symmetries},
                      {"placed", placed},
                      {"all", nullptr},
                      {"distinct", nullptr},
                      {"reason", ReasonWord(verdict)},
                      {"same", JsonNames(same)},
                      {"mirror", JsonNames(mirror)}};
        if (verdict.all) entry["all"] = *verdict.all;
        if (verdict.distinct) entry["distinct"] = *verdict.distinct;
        if (!described.id.empty()) {
            entry["id"] = JsonText(described.id);
            entry["name"] = JsonText(described.name);
        }
        figures.push_back(entry);
        return;
    }
    std::string text = file + (described.id.empty() ? "" : ": " + described.id) + ": " + VerdictText(verdict) + "\n";
    text += "  box " + std::to_string(verdict.size.x) + " x " + std::to_string(verdict.size.y) + " x " +
            std::to_string(verdict.size.z) + ", " + Counted(verdict.parts, "part", "parts") + ", colours " +
            std::to_string(verdict.evenCells) + " even and " + std::to_string(verdict.oddCells) + " odd, " +
            std::to_string(verdict.symmetries) + " of 48 symmetries" +
            (placed > 0 ? ", " + Counted(placed, "piece", "pieces") + " placed beforehand" : "") + "\n";
    if (!described.name.empty() && described.name != described.id) text += "  named " + described.name + "\n";
    if (!same.empty()) text += "  same figure as " + Joined(same) + "\n";
    if (!mirror.empty()) text += "  mirror image of " + Joined(mirror) + "\n";
    if (same.empty() && mirror.empty()) text += "  a new figure\n";
    console.Out().Write(text);
}

}  // namespace

int RunDescribe(Invocation& invocation) {
    invocation.ExpectOperands(1, static_cast<std::size_t>(-1));
    Console& console = invocation.Io();
    const bool json = invocation.Has("json");
    const KnownFigures known = ReadKnownFigures(invocation);

    Json figures = Json::array();
    bool refused = false;
    for (const std::string& name : invocation.Operands()) {
        std::vector<DescribedFigure> read;
        if (!ReadOrSayRefusal(console, name, figures, [&] { read = ReadDescribedFigures(console, name); })) {
            refused = true;
            continue;
        }
        for (const DescribedFigure& described : read) {
            FigureVerdict verdict;
            try {
                verdict = JudgeFigure(described.figure.cells, described.figure.preplaced);
            } catch (const FigureError& e) {
                console.Say(name + ": " + e.what());
                figures.push_back({{"file", JsonText(name)}, {"error", JsonText(e.what())}});
                refused = true;
                continue;
            }
            DescribeOne(console, json, name, described, verdict, known, figures);
        }
    }
    if (json) WriteJson(console.Out(), {{"figures", figures}});
    return refused ? ExitTrouble : ExitOk;
}

const CommandEntry DescribeCommand{
    .name = "describe",
    .operands = "FIGURE...",
    .summary = "say whether figures can be built, how often, or why not, and whether they are known",
    .description =
        "For each FIGURE, a figure file (.soma) of any number of cubes, writes a line 'FIGURE: '\n"
        "and what can be said of building it (for a file in another figure format, such as the\n"
        "collectors' notation or a BurrTools puzzle, each figure of the seven pieces in it, as\n"
        "'FIGURE: ID: ', and what was skipped or given wrong on standard error): its cubes and, when the pieces can fill it, the\n"
        "number of its fillings and of its fillings up to its own turns and mirrorings; else the\n"
        "first reason it cannot be built: cubes missing or too many, a face-connected part that\n"
        "whole pieces cannot fill, chessboard colours (x + y + z even or odd) that differ by other\n"
        "than 1, 3 or 5, or no solution found by the search. Then the box around it (width x depth\n"
        "x height), its parts, its two colour counts and how many of the 48 turns and mirrorings\n"
        "map it onto itself; and the known figures it is, moved and turned ('same figure as'), or\n"
        "mirrored ('mirror image of'), by file name, or 'a new figure'. Pieces placed beforehand\n"
        "(letters) count in the fillings, not in what figure it is.\n\n"
        "The known figures are the .soma files of the figures that come with Pelk\n"
        "(share/pelk/figures in the system's data folders), of the user's own folder\n"
        "($XDG_DATA_HOME/pelk/figures) and of every DIR given. A known figure's file that cannot\n"
        "be read is said on standard error and left out.\n\n"
        "A FIGURE that is refused is said on standard error as solve says it; the others are still\n"
        "described, and the exit status is then 2. Otherwise it is 0, whether or not the figures\n"
        "can be built.\n",
    .exitInvalid = "",
    .options =
        {
            {"in", 0, "DIR", "know the figures in DIR too (may be given more than once)"},
            {"json", 0, "",
             "write one JSON document instead: 'figures', each with file, cells, parts, size,\n"
             "colours (even, odd), symmetries, placed (pieces placed beforehand), all and distinct (null when a reason shows without\n"
             "searching), reason (fillable, too-few, too-many, part, colours or none), same and\n"
             "mirror (file names), and id and name for a figure of a file in another format; or file,\n"
             "error and the line to blame"},
        },
};

}  // namespace pelk
