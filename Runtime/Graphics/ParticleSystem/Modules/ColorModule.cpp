/*
 * Supplies particle i's normalised age as the gradient position and leaves the colour loop to the
 * template shared with colour by speed.
 */
#include "Runtime/Graphics/ParticleSystem/Modules/ColorModule.h"

#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemLookEval.h"

void ColorModule::Update(const ParticleSystemParticles& ps, ColorRGBA32* colors, size_t fromIndex, size_t toIndex) const
{
    UpdateColorTpl(gradient, ps, colors, fromIndex, toIndex, kParticleSystemColorRandomOffset,
                   [&](size_t i) { return NormalizedAge(ps, i); });
}
