/*
 * Slows particles whose total velocity, their own plus the animated part, exceeds a limit read
 * from curves at their age. Update works either on the speed, through a loop compiled for each
 * curve mode, or on each axis, through ClampAxis in the space the limits are given in. Both store
 * the result less the animated part, so that adding it again gives the clamped total.
 */
#include "Runtime/Graphics/ParticleSystem/Modules/ClampVelocityModule.h"

#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemCurveEval.h"

#include <cmath> // std::fabs, std::copysign

namespace
{
template <ParticleSystemCurveEvalMode mode>
void MagnitudeUpdateTpl(const ClampVelocityModule& m, ParticleSystemParticles& ps, size_t fromIndex, size_t toIndex)
{
    const float dampen = m.dampen;
    for (size_t i = fromIndex; i < toIndex; ++i)
    {
        const Vector3f total = ps.velocity[i] + ps.animatedVelocity[i];
        float speed = std::sqrt(SqrMagnitude(total));
        // A nearly still particle gets a zero direction, which avoids dividing by almost nothing.
        const Vector3f dir = speed > 0.00001f ? total / speed : Vector3f(0.0f, 0.0f, 0.0f);
        float r = 0.0f;
        if constexpr (kCurveEvalUsesRandom<mode>)
            r = ParticleRandom(ps, i, kParticleSystemClampVelocityRandomOffset).GetFloat();
        const float limit = EvaluateCurve<mode>(m.magnitude, NormalizedAge(ps, i), r);
        // With limit 4, speed 10 and dampen 0.25 the new speed is 1 + 7.5 = 8.5; dampen 1 would
        // give 4.
        if (limit < speed)
            speed = limit * dampen + speed * (1.0f - dampen);
        ps.velocity[i] = dir * speed - ps.animatedVelocity[i];
    }
}

float ClampAxis(float value, float limit, float dampen)
{
    const float magnitude = std::fabs(value);
    // Negated so that a NaN value or limit also returns the value unchanged.
    if (!(limit < magnitude))
        return value;
    return std::copysign(limit * dampen + magnitude * (1.0f - dampen), value);
}
} // namespace

void ClampVelocityModule::Update(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state,
                                 ParticleSystemParticles& ps, size_t fromIndex, size_t toIndex) const
{
    if (!separateAxis)
    {
        switch (GetCurveEvalMode(magnitude))
        {
            case kEMScalar: MagnitudeUpdateTpl<kEMScalar>(*this, ps, fromIndex, toIndex); break;
            case kEMOptimized: MagnitudeUpdateTpl<kEMOptimized>(*this, ps, fromIndex, toIndex); break;
            case kEMOptimizedMinMax: MagnitudeUpdateTpl<kEMOptimizedMinMax>(*this, ps, fromIndex, toIndex); break;
            default: MagnitudeUpdateTpl<kEMSlow>(*this, ps, fromIndex, toIndex); break;
        }
        return;
    }
    Matrix4x4f toSimulation, toLimits;
    const bool transform =
        GetTransformationMatrices(toSimulation, toLimits, !roState.moveWithTransform, inWorldSpace, state.localToWorld);
    for (size_t i = fromIndex; i < toIndex; ++i)
    {
        Vector3f total = ps.velocity[i] + ps.animatedVelocity[i];
        if (transform)
            total = toLimits.MultiplyVector3(total);
        const float t = NormalizedAge(ps, i);
        Rand r = ParticleRandom(ps, i, kParticleSystemClampVelocityRandomOffset);
        // Drawn for all three axes in a fixed order, so an axis keeps its number whatever the
        // other curves use.
        const float rx = r.GetFloat(), ry = r.GetFloat(), rz = r.GetFloat();
        total.x = ClampAxis(total.x, x.Evaluate(t, rx), dampen);
        total.y = ClampAxis(total.y, y.Evaluate(t, ry), dampen);
        total.z = ClampAxis(total.z, z.Evaluate(t, rz), dampen);
        if (transform)
            total = toSimulation.MultiplyVector3(total);
        ps.velocity[i] = total - ps.animatedVelocity[i];
    }
}
