/*
 * Keeps a fixed table of eight slots, each naming a descriptor to empty or a path to remove, which
 * the signal handler walks before the process dies. Registering fills a slot and forgetting frees
 * it, both with the signals held. The handlers go in with the first slot taken, and the former
 * actions return when the last is freed.
 */
#include "cli/io/interrupt_cleanup.h"

#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace pelk {

namespace {

constexpr std::array<int, 3> CleanedSignals{SIGINT, SIGTERM, SIGHUP};

// Plain data only: the handler reads it at any moment. It is changed only while the signals
// are held, so the handler never sees a slot half-written.
struct Slot {
    volatile sig_atomic_t used;
    int fd;               // >= 0: emptied
    char path[PATH_MAX];  // else: removed
};
std::array<Slot, 8> slots{};
int slotsInUse = 0;
std::array<struct sigaction, CleanedSignals.size()> before{};

extern "C" void CleanUpAndDie(int signal) {
    for (const Slot& slot : slots) {
        if (slot.used == 0) continue;
        if (slot.fd >= 0)
            [[maybe_unused]] const int emptied = ::ftruncate(slot.fd, 0);
        else
            ::unlink(slot.path);
    }
    // Blocked while its handler runs, the signal raised again ends the process once it returns.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void Install() {
    for (std::size_t i = 0; i < CleanedSignals.size(); ++i) {
        ::sigaction(CleanedSignals[i], nullptr, &before[i]);
        // Its old action is already kept, so Restore puts the ignoring back unchanged.
        if (before[i].sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = CleanUpAndDie;
        sigemptyset(&action.sa_mask);
        // All three wait while one is handled, so that a second cannot start the clean-up again
        // inside the first.
        for (int s : CleanedSignals) sigaddset(&action.sa_mask, s);
        ::sigaction(CleanedSignals[i], &action, nullptr);
    }
}

void Restore() {
    for (std::size_t i = 0; i < CleanedSignals.size(); ++i) ::sigaction(CleanedSignals[i], &before[i], nullptr);
}

CleanupSlot Take(int fd, const char* path) {
    // The slot needs room for the closing NUL: with a PATH_MAX of 4096, 4095 bytes fit.
    if (path != nullptr && std::strlen(path) >= PATH_MAX) return -1;
    SignalsHeld held;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& slot = slots[i];
        if (slot.used != 0) continue;
        slot.fd = fd;
        if (path != nullptr) std::strcpy(slot.path, path);
        if (slotsInUse++ == 0) Install();
        slot.used = 1;
        return static_cast<CleanupSlot>(i);
    }
    return -1;
}

}  // namespace

SignalsHeld::SignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int s : CleanedSignals) sigaddset(&held, s);
    ::pthread_sigmask(SIG_BLOCK, &held, &saved_);
}

// Puts back the mask found, not an empty one, so that holds nest: the one in Take ends without
// releasing signals its caller still holds.
SignalsHeld::~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

CleanupSlot RemoveOnInterrupt(const char* path) { return Take(-1, path); }

CleanupSlot EmptyOnInterrupt(int fd) { return Take(fd, nullptr); }

void ForgetOnInterrupt(CleanupSlot slot) {
    // A failed registration's -1 may be passed here and does nothing.
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size()) return;
    SignalsHeld held;
    // Counting a free slot down again would bring Restore while others are still in use.
    if (slots[static_cast<std::size_t>(slot)].used == 0) return;
    slots[static_cast<std::size_t>(slot)].used = 0;
    if (--slotsInUse == 0) Restore();
}

}  // namespace pelk
