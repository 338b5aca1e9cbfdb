#include "cli/io/progress_line.h"

#include <algorithm>

#include "cli/io/console.h"

namespace pelk {

namespace {

using namespace std::chrono_literals;

// Work expected to take longer than this is worth a line.
constexpr auto WorthShowing = 1s;
// A terminal redrawn more often than this only flickers.
constexpr auto Redraw = 100ms;

}  // namespace

ProgressLine::ProgressLine(Console& console, std::string units, long total, Clock clock)
    : console_(console),
      units_(std::move(units)),
      total_(total),
      clock_(std::move(clock)),
      terminal_(console.ErrIsTerminal()),
      start_(clock_()) {}

void ProgressLine::Done(long done) {
    if (!terminal_ || done <= 0 || done >= total_) return;
    const auto now = clock_();
    if (shownLength_ == 0) {
        const auto elapsed = now - start_;
        if (elapsed * total_ / done <= WorthShowing) return;
    } else if (now - drawn_ < Redraw) {
        return;
    }
    drawn_ = now;
    std::string text = console_.Command() + ": " + std::to_string(done) + " of " + std::to_string(total_) + " " + units_;
    // Spaces over what a longer line before left.
    const std::size_t length = text.size();
    if (length < shownLength_) text += std::string(shownLength_ - length, ' ');
    shownLength_ = std::max(length, shownLength_);
    console_.ErrNow("\r" + text);
}

void ProgressLine::Clear() {
    if (shownLength_ == 0) return;
    console_.ErrNow("\r" + std::string(shownLength_, ' ') + "\r");
    shownLength_ = 0;
}

}  // namespace pelk
