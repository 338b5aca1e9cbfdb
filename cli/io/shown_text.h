#pragma once
// Bytes from outside (a line of a list, a file name, an operand) as pelk shows them. A list is
// 8-bit text and a file name any bytes but '/' and NUL, so either may hold an escape sequence
// that would drive the terminal, or bytes that are no UTF-8 and come out as garbage: each such
// byte is written \xNN instead (lower-case hex), and everything else stays as it is.
#include <string>
#include <string_view>

namespace pelk {

// For a terminal or a log: control characters (C0, DEL and C1), the invisible characters that
// change how text around them shows (zero-width ones, direction marks and overrides, the byte
// order mark, line separators) and bytes that are not valid UTF-8 escaped.
std::string ShownText(std::string_view bytes);
// The same, appended to text: for a caller that reuses one buffer line after line.
void AppendShownText(std::string& text, std::string_view bytes);

// For JSON, whose strings must be UTF-8 and which escapes control characters itself: only the
// bytes that are not valid UTF-8 escaped.
std::string ValidUtf8Text(std::string_view bytes);

}  // namespace pelk
