/*
 * Keeps an array of polygon references in step with a position at its front and a target at its
 * back. Moving either end walks the surface and splices the walked polygons into that end, while
 * the two optimise calls replace the front with a shorter run found by a ray or a brief search.
 * findCorners reads the result and changes nothing. The mesh's modification counter is stored as a
 * stamp, and isPathStale compares it with the current one. init has to come first, because it
 * allocates the array that the other calls fill.
 */
#include "Runtime/NavMesh/DetourCrowd/DetourPathCorridor.h"

#include <cstring>

#include "Runtime/NavMesh/Detour/DetourAlloc.h"
#include "Runtime/NavMesh/Detour/DetourCommon.h"

namespace
{
// Corners closer than this (2D) to the position are already reached.
const float kMinTargetDistSqr = 0.01f * 0.01f;
const int kMaxVisited = 16;
const int kMaxShortcut = 32;
const int kTopologyIterations = 8;
const int kTopologyResult = 8;

// The path entry searched from the last one backwards that also occurs in `other`, with the lowest
// index of that value in `other`; false when none occurs.
bool FindFromEnd(const dtPolyRef* path, int npath, const dtPolyRef* other, int nother, int& pathIndex, int& otherIndex)
{
    // The outer loop runs backwards so that the match is the shared polygon nearest the path's
    // end, which lets a merge replace the longest front part. Path {1,2,3,4} with other {3,2}
    // gives pathIndex 2 and otherIndex 0.
    for (int i = npath - 1; i >= 0; --i)
        for (int j = 0; j < nother; ++j)
            if (path[i] == other[j])
            {
                pathIndex = i;
                otherIndex = j;
                return true;
            }
    return false;
}

// The height of `pos` on `ref`, or `fallback` when the query gives none.
float PolyHeightOr(const dtNavMeshQuery* query, dtPolyRef ref, const float* pos, float fallback)
{
    float h = fallback;
    if (query == nullptr || dtStatusFailed(query->getPolyHeight(ref, pos, &h)))
        return fallback;
    return h;
}
} // namespace

// visited runs from the old first polygon to the new one, so it goes in reversed, from its last
// entry back to the shared polygon. Path {11,12} with visited {11,10} shares 11: req is 2, one
// tail entry is kept, and the result is {10,11,12}. With no shared polygon the path stays as it
// was.
int dtMergeCorridorStartMoved(dtPolyRef* path, int npath, int maxPath, const dtPolyRef* visited, int nvisited)
{
    int furthestPath = -1, furthestVisited = -1;
    if (!FindFromEnd(path, npath, visited, nvisited, furthestPath, furthestVisited))
        return npath;
    const int req = nvisited - furthestVisited;
    const int orig = dtMin(furthestPath + 1, npath);
    int size = dtMax(0, npath - orig);
    // When the result would exceed the capacity, entries at the target end are dropped, never
    // those under the position.
    if (req + size > maxPath)
        size = maxPath - req;
    // The tail has to move before the front is written, because a front longer than the part it
    // replaces would overwrite it. The two ranges can overlap, hence memmove.
    if (size > 0)
        std::memmove(path + req, path + orig, size * sizeof(dtPolyRef));
    for (int i = 0; i < req; ++i)
        path[i] = visited[(nvisited - 1) - i];
    return req + dtMax(size, 0);
}

// The mirror case: the search runs forwards to the first path entry that was visited, and
// everything after it is replaced by what was visited later, in the same order. Path {1,2,3} with
// visited {3,2,5} shares 2 and becomes {1,2,5}.
int dtMergeCorridorEndMoved(dtPolyRef* path, int npath, int maxPath, const dtPolyRef* visited, int nvisited)
{
    int furthestPath = -1, furthestVisited = -1;
    for (int i = 0; i < npath && furthestPath < 0; ++i)
        for (int j = 0; j < nvisited; ++j)
            if (path[i] == visited[j])
            {
                furthestPath = i;
                furthestVisited = j;
                break;
            }
    if (furthestPath < 0)
        return npath;
    const int ppos = furthestPath + 1;
    const int vpos = furthestVisited + 1;
    // Visited entries that do not fit are left out, so a full corridor can end before the polygon
    // the target moved to.
    const int count = dtMax(0, dtMin(nvisited - vpos, maxPath - ppos));
    if (count > 0)
        std::memcpy(path + ppos, visited + vpos, count * sizeof(dtPolyRef));
    return ppos + count;
}

// The shortcut is expected to begin at the path's first polygon. Its entries before the shared
// polygon replace the path's entries before it, and the shared one itself stays. Path {1,2,3,4,5}
// with shortcut {1,6,4} shares 4 and becomes {1,6,4,5}. A match at shortcut index 0 has nothing to
// put in front, so the path is returned unchanged.
int dtMergeCorridorStartShortcut(dtPolyRef* path, int npath, int maxPath, const dtPolyRef* shortcut, int nshortcut)
{
    int furthestPath = -1, furthestVisited = -1;
    if (!FindFromEnd(path, npath, shortcut, nshortcut, furthestPath, furthestVisited) || furthestVisited <= 0)
        return npath;
    const int req = furthestVisited;
    const int orig = furthestPath;
    int size = dtMax(0, npath - orig);
    if (req + size > maxPath)
        size = maxPath - req;
    if (size > 0)
        std::memmove(path + req, path + orig, size * sizeof(dtPolyRef));
    for (int i = 0; i < req; ++i)
        path[i] = shortcut[i];
    return req + dtMax(size, 0);
}

dtPathCorridor::dtPathCorridor()
    : m_pos{0, 0, 0}, m_target{0, 0, 0}, m_mesh(nullptr), m_path(nullptr), m_npath(0), m_maxPath(0), m_flags(0),
      m_stamp(0)
{
}

dtPathCorridor::~dtPathCorridor()
{
    freePath();
}

// An earlier array is freed first, so init may be called again. If the allocation fails, the
// corridor keeps the empty state freePath left: no array and capacity 0.
bool dtPathCorridor::init(const dtNavMesh* mesh, int maxPath)
{
    freePath();
    m_mesh = mesh;
    m_path = static_cast<dtPolyRef*>(dtAlloc(sizeof(dtPolyRef) * static_cast<size_t>(dtMax(maxPath, 1))));
    if (m_path == nullptr)
        return false;
    m_npath = 0;
    m_maxPath = maxPath;
    m_flags = kPathValid;
    m_stamp = mesh ? mesh->getModificationCounter() : 0;
    return true;
}

void dtPathCorridor::freePath()
{
    dtFree(m_path);
    m_path = nullptr;
    m_npath = 0;
    m_maxPath = 0;
}

// Makes a corridor of one polygon whose position and target coincide. Without an array the two
// points, the flags and the stamp are still set, but the path stays empty.
void dtPathCorridor::reset(dtPolyRef ref, const float* pos)
{
    dtVcopy(m_pos, pos);
    dtVcopy(m_target, pos);
    if (m_path != nullptr && m_maxPath > 0)
    {
        m_path[0] = ref;
        m_npath = 1;
    }
    m_flags = kPathValid;
    m_stamp = m_mesh ? m_mesh->getModificationCounter() : 0;
}

// Jumps to the target and keeps only the last polygon, the one the target belongs to. Flags and
// stamp are not touched.
void dtPathCorridor::setToEnd()
{
    dtVcopy(m_pos, m_target);
    if (m_npath > 0)
    {
        m_path[0] = m_path[m_npath - 1];
        m_npath = 1;
    }
}

// Replaces the target and the polygons but neither m_pos nor the stamp, so path[0] must be the
// polygon under the current position, and a caller wanting a fresh stamp sets it separately.
dtStatus dtPathCorridor::setCorridor(const float* target, const dtNavMeshQuery* query, const dtPolyRef* path, int count,
                                     bool partial)
{
    dtVcopy(m_target, target);
    // Too long a path loses its far end. The target's height is then taken on the last polygon
    // that was kept.
    count = dtMin(count, m_maxPath);
    if (count > 0)
        std::memmove(m_path, path, sizeof(dtPolyRef) * count);
    m_npath = dtMax(count, 0);
    m_flags = (m_npath > 0 ? kPathValid : 0) | (partial ? kPathPartial : 0);
    if (m_npath > 0)
        m_target[1] = PolyHeightOr(query, m_path[m_npath - 1], m_target, m_target[1]);
    return DT_SUCCESS;
}

dtStatus dtPathCorridor::findCorners(float* cornerVerts, unsigned char* cornerFlags, dtPolyRef* cornerPolys,
                                     int* cornerCount, int maxCorners, const dtNavMeshQuery* query) const
{
    int n = 0;
    const dtStatus status = query->findStraightPath(m_pos, m_target, m_path, m_npath, cornerVerts, cornerFlags,
                                                    cornerPolys, &n, maxCorners);
    // No corner counts as success with a count of zero, so callers have to look at the count and
    // not just the status.
    if (n <= 0)
    {
        *cornerCount = 0;
        return DT_SUCCESS;
    }
    int drop = 0;
    // Skips leading corners the position already stands on. A corner 0.005 away has a squared
    // distance of 0.000025, below 0.0001, and is dropped. An off-mesh corner is kept however
    // close, since the caller still has to see that the link starts there.
    while (drop < n && (cornerFlags[drop] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) == 0 &&
           dtVdist2DSqr(&cornerVerts[drop * 3], m_pos) <= kMinTargetDistSqr)
        ++drop;
    if (drop > 0)
    {
        n -= drop;
        std::memmove(cornerVerts, cornerVerts + drop * 3, sizeof(float) * 3 * n);
        std::memmove(cornerFlags, cornerFlags + drop, n);
        std::memmove(cornerPolys, cornerPolys + drop, sizeof(dtPolyRef) * n);
    }
    // The list ends with the first off-mesh corner: what follows can be reached only by crossing
    // that link.
    for (int i = 0; i < n; ++i)
        if (cornerFlags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)
        {
            n = i + 1;
            break;
        }
    *cornerCount = n;
    return DT_SUCCESS | (status & DT_PARTIAL_RESULT);
}

void dtPathCorridor::optimizePathVisibilitySimple(const float* next, const dtNavMeshQuery* query,
                                                  const dtQueryFilter* filter)
{
    if (m_npath == 0)
        return;
    float t = 0.0f, normal[3];
    dtPolyRef hit[kMaxShortcut];
    int nhit = 0;
    query->raycast(m_path[0], m_pos, next, filter, &t, nullptr, normal, hit, &nhit, kMaxShortcut);
    // A value of t close to 1 means the ray got practically to `next` without meeting a wall. With
    // a single polygon hit there is nothing to splice.
    if (nhit > 1 && t > 0.99f)
        m_npath = dtMergeCorridorStartShortcut(m_path, m_npath, m_maxPath, hit, nhit);
}

// The query holds the state of one sliced search, so starting one here replaces any search still
// pending on the same query. True means that a result was handed to the merge, which may still
// leave the path as it was.
bool dtPathCorridor::optimizePathTopology(dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    // With fewer than three polygons there is none between the two ends to route around.
    if (m_npath < 3)
        return false;
    dtStatus status = query->initSlicedFindPath(m_path[0], m_path[m_npath - 1], m_pos, m_target, filter);
    if (!dtStatusFailed(status))
        status = query->updateSlicedFindPath(kTopologyIterations, nullptr);
    if (!dtStatusSucceed(status))
        return false;
    dtPolyRef result[kTopologyResult];
    int nresult = 0;
    status = query->finalizeSlicedFindPathPartial(m_path, m_npath, result, &nresult, kTopologyResult);
    if (!dtStatusSucceed(status) || nresult <= 0)
        return false;
    m_npath = dtMergeCorridorStartShortcut(m_path, m_npath, m_maxPath, result, nresult);
    return true;
}

void dtPathCorridor::MoveEnd(bool atStart, const float* to, const dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    if (m_npath == 0)
    {
        SetPathValid(false);
        return;
    }
    float* end = atStart ? m_pos : m_target;
    float result[3];
    dtPolyRef visited[kMaxVisited];
    int nvisited = 0;
    const dtPolyRef from = atStart ? m_path[0] : m_path[m_npath - 1];
    // A failed walk changes neither the end point nor the polygons, only the valid flag.
    if (dtStatusFailed(query->moveAlongSurface(from, end, to, filter, result, visited, &nvisited, kMaxVisited)))
    {
        SetPathValid(false);
        return;
    }
    m_npath = atStart ? dtMergeCorridorStartMoved(m_path, m_npath, m_maxPath, visited, nvisited)
                      : dtMergeCorridorEndMoved(m_path, m_npath, m_maxPath, visited, nvisited);
    // Read again after the merge, because the end polygon may now be another one. The height is
    // sampled on it, and the end's previous height stands in when the query gives none.
    const dtPolyRef on = atStart ? m_path[0] : m_path[m_npath - 1];
    const float h = PolyHeightOr(query, on, result, end[1]);
    dtVset(end, result[0], h, result[2]);
}

void dtPathCorridor::movePosition(const float* newPos, const dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    // Only the horizontal distance counts, so a change in height alone does not move the position.
    if (dtVdist2DSqr(newPos, m_pos) == 0.0f)
        return;
    MoveEnd(true, newPos, query, filter);
}

void dtPathCorridor::moveTargetPosition(const float* newTarget, const dtNavMeshQuery* query,
                                        const dtQueryFilter* filter)
{
    MoveEnd(false, newTarget, query, filter);
}

// Drops everything up to and including the link and puts the position at its far end. Path
// {1,2,9,4} with link 9 gives index 2, prevRef 2 and three entries removed, leaving {4}.
bool dtPathCorridor::moveOverOffmeshConnection(dtPolyRef linkRef, float* startPos, float* endPos,
                                               const dtNavMeshQuery* query)
{
    if (m_npath == 0)
        return false;
    dtPolyRef prevRef = 0;
    if (m_path[0] != linkRef)
    {
        int index = -1;
        for (int i = 1; i < m_npath; ++i)
            if (m_path[i] == linkRef)
            {
                index = i;
                break;
            }
        // A link in last place is refused, because removing it would leave the corridor empty.
        if (index < 0 || index == m_npath - 1)
            return false;
        // Must be read before the move overwrites it. It tells the mesh from which side the link
        // is entered, and so which end point is the start.
        prevRef = m_path[index - 1];
        const int removed = index + 1;
        std::memmove(m_path, m_path + removed, sizeof(dtPolyRef) * (m_npath - removed));
        m_npath -= removed;
    }
    const dtNavMesh* mesh = query->getAttachedNavMesh();
    if (mesh == nullptr ||
        !dtStatusSucceed(mesh->getOffMeshConnectionPolyEndPoints(prevRef, linkRef, startPos, endPos)))
        return false;
    dtVcopy(m_pos, endPos);
    return true;
}

bool dtPathCorridor::isPathStale() const
{
    // Stamp 0 is the mark for stale, which SetPathStale(true) writes, so it is tested before any
    // comparison with the mesh.
    return m_stamp == 0 || m_mesh == nullptr || m_stamp != m_mesh->getModificationCounter();
}

void dtPathCorridor::SetPathStale(bool stale)
{
    m_stamp = stale ? 0 : (m_mesh ? m_mesh->getModificationCounter() : 0);
}
