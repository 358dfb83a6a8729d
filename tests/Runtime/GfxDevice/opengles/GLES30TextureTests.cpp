// Texture uploads of the OpenGL ES 3.0 device on Mesa, through the device interface: the images
// each path leaves in GL (read back through a framebuffer), the maximum level, the warnings and
// errors, cube maps, 3D textures and sub-rectangles.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/opengles/TextureNameGLES.h"
#include "Runtime/GfxDevice/opengles30/TexturesGLES30.h"
#include "Runtime/Graphics/S3Decompression.h"
#include "tests/Runtime/GfxDevice/opengles/GLES30DeviceWorld.h"
#include "tests/Support/LogCapture.h"

namespace
{
using Pixels = std::vector<uint8_t>;

// Deterministic bytes standing for any texture data.
Pixels Pattern(size_t size, int seed = 11)
{
    Pixels bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(i * 37 + seed);
    return bytes;
}

int Side(int side, int level)
{
    return std::max(side >> level, 1);
}

// Bytes of levels [0, count) of a tightly packed chain.
size_t ChainBytes(int width, int height, TextureFormat format, int count)
{
    size_t bytes = 0;
    for (int level = 0; level < count; ++level)
        bytes += CalculateImageSize(Side(width, level), Side(height, level), format);
    return bytes;
}

// The RGBA8 pixels a GL image of w × h should hold for a level of the source format.
Pixels ExpectedRGBA(TextureFormat format, const uint8_t* level, int w, int h)
{
    Pixels out(size_t(w) * h * 4);
    if (format == kTexFormatARGB32)
        for (size_t p = 0; p < size_t(w) * h; ++p)
            for (int c = 0; c < 4; ++c)
                out[p * 4 + c] = level[p * 4 + (c + 1) % 4];
    else if (format == kTexFormatRGB24)
        for (size_t p = 0; p < size_t(w) * h; ++p)
        {
            memcpy(&out[p * 4], level + p * 3, 3);
            out[p * 4 + 3] = 255;
        }
    else if (format == kTexFormatRGBA32)
        memcpy(out.data(), level, out.size());
    else if (IsCompressedFormatGLES30(format))
    {
        // The decoder's output, cropped to the level (it writes whole blocks of 4 × 4).
        const int w4 = (w + 3) & ~3, h4 = (h + 3) & ~3;
        Pixels decoded(size_t(w4) * h4 * 4, 0);
        if (!DecompressNativeTextureFormat(format, w, h, level, w4, h4, decoded.data()))
            return Pixels(out.size(), 0);
        for (int y = 0; y < h; ++y)
            memcpy(&out[size_t(y) * w * 4], &decoded[size_t(y) * w4 * 4], size_t(w) * 4);
    }
    return out;
}

class GLES30Textures : public GLES30DeviceWorld
{
protected:
    // Reads a level (or a layer of a 3D level) of the texture as RGBA8 through a framebuffer of
    // its own; the shell's framebuffer is bound again afterwards.
    static Pixels ReadImage(GLenum target, GLuint name, int level, int w, int h, int layer = -1)
    {
        GLint previous = 0;
        gGL.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        GLuint fbo = 0;
        gGL.GenFramebuffers(1, &fbo);
        gGL.BindFramebuffer(GL_FRAMEBUFFER, fbo);
        if (layer >= 0)
            gGL.FramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, name, level, layer);
        else
            gGL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, name, level);
        Pixels pixels(size_t(w) * h * 4, 0xCD);
        EXPECT_EQ(GLenum(GL_FRAMEBUFFER_COMPLETE), gGL.CheckFramebufferStatus(GL_FRAMEBUFFER));
        gGL.PixelStorei(GL_PACK_ALIGNMENT, 1);
        gGL.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        gGL.BindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        gGL.DeleteFramebuffers(1, &fbo);
        return pixels;
    }
    static GLint MaxLevel(GLenum target, GLuint name)
    {
        gGL.BindTexture(target, name);
        GLint value = -1;
        gGL.GetTexParameteriv(target, GL_TEXTURE_MAX_LEVEL, &value);
        return value;
    }
};
} // namespace

// Whole 2D textures on each path: the GL levels hold the source's levels from the first one kept,
// as RGBA8 for converted and decompressed formats, with the warning of the path.
TEST_F(GLES30Textures, TwoDimensionalUploadsLeaveTheSourceLevelsInGL)
{
    struct Case
    {
        const char* name;
        TextureFormat format;
        int width, height, mipCount, skip;
        bool lacksFormat; // the device's flag for the format is cleared
        const char* warning;
        int failedLevels; // "Decompressing level %d failed!" reports
    };
    const Case cases[] = {
        {"ARGB32 converts", kTexFormatARGB32, 4, 4, 3, 0, false,
         "WARNING: no native support for texture format 5, converting to 4!", 0},
        {"RGB24 rows of 15 bytes", kTexFormatRGB24, 5, 3, 1, 0, false, nullptr, 0},
        {"RGBA32 skipping 2 of 4 levels", kTexFormatRGBA32, 8, 8, 4, 2, false, nullptr, 0},
        {"skipping every level keeps the last", kTexFormatRGBA32, 4, 4, 3, 5, false, nullptr, 0},
        {"ETC2 RGBA8 without ETC2", kTexFormatETC2_RGBA8, 8, 8, 4, 0, true,
         "WARNING: ETC2 compressed texture format not supported, decompressing!", 0},
        {"PVRTC 4 bpp, levels below 4 × 4", kTexFormatPVRTC_RGB4, 8, 8, 4, 0, true,
         "WARNING: PVRTC compressed texture format not supported, decompressing!", 0},
        {"ASTC 6x6 without ASTC", TextureFormat(50), 12, 12, 2, 0, true,
         "WARNING: UNKNOWN compressed texture format not supported, decompressing!", 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.lacksFormat)
            gGraphicsCaps.supportsTextureFormat[c.format] = false;
        const Pixels source = Pattern(ChainBytes(c.width, c.height, c.format, c.mipCount));
        const TextureID id = m_Device->CreateTextureID();
        LogCapture log;
        m_Device->UploadTexture2D(id, kTexDim2D, const_cast<uint8_t*>(source.data()), int(source.size()), c.width,
                                  c.height, c.format, c.mipCount, 0, c.skip, kTexUsageNone, kTexColorSpaceLinear);
        EXPECT_EQ(c.warning != nullptr ? 1 : 0, log.Count(c.warning != nullptr ? c.warning : "WARNING:"))
            << LogCapture::All();
        EXPECT_EQ(c.failedLevels, log.Count("failed!"));
        const GLuint name = TextureNameOfGLES(id);
        ASSERT_NE(0u, name);
        const int first = std::min(c.skip, c.mipCount - 1);
        EXPECT_EQ(c.mipCount - first - 1, MaxLevel(GL_TEXTURE_2D, name));
        for (int level = first; level < c.mipCount; ++level)
        {
            SCOPED_TRACE("source level " + std::to_string(level));
            const int w = Side(c.width, level), h = Side(c.height, level);
            const uint8_t* data = source.data() + ChainBytes(c.width, c.height, c.format, level);
            const Pixels expected =
                c.failedLevels > 0 ? Pixels(size_t(w) * h * 4, 0) : ExpectedRGBA(c.format, data, w, h);
            EXPECT_EQ(expected, ReadImage(GL_TEXTURE_2D, name, level - first, w, h));
        }
        m_Device->DeleteTexture(id);
        gGraphicsCaps.supportsTextureFormat[c.format] = true;
    }
}

// Each face of a cube map takes its own slice of the data, in the face order, every level.
TEST_F(GLES30Textures, CubeFacesTakeTheirSlicesInFaceOrder)
{
    const int size = 4, mips = 2;
    const int faceBytes = int(ChainBytes(size, size, kTexFormatARGB32, mips));
    const Pixels source = Pattern(size_t(faceBytes) * 6);
    const TextureID id = m_Device->CreateTextureID();
    LogCapture log;
    m_Device->UploadTextureCube(id, const_cast<uint8_t*>(source.data()), int(source.size()), faceBytes, size,
                                kTexFormatARGB32, mips, 0, kTexColorSpaceLinear);
    EXPECT_EQ(1, log.Count("converting to 4!"));
    const GLuint name = TextureNameOfGLES(id);
    EXPECT_EQ(mips - 1, MaxLevel(GL_TEXTURE_CUBE_MAP, name));
    for (int face = 0; face < 6; ++face)
        for (int level = 0; level < mips; ++level)
        {
            SCOPED_TRACE("face " + std::to_string(face) + " level " + std::to_string(level));
            const uint8_t* data = source.data() + face * faceBytes + ChainBytes(size, size, kTexFormatARGB32, level);
            EXPECT_EQ(
                ExpectedRGBA(kTexFormatARGB32, data, Side(size, level), Side(size, level)),
                ReadImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, name, level, Side(size, level), Side(size, level)));
        }
}

// 3D textures: converted slice by slice; compressed ones are refused without an image.
TEST_F(GLES30Textures, ThreeDimensionalUploadsConvertSlicesAndRefuseCompression)
{
    const int w = 4, h = 2, d = 3;
    const Pixels source = Pattern(size_t(w) * h * d * 4 + 64);
    const TextureID id = m_Device->CreateTextureID();
    {
        LogCapture log;
        m_Device->UploadTexture3D(id, const_cast<uint8_t*>(source.data()), int(source.size()), w, h, d,
                                  kTexFormatARGB32, 1, 0);
        EXPECT_EQ(1, log.Count("WARNING: no native support for texture format 5, converting to 4!"));
    }
    const GLuint name = TextureNameOfGLES(id);
    for (int layer = 0; layer < d; ++layer)
    {
        SCOPED_TRACE("layer " + std::to_string(layer));
        EXPECT_EQ(ExpectedRGBA(kTexFormatARGB32, source.data() + size_t(layer) * w * h * 4, w, h),
                  ReadImage(GL_TEXTURE_3D, name, 0, w, h, layer));
    }

    SetGLCallCounting(true);
    ResetGLCallCounts();
    LogCapture log;
    m_Device->UploadTexture3D(m_Device->CreateTextureID(), const_cast<uint8_t*>(source.data()), int(source.size()), 4,
                              4, 4, kTexFormatDXT5, 1, 0);
    EXPECT_TRUE(LogCapture::Contains("Compressed 3D textures are not supported!"));
    EXPECT_EQ(0u, GetGLCallCount(kGL_TexImage3D) + GetGLCallCount(kGL_CompressedTexImage3D));
}

// Sub-rectangles: a native format goes in place, a converted one through the conversion, a
// compressed one the device lacks through the decoder.
TEST_F(GLES30Textures, SubRectanglesReplaceOnlyTheirPixels)
{
    struct Case
    {
        const char* name;
        TextureFormat format;
        int x, y, width, height;
    };
    const Case cases[] = {
        {"RGBA32 in place", kTexFormatRGBA32, 1, 2, 3, 2},
        {"ARGB32 converted", kTexFormatARGB32, 4, 4, 4, 4},
        {"ETC2 RGB decoded", kTexFormatETC2_RGB, 0, 4, 4, 4},
    };
    gGraphicsCaps.supportsTextureFormat[kTexFormatETC2_RGB] = false;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int size = 8;
        const Pixels base = Pattern(size_t(size) * size * 4, 3);
        const TextureID id = m_Device->CreateTextureID();
        m_Device->UploadTexture2D(id, kTexDim2D, const_cast<uint8_t*>(base.data()), int(base.size()), size, size,
                                  kTexFormatRGBA32, 1, 0, 0, kTexUsageNone, kTexColorSpaceLinear);
        const Pixels patch = Pattern(CalculateImageSize(c.width, c.height, c.format), 5);
        m_Device->UploadTextureSubData2D(id, const_cast<uint8_t*>(patch.data()), int(patch.size()), 0, c.x, c.y,
                                         c.width, c.height, c.format, kTexColorSpaceLinear);
        Pixels expected = base;
        const Pixels patchRGBA = ExpectedRGBA(c.format, patch.data(), c.width, c.height);
        for (int y = 0; y < c.height; ++y)
            memcpy(&expected[(size_t(c.y + y) * size + c.x) * 4], &patchRGBA[size_t(y) * c.width * 4],
                   size_t(c.width) * 4);
        EXPECT_EQ(expected, ReadImage(GL_TEXTURE_2D, TextureNameOfGLES(id), 0, size, size));
        m_Device->DeleteTexture(id);
    }
}

// ---- texture units and sampling ---------------------------------------------------------------

namespace
{
// A 4 × 4 RGBA32 texture with the given number of levels, uploaded through the device.
TextureID MakeTexture(GfxDeviceGLES30& device, int mipCount = 1)
{
    const Pixels pixels = Pattern(ChainBytes(4, 4, kTexFormatRGBA32, mipCount));
    const TextureID id = device.CreateTextureID();
    device.UploadTexture2D(id, kTexDim2D, const_cast<uint8_t*>(pixels.data()), int(pixels.size()), 4, 4,
                           kTexFormatRGBA32, mipCount, 0, 0, kTexUsageNone, kTexColorSpaceLinear);
    return id;
}
} // namespace

TEST_F(GLES30Textures, BindingATextureAUnitHoldsMakesNoCall)
{
    const TextureID texture = MakeTexture(*m_Device);
    SetGLCallCounting(true);
    ResetGLCallCounts();
    m_Device->SetTexture(kShaderFragment, 3, 0, texture, kTexDim2D, 0.0F);
    m_Device->SetTexture(kShaderFragment, 3, 0, texture, kTexDim2D, 0.0F);
    EXPECT_EQ(1u, GetGLCallCount(kGL_BindTexture));
    EXPECT_EQ(4, m_Device->GetState().textureCount);

    ResetGLCallCounts();
    m_Device->SetTexture(kShaderFragment, 5, 0, texture, kTexDim2D, 0.0F);
    m_Device->SetTexture(kShaderFragment, 4, 0, texture, kTexDim2D, 0.0F);
    EXPECT_EQ(2u, GetGLCallCount(kGL_BindTexture)) << "unit 4 held nothing yet";
    EXPECT_EQ(6, m_Device->GetState().textureCount);

    // An id without a GL name binds nothing.
    ResetGLCallCounts();
    m_Device->SetTexture(kShaderFragment, 1, 0, m_Device->CreateTextureID(), kTexDim2D, 0.0F);
    EXPECT_EQ(0u, GetGLCallCount(kGL_BindTexture));
}

TEST_F(GLES30Textures, SamplingParametersFollowFilterWrapAndMipMaps)
{
    struct Case
    {
        const char* name;
        TextureFilterMode filter;
        TextureWrapMode wrap;
        bool hasMipMap;
        GLint minFilter, magFilter, wrapMode;
    };
    const Case cases[] = {
        {"trilinear with mips", kTexFilterTrilinear, kTexWrapRepeat, true, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR,
         GL_REPEAT},
        {"trilinear without mips is bilinear", kTexFilterTrilinear, kTexWrapClamp, false, GL_LINEAR, GL_LINEAR,
         GL_CLAMP_TO_EDGE},
        {"bilinear with mips", kTexFilterBilinear, kTexWrapClamp, true, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR,
         GL_CLAMP_TO_EDGE},
        {"point with mips", kTexFilterNearest, kTexWrapRepeat, true, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST, GL_REPEAT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TextureID texture = MakeTexture(*m_Device, c.hasMipMap ? 3 : 1);
        m_Device->SetTextureParams(texture, kTexDim2D, c.filter, c.wrap, 1, c.hasMipMap, kTexColorSpaceLinear);
        gGL.BindTexture(GL_TEXTURE_2D, TextureNameOfGLES(texture));
        GLint value[4] = {};
        gGL.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value[0]);
        gGL.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value[1]);
        gGL.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value[2]);
        gGL.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value[3]);
        EXPECT_EQ(c.minFilter, value[0]);
        EXPECT_EQ(c.magFilter, value[1]);
        EXPECT_EQ(c.wrapMode, value[2]);
        EXPECT_EQ(c.wrapMode, value[3]);
        m_Device->InvalidateState(); // the direct bind above went around the device
    }
}

TEST_F(GLES30Textures, OnlyTwoDimensionalMatricesWithAnotherLastRowAreProjective)
{
    struct Case
    {
        const char* name;
        TextureDimension dimension;
        float lastRow[4];
        bool projective;
    };
    const Case cases[] = {
        {"2D, last row 0 0 0 1", kTexDim2D, {0, 0, 0, 1}, false},
        {"2D, last row 0 0 1 0", kTexDim2D, {0, 0, 1, 0}, true},
        {"cube, last row 0 0 1 0", kTexDimCUBE, {0, 0, 1, 0}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        float matrix[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
        for (int column = 0; column < 4; ++column)
            matrix[column * 4 + 3] = c.lastRow[column];
        m_Device->SetTextureTransform(2, c.dimension, kTexGenEyeLinear, false, matrix);
        const TextureUnitStateGLES& unit = m_Device->GetState().textures[2];
        EXPECT_EQ(c.projective, unit.isProjected);
        EXPECT_EQ(0, memcmp(matrix, unit.matrix.m_Data, sizeof(matrix)));
        EXPECT_EQ(4u, m_Device->GetState().texGenPositionMask) << "eye-linear generation reads positions";
    }
    m_Device->SetTextureTransform(2, kTexDim2D, kTexGenNone, true, nullptr);
    EXPECT_EQ(0u, m_Device->GetState().texGenPositionMask);
    EXPECT_TRUE(m_Device->GetState().textures[2].identityMatrix);
}

TEST_F(GLES30Textures, DeletingATextureResetsExactlyTheUnitsHoldingIt)
{
    gGraphicsCaps.maxTexCoords = 8;
    const TextureID doomed = MakeTexture(*m_Device);
    const TextureID kept = MakeTexture(*m_Device);
    const GLuint name = TextureNameOfGLES(doomed);
    m_Device->SetTexture(kShaderFragment, 0, 0, doomed, kTexDim2D, 0.0F);
    m_Device->SetTexture(kShaderFragment, 1, 0, kept, kTexDim2D, 0.0F);
    m_Device->SetTexture(kShaderFragment, 2, 0, doomed, kTexDim2D, 0.0F);
    m_Device->DeleteTexture(doomed);
    const DeviceStateGLES30& state = m_Device->GetState();
    EXPECT_EQ(~0u, state.textures[0].texID);
    EXPECT_EQ(TextureNameOfGLES(kept), state.textures[1].texID);
    EXPECT_EQ(~0u, state.textures[2].texID);
    EXPECT_EQ(0u, TextureNameOfGLES(doomed));
    EXPECT_EQ(GLboolean(GL_FALSE), gGL.IsTexture(name));
    EXPECT_EQ(nullptr, m_Device->GetNativeTexturePointer(doomed));
    EXPECT_NE(nullptr, m_Device->GetNativeTexturePointer(kept));
}
