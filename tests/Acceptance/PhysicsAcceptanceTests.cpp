// The player runs 3D physics on its virtual clock: a scene written by the project's writer is
// loaded into the running player, and its rigid body falls under gravity in the fixed steps; a
// ball dropped on a box reaches both objects' scripts as collision messages with their Collision.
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
#include "Runtime/Mono/MonoScript.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Physics.h"
#include "tests/Acceptance/PhysicsFixtures.h"
#include "tests/Acceptance/FixtureScenes.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"

// One collision message a recorder's script received: its object, the message, the fixed step it
// came after, and what the script Collision said.
struct SeenCollision
{
    std::string object;
    std::string message;
    int step;
    KestoEngine::Vector3 relativeVelocity;
    std::vector<KestoEngine::Vector3> normals;
    std::string other;
};
std::vector<SeenCollision>& SeenCollisions()
{
    static std::vector<SeenCollision> seen;
    return seen;
}
int gFixedSteps = 0;

namespace game
{
class CollisionRecorder : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(CollisionRecorder, KestoEngine::ZedaDurerurod)
public:
    void OnCollisionEnter(KestoEngine::Collision* collision) { Record("OnCollisionEnter", collision); }
    void OnCollisionStay(KestoEngine::Collision* collision) { Record("OnCollisionStay", collision); }

private:
    void Record(const char* message, KestoEngine::Collision* collision)
    {
        SeenCollision seen{Utf8(get_gameObject()->get_name()), message, gFixedSteps,
                           collision->get_relativeVelocity(),  {},      Utf8(collision->get_collider()->get_name())};
        for (const KestoEngine::ContactPoint& contact : *collision->get_contacts())
            seen.normals.push_back(contact.normal());
        SeenCollisions().push_back(seen);
    }
    static std::string Utf8(brask::String* text) { return text != nullptr ? text->ToUTF8() : std::string(); }
};
void CollisionRecorder::Register(brask::ClassBuilder<CollisionRecorder>& c)
{
    c.Name("", "CollisionRecorder")
        .Method("OnCollisionEnter", &CollisionRecorder::OnCollisionEnter)
        .Method("OnCollisionStay", &CollisionRecorder::OnCollisionStay);
}
} // namespace game

namespace
{
using accept::FindGameObjectNamed;

class PlayerPhysics : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_Launched = accept::WriteFixturesAndLaunch(KESTO_MAKE_PHYSICS_FIXTURES); }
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
    accept::LoadScene((std::filesystem::path(accept::SuiteFixtureFolder()) / accept::kFallingBodyScene).string());
    GameObject* ball = FindGameObjectNamed("Ball");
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

// A ball released just above a static box, both with a script handling "OnCollisionEnter" and
// "OnCollisionStay": one enter each, then one stay each per fixed step while the ball rests, each
// side seeing the other's relative velocity and normals negated.
TEST_F(PlayerPhysics, ABallRestingOnABoxReachesBothScriptsOnceOnEnterThenEveryFixedStep)
{
    namespace K = KestoEngine;
    GetTimeManager().SetFixedDeltaTime(0.02f);
    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::CollisionRecorder::StaticClass()));
    // Away from whatever else the scene holds.
    K::GameObject* box = K::GameObject::New(brask::String::New("Box"));
    box->get_transform()->set_position(K::Vector3(100, -0.5f, 0));
    box->AddComponent<K::BoxCollider>()->set_size(K::Vector3(4, 1, 4));
    ASSERT_NE(nullptr, box->AddComponent(brask::String::New("CollisionRecorder")));
    K::GameObject* ball = K::GameObject::New(brask::String::New("Ball on box"));
    ball->get_transform()->set_position(K::Vector3(100, 0.55f, 0));
    ASSERT_NE(nullptr, ball->AddComponent(brask::String::New("SphereCollider")));
    ASSERT_NE(nullptr, ball->AddComponent(brask::String::New("Rigidbody")));
    ASSERT_NE(nullptr, ball->AddComponent(brask::String::New("CollisionRecorder")));

    SeenCollisions().clear();
    gFixedSteps = 0;
    s_InstalledFixedUpdate = gPlayerLoopCallbacks.PhysicsFixedUpdate;
    gPlayerLoopCallbacks.PhysicsFixedUpdate = [] {
        ++gFixedSteps;
        s_InstalledFixedUpdate();
    };
    constexpr int kSteps = 60;
    for (int pass = 0; pass < 400 && gFixedSteps < kSteps; ++pass)
        ASSERT_TRUE(accept::RunPasses(1));
    gPlayerLoopCallbacks.PhysicsFixedUpdate = s_InstalledFixedUpdate;
    K::Object::DestroyImmediate(ball);
    K::Object::DestroyImmediate(box);
    ASSERT_GE(gFixedSteps, kSteps);

    for (const char* side : {"Ball on box", "Box"})
    {
        SCOPED_TRACE(side);
        int enterStep = -1, enters = 0;
        std::vector<int> staysPerStep(kSteps + 2, 0);
        for (const SeenCollision& seen : SeenCollisions())
        {
            if (seen.object != side || seen.step > kSteps)
                continue;
            EXPECT_NE(seen.object, seen.other);
            if (seen.message == "OnCollisionEnter")
            {
                ++enters;
                enterStep = seen.step;
            }
            else
                ++staysPerStep[seen.step];
        }
        EXPECT_EQ(1, enters);
        ASSERT_GT(enterStep, 0);
        EXPECT_LT(enterStep, 10) << "the ball touches within a few steps";
        for (int step = enterStep + 1; step <= kSteps; ++step)
            EXPECT_EQ(1, staysPerStep[step]) << "step " << step;
    }
    // Both sides of each delivery: the ball's record comes first (side 0), the box's next.
    int pairs = 0;
    const std::vector<SeenCollision>& seen = SeenCollisions();
    for (size_t i = 0; i + 1 < seen.size(); ++i)
    {
        const SeenCollision& a = seen[i];
        const SeenCollision& b = seen[i + 1];
        if (a.object != "Ball on box" || b.object != "Box" || a.message != b.message || a.step != b.step)
            continue;
        ++pairs;
        EXPECT_TRUE(a.relativeVelocity == b.relativeVelocity * -1.0f) << a.message << " step " << a.step;
        ASSERT_EQ(a.normals.size(), b.normals.size());
        EXPECT_FALSE(a.normals.empty());
        for (size_t n = 0; n < a.normals.size(); ++n)
            EXPECT_TRUE(a.normals[n] == b.normals[n] * -1.0f);
    }
    EXPECT_GE(pairs, kSteps / 2);
}
} // namespace

namespace accept
{
void RegisterTestScripts()
{
    game::CollisionRecorder::StaticClass();
}
} // namespace accept
