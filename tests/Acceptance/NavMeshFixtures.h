#pragma once
// The scenes make-navmesh-fixtures writes for the navigation acceptance.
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
} // namespace accept
