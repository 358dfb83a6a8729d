// Cubemaps, volume textures and sparse textures against the recording device: initialisation and
// its refusals, the one cube upload (clamped, every mip level, also for stored cubemaps that do
// not have six square faces), volume sizes and uploads, and the stored forms with malformed
// volumes loading without pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring> // memcpy
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/CubemapTexture.h"
#include "Runtime/Graphics/SparseTexture.h"
#include "Runtime/Graphics/Texture3D.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TextureTestWorld.h"
#include "tests/Support/TransferBytes.h"

namespace
{
// Checks cubemaps, volume textures and sparse textures by driving them and then reading the calls
// the recording device kept. The fixture points the textures at the global capabilities, so a test
// that changes a capability changes what its textures see. The tests of stored forms share one
// path: write an object to bytes, patch one 32-bit field at a fixed offset, read the bytes into a
// fresh object and look at what it holds or uploads. Refusals are checked twice over, by the
// logged message and by the state the texture is left in.
class CubeAndVolumeTest : public TextureTestWorld<RecordingGfxDevice>
{
protected:
    // Starts from default capabilities and turns on volume textures, so a test that needs them
    // absent has to say so. The texture classes get a function and not a copy, which is why a
    // later write to gGraphicsCaps is still seen.
    void SetUp() override
    {
        TextureTestWorld::SetUp();
        gGraphicsCaps = GraphicsCaps();
        gGraphicsCaps.has3DTexture = true;
        Texture::SetCapsSource(&Caps);
    }
    // The base tears down while the capability source is still installed. The source is removed
    // and the global put back to defaults after that, so nothing a test changed reaches the next
    // one.
    void TearDown() override
    {
        TextureTestWorld::TearDown();
        Texture::SetCapsSource(nullptr);
        gGraphicsCaps = GraphicsCaps();
    }
    static const GraphicsCaps* Caps() { return &gGraphicsCaps; }
    // Writes a 32-bit value into stored bytes.
    static void Patch(std::vector<UInt8>& bytes, size_t offset, int32_t value)
    {
        // Overwrites four bytes in place in the host's byte order, so the stream keeps its length
        // and later fields keep their offsets. The copy works at unaligned offsets; the caller
        // must leave at least four bytes after the offset.
        std::memcpy(&bytes[offset], &value, sizeof(value));
    }
};

// Offsets in the stored forms of unnamed objects (the empty name takes 4 bytes).
constexpr size_t kStoredImageCount = 24;   // Texture2D: after sizes, format and three flags
// The width comes straight after the four name bytes. These offsets hold for an empty name and the
// present field order, so a new or moved field in a stored form means working them out again.
constexpr size_t kStoredVolumeWidth = 4;   // Texture3D
constexpr size_t kStoredVolumeFormat = 16; // Texture3D
constexpr size_t kStoredVolumeBytes = 44;  // Texture3D: the image data count
constexpr size_t kStoredSparseMips = 12;   // SparseTexture

TEST_F(CubeAndVolumeTest, CubemapFacesAreSquarePowersOfTwo)
{
    struct Case
    {
        const char* name;
        int width, height;
        const char* error;
    };
    // Each refused size breaks one rule alone: 64 and 32 are both powers of two but differ, and 48
    // x 48 is square but not a power of two. The message therefore shows which check refused.
    const Case cases[] = {
        {"64 x 32", 64, 32, "Cubemap faces must be square"},
        {"48 x 48", 48, 48, "Texture has non-power of two size"},
        {"32 x 32", 32, 32, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cubemap* cube = Make<Cubemap>();
        LogCapture log;
        // The caller's image count is ignored: a cube always has six.
        EXPECT_EQ(c.error == nullptr, cube->InitTexture(c.width, c.height, kTexFormatRGBA32, 0, 1));
        if (c.error != nullptr)
        {
            EXPECT_TRUE(LogCapture::Contains(c.error));
            EXPECT_FALSE(cube->HasPixelData()) << "a refused size leaves the texture as it was";
            continue;
        }
        EXPECT_EQ(6, cube->GetImageCount());
        // One face without mips: 32 * 32 texels of 4 bytes are 4096. The complete image size is
        // per face, not for the whole cube.
        EXPECT_EQ(4096, cube->GetCompleteImageSize());
        EXPECT_EQ(kTexDimCUBE, cube->GetDimension());
    }
}

TEST_F(CubeAndVolumeTest, CubeUploadIsWholeAndClamped)
{
    // A limit that would drop the largest levels of a texture that obeys it. The expected upload
    // below still has size 32 and 6 mips, which shows that cubemaps pass it by.
    Texture::SetMasterTextureLimit(2, false);
    Cubemap* cube = Make<Cubemap>();
    ASSERT_TRUE(cube->InitTexture(32, 32, kTexFormatRGBA32, Texture2D::kMipmapMask));
    cube->SetWrapMode(kTexWrapRepeat);
    // Faces lie one after the other, each with its whole mip chain, so face 5 begins at five
    // complete image sizes. With 32 x 32 RGBA32 and six levels that is 5 * 5460 = 27300.
    cube->GetRawImageData()[5 * cube->GetCompleteImageSize()] = 77; // face -Z, first texel
    cube->UpdateImageData();
    // Uploads a second time without changes, so that the flags of a first and a later upload can
    // be compared.
    cube->UpdateImageData();

    const std::vector<RecordingGfxDevice::Call> uploads = m_Device.FindCalls("UploadTextureCube");
    ASSERT_EQ(2u, uploads.size());
    const int face = cube->GetCompleteImageSize();
    // id, bytes, face bytes, size, format, mip count, flags, colour space
    EXPECT_EQ((std::vector<double>{double(cube->GetTextureID().m_ID), 6.0 * face, double(face), 32, 4, 6, 1, 0}),
              uploads[0].args)
        << "every mip level despite the master texture limit; the first upload creates the texture";
    // Argument 6 holds the upload flags: 1 on the call that creates the texture, 0 here.
    EXPECT_EQ(0, uploads[1].args[6]) << "later uploads replace it in place";
    EXPECT_EQ(77, uploads[0].bytes[size_t(5) * face]);
    // The test asked for repeat before uploading, so finding clamp here means the upload path
    // changed the setting itself.
    EXPECT_EQ(kTexWrapClamp, cube->GetSettings().m_WrapMode);
    EXPECT_EQ(0, m_Device.CountCalls("UploadTexture2D"));
}

TEST_F(CubeAndVolumeTest, StoredCubemapWithFiveFacesUploadsSixAndRefusesMips)
{
    Cubemap* written = Make<Cubemap>();
    ASSERT_TRUE(written->InitTexture(4, 4, kTexFormatRGBA32, Texture2D::kMipmapMask));
    const int face = written->GetCompleteImageSize();
    // A non-zero fill in all six faces, so that the zeros expected later in the sixth cannot come
    // from the source pixels.
    std::memset(written->GetRawImageData(), 9, size_t(face) * 6);
    std::vector<UInt8> bytes = WriteToBytes(*written);
    // Lowers the image count and leaves the other fields as written, which gives a cubemap that
    // InitTexture would never make, as it always sets six.
    Patch(bytes, kStoredImageCount, 5);

    Cubemap* cube = Make<Cubemap>();
    ReadBackFromBytes(*cube, bytes);
    ASSERT_EQ(5, cube->GetImageCount());
    // Opened after the read, so the two messages counted below belong to the upload and not to
    // loading.
    LogCapture log;
    cube->UpdateImageData();
    EXPECT_EQ(1, LogCapture::Count("Cubemap must have 6 faces"));
    EXPECT_EQ(1, LogCapture::Count("GetGLWidth() != GetGLHeight() || m_ImageCount != 6"));
    const std::vector<RecordingGfxDevice::Call> uploads = m_Device.FindCalls("UploadTextureCube");
    ASSERT_EQ(1u, uploads.size()) << "the upload goes on";
    ASSERT_EQ(size_t(face) * 6, uploads[0].bytes.size()) << "six faces, never read past the five stored";
    // A 4 x 4 face with mips takes 64 + 16 + 4 = 84 bytes. Byte 419 is the last of the fifth face
    // and keeps its 9; byte 420 starts the face that was not stored.
    EXPECT_EQ(9, uploads[0].bytes[size_t(face) * 5 - 1]);
    EXPECT_EQ(0, uploads[0].bytes[size_t(face) * 5]) << "the missing face is zero";
}

TEST_F(CubeAndVolumeTest, VolumeSizesAndRefusals)
{
    struct Case
    {
        const char* name;
        int width, height, depth;
        TextureFormat format;
        bool mipMap;
        const char* error;
        uint32_t dataSize;
        int mipCount;
    };
    // Sizes count every level: 4 * 4 * 16 = 256 for Alpha8, and 256 + 32 + 4 = 292 for RGBA32 with
    // levels of 4, 2 and 1. The refused rows each break one rule; 2048, for example, is a power of
    // two, so the range check alone can reject it.
    const Case cases[] = {
        {"Alpha8 4 x 4 x 16", 4, 4, 16, kTexFormatAlpha8, false, nullptr, 256, 1},
        {"RGBA32 4 x 4 x 4 with mips", 4, 4, 4, kTexFormatRGBA32, true, nullptr, 292, 3},
        {"2048 wide", 2048, 2, 2, kTexFormatRGBA32, false, "Texture3D has out of range width / height / depth", 0, 0},
        {"3 wide", 3, 4, 4, kTexFormatRGBA32, false, "Texture3D has non-power of two size", 0, 0},
        {"compressed format", 4, 4, 4, kTexFormatDXT1, false, "Invalid texture format for Texture3D", 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Texture3D* volume = Make<Texture3D>();
        // Gives the volume a valid 2 x 2 x 2 Alpha8 state of 8 bytes first, so a refusal that
        // cleared or resized it would show in GetDataSize.
        ASSERT_TRUE(volume->InitTexture(2, 2, 2, kTexFormatAlpha8, false));
        LogCapture log;
        EXPECT_EQ(c.error == nullptr, volume->InitTexture(c.width, c.height, c.depth, c.format, c.mipMap));
        if (c.error != nullptr)
        {
            EXPECT_TRUE(LogCapture::Contains(c.error));
            EXPECT_EQ(8u, volume->GetDataSize()) << "a refused size leaves the texture as it was";
            continue;
        }
        EXPECT_EQ(c.dataSize, volume->GetDataSize());
        EXPECT_EQ(c.mipCount, volume->CountMipmaps());
        // New volumes hold 0xCD before anyone writes pixels. Reading the last byte checks that the
        // fill reaches the end of the mip chain.
        EXPECT_EQ(0xCD, volume->GetImageDataPointer()[c.dataSize - 1]);
    }
}

TEST_F(CubeAndVolumeTest, VolumeUploadsOnlyWithDeviceSupport)
{
    for (bool supported : {true, false})
    {
        SCOPED_TRACE(supported ? "volume textures" : "no volume textures");
        // Takes effect through the fixture's capability source, and is set before the volume is
        // made and uploaded.
        gGraphicsCaps.has3DTexture = supported;
        m_Device.ClearRecording();
        Texture3D* volume = Make<Texture3D>();
        ASSERT_TRUE(volume->InitTexture(4, 4, 4, kTexFormatRGBA32, true));
        // Level 0 takes 4 * 4 * 4 * 4 = 256 bytes, so this is the first byte of level 1.
        // Rebuilding from a level 0 filled with 0xCD must bring 0xCD back, with or without device
        // support.
        volume->GetImageDataPointer()[256] = 0; // level 1 is rebuilt from level 0
        volume->UpdateImageData(true);
        const std::vector<RecordingGfxDevice::Call> uploads = m_Device.FindCalls("UploadTexture3D");
        ASSERT_EQ(supported ? 1u : 0u, uploads.size());
        EXPECT_EQ(0xCD, volume->GetImageDataPointer()[256]) << "the mip chain was rebuilt";
        EXPECT_NE(nullptr, volume->GetImageDataPointer()) << "the pixels stay in memory";
        if (supported)
        {
            // In order: texture id, byte count, width, height, depth, format, mip count and flags.
            // The 292 bytes cover all three levels.
            EXPECT_EQ((std::vector<double>{double(volume->GetTextureID().m_ID), 292, 4, 4, 4, 4, 3, 1}),
                      uploads[0].args);
        }
    }
}

TEST_F(CubeAndVolumeTest, StoredVolumesLoadOrLoadWithoutPixels)
{
    Texture3D* written = Make<Texture3D>();
    ASSERT_TRUE(written->InitTexture(4, 2, 2, kTexFormatAlpha8, false));
    // Gives the 16 bytes distinct values, so a shifted or shortened read is noticed. The last one
    // is 15 * 3 = 45.
    for (uint32_t i = 0; i < written->GetDataSize(); ++i)
        written->GetImageDataPointer()[i] = uint8_t(i * 3);
    const std::vector<UInt8> bytes = WriteToBytes(*written);

    struct Case
    {
        const char* name;
        size_t offset;
        int32_t value;
        bool valid;
    };
    // The first row writes the width that is already there and so leaves the bytes unchanged. The
    // others spoil one field each: the volume needs 16 bytes, so a count of 15 is one short.
    const Case cases[] = {
        {"as written", kStoredVolumeWidth, 4, true},
        {"non-power-of-two width", kStoredVolumeWidth, 3, false},
        {"compressed format", kStoredVolumeFormat, kTexFormatDXT1, false},
        {"count short of the sizes", kStoredVolumeBytes, 15, false},
        {"count past the stream's end", kStoredVolumeBytes, 100000, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<UInt8> stored = bytes;
        Patch(stored, c.offset, c.value);
        Texture3D* volume = Make<Texture3D>();
        LogCapture log;
        ReadBackFromBytes(*volume, stored);
        EXPECT_EQ(c.valid ? 0 : 1, LogCapture::Count("Texture3D '' has invalid image data")) << LogCapture::All();
        if (c.valid)
        {
            ASSERT_EQ(16u, volume->GetDataSize());
            EXPECT_EQ(45, volume->GetImageDataPointer()[15]);
            EXPECT_EQ(bytes, WriteToBytes(*volume)) << "the stored form reads back as written";
        }
        else
        {
            EXPECT_EQ(nullptr, volume->GetImageDataPointer());
            EXPECT_EQ(0u, volume->GetDataSize());
            // Waking a volume that lost its pixels must be harmless. The recording is not cleared
            // between cases, so the zero count below covers the earlier cases as well.
            volume->AwakeFromLoad(kDefaultAwakeFromLoad);
            EXPECT_EQ(0, m_Device.CountCalls("UploadTexture3D")) << "nothing to upload";
        }
    }
}

TEST_F(CubeAndVolumeTest, SparseTexturesReportTheirStoredMipCount)
{
    SparseTexture* written = Make<SparseTexture>();
    // A default object serves as the template; each round patches the mip count in its own copy.
    const std::vector<UInt8> bytes = WriteToBytes(*written);
    for (int mips : {1, 5})
    {
        SCOPED_TRACE(mips);
        std::vector<UInt8> stored = bytes;
        Patch(stored, kStoredSparseMips, mips);
        SparseTexture* sparse = Make<SparseTexture>();
        ReadBackFromBytes(*sparse, stored);
        // One level means no mip maps, so 1 gives false and 5 gives true, while CountMipmaps
        // returns the stored number unchanged.
        EXPECT_EQ(mips > 1, sparse->HasMipMap());
        EXPECT_EQ(mips, sparse->CountMipmaps());
        EXPECT_FALSE(sparse->ExtractImage(nullptr));
        sparse->UploadToGfxDevice();
        EXPECT_FALSE(sparse->IsCreated()) << "nothing makes its device storage";
    }
}
} // namespace
