#pragma once

#include <vector>

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Plane.h"

class Matrix4x4f;

// A spot light's pyramid: the apex, then the four corners of the far rectangle.
struct SpotLightBounds
{
    Vector3f points[5];
    Vector3f& operator[](int i) { return points[i]; }
    const Vector3f& operator[](int i) const { return points[i]; }
};

// The eight corners of the clip cube transformed to world space, in ring order: near
// (−x,−y), (+x,−y), (+x,+y), (−x,+y), then the same on the far plane. A corner whose w is (near)
// zero becomes (0, 0, 0).
void GetFrustumPoints(const Matrix4x4f& clipToWorld, Vector3f outPoints[8]);

// A depth slice of a frustum (for example a shadow cascade), fractions along each side edge.
void GetFrustumPortion(const Vector3f in[8], float nearFraction, float farFraction, Vector3f out[8]);

void CalculateBoundingSphereFromFrustumPoints(const Vector3f points[8], Vector3f& center, float& radius);

// Sutherland–Hodgman clip of one convex polygon by a plane, keeping the side with a
// non-negative distance. out needs room for 2·vertexCount points. The new points on the plane
// are appended to cap at *capCount, which the caller sets before the first polygon so that the
// caps of a set of polygons close the clipped solid. Returns whether anything is left.
bool ClipPolysByPlane(unsigned char vertexCount, const Vector3f* in, const Plane& plane, unsigned char* outCount,
                      Vector3f* out, unsigned char* capCount, Vector3f* cap);

// Points whose convex hull holds every possible shadow caster for the part of the frustum
// inside the scene bounds, with a directional light shining along lightDir. out is appended to;
// nothing is added when the frustum lies outside the scene box.
void CalculateFocusedLightHull(const Vector3f frustum[8], const Vector3f& lightDir, const MinMaxAABB& sceneBounds,
                               std::vector<Vector3f>& out);

// Screen bounds of a light volume given as polygons: each is clipped by plane, projected by m
// (with the division by w) and added to bounds (not reset first); x and y end clamped to [−1, 1].
void CalcHullBounds(const Vector3f* points, const unsigned char* vertexCounts, unsigned char polygonCount,
                    const Plane& plane, const Matrix4x4f& m, MinMaxAABB& bounds);

void CalculateSpotLightBounds(float range, float cotanHalfSpotAngle, const Matrix4x4f& lightToWorld,
                              SpotLightBounds& out);
