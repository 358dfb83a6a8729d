/*
 * Holds the registered ray-cast instance and two box helpers for batches. The instance pointer is
 * not owned here, and the getter returns null until one is set.
 */
#include "Runtime/Interfaces/IRaycast.h"

#include <cmath>

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Intersection.h"

namespace
{
IRaycast* gInstance = nullptr;
}

IRaycast* GetRaycastInterface()
{
    return gInstance;
}
void SetRaycastInterface(IRaycast* instance)
{
    gInstance = instance;
}

MinMaxAABB IRaycast::ComputeBatchAABB(const dynamic_array<BatchedRaycast>& rays)
{
    MinMaxAABB box;
    for (size_t i = 0; i < rays.size(); ++i)
    {
        box.Encapsulate(rays[i].from);
        box.Encapsulate(rays[i].to);
    }
    return box;
}

bool IRaycast::IntersectAny(const BatchedRaycast& ray, const AABB* boxes, size_t count)
{
    const Vector3f half = (ray.to - ray.from) * 0.5F;
    // Extents need fabs: from x=4 to x=0, half.x is -2, centre 2, extent 2.
    const AABB rayBox(ray.from + half, Vector3f(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)));
    for (size_t i = 0; i < count; ++i)
    {
        if (IntersectAABBAABBInclusive(rayBox, boxes[i]))
            return true;
    }
    return false;
}
