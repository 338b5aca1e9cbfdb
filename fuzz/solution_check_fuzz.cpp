// Any bytes as a solution list, checked whole by 'pelk check' in-process. A line passes exactly
// when its rows are one of the fills the solver finds, and the exit status and the summary say
// how many lines did.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/io/console.h"
#include "cli/programs.h"
#include "cli/failures.h"
#include "fuzz/memory_file.h"
#include "model/errors.h"
#include "model/figure_solution_list.h"
#include "model/solution_check.h"
#include "model/solution_list.h"
#include "model/solution_parser.h"
#include "model/solver.h"

namespace {

const std::set<pelk::Rows>& AllFills() {
    static const std::set<pelk::Rows> fills = [] {
        const std::vector<pelk::Rows> found = pelk::SolveAll();
        return std::set<pelk::Rows>(found.begin(), found.end());
    }();
    return fills;
}

bool IsFill(const std::string& line) {
    try {
        return AllFills().count(pelk::ParseLineText(line)) == 1;
    } catch (const pelk::ConversionError&) {
        return false;
    }
}

// What was written to an in-memory file from its start, which is then emptied for the next run.
std::string TakeWritten(int fd) {
    std::string text;
    char buffer[65536];
    for (off_t offset = 0;;) {
        const ssize_t got = pread(fd, buffer, sizeof buffer, offset);
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        offset += got;
    }
    if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0) std::abort();
    return text;
}

// Runs the command with its two streams caught in in-memory files.
int RunCheckQuietly(const std::string& path, std::string& out, std::string& err) {
    static const int outFd = memfd_create("pelk-fuzz-out", MFD_CLOEXEC);
    static const int errFd = memfd_create("pelk-fuzz-err", MFD_CLOEXEC);
    if (outFd < 0 || errFd < 0) std::abort();
    pelk::Console console(outFd, errFd);
    const int status = pelk::RunPelk({"check", path}, console, pelk::PelkProgram());
    out = TakeWritten(outFd);
    err = TakeWritten(errFd);
    return status;
}

// The viewer's line splitting (CR, LF and CR LF end a line, LF CR is two, a final terminator
// starts no line), except that a NUL byte is an ordinary byte of its line.
std::vector<std::string> LinesKeepingNul(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    bool started = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            current += c;
            started = true;
            continue;
        }
        lines.push_back(current);
        current.clear();
        started = false;
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    if (started) lines.push_back(current);
    // Without a NUL the viewer reads the same lines.
    if (text.find('\0') == std::string_view::npos && lines != pelk::StringList::SplitLines(text)) std::abort();
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = LinesKeepingNul(text);

    long valid = 0;
    for (const std::string& line : lines) {
        // A NUL byte makes its line invalid and leaves the others as they are.
        if (line.find('\0') != std::string::npos || line.size() > (std::size_t{1} << 20)) continue;
        const std::vector<std::string> faults = pelk::FindSolutionFaults(line);
        if (faults.empty() != IsFill(line)) std::abort();
        for (const std::string& fault : faults)
            if (fault.empty() || fault.find('\n') != std::string::npos) std::abort();
        valid += faults.empty();
    }

    const int fd = pelk::fuzzing::MemoryFileWith(data, size);
    if (fd < 0) std::abort();
    std::string out, err;
    const int status = RunCheckQuietly("/proc/self/fd/" + std::to_string(fd), out, err);
    // A figure solution list counts its fillings, not its header and comments: only the status
    // and a summary without negative counts are checked for it.
    if (!lines.empty() && pelk::IsFigureSolutionList({lines.front()})) {
        if (status != pelk::ExitOk && status != pelk::ExitInvalid) std::abort();
        if (out.find('-') != std::string::npos) std::abort();
        return 0;
    }
    const long invalid = static_cast<long>(lines.size()) - valid;
    if (status != (invalid == 0 ? pelk::ExitOk : pelk::ExitInvalid)) std::abort();
    const std::string summary = "Lines read: " + std::to_string(lines.size()) + ", valid solutions: " +
                                std::to_string(valid) + ", invalid lines: " + std::to_string(invalid) + "\n";
    if (out != summary) std::abort();
    if (invalid > 0 && err.empty()) std::abort();
    return 0;
}
