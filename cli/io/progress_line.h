#pragma once
// How far long work has come, on one line of standard error redrawn in place
// ("pelk animate: 37 of 346 frames") and cleared when the work ends, so that it never stays
// among the messages. Shown only where a person watches, standard error being a terminal, and
// only for work that by its pace so far takes over a second: a quick or redirected run says
// nothing.
#include <chrono>
#include <functional>
#include <string>

namespace pelk {

class Console;

class ProgressLine {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // units: what is counted, plural ("frames").
    ProgressLine(Console& console, std::string units, long total, Clock clock = std::chrono::steady_clock::now);
    ~ProgressLine() { Clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // done units of the total are finished.
    void Done(long done);
    // Takes the line away, if it is shown; the work's own messages may follow.
    void Clear();

private:
    Console& console_;
    std::string units_;
    long total_;
    Clock clock_;
    bool terminal_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point drawn_{};
    std::size_t shownLength_ = 0;  // 0 while nothing is shown
};

}  // namespace pelk
