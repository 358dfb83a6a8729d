#pragma once
// The legacy particle emitter base. An emitter owns the array of live particles of its game
// object and drives the frame: each frame it emits by its rate, then calls the companions it finds
// on its game object by class id (animator, world collider, renderer) in that order. The concrete
// emitters (ellipsoid, mesh) place the new particles through SetupParticles.
//
//   gActiveEmitters:           every active emitter in joining order, walked by
//                              UpdateAllParticleSystems once a frame;
//   gEmitterRand (seed 5):     the emission rate draws; reseeded after every level load, as are
//                              the generators of the other legacy classes.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Particles/ParticleStruct.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Utilities/Rand.h"

class ParticleEmitter : public Component
{
    REGISTER_DERIVED_ABSTRACT_CLASS(ParticleEmitter, Component)
    DECLARE_OBJECT_SERIALIZE()

public:
    ParticleEmitter(MemLabelId label, ObjectCreationMode mode);
    ~ParticleEmitter() override;
    static void InitializeClass();
    static void CleanupClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;

    // -- The frame ----------------------------------------------------------------------------
    // One frame of every active emitter; nothing when the frame's delta time is below 0.0001.
    static void UpdateAllParticleSystems();
    void UpdateParticleSystem(float deltaTime);
    void TimedEmit(float deltaTime);
    void Emit(size_t count, float invDeltaTime);
    // The velocity every new particle starts from and the rotation from emitter axes into
    // particle space.
    void CalcOffsets(Vector3f& velocityOffset, Matrix3x3f& localRotation, float invDeltaTime);
    void InitParticleEnergy(Rand& rand, Particle& particle, float deltaTime) const;
    // Places the particles from firstIndex to the end of the array.
    virtual void SetupParticles(ParticleArray& particles, const Vector3f& velocityOffset,
                                const Matrix3x3f& localRotation, size_t firstIndex) = 0;

    void ResetEmitterPos();
    void ClearParticles();
    // Joins the end of the active list or leaves it; nothing when membership already matches.
    void UpdateManagerState(bool active);
    bool IsInActiveList() const { return m_EmittersListNode.IsInList(); }

    // -- State ---------------------------------------------------------------------------------
    ParticleArray& GetParticles() { return m_Particles; }
    const ParticleArray& GetParticles() const { return m_Particles; }
    const PrivateParticleInfo& GetPrivateInfo() const { return m_PrivateInfo; }
    PrivateParticleInfo& GetPrivateInfo() { return m_PrivateInfo; }
    Vector3f GetEmitterPos() const { return m_EmitterPos; }
    Vector3f GetPrevEmitterPos() const { return m_PrevEmitterPos; }
    float GetEmissionFrac() const { return m_EmissionFrac; }

    // -- Settings ------------------------------------------------------------------------------
    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool GetEmit() const { return m_Emit; }
    void SetEmit(bool emit) { m_Emit = emit; }
    bool GetOneShot() const { return m_OneShot; }
    void SetOneShot(bool oneShot) { m_OneShot = oneShot; }
    bool GetUseWorldSpace() const { return m_UseWorldSpace; }
    void SetUseWorldSpace(bool world) { m_UseWorldSpace = world; }
    void SetSize(float minSize, float maxSize)
    {
        m_MinSize = minSize;
        m_MaxSize = maxSize;
    }
    void SetEnergy(float minEnergy, float maxEnergy)
    {
        m_MinEnergy = minEnergy;
        m_MaxEnergy = maxEnergy;
    }
    void SetEmission(float minEmission, float maxEmission)
    {
        m_MinEmission = minEmission;
        m_MaxEmission = maxEmission;
    }
    float GetMinSize() const { return m_MinSize; }
    float GetMaxSize() const { return m_MaxSize; }
    float GetMinEnergy() const { return m_MinEnergy; }
    float GetMaxEnergy() const { return m_MaxEnergy; }
    float GetMinEmission() const { return m_MinEmission; }
    float GetMaxEmission() const { return m_MaxEmission; }
    void SetWorldVelocity(const Vector3f& v) { m_WorldVelocity = v; }
    void SetLocalVelocity(const Vector3f& v) { m_LocalVelocity = v; }
    void SetRndVelocity(const Vector3f& v) { m_RndVelocity = v; }
    void SetTangentVelocity(const Vector3f& v) { m_TangentVelocity = v; }
    void SetEmitterVelocityScale(float scale) { m_EmitterVelocityScale = scale; }
    void SetAngularVelocity(float degrees) { m_AngularVelocity = degrees; }
    void SetRndAngularVelocity(float degrees) { m_RndAngularVelocity = degrees; }
    void SetRndRotation(bool random) { m_RndRotation = random; }
    Vector3f GetWorldVelocity() const { return m_WorldVelocity; }
    Vector3f GetLocalVelocity() const { return m_LocalVelocity; }
    Vector3f GetRndVelocity() const { return m_RndVelocity; }
    Vector3f GetTangentVelocity() const { return m_TangentVelocity; }
    float GetEmitterVelocityScale() const { return m_EmitterVelocityScale; }
    float GetAngularVelocity() const { return m_AngularVelocity; }
    float GetRndAngularVelocity() const { return m_RndAngularVelocity; }
    bool GetRndRotation() const { return m_RndRotation; }

protected:
    // Position, velocity, spin, colour and size steps the concrete emitters share: the particle
    // is born on the frame's emitter path, with the spin, the opaque white and the start size
    // drawn from rand. These draw in the concrete emitters' documented order.
    void PlaceOnEmitterPath(Rand& rand, Particle& p, const Vector3f& velocityOffset, float deltaTime) const;
    void SetupRotationAndSpin(Rand& rand, Particle& p) const;
    void SetupSize(Rand& rand, Particle& p) const;

    Vector3f m_EmitterPos{0.0f, 0.0f, 0.0f};
    Vector3f m_PrevEmitterPos{0.0f, 0.0f, 0.0f};
    ParticleArray m_Particles;
    PrivateParticleInfo m_PrivateInfo;
    float m_EmissionFrac = 0.0f;

    float m_MinSize = 0.1f;
    float m_MaxSize = 0.1f;
    float m_MinEnergy = 3.0f;
    float m_MaxEnergy = 3.0f;
    float m_MinEmission = 50.0f;
    float m_MaxEmission = 50.0f;
    float m_EmitterVelocityScale = 0.05f;
    Vector3f m_WorldVelocity{0.0f, 0.0f, 0.0f};
    Vector3f m_LocalVelocity{0.0f, 0.0f, 0.0f};
    Vector3f m_TangentVelocity{0.0f, 0.0f, 0.0f};
    Vector3f m_RndVelocity{0.0f, 0.0f, 0.0f};
    bool m_UseWorldSpace = true;
    bool m_RndRotation = false;
    float m_RndAngularVelocity = 0.0f;
    float m_AngularVelocity = 0.0f;
    bool m_Enabled = true;
    bool m_Emit = true;
    bool m_OneShot = false;
    bool m_FirstFrame = true;
    ListNode<ParticleEmitter> m_EmittersListNode;
};

template <class TransferFunction> void ParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Enabled, "m_Enabled", 1);
    transfer.Transfer(m_Emit, "m_Emit", 2048);
    transfer.Align();
    transfer.Transfer(m_MinSize, "minSize", 2048);
    transfer.Transfer(m_MaxSize, "maxSize", 2048);
    transfer.Transfer(m_MinEnergy, "minEnergy", 2048);
    transfer.Transfer(m_MaxEnergy, "maxEnergy", 2048);
    transfer.Transfer(m_MinEmission, "minEmission", 2048);
    transfer.Transfer(m_MaxEmission, "maxEmission", 2048);
    transfer.Transfer(m_WorldVelocity, "worldVelocity", 0x200800);
    transfer.Transfer(m_LocalVelocity, "localVelocity", 0x200800);
    transfer.Transfer(m_RndVelocity, "rndVelocity", 0x200800);
    transfer.Transfer(m_EmitterVelocityScale, "emitterVelocityScale");
    transfer.Transfer(m_TangentVelocity, "tangentVelocity", 0x200000);
    transfer.Transfer(m_AngularVelocity, "angularVelocity", 2048);
    transfer.Transfer(m_RndAngularVelocity, "rndAngularVelocity", 2048);
    transfer.Transfer(m_RndRotation, "rndRotation", 2048);
    transfer.Transfer(m_UseWorldSpace, "Simulate in Worldspace?");
    transfer.Transfer(m_OneShot, "m_OneShot");
}

// The emitters' rate generator and its reseed (seed 5).
extern Rand gEmitterRand;
void ResetRandSeedForEmitter();
// Every process-wide state of the legacy particle classes back to program start: the four
// generators reseeded, the active list emptied, the renderer's depth scratch freed (tests).
void ResetLegacyParticlesForTests();

void RegisterClass_ParticleEmitter();
