#pragma once

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Geometry/Sphere.h"
#include "Runtime/Math/Vector4.h"

// Möller–Trumbore without back-face culling; |determinant| < 0.000001 is a miss. t is the hit
// distance in units of the ray direction.
bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c, float* t);
bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c);

// Slab test. On a hit both distances are written; tNear is negative when the origin is inside.
bool IntersectRayAABB(const Ray& ray, const AABB& box, float* tNear, float* tFar);
bool IntersectRayAABB(const Ray& ray, const AABB& box, float* tNear);
bool IntersectRayAABB(const Ray& ray, const AABB& box);

// Overlap with touching faces counting as apart.
bool IntersectAABBAABB(const AABB& a, const AABB& b);
// Overlap with touching faces counting as overlapping.
bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b);

bool IntersectAABBSphere(const AABB& box, const Sphere& sphere);

// False as soon as the box lies entirely on the negative side of one plane.
inline bool IntersectAABBPlaneBounds(const AABB& box, const Plane* planes, int planeCount)
{
    const Vector3f& c = box.m_Center;
    const Vector3f& e = box.m_Extent;
    for (int i = 0; i < planeCount; ++i)
    {
        const Plane& p = planes[i];
        const float centerDistance = p.normal.x * c.x + p.normal.y * c.y + p.normal.z * c.z + p.distance;
        const float projectedRadius =
            std::fabs(p.normal.x) * e.x + std::fabs(p.normal.y) * e.y + std::fabs(p.normal.z) * e.z;
        if (centerDistance + projectedRadius < 0.0F)
            return false;
    }
    return true;
}

inline bool IntersectAABBFrustumFull(const AABB& box, const Plane planes[6])
{
    return IntersectAABBPlaneBounds(box, planes, 6);
}

// The plane test for only the planes whose bit (bit i for plane i) is set in mask.
bool IntersectAABBFrustum(const AABB& box, const Plane* planes, unsigned mask);

// The distance by which the point (x, y, z) lies outside the nearest plane it is outside of;
// 0 when inside all planes.
float PointDistanceToFrustum(const Vector4f& point, const Plane* planes, int planeCount);

// |direction·normal| < 0.000001 is a miss and leaves t unwritten; otherwise t is written and the
// result is t > 0.
bool IntersectRayPlane(const Ray& ray, const Plane& plane, float* t);

// The point where the segment p0–p1 crosses the plane, within the segment.
bool IntersectSegmentPlane(const Vector3f& p0, const Vector3f& p1, const Plane& plane, Vector3f* hit);
