// Particles drawn in the running player on OpenGL ES (Mesa; the program built for 2.0 runs with
// the 2.0 override): scenes written by
// make-particle-fixtures under an orthographic camera rendering into a 64 x 64 texture. One
// billboard particle of size 0.5 covers exactly the 16 x 16 pixels in the middle; a parent system
// and its renderer-less child are drawn as one set in one draw, the child on top unsorted and the
// nearer parent on top sorted by distance. The frames read back are written as PNG files into the
// folder KESTO_PARTICLE_FRAMES names, or into the suite's folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/gl/GLFunctions.h"
#include "tests/Acceptance/ParticleFixtures.h"
#include "tests/Acceptance/ParticleFrames.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
using accept::ComponentOf;
using accept::Fixture;
using accept::FixtureFolder;
using accept::IsColour;
using accept::ReadTarget;
using accept::Target;

// The frame's file name, with the device's version.
std::string PngName(const std::string& stem)
{
    return stem + (KESTO_GLES_MAJOR == 30 ? "-gles30.png" : "-gles20.png");
}

class PlayerParticleDrawing : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::filesystem::create_directories(testfolders::SuitePath("frames"));
        const std::string command = std::string(KESTO_MAKE_PARTICLE_FIXTURES) + " " + FixtureFolder();
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(accept::DeviceOptions(), false);
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start"; }

    static inline bool s_Launched = false;
};

TEST_F(PlayerParticleDrawing, OneBillboardCoversExactlyTheMiddleSixteenPixels)
{
    EXPECT_EQ(KESTO_GLES_MAJOR == 30 ? kGfxRendererOpenGLES30 : kGfxRendererOpenGLES20, GetGfxDevice().GetRenderer());
    accept::LoadScene(Fixture(accept::kParticleQuadScene));
    ParticleSystem* system = ComponentOf<ParticleSystem>("Quad");
    ASSERT_NE(system, nullptr);
    ASSERT_NE(ComponentOf<ParticleSystemRenderer>("Quad"), nullptr);
    ASSERT_TRUE(accept::RunPasses(2));
    ASSERT_EQ(1u, system->GetParticleCount());
    const Target target = ReadTarget("Particle Camera", PngName("particle-quad"));
    ASSERT_EQ(accept::kParticleTargetSize, target.size);
    ASSERT_FALSE(target.rgba.empty());
    int wrong = 0;
    for (int y = 0; y < target.size; ++y)
        for (int x = 0; x < target.size; ++x)
        {
            const bool inside = x >= 24 && x <= 39 && y >= 24 && y <= 39;
            const bool ok =
                IsColour(target.Pixel(x, y), inside ? accept::kQuadParticleColour : accept::kParticleBackground);
            if (!ok && ++wrong <= 8)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") reads " << int(target.Pixel(x, y)[0]) << ", "
                              << int(target.Pixel(x, y)[1]) << ", " << int(target.Pixel(x, y)[2]);
        }
    EXPECT_EQ(0, wrong);
}

TEST_F(PlayerParticleDrawing, AParentAndItsRendererLessChildDrawInOneCallSortedOrNot)
{
    accept::LoadScene(Fixture(accept::kParticlePairScene));
    auto* renderer = ComponentOf<ParticleSystemRenderer>("Parent");
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(nullptr, ComponentOf<ParticleSystemRenderer>("Child"));
    struct Case
    {
        const char* name;
        int sortMode;
        const int (&overlap)[3];
        const char* png;
    };
    const Case cases[] = {
        {"unsorted: the child's particle comes last", kSSMNone, accept::kChildColour, "particle-pair-unsorted"},
        {"by distance: the nearer parent comes last", kSSMByDistance, accept::kParentColour, "particle-pair-sorted"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        renderer->SetSortMode(c.sortMode);
        ResetGLCallCounts();
        SetGLCallCounting(true);
        ASSERT_TRUE(accept::RunPasses(1));
        SetGLCallCounting(false);
        const uint64_t draws = GetGLCallCount(kGL_DrawArrays) + GetGLCallCount(kGL_DrawElements);
        EXPECT_EQ(1u, draws) << "both systems in one draw";
        const Target target = ReadTarget("Particle Camera", PngName(c.png));
        ASSERT_EQ(accept::kParticleTargetSize, target.size);
        ASSERT_FALSE(target.rgba.empty());
        // The parent covers x 24..39, the child (0.25 to the right) x 32..47.
        EXPECT_TRUE(IsColour(target.Pixel(28, 32), accept::kParentColour)) << "parent only";
        EXPECT_TRUE(IsColour(target.Pixel(44, 32), accept::kChildColour)) << "child only";
        EXPECT_TRUE(IsColour(target.Pixel(35, 32), c.overlap)) << "overlap";
        EXPECT_TRUE(IsColour(target.Pixel(10, 10), accept::kParticleBackground)) << "background";
    }
}
} // namespace
