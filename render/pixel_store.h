#pragma once
// Pixel rows packed or unpacked tightly into memory of our own, whatever the rest of the program
// left set (alignment, row length, skips, a bound pixel buffer); what it left set is put back at
// the end of the scope. Both back ends read their frames through it.
#include <array>

#include <GL/gl.h>

namespace pelk {

enum class PixelTransfer { Pack, Unpack };  // reading (glReadPixels) or writing (glTexImage2D)

class ScopedPixelStore {
public:
    explicit ScopedPixelStore(PixelTransfer transfer);
    ~ScopedPixelStore();
    ScopedPixelStore(const ScopedPixelStore&) = delete;
    ScopedPixelStore& operator=(const ScopedPixelStore&) = delete;

private:
    PixelTransfer transfer_;
    std::array<GLint, 4> saved_{};
    GLint buffer_ = 0;
};

}  // namespace pelk
