/*
 * Feeds normalised age to the shared rotation loop, or adds the whole turn so far in closed form.
 */
#include "Runtime/Graphics/ParticleSystem/Modules/RotationModule.h"

#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemLookEval.h"

void RotationModule::Update(const ParticleSystemReadOnlyState&, const ParticleSystemState&, ParticleSystemParticles& ps,
                            size_t fromIndex, size_t toIndex) const
{
    UpdateRotationTpl(curve, ps, fromIndex, toIndex, kParticleSystemRotationRandomOffset,
                      [&](size_t i) { return NormalizedAge(ps, i); });
}

void RotationModule::UpdateProcedural(const ParticleSystemState&, ParticleSystemParticles& ps) const
{
    const IntegratedMinMaxCurve integrated(curve, curve.isOptimizedCurve, IntegratedMinMaxCurve::kIntegrated);
    for (size_t i = 0; i < ps.array_size(); ++i)
    {
        // The same offset and first draw as in Update, so both paths agree on r.
        const float r = ParticleRandom(ps, i, kParticleSystemRotationRandomOffset).GetFloat();
        // The integral runs over normalised age, hence the lifetime factor: constant speed 3,
        // lifetime 4, age 0.5 gives 1.5 * 4 = 6.
        ps.rotation[i] += ps.startLifetime[i] * integrated.Evaluate(NormalizedAge(ps, i), r);
    }
}
