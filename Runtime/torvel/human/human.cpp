/*
 * Combines humanoid poses and turns them into skeleton degrees of freedom. Muscles are treated as
 * plain floats, while the root and goal transforms go through the xform helpers. The pose
 * functions work on poses alone, some with a mask that chooses the parts.
 * HumanPoseAdjustForMissingBones belongs after them and before Human2SkeletonPose, which finds
 * each bone's node and muscles through tables and skips absent bones. Apart from constant tables,
 * nothing is kept between calls.
 */
#include "Runtime/torvel/human/human.h"

#include "Runtime/torvel/generic/lsb.h"

namespace torvel
{
namespace hand
{
namespace
{
// These three tables are indexed directly by the enums in hand.h, so their strings must stay in
// enum order.
const char* const kFingerNames[s_FingerCount] = {"Thumb", "Index", "Middle", "Ring", "Little"};
const char* const kPhalangeNames[s_PhalangeCount] = {"Proximal", "Intermediate", "Distal"};
const char* const kFingerDoFNames[s_DoFPerFinger] = {"1 Stretched", "Spread", "2 Stretched", "3 Stretched"};
} // namespace

const char* FingerName(std::uint32_t finger)
{
    return kFingerNames[finger];
}
const char* PhalangeName(std::uint32_t phalange)
{
    return kPhalangeNames[phalange];
}
const char* FingerDoFName(std::uint32_t dof)
{
    return kFingerDoFNames[dof];
}

void HandPoseCopy(const HandPose* source, HandPose* destination)
{
    for (int i = 0; i < s_DoFCount; ++i)
        destination->m_DoFArray[i] = source->m_DoFArray[i];
}

// Writes one DoF set per finger bone that has a node. For the ring finger's intermediate bone (f =
// 3, p = 1) the node is entry 3 × 3 + 1 = 10 and the muscle is 3 × 4 + 2 = 14.
void Hand2SkeletonPose(const Hand* hand, const skeleton::Skeleton* skeleton, const HandPose* pose,
                       skeleton::SkeletonPose* skeletonPose)
{
    for (int f = 0; f < s_FingerCount; ++f)
        for (int p = 0; p < s_PhalangeCount; ++p)
        {
            const std::int32_t node = hand->m_HandBoneIndex[f * s_PhalangeCount + p];
            // A missing finger bone is passed over and its muscle has no effect; the other bones
            // of the finger are still posed.
            if (node < 0)
                continue;
            const float* dof = pose->m_DoFArray + f * s_DoFPerFinger;
            const float stretch = p == kProximal
                                      ? dof[kProximalDownUp]
                                      : (p == kIntermediate ? dof[kIntermediateCloseOpen] : dof[kDistalCloseOpen]);
            // Only the proximal bone spreads sideways; the two outer bones get zero on that axis
            // and just open or close.
            const float spread = p == kProximal ? dof[kProximalInOut] : 0.0f;
            // The vector is (x, y, z): spread turns about y, stretch about z, and x stays zero,
            // which agrees with Phalange2DoF.
            skeleton::SkeletonSetDoF(skeleton, skeletonPose, math::float4(0, spread, stretch, 0), node);
        }
}
} // namespace hand

namespace human
{
namespace
{
const char* const kBoneNames[kLastBone] = {
    "Hips",          "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot",
    "RightFoot",     "Spine",        "Chest",         "Neck",         "Head",          "LeftShoulder",
    "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm", "RightLowerArm", "LeftHand",
    "RightHand",     "LeftToes",     "RightToes",     "LeftEye",      "RightEye",      "Jaw"};
// The position of a string is the muscle number used in m_DoFArray and Bone2DoF: "Left Lower Leg
// Stretch" is 21, the first entry in the kLeftLowerLeg row.
const char* const kMuscleNames[kLastDoF] = {"Spine Front-Back",
                                            "Spine Left-Right",
                                            "Spine Twist Left-Right",
                                            "Chest Front-Back",
                                            "Chest Left-Right",
                                            "Chest Twist Left-Right",
                                            "Neck Nod Down-Up",
                                            "Neck Tilt Left-Right",
                                            "Neck Turn Left-Right",
                                            "Head Nod Down-Up",
                                            "Head Tilt Left-Right",
                                            "Head Turn Left-Right",
                                            "Left Eye Down-Up",
                                            "Left Eye In-Out",
                                            "Right Eye Down-Up",
                                            "Right Eye In-Out",
                                            "Jaw Close",
                                            "Jaw Left-Right",
                                            "Left Upper Leg Front-Back",
                                            "Left Upper Leg In-Out",
                                            "Left Upper Leg Twist In-Out",
                                            "Left Lower Leg Stretch",
                                            "Left Lower Leg Twist In-Out",
                                            "Left Foot Up-Down",
                                            "Left Foot Twist In-Out",
                                            "Left Toes Up-Down",
                                            "Right Upper Leg Front-Back",
                                            "Right Upper Leg In-Out",
                                            "Right Upper Leg Twist In-Out",
                                            "Right Lower Leg Stretch",
                                            "Right Lower Leg Twist In-Out",
                                            "Right Foot Up-Down",
                                            "Right Foot Twist In-Out",
                                            "Right Toes Up-Down",
                                            "Left Shoulder Down-Up",
                                            "Left Shoulder Front-Back",
                                            "Left Arm Down-Up",
                                            "Left Arm Front-Back",
                                            "Left Arm Twist In-Out",
                                            "Left Forearm Stretch",
                                            "Left Forearm Twist In-Out",
                                            "Left Hand Down-Up",
                                            "Left Hand In-Out",
                                            "Right Shoulder Down-Up",
                                            "Right Shoulder Front-Back",
                                            "Right Arm Down-Up",
                                            "Right Arm Front-Back",
                                            "Right Arm Twist In-Out",
                                            "Right Forearm Stretch",
                                            "Right Forearm Twist In-Out",
                                            "Right Hand Down-Up",
                                            "Right Hand In-Out"};

// Signs for spine and chest, three muscles each: bending forwards looks the same in a mirror,
// while leaning and twisting sideways reverse.
const float kBodyDoFMirror[6] = {1, -1, -1, 1, -1, -1};
// Neck and head have three signs each, then each eye and the jaw have two. Up-down and closing
// muscles keep their sign, the others flip.
const float kHeadDoFMirror[12] = {1, -1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1};

// Applies f to each body and finger muscle pair. Element i is read before it is written and not
// used again, so out may be a or b. Since f is a plain function pointer, a lambda passed here
// can't capture anything.
void MusclesForEach(HumanPose& out, const HumanPose& a, const HumanPose& b, float (*f)(float, float))
{
    for (int i = 0; i < kLastDoF; ++i)
        out.m_DoFArray[i] = f(a.m_DoFArray[i], b.m_DoFArray[i]);
    for (int i = 0; i < hand::s_DoFCount; ++i)
    {
        out.m_LeftHandPose.m_DoFArray[i] = f(a.m_LeftHandPose.m_DoFArray[i], b.m_LeftHandPose.m_DoFArray[i]);
        out.m_RightHandPose.m_DoFArray[i] = f(a.m_RightHandPose.m_DoFArray[i], b.m_RightHandPose.m_DoFArray[i]);
    }
}

void HandMuscles(float* own, const float* layer, float weight, bool full, bool additive)
{
    for (int i = 0; i < hand::s_DoFCount; ++i)
        own[i] = additive ? own[i] + weight * layer[i] : (full ? layer[i] : (1 - weight) * own[i] + weight * layer[i]);
}

void SwapFloats(float* a, float* b, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const float t = a[i];
        a[i] = b[i];
        b[i] = t;
    }
}

// Reflects a position in the plane x = 0.
math::float4 MirrorT(const math::float4& t)
{
    return t * math::float4(-1, 1, 1, 1);
}
// A reflection in x keeps turns about x and reverses those about y and z, so 30° about y becomes
// −30°. Negating y and z of the quaternion does this without changing its length.
math::float4 MirrorQ(const math::float4& q)
{
    return q * math::float4(1, -1, -1, 1);
}
} // namespace

// Rows follow the Bones order, and the hips row is empty. Each of the 52 muscles appears exactly
// once, so no muscle drives two bones.
const std::int32_t Bone2DoF[kLastBone][3] = {
    {-1, -1, -1}, {18, 19, 20}, {26, 27, 28}, {21, -1, 22}, {29, -1, 30}, {23, 24, -1}, {31, 32, -1}, {0, 1, 2},
    {3, 4, 5},    {6, 7, 8},    {9, 10, 11},  {34, 35, -1}, {43, 44, -1}, {36, 37, 38}, {45, 46, 47}, {39, -1, 40},
    {48, -1, 49}, {41, 42, -1}, {50, 51, -1}, {25, -1, -1}, {33, -1, -1}, {12, 13, -1}, {14, 15, -1}, {16, 17, -1}};
// Hand2SkeletonPose has the same mapping written into its code and doesn't read this table, so a
// change of axes has to be made in both places.
const std::int32_t Phalange2DoF[hand::s_PhalangeCount][3] = {{0, 1, -1}, {2, -1, -1}, {3, -1, -1}};
// Relative masses, not fractions: they add up to 82.5, and the Human constructor divides by their
// sum. The eyes and jaw weigh nothing.
const float HumanBoneDefaultMass[kLastBone] = {12,   10, 10, 4,    4,    0.8f, 0.8f, 2.5f, 24,   1, 4, 0.5f,
                                               0.5f, 2,  2,  1.5f, 1.5f, 0.5f, 0.5f, 0.2f, 0.2f, 0, 0, 0};
const std::int32_t s_HumanGoalInfo[kLastGoal][4] = {{kLeftFoot, kLeftUpperLeg, kLeftLowerLeg, kLeftFoot},
                                                    {kRightFoot, kRightUpperLeg, kRightLowerLeg, kRightFoot},
                                                    {kLeftHand, kLeftUpperArm, kLeftLowerArm, kLeftHand},
                                                    {kRightHand, kRightUpperArm, kRightLowerArm, kRightHand}};

const char* BoneName(std::uint32_t bone)
{
    return kBoneNames[bone];
}
const char* MuscleName(std::uint32_t muscle)
{
    return kMuscleNames[muscle];
}

// Returns a unit quaternion by value. Both feet share one offset, while the hands differ. The goal
// indexes the table directly and must be below kLastGoal.
math::float4 HumanGetGoalOrientationOffset(Goals goal)
{
    static const math::float4 offsets[kLastGoal] = {
        math::float4(0.5f, -0.5f, 0.5f, 0.5f), math::float4(0.5f, -0.5f, 0.5f, 0.5f),
        math::float4(0.707107f, 0, 0.707107f, 0), math::float4(0, 0.707107f, 0, 0.707107f)};
    return offsets[goal];
}

bool MaskHasLegs(const HumanPoseMask& mask)
{
    // Muscle i has mask bit 1 + i, so this tests bits 19 to 26 for the left leg and 27 to 34 for
    // the right. A single clear bit gives false.
    for (int i = 0; i < 8; ++i)
        if (!mask.test(int(kMaskDoFStartIndex) + int(kLeftLegDoFStart) + i) ||
            !mask.test(int(kMaskDoFStartIndex) + int(kRightLegDoFStart) + i))
            return false;
    return true;
}

Human::Human()
{
    // The sum is taken first so that the stored masses are fractions totalling 1: the hips get 12
    // / 82.5, about 0.145. A new table value therefore shifts the share of each bone that has
    // mass.
    float sum = 0;
    for (int i = 0; i < kLastBone; ++i)
        sum += HumanBoneDefaultMass[i];
    for (int i = 0; i < kLastBone; ++i)
    {
        // Zero would name a real skeleton node, so a bone starts out as −1, the value the posing
        // code tests for.
        m_HumanBoneIndex[i] = -1;
        m_HumanBoneMass[i] = HumanBoneDefaultMass[i] / sum;
        m_ColliderIndex[i] = -1;
    }
}

// Resets transforms to identity and muscles to zero. The look-at values, the goal weights and the
// hands' grab fields keep their contents, so this isn't the same as assigning a default HumanPose.
void HumanPoseClear(HumanPose& pose)
{
    pose.m_RootX = math::xform();
    for (HumanGoal& goal : pose.m_GoalArray)
        goal.m_X = math::xform();
    for (float& dof : pose.m_DoFArray)
        dof = 0;
    for (int i = 0; i < hand::s_DoFCount; ++i)
        pose.m_LeftHandPose.m_DoFArray[i] = pose.m_RightHandPose.m_DoFArray[i] = 0;
}

void HumanPoseCopy(HumanPose& destination, const HumanPose& source, bool musclesOnly)
{
    // With musclesOnly the destination keeps its own root and goals, and just the body and finger
    // muscles are replaced.
    if (!musclesOnly)
    {
        destination.m_RootX = source.m_RootX;
        for (int g = 0; g < kLastGoal; ++g)
            destination.m_GoalArray[g].m_X = source.m_GoalArray[g].m_X;
    }
    for (int i = 0; i < kLastDoF; ++i)
        destination.m_DoFArray[i] = source.m_DoFArray[i];
    hand::HandPoseCopy(&source.m_LeftHandPose, &destination.m_LeftHandPose);
    hand::HandPoseCopy(&source.m_RightHandPose, &destination.m_RightHandPose);
}

// Parts whose bit is clear are reset to zero or identity, not left as they were; the layer
// functions, by contrast, leave unselected parts alone. Passing the same pose twice therefore
// strips the unselected parts in place.
void HumanPoseCopy(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask)
{
    // With each bit set there is nothing to reset, so the plain copy gives the same result without
    // a test per element.
    if (mask.all())
    {
        HumanPoseCopy(destination, source, false);
        return;
    }
    for (int i = 0; i < kLastDoF; ++i)
        destination.m_DoFArray[i] = mask.test(kMaskDoFStartIndex + i) ? source.m_DoFArray[i] : 0.0f;
    for (int i = 0; i < hand::s_DoFCount; ++i)
    {
        // One bit stands for a whole hand, so its 20 finger muscles are kept or zeroed together.
        destination.m_LeftHandPose.m_DoFArray[i] =
            mask.test(kMaskLeftHand) ? source.m_LeftHandPose.m_DoFArray[i] : 0.0f;
        destination.m_RightHandPose.m_DoFArray[i] =
            mask.test(kMaskRightHand) ? source.m_RightHandPose.m_DoFArray[i] : 0.0f;
    }
    for (int g = 0; g < kLastGoal; ++g)
        destination.m_GoalArray[g].m_X = mask.test(kMaskGoalStartIndex + g) ? source.m_GoalArray[g].m_X : math::xform();
    destination.m_RootX = mask.test(kMaskRootIndex) ? source.m_RootX : math::xform();
}

// Muscles add up, while transforms are composed with a on the left. Composition depends on order,
// so swapping a and b changes the root and goals even though the muscles stay equal.
void HumanPoseAdd(HumanPose& out, const HumanPose& a, const HumanPose& b)
{
    for (int g = 0; g < kLastGoal; ++g)
        out.m_GoalArray[g].m_X = math::xformMul(a.m_GoalArray[g].m_X, b.m_GoalArray[g].m_X);
    MusclesForEach(out, a, b, [](float x, float y) { return x + y; });
    out.m_RootX = math::xformMul(a.m_RootX, b.m_RootX);
}

// Muscles become a − b and the transforms the delta helper's result for the same operand order, so
// a is the pose and b the reference it is measured from.
void HumanPoseSub(HumanPose& out, const HumanPose& a, const HumanPose& b)
{
    for (int g = 0; g < kLastGoal; ++g)
        out.m_GoalArray[g].m_X = math::xformDelta(a.m_GoalArray[g].m_X, b.m_GoalArray[g].m_X);
    MusclesForEach(out, a, b, [](float x, float y) { return x - y; });
    out.m_RootX = math::xformDelta(a.m_RootX, b.m_RootX);
}

// Scales the pose's strength: a muscle of 0.8 at weight 0.5 becomes 0.4. Transforms can't be
// multiplied through in this way, so they go to xformWeight. The weight isn't clamped here, and
// out may be the input.
void HumanPoseWeight(HumanPose& out, const HumanPose& in, float weight)
{
    for (int g = 0; g < kLastGoal; ++g)
        out.m_GoalArray[g].m_X = lsb::xformWeight(in.m_GoalArray[g].m_X, weight);
    for (int i = 0; i < kLastDoF; ++i)
        out.m_DoFArray[i] = in.m_DoFArray[i] * weight;
    for (int i = 0; i < hand::s_DoFCount; ++i)
    {
        out.m_LeftHandPose.m_DoFArray[i] = in.m_LeftHandPose.m_DoFArray[i] * weight;
        out.m_RightHandPose.m_DoFArray[i] = in.m_RightHandPose.m_DoFArray[i] * weight;
    }
    out.m_RootX = lsb::xformWeight(in.m_RootX, weight);
}

// Mirrors the pose in place. Muscles on the body's midline change sign, paired limbs trade places,
// and the root and goals are reflected in x.
void HumanPoseMirror(HumanPose& pose, const HumanPose&)
{
    for (int i = 0; i < 6; ++i)
        pose.m_DoFArray[kBodyDoFStart + i] *= kBodyDoFMirror[i];
    for (int i = 0; i < 12; ++i)
        pose.m_DoFArray[kHeadDoFStart + i] *= kHeadDoFMirror[i];
    // Left and right limb groups list their muscles in the same order, so exchanging the blocks is
    // enough and no signs change. The arms swap 34–42 with 43–51, the legs 18–25 with 26–33.
    SwapFloats(pose.m_DoFArray + kLeftArmDoFStart, pose.m_DoFArray + kRightArmDoFStart, 9);
    SwapFloats(pose.m_DoFArray + kLeftLegDoFStart, pose.m_DoFArray + kRightLegDoFStart, 8);

    // Goals change sides before the loop below reflects them, so each slot ends with the
    // reflection of the opposite limb's goal.
    const math::xform leftFoot = pose.m_GoalArray[kLeftFootGoal].m_X;
    pose.m_GoalArray[kLeftFootGoal].m_X = pose.m_GoalArray[kRightFootGoal].m_X;
    pose.m_GoalArray[kRightFootGoal].m_X = leftFoot;
    const math::xform leftHand = pose.m_GoalArray[kLeftHandGoal].m_X;
    pose.m_GoalArray[kLeftHandGoal].m_X = pose.m_GoalArray[kRightHandGoal].m_X;
    pose.m_GoalArray[kRightHandGoal].m_X = leftHand;
    for (int g = 0; g < kLastGoal; ++g)
    {
        math::xform& x = pose.m_GoalArray[g].m_X;
        x.t = MirrorT(x.t);
        x.q = MirrorQ(x.q);
        // With w = 0 these are half turns: about y for the feet and about z for the hands. The
        // comparison relies on both foot goals coming before the hand goals in the enum.
        const math::float4 halfTurn = g < kLeftHandGoal ? math::float4(0, 1, 0, 0) : math::float4(0, 0, 1, 0);
        // The half turn is the right-hand operand, and normalizing stops rounding error from
        // building up when a pose is mirrored repeatedly.
        x.q = math::normalize(math::quatMul(x.q, halfTurn));
    }
    pose.m_RootX.t = MirrorT(pose.m_RootX.t);
    pose.m_RootX.q = MirrorQ(pose.m_RootX.q);
    SwapFloats(pose.m_LeftHandPose.m_DoFArray, pose.m_RightHandPose.m_DoFArray, hand::s_DoFCount);
}

// Builds a weighted sum of count poses. The output is cleared before any input is read, so out
// must not be one of the poses. Muscles and positions aren't divided by the total weight: a single
// pose at 0.25 with a muscle of 0.8 yields 0.2. A count of zero gives zero muscles and identity
// rotations.
void HumanPoseBlend(HumanPose& out, const HumanPose* const* poses, const float* weights, std::uint32_t count)
{
    // The rotation starts at zero because it is a running sum; an identity start would count as an
    // extra pose of weight one.
    const math::xform empty(math::float4(0, 0, 0, 0), math::float4(0, 0, 0, 0), lsb::scaleInit());
    for (float& dof : out.m_DoFArray)
        dof = 0;
    for (int i = 0; i < hand::s_DoFCount; ++i)
        out.m_LeftHandPose.m_DoFArray[i] = out.m_RightHandPose.m_DoFArray[i] = 0;
    for (HumanGoal& goal : out.m_GoalArray)
        goal.m_X = empty;
    out.m_RootX = empty;

    auto accumulate = [](math::xform& sum, const math::xform& x, float w) {
        sum.t += x.t * w;
        // q and −q are the same rotation, so each input is aligned with the sum first; otherwise
        // two nearly equal rotations of opposite sign would cancel out.
        sum.q += math::quatAlign(sum.q, x.q) * w;
        sum.s = lsb::scaleAdd(sum.s, x.s, w);
    };
    float total = 0;
    for (std::uint32_t p = 0; p < count; ++p)
    {
        const HumanPose& in = *poses[p];
        const float w = weights[p];
        for (int i = 0; i < kLastDoF; ++i)
            out.m_DoFArray[i] += w * in.m_DoFArray[i];
        for (int i = 0; i < hand::s_DoFCount; ++i)
        {
            out.m_LeftHandPose.m_DoFArray[i] += w * in.m_LeftHandPose.m_DoFArray[i];
            out.m_RightHandPose.m_DoFArray[i] += w * in.m_RightHandPose.m_DoFArray[i];
        }
        for (int g = 0; g < kLastGoal; ++g)
            accumulate(out.m_GoalArray[g].m_X, in.m_GoalArray[g].m_X, w);
        accumulate(out.m_RootX, in.m_RootX, w);
        total += w;
    }
    // Weight that is lacking up to 1 is filled with the identity rotation: weights 0.25 and 0.5
    // leave a rest of 0.25, added to w. Totals of 1 or more add nothing. This pulls rotations
    // towards identity just as muscles fall towards zero.
    const float rest = math::clamp(1 - total, 0, 1);
    // The summed quaternions aren't unit length, so they become rotations only with this
    // normalize, which has to come after the last pose and the rest.
    for (HumanGoal& goal : out.m_GoalArray)
        goal.m_X.q = math::normalize(goal.m_X.q + math::float4(0, 0, 0, rest));
    out.m_RootX.q = math::normalize(out.m_RootX.q + math::float4(0, 0, 0, rest));
}

// Moves the selected parts of pose towards the layer by weight and leaves the others untouched.
// Layers are applied one after another, so a later one covers earlier ones in proportion to its
// weight.
void HumanPoseAddOverrideLayer(HumanPose& pose, const HumanPose& layer, float weight, const HumanPoseMask& mask)
{
    // Written as a negation so that a NaN weight also returns here and can't spread into the pose.
    if (!(weight > 0))
        return;
    // From weight 1 upwards the layer is copied exactly, which avoids rounding and keeps larger
    // weights from overshooting.
    const bool full = weight >= 1;
    for (int i = 0; i < kLastDoF; ++i)
        if (mask.test(kMaskDoFStartIndex + i))
            pose.m_DoFArray[i] =
                full ? layer.m_DoFArray[i] : (1 - weight) * pose.m_DoFArray[i] + weight * layer.m_DoFArray[i];
    if (mask.test(kMaskLeftHand))
        HandMuscles(pose.m_LeftHandPose.m_DoFArray, layer.m_LeftHandPose.m_DoFArray, weight, full, false);
    if (mask.test(kMaskRightHand))
        HandMuscles(pose.m_RightHandPose.m_DoFArray, layer.m_RightHandPose.m_DoFArray, weight, full, false);
    for (int g = 0; g < kLastGoal; ++g)
        if (mask.test(kMaskGoalStartIndex + g))
            pose.m_GoalArray[g].m_X = full ? layer.m_GoalArray[g].m_X
                                           : lsb::xformBlend(pose.m_GoalArray[g].m_X, layer.m_GoalArray[g].m_X, weight);
    if (mask.test(kMaskRootIndex))
        pose.m_RootX = full ? layer.m_RootX : lsb::xformBlend(pose.m_RootX, layer.m_RootX, weight);
}

// Adds the layer on top of the selected parts, so the layer should hold differences, such as those
// from HumanPoseSub, not a whole pose. Weights have no upper limit here: 2 adds the muscles twice.
void HumanPoseAddAdditiveLayer(HumanPose& pose, const HumanPose& layer, float weight, const HumanPoseMask& mask)
{
    if (!(weight > 0))
        return;
    for (int i = 0; i < kLastDoF; ++i)
        if (mask.test(kMaskDoFStartIndex + i))
            pose.m_DoFArray[i] += weight * layer.m_DoFArray[i];
    if (mask.test(kMaskLeftHand))
        HandMuscles(pose.m_LeftHandPose.m_DoFArray, layer.m_LeftHandPose.m_DoFArray, weight, false, true);
    if (mask.test(kMaskRightHand))
        HandMuscles(pose.m_RightHandPose.m_DoFArray, layer.m_RightHandPose.m_DoFArray, weight, false, true);
    for (int g = 0; g < kLastGoal; ++g)
        if (mask.test(kMaskGoalStartIndex + g))
            pose.m_GoalArray[g].m_X =
                math::xformMul(pose.m_GoalArray[g].m_X, lsb::xformWeight(layer.m_GoalArray[g].m_X, weight));
    if (mask.test(kMaskRootIndex))
        pose.m_RootX = math::xformMul(pose.m_RootX, lsb::xformWeight(layer.m_RootX, weight));
}

// Hands the muscles of absent optional bones to a neighbouring bone, since Human2SkeletonPose
// would skip them and the motion would be lost. Each source is zeroed after the transfer, so a
// second call on the same pose changes nothing.
void HumanPoseAdjustForMissingBones(const Human* human, HumanPose& pose)
{
    float* dof = pose.m_DoFArray;
    // The head takes over the neck's three muscles axis by axis: 6, 7, 8 go to 9, 10, 11. This
    // depends on both joints listing nod, tilt and turn in the same order.
    if (human->m_HumanBoneIndex[kNeck] == -1)
    {
        for (int i = 0; i < 3; ++i)
        {
            dof[9 + i] += dof[6 + i];
            dof[6 + i] = 0;
        }
    }
    // The spine takes over the chest in the same way, 3, 4, 5 going to 0, 1, 2.
    if (human->m_HumanBoneIndex[kChest] == -1)
    {
        for (int i = 0; i < 3; ++i)
        {
            dof[0 + i] += dof[3 + i];
            dof[3 + i] = 0;
        }
    }
    if (human->m_HumanBoneIndex[kLeftShoulder] == -1)
    {
        // The upper arm receives only part of the shoulder's value: a shoulder down-up of 1 adds
        // 0.15 to the arm's. Left and right use the same factors.
        dof[36] += 0.15f * dof[34];
        dof[37] += 0.28125f * dof[35];
        dof[34] = dof[35] = 0;
    }
    if (human->m_HumanBoneIndex[kRightShoulder] == -1)
    {
        dof[45] += 0.15f * dof[43];
        dof[46] += 0.28125f * dof[44];
        dof[43] = dof[44] = 0;
    }
}

void Human2SkeletonPose(const Human* human, const HumanPose& pose, skeleton::SkeletonPose* skeletonPose,
                        std::int32_t bone)
{
    const std::int32_t node = human->m_HumanBoneIndex[bone];
    if (node == -1)
        return;
    // The table holds (z, y, x).
    const std::int32_t* muscles = Bone2DoF[bone];
    // An axis without a muscle reads as zero and doesn't index the array with −1.
    auto value = [&pose](std::int32_t muscle) { return muscle == -1 ? 0.0f : pose.m_DoFArray[muscle]; };
    // The entries are reversed into (x, y, z) order. For kLeftLowerLeg the row {21, −1, 22} gives
    // x = muscle 22 (twist), y = 0 and z = muscle 21 (stretch).
    const math::float4 dof(value(muscles[2]), value(muscles[1]), value(muscles[0]), 0);
    skeleton::SkeletonSetDoF(human->m_Skeleton.Get(), skeletonPose, dof, node);
}

void Human2SkeletonPose(const Human* human, const HumanPose& pose, skeleton::SkeletonPose* skeletonPose)
{
    // Starts after the hips, which have no muscles; visiting them would write a zero DoF to their
    // node.
    for (std::int32_t bone = 1; bone < kLastBone; ++bone)
        Human2SkeletonPose(human, pose, skeletonPose, bone);
    // The flag and the pointer are both tested, so a hand marked present but without data is left
    // out.
    if (human->m_HasLeftHand && !human->m_LeftHand.IsNull())
        hand::Hand2SkeletonPose(human->m_LeftHand.Get(), human->m_Skeleton.Get(), &pose.m_LeftHandPose, skeletonPose);
    if (human->m_HasRightHand && !human->m_RightHand.IsNull())
        hand::Hand2SkeletonPose(human->m_RightHand.Get(), human->m_Skeleton.Get(), &pose.m_RightHandPose, skeletonPose);
}
} // namespace human
} // namespace torvel
