/*
 * Applies velocity curves in two ways. Update only adds to the animated velocity, and the later
 * simulation step moves the particle with it; UpdateProcedural, for systems rebuilt from their
 * particles' ages, adds the whole displacement to the position itself. CalculateProceduralBounds
 * gives the box for that second way.
 */
#include "Runtime/Graphics/ParticleSystem/Modules/VelocityModule.h"

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemCurveEval.h"

void VelocityModule::Update(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state,
                            ParticleSystemParticles& ps, size_t fromIndex, size_t toIndex) const
{
    if (toIndex <= fromIndex)
        return;
    Matrix4x4f matrix;
    const bool transform =
        GetTransformationMatrix(matrix, !roState.moveWithTransform, inWorldSpace, state.localToWorld);
    // SimulateParticles skips the animated velocity while this flag is set, so leaving it set
    // would lose what is added next.
    ps.animatedVelocityIsZero = false;
    AddThreeCurves(x, y, z, ps, ps.animatedVelocity.data(), fromIndex, toIndex, kParticleSystemVelocityRandomOffset,
                   transform, matrix, 1.0f);
}

void VelocityModule::UpdateProcedural(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state,
                                      ParticleSystemParticles& ps) const
{
    Matrix4x4f matrix;
    const bool transform =
        GetTransformationMatrix(matrix, !roState.moveWithTransform, inWorldSpace, state.localToWorld);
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
        // Drawn once per axis in this order and used for both integral and value, so displacement
        // and velocity follow the same curve between min and max.
        const float rx = r.GetFloat(), ry = r.GetFloat(), rz = r.GetFloat();
        const float life = ps.startLifetime[i];
        // The integral runs over normalized age, so the lifetime turns it into distance: a
        // constant 2 at half of a 5 second life gives 1 * 5 = 5 units.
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

void VelocityModule::CalculateProceduralBounds(MinMaxAABB& box, const Matrix4x4f& localToWorld, float maxLifetime) const
{
    const MinMaxRange rx = x.FindMinMaxIntegrated(), ry = y.FindMinMaxIntegrated(), rz = z.FindMinMaxIntegrated();
    box = MinMaxAABB(Vector3f(rx.first, ry.first, rz.first) * maxLifetime,
                     Vector3f(rx.second, ry.second, rz.second) * maxLifetime);
    // World-space curves give a world-space box, while the caller sums its boxes in local space.
    if (inWorldSpace)
        box = TransformProceduralBoundsToLocal(box, localToWorld);
}
