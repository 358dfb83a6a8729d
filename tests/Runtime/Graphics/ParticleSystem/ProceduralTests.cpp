// The closed-form fast-forward: which settings allow it, what the sub-steps record, how the
// particles are rebuilt at their ages, the bounds from the settings alone, and a fast-forward that
// matches the step-by-step simulation of the same system.
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ClampVelocityModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/CollisionModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ExternalForcesModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ForceModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/RotationBySpeedModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/RotationModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/SubModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/VelocityModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "tests/Runtime/Dynamics/DynamicsTestSupport.h"
#include "tests/Runtime/Graphics/ParticleSystem/ParticleWorldFixture.h"
#include "tests/Support/ParticleFrameDriver.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
// Checks which systems may have their particles computed directly from their ages, and that this
// gives the same picture as stepping through time. NewSystem makes plain systems whose motion is
// simple enough to work out by hand. The answer on whether a system qualifies is settled when it
// awakes, so a test that changes a deciding setting runs AwakeFromLoad again before it relies on
// that answer. From there emissions are kept as records of time, age and count, and the particles
// are rebuilt from these records.
class ProceduralTest : public PhysicsTest
{
protected:
    // A stopped local-space system: constant start values, shape off, fixed seed.
    ParticleSystem& NewSystem(float rate, float lifetime, float speed)
    {
        GameObject* go = NewObject("particles", Vector3f(0, 0, 0));
        auto* system = static_cast<ParticleSystem*>(AddComponent(*go, ClassID(ParticleSystem)));
        testsupport::MakePlainSystem(*system, rate, lifetime, speed);
        // Without gravity a particle moves only by its start speed, so its z position is speed
        // times age.
        system->GetInitialModule().SetGravityModifier(0.0f);
        system->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return *system;
    }
    static std::vector<float> SortedZ(const ParticleSystem& system)
    {
        std::vector<float> z;
        const ParticleSystemParticles& ps = const_cast<ParticleSystem&>(system).GetParticles();
        // The positions are sorted because the two ways of simulating need not store the particles
        // in the same order.
        for (size_t i = 0; i < ps.array_size(); ++i)
            z.push_back(ps.position[i].z);
        std::sort(z.begin(), z.end());
        return z;
    }
};

// The key times run from 0 to 1 while each value is 1. At least two keys are needed, since n = 1
// would divide by zero.
AnimationCurve KeysFromZeroToOne(int n)
{
    AnimationCurve curve;
    for (int i = 0; i < n; ++i)
        curve.GetKeys().push_back(AnimationCurve::Keyframe(float(i) / float(n - 1), 1.0f));
    // The keys were added directly to the container, so anything cached from the earlier state has
    // to be dropped.
    curve.InvalidateCache();
    return curve;
}

// Changes one setting at a time on an otherwise plain system. Curves are not barred as such: nine
// keys still qualify and ten do not, and the rotation cases fix that border from both sides.
TEST_F(ProceduralTest, EachBarringSettingKeepsTheSystemOffTheClosedForm)
{
    const auto curveOf = [](MinMaxCurve& c, int keys) {
        c.minMaxState = kMMCCurve;
        c.maxCurve() = KeysFromZeroToOne(keys);
    };
    const struct
    {
        const char* name;
        std::function<void(ParticleSystem&)> change;
        bool supported;
    } cases[] = {
        {"plain local-space system", [](ParticleSystem&) {}, true},
        {"world space", [](ParticleSystem& s) { s.GetReadOnlyState().moveWithTransform = false; }, false},
        {"lifetime a curve", [&](ParticleSystem& s) { curveOf(s.GetInitialModule().GetLifeTimeCurve(), 2); }, true},
        {"lifetime random between two curves",
         [](ParticleSystem& s) { s.GetInitialModule().GetLifeTimeCurve().minMaxState = kMMCTwoCurves; }, false},
        {"distance emission",
         [](ParticleSystem& s) { s.GetEmissionModule().GetEmissionData().type = kEmissionTypeDistance; }, false},
        {"external forces", [](ParticleSystem& s) { s.GetExternalForcesModule().SetEnabled(true); }, false},
        {"clamp velocity", [](ParticleSystem& s) { s.GetClampVelocityModule().SetEnabled(true); }, false},
        {"rotation by speed", [](ParticleSystem& s) { s.GetRotationBySpeedModule().SetEnabled(true); }, false},
        {"collision", [](ParticleSystem& s) { s.GetCollisionModule().SetEnabled(true); }, false},
        {"sub-emitters", [](ParticleSystem& s) { s.GetSubModule().SetEnabled(true); }, false},
        {"force randomized per frame",
         [](ParticleSystem& s) {
             s.GetForceModule().SetEnabled(true);
             s.GetForceModule().randomizePerFrame = true;
         },
         false},
        {"force with constant curves", [](ParticleSystem& s) { s.GetForceModule().SetEnabled(true); }, true},
        {"velocity with constant curves", [](ParticleSystem& s) { s.GetVelocityModule().SetEnabled(true); }, true},
        {"rotation curve of nine keys",
         [&](ParticleSystem& s) {
             s.GetRotationModule().SetEnabled(true);
             curveOf(s.GetRotationModule().curve, 9);
         },
         true},
        {"rotation curve of ten keys",
         [&](ParticleSystem& s) {
             s.GetRotationModule().SetEnabled(true);
             curveOf(s.GetRotationModule().curve, 10);
         },
         false},
        {"velocity z curve of ten keys",
         [&](ParticleSystem& s) {
             s.GetVelocityModule().SetEnabled(true);
             curveOf(s.GetVelocityModule().z, 10);
         },
         false},
    };
    for (const auto& c : cases)
    {
        // A new system for each case keeps the changes from adding up, so a refusal belongs to the
        // one setting named.
        ParticleSystem& system = NewSystem(10.0f, 1.0f, 1.0f);
        c.change(system);
        system.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // The fresh calculation and the answer given by the system have to agree after the awake
        // above.
        EXPECT_EQ(c.supported, system.DetermineSupportsProcedural()) << c.name;
        EXPECT_EQ(c.supported, system.CheckSupportsProcedural()) << c.name;
    }
}

TEST_F(ProceduralTest, NothingIsRecordedOnceTheRecordsReachTheLimit)
{
    ParticleSystem& system = NewSystem(0.0f, 10.0f, 0.0f);
    // With a limit of 5 the first call records 3 particles, the second only the 2 that still fit,
    // and the third adds no record at all, not even an empty one.
    system.GetInitialModule().SetMaxNumParticles(5);
    system.StartParticlesProcedural(0.02f, 0.02f, 3, 3);
    system.StartParticlesProcedural(0.04f, 0.02f, 3, 3);
    system.StartParticlesProcedural(0.06f, 0.02f, 3, 3);
    const std::vector<ParticleSystemEmitReplay>& replay = system.GetState().emitReplay;
    ASSERT_EQ(2u, replay.size());
    EXPECT_EQ(3, replay[0].count);
    EXPECT_EQ(2, replay[1].count) << "cut to the limit";
    EXPECT_FLOAT_EQ(0.04f, replay[1].time);
    EXPECT_EQ(0.0f, replay[1].age);
}

TEST_F(ProceduralTest, RebuildPlacesContinuousParticlesAlongTheSpacingAndBurstsAtTheEventsEnd)
{
    ParticleSystem& system = NewSystem(0.0f, 10.0f, 1.0f);
    ParticleSystemEmitReplay emit;
    emit.time = 1.0f;
    emit.age = 0.2f;
    emit.accumulator = 0.5f;
    emit.spacingDt = 0.01f;
    // Three of the five particles are spread over the step and the other two belong to a burst.
    emit.count = 5;
    emit.numContinuous = 3;
    ParticleSystemEmitReplay dead = emit;
    dead.age = 20.0f; // older than any lifetime: dropped from the list
    ParticleSystemState& state = system.GetState();
    state.emitReplay = {dead, emit};
    // Two records of five particles each. The total has to match the list, as dropping a record
    // takes its particles off again.
    state.emitReplayParticles = 10;
    ParticleSystem::UpdateProcedural(system, system.GetReadOnlyState(), state, system.GetParticles());
    ASSERT_EQ(1u, state.emitReplay.size());
    // Rebuilding does not advance the age of a record, so it can be repeated for the same moment.
    EXPECT_EQ(0.2f, state.emitReplay[0].age);
    EXPECT_EQ(5u, state.emitReplayParticles) << "the dropped record's particles no longer count";
    const ParticleSystemParticles& ps = system.GetParticles();
    ASSERT_EQ(5u, ps.array_size());
    // A continuous particle i has the age 0.2 + (0.5 + i) * 0.01, which gives 0.205, 0.215 and
    // 0.225. The two burst particles have exactly the record's age of 0.2.
    const float expected[] = {0.205f, 0.215f, 0.225f, 0.2f, 0.2f};
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_NEAR(expected[i], ps.position[i].z, 1e-6f) << i; // speed 1 along +z: the distance is the age
        EXPECT_NEAR(10.0f - expected[i], ps.lifetime[i], 1e-5f) << i;
    }
}

TEST_F(ProceduralTest, ClosedFormBoundsCoverTravelAndFallWithTheSizeMargin)
{
    PhysicsManager& physics = GetPhysicsManager();
    const Vector3f saved = physics.GetGravity();
    physics.SetGravity(Vector3f(0.0f, -10.0f, 0.0f));
    ParticleSystem& system = NewSystem(10.0f, 2.0f, 5.0f);
    system.GetInitialModule().SetGravityModifier(1.0f);
    system.GetInitialModule().GetSizeCurve().scalar = 1.0f;
    system.Play();
    ParticleSystem::Update(system, 0.5f, false, false);
    // Gravity is shared with other tests, so it is restored before the first ASSERT, which would
    // leave the function on failure.
    physics.SetGravity(saved);
    ASSERT_GT(system.GetParticleCount(), 0u);
    const ParticleSystemState& state = system.GetState();
    EXPECT_NEAR(-0.71f, state.minAABB.z, 1e-5f);
    // The box covers the whole lifetime and not just the 0.5 s simulated: 5 * 2 = 10 units of
    // travel along z and 0.5 * 10 * 2 * 2 = 20 units of fall along y, each widened by 0.71 times
    // the size of 1.
    EXPECT_NEAR(10.71f, state.maxAABB.z, 1e-5f);
    EXPECT_NEAR(-20.71f, state.minAABB.y, 1e-4f);
    EXPECT_NEAR(0.71f, state.maxAABB.y, 1e-5f);
    EXPECT_NEAR(-0.71f, state.minAABB.x, 1e-5f);
    EXPECT_NEAR(0.71f, state.maxAABB.x, 1e-5f);
}

TEST_F(ProceduralTest, FastForwardMatchesTheSameSystemSteppedOneStepAtATime)
{
    // Births come every 0.1 s. A lifetime of exactly 1 s would put deaths at the same moments as
    // births, where rounding could decide whether a particle still counts; 1.013 s keeps them
    // apart.
    ParticleSystem& procedural = NewSystem(10.0f, 1.013f, 5.0f);
    ParticleSystem& stepped = NewSystem(10.0f, 1.013f, 5.0f);
    stepped.GetExternalForcesModule().SetEnabled(true); // no wind zone: inert, but bars the closed form
    stepped.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    ASSERT_TRUE(procedural.CheckSupportsProcedural());
    ASSERT_FALSE(stepped.CheckSupportsProcedural());
    procedural.Simulate(3.0f, true);
    stepped.Simulate(3.0f, true);
    // The records show that the two systems really took different routes; otherwise the comparison
    // would only set a method against itself.
    EXPECT_FALSE(procedural.GetState().emitReplay.empty());
    EXPECT_TRUE(stepped.GetState().emitReplay.empty());
    const std::vector<float> a = SortedZ(procedural), b = SortedZ(stepped);
    ASSERT_EQ(b.size(), a.size());
    ASSERT_GT(a.size(), 5u);
    // A small tolerance is needed, because stepping adds up many rounded moves while the direct
    // way multiplies once.
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(b[i], a[i], 1e-4f) << i;
}

TEST_F(ProceduralTest, CulledWhileInvisibleAndFastForwardedOnItsReturn)
{
    testsupport::ParticleFrameDriver driver(0);
    ParticleSystem& culled = NewSystem(20.0f, 1.5f, 1.0f);
    ParticleSystem& kept = NewSystem(20.0f, 1.5f, 1.0f);
    for (ParticleSystem* system : {&culled, &kept})
    {
        AddComponent(system->GetGameObject(), ClassID(ParticleSystemRenderer));
        system->Play();
    }
    for (int i = 0; i < 50; ++i)
        driver.Frame(kFixedStep);
    ASSERT_GT(culled.GetParticleCount(), 15u);
    culled.RendererBecameInvisible();
    EXPECT_TRUE(culled.GetState().culled);
    // Culling drops the particles at once. They can be left out because the records and settings
    // are enough to rebuild them on return.
    EXPECT_EQ(0u, culled.GetParticleCount());
    EXPECT_EQ(-1, culled.GetManagerIndex()) << "no longer updated each frame";
    for (int i = 0; i < 500; ++i) // 10 s of game time
        driver.Frame(kFixedStep);
    EXPECT_EQ(0u, culled.GetParticleCount());
    // The driver's clock restarts every frame: the return reads the game time 10 s after the cull.
    GetTimeManager().SetTime(culled.GetState().cullTime + 10.0);
    culled.RendererBecameVisible();
    EXPECT_FALSE(culled.GetState().culled);
    EXPECT_NE(-1, culled.GetManagerIndex());
    // The system that stayed visible is the reference. One particle of difference is allowed,
    // since a birth or death may fall on either side of the moment of return.
    EXPECT_NEAR(double(kept.GetParticleCount()), double(culled.GetParticleCount()), 1.0);
    EXPECT_TRUE(culled.GetState().playing);
}

// A system that cannot be rebuilt from its settings must keep its particles when it goes out of
// view, because dropping them would lose their state for good.
TEST_F(ProceduralTest, BarredSystemIsNeverCulled)
{
    testsupport::ParticleFrameDriver driver(0);
    ParticleSystem& system = NewSystem(20.0f, 1.5f, 1.0f);
    system.GetExternalForcesModule().SetEnabled(true);
    // The module was enabled after the first awake, so a second one is needed for the system to
    // notice that it no longer qualifies.
    system.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    AddComponent(system.GetGameObject(), ClassID(ParticleSystemRenderer));
    system.Play();
    for (int i = 0; i < 20; ++i)
        driver.Frame(kFixedStep);
    const size_t count = system.GetParticleCount();
    ASSERT_GT(count, 0u);
    system.RendererBecameInvisible();
    EXPECT_FALSE(system.GetState().culled);
    // No frame runs between the two counts, so a difference could only come from the visibility
    // call.
    EXPECT_EQ(count, system.GetParticleCount());
}
} // namespace
