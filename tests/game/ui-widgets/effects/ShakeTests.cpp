// The shake effects on a seeded engine random stream, stepped by hand in the fixed step; the return
// to rest waits one frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/ui-widgets/effects/Shakes.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"

namespace
{
using KestoEngine::Quaternion;
using KestoEngine::Vector3;
using Lines = std::vector<std::string>;
using effectstest::Calls;

// No axis is zero, so an object sent back to the origin cannot pass for one at rest.
const Vector3 kRest(10, 20, 30);

class Shakes : public effectstest::EffectsWorld
{
protected:
    void SetUp() override
    {
        EffectsWorld::SetUp();
        // The fixed seed makes the random offsets the same in every run. It is set after the base
        // set-up, which registers the math calls the shakes need.
        KestoEngine::Random::set_seed(1234);
    }
    KestoEngine::GameObject* NewRoot()
    {
        KestoEngine::GameObject* go = NewObject("root");
        go->get_transform()->set_localPosition(kRest);
        return go;
    }
    // The comparisons are exact, because a shake has to restore its stored rest and not merely
    // come near it. The rotation's w is left out: with x, y and z at zero a unit rotation turns
    // nothing, whichever sign w has.
    static void ExpectAtRest(KestoEngine::Transform* t)
    {
        EXPECT_EQ(kRest.x, t->get_localPosition().x);
        EXPECT_EQ(kRest.y, t->get_localPosition().y);
        EXPECT_EQ(kRest.z, t->get_localPosition().z);
        const Quaternion q = t->get_localRotation();
        EXPECT_EQ(0.0f, q.x);
        EXPECT_EQ(0.0f, q.y);
        EXPECT_EQ(0.0f, q.z);
    }
};

// With no strength the first step already disables the shake, but the end action has not run yet.
// Moving the object away beforehand shows that it returns to the rest taken when the component was
// added, not to its place at the end.
TEST_F(Shakes, AShakeEnabledWithNoStrengthReturnsToRestOneFrameLaterAndEnds)
{
    KestoEngine::GameObject* go = NewRoot();
    auto* shake = go->AddComponent<game::CCameraShakeLocal>();
    shake->SetEndCameraShakeAction(Act("A"));
    go->get_transform()->set_localPosition(Vector3(0, 0, 0)); // moved after its rest was taken
    shake->FixedUpdate();
    EXPECT_FALSE(shake->get_enabled());
    EXPECT_TRUE(Calls().empty());
    EndOfFrame();
    EndOfFrame();
    ExpectAtRest(go->get_transform());
    EXPECT_EQ(Lines{"A"}, Calls());
}

// The strength of 88 falls by 112 a second, so the shake lasts about 0.79 s; with a step of 0.02 s
// that would be some 39 steps. Two steps either way are allowed.
TEST_F(Shakes, ACriticalShakeMovesAtMostItsStrengthInXAndYNeverZAndEndsExactlyAtRest)
{
    KestoEngine::GameObject* go = NewRoot();
    auto* shake = go->AddComponent<game::CCameraShakeLocal>();
    shake->SetEndCameraShakeAction(Act("A"));
    shake->Shake(true);
    bool moved = false;
    int steps = 0;
    while (shake->get_enabled() && steps < 1000)
    {
        shake->FixedUpdate();
        ++steps;
        const Vector3 p = go->get_transform()->get_localPosition();
        EXPECT_LE(std::fabs(p.x - kRest.x), 88.0f);
        EXPECT_LE(std::fabs(p.y - kRest.y), 88.0f);
        EXPECT_EQ(kRest.z, p.z);
        // Without this flag a shake that never left its rest would pass all the limits above.
        moved |= p.x != kRest.x || p.y != kRest.y;
    }
    EXPECT_TRUE(moved);
    EXPECT_NEAR(88.0f / 112.0f / FixedStep(), steps, 2.0f);
    EndOfFrame();
    EndOfFrame();
    ExpectAtRest(go->get_transform());
    EXPECT_EQ(Lines{"A"}, Calls());
}

// After three steps the object is off its rest, and a rest taken anew at that moment would leave
// it displaced for good. The step count has to fit the new strength, 36 / 112 or about 0.32 s, and
// not the earlier 16.
TEST_F(Shakes, AStraightShakeOnARunningShakeRaisesTheStrengthAroundTheSameRest)
{
    KestoEngine::GameObject* go = NewRoot();
    auto* shake = go->AddComponent<game::CCameraShakeLocal>();
    shake->StartShake(16.0f, true);
    for (int i = 0; i < 3; ++i)
        shake->FixedUpdate();
    shake->StraightShake(36.0f); // taken while the object is off its rest
    int steps = 0;
    while (shake->get_enabled() && steps < 1000)
    {
        shake->FixedUpdate();
        ++steps;
    }
    EXPECT_NEAR(36.0f / 112.0f / FixedStep(), steps, 2.0f);
    EndOfFrame();
    EndOfFrame();
    ExpectAtRest(go->get_transform());
    EXPECT_FALSE(brask::IsAlive(shake)) << "asked to go when back at rest";
}

// Unlike the camera shake, this one neither ends nor runs its action when it is stepped without
// having been started. The ten idle steps must not spoil the later start, which ends at rest with
// the action run once.
TEST_F(Shakes, AnUnstartedPositionShakeStaysIdle)
{
    KestoEngine::GameObject* go = NewRoot();
    auto* shake = go->AddComponent<game::CShakePosition>();
    shake->SetEndCameraShakeAction(Act("A"));
    for (int i = 0; i < 10; ++i)
        shake->FixedUpdate();
    EndOfFrame();
    EXPECT_TRUE(shake->get_enabled());
    ExpectAtRest(go->get_transform());
    EXPECT_TRUE(Calls().empty());
    shake->StartShake(24.0f);
    for (int i = 0; i < 100 && shake->get_enabled(); ++i)
        shake->FixedUpdate();
    EndOfFrame();
    EndOfFrame();
    ExpectAtRest(go->get_transform());
    EXPECT_EQ(Lines{"A"}, Calls());
}

// The time is up before the first tick comes, so no offset is ever applied and the object is
// checked at rest after every step. The end action and the removal of the component must still
// follow.
TEST_F(Shakes, AConstantShakeWithATickLongerThanItsTimeNeverMovesAndStillEnds)
{
    KestoEngine::GameObject* go = NewRoot();
    auto* shake = go->AddComponent<game::CCameraShake2>();
    shake->SetEndCameraShakeAction(Act("A"));
    shake->StartShake(8.0f, 3.0f, 0.2f, 0.5f, true);
    for (int i = 0; i < 100 && shake->get_enabled(); ++i)
    {
        shake->FixedUpdate();
        ExpectAtRest(go->get_transform());
    }
    EndOfFrame();
    EndOfFrame();
    EXPECT_EQ(Lines{"A"}, Calls());
    EXPECT_FALSE(brask::IsAlive(shake));
}
} // namespace
