// The animated GIF writer, read back with giflib's own decoder: every frame, laid over the ones
// before it as a player does, must give back the frame that was added.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "cli/io/gif_animation.h"
#include "tests/support/gif_frames.h"

namespace pelk {
namespace {

using Rgba = std::vector<std::uint8_t>;

// Builds RGBA frames in memory, gives them to GifAnimation and decodes the finished bytes with
// giflib, without touching a file. Filled and Paint make the frames, Decode feeds the bytes to
// giflib through Reader and ReadBytes, and PlayedGifFrames turns the stored images back into whole
// pictures. These are then compared with the frames put in, exactly or within limits, on the three
// colour bytes alone.
struct Colour {
    std::uint8_t r, g, b;
};

// The fourth byte is 0 here and 255 in Paint, so frames mix both values; the comparisons leave
// that byte out.
Rgba Filled(int width, int height, Colour c) {
    Rgba rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = c.r, rgba[i + 1] = c.g, rgba[i + 2] = c.b, rgba[i + 3] = 0;
    return rgba;
}

// right and bottom are exclusive: 10, 5, 20, 30 paints 10 columns and 25 rows. Nothing is clipped,
// so the block must lie within the frame.
void Paint(Rgba& rgba, int width, int left, int top, int right, int bottom, Colour c) {
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column) {
            const std::size_t i = (static_cast<std::size_t>(row) * width + column) * 4;
            rgba[i] = c.r, rgba[i + 1] = c.g, rgba[i + 2] = c.b, rgba[i + 3] = 255;
        }
}

struct Reader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

// Hands over at most what is left, and the short count tells giflib that the data has ended. The
// position never passes the size, so the subtraction cannot wrap round.
int ReadBytes(GifFileType* gif, GifByteType* into, int length) {
    auto* reader = static_cast<Reader*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(length), reader->bytes->size() - reader->at);
    std::memcpy(into, reader->bytes->data() + reader->at, n);
    reader->at += n;
    return static_cast<int>(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using Gif = std::unique_ptr<GifFileType, GifCloser>;

// The caller owns both reader and bytes, since giflib keeps the reader's address and the reader
// points to the bytes. The checks are EXPECTs because ASSERT cannot be used in a function that
// returns a value; callers assert the result themselves.
Gif Decode(const std::vector<std::uint8_t>& bytes, Reader& reader) {
    reader = {&bytes, 0};
    int error = 0;
    Gif gif(DGifOpen(&reader, ReadBytes, &error));
    EXPECT_TRUE(gif) << GifErrorString(error);
    if (gif) {
        EXPECT_EQ(DGifSlurp(gif.get()), GIF_OK) << GifErrorString(gif->Error);
    }
    return gif;
}

// How often the animation plays: 0 for ever, -1 when it says nothing.
int LoopCount(const GifFileType* gif) {
    if (gif->ImageCount == 0) return -1;
    const SavedImage& first = gif->SavedImages[0];
    // The loop count stands in the block after the one with the name, so the search stops one
    // short of the end.
    for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = first.ExtensionBlocks[i];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
            const ExtensionBlock& data = first.ExtensionBlocks[i + 1];
            // The count is stored low byte first: bytes 1, 44, 1 give 44 + 256 = 300.
            if (data.ByteCount == 3 && data.Bytes[0] == 1) return data.Bytes[1] | (data.Bytes[2] << 8);
        }
    }
    return -1;
}


double MeanDifference(const Rgba& a, const Rgba& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (i % 4 != 3) sum += std::abs(int(a[i]) - int(b[i]));
    // Three bytes of each four are counted, so a 96 by 96 frame divides by 27648. Both frames must
    // be of the same size and not empty.
    return sum / (a.size() / 4 * 3);
}

int LargestDifference(const Rgba& a, const Rgba& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (i % 4 != 3) largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
    return largest;
}

TEST(GifAnimation, PlaysBackEveryFrameExactlyAndLoopsForEver) {
    constexpr int W = 64, H = 40;
    std::vector<Rgba> frames;
    Rgba frame = Filled(W, H, {0, 0, 0});
    frames.push_back(frame);
    Paint(frame, W, 10, 5, 20, 30, {255, 0, 0});
    frames.push_back(frame);
    Paint(frame, W, 15, 10, 50, 12, {0, 128, 255});  // overlaps the red, reaches past it
    frames.push_back(frame);
    frames.push_back(frame);                          // nothing changes
    Paint(frame, W, 0, 0, W, H, {0, 0, 0});           // back to black everywhere
    Paint(frame, W, 63, 39, 64, 40, {1, 2, 3});       // but the last corner
    frames.push_back(frame);

    GifAnimation animation(W, H);
    // The delays run from 4 to 8, a different one for each frame, so a delay on the wrong frame
    // shows.
    for (std::size_t f = 0; f < frames.size(); ++f) animation.AddFrame(frames[f], static_cast<int>(4 + f));
    EXPECT_EQ(animation.FrameCount(), 5);
    const std::vector<std::uint8_t> bytes = animation.Finish();

    Reader reader;
    const Gif gif = Decode(bytes, reader);
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->SWidth, W);
    EXPECT_EQ(gif->SHeight, H);
    ASSERT_EQ(gif->ImageCount, 5);
    EXPECT_EQ(LoopCount(gif.get()), 0);
    const std::vector<Rgba> played = pelk::test::PlayedGifFrames(gif.get(), 4);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        EXPECT_EQ(LargestDifference(played[f], frames[f]), 0) << "frame " << f;
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif.get(), static_cast<int>(f), &control);
        EXPECT_EQ(control.DelayTime, static_cast<int>(4 + f));
        // Each image must stay in place when the next one comes, because the next stores only what
        // changed.
        EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
    }
    // Only what changed is stored: the second frame is the red block alone.
    EXPECT_EQ(gif->SavedImages[1].ImageDesc.Left, 10);
    EXPECT_EQ(gif->SavedImages[1].ImageDesc.Top, 5);
    EXPECT_EQ(gif->SavedImages[1].ImageDesc.Width, 10);
    EXPECT_EQ(gif->SavedImages[1].ImageDesc.Height, 25);
}

TEST(GifAnimation, AFrameOfMoreColoursThanAPaletteComesOutClose) {
    constexpr int W = 96, H = 96;
    Rgba gradient(W * H * 4);
    for (int row = 0; row < H; ++row)
        for (int column = 0; column < W; ++column) {
            const std::size_t i = (static_cast<std::size_t>(row) * W + column) * 4;
            // Scaled so that column 0 gives 0 and column 95 gives 255. The steps are larger than
            // 1, so each column has its own red and each row its own green, and no two pixels
            // share a colour.
            gradient[i] = static_cast<std::uint8_t>(column * 255 / (W - 1));
            gradient[i + 1] = static_cast<std::uint8_t>(row * 255 / (H - 1));
            gradient[i + 2] = static_cast<std::uint8_t>((row + column) % 256);
        }
    GifAnimation animation(W, H);
    animation.AddFrame(gradient, 10);
    const std::vector<std::uint8_t> bytes = animation.Finish();
    Reader reader;
    const Gif gif = Decode(bytes, reader);
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->ImageCount, 1);
    // 9216 colours in 255: each within a box of the median cut, close on the whole, never far.
    const Rgba played = pelk::test::PlayedGifFrames(gif.get(), 4)[0];
    EXPECT_LE(MeanDifference(played, gradient), 8.0);
    EXPECT_LE(LargestDifference(played, gradient), 64);
}

TEST(GifAnimation, RefusesWhatAGifCannotHold) {
    EXPECT_THROW(GifAnimation(0, 10), GifWriteError);
    // GIF stores width, height and delay in 16 bits, so 65535 is the most each can be.
    EXPECT_THROW(GifAnimation(10, 70000), GifWriteError);
    GifAnimation animation(8, 8);
    // One row short: 224 bytes where 8 by 8 pixels need 256.
    EXPECT_THROW(animation.AddFrame(Rgba(8 * 7 * 4), 4), GifWriteError);
    EXPECT_THROW(animation.AddFrame(Filled(8, 8, {1, 1, 1}), -1), GifWriteError);
    EXPECT_THROW(animation.AddFrame(Filled(8, 8, {1, 1, 1}), 70000), GifWriteError);
    // The refused frames must leave the animation usable, so a good one is still taken.
    animation.AddFrame(Filled(8, 8, {1, 1, 1}), 4);
    EXPECT_FALSE(animation.Finish().empty());
    // Finish ends the animation: after it, both another frame and a second Finish are refused.
    EXPECT_THROW(animation.AddFrame(Filled(8, 8, {1, 1, 1}), 4), GifWriteError);
    EXPECT_THROW(animation.Finish(), GifWriteError);
}

}  // namespace
}  // namespace pelk
