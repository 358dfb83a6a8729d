#pragma once
// The nearest walls around an agent (at most eight segments, nearest first), collected at a center
// and refreshed only when the agent has moved far enough from it.
#include "Runtime/NavMesh/Detour/DetourNavMeshQuery.h"

class dtLocalBoundary
{
public:
    static const int kMaxLocalSegs = 8;
    static const int kMaxLocalPolys = 16;

    dtLocalBoundary();

    void reset();
    void update(dtPolyRef ref, const float* pos, float collisionQueryRange, const dtNavMeshQuery* navquery,
                const dtQueryFilter* filter);
    // Sorted insertion of the segment (p then q, six floats) with key `dist`.
    void addSegment(float dist, const float* seg);

    const float* getCenter() const { return m_center; }
    int getSegmentCount() const { return m_nsegs; }
    const float* getSegment(int i) const { return m_segs[i].s; }
    float getSegmentDistance(int i) const { return m_segs[i].d; }

private:
    struct Segment
    {
        float s[6];
        float d;
    };
    float m_center[3];
    Segment m_segs[kMaxLocalSegs];
    int m_nsegs;
};
