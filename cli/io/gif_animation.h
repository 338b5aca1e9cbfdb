#pragma once
// An animated GIF that loops for ever, built frame by frame from whole RGBA frames. Each frame
// stores only the rectangle that changed since the frame before, with the unchanged pixels in it
// left transparent, in a palette of its own: exact when the changed pixels have few enough
// colours (flat-shaded cubes nearly always do), giflib's quantizer otherwise.
#include <cstdint>
#include <stdexcept>
#include <vector>

struct GifFileType;

namespace pelk {

class GifWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GifAnimation {
public:
    // Width and height in pixels, each 1..65535. Throws GifWriteError.
    GifAnimation(int width, int height);
    ~GifAnimation();
    GifAnimation(const GifAnimation&) = delete;
    GifAnimation& operator=(const GifAnimation&) = delete;

    // A frame of width x height RGBA pixels (top row first; alpha is ignored), shown for
    // delayCentiseconds hundredths of a second (0..65535). Throws GifWriteError.
    void AddFrame(const std::vector<std::uint8_t>& rgba, int delayCentiseconds);

    int FrameCount() const { return frames_; }

    // The whole file. The animation takes no frames after this. Throws GifWriteError.
    std::vector<std::uint8_t> Finish();

private:
    void Check(int status);

    int width_;
    int height_;
    int frames_ = 0;
    std::vector<std::uint32_t> shown_;  // what the frames so far leave on the screen, as 0xRRGGBB
    std::vector<std::uint8_t> bytes_;
    GifFileType* gif_ = nullptr;
};

}  // namespace pelk
