#pragma once
// What every new particle starts with: lifetime, speed, colour, size and rotation evaluated at
// the moment of emission from one draw of the module's own generator, plus gravity, the inherited
// share of the emitter's velocity and the particle cap.
#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemGradients.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"
#include "Runtime/Utilities/Rand.h"

#include <cstddef> // size_t

struct ParticleSystemParticles;

// The process-wide seed counter: starts at 4919, each call adds 1 and returns the new value.
// Main thread only.
uint32_t GetGlobalRandomSeed();
// For tests: the next call returns 4920 again.
void ResetGlobalRandomSeedForTests();

class InitialModule : public ParticleSystemModule
{
public:
    InitialModule();

    void AwakeFromLoad(const ParticleSystemReadOnlyState& roState) { ResetSeed(roState); }
    // Seeds the generator with randomSeed, or with a fresh global seed when that is 0.
    void ResetSeed(const ParticleSystemReadOnlyState& roState);
    void CheckConsistency();

    // Starts every particle from fromIndex to the end of the arrays.
    void Start(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state,
               ParticleSystemParticles& ps, const Matrix4x4f& emissionMatrix, size_t fromIndex, float emissionTime);
    // The first module step of every sub-step: gravity, and the per-step accumulators cleared.
    void Update(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state,
                ParticleSystemParticles& ps, size_t fromIndex, size_t toIndex, float deltaTime) const;
    // The same with the gravity of GetGravity given, for callers that step many ranges in a row.
    static void Update(const Vector3f& gravity, ParticleSystemParticles& ps, size_t fromIndex, size_t toIndex,
                       float deltaTime);
    // Appends the particles of one recorded emission that are still alive.
    void GenerateProcedural(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state,
                            ParticleSystemParticles& ps, const ParticleSystemEmitReplay& emit);
    // The same written from `index` on into arrays that already hold index + emit.count, with the
    // emission matrix given: the system's local-to-world in world space, else the identity (a
    // rebuild of many emissions sizes the arrays and makes the matrix once). Answers the index
    // past the last living particle written.
    size_t GenerateProcedural(const ParticleSystemReadOnlyState& roState, ParticleSystemParticles& ps,
                              const ParticleSystemEmitReplay& emit, const Matrix4x4f& emissionMatrix, size_t index);
    // Physics gravity times gravityModifier, in the simulation space; zero without physics.
    Vector3f GetGravity(const ParticleSystemReadOnlyState& roState, const ParticleSystemState& state) const;

    MinMaxCurve& GetLifeTimeCurve() { return m_Lifetime; }
    const MinMaxCurve& GetLifeTimeCurve() const { return m_Lifetime; }
    MinMaxCurve& GetSpeedCurve() { return m_Speed; }
    const MinMaxCurve& GetSpeedCurve() const { return m_Speed; }
    MinMaxGradient& GetColor() { return m_Color; }
    MinMaxCurve& GetSizeCurve() { return m_Size; }
    const MinMaxCurve& GetSizeCurve() const { return m_Size; }
    MinMaxCurve& GetRotationCurve() { return m_Rotation; }
    float GetGravityModifier() const { return m_GravityModifier; }
    void SetGravityModifier(float value) { m_GravityModifier = value; }
    float GetInheritVelocity() const { return m_InheritVelocity; }
    void SetInheritVelocity(float value) { m_InheritVelocity = value; }
    int GetMaxNumParticles() const { return m_MaxNumParticles; }
    void SetMaxNumParticles(int value) { m_MaxNumParticles = value; }
    Rand& GetRandom() { return m_Random; }

    static const char* GetTypeString() { return "InitialModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(m_Lifetime, "startLifetime");
        transfer.Transfer(m_Speed, "startSpeed");
        transfer.Transfer(m_Color, "startColor");
        transfer.Transfer(m_Size, "startSize");
        transfer.Transfer(m_Rotation, "startRotation");
        transfer.Transfer(m_GravityModifier, "gravityModifier");
        transfer.Transfer(m_InheritVelocity, "inheritVelocity");
        transfer.Transfer(m_MaxNumParticles, "maxNumParticles");
    }

private:
    struct StartValues
    {
        ColorRGBA32 color;
        float size, life, rotation;
        float r;
    };
    // Defined (inline, for the per-particle loops) where the module's own members use it.
    inline StartValues Draw(float x, uint32_t u, Rand& random) const;

    MinMaxCurve m_Lifetime;
    MinMaxCurve m_Speed;
    MinMaxGradient m_Color;
    MinMaxCurve m_Size;
    MinMaxCurve m_Rotation;
    float m_GravityModifier = 0.0f;
    float m_InheritVelocity = 0.0f;
    int m_MaxNumParticles = 1000;
    Rand m_Random;
};
