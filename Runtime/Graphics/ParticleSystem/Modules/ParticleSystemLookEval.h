/*
 * Applies colour, size and rotation curves to a range of particles, with the caller's functor
 * supplying the curve time. Each entry point looks once at the state or form of its curve and then
 * runs a loop specialised for it. Colours and sizes are multiplied and rotational speeds are
 * added, so the results of several modules combine in the same array. Random values come from a
 * generator seeded per particle and offset, which keeps them the same from call to call.
 */
#pragma once
// The loops the colour, size and rotation modules share: each pair (over lifetime, by speed)
// differs only in the curve time of a particle, given as a functor of the particle index.
#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemCurveEval.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemGradients.h"

// Multiplies colors[fromIndex, toIndex) by the gradient at each particle's curve time.
template <class TimeOf>
void UpdateColorTpl(const MinMaxGradient& gradient, const ParticleSystemParticles& ps, ColorRGBA32* colors,
                    size_t fromIndex, size_t toIndex, uint32_t offset, TimeOf timeOf)
{
    // Rebuilt on every call: nothing is kept between draws.
    OptimizedMinMaxGradient merged;
    gradient.InitializeOptimized(merged);
    const ColorRGBA32 white(255, 255, 255, 255);
    switch (gradient.minMaxState)
    {
        case kMMGGradient:
            for (size_t i = fromIndex; i < toIndex; ++i)
            {
                ColorRGBA32 g;
                // If the evaluation answers false, g holds nothing usable and the colour is left
                // as it is.
                if (EvaluateOptimizedGradient(merged.max, GradientTimeFromNormalized(timeOf(i)), g))
                    colors[i] = MultiplyColor(colors[i], g);
            }
            break;
        case kMMGRandomBetweenTwoGradients:
            for (size_t i = fromIndex; i < toIndex; ++i)
            {
                const uint32_t u = GradientTimeFromNormalized(timeOf(i));
                // White is the neutral factor, preset because the answers of the two evaluations
                // below are not looked at.
                ColorRGBA32 lo = white, hi = white;
                EvaluateOptimizedGradient(merged.min, u, lo);
                EvaluateOptimizedGradient(merged.max, u, hi);
                // Eight bits of the particle's first draw serve as the blend weight, 0 to 255: a
                // draw of 0x00400000 gives 128. The default case takes its weight the same way, so
                // a particle keeps its weight in either.
                const uint32_t k = (ParticleRandom(ps, i, offset).Get() >> 15) & 0xFFu;
                colors[i] = MultiplyColor(colors[i], PackedBlend(lo, hi, k));
            }
            break;
        case kMMGColor:
            // A single colour depends on neither time nor chance, so timeOf is not called and no
            // generator is made.
            for (size_t i = fromIndex; i < toIndex; ++i)
                colors[i] = MultiplyColor(colors[i], gradient.maxColor);
            break;
        default:
            for (size_t i = fromIndex; i < toIndex; ++i)
            {
                const uint32_t k = (ParticleRandom(ps, i, offset).Get() >> 15) & 0xFFu;
                // The remaining states go through the gradient's own evaluation, which receives
                // both the time and the weight, and do not use merged.
                colors[i] = MultiplyColor(colors[i], gradient.Evaluate(timeOf(i), k));
            }
            break;
    }
}

template <ParticleSystemCurveEvalMode mode, class TimeOf>
void UpdateSizeLoop(const MinMaxCurve& curve, const ParticleSystemParticles& ps, float* sizes, size_t fromIndex,
                    size_t toIndex, uint32_t offset, TimeOf timeOf)
{
    for (size_t i = fromIndex; i < toIndex; ++i)
    {
        float r = 0.0f;
        // Decided at compile time: forms without randomness do not pay for seeding a generator.
        if constexpr (kCurveEvalUsesRandom<mode>)
            r = ParticleRandom(ps, i, offset).GetFloat();
        const float v = EvaluateCurve<mode>(curve, timeOf(i), r);
        // The comparison is also false for a NaN, which therefore gives size 0 instead of
        // spreading into the array.
        sizes[i] *= v > 0.0f ? v : 0.0f;
    }
}

// Multiplies sizes[fromIndex, toIndex) by the curve, a value not above 0 giving size 0.
template <class TimeOf>
void UpdateSizeTpl(const MinMaxCurve& curve, const ParticleSystemParticles& ps, float* sizes, size_t fromIndex,
                   size_t toIndex, uint32_t offset, TimeOf timeOf)
{
    switch (GetCurveEvalMode(curve))
    {
        case kEMScalar:
        {
            // The clamp of the loop form, done once ahead because the factor is the same for the
            // whole range.
            const float s = curve.scalar > 0.0f ? curve.scalar : 0.0f;
            for (size_t i = fromIndex; i < toIndex; ++i)
                sizes[i] *= s;
            break;
        }
        case kEMOptimized: UpdateSizeLoop<kEMOptimized>(curve, ps, sizes, fromIndex, toIndex, offset, timeOf); break;
        case kEMOptimizedMinMax:
            UpdateSizeLoop<kEMOptimizedMinMax>(curve, ps, sizes, fromIndex, toIndex, offset, timeOf);
            break;
        default: UpdateSizeLoop<kEMSlow>(curve, ps, sizes, fromIndex, toIndex, offset, timeOf); break;
    }
}

template <ParticleSystemCurveEvalMode mode, class TimeOf>
void UpdateRotationLoop(const MinMaxCurve& curve, ParticleSystemParticles& ps, size_t fromIndex, size_t toIndex,
                        uint32_t offset, TimeOf timeOf)
{
    for (size_t i = fromIndex; i < toIndex; ++i)
    {
        float r = 0.0f;
        if constexpr (kCurveEvalUsesRandom<mode>)
            r = ParticleRandom(ps, i, offset).GetFloat();
        // Unlike a size, the value is not clamped: a negative one turns the particle the other way
        // or cancels what another module added.
        ps.rotationalSpeed[i] += EvaluateCurve<mode>(curve, timeOf(i), r);
    }
}

// Adds the curve to rotationalSpeed of [fromIndex, toIndex); nothing without that array.
template <class TimeOf>
void UpdateRotationTpl(const MinMaxCurve& curve, ParticleSystemParticles& ps, size_t fromIndex, size_t toIndex,
                       uint32_t offset, TimeOf timeOf)
{
    // Must come before any access, as the loops index rotationalSpeed without checking that it is
    // there.
    if (!ps.usesRotationalSpeed)
        return;
    switch (GetCurveEvalMode(curve))
    {
        case kEMScalar:
            for (size_t i = fromIndex; i < toIndex; ++i)
                ps.rotationalSpeed[i] += curve.scalar;
            break;
        case kEMOptimized: UpdateRotationLoop<kEMOptimized>(curve, ps, fromIndex, toIndex, offset, timeOf); break;
        case kEMOptimizedMinMax:
            UpdateRotationLoop<kEMOptimizedMinMax>(curve, ps, fromIndex, toIndex, offset, timeOf);
            break;
        default: UpdateRotationLoop<kEMSlow>(curve, ps, fromIndex, toIndex, offset, timeOf); break;
    }
}
