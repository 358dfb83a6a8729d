/*
 * Builds one fixed controller graph out of small functions, each returning or filling a piece that
 * its caller links in. RichController is the entry point: it makes the layers and the state
 * machine, calls State for each of the three states, and lets Values add the parameter table last.
 * State in turn calls Transition, and FreeformTree for state 0 only. Every object comes from the
 * caller's allocator and nothing is freed here, so the graph is usable only while that memory
 * lives. The numbers written are constants or follow from an index, so a test can work out the
 * expected value of a field.
 */
#pragma once
// Controller constants for tests and fixture writers, built in a chained allocator the way a
// reader builds them: two layers (the second with a two-element skeleton mask), one state
// machine of three states with transitions and conditions, a 2D freeform blend tree in the
// first state, and a parameter table with default values of every kind.
#include <cstdint>
#include <cstring>
#include <new>

#include "Runtime/torvel/animation/controllerconstant.h"
#include "tools/content/ControllerBuilders.h"

namespace controllerfixtures
{
using namespace torvel;
using namespace torvel::animation;
using namespace torvel::statemachine;

using controllerbuilders::Array;
using controllerbuilders::New;
using controllerbuilders::NewArray;
using controllerbuilders::PointerArray;

// Only the destination and the number of conditions vary between transitions. The ID comes from
// the destination alone, so it is not unique: every transition to state 2 has the ID 0x7002.
inline TransitionConstant* Transition(memory::Allocator& a, std::uint32_t destination, std::uint32_t conditions)
{
    TransitionConstant* t = New<TransitionConstant>(a);
    // PointerArray sets the count and the array and also makes the element objects, which is why
    // they can be dereferenced straight away in the loop below.
    PointerArray(a, conditions, t->m_ConditionConstantCount, t->m_ConditionConstantArray);
    for (std::uint32_t c = 0; c < conditions; ++c)
    {
        ConditionConstant& condition = *t->m_ConditionConstantArray[c];
        // Conditions differ by their position: the second one (c = 1) gets mode 4, event 0x1001
        // and threshold 1.5, while the exit time is the same for all.
        condition.m_ConditionMode = 3 + c;
        condition.m_EventID = 0x1000 + c;
        condition.m_EventThreshold = 0.5f + float(c);
        condition.m_ExitTime = 0.75f;
    }
    t->m_DestinationState = destination;
    t->m_ID = 0x7000 + destination;
    t->m_UserID = 42;
    t->m_TransitionDuration = 0.25f;
    t->m_TransitionOffset = 0.1f;
    // The two flags vary separately across the destinations: 0 gives true and false, 1 gives false
    // and false, 2 gives true and true.
    t->m_Atomic = destination != 1;
    t->m_CanTransitionToSelf = destination == 2;
    return t;
}

// A 2D freeform blend tree: a root over three clip leaves.
inline BlendTreeConstant* FreeformTree(memory::Allocator& a)
{
    BlendTreeConstant* tree = New<BlendTreeConstant>(a);
    PointerArray(a, 4, tree->m_NodeCount, tree->m_NodeArray);
    BlendTreeNodeConstant& root = *tree->m_NodeArray[0];
    root.m_BlendType = 2;
    root.m_BlendEventID = 0xA1;
    root.m_BlendEventYID = 0xA2;
    // Child indices point into the tree's own node array, where node 0 is the root, so the three
    // children are nodes 1, 2 and 3.
    std::uint32_t* children = Array(a, 3, root.m_ChildCount, root.m_ChildIndices, 4);
    for (std::uint32_t i = 0; i < 3; ++i)
        children[i] = i + 1;
    Blend2dDataConstant* data = New<Blend2dDataConstant>(a);
    const std::uint32_t n = 3;
    Array(a, n, data->m_ChildCount, data->m_ChildPositionArray, 4);
    Array(a, n, data->m_ChildMagnitudeCount, data->m_ChildMagnitudeArray, 4);
    // Pair data has an entry for each ordered pair of children, 3 * 3 = 9, while the other arrays
    // have one per child. A change of n must keep both sizes in step.
    Array(a, n * n, data->m_ChildPairVectorCount, data->m_ChildPairVectorArray, 4);
    Array(a, n * n, data->m_ChildPairAvgMagInvCount, data->m_ChildPairAvgMagInvArray, 4);
    Array(a, n, data->m_ChildNeighborListCount, data->m_ChildNeighborListArray, 8);
    for (std::uint32_t i = 0; i < n; ++i)
    {
        data->m_ChildPositionArray[i] = Vector2f(float(i), -float(i) * 0.5f);
        data->m_ChildMagnitudeArray[i] = 1.0f + float(i);
        MotionNeighborList& list = data->m_ChildNeighborListArray[i];
        Array(a, 2, list.m_Count, list.m_NeighborArray, 4);
        // The neighbours of a child are the other two, wrapped round: child 2 lists 0 and 1.
        list.m_NeighborArray[0] = (i + 1) % n;
        list.m_NeighborArray[1] = (i + 2) % n;
    }
    for (std::uint32_t i = 0; i < n * n; ++i)
    {
        // Values follow the flat index, not the positions above: entry 4 is the vector (1, 1) with
        // 0.5 beside it.
        data->m_ChildPairVectorArray[i] = Vector2f(0.25f * float(i), 1.0f);
        data->m_ChildPairAvgMagInvArray[i] = 0.125f * float(i);
    }
    root.m_Blend2dData.Set(data);
    for (std::uint32_t i = 1; i < 4; ++i)
    {
        BlendTreeNodeConstant& leaf = *tree->m_NodeArray[i];
        leaf.m_ClipID = 0xC100 + i;
        // Clip indices start at 0 while leaves start at node 1, so node 3 has clip ID 0xC103 and
        // clip index 2.
        leaf.m_ClipIndex = i - 1;
        leaf.m_Duration = 1.5f;
        leaf.m_CycleOffset = 0.2f;
        leaf.m_Mirror = i == 2;
    }
    return tree;
}

// State 0 leaves to states 1 and 2, state 1 to state 2, and state 2 back to state 0. The offset 1
// + t stays below 3, so no state gets a transition to itself.
inline StateConstant* State(memory::Allocator& a, std::uint32_t index)
{
    StateConstant* s = New<StateConstant>(a);
    const std::uint32_t transitions = index == 0 ? 2 : 1;
    s->m_TransitionConstantCount = transitions;
    // NewArray returns only the pointer array, so the count is set by hand above and each pointer
    // must be Set before use, unlike with PointerArray.
    OffsetPtr<TransitionConstant>* pointers = NewArray<OffsetPtr<TransitionConstant>>(a, transitions, 8);
    for (std::uint32_t t = 0; t < transitions; ++t)
        pointers[t].Set(Transition(a, (index + 1 + t) % 3, 1 + t));
    s->m_TransitionConstantArray.Set(pointers);
    s->m_MotionSetCount = 1;
    // One motion set means one entry here and one leaf info below. The entry is an index into the
    // state's blend trees, and with a single tree only 0 is valid.
    s->m_BlendTreeConstantIndexArray.Set(NewArray<std::int32_t>(a, 1, 4));
    s->m_BlendTreeConstantIndexArray[0] = 0;
    s->m_LeafInfoArray.Set(NewArray<LeafInfoConstant>(a, 1, 8));
    LeafInfoConstant& leaf = s->m_LeafInfoArray[0];
    Array(a, 2, leaf.m_Count, leaf.m_IDArray, 4);
    leaf.m_IDArray[0] = 0xD0 + index;
    leaf.m_IDArray[1] = 0xE0 + index;
    // Each state lists two leaf IDs, so the offsets run 0, 2, 4 without overlap.
    leaf.m_IndexOffset = index * 2;
    s->m_BlendTreeCount = 1;
    OffsetPtr<BlendTreeConstant>* trees = NewArray<OffsetPtr<BlendTreeConstant>>(a, 1, 8);
    if (index == 0)
        trees[0].Set(FreeformTree(a));
    else
    {
        // States 1 and 2 get a tree of one node that carries both a clip and 1D blend data, so the
        // controller holds 1D as well as 2D records.
        BlendTreeConstant* single = New<BlendTreeConstant>(a);
        PointerArray(a, 1, single->m_NodeCount, single->m_NodeArray);
        single->m_NodeArray[0]->m_ClipID = 0xC000 + index;
        single->m_NodeArray[0]->m_ClipIndex = 0;
        BlendTreeNodeConstant& node = *single->m_NodeArray[0];
        Blend1dDataConstant* thresholds = New<Blend1dDataConstant>(a);
        Array(a, 2, thresholds->m_ChildCount, thresholds->m_ChildThresholdArray, 4);
        thresholds->m_ChildThresholdArray[0] = -1;
        thresholds->m_ChildThresholdArray[1] = 1;
        node.m_Blend1dData.Set(thresholds);
        trees[0].Set(single);
    }
    s->m_BlendTreeConstantArray.Set(trees);
    // Name, path and transition IDs start from separate bases, so a reader that mixes up two of
    // these fields gives a visibly different number.
    s->m_NameID = 0x5000 + index;
    s->m_PathID = 0x6000 + index;
    s->m_TagID = index;
    s->m_Speed = 1.0f + 0.5f * float(index);
    s->m_CycleOffset = 0.1f * float(index);
    s->m_IKOnFeet = index != 1;
    s->m_Loop = index == 2;
    s->m_Mirror = index == 0;
    return s;
}

// Parameters: one of each kind (float, int, bool, trigger, position, quaternion, scale).
inline void Values(memory::Allocator& a, ControllerConstant& c)
{
    ValueArrayConstant* values = New<ValueArrayConstant>(a);
    const std::uint32_t types[] = {kFloatType,    kInt32Type,      kBoolType,  kTriggerType,
                                   kPositionType, kQuaternionType, kScaleType, kBoolType};
    // Each index counts within the default array of the entry's kind. Bools and the trigger share
    // the bool array: entries 2, 3 and 7 take slots 0, 1 and 2, so the trigger defaults to false.
    const std::uint32_t indices[] = {0, 0, 0, 1, 0, 0, 0, 2};
    Array(a, 8, values->m_Count, values->m_ValueArray, 4);
    for (std::uint32_t i = 0; i < 8; ++i)
    {
        values->m_ValueArray[i].m_ID = 0x9000 + i;
        values->m_ValueArray[i].m_TypeID = 0x100 + i;
        values->m_ValueArray[i].m_Type = types[i];
        values->m_ValueArray[i].m_Index = indices[i];
    }
    c.m_Values.Set(values);
    ValueArray* defaults = New<ValueArray>(a);
    // The array sizes must cover the highest index used above: three bools, and one of every other
    // kind.
    Array(a, 3, defaults->m_BoolCount, defaults->m_BoolValues, 1);
    defaults->m_BoolValues[0] = true;
    defaults->m_BoolValues[1] = false;
    defaults->m_BoolValues[2] = true;
    Array(a, 1, defaults->m_IntCount, defaults->m_IntValues, 4);
    defaults->m_IntValues[0] = -7;
    Array(a, 1, defaults->m_FloatCount, defaults->m_FloatValues, 4);
    defaults->m_FloatValues[0] = 2.5f;
    Array(a, 1, defaults->m_PositionCount, defaults->m_PositionValues, 16);
    defaults->m_PositionValues[0] = math::float4(1, 2, 3, 0);
    Array(a, 1, defaults->m_QuaternionCount, defaults->m_QuaternionValues, 16);
    defaults->m_QuaternionValues[0] = math::float4(0, 0.6f, 0, 0.8f);
    Array(a, 1, defaults->m_ScaleCount, defaults->m_ScaleValues, 16);
    defaults->m_ScaleValues[0] = math::float4(1, 2, 1, 1);
    c.m_DefaultValues.Set(defaults);
}

// Returns the root of the graph, which stays in the allocator's memory. Both layers use the same
// state machine, so there are two layers but one machine.
inline ControllerConstant* RichController(memory::Allocator& a)
{
    ControllerConstant* c = New<ControllerConstant>(a, 16);
    PointerArray(a, 2, c->m_LayerCount, c->m_LayerArray);
    for (std::uint32_t l = 0; l < 2; ++l)
    {
        LayerConstant& layer = *c->m_LayerArray[l];
        layer.m_StateMachineIndex = 0;
        layer.m_StateMachineMotionSetIndex = 0;
        // Layer 0 sets 32 + 27 = 59 mask bits and layer 1 only 16 + 1 = 17, so the two body masks
        // differ in both words.
        layer.m_BodyMask.setWord(0, l == 0 ? 0xFFFFFFFFu : 0x0000FFFFu);
        layer.m_BodyMask.setWord(1, l == 0 ? 0x07FFFFFFu : 0x1u);
        layer.m_Binding = 0x300 + l;
        layer.m_LayerBlendingMode = int(l);
        layer.m_DefaultWeight = l == 0 ? 1.0f : 0.5f;
        layer.m_IKPass = l == 0;
        layer.m_SyncedLayerAffectsTiming = l == 1;
        // Layer 0 gets no skeleton mask, so a reader meets both the set and the unset pointer.
        if (l == 1)
        {
            skeleton::SkeletonMask* mask = New<skeleton::SkeletonMask>(a);
            Array(a, 2, mask->m_Count, mask->m_Data, 4);
            mask->m_Data[0].m_PathHash = 0xABCD;
            mask->m_Data[0].m_Weight = 1;
            mask->m_Data[1].m_PathHash = 0xBCDE;
            mask->m_Data[1].m_Weight = 0.5f;
            layer.m_SkeletonMask.Set(mask);
        }
    }
    c->m_StateMachineCount = 1;
    OffsetPtr<StateMachineConstant>* machines = NewArray<OffsetPtr<StateMachineConstant>>(a, 1, 8);
    StateMachineConstant* machine = New<StateMachineConstant>(a);
    machines[0].Set(machine);
    c->m_StateMachineArray.Set(machines);
    machine->m_StateConstantCount = 3;
    OffsetPtr<StateConstant>* states = NewArray<OffsetPtr<StateConstant>>(a, 3, 8);
    for (std::uint32_t s = 0; s < 3; ++s)
        states[s].Set(State(a, s));
    machine->m_StateConstantArray.Set(states);
    machine->m_AnyStateTransitionConstantCount = 1;
    OffsetPtr<TransitionConstant>* any = NewArray<OffsetPtr<TransitionConstant>>(a, 1, 8);
    // Has the same field values as state 0's second transition, but is an object of its own.
    any[0].Set(Transition(a, 2, 2));
    machine->m_AnyStateTransitionConstantArray.Set(any);
    machine->m_DefaultState = 0;
    machine->m_MotionSetCount = 1;
    Values(a, *c);
    return c;
}
} // namespace controllerfixtures
