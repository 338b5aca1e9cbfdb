#include "model/solution_classes.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "model/cube_symmetry.h"
#include "model/errors.h"
#include "model/replay.h"
#include "model/solution_parser.h"

namespace pelk {
namespace {

// Seven rows of 0..84 in seven bits each: one number to sort and look up.
std::uint64_t KeyOf(const Rows& rows) {
    std::uint64_t key = 0;
    for (std::int32_t row : rows) key = key << 7 | static_cast<std::uint64_t>(row);
    return key;
}

// The fill of a line that is a complete solution; false for any other line.
bool FillOfLine(const std::string& line, Rows& rows, Fill& fill) {
    try {
        rows = ParseLineText(line);
        return FillOfReplay(ReplaySolution(rows), fill);
    } catch (const ConversionError&) {
        return false;
    } catch (const ReplayError&) {
        return false;
    }
}

}  // namespace

int SolutionClasses::ClassOf(std::int32_t line) const {
    if (line < 0 || static_cast<std::size_t>(line) >= classOfLine.size()) return 0;
    return classOfLine[static_cast<std::size_t>(line)];
}

bool SolutionClasses::IsFirstOfClass(std::int32_t line) const {
    const int cls = ClassOf(line);
    return cls != 0 && members[static_cast<std::size_t>(cls - 1)].front() == line;
}

SolutionClasses ClassifySolutions(const std::vector<std::string>& lines) {
    const std::size_t count = lines.size();
    SolutionClasses classes;
    classes.classOfLine.assign(count, 0);

    // The valid lines by their rows, with their fills kept for the lines that start a class.
    std::vector<Fill> fills(count);
    std::vector<std::pair<std::uint64_t, std::int32_t>> byRows;
    byRows.reserve(count);
    std::vector<bool> valid(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        Rows rows;
        if (!FillOfLine(lines[i], rows, fills[i])) continue;
        valid[i] = true;
        byRows.emplace_back(KeyOf(rows), static_cast<std::int32_t>(i));
    }
    std::sort(byRows.begin(), byRows.end());

    // The first line not yet in a class starts one; every line with the rows of one of its images
    // joins it. The images of a fill form a group, so each later member's images are the same set.
    for (std::size_t i = 0; i < count; ++i) {
        if (!valid[i] || classes.classOfLine[i] != 0) continue;
        const int cls = classes.Count() + 1;
        classes.members.emplace_back();
        for (const Rows& image : RowsOfImages(fills[i])) {
            const std::uint64_t key = KeyOf(image);
            auto at = std::lower_bound(byRows.begin(), byRows.end(), std::pair{key, std::int32_t{0}});
            for (; at != byRows.end() && at->first == key; ++at)
                classes.classOfLine[static_cast<std::size_t>(at->second)] = cls;
        }
    }
    for (std::size_t i = 0; i < count; ++i)
        if (classes.classOfLine[i] != 0)
            classes.members[static_cast<std::size_t>(classes.classOfLine[i] - 1)].push_back(static_cast<std::int32_t>(i));
    return classes;
}

}  // namespace pelk
