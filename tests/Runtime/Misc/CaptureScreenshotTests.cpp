// Screenshots taken from a device that reads back a colour per render: the file's size and pixels
// for each super-size, the textures' sampling during and after the tiles, the failures reported
// and not retried, and the writer thread the capture shares with the presented frames.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/HostGfxDevice.h"
#include "Runtime/Misc/CaptureScreenshot.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "stand-ins/uikit/ImageFileWriter.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/ReadPNG.h"
#include "tests/Support/TestFolders.h"
#include "tests/Support/TextureTestWorld.h"

namespace
{
constexpr int kWidth = 8;
constexpr int kHeight = 6;

// Reads back a frame of one colour: the colour of the render counted so far (render k has
// (10·k, 200 − 10·k, 7, 255)), or fails when told to.
class ReadbackDevice : public HostGfxDevice
{
public:
    bool CaptureScreenshot(int left, int bottom, int width, int height, unsigned char* rgba32) override
    {
        ++captures;
        if (fail)
            return false;
        for (int p = 0; p < width * height; ++p)
        {
            rgba32[p * 4 + 0] = static_cast<unsigned char>(10 * renders);
            rgba32[p * 4 + 1] = static_cast<unsigned char>(200 - 10 * renders);
            rgba32[p * 4 + 2] = 7;
            rgba32[p * 4 + 3] = 255;
        }
        return true;
    }
    int renders = 0;
    int captures = 0;
    bool fail = false;
};

class CaptureScreenshotTest : public TextureTestWorld<ReadbackDevice>
{
protected:
    void SetUp() override
    {
        TextureTestWorld::SetUp();
        SetGfxDevice(&m_Device);
        RenderManager::SetWindowRect({0.0F, 0.0F, float(kWidth), float(kHeight)});
        sTest = this;
        gPlayerLoopServices.renderCameras = &Render;
    }
    void TearDown() override
    {
        FinishAllCaptureScreenshot();
        gPlayerLoopServices.renderCameras = nullptr;
        RenderManager::SetWindowRect({});
        GetScreenshotRequest() = {};
        SetGfxDevice(nullptr);
        sTest = nullptr;
        TextureTestWorld::TearDown();
    }
    static void Render()
    {
        ++sTest->m_Device.renders;
        if (sTest->m_DuringRender)
            sTest->m_DuringRender();
    }
    static void Queue(const std::string& path, int superSize) { GetScreenshotRequest() = {superSize, path}; }

    static inline CaptureScreenshotTest* sTest = nullptr;
    std::function<void()> m_DuringRender;
};

TEST_F(CaptureScreenshotTest, SuperSizesInterleaveOneRenderPerTile)
{
    struct Case
    {
        int superSize;
        int renders; // tiles rendered again; none when the frame is read as it is
    };
    const Case cases[] = {{0, 0}, {1, 0}, {2, 4}, {3, 9}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.superSize);
        m_Device.renders = 0;
        const std::string path = testfolders::TestPath("shot-" + std::to_string(c.superSize) + ".png");
        Queue(path, c.superSize);
        ASSERT_TRUE(IsScreenshotQueued());
        UpdateCaptureScreenshot();
        EXPECT_FALSE(IsScreenshotQueued());
        FinishAllCaptureScreenshot();
        EXPECT_EQ(c.renders, m_Device.renders);

        const int n = c.superSize < 2 ? 1 : c.superSize;
        const PNGPixels png = ReadPNGFile(path);
        ASSERT_EQ(kWidth * n, png.width);
        ASSERT_EQ(kHeight * n, png.height);
        EXPECT_EQ(3, png.channels) << "written as RGB";
        int wrong = 0;
        for (int row = 0; row < png.height; ++row)
            for (int column = 0; column < png.width; ++column)
            {
                // Images count rows from the bottom; the file stores the top row first.
                const int y = png.height - 1 - row;
                const int tile = n == 1 ? 0 : (y % n) * n + column % n + 1; // renders count from 1
                const uint8_t* p = png.at(column, row);
                wrong += (p[0] != 10 * tile || p[1] != 200 - 10 * tile || p[2] != 7) ? 1 : 0;
            }
        EXPECT_EQ(0, wrong) << "pixels not from their tile";
    }
}

TEST_F(CaptureScreenshotTest, SuperSamplingLowersMipBiasesAndRestoresThem)
{
    Texture2D* mipmapped = Make<Texture2D>();
    ASSERT_TRUE(mipmapped->InitTexture(16, 16, kTexFormatRGBA32, Texture2D::kMipmapMask));
    Texture2D* plain = Make<Texture2D>();
    ASSERT_TRUE(plain->InitTexture(16, 16, kTexFormatRGBA32, 0));
    Texture2D* doomed = Make<Texture2D>();
    ASSERT_TRUE(doomed->InitTexture(16, 16, kTexFormatRGBA32, Texture2D::kMipmapMask));
    m_Objects.pop_back(); // destroyed during the first tile
    mipmapped->SetMipMapBias(0.25F);
    plain->SetMipMapBias(0.5F);
    TextureSettings::SetAnisoLimits(2, 8);

    std::vector<float> mipmappedBiases, plainBiases;
    std::vector<int> anisoMax;
    m_DuringRender = [&] {
        mipmappedBiases.push_back(mipmapped->GetMipBias());
        plainBiases.push_back(plain->GetMipBias());
        int minimum = 0, maximum = 0;
        TextureSettings::GetAnisoLimits(minimum, maximum);
        anisoMax.push_back(minimum * 100 + maximum);
        if (doomed != nullptr)
        {
            DestroySingleObject(doomed);
            doomed = nullptr;
        }
    };
    Queue(testfolders::TestPath("sampled.png"), 4);
    UpdateCaptureScreenshot();

    ASSERT_EQ(16u, mipmappedBiases.size());
    for (size_t k = 0; k < mipmappedBiases.size(); ++k)
    {
        EXPECT_FLOAT_EQ(0.25F - 3.0F, mipmappedBiases[k]) << "lowered by 1 + log2(4)";
        EXPECT_FLOAT_EQ(0.5F, plainBiases[k]) << "a texture without mipmaps keeps its bias";
        EXPECT_EQ(1616, anisoMax[k]);
    }
    EXPECT_FLOAT_EQ(0.25F, mipmapped->GetMipBias());
    EXPECT_FLOAT_EQ(0.5F, plain->GetMipBias());
    int minimum = 0, maximum = 0;
    TextureSettings::GetAnisoLimits(minimum, maximum);
    EXPECT_EQ(2, minimum);
    EXPECT_EQ(8, maximum);
}

TEST_F(CaptureScreenshotTest, AFailedReadBackDropsTheRequest)
{
    for (const int superSize : {1, 2})
    {
        SCOPED_TRACE(superSize);
        LogCapture log;
        m_Device.fail = true;
        m_Device.captures = 0;
        const std::string path = testfolders::TestPath("failed-" + std::to_string(superSize) + ".png");
        Queue(path, superSize);
        UpdateCaptureScreenshot();
        EXPECT_FALSE(IsScreenshotQueued());
        EXPECT_EQ(1, LogCapture::Count("Failed to capture screen shot"));
        EXPECT_EQ(1, m_Device.captures) << "no tile is read after a failed one";
        UpdateCaptureScreenshot();
        EXPECT_EQ(1, m_Device.captures) << "the next frame does not retry";
        FinishAllCaptureScreenshot();
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST_F(CaptureScreenshotTest, AFileThatCannotBeWrittenIsReported)
{
    LogCapture log;
    Queue(testfolders::TestPath("missing-folder/shot.png"), 1);
    UpdateCaptureScreenshot();
    FinishAllCaptureScreenshot();
    EXPECT_EQ(1, LogCapture::Count("Failed to store screen shot"));
    EXPECT_EQ(0, LogCapture::Count("Failed to capture screen shot"));
}

// Holds the player's writer thread: its first image waits until released.
std::mutex gHoldMutex;
std::condition_variable gHoldChanged;
bool gHeld = false;
bool HoldingEncoder(const std::string&, int, int, const uint8_t*)
{
    std::unique_lock<std::mutex> lock(gHoldMutex);
    gHoldChanged.wait(lock, [] { return !gHeld; });
    return true;
}

TEST_F(CaptureScreenshotTest, OnlyASecondCaptureWaitsForTheWriter)
{
    gHeld = true;
    const uint8_t pixel[4] = {};
    uikit::GetImageFileWriter().Queue(testfolders::TestPath("hold.png"), 1, 1, pixel, &HoldingEncoder);
    const uint64_t waits = GetScreenshotWriteWaits();

    const std::string first = testfolders::TestPath("first.png");
    const std::string second = testfolders::TestPath("second.png");
    Queue(first, 1);
    UpdateCaptureScreenshot(); // handed to the held writer
    for (int frame = 0; frame < 5; ++frame)
        UpdateCaptureScreenshot(); // frames without a request go on
    EXPECT_EQ(waits, GetScreenshotWriteWaits());

    Queue(second, 1);
    std::thread frame([] { UpdateCaptureScreenshot(); });
    while (GetScreenshotWriteWaits() == waits)
        std::this_thread::yield();
    EXPECT_FALSE(std::filesystem::exists(first));
    {
        std::lock_guard<std::mutex> lock(gHoldMutex);
        gHeld = false;
    }
    gHoldChanged.notify_all();
    frame.join();
    FinishAllCaptureScreenshot();
    EXPECT_EQ(waits + 1, GetScreenshotWriteWaits());
    EXPECT_EQ(kWidth, ReadPNGFile(first).width);
    EXPECT_EQ(kWidth, ReadPNGFile(second).width);
}
} // namespace
