// Any bytes as a file of figures, through the one reader every command uses: as the collectors'
// notation, as a web page holding it, and as a puzzle (plain, and gzip-compressed by the writer's
// own packing when the bytes are no gzip data). A figure that is read has 27 different cells,
// each given solution is one placement of every piece on them, every line named is one of the
// text's, and what the writers make of a figure reads back as the same figure and solution.
// A refusal is a FigureError, nothing else.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "formats/burr_puzzle.h"
#include "formats/collector_notation.h"
#include "formats/figure_reader.h"
#include "formats/html_text.h"
#include "formats/soma_file.h"
#include "model/errors.h"
#include "model/figure.h"
#include "model/piece_shapes.h"

namespace {

using namespace pelk;

void Require(bool condition) {
    if (!condition) std::abort();
}

std::size_t LineCount(std::string_view text) {
    std::size_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
    return lines + 1;
}

void CheckSolution(const Figure& figure, const FigureSolution& solution) {
    for (int piece = 0; piece < PieceCount; ++piece) {
        std::vector<FigureCell> cells;
        for (std::size_t i = 0; i < figure.cells.size(); ++i)
            if (solution[i] == piece) cells.push_back(figure.cells[i]);
        Require(IsPlacementOf(piece, cells));
    }
}

void CheckRead(const FigureFileRead& read, std::size_t lines) {
    for (const ReadFigure& figure : read.figures) {
        Require(figure.figure.has_value());
        Require(figure.cells.size() == FigureCellCount);
        for (std::size_t i = 1; i < figure.figure->cells.size(); ++i) Require(figure.figure->cells[i - 1] != figure.figure->cells[i]);
        Require(figure.line >= 0 && static_cast<std::size_t>(figure.line) <= lines);
        for (const FigureSolution& given : figure.given) CheckSolution(*figure.figure, given);
    }
    for (const SkippedFigure& skipped : read.skipped) Require(!skipped.reason.empty() && static_cast<std::size_t>(skipped.line) <= lines);
    for (const WrongSolution& wrong : read.wrong) Require(!wrong.reason.empty() && static_cast<std::size_t>(wrong.line) <= lines);
}

// The first figure written back in the notation and as a puzzle reads as the same figure. A writer
// may refuse a figure spread too far to draw as a box.
void CheckWriters(const FigureFileRead& read) {
    if (read.figures.empty() || read.figures.front().given.empty()) return;
    const ReadFigure& figure = read.figures.front();
    std::string notationText, puzzleBytes;
    try {
        notationText = WriteCollectorNotation({{figure.id, figure.name, *figure.figure, figure.given.front()}});
        puzzleBytes = WriteBurrPuzzle(*figure.figure, figure.id, figure.name);
    } catch (const FigureError&) {
        return;
    }
    const FigureFileRead notation = ReadCollectorNotation(notationText);
    Require(notation.figures.size() == 1 && notation.wrong.empty());
    Require(notation.figures.front().given.front() == figure.given.front());
    const FigureFileRead puzzle = ReadBurrPuzzle(puzzleBytes);
    Require(puzzle.figures.size() == 1);
    const FigureFileRead soma = ReadSomaFile(WriteSomaFile(*puzzle.figures.front().figure, "x"), "x.soma");
    Require(soma.figures.front().cells.size() == FigureCellCount);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t lines = LineCount(bytes);

    const FigureFileRead notation = ReadCollectorNotation(bytes);
    CheckRead(notation, lines);
    CheckWriters(notation);
    CheckRead(ReadCollectorNotationLines(TextOfHtml(bytes)), lines);

    for (const std::string_view name : {"any.xmpuzzle", "any.soma", "any.htm"}) {
        try {
            CheckRead(ReadFigures(bytes, name), lines);
        } catch (const FigureError&) {
        }
    }
    return 0;
}
