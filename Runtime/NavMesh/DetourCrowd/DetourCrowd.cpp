/*
 * Owns the agents, obstacles and move requests of a crowd and prepares each simulation step for
 * them. Callers change state between steps through handles, which are slot numbers, and update()
 * then gathers the used slots, advances path requests, shortcuts one corridor, fills the proximity
 * grid and passes everything to CrowdUpdateMultiThreaded. Storage only grows, and a growth moves
 * the arrays, so a pointer or reference into them must not be kept across an add. The order of
 * setup is init, then setNavMesh, then setHeightMeshQuery, because init purges the queries and
 * setNavMesh replaces them. The job queries are shared by the whole process, so each update binds
 * them again before the jobs run.
 */
#include "Runtime/NavMesh/DetourCrowd/DetourCrowd.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "Runtime/NavMesh/Detour/DetourAlloc.h"
#include "Runtime/NavMesh/Detour/DetourCommon.h"
#include "Runtime/Threads/JobScheduler.h"

namespace
{
const int kPathQueueNodes = 4096;
const int kCrowdQueryNodes = 512;
// Bounds the polygons collected while an adjusted target slides over the surface in
// updateMoveRequest.
const int kMaxVisited = 16;
const int kMaxRemapPolys = 32;
// Corridor time a walking agent must exceed, summed from dt, before its path may be optimized.
const float kTopologyTime = 0.5f;

dtNavMeshQuery* s_JobQueries[DT_CROWD_MAX_JOB_QUERIES];

// Grows a dtAlloc'd array of `oldCount` records to `newCount`, moving the old records bitwise and
// zeroing the new ones; null on failure (the old array stays valid).
template <typename T> T* GrowArray(T* old, int oldCount, int newCount)
{
    // The byte count is widened to size_t before the multiplication, so it is not computed in int.
    // The caller frees the old array itself, which lets it grow several arrays and commit to them
    // only when all succeeded.
    T* grown = static_cast<T*>(dtAlloc(sizeof(T) * static_cast<size_t>(newCount)));
    if (grown == nullptr)
        return nullptr;
    std::memset(static_cast<void*>(grown), 0, sizeof(T) * static_cast<size_t>(newCount));
    if (old != nullptr && oldCount > 0)
        std::memcpy(static_cast<void*>(grown), static_cast<const void*>(old),
                    sizeof(T) * static_cast<size_t>(oldCount));
    return grown;
}

// The job queries serve every crowd of the process. A crowd binds them to its own mesh and
// height query before its phases run; while one crowd steps they already are, and nothing is
// allocated. False when a query cannot be made.
bool BindJobQueries(const dtNavMesh* mesh, const dtHeightQuery* heights)
{
    for (dtNavMeshQuery*& q : s_JobQueries)
    {
        // The test compares mesh addresses only. Two crowds on different meshes that step in turn
        // therefore rebuild the queries at each change of crowd.
        if (q == nullptr || q->getAttachedNavMesh() != mesh)
        {
            dtFreeNavMeshQuery(q);
            // The result is stored even when null, so the array never keeps a pointer to the freed
            // query and the next bind tries this entry again.
            q = dtAllocNavMeshQuery(mesh, 0);
            if (q == nullptr)
                return false;
        }
        q->setHeightQuery(heights);
    }
    return true;
}
} // namespace

// The index must lie in 0 to DT_CROWD_MAX_JOB_QUERIES - 1. The entry is null until a crowd has
// bound the queries, and again after a reset.
dtNavMeshQuery* dtCrowdGetJobQuery(int index)
{
    return s_JobQueries[index];
}

// Drops the queries for every crowd, not just the caller's. Another crowd recovers at its next
// update, which binds them again, but this must not run while jobs still use them.
void dtCrowdResetJobQueries()
{
    for (dtNavMeshQuery*& q : s_JobQueries)
    {
        dtFreeNavMeshQuery(q);
        q = nullptr;
    }
}

dtCrowd* dtAllocCrowd()
{
    void* mem = dtAlloc(sizeof(dtCrowd));
    // The object is constructed inside dtAlloc memory, so it has to be released with dtFreeCrowd,
    // which runs the destructor and then dtFree. A plain delete would not match the allocator.
    return mem ? new (mem) dtCrowd : nullptr;
}

void dtFreeCrowd(dtCrowd* crowd)
{
    if (crowd == nullptr)
        return;
    crowd->~dtCrowd();
    dtFree(crowd);
}

dtOccupiedOffMeshLinks::~dtOccupiedOffMeshLinks()
{
    purge();
}

void dtOccupiedOffMeshLinks::purge()
{
    dtFree(m_refs);
    m_refs = nullptr;
    m_capacity = m_count = 0;
}

// Empties the set and makes room for n links. When the reallocation fails, the old array and its
// capacity stay in place, so insert still works within the old bound.
bool dtOccupiedOffMeshLinks::reset(int n)
{
    m_count = 0;
    if (n <= m_capacity)
        return true;
    dtPolyRef* refs = static_cast<dtPolyRef*>(dtRealloc(m_refs, sizeof(dtPolyRef) * static_cast<size_t>(n)));
    if (refs == nullptr)
        return false;
    m_refs = refs;
    m_capacity = n;
    return true;
}

// Keeps entries unique, which is what allows remove to stop at the first match. A link that does
// not fit is dropped silently.
void dtOccupiedOffMeshLinks::insert(dtPolyRef ref)
{
    if (contains(ref) || m_count >= m_capacity)
        return;
    m_refs[m_count++] = ref;
}

bool dtOccupiedOffMeshLinks::contains(dtPolyRef ref) const
{
    for (int i = 0; i < m_count; ++i)
        if (m_refs[i] == ref)
            return true;
    return false;
}

void dtOccupiedOffMeshLinks::remove(dtPolyRef ref)
{
    for (int i = 0; i < m_count; ++i)
        if (m_refs[i] == ref)
        {
            // The last entry fills the gap, so order is not kept: removing A from A, B, C leaves
            // C, B.
            m_refs[i] = m_refs[--m_count];
            return;
        }
}

dtCrowd::dtCrowd()
    : m_maxAgents(0), m_agentFreeListHead(0), m_maxPathQueueIterations(0), m_agents(nullptr), m_agentAnims(nullptr),
      m_agentFilters(nullptr), m_obstacleQueryParams{}, m_grid(nullptr), m_pathResult(nullptr), m_activeAgents(nullptr),
      m_numActiveAgents(0), m_activeObstacles(nullptr), m_numActiveObstacles(0), m_maxObstacles(0), m_obstacleCount(0),
      m_obstacleUsed(nullptr), m_obstacles(nullptr), m_ext{0, 0, 0}, m_moveRequests(nullptr), m_moveRequestCount(0),
      m_navquery(nullptr), m_scheduler(nullptr), m_lastJobCount(0), m_slices{}
{
}

dtCrowd::~dtCrowd()
{
    purge();
}

// Returns the crowd to its state before init and can run repeatedly, since each pointer is nulled
// and each count zeroed. The avoidance parameters and the scheduler pointer are left as they are.
void dtCrowd::purge()
{
    for (int i = 0; i < m_maxAgents; ++i)
    {
        // Boundary and corridor were built by placement new in ReserveAgents, so they are
        // destroyed by hand while the agent array and its count are still intact.
        m_agents[i].boundary.~dtLocalBoundary();
        m_agents[i].corridor.~dtPathCorridor();
    }
    dtFree(m_agents);
    m_agents = nullptr;
    m_maxAgents = 0;
    m_agentFreeListHead = 0;
    dtFree(m_agentAnims);
    m_agentAnims = nullptr;
    dtFree(m_agentFilters);
    m_agentFilters = nullptr;
    dtFree(m_activeAgents);
    m_activeAgents = nullptr;
    m_numActiveAgents = 0;
    dtFree(m_moveRequests);
    m_moveRequests = nullptr;
    m_moveRequestCount = 0;
    dtFree(m_pathResult);
    m_pathResult = nullptr;
    dtFreeProximityGrid(m_grid);
    m_grid = nullptr;
    dtFreeNavMeshQuery(m_navquery);
    m_navquery = nullptr;
    dtFree(m_obstacleUsed);
    m_obstacleUsed = nullptr;
    dtFree(m_obstacles);
    m_obstacles = nullptr;
    dtFree(m_activeObstacles);
    m_activeObstacles = nullptr;
    m_maxObstacles = m_obstacleCount = m_numActiveObstacles = 0;
    m_occupiedLinks.purge();
    m_pathq.purge();
    dtCrowdResetJobQueries();
}

// Starts from a purge, so it can be called again on a used crowd, but that also drops the
// navigation query and setNavMesh must follow. On failure, whatever was already reserved stays
// owned by the crowd until the next purge.
bool dtCrowd::init(int capacity, int pathIterationBudget)
{
    purge();
    m_maxPathQueueIterations = pathIterationBudget;
    // Every avoidance slot gets the same defaults, so an index is usable before
    // setObstacleAvoidanceParams is called for it.
    for (dtObstacleAvoidanceParams& p : m_obstacleQueryParams)
    {
        p.velBias = 0.7f;
        p.weightDesVel = 0.2f;
        p.weightCurVel = 0.1f;
        p.weightSide = 0.8f;
        p.weightToi = 1.0f;
        p.horizTime = 2.0f;
        p.adaptiveDivs = 7;
        p.adaptiveRings = 3;
        p.adaptiveDepth = 3;
    }
    if (!ReserveAgents(capacity) || !ReserveObstacles(capacity))
        return false;
    // Scratch buffer in which updateMoveRequest joins a found path to the current corridor; its
    // size is the limit for the joined path.
    m_pathResult = static_cast<dtPolyRef*>(dtAlloc(sizeof(dtPolyRef) * DT_CROWD_PATH_MAX));
    return m_pathResult != nullptr;
}

// Grows the five arrays indexed by agent together: either all are replaced or none is. It must be
// called only when no slot is free, because the free list is restarted at the first new slot and
// older free slots would be lost.
bool dtCrowd::ReserveAgents(int n)
{
    if (m_maxAgents >= n)
        return false;
    dtCrowdAgent* agents = GrowArray(m_agents, m_maxAgents, n);
    dtCrowdMoveRequest* requests = GrowArray(m_moveRequests, m_maxAgents, n);
    dtQueryFilter* filters = GrowArray(m_agentFilters, m_maxAgents, n);
    dtCrowdAgentAnimation* anims = GrowArray(m_agentAnims, m_maxAgents, n);
    int* active = GrowArray(m_activeAgents, m_maxAgents, n);
    if (!agents || !requests || !filters || !anims || !active)
    {
        // The members still point to the old arrays here, so dropping the new ones leaves the
        // crowd as it was.
        dtFree(agents);
        dtFree(requests);
        dtFree(filters);
        dtFree(anims);
        dtFree(active);
        return false;
    }
    // Only the new slots are constructed. The old corridors and boundaries were moved bitwise
    // together with what they own, so running constructors on them would lose it.
    for (int i = m_maxAgents; i < n; ++i)
    {
        new (&filters[i]) dtQueryFilter;
        new (&agents[i].corridor) dtPathCorridor;
        new (&agents[i].boundary) dtLocalBoundary;
        agents[i].active = 0;
        // While a slot is free, nneis holds the number of the next free slot. Growing from 4 to 8
        // links 4 to 5, 5 to 6, 6 to 7 and 7 to 8, and 8 equals the new m_maxAgents, which marks
        // the end of the list.
        agents[i].nneis = i + 1;
        anims[i].polyRef = 0;
    }
    // Frees memory without running destructors, since the moved records now own the contents.
    // Destroying the old corridors here would release data that the new array still uses.
    dtFree(m_agents);
    dtFree(m_moveRequests);
    dtFree(m_agentFilters);
    dtFree(m_agentAnims);
    dtFree(m_activeAgents);
    m_agents = agents;
    m_moveRequests = requests;
    m_agentFilters = filters;
    m_agentAnims = anims;
    m_activeAgents = active;
    m_agentFreeListHead = m_maxAgents;
    m_maxAgents = n;
    ResizeProximityGrid();
    return true;
}

// Same all-or-nothing growth as for agents, but a request that already fits succeeds without
// change. New slots are free because GrowArray zeroes their used flags.
bool dtCrowd::ReserveObstacles(int n)
{
    if (m_maxObstacles >= n)
        return true;
    unsigned char* used = GrowArray(m_obstacleUsed, m_maxObstacles, n);
    dtCrowdObstacle* obstacles = GrowArray(m_obstacles, m_maxObstacles, n);
    int* active = GrowArray(m_activeObstacles, m_maxObstacles, n);
    if (!used || !obstacles || !active)
    {
        dtFree(used);
        dtFree(obstacles);
        dtFree(active);
        return false;
    }
    dtFree(m_obstacleUsed);
    dtFree(m_obstacles);
    dtFree(m_activeObstacles);
    m_obstacleUsed = used;
    m_obstacles = obstacles;
    m_activeObstacles = active;
    m_maxObstacles = n;
    ResizeProximityGrid();
    return true;
}

// Builds a grid for the current number of slots and swaps it in only once it is initialized, so on
// failure the former grid stays. With 8 agent and 8 obstacle slots it asks for 4 * 16 = 64
// entries. The new grid is filled by the next prepareUpdate.
void dtCrowd::ResizeProximityGrid()
{
    dtProximityGrid* grid = dtAllocProximityGrid();
    if (grid == nullptr)
        return;
    if (!grid->init(4 * (m_maxAgents + m_maxObstacles)))
    {
        dtFreeProximityGrid(grid);
        return;
    }
    dtFreeProximityGrid(m_grid);
    m_grid = grid;
}

bool dtCrowd::setNavMesh(const dtNavMesh* mesh, float extentBase)
{
    if (!m_pathq.init(DT_CROWD_PATH_MAX, kPathQueueNodes, mesh))
        return false;
    dtNavMeshQuery* query = dtAllocNavMeshQuery(mesh, kCrowdQueryNodes);
    if (query == nullptr)
        return false;
    dtFreeNavMeshQuery(m_navquery);
    m_navquery = query;
    // Binding alone would keep queries whose mesh address matches, so they are dropped first to
    // have them made afresh for this mesh.
    dtCrowdResetJobQueries();
    BindJobQueries(mesh, nullptr);
    // Search extents for finding the nearest polygon in addAgent and remapAgentPathStart. An
    // extentBase of 0.5 gives 1.0, 0.75 and 1.0.
    dtVset(m_ext, 2.0f * extentBase, 1.5f * extentBase, 2.0f * extentBase);
    return true;
}

// Reaches only the queries that exist now. The job queries get it again at each update, which
// copies it from m_navquery.
void dtCrowd::setHeightMeshQuery(const dtHeightQuery* heightQuery)
{
    if (m_navquery)
        m_navquery->setHeightQuery(heightQuery);
    for (dtNavMeshQuery* q : s_JobQueries)
        if (q)
            q->setHeightQuery(heightQuery);
    if (m_pathq.getNavQuery())
        m_pathq.getNavQuery()->setHeightQuery(heightQuery);
}

void dtCrowd::setObstacleAvoidanceParams(int idx, const dtObstacleAvoidanceParams* params)
{
    if (idx >= 0 && idx < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS)
        m_obstacleQueryParams[idx] = *params;
}

const dtObstacleAvoidanceParams* dtCrowd::getObstacleAvoidanceParams(int idx) const
{
    if (idx >= 0 && idx < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS)
        return &m_obstacleQueryParams[idx];
    return nullptr;
}

JobScheduler* dtCrowd::getJobScheduler() const
{
    return m_scheduler ? m_scheduler : GetJobSchedulerPtr();
}

// Places an agent on the nearest polygon its walkable mask allows. On failure the handle is -1 and
// the free list is unchanged, because the slot is taken off the list only after the polygon is
// found and the corridor is set up. Storage that grew on the way stays grown.
bool dtCrowd::addAgent(dtCrowdHandle& handle, const float* pos, const dtCrowdAgentParams* params)
{
    handle = -1;
    if (m_agentFreeListHead >= m_maxAgents && !ReserveAgents(dtMax(2 * m_maxAgents, 1)))
        return false;
    const int slot = m_agentFreeListHead;
    dtCrowdAgent& ag = m_agents[slot];
    // A temporary filter is used because the slot's own filter may still hold the mask of an
    // earlier agent; updateAgentParameters sets it later.
    dtQueryFilter filter;
    filter.setIncludeFlags(params->walkableMask);
    float nearest[3];
    dtVcopy(nearest, pos);
    dtPolyRef ref = 0;
    if (m_navquery == nullptr || m_navquery->getAttachedNavMesh() == nullptr)
        return false;
    m_navquery->findNearestPoly(pos, m_ext, &filter, &ref, nearest);
    if (ref == 0 || !ag.corridor.init(m_navquery->getAttachedNavMesh(), DT_CROWD_PATH_MAX))
        return false;
    // The next free slot has to be read from nneis before the field is zeroed below and becomes
    // the neighbour count again.
    m_agentFreeListHead = ag.nneis;
    handle = slot;
    ag.corridor.reset(ref, nearest);
    ag.boundary.reset();
    updateAgentParameters(handle, params);
    ag.nneis = 0;
    ag.ncorners = 0;
    dtVset(ag.disp, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    dtVset(ag.vel, 0, 0, 0);
    dtVcopy(ag.npos, nearest);
    ag.topologyOptTime = 0.0f;
    ag.desiredSpeed = 0.0f;
    ag.remainingDistance = -1.0f;
    ag.state = DT_CROWDAGENT_STATE_IDLE;
    ag.active = 1;
    ag.stopped = 0;
    ag.braking = 0;
    // A request left by an earlier agent in this slot is thereby cancelled: updateMoveRequest
    // drops requests whose agent has no pending flag.
    ag.requestPending = 0;
    return true;
}

// Releases any off-mesh link the agent occupies, then puts the slot at the head of the free list,
// so the slot freed last is reused first. The caller's handle becomes -1, but other copies of it
// go on naming the slot and may later refer to a new agent.
void dtCrowd::removeAgent(dtCrowdHandle& handle)
{
    if (handle < 0 || handle >= m_maxAgents)
        return;
    completeOffMeshLink(handle);
    dtCrowdAgent& ag = m_agents[handle];
    ag.active = 0;
    ag.corridor.freePath();
    ag.nneis = m_agentFreeListHead;
    m_agentFreeListHead = handle;
    handle = -1;
}

void dtCrowd::updateAgentParameters(dtCrowdHandle handle, const dtCrowdAgentParams* params)
{
    dtCrowdAgent& ag = m_agents[handle];
    ag.params = *params;
    // Only a changed mask can make the known path unwalkable, so other parameter changes do not
    // mark it stale.
    if (params->walkableMask != m_agentFilters[handle].getIncludeFlags())
    {
        m_agentFilters[handle].setIncludeFlags(params->walkableMask);
        markPathStale(handle);
    }
}

// Sets the costs of areas 0 to n - 1 and ignores entries past DT_MAX_AREAS. The path is not marked
// stale here, unlike after a mask change.
void dtCrowd::initializeAgentFilter(dtCrowdHandle handle, const float* costs, int n)
{
    const int count = dtMin(n, DT_MAX_AREAS);
    for (int i = 0; i < count; ++i)
        m_agentFilters[handle].setAreaCost(i, costs[i]);
}

void dtCrowd::markPathStale(int slot)
{
    dtCrowdAgent& ag = m_agents[slot];
    // An agent resting on one polygon, with no corners and no partial path, has no route that
    // could go stale.
    if (ag.ncorners > 0 || ag.corridor.getPathCount() > 1 || ag.corridor.isPathPartial())
        ag.corridor.SetPathStale(true);
    if (!ag.requestPending)
        return;
    // A search under way was started with the old filter, so its queue entry is marked as well.
    // There is at most one request per slot, so the scan stops at the match.
    for (int i = 0; i < m_moveRequestCount; ++i)
        if (m_moveRequests[i].idx == slot)
        {
            m_pathq.setStaleInProgress(m_moveRequests[i].pathqRef);
            break;
        }
}

// Keeps at most one request per agent, which is why m_maxAgents records are enough. A new record
// is zeroed, so its aref of 0 means that no adjustment is waiting.
dtCrowdMoveRequest* dtCrowd::FindOrAppendRequest(int slot, bool& appended)
{
    appended = false;
    for (int i = 0; i < m_moveRequestCount; ++i)
        if (m_moveRequests[i].idx == slot)
            return &m_moveRequests[i];
    if (m_moveRequestCount >= m_maxAgents)
        return nullptr;
    dtCrowdMoveRequest* req = &m_moveRequests[m_moveRequestCount++];
    std::memset(req, 0, sizeof(*req));
    req->idx = slot;
    appended = true;
    return req;
}

bool dtCrowd::requestMoveTarget(dtCrowdHandle handle, dtPolyRef ref, const float* pos)
{
    bool appended = false;
    dtCrowdMoveRequest* req = FindOrAppendRequest(handle, appended);
    if (req == nullptr)
        return false;
    req->ref = ref;
    dtVcopy(req->pos, pos);
    // Reusing a record forgets its former search, so a new target given while the old one is still
    // computed starts over in the next update.
    req->pathqRef = DT_PATHQ_INVALID;
    req->state = DT_CROWDREQ_REQUESTING;
    // temp collects the polygons the target crosses if it is adjusted during the search; it starts
    // with the target polygon alone.
    req->temp[0] = ref;
    req->ntemp = 1;
    MarkRequestPending(handle);
    return true;
}

// Moves the target without a new search where possible. With no request open, the corridor's end
// is simply moved; with one open, its state is kept and the shift is applied to the pending
// target. Several calls before an update leave only the last position.
bool dtCrowd::adjustMoveTarget(dtCrowdHandle handle, dtPolyRef ref, const float* pos)
{
    bool appended = false;
    dtCrowdMoveRequest* req = FindOrAppendRequest(handle, appended);
    if (req == nullptr)
        return false;
    if (appended)
        req->state = DT_CROWDREQ_ADJUST;
    req->aref = ref;
    dtVcopy(req->apos, pos);
    MarkRequestPending(handle);
    return true;
}

void dtCrowd::MarkRequestPending(int slot)
{
    dtCrowdAgent& ag = m_agents[slot];
    // An agent crossing an off-mesh link keeps that state until completeOffMeshLink sets it
    // walking; the request waits beside it.
    if (ag.state != DT_CROWDAGENT_STATE_OFFMESH)
        ag.state = DT_CROWDAGENT_STATE_WALKING;
    ag.requestPending = 1;
}

// Works in three stages: send new searches and apply adjustments, advance the shared path queue,
// then collect results and compact the list. The iteration budget covers the whole queue, so a
// search may take several updates, during which its request stays in the waiting state.
void dtCrowd::updateMoveRequest()
{
    for (int i = 0; i < m_moveRequestCount; ++i)
    {
        dtCrowdMoveRequest& req = m_moveRequests[i];
        dtCrowdAgent& ag = m_agents[req.idx];
        if (!ag.active || !ag.requestPending)
        {
            req.state = DT_CROWDREQ_FAILED;
            continue;
        }
        if (req.aref != 0)
        {
            // ADJUST is set only on a fresh record, so no search is involved and moving the
            // corridor's end completes the request.
            if (req.state == DT_CROWDREQ_ADJUST)
            {
                ag.corridor.moveTargetPosition(req.apos, m_navquery, &m_agentFilters[req.idx]);
                req.state = DT_CROWDREQ_VALID;
            }
            else
            {
                float result[3];
                dtPolyRef visited[kMaxVisited];
                int nvisited = 0;
                // The search still aims at the original polygon. The target slides from the end of
                // temp, and the polygons it crosses are merged into temp so that they can extend
                // the result later.
                m_navquery->moveAlongSurface(req.temp[req.ntemp - 1], req.pos, req.apos, &m_agentFilters[req.idx],
                                             result, visited, &nvisited, kMaxVisited);
                req.ntemp =
                    dtMergeCorridorEndMoved(req.temp, req.ntemp, dtCrowdMoveRequest::kMaxTempPath, visited, nvisited);
                dtVcopy(req.pos, result);
            }
            req.aref = 0;
            dtVset(req.apos, 0, 0, 0);
        }
        if (req.state == DT_CROWDREQ_REQUESTING)
        {
            const dtPolyRef* path = ag.corridor.getPath();
            req.pathqRef = m_pathq.request(path[0], req.ref, ag.corridor.getPos(), req.pos, &m_agentFilters[req.idx]);
            // If the queue accepts no search now, the state stays REQUESTING and the next update
            // tries again.
            if (req.pathqRef != DT_PATHQ_INVALID)
            {
                // Until the result arrives, the corridor is cut to the polygon the search starts
                // from, with the agent's own position as target. Position and polygon are copied
                // first because both come from the corridor that is being rewritten.
                float pos[3];
                dtVcopy(pos, ag.corridor.getPos());
                const dtPolyRef first = path[0];
                ag.corridor.setCorridor(pos, m_navquery, &first, 1, false);
                req.state = DT_CROWDREQ_WAITING;
            }
        }
    }

    m_pathq.update(m_maxPathQueueIterations);

    int kept = 0;
    for (int i = 0; i < m_moveRequestCount; ++i)
    {
        dtCrowdMoveRequest& req = m_moveRequests[i];
        dtCrowdAgent& ag = m_agents[req.idx];
        if (req.state == DT_CROWDREQ_WAITING)
        {
            const dtStatus status = m_pathq.getRequestStatus(req.pathqRef);
            if (dtStatusFailed(status))
            {
                req.pathqRef = DT_PATHQ_INVALID;
                req.state = DT_CROWDREQ_FAILED;
                ag.corridor.SetPathValid(false);
            }
            else if (dtStatusSucceed(status))
            {
                dtPolyRef* res = m_pathResult;
                int nres = 0;
                unsigned int stamp = 0;
                bool valid =
                    dtStatusSucceed(m_pathq.getPathResult(req.pathqRef, res, &nres, &stamp, DT_CROWD_PATH_MAX));
                ag.corridor.setMeshStamp(stamp);
                valid = valid && nres > 0;
                if (req.ntemp > 1)
                    nres = dtMergeCorridorEndMoved(res, nres, DT_CROWD_PATH_MAX, req.temp, req.ntemp);
                const dtPolyRef* path = ag.corridor.getPath();
                const int npath = ag.corridor.getPathCount();
                // The agent may have moved since the search began, so the result is usable only if
                // it starts at the polygon where the present corridor ends. Otherwise the request
                // fails.
                if (valid && path[npath - 1] == res[0])
                {
                    // Puts the corridor's leading polygons before the result. With corridor Q, P
                    // and result P, R, S, the result shifts by one, Q is copied to the front, and
                    // Q, P, R, S is left with a count of 4. If the sum exceeds DT_CROWD_PATH_MAX,
                    // the far end is cut. The ranges overlap, hence memmove.
                    if (npath > 1)
                    {
                        if ((npath - 1) + nres > DT_CROWD_PATH_MAX)
                            nres = DT_CROWD_PATH_MAX - (npath - 1);
                        std::memmove(res + npath - 1, res, sizeof(dtPolyRef) * nres);
                        std::memcpy(res, path, sizeof(dtPolyRef) * (npath - 1));
                        nres += npath - 1;
                    }
                    float targetPos[3];
                    dtVcopy(targetPos, req.pos);
                    // A partial, shortened or extended path ends on another polygon than the one
                    // requested, so the target is pulled onto the last polygon actually reached.
                    if (res[nres - 1] != req.ref)
                    {
                        float nearest[3];
                        if (m_navquery->closestPointOnPoly(res[nres - 1], targetPos, nearest) == DT_SUCCESS)
                            dtVcopy(targetPos, nearest);
                        else
                            valid = false;
                    }
                    if (valid)
                    {
                        ag.corridor.setCorridor(targetPos, m_navquery, res, nres,
                                                dtStatusDetail(status, DT_PARTIAL_RESULT));
                        req.state = DT_CROWDREQ_VALID;
                    }
                    else
                        req.state = DT_CROWDREQ_FAILED;
                }
                else
                    req.state = DT_CROWDREQ_FAILED;
            }
        }
        // Unfinished requests slide down over finished ones in their old order. kept never passes
        // i, so no unread record is overwritten.
        if (req.state == DT_CROWDREQ_REQUESTING || req.state == DT_CROWDREQ_WAITING || req.state == DT_CROWDREQ_ADJUST)
        {
            if (kept != i)
                m_moveRequests[kept] = req;
            kept++;
        }
        else
            ag.requestPending = 0;
    }
    m_moveRequestCount = kept;
}

// Optimizes at most one corridor per update to spread the cost, choosing the agent that has waited
// longest. With waits of 0.6 and 0.9 the second is served and set to 0, and the first keeps its
// time for a later update. Agents that are not walking or have fewer than three polygons keep
// their time without gaining any.
void dtCrowd::updateTopologyOptimization(float dt)
{
    int best = -1;
    float bestTime = kTopologyTime;
    for (int i = 0; i < m_numActiveAgents; ++i)
    {
        dtCrowdAgent& ag = m_agents[m_activeAgents[i]];
        if (ag.state != DT_CROWDAGENT_STATE_WALKING || ag.corridor.getPathCount() < 3)
            continue;
        ag.topologyOptTime += dt;
        if (ag.topologyOptTime > bestTime)
        {
            bestTime = ag.topologyOptTime;
            best = m_activeAgents[i];
        }
    }
    if (best < 0)
        return;
    dtCrowdAgent& ag = m_agents[best];
    ag.corridor.optimizePathTopology(m_navquery, &m_agentFilters[best]);
    ag.topologyOptTime = 0.0f;
}

// Everything that must be finished before the jobs start, run on the calling thread. Returns the
// number of active agents; with none it stops at once, so requests, obstacle list and grid are
// left untouched.
int dtCrowd::prepareUpdate(float dt, dtContext* context)
{
    m_numActiveAgents = 0;
    // Lists slots in ascending order. Later steps and the grid use positions in this list, not the
    // slot numbers.
    for (int i = 0; i < m_maxAgents; ++i)
        if (m_agents[i].active)
            m_activeAgents[m_numActiveAgents++] = i;
    if (m_numActiveAgents == 0)
        return 0;
    m_numActiveObstacles = 0;
    for (int i = 0; i < m_maxObstacles; ++i)
        if (m_obstacleUsed[i])
            m_activeObstacles[m_numActiveObstacles++] = i;

    // The set is rebuilt from the agents' animations at each step. An agent holds at most one
    // link, so the agent count is room enough.
    m_occupiedLinks.reset(m_numActiveAgents);
    for (int i = 0; i < m_numActiveAgents; ++i)
    {
        const dtPolyRef link = m_agentAnims[m_activeAgents[i]].polyRef;
        if (link != 0)
            m_occupiedLinks.insert(link);
    }

    if (context)
        context->startTimer(DT_TIMER_CROWD_PATHS);
    updateMoveRequest();
    updateTopologyOptimization(dt);
    if (context)
        context->stopTimer(DT_TIMER_CROWD_PATHS);

    if (context)
        context->startTimer(DT_TIMER_CROWD_GRID);
    // Grid ids are 16 bits wide and shared: agents take 0 to n - 1 and obstacles n to n + m - 1.
    // With 10 agents, the obstacle at position 3 gets id 13. Agents come first when the limit is
    // reached, and whatever exceeds it is not entered in the grid.
    const int n = dtMin(m_numActiveAgents, 65535);
    const int m = dtMin(m_numActiveObstacles, 65535 - n);
    float cellX = 0.0f, cellZ = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        const dtCrowdAgent& ag = m_agents[m_activeAgents[i]];
        // The cell is as wide as the widest box entered below. Radius 0.5 and a speed of 3 along x
        // give 1 + 6 = 7. A box no wider than a cell touches at most two cells per axis, four in
        // all, the same factor ResizeProximityGrid uses.
        cellX = dtMax(cellX, 2.0f * ag.params.radius + 2.0f * std::fabs(ag.vel[0]));
        cellZ = dtMax(cellZ, 2.0f * ag.params.radius + 2.0f * std::fabs(ag.vel[2]));
    }
    for (int j = 0; j < m; ++j)
    {
        const dtCrowdObstacle& ob = m_obstacles[m_activeObstacles[j]];
        cellX = dtMax(cellX, 2.0f * ob.radius + 2.0f * std::fabs(ob.vel[0]));
        cellZ = dtMax(cellZ, 2.0f * ob.radius + 2.0f * std::fabs(ob.vel[2]));
    }
    if (m_grid != nullptr)
    {
        m_grid->resetCellSize(cellX, cellZ);
        // The box covers the way from the position to where the current velocity leads in two time
        // units, widened by the radius. Minimum and maximum are taken because a negative velocity
        // puts the end before the start.
        auto enter = [&](unsigned short id, const float* p, const float* v, float r) {
            const float x0 = p[0], x1 = p[0] + 2.0f * v[0];
            const float z0 = p[2], z1 = p[2] + 2.0f * v[2];
            m_grid->addItem(id, dtMin(x0, x1) - r, dtMin(z0, z1) - r, dtMax(x0, x1) + r, dtMax(z0, z1) + r);
        };
        for (int i = 0; i < n; ++i)
        {
            const dtCrowdAgent& ag = m_agents[m_activeAgents[i]];
            enter(static_cast<unsigned short>(i), ag.npos, ag.vel, ag.params.radius);
        }
        for (int j = 0; j < m; ++j)
        {
            const dtCrowdObstacle& ob = m_obstacles[m_activeObstacles[j]];
            enter(static_cast<unsigned short>(n + j), ob.npos, ob.vel, ob.radius);
        }
    }
    if (context)
        context->stopTimer(DT_TIMER_CROWD_GRID);
    return m_numActiveAgents;
}

// Without active agents nothing runs. If the job queries cannot be bound, the step ends after the
// preparation and no agent is moved by it.
void dtCrowd::update(float dt, dtContext* context)
{
    if (prepareUpdate(dt, context) == 0)
        return;
    if (m_navquery == nullptr || !BindJobQueries(m_navquery->getAttachedNavMesh(), m_navquery->getHeightQuery()))
        return;
    // info describes the whole crowd for reading, while all names the range of agents to be
    // updated, here every position in the active list.
    ReadonlyCrowdInfo info;
    info.obstacleQueryParams = m_obstacleQueryParams;
    info.grid = m_grid;
    info.filters = m_agentFilters;
    info.agents = m_agents;
    info.obstacles = m_obstacles;
    info.activeAgents = m_activeAgents;
    info.activeObstacles = m_activeObstacles;
    info.numActiveAgents = m_numActiveAgents;
    info.numActiveObstacles = m_numActiveObstacles;
    UpdateCrowdInfo all;
    all.agents = m_agents;
    all.agentAnims = m_agentAnims;
    all.start = 0;
    all.count = m_numActiveAgents;
    CrowdUpdateMultiThreaded(info, all, *this, dt);
}

// Ends a link crossing by putting the agent at the link's end position and freeing the link for
// others. Without a crossing it does nothing, so callers need not check first.
void dtCrowd::completeOffMeshLink(int slot)
{
    dtCrowdAgentAnimation& anim = m_agentAnims[slot];
    if (anim.polyRef == 0)
        return;
    m_occupiedLinks.remove(anim.polyRef);
    anim.polyRef = 0;
    dtCrowdAgent& ag = m_agents[slot];
    ag.state = DT_CROWDAGENT_STATE_WALKING;
    dtVcopy(ag.npos, anim.endPos);
}

void dtCrowd::resetAgentPath(dtCrowdHandle handle)
{
    // Has to come first: it may move npos to the link's end, which the corridor is then reset to,
    // and it sets the walking state that is replaced by idle below.
    completeOffMeshLink(handle);
    dtCrowdAgent& ag = m_agents[handle];
    ag.ncorners = 0;
    ag.requestPending = 0;
    ag.corridor.reset(ag.corridor.getFirstPoly(), ag.npos);
    ag.state = DT_CROWDAGENT_STATE_IDLE;
    ag.remainingDistance = -1.0f;
    dtVset(ag.dvel, 0, 0, 0);
}

// Reattaches an agent to the mesh when the start of its path no longer holds. The corridor
// restarts at the nearest polygon and is marked stale and partial; a straight ray towards the
// former next corner then gives a provisional path. Returns false, with the path reset and
// invalid, when no polygon is near enough.
bool dtCrowd::remapAgentPathStart(dtCrowdHandle handle)
{
    dtCrowdAgent& ag = m_agents[handle];
    const dtQueryFilter* filter = &m_agentFilters[handle];
    dtPolyRef ref = 0;
    float nearest[3];
    dtVcopy(nearest, ag.corridor.getPos());
    m_navquery->findNearestPoly(ag.corridor.getPos(), m_ext, filter, &ref, nearest);
    if (ref == 0)
    {
        resetAgentPath(handle);
        ag.corridor.SetPathValid(false);
        ag.ncorners = 0;
        return false;
    }
    dtVcopy(ag.npos, nearest);
    ag.corridor.reset(ref, nearest);
    ag.corridor.SetPathStale(true);
    ag.corridor.SetPathPartial(true);
    if (ag.ncorners > 0)
    {
        float corner[3];
        dtVcopy(corner, &ag.cornerVerts[0]);
        ag.ncorners = 1;
        float t = 0.0f, normal[3];
        dtPolyRef crossed[kMaxRemapPolys];
        int ncrossed = 0;
        m_navquery->raycast(ref, nearest, corner, filter, &t, nullptr, normal, crossed, &ncrossed, kMaxRemapPolys);
        // With no polygon crossed there is no way to follow, so the only corner becomes the
        // agent's own position, marked as the end.
        if (ncrossed == 0)
        {
            dtVcopy(&ag.cornerVerts[0], nearest);
            ag.cornerFlags[0] = DT_STRAIGHTPATH_END;
            ag.cornerPolys[0] = ref;
        }
        else
        {
            float hit[3];
            // In Detour an unobstructed ray reports t as FLT_MAX, so t is capped to end at the
            // corner. A wall at t = 0.4 puts the new end 40 percent of the way there.
            dtVlerp(hit, nearest, corner, dtMin(t, 1.0f));
            ag.corridor.setCorridor(hit, m_navquery, crossed, ncrossed, true);
            dtVcopy(&ag.cornerVerts[0], hit);
            ag.cornerFlags[0] = DT_STRAIGHTPATH_END;
            ag.cornerPolys[0] = crossed[ncrossed - 1];
        }
    }
    return true;
}

void dtCrowd::updateAgentPosition(dtCrowdHandle handle, const float* pos)
{
    dtCrowdAgent& ag = m_agents[handle];
    dtVcopy(ag.npos, pos);
    ag.remainingDistance = -1.0f;
    // For an agent that is not idle only npos changes here, and its corridor is kept. An idle one
    // has no route to preserve, so its corridor can be moved and restarted below.
    if (ag.state != DT_CROWDAGENT_STATE_IDLE)
        return;
    ag.corridor.movePosition(pos, m_navquery, &m_agentFilters[handle]);
    float p[3];
    dtVcopy(p, ag.corridor.getPos());
    ag.corridor.reset(ag.corridor.getFirstPoly(), p);
    // The corridor keeps to the walkable surface, so its position may differ from the one passed
    // in; npos takes the corridor's value to keep both equal.
    dtVcopy(ag.npos, p);
    ag.ncorners = 0;
}

bool dtCrowd::AddObstacle(dtCrowdHandle& handle)
{
    handle = -1;
    int slot = -1;
    if (m_obstacleCount >= m_maxObstacles)
    {
        const int old = m_maxObstacles;
        if (!ReserveObstacles(dtMax(2 * m_maxObstacles, 1)))
            return false;
        // Growth happens only when every slot is in use, so the first new slot is free: going from
        // 4 to 8 yields slot 4. From zero slots the growth is to one.
        slot = old;
    }
    else
    {
        // Takes the lowest free slot. One must exist, because the count is below the capacity
        // here.
        for (int i = 0; i < m_maxObstacles && slot < 0; ++i)
            if (!m_obstacleUsed[i])
                slot = i;
    }
    m_obstacleUsed[slot] = 1;
    // A reused slot must not show the position, velocity or radius of the obstacle it held before.
    std::memset(&m_obstacles[slot], 0, sizeof(dtCrowdObstacle));
    m_obstacleCount++;
    handle = slot;
    return true;
}

void dtCrowd::RemoveObstacle(dtCrowdHandle& handle)
{
    // A slot already released is ignored, so a second removal cannot lower the count twice. The
    // grid and the active list still hold the obstacle until the next prepareUpdate that finds an
    // active agent.
    if (handle < 0 || handle >= m_maxObstacles || !m_obstacleUsed[handle])
        return;
    m_obstacleUsed[handle] = 0;
    m_obstacleCount--;
    handle = -1;
}
