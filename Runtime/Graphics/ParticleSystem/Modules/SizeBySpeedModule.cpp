/*
 * Scales drawn sizes by the curve read at each particle's speed; the range becomes one scale and
 * offset per call, which the lambda applies per particle.
 */
#include "Runtime/Graphics/ParticleSystem/Modules/SizeBySpeedModule.h"

#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemLookEval.h"

void SizeBySpeedModule::Update(const ParticleSystemParticles& ps, float* sizes, size_t fromIndex, size_t toIndex) const
{
    float scale, offset;
    SpeedMapping(range, scale, offset);
    UpdateSizeTpl(curve, ps, sizes, fromIndex, toIndex, kParticleSystemSizeBySpeedRandomOffset,
                  [&](size_t i) { return MappedSpeed(ps, i, scale, offset); });
}
