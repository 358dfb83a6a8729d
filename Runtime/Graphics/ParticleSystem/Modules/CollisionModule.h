#pragma once
// The collision module's record: against up to six planes (type 0) or the physics world (type 1),
// with the response factors and the ray-casting quality. The frame update reads the type and the
// quality to share the quality level's ray budget among colliding systems.
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Graphics/ParticleSystem/Modules/ParticleSystemModule.h"
#include "Runtime/Camera/Camera.h" // BitField
#include "Runtime/Graphics/ParticleSystem/ParticleSystemState.h"
#include "Runtime/Utilities/SpatialHash.h"

#include <algorithm> // std::min, std::max
#include <cstddef>   // size_t

class Transform;
struct ParticleSystemParticles;

class CollisionModule : public ParticleSystemModule
{
public:
    enum
    {
        kPlaneCollision = 0,
        kWorldCollision = 1,
        kNumPlanes = 6
    };

    CollisionModule() : ParticleSystemModule(false) { collidesWith.m_Bits = 0xFFFFFFFFu; }

    // The planes of the frame in simulation space (main thread, frame start) and their release.
    void AllocateAndCache(const ParticleSystemReadOnlyState& roState, ParticleSystemState& state) const;
    static void FreeCache(ParticleSystemState& state);
    // Collides the particles fromIndex .. count - 1 after a step of deltaTime; in the job.
    void Update(const ParticleSystemReadOnlyState& roState, ParticleSystemState& state, ParticleSystemParticles& ps,
                size_t fromIndex, float deltaTime);
    // Rays cast and particles served from the plane cache by the last Update.
    size_t GetLastRayCount() const { return m_LastRays; }
    size_t GetLastCacheCount() const { return m_LastCached; }

    int GetType() const { return type; }
    int GetQuality() const { return quality; }
    bool GetUsesCollisionMessages() const { return collisionMessages; }

    void CheckConsistency()
    {
        dampen = std::min(std::max(dampen, 0.0f), 1.0f);
        bounce = std::min(std::max(bounce, 0.0f), 2.0f);
        energyLossOnCollision = std::min(std::max(energyLossOnCollision, 0.0f), 1.0f);
        minKillSpeed = std::max(minKillSpeed, 0.0f);
        particleRadius = std::max(particleRadius, 0.01f);
        type = std::min(std::max(type, 0), 1);
        quality = std::min(std::max(quality, 0), 2);
        voxelSize = std::max(voxelSize, 0.0001f);
    }

    static const char* GetTypeString() { return "CollisionModule"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(type, "type");
        transfer.Transfer(planes[0], "plane0");
        transfer.Transfer(planes[1], "plane1");
        transfer.Transfer(planes[2], "plane2");
        transfer.Transfer(planes[3], "plane3");
        transfer.Transfer(planes[4], "plane4");
        transfer.Transfer(planes[5], "plane5");
        transfer.Transfer(dampen, "dampen");
        transfer.Transfer(bounce, "bounce");
        transfer.Transfer(energyLossOnCollision, "energyLossOnCollision");
        transfer.Transfer(minKillSpeed, "minKillSpeed");
        transfer.Transfer(particleRadius, "particleRadius");
        transfer.Align();
        transfer.Transfer(collidesWith, "collidesWith");
        transfer.Transfer(quality, "quality");
        transfer.Align();
        transfer.Transfer(voxelSize, "voxelSize");
        transfer.Transfer(collisionMessages, "collisionMessages");
    }

    int type = kPlaneCollision;
    PPtr<Transform> planes[kNumPlanes];
    float dampen = 0.0f;
    float bounce = 1.0f;
    float energyLossOnCollision = 0.0f;
    float minKillSpeed = 0.0f;
    float particleRadius = 0.01f;
    BitField collidesWith;
    int quality = 0;
    float voxelSize = 0.5f;
    bool collisionMessages = false;

private:
    PlaneColliderCache_dense_hashmap m_Cache;
    size_t m_LastRays = 0;
    size_t m_LastCached = 0;
};
