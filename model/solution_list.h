#pragma once
// The loaded solution file as lines of 8-bit text, never re-encoded.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelk {

class StringList {
public:
    StringList() = default;
    explicit StringList(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    // Reads the whole file and replaces the lines with its lines. Throws FileOpenError when the
    // file cannot be opened, FileReadError when it cannot be read whole; the list is then unchanged.
    void LoadFromFile(const std::string& fileName);

    // CR, LF and CR LF each end a line (LF CR is two); NUL ends the text; a terminator at the
    // very end starts no extra line; empty text gives no lines.
    static std::vector<std::string> SplitLines(std::string_view text);

    std::int32_t Count() const { return static_cast<std::int32_t>(lines_.size()); }
    // Throws ListIndexError for an index outside the list.
    const std::string& Line(std::int32_t index) const;
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

// The list the viewer's start action loads; empty until then.
extern std::unique_ptr<StringList> SolutionList;

}  // namespace pelk
