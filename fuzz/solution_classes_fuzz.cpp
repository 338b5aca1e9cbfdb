// Any bytes as a solution list, sorted into classes. A line is in a class exactly when the line
// check finds no fault in it; the classes are numbered in the order of their first lines; every
// line of a class places an image of its first line's fill; and walking by first lines never
// lands on anything but a first line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "model/cube_symmetry.h"
#include "model/replay.h"
#include "model/solution_check.h"
#include "model/solution_classes.h"
#include "model/solution_list.h"
#include "model/solution_parser.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

pelk::Rows ImageRowsCheck(const std::string& first, const std::string& member) {
    pelk::Fill fill;
    Require(pelk::FillOfReplay(pelk::ReplaySolution(pelk::ParseLineText(first)), fill));
    const auto images = pelk::RowsOfImages(fill);
    const pelk::Rows rows = pelk::ParseLineText(member);
    Require(std::find(images.begin(), images.end(), rows) != images.end());
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines =
        pelk::StringList::SplitLines(std::string_view(reinterpret_cast<const char*>(data), size));
    const pelk::SolutionClasses classes = pelk::ClassifySolutions(lines);
    Require(classes.classOfLine.size() == lines.size());

    std::size_t classed = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = classes.ClassOf(static_cast<std::int32_t>(i));
        Require((number != 0) == pelk::FindSolutionFaults(lines[i]).empty());
        Require(number >= 0 && number <= classes.Count());
        classed += number != 0;
    }

    std::size_t members = 0;
    std::int32_t previousFirst = -1;
    for (int k = 0; k < classes.Count(); ++k) {
        const auto& lineIndices = classes.members[static_cast<std::size_t>(k)];
        Require(!lineIndices.empty() && std::is_sorted(lineIndices.begin(), lineIndices.end()));
        Require(lineIndices.front() > previousFirst);
        previousFirst = lineIndices.front();
        for (std::int32_t line : lineIndices) {
            Require(classes.ClassOf(line) == k + 1);
            ImageRowsCheck(lines[static_cast<std::size_t>(lineIndices.front())], lines[static_cast<std::size_t>(line)]);
        }
        members += lineIndices.size();
    }
    Require(members == classed);

    for (std::int32_t line = 0; line <= static_cast<std::int32_t>(lines.size()); ++line) {
        const std::int32_t next = classes.NextFirstLine(line), previous = classes.PreviousFirstLine(line);
        Require(next == line || (next > line && classes.IsFirstOfClass(next)));
        Require(previous == line || (previous < line && classes.IsFirstOfClass(previous)));
    }
    return 0;
}
