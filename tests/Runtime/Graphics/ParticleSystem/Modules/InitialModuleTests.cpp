// Start values of new particles from the module's own generator, the procedural emission, the
// per-step update and the clamps.
#include "Runtime/Graphics/ParticleSystem/Modules/InitialModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemParticles.h"

#include <gtest/gtest.h>

namespace
{
// Fills particles with the initial module and checks them against a second generator with the same
// seed that repeats the module's draws. Each seeded test calls ResetSeed before Start or
// GenerateProcedural, since the results depend on the generator's position as much as on the seed.
// The order and number of draws per particle are therefore part of what is tested: one draw more
// or less shifts the values of the particles that follow. The remaining tests cover the per-step
// clearing of arrays, gravity and the clamps, where no draws are compared.
void SetConstants(MinMaxCurve& curve, float lo, float hi)
{
    curve.minMaxState = kMMCTwoConstants;
    curve.scalar = 1.0f;
    SetPolynomialCurveToValue(curve.minCurve(), curve.polyCurves.min, lo);
    SetPolynomialCurveToValue(curve.maxCurve(), curve.polyCurves.max, hi);
}

TEST(InitialModuleTest, StartDrawsOneValueForAllStartValuesAndThenTheSeed)
{
    ParticleSystemReadOnlyState ro;
    ro.randomSeed = 77;
    ParticleSystemState state;
    InitialModule module;
    SetConstants(module.GetLifeTimeCurve(), 1.0f, 3.0f);
    SetConstants(module.GetSizeCurve(), -1.0f, 1.0f);
    module.ResetSeed(ro);
    ParticleSystemParticles ps;
    // Switched on before the resize and before Start, so that there is an axis per particle to
    // fill and to read below.
    ps.SetUsesAxisOfRotation();
    ps.array_resize(2);
    Matrix4x4f m;
    m.SetTranslate(Vector3f(1, 2, 3));
    module.Start(ro, state, ps, m, 0, 0.0f);

    Rand expected(77);
    for (size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        // One draw feeds both lifetime and size, so the two are linked within a particle. With r =
        // 0.25 the lifetime is 1 + 0.5 = 1.5 and the size is -1 + 0.5 = -0.5, which is raised to
        // 0.
        const float r = expected.GetFloat();
        EXPECT_FLOAT_EQ(1.0f + 2.0f * r, ps.lifetime[i]);
        EXPECT_EQ(ps.lifetime[i], ps.startLifetime[i]);
        EXPECT_FLOAT_EQ(std::max(-1.0f + 2.0f * r, 0.0f), ps.size[i]);
        // The particle's own seed is the next draw after the shared one. It has to be taken in
        // this order or the second particle no longer matches.
        EXPECT_EQ(expected.Get(), ps.randomSeed[i]);
        EXPECT_EQ(Vector3f(1, 2, 3), ps.position[i]);
        EXPECT_EQ(Vector3f(0, 0, 1), ps.velocity[i]);
        EXPECT_EQ(Vector3f(0, 0, 1), ps.axisOfRotation[i]);
    }

    // A restart reproduces the values.
    module.ResetSeed(ro);
    // These particles have no axis of rotation, so the match also shows that the optional array
    // costs no draw.
    ParticleSystemParticles again;
    again.array_resize(2);
    module.Start(ro, state, again, m, 0, 0.0f);
    // The second particle's seed is the fourth draw, so it agrees only if the draws before it were
    // the same in number.
    EXPECT_EQ(ps.randomSeed[1], again.randomSeed[1]);
}

TEST(InitialModuleTest, UnseededSystemsTakeTheGlobalCounter)
{
    // Puts the counter at a known start, which makes 4920 and 4921 predictable. The reset at the
    // end keeps the two seeds used here from shifting later tests.
    ResetGlobalRandomSeedForTests();
    ParticleSystemReadOnlyState ro;
    InitialModule a, b;
    a.ResetSeed(ro);
    b.ResetSeed(ro);
    // No seed is set in the read-only state, so each ResetSeed takes the next counter value, and
    // two unseeded systems differ.
    EXPECT_EQ(Rand(4920), a.GetRandom());
    EXPECT_EQ(Rand(4921), b.GetRandom());
    ResetGlobalRandomSeedForTests();
}

TEST(InitialModuleTest, ProceduralKeepsRemainingZeroAndDropsBelow)
{
    const struct
    {
        const char* name;
        float age;
        size_t created;
    } cases[] = {{"remaining exactly 0", 1.0f, 1}, {"remaining below 0", 1.0f + 1e-6f, 0}, {"young", 0.25f, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParticleSystemReadOnlyState ro;
        ro.randomSeed = 5;
        ParticleSystemState state;
        InitialModule module;
        module.ResetSeed(ro);
        ParticleSystemParticles ps;
        ParticleSystemEmitReplay emit;
        emit.age = c.age;
        emit.count = 1;
        // The remaining lifetime is the default 1 minus the age. An age of 1 leaves exactly 0 and
        // the particle is kept; 1e-6 more leaves a negative rest and nothing is added to the
        // arrays.
        module.GenerateProcedural(ro, state, ps, emit);
        ASSERT_EQ(c.created, ps.array_size());
        Rand expected(5);
        // The first draw is needed to learn the lifetime, so it happens even for a particle that
        // is then dropped.
        expected.Get();
        if (c.created == 1)
        {
            EXPECT_EQ(1.0f - c.age, ps.lifetime[0]);
            EXPECT_EQ(1.0f, ps.startLifetime[0]);
            // The second draw is taken only once the particle is known to be kept.
            expected.Get();
        }
        EXPECT_EQ(expected, module.GetRandom()) << "a skipped particle consumes only its first draw";
    }
}

TEST(InitialModuleTest, UpdateClearsTheStepArraysAndGravityNeedsPhysics)
{
    ParticleSystemReadOnlyState ro;
    ParticleSystemState state;
    InitialModule module;
    module.SetGravityModifier(5.0f);
    EXPECT_EQ(Vector3f(0, 0, 0), module.GetGravity(ro, state)) << "no physics module";
    ParticleSystemParticles ps;
    ps.SetUsesRotationalSpeed();
    ps.array_resize(2);
    for (size_t i = 0; i < 2; ++i)
    {
        ps.velocity[i] = Vector3f(1, 0, 0);
        ps.animatedVelocity[i] = Vector3f(2, 2, 2);
        ps.rotationalSpeed[i] = 3.0f;
    }
    // The range is 0 up to but not including 1, so particle 1 keeps its values. Velocity carries
    // over between steps, while animated velocity and rotational speed are built up afresh in each
    // one and have to start at zero.
    module.Update(ro, state, ps, 0, 1, 0.1f);
    EXPECT_EQ(Vector3f(1, 0, 0), ps.velocity[0]);
    EXPECT_EQ(Vector3f(0, 0, 0), ps.animatedVelocity[0]);
    EXPECT_EQ(0.0f, ps.rotationalSpeed[0]);
    EXPECT_EQ(Vector3f(2, 2, 2), ps.animatedVelocity[1]) << "outside the range";
}

TEST(InitialModuleTest, ConsistencyClampsLifetimeSizeAndCap)
{
    const struct
    {
        const char* name;
        float lifetime, size;
        int cap;
        float expectedLifetime, expectedSize;
        int expectedCap;
    } cases[] = {
        {"small", 0.01f, -1.0f, -5, 0.05f, 0.0f, 0},
        {"large", 1e6f, 2.0f, 10, 100000.0f, 2.0f, 10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        InitialModule module;
        module.GetLifeTimeCurve().scalar = c.lifetime;
        module.GetSizeCurve().scalar = c.size;
        module.SetMaxNumParticles(c.cap);
        // Lifetime is kept between 0.05 and 100000, while a negative size or particle cap becomes
        // 0. The ordinary size 2 and cap 10 pass through unchanged.
        module.CheckConsistency();
        EXPECT_EQ(c.expectedLifetime, module.GetLifeTimeCurve().scalar);
        EXPECT_EQ(c.expectedSize, module.GetSizeCurve().scalar);
        EXPECT_EQ(c.expectedCap, module.GetMaxNumParticles());
    }
}
} // namespace
