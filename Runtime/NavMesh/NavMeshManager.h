#pragma once
// The one process-wide object that drives navigation: the registries of active agents, obstacles
// and off-mesh links, the crowd built on the current scene's tile mesh, and the per-frame update
// (carving, dynamic off-mesh links, the crowd step and the write back of agent positions). Created
// by the class initialisation of the scene settings class.
#include <vector>

#include "Runtime/NavMesh/DetourCrowd/DetourCrowd.h"

class NavMeshAgent;
class NavMeshCarving;
class NavMeshObstacle;
class OffMeshLink;
struct dtMeshHeader;

// The crowd's context: every switch on, every hook doing nothing.
class CrowdProfiler : public dtContext
{
public:
    CrowdProfiler() : dtContext(true) {}
};

class NavMeshManager
{
public:
    NavMeshManager();
    virtual ~NavMeshManager();
    NavMeshManager(const NavMeshManager&) = delete;
    NavMeshManager& operator=(const NavMeshManager&) = delete;

    // The handle becomes the agent's index; unregistering moves the last agent into the gap.
    void RegisterAgent(NavMeshAgent& agent, int& handle);
    void UnregisterAgent(int& handle);
    const std::vector<NavMeshAgent*>& GetAgents() const { return m_Agents; }
    void RegisterObstacle(NavMeshObstacle& obstacle, int& handle);
    void UnregisterObstacle(int& handle);
    const std::vector<NavMeshObstacle*>& GetObstacles() const { return m_Obstacles; }
    void RegisterOffMeshLink(OffMeshLink& link, int& handle);
    void UnregisterOffMeshLink(int& handle);
    const std::vector<OffMeshLink*>& GetOffMeshLinks() const { return m_OffMeshLinks; }

    // Creates the carving system if there is none.
    void InitializeCarvingSystem();
    NavMeshCarving* GetCarvingSystem() const { return m_CarvingSystem; }
    // Carves; when a tile was restored, dynamic links are re-created and agents told.
    void UpdateCarving();

    void Initialize(const dtNavMesh* mesh, const dtHeightQuery* heightQuery);
    bool InitializeCrowdSystem(const dtNavMesh* mesh, const dtHeightQuery* heightQuery, const dtMeshHeader& header);
    void InitializeObstacleSamplingQuality();
    void NotifyNavMeshChanged();
    void NotifyNavMeshCleanup();
    // Every agent leaves the crowd, then the crowd is destroyed.
    void CleanupMeshDependencies();
    // The same, only when `mesh` is the one the crowd runs on (null matches when there is none).
    void CleanupMeshDependencies(const dtNavMesh* mesh);

    dtCrowd* GetCrowdSystem() const { return m_Crowd; }
    const dtNavMeshQuery* GetInternalNavMeshQuery() const;
    const dtNavMesh* GetInternalNavMesh() const;

    // Clears the dynamic off-mesh links of the scene asset's tile mesh and has every link component
    // create its link again.
    void InvalidateDynamicLinks();
    // While playing, links follow their moved ends; otherwise every link is re-created.
    void UpdateDynamicLinks();

    virtual void Update();

private:
    std::vector<NavMeshAgent*> m_Agents;
    std::vector<NavMeshObstacle*> m_Obstacles;
    std::vector<OffMeshLink*> m_OffMeshLinks;
    NavMeshCarving* m_CarvingSystem;
    dtCrowd* m_Crowd;
    CrowdProfiler* m_Profiler;
};

// Creates the manager and installs its player-loop step.
void InitializeNavMeshManager();
void CleanupNavMeshManager();
NavMeshManager& GetNavMeshManager();
NavMeshManager* GetNavMeshManagerPtr();
