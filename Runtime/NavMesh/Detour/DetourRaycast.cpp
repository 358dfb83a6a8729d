// Straight motions over the surface: moving a point along it, and the two raycasts.
#include <cfloat>

#include "Runtime/NavMesh/Detour/DetourCommon.h"
#include "Runtime/NavMesh/Detour/DetourNavMeshQuery.h"
#include "Runtime/NavMesh/Detour/DetourNode.h"
#include "Runtime/NavMesh/Detour/DetourQueryHelpers.h"

// Searches breadth first from startRef for endPos, and settles for the closest edge point found if
// no visited polygon contains it. visited receives the polygons from the start to the one that
// holds the result. The search state lives in m_tinyNodePool, which is cleared here, so nodes from
// an earlier query are lost.
dtStatus dtNavMeshQuery::moveAlongSurface(dtPolyRef startRef, const float* startPos, const float* endPos,
                                          const dtQueryFilter* filter, float* resultPos, dtPolyRef* visited,
                                          int* visitedCount, int maxVisitedSize) const
{
    *visitedCount = 0;
    if (startRef == 0 || !m_nav->isValidPolyRef(startRef))
        return DT_FAILURE | DT_INVALID_PARAM;
    {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        m_nav->getTileAndPolyByRefUnsafe(startRef, &tile, &poly);
        if (!filter->passFilter(poly))
            return DT_FAILURE;
    }
    dtStatus status = DT_SUCCESS;
    static const int MAX_STACK = 48;
    dtNode* stack[MAX_STACK];
    int nstack = 0;
    m_tinyNodePool->clear();
    dtNode* startNode = m_tinyNodePool->getNode(startRef);
    startNode->pidxAndFlags = DT_NODE_CLOSED;
    startNode->cost = 0;
    startNode->total = 0;
    startNode->id = startRef;
    stack[nstack++] = startNode;

    float bestPos[3];
    float bestDist = FLT_MAX;
    dtNode* bestNode = nullptr;
    dtVcopy(bestPos, startPos);
    float searchPos[3];
    dtVlerp(searchPos, startPos, endPos, 0.5f);
    // The search stays in a circle around the midpoint with both ends on its rim: ends 10 apart
    // give a radius of 5.001. The margin keeps portals at either end from being lost to rounding.
    const float searchRadSqr = dtSqr(dtVdist(startPos, endPos) / 2.0f + 0.001f);
    float verts[DT_VERTS_PER_POLYGON * 3];

    while (nstack > 0)
    {
        dtNode* curNode = dtPopFront(stack, nstack);

        const dtPolyRef curRef = curNode->id;
        const dtMeshTile* curTile = nullptr;
        const dtPoly* curPoly = nullptr;
        m_nav->getTileAndPolyByRefUnsafe(curRef, &curTile, &curPoly);
        const int nverts = dtCopyPolyVerts(curTile, curPoly, verts);

        // The end is reachable, so the search stops. endPos is copied with its own height, which
        // is not fitted to the surface.
        if (dtPointInPolygon(endPos, verts, nverts))
        {
            bestNode = curNode;
            dtVcopy(bestPos, endPos);
            break;
        }

        for (int i = 0, j = nverts - 1; i < nverts; j = i++)
        {
            static const int MAX_NEIS = 8;
            int nneis = 0;
            dtPolyRef neis[MAX_NEIS];
            // A border edge finds its neighbours through links, while an inner edge has at most
            // one, stored as its index plus 1.
            if (curPoly->neis[j] & DT_EXT_LINK)
            {
                for (unsigned int k = curPoly->firstLink; k != DT_NULL_LINK; k = curTile->links[k].next)
                {
                    const dtLink* link = &curTile->links[k];
                    if (link->edge != j || link->ref == 0)
                        continue;
                    const dtMeshTile* neiTile = nullptr;
                    const dtPoly* neiPoly = nullptr;
                    m_nav->getTileAndPolyByRefUnsafe(link->ref, &neiTile, &neiPoly);
                    if (filter->passFilter(neiPoly) && nneis < MAX_NEIS)
                        neis[nneis++] = link->ref;
                }
            }
            else if (curPoly->neis[j])
            {
                const unsigned int idx = static_cast<unsigned int>(curPoly->neis[j] - 1);
                if (filter->passFilter(&curTile->polys[idx]))
                    neis[nneis++] = m_nav->getPolyRefBase(curTile) | idx;
            }

            const float* vj = &verts[j * 3];
            const float* vi = &verts[i * 3];
            float tseg;
            const float distSqr = dtDistancePtSegSqr2D(endPos, vj, vi, tseg);
            // Edges with a passable neighbour count too, not just walls. The strict comparison
            // keeps the polygon visited earlier when two share the closest edge point.
            if (distSqr < bestDist)
            {
                dtVlerp(bestPos, vj, vi, tseg);
                bestDist = distSqr;
                bestNode = curNode;
            }
            for (int k = 0; k < nneis; ++k)
            {
                dtNode* neighbourNode = m_tinyNodePool->getNode(neis[k]);
                if (neighbourNode == nullptr || neighbourNode->isClosed())
                    continue;
                float t;
                if (dtDistancePtSegSqr2D(searchPos, vj, vi, t) > searchRadSqr)
                    continue;
                // The node is not closed yet at this point, so it can still be queued later
                // through another edge.
                if (nstack >= MAX_STACK)
                    continue;
                neighbourNode->setPidx(m_tinyNodePool->getNodeIdx(curNode));
                neighbourNode->setClosed();
                stack[nstack++] = neighbourNode;
            }
        }
    }

    int n = 0;
    if (bestNode != nullptr)
    {
        // Reverse the parent chain, then write it from the start.
        dtNode* prev = nullptr;
        dtNode* node = bestNode;
        do
        {
            // The parent links lead from the best node back to the start, so they are turned round
            // in place: C to B to A becomes A to B to C. next must be read before setPidx
            // overwrites the link.
            dtNode* next = m_tinyNodePool->getNodeAtIdx(node->pidx());
            node->setPidx(m_tinyNodePool->getNodeIdx(prev));
            prev = node;
            node = next;
        } while (node != nullptr);
        node = prev;
        while (node != nullptr)
        {
            // When the array is too short it keeps the part nearest the start; resultPos is still
            // the full result.
            if (n >= maxVisitedSize)
            {
                status |= DT_BUFFER_TOO_SMALL;
                break;
            }
            visited[n++] = node->id;
            node = m_tinyNodePool->getNodeAtIdx(node->pidx());
        }
    }
    dtVcopy(resultPos, bestPos);
    *visitedCount = n;
    return status;
}

// Follows the segment from polygon to polygon, leaving each through a link on the exit edge
// segMax. t ends as FLT_MAX when the end is reached, or as the fraction travelled when a wall
// stops it. hitPos is written only at a wall, and the start polygon is not put through the filter.
dtStatus dtNavMeshQuery::raycast(dtPolyRef startRef, const float* startPos, const float* endPos,
                                 const dtQueryFilter* filter, float* t, float* hitPos, float* hitNormal,
                                 dtPolyRef* path, int* pathCount, int maxPath) const
{
    *t = 0;
    if (pathCount != nullptr)
        *pathCount = 0;
    if (startRef == 0 || !m_nav->isValidPolyRef(startRef))
        return DT_FAILURE | DT_INVALID_PARAM;
    dtVset(hitNormal, 0, 0, 0);
    dtStatus status = DT_SUCCESS;
    int n = 0;
    dtPolyRef curRef = startRef;
    float verts[DT_VERTS_PER_POLYGON * 3];
    while (curRef != 0)
    {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        m_nav->getTileAndPolyByRefUnsafe(curRef, &tile, &poly);
        const int nv = dtCopyPolyVerts(tile, poly, verts);
        float tmin, tmax;
        int segMin, segMax;
        if (!dtIntersectSegmentPoly2D(startPos, endPos, verts, nv, tmin, tmax, segMin, segMax))
        {
            if (segMax != -1)
                return status;
        }
        if (tmax > *t)
            *t = tmax;
        // A full path does not stop the walk, so t and the hit are still worked out to the end.
        if (n < maxPath)
            path[n++] = curRef;
        else
            status |= DT_BUFFER_TOO_SMALL;
        // Without an exit edge the segment ends in this polygon. FLT_MAX marks that nothing was
        // hit, so t must not be used for interpolation before it is compared with 1.
        if (segMax == -1)
        {
            *t = FLT_MAX;
            if (pathCount != nullptr)
                *pathCount = n;
            return status;
        }

        dtPolyRef nextRef = 0;
        for (unsigned int i = poly->firstLink; i != DT_NULL_LINK; i = tile->links[i].next)
        {
            const dtLink* link = &tile->links[i];
            if (static_cast<int>(link->edge) != segMax)
                continue;
            const dtMeshTile* nextTile = nullptr;
            const dtPoly* nextPoly = nullptr;
            m_nav->getTileAndPolyByRefUnsafe(link->ref, &nextTile, &nextPoly);
            if (nextPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION || !filter->passFilter(nextPoly))
                continue;
            // Such a link spans the whole edge, so the crossing point need not be checked.
            if (link->side == 0xff || (link->bmin == 0 && link->bmax == 255))
            {
                nextRef = link->ref;
                break;
            }
            const int v0 = poly->verts[link->edge];
            const int v1 = poly->verts[(link->edge + 1) % poly->vertCount];
            const float* left = &tile->verts[v0 * 3];
            const float* right = &tile->verts[v1 * 3];
            const float s = 1.0f / 255.0f;
            int axis = -1;
            // Picks the axis along which the border edge runs: z for sides 0 and 4, x for sides 2
            // and 6.
            if (link->side == 0 || link->side == 4)
                axis = 2;
            else if (link->side == 2 || link->side == 6)
                axis = 0;
            if (axis < 0)
                continue;
            // Turns the byte range into coordinates. On an edge from z = 0 to z = 10, a range of 0
            // to 102 covers 0 to 4, so a crossing at z = 3 takes this link and one at z = 6 tries
            // the next. The bounds are swapped when the edge runs towards lower coordinates.
            float lmin = left[axis] + (right[axis] - left[axis]) * (link->bmin * s);
            float lmax = left[axis] + (right[axis] - left[axis]) * (link->bmax * s);
            if (lmin > lmax)
            {
                const float tmp = lmin;
                lmin = lmax;
                lmax = tmp;
            }
            const float x = startPos[axis] + (endPos[axis] - startPos[axis]) * tmax;
            if (x >= lmin && x <= lmax)
            {
                nextRef = link->ref;
                break;
            }
        }

        if (nextRef == 0)
        {
            const float* a = &verts[segMax * 3];
            const float* b = &verts[((segMax + 1) % nv) * 3];
            const float dx = b[0] - a[0];
            const float dz = b[2] - a[2];
            const float length = std::sqrt(dx * dx + dz * dz);
            if (length > 0.0f)
            {
                // The edge direction turned by a right angle in x-z: an edge along +z gives (1, 0,
                // 0). An edge of zero length leaves the normal at zero.
                hitNormal[0] = dz / length;
                hitNormal[1] = 0;
                hitNormal[2] = -dx / length;
            }
            if (hitPos != nullptr)
            {
                dtVlerp(hitPos, startPos, endPos, *t);
                if (length > 0.0f)
                {
                    // Takes the hit height from the wall edge instead of the ray. along is a
                    // distance, so it is divided by length again to get a fraction: 1 unit along
                    // an edge of length 4 rising from 1 to 3 gives 1.5.
                    const float along = (dx * (hitPos[0] - a[0]) + dz * (hitPos[2] - a[2])) / length;
                    hitPos[1] = a[1] + (b[1] - a[1]) * (along / length);
                }
            }
            if (pathCount != nullptr)
                *pathCount = n;
            return status;
        }
        curRef = nextRef;
    }
    if (pathCount != nullptr)
        *pathCount = n;
    return status;
}

// Walks the ray through the polygons while adding up cost, without using the node pool. A t of 1
// means the end was reached. Below 1, a cost of FLT_MAX means a polygon failed the filter and
// hitFlags holds its flags, while hitFlags of 0 with a finite cost means an edge without a link.
// An invalid startRef returns before any output is written.
dtStatus dtNavMeshQuery::simpleRaycast(dtPolyRef startRef, const float* startPos, const float* endPos,
                                       const dtQueryFilter* filter, float* t, float* hitNormal, unsigned int* hitFlags,
                                       float* cost, float* hitHeight) const
{
    if (startRef == 0 || !m_nav->isValidPolyRef(startRef))
        return DT_FAILURE | DT_INVALID_PARAM;
    const float dx = endPos[0] - startPos[0];
    const float dz = endPos[2] - startPos[2];
    const float lengthSqr = dx * dx + dz * dz;
    const float length = std::sqrt(lengthSqr);
    dtPolyRef curRef = startRef;
    dtPolyRef prevRef = 0;
    dtPolyRef heightRef = 0;
    float entry = 0.0f;
    float totalCost = 0.0f;
    float nx = 0.0f, nz = 0.0f;
    float tOut = 0.0f;
    unsigned int flagsOut = 0;
    for (;;)
    {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        m_nav->getTileAndPolyByRefUnsafe(curRef, &tile, &poly);
        // This test also covers the start polygon, which then gives t = 0. The height comes from
        // the previous polygon, the last one the ray was allowed on; there is none at the start,
        // so heightRef is 0.
        if (!filter->passFilter(poly))
        {
            tOut = entry;
            totalCost = FLT_MAX;
            flagsOut = poly->flags;
            heightRef = prevRef;
            break;
        }
        float exitT = 1.0f;
        dtPolyRef nextRef = 0;
        float pieceCost = length * (1.0f - entry);
        const int nv = poly->vertCount;
        for (int i = 0, j = nv - 1; i < nv; j = i++)
        {
            const float* pj = &tile->verts[poly->verts[j] * 3];
            const float* pi = &tile->verts[poly->verts[i] * 3];
            const float vjx = pj[0] - startPos[0], vjz = pj[2] - startPos[2];
            const float vix = pi[0] - startPos[0], viz = pi[2] - startPos[2];
            // The sign tells on which side of the ray a vertex lies. Only edges going from the
            // positive to the negative side are exits, which leaves out the edge the ray came in
            // by. A ray of zero length gives zeros throughout, so it finds no exit and ends with t
            // = 1.
            const float sj = dx * vjz - dz * vjx;
            const float si = dx * viz - dz * vix;
            const bool exits = (sj > 0.0001f && si <= 0.0f) || (sj >= 0.0f && si < -0.0001f);
            if (!exits)
                continue;
            // Gives the ray fraction where the edge crosses it. For a ray of (10, 0) in x-z and an
            // edge from (4, 1) to (4, -1) relative to the start, sj = 10 and si = -10, so te = 800
            // / 20 / 100 = 0.4. The exit test guarantees that sj - si is above zero.
            const float te = (sj * (dx * vix + dz * viz) - si * (dx * vjx + dz * vjz)) / (sj - si) / lengthSqr;
            // Through a corner, two edges can give the same te; the second then replaces one that
            // had no link, so the ray does not stop at the corner.
            if (te < exitT || (te == exitT && nextRef == 0))
            {
                exitT = te;
                nextRef = 0;
                for (unsigned int k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next)
                {
                    if (static_cast<int>(tile->links[k].edge) == j)
                    {
                        nextRef = tile->links[k].ref;
                        break;
                    }
                }
                // For an exit edge this normal points back against the ray. It outlives the loop
                // pass, so a polygon refused next reports the edge the ray entered by.
                nx = viz - vjz;
                nz = vjx - vix;
                pieceCost = length * (te - entry);
            }
        }
        // Cost is the x-z length inside the polygon times its area cost: from 0.2 to 0.5 of a ray
        // of length 10 at cost 2 adds 6.
        totalCost += pieceCost * filter->getAreaCost(poly->getArea());
        // The tolerance makes a ray that ends on an edge count as arrived, not as a hit.
        if (exitT > 0.9999f)
        {
            tOut = 1.0f;
            flagsOut = poly->flags;
            heightRef = curRef;
            break;
        }
        // A start slightly outside the polygon can give a negative exit, which must not carry into
        // t or the next piece.
        entry = dtMax(exitT, 0.0f);
        prevRef = curRef;
        if (nextRef == 0)
        {
            tOut = entry;
            flagsOut = 0;
            heightRef = curRef;
            break;
        }
        curRef = nextRef;
    }

    *t = tOut;
    if (hitFlags != nullptr)
        *hitFlags = flagsOut;
    if (hitNormal != nullptr)
    {
        const float nlen = std::sqrt(nx * nx + nz * nz);
        // The exact comparison works because arrival assigns 1.0f itself, while the other exits
        // stay at or below 0.9999.
        if (tOut == 1.0f || nlen == 0.0f)
            dtVset(hitNormal, 0, 0, 0);
        else
            dtVset(hitNormal, nx / nlen, 0, nz / nlen);
    }
    if (cost != nullptr)
        *cost = totalCost;
    if (hitHeight != nullptr)
    {
        float p[3];
        dtVlerp(p, startPos, endPos, tOut);
        float h = p[1];
        // Falls back to the height interpolated along the ray when there is no polygon to ask or
        // the lookup fails.
        if (heightRef == 0 || dtStatusFailed(getPolyHeight(heightRef, p, &h)))
            h = p[1];
        *hitHeight = h;
    }
    return DT_SUCCESS;
}
