// Cameras in the running player: the render manager the graphics settings made at start-up
// renders, through the player loop's two camera steps, the off-screen camera first and then the
// on-screen ones by depth, and a camera's render clears its target; a camera disabled while another culls is skipped
// and gone after the pass; a super-sampled screenshot renders every tile with the cameras' projections shifted by the
// tile's sub-pixel offset, and gives the cameras their own projections back; an off-screen camera's
// clear and drawing are in its texture when it is read between passes; a spot light without a
// cookie lights through the built-in "Soft.psd". One player for the suite.
#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/RenderingSurfaceGLES.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"
#include "tests/Acceptance/CameraEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace ca = cameraaccept;
typedef std::vector<std::string> Names;

class CamerasInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_Launched = accept::LaunchPlayer(accept::DeviceOptions(), false); }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the player did not start"; }
    void TearDown() override { ca::RemoveCameras(); }
    static inline bool s_Launched = false;
};
} // namespace

TEST_F(CamerasInThePlayer, FourCamerasRenderInOrderAndADisabledOneLeavesAfterThePass)
{
    ASSERT_TRUE(ca::RenderManagerExists()) << "made by the graphics settings' class initialisation";
    ca::AddCamera("first 0", 0.0F);
    ca::AddCamera("-1", -1.0F);
    ca::AddCamera("second 0", 0.0F);
    ca::AddCamera("target", 3.0F, 64, 64);
    ca::StartRecording();
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ((Names{"target", "-1", "first 0", "second 0"}), ca::Rendered());

    ca::DisableDuringCull("-1", "first 0");
    ca::StartRecording();
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_EQ((Names{"target", "-1", "second 0"}), ca::Rendered());
    EXPECT_EQ((Names{"-1", "second 0"}), ca::OnscreenCameras());
    EXPECT_EQ((Names{"target"}), ca::OffscreenCameras());
}

// A frame of the player renders each camera: the last on-screen camera's clear is what the main
// display presents.
TEST_F(CamerasInThePlayer, TheFramePresentsTheLastCamerasClear)
{
    ca::AddCamera("front", 100.0F);
    ca::SetSolidBackground("front", 1.0F, 0.5F, 0.0F);
    ASSERT_TRUE(accept::RunPasses(1));
    const DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    ASSERT_NE(nullptr, main);
    const CAEAGLLayer::Frame& frame =
        static_cast<const KestoDisplaySurfaceGLES*>(main->surface)->eaglLayer->lastPresentedFrame();
    ASSERT_GT(frame.width, 0);
    const uint8_t* p = frame.pixel(frame.width / 2, frame.height / 2);
    EXPECT_EQ(255, p[0]);
    EXPECT_NEAR(128, p[1], 1);
    EXPECT_EQ(0, p[2]);
}

// Super-size 2: after the pass's own draw, four tiles; tile (i, j) shifts the perspective terms by
// ((i/2 - 0.5) / (w/2), (j/2 - 0.5) / (h/2)), taken fresh each tile; afterwards the camera projects
// from its own parameters again.
TEST_F(CamerasInThePlayer, SuperSampledScreenshotShiftsEveryTile)
{
    ca::AddCamera("shot", 0.0F);
    const float w = ca::PixelWidth("shot");
    const float h = ca::PixelHeight("shot");
    ASSERT_GT(w, 0.0F);
    ca::StartRecording();
    ca::RecordProjections("shot");
    const std::string path = testfolders::TestPath("camera-supersize-2.png");
    std::filesystem::remove(path);
    ca::QueueScreenshot(path, 2);
    ASSERT_TRUE(accept::RunPasses(1));
    ca::FinishScreenshots();
    EXPECT_TRUE(std::filesystem::exists(path));

    const std::vector<ca::ProjectionSample> samples = ca::RecordedProjections();
    ASSERT_EQ(5u, samples.size()) << "the pass's draw and four tiles";
    const ca::ProjectionSample& plain = samples[0];
    EXPECT_TRUE(plain.implicit);
    const float step[2][2] = {{-1.0F / w, 0.0F}, {-1.0F / h, 0.0F}}; // [axis][tile index]
    for (int tile = 0; tile < 4; ++tile)
    {
        SCOPED_TRACE(tile);
        const int i = tile % 2, j = tile / 2;
        const ca::ProjectionSample& s = samples[1 + tile];
        EXPECT_FALSE(s.implicit);
        EXPECT_NEAR(plain.p8 + step[0][i], s.p8, 1e-6F);
        EXPECT_NEAR(plain.p9 + step[1][j], s.p9, 1e-6F);
        EXPECT_FLOAT_EQ(plain.p12, s.p12);
    }
    EXPECT_TRUE(ca::ImplicitProjection("shot")) << "the camera's own projection is back";
    EXPECT_EQ(w, ca::PixelWidth("shot"));
}

// An off-screen camera renders into its own texture in the player's frame: its solid-colour clear
// and its quad are in the texture when it is made active and read after the pass, although the
// display's present bound framebuffers of its own in between; the next pass, with another
// background, renders it again.
TEST_F(CamerasInThePlayer, AnOffscreenCameraClearsAndDrawsIntoItsTarget)
{
    ca::AddCamera("into texture", 0.0F, 32, 32);
    ca::AddLeftHalfQuad("into texture", 1.0F, 0.0F, 0.0F);
    struct Background
    {
        float r, g, b;
    };
    const Background backgrounds[] = {{0.0F, 0.0F, 1.0F}, {0.0F, 1.0F, 0.0F}};
    for (const Background& background : backgrounds)
    {
        SCOPED_TRACE(background.g);
        ca::SetSolidBackground("into texture", background.r, background.g, background.b);
        ASSERT_TRUE(accept::RunPasses(1));
        const std::vector<unsigned char> pixels = ca::ReadTarget("into texture");
        ASSERT_EQ(32u * 32u * 4u, pixels.size());
        struct Sample
        {
            int x, y;
            bool quad; // the quad covers columns 0 to 15
        };
        for (const Sample& s : {Sample{4, 16, true}, Sample{12, 2, true}, Sample{20, 16, false}, Sample{30, 30, false}})
        {
            const unsigned char* p = &pixels[(size_t(s.y) * 32 + s.x) * 4];
            const int want[3] = {s.quad ? 255 : int(background.r * 255), s.quad ? 0 : int(background.g * 255),
                                 s.quad ? 0 : int(background.b * 255)};
            EXPECT_EQ(want[0], p[0]) << "at " << s.x << ", " << s.y;
            EXPECT_EQ(want[1], p[1]) << "at " << s.x << ", " << s.y;
            EXPECT_EQ(want[2], p[2]) << "at " << s.x << ", " << s.y;
        }
    }
}

TEST_F(CamerasInThePlayer, SpotLightsWithoutACookieLightThroughTheBuiltInSoftCookie)
{
    const cameraaccept::SpotCookieSample cookie = cameraaccept::SpotLightCookie();
    EXPECT_EQ("Soft.psd", cookie.name);
    EXPECT_GT(cookie.width, 0);
    EXPECT_EQ(cookie.width, cookie.height) << "spot cookies are square";
    EXPECT_TRUE(cookie.alphaOnly);
    EXPECT_TRUE(cookie.isRenderSettingsDefault);
    EXPECT_EQ(255, cookie.centreAlpha) << "fully lit along the spot's axis";
    EXPECT_EQ(0, cookie.cornerAlpha) << "nothing outside the cone";
}
