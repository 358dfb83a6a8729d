// Spatial queries of the query object: nearest polygon, closest points, heights, the local
// neighbourhood and wall segments.
#include <cfloat>
#include <cstring>

#include "Runtime/NavMesh/Detour/DetourCommon.h"
#include "Runtime/NavMesh/Detour/DetourNavMeshQuery.h"
#include "Runtime/NavMesh/Detour/DetourNode.h"
#include "Runtime/NavMesh/Detour/DetourQueryHelpers.h"

namespace
{
// The closest point on the polygon's outline (or the position itself inside it), in x-z with the
// height of the edge.
void closestOnOutline(const dtMeshTile* tile, const dtPoly* poly, const float* pos, float* closest)
{
    float verts[DT_VERTS_PER_POLYGON * 3];
    float edged[DT_VERTS_PER_POLYGON];
    float edget[DT_VERTS_PER_POLYGON];
    const int nv = dtCopyPolyVerts(tile, poly, verts);
    // A true result means pos lies inside the polygon, so pos is its own answer and keeps its
    // height. Otherwise edged and edget hold, for each edge, the squared distance and the position
    // along it.
    if (dtDistancePtPolyEdgesSqr(pos, verts, nv, edged, edget))
    {
        dtVcopy(closest, pos);
        return;
    }
    float dmin = edged[0];
    int imin = 0;
    for (int i = 1; i < nv; ++i)
    {
        if (edged[i] < dmin)
        {
            dmin = edged[i];
            imin = i;
        }
    }
    const float* va = &verts[imin * 3];
    const float* vb = &verts[((imin + 1) % nv) * 3];
    dtVlerp(closest, va, vb, edget[imin]);
}

// A stretch of one polygon edge, in steps of 1/255, that leads to ref. The bounds are short
// because getPolyWallSegments also stores end markers with -1 and 256, which do not fit a byte.
struct dtSegInterval
{
    dtPolyRef ref;
    short tmin, tmax;
};

// Keeps the stretches in ascending order along the edge. With (64,128) stored, (0,64) goes before
// it because 64 <= 64. A full array is left as it is.
void insertInterval(dtSegInterval* ints, int& nints, int maxInts, short tmin, short tmax, dtPolyRef ref)
{
    if (nints + 1 > maxInts)
        return;
    int idx = 0;
    while (idx < nints)
    {
        if (tmax <= ints[idx].tmin)
            break;
        idx++;
    }
    if (nints - idx > 0)
        std::memmove(ints + idx + 1, ints + idx, sizeof(dtSegInterval) * (nints - idx));
    ints[idx].ref = ref;
    ints[idx].tmin = tmin;
    ints[idx].tmax = tmax;
    nints++;
}
} // namespace

// Lets queryPolygons feed a callback that keeps the nearest polygon passing the filter. Distance
// includes height, so among stacked floors the nearer one wins. When nothing qualifies, nearestRef
// becomes 0 and nearestPt the origin; the status comes from queryPolygons alone, so callers must
// test the reference.
dtStatus dtNavMeshQuery::findNearestPoly(const float* center, const float* extents, const dtQueryFilter* filter,
                                         dtPolyRef* nearestRef, float* nearestPt) const
{
    dtNearestPolyQuery query(center, [this, filter](const dtMeshTile* tile, const dtPoly* poly, dtPolyRef ref,
                                                    const float* pos, float* closest) {
        if (!filter->passFilter(poly))
            return false;
        closestPointOnPolyInTile(tile, poly, ref, pos, closest);
        return true;
    });
    const dtStatus status = m_nav->queryPolygons(center, extents, &query);
    if (nearestRef != nullptr)
        *nearestRef = query.m_nearestRef;
    if (nearestPt != nullptr)
        dtVcopy(nearestPt, query.m_nearestPoint);
    return status;
}

dtStatus dtNavMeshQuery::closestPointOnPoly(dtPolyRef ref, const float* pos, float* closest) const
{
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(m_nav->getTileAndPolyByRef(ref, &tile, &poly)))
        return DT_FAILURE | DT_INVALID_PARAM;
    // An off-mesh connection has two end points and no surface, so the nearer end is the answer; a
    // tie gives the second.
    if (poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
    {
        const float* v0 = &tile->verts[poly->verts[0] * 3];
        const float* v1 = &tile->verts[poly->verts[1] * 3];
        dtVcopy(closest, dtVdistSqr(pos, v0) < dtVdistSqr(pos, v1) ? v0 : v1);
        return DT_SUCCESS;
    }
    closestPointOnPolyInTile(tile, poly, ref, pos, closest);
    return DT_SUCCESS;
}

// Settles x and z on the outline first, because the height lookup needs a point on the polygon.
// The detail mesh lookup writes only on success, so when it fails the outline height remains.
void dtNavMeshQuery::closestPointOnPolyInTile(const dtMeshTile* tile, const dtPoly* poly, dtPolyRef ref,
                                              const float* pos, float* closest) const
{
    closestOnOutline(tile, poly, pos, closest);
    const dtStatus status = getPolyHeight(ref, closest, &closest[1]);
    // The detail lookup refuses tiles with this flag, so a failed height query on them falls back
    // to the polygon's own triangles.
    if (status != DT_SUCCESS && (tile->header->flags & DT_MESH_HEIGHT_MESH))
        getNavMeshPolyHeight(tile, poly, closest, &closest[1]);
}

// Unlike closestPointOnPoly, this does no surface lookup: the result has the edge's height, or the
// height of pos when pos is inside.
dtStatus dtNavMeshQuery::closestPointOnPolyBoundary(dtPolyRef ref, const float* pos, float* closest) const
{
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(m_nav->getTileAndPolyByRef(ref, &tile, &poly)))
        return DT_FAILURE | DT_INVALID_PARAM;
    closestOnOutline(tile, poly, pos, closest);
    return DT_SUCCESS;
}

dtStatus dtNavMeshQuery::getPolyHeight(dtPolyRef ref, const float* pos, float* height) const
{
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(m_nav->getTileAndPolyByRef(ref, &tile, &poly)))
        return DT_FAILURE | DT_INVALID_PARAM;
    return getPolyHeight(tile, poly, pos, height);
}

dtStatus dtNavMeshQuery::getPolyHeight(const dtMeshTile* tile, const dtPoly* poly, const float* pos,
                                       float* height) const
{
    if (poly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
    {
        if (height == nullptr)
            return DT_SUCCESS;
        const float* a = &tile->verts[poly->verts[0] * 3];
        const float* b = &tile->verts[poly->verts[1] * 3];
        const float da = dtVdist(a, pos);
        const float db = dtVdist(b, pos);
        // Blends the end heights by distance: with heights 0 and 10 and distances 3 and 7, the
        // result is 10 * 3 / 10 = 3. The sum is zero only when both ends coincide with pos, and
        // the division is then skipped.
        const float sum = da + db;
        *height = sum > 0.0f ? a[1] + (b[1] - a[1]) * da / sum : a[1];
        return DT_SUCCESS;
    }
    // An installed height query takes over completely; its failure does not lead on to the detail
    // mesh.
    if (m_heightQuery != nullptr)
        return m_heightQuery->getHeight(tile, poly, pos, height);
    return getDetailMeshPolyHeight(tile, poly, pos, height);
}

dtStatus dtNavMeshQuery::getDetailMeshPolyHeight(const dtMeshTile* tile, const dtPoly* poly, const float* pos,
                                                 float* height) const
{
    // Fails before the detail data is read; closestPointOnPolyInTile tests the same flag to choose
    // its fallback.
    if (tile->header->flags & DT_MESH_HEIGHT_MESH)
        return DT_FAILURE;
    // Detail meshes run parallel to the polygons, so poly must point into tile->polys for the
    // subtraction to give its index.
    const unsigned int ip = static_cast<unsigned int>(poly - tile->polys);
    const dtPolyDetail* pd = &tile->detailMeshes[ip];
    if (pd->triCount == 0)
        return DT_FAILURE | DT_INVALID_PARAM;
    for (int j = 0; j < pd->triCount; ++j)
    {
        const float* v[3];
        dtDetailTriVerts(tile, poly, pd, j, v);
        float h;
        // The first triangle that contains pos in x-z decides; the height of pos plays no part in
        // the choice.
        if (dtClosestHeightPointTriangle(pos, v[0], v[1], v[2], h))
        {
            if (height != nullptr)
                *height = h;
            return DT_SUCCESS;
        }
    }
    return DT_FAILURE | DT_INVALID_PARAM;
}

dtStatus dtNavMeshQuery::getNavMeshPolyHeight(const dtMeshTile* tile, const dtPoly* poly, const float* pos,
                                              float* height) const
{
    if (height == nullptr)
        return DT_FAILURE | DT_INVALID_PARAM;
    const float* v0 = &tile->verts[poly->verts[0] * 3];
    // Splits the polygon into a fan around vertex 0: four vertices give (0,1,2) and (0,2,3). With
    // two vertices the bound is -1, so no triangle is tried and the call fails.
    for (int i = 0; i <= poly->vertCount - 3; ++i)
    {
        float h;
        if (dtClosestHeightPointTriangle(pos, v0, &tile->verts[poly->verts[i + 1] * 3],
                                         &tile->verts[poly->verts[i + 2] * 3], h))
        {
            *height = h;
            return DT_SUCCESS;
        }
    }
    return DT_FAILURE;
}

// Walks breadth first over the links from startRef and takes polygons whose entry portal comes
// within radius of centerPos in x-z. The start polygon comes first and is not put through the
// filter. The walk clears and refills m_tinyNodePool, as moveAlongSurface does, so the two must
// not run at the same time on one query object.
dtStatus dtNavMeshQuery::findLocalNeighbourhood(dtPolyRef startRef, const float* centerPos, float radius,
                                                const dtQueryFilter* filter, dtPolyRef* resultRef,
                                                dtPolyRef* resultParent, int* resultCount, int maxResult) const
{
    *resultCount = 0;
    if (startRef == 0 || !m_nav->isValidPolyRef(startRef))
        return DT_FAILURE | DT_INVALID_PARAM;
    static const int MAX_STACK = 48;
    dtNode* stack[MAX_STACK];
    int nstack = 0;
    m_tinyNodePool->clear();
    dtNode* startNode = m_tinyNodePool->getNode(startRef);
    startNode->pidxAndFlags = DT_NODE_CLOSED;
    stack[nstack++] = startNode;
    const float radiusSqr = dtSqr(radius);

    dtStatus status = DT_SUCCESS;
    int n = 0;
    if (maxResult >= 1)
    {
        resultRef[n] = startRef;
        if (resultParent != nullptr)
            resultParent[n] = 0;
        ++n;
    }
    else
    {
        status |= DT_BUFFER_TOO_SMALL;
    }

    float pa[DT_VERTS_PER_POLYGON * 3];
    float pb[DT_VERTS_PER_POLYGON * 3];
    while (nstack > 0)
    {
        dtNode* curNode = dtPopFront(stack, nstack);

        const dtPolyRef curRef = curNode->id;
        const dtMeshTile* curTile = nullptr;
        const dtPoly* curPoly = nullptr;
        m_nav->getTileAndPolyByRefUnsafe(curRef, &curTile, &curPoly);

        for (unsigned int i = curPoly->firstLink; i != DT_NULL_LINK; i = curTile->links[i].next)
        {
            const dtLink* link = &curTile->links[i];
            const dtPolyRef neighbourRef = link->ref;
            if (neighbourRef == 0)
                continue;
            dtNode* neighbourNode = m_tinyNodePool->getNode(neighbourRef);
            // A full pool gives no node, and that neighbour is passed over. One that fails a test
            // before being closed can be tried again through another portal.
            if (neighbourNode == nullptr || neighbourNode->isClosed())
                continue;
            const dtMeshTile* neighbourTile = nullptr;
            const dtPoly* neighbourPoly = nullptr;
            m_nav->getTileAndPolyByRefUnsafe(neighbourRef, &neighbourTile, &neighbourPoly);
            if (neighbourPoly->getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
                continue;
            if (!filter->passFilter(neighbourPoly))
                continue;
            float va[3], vb[3];
            if (dtStatusFailed(
                    getPortalPoints(curRef, curPoly, curTile, neighbourRef, neighbourPoly, neighbourTile, va, vb)))
                continue;
            float tseg;
            if (dtDistancePtSegSqr2D(centerPos, va, vb, tseg) > radiusSqr)
                continue;
            // Closes the node before the overlap test, so a neighbour that fails there is not
            // examined again from another side. The assignment also wipes the parent bits, so
            // setPidx must come after it.
            neighbourNode->pidxAndFlags = DT_NODE_CLOSED;
            neighbourNode->setPidx(m_tinyNodePool->getNodeIdx(curNode));

            const int npa = dtCopyPolyVerts(neighbourTile, neighbourPoly, pa);
            bool overlap = false;
            // Rejects a neighbour that covers an already accepted polygon in x-z, such as a floor
            // above another. Accepted polygons that the current one links to are exempt from the
            // test.
            for (int j = 0; j < n; ++j)
            {
                const dtPolyRef pastRef = resultRef[j];
                bool connected = false;
                for (unsigned int k = curPoly->firstLink; k != DT_NULL_LINK; k = curTile->links[k].next)
                {
                    if (curTile->links[k].ref == pastRef)
                    {
                        connected = true;
                        break;
                    }
                }
                if (connected)
                    continue;
                const dtMeshTile* pastTile = nullptr;
                const dtPoly* pastPoly = nullptr;
                m_nav->getTileAndPolyByRefUnsafe(pastRef, &pastTile, &pastPoly);
                const int npb = dtCopyPolyVerts(pastTile, pastPoly, pb);
                if (dtOverlapPolyPoly2D(pa, npa, pb, npb))
                {
                    overlap = true;
                    break;
                }
            }
            if (overlap)
                continue;
            // A full result sets the status bit but does not end the walk.
            if (n < maxResult)
            {
                resultRef[n] = neighbourRef;
                if (resultParent != nullptr)
                    resultParent[n] = curRef;
                ++n;
            }
            else
            {
                status |= DT_BUFFER_TOO_SMALL;
            }
            if (nstack < MAX_STACK)
                stack[nstack++] = neighbourNode;
        }
    }
    *resultCount = n;
    return status;
}

// Emits six floats per segment, its two end points. Without segmentRefs, stretches leading to
// polygons that pass the filter are left out; with it they are emitted too, each with the
// reference it leads to.
dtStatus dtNavMeshQuery::getPolyWallSegments(dtPolyRef ref, const dtQueryFilter* filter, float* segmentVerts,
                                             dtPolyRef* segmentRefs, int* segmentCount, int maxSegments) const
{
    *segmentCount = 0;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(m_nav->getTileAndPolyByRef(ref, &tile, &poly)))
        return DT_FAILURE | DT_INVALID_PARAM;
    int n = 0;
    static const int MAX_INTERVAL = 16;
    dtSegInterval ints[MAX_INTERVAL];
    int nints;
    const bool storePortals = segmentRefs != nullptr;
    dtStatus status = DT_SUCCESS;
    auto emit = [&](const float* vj, const float* vi, float t0, float t1, dtPolyRef segRef) {
        if (n < maxSegments)
        {
            float* seg = &segmentVerts[n * 6];
            dtVlerp(seg + 0, vj, vi, t0);
            dtVlerp(seg + 3, vj, vi, t1);
            if (segmentRefs != nullptr)
                segmentRefs[n] = segRef;
            n++;
        }
        else
        {
            status |= DT_BUFFER_TOO_SMALL;
        }
    };

    // j trails i by one, so edge j runs from vertex j to vertex i, and the first pass handles the
    // closing edge.
    for (int i = 0, j = poly->vertCount - 1; i < poly->vertCount; j = i++)
    {
        const float* vj = &tile->verts[poly->verts[j] * 3];
        const float* vi = &tile->verts[poly->verts[i] * 3];
        nints = 0;
        // An edge on the tile border can meet several polygons, each along part of its length, so
        // their ranges are collected before anything is emitted.
        if (poly->neis[j] & DT_EXT_LINK)
        {
            for (unsigned int k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next)
            {
                const dtLink* link = &tile->links[k];
                if (link->edge != j || link->ref == 0)
                    continue;
                const dtMeshTile* neiTile = nullptr;
                const dtPoly* neiPoly = nullptr;
                m_nav->getTileAndPolyByRefUnsafe(link->ref, &neiTile, &neiPoly);
                if (filter->passFilter(neiPoly))
                    insertInterval(ints, nints, MAX_INTERVAL, link->bmin, link->bmax, link->ref);
            }
        }
        else
        {
            dtPolyRef neiRef = 0;
            if (poly->neis[j])
            {
                // neis holds the neighbour's index in this tile plus 1, with 0 for none: 5 means
                // polygon 4.
                const unsigned int idx = static_cast<unsigned int>(poly->neis[j] - 1);
                neiRef = m_nav->getPolyRefBase(tile) | idx;
                if (!storePortals && filter->passFilter(&tile->polys[idx]))
                    continue;
            }
            emit(vj, vi, 0.0f, 1.0f, neiRef);
            continue;
        }
        // The two markers sort to the ends of the list, so a wall before the first portal or after
        // the last shows up as an ordinary gap.
        insertInterval(ints, nints, MAX_INTERVAL, -1, 0, 0);
        insertInterval(ints, nints, MAX_INTERVAL, 255, 256, 0);
        const float s = 1.0f / 255.0f;
        // Starts at 1 because each step also looks at the gap behind it. With one portal at
        // (64,128), the gaps 0 to 64 and 128 to 255 become walls, about 0 to 0.25 and 0.5 to 1 of
        // the edge. A portal at (0,255) leaves no gap and so no wall.
        for (int k = 1; k < nints; ++k)
        {
            if (storePortals && ints[k].ref)
                emit(vj, vi, ints[k].tmin * s, ints[k].tmax * s, ints[k].ref);
            const int imin = ints[k - 1].tmax;
            const int imax = ints[k].tmin;
            if (imin != imax)
                emit(vj, vi, imin * s, imax * s, 0);
        }
    }
    *segmentCount = n;
    return status;
}
