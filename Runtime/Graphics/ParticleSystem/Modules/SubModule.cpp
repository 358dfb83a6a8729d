/*
 * Resolves the child references of each kind and turns the life of parent particles into emissions
 * in those children. Update walks the birth children, works out where each particle stands in the
 * child's time and passes that step to RecordEmit. RecordEmit asks EmissionModule how many
 * particles fall due, then either appends a command to the state's buffer or emits into the child
 * directly. The fraction left over between steps lives in the parent's emitAccumulator arrays, one
 * per birth child.
 */
#include "Runtime/Graphics/ParticleSystem/Modules/SubModule.h"

#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"

#include <algorithm> // std::min, std::max

namespace
{
// Relative rounding of a float difference, a few units in the last place.
constexpr float kAgeRounding = 4.0f * 1.1920929e-7f;

// Unresolved references are skipped, so an index in out is not a slot number: with subEmitterBirth
// unset and subEmitterBirth1 set, the latter lands at index 0. Entries past the returned count are
// left unwritten.
int Pack(const PPtr<ParticleSystem>* const* refs, int n, ParticleSystem** out)
{
    int count = 0;
    for (int i = 0; i < n; ++i)
        if (ParticleSystem* system = refs[i]->Resolve())
            out[count++] = system;
    return count;
}
} // namespace

int SubModule::GetSubEmitterPtrs(ParticleSystem* out[kMaxSubEmitters]) const
{
    const PPtr<ParticleSystem>* refs[] = {&subEmitterBirth,      &subEmitterBirth1, &subEmitterCollision,
                                          &subEmitterCollision1, &subEmitterDeath,  &subEmitterDeath1};
    return Pack(refs, kMaxSubEmitters, out);
}

int SubModule::GetSubEmitterPtrsBirth(ParticleSystem* out[kMaxSubEmittersPerType]) const
{
    const PPtr<ParticleSystem>* refs[] = {&subEmitterBirth, &subEmitterBirth1};
    return Pack(refs, kMaxSubEmittersPerType, out);
}

int SubModule::GetSubEmitterPtrsCollision(ParticleSystem* out[kMaxSubEmittersPerType]) const
{
    const PPtr<ParticleSystem>* refs[] = {&subEmitterCollision, &subEmitterCollision1};
    return Pack(refs, kMaxSubEmittersPerType, out);
}

int SubModule::GetSubEmitterPtrsDeath(ParticleSystem* out[kMaxSubEmittersPerType]) const
{
    const PPtr<ParticleSystem>* refs[] = {&subEmitterDeath, &subEmitterDeath1};
    return Pack(refs, kMaxSubEmittersPerType, out);
}

int SubModule::GetSubEmitterPtrsOfType(int type, ParticleSystem* out[kMaxSubEmittersPerType]) const
{
    switch (type)
    {
        case kParticleSystemSubTypeBirth: return GetSubEmitterPtrsBirth(out);
        case kParticleSystemSubTypeCollision: return GetSubEmitterPtrsCollision(out);
        case kParticleSystemSubTypeDeath: return GetSubEmitterPtrsDeath(out);
        default: return 0;
    }
}

int SubModule::GetSubEmitterTypeCount(int type) const
{
    ParticleSystem* out[kMaxSubEmittersPerType];
    return GetSubEmitterPtrsOfType(type, out);
}

void SubModule::Update(const ParticleSystemReadOnlyState& roState, ParticleSystemState& state,
                       ParticleSystemParticles& ps, size_t from, size_t to, float dt)
{
    // Child e keeps its carry-over in emitAccumulator[e], so children beyond the allocated
    // accumulator arrays are not visited.
    const int n = std::min(state.numSubEmitters[kParticleSystemSubTypeBirth], ps.numEmitAccumulators);
    for (int e = 0; e < n; ++e)
    {
        const ParticleSystemSubEmitterData& data = state.subEmitterData[kParticleSystemSubTypeBirth][e];
        for (size_t j = from; j < to; ++j)
        {
            // The age comes from two lifetimes of the particle's size: within their rounding of 0 it
            // is 0, so the first step after birth covers the child's time 0 and its bursts there.
            float age = std::max(ps.startLifetime[j] - ps.lifetime[j] - dt, 0.0f);
            if (age <= ps.startLifetime[j] * kAgeRounding)
                age = 0.0f;
            // The age is taken at the start of the step, because lifetime has already lost dt:
            // start lifetime 5, lifetime 3.9 and dt 0.1 give age 1, and a start delay of 0.4 makes
            // d 0.6. A child emits while d lies in [0, lengthInSec).
            const float d = age - data.startDelay;
            if (d >= 0.0f && d < data.lengthInSec)
            {
                ParticleSystemEmissionState emission;
                emission.toEmitAccumulator = ps.emitAccumulator[e][j];
                RecordEmit(emission, data, roState, state, ps, kParticleSystemSubTypeBirth, e, j, d, dt,
                           data.lengthInSec);
                // Written back even when nothing was emitted, or low rates would never add up to a
                // whole particle across steps.
                ps.emitAccumulator[e][j] = emission.toEmitAccumulator;
            }
        }
    }
}

void SubModule::RecordEmit(ParticleSystemEmissionState& emissionState, const ParticleSystemSubEmitterData& data,
                           const ParticleSystemReadOnlyState& roState, ParticleSystemState& state,
                           const ParticleSystemParticles& ps, ParticleSystemSubType type, int index, size_t i, float t,
                           float dt, float length)
{
    Vector3f position, velocity;
    ParticleSystem::CalculatePositionAndVelocity(position, velocity, roState, state, ps, i);
    size_t count = 0, numContinuous = 0;
    // The end of the step is clipped to the child's length: t 0.95, dt 0.1 and length 1 cover 0.95
    // to 1, not 1.05. A looping child's length is the largest float, so its steps are not cut
    // short.
    EmissionModule::Emit(emissionState, count, numContinuous, data.emissionData, velocity, t, std::min(t + dt, length),
                         dt, length);
    if (count == 0)
        return;
    SubEmitterEmitCommand command;
    // Copied after Emit, so the command carries the state as this emission left it.
    command.emissionState = emissionState;
    command.position = position;
    command.velocity = velocity;
    command.subEmitterType = type;
    command.subEmitterIndex = index;
    command.particlesToEmit = int(count);
    command.numContinuous = int(numContinuous);
    command.deltaTime = dt;
    command.parentT = t;
    command.timeAlive = 0.0f;
    if (state.recordSubEmits)
    {
        // Once the buffer is full, further commands are dropped rather than written past its
        // capacity.
        if (state.subEmitterCommandCount < state.subEmitterCommandCapacity)
            state.subEmitterCommandBuffer[state.subEmitterCommandCount++] = command;
    }
    else if (data.emitter != nullptr)
        ParticleSystem::Emit(*data.emitter, command, kParticleSystemEMStaging);
}
