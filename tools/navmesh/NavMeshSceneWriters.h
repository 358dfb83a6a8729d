#pragma once
// Fills the navigation module's stored objects for the scene and play-data writers: a mesh asset
// from a tile set, scene settings naming it, the area table with its defaults, and an agent's
// settings, obstacles and off-mesh links. The caller produces the objects under its own path ids and writes the file.
#include <string>
#include <vector>

class NavMesh;
class NavMeshAgent;
class NavMeshLayers;
class NavMeshObstacle;
class NavMeshSettings;
class OffMeshLink;
class Transform;

namespace navmesh
{
void WriteNavMeshAsset(NavMesh& asset, const std::string& name, const std::vector<unsigned char>& tileSet);
// `asset` may be null: settings that name no mesh.
void WriteNavMeshSettings(NavMeshSettings& settings, NavMesh* asset);
void WriteDefaultNavMeshLayers(NavMeshLayers& layers);

struct AgentSettings
{
    float radius = 0.5f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    int avoidanceType = 4;
};
void WriteNavMeshAgent(NavMeshAgent& agent, const AgentSettings& settings);

struct ObstacleSettings
{
    float radius = 0.5f;
    float height = 2.0f;
    float moveThreshold = 0.0f;
    bool carve = false;
};
void WriteNavMeshObstacle(NavMeshObstacle& obstacle, const ObstacleSettings& settings);

// A link between two transforms of the same scene file.
struct LinkSettings
{
    Transform* start = nullptr;
    Transform* end = nullptr;
    bool biDirectional = true;
    bool autoUpdatePositions = false;
};
void WriteOffMeshLink(OffMeshLink& link, const LinkSettings& settings);
} // namespace navmesh
