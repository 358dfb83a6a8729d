/*
 * Turns plain spec structs into the linked constant records of an animator controller. Data flows
 * bottom up: transitions and blend trees go into states, states into machines, and finished
 * machines into a controller together with its layers and parameters. Each builder takes its
 * memory from the caller's allocator and frees nothing, so the records live as long as that
 * allocator's memory. Links between states, nodes, machines and layers are plain indices stored as
 * given, so the order of the input vectors is part of the data.
 */
#pragma once
// Animator controller constants built in an allocator the way a reader lays them out: records and
// arrays behind offset pointers, parameters with their defaults, states with their blend trees (a
// single clip, 1D thresholds, 2D positions) and transitions with conditions, state machines and
// layers. The sample scenes' controllers and the tests' are built with these.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/Math/Vector2.h"
#include "Runtime/torvel/animation/blendtree.h"
#include "Runtime/torvel/animation/controllerconstant.h"

namespace controllerbuilders
{
using namespace torvel;
using namespace torvel::animation;
using namespace torvel::statemachine;

// The requested alignment is only a minimum: asking for 8 on a type that needs 16 gives 16.
// NewArray has no such adjustment and passes its alignment on as it is, so callers there must pick
// one that suits the element type.
template <class T> T* New(memory::Allocator& a, std::size_t alignment = 8)
{
    return a.Construct<T>(alignment < alignof(T) ? alignof(T) : alignment);
}
template <class T> T* NewArray(memory::Allocator& a, std::uint32_t count, std::size_t alignment)
{
    return a.ConstructArray<T>(count, alignment);
}
// An array of offset pointers, each at a fresh default record.
template <class T>
void PointerArray(memory::Allocator& a, std::uint32_t count, std::uint32_t& outCount, OffsetPtr<OffsetPtr<T>>& out)
{
    outCount = count;
    // Because each slot already points at a record, callers can fill records in place through the
    // array, as BuildTransition does, or repoint a slot with Set, as BuildState does.
    OffsetPtr<T>* pointers = NewArray<OffsetPtr<T>>(a, count, 8);
    for (std::uint32_t i = 0; i < count; ++i)
        pointers[i].Set(New<T>(a));
    out.Set(pointers);
}
// count default elements behind out; returns them.
template <class T>
T* Array(memory::Allocator& a, std::uint32_t count, std::uint32_t& outCount, OffsetPtr<T>& out, std::size_t alignment)
{
    outCount = count;
    T* elements = NewArray<T>(a, count, alignment);
    out.Set(elements);
    return elements;
}

// One test of a transition. The fields are copied straight into the constant, whatever the mode,
// so those left out of a spec arrive as zero.
struct Condition
{
    std::uint32_t mode;
    std::uint32_t eventID = 0;
    float threshold = 0;
    float exitTime = 0;
};

struct TransitionSpec
{
    // Stored unchecked as the transition's destination state; the builder has no state list to
    // compare it with.
    std::uint32_t destination;
    std::vector<Condition> conditions;
    float duration = 0;
    float offset = 0;
    bool atomic = true;
    bool canTransitionToSelf = false;
};

struct Parameter
{
    std::uint32_t id;
    std::uint32_t type;
    float value = 0; // float, int or bool (non-zero true) default
};

// A tree node as the builder takes it: a leaf (clip != −1) or an inner node over children.
struct NodeSpec
{
    std::uint32_t blendType = 0;
    std::uint32_t xID = 0xFFFFFFFFu, yID = 0xFFFFFFFFu;
    // Positions in the node vector given to BuildTree, which keeps that order. With nodes {root,
    // a, b}, the root's children are 1 and 2.
    std::vector<std::uint32_t> children;
    // Thresholds and positions carry their own counts, separate from the children's, so a spec for
    // a 1D or 2D node should list one entry per child in the same order.
    std::vector<float> thresholds;
    std::vector<Vector2f> positions;
    std::uint32_t clip = 0xFFFFFFFFu;
    float duration = 1;
    float cycleOffset = 0;
    bool mirror = false;
};

// Copies the spec, so the caller may discard it afterwards. With no conditions the array simply
// has a count of zero.
inline TransitionConstant* BuildTransition(memory::Allocator& a, const TransitionSpec& spec)
{
    TransitionConstant* t = New<TransitionConstant>(a);
    PointerArray(a, std::uint32_t(spec.conditions.size()), t->m_ConditionConstantCount, t->m_ConditionConstantArray);
    for (std::size_t c = 0; c < spec.conditions.size(); ++c)
    {
        ConditionConstant& condition = *t->m_ConditionConstantArray[c];
        condition.m_ConditionMode = spec.conditions[c].mode;
        condition.m_EventID = spec.conditions[c].eventID;
        condition.m_EventThreshold = spec.conditions[c].threshold;
        condition.m_ExitTime = spec.conditions[c].exitTime;
    }
    t->m_DestinationState = spec.destination;
    t->m_TransitionDuration = spec.duration;
    t->m_TransitionOffset = spec.offset;
    t->m_Atomic = spec.atomic;
    t->m_CanTransitionToSelf = spec.canTransitionToSelf;
    return t;
}

// Makes one node record per spec at the same index, which is what keeps child indices valid. Every
// node receives both a 1D and a 2D data block, even a leaf; the blocks not needed just hold zero
// counts, so their pointers are still set.
inline BlendTreeConstant* BuildTree(memory::Allocator& a, const std::vector<NodeSpec>& nodes)
{
    BlendTreeConstant* tree = New<BlendTreeConstant>(a);
    PointerArray(a, std::uint32_t(nodes.size()), tree->m_NodeCount, tree->m_NodeArray);
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        const NodeSpec& spec = nodes[i];
        BlendTreeNodeConstant& node = *tree->m_NodeArray[i];
        node.m_BlendType = spec.blendType;
        node.m_BlendEventID = spec.xID;
        node.m_BlendEventYID = spec.yID;
        std::uint32_t* children =
            Array(a, std::uint32_t(spec.children.size()), node.m_ChildCount, node.m_ChildIndices, 4);
        std::copy(spec.children.begin(), spec.children.end(), children);
        Blend1dDataConstant* data1d = New<Blend1dDataConstant>(a);
        float* thresholds =
            Array(a, std::uint32_t(spec.thresholds.size()), data1d->m_ChildCount, data1d->m_ChildThresholdArray, 4);
        std::copy(spec.thresholds.begin(), spec.thresholds.end(), thresholds);
        node.m_Blend1dData.Set(data1d);
        Blend2dDataConstant* data2d = New<Blend2dDataConstant>(a);
        const std::uint32_t n = std::uint32_t(spec.positions.size());
        Vector2f* positions = Array(a, n, data2d->m_ChildCount, data2d->m_ChildPositionArray, 4);
        std::copy(spec.positions.begin(), spec.positions.end(), positions);
        float* magnitudes = Array(a, n, data2d->m_ChildMagnitudeCount, data2d->m_ChildMagnitudeArray, 4);
        // The pair tables are n by n, stored flat with the slot for children c and j at c + j * n.
        // With three children, c = 1 and j = 2 land in slot 7, which holds P[2] − P[1]. The slot
        // for c = 2 and j = 1 is 5 and holds the opposite vector.
        Vector2f* pairs = Array(a, n * n, data2d->m_ChildPairVectorCount, data2d->m_ChildPairVectorArray, 4);
        float* averages = Array(a, n * n, data2d->m_ChildPairAvgMagInvCount, data2d->m_ChildPairAvgMagInvArray, 4);
        MotionNeighborList* lists = Array(a, n, data2d->m_ChildNeighborListCount, data2d->m_ChildNeighborListArray, 8);
        // The cartesian precomputation: pair vector P[j] − P[i] with its inverse squared length,
        // every other child a neighbour (directional data is set by the tests that need it).
        for (std::uint32_t c = 0; c < n; ++c)
        {
            const Vector2f& p = positions[c];
            magnitudes[c] = std::sqrt(p.x * p.x + p.y * p.y);
            // Room for every child but this one. The loop body runs only when n is at least 1, so
            // n - 1 cannot wrap; a single child gets an empty list.
            std::uint32_t* neighbours = Array(a, n - 1, lists[c].m_Count, lists[c].m_NeighborArray, 4);
            for (std::uint32_t j = 0, k = 0; j < n; ++j)
            {
                // k advances only when a neighbour is stored, which closes the gap left by
                // skipping c: for c = 1 of three children the list is 0, 2.
                if (j != c)
                    neighbours[k++] = j;
                const Vector2f& q = positions[j];
                const Vector2f d(q.x - p.x, q.y - p.y);
                const float length2 = d.x * d.x + d.y * d.y;
                pairs[c + j * n] = d;
                // Points (0, 0) and (0, 2) give a squared length of 4 and so 0.25. A child paired
                // with itself, or two children at the same position, has length zero and stores 0
                // instead of dividing by it.
                averages[c + j * n] = length2 > 0 ? 1.0f / length2 : 0.0f;
            }
        }
        node.m_Blend2dData.Set(data2d);
        // The same number serves as clip ID and clip index, so an inner node carries the all-ones
        // value in both.
        node.m_ClipID = spec.clip;
        node.m_ClipIndex = spec.clip;
        node.m_Duration = spec.duration;
        node.m_CycleOffset = spec.cycleOffset;
        node.m_Mirror = spec.mirror;
    }
    return tree;
}

// A tree of one leaf playing clip id `clip`.
inline std::vector<NodeSpec> Leaf(std::uint32_t clip, float duration = 1)
{
    NodeSpec leaf;
    leaf.clip = clip;
    leaf.duration = duration;
    return {leaf};
}

// A state as the builder takes it. The position of an entry in trees is its motion set number, so
// a motion set without motion needs an empty entry to keep the later ones in place.
struct StateSpec
{
    std::uint32_t nameID;
    // One tree per motion set (empty: no motion in that motion set) and the clip-list position of
    // its first leaf.
    std::vector<std::pair<std::vector<NodeSpec>, std::uint32_t>> trees;
    std::vector<TransitionSpec> transitions;
    float speed = 1;
    bool ikOnFeet = false;
};

// Builds the state's transitions and then one slot per motion set in three parallel arrays: tree
// index, leaf information and tree pointer. All three are indexed by the same m.
inline StateConstant* BuildState(memory::Allocator& a, const StateSpec& spec)
{
    StateConstant* s = New<StateConstant>(a);
    PointerArray(a, std::uint32_t(spec.transitions.size()), s->m_TransitionConstantCount, s->m_TransitionConstantArray);
    for (std::size_t t = 0; t < spec.transitions.size(); ++t)
        s->m_TransitionConstantArray[t].Set(BuildTransition(a, spec.transitions[t]));
    const std::uint32_t motionSets = std::uint32_t(spec.trees.size());
    s->m_MotionSetCount = motionSets;
    s->m_BlendTreeConstantIndexArray.Set(NewArray<std::int32_t>(a, motionSets, 4));
    s->m_LeafInfoArray.Set(NewArray<LeafInfoConstant>(a, motionSets, 8));
    s->m_BlendTreeCount = motionSets;
    s->m_BlendTreeConstantArray.Set(NewArray<OffsetPtr<BlendTreeConstant>>(a, motionSets, 8));
    for (std::uint32_t m = 0; m < motionSets; ++m)
    {
        const std::vector<NodeSpec>& nodes = spec.trees[m].first;
        // An empty motion set gets index −1 and keeps its default tree pointer and leaf record,
        // yet still takes up a slot. Trees {A, empty, B} therefore give indices 0, −1, 2 and a
        // tree count of 3.
        s->m_BlendTreeConstantIndexArray[m] = nodes.empty() ? -1 : std::int32_t(m);
        if (nodes.empty())
            continue;
        s->m_BlendTreeConstantArray[m].Set(BuildTree(a, nodes));
        // Clip IDs of the leaves in node order, with inner nodes skipped. A clip used by two
        // leaves is listed twice, so the list has one entry per leaf and not per distinct clip.
        std::vector<std::uint32_t> ids;
        for (const NodeSpec& node : nodes)
            if (node.clip != 0xFFFFFFFFu)
                ids.push_back(node.clip);
        LeafInfoConstant& leaves = s->m_LeafInfoArray[m];
        std::uint32_t* array = Array(a, std::uint32_t(ids.size()), leaves.m_Count, leaves.m_IDArray, 4);
        std::copy(ids.begin(), ids.end(), array);
        // The offset comes from the caller, who knows how the clips of all states are laid out. If
        // an earlier tree takes the first two clip positions, the next tree's offset is 2.
        leaves.m_IndexOffset = spec.trees[m].second;
    }
    s->m_NameID = spec.nameID;
    // Derived from the name ID so that the two differ: name 10 gives path 11. States given
    // consecutive name IDs will have one state's path equal to the next one's name.
    s->m_PathID = spec.nameID + 1;
    s->m_Speed = spec.speed;
    s->m_IKOnFeet = spec.ikOnFeet;
    return s;
}

// States keep their vector order, so a state's index is its position there. The any-state
// transitions are held by the machine itself, apart from those of the states.
inline StateMachineConstant* BuildMachine(memory::Allocator& a, const std::vector<StateSpec>& states,
                                          const std::vector<TransitionSpec>& anyState, std::uint32_t motionSets = 1)
{
    StateMachineConstant* machine = New<StateMachineConstant>(a);
    PointerArray(a, std::uint32_t(states.size()), machine->m_StateConstantCount, machine->m_StateConstantArray);
    for (std::size_t s = 0; s < states.size(); ++s)
        machine->m_StateConstantArray[s].Set(BuildState(a, states[s]));
    PointerArray(a, std::uint32_t(anyState.size()), machine->m_AnyStateTransitionConstantCount,
                 machine->m_AnyStateTransitionConstantArray);
    for (std::size_t t = 0; t < anyState.size(); ++t)
        machine->m_AnyStateTransitionConstantArray[t].Set(BuildTransition(a, anyState[t]));
    // Taken from the argument and not worked out from the states, so a caller whose states have
    // more than one tree entry must pass the matching number.
    machine->m_MotionSetCount = motionSets;
    return machine;
}

// The parameter table and its defaults: each kind's values take consecutive slots.
inline void BuildParameters(memory::Allocator& a, ControllerConstant& c, const std::vector<Parameter>& parameters)
{
    ValueArrayConstant* table = New<ValueArrayConstant>(a);
    ValueConstant* entries = Array(a, std::uint32_t(parameters.size()), table->m_Count, table->m_ValueArray, 4);
    // One running counter per kind. Parameters float, bool, float, int get indices 0, 0, 1, 0, so
    // an index means something only together with its type. The final counts then size the default
    // arrays, which is why the table is filled in a first pass. A type that is neither float nor
    // int counts as bool here and in the second pass alike.
    std::uint32_t bools = 0, ints = 0, floats = 0;
    for (std::size_t i = 0; i < parameters.size(); ++i)
    {
        entries[i].m_ID = parameters[i].id;
        entries[i].m_Type = parameters[i].type;
        const std::uint32_t type = parameters[i].type;
        entries[i].m_Index = type == kFloatType ? floats++ : type == kInt32Type ? ints++ : bools++;
    }
    c.m_Values.Set(table);
    ValueArray* defaults = New<ValueArray>(a);
    bool* boolValues = Array(a, bools, defaults->m_BoolCount, defaults->m_BoolValues, 1);
    std::int32_t* intValues = Array(a, ints, defaults->m_IntCount, defaults->m_IntValues, 4);
    float* floatValues = Array(a, floats, defaults->m_FloatCount, defaults->m_FloatValues, 4);
    for (std::size_t i = 0; i < parameters.size(); ++i)
    {
        const std::uint32_t index = entries[i].m_Index;
        if (parameters[i].type == kFloatType)
            floatValues[index] = parameters[i].value;
        else if (parameters[i].type == kInt32Type)
            intValues[index] = std::int32_t(parameters[i].value);
        else
            boolValues[index] = parameters[i].value != 0;
    }
    c.m_DefaultValues.Set(defaults);
}

// A layer picks a machine by its position in BuildController's list and a motion set within it.
// Two layers can share machine 0, one with motion set 0 and the other with 1, to play different
// motions over the same states.
struct LayerSpec
{
    std::uint32_t machine = 0;
    std::uint32_t motionSet = 0;
    float weight = 1;
    bool syncedAffectsTiming = false;
};

// Joins machines that BuildMachine has already made with the layers and parameters. The controller
// points at the machines without copying them, so they must stay alive as long as it does.
inline ControllerConstant* BuildController(memory::Allocator& a, const std::vector<StateMachineConstant*>& machines,
                                           const std::vector<LayerSpec>& layers,
                                           const std::vector<Parameter>& parameters)
{
    ControllerConstant* c = New<ControllerConstant>(a, 16);
    PointerArray(a, std::uint32_t(layers.size()), c->m_LayerCount, c->m_LayerArray);
    for (std::size_t l = 0; l < layers.size(); ++l)
    {
        LayerConstant& layer = *c->m_LayerArray[l];
        layer.m_StateMachineIndex = layers[l].machine;
        layer.m_StateMachineMotionSetIndex = layers[l].motionSet;
        layer.m_DefaultWeight = layers[l].weight;
        layer.m_SyncedLayerAffectsTiming = layers[l].syncedAffectsTiming;
        // Sets the whole body mask, so no part is left out of the layer.
        layer.m_BodyMask.set();
    }
    c->m_StateMachineCount = std::uint32_t(machines.size());
    // A bare pointer array is enough here, since each slot is set to an existing machine;
    // PointerArray would first create a default record for each.
    OffsetPtr<StateMachineConstant>* array = NewArray<OffsetPtr<StateMachineConstant>>(a, c->m_StateMachineCount, 8);
    for (std::size_t m = 0; m < machines.size(); ++m)
        array[m].Set(machines[m]);
    c->m_StateMachineArray.Set(array);
    BuildParameters(a, *c, parameters);
    return c;
}
} // namespace controllerbuilders
