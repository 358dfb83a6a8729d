#include "Runtime/Filters/Particles/WorldParticleCollider.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Interfaces/IRaycast.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_CLASS(WorldParticleCollider)
IMPLEMENT_OBJECT_SERIALIZE(WorldParticleCollider)

namespace
{
// Particles that move less than this in a frame are not tested.
constexpr float kMinStepLength = 0.00001f;
// A bounced particle is put this share of its size off the surface.
constexpr float kSurfaceOffset = 0.51f;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

GameObject* GameObjectOfCollider(int colliderInstanceID)
{
    Component* collider = dynamic_cast<Component*>(Object::IDToPointer(colliderInstanceID));
    return collider != nullptr ? collider->GetGameObjectPtr() : nullptr;
}

// "OnParticleCollision" to the collider's game object with the hit one as argument, then the other
// way round. Each side is looked up afresh, so a message never reaches a destroyed object.
void SendCollisionMessages(int ownID, int hitColliderID)
{
    GameObject* own = dynamic_cast<GameObject*>(Object::IDToPointer(ownID));
    GameObject* other = GameObjectOfCollider(hitColliderID);
    if (own == nullptr || other == nullptr)
        return;
    const int otherID = other->GetInstanceID();
    own->SendMessage(kParticleCollisionEvent, other, ClassID(GameObject));
    own = dynamic_cast<GameObject*>(Object::IDToPointer(ownID));
    other = dynamic_cast<GameObject*>(Object::IDToPointer(otherID));
    if (own != nullptr && other != nullptr)
        other->SendMessage(kParticleCollisionEvent, own, ClassID(GameObject));
}
} // namespace

WorldParticleCollider::WorldParticleCollider(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    m_CollidesWith.m_Bits = kAllLayers;
}

void WorldParticleCollider::Reset()
{
    Super::Reset();
    m_MinKillVelocity = 0.0f;
    m_BounceFactor = 0.5f;
    m_CollisionEnergyLoss = 0.0f;
    m_CollidesWith.m_Bits = kAllLayers;
    m_SendCollisionMessage = false;
}

void WorldParticleCollider::UpdateParticleCollider(ParticleArray& particles, PrivateParticleInfo& info, float dt)
{
    IRaycast* raycast = GetRaycastInterface();
    if (raycast == nullptr)
        return;
    GameObject* own = GetGameObjectPtr();
    Transform* transform = own != nullptr ? own->GetTransformPtr() : nullptr;
    const bool local = !info.useWorldSpace;
    const Matrix4x4f toWorld =
        local && transform != nullptr ? transform->GetLocalToWorldMatrixNoScale() : Matrix4x4f::identity;
    const float minKillSqr = m_MinKillVelocity * m_MinKillVelocity;
    const int ownID = own != nullptr ? own->GetInstanceID() : 0;
    // Handlers of the collision message run in the middle of this loop: what they destroy at once
    // waits for its end, and the particle count is read again after every message.
    DeferImmediateDestructionScope deferDestruction;
    for (size_t i = 0; i < particles.size();)
    {
        Particle& p = particles[i];
        Vector3f position = local ? toWorld.MultiplyPoint3(p.position) : p.position;
        Vector3f velocity = local ? toWorld.MultiplyVector3(p.velocity) : p.velocity;
        const Vector3f step = velocity * dt;
        const float length = Magnitude(step);
        if (length < kMinStepLength)
        {
            ++i;
            continue;
        }
        const Ray ray(position - step, step / length);
        HitInfo hit;
        if (!raycast->Raycast(ray, p.size * 0.5f + length, int(m_CollidesWith.m_Bits), hit))
        {
            ++i;
            continue;
        }
        const Vector3f v = velocity * m_BounceFactor;
        velocity = v - hit.normal * (2.0f * Dot(v, hit.normal));
        position = hit.intersection + hit.normal * (p.size * kSurfaceOffset);
        if (local)
        {
            p.velocity = toWorld.InverseMultiplyVector3Affine(velocity);
            p.position = toWorld.InverseMultiplyPoint3Affine(position);
        }
        else
        {
            p.velocity = velocity;
            p.position = position;
        }
        if (m_SendCollisionMessage && own != nullptr)
        {
            SendCollisionMessages(ownID, hit.colliderInstanceID);
            // A handler may have emptied or refilled the array: slot i is read again.
            if (i >= particles.size())
                continue;
        }
        Particle& q = particles[i];
        q.energy -= m_CollisionEnergyLoss;
        if (!(q.energy > 0.0f) || SqrMagnitude(q.velocity) < minKillSqr)
            KillParticle(particles, i);
        else
        {
            info.aabb.Encapsulate(q.position);
            ++i;
        }
    }
}
