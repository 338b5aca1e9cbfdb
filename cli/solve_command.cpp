// pelk solve [-o FILE] [--without-row-42]: the complete solution list.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/commands.h"
#include "cli/help_text.h"
#include "model/solver.h"

namespace pelk {

namespace {

// Labels count from 1 in the order SolveAll returns the solutions, and the whole list is built in
// memory before a byte of it is written.
std::string SolutionListText(const SolverOptions& options) {
    std::string text;
    int label = 0;
    for (const Rows& rows : SolveAll(options)) text += FormatSolutionLine(++label, rows);
    return text;
}

// The file appears under its name only once it is complete, so that a build step that fails
// half-way leaves no list behind that looks finished.
bool WriteWhole(const std::string& path, const std::string& text, std::string& failure) {
    // The partial file lies in the same directory as the final one, so that the rename below need
    // not cross file systems: list.txt is first written as list.txt.part.
    const std::string partial = path + ".part";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr) {
        failure = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Saved here because fclose, which has to run whether or not the write succeeded, may change
    // errno.
    const int writeErrno = errno;
    // Text still in the stdio buffer may reach the disk only now, so a full disk can show up here
    // after fwrite has reported success.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        failure = std::strerror(written ? errno : writeErrno);
        std::remove(partial.c_str());
        return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) {
        failure = error.message();
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

}  // namespace

int RunSolve(const std::vector<std::string>& args) {
    SolverOptions options;
    std::string output;
    bool toFile = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o") {
            // An empty name is refused like a missing one. The increment below then steps over the
            // name, so that it is not taken for an argument itself; of several -o options the last
            // one counts.
            if (i + 1 == args.size() || args[i + 1].empty()) {
                std::cerr << "pelk solve: -o needs a file name\n" << *CommandHelp("solve");
                return ExitUsage;
            }
            output = args[++i];
            toFile = true;
        } else if (args[i] == "--without-row-42") {
            options.useRow42 = false;
        } else {
            std::cerr << "pelk solve: unexpected argument '" << args[i] << "'\n" << *CommandHelp("solve");
            return ExitUsage;
        }
    }

    const std::string text = SolutionListText(options);
    if (!toFile) {
        // Without the flush, a failed write could still sit in the buffer when the stream's state
        // is tested on the next line.
        std::cout << text << std::flush;
        return std::cout ? ExitOk : ExitFailed;
    }
    std::string failure;
    if (!WriteWhole(output, text, failure)) {
        std::cerr << "pelk solve: cannot write " << output << ": " << failure << "\n";
        return ExitFailed;
    }
    return ExitOk;
}

}  // namespace pelk
