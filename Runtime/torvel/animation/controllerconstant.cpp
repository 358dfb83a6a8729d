/*
 * Walks a finished controller constant and refuses the first count, pointer or index that its
 * records cannot back. The walk goes from the state machines down through transitions, states and
 * blend trees, then over the layers, and last over the parameter table. Storage is tested before
 * an array is indexed, and a pointer before it is followed, so the order of the tests matters. The
 * first failure stores its reason and returns false through all the callers. The old names of the
 * layer fields are registered here too.
 */
#include "Runtime/torvel/animation/controllerconstant.h"

#include <cstdio>

#include "Runtime/Serialize/AllowNameConversion.h"

namespace torvel
{
namespace animation
{
namespace
{
// Returns false in every case, so a check can report and leave in one return statement. Numbers
// that the format does not use are ignored by snprintf, which is why fixed messages can pass a
// plain 0.
bool Fail(std::string* why, const char* format, unsigned a, unsigned b = 0, unsigned c = 0)
{
    // A caller that wants only the verdict passes null, and the formatting is skipped.
    if (why != nullptr)
    {
        char text[256];
        // Output longer than 255 characters is cut but still terminated, so the assignment below
        // gets a proper string.
        std::snprintf(text, sizeof(text), format, a, b, c);
        *why = text;
    }
    return false;
}

// An array whose count claims storage it has not got.
template <class T> bool Missing(std::uint32_t count, const OffsetPtr<T>& data)
{
    // Count 0 with a null pointer is an empty array and passes; count 3 with a null pointer is
    // refused. Callers run this before they index the array.
    return count != 0 && data.IsNull();
}

// Serves a state's own transitions and a machine's any-state transitions, as both name their
// target in the same machine's state array. With a stateCount of 0 every transition is refused,
// since no destination is below 0.
bool ValidateTransitions(std::uint32_t count, const OffsetPtr<OffsetPtr<statemachine::TransitionConstant>>& array,
                         std::uint32_t stateCount, unsigned machine, std::string* why)
{
    if (Missing(count, array))
        return Fail(why, "state machine %u: transitions without storage", machine);
    for (std::uint32_t t = 0; t < count; ++t)
    {
        // The array holds offset pointers, not records, so an array that has storage can still
        // have a null entry.
        const statemachine::TransitionConstant* transition = array[t].Get();
        if (transition == nullptr)
            return Fail(why, "state machine %u: transition %u missing", machine, t);
        if (transition->m_DestinationState >= stateCount)
            return Fail(why, "state machine %u: destination state %u past its %u states", machine,
                        transition->m_DestinationState, stateCount);
        if (Missing(transition->m_ConditionConstantCount, transition->m_ConditionConstantArray))
            return Fail(why, "state machine %u: conditions without storage", machine);
        for (std::uint32_t c = 0; c < transition->m_ConditionConstantCount; ++c)
            if (transition->m_ConditionConstantArray[c].IsNull())
                return Fail(why, "state machine %u: condition %u missing", machine, c);
    }
    return true;
}

bool ValidateBlend2d(const Blend2dDataConstant& data, unsigned node, std::string* why)
{
    // Held in 64 bits so that n * n cannot wrap. In 32 bits, 65536 children would give a product
    // of 0 and match empty pair arrays; here the product is 4294967296, which no 32-bit count
    // equals.
    const std::uint64_t n = data.m_ChildCount;
    if (Missing(data.m_ChildCount, data.m_ChildPositionArray) ||
        Missing(data.m_ChildMagnitudeCount, data.m_ChildMagnitudeArray) ||
        Missing(data.m_ChildPairVectorCount, data.m_ChildPairVectorArray) ||
        Missing(data.m_ChildPairAvgMagInvCount, data.m_ChildPairAvgMagInvArray) ||
        Missing(data.m_ChildNeighborListCount, data.m_ChildNeighborListArray))
        return Fail(why, "blend tree node %u: 2D data without storage", node);
    // For 3 children this asks for 3 magnitudes, 3 neighbour lists, 9 pair vectors and 9 averages.
    // The loop below relies on it, because it compares neighbours with n.
    if (data.m_ChildMagnitudeCount != n || data.m_ChildNeighborListCount != n || data.m_ChildPairVectorCount != n * n ||
        data.m_ChildPairAvgMagInvCount != n * n)
        return Fail(why, "blend tree node %u: 2D arrays do not fit %u children", node, unsigned(n));
    for (std::uint32_t i = 0; i < data.m_ChildNeighborListCount; ++i)
    {
        const MotionNeighborList& list = data.m_ChildNeighborListArray[i];
        if (Missing(list.m_Count, list.m_NeighborArray))
            return Fail(why, "blend tree node %u: neighbour list without storage", node);
        for (std::uint32_t k = 0; k < list.m_Count; ++k)
            if (list.m_NeighborArray[k] >= n)
                return Fail(why, "blend tree node %u: neighbour %u past %u children", node, list.m_NeighborArray[k],
                            unsigned(n));
    }
    return true;
}

bool ValidateBlendTree(const BlendTreeConstant& tree, std::string* why)
{
    if (Missing(tree.m_NodeCount, tree.m_NodeArray))
        return Fail(why, "blend tree nodes without storage", 0);
    for (std::uint32_t i = 0; i < tree.m_NodeCount; ++i)
    {
        const BlendTreeNodeConstant* node = tree.m_NodeArray[i].Get();
        if (node == nullptr)
            return Fail(why, "blend tree node %u missing", i);
        if (Missing(node->m_ChildCount, node->m_ChildIndices))
            return Fail(why, "blend tree node %u: children without storage", i);
        for (std::uint32_t c = 0; c < node->m_ChildCount; ++c)
        {
            const std::uint32_t child = node->m_ChildIndices[c];
            // A child has to come after its parent, which rules out cycles: each step down raises
            // the index, so a descent must end. In a tree of 3 nodes, node 1 may name only node 2,
            // and node 2 can name none.
            if (child <= i || child >= tree.m_NodeCount)
                return Fail(why, "blend tree node %u: child %u not after it and below %u", i, child, tree.m_NodeCount);
        }
        // Both kinds of blend data are optional, and a node without them passes.
        if (const Blend1dDataConstant* data = node->m_Blend1dData.Get())
            if (Missing(data->m_ChildCount, data->m_ChildThresholdArray))
                return Fail(why, "blend tree node %u: thresholds without storage", i);
        if (const Blend2dDataConstant* data = node->m_Blend2dData.Get())
            if (!ValidateBlend2d(*data, i, why))
                return false;
    }
    return true;
}

bool ValidateState(const statemachine::StateConstant& state, std::uint32_t stateCount, unsigned machine,
                   std::string* why)
{
    if (!ValidateTransitions(state.m_TransitionConstantCount, state.m_TransitionConstantArray, stateCount, machine,
                             why))
        return false;
    // StateConstant::Transfer leaves null arrays under a nonzero count when the two counts in the
    // stream disagree, and this test is where that comes out.
    if (Missing(state.m_MotionSetCount, state.m_BlendTreeConstantIndexArray) ||
        Missing(state.m_MotionSetCount, state.m_LeafInfoArray))
        return Fail(why, "state machine %u: a state's two motion-set counts differ", machine);
    if (Missing(state.m_BlendTreeCount, state.m_BlendTreeConstantArray))
        return Fail(why, "state machine %u: blend trees without storage", machine);
    for (std::uint32_t m = 0; m < state.m_MotionSetCount; ++m)
    {
        const std::int32_t index = state.m_BlendTreeConstantIndexArray[m];
        // −1 is the one negative value allowed and selects no tree. The sign is tested before the
        // cast; any other negative fails and is printed as a large unsigned number, −2 as
        // 4294967294.
        if (index != -1 && (index < 0 || std::uint32_t(index) >= state.m_BlendTreeCount))
            return Fail(why, "state machine %u: blend tree index %u past %u trees", machine, unsigned(index),
                        state.m_BlendTreeCount);
        const statemachine::LeafInfoConstant& leaf = state.m_LeafInfoArray[m];
        if (Missing(leaf.m_Count, leaf.m_IDArray))
            return Fail(why, "state machine %u: leaf ids without storage", machine);
    }
    for (std::uint32_t t = 0; t < state.m_BlendTreeCount; ++t)
    {
        const BlendTreeConstant* tree = state.m_BlendTreeConstantArray[t].Get();
        if (tree == nullptr)
            return Fail(why, "state machine %u: blend tree %u missing", machine, t);
        if (!ValidateBlendTree(*tree, why))
            return false;
    }
    return true;
}

bool ValidateValues(const ControllerConstant& constant, std::string* why)
{
    const ValueArrayConstant* values = constant.m_Values.Get();
    const ValueArray* defaults = constant.m_DefaultValues.Get();
    // Both records must exist even in a controller without parameters; only their arrays may be
    // null, and then only at count 0.
    if (values == nullptr || defaults == nullptr)
        return Fail(why, "parameter table missing", 0);
    if (Missing(values->m_Count, values->m_ValueArray) || Missing(defaults->m_BoolCount, defaults->m_BoolValues) ||
        Missing(defaults->m_IntCount, defaults->m_IntValues) ||
        Missing(defaults->m_FloatCount, defaults->m_FloatValues) ||
        Missing(defaults->m_PositionCount, defaults->m_PositionValues) ||
        Missing(defaults->m_QuaternionCount, defaults->m_QuaternionValues) ||
        Missing(defaults->m_ScaleCount, defaults->m_ScaleValues))
        return Fail(why, "parameters without storage", 0);
    return true;
}
} // namespace

// Writes to why only on failure, so its text has a meaning only after a false result.
bool ValidateControllerConstant(const ControllerConstant& constant, std::string* why)
{
    if (Missing(constant.m_LayerCount, constant.m_LayerArray) ||
        Missing(constant.m_StateMachineCount, constant.m_StateMachineArray))
        return Fail(why, "layers or state machines without storage", 0);
    // State machines are checked before layers because the layer loop follows a machine pointer
    // without testing it for null again.
    for (std::uint32_t s = 0; s < constant.m_StateMachineCount; ++s)
    {
        const statemachine::StateMachineConstant* machine = constant.m_StateMachineArray[s].Get();
        if (machine == nullptr)
            return Fail(why, "state machine %u missing", s);
        const std::uint32_t states = machine->m_StateConstantCount;
        if (Missing(states, machine->m_StateConstantArray))
            return Fail(why, "state machine %u: states without storage", s);
        // A machine without states has no default to check: its initial m_DefaultState of 0 would
        // otherwise fail against 0 states.
        if (states != 0 && machine->m_DefaultState >= states)
            return Fail(why, "state machine %u: default state %u past its %u states", s, machine->m_DefaultState,
                        states);
        if (!ValidateTransitions(machine->m_AnyStateTransitionConstantCount, machine->m_AnyStateTransitionConstantArray,
                                 states, s, why))
            return false;
        for (std::uint32_t i = 0; i < states; ++i)
        {
            const statemachine::StateConstant* state = machine->m_StateConstantArray[i].Get();
            if (state == nullptr)
                return Fail(why, "state machine %u: state %u missing", s, i);
            if (!ValidateState(*state, states, s, why))
                return false;
        }
    }
    for (std::uint32_t l = 0; l < constant.m_LayerCount; ++l)
    {
        const LayerConstant* layer = constant.m_LayerArray[l].Get();
        if (layer == nullptr)
            return Fail(why, "layer %u missing", l);
        if (layer->m_StateMachineIndex >= constant.m_StateMachineCount)
            return Fail(why, "layer %u: state machine %u past %u", l, layer->m_StateMachineIndex,
                        constant.m_StateMachineCount);
        const statemachine::StateMachineConstant* machine =
            constant.m_StateMachineArray[layer->m_StateMachineIndex].Get();
        // Motion sets are numbered from 0, so a machine with a count of 1 accepts only index 0.
        if (layer->m_StateMachineMotionSetIndex >= machine->m_MotionSetCount)
            return Fail(why, "layer %u: motion set %u past %u", l, layer->m_StateMachineMotionSetIndex,
                        machine->m_MotionSetCount);
        // A layer may go without a mask: a null pointer is skipped, not refused.
        if (const skeleton::SkeletonMask* mask = layer->m_SkeletonMask.Get())
            if (Missing(mask->m_Count, mask->m_Data))
                return Fail(why, "layer %u: mask without storage", l);
    }
    return ValidateValues(constant, why);
}

void ControllerConstant::InitializeClass()
{
    // The first string has to equal what GetTypeString returns for the constant.
    RegisterAllowNameConversion("ControllerConstant", "m_HumanLayerCount", "m_LayerCount");
    // The last string has to stay the name that Transfer gives the layer array.
    RegisterAllowNameConversion("ControllerConstant", "m_HumanLayerArray", "m_LayerArray");
}
} // namespace animation
} // namespace torvel
