#pragma once
// The physics module's ray-cast interface, with the two geometric helpers its implementations use.
#include <cstddef>
#include <cstdint>

#include "Runtime/Utilities/dynamic_array.h"
#include "Runtime/Math/Vector3.h"

class AABB;
class MinMaxAABB;
class Ray;

// One segment of a batch: from and to points, and its position in the caller's list.
struct BatchedRaycast
{
    int32_t index;
    Vector3f from;
    Vector3f to;

    BatchedRaycast() = default;
    BatchedRaycast(int32_t i, const Vector3f& f, const Vector3f& t) : index(i), from(f), to(t) {}
};

struct HitInfo
{
    Vector3f intersection;
    Vector3f normal;
    int32_t colliderInstanceID;
    // The collider's attached rigid body, or the collider itself when it has none.
    int32_t rigidBodyOrColliderInstanceID;
};

struct BatchedRaycastResult
{
    uint32_t index;
    HitInfo hit;
};

class IRaycast
{
public:
    virtual ~IRaycast() = default;
    // Writes at most one result per ray into results (sized by the caller); answers the count written.
    virtual size_t BatchIntersect(const dynamic_array<BatchedRaycast>& rays,
                                  dynamic_array<BatchedRaycastResult>& results, unsigned int layerMask,
                                  bool staticOnly) = 0;
    virtual bool Raycast(const Ray& ray, float distance, int layerMask, HitInfo& hit) = 0;

    // The smallest box holding the from and to points of every ray; empty (min +inf, max -inf)
    // for no rays.
    static MinMaxAABB ComputeBatchAABB(const dynamic_array<BatchedRaycast>& rays);
    // Whether the box spanned by the ray's two points overlaps any of the boxes, touching faces
    // counting as overlap.
    static bool IntersectAny(const BatchedRaycast& ray, const AABB* boxes, size_t count);
};

IRaycast* GetRaycastInterface();
// Replaces any earlier instance; the module installs null at its clean-up.
void SetRaycastInterface(IRaycast* raycast);
