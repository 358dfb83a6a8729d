#pragma once
// The files make-terrain-fixtures writes for the terrain acceptance, and the heights it samples.
#include <cmath>
#include <cstdint>

#include "Runtime/Math/Color.h"

namespace accept
{
// Each scene: the terrain data (path id 1), a game object "Terrain" (2) with its transform (3) at
// the scene's origin, and a behaviour (4) of the built-in script "Terrain" whose terrain data field
// names path id 1 (the other settings at their defaults unless said).
// 65 × 65 hills over 256 × 40 × 256 units (scale (4, 40, 4)), origin (10, 5, 20).
constexpr const char* kHills65Scene = "terrain-hills-65.kesto";
// The stored body of that scene's terrain data alone, as its writer produced it.
constexpr const char* kHills65Body = "terrain-hills-65.bytes";
// 513 × 513 hills over 1024 × 80 × 1024 units (scale (2, 80, 2)), origin (0, 0, 0), with one splat
// layer of kGrassColour (a 64² texture, path id 5, tiled every 16 units) weighing fully through
// its 64² alphamap (path id 6).
constexpr const char* kHills513Scene = "terrain-hills-513.kesto";
// 129 × 129 flat samples with one spike of 20 at sample (65, 65), scale (1, 32766, 1) (a sample
// is its height in units), origin (0, 0, 0), pixel error 4.
constexpr const char* kSpike129Scene = "terrain-spike-129.kesto";
constexpr int kSpikeX = 65, kSpikeZ = 65;
constexpr int16_t kSpikeHeight = 20;
// 17 × 17 flat samples (one patch, no coarser level) over 64 × 64 units (scale (4, 10, 4)), origin
// (100, 0, 200).
constexpr const char* kFlat17Scene = "terrain-flat-17.kesto";
constexpr float kFlat17ScaleXZ = 4.0F, kFlat17OriginX = 100.0F, kFlat17OriginZ = 200.0F;
// 33 × 33 samples rising along x by kRampStep a sample, over 64 × 64 units, scale (2, 100, 2),
// origin (0, 0, 0), its patch errors stored invalid (+∞): a plane, so computed they are all 0.
constexpr const char* kRamp33Scene = "terrain-ramp-33.kesto";
constexpr int kRampStep = 1000;
constexpr float kRamp33ScaleY = 100.0F;
inline const ColorRGBA32 kGrassColour(70, 150, 60, 255);

// Planted terrains: 17 × 17 flat samples over 1024 × 1024 units (scale (64, 10, 64)), origin (0, 0, 0),
// tree distance 500, billboard distance 50, cross-fade 20, one tree prototype: the prefab "Cone Tree"
// (path id kTreePrefabID, inactive, far off the terrain) with a cone mesh kConeRadius wide at its base
// and kConeHeight high standing on its origin, a mesh filter, a mesh renderer of the tree shader
// "Nature/Tree Soft Occlusion Leaves" in kTreeColour, a capsule collider and a tree component.
// The bands scene plants trees at kTreeBandsZ, at x = kTreeBandsCameraX + each of kTreeBandsDistances;
// the lone-tree scene one tree at (kLoneTreeX, 0, kLoneTreeZ).
constexpr const char* kTreeBandsScene = "terrain-trees-bands.kesto";
constexpr const char* kLoneTreeScene = "terrain-trees-lone.kesto";
constexpr float kTreeTerrainSide = 1024.0F;
constexpr float kTreeBandsCameraX = 12.0F, kTreeBandsZ = 512.0F;
constexpr float kTreeBandsDistances[4] = {40.0F, 60.0F, 100.0F, 600.0F};
constexpr float kLoneTreeX = 512.0F, kLoneTreeZ = 512.0F;
constexpr float kConeRadius = 2.0F, kConeHeight = 8.0F;
constexpr int kTreePrefabID = 20;
inline const ColorRGBA32 kTreeColour(40, 170, 50, 255);
// A placed tree: the scene "terrain-trees-placed.kesto" holds an active copy of the prefab named
// "Placed Tree" at (0, 0, 10), turned 90° about y, and a directional wind zone "Wind" blowing along
// world +x (turned 90° about y) with main strength kPlacedWindMain, no turbulence or pulses.
constexpr const char* kPlacedTreeScene = "terrain-trees-placed.kesto";
constexpr float kPlacedWindMain = 2.0F;
// A solid terrain: 17 × 17 samples, all 0 but sample (2, 2) = kColliderPeak, scale (2, 32766, 3)
// (a sample is its height in units), origin (0, 0, 0), with a terrain collider (path id 7) on
// "Terrain" and one tree at (0.5, 0, 0.5), width scale 2, height scale 1.5, of a prefab
// "Capsule Tree" (path id kTreePrefabID, inactive) whose only part is a capsule collider of
// radius 0.5, height 4 and centre (0, 2, 0).
constexpr const char* kColliderScene = "terrain-collider-17.kesto";
constexpr int16_t kColliderPeak = 8;
constexpr float kColliderScaleX = 2.0F, kColliderScaleZ = 3.0F;
// The solid terrain's data without a terrain: the same 17 × 17 heights, named
// kScriptTerrainDataName, no trees planted, one tree prototype: the "Cone Tree" prefab of the tree
// scenes (path id kTreePrefabID, inactive); an inactive game object kScriptTerrainHolderName holds
// it in a terrain collider.
constexpr const char* kScriptTerrainScene = "terrain-script-17.kesto";
constexpr const char* kScriptTerrainDataName = "Script17";
constexpr const char* kScriptTerrainHolderName = "Terrain Data Holder";
// A grass terrain: 17 × 17 flat samples over 64 × 64 units (scale (4, 10, 4)), origin kDetailOrigin,
// kDetailPatchCount² detail patches of 8 × 8 cells, one billboard-grass prototype of a white 16²
// texture (path id 5), kDetailGrassWidth wide and kDetailGrassHeight high, healthy and dry colour
// kDetailGrassColour; only patch (kDetailPatchX, kDetailPatchY) holds objects, one in every cell.
constexpr const char* kDetailScene = "terrain-details-17.kesto";
constexpr float kDetailTerrainSide = 64.0F;
constexpr float kDetailOriginX = -30.0F, kDetailOriginY = 2.0F, kDetailOriginZ = 10.0F;
constexpr int kDetailPatchCount = 4;
constexpr int kDetailPatchX = 1, kDetailPatchY = 2;
constexpr float kDetailGrassWidth = 1.0F, kDetailGrassHeight = 1.0F;
inline const ColorRGBA32 kDetailGrassColour(255, 60, 200, 255);
constexpr float kHills65OriginX = 10.0F, kHills65OriginY = 5.0F, kHills65OriginZ = 20.0F;
constexpr float kHills65ScaleXZ = 4.0F, kHills65ScaleY = 40.0F;
constexpr float kHills513ScaleXZ = 2.0F, kHills513ScaleY = 80.0F;

// A hill sample of an n × n grid (0 to 32766 of the scale's height): two crossed waves around the
// middle height.
inline int16_t HillSample(int x, int z, int n)
{
    const double u = double(x) / double(n - 1), v = double(z) / double(n - 1);
    const double h = 0.5 + 0.3 * std::sin(2.0 * M_PI * 2.0 * u) * std::cos(2.0 * M_PI * 2.0 * v) +
                     0.15 * std::sin(2.0 * M_PI * 5.0 * (u + v));
    return int16_t(std::lround(h * 32766.0));
}
} // namespace accept
