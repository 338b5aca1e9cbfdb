// Bytes from outside as pelk shows them: what could drive a terminal or is no UTF-8 written
// \xNN, every other character as it is.
#include <gtest/gtest.h>

#include <string>

#include "cli/io/shown_text.h"

namespace pelk {
namespace {

struct ShownCase {
    const char* name;
    // A std::string, not a char pointer, so that a case can hold a NUL: std::string("a\0b", 3)
    // keeps three bytes.
    std::string bytes;
    std::string shown;     // on a terminal
    std::string validUtf8; // in JSON
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as a dump of the struct's bytes.
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class ShownTextCases : public ::testing::TestWithParam<ShownCase> {};

// Runs both functions on the same bytes, as they differ on purpose: ESC, a C1 control or a
// direction override is well-formed UTF-8, so ValidUtf8Text keeps it while ShownText escapes it.
// Malformed bytes are escaped by both.
TEST_P(ShownTextCases, EscapesWhatCannotBeShown) {
    EXPECT_EQ(ShownText(GetParam().bytes), GetParam().shown);
    EXPECT_EQ(ValidUtf8Text(GetParam().bytes), GetParam().validUtf8);
}

// Literals such as "\x9B" "1m" are split because a hex escape swallows each hex digit that
// follows. The Backslash case fixes that a backslash is not itself escaped, so shown text cannot
// be turned back into bytes with certainty.
INSTANTIATE_TEST_SUITE_P(
    Bytes, ShownTextCases,
    ::testing::Values(
        ShownCase{"Plain", "facit.txt:3", "facit.txt:3", "facit.txt:3"},
        ShownCase{"DanishLettersInUtf8", "R\xC3\xA6kke \xC3\xB8 \xC3\xA5", "R\xC3\xA6kke \xC3\xB8 \xC3\xA5", "R\xC3\xA6kke \xC3\xB8 \xC3\xA5"},
        ShownCase{"EscapeSequence", "\x1b[2J", "\\x1b[2J", "\x1b[2J"},
        ShownCase{"TabNewlineCarriageReturn", "a\tb\nc\rd", "a\\x09b\\x0ac\\x0dd", "a\tb\nc\rd"},
        ShownCase{"Delete", "a\x7f", "a\\x7f", "a\x7f"},
        ShownCase{"Nul", std::string("a\0b", 3), "a\\x00b", std::string("a\0b", 3)},
        ShownCase{"C1ControlInUtf8", "a\xC2\x9B" "1m", "a\\xc2\\x9b1m", "a\xC2\x9B" "1m"},
        ShownCase{"Latin1Byte", "\xE6", "\\xe6", "\\xe6"},
        ShownCase{"StrayContinuationByte", "a\x80z", "a\\x80z", "a\\x80z"},
        ShownCase{"CutSequenceAtTheEnd", "a\xE2\x82", "a\\xe2\\x82", "a\\xe2\\x82"},
        ShownCase{"OverlongSlash", "\xC0\xAF", "\\xc0\\xaf", "\\xc0\\xaf"},
        ShownCase{"Surrogate", "\xED\xA0\x80", "\\xed\\xa0\\x80", "\\xed\\xa0\\x80"},
        ShownCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", "\\xf4\\x90\\x80\\x80"},
        ShownCase{"FourByteCharacter", "\xF0\x9F\xA7\x8A", "\xF0\x9F\xA7\x8A", "\xF0\x9F\xA7\x8A"},
        ShownCase{"ByteOrderMark", "\xEF\xBB\xBF" "1", "\\xef\\xbb\\xbf1", "\xEF\xBB\xBF" "1"},
        ShownCase{"RightToLeftOverride", "a\xE2\x80\xAE" "b", "a\\xe2\\x80\\xaeb", "a\xE2\x80\xAE" "b"},
        ShownCase{"ZeroWidthSpace", "a\xE2\x80\x8B" "b", "a\\xe2\\x80\\x8bb", "a\xE2\x80\x8B" "b"},
        ShownCase{"Backslash", "a\\x41", "a\\x41", "a\\x41"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk
