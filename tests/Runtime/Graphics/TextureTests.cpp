// Textures against the recording device: sampling settings and the anisotropic modes, the upload
// of sizes the device takes and of those it does not, the master texture limit, the pending list
// of textures read on the loading thread, and stored textures, sound (preloaded from a serialized file) and malformed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/PixelChanges.h"
#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Misc/PreloadData.h"
#include "Runtime/Misc/PreloadLevelOperation.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryRead.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestFolders.h"
#include "tests/Support/TextureTestWorld.h"
#include "tests/Support/TransferBytes.h"
#include "tests/Support/HandAssembledBytes.h"
#include "tools/serialize/SerializedFileWriter.h"

namespace
{
// Records, with every 2D upload, whether the pending list's mutex was free at that moment.
class PendingProbeDevice : public RecordingGfxDevice
{
public:
    // Notes the state of the mutex and the calling thread, then forwards to the recording device,
    // so FindCalls still sees the upload. Each call adds one entry to both vectors. ClearRecording
    // does not empty them, so a test that counts entries has to clear them itself.
    void UploadTexture2D(TextureID texture, TextureDimension dimension, unsigned char* srcData, int srcSize, int width,
                         int height, unsigned format, int mipCount, unsigned uploadFlags, int skipMipLevels,
                         TextureUsageMode usageMode, TextureColorSpace colorSpace) override
    {
        std::unique_lock<std::mutex> lock(Texture2D::PendingUploadMutex(), std::try_to_lock);
        mutexFree.push_back(lock.owns_lock());
        uploadThreads.push_back(std::this_thread::get_id());
        RecordingGfxDevice::UploadTexture2D(texture, dimension, srcData, srcSize, width, height, format, mipCount,
                                            uploadFlags, skipMipLevels, usageMode, colorSpace);
    }
    std::vector<bool> mutexFree;
    std::vector<std::thread::id> uploadThreads;
};

class TextureTest : public TextureTestWorld<PendingProbeDevice>
{
protected:
    void SetUp() override
    {
        TextureTestWorld::SetUp();
        // The value is static because the source is a plain function pointer. It would carry over
        // from a test that lowered it, so each test starts again from 2, full support.
        sNPOT = 2;
        Texture::SetNPOTSupportSource(&TestNPOT);
    }
    // The base fixture is torn down first, while the NPOT source and the managers are still there.
    // The two manager calls run after each test, also after those that never loaded a file.
    void TearDown() override
    {
        TextureTestWorld::TearDown();
        Texture::SetNPOTSupportSource(nullptr);
        ReleasePreloadManager();
        CleanupPersistentManager();
    }
    static int TestNPOT() { return sNPOT; }
    // A texture whose level-0 pixel (x, y) holds x, y, x ^ y, 255 (4-byte formats).
    Texture2D* MakePatterned(int width, int height, TextureFormat format, unsigned flags)
    {
        Texture2D* texture = Make<Texture2D>();
        // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns
        // a value.
        EXPECT_TRUE(texture->InitTexture(width, height, format, flags));
        // Formats of another size, such as the DXT1 and Alpha8 ones used below, keep the bytes
        // InitTexture left. The pattern is one of bytes, not of channels, so it ignores the
        // channel order of the format.
        if (GetBytesFromTextureFormat(format) == 4)
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                {
                    // Rows are packed without gaps. In a 100 wide image pixel (10, 20) starts at
                    // byte (20 × 100 + 10) × 4 = 8040 and holds 10, 20, 30, 255. Coordinates from
                    // 256 up wrap round in their byte.
                    uint8_t* p = texture->GetRawImageData() + (size_t(y) * width + x) * 4;
                    p[0] = uint8_t(x);
                    p[1] = uint8_t(y);
                    p[2] = uint8_t(x ^ y);
                    p[3] = 255;
                }
        return texture;
    }
    // The device's 2D uploads: texture id, dimension, bytes, width, height, format, mip count,
    // flags, dropped levels, usage, colour space.
    std::vector<RecordingGfxDevice::Call> Uploads() const { return m_Device.FindCalls("UploadTexture2D"); }

    static inline int sNPOT = 2;
};

TEST_F(TextureTest, ForcedAnisotropyRaisesOnlyFilteredAnisotropicTextures)
{
    Texture2D* bilinear = MakePatterned(4, 4, kTexFormatRGBA32, 0);
    Texture2D* off = MakePatterned(4, 4, kTexFormatRGBA32, 0);
    off->GetSettings().m_Aniso = 0;
    Texture2D* point = MakePatterned(4, 4, kTexFormatRGBA32, 0);
    point->GetSettings().m_FilterMode = kTexFilterNearest;
    // Cleared after the textures are made and their settings changed, so that the one call
    // expected for each texture comes from SetAnisoLimit.
    m_Device.ClearRecording();
    Texture::SetAnisoLimit(2);
    struct Case
    {
        const char* name;
        Texture2D* texture;
        double anisotropy;
    };
    for (const Case& c : {Case{"bilinear, m_Aniso 1", bilinear, 9}, Case{"m_Aniso 0", off, 1}, Case{"point", point, 1}})
    {
        SCOPED_TRACE(c.name);
        int found = 0;
        // The recording mixes the calls for all three textures, so they are told apart by the id
        // in args[0]. The recorder keeps its arguments as doubles, hence the cast.
        for (const auto& call : m_Device.FindCalls("SetTextureParams"))
            if (call.args[0] == double(c.texture->GetTextureID().m_ID))
            {
                EXPECT_EQ(c.anisotropy, call.args[4]);
                ++found;
            }
        EXPECT_EQ(1, found);
    }
    m_Device.ClearRecording();
    Texture::SetAnisoLimit(2);
    EXPECT_EQ(0, m_Device.CountCalls("SetTextureParams")) << "the same mode again applies nothing";
}

TEST_F(TextureTest, LoadedSettingsAreClampedIntoRange)
{
    TextureSettings settings;
    // Each value leaves the range on a different side: 5 comes down to the highest filter mode, 2,
    // and -3 comes up to the lowest wrap mode, 0.
    settings.m_FilterMode = 5;
    settings.m_WrapMode = -3;
    settings.CheckConsistency();
    EXPECT_EQ(2, settings.m_FilterMode);
    EXPECT_EQ(0, settings.m_WrapMode);

    LogCapture log;
    // One call breaks both limits by one, as 0 is just below 1 and 17 just above 16, and each has
    // to be reported.
    TextureSettings::SetAnisoLimits(0, 17);
    EXPECT_TRUE(LogCapture::Contains("gUserMinAniso < 1"));
    EXPECT_TRUE(LogCapture::Contains("gUserMaxAniso > 16"));
}

TEST_F(TextureTest, UploadsAdaptSizesTheDeviceCannotTake)
{
    // One expected upload. unscaled tells which of the texture's two ids it must go to, and the
    // order in the list is the order in which the device gets them.
    struct Upload
    {
        bool unscaled;
        int width, height;
        TextureFormat format;
        int mipCount;
    };
    struct Case
    {
        const char* name;
        int npot;
        int width, height;
        TextureFormat format;
        unsigned flags;
        TextureUsageMode usage;
        std::vector<Upload> uploads;
        int deviceWidth, deviceHeight;
    };
    // npot is 0 for no support, 1 for restricted and 2 for full. With mip maps, 100 × 60 grows to
    // 128 × 64, which has 8 levels (128 down to 1). DXT1 at 10 × 10 grows to whole 4 × 4 blocks,
    // 12 × 12, or to 16 × 16 where only powers of two are taken. The scaled copy of a DXT1 texture
    // goes up as RGBA32, the unscaled one stays DXT1.
    const Case cases[] = {
        {"100 x 60 with mip maps, restricted",
         1,
         100,
         60,
         kTexFormatRGBA32,
         Texture2D::kMipmapMask,
         kTexUsageNone,
         {{false, 128, 64, kTexFormatRGBA32, 8}, {true, 128, 64, kTexFormatRGBA32, 8}},
         128,
         64},
        {"100 x 60 without mip maps, restricted",
         1,
         100,
         60,
         kTexFormatRGBA32,
         0,
         kTexUsageNone,
         {{false, 100, 60, kTexFormatRGBA32, 1}},
         100,
         60},
        {"DXT1 10 x 10, restricted",
         1,
         10,
         10,
         kTexFormatDXT1,
         0,
         kTexUsageNone,
         {{false, 12, 12, kTexFormatRGBA32, 1}, {true, 12, 12, kTexFormatDXT1, 1}},
         12,
         12},
        {"DXT1 10 x 10, full",
         2,
         10,
         10,
         kTexFormatDXT1,
         0,
         kTexUsageNone,
         {{false, 12, 12, kTexFormatRGBA32, 1}, {true, 12, 12, kTexFormatDXT1, 1}},
         12,
         12},
        {"DXT1 10 x 10, none",
         0,
         10,
         10,
         kTexFormatDXT1,
         0,
         kTexUsageNone,
         {{false, 16, 16, kTexFormatRGBA32, 1}, {true, 16, 16, kTexFormatDXT1, 1}},
         16,
         16},
        {"usage 6 uploads the padded copy alone",
         1,
         100,
         60,
         kTexFormatRGBA32,
         Texture2D::kMipmapMask,
         Texture2D::kUsagePaddedUpload,
         {{false, 128, 64, kTexFormatRGBA32, 8}},
         128,
         64},
        {"a power of two without support",
         0,
         64,
         32,
         kTexFormatRGBA32,
         Texture2D::kMipmapMask,
         kTexUsageNone,
         {{false, 64, 32, kTexFormatRGBA32, 7}},
         64,
         32},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sNPOT = c.npot;
        Texture2D* texture = MakePatterned(c.width, c.height, c.format, c.flags);
        // The usage has to be set before the upload, which decides from it whether a scaled copy
        // goes up beside the padded one.
        texture->SetUsageMode(c.usage);
        m_Device.ClearRecording();
        texture->UploadTexture(false);
        const auto uploads = Uploads();
        // Fatal, because the loop below indexes c.uploads by the number of recorded uploads.
        ASSERT_EQ(c.uploads.size(), uploads.size());
        for (size_t i = 0; i < uploads.size(); ++i)
        {
            const Upload& e = c.uploads[i];
            const TextureID id = e.unscaled ? texture->GetUnscaledTextureID() : texture->GetTextureID();
            EXPECT_EQ(double(id.m_ID), uploads[i].args[0]) << "upload " << i;
            EXPECT_EQ(2, uploads[i].args[1]);
            EXPECT_EQ(e.width, uploads[i].args[3]);
            EXPECT_EQ(e.height, uploads[i].args[4]);
            EXPECT_EQ(double(e.format), uploads[i].args[5]);
            EXPECT_EQ(e.mipCount, uploads[i].args[6]);
            EXPECT_EQ(1, uploads[i].args[7]) << "a first upload creates the device texture";
        }
        EXPECT_EQ(c.deviceWidth, texture->GetGLWidth());
        EXPECT_EQ(c.deviceHeight, texture->GetGLHeight());
        // The texel size follows the device's size and not the data's: the 100 wide texture padded
        // to 128 reports 1/128.
        EXPECT_FLOAT_EQ(1.0F / float(c.deviceWidth), texture->GetTexelSizeX());
        EXPECT_FLOAT_EQ(1.0F / float(c.deviceHeight), texture->GetTexelSizeY());
        // Of the table, only the 100 × 60 texture without mip maps gets here. It is the one
        // uploaded at its own size under restricted support.
        if (c.npot == 1 && c.flags == 0 && c.format == kTexFormatRGBA32)
        {
            EXPECT_EQ(kTexWrapClamp, texture->GetSettings().m_WrapMode) << "restricted support clamps";
        }
    }
}

TEST_F(TextureTest, PaddedCopiesRepeatTheBorders)
{
    sNPOT = 1;
    Texture2D* texture = MakePatterned(100, 60, kTexFormatRGBA32, Texture2D::kMipmapMask);
    texture->UploadTexture(false);
    const auto uploads = Uploads();
    ASSERT_EQ(2u, uploads.size());
    // The second upload is the unscaled one, where the pixels keep their places and the rest is
    // filled. The first is the scaled copy, whose pixels could not be compared like this.
    const std::vector<uint8_t>& padded = uploads[1].bytes;
    // Not an equality, since the smaller mip levels follow level 0 in the same buffer. Level 0
    // alone takes 32,768 bytes.
    ASSERT_LE(size_t(128 * 64 * 4), padded.size());
    // Rows are 128 pixels apart here but 100 in the source, so the same pixel lies at different
    // offsets: (10, 20) is at byte 10,280 here and at 8,040 there.
    auto at = [&](int x, int y) { return &padded[(size_t(y) * 128 + x) * 4]; };
    EXPECT_EQ(0, std::memcmp(at(10, 20), texture->GetRawImageData() + (20 * 100 + 10) * 4, 4)) << "inside";
    // Columns 100 to 127 repeat column 99 and rows 60 to 63 repeat row 59, so the corner takes
    // pixel (99, 59).
    EXPECT_EQ(0, std::memcmp(at(127, 5), at(99, 5), 4)) << "right border";
    EXPECT_EQ(0, std::memcmp(at(40, 63), at(40, 59), 4)) << "top border";
    EXPECT_EQ(0, std::memcmp(at(127, 63), at(99, 59), 4)) << "corner";
}

TEST_F(TextureTest, MasterTextureLimitDropsTopLevelsButNotTheLast)
{
    struct Case
    {
        int side;
        double dropped;
    };
    Texture::SetMasterTextureLimit(2, false);
    // The 256 texture can spare two of its levels. The 1 × 1 texture has a single level, and
    // dropping it would leave nothing to upload, so its count stays 0.
    for (const Case c : {Case{256, 2}, Case{1, 0}})
    {
        SCOPED_TRACE(c.side);
        Texture2D* texture = MakePatterned(c.side, c.side, kTexFormatRGBA32, Texture2D::kMipmapMask);
        m_Device.ClearRecording();
        texture->UploadTexture(false);
        ASSERT_EQ(1u, Uploads().size());
        EXPECT_EQ(c.dropped, Uploads()[0].args[8]);
        EXPECT_FLOAT_EQ(1.0F / float(c.side), texture->GetTexelSizeX()) << "texel size keeps the full size";
    }
}

TEST_F(TextureTest, ReloadingWithANewLimitUploadsEveryReadableTextureAgain)
{
    Texture2D* texture = MakePatterned(256, 256, kTexFormatRGBA32, Texture2D::kMipmapMask);
    texture->UploadTexture(false);
    m_Device.ClearRecording();
    // This counts as the same limit only because the test starts with a limit of 0.
    Texture::SetMasterTextureLimit(0, true);
    EXPECT_EQ(0u, Uploads().size()) << "the same limit reloads nothing";
    // Dropping two levels makes 64 × 64 the top level. The device texture changes size, which is
    // why the upload below carries the creation flag, 1, although the texture was uploaded before.
    Texture::SetMasterTextureLimit(2, true);
    ASSERT_EQ(1u, Uploads().size());
    EXPECT_EQ(2, Uploads()[0].args[8]);
    EXPECT_EQ(1, Uploads()[0].args[7]);
}

TEST_F(TextureTest, UploadFlagsFollowTheDeviceTextureAndTheInitFlag)
{
    Texture2D* texture = MakePatterned(4, 4, kTexFormatRGBA32, Texture2D::kUploadFlagMask);
    // Bit 2 comes from the flag given to InitTexture and is in each upload. Bit 1 asks for a new
    // device texture: it is set on the first upload, absent on the second and set again when the
    // argument is true.
    texture->UploadTexture(false);
    texture->UploadTexture(false);
    texture->UploadTexture(true);
    const auto uploads = Uploads();
    ASSERT_EQ(3u, uploads.size());
    EXPECT_EQ(1 | 2, uploads[0].args[7]);
    EXPECT_EQ(2, uploads[1].args[7]);
    EXPECT_EQ(1 | 2, uploads[2].args[7]);
}

TEST_F(TextureTest, NoLongerReadableTexturesDropTheirPixelsAndStayOnTheDevice)
{
    Texture2D* texture = MakePatterned(4, 4, kTexFormatRGBA32, 0);
    // The second argument drops the pixels, but only after they have gone up, hence the one
    // upload.
    texture->Apply(false, true);
    EXPECT_EQ(1u, Uploads().size());
    EXPECT_FALSE(texture->HasPixelData());
    EXPECT_EQ(0, texture->GetCompleteImageSize());
    // Without pixels in memory the texture could not be uploaded again, so the device's copy must
    // survive the unload.
    texture->UnloadFromGfxDevice(false);
    EXPECT_EQ(0, m_Device.CountCalls("DeleteTexture"));

    LogCapture log;
    texture->UploadTexture(false);
    EXPECT_TRUE(LogCapture::Contains("No Texture memory available to upload"));
    // There is no pixel memory left to write to, so the call has to stop at the report.
    texture->SetPixel(0, 0, 0, ColorRGBAf(1, 1, 1, 1));
    EXPECT_TRUE(LogCapture::Contains("is not readable, the texture memory can not be accessed from scripts"));
}

TEST_F(TextureTest, PixelAccessChecksItsArguments)
{
    Texture2D* texture = MakePatterned(4, 4, kTexFormatRGBA32, 0);
    LogCapture log;
    texture->SetPixel(1, 0, 0, ColorRGBAf(1, 1, 1, 1));
    EXPECT_TRUE(LogCapture::Contains("SetPixel called on an undefined image (valid values are 0 - 0"));
    // Only the 4 differs from the accepted call in the pixel revision test. It places the 2 × 2
    // area at column 4, while the last column of this image is 3.
    texture->ReadPixels(0, 0, 0, 2, 2, 4, 0, false, false);
    EXPECT_TRUE(LogCapture::Contains("Trying to read pixels out of bounds"));
    // The refused format must leave the 4 × 4 image as it was, since the checks after it write and
    // read that image.
    EXPECT_FALSE(texture->InitTexture(4, 4, TextureFormat(37)));
    EXPECT_TRUE(LogCapture::Contains("TextureFormat is invalid!"));

    // 0.5 × 255 is 127.5, which is rounded up to 128. Pixel (1, 2) is entry 2 × 4 + 1 = 9 of the
    // 16.
    texture->SetPixel(0, 1, 2, ColorRGBAf(1.0F, 0.5F, 0.0F, 1.0F));
    std::vector<ColorRGBA32> pixels(16);
    ASSERT_TRUE(texture->GetPixels32(0, pixels.data()));
    EXPECT_EQ(ColorRGBA32(255, 128, 0, 255).m_Packed, pixels[2 * 4 + 1].m_Packed);
}

// Every way the pixels change, or are handed out to be changed, raises their revision and the
// count of all textures' pixel changes; reading them leaves both; a texture made later has a
// revision no earlier one had.
TEST_F(TextureTest, EveryPixelChangeRaisesThePixelRevision)
{
    // The changes run in this order on one texture. InitTexture makes it 8 × 8, which the entries
    // after it work on. Dropping the pixels has to come last, as each pass first reads them.
    const std::pair<const char*, std::function<void(Texture2D&)>> changes[] = {
        {"SetPixel", [](Texture2D& t) { t.SetPixel(0, 1, 1, ColorRGBAf(1, 0, 0, 1)); }},
        {"GetRawImageData", [](Texture2D& t) { t.GetRawImageData()[0] = 7; }},
        {"GetWriteImageReference",
         [](Texture2D& t) {
             ImageReference view;
             EXPECT_TRUE(t.GetWriteImageReference(&view, 0, 0));
         }},
        {"Apply", [](Texture2D& t) { t.Apply(false, false); }},
        {"RebuildMipMap", [](Texture2D& t) { t.RebuildMipMap(); }},
        {"InitTexture",
         [](Texture2D& t) { EXPECT_TRUE(t.InitTexture(8, 8, kTexFormatARGB32, Texture2D::kMipmapMask)); }},
        // From the back buffer outside a frame: it says so and reads what the device gives.
        {"ReadPixels", [](Texture2D& t) { t.ReadPixels(0, 0, 0, 2, 2, 0, 0, false, false); }},
        {"Apply dropping the pixels", [](Texture2D& t) { t.Apply(false, true); }},
    };
    Texture2D* texture = MakePatterned(4, 4, kTexFormatRGBA32, Texture2D::kMipmapMask);
    // Takes in what the changes log, such as the message from ReadPixels outside a frame.
    LogCapture log;
    for (const auto& [name, change] : changes)
    {
        SCOPED_TRACE(name);
        const uint64_t before = texture->GetPixelRevision();
        const uint64_t counted = GetPixelChangeCount();
        // Room for the 8 × 8 image that InitTexture leaves; the passes before it fill only 16
        // entries.
        std::vector<ColorRGBA32> pixels(64);
        // The const reference picks the reading overload of GetRawImageData. Called on the texture
        // itself, it would hand out writable pixels and raise the revision before the change under
        // test.
        const Texture2D& reader = *texture;
        reader.GetPixels32(0, pixels.data());
        reader.GetPixelBilinear(0, 0.5f, 0.5f);
        EXPECT_NE(reader.GetRawImageData(), nullptr);
        EXPECT_EQ(texture->GetPixelRevision(), before);
        EXPECT_EQ(GetPixelChangeCount(), counted);
        change(*texture);
        EXPECT_GT(texture->GetPixelRevision(), before);
        // The count of all textures' changes moved with it, up to the texture's new revision.
        EXPECT_GE(GetPixelChangeCount(), texture->GetPixelRevision());
        EXPECT_GT(GetPixelChangeCount(), counted);
    }
    const uint64_t last = texture->GetPixelRevision();
    // The new texture had no pixel change of its own, yet its revision lies above the last one.
    // Something that remembers a revision therefore can't take a new texture for an old one.
    EXPECT_GT(Make<Texture2D>()->GetPixelRevision(), last);
}

// Pending threaded uploads of at most 512 KiB upload with the list's mutex released; more hold it.
TEST_F(TextureTest, PendingUploadsReleaseTheMutexUpToTheLimit)
{
    struct Case
    {
        const char* name;
        int extraBytes;
        bool mutexFree;
    };
    for (const Case c : {Case{"exactly 524,288 bytes", 0, true}, Case{"one byte more", 1, false}})
    {
        SCOPED_TRACE(c.name);
        // 256 × 512 pixels of 4 bytes are exactly 524,288 bytes, the limit itself. The single
        // Alpha8 pixel adds the one byte that goes past it.
        std::vector<Texture2D*> textures = {MakePatterned(256, 512, kTexFormatRGBA32, 0)};
        if (c.extraBytes != 0)
            textures.push_back(MakePatterned(1, 1, kTexFormatAlpha8, 0));
        std::thread loader([&] {
            for (Texture2D* texture : textures)
                texture->AwakeFromLoadThreaded();
        });
        // Joined before the integration, so the whole list is pending when its size is weighed
        // against the limit. The join also keeps the vector, which the thread uses by reference,
        // alive long enough.
        loader.join();
        // The entries of the previous case are still there: without this the second case would
        // find 3 where 2 are expected.
        m_Device.mutexFree.clear();
        Texture2D::IntegrateLoadedImmediately();
        ASSERT_EQ(textures.size(), m_Device.mutexFree.size());
        for (bool free : m_Device.mutexFree)
            EXPECT_EQ(c.mutexFree, free);
    }
}

// -- Stored form ----------------------------------------------------------------------------

struct StoredTexture
{
    // The defaults describe a sound texture: levels of 4 × 4, 2 × 2 and 1 × 1 pixels take 64 + 16
    // + 4 = 84 bytes.
    int width = 4, height = 4, completeImageSize = 84, format = kTexFormatRGBA32;
    bool mipMap = true;
    int imageCount = 1;
    // The count written in front of the data, kept apart from the number of bytes that really
    // follow so that a case can cut the data short.
    uint32_t byteCount = 84;
    size_t bytesPresent = 84;
};

// The stored layout, assembled by hand: name, sizes, format, flags, settings, image data.
std::vector<uint8_t> Assemble(const StoredTexture& t)
{
    // The order of these writes is the layout: a field moved or left out shifts all those after
    // it. With the defaults there are 60 bytes before the image data and 144 in all.
    std::vector<uint8_t> out;
    PutInt(out, 0); // empty name
    PutInt(out, int32_t(t.width));
    PutInt(out, int32_t(t.height));
    PutInt(out, int32_t(t.completeImageSize));
    PutInt(out, int32_t(t.format));
    out.push_back(t.mipMap ? 1 : 0);
    out.push_back(1); // m_IsReadable
    out.push_back(1); // m_ReadAllowed
    // The three flags take one byte each, so one more brings the next number back to a multiple of
    // four.
    out.push_back(0); // alignment
    PutInt(out, int32_t(t.imageCount));
    PutInt(out, 2); // m_TextureDimension
    PutInt(out, 1); // m_FilterMode
    PutInt(out, 1); // m_Aniso
    PutInt(out, 0); // m_MipBias
    PutInt(out, 0); // m_WrapMode
    PutInt(out, 0); // m_LightmapFormat
    PutInt(out, 1); // m_ColorSpace
    PutInt(out, t.byteCount);
    // The step of 7 gives 84 different bytes, even where the value wraps past 255, so a moved or
    // missing byte shows in a comparison.
    for (size_t i = 0; i < t.bytesPresent; ++i)
        out.push_back(uint8_t(i * 7 + 1));
    while (out.size() % 4 != 0)
        out.push_back(0);
    return out;
}

void ReadInto(Texture2D& texture, std::vector<uint8_t> bytes)
{
    ReadBackFromBytes(texture, std::move(bytes));
}

// A serialized file whose preload list (object 1) names the stored texture (object 2).
std::vector<uint8_t> PreloadFileWithTexture(const std::vector<uint8_t>& textureBody)
{
    std::vector<uint8_t> preload;
    PutInt(preload, 0); // empty name
    PutInt(preload, 1); // one asset:
    PutInt(preload, 0); //   this file,
    // Has to equal the texture's pathID below, or the preload list would name an object that is
    // not in the file.
    PutInt(preload, 2); //   path id 2
    SerializedFileWriter::ObjectData list, texture;
    list.pathID = 1;
    list.classID = ClassID(PreloadData);
    list.data = preload;
    texture.pathID = 2;
    texture.classID = ClassID(Texture2D);
    texture.data = textureBody;
    return SerializedFileWriter::Build({list, texture}, SerializedFileWriter::Options());
}

// A readable 4 × 4 RGBA32 texture with mip maps in a serialized file, preloaded the way the
// player loads: read on the loading thread, uploaded on the main thread once with the stored
// bytes, and written back exactly as stored.
TEST_F(TextureTest, StoredTextureLoadsThreadedUploadsAndWritesBack)
{
    const std::vector<uint8_t> body = Assemble(StoredTexture());
    const std::string path = testfolders::TestPath("sharedassets0.assets");
    ASSERT_TRUE(SerializedFileWriter::WriteBytesToFile(path, PreloadFileWithTexture(body)));
    InitPathNamePersistentManager();
    // The id is asked for before the load, from the path and path id alone, and is then used to
    // find the object the load made.
    const SInt32 id = GetPersistentManager().GetInstanceIDFromPathAndFileID(path, 2);

    PreloadLevelOperation* load =
        PreloadLevelOperation::LoadLevel("", path, -1, PreloadLevelOperation::kLoadLevel, false);
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    // Asked before Release, after which the test no longer holds the operation.
    EXPECT_TRUE(load->IsDone());
    load->Release();

    // The preload list the file loaded with goes with the test's other objects.
    if (Object* preload = Object::IDToPointer(GetPersistentManager().GetInstanceIDFromPathAndFileID(path, 1)))
        m_Objects.push_back(preload);
    Texture2D* texture = dynamic_cast<Texture2D*>(Object::IDToPointer(id));
    // Fatal, so that a null pointer is neither handed to the fixture nor dereferenced below.
    ASSERT_NE(nullptr, texture);
    m_Objects.push_back(texture);
    const auto uploads = Uploads();
    ASSERT_EQ(1u, uploads.size());
    EXPECT_EQ(std::this_thread::get_id(), m_Device.uploadThreads.at(0));
    // In order: id, dimension, 84 bytes, 4 × 4, format, 3 levels, the creation flag, then no
    // dropped levels, usage 0 and colour space 0. The last is what the device is told, not the 1
    // stored in the file.
    const std::vector<double> expected = {double(texture->GetTextureID().m_ID), 2, 84, 4, 4, 4, 3, 1, 0, 0, 0};
    EXPECT_EQ(expected, uploads[0].args);
    // The image data ends the stored body without padding, because 84 is a multiple of four, so
    // its last 84 bytes are the pixels.
    EXPECT_EQ(std::vector<uint8_t>(body.end() - 84, body.end()), uploads[0].bytes);
    EXPECT_EQ(body, WriteToBytes(*texture));
}

TEST_F(TextureTest, MalformedStoredTexturesLoadWithoutPixels)
{
    struct Case
    {
        const char* name;
        StoredTexture stored;
    };
    // Starts from the sound defaults and applies one change, so each case is refused for the
    // reason in its name.
    auto with = [](auto change) {
        StoredTexture t;
        change(t);
        return t;
    };
    // The third case from the end has a count of 84 with only 8 bytes behind it, whereas 80 for
    // both is a consistent count that is 4 short. An image size of 64 covers the first level
    // alone. The huge count times 84 bytes does not fit in 32 bits, so the needed size must not
    // wrap to a small one.
    const Case cases[] = {
        {"a side above 10000", with([](StoredTexture& t) { t.width = 10001; })},
        {"a negative side", with([](StoredTexture& t) { t.height = -4; })},
        {"format 37", with([](StoredTexture& t) { t.format = 37; })},
        {"fewer bytes than the images need", with([](StoredTexture& t) { t.byteCount = t.bytesPresent = 80; })},
        {"a count past the end", with([](StoredTexture& t) { t.bytesPresent = 8; })},
        {"an image size below the chain's", with([](StoredTexture& t) { t.completeImageSize = 64; })},
        {"a huge image count", with([](StoredTexture& t) { t.imageCount = 0x7FFFFFFF; })},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Texture2D* texture = Make<Texture2D>();
        LogCapture log;
        ReadInto(*texture, Assemble(c.stored));
        EXPECT_FALSE(texture->HasPixelData());
        // The size is dropped along with the pixels, so nothing can work out offsets into an image
        // that is not there.
        EXPECT_EQ(0, texture->GetDataWidth());
        EXPECT_TRUE(LogCapture::Contains("has invalid image data")) << LogCapture::All();
        // The refused texture still goes through the normal awake, which tries to upload it and
        // has to end in a report.
        texture->AwakeFromLoad(kDidLoadFromDisk);
        EXPECT_TRUE(LogCapture::Contains("No Texture memory available to upload"));
    }
}
} // namespace
