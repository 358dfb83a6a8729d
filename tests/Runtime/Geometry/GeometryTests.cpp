/*
 * Checks the geometry helpers on small shapes whose answers can be worked out by hand: box
 * overlap, union and transform, ray hits, plane and frustum tests, bounding spheres, polygon
 * clipping, light hulls and spot light bounds. The tests share no changing state, only a constant
 * unit box and a vector comparison. Several of them use MinMaxAABB::GetVertices to build frustum
 * corners, so they rely on its ring order, near face first, that the corner test pins down. Box
 * results that must hold for arbitrary input are compared with the eight corners instead of fixed
 * numbers.
 */
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/BoundingUtils.h"
#include "Runtime/Geometry/ComputionalGeometry.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Math/Matrix4x4.h"

namespace
{
// The tolerance has no default, so each call states how exact it is; 0 demands equal values. The
// optional text tells apart several comparisons made in one test.
void ExpectVecNear(const Vector3f& expected, const Vector3f& actual, float eps, const char* what = "")
{
    EXPECT_NEAR(expected.x, actual.x, eps) << what;
    EXPECT_NEAR(expected.y, actual.y, eps) << what;
    EXPECT_NEAR(expected.z, actual.z, eps) << what;
}

// The second argument is the half size, so this box runs from -0.5 to 0.5 on each axis and has
// side 1.
const AABB kUnitBox(Vector3f(0, 0, 0), Vector3f(0.5F, 0.5F, 0.5F));
} // namespace

TEST(AABBOverlap, TouchingFacesStrictVersusInclusive)
{
    struct Case
    {
        const char* name;
        AABB b;
        bool strict, inclusive;
    };
    // Two of these boxes touch when their centres are 1 apart on an axis, as 0.5 + 0.5 = 1.
    // Touching counts for the inclusive test only; 0.9 overlaps for both and 1.01 for neither.
    const Case cases[] = {
        {"faces touch on x", AABB(Vector3f(1, 0, 0), Vector3f(0.5F, 0.5F, 0.5F)), false, true},
        {"edges touch", AABB(Vector3f(1, 1, 0), Vector3f(0.5F, 0.5F, 0.5F)), false, true},
        {"overlap", AABB(Vector3f(0.9F, 0.2F, -0.3F), Vector3f(0.5F, 0.5F, 0.5F)), true, true},
        {"apart on z", AABB(Vector3f(0, 0, 1.01F), Vector3f(0.5F, 0.5F, 0.5F)), false, false},
        {"contained", AABB(Vector3f(0.1F, 0, 0), Vector3f(0.1F, 0.1F, 0.1F)), true, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.strict, IntersectAABBAABB(kUnitBox, c.b)) << c.name;
        EXPECT_EQ(c.inclusive, IntersectAABBAABBInclusive(kUnitBox, c.b)) << c.name;
        // Swapped operands must give the same answer, also for the contained box, where one has no
        // corner inside the other.
        EXPECT_EQ(c.strict, IntersectAABBAABB(c.b, kUnitBox)) << c.name;
    }
}

TEST(AABBPoints, InsideDistanceSphereAndEncapsulate)
{
    EXPECT_TRUE(kUnitBox.IsInside(Vector3f(0.5F, -0.5F, 0.5F))); // a corner counts
    EXPECT_FALSE(kUnitBox.IsInside(Vector3f(0.5001F, 0, 0)));

    // A point on the surface has distance 0, just like one inside.
    EXPECT_EQ(0.0F, CalculateSqrDistance(Vector3f(0.5F, 0.2F, 0), kUnitBox));
    // Only the part beyond the box counts on each axis: 2.5 - 0.5 = 2 on x, 1.5 - 0.5 = 1 on y and
    // nothing on z, giving 4 + 1.
    EXPECT_FLOAT_EQ(4.0F + 1.0F, CalculateSqrDistance(Vector3f(2.5F, -1.5F, 0.1F), kUnitBox));

    // Strict: a sphere that just touches the box does not intersect it.
    EXPECT_FALSE(IntersectAABBSphere(kUnitBox, Sphere(Vector3f(1.5F, 0, 0), 1.0F)));
    EXPECT_TRUE(IntersectAABBSphere(kUnitBox, Sphere(Vector3f(1.5F, 0, 0), 1.001F)));

    AABB box = kUnitBox;
    // Only x grows: it now runs from -0.5 to 2.5, so the centre moves to 1 and the half size
    // becomes 1.5.
    box.Encapsulate(Vector3f(2.5F, 0, 0));
    ExpectVecNear(Vector3f(1, 0, 0), box.m_Center, 0.0F);
    ExpectVecNear(Vector3f(1.5F, 0.5F, 0.5F), box.m_Extent, 0.0F);
}

TEST(AABBCorners, TwoFixedOrders)
{
    Vector3f a[8], m[8];
    // Both calls describe the same box, from (0, 1, 2) to (2, 3, 4), so any difference between the
    // arrays is one of order.
    AABB(Vector3f(1, 2, 3), Vector3f(1, 1, 1)).GetVertices(a);
    MinMaxAABB(Vector3f(0, 1, 2), Vector3f(2, 3, 4)).GetVertices(m);
    // Here the index bits choose the side: bit 0 for x, bit 1 for y, bit 2 for z. Index 3 is thus
    // (max, max, min).
    const Vector3f bitOrder[8] = {Vector3f(0, 1, 2), Vector3f(2, 1, 2), Vector3f(0, 3, 2), Vector3f(2, 3, 2),
                                  Vector3f(0, 1, 4), Vector3f(2, 1, 4), Vector3f(0, 3, 4), Vector3f(2, 3, 4)};
    // Here each z face is walked around its rim, so indices 2 and 3 are swapped against the bit
    // order, and 6 and 7 likewise. Corner i and corner i + 4 still differ in z alone.
    const Vector3f ringOrder[8] = {Vector3f(0, 1, 2), Vector3f(2, 1, 2), Vector3f(2, 3, 2), Vector3f(0, 3, 2),
                                   Vector3f(0, 1, 4), Vector3f(2, 1, 4), Vector3f(2, 3, 4), Vector3f(0, 3, 4)};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(bitOrder[i], a[i]) << i;
        EXPECT_EQ(ringOrder[i], m[i]) << i;
    }
}

TEST(AABBUnion, EmptyOperandsAreIgnored)
{
    // A default-constructed box is the empty one, with IsValid false; it serves as the start value
    // of a union.
    const MinMaxAABB empty;
    const MinMaxAABB b(Vector3f(-1, 0, 2), Vector3f(1, 3, 4));
    EXPECT_FALSE(empty.IsValid());

    const MinMaxAABB r1 = AddAABB(empty, b);
    EXPECT_EQ(b.m_Min, r1.m_Min);
    EXPECT_EQ(b.m_Max, r1.m_Max);
    const MinMaxAABB r2 = AddAABB(b, empty);
    EXPECT_EQ(b.m_Max, r2.m_Max);
    // Nothing joined with nothing has to stay empty and not turn into a box around some point.
    EXPECT_FALSE(AddAABB(empty, empty).IsValid());

    // Half-empty operand (only max at −∞) counts as empty too.
    const MinMaxAABB halfEmpty(Vector3f(0, 0, 0), -Vector3f::infinityVec);
    // If the zero minimum of the half-empty box took part, the z minimum would drop from 2 to 0.
    EXPECT_EQ(b.m_Min, AddAABB(halfEmpty, b).m_Min);

    // Each axis is joined on its own: y takes its minimum -2 from the second box and its maximum 3
    // from the first.
    const MinMaxAABB u = AddAABB(b, MinMaxAABB(Vector3f(5, -2, 3), Vector3f(6, 1, 3.5F)));
    EXPECT_EQ(Vector3f(-1, -2, 2), u.m_Min);
    EXPECT_EQ(Vector3f(6, 3, 4), u.m_Max);

    const AABB asBox(b);
    EXPECT_EQ(Vector3f(0, 1.5F, 3), asBox.m_Center);
    EXPECT_EQ(Vector3f(1, 1.5F, 1), asBox.m_Extent);
}

TEST(AABBTransform, FastMatchesCornersAndInverseUndoes)
{
    const AABB box(Vector3f(1, -2, 0.5F), Vector3f(0.5F, 2, 1));
    const Vector3f position(3, 4, -5);
    const Quaternionf rotation = EulerToQuaternion(Vector3f(0.4F, -1.1F, 0.7F));
    Matrix4x4f m;
    m.SetTR(position, rotation);

    AABB fastQ, fastM, slow;
    TransformAABB(box, position, rotation, fastQ);
    TransformAABB(box, m, fastM);
    // The slow form is the reference for the two fast ones, which take the same rotation as a
    // quaternion and as a matrix.
    TransformAABBSlow(box, m, slow);
    ExpectVecNear(slow.m_Center, fastQ.m_Center, 1e-5F, "center q");
    ExpectVecNear(slow.m_Extent, fastQ.m_Extent, 1e-5F, "extent q");
    ExpectVecNear(slow.m_Center, fastM.m_Center, 1e-5F, "center m");
    ExpectVecNear(slow.m_Extent, fastM.m_Extent, 1e-5F, "extent m");

    // A 90° turn about y swaps the x and z extents exactly; the inverse swaps them back.
    const Quaternionf quarter = AxisAngleToQuaternion(Vector3f::yAxis, kPI * 0.5F);
    AABB turned, back;
    TransformAABB(box, position, quarter, turned);
    // The half sizes (0.5, 2, 1) become (1, 2, 0.5).
    ExpectVecNear(Vector3f(1, 2, 0.5F), turned.m_Extent, 1e-6F);
    InverseTransformAABB(turned, position, quarter, back);
    ExpectVecNear(box.m_Center, back.m_Center, 1e-5F);
    ExpectVecNear(box.m_Extent, back.m_Extent, 1e-5F);
}

TEST(RayAABB, SlabTest)
{
    // 99 is a value none of the rays here can produce, so an output that was not written is
    // recognisable.
    float tNear = 99.0F, tFar = 99.0F;
    ASSERT_TRUE(IntersectRayAABB(Ray(Vector3f(-3, 0, 0), Vector3f(1, 0, 0)), kUnitBox, &tNear, &tFar));
    // From x = -3 the near face at -0.5 is 2.5 away and the far one at 0.5 is 3.5 away.
    EXPECT_FLOAT_EQ(2.5F, tNear);
    EXPECT_FLOAT_EQ(3.5F, tFar);

    // From inside: the near distance is negative.
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    ASSERT_TRUE(IntersectRayAABB(Ray(Vector3f(0, 0, 0), Vector3f(1, 0, 0)), box, &tNear));
    // The entry face lies behind the origin. Callers that want the first point in front of the ray
    // must handle a negative near distance.
    EXPECT_FLOAT_EQ(-1.0F, tNear);

    // Direction not unit length: distances in units of the direction.
    ASSERT_TRUE(IntersectRayAABB(Ray(Vector3f(-3, 0, 0), Vector3f(2, 0, 0)), kUnitBox, &tNear, &tFar));
    // The same 2.5 units, divided by the direction's length of 2.
    EXPECT_FLOAT_EQ(1.25F, tNear);

    tNear = 99.0F;
    // Parallel to the y slab and outside it.
    EXPECT_FALSE(IntersectRayAABB(Ray(Vector3f(-3, 2, 0), Vector3f(1, 0, 0)), kUnitBox, &tNear));
    // Box behind the ray.
    EXPECT_FALSE(IntersectRayAABB(Ray(Vector3f(3, 0, 0), Vector3f(1, 0, 0)), kUnitBox, &tNear));
    // A miss leaves the output untouched, so a caller's earlier value survives.
    EXPECT_EQ(99.0F, tNear);
    EXPECT_TRUE(IntersectRayAABB(Ray(Vector3f(-3, -3, -3), Vector3f(1, 1, 1)), kUnitBox));

    // A flat box (zero z extent) hit straight on, and rays along its faces: a face counts as
    // inside on either side and for either sign of zero.
    const AABB flat(Vector3f(0, 0, 0), Vector3f(1, 1, 0));
    // Both z faces coincide, so entry and exit are at the same distance; requiring near < far
    // would lose this hit.
    ASSERT_TRUE(IntersectRayAABB(Ray(Vector3f(0.5F, 0.5F, 10), Vector3f(0, 0, -1)), flat, &tNear, &tFar));
    EXPECT_FLOAT_EQ(10.0F, tNear);
    EXPECT_FLOAT_EQ(10.0F, tFar);
    // An origin exactly on a face with a zero direction on that axis turns a plain slab division
    // into 0 / 0, which is NaN. The sign of zero also decides which infinity the other face gives,
    // so all four combinations are tried.
    const float edges[] = {1.0F, -1.0F};
    const float zeros[] = {0.0F, -0.0F};
    for (float edge : edges)
        for (float zero : zeros)
        {
            EXPECT_TRUE(IntersectRayAABB(Ray(Vector3f(edge, 0.5F, 10), Vector3f(zero, 0, -1)), flat))
                << edge << " " << zero;
            // Just outside the face the parallel ray has to miss, so the tolerance for faces does
            // not widen the box.
            EXPECT_FALSE(IntersectRayAABB(Ray(Vector3f(edge * 1.001F, 0.5F, 10), Vector3f(zero, 0, -1)), flat)) << edge;
        }
}

TEST(RayTriangle, MollerTrumboreWithoutCulling)
{
    const Vector3f a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    struct Case
    {
        const char* name;
        Ray ray;
        bool hit;
        float t;
    };
    // The distance is measured in units of the direction: the back face ray starts 4 away with a
    // direction of length 2, giving 2. At (0.6, 0.6) the sum u + v is 1.2, past the slanted edge,
    // while a vertex still counts as a hit.
    const Case cases[] = {
        {"front", Ray(Vector3f(0.25F, 0.25F, 2), Vector3f(0, 0, -1)), true, 2.0F},
        {"back face", Ray(Vector3f(0.25F, 0.25F, -4), Vector3f(0, 0, 2)), true, 2.0F},
        {"outside u+v>1", Ray(Vector3f(0.6F, 0.6F, 2), Vector3f(0, 0, -1)), false, 0},
        {"outside u<0", Ray(Vector3f(-0.1F, 0.5F, 2), Vector3f(0, 0, -1)), false, 0},
        {"parallel", Ray(Vector3f(0.25F, 0.25F, 0), Vector3f(1, 0, 0)), false, 0},
        {"behind", Ray(Vector3f(0.25F, 0.25F, 2), Vector3f(0, 0, 1)), false, 0},
        {"on a vertex", Ray(Vector3f(1, 0, 1), Vector3f(0, 0, -1)), true, 1.0F},
    };
    for (const Case& k : cases)
    {
        float t = -1.0F;
        EXPECT_EQ(k.hit, IntersectRayTriangle(k.ray, a, b, c, &t)) << k.name;
        // The distance pointer is optional and must not influence the answer.
        EXPECT_EQ(k.hit, IntersectRayTriangle(k.ray, a, b, c)) << k.name;
        if (k.hit)
        {
            EXPECT_FLOAT_EQ(k.t, t) << k.name;
        }
    }
    EXPECT_FLOAT_EQ(0.5F, TriangleArea3D(a, b, c));
    // A right triangle with legs 2 and 3, lying in the x = 0 plane: 2 * 3 / 2 = 3.
    EXPECT_FLOAT_EQ(3.0F, TriangleArea3D(Vector3f(0, 0, 0), Vector3f(0, 0, 2), Vector3f(0, 3, 0)));
}

TEST(RayPlane, BehindWritesNegativeParallelWritesNothing)
{
    // The plane equation is normal · p + distance = 0, so a distance of -2 along +y puts the plane
    // at y = 2.
    const Plane plane(Vector3f(0, 1, 0), -2.0F); // y = 2
    float t = 42.0F;
    EXPECT_TRUE(IntersectRayPlane(Ray(Vector3f(0, 0, 0), Vector3f(0, 4, 0)), plane, &t));
    // From y = 0 with a direction of length 4 the plane is reached after 2 / 4.
    EXPECT_FLOAT_EQ(0.5F, t);
    EXPECT_FALSE(IntersectRayPlane(Ray(Vector3f(0, 0, 0), Vector3f(0, -1, 0)), plane, &t));
    // False alone does not mean the output is untouched: for a plane behind the ray the negative
    // distance is written. Only the parallel case below leaves it alone.
    EXPECT_FLOAT_EQ(-2.0F, t);
    t = 42.0F;
    EXPECT_FALSE(IntersectRayPlane(Ray(Vector3f(0, 0, 0), Vector3f(1, 0, 0)), plane, &t));
    EXPECT_EQ(42.0F, t);

    Vector3f hit(9, 9, 9);
    // The segment goes from y = 0 to 4 and crosses y = 2. The later ones end at 1.5 or run
    // parallel, and both leave hit as it was.
    EXPECT_TRUE(IntersectSegmentPlane(Vector3f(1, 0, 0), Vector3f(1, 4, 0), plane, &hit));
    EXPECT_EQ(Vector3f(1, 2, 0), hit);
    hit = Vector3f(9, 9, 9);
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(1, 0, 0), Vector3f(1, 1.5F, 0), plane, &hit));
    EXPECT_FALSE(IntersectSegmentPlane(Vector3f(1, 0, 0), Vector3f(3, 0, 0), plane, &hit));
    EXPECT_EQ(Vector3f(9, 9, 9), hit);
}

TEST(FrustumPlanes, MaskSelectsPlanes)
{
    // Plane i rejects the unit box when "reject[i]": its normal points away from the box.
    const Plane inside(Vector3f(1, 0, 0), 10.0F);
    // Every point of the unit box has x - 10 of at most -9.5, so it lies wholly on the negative
    // side.
    const Plane outside(Vector3f(1, 0, 0), -10.0F);
    const Plane planes[6] = {inside, outside, outside, inside, inside, inside};

    EXPECT_FALSE(IntersectAABBPlaneBounds(kUnitBox, planes, 6));
    EXPECT_FALSE(IntersectAABBFrustumFull(kUnitBox, planes));
    // The count limits the test to plane 0, which accepts the box, so the rejecting planes 1 and 2
    // are not looked at.
    EXPECT_TRUE(IntersectAABBPlaneBounds(kUnitBox, planes, 1));

    // Bit i of the mask switches plane i on: 1 | 8 picks two accepting planes, while 5 = 1 + 4
    // includes the rejecting plane 2.
    EXPECT_TRUE(IntersectAABBFrustum(kUnitBox, planes, 0));     // tests nothing
    EXPECT_TRUE(IntersectAABBFrustum(kUnitBox, planes, 1 | 8)); // planes 0 and 3
    EXPECT_FALSE(IntersectAABBFrustum(kUnitBox, planes, 5));    // planes 0 and 2
    const Plane onlySecondBad[6] = {inside, outside, inside, inside, inside, inside};
    EXPECT_TRUE(IntersectAABBFrustum(kUnitBox, onlySecondBad, 5)); // plane 1 skipped

    // A box straddling a plane is kept; the plane's distance is measured against the projected radius.
    const Plane straddling(Normalize(Vector3f(1, 1, 0)), 0.5F);
    // The centre is at -0.707 + 0.5 = -0.207, but the half sizes projected on the normal give a
    // radius of 0.707, so the box reaches over the plane. In the next case the centre is at -1.62,
    // too far for the same radius.
    EXPECT_TRUE(IntersectAABBPlaneBounds(AABB(Vector3f(-1, 0, 0), Vector3f(0.5F, 0.5F, 0.5F)), &straddling, 1));
    EXPECT_FALSE(IntersectAABBPlaneBounds(AABB(Vector3f(-2, -1, 0), Vector3f(0.5F, 0.5F, 0.5F)), &straddling, 1));
}

TEST(FrustumPlanes, PlaneTestAgreesWithTheCorners)
{
    // A box is rejected by a plane exactly when all eight corners lie on its negative side.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(-1.0F, 1.0F);
    for (int i = 0; i < 2000; ++i)
    {
        const AABB box(Vector3f(unit(rng), unit(rng), unit(rng)) * 5.0F,
                       Vector3f(std::fabs(unit(rng)), std::fabs(unit(rng)), std::fabs(unit(rng))) * 2.0F);
        const Plane plane(Normalize(Vector3f(unit(rng), unit(rng), unit(rng) + 0.01F)), unit(rng) * 4.0F);
        Vector3f corners[8];
        box.GetVertices(corners);
        // Starts at minus infinity so that the first corner replaces it even when all the
        // distances are negative.
        float maxDistance = -std::numeric_limits<float>::infinity();
        for (const Vector3f& c : corners)
            maxDistance = std::max(maxDistance, plane.GetDistanceToPoint(c));
        if (std::fabs(maxDistance) < 1e-4F)
            continue; // touching: rounding decides
        EXPECT_EQ(maxDistance >= 0.0F, IntersectAABBPlaneBounds(box, &plane, 1)) << i;
        // Mask 1 keeps the test to the single plane that is passed in place of an array.
        EXPECT_EQ(maxDistance >= 0.0F, IntersectAABBFrustum(box, &plane, 1u)) << i;
    }
}

TEST(FrustumPlanes, PointDistance)
{
    const Plane planes[3] = {Plane(Vector3f(1, 0, 0), 0.0F), Plane(Vector3f(0, 1, 0), 0.0F),
                             Plane(Vector3f(0, 0, 1), 10.0F)};
    // The point is 3 behind the first plane and 5 behind the second. The expected 3 is neither the
    // larger of them nor the straight distance to the corner, about 5.83.
    EXPECT_FLOAT_EQ(3.0F, PointDistanceToFrustum(Vector4f(-3, -5, 0, 1), planes, 3));
    EXPECT_EQ(0.0F, PointDistanceToFrustum(Vector4f(1, 1, 1, 1), planes, 3));
    // With no planes nothing can exclude the point, so the distance is 0.
    EXPECT_EQ(0.0F, PointDistanceToFrustum(Vector4f(-3, -5, 0, 1), planes, 0));
    // w is ignored.
    EXPECT_FLOAT_EQ(5.0F, PointDistanceToFrustum(Vector4f(1, -5, 0, 100), planes, 3));
}

TEST(FrustumPoints, InverseOrthographicGivesBoxCornersInRingOrder)
{
    Matrix4x4f projection;
    projection.SetOrtho(-2, 4, -1, 3, 1, 11);
    Matrix4x4f clipToWorld;
    // ASSERT, because without a valid inverse the corner comparison would report eight meaningless
    // differences.
    ASSERT_TRUE(InvertMatrix4x4_Full(projection.GetPtr(), clipToWorld.GetPtr()));
    Vector3f points[8];
    GetFrustumPoints(clipToWorld, points);

    Vector3f expected[8];
    // Camera looks down −z: the near plane is at z = −1, the far at z = −11.
    MinMaxAABB(Vector3f(-2, -1, -1), Vector3f(4, 3, -11)).GetVertices(expected);
    for (int i = 0; i < 8; ++i)
        ExpectVecNear(expected[i], points[i], 1e-5F, "corner");

    // A matrix that sends every corner to w = 0 gives zeros.
    Matrix4x4f degenerate;
    // A zero matrix makes w vanish for all eight corners, where dividing by it would give NaN.
    degenerate.SetZero();
    GetFrustumPoints(degenerate, points);
    for (const Vector3f& p : points)
        EXPECT_EQ(Vector3f::zero, p);
}

TEST(FrustumPoints, PortionSlicesEachEdge)
{
    Vector3f in[8];
    MinMaxAABB(Vector3f(0, 0, 0), Vector3f(1, 1, 10)).GetVertices(in);
    Vector3f out[8];
    // The fractions run from near to far along each edge: 0.2 and 0.5 of the depth 10 give z = 2
    // and z = 5. Points i and i + 4 must belong to the same edge for this to work.
    GetFrustumPortion(in, 0.2F, 0.5F, out);
    for (int i = 0; i < 4; ++i)
    {
        ExpectVecNear(Vector3f(in[i].x, in[i].y, 2), out[i], 1e-6F);
        ExpectVecNear(Vector3f(in[i].x, in[i].y, 5), out[i + 4], 1e-6F);
    }
}

TEST(FrustumSphere, CandidatesAndFourPointFallback)
{
    // Cube of side 2: both diagonal candidates fail, the four-point sphere is the circumsphere.
    Vector3f cube[8];
    MinMaxAABB(Vector3f(-1, -1, -1), Vector3f(1, 1, 1)).GetVertices(cube);
    Vector3f center;
    float radius;
    CalculateBoundingSphereFromFrustumPoints(cube, center, radius);
    ExpectVecNear(Vector3f(0, 0, 0), center, 1e-5F);
    // The centre is the origin and each corner is sqrt(1 + 1 + 1) away from it.
    EXPECT_NEAR(std::sqrt(3.0F), radius, 1e-5F);

    // Narrow near plane, wide far plane: the far diagonal encloses all.
    const Vector3f frustum[8] = {Vector3f(-0.1F, -0.1F, 0), Vector3f(0.1F, -0.1F, 0), Vector3f(0.1F, 0.1F, 0),
                                 Vector3f(-0.1F, 0.1F, 0),  Vector3f(-10, -10, 1),    Vector3f(10, -10, 1),
                                 Vector3f(10, 10, 1),       Vector3f(-10, 10, 1)};
    CalculateBoundingSphereFromFrustumPoints(frustum, center, radius);
    // The far diagonal runs from (-10, -10, 1) to (10, 10, 1): its middle is (0, 0, 1) and half
    // its length is sqrt(200), about 14.1. The near corners are only about 1 away from that
    // centre.
    EXPECT_EQ(Vector3f(0, 0, 1), center);
    EXPECT_FLOAT_EQ(std::sqrt(200.0F), radius);

    // Candidate 2 is the sphere on the near edge from point 0 to point 3 (a side, not a diagonal):
    // a tall near plane with a tiny far plane is enclosed by it.
    const Vector3f tallNear[8] = {Vector3f(-1, -10, 0),    Vector3f(1, -10, 0),       Vector3f(1, 10, 0),
                                  Vector3f(-1, 10, 0),     Vector3f(-0.1F, -0.1F, 1), Vector3f(0.1F, -0.1F, 1),
                                  Vector3f(0.1F, 0.1F, 1), Vector3f(-0.1F, 0.1F, 1)};
    CalculateBoundingSphereFromFrustumPoints(tallNear, center, radius);
    EXPECT_EQ(Vector3f(-1, 0, 0), center);
    EXPECT_FLOAT_EQ(10.0F, radius);

    // These points are 2 away from (1, 2, 1) along +x, +y, +z and -x. They do not share a plane,
    // which is what makes the sphere through them unique.
    const Vector3f onSphere[4] = {Vector3f(3, 2, 1), Vector3f(1, 4, 1), Vector3f(1, 2, 3), Vector3f(-1, 2, 1)};
    CalculateSphereFrom4Points(onSphere, center, radius);
    ExpectVecNear(Vector3f(1, 2, 1), center, 1e-5F);
    EXPECT_NEAR(2.0F, radius, 1e-5F);
}

TEST(ClipPolys, SutherlandHodgmanWithCap)
{
    const Vector3f square[4] = {Vector3f(-1, -1, 0), Vector3f(1, -1, 0), Vector3f(1, 1, 0), Vector3f(-1, 1, 0)};
    const Plane keepPositiveX(Vector3f(1, 0, 0), 0.0F);
    Vector3f out[8], cap[8];
    // The cap count must be zeroed by the caller, since calls add to it; the output count is set
    // anew by each call.
    unsigned char outCount = 0, capCount = 0;
    ASSERT_TRUE(ClipPolysByPlane(4, square, keepPositiveX, &outCount, out, &capCount, cap));
    ASSERT_EQ(4, outCount);
    // The corners at x = -1 are replaced by the crossings at x = 0, and the order of travel round
    // the polygon is kept.
    const Vector3f expected[4] = {Vector3f(0, -1, 0), Vector3f(1, -1, 0), Vector3f(1, 1, 0), Vector3f(0, 1, 0)};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(expected[i], out[i]) << i;
    ASSERT_EQ(2, capCount);
    EXPECT_EQ(Vector3f(0, -1, 0), cap[0]); // entering on the first edge
    EXPECT_EQ(Vector3f(0, 1, 0), cap[1]);  // leaving on the third

    // Caps accumulate across polygons.
    ASSERT_TRUE(ClipPolysByPlane(4, square, keepPositiveX, &outCount, out, &capCount, cap));
    // The second call appended its two crossings behind the first two. The caller has to provide a
    // cap array large enough for all the polygons it clips.
    EXPECT_EQ(4, capCount);

    // Entirely outside, and degenerate input.
    capCount = 0;
    // The plane keeps x >= 5, far beyond the square, so nothing is left and the count is 0.
    EXPECT_FALSE(ClipPolysByPlane(4, square, Plane(Vector3f(1, 0, 0), -5.0F), &outCount, out, &capCount, cap));
    EXPECT_EQ(0, outCount);
    // Fewer than three points make no polygon; the call is refused and again leaves a count of 0.
    EXPECT_FALSE(ClipPolysByPlane(2, square, keepPositiveX, &outCount, out, &capCount, cap));
    EXPECT_EQ(0, outCount);

    // On the plane counts as inside.
    const Plane touching(Vector3f(1, 0, 0), 1.0F);
    ASSERT_TRUE(ClipPolysByPlane(4, square, touching, &outCount, out, &capCount, cap));
    EXPECT_EQ(4, outCount);
}

TEST(LightHull, FrustumOutsideSceneAddsNothing)
{
    Vector3f frustum[8];
    MinMaxAABB(Vector3f(20, 20, 20), Vector3f(21, 21, 25)).GetVertices(frustum);
    // A point already in the list shows two things at once: the function adds nothing for a
    // frustum outside the scene, and it does not clear what was there.
    std::vector<Vector3f> out = {Vector3f(7, 7, 7)};
    CalculateFocusedLightHull(frustum, Vector3f(0, -1, 0), MinMaxAABB(Vector3f(-5, -5, -5), Vector3f(5, 5, 5)), out);
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(Vector3f(7, 7, 7), out[0]);
}

TEST(LightHull, PointsStayInSceneAndExtrudeTowardsTheLight)
{
    const MinMaxAABB scene(Vector3f(-5, -5, -5), Vector3f(5, 5, 5));
    const Vector3f down(0, -1, 0);

    // Inside the scene: the six faces survive unclipped, 24 vertices, each with its extrusion to y = 5.
    Vector3f inner[8];
    MinMaxAABB(Vector3f(-1, -1, -1), Vector3f(1, 1, 2)).GetVertices(inner);
    std::vector<Vector3f> out;
    CalculateFocusedLightHull(inner, down, scene, out);
    // Six faces of four corners make 24 points, with shared corners repeated, and each is followed
    // by its extruded partner: 24 * 2 = 48.
    ASSERT_EQ(48u, out.size());
    // Steps by two, because even entries are hull points and odd ones their extrusions. The light
    // shines down, so extruding towards it goes up, to the scene's top at y = 5.
    for (size_t i = 0; i < out.size(); i += 2)
    {
        EXPECT_TRUE(MinMaxAABB(Vector3f(-1, -1, -1), Vector3f(1, 1, 2)).IsInside(out[i]));
        ExpectVecNear(Vector3f(out[i].x, 5, out[i].z), out[i + 1], 1e-5F, "extruded");
    }

    // Crossing the scene's +x face: every point lies within the scene, some on x = 5.
    Vector3f crossing[8];
    MinMaxAABB(Vector3f(2, -1, -1), Vector3f(9, 1, 1)).GetVertices(crossing);
    // The hull function appends, so the points of the first case have to go first.
    out.clear();
    CalculateFocusedLightHull(crossing, Normalize(Vector3f(1, -1, 0)), scene, out);
    ASSERT_FALSE(out.empty());
    MinMaxAABB grown = scene;
    // Points clipped onto a scene face may round to just outside it; the small margin allows for
    // that.
    grown.Expand(1e-4F);
    // Staying inside is not enough, since a hull that simply dropped the crossing faces would pass
    // as well. At least one point has to lie on the cut at x = 5.
    bool onFace = false;
    for (const Vector3f& p : out)
    {
        EXPECT_TRUE(grown.IsInside(p)) << p.x << " " << p.y << " " << p.z;
        onFace = onFace || std::fabs(p.x - 5.0F) < 1e-4F;
    }
    EXPECT_TRUE(onFace);
}

TEST(HullBounds, ClipsThenClampsToScreen)
{
    // A square in the z = 0 plane from x = −4 to 4; the plane keeps x ≥ 0; m is identity.
    const Vector3f square[4] = {Vector3f(-4, -0.5F, 0), Vector3f(4, -0.5F, 0), Vector3f(4, 0.5F, 0),
                                Vector3f(-4, 0.5F, 0)};
    const unsigned char counts[1] = {4};
    MinMaxAABB bounds;
    // Clipping leaves x from 0 to 4, and clamping to the screen range then brings the maximum down
    // to 1.
    CalcHullBounds(square, counts, 1, Plane(Vector3f(1, 0, 0), 0.0F), Matrix4x4f::identity, bounds);
    EXPECT_EQ(0.0F, bounds.m_Min.x); // clipped part only
    EXPECT_EQ(1.0F, bounds.m_Max.x); // clamped from 4
    EXPECT_EQ(-0.5F, bounds.m_Min.y);
    EXPECT_EQ(0.5F, bounds.m_Max.y);

    // z is not clamped, bounds are not reset, and the division by w applies.
    Matrix4x4f scaleW;
    scaleW.SetIdentity();
    scaleW[15] = 0.5F; // w = 0.5 doubles every coordinate
    const Vector3f tri[3] = {Vector3f(0.1F, 0.1F, 3), Vector3f(0.2F, 0.1F, 3), Vector3f(0.1F, 0.2F, 3)};
    const unsigned char triCount[1] = {3};
    // Starts with a filled box left of the triangle, to show that the call extends the bounds it
    // is given.
    MinMaxAABB b2(Vector3f(-0.5F, -0.5F, 0), Vector3f(-0.4F, -0.4F, 0));
    CalcHullBounds(tri, triCount, 1, Plane(Vector3f(0, 0, 1), 0.0F), scaleW, b2);
    // The old minimum survives. The new maxima come from dividing by w = 0.5: x is 0.2 / 0.5 = 0.4
    // and z is 3 / 0.5 = 6, well past the clamp that x and y obey.
    EXPECT_EQ(-0.5F, b2.m_Min.x);
    EXPECT_FLOAT_EQ(0.4F, b2.m_Max.x);
    EXPECT_FLOAT_EQ(6.0F, b2.m_Max.z);
}

TEST(SpotLight, PyramidPoints)
{
    Matrix4x4f lightToWorld;
    lightToWorld.SetTranslate(Vector3f(1, 2, 3));
    SpotLightBounds bounds;
    // The base lies 10 along z from the light, and its half width is 10 / 2 = 5.
    CalculateSpotLightBounds(10.0F, 2.0F, lightToWorld, bounds);
    // Entry 0 is the apex at the light's position (1, 2, 3). The base corners follow in ring
    // order, at x = 1 ± 5, y = 2 ± 5 and z = 3 + 10.
    EXPECT_EQ(Vector3f(1, 2, 3), bounds[0]);
    EXPECT_EQ(Vector3f(-4, -3, 13), bounds[1]);
    EXPECT_EQ(Vector3f(6, -3, 13), bounds[2]);
    EXPECT_EQ(Vector3f(6, 7, 13), bounds[3]);
    EXPECT_EQ(Vector3f(-4, 7, 13), bounds[4]);
}
