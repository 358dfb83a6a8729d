#pragma once

#include "Runtime/Math/Vector3.h"

// Area of the triangle a, b, c.
float TriangleArea3D(const Vector3f& a, const Vector3f& b, const Vector3f& c);

// The sphere through four points (determinants in double precision). Coplanar points give a
// non-finite result.
void CalculateSphereFrom4Points(const Vector3f points[4], Vector3f& center, float& radius);
