// The player runs 3D physics on its virtual clock: a scene written by the project's writer is
// loaded into the running player, and its rigid body falls under gravity in the fixed steps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Interfaces/IPhysics.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "tests/Acceptance/PhysicsFixtures.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"

namespace
{
const std::string& FixtureFolder()
{
    // Written by the suite's set-up into the suite's folder.
    static const std::string folder = testfolders::SuitePath("fixtures");
    return folder;
}

GameObject* FindGameObject(const char* name)
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(ClassID(GameObject), &objects);
    for (Object* object : objects)
        if (std::string(object->GetName()) == name)
            return static_cast<GameObject*>(object);
    return nullptr;
}

class PlayerPhysics : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::string command = std::string(KESTO_MAKE_PHYSICS_FIXTURES) + " " + FixtureFolder();
        s_Launched = std::system(command.c_str()) == 0 && accept::LaunchPlayer(accept::DeviceOptions(), false);
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the fixtures were not written or the player did not start"; }

    static inline bool s_Launched = false;
    static inline Rigidbody* s_Body = nullptr;
    static inline PlayerLoopCallbacks::Callback s_InstalledFixedUpdate = nullptr;
    static inline int s_Steps = 0;
    static inline float s_HeightAt50 = 0.0f, s_VelocityAt50 = 0.0f;
};

TEST_F(PlayerPhysics, ABodyWithoutColliderFallsForFiftyFixedSteps)
{
    GetTimeManager().SetFixedDeltaTime(0.02f);
    accept::LoadScene((std::filesystem::path(FixtureFolder()) / accept::kFallingBodyScene).string());
    GameObject* ball = FindGameObject("Ball");
    ASSERT_NE(ball, nullptr);
    s_Body = ball->QueryComponent<Rigidbody>();
    ASSERT_NE(s_Body, nullptr);
    ASSERT_NE(s_Body->GetActor(), nullptr);
    EXPECT_EQ(s_Body->GetMass(), 1.0f);

    // The player's own fixed-step hook, watched: the pose and the module's velocity right after
    // the fiftieth step, whichever pass it falls in.
    s_InstalledFixedUpdate = gPlayerLoopCallbacks.PhysicsFixedUpdate;
    ASSERT_NE(s_InstalledFixedUpdate, nullptr);
    gPlayerLoopCallbacks.PhysicsFixedUpdate = [] {
        s_InstalledFixedUpdate();
        if (++s_Steps == 50)
        {
            s_HeightAt50 = s_Body->GetGameObject().GetTransformPtr()->GetPosition().y;
            s_VelocityAt50 = GetIPhysics() != nullptr ? GetIPhysics()->GetRigidBodyVelocity(*s_Body).y : 0.0f;
        }
    };
    for (int pass = 0; pass < 200 && s_Steps < 50; ++pass)
        ASSERT_TRUE(accept::RunPasses(1));
    gPlayerLoopCallbacks.PhysicsFixedUpdate = s_InstalledFixedUpdate;
    ASSERT_GE(s_Steps, 50);
    EXPECT_GE(s_HeightAt50, 4.85f);
    EXPECT_LE(s_HeightAt50, 5.15f);
    EXPECT_NEAR(s_VelocityAt50, -9.81f * 50 * 0.02f, 1e-3f);
}
} // namespace

namespace accept
{
// The physics acceptance needs no script classes of its own.
void RegisterTestScripts() {}
} // namespace accept
