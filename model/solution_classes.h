#pragma once
// Which lines of a list are one solution: a line and its images under the cube's symmetries
// (model/cube_symmetry.h) form a class. On the complete list every class has six lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/solution_parser.h"

namespace pelk {

struct SolutionClasses {
    // Per line of the list: its class, numbered from 1 in the order of the classes' first lines;
    // 0 for a line that is no complete solution, which is in no class.
    std::vector<int> classOfLine;
    // Per class, numbered from 1 at index 0: the indices of its lines in increasing order, so the
    // first is the class's first line. Lines with the same rows are all members.
    std::vector<std::vector<std::int32_t>> members;

    int Count() const { return static_cast<int>(members.size()); }
    // 0 for a line outside every class, also for an index outside the list.
    int ClassOf(std::int32_t line) const;
    bool IsFirstOfClass(std::int32_t line) const;
    // The nearest first line of a class after (before) line, so that the solutions can be walked
    // through without repeats; line itself when there is none.
    std::int32_t NextFirstLine(std::int32_t line) const;
    std::int32_t PreviousFirstLine(std::int32_t line) const;
};

// Classes the lines of a list one at a time, in order, keeping only the solutions met so far: at
// most the 1440 fills of the cube however long the list, so a list can be classed as it is read.
class SolutionClassifier {
public:
    struct Verdict {
        int number = 0;      // the line's class, from 1; 0 for a line that is no complete solution
        bool first = false;  // the line starts its class
    };

    Verdict Next(std::string_view line);
    // A line already parsed.
    Verdict Next(const Rows& rows);
    int Count() const { return count_; }

private:
    std::unordered_map<std::uint64_t, int> classOfRows_;
    int count_ = 0;
};

// Two lines are one class when the rows of one place an image of the other's fill. A line is in a
// class exactly when `pelk check` finds no fault in it.
SolutionClasses ClassifySolutions(const std::vector<std::string>& lines);

}  // namespace pelk
