#include "platform/smeld/SmeldResources.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include <png.h>

#include "platform/smeld/SmeldUtility.h"

namespace
{
// The picture's pixels: a plate in the right part of the picture with a mark across it, edges
// smoothed by coverage.
std::vector<uint8_t> DrawCloseMark(int width, int height)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0);
    const double radius = height * 0.42;
    const double cx = width - height * 0.5, cy = height * 0.5;
    const double arm = radius * 0.5, stroke = std::max(1.0, height * 0.07);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const double px = x + 0.5 - cx, py = y + 0.5 - cy;
            const double plate = std::clamp(radius - std::hypot(px, py) + 0.5, 0.0, 1.0);
            // Distance to the two diagonals, inside the arm's reach.
            const double d1 = std::abs(px - py) / std::sqrt(2.0), d2 = std::abs(px + py) / std::sqrt(2.0);
            const bool reach = std::abs(px) <= arm + stroke && std::abs(py) <= arm + stroke;
            const double mark = reach ? std::clamp(stroke * 0.5 - std::min(d1, d2) + 0.5, 0.0, 1.0) : 0.0;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            const double grey = 40.0 + 215.0 * mark;
            p[0] = p[1] = p[2] = static_cast<uint8_t>(grey);
            p[3] = static_cast<uint8_t>(std::lround(255.0 * std::max(plate * 0.85, mark)));
        }
    return rgba;
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

std::string EncodePNG(int width, int height, const std::vector<uint8_t>& rgba)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, &AppendBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * width * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}
} // namespace

std::string SmeldResources::closeImageData(int width, int height)
{
    static std::mutex mutex;
    static std::map<std::pair<int, int>, std::string> made;
    std::lock_guard<std::mutex> lock(mutex);
    std::string& bytes = made[{width, height}];
    if (bytes.empty())
        bytes = EncodePNG(width, height, DrawCloseMark(width, height));
    return bytes;
}

std::string SmeldResources::closeImageData()
{
    const bool pad = SmeldUtility::isiPad(), retina = SmeldUtility::isRetinaDisplay();
    if (pad && retina)
        return closeImageData(176, 108);
    if (pad || retina)
        return closeImageData(88, 54);
    return closeImageData(44, 27);
}
