// The stages after layer evaluation: the avatar transform after this frame's motion, retargeting
// of the blended human pose with foot stabilisation, goal and look-at solving, and the final
// avatar skeleton pose; with the moves between skeleton poses and value arrays that generic root
// motion and the animator's transform writes use.
#include <algorithm>
#include <cmath>

#include "Runtime/torvel/animation/avatar.h"

namespace torvel
{
namespace animation
{
namespace
{
// Each component comes from its ratio to w, so q and -q give the same angles. A quarter turn about
// y has y = w, ratio 1, and gives 2 * atan(1) = π/2. A zero w is nudged to 1e-6 to keep the
// division finite.
math::float4 AngleVector(const math::float4& q)
{
    const float w = q.w == 0 ? 1e-6f : q.w;
    return math::float4(2 * std::atan(q.x / w), 2 * std::atan(q.y / w), 2 * std::atan(q.z / w), 0);
}

// The quaternion of an angle vector; each half angle clamped just inside ±π/2.
math::float4 QuaternionOfAngles(const math::float4& a)
{
    auto half = [](float v) { return std::tan(std::clamp(v * 0.5f, -1.5707954f, 1.5707973f)); };
    return math::normalize(math::float4(half(a.x), half(a.y), half(a.z), 1));
}

// The value slot's transform parts, or the default's where a part is not animated.
math::xform NodeFromValues(const ValueArray* values, const SkeletonTQSMap& map, const math::xform& fallback)
{
    math::xform x = fallback;
    // A map index of -1 means the part has no value slot. With m_TIndex 3 and m_QIndex -1, the
    // position comes from slot 3 and the rotation stays the fallback's.
    if (map.m_TIndex != -1)
        x.t = values->m_PositionValues[map.m_TIndex];
    if (map.m_QIndex != -1)
        x.q = values->m_QuaternionValues[map.m_QIndex];
    if (map.m_SIndex != -1)
        x.s = values->m_ScaleValues[map.m_SIndex];
    return x;
}

// The reverse of NodeFromValues: a part without a slot is dropped, so a change to an unanimated
// part never reaches the value array.
void ValuesFromNode(const math::xform& x, const SkeletonTQSMap& map, ValueArray* values)
{
    if (map.m_TIndex != -1)
        values->m_PositionValues[map.m_TIndex] = x.t;
    if (map.m_QIndex != -1)
        values->m_QuaternionValues[map.m_QIndex] = x.q;
    if (map.m_SIndex != -1)
        values->m_ScaleValues[map.m_SIndex] = x.s;
}

bool HasController(const ControllerConstant* controller)
{
    return controller != nullptr;
}
} // namespace

void SkeletonPoseFromValue(const skeleton::Skeleton* skeleton, const skeleton::SkeletonPose* defaultPose,
                           const ValueArray* values, const SkeletonTQSMap* map, skeleton::SkeletonPose* outPose,
                           const std::int32_t* nodeMask, bool skipRoot)
{
    // A null mask lets every node through; otherwise only nodes marked -1 are written and the rest
    // keep what outPose already held. Here map and defaultPose share the skeleton's node
    // numbering.
    for (std::uint32_t i = skipRoot ? 1 : 0; i < skeleton->m_Count; ++i)
        if (nodeMask == nullptr || nodeMask[i] == -1)
            outPose->m_X[i] = NodeFromValues(values, map[i], defaultPose->m_X[i]);
}

// Fills just the chain from node up to, but not including, stopNode. With parents 3 → 2 → 1 → 0
// and stopNode 0, nodes 1, 2 and 3 are written and node 0 keeps its old transform.
void SkeletonPoseFromValue(const skeleton::Skeleton* skeleton, const skeleton::SkeletonPose* defaultPose,
                           const ValueArray* values, const SkeletonTQSMap* map, const std::int32_t* indexArray,
                           skeleton::SkeletonPose* outPose, std::int32_t node, std::int32_t stopNode)
{
    if (node == -1 || node == stopNode)
        return;
    SkeletonPoseFromValue(skeleton, defaultPose, values, map, indexArray, outPose, skeleton->m_Node[node].m_ParentId,
                          stopNode);
    // Two numberings meet here: outPose uses this skeleton's node index, while map and defaultPose
    // are read through indexArray.
    const std::int32_t mapped = indexArray[node];
    outPose->m_X[node] = NodeFromValues(values, map[mapped], defaultPose->m_X[mapped]);
}

void ValueFromSkeletonPose(const skeleton::Skeleton* skeleton, const skeleton::SkeletonPose* pose,
                           const SkeletonTQSMap* map, const std::int32_t* indexArray, ValueArray* values,
                           std::int32_t node, std::int32_t stopNode)
{
    if (node == -1 || node == stopNode)
        return;
    ValueFromSkeletonPose(skeleton, pose, map, indexArray, values, skeleton->m_Node[node].m_ParentId, stopNode);
    ValuesFromNode(pose->m_X[node], map[indexArray[node]], values);
}

// Rewrites the last bone's local transform so that its global transform stays put once the root
// carries motionX. With no rotation, unit scale, the root at the origin and a two-node chain, a
// bone at x = 5 and a motion of x = 2 leave a local x of 3.
void AdjustPoseForMotion(const ControllerBindingConstant* binding, const math::xform& motionX, ValueArray* values,
                         skeleton::SkeletonPose* poseA, skeleton::SkeletonPose* poseB)
{
    const AvatarConstant& avatar = *binding->avatar;
    const skeleton::Skeleton* rootMotion = avatar.m_RootMotionSkeleton.Get();
    const std::int32_t* index = avatar.m_RootMotionSkeletonIndexArray.Get();
    if (rootMotion == nullptr || index == nullptr || rootMotion->m_Count < 2)
        return;
    // The last node is taken as the root motion bone, and the chain is walked upwards from it by
    // parent.
    const std::int32_t bone = std::int32_t(rootMotion->m_Count) - 1;
    SkeletonPoseFromValue(rootMotion, avatar.m_AvatarSkeletonPose.Get(), values, binding->skeletonTQSMap, index, poseA,
                          bone, 0);
    // These globals must be taken before motionX goes into the root. The second global pass ends
    // at bone - 1, so poseB still holds the bone's motion-free global when the local is computed;
    // including the bone there would cancel the correction.
    skeleton::SkeletonPoseComputeGlobal(rootMotion, poseA, poseB);
    poseA->m_X[0] = motionX;
    if (avatar.m_RootMotionBoneIndex > 0 && bone >= 1)
        skeleton::SkeletonPoseComputeGlobal(rootMotion, poseA, poseB, bone - 1, 0);
    // The bone relative to the chain under the motion transform, so the motion is not applied twice.
    skeleton::SkeletonPoseComputeLocal(rootMotion, poseB, poseA, bone, bone);
    // The chain reads above stop short of node 0, so a motion left here would leak into the next
    // call that shares this scratch pose.
    poseA->m_X[0] = math::xform();
    ValueFromSkeletonPose(rootMotion, poseA, binding->skeletonTQSMap, index, values, bone, 0);
}

void ComputeRootMotion(const ControllerBindingConstant* binding, MotionOutput* motionOutput, ValueArray* values,
                       AvatarWorkspace* workspace)
{
    skeleton::SkeletonPose* a = workspace->m_RootMotionSkeletonPoseWsA;
    skeleton::SkeletonPose* b = workspace->m_RootMotionSkeletonPoseWsB;
    ControllerWorkspace* cw = workspace->m_ControllerWorkspace;
    if (a == nullptr || b == nullptr || cw == nullptr)
        return;
    // Start, stop and current values are each corrected by their own motion transform. All three
    // calls reuse the same two scratch poses, so they have to run one after another.
    AdjustPoseForMotion(binding, motionOutput->m_MotionStartX, cw->m_StartValues, a, b);
    AdjustPoseForMotion(binding, motionOutput->m_MotionStopX, cw->m_StopValues, a, b);
    AdjustPoseForMotion(binding, motionOutput->m_MotionX, values, a, b);
}

void EvaluateAvatarX(const AvatarConstant* avatar, const AvatarInput*, AvatarOutput* output, AvatarMemory* memory,
                     AvatarWorkspace*)
{
    const bool humanoid = IsHumanoid(avatar);
    if ((!humanoid && !HasGenericRootMotion(avatar)) || output->m_MotionOutput == nullptr)
        return;
    math::xform delta = output->m_MotionOutput->m_DX;
    // Only the translation is scaled by the human's size: at m_Scale 0.9 a forward step of 1
    // becomes 0.9, while the rotation is applied unchanged.
    if (humanoid)
        delta.t = delta.t * avatar->m_Human->m_Scale;
    // The delta is multiplied on the right, so it acts in the avatar's own frame. Only the memory
    // transform advances; SetIKOnFeet reads its distance from workspace->m_AvatarX as the avatar's
    // movement.
    memory->m_AvatarX = math::xformMul(memory->m_AvatarX, delta);
}

void EvaluateAvatarRetarget(const AvatarConstant* avatar, const AvatarInput* input, AvatarOutput* output,
                            AvatarMemory* memory, AvatarWorkspace* workspace, const ControllerConstant* controller)
{
    if (!HasController(controller) || !IsHumanoid(avatar) || workspace->m_BodySkeletonPoseWs == nullptr)
        return;
    const human::HumanPose* layered = nullptr;
    if (input->m_LayersAffectBasePose)
        human::HumanPoseCopy(*output->m_HumanPoseBaseOutput, *output->m_HumanPoseOutput);
    else if (controller->m_LayerCount >= 2)
    {
        // m_HumanPoseOutput is also handed to RetargetTo below, so the layered pose is kept as a
        // separate copy. With fewer than two layers there is nothing to add and layered stays
        // null.
        human::HumanPoseCopy(*workspace->m_HumanPoseWs, *output->m_HumanPoseOutput);
        layered = workspace->m_HumanPoseWs;
    }
    human::RetargetTo(avatar->m_Human.Get(), output->m_HumanPoseBaseOutput, layered, memory->m_AvatarX,
                      output->m_HumanPoseOutput, workspace->m_BodySkeletonPoseWs, workspace->m_BodySkeletonPoseWsA);
    if (workspace->m_IKOnFeet)
    {
        // This has to follow the retarget, which is given the output pose whose foot goals are
        // adjusted here.
        SetIKOnFeet(true, avatar, input, memory, workspace, output);
        SetIKOnFeet(false, avatar, input, memory, workspace, output);
    }
}

void SetIKOnFeet(bool left, const AvatarConstant* avatar, const AvatarInput* input, AvatarMemory* memory,
                 AvatarWorkspace* workspace, AvatarOutput* output)
{
    human::HumanGoal& goal =
        output->m_HumanPoseOutput->m_GoalArray[left ? human::kLeftFootGoal : human::kRightFootGoal];
    goal.m_WeightT = 1;
    goal.m_WeightR = 1;
    math::xform& foot = left ? memory->m_LeftFootX : memory->m_RightFootX;

    // Limiting needs a foot from an earlier evaluation and a positive time step, since the speeds
    // below divide by dt.
    if (input->m_StabilizeFeet && !memory->m_FirstEval && input->m_DeltaTime > 0)
    {
        const float dt = input->m_DeltaTime;
        const float avatarMoved = math::length3(workspace->m_AvatarX.t - memory->m_AvatarX.t);
        const float avatarTurned = math::length3(
            AngleVector(math::normalize(math::quatMul(math::quatConj(memory->m_AvatarX.q), workspace->m_AvatarX.q))));
        // The step from the remembered foot to the new goal, in the foot's frame. Its length and
        // angle are cut separately and it is then put back onto the foot.
        math::xform delta = math::xformInvMul(foot, goal.m_X);

        const float moved = math::length3(delta.t);
        if (moved > 0)
        {
            // The foot may move as fast as the avatar and its own speed allow. A limit up to 0.1
            // becomes 0 and holds the foot, and one above 1 is doubled. With dt 0.02, a move of
            // 0.03 needs speed 1.5, so a limit of 0.6 keeps 0.4 of it, or 0.012.
            float limit = avatarMoved / dt + (left ? workspace->m_LeftFootSpeedT : workspace->m_RightFootSpeedT);
            limit = limit <= 0.1f ? 0.0f : (limit > 1.0f ? limit * 2 : limit);
            const float need = moved / dt;
            delta.t = delta.t * (std::min(limit, need) / need);
        }
        const math::float4 angles = AngleVector(delta.q);
        const float turned = math::length3(angles);
        if (turned > 0)
        {
            // The same scheme for turning, in radians per second. Scaling the angle vector
            // shortens the turn, and the zero test above keeps need from being a zero divisor.
            float limit = avatarTurned / dt + (left ? workspace->m_LeftFootSpeedQ : workspace->m_RightFootSpeedQ);
            limit = limit <= 0.17453292f ? 0.0f : (limit > 1.7453293f ? limit * 2 : limit);
            const float need = turned / dt;
            delta.q = QuaternionOfAngles(angles * (std::min(limit, need) / need));
        }
        foot = math::xformMul(foot, delta);
        goal.m_X = foot;
    }

    const human::Human& human = *avatar->m_Human;
    const float spacing = human.m_Scale * human.m_FeetSpacing;
    // Shifts the goal along its own x axis, left foot to the negative side and right foot to the
    // positive. Clearing y after the rotation keeps a tilted foot from being raised or lowered.
    math::float4 offset = math::quatMulVec(goal.m_X.q, math::float4(left ? -spacing : spacing, 0, 0, 0));
    offset.y = 0;
    goal.m_X.t += offset * memory->m_AvatarX.s;
}

void EvaluateAvatarIK(const AvatarConstant* avatar, const AvatarInput*, AvatarOutput* output, AvatarMemory* memory,
                      AvatarWorkspace* workspace, const ControllerConstant* controller)
{
    if (!HasController(controller) || !IsHumanoid(avatar) || workspace->m_BodySkeletonPoseWs == nullptr)
        return;
    human::HumanPose& pose = *output->m_HumanPoseOutput;
    // One positive look-at or goal weight is enough to run the solver. SetIKOnFeet sets both foot
    // weights to 1, so foot IK always leads here to a solve.
    bool active = pose.m_LookAtWeight.x > 0 || pose.m_LookAtWeight.y > 0 || pose.m_LookAtWeight.z > 0 ||
                  pose.m_LookAtWeight.w > 0;
    for (const human::HumanGoal& goal : pose.m_GoalArray)
        active = active || goal.m_WeightT > 0 || goal.m_WeightR > 0;
    // Written even when no solve runs, because EvaluateAvatarEnd takes the human root from this
    // pose.
    workspace->m_BodySkeletonPoseWs->m_X[0] = pose.m_RootX;
    if (active)
    {
        const human::Human* human = avatar->m_Human.Get();
        skeleton::SkeletonPoseComputeGlobal(human->m_Skeleton.Get(), workspace->m_BodySkeletonPoseWs,
                                            workspace->m_BodySkeletonPoseWsA);
        human::FullBodySolve(human, &pose, workspace->m_BodySkeletonPoseWs, workspace->m_BodySkeletonPoseWsA,
                             workspace->m_BodySkeletonPoseWsB);
    }
    // These become the feet from which SetIKOnFeet measures its next step, so they are stored
    // whether or not the solver ran.
    memory->m_LeftFootX = pose.m_GoalArray[human::kLeftFootGoal].m_X;
    memory->m_RightFootX = pose.m_GoalArray[human::kRightFootGoal].m_X;
    // Weights last for one evaluation; a goal or look-at that should persist must be given its
    // weight again.
    pose.m_LookAtWeight = math::float4(0, 0, 0, 0);
    for (human::HumanGoal& goal : pose.m_GoalArray)
        goal.m_WeightT = goal.m_WeightR = 0;
}

void EvaluateAvatarEnd(const AvatarConstant* avatar, const AvatarInput*, AvatarOutput* output, AvatarMemory* memory,
                       AvatarWorkspace* workspace, const ControllerConstant*)
{
    if (!IsHumanoid(avatar) || workspace->m_BodySkeletonPoseWs == nullptr || output->m_SkeletonPoseOutput == nullptr ||
        avatar->m_HumanSkeletonIndexArray.IsNull())
        return;
    const human::Human* human = avatar->m_Human.Get();
    const skeleton::Skeleton* body = human->m_Skeleton.Get();
    const skeleton::Skeleton* skeleton = avatar->m_AvatarSkeleton.Get();
    skeleton::SkeletonPose* a = workspace->m_BodySkeletonPoseWsA;
    skeleton::SkeletonPose* out = output->m_SkeletonPoseOutput;
    const std::int32_t h = avatar->m_HumanSkeletonIndexArray[0];

    // The twist step and the root change below work on a copy, leaving m_BodySkeletonPoseWs as the
    // IK stage left it.
    skeleton::SkeletonPoseCopy(workspace->m_BodySkeletonPoseWs, a);
    human::TwistSolve(human, a, workspace->m_BodySkeletonPoseWsB);
    // Starting from the default pose gives avatar nodes without a human counterpart a valid
    // transform, since the final loop writes mapped nodes only.
    skeleton::SkeletonPoseCopy(avatar->m_AvatarSkeletonPose.Get(), out);
    out->m_X[0] = memory->m_AvatarX;

    // The human root's child against the avatar's own chain from its root to the human root.
    if (h >= 0 && body->m_Count > 1)
    {
        skeleton::SkeletonPoseComputeGlobal(skeleton, out, out, h, 0);
        skeleton::SkeletonPoseComputeGlobal(body, a, a, 1, 0);
        // Swapping the root while both chains are global re-expresses node 1 against the avatar's
        // node h and keeps its global place. If node 1 sits at y = 1.1 and h at 0.9, its local y
        // becomes 0.2. Going back to local before the swap would lose this.
        a->m_X[0] = out->m_X[h];
        skeleton::SkeletonPoseComputeLocal(skeleton, out, out, h, 0);
        skeleton::SkeletonPoseComputeLocal(body, a, a, 1, 0);
        // The final loop copies entry 0 onto node h, so it must hold h's restored local transform,
        // not the global one used above.
        a->m_X[0] = out->m_X[h];
    }
    for (std::uint32_t i = 0; i < avatar->m_HumanSkeletonIndexCount && i < a->m_Count; ++i)
    {
        // A negative entry marks a human node that the avatar lacks, and it is skipped.
        const std::int32_t node = avatar->m_HumanSkeletonIndexArray[i];
        if (node >= 0 && std::uint32_t(node) < out->m_Count)
            out->m_X[node] = a->m_X[i];
    }
}
} // namespace animation
} // namespace torvel
