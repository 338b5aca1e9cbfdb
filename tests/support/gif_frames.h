#pragma once
// What a GIF player shows after each frame: every frame drawn over the screen the frames before
// it left, its transparent pixels letting that screen show through.
#include <gif_lib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelk::test {

// One picture per frame, channels bytes a pixel (3 or 4; a fourth byte stays 0), top row first.
inline std::vector<std::vector<std::uint8_t>> PlayedGifFrames(const GifFileType* gif, int channels) {
    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<std::uint8_t> screen(static_cast<std::size_t>(gif->SWidth) * gif->SHeight * channels, 0);
    for (int f = 0; f < gif->ImageCount; ++f) {
        const SavedImage& image = gif->SavedImages[f];
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(const_cast<GifFileType*>(gif), f, &control);
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc& d = image.ImageDesc;
        for (int row = 0; row < d.Height; ++row)
            for (int column = 0; column < d.Width; ++column) {
                const int index = image.RasterBits[row * d.Width + column];
                if (index == control.TransparentColor) continue;
                const GifColorType c = map->Colors[index];
                const std::size_t i =
                    (static_cast<std::size_t>(d.Top + row) * gif->SWidth + d.Left + column) * channels;
                screen[i] = c.Red, screen[i + 1] = c.Green, screen[i + 2] = c.Blue;
            }
        frames.push_back(screen);
    }
    return frames;
}

}  // namespace pelk::test
