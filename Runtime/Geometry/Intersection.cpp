/*
 * Answers intersection queries between rays, segments, boxes, spheres, triangles and planes
 * without keeping any state. The shorter ray overloads pass null for the distances they do not
 * want and share the full version. The box–box and box–frustum tests stop at the first axis or
 * plane that separates the shapes. Distances along a ray are multiples of its direction, so they
 * are lengths when the direction has unit length.
 */
#include "Runtime/Geometry/Intersection.h"

#include <algorithm>
#include <limits>

bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c, float* t)
{
    const Vector3f edge1 = b - a;
    const Vector3f edge2 = c - a;
    const Vector3f p = Cross(ray.direction, edge2);
    const float det = Dot(edge1, p);
    if (std::fabs(det) < 0.000001F)
        return false;
    const float invDet = 1.0F / det;

    const Vector3f toOrigin = ray.origin - a;
    // u and v are the hit's weights for b and c; a gets 1 − u − v, which is why u + v above 1 is a
    // miss.
    const float u = Dot(toOrigin, p) * invDet;
    if (u < 0.0F || u > 1.0F)
        return false;

    const Vector3f q = Cross(toOrigin, edge1);
    const float v = Dot(ray.direction, q) * invDet;
    if (v < 0.0F || u + v > 1.0F)
        return false;

    const float distance = Dot(edge2, q) * invDet;
    if (distance < 0.0F)
        return false;
    if (t)
        *t = distance;
    return true;
}

bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return IntersectRayTriangle(ray, a, b, c, nullptr);
}

bool IntersectRayAABB(const Ray& ray, const AABB& box, float* outNear, float* outFar)
{
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i)
    {
        const float o = box.m_Center[i] - ray.origin[i];
        if (ray.direction[i] == 0.0F)
        {
            // Parallel to the slab: it is crossed everywhere or nowhere. Decided directly, as an
            // infinite reciprocal would, except that an origin exactly on a face counts as
            // inside (0·∞ would give NaN and an answer depending on the face's side).
            if (std::fabs(o) > box.m_Extent[i])
                return false;
            continue;
        }
        const float inv = 1.0F / ray.direction[i];
        // The two faces of the slab; the direction's sign decides which is met first, hence the
        // min and max below. Centre 5, extent 1, origin 0 and direction 1 give 6 and 4: in at 4,
        // out at 6.
        const float t1 = inv * (o + box.m_Extent[i]);
        const float t2 = inv * (o - box.m_Extent[i]);
        tFar = std::min(tFar, std::max(t1, t2));
        tNear = std::max(tNear, std::min(t1, t2));
        // A negative tFar means the whole box lies behind the origin.
        if (tFar < tNear || tFar < 0.0F)
            return false;
    }
    if (outNear)
        *outNear = tNear;
    if (outFar)
        *outFar = tFar;
    return true;
}

bool IntersectRayAABB(const Ray& ray, const AABB& box, float* tNear)
{
    return IntersectRayAABB(ray, box, tNear, nullptr);
}

bool IntersectRayAABB(const Ray& ray, const AABB& box)
{
    return IntersectRayAABB(ray, box, nullptr, nullptr);
}

bool IntersectAABBAABB(const AABB& a, const AABB& b)
{
    // The negated comparison makes a NaN count as apart.
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(a.m_Center[i] - b.m_Center[i]) < a.m_Extent[i] + b.m_Extent[i]))
            return false;
    return true;
}

bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b)
{
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(a.m_Center[i] - b.m_Center[i]) <= a.m_Extent[i] + b.m_Extent[i]))
            return false;
    return true;
}

bool IntersectAABBSphere(const AABB& box, const Sphere& sphere)
{
    // The comparison is strict, so a sphere that just touches, or one of radius 0 inside the box,
    // does not count.
    return CalculateSqrDistance(sphere.center, box) < sphere.radius * sphere.radius;
}

bool IntersectAABBFrustum(const AABB& box, const Plane* planes, unsigned mask)
{
    const Vector3f& c = box.m_Center;
    const Vector3f& e = box.m_Extent;
    // Planes are visited while the bit value does not exceed the mask.
    unsigned bit = 1;
    // Mask 5 tests planes 0 and 2 and stops at bit value 8. The check for 0 ends the loop once the
    // shift has run past the top bit.
    for (int i = 0; bit != 0 && bit <= mask; ++i, bit <<= 1)
    {
        if (!(mask & bit))
            continue;
        const Plane& p = planes[i];
        const float centerDistance = Dot(p.normal, c) + p.distance;
        // Half the box's width along the normal; added to the centre distance it gives the corner
        // farthest inside. A box just outside a frustum edge can still pass.
        const float projectedRadius =
            std::fabs(p.normal.x) * e.x + std::fabs(p.normal.y) * e.y + std::fabs(p.normal.z) * e.z;
        if (centerDistance + projectedRadius < 0.0F)
            return false;
    }
    return true;
}

float PointDistanceToFrustum(const Vector4f& point, const Plane* planes, int planeCount)
{
    const Vector3f p(point.x, point.y, point.z);
    float closestOutside = -std::numeric_limits<float>::infinity();
    bool outside = false;
    for (int i = 0; i < planeCount; ++i)
    {
        const float d = planes[i].GetDistanceToPoint(p);
        // Keeps the negative distance closest to zero: −3, −1 and 4 give 1.
        if (d < 0.0F && d > closestOutside)
        {
            closestOutside = d;
            outside = true;
        }
    }
    return outside ? -closestOutside : 0.0F;
}

bool IntersectRayPlane(const Ray& ray, const Plane& plane, float* t)
{
    const float d = Dot(ray.direction, plane.normal);
    if (std::fabs(d) < 0.000001F)
        return false;
    const float distance = (-Dot(plane.normal, ray.origin) - plane.distance) / d;
    *t = distance;
    return distance > 0.0F;
}

bool IntersectSegmentPlane(const Vector3f& p0, const Vector3f& p1, const Plane& plane, Vector3f* hit)
{
    const Vector3f segment = p1 - p0;
    // d is the difference between the ends' plane values, so a very short crossing segment can be
    // a miss too. Values 2 and −6 give t = −2 / −8 = 0.25.
    const float d = Dot(segment, plane.normal);
    if (std::fabs(d) < 0.000001F)
        return false;
    const float t = (-Dot(plane.normal, p0) - plane.distance) / d;
    if (t < 0.0F || t > 1.0F)
        return false;
    *hit = p0 + segment * t;
    return true;
}
