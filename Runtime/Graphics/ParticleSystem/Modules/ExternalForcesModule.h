#pragma once
// External forces: how strongly the wind zones push the particles. Each frame the module takes a
// snapshot of every listed zone on the main thread; the job reads only that snapshot.
#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"

#include <cstddef> // size_t

struct ParticleSystemParticles;

// One wind zone as the frame's job sees it.
struct ParticleSystemWindForce
{
    Vector3f position;
    Vector3f direction; // the zone's forward axis with its scale, not normalised
    int mode;
    float radius;
    float strength; // the main strength with this frame's pulse
};

class ExternalForcesModule : public ParticleSystemModule
{
public:
    ExternalForcesModule() : ParticleSystemModule(false) {}

    // The wind snapshot of the frame (main thread, frame start) and its release (frame end).
    static void AllocateAndCache(const ParticleSystemReadOnlyState& roState, ParticleSystemState& state);
    static void FreeCache(ParticleSystemState& state);
    // Pushes the velocities of the particles [from, to) by the snapshot over deltaTime.
    void Update(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state,
                ParticleSystemParticles& ps, size_t fromIndex, size_t toIndex, float deltaTime) const;

    float GetMultiplier() const { return multiplier; }
    void SetMultiplier(float value) { multiplier = value; }

    static const char* GetTypeString() { return "ExternalForcesModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(multiplier, "multiplier");
    }

    float multiplier = 1.0f;
};
