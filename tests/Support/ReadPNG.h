#pragma once
// Reads a PNG file with libpng as 8-bit RGB or RGBA (the file's own channels), rows top first;
// an empty result when the file is missing or not a PNG. Tests link PNG::PNG.
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

struct PNGPixels
{
    int width = 0;
    int height = 0;
    int channels = 0; // 3 or 4
    std::vector<uint8_t> pixels;
    // Pixel (x, y) counted from the top-left corner.
    const uint8_t* at(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * channels; }
};

inline PNGPixels ReadPNGFile(const std::string& path)
{
    PNGPixels result;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return result;
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0)
    {
        png_image_free(&image);
        return result;
    }
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.channels = alpha ? 4 : 3;
    result.pixels = std::move(pixels);
    return result;
}
