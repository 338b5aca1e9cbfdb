#pragma once
// What a command leaves half-done when SIGINT, SIGTERM or SIGHUP ends it: a file made beside its
// place is removed, a file being written in place is emptied, and then the process dies of the
// signal as it would have without pelk's help, so the shell sees the usual status. A signal that
// was ignored when pelk started (nohup, a background job) stays ignored.
//
// The handler does only what is safe in one: unlink, ftruncate, and raising the signal again.
#include <signal.h>

namespace pelk {

// While one lives, those three signals wait, so that a file made and registered under it cannot
// be left behind by a signal that came in between.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t saved_;
};

// A registration: -1 when there was no room (the path too long for the system anyway, or more
// outputs open at once than any command has).
using CleanupSlot = int;

CleanupSlot RemoveOnInterrupt(const char* path);
CleanupSlot EmptyOnInterrupt(int fd);
// The file is the command's to finish again (renamed into place, or closed).
void ForgetOnInterrupt(CleanupSlot slot);

}  // namespace pelk
