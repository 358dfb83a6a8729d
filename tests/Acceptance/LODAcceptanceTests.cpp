// Level-of-detail groups in the running player on OpenGL ES 3.0 (Mesa): the scene written by
// make-periphery-fixtures, its camera rendering into a 64 x 64 texture read back as pixels (the
// frames are written as PNG files into the suite's folder).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "tests/Acceptance/ParticleFrames.h"
#include "tests/Acceptance/PeripheryFixtures.h"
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
using accept::IsColour;
using accept::ReadTarget;
using accept::Target;

class PlayerLOD : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::filesystem::create_directories(testfolders::SuitePath("frames"));
        const std::string command = std::string(KESTO_MAKE_PERIPHERY_FIXTURES) + " " + FixtureFolder();
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(accept::DeviceOptions(), false);
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start"; }

    static inline bool s_Launched = false;
};
} // namespace

// A LOD group of three colour-coded levels as the camera backs away: the distance where a level
// gives way is size × bias / (height × 2 tan 30°), with the running quality bias.
TEST_F(PlayerLOD, ALODGroupShowsItsLevelsInTurnAsTheCameraBacksAway)
{
    accept::LoadScene(Fixture(accept::kLODScene));
    Camera* camera = ComponentOf<Camera>("LOD Camera");
    ASSERT_NE(nullptr, camera);
    LODGroupManager* lods = GetLODGroupManagerPtr();
    ASSERT_NE(nullptr, lods) << "the player's start-up creates the manager";
    const float bias = lods->GetLODBias();
    float limits[3];
    for (int i = 0; i < 3; ++i)
        limits[i] = accept::kLODGroupSize * bias / (accept::kLODHeights[i] * 2.0F * std::tan(3.14159265F / 6.0F));
    static const int kBlack[3] = {0, 0, 0};
    struct Step
    {
        const char* name;
        float distance;
        const int (*colour)[3];
    };
    const Step steps[] = {
        {"level 0", 0.6F * limits[0], &accept::kLODColours[0]},
        {"level 1", 0.5F * (limits[0] + limits[1]), &accept::kLODColours[1]},
        {"level 2", 0.5F * (limits[1] + limits[2]), &accept::kLODColours[2]},
        {"none", 1.5F * limits[2], &kBlack},
    };
    int index = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        camera->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, -step.distance));
        ASSERT_TRUE(accept::RunPasses(2));
        const Target target = ReadTarget("LOD Camera", "lod-" + std::to_string(index++) + ".png");
        ASSERT_EQ(accept::kPeripheryTargetSize, target.size);
        EXPECT_TRUE(IsColour(target.Pixel(32, 32), *step.colour))
            << int(target.Pixel(32, 32)[0]) << "," << int(target.Pixel(32, 32)[1]) << ","
            << int(target.Pixel(32, 32)[2]);
        int others = 0;
        for (int y = 0; y < target.size; ++y)
            for (int x = 0; x < target.size; ++x)
                for (int level = 0; level < 3; ++level)
                    if (&accept::kLODColours[level] != step.colour &&
                        IsColour(target.Pixel(x, y), accept::kLODColours[level]))
                        ++others;
        EXPECT_EQ(0, others) << "pixels of another level";
    }

    // With the highest level 1, level 0 never shows: close by, level 1 draws.
    const int previous = lods->GetMaximumLOD();
    lods->SetMaximumLOD(1);
    camera->GetGameObject().GetTransformPtr()->SetPosition(Vector3f(0, 0, -0.6F * limits[0]));
    ASSERT_TRUE(accept::RunPasses(2));
    const Target target = ReadTarget("LOD Camera", "lod-maximum-1.png");
    lods->SetMaximumLOD(previous);
    ASSERT_EQ(accept::kPeripheryTargetSize, target.size);
    EXPECT_TRUE(IsColour(target.Pixel(32, 32), accept::kLODColours[1]));
}
