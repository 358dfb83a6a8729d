#include "Runtime/Graphics/ParticleSystem/Modules/VelocityModule.h"

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemCurveEval.h"

namespace
{
template <ParticleSystemCurveEvalMode mode>
void UpdateTpl(const VelocityModule& m, ParticleSystemParticles& ps, size_t fromIndex, size_t toIndex,
               bool transform, const Matrix4x4f& matrix)
{
    for (size_t i = fromIndex; i < toIndex; ++i)
    {
        const float t = NormalizedAge(ps, i);
        float rx = 0.0f, ry = 0.0f, rz = 0.0f;
        if constexpr (kCurveEvalUsesRandom<mode>)
        {
            Rand r = ParticleRandom(ps, i, kParticleSystemVelocityRandomOffset);
            rx = r.GetFloat();
            ry = r.GetFloat();
            rz = r.GetFloat();
        }
        Vector3f v(EvaluateCurve<mode>(m.x, t, rx), EvaluateCurve<mode>(m.y, t, ry), EvaluateCurve<mode>(m.z, t, rz));
        if (transform)
            v = matrix.MultiplyVector3(v);
        ps.animatedVelocity[i] += v;
    }
}
} // namespace

void VelocityModule::Update(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state,
                            ParticleSystemParticles& ps, size_t fromIndex, size_t toIndex) const
{
    if (toIndex <= fromIndex)
        return;
    Matrix4x4f matrix;
    const bool transform = GetTransformationMatrix(matrix, !roState.moveWithTransform, inWorldSpace, state.localToWorld);
    ps.animatedVelocityIsZero = false;
    switch (SelectCurveEvalMode(x, y, z))
    {
        case kEMScalar: UpdateTpl<kEMScalar>(*this, ps, fromIndex, toIndex, transform, matrix); break;
        case kEMOptimized: UpdateTpl<kEMOptimized>(*this, ps, fromIndex, toIndex, transform, matrix); break;
        case kEMOptimizedMinMax:
            UpdateTpl<kEMOptimizedMinMax>(*this, ps, fromIndex, toIndex, transform, matrix);
            break;
        default: UpdateTpl<kEMSlow>(*this, ps, fromIndex, toIndex, transform, matrix); break;
    }
}

void VelocityModule::UpdateProcedural(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state,
                                      ParticleSystemParticles& ps) const
{
    Matrix4x4f matrix;
    const bool transform = GetTransformationMatrix(matrix, !roState.moveWithTransform, inWorldSpace, state.localToWorld);
    const bool optimized = x.isOptimizedCurve && y.isOptimizedCurve && z.isOptimizedCurve;
    const IntegratedMinMaxCurve ix(x, optimized, IntegratedMinMaxCurve::kIntegrated);
    const IntegratedMinMaxCurve iy(y, optimized, IntegratedMinMaxCurve::kIntegrated);
    const IntegratedMinMaxCurve iz(z, optimized, IntegratedMinMaxCurve::kIntegrated);
    const size_t count = ps.array_size();
    if (count > 0)
        ps.animatedVelocityIsZero = false;
    for (size_t i = 0; i < count; ++i)
    {
        const float t = NormalizedAge(ps, i);
        Rand r = ParticleRandom(ps, i, kParticleSystemVelocityRandomOffset);
        const float rx = r.GetFloat(), ry = r.GetFloat(), rz = r.GetFloat();
        const float life = ps.startLifetime[i];
        Vector3f displacement(ix.Evaluate(t, rx) * life, iy.Evaluate(t, ry) * life, iz.Evaluate(t, rz) * life);
        Vector3f value(x.Evaluate(t, rx), y.Evaluate(t, ry), z.Evaluate(t, rz));
        if (transform)
        {
            displacement = matrix.MultiplyVector3(displacement);
            value = matrix.MultiplyVector3(value);
        }
        ps.position[i] += displacement;
        ps.animatedVelocity[i] += value;
    }
}

void VelocityModule::CalculateProceduralBounds(MinMaxAABB& box, const Matrix4x4f& localToWorld,
                                               float maxLifetime) const
{
    const MinMaxRange rx = x.FindMinMaxIntegrated(), ry = y.FindMinMaxIntegrated(), rz = z.FindMinMaxIntegrated();
    box = MinMaxAABB(Vector3f(rx.first, ry.first, rz.first) * maxLifetime,
                     Vector3f(rx.second, ry.second, rz.second) * maxLifetime);
    if (inWorldSpace)
        box = TransformProceduralBoundsToLocal(box, localToWorld);
}
