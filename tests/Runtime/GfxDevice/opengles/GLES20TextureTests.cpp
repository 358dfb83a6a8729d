// Texture uploads, read-back and grabs of the OpenGL ES 2.0 device on Mesa (an OpenGL ES 2
// context), through the device interface: the GL images and calls of each upload path with its
// warnings and errors, the re-upload stall, the reported graphics memory, read-back into images of
// each format, the framebuffer depth format, and a PVRTC texture decoded on the CPU.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h> // GL_BGRA_EXT, GL_TEXTURE_MAX_LEVEL_APPLE
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Allocator/MemoryManager.h" // m_RegisteredGfxDriverMemory
#include "Runtime/GfxDevice/opengles/TextureNameGLES.h"
#include "Runtime/GfxDevice/opengles20/RenderTextureGLES20.h"
#include "Runtime/GfxDevice/opengles20/TexturesGLES20.h"
#include "tests/Runtime/GfxDevice/opengles/GLESDeviceFixture.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTextureTestSupport.h"
#include "tests/Support/LogCapture.h"

namespace
{
using namespace glestex;

// One image call the upload made.
struct ImageCall
{
    GLenum target;
    GLint level;
    GLint internal;
    GLsizei width, height;
    GLenum format, type; // 0 for compressed images
    bool compressed;
};
std::vector<ImageCall> s_ImageCalls;
std::vector<std::pair<GLenum, GLint>> s_Parameters;

void GL_APIENTRY RecordTexImage2D(GLenum target, GLint level, GLint internal, GLsizei width, GLsizei height,
                                  GLint border, GLenum format, GLenum type, const void* pixels)
{
    s_ImageCalls.push_back({target, level, internal, width, height, format, type, false});
    GetDriverGLFunctions().TexImage2D(target, level, internal, width, height, border, format, type, pixels);
}
void GL_APIENTRY RecordCompressedTexImage2D(GLenum target, GLint level, GLenum internal, GLsizei width, GLsizei height,
                                            GLint border, GLsizei size, const void* data)
{
    s_ImageCalls.push_back({target, level, GLint(internal), width, height, 0, 0, true});
    GetDriverGLFunctions().CompressedTexImage2D(target, level, internal, width, height, border, size, data);
}
void GL_APIENTRY RecordTexParameteri(GLenum target, GLenum name, GLint value)
{
    s_Parameters.emplace_back(name, value);
    GetDriverGLFunctions().TexParameteri(target, name, value);
}

// Records the image calls and integer texture parameters while alive; the driver still runs them.
class RecordImageCalls
{
public:
    RecordImageCalls()
    {
        s_ImageCalls.clear();
        s_Parameters.clear();
        gGL.TexImage2D = &RecordTexImage2D;
        gGL.CompressedTexImage2D = &RecordCompressedTexImage2D;
        gGL.TexParameteri = &RecordTexParameteri;
    }
    ~RecordImageCalls()
    {
        gGL.TexImage2D = m_Saved.TexImage2D;
        gGL.CompressedTexImage2D = m_Saved.CompressedTexImage2D;
        gGL.TexParameteri = m_Saved.TexParameteri;
    }

private:
    GLFunctions m_Saved = gGL;
};

class GLES20Textures : public GLESDeviceWorld
{
protected:
    // Makes the texture's levels above `levels` - 1 unused, so that a chain with fewer images
    // than a full one is complete and each image can be attached to a framebuffer.
    static void UseLevels(GLenum target, GLuint name, int levels)
    {
        gGL.BindTexture(target, name);
        gGL.TexParameteri(target, GL_TEXTURE_MAX_LEVEL_APPLE, levels - 1);
    }
    void Upload(TextureID id, const Pixels& source, int width, int height, TextureFormat format, int mipCount,
                int skip = 0, TextureColorSpace colorSpace = kTexColorSpaceLinear)
    {
        m_Device->UploadTexture2D(id, kTexDim2D, const_cast<uint8_t*>(source.data()), int(source.size()), width, height,
                                  format, mipCount, 0, skip, kTexUsageNone, colorSpace);
    }
};
} // namespace

// Whole 2D textures on each 2.0 path: which source level each GL level receives, in which GL
// format, with the path's warnings and errors.
TEST_F(GLES20Textures, TwoDimensionalUploadsTakeTheirPathsFormatsAndLevels)
{
    struct Case
    {
        const char* name;
        TextureFormat format;
        int side, mipCount, skip;
        bool deviceTakesFormat;
        bool sRGB;
        int maxTextureSize;
        int firstSourceLevel; // the source level GL level 0 receives (-1: no image)
        GLint internal;
        GLenum transferFormat;      // 0: compressed
        const char* message;        // printed once (null: no message)
        int failedLevels;           // "Decompressing level %d failed!" reports
        FormatFixture fixture = {}; // hand-made source and GL image (format 0: a pattern, read as decoded)
    };
    const Case cases[] = {
        {"PVRTC 4 bpp without PVRTC, levels below 4 x 4 decoded", kTexFormatPVRTC_RGB4, 4, 3, 0, false, false, 4096, 0,
         GL_RGBA, GL_RGBA, "WARNING: PVRTC texture format is not supported, decompressing texture", 0},
        {"BGRA32 with the extension", kTexFormatBGRA32, 4, 1, 0, true, false, 4096, 0, GL_RGBA, GL_BGRA_EXT, nullptr,
         0},
        {"BGRA32 without the extension", kTexFormatBGRA32, 4, 1, 0, false, false, 4096, 0, GL_RGBA, GL_RGBA, nullptr,
         0},
        {"skipping 2 of 5 levels at 256", kTexFormatRGBA32, 256, 5, 2, true, false, 4096, 2, GL_RGBA, GL_RGBA, nullptr,
         0},
        {"level 0 above the maximum size", kTexFormatRGBA32, 8, 3, 0, true, false, 4, 1, GL_RGBA, GL_RGBA, nullptr, 0},
        {"sRGB PVRTC is refused", kTexFormatPVRTC_RGB4, 8, 1, 0, true, true, 4096, -1, 0, 0,
         "Format not supported: 32!", 0},
        {"DXT5 without DXT: zeroed levels", kTexFormatDXT5, 8, 2, 0, false, false, 4096, 0, GL_RGBA, GL_RGBA,
         "WARNING: DXT texture format is not supported, decompressing texture", 2},
        {"ARGB4444 as RGBA32, read as the engine reads it", kTexFormatARGB4444, 2, 1, 0, true, false, 4096, 0, GL_RGBA,
         GL_RGBA, nullptr, 0, ARGB4444Fixture()},
        {"four floats as RGBA32, read as the engine reads them", kTexFormatARGBFloat, 2, 1, 0, true, false, 4096, 0,
         GL_RGBA, GL_RGBA, nullptr, 0, ARGBFloatFixture()},
    };
    gGraphicsCaps.gles.hasAppleTextureMaxLevel = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gGraphicsCaps.supportsTextureFormat[c.format] = c.deviceTakesFormat;
        gGraphicsCaps.maxTextureSize = c.maxTextureSize;
        const bool handMade = c.fixture.format != 0;
        const Pixels source = handMade ? c.fixture.source : Pattern(ChainBytes(c.side, c.side, c.format, c.mipCount));
        const TextureID id = m_Device->CreateTextureID();
        LogCapture log;
        {
            RecordImageCalls record;
            Upload(id, source, c.side, c.side, c.format, c.mipCount, c.skip,
                   c.sRGB ? kTexColorSpaceSRGB : kTexColorSpaceLinear);
        }
        if (c.message != nullptr)
        {
            EXPECT_EQ(1, log.Count(c.message)) << LogCapture::All();
        }
        EXPECT_EQ(c.failedLevels, log.Count("failed!")) << LogCapture::All();
        // The maximum level counts every source level, skipped or not.
        ASSERT_FALSE(s_Parameters.empty());
        EXPECT_EQ(std::make_pair(GLenum(GL_TEXTURE_MAX_LEVEL_APPLE), c.mipCount - 1), s_Parameters.front());
        if (c.firstSourceLevel < 0)
        {
            EXPECT_TRUE(s_ImageCalls.empty());
            continue;
        }
        ASSERT_EQ(size_t(c.mipCount - c.firstSourceLevel), s_ImageCalls.size());
        const GLuint name = TextureNameOfGLES(id);
        UseLevels(GL_TEXTURE_2D, name, int(s_ImageCalls.size()));
        for (size_t level = 0; level < s_ImageCalls.size(); ++level)
        {
            const int sourceLevel = c.firstSourceLevel + int(level);
            SCOPED_TRACE("source level " + std::to_string(sourceLevel));
            const ImageCall& call = s_ImageCalls[level];
            const int side = Side(c.side, sourceLevel);
            EXPECT_EQ(GLint(level), call.level);
            EXPECT_EQ(side, call.width);
            EXPECT_EQ(c.internal, call.internal);
            EXPECT_EQ(c.transferFormat, call.format);
            const uint8_t* data = source.data() + ChainBytes(c.side, c.side, c.format, sourceLevel);
            const Pixels expected = handMade             ? c.fixture.expected
                                    : c.failedLevels > 0 ? Pixels(size_t(side) * side * 4, 0)
                                                         : ExpectedRGBA(c.format, data, side, side);
            // Mesa keeps BGRA images only in BGRA storage: that path is checked by its calls alone.
            if (c.transferFormat != GL_BGRA_EXT)
            {
                EXPECT_EQ(expected, ReadImage(GL_TEXTURE_2D, name, int(level), side, side));
            }
        }
        m_Device->DeleteTexture(id);
    }
}

// Cube faces take their slices in face order; 3D textures are refused.
TEST_F(GLES20Textures, CubeFacesTakeTheirSlicesAndThreeDimensionsAreRefused)
{
    const int size = 4, mips = 2;
    const int faceBytes = int(ChainBytes(size, size, kTexFormatARGB32, mips));
    const Pixels source = Pattern(size_t(faceBytes) * 6);
    const TextureID id = m_Device->CreateTextureID();
    m_Device->UploadTextureCube(id, const_cast<uint8_t*>(source.data()), int(source.size()), faceBytes, size,
                                kTexFormatARGB32, mips, 0, kTexColorSpaceLinear);
    const GLuint name = TextureNameOfGLES(id);
    UseLevels(GL_TEXTURE_CUBE_MAP, name, mips);
    ExpectCubeFaces(name, source, faceBytes, size, mips, kTexFormatARGB32);

    LogCapture log;
    const TextureID volume = m_Device->CreateTextureID();
    m_Device->UploadTexture3D(volume, const_cast<uint8_t*>(source.data()), int(source.size()), 2, 2, 2,
                              kTexFormatRGBA32, 1, 0);
    EXPECT_EQ(1, log.Count("3D textures are not supported by OpenGLES!"));
    EXPECT_EQ(0u, TextureNameOfGLES(volume));
}

// A sub-rectangle replaces only its pixels, converted into the upload format; compressed data
// and a texture without a GL name are left alone.
TEST_F(GLES20Textures, SubRectanglesReplaceOnlyTheirPixels)
{
    const int size = 8;
    const Pixels base = Pattern(size_t(size) * size * 4, 3);
    const TextureID id = m_Device->CreateTextureID();
    Upload(id, base, size, size, kTexFormatRGBA32, 1);
    const Pixels patch = Pattern(4 * 2 * 4, 5);
    m_Device->UploadTextureSubData2D(id, const_cast<uint8_t*>(patch.data()), int(patch.size()), 0, 3, 5, 4, 2,
                                     kTexFormatARGB32, kTexColorSpaceLinear);
    Pixels expected = base;
    const Pixels patchRGBA = ExpectedRGBA(kTexFormatARGB32, patch.data(), 4, 2);
    for (int y = 0; y < 2; ++y)
        memcpy(&expected[(size_t(5 + y) * size + 3) * 4], &patchRGBA[size_t(y) * 4 * 4], 4 * 4);
    EXPECT_EQ(expected, ReadImage(GL_TEXTURE_2D, TextureNameOfGLES(id), 0, size, size));

    // Compressed data has no sub-rectangle path: the texture keeps its pixels.
    const Pixels blocks = Pattern(CalculateImageSize(4, 4, kTexFormatPVRTC_RGB4), 9);
    m_Device->UploadTextureSubData2D(id, const_cast<uint8_t*>(blocks.data()), int(blocks.size()), 0, 0, 0, 4, 4,
                                     kTexFormatPVRTC_RGB4, kTexColorSpaceLinear);
    EXPECT_EQ(expected, ReadImage(GL_TEXTURE_2D, TextureNameOfGLES(id), 0, size, size));

    const TextureID unnamed = m_Device->CreateTextureID();
    m_Device->UploadTextureSubData2D(unnamed, const_cast<uint8_t*>(patch.data()), int(patch.size()), 0, 0, 0, 4, 2,
                                     kTexFormatRGBA32, kTexColorSpaceLinear);
    EXPECT_EQ(0u, TextureNameOfGLES(unnamed));
}

// On drivers that need it, replacing a texture's data stalls once a frame; new textures never do.
TEST_F(GLES20Textures, ReplacingATextureFinishesOnceAFrame)
{
    struct Case
    {
        const char* name;
        bool workaround;
        int finishes; // over the whole sequence below
    };
    const Case cases[] = {{"driver needing the stall", true, 2}, {"other drivers", false, 0}};
    const Pixels pixels = Pattern(4 * 4 * 4);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gGraphicsCaps.gles.buggyTextureReupload = c.workaround;
        SetGLCallCounting(true);
        ResetGLCallCounts();
        m_Device->BeginFrame();
        const TextureID id = m_Device->CreateTextureID();
        Upload(id, pixels, 4, 4, kTexFormatRGBA32, 1);
        EXPECT_EQ(0u, GetGLCallCount(kGL_Finish)) << "a new texture";
        Upload(id, pixels, 4, 4, kTexFormatRGBA32, 1);
        m_Device->UploadTextureSubData2D(id, const_cast<uint8_t*>(pixels.data()), int(pixels.size()), 0, 0, 0, 4, 4,
                                         kTexFormatRGBA32, kTexColorSpaceLinear);
        Upload(id, pixels, 4, 4, kTexFormatRGBA32, 1);
        EXPECT_EQ(c.finishes / 2, int(GetGLCallCount(kGL_Finish))) << "the first frame";
        m_Device->EndFrame();
        m_Device->BeginFrame();
        Upload(id, pixels, 4, 4, kTexFormatRGBA32, 1);
        m_Device->EndFrame();
        EXPECT_EQ(c.finishes, int(GetGLCallCount(kGL_Finish)));
        SetGLCallCounting(false);
        m_Device->DeleteTexture(id);
    }
}

// Uploads report the bytes of every source level under the texture, replacing what they reported
// before; deletion takes it back.
TEST_F(GLES20Textures, UploadsReportTheirGraphicsMemory)
{
    const int64_t before = MemoryManager::m_RegisteredGfxDriverMemory;
    const TextureID id = m_Device->CreateTextureID();
    const Pixels chain = Pattern(ChainBytes(4, 4, kTexFormatRGBA32, 3));
    Upload(id, chain, 4, 4, kTexFormatRGBA32, 3, 1);
    EXPECT_EQ(64 + 16 + 4, MemoryManager::m_RegisteredGfxDriverMemory - before) << "skipped levels count too";
    Upload(id, chain, 4, 4, kTexFormatRGBA32, 1);
    EXPECT_EQ(64, MemoryManager::m_RegisteredGfxDriverMemory - before) << "the re-upload replaces the first";

    gGraphicsCaps.supportsTextureFormat[kTexFormatPVRTC_RGB4] = false;
    const TextureID pvrtc = m_Device->CreateTextureID();
    const size_t pvrtcBytes = ChainBytes(8, 8, kTexFormatPVRTC_RGB4, 2);
    Upload(pvrtc, Pattern(pvrtcBytes), 8, 8, kTexFormatPVRTC_RGB4, 2);
    EXPECT_EQ(64 + int64_t(pvrtcBytes), MemoryManager::m_RegisteredGfxDriverMemory - before)
        << "a decoded texture counts its source levels";

    const TextureID cube = m_Device->CreateTextureID();
    const int faceBytes = int(ChainBytes(2, 2, kTexFormatRGBA32, 2));
    const Pixels faces = Pattern(size_t(faceBytes) * 6);
    m_Device->UploadTextureCube(cube, const_cast<uint8_t*>(faces.data()), int(faces.size()), faceBytes, 2,
                                kTexFormatRGBA32, 2, 0, kTexColorSpaceLinear);
    EXPECT_EQ(64 + int64_t(pvrtcBytes) + 6 * (16 + 4), MemoryManager::m_RegisteredGfxDriverMemory - before);

    for (const TextureID texture : {id, pvrtc, cube})
        m_Device->DeleteTexture(texture);
    EXPECT_EQ(0, MemoryManager::m_RegisteredGfxDriverMemory - before);
}

// Read-back of the back buffer into images: the formats read, straight into rows of the read
// width or through an RGBA copy, and the refusals that leave the image untouched.
TEST_F(GLES20Textures, ReadbackFillsImagesOfTheFormatsItReads)
{
    struct Case
    {
        const char* name;
        TextureFormat format;
        int imageWidth, imageHeight;
        int destX, destY;
        bool read;
    };
    const Case cases[] = {
        {"RGBA32 of the read width", kTexFormatRGBA32, 4, 3, 0, 0, true},
        {"RGBA32 with wider rows, at an offset", kTexFormatRGBA32, 7, 5, 2, 1, true},
        {"ARGB32 through the RGBA copy", kTexFormatARGB32, 4, 3, 0, 0, true},
        {"RGB24 at an offset", kTexFormatRGB24, 6, 4, 1, 1, true},
        {"Alpha8", kTexFormatAlpha8, 4, 3, 0, 0, true},
        {"RGBA4444 is refused", kTexFormatRGBA4444, 4, 3, 0, 0, false},
        {"a rectangle past the image is refused", kTexFormatRGBA32, 4, 3, 1, 0, false},
    };
    m_Device->BeginFrame();
    const float color[4] = {1.0F, 0.5F, 0.25F, 1.0F};
    m_Device->Clear(7, color, 1.0F, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int bytesPerPixel = GetBytesFromTextureFormat(c.format);
        Pixels storage(size_t(c.imageWidth) * c.imageHeight * bytesPerPixel, 0xAB);
        const Pixels untouched = storage;
        ImageReference image(c.imageWidth, c.imageHeight, c.imageWidth * bytesPerPixel, c.format, storage.data());
        EXPECT_EQ(c.read, m_Device->ReadbackImage(image, 2, 2, 4, 3, c.destX, c.destY));
        if (!c.read)
        {
            EXPECT_EQ(untouched, storage);
            continue;
        }
        // The cleared colour as RGBA32, converted into the image's format by the engine's blit.
        Pixels rgba(4 * 3 * 4);
        for (size_t p = 0; p < 12; ++p)
        {
            const uint8_t value[4] = {255, 128, 64, 255};
            memcpy(&rgba[p * 4], value, 4);
        }
        Pixels expected = untouched;
        ImageReference from(4, 3, 16, kTexFormatRGBA32, rgba.data());
        ImageReference to(4, 3, c.imageWidth * bytesPerPixel, c.format,
                          expected.data() + size_t(c.destY) * c.imageWidth * bytesPerPixel +
                              size_t(c.destX) * bytesPerPixel);
        to.BlitImage(from, ImageReference::kBlitCopy);
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(expected[i], storage[i], 1) << "byte " << i;
    }
    m_Device->EndFrame();
}

// A grab copies a rectangle of the current target into a render texture.
TEST_F(GLES20Textures, AGrabCopiesTheRectangleIntoTheRenderTexture)
{
    m_Device->BeginFrame();
    const float red[4] = {1.0F, 0.0F, 0.0F, 1.0F};
    m_Device->Clear(7, red, 1.0F, 0);
    m_Device->SetScissorRect(4, 4, 2, 2);
    const float green[4] = {0.0F, 1.0F, 0.0F, 1.0F};
    m_Device->Clear(1, green, 1.0F, 0);
    m_Device->DisableScissor();

    const TextureID texture = m_Device->CreateTextureID();
    RenderSurfaceHandle color = m_Device->CreateRenderColorSurface(texture, 4, 4, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
    ASSERT_TRUE(color.IsValid());
    m_Device->GrabIntoRenderTexture(color, RenderSurfaceHandle(), 3, 3, 4, 4);
    const Pixels pixels = ReadImage(GL_TEXTURE_2D, TextureNameOfGLES(texture), 0, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            const uint8_t* p = &pixels[(size_t(y) * 4 + x) * 4];
            EXPECT_EQ(inside ? 0 : 255, p[0]) << x << ", " << y;
            EXPECT_EQ(inside ? 255 : 0, p[1]) << x << ", " << y;
        }
    m_Device->EndFrame();
    m_Device->DestroyRenderSurface(color);
}

// The back buffer's depth format follows the depth bits of the bound framebuffer.
TEST_F(GLES20Textures, TheFramebufferDepthFormatFollowsItsDepthBits)
{
    m_Device->InitFramebufferDepthFormat();
    EXPECT_EQ(kDepthFormat24, m_Device->GetFramebufferDepthFormat()) << "the shell's depth-24/stencil-8 framebuffer";

    GLint previous = 0;
    gGL.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0, texture = 0;
    gGL.GenFramebuffers(1, &framebuffer);
    gGL.GenTextures(1, &texture);
    gGL.BindTexture(GL_TEXTURE_2D, texture);
    gGL.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gGL.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gGL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    GfxDeviceGLES20_InitFramebufferDepthFormat();
    EXPECT_EQ(kDepthFormatNone, m_Device->GetFramebufferDepthFormat()) << "a framebuffer without depth";
    gGL.BindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    gGL.DeleteFramebuffers(1, &framebuffer);
    gGL.DeleteTextures(1, &texture);
    m_Device->InvalidateState();
}

// A 64 x 64 PVRTC texture with 7 levels on a device without PVRTC: one warning, and level 0 read
// back through a framebuffer equals the decoder's output exactly.
TEST_F(GLES20Textures, APVRTCTextureIsDecodedOnTheCPU)
{
    gGraphicsCaps.supportsTextureFormat[kTexFormatPVRTC_RGB4] = false;
    const Pixels source = Pattern(ChainBytes(64, 64, kTexFormatPVRTC_RGB4, 7), 29);
    const TextureID id = m_Device->CreateTextureID();
    LogCapture log;
    Upload(id, source, 64, 64, kTexFormatPVRTC_RGB4, 7);
    EXPECT_EQ(1, log.Count("PVRTC")) << LogCapture::All();
    Pixels decoded(64 * 64 * 4, 0);
    ASSERT_TRUE(DecompressNativeTextureFormat(kTexFormatPVRTC_RGB4, 64, 64, source.data(), 64, 64, decoded.data()));
    EXPECT_EQ(decoded, ReadImage(GL_TEXTURE_2D, TextureNameOfGLES(id), 0, 64, 64));
    m_Device->DeleteTexture(id);
}
