/*
 * Multiplies drawn colours by a gradient read at the particle's speed, with the speed mapping
 * worked out once per call.
 */
#include "Runtime/Graphics/ParticleSystem/Modules/ColorBySpeedModule.h"

#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemLookEval.h"

void ColorBySpeedModule::Update(const ParticleSystemParticles& ps, ColorRGBA32* colors, size_t fromIndex,
                                size_t toIndex) const
{
    float scale, offset;
    // The mapping divides by the range's width, so CheckConsistency must have kept x below y.
    SpeedMapping(range, scale, offset);
    UpdateColorTpl(gradient, ps, colors, fromIndex, toIndex, kParticleSystemColorBySpeedRandomOffset,
                   [&](size_t i) { return MappedSpeed(ps, i, scale, offset); });
}
