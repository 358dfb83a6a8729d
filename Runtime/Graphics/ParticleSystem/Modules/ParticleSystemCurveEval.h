#pragma once
// What the over-lifetime and by-speed modules share: the four evaluation forms of their per-
// particle loops and how a module picks one, each module's random offset and the per-particle
// random values drawn from it, the normalised age and the mapped speed, and the matrix that moves
// a module's values between its own space and the simulation space.
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemParticles.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Utilities/Rand.h"

#include <algorithm> // std::min, std::max
#include <bit>       // std::bit_cast
#include <cmath>     // std::sqrt
#include <cstddef>   // size_t
#include <cstdint>   // uint32_t

// How one loop evaluates its curves: the constant, the max polynomial, a blend of both
// polynomials by the particle's random value, or the keyed curves.
enum ParticleSystemCurveEvalMode
{
    kEMScalar = 0,
    kEMOptimized = 1,
    kEMOptimizedMinMax = 2,
    kEMSlow = 3
};

// Added to a particle's randomSeed to seed the generator of one module's random values.
constexpr uint32_t kParticleSystemVelocityRandomOffset = 0xE0FBD834u;
constexpr uint32_t kParticleSystemForceRandomOffset = 0x12460F3Bu;
constexpr uint32_t kParticleSystemClampVelocityRandomOffset = 0x13371337u;
constexpr uint32_t kParticleSystemRotationRandomOffset = 0x6AED452Eu;
constexpr uint32_t kParticleSystemRotationBySpeedRandomOffset = 0xDEC4AEA1u;
constexpr uint32_t kParticleSystemSizeRandomOffset = 0x8D2C8431u;
constexpr uint32_t kParticleSystemSizeBySpeedRandomOffset = 0xF3857F6Fu;
constexpr uint32_t kParticleSystemColorRandomOffset = 0x591BC05Cu;
constexpr uint32_t kParticleSystemColorBySpeedRandomOffset = 0x40EB95E4u;

inline bool IsTwoValueState(const MinMaxCurve& c)
{
    return c.minMaxState == kMMCTwoCurves || c.minMaxState == kMMCTwoConstants;
}

// One curve: a constant needs no curve work, keyed curves without a polynomial form need the
// slow path, random states blend two polynomials.
inline ParticleSystemCurveEvalMode SelectCurveEvalMode(const MinMaxCurve& c)
{
    if (c.minMaxState == kMMCScalar)
        return kEMScalar;
    if (!c.isOptimizedCurve)
        return kEMSlow;
    return IsTwoValueState(c) ? kEMOptimizedMinMax : kEMOptimized;
}

// Three curves share one form, so one loop serves all three axes.
inline ParticleSystemCurveEvalMode SelectCurveEvalMode(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z)
{
    if (x.minMaxState == kMMCScalar && y.minMaxState == kMMCScalar && z.minMaxState == kMMCScalar)
        return kEMScalar;
    if (!x.isOptimizedCurve || !y.isOptimizedCurve || !z.isOptimizedCurve)
        return kEMSlow;
    if (IsTwoValueState(x) && IsTwoValueState(y) && IsTwoValueState(z))
        return kEMOptimizedMinMax;
    return kEMOptimized;
}

// The value of c at normalised age t with random value r in the form mode.
template <ParticleSystemCurveEvalMode mode> inline float EvaluateCurve(const MinMaxCurve& c, float t, float r)
{
    if constexpr (mode == kEMScalar)
        return c.scalar;
    else if constexpr (mode == kEMOptimized)
        return c.polyCurves.max.Evaluate(t);
    else if constexpr (mode == kEMOptimizedMinMax)
        return (1.0f - r) * c.polyCurves.min.Evaluate(t) + r * c.polyCurves.max.Evaluate(t);
    else
    {
        const float v = c.scalar * c.maxCurve().Evaluate(t);
        if (IsTwoValueState(c))
            return r * v + (1.0f - r) * c.scalar * c.minCurve().Evaluate(t);
        return v;
    }
}

// The forms that read the particle's random values.
template <ParticleSystemCurveEvalMode mode> constexpr bool kCurveEvalUsesRandom = mode >= kEMOptimizedMinMax;

// (startLifetime - lifetime) / startLifetime.
inline float NormalizedAge(const ParticleSystemParticles& ps, size_t i)
{
    return (ps.startLifetime[i] - ps.lifetime[i]) / ps.startLifetime[i];
}

// A particle's random values for one module: the generator seeded with its seed plus the offset.
inline Rand ParticleRandom(const ParticleSystemParticles& ps, size_t i, uint32_t offset)
{
    return Rand(ps.randomSeed[i] + offset);
}

// The speed of particle i mapped by scale and offset, clamped to [0, 1].
inline float MappedSpeed(const ParticleSystemParticles& ps, size_t i, float scale, float offset)
{
    const Vector3f v = ps.velocity[i] + ps.animatedVelocity[i];
    const float t = std::sqrt(SqrMagnitude(v)) * scale + offset;
    return std::min(std::max(t, 0.0f), 1.0f);
}

// scale 1 / (y - x) and offset -x * scale of a by-speed range.
inline void SpeedMapping(const Vector2f& range, float& scale, float& offset)
{
    const std::pair<float, float> o = CalculateInverseLerpOffsetScale(MinMaxRange(range.x, range.y));
    offset = o.first;
    scale = o.second;
}

// When exactly one of a and b holds: out = m (a) or the general 3D inverse of m (b), true.
// Otherwise the identity and false.
bool GetTransformationMatrix(Matrix4x4f& out, bool a, bool b, const Matrix4x4f& m);
// The same with the inverse of out.
bool GetTransformationMatrices(Matrix4x4f& out, Matrix4x4f& outInverse, bool a, bool b, const Matrix4x4f& m);

// A curve's polynomial pair integrated once or twice for the closed-form paths: the copied
// two-segment pair when the caller's curves all have one, else the segment form built from the
// keyed curves with the scalar. The curve shapes count whatever the curve's state.
class IntegratedMinMaxCurve
{
public:
    enum Order
    {
        kIntegrated = 1,
        kDoubleIntegrated = 2
    };
    IntegratedMinMaxCurve(const MinMaxCurve& curve, bool useOptimized, Order order);
    // (1 - r) * min + r * max of the integrated pair at t.
    float Evaluate(float t, float r) const;

private:
    MinMaxOptimizedPolyCurves m_Optimized;
    MinMaxPolyCurves m_Poly;
    bool m_UseOptimized;
    Order m_Order;
};

class MinMaxAABB;
// A world-space box of displacements in the space of localToWorld: the box is transformed by the
// inverse of the matrix without its translation.
MinMaxAABB TransformProceduralBoundsToLocal(const MinMaxAABB& box, const Matrix4x4f& localToWorld);

// a when the condition holds, else b, by bit masks: no branch, so the loops around it vectorise.
inline float Select(bool condition, float a, float b)
{
    const uint32_t mask = 0u - uint32_t(condition);
    return std::bit_cast<float>((std::bit_cast<uint32_t>(a) & mask) | (std::bit_cast<uint32_t>(b) & ~mask));
}

// Particles a block loop handles at once.
constexpr size_t kParticleCurveBlock = 256;

// The values of c at the n ages t (with the random values r in the random forms) into out, as
// EvaluateCurve gives them. The polynomial forms evaluate both segments and select, so the loop
// has no branch and vectorises.
template <ParticleSystemCurveEvalMode mode>
inline void EvaluateCurveBlock(const MinMaxCurve& c, const float* __restrict t, const float* __restrict r,
                               float* __restrict out, size_t n)
{
    if constexpr (mode == kEMOptimized || mode == kEMOptimizedMinMax)
    {
        const OptimizedPolynomialCurve& hi = c.polyCurves.max;
        const OptimizedPolynomialCurve& lo = c.polyCurves.min;
        const float h0[4] = {hi.segments[0].coeff[0], hi.segments[0].coeff[1], hi.segments[0].coeff[2],
                             hi.segments[0].coeff[3]};
        const float h1[4] = {hi.segments[1].coeff[0], hi.segments[1].coeff[1], hi.segments[1].coeff[2],
                             hi.segments[1].coeff[3]};
        const float l0[4] = {lo.segments[0].coeff[0], lo.segments[0].coeff[1], lo.segments[0].coeff[2],
                             lo.segments[0].coeff[3]};
        const float l1[4] = {lo.segments[1].coeff[0], lo.segments[1].coeff[1], lo.segments[1].coeff[2],
                             lo.segments[1].coeff[3]};
        const float hiSplit = hi.timeValue, loSplit = lo.timeValue;
        for (size_t k = 0; k < n; ++k)
        {
            const float x = t[k];
            const float hx = x - hiSplit;
            const float hs0 = ((h0[0] * x + h0[1]) * x + h0[2]) * x + h0[3];
            const float hs1 = ((h1[0] * hx + h1[1]) * hx + h1[2]) * hx + h1[3];
            const float v = Select(x <= hiSplit, hs0, hs1);
            if constexpr (mode == kEMOptimized)
                out[k] = v;
            else
            {
                const float lx = x - loSplit;
                const float ls0 = ((l0[0] * x + l0[1]) * x + l0[2]) * x + l0[3];
                const float ls1 = ((l1[0] * lx + l1[1]) * lx + l1[2]) * lx + l1[3];
                const float w = Select(x <= loSplit, ls0, ls1);
                out[k] = (1.0f - r[k]) * w + r[k] * v;
            }
        }
    }
    else
    {
        for (size_t k = 0; k < n; ++k)
            out[k] = EvaluateCurve<mode>(c, t[k], r != nullptr ? r[k] : 0.0f);
    }
}

// The three curves' values for particles [from, from + n) of one block: ages, then the random
// values (draws 1, 2, 3 of the module's generator) where the form reads them.
template <ParticleSystemCurveEvalMode mode>
inline void EvaluateThreeCurvesBlock(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z,
                                     const ParticleSystemParticles& ps, size_t from, size_t n, uint32_t offset,
                                     float (&out)[3][kParticleCurveBlock])
{
    float t[kParticleCurveBlock];
    const float* __restrict start = ps.startLifetime.data() + from;
    const float* __restrict left = ps.lifetime.data() + from;
    for (size_t k = 0; k < n; ++k)
        t[k] = (start[k] - left[k]) / start[k];
    float r[3][kParticleCurveBlock];
    const bool random = kCurveEvalUsesRandom<mode>;
    if (random)
    {
        for (size_t k = 0; k < n; ++k)
        {
            Rand g = ParticleRandom(ps, from + k, offset);
            r[0][k] = g.GetFloat();
            r[1][k] = g.GetFloat();
            r[2][k] = g.GetFloat();
        }
    }
    EvaluateCurveBlock<mode>(x, t, random ? r[0] : nullptr, out[0], n);
    EvaluateCurveBlock<mode>(y, t, random ? r[1] : nullptr, out[1], n);
    EvaluateCurveBlock<mode>(z, t, random ? r[2] : nullptr, out[2], n);
}
