/*
 * Replaces the running process with pelk-draw, handing it the words this process was started with.
 * RunInDrawingProgram finds its own executable through /proc, derives the path of pelk-draw from
 * it, flushes the console and calls execv, which returns only on failure. The words come from
 * /proc/self/cmdline and not from the parsed invocation, so options before the command are passed
 * on too.
 */
#include "cli/drawing_program.h"

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <vector>

#include "cli/failures.h"
#include "cli/io/console.h"
#include "cli/pelk_command_line.h"

namespace pelk {

namespace {

// For "/pelk" the folder is the empty string, so adding "/pelk-draw" still gives a path in the
// root.
std::string Folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The words this process was started with, as the kernel keeps them: each ends in a NUL, so an
// empty word is one too.
std::vector<std::string> ProgramWords() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<std::string> words;
    std::size_t begin = 0;
    for (std::size_t end = bytes.find('\0'); end != std::string::npos; end = bytes.find('\0', begin)) {
        words.push_back(bytes.substr(begin, end - begin));
        begin = end + 1;
    }
    return words;
}

std::string SelfPath() {
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts a long path without an error, so a result that fills the whole buffer is taken
    // as too long.
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
        const int error = length < 0 ? errno : ENAMETOOLONG;
        throw CommandFailure(ExitTrouble, "cannot find the program's own file: " + SystemReason(error));
    }
    path.resize(static_cast<std::size_t>(length));
    return path;
}

}  // namespace

std::string DrawingProgramPath(const std::string& selfPath) {
    const std::string folder = Folder(selfPath);
    const std::string beside = folder + "/pelk-draw";
    // Only the first place is checked; if pelk-draw is not in the second either, execv fails and
    // its caller reports the path.
    if (::access(beside.c_str(), X_OK) == 0) return beside;
    return folder + "/" PELK_DRAW_FROM_BINDIR "/pelk-draw";
}

int RunInDrawingProgram(Invocation& invocation) {
    const std::string program = DrawingProgramPath(SelfPath());
    std::vector<std::string> words = ProgramWords();
    // Keeps argv[0] present when /proc/self/cmdline could not be read.
    if (words.empty()) words.push_back("pelk");
    std::vector<char*> argv;
    // These pointers lead into the strings of words, which must stay unchanged until execv.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // What pelk has said so far goes out before pelk-draw says anything.
    if (const int status = invocation.Io().Finish(ExitOk); status != ExitOk) return status;
    ::execv(program.c_str(), argv.data());
    // Saved first, since building the message could change errno.
    const int error = errno;
    throw CommandFailure(ExitTrouble, "cannot run " + program + ": " + SystemReason(error));
}

}  // namespace pelk
