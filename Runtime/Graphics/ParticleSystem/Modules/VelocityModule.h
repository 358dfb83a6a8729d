#pragma once
// Velocity over lifetime: a velocity per axis, in local or world space, added to each particle's
// animated velocity in every step.
#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"

#include <cstddef> // size_t

class MinMaxAABB;
struct ParticleSystemParticles;

class VelocityModule : public ParticleSystemModule
{
public:
    VelocityModule() : ParticleSystemModule(false) {}

    // Adds the curves' velocity at each particle's age to animatedVelocity of [fromIndex, toIndex).
    void Update(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state,
                ParticleSystemParticles& ps, size_t fromIndex, size_t toIndex) const;
    // Every particle at once: the curves' integral up to its age added to position, their value to
    // animatedVelocity.
    void UpdateProcedural(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state,
                          ParticleSystemParticles& ps) const;
    // The box of every displacement the curves give over maxLifetime seconds.
    void CalculateProceduralBounds(MinMaxAABB& box, const Matrix4x4f& localToWorld, float maxLifetime) const;

    static const char* GetTypeString() { return "VelocityModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
    }

    MinMaxCurve x, y, z;
    bool inWorldSpace = false;
};
