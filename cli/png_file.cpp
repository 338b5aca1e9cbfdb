/*
 * Drops the alpha channel from a frame and lets libpng write the rest to a temporary name, which
 * is renamed to the target once complete. Both failure paths remove the temporary file before
 * throwing.
 */
#include "cli/png_file.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace pelk {

void WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width < 1 || height < 1 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        throw PngWriteError("the picture to save has no pixels or the wrong number of them");

    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    // Four bytes in, three out: a 2x1 picture goes from 8 bytes to 6.
    for (std::size_t in = 0, out = 0; out < rgb.size(); in += 4, out += 3) {
        rgb[out] = rgba[in];
        rgb[out + 1] = rgba[in + 1];
        rgb[out + 2] = rgba[in + 2];
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;

    // Written beside the target and renamed over it, so that a failed write leaves nothing.
    const std::string partial = path + ".tmp";
    if (!png_image_write_to_file(&image, partial.c_str(), 0, rgb.data(), width * 3, nullptr)) {
        // The reason is copied before the image is released.
        const std::string reason = image.message;
        png_image_free(&image);
        std::remove(partial.c_str());
        throw PngWriteError("Cannot write \"" + path + "\": " + reason);
    }
    std::error_code error;
    // The temporary file lies in the target's own directory, so the rename stays on one file
    // system and replaces an older picture in one step.
    std::filesystem::rename(partial, path, error);
    if (error) {
        std::remove(partial.c_str());
        throw PngWriteError("Cannot write \"" + path + "\": " + error.message());
    }
}

}  // namespace pelk
