#pragma once
// The lines of a list, one at a time, split as the viewer splits them (CR, LF and CR LF each end
// a line, LF CR is two; a terminator at the very end starts no extra line), in memory bounded by
// the longest line kept, not by the file. Unlike the viewer, a NUL byte does not end the text: it
// marks its line, and the lines after it are read as usual.
#include <cstddef>
#include <string>
#include <vector>

#include "cli/io/input_file.h"

namespace pelk {

// Longer lines are not kept, only counted and marked.
inline constexpr std::size_t MaxLineBytes = std::size_t{1} << 20;

struct ListLine {
    long number = 0;     // counting from 1
    std::string text;    // empty when tooLong
    bool tooLong = false;
    bool hasNul = false;
};

class LineReader {
public:
    explicit LineReader(InputFile& input);

    // The next line into line; false at the end. Throws the input's FileError.
    bool Next(ListLine& line);

private:
    bool Fill();

    InputFile& input_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0;
    bool atEnd_ = false;
    bool afterCr_ = false;  // an LF right after it belongs to the line that ended
    long number_ = 0;
};

// What keeps a line from being a complete solution, as 'check' reports it: the line check's
// texts, "Linjen er for lang (over 1 MiB)" or "NUL-tegn i linjen". Nothing for a solution.
std::vector<std::string> LineFaults(const ListLine& line);

}  // namespace pelk
