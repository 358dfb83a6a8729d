/*
 * Copies plain settings into navigation objects that the caller has already created, one function
 * per kind of object.
 */
#include "tools/navmesh/NavMeshSceneWriters.h"

#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/OffMeshLink.h"

namespace navmesh
{
void WriteNavMeshAsset(NavMesh& asset, const std::string& name, const std::vector<unsigned char>& tileSet)
{
    asset.SetName(name.c_str());
    asset.SetMeshData(tileSet);
}

void WriteNavMeshSettings(NavMeshSettings& settings, NavMesh* asset)
{
    settings.SetNavMesh(asset);
}

void WriteDefaultNavMeshLayers(NavMeshLayers& layers)
{
    layers.Reset();
}

// Resetting first gives the fields not covered by `settings` their defaults, so the assignments
// must come after it.
void WriteNavMeshAgent(NavMeshAgent& agent, const AgentSettings& settings)
{
    agent.Reset();
    agent.m_Radius = settings.radius;
    agent.m_Speed = settings.speed;
    agent.m_Acceleration = settings.acceleration;
    agent.m_ObstacleAvoidanceType = settings.avoidanceType;
}

// The reset comes first here too, or it would wipe the values just copied.
void WriteNavMeshObstacle(NavMeshObstacle& obstacle, const ObstacleSettings& settings)
{
    obstacle.Reset();
    obstacle.m_Radius = settings.radius;
    obstacle.m_Height = settings.height;
    obstacle.m_MoveThreshold = settings.moveThreshold;
    obstacle.m_Carve = settings.carve;
}

// There is no reset here: fields other than these four keep what the link already held. The two
// transforms are stored as pointers, and either is null if the settings were left at their
// defaults.
void WriteOffMeshLink(OffMeshLink& link, const LinkSettings& settings)
{
    link.m_Start = settings.start;
    link.m_End = settings.end;
    link.m_BiDirectional = settings.biDirectional;
    link.m_AutoUpdatePositions = settings.autoUpdatePositions;
}
} // namespace navmesh
