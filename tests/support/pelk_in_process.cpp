#include "tests/support/pelk_in_process.h"

#include <sys/mman.h>
#include <unistd.h>

#include <stdexcept>

#include "cli/io/console.h"
#include "cli/programs.h"

namespace pelk::test {

namespace {

// Reads what was written to fd from its start, and closes it.
std::string TakeWritten(int fd) {
    std::string text;
    char buffer[4096];
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, offset);
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        offset += got;
    }
    ::close(fd);
    return text;
}

}  // namespace

InProcessOutcome RunPelkInProcess(const std::vector<std::string>& words) {
    const int outFd = ::memfd_create("pelk-out", MFD_CLOEXEC);
    const int errFd = ::memfd_create("pelk-err", MFD_CLOEXEC);
    if (outFd < 0 || errFd < 0) throw std::runtime_error("memfd_create failed");
    InProcessOutcome outcome;
    {
        // The console flushes what it holds when it goes.
        Console console(outFd, errFd);
        outcome.status = RunPelk(words, console, PelkDrawProgram());
    }
    outcome.out = TakeWritten(outFd);
    outcome.err = TakeWritten(errFd);
    return outcome;
}

}  // namespace pelk::test
