// Video textures against the recording device: the sizes with and without non-power-of-two
// support, the blank and the padded uploads with their edge copies, the overflow refusals, the
// image extraction and the process-wide list that the audio module's hooks update, pause and stop.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "Runtime/Allocator/BaseAllocator.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Video/BaseVideoTexture.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TextureTestWorld.h"

namespace
{
// A video texture whose frames the test writes; counts its updates.
class ProbeVideoTexture : public BaseVideoTexture
{
public:
    ProbeVideoTexture() : BaseVideoTexture(kMemTexture, kCreateObjectDefault) {}
    void Update() override { ++updates; }
    int updates = 0;
    // Changes the flag only. It has to be set before InitVideoMemory, which decides there whether
    // to make an image buffer.
    void SetReadable(bool readable) { m_IsReadable = readable; }
};

class VideoTextureTest : public TextureTestWorld<RecordingGfxDevice>
{
protected:
    void SetUp() override
    {
        TextureTestWorld::SetUp();
        // The video list belongs to the process, so entries left by an earlier test would
        // otherwise appear in this one's list.
        BaseVideoTexture::ResetVideoListForTests();
        sNPOT = 0;
        Texture::SetNPOTSupportSource(&TestNPOT);
    }
    void TearDown() override
    {
        // The textures go first, while the device still exists, because their destructors delete
        // GPU textures through it. The base class is torn down last for the same reason.
        m_Textures.clear();
        BaseVideoTexture::ResetVideoListForTests();
        Texture::SetNPOTSupportSource(nullptr);
        TextureTestWorld::TearDown();
    }
    // Passed as a plain function pointer, which is why it and the value it returns are static.
    static int TestNPOT() { return sNPOT; }
    // The fixture keeps ownership. The returned pointer stays valid when the vector grows, since
    // only the unique_ptr moves, and ends when its entry is erased or the test is torn down.
    ProbeVideoTexture* MakeVideo()
    {
        m_Textures.push_back(std::make_unique<ProbeVideoTexture>());
        return m_Textures.back().get();
    }

    static inline int sNPOT = 0;
    std::vector<std::unique_ptr<ProbeVideoTexture>> m_Textures;
};

TEST_F(VideoTextureTest, SizesFollowTheDevicesNonPowerOfTwoSupport)
{
    struct Case
    {
        const char* name;
        int npot, width, height;
        int textureWidth, textureHeight, paddedWidth, paddedHeight;
        float uvX, uvY;
    };
    // Without support each side is rounded up to a power of two: 320 x 240 gets a 512 x 256
    // texture. A side that falls short is padded by one pixel, here to 321 and 241, and the UV
    // scale is the used share: 320 / 512 = 0.625 and 240 / 256 = 0.9375.
    const Case cases[] = {
        {"320 x 240 without NPOT", 0, 320, 240, 512, 256, 321, 241, 0.625F, 0.9375F},
        {"320 x 240 with NPOT", 1, 320, 240, 320, 240, 320, 240, 1, 1},
        {"512 x 256 without NPOT", 0, 512, 256, 512, 256, 512, 256, 1, 1},
        {"1 x 1", 0, 1, 1, 1, 1, 1, 1, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sNPOT = c.npot;
        ProbeVideoTexture* video = MakeVideo();
        video->InitVideoMemory(c.width, c.height);
        EXPECT_EQ(c.width, video->GetDataWidth());
        EXPECT_EQ(c.height, video->GetDataHeight());
        EXPECT_EQ(c.textureWidth, video->GetTextureWidth());
        EXPECT_EQ(c.textureHeight, video->GetTextureHeight());
        EXPECT_EQ(c.paddedWidth, video->GetPaddedWidth());
        EXPECT_EQ(c.paddedHeight, video->GetPaddedHeight());
        EXPECT_FLOAT_EQ(c.uvX, video->GetUVScaleX());
        EXPECT_FLOAT_EQ(c.uvY, video->GetUVScaleY());
        EXPECT_EQ(c.textureWidth * c.textureHeight * 4, video->GetRuntimeMemorySize());
        // One spare row lies before row 0.
        uint32_t* start = video->GetImageBuffer() - c.paddedWidth;
        // Counts the spare row as well: 321 * 242 = 77682 words for the first case.
        const size_t words = size_t(c.paddedWidth) * (c.paddedHeight + 1);
        // The sanitizer build's allocator keeps no sizes; there the writes below are checked.
        if (BaseAllocator* allocator = GetMemoryManager().GetAllocatorContainingPtr(start))
        {
            // The block must hold the spare row but be smaller than one with a second spare row:
            // for the first case at least 310728 and below 312012 bytes.
            const size_t bytes = allocator->GetPtrSize(start);
            EXPECT_GE(bytes, words * 4);
            EXPECT_LT(bytes, (words + c.paddedWidth) * 4);
        }
        // Writing the first and last word of the block lets a memory checker report a block that
        // is too short at either end.
        start[0] = 1;
        start[words - 1] = 255;
        // The alignment holds for the start of the block, not for the image buffer: with 321 words
        // to a row, row 0 begins 1284 bytes later, which is no multiple of 16.
        EXPECT_EQ(0U, reinterpret_cast<uintptr_t>(start) % 16);
        // Reads back the word written last, which ties the two ways of addressing together: the
        // spare row plus the padded picture fill the block exactly.
        EXPECT_EQ(255U, video->GetImageBuffer()[c.paddedWidth * c.paddedHeight - 1]);
        EXPECT_EQ(video, Texture::s_TextureIDMap[video->GetTextureID().m_ID]);
    }
}

TEST_F(VideoTextureTest, APaddedTextureUploadsBlankThenSendsThePaddedRegionWithItsEdgesRepeated)
{
    ProbeVideoTexture* video = MakeVideo();
    video->InitVideoMemory(3, 2);
    const auto full = m_Device.FindCalls("UploadTexture2D");
    ASSERT_EQ(1U, full.size());
    // id, dimension, bytes, width, height, format, mips, flags, skipped levels, usage, colour space
    EXPECT_EQ((std::vector<double>{double(video->GetTextureID().m_ID), 2, 4 * 2 * 4, 4, 2, 5, 1, 1, 0, 0, 0}),
              full[0].args);
    EXPECT_EQ(std::vector<uint8_t>(4 * 2 * 4, 0).size(), full[0].bytes.size());
    // A blank pixel is the bytes 255, 0, 0, 0, so the 255 stands at each fourth byte.
    for (size_t i = 0; i < full[0].bytes.size(); ++i)
        ASSERT_EQ(i % 4 == 0 ? 255 : 0, full[0].bytes[i]) << "byte " << i;
    const auto params = m_Device.FindCalls("SetTextureParams");
    ASSERT_EQ(1U, params.size());
    EXPECT_EQ((std::vector<double>{double(video->GetTextureID().m_ID), 2, 1, 1, 1, 0, 0}), params[0].args);
    EXPECT_EQ(0, m_Device.CountCalls("UploadTextureSubData2D")) << "the first upload sends no current picture";

    // Texture 4 x 2, padded 4 x 2: the picture 3 x 2 gains a column; the height needs no row.
    uint32_t* pixels = video->GetImageBuffer();
    const uint32_t picture[2][3] = {{1, 2, 3}, {4, 5, 6}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            pixels[y * 4 + x] = picture[y][x];
    // Drops the calls made by the initialisation, so the counts below belong to this one frame.
    m_Device.ClearRecording();
    video->UploadTextureData();
    const auto sub = m_Device.FindCalls("UploadTextureSubData2D");
    ASSERT_EQ(1U, sub.size());
    EXPECT_EQ((std::vector<double>{double(video->GetTextureID().m_ID), 4 * 2 * 4, 0, 0, 0, 4, 2, 5, 0}), sub[0].args);
    const uint32_t* sent = reinterpret_cast<const uint32_t*>(sub[0].bytes.data());
    // Rows are four words apart; the fourth word of each repeats the third, giving 3 3 and 6 6.
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 3, 3, 4, 5, 6, 6}), std::vector<uint32_t>(sent, sent + 8));
    EXPECT_EQ(0, m_Device.CountCalls("UploadTexture2D")) << "a frame reuses the GPU texture";

    // A picture short of its texture both ways repeats its last row, then its last column.
    ProbeVideoTexture* square = MakeVideo();
    square->InitVideoMemory(3, 3);
    uint32_t* rows = square->GetImageBuffer();
    const int pw = square->GetPaddedWidth();
    // Asserted rather than expected, because the writes and reads below index the buffer with this
    // width.
    ASSERT_EQ(4, pw);
    ASSERT_EQ(4, square->GetPaddedHeight());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            rows[y * pw + x] = uint32_t(10 * y + x);
    square->UploadTextureData();
    // Row 3 is a copy of row 2 (20, 21, 22), and its corner repeats the 22.
    EXPECT_EQ((std::vector<uint32_t>{20, 21, 22, 22}), std::vector<uint32_t>(rows + 3 * pw, rows + 4 * pw));
    EXPECT_EQ(12U, rows[1 * pw + 3]);
}

TEST_F(VideoTextureTest, AnUnpaddedTextureUploadsItsImageBufferDirectly)
{
    // With support switched on, 3 x 3 needs no padding, so the buffer already has the layout of
    // the texture.
    sNPOT = 1;
    ProbeVideoTexture* video = MakeVideo();
    video->InitVideoMemory(3, 3);
    // Word 4 is the middle pixel of the 3 x 3 picture. Finding it in the full upload shows that
    // the buffer was sent and not a blank image.
    video->GetImageBuffer()[4] = 0x11223344;
    m_Device.ClearRecording();
    video->CreateGfxTextureAndUploadData(true);
    const auto full = m_Device.FindCalls("UploadTexture2D");
    ASSERT_EQ(1U, full.size());
    EXPECT_EQ(0x11223344U, reinterpret_cast<const uint32_t*>(full[0].bytes.data())[4]);
    EXPECT_EQ(0, m_Device.CountCalls("UploadTextureSubData2D"));
    EXPECT_EQ(1, m_Device.CountCalls("DeleteTexture")) << "the old GPU texture goes first";
}

TEST_F(VideoTextureTest, OverflowingSizesLogTheirErrorAndCreateNothing)
{
    struct Case
    {
        const char* message;
        int npot, width, height;
    };
    // Support is on, so the sizes are not rounded up first. INT_MAX rows cannot take the spare
    // row; 70000 * 70000 is 4.9 billion pixels; and 2^30 pixels with their spare row need 2^33
    // bytes.
    for (const Case& c : {Case{"integer overflow in addition", 1, 4, INT_MAX},
                          Case{"integer overflow in multiplication", 1, 70000, 70000},
                          Case{"integer overflow in multiplication", 1, 1 << 30, 1}})
    {
        SCOPED_TRACE(c.message);
        sNPOT = c.npot;
        ProbeVideoTexture* video = MakeVideo();
        m_Device.ClearRecording();
        // Must exist before InitVideoMemory runs, so that the error is captured.
        LogCapture log;
        video->InitVideoMemory(c.width, c.height);
        EXPECT_EQ(1, LogCapture::Count(c.message)) << LogCapture::All();
        EXPECT_EQ(nullptr, video->GetImageBuffer());
        EXPECT_EQ(0, m_Device.CountCalls("UploadTexture2D"));
        EXPECT_EQ(0, m_Device.CountCalls("SetTextureParams"));
        EXPECT_EQ(c.width, video->GetDataWidth()) << "the sizes stay set";
    }
}

TEST_F(VideoTextureTest, AnUnreadableTextureHasNoBufferButItsGPUTexture)
{
    ProbeVideoTexture* video = MakeVideo();
    video->SetReadable(false);
    video->InitVideoMemory(320, 240);
    EXPECT_EQ(nullptr, video->GetImageBuffer());
    EXPECT_EQ(0, m_Device.CountCalls("UploadTexture2D"));
    // The texture parameters are still set and the UV scale is still computed; only the buffer and
    // the upload that reads it are left out.
    EXPECT_EQ(1, m_Device.CountCalls("SetTextureParams"));
    EXPECT_FLOAT_EQ(0.625F, video->GetUVScaleX());
}

TEST_F(VideoTextureTest, ExtractImageCopiesThePictureOnlyWhenThereIsABuffer)
{
    ProbeVideoTexture* video = MakeVideo();
    uint8_t out[2 * 2 * 4];
    // A 7 in each byte makes a write by the refused call visible.
    std::fill(std::begin(out), std::end(out), 7);
    ImageReference image(2, 2, 8, kTexFormatARGB32, out);
    EXPECT_FALSE(video->ExtractImage(&image));
    EXPECT_EQ(7, out[0]) << "the image stays untouched";

    video->InitVideoMemory(2, 2); // texture 2 x 2, no padding
    // Pixel 3 is the last of the 2 x 2 picture, at bytes 12 to 15 of the output. On a
    // little-endian machine the word lies in memory as 1, 2, 3, 4.
    video->GetImageBuffer()[3] = 0x04030201;
    EXPECT_TRUE(video->ExtractImage(&image, 5));
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 4}), std::vector<uint8_t>(out + 12, out + 16));
    EXPECT_EQ((std::vector<uint8_t>{255, 0, 0, 0}), std::vector<uint8_t>(out, out + 4));
}

TEST_F(VideoTextureTest, TheAudioModulesHooksUpdatePauseAndStopTheList)
{
    ProbeVideoTexture* first = MakeVideo();
    ProbeVideoTexture* second = MakeVideo();
    std::unique_ptr<AudioModule> module(new AudioModule);
    first->Play();
    module->UpdateVideoTextures();
    EXPECT_EQ(1, first->updates);
    EXPECT_EQ(0, second->updates) << "only playing textures update";
    second->Play();
    module->PauseVideoTextures();
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_FALSE(second->IsPlaying());
    first->Play();
    second->Play();
    module->StopVideoTextures();
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_FALSE(second->IsPlaying());

    // Pausing and stopping leave the textures listed, in the order of their creation; only
    // destruction takes one out.
    ASSERT_EQ((std::vector<BaseVideoTexture*>{first, second}), BaseVideoTexture::GetVideoList());
    // Destroys the first texture, so its pointer must not be used after this line.
    m_Textures.erase(m_Textures.begin());
    EXPECT_EQ((std::vector<BaseVideoTexture*>{second}), BaseVideoTexture::GetVideoList());
    EXPECT_EQ(1, m_Device.CountCalls("DeleteTexture")) << "destruction deletes the GPU texture";
}
} // namespace
