// Spot and point light shadows in the running player on each OpenGL ES device on Mesa (this
// program is built for 3.0 and for 2.0): scenes written by make-shadow-fixtures, the camera
// rendering into a 64 x 64 texture read back as pixels (written as PNG files into the folder
// KESTO_PARTICLE_FRAMES names, or into the suite's folder). The ground around the caster lies in
// its shadow and reads the shadow strength's share of its lit value; farther out it is lit. At half
// the rendering resolution the engine's "Hidden/BlitCopy" stretches the picture over the presented
// frame on either device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/RenderingSurfaceGLES.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/QualitySettings.h"
#include "tests/Acceptance/ParticleFrames.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/DisplaysEngineSide.h"
#include "tests/Acceptance/ShadowFixtures.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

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

class PlayerLocalShadows : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::filesystem::create_directories(testfolders::SuitePath("frames"));
        const std::string command = std::string(KESTO_MAKE_SHADOW_FIXTURES) + " " + FixtureFolder();
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(accept::DeviceOptions(), false);
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start"; }
    static inline bool s_Launched = false;
};

int RowOf(float z)
{
    return int(32.0F + z * 32.0F / 3.0F);
}

TEST_F(PlayerLocalShadows, SpotAndPointShadowsDarkenTheGroundToTheirStrength)
{
    ASSERT_EQ(KESTO_GLES_MAJOR == 20 ? kGfxRendererOpenGLES20 : kGfxRendererOpenGLES30, GetGfxDevice().GetRenderer());
    QualitySettings& quality = GetQualitySettings();
    QualitySettings::QualitySetting& level = quality.m_QualitySettings[quality.GetCurrentIndex()];
    const int savedShadows = level.shadows, savedLights = level.pixelLightCount;
    level.shadows = 1;
    level.pixelLightCount = 2;
    struct Case
    {
        const char* scene;
        const char* png;
    };
    const Case cases[] = {{accept::kSpotScene, "spot.png"}, {accept::kPointScene, "point.png"}};
    const int lit = accept::kGroundColour[0];
    const int shadowed = int(lit * (1.0F - accept::kShadowStrength) + 0.5F);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scene);
        accept::LoadScene(Fixture(c.scene));
        ASSERT_NE(nullptr, ComponentOf<Camera>("Local Camera"));
        ASSERT_TRUE(accept::RunPasses(2));
        const Target target = ReadTarget("Local Camera", std::to_string(KESTO_GLES_MAJOR) + "-" + c.png);
        ASSERT_EQ(accept::kShadowTargetSize, target.size);
        // The shadow's ring beyond the caster's edges, on both sides.
        for (float z : {-1.35F, 1.3F})
            EXPECT_NEAR(shadowed, int(target.Pixel(32, RowOf(z))[0]), 2) << "in the shadow at z " << z;
        for (float x : {-1.35F, 1.3F})
            EXPECT_NEAR(shadowed, int(target.Pixel(RowOf(x), 32)[0]), 2) << "in the shadow at x " << x;
        // Outside it the ground is lit.
        for (float z : {-2.2F, 2.2F})
            EXPECT_NEAR(lit, int(target.Pixel(32, RowOf(z))[0]), 1) << "lit at z " << z;
        for (float x : {-2.2F, 2.2F})
            EXPECT_NEAR(lit, int(target.Pixel(RowOf(x), 32)[0]), 1) << "lit at x " << x;
    }
    level.shadows = savedShadows;
    level.pixelLightCount = savedLights;
}
TEST_F(PlayerLocalShadows, AtHalfResolutionTheEnginesCopyFillsThePresentedFrame)
{
    const DisplayConnection* main = DisplayManager::Instance().mainDisplay();
    ASSERT_NE(nullptr, main);
    const auto* surface = static_cast<const KestoDisplaySurfaceGLES*>(main->surface);
    const unsigned systemWidth = surface->systemWidth, systemHeight = surface->systemHeight;
    accept::LoadScene(Fixture(accept::kHalfResolutionScene));
    displaysaccept::RequestResolution(int(systemWidth / 2), int(systemHeight / 2));
    ASSERT_TRUE(accept::RunPasses(2));
    ASSERT_EQ(systemWidth / 2, surface->targetWidth) << "the engine renders at half the system size";
    EXPECT_TRUE(ImageFilters::HasBlitCopyMaterial()) << "the play data's registry names \"Hidden/BlitCopy\"";
    SetGLCallCounting(true);
    ResetGLCallCounts();
    ASSERT_TRUE(accept::RunPasses(1));
    const uint64_t frameBufferBlits = GetGLCallCount(kGL_BlitFramebuffer);
    SetGLCallCounting(false);
    EXPECT_EQ(0u, frameBufferBlits) << "the copy is drawn, not a frame-buffer blit";

    const CAEAGLLayer::Frame& frame = surface->eaglLayer->lastPresentedFrame();
    ASSERT_EQ(int(systemWidth), frame.width);
    int wrong = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
        {
            if (std::abs(x - frame.width / 2) <= 1)
                continue; // the edge, ±1 px
            const uint8_t* p = frame.pixel(x, y);
            const int expected = x < frame.width / 2 ? accept::kLeftHalfColour[0] : 0;
            wrong += std::abs(int(p[0]) - expected) > 1 || std::abs(int(p[1]) - expected) > 1 ? 1 : 0;
        }
    EXPECT_EQ(0, wrong) << "the left half in the quad's colour, the right half black";
    displaysaccept::RequestResolution(int(systemWidth), int(systemHeight));
    ASSERT_TRUE(accept::RunPasses(2));
}
} // namespace
