/*
 * Runs queued path searches one after another on a single navigation query. A slot starts with
 * status 0, is searched in slices by update, and holds the finished polygons until getPathResult
 * collects them or they expire. Callers hold handles and not slot indices, so a released slot no
 * longer answers to its old handle. init must succeed before update is called, as the query and
 * the path buffers come from there.
 */
#include "Runtime/NavMesh/DetourCrowd/DetourPathQueue.h"

#include "Runtime/NavMesh/Detour/DetourAlloc.h"
#include "Runtime/NavMesh/Detour/DetourCommon.h"

dtPathQueue::dtPathQueue()
    : m_queue{}, m_nextHandle(1), m_maxPathSize(0), m_queueHead(0), m_lastIterations(0), m_navquery(nullptr)
{
    for (PathQuery& q : m_queue)
        q.path = nullptr;
}

dtPathQueue::~dtPathQueue()
{
    purge();
}

// Leaves m_nextHandle alone, so handles given out before a new init do not match the requests that
// follow it.
void dtPathQueue::purge()
{
    dtFreeNavMeshQuery(m_navquery);
    m_navquery = nullptr;
    for (PathQuery& q : m_queue)
    {
        dtFree(q.path);
        q.path = nullptr;
        q.ref = DT_PATHQ_INVALID;
    }
}

bool dtPathQueue::init(int maxPathSize, int maxSearchNodeCount, const dtNavMesh* nav)
{
    purge();
    m_navquery = dtAllocNavMeshQuery(nav, maxSearchNodeCount);
    if (m_navquery == nullptr)
        return false;
    m_maxPathSize = maxPathSize;
    for (PathQuery& q : m_queue)
    {
        q.ref = DT_PATHQ_INVALID;
        q.path = static_cast<dtPolyRef*>(dtAlloc(sizeof(dtPolyRef) * static_cast<size_t>(dtMax(maxPathSize, 1))));
        // Buffers allocated so far stay with their slots, and the next purge or the destructor
        // frees them.
        if (q.path == nullptr)
            return false;
    }
    m_queueHead = 0;
    return true;
}

dtPathQueue::PathQuery* dtPathQueue::Find(dtPathQueueRef ref)
{
    // Free slots carry this same value, so without the check the loop would return a free slot.
    if (ref == DT_PATHQ_INVALID)
        return nullptr;
    for (PathQuery& q : m_queue)
        if (q.ref == ref)
            return &q;
    return nullptr;
}

const dtPathQueue::PathQuery* dtPathQueue::Find(dtPathQueueRef ref) const
{
    return const_cast<dtPathQueue*>(this)->Find(ref);
}

// maxIters is shared by all slots: with 100 iterations, a first search that takes 60 leaves 40 for
// the next.
void dtPathQueue::update(int maxIters)
{
    int iterCount = maxIters;
    m_lastIterations = 0;
    for (int i = 0; i < kMaxQueue; ++i)
    {
        PathQuery& q = m_queue[m_queueHead % kMaxQueue];
        if (q.ref == DT_PATHQ_INVALID)
        {
            m_queueHead++;
            continue;
        }
        if (dtStatusSucceed(q.status) || dtStatusFailed(q.status))
        {
            // A finished slot is counted on later updates. keepAlive goes from 0 to 1 and then 2,
            // and the third visit frees the slot.
            if (q.keepAlive++ >= kMaxKeepAlive)
            {
                q.ref = DT_PATHQ_INVALID;
                q.status = 0;
            }
            m_queueHead++;
            continue;
        }
        if (q.status == 0)
        {
            q.status = m_navquery->initSlicedFindPath(q.startRef, q.endRef, q.startPos, q.endPos, &q.filter);
            const dtNavMesh* mesh = m_navquery->getAttachedNavMesh();
            // Taken as the search starts, so whoever receives the path can tell that the mesh
            // changed afterwards.
            q.meshStamp = mesh ? mesh->getModificationCounter() : 0;
        }
        if (dtStatusInProgress(q.status))
        {
            int iters = 0;
            q.status = m_navquery->updateSlicedFindPath(iterCount, &iters);
            iterCount -= iters;
            m_lastIterations += iters;
        }
        if (dtStatusSucceed(q.status))
            q.status = m_navquery->finalizeSlicedFindPath(q.path, &q.npath, m_maxPathSize);
        // Leaving before the head advances makes the next update resume this slot. That matters
        // because the query remembers only one search, and starting another would lose this one.
        if (iterCount <= 0)
            break;
        m_queueHead++;
    }
}

dtPathQueueRef dtPathQueue::request(dtPolyRef startRef, dtPolyRef endRef, const float* startPos, const float* endPos,
                                    const dtQueryFilter* filter)
{
    PathQuery* slot = nullptr;
    for (PathQuery& q : m_queue)
        if (q.ref == DT_PATHQ_INVALID)
        {
            slot = &q;
            break;
        }
    if (slot == nullptr)
        return DT_PATHQ_INVALID;
    const dtPathQueueRef ref = m_nextHandle++;
    // After the counter wraps round, 0 is skipped because it means no request.
    if (m_nextHandle == DT_PATHQ_INVALID)
        m_nextHandle++;
    slot->ref = ref;
    dtVcopy(slot->startPos, startPos);
    slot->startRef = startRef;
    dtVcopy(slot->endPos, endPos);
    slot->endRef = endRef;
    slot->npath = 0;
    slot->status = 0;
    slot->keepAlive = 0;
    slot->meshStamp = 0;
    // The filter is copied, so the caller may change or destroy its own afterwards.
    slot->filter = *filter;
    return ref;
}

dtStatus dtPathQueue::getRequestStatus(dtPathQueueRef ref) const
{
    const PathQuery* q = Find(ref);
    return q ? q->status : DT_FAILURE;
}

// Stamp 0 marks the coming result as stale. For a request that is still waiting, update overwrites
// it when the search starts.
void dtPathQueue::setStaleInProgress(dtPathQueueRef ref)
{
    PathQuery* q = Find(ref);
    if (q != nullptr && (q->status == 0 || dtStatusInProgress(q->status)))
        q->meshStamp = 0;
}

// A result can be collected once, since the slot is released here. The status is not examined, so
// ask getRequestStatus first. A path longer than maxPath loses its far end.
dtStatus dtPathQueue::getPathResult(dtPathQueueRef ref, dtPolyRef* path, int* pathSize, unsigned int* meshStamp,
                                    int maxPath)
{
    PathQuery* q = Find(ref);
    if (q == nullptr)
        return DT_FAILURE;
    q->ref = DT_PATHQ_INVALID;
    q->status = 0;
    const int n = dtMin(q->npath, maxPath);
    for (int i = 0; i < n; ++i)
        path[i] = q->path[i];
    *pathSize = n;
    if (meshStamp != nullptr)
        *meshStamp = q->meshStamp;
    return DT_SUCCESS;
}
