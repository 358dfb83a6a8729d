/*
 * Answers closest-point, containment, clipping and overlap queries on triangles and convex
 * polygons, keeping no state between calls and returning extra results through output parameters.
 * The closest-point and equality tests use all three axes; the others decide on x and z.
 * dtPointInPolygon and dtIntersectSegmentPoly2D rely on the same winding, for example (x,z)
 * corners (0,0), (0,1), (1,1), (1,0); reversing the order swaps their inside and outside.
 */
#include "Runtime/NavMesh/Detour/DetourCommon.h"

// Finds which region of the triangle p projects into, testing corners and edges before the face.
// Each test reuses dot products from the earlier ones, so the order matters.
void dtClosestPtPointTriangle(float* closest, const float* p, const float* a, const float* b, const float* c)
{
    float ab[3], ac[3], ap[3];
    dtVsub(ab, b, a);
    dtVsub(ac, c, a);
    dtVsub(ap, p, a);
    const float d1 = dtVdot(ab, ap);
    const float d2 = dtVdot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
    {
        dtVcopy(closest, a);
        return;
    }
    float bp[3];
    dtVsub(bp, p, b);
    const float d3 = dtVdot(ab, bp);
    const float d4 = dtVdot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3)
    {
        dtVcopy(closest, b);
        return;
    }
    // vc is c's unnormalized barycentric weight; zero or less puts p on or beyond edge ab. With
    // a=(0,0,0), b=(4,0,0), c=(0,0,4), p=(1,0,-1), d1=4 and d3=-12, giving 4/16=0.25 and the point
    // (1,0,0).
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
    {
        dtVmad(closest, a, ab, d1 / (d1 - d3));
        return;
    }
    float cp[3];
    dtVsub(cp, p, c);
    const float d5 = dtVdot(ab, cp);
    const float d6 = dtVdot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6)
    {
        dtVcopy(closest, c);
        return;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
    {
        dtVmad(closest, a, ac, d2 / (d2 - d6));
        return;
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
    {
        float bc[3];
        dtVsub(bc, c, b);
        dtVmad(closest, b, bc, (d4 - d3) / ((d4 - d3) + (d5 - d6)));
        return;
    }
    // Here p projects inside the face, so dividing by the sum makes the three weights add up to 1.
    const float denom = va + vb + vc;
    const float v = vb / denom;
    const float w = vc / denom;
    closest[0] = a[0] + ab[0] * v + ac[0] * w;
    closest[1] = a[1] + ab[1] * v + ac[1] * w;
    closest[2] = a[2] + ab[2] * v + ac[2] * w;
}

// Solves for p's barycentric weights on x-z, u along ca and v along ba, then applies them to y. On
// false, height is left unwritten.
bool dtClosestHeightPointTriangle(const float* p, const float* a, const float* b, const float* c, float& height)
{
    float ca[3], ba[3], pa[3];
    dtVsub(ca, c, a);
    dtVsub(ba, b, a);
    dtVsub(pa, p, a);
    const float dot00 = ca[0] * ca[0] + ca[2] * ca[2];
    const float dot01 = ca[0] * ba[0] + ca[2] * ba[2];
    const float dot02 = ca[0] * pa[0] + ca[2] * pa[2];
    const float dot11 = ba[0] * ba[0] + ba[2] * ba[2];
    const float dot12 = ba[0] * pa[0] + ba[2] * pa[2];
    const float inverse = 1.0f / (dot00 * dot11 - dot01 * dot01);
    const float u = (dot11 * dot02 - dot01 * dot12) * inverse;
    const float v = (dot00 * dot12 - dot01 * dot02) * inverse;
    // The slack accepts points on a shared edge that rounding would otherwise push out of both
    // neighbouring triangles.
    const float eps = 1e-4f;
    if (u >= -eps && v >= -eps && (u + v) <= 1.0f + eps)
    {
        height = a[1] + ca[1] * u + ba[1] * v;
        return true;
    }
    return false;
}

float dtDistancePtSegSqr2D(const float* point, const float* p, const float* q, float& t)
{
    const float pqx = q[0] - p[0];
    const float pqz = q[2] - p[2];
    const float d = pqx * pqx + pqz * pqz;
    // A zero-length segment keeps t at 0, so the distance is measured to p.
    t = 0.0f;
    if (d > 0.0f)
        t = (pqx * (point[0] - p[0]) + pqz * (point[2] - p[2])) / d;
    t = dtClamp(t, 0.0f, 1.0f);
    const float dx = p[0] + t * pqx - point[0];
    const float dz = p[2] + t * pqz - point[2];
    return dx * dx + dz * dz;
}

bool dtPointInPolygon(const float* point, const float* vertices, int count)
{
    if (count <= 0)
        return true;
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const float* vi = &vertices[i * 3];
        const float* vj = &vertices[j * 3];
        // The comparison is strict, so a point exactly on an edge counts as inside.
        if ((vi[2] - vj[2]) * (point[0] - vj[0]) < (vi[0] - vj[0]) * (point[2] - vj[2]))
            return false;
    }
    return true;
}

bool dtDistancePtPolyEdgesSqr(const float* point, const float* vertices, int count, float* edgeDistances,
                              float* edgeParameters)
{
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        const float* vi = &vertices[i * 3];
        const float* vj = &vertices[j * 3];
        // Crossing parity, independent of winding. The first condition guarantees different z
        // values, so the division cannot hit zero.
        if (((vi[2] > point[2]) != (vj[2] > point[2])) &&
            (point[0] < (vj[0] - vi[0]) * (point[2] - vi[2]) / (vj[2] - vi[2]) + vi[0]))
            inside = !inside;
        // Stored under the edge's starting vertex: entry k covers vertex k to k+1, and the last
        // entry wraps to vertex 0.
        edgeDistances[j] = dtDistancePtSegSqr2D(point, vj, vi, edgeParameters[j]);
    }
    return inside;
}

// Clips the segment against each edge's half-plane, narrowing [tmin, tmax]. In the overview's
// square, (-1,0.5) to (3,0.5) gives tmin 0.25 on edge 0 and tmax 0.5 on edge 2. An index still at
// -1 on success means that end was not clipped.
bool dtIntersectSegmentPoly2D(const float* p0, const float* p1, const float* vertices, int count, float& tmin,
                              float& tmax, int& segMin, int& segMax)
{
    const float eps = 1e-8f;
    tmin = 0.0f;
    tmax = 1.0f;
    segMin = -1;
    segMax = -1;
    float dir[3];
    dtVsub(dir, p1, p0);
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        float edge[3], diff[3];
        dtVsub(edge, &vertices[i * 3], &vertices[j * 3]);
        dtVsub(diff, p0, &vertices[j * 3]);
        const float n = edge[2] * diff[0] - edge[0] * diff[2];
        const float d = dir[2] * edge[0] - dir[0] * edge[2];
        if (std::fabs(d) < eps)
        {
            // Parallel to this edge: negative n means the whole segment lies outside it, otherwise
            // the edge imposes no limit.
            if (n < 0.0f)
                return false;
            continue;
        }
        const float t = n / d;
        // Negative d means the segment is entering across this edge, positive that it is leaving.
        if (d < 0.0f)
        {
            if (t > tmin)
            {
                tmin = t;
                segMin = j;
                if (tmin > tmax)
                    return false;
            }
        }
        else
        {
            if (t < tmax)
            {
                tmax = t;
                segMax = j;
                if (tmax < tmin)
                    return false;
            }
        }
    }
    return true;
}

// Reads vertex 0 unconditionally, so count must be at least 1.
static void projectPoly(const float* axis, const float* poly, int count, float& rmin, float& rmax)
{
    rmin = rmax = axis[0] * poly[0] + axis[2] * poly[2];
    for (int i = 1; i < count; ++i)
    {
        const float d = axis[0] * poly[i * 3] + axis[2] * poly[i * 3 + 2];
        rmin = dtMin(rmin, d);
        rmax = dtMax(rmax, d);
    }
}

static bool separatedByEdgesOf(const float* edgesPoly, int edgesCount, const float* a, int countA, const float* b,
                               int countB)
{
    const float eps = 1e-4f;
    for (int i = 0, j = edgesCount - 1; i < edgesCount; j = i++)
    {
        const float* vi = &edgesPoly[i * 3];
        const float* vj = &edgesPoly[j * 3];
        const float axis[3] = {vi[2] - vj[2], 0.0f, -(vi[0] - vj[0])};
        float amin, amax, bmin, bmax;
        projectPoly(axis, a, countA, amin, amax);
        projectPoly(axis, b, countB, bmin, bmax);
        // Overlap thinner than eps counts as separation, so polygons that merely touch do not
        // overlap. The axis is not normalized, so the tolerance scales with edge length.
        if (amin + eps > bmax || amax - eps < bmin)
            return true;
    }
    return false;
}

// Separating-axis test: both polygons' edge normals must be tried, since the separating one may
// belong to either.
bool dtOverlapPolyPoly2D(const float* a, int countA, const float* b, int countB)
{
    if (separatedByEdgesOf(a, countA, a, countA, b, countB))
        return false;
    if (separatedByEdgesOf(b, countB, a, countA, b, countB))
        return false;
    return true;
}

unsigned char classifyPoint(const float* point, const float* boundsMin, const float* boundsMax)
{
    int code = 0;
    if (point[0] >= boundsMax[0])
        code |= 1;
    if (point[2] >= boundsMax[2])
        code |= 2;
    if (point[0] < boundsMin[0])
        code |= 4;
    if (point[2] < boundsMin[2])
        code |= 8;
    // Directions run from +x (0) through +z (2) and -x (4) to -z (6), with corners odd, so adding
    // 4 modulo 8 gives the opposite side. A point on the maximum bound is outside, one on the
    // minimum is inside.
    switch (code)
    {
        case 1: return 0;
        case 3: return 1;
        case 2: return 2;
        case 6: return 3;
        case 4: return 4;
        case 12: return 5;
        case 8: return 6;
        case 9: return 7;
        default: return 0xff;
    }
}

bool dtVequal(const float* p0, const float* p1)
{
    static const float thr = dtSqr(1.0f / 16384.0f);
    return dtVdistSqr(p0, p1) < thr;
}
