#pragma once
// Runs a program as a user would from a shell: arguments in; standard output, standard error and
// the exit status out. The program gets its own standard input (what the test gives, then end of
// file) and is killed when it runs too long, so that a hang fails one test instead of the suite.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace pelk::test {

struct ProgramRun {
    std::string input;                                         // standard input, then end of file
    std::vector<std::string> unset;                            // names taken out of its environment
    std::vector<std::pair<std::string, std::string>> set;      // names given a value in its environment
    std::string folder;                                        // its current folder; empty: the test's
    std::chrono::milliseconds time{60000};
};

struct ProgramOutcome {
    int status = -1;        // the exit status; -1 when it did not exit (a signal, or killed for time)
    int signal = 0;         // the signal that ended it, if one did
    std::string out;
    std::string err;
    bool timedOut = false;
};

// program is a path (no search along PATH); args exclude the program's own name.
ProgramOutcome RunProgram(const std::string& program, const std::vector<std::string>& args,
                          const ProgramRun& run = {});

}  // namespace pelk::test
