/*
 * Finds one line of a list by its position and turns it into placed pieces. ReadChosenLine streams
 * the list and hands it to ReadFigureList when the first line marks a figure solution list; the
 * ChosenLine then carries the parsed list in figures, which is null otherwise. PiecesOfChosenLine
 * branches on that pointer, so replayed lines and fillings end in the same PlacedPieces. Model
 * errors met on the way are rethrown with the file's name and, where there is one, the line
 * number.
 */
#include "cli/commands/chosen_line.h"

#include <optional>
#include <vector>

#include "cli/io/fault_hint.h"
#include "cli/io/input_file.h"
#include "cli/io/line_reader.h"
#include "cli/failures.h"
#include "model/errors.h"
#include "model/solution_parser.h"

namespace pelk {

namespace {

[[noreturn]] void ThrowPastTheEnd(const std::string& file, std::int32_t position, long count, const char* what) {
    // An empty list gets its own wording, as the range would read 0..-1; a count of 3 gives 0..2.
    const std::string range = count == 0 ? file + " has no " + what
                                         : file + " has positions 0.." + std::to_string(count - 1);
    throw CommandFailure(ExitInvalid, std::string(ListIndexError(position).what()) + "; " + range);
}

// The rest of a figure list, its first line already read: every line kept, as its figure and
// any of its fillings may be wanted.
ChosenLine ReadFigureList(const std::string& file, LineReader& reader, ListLine& line, std::int32_t position,
                          const LineVisitor& everyLine) {
    std::vector<std::string> lines;
    // The caller has already read the first line into line, so the body runs once before Next is
    // called.
    do {
        if (everyLine) everyLine(line);
        const std::vector<std::string> faults = line.tooLong || line.hasNul ? LineFaults(line) : std::vector<std::string>{};
        if (!faults.empty()) throw LineFailure(file, line.number, faults.front());
        // Moving the text empties the line, so the visitor and the fault check must come first.
        lines.push_back(std::move(line.text));
    } while (reader.Next(line));
    std::shared_ptr<const FigureSolutionList> figures;
    try {
        figures = std::make_shared<const FigureSolutionList>(std::move(lines));
    } catch (const FigureError& e) {
        if (e.Line() > 0) throw LineFailure(file, e.Line(), e.what());
        throw CommandFailure(ExitInvalid, file + ": " + e.what());
    }
    if (position >= figures->Count()) ThrowPastTheEnd(file, position, figures->Count(), "solutions");
    return ChosenLine{file, position, figures->Line(position), figures->LineNumber(position), figures};
}

}  // namespace

ChosenLine ReadChosenLine(const std::string& fileName, std::int32_t position, const LineVisitor& everyLine) {
    InputFile input(fileName);
    LineReader reader(input);
    ListLine line;
    std::optional<ChosenLine> chosen;
    long count = 0;
    while (reader.Next(line)) {
        if (line.number == 1 && !line.tooLong && IsFigureSolutionList({line.text}))
            return ReadFigureList(input.Name(), reader, line, position, everyLine);
        if (everyLine) everyLine(line);
        // Compared before it is raised, count is this line's index here and the number of lines
        // read after the loop: position 2 matches the third line and leaves count at 3.
        if (count++ != position) continue;
        const std::vector<std::string> faults = line.tooLong || line.hasNul ? LineFaults(line) : std::vector<std::string>{};
        if (!faults.empty()) throw LineFailure(input.Name(), line.number, faults.front());
        chosen = ChosenLine{input.Name(), position, std::move(line.text), line.number, nullptr};
        // With a visitor the reading goes on; no later line can match, as count has passed
        // position.
        if (!everyLine) break;
    }
    if (chosen) return *std::move(chosen);
    ThrowPastTheEnd(input.Name(), position, count, "lines");
}

ReplayResult ReplayChosenLine(const ChosenLine& line) {
    try {
        return ReplaySolution(ParseLineText(line.text));
    } catch (const ConversionError& e) {
        throw LineFailure(line.file, line.LineNumber(), e.what(), ConversionHint(line.text, line.position == 0));
    } catch (const ReplayError& e) {
        throw LineFailure(line.file, line.LineNumber(), e.what(), RepeatedPieceHint(line.text));
    }
}

// Needs line.figures to be set; PiecesOfChosenLine tests it before calling.
FigureSolution FigureSolutionOfChosenLine(const ChosenLine& line) {
    try {
        return line.figures->Solution(line.position);
    } catch (const FigureError& e) {
        throw LineFailure(line.file, e.Line() > 0 ? e.Line() : line.LineNumber(), e.what());
    }
}

PlacedPieces PiecesOfChosenLine(const ChosenLine& line) {
    if (!line.figures) return PlacedPiecesOfReplay(ReplayChosenLine(line));
    return PlacedPiecesOf(line.figures->GetFigure(), FigureSolutionOfChosenLine(line));
}

}  // namespace pelk
