// Deferred and vertex-lit lighting in the running player on each OpenGL ES device on Mesa: the
// scenes of make-deferred-fixtures drawn into their cameras' 64 x 64 textures and read back (PNG
// files into the suite's folder). The light buffer is white where no light reaches, with HDR
// (3.0) black; under the lamp it darkens, or with HDR brightens, and fades smoothly towards the
// lamp's range. A lit wall agrees between the deferred and forward paths, and a vertex-lit quad
// shows the fixed-function lighting evaluated on the CPU.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderBufferManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "tests/Acceptance/DeferredFixtures.h"
#include "tests/Acceptance/ParticleFrames.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
using accept::ComponentOf;
using accept::Fixture;
using accept::FixtureFolder;
using accept::ReadTarget;
using accept::Target;

// The pixels of the light buffer the last frame gave back to the temporary-texture pool, an HDR
// buffer through a copy into an 8-bit texture (half floats cannot be read as bytes). The pool
// hands out free textures oldest first and the loop gives the light buffer back after the
// normals buffer of the same request, so it is the last one taken with the loop's request before
// the pool has to make a new texture. Empty when the pool holds no such texture.
std::vector<unsigned char> PooledLightBuffer(int size, bool hdr)
{
    std::vector<unsigned char> rgba;
    RenderBufferManager& pool = GetRenderBufferManager();
    const RenderTextureFormat format = hdr ? GetGfxDevice().GetDefaultHDRRTFormat() : kRTFormatARGB32;
    std::vector<RenderTexture*> taken;
    for (;;)
    {
        const int created = pool.GetCreatedCount();
        RenderTexture* rt = pool.GetTempBuffer(size, size, kDepthFormatNone, format, 0, kRTReadWriteLinear, 1);
        if (rt == nullptr)
            break;
        taken.push_back(rt);
        if (pool.GetCreatedCount() != created)
            break;
    }
    const size_t pooled = taken.empty() ? 0 : taken.size() - 1; // the last one is new
    if (pooled > 0)
    {
        RenderTexture* buffer = taken[pooled - 1];
        RenderTexture* readable = buffer;
        if (hdr)
        {
            readable = pool.GetTempBuffer(size, size, kDepthFormatNone, kRTFormatARGB32, 0, kRTReadWriteLinear, 1);
            taken.push_back(readable);
            ImageFilters::Blit(buffer, readable);
        }
        RenderTexture* previous = RenderTexture::GetActive();
        RenderTexture::SetActive(readable);
        rgba.assign(size_t(size) * size * 4, 0);
        if (!GetGfxDevice().CaptureScreenshot(0, 0, size, size, rgba.data()))
            rgba.clear();
        RenderTexture::SetActive(previous);
    }
    for (RenderTexture* rt : taken)
        pool.ReleaseTempBuffer(rt);
    return rgba;
}

class PlayerDeferred : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::filesystem::create_directories(testfolders::SuitePath("frames"));
        const std::string command = std::string(KESTO_MAKE_DEFERRED_FIXTURES) + " " + FixtureFolder();
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(accept::DeviceOptions(), false);
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start"; }
    static inline bool s_Launched = false;
};

TEST_F(PlayerDeferred, TheLightBufferIsNeutralOutsideTheLightAndLitUnderIt)
{
    const bool gles3 = KESTO_GLES_MAJOR == 30;
    ASSERT_EQ(gles3 ? kGfxRendererOpenGLES30 : kGfxRendererOpenGLES20, GetGfxDevice().GetRenderer());
    accept::LoadScene(Fixture(accept::kDeferredScene));
    Camera* camera = ComponentOf<Camera>("Deferred Camera");
    ASSERT_NE(nullptr, camera);
    ASSERT_EQ(int(Camera::kRenderPathPrePass), camera->CalculateRenderingPath());
    struct Case
    {
        const char* name;
        bool hdr;
        int outside;
    };
    std::vector<Case> cases = {{"ldr", false, 255}};
    if (gles3)
        cases.push_back({"hdr", true, 0});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        camera->SetHDR(c.hdr);
        ASSERT_TRUE(accept::RunPasses(2));
        const Target target =
            ReadTarget("Deferred Camera", std::to_string(KESTO_GLES_MAJOR) + "-deferred-" + c.name + ".png");
        ASSERT_EQ(accept::kDeferredTargetSize, target.size);
        for (int corner : {2, 61})
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(c.outside, int(target.Pixel(corner, corner)[channel]), 2) << "corner " << corner;
        // The light buffer itself, read back from the pool after the frame (rows from the bottom).
        const std::vector<unsigned char> pooled = PooledLightBuffer(target.size, c.hdr);
        ASSERT_EQ(size_t(target.size) * target.size * 4, pooled.size()) << "the light buffer is back in the pool";
        for (int corner : {2, 61})
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(c.outside, int(pooled[(size_t(corner) * target.size + corner) * 4 + channel]), 2)
                    << "pooled light buffer, corner " << corner;
        EXPECT_NE(c.outside, int(pooled[(size_t(32) * target.size + 32) * 4])) << "lit under the lamp";
        // Under the lamp: lit, neither the empty buffer's value nor saturated (the 2.0 device reads
        // its own depth pass, the 3.0 device the resolved depth buffer).
        const int middle = target.Pixel(32, 32)[0];
        if (c.hdr)
            EXPECT_GT(middle, 40) << "the lamp adds its light";
        else
        {
            EXPECT_LT(middle, 200) << "the lamp darkens the logarithmic buffer";
            EXPECT_GT(middle, 40) << "a lamp of intensity 1 does not darken it to black";
        }
        // The falloff is smooth: along a radius from the lamp's foot the light only fades, pixel by
        // pixel, until the buffer's empty value past the range (no rings or speckles).
        for (int axis = 0; axis < 2; ++axis)
        {
            int previous = middle;
            for (int step = 1; step <= 16; ++step)
            {
                const int x = axis == 0 ? 32 + step : 32, y = axis == 0 ? 32 : 32 + step;
                const int value = target.Pixel(x, y)[0];
                if (c.hdr)
                    EXPECT_LE(value, previous + 1) << "at " << x << ", " << y;
                else
                    EXPECT_GE(value, previous - 1) << "at " << x << ", " << y;
                previous = value;
            }
            EXPECT_NEAR(c.outside, previous, 2) << "past the range along axis " << axis;
        }
    }
}
TEST_F(PlayerDeferred, DeferredAndForwardLightingAgreeFromTheLampToPastItsRange)
{
    accept::LoadScene(Fixture(accept::kLitScene));
    Camera* camera = ComponentOf<Camera>("Lit Camera");
    ASSERT_NE(nullptr, camera);
    struct Case
    {
        const char* name;
        bool hdr;
        int tolerance;
    };
    std::vector<Case> cases = {{"ldr", false, 3}};
    if (KESTO_GLES_MAJOR == 30)
        cases.push_back({"hdr", true, 2});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        camera->SetHDR(c.hdr);
        Target frames[2];
        const int paths[2] = {int(Camera::kRenderPathPrePass), int(Camera::kRenderPathForward)};
        for (int i = 0; i < 2; ++i)
        {
            camera->SetRenderingPath(paths[i]);
            ASSERT_EQ(paths[i], camera->CalculateRenderingPath());
            ASSERT_TRUE(accept::RunPasses(2));
            frames[i] = ReadTarget("Lit Camera", std::to_string(KESTO_GLES_MAJOR) + "-lit-" + c.name + "-" +
                                                     std::to_string(paths[i]) + ".png");
            ASSERT_EQ(accept::kDeferredTargetSize, frames[i].size);
        }
        // From the lamp's foot (the middle) outwards along a row; the range ends about 21 pixels out.
        for (int x : {32, 37, 42, 47, 56})
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(int(frames[1].Pixel(x, 32)[channel]), int(frames[0].Pixel(x, 32)[channel]), c.tolerance)
                    << "at " << x << " channel " << channel;
        EXPECT_GT(int(frames[0].Pixel(32, 32)[0]), 60) << "lit under the lamp";
        for (const Target& frame : frames)
            EXPECT_EQ(0, int(frame.Pixel(56, 32)[0])) << "past the range both show the unlit value";
        // The object without deferred passes is drawn by the forward loop inside the deferred frame.
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(128, int(frames[0].Pixel(7, 7)[channel]), 2);
    }
    camera->SetHDR(false);
}
TEST_F(PlayerDeferred, TheVertexLitQuadShowsTheFixedFunctionLightingOfItsCorners)
{
    accept::LoadScene(Fixture(accept::kVertexLitScene));
    Camera* camera = ComponentOf<Camera>("Vertex Camera");
    ASSERT_NE(nullptr, camera);
    ASSERT_EQ(int(Camera::kRenderPathVertex), camera->CalculateRenderingPath());
    ASSERT_TRUE(accept::RunPasses(2));
    const Target target = ReadTarget("Vertex Camera", std::to_string(KESTO_GLES_MAJOR) + "-vertexlit.png");
    ASSERT_EQ(accept::kDeferredTargetSize, target.size);
    // The device's fixed-function point light at a corner (2, 2, 0), the normal (0, 0, -1):
    // diffuse x colour x max(0, n . l) / (1 + 25 / range^2 x d^2), clamped, plus no ambient.
    const float* lamp = accept::kVertexLampPosition;
    const float to[3] = {lamp[0] - 2.0f, lamp[1] - 2.0f, lamp[2]};
    const float d2 = to[0] * to[0] + to[1] * to[1] + to[2] * to[2];
    const float ndl = std::max(0.0f, -to[2] / std::sqrt(d2));
    const float atten = 1.0f / (1.0f + 25.0f / (accept::kVertexLampRange * accept::kVertexLampRange) * d2);
    int expected[3];
    for (int channel = 0; channel < 3; ++channel)
        expected[channel] = int(std::lround(
            std::clamp(accept::kVertexDiffuse * accept::kVertexLampColour[channel] * ndl * atten, 0.0f, 1.0f) *
            255.0f));
    // The quad spans pixels 21 to 42; every pixel of it interpolates the same corner colour.
    for (const auto& [x, y] :
         {std::pair{32, 32}, std::pair{23, 23}, std::pair{40, 23}, std::pair{23, 40}, std::pair{40, 40}})
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(expected[channel], int(target.Pixel(x, y)[channel]), 2)
                << "at " << x << ", " << y << " channel " << channel;
    EXPECT_GT(expected[0], 20) << "the scene lights the quad visibly";
}
TEST_F(PlayerDeferred, TheDepthTextureIsFarOverEmptyPixelsAndGrowsWithDistanceOverGeometry)
{
    accept::LoadScene(Fixture(accept::kDepthScene));
    Camera* camera = ComponentOf<Camera>("Depth Camera");
    ASSERT_NE(nullptr, camera);
    camera->SetDepthTextureMode(1);
    for (int path : {int(Camera::kRenderPathForward), int(Camera::kRenderPathPrePass)})
    {
        SCOPED_TRACE(path == Camera::kRenderPathForward ? "forward" : "deferred");
        camera->SetRenderingPath(path);
        ASSERT_EQ(path, camera->CalculateRenderingPath());
        ASSERT_TRUE(accept::RunPasses(2));
        const Target target =
            ReadTarget("Depth Camera", std::to_string(KESTO_GLES_MAJOR) + "-depth-" + std::to_string(path) + ".png");
        ASSERT_EQ(accept::kDeferredTargetSize, target.size);
        EXPECT_EQ(255, int(target.Pixel(1, 32)[0])) << "empty at the side";
        EXPECT_EQ(255, int(target.Pixel(62, 32)[0]));
        // Rows grow upwards in the picture read back; the slope's top lies farther.
        const int low = target.Pixel(32, 27)[0], middle = target.Pixel(32, 32)[0], high = target.Pixel(32, 37)[0];
        EXPECT_LT(high, 255) << "geometry is nearer than the far plane";
        EXPECT_LT(low, middle);
        EXPECT_LT(middle, high);
    }
}
} // namespace
