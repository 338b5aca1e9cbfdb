#pragma once
// A pseudo-terminal for tests of what pelk does when a person watches: the terminal's side is a
// descriptor a Console can write to (isatty says yes), and what reached it is read back from
// the other side.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace pelk::test {

class PseudoTerminal {
public:
    PseudoTerminal() {
        controller_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (controller_ < 0 || ::grantpt(controller_) != 0 || ::unlockpt(controller_) != 0)
            throw std::runtime_error("no pseudo-terminal");
        terminal_ = ::open(::ptsname(controller_), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (terminal_ < 0) throw std::runtime_error("cannot open the pseudo-terminal");
        ::fcntl(controller_, F_SETFL, ::fcntl(controller_, F_GETFL) | O_NONBLOCK);
    }
    ~PseudoTerminal() {
        ::close(terminal_);
        ::close(controller_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // The descriptor a program writes to.
    int Terminal() const { return terminal_; }

    // Everything written to the terminal so far and not yet taken.
    std::string Take() {
        std::string text;
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(controller_, buffer, sizeof buffer);
            if (got > 0) {
                text.append(buffer, static_cast<std::size_t>(got));
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            return text;
        }
    }

private:
    int controller_ = -1;
    int terminal_ = -1;
};

}  // namespace pelk::test
