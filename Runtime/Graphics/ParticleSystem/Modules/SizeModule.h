#pragma once
// Size over lifetime: a multiplier of the drawn size at the particle's normalised age.
#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"

#include <cstddef> // size_t

struct ParticleSystemParticles;

class SizeModule : public ParticleSystemModule
{
public:
    SizeModule() : ParticleSystemModule(false) {}

    // Multiplies the drawn sizes of particles [fromIndex, toIndex); the stored particles stay.
    void Update(const ParticleSystemParticles& ps, float* sizes, size_t fromIndex, size_t toIndex) const;

    static const char* GetTypeString() { return "SizeModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(curve, "curve");
    }

    MinMaxCurve curve;
};
