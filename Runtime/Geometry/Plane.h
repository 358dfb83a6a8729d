#pragma once

#include "Runtime/Math/Vector3.h"

// normal·p + distance is the signed distance of p (for a unit normal); culling planes point
// inwards, so positive is inside.
class Plane
{
public:
    Vector3f normal;
    float distance;

    Plane() : normal(0.0F, 0.0F, 0.0F), distance(0.0F) {}
    Plane(const Vector3f& n, float d) : normal(n), distance(d) {}
    Plane(float a, float b, float c, float d) : normal(a, b, c), distance(d) {}

    void SetABCD(float a, float b, float c, float d)
    {
        normal.Set(a, b, c);
        distance = d;
    }
    // The plane through point with the given unit normal.
    void SetNormalAndPosition(const Vector3f& n, const Vector3f& point)
    {
        normal = n;
        distance = -Dot(n, point);
    }
    // The plane through three points, normal (b − a) × (c − a) normalised.
    void Set3Points(const Vector3f& a, const Vector3f& b, const Vector3f& c)
    {
        normal = Normalize(Cross(b - a, c - a));
        distance = -Dot(normal, a);
    }
    float GetDistanceToPoint(const Vector3f& p) const { return Dot(normal, p) + distance; }
    bool GetSide(const Vector3f& p) const { return GetDistanceToPoint(p) > 0.0F; }
    // Scales the plane to a unit normal.
    void NormalizeUnsafe()
    {
        const float inv = 1.0F / Magnitude(normal);
        normal *= inv;
        distance *= inv;
    }
};
