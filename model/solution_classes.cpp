#include "model/solution_classes.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "model/cube_symmetry.h"
#include "model/errors.h"
#include "model/replay.h"
#include "model/solution_parser.h"
#include "model/tables.h"

namespace pelk {
namespace {

// Seven rows of 0..84 in seven bits each: one number to look up.
std::uint64_t KeyOf(const Rows& rows) {
    std::uint64_t key = 0;
    for (std::int32_t row : rows) key = key << 7 | static_cast<std::uint64_t>(row);
    return key;
}

// The fill of rows that are a complete solution; false for any others.
bool FillOfRows(const Rows& rows, Fill& fill) {
    try {
        return FillOfReplay(ReplaySolution(rows), fill);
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

// The classes' first lines increase with their numbers, so both are a search over the classes.
std::int32_t SolutionClasses::NextFirstLine(std::int32_t line) const {
    const auto after = std::upper_bound(members.begin(), members.end(), line,
                                        [](std::int32_t l, const std::vector<std::int32_t>& m) { return l < m.front(); });
    return after == members.end() ? line : after->front();
}

std::int32_t SolutionClasses::PreviousFirstLine(std::int32_t line) const {
    const auto from = std::lower_bound(members.begin(), members.end(), line,
                                       [](const std::vector<std::int32_t>& m, std::int32_t l) { return m.front() < l; });
    return from == members.begin() ? line : std::prev(from)->front();
}

SolutionClassifier::Verdict SolutionClassifier::Next(std::string_view line) {
    Rows rows;
    try {
        rows = ParseLineText(line);
    } catch (const ConversionError&) {
        return {};
    }
    return Next(rows);
}

SolutionClassifier::Verdict SolutionClassifier::Next(const Rows& rows) {
    // Rows out of the table's range would not fit the key; they are no solution either.
    for (std::int32_t row : rows)
        if (!RowExists(row)) return {};
    // Every rows kept place an image of a complete fill, which is a complete fill itself.
    if (const auto known = classOfRows_.find(KeyOf(rows)); known != classOfRows_.end()) return {known->second, false};
    Fill fill;
    if (!FillOfRows(rows, fill)) return {};
    // The images of a fill form a group, so every later line of this class has one of these rows.
    ++count_;
    for (const Rows& image : RowsOfImages(fill)) classOfRows_.emplace(KeyOf(image), count_);
    return {count_, true};
}

SolutionClasses ClassifySolutions(const std::vector<std::string>& lines) {
    SolutionClasses classes;
    classes.classOfLine.reserve(lines.size());
    SolutionClassifier classifier;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SolutionClassifier::Verdict verdict = classifier.Next(lines[i]);
        classes.classOfLine.push_back(verdict.number);
        if (verdict.first) classes.members.emplace_back();
        if (verdict.number != 0)
            classes.members[static_cast<std::size_t>(verdict.number - 1)].push_back(static_cast<std::int32_t>(i));
    }
    return classes;
}

}  // namespace pelk
