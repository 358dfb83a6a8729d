#include "Runtime/NavMesh/DetourCrowd/DetourLocalBoundary.h"

#include <cfloat>
#include <cstring>

#include "Runtime/NavMesh/Detour/DetourCommon.h"

namespace
{
const int kMaxSegsPerPoly = DT_VERTS_PER_POLYGON * 3;
}

dtLocalBoundary::dtLocalBoundary() : m_nsegs(0)
{
    reset();
}

void dtLocalBoundary::reset()
{
    dtVset(m_center, FLT_MAX, FLT_MAX, FLT_MAX);
    m_nsegs = 0;
}

void dtLocalBoundary::addSegment(float dist, const float* seg)
{
    Segment* s = nullptr;
    if (m_nsegs == 0)
        s = &m_segs[0];
    else if (dist >= m_segs[m_nsegs - 1].d)
    {
        if (m_nsegs >= kMaxLocalSegs)
            return;
        s = &m_segs[m_nsegs];
    }
    else
    {
        int i = 0;
        while (i < m_nsegs && dist > m_segs[i].d)
            ++i;
        const int tgt = i + 1;
        const int n = dtMin(m_nsegs - i, kMaxLocalSegs - tgt);
        if (n > 0)
            std::memmove(&m_segs[tgt], &m_segs[i], sizeof(Segment) * n);
        s = &m_segs[i];
    }
    s->d = dist;
    std::memcpy(s->s, seg, sizeof(float) * 6);
    if (m_nsegs < kMaxLocalSegs)
        m_nsegs++;
}

void dtLocalBoundary::update(dtPolyRef ref, const float* pos, float collisionQueryRange, const dtNavMeshQuery* navquery,
                             const dtQueryFilter* filter)
{
    if (ref == 0)
    {
        reset();
        return;
    }
    dtVcopy(m_center, pos);
    dtPolyRef polys[kMaxLocalPolys];
    int npolys = 0;
    navquery->findLocalNeighbourhood(ref, pos, collisionQueryRange, filter, polys, nullptr, &npolys, kMaxLocalPolys);
    m_nsegs = 0;
    float segs[kMaxSegsPerPoly * 6];
    dtPolyRef segRefs[kMaxSegsPerPoly];
    const dtNavMesh* mesh = navquery->getAttachedNavMesh();
    for (int j = 0; j < npolys; ++j)
    {
        int nsegs = 0;
        navquery->getPolyWallSegments(polys[j], filter, segs, segRefs, &nsegs, kMaxSegsPerPoly);
        for (int k = 0; k < nsegs; ++k)
        {
            if (segRefs[k] != 0)
            {
                const dtMeshTile* tile = nullptr;
                const dtPoly* poly = nullptr;
                mesh->getTileAndPolyByRefUnsafe(segRefs[k], &tile, &poly);
                if ((poly->flags & filter->getIncludeFlags()) != 0)
                    continue;
            }
            const float* s = &segs[k * 6];
            float tseg;
            const float distSqr = dtDistancePtSegSqr2D(pos, s, s + 3, tseg);
            if (distSqr > dtSqr(collisionQueryRange))
                continue;
            addSegment(distSqr, s);
        }
    }
}
