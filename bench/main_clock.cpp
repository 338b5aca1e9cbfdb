// Preloaded into the programs window_startup_bench starts: writes the monotonic clock, in
// nanoseconds, to the descriptor named by PELK_MAIN_CLOCK_FD as the program is about to enter
// main. Initialisers run after every library has been loaded and relocated, so this is the moment
// main starts, give or take the program's own static initialisers.
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>

namespace {

__attribute__((constructor)) void TellMainStarts() {
    const char* descriptor = getenv("PELK_MAIN_CLOCK_FD");
    if (descriptor == nullptr) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::int64_t nanoseconds = std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
    const int fd = atoi(descriptor);
    [[maybe_unused]] const ssize_t written = write(fd, &nanoseconds, sizeof nanoseconds);
    close(fd);
    // The program's own children are not to write again.
    unsetenv("PELK_MAIN_CLOCK_FD");
}

}  // namespace
