#include "model/int_conversion.h"

#include <string>

#include "model/errors.h"

namespace pelk {

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of the hexadecimal prefix at the start of text, 0 when there is none.
std::size_t HexPrefixLength(std::string_view text) {
    if (text.empty()) return 0;
    if (text[0] == '$' || text[0] == 'x' || text[0] == 'X') return 1;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return 2;
    return 0;
}

}  // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
    std::string_view rest = text;
    bool negative = false;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        negative = rest[0] == '-';
        rest.remove_prefix(1);
    }

    if (const std::size_t prefix = HexPrefixLength(rest); prefix > 0) {
        rest.remove_prefix(prefix);
        // Eight digits fill 32 bits; more cannot be a 32-bit value, so stop before reading them.
        if (rest.empty() || rest.size() > 8) return std::nullopt;
        std::uint32_t value = 0;
        for (char c : rest) {
            const int digit = HexDigitValue(c);
            if (digit < 0) return std::nullopt;
            value = value << 4 | static_cast<std::uint32_t>(digit);
        }
        // Two's complement both ways: $FFFFFFFF is -1 and -$1 is -1; unsigned arithmetic wraps.
        if (negative) value = 0u - value;
        return static_cast<std::int32_t>(value);
    }

    if (rest.empty()) return std::nullopt;
    // The magnitude may reach 2^31 only when negative; past the limit the text has failed, so a
    // long run of digits stops there.
    const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    std::uint64_t magnitude = 0;
    for (char c : rest) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        if (magnitude > limit) return std::nullopt;
    }
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                    : static_cast<std::int32_t>(magnitude);
}

std::int32_t StrToInt(std::string_view text) {
    const std::optional<std::int32_t> value = TryStrToInt(text);
    if (!value) throw ConversionError(std::string(text));
    return *value;
}

}  // namespace pelk
