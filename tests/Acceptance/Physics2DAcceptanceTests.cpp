// The player runs 2D physics on its virtual clock: scenes written by the project's writer are
// loaded into the running player; a circle falls under gravity in the fixed steps, a body launched
// fast crosses the distance the settings allow in one step, a box resting on an edge ground reaches
// both objects' scripts as 2D collision messages, and a kinematic trigger over a collider without
// body reaches both scripts once as a trigger enter, and a polygon ring is convex pieces that a
// script's ray hits at the outer edge, with nothing in its hole.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Physics2D/Colliders2D.h"
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Physics2D.h"
#include "tests/Acceptance/PhysicsFixtures.h"
#include "tests/Acceptance/FixtureScenes.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"

// One 2D message a recorder's script received: its object, the message, the fixed step it came
// after, and what the script argument said.
struct Seen2D
{
    std::string object;
    std::string message;
    // Counted from 1 within a run of RunFixedSteps, because the counter goes up before the step's
    // own work sends its messages.
    int step;
    // Left empty for a trigger message, as are the normals, since a trigger hands over only the
    // other collider.
    KestoEngine::Vector2 relativeVelocity;
    std::vector<KestoEngine::Vector2> normals;
    std::string other;
};
std::vector<Seen2D>& Seen()
{
    // Built on first use and shared by all recorders and tests, so it keeps growing until a test
    // clears it.
    static std::vector<Seen2D> seen;
    return seen;
}
// Set to 0 and advanced by RunFixedSteps; the recorders read it to stamp their messages.
int gFixedSteps = 0;

namespace game
{
class Recorder2D : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Recorder2D, KestoEngine::ZedaDurerurod)
public:
    void OnCollisionEnter2D(KestoEngine::Collision2D* collision) { Record("OnCollisionEnter2D", collision); }
    void OnCollisionStay2D(KestoEngine::Collision2D* collision) { Record("OnCollisionStay2D", collision); }
    void OnTriggerEnter2D(KestoEngine::Collider2D* other)
    {
        Seen().push_back({Utf8(get_gameObject()->get_name()),
                          "OnTriggerEnter2D",
                          gFixedSteps,
                          {},
                          {},
                          Utf8(other->get_gameObject()->get_name())});
    }

private:
    void Record(const char* message, KestoEngine::Collision2D* collision)
    {
        // Everything is copied out of the script argument into plain values here, because the
        // tests read the records only after all steps have run.
        Seen2D seen{
            Utf8(get_gameObject()->get_name()), message, gFixedSteps,
            collision->get_relativeVelocity(),  {},      Utf8(collision->get_collider()->get_gameObject()->get_name())};
        for (const KestoEngine::ContactPoint2D& contact : *collision->get_contacts())
            seen.normals.push_back(contact.normal());
        Seen().push_back(seen);
    }
    static std::string Utf8(brask::String* text) { return text != nullptr ? text->ToUTF8() : std::string(); }
};
// The class name is the one the test passes to AddComponent, and the method names are the same
// strings the records carry and the test compares, so a rename has to reach all of them.
void Recorder2D::Register(brask::ClassBuilder<Recorder2D>& c)
{
    c.Name("", "Recorder2D")
        .Method("OnCollisionEnter2D", &Recorder2D::OnCollisionEnter2D)
        .Method("OnCollisionStay2D", &Recorder2D::OnCollisionStay2D)
        .Method("OnTriggerEnter2D", &Recorder2D::OnTriggerEnter2D);
}
} // namespace game

namespace
{
namespace K = KestoEngine;

using accept::FindGameObjectNamed;

class PlayerPhysics2D : public ::testing::Test
{
protected:
    // Runs once for the suite, so its tests share one player; what a test leaves in the scene is
    // still there for the next one.
    static void SetUpTestSuite() { s_Launched = accept::WriteFixturesAndLaunch(KESTO_MAKE_PHYSICS_FIXTURES); }
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test touches a player
        // that did not start.
        ASSERT_TRUE(s_Launched) << "the fixtures were not written or the player did not start";
        // The expected numbers below are worked out for 0.02 s: 50 steps are one second, and 6000
        // units a second would be 120 units in one step.
        GetTimeManager().SetFixedDeltaTime(0.02f);
    }

    // Runs passes until `steps` more 2D fixed steps ran, calling `after` after each.
    static void RunFixedSteps(int steps, void (*after)(int step) = nullptr)
    {
        // Wraps the player's own 2D hook: the replacement counts, runs the original, then calls
        // the observer, so the observer sees the state right after the step.
        s_Installed = gPlayerLoopCallbacks.Physics2DFixedUpdate;
        ASSERT_NE(s_Installed, nullptr);
        s_After = after;
        gFixedSteps = 0;
        gPlayerLoopCallbacks.Physics2DFixedUpdate = [] {
            ++gFixedSteps;
            s_Installed();
            if (s_After != nullptr)
                s_After(gFixedSteps);
        };
        // The pass limit ends the loop if fixed steps stop coming, for example after 1000 passes
        // for 50 steps. A pass is not assumed to run exactly one step, so the count may end above
        // the number asked for and callers must tolerate extra steps.
        for (int pass = 0; pass < 20 * steps && gFixedSteps < steps; ++pass)
            ASSERT_TRUE(accept::RunPasses(1));
        // Put back before the count is asserted, since a failing ASSERT returns at once.
        gPlayerLoopCallbacks.Physics2DFixedUpdate = s_Installed;
        ASSERT_GE(gFixedSteps, steps);
    }

    static inline bool s_Launched = false;
    static inline PlayerLoopCallbacks::Callback s_Installed = nullptr;
    // A plain function pointer, so the observers cannot capture; that is why the values they read
    // and write are statics of the fixture.
    static inline void (*s_After)(int) = nullptr;
    static inline Rigidbody2D* s_Body = nullptr;
    static inline float s_Height = 0.0f, s_Velocity = 0.0f;
    static inline Transform* s_Spring = nullptr;
    static inline Transform* s_Weight = nullptr;
    static inline float s_LastStretch = 0.0f, s_Farthest = 0.0f;
    static inline std::vector<double> s_Crossings;
};

TEST_F(PlayerPhysics2D, ACircleReleasedAtTenFallsByBox2DsIntegrationForFiftySteps)
{
    ASSERT_NE(GetPhysics2DSettings(), nullptr);
    // -1 means the journal has no such line.
    EXPECT_EQ(accept::FindLine(accept::JournalLines(), "Loading manager failed, creating from code 19"), -1)
        << "the player loads the 2D settings from mainData";
    accept::LoadScene((std::filesystem::path(accept::SuiteFixtureFolder()) / accept::kFallingCircleScene).string());
    GameObject* circle = FindGameObjectNamed("Circle");
    ASSERT_NE(circle, nullptr);
    s_Body = circle->QueryComponent<Rigidbody2D>();
    ASSERT_NE(s_Body, nullptr);
    ASSERT_NE(s_Body->GetBody(), nullptr);
    // Only step 50 is sampled, because the last pass may run further steps that would move the
    // circle on.
    RunFixedSteps(50, [](int step) {
        if (step == 50)
        {
            // By the sum checked below, 0.003924 · 1275 = 5.0031 has been fallen, leaving 4.9969;
            // the continuous formula would give 5.095, far outside the tolerance.
            s_Height = s_Body->GetGameObject().GetTransformPtr()->GetPosition().y;
            s_Velocity = s_Body->GetVelocity().y;
        }
    });
    // Velocity first, then position: 10 − g·h²·n(n+1)/2.
    EXPECT_NEAR(10.0f - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, s_Height, 1e-4f);
    // 50 steps of 0.02 s are one second of gravity.
    EXPECT_NEAR(-9.81f, s_Velocity, 1e-4f);
    DestroyObjectHighLevel(circle);
}

TEST_F(PlayerPhysics2D, ABodyLaunchedAtSixThousandUnitsASecondMovesAHundredInOneStep)
{
    K::GameObject* go = K::GameObject::New(brask::String::New("Launched"));
    go->get_transform()->set_position(K::Vector3(-300, 0, 0));
    ASSERT_NE(nullptr, go->AddComponent(brask::String::New("Rigidbody2D")));
    GameObject& engine = *FindGameObjectNamed("Launched");
    s_Body = engine.QueryComponent<Rigidbody2D>();
    // Without gravity the launch velocity is the only thing that moves the body.
    s_Body->SetGravityScale(0.0f);
    s_Body->SetVelocity(Vector2f(6000.0f, 0.0f));
    RunFixedSteps(1);
    // Unlimited, the step would end at -300 + 120 = -180; the limit cuts the travel to 100, hence
    // -200.
    EXPECT_NEAR(-200.0f, engine.GetTransformPtr()->GetPosition().x, 1e-3f);
    K::Object::DestroyImmediate(go);
}

TEST_F(PlayerPhysics2D, ABoxOnAnEdgeAndATriggerOverAColliderReachTheirScripts)
{
    // Done before the scene's objects are given the component, which AddComponent looks up by its
    // name.
    CreateMonoScriptFromScriptingType(reinterpret_cast<ScriptingClass*>(game::Recorder2D::StaticClass()));
    accept::LoadScene((std::filesystem::path(accept::SuiteFixtureFolder()) / accept::kBoxOnEdgeScene).string());
    for (const char* name : {"Ground", "Crate", "Zone", "Sensor"})
    {
        GameObject* go = FindGameObjectNamed(name);
        ASSERT_NE(go, nullptr) << name;
        ASSERT_NE(nullptr, AddComponent(*go, "Recorder2D")) << name;
    }
    // Cleared after the scripts are attached, so the records hold only what the counted steps
    // bring.
    Seen().clear();
    constexpr int kSteps = 30;
    RunFixedSteps(kSteps);

    int triggers = 0;
    for (const Seen2D& seen : Seen())
        if (seen.message == "OnTriggerEnter2D")
        {
            ++triggers;
            EXPECT_TRUE((seen.object == "Zone" && seen.other == "Sensor") ||
                        (seen.object == "Sensor" && seen.other == "Zone"))
                << seen.object << " heard " << seen.other;
        }
    // One enter for each side; a repeat in a later step would raise the count.
    EXPECT_EQ(2, triggers);
    for (const char* side : {"Crate", "Ground"})
    {
        SCOPED_TRACE(side);
        int enterStep = -1, enters = 0;
        // Indexed by step number, so slot 0 stays unused and steps 1 to 30 fit.
        std::vector<int> stays(kSteps + 2, 0);
        for (const Seen2D& seen : Seen())
        {
            // Steps past the thirtieth are dropped, which also keeps the index into stays in
            // range.
            if (seen.object != side || seen.step > kSteps)
                continue;
            if (seen.message == "OnCollisionEnter2D")
            {
                ++enters;
                enterStep = seen.step;
            }
            else if (seen.message == "OnCollisionStay2D")
                ++stays[seen.step];
        }
        EXPECT_EQ(1, enters);
        ASSERT_GT(enterStep, 0);
        // The step of the enter needs no stay; with an enter in step 1, steps 2 to 30 must each
        // bring exactly one.
        for (int step = enterStep + 1; step <= kSteps; ++step)
            EXPECT_EQ(1, stays[step]) << "step " << step;
    }
    // Both sides of each delivery in the same step: normals negated.
    int pairs = 0;
    const std::vector<Seen2D>& seen = Seen();
    // The two sides of one contact are expected as neighbouring records. Writing the bound as i +
    // 1 keeps an empty list from wrapping the unsigned size.
    for (size_t i = 0; i + 1 < seen.size(); ++i)
    {
        const Seen2D& a = seen[i];
        const Seen2D& b = seen[i + 1];
        // Trigger records carry no normals and are passed over.
        if (a.message != b.message || a.step != b.step || a.message.find("Collision") == std::string::npos)
            continue;
        ++pairs;
        ASSERT_EQ(a.normals.size(), b.normals.size());
        ASSERT_FALSE(a.normals.empty());
        EXPECT_TRUE(a.normals[0] == b.normals[0] * -1.0f);
        EXPECT_EQ(a.object, b.other);
    }
    // Guards against the loop passing without having compared anything; at least 15 pairs are
    // needed.
    EXPECT_GE(pairs, kSteps / 2);
    for (const char* name : {"Ground", "Crate", "Zone", "Sensor"})
        DestroyObjectHighLevel(FindGameObjectNamed(name));
}
// The joint scene: a spring joint of 1 Hz stretched 0.1 past its rest length swings once a second
// within 1 %, and a weight on a rope of 2 falls until the rope holds it, never beyond 2.01 from the
// rope's anchor.
TEST_F(PlayerPhysics2D, ASpringJointSwingsAtItsFrequencyAndARopeHoldsItsWeight)
{
    accept::LoadScene((std::filesystem::path(accept::SuiteFixtureFolder()) / accept::kSpringRopeScene).string());
    GameObject* spring = FindGameObjectNamed("Spring");
    GameObject* weight = FindGameObjectNamed("Rope weight");
    ASSERT_NE(spring, nullptr);
    ASSERT_NE(weight, nullptr);
    ASSERT_NE(spring->QueryComponent<SpringJoint2D>(), nullptr);
    ASSERT_NE(spring->QueryComponent<SpringJoint2D>()->GetJoint(), nullptr) << "the scene load made the joint";
    ASSERT_NE(weight->QueryComponent<DistanceJoint2D>(), nullptr);
    ASSERT_NE(weight->QueryComponent<DistanceJoint2D>()->GetJoint(), nullptr) << "the scene load made the joint";
    s_Spring = spring->GetTransformPtr();
    s_Weight = weight->GetTransformPtr();
    // The spring rests at x = 601; this first value gives step 1 something to compare with.
    s_LastStretch = s_Spring->GetPosition().x - 601.0f;
    s_Crossings.clear();
    s_Farthest = 0.0f;
    RunFixedSteps(300, [](int step) {
        const float stretch = s_Spring->GetPosition().x - 601.0f;
        // Only crossings from stretched to compressed count, one per swing. The moment is
        // interpolated between steps: 0.01 before and -0.03 at step 13 gives (12 + 0.25) · 0.02 =
        // 0.245 s.
        if (s_LastStretch > 0.0f && stretch <= 0.0f)
            s_Crossings.push_back((step - 1 + s_LastStretch / (s_LastStretch - stretch)) * 0.02);
        s_LastStretch = stretch;
        // Distance from the rope's anchor at (610, 10), keeping the largest seen after any step.
        const Vector3f p = s_Weight->GetPosition() - Vector3f(610.0f, 10.0f, 0.0f);
        s_Farthest = std::max(s_Farthest, std::sqrt(p.x * p.x + p.y * p.y));
    });
    // 300 steps are six seconds, so a 1 Hz spring has room for five crossings, which span four
    // whole swings.
    ASSERT_GE(s_Crossings.size(), 5u);
    EXPECT_NEAR((s_Crossings[4] - s_Crossings[0]) / 4.0, 1.0, 0.01);
    EXPECT_LE(s_Farthest, 2.01f);
    EXPECT_GT(s_Farthest, 1.9f) << "the weight fell until the rope held it";
    DestroyObjectHighLevel(spring);
    DestroyObjectHighLevel(weight);
}

TEST_F(PlayerPhysics2D, APolygonRingIsConvexPiecesAScriptRayHitsItsOuterEdgeAndItsHoleIsEmpty)
{
    accept::LoadScene((std::filesystem::path(accept::SuiteFixtureFolder()) / accept::kRingPolygonScene).string());
    GameObject* ring = FindGameObjectNamed("Ring");
    ASSERT_NE(ring, nullptr);
    auto* polygon = ring->QueryComponent<PolygonCollider2D>();
    ASSERT_NE(polygon, nullptr);
    // One path is the outer outline, the other the hole.
    ASSERT_EQ(2, polygon->GetPoly().GetPathCount()) << "the paths come back from the scene file";
    ASSERT_FALSE(polygon->GetFixtures().empty());
    float area = 0.0f;
    for (const b2Fixture* fixture : polygon->GetFixtures())
    {
        const auto* shape = static_cast<const b2PolygonShape*>(fixture->GetShape());
        // Eight is Box2D's usual vertex limit for one polygon.
        EXPECT_LE(shape->m_count, 8);
        b2MassData mass;
        // With density 1 the mass equals the area.
        shape->ComputeMass(&mass, 1.0f);
        area += mass.mass;
    }
    // The outline covers 16 and the hole 4, so a filled hole would show up as 16 instead of 12.
    EXPECT_NEAR(16.0f - 4.0f, area, 1e-4f);

    // A script's ray from the left, across the ring: the outer edge at x = 298.
    const K::RaycastHit2D hit = K::Physics2D::Raycast(K::Vector2(290, 0), K::Vector2(1, 0), 100.0f, -1);
    // Compares with the wrapper of the engine's own collider, so the hit must name this very ring.
    ASSERT_EQ(Scripting::ScriptingWrapperFor(polygon), hit.collider());
    EXPECT_NEAR(298.0f, hit.point().x, 1e-4f);
    EXPECT_NEAR(-1.0f, hit.normal().x, 1e-5f);
    std::vector<Collider2D*> found;
    // The ring's centre lies in the hole. The mask of -1 takes every layer and the huge depth
    // range excludes nothing, so 0 can only come from the shape.
    EXPECT_EQ(0, GetPhysics2DManager().OverlapPointAll(Vector2f(300, 0), -1, -1e30f, 1e30f, &found));
    // This point is in the solid part; the collider counts once although it has several fixtures.
    EXPECT_EQ(1, GetPhysics2DManager().OverlapPointAll(Vector2f(301.5f, 0), -1, -1e30f, 1e30f, &found));
    DestroyObjectHighLevel(ring);
}
} // namespace

namespace accept
{
void RegisterTestScripts()
{
    game::Recorder2D::StaticClass();
}
} // namespace accept
