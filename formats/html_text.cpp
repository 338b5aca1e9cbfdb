/*
 * Reduces a web page to numbered lines of plain text, which the notation reader can take like any
 * other text. A single pass gathers characters into a current line, decodes references and drops
 * comments, tags, scripts and styles. A line ends at a line end of the source or at a tag that
 * breaks lines. Line ends inside dropped stretches are still counted, so each line carries the
 * source line it began on.
 */
#include "formats/html_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <string>

#include "formats/text_lines.h"

namespace pelk {

namespace {

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // The cast matters: bytes of UTF-8 text may be negative as char, and std::tolower is undefined
    // for those.
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

// Where needle (in lower case) is in text from `from` on, whatever the case of text.
std::size_t FindIgnoringCase(std::string_view text, std::string_view needle, std::size_t from) {
    for (std::size_t at = from; at + needle.size() <= text.size(); ++at) {
        std::size_t k = 0;
        while (k < needle.size() && std::tolower(static_cast<unsigned char>(text[at + k])) == needle[k]) ++k;
        if (k == needle.size()) return at;
    }
    return std::string_view::npos;
}

void AppendUtf8(std::string& text, std::uint32_t code) {
    // Zero, surrogates and codes past the last Unicode character have no valid encoding here and
    // become U+FFFD, the replacement character.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        // For example 0xE9: 0xE9 >> 6 is 3, giving 0xC3, and its low six bits 0x29 give 0xA9.
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The character a reference names (without '&' and ';'), appended; false for one unknown.
bool AppendReference(std::string& text, std::string_view name) {
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        // Seven digits are at most 0xFFFFFFF, so the sum below cannot overflow 32 bits; "#x41"
        // gives 4 * 16 + 1 = 65, an 'A'.
        if (digits.empty() || digits.size() > 7) return false;
        std::uint32_t code = 0;
        for (char c : digits) {
            const int value = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : hex && std::isxdigit(static_cast<unsigned char>(c))
                                  ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                                  : -1;
            if (value < 0) return false;
            code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(value);
        }
        AppendUtf8(text, code);
        return true;
    }
    // Names are matched exactly, case included, so "&AMP;" stays in the text as written.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> named = {{
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "},
    }};
    for (const auto& [entity, character] : named)
        if (name == entity) {
            text += character;
            return true;
        }
    return false;
}

// Tags after which what follows is on a line of its own.
bool BreaksLine(std::string_view tagName) {
    static constexpr std::array<std::string_view, 17> breaking = {
        "br", "p", "div", "tr", "li", "pre", "table", "h1", "h2", "h3", "h4", "h5", "h6", "hr", "ul", "ol", "blockquote",
    };
    return std::find(breaking.begin(), breaking.end(), tagName) != breaking.end();
}

}  // namespace

bool LooksLikeHtml(std::string_view bytes) {
    // Only the first 4096 bytes are searched, so a tag quoted far down in a plain text does not
    // make it a page.
    const std::string head = Lowered(bytes.substr(0, 4096));
    for (std::string_view mark : {"<!doctype html", "<html", "<head", "<body", "<pre"})
        if (head.find(mark) != std::string::npos) return true;
    return false;
}

std::vector<NumberedLine> TextOfHtml(std::string_view bytes) {
    const std::string source = TextAsUtf8(bytes);
    std::vector<NumberedLine> lines;
    std::int32_t lineNumber = 1;
    NumberedLine current{{}, 1};
    auto endLine = [&] {
        lines.push_back(std::move(current));
        // The new line takes the number current at this moment, so lineNumber must be advanced
        // before endLine is called.
        current = {{}, lineNumber};
    };
    auto skipTo = [&](std::size_t from, std::size_t to) {
        // A '\r' followed by '\n' is passed over and the '\n' counted, so the pair is one line
        // end, as in the main loop.
        for (std::size_t k = from; k < to; ++k)
            if (source[k] == '\n' || (source[k] == '\r' && (k + 1 == source.size() || source[k + 1] != '\n')))
                lineNumber = lineNumber == INT32_MAX ? lineNumber : lineNumber + 1;
    };
    for (std::size_t i = 0; i < source.size();) {
        const char c = source[i];
        if (c == '\n' || c == '\r') {
            i += c == '\r' && i + 1 < source.size() && source[i + 1] == '\n' ? 2 : 1;
            lineNumber = lineNumber == INT32_MAX ? lineNumber : lineNumber + 1;
            endLine();
            continue;
        }
        if (c == '&') {
            const std::size_t semicolon = source.find(';', i);
            // The distance limit allows names of up to nine characters, enough for "#x10FFFF".
            // When the reference is unknown nothing has been appended, and control falls through
            // to keep the '&' as ordinary text.
            if (semicolon != std::string::npos && semicolon - i <= 10 &&
                AppendReference(current.text, std::string_view(source).substr(i + 1, semicolon - i - 1))) {
                i = semicolon + 1;
                continue;
            }
        }
        if (c != '<') {
            current.text += c;
            ++i;
            continue;
        }
        if (source.compare(i, 4, "<!--") == 0) {
            const std::size_t end = source.find("-->", i + 4);
            // A comment that is never closed swallows the rest of the page.
            const std::size_t after = end == std::string::npos ? source.size() : end + 3;
            skipTo(i, after);
            i = after;
            continue;
        }
        const std::size_t close = source.find('>', i);
        if (close == std::string::npos) {
            // A '<' that opens no tag is text.
            current.text += c;
            ++i;
            continue;
        }
        // One step past '<', and one more past the '/' of a closing tag: in "</pre>" the name runs
        // from offset 2 to 5. It stops at the first character that is no letter or digit, so
        // "<br/>" gives "br".
        std::size_t nameStart = i + 1 + (i + 1 < close && source[i + 1] == '/');
        std::size_t nameEnd = nameStart;
        while (nameEnd < close && std::isalnum(static_cast<unsigned char>(source[nameEnd]))) ++nameEnd;
        const std::string name = Lowered(std::string_view(source).substr(nameStart, nameEnd - nameStart));
        // Line ends inside a tag advance the number but do not end the current line, so text
        // before and after the tag stays joined.
        skipTo(i, close + 1);
        i = close + 1;
        // The character before the name is '/' only for a closing tag, which must not start
        // another skip. The skip stops in front of the closing tag, and the next round takes that
        // as an ordinary tag.
        if ((name == "script" || name == "style") && source[nameStart - 1] != '/') {
            const std::size_t end = FindIgnoringCase(source, "</" + name, i);
            const std::size_t after = end == std::string::npos ? source.size() : end;
            skipTo(i, after);
            i = after;
            continue;
        }
        // Opening and closing tags both break: "<p>a</p>" gives an empty line and then "a", both
        // with the same number if the source has no line end between them.
        if (BreaksLine(name)) endLine();
    }
    // Text after the last break has nothing to end it and is added here; an empty remainder is
    // dropped, so an empty page gives no lines.
    if (!current.text.empty()) lines.push_back(std::move(current));
    return lines;
}

}  // namespace pelk
