/*
 * Turns engine texture formats into OpenGL ES 3.0 uploads for 2D, cube and 3D textures and for
 * rectangles of 2D textures. A constant table says how a format goes up: natively, compressed, or
 * converted to another format first. Whole 2D textures and cube maps choose a path once and run
 * the pyramid function for it, which walks the mip levels and returns the bytes it counted. 3D
 * textures and rectangles read the table themselves and stage pixels in their own buffers. Whole
 * uploads prepare the texture, set the unpack alignment, send the levels, limit the maximum level
 * and report the memory, in that order.
 */
#include "Runtime/GfxDevice/opengles30/TexturesGLES30.h"

#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h> // the compressed-format enumerants

#include <algorithm> // std::max, std::min
#include <array>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/TextureNameGLES.h"
#include "Runtime/GfxDevice/opengles/TextureUploadGLES.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/S3Decompression.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h" // Format
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace
{
using Info = TextureFormatInfoGLES30;
// Row numbers are the numeric texture format values, so valid rows run from 0 to 59 and any larger
// value must be caught before the table is indexed.
constexpr int kFormatRows = 60;

// An sRGB argument of 0 means the format has no sRGB variant, and InternalFormat then falls back
// to the linear one.
constexpr Info Native(unsigned internal, unsigned sRGB, unsigned transfer, unsigned type)
{
    return {Info::kNative, internal, sRGB, transfer, type, TextureFormat(0)};
}
// The GL fields stay 0 because a converted image is described to GL by the row of its target
// format, which therefore has to be a native row.
constexpr Info Convert(TextureFormat target)
{
    return {Info::kConvert, 0, 0, 0, 0, target};
}
// Compressed uploads take no transfer format or type, so both stay 0.
constexpr Info Compressed(unsigned internal, unsigned sRGB = 0)
{
    return {Info::kCompressed, internal, sRGB, 0, 0, TextureFormat(0)};
}

// Runs at compile time, so the table is ready before any static initialiser could ask for a
// format.
constexpr std::array<Info, kFormatRows> MakeFormatTable()
{
    // Rows 0, 15 to 29 and 37 to 40 are not assigned below and keep this empty value.
    std::array<Info, kFormatRows> t{};
    // GL_ALPHA is an unsized internal format, and ES requires such a format to equal the transfer
    // format; the luminance-alpha and BGRA rows repeat their value for the same reason.
    t[1] = Native(GL_ALPHA, 0, GL_ALPHA, GL_UNSIGNED_BYTE);
    // ARGB4444 holds alpha in the top nibble, where GL's 4_4_4_4 type reads red, and four 32-bit
    // floats (alpha first) are no half floats: both are converted to RGBA32 as the engine reads
    // them.
    t[2] = Convert(kTexFormatRGBA32);
    t[3] = Native(GL_RGB8, GL_SRGB8, GL_RGB, GL_UNSIGNED_BYTE);
    t[4] = Native(GL_RGBA8, GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE);
    t[5] = Convert(kTexFormatRGBA32);
    t[6] = Convert(kTexFormatRGBA32);
    t[7] = Native(GL_RGB565, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
    t[8] = Convert(kTexFormatRGB24);
    t[9] = Native(GL_LUMINANCE_ALPHA, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE);
    t[10] = Compressed(GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_COMPRESSED_SRGB_S3TC_DXT1_EXT);
    t[11] = Compressed(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT);
    t[12] = Compressed(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT);
    t[13] = Native(GL_RGBA4, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
    t[14] = Native(GL_BGRA_EXT, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE);
    t[30] = Compressed(GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG);
    t[31] = Compressed(GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG);
    t[32] = Compressed(GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG);
    t[33] = Compressed(GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG);
    t[34] = Compressed(GL_COMPRESSED_RGB8_ETC2); // ETC2 decoders read ETC1 data
    t[35] = Compressed(GL_ATC_RGB_AMD);
    t[36] = Compressed(GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD);
    t[41] = Compressed(GL_COMPRESSED_R11_EAC);
    t[42] = Compressed(GL_COMPRESSED_SIGNED_R11_EAC);
    t[43] = Compressed(GL_COMPRESSED_RG11_EAC);
    t[44] = Compressed(GL_COMPRESSED_SIGNED_RG11_EAC);
    t[45] = Compressed(GL_COMPRESSED_RGB8_ETC2);
    t[46] = Compressed(GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2);
    t[47] = Compressed(GL_COMPRESSED_RGBA8_ETC2_EAC);
    // ASTC with and without alpha share the GL formats.
    const unsigned astc[6] = {GL_COMPRESSED_RGBA_ASTC_4x4_KHR,   GL_COMPRESSED_RGBA_ASTC_5x5_KHR,
                              GL_COMPRESSED_RGBA_ASTC_6x6_KHR,   GL_COMPRESSED_RGBA_ASTC_8x8_KHR,
                              GL_COMPRESSED_RGBA_ASTC_10x10_KHR, GL_COMPRESSED_RGBA_ASTC_12x12_KHR};
    // Two rows are filled per block size: i = 2 puts the 6x6 format into rows 50 and 56.
    for (int i = 0; i < 6; ++i)
        t[48 + i] = t[54 + i] = Compressed(astc[i]);
    return t;
}
// InternalFormat, the upload functions and the warnings all work from references into this one
// constant table, so those references stay valid for the whole run.
constexpr std::array<Info, kFormatRows> kFormatTable = MakeFormatTable();

// The internal format to create: the sRGB one only where the row has one and sRGB is asked for.
unsigned InternalFormat(const Info& info, bool sRGB)
{
    return sRGB && info.sRGBInternalFormat != 0 ? info.sRGBInternalFormat : info.internalFormat;
}

bool IsSRGB(TextureColorSpace colorSpace)
{
    return IsSRGBColorSpaceGLES(colorSpace);
}

int LevelSide(int side, int level)
{
    return MipLevelSideGLES(side, level);
}

// Gives the side of the area a 4x4 block decoder fills: 1 becomes 4, 4 stays 4, and 5 becomes (5 +
// 3) & ~3 = 8.
int RoundUp4(int side)
{
    return (side + 3) & ~3;
}

// Narrowed to int because GL takes image sizes as signed 32-bit values and the byte totals here
// are int as well.
int ImageBytes(int width, int height, unsigned format)
{
    return static_cast<int>(CalculateImageSize(width, height, TextureFormat(format)));
}

// Moves a data pointer past one image; a null pointer (storage without data) stays null.
void Advance(const unsigned char*& data, int bytes)
{
    if (data != nullptr)
        data += bytes;
}

// Sizes the staging buffer once for the largest image it will hold, zero-filled.
uint8_t* Stage(std::vector<uint8_t>& buffer, size_t bytes)
{
    // A buffer that is already large enough keeps its old contents, so a later cube face starts
    // with the pixels of the face before it. Growing may move the storage, which is why callers
    // take the pointer from this call and do not resize the buffer while they use it.
    if (buffer.size() < bytes)
        buffer.assign(bytes, 0);
    return buffer.data();
}

void BlitInto(const unsigned char* source, unsigned sourceFormat, uint8_t* destination, unsigned targetFormat,
              int width, int height, int sourceRowBytes, int destinationRowBytes)
{
    ConvertImageGLES(source, sourceFormat, sourceRowBytes, destination, targetFormat, destinationRowBytes, width,
                     height);
}

void PrintDecompressionWarning(unsigned format)
{
    printf_console("WARNING: %s compressed texture format not supported, decompressing!\n",
                   GetCompressedTextureFormatName(format));
}

// Meant for formats whose row is a conversion; in other rows the target printed here is just 0.
void PrintConversionWarning(unsigned format)
{
    printf_console("WARNING: no native support for texture format %d, converting to %d!\n", static_cast<int>(format),
                   static_cast<int>(GetTextureFormatInfoGLES30(format).convertTo));
}

bool DeviceTakes(TextureFormat format)
{
    // The range test comes first because the format is used as an index into the capability array.
    return static_cast<int>(format) < static_cast<int>(kTexFormatTotalCount) &&
           gGraphicsCaps.supportsTextureFormat[format];
}

// The route of a whole 2D or cube upload, decided once from the format and the device and then
// used for all levels and faces.
enum class Path
{
    kNone,
    kAsIs,
    kConvert,
    kCompressed,
    kDecompress,
};

// How whole 2D textures and cube maps of the format go up (printing the warning of the path).
Path ChoosePath(TextureFormat format)
{
    // Compressed formats are tested first because their route depends on the device as well as on
    // the table. The warnings are printed here rather than in the level loops, so a cube map with
    // ten levels warns once and not sixty times.
    const Info& info = GetTextureFormatInfoGLES30(format);
    if (IsCompressedFormatGLES30(format))
    {
        if (DeviceTakes(format))
            return Path::kCompressed;
        PrintDecompressionWarning(format);
        return Path::kDecompress;
    }
    if (info.kind == Info::kConvert)
    {
        PrintConversionWarning(format);
        return Path::kConvert;
    }
    // A format without a usable row ends as kNone, which uploads no image and counts 0 bytes.
    return info.kind == Info::kNative ? Path::kAsIs : Path::kNone;
}

// The path must come from ChoosePath for the same format, since the functions called here do not
// check that the row suits them. The scratch buffer is touched by the decompressing and converting
// paths alone, so the other two cost no staging memory.
int UploadByPath(Path path, unsigned target, TextureFormat format, bool sRGB, int width, int height, int levels,
                 const unsigned char* data, std::vector<uint8_t>& scratch)
{
    switch (path)
    {
        case Path::kAsIs: return UploadPyramid(target, format, sRGB, width, height, levels, data);
        case Path::kCompressed: return UploadPyramidCompressed(target, format, sRGB, width, height, levels, data);
        case Path::kDecompress:
            return UploadPyramidDecompress(target, format, sRGB, width, height, levels, data, &scratch);
        case Path::kConvert:
            return UploadPyramidConvert(target, format, GetTextureFormatInfoGLES30(format).convertTo, sRGB, width,
                                        height, levels, data, &scratch);
        case Path::kNone: break;
    }
    return 0;
}
} // namespace

const TextureFormatInfoGLES30& GetTextureFormatInfoGLES30(unsigned format)
{
    // The argument is unsigned, so a negative value cast to it becomes very large and also lands
    // on the empty row 0.
    return format < kFormatRows ? kFormatTable[format] : kFormatTable[0];
}

bool IsCompressedFormatGLES30(unsigned format)
{
    // These ranges must match the Compressed rows of the table: whole uploads decide by this
    // function, while UploadTextureSubData2DGLES3 decides by the kind of the row.
    return (format >= 10 && format <= 12) || (format >= 30 && format <= 36) || (format >= 41 && format <= 59);
}

const char* GetCompressedTextureFormatName(unsigned format)
{
    if (format >= 30 && format <= 33)
        return "PVRTC";
    if (format >= 10 && format <= 12)
        return "DXT";
    // Format 34 keeps its own name in messages although its row uploads it through the ETC2
    // internal format.
    if (format == 34)
        return "ETC1";
    if (format == 35 || format == 36)
        return "ATC";
    if (format >= 45 && format <= 47)
        return "ETC2";
    if (format >= 41 && format <= 44)
        return "EAC";
    return "UNKNOWN";
}

// Expects the levels packed back to back, largest first, with no row padding. With 4-byte pixels
// and levels of 4x4, 2x2 and 1x1, the pointer moves on by 64, 16 and 4 bytes and 84 is returned.
// Null data makes GL allocate the levels without filling them, and the byte count is the same.
int UploadPyramid(unsigned target, unsigned format, bool sRGB, int width, int height, int levels,
                  const unsigned char* data)
{
    const Info& info = GetTextureFormatInfoGLES30(format);
    int bytes = 0;
    for (int level = 0; level < levels; ++level)
    {
        const int w = LevelSide(width, level), h = LevelSide(height, level);
        gGL.TexImage2D(target, level, static_cast<GLint>(InternalFormat(info, sRGB)), w, h, 0, info.transferFormat,
                       info.transferType, data);
        const int size = ImageBytes(w, h, format);
        Advance(data, size);
        bytes += size;
    }
    return bytes;
}

int UploadPyramidCompressed(unsigned target, unsigned format, bool sRGB, int width, int height, int levels,
                            const unsigned char* data)
{
    const Info& info = GetTextureFormatInfoGLES30(format);
    int bytes = 0;
    for (int level = 0; level < levels; ++level)
    {
        const int w = LevelSide(width, level), h = LevelSide(height, level);
        const int size = ImageBytes(w, h, format);
        // GL checks the size argument against the format and the dimensions and rejects a
        // mismatch, so ImageBytes has to count whole blocks for small levels too.
        gGL.CompressedTexImage2D(target, level, InternalFormat(info, sRGB), w, h, 0, size, data);
        Advance(data, size);
        bytes += size;
    }
    return bytes;
}

// Decodes each level on the CPU to RGBA32 and uploads it uncompressed. Without a scratch buffer
// from the caller, a local one serves for this call.
int UploadPyramidDecompress(unsigned target, unsigned format, bool sRGB, int width, int height, int levels,
                            const unsigned char* data, std::vector<uint8_t>* scratch)
{
    std::vector<uint8_t> own;
    std::vector<uint8_t>& buffer = scratch != nullptr ? *scratch : own;
    // Sized for level 0 with both sides rounded up to whole blocks; the smaller levels reuse the
    // same memory.
    uint8_t* pixels = Stage(
        buffer, CalculateImageSize(RoundUp4(LevelSide(width, 0)), RoundUp4(LevelSide(height, 0)), kTexFormatRGBA32));
    int bytes = 0;
    for (int level = 0; level < levels; ++level)
    {
        const int w = LevelSide(width, level), h = LevelSide(height, level);
        const int w4 = RoundUp4(w), h4 = RoundUp4(h);
        // Null data skips the decoder and takes the error branch. A level that fails is reported
        // but still uploaded from the staging buffer, so the mip chain has no gap.
        if (data == nullptr || !DecompressNativeTextureFormat(TextureFormat(format), w, h, data, w4, h4, pixels))
            ErrorString(Format("Decompressing level %d failed!", level));
        // The decoder works with rows of w4 pixels, while GL reads rows of w pixels at alignment
        // 1. For w = 6 a decoded row is 32 bytes but GL steps 24, so without this packing every
        // row after the first would be read from the wrong place.
        PackDecodedRowsGLES(pixels, w, h, w4);
        gGL.TexImage2D(target, level, sRGB ? GL_SRGB8_ALPHA8 : GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        // The source moves on by its compressed size, not by the size of the decoded pixels.
        Advance(data, ImageBytes(w, h, format));
        bytes += ImageBytes(w4, h4, kTexFormatRGBA32);
    }
    return bytes;
}

// Converts each level into the staging buffer and uploads it with the transfer format and type of
// the target row, which describe the staged pixels.
int UploadPyramidConvert(unsigned target, unsigned sourceFormat, unsigned targetFormat, bool sRGB, int width,
                         int height, int levels, const unsigned char* data, std::vector<uint8_t>* scratch)
{
    const Info& info = GetTextureFormatInfoGLES30(targetFormat);
    std::vector<uint8_t> own;
    std::vector<uint8_t>& buffer = scratch != nullptr ? *scratch : own;
    uint8_t* pixels =
        Stage(buffer, CalculateImageSize(LevelSide(width, 0), LevelSide(height, 0), TextureFormat(targetFormat)));
    int bytes = 0;
    for (int level = 0; level < levels; ++level)
    {
        const int w = LevelSide(width, level), h = LevelSide(height, level);
        BlitInto(data, sourceFormat, pixels, targetFormat, w, h,
                 GetRowBytesFromWidthAndFormat(w, TextureFormat(sourceFormat)),
                 GetRowBytesFromWidthAndFormat(w, TextureFormat(targetFormat)));
        gGL.TexImage2D(target, level, static_cast<GLint>(InternalFormat(info, sRGB)), w, h, 0, info.transferFormat,
                       info.transferType, pixels);
        // Source and target sizes differ: a 4x4 level going from 2-byte to 4-byte pixels moves the
        // pointer by 32 bytes and adds 64 to the count.
        Advance(data, ImageBytes(w, h, sourceFormat));
        bytes += ImageBytes(w, h, targetFormat);
    }
    return bytes;
}

void UploadTexture2DGLES3(TextureID texture, TextureDimension dimension, const unsigned char* data, int width,
                          int height, TextureFormat format, int mipCount, unsigned, int skipMipLevels,
                          TextureColorSpace colorSpace)
{
    const Path path = ChoosePath(format);
    PrepareTextureGLES(texture, dimension);
    // GL's default alignment of 4 would expect padded rows: three RGB24 pixels take 9 bytes, but
    // GL would step 12.
    gGL.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // At least one level goes up: dropping every level would leave the texture without an image
    // and ask for a negative maximum level.
    const int skip = std::max(0, std::min(skipMipLevels, mipCount - 1));
    for (int level = 0; level < skip; ++level)
        Advance(data, ImageBytes(LevelSide(width, level), LevelSide(height, level), format));
    // With 5 levels and 7 to skip, skip is 4 and one level remains. With a mip count of 0, skip is
    // 0, levels is 0 and no image is sent.
    const int levels = mipCount - skip;
    std::vector<uint8_t> scratch;
    int bytes = 0;
    if (levels > 0)
    {
        // The first level kept becomes GL level 0, so its own size is passed as the base size and
        // the pyramid functions count from 0 again.
        bytes = UploadByPath(path, GL_TEXTURE_2D, format, IsSRGB(colorSpace), LevelSide(width, skip),
                             LevelSide(height, skip), levels, data, scratch);
        // GL's default maximum level is 1000; with a shorter chain and mipmap filtering the
        // texture would be incomplete and could not be sampled properly.
        gGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    }
    ReportTextureMemoryGLES(texture, bytes);
}

void UploadTextureCubeGLES3(TextureID texture, const unsigned char* data, int faceDataSize, int size,
                            TextureFormat format, int mipCount, unsigned, TextureColorSpace colorSpace)
{
    const Path path = ChoosePath(format);
    PrepareTextureGLES(texture, kTexDimCUBE);
    gGL.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<uint8_t> scratch; // one staging buffer for all faces
    int bytes = 0;
    if (mipCount > 0)
    {
        // The six face targets have consecutive values from positive X to negative Z, so the data
        // must hold the faces in that order.
        for (int face = 0; face < 6; ++face)
        {
            const unsigned char* faceData = data;
            // Faces start faceDataSize bytes apart: at 84 bytes per face, face 2 starts at byte
            // 168. Null data stays null for all six.
            Advance(faceData, face * faceDataSize);
            bytes += UploadByPath(path, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, format, IsSRGB(colorSpace), size, size,
                                  mipCount, faceData, scratch);
        }
        // The maximum level belongs to the cube map as a whole, so it is set once on the cube
        // target and not on a face target.
        gGL.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, mipCount - 1);
    }
    ReportTextureMemoryGLES(texture, bytes);
}

// Works on whole volumes with no colour space argument, so the linear internal format is used.
// Depth goes through LevelSide like width and height, because the slices of a 3D texture shrink
// with the level too.
void UploadTexture3DGLES3(TextureID texture, const unsigned char* data, int, int width, int height, int depth,
                          TextureFormat format, int mipCount, unsigned)
{
    const Info& info = GetTextureFormatInfoGLES30(format);
    if (info.kind == Info::kConvert)
        PrintConversionWarning(format);
    PrepareTextureGLES(texture, kTexDim3D);
    gGL.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int bytes = 0;
    if (IsCompressedFormatGLES30(format))
        ErrorString("Compressed 3D textures are not supported!");
    else if (info.kind == Info::kConvert && mipCount > 0)
    {
        const TextureFormat target = info.convertTo;
        const Info& targetInfo = GetTextureFormatInfoGLES30(target);
        // Holds all slices of level 0, the largest volume. The product starts as size_t so that it
        // is not computed in int, and sides below 1 count as 1.
        std::vector<uint8_t> buffer(size_t(std::max(depth, 1)) * std::max(height, 1) *
                                    GetRowBytesFromWidthAndFormat(std::max(width, 1), target));
        for (int level = 0; level < mipCount; ++level)
        {
            const int w = LevelSide(width, level), h = LevelSide(height, level), d = LevelSide(depth, level);
            const int sourceRow = GetRowBytesFromWidthAndFormat(w, format);
            const int targetRow = GetRowBytesFromWidthAndFormat(w, target);
            // BlitInto handles one 2D image, so the volume is converted slice by slice and then
            // sent in one call. For an 8x4 level going from 2-byte to 4-byte pixels, slice 1 is
            // read at byte 1 * 4 * 16 = 64 and written at byte 1 * 4 * 32 = 128.
            for (int slice = 0; slice < d; ++slice)
            {
                const unsigned char* sliceData = data;
                Advance(sliceData, slice * h * sourceRow);
                BlitInto(sliceData, format, buffer.data() + size_t(slice) * h * targetRow, target, w, h, sourceRow,
                         targetRow);
            }
            gGL.TexImage3D(GL_TEXTURE_3D, level, static_cast<GLint>(targetInfo.internalFormat), w, h, d, 0,
                           targetInfo.transferFormat, targetInfo.transferType, buffer.data());
            Advance(data, h * d * sourceRow);
            bytes += h * d * targetRow;
        }
    }
    else if (info.kind == Info::kNative)
    {
        for (int level = 0; level < mipCount; ++level)
        {
            const int w = LevelSide(width, level), h = LevelSide(height, level), d = LevelSide(depth, level);
            gGL.TexImage3D(GL_TEXTURE_3D, level, static_cast<GLint>(info.internalFormat), w, h, d, 0,
                           info.transferFormat, info.transferType, data);
            const int size = h * d * GetRowBytesFromWidthAndFormat(w, format);
            Advance(data, size);
            bytes += size;
        }
    }
    if (mipCount > 0)
        gGL.TexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAX_LEVEL, mipCount - 1);
    ReportTextureMemoryGLES(texture, bytes);
}

// Replaces a rectangle of one level. That level must already have storage, since the sub-image
// calls allocate none; for the same reason no memory is reported.
void UploadTextureSubData2DGLES3(TextureID texture, const unsigned char* data, int mipLevel, int x, int y, int width,
                                 int height, TextureFormat format, TextureColorSpace)
{
    const Info& info = GetTextureFormatInfoGLES30(format);
    PrepareTextureGLES(texture, kTexDim2D);
    gGL.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (info.kind == Info::kCompressed)
    {
        if (DeviceTakes(format))
        {
            // Offsets and sizes go to GL unchanged, and GL rejects a compressed rectangle that
            // does not lie on the format's block grid, so the caller has to pass aligned values.
            gGL.CompressedTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, info.internalFormat,
                                        ImageBytes(width, height, format), data);
            return;
        }
        PrintDecompressionWarning(format);
        // A whole upload of this format stored RGBA8 because the device does not take it, so the
        // rectangle has to be decoded to RGBA pixels as well.
        const int w4 = RoundUp4(width), h4 = RoundUp4(height);
        std::vector<uint8_t> buffer(CalculateImageSize(w4, h4, kTexFormatRGBA32));
        if (data == nullptr || !DecompressNativeTextureFormat(format, width, height, data, w4, h4, buffer.data()))
            ErrorString("Decompressing texture data failed!");
        PackDecodedRowsGLES(buffer.data(), width, height, w4);
        gGL.TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, buffer.data());
    }
    else if (info.kind == Info::kConvert)
    {
        PrintConversionWarning(format);
        // The texture was stored in the converted format, so the rectangle goes through the same
        // conversion and is described by the target's row.
        const Info& target = GetTextureFormatInfoGLES30(info.convertTo);
        std::vector<uint8_t> buffer(CalculateImageSize(width, height, info.convertTo));
        BlitInto(data, format, buffer.data(), info.convertTo, width, height,
                 GetRowBytesFromWidthAndFormat(width, format), GetRowBytesFromWidthAndFormat(width, info.convertTo));
        gGL.TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, target.transferFormat, target.transferType,
                          buffer.data());
    }
    else if (info.kind == Info::kNative)
        gGL.TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, info.transferFormat, info.transferType, data);
}
