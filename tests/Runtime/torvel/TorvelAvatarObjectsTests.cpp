// The per-instance objects of an animated character: the animation set's blend-state bound, which
// parts each avatar kind gets in its workspace, output and controller objects, their start values,
// every destroy giving back exactly what its create took, the renamed fields of old files and the
// deep copy of an avatar memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "Runtime/Serialize/AllowNameConversion.h"
#include "Runtime/torvel/animation/avatar.h"
#include "tests/Support/TorvelAvatarRig.h"
#include "tests/Support/TorvelControllers.h"
#include "tests/Support/TorvelSkeletons.h"

using namespace torvel;
using namespace torvel::animation;
using torvel::memory::ChainedAllocator;
using torvel::statemachine::StateMachineConstant;
namespace tc = torvelcontrollers;

namespace
{
// Hands out heap blocks and remembers which are live, so a test sees leaks and stray frees.
class LedgerAllocator : public memory::Allocator
{
public:
    ~LedgerAllocator() override
    {
        for (void* p : m_Live)
            std::free(p);
    }
    void* Allocate(std::size_t size, std::size_t alignment) override
    {
        void* p = std::aligned_alloc(alignment < 16 ? 16 : alignment, (size + 15) & ~std::size_t(15));
        m_Live.insert(p);
        ++m_Allocations;
        return p;
    }
    void Deallocate(void* p) override
    {
        if (p == nullptr)
            return;
        if (m_Live.erase(p) == 0)
            ++m_StrayFrees;
        else
            std::free(p);
    }
    std::size_t Live() const { return m_Live.size(); }
    std::size_t m_Allocations = 0;
    std::size_t m_StrayFrees = 0;

private:
    std::set<void*> m_Live;
};

using torvelrig::Kind;

// An avatar of each kind (see TorvelAvatarRig.h) in its own arena.
struct AvatarFixture
{
    ChainedAllocator arena{1 << 16};
    AvatarConstant* avatar = nullptr;

    explicit AvatarFixture(Kind kind) : avatar(torvelrig::BuildAvatar(arena, kind)) {}
};

// A controller of two layers on one machine with a float, a bool and a trigger parameter.
struct ControllerFixture
{
    ChainedAllocator arena{1 << 16};
    ControllerConstant* controller = nullptr;
    ValueArrayConstant* values = nullptr;

    ControllerFixture()
    {
        tc::StateSpec idle{100, {{tc::Leaf(0), 0}}, {}};
        tc::NodeSpec root;
        root.blendType = 0;
        root.xID = 7;
        root.children = {1, 2, 3};
        root.thresholds = {0, 0.5f, 1};
        std::vector<tc::NodeSpec> tree = {root, tc::Leaf(1)[0], tc::Leaf(2)[0], tc::Leaf(3)[0]};
        tc::StateSpec blend{200, {{tree, 1}}, {}};
        StateMachineConstant* machine = tc::BuildMachine(arena, {idle, blend}, {});
        controller = tc::BuildController(arena, {machine}, {{0, 0, 1}, {0, 0, 0.25f}},
                                         {{7, kFloatType, 0.75f}, {8, kBoolType, 1}, {9, kTriggerType, 0}});
        controller->m_LayerArray[1]->m_StateMachineMotionSetIndex = 0;
        // Animated values: two positions, a quaternion, a float.
        values = CreateValueArrayConstant(kPositionType, 4, arena);
        values->m_ValueArray[2].m_Type = kQuaternionType;
        values->m_ValueArray[2].m_Index = 0;
        values->m_ValueArray[3].m_Type = kFloatType;
        values->m_ValueArray[3].m_Index = 0;
    }
};

// Everything the animator makes for one character, over a set of four clip entries.
struct InstanceObjects : torvelrig::InstanceObjects
{
    InstanceObjects(memory::Allocator& allocator, const AvatarConstant* avatar, const ControllerConstant* controller,
                    const ValueArrayConstant* values)
        : torvelrig::InstanceObjects(allocator, avatar, controller, values,
                                     CreateAnimationSet(controller, 4, allocator))
    {
    }
};
} // namespace

TEST(AvatarObjects, MaxBlendStateIsTwiceTheLargestTreeOfTheLayersInUse)
{
    ChainedAllocator a(1 << 16);
    tc::NodeSpec root;
    root.blendType = 1;
    root.xID = 7;
    root.yID = 8;
    root.children = {1, 2, 3, 4};
    root.positions = {{0, 0}, {1, 0}, {0, 1}, {-1, 0}};
    std::vector<tc::NodeSpec> quad = {root, tc::Leaf(0)[0], tc::Leaf(1)[0], tc::Leaf(2)[0], tc::Leaf(3)[0]};
    StateMachineConstant* singles = tc::BuildMachine(a, {{1, {{tc::Leaf(0), 0}}, {}}, {2, {{tc::Leaf(1), 1}}, {}}}, {});
    StateMachineConstant* fourWay = tc::BuildMachine(a, {{3, {{quad, 0}}, {}}}, {});
    StateMachineConstant* empty = tc::BuildMachine(a, {{4, {{{}, 0}}, {}}}, {});

    struct Case
    {
        const char* name;
        std::vector<tc::LayerSpec> layers;
        std::uint32_t skippedLayer; // gets state machine index −1, or ~0u for none
        std::uint32_t expected;
    } cases[] = {
        {"single-clip trees only", {{0}}, ~0u, 2},
        {"no clips at all", {{2}}, ~0u, 2},
        {"a four-child 2D tree", {{0}, {1}}, ~0u, 8},
        {"the 2D tree's layer is unused", {{0}, {1}}, 1, 2},
    };
    for (const Case& c : cases)
    {
        ControllerConstant* controller = tc::BuildController(a, {singles, fourWay, empty}, c.layers, {});
        if (c.skippedLayer != ~0u)
            controller->m_LayerArray[c.skippedLayer]->m_StateMachineIndex = 0xFFFFFFFFu;
        AnimationSet* set = CreateAnimationSet(controller, 3, a);
        EXPECT_EQ(set->m_MaxBlendState, c.expected) << c.name;
        EXPECT_EQ(set->m_LayerCount, std::uint32_t(c.layers.size())) << c.name;
        ASSERT_EQ(set->m_ClipCount, 3u) << c.name;
        for (std::uint32_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(set->m_ClipConstArray[i].m_Clip, nullptr);
            EXPECT_EQ(set->m_ClipConstArray[i].m_ClipIndex, -1);
            EXPECT_EQ(set->m_ClipConstArray[i].m_UsedCurveCount, 0u);
        }
        EXPECT_EQ(set->m_GravityWeightIndex, -1) << c.name;
        EXPECT_EQ(set->m_IntegerRemapStride, 0xFFFFFFFFu) << c.name;
    }
}

// Which parts each kind of avatar gets. An avatar whose human description has an empty skeleton
// is generic everywhere except in its output, which still has both human poses and a motion.
TEST(AvatarObjects, EachAvatarKindGetsItsParts)
{
    struct Case
    {
        const char* name;
        Kind kind;
        bool bodyPoses, rootMotionPoses; // avatar workspace
        bool motion, humanPoses;         // avatar output
        bool slotMotion, slotPose;       // controller memory and workspace
    } cases[] = {
        {"generic without a root-motion bone", Kind::Generic, false, false, false, false, false, false},
        {"generic with a root-motion bone", Kind::RootMotion, false, true, true, false, true, false},
        {"human description with an empty skeleton", Kind::EmptyHuman, false, false, true, true, false, false},
        {"humanoid", Kind::Humanoid, true, false, true, true, true, true},
    };
    ControllerFixture controller;
    for (const Case& c : cases)
    {
        AvatarFixture avatar(c.kind);
        ChainedAllocator a(1 << 16);
        InstanceObjects objects(a, avatar.avatar, controller.controller, controller.values);

        EXPECT_EQ(objects.workspace->m_BodySkeletonPoseWs != nullptr, c.bodyPoses) << c.name;
        EXPECT_EQ(objects.workspace->m_BodySkeletonPoseWsB != nullptr, c.bodyPoses) << c.name;
        EXPECT_EQ(objects.workspace->m_HumanPoseWs != nullptr, c.bodyPoses) << c.name;
        EXPECT_EQ(objects.workspace->m_RootMotionSkeletonPoseWsA != nullptr, c.rootMotionPoses) << c.name;
        EXPECT_EQ(objects.workspace->m_RootMotionSkeletonPoseWsB != nullptr, c.rootMotionPoses) << c.name;
        if (c.bodyPoses)
        {
            EXPECT_EQ(objects.workspace->m_BodySkeletonPoseWsA->m_Count, torvelfixtures::kHumanoidNodes);
        }
        if (c.rootMotionPoses)
        {
            EXPECT_EQ(objects.workspace->m_RootMotionSkeletonPoseWsA->m_Count, 3u);
        }

        EXPECT_NE(objects.output->m_SkeletonPoseOutput, nullptr) << c.name;
        EXPECT_EQ(objects.output->m_MotionOutput != nullptr, c.motion) << c.name;
        EXPECT_EQ(objects.output->m_HumanPoseOutput != nullptr, c.humanPoses) << c.name;
        EXPECT_EQ(objects.output->m_HumanPoseBaseOutput != nullptr, c.humanPoses) << c.name;

        for (std::uint32_t l = 0; l < 2; ++l)
        {
            const BlendingState<false>& frozen = objects.controllerMemory->m_InteruptedTransitionsBlendingStateArray[l];
            EXPECT_NE(frozen.m_DynamicValuesBlending.Get(), nullptr) << c.name;
            EXPECT_NE(frozen.m_DynamicValuesBlendingMask.Get(), nullptr) << c.name;
            EXPECT_EQ(!frozen.m_MotionBlending.IsNull(), c.slotMotion) << c.name;
            EXPECT_EQ(!frozen.m_HumanPoseBlending.IsNull(), c.slotPose) << c.name;
        }
        const BlendingState<true>& slots = *objects.controllerWorkspace->m_BlendingState;
        ASSERT_EQ(slots.m_Size, objects.set->m_MaxBlendState) << c.name;
        EXPECT_EQ(slots.m_MotionBlending != nullptr, c.slotMotion) << c.name;
        EXPECT_EQ(slots.m_HumanPoseBlending != nullptr, c.slotPose) << c.name;
        for (std::uint32_t s = 0; s < slots.m_Size; ++s)
        {
            ASSERT_NE(slots.m_DynamicValuesBlending[s], nullptr) << c.name;
            EXPECT_EQ(slots.m_DynamicValuesBlending[s]->m_PositionCount, 2u);
            EXPECT_EQ(slots.m_BlendFactor[s], 0.0f);
        }
        const BlendingState<false>& layer = *objects.controllerWorkspace->m_LayerBlendingState;
        EXPECT_NE(layer.m_DynamicValuesBlending.Get(), nullptr) << c.name;
        EXPECT_TRUE(layer.m_DynamicValuesBlendingMask.IsNull()) << c.name;
        EXPECT_EQ(!layer.m_MotionBlending.IsNull(), c.slotMotion) << c.name;
        EXPECT_EQ(!layer.m_HumanPoseBlending.IsNull(), c.slotPose) << c.name;
    }
}

TEST(AvatarObjects, SkipGenericPoseDropsTheSkeletonPoseOfAvatarsWithoutHumanDescription)
{
    for (Kind kind : {Kind::Generic, Kind::RootMotion, Kind::EmptyHuman, Kind::Humanoid})
    {
        AvatarFixture avatar(kind);
        ChainedAllocator a(1 << 14);
        const bool human = kind == Kind::EmptyHuman || kind == Kind::Humanoid;
        EXPECT_EQ(CreateAvatarOutput(avatar.avatar, true, a)->m_SkeletonPoseOutput != nullptr, human);
    }
}

TEST(AvatarObjects, ObjectsStartAtTheirDefaults)
{
    ControllerFixture controller;
    AvatarFixture avatar(Kind::Humanoid);
    ChainedAllocator a(1 << 16);
    InstanceObjects objects(a, avatar.avatar, controller.controller, controller.values);

    const AvatarInput& input = *objects.input;
    EXPECT_EQ(input.m_DeltaTime, 0.0f);
    EXPECT_EQ(input.m_TargetIndex, -1);
    EXPECT_EQ(input.m_TargetTime, 1.0f);
    EXPECT_EQ(input.m_FeetPivotScale, 1.0f);
    EXPECT_FALSE(input.m_StabilizeFeet);
    EXPECT_FALSE(input.m_LayersAffectBasePose);

    const AvatarMemory& memory = *objects.memory;
    EXPECT_EQ(memory.m_AvatarX, math::xform());
    EXPECT_EQ(memory.m_LeftFootX, math::xform());
    EXPECT_EQ(memory.m_RightFootX, math::xform());
    EXPECT_EQ(memory.m_Pivot, math::float4(0, 0, 0, 0));
    EXPECT_EQ(memory.m_PivotWeight, 0.5f);
    EXPECT_TRUE(memory.m_FirstEval);
    EXPECT_FALSE(memory.m_SkeletonPoseOutputReady);

    EXPECT_EQ(objects.workspace->m_AvatarX, math::xform());
    const MotionOutput& motion = *objects.output->m_MotionOutput;
    for (const math::xform* x :
         {&motion.m_DX, &motion.m_MotionX, &motion.m_MotionStartX, &motion.m_MotionStopX, &motion.m_PrevRootX,
          &motion.m_PrevLeftFootX, &motion.m_PrevRightFootX, &motion.m_TargetX})
        EXPECT_EQ(*x, math::xform());
    EXPECT_EQ(motion.m_GravityWeight, 0.0f);

    const ControllerMemory& cm = *objects.controllerMemory;
    ASSERT_EQ(cm.m_LayerCount, 2u);
    EXPECT_EQ(cm.m_LayerWeights[0], 1.0f);
    EXPECT_EQ(cm.m_LayerWeights[1], 0.25f);
    EXPECT_EQ(cm.m_Values->m_FloatValues[0], 0.75f);
    EXPECT_TRUE(cm.m_Values->m_BoolValues[0]);
    ASSERT_EQ(cm.m_StateMachineCount, 1u);
    EXPECT_EQ(cm.m_StateMachineMemory[0]->m_CurrentStateIndex, 0u);

    const ControllerWorkspace& cw = *objects.controllerWorkspace;
    const std::uint32_t records = 2 * objects.set->m_MaxBlendState;
    for (std::uint32_t i = 0; i < records; ++i)
    {
        EXPECT_EQ(cw.m_ClipInfoArray[i].m_ClipIndex, -1);
        EXPECT_EQ(cw.m_ClipInfoArray[i].m_Weight, 0.0f);
    }
    EXPECT_EQ(cw.m_ClipInfoCount, 0u);
    EXPECT_FALSE(cw.m_TriggerConsumedFlags[0]);
    EXPECT_FALSE(cw.m_TriggerConsumedFlags[1]);
    EXPECT_EQ(cw.m_StartValues->m_QuaternionCount, 1u);
    EXPECT_EQ(cw.m_DefaultValuesMask->m_FloatCount, 1u);
    EXPECT_EQ(objects.set->m_AdditionalCount, 3u);
    for (std::uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(objects.set->m_AdditionalIndexArray[i], -1);
}

TEST(AvatarObjects, HumanIndexArraysMapBothWays)
{
    AvatarFixture humanoid(Kind::Humanoid);
    const AvatarConstant& avatar = *humanoid.avatar;
    ASSERT_EQ(avatar.m_HumanSkeletonIndexCount, torvelfixtures::kHumanoidNodes);
    ASSERT_EQ(avatar.m_HumanSkeletonReverseIndexCount, torvelfixtures::kHumanoidNodes);
    for (std::uint32_t i = 0; i < torvelfixtures::kHumanoidNodes; ++i)
    {
        EXPECT_EQ(avatar.m_HumanSkeletonIndexArray[i], std::int32_t(i));
        EXPECT_EQ(avatar.m_HumanSkeletonReverseIndexArray[i], std::int32_t(i));
    }
    EXPECT_EQ(avatar.m_RootMotionSkeletonIndexCount, 0u);

    AvatarFixture rootMotion(Kind::RootMotion);
    ASSERT_EQ(rootMotion.avatar->m_RootMotionSkeletonIndexCount, 3u);
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(rootMotion.avatar->m_RootMotionSkeletonIndexArray[i], i); // same ids 1000 + i
    EXPECT_EQ(rootMotion.avatar->m_HumanSkeletonIndexCount, 0u);
}

// Every destroy function frees exactly what its create function took, for every avatar kind.
TEST(AvatarObjects, DestroyGivesBackEverythingAndAcceptsNull)
{
    ControllerFixture controller;
    for (Kind kind : {Kind::Generic, Kind::RootMotion, Kind::EmptyHuman, Kind::Humanoid})
    {
        AvatarFixture avatar(kind);
        LedgerAllocator ledger;
        {
            InstanceObjects objects(ledger, avatar.avatar, controller.controller, controller.values);
            EXPECT_GT(ledger.Live(), 20u);
        }
        EXPECT_EQ(ledger.Live(), 0u) << int(kind);
        EXPECT_EQ(ledger.m_StrayFrees, 0u) << int(kind);

        AvatarConstant* copy = CreateAvatarConstant(
            avatar.avatar->m_AvatarSkeleton.Get(), nullptr, nullptr, avatar.avatar->m_Human.Get(),
            avatar.avatar->m_RootMotionSkeleton.Get(), avatar.avatar->m_RootMotionBoneIndex, math::xform(), ledger);
        DestroyAvatarConstant(copy, ledger);
        EXPECT_EQ(ledger.Live(), 0u) << int(kind);
    }
    LedgerAllocator ledger;
    DestroyAnimationSet(nullptr, ledger);
    DestroyAnimationSetMemory(nullptr, ledger);
    DestroyAvatarConstant(nullptr, ledger);
    DestroyAvatarInput(nullptr, ledger);
    DestroyAvatarMemory(nullptr, ledger);
    DestroyAvatarWorkspace(nullptr, ledger);
    DestroyAvatarOutput(nullptr, ledger);
    DestroyControllerMemory(nullptr, ledger);
    DestroyControllerWorkspace(nullptr, ledger);
    DestroyBlendingState(nullptr, ledger);
    EXPECT_EQ(ledger.m_StrayFrees, 0u);
}

TEST(AvatarObjects, OldFieldNamesOfTheConstantsAreRegistered)
{
    if (GetAllowNameConversions() == nullptr)
        InitializeAllowNameConversions();
    AvatarConstant::InitializeClass();
    ControllerConstant::InitializeClass();
    struct Case
    {
        const char* type;
        const char* current;
        const char* old;
    } cases[] = {
        {"AvatarConstant", "m_AvatarSkeleton", "m_Skeleton"},
        {"AvatarConstant", "m_AvatarSkeletonPose", "m_SkeletonPose"},
        {"ControllerConstant", "m_LayerCount", "m_HumanLayerCount"},
        {"ControllerConstant", "m_LayerArray", "m_HumanLayerArray"},
    };
    for (const Case& c : cases)
    {
        const AllowNameConversions::OldNames* names = GetAllowNameConversions()->Find(c.type, c.current);
        ASSERT_NE(names, nullptr) << c.current;
        EXPECT_EQ(names->count(c.old), 1u) << c.current;
    }
}

// The copy is one block that holds the controller memory too; it stays usable wherever the block
// is moved, shares nothing with the original and goes back with one destroy.
TEST(AvatarObjects, AvatarMemoryCopiesIntoOneRelocatableBlock)
{
    ControllerFixture controller;
    AvatarFixture avatar(Kind::Humanoid);
    ChainedAllocator a(1 << 16);
    InstanceObjects objects(a, avatar.avatar, controller.controller, controller.values);
    AvatarMemory& memory = *objects.memory;
    memory.m_AvatarX.t = math::float4(1, 2, 3, 0);
    memory.m_PivotWeight = 0.25f;
    memory.m_FirstEval = false;
    ControllerMemory& cm = *objects.controllerMemory;
    cm.m_LayerWeights[1] = 0.5f;
    cm.m_Values->m_FloatValues[0] = 4.5f;
    cm.m_StateMachineMemory[0]->m_CurrentStateIndex = 1;
    cm.m_StateMachineMemory[0]->m_InTransition = true;
    cm.m_StateMachineMemory[0]->m_MotionSetAutoWeightArray[0] = 0.125f;
    BlendingState<false>& frozen = cm.m_InteruptedTransitionsBlendingStateArray[1];
    frozen.m_BlendFactor = 0.3f;
    frozen.m_DynamicValuesBlending->m_PositionValues[1] = math::float4(5, 6, 7, 0);
    frozen.m_DynamicValuesBlendingMask->m_QuaternionValues[0] = true;
    frozen.m_MotionBlending->m_DX.t = math::float4(0, 0, 8, 0);
    frozen.m_HumanPoseBlending->m_DoFArray[51] = 0.75f;
    frozen.m_HumanPoseBlending->m_GoalArray[3].m_WeightR = 0.5f;

    LedgerAllocator ledger;
    std::size_t size = 0;
    AvatarMemory* copy = CopyBlob(memory, ledger, size);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ledger.m_Allocations, 1u);
    EXPECT_GT(size, sizeof(AvatarMemory) + sizeof(ControllerMemory) + 2 * sizeof(human::HumanPose));

    // The original changes afterwards; the copy moves to another place.
    cm.m_Values->m_FloatValues[0] = -1;
    std::vector<std::uint8_t> moved(size + 16);
    auto* place = reinterpret_cast<std::uint8_t*>((reinterpret_cast<std::uintptr_t>(moved.data()) + 15) & ~15ull);
    std::memcpy(place, copy, size);
    const auto* m = reinterpret_cast<const AvatarMemory*>(place);
    for (const AvatarMemory* c : {static_cast<const AvatarMemory*>(copy), m})
    {
        EXPECT_EQ(c->m_AvatarX.t, math::float4(1, 2, 3, 0));
        EXPECT_EQ(c->m_PivotWeight, 0.25f);
        EXPECT_FALSE(c->m_FirstEval);
        const ControllerMemory& ccm = *c->m_ControllerMemory;
        const auto* begin = reinterpret_cast<const std::uint8_t*>(c);
        const auto* inside = reinterpret_cast<const std::uint8_t*>(&ccm);
        EXPECT_TRUE(inside > begin && inside < begin + size);
        EXPECT_EQ(ccm.m_LayerWeights[1], 0.5f);
        EXPECT_EQ(ccm.m_Values->m_FloatValues[0], 4.5f);
        EXPECT_TRUE(ccm.m_Values->m_BoolValues[0]);
        EXPECT_EQ(ccm.m_StateMachineMemory[0]->m_CurrentStateIndex, 1u);
        EXPECT_TRUE(ccm.m_StateMachineMemory[0]->m_InTransition);
        EXPECT_EQ(ccm.m_StateMachineMemory[0]->m_MotionSetAutoWeightArray[0], 0.125f);
        const BlendingState<false>& f = ccm.m_InteruptedTransitionsBlendingStateArray[1];
        EXPECT_EQ(f.m_BlendFactor, 0.3f);
        EXPECT_EQ(f.m_DynamicValuesBlending->m_PositionValues[1], math::float4(5, 6, 7, 0));
        EXPECT_TRUE(f.m_DynamicValuesBlendingMask->m_QuaternionValues[0]);
        EXPECT_EQ(f.m_MotionBlending->m_DX.t, math::float4(0, 0, 8, 0));
        EXPECT_EQ(f.m_HumanPoseBlending->m_DoFArray[51], 0.75f);
        EXPECT_EQ(f.m_HumanPoseBlending->m_GoalArray[3].m_WeightR, 0.5f);
    }
    DestroyAvatarMemory(copy, ledger);
    EXPECT_EQ(ledger.Live(), 0u);

    // Without a controller memory only the avatar memory is copied.
    AvatarMemory alone;
    copy = CopyBlob(alone, ledger, size);
    EXPECT_EQ(size, sizeof(AvatarMemory));
    EXPECT_TRUE(copy->m_ControllerMemory.IsNull());
    DestroyAvatarMemory(copy, ledger);
}
