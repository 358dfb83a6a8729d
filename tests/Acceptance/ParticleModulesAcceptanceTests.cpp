// Particle modules in the running player on OpenGL ES 3.0 (Mesa): the scene "particle-modules"
// from make-particle-fixtures, one white particle that colour over lifetime turns red, size over
// lifetime halves and velocity over lifetime carries to the right, under the orthographic camera
// of size 1 into the 64 x 64 target (32 pixels a unit). The frames read back are written as PNG
// files into the folder KESTO_PARTICLE_FRAMES names, or into the suite's folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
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
class PlayerParticleModules : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::filesystem::create_directories(testfolders::SuitePath("frames"));
        const std::string command = std::string(KESTO_MAKE_PARTICLE_FIXTURES) + " " + accept::FixtureFolder();
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(accept::DeviceOptions(), false);
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start"; }

    static inline bool s_Launched = false;
};

// The red pixels' box in the target: false when there are none.
bool RedBox(const accept::Target& target, int& x0, int& y0, int& x1, int& y1, int& count)
{
    x0 = y0 = target.size;
    x1 = y1 = -1;
    count = 0;
    for (int y = 0; y < target.size; ++y)
        for (int x = 0; x < target.size; ++x)
            if (accept::IsColour(target.Pixel(x, y), accept::kMoverColour))
            {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
                ++count;
            }
    return count > 0;
}

TEST_F(PlayerParticleModules, ARedHalfSizedSquareMovesRightByItsAge)
{
    accept::LoadScene(accept::Fixture(accept::kParticleModulesScene));
    ParticleSystem* system = accept::ComponentOf<ParticleSystem>("Mover");
    ASSERT_NE(system, nullptr);
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        ASSERT_TRUE(accept::RunPasses(round == 0 ? 3 : 12));
        ASSERT_EQ(1u, system->GetParticleCount());
        const ParticleSystemParticles& ps = system->GetParticles();
        const float age = ps.startLifetime[0] - ps.lifetime[0];
        ASSERT_GT(age, 0.0f);
        ASSERT_LT(age, 0.8f) << "still inside the target";
        const accept::Target target =
            accept::ReadTarget("Particle Camera", "particle-modules-" + std::to_string(round) + ".png");
        ASSERT_EQ(accept::kParticleTargetSize, target.size);
        ASSERT_FALSE(target.rgba.empty());
        EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), ps.color[0]) << "the stored colour stays white";
        EXPECT_EQ(accept::kQuadParticleSize, ps.size[0]) << "the stored size stays";

        int x0, y0, x1, y1, count;
        ASSERT_TRUE(RedBox(target, x0, y0, x1, y1, count)) << "no red pixel";
        EXPECT_EQ(64, count) << "an 8 x 8 square";
        EXPECT_EQ(7, x1 - x0);
        EXPECT_EQ(7, y1 - y0);
        // Centre of the square against the emitter at the target's middle (pixel edge 32).
        const float centreX = 0.5f * float(x0 + x1 + 1);
        const float centreY = 0.5f * float(y0 + y1 + 1);
        EXPECT_NEAR(32.0f + age * accept::kMoverVelocity[0] * 32.0f, centreX, 1.0f) << "age " << age;
        EXPECT_NEAR(32.0f, centreY, 1.0f);
        // Nothing else is drawn: every other pixel is the background.
        int other = 0;
        for (int y = 0; y < target.size; ++y)
            for (int x = 0; x < target.size; ++x)
                if (!accept::IsColour(target.Pixel(x, y), accept::kMoverColour) &&
                    !accept::IsColour(target.Pixel(x, y), accept::kParticleBackground))
                    ++other;
        EXPECT_EQ(0, other);
    }
}
} // namespace
