/*
 * Checks how engine modules are reached through installed interfaces, and the box helpers that
 * IRaycast offers for batches of rays. The raycast and animation getters answer null until a
 * setter installs an instance, and small test classes show which instance a caller reaches. The
 * installed pointers are global state, so the test that sets them also puts null back before its
 * local objects go away. The other tests install nothing: they pin the memory layout of a batched
 * ray and check the bounds and overlap results, empty input included.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Interfaces/IAnimation.h"
#include "Runtime/Interfaces/IAnimationStateNetworkProvider.h"
#include "Runtime/Interfaces/IClusterRenderer.h"
#include "Runtime/Interfaces/IPhysics.h"
#include "Runtime/Interfaces/IPhysics2D.h"
#include "Runtime/Interfaces/IRaycast.h"
#include "Runtime/Interfaces/ITerrainManager.h"

namespace
{
// Counts its calls so the test can see that the installed instance is the one called.
class CountingRaycast : public IRaycast
{
public:
    // Only Raycast adds to this; BatchIntersect finds nothing and leaves the count alone.
    int raycasts = 0;
    size_t BatchIntersect(const dynamic_array<BatchedRaycast>&, dynamic_array<BatchedRaycastResult>&, unsigned int,
                          bool) override
    {
        return 0;
    }
    bool Raycast(const Ray&, float, int, HitInfo&) override
    {
        ++raycasts;
        return true;
    }
};

// Fills in the pure virtual methods so that an object can be created. The test compares only its
// address and never calls it.
class NullAnimation : public IAnimation
{
public:
    const void* GetGlobalSpaceSkeletonPose(const Component&) override { return nullptr; }
    void CalculateWorldSpaceMatricesMainThread(Component&, const unsigned short*, unsigned long, Matrix4x4f*) override
    {
    }
    CalculateAnimatorSkinMatricesFunc GetCalculateAnimatorSkinMatricesFunc() override { return nullptr; }
    bool PathHashesToIndices(Component&, const unsigned int*, unsigned long, unsigned short*) override { return false; }
};

// Lets the boxes below be written as two corners and kept in const variables.
AABB BoxFromMinMax(const Vector3f& mn, const Vector3f& mx)
{
    AABB box;
    box.FromMinMax(mn, mx);
    return box;
}
} // namespace

TEST(ModuleInterfaces, NullUntilInstalledReplacedByLaterInstanceAndNullAfterCleanup)
{
    // These checks hold only while nothing else in the process has installed a module, so a test
    // that installs one must clear it again.
    EXPECT_EQ(GetIPhysics(), nullptr);
    EXPECT_EQ(GetRaycastInterface(), nullptr);
    EXPECT_EQ(GetAnimationInterface(), nullptr);
    EXPECT_EQ(GetITerrainManager(), nullptr);
    EXPECT_EQ(GetIAnimationStateNetworkProvider(), nullptr);

    CountingRaycast first, second;
    SetRaycastInterface(&first);
    EXPECT_EQ(GetRaycastInterface(), &first);
    SetRaycastInterface(&second);
    ASSERT_EQ(GetRaycastInterface(), &second);
    HitInfo hit{};
    // The caller's pattern: call only when registered.
    if (IRaycast* raycast = GetRaycastInterface())
        raycast->Raycast(Ray(), 1.0F, -1, hit);
    // A later instance replaces the earlier one; calls are not passed on to both.
    EXPECT_EQ(first.raycasts, 0);
    EXPECT_EQ(second.raycasts, 1);
    // The getter hands out the stored pointer and both objects live on this stack frame, so
    // leaving it set would give later callers a dangling pointer.
    SetRaycastInterface(nullptr);
    EXPECT_EQ(GetRaycastInterface(), nullptr);

    NullAnimation animation;
    SetAnimationInterface(&animation);
    EXPECT_EQ(GetAnimationInterface(), &animation);
    SetAnimationInterface(nullptr);
    EXPECT_EQ(GetAnimationInterface(), nullptr);
}

TEST(ModuleInterfaces, ClusterRendererIsNeverInstalled)
{
    EXPECT_EQ(GetIClusterRenderer(), nullptr);
}

TEST(ModuleInterfaces, BatchedRaycastLayoutIsIndexThenTwoPoints)
{
    // A 4-byte index and two points of 12 bytes each make 28 bytes without padding, so an added or
    // widened field fails here.
    EXPECT_EQ(offsetof(BatchedRaycast, index), 0u);
    EXPECT_EQ(offsetof(BatchedRaycast, from), 4u);
    EXPECT_EQ(offsetof(BatchedRaycast, to), 16u);
    EXPECT_EQ(sizeof(BatchedRaycast), 28u);
}

TEST(ComputeBatchAABB, HoldsEveryEndPoint)
{
    dynamic_array<BatchedRaycast> rays;
    // The start has the larger x and the smaller y, so the box has to sort each component
    // separately instead of taking one end as the minimum.
    rays.push_back(BatchedRaycast(0, Vector3f(1, 2, 3), Vector3f(-1, 5, 3)));
    MinMaxAABB box = IRaycast::ComputeBatchAABB(rays);
    EXPECT_EQ(box.GetMin(), Vector3f(-1, 2, 3));
    EXPECT_EQ(box.GetMax(), Vector3f(1, 5, 3));

    // The new minimum takes y from the start of this ray, z from its end and x from the first ray,
    // so both ends of both rays must be counted.
    rays.push_back(BatchedRaycast(1, Vector3f(0, -4, 10), Vector3f(7, 0, -2)));
    box = IRaycast::ComputeBatchAABB(rays);
    EXPECT_EQ(box.GetMin(), Vector3f(-1, -4, -2));
    EXPECT_EQ(box.GetMax(), Vector3f(7, 5, 10));
}

// With no points the minimum stays at plus infinity and the maximum at minus infinity. Such a box
// contains nothing, so a caller has to expect minimum above maximum for an empty batch.
TEST(ComputeBatchAABB, EmptyBatchGivesInvertedInfiniteBox)
{
    const float inf = std::numeric_limits<float>::infinity();
    dynamic_array<BatchedRaycast> rays;
    MinMaxAABB box = IRaycast::ComputeBatchAABB(rays);
    EXPECT_EQ(box.GetMin(), Vector3f(inf, inf, inf));
    EXPECT_EQ(box.GetMax(), Vector3f(-inf, -inf, -inf));
}

TEST(IntersectAny, RayBoxAgainstBoxes)
{
    // The ray spans x in [-1, 1] (reversed direction on purpose), y in [2, 5], z = 3.
    const BatchedRaycast ray(0, Vector3f(1, 5, 3), Vector3f(-1, 2, 3));
    const AABB apart = BoxFromMinMax(Vector3f(10, 10, 10), Vector3f(11, 11, 11));
    // Starts at x = 1, exactly where the ray's box ends, so the comparison must include equality.
    // The box justOutside starts 0.001 further on and must not count.
    const AABB touchingFace = BoxFromMinMax(Vector3f(1, 0, 0), Vector3f(2, 10, 10));
    // Overlaps the ray's box but not the ray itself: at x = 0 the ray is at y = 3.5, above this
    // box's top at 3. A true result therefore means that the boxes meet, not that the ray hits.
    const AABB overlapping = BoxFromMinMax(Vector3f(0, 0, 0), Vector3f(0.5F, 3, 4));
    const AABB justOutside = BoxFromMinMax(Vector3f(1.001F, 0, 0), Vector3f(2, 10, 10));

    // The matching box comes last in both true rows, so a search that stopped after the first box
    // would fail.
    struct Case
    {
        const char* name;
        std::vector<AABB> boxes;
        bool expected;
    } cases[] = {
        {"no boxes", {}, false},
        {"apart", {apart}, false},
        {"just outside", {justOutside, apart}, false},
        {"touching a face counts", {apart, touchingFace}, true},
        {"overlapping last", {apart, justOutside, overlapping}, true},
    };
    // For the row without boxes, data() may be null, so a count of 0 must be handled without
    // reading the pointer.
    for (const Case& c : cases)
        EXPECT_EQ(IRaycast::IntersectAny(ray, c.boxes.data(), c.boxes.size()), c.expected) << c.name;

    // A count of zero looks at nothing even when the pointer holds an overlapping box.
    EXPECT_FALSE(IRaycast::IntersectAny(ray, &overlapping, 0));
}
