#pragma once
// The cloth scenes make-physics-fixtures writes for the physics-module acceptance, and the
// camera geometry that the writer and the tests both compute.
//
// "hanging-cloth.kesto": the mesh "Sheet", kClothSide x kClothSide vertices kClothSpacing apart in
// the xz plane with normals up, vertex colour kClothColour and uv (x, z) / (kClothSide - 1);
// "Cloth" at (0, kClothHeight, 0) with an InteractiveCloth of thickness 0.02 and damping 0.1 over it and a
// ClothRenderer of a vertex-colour material, attached to "CornerA" and "CornerB", static 0.08 m
// BoxColliders around the two corners of its far edge (z = (kClothSide - 1) x spacing).
// "Cloth Camera" looks along +z from z = -5, at the flat sheet edge-on: orthographic, size 1,
// centred on (kClothCameraX, kClothCameraY) in (x, y), into a kClothTargetSize square
// RenderTexture cleared to kClothBackground; the target's x grows with x, its y with y.
// "tearing-cloth.kesto": the same scene with tear factor 0.5 and the corners on kinematic
// Rigidbodies, so that they can be moved apart.
// "skinned-cape.kesto": "Cape", a SkinnedMeshRenderer (updated when off screen) of the mesh
// "Cape Mesh", kCapeSide x kCapeSide vertices kClothSpacing apart in the xy plane hanging down
// from y = 0, normals -z, every vertex on the one bone "Cape Root" (the root bone, at the
// origin, bind pose identity) drawn with a vertex-colour material, and a SkinnedCloth over it
// with the default coefficients; the "Cloth Camera" of the hanging cloth looks at it.
namespace accept
{
constexpr const char* kSkinnedCapeScene = "skinned-cape.kesto";
constexpr int kCapeSide = 6;
constexpr const char* kClothScene = "hanging-cloth.kesto";
constexpr const char* kTearingClothScene = "tearing-cloth.kesto";
constexpr int kClothSide = 10;
constexpr float kClothSpacing = 0.1f;
constexpr float kClothHeight = 1.0f;
constexpr int kClothColour[3] = {200, 40, 40};
constexpr int kClothBackground[3] = {0, 0, 255};
constexpr int kClothTargetSize = 64;
constexpr float kClothCameraX = 0.45f, kClothCameraY = 0.6f, kClothCameraSize = 1.0f;
// The target pixel that shows the world point (x, y).
inline int ClothPixelX(float x)
{
    return int((x - (kClothCameraX - kClothCameraSize)) / (2.0f * kClothCameraSize) * kClothTargetSize);
}
inline int ClothPixelY(float y)
{
    return int((y - (kClothCameraY - kClothCameraSize)) / (2.0f * kClothCameraSize) * kClothTargetSize);
}
} // namespace accept
