#pragma once
// Texture uploads of the OpenGL ES 2.0 back end: whole 2D textures with their mip chains,
// sub-rectangles of a 2D level and cube maps, from the engine's texture formats; and the read-back
// of a rectangle of the current target into an image.
//
// Formats the GPU lacks go up in their fallback format: converted on the CPU, or decompressed
// into RGBA32 when the format is compressed. Every whole upload names the texture in the texture
// id map when it has no GL name yet, binds it to unit 0 through the device and reports its
// graphics memory.
//
// Mip data is tightly packed: level i follows level i - 1, each level holding
// CalculateImageSize(level width, level height, format) bytes.
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/TextureFormat.h"

class ImageReference;

// One row of the format table: the GL format for linear data (internal and transfer format
// alike, as OpenGL ES 2.0 wants), the one for sRGB data, the GL type, and the format to go up in
// when the GPU lacks this one (0: RGBA32). Values at or below 0 mean none.
struct TextureFormatInfoGLES20
{
    int linearFormat;
    int sRGBFormat;
    int type;
    int fallback;
};

// The row of a format; an empty row for a number outside the table.
const TextureFormatInfoGLES20& GetTextureFormatInfoGLES20(unsigned format);
// Formats 10-12, 30-36 and 38-59.
bool IsCompressedFormatGLES20(unsigned format);
// The format to upload a source format in. isCompressed: the upload is compressed; decompress:
// the source is decompressed on the CPU (printing the family's warning).
TextureFormat GetUploadFormat(TextureFormat source, bool& isCompressed, bool& decompress);
// The GL format and byte count of one compressed image of width × height.
void GetCompressedTextureFormat(int format, bool sRGB, int width, int height, int* glFormat, int* imageSize);

void UploadTexture2DGLES2(TextureID texture, TextureDimension dimension, const unsigned char* data, int width,
                          int height, TextureFormat format, int mipCount, unsigned uploadFlags, int skipMipLevels,
                          TextureColorSpace colorSpace);
// Nothing when the texture has no GL name yet, or for a compressed source format.
void UploadTextureSubData2DGLES2(TextureID texture, const unsigned char* data, int mipLevel, int x, int y, int width,
                                 int height, TextureFormat format, TextureColorSpace colorSpace);
void UploadTextureCubeGLES2(TextureID texture, const unsigned char* data, int faceDataSize, int size,
                            TextureFormat format, int mipCount, unsigned uploadFlags, TextureColorSpace colorSpace);

// Reads width × height pixels at (left, bottom) of the current target into the image at
// (destX, destY). Images in Alpha8, RGB24, RGBA32, ARGB32 and RGB565 are read; any other format,
// or a rectangle that does not fit the image, gives false and reads nothing.
bool ReadbackTextureGLES2(ImageReference& image, int left, int bottom, int width, int height, int destX, int destY,
                          unsigned, unsigned);

// Before a texture's data is replaced on drivers that need it (Adreno on an "OpenGL ES 2" version
// string): one glFinish a frame, only for a texture that already has a GL name. EndFrame rearms it.
namespace AdrenoTextureUploadWorkaround
{
void PrepareTextureUpload(TextureID texture);
void EndFrame();
} // namespace AdrenoTextureUploadWorkaround
