/*
 * Sorts a figure list into header, comments and fillings as its lines arrive. Take gathers header
 * lines until the figure can be built, then drops them; Faults needs that figure, and
 * SolutionOfLine relies on a line in which Faults found nothing.
 */
#include "cli/commands/figure_list_reader.h"

#include "cli/io/line_reader.h"
#include "model/figure_solution_list.h"

namespace pelk {

FigureListReader::Kind FigureListReader::Take(const ListLine& line) {
    const bool comment = !line.tooLong && line.text.starts_with('#');
    if (figure_) return comment ? Kind::Comment : Kind::Filling;
    // A line that is too long still takes an empty place, so that the lines after it keep their
    // numbers.
    header_.push_back(line.tooLong ? std::string() : line.text);
    if (comment && line.text != "# end of figure") return Kind::Header;
    // The list's own reader says what is wrong with the header, a filling before its end too.
    figure_ = FigureSolutionList(header_).GetFigure();
    header_.clear();
    return comment ? Kind::Header : Kind::Filling;
}

void FigureListReader::Finish() const {
    if (!figure_) static_cast<void>(FigureSolutionList(header_));
}

std::vector<std::string> FigureListReader::Faults(const ListLine& line) const {
    if (line.tooLong || line.hasNul) return LineFaults(line);
    return FigureSolutionLineFaults(*figure_, line.text);
}

FigureSolution FigureListReader::SolutionOfLine(const std::string& text) {
    FigureSolution solution{};
    // For "12 0..." this is 3. With no space, find gives npos and adding 1 wraps to 0, so the
    // digits are read from the start of the line.
    const std::size_t first = text.find(' ') + 1;
    for (std::size_t i = 0; i < solution.size(); ++i) solution[i] = static_cast<std::int8_t>(text[first + i] - '0');
    return solution;
}

}  // namespace pelk
