#pragma once
// The engine's ray-cast interface over the main kit scene, for subsystems that are not physics
// (flare occlusion, particle collision). Batches may come from worker threads: the per-shape ray
// casts are serialized by the lock; the scene's overlap query relies on no step running.
#include "Runtime/Interfaces/IRaycast.h"
#include "Runtime/Threads/SimpleLock.h"

class AABB;
class NxShape;

class PhysXRaycast final : public IRaycast
{
public:
    // At most this many shapes are considered per batch.
    static constexpr int kMaxBatchShapes = 256;

    size_t BatchIntersect(const dynamic_array<BatchedRaycast>& rays, dynamic_array<BatchedRaycastResult>& results,
                          unsigned int layerMask, bool staticOnly) override;
    bool Raycast(const Ray& ray, float distance, int layerMask, HitInfo& hit) override;

    // Creates the interface and installs it / installs none and frees it.
    static void InitializeClass();
    static void CleanupClass();

private:
    bool Intersect(const Ray& ray, float maxDistance, NxShape* const* shapes, const AABB* boxes, int count,
                   HitInfo& hit);

    SimpleLock m_Lock;
};
