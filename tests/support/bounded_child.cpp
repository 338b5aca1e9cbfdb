/*
 * Forks a child that runs the body and sends its text back through a pipe, while the parent polls
 * it and kills it once it passes the time or memory limit. Each way out of the polling loop has
 * already reaped the child, and only then is the pipe read. What the body changes in memory stays
 * in the child; the text alone comes back.
 */
#include "tests/support/bounded_child.h"
#include "tests/support/resident_memory.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace pelk::test {

namespace {

void WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t got = ::write(fd, text.data() + written, text.size() - written);
        // A failed write ends the sending, so the parent may get a shortened text.
        if (got <= 0) return;
        written += static_cast<std::size_t>(got);
    }
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

}  // namespace

ChildOutcome RunInBoundedChild(const std::function<std::string()>& body, ChildLimits limits) {
    int channel[2];
    if (::pipe(channel) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        ::close(channel[0]);
        std::string result;
        try {
            result = body();
        } catch (const std::exception& error) {
            result = std::string("throws: ") + error.what();
        } catch (...) {
            result = "throws something unknown";
        }
        WriteAll(channel[1], result);
        // No exit handlers: they belong to the parent's test run.
        ::_exit(0);
    }
    ::close(channel[1]);

    ChildOutcome outcome;
    const auto deadline = std::chrono::steady_clock::now() + limits.time;
    for (;;) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) {
            // A body that threw also exits with 0 and counts as finished; only its text tells of
            // the exception.
            outcome.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (!outcome.finished) outcome.whyKilled = "child died with status " + std::to_string(status);
            break;
        }
        const long resident = ResidentKiB(child);
        if (resident > limits.residentKiB || std::chrono::steady_clock::now() > deadline) {
            outcome.whyKilled = resident > limits.residentKiB
                                    ? "grew to " + std::to_string(resident) + " KiB resident"
                                    : "still running after " + std::to_string(limits.time.count()) + " ms";
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The parent closed its own write end, so once the child is gone this read meets end of file
    // instead of waiting. A text larger than the pipe holds would block the child's write until
    // the time limit.
    outcome.result = ReadAll(channel[0]);
    ::close(channel[0]);
    return outcome;
}

}  // namespace pelk::test
