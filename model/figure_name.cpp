/*
 * Picks a one-line name for a figure from its file's text, with the file's name as the fallback.
 * FigureNameOf cuts the first comment at its colon, blanks control characters, trims, and turns to
 * FileStem only when nothing is left.
 */
#include "model/figure_name.h"

#include <algorithm>

namespace pelk {

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // Blank text must leave here: substr from npos would throw.
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The first comment's text, or nothing when no line has a comment.
std::string_view FirstComment(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // The '#' may stand anywhere in the line. The first one settles it, so a bare "#" yields
        // empty text even when later comments have words.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) return line.substr(hash + 1);
        start = end + 1;
    }
    return {};
}

std::string FileStem(std::string_view fileName) {
    if (const std::size_t slash = fileName.find_last_of('/'); slash != std::string_view::npos)
        fileName.remove_prefix(slash + 1);
    constexpr std::string_view Ending = ".soma";
    // Strictly longer, so a file called just ".soma" keeps its whole name.
    if (fileName.size() > Ending.size()) {
        const std::string_view tail = fileName.substr(fileName.size() - Ending.size());
        const bool soma = std::equal(tail.begin(), tail.end(), Ending.begin(),
                                     [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
        if (soma) fileName.remove_suffix(Ending.size());
    }
    return std::string(fileName);
}

}  // namespace

std::string FigureNameOf(std::string_view fileText, std::string_view fileName) {
    std::string_view comment = FirstComment(fileText);
    if (const std::size_t colon = comment.find(':'); colon != std::string_view::npos) comment = comment.substr(0, colon);
    // Control characters first, so that one at an end is trimmed like a space.
    std::string spaced(comment);
    // The cast keeps bytes from 0x80 up, as in UTF-8 letters, from counting as negative where char
    // is signed and being blanked.
    std::replace_if(spaced.begin(), spaced.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, ' ');
    std::string name(Trimmed(spaced));
    if (name.empty()) {
        name = FileStem(fileName);
        std::replace_if(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, ' ');
    }
    return name;
}

}  // namespace pelk
