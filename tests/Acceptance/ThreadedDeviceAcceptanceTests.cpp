// The threaded graphics device in the running player. The player program on the virtual clock
// twice, on the game's start-up build, with the direct device and with --gfx-threaded: the
// threaded run makes the client once and presents the same 60 frames byte for byte. The player started here with the
// threaded device (in a process of its own, this program started again): threading mode 1, one creation line, and a 12
// MiB texture passes through the 8 MiB command queue in 4,096-byte chunks and reads back identical from Mesa. One
// fixture scene (atlas widgets, a label, a turning lit mesh, a render-texture camera whose colour changes) in the
// player started here twice, direct and threaded: the same 60 presented frames, each differing from the one before.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/Graphics/TextureFormat.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Acceptance/ChildTestProcess.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ThreadedDeviceEngineSide.h"
#include "tests/Support/TestFolders.h"

namespace
{
constexpr const char* kRunTest = "ThreadedDeviceRun.DISABLED_StartsThreadedAndUploadsABigTexture";
constexpr const char* kThreadedVariable = "KESTO_THREADED_DEVICE_RUN";
constexpr const char* kFixtureTest = "ThreadedDeviceRun.DISABLED_PresentsTheFixtureScene";
constexpr const char* kFramesVariable = "KESTO_THREADED_FIXTURE_FRAMES";
constexpr int kFrames = 60;
// 2048 x 1536 RGBA: 12 MiB, more than the whole default command queue.
constexpr int kBigWidth = 2048;
constexpr int kBigHeight = 1536;

std::vector<char> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::filesystem::path> Frames(const std::string& folder)
{
    std::vector<std::filesystem::path> frames;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        frames.push_back(entry.path());
    std::sort(frames.begin(), frames.end());
    return frames;
}

// The texture's pixels as the GPU holds them, through a frame buffer on the device's thread.
std::vector<uint8_t> ReadTexture(TextureID texture, int width, int height)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    GfxDevice& device = GetGfxDevice();
    device.AcquireThreadOwnership();
    const GLuint name = static_cast<GLuint>(TextureIdMap::QueryNativeTexture(texture));
    GLint previous = 0;
    gGL.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    gGL.GenFramebuffers(1, &framebuffer);
    gGL.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gGL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    gGL.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gGL.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    gGL.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    gGL.DeleteFramebuffers(1, &framebuffer);
    device.ReleaseThreadOwnership();
    return pixels;
}
} // namespace

// The threaded player's start-up and a texture larger than the command queue (started by the
// test below).
TEST(ThreadedDeviceRun, DISABLED_StartsThreadedAndUploadsABigTexture)
{
    ASSERT_NE(nullptr, std::getenv(kThreadedVariable));
    accept::DeviceOptions options;
    options.threadedDevice = true;
    ASSERT_TRUE(accept::LaunchPlayer(options, false)) << "the player did not start";
    int created = 0;
    for (const std::string& line : accept::JournalLines())
        created += line.find("GfxDevice: creating device client; threaded=1") != std::string::npos ? 1 : 0;
    EXPECT_EQ(1, created);
    EXPECT_EQ(kGfxThreadingModeThreaded, GetGfxThreadingMode());
    ASSERT_TRUE(accept::RunPasses(3));

    std::vector<uint8_t> pixels(static_cast<size_t>(kBigWidth) * kBigHeight * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>((i * 131u) ^ (i >> 12));
    GfxDevice& device = GetGfxDevice();
    const TextureID texture = device.CreateTextureID();
    device.UploadTexture2D(texture, kTexDim2D, pixels.data(), static_cast<int>(pixels.size()), kBigWidth, kBigHeight,
                           kTexFormatRGBA32, 1, 0, 0, kTexUsageNone, kTexColorSpaceLinear);
    EXPECT_TRUE(pixels == ReadTexture(texture, kBigWidth, kBigHeight)) << "the read-back differs";
    device.DeleteTexture(texture);
    device.FinishRendering();
}

// The fixture scene's frames, written into the folder the parent names (started by the test below),
// with the threaded device when its variable is set.
TEST(ThreadedDeviceRun, DISABLED_PresentsTheFixtureScene)
{
    const char* folder = std::getenv(kFramesVariable);
    ASSERT_NE(nullptr, folder);
    const bool threaded = std::getenv(kThreadedVariable) != nullptr;
    accept::DeviceOptions options;
    options.threadedDevice = threaded;
    ASSERT_TRUE(accept::LaunchPlayer(options, false)) << "the player did not start";
    int created = 0;
    for (const std::string& line : accept::JournalLines())
        created += line == "GfxDevice: creating device client; threaded=1" ? 1 : 0;
    EXPECT_EQ(threaded ? 1 : 0, created);
    EXPECT_EQ(threaded ? kGfxThreadingModeThreaded : kGfxThreadingModeDirect, GetGfxThreadingMode());
    std::string error;
    ASSERT_TRUE(threadedaccept::BuildFixture(error)) << error;
    // The worker is idle while the folder changes: exactly the frames of the passes below land.
    GetGfxDevice().FinishRendering();
    uikit::SetFrameOutputFolder(folder);
    for (int frame = 0; frame < kFrames; ++frame)
    {
        threadedaccept::MoveFixture(frame);
        ASSERT_TRUE(accept::RunPasses(1));
    }
    GetGfxDevice().FinishRendering();
    uikit::SetFrameOutputFolder("");
}

TEST(ThreadedDevice, TheFixtureScenePresentsTheSameFramesDirectAndThreaded)
{
    std::vector<std::filesystem::path> frames[2];
    for (int threaded = 0; threaded < 2; ++threaded)
    {
        const std::string folder = testfolders::SuitePath(threaded ? "fixture-threaded" : "fixture-direct");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::vector<std::string> variables = {std::string(kFramesVariable) + "=" + folder};
        if (threaded)
            variables.push_back(std::string(kThreadedVariable) + "=1");
        accept::ChildTestProcess child(
            kFixtureTest, variables, testfolders::SuitePath(threaded ? "fixture-threaded.log" : "fixture-direct.log"));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(4);
        while (child.Running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_FALSE(child.Running()) << "the player did not end";
        ASSERT_EQ(0, child.ExitCode()) << child.Log();
        frames[threaded] = Frames(folder);
    }
    ASSERT_EQ(static_cast<size_t>(kFrames), frames[0].size());
    ASSERT_EQ(frames[0].size(), frames[1].size());
    for (size_t i = 0; i < frames[0].size(); ++i)
    {
        SCOPED_TRACE(frames[0][i].filename().string());
        EXPECT_TRUE(FileBytes(frames[0][i]) == FileBytes(frames[1][i])) << "the frames differ";
        // The scene moves: each equal pair is its own picture, not the one before it again.
        if (i > 0)
        {
            EXPECT_FALSE(FileBytes(frames[0][i - 1]) == FileBytes(frames[0][i])) << "the frame did not change";
        }
    }
}

TEST(ThreadedDevice, StartsInThreadingModeOneAndABigTextureArrivesWhole)
{
    accept::ChildTestProcess child(kRunTest, {std::string(kThreadedVariable) + "=1"},
                                   testfolders::SuitePath("threaded.log"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    while (child.Running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_FALSE(child.Running()) << "the player did not end";
    EXPECT_EQ(0, child.ExitCode()) << child.Log();
}

TEST(ThreadedDevice, SixtyPresentedFramesEqualTheDirectRun)
{
    const std::string bundle = testfolders::SuitePath("bundle");
    // The game's start-up build: its splash draws a textured, turning ball over a full-screen clear.
    ASSERT_EQ(0, std::system((std::string(KESTO_MAKE_PLAY_DATA) + " --game " + bundle + " > /dev/null").c_str()));
    std::string logs[2];
    for (int threaded = 0; threaded < 2; ++threaded)
    {
        const std::string frames = testfolders::SuitePath(threaded ? "threaded-frames" : "direct-frames");
        const std::string log = testfolders::SuitePath(threaded ? "threaded.log" : "direct.log");
        const std::string command = "cd '" + bundle + "' && '" + KESTO_PLAYER + "' --virtual-clock --frames " +
                                    std::to_string(kFrames) + " --frame-dir '" + frames + "'" +
                                    (threaded ? " --gfx-threaded" : "") + " > '" + log + "' 2>&1";
        ASSERT_EQ(0, std::system(command.c_str())) << command;
        std::ifstream in(log);
        logs[threaded].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    auto count = [](const std::string& text, const std::string& line) {
        int n = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(0, count(logs[0], "GfxDevice: creating device client"));
    EXPECT_EQ(1, count(logs[1], "GfxDevice: creating device client; threaded=1\n"));
    const std::vector<std::filesystem::path> direct = Frames(testfolders::SuitePath("direct-frames"));
    const std::vector<std::filesystem::path> threaded = Frames(testfolders::SuitePath("threaded-frames"));
    ASSERT_EQ(static_cast<size_t>(kFrames), direct.size());
    // The client runs up to a frame ahead of the worker: the frame queued when the player ends
    // may still be presented after the 60th.
    ASSERT_LE(direct.size(), threaded.size());
    for (size_t i = 0; i < direct.size(); ++i)
    {
        SCOPED_TRACE(direct[i].filename().string());
        EXPECT_EQ(direct[i].filename(), threaded[i].filename());
        EXPECT_TRUE(FileBytes(direct[i]) == FileBytes(threaded[i])) << "the frames differ";
    }
    // The splash moves: the equal frames are not one picture sixty times.
    EXPECT_FALSE(FileBytes(direct.front()) == FileBytes(direct.back()));
}
