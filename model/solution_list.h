#pragma once
// The loaded solution file as lines of 8-bit text, never re-encoded.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pelk {

class FigureSolutionList;

// The lines of a text as views into it: CR, LF and CR LF each end a line (LF CR is two); a
// terminator at the very end starts no extra line; empty text gives no lines. NUL is a character
// like any other.
std::vector<std::string_view> SplitLineViews(std::string_view text);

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
    // The file the lines came from, as LoadFromFile was given it; empty for lines from elsewhere
    // until someone names where they came from.
    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }

    // The lines read as a figure solution list, or null for a described list (the kinds are told
    // apart by the first line). Read once and kept with the lines. Throws FigureError when the
    // lines begin as a figure list whose figure is refused.
    const FigureSolutionList* Figures() const;

    // How many solutions the list holds: its lines, or a figure solution list's fillings. A figure
    // list whose figure is refused counts its lines, each of which then fails as it is shown.
    std::int32_t SolutionCount() const;
    // The text of solution index as the list holds it. Throws ListIndexError as Line does.
    const std::string& SolutionLine(std::int32_t index) const;

private:
    std::vector<std::string> lines_;
    std::string fileName_;
    mutable std::shared_ptr<const FigureSolutionList> figures_;
    mutable bool kindKnown_ = false;
};

// The list the viewer's start action loads; empty until then.
extern std::unique_ptr<StringList> SolutionList;

}  // namespace pelk
