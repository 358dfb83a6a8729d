#include "tools/navmesh/NavMeshSceneWriters.h"

#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/NavMesh/NavMeshSettings.h"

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

void WriteNavMeshAgent(NavMeshAgent& agent, const AgentSettings& settings)
{
    agent.Reset();
    agent.m_Radius = settings.radius;
    agent.m_Speed = settings.speed;
    agent.m_Acceleration = settings.acceleration;
    agent.m_ObstacleAvoidanceType = settings.avoidanceType;
}
} // namespace navmesh
