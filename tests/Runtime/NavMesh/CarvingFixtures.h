#pragma once
// Shared pieces of the carving tests.
#include "Runtime/NavMesh/DynamicMesh.h"

// The convex volume of an axis-aligned box for the clipping mesh: positive distance is outside.
inline DynamicMesh::Hull BoxHull(const Vector3f& lo, const Vector3f& hi)
{
    DynamicMesh::Hull hull;
    hull.push_back(Plane(-1, 0, 0, lo.x));
    hull.push_back(Plane(1, 0, 0, -hi.x));
    hull.push_back(Plane(0, -1, 0, lo.y));
    hull.push_back(Plane(0, 1, 0, -hi.y));
    hull.push_back(Plane(0, 0, -1, lo.z));
    hull.push_back(Plane(0, 0, 1, -hi.z));
    return hull;
}
