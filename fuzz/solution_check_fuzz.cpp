// Any bytes as a solution list, checked whole by 'pelk check' in-process. A line passes exactly
// when its rows are one of the fills the solver finds, and the exit status and the summary say
// how many lines did.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "fuzz/memory_file.h"
#include "model/errors.h"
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

// Runs the command with its two streams caught.
int RunCheckQuietly(const std::string& path, std::string& out, std::string& err) {
    std::ostringstream outStream, errStream;
    std::streambuf* oldOut = std::cout.rdbuf(outStream.rdbuf());
    std::streambuf* oldErr = std::cerr.rdbuf(errStream.rdbuf());
    const int status = pelk::RunCheck({path});
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    out = outStream.str();
    err = errStream.str();
    return status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = pelk::StringList::SplitLines(text);

    long valid = 0;
    for (const std::string& line : lines) {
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
    const long invalid = static_cast<long>(lines.size()) - valid;
    if (status != (invalid == 0 ? pelk::ExitOk : pelk::ExitFailed)) std::abort();
    const std::string summary = "Linjer læst: " + std::to_string(lines.size()) + ", gyldige løsninger: " +
                                std::to_string(valid) + ", ugyldige linjer: " + std::to_string(invalid) + "\n";
    if (out != summary) std::abort();
    if (invalid > 0 && err.empty()) std::abort();
    return 0;
}
