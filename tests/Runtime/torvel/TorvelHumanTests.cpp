// The humanoid layer on the synthetic humanoid: description defaults and tables, pose
// operations, muscles to skeleton rotations, retargeting through the centre of mass, full-body
// IK and look-at, and the twist and end-bone corrections.
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/torvel/human/human.h"
#include "Runtime/torvel/memory.h"
#include "tests/Support/TorvelSkeletons.h"

using math::float4;
using math::xform;
using namespace torvel;
using namespace torvel::human;
using skeleton::SkeletonPose;

namespace
{
// The w lane is compared as well, and signs count: q and −q differ here. Use ExpectSameRotation
// where either sign is acceptable.
void ExpectNear(const float4& a, const float4& b, float tolerance, const char* what = "")
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << what << " lane " << i;
}
void ExpectSameRotation(const float4& a, const float4& b, float tolerance, const char* what = "")
{
    EXPECT_NEAR(std::fabs(math::dot(a, b)), 1.0f, tolerance) << what;
}
// Rounding can push the dot product of two unit vectors just past 1, where acos returns a
// non-number, hence the clamp. The result is in radians from 0 to π, and w is ignored.
float AngleBetween(const float4& a, const float4& b)
{
    return std::acos(math::clamp(math::dot3(math::normalize3(a), math::normalize3(b)), -1, 1));
}

// A pose with distinct values everywhere.
HumanPose SamplePose()
{
    HumanPose pose;
    // Values repeat every 17 muscles and run from −0.08 to 0.08. Muscle 34 gets −0.08 and muscle
    // 43 gets 0.01, so the swap checked in the mirror test is visible, while muscle 8 is 0.
    for (int i = 0; i < kLastDoF; ++i)
        pose.m_DoFArray[i] = 0.01f * float(i % 17) - 0.08f;
    for (int i = 0; i < hand::s_DoFCount; ++i)
    {
        // The hands get opposite signs and different steps. Element 5 is 0.10 on the left and
        // −0.15 on the right, so a swap of hands can be told from a plain copy.
        pose.m_LeftHandPose.m_DoFArray[i] = 0.02f * float(i);
        pose.m_RightHandPose.m_DoFArray[i] = -0.03f * float(i);
    }
    pose.m_RootX =
        xform(float4(0.3f, 0.9f, -0.2f, 0), math::normalize(float4(0.1f, 0.3f, -0.05f, 1)), float4(1, 1, 1, 1));
    for (int g = 0; g < kLastGoal; ++g)
    {
        pose.m_GoalArray[g].m_X = xform(float4(0.1f * float(g), 0.5f, 0.2f, 0),
                                        math::normalize(float4(0.2f, -0.1f * float(g), 0.3f, 1)), float4(1, 1, 1, 1));
        // Weights grow with the goal index, so a weight that moved to another goal would no longer
        // match its old slot.
        pose.m_GoalArray[g].m_WeightT = 0.1f * float(g + 1);
        pose.m_GoalArray[g].m_WeightR = 0.2f * float(g + 1);
    }
    return pose;
}

// Goal weights and the scales of the transforms are not compared. That is why a mirrored or
// weighted pose can pass although those parts follow other rules; tests that care about them check
// them separately.
void ExpectSamePose(const HumanPose& a, const HumanPose& b, float tolerance)
{
    for (int i = 0; i < kLastDoF; ++i)
        EXPECT_NEAR(a.m_DoFArray[i], b.m_DoFArray[i], tolerance) << "muscle " << i;
    for (int i = 0; i < hand::s_DoFCount; ++i)
        EXPECT_NEAR(a.m_LeftHandPose.m_DoFArray[i], b.m_LeftHandPose.m_DoFArray[i], tolerance);
    for (int g = 0; g < kLastGoal; ++g)
    {
        ExpectNear(a.m_GoalArray[g].m_X.t, b.m_GoalArray[g].m_X.t, tolerance, "goal t");
        ExpectSameRotation(a.m_GoalArray[g].m_X.q, b.m_GoalArray[g].m_X.q, tolerance, "goal q");
    }
    ExpectNear(a.m_RootX.t, b.m_RootX.t, tolerance, "root t");
    ExpectSameRotation(a.m_RootX.q, b.m_RootX.q, tolerance, "root q");
}

// GoogleTest builds a new fixture for each TEST_F, so tests may edit the human's scale or bone
// indices without affecting one another.
struct Humanoid : ::testing::Test
{
    Humanoid() : allocator(4096)
    {
        human = torvelfixtures::SyntheticHumanoid(allocator);
        local = skeleton::CreateSkeletonPose(human->m_Skeleton.Get(), allocator);
        global = skeleton::CreateSkeletonPose(human->m_Skeleton.Get(), allocator);
        scratch = skeleton::CreateSkeletonPose(human->m_Skeleton.Get(), allocator);
    }
    // Skeleton calls take node numbers, not human bone numbers. An unmapped bone gives −1, so the
    // result may index a pose only for mapped bones.
    std::int32_t Node(std::int32_t bone) const { return human->m_HumanBoneIndex[bone]; }
    // Recomputes global from local. The retargeting tests call it after RetargetTo, before they
    // read global positions or rotations.
    void Globals() { skeleton::SkeletonPoseComputeGlobal(human->m_Skeleton.Get(), local, global); }

    // The human and the poses are created from this allocator and are not deleted one by one, so
    // the pointers below are valid only as long as the fixture lives.
    memory::ChainedAllocator allocator;
    Human* human;
    SkeletonPose* local;
    SkeletonPose* global;
    SkeletonPose* scratch;
};
} // namespace

TEST(HumanDescription, DefaultsAndTables)
{
    const Human human;
    float sum = 0;
    for (int b = 0; b < kLastBone; ++b)
    {
        sum += human.m_HumanBoneMass[b];
        // An index of −1 marks a bone as unmapped, so a fresh description maps nothing until a
        // skeleton is assigned.
        EXPECT_EQ(human.m_HumanBoneIndex[b], -1);
        EXPECT_EQ(human.m_ColliderIndex[b], -1);
    }
    EXPECT_NEAR(sum, 1.0f, 1e-6);
    EXPECT_EQ(human.m_HumanBoneMass[kLeftEye], 0.0f);
    EXPECT_EQ(human.m_HumanBoneMass[kJaw], 0.0f);
    // Masses are stored as shares of the whole: 24 parts out of 82.5, about 0.291. Changing one
    // share means rebalancing the others, or the sum checked above leaves 1.
    EXPECT_NEAR(human.m_HumanBoneMass[kChest], 24 / 82.5f, 1e-7);
    EXPECT_EQ(human.m_Scale, 1.0f);
    EXPECT_EQ(human.m_ArmStretch, 0.05f);
    const hand::Hand hand;
    for (std::int32_t index : hand.m_HandBoneIndex)
        EXPECT_EQ(index, -1);

    EXPECT_STREQ(BoneName(kRightLowerArm), "RightLowerArm");
    EXPECT_STREQ(BoneName(kJaw), "Jaw");
    EXPECT_STREQ(MuscleName(21), "Left Lower Leg Stretch");
    EXPECT_STREQ(MuscleName(51), "Right Hand In-Out");
    EXPECT_STREQ(hand::FingerName(4), "Little");
    EXPECT_STREQ(hand::PhalangeName(1), "Intermediate");
    EXPECT_STREQ(hand::FingerDoFName(1), "Spread");
    EXPECT_EQ(HumanGetGoalOrientationOffset(kRightFootGoal), HumanGetGoalOrientationOffset(kLeftFootGoal));
    EXPECT_FALSE(HumanGetGoalOrientationOffset(kRightHandGoal) == HumanGetGoalOrientationOffset(kLeftHandGoal));
    // With w at 0 this is a half turn about the diagonal between x and z. The comparison is exact,
    // so the stored constant has to be the six-digit 0.707107 and not a computed square root of
    // one half.
    EXPECT_EQ(HumanGetGoalOrientationOffset(kLeftHandGoal), float4(0.707107f, 0, 0.707107f, 0));
}

TEST(HumanDescription, MaskHasLegs)
{
    HumanPoseMask legs;
    // These 16 bits alone must be enough, which shows that the check asks for no other part of the
    // mask.
    for (int i = 19; i <= 34; ++i)
        legs.set(i);
    EXPECT_TRUE(MaskHasLegs(legs));
    // The missing bits are the first and last of 19–26 and of 27–34. Taking one out of an
    // otherwise full mask must fail the check, so an off-by-one at either end of a run is noticed.
    for (int missing : {19, 26, 27, 34})
    {
        HumanPoseMask full(true);
        full.reset(missing);
        EXPECT_FALSE(MaskHasLegs(full)) << missing;
    }
    EXPECT_FALSE(MaskHasLegs(HumanPoseMask()));
}

TEST(HumanPoses, MirrorTwiceRestoresAndWeightsStay)
{
    const HumanPose original = SamplePose();
    HumanPose pose = original;
    // Source and destination are the same object, so the mirror must not read a left value after
    // overwriting it with the right one.
    HumanPoseMirror(pose, pose);
    // Weights belong to the slot and stay, while the transforms change sides: goal 0 keeps its
    // weight of 0.1 but takes its position from goal 1, with x negated from 0.1 to −0.1.
    EXPECT_EQ(pose.m_GoalArray[0].m_WeightT, original.m_GoalArray[0].m_WeightT);
    EXPECT_EQ(pose.m_GoalArray[3].m_WeightR, original.m_GoalArray[3].m_WeightR);
    EXPECT_NEAR(pose.m_GoalArray[0].m_X.t.x, -original.m_GoalArray[1].m_X.t.x, 1e-7);
    EXPECT_EQ(pose.m_DoFArray[34], original.m_DoFArray[43]) << "limb muscles swap";
    EXPECT_EQ(pose.m_DoFArray[1], -original.m_DoFArray[1]);
    EXPECT_EQ(pose.m_DoFArray[12], original.m_DoFArray[12]) << "eyes keep down-up";
    EXPECT_EQ(pose.m_DoFArray[13], -original.m_DoFArray[13]);
    EXPECT_EQ(pose.m_LeftHandPose.m_DoFArray[5], original.m_RightHandPose.m_DoFArray[5]);
    HumanPoseMirror(pose, pose);
    ExpectSamePose(pose, original, 1e-5f);
}

TEST(HumanPoses, SubWeightBlendAndLayers)
{
    const HumanPose p = SamplePose();
    HumanPose scaled = p;
    scaled.m_RootX.s = float4(2, 2, 2, 2);
    HumanPose difference;
    // Subtracting a pose from itself must give the neutral difference: zero translation, an
    // identity rotation rather than a zero quaternion, and unit scale although the input scale was
    // 2.
    HumanPoseSub(difference, scaled, scaled);
    ExpectNear(difference.m_RootX.t, float4(0, 0, 0, 0), 1e-6f);
    ExpectNear(difference.m_RootX.q, float4(0, 0, 0, 1), 1e-6f);
    EXPECT_EQ(difference.m_RootX.s, float4(1, 1, 1, 1));
    for (float dof : difference.m_DoFArray)
        EXPECT_EQ(dof, 0.0f);

    // Add undoes Sub.
    HumanPose a = SamplePose(), b = SamplePose();
    HumanPoseMirror(b, b);
    HumanPoseSub(difference, a, b);
    HumanPose sum;
    // The base comes first and the difference second. Rotations do not commute, so swapping the
    // arguments would not give a back in general.
    HumanPoseAdd(sum, b, difference);
    ExpectSamePose(sum, a, 1e-5f);

    // One pose at weight 0.5: halfway rotations, half positions.
    const HumanPose* inputs[] = {&p};
    const float half[] = {0.5f};
    HumanPose blended;
    HumanPoseBlend(blended, inputs, half, 1);
    ExpectNear(blended.m_RootX.t, p.m_RootX.t * 0.5f, 1e-6f);
    // The weights add up to only 0.5, and the missing half is filled with identity: half of q plus
    // 0.5 in w, then normalised. Positions and muscles have nothing added and simply shrink, so
    // muscle 5 goes from −0.03 to −0.015.
    const float4 halfway = math::normalize(p.m_RootX.q * 0.5f + float4(0, 0, 0, 0.5f));
    ExpectSameRotation(blended.m_RootX.q, halfway, 1e-6f);
    EXPECT_NEAR(blended.m_DoFArray[5], p.m_DoFArray[5] * 0.5f, 1e-7);
    HumanPoseBlend(blended, inputs, half, 0);
    EXPECT_EQ(blended.m_RootX.q, float4(0, 0, 0, 1)) << "no input: identity rotations";

    // Weighting at 1 keeps everything but scales.
    HumanPose weighted;
    HumanPoseWeight(weighted, p, 1);
    ExpectSamePose(weighted, p, 1e-6f);

    // Override layer: 1 copies the selected parts, 0 changes nothing.
    HumanPoseMask mask;
    mask.set(kMaskRootIndex);
    mask.set(kMaskDoFStartIndex + 7);
    mask.set(kMaskLeftHand);
    HumanPose target;
    // Weight 0 is tried first, while the target is still at its defaults, so a leak from p would
    // show as a nonzero muscle 7.
    HumanPoseAddOverrideLayer(target, p, 0, mask);
    EXPECT_EQ(target.m_DoFArray[7], 0.0f);
    HumanPoseAddOverrideLayer(target, p, 1, mask);
    EXPECT_EQ(target.m_DoFArray[7], p.m_DoFArray[7]);
    EXPECT_EQ(target.m_DoFArray[8], 0.0f);
    EXPECT_EQ(target.m_RootX, p.m_RootX);
    EXPECT_EQ(target.m_LeftHandPose.m_DoFArray[3], p.m_LeftHandPose.m_DoFArray[3]);
    EXPECT_EQ(target.m_RightHandPose.m_DoFArray[3], 0.0f);
    // This adds to what the override layer left behind. Muscle 7 already equals p's −0.01, and
    // half of p on top makes −0.015, hence the factor 1.5.
    HumanPoseAddAdditiveLayer(target, p, 0.5f, mask);
    EXPECT_NEAR(target.m_DoFArray[7], 1.5f * p.m_DoFArray[7], 1e-7);

    // Masked copy: unselected parts cleared or identity.
    HumanPose copy = SamplePose();
    HumanPoseMask only;
    only.set(kMaskGoalStartIndex + 2);
    only.set(kMaskDoFStartIndex + 3);
    HumanPoseCopy(copy, p, only);
    EXPECT_EQ(copy.m_DoFArray[3], p.m_DoFArray[3]);
    EXPECT_EQ(copy.m_DoFArray[4], 0.0f);
    EXPECT_EQ(copy.m_GoalArray[2].m_X, p.m_GoalArray[2].m_X);
    EXPECT_EQ(copy.m_GoalArray[1].m_X, xform());
    EXPECT_EQ(copy.m_RootX, xform());
}

TEST_F(Humanoid, MissingBonesFoldIntoNeighbours)
{
    HumanPose pose = SamplePose();
    const HumanPose before = pose;
    human->m_HumanBoneIndex[kLeftShoulder] = -1;
    human->m_HumanBoneIndex[kNeck] = -1;
    HumanPoseAdjustForMissingBones(human, pose);
    // Only a fraction of the missing shoulder's muscle is passed on to the arm: −0.06 + 0.15 ·
    // −0.08 = −0.072. The second shoulder muscle uses its own factor: −0.05 + 0.28125 · −0.07 =
    // −0.0697.
    EXPECT_NEAR(pose.m_DoFArray[36], before.m_DoFArray[36] + 0.15f * before.m_DoFArray[34], 1e-7);
    EXPECT_NEAR(pose.m_DoFArray[37], before.m_DoFArray[37] + 0.28125f * before.m_DoFArray[35], 1e-7);
    // The source muscles are cleared after the transfer. Otherwise a second adjustment of the same
    // pose would add them again.
    EXPECT_EQ(pose.m_DoFArray[34], 0.0f);
    EXPECT_EQ(pose.m_DoFArray[35], 0.0f);
    // The neck muscle moves over whole, without a factor: 0.02 + (−0.01) = 0.01.
    EXPECT_NEAR(pose.m_DoFArray[10], before.m_DoFArray[10] + before.m_DoFArray[7], 1e-7);
    EXPECT_EQ(pose.m_DoFArray[7], 0.0f);
    EXPECT_EQ(pose.m_DoFArray[3], before.m_DoFArray[3]) << "the chest is mapped";
    EXPECT_EQ(pose.m_DoFArray[44], before.m_DoFArray[44]) << "the right shoulder is mapped";
}

TEST_F(Humanoid, MusclesDriveOnlyTheirAxes)
{
    HumanPose pose;
    for (float& dof : pose.m_DoFArray)
        dof = 0.3f;
    // The source is the first argument and the destination the second. The copy gives local its
    // starting pose, which matters because the muscles never write the hips.
    skeleton::SkeletonPoseCopy(human->m_SkeletonPose.Get(), local);
    Human2SkeletonPose(human, pose, local);
    EXPECT_EQ(local->m_X[Node(kHips)].q, float4(0, 0, 0, 1)) << "the hips are never set from muscles";
    // Reading the joint back as DoF undoes the muscle conversion, so each lane shows the 0.3 that
    // was put in, or 0 where no muscle drives that axis.
    const float4 knee = skeleton::SkeletonGetDoF(human->m_Skeleton.Get(), local, Node(kLeftLowerLeg));
    EXPECT_NEAR(knee.y, 0.0f, 1e-5) << "no muscle on the knee's y axis";
    EXPECT_NEAR(knee.x, 0.3f, 1e-4);
    EXPECT_NEAR(knee.z, 0.3f, 1e-4);
    const float4 toes = skeleton::SkeletonGetDoF(human->m_Skeleton.Get(), local, Node(kLeftToes));
    EXPECT_NEAR(toes.x, 0.0f, 1e-5);
    EXPECT_NEAR(toes.z, 0.3f, 1e-4);
}

TEST_F(Humanoid, RetargetPutsTheCentreOfMassOnTheRoot)
{
    HumanPose pose = SamplePose();
    HumanPose out;
    RetargetTo(human, &pose, nullptr, xform(), &out, local, global);
    Globals();
    // The centre is computed from global, so it is meaningful only after Globals() has followed
    // the retargeting. It should land on the sample root position (0.3, 0.9, −0.2).
    const float4 centre = HumanComputeMassCenter(human, global);
    ExpectNear(centre, pose.m_RootX.t, 1e-5f, "centre of mass");
    EXPECT_EQ(local->m_X[0], out.m_RootX);
    // Foot goals move back along their own x axis by the foot's length; hands stay.
    const float footLength = human->m_Skeleton->m_AxesArray[Node(kLeftFoot) - 1].m_Length;
    const xform& given = pose.m_GoalArray[kLeftFootGoal].m_X;
    ExpectNear(out.m_GoalArray[kLeftFootGoal].m_X.t, given.t + math::quatMulVec(given.q, float4(-footLength, 0, 0, 0)),
               1e-6f, "foot goal");
    ExpectNear(out.m_GoalArray[kLeftHandGoal].m_X.t, pose.m_GoalArray[kLeftHandGoal].m_X.t, 1e-6f, "hand goal");
    // The input weight of goal 1 is 0.4 of rotation and 0.2 of position, yet the output keeps its
    // default. A caller who wants the solver to follow a goal has to set the weight after
    // retargeting.
    EXPECT_EQ(out.m_GoalArray[1].m_WeightT, 0.0f) << "goal weights are not written";

    // Scale 2 doubles root and goal positions before x applies.
    human->m_Scale = 2;
    HumanPose doubled;
    RetargetTo(human, &pose, nullptr, xform(), &doubled, local, global);
    // With scale 2 the root moves from (0.3, 0.9, −0.2) to (0.6, 1.8, −0.4). Rotations are
    // unaffected by the scale.
    ExpectNear(doubled.m_RootX.t, pose.m_RootX.t * 2.0f, 1e-6f, "root");
    ExpectNear(doubled.m_GoalArray[kRightHandGoal].m_X.t, pose.m_GoalArray[kRightHandGoal].m_X.t * 2.0f, 1e-6f, "goal");
    ExpectSameRotation(doubled.m_RootX.q, pose.m_RootX.q, 1e-6f);
}

TEST_F(Humanoid, RetargetWithASecondPoseTakesItsLimbs)
{
    HumanPose a = SamplePose(), b;
    b.m_DoFArray[39] = 0.5f; // left forearm
    b.m_GoalArray[kLeftHandGoal].m_X.t = float4(1, 2, 3, 0);
    HumanPose out;
    RetargetTo(human, &a, &b, xform(), &out, local, global);
    EXPECT_EQ(out.m_DoFArray[39], 0.5f);
    // Muscle 0 is −0.08 in a and 0 in b, and the output holds 0. The second pose therefore
    // supplies this body muscle too, while the root checked below still comes from a.
    EXPECT_EQ(out.m_DoFArray[0], 0.0f);
    EXPECT_EQ(out.m_GoalArray[kLeftHandGoal].m_X.t, float4(1, 2, 3, 0));
    EXPECT_EQ(out.m_RootX, a.m_RootX);
}

TEST_F(Humanoid, FullBodySolveReachesAHandGoal)
{
    HumanPose pose;
    pose.m_RootX.t = float4(0, 1, 0, 0);
    HumanPose out;
    RetargetTo(human, &pose, nullptr, xform(), &out, local, global);
    Globals();
    const float4 shoulder = global->m_X[Node(kLeftUpperArm)].t;
    // The goal is placed relative to the retargeted shoulder, about 0.37 away, and has to stay
    // within the arm's reach for the hand to arrive within 1e-4.
    const float4 goal = shoulder + float4(-0.3f, -0.1f, 0.2f, 0);
    out.m_GoalArray[kLeftHandGoal].m_X.t = goal;
    // Retargeting leaves goal weights at 0, so without this line the solver would have no reason
    // to move the hand.
    out.m_GoalArray[kLeftHandGoal].m_WeightT = 1;
    FullBodySolve(human, &out, local, global, scratch);
    Globals();
    ExpectNear(global->m_X[Node(kLeftHand)].t, goal, 1e-4f, "hand");
}

TEST_F(Humanoid, GoalRotationTurnsTheHandAndKeepsItsPlace)
{
    HumanPose pose;
    HumanPose out;
    RetargetTo(human, &pose, nullptr, xform(), &out, local, global);
    Globals();
    const float4 handBefore = global->m_X[Node(kLeftHand)].t;
    // Goal rotations are given in the frame that AddAxis produces, not as raw node rotations. The
    // wanted one is the hand's present rotation in that frame with a turn of about 0.69 radians
    // applied on top.
    const float4 wanted = math::normalize(math::quatMul(
        math::normalize(float4(0.3f, 0.2f, 0, 1)), AddAxis(human, Node(kLeftHand), global->m_X[Node(kLeftHand)].q)));
    out.m_GoalArray[kLeftHandGoal].m_X.q = -wanted; // far hemisphere: turned the short way
    out.m_GoalArray[kLeftHandGoal].m_WeightR = 3;   // acts as 1
    FullBodySolve(human, &out, local, global, scratch);
    Globals();
    ExpectSameRotation(AddAxis(human, Node(kLeftHand), global->m_X[Node(kLeftHand)].q), wanted, 1e-5f);
    ExpectNear(global->m_X[Node(kLeftHand)].t, handBefore, 1e-3f, "the hand stays near its place");
}

TEST_F(Humanoid, LookAtClampKeepsTargetsWithinTheLimit)
{
    struct Case
    {
        float degrees;
        bool reached;
    };
    // The weights used below put the limit somewhere between these two angles, so one target is
    // reached and the other is not.
    const Case cases[] = {{80, true}, {100, false}};
    for (const Case& c : cases)
    {
        // Each case starts from newly retargeted poses, so the eye rotation solved for 80 degrees
        // does not carry over to 100.
        HumanPose pose;
        HumanPose out;
        RetargetTo(human, &pose, nullptr, xform(), &out, local, global);
        Globals();
        // The head looks along −y of its axes frame; the target lies c.degrees off that line.
        const xform head = global->m_X[Node(kHead)];
        const float4 sight = math::quatMulVec(AddAxis(human, Node(kHead), head.q), float4(0, -1, 0, 0));
        // A unit vector at right angles to the line of sight. Mixing the two by cosine and sine
        // gives a direction exactly r away from it; 80 degrees gives 0.174 of sight and 0.985 of
        // side. The sight line must not be vertical, or the cross product vanishes.
        const float4 side = math::normalize3(math::cross(sight, float4(0, 1, 0, 0)));
        const float r = c.degrees * 3.14159265f / 180;
        // The pivot is the midpoint between the eyes, found by rotating the average of their local
        // offsets by the head. This requires the eyes to be direct children of the head.
        const float4 pivot =
            head.t + math::quatMulVec(head.q, (local->m_X[Node(kLeftEye)].t + local->m_X[Node(kRightEye)].t) * 0.5f);
        const float4 target = pivot + (sight * std::cos(r) + side * std::sin(r)) * 2.0f;
        out.m_LookAtPosition = target;
        out.m_LookAtWeight = float4(0.5f, 0, 0, 1);
        FullBodySolve(human, &out, local, global, scratch);
        const std::int32_t eye = Node(kLeftEye);
        const float4 looking = math::quatXcos(AddAxis(human, eye, global->m_X[eye].q));
        // The angle is measured from the left eye itself, not from the pivot, because this eye has
        // to point at the target. The thresholds are about 0.06 degrees for reached and 2.9
        // degrees for not reached.
        const float off = AngleBetween(looking, target - global->m_X[eye].t);
        if (c.reached)
            EXPECT_LT(off, 1e-3f) << c.degrees;
        else
            EXPECT_GT(off, 0.05f) << c.degrees;
    }
}

TEST_F(Humanoid, LookAtTargetAtThePivotTurnsNothing)
{
    HumanPose pose;
    HumanPose out;
    RetargetTo(human, &pose, nullptr, xform(), &out, local, global);
    Globals();
    const std::int32_t eye = Node(kLeftEye);
    // Seen from this eye the target has distance zero and so no direction. Normalising that
    // carelessly would put non-numbers into the rotations, which the loop below looks for in each
    // node.
    out.m_LookAtPosition = global->m_X[eye].t;
    out.m_LookAtWeight = float4(0, 1, 1, 1);
    FullBodySolve(human, &out, local, global, scratch);
    for (std::uint32_t n = 0; n < local->m_Count; ++n)
        for (int lane = 0; lane < 4; ++lane)
            ASSERT_TRUE(std::isfinite(local->m_X[n].q[lane])) << n;
}

TEST_F(Humanoid, TwistAndEndFixKeepTheChildsRotation)
{
    HumanPose pose = SamplePose();
    pose.m_DoFArray[40] = 0.8f;  // left forearm twist
    pose.m_DoFArray[38] = -0.6f; // left arm twist
    HumanPose out;
    RetargetTo(human, &pose, nullptr, xform(), &out, local, global);
    Globals();
    const float4 handBefore = global->m_X[Node(kLeftHand)].q;
    const float4 forearmTwist = skeleton::SkeletonGetDoF(human->m_Skeleton.Get(), local, Node(kLeftLowerArm));
    // Half of the forearm's twist is kept and the hand takes up the difference in its local
    // rotation, which is why its global rotation must come out unchanged.
    HumanFixTwist(human, local, scratch, kLeftLowerArm, kLeftHand, 0.5f);
    Globals();
    ExpectSameRotation(global->m_X[Node(kLeftHand)].q, handBefore, 1e-5f, "hand after twist fix");
    const float4 after = skeleton::SkeletonGetDoF(human->m_Skeleton.Get(), local, Node(kLeftLowerArm));
    EXPECT_NEAR(after.x, 0.5f * forearmTwist.x, 1e-3) << "type 1 axes: the twist is halved";

    const float4 forearmAxisBefore =
        math::quatXcos(AddAxis(human, Node(kLeftLowerArm), global->m_X[Node(kLeftLowerArm)].q));
    local->m_X[Node(kLeftHand)].q =
        math::normalize(math::quatMul(local->m_X[Node(kLeftHand)].q, float4(0.4f, 0, 0, 1)));
    Globals();
    // The hand was turned by hand just above, so a new baseline is needed; handBefore no longer
    // describes the pose.
    const float4 endBefore = global->m_X[Node(kLeftHand)].q;
    HumanFixEndDoF(human, local, scratch, kLeftLowerArm, kLeftHand);
    Globals();
    ExpectSameRotation(global->m_X[Node(kLeftHand)].q, endBefore, 1e-5f, "hand after end fix");
    // Only the direction of the forearm's x axis is compared, because the correction may still
    // roll the forearm about that axis.
    ExpectNear(math::quatXcos(AddAxis(human, Node(kLeftLowerArm), global->m_X[Node(kLeftLowerArm)].q)),
               forearmAxisBefore, 1e-4f, "forearm axis");
}

TEST_F(Humanoid, TwistSolveDoesTheForearmFirst)
{
    HumanPose pose;
    // Both twists have to be nonzero. With either at 0 the two orders could give the same forearm
    // and the last check would prove nothing.
    pose.m_DoFArray[40] = 0.8f;
    pose.m_DoFArray[38] = -0.6f;
    HumanPose out;
    RetargetTo(human, &pose, nullptr, xform(), &out, local, global);
    SkeletonPose* manual = skeleton::CreateSkeletonPose(human->m_Skeleton.Get(), allocator);
    SkeletonPose* reversed = skeleton::CreateSkeletonPose(human->m_Skeleton.Get(), allocator);
    // Both copies are taken before TwistSolve, which changes local in place, so the three runs
    // start from the same pose.
    skeleton::SkeletonPoseCopy(local, manual);
    skeleton::SkeletonPoseCopy(local, reversed);
    TwistSolve(human, local, scratch);
    HumanFixTwist(human, manual, scratch, kLeftLowerArm, kLeftHand, human->m_ForeArmTwist);
    HumanFixTwist(human, manual, scratch, kLeftUpperArm, kLeftLowerArm, human->m_ArmTwist);
    // Correcting the arm first passes part of its twist to the forearm. The forearm step then
    // treats that share as forearm twist and hands some of it on to the hand, so the forearm ends
    // up elsewhere.
    HumanFixTwist(human, reversed, scratch, kLeftUpperArm, kLeftLowerArm, human->m_ArmTwist);
    HumanFixTwist(human, reversed, scratch, kLeftLowerArm, kLeftHand, human->m_ForeArmTwist);
    const std::int32_t forearm = Node(kLeftLowerArm);
    ExpectSameRotation(local->m_X[forearm].q, manual->m_X[forearm].q, 1e-6f, "forearm first");
    // This guards the check above: if the two orders gave nearly the same forearm, matching the
    // manual result would say nothing about the order TwistSolve uses.
    EXPECT_LT(std::fabs(math::dot(local->m_X[forearm].q, reversed->m_X[forearm].q)), 1 - 1e-5f)
        << "the other order gives another forearm";
}
