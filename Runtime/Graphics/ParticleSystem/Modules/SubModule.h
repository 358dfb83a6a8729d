#pragma once
// Sub-emitters: up to two other systems each that a particle emits into while it lives, when it
// collides and when it dies. Each frame the parent copies what it needs of every child
// (ParticleSystemSubEmitterData); in a job it records its emissions as commands, replayed into the
// children on the main thread, and otherwise it starts them in the children at once.
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Graphics/ParticleSystem/Modules/EmissionModule.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemModule.h"

#include <cstddef> // size_t

class ParticleSystem;
struct ParticleSystemParticles;

enum ParticleSystemSubType
{
    kParticleSystemSubTypeBirth = 0,
    kParticleSystemSubTypeCollision = 1,
    kParticleSystemSubTypeDeath = 2
};

enum ParticleSystemEmitMode : int
{
    kParticleSystemEMDirect = 0,  // into the child's particles
    kParticleSystemEMStaging = 1, // into its staging particles, merged at its next merge point
};

// One child of one kind, as the parent sees it for one frame.
struct ParticleSystemSubEmitterData
{
    ParticleSystemEmissionData emissionData;
    float startDelay = 0.0f;  // birth children only
    float lengthInSec = 0.0f; // birth children only; the largest float when the child loops
    ParticleSystem* emitter = nullptr;
};

// One recorded emission of one parent particle into one child.
struct SubEmitterEmitCommand
{
    ParticleSystemEmissionState emissionState;
    Vector3f position;
    Vector3f velocity;
    int subEmitterType;
    int subEmitterIndex;
    int particlesToEmit;
    int numContinuous;
    float deltaTime;
    float parentT;
    float timeAlive;
};

class SubModule : public ParticleSystemModule
{
public:
    enum
    {
        kMaxSubEmitters = 6,
        kMaxSubEmittersPerType = 2
    };

    SubModule() : ParticleSystemModule(false) {}

    // The references that resolve, packed to the front; the count.
    int GetSubEmitterPtrs(ParticleSystem* out[kMaxSubEmitters]) const;
    int GetSubEmitterPtrsBirth(ParticleSystem* out[kMaxSubEmittersPerType]) const;
    int GetSubEmitterPtrsCollision(ParticleSystem* out[kMaxSubEmittersPerType]) const;
    int GetSubEmitterPtrsDeath(ParticleSystem* out[kMaxSubEmittersPerType]) const;
    int GetSubEmitterPtrsOfType(int type, ParticleSystem* out[kMaxSubEmittersPerType]) const;
    int GetSubEmitterTypeCount(int type) const;

    // Birth emissions of the particles [from, to) over a step of dt that ended now.
    static void Update(const ParticleSystemReadOnlyState& roState, ParticleSystemState& state,
                       ParticleSystemParticles& ps, size_t from, size_t to, float dt);
    // One emission of particle i into a child: recorded as a command in a job, started in the
    // child's staging particles otherwise. emissionState carries the spacing and carry-over.
    static void RecordEmit(ParticleSystemEmissionState& emissionState, const ParticleSystemSubEmitterData& data,
                           const ParticleSystemReadOnlyState& roState, ParticleSystemState& state,
                           const ParticleSystemParticles& ps, ParticleSystemSubType type, int index, size_t i, float t,
                           float dt, float length);

    static const char* GetTypeString() { return "SubModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(subEmitterBirth, "subEmitterBirth");
        transfer.Transfer(subEmitterBirth1, "subEmitterBirth1");
        transfer.Transfer(subEmitterCollision, "subEmitterCollision");
        transfer.Transfer(subEmitterCollision1, "subEmitterCollision1");
        transfer.Transfer(subEmitterDeath, "subEmitterDeath");
        transfer.Transfer(subEmitterDeath1, "subEmitterDeath1");
    }

    PPtr<ParticleSystem> subEmitterBirth;
    PPtr<ParticleSystem> subEmitterBirth1;
    PPtr<ParticleSystem> subEmitterCollision;
    PPtr<ParticleSystem> subEmitterCollision1;
    PPtr<ParticleSystem> subEmitterDeath;
    PPtr<ParticleSystem> subEmitterDeath1;
};
