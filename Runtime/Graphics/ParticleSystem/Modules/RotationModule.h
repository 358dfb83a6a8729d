#pragma once
// Rotation over lifetime: an angular speed added at the particle's normalised age.
#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"

#include <cstddef> // size_t

struct ParticleSystemParticles;

class RotationModule : public ParticleSystemModule
{
public:
    RotationModule() : ParticleSystemModule(false) {}

    // Adds the angular speed to rotationalSpeed of [fromIndex, toIndex), when the particles carry it.
    void Update(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state,
                ParticleSystemParticles& ps, size_t fromIndex, size_t toIndex) const;
    // Every particle at once: the curve's integral up to its age times its lifetime added to rotation.
    void UpdateProcedural(const ParticleSystemState& state, ParticleSystemParticles& ps) const;

    static const char* GetTypeString() { return "RotationModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(curve, "curve");
    }

    MinMaxCurve curve;
};
