#pragma once
// Texture format ids (stored in files as 32-bit values) and the pure functions that size images of
// a format: bytes per pixel, compressed or not, and the bytes of one image with or without its
// mip chain.
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h" // RenderTextureFormat

enum TextureFormat : uint32_t
{
    kTexFormatAlpha8 = 1,
    kTexFormatARGB4444 = 2,
    kTexFormatRGB24 = 3,
    kTexFormatRGBA32 = 4,
    kTexFormatARGB32 = 5,
    kTexFormatARGBFloat = 6,
    kTexFormatRGB565 = 7,
    kTexFormatBGR24 = 8,
    kTexFormatAlphaLum16 = 9,
    kTexFormatDXT1 = 10,
    kTexFormatDXT3 = 11,
    kTexFormatDXT5 = 12,
    kTexFormatRGBA4444 = 13,
    kTexFormatBGRA32 = 14,
    kTexFormatRGBAHalf = 17,
    kTexFormatPVRTC_RGB2 = 30,
    kTexFormatPVRTC_RGBA2 = 31,
    kTexFormatPVRTC_RGB4 = 32,
    kTexFormatPVRTC_RGBA4 = 33,
    kTexFormatETC_RGB4 = 34,
    kTexFormatATC_RGB4 = 35,
    kTexFormatATC_RGBA8 = 36,
    kTexFormatATF_RGB_DXT1 = 38,
    kTexFormatATF_RGBA_JPG = 39,
    kTexFormatATF_RGB_JPG = 40,
    kTexFormatEAC_R = 41,
    kTexFormatEAC_R_SIGNED = 42,
    kTexFormatEAC_RG = 43,
    kTexFormatEAC_RG_SIGNED = 44,
    kTexFormatETC2_RGB = 45,
    kTexFormatETC2_RGBA1 = 46,
    kTexFormatETC2_RGBA8 = 47,
    kTexFormatASTC_RGB_4x4 = 48,
    kTexFormatASTC_RGBA_12x12 = 59,
};

// Bytes per pixel; 0 for compressed and invalid ids.
int GetBytesFromTextureFormat(TextureFormat format);
// width × bytes per pixel (uncompressed formats only).
int GetRowBytesFromWidthAndFormat(int width, TextureFormat format);
// The spare pixel image buffers reserve past their data, for any format.
constexpr int GetMaxBytesPerPixel(TextureFormat)
{
    return 16;
}
// True exactly for 1-14, 17, 30-36 and 38-59.
bool IsValidTextureFormat(TextureFormat format);
// True exactly for 10-12, 30-36 and 38-59.
bool IsCompressedTextureFormat(TextureFormat format);
// The granularity a texture's device size is rounded up to: 4 for 10-12, 34-36 and 41-47.
int GetTextureSizeAllowedMultiple(TextureFormat format);
// The smallest mip level side: 16 for 30-31, 8 for 32-33, 4 for 10-12, 34-36 and 41-47, else 1.
int GetMinimumTextureMipSizeForFormat(TextureFormat format);
// Render-texture formats 1 and 3; the half formats 2, 13, 15 and the depth formats.
bool IsDepthRTFormat(RenderTextureFormat format);
bool IsHalfRTFormat(RenderTextureFormat format);

// Image sizes. The block formats count whole blocks (ETC and EAC too: their decoders read whole
// blocks); PVRTC pads to its smallest grid; ATF formats have no fixed size (0).
// 1 + floor(log2(max side)); 0 when all sides are 0.
int CalculateMipMapCount3D(int width, int height, int depth);
// Bytes of one image of the format; 0 for an invalid id. 64-bit, so a caller can refuse sizes
// that do not fit its own counters.
uint64_t CalculateImageSize(int width, int height, TextureFormat format);
// As CalculateImageSize, with 24-bit formats counted as 32-bit (the staging layout of devices).
uint64_t CalculateImageSizeForTypicalGPU(int width, int height, TextureFormat format);
// Bytes of mip levels 0 .. level - 1; 0 when a side is 0 or level <= 0.
uint64_t CalculateMipMapOffset(int width, int height, TextureFormat format, int level);
// Bytes of one image with every mip level down to 1 × 1.
uint64_t CalculateImageMipMapSize(int width, int height, TextureFormat format);
