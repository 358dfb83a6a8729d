/*
 * Clips frustums and light volumes by planes and derives corner points, bounds and enclosing
 * spheres from them. ClipPolygon does the cutting for ClipPolysByPlane, CalculateFocusedLightHull
 * and CalcHullBounds, handing back the kept polygon and the points lying on the cut. ProjectPoint
 * does the division by w for the frustum corners and the screen bounds. Frustum arrays hold the
 * near face in 0 to 3 and the far face in 4 to 7, and the index tables here depend on that order.
 */
#include "Runtime/Geometry/BoundingUtils.h"

#include <algorithm>

#include "Runtime/Geometry/ComputionalGeometry.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Math/Matrix4x4.h"

namespace
{
// Multiplies (p, 1) by m and divides by w; (0, 0, 0) when |w| is not above 1e-7.
Vector3f ProjectPoint(const Matrix4x4f& m, const Vector3f& p)
{
    const Vector4f r = m.MultiplyVector4(Vector4f(p, 1.0F));
    if (std::fabs(r.w) > 1.0e-7F)
        return Vector3f(r.x / r.w, r.y / r.w, r.z / r.w);
    return Vector3f(0.0F, 0.0F, 0.0F);
}

// The clip with explicit capacities: points that would not fit are dropped instead of written
// past the buffers.
int ClipPolygon(int vertexCount, const Vector3f* in, const Plane& plane, Vector3f* out, int outCapacity, Vector3f* cap,
                int& capCount, int capCapacity)
{
    if (vertexCount < 3)
        return 0;
    int outCount = 0;
    auto emit = [&](const Vector3f& p) {
        if (outCount < outCapacity)
            out[outCount++] = p;
    };
    auto addCap = [&](const Vector3f& p) {
        if (capCount < capCapacity)
            cap[capCount++] = p;
    };

    // Edge a→b emits its crossing point and b, but not a, which the previous edge has dealt with.
    // An uncut polygon therefore comes out starting at in[1], with its winding kept.
    for (int k = 0; k < vertexCount; ++k)
    {
        const Vector3f& a = in[k];
        const Vector3f& b = in[(k + 1) % vertexCount];
        // A distance of exactly 0 counts as inside, so a face lying in the plane survives whole.
        const bool aInside = plane.GetDistanceToPoint(a) >= 0.0F;
        const bool bInside = plane.GetDistanceToPoint(b) >= 0.0F;
        Vector3f hit;
        if (aInside && bInside)
        {
            emit(b);
        }
        else if (aInside)
        {
            // IntersectSegmentPlane reports a miss when both ends are at almost the same distance
            // from the plane; the leaving edge then adds no point.
            if (IntersectSegmentPlane(a, b, plane, &hit))
            {
                emit(hit);
                addCap(hit);
            }
        }
        else if (bInside)
        {
            if (IntersectSegmentPlane(a, b, plane, &hit))
            {
                emit(hit);
                addCap(hit);
            }
            emit(b);
        }
    }
    return outCount;
}

// Polygons as consecutive vertices with a count each.
struct PolygonSet
{
    static constexpr int kMaxPolygons = 128;
    static constexpr int kMaxVertices = 256;

    Vector3f vertices[kMaxVertices];
    int counts[kMaxPolygons];
    int polygonCount = 0;
    int vertexCount = 0;

    void Clear()
    {
        polygonCount = 0;
        vertexCount = 0;
    }
    bool Add(const Vector3f* points, int count)
    {
        // All or nothing: a polygon that does not fit leaves the set unchanged, so counts and
        // vertices stay in step.
        if (count <= 0 || polygonCount >= kMaxPolygons || vertexCount + count > kMaxVertices)
            return false;
        std::copy(points, points + count, vertices + vertexCount);
        counts[polygonCount++] = count;
        vertexCount += count;
        return true;
    }
};
} // namespace

void GetFrustumPoints(const Matrix4x4f& clipToWorld, Vector3f out[8])
{
    static const float kCorners[8][3] = {
        {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1},
    };
    for (int i = 0; i < 8; ++i)
        out[i] = ProjectPoint(clipToWorld, Vector3f(kCorners[i][0], kCorners[i][1], kCorners[i][2]));
}

void GetFrustumPortion(const Vector3f in[8], float nearFraction, float farFraction, Vector3f out[8])
{
    // Building the slice in a local array lets out be the same array as in. Both fractions start
    // at the near corner: an edge from z = 0 to 100 with fractions 0.25 and 0.5 gives 25 and 50.
    Vector3f result[8];
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f edge = in[i + 4] - in[i];
        result[i] = in[i] + edge * nearFraction;
        result[i + 4] = in[i] + edge * farFraction;
    }
    std::copy(result, result + 8, out);
}

void CalculateBoundingSphereFromFrustumPoints(const Vector3f points[8], Vector3f& center, float& radius)
{
    // Two near corners sharing a side and the ends of a far diagonal. In a real frustum these four
    // are not coplanar, which the fallback through CalculateSphereFrom4Points needs.
    const Vector3f l[4] = {points[0], points[3], points[5], points[7]};

    // The far diagonal first: for a typical perspective frustum it already encloses everything.
    Vector3f c = (l[2] + l[3]) * 0.5F;
    float r2 = SqrMagnitude(l[2] - c);
    if (SqrMagnitude(l[0] - c) <= r2 && SqrMagnitude(l[1] - c) <= r2)
    {
        center = c;
        radius = std::sqrt(r2);
        return;
    }

    c = (l[0] + l[1]) * 0.5F;
    r2 = SqrMagnitude(l[0] - c);
    if (SqrMagnitude(l[2] - c) <= r2 && SqrMagnitude(l[3] - c) <= r2)
    {
        center = c;
        radius = std::sqrt(r2);
        return;
    }

    CalculateSphereFrom4Points(l, center, radius);
}

bool ClipPolysByPlane(unsigned char vertexCount, const Vector3f* in, const Plane& plane, unsigned char* outCount,
                      Vector3f* out, unsigned char* capCount, Vector3f* cap)
{
    // The counts are bytes: never emit more than 255 points into either list.
    int caps = *capCount;
    const int emitted = ClipPolygon(vertexCount, in, plane, out, 255, cap, caps, 255);
    *capCount = static_cast<unsigned char>(caps);
    *outCount = static_cast<unsigned char>(emitted);
    return emitted > 0;
}

void CalculateFocusedLightHull(const Vector3f frustum[8], const Vector3f& lightDir, const MinMaxAABB& box,
                               std::vector<Vector3f>& out)
{
    const Vector3f& mn = box.m_Min;
    const Vector3f& mx = box.m_Max;
    // The normals point into the box, so the distance tells how far inside a face a point lies:
    // with mn.y = -5, y = -3 gives -3 + 5 = 2 and is kept.
    const Plane boxPlanes[6] = {
        Plane(0, 1, 0, -mn.y), Plane(0, -1, 0, mx.y), Plane(1, 0, 0, -mn.x),
        Plane(-1, 0, 0, mx.x), Plane(0, 0, 1, -mn.z), Plane(0, 0, -1, mx.z),
    };

    static const int kFaces[6][4] = {
        {0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4}, {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2},
    };

    // Two polygon buffers clipped back and forth.
    PolygonSet buffers[2];
    PolygonSet* current = &buffers[0];
    PolygonSet* next = &buffers[1];
    current->Clear();
    for (const auto& face : kFaces)
    {
        const Vector3f quad[4] = {frustum[face[0]], frustum[face[1]], frustum[face[2]], frustum[face[3]]};
        current->Add(quad, 4);
    }

    Vector3f cap[PolygonSet::kMaxVertices];
    Vector3f clipped[2 * PolygonSet::kMaxVertices];
    for (int p = 0; p < 6; ++p)
    {
        // After a swap next holds an older pass and must be emptied. A cap belongs to one plane,
        // so its count restarts as well.
        next->Clear();
        int capCount = 0;
        int first = 0;
        for (int i = 0; i < current->polygonCount; ++i)
        {
            const int count = current->counts[i];
            const int n = ClipPolygon(count, current->vertices + first, boxPlanes[p], clipped,
                                      2 * PolygonSet::kMaxVertices, cap, capCount, PolygonSet::kMaxVertices);
            // first advances by the unclipped count even when the polygon vanished, to stay in
            // step with the packed vertices.
            first += count;
            if (n > 0)
                next->Add(clipped, n);
        }
        // The cap closes the clipped solid for the remaining planes.
        if (capCount > 0 && p < 5)
            next->Add(cap, capCount);
        // Nothing is left, so the frustum misses the box; this returns before out has been
        // touched.
        if (next->polygonCount == 0)
            return;
        std::swap(current, next);
    }

    out.reserve(out.size() + 2 * static_cast<size_t>(current->vertexCount));
    for (int v = 0; v < current->vertexCount; ++v)
    {
        const Vector3f p = current->vertices[v];
        out.push_back(p);

        // March from p against the light (p − s·lightDir, s ≥ 0) to where it leaves the box.
        float sNear = 0.0F;
        float sFar = 1e30F;
        bool hit = true;
        for (int axis = 2; axis >= 0 && hit; --axis)
        {
            const float d = -lightDir[axis];
            // With almost no light component on this axis the ray stays inside or outside the slab
            // for good, and dividing by d would blow up.
            if (std::fabs(d) <= 1e-10F)
            {
                if (p[axis] < mn[axis] || p[axis] > mx[axis])
                    hit = false;
                continue;
            }
            float t1 = (mn[axis] - p[axis]) / d;
            float t2 = (mx[axis] - p[axis]) / d;
            if (t1 > t2)
                std::swap(t1, t2);
            // sNear to sFar is the stretch inside the slabs so far. With p.x = 2, box x from 0 to
            // 10 and lightDir (-1, 0, 0), t1 = -2 and t2 = 8, so the added point lies at x = 10.
            sNear = std::max(sNear, t1);
            sFar = std::min(sFar, t2);
            if (sNear > sFar)
                hit = false;
        }
        if (hit && sFar >= 0.0F)
            out.push_back(p - lightDir * sFar);
    }
}

void CalcHullBounds(const Vector3f* points, const unsigned char* vertexCounts, unsigned char polygonCount,
                    const Plane& plane, const Matrix4x4f& m, MinMaxAABB& bounds)
{
    constexpr int kMaxClippedVertices = 128;
    Vector3f clipped[kMaxClippedVertices];
    Vector3f polygon[2 * 256];
    Vector3f unusedCap[256];
    int total = 0;
    int first = 0;
    for (int i = 0; i < polygonCount; ++i)
    {
        const int count = vertexCounts[i];
        int capCount = 0;
        const int n = ClipPolygon(count, points + first, plane, polygon, 2 * 256, unusedCap, capCount, 256);
        first += count;
        for (int k = 0; k < n && total < kMaxClippedVertices; ++k)
            clipped[total++] = polygon[k];
    }

    // Projection has to follow the clip: a point with w at or below zero would land in the wrong
    // place, so the plane must cut such points off first.
    for (int i = 0; i < total; ++i)
        bounds.Encapsulate(ProjectPoint(m, clipped[i]));

    // Minimum and maximum are clamped separately. Bounds with x from 2 to 3 become min 2 and max
    // 1, an inverted box; empty bounds stay empty, and z is left alone.
    bounds.m_Min.x = std::max(bounds.m_Min.x, -1.0F);
    bounds.m_Min.y = std::max(bounds.m_Min.y, -1.0F);
    bounds.m_Max.x = std::min(bounds.m_Max.x, 1.0F);
    bounds.m_Max.y = std::min(bounds.m_Max.y, 1.0F);
}

void CalculateSpotLightBounds(float range, float cotanHalfSpotAngle, const Matrix4x4f& m, SpotLightBounds& out)
{
    // Half the side of the far square. Dividing by the cotangent multiplies by the tangent: range
    // 10 and cotangent 1 (a 45° half angle) give s = 10.
    const float s = range / cotanHalfSpotAngle;
    out[0] = m.GetPosition();
    out[1] = m.MultiplyPoint3(Vector3f(-s, -s, range));
    out[2] = m.MultiplyPoint3(Vector3f(s, -s, range));
    out[3] = m.MultiplyPoint3(Vector3f(s, s, range));
    out[4] = m.MultiplyPoint3(Vector3f(-s, s, range));
}
