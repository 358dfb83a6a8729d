/*
 * Box tests and transforms for two forms of axis-aligned box: centre with half-size extents, and
 * minimum with maximum corner. Growing a box goes through the corner form, while rotation works on
 * the centre form, turning the centre and widening the extents so the result still encloses the
 * turned box.
 */
#include "Runtime/Geometry/AABB.h"

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"

// Points exactly on a face count as inside.
bool AABB::IsInside(const Vector3f& p) const
{
    for (int i = 0; i < 3; ++i)
    {
        if (p[i] < m_Center[i] - m_Extent[i] || p[i] > m_Center[i] + m_Extent[i])
            return false;
    }
    return true;
}

void AABB::Encapsulate(const Vector3f& p)
{
    const Vector3f mn = Min(GetMin(), p);
    const Vector3f mx = Max(GetMax(), p);
    FromMinMax(mn, mx);
}

void AABB::GetVertices(Vector3f out[8]) const
{
    for (int i = 0; i < 8; ++i)
    {
        // Bits 0, 1 and 2 of the index choose the positive side of x, y and z: corner 5 is +x, -y,
        // +z.
        out[i] = Vector3f(m_Center.x + ((i & 1) ? m_Extent.x : -m_Extent.x),
                          m_Center.y + ((i & 2) ? m_Extent.y : -m_Extent.y),
                          m_Center.z + ((i & 4) ? m_Extent.z : -m_Extent.z));
    }
}

// The corners go around each z face in turn, an order different from AABB::GetVertices: index 2 is
// max x, max y here but min x, max y there.
void MinMaxAABB::GetVertices(Vector3f out[8]) const
{
    out[0] = Vector3f(m_Min.x, m_Min.y, m_Min.z);
    out[1] = Vector3f(m_Max.x, m_Min.y, m_Min.z);
    out[2] = Vector3f(m_Max.x, m_Max.y, m_Min.z);
    out[3] = Vector3f(m_Min.x, m_Max.y, m_Min.z);
    out[4] = Vector3f(m_Min.x, m_Min.y, m_Max.z);
    out[5] = Vector3f(m_Max.x, m_Min.y, m_Max.z);
    out[6] = Vector3f(m_Max.x, m_Max.y, m_Max.z);
    out[7] = Vector3f(m_Min.x, m_Max.y, m_Max.z);
}

// Sums the squared overshoot per axis, so a point inside gives 0. With centre 0 and extent 1, a
// coordinate of 3 adds (3 - 1)² = 4.
float CalculateSqrDistance(const Vector3f& p, const AABB& box)
{
    float sqrDistance = 0.0F;
    for (int i = 0; i < 3; ++i)
    {
        const float d = p[i] - box.m_Center[i];
        const float e = box.m_Extent[i];
        if (d < -e)
            sqrDistance += (d + e) * (d + e);
        else if (d > e)
            sqrDistance += (d - e) * (d - e);
    }
    return sqrDistance;
}

MinMaxAABB AddAABB(const MinMaxAABB& a, const MinMaxAABB& b)
{
    // An invalid box counts as empty and must not widen the other one; two invalid boxes give a
    // default box.
    if (!a.IsValid())
        return b.IsValid() ? b : MinMaxAABB();
    if (!b.IsValid())
        return a;
    MinMaxAABB r = a;
    r.Encapsulate(b);
    return r;
}

// out.center = R·center + position; each extent is the sum of the absolute rotated extents.
static void TransformAABBWith3x3(const AABB& in, const Matrix3x3f& r, const Vector3f& position, AABB& out)
{
    // Everything is computed before out is written, so in and out may be the same box. A quarter
    // turn about z makes extents (1, 2, 3) into (2, 1, 3).
    const Vector3f e = in.m_Extent;
    const Vector3f center = r.MultiplyVector3(in.m_Center) + position;
    Vector3f extent;
    for (int i = 0; i < 3; ++i)
        extent[i] = std::fabs(r.Get(i, 0) * e.x) + std::fabs(r.Get(i, 1) * e.y) + std::fabs(r.Get(i, 2) * e.z);
    out.m_Center = center;
    out.m_Extent = extent;
}

void TransformAABB(const AABB& in, const Vector3f& position, const Quaternionf& rotation, AABB& out)
{
    Matrix3x3f r;
    QuaternionToMatrix(rotation, r);
    TransformAABBWith3x3(in, r, position, out);
}

void TransformAABB(const AABB& in, const Matrix4x4f& m, AABB& out)
{
    TransformAABBWith3x3(in, Matrix3x3f(m), m.GetPosition(), out);
}

// Bounds the eight transformed corners instead of using absolute matrix entries.
void TransformAABBSlow(const AABB& in, const Matrix4x4f& m, AABB& out)
{
    Vector3f corners[8];
    in.GetVertices(corners);
    MinMaxAABB bounds;
    for (const Vector3f& c : corners)
        bounds.Encapsulate(m.MultiplyPoint3(c));
    out = AABB(bounds);
}

void InverseTransformAABB(const AABB& in, const Vector3f& position, const Quaternionf& rotation, AABB& out)
{
    Matrix3x3f r;
    // The conjugate is the inverse only for a unit quaternion. Undoing the transform means
    // subtracting the position first and rotating back afterwards.
    QuaternionToMatrix(Conjugate(rotation), r);
    const Vector3f e = in.m_Extent;
    const Vector3f center = r.MultiplyVector3(in.m_Center - position);
    Vector3f extent;
    for (int i = 0; i < 3; ++i)
        extent[i] = std::fabs(r.Get(i, 0) * e.x) + std::fabs(r.Get(i, 1) * e.y) + std::fabs(r.Get(i, 2) * e.z);
    out.m_Center = center;
    out.m_Extent = extent;
}
