/*
 * Turns a collider's paths into Box2D polygon shapes and passes them on for fixture creation.
 * CreateInternal obtains the target body and the matrix into its space; ExtractConvexShapes then
 * maps each path with TransformPoints, tessellates them together and keeps the pieces
 * ValidatePolygonShape accepts. The shapes sit in one temporary block, which CreateInternal must
 * destroy and free after FinalizeCreate returns. PolygonCollider2D supplies the polygon, filled by
 * loading or by a reset that uses a sprite, the object's bounds or a plain pentagon.
 */
#include "Runtime/Physics2D/PolygonCollider2D.h"

#include <cmath>
#include <new>

#include <box2d/box2d.h>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Filters/Mesh/SpriteRenderer.h"
#include "Runtime/Filters/Renderer.h" // CalculateLocalAABB
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "stand-ins/tess/tesselator.h"

IMPLEMENT_ABSTRACT_CLASS(PolygonColliderBase2D)
IMPLEMENT_CLASS(PolygonCollider2D)
IMPLEMENT_OBJECT_SERIALIZE(PolygonCollider2D)

namespace
{
// A squared distance: successive points 0.005 or less apart count as one, both in TransformPoints
// and when the tessellated pieces are read back.
constexpr float kWeldSquared = 2.5e-5f;
constexpr float kMaxDistanceSquared = 1e12f;
// Both the vertex limit for one shape and the stride of the tessellator's index list, so the two
// uses have to change together.
constexpr int kMaxPolygonVertices = 8;
// Points whose squared distance is below 0.5 × linear slop are one (corners closer than 0.05): a
// stricter weld than Box2D's own, so whatever passes here Box2D's polygon set-up accepts too.
constexpr float kPolygonWeldSquared = 0.5f * 0.005f;
constexpr float kEpsilon = 1.1920929e-7f;
// Scratch arrays up to this many bytes live on the stack (248 points).
constexpr size_t kStackScratchBytes = 1999;
constexpr size_t kStackPoints = (kStackScratchBytes - 15) / sizeof(float[2]);

struct TessDeleter
{
    // Held by a unique_ptr, so the tessellator is released on the early returns of
    // ExtractConvexShapes too.
    void operator()(TESStesselator* tess) const { tessDeleteTess(tess); }
};

// The tessellator lives inside one rebuild: its own blocks come from the temporary allocator.
void* TempAlloc(void*, unsigned int size)
{
    return KESTO_MALLOC_NULL(kMemTempAlloc, size);
}
void* TempRealloc(void*, void* ptr, unsigned int size)
{
    return KESTO_REALLOC_ALIGNED(kMemTempAlloc, ptr, size, kDefaultMemoryAlignment);
}
void TempFree(void*, void* ptr)
{
    KESTO_FREE(kMemTempAlloc, ptr);
}
} // namespace

// Does the welding and hull wrapping ahead of b2PolygonShape::Set, so a degenerate piece is
// dropped before it reaches Box2D. Welding comes first: four points with two of them 0.01 apart
// are judged as a triangle.
bool PolygonColliderBase2D::ValidatePolygonShape(const b2Vec2* points, int count)
{
    if (count < 3 || count > kMaxPolygonVertices)
        return false;
    b2Vec2 kept[kMaxPolygonVertices];
    int n = 0;
    for (int i = 0; i < count; ++i)
    {
        bool unique = true;
        for (int j = 0; j < n && unique; ++j)
            unique = b2DistanceSquared(points[i], kept[j]) >= kPolygonWeldSquared;
        if (unique)
            kept[n++] = points[i];
    }
    if (n < 3)
        return false;
    // Gift wrapping from the rightmost point (lowest on a tie), as Box2D's set-up does.
    int i0 = 0;
    float x0 = kept[0].x;
    for (int i = 1; i < n; ++i)
    {
        const float x = kept[i].x;
        if (x > x0 || (x == x0 && kept[i].y < kept[i0].y))
        {
            i0 = i;
            x0 = x;
        }
    }
    int hull[kMaxPolygonVertices];
    int m = 0;
    int ih = i0;
    for (;;)
    {
        // Ends a wrap that has not come back to its start after eight corners; without this the
        // next write would run past hull.
        if (m == kMaxPolygonVertices)
            return false;
        hull[m] = ih;
        int ie = 0;
        for (int j = 1; j < n; ++j)
        {
            // Index 0 may be the current corner itself, in which case the next point takes over as
            // the candidate.
            if (ie == ih)
            {
                ie = j;
                continue;
            }
            const b2Vec2 r = kept[ie] - kept[hull[m]];
            const b2Vec2 v = kept[j] - kept[hull[m]];
            const float c = b2Cross(r, v);
            // A negative cross product puts j to the right of the candidate edge, so the hull
            // comes out counter-clockwise. On a straight line the farther point wins: with (0,0),
            // (1,0) and (2,0) along one side, the middle one does not become a corner.
            if (c < 0.0f || (c == 0.0f && v.LengthSquared() > r.LengthSquared()))
                ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0)
            break;
    }
    if (m < 3)
        return false;
    float area = 0.0f;
    for (int i = 0; i < m; ++i)
    {
        const b2Vec2 a = kept[hull[i]];
        const b2Vec2 b = kept[hull[(i + 1) % m]];
        if ((b - a).LengthSquared() <= kEpsilon * kEpsilon)
            return false;
        // Shoelace sum, positive for a counter-clockwise hull: (1,0), (0,1), (0,0) adds 0.5, 0 and
        // 0.
        area += 0.5f * (a.x * b.y - a.y * b.x);
    }
    // An overflowing sum becomes infinite and would pass the second test alone.
    return std::isfinite(area) && area > kEpsilon;
}

int PolygonColliderBase2D::TransformPoints(const Polygon2D::Path& path, const Matrix4x4f& matrix, b2Vec2* out)
{
    int kept = 0;
    for (const Vector2f& point : path)
    {
        const float x = matrix.Get(0, 0) * point.x + matrix.Get(0, 1) * point.y + matrix.Get(0, 3);
        const float y = matrix.Get(1, 0) * point.x + matrix.Get(1, 1) * point.y + matrix.Get(1, 3);
        const float z = matrix.Get(2, 0) * point.x + matrix.Get(2, 1) * point.y + matrix.Get(2, 3);
        // One bad point gives up the entire path. z counts towards the distance although it is not
        // stored, so a point far out of the plane is refused as well.
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || x * x + y * y + z * z > kMaxDistanceSquared)
            return 0;
        const b2Vec2 mapped(x, y);
        // The comparison is with the last kept point, not the last one read, so a run of tiny
        // steps still yields a point once it adds up to more than 0.005. The last and first points
        // are not compared with each other.
        if (kept == 0 || b2DistanceSquared(mapped, out[kept - 1]) > kWeldSquared)
            out[kept++] = mapped;
    }
    return kept;
}

b2PolygonShape* PolygonColliderBase2D::ExtractConvexShapes(dynamic_array<b2Shape*>& shapes,
                                                           const Matrix4x4f& matrix) const
{
    const Polygon2D& poly = GetPoly();
    TESSalloc temp{TempAlloc, TempRealloc, TempFree, nullptr};
    std::unique_ptr<TESStesselator, TessDeleter> tess(tessNewTess(&temp));
    if (tess == nullptr)
        return nullptr;
    int contours = 0;
    alignas(16) b2Vec2 stack[kStackPoints];
    for (int p = 0; p < poly.GetPathCount(); ++p)
    {
        const Polygon2D::Path& path = poly.GetPath(p);
        if (path.size() < 3)
            continue;
        b2Vec2* scratch = stack;
        if (path.size() > kStackPoints)
            scratch = static_cast<b2Vec2*>(KESTO_MALLOC_ALIGNED(kMemTempAlloc, path.size() * sizeof(b2Vec2), 16));
        const int kept = TransformPoints(path, matrix, scratch);
        // The tessellator copies the coordinates, so the stack array can be reused for the next
        // path and a heap buffer freed at once.
        tessAddContour(tess.get(), 2, scratch, sizeof(b2Vec2), kept);
        if (scratch != stack)
            KESTO_FREE(kMemTempAlloc, scratch);
        ++contours;
    }
    if (contours == 0)
        return nullptr;
    // One call takes all the contours, which is what lets a path lying inside another cut a hole
    // in it.
    if (tessTesselate(tess.get(), TESS_WINDING_ODD, TESS_POLYGONS, kMaxPolygonVertices, 2, nullptr) == 0)
        return nullptr;
    const int elementCount = tessGetElementCount(tess.get());
    if (elementCount <= 0)
        return nullptr;
    shapes.resize_initialized(static_cast<size_t>(elementCount), nullptr);
    auto* block = static_cast<b2PolygonShape*>(KESTO_MALLOC_ALIGNED(
        kMemTempAlloc, sizeof(b2PolygonShape) * static_cast<size_t>(elementCount), alignof(b2PolygonShape)));
    const TESSindex* elements = tessGetElements(tess.get());
    const TESSreal* vertices = tessGetVertices(tess.get());
    int built = 0;
    for (int e = 0; e < elementCount; ++e)
    {
        b2Vec2 points[kMaxPolygonVertices];
        int count = 0;
        for (int k = 0; k < kMaxPolygonVertices; ++k)
        {
            // An element takes eight slots and marks the unused ones with TESS_UNDEF: a triangle
            // stored as element 2 uses slots 16 to 18 and has the marker in slot 19.
            const TESSindex index = elements[e * kMaxPolygonVertices + k];
            if (index == TESS_UNDEF)
                break;
            const b2Vec2 v(vertices[index * 2], vertices[index * 2 + 1]);
            if (count > 0 && b2DistanceSquared(v, points[count - 1]) <= kWeldSquared)
                continue;
            points[count++] = v;
        }
        // A refused piece is dropped alone; the remaining ones still become shapes.
        if (count < 3 || !ValidatePolygonShape(points, count))
            continue;
        // Built at block[built], not block[e], so the live shapes are packed at the front and the
        // slots behind them hold no object that needs destroying.
        b2PolygonShape* shape = new (&block[built]) b2PolygonShape();
        shape->m_radius = b2_polygonRadius;
        shape->Set(points, count);
        shapes[static_cast<size_t>(built++)] = shape;
    }
    // No shape was constructed, so the block is released here and the caller, seeing null, has
    // nothing to clean up.
    if (built == 0)
    {
        KESTO_FREE(kMemTempAlloc, block);
        shapes.clear();
        return nullptr;
    }
    shapes.resize_uninitialized(static_cast<size_t>(built));
    return block;
}

void PolygonColliderBase2D::CreateInternal(Rigidbody2D* ignore)
{
    if (GetGameObjectPtr() == nullptr || !GetGameObject().IsActive())
        return;
    const Polygon2D& poly = GetPoly();
    if (poly.GetPathCount() == 0 || poly.GetPath(0).size() < 3)
        return;
    b2Body* body = nullptr;
    Matrix4x4f matrix;
    CalculateColliderTransformation(&body, matrix, ignore);
    dynamic_array<b2Shape*> shapes(kMemTempAlloc);
    b2PolygonShape* block = ExtractConvexShapes(shapes, matrix);
    if (block == nullptr)
        return;
    b2FixtureDef def;
    FinalizeCreate(def, body, &shapes);
    // The shapes were constructed in raw memory, so their destructors are run by hand before the
    // block goes. The array lists exactly the constructed ones.
    for (b2Shape* shape : shapes)
        static_cast<b2PolygonShape*>(shape)->~b2PolygonShape();
    KESTO_FREE(kMemTempAlloc, block);
}

PolygonCollider2D::PolygonCollider2D(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
    // With no paths, CreateInternal returns early until a reset or a load fills the polygon.
    m_Poly.SetPathCount(0);
}

void PolygonCollider2D::CreateNgon(int sides, const Vector2f& scale, const Vector2f& offset, Polygon2D& polygon)
{
    Polygon2D::Path points;
    const float step = 2.0f * 3.14159265f / static_cast<float>(sides);
    float angle = 0.0f;
    for (int k = 0; k < sides; ++k)
    {
        // Sine gives x and cosine gives y, so angle 0 points straight up. With five sides, unit
        // scale and no offset, the second point at 72 degrees is about (0.95, 0.31).
        points.push_back(Vector2f(std::sin(angle) * scale.x + offset.x, std::cos(angle) * scale.y + offset.y));
        angle += step;
    }
    polygon.SetPathCount(1);
    polygon.SetPath(0, points);
}

void PolygonCollider2D::Reset()
{
    Super::Reset();
    CreateNgon(5, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f), m_Poly);
}

// Takes the first source that works: the sprite's outline, then a pentagon sized from the local
// bounds, then a unit pentagon at the origin.
void PolygonCollider2D::SmartReset()
{
    Super::SmartReset();
    if (GetGameObjectPtr() == nullptr)
    {
        CreateNgon(5, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f), m_Poly);
        return;
    }
    GameObject& go = GetGameObject();
    if (auto* renderer =
            static_cast<SpriteRenderer*>(go.QueryComponentExactTypeImplementation(ClassID(SpriteRenderer))))
    {
        if (Sprite* sprite = renderer->GetSprite().Resolve())
        {
            m_Poly.GenerateFrom(sprite, Vector2f(0.0f, 0.0f), 0.25f, 200, true);
            // An outline that yields no path falls through to the bounds.
            if (m_Poly.GetPathCount() > 0)
                return;
        }
    }
    AABB bounds;
    if (CalculateLocalAABB(go, &bounds))
    {
        float r = std::max(bounds.GetExtent().x, bounds.GetExtent().y);
        // The radius is the larger half-size, so half-sizes 2 and 0.5 give 2. Flat or empty bounds
        // use 1, because radius 0 would put all five corners on one point.
        if (r <= 0.0f)
            r = 1.0f;
        CreateNgon(5, Vector2f(r, r), Vector2f(bounds.GetCenter().x, bounds.GetCenter().y), m_Poly);
        return;
    }
    CreateNgon(5, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f), m_Poly);
}
