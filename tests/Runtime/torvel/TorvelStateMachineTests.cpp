// Blend trees (1D and 2D weightings, output lists and durations) and state machines driven
// through the per-frame controller driver: transitions and their conditions, exit times,
// priorities, triggers, goto requests and the clip lists of the current and the next state.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Runtime/torvel/animation/avatar.h"
#include "Runtime/torvel/animation/blendtree.h"
#include "Runtime/torvel/statemachine/statemachine.h"
#include "tests/Support/TorvelClips.h"
#include "tests/Support/TorvelControllers.h"

using namespace torvelcontrollers;

namespace
{
constexpr std::uint32_t kX = 0x100, kY = 0x101, kJump = 0x200, kFlag = 0x201, kCount = 0x202, kSpeed = 0x203;

// The order matters, because values are stored per kind and tests write the slots directly. Among
// the floats kX is 0, kY is 1 and kSpeed is 2; kJump and kFlag share the bool slots 0 and 1. The
// trailing numbers are defaults: 3 for kCount and 0.5 for kSpeed.
const std::vector<Parameter> kParameters = {{kX, kFloatType},   {kY, kFloatType},        {kJump, kTriggerType},
                                            {kFlag, kBoolType}, {kCount, kInt32Type, 3}, {kSpeed, kFloatType, 0.5f}};

// Muscle clips that only carry their start and stop times.
struct Clips
{
    // The array is allocated once at its final size and never grows, so the addresses collected in
    // the pointer list stay valid for as long as this object lives.
    explicit Clips(std::vector<float> lengths) : constants(new ClipMuscleConstant[lengths.size()])
    {
        for (std::size_t i = 0; i < lengths.size(); ++i)
        {
            constants[i].m_StopTime = lengths[i];
            pointers.push_back(&constants[i]);
        }
    }
    std::unique_ptr<ClipMuscleConstant[]> constants;
    std::vector<const ClipMuscleConstant*> pointers;
};

// One tree evaluated alone, with its input, output and scratch.
struct TreeRun
{
    TreeRun(const std::vector<NodeSpec>& nodes, std::vector<const ClipMuscleConstant*> clips)
        : allocator(1 << 16), clipList(std::move(clips))
    {
        tree = BuildTree(allocator, nodes);
        controller = BuildController(allocator, {}, {}, kParameters);
        // The value array is filled from the defaults right after it is created. Parameters that
        // Run does not write, such as kSpeed, therefore keep their default through every
        // evaluation.
        values = CreateValueArray(controller->m_Values.Get(), allocator);
        ValueArrayCopy(controller->m_DefaultValues.Get(), values);
        input.m_ValuesConstant = controller->m_Values.Get();
        input.m_Values = values;
        // A tree without nodes counts 0 entries, so the size is raised to 1 here and for the
        // workspace below. Empty trees can then go through the same path as the others.
        output = CreateBlendTreeOutput(std::max<std::uint32_t>(GetMaxBlendCount(*tree), 1), allocator);
        workspace = CreateBlendTreeWorkspace(std::max<std::uint32_t>(tree->m_NodeCount, 1), allocator);
        for (std::size_t i = 0; i < clipList.size(); ++i)
            setClips.push_back(AnimationSetClip{clipList[i]});
        // One entry without a clip follows the real ones, so a leaf placed just past the last clip
        // finds an empty entry instead of reading beyond the array.
        setClips.push_back(AnimationSetClip{});
        // The set keeps a raw pointer into the vector. Nothing may be appended after this line,
        // since a reallocation would leave the pointer dangling.
        set.m_ClipConstArray = setClips.data();
    }
    // Evaluates the tree for one input and returns how many entries were listed. The same output
    // is reused by each call, so an evaluation has to replace the previous list completely.
    std::uint32_t Run(float x, float y = 0)
    {
        values->m_FloatValues[0] = x;
        values->m_FloatValues[1] = y;
        EvaluateBlendTree(*tree, input, *output, *workspace, set, 0);
        std::uint32_t n = 0;
        // The list ends at the id 0xFFFFFFFF, but a full list has no room for that marker. The
        // bound is tested first so that no entry past the array is read.
        while (n < output->m_MaxBlendCount && output->m_OutputBlendArray[n].m_ID != 0xFFFFFFFFu)
            ++n;
        return n;
    }
    // The weight of the entry of that clip id, 0 when it is not listed.
    float Weight(std::uint32_t id) const
    {
        for (std::uint32_t i = 0; i < output->m_MaxBlendCount && output->m_OutputBlendArray[i].m_ID != 0xFFFFFFFFu; ++i)
            if (output->m_OutputBlendArray[i].m_ID == id)
                return output->m_OutputBlendArray[i].m_BlendValue;
        // A result of 0 does not tell an unlisted clip from one listed with weight 0. Tests that
        // care about the difference compare the count returned by Run.
        return 0;
    }
    // Everything below that is a raw pointer comes from this allocator, and the struct has no
    // destructor of its own to free the objects singly. It is declared first because the
    // constructor body draws on it.
    memory::ChainedAllocator allocator;
    std::vector<const ClipMuscleConstant*> clipList;
    std::vector<AnimationSetClip> setClips;
    AnimationSet set;
    BlendTreeConstant* tree;
    ControllerConstant* controller;
    ValueArray* values;
    BlendTreeInput input;
    BlendTreeOutput* output;
    BlendTreeWorkspace* workspace;
};

// The root over `count` leaves of clip ids 10, 11, …
std::vector<NodeSpec> Fan(NodeSpec root, std::size_t count)
{
    std::vector<NodeSpec> nodes = {root};
    for (std::size_t i = 0; i < count; ++i)
    {
        // Node 0 is the root, so leaf i sits at index i + 1 and carries clip id 10 + i. The third
        // leaf, for example, is node 3 with id 12.
        nodes[0].children.push_back(std::uint32_t(i + 1));
        NodeSpec leaf;
        leaf.clip = std::uint32_t(10 + i);
        nodes.push_back(leaf);
    }
    return nodes;
}

// The blend type keeps its default here, which the tree evaluates as one-dimensional. The number
// of leaves follows from the thresholds, so the two always agree unless a test breaks them
// afterwards.
std::vector<NodeSpec> OneD(std::vector<float> thresholds, std::uint32_t parameter = kX)
{
    NodeSpec root;
    root.xID = parameter;
    root.thresholds = thresholds;
    return Fan(root, thresholds.size());
}

// The tests use type 1 for simple directional, 2 for freeform directional and 3 for freeform
// cartesian blending. Leaf i belongs to position i.
std::vector<NodeSpec> TwoD(std::uint32_t type, std::vector<Vector2f> positions)
{
    NodeSpec root;
    root.blendType = type;
    root.xID = kX;
    root.yID = kY;
    root.positions = positions;
    return Fan(root, positions.size());
}
} // namespace

TEST(TorvelBlendTrees, OneDimensionalThresholds)
{
    Clips clips({1, 2, 4});
    TreeRun run(OneD({-1, 0, 2}), clips.pointers);
    // An input lies between at most two thresholds, so a one-dimensional node over three leaves
    // still reserves only two entries.
    EXPECT_EQ(GetMaxBlendCount(*run.tree), 2u);
    const struct
    {
        float x;
        float w0, w1, w2;
    } cases[] = {{-5, 1, 0, 0},          {9, 0, 0, 1}, {0, 0, 1, 0}, {-1, 1, 0, 0}, {-0.25f, 0.25f, 0.75f, 0},
                 {1.5f, 0, 0.25f, 0.75f}};
    // Outside the thresholds the nearest child takes everything: -5 gives all to the first and 9
    // all to the last. Between them the weight is linear. At 1.5, between 0 and 2, the upper child
    // gets 1.5 / 2 = 0.75 and the lower one the remaining 0.25.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.x);
        run.Run(c.x);
        EXPECT_NEAR(run.Weight(10), c.w0, 1e-6);
        EXPECT_NEAR(run.Weight(11), c.w1, 1e-6);
        EXPECT_NEAR(run.Weight(12), c.w2, 1e-6);
    }
    // Duration: Σ |length × duration| × weight.
    run.Run(1.5f);
    EXPECT_NEAR(run.output->m_Duration, 0.25f * 2 + 0.75f * 4, 1e-5);

    // Equal neighbours: the divisor is 0 and the threshold's own value is the weight.
    const float equal[] = {0, 0.5f, 0.5f, 1};
    EXPECT_EQ(WeightForIndex(equal, 4, 1, 0.5f), 0.5f);
    // The two equal neighbours weigh 0.5 and 1.0 here, together 1.5. Weights need not add up to 1
    // when thresholds repeat.
    EXPECT_EQ(WeightForIndex(equal, 4, 2, 0.5f), 1.0f);
}

TEST(TorvelBlendTrees, EmptyAndUnweightedTreesLastOneSecond)
{
    // The clips last three seconds, so a duration of 1 can only be the fallback and not a clip's
    // length.
    Clips clips({3, 3});
    TreeRun empty({}, clips.pointers);
    EXPECT_EQ(GetMaxBlendCount(*empty.tree), 0u);
    EXPECT_EQ(empty.Run(0), 0u);
    EXPECT_EQ(empty.output->m_Duration, 1.0f);
    // Two children at the centre weight nothing: no entries.
    TreeRun centres(TwoD(1, {Vector2f(0, 0), Vector2f(0, 0)}), clips.pointers);
    EXPECT_EQ(centres.Run(0.5f, 0.5f), 0u);
    EXPECT_EQ(centres.output->m_Duration, 1.0f);
}

TEST(TorvelBlendTrees, SimpleDirectionalAroundTheCentre)
{
    Clips clips({1, 1, 1, 1, 1});
    // The ring order fixes the ids: 10 is right, 11 up, 12 left and 13 down.
    const std::vector<Vector2f> ring = {Vector2f(1, 0), Vector2f(0, 1), Vector2f(-1, 0), Vector2f(0, -1)};
    TreeRun noCentre(TwoD(1, ring), clips.pointers);
    EXPECT_EQ(GetMaxBlendCount(*noCentre.tree), 4u);
    EXPECT_EQ(noCentre.Run(0, 0), 4u);
    for (std::uint32_t i = 0; i < 4; ++i)
        EXPECT_NEAR(noCentre.Weight(10 + i), 0.25f, 1e-6) << i;
    // Between two children: shared by them and what is left goes evenly to all.
    noCentre.Run(0.5f, 0.25f);
    // The input (0.5, 0.25) gives 0.5 to the right child and 0.25 to the upper one. The remaining
    // 0.25 is split in four, which makes 0.5625, 0.3125 and twice 0.0625, a sum of 1.
    EXPECT_NEAR(noCentre.Weight(10), 0.5f + 0.25f / 4, 1e-6);
    EXPECT_NEAR(noCentre.Weight(11), 0.25f + 0.25f / 4, 1e-6);
    EXPECT_NEAR(noCentre.Weight(12), 0.25f / 4, 1e-6);

    std::vector<Vector2f> withCentre = ring;
    withCentre.push_back(Vector2f(0, 0));
    TreeRun centre(TwoD(1, withCentre), clips.pointers);
    // Only the centre child is listed at the origin. Children of weight 0 get no entry, which is
    // why the count is 1 and not 5.
    EXPECT_EQ(centre.Run(0, 0), 1u);
    EXPECT_EQ(centre.Weight(14), 1.0f);
    centre.Run(0.5f, 0.25f);
    // With a centre child the remainder 1 - 0.5 - 0.25 goes to it alone and is no longer spread
    // over the ring.
    EXPECT_NEAR(centre.Weight(14), 0.25f, 1e-6);
    // All children on one side of the input: the whole weight goes to the centre.
    TreeRun oneSide(TwoD(1, {Vector2f(1, 1), Vector2f(2, 1), Vector2f(0, 0)}), clips.pointers);
    oneSide.Run(1, -3);
    EXPECT_EQ(oneSide.Weight(12), 1.0f);
    EXPECT_EQ(oneSide.Weight(10), 0.0f);
}

TEST(TorvelBlendTrees, FreeformKindsShareEvenlyWhenEveryChildIsLimitedToZero)
{
    Clips clips({1, 1});
    // Directional: pair vectors (0, 1) with a large inverse magnitude push both children to 0.
    TreeRun directional(TwoD(2, {Vector2f(1, 0), Vector2f(-1, 0)}), clips.pointers);
    // The reference reaches into the data of the tree that was just built, so the edits below take
    // effect at the next Run without rebuilding anything.
    Blend2dDataConstant& data = *directional.tree->m_NodeArray[0]->m_Blend2dData;
    // The pair arrays hold one entry per ordered pair of children, 2 × 2 = 4 in this tree.
    for (std::uint32_t i = 0; i < 4; ++i)
    {
        data.m_ChildPairVectorArray[i] = Vector2f(0, 1);
        data.m_ChildPairAvgMagInvArray[i] = 10;
    }
    data.m_ChildMagnitudeArray[0] = data.m_ChildMagnitudeArray[1] = 0;
    EXPECT_EQ(directional.Run(0, 1), 2u);
    EXPECT_EQ(directional.Weight(10), 0.5f);
    EXPECT_EQ(directional.Weight(11), 0.5f);

    // Cartesian between two children on a line: the usual lerp; far outside, both limited to 0.
    TreeRun cartesian(TwoD(3, {Vector2f(0, 0), Vector2f(2, 0)}), clips.pointers);
    cartesian.Run(0.5f, 0);
    // The input is a quarter of the way from 0 to 2, so the far child weighs 0.25 and the near one
    // 0.75.
    EXPECT_NEAR(cartesian.Weight(10), 0.75f, 1e-6);
    EXPECT_NEAR(cartesian.Weight(11), 0.25f, 1e-6);
    Blend2dDataConstant& flat = *cartesian.tree->m_NodeArray[0]->m_Blend2dData;
    // Entries 1 and 2 are the two pairs of different children. Entries 0 and 3 would pair a child
    // with itself, so they are left as built.
    flat.m_ChildPairVectorArray[2] = Vector2f(0, 1);
    flat.m_ChildPairVectorArray[1] = Vector2f(0, 1);
    // Both weights are cut to 0, and a sum of 0 cannot be used to normalise them. Each of the two
    // children gets 1 / 2 instead.
    EXPECT_EQ(cartesian.Run(0, 5), 2u);
    EXPECT_EQ(cartesian.Weight(10), 0.5f);
    EXPECT_EQ(cartesian.Weight(11), 0.5f);
}

TEST(TorvelBlendTrees, LeavesWithoutClipsReversedLeavesAndMissingParameters)
{
    Clips clips({2});
    std::vector<NodeSpec> nodes = OneD({0, 1});
    // Index 1 is the first leaf, since the root takes 0. The sign of the duration only selects the
    // direction of play; its size still scales the clip's length.
    nodes[1].duration = -1.5f;
    nodes[1].cycleOffset = 0.25f;
    nodes[1].mirror = true;
    // The second leaf's clip position holds no clip.
    TreeRun run(nodes, clips.pointers);
    run.Run(0.5f);
    // The tree is evaluated a second time with the same input. The count must stay at 2, which
    // shows that entries are rewritten and not appended.
    ASSERT_EQ(run.Run(0.5f), 2u);
    const BlendTreeOutputBlend& reversed = run.output->m_OutputBlendArray[0];
    EXPECT_TRUE(reversed.m_Reverse);
    EXPECT_TRUE(reversed.m_Mirror);
    EXPECT_EQ(reversed.m_CycleOffset, 0.25f);
    // A leaf without a clip is still listed with its id and weight but adds no time. The duration
    // of 1.5 below comes from the first leaf alone: |2 × -1.5| × 0.5.
    EXPECT_EQ(run.output->m_OutputBlendArray[1].m_ID, 11u);
    EXPECT_FALSE(run.output->m_OutputBlendArray[1].m_Reverse);
    EXPECT_NEAR(run.output->m_Duration, 0.5f * 3, 1e-6);

    // A node whose parameter the table lacks, or whose slot lies past the floats, weights its
    // children as at 0.
    TreeRun missing(OneD({0, 1}, 0x999), clips.pointers);
    missing.Run(0.8f);
    // If the value 0.8 had reached the node, the weights would be 0.2 and 0.8. Full weight on the
    // child at threshold 0 shows that 0 was used in its place.
    EXPECT_EQ(missing.Weight(10), 1.0f);
    EXPECT_EQ(missing.Weight(11), 0.0f);
    TreeRun damaged(OneD({0, 1}), clips.pointers);
    // Only the table's slot number is damaged. Run still writes the value straight into float slot
    // 0, so the result depends on how the tree treats a slot that lies out of range.
    damaged.controller->m_Values->m_ValueArray[0].m_Index = 1u << 30;
    damaged.Run(0.8f);
    EXPECT_EQ(damaged.Weight(10), 1.0f);
}

TEST(TorvelBlendTrees, OutputHoldsNoMoreEntriesThanItWasMadeFor)
{
    // Three equal thresholds weight all three leaves, one more than a 1D node can count on.
    Clips clips({1, 1, 1});
    TreeRun run(OneD({1, 1, 1}), clips.pointers);
    ASSERT_EQ(GetMaxBlendCount(*run.tree), 2u);
    // The entries in a block of their own, so that a write past them is a heap overflow.
    torvelclips::HeapAllocator heap;
    // This replaces the output made in the constructor, which stays with the run's own allocator.
    // The new one has to be destroyed through the heap allocator that made it.
    run.output = CreateBlendTreeOutput(2, heap);
    EXPECT_EQ(run.Run(1), 2u);
    // Each of the two recorded leaves weighs 1 and lasts one second. The third finds no room, and
    // its time is left out of the total as well.
    EXPECT_NEAR(run.output->m_Duration, 2.0f, 1e-6);
    DestroyBlendTreeOutput(run.output, heap);
    EXPECT_EQ(heap.live, 0);
}

TEST(TorvelBlendTrees, NodesWhoseDataDoesNotFitTheirChildrenWeightNothing)
{
    Clips clips({1, 1, 1});
    // Two thresholds for three children.
    TreeRun thresholds(OneD({0, 1, 2}), clips.pointers);
    // The node still lists three children while its threshold data now claims two. On such a
    // mismatch no child is weighted and the duration falls back to 1.
    thresholds.tree->m_NodeArray[0]->m_Blend1dData->m_ChildCount = 2;
    EXPECT_EQ(thresholds.Run(0.5f), 0u);
    EXPECT_EQ(thresholds.output->m_Duration, 1.0f);
    // A 2D node without its data.
    TreeRun positions(TwoD(3, {Vector2f(0, 0), Vector2f(1, 0)}), clips.pointers);
    // Clearing the pointer leaves the node's type and children in place, so evaluation has to test
    // for the data before using it.
    positions.tree->m_NodeArray[0]->m_Blend2dData.Set(nullptr);
    EXPECT_EQ(positions.Run(0.5f, 0), 0u);
    // More children than later nodes: the same child listed again and again.
    TreeRun repeated(OneD({0, 1}), clips.pointers);
    BlendTreeNodeConstant& root = *repeated.tree->m_NodeArray[0];
    std::uint32_t* children = NewArray<std::uint32_t>(repeated.allocator, 5, 4);
    std::fill(children, children + 5, 1u);
    // The node and its threshold data agree on 5, so the earlier mismatch rule does not apply.
    // What rejects the node is that only two nodes follow it, and the scratch was sized for the
    // tree's three nodes.
    root.m_ChildCount = 5;
    root.m_ChildIndices.Set(children);
    root.m_Blend1dData->m_ChildCount = 5;
    root.m_Blend1dData->m_ChildThresholdArray.Set(NewArray<float>(repeated.allocator, 5, 4));
    EXPECT_EQ(repeated.Run(0.5f), 0u);
}

TEST(TorvelBlendTrees, NestedTreesMultiplyWeightsAndCountTheirLeaves)
{
    Clips clips({1, 1, 1, 1});
    // Root 1D over a leaf and a 2D node of three leaves.
    std::vector<NodeSpec> nodes(6);
    // The root reads kSpeed, which Run never sets. Its default of 0.5 lies midway between the
    // thresholds, so each branch gets half.
    nodes[0].xID = kSpeed;
    nodes[0].thresholds = {0, 1};
    nodes[0].children = {1, 2};
    nodes[1].clip = 10;
    nodes[2].blendType = 3;
    nodes[2].xID = kX;
    nodes[2].yID = kY;
    nodes[2].positions = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(0, 1)};
    nodes[2].children = {3, 4, 5};
    for (std::uint32_t i = 3; i < 6; ++i)
        nodes[i].clip = 8 + i;
    TreeRun run(nodes, clips.pointers);
    EXPECT_EQ(GetMaxBlendCount(*run.tree), 4u);
    // At (0, 0) the inner node gives everything to its first leaf, id 11. Two of the four leaves
    // are listed, and that leaf's weight is 0.5 × 1.
    EXPECT_EQ(run.Run(0, 0), 2u);
    EXPECT_NEAR(run.Weight(10), 0.5f, 1e-6);
    EXPECT_NEAR(run.Weight(11), 0.5f, 1e-6);
}

namespace
{
// A machine driven frame by frame through the controller driver.
struct Driven
{
    Driven(const std::vector<StateSpec>& states, const std::vector<TransitionSpec>& anyState,
           std::vector<float> clipLengths = {1, 1, 1})
        : allocator(1 << 16), clips(std::move(clipLengths))
    {
        // The constants are built from the inside out: the machine first, then the controller that
        // refers to it, and last the instance that holds the memory and outputs of a run.
        StateMachineConstant* machine = BuildMachine(allocator, states, anyState);
        controller = BuildController(allocator, {machine}, {LayerSpec{}}, kParameters);
        instance = BuildInstance(allocator, *controller, clips.pointers);
    }
    void Frame(float dt = 0.1f) { instance->Evaluate(dt); }
    StateMachineMemory& Memory() { return instance->Machine(); }
    StateMachineOutput& Output() { return instance->Output(); }
    memory::ChainedAllocator allocator;
    // The instance is given pointers into this object, so it must live as long as the instance is
    // evaluated.
    Clips clips;
    ControllerConstant* controller;
    Instance* instance;
};

StateSpec Playing(std::uint32_t nameID, std::uint32_t clip, std::vector<TransitionSpec> transitions = {})
{
    return StateSpec{nameID, {{Leaf(clip), clip}}, std::move(transitions)};
}
} // namespace

TEST(TorvelStateMachines, TransitionWithoutConditionsFiresAtOnceAndDurationZeroEndsInThatFrame)
{
    Driven d({Playing(1, 0, {TransitionSpec{1, {}, 0}}), Playing(2, 1)}, {});
    d.Frame();
    // The memory has already moved to the destination at the end of the frame in which the
    // transition fired.
    EXPECT_EQ(d.Memory().m_CurrentStateIndex, 1u);
    EXPECT_FALSE(d.Memory().m_InTransition);
    EXPECT_EQ(d.Output().m_BlendFactor, 1.0f);
    const MotionSetBlend& right = d.Output().m_Right.m_MotionSetBlendArray[0];
    ASSERT_EQ(right.m_Size, 1u);
    EXPECT_EQ(right.m_ClipIndexArray[0], 1);
    // The output still describes the transition just finished, with the source on the left and the
    // destination on the right at a factor of 1. A reader must go by the factor and not expect the
    // left side to be the current state.
    EXPECT_EQ(d.Output().m_Left.m_MotionSetBlendArray[0].m_ClipIndexArray[0], 0);
}

TEST(TorvelStateMachines, ExitTimesHoldOncePerLoop)
{
    memory::ChainedAllocator a(4096);
    // An exit time below 1 repeats in each loop: 0.9 is crossed again at 1.9, so 1.85 to 1.95
    // holds with an offset of 0.05. One above 1 is met once, so 2.5 is not met again at 3.5. The
    // start of the interval is excluded: a frame starting exactly at 2.5 does not fire a second
    // time.
    const struct
    {
        float exit, previous, time;
        bool holds;
        float offset;
    } cases[] = {{0.9f, 0.85f, 1.05f, true, 0.15f}, {0.9f, 0.95f, 1.02f, false, 0}, {0.9f, 1.85f, 1.95f, true, 0.05f},
                 {0.9f, 0.8f, 0.85f, false, 0},     {2.5f, 2.4f, 2.6f, true, 0.1f}, {2.5f, 3.4f, 3.6f, false, 0},
                 {2.5f, 2.5f, 2.6f, false, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.exit << " " << c.previous << " -> " << c.time);
        TransitionConstant* t = BuildTransition(a, TransitionSpec{0, {Condition{5, 0, 0, c.exit}}});
        TransitionInput input;
        input.m_Time = c.time;
        input.m_PreviousTime = c.previous;
        TransitionOutput output;
        // An empty transition memory is enough, because an exit time condition looks only at the
        // two times and not at any parameter.
        EvaluateTransition(*t, input, output, TransitionMemory());
        EXPECT_EQ(output.m_DoTransition, c.holds);
        EXPECT_NEAR(output.m_ExitTimeOffset, c.offset, 1e-5);
    }
}

TEST(TorvelStateMachines, ConditionsReadTheirParameters)
{
    memory::ChainedAllocator a(1 << 14);
    ControllerConstant* c = BuildController(a, {}, {}, kParameters);
    ValueArray* values = CreateValueArray(c->m_Values.Get(), a);
    ValueArrayCopy(c->m_DefaultValues.Get(), values);
    values->m_BoolValues[1] = true; // kFlag
    // Each condition gives a mode, a parameter id and a threshold. Comparisons are strict: kSpeed
    // at its default of 0.5 is greater than 0.25 but not greater than 0.5. The integer 3 is less
    // than 3.5, so the threshold is not cut down to 3.
    const struct
    {
        const char* name;
        Condition condition;
        bool holds;
    } cases[] = {{"never", {0, kFlag}, false},
                 {"if", {1, kFlag}, true},
                 {"if not", {2, kFlag}, false},
                 {"greater float", {3, kSpeed, 0.25f}, true},
                 {"greater strict", {3, kSpeed, 0.5f}, false},
                 {"less int", {4, kCount, 3.5f}, true},
                 {"less bool fails", {4, kFlag, 5}, false},
                 {"equals", {6, kCount, 3}, true},
                 {"not equal", {7, kCount, 3}, false},
                 {"mode 8", {8, kFlag}, false},
                 {"missing", {1, 0x777}, false},
                 {"slot past the bools", {1, kJump}, false},
                 {"slot past the floats", {3, kY, -1}, false}};
    // Damaged slots: the trigger's and kY's lie past their kinds' values.
    c->m_Values->m_ValueArray[2].m_Index = 40;
    c->m_Values->m_ValueArray[1].m_Index = 1u << 30;
    values->m_BoolValues[0] = true;
    TransitionMemory memory;
    memory.m_ValuesConstant = c->m_Values.Get();
    TransitionInput input;
    input.m_Values = values;
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.name);
        TransitionConstant* t = BuildTransition(a, TransitionSpec{0, {k.condition}});
        TransitionOutput output;
        EvaluateTransition(*t, input, output, memory);
        EXPECT_EQ(output.m_DoTransition, k.holds);
    }
    // Every condition must hold; the exit offset stays when a later one fails.
    TransitionConstant* both = BuildTransition(a, TransitionSpec{0, {Condition{5, 0, 0, 0.5f}, Condition{2, kFlag}}});
    // The step from 0.4 to 0.6 crosses the exit time of 0.5 and sets the offset to 0.1. The second
    // condition then fails because kFlag is true. The offset means something only when the
    // transition flag is set too.
    input.m_PreviousTime = 0.4f;
    input.m_Time = 0.6f;
    TransitionOutput output;
    EvaluateTransition(*both, input, output, memory);
    EXPECT_FALSE(output.m_DoTransition);
    EXPECT_NEAR(output.m_ExitTimeOffset, 0.1f, 1e-6);
}

TEST(TorvelStateMachines, SelfTransitionNeedsItsFlagAndLowerOnesAreStillTested)
{
    // The first entry leads back to its own state without permission to do so. Its empty condition
    // list would let it fire, but it is passed over and the search goes on to entry 1.
    Driven d({Playing(1, 0, {TransitionSpec{0, {}, 0.5f}, TransitionSpec{1, {}, 0.5f}}), Playing(2, 1)}, {});
    d.Frame();
    EXPECT_TRUE(d.Memory().m_InTransition);
    EXPECT_EQ(d.Memory().m_TransitionId, 1u);
    EXPECT_EQ(d.Memory().m_NextStateIndex, 1u);

    // The last argument grants the self transition. The next state then has the same index as the
    // current one, so only the transition flag shows that something is running.
    Driven self({Playing(1, 0, {TransitionSpec{0, {}, 0.5f, 0, true, true}}), Playing(2, 1)}, {});
    self.Frame();
    EXPECT_TRUE(self.Memory().m_InTransition);
    EXPECT_EQ(self.Memory().m_NextStateIndex, 0u);
}

TEST(TorvelStateMachines, AnyStateTransitionInProgressSkipsTheStatesOwn)
{
    // The transition lasts long enough for the five frames of 0.1 seconds below, and its last
    // argument makes it open to interruption. The state's own entry to state 2 holds in every
    // frame, so it would take over at once if it were tested.
    const TransitionSpec jump{1, {Condition{1, kJump}}, 1.0f, 0, false};
    Driven d({Playing(1, 0, {TransitionSpec{2, {}, 0.5f}}), Playing(2, 1), Playing(3, 2)}, {jump});
    d.instance->Bool(kJump) = true;
    d.Frame();
    // Both the trigger's entry and the state's own one could fire in this frame. The any-state
    // list comes first.
    ASSERT_EQ(d.Memory().m_TransitionId, std::uint32_t(kAnyStateTransitionId));
    for (int i = 0; i < 5; ++i)
    {
        d.Frame();
        EXPECT_EQ(d.Memory().m_TransitionId, std::uint32_t(kAnyStateTransitionId)) << i;
        EXPECT_EQ(d.Memory().m_NextStateIndex, 1u);
        // The trigger holds until the transition ends.
        EXPECT_TRUE(d.instance->Bool(kJump));
    }
    // From the state's own list, a non-atomic transition lets any-state entries interrupt it.
    Driven own({Playing(1, 0, {TransitionSpec{2, {}, 1.0f, 0, false}}), Playing(2, 1), Playing(3, 2)}, {jump});
    own.Frame();
    // The trigger is not set yet, so the state's own entry 0 is what starts here.
    ASSERT_EQ(own.Memory().m_TransitionId, 0u);
    own.instance->Bool(kJump) = true;
    own.Frame();
    EXPECT_EQ(own.Memory().m_TransitionId, std::uint32_t(kAnyStateTransitionId));
    EXPECT_TRUE(own.Memory().m_InInterruptedTransition);
}

TEST(TorvelStateMachines, TriggerIsResetInTheFrameItsTransitionEnds)
{
    const TransitionSpec jump{1, {Condition{1, kJump}}, 0.25f};
    Driven d({Playing(1, 0, {jump}), Playing(2, 1)}, {});
    // Frames of 1/64 second are exact in binary, and sixteen of them make the transition's 0.25
    // with the one-second clip. The last frame therefore lands on a factor of exactly 1.
    d.Frame(1.0f / 64);
    EXPECT_FALSE(d.Memory().m_InTransition);
    d.instance->Bool(kJump) = true;
    d.Frame(1.0f / 64);
    EXPECT_TRUE(d.Memory().m_InTransition);
    // In the frame that starts it, the transition has not advanced yet. Frame 1 of the loop is the
    // first to add time.
    EXPECT_EQ(d.Output().m_BlendFactor, 0.0f);
    for (int frame = 1; frame <= 16; ++frame)
    {
        SCOPED_TRACE(frame);
        d.Frame(1.0f / 64);
        EXPECT_FLOAT_EQ(d.Output().m_BlendFactor, float(frame) / 16);
        // The trigger stays set for frames 1 to 15 and is cleared in frame 16, together with the
        // change of the current state.
        EXPECT_EQ(d.instance->Bool(kJump), frame < 16);
        EXPECT_EQ(d.Memory().m_CurrentStateIndex, frame < 16 ? 0u : 1u);
    }
}

TEST(TorvelStateMachines, StatesWithoutTreesOrSpeedKeepFiniteTimes)
{
    StateSpec empty{1, {{{}, 0}}, {}};
    StateSpec still = Playing(2, 0);
    still.speed = 0;
    StateSpec backwards = Playing(3, 1);
    // The state plays clip 1, which lasts 3 seconds, at double speed: its duration is 3 / 2 = 1.5.
    // Two frames of 0.25 seconds advance it by 0.5 / 1.5. The time still runs forward, and the
    // direction is passed on in the reverse flag.
    backwards.speed = -2;
    const struct
    {
        const char* name;
        StateSpec state;
        float time, duration;
        bool reverse;
    } cases[] = {{"no trees", empty, 0.5f, 0, false},
                 {"speed 0", still, 0, 4, false},
                 {"speed -2", backwards, 0.5f * 2 / 3, 1.5f, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Driven d({c.state}, {}, {4, 3});
        // With speed 0 the time stands still and the duration is the clip's plain 4 seconds, with
        // no division by the speed. Without a tree the duration is 0, yet time advances as if it
        // lasted one second.
        d.Frame(0.25f);
        d.Frame(0.25f);
        EXPECT_NEAR(d.Output().m_Left.m_Time, c.time, 1e-6);
        EXPECT_NEAR(d.Memory().m_CurrentStateDuration, c.duration, 1e-6);
        const MotionSetBlend& blend = d.Output().m_Left.m_MotionSetBlendArray[0];
        // The state without a tree lists no clips, so its arrays have no first element to look at.
        if (blend.m_Size > 0)
        {
            EXPECT_EQ(blend.m_ReverseArray[0], c.reverse);
        }
    }
}

TEST(TorvelStateMachines, GotoRequestsStartATransitionOrStayPending)
{
    Driven d({Playing(10, 0), Playing(20, 1)}, {});
    GotoStateInfo& record = d.instance->input.m_GotoStateInfos[0];
    record.m_StateID = 0x4444;
    record.m_TransitionDuration = 0.5f;
    record.m_NormalizedTime = 0.25f;
    // The record only describes the request. This flag in the machine's memory is what makes the
    // driver act on it.
    d.Memory().m_ActiveGotoState = true;
    d.Frame();
    EXPECT_FALSE(d.Memory().m_InTransition);
    // The id 0x4444 matches no state, so nothing starts and the flag is kept. The request can
    // still succeed once the record names a state that exists, and the second frame does that
    // without raising the flag again.
    EXPECT_TRUE(d.Memory().m_ActiveGotoState);
    // The path id of state 1 (its name id + 1 in the builder).
    record.m_StateID = 21;
    const StateMachineConstant& states = *d.controller->m_StateMachineArray[0];
    // A state is found by either of its two ids, so 20 and 21 both lead to state 1. An id that
    // belongs to no state gives -1.
    EXPECT_EQ(GetStateIndex(states, 21), 1);
    EXPECT_EQ(GetStateIndex(states, 20), 1);
    EXPECT_EQ(GetStateIndex(states, 11), 0);
    EXPECT_EQ(GetStateIndex(states, 12), -1);
    d.Frame();
    EXPECT_TRUE(d.Memory().m_InTransition);
    EXPECT_EQ(d.Memory().m_TransitionId, std::uint32_t(kGotoTransitionId));
    EXPECT_EQ(d.Memory().m_NextStateIndex, 1u);
    // The destination starts at the requested 0.25 and already advances by this frame's 0.1 of its
    // one-second clip.
    EXPECT_NEAR(d.Output().m_Right.m_Time, 0.25f + 0.1f, 1e-6);
    const StateMachineConstant& machine = *d.controller->m_StateMachineArray[0];
    // A goto transition exists only in memory and has no constant behind it, so code that looks
    // one up by id has to expect a null pointer.
    EXPECT_EQ(GetTransitionConstant(machine, *machine.m_StateConstantArray[0], kGotoTransitionId), nullptr);
}

TEST(TorvelStateMachines, SynchronisedMotionSetsOverrideTimingByTheirWeight)
{
    memory::ChainedAllocator a(1 << 16);
    Clips clips({1, 3});
    // The two motion sets use clips of 1 and 3 seconds. Both layers run the one machine, and each
    // layer selects its own set.
    StateSpec state{1, {{Leaf(0), 0}, {Leaf(1), 1}}, {}};
    StateMachineConstant* machine = BuildMachine(a, {state}, {}, 2);
    ControllerConstant* c =
        BuildController(a, {machine}, {LayerSpec{0, 0, 1}, LayerSpec{0, 1, 0.25f, true}}, kParameters);
    Instance* instance = BuildInstance(a, *c, clips.pointers);
    instance->Evaluate(0.1f);
    // 0.75 × 1 + 0.25 × 3.
    EXPECT_NEAR(instance->Machine().m_CurrentStateDuration, 1.5f, 1e-6);
    EXPECT_EQ(instance->Output().m_Left.m_MotionSetBlendArray[1].m_ClipIndexArray[0], 1);
    // The flag is changed in the shared constant and read again at the next evaluation. The second
    // set then no longer counts, and the duration returns to the first clip's one second.
    c->m_LayerArray[1]->m_SyncedLayerAffectsTiming = false;
    instance->Evaluate(0.1f);
    EXPECT_NEAR(instance->Machine().m_CurrentStateDuration, 1.0f, 1e-6);
}

TEST(TorvelStateMachines, DriverRunsEveryMachineWithItsLayersRecordAndJoinsTheirFeetFlags)
{
    memory::ChainedAllocator a(1 << 16);
    Clips clips({1, 1, 1});
    StateMachineConstant* first = BuildMachine(a, {Playing(10, 0)}, {});
    StateSpec planted = Playing(20, 1);
    planted.ikOnFeet = true;
    // The state with planted feet is the second one, so the machine starts outside it and the
    // joined flag is false at first.
    StateMachineConstant* second = BuildMachine(a, {Playing(30, 2), planted}, {});
    // The third layer has no machine.
    ControllerConstant* c = BuildController(
        a, {first, second}, {LayerSpec{0, 0, 1}, LayerSpec{1, 0, 1}, LayerSpec{0xFFFFFFFFu, 0, 1}}, kParameters);
    Instance* instance = BuildInstance(a, *c, clips.pointers);
    instance->Evaluate(0.1f);
    EXPECT_FALSE(instance->avatarWorkspace.m_IKOnFeet);
    EXPECT_NEAR(instance->Output(1).m_Left.m_Time, 0.1f, 1e-6);
    // A goto on the second layer's record moves the second machine only.
    GotoStateInfo& record = instance->input.m_GotoStateInfos[1];
    record.m_StateID = 21;
    // With a duration of 0 the change of state is complete within the same frame, so the current
    // index can be checked right after one evaluation.
    record.m_TransitionDuration = 0;
    instance->Machine(1).m_ActiveGotoState = true;
    instance->Evaluate(0.1f);
    EXPECT_EQ(instance->Machine(1).m_CurrentStateIndex, 1u);
    EXPECT_EQ(instance->Machine(0).m_CurrentStateIndex, 0u);
    // One machine whose state asks for it is enough to raise the flag, even though the first
    // machine's state does not.
    EXPECT_TRUE(instance->avatarWorkspace.m_IKOnFeet);

    // Without a controller nothing runs.
    const float time = instance->Machine(0).m_CurrentStatePreviousTime;
    EvaluateAvatarSM(nullptr, &instance->input, nullptr, &instance->avatarMemory, &instance->avatarWorkspace, nullptr,
                     &instance->set);
    // An exact comparison is right here: the memory must not be written at all, not merely end up
    // close.
    EXPECT_EQ(instance->Machine(0).m_CurrentStatePreviousTime, time);
}

TEST(TorvelStateMachines, ExitTimeOvershootCarriesIntoTheTransitionAndTheNextState)
{
    // Exit at 0.9 of a one-second clip in eighth-second frames: crossed at 1.0, 0.1 past it.
    const TransitionSpec onExit{1, {Condition{5, 0, 0, 0.9f}}, 0.5f, 0.25f};
    Driven d({Playing(1, 0, {onExit}), Playing(2, 1)}, {}, {1, 2});
    // Seven frames reach 0.875, still short of 0.9. The eighth reaches 1.0 and crosses the exit
    // time.
    for (int i = 0; i < 7; ++i)
        d.Frame(0.125f);
    EXPECT_FALSE(d.Memory().m_InTransition);
    d.Frame(0.125f);
    ASSERT_TRUE(d.Memory().m_InTransition);
    // The overshoot of 0.1 counts as transition time already spent, so the first factor is 0.2 and
    // not 0.
    EXPECT_NEAR(d.Output().m_BlendFactor, 0.1f / 0.5f, 1e-6);
    // The destination starts at its offset plus the overshoot in seconds over its own length.
    EXPECT_NEAR(d.Output().m_Right.m_Time, 0.25f + 0.1f / 2, 1e-6);
    // The previous time lies one frame before the current one on the destination's own scale:
    // 0.125 seconds of a two-second clip is 0.0625, which gives 0.3 - 0.0625 = 0.2375.
    EXPECT_NEAR(d.Output().m_Right.m_PreviousTime, 0.25f + 0.1f / 2 - 0.125f / 2, 1e-6);
    EXPECT_FALSE(d.Memory().m_ActiveGotoState);
    d.Frame(0.125f);
    // The next frame adds its full step to the overshoot: 0.225 / 0.5 = 0.45. The destination
    // moves by the same seconds over its own length, to 0.3625.
    EXPECT_NEAR(d.Output().m_BlendFactor, (0.1f + 0.125f) / 0.5f, 1e-6);
    EXPECT_NEAR(d.Output().m_Right.m_Time, 0.25f + (0.1f + 0.125f) / 2, 1e-6);
}

TEST(TorvelStateMachines, CreateAndDestroyGiveBackEveryBlock)
{
    memory::ChainedAllocator a(1 << 16);
    StateMachineConstant* machine =
        BuildMachine(a, {Playing(1, 0), StateSpec{2, {{OneD({0, 1, 2}), 1}, {{}, 0}}, {}}}, {}, 2);
    // The constants stay in the chained allocator, so this one counts only the blocks of the
    // memory, workspace and output under test.
    torvelclips::HeapAllocator heap;
    StateMachineMemory* memory = CreateStateMachineMemory(*machine, heap);
    StateMachineWorkspace* workspace = CreateStateMachineWorkspace(*machine, 4, heap);
    StateMachineOutput* output = CreateStateMachineOutput(*machine, 4, heap);
    EXPECT_EQ(memory->m_MotionSetCount, 2u);
    EXPECT_EQ(memory->m_CurrentStateIndex, 0u);
    EXPECT_EQ(workspace->m_StateWorkspace->m_MotionSetCount, 2u);
    EXPECT_EQ(output->m_Left.m_MotionSetBlendArray[1].m_Size, 0u);
    // Without this check the final count of 0 would also pass if nothing had been allocated
    // through this heap.
    EXPECT_GT(heap.live, 0);
    DestroyStateMachineOutput(output, heap);
    DestroyStateMachineWorkspace(workspace, heap);
    DestroyStateMachineMemory(memory, heap);
    // Each destroy function accepts null and must not change the count, which is compared only
    // after these calls.
    DestroyStateMachineOutput(nullptr, heap);
    DestroyStateMachineWorkspace(nullptr, heap);
    DestroyStateMachineMemory(nullptr, heap);
    DestroyStateWorkspace(nullptr, heap);
    EXPECT_EQ(heap.live, 0);
}

TEST(TorvelStateMachines, RunningTransitionIsInterruptedOnlyByHigherOnes)
{
    // Both transitions may be interrupted, and their place in the list is their priority. Entry 1
    // always holds, while entry 0 waits for the flag.
    const TransitionSpec onFlag{1, {Condition{1, kFlag}}, 1.0f, 0, false};
    const TransitionSpec always{2, {}, 1.0f, 0, false};
    Driven d({Playing(1, 0, {onFlag, always}), Playing(2, 1), Playing(3, 2)}, {});
    d.Frame();
    ASSERT_EQ(d.Memory().m_TransitionId, 1u);
    EXPECT_FALSE(d.Memory().m_InInterruptedTransition);
    // The higher entry interrupts, and starts again from the current state.
    d.instance->Bool(kFlag) = true;
    d.Frame();
    EXPECT_EQ(d.Memory().m_TransitionId, 0u);
    EXPECT_EQ(d.Memory().m_NextStateIndex, 1u);
    EXPECT_TRUE(d.Memory().m_InInterruptedTransition);
    // The interrupting transition begins at time 0 and does not take over the progress of the one
    // it replaced.
    EXPECT_EQ(d.Memory().m_TransitionTime, 0.0f);
    // Running the highest entry, the lower one (which always holds) is not tested.
    for (int i = 0; i < 3; ++i)
    {
        d.Frame();
        EXPECT_EQ(d.Memory().m_TransitionId, 0u) << i;
        EXPECT_EQ(d.Memory().m_NextStateIndex, 1u) << i;
    }
}
