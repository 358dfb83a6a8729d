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
#include <cmath>     // std::sqrt
#include <cstddef>   // size_t
#include <cstdint>   // uint32_t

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

// Adds scale times the values of the three curves at each particle's age to out[fromIndex,
// toIndex), moved by matrix when transform holds, in the form the curves select; the random
// values are the particle's draws 1, 2 and 3 for offset.
void AddThreeCurves(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z, const ParticleSystemParticles& ps,
                    Vector3f* out, size_t fromIndex, size_t toIndex, uint32_t offset, bool transform,
                    const Matrix4x4f& matrix, float scale);
