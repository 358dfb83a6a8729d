#include "Runtime/GfxDevice/opengles30/UtilsGLES30.h"

#include "stand-ins/uikit/gl/GLFunctions.h"

unsigned GetColorFormatGLES30(RenderTextureFormat format)
{
    static const unsigned kFormats[] = {
        GL_RGBA8,          0,        GL_RGBA16F, 0,        GL_RGB565, GL_RGBA4, GL_RGB5_A1, GL_RGBA8, GL_RGB10_A2,
        GL_R11F_G11F_B10F, GL_RGBA8, GL_RGBA32F, GL_RG32F, GL_RG16F,  GL_R32F,  GL_R16F,    GL_R8,    GL_RGBA32I,
        GL_RG32I,          GL_R32I,
    };
    const int index = static_cast<int>(format);
    if (index < 0 || index >= static_cast<int>(sizeof(kFormats) / sizeof(kFormats[0])))
        return GL_RGBA8;
    return kFormats[index];
}

unsigned GetDepthOnlyFormatGLES30(DepthBufferFormat format)
{
    switch (format)
    {
        case kDepthFormat16: return GL_DEPTH_COMPONENT16;
        case kDepthFormat24: return GL_DEPTH_COMPONENT24;
        default: return 0;
    }
}

unsigned GetDepthStencilFormatGLES30(DepthBufferFormat format)
{
    switch (format)
    {
        case kDepthFormatNone: return GL_STENCIL_INDEX8;
        case kDepthFormat16:
        case kDepthFormat24: return GL_DEPTH24_STENCIL8;
        default: return 0;
    }
}

namespace
{
uint64_t Pack(unsigned format, unsigned type)
{
    return static_cast<uint64_t>(format) | (static_cast<uint64_t>(type) << 32);
}
} // namespace

uint64_t GetTransferFormatGLES30(unsigned internalFormat)
{
    switch (internalFormat)
    {
        case GL_R8: return Pack(GL_RED, GL_UNSIGNED_BYTE);
        case GL_RG8: return Pack(GL_RG, GL_UNSIGNED_BYTE);
        case GL_RGB8:
        case GL_SRGB8: return Pack(GL_RGB, GL_UNSIGNED_BYTE);
        case GL_RGBA8:
        case GL_SRGB8_ALPHA8: return Pack(GL_RGBA, GL_UNSIGNED_BYTE);
        case GL_R8_SNORM: return Pack(GL_RED, GL_BYTE);
        case GL_RG8_SNORM: return Pack(GL_RG, GL_BYTE);
        case GL_RGB8_SNORM: return Pack(GL_RGB, GL_BYTE);
        case GL_RGBA8_SNORM: return Pack(GL_RGBA, GL_BYTE);
        case GL_RGB565: return Pack(GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
        case GL_RGBA4: return Pack(GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
        case GL_RGB5_A1: return Pack(GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1);
        case GL_RGB10_A2: return Pack(GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV);
        case GL_RGB10_A2UI: return Pack(GL_RGBA_INTEGER, GL_UNSIGNED_INT_2_10_10_10_REV);
        case GL_R16F: return Pack(GL_RED, GL_HALF_FLOAT);
        case GL_RG16F: return Pack(GL_RG, GL_HALF_FLOAT);
        case GL_RGB16F: return Pack(GL_RGB, GL_HALF_FLOAT);
        case GL_RGBA16F: return Pack(GL_RGBA, GL_HALF_FLOAT);
        case GL_R32F: return Pack(GL_RED, GL_FLOAT);
        case GL_RG32F: return Pack(GL_RG, GL_FLOAT);
        case GL_RGB32F: return Pack(GL_RGB, GL_FLOAT);
        case GL_RGBA32F: return Pack(GL_RGBA, GL_FLOAT);
        case GL_R11F_G11F_B10F: return Pack(GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV);
        case GL_RGB9_E5: return Pack(GL_RGB, GL_UNSIGNED_INT_5_9_9_9_REV);
        case GL_R8I: return Pack(GL_RED_INTEGER, GL_BYTE);
        case GL_R8UI: return Pack(GL_RED_INTEGER, GL_UNSIGNED_BYTE);
        case GL_R16I: return Pack(GL_RED_INTEGER, GL_SHORT);
        case GL_R16UI: return Pack(GL_RED_INTEGER, GL_UNSIGNED_SHORT);
        case GL_R32I: return Pack(GL_RED_INTEGER, GL_INT);
        case GL_R32UI: return Pack(GL_RED_INTEGER, GL_UNSIGNED_INT);
        case GL_RG8I: return Pack(GL_RG_INTEGER, GL_BYTE);
        case GL_RG8UI: return Pack(GL_RG_INTEGER, GL_UNSIGNED_BYTE);
        case GL_RG16I: return Pack(GL_RG_INTEGER, GL_SHORT);
        case GL_RG16UI: return Pack(GL_RG_INTEGER, GL_UNSIGNED_SHORT);
        case GL_RG32I: return Pack(GL_RG_INTEGER, GL_INT);
        case GL_RG32UI: return Pack(GL_RG_INTEGER, GL_UNSIGNED_INT);
        case GL_RGB8I: return Pack(GL_RGB_INTEGER, GL_BYTE);
        case GL_RGB8UI: return Pack(GL_RGB_INTEGER, GL_UNSIGNED_BYTE);
        case GL_RGB16I: return Pack(GL_RGB_INTEGER, GL_SHORT);
        case GL_RGB16UI: return Pack(GL_RGB_INTEGER, GL_UNSIGNED_SHORT);
        case GL_RGB32I: return Pack(GL_RGB_INTEGER, GL_INT);
        case GL_RGB32UI: return Pack(GL_RGB_INTEGER, GL_UNSIGNED_INT);
        case GL_RGBA8I: return Pack(GL_RGBA_INTEGER, GL_BYTE);
        case GL_RGBA8UI: return Pack(GL_RGBA_INTEGER, GL_UNSIGNED_BYTE);
        case GL_RGBA16I: return Pack(GL_RGBA_INTEGER, GL_SHORT);
        case GL_RGBA16UI: return Pack(GL_RGBA_INTEGER, GL_UNSIGNED_SHORT);
        case GL_RGBA32I: return Pack(GL_RGBA_INTEGER, GL_INT);
        case GL_RGBA32UI: return Pack(GL_RGBA_INTEGER, GL_UNSIGNED_INT);
        case GL_DEPTH_COMPONENT16: return Pack(GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT);
        case GL_DEPTH_COMPONENT24: return Pack(GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
        case GL_DEPTH_COMPONENT32F: return Pack(GL_DEPTH_COMPONENT, GL_FLOAT);
        case GL_DEPTH24_STENCIL8: return Pack(GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8);
        case GL_DEPTH32F_STENCIL8: return Pack(GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV);
        default: return 0;
    }
}

unsigned GetDefaultFramebufferColorFormatGLES30()
{
    GLint r = 0, g = 0, b = 0, a = 0;
    gGL.GetIntegerv(GL_RED_BITS, &r);
    gGL.GetIntegerv(GL_GREEN_BITS, &g);
    gGL.GetIntegerv(GL_BLUE_BITS, &b);
    gGL.GetIntegerv(GL_ALPHA_BITS, &a);
    struct Bits
    {
        GLint r, g, b, a;
        unsigned format;
    };
    static const Bits kBits[] = {
        {4, 4, 4, 4, GL_RGBA4}, {5, 5, 5, 1, GL_RGB5_A1}, {5, 6, 5, 0, GL_RGB565},
        {8, 8, 8, 0, GL_RGB8},  {8, 8, 8, 8, GL_RGBA8},
    };
    for (const Bits& bits : kBits)
        if (bits.r == r && bits.g == g && bits.b == b && bits.a == a)
            return bits.format;
    return 0;
}
