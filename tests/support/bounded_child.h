#pragma once
// Runs a piece of code in a child process that is killed when it takes too long or grows too
// large, so that a hang or a runaway allocation fails one test instead of stalling the suite or
// starving the machine.
#include <chrono>
#include <functional>
#include <string>

namespace pelk::test {

struct ChildOutcome {
    bool finished = false;    // false: killed for time or memory
    std::string result;       // what the body returned (keep it short), or "throws: <message>"
    std::string whyKilled;    // set when not finished
};

struct ChildLimits {
    std::chrono::milliseconds time{5000};
    long residentKiB = 512 * 1024;
};

ChildOutcome RunInBoundedChild(const std::function<std::string()>& body, ChildLimits limits = {});

}  // namespace pelk::test
