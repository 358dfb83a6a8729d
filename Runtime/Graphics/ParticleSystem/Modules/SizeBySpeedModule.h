#pragma once
// Size by speed: a multiplier of the drawn size at the particle's speed mapped through range.
#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"

#include <cstddef> // size_t

struct ParticleSystemParticles;
#include "Runtime/Math/Vector2.h"

class SizeBySpeedModule : public ParticleSystemModule
{
public:
    SizeBySpeedModule() : ParticleSystemModule(false) {}

    // Multiplies the drawn sizes of particles [fromIndex, toIndex); the stored particles stay.
    void Update(const ParticleSystemParticles& ps, float* sizes, size_t fromIndex, size_t toIndex) const;

    // A range of no width would divide by zero in the speed mapping: x stays below y.
    void CheckConsistency()
    {
        if (range.x > range.y - 0.001f)
            range.x = range.y - 0.001f;
    }

    static const char* GetTypeString() { return "SizeBySpeedModule"; }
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
