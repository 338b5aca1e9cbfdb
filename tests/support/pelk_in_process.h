#pragma once
// The whole pelk program run inside the test, its standard output and standard error caught in
// in-memory files: the command's own code under the debugger and the sanitizers, no process. It
// is pelk-draw's program, which runs every command itself.
#include <string>
#include <vector>

namespace pelk::test {

struct InProcessOutcome {
    int status = -1;
    std::string out, err;
};

// words as after the program's name: the command first ("render", "check", ...).
InProcessOutcome RunPelkInProcess(const std::vector<std::string>& words);

}  // namespace pelk::test
