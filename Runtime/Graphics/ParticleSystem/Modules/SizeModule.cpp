/*
 * Scales drawn sizes by the curve read at each particle's normalised age, handing the shared size
 * loop a lambda that supplies that age.
 */
#include "Runtime/Graphics/ParticleSystem/Modules/SizeModule.h"

#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemLookEval.h"

void SizeModule::Update(const ParticleSystemParticles& ps, float* sizes, size_t fromIndex, size_t toIndex) const
{
    UpdateSizeTpl(curve, ps, sizes, fromIndex, toIndex, kParticleSystemSizeRandomOffset,
                  [&](size_t i) { return NormalizedAge(ps, i); });
}
