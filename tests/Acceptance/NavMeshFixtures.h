#pragma once
// The scenes make-navmesh-fixtures writes for the navigation acceptance.
#include "Runtime/Math/Vector3.h"

namespace accept
{
// An open field of 4 x 2 tiles of 8 m (one 2 m square per cell) with its settings, and one agent
// "Walker" at (3, 0, 8): avoidance type 0, radius 0.5, speed 3.5, acceleration 8.
constexpr const char* kOneAgentScene = "navmesh-one-agent.kesto";
// A field of 16 x 16 tiles of 4 m with 200 agents "Agent0".."Agent199" (avoidance type 4) on a
// seeded shuffle of the spots of a 2.5 m lattice, so that every two are at least 4 radii apart.
constexpr const char* kCrowdScene = "navmesh-crowd.kesto";
// Settings that name no mesh asset, and one agent "Stray" at (3, 0, 8).
constexpr const char* kNoAssetScene = "navmesh-no-asset.kesto";
// The crowd scene's lattice: spots (1.5 + 2.5 i, 0, 1.5 + 2.5 j) for i, j in 0..24.
constexpr int kLatticeSide = 25;
constexpr float kLatticeStep = 2.5f;
constexpr float kLatticeOrigin = 1.5f;
constexpr int kCrowdAgents = 200;

// A carving obstacle at (x, 0, z) turned `yaw` radians about y, its box (radius, 2, radius).
struct CarvingBox
{
    const char* name;
    float x, z, yaw, radius;
};
// One flat tile of 20 units (20 x 20 squares) and the carving box "Box" at its centre.
constexpr const char* kCarvingScene = "navmesh-carving.kesto";
constexpr CarvingBox kCarvingBox = {"Box", 10.0f, 10.0f, 0.0f, 1.0f};
// The same tile with three overlapping carving boxes, stored in the order 0, 1, 2 in the first
// scene and 2, 0, 1 in the second.
constexpr const char* kCarvingOrderScenes[2] = {"navmesh-carving-order-a.kesto", "navmesh-carving-order-b.kesto"};
constexpr CarvingBox kOrderBoxes[3] = {
    {"BoxA", 8.0f, 9.0f, 0.5f, 1.0f}, {"BoxB", 9.5f, 10.5f, 0.0f, 0.8f}, {"BoxC", 11.0f, 9.0f, 1.1f, 1.2f}};
// Two islands (navmesh::BuildTwoIslands without its baked connection), a dynamic bidirectional
// link "Link" (m_AutoUpdatePositions on) between the transforms "LinkStart" and "LinkEnd", and an
// agent "Jumper" at (4, 0, 10) on the near island: avoidance type 0.
constexpr const char* kLinkScene = "navmesh-link.kesto";
const Vector3f kLinkStart(7.5f, 0.0f, 10.0f);
const Vector3f kLinkEnd(12.5f, 0.0f, 10.0f);
// One flat tile of 20 units and "Mover" at (10, 3, 10): a rigid body falling under gravity with a
// cylinder obstacle (m_Carve off).
constexpr const char* kMovingObstacleScene = "navmesh-moving-obstacle.kesto";
} // namespace accept
