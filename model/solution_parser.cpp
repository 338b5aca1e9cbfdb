#include "model/solution_parser.h"

#include "model/int_conversion.h"

namespace pelk {

Rows SolutionRows{};

namespace {

// Takes the field before the first space and drops it with its space. Without a space the field
// is empty (and fails to convert) and nothing is dropped.
std::string_view TakeField(std::string_view& rest) {
    const std::size_t space = rest.find(' ');
    if (space == std::string_view::npos) return {};
    const std::string_view field = rest.substr(0, space);
    rest.remove_prefix(space + 1);
    return field;
}

}  // namespace

Rows ParseLineText(std::string_view line) {
    std::string_view rest = line;
    // The label is never used, but a line whose label is not a number is not a solution line.
    StrToInt(TakeField(rest));
    Rows rows{};
    // Field 7 too must end in a space: the rest of the line after it is free text.
    for (std::int32_t& row : rows) row = StrToInt(TakeField(rest));
    return rows;
}

Rows ParseSolutionLine(const StringList& list, std::int32_t index, const LineObserver& showLine) {
    const std::string& line = list.Line(index);
    if (showLine) showLine(line);
    SolutionRows = ParseLineText(line);
    return SolutionRows;
}

}  // namespace pelk
