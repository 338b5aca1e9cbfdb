#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/solution_list.h"

namespace pelk {

// The orientation rows of the seven pieces, in placement order.
using Rows = std::array<std::int32_t, 7>;

// Written by every parse the viewer makes.
extern Rows SolutionRows;

// Told the line's text before its fields are converted, so that a caller can show it.
using LineObserver = std::function<void(const std::string& line)>;

// Fields separated by single spaces, each followed by its space: a label (converted, then
// dropped) and seven rows; the rest of the line is ignored. No range check on the rows.
Rows ParseLineText(std::string_view line);

// The same reading for a caller that goes on after a line that fails: the rows, or the first
// field that does not convert, a view into line ("" where the field has no space to end it).
struct LineText {
    Rows rows{};
    bool converts = false;
    std::string_view badField;
};
LineText ReadLineText(std::string_view line);

// Reads line index of list, shows it to showLine (when given) and parses it; a line that parses
// is also stored in SolutionRows. Throws ListIndexError or ConversionError.
Rows ParseSolutionLine(const StringList& list, std::int32_t index, const LineObserver& showLine = {});

}  // namespace pelk
