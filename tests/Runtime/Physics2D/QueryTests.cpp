// The 2D queries against the running world: ray casts with their start-inside hits, unbounded
// rays, depth ranges, ray intersections from a 3D ray and the point query.
#include <cmath>
#include <limits>

#include "Runtime/Graphics/Transform/Transform.h"
#include "tests/Runtime/Physics2D/Physics2DTestSupport.h"

namespace
{
// Serves both as an unbounded ray length and, as the pair -kInfinity and kInfinity, as a depth
// range that lets every finite z through.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The tests place static colliders and query the manager straight away. None of them advances the
// clock, so a collider must be visible to the queries as soon as it has been added or rebuilt,
// without a simulation step in between.
class Queries2D : public Physics2DTest
{
public:
    // A static box collider of `size` at `position`.
    BoxCollider2D* Box(const char* name, const Vector3f& position, const Vector2f& size = Vector2f(2, 2))
    {
        // No rigid body is added, so the box is static. The default size reaches one unit to each
        // side of the position: a box at x 5 turns its near face to the origin at x 4.
        return AddBox(*NewObject(name, position), size);
    }
    Physics2DManager& Manager() { return GetPhysics2DManager(); }
};

TEST_F(Queries2D, ARayFromInsideABoxStartsWithItAtFractionZero)
{
    BoxCollider2D* box = Box("box", Vector3f(0, 0, 0));
    struct Case
    {
        bool startInColliders;
        float fraction;
        Vector2f point;
        Vector2f normal;
    };
    // The box covers x -1 to 1, so the start point at x 0.5 lies inside it. A negative fraction
    // marks the row that expects no hit at all.
    const Case cases[] = {
        // Inside: the start point, the normal back along the ray.
        {true, 0.0f, Vector2f(0.5f, 0), Vector2f(-1, 0)},
        // Not counted inside: Box2D finds no entry from within, so nothing.
        {false, -1.0f, Vector2f(0, 0), Vector2f(0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.startInColliders);
        m_Settings->SetRaycastsStartInColliders(c.startInColliders);
        std::vector<RaycastHit2D> hits;
        // The direction has length 4 on purpose of scale: the expected normal is its unit
        // opposite, (4, 0) / 4 negated, which is (-1, 0). The mask -1 has all bits set and admits
        // every layer.
        Manager().RaycastAll(Vector2f(0.5f, 0), Vector2f(4, 0), 10.0f, -1, -kInfinity, kInfinity, &hits);
        if (c.fraction < 0.0f)
        {
            // Without the continue the code below would index an empty vector.
            EXPECT_TRUE(hits.empty());
            continue;
        }
        // An assertion rather than an expectation, because it leaves the test before hits[0] is
        // read from an empty vector.
        ASSERT_EQ(1u, hits.size());
        EXPECT_EQ(box, hits[0].collider);
        EXPECT_EQ(0.0f, hits[0].fraction);
        EXPECT_EQ(0.0f, hits[0].distance);
        EXPECT_EQ(c.point.x, hits[0].point.x);
        EXPECT_NEAR(c.normal.x, hits[0].normal.x, 1e-6f);
        EXPECT_NEAR(c.normal.y, hits[0].normal.y, 1e-6f);
    }
}

TEST_F(Queries2D, HitsComeNearestFirstWithTheirDistanceAndAnUnboundedRaysFractionIsTheDistance)
{
    // The near faces are at x 4 and x 9, so from the origin the expected order is near, then far.
    BoxCollider2D* near = Box("near", Vector3f(5, 0, 0));
    BoxCollider2D* far = Box("far", Vector3f(10, 0, 0));
    struct Case
    {
        float distance;
        float nearFraction;
    };
    // With a finite length the fraction is distance over length, 4 / 20 = 0.2. Over an infinite
    // length that quotient would be 0 for every hit, so the fraction carries the distance itself,
    // 4.
    const Case cases[] = {{20.0f, 4.0f / 20.0f}, {kInfinity, 4.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.distance);
        std::vector<RaycastHit2D> hits;
        // The direction has length 3, yet the distance below must be 4 and not 4 / 3: distances
        // are in world units, whatever the length of the direction. The returned count guards the
        // two indexed reads that follow.
        ASSERT_EQ(2,
                  Manager().RaycastAll(Vector2f(0, 0), Vector2f(3, 0), c.distance, -1, -kInfinity, kInfinity, &hits));
        EXPECT_EQ(near, hits[0].collider);
        EXPECT_EQ(far, hits[1].collider);
        EXPECT_NEAR(4.0f, hits[0].distance, 1e-4f);
        EXPECT_NEAR(c.nearFraction, hits[0].fraction, 1e-4f);
        EXPECT_NEAR(-1.0f, hits[0].normal.x, 1e-6f);
    }
    // The capped form keeps the nearest.
    RaycastHit2D one[1];
    // Both boxes lie within 20 units, but the buffer holds one. The result is the number of hits
    // written, not the number found.
    EXPECT_EQ(1, Manager().Raycast(Vector2f(0, 0), Vector2f(1, 0), 20.0f, -1, -kInfinity, kInfinity, one, 1));
    EXPECT_EQ(near, one[0].collider);
    // A capacity of 0 is valid: nothing is written and the answer is 0.
    EXPECT_EQ(0, Manager().Raycast(Vector2f(0, 0), Vector2f(1, 0), 20.0f, -1, -kInfinity, kInfinity, one, 0));
}

TEST_F(Queries2D, MasksTriggersAndInclusiveSwappedDepthsSelectTheCandidates)
{
    // All three boxes lie on the ray and differ in z, which the depth range is compared with.
    // Their x order is also their distance order, so the expected lists below are low, high,
    // outside with the rejected ones taken out.
    BoxCollider2D* low = Box("low", Vector3f(5, 0, 2));
    BoxCollider2D* high = Box("high", Vector3f(10, 0, 5));
    BoxCollider2D* outside = Box("outside", Vector3f(15, 0, 6));
    high->GetGameObject().SetLayer(4);
    outside->SetIsTrigger(true);
    // The rebuild follows the flag so that the fixtures are made from the new value.
    outside->RecreateCollider(false, nullptr);
    struct Case
    {
        const char* name;
        int mask;
        float minDepth, maxDepth;
        bool hitTriggers;
        std::vector<Collider2D*> expected;
    };
    // In the first row the range 5 to 2 is read as 2 to 5: low at z 2 and high at z 5 sit exactly
    // on its ends and stay, while outside at z 6 drops out. In the second, ~(1 << 4) clears only
    // bit 4, which removes high.
    const Case cases[] = {
        {"depths swapped, both ends included", -1, 5.0f, 2.0f, true, {low, high}},
        {"layer 4 left out", ~(1 << 4), -kInfinity, kInfinity, true, {low, outside}},
        {"triggers hit", -1, -kInfinity, kInfinity, true, {low, high, outside}},
        {"triggers ignored", -1, -kInfinity, kInfinity, false, {low, high}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Trigger handling is a setting, not an argument of the query, so it is set in every row;
        // otherwise the value of the row before would carry over.
        m_Settings->SetRaycastsHitTriggers(c.hitTriggers);
        std::vector<RaycastHit2D> hits;
        Manager().RaycastAll(Vector2f(0, 0), Vector2f(1, 0), 100.0f, c.mask, c.minDepth, c.maxDepth, &hits);
        std::vector<Collider2D*> got;
        for (const RaycastHit2D& h : hits)
            got.push_back(h.collider);
        // Comparing the whole lists checks the order as well as the selection.
        EXPECT_EQ(c.expected, got);
    }
}

TEST_F(Queries2D, ACompoundColliderIsReportedOnceAtItsNearestCrossing)
{
    // A zig-zag edge crossed three times by the ray: one hit, the first crossing.
    GameObject* go = NewObject("zigzag", Vector3f(0, 0, 0));
    // The segments cross y 0 at x 2.5, 3.5 and 4.5. Box2D treats each segment of a chain as a
    // separate child and can report each one, so the query has to fold them into one hit and keep
    // the smallest, 2.5.
    EdgeCollider2D* edge = AddEdge(*go, {Vector2f(2, -1), Vector2f(3, 1), Vector2f(4, -1), Vector2f(5, 1)});
    std::vector<RaycastHit2D> hits;
    ASSERT_EQ(
        1, GetPhysics2DManager().RaycastAll(Vector2f(0, 0), Vector2f(1, 0), 10.0f, -1, -kInfinity, kInfinity, &hits));
    EXPECT_EQ(edge, hits[0].collider);
    EXPECT_NEAR(2.5f, hits[0].point.x, 1e-4f);
}

TEST_F(Queries2D, ARayFromBelowHitsAnEdge)
{
    // The chain's edges are two-sided: hit from either side.
    GameObject* go = NewObject("edge", Vector3f(0, 0, 0));
    EdgeCollider2D* edge = AddEdge(*go, {Vector2f(-1, 0), Vector2f(1, 0)});
    for (float from : {-3.0f, 3.0f})
    {
        SCOPED_TRACE(from);
        std::vector<RaycastHit2D> hits;
        // The direction points from the start towards y 0: upwards from -3 and downwards from 3.
        // Both rays reach the edge after 3 of their 10 units.
        ASSERT_EQ(1, GetPhysics2DManager().RaycastAll(Vector2f(0, from), Vector2f(0, -from), 10.0f, -1, -kInfinity,
                                                      kInfinity, &hits));
        EXPECT_EQ(edge, hits[0].collider);
        EXPECT_NEAR(0.0f, hits[0].point.y, 1e-4f);
    }
}

TEST_F(Queries2D, RayIntersectionsComeInDepthOrderFromTheRaysOrigin)
{
    // The boxes cover the same area of the plane, so only the z of their transforms can order
    // them.
    BoxCollider2D* a = Box("a", Vector3f(0, 0, 1));
    BoxCollider2D* b = Box("b", Vector3f(0, 0, 3));
    BoxCollider2D* c = Box("c", Vector3f(0, 0, 7));
    struct Case
    {
        const char* name;
        Vector3f origin;
        Vector3f direction;
        std::vector<Collider2D*> expected;
    };
    // From z 5 upwards, a at 1 and b at 3 lie behind the origin. The last ray does pass through x
    // 0 at z 1, where a is, but its direction has no z part and so never crosses a depth plane:
    // nothing is hit.
    const Case cases[] = {
        {"from z -10 towards +z", Vector3f(0, 0, -10), Vector3f(0, 0, 1), {a, b, c}},
        {"from z +10 towards -z", Vector3f(0, 0, 10), Vector3f(0, 0, -1), {c, b, a}},
        {"from z 5 towards +z", Vector3f(0, 0, 5), Vector3f(0, 0, 1), {c}},
        {"along the plane", Vector3f(-5, 0, 1), Vector3f(1, 0, 0), {}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        std::vector<RaycastHit2D> hits;
        GetPhysics2DManager().GetRayIntersectionAll(k.origin, k.direction, kInfinity, -1, &hits);
        std::vector<Collider2D*> got;
        for (const RaycastHit2D& h : hits)
            got.push_back(h.collider);
        EXPECT_EQ(k.expected, got);
        if (!hits.empty())
        {
            // Both vertical directions have unit length, so the distance is the difference in z:
            // 11 from -10 to a, 3 from 10 to c, 2 from 5 to c.
            const float depth = hits[0].collider->GetGameObject().GetTransformPtr()->GetPosition().z;
            EXPECT_NEAR(std::fabs(k.origin.z - depth), hits[0].distance, 1e-4f);
        }
    }
}

TEST_F(Queries2D, APointOnASharedEdgeFindsBothLowestDepthFirst)
{
    // The boxes meet at x 0. The right one is created first but lies deeper in z, so creation
    // order cannot produce the expected left, right.
    BoxCollider2D* right = Box("right", Vector3f(1, 0, 4));
    BoxCollider2D* left = Box("left", Vector3f(-1, 0, 2));
    std::vector<Collider2D*> found;
    EXPECT_EQ(2, GetPhysics2DManager().OverlapPointAll(Vector2f(0, 0), -1, -kInfinity, kInfinity, &found));
    EXPECT_EQ((std::vector<Collider2D*>{left, right}), found);
    EXPECT_EQ(0, GetPhysics2DManager().OverlapPointAll(Vector2f(0, 5), -1, -kInfinity, kInfinity, &found));
    EXPECT_TRUE(left->OverlapPoint(Vector2f(-1.5f, 0.5f)));
    // The point is inside the box before and after; only the deactivation turns the answer to
    // false.
    left->GetGameObject().Deactivate(kNormalDeactivate);
    EXPECT_FALSE(left->OverlapPoint(Vector2f(-1.5f, 0.5f)));
}
} // namespace
