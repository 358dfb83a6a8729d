// The query object, its pools and the sliced A* path search over polygons and dynamic links.
#include "Runtime/NavMesh/Detour/DetourNavMeshQuery.h"

#include <cfloat>
#include <cstring>
#include <new>

#include "Runtime/NavMesh/Detour/DetourAlloc.h"
#include "Runtime/NavMesh/Detour/DetourCommon.h"
#include "Runtime/NavMesh/Detour/DetourNode.h"

namespace
{
// Scales the straight-line estimate to just under the real distance, so that rounding does not
// push it above the remaining length.
const float H_SCALE = 0.999f;

// Builds an object in dtAlloc memory without exceptions: a constructor whose own allocations
// failed is detected through valid(), then undone. The result is null or fully usable, and must be
// released with deleteNav.
template <typename T, typename... Args> T* newNav(Args... args)
{
    void* memory = dtAlloc(sizeof(T));
    if (memory == nullptr)
        return nullptr;
    T* object = new (memory) T(args...);
    if (!object->valid())
    {
        object->~T();
        dtFree(memory);
        return nullptr;
    }
    return object;
}

template <typename T> void deleteNav(T* object)
{
    if (object == nullptr)
        return;
    object->~T();
    dtFree(object);
}
} // namespace

// Returns a query with its pools ready, or null. The memory comes from dtAlloc, so it has to go
// back through dtFreeNavMeshQuery and not through delete.
dtNavMeshQuery* dtAllocNavMeshQuery(const dtNavMesh* nav, int maxNodes)
{
    void* memory = dtAlloc(sizeof(dtNavMeshQuery));
    if (memory == nullptr)
        return nullptr;
    dtNavMeshQuery* query = new (memory) dtNavMeshQuery;
    if (dtStatusFailed(query->initPools(nav, maxNodes)))
    {
        // initPools may have built some pools before failing; the destructor run by this call
        // releases them.
        dtFreeNavMeshQuery(query);
        return nullptr;
    }
    return query;
}

void dtFreeNavMeshQuery(dtNavMeshQuery* query)
{
    if (query == nullptr)
        return;
    query->~dtNavMeshQuery();
    dtFree(query);
}

dtNavMeshQuery::dtNavMeshQuery()
    : m_nav(nullptr), m_heightQuery(nullptr), m_query(), m_tinyNodePool(nullptr), m_nodePool(nullptr),
      m_openList(nullptr)
{
    clearQuery();
}

dtNavMeshQuery::~dtNavMeshQuery()
{
    destroyPools();
}

void dtNavMeshQuery::destroyPools()
{
    deleteNav(m_tinyNodePool);
    deleteNav(m_nodePool);
    deleteNav(m_openList);
    // Nulling the pointers lets initPools and the destructor both call this without a double free.
    m_tinyNodePool = nullptr;
    m_nodePool = nullptr;
    m_openList = nullptr;
}

void dtNavMeshQuery::clearQuery()
{
    std::memset(&m_query, 0, sizeof(m_query));
}

// Sets the mesh and builds the pools; it may be called again, which discards the old pools and any
// node pointers into them. A maxNodes of 0 leaves out the main pool and the open list, and
// initSlicedFindPath then refuses to start.
dtStatus dtNavMeshQuery::initPools(const dtNavMesh* nav, int maxNodes)
{
    if (maxNodes < 0 || maxNodes > 0xffff)
        return DT_FAILURE | DT_INVALID_PARAM;
    destroyPools();
    m_nav = nav;
    m_tinyNodePool = newNav<dtNodePool>(64, 32);
    if (m_tinyNodePool == nullptr)
        return DT_FAILURE | DT_OUT_OF_MEMORY;
    if (maxNodes == 0)
        return DT_SUCCESS;
    // Aims at about four nodes per hash bucket, rounded up to a power of two: 1000 nodes give 250,
    // hence 256 buckets. Fewer than 4 nodes divide to 0, which the next check raises to one
    // bucket.
    int hashSize = static_cast<int>(dtNextPow2(static_cast<unsigned int>(maxNodes / 4)));
    if (hashSize == 0)
        hashSize = 1;
    m_nodePool = newNav<dtNodePool>(maxNodes, hashSize);
    m_openList = newNav<dtNodeQueue>(maxNodes);
    if (m_nodePool == nullptr || m_openList == nullptr)
        return DT_FAILURE | DT_OUT_OF_MEMORY;
    return DT_SUCCESS;
}

// Dynamic links are asked first because they have no polygon behind them. Their area number is
// turned into a bit for the include mask, so area 5 tests bit 32, while polygons are tested by
// their flags.
bool dtNavMeshQuery::passRef(dtPolyRef ref, const dtQueryFilter* filter) const
{
    const dtDynamicOffMeshLinkData* record = m_nav->GetDynamicOffMeshLinkData(ref);
    // A record without links leads nowhere and is refused even if its area is included.
    if (record != nullptr)
        return ((1u << (record->area & 31)) & filter->getIncludeFlags()) != 0 && record->firstLink != DT_NULL_LINK;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(m_nav->getTileAndPolyByRef(ref, &tile, &poly)))
        return false;
    return filter->passFilter(poly);
}

// The factor applied to distance travelled inside ref. An override on a static or dynamic off-mesh
// connection wins over the filter's area cost, with -1 meaning that none is set.
float dtNavMeshQuery::getCostModifier(dtPolyRef ref, const dtQueryFilter* filter) const
{
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusSucceed(m_nav->getTileAndPolyByRef(ref, &tile, &poly)))
    {
        if (poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
        {
            const dtOffMeshConnection* con = nullptr;
            if (m_nav->getOffMeshConnectionAndPoly(ref, &con, nullptr) && con->costOverride != -1.0f)
                return con->costOverride;
        }
        return filter->getAreaCost(poly->getArea());
    }
    const dtDynamicOffMeshLinkData* record = m_nav->GetDynamicOffMeshLinkData(ref);
    if (record != nullptr)
    {
        if (record->costOverride != -1.0f)
            return record->costOverride;
        return filter->getAreaCost(record->area & 31);
    }
    // A reference that resolves to nothing gets a prohibitive cost instead of an error.
    return FLT_MAX;
}

// Resolves both references and hands over to the overload below. One that is no polygon is taken
// as a dynamic link: its polygon stays null, its tile is still needed to walk the links, and its
// type is reported as an off-mesh connection.
dtStatus dtNavMeshQuery::getPortalPoints(dtPolyRef from, dtPolyRef to, float* left, float* right,
                                         unsigned char& fromType, unsigned char& toType) const
{
    const dtMeshTile* fromTile = nullptr;
    const dtPoly* fromPoly = nullptr;
    if (dtStatusFailed(m_nav->getTileAndPolyByRef(from, &fromTile, &fromPoly)))
    {
        fromPoly = nullptr;
        fromTile = m_nav->getTileByRef(from);
        if (fromTile == nullptr)
            return DT_FAILURE | DT_INVALID_PARAM;
        fromType = DT_POLYTYPE_OFFMESH_CONNECTION;
    }
    else
    {
        fromType = fromPoly->getType();
    }
    const dtMeshTile* toTile = nullptr;
    const dtPoly* toPoly = nullptr;
    if (dtStatusFailed(m_nav->getTileAndPolyByRef(to, &toTile, &toPoly)))
    {
        toPoly = nullptr;
        toTile = m_nav->getTileByRef(to);
        if (toTile == nullptr)
            return DT_FAILURE | DT_INVALID_PARAM;
        toType = DT_POLYTYPE_OFFMESH_CONNECTION;
    }
    else
    {
        toType = toPoly->getType();
    }
    return getPortalPoints(from, fromPoly, fromTile, to, toPoly, toTile, left, right);
}

// Finds the segment crossed when going from one node to the next. Ground neighbours yield a
// stretch of the shared edge; off-mesh connections and dynamic links yield one point, written to
// both left and right.
dtStatus dtNavMeshQuery::getPortalPoints(dtPolyRef from, const dtPoly* fromPoly, const dtMeshTile* fromTile,
                                         dtPolyRef to, const dtPoly* toPoly, const dtMeshTile* toTile, float* left,
                                         float* right) const
{
    if (fromPoly != nullptr && toPoly != nullptr)
    {
        const dtLink* link = nullptr;
        for (unsigned int i = fromPoly->firstLink; i != DT_NULL_LINK; i = fromTile->links[i].next)
        {
            if (fromTile->links[i].ref == to)
            {
                link = &fromTile->links[i];
                break;
            }
        }
        if (link == nullptr)
            return DT_FAILURE | DT_INVALID_PARAM;
        // Edges name vertices of their own polygon; a damaged tile may link past them.
        if (fromPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
        {
            if (link->edge >= fromPoly->vertCount)
                return DT_FAILURE | DT_INVALID_PARAM;
            // A connection's link stores the end number in edge, so it picks the vertex where the
            // connection meets that ground polygon.
            const int v = fromPoly->verts[link->edge];
            dtVcopy(left, &fromTile->verts[v * 3]);
            dtVcopy(right, &fromTile->verts[v * 3]);
            return DT_SUCCESS;
        }
        if (toPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
        {
            // The ground polygon's link to a connection has edge 0xff and cannot tell which end is
            // entered. The connection's own link back to the ground polygon can.
            for (unsigned int i = toPoly->firstLink; i != DT_NULL_LINK; i = toTile->links[i].next)
            {
                if (toTile->links[i].ref == from)
                {
                    if (toTile->links[i].edge >= toPoly->vertCount)
                        return DT_FAILURE | DT_INVALID_PARAM;
                    const int v = toPoly->verts[toTile->links[i].edge];
                    dtVcopy(left, &toTile->verts[v * 3]);
                    dtVcopy(right, &toTile->verts[v * 3]);
                    return DT_SUCCESS;
                }
            }
            return DT_FAILURE | DT_INVALID_PARAM;
        }
        if (link->edge >= fromPoly->vertCount)
            return DT_FAILURE | DT_INVALID_PARAM;
        const int v0 = fromPoly->verts[link->edge];
        const int v1 = fromPoly->verts[(link->edge + 1) % fromPoly->vertCount];
        dtVcopy(left, &fromTile->verts[v0 * 3]);
        dtVcopy(right, &fromTile->verts[v1 * 3]);
        // Across a tile border the neighbour may cover just part of the edge. Limits 63 and 191
        // narrow an edge of length 10 to about 2.47 through 7.49; the full range 0 to 255 keeps
        // the exact vertices.
        if (link->side != 0xff && (link->bmin != 0 || link->bmax != 255))
        {
            const float s = 1.0f / 255.0f;
            const float tmin = dtMax(link->bmin * s, 0.0f);
            const float tmax = dtMin(link->bmax * s, 1.0f);
            dtVlerp(left, &fromTile->verts[v0 * 3], &fromTile->verts[v1 * 3], tmin);
            dtVlerp(right, &fromTile->verts[v0 * 3], &fromTile->verts[v1 * 3], tmax);
        }
        return DT_SUCCESS;
    }

    const dtLink* found = nullptr;
    for (const dtLink* l = m_nav->GetFirstDynamicLink(fromTile, from); l != nullptr;
         l = m_nav->GetNextDynamicLink(fromTile, l))
    {
        if (l->ref == to)
        {
            found = l;
            break;
        }
    }
    if (found == nullptr)
        return DT_FAILURE;
    // When both sides are not polygons the record of from is used; otherwise the one that is not a
    // polygon supplies the positions.
    const dtDynamicOffMeshLinkData* record =
        fromPoly == nullptr ? m_nav->GetDynamicOffMeshLinkData(from) : m_nav->GetDynamicOffMeshLinkData(to);
    if (record == nullptr)
        return DT_FAILURE;
    // Positions lie as two triples in one array, so edge 0 selects the first end and any other
    // value the second.
    const float* p = found->edge == 0 ? &record->pos[0] : &record->pos[3];
    dtVcopy(left, p);
    dtVcopy(right, p);
    return DT_SUCCESS;
}

// Starts a search that updateSlicedFindPath continues and a finaliser ends. The filter is kept by
// pointer across those calls, so it must outlive the search and should not change meanwhile.
dtStatus dtNavMeshQuery::initSlicedFindPath(dtPolyRef startRef, dtPolyRef endRef, const float* startPos,
                                            const float* endPos, const dtQueryFilter* filter)
{
    clearQuery();
    // Failure is the state until setup completes, so after an early return the finalisers report
    // failure too.
    m_query.status = DT_FAILURE;
    m_query.startRef = startRef;
    m_query.endRef = endRef;
    dtVcopy(m_query.startPos, startPos);
    dtVcopy(m_query.endPos, endPos);
    m_query.filter = filter;

    if (m_nodePool == nullptr || m_openList == nullptr)
        return DT_FAILURE | DT_INVALID_PARAM;
    if (startRef == 0 || endRef == 0 || !m_nav->isValidPolyRef(startRef) || !m_nav->isValidPolyRef(endRef))
        return DT_FAILURE | DT_INVALID_PARAM;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    m_nav->getTileAndPolyByRef(startRef, &tile, &poly);
    if (!filter->passFilter(poly))
        return DT_FAILURE;
    // No search is needed, and none of the nodes are set up. The finalisers recognise equal
    // references and return the start polygon alone.
    if (startRef == endRef)
    {
        m_query.status = DT_SUCCESS;
        return DT_SUCCESS;
    }
    m_nodePool->clear();
    m_openList->clear();

    float closest[3];
    // Seeds the point with the end position, so it holds a defined value whatever the lookup
    // reports.
    dtVcopy(closest, endPos);
    closestPointOnPoly(startRef, endPos, closest);
    const float heuristic = dtVdist(endPos, closest) * H_SCALE;

    dtNode* startNode = m_nodePool->getNode(startRef);
    dtVcopy(startNode->pos, startPos);
    // Index 0 stands for no parent; it ends the chain that getPathToNode follows.
    startNode->setPidx(0);
    startNode->cost = 0;
    startNode->total = heuristic;
    startNode->id = startRef;
    startNode->pidxAndFlags = DT_NODE_OPEN;
    m_openList->push(startNode);

    m_query.status = DT_IN_PROGRESS;
    // The start is the first candidate for the closest node, so a search that gets nowhere still
    // has a path to return.
    m_query.lastBestNode = startNode;
    m_query.lastBestNodeCost = heuristic;
    return m_query.status;
}

// Relaxes one link out of bestNode: it prices the neighbour by this route and queues it if the
// route is new or cheaper. Going straight back to the parent is skipped, as it cannot shorten a
// path.
void dtNavMeshQuery::updateNeighbourLink(dtPolyRef neighbourRef, dtPolyRef parentRef, dtPolyRef bestRef,
                                         dtNode* bestNode)
{
    if (neighbourRef == 0 || neighbourRef == parentRef)
        return;
    if (!passRef(neighbourRef, m_query.filter))
        return;
    dtNode* neighbourNode = m_nodePool->getNode(neighbourRef);
    if (neighbourNode == nullptr)
    {
        // The search goes on with the nodes it has; the detail bit tells the caller that the
        // result may be worse for it.
        m_query.status |= DT_OUT_OF_NODES;
        return;
    }
    // The position is fixed on the first visit and kept, so later routes to the same node are
    // compared at the same point.
    if ((neighbourNode->pidxAndFlags & (DT_NODE_OPEN | DT_NODE_CLOSED)) == 0)
    {
        float left[3], right[3];
        unsigned char fromType, toType;
        if (dtStatusFailed(getPortalPoints(bestRef, neighbourRef, left, right, fromType, toType)))
            return;
        float d[3];
        dtVsub(d, right, left);
        const float lenSqr = dtVdot(d, d);
        // Portals shorter than about 0.01 are treated as a point, which also keeps the division
        // below away from zero.
        if (lenSqr > 0.0001f)
        {
            float bl[3];
            dtVsub(bl, bestNode->pos, left);
            // Projects the current position onto the portal and stays 5% away from its ends. On a
            // portal from x 0 to 10, a position at x 12 gives 1.2, clamped to 0.95, hence x 9.5.
            const float t = dtClamp(dtVdot(bl, d) / lenSqr, 0.05f, 0.95f);
            dtVmad(neighbourNode->pos, left, d, t);
        }
        else
        {
            dtVcopy(neighbourNode->pos, left);
        }
    }

    // The leg to the portal lies inside the polygon being left, so that polygon's cost applies.
    float cost = bestNode->cost + dtVdist(neighbourNode->pos, bestNode->pos) * getCostModifier(bestRef, m_query.filter);
    float heuristic = 0.0f;
    if (neighbourRef == m_query.endRef)
    {
        // Entering the goal polygon also pays for the last leg to the end position, at the goal's
        // own cost, so no estimate remains.
        cost += dtVdist(m_query.endPos, neighbourNode->pos) * getCostModifier(neighbourRef, m_query.filter);
    }
    else
    {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusSucceed(m_nav->getTileAndPolyByRef(neighbourRef, &tile, &poly)))
        {
            float closest[3];
            dtVcopy(closest, m_query.endPos);
            closestPointOnPoly(neighbourRef, m_query.endPos, closest);
            heuristic = dtVdist(m_query.endPos, closest) * H_SCALE;
        }
        else if (const dtDynamicOffMeshLinkData* record = m_nav->GetDynamicOffMeshLinkData(neighbourRef))
        {
            // Either end of a dynamic link may be the exit, so the nearer one gives the estimate.
            heuristic = dtMin(dtVdist(m_query.endPos, &record->pos[0]), dtVdist(m_query.endPos, &record->pos[3]));
        }
    }
    // Remembers the node with the smallest estimate, which becomes the end of a partial path when
    // the goal is out of reach.
    if (heuristic < m_query.lastBestNodeCost)
    {
        m_query.lastBestNodeCost = heuristic;
        m_query.lastBestNode = neighbourNode;
    }
    const float total = cost + heuristic;
    // A known node is updated only by a strictly lower total; equal routes keep their first
    // parent.
    if ((neighbourNode->pidxAndFlags & (DT_NODE_OPEN | DT_NODE_CLOSED)) != 0 && total >= neighbourNode->total)
        return;

    neighbourNode->setPidx(m_nodePool->getNodeIdx(bestNode));
    // A closed node reached more cheaply is opened again, so its neighbours get the better cost as
    // well.
    neighbourNode->clearClosed();
    neighbourNode->id = neighbourRef;
    neighbourNode->cost = cost;
    neighbourNode->total = total;
    if (neighbourNode->isOpen())
    {
        // The node is already in the queue and its total just fell, so it is moved within the
        // queue; pushing it would enter it twice.
        m_openList->modify(neighbourNode);
    }
    else
    {
        neighbourNode->setOpen();
        m_openList->push(neighbourNode);
    }
}

// Expands at most maxIter nodes and keeps its state for the next call. doneIters is written once
// the loop has run, not when no search is in progress or an end of it has become invalid.
dtStatus dtNavMeshQuery::updateSlicedFindPath(int maxIter, int* doneIters)
{
    if (!dtStatusInProgress(m_query.status))
        return m_query.status;
    // Tiles may have been removed or replaced since the last slice, so both ends are checked
    // again.
    if (!m_nav->isValidPolyRef(m_query.startRef) || !m_nav->isValidPolyRef(m_query.endRef))
    {
        m_query.status = DT_FAILURE;
        return DT_FAILURE;
    }
    int iter = 0;
    while (iter < maxIter && !m_openList->empty())
    {
        dtNode* bestNode = m_openList->pop();
        bestNode->clearOpen();
        bestNode->setClosed();
        iter++;

        const dtPolyRef bestRef = bestNode->id;
        // The test comes when the goal leaves the queue, not when it is first reached, so that
        // cheaper routes still queued get their turn.
        if (bestRef == m_query.endRef)
        {
            m_query.lastBestNode = bestNode;
            const dtStatus details = m_query.status & DT_STATUS_DETAIL_MASK;
            m_query.status = DT_SUCCESS | details;
            if (doneIters != nullptr)
                *doneIters = iter;
            return m_query.status;
        }

        const dtMeshTile* bestTile = nullptr;
        const dtPoly* bestPoly = nullptr;
        if (dtStatusFailed(m_nav->getTileAndPolyByRef(bestRef, &bestTile, &bestPoly)))
        {
            bestPoly = nullptr;
            bestTile = m_nav->getTileByRef(bestRef);
        }
        // The node's tile has gone since it was queued. Its links cannot be followed, so the whole
        // search fails.
        if (bestTile == nullptr)
        {
            m_query.status = DT_FAILURE;
            if (doneIters != nullptr)
                *doneIters = iter;
            return m_query.status;
        }

        dtPolyRef parentRef = 0;
        if (bestNode->pidx() != 0)
        {
            // The parent is resolved again for the same reason. A dynamic link is no polygon, so
            // for it the tile and the record are enough.
            parentRef = m_nodePool->getNodeAtIdx(bestNode->pidx())->id;
            const bool parentIsLink = m_nav->GetDynamicOffMeshLinkData(parentRef) != nullptr;
            if (m_nav->getTileByRef(parentRef) == nullptr || (!parentIsLink && !m_nav->isValidPolyRef(parentRef)))
            {
                m_query.status = DT_FAILURE;
                if (doneIters != nullptr)
                    *doneIters = iter;
                return m_query.status;
            }
        }

        // Dynamic links are kept apart from the tile's own links, so both lists are walked. A
        // dynamic link node has no polygon and just the first list.
        for (const dtLink* l = m_nav->GetFirstDynamicLink(bestTile, bestRef); l != nullptr;
             l = m_nav->GetNextDynamicLink(bestTile, l))
            updateNeighbourLink(l->ref, parentRef, bestRef, bestNode);
        if (bestPoly != nullptr)
        {
            for (unsigned int i = bestPoly->firstLink; i != DT_NULL_LINK; i = bestTile->links[i].next)
                updateNeighbourLink(bestTile->links[i].ref, parentRef, bestRef, bestNode);
        }
    }
    // An exhausted queue counts as success even without the goal; finalizeSlicedFindPath then
    // marks the result as partial. Detail bits such as DT_OUT_OF_NODES are carried over.
    if (m_openList->empty())
    {
        const dtStatus details = m_query.status & DT_STATUS_DETAIL_MASK;
        m_query.status = DT_SUCCESS | details;
    }
    if (doneIters != nullptr)
        *doneIters = iter;
    return m_query.status;
}

// Writes the corridor in travel order and returns its length. It rewrites the parent indices, so
// the search cannot be resumed afterwards; finishSlicedPath clears it for that reason.
int dtNavMeshQuery::getPathToNode(dtNode* endNode, dtPolyRef* path, int maxPath, bool* cut) const
{
    // Reverse the parent chain in place, then walk it from the start.
    dtNode* prev = nullptr;
    dtNode* node = endNode;
    do
    {
        dtNode* next = m_nodePool->getNodeAtIdx(node->pidx());
        // For a chain start, A, B the first pass makes B the parent of A and A the parent of
        // start, ending with prev at start.
        node->setPidx(m_nodePool->getNodeIdx(prev));
        prev = node;
        node = next;
    } while (node != nullptr);
    int n = 0;
    *cut = false;
    node = prev;
    while (node != nullptr)
    {
        // When the buffer is short the part nearest the start is kept: three nodes with maxPath 2
        // give the first two and set cut.
        if (n >= maxPath)
        {
            *cut = true;
            break;
        }
        path[n++] = node->id;
        node = m_nodePool->getNodeAtIdx(node->pidx());
    }
    return n;
}

dtStatus dtNavMeshQuery::finishSlicedPath(dtNode* endNode, dtPolyRef* path, int* pathCount, int maxPath)
{
    int n = 0;
    if (endNode == nullptr)
    {
        if (maxPath > 0)
            path[n++] = m_query.startRef;
        else
            m_query.status |= DT_BUFFER_TOO_SMALL;
    }
    else
    {
        bool cut = false;
        n = getPathToNode(endNode, path, maxPath, &cut);
        if (cut)
            m_query.status |= DT_BUFFER_TOO_SMALL;
    }
    // The detail bits must be taken before the clear, which zeroes the status along with the rest.
    const dtStatus details = m_query.status & DT_STATUS_DETAIL_MASK;
    clearQuery();
    *pathCount = n;
    return DT_SUCCESS | details;
}

// Ends the search and returns its corridor. It may be called while the search is still in progress
// and then gives the path to the closest node so far.
dtStatus dtNavMeshQuery::finalizeSlicedFindPath(dtPolyRef* path, int* pathCount, int maxPath)
{
    *pathCount = 0;
    if (dtStatusFailed(m_query.status))
    {
        clearQuery();
        return DT_FAILURE;
    }
    if (m_query.startRef == m_query.endRef)
        return finishSlicedPath(nullptr, path, pathCount, maxPath);
    if (m_query.lastBestNode == nullptr)
    {
        clearQuery();
        return DT_FAILURE;
    }
    // The path stops short of the goal, which the caller learns from this bit since the call still
    // succeeds.
    if (m_query.lastBestNode->id != m_query.endRef)
        m_query.status |= DT_PARTIAL_RESULT;
    return finishSlicedPath(m_query.lastBestNode, path, pathCount, maxPath);
}

// Ends the search on the polygons of an earlier corridor instead of the best node, so the new path
// rejoins the old one as far along as possible.
dtStatus dtNavMeshQuery::finalizeSlicedFindPathPartial(const dtPolyRef* existing, int existingSize, dtPolyRef* path,
                                                       int* pathCount, int maxPath)
{
    *pathCount = 0;
    if (existingSize <= 0)
        return DT_FAILURE;
    if (dtStatusFailed(m_query.status))
    {
        clearQuery();
        return DT_FAILURE;
    }
    if (m_query.startRef == m_query.endRef)
        return finishSlicedPath(nullptr, path, pathCount, maxPath);
    // The farthest polygon of the earlier corridor that this search reached; none leaves the
    // search state for another attempt.
    dtNode* node = nullptr;
    // Scans from the back, so the first hit is the farthest. If the search knows polygons 0 to 2
    // of a corridor of five, entries 4 and 3 miss and entry 2 is used.
    for (int i = existingSize - 1; m_nodePool != nullptr && i >= 0; --i)
    {
        node = m_nodePool->findNode(existing[i]);
        if (node != nullptr)
            break;
    }
    if (node == nullptr)
        return DT_FAILURE;
    return finishSlicedPath(node, path, pathCount, maxPath);
}
