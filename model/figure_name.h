#pragma once
// The name a figure goes by: what its maker wrote first about it, else what its file is called.
#include <string>
#include <string_view>

namespace pelk {

// The text of the file's first comment up to a colon ("# arch: two piers…" names "arch"), with
// the spaces around it taken off; where there is no such text, the file's name without its folder
// and without a ".soma" ending. Control characters become spaces, so the name fits on one line.
std::string FigureNameOf(std::string_view fileText, std::string_view fileName);

}  // namespace pelk
