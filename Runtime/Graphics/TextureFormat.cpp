#include "Runtime/Graphics/TextureFormat.h"

#include <algorithm>

namespace
{
// Bytes per pixel by id; 0 for compressed and invalid ids.
constexpr int kTextureByteTable[60] = {
    0, 1, 2, 3, 4, 4, 16, 2, 3, 2, 0, 0, 0, 2, 4, 0, 0, 8, 0, 0, // 0-19
    0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 20-39
    0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 40-59
};

uint64_t BlockBytes(int width, int height, int blockWidth, int blockHeight, int bytesPerBlock)
{
    const uint64_t across = (uint64_t(width) + blockWidth - 1) / blockWidth;
    const uint64_t down = (uint64_t(height) + blockHeight - 1) / blockHeight;
    return across * down * uint64_t(bytesPerBlock);
}

// ASTC block edge of formats 48-53 and 54-59, in that order.
constexpr int kAstcBlockEdges[6] = {4, 5, 6, 8, 10, 12};
} // namespace

int GetBytesFromTextureFormat(TextureFormat format)
{
    return format < 60 ? kTextureByteTable[format] : 0;
}

int GetRowBytesFromWidthAndFormat(int width, TextureFormat format)
{
    return width * GetBytesFromTextureFormat(format);
}

bool IsValidTextureFormat(TextureFormat format)
{
    return (format >= 1 && format <= 14) || format == 17 || (format >= 30 && format <= 36) ||
           (format >= 38 && format <= 59);
}

bool IsCompressedTextureFormat(TextureFormat format)
{
    return (format >= 10 && format <= 12) || (format >= 30 && format <= 36) || (format >= 38 && format <= 59);
}

int CalculateMipMapCount3D(int width, int height, int depth)
{
    unsigned largest = unsigned(std::max({width, height, depth, 0}));
    int count = 0;
    while (largest != 0)
    {
        ++count;
        largest >>= 1;
    }
    return count;
}

uint64_t CalculateImageSize(int width, int height, TextureFormat format)
{
    if (width < 0 || height < 0 || !IsValidTextureFormat(format))
        return 0;
    if (!IsCompressedTextureFormat(format))
        return uint64_t(width) * uint64_t(height) * uint64_t(GetBytesFromTextureFormat(format));
    switch (format)
    {
        case kTexFormatDXT1:
        case kTexFormatETC_RGB4:
        case kTexFormatATC_RGB4:
        case kTexFormatATF_RGB_DXT1:
        case kTexFormatATF_RGB_JPG:
        case kTexFormatEAC_R:
        case kTexFormatEAC_R_SIGNED:
        case kTexFormatETC2_RGB:
        case kTexFormatETC2_RGBA1: return BlockBytes(width, height, 4, 4, 8);
        case kTexFormatPVRTC_RGB2:
        case kTexFormatPVRTC_RGBA2:
            // 2 bits per pixel over blocks of 8 × 4, at least 2 × 2 blocks.
            return uint64_t(std::max(width, 16)) * uint64_t(std::max(height, 8)) / 4;
        case kTexFormatPVRTC_RGB4:
        case kTexFormatPVRTC_RGBA4:
            // 4 bits per pixel over blocks of 4 × 4, at least 2 × 2 blocks.
            return uint64_t(std::max(width, 8)) * uint64_t(std::max(height, 8)) / 2;
        default: break;
    }
    if (format >= kTexFormatASTC_RGB_4x4 && format <= kTexFormatASTC_RGBA_12x12)
    {
        const int edge = kAstcBlockEdges[(format - kTexFormatASTC_RGB_4x4) % 6];
        return BlockBytes(width, height, edge, edge, 16);
    }
    // DXT3, DXT5, ATC_RGBA8, ATF_RGBA_JPG, EAC_RG, EAC_RG_SIGNED, ETC2_RGBA8: 16-byte 4 × 4 blocks.
    return BlockBytes(width, height, 4, 4, 16);
}

uint64_t CalculateImageMipMapSize(int width, int height, TextureFormat format)
{
    if (width <= 0 || height <= 0)
        return 0;
    uint64_t total = 0;
    const int levels = std::max(CalculateMipMapCount3D(width, height, 1), 1);
    for (int level = 0; level < levels; ++level)
        total += CalculateImageSize(std::max(width >> level, 1), std::max(height >> level, 1), format);
    return total;
}
