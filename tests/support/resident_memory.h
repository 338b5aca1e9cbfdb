#pragma once
#include <sys/types.h>

namespace pelk::test {

// The resident set of a process in KiB, as the kernel counts it; 0 when it cannot be read.
long ResidentKiB(pid_t pid);

}  // namespace pelk::test
