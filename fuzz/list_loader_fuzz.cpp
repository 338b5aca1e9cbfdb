// Any bytes as a solution file: the split must agree with a plain byte-by-byte reading of the line
// rules, and loading the same bytes from a file must give the same lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/memory_file.h"
#include "model/solution_list.h"

namespace {

// The line rules read one byte at a time: CR, LF or CR LF ends a line, NUL ends the text, and only
// text after the last terminator makes a last line.
std::vector<std::string> ReferenceLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += c;
        }
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::vector<std::string> lines = pelk::StringList::SplitLines(text);
    if (lines != ReferenceLines(text)) std::abort();

    const int fd = pelk::fuzzing::MemoryFileWith(data, size);
    if (fd < 0) std::abort();
    pelk::StringList list;
    list.LoadFromFile("/proc/self/fd/" + std::to_string(fd));
    if (list.Lines() != lines) std::abort();
    if (list.Count() != static_cast<std::int32_t>(lines.size())) std::abort();
    return 0;
}
