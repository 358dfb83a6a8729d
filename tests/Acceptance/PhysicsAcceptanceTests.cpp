// The player runs 3D physics on its virtual clock: a scene written by the project's writer is
// loaded into the running player, and its rigid body falls under gravity in the fixed steps; a
// ball dropped on a box reaches both objects' scripts as collision messages with their Collision.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Dynamics/Joint.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Misc/GameObjectUtility.h"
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

// The impulses its object's broken joints reported, with the fixed step they came in.
struct SeenBreak
{
    float impulse;
    int step;
};
std::vector<SeenBreak>& SeenBreaks()
{
    static std::vector<SeenBreak> seen;
    return seen;
}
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
class JointBreakRecorder : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(JointBreakRecorder, KestoEngine::ZedaDurerurod)
public:
    void OnJointBreak(float impulse) { SeenBreaks().push_back({impulse, gFixedSteps}); }
};
void JointBreakRecorder::Register(brask::ClassBuilder<JointBreakRecorder>& c)
{
    c.Name("", accept::kJointBreakRecorder).Method("OnJointBreak", &JointBreakRecorder::OnJointBreak);
}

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
    static inline Transform* s_Bob = nullptr;
    static inline float s_LastX = 0.0f;
    static inline std::vector<double> s_Crossings;
    static inline int s_JointID = 0, s_GoneAt = -1;
    static inline std::vector<float> s_Velocities;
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

// The hinge pendulum of the writer's scene, hinged 1 above its centre to the world and released
// at 5 degrees: its period, read from the transform after each of the player's fixed steps, is the
// closed form 2π √((1 + 0.004) / 9.81) · (1 + θ²/16) = 2.0110 s within 0.5 % over ten swings.
TEST_F(PlayerPhysics, AHingePendulumFromASceneSwingsWithItsClosedFormPeriod)
{
    constexpr float kStep = 0.02f;
    GetTimeManager().SetFixedDeltaTime(kStep);
    accept::LoadScene((std::filesystem::path(accept::SuiteFixtureFolder()) / accept::kHingePendulumScene).string());
    GameObject* bob = FindGameObjectNamed("Bob");
    ASSERT_NE(bob, nullptr);
    ASSERT_NE(bob->QueryComponent<HingeJoint>(), nullptr);
    ASSERT_NE(bob->QueryComponent<HingeJoint>()->GetKitJoint(), nullptr) << "the scene load made the kit joint";
    s_Bob = bob->GetTransformPtr();
    s_Crossings.clear();
    gFixedSteps = 0;
    s_LastX = s_Bob->GetPosition().x - 500.0f;
    s_InstalledFixedUpdate = gPlayerLoopCallbacks.PhysicsFixedUpdate;
    gPlayerLoopCallbacks.PhysicsFixedUpdate = [] {
        s_InstalledFixedUpdate();
        ++gFixedSteps;
        const float x = s_Bob->GetPosition().x - 500.0f;
        if (s_LastX > 0.0f && x <= 0.0f)
            s_Crossings.push_back((gFixedSteps - 1 + s_LastX / (s_LastX - x)) * kStep);
        s_LastX = x;
    };
    for (int pass = 0; pass < 6000 && s_Crossings.size() < 11; ++pass)
        ASSERT_TRUE(accept::RunPasses(1));
    gPlayerLoopCallbacks.PhysicsFixedUpdate = s_InstalledFixedUpdate;
    ASSERT_GE(s_Crossings.size(), 11u);
    const double start = 5.0 / 180.0 * M_PI;
    const double expected = 2.0 * M_PI * std::sqrt((1.0 + 0.004) / 9.81) * (1.0 + start * start / 16.0);
    const double period = (s_Crossings[10] - s_Crossings[0]) / 10.0;
    EXPECT_NEAR(period, expected, 0.005 * expected);
    DestroyObjectHighLevel(bob);
}

// A fixed joint of break force 10 holding a body without gravity that a constant force pulls
// with 20 N: it breaks within two fixed steps, the scene's script hears "OnJointBreak" once with a
// positive impulse, the joint component is gone and the freed body speeds up at 20 N / 1 kg.
TEST_F(PlayerPhysics, AFixedJointPulledPastItsBreakForceBreaksOnceAndFreesItsBody)
{
    constexpr float kStep = 0.02f;
    constexpr int kSteps = 6;
    GetTimeManager().SetFixedDeltaTime(kStep);
    accept::LoadScene((std::filesystem::path(accept::SuiteFixtureFolder()) / accept::kFixedJointBreakScene).string());
    GameObject* held = FindGameObjectNamed("Held");
    ASSERT_NE(held, nullptr);
    auto* joint = held->QueryComponent<FixedJoint>();
    ASSERT_NE(joint, nullptr);
    ASSERT_NE(joint->GetKitJoint(), nullptr) << "the scene load made the kit joint";
    s_JointID = joint->GetInstanceID();
    s_Body = held->QueryComponent<Rigidbody>();
    ASSERT_NE(s_Body, nullptr);
    SeenBreaks().clear();
    s_Velocities.clear();
    s_GoneAt = -1;
    gFixedSteps = 0;
    s_InstalledFixedUpdate = gPlayerLoopCallbacks.PhysicsFixedUpdate;
    gPlayerLoopCallbacks.PhysicsFixedUpdate = [] {
        ++gFixedSteps;
        s_InstalledFixedUpdate();
        s_Velocities.push_back(s_Body->GetVelocity().x);
        if (s_GoneAt < 0 && Object::IDToPointerNoThreadCheck(s_JointID) == nullptr)
            s_GoneAt = gFixedSteps;
    };
    for (int pass = 0; pass < 400 && gFixedSteps < kSteps; ++pass)
        ASSERT_TRUE(accept::RunPasses(1));
    gPlayerLoopCallbacks.PhysicsFixedUpdate = s_InstalledFixedUpdate;
    ASSERT_GE(gFixedSteps, kSteps);

    ASSERT_EQ(SeenBreaks().size(), 1u);
    EXPECT_GT(SeenBreaks()[0].impulse, 0.0f);
    EXPECT_LE(SeenBreaks()[0].step, 2);
    ASSERT_GT(s_GoneAt, 0) << "the broken joint's component is destroyed";
    EXPECT_LE(s_GoneAt, 2);
    EXPECT_EQ(held->QueryComponent<FixedJoint>(), nullptr);
    for (int step = s_GoneAt + 1; step < kSteps; ++step)
        EXPECT_NEAR(s_Velocities[step] - s_Velocities[step - 1], 20.0f * kStep, 1e-3f) << "step " << step + 1;
    DestroyObjectHighLevel(held);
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
    game::JointBreakRecorder::StaticClass();
}
} // namespace accept
