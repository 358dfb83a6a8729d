// Polygon colliders: paths tessellated under the odd winding rule into convex fixtures of at most
// 8 vertices, the paths that contribute nothing, the default pentagon, and one contact record for
// a compound polygon.
#include <cmath>

#include <box2d/box2d.h>

#include "Runtime/Filters/Mesh/SpriteRenderer.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "tests/Runtime/Physics2D/Physics2DTestSupport.h"

namespace
{
using Path = std::vector<Vector2f>;

class Polygons2D : public Physics2DTest
{
public:
    PolygonCollider2D* AddPolygon(GameObject& go, const std::vector<Path>& paths)
    {
        auto* polygon = static_cast<PolygonCollider2D*>(AddComponent(go, ClassID(PolygonCollider2D)));
        // A new collider already has the default pentagon. Setting the count first replaces it and
        // makes room for the indexed SetPath calls; an empty list leaves no path.
        polygon->GetPoly().SetPathCount(static_cast<int>(paths.size()));
        for (size_t i = 0; i < paths.size(); ++i)
        {
            Polygon2D::Path path;
            path.assign(paths[i].begin(), paths[i].end());
            polygon->GetPoly().SetPath(static_cast<int>(i), path);
        }
        // Runs once, after the last path is in place, so the fixtures are built from the whole set
        // of paths.
        polygon->RecreateCollider(false, nullptr);
        return polygon;
    }
    static float Area(const Collider2D& collider)
    {
        float area = 0.0f;
        for (const b2Fixture* f : collider.GetFixtures())
        {
            b2MassData mass;
            // At density 1 the mass of a shape equals its area. Pieces that overlapped would be
            // counted twice, so a matching sum speaks for both full cover and no overlap.
            f->GetShape()->ComputeMass(&mass, 1.0f);
            area += mass.mass;
        }
        return area;
    }
    static Path Square(float x0, float y0, float x1, float y1)
    {
        // Counterclockwise when x0 < x1 and y0 < y1. Squares made this way wind in the same
        // direction, so where two overlap the winding number is 2.
        return {Vector2f(x0, y0), Vector2f(x1, y0), Vector2f(x1, y1), Vector2f(x0, y1)};
    }
};

TEST_F(Polygons2D, PathsBecomeConvexPiecesOfAtMostEightCoveringTheOddWindingRegion)
{
    Path twelve;
    // Twelve points on a circle of radius 2, 30 degrees apart. The area is 12 × 0.5 × 2 × 2 × sin
    // 30° = 12, and with more than 8 vertices the outline needs at least two fixtures.
    for (int k = 0; k < 12; ++k)
        twelve.push_back(Vector2f(2 * std::cos(k * 3.14159265f / 6), 2 * std::sin(k * 3.14159265f / 6)));
    struct Case
    {
        const char* name;
        std::vector<Path> paths;
        // An inclusive range, because the same region can be cut into convex pieces in more than
        // one way.
        size_t minFixtures, maxFixtures;
        float area;
        std::vector<Vector2f> inside;
        std::vector<Vector2f> outside;
    };
    // The areas follow from the odd rule. The hole has winding 2, which is even, so 16 - 4 = 12
    // remains. The overlapping squares lose their shared unit square from both: 4 + 4 - 2 = 6. The
    // L is a 2 × 2 square less one corner, 3.
    const Case cases[] = {
        {"unit square", {Square(0, 0, 1, 1)}, 1, 1, 1.0f, {Vector2f(0.5f, 0.5f)}, {Vector2f(1.5f, 0.5f)}},
        {"L shape",
         {{Vector2f(0, 0), Vector2f(2, 0), Vector2f(2, 1), Vector2f(1, 1), Vector2f(1, 2), Vector2f(0, 2)}},
         2,
         4,
         3.0f,
         {Vector2f(0.5f, 1.5f), Vector2f(1.5f, 0.5f)},
         {Vector2f(1.5f, 1.5f)}},
        {"12-gon", {twelve}, 2, 3, 12.0f, {Vector2f(0, 0), Vector2f(1.8f, 0)}, {Vector2f(2.1f, 0)}},
        {"square with a hole",
         {Square(-2, -2, 2, 2), Square(-1, -1, 1, 1)},
         4,
         16,
         12.0f,
         {Vector2f(-1.5f, 0), Vector2f(0, 1.5f)},
         {Vector2f(0, 0)}},
        {"two overlapping squares",
         {Square(0, 0, 2, 2), Square(1, 1, 3, 3)},
         2,
         16,
         6.0f,
         {Vector2f(0.5f, 0.5f), Vector2f(2.5f, 2.5f)},
         {Vector2f(1.5f, 1.5f)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PolygonCollider2D* polygon = AddPolygon(*NewObject(c.name, Vector3f(0, 0, 0)), c.paths);
        EXPECT_GE(polygon->GetFixtures().size(), c.minFixtures);
        EXPECT_LE(polygon->GetFixtures().size(), c.maxFixtures);
        // Box2D polygons hold at most 8 vertices by default, so this limit applies to each piece
        // and not to the outline.
        for (const b2Fixture* f : polygon->GetFixtures())
            EXPECT_LE(static_cast<const b2PolygonShape*>(f->GetShape())->m_count, 8);
        // Area and points complement each other: the area would miss a piece of the right size in
        // the wrong place, and the points would miss a small gap.
        EXPECT_NEAR(c.area, Area(*polygon), 1e-3f);
        for (const Vector2f& p : c.inside)
            EXPECT_TRUE(polygon->OverlapPoint(p)) << p.x << ", " << p.y;
        for (const Vector2f& p : c.outside)
            EXPECT_FALSE(polygon->OverlapPoint(p)) << p.x << ", " << p.y;
        // The cases share the origin, so each object is removed before the next is built.
        DestroyObjectHighLevel(&polygon->GetGameObject());
    }
}

TEST_F(Polygons2D, PathsThatContributeNothing)
{
    struct Case
    {
        const char* name;
        std::vector<Path> paths;
        size_t fixtures;
    };
    // A valid ten-sided outline of radius 1, its points 36 degrees apart. Alone it would need at
    // least two fixtures, having more than 8 vertices.
    Path ten;
    for (int k = 0; k < 10; ++k)
        ten.push_back(Vector2f(std::cos(k * 0.6283185f), std::sin(k * 0.6283185f)));
    // A first path of two points voids the whole collider, for the valid ten-sided path after it
    // gives nothing either. A path with a point too far away is left out by itself: in the last
    // case the square before it still yields its one fixture.
    const Case cases[] = {
        {"no path", {}, 0},
        {"a first path of two points", {{Vector2f(0, 0), Vector2f(1, 0)}, ten}, 0},
        {"a point two million away", {{Vector2f(0, 0), Vector2f(2e6f, 0), Vector2f(0, 1)}}, 0},
        {"a non-finite point", {{Vector2f(0, 0), Vector2f(NAN, 0), Vector2f(0, 1)}}, 0},
        {"the far path alone left out", {Square(0, 0, 1, 1), {Vector2f(5, 5), Vector2f(2e6f, 5), Vector2f(5, 6)}}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PolygonCollider2D* polygon = AddPolygon(*NewObject(c.name, Vector3f(0, 0, 0)), c.paths);
        // These objects stay until TearDown, which destroys what the test leaves behind.
        EXPECT_EQ(c.fixtures, polygon->GetFixtures().size());
    }
}

TEST_F(Polygons2D, ASliverShorterThanTheWeldIsDroppedLeavingAGap)
{
    // Scaled down 100 times, the 1 × 3 notch of this outline is 0.01 × 0.03: under the weld.
    GameObject* go = NewObject("notched", Vector3f(0, 0, 0));
    // Set before the polygon is added, so the fixtures are built at the small scale. The outline
    // is then a 1 × 1 square with a narrow tab on top, from x 0.50 to 0.51 and y 1.00 to 1.03.
    go->GetTransformPtr()->SetLocalScale(Vector3f(0.01f, 0.01f, 1));
    PolygonCollider2D* polygon =
        AddPolygon(*go, {{Vector2f(0, 0), Vector2f(100, 0), Vector2f(100, 100), Vector2f(51, 100), Vector2f(51, 103),
                          Vector2f(50, 103), Vector2f(50, 100), Vector2f(0, 100)}});
    EXPECT_FALSE(polygon->GetFixtures().empty());
    // OverlapPoint takes world points. This one is the middle of the tab and finds nothing, while
    // the middle of the square below is still solid, so only the sliver was lost.
    EXPECT_FALSE(polygon->OverlapPoint(Vector2f(0.505f, 1.015f)));
    EXPECT_TRUE(polygon->OverlapPoint(Vector2f(0.5f, 0.5f)));
}

TEST_F(Polygons2D, ResetMakesThePentagonFromTheTopClockwise)
{
    auto* polygon =
        static_cast<PolygonCollider2D*>(AddComponent(*NewObject("p", Vector3f(0, 0, 0)), ClassID(PolygonCollider2D)));
    // No path is set here: the pentagon comes from adding the component. The assertion guards the
    // GetPath(0) that follows.
    ASSERT_EQ(1, polygon->GetPoly().GetPathCount());
    const Polygon2D::Path& path = polygon->GetPoly().GetPath(0);
    ASSERT_EQ(5u, path.size());
    for (int k = 0; k < 5; ++k)
    {
        // Sine for x and cosine for y start the path at the top, (0, 1), and run clockwise: k = 1
        // gives (0.951, 0.309).
        const float angle = k * 72.0f * 3.14159265f / 180.0f;
        EXPECT_NEAR(std::sin(angle), path[k].x, 1e-5f);
        EXPECT_NEAR(std::cos(angle), path[k].y, 1e-5f);
    }
    // Five vertices of a convex outline fit into a single fixture.
    EXPECT_EQ(1u, polygon->GetFixtures().size());
}

TEST_F(Polygons2D, ThreeFixturesOnACircleGiveOneEnterAStayPerStepAndOneExitAfterTheLast)
{
    // A comb of three convex teeth (a concave outline) under a circle resting on all three.
    GameObject* comb = NewObject("comb", Vector3f(0, 0, 0));
    PolygonCollider2D* polygon =
        AddPolygon(*comb, {{Vector2f(-1.5f, -1), Vector2f(1.5f, -1), Vector2f(1.5f, 0), Vector2f(1, 0),
                            Vector2f(0.75f, -0.5f), Vector2f(0.25f, -0.5f), Vector2f(0, 0), Vector2f(-0.05f, 0),
                            Vector2f(-0.25f, -0.5f), Vector2f(-0.75f, -0.5f), Vector2f(-1, 0), Vector2f(-1.5f, 0)}});
    // The test needs several fixtures under one collider; with fewer, a single enter message would
    // prove nothing about merging contacts.
    ASSERT_GE(polygon->GetFixtures().size(), 3u);
    AddRecorder(*comb);
    // A circle so large that it rests on the tops of all three teeth.
    GameObject* ball = NewObject("ball", Vector3f(0, 1000.0f, 0));
    Rigidbody2D* body = AddBody(*ball);
    // Without gravity the ball stays where it is placed, so contact begins and ends only as the
    // test moves it.
    body->SetGravityScale(0.0f);
    // The lowest point touches y = 0 at x = 0. At x = 1 the circle has risen by only 1 / 2000 =
    // 0.0005, which is within the thin skin Box2D keeps around polygons, so the outer teeth touch
    // as well.
    CircleCollider2D* circle = AddCircle(*ball, 1000.0f);
    AddRecorder(*ball);
    StartClock();
    // One enter for each object although three fixtures touch. TakeMessages empties the log, so
    // each later expectation covers only the steps since the one before.
    EXPECT_EQ((std::vector<std::string>{"ball:OnCollisionEnter2D", "comb:OnCollisionEnter2D"}), TakeMessages());
    const Collision2D* record = GetCollisionListener2D()->FindPair(polygon, circle);
    ASSERT_NE(nullptr, record);
    // The pair of colliders has a single record that counts its touching fixtures.
    EXPECT_EQ(3, record->touchCount);
    Steps(2);
    // Two steps with one stay message for each of the two recorders.
    EXPECT_EQ(4u, TakeMessages().size());
    // Lifts the bottom of the circle to y = 20, clear of the three teeth at once, so the count
    // falls to zero within one step.
    ball->GetTransformPtr()->SetPosition(Vector3f(0, 1020, 0));
    Steps(1);
    EXPECT_EQ((std::vector<std::string>{"ball:OnCollisionExit2D", "comb:OnCollisionExit2D"}), TakeMessages());
}

// A polygon collider added beside a sprite renderer takes the sprite's traced outline (detail
// 0.25, alpha tolerance 200, holes kept) as its paths; a sprite with nothing opaque gives the
// pentagon around the renderer's local bounds instead.
TEST_F(Polygons2D, AddedBesideASpriteTheColliderTakesTheSpriteOutline)
{
    // 64 × 64 pixels at 64 per unit: an opaque frame 48 pixels across with a 16-pixel hole.
    const auto ring = [](int x, int y) {
        // The ranges are half open: 8 to 55 is 48 pixels and 24 to 39 is 16.
        const bool outer = x >= 8 && x < 56 && y >= 8 && y < 56;
        const bool hole = x >= 24 && x < 40 && y >= 24 && y < 40;
        return outer && !hole;
    };
    struct Case
    {
        const char* name;
        // A plain function pointer, so the lambdas used here must not capture anything.
        bool (*solid)(int, int);
        Vector2f pivotOffset; // pixels
        bool traced;
        Vector2f centre; // pentagon centre when not traced
        float radius;    // pentagon radius when not traced
    };
    // The second case moves the pivot by 16 of 64 pixels, 0.25 units, which shifts the local
    // bounds to a centre of x = -0.25. Its radius of 0.5 is half the one-unit width of the sprite.
    const Case cases[] = {
        {"ring", ring, Vector2f(0, 0), true, Vector2f(0, 0), 0},
        {"transparent", [](int, int) { return false; }, Vector2f(16, 0), false, Vector2f(-0.25f, 0), 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
        texture->Reset();
        ASSERT_TRUE(texture->InitTexture(64, 64, kTexFormatARGB32, 0, 1));
        uint8_t* pixel = texture->GetRawImageData();
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x, pixel += 4)
            {
                // In ARGB32 the alpha byte comes first. The colour is white in clear pixels as
                // well, so alpha alone separates solid from empty.
                pixel[0] = c.solid(x, y) ? 255 : 0; // alpha
                pixel[1] = pixel[2] = pixel[3] = 255;
            }
        auto* sprite = static_cast<Sprite*>(Object::Produce(ClassID(Sprite)));
        // At 64 pixels per unit the sprite is one unit wide and high.
        sprite->Initialize(Rectf(0, 0, 64, 64), c.pivotOffset, Vector4f(0, 0, 0, 0), 64);
        sprite->GetWritableRenderData().texture = texture;

        GameObject* go = NewObject(c.name, Vector3f(0, 0, 0));
        auto* renderer = static_cast<SpriteRenderer*>(AddComponent(*go, ClassID(SpriteRenderer)));
        // The sprite has to be in the renderer before the collider is added, because the outline
        // is taken at that moment.
        renderer->SetSprite(PPtr<Sprite>(sprite));
        auto* polygon = static_cast<PolygonCollider2D*>(AddComponent(*go, ClassID(PolygonCollider2D)));
        ASSERT_NE(nullptr, polygon);
        const Polygon2D& poly = polygon->GetPoly();
        if (c.traced)
        {
            Polygon2D expected;
            // Traces the same sprite with the same settings, so the paths can be compared exactly,
            // without a tolerance.
            expected.GenerateFrom(sprite, Vector2f(0, 0), 0.25f, 200, true);
            ASSERT_EQ(2, expected.GetPathCount()) << "the frame and its hole";
            ASSERT_EQ(expected.GetPathCount(), poly.GetPathCount());
            for (int p = 0; p < poly.GetPathCount(); ++p)
            {
                const Path want(expected.GetPath(p).begin(), expected.GetPath(p).end());
                const Path got(poly.GetPath(p).begin(), poly.GetPath(p).end());
                EXPECT_EQ(want, got) << "path " << p;
            }
            // Built at once: the frame is solid, the hole and the clear margin are not.
            ASSERT_FALSE(polygon->GetFixtures().empty());
            // In units the frame reaches 48 / 64 / 2 = 0.375 from the centre and the hole 0.125.
            // So 0.25 lies in the frame, 0 in the hole, and 0.45 in the clear margin, which ends
            // at 0.5.
            EXPECT_TRUE(polygon->OverlapPoint(Vector2f(-0.25f, 0)));
            EXPECT_TRUE(polygon->OverlapPoint(Vector2f(0, 0.25f)));
            EXPECT_FALSE(polygon->OverlapPoint(Vector2f(0, 0)));
            EXPECT_FALSE(polygon->OverlapPoint(Vector2f(0.45f, 0)));
        }
        else
        {
            ASSERT_EQ(1, poly.GetPathCount());
            const Polygon2D::Path& path = poly.GetPath(0);
            ASSERT_EQ(5u, path.size());
            // The first vertex is the top one, centre plus radius in y: (-0.25, 0.5). The loop
            // then checks that the vertices lie at the radius from the centre, but not their
            // spacing.
            EXPECT_NEAR(c.centre.x, path[0].x, 1e-5f);
            EXPECT_NEAR(c.centre.y + c.radius, path[0].y, 1e-5f);
            for (const Vector2f& point : path)
                EXPECT_NEAR(c.radius, Magnitude(point - c.centre), 1e-5f);
        }
        // Users go before what they use: the object with its renderer, then the sprite, then the
        // texture the sprite refers to.
        DestroyObjectHighLevel(go);
        DestroySingleObject(sprite);
        DestroySingleObject(texture);
    }
}
} // namespace
