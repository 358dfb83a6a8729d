#pragma once
// Limit velocity over lifetime: pulls each particle's total velocity towards a speed limit, per
// axis or by magnitude, by the dampen factor.
#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"

#include <algorithm> // std::min, std::max
#include <cstddef>   // size_t

struct ParticleSystemParticles;

class ClampVelocityModule : public ParticleSystemModule
{
public:
    ClampVelocityModule() : ParticleSystemModule(false) {}

    // Pulls the total velocity of [fromIndex, toIndex) towards the limits by dampen; velocity takes
    // the result less animatedVelocity.
    void Update(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state,
                ParticleSystemParticles& ps, size_t fromIndex, size_t toIndex) const;

    // Limits are never negative; the curves keep whether they have a polynomial form.
    void CheckConsistency()
    {
        dampen = std::min(std::max(dampen, 0.0f), 1.0f);
        for (MinMaxCurve* curve : {&x, &y, &z, &magnitude})
        {
            if (!(curve->scalar > 0.0f))
                curve->scalar = 0.0f;
            curve->RebuildKeepingOptimized();
        }
    }

    static const char* GetTypeString() { return "ClampVelocityModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(magnitude, "magnitude");
        // Stored in this order, the reverse of their declaration.
        transfer.Transfer(separateAxis, "separateAxis");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
        transfer.Transfer(dampen, "dampen");
    }

    MinMaxCurve x, y, z;
    MinMaxCurve magnitude;
    bool inWorldSpace = false;
    bool separateAxis = false;
    float dampen = 1.0f;
};
