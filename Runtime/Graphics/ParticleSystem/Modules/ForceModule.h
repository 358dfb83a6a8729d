#pragma once
// Force over lifetime: an acceleration per axis, in local or world space, optionally drawn anew
// every step from the module's own generator.
#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"
#include "Runtime/Utilities/Rand.h"

#include <cstddef> // size_t

class MinMaxAABB;
struct ParticleSystemParticles;

class ForceModule : public ParticleSystemModule
{
public:
    ForceModule() : ParticleSystemModule(false) {}

    // Adds the curves' acceleration times deltaTime to velocity of [fromIndex, toIndex); with
    // randomizePerFrame the random values come from the module's own generator, new every step.
    void Update(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state,
                ParticleSystemParticles& ps, size_t fromIndex, size_t toIndex, float deltaTime);
    // Every particle at once: the double integral up to its age added to position, the single one
    // to velocity.
    void UpdateProcedural(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state,
                          ParticleSystemParticles& ps) const;
    void CalculateProceduralBounds(MinMaxAABB& box, const Matrix4x4f& localToWorld, float maxLifetime) const;

    // Seeded with 0 at construction and never reseeded; drawn from only with randomizePerFrame.
    Rand& GetRandom() { return m_Random; }

    static const char* GetTypeString() { return "ForceModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Transfer(randomizePerFrame, "randomizePerFrame");
        transfer.Align();
    }

    MinMaxCurve x, y, z;
    bool inWorldSpace = false;
    bool randomizePerFrame = false;

private:
    Rand m_Random;
};
