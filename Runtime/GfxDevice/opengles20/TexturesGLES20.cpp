/*
 * Uploads pixel data to 2D and cube textures through OpenGL ES 2.0 and reads the active render
 * target back into an image. A constant table indexed by engine format number gives the GL format
 * and type, and GetUploadFormat combines it with the device caps to choose between sending the
 * source as is, converting it or decompressing it. The full uploads walk the mip levels, take each
 * level's pixels from a LevelStager and hand them to UploadLevel; the sub-rectangle upload
 * converts into a buffer of its own. The one variable kept between calls is the once-a-frame flag
 * of the re-upload stall.
 */
#include "Runtime/GfxDevice/opengles20/TexturesGLES20.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h> // the compressed, sRGB, half-float and BGRA enumerants

#include <algorithm> // std::max, std::min
#include <array>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/TextureNameGLES.h"
#include "Runtime/GfxDevice/opengles/TextureUploadGLES.h"
#include "Runtime/GfxDevice/opengles20/RenderTextureGLES20.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/S3Decompression.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h" // Format
#include "stand-ins/uikit/gl/GLFunctions.h"

#ifndef GL_ATC_RGB_AMD
#define GL_ATC_RGB_AMD 0x8C92
#endif
#ifndef GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD
#define GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD 0x87EE
#endif

namespace
{
using Info = TextureFormatInfoGLES20;
// Covers format numbers 0 to 59, the last one IsCompressedFormatGLES20 knows. Rows that
// MakeFormatTable leaves unset stay all zero.
constexpr int kFormatRows = 60;
// Negative, so the tests for a GL format above 0 reject it just as they reject the 0 of an unset
// row.
constexpr int kNone = -1;

constexpr Info Row(int linear, int sRGB, int type, int fallback = 0)
{
    return {linear, sRGB, type, fallback};
}

constexpr std::array<Info, kFormatRows> MakeFormatTable()
{
    std::array<Info, kFormatRows> t{};
    t[1] = Row(GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE);
    // ARGB4444 holds alpha in the top nibble, where GL's 4_4_4_4 type reads red, and four 32-bit
    // floats (alpha first) are no half floats: both go up as RGBA32, converted as the engine
    // reads them.
    t[2] = Row(kNone, kNone, kNone, 4);
    t[3] = Row(GL_RGB, GL_SRGB_EXT, GL_UNSIGNED_BYTE);
    t[4] = Row(GL_RGBA, GL_SRGB_ALPHA_EXT, GL_UNSIGNED_BYTE);
    t[5] = Row(kNone, kNone, kNone, 4);
    t[6] = Row(kNone, kNone, kNone, 4);
    // Rows 7, 13 and 14, like row 1, repeat the linear format in the sRGB column: an sRGB upload
    // of them goes through, but sampling does not decode the values.
    t[7] = Row(GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
    // The fallback is an engine format number, not a GL one: format 8 goes up as row 3 and format
    // 9 as row 1.
    t[8] = Row(kNone, kNone, kNone, 3);
    t[9] = Row(kNone, kNone, kNone, 1);
    // Compressed rows have no type because glCompressedTexImage2D takes none. They have no
    // fallback either, so GetUploadFormat turns them into RGBA32 when the device cannot take them.
    t[10] = Row(GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_COMPRESSED_SRGB_S3TC_DXT1_EXT, kNone);
    t[11] = Row(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT, kNone);
    t[12] = Row(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT, kNone);
    t[13] = Row(GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
    t[14] = Row(GL_BGRA_EXT, GL_BGRA_EXT, GL_UNSIGNED_BYTE);
    for (int format = 15; format <= 29; ++format)
        t[format] = Row(kNone, kNone, kNone);
    // Rows 30 to 36 have no sRGB format. GetUploadFormat looks at the linear column alone and lets
    // them through; UploadLevel then reports an sRGB 2D upload of one as unsupported.
    t[30] = Row(GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, kNone, kNone);
    t[31] = Row(GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, kNone, kNone);
    t[32] = Row(GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, kNone, kNone);
    t[33] = Row(GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, kNone, kNone);
    t[34] = Row(GL_ETC1_RGB8_OES, kNone, kNone);
    t[35] = Row(GL_ATC_RGB_AMD, kNone, kNone);
    t[36] = Row(GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD, kNone, kNone);
    return t;
}
constexpr std::array<Info, kFormatRows> kFormatTable = MakeFormatTable();
// Stands in for numbers outside the table, so a lookup gives a valid reference for any input.
constexpr Info kEmptyRow = {0, 0, 0, 0};

int ImageBytes(int width, int height, unsigned format)
{
    return static_cast<int>(CalculateImageSize(width, height, TextureFormat(format)));
}

// The range test comes first because the number indexes the caps array; a format out of range
// counts as not taken.
bool DeviceTakes(TextureFormat format)
{
    return static_cast<int>(format) >= 0 && static_cast<int>(format) < static_cast<int>(kTexFormatTotalCount) &&
           gGraphicsCaps.supportsTextureFormat[format];
}

// The linear or sRGB GL format of a row.
int GLFormatOf(const Info& info, bool sRGB)
{
    return sRGB ? info.sRGBFormat : info.linearFormat;
}

// Formats 38 to 59 are compressed too but match no family here, so they are decompressed without a
// message.
void PrintDecompressionWarning(unsigned format)
{
    const char* family = nullptr;
    if (format >= 30 && format <= 33)
        family = "PVRTC";
    else if (format >= 10 && format <= 12)
        family = "DXT";
    else if (format == 34)
        family = "ETC";
    else if (format == 35 || format == 36)
        family = "ATC";
    if (family != nullptr)
        printf_console("WARNING: %s texture format is not supported, decompressing texture\n", family);
}

void ReportUnsupported(TextureFormat format)
{
    ErrorString(Format("Format not supported: %u!", static_cast<unsigned>(format)));
}

// Where a level's pixels come from: the source as is, or a staging buffer holding them decoded
// or converted into the upload format. The buffer is made, zero-filled, at the first level that
// needs it, sized for that level (the largest one staged), and reused for the later ones.
class LevelStager
{
public:
    LevelStager(TextureFormat source, TextureFormat upload, bool decompress)
        : m_Source(source), m_Upload(upload), m_Decompress(decompress)
    {
    }
    // The pixels to upload for level `level` of w × h; null when there are none. swapDXT: the
    // decoded pixels of DXT3 and DXT5 sources have their bytes reversed.
    const unsigned char* Stage(const unsigned char* data, int level, int w, int h, bool swapDXT)
    {
        if (m_Decompress)
        {
            // Block formats decode in units of 4 × 4, so even a 2 × 1 level needs room for 16
            // pixels, 64 bytes in RGBA32.
            const int bw = std::max(w, 4), bh = std::max(h, 4);
            uint8_t* pixels = Buffer(CalculateImageSize(bw, bh, m_Upload));
            // Buffer clears only when it grows; without this a smaller level would start out with
            // the pixels of the one before.
            std::fill(pixels, pixels + CalculateImageSize(bw, bh, m_Upload), 0);
            // A failure is logged but not passed on: the level still goes up from the buffer, all
            // zero if the decoder wrote nothing.
            if (data == nullptr || !DecompressNativeTextureFormat(m_Source, w, h, data, bw, bh, pixels))
                ErrorString(Format("Decompressing level %d failed!", level));
            // The decoder was given rows of bw pixels, while the swap below and GL read rows of w
            // pixels without gaps. In a 2 × 2 level the second row has to start at pixel 2, not 4.
            PackDecodedRowsGLES(pixels, w, h, bw);
            if (swapDXT && (m_Source == kTexFormatDXT3 || m_Source == kTexFormatDXT5))
            {
                printf_console("swapping DXT channels\n");
                // Four bytes a pixel holds because compressed sources decode to RGBA32; R G B A
                // becomes A B G R.
                for (size_t p = 0; p < size_t(w) * h; ++p)
                    std::reverse(pixels + p * 4, pixels + p * 4 + 4);
            }
            return pixels;
        }
        // No copy is made, and null data comes back as null, which makes the callers skip the
        // level.
        if (m_Upload == m_Source)
            return data;
        if (data == nullptr)
            return nullptr;
        uint8_t* pixels = Buffer(CalculateImageSize(w, h, m_Upload));
        ConvertImageGLES(data, m_Source, GetRowBytesFromWidthAndFormat(w, m_Source), pixels, m_Upload,
                         GetRowBytesFromWidthAndFormat(w, m_Upload), w, h);
        return pixels;
    }

private:
    // The next call may overwrite or move this storage, so a staged level has to be uploaded
    // before another is staged. GL copies the pixels during the upload call, which makes the reuse
    // possible.
    uint8_t* Buffer(size_t bytes)
    {
        if (m_Buffer.size() < bytes)
            m_Buffer.assign(bytes, 0);
        return m_Buffer.data();
    }

    TextureFormat m_Source, m_Upload;
    bool m_Decompress;
    std::vector<uint8_t> m_Buffer;
};

// Uploads one level to target; false (after the error) when the upload format has no GL format,
// which ends the upload. checkFormat: the missing format is reported (cube faces pass the table
// value on unchecked).
bool UploadLevel(GLenum target, int level, TextureFormat uploadFormat, bool isCompressed, bool sRGB, int w, int h,
                 const unsigned char* pixels, bool checkFormat)
{
    if (isCompressed)
    {
        int glFormat = 0, imageSize = 0;
        GetCompressedTextureFormat(uploadFormat, sRGB, w, h, &glFormat, &imageSize);
        // Stops both -1 (a row without this variant) and 0 (an unset row).
        if (checkFormat && glFormat <= 0)
        {
            ReportUnsupported(uploadFormat);
            return false;
        }
        gGL.CompressedTexImage2D(target, level, static_cast<GLenum>(glFormat), w, h, 0, imageSize, pixels);
        return true;
    }
    const Info& info = GetTextureFormatInfoGLES20(uploadFormat);
    const int format = GLFormatOf(info, sRGB);
    if (checkFormat && format <= 0)
    {
        ReportUnsupported(uploadFormat);
        return false;
    }
    // OpenGL ES 2.0 with the BGRA extension keeps the pixels as RGBA.
    const GLint internal = uploadFormat == kTexFormatBGRA32 ? GL_RGBA : format;
    gGL.TexImage2D(target, level, internal, w, h, 0, static_cast<GLenum>(format), static_cast<GLenum>(info.type),
                   pixels);
    return true;
}

// Whether the re-upload stall already ran in this frame.
bool s_ReuploadFinished = false;
} // namespace

// A negative format becomes a huge unsigned number, so one comparison guards both ends of the
// table.
const TextureFormatInfoGLES20& GetTextureFormatInfoGLES20(unsigned format)
{
    return format < kFormatRows ? kFormatTable[format] : kEmptyRow;
}

// Format 37 lies outside the ranges and has an empty row, so it is converted to RGBA32, not
// decompressed. Formats 38 to 59 have empty rows too and are therefore always decompressed.
bool IsCompressedFormatGLES20(unsigned format)
{
    return (format >= 10 && format <= 12) || (format >= 30 && format <= 36) || (format >= 38 && format <= 59);
}

// On return isCompressed describes the pixels to upload, not the source. Format 12 on a device
// without it gives RGBA32 with isCompressed false and decompress true; format 2 gives RGBA32 with
// both false and is converted.
TextureFormat GetUploadFormat(TextureFormat source, bool& isCompressed, bool& decompress)
{
    isCompressed = IsCompressedFormatGLES20(source);
    decompress = false;
    const Info& info = GetTextureFormatInfoGLES20(source);
    if (info.linearFormat > 0 && DeviceTakes(source))
        return source;
    if (isCompressed)
    {
        isCompressed = false;
        decompress = true;
        PrintDecompressionWarning(source);
    }
    // The results possible here, formats 1, 3 and 4, are byte formats of core OpenGL ES 2.0, so
    // the device caps are not asked again.
    return info.fallback > 0 ? TextureFormat(info.fallback) : kTexFormatRGBA32;
}

void GetCompressedTextureFormat(int format, bool sRGB, int width, int height, int* glFormat, int* imageSize)
{
    const Info& info = GetTextureFormatInfoGLES20(static_cast<unsigned>(format));
    *glFormat = GLFormatOf(info, sRGB);
    // Rounds up to whole 4 × 4 blocks: a 5 × 5 level takes 2 × 2 blocks, 32 bytes at 8 a block or
    // 64 at 16.
    const int bw = (width + 3) / 4, bh = (height + 3) / 4;
    switch (format)
    {
        case 10:
        case 34:
        case 35: *imageSize = bw * bh * 8; break;
        case 11:
        case 12:
        case 36: *imageSize = bw * bh * 16; break;
        // PVRTC levels have a smallest size, 16 × 8 pixels at 2 bits and 8 × 8 at 4 bits. Both
        // come to 32 bytes, which is also what a 1 × 1 level takes.
        case 30:
        case 31: *imageSize = (std::max(width, 16) * 2 * std::max(height, 8) + 7) / 8; break;
        case 32:
        case 33: *imageSize = (std::max(width, 8) * 4 * std::max(height, 8) + 7) / 8; break;
        default: *imageSize = 0; break;
    }
}

void UploadTexture2DGLES2(TextureID texture, TextureDimension dimension, const unsigned char* data, int width,
                          int height, TextureFormat format, int mipCount, unsigned, int skipMipLevels,
                          TextureColorSpace colorSpace)
{
    if (dimension != kTexDim2D)
    {
        ErrorString(Format("Incorrect texture dimension! (dimension = %d)", static_cast<int>(dimension)));
        return;
    }
    bool isCompressed = false, decompress = false;
    const TextureFormat uploadFormat = GetUploadFormat(format, isCompressed, decompress);
    ReportTextureMemoryGLES(texture, 0);
    PrepareTextureGLES(texture, kTexDim2D);
    // Rows are passed without padding. Under GL's default alignment of 4, a 3-pixel RGB24 row of 9
    // bytes would be read as 12 and the rows after it would shift.
    gGL.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (gGraphicsCaps.gles.hasAppleTextureMaxLevel && mipCount > 0)
        gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL_APPLE, mipCount - 1);

    const bool sRGB = IsSRGBColorSpaceGLES(colorSpace);
    // The last level cannot be skipped: a skip of 10 with 3 levels gives 2. With no levels the
    // inner value is -1, which becomes 0.
    const int firstLevel = std::max(0, std::min(skipMipLevels, mipCount - 1));
    LevelStager stager(format, uploadFormat, decompress);
    int oversize = 0;
    int total = 0;
    for (int i = 0; i < mipCount; ++i)
    {
        const int w = MipLevelSideGLES(width, i), h = MipLevelSideGLES(height, i);
        const int levelBytes = ImageBytes(w, h, format);
        const unsigned char* levelData = data;
        // Moves on before the tests below, because the bytes of a level that is not uploaded must
        // still be stepped over.
        if (data != nullptr)
            data += levelBytes;
        total += levelBytes;
        if (i < firstLevel)
            continue;
        if (w > gGraphicsCaps.maxTextureSize || h > gGraphicsCaps.maxTextureSize)
        {
            ++oversize;
            continue;
        }
        // The first level uploaded has to be GL level 0. With a skip of 1, a limit of 2048 and a
        // width of 8192, level 1 (4096) is oversize and level 2 (2048) becomes 2 - 1 - 1 = 0.
        const int glLevel = i - firstLevel - oversize;
        const unsigned char* pixels = stager.Stage(levelData, glLevel, w, h, true);
        if (pixels == nullptr)
            continue;
        if (!UploadLevel(GL_TEXTURE_2D, glLevel, uploadFormat, isCompressed, sRGB, w, h, pixels, true))
            break;
    }
    // Counts bytes in the source format, including levels skipped or oversize.
    ReportTextureMemoryGLES(texture, mipCount < 1 ? 0 : total);
}

void UploadTextureSubData2DGLES2(TextureID texture, const unsigned char* data, int mipLevel, int x, int y, int width,
                                 int height, TextureFormat format, TextureColorSpace colorSpace)
{
    bool isCompressed = false, decompress = false;
    // Chosen by the same rule as in the full upload, since the format given to glTexSubImage2D has
    // to match the storage already there.
    const TextureFormat uploadFormat = GetUploadFormat(format, isCompressed, decompress);
    // OpenGL ES 2.0 has no path for compressed sub-rectangles: converting block data pixel by
    // pixel would read it as something it is not.
    if (TextureNameOfGLES(texture) == 0 || IsCompressedFormatGLES20(format))
        return;
    PrepareTextureGLES(texture, kTexDim2D);
    gGL.ActiveTexture(GL_TEXTURE0);
    gGL.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<uint8_t> buffer;
    const unsigned char* pixels = data;
    if (uploadFormat != format)
    {
        if (data == nullptr)
            return;
        buffer.resize(CalculateImageSize(width, height, uploadFormat));
        ConvertImageGLES(data, format, GetRowBytesFromWidthAndFormat(width, format), buffer.data(), uploadFormat,
                         GetRowBytesFromWidthAndFormat(width, uploadFormat), width, height);
        pixels = buffer.data();
    }
    const Info& info = GetTextureFormatInfoGLES20(uploadFormat);
    gGL.TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height,
                      static_cast<GLenum>(GLFormatOf(info, IsSRGBColorSpaceGLES(colorSpace))),
                      static_cast<GLenum>(info.type), pixels);
}

void UploadTextureCubeGLES2(TextureID texture, const unsigned char* data, int faceDataSize, int size,
                            TextureFormat format, int mipCount, unsigned, TextureColorSpace colorSpace)
{
    bool isCompressed = false, decompress = false;
    const TextureFormat uploadFormat = GetUploadFormat(format, isCompressed, decompress);
    ReportTextureMemoryGLES(texture, 0);
    PrepareTextureGLES(texture, kTexDimCUBE);
    gGL.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool sRGB = IsSRGBColorSpaceGLES(colorSpace);
    LevelStager stager(format, uploadFormat, decompress); // one staging buffer for all faces
    int total = 0;
    for (int face = 0; face < 6 && mipCount > 0; ++face)
    {
        // faceDataSize has to span a face's whole mip chain: a 4-pixel RGBA32 face with 3 levels
        // takes 64 + 16 + 4 = 84 bytes, so face 2 starts at 168.
        const unsigned char* levelData = data != nullptr ? data + size_t(face) * faceDataSize : nullptr;
        for (int level = 0; level < mipCount; ++level)
        {
            const int side = MipLevelSideGLES(size, level);
            const int levelBytes = ImageBytes(side, side, format);
            const unsigned char* pixels = stager.Stage(levelData, level, side, side, false);
            if (levelData != nullptr)
                levelData += levelBytes;
            total += levelBytes;
            // The six face enumerants are consecutive, so the face index can be added. The result
            // is ignored because UploadLevel returns true whenever checkFormat is false.
            if (pixels != nullptr)
                UploadLevel(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, level, uploadFormat, isCompressed, sRGB, side, side,
                            pixels, false);
        }
    }
    ReportTextureMemoryGLES(texture, mipCount < 1 ? 0 : total);
}

bool ReadbackTextureGLES2(ImageReference& image, int left, int bottom, int width, int height, int destX, int destY,
                          unsigned, unsigned)
{
    const TextureFormat format = image.GetFormat();
    int pixelBytes = 0;
    switch (format)
    {
        case kTexFormatAlpha8: pixelBytes = 1; break;
        case kTexFormatRGB24: pixelBytes = 3; break;
        case kTexFormatRGBA32:
        case kTexFormatARGB32: pixelBytes = 4; break;
        case kTexFormatRGB565: pixelBytes = 2; break;
        default: return false;
    }
    // A rectangle outside the image would be written past its pixels.
    if (width <= 0 || height <= 0 || destX < 0 || destY < 0 || destX + width > image.GetWidth() ||
        destY + height > image.GetHeight() || image.GetImageData() == nullptr)
        return false;

    // Setting a target only records it, so it is bound here before reading. The binding is queried
    // after that and before the MSAA setup, which may bind its own copy.
    internal::PrepareDrawIntoActiveFBO();
    GLint remembered = 0;
    gGL.GetIntegerv(GL_FRAMEBUFFER_BINDING, &remembered);
    RenderColorSurfaceGLES2* temporary = ResolveMSAAForReadback_Setup();
    gGL.PixelStorei(GL_PACK_ALIGNMENT, 1);
    uint8_t* destination = image.GetImageData() + size_t(destY) * image.GetRowBytes() + size_t(destX) * pixelBytes;

    // OpenGL ES 2.0 guarantees reads as RGBA bytes plus one pair the driver picks for the bound
    // framebuffer, hence the query after the setup.
    GLint readFormat = 0, readType = 0;
    gGL.GetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &readFormat);
    gGL.GetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &readType);
    const Info& info = GetTextureFormatInfoGLES20(format);
    // A direct read needs the full image width because glReadPixels writes its rows back to back;
    // a 32-pixel rectangle in a 64-pixel image would get two rows in the space of one.
    if (info.linearFormat == readFormat && info.type == readType && image.GetWidth() == width)
        gGL.ReadPixels(left, bottom, width, height, static_cast<GLenum>(readFormat), static_cast<GLenum>(readType),
                       destination);
    else
    {
        std::vector<uint8_t> rgba(size_t(width) * height * 4);
        gGL.ReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        ImageReference from(width, height, width * 4, kTexFormatRGBA32, rgba.data());
        // Wraps the image's own memory with its row size, so the blit lands in place and leaves
        // the pixels beside the rectangle alone.
        ImageReference to(width, height, image.GetRowBytes(), format, destination);
        to.BlitImage(from, ImageReference::kBlitCopy);
    }
    ResolveMSAAForReadback_Teardown(remembered, temporary);
    return true;
}

// A new texture returns without setting the flag, so replacing an existing one later in the same
// frame still waits.
void AdrenoTextureUploadWorkaround::PrepareTextureUpload(TextureID texture)
{
    if (!gGraphicsCaps.gles.buggyTextureReupload || s_ReuploadFinished)
        return;
    // New textures never stall; replacing one that the GPU may still read does, once a frame.
    if (TextureNameOfGLES(texture) == 0)
        return;
    gGL.Finish();
    s_ReuploadFinished = true;
}

// Has to run every frame: while the flag stays set, no replacement waits for the GPU.
void AdrenoTextureUploadWorkaround::EndFrame()
{
    s_ReuploadFinished = false;
}
