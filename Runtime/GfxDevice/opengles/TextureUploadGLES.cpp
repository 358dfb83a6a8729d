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
