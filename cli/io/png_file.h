#pragma once
// A frame as PNG bytes, ready for an OutputFile.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelk {

class PngEncodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// width x height RGBA pixels (top row first) as an 8-bit PNG: RGB with the alpha dropped (the
// screen shows no transparency), or RGBA keeping it. Throws PngEncodeError.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba, bool keepAlpha);

}  // namespace pelk
