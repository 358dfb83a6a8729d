#pragma once
// Picture files made by the libraries' own encoders (libpng, libjpeg), as fixtures for what the
// engine decodes: PNG rows of any colour type and depth, JPEG scan lines filled row by row.
#include <cstdio> // jpeglib.h needs FILE
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace testsupport
{
using PictureBytes = std::vector<unsigned char>;

// `pixels` top row first, each row `width` samples of the colour type's channels × `bitDepth` / 8
// bytes; `transparentGrey` adds a tRNS key.
inline PictureBytes EncodePng(int width, int height, int colorType, int bitDepth, const PictureBytes& pixels,
                              const png_color_16* transparentGrey = nullptr)
{
    PictureBytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* bytes = static_cast<PictureBytes*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + length);
        },
        [](png_structp) {});
    png_set_IHDR(png, info, width, height, bitDepth, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (transparentGrey != nullptr)
        png_set_tRNS(png, info, nullptr, 0, const_cast<png_color_16*>(transparentGrey));
    png_write_info(png, info);
    const size_t rowBytes = pixels.size() / size_t(height);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<unsigned char*>(pixels.data()) + size_t(y) * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A width × height JPEG of `components` samples a pixel in `space`; `fill(row, samples)` writes
// each scan line (row 0 the top) into a buffer of width × components samples.
inline PictureBytes EncodeJpegRows(int width, int height, J_COLOR_SPACE space, int components, int quality,
                                   const std::function<void(int row, PictureBytes& samples)>& fill)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    PictureBytes row(size_t(width) * size_t(components));
    while (info.next_scanline < info.image_height)
    {
        fill(int(info.next_scanline), row);
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    PictureBytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}
} // namespace testsupport
