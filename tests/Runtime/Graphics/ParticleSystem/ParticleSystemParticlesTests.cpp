// The structure-of-arrays particle storage: resizing with the optional arrays, removal by
// assignment, swapping and merging a staging storage.
#include "Runtime/Graphics/ParticleSystem/ParticleSystemParticles.h"

#include <gtest/gtest.h>

namespace
{
// Particle i carries i in every attribute, so a moved particle shows where it came from.
void Fill(ParticleSystemParticles& p, size_t n, float base = 0.0f)
{
    // The resize comes first, because the loop writes by index into every array in use. An
    // optional array that is switched off has no elements, hence the checks before those writes.
    p.array_resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        const float v = base + float(i);
        p.position[i] = p.velocity[i] = p.animatedVelocity[i] = Vector3f(v, v, v);
        p.rotation[i] = p.size[i] = p.lifetime[i] = p.startLifetime[i] = v;
        // The channel is 8 bits wide, so base + n has to stay below 256 for the red value to
        // identify a particle.
        p.color[i] = ColorRGBA32(uint8_t(v), 0, 0, 255);
        p.randomSeed[i] = uint32_t(v);
        if (p.usesRotationalSpeed)
            p.rotationalSpeed[i] = v;
        if (p.usesAxisOfRotation)
            p.axisOfRotation[i] = Vector3f(v, 0, 0);
        for (int a = 0; a < p.numEmitAccumulators; ++a)
            p.emitAccumulator[a][i] = v;
    }
}

void ExpectAllArraysSized(const ParticleSystemParticles& p, size_t n)
{
    EXPECT_EQ(n, p.array_size());
    for (size_t s : {p.velocity.size(), p.animatedVelocity.size(), p.rotation.size(), p.size.size(), p.color.size(),
                     p.randomSeed.size(), p.lifetime.size(), p.startLifetime.size()})
        EXPECT_EQ(n, s);
    // An optional array that is not in use must be empty, not merely ignored. Accumulators are
    // checked only below the current count.
    EXPECT_EQ(p.usesRotationalSpeed ? n : 0, p.rotationalSpeed.size());
    EXPECT_EQ(p.usesAxisOfRotation ? n : 0, p.axisOfRotation.size());
    for (int a = 0; a < p.numEmitAccumulators; ++a)
        EXPECT_EQ(n, p.emitAccumulator[a].size());
}

TEST(ParticleSystemParticlesTest, ResizingToZeroAndBackKeepsTheOptionalArrays)
{
    ParticleSystemParticles p;
    // The size is static, so it does not depend on the arrays p has in use. The sum is 36 for
    // three vectors, 16 for four floats, 8 for colour and seed, 12 for the axis, 4 for rotational
    // speed and 8 for two accumulators.
    EXPECT_EQ(84u, ParticleSystemParticles::GetParticleSize());
    Fill(p, 4);
    // Switching an array on while four particles exist must size it at once and give those
    // particles start values: an upward axis and zeros.
    p.SetUsesAxisOfRotation();
    p.SetUsesRotationalSpeed();
    p.SetUsesEmitAccumulator(2);
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(Vector3f(0, 1, 0), p.axisOfRotation[i]);
        EXPECT_EQ(0.0f, p.rotationalSpeed[i]);
        EXPECT_EQ(0.0f, p.emitAccumulator[1][i]);
    }
    // At size zero an optional array in use looks the same as an unused one. Only the flags can
    // tell the next resize which arrays to grow.
    p.array_resize(0);
    ExpectAllArraysSized(p, 0);
    p.array_resize(7);
    EXPECT_TRUE(p.usesAxisOfRotation);
    EXPECT_TRUE(p.usesRotationalSpeed);
    ExpectAllArraysSized(p, 7);
}

TEST(ParticleSystemParticlesTest, LoweringTheAccumulatorCountKeepsTheArrayButIgnoresIt)
{
    ParticleSystemParticles p;
    Fill(p, 5);
    p.SetUsesEmitAccumulator(2);
    ASSERT_EQ(5u, p.emitAccumulator[1].size());
    p.SetUsesEmitAccumulator(1);
    EXPECT_EQ(1, p.numEmitAccumulators);
    // Index 4 is the last slot of the ignored array, which keeps five elements while the others
    // grow to eight. Assigning particle 0 to 4 would replace the 42 if the array were still
    // handled.
    p.emitAccumulator[1][4] = 42.0f;
    p.array_resize(8);
    EXPECT_EQ(5u, p.emitAccumulator[1].size()) << "resize leaves the ignored array alone";
    p.element_assign(4, 0);
    EXPECT_EQ(42.0f, p.emitAccumulator[1][4]) << "assign leaves the ignored array alone";
}

TEST(ParticleSystemParticlesTest, AssignAndSwapMoveEveryPresentArray)
{
    ParticleSystemParticles p;
    // The optional arrays are switched on before Fill, so that they too receive a distinct value
    // for each particle.
    p.SetUsesRotationalSpeed();
    p.SetUsesAxisOfRotation();
    p.SetUsesEmitAccumulator(1);
    Fill(p, 3);
    p.element_swap(0, 2);
    EXPECT_EQ(Vector3f(2, 2, 2), p.position[0]);
    EXPECT_EQ(2.0f, p.rotationalSpeed[0]);
    EXPECT_EQ(Vector3f(2, 0, 0), p.axisOfRotation[0]);
    EXPECT_EQ(2.0f, p.emitAccumulator[0][0]);
    EXPECT_EQ(0u, p.randomSeed[2]);
    // The destination comes first. Slot 0 holds particle 2 since the swap, so slot 1 now reads 2
    // as well.
    p.element_assign(1, 0);
    EXPECT_EQ(2.0f, p.lifetime[1]);
    EXPECT_EQ(2u, p.randomSeed[1]);
    EXPECT_EQ(2, p.color[1].r);
}

TEST(ParticleSystemParticlesTest, MergingAStagingStorage)
{
    ParticleSystemParticles live, staging;
    Fill(live, 10);
    live.array_resize(10);
    // The second argument is the index where the staged particles begin. With nothing staged, the
    // live size of 10 is already right.
    live.array_merge_preallocated(staging, 10, false, false);
    EXPECT_EQ(10u, live.array_size()) << "an empty staging storage changes nothing";
    EXPECT_EQ(Vector3f(9, 9, 9), live.position[9]);

    Fill(staging, 3, 100.0f);
    // The merge does not grow the live storage, so the caller makes room first: 10 live plus 3
    // staged is 13. Staged particle i then lands at 10 + i, and particle 9, just below the offset,
    // must stay as it was.
    live.array_resize(13);
    live.array_merge_preallocated(staging, 10, false, false);
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Vector3f(100 + float(i), 100 + float(i), 100 + float(i)), live.position[10 + i]);
        EXPECT_EQ(100u + i, live.randomSeed[10 + i]);
        EXPECT_EQ(100.0f + float(i), live.startLifetime[10 + i]);
    }
    EXPECT_EQ(Vector3f(9, 9, 9), live.position[9]);
}

TEST(ParticleSystemParticlesTest, SwitchingCollisionEventsOffClearsBothArrays)
{
    ParticleSystemParticles p;
    p.SetUsesCollisionEvents(true);
    EXPECT_TRUE(p.GetUsesCollisionEvents());
    const ParticleCollisionEvent hit(Vector3f(1, 2, 3), Vector3f(0, 1, 0), Vector3f(0, -1, 0), 5, 6);
    // Both arrays get an event, so that a clear reaching just one of them would be noticed.
    p.collisionEvents.collisionEvents[0].push_back(hit);
    p.collisionEvents.collisionEvents[1].push_back(hit);
    p.SetUsesCollisionEvents(false);
    EXPECT_TRUE(p.collisionEvents.collisionEvents[0].empty());
    EXPECT_TRUE(p.collisionEvents.collisionEvents[1].empty());
}

TEST(ParticleSystemParticlesTest, TempDataSwapsTheSheetIndexOnlyWhenPresent)
{
    ColorRGBA32 colors[2] = {ColorRGBA32(1, 0, 0, 0), ColorRGBA32(2, 0, 0, 0)};
    float sizes[2] = {1, 2}, sheet[2] = {10, 20};
    ParticleSystemParticlesTempData temp;
    // The temp data points at the caller's arrays, so a swap shows up directly in colors and
    // sizes. sheetIndex is still unset here and has to be skipped.
    temp.color = colors;
    temp.size = sizes;
    temp.particleCount = 2;
    temp.element_swap(0, 1);
    EXPECT_EQ(2, colors[0].r);
    EXPECT_EQ(2.0f, sizes[0]);
    temp.sheetIndex = sheet;
    // This second swap also puts colors and sizes back in their first order; only the sheet is
    // checked.
    temp.element_swap(0, 1);
    EXPECT_EQ(20.0f, sheet[0]);
}
} // namespace
