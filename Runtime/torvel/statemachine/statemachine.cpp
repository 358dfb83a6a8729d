/*
 * Runs one layer's state machine for a frame: it times the current state, looks for a transition
 * to start, blends towards the next state and swaps the two when the transition ends.
 * EvaluateStateMachine drives this, calling EvaluateState for the left (current) and, during a
 * transition, the right (next) side, which in turn evaluates the blend trees of each motion set
 * into clip lists. StateMachineMemory carries the progress from frame to frame, while the
 * workspace is scratch space reused by both sides. The goto record brings in outside requests and
 * also passes a start time from a transition that just fired to the state it enters. Create and
 * Destroy pairs build and free these structures with the caller's allocator.
 */
#include "Runtime/torvel/statemachine/statemachine.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Serialize/AllowNameConversion.h"
#include "Runtime/torvel/animation/avatar.h"

namespace torvel
{
namespace statemachine
{
namespace
{
// Marks the end of the used entries in a blend tree's output.
constexpr std::uint32_t kNone = 0xFFFFFFFFu;

// The numbers are matched against m_ConditionMode in the state machine's data, so existing values
// must stay put. ConditionHolds rejects what lies above kConditionNotEqual, so a mode added at the
// end needs that bound moved too.
enum ConditionMode : std::uint32_t
{
    kConditionNever = 0,
    kConditionIf = 1,
    kConditionIfNot = 2,
    kConditionGreater = 3,
    kConditionLess = 4,
    kConditionExitTime = 5,
    kConditionEquals = 6,
    kConditionNotEqual = 7
};

// Returns null both when there is no parameter table and when the id is not in it, so callers need
// a single check.
const ValueConstant* FindParameter(const ValueArrayConstant* constant, std::uint32_t id)
{
    if (constant == nullptr)
        return nullptr;
    const std::int32_t position = FindValueIndex(constant, id);
    return position < 0 ? nullptr : &constant->m_ValueArray[std::size_t(position)];
}

// Whether the state's time crossed the exit time this frame, and by how much.
bool ExitTimeCrossed(float exitTime, float time, float previousTime, float& offset)
{
    // Exit times up to 1 are compared with the fractional part of the state's time, so they can be
    // met again on each loop. Larger ones are compared with the full time below.
    if (exitTime <= 1.0f)
    {
        const float f = std::fmod(previousTime, 1.0f);
        float g = std::fmod(time, 1.0f);
        const bool wrapped = g < f;
        // On a wrapped frame the start is moved back one loop. Going from 0.9 to 1.2 gives f =
        // 0.9, g = 0.2 and lower = -0.1, so an exit time of 0.1 is met with an offset of 0.1.
        const float lower = wrapped ? f - 1.0f : f;
        if (lower < exitTime && exitTime <= g)
        {
            offset = g - exitTime;
            return true;
        }
        // The second try covers the part before the wrap. In the same frame g becomes 1.2, so an
        // exit time of 0.95 is met with an offset of 0.25, and one of exactly 1 with an offset of
        // 0.2.
        if (wrapped)
            g += 1.0f;
        if (f < exitTime && exitTime <= g)
        {
            offset = g - exitTime;
            return true;
        }
        return false;
    }
    // The start is excluded and the end included, so a frame that lands exactly on the exit time
    // meets it and the next frame, starting there, does not meet it twice.
    if (previousTime < exitTime && exitTime <= time)
    {
        offset = time - exitTime;
        return true;
    }
    return false;
}

// Tests one condition. Only an exit time condition writes to the output, and only when it holds;
// the other modes read a parameter's current value.
bool ConditionHolds(const ConditionConstant& condition, const TransitionInput& input, const TransitionMemory& memory,
                    TransitionOutput& output)
{
    const std::uint32_t mode = condition.m_ConditionMode;
    // Exit time is handled before the parameter lookup because it needs no parameter and must work
    // without a value table.
    if (mode == kConditionExitTime)
        return ExitTimeCrossed(condition.m_ExitTime, input.m_Time, input.m_PreviousTime, output.m_ExitTimeOffset);
    if (mode == kConditionNever || mode > kConditionNotEqual)
        return false;
    // A missing parameter makes each remaining mode fail, including IfNot and NotEqual, which do
    // not count absence as a match.
    const ValueConstant* parameter = FindParameter(memory.m_ValuesConstant, condition.m_EventID);
    if (parameter == nullptr || input.m_Values == nullptr)
        return false;
    // A parameter whose slot lies past its kind's values fails like a missing one.
    const ValueArray& values = *input.m_Values;
    const std::uint32_t slot = parameter->m_Index;
    // One slot number is checked against each kind's own count, since the kinds are stored in
    // separate arrays. The checks come first in the expressions below, so a slot out of range is
    // not read.
    const bool boolSlot = slot < values.m_BoolCount, intSlot = slot < values.m_IntCount;
    switch (mode)
    {
        case kConditionIf: return boolSlot && values.m_BoolValues[slot];
        case kConditionIfNot: return boolSlot && !values.m_BoolValues[slot];
        // Thresholds are floats, so an int is converted first. Both comparisons are strict: a
        // value equal to the threshold satisfies neither mode.
        case kConditionGreater:
        case kConditionLess:
        {
            float value;
            if (parameter->m_Type == kInt32Type && intSlot)
                value = float(values.m_IntValues[slot]);
            else if (parameter->m_Type == kFloatType && slot < values.m_FloatCount)
                value = values.m_FloatValues[slot];
            else
                return false;
            return mode == kConditionGreater ? value > condition.m_EventThreshold : value < condition.m_EventThreshold;
        }
        case kConditionEquals: return intSlot && float(values.m_IntValues[slot]) == condition.m_EventThreshold;
        // Only NotEqual can reach the default, as Never, ExitTime and unknown modes have returned
        // above.
        default: return intSlot && float(values.m_IntValues[slot]) != condition.m_EventThreshold;
    }
}

// Does no range check: the index must be below m_StateConstantCount.
const StateConstant& StateAt(const StateMachineConstant& machine, std::uint32_t index)
{
    return *machine.m_StateConstantArray[index];
}

// Whether the blend of a motion set has a clip.
bool HasClips(const StateBlend& blend, std::uint32_t motionSet)
{
    return blend.m_MotionSetBlendArray[motionSet].m_Size > 0;
}
} // namespace

// Accepts a path id or a name id and returns the first state that matches either, or -1. An
// earlier state matching by name therefore wins over a later one matching by path.
std::int32_t GetStateIndex(const StateMachineConstant& machine, std::uint32_t id)
{
    for (std::uint32_t i = 0; i < machine.m_StateConstantCount; ++i)
    {
        const StateConstant& state = StateAt(machine, i);
        if (state.m_PathID == id || state.m_NameID == id)
            return std::int32_t(i);
    }
    return -1;
}

// One id covers three ranges. Ids below kAnyStateTransitionId index the state's own list, ids from
// there up to kGotoTransitionId index the machine's any-state list, and the rest are goto
// transitions, which have no constant and give null. The state must be the one the transition
// leaves, and the index is not checked against the list length.
const TransitionConstant* GetTransitionConstant(const StateMachineConstant& machine, const StateConstant& state,
                                                std::uint32_t transitionId)
{
    if (transitionId >= kGotoTransitionId)
        return nullptr;
    if (transitionId >= kAnyStateTransitionId)
        return machine.m_AnyStateTransitionConstantArray[transitionId - kAnyStateTransitionId].Get();
    return state.m_TransitionConstantArray[transitionId].Get();
}

// All conditions must hold, and the first that fails ends the test.
void EvaluateTransition(const TransitionConstant& transition, const TransitionInput& input, TransitionOutput& output,
                        const TransitionMemory& memory)
{
    // With no conditions the loop below leaves the transition holding.
    output.m_DoTransition = true;
    output.m_ExitTimeOffset = 0;
    for (std::uint32_t c = 0; c < transition.m_ConditionConstantCount; ++c)
    {
        output.m_DoTransition = false;
        if (!ConditionHolds(*transition.m_ConditionConstantArray[c], input, memory, output))
            return;
        output.m_DoTransition = true;
    }
}

// Fills the clip list of each motion set and returns the state's duration before speed is applied.
// The caller must have set each m_Size to 0, because entries are appended.
float DoBlendTreeEvaluation(const StateConstant& state, StateOutput& output, StateWorkspace& workspace,
                            const ValueArrayConstant* valuesConstant, const StateMachineInput& input,
                            const animation::AnimationSet& animationSet, float weight, int)
{
    const std::uint32_t count = std::min(state.m_MotionSetCount, workspace.m_MotionSetCount);
    // A negative speed changes only the direction flags here; its size is applied in
    // EvaluateState.
    const bool reverse = state.m_Speed < 0;
    // Later motion sets override the timing of earlier ones by their weight: walk from the last.
    float result = 0, remaining = 1;
    // With durations 2 and 4 and timing weights 1 and 0.25, set 1 adds 0.25 * 4 = 1 and leaves
    // 0.75, then set 0 adds 0.75 * 1 * 2 = 1.5, giving 2.5. A set without a tree is skipped before
    // this sum, so its share passes on to the earlier ones.
    for (std::uint32_t m = count; m-- > 0;)
    {
        const std::int32_t treeIndex = state.m_BlendTreeConstantIndexArray[m];
        if (treeIndex == -1 || std::uint32_t(treeIndex) >= state.m_BlendTreeCount)
            continue;
        const animation::BlendTreeConstant* tree = state.m_BlendTreeConstantArray[std::size_t(treeIndex)].Get();
        if (tree == nullptr)
            continue;
        const LeafInfoConstant& leaves = state.m_LeafInfoArray[m];
        animation::BlendTreeInput& treeInput = *workspace.m_BlendTreeInputArray[m];
        animation::BlendTreeOutput& treeOutput = *workspace.m_BlendTreeOutputArray[m];
        treeInput.m_Values = input.m_Values;
        treeInput.m_ValuesConstant = valuesConstant;
        animation::EvaluateBlendTree(*tree, treeInput, treeOutput, *workspace.m_BlendTreeWorkspaceArray[m],
                                     animationSet, leaves.m_IndexOffset);

        MotionSetBlend& blend = output.m_StateBlend->m_MotionSetBlendArray[m];
        // The cursor only moves forward, so entries must come in the order of the leaf ids. It
        // also keeps repeated ids apart: leaves 7, 9, 7 with entries 7, 7 map to leaves 0 and 2.
        std::uint32_t cursor = 0;
        for (std::uint32_t e = 0; e < treeOutput.m_MaxBlendCount; ++e)
        {
            const animation::BlendTreeOutputBlend& entry = treeOutput.m_OutputBlendArray[e];
            if (entry.m_ID == kNone)
                break;
            const std::uint32_t s = blend.m_Size;
            // The blend arrays must have been created with room for at least m_MaxBlendState
            // entries, since this is the only bound on the writes below.
            if (s >= animationSet.m_MaxBlendState)
                break;
            blend.m_BlendValueArray[s] = entry.m_BlendValue * weight;
            // The comparison acts as an exclusive or: a reversed clip in a reversed state plays
            // forward again. Mirroring combines in the same way.
            blend.m_ReverseArray[s] = entry.m_Reverse != reverse;
            blend.m_MirrorArray[s] = entry.m_Mirror != state.m_Mirror;
            blend.m_CycleOffsetArray[s] = entry.m_CycleOffset + state.m_CycleOffset;
            for (; cursor < leaves.m_Count; ++cursor)
                if (leaves.m_IDArray[cursor] == entry.m_ID)
                {
                    blend.m_ClipIndexArray[s] = std::int32_t(leaves.m_IndexOffset + cursor);
                    // The size grows only once a leaf is found. An entry without one leaves its
                    // values in slot s, where the next entry overwrites them.
                    ++blend.m_Size;
                    ++cursor;
                    break;
                }
        }
        const float timing = input.m_MotionSetTimingWeightArray[m];
        result += remaining * timing * treeOutput.m_Duration;
        remaining *= 1.0f - timing;
    }
    return result;
}

// Evaluates one side and moves its time on. Times are in units of the state's duration, so 1.5 is
// halfway through the second loop. isCurrent chooses which half of the memory is read and updated.
void EvaluateState(const ValueArrayConstant* valuesConstant, const StateConstant& state, const StateMachineInput& input,
                   StateMachineMemory& memory, StateOutput& output, StateWorkspace& workspace, bool isCurrent,
                   const animation::AnimationSet& animationSet)
{
    StateBlend& blend = *output.m_StateBlend;
    for (std::uint32_t m = 0; m < workspace.m_MotionSetCount; ++m)
        blend.m_MotionSetBlendArray[m].m_Size = 0;
    blend.m_IKOnFeet = state.m_IKOnFeet;

    // A state of speed 0 stands still in time and reports its trees' duration.
    const float trees = DoBlendTreeEvaluation(state, output, workspace, valuesConstant, input, animationSet, 1.0f);
    const float speed = std::fabs(state.m_Speed);
    // Trees lasting 2 seconds at speed -2 give a duration of 1, so a frame of 0.1 seconds advances
    // the time by 0.1. Time runs forward even at negative speed, as the reverse flags carry the
    // direction.
    const float duration = speed != 0 ? trees / speed : trees;
    output.m_StateDuration = duration;
    // Stands in for a zero duration only as a divisor; the output and the memory still report 0.
    const float d = duration != 0 ? duration : 1.0f;
    const float advance = speed != 0 ? input.m_DeltaTime / d : 0.0f;

    GotoStateInfo* record = input.m_GotoStateInfo;
    float time;
    // A record with state id 0 sets a start time instead of naming a target. The first state
    // evaluated while it is active takes it and clears the flag, so the time is set once.
    if (memory.m_ActiveGotoState && record != nullptr && record->m_StateID == 0)
    {
        // The offset is in seconds and is divided by this state's own duration: 0.6 seconds into a
        // state lasting 2 adds 0.3.
        time = record->m_NormalizedTime + (speed != 0 ? record->m_DenormalizedTimeOffset / d : 0.0f);
        blend.m_Time = time;
        // The previous time is derived from the new one, so a jump does not look like a long step
        // that crossed the exit times in between.
        blend.m_PreviousTime = time - advance;
        memory.m_ActiveGotoState = false;
        record->m_DenormalizedTimeOffset = 0;
    }
    else
    {
        const float previous = isCurrent ? memory.m_CurrentStatePreviousTime : memory.m_NextStatePreviousTime;
        time = previous + advance;
        blend.m_Time = time;
        blend.m_PreviousTime = previous;
    }
    if (isCurrent)
    {
        memory.m_CurrentStatePreviousTime = time;
        memory.m_CurrentStateDuration = duration;
    }
    else
    {
        memory.m_NextStatePreviousTime = time;
        memory.m_NextStateDuration = duration;
    }
}

void EvaluateStateMachine(const StateMachineConstant& machine, const StateMachineInput& input,
                          StateMachineOutput& output, StateMachineMemory& memory, StateMachineWorkspace& workspace,
                          const animation::AnimationSet& animationSet)
{
    StateWorkspace& stateWorkspace = *workspace.m_StateWorkspace;
    // The weights live in the memory and the blends in the output, so only the motion sets present
    // in both are walked.
    const std::uint32_t motionSets = std::min(memory.m_MotionSetCount, output.m_MotionSetCount);
    float* autoWeights = memory.m_MotionSetAutoWeightArray.Get();
    output.m_BlendFactor = 0;
    // Both sides are emptied up front, since the right one is not evaluated when no transition
    // runs and would otherwise keep last frame's clips.
    for (std::uint32_t m = 0; m < output.m_MotionSetCount; ++m)
    {
        output.m_Left.m_MotionSetBlendArray[m].m_Size = 0;
        output.m_Right.m_MotionSetBlendArray[m].m_Size = 0;
    }
    if (machine.m_StateConstantCount == 0)
    {
        for (std::uint32_t m = 0; m < memory.m_MotionSetCount; ++m)
            autoWeights[m] = 0;
        return;
    }
    // Without the layer's record, the frame's own stands in: the marks still pass within it.
    GotoStateInfo localRecord;
    StateMachineInput frameInput = input;
    if (frameInput.m_GotoStateInfo == nullptr)
        frameInput.m_GotoStateInfo = &localRecord;
    GotoStateInfo& record = *frameInput.m_GotoStateInfo;
    const ValueArrayConstant* valuesConstant = workspace.m_ValuesConstant;

    StateOutput left;
    left.m_StateBlend = &output.m_Left;
    // The current state comes first because the search below needs this frame's times and
    // duration. It also means that a pending start time record is taken by the current state.
    EvaluateState(valuesConstant, StateAt(machine, memory.m_CurrentStateIndex), frameInput, memory, left,
                  stateWorkspace, true, animationSet);
    // Read before the goto and the search can set m_InTransition, so that a new transition knows
    // whether it cut off another.
    const bool wasInTransition = memory.m_InTransition;
    const std::uint32_t current = memory.m_CurrentStateIndex;
    const StateConstant& state = StateAt(machine, current);
    for (std::uint32_t m = 0; m < motionSets; ++m)
        autoWeights[m] = HasClips(output.m_Left, m) ? 1.0f : 0.0f;

    bool fired = false, searched = true;
    // A request that names a state takes precedence over conditions and replaces even an atomic
    // transition. If the id matches no state, the request stays active and the ordinary search
    // goes ahead.
    if (memory.m_ActiveGotoState && record.m_StateID != 0)
    {
        const std::int32_t target = GetStateIndex(machine, record.m_StateID);
        if (target != -1)
        {
            memory.m_ActiveGotoState = false;
            memory.m_InTransition = true;
            memory.m_NextStateIndex = std::uint32_t(target);
            memory.m_TransitionId = kGotoTransitionId;
            memory.m_TransitionDuration = record.m_TransitionDuration;
            memory.m_TransitionOffset = record.m_NormalizedTime;
            memory.m_TransitionTime = record.m_TransitionTime;
            memory.m_NextStatePreviousTime = record.m_TransitionTime + record.m_NormalizedTime;
            memory.m_InInterruptedTransition = wasInTransition;
            // Keeps the conditions from replacing the goto in the frame it begins.
            searched = false;
        }
    }

    float exitTimeOffset = 0;
    // While a goto transition runs, conditions are not tested, so only another goto can interrupt
    // it.
    if (searched && memory.m_TransitionId != kGotoTransitionId)
    {
        // How many entries of each list this frame may test.
        std::uint32_t anyCount = machine.m_AnyStateTransitionConstantCount, ownCount = state.m_TransitionConstantCount;
        // A running transition can be interrupted only by those ranked before it, with the
        // any-state list ranked ahead of the state's own. If own entry 2 is running, all any-state
        // entries and own entries 0 and 1 are tested; if any-state entry 2 is running, only
        // any-state entries 0 and 1 are.
        if (memory.m_InTransition)
        {
            const TransitionConstant* running = GetTransitionConstant(machine, state, memory.m_TransitionId);
            if (running != nullptr && running->m_Atomic)
                anyCount = ownCount = 0;
            else if (memory.m_TransitionId < kAnyStateTransitionId)
                ownCount = memory.m_TransitionId;
            else
            {
                anyCount = memory.m_TransitionId - kAnyStateTransitionId;
                ownCount = 0;
            }
        }
        TransitionInput transitionInput;
        transitionInput.m_Values = input.m_Values;
        transitionInput.m_Time = output.m_Left.m_Time;
        transitionInput.m_PreviousTime = output.m_Left.m_PreviousTime;
        TransitionMemory transitionMemory;
        transitionMemory.m_ValuesConstant = valuesConstant;
        transitionMemory.m_InTransition = memory.m_InTransition;
        // Pass 0 tests the any-state list and pass 1 the state's own; the first transition that
        // holds ends both.
        for (std::uint32_t pass = 0; pass < 2 && !fired; ++pass)
        {
            const std::uint32_t count = pass == 0 ? anyCount : ownCount;
            for (std::uint32_t j = 0; j < count; ++j)
            {
                const TransitionConstant& transition =
                    pass == 0 ? *machine.m_AnyStateTransitionConstantArray[j] : *state.m_TransitionConstantArray[j];
                TransitionOutput result;
                EvaluateTransition(transition, transitionInput, result, transitionMemory);
                exitTimeOffset = result.m_ExitTimeOffset;
                if (!result.m_DoTransition)
                    continue;
                // Compared with the state being left, which stays current until a transition
                // completes, and not with the destination of a running one.
                if (!transition.m_CanTransitionToSelf && transition.m_DestinationState == current)
                    continue;
                memory.m_InTransition = true;
                memory.m_NextStateIndex = transition.m_DestinationState;
                memory.m_TransitionId = pass == 0 ? kAnyStateTransitionId + j : j;
                memory.m_TransitionDuration = transition.m_TransitionDuration;
                memory.m_TransitionOffset = transition.m_TransitionOffset;
                memory.m_TransitionTime = 0;
                memory.m_InInterruptedTransition = wasInTransition;
                // Leaves a start time for the next state, which the right side's evaluation takes
                // later in this same frame. The id must be 0, or it would be read as a goto to a
                // named state.
                memory.m_ActiveGotoState = true;
                record.m_StateID = 0;
                record.m_NormalizedTime = memory.m_TransitionOffset;
                // The overshoot is a fraction of the current state's duration and is turned into
                // seconds, because the next state may have another length. An overshoot of 0.2 in
                // a state lasting 3 seconds passes on 0.6.
                record.m_DenormalizedTimeOffset = result.m_ExitTimeOffset * memory.m_CurrentStateDuration;
                fired = true;
                break;
            }
        }
    }

    if (!memory.m_InTransition)
        return;
    const float currentDuration = memory.m_CurrentStateDuration != 0 ? memory.m_CurrentStateDuration : 1.0f;
    // Transition progress is measured in the current state's time. If that state lasts 2 seconds,
    // a frame of 0.1 seconds is a step of 0.05, which moves a transition of duration 0.25 on by
    // 0.2. In the frame that fires, only the time past the exit time counts.
    const float step = fired ? 0.0f : input.m_DeltaTime / currentDuration;
    if (memory.m_TransitionDuration != 0)
        memory.m_TransitionTime += (step + exitTimeOffset) / memory.m_TransitionDuration;
    else
        memory.m_TransitionTime += 1.0f;
    output.m_BlendFactor = std::clamp(memory.m_TransitionTime, 0.0f, 1.0f);

    StateOutput right;
    right.m_StateBlend = &output.m_Right;
    EvaluateState(valuesConstant, StateAt(machine, memory.m_NextStateIndex), frameInput, memory, right, stateWorkspace,
                  false, animationSet);
    // Fades a motion set that has clips on one side only. With clips on both sides the weight
    // stays at the 1 set earlier, and with none it stays 0. At a blend factor of 0.25, a set found
    // only on the left gets 0.75 and one found only on the right gets 0.25.
    for (std::uint32_t m = 0; m < motionSets; ++m)
    {
        const bool inLeft = HasClips(output.m_Left, m), inRight = HasClips(output.m_Right, m);
        if (inLeft && !inRight)
            autoWeights[m] = 1.0f - output.m_BlendFactor;
        else if (inRight && !inLeft)
            autoWeights[m] = output.m_BlendFactor;
    }

    if (memory.m_TransitionTime < 1.0f)
        return;
    // Triggers are marked only by the transition that completes, so one that was interrupted uses
    // up none. This has to come before the id is reset below, and a goto has no constant and so
    // marks nothing.
    if (const TransitionConstant* ending = GetTransitionConstant(machine, state, memory.m_TransitionId))
        for (std::uint32_t c = 0; c < ending->m_ConditionConstantCount; ++c)
        {
            const ConditionConstant& condition = *ending->m_ConditionConstantArray[c];
            if (condition.m_ConditionMode != kConditionIf)
                continue;
            const ValueConstant* parameter = FindParameter(valuesConstant, condition.m_EventID);
            // The flags have one entry per bool value slot; a slot past them marks nothing.
            if (parameter != nullptr && parameter->m_Type == kTriggerType &&
                workspace.m_TriggerConsumedArray != nullptr && input.m_Values != nullptr &&
                parameter->m_Index < input.m_Values->m_BoolCount)
                workspace.m_TriggerConsumedArray[parameter->m_Index] = true;
        }
    memory.m_InTransition = false;
    memory.m_TransitionTime = 0;
    // Clearing the id matters after a goto: if kGotoTransitionId stayed, the search above would be
    // skipped from then on.
    memory.m_TransitionId = 0;
    memory.m_TransitionDuration = 0;
    memory.m_TransitionOffset = 0;
    memory.m_InInterruptedTransition = false;
    // The next state becomes current with its time and duration, so it carries on from where it
    // was when evaluated as the left side next frame.
    memory.m_CurrentStateIndex = memory.m_NextStateIndex;
    memory.m_CurrentStatePreviousTime = memory.m_NextStatePreviousTime;
    memory.m_CurrentStateDuration = memory.m_NextStateDuration;
    // This frame's output still has the new current state on the right, so the factor must favour
    // that side in full.
    output.m_BlendFactor = 1.0f;
}

// Sets only the weights and the default state; the other fields keep the defaults of
// StateMachineMemory.
StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& machine, memory::Allocator& alloc)
{
    StateMachineMemory* memory = alloc.Construct<StateMachineMemory>(8);
    memory->m_MotionSetCount = machine.m_MotionSetCount;
    memory->m_MotionSetAutoWeightArray.Set(alloc.ConstructArray<float>(machine.m_MotionSetCount, 4));
    memory->m_CurrentStateIndex = machine.m_DefaultState;
    return memory;
}

void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& alloc)
{
    if (memory == nullptr)
        return;
    // The array goes first, because its pointer is stored inside the block freed next.
    alloc.Deallocate(memory->m_MotionSetAutoWeightArray.Get());
    alloc.Deallocate(memory);
}

// Each motion set gets its own tree input, output and scratch space, so the trees of one state do
// not overwrite each other. The motion set count is kept because the destroy function walks by it.
StateWorkspace* CreateStateWorkspace(std::uint32_t motionSetCount, std::uint32_t maxNodeCount,
                                     std::uint32_t maxBlendState, memory::Allocator& alloc)
{
    StateWorkspace* workspace = alloc.Construct<StateWorkspace>(8);
    workspace->m_MotionSetCount = motionSetCount;
    workspace->m_BlendTreeInputArray = alloc.ConstructArray<animation::BlendTreeInput*>(motionSetCount, 8);
    workspace->m_BlendTreeOutputArray = alloc.ConstructArray<animation::BlendTreeOutput*>(motionSetCount, 8);
    workspace->m_BlendTreeWorkspaceArray = alloc.ConstructArray<animation::BlendTreeWorkspace*>(motionSetCount, 8);
    for (std::uint32_t m = 0; m < motionSetCount; ++m)
    {
        workspace->m_BlendTreeInputArray[m] = animation::CreateBlendTreeInput(alloc);
        workspace->m_BlendTreeOutputArray[m] = animation::CreateBlendTreeOutput(maxBlendState, alloc);
        workspace->m_BlendTreeWorkspaceArray[m] = animation::CreateBlendTreeWorkspace(maxNodeCount, alloc);
    }
    return workspace;
}

void DestroyStateWorkspace(StateWorkspace* workspace, memory::Allocator& alloc)
{
    if (workspace == nullptr)
        return;
    for (std::uint32_t m = 0; m < workspace->m_MotionSetCount; ++m)
    {
        animation::DestroyBlendTreeInput(workspace->m_BlendTreeInputArray[m], alloc);
        animation::DestroyBlendTreeOutput(workspace->m_BlendTreeOutputArray[m], alloc);
        animation::DestroyBlendTreeWorkspace(workspace->m_BlendTreeWorkspaceArray[m], alloc);
    }
    alloc.Deallocate(workspace->m_BlendTreeWorkspaceArray);
    alloc.Deallocate(workspace->m_BlendTreeOutputArray);
    alloc.Deallocate(workspace->m_BlendTreeInputArray);
    alloc.Deallocate(workspace);
}

StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& machine, std::uint32_t maxBlendState,
                                                   memory::Allocator& alloc)
{
    // One workspace serves all states, so it is sized for the largest tree among them. Null trees
    // are skipped, and a machine without trees gives 0.
    std::uint32_t maxNodeCount = 0;
    for (std::uint32_t s = 0; s < machine.m_StateConstantCount; ++s)
    {
        const StateConstant& state = StateAt(machine, s);
        for (std::uint32_t t = 0; t < state.m_BlendTreeCount; ++t)
            if (const animation::BlendTreeConstant* tree = state.m_BlendTreeConstantArray[t].Get())
                maxNodeCount = std::max(maxNodeCount, tree->m_NodeCount);
    }
    StateMachineWorkspace* workspace = alloc.Construct<StateMachineWorkspace>(8);
    workspace->m_StateWorkspace = CreateStateWorkspace(machine.m_MotionSetCount, maxNodeCount, maxBlendState, alloc);
    return workspace;
}

// Frees what the create function made. m_ValuesConstant and m_TriggerConsumedArray are neither set
// there nor freed here, so they stay with whoever supplied them.
void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& alloc)
{
    if (workspace == nullptr)
        return;
    DestroyStateWorkspace(workspace->m_StateWorkspace, alloc);
    alloc.Deallocate(workspace);
}

namespace
{
// The StateBlend itself is part of the output; only its arrays are allocated here. Each holds
// maxBlendState entries, which bounds how many clips a motion set can report.
void CreateStateBlend(StateBlend& blend, std::uint32_t motionSetCount, std::uint32_t maxBlendState,
                      memory::Allocator& alloc)
{
    blend.m_MotionSetBlendArray = alloc.ConstructArray<MotionSetBlend>(motionSetCount, 8);
    for (std::uint32_t m = 0; m < motionSetCount; ++m)
    {
        MotionSetBlend& set = blend.m_MotionSetBlendArray[m];
        set.m_ClipIndexArray = alloc.ConstructArray<std::int32_t>(maxBlendState, 4);
        set.m_BlendValueArray = alloc.ConstructArray<float>(maxBlendState, 4);
        set.m_ReverseArray = alloc.ConstructArray<bool>(maxBlendState, 1);
        set.m_MirrorArray = alloc.ConstructArray<bool>(maxBlendState, 1);
        set.m_CycleOffsetArray = alloc.ConstructArray<float>(maxBlendState, 4);
    }
}

// The count must be the one used at creation, because the blend does not store it. The inner
// arrays are freed before the array of sets that holds their pointers.
void DestroyStateBlend(StateBlend& blend, std::uint32_t motionSetCount, memory::Allocator& alloc)
{
    if (blend.m_MotionSetBlendArray == nullptr)
        return;
    for (std::uint32_t m = 0; m < motionSetCount; ++m)
    {
        MotionSetBlend& set = blend.m_MotionSetBlendArray[m];
        alloc.Deallocate(set.m_CycleOffsetArray);
        alloc.Deallocate(set.m_MirrorArray);
        alloc.Deallocate(set.m_ReverseArray);
        alloc.Deallocate(set.m_BlendValueArray);
        alloc.Deallocate(set.m_ClipIndexArray);
    }
    alloc.Deallocate(blend.m_MotionSetBlendArray);
}
} // namespace

// Both sides get equal capacity, since a state is written to the right while being entered and to
// the left once it is current.
StateMachineOutput* CreateStateMachineOutput(const StateMachineConstant& machine, std::uint32_t maxBlendState,
                                             memory::Allocator& alloc)
{
    StateMachineOutput* output = alloc.Construct<StateMachineOutput>(8);
    output->m_MotionSetCount = machine.m_MotionSetCount;
    CreateStateBlend(output->m_Left, machine.m_MotionSetCount, maxBlendState, alloc);
    CreateStateBlend(output->m_Right, machine.m_MotionSetCount, maxBlendState, alloc);
    return output;
}

void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& alloc)
{
    if (output == nullptr)
        return;
    DestroyStateBlend(output->m_Right, output->m_MotionSetCount, alloc);
    DestroyStateBlend(output->m_Left, output->m_MotionSetCount, alloc);
    alloc.Deallocate(output);
}

void StateConstant::InitializeClass()
{
    // Lets serialized data that names this field m_ID load into m_PathID.
    RegisterAllowNameConversion("StateConstant", "m_ID", "m_PathID");
}
} // namespace statemachine
} // namespace torvel
