#pragma once
// Saving a frame as a PNG picture.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelk {

class PngWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes width x height RGBA pixels (top row first) as an 8-bit RGB PNG; alpha is dropped, since
// the screen shows no transparency. The file appears only when it is complete: a failure throws
// PngWriteError and leaves no file behind.
void WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace pelk
