/*
 * Answers ray queries for code outside physics. A single ray goes to the physics manager, while a
 * batch works in stages: one box round all segments fetches the candidate shapes, their padded
 * boxes are computed once, and each segment is tested against those boxes before Intersect casts
 * it at the shapes and keeps the nearest hit. Both ways build their answer with ToHitInfo.
 */
#include "Runtime/Dynamics/PhysXRaycast.h"

#include <cmath>
#include <limits>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/KitConversion.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Ray.h"
#include "stand-ins/physics-kit/PhysicsKit.h"

namespace
{
// Boxes are grown by this much so that flat shapes and axis-parallel segments still overlap.
constexpr float kBoxSlack = 1e-5f;
// Segments shorter than this have no direction.
constexpr float kMinSegmentLength = 1e-6f;

PhysXRaycast* gRaycast = nullptr;

HitInfo ToHitInfo(const Collider& collider, const Vector3f& point, const Vector3f& normal)
{
    HitInfo hit;
    hit.intersection = point;
    hit.normal = normal;
    hit.colliderInstanceID = collider.GetInstanceID();
    const Rigidbody* body = collider.GetRigidbody();
    // Colliders of one body share this ID: collider 40 on body 12 gives 12, and without a body it
    // gives 40.
    hit.rigidBodyOrColliderInstanceID = body != nullptr ? body->GetInstanceID() : collider.GetInstanceID();
    return hit;
}

// The array must have room for capacity pointers; only the returned number of them is filled in.
// Without a scene that is 0.
int GetShapes(const MinMaxAABB& box, int capacity, unsigned int layerMask, bool staticOnly, NxShape** shapes)
{
    NxScene* scene = GetDynamicsScene();
    if (scene == nullptr)
        return 0;
    const NxBounds3 bounds{ToKit(box.GetMin()), ToKit(box.GetMax())};
    const uint32_t found = scene->overlapAABBShapes(bounds, staticOnly ? kNxStaticShapes : kNxAllShapes,
                                                    static_cast<uint32_t>(capacity), shapes, layerMask);
    // Keeps callers inside the array: a reported 300 with room for 256 becomes 256.
    return static_cast<int>(std::min<uint32_t>(found, static_cast<uint32_t>(capacity)));
}

AABB GetAABB(const NxShape& shape)
{
    NxBounds3 b;
    shape.getWorldBounds(b);
    const Vector3f mn = FromKit(b.min), mx = FromKit(b.max);
    // From corners to centre and half size: an axis running from 2 to 6 gives centre 4 and extent
    // 2, plus the slack.
    return AABB((mn + mx) * 0.5f, (mx - mn) * 0.5f + Vector3f(kBoxSlack, kBoxSlack, kBoxSlack));
}

// A gap on one axis is enough to separate the boxes, and touching counts as overlap: centres 5
// apart with extents 2 and 3 still pass.
bool Overlaps(const AABB& a, const AABB& b)
{
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a.GetCenter()[i] - b.GetCenter()[i]) > a.GetExtent()[i] + b.GetExtent()[i])
            return false;
    return true;
}
} // namespace

void PhysXRaycast::InitializeClass()
{
    // The lock's semaphore reports its own failure to open; the interface is installed anyway.
    gRaycast = new PhysXRaycast();
    SetRaycastInterface(gRaycast);
}

void PhysXRaycast::CleanupClass()
{
    // Uninstalled before the delete, so that the installed interface never points to a freed
    // object.
    SetRaycastInterface(nullptr);
    delete gRaycast;
    gRaycast = nullptr;
}

bool PhysXRaycast::Raycast(const Ray& ray, float distance, int layerMask, HitInfo& hit)
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    RaycastHit found;
    if (manager == nullptr || !manager->Raycast(ray, distance, found, layerMask) || found.collider == nullptr)
        return false;
    hit = ToHitInfo(*found.collider, found.point, found.normal);
    return true;
}

// The results array must already have room for one entry per ray, as nothing here resizes it. Hits
// are packed at the front: if rays 0 and 3 of five hit, the return value is 2 and the two index
// fields hold 0 and 3.
size_t PhysXRaycast::BatchIntersect(const dynamic_array<BatchedRaycast>& rays,
                                    dynamic_array<BatchedRaycastResult>& results, unsigned int layerMask,
                                    bool staticOnly)
{
    if (rays.size() == 0)
        return 0;
    MinMaxAABB batchBox = ComputeBatchAABB(rays);
    batchBox.Expand(kBoxSlack);
    // Scratch memory for the whole batch. The loop below skips rays with continue, never return,
    // so that both blocks are freed.
    auto* shapes = static_cast<NxShape**>(KESTO_MALLOC(kMemTempAlloc, sizeof(NxShape*) * kMaxBatchShapes));
    auto* boxes = static_cast<AABB*>(KESTO_MALLOC(kMemTempAlloc, sizeof(AABB) * kMaxBatchShapes));
    const int count = GetShapes(batchBox, kMaxBatchShapes, layerMask, staticOnly, shapes);
    // The memory is raw, so each box is constructed in place; entries from count on stay
    // unconstructed and must not be read.
    for (int i = 0; i < count; ++i)
        new (&boxes[i]) AABB(GetAABB(*shapes[i]));
    size_t written = 0;
    for (size_t j = 0; j < rays.size(); ++j)
    {
        const BatchedRaycast& segment = rays[j];
        if (!IntersectAny(segment, boxes, static_cast<size_t>(count)))
            continue;
        const Vector3f delta = segment.to - segment.from;
        const float length = Magnitude(delta);
        // Has to come before the division by length. A segment that starts and ends at one point
        // counts as a miss.
        if (length <= kMinSegmentLength)
            continue;
        HitInfo hit;
        if (!Intersect(Ray(segment.from, delta / length), length, shapes, boxes, count, hit))
            continue;
        results[written].index = static_cast<uint32_t>(j);
        results[written].hit = hit;
        ++written;
    }
    KESTO_FREE(kMemTempAlloc, boxes);
    KESTO_FREE(kMemTempAlloc, shapes);
    return written;
}

// The direction must have unit length, since maxDistance is measured along it. The hit is written
// only when a shape blocks the ray.
bool PhysXRaycast::Intersect(const Ray& ray, float maxDistance, NxShape* const* shapes, const AABB* boxes, int count,
                             HitInfo& hit)
{
    // Box round the segment: direction (0, 0, -1) and distance 10 give half (0, 0, -5), so the
    // centre lies 5 along the ray and the z extent is 5 plus slack.
    const Vector3f half = ray.direction * (maxDistance * 0.5f);
    const AABB rayBox(ray.origin + half, Vector3f(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)) +
                                             Vector3f(kBoxSlack, kBoxSlack, kBoxSlack));
    const NxRay kitRay{ToKit(ray.origin), ToKit(ray.direction)};
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i)
    {
        if (!Overlaps(rayBox, boxes[i]))
            continue;
        NxRaycastHit kit;
        bool touched;
        {
            // Held for the kit call alone; the rest works on locals and the caller's arrays.
            SimpleLock::AutoLock lock(m_Lock);
            touched = shapes[i]->raycast(kitRay, maxDistance, kit);
        }
        if (!touched)
            continue;
        // Squared distances rank hits just as well without a root. On a tie the earlier shape
        // stays.
        const float d = SqrMagnitude(FromKit(kit.worldImpact) - ray.origin);
        const auto* collider = static_cast<const Collider*>(shapes[i]->userData);
        // Triggers never block these rays, whatever the ray-cast setting says.
        if (d >= best || collider == nullptr || collider->GetIsTrigger())
            continue;
        hit = ToHitInfo(*collider, FromKit(kit.worldImpact), FromKit(kit.worldNormal));
        // Lowered only for accepted hits, so a trigger in front does not hide a solid collider
        // behind it.
        best = d;
    }
    return best != std::numeric_limits<float>::infinity();
}
