/*
 * Turns each particle's current speed into a curve time for the shared rotation loop.
 */
#include "Runtime/Graphics/ParticleSystem/Modules/RotationBySpeedModule.h"

#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemLookEval.h"

void RotationBySpeedModule::Update(const ParticleSystemReadOnlyState&, const ParticleSystemState&,
                                   ParticleSystemParticles& ps, size_t fromIndex, size_t toIndex) const
{
    float scale, offset;
    // A range of 2 to 6 gives scale 0.25 and offset -0.5, so speed 4 maps to 0.5.
    SpeedMapping(range, scale, offset);
    UpdateRotationTpl(curve, ps, fromIndex, toIndex, kParticleSystemRotationBySpeedRandomOffset,
                      [&](size_t i) { return MappedSpeed(ps, i, scale, offset); });
}
