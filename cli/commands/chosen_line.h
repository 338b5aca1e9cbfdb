#pragma once
// The one line of a list that show, render and animate work on, found by reading the list up
// to it, so that a long list or a pipe costs no more than the lines before it.
#include <cstdint>
#include <functional>
#include <string>

#include "model/replay.h"

namespace pelk {

struct ChosenLine {
    std::string file;  // as messages name it
    std::int32_t position = 0;
    std::string text;

    long LineNumber() const { return static_cast<long>(position) + 1; }
};

struct ListLine;
// Told every line of the list in turn, the chosen one too.
using LineVisitor = std::function<void(const ListLine& line)>;

// Throws FileError when the list cannot be read; CommandFailure with status ExitInvalid, the
// list index message and the valid positions, when the list is shorter; LineFailure for a line
// too long or holding a NUL byte. Given everyLine, the list is read to its end and each line
// shown to it.
ChosenLine ReadChosenLine(const std::string& fileName, std::int32_t position, const LineVisitor& everyLine = {});

// The line parsed and replayed; a line that does not is a LineFailure with the viewer's message.
ReplayResult ReplayChosenLine(const ChosenLine& line);

}  // namespace pelk
