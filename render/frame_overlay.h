#pragma once
// Pictures laid over a finished frame before it is presented: the short texts the window draws
// into the picture itself (a notice, the status line) instead of putting widgets over it.
#include <cstdint>
#include <vector>

namespace pelk {

struct OverlayPixels {
    // Where its top-left corner lies, in frame pixels from the frame's top-left corner.
    int left = 0, top = 0;
    int width = 0, height = 0;
    // Rows top first, four bytes a pixel (red, green, blue, alpha; alpha not multiplied in).
    std::vector<std::uint8_t> rgba;
};

// Blends overlay onto the current framebuffer, a frame of frameHeight rows, over everything drawn
// there; leaves the OpenGL state as it found it. An overlay whose pixels do not match its size
// draws nothing.
void DrawOverlayPixels(const OverlayPixels& overlay, int frameHeight);

}  // namespace pelk
