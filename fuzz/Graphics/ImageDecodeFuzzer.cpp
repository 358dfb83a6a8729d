// Fuzz target: a downloaded image's bytes decoded into a texture's CPU copy (JPEG, then PNG,
// then the question mark), as a web request's texture is. Seeds: PNG files of the engine's own
// PNG encoder (RGB24 and RGBA32 images) and baseline JPEG files made with libjpeg (grey, colour).
// Whatever the bytes, the texture ends with a size and format whose pixels are all there.
#include <csetjmp>
#include <cstdio>
#include <string>

#include <jpeglib.h>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Graphics/Texture2D.h"
#include "fuzz/Common/FuzzTarget.h"

namespace
{
size_t g_Decoded = 0;  // inputs that gave a picture of their own (not the question mark)
size_t g_Fallback = 0; // inputs that ended as the question mark

std::vector<uint8_t> PngSeed(int width, int height, TextureFormat format)
{
    const int bpp = format == kTexFormatRGB24 ? 3 : 4;
    std::vector<uint8_t> pixels(size_t(width) * height * bpp);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 37 + 11);
    ImageReference image(width, height, width * bpp, format, pixels.data());
    dynamic_array<uint8_t> file;
    if (!ConvertImageToPNGBuffer(image, file))
        return {};
    return std::vector<uint8_t>(file.begin(), file.end());
}

std::vector<uint8_t> JpegSeed(int width, int height, int components, J_COLOR_SPACE space, bool progressive)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 75, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(size_t(width) * components);
    while (info.next_scanline < info.image_height)
    {
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = static_cast<uint8_t>(i * 13 + info.next_scanline * 7);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> file(buffer, buffer + length);
    jpeg_destroy_compress(&info);
    free(buffer);
    return file;
}
} // namespace

void KestoFuzzInitialize()
{
    RegisterAllClasses();
    Object::InitializeAllClasses();
    SilenceFuzzConsole();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    Texture2D* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
    LoadMemoryBufferIntoTexture(*texture, size == 0 ? nullptr : data, size, kLoadImageUncompressed, false);
    const int width = texture->GetDataWidth(), height = texture->GetDataHeight();
    if (width <= 0 || height <= 0 || texture->GetRawImageData() == nullptr)
        __builtin_trap(); // every input leaves a picture, decoded or the question mark
    const TextureFormat format = texture->GetTextureFormat();
    if (width == 8 && height == 8 && format == kTexFormatRGB24)
        ++g_Fallback;
    else
        ++g_Decoded;
    // Every pixel of the stored size is readable.
    const size_t bytes = size_t(width) * height * GetBytesFromTextureFormat(format);
    const uint8_t* pixels = texture->GetRawImageData();
    unsigned sum = pixels[bytes - 1];
    for (size_t i = 0; i < bytes; i += 61)
        sum += pixels[i];
    if (sum == 0xFFFFFFFFu) // never: keeps the reads
        __builtin_trap();
    DestroySingleObject(texture);
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    seeds.push_back(PngSeed(5, 3, kTexFormatRGB24));
    seeds.push_back(PngSeed(4, 7, kTexFormatRGBA32));
    seeds.push_back(PngSeed(17, 1, kTexFormatRGBA32));
    seeds.push_back(JpegSeed(9, 5, 3, JCS_RGB, false));
    seeds.push_back(JpegSeed(16, 16, 1, JCS_GRAYSCALE, false));
    seeds.push_back(JpegSeed(12, 20, 3, JCS_RGB, true));
    return seeds;
}

bool KestoFuzzReplayReached()
{
    if (g_Decoded > 0 && g_Fallback > 0)
        return true;
    std::fprintf(stderr, "decoded %zu inputs, %zu fell back to the question mark\n", g_Decoded, g_Fallback);
    return false;
}
