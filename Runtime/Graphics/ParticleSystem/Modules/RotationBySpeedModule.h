#pragma once
// Rotation by speed: an angular speed added at the particle's speed mapped through range.
#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"

#include <cstddef> // size_t

struct ParticleSystemParticles;
#include "Runtime/Math/Vector2.h"

class RotationBySpeedModule : public ParticleSystemModule
{
public:
    RotationBySpeedModule() : ParticleSystemModule(false) {}

    // Adds the angular speed to rotationalSpeed of [fromIndex, toIndex), when the particles carry it.
    void Update(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state,
                ParticleSystemParticles& ps, size_t fromIndex, size_t toIndex) const;

    // A range of no width would divide by zero in the speed mapping: y stays above x.
    void CheckConsistency()
    {
        if (range.y < range.x + 0.001f)
            range.y = range.x + 0.001f;
    }

    static const char* GetTypeString() { return "RotationBySpeedModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(curve, "curve");
        // The range node is written as one compact mapping.
        transfer.Transfer(range, "range", 0x200000);
    }

    MinMaxCurve curve;
    Vector2f range{0.0f, 1.0f}; // the speeds mapped to 0 and to 1
};
