#pragma once

#include "Runtime/Math/Vector3.h"

// The direction need not be unit length for the plane and slab tests.
class Ray
{
public:
    Vector3f origin;
    Vector3f direction;

    Ray() {}
    Ray(const Vector3f& o, const Vector3f& d) : origin(o), direction(d) {}

    Vector3f GetPoint(float t) const { return origin + direction * t; }
};
