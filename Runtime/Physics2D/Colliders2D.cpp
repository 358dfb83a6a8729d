/*
 * Builds the Box2D shapes of a box, a circle and an open edge chain. Each CreateInternal gives up
 * without an active game object, then asks the base for a body and a matrix, maps its local points
 * into that body's space, fills a shape on the stack and hands it to FinalizeCreate. A box that
 * fails validation, or an edge with fewer than two distinct points, adds no fixture. Reset sets
 * fixed defaults, while SmartReset fits the shape to the game object's local bounds when it has
 * any.
 */
#include "Runtime/Physics2D/Colliders2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Filters/Renderer.h" // CalculateLocalAABB
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

IMPLEMENT_CLASS(BoxCollider2D)
IMPLEMENT_OBJECT_SERIALIZE(BoxCollider2D)
IMPLEMENT_CLASS(CircleCollider2D)
IMPLEMENT_OBJECT_SERIALIZE(CircleCollider2D)
IMPLEMENT_CLASS(EdgeCollider2D)
IMPLEMENT_OBJECT_SERIALIZE(EdgeCollider2D)

namespace
{
// The range holds for the stored radius and again for the scaled one, so a zero scale still gives
// a circle of radius 0.0001.
constexpr float kMinRadius = 0.0001f;
constexpr float kMaxRadius = 1000000.0f;
// A squared distance, about 0.0071 units, so that comparing needs no square root.
constexpr float kEdgeWeldSquared = 5.0249997e-5f;
// Scratch arrays up to this many bytes live on the stack.
constexpr size_t kStackScratchBytes = 1999;

bool FiniteVector(const Vector2f& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// A scratch array of points: on the stack when small, from the temporary allocator beyond.
class ScratchPoints
{
public:
    explicit ScratchPoints(size_t count)
    {
        // The 23 bytes kept back here also set the length of m_Stack, so the two expressions must
        // change together: 247 points need 1976 + 23 = 1999 bytes and fit, 248 go to the
        // allocator.
        if (count * sizeof(b2Vec2) + 23 <= kStackScratchBytes)
            m_Points = m_Stack;
        else
            m_Points = m_Heap = static_cast<b2Vec2*>(KESTO_MALLOC_ALIGNED(kMemTempAlloc, count * sizeof(b2Vec2), 16));
    }
    ~ScratchPoints()
    {
        if (m_Heap != nullptr)
            KESTO_FREE(kMemTempAlloc, m_Heap);
    }
    // A copy would point into the other object's m_Stack or free its heap block twice.
    ScratchPoints(const ScratchPoints&) = delete;
    ScratchPoints& operator=(const ScratchPoints&) = delete;
    b2Vec2* Get() { return m_Points; }

private:
    b2Vec2 m_Stack[(kStackScratchBytes - 23) / sizeof(b2Vec2)];
    b2Vec2* m_Points = nullptr;
    b2Vec2* m_Heap = nullptr;
};
} // namespace

// Box.

BoxCollider2D::BoxCollider2D(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Size(0.0f, 0.0f), m_Center(0.0f, 0.0f)
{
}

void BoxCollider2D::Reset()
{
    Super::Reset();
    m_Size = Vector2f(1.0f, 1.0f);
    m_Center = Vector2f(0.0f, 0.0f);
}

void BoxCollider2D::SmartReset()
{
    Super::SmartReset();
    AABB bounds;
    if (GetGameObjectPtr() != nullptr && CalculateLocalAABB(GetGameObject(), &bounds))
    {
        // Extents are half sizes, hence the doubling: extents (1.5, 0.5) give a 3 by 1 box.
        m_Size = Vector2f(2.0f * bounds.GetExtent().x, 2.0f * bounds.GetExtent().y);
        m_Center = Vector2f(bounds.GetCenter().x, bounds.GetCenter().y);
        return;
    }
    m_Size = Vector2f(1.0f, 1.0f);
    m_Center = Vector2f(0.0f, 0.0f);
}

// One non-finite component resets the whole vector. Otherwise each side is raised to at least
// 0.0001, so a size of (-2, 3) becomes (0.0001, 3).
void BoxCollider2D::CheckConsistency()
{
    Super::CheckConsistency();
    if (!FiniteVector(m_Size))
        m_Size = Vector2f(1.0f, 1.0f);
    else
        m_Size = Vector2f(std::max(m_Size.x, 0.0001f), std::max(m_Size.y, 0.0001f));
    if (!FiniteVector(m_Center))
        m_Center = Vector2f(0.0f, 0.0f);
}

void BoxCollider2D::CreateInternal(Rigidbody2D* ignore)
{
    if (GetGameObjectPtr() == nullptr || !GetGameObject().IsActive())
        return;
    b2Body* body = nullptr;
    Matrix4x4f matrix;
    CalculateColliderTransformation(&body, matrix, ignore);
    const Vector2f h = m_Size * 0.5f;
    const Vector2f local[4] = {{m_Center.x - h.x, m_Center.y - h.y},
                               {m_Center.x + h.x, m_Center.y - h.y},
                               {m_Center.x + h.x, m_Center.y + h.y},
                               {m_Center.x - h.x, m_Center.y + h.y}};
    b2Vec2 corners[4];
    // All four corners go through the matrix, so a rotation or uneven scale between collider and
    // body is baked into the polygon.
    for (int i = 0; i < 4; ++i)
    {
        const Vector2f p = MapColliderPoint(matrix, local[i].x, local[i].y);
        corners[i].Set(p.x, p.y);
    }
    // Tested on the mapped corners, because the transform can collapse a box whose stored size is
    // valid.
    if (!PolygonColliderBase2D::ValidatePolygonShape(corners, 4))
        return;
    b2PolygonShape shape;
    shape.m_radius = b2_polygonRadius;
    // Set computes the convex hull itself, so it does not rely on the corner order, which a
    // mirroring scale reverses.
    shape.Set(corners, 4);
    b2FixtureDef def;
    def.shape = &shape;
    FinalizeCreate(def, body, nullptr);
}

// Circle.

CircleCollider2D::CircleCollider2D(MemLabelId label, ObjectCreationMode mode)
    : Super(label, mode), m_Radius(0.0f), m_Center(0.0f, 0.0f)
{
}

void CircleCollider2D::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Center = Vector2f(0.0f, 0.0f);
}

void CircleCollider2D::SmartReset()
{
    Super::SmartReset();
    AABB bounds;
    if (GetGameObjectPtr() != nullptr && CalculateLocalAABB(GetGameObject(), &bounds))
    {
        // The longer half side wins: extents (1, 0.4) give radius 1.
        m_Radius = std::clamp(std::max(bounds.GetExtent().x, bounds.GetExtent().y), kMinRadius, kMaxRadius);
        m_Center = Vector2f(bounds.GetCenter().x, bounds.GetCenter().y);
        return;
    }
    m_Radius = 0.5f;
    m_Center = Vector2f(0.0f, 0.0f);
}

void CircleCollider2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Radius = std::clamp(m_Radius, kMinRadius, kMaxRadius);
    if (!FiniteVector(m_Center))
        m_Center = Vector2f(0.0f, 0.0f);
}

void CircleCollider2D::CreateInternal(Rigidbody2D* ignore)
{
    if (GetGameObjectPtr() == nullptr || !GetGameObject().IsActive())
        return;
    b2Body* body = nullptr;
    Matrix4x4f matrix;
    CalculateColliderTransformation(&body, matrix, ignore);
    const Vector2f centre = MapColliderPoint(matrix, m_Center.x, m_Center.y);
    const Vector3f scale = GetGameObject().GetTransformPtr()->GetWorldScaleLossy();
    // A circle cannot become an ellipse, so the larger absolute scale is used: radius 0.5 under
    // scale (2, -3) gives 1.5.
    const float radius =
        std::min(std::max(m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.y)), kMinRadius), kMaxRadius);
    b2CircleShape shape;
    shape.m_p.Set(centre.x, centre.y);
    shape.m_radius = radius;
    b2FixtureDef def;
    def.shape = &shape;
    FinalizeCreate(def, body, nullptr);
}

// Edge.

EdgeCollider2D::EdgeCollider2D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode) {}

void EdgeCollider2D::Reset()
{
    Super::Reset();
    m_Points = {Vector2f(-0.5f, 0.0f), Vector2f(0.5f, 0.0f)};
}

// Without bounds the points stay as they are, unlike the box and the circle, which then take their
// defaults.
void EdgeCollider2D::SmartReset()
{
    Super::SmartReset();
    AABB bounds;
    if (GetGameObjectPtr() == nullptr || !CalculateLocalAABB(GetGameObject(), &bounds))
        return;
    const Vector3f c = bounds.GetCenter();
    const Vector3f e = bounds.GetExtent();
    if (e.x < kEdgeWeldSquared)
    {
        m_Points = {Vector2f(-0.5f, 0.0f), Vector2f(0.5f, 0.0f)};
        return;
    }
    // This equals the centre's y, so the edge runs level through the bounds: centre (1, 2) and
    // extent (3, 1) give (-2, 2) to (4, 2).
    const float y = ((c.y - e.y) + (c.y + e.y)) / 2.0f;
    const Vector2f points[2] = {Vector2f(c.x - e.x, y), Vector2f(c.x + e.x, y)};
    SetPoints(points, 2);
}

bool EdgeCollider2D::SetPoints(const Vector2f* points, size_t count)
{
    if (count < 2)
        return false;
    m_Points.assign(points, points + count);
    RecreateCollider(true, nullptr);
    return true;
}

// Compares with the last point kept, not with the previous one in m_Points, so a run of tiny steps
// does not vanish: x = 0, 0.005, 0.01 keeps 0 and 0.01. `out` needs room for m_Points.size()
// entries.
int EdgeCollider2D::TransformPoints(const Matrix4x4f& matrix, b2Vec2* out) const
{
    int kept = 0;
    for (const Vector2f& point : m_Points)
    {
        const Vector2f p = MapColliderPoint(matrix, point.x, point.y);
        const b2Vec2 mapped(p.x, p.y);
        if (kept == 0 || b2DistanceSquared(mapped, out[kept - 1]) > kEdgeWeldSquared)
            out[kept++] = mapped;
    }
    return kept;
}

void EdgeCollider2D::CreateInternal(Rigidbody2D* ignore)
{
    if (GetGameObjectPtr() == nullptr || !GetGameObject().IsActive() || m_Points.size() < 2)
        return;
    b2Body* body = nullptr;
    Matrix4x4f matrix;
    CalculateColliderTransformation(&body, matrix, ignore);
    ScratchPoints scratch(m_Points.size());
    const int kept = TransformPoints(matrix, scratch.Get());
    // Welding can leave a single point even when m_Points holds more, and CreateChain needs at
    // least two.
    if (kept < 2)
        return;
    b2ChainShape chain;
    chain.m_radius = b2_polygonRadius;
    // The end points are their own ghost vertices: an open chain of kept − 1 edges.
    chain.CreateChain(scratch.Get(), kept, scratch.Get()[0], scratch.Get()[kept - 1]);
    dynamic_array<b2Shape*> shapes(kMemTempAlloc);
    shapes.push_back(&chain);
    b2FixtureDef def;
    FinalizeCreate(def, body, &shapes);
}
