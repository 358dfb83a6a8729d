// Way-points of a polygon corridor by the funnel algorithm over its portals.
#include "Runtime/NavMesh/Detour/DetourCommon.h"
#include "Runtime/NavMesh/Detour/DetourNavMeshQuery.h"

namespace
{
// Writes a corner: merged into the last point when they coincide. True when the path is complete
// (the end was written or the buffer is full).
bool appendCorner(const float* pos, unsigned char flags, dtPolyRef ref, float* straightPath,
                  unsigned char* straightPathFlags, dtPolyRef* straightPathRefs, int& n, int maxStraightPath)
{
    if (n > 0 && dtVequal(&straightPath[(n - 1) * 3], pos))
    {
        if (straightPathFlags != nullptr)
            straightPathFlags[n - 1] = flags;
        if (straightPathRefs != nullptr)
            straightPathRefs[n - 1] = ref;
        return false;
    }
    dtVcopy(&straightPath[n * 3], pos);
    if (straightPathFlags != nullptr)
        straightPathFlags[n] = flags;
    if (straightPathRefs != nullptr)
        straightPathRefs[n] = ref;
    n++;
    return flags == DT_STRAIGHTPATH_END || n >= maxStraightPath;
}
} // namespace

dtStatus dtNavMeshQuery::findStraightPath(const float* startPos, const float* endPos, const dtPolyRef* path,
                                          int pathSize, float* straightPath, unsigned char* straightPathFlags,
                                          dtPolyRef* straightPathRefs, int* straightPathCount,
                                          int maxStraightPath) const
{
    *straightPathCount = 0;
    if (path == nullptr || pathSize <= 0 || path[0] == 0 || maxStraightPath < 1)
        return DT_FAILURE | DT_INVALID_PARAM;

    int n = 0;
    dtVcopy(&straightPath[0], startPos);
    if (straightPathFlags != nullptr)
        straightPathFlags[0] = DT_STRAIGHTPATH_START;
    if (straightPathRefs != nullptr)
        straightPathRefs[0] = path[0];
    n = 1;
    auto finish = [&](int count) {
        *straightPathCount = count;
        return count >= maxStraightPath ? DT_SUCCESS | DT_BUFFER_TOO_SMALL : DT_SUCCESS;
    };
    if (n >= maxStraightPath)
        return finish(n);

    if (pathSize > 1)
    {
        // The funnel's two sides, each with the corridor entry its end point came from. The left
        // side is the right side mirrored: its turn tests carry the opposite sign.
        struct FunnelSide
        {
            float point[3];
            int index;
            dtPolyRef ref;
            unsigned char type;
            float sign;
        };
        float portalApex[3];
        dtVcopy(portalApex, startPos);
        FunnelSide rightSide{{startPos[0], startPos[1], startPos[2]}, 0, path[0], 0, 1.0f};
        FunnelSide leftSide{{startPos[0], startPos[1], startPos[2]}, 0, path[0], 0, -1.0f};
        int apexIndex = 0;
        enum class Step
        {
            Next,
            Restart,
            Done
        };
        // Narrows `side` to the portal end `end` of entry i, or, when that crosses `other`, makes
        // the other side's end the next corner and restarts the funnel from it.
        auto stepSide = [&](FunnelSide& side, FunnelSide& other, const float* end, int i, unsigned char toType) {
            if (!(side.sign * dtTriArea2D(portalApex, side.point, end) <= 0.0f))
                return Step::Next;
            // A crossing onto the other side while it still stands on the apex it started from would
            // restart the funnel exactly where it is, for ever (degenerate portals): narrow instead.
            const bool otherStuck = other.index == apexIndex && dtVequal(portalApex, other.point);
            if (dtVequal(portalApex, side.point) || otherStuck ||
                side.sign * dtTriArea2D(portalApex, other.point, end) > 0.0f)
            {
                dtVcopy(side.point, end);
                side.ref = (i + 1 < pathSize) ? path[i + 1] : 0;
                side.type = toType;
                side.index = i;
                return Step::Next;
            }
            dtVcopy(portalApex, other.point);
            apexIndex = other.index;
            unsigned char flags = 0;
            if (other.ref == 0)
                flags = DT_STRAIGHTPATH_END;
            else if (other.type == DT_POLYTYPE_OFFMESH_CONNECTION)
                flags = DT_STRAIGHTPATH_OFFMESH_CONNECTION;
            if (appendCorner(portalApex, flags, other.ref, straightPath, straightPathFlags, straightPathRefs, n,
                             maxStraightPath))
                return Step::Done;
            dtVcopy(side.point, portalApex);
            dtVcopy(other.point, portalApex);
            side.index = apexIndex;
            other.index = apexIndex;
            return Step::Restart;
        };

        for (int i = 0; i < pathSize; ++i)
        {
            float left[3], right[3];
            unsigned char fromType = 0, toType = 0;
            if (i + 1 < pathSize)
            {
                if (dtStatusFailed(getPortalPoints(path[i], path[i + 1], left, right, fromType, toType)))
                {
                    float closest[3];
                    if (dtStatusFailed(closestPointOnPolyBoundary(path[i], endPos, closest)))
                        return DT_FAILURE | DT_INVALID_PARAM;
                    dtVcopy(&straightPath[n * 3], closest);
                    if (straightPathFlags != nullptr)
                        straightPathFlags[n] = 0;
                    if (straightPathRefs != nullptr)
                        straightPathRefs[n] = path[i];
                    *straightPathCount = n + 1;
                    return DT_SUCCESS | DT_PARTIAL_RESULT | ((n + 1) >= maxStraightPath ? DT_BUFFER_TOO_SMALL : 0);
                }
                if (i == 0)
                {
                    float t;
                    if (dtDistancePtSegSqr2D(portalApex, left, right, t) < dtSqr(0.001f))
                        continue;
                }
            }
            else
            {
                dtVcopy(left, endPos);
                dtVcopy(right, endPos);
                toType = DT_POLYTYPE_GROUND;
            }

            FunnelSide* const sides[2] = {&rightSide, &leftSide};
            const float* const ends[2] = {right, left};
            for (int s = 0; s < 2; ++s)
            {
                const Step step = stepSide(*sides[s], *sides[1 - s], ends[s], i, toType);
                if (step == Step::Done)
                    return finish(n);
                if (step == Step::Restart)
                {
                    i = apexIndex;
                    break;
                }
            }
        }
    }

    if (dtVequal(&straightPath[(n - 1) * 3], endPos))
        n--;
    if (n < maxStraightPath)
    {
        dtVcopy(&straightPath[n * 3], endPos);
        if (straightPathFlags != nullptr)
            straightPathFlags[n] = DT_STRAIGHTPATH_END;
        if (straightPathRefs != nullptr)
            straightPathRefs[n] = 0;
        n++;
    }
    return finish(n);
}
