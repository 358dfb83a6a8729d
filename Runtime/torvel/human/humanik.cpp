// Retargeting onto the avatar's skeleton, the full-body IK and look-at solve, and the twist and
// end-bone corrections.
#include <cmath>

#include "Runtime/torvel/human/human.h"

namespace torvel
{
namespace human
{
using math::float4;
using math::xform;
using skeleton::SkeletonPose;

namespace
{
const skeleton::Skeleton* SkeletonOf(const Human* human)
{
    return human->m_Skeleton.Get();
}
// Gives the skeleton node mapped to a human bone, or -1 when the avatar has no such bone. Optional
// bones such as the chest, neck, shoulders and eyes must be tested for -1 before the result is
// used as an index.
std::int32_t NodeOf(const Human* human, std::int32_t bone)
{
    return human->m_HumanBoneIndex[bone];
}
std::int32_t ParentOf(const Human* human, std::int32_t node)
{
    return SkeletonOf(human)->m_Node[node].m_ParentId;
}
const math::Axes& AxesOf(const Human* human, std::int32_t node)
{
    return SkeletonOf(human)->m_AxesArray[SkeletonOf(human)->m_Node[node].m_AxesId];
}
// Does no mapping check of its own: an unmapped bone would index m_X at -1, so callers either test
// the bone first or rely on it being present. The value is only as fresh as the global pose passed
// in.
float4 Position(const Human* human, const SkeletonPose* global, std::int32_t bone)
{
    return global->m_X[NodeOf(human, bone)].t;
}
// The reciprocal, kept finite.
float SafeReciprocal(float v)
{
    // A zero v gives an infinity here, which the clamp below turns into the largest finite float
    // of the same sign. A total mass of 0 with a zero sum therefore yields 0 instead of the NaN
    // that 0 times infinity would give. A NaN input fails both comparisons and passes through.
    const float r = 1.0f / v;
    const float largest = 3.402823466e+38f;
    return r > largest ? largest : (r < -largest ? -largest : r);
}
} // namespace

// Approximates a bone's mass centre from joint positions alone: usually the midpoint between the
// bone's own joint and the next joint down the chain. The legs, spine, arms, hands, feet and head
// are read without a mapping test, so those must be mapped; chest, neck and shoulders are tested
// where a neighbouring bone depends on them.
float4 HumanComputeBoneMassCenter(const Human* human, const SkeletonPose* global, std::int32_t bone)
{
    auto P = [&](std::int32_t b) { return Position(human, global, b); };
    auto mapped = [&](std::int32_t b) { return NodeOf(human, b) != -1; };
    switch (bone)
    {
        case kHips: return xyz((P(kLeftUpperLeg) + P(kRightUpperLeg) + P(kSpine)) * 0.33333334f);
        case kLeftUpperLeg: return xyz((P(kLeftUpperLeg) + P(kLeftLowerLeg)) * 0.5f);
        case kRightUpperLeg: return xyz((P(kRightUpperLeg) + P(kRightLowerLeg)) * 0.5f);
        case kLeftLowerLeg: return xyz((P(kLeftLowerLeg) + P(kLeftFoot)) * 0.5f);
        case kRightLowerLeg: return xyz((P(kRightLowerLeg) + P(kRightFoot)) * 0.5f);
        // Without a chest the spine stands for the whole trunk, so its centre moves up towards the
        // shoulders. The weights still sum to one: 0.1 for the spine plus 0.45 for each upper arm.
        // With the spine at height 1.0 and both arms at 1.4 the centre is 0.1 + 1.26 = 1.36.
        case kSpine:
            return mapped(kChest) ? xyz((P(kSpine) + P(kChest)) * 0.5f)
                                  : xyz(P(kSpine) * 0.1f + (P(kLeftUpperArm) + P(kRightUpperArm)) * 0.45f);
        // The four-point average needs the neck and both shoulders. If even one is unmapped, all
        // three are dropped and the upper arms take their place, which keeps the result symmetric
        // between left and right.
        case kChest:
            return mapped(kNeck) && mapped(kLeftShoulder) && mapped(kRightShoulder)
                       ? xyz((P(kChest) + P(kNeck) + P(kLeftShoulder) + P(kRightShoulder)) * 0.25f)
                       : xyz((P(kChest) + P(kLeftUpperArm) + P(kRightUpperArm)) * 0.33333334f);
        case kNeck: return xyz((P(kNeck) + P(kHead)) * 0.5f);
        case kLeftShoulder: return xyz((P(kLeftShoulder) + P(kLeftUpperArm)) * 0.5f);
        case kRightShoulder: return xyz((P(kRightShoulder) + P(kRightUpperArm)) * 0.5f);
        case kLeftUpperArm: return xyz((P(kLeftUpperArm) + P(kLeftLowerArm)) * 0.5f);
        case kRightUpperArm: return xyz((P(kRightUpperArm) + P(kRightLowerArm)) * 0.5f);
        case kLeftLowerArm: return xyz((P(kLeftLowerArm) + P(kLeftHand)) * 0.5f);
        case kRightLowerArm: return xyz((P(kRightLowerArm) + P(kRightHand)) * 0.5f);
        default: return xyz(P(bone));
    }
}

// Mass-weighted average over the mapped bones. An unmapped bone adds neither to the sum nor to the
// mass, so the masses need not total one: masses 2 and 1 at heights 1 and 4 give (2 + 4) / 3 = 2.
// The global pose must be current for every mapped bone.
float4 HumanComputeMassCenter(const Human* human, const SkeletonPose* global)
{
    float4 sum(0, 0, 0, 0);
    float mass = 0;
    for (std::int32_t b = 0; b < kLastBone; ++b)
        if (NodeOf(human, b) >= 0)
        {
            sum += HumanComputeBoneMassCenter(human, global, b) * human->m_HumanBoneMass[b];
            mass += human->m_HumanBoneMass[b];
        }
    return sum * SafeReciprocal(mass);
}

// Builds a body frame from four joints, the upper legs and upper arms, then expresses it relative
// to the avatar's m_RootX rotation. A body whose frame equals that rotation gives the identity.
// The rotations of the bones themselves play no part, only their positions.
float4 HumanComputeOrientation(const Human* human, const SkeletonPose* global)
{
    using math::cross;
    const float4 LUL = Position(human, global, kLeftUpperLeg), RUL = Position(human, global, kRightUpperLeg);
    const float4 LUA = Position(human, global, kLeftUpperArm), RUA = Position(human, global, kRightUpperArm);
    const float4 Y = math::normalize3((LUA + RUA) * 0.5f - (LUL + RUL) * 0.5f);
    // Left-to-right direction, taken from hips and shoulders together so that a twisted torso
    // gives a heading between the two. It need not be perpendicular to Y, which is why X is
    // rebuilt below from Y and Z.
    const float4 Xp = math::normalize3((RUL - LUL) + (RUA - LUA));
    const float4 Z = cross(Xp, Y);
    const float4 X = cross(Y, Z);
    float4 q;
    // Converts the axes X, Y and Z to a quaternion, choosing the branch by sign so that the
    // component built from 1 plus the diagonal terms is at least 1. The normalise that follows
    // then never divides by something near zero. Identity axes give (0, 0, 0, 4), hence (0, 0, 0,
    // 1); a half turn about Y gives (0, 4, 0, 0), hence (0, 1, 0, 0).
    if (X.x >= 0)
        q = Y.y + Z.z >= 0 ? float4(Y.z - Z.y, Z.x - X.z, X.y - Y.x, 1 + X.x + Y.y + Z.z)
                           : float4(1 + X.x - Y.y - Z.z, Y.x + X.y, Z.x + X.z, Y.z - Z.y);
    else
        q = Y.y - Z.z >= 0 ? float4(Y.x + X.y, 1 - X.x + Y.y - Z.z, Y.z + Z.y, Z.x - X.z)
                           : float4(Z.x + X.z, Y.z + Z.y, 1 - X.x - Y.y + Z.z, X.y - Y.x);
    q = math::normalize(q);
    return math::normalize(math::quatMul(q, math::quatConj(human->m_RootX.q)));
}

// Places pose a, and optionally the muscles of b, on this avatar's skeleton under the transform x.
// The pose is first built from a to measure where the hips sit relative to the mass centre and
// body orientation; that offset goes into the hips and the body transform into node 0. When b is
// given it also supplies the goals. On return global still holds the measuring pose, so it has to
// be recomputed from local before use.
void RetargetTo(const Human* human, const HumanPose* a, const HumanPose* b, const xform& x, HumanPose* out,
                SkeletonPose* local, SkeletonPose* global)
{
    const skeleton::Skeleton* skel = SkeletonOf(human);
    const float s = human->m_Scale;
    HumanPoseCopy(*out, *a, false);
    // Scale comes before x, so the pose's own translation is resized while the offset in x stays
    // as given: with m_Scale 0.5, a root height of 1 becomes 0.5 and is then moved by x. The goals
    // below follow the same order.
    out->m_RootX.t = out->m_RootX.t * s;
    out->m_RootX = math::xformMul(x, out->m_RootX);
    const HumanPose* goals = b != nullptr ? b : a;
    for (int g = 0; g < kLastGoal; ++g)
    {
        xform goal = goals->m_GoalArray[g].m_X;
        goal.t = goal.t * s;
        goal = math::xformMul(x, goal);
        // Foot goals are shifted by the foot's axes length along the negative x axis of the goal's
        // own rotation. With a length of 0.1 and a goal scale of 1 that is a 0.1 shift. It has to
        // follow the multiplication by x, because goal.q must already be the final rotation.
        if (g == kLeftFootGoal || g == kRightFootGoal)
        {
            const std::int32_t foot = NodeOf(human, g == kLeftFootGoal ? kLeftFoot : kRightFoot);
            const float length = AxesOf(human, foot).m_Length;
            goal.t += math::quatMulVec(goal.q, float4(-length * goal.s.x, 0, 0, 0));
        }
        out->m_GoalArray[g].m_X = goal;
    }
    skeleton::SkeletonPoseCopy(human->m_SkeletonPose.Get(), local);
    HumanPoseAdjustForMissingBones(human, *out);
    Human2SkeletonPose(human, *out, local);
    skeleton::SkeletonPoseComputeGlobal(skel, local, global);
    const float4 c = HumanComputeMassCenter(human, global);
    const float4 o = HumanComputeOrientation(human, global);
    // The hips relative to the body frame, measured with a's muscles.
    const std::int32_t hips = NodeOf(human, kHips);
    // Removes the body orientation and mass centre from the hips' global transform. With node 0
    // later set to the body transform, the body's centre and heading land on out->m_RootX instead
    // of the hips doing so.
    const xform placedHips(math::quatMulVec(math::quatConj(o), global->m_X[hips].t - c),
                           math::normalize(math::quatMul(math::quatConj(o), global->m_X[hips].q)), global->m_X[hips].s);
    local->m_X[hips] = placedHips;
    if (b != nullptr)
    {
        HumanPoseCopy(*out, *b, true);
        HumanPoseAdjustForMissingBones(human, *out);
        Human2SkeletonPose(human, *out, local);
        // Human2SkeletonPose has just rewritten local with b's muscles, so the hips placement
        // measured from a is put back.
        local->m_X[hips] = placedHips;
    }
    // Left until last because the measurement above needs the global pose built on the avatar's
    // own root, before the body transform is applied.
    local->m_X[0] = out->m_RootX;
}

// Moves a node rotation into the frame of its axes by appending PostQ. RemoveAxis appends the
// conjugate and undoes it, so results computed in the axes frame must go back through RemoveAxis
// before being stored as node rotations.
float4 AddAxis(const Human* human, std::int32_t node, const float4& q)
{
    return math::normalize(math::quatMul(q, AxesOf(human, node).m_PostQ));
}

float4 RemoveAxis(const Human* human, std::int32_t node, const float4& q)
{
    return math::normalize(math::quatMul(q, math::quatConj(AxesOf(human, node).m_PostQ)));
}

// Finds the rotation about pivot that carries the point now looked at onto the target. The look
// direction is minus axis, so (0, 1, 0) looks along -Y and (-1, 0, 0) along +X. The looked-at
// point is taken at the target's distance; when the eye is on the target the distance is 0, both
// arms coincide and no turn is needed.
float4 GetLookAtDeltaQ(const float4& pivot, const float4& eye, const float4& eyeRotation, const float4& axis,
                       const float4& target, math::float1 weight)
{
    const float4 toTarget = target - eye;
    const float squared = math::dot3(toTarget, toTarget);
    const float d = squared > 0 ? std::sqrt(squared) : 0.0f;
    const float4 h = eye - math::quatMulVec(eyeRotation, axis * d) - pivot;
    const float4 o = target - pivot;
    const float4 Q = math::quatArcRotate(h, o);
    const float w = weight;
    // Weights the turn by scaling only the vector part: 0 gives the identity and 1 the full arc.
    // In between, the angle is not proportional, since it is the tangent of the half angle that
    // scales: half of a 90 degree turn comes out at about 53 degrees.
    return math::normalize(float4(w * Q.x, w * Q.y, w * Q.z, Q.w));
}

namespace
{
// The bone's global rotation turned by delta; its local rotation follows against its parent.
void ApplyDelta(const Human* human, std::int32_t node, const float4& delta, SkeletonPose* local, SkeletonPose* global)
{
    global->m_X[node].q = math::normalize(math::quatMul(delta, global->m_X[node].q));
    skeleton::SkeletonPoseComputeLocalQ(SkeletonOf(human), global, local, node, node);
}

// The look-at pivot: the head, or the middle of the eyes when both are mapped.
float4 EyesPivot(const Human* human, const xform& head)
{
    const std::int32_t left = NodeOf(human, kLeftEye), right = NodeOf(human, kRightEye);
    if (left == -1 || right == -1)
        return head.t;
    const SkeletonPose* reference = human->m_SkeletonPose.Get();
    // Eye offsets come from the avatar's reference pose, not the current one, so turning the eyes
    // does not move the pivot. They are used as offsets in the head's frame, scaled and rotated
    // with the head.
    const float4 middle = (reference->m_X[left].t + reference->m_X[right].t) * 0.5f;
    return head.t + math::quatMulVec(head.q, head.s * middle);
}

// m rotated by a possibly non-unit quaternion: m(2w² − 1) + 2v(v·m) + 2w(v × m).
float4 RotateUnnormalised(const float4& A, const float4& m)
{
    const float4 v(A.x, A.y, A.z, 0);
    return math::xyz(m * (2 * A.w * A.w - 1) + v * (2 * math::dot3(v, m)) + math::cross(v, m) * (2 * A.w));
}
} // namespace

// Sets the end bone's local rotation so that its global rotation becomes q, then lets
// HumanFixEndDoF redistribute it between the middle and end bones. The parent's global rotation
// must be current on entry; global is not updated afterwards.
void ReachGoalRotation(const Human* human, const float4& q, std::int32_t goal, SkeletonPose* local,
                       SkeletonPose* global, SkeletonPose* scratch)
{
    const std::int32_t end = NodeOf(human, s_HumanGoalInfo[goal][0]);
    const std::int32_t parent = ParentOf(human, end);
    local->m_X[end].q = math::normalize(math::quatMul(math::quatConj(global->m_X[parent].q), q));
    HumanFixEndDoF(human, local, scratch, s_HumanGoalInfo[goal][2], s_HumanGoalInfo[goal][3]);
}

// Applies look-at first, in the order target limit, body, head and eyes, then the limb positions,
// then the limb end rotations. Each stage moves bones the later ones hang from, so each refreshes
// part of global before measuring. The head's global must match local on entry. The look-at
// weights x, y, z and w drive the limit, body, head and eyes in turn.
void FullBodySolve(const Human* human, const HumanPose* pose, SkeletonPose* local, SkeletonPose* global,
                   SkeletonPose* scratch)
{
    const skeleton::Skeleton* skel = SkeletonOf(human);
    const float4 weights(math::clamp(pose->m_LookAtWeight.x, 0, 1), math::clamp(pose->m_LookAtWeight.y, 0, 1),
                         math::clamp(pose->m_LookAtWeight.z, 0, 1), math::clamp(pose->m_LookAtWeight.w, 0, 1));
    const std::int32_t hips = NodeOf(human, kHips), spine = NodeOf(human, kSpine), chest = NodeOf(human, kChest);
    const std::int32_t neck = NodeOf(human, kNeck), head = NodeOf(human, kHead);
    float4 T = pose->m_LookAtPosition;
    const float4 up(0, 1, 0, 0);

    if (weights.x > 0)
    {
        const float4 P = EyesPivot(human, global->m_X[head]);
        const float4 toTarget = T - P;
        const float d = math::length3(toTarget);
        // The head's present look direction, stretched to the target's distance, so that the
        // limited target below is measured against where the head faces now.
        const float4 m = math::quatMulVec(AddAxis(human, head, global->m_X[head].q), float4(0, -d, 0, 0));
        float4 A = math::quatArcRotate(m, toTarget);
        // A and -A are the same rotation. With w made non-negative it is the cosine of half the
        // turn, directly comparable with c.
        if (A.w < 0)
            A = -A;
        // Half-angle cosine of the widest turn left untouched: weight 0.5 gives cos(45 degrees) =
        // 0.707, so targets up to 90 degrees off stay as they are. Past that, the target fades
        // back towards the front: at A.w = c, k is 0 and nothing changes, while a target directly
        // behind has A.w = 0 and k = 1, giving straight ahead.
        const float c = std::cos((1 - weights.x) * 180 * 0.0174533f * 0.5f);
        if (c > A.w)
        {
            const float k = (c - A.w) / c;
            A = float4(A.x * (1 - k), A.y * (1 - k), A.z * (1 - k), c + (1 - c) * k);
        }
        T = P + RotateUnnormalised(A, m);
    }
    if (weights.y > 0)
    {
        const bool hasChest = chest != -1;
        const float4 eyeRotation = AddAxis(human, head, global->m_X[head].q);
        const float4 spineDelta = GetLookAtDeltaQ(global->m_X[spine].t, global->m_X[head].t, eyeRotation, up, T,
                                                  hasChest ? weights.y * 0.5f : weights.y);
        ApplyDelta(human, spine, spineDelta, local, global);
        if (hasChest)
        {
            // Turning the spine carried the chest and head along, so they are refreshed before the
            // chest measures the error the spine left. The spine took half the weight and the
            // chest now applies the full weight to that remainder.
            skeleton::SkeletonPoseComputeGlobal(skel, local, global, head, spine);
            const float4 chestDelta = GetLookAtDeltaQ(global->m_X[chest].t, global->m_X[head].t,
                                                      AddAxis(human, head, global->m_X[head].q), up, T, weights.y);
            ApplyDelta(human, chest, chestDelta, local, global);
        }
    }
    if (weights.z > 0)
    {
        skeleton::SkeletonPoseComputeGlobal(skel, local, global, head, spine);
        if (neck != -1)
        {
            const float4 neckDelta =
                GetLookAtDeltaQ(global->m_X[neck].t, EyesPivot(human, global->m_X[head]),
                                AddAxis(human, head, global->m_X[head].q), up, T, weights.z * 0.5f);
            ApplyDelta(human, neck, neckDelta, local, global);
        }
        // The pivot is the head joint but the eyes sit away from it, so turning the head also
        // shifts the eye position. Refreshing the head's global after a pass lets the next one
        // correct from the new position. The squared weight keeps a pass gentle at partial
        // strength: 0.5 gives 0.25.
        for (int i = 0; i < 3; ++i)
        {
            const float4 headDelta =
                GetLookAtDeltaQ(global->m_X[head].t, EyesPivot(human, global->m_X[head]),
                                AddAxis(human, head, global->m_X[head].q), up, T, weights.z * weights.z);
            ApplyDelta(human, head, headDelta, local, global);
            skeleton::SkeletonPoseComputeGlobal(skel, local, global, head, head);
        }
    }
    if (weights.w > 0)
    {
        for (std::int32_t bone : {kLeftEye, kRightEye})
        {
            const std::int32_t eye = NodeOf(human, bone);
            if (eye == -1)
                continue;
            skeleton::SkeletonPoseComputeGlobal(skel, local, global, eye, spine);
            const float4 delta =
                GetLookAtDeltaQ(global->m_X[eye].t, global->m_X[eye].t, AddAxis(human, eye, global->m_X[eye].q),
                                float4(-1, 0, 0, 0), T, weights.w);
            ApplyDelta(human, eye, delta, local, global);
        }
    }
    for (int g = 0; g < kLastGoal; ++g)
    {
        const HumanGoal& goal = pose->m_GoalArray[g];
        if (!(goal.m_WeightT > 0))
            continue;
        const float W = math::clamp(goal.m_WeightT, 0, 1);
        const std::int32_t top = NodeOf(human, s_HumanGoalInfo[g][1]);
        const std::int32_t middle = NodeOf(human, s_HumanGoalInfo[g][2]);
        const std::int32_t end = NodeOf(human, s_HumanGoalInfo[g][3]);
        skeleton::SkeletonPoseComputeGlobal(skel, local, global, end, hips);
        const float4 E = global->m_X[end].t;
        // The length adjustment aims at the weighted point rather than the full goal: with the end
        // at height 0, the goal at 0.2 and W at 0.5, it aims at 0.1. The stretch allowance is
        // scaled by W as well.
        const float4 Q = E + (goal.m_X.t - E) * W;
        const float stretch = W * (g < kLeftHandGoal ? human->m_LegStretch : human->m_ArmStretch);
        skeleton::Skeleton2BoneAdjustLength(skel, top, middle, end, Q, stretch, local, global);
        // The adjustment may have changed bone lengths in local, so the limb's globals are rebuilt
        // before the IK reads them.
        skeleton::SkeletonPoseComputeGlobal(skel, local, global, end, top);
        skeleton::Skeleton2BoneIK(skel, top, middle, end, goal.m_X.t, W, local, global);
    }
    // A separate loop after the position goals, because solving a limb's position turns the
    // parents of its end bone and would spoil a rotation set earlier.
    for (int g = 0; g < kLastGoal; ++g)
    {
        const HumanGoal& goal = pose->m_GoalArray[g];
        if (!(goal.m_WeightR > 0))
            continue;
        const float W = math::clamp(goal.m_WeightR, 0, 1);
        const std::int32_t end = NodeOf(human, s_HumanGoalInfo[g][3]);
        skeleton::SkeletonPoseComputeGlobal(skel, local, global, end, hips);
        const float4 a = AddAxis(human, end, global->m_X[end].q);
        // Brings the goal quaternion onto the same sign as a. Without that, the linear blend below
        // could go the long way round or pass close to zero.
        const float4 gq = math::quatAlign(a, goal.m_X.q);
        const float4 r = math::normalize(a + (gq - a) * W);
        ReachGoalRotation(human, RemoveAxis(human, end, r), g, local, global, scratch);
    }
}

// Keeps only a share of the bone's twist and hands the rest to its child, whose orientation
// relative to the bone's parent is unchanged. A twist of 0.8 with share 0.5 leaves 0.4 in the
// bone; share 1 keeps it all and share 0 passes it all on. The previous contents of scratch at the
// nodes involved are lost.
void HumanFixTwist(const Human* human, SkeletonPose* local, SkeletonPose* scratch, std::int32_t bone,
                   std::int32_t child, math::float1 share)
{
    const skeleton::Skeleton* skel = SkeletonOf(human);
    const std::int32_t na = NodeOf(human, bone), nb = NodeOf(human, child);
    // An identity parent makes the scratch rotations relative to the bone's parent, so nothing
    // higher in the skeleton has to be computed.
    scratch->m_X[ParentOf(human, na)].q = math::quatIdentity();
    skeleton::SkeletonPoseComputeGlobalQ(skel, local, scratch, nb, na);
    const float4 G = scratch->m_X[nb].q;
    const float4 Q0 = local->m_X[na].q;
    float4 t = skeleton::SkeletonGetDoF(skel, local, na);
    t.x = float(share) * t.x;
    skeleton::SkeletonSetDoF(skel, local, t, na);
    skeleton::SkeletonAlign(skel, Q0, local->m_X[na].q, na);
    skeleton::SkeletonPoseComputeGlobalQ(skel, local, scratch, nb, na);
    scratch->m_X[nb].q = G;
    skeleton::SkeletonPoseComputeLocalQ(skel, scratch, local, nb, nb);
}

// Splits the end bone's orientation again between the middle and end bones. It puts both in the
// rotation their axes give at zero, turns the middle so that this neutral end would match the
// wanted orientation, aligns the middle with its earlier rotation, and lets the end absorb
// whatever remains.
void HumanFixEndDoF(const Human* human, SkeletonPose* local, SkeletonPose* scratch, std::int32_t middle,
                    std::int32_t end)
{
    const skeleton::Skeleton* skel = SkeletonOf(human);
    const std::int32_t nm = NodeOf(human, middle), ne = NodeOf(human, end);
    scratch->m_X[ParentOf(human, nm)].q = math::quatIdentity();
    skeleton::SkeletonPoseComputeGlobalQ(skel, local, scratch, ne, nm);
    const float4 G = scratch->m_X[ne].q;
    const float4 Q0 = local->m_X[nm].q;
    const math::Axes& middleAxes = AxesOf(human, nm);
    const math::Axes& endAxes = AxesOf(human, ne);
    local->m_X[nm].q = math::normalize(math::quatMul(middleAxes.m_PreQ, math::quatConj(middleAxes.m_PostQ)));
    local->m_X[ne].q = math::normalize(math::quatMul(endAxes.m_PreQ, math::quatConj(endAxes.m_PostQ)));
    skeleton::SkeletonPoseComputeGlobalQ(skel, local, scratch, ne, nm);
    const float4 R = scratch->m_X[ne].q;
    local->m_X[nm].q = math::normalize(math::quatMul(math::quatMul(G, math::quatConj(R)), local->m_X[nm].q));
    skeleton::SkeletonAlign(skel, Q0, local->m_X[nm].q, nm);
    skeleton::SkeletonPoseComputeGlobalQ(skel, local, scratch, ne, nm);
    // Restoring G as the end's target, after the middle has reached its final rotation, makes the
    // new local rotation reproduce the orientation the end had on entry.
    scratch->m_X[ne].q = G;
    skeleton::SkeletonPoseComputeLocalQ(skel, scratch, local, ne, ne);
}

// Within a limb the lower bone goes first: it passes its excess twist to the hand or foot, and
// only then does the upper bone pass its own to the lower. In the reverse order, twist coming from
// the upper bone would be shared out a second time on the way to the end.
void TwistSolve(const Human* human, SkeletonPose* local, SkeletonPose* scratch)
{
    HumanFixTwist(human, local, scratch, kLeftLowerArm, kLeftHand, human->m_ForeArmTwist);
    HumanFixTwist(human, local, scratch, kLeftUpperArm, kLeftLowerArm, human->m_ArmTwist);
    HumanFixTwist(human, local, scratch, kRightLowerArm, kRightHand, human->m_ForeArmTwist);
    HumanFixTwist(human, local, scratch, kRightUpperArm, kRightLowerArm, human->m_ArmTwist);
    HumanFixTwist(human, local, scratch, kLeftLowerLeg, kLeftFoot, human->m_LegTwist);
    HumanFixTwist(human, local, scratch, kLeftUpperLeg, kLeftLowerLeg, human->m_UpperLegTwist);
    HumanFixTwist(human, local, scratch, kRightLowerLeg, kRightFoot, human->m_LegTwist);
    HumanFixTwist(human, local, scratch, kRightUpperLeg, kRightLowerLeg, human->m_UpperLegTwist);
}
} // namespace human
} // namespace torvel
