/*
 * Decodes JPEG or PNG bytes into a texture's pixels and encodes images as PNG. Loading tries one
 * decoder, then the other, then paints a built-in picture. Both libraries report fatal errors by
 * longjmp, so the work is split in two: an outer function owns the library structs and any object
 * with a destructor, and an inner one holds the setjmp and makes the calls that may fail. The
 * outer function destroys the structs whatever the result. Both directions flip the rows, as
 * memory holds the bottom row first.
 */
#include "Runtime/Graphics/ImageConversion.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "Runtime/Export/JPEGMemsrc.h"
#include "Runtime/File/File.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/PlaceholderClasses.h"

namespace
{
constexpr int kFallbackSide = 8;
// The question mark, rows in memory order (the last row is the top of the picture); 1 is red.
constexpr unsigned char kFallbackMask[kFallbackSide][kFallbackSide] = {
    {0, 0, 0, 1, 1, 0, 0, 0}, {0, 0, 0, 1, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 1, 0, 0, 0},
    {0, 0, 0, 0, 1, 1, 0, 0}, {0, 1, 1, 0, 0, 1, 1, 0}, {0, 1, 1, 0, 0, 1, 1, 0}, {0, 0, 1, 1, 1, 1, 0, 0},
};

// Re-initialises the texture for the decoded size and format unless it already has exactly them,
// keeping its mip-map choice; the writable first image, or null.
unsigned char* PrepareTexture(Texture2D& texture, int width, int height, TextureFormat format)
{
    // Size and format can match while there are no pixels to write into, hence the HasPixelData
    // test.
    if (texture.GetDataWidth() != width || texture.GetDataHeight() != height || texture.GetTextureFormat() != format ||
        !texture.HasPixelData())
    {
        const unsigned flags = texture.HasMipMap() ? Texture2D::kMipmapMask : 0;
        if (!texture.InitTexture(width, height, format, flags, 1))
            return nullptr;
    }
    return texture.GetRawImageData();
}

// ---- JPEG ----

struct JpegErrorManager
{
    // Must stay the first member: libjpeg keeps a pointer to it, which KestoJpegErrorExit casts
    // back to the whole struct to reach recovery.
    jpeg_error_mgr pub;
    std::jmp_buf recovery;
};

// libjpeg requires that error_exit does not return, and its default ends the process. This one
// prints the message, then jumps back into DecodeJpeg, which returns false.
void KestoJpegErrorExit(j_common_ptr info)
{
    (*info->err->output_message)(info);
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->recovery, 1);
}

// Kept apart from anything with a destructor: longjmp skips destructors.
bool DecodeJpeg(jpeg_decompress_struct& info, JpegErrorManager& errors, Texture2D& texture, const unsigned char* data,
                size_t size)
{
    // Set before the first libjpeg call, as each may raise an error. A failure after
    // PrepareTexture leaves the texture resized and perhaps partly written;
    // LoadMemoryBufferIntoTexture then goes on to the next choice.
    if (setjmp(errors.recovery) != 0)
        return false;
    jpeg_create_decompress(&info);
    jpeg_memory_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    // The output size and component count read below are set by this call.
    jpeg_start_decompress(&info);

    const int components = info.output_components;
    // Multiplied in 64 bits so that the limit tests the true product before the cast to
    // JDIMENSION.
    const unsigned long long stride = (unsigned long long)info.output_width * (unsigned long long)components;
    if (stride > 0xFFFFFFFFull)
        return false;
    // Greyscale and colour only: four-component (CMYK) files fail before the texture is touched.
    if (components != 1 && components != 3)
        return false;
    // Comes from libjpeg's own pool, so jpeg_destroy_decompress frees it even after an error jump.
    JSAMPARRAY line =
        (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, JDIMENSION(stride), 1);
    const int width = int(info.output_width);
    const int height = int(info.output_height);
    // RGB24 for greyscale files too: their single value is repeated in all three channels below.
    unsigned char* pixels = PrepareTexture(texture, width, height, kTexFormatRGB24);
    if (pixels == nullptr || height <= 0)
        return false;
    while (info.output_scanline < info.output_height)
    {
        // Taken before the read, which advances output_scanline. With height 4, scanlines 0 to 3
        // go to rows 3, 2, 1 and 0.
        const int row = height - 1 - int(info.output_scanline);
        jpeg_read_scanlines(&info, line, 1);
        unsigned char* out = pixels + size_t(row) * size_t(width) * 3;
        const unsigned char* in = line[0];
        if (components == 3)
            std::memcpy(out, in, size_t(width) * 3);
        else
            for (int x = 0; x < width; ++x)
                out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = in[x];
    }
    jpeg_finish_decompress(&info);
    return true;
}

// ---- PNG ----

struct PngMemoryReader
{
    // next and left move together, so next + left stays the end of the buffer. The bytes belong to
    // the caller.
    const unsigned char* next;
    size_t left;
};

void PngReadFromMemoryFunc(png_structp png, png_bytep out, png_size_t length)
{
    PngMemoryReader* reader = static_cast<PngMemoryReader*>(png_get_io_ptr(png));
    // A short read is not reported: the library then meets a broken chunk and fails on its own.
    const size_t count = length < reader->left ? length : reader->left;
    std::memcpy(out, reader->next, count);
    reader->next += count;
    reader->left -= count;
}

// Keeps libpng from printing its warnings to stderr, as it does when given no function.
void PngReadWarningFunc(png_structp, png_const_charp) {}

// Used only for files with a gAMA chunk. A file gamma of 0.5 gives 2.0 × 0.5 = 1, which leaves the
// samples unchanged.
constexpr double kDisplayGamma = 2.0;

// The row pointers come in from the caller, so nothing here needs a destructor across longjmp.
bool DecodePng(png_structp png, png_infop info, Texture2D& texture, std::vector<png_bytep>& rows)
{
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    // This and the following png_set calls only register conversions, which libpng applies while
    // it decodes. Together they bring each colour type to four 8-bit channels in the order alpha,
    // red, green, blue.
    png_set_strip_16(png);
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    // Transparency given as a key colour or per palette entry becomes a real alpha channel.
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // Puts alpha first for files that have it; the filler below puts an opaque 0xFF first for
    // those that do not.
    png_set_swap_alpha(png);
    png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    double fileGamma = 0;
    if (png_get_gAMA(png, info, &fileGamma))
        png_set_gamma(png, kDisplayGamma, fileGamma);
    // Asked for before png_read_update_info, so that png_read_image can merge the passes of an
    // interlaced file.
    png_set_interlace_handling(png);
    // Makes info describe the converted rows, which the png_get_rowbytes check depends on.
    png_read_update_info(png, info);

    // libpng will write straight into the texture, so a row must be exactly four bytes per pixel:
    // width 10 needs 40. Tested before the texture is touched.
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu || png_get_rowbytes(png, info) != size_t(width) * 4)
        return false;
    unsigned char* pixels = PrepareTexture(texture, int(width), int(height), kTexFormatARGB32);
    if (pixels == nullptr)
        return false;
    // The pointers aim into the texture in reverse order: with height 3, rows[0] is row 2, so the
    // file's top row lands last.
    rows.resize(height);
    for (png_uint_32 i = 0; i < height; ++i)
        rows[i] = pixels + size_t(height - 1 - i) * size_t(width) * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

void LoadFallbackPicture(Texture2D& texture)
{
    if (!texture.InitTexture(kFallbackSide, kFallbackSide, kTexFormatRGB24, 0, 1))
        return;
    unsigned char* out = texture.GetRawImageData();
    for (int y = 0; y < kFallbackSide; ++y)
        for (int x = 0; x < kFallbackSide; ++x, out += 3)
        {
            // Red stays full and the mask switches green and blue: 1 gives 255, 0, 0 and 0 gives
            // white.
            out[0] = 255;
            out[1] = out[2] = kFallbackMask[y][x] ? 0 : 255;
        }
}
} // namespace

bool LoadJpegIntoTexture(Texture2D& texture, const unsigned char* data, size_t size)
{
    if (data == nullptr || size == 0)
        return false;
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    // err must be set before jpeg_create_decompress, which can already report an error.
    // jpeg_std_error fills in the defaults, so error_exit is replaced after it.
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = KestoJpegErrorExit;
    const bool decoded = DecodeJpeg(info, errors, texture, data, size);
    jpeg_destroy_decompress(&info);
    return decoded;
}

bool LoadPngIntoTexture(Texture2D& texture, const unsigned char* data, size_t size)
{
    constexpr size_t kSignatureSize = 8;
    // Only peeks at the signature: the reader below still starts at the first byte, because
    // png_read_info reads the signature itself.
    if (data == nullptr || size < kSignatureSize || png_sig_cmp(data, 0, kSignatureSize) != 0)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, PngReadWarningFunc);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // libpng keeps just a pointer to the reader, so it has to outlive DecodePng.
    PngMemoryReader reader{data, size};
    png_set_read_fn(png, &reader, PngReadFromMemoryFunc);
    std::vector<png_bytep> rows;
    const bool decoded = DecodePng(png, info, texture, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return decoded;
}

bool LoadMemoryBufferIntoTexture(Texture2D& texture, const unsigned char* data, size_t size, LoadImageCompression,
                                 bool markNonReadable)
{
    if (!LoadJpegIntoTexture(texture, data, size) && !LoadPngIntoTexture(texture, data, size))
        LoadFallbackPicture(texture);
    // Both flags are set before UpdateImageData, so that call already sees them.
    if (markNonReadable)
    {
        texture.SetIsReadable(false);
        texture.SetIsUnreloadable(true);
    }
    texture.UpdateImageData();
    return true;
}

namespace
{
void PngWriteToMemoryFunc(png_structp png, png_bytep data, png_size_t length)
{
    dynamic_array<uint8_t>* output = static_cast<dynamic_array<uint8_t>*>(png_get_io_ptr(png));
    // Taken before the array grows, as the new bytes go at the old end; data() is called after,
    // since growing may move the storage.
    const size_t at = output->size();
    output->resize_uninitialized(at + length);
    std::memcpy(output->data() + at, data, length);
}

// Nothing to flush, but libpng given null would use its default, which treats the io pointer as a
// FILE.
void PngWriteFlushFunc(png_structp) {}

// Kept apart from anything with a destructor: libpng's errors longjmp back here.
bool EncodePng(png_structp png, png_infop info, const ImageReference& rows, dynamic_array<uint8_t>& output)
{
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_set_write_fn(png, &output, PngWriteToMemoryFunc, PngWriteFlushFunc);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rows.GetWidth()), static_cast<png_uint_32>(rows.GetHeight()), 8,
                 rows.GetFormat() == kTexFormatRGB24 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Images are stored bottom row first; a PNG file starts with its top row.
    for (int row = rows.GetHeight() - 1; row >= 0; --row)
        png_write_row(png, rows.GetRowPtr(row));
    png_write_end(png, nullptr);
    return true;
}
} // namespace

// The array is appended to, not cleared, so pass an empty one.
bool ConvertImageToPNGBuffer(const ImageReference& image, dynamic_array<uint8_t>& output)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr || !image.IsValid())
    {
        png_destroy_write_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr);
        return false;
    }
    output.reserve(4096);
    // RGB24 and RGB565 have no alpha and are written as RGB; everything else as RGBA.
    const TextureFormat source = image.GetFormat();
    const TextureFormat format =
        source == kTexFormatRGB24 || source == kTexFormatRGB565 ? kTexFormatRGB24 : kTexFormatRGBA32;
    // The converted copy lives here and not in EncodePng, where an error jump would skip its
    // destructor.
    Image rows;
    rows.ReformatImage(image, image.GetWidth(), image.GetHeight(), format);
    const bool encoded = rows.IsValid() && EncodePng(png, info, rows, output);
    png_destroy_write_struct(&png, &info);
    return encoded && !output.empty();
}

bool ConvertImageToPNGFile(const ImageReference& image, const char* path)
{
    if (path == nullptr)
        return false;
    // The screenshot writer calls this from its own thread: a plain heap array, no frame allocator.
    dynamic_array<uint8_t> buffer;
    // The path is not touched unless the whole image was encoded.
    if (!ConvertImageToPNGBuffer(image, buffer))
        return false;
    return WriteBytesToFile(buffer.data(), static_cast<int>(buffer.size()), path);
}
