/*
 * Turns whole RGBA frames into a looping GIF held in memory. The constructor opens a giflib
 * encoder whose output goes through Collect into bytes_, and writes the header and the loop
 * extension. AddFrame compares a frame with shown_, writes the difference as a small image with
 * its own palette, and brings shown_ up to date for the next comparison. Finish closes the
 * encoder, which completes the file, and gives the bytes away. From then on gif_ is null, and both
 * AddFrame and Finish throw.
 */
#include "cli/io/gif_animation.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

namespace pelk {

namespace {

// GIF stores widths and heights in 16 bits.
constexpr int MaxSide = 65535;
// One palette entry stays free for the transparent pixels.
constexpr int MaxColours = 255;
// No pixel packs to this, so the first frame differs everywhere.
constexpr std::uint32_t NothingShown = 0xFF000000u;

// Red, green and blue in one number, alpha dropped: 255, 128, 0 becomes 0xFF8000. The top byte
// stays zero, which keeps NothingShown apart from real colours.
std::uint32_t Packed(const std::uint8_t* rgba) {
    return (std::uint32_t{rgba[0]} << 16) | (std::uint32_t{rgba[1]} << 8) | rgba[2];
}

// giflib's write callback. UserData is the address of bytes_ given to EGifOpen, so the object must
// stay where it is while the encoder is open. Returning the full length tells giflib that
// everything was written.
int Collect(GifFileType* gif, const GifByteType* data, int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
}

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// The smallest rectangle holding every pixel that changed; empty when none did.
struct Rectangle {
    int left = 0, top = 0, width = 0, height = 0;
};

}  // namespace

GifAnimation::GifAnimation(int width, int height) : width_(width), height_(height) {
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide)
        throw GifWriteError("a GIF is 1.." + std::to_string(MaxSide) + " pixels on each side");
    // The cast comes before the multiplication because 65535 x 65535 does not fit an int.
    shown_.assign(static_cast<std::size_t>(width) * height, NothingShown);
    int error = 0;
    gif_ = EGifOpen(&bytes_, Collect, &error);
    if (!gif_) throw GifWriteError(GifErrorString(error));
    // Extensions need the GIF89a version, and the version is written together with the screen
    // description, so it has to be set before that call.
    EGifSetGifVersion(gif_, true);
    // Every frame brings its own palette, so the screen has none.
    Check(EGifPutScreenDesc(gif_, width, height, 8, 0, nullptr));
    // Loop for ever: the application extension that players look for, with a count of 0.
    static const char application[] = "NETSCAPE2.0";
    static const GifByteType loop[] = {1, 0, 0};
    Check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE));
    // 11 is the length of the application name without its terminating NUL; the 3 below is the
    // size of loop.
    Check(EGifPutExtensionBlock(gif_, 11, application));
    Check(EGifPutExtensionBlock(gif_, 3, loop));
    Check(EGifPutExtensionTrailer(gif_));
}

// Closes the encoder when Finish was not reached. Closing may still write through Collect, which
// works because bytes_ outlives this body. The status is dropped, since a destructor should not
// throw.
GifAnimation::~GifAnimation() {
    if (gif_) EGifCloseFile(gif_, nullptr);
}

// Turns a failed giflib call into an exception. GifErrorString gives null for a code it does not
// know, hence the fallback text.
void GifAnimation::Check(int status) {
    if (status == GIF_OK) return;
    const int error = gif_ ? gif_->Error : 0;
    throw GifWriteError(GifErrorString(error) ? GifErrorString(error) : "the GIF could not be written");
}

// Works in passes: find the changed rectangle, list its changed pixels, choose a palette for them,
// then write the image. The arguments are checked before anything is changed.
void GifAnimation::AddFrame(const std::vector<std::uint8_t>& rgba, int delayCentiseconds) {
    if (!gif_) throw GifWriteError("the animation is finished");
    if (rgba.size() != shown_.size() * 4) throw GifWriteError("a frame of another size than the animation");
    if (delayCentiseconds < 0 || delayCentiseconds > 65535) throw GifWriteError("a frame delay out of range");

    // Left and top start past the far edge and right and bottom at -1, so the first changed pixel
    // sets all four. Changes in columns 3 and 7 give left 3 and width 7 - 3 + 1 = 5.
    Rectangle changed{width_, height_, 0, 0};
    int right = -1, bottom = -1;
    for (int row = 0; row < height_; ++row)
        for (int column = 0; column < width_; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * width_ + column;
            if (Packed(&rgba[i * 4]) == shown_[i]) continue;
            changed.left = std::min(changed.left, column), right = std::max(right, column);
            changed.top = std::min(changed.top, row), bottom = std::max(bottom, row);
        }
    if (right < 0)
        changed = {0, 0, 1, 1};  // a frame like the last still needs a picture: one transparent pixel
    else
        changed.width = right - changed.left + 1, changed.height = bottom - changed.top + 1;

    // The changed pixels' colours, in the rectangle's order.
    std::vector<std::size_t> where;  // pixel index of each changed pixel
    for (int row = changed.top; row < changed.top + changed.height; ++row)
        for (int column = changed.left; column < changed.left + changed.width; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * width_ + column;
            if (Packed(&rgba[i * 4]) != shown_[i]) where.push_back(i);
        }

    std::vector<GifColorType> palette;
    // Runs parallel to where: entry k is the palette index of pixel where[k].
    std::vector<GifByteType> indexOfChanged(where.size());
    std::unordered_map<std::uint32_t, GifByteType> exact;
    bool fits = true;
    for (std::size_t k = 0; k < where.size() && fits; ++k) {
        const std::uint32_t colour = Packed(&rgba[where[k] * 4]);
        // The index offered is the palette's size before the colour is added, so colours are
        // numbered 0, 1, 2 in the order they are first met. A colour met again keeps its first
        // number.
        auto [it, added] = exact.try_emplace(colour, static_cast<GifByteType>(palette.size()));
        if (added) {
            // 255 different colours still fit; the 256th sends the frame to the quantizer, which
            // overwrites palette and indexOfChanged.
            if (palette.size() == MaxColours) {
                fits = false;
                break;
            }
            palette.push_back({static_cast<GifByteType>(colour >> 16), static_cast<GifByteType>(colour >> 8),
                               static_cast<GifByteType>(colour)});
        }
        indexOfChanged[k] = it->second;
    }
    if (!fits) {
        // Too many colours for one palette: let giflib's median cut choose them.
        std::vector<GifByteType> red(where.size()), green(where.size()), blue(where.size());
        for (std::size_t k = 0; k < where.size(); ++k) {
            red[k] = rgba[where[k] * 4], green[k] = rgba[where[k] * 4 + 1], blue[k] = rgba[where[k] * 4 + 2];
        }
        // Passed in as the most colours allowed and set by giflib to the number it used. Staying
        // at 255 or below keeps the transparent index within a byte.
        int size = MaxColours;
        std::array<GifColorType, 256> chosen{};
        if (GifQuantizeBuffer(static_cast<unsigned>(where.size()), 1, &size, red.data(), green.data(), blue.data(),
                              indexOfChanged.data(), chosen.data()) != GIF_OK)
            throw GifWriteError("the frame's colours could not be reduced to a palette");
        palette.assign(chosen.begin(), chosen.begin() + std::clamp(size, 1, MaxColours));
    }

    // The first index after the colours. For a frame without changes the palette is empty, so this
    // is 0 and the single pixel is transparent.
    const auto transparent = static_cast<GifByteType>(palette.size());
    std::vector<GifByteType> indices(static_cast<std::size_t>(changed.width) * changed.height, transparent);
    for (std::size_t k = 0; k < where.size(); ++k) {
        // Goes from a screen index to a place in the rectangle. On a screen 10 wide, pixel 47 is
        // row 4, column 7; in a rectangle 4 wide at left 5, top 3 that is 1 * 4 + 2 = 6.
        const int row = static_cast<int>(where[k] / width_), column = static_cast<int>(where[k] % width_);
        indices[static_cast<std::size_t>(row - changed.top) * changed.width + (column - changed.left)] =
            indexOfChanged[k];
        // Keeps the frame's own colour even when the palette was reduced, so the next frame is
        // compared with its source and a pixel that stays the same is not sent again.
        shown_[where[k]] = Packed(&rgba[where[k] * 4]);
    }

    // A colour map must have a power of two entries. Five colours and the transparent one make 6,
    // which needs 3 bits, so 8 entries; the spare ones stay black.
    const int bits = GifBitSize(static_cast<int>(palette.size()) + 1);
    std::vector<GifColorType> entries(std::size_t{1} << bits, GifColorType{0, 0, 0});
    std::copy(palette.begin(), palette.end(), entries.begin());
    // giflib copies the map when the image description is put, so this one can be freed at the end
    // of the frame.
    const std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(1 << bits, entries.data()));
    if (!map) throw GifWriteError("no memory for a palette");

    // Each frame is drawn over the ones before it; its transparent pixels let them show through.
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delayCentiseconds;
    control.TransparentColor = transparent;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    // A graphics control block applies to the image that follows it, so it must come directly
    // before each frame's description.
    Check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension));
    Check(EGifPutImageDesc(gif_, changed.left, changed.top, changed.width, changed.height, false, map.get()));
    // All rows go in one call; the length is exactly width x height, which completes the image.
    Check(EGifPutLine(gif_, indices.data(), static_cast<int>(indices.size())));
    ++frames_;
}

std::vector<std::uint8_t> GifAnimation::Finish() {
    if (!gif_) throw GifWriteError("the animation is finished");
    // Closing frees the encoder, so its Error field cannot be read afterwards as Check does;
    // giflib reports through this variable instead.
    int error = 0;
    const int status = EGifCloseFile(gif_, &error);
    // Cleared before the status is looked at, so that the destructor does not close the encoder
    // again when this throws.
    gif_ = nullptr;
    if (status != GIF_OK) throw GifWriteError(GifErrorString(error) ? GifErrorString(error) : "the GIF could not be finished");
    return std::move(bytes_);
}

}  // namespace pelk
