// Any bytes as a figure file, and as a figure solution list. A figure that is read has 27 different
// cells in reading order, its pre-placed pieces in their own shapes, reads back the same from what
// the writer makes of it, and can be counted: every class as large as the figure's symmetries.
// A refusal names a line of the text or none. A list that is read gives each of its lines either
// as a filling of its figure or as a refusal on that line, and keeps a name on one line. The name
// a figure goes by is one line of the text's own bytes, never empty with a file name to fall on,
// and the shape's quick check never refuses a figure that has a filling. Read as cells of any
// count, the figure has one key whichever way it is turned, its mirror image's key is that of
// its cells mirrored, and a small one's verdict has one of the reason words.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "model/errors.h"
#include "model/figure.h"
#include "model/figure_file.h"
#include "model/figure_key.h"
#include "model/figure_name.h"
#include "model/figure_obstacle.h"
#include "model/figure_solution_list.h"
#include "model/figure_solver.h"
#include "model/figure_verdict.h"
#include "model/piece_shapes.h"
#include "model/solution_list.h"

namespace {

using namespace pelk;

// How many lines a text has by the figure file's own line ends.
std::size_t LineCount(std::string_view text) {
    std::size_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') ++lines;
    return lines;
}

void CheckFigure(const Figure& figure) {
    for (std::size_t i = 1; i < figure.cells.size(); ++i)
        if (!ReadsBefore(figure.cells[i - 1], figure.cells[i])) std::abort();
    for (int piece = 0; piece < PieceCount; ++piece) {
        std::vector<FigureCell> own;
        for (std::size_t i = 0; i < figure.cells.size(); ++i)
            if (figure.preplaced[i] == piece) own.push_back(figure.cells[i]);
        if (!own.empty() && !IsPlacementOf(piece, own)) std::abort();
    }
    const Figure again = ParseFigureFile(FormatFigureFile(figure));
    // The writer keeps every coordinate that is 0 or more, which is all a file gives.
    if (again.cells != figure.cells || again.preplaced != figure.preplaced) std::abort();

    const FigureCounts counts = CountFigureSolutions(figure);
    if (counts.all < 0 || counts.distinct * static_cast<std::int64_t>(SymmetriesOf(figure).size()) != counts.all) std::abort();
    const FillCheck check = CheckFillable({figure.cells.begin(), figure.cells.end()});
    if (counts.all > 0 && check.obstacle != FillObstacle::None) std::abort();
    if (check.cells != FigureCellCount || check.evenCells + check.oddCells != check.cells) std::abort();
}

void CheckName(std::string_view text) {
    const std::string name = FigureNameOf(text, "figur.soma");
    if (name.empty() || name.find_first_of("\r\n") != std::string::npos) std::abort();
    // Carried through a list's header, it comes back as it went in.
    const FigureSolutionList list(StringList::SplitLines(FigureListHeader(CubeFigure(), name)));
    if (list.Name() != name) std::abort();
}

void CheckList(const std::vector<std::string>& lines) {
    try {
        const FigureSolutionList list(lines);
        CheckFigure(list.GetFigure());
        // A fuzzed list may be long: its first lines show what every line goes through.
        for (std::int32_t n = 0; n < std::min<std::int32_t>(list.Count(), 64); ++n) {
            const bool fault = !FigureSolutionLineFaults(list.GetFigure(), list.Line(n)).empty();
            try {
                const PlacedPieces pieces = list.Pieces(n);
                if (fault || !IsCompleteSolution(pieces)) std::abort();
                FigureSolution solution{};
                if (!SolutionOfPlacedPieces(list.GetFigure(), pieces, solution) || solution != list.Solution(n)) std::abort();
            } catch (const FigureError& error) {
                if (!fault || error.Line() != list.LineNumber(n)) std::abort();
            }
        }
    } catch (const FigureError& error) {
        if (error.Line() < 0 || static_cast<std::size_t>(error.Line()) > lines.size()) std::abort();
    }
}

void CheckCells(std::string_view text) {
    FigureCells figure;
    try {
        figure = ParseFigureCells(text);
    } catch (const FigureError& error) {
        if (error.Line() < 0 || static_cast<std::size_t>(error.Line()) > LineCount(text)) std::abort();
        return;
    }
    // Large figures cost the keys' sorting many times over; a few hundred cells show every path.
    if (figure.cells.size() > 300) return;
    const FigureKey key = CanonicalKey(figure.cells);
    const std::size_t turn = text.size() % TurnCount;
    std::vector<FigureCell> turned, mirrored;
    for (const FigureCell& c : figure.cells) {
        turned.push_back(ImageOfCell(SpaceSymmetries[turn], c));
        mirrored.push_back(ImageOfCell(SpaceSymmetries[TurnCount + turn], c));
    }
    if (CanonicalKey(turned) != key || FigureKeyHash{}(CanonicalKey(turned)) != FigureKeyHash{}(key)) std::abort();
    if (MirrorKey(figure.cells) != CanonicalKey(mirrored)) std::abort();
    const int symmetries = SymmetryCount(figure.cells);
    if (symmetries < 1 || 48 % symmetries != 0) std::abort();
    if (figure.cells.size() > 64) return;
    const FigureVerdict verdict = JudgeFigure(figure.cells, figure.preplaced);
    const std::string_view reason = ReasonWord(verdict);
    if (reason != "fillable" && reason != "too-few" && reason != "too-many" && reason != "part" && reason != "colours" &&
        reason != "none")
        std::abort();
    if (verdict.cells != static_cast<int>(figure.cells.size()) || verdict.symmetries != symmetries) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        CheckFigure(ParseFigureFile(text));
    } catch (const FigureError& error) {
        if (error.Line() < 0 || static_cast<std::size_t>(error.Line()) > LineCount(text)) std::abort();
        if (std::string_view(error.what()).empty()) std::abort();
    }
    CheckCells(text);
    CheckName(text);
    const std::vector<std::string> lines = StringList::SplitLines(text);
    if (IsFigureSolutionList(lines)) CheckList(lines);
    return 0;
}
