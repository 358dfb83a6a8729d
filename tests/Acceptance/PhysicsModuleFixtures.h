#pragma once
// The scenes make-physicsmodule-fixtures writes for the acceptance of mesh colliders, wheels and
// the character controller, and the geometry that the writer and the tests both compute.
//
// "mesh-colliders.kesto":
// - the mesh "Bowl" (path id kBowlMeshPathID), flagged for shared mesh colliders: a grid of
//   kBowlCells × kBowlCells unit cells over [-4, 4]², each cell two triangles split along the
//   diagonal from its (low x, low z) corner, the vertices at BowlHeight (flat inside |x|, |z| ≤ 1);
// - "BowlA" at the origin and "BowlB" at (kBowlBX, 0, 0), each with an unscaled MeshCollider on it;
// - "Ball" at kBallStart with a SphereCollider of radius 0.5 and a Rigidbody of mass 1.
//
// "car-on-wheels.kesto":
// - "Ground" at (0, -0.5, 0) with a 20 × 1 × 20 BoxCollider (its top at height 0);
// - "Car" at (0, kCarStartY, 0) with a 1 × 0.2 × 2 BoxCollider and a Rigidbody of mass kCarMass;
// - its four children "Wheel0" to "Wheel3" at (±0.8, 0, ±1.2), each with a WheelCollider of radius
//   kWheelRadius, suspension distance kWheelTravel and spring (kWheelSpring, kWheelDamper, 0).
//
// "character-step.kesto":
// - "Floor" at (0, -0.5, 0) with a 40 × 1 × 40 BoxCollider (its top at height 0);
// - "Step" with a 4 × kStepHeight × 6 BoxCollider whose near face lies at z = kStepNearZ and top
//   at kStepHeight;
// - "Wall" with a 4 × 4 × 1 BoxCollider whose near face lies at z = kWallNearZ;
// - "Walker" at the origin with the default CharacterController (height 2, radius 0.3, skin 0.08,
//   step offset 0.3) centred at (0, 1, 0).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Runtime/Math/Vector3.h"

namespace accept
{
constexpr const char* kMeshColliderScene = "mesh-colliders.kesto";
constexpr int kBowlMeshPathID = 1;
constexpr int kBowlCells = 8;
constexpr float kBowlBX = 30.0f;
inline const Vector3f kBallStart(0.2f, 3.0f, -0.1f);

constexpr const char* kCarScene = "car-on-wheels.kesto";
constexpr float kCarStartY = 0.55f;
constexpr float kCarMass = 400.0f;
constexpr float kWheelRadius = 0.3f, kWheelTravel = 0.2f, kWheelSpring = 20000.0f, kWheelDamper = 2000.0f;

constexpr const char* kCharacterScene = "character-step.kesto";

constexpr float kStepHeight = 0.25f, kStepNearZ = 1.0f, kWallNearZ = 3.0f;
constexpr float kStepDepth = 6.0f;

// The bowl's height over (x, z): flat in the middle, rising quadratically beyond |x| or |z| = 1.
inline float BowlHeight(float x, float z)
{
    const float ox = std::max(std::fabs(x) - 1.0f, 0.0f), oz = std::max(std::fabs(z) - 1.0f, 0.0f);
    return 0.1f * (ox * ox + oz * oz);
}

// The bowl's vertex positions (row-major in z, then x) and triangle indices.
inline void BowlGeometry(std::vector<Vector3f>& vertices, std::vector<uint32_t>& indices)
{
    const int n = kBowlCells + 1;
    const float half = kBowlCells / 2.0f;
    vertices.clear();
    indices.clear();
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
        {
            const float x = float(i) - half, z = float(j) - half;
            vertices.push_back(Vector3f(x, BowlHeight(x, z), z));
        }
    for (int j = 0; j < kBowlCells; ++j)
        for (int i = 0; i < kBowlCells; ++i)
        {
            const uint32_t c0 = uint32_t(j * n + i), c1 = c0 + 1, c2 = c0 + uint32_t(n) + 1, c3 = c0 + uint32_t(n);
            // Both facing up.
            for (uint32_t index : {c0, c2, c1, c0, c3, c2})
                indices.push_back(index);
        }
}

// The height of the bowl's surface as its triangles lay it out (each cell's two planes).
inline float BowlSurfaceHeight(float x, float z)
{
    const float half = kBowlCells / 2.0f;
    const float x0 = std::floor(x + half) - half, z0 = std::floor(z + half) - half;
    const float fx = x - x0, fz = z - z0;
    const float h0 = BowlHeight(x0, z0), h1 = BowlHeight(x0 + 1, z0), h2 = BowlHeight(x0 + 1, z0 + 1),
                h3 = BowlHeight(x0, z0 + 1);
    // Below the diagonal (fz < fx): the plane through c0, c1, c2; above it: c0, c2, c3.
    if (fz < fx)
        return h0 + fx * (h1 - h0) + fz * (h2 - h1);
    return h0 + fz * (h3 - h0) + fx * (h2 - h3);
}
} // namespace accept
