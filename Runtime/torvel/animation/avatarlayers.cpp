// Layer evaluation: the clip lists of each layer's current and next state are sampled into blending
// slots, blended by weight into the layer result, and the layer is added onto the avatar output as
// an override or additive layer within its masks. Nothing here allocates.
#include <algorithm>
#include <cmath>

#include "Runtime/torvel/animation/avatar.h"
#include "Runtime/torvel/generic/lsb.h"

namespace torvel
{
namespace animation
{
namespace
{
// xform composed with a delta: t = X.t + rotate(X.q, X.s × delta.t), q = normalize(X.q × delta.q),
// s = X.s × delta.s.
math::xform Compose(const math::xform& x, const math::xform& delta)
{
    // The delta sits on the right, so it is applied in x's own frame; swapping the arguments gives
    // a different transform whenever x rotates or scales.
    return math::xformMul(x, delta);
}

// The rotation angle vector of a unit quaternion: 2·atan(v / w) per axis (w replaced by 1e-6 when 0).
math::float4 AngleVector(const math::float4& q)
{
    // A half turn about x is (1, 0, 0, 0); the replaced w makes it 2·atan(1e6), about 3.14159,
    // instead of a division by zero.
    const float w = q.w == 0 ? 1e-6f : q.w;
    // Only the ratio v / w enters, so q and -q give the same angles and the speeds do not depend
    // on the quaternion's sign. For a turn about a single axis the result is the exact angle.
    return math::float4(2 * std::atan(q.x / w), 2 * std::atan(q.y / w), 2 * std::atan(q.z / w), 0);
}

// A side without a blend array counts as having no clips. The motion set index is not checked here
// and must be one the state machine has.
bool HasClips(const statemachine::StateBlend& side, std::uint32_t motionSet)
{
    return side.m_MotionSetBlendArray != nullptr && side.m_MotionSetBlendArray[motionSet].m_Size > 0;
}

// The pieces of binding, memory and workspace that belong to one layer. It holds references, so it
// must not outlive the objects it was made from.
struct LayerContext
{
    const LayerConstant& layer;
    statemachine::StateMachineOutput& output;
    statemachine::StateMachineMemory& memory;
    std::uint32_t motionSet;
};

// The layer must have a state machine: an index of 0xFFFFFFFF would be used as an array position.
// EvaluateAvatarLayers skips such layers before it calls EvaluateOneLayer.
LayerContext Layer(const ControllerBindingConstant* binding, const ControllerMemory& memory,
                   const ControllerWorkspace& workspace, std::uint32_t i)
{
    const LayerConstant& layer = *binding->controller->m_LayerArray[i];
    const std::uint32_t machine = layer.m_StateMachineIndex;
    // Output and memory are found by machine, not by layer: layers with the same machine index
    // share both and differ by their motion set.
    return {layer, *workspace.m_StateMachineOutput[machine], *memory.m_StateMachineMemory[machine],
            layer.m_StateMachineMotionSetIndex};
}

// Tells whether this layer may move the generic root. A missing flag array, or a layer past its
// end, means no.
bool RootMotionLayer(const ControllerBindingConstant* binding, std::uint32_t i)
{
    return HasGenericRootMotion(binding->avatar) && binding->layerRootMotionMask != nullptr &&
           i < binding->layerCount && binding->layerRootMotionMask[i];
}

// Raises the frame's foot-speed maxima by the speeds each slot's feet move at.
void MeasureFootSpeeds(const BlendingState<true>& slots, std::uint32_t count, float deltaTime,
                       AvatarWorkspace& workspace)
{
    // deltaTime must not be zero, and each slot needs both a motion and a human pose. Blend
    // factors are ignored: a foot in a slot of weight 0.1 counts as much as one in a slot of
    // weight 0.9.
    for (std::uint32_t k = 0; k < count; ++k)
    {
        const MotionOutput& motion = *slots.m_MotionBlending[k];
        const human::HumanPose& pose = *slots.m_HumanPoseBlending[k];
        const math::xform& dx = motion.m_DX;
        for (int foot = 0; foot < 2; ++foot)
        {
            const math::xform& goal = pose.m_GoalArray[foot].m_X;
            const math::xform& previous = foot == 0 ? motion.m_PrevLeftFootX : motion.m_PrevRightFootX;
            // The goal is carried through the frame's motion delta first, so that it can be
            // compared with the previous foot transform.
            const math::float4 now = dx.t + math::quatMulVec(dx.q, dx.s * goal.t);
            // The displacement is turned into the previous foot's frame and divided by that foot's
            // scale.
            const math::float4 moved =
                math::quatMulVec(math::quatConj(previous.q), now - previous.t) * math::rcp(previous.s);
            const float speedT = math::length3(moved) / deltaTime;
            const math::float4 turned = math::quatMul(dx.q, goal.q);
            // The rotation that takes the previous foot to the current one. Turning 0.1 radians in
            // 0.02 seconds gives a speed of 5.
            const math::float4 delta = math::normalize(math::quatMul(math::quatConj(previous.q), turned));
            const float speedQ = math::length3(AngleVector(delta)) / deltaTime;
            float& maxT = foot == 0 ? workspace.m_LeftFootSpeedT : workspace.m_RightFootSpeedT;
            float& maxQ = foot == 0 ? workspace.m_LeftFootSpeedQ : workspace.m_RightFootSpeedQ;
            // The maxima are only raised here. EvaluateAvatarLayers sets them to zero before the
            // first layer, so they cover every measured slot of the frame.
            maxT = std::max(maxT, speedT);
            maxQ = std::max(maxQ, speedQ);
        }
    }
}
} // namespace

// Every value and every mask entry is written, from a curve or from the defaults, so a target
// reused from an earlier clip or frame needs no clearing. A missing index array means that the
// clip animates no value of that kind.
void ValuesFromClip(const ValueArray* defaults, const ClipMuscleConstant*, const ClipOutput& clipOutput,
                    const ClipBindings& bindings, std::uint32_t intStride, ValueArray* values,
                    ValueArrayMask* writtenMask)
{
    const float* curves = clipOutput.m_Values;
    for (std::uint32_t i = 0; i < values->m_PositionCount; ++i)
    {
        // The index names the first of consecutive curves: k = 6 reads curves 6, 7 and 8 for x, y
        // and z.
        const std::int16_t k = bindings.m_PositionIndex != nullptr ? bindings.m_PositionIndex[i] : -1;
        writtenMask->m_PositionValues[i] = k != -1;
        values->m_PositionValues[i] =
            k == -1 ? defaults->m_PositionValues[i] : math::float4(curves[k], curves[k + 1], curves[k + 2], 0);
    }
    for (std::uint32_t i = 0; i < values->m_QuaternionCount; ++i)
    {
        const std::int16_t k = bindings.m_QuaternionIndex != nullptr ? bindings.m_QuaternionIndex[i] : -1;
        writtenMask->m_QuaternionValues[i] = k != -1;
        // The four curves are taken as sampled; nothing is normalised at this point.
        values->m_QuaternionValues[i] = k == -1 ? defaults->m_QuaternionValues[i]
                                                : math::float4(curves[k], curves[k + 1], curves[k + 2], curves[k + 3]);
    }
    for (std::uint32_t i = 0; i < values->m_ScaleCount; ++i)
    {
        const std::int16_t k = bindings.m_ScaleIndex != nullptr ? bindings.m_ScaleIndex[i] : -1;
        writtenMask->m_ScaleValues[i] = k != -1;
        values->m_ScaleValues[i] =
            k == -1 ? defaults->m_ScaleValues[i] : math::float4(curves[k], curves[k + 1], curves[k + 2], 1);
    }
    for (std::uint32_t i = 0; i < values->m_FloatCount; ++i)
    {
        const std::int16_t k = bindings.m_FloatIndex != nullptr ? bindings.m_FloatIndex[i] : -1;
        writtenMask->m_FloatValues[i] = k != -1;
        values->m_FloatValues[i] = k == -1 ? defaults->m_FloatValues[i] : curves[k];
    }
    for (std::uint32_t i = 0; i < values->m_IntCount; ++i)
    {
        const std::int16_t k = bindings.m_IntIndex != nullptr ? bindings.m_IntIndex[i] : -1;
        writtenMask->m_IntValues[i] = k != -1;
        if (k == -1)
        {
            values->m_IntValues[i] = defaults->m_IntValues[i];
            continue;
        }
        // An integer curve holds a position in the remap table, not the value itself. The fraction
        // is cut off, and the position must be non-negative and inside the table.
        const std::uint32_t n = std::uint32_t(curves[k]);
        const auto* table = static_cast<const std::uint8_t*>(bindings.m_IntegerRemap);
        // The stride is in bytes: position 2 with a stride of 8 reads the four bytes at offset 16.
        values->m_IntValues[i] = *reinterpret_cast<const std::int32_t*>(table + std::size_t(n) * intStride);
    }
}

// Values outside the mask keep what an earlier clip left in the two arrays, so later steps must
// use the same mask. Integer values have no start and stop here.
void DeltasFromClip(const ClipMuscleConstant& clip, const ClipBindings& bindings, const ValueArrayMask* mask,
                    ValueArray* startValues, ValueArray* stopValues)
{
    const ValueDelta* deltas = clip.m_ValueArrayDelta.Get();
    if (deltas == nullptr)
        return;
    // Three-part values take the given w, while quaternions (n = 4) read their fourth part from
    // the deltas as well.
    auto pair = [&](std::int16_t k, int n, float w, math::float4& start, math::float4& stop) {
        start = math::float4(deltas[k].m_Start, deltas[k + 1].m_Start, deltas[k + 2].m_Start,
                             n == 4 ? deltas[k + 3].m_Start : w);
        stop = math::float4(deltas[k].m_Stop, deltas[k + 1].m_Stop, deltas[k + 2].m_Stop,
                            n == 4 ? deltas[k + 3].m_Stop : w);
    };
    // The mask must come from ValuesFromClip with the same bindings. A set entry then proves that
    // the index array exists and the index is not -1, which is why neither is tested again.
    for (std::uint32_t i = 0; i < startValues->m_PositionCount; ++i)
        if (mask->m_PositionValues[i])
            pair(bindings.m_PositionIndex[i], 3, 0, startValues->m_PositionValues[i], stopValues->m_PositionValues[i]);
    for (std::uint32_t i = 0; i < startValues->m_QuaternionCount; ++i)
        if (mask->m_QuaternionValues[i])
            pair(bindings.m_QuaternionIndex[i], 4, 0, startValues->m_QuaternionValues[i],
                 stopValues->m_QuaternionValues[i]);
    for (std::uint32_t i = 0; i < startValues->m_ScaleCount; ++i)
        if (mask->m_ScaleValues[i])
            pair(bindings.m_ScaleIndex[i], 3, 0, startValues->m_ScaleValues[i], stopValues->m_ScaleValues[i]);
    for (std::uint32_t i = 0; i < startValues->m_FloatCount; ++i)
        if (mask->m_FloatValues[i])
        {
            const std::int16_t k = bindings.m_FloatIndex[i];
            startValues->m_FloatValues[i] = deltas[k].m_Start;
            stopValues->m_FloatValues[i] = deltas[k].m_Stop;
        }
}

// Blends the values of one layer in one of three ways: a lone slot of full weight is copied or
// left where it was sampled, several or partial slots are blended, and no slots give the defaults.
// secondOut and secondMask must be given together.
bool BlendDynamicStates(const ValueArray* defaults, const ValueArrayMask* mask, BlendingState<true>& slots,
                        std::uint32_t count, ValueArray* out, ValueArray* secondOut, ValueArrayMask* secondMask,
                        AvatarOutput* avatarOutput, bool additive)
{
    // A lone slot of weight 0.5 is not single in this sense and takes the blend path below.
    const bool single = count == 1 && std::fabs(slots.m_BlendFactor[0] - 1.0f) < 1e-6f;
    // With an avatar output, slot 0 was sampled into its values by EvaluateOneLayer. Nothing is
    // written to out on this path, so a caller that gets true must not read the layer's values.
    if (single && avatarOutput != nullptr)
    {
        // The single slot went straight into the output; a frozen copy still follows it.
        if (secondOut != nullptr)
        {
            ValueArrayCopy(avatarOutput->m_DynamicValues, secondOut, mask);
            CopyValueMask(secondMask, mask);
        }
        return true;
    }
    if (single)
        ValueArrayCopy(slots.m_DynamicValuesBlending[0], out, mask);
    else if (count > 0)
    {
        // Slot 0 may have been sampled into the output: it is read from there for the blend.
        ValueArray* slot0 = slots.m_DynamicValuesBlending[0];
        // The slot pointer is replaced only for the duration of the blend. It has to be put back:
        // otherwise the next layer would sample its first clip over the output, and
        // DestroyBlendingState would free the output's array in place of the slot's.
        if (avatarOutput != nullptr)
            slots.m_DynamicValuesBlending[0] = avatarOutput->m_DynamicValues;
        // Slots of an additive layer hold differences from a clip's first frame, so the absolute
        // defaults are not handed to the blend.
        ValueArrayBlend(additive ? nullptr : defaults, out, slots.m_DynamicValuesBlending, slots.m_BlendFactor, count,
                        mask);
        slots.m_DynamicValuesBlending[0] = slot0;
    }
    else
        ValueArrayCopy(defaults, out, mask);
    // The copy is taken from the finished blend, so what is kept in the controller memory is the
    // layer result of this frame.
    if (secondOut != nullptr)
    {
        ValueArrayCopy(out, secondOut, mask);
        CopyValueMask(secondMask, mask);
    }
    return false;
}

void BlendMotionStates(BlendingState<true>& slots, std::uint32_t count, MotionOutput* out, MotionOutput* secondOut,
                       bool rootMotion, bool humanoid, const human::HumanPoseMask& mask)
{
    // Without slots both targets keep their old contents; the caller has to look at the count
    // before it uses them.
    if (count == 0)
        return;
    if (count == 1 && std::fabs(slots.m_BlendFactor[0] - 1.0f) < 1e-6f)
        MotionOutputCopy(out, slots.m_MotionBlending[0], rootMotion, humanoid, mask);
    else
        MotionOutputBlend(out, slots.m_MotionBlending, slots.m_BlendFactor, count, rootMotion, humanoid, mask);
    // Copied from out, so it must follow the blend.
    if (secondOut != nullptr)
        MotionOutputCopy(secondOut, out, rootMotion, humanoid, mask);
}

void BlendHumanStates(BlendingState<true>& slots, std::uint32_t count, human::HumanPose* out,
                      human::HumanPose* secondOut)
{
    if (count == 0)
        return;
    if (count == 1 && std::fabs(slots.m_BlendFactor[0] - 1.0f) < 1e-6f)
        human::HumanPoseCopy(*out, *slots.m_HumanPoseBlending[0]);
    else
        human::HumanPoseBlend(*out, slots.m_HumanPoseBlending, slots.m_BlendFactor, count);
    if (secondOut != nullptr)
        human::HumanPoseCopy(*secondOut, *out);
}

// Layer 0 lays the foundation and ignores weight and mode; higher layers go on top of it in layer
// order. basePose follows pose only through layers whose mask includes the root.
void AddHumanLayer(const human::Human* human, const human::HumanPose& layerPose, const human::HumanPoseMask& bodyMask,
                   std::uint32_t layerIndex, float weight, bool additive, human::HumanPose& pose,
                   human::HumanPose& basePose)
{
    if (layerIndex == 0)
    {
        human::HumanPoseCopy(basePose, layerPose, bodyMask);
        human::HumanPoseCopy(pose, layerPose, bodyMask);
        return;
    }
    if (weight <= 0)
        return;
    // A working copy of the mask, in which a hand stays set only if the human has that hand.
    human::HumanPoseMask mask = bodyMask;
    mask.set(human::kMaskLeftHand, mask.test(human::kMaskLeftHand) && human->m_HasLeftHand);
    mask.set(human::kMaskRightHand, mask.test(human::kMaskRightHand) && human->m_HasRightHand);
    // A layer for the upper body alone changes pose but leaves basePose as the layers below made
    // it.
    const bool root = mask.test(human::kMaskRootIndex);
    if (additive)
    {
        human::HumanPoseAddAdditiveLayer(pose, layerPose, weight, mask);
        if (root)
            human::HumanPoseAddAdditiveLayer(basePose, layerPose, weight, mask);
    }
    else
    {
        human::HumanPoseAddOverrideLayer(pose, layerPose, weight, mask);
        if (root)
            human::HumanPoseAddOverrideLayer(basePose, layerPose, weight, mask);
    }
}

// Layer 0 replaces the whole output, whatever its weight, mode or mask. For higher layers the mask
// and the root-motion flag decide which transforms are touched.
void AddMotionLayer(const MotionOutput& layerMotion, std::uint32_t layerIndex, float weight, bool additive,
                    MotionOutput& out, bool rootMotionLayer, bool humanoid, const human::HumanPoseMask& bodyMask)
{
    if (layerIndex == 0)
    {
        out = layerMotion;
        return;
    }
    if (weight <= 0)
        return;
    if (!additive)
    {
        MotionAddOverrideLayer(&out, &layerMotion, weight, rootMotionLayer, humanoid, bodyMask);
        return;
    }
    // The layer's transform is first reduced by the weight and then composed on the right of the
    // accumulated one. Composition is not commutative, so the order of the layers matters.
    auto add = [weight](math::xform& x, const math::xform& layer) { x = Compose(x, lsb::xformWeight(layer, weight)); };
    const bool root = humanoid && bodyMask.test(human::kMaskRootIndex);
    if (rootMotionLayer || root)
    {
        add(out.m_DX, layerMotion.m_DX);
        out.m_GravityWeight += layerMotion.m_GravityWeight * weight;
    }
    if (rootMotionLayer)
    {
        add(out.m_MotionX, layerMotion.m_MotionX);
        add(out.m_MotionStartX, layerMotion.m_MotionStartX);
        add(out.m_MotionStopX, layerMotion.m_MotionStopX);
    }
    // The previous root and feet feed the foot pivot correction, so only layers that move the legs
    // may change them.
    if (humanoid && human::MaskHasLegs(bodyMask))
    {
        add(out.m_PrevRootX, layerMotion.m_PrevRootX);
        add(out.m_PrevLeftFootX, layerMotion.m_PrevLeftFootX);
        add(out.m_PrevRightFootX, layerMotion.m_PrevRightFootX);
    }
    if (root)
        add(out.m_TargetX, layerMotion.m_TargetX);
}

// Turns each clip of one state side into a filled slot, a blend factor and a clip record. Slot
// counts on across calls, so the right side of a transition continues where the left one ended.
void EvaluateBlendNode(const ControllerBindingConstant* binding, const AvatarInput* input, std::uint32_t layerIndex,
                       bool additive, const statemachine::StateBlend& side, std::uint32_t& slot, ControllerMemory*,
                       AvatarWorkspace* workspace, float weight, AvatarOutput* outputOrNull,
                       AnimationSetMemory* setMemory, float* blendFactors)
{
    const AvatarConstant* avatar = binding->avatar;
    const AnimationSet& set = *binding->animationSet;
    const LayerConstant& layer = *binding->controller->m_LayerArray[layerIndex];
    if (layer.m_StateMachineIndex == 0xFFFFFFFFu || !HasClips(side, layer.m_StateMachineMotionSetIndex))
        return;
    const statemachine::MotionSetBlend& blend = side.m_MotionSetBlendArray[layer.m_StateMachineMotionSetIndex];
    ControllerWorkspace& cw = *workspace->m_ControllerWorkspace;
    BlendingState<true>& slots = *cw.m_BlendingState;
    const bool humanoid = IsHumanoid(avatar);
    // Humanoid motion takes precedence: an avatar with a human description never uses the generic
    // root-motion path here.
    const bool rootMotion = !humanoid && HasGenericRootMotion(avatar);
    const bool motion = humanoid || rootMotion;

    // Both sides of a transition share the slots. Clips that no longer fit are left out, and the
    // weights of the others are not scaled up.
    for (std::uint32_t j = 0; j < blend.m_Size && slot < slots.m_Size; ++j)
    {
        const std::int32_t c = blend.m_ClipIndexArray[j];
        // A skipped entry does not advance slot, so the filled slots stay contiguous.
        if (c < 0 || std::uint32_t(c) >= set.m_ClipCount || set.m_ClipConstArray[c].m_Clip == nullptr ||
            setMemory->m_ClipMemory[c] == nullptr)
            continue;
        const AnimationSetClip& entry = set.m_ClipConstArray[c];
        const ClipMuscleConstant& clip = *entry.m_Clip;
        ClipMemory& clipMemory = *setMemory->m_ClipMemory[c];
        const bool reverse = blend.m_ReverseArray[j];
        const float offset = blend.m_CycleOffsetArray[j];

        ClipMuscleInput muscleInput;
        muscleInput.m_Time = side.m_Time;
        muscleInput.m_PreviousTime = side.m_PreviousTime;
        // Neutral target settings for the motion pass; a humanoid gets the real ones from the
        // input before EvaluateClipMuscle.
        muscleInput.m_TargetIndex = 0;
        muscleInput.m_TargetTime = 1;
        muscleInput.m_Reverse = reverse;
        muscleInput.m_Mirror = blend.m_MirrorArray[j];
        muscleInput.m_CycleOffset = offset;
        MotionOutput* slotMotion = motion ? slots.m_MotionBlending[slot] : nullptr;
        if (humanoid)
            EvaluateClipMusclePrevTime(clip, muscleInput, *slotMotion, clipMemory);
        else if (rootMotion)
            EvaluateClipRootMotionDeltaX(clip, muscleInput, *slotMotion, clipMemory);

        // The first slot of layer 0 is sampled straight into the output, which saves a copy when
        // it turns out to be the only one at full weight. BlendDynamicStates relies on exactly
        // this choice.
        ValueArray* target =
            outputOrNull != nullptr && slot == 0 ? outputOrNull->m_DynamicValues : slots.m_DynamicValuesBlending[slot];
        float normalized = 0, cycles = 0;
        // The clip's own offset and that of the blend entry add up. The same sum is used for the
        // previous time in the clip record.
        const float cycleOffset = clip.m_CycleOffset + offset;
        const float time = ComputeClipTime(side.m_Time, clip.m_StartTime, clip.m_StopTime, cycleOffset, clip.m_LoopTime,
                                           reverse, normalized, cycles);
        ClipInput clipInput;
        clipInput.m_Time = time;
        // All clips share one clip output, so everything read from it must be taken before the
        // next clip is sampled.
        EvaluateClip(*clip.m_Clip, clipInput, clipMemory, *setMemory->m_ClipOutput);
        ValuesFromClip(binding->defaultValues, nullptr, *setMemory->m_ClipOutput, entry.m_Bindings,
                       set.m_IntegerRemapStride, target, cw.m_ClipValuesMask);
        // A value counts as written by the layer if any slot has a curve for it. A slot without
        // one still takes part in the blend, with the default that ValuesFromClip stored.
        OrValueMask(cw.m_LayerValuesMask, cw.m_ClipValuesMask);

        const bool loopBlend = clip.m_LoopTime && clip.m_LoopBlend;
        // The start and stop arrays are scratch shared by all clips, so they are filled anew for
        // each clip that needs them, before root motion, subtraction and looping use them.
        if (additive || loopBlend)
            DeltasFromClip(clip, entry.m_Bindings, cw.m_ClipValuesMask, cw.m_StartValues, cw.m_StopValues);

        if (humanoid)
        {
            human::HumanPose& pose = *slots.m_HumanPoseBlending[slot];
            // An input of -1, the initial value, becomes goal 0, and 9 becomes 5.
            muscleInput.m_TargetIndex = std::clamp(input->m_TargetIndex, 0, 5);
            muscleInput.m_TargetTime = input->m_TargetTime;
            EvaluateClipMuscle(clip, muscleInput, setMemory->m_ClipOutput->m_Values, *slotMotion, pose, clipMemory);
            if (additive)
            {
                // Relative to the clip's first frame.
                human::HumanPose& start = *workspace->m_HumanPoseWs;
                GetHumanPose(clip, clip.m_ValueArrayDelta.Get(), start);
                if (clip.m_Mirror)
                    human::HumanPoseMirror(start, start);
                // The motion transform is folded into the root before the subtraction, because the
                // slot's motion is cleared just below.
                pose.m_RootX = Compose(slotMotion->m_MotionX, pose.m_RootX);
                human::HumanPoseSub(pose, pose, start);
                for (human::HumanGoal& goal : pose.m_GoalArray)
                    goal.m_X = math::xform();
                // An additive clip contributes its pose but not its motion. The gravity weight is
                // set after this, so it survives the clear.
                MotionOutputClear(slotMotion);
            }
        }
        else if (rootMotion)
        {
            if (additive)
                MotionOutputClear(slotMotion);
            else
                ComputeRootMotion(binding, slotMotion, target, workspace);
        }
        if (motion)
        {
            // An animated gravity weight wins, but only if this very clip has the curve. It is
            // read before the subtraction below, which would turn it into a difference from the
            // first frame.
            const std::int32_t gravity = set.m_GravityWeightIndex;
            if (gravity != -1 && cw.m_ClipValuesMask->m_FloatValues[gravity])
                slotMotion->m_GravityWeight = target->m_FloatValues[gravity];
            else
                slotMotion->m_GravityWeight = clip.m_LoopBlendPositionY ? 1.0f : 0.0f;
        }

        if (additive)
            ValueArraySub(*cw.m_StartValues, *target, cw.m_ClipValuesMask);
        if (loopBlend)
            ValueArrayLoop(*cw.m_StartValues, *cw.m_StopValues, *target, normalized, *cw.m_ClipValuesMask);

        // The clip's share within its state times the share of the state: 0.6 × 0.25 = 0.15.
        blendFactors[slot] = blend.m_BlendValueArray[j] * weight;
        float previousNormalized = 0;
        // The count is reset once per frame by EvaluateAvatarLayers, so the records of all layers
        // follow one another and the array must have room for all of them.
        ClipInfoRecord& record = cw.m_ClipInfoArray[cw.m_ClipInfoCount++];
        // The position in the controller's clip list, which need not be the set index c.
        record.m_ClipIndex = entry.m_ClipIndex;
        record.m_LayerIndex = layerIndex;
        // The weight within the layer; the weight of the layer itself is not included.
        record.m_Weight = blendFactors[slot];
        record.m_PreviousTime = ComputeClipTime(side.m_PreviousTime, clip.m_StartTime, clip.m_StopTime, cycleOffset,
                                                clip.m_LoopTime, reverse, previousNormalized, cycles);
        record.m_Time = time;
        record.m_Reverse = reverse;
        ++slot;
    }
}

// Gathers the left side, or the frozen result that replaces it, and then the right side into
// slots, and blends these into layerBlendingState. While the machine is in transition the result
// also goes to the controller memory, where the interrupted case reads it on a later frame.
std::uint32_t EvaluateOneLayer(const ControllerBindingConstant* binding, const AvatarInput* input,
                               std::uint32_t layerIndex, BlendingState<false>* layerBlendingState, AvatarMemory* memory,
                               AvatarWorkspace* workspace, AvatarOutput* outputOrNull, AnimationSetMemory* setMemory,
                               bool& directWrite)
{
    const AvatarConstant* avatar = binding->avatar;
    const bool humanoid = IsHumanoid(avatar);
    const bool motion = humanoid || HasGenericRootMotion(avatar);
    const bool rootMotion = RootMotionLayer(binding, layerIndex);
    ControllerMemory& cm = *memory->m_ControllerMemory;
    ControllerWorkspace& cw = *workspace->m_ControllerWorkspace;
    BlendingState<true>& slots = *cw.m_BlendingState;
    const LayerContext l = Layer(binding, cm, cw, layerIndex);
    BlendingState<false>& frozen = cm.m_InteruptedTransitionsBlendingStateArray[layerIndex];
    const bool additive = l.layer.m_LayerBlendingMode == 1;
    const float factor = l.output.m_BlendFactor;

    std::uint32_t n = 0;
    // The clips only ever add to this mask, so it has to start empty for each layer.
    SetValueMask(cw.m_LayerValuesMask, false);
    directWrite = false;

    if (l.memory.m_InInterruptedTransition)
    {
        // Slot 0 is the frozen result the interrupted transition starts from.
        slots.m_BlendFactor[0] = 1 - factor;
        // The frozen values are copied out before use because the same memory may receive this
        // frame's blend further down. They go wherever slot 0 is expected, which for layer 0 is
        // the output.
        ValueArray* target = outputOrNull != nullptr ? outputOrNull->m_DynamicValues : slots.m_DynamicValuesBlending[0];
        ValueArrayCopy(frozen.m_DynamicValuesBlending.Get(), target);
        CopyValueMask(cw.m_ClipValuesMask, frozen.m_DynamicValuesBlendingMask.Get());
        OrValueMask(cw.m_LayerValuesMask, cw.m_ClipValuesMask);
        if (motion)
            MotionOutputCopy(slots.m_MotionBlending[0], frozen.m_MotionBlending.Get(), rootMotion, humanoid,
                             l.layer.m_BodyMask);
        if (humanoid)
            human::HumanPoseCopy(*slots.m_HumanPoseBlending[0], *frozen.m_HumanPoseBlending);
        n = 1;
    }
    else
    {
        // With a blend factor of 0.3 the left side gets 0.7 and the right 0.3. If the right side
        // has no clips, the left gets the full 1, so the layer does not fade towards nothing.
        const float weight = HasClips(l.output.m_Right, l.motionSet) ? 1 - factor : 1.0f;
        EvaluateBlendNode(binding, input, layerIndex, additive, l.output.m_Left, n, nullptr, workspace, weight,
                          outputOrNull, setMemory, slots.m_BlendFactor);
    }
    // The mirror case: the right side gets full weight only if neither left clips nor a frozen
    // result stand against it.
    const float nextWeight =
        HasClips(l.output.m_Left, l.motionSet) || l.memory.m_InInterruptedTransition ? factor : 1.0f;
    EvaluateBlendNode(binding, input, layerIndex, additive, l.output.m_Right, n, nullptr, workspace, nextWeight,
                      outputOrNull, setMemory, slots.m_BlendFactor);

    const bool inTransition = l.memory.m_InTransition;
    directWrite = BlendDynamicStates(
        binding->defaultValues, cw.m_LayerValuesMask, slots, n, layerBlendingState->m_DynamicValuesBlending.Get(),
        inTransition ? frozen.m_DynamicValuesBlending.Get() : nullptr,
        inTransition ? frozen.m_DynamicValuesBlendingMask.Get() : nullptr, outputOrNull, additive);
    if (motion)
        BlendMotionStates(slots, n, layerBlendingState->m_MotionBlending.Get(),
                          inTransition ? frozen.m_MotionBlending.Get() : nullptr, rootMotion, humanoid,
                          l.layer.m_BodyMask);
    if (humanoid)
    {
        BlendHumanStates(slots, n, layerBlendingState->m_HumanPoseBlending.Get(),
                         inTransition ? frozen.m_HumanPoseBlending.Get() : nullptr);
        // The speeds are divided by the time step, so a paused frame is not measured.
        if (input->m_DeltaTime != 0 && n > 0)
            MeasureFootSpeeds(slots, n, input->m_DeltaTime, *workspace);
    }
    // Zero tells the caller that the motion and human parts of layerBlendingState were not
    // written.
    return n;
}

// Stacks the layers in index order, fills what none of them wrote with defaults, feeds animated
// parameters back and finally moves a humanoid avatar. The state machines must have run for this
// frame, as their outputs supply the clip lists.
void EvaluateAvatarLayers(const ControllerBindingConstant* binding, const AvatarInput* input, AvatarOutput* output,
                          AvatarMemory* memory, AvatarWorkspace* workspace, AnimationSetMemory* setMemory)
{
    const AvatarConstant* avatar = binding->avatar;
    const bool humanoid = IsHumanoid(avatar);
    const bool motion = humanoid || HasGenericRootMotion(avatar);
    ControllerWorkspace* cw = workspace->m_ControllerWorkspace;
    ControllerMemory* cm = memory->m_ControllerMemory.Get();

    if (cw != nullptr)
    {
        // Starts with every value marked as unwritten; what is still marked after the last layer
        // receives its default.
        SetValueMask(cw->m_DefaultValuesMask, true);
        cw->m_ClipInfoCount = 0;
    }
    if (motion && output->m_MotionOutput != nullptr)
        MotionOutputClear(output->m_MotionOutput);
    if (humanoid)
        workspace->m_LeftFootSpeedT = workspace->m_LeftFootSpeedQ = workspace->m_RightFootSpeedT =
            workspace->m_RightFootSpeedQ = 0;

    const ControllerConstant* controller = binding->controller;
    // Without a controller the layers are skipped, but a humanoid still goes through the pivot and
    // avatar transform steps below.
    if (controller != nullptr && cm != nullptr && cw != nullptr && cm->m_StateMachineCount > 0)
    {
        const AnimationSet& set = *binding->animationSet;
        BlendingState<false>& layerState = *cw->m_LayerBlendingState;
        for (std::uint32_t i = 0; i < controller->m_LayerCount; ++i)
        {
            const LayerConstant& layer = *controller->m_LayerArray[i];
            if (layer.m_StateMachineIndex == 0xFFFFFFFFu)
                continue;
            // Layer 0 is the base and has full weight. Above it, a layer weight of 0.5 with an
            // automatic weight of 0.8 gives 0.4.
            float weight = 1.0f;
            if (i > 0)
            {
                const statemachine::StateMachineMemory& machine = *cm->m_StateMachineMemory[layer.m_StateMachineIndex];
                weight = cm->m_LayerWeights[i] * machine.m_MotionSetAutoWeightArray[layer.m_StateMachineMotionSetIndex];
            }
            bool directWrite = false;
            // Only layer 0 may sample into the output; for a higher layer this would overwrite the
            // result of the layers below.
            const std::uint32_t n = EvaluateOneLayer(binding, input, i, &layerState, memory, workspace,
                                                     i == 0 ? output : nullptr, setMemory, directWrite);
            // The layer was blended with everything its clips wrote; only here is it limited to
            // the values it may change.
            if (set.m_DynamicValuesMaskArray != nullptr && set.m_DynamicValuesMaskArray[i] != nullptr)
                AndValueMask(cw->m_LayerValuesMask, set.m_DynamicValuesMaskArray[i]);
            const bool additive = layer.m_LayerBlendingMode == 1;
            // The values are already in place, so only the bookkeeping is left. If the clips wrote
            // a, b and c but the layer may write only a and b, c stays marked and its sampled
            // value is later replaced by the default.
            if (directWrite)
            {
                CopyValueMask(cw->m_DefaultValuesMask, cw->m_LayerValuesMask);
                InvertValueMask(cw->m_DefaultValuesMask);
            }
            else
                ValueArrayAdd(binding->defaultValues, layerState.m_DynamicValuesBlending.Get(), cw->m_LayerValuesMask,
                              weight, additive, output->m_DynamicValues, cw->m_DefaultValuesMask);
            if (motion)
            {
                // With no slots the layer's motion was not written this frame, so the output is
                // cleared rather than given old contents.
                if (i == 0 && n == 0)
                    MotionOutputClear(output->m_MotionOutput);
                else
                    AddMotionLayer(*layerState.m_MotionBlending, i, weight, additive, *output->m_MotionOutput,
                                   RootMotionLayer(binding, i), humanoid, layer.m_BodyMask);
            }
            if (humanoid)
            {
                // As with the motion, a base layer without clips must not pass on an older pose.
                if (i == 0 && n == 0)
                {
                    human::HumanPoseClear(*output->m_HumanPoseOutput);
                    human::HumanPoseClear(*output->m_HumanPoseBaseOutput);
                }
                else
                    AddHumanLayer(avatar->m_Human.Get(), *layerState.m_HumanPoseBlending, layer.m_BodyMask, i, weight,
                                  additive, *output->m_HumanPoseOutput, *output->m_HumanPoseBaseOutput);
            }
        }
        // Has to follow the last layer, because any layer may still write a value that the ones
        // below left alone.
        ValueArrayCopy(binding->defaultValues, output->m_DynamicValues, cw->m_DefaultValuesMask);

        // Animated values that drive parameters.
        const ValueArrayConstant* parameters = controller->m_Values.Get();
        ValueArray* parameterValues = cm->m_Values.Get();
        for (std::uint32_t k = 0; parameters != nullptr && parameterValues != nullptr && k < set.m_AdditionalCount; ++k)
        {
            // k is the parameter's place in the controller and index the animated float that
            // drives it. Reading after the default fill means a driven parameter gets the default
            // when no clip animates it.
            const std::int32_t index = set.m_AdditionalIndexArray[k];
            if (index == -1 || k >= parameters->m_Count)
                continue;
            parameterValues->m_FloatValues[parameters->m_ValueArray[k].m_Index] =
                output->m_DynamicValues->m_FloatValues[index];
        }
    }

    if (!humanoid)
        return;
    MotionOutput& out = *output->m_MotionOutput;
    // On the first evaluation no pivot from an earlier frame exists yet, so there is nothing to
    // correct against.
    if (!memory->m_FirstEval)
    {
        // Keep the pivot foot planted: move the delta by how far the pivot drifted.
        const math::float4 left = out.m_PrevLeftFootX.t;
        const math::float4 right = out.m_PrevRightFootX.t;
        // The stored pivot is compared with the same weighted point between the previous feet.
        // With left x 0, right x 0.4 and weight 0.25 that point is 0.1; a stored 0.12 gives a
        // shift of 0.02.
        math::float4 p = memory->m_Pivot - (left + (right - left) * memory->m_PivotWeight);
        // Only horizontal drift is corrected; height is left to the motion.
        p.y = 0;
        p = p * out.m_DX.s * input->m_FeetPivotScale;
        out.m_DX.t += math::quatMulVec(out.m_DX.q, p);
    }
    const float leftT = workspace->m_LeftFootSpeedT;
    const float rightT = workspace->m_RightFootSpeedT;
    // 0 puts the pivot on the left foot and 1 on the right, so it leans to the slower foot. Speeds
    // 0 and 1.5 give 0.25 / 2 = 0.125, and two resting feet give 0.25 / 0.5 = 0.5. The added 0.5
    // keeps the divisor above zero.
    memory->m_PivotWeight = math::clamp(((2 * leftT + 0.5f) * 0.5f) / (leftT + 0.5f + rightT), 0.0f, 1.0f);
    const human::HumanPose& pose = *output->m_HumanPoseOutput;
    const math::float4 leftGoal = pose.m_GoalArray[human::kLeftFootGoal].m_X.t;
    const math::float4 rightGoal = pose.m_GoalArray[human::kRightFootGoal].m_X.t;
    // Stored for the next frame, so this must come after the correction above has used the old
    // pivot and weight.
    memory->m_Pivot = leftGoal + (rightGoal - leftGoal) * memory->m_PivotWeight;

    math::xform delta = out.m_DX;
    // Only the local copy is scaled to the size of the human; the motion in the output stays
    // unscaled.
    delta.t = delta.t * avatar->m_Human->m_Scale;
    // The new transform goes to the workspace; the one in the memory is not changed here.
    workspace->m_AvatarX = Compose(memory->m_AvatarX, delta);
}
} // namespace animation
} // namespace torvel
