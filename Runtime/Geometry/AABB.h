#pragma once

#include "Runtime/Math/Vector3.h"

class Quaternionf;
class Matrix4x4f;
class MinMaxAABB;

// Axis-aligned box as centre and half size (extent non-negative).
class AABB
{
public:
    Vector3f m_Center;
    Vector3f m_Extent;

    AABB() {}
    AABB(const Vector3f& center, const Vector3f& extent) : m_Center(center), m_Extent(extent) {}
    explicit AABB(const MinMaxAABB& box);

    Vector3f& GetCenter() { return m_Center; }
    const Vector3f& GetCenter() const { return m_Center; }
    Vector3f& GetExtent() { return m_Extent; }
    const Vector3f& GetExtent() const { return m_Extent; }
    Vector3f GetMin() const { return m_Center - m_Extent; }
    Vector3f GetMax() const { return m_Center + m_Extent; }
    void SetCenterAndExtent(const Vector3f& c, const Vector3f& e)
    {
        m_Center = c;
        m_Extent = e;
    }
    void FromMinMax(const Vector3f& mn, const Vector3f& mx)
    {
        m_Center = (mn + mx) * 0.5F;
        m_Extent = (mx - mn) * 0.5F;
    }

    // Within the box on all three axes, faces included.
    bool IsInside(const Vector3f& p) const;
    // Grows the box to contain p.
    void Encapsulate(const Vector3f& p);
    void Expand(float amount) { m_Extent += Vector3f(amount, amount, amount); }
    bool IsFinite() const { return ::IsFinite(m_Center) && ::IsFinite(m_Extent); }

    // Corners: bit 0 selects +x, bit 1 +y, bit 2 +z.
    void GetVertices(Vector3f outVertices[8]) const;

    bool operator==(const AABB& o) const { return m_Center == o.m_Center && m_Extent == o.m_Extent; }
    bool operator!=(const AABB& o) const { return !(*this == o); }

    static const char* GetTypeString() { return "AABB"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Center, "m_Center");
        transfer.Transfer(m_Extent, "m_Extent");
    }

    static const AABB zero;
};

inline const AABB AABB::zero(Vector3f(0.0F, 0.0F, 0.0F), Vector3f(0.0F, 0.0F, 0.0F));

// Box as minimum and maximum corners. The empty box has min = +∞ and max = −∞.
class MinMaxAABB
{
public:
    Vector3f m_Min;
    Vector3f m_Max;

    MinMaxAABB() { Init(); }
    MinMaxAABB(const Vector3f& mn, const Vector3f& mx) : m_Min(mn), m_Max(mx) {}
    explicit MinMaxAABB(const AABB& box) : m_Min(box.GetMin()), m_Max(box.GetMax()) {}

    // Makes the box empty.
    void Init()
    {
        m_Min = Vector3f::infinityVec;
        m_Max = -Vector3f::infinityVec;
    }
    const Vector3f& GetMin() const { return m_Min; }
    const Vector3f& GetMax() const { return m_Max; }
    Vector3f GetCenter() const { return (m_Min + m_Max) * 0.5F; }
    Vector3f GetExtent() const { return (m_Max - m_Min) * 0.5F; }
    Vector3f GetSize() const { return m_Max - m_Min; }

    void Encapsulate(const Vector3f& p)
    {
        m_Min = Min(m_Min, p);
        m_Max = Max(m_Max, p);
    }
    void Encapsulate(const MinMaxAABB& o)
    {
        m_Min = Min(m_Min, o.m_Min);
        m_Max = Max(m_Max, o.m_Max);
    }
    void Expand(float amount)
    {
        const Vector3f a(amount, amount, amount);
        m_Min -= a;
        m_Max += a;
    }
    bool IsInside(const Vector3f& p) const
    {
        return p.x >= m_Min.x && p.x <= m_Max.x && p.y >= m_Min.y && p.y <= m_Max.y && p.z >= m_Min.z && p.z <= m_Max.z;
    }
    // False for the empty box (min is +∞ or max is −∞).
    bool IsValid() const { return !(m_Min == Vector3f::infinityVec || m_Max == -Vector3f::infinityVec); }

    // Corners in ring order: (−x,−y), (+x,−y), (+x,+y), (−x,+y) at −z, then the same at +z.
    void GetVertices(Vector3f outVertices[8]) const;
};

inline AABB::AABB(const MinMaxAABB& box)
{
    FromMinMax(box.m_Min, box.m_Max);
}

// Squared distance from p to the box; 0 inside or on it.
float CalculateSqrDistance(const Vector3f& p, const AABB& box);

// The union; an empty operand is ignored, two empty operands give the empty box.
MinMaxAABB AddAABB(const MinMaxAABB& a, const MinMaxAABB& b);

// Box of the rotated and translated box.
void TransformAABB(const AABB& in, const Vector3f& position, const Quaternionf& rotation, AABB& out);
// The same with the upper 3×3 of m and its translation.
void TransformAABB(const AABB& in, const Matrix4x4f& m, AABB& out);
// Bounds of the eight corners transformed as points (no division by w).
void TransformAABBSlow(const AABB& in, const Matrix4x4f& m, AABB& out);
// The box in the space of (position, rotation): centre rotated back by the conjugate.
void InverseTransformAABB(const AABB& in, const Vector3f& position, const Quaternionf& rotation, AABB& out);
