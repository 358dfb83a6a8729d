#pragma once
// The legacy emitter's collider companion: each frame it casts a ray along every moving
// particle's step against the physics colliders of its layers, bounces the particles that hit,
// optionally tells both game objects ("OnParticleCollision", each with the other as argument),
// and kills particles that run out of energy or fall below a speed.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h" // BitField
#include "Runtime/Filters/Particles/ParticleStruct.h"

class WorldParticleCollider : public Component
{
    REGISTER_DERIVED_CLASS(WorldParticleCollider, Component)
    DECLARE_OBJECT_SERIALIZE()

public:
    WorldParticleCollider(MemLabelId label, ObjectCreationMode mode);
    void Reset() override;

    // The emitter's per-frame call.
    void UpdateParticleCollider(ParticleArray& particles, PrivateParticleInfo& info, float deltaTime);

    float GetBounceFactor() const { return m_BounceFactor; }
    void SetBounceFactor(float bounce) { m_BounceFactor = bounce; }
    float GetCollisionEnergyLoss() const { return m_CollisionEnergyLoss; }
    void SetCollisionEnergyLoss(float loss) { m_CollisionEnergyLoss = loss; }
    uint32_t GetCollidesWith() const { return m_CollidesWith.m_Bits; }
    void SetCollidesWith(uint32_t layers) { m_CollidesWith.m_Bits = layers; }
    bool GetSendCollisionMessage() const { return m_SendCollisionMessage; }
    void SetSendCollisionMessage(bool send) { m_SendCollisionMessage = send; }
    float GetMinKillVelocity() const { return m_MinKillVelocity; }
    void SetMinKillVelocity(float speed) { m_MinKillVelocity = speed; }

private:
    float m_MinKillVelocity = 0.0f;
    float m_BounceFactor = 0.5f;
    float m_CollisionEnergyLoss = 0.0f;
    BitField m_CollidesWith;
    bool m_SendCollisionMessage = false;
};

template <class TransferFunction> void WorldParticleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_BounceFactor, "m_BounceFactor");
    transfer.Transfer(m_CollisionEnergyLoss, "m_CollisionEnergyLoss");
    transfer.Transfer(m_CollidesWith, "m_CollidesWith");
    transfer.Transfer(m_SendCollisionMessage, "m_SendCollisionMessage");
    transfer.Align();
    transfer.Transfer(m_MinKillVelocity, "m_MinKillVelocity");
}

void RegisterClass_WorldParticleCollider();
