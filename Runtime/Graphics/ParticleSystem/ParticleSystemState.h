#pragma once
// The settings and the run-time state a particle system hands its modules:
//   ParticleSystemReadOnlyState: the main settings, read from the file and clamped;
//   ParticleSystemEmissionState: the emission's carry-over from one interval to the next;
//   ParticleSystemState: loop time, play flags, the emitter's matrices and the bounds.
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

#include <algorithm> // std::min, std::max
#include <cmath>     // std::isfinite
#include <cstddef>   // size_t
#include <cstdint>   // uint32_t, int64_t
#include <vector>

struct ParticleSystemSubEmitterData;
struct SubEmitterEmitCommand;
struct ParticleSystemWindForce;
class Plane;

struct ParticleSystemReadOnlyState
{
    float lengthInSec = 5.0f;
    float startDelay = 0.0f;
    float speed = 1.0f;
    uint32_t randomSeed = 0; // 0: a fresh seed per system from GetGlobalRandomSeed
    bool looping = true;
    bool prewarm = false;
    bool playOnAwake = true;
    bool moveWithTransform = true;

    void CheckConsistency()
    {
        // A stored value that is no number, or endless, is the default: it would carry into the
        // time the system steps and into the count of steps it takes.
        if (!std::isfinite(lengthInSec))
            lengthInSec = 5.0f;
        if (!std::isfinite(startDelay))
            startDelay = 0.0f;
        if (!std::isfinite(speed))
            speed = 1.0f;
        lengthInSec = std::min(std::max(lengthInSec, 0.1f), 100000.0f);
        if (startDelay < 0.0f)
            startDelay = 0.0f;
        if (speed < 0.0f)
            speed = 0.0f;
    }

    // The fields stand directly in the system's record, the four bools without alignment.
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(lengthInSec, "lengthInSec");
        transfer.Transfer(startDelay, "startDelay");
        transfer.Transfer(speed, "speed");
        transfer.Transfer(randomSeed, "randomSeed");
        transfer.Transfer(looping, "looping");
        transfer.Transfer(prewarm, "prewarm");
        transfer.Transfer(playOnAwake, "playOnAwake");
        transfer.Transfer(moveWithTransform, "moveWithTransform");
    }
};

// One recorded emission of the procedural path: the loop time at the end of its sub-step, the
// seconds since then, the carry-over after the emission, the rate's spacing times the sub-step,
// and how many particles it emitted, the first numContinuous of them from the rate.
struct ParticleSystemEmitReplay
{
    float time = 0.0f;
    float age = 0.0f;
    float accumulator = 0.0f;
    float spacingDt = 0.0f;
    int count = 0;
    int numContinuous = 0;
    int generated = 0; // living particles the last rebuild made of it (not stored)
};

struct ParticleSystemEmissionState
{
    float particleSpacing = 0.0f;   // 1 / the rate's particles of the last interval
    float toEmitAccumulator = 0.0f; // fractional particles not yet emitted

    void Clear()
    {
        particleSpacing = 0.0f;
        toEmitAccumulator = 0.0f;
    }
};

struct ParticleSystemState
{
    float accumulatedDt = 0.0f;
    float delayT = 0.0f;
    bool playing = false;
    bool stopped = true;
    bool stopEmitting = false;
    int64_t rayBudget = 0;
    uint64_t nextRaycastIndex = 0;
    bool isSubEmitter = false;
    bool recordSubEmits = false;
    bool supportsProcedural = true;
    bool invalidateProcedural = false;
    bool culled = false;
    double cullTime = 0.0;
    int numLoops = 0;
    Matrix4x4f localToWorld;
    Matrix4x4f worldToLocal;
    Vector3f emitterVelocity{0.0f, 0.0f, 0.0f};
    Vector3f emitterScale{1.0f, 1.0f, 1.0f};
    Vector3f minAABB{0.0f, 0.0f, 0.0f};
    Vector3f maxAABB{0.0f, 0.0f, 0.0f};
    float t = 0.0f;
    ParticleSystemEmissionState emissionState;
    // The emissions recorded while a fast-forward runs, rebuilt into particles at its end.
    std::vector<ParticleSystemEmitReplay> emitReplay;
    size_t emitReplayParticles = 0; // the sum of the records' counts
    // The frame's copies of the sub-emitter children per kind (birth, collision, death) and the
    // commands recorded in the job, from Update0 to Update2.
    ParticleSystemSubEmitterData* subEmitterData[3] = {nullptr, nullptr, nullptr};
    int numSubEmitters[3] = {0, 0, 0};
    SubEmitterEmitCommand* subEmitterCommandBuffer = nullptr;
    int subEmitterCommandCount = 0;
    int subEmitterCommandCapacity = 0;
    // The collision planes in simulation space and the wind snapshot, for one frame.
    Plane* collisionPlanes = nullptr;
    int numCollisionPlanes = 0;
    ParticleSystemWindForce* externalForces = nullptr;
    int numExternalForces = 0;

    // Advances loop time by dt: one wrap per call when looping, held at the end otherwise.
    void Tick(const ParticleSystemReadOnlyState& roState, float dt)
    {
        t += dt;
        if (roState.looping)
        {
            if (t > roState.lengthInSec)
            {
                t -= roState.lengthInSec;
                numLoops += 1;
            }
        }
        else
            t = std::min(t, roState.lengthInSec);
    }
};
