#pragma once
// Text of files that other programs wrote: bytes made UTF-8 and cut into numbered lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelk {

bool IsValidUtf8(std::string_view bytes);

// The bytes as they are when they are valid UTF-8, else read as Latin-1 and written as UTF-8.
std::string TextAsUtf8(std::string_view bytes);

// Each line without its ending; LF, CR LF and CR each end a line. A last line without an ending
// counts too.
std::vector<std::string_view> SplitLines(std::string_view text);

// The file's name without its folder and its last ending ("a/b/arch.soma" gives "arch").
std::string StemOf(std::string_view fileName);

// The file name's last ending in lower case, with its dot (".xmpuzzle"), or empty.
std::string ExtensionOf(std::string_view fileName);

}  // namespace pelk
