// Skeleton poses: creation and copies, node lookup and index maps, whole-pose and chain
// recomputation between local and global space, degrees of freedom, alignment, and the two-bone
// IK with its length adjustment.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/torvel/skeleton/skeleton.h"
#include "tests/Support/TorvelSkeletons.h"

using math::float4;
using math::xform;
using namespace torvel::skeleton;
using torvelfixtures::Limb;

namespace
{
// Compares all four lanes, so positions must agree in w as well. The goals and offsets passed in
// below therefore carry an explicit 0 there.
void ExpectNear(const float4& a, const float4& b, float tolerance, const char* what = "")
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << what << " lane " << i;
}
void ExpectSameRotation(const float4& a, const float4& b, float tolerance)
{
    // A quaternion and its negative are the same rotation and give a dot product of -1, hence the
    // absolute value. Both inputs must be unit length. The dot is the cosine of half the angle
    // between them, so a tolerance of 1e-6 admits about 0.003 radians.
    EXPECT_NEAR(std::fabs(math::dot(a, b)), 1.0f, tolerance);
}

struct Skeletons : ::testing::Test
{
    Skeletons() : allocator(kMemAnimation) {}
    ~Skeletons() override
    {
        // The destructor body runs before the members go, so the allocator is still alive here.
        // Poses are released before the skeletons they were created from.
        for (SkeletonPose* p : poses)
            DestroySkeletonPose(p, allocator);
        for (Skeleton* s : skeletons)
            DestroySkeleton(s, allocator);
    }
    // Takes over ownership and hands the same pointer back, so a creation call can be wrapped in
    // place. A pointer must be kept only once, because the destructor destroys every entry of the
    // list.
    Skeleton* Keep(Skeleton* s)
    {
        skeletons.push_back(s);
        return s;
    }
    SkeletonPose* Keep(SkeletonPose* p)
    {
        poses.push_back(p);
        return p;
    }
    torvel::memory::TorvelAllocator allocator;
    std::vector<Skeleton*> skeletons;
    std::vector<SkeletonPose*> poses;
};
} // namespace

TEST_F(Skeletons, PosesStartAsIdentityAndCopyTheShorterCount)
{
    Skeleton* five = Keep(torvelfixtures::GenericSkeleton(allocator, 5));
    Skeleton* three = Keep(torvelfixtures::GenericSkeleton(allocator, 3));
    SkeletonPose* big = Keep(torvelfixtures::GenericLocalPose(five, allocator));
    SkeletonPose* small = Keep(CreateSkeletonPose(three, allocator));
    // Checked before the copy, so that the equality after it can only come from the copy. Node 2
    // is the last one the two poses share: the counts are 5 and 3, and 3 nodes are copied.
    EXPECT_EQ(small->m_X[2], xform());
    SkeletonPoseCopy(big, small);
    EXPECT_EQ(small->m_X[2], big->m_X[2]);
    SkeletonPose* target = Keep(CreateSkeletonPose(five, allocator));
    // Entry i names the destination slot of source node i: node 0 goes to slot 4, node 1 to slot 0
    // and node 2 to slot 2. Slots 1 and 3 are not named, so slot 1 must still be identity
    // afterwards.
    const std::int32_t index[3] = {4, 0, 2};
    SkeletonPoseCopy(small, target, 3, index);
    EXPECT_EQ(target->m_X[4], small->m_X[0]);
    EXPECT_EQ(target->m_X[1], xform());
    DestroySkeletonPose(nullptr, allocator);
}

TEST_F(Skeletons, NodeLookupAndIndexMaps)
{
    Skeleton* source = Keep(torvelfixtures::GenericSkeleton(allocator, 4));
    Skeleton* destination = Keep(torvelfixtures::GenericSkeleton(allocator, 6));
    source->m_ID[1] = 7777; // missing in the destination
    source->m_ID[3] = destination->m_ID[5];
    source->m_ID[2] = destination->m_ID[5]; // two source nodes on one destination node
    std::int32_t index[4];
    // The map has one entry per source node and holds the destination node with the same id, or
    // -1. Two source nodes may share a destination, so the map cannot simply be inverted.
    SkeletonBuildIndexArray(index, source, destination);
    EXPECT_EQ(index[0], 0);
    EXPECT_EQ(index[1], -1);
    EXPECT_EQ(index[2], 5);
    EXPECT_EQ(index[3], 5);
    std::int32_t reverse[6];
    // Here there is one entry per destination node, six in all. Source nodes 2 and 3 both claim
    // slot 5, and the later one overwrites the earlier. Slot 1 gets -1 because the id it would
    // match was replaced by 7777.
    SkeletonBuildReverseIndexArray(reverse, index, source, destination);
    EXPECT_EQ(reverse[0], 0);
    EXPECT_EQ(reverse[1], -1);
    EXPECT_EQ(reverse[5], 3) << "the last source node wins";
    EXPECT_EQ(SkeletonFindNode(destination, 1003), 3);
    EXPECT_EQ(SkeletonFindNode(destination, 1), -1);
}

TEST_F(Skeletons, GlobalAndLocalChains)
{
    Skeleton* skeleton = Keep(torvelfixtures::GenericSkeleton(allocator, 40));
    SkeletonPose* local = Keep(torvelfixtures::GenericLocalPose(skeleton, allocator));
    SkeletonPose* global = Keep(CreateSkeletonPose(skeleton, allocator));
    SkeletonPoseComputeGlobal(skeleton, local, global);
    // Node 39 hangs under 12, under 3, under 2, 1, 0: its global is the product down the path.
    xform expected = local->m_X[0];
    // The parent's global stands on the left and the child's local on the right. Swapping the
    // operands would apply the transforms in the wrong order.
    for (std::int32_t n : {1, 2, 3, 12, 39})
        expected = math::xformMul(expected, local->m_X[n]);
    ExpectNear(global->m_X[39].t, expected.t, 1e-5f, "t");
    ExpectSameRotation(global->m_X[39].q, expected.q, 1e-6f);

    // A chain with index = stop recomputes that node only.
    SkeletonPose* partial = Keep(CreateSkeletonPose(skeleton, allocator));
    SkeletonPoseCopy(global, partial);
    // Both nodes are spoiled on purpose. Node 12 shows whether the call touches the parent, and
    // node 39 shows that its new value is built from whatever the parent holds at that moment.
    partial->m_X[12] = xform();
    partial->m_X[39] = xform();
    SkeletonPoseComputeGlobal(skeleton, local, partial, 39, 39);
    EXPECT_EQ(partial->m_X[12], xform()) << "the parent is not recomputed";
    EXPECT_EQ(partial->m_X[39], math::xformMul(xform(), local->m_X[39]));
    // With the stop an ancestor, the nodes from it down are.
    SkeletonPoseComputeGlobal(skeleton, local, partial, 39, 12);
    // Node 12 is rebuilt first from node 3, whose global is still the copied one, and node 39 then
    // follows from it. That repairs both spoiled nodes.
    ExpectNear(partial->m_X[39].t, global->m_X[39].t, 1e-6f);

    // Rotations only.
    SkeletonPose* rotations = Keep(CreateSkeletonPose(skeleton, allocator));
    // A stop of -1 matches no node, so the chain runs up to and including the root. Translations
    // are not written and keep the zeros of a fresh pose.
    SkeletonPoseComputeGlobalQ(skeleton, local, rotations, 39, -1);
    ExpectSameRotation(rotations->m_X[39].q, global->m_X[39].q, 1e-6f);
    EXPECT_EQ(rotations->m_X[39].t, float4(0, 0, 0, 0));

    // Back to local along the chain, stopping after the stop node.
    SkeletonPose* back = Keep(CreateSkeletonPose(skeleton, allocator));
    SkeletonPoseComputeLocal(skeleton, global, back, 39, 3);
    // These are the nodes on the path from 39 up to the stop, with the stop itself included. Node
    // 3 needs the global of its parent 2, which is read but not converted.
    for (std::int32_t n : {3, 12, 39})
    {
        ExpectNear(back->m_X[n].t, local->m_X[n].t, 1e-5f, "local t");
        ExpectSameRotation(back->m_X[n].q, local->m_X[n].q, 1e-6f);
    }
    EXPECT_EQ(back->m_X[2], xform()) << "above the stop nothing changes";
    SkeletonPoseComputeLocal(skeleton, global, back, 12, 12);
    SkeletonPose* backQ = Keep(CreateSkeletonPose(skeleton, allocator));
    SkeletonPoseComputeLocalQ(skeleton, global, backQ, 39, -1);
    ExpectSameRotation(backQ->m_X[1].q, local->m_X[1].q, 1e-6f);
    // The root has no parent to divide out, so local and global rotation are the same value and
    // can be compared exactly.
    EXPECT_EQ(backQ->m_X[0].q, global->m_X[0].q) << "the root copies its rotation";
    EXPECT_EQ(backQ->m_X[1].t, float4(0, 0, 0, 0));
}

TEST_F(Skeletons, DegreesOfFreedomAndAlignment)
{
    Skeleton* skeleton = Keep(torvelfixtures::GenericSkeleton(allocator, 4));
    SkeletonPose* pose = Keep(CreateSkeletonPose(skeleton, allocator));
    // Node 2 has no axes: the tangent form, no limits.
    EXPECT_EQ(SkeletonGetDoF(skeleton, pose, 2), float4(0, 0, 0, 0));
    SkeletonSetDoF(skeleton, pose, float4(0, 0, 0, 0), 2);
    EXPECT_EQ(pose->m_X[2].q, float4(0, 0, 0, 1));
    pose->m_X[2].q = math::normalize(float4(0.2f, 0, 0, 1));
    // In the tangent form the x degree of freedom is x / w. Normalising scales both alike, so the
    // 0.2 that went in comes back.
    EXPECT_NEAR(SkeletonGetDoF(skeleton, pose, 2).x, 0.2f, 1e-6);

    // Node 1 has axes: a round trip through them.
    skeleton->m_AxesArray[1].m_Type = 1;
    skeleton->m_AxesArray[1].m_Limit = math::Limit(float4(-1, -1, -1, 0), float4(1, 1, 1, 0));
    // The three values lie inside the limits of -1 to 1 set just above. The round trip therefore
    // tests the conversion and not the behaviour at a limit.
    SkeletonSetDoF(skeleton, pose, float4(0.3f, -0.2f, 0.1f, 0), 1);
    const float4 dof = SkeletonGetDoF(skeleton, pose, 1);
    ExpectNear(dof, float4(0.3f, -0.2f, 0.1f, 0), 1e-4f);

    // Alignment: a pure twist about x leaves the x axis in place; a swing is turned back.
    const float4 reference = math::normalize(float4(0, 0, 0.3f, 1));
    // The twist is multiplied on the right, so it turns about the x axis of the reference's own
    // frame and leaves the direction of that axis unchanged.
    float4 twisted = math::normalize(math::quatMul(reference, math::normalize(float4(0.5f, 0, 0, 1))));
    const float4 before = twisted;
    SkeletonAlign(skeleton, reference, twisted, 1);
    ExpectSameRotation(twisted, before, 1e-6f);
    float4 swung = math::normalize(float4(0, 0.4f, 0, 1));
    SkeletonAlign(skeleton, reference, swung, 1);
    // Only the direction of the x axis is compared. Alignment removes swing and leaves twist
    // alone, so the full rotations need not match.
    ExpectNear(math::quatXcos(swung), math::quatXcos(reference), 1e-5f, "x axis");
    float4 untouched = swung;
    SkeletonAlign(skeleton, float4(0, 0, 0, 1), untouched, 2);
    EXPECT_EQ(untouched, swung) << "a node without axes is left alone";
}

TEST_F(Skeletons, TwoBoneIKReachesAndWeightZeroKeepsLocals)
{
    Skeleton* skeleton = Keep(torvelfixtures::LimbSkeleton(allocator));
    struct Case
    {
        float4 goal;
        float weight;
    };
    const Case cases[] = {
        {float4(1.2f, 0.3f, 0.6f, 0), 1.0f}, {float4(0.5f, 1.8f, -0.4f, 0), 1.0f}, {float4(1.2f, 0.3f, 0.6f, 0), 0.0f}};
    for (const Case& c : cases)
    {
        SkeletonPose* local = Keep(torvelfixtures::LimbLocalPose(skeleton, allocator));
        SkeletonPose* global = Keep(CreateSkeletonPose(skeleton, allocator));
        SkeletonPoseComputeGlobal(skeleton, local, global);
        // The solver writes its result into the local pose, so the rotations needed for the weight
        // 0 comparison have to be saved before the call.
        const xform topBefore = local->m_X[Limb::kTop], middleBefore = local->m_X[Limb::kMiddle];
        Skeleton2BoneIK(skeleton, Limb::kTop, Limb::kMiddle, Limb::kEnd, c.goal, c.weight, local, global);
        // The globals are rebuilt from the solved locals into a separate pose. The check thus
        // covers the local rotations themselves and does not rely on what the solver left in the
        // global pose.
        SkeletonPose* check = Keep(CreateSkeletonPose(skeleton, allocator));
        SkeletonPoseComputeGlobal(skeleton, local, check);
        if (c.weight == 1)
            ExpectNear(check->m_X[Limb::kEnd].t, c.goal, 1e-5f, "end at the goal");
        else
        {
            ExpectSameRotation(local->m_X[Limb::kTop].q, topBefore.q, 1e-6f);
            ExpectSameRotation(local->m_X[Limb::kMiddle].q, middleBefore.q, 1e-6f);
        }
    }
    // Out of reach: straightened and pointing at the goal.
    SkeletonPose* local = Keep(torvelfixtures::LimbLocalPose(skeleton, allocator));
    SkeletonPose* global = Keep(CreateSkeletonPose(skeleton, allocator));
    SkeletonPoseComputeGlobal(skeleton, local, global);
    const float4 far(5, 1, 0, 0);
    Skeleton2BoneIK(skeleton, Limb::kTop, Limb::kMiddle, Limb::kEnd, far, 1, local, global);
    SkeletonPoseComputeGlobal(skeleton, local, global);
    const float4 A = global->m_X[Limb::kTop].t, C = global->m_X[Limb::kEnd].t;
    const float reach = math::length3(C - A);
    // The longest reach is the sum of the bone lengths: |(1, 0, 0.1)| is about 1.005, and with the
    // second bone of length 1 that makes about 2.005.
    EXPECT_NEAR(reach, math::length3(float4(1, 0, 0.1f, 0)) + 1.0f, 1e-4);
    ExpectNear(math::normalize3(C - A), math::normalize3(far - A), 1e-5f, "direction");
}

TEST_F(Skeletons, TwoBoneIKOnCollinearBonesStaysFinite)
{
    Skeleton* skeleton = Keep(torvelfixtures::LimbSkeleton(allocator));
    SkeletonPose* local = Keep(torvelfixtures::LimbLocalPose(skeleton, allocator));
    // Removing the small z offset puts both bones on one line. They then span no plane, and a bend
    // axis taken from their cross product would have zero length, which turns into NaN when
    // normalised.
    local->m_X[Limb::kMiddle].t = float4(1, 0, 0, 0);
    SkeletonPose* global = Keep(CreateSkeletonPose(skeleton, allocator));
    SkeletonPoseComputeGlobal(skeleton, local, global);
    Skeleton2BoneIK(skeleton, Limb::kTop, Limb::kMiddle, Limb::kEnd, float4(1, 1.5f, 0, 0), 1, local, global);
    for (std::int32_t n = 0; n < Limb::kCount; ++n)
        for (int lane = 0; lane < 4; ++lane)
        {
            EXPECT_TRUE(std::isfinite(local->m_X[n].q[lane]));
            EXPECT_TRUE(std::isfinite(global->m_X[n].t[lane]));
        }
}

TEST_F(Skeletons, AdjustLengthStretchesNearAndPastReach)
{
    Skeleton* skeleton = Keep(torvelfixtures::LimbSkeleton(allocator));
    struct Case
    {
        float stretch;
        float reachRatio;
        float factor;
    };
    // The chain is straight along x here, 2 long.
    const Case cases[] = {{0.1f, 1.0f, 1.025f}, {0.1f, 0.85f, 1.0f}, {0.1f, 1.5f, 1.1f}, {0.0f, 1.5f, 1.0f}};
    for (const Case& c : cases)
    {
        SkeletonPose* local = Keep(torvelfixtures::LimbLocalPose(skeleton, allocator));
        local->m_X[Limb::kMiddle].t = float4(1, 0, 0, 0);
        SkeletonPose* global = Keep(CreateSkeletonPose(skeleton, allocator));
        SkeletonPoseComputeGlobal(skeleton, local, global);
        // The goal lies straight ahead of the top joint at the given multiple of the chain's
        // length of 2, so a ratio of 1.5 puts it 3 away.
        const float4 goal = global->m_X[Limb::kTop].t + float4(2 * c.reachRatio, 0, 0, 0);
        Skeleton2BoneAdjustLength(skeleton, Limb::kTop, Limb::kMiddle, Limb::kEnd, goal, c.stretch, local, global);
        // Both offsets start at 1 along x, so the component read back is the factor itself. With a
        // stretch of 0.1 the factor is 1 at a ratio of 0.85, already 1.025 at exactly full reach,
        // and no more than 1.1 at 1.5. A stretch of 0 leaves the lengths alone.
        EXPECT_NEAR(local->m_X[Limb::kMiddle].t.x, c.factor, 1e-5) << c.stretch << " " << c.reachRatio;
        EXPECT_NEAR(local->m_X[Limb::kEnd].t.x, c.factor, 1e-5);
        // Only the two bones below the top joint grow. The top joint's own offset from its parent
        // must stay exact, or the whole limb would shift.
        EXPECT_EQ(local->m_X[Limb::kTop].t, float4(0, 1, 0, 0));
    }
}
