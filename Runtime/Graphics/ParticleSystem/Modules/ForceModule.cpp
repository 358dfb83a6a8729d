/*
 * Applies three acceleration curves to the particles, either step by step or in closed form.
 * Update adds to velocity only and leaves position alone. UpdateProcedural jumps straight to a
 * particle's age through integrals of the same curves, and CalculateProceduralBounds boxes the
 * displacement that gives. Both updates use the same random offset for a particle's own draws.
 */
#include "Runtime/Graphics/ParticleSystem/Modules/ForceModule.h"

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemCurveEval.h"

void ForceModule::Update(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state,
                         ParticleSystemParticles& ps, size_t fromIndex, size_t toIndex, float deltaTime)
{
    Matrix4x4f matrix;
    const bool transform =
        GetTransformationMatrix(matrix, !roState.moveWithTransform, inWorldSpace, state.localToWorld);
    if (randomizePerFrame)
    {
        for (size_t i = fromIndex; i < toIndex; ++i)
        {
            const float t = NormalizedAge(ps, i);
            // Separate declarations fix the draw order as x, y, z; as arguments of one call the
            // order would be unspecified. Each particle advances m_Random by three draws.
            const float rx = m_Random.GetFloat(), ry = m_Random.GetFloat(), rz = m_Random.GetFloat();
            Vector3f f(x.Evaluate(t, rx), y.Evaluate(t, ry), z.Evaluate(t, rz));
            if (transform)
                f = matrix.MultiplyVector3(f);
            ps.velocity[i] += f * deltaTime;
        }
        return;
    }
    AddThreeCurves(x, y, z, ps, ps.velocity.data(), fromIndex, toIndex, kParticleSystemForceRandomOffset, transform,
                   matrix, deltaTime);
}

void ForceModule::UpdateProcedural(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state,
                                   ParticleSystemParticles& ps) const
{
    Matrix4x4f matrix;
    const bool transform =
        GetTransformationMatrix(matrix, !roState.moveWithTransform, inWorldSpace, state.localToWorld);
    // One axis that is not optimised clears the flag for all three.
    const bool optimized = x.isOptimizedCurve && y.isOptimizedCurve && z.isOptimizedCurve;
    using I = IntegratedMinMaxCurve;
    const I vx(x, optimized, I::kIntegrated), vy(y, optimized, I::kIntegrated), vz(z, optimized, I::kIntegrated);
    const I px(x, optimized, I::kDoubleIntegrated), py(y, optimized, I::kDoubleIntegrated),
        pz(z, optimized, I::kDoubleIntegrated);
    // Results are added to what the arrays hold, so a second call on the same particles would
    // count the force twice.
    for (size_t i = 0; i < ps.array_size(); ++i)
    {
        const float t = NormalizedAge(ps, i);
        Rand r = ParticleRandom(ps, i, kParticleSystemForceRandomOffset);
        const float rx = r.GetFloat(), ry = r.GetFloat(), rz = r.GetFloat();
        const float life = ps.startLifetime[i];
        Vector3f displacement(px.Evaluate(t, rx), py.Evaluate(t, ry), pz.Evaluate(t, rz));
        // The integrals run over normalised age, so each integration owes one factor of life. A
        // constant 2 with life 3 at t = 0.5 gives 0.25 * 9 = 2.25, which is half of 2 * 1.5
        // squared; the velocity is 1 * 3 = 3.
        displacement *= life * life;
        Vector3f velocity(vx.Evaluate(t, rx), vy.Evaluate(t, ry), vz.Evaluate(t, rz));
        velocity *= life;
        if (transform)
        {
            displacement = matrix.MultiplyVector3(displacement);
            velocity = matrix.MultiplyVector3(velocity);
        }
        ps.position[i] += displacement;
        ps.velocity[i] += velocity;
    }
}

void ForceModule::CalculateProceduralBounds(MinMaxAABB& box, const Matrix4x4f& localToWorld, float maxLifetime) const
{
    const MinMaxRange rx = x.FindMinMaxDoubleIntegrated(), ry = y.FindMinMaxDoubleIntegrated(),
                      rz = z.FindMinMaxDoubleIntegrated();
    // Displacement grows with the square of the lifetime, so the longest lifetime gives the widest
    // box.
    const float square = maxLifetime * maxLifetime;
    box =
        MinMaxAABB(Vector3f(rx.first, ry.first, rz.first) * square, Vector3f(rx.second, ry.second, rz.second) * square);
    if (inWorldSpace)
        box = TransformProceduralBoundsToLocal(box, localToWorld);
}
