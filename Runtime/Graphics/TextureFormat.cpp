/*
 * Turns a format id and pixel sizes into byte counts and size limits, with no state beyond
 * constant tables. CalculateImageSize is the base: it rounds block formats up to whole blocks and
 * multiplies the rest by their bytes per pixel. The mip functions add up its results level by
 * level, so a change to one format's size moves every offset derived from it.
 */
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

// Rounds each side up to whole blocks, widening to 64 bits before the addition. A 5 × 5 image in 4
// × 4 blocks of 8 bytes takes 2 × 2 blocks, or 32 bytes; a side of 0 gives 0.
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
    // The enum is unsigned, so this one bound keeps any id inside the table.
    return format < 60 ? kTextureByteTable[format] : 0;
}

int GetRowBytesFromWidthAndFormat(int width, TextureFormat format)
{
    return width * GetBytesFromTextureFormat(format);
}

bool IsValidTextureFormat(TextureFormat format)
{
    // Ids 15, 16, 18 to 29 and 37 are gaps inside the range and are refused.
    return (format >= 1 && format <= 14) || format == 17 || (format >= 30 && format <= 36) ||
           (format >= 38 && format <= 59);
}

bool IsCompressedTextureFormat(TextureFormat format)
{
    return (format >= 10 && format <= 12) || (format >= 30 && format <= 36) || (format >= 38 && format <= 59);
}

int CalculateMipMapCount3D(int width, int height, int depth)
{
    // The extra 0 makes negative sides count as empty.
    const unsigned largest = unsigned(std::max({width, height, depth, 0}));
    // The count is the bit length of the longest side: 640 needs 10 bits, giving 10 levels from
    // 640 down to 1. Zero is handled apart because __builtin_clz is undefined for it.
    return largest == 0 ? 0 : 32 - __builtin_clz(largest);
}

uint64_t CalculateImageSize(int width, int height, TextureFormat format)
{
    if (width < 0 || height < 0 || !IsValidTextureFormat(format))
        return 0;
    const uint64_t w = uint64_t(width), h = uint64_t(height);
    switch (format)
    {
        case kTexFormatDXT1:
        case kTexFormatATC_RGB4:
        // The ETC and EAC formats are counted by whole 4 × 4 blocks as well (at least one), since
        // their decoders read whole blocks.
        case kTexFormatETC_RGB4:
        case kTexFormatEAC_R:
        case kTexFormatEAC_R_SIGNED:
        case kTexFormatETC2_RGB:
        case kTexFormatETC2_RGBA1: return BlockBytes(width, height, 4, 4, 8);
        case kTexFormatDXT3:
        case kTexFormatDXT5:
        case kTexFormatATC_RGBA8:
        case kTexFormatEAC_RG:
        case kTexFormatEAC_RG_SIGNED:
        case kTexFormatETC2_RGBA8: return BlockBytes(width, height, 4, 4, 16);
        // 2 and 4 bits per pixel, padded to the smallest block grid (16 × 8 and 8 × 8 pixels).
        case kTexFormatPVRTC_RGB2:
        // The sides are raised to the grid minimum and the bits are rounded up to whole bytes. A 4
        // × 4 level counts as 16 × 8 here, which is 256 bits or 32 bytes.
        case kTexFormatPVRTC_RGBA2: return (2 * std::max<uint64_t>(w, 16) * std::max<uint64_t>(h, 8) + 7) / 8;
        case kTexFormatPVRTC_RGB4:
        case kTexFormatPVRTC_RGBA4: return (4 * std::max<uint64_t>(w, 8) * std::max<uint64_t>(h, 8) + 7) / 8;
        case kTexFormatATF_RGB_DXT1:
        case kTexFormatATF_RGBA_JPG:
        case kTexFormatATF_RGB_JPG: return 0;
        default: break;
    }
    if (format >= kTexFormatASTC_RGB_4x4 && format <= kTexFormatASTC_RGBA_12x12)
    {
        // The two runs of six ids share the same edges, hence the remainder: 50 and 56 both give
        // index 2, an edge of 6. Each block takes 16 bytes whatever its edge, so 100 × 100 pixels
        // need 17 × 17 blocks, or 4624 bytes.
        const int edge = kAstcBlockEdges[(format - kTexFormatASTC_RGB_4x4) % 6];
        return BlockBytes(width, height, edge, edge, 16);
    }
    return w * h * uint64_t(GetBytesFromTextureFormat(format));
}

uint64_t CalculateImageSizeForTypicalGPU(int width, int height, TextureFormat format)
{
    // A 10 × 10 RGB24 image therefore counts as 400 bytes here and as 300 in CalculateImageSize.
    if (format == kTexFormatRGB24 || format == kTexFormatBGR24)
        format = kTexFormatARGB32;
    return CalculateImageSize(width, height, format);
}

uint64_t CalculateMipMapOffset(int width, int height, TextureFormat format, int level)
{
    if (width == 0 || height == 0 || level <= 0)
        return 0;
    uint64_t offset = 0;
    // Sides stop at 1 while the longer one keeps halving. For 8 × 2 in ARGB32, level 3 starts
    // after 16 + 4 + 2 pixels, at byte 88.
    for (int i = 0; i < level; ++i)
        offset += CalculateImageSize(std::max(width >> i, 1), std::max(height >> i, 1), format);
    return offset;
}

uint64_t CalculateImageMipMapSize(int width, int height, TextureFormat format)
{
    // The offset just past the last level is the size of the whole chain. Small levels of block
    // formats still take a full block: 4 × 4 in DXT1 has three levels of 8 bytes, 24 in all.
    return CalculateMipMapOffset(width, height, format, CalculateMipMapCount3D(width, height, 1));
}

int GetTextureSizeAllowedMultiple(TextureFormat format)
{
    switch (format)
    {
        case kTexFormatDXT1:
        case kTexFormatDXT3:
        case kTexFormatDXT5:
        case kTexFormatETC_RGB4:
        case kTexFormatATC_RGB4:
        case kTexFormatATC_RGBA8: return 4;
        // Covers the unbroken run 41 to 47; PVRTC and ASTC formats get 1, so they add no rounding
        // of their own.
        default: return format >= kTexFormatEAC_R && format <= kTexFormatETC2_RGBA8 ? 4 : 1;
    }
}

// PVRTC needs its own cases because its multiple is 1 although its smallest grid is larger. The
// 2-bit formats return 16, the longer side of their 16 × 8 grid.
int GetMinimumTextureMipSizeForFormat(TextureFormat format)
{
    switch (format)
    {
        case kTexFormatPVRTC_RGB2:
        case kTexFormatPVRTC_RGBA2: return 16;
        case kTexFormatPVRTC_RGB4:
        case kTexFormatPVRTC_RGBA4: return 8;
        default: return GetTextureSizeAllowedMultiple(format);
    }
}

bool IsDepthRTFormat(RenderTextureFormat format)
{
    return format == kRTFormatDepth || format == kRTFormatShadowMap;
}

bool IsHalfRTFormat(RenderTextureFormat format)
{
    // ARGBHalf, RGHalf and RHalf, and the depth formats.
    return format == kRTFormatARGBHalf || format == 13 || format == 15 || IsDepthRTFormat(format);
}
