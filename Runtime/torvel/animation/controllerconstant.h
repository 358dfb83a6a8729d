/*
 * Describes a controller as plain records, each with one Transfer method that visits its fields in
 * a fixed order, so the order of the calls is part of the stored layout. Arrays go through
 * wrappers that tie a pointer to its count and take storage from the transfer's allocator.
 * Containment runs downwards by offset pointers, while other links are indices: a layer names a
 * state machine, a transition a state, a motion set a blend tree, a node its children. Transfer
 * does not check these indices, so ValidateControllerConstant has to accept the constant before
 * code follows them.
 */
#pragma once
// The controller constant family: layers, state machines, states, transitions, conditions,
// blend trees and the parameter table with its default values. One blob of plain records linked
// by offset pointers, read field by field into the controller's chained allocator.
#include <cstdint>
#include <string>

#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/Blobification/offsetptr.h"
#include "Runtime/torvel/generic/valuearray.h"
#include "Runtime/torvel/human/human.h"

namespace torvel
{
namespace detail
{
// Put on the wrappers of the two Vector2f arrays in Blend2dDataConstant before they are
// transferred; the float arrays there go without it.
inline constexpr TransferMetaFlags kVector2ElementFlags = 0x200000;

} // namespace detail

namespace human
{
// The stored form of a humanoid mask: its two words.
struct HumanPoseMaskTransfer
{
    // A reference, so the wrapper must not outlive the mask it was built on.
    HumanPoseMask& mask;

    static const char* GetTypeString() { return "HumanPoseMask"; }
    // States at compile time that the record holds no PPtr; adding such a field would make the
    // answer false.
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The words are copied out because the transfer needs variables it can fill. On a read the
        // locals come back changed and are stored below; on a write they are stored back as they
        // were, which leaves the mask alone.
        std::uint32_t word0 = mask.word(0), word1 = mask.word(1);
        transfer.Transfer(word0, "word0");
        transfer.Transfer(word1, "word1");
        mask.setWord(0, word0);
        mask.setWord(1, word1);
    }
};
} // namespace human

namespace skeleton
{
struct SkeletonMaskElement
{
    std::uint32_t m_PathHash = 0;
    float m_Weight = 0;

    static const char* GetTypeString() { return "SkeletonMaskElement"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_PathHash, "m_PathHash");
        transfer.Transfer(m_Weight, "m_Weight");
    }
};

struct SkeletonMask
{
    std::uint32_t m_Count = 0;
    OffsetPtr<SkeletonMaskElement> m_Data;

    static const char* GetTypeString() { return "SkeletonMask"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The wrapper takes the count by reference and fills it on a read, so count and storage
        // arrive together and m_Count needs no transfer call of its own.
        OffsetPtrArrayTransfer<SkeletonMaskElement> data(m_Data, m_Count, memory::TransferAllocator(transfer), false);
        transfer.Transfer(data, "m_Data");
    }
};
} // namespace skeleton

namespace statemachine
{
// Held through a pointer of its own in TransitionConstant, where ValidateTransitions refuses a
// null entry.
struct ConditionConstant
{
    std::uint32_t m_ConditionMode = 1;
    std::uint32_t m_EventID = 0;
    float m_EventThreshold = 0;
    float m_ExitTime = 0;

    static const char* GetTypeString() { return "ConditionConstant"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ConditionMode, "m_ConditionMode");
        transfer.Transfer(m_EventID, "m_EventID");
        transfer.Transfer(m_EventThreshold, "m_EventThreshold");
        transfer.Transfer(m_ExitTime, "m_ExitTime");
    }
};

struct TransitionConstant
{
    std::uint32_t m_ConditionConstantCount = 0;
    OffsetPtr<OffsetPtr<ConditionConstant>> m_ConditionConstantArray;
    // Index into the state array of the machine that holds the transition. It starts at 0, which
    // names the first state and is not a mark for "no destination".
    std::uint32_t m_DestinationState = 0;
    std::uint32_t m_ID = 0;
    std::uint32_t m_UserID = 0;
    float m_TransitionDuration = 0;
    float m_TransitionOffset = 0;
    bool m_Atomic = true;
    bool m_CanTransitionToSelf = false;

    static const char* GetTypeString() { return "TransitionConstant"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        OffsetPtrArrayTransfer<OffsetPtr<ConditionConstant>> conditions(
            m_ConditionConstantArray, m_ConditionConstantCount, memory::TransferAllocator(transfer), false);
        transfer.Transfer(conditions, "m_ConditionConstantArray");
        transfer.Transfer(m_DestinationState, "m_DestinationState");
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_UserID, "m_UserID");
        transfer.Transfer(m_TransitionDuration, "m_TransitionDuration");
        transfer.Transfer(m_TransitionOffset, "m_TransitionOffset");
        transfer.Transfer(m_Atomic, "m_Atomic");
        transfer.Transfer(m_CanTransitionToSelf, "m_CanTransitionToSelf");
        // Aligns the stream after the run of bools, so that what follows starts on a boundary.
        // Reader and writer share this call; removing it would shift everything after the record.
        transfer.Align();
    }
};

// One record per motion set of a state, stored inline and in step with
// m_BlendTreeConstantIndexArray: entry m of both arrays belongs to motion set m.
struct LeafInfoConstant
{
    std::uint32_t m_Count = 0;
    OffsetPtr<std::uint32_t> m_IDArray;
    std::uint32_t m_IndexOffset = 0;

    static const char* GetTypeString() { return "LeafInfoConstant"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        OffsetPtrArrayTransfer<std::uint32_t> ids(m_IDArray, m_Count, memory::TransferAllocator(transfer), false);
        transfer.Transfer(ids, "m_IDArray");
        transfer.Transfer(m_IndexOffset, "m_IndexOffset");
    }
};
} // namespace statemachine

namespace animation
{
// A 2D blend holds one list per child, and the entries are child numbers below that blend's
// m_ChildCount. A list may be empty.
struct MotionNeighborList
{
    std::uint32_t m_Count = 0;
    OffsetPtr<std::uint32_t> m_NeighborArray;

    static const char* GetTypeString() { return "MotionNeighborList"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        OffsetPtrArrayTransfer<std::uint32_t> neighbours(m_NeighborArray, m_Count, memory::TransferAllocator(transfer),
                                                         false);
        transfer.Transfer(neighbours, "m_NeighborArray");
    }
};

// The count here is that of the thresholds and travels with their array; it is a different field
// from the node's m_ChildCount.
struct Blend1dDataConstant
{
    std::uint32_t m_ChildCount = 0;
    OffsetPtr<float> m_ChildThresholdArray;

    // Stored under the same type name as the 2D data: every type tree carries it so.
    static const char* GetTypeString() { return "Blend2dDataConstant"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        OffsetPtrArrayTransfer<float> thresholds(m_ChildThresholdArray, m_ChildCount,
                                                 memory::TransferAllocator(transfer), false);
        transfer.Transfer(thresholds, "m_ChildThresholdArray");
    }
};

// Data for n children, where n is m_ChildCount: positions, magnitudes and neighbour lists have n
// entries each, the two pair arrays n × n. Two children give 2 of each of the former and 4 of each
// of the latter. The five counts are stored separately and only ValidateBlend2d ties them
// together, so code that edits this data has to keep them in step.
struct Blend2dDataConstant
{
    std::uint32_t m_ChildCount = 0;
    OffsetPtr<Vector2f> m_ChildPositionArray;
    std::uint32_t m_ChildMagnitudeCount = 0;
    OffsetPtr<float> m_ChildMagnitudeArray;
    // A 32-bit count, so the square table can be described only up to 65535 children.
    std::uint32_t m_ChildPairVectorCount = 0;
    OffsetPtr<Vector2f> m_ChildPairVectorArray;
    std::uint32_t m_ChildPairAvgMagInvCount = 0;
    OffsetPtr<float> m_ChildPairAvgMagInvArray;
    std::uint32_t m_ChildNeighborListCount = 0;
    OffsetPtr<MotionNeighborList> m_ChildNeighborListArray;

    static const char* GetTypeString() { return "Blend2dDataConstant"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        memory::Allocator* allocator = memory::TransferAllocator(transfer);
        OffsetPtrArrayTransfer<Vector2f> positions(m_ChildPositionArray, m_ChildCount, allocator, false);
        // The flags travel in the wrapper, so they have to be set before it is transferred.
        positions.elementFlags = torvel::detail::kVector2ElementFlags;
        transfer.Transfer(positions, "m_ChildPositionArray");
        OffsetPtrArrayTransfer<float> magnitudes(m_ChildMagnitudeArray, m_ChildMagnitudeCount, allocator, false);
        transfer.Transfer(magnitudes, "m_ChildMagnitudeArray");
        OffsetPtrArrayTransfer<Vector2f> pairs(m_ChildPairVectorArray, m_ChildPairVectorCount, allocator, false);
        pairs.elementFlags = torvel::detail::kVector2ElementFlags;
        transfer.Transfer(pairs, "m_ChildPairVectorArray");
        OffsetPtrArrayTransfer<float> averages(m_ChildPairAvgMagInvArray, m_ChildPairAvgMagInvCount, allocator, false);
        transfer.Transfer(averages, "m_ChildPairAvgMagInvArray");
        OffsetPtrArrayTransfer<MotionNeighborList> neighbours(m_ChildNeighborListArray, m_ChildNeighborListCount,
                                                              allocator, false);
        transfer.Transfer(neighbours, "m_ChildNeighborListArray");
    }
};

// Either data pointer may be null; validation looks only into those that are set.
struct BlendTreeNodeConstant
{
    std::uint32_t m_BlendType = 0;
    // Starts with all bits set, as do the Y event ID, the clip ID and the clip index, so a field
    // that was never filled is not mistaken for 0.
    std::uint32_t m_BlendEventID = 0xFFFFFFFFu;
    std::uint32_t m_BlendEventYID = 0xFFFFFFFFu;
    std::uint32_t m_ChildCount = 0;
    // Indices into BlendTreeConstant::m_NodeArray. Each has to be greater than this node's own
    // index, so inserting or moving nodes means renumbering these lists.
    OffsetPtr<std::uint32_t> m_ChildIndices;
    OffsetPtr<Blend1dDataConstant> m_Blend1dData;
    OffsetPtr<Blend2dDataConstant> m_Blend2dData;
    std::uint32_t m_ClipID = 0xFFFFFFFFu;
    std::uint32_t m_ClipIndex = 0xFFFFFFFFu;
    float m_Duration = 0;
    float m_CycleOffset = 0;
    bool m_Mirror = false;

    static const char* GetTypeString() { return "BlendTreeNodeConstant"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_BlendType, "m_BlendType");
        transfer.Transfer(m_BlendEventID, "m_BlendEventID");
        transfer.Transfer(m_BlendEventYID, "m_BlendEventYID");
        OffsetPtrArrayTransfer<std::uint32_t> children(m_ChildIndices, m_ChildCount,
                                                       memory::TransferAllocator(transfer), false);
        transfer.Transfer(children, "m_ChildIndices");
        // A single record is passed as a bare offset pointer; the array wrapper is needed only
        // where a count comes with it.
        transfer.Transfer(m_Blend1dData, "m_Blend1dData");
        transfer.Transfer(m_Blend2dData, "m_Blend2dData");
        transfer.Transfer(m_ClipID, "m_ClipID");
        transfer.Transfer(m_ClipIndex, "m_ClipIndex");
        transfer.Transfer(m_Duration, "m_Duration");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_Mirror, "m_Mirror");
        transfer.Align();
    }
};

// In an accepted tree the children have higher indices than their parent. Node 0 is therefore no
// node's child, and a loop from the last node down to 0 meets children before parents.
struct BlendTreeConstant
{
    std::uint32_t m_NodeCount = 0;
    OffsetPtr<OffsetPtr<BlendTreeNodeConstant>> m_NodeArray;

    static const char* GetTypeString() { return "BlendTreeConstant"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        OffsetPtrArrayTransfer<OffsetPtr<BlendTreeNodeConstant>> nodes(m_NodeArray, m_NodeCount,
                                                                       memory::TransferAllocator(transfer), false);
        transfer.Transfer(nodes, "m_NodeArray");
    }
};
} // namespace animation

namespace statemachine
{
// Motion sets pick from the state's trees by index. With m_MotionSetCount 2, m_BlendTreeCount 1
// and indices 0 and −1, set 0 uses tree 0 and set 1 has none. Two sets may name the same tree, so
// the tree count need not match the set count.
struct StateConstant
{
    std::uint32_t m_TransitionConstantCount = 0;
    OffsetPtr<OffsetPtr<TransitionConstant>> m_TransitionConstantArray;
    // Shared by the blend-tree index array and the leaf infos: the state's motion-set count.
    std::uint32_t m_MotionSetCount = 0;
    OffsetPtr<std::int32_t> m_BlendTreeConstantIndexArray;
    OffsetPtr<LeafInfoConstant> m_LeafInfoArray;
    std::uint32_t m_BlendTreeCount = 0;
    OffsetPtr<OffsetPtr<animation::BlendTreeConstant>> m_BlendTreeConstantArray;
    std::uint32_t m_NameID = 0;
    std::uint32_t m_PathID = 0;
    std::uint32_t m_TagID = 0;
    float m_Speed = 1.0f;
    float m_CycleOffset = 0;
    bool m_IKOnFeet = true;
    bool m_Loop = false;
    bool m_Mirror = false;

    // At start-up: files that stored the path id as m_ID are read into m_PathID.
    static void InitializeClass();

    static const char* GetTypeString() { return "StateConstant"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        memory::Allocator* allocator = memory::TransferAllocator(transfer);
        OffsetPtrArrayTransfer<OffsetPtr<TransitionConstant>> transitions(m_TransitionConstantArray,
                                                                          m_TransitionConstantCount, allocator, false);
        transfer.Transfer(transitions, "m_TransitionConstantArray");
        // The stream carries the shared count before each of the two arrays.
        std::uint32_t indexCount = m_MotionSetCount, leafCount = m_MotionSetCount;
        // Each wrapper gets its own local because it writes the count it reads into that variable.
        // Bound to m_MotionSetCount directly, the second count would overwrite the first and hide
        // a mismatch.
        OffsetPtrArrayTransfer<std::int32_t> indices(m_BlendTreeConstantIndexArray, indexCount, allocator, false);
        transfer.Transfer(indices, "m_BlendTreeConstantIndexArray");
        OffsetPtrArrayTransfer<LeafInfoConstant> leaves(m_LeafInfoArray, leafCount, allocator, false);
        transfer.Transfer(leaves, "m_LeafInfoArray");
        // On a write both locals come from the same field and agree. On a read, counts of 2 and 3
        // end as count 3 with null arrays, which ValidateState refuses. The larger count is taken
        // because it cannot be 0 when the two differ; a count of 0 with null arrays would pass as
        // empty.
        if (indexCount == leafCount)
            m_MotionSetCount = indexCount;
        else
        {
            // Two counts that differ fit no state: the arrays are dropped under a count that
            // claims storage, which the constant's check refuses.
            m_MotionSetCount = indexCount > leafCount ? indexCount : leafCount;
            // Both pointers are dropped, since the shorter array kept under the larger count could
            // be indexed past its end.
            m_BlendTreeConstantIndexArray.Set(nullptr);
            m_LeafInfoArray.Set(nullptr);
        }
        OffsetPtrArrayTransfer<OffsetPtr<animation::BlendTreeConstant>> trees(m_BlendTreeConstantArray,
                                                                              m_BlendTreeCount, allocator, false);
        transfer.Transfer(trees, "m_BlendTreeConstantArray");
        transfer.Transfer(m_NameID, "m_NameID");
        transfer.Transfer(m_PathID, "m_PathID");
        transfer.Transfer(m_TagID, "m_TagID");
        transfer.Transfer(m_Speed, "m_Speed");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_IKOnFeet, "m_IKOnFeet");
        transfer.Transfer(m_Loop, "m_Loop");
        transfer.Transfer(m_Mirror, "m_Mirror");
        transfer.Align();
    }
};

// Destinations of both the states' own and the any-state transitions index this machine's
// m_StateConstantArray, so a transition cannot lead into another machine.
struct StateMachineConstant
{
    std::uint32_t m_StateConstantCount = 0;
    OffsetPtr<OffsetPtr<StateConstant>> m_StateConstantArray;
    std::uint32_t m_AnyStateTransitionConstantCount = 0;
    OffsetPtr<OffsetPtr<TransitionConstant>> m_AnyStateTransitionConstantArray;
    // Has a meaning only when there are states; validation skips it for an empty machine.
    std::uint32_t m_DefaultState = 0;
    // Upper bound for a layer's m_StateMachineMotionSetIndex. At its initial 0 no layer that uses
    // this machine is accepted.
    std::uint32_t m_MotionSetCount = 0;

    static const char* GetTypeString() { return "StateMachineConstant"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        memory::Allocator* allocator = memory::TransferAllocator(transfer);
        OffsetPtrArrayTransfer<OffsetPtr<StateConstant>> states(m_StateConstantArray, m_StateConstantCount, allocator,
                                                                false);
        transfer.Transfer(states, "m_StateConstantArray");
        OffsetPtrArrayTransfer<OffsetPtr<TransitionConstant>> any(m_AnyStateTransitionConstantArray,
                                                                  m_AnyStateTransitionConstantCount, allocator, false);
        transfer.Transfer(any, "m_AnyStateTransitionConstantArray");
        transfer.Transfer(m_DefaultState, "m_DefaultState");
        transfer.Transfer(m_MotionSetCount, "m_MotionSetCount");
    }
};
} // namespace statemachine

namespace animation
{
// Several layers can share one state machine and differ in the motion set. With a machine of 2
// sets, layers holding 0, 0 and 0, 1 share its states but take their blend trees from different
// entries.
struct LayerConstant
{
    std::uint32_t m_StateMachineIndex = 0;
    std::uint32_t m_StateMachineMotionSetIndex = 0;
    human::HumanPoseMask m_BodyMask;
    OffsetPtr<skeleton::SkeletonMask> m_SkeletonMask;
    std::uint32_t m_Binding = 0;
    std::int32_t m_LayerBlendingMode = 0;
    float m_DefaultWeight = 0;
    bool m_IKPass = true;
    bool m_SyncedLayerAffectsTiming = false;

    static const char* GetTypeString() { return "LayerConstant"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_StateMachineIndex, "m_StateMachineIndex");
        transfer.Transfer(m_StateMachineMotionSetIndex, "m_StateMachineMotionSetIndex");
        human::HumanPoseMaskTransfer mask{m_BodyMask};
        transfer.Transfer(mask, "m_BodyMask");
        transfer.Transfer(m_SkeletonMask, "m_SkeletonMask");
        transfer.Transfer(m_Binding, "m_Binding");
        // The cast is part of the stored field name and only text, with no effect on the member.
        // Dropping it would change the name under which the field is stored.
        transfer.Transfer(m_LayerBlendingMode, "(int&)m_LayerBlendingMode");
        transfer.Transfer(m_DefaultWeight, "m_DefaultWeight");
        transfer.Transfer(m_IKPass, "m_IKPass");
        transfer.Transfer(m_SyncedLayerAffectsTiming, "m_SyncedLayerAffectsTiming");
        transfer.Align();
    }
};

// Root of the blob, from which the other records are reached.
struct ControllerConstant
{
    std::uint32_t m_LayerCount = 0;
    OffsetPtr<OffsetPtr<LayerConstant>> m_LayerArray;
    std::uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<statemachine::StateMachineConstant>> m_StateMachineArray;
    // This record and m_DefaultValues must both be present, even when there are no parameters;
    // validation refuses a null in either.
    OffsetPtr<ValueArrayConstant> m_Values;
    OffsetPtr<ValueArray> m_DefaultValues;

    // At start-up: files that stored the layers under their old names.
    static void InitializeClass();

    static const char* GetTypeString() { return "ControllerConstant"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        memory::Allocator* allocator = memory::TransferAllocator(transfer);
        // Layers are transferred before the state machines, so a layer's machine index cannot be
        // compared with the machine count while the layer is being read; that has to wait for the
        // finished constant.
        OffsetPtrArrayTransfer<OffsetPtr<LayerConstant>> layers(m_LayerArray, m_LayerCount, allocator, false);
        transfer.Transfer(layers, "m_LayerArray");
        OffsetPtrArrayTransfer<OffsetPtr<statemachine::StateMachineConstant>> machines(
            m_StateMachineArray, m_StateMachineCount, allocator, false);
        transfer.Transfer(machines, "m_StateMachineArray");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_DefaultValues, "m_DefaultValues");
    }
};

// Checks every index of a constant read from a file: state machine and motion set of each layer,
// default and destination states, blend-tree indices, child nodes (after their parent and below
// the count), the shared motion-set counts and the 2D arrays (n and n × n entries, neighbours
// below n). False with the reason in why when one does not hold.
bool ValidateControllerConstant(const ControllerConstant& constant, std::string* why);
} // namespace animation
} // namespace torvel
