#pragma once
// The 2D physics queries scripts reach: ray casts along a 2D ray within a depth range, the 2D
// colliders a 3D ray crosses, and a 2D collider's attached body. The 2D physics module answers
// them through `Physics2DQueries`; until one is installed every query finds nothing and no
// collider has a body.
#include <vector>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

class Collider2D;
class Rigidbody2D;

// One 2D hit, laid out as the script struct of the same name.
struct RaycastHit2D
{
    Vector2f centroid;
    Vector2f point;
    Vector2f normal;
    float distance;
    float fraction;
    Collider2D* collider;
};

// What the 2D physics module provides: every hit of a query, in the module's order.
struct Physics2DQueries
{
    void (*raycastAll)(const Vector2f& origin, const Vector2f& direction, float distance, int layerMask, float minDepth,
                       float maxDepth, std::vector<RaycastHit2D>& hits);
    void (*rayIntersectionAll)(const Vector3f& origin, const Vector3f& direction, float distance, int layerMask,
                               std::vector<RaycastHit2D>& hits);
    Rigidbody2D* (*attachedRigidbody)(const Collider2D& collider);
};
// Installs the module's queries (copied); null removes them.
void SetPhysics2DQueries(const Physics2DQueries* queries);

class Physics2DManager
{
public:
    // The first min(maxResults, hits) hits of the ray cast written to `results`; their number
    // (0 when maxResults is not positive).
    int Raycast(const Vector2f& origin, const Vector2f& direction, float distance, int layerMask, float minDepth,
                float maxDepth, RaycastHit2D* results, int maxResults);
    // Every hit appended to `results`; their number.
    int RaycastAll(const Vector2f& origin, const Vector2f& direction, float distance, int layerMask, float minDepth,
                   float maxDepth, std::vector<RaycastHit2D>* results);
    // The first min(maxResults, found) 2D colliders the 3D ray crosses, by depth along the ray,
    // written from `results[0]` on; their number (0 when maxResults is not positive).
    int GetRayIntersection(const Vector3f& origin, const Vector3f& direction, float distance, int layerMask,
                           RaycastHit2D* results, int maxResults);
    // The body the collider is attached to; none without the module.
    Rigidbody2D* GetAttachedRigidbody(const Collider2D& collider);
};
Physics2DManager& GetPhysics2DManager();
