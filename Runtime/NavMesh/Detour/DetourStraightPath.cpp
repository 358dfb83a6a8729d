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
        float portalApex[3], portalLeft[3], portalRight[3];
        dtVcopy(portalApex, startPos);
        dtVcopy(portalLeft, portalApex);
        dtVcopy(portalRight, portalApex);
        int apexIndex = 0, leftIndex = 0, rightIndex = 0;
        unsigned char leftPolyType = 0, rightPolyType = 0;
        dtPolyRef leftPolyRef = path[0], rightPolyRef = path[0];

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
                    return DT_SUCCESS | DT_PARTIAL_RESULT |
                           ((n + 1) >= maxStraightPath ? DT_BUFFER_TOO_SMALL : 0);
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

            if (dtTriArea2D(portalApex, portalRight, right) <= 0.0f)
            {
                if (dtVequal(portalApex, portalRight) || dtTriArea2D(portalApex, portalLeft, right) > 0.0f)
                {
                    dtVcopy(portalRight, right);
                    rightPolyRef = (i + 1 < pathSize) ? path[i + 1] : 0;
                    rightPolyType = toType;
                    rightIndex = i;
                }
                else
                {
                    dtVcopy(portalApex, portalLeft);
                    apexIndex = leftIndex;
                    unsigned char flags = 0;
                    if (leftPolyRef == 0)
                        flags = DT_STRAIGHTPATH_END;
                    else if (leftPolyType == DT_POLYTYPE_OFFMESH_CONNECTION)
                        flags = DT_STRAIGHTPATH_OFFMESH_CONNECTION;
                    if (appendCorner(portalApex, flags, leftPolyRef, straightPath, straightPathFlags,
                                     straightPathRefs, n, maxStraightPath))
                        return finish(n);
                    dtVcopy(portalLeft, portalApex);
                    dtVcopy(portalRight, portalApex);
                    leftIndex = apexIndex;
                    rightIndex = apexIndex;
                    i = apexIndex;
                    continue;
                }
            }

            if (dtTriArea2D(portalApex, portalLeft, left) >= 0.0f)
            {
                if (dtVequal(portalApex, portalLeft) || dtTriArea2D(portalApex, portalRight, left) < 0.0f)
                {
                    dtVcopy(portalLeft, left);
                    leftPolyRef = (i + 1 < pathSize) ? path[i + 1] : 0;
                    leftPolyType = toType;
                    leftIndex = i;
                }
                else
                {
                    dtVcopy(portalApex, portalRight);
                    apexIndex = rightIndex;
                    unsigned char flags = 0;
                    if (rightPolyRef == 0)
                        flags = DT_STRAIGHTPATH_END;
                    else if (rightPolyType == DT_POLYTYPE_OFFMESH_CONNECTION)
                        flags = DT_STRAIGHTPATH_OFFMESH_CONNECTION;
                    if (appendCorner(portalApex, flags, rightPolyRef, straightPath, straightPathFlags,
                                     straightPathRefs, n, maxStraightPath))
                        return finish(n);
                    dtVcopy(portalLeft, portalApex);
                    dtVcopy(portalRight, portalApex);
                    leftIndex = apexIndex;
                    rightIndex = apexIndex;
                    i = apexIndex;
                    continue;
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
