/*
 * Writes fillings together with their figure as text, and reads such text back. The reading
 * constructor feeds lines to FigureListHeaderReader until the figure is complete, then only notes
 * which later lines are fillings. Their content is checked when Solution asks for one, through
 * FigureSolutionLineFaults, so a bad filling does not stop the list from loading.
 */
#include "model/figure_solution_list.h"

#include <algorithm>
#include <climits>

#include "model/errors.h"
#include "model/figure_drawing.h"

namespace pelk {

namespace {

constexpr std::string_view FirstLine = FigureListFirstLine;
constexpr std::string_view EndLine = "# end of figure";


}  // namespace

// Only the '#' is tested, so a list with a misspelt first line still counts as this kind and Take
// can report the exact fault.
bool IsFigureSolutionList(const std::vector<std::string>& lines) { return !lines.empty() && lines.front().starts_with('#'); }

std::string FigureListHeader(const Figure& figure, std::string_view name) {
    std::string header(FirstLine);
    header += '\n';
    const std::string drawing = FormatFigureDrawing(figure);
    std::size_t start = 0;
    while (start < drawing.size()) {
        // Relies on each line of the drawing ending in LF. Without a last one, end would be npos,
        // end + 1 would wrap to 0 and the loop would begin again.
        const std::size_t end = drawing.find('\n', start);
        const std::string_view line = std::string_view(drawing).substr(start, end - start);
        // A blank line becomes "#" without a trailing space; Take turns both forms back.
        header += line.empty() ? "#" : "# " + std::string(line);
        header += '\n';
        start = end + 1;
    }
    header += EndLine;
    header += '\n';
    if (!name.empty()) {
        header += FigureNamePrefix;
        // One line, whatever the name holds.
        for (char c : name) header += c == '\n' || c == '\r' ? ' ' : c;
        header += '\n';
    }
    return header;
}

std::string FormatFigureSolutionLine(std::int64_t label, const FigureSolution& solution) {
    std::string line = std::to_string(label);
    line += ' ';
    for (std::int8_t piece : solution) line += static_cast<char>('0' + piece);
    line += '\n';
    return line;
}

std::string FormatFigureSolutionList(const Figure& figure, const std::vector<FigureSolution>& solutions,
                                     std::string_view name) {
    std::string text = FigureListHeader(figure, name);
    std::int64_t label = 0;
    for (const FigureSolution& solution : solutions) text += FormatFigureSolutionLine(++label, solution);
    return text;
}

std::vector<std::string> FigureSolutionLineFaults(const Figure& figure, std::string_view line) {
    const std::size_t space = line.find_first_not_of("0123456789");
    // npos covers both an empty line and a line of digits alone; 0 means there is no label.
    if (space == 0 || space == std::string_view::npos || line[space] != ' ') return {"a line begins with its label and one space"};
    const std::string_view digits = line.substr(space + 1);
    // Anything after the 27 digits, even a space or a carriage return, makes the length wrong.
    // Passing this check also keeps the index i within figure.cells below.
    if (digits.size() != FigureCellCount)
        return {"the line has " + std::to_string(digits.size()) + " characters after its label; the figure has 27 cells"};
    for (std::size_t i = 0; i < digits.size(); ++i)
        if (digits[i] < '0' || digits[i] >= '0' + PieceCount)
            return {"'" + std::string(1, digits[i]) + "' at place " + std::to_string(i + 1) + " is not a piece (0 to 6)"};

    // From here on the line is well formed, so faults are gathered instead of ending the check.
    // One digit changed from 2 to 3 in a good line gives at least two: piece 2 has a cell too few
    // and piece 3 one too many.
    std::vector<std::string> faults;
    std::array<std::vector<FigureCell>, PieceCount> cells;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const int piece = digits[i] - '0';
        const std::int8_t before = figure.preplaced[i];
        if (before != NotPreplaced && before != piece)
            faults.push_back("place " + std::to_string(i + 1) + " holds piece " + std::to_string(piece) + ", but piece " +
                             std::to_string(before) + " is placed there beforehand");
        cells[static_cast<std::size_t>(piece)].push_back(figure.cells[i]);
    }
    for (int piece = 0; piece < PieceCount; ++piece) {
        const auto& own = cells[static_cast<std::size_t>(piece)];
        // The count comes first, so a piece of the wrong size is reported for that alone and
        // IsPlacementOf sees only full sets of cells.
        if (static_cast<int>(own.size()) != PieceSize(piece))
            faults.push_back("piece " + std::to_string(piece) + " covers " + std::to_string(own.size()) +
                             (own.size() == 1 ? " cell; it has " : " cells; it has ") + std::to_string(PieceSize(piece)));
        else if (!IsPlacementOf(piece, own))
            faults.push_back("the cells of piece " + std::to_string(piece) + " are not one placement of it");
    }
    return faults;
}

bool FigureListHeaderReader::Take(std::string_view line) {
    // Stops at the largest value, since overflowing a signed integer is undefined.
    if (lineNumber_ < INT32_MAX) ++lineNumber_;
    if (lineNumber_ == 1) {
        if (line != FirstLine) throw FigureError(1, "a figure solution list begins with the line \"# pelk figure\"");
        return false;
    }
    if (line != EndLine) {
        if (!line.starts_with('#'))
            throw FigureError(lineNumber_, "the figure is not ended by \"# end of figure\" before the first filling");
        // "# xxx" loses two characters and "#" one, which leaves the blank line that parts two
        // slices. The text is only collected here; faults in the drawing surface at the end line.
        drawing_ += line.substr(line.starts_with("# ") ? 2 : 1);
        drawing_ += '\n';
        return false;
    }
    try {
        figure_ = ParseFigureDrawing(drawing_);
    } catch (const FigureError& error) {
        // The drawing's first line is the list's second.
        throw FigureError(error.Line() == 0 ? 0 : error.Line() + 1, error.what());
    }
    return true;
}

void FigureListHeaderReader::Finish() const {
    if (lineNumber_ == 0) throw FigureError(0, "a figure solution list begins with the line \"# pelk figure\"");
    throw FigureError(0, "the figure is not ended by \"# end of figure\"");
}

FigureSolutionList::FigureSolutionList(std::vector<std::string> lines) : lines_(std::move(lines)) {
    FigureListHeaderReader header;
    std::size_t next = 0;
    while (true) {
        // Finish does not return, so the index in the next statement is in range, for an empty
        // list too.
        if (next == lines_.size()) header.Finish();
        if (header.Take(lines_[next++])) break;
    }
    figure_ = header.GetFigure();
    // A flag rather than a test for an empty name_: a first name line with nothing after its
    // prefix still counts, and later ones stay plain comments.
    bool named = false;
    for (std::size_t i = next; i < lines_.size(); ++i) {
        if (!lines_[i].starts_with('#'))
            solutionLines_.push_back(static_cast<std::int32_t>(std::min<std::size_t>(i, INT32_MAX)));
        else if (!named && lines_[i].starts_with(FigureNamePrefix)) {
            name_ = lines_[i].substr(FigureNamePrefix.size());
            named = true;
        }
    }
}

std::int32_t FigureSolutionList::LineNumber(std::int32_t n) const {
    // The check for negative n must precede the cast, which would turn it into a huge index.
    if (n < 0 || n >= Count()) throw ListIndexError(n);
    return solutionLines_[static_cast<std::size_t>(n)] + 1;
}

const std::string& FigureSolutionList::Line(std::int32_t n) const {
    if (n < 0 || n >= Count()) throw ListIndexError(n);
    return lines_[static_cast<std::size_t>(solutionLines_[static_cast<std::size_t>(n)])];
}

// Checks the line anew on each call, then decodes it. Only the first fault goes into the
// exception; a caller that wants them all can pass Line(n) to FigureSolutionLineFaults.
FigureSolution FigureSolutionList::Solution(std::int32_t n) const {
    const std::string& line = Line(n);
    const std::vector<std::string> faults = FigureSolutionLineFaults(figure_, line);
    if (!faults.empty()) throw FigureError(LineNumber(n), faults.front());
    FigureSolution solution{};
    // The check above guarantees the space and the 27 digits after it, so neither find nor the
    // indexing can miss. In "12 000…" the space is at 2 and the digits begin at 3.
    const std::string_view digits = std::string_view(line).substr(line.find(' ') + 1);
    for (std::size_t i = 0; i < solution.size(); ++i) solution[i] = static_cast<std::int8_t>(digits[i] - '0');
    return solution;
}

PlacedPieces FigureSolutionList::Pieces(std::int32_t n) const { return PlacedPiecesOf(figure_, Solution(n)); }

}  // namespace pelk
