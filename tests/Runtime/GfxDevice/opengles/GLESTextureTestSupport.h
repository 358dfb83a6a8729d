#pragma once
// What the OpenGL ES texture tests of both devices share: deterministic texture bytes, mip chain
// sizes, the RGBA8 pixels an uploaded level should hold, a level read back through a framebuffer,
// and a small texture made through the device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/S3Decompression.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

namespace glestex
{
using Pixels = std::vector<uint8_t>;

// Deterministic bytes standing for any texture data.
inline Pixels Pattern(size_t size, int seed = 11)
{
    Pixels bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(i * 37 + seed);
    return bytes;
}

inline int Side(int side, int level)
{
    return std::max(side >> level, 1);
}

// Bytes of levels [0, count) of a tightly packed chain.
inline size_t ChainBytes(int width, int height, TextureFormat format, int count)
{
    size_t bytes = 0;
    for (int level = 0; level < count; ++level)
        bytes += CalculateImageSize(Side(width, level), Side(height, level), format);
    return bytes;
}

// The RGBA8 pixels a GL image of w × h should hold for a level of the source format: the
// channels moved for ARGB32 and BGRA32, alpha 255 added to RGB24, and for other formats the
// decoder's output cropped to the level (it writes whole blocks of 4 × 4; zeros when it cannot
// decode the format).
inline Pixels ExpectedRGBA(TextureFormat format, const uint8_t* level, int w, int h)
{
    Pixels out(size_t(w) * h * 4);
    const size_t count = size_t(w) * h;
    if (format == kTexFormatARGB32)
        for (size_t p = 0; p < count; ++p)
            for (int c = 0; c < 4; ++c)
                out[p * 4 + c] = level[p * 4 + (c + 1) % 4];
    else if (format == kTexFormatBGRA32)
        for (size_t p = 0; p < count; ++p)
        {
            const uint8_t* in = level + p * 4;
            const uint8_t rgba[4] = {in[2], in[1], in[0], in[3]};
            memcpy(&out[p * 4], rgba, 4);
        }
    else if (format == kTexFormatRGB24)
        for (size_t p = 0; p < count; ++p)
        {
            memcpy(&out[p * 4], level + p * 3, 3);
            out[p * 4 + 3] = 255;
        }
    else if (format == kTexFormatRGBA32)
        memcpy(out.data(), level, out.size());
    else
    {
        const int w4 = (w + 3) & ~3, h4 = (h + 3) & ~3;
        Pixels decoded(size_t(w4) * h4 * 4, 0);
        if (!DecompressNativeTextureFormat(format, w, h, level, w4, h4, decoded.data()))
            return Pixels(out.size(), 0);
        for (int y = 0; y < h; ++y)
            memcpy(&out[size_t(y) * w * 4], &decoded[size_t(y) * w4 * 4], size_t(w) * 4);
    }
    return out;
}

// A 2 × 2 level written by hand in a format the GPU does not take as it is, with the RGBA8 that
// the engine's pixel readers give for it (what the GL image must hold).
struct FormatFixture
{
    TextureFormat format;
    Pixels source;
    Pixels expected;
};

// ARGB4444, alpha in the top nibble: a nibble in the low half of its byte (red, blue) widens by
// × 17, one in the high half (green, alpha) keeps its place.
inline FormatFixture ARGB4444Fixture()
{
    return {kTexFormatARGB4444,
            {0x00, 0xF8, 0x34, 0x12, 0x0F, 0x0F, 0xFF, 0xFF},
            {136, 0, 0, 240, 34, 48, 68, 16, 255, 0, 255, 0, 255, 240, 255, 240}};
}

// Four 32-bit floats a pixel, alpha first: each value v becomes (int)(v × 255 + 0.5), clamped
// to 0..255.
inline FormatFixture ARGBFloatFixture()
{
    const float values[16] = {1.0F, 0.5F, 0.0F, 0.25F, 0.2F, 2.0F, -1.0F, 1.0F,
                              0.0F, 1.0F, 1.0F, 1.0F,  0.5F, 0.4F, 0.6F,  0.0F};
    Pixels source(sizeof values);
    memcpy(source.data(), values, sizeof values);
    return {kTexFormatARGBFloat, source, {128, 0, 64, 255, 255, 0, 255, 51, 255, 255, 255, 0, 102, 153, 0, 128}};
}

// Reads a level (or a layer of a 3D level) of the texture as RGBA8 through a framebuffer of its
// own; the framebuffer bound before is bound again afterwards.
inline Pixels ReadImage(GLenum target, GLuint name, int level, int w, int h, int layer = -1)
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

// Every level of every face of a cube texture holds its slice of the source (faceBytes a face,
// in the face order), converted from format to RGBA8.
inline void ExpectCubeFaces(GLuint name, const Pixels& source, int faceBytes, int size, int mips, TextureFormat format)
{
    for (int face = 0; face < 6; ++face)
        for (int level = 0; level < mips; ++level)
        {
            SCOPED_TRACE("face " + std::to_string(face) + " level " + std::to_string(level));
            const int side = Side(size, level);
            const uint8_t* data = source.data() + size_t(face) * faceBytes + ChainBytes(size, size, format, level);
            EXPECT_EQ(ExpectedRGBA(format, data, side, side),
                      ReadImage(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, name, level, side, side));
        }
}

// A 4 × 4 RGBA32 texture with the given number of levels, uploaded through the device.
inline TextureID MakeTexture(GfxDevice& device, int mipCount = 1)
{
    const Pixels pixels = Pattern(ChainBytes(4, 4, kTexFormatRGBA32, mipCount));
    const TextureID id = device.CreateTextureID();
    device.UploadTexture2D(id, kTexDim2D, const_cast<uint8_t*>(pixels.data()), int(pixels.size()), 4, 4,
                           kTexFormatRGBA32, mipCount, 0, 0, kTexUsageNone, kTexColorSpaceLinear);
    return id;
}
} // namespace glestex
