#include "model/solution_parser.h"

#include <optional>

#include "model/errors.h"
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

LineText ReadLineText(std::string_view line) {
    LineText read;
    std::string_view rest = line;
    // The label is never used, but a line whose label is not a number is not a solution line.
    // Field 7 too must end in a space: the rest of the line after it is free text.
    for (int field = 0; field <= static_cast<int>(read.rows.size()); ++field) {
        const std::string_view text = TakeField(rest);
        const std::optional<std::int32_t> value = TryStrToInt(text);
        if (!value) {
            read.badField = text;
            return read;
        }
        if (field > 0) read.rows[static_cast<std::size_t>(field - 1)] = *value;
    }
    read.converts = true;
    return read;
}

Rows ParseLineText(std::string_view line) {
    const LineText read = ReadLineText(line);
    if (!read.converts) throw ConversionError(std::string(read.badField));
    return read.rows;
}

Rows ParseSolutionLine(const StringList& list, std::int32_t index, const LineObserver& showLine) {
    const std::string& line = list.Line(index);
    if (showLine) showLine(line);
    SolutionRows = ParseLineText(line);
    return SolutionRows;
}

}  // namespace pelk
