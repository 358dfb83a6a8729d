// Small pieces the tile mesh and the query object share: the nearest-polygon box-query callback and
// the copy of a polygon's vertices into a packed array. Internal to the navigation core.
#pragma once

#include <cfloat>

#include "Runtime/NavMesh/Detour/DetourCommon.h"
#include "Runtime/NavMesh/Detour/DetourNavMesh.h"

// Keeps, among the polygons a box query reports, the one whose closest point lies nearest the
// centre. `closestPoint(tile, poly, ref, center, closest)` writes a polygon's closest point and
// returns false to pass the polygon over.
template <typename ClosestPoint> class dtNearestPolyQuery final : public dtQueryCallback
{
public:
    dtNearestPolyQuery(const float* center, ClosestPoint closestPoint) : m_center(center), m_closestPoint(closestPoint)
    {
    }
    void processPolygons(const dtMeshTile* tile, const dtPolyRef* refs, const dtPoly* const* polys, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            float closest[3];
            if (!m_closestPoint(tile, polys[i], refs[i], m_center, closest))
                continue;
            const float d = dtVdistSqr(m_center, closest);
            if (d < m_nearestDistanceSqr)
            {
                dtVcopy(m_nearestPoint, closest);
                m_nearestDistanceSqr = d;
                m_nearestRef = refs[i];
            }
        }
    }
    dtPolyRef m_nearestRef = 0;
    float m_nearestDistanceSqr = FLT_MAX;
    float m_nearestPoint[3] = {0.0f, 0.0f, 0.0f};

private:
    const float* m_center;
    ClosestPoint m_closestPoint;
};

// Copies a polygon's vertices into a packed array of at most six vertices; returns their count.
inline int dtCopyPolyVerts(const dtMeshTile* tile, const dtPoly* poly, float* verts)
{
    const int nv = poly->vertCount;
    for (int i = 0; i < nv; ++i)
        dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
    return nv;
}

// The three corners of detail triangle j of a polygon: indices below the polygon's vertex count
// name its own vertices, the others the detail vertices.
inline void dtDetailTriVerts(const dtMeshTile* tile, const dtPoly* poly, const dtPolyDetail* pd, int j,
                             const float* v[3])
{
    const unsigned short* t = &tile->detailTris[(pd->triBase + j) * 4];
    for (int k = 0; k < 3; ++k)
    {
        if (t[k] < poly->vertCount)
            v[k] = &tile->verts[poly->verts[t[k]] * 3];
        else
            v[k] = &tile->detailVerts[(pd->vertBase + (t[k] - poly->vertCount)) * 3];
    }
}

// Takes the first entry off a breadth-first queue kept in a small array.
template <typename T> T dtPopFront(T* queue, int& count)
{
    T first = queue[0];
    for (int i = 0; i < count - 1; ++i)
        queue[i] = queue[i + 1];
    count--;
    return first;
}
