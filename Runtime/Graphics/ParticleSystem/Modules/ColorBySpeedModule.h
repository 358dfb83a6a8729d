#pragma once
// Colour by speed: a multiplier of the drawn colour at the particle's speed mapped through range.
#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"
#include "Runtime/Math/Color.h"

#include <cstddef> // size_t

struct ParticleSystemParticles;
#include "Runtime/Graphics/ParticleSystem/ParticleSystemGradients.h"
#include "Runtime/Math/Vector2.h"

class ColorBySpeedModule : public ParticleSystemModule
{
public:
    ColorBySpeedModule() : ParticleSystemModule(false) {}

    // Multiplies the drawn colours of particles [fromIndex, toIndex); the stored particles stay.
    void Update(const ParticleSystemParticles& ps, ColorRGBA32* colors, size_t fromIndex, size_t toIndex) const;

    // A range of no width would divide by zero in the speed mapping: x stays below y.
    void CheckConsistency()
    {
        if (range.x > range.y - 0.001f)
            range.x = range.y - 0.001f;
    }

    static const char* GetTypeString() { return "ColorBySpeedModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(gradient, "gradient");
        // The range node is written as one compact mapping.
        transfer.Transfer(range, "range", 0x200000);
    }

    MinMaxGradient gradient;
    Vector2f range{0.0f, 1.0f}; // the speeds mapped to 0 and to 1
};
