#include "Runtime/GfxDevice/opengles/TextureUploadGLES.h"

#include <algorithm> // std::max
#include <cstring>   // memmove

#include "Runtime/Graphics/Image.h"

bool IsSRGBColorSpaceGLES(TextureColorSpace colorSpace)
{
    return colorSpace == kTexColorSpaceSRGB || colorSpace == kTexColorSpaceSRGBXenon;
}

int MipLevelSideGLES(int side, int level)
{
    return std::max(side >> level, 1);
}

void ConvertImageGLES(const unsigned char* source, unsigned sourceFormat, int sourceRowBytes, uint8_t* destination,
                      unsigned targetFormat, int destinationRowBytes, int width, int height)
{
    if (source == nullptr)
        return;
    // The engine reads ARGB4444 with its own widening (a low nibble times 17, a high nibble
    // shifted), which the image library's blit does not share: GL is given what the pixel readers
    // answer.
    if (sourceFormat == kTexFormatARGB4444 && targetFormat == kTexFormatRGBA32)
    {
        for (int y = 0; y < height; ++y)
        {
            const unsigned char* row = source + size_t(y) * sourceRowBytes;
            uint8_t* out = destination + size_t(y) * destinationRowBytes;
            for (int x = 0; x < width; ++x, out += 4)
            {
                const ColorRGBA32 c = GetImagePixel(row, width, 1, kTexFormatARGB4444, kTexWrapClamp, x, 0);
                out[0] = c.r;
                out[1] = c.g;
                out[2] = c.b;
                out[3] = c.a;
            }
        }
        return;
    }
    ImageReference from(width, height, sourceRowBytes, TextureFormat(sourceFormat), const_cast<unsigned char*>(source));
    ImageReference to(width, height, destinationRowBytes, TextureFormat(targetFormat), destination);
    to.BlitImage(from, ImageReference::kBlitCopy);
}

void PackDecodedRowsGLES(uint8_t* pixels, int width, int height, int bufferWidth)
{
    if (width == bufferWidth)
        return;
    for (int y = 1; y < height; ++y)
        memmove(pixels + size_t(y) * width * 4, pixels + size_t(y) * bufferWidth * 4, size_t(width) * 4);
}
