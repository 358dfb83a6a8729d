// Texture uploads of the OpenGL ES 3.0 device on Mesa, through the device interface: the images
// each path leaves in GL (read back through a framebuffer), the maximum level, the warnings and
// errors, cube maps, 3D textures and sub-rectangles.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/opengles/TextureNameGLES.h"
#include "Runtime/GfxDevice/opengles30/TexturesGLES30.h"
#include "tests/Runtime/GfxDevice/opengles/GLES30DeviceWorld.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTextureTestSupport.h"
#include "tests/Support/LogCapture.h"

namespace
{
using namespace glestex;

// Runs pixel data through the device's upload calls and compares what GL then holds with an image
// worked out on the CPU from the same source bytes. A test creates a TextureID, uploads to it, and
// only then asks TextureNameOfGLES for the GL name that the read-back needs. The path taken
// depends on the format and on the flags in gGraphicsCaps, so a flag has to be cleared before the
// upload it should affect. Log captures are likewise opened before the upload whose messages they
// count.
class GLES30Textures : public GLES30DeviceWorld
{
protected:
    // Asks GL itself, not the device. The bind goes through gGL and is not undone, so the texture
    // stays bound on whichever unit is active. The start value of -1 is no valid level, so a query
    // that writes nothing fails the comparison.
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
        // skip is the number of leading (largest) levels to leave out; it may exceed mipCount, in
        // which case the last level is still kept.
        int width, height, mipCount, skip;
        bool lacksFormat; // the device's flag for the format is cleared
        const char* warning;
        int failedLevels;           // "Decompressing level %d failed!" reports
        FormatFixture fixture = {}; // hand-made source and GL image (format 0: a pattern, read as decoded)
    };
    // The sizes are chosen for their edges. Five RGB24 pixels make 15-byte rows, which are not a
    // multiple of GL's default unpack alignment of 4. An 8 × 8 chain of four levels ends in 2 × 2
    // and 1 × 1, smaller than a 4 × 4 block. The ASTC case expects one failure report for each of
    // its two levels.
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
        {"ARGB4444 converts as the engine reads it", kTexFormatARGB4444, 2, 2, 1, 0, false,
         "WARNING: no native support for texture format 2, converting to 4!", 0, ARGB4444Fixture()},
        {"four floats convert as the engine reads them", kTexFormatARGBFloat, 2, 2, 1, 0, false,
         "WARNING: no native support for texture format 6, converting to 4!", 0, ARGBFloatFixture()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.lacksFormat)
            gGraphicsCaps.supportsTextureFormat[c.format] = false;
        // Format 0 marks a case without a fixture; its source is then a generated pattern long
        // enough for the whole mip chain.
        const bool handMade = c.fixture.format != 0;
        const Pixels source =
            handMade ? c.fixture.source : Pattern(ChainBytes(c.width, c.height, c.format, c.mipCount));
        const TextureID id = m_Device->CreateTextureID();
        LogCapture log;
        m_Device->UploadTexture2D(id, kTexDim2D, const_cast<uint8_t*>(source.data()), int(source.size()), c.width,
                                  c.height, c.format, c.mipCount, 0, c.skip, kTexUsageNone, kTexColorSpaceLinear);
        // A case with a warning must log it exactly once, however many levels it uploads. A case
        // without one searches for the bare prefix and must find nothing, so an unexpected warning
        // of another path fails too.
        EXPECT_EQ(c.warning != nullptr ? 1 : 0, log.Count(c.warning != nullptr ? c.warning : "WARNING:"))
            << LogCapture::All();
        EXPECT_EQ(c.failedLevels, log.Count("failed!"));
        const GLuint name = TextureNameOfGLES(id);
        ASSERT_NE(0u, name);
        // Levels are renumbered from the first one kept. Skipping 2 of 4 gives first = 2 and a
        // maximum level of 4 - 2 - 1 = 1. Skipping 5 of 3 is clamped to first = 2, which leaves a
        // single image and a maximum level of 0.
        const int first = std::min(c.skip, c.mipCount - 1);
        EXPECT_EQ(c.mipCount - first - 1, MaxLevel(GL_TEXTURE_2D, name));
        for (int level = first; level < c.mipCount; ++level)
        {
            SCOPED_TRACE("source level " + std::to_string(level));
            const int w = Side(c.width, level), h = Side(c.height, level);
            // The size of a chain of `level` levels is also the offset of that level. For RGBA32
            // at 8 × 8, level 2 starts after 256 + 64 = 320 bytes.
            const uint8_t* data = source.data() + ChainBytes(c.width, c.height, c.format, level);
            // Where decoding fails, the level must still exist in GL at its full size, filled with
            // zeros, alpha included.
            const Pixels expected = handMade             ? c.fixture.expected
                                    : c.failedLevels > 0 ? Pixels(size_t(w) * h * 4, 0)
                                                         : ExpectedRGBA(c.format, data, w, h);
            // Source level 2 of a texture that skipped two levels is read as GL level 0.
            EXPECT_EQ(expected, ReadImage(GL_TEXTURE_2D, name, level - first, w, h));
        }
        m_Device->DeleteTexture(id);
        // The cases share one capability table, so a cleared flag must not reach the next case.
        gGraphicsCaps.supportsTextureFormat[c.format] = true;
    }
}

// Each face of a cube map takes its own slice of the data, in the face order, every level.
TEST_F(GLES30Textures, CubeFacesTakeTheirSlicesInFaceOrder)
{
    const int size = 4, mips = 2;
    // One face's slice is its whole mip chain, not one level: 4 × 4 × 4 + 2 × 2 × 4 = 80 bytes, so
    // the six faces take 480 and face 1 starts at byte 80.
    const int faceBytes = int(ChainBytes(size, size, kTexFormatARGB32, mips));
    const Pixels source = Pattern(size_t(faceBytes) * 6);
    const TextureID id = m_Device->CreateTextureID();
    LogCapture log;
    m_Device->UploadTextureCube(id, const_cast<uint8_t*>(source.data()), int(source.size()), faceBytes, size,
                                kTexFormatARGB32, mips, 0, kTexColorSpaceLinear);
    // One warning for the whole cube, although six faces of two levels are converted.
    EXPECT_EQ(1, log.Count("converting to 4!"));
    const GLuint name = TextureNameOfGLES(id);
    EXPECT_EQ(mips - 1, MaxLevel(GL_TEXTURE_CUBE_MAP, name));
    ExpectCubeFaces(name, source, faceBytes, size, mips, kTexFormatARGB32);
}

// 3D textures: converted slice by slice; compressed ones are refused without an image.
TEST_F(GLES30Textures, ThreeDimensionalUploadsConvertSlicesAndRefuseCompression)
{
    const int w = 4, h = 2, d = 3;
    // The three ARGB32 layers take 96 of these 160 bytes. The same buffer serves the DXT5 upload
    // below, whose 4 × 4 × 4 texels need 64.
    const Pixels source = Pattern(size_t(w) * h * d * 4 + 64);
    const TextureID id = m_Device->CreateTextureID();
    {
        // The scope ends this capture before the second one starts, so the two uploads' messages
        // are counted apart.
        LogCapture log;
        m_Device->UploadTexture3D(id, const_cast<uint8_t*>(source.data()), int(source.size()), w, h, d,
                                  kTexFormatARGB32, 1, 0);
        EXPECT_EQ(1, log.Count("WARNING: no native support for texture format 5, converting to 4!"));
    }
    const GLuint name = TextureNameOfGLES(id);
    for (int layer = 0; layer < d; ++layer)
    {
        SCOPED_TRACE("layer " + std::to_string(layer));
        // Layers follow one another without padding, 4 × 2 × 4 = 32 bytes each, so layer 2 starts
        // at byte 64.
        EXPECT_EQ(ExpectedRGBA(kTexFormatARGB32, source.data() + size_t(layer) * w * h * 4, w, h),
                  ReadImage(GL_TEXTURE_3D, name, 0, w, h, layer));
    }

    // Counting starts after the first upload, whose own image calls would otherwise spoil the zero
    // expected below.
    SetGLCallCounting(true);
    ResetGLCallCounts();
    LogCapture log;
    m_Device->UploadTexture3D(m_Device->CreateTextureID(), const_cast<uint8_t*>(source.data()), int(source.size()), 4,
                              4, 4, kTexFormatDXT5, 1, 0);
    EXPECT_TRUE(LogCapture::Contains("Compressed 3D textures are not supported!"));
    // The counts are unsigned, so their sum is zero only when neither call was made.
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
    // The ETC2 rectangle starts and ends on 4 × 4 block borders, as block-compressed data
    // requires; the uncompressed RGBA32 one can sit at odd offsets.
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
        // Base and patch are generated with different second arguments (3 and 5) so that replaced
        // pixels can be told from kept ones.
        const Pixels base = Pattern(size_t(size) * size * 4, 3);
        const TextureID id = m_Device->CreateTextureID();
        m_Device->UploadTexture2D(id, kTexDim2D, const_cast<uint8_t*>(base.data()), int(base.size()), size, size,
                                  kTexFormatRGBA32, 1, 0, 0, kTexUsageNone, kTexColorSpaceLinear);
        // The patch is sized in its own format, which differs from the texture's RGBA32 in two
        // cases: a 4 × 4 ETC2 RGB patch is one block of 8 bytes.
        const Pixels patch = Pattern(CalculateImageSize(c.width, c.height, c.format), 5);
        m_Device->UploadTextureSubData2D(id, const_cast<uint8_t*>(patch.data()), int(patch.size()), 0, c.x, c.y,
                                         c.width, c.height, c.format, kTexColorSpaceLinear);
        Pixels expected = base;
        const Pixels patchRGBA = ExpectedRGBA(c.format, patch.data(), c.width, c.height);
        // Builds the expected image by pasting the patch row by row. For the 3 × 2 patch at (1,
        // 2), row 0 goes to byte (2 × 8 + 1) × 4 = 68 and row 1 to byte 100, 12 bytes each.
        for (int y = 0; y < c.height; ++y)
            memcpy(&expected[(size_t(c.y + y) * size + c.x) * 4], &patchRGBA[size_t(y) * c.width * 4],
                   size_t(c.width) * 4);
        // Comparing the whole image also catches pixels written outside the rectangle.
        EXPECT_EQ(expected, ReadImage(GL_TEXTURE_2D, TextureNameOfGLES(id), 0, size, size));
        m_Device->DeleteTexture(id);
    }
}

// A sub-rectangle for a texture the device already holds on unit 0 while a later bind left another
// unit active (as a draw of two textures does) still lands in that texture, not in the other one.
TEST_F(GLES30Textures, SubRectangleOfATextureBoundOnAnInactiveUnitLandsInIt)
{
    // The second texture is too small for the rectangle used below: a patch at (4, 4) lies outside
    // its 2 × 2 pixels, so sending it there raises a GL error instead of passing unnoticed.
    const int size = 8, small = 2;
    const Pixels base = Pattern(size_t(size) * size * 4, 3);
    const Pixels other = Pattern(size_t(small) * small * 4, 7);
    const TextureID target = m_Device->CreateTextureID();
    const TextureID second = m_Device->CreateTextureID();
    m_Device->UploadTexture2D(target, kTexDim2D, const_cast<uint8_t*>(base.data()), int(base.size()), size, size,
                              kTexFormatRGBA32, 1, 0, 0, kTexUsageNone, kTexColorSpaceLinear);
    m_Device->UploadTexture2D(second, kTexDim2D, const_cast<uint8_t*>(other.data()), int(other.size()), small, small,
                              kTexFormatRGBA32, 1, 0, 0, kTexUsageNone, kTexColorSpaceLinear);
    // The order matters: the later call, for unit 1, leaves that unit active while the target
    // stays bound on unit 0.
    m_Device->SetTexture(kShaderFragment, 0, 0, target, kTexDim2D, 0.0F);
    m_Device->SetTexture(kShaderFragment, 1, 1, second, kTexDim2D, 0.0F);
    // GL keeps errors until they are read, and one call may not return them all. Emptying them
    // here ties the check below to the sub-rectangle upload alone.
    while (gGL.GetError() != GL_NO_ERROR)
    {
    }

    const int x = 4, y = 4, width = 4, height = 4;
    const Pixels patch = Pattern(size_t(width) * height * 4, 5);
    m_Device->UploadTextureSubData2D(target, const_cast<uint8_t*>(patch.data()), int(patch.size()), 0, x, y, width,
                                     height, kTexFormatRGBA32, kTexColorSpaceLinear);
    // Read before the images are, since the read-back makes GL calls of its own.
    EXPECT_EQ(GLenum(GL_NO_ERROR), gGL.GetError());
    Pixels expected = base;
    for (int row = 0; row < height; ++row)
        memcpy(&expected[(size_t(y + row) * size + x) * 4], &patch[size_t(row) * width * 4], size_t(width) * 4);
    EXPECT_EQ(expected, ReadImage(GL_TEXTURE_2D, TextureNameOfGLES(target), 0, size, size));
    // The other texture must keep its pixels as well; a right target image alone would not show
    // that.
    EXPECT_EQ(other, ReadImage(GL_TEXTURE_2D, TextureNameOfGLES(second), 0, small, small));
    m_Device->DeleteTexture(target);
    m_Device->DeleteTexture(second);
}
