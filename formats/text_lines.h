#pragma once
// Text of files that other programs wrote: bytes made UTF-8, and the parts of their names.
#include <cstdint>
#include <string>
#include <string_view>

namespace pelk {

bool IsValidUtf8(std::string_view bytes);

// The bytes as they are when they are valid UTF-8, else read as Latin-1 and written as UTF-8.
std::string TextAsUtf8(std::string_view bytes);

// The file's name without its folder and its last ending ("a/b/arch.soma" gives "arch").
std::string StemOf(std::string_view fileName);

// The file name's last ending in lower case, with its dot (".xmpuzzle"), or empty.
std::string ExtensionOf(std::string_view fileName);

}  // namespace pelk
