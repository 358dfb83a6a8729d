// Velocity, force and limit velocity on particle arrays: the evaluation forms and their random
// values, curve space, the limits, the per-step generator, and the closed forms against fine
// stepping.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Graphics/ParticleSystem/Modules/ClampVelocityModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ForceModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemCurveEval.h"
#include "Runtime/Graphics/ParticleSystem/Modules/RotationModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/VelocityModule.h"
#include "Runtime/Math/Quaternion.h"
#include "tests/Runtime/Graphics/ParticleSystem/Modules/ModuleTestParticles.h"

namespace
{
using namespace moduletests;

// Runs the motion modules directly on bare particle arrays, with no system or frame loop around
// them. The velocity module writes animatedVelocity, the force module adds to velocity, and the
// limit changes velocity so that the sum of both obeys it; tests zero the arrays between calls to
// see one call's share. Expected random values are rebuilt from a particle's stored seed plus the
// module's offset. The last test compares the closed forms, which jump straight to an age, with
// many small steps of the ordinary updates.
struct Step
{
    ParticleSystemReadOnlyState ro;
    ParticleSystemState state;
};

TEST(MotionModulesTest, VelocityAtHalfLifeOfALinearCurve)
{
    VelocityModule velocity;
    // A straight line from 0 to 2, which has the value 1 at half life.
    SetCurve(velocity.x, Curve({{0, 0, 2}, {1, 2, 2}}));
    SetCurve(velocity.y, Curve({{0, 0, 0}, {1, 0, 0}}));
    SetCurve(velocity.z, Curve({{0, 0, 0}, {1, 0, 0}}));
    Step s;
    ParticleSystemParticles ps;
    MakeParticles(ps, 1, 1.0f, {0.0f});
    for (int step = 1; step <= 32; ++step)
    {
        // 1/64 has an exact binary form, so 32 steps end at exactly 0.5 and the age can be
        // compared without a tolerance.
        ps.lifetime[0] -= 1.0f / 64;
        // Cleared in each step, so the final value is the curve at the last age and not a sum over
        // 32 steps.
        ps.animatedVelocity[0] = Vector3f(0, 0, 0);
        velocity.Update(s.ro, s.state, ps, 0, 1);
    }
    ASSERT_EQ(0.5f, NormalizedAge(ps, 0));
    EXPECT_NEAR(1.0f, ps.animatedVelocity[0].x, 1e-6f);
    // The update has to lower this flag itself. Code that relies on it would otherwise pass over
    // the values just written.
    EXPECT_FALSE(ps.animatedVelocityIsZero);
}

TEST(MotionModulesTest, RandomFormsRepeatPerParticleAndMixedStatesUseTheMaxPolynomial)
{
    // Both curves are flat, so age plays no part and the blend is simply 4 times the random
    // number.
    const AnimationCurve lo = Curve({{0, 0, 0}, {1, 0, 0}}), hi = Curve({{0, 4, 0}, {1, 4, 0}});
    VelocityModule velocity;
    for (MinMaxCurve* c : {&velocity.x, &velocity.y, &velocity.z})
        SetTwoCurves(*c, lo, hi);
    ASSERT_EQ(kEMOptimizedMinMax, GetCurveEvalMode(velocity.x, velocity.y, velocity.z));
    Step s;
    ParticleSystemParticles ps;
    MakeParticles(ps, 50, 2.0f, {0.5f});
    velocity.Update(s.ro, s.state, ps, 0, 50);
    const std::vector<Vector3f> first(ps.animatedVelocity.begin(), ps.animatedVelocity.end());
    for (Vector3f& v : ps.animatedVelocity)
        v = Vector3f(0, 0, 0);
    velocity.Update(s.ro, s.state, ps, 0, 50);
    float lowest = 4.0f, highest = 0.0f;
    for (size_t i = 0; i < 50; ++i)
    {
        // Exact equality holds because the random number is derived anew from the particle's seed
        // on each call, not drawn from a generator that moves on.
        EXPECT_EQ(first[i], ps.animatedVelocity[i]) << i;
        Rand r(ps.randomSeed[i] + kParticleSystemVelocityRandomOffset);
        // x takes the first draw after seeding. The blend is (1 - r) * 0 + r * 4, so r = 0.25
        // gives 1.
        EXPECT_FLOAT_EQ(4.0f * r.GetFloat(), ps.animatedVelocity[i].x);
        lowest = std::min(lowest, ps.animatedVelocity[i].x);
        highest = std::max(highest, ps.animatedVelocity[i].x);
    }
    // Values near both ends among 50 particles rule out one random number shared by all of them.
    EXPECT_LT(lowest, 1.0f);
    EXPECT_GT(highest, 3.0f);

    // y and z plain curves: one polynomial for all three, x loses its randomness.
    SetCurve(velocity.y, hi);
    SetCurve(velocity.z, hi);
    // One form is chosen for the three axes together. Once they are not all random, only the
    // maximum polynomial is read, so x becomes 4 for every particle.
    ASSERT_EQ(kEMOptimized, GetCurveEvalMode(velocity.x, velocity.y, velocity.z));
    for (Vector3f& v : ps.animatedVelocity)
        v = Vector3f(0, 0, 0);
    velocity.Update(s.ro, s.state, ps, 0, 50);
    for (size_t i = 0; i < 50; ++i)
        EXPECT_FLOAT_EQ(4.0f, ps.animatedVelocity[i].x) << i;
}

TEST(MotionModulesTest, SelectionOfTheEvaluationForm)
{
    MinMaxCurve scalar, curve, two, keyed;
    SetScalar(scalar, 2.0f);
    SetCurve(curve, Curve({{0, 0, 1}, {1, 1, 1}}));
    SetTwoCurves(two, Curve({{0, 0, 1}, {1, 1, 1}}), Curve({{0, 1, 1}, {1, 2, 1}}));
    SetCurve(keyed, Curve({{0, 0, 0}, {0.2f, 1, 0}, {0.5f, 0, 0}, {0.8f, 1, 0}, {1, 0, 0}}));
    // Five keys are too many for the polynomial form. The rows that expect the slow form depend on
    // this, so it is checked first.
    ASSERT_FALSE(keyed.isOptimizedCurve);
    struct Case
    {
        const MinMaxCurve *x, *y, *z;
        ParticleSystemCurveEvalMode mode;
    };
    // The three axes must agree for a special form: all scalar, or all random between polynomial
    // curves. Mixed polynomial curves use the maximum form, while one keyed curve, or a scalar
    // among curves, sends all three down the slow path.
    const Case cases[] = {{&scalar, &scalar, &scalar, kEMScalar},
                          {&two, &two, &two, kEMOptimizedMinMax},
                          {&two, &curve, &curve, kEMOptimized},
                          {&curve, &keyed, &curve, kEMSlow},
                          {&scalar, &curve, &curve, kEMSlow}};
    for (const Case& c : cases)
        EXPECT_EQ(c.mode, GetCurveEvalMode(*c.x, *c.y, *c.z));
    EXPECT_EQ(kEMScalar, GetCurveEvalMode(scalar));
    EXPECT_EQ(kEMOptimized, GetCurveEvalMode(curve));
    EXPECT_EQ(kEMOptimizedMinMax, GetCurveEvalMode(two));
    EXPECT_EQ(kEMSlow, GetCurveEvalMode(keyed));
}

TEST(MotionModulesTest, CurveSpaceFollowsTheEmitterWhenTheSpacesDiffer)
{
    Quaternionf turn = AxisAngleToQuaternion(Vector3f(0, 1, 0), 3.14159265f / 2);
    Step s;
    // The translation is deliberately not zero. A velocity is a direction, so 7, 8 and 9 must not
    // show up in the results.
    s.state.localToWorld.SetTRS(Vector3f(7, 8, 9), turn, Vector3f(1, 1, 1));
    const Vector3f local(1, 0, 0);
    // The quarter turn about y carries the x axis onto the z axis, so a missing rotation shows in
    // both checked components.
    const Vector3f world = s.state.localToWorld.MultiplyVector3(local);
    struct Case
    {
        bool worldSimulation, worldCurves;
        Vector3f expected;
    };
    // Only differing spaces need a rotation: local curves in a world simulation turn with the
    // emitter, and world curves in a local simulation turn back by the inverse. When both are the
    // same, the curve value is used as it is.
    const Case cases[] = {{true, false, world},
                          {false, false, local},
                          {true, true, local},
                          {false, true, world * -1.0f}}; // a quarter turn back sends x the other way
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.worldSimulation << c.worldCurves);
        VelocityModule velocity;
        SetScalar(velocity.x, 1.0f);
        SetScalar(velocity.y, 0.0f);
        SetScalar(velocity.z, 0.0f);
        velocity.inWorldSpace = c.worldCurves;
        // A simulation that moves with the transform is a local one, hence the negation.
        s.ro.moveWithTransform = !c.worldSimulation;
        ParticleSystemParticles ps;
        MakeParticles(ps, 1, 1.0f, {0.0f});
        velocity.Update(s.ro, s.state, ps, 0, 1);
        EXPECT_NEAR(c.expected.x, ps.animatedVelocity[0].x, 1e-6f);
        EXPECT_NEAR(c.expected.z, ps.animatedVelocity[0].z, 1e-6f);
    }
}

TEST(MotionModulesTest, LimitsByMagnitudeAndPerAxis)
{
    struct Case
    {
        const char* name;
        bool separateAxis;
        float dampen;
        Vector3f velocity;
        Vector3f expected;
    };
    // A limit of 2 (per axis: 2 on every axis).
    const Case cases[] = {
        {"dampen 0 never changes", false, 0.0f, Vector3f(0, 6, 8), Vector3f(0, 6, 8)},
        {"dampen 1 gives the limit", false, 1.0f, Vector3f(0, 6, 8), Vector3f(0, 1.2f, 1.6f)},
        {"half way", false, 0.5f, Vector3f(0, 6, 8), Vector3f(0, 3.6f, 4.8f)},
        {"at the limit it stays", false, 1.0f, Vector3f(0, 2, 0), Vector3f(0, 2, 0)},
        {"per axis, sign kept", true, 1.0f, Vector3f(-5, 1, 3), Vector3f(-2, 1, 2)},
        {"per axis dampen 0", true, 0.0f, Vector3f(-5, 1, 3), Vector3f(-5, 1, 3)},
        {"per axis at the limit", true, 1.0f, Vector3f(2, -2, 0), Vector3f(2, -2, 0)},
    };
    // (0, 6, 8) has length 10 against a limit of 2. Full dampen scales it by 0.2 to (0, 1.2, 1.6);
    // half dampen removes half of the excess 8, leaving length 6, which is (0, 3.6, 4.8). Per
    // axis, -5 becomes -2 and 1 is under the limit.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClampVelocityModule clamp;
        // The magnitude and the axis limits are all set to 2, so each case has its limit whichever
        // branch separateAxis selects.
        for (MinMaxCurve* curve : {&clamp.x, &clamp.y, &clamp.z, &clamp.magnitude})
            SetScalar(*curve, 2.0f);
        clamp.separateAxis = c.separateAxis;
        clamp.dampen = c.dampen;
        Step s;
        ParticleSystemParticles ps;
        MakeParticles(ps, 1, 1.0f, {0.25f});
        // Part of the total comes from animatedVelocity; velocity takes the rest.
        ps.animatedVelocity[0] = Vector3f(0.5f, 0, 0);
        ps.velocity[0] = c.velocity - ps.animatedVelocity[0];
        clamp.Update(s.ro, s.state, ps, 0, 1);
        // The limit applies to the sum. Checking velocity alone would be off by the animated 0.5
        // on x.
        const Vector3f total = ps.velocity[0] + ps.animatedVelocity[0];
        EXPECT_NEAR(c.expected.x, total.x, 1e-5f);
        EXPECT_NEAR(c.expected.y, total.y, 1e-5f);
        EXPECT_NEAR(c.expected.z, total.z, 1e-5f);
    }
}

TEST(MotionModulesTest, ATinyTotalUnderTheMagnitudeLimitCancelsTheAnimatedVelocity)
{
    ClampVelocityModule clamp;
    SetScalar(clamp.magnitude, 5.0f);
    Step s;
    ParticleSystemParticles ps;
    MakeParticles(ps, 1, 1.0f, {0.0f});
    ps.animatedVelocity[0] = Vector3f(1, 2, 3);
    // The sum is only 0.000005 long, too short to give a usable direction.
    ps.velocity[0] = Vector3f(-1, -2, -3) + Vector3f(0.000005f, 0, 0);
    clamp.Update(s.ro, s.state, ps, 0, 1);
    // The tiny rest is dropped, not kept: velocity becomes exactly the negative of the animated
    // velocity, so the sum is zero.
    EXPECT_EQ(Vector3f(-1, -2, -3), ps.velocity[0]);
}

TEST(MotionModulesTest, ANegativeLimitFromDiskStopsEveryMovingParticle)
{
    ClampVelocityModule clamp;
    SetScalar(clamp.magnitude, -3.0f);
    clamp.dampen = 4.0f;
    // Has to run before Update: it raises the limit from -3 to 0 and lowers dampen from 4 to 1.
    // Together these mean a full stop.
    clamp.CheckConsistency();
    EXPECT_EQ(0.0f, clamp.magnitude.scalar);
    EXPECT_EQ(1.0f, clamp.dampen);
    Step s;
    ParticleSystemParticles ps;
    MakeParticles(ps, 3, 1.0f, {0.1f});
    ps.velocity[0] = Vector3f(3, 0, 0);
    ps.velocity[1] = Vector3f(0, -0.5f, 2);
    clamp.Update(s.ro, s.state, ps, 0, 3);
    // Particle 2 was at rest from the start, so the loop also covers a zero-length velocity
    // against a zero limit.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(0.0f, SqrMagnitude(ps.velocity[i] + ps.animatedVelocity[i])) << i;
}

TEST(MotionModulesTest, ForceRandomizedPerFrameDiffersPerStepAndOtherwiseRepeats)
{
    // Flat curves at -1 and 1 make the force depend on the random number alone, so any difference
    // between two steps comes from the draw.
    const AnimationCurve lo = Curve({{0, -1, 0}, {1, -1, 0}}), hi = Curve({{0, 1, 0}, {1, 1, 0}});
    for (bool perFrame : {true, false})
    {
        SCOPED_TRACE(perFrame);
        ForceModule force;
        for (MinMaxCurve* c : {&force.x, &force.y, &force.z})
            SetTwoCurves(*c, lo, hi);
        force.randomizePerFrame = perFrame;
        Step s;
        ParticleSystemParticles ps;
        MakeParticles(ps, 1, 1.0f, {0.5f});
        force.Update(s.ro, s.state, ps, 0, 1, 0.5f);
        const Vector3f first = ps.velocity[0];
        force.Update(s.ro, s.state, ps, 0, 1, 0.5f);
        // The force adds to velocity, so the first step is taken off to get the second step's
        // share. In the repeating case this is exact, as doubling a float and subtracting it once
        // loses nothing.
        const Vector3f second = ps.velocity[0] - first;
        if (perFrame)
            EXPECT_NE(first, second);
        else
            EXPECT_EQ(first, second);
    }
}

// A state-3 curve built over curves that are not constant: the general evaluation takes their
// first keys, the velocity's polynomial and keyed forms the curves at the age.
TEST(MotionModulesTest, TwoConstantsOverChangingCurvesFollowEachPathsRule)
{
    // At half life the curves read 1 and 6, while their first keys are 0 and 4. With a random
    // number of 0.5 the two rules give 3.5 and 2, far enough apart to tell them from each other.
    const AnimationCurve lo = Curve({{0, 0, 2}, {1, 2, 2}}), hi = Curve({{0, 4, 4}, {1, 8, 4}});
    ParticleSystemParticles ps;
    MakeParticles(ps, 1, 1.0f, {0.5f});
    // Repeats the draw the module makes for this particle: its seed plus the velocity offset,
    // first value.
    Rand velocityRandom(ps.randomSeed[0] + kParticleSystemVelocityRandomOffset);
    const float rv = velocityRandom.GetFloat();
    const float atAge = (1.0f - rv) * 1.0f + rv * 6.0f;
    for (bool optimized : {true, false})
    {
        SCOPED_TRACE(optimized);
        VelocityModule velocity;
        for (MinMaxCurve* c : {&velocity.x, &velocity.y, &velocity.z})
        {
            SetTwoCurves(*c, lo, hi, kMMCTwoConstants);
            // Overrides the flag after the curves are built, so the same curves go through the
            // polynomial form once and the keyed form once. Both have to give the same value.
            c->isOptimizedCurve = optimized;
        }
        ASSERT_EQ(optimized ? kEMOptimizedMinMax : kEMSlow, GetCurveEvalMode(velocity.x, velocity.y, velocity.z));
        Step s;
        ps.animatedVelocity[0] = Vector3f(0, 0, 0);
        velocity.Update(s.ro, s.state, ps, 0, 1);
        EXPECT_NEAR(atAge, ps.animatedVelocity[0].x, 1e-5f);
    }

    ClampVelocityModule clamp;
    clamp.separateAxis = true;
    for (MinMaxCurve* c : {&clamp.x, &clamp.y, &clamp.z})
        SetTwoCurves(*c, lo, hi, kMMCTwoConstants);
    Rand clampRandom(ps.randomSeed[0] + kParticleSystemClampVelocityRandomOffset);
    // The limit uses its own offset, so this number differs from the one behind the velocity even
    // though the particle's seed is the same.
    const float rc = clampRandom.GetFloat();
    // The general evaluation takes the first keys, so the limit is 4 times the random number at
    // any age.
    const float firstKeys = (1.0f - rc) * 0.0f + rc * 4.0f;
    Step s;
    ps.animatedVelocity[0] = Vector3f(0, 0, 0);
    // 100 is far above any limit between 0 and 4, so the limit always acts. Dampen is left at its
    // default, which has to bring the speed all the way down for the result to equal the limit.
    ps.velocity[0] = Vector3f(100, 0, 0);
    clamp.Update(s.ro, s.state, ps, 0, 1);
    EXPECT_NEAR(firstKeys, ps.velocity[0].x, 1e-4f);
}

// The closed forms against stepping the same curves by 1/1024 s: velocity (position from its
// value), force (velocity and position from the acceleration) and rotation.
TEST(MotionModulesTest, IntegratedFormsMatchFineStepping)
{
    const float life = 2.0f, dt = 1.0f / 1024;
    for (bool optimized : {true, false})
    {
        SCOPED_TRACE(optimized);
        const AnimationCurve rising = Curve({{0, -1, 3}, {1, 2, 3}});
        // The three-key bump fits the polynomial form, the five-key one does not, so the two
        // rounds cover both closed forms.
        const AnimationCurve bump = optimized
                                        ? Curve({{0, 0, 4}, {0.5f, 1, 0}, {1, 0, -4}})
                                        : Curve({{0, 0, 4}, {0.25f, 1, 0}, {0.5f, 0, 0}, {0.75f, 1, 0}, {1, 0, -4}});
        VelocityModule velocity;
        ForceModule force;
        RotationModule rotation;
        // Every axis random between two curves (two of them equal), so stepping blends like the
        // closed form does.
        SetTwoCurves(velocity.x, rising, rising);
        SetTwoCurves(velocity.y, bump, bump);
        SetTwoCurves(velocity.z, rising, bump);
        SetTwoCurves(force.x, bump, bump);
        SetTwoCurves(force.y, rising, rising);
        SetTwoCurves(force.z, bump, rising);
        SetTwoCurves(rotation.curve, rising, bump);
        ASSERT_EQ(optimized, velocity.y.isOptimizedCurve);

        // The last age equals the lifetime, so the closed forms are also checked at the very end
        // of their curves.
        const std::vector<float> ages = {0.25f, 0.8f, 1.3f, 2.0f};
        Step s;
        ParticleSystemParticles closed;
        MakeParticles(closed, ages.size(), life, ages);
        closed.SetUsesRotationalSpeed();
        // Positions, velocities and angles start at zero, so after these calls they hold the
        // integrals from birth to each particle's age.
        velocity.UpdateProcedural(s.ro, s.state, closed);
        force.UpdateProcedural(s.ro, s.state, closed);
        rotation.UpdateProcedural(s.state, closed);

        for (size_t i = 0; i < ages.size(); ++i)
        {
            SCOPED_TRACE(ages[i]);
            ParticleSystemParticles stepped;
            // All the particles are made again although only the i-th is stepped. Seeds are drawn
            // in order, so this gives particle i the same seed, and so the same blend, as its
            // closed counterpart.
            MakeParticles(stepped, ages.size(), life, ages);
            stepped.SetUsesRotationalSpeed();
            stepped.lifetime[i] = life;
            Vector3f position(0, 0, 0), forced(0, 0, 0), forcedPosition(0, 0, 0);
            float angle = 0.0f;
            // Rounded to whole steps: an age of 0.8 is 819.2 steps and becomes 819. The missing
            // fifth of a step is about 0.0002 s and fits within the tolerance.
            const int steps = int(ages[i] / dt + 0.5f);
            for (int k = 0; k < steps; ++k)
            {
                // Midpoint rule: the values in the middle of each step.
                stepped.lifetime[i] = life - (float(k) + 0.5f) * dt;
                // Both velocities are cleared in each step, so they hold only what the modules add
                // in it.
                stepped.animatedVelocity[i] = stepped.velocity[i] = Vector3f(0, 0, 0);
                stepped.rotationalSpeed[i] = 0.0f;
                velocity.Update(s.ro, s.state, stepped, i, i + 1);
                force.Update(s.ro, s.state, stepped, i, i + 1, dt);
                rotation.Update(s.ro, s.state, stepped, i, i + 1);
                position += stepped.animatedVelocity[i] * dt;
                // Within a step the speed grows evenly, so position moves by the speed at its
                // start plus half of the gain. This line has to come before the gain is added to
                // forced, or the gain would count one and a half times.
                forcedPosition += (forced + stepped.velocity[i] * 0.5f) * dt;
                forced += stepped.velocity[i];
                angle += stepped.rotationalSpeed[i] * dt;
            }
            const float tolerance = 2e-3f;
            for (int k = 0; k < 3; ++k)
            {
                // The closed position holds the shares of velocity and force together, so the two
                // stepped sums are added before comparing.
                EXPECT_NEAR(position[k] + forcedPosition[k], closed.position[i][k], tolerance) << "axis " << k;
                // Only the force appears here: the velocity module's closed form moves the
                // position and leaves the stored velocity alone.
                EXPECT_NEAR(forced[k], closed.velocity[i][k], tolerance) << "axis " << k;
            }
            EXPECT_NEAR(angle, closed.rotation[i], tolerance);
        }
    }
}
} // namespace
