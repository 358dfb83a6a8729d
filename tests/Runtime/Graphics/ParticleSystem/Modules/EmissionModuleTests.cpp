// The emission computation: rate over time with its carry-over, bursts around the loop's end,
// distance emission and the clamps after reading.
#include "Runtime/Graphics/ParticleSystem/Modules/EmissionModule.h"

#include <gtest/gtest.h>

namespace
{
// Hands hand-picked time intervals to EmissionModule::Emit and checks how many particles come out
// and what stays in the emission state. The state belongs to the caller and carries the fraction
// of a particle from one call to the next, so a test that needs a clean start makes a new one. An
// interval whose start is greater than its end stands for a step that wraps around the end of the
// loop. The last test leaves Emit aside and checks the clamping of the data.
struct Interval
{
    float from, to, dt;
};

size_t EmitOnce(const ParticleSystemEmissionData& data, ParticleSystemEmissionState& state, Interval i,
                float length = 5.0f, Vector3f velocity = Vector3f(0, 0, 0))
{
    // Emit reports through these references. The continuous count is dropped here; the burst test
    // calls Emit itself because it needs it.
    size_t count = 0, continuous = 0;
    EmissionModule::Emit(state, count, continuous, data, velocity, i.from, i.to, i.dt, length);
    return count;
}

TEST(EmissionModuleTest, RateCarriesItsFractionOver)
{
    ParticleSystemEmissionData data;
    data.rate.scalar = 10.0f;
    ParticleSystemEmissionState state;
    // 10 per second for 0.1 s is exactly one particle, so no fraction is left over.
    EXPECT_EQ(1u, EmitOnce(data, state, {0.0f, 0.1f, 0.1f}));
    EXPECT_NEAR(0.0f, state.toEmitAccumulator, 1e-6);
    EXPECT_FLOAT_EQ(1.0f, state.particleSpacing);

    ParticleSystemEmissionState halves;
    // Half a particle emits nothing and stays in the state; the next half step brings the sum to
    // 1. Without the carry-over a low rate at a high frame rate would never emit.
    EXPECT_EQ(0u, EmitOnce(data, halves, {0.0f, 0.05f, 0.05f}));
    EXPECT_NEAR(0.5f, halves.toEmitAccumulator, 1e-6);
    EXPECT_EQ(1u, EmitOnce(data, halves, {0.05f, 0.1f, 0.05f}));
}

TEST(EmissionModuleTest, BurstsAroundTheEndOfTheLoop)
{
    const struct
    {
        const char* name;
        float burstTime;
        Interval interval;
        size_t expected;
    } cases[] = {
        {"at 0, wrapped interval", 0.0f, {1.99f, 0.01f, 0.02f}, 30},
        {"at 2, wrapped interval", 2.0f, {1.99f, 0.01f, 0.02f}, 30},
        {"at 2, interval up to the end", 2.0f, {1.98f, 2.0f, 0.02f}, 0},
        {"at 1, interval starting there", 1.0f, {1.0f, 1.02f, 0.02f}, 30},
        {"at 1, interval ending there", 1.0f, {0.98f, 1.0f, 0.02f}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParticleSystemEmissionData data;
        // No continuous emission, so the whole count is the burst. Its size is not set, so the 30
        // expected above is the default burst count.
        data.rate.scalar = 0.0f;
        data.burstCount = 1;
        data.burstTime[0] = c.burstTime;
        ParticleSystemEmissionState state;
        size_t count = 0, continuous = 0;
        // The interval includes its start and excludes its end, so a burst at 1 on the border of
        // two steps fires once, in the second. With a loop length of 2, the wrapped step from 1.99
        // to 0.01 covers both a burst at 2 and one at 0.
        EmissionModule::Emit(state, count, continuous, data, Vector3f(0, 0, 0), c.interval.from, c.interval.to,
                             c.interval.dt, 2.0f);
        EXPECT_EQ(c.expected, count);
        EXPECT_EQ(0u, continuous) << "bursts are not continuous";
    }
}

TEST(EmissionModuleTest, DistanceAndRandomModes)
{
    ParticleSystemEmissionData distance;
    distance.type = kEmissionTypeDistance;
    distance.rate.scalar = 2.0f;
    ParticleSystemEmissionState state;
    // The emitter is at rest by default, so no distance is covered and nothing is emitted, however
    // much time passes.
    EXPECT_EQ(0u, EmitOnce(distance, state, {0.0f, 0.1f, 0.1f}));
    EXPECT_EQ(1.0f, state.particleSpacing);
    EXPECT_EQ(2u, EmitOnce(distance, state, {0.1f, 0.2f, 0.1f}, 5.0f, Vector3f(0, 0, 10)))
        << "10 units per second for 0.1 s at 2 per unit";

    // Random between two curves always emits at the maximum curve.
    ParticleSystemEmissionData random;
    random.rate.minMaxState = kMMCTwoCurves;
    random.rate.scalar = 5.0f;
    ParticleSystemEmissionState randomState;
    // The maximum gives 5 per second for one second. A random blend with the minimum would make
    // the count vary.
    EXPECT_EQ(5u, EmitOnce(random, randomState, {0.0f, 1.0f, 1.0f}));
}

TEST(EmissionModuleTest, ConsistencyClampsRateBurstTimesAndBurstCount)
{
    EmissionModule module;
    ParticleSystemEmissionData& data = module.GetEmissionData();
    data.rate.scalar = -3.0f;
    data.burstCount = 2;
    data.burstTime[0] = -1.0f;
    data.burstTime[1] = 0.5f;
    // With a burst count of 2 this slot is not in use, so clamping has to stop before it.
    data.burstTime[2] = -2.0f;
    module.CheckConsistency();
    EXPECT_EQ(0.0f, data.rate.scalar);
    EXPECT_EQ(0.0f, data.burstTime[0]);
    EXPECT_EQ(0.5f, data.burstTime[1]);
    EXPECT_EQ(-2.0f, data.burstTime[2]) << "unused slots stay";
    data.burstCount = 9;
    module.CheckConsistency();
    // The count is limited to the four slots, so loops over the bursts stay inside the arrays.
    EXPECT_EQ(4, data.burstCount);
}
} // namespace
