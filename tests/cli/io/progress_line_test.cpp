// The progress line: drawn in place on a terminal for work that by its pace takes over a second,
// redrawn at most ten times a second, cleared at the end; nothing for quick work or where
// standard error is no terminal. The clock is the test's own, so no test waits.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "cli/io/console.h"
#include "cli/io/progress_line.h"
#include "tests/cli/io/pseudo_terminal.h"

namespace pelk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A clock that moves only when the test says.
struct TestClock {
    Clock::time_point now{};
    ProgressLine::Clock Reader() {
        return [this] { return now; };
    }
};

class ProgressLineTest : public ::testing::Test {
protected:
    test::PseudoTerminal terminal_;
    int out_ = ::memfd_create("out", MFD_CLOEXEC);
    TestClock clock_;

    ~ProgressLineTest() override { ::close(out_); }
};

TEST_F(ProgressLineTest, SlowWorkShowsFramesDoneOfFramesInPlaceAndClearsTheLine) {
    Console console(out_, terminal_.Terminal());
    console.SetCommand("animate");
    {
        ProgressLine progress(console, "frames", 300, clock_.Reader());
        clock_.now += 50ms;  // 300 frames at this pace: 15 s
        progress.Done(1);
        EXPECT_EQ(terminal_.Take(), "\rpelk animate: 1 of 300 frames");
        clock_.now += 50ms;
        progress.Done(2);
        EXPECT_EQ(terminal_.Take(), "") << "not redrawn within a tenth of a second";
        clock_.now += 50ms;
        progress.Done(3);
        EXPECT_EQ(terminal_.Take(), "\rpelk animate: 3 of 300 frames");
        clock_.now += 10s;
        progress.Done(150);
        EXPECT_EQ(terminal_.Take(), "\rpelk animate: 150 of 300 frames");
    }
    const std::string shown = "pelk animate: 150 of 300 frames";
    EXPECT_EQ(terminal_.Take(), "\r" + std::string(shown.size(), ' ') + "\r") << "cleared when the work ends";
}

TEST_F(ProgressLineTest, WorkOfLessThanASecondShowsNothing) {
    Console console(out_, terminal_.Terminal());
    ProgressLine progress(console, "frames", 300, clock_.Reader());
    for (long done = 1; done <= 300; ++done) {
        clock_.now += 3ms;  // 0.9 s in all
        progress.Done(done);
    }
    progress.Clear();
    EXPECT_EQ(terminal_.Take(), "");
}

TEST_F(ProgressLineTest, NothingWhereStandardErrorIsNoTerminal) {
    const int err = ::memfd_create("err", MFD_CLOEXEC);
    {
        Console console(out_, err);
        ProgressLine progress(console, "frames", 300, clock_.Reader());
        for (long done = 1; done <= 300; ++done) {
            clock_.now += 1s;
            progress.Done(done);
        }
        console.Finish(0);
    }
    EXPECT_EQ(::lseek(err, 0, SEEK_END), 0);
    ::close(err);
    EXPECT_EQ(terminal_.Take(), "");
}

TEST_F(ProgressLineTest, AShorterLineCoversTheLongerOneBefore) {
    Console console(out_, terminal_.Terminal());
    ProgressLine progress(console, "frames", 1000, clock_.Reader());
    clock_.now += 1s;
    progress.Done(100);
    EXPECT_EQ(terminal_.Take(), "\rpelk: 100 of 1000 frames");
    // Done counts only up; should it ever go back, the old digits do not stay.
    clock_.now += 1s;
    progress.Done(99);
    EXPECT_EQ(terminal_.Take(), "\rpelk: 99 of 1000 frames ");
}

}  // namespace
}  // namespace pelk
