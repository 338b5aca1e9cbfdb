/*
 * Cuts the input into lines from one 64 KiB buffer, adding piece after piece to a line until a CR,
 * an LF or the end comes. Position, pending CR and line number last between calls, so a line may
 * straddle reads. LineFaults looks at a line's marks before its text.
 */
#include "cli/io/line_reader.h"

#include <cstring>

#include "model/solution_check.h"

namespace pelk {

namespace {

constexpr std::size_t ReadSize = 64 * 1024;

}  // namespace

LineReader::LineReader(InputFile& input) : input_(input), buffer_(ReadSize) {}

bool LineReader::Fill() {
    begin_ = 0;
    // Once seen, the end is kept: a terminal could give more if read again.
    end_ = atEnd_ ? 0 : input_.Read(buffer_.data(), buffer_.size());
    if (end_ == 0) atEnd_ = true;
    return end_ > 0;
}

bool LineReader::Next(ListLine& line) {
    line.text.clear();
    line.tooLong = false;
    line.hasNul = false;
    std::size_t length = 0;
    bool started = false;
    for (;;) {
        if (begin_ == end_ && !Fill()) break;
        // Looked at only when the next byte is there, so a CR ending one read and an LF starting
        // the next still count as one terminator.
        if (afterCr_) {
            afterCr_ = false;
            if (buffer_[begin_] == '\n') {
                ++begin_;
                continue;
            }
        }
        const char* const first = buffer_.data() + begin_;
        const char* const last = buffer_.data() + end_;
        const char* stop = first;
        while (stop != last && *stop != '\n' && *stop != '\r') ++stop;
        const std::size_t size = static_cast<std::size_t>(stop - first);
        if (size > 0) {
            started = true;
            length += size;
            // The length counts dropped bytes too, so a line once too long stays so.
            if (length > MaxLineBytes) {
                line.tooLong = true;
                line.text.clear();
            } else {
                line.text.append(first, size);
                if (std::memchr(first, '\0', size) != nullptr) line.hasNul = true;
            }
        }
        if (stop != last) {
            afterCr_ = *stop == '\r';
            begin_ += size + 1;
            line.number = ++number_;
            return true;
        }
        begin_ = end_;
    }
    if (!started) return false;
    line.number = ++number_;
    return true;
}

std::vector<std::string> LineFaults(const ListLine& line) {
    if (line.tooLong) return {"Linjen er for lang (over 1 MiB)"};
    if (line.hasNul) return {"NUL-tegn i linjen"};
    return FindSolutionFaults(line.text);
}

}  // namespace pelk
