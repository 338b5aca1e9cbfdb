#include "cli/io/shown_text.h"

#include <cstdint>

namespace pelk {

namespace {

// The length of the valid UTF-8 sequence at the start of bytes (1 to 4) and its code point, or
// 0 when it starts with no valid sequence: a stray continuation byte, an overlong form, a
// surrogate, a code point past U+10FFFF or a sequence cut short.
std::size_t SequenceAt(std::string_view bytes, char32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// Control characters, and the characters that are not seen but change how the text around them
// is seen: zero-width ones, the byte order mark, line and paragraph separators, and the
// direction marks and overrides that can show a line's bytes in another order than they stand.
bool IsControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x061C || (code >= 0x200B && code <= 0x200F) ||
           (code >= 0x2028 && code <= 0x202E) || (code >= 0x2060 && code <= 0x2069) || code == 0xFEFF;
}

void AppendEscaped(std::string& text, char byte) {
    constexpr char Hex[] = "0123456789abcdef";
    const auto b = static_cast<std::uint8_t>(byte);
    text += "\\x";
    text += Hex[b >> 4];
    text += Hex[b & 0x0F];
}

void AppendEscaped(std::string& text, std::string_view bytes, bool controlsToo) {
    text.reserve(text.size() + bytes.size());
    while (!bytes.empty()) {
        // Printable ASCII stands for itself, and most text is that: taken in one run.
        std::size_t plain = 0;
        while (plain < bytes.size() && bytes[plain] >= 0x20 && bytes[plain] < 0x7F) ++plain;
        if (plain > 0) {
            text.append(bytes.substr(0, plain));
            bytes.remove_prefix(plain);
            continue;
        }
        char32_t code = 0;
        const std::size_t length = SequenceAt(bytes, code);
        if (length == 0 || (controlsToo && IsControl(code))) {
            // Every byte of a C1 control's sequence, so that none is left raw.
            const std::size_t escaped = length == 0 ? 1 : length;
            for (std::size_t i = 0; i < escaped; ++i) AppendEscaped(text, bytes[i]);
            bytes.remove_prefix(escaped);
            continue;
        }
        text.append(bytes.substr(0, length));
        bytes.remove_prefix(length);
    }
}

std::string Escaped(std::string_view bytes, bool controlsToo) {
    std::string text;
    AppendEscaped(text, bytes, controlsToo);
    return text;
}

}  // namespace

std::string ShownText(std::string_view bytes) { return Escaped(bytes, true); }

void AppendShownText(std::string& text, std::string_view bytes) { AppendEscaped(text, bytes, true); }

std::string ValidUtf8Text(std::string_view bytes) { return Escaped(bytes, false); }

}  // namespace pelk
