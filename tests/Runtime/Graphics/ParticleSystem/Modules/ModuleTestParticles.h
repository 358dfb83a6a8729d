#pragma once
// Particle arrays for module tests: particles of given lifetimes and ages, a seeded random seed
// each, at rest, white, size 1; and curves built the way loaded curves are.
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemParticles.h"

#include <vector>

namespace moduletests
{
// count particles of lifetime `life`, the i-th aged ages[i % ages.size()] seconds.
inline void MakeParticles(ParticleSystemParticles& ps, size_t count, float life, const std::vector<float>& ages,
                          uint32_t seed = 99)
{
    ps.array_resize(count);
    Rand random(seed);
    for (size_t i = 0; i < count; ++i)
    {
        ps.position[i] = ps.velocity[i] = ps.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
        ps.rotation[i] = 0.0f;
        ps.size[i] = 1.0f;
        ps.color[i] = ColorRGBA32(255, 255, 255, 255);
        ps.randomSeed[i] = random.Get();
        ps.startLifetime[i] = life;
        ps.lifetime[i] = life - ages[i % ages.size()];
    }
}

// A keyed curve through (time, value, slope) keys.
struct Key
{
    float time, value, slope;
};
inline AnimationCurve Curve(std::initializer_list<Key> keys)
{
    AnimationCurve curve;
    for (const Key& k : keys)
    {
        AnimationCurve::Keyframe frame(k.time, k.value);
        frame.inSlope = frame.outSlope = k.slope;
        curve.GetKeys().push_back(frame);
    }
    curve.InvalidateCache();
    return curve;
}

// state 1 along one curve; the polynomial form is built when the curve fits it.
inline void SetCurve(MinMaxCurve& c, const AnimationCurve& curve, float scalar = 1.0f)
{
    c.minMaxState = kMMCCurve;
    c.scalar = scalar;
    c.maxCurve() = curve;
    c.minCurve() = curve;
    c.BuildCurves();
}

inline void SetTwoCurves(MinMaxCurve& c, const AnimationCurve& lo, const AnimationCurve& hi,
                         short state = kMMCTwoCurves)
{
    c.minMaxState = state;
    c.scalar = 1.0f;
    c.maxCurve() = hi;
    c.minCurve() = lo;
    c.BuildCurves();
}

inline void SetScalar(MinMaxCurve& c, float value)
{
    c.minMaxState = kMMCScalar;
    c.scalar = value;
}
} // namespace moduletests
