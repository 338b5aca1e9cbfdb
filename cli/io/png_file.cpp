/*
 * Turns a frame of RGBA pixels into PNG bytes in memory with libpng's simplified API, dropping the
 * alpha first if it is not wanted.
 */
#include "cli/io/png_file.h"

#include <png.h>

namespace pelk {

std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba, bool keepAlpha) {
    // The reads below rely on this exact size: 2 x 3 pixels need 24 bytes. Widening before
    // multiplying keeps the product from overflowing int.
    if (width < 1 || height < 1 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        throw PngEncodeError("the picture has no pixels or the wrong number of them");

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = keepAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;

    std::vector<std::uint8_t> pixels;
    if (keepAlpha) {
        pixels = rgba;
    } else {
        pixels.resize(static_cast<std::size_t>(width) * height * 3);
        // Four bytes in, three out: the third pixel is read from 8 and written at 6.
        for (std::size_t in = 0, out = 0; out < pixels.size(); in += 4, out += 3) {
            pixels[out] = rgba[in];
            pixels[out + 1] = rgba[in + 1];
            pixels[out + 2] = rgba[in + 2];
        }
    }
    const png_int_32 stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));

    // First the size the encoder needs, then the encoding itself.
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size in size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), stride, nullptr)) {
        const std::string reason = image.message;
        png_image_free(&image);
        throw PngEncodeError(reason);
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), stride, nullptr)) {
        const std::string reason = image.message;
        png_image_free(&image);
        throw PngEncodeError(reason);
    }
    // The second call sets size to the bytes it wrote, so the string ends where the PNG does.
    bytes.resize(size);
    return bytes;
}

}  // namespace pelk
