#pragma once
// Texture uploads of the OpenGL ES 3.0 back end: whole 2D textures with their mip chains,
// sub-rectangles of a 2D level, cube maps and 3D textures, from the engine's texture formats.
// Formats the GPU lacks are converted (ARGB32 and BGR24) or decompressed on the CPU (the other
// compressed formats) into RGBA8. Every upload names the texture in the texture id map when it
// has no GL name yet, binds it to unit 0 through the device and reports its graphics memory.
//
// Mip data is tightly packed: level i follows level i - 1, each level holding
// CalculateImageSize(level width, level height, format) bytes.
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/TextureFormat.h"

// One row of the format table: how a texture format goes to OpenGL ES 3.0.
struct TextureFormatInfoGLES30
{
    enum Kind
    {
        kNone = 0,       // no GL format: nothing is uploaded
        kNative = 1,     // uploaded as is
        kConvert = 2,    // converted on the CPU into convertTo
        kCompressed = 3, // a compressed GL format (decompressed when the GPU lacks it)
    };
    int kind;
    unsigned internalFormat;
    unsigned sRGBInternalFormat; // 0: none
    unsigned transferFormat;
    unsigned transferType;
    TextureFormat convertTo;
};

// The row of a format; the empty row for a number outside the table.
const TextureFormatInfoGLES30& GetTextureFormatInfoGLES30(unsigned format);
// Formats 10-12, 30-36 and 41-59: the whole-texture uploads treat them as compressed.
bool IsCompressedFormatGLES30(unsigned format);
// The family of a compressed format in the decompression warning: "PVRTC", "DXT", "ETC1", "ATC",
// "ETC2", "EAC", else "UNKNOWN".
const char* GetCompressedTextureFormatName(unsigned format);

// The pyramid uploads: levels levels to target, level i of max(width >> i, 1) by
// max(height >> i, 1), from tightly packed data. Each returns the bytes it uploaded. The
// converting and decompressing forms stage each level in scratch (grown once to the size of
// level 0 and reused; null: a buffer of their own).
int UploadPyramid(unsigned target, unsigned format, bool sRGB, int width, int height, int levels,
                  const unsigned char* data);
int UploadPyramidCompressed(unsigned target, unsigned format, bool sRGB, int width, int height, int levels,
                            const unsigned char* data);
int UploadPyramidDecompress(unsigned target, unsigned format, bool sRGB, int width, int height, int levels,
                            const unsigned char* data, std::vector<uint8_t>* scratch = nullptr);
int UploadPyramidConvert(unsigned target, unsigned sourceFormat, unsigned targetFormat, bool sRGB, int width,
                         int height, int levels, const unsigned char* data, std::vector<uint8_t>* scratch = nullptr);

void UploadTexture2DGLES3(TextureID texture, TextureDimension dimension, const unsigned char* data, int width,
                          int height, TextureFormat format, int mipCount, unsigned uploadFlags, int skipMipLevels,
                          TextureColorSpace colorSpace);
void UploadTextureSubData2DGLES3(TextureID texture, const unsigned char* data, int mipLevel, int x, int y, int width,
                                 int height, TextureFormat format, TextureColorSpace colorSpace);
void UploadTextureCubeGLES3(TextureID texture, const unsigned char* data, int faceDataSize, int size,
                            TextureFormat format, int mipCount, unsigned uploadFlags, TextureColorSpace colorSpace);
void UploadTexture3DGLES3(TextureID texture, const unsigned char* data, int dataSize, int width, int height, int depth,
                          TextureFormat format, int mipCount, unsigned uploadFlags);
