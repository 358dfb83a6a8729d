#pragma once
// Polygon colliders: closed paths (concave, overlapping or with holes under the odd winding rule)
// mapped into body space, tessellated into convex polygons of at most 8 vertices, each checked
// against Box2D's polygon preconditions, one fixture per surviving polygon.
#include <vector>

#include "Runtime/Graphics/Polygon2D.h"
#include "Runtime/Physics2D/Collider2D.h"

struct b2Vec2;
class b2PolygonShape;

class PolygonColliderBase2D : public Collider2D
{
    REGISTER_DERIVED_ABSTRACT_CLASS(PolygonColliderBase2D, Collider2D)

public:
    PolygonColliderBase2D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

    void CreateInternal(Rigidbody2D* ignore) override;
    virtual const Polygon2D& GetPoly() const = 0;

    // A block of polygon shapes from the temporary allocator (the caller frees it), `shapes`
    // pointing into it; null when nothing was built.
    b2PolygonShape* ExtractConvexShapes(dynamic_array<b2Shape*>& shapes, const Matrix4x4f& matrix) const;
    // The body-space points kept of one path; 0 when a point is non-finite or farther than
    // 1000000 from the body origin.
    static int TransformPoints(const Polygon2D::Path& path, const Matrix4x4f& matrix, b2Vec2* out);
    // True when Box2D's polygon set-up accepts the points as they are (3 to 8 points that, welded,
    // wrap a convex hull of positive area).
    static bool ValidatePolygonShape(const b2Vec2* points, int count);
};

// The paths as the asset format stores them.
struct SerializedPolygon2D
{
    std::vector<std::vector<Vector2f>> m_Paths;
    static const char* GetTypeString() { return "Polygon2D"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Paths, "m_Paths");
    }
};

class PolygonCollider2D : public PolygonColliderBase2D
{
    REGISTER_DERIVED_CLASS(PolygonCollider2D, PolygonColliderBase2D)
    DECLARE_OBJECT_SERIALIZE()

public:
    PolygonCollider2D(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void SmartReset() override;
    const Polygon2D& GetPoly() const override { return m_Poly; }
    Polygon2D& GetPoly() { return m_Poly; }

    // Replaces the polygon's paths with one regular polygon of `sides`, from the top clockwise.
    static void CreateNgon(int sides, const Vector2f& scale, const Vector2f& offset, Polygon2D& polygon);

private:
    Polygon2D m_Poly;
};

template <class TransferFunction> void PolygonCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (transfer.IsRemapPPtrTransfer())
        return;
    SerializedPolygon2D stored;
    if (!transfer.IsReading())
        for (int i = 0; i < m_Poly.GetPathCount(); ++i)
            stored.m_Paths.emplace_back(m_Poly.GetPath(i).begin(), m_Poly.GetPath(i).end());
    transfer.Transfer(stored, "m_Poly");
    if (transfer.IsReading())
    {
        m_Poly.SetPathCount(static_cast<int>(stored.m_Paths.size()));
        for (size_t i = 0; i < stored.m_Paths.size(); ++i)
        {
            Polygon2D::Path path;
            path.assign(stored.m_Paths[i].begin(), stored.m_Paths[i].end());
            m_Poly.SetPath(static_cast<int>(i), path);
        }
    }
}

void RegisterClass_PolygonColliderBase2D();
void RegisterClass_PolygonCollider2D();
