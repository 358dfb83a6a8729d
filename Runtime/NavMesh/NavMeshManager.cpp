#include "Runtime/NavMesh/NavMeshManager.h"

#include <new>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshCarving.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/NavMeshSettings.h"

namespace
{
NavMeshManager* s_Manager = nullptr;

const int kInitialCapacity = 4;
const int kPathIterationBudget = 100;

// Avoidance sets 1 to 4: copies of set 0 with more samples for higher quality.
struct SamplingQuality
{
    unsigned char divisions, rings, depth;
};
const SamplingQuality kSamplingQualities[4] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};

void NavMeshUpdate()
{
    if (s_Manager != nullptr)
        s_Manager->Update();
}
} // namespace

NavMeshManager::NavMeshManager()
    : m_CarvingSystem(nullptr), m_Crowd(nullptr), m_Profiler(KESTO_NEW(CrowdProfiler, kMemNavigation)())
{
}

NavMeshManager::~NavMeshManager()
{
    m_Agents.clear();
    m_Obstacles.clear();
    KESTO_DELETE(m_CarvingSystem, kMemNavigation);
    if (m_Crowd != nullptr)
    {
        m_Crowd->purge();
        dtFreeCrowd(m_Crowd);
    }
    KESTO_DELETE(m_Profiler, kMemNavigation);
}

void NavMeshManager::RegisterAgent(NavMeshAgent& agent, int& handle)
{
    handle = static_cast<int>(m_Agents.size());
    m_Agents.push_back(&agent);
}

void NavMeshManager::UnregisterAgent(int& handle)
{
    if (handle < 0 || handle >= static_cast<int>(m_Agents.size()))
        return;
    if (handle != static_cast<int>(m_Agents.size()) - 1)
    {
        m_Agents[handle] = m_Agents.back();
        m_Agents[handle]->SetManagerHandle(handle);
    }
    m_Agents.pop_back();
    handle = -1;
}

void NavMeshManager::RegisterObstacle(NavMeshObstacle& obstacle, int& handle)
{
    handle = static_cast<int>(m_Obstacles.size());
    m_Obstacles.push_back(&obstacle);
}

void NavMeshManager::UnregisterObstacle(int& handle)
{
    if (handle < 0 || handle >= static_cast<int>(m_Obstacles.size()))
        return;
    if (handle != static_cast<int>(m_Obstacles.size()) - 1)
    {
        m_Obstacles[handle] = m_Obstacles.back();
        m_Obstacles[handle]->SetManagerHandle(handle);
    }
    m_Obstacles.pop_back();
    handle = -1;
}

void NavMeshManager::InitializeCarvingSystem()
{
    if (m_CarvingSystem == nullptr)
        m_CarvingSystem = KESTO_NEW(NavMeshCarving, kMemNavigation)();
}

void NavMeshManager::UpdateCarving()
{
    if (m_CarvingSystem == nullptr || !m_CarvingSystem->Carve())
        return;
    InvalidateDynamicLinks();
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->OnNavMeshChanged();
}

void NavMeshManager::Initialize(const dtNavMesh* mesh, const dtHeightQuery* heightQuery)
{
    InitializeCarvingSystem();
    const dtMeshTile* tile = mesh != nullptr && mesh->getMaxTiles() > 0 ? mesh->getTile(0) : nullptr;
    if (tile == nullptr || tile->header == nullptr || !InitializeCrowdSystem(mesh, heightQuery, *tile->header))
    {
        CleanupMeshDependencies();
        return;
    }
    InitializeObstacleSamplingQuality();
    NotifyNavMeshChanged();
}

bool NavMeshManager::InitializeCrowdSystem(const dtNavMesh* mesh, const dtHeightQuery* heightQuery,
                                           const dtMeshHeader& header)
{
    if (m_Crowd == nullptr)
    {
        m_Crowd = dtAllocCrowd();
        if (m_Crowd == nullptr)
            return false;
        if (!m_Crowd->init(kInitialCapacity, kPathIterationBudget))
        {
            dtFreeCrowd(m_Crowd);
            m_Crowd = nullptr;
            return false;
        }
    }
    if (!m_Crowd->setNavMesh(mesh, header.walkableRadius * 10.0f))
        return false;
    m_Crowd->setHeightMeshQuery(heightQuery);
    return true;
}

void NavMeshManager::InitializeObstacleSamplingQuality()
{
    const dtObstacleAvoidanceParams base = *m_Crowd->getObstacleAvoidanceParams(0);
    for (int i = 0; i < 4; ++i)
    {
        dtObstacleAvoidanceParams params = base;
        params.adaptiveDivs = kSamplingQualities[i].divisions;
        params.adaptiveRings = kSamplingQualities[i].rings;
        params.adaptiveDepth = kSamplingQualities[i].depth;
        m_Crowd->setObstacleAvoidanceParams(i + 1, &params);
    }
}

void NavMeshManager::NotifyNavMeshChanged()
{
    // Off-mesh links are told as well once that component exists.
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->OnNavMeshChanged();
    for (size_t i = 0; i < m_Obstacles.size(); ++i)
        m_Obstacles[i]->OnNavMeshChanged();
}

void NavMeshManager::NotifyNavMeshCleanup()
{
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->RemoveFromCrowdSystem();
    for (size_t i = 0; i < m_Obstacles.size(); ++i)
        m_Obstacles[i]->OnNavMeshCleanup();
}

void NavMeshManager::CleanupMeshDependencies()
{
    NotifyNavMeshCleanup();
    if (m_Crowd != nullptr)
    {
        m_Crowd->purge();
        dtFreeCrowd(m_Crowd);
        m_Crowd = nullptr;
    }
}

void NavMeshManager::CleanupMeshDependencies(const dtNavMesh* mesh)
{
    if (mesh == GetInternalNavMesh())
        CleanupMeshDependencies();
}

const dtNavMeshQuery* NavMeshManager::GetInternalNavMeshQuery() const
{
    return m_Crowd != nullptr ? m_Crowd->getNavMeshQuery() : nullptr;
}

const dtNavMesh* NavMeshManager::GetInternalNavMesh() const
{
    const dtNavMeshQuery* query = GetInternalNavMeshQuery();
    return query != nullptr ? query->getAttachedNavMesh() : nullptr;
}

void NavMeshManager::InvalidateDynamicLinks()
{
    // The off-mesh link components re-create their links once they exist.
    NavMeshSettings* settings = GetNavMeshSettingsPtr();
    dtNavMesh* mesh = settings != nullptr ? settings->GetInternalNavMesh() : nullptr;
    if (mesh != nullptr)
        mesh->ClearDynamicOffMeshLinks();
}

void NavMeshManager::Update()
{
    if (m_Crowd == nullptr || m_Crowd->getNavMeshQuery() == nullptr)
        return;
    // Dynamic off-mesh links and the link-state carry-over come with that component.
    UpdateCarving();
    const float deltaTime = GetTimeManager().GetDeltaTime();
    if (deltaTime == 0.0f)
        return;
    m_Crowd->update(deltaTime, m_Profiler);
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->UpdateState();
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->UpdateTransform(deltaTime);
}

void InitializeNavMeshManager()
{
    if (s_Manager == nullptr)
        s_Manager = KESTO_NEW(NavMeshManager, kMemNavigation)();
    gPlayerLoopCallbacks.NavMeshUpdate = &NavMeshUpdate;
}

void CleanupNavMeshManager()
{
    if (gPlayerLoopCallbacks.NavMeshUpdate == &NavMeshUpdate)
        gPlayerLoopCallbacks.NavMeshUpdate = nullptr;
    KESTO_DELETE(s_Manager, kMemNavigation);
    s_Manager = nullptr;
}

NavMeshManager& GetNavMeshManager()
{
    return *s_Manager;
}

NavMeshManager* GetNavMeshManagerPtr()
{
    return s_Manager;
}
