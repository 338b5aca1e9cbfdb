#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace pelk {

// Text to a signed 32-bit integer: an optional sign and decimal digits, or a hexadecimal number
// after $, x, X, 0x or 0X (at most eight digits, two's complement). Anything else, an empty
// text or a decimal value out of range throws ConversionError naming the text.
std::int32_t StrToInt(std::string_view text);

// The same conversion for a caller that goes on after a field that fails: nothing where StrToInt
// throws, so that a list of bad lines costs no more than one of good lines.
std::optional<std::int32_t> TryStrToInt(std::string_view text);

}  // namespace pelk
