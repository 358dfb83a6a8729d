/*
 * Runs navigation once per frame from a player-loop callback that forwards to a single manager
 * instance. Components register themselves in three lists, and Initialize creates the crowd, or
 * points an existing one at a new mesh, before telling them. Update then carves, refreshes links,
 * steps the crowd and has the agents write their results, in that order. Teardown goes the other
 * way: components leave the crowd first, then it is destroyed. The lists borrow their components,
 * while the carving system, crowd and profiler are owned here.
 */
#include "Runtime/NavMesh/NavMeshManager.h"

#include <new>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshCarving.h"
#include "Runtime/NavMesh/NavMeshObstacle.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Runtime/NavMesh/OffMeshLink.h"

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

// The handle is the component's own variable, set to the size before the push, so with three
// entries the new one gets 3. Duplicates are not detected here: the caller must check that its
// handle is still -1.
template <class T> void Register(std::vector<T*>& registry, T& component, int& handle)
{
    handle = static_cast<int>(registry.size());
    registry.push_back(&component);
}

// Removes by moving the last component into the gap and telling it its new handle.
template <class T> void Unregister(std::vector<T*>& registry, int& handle)
{
    // A handle of -1 is ignored, so unregistering twice has no effect.
    if (handle < 0 || handle >= static_cast<int>(registry.size()))
        return;
    // With four entries and handle 1, entry 3 moves to slot 1 and is told its handle is now 1,
    // then the list shrinks to three. The order of the list is therefore not stable. The last
    // entry needs no move.
    if (handle != static_cast<int>(registry.size()) - 1)
    {
        registry[handle] = registry.back();
        registry[handle]->SetManagerHandle(handle);
    }
    registry.pop_back();
    // The handle must be reset last, since it is a reference to the component's variable and the
    // steps above still index with it.
    handle = -1;
}
} // namespace

NavMeshManager::NavMeshManager()
    : m_CarvingSystem(nullptr), m_Crowd(nullptr), m_Profiler(KESTO_NEW(CrowdProfiler, kMemNavigation)())
{
}

NavMeshManager::~NavMeshManager()
{
    // These lists hold borrowed pointers, so clearing them destroys no component.
    m_Agents.clear();
    m_Obstacles.clear();
    m_OffMeshLinks.clear();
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
    Register(m_Agents, agent, handle);
}

void NavMeshManager::UnregisterAgent(int& handle)
{
    Unregister(m_Agents, handle);
}

void NavMeshManager::RegisterObstacle(NavMeshObstacle& obstacle, int& handle)
{
    Register(m_Obstacles, obstacle, handle);
}

void NavMeshManager::UnregisterObstacle(int& handle)
{
    Unregister(m_Obstacles, handle);
}

void NavMeshManager::RegisterOffMeshLink(OffMeshLink& link, int& handle)
{
    Register(m_OffMeshLinks, link, handle);
}

void NavMeshManager::UnregisterOffMeshLink(int& handle)
{
    Unregister(m_OffMeshLinks, handle);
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
    // Obstacles are not told here. Their OnNavMeshChanged sets kForceRebuild, which would make
    // them ask for another cut right after this one.
    InvalidateDynamicLinks();
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->OnNavMeshChanged();
}

void NavMeshManager::Initialize(const dtNavMesh* mesh, const dtHeightQuery* heightQuery)
{
    InitializeCarvingSystem();
    // Tile 0 supplies the header with the walkable radius. A null mesh, a mesh without tiles, a
    // missing header and a failed crowd setup all end in the same cleanup, so afterwards there is
    // either a crowd on this mesh or no crowd at all.
    const dtMeshTile* tile = mesh != nullptr && mesh->getMaxTiles() > 0 ? mesh->getTile(0) : nullptr;
    if (tile == nullptr || tile->header == nullptr || !InitializeCrowdSystem(mesh, heightQuery, *tile->header))
    {
        CleanupMeshDependencies();
        return;
    }
    InitializeObstacleSamplingQuality();
    // Components are told last because obstacles join the crowd from this call and need its query
    // to be ready.
    NotifyNavMeshChanged();
}

bool NavMeshManager::InitializeCrowdSystem(const dtNavMesh* mesh, const dtHeightQuery* heightQuery,
                                           const dtMeshHeader& header)
{
    // An existing crowd is kept and only moved to the new mesh.
    if (m_Crowd == nullptr)
    {
        m_Crowd = dtAllocCrowd();
        if (m_Crowd == nullptr)
            return false;
        // A crowd that fails to initialise is freed and nulled, so the next Initialize starts from
        // a fresh allocation.
        if (!m_Crowd->init(kInitialCapacity, kPathIterationBudget))
        {
            dtFreeCrowd(m_Crowd);
            m_Crowd = nullptr;
            return false;
        }
    }
    // The second argument grows with the walkable radius: 0.5 gives 5. On failure the crowd stays
    // allocated, and Initialize destroys it through CleanupMeshDependencies.
    if (!m_Crowd->setNavMesh(mesh, header.walkableRadius * 10.0f))
        return false;
    m_Crowd->setHeightMeshQuery(heightQuery);
    return true;
}

void NavMeshManager::InitializeObstacleSamplingQuality()
{
    // Taken by value so that each new set starts from the same base and differs from set 0 only in
    // the three sampling fields.
    const dtObstacleAvoidanceParams base = *m_Crowd->getObstacleAvoidanceParams(0);
    for (int i = 0; i < 4; ++i)
    {
        dtObstacleAvoidanceParams params = base;
        params.adaptiveDivs = kSamplingQualities[i].divisions;
        params.adaptiveRings = kSamplingQualities[i].rings;
        params.adaptiveDepth = kSamplingQualities[i].depth;
        // Index i fills set i + 1, leaving set 0 as it was. Set 4, for example, gets 7 divisions,
        // 3 rings and depth 3.
        m_Crowd->setObstacleAvoidanceParams(i + 1, &params);
    }
}

void NavMeshManager::NotifyNavMeshChanged()
{
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->OnNavMeshChanged();
    for (size_t i = 0; i < m_Obstacles.size(); ++i)
        m_Obstacles[i]->OnNavMeshChanged();
    for (size_t i = 0; i < m_OffMeshLinks.size(); ++i)
        m_OffMeshLinks[i]->OnNavMeshChanged();
}

void NavMeshManager::NotifyNavMeshCleanup()
{
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->RemoveFromCrowdSystem();
    for (size_t i = 0; i < m_Obstacles.size(); ++i)
        m_Obstacles[i]->OnNavMeshCleanup();
    for (size_t i = 0; i < m_OffMeshLinks.size(); ++i)
        m_OffMeshLinks[i]->OnNavMeshCleanup();
}

void NavMeshManager::CleanupMeshDependencies()
{
    // Must run before the crowd is freed, because obstacles use the crowd to give back their
    // handles. It also runs when there is no crowd, which still resets obstacle handles to -1.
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
    // The crowd exposes its mesh as const, so the mesh to modify is fetched through the settings.
    NavMeshSettings* settings = GetNavMeshSettingsPtr();
    dtNavMesh* mesh = settings != nullptr ? settings->GetInternalNavMesh() : nullptr;
    // Clearing comes before the notifications, otherwise it would wipe the links the components
    // have just created. The components are told even when there is no mesh.
    if (mesh != nullptr)
        mesh->ClearDynamicOffMeshLinks();
    for (size_t i = 0; i < m_OffMeshLinks.size(); ++i)
        m_OffMeshLinks[i]->OnNavMeshChanged();
}

void NavMeshManager::UpdateDynamicLinks()
{
    const bool playing = IsWorldPlaying();
    for (size_t i = 0; i < m_OffMeshLinks.size(); ++i)
    {
        if (playing)
            m_OffMeshLinks[i]->UpdateMovedPositions();
        else
            m_OffMeshLinks[i]->UpdatePositions();
    }
}

void NavMeshManager::Update()
{
    // Without a crowd on a mesh the whole step is skipped, carving included.
    if (m_Crowd == nullptr || m_Crowd->getNavMeshQuery() == nullptr)
        return;
    // Carving and link updates replace polygon references: agents on a link are put back on it.
    std::vector<AgentLinkState> states;
    ExtractAgentLinkStates(m_Agents, states);
    UpdateCarving();
    UpdateDynamicLinks();
    UpdateAgentLinkStates(states, m_Agents);
    const float deltaTime = GetTimeManager().GetDeltaTime();
    // With a zero time step, as in a pause, carving and link changes have already been applied,
    // but agents neither advance nor move their transforms.
    if (deltaTime == 0.0f)
        return;
    m_Crowd->update(deltaTime, m_Profiler);
    // Two passes, so that each agent's state is updated before the first transform is written in
    // this step.
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->UpdateState();
    for (size_t i = 0; i < m_Agents.size(); ++i)
        m_Agents[i]->UpdateTransform(deltaTime);
}

void InitializeNavMeshManager()
{
    if (s_Manager == nullptr)
        s_Manager = KESTO_NEW(NavMeshManager, kMemNavigation)();
    // Installed on each call, even if the manager already exists.
    gPlayerLoopCallbacks.NavMeshUpdate = &NavMeshUpdate;
}

void CleanupNavMeshManager()
{
    // Removes the callback only if it is still this one, so a different step installed in the slot
    // is kept.
    if (gPlayerLoopCallbacks.NavMeshUpdate == &NavMeshUpdate)
        gPlayerLoopCallbacks.NavMeshUpdate = nullptr;
    KESTO_DELETE(s_Manager, kMemNavigation);
    s_Manager = nullptr;
}

NavMeshManager& GetNavMeshManager()
{
    // Valid only between InitializeNavMeshManager and CleanupNavMeshManager; use the pointer
    // version where the manager may be absent.
    return *s_Manager;
}

NavMeshManager* GetNavMeshManagerPtr()
{
    return s_Manager;
}
