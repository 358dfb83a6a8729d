/*
 * Stores a sphere as centre and radius; the default radius is 0.
 */
#pragma once

#include "Runtime/Math/Vector3.h"

class Sphere
{
public:
    Vector3f center;
    float radius;

    Sphere() : radius(0.0F) {}
    Sphere(const Vector3f& c, float r) : center(c), radius(r) {}
};
