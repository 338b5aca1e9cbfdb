// Whole-process wall times of several commands, run in turn: round r runs every command once
// before round r+1 begins, so a change in the machine's load falls on all of them alike and their
// ratios hold even on a busy machine. Prints each command's median in milliseconds, one per line.
//   usage: interleaved_times ROUNDS WARMUP -- COMMAND1 ARGS... -- COMMAND2 ARGS... ...
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

// One run of a command with its output thrown away; false when it could not run or failed.
bool RunOnce(const std::vector<char*>& argv, double& milliseconds) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || std::string(argv[3]) != "--") {
        std::fprintf(stderr, "usage: interleaved_times ROUNDS WARMUP -- COMMAND ARGS... [-- COMMAND ARGS...]\n");
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    const int warmup = std::atoi(argv[2]);
    std::vector<std::vector<char*>> commands;
    for (int i = 3; i < argc; ++i) {
        if (std::string(argv[i]) == "--") {
            commands.emplace_back();
            continue;
        }
        commands.back().push_back(argv[i]);
    }
    for (auto& command : commands) {
        if (command.empty()) {
            std::fprintf(stderr, "interleaved_times: an empty command\n");
            return 2;
        }
        command.push_back(nullptr);
    }
    std::vector<std::vector<double>> times(commands.size());
    for (int round = 0; round < warmup + rounds; ++round)
        for (std::size_t c = 0; c < commands.size(); ++c) {
            double milliseconds = 0;
            if (!RunOnce(commands[c], milliseconds)) {
                std::fprintf(stderr, "interleaved_times: %s did not run to a clean end\n", commands[c][0]);
                return 1;
            }
            if (round >= warmup) times[c].push_back(milliseconds);
        }
    for (auto& runs : times) {
        std::sort(runs.begin(), runs.end());
        std::printf("%.3f\n", runs[runs.size() / 2]);
    }
    return 0;
}
