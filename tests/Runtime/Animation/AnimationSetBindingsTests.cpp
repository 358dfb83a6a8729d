// The animation-set bindings of a controller's clips: one slot per distinct property, each clip's
// index arrays pointing at its own curves, constant transform properties after the animated ones,
// parameter and muscle curves, used-curve counts and the per-layer masks.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/torvel/animation/avatar.h"
#include "Runtime/torvel/keyword.h"
#include "tests/Support/ControllerFixtures.h"
#include "tests/Support/TorvelClips.h"

using namespace torvel;
using namespace torvel::animation;

namespace
{
// Runs the class registration once for the whole test program, before the first test. The
// fixture's Clip() obtains its clips through Object::Produce, which works from registered classes,
// so the registration has to come first.
class SetBindingsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        Object::CallInitializeClass();
    }
};
// The initializer does the work: it hands the environment to gtest during static initialization,
// ahead of the test run. gtest takes ownership and deletes it, so nothing here may.
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new SetBindingsEnvironment());

GenericBinding TransformCurve(uint32_t path, uint32_t attribute)
{
    GenericBinding b;
    b.path = path;
    b.attribute = attribute;
    b.classID = kTransformBindingClassID;
    return b;
}

// The path is the same 0x77 for all curves made here, so two of them differ just by attribute,
// class or custom type. That makes the attribute the thing that separates slots in the tests
// below.
GenericBinding FloatCurve(uint32_t attribute, uint16_t classID = 108, uint8_t customType = 0)
{
    GenericBinding b;
    b.path = 0x77;
    b.attribute = attribute;
    b.classID = classID;
    b.customType = customType;
    return b;
}

GenericBinding ObjectCurve(uint32_t attribute)
{
    GenericBinding b = FloatCurve(attribute, 212);
    b.isPPtrCurve = 1;
    return b;
}

// A clip of `animated` dense curves (one frame) and the given constant values, with bindings.
struct ClipOf
{
    // Order matters: curve indices are handed out along this list, three for a position, four for
    // a rotation and one for a float or object curve.
    std::vector<GenericBinding> bindings;
    // Counts scalar curves, not bindings. Curves below this number are animated and the constants
    // follow them, so a rotation plus a held position is 4 animated and 3 constants.
    uint32_t animated = 0;
    std::vector<float> constants;
    // Pairs of a muscle slot and the curve index that slot reads.
    std::vector<std::pair<uint32_t, int32_t>> slots;
};

class SetBindings : public ::testing::Test
{
protected:
    void SetUp() override { m_Controller = controllerfixtures::RichController(m_Allocator); }
    void TearDown() override
    {
        // Bindings go back to the allocator they came from, which is a member and so still alive
        // here. The clips are destroyed after the bindings built from them.
        DestroyAnimationSetBindings(m_Bindings, m_Allocator);
        for (AnimationClip* clip : m_Clips)
            DestroySingleObject(clip);
    }
    PPtr<AnimationClip> Clip(const ClipOf& of)
    {
        auto* clip = static_cast<AnimationClip*>(Object::Produce(ClassID(AnimationClip)));
        clip->Reset();
        torvelclips::ClipSpec spec;
        spec.denseCurves = of.animated;
        spec.dense.assign(of.animated, 0.5f);
        spec.constants = of.constants;
        spec.slots = of.slots;
        torvelclips::BuildMuscleClip(*clip, spec);
        // The bindings must cover the curves of the spec in the same order, since nothing but
        // their position ties them to a curve.
        for (const GenericBinding& b : of.bindings)
            clip->GetBindingConstant().genericBindings.push_back(b);
        m_Clips.push_back(clip);
        return PPtr<AnimationClip>(clip);
    }
    // Overwrites m_Bindings, and TearDown destroys just the last one. A test that builds
    // repeatedly has to destroy the previous bindings itself.
    const AnimationSetBindings& Build(const std::vector<PPtr<AnimationClip>>& clips)
    {
        m_Bindings = CreateAnimationSetBindings(m_Controller, clips, m_Allocator);
        EXPECT_NE(nullptr, m_Bindings);
        return *m_Bindings;
    }
    // The index is the clip's place in the list given to Build, with null clips counted.
    const ClipBindings& ClipAt(uint32_t i) const { return m_Bindings->animationSet->m_ClipConstArray[i].m_Bindings; }

    memory::ChainedAllocator m_Allocator{1 << 16};
    ControllerConstant* m_Controller = nullptr;
    AnimationSetBindings* m_Bindings = nullptr;
    std::vector<AnimationClip*> m_Clips;
};

// Clip A animates the rotation of Q and holds the position of P at (1, 2, 3).
ClipOf HeldPosition(std::vector<float> position = {1, 2, 3})
{
    ClipOf clip;
    // The rotation comes first and takes curves 0 to 3, the animated ones. The position takes 4 to
    // 6, which are the three constants.
    clip.bindings = {TransformCurve(0x51, 2), TransformCurve(0x50, 1)};
    clip.animated = 4;
    clip.constants = position;
    return clip;
}

TEST_F(SetBindings, ConstantTransformPropertiesEqualInEveryClipComeLastWithTheirValues)
{
    // Binds the same two properties, but all 7 curves are animated, so the position held by the
    // first clip can't be treated as constant.
    ClipOf animatesIt;
    animatesIt.bindings = {TransformCurve(0x50, 1), TransformCurve(0x51, 2)};
    animatesIt.animated = 7;
    struct Case
    {
        const char* name;
        ClipOf second;
        uint64_t animated;
        std::vector<float> constants;
    };
    // 3.0000002f is the next float above 3, so the second case shows that equality is exact,
    // without a tolerance. One differing component makes the whole position count as animated and
    // leaves no constant values.
    const Case cases[] = {
        {"equal in both", HeldPosition(), 1, {1, 2, 3}},
        {"one bit apart", HeldPosition({1, 2, 3.0000002f}), 2, {}},
        {"animated in the second", animatesIt, 2, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // On the first pass m_Bindings is still null; on later passes this releases the bindings
        // of the case before.
        DestroyAnimationSetBindings(m_Bindings, m_Allocator);
        const AnimationSetBindings& b = Build({Clip(HeldPosition()), Clip(c.second)});
        ASSERT_EQ(2u, b.transformBindingCount);
        EXPECT_EQ(c.animated, b.animatedTransformCount);
        EXPECT_EQ(c.constants, std::vector<float>(b.constantValues, b.constantValues + b.constantValueCount));
        // The held position always lands after the animated rotation; when both are animated
        // they are in binding order (positions before rotations).
        if (c.animated == 1)
        {
            EXPECT_EQ(0x51u, b.transformBindings[0].path);
            EXPECT_EQ(0x50u, b.transformBindings[1].path);
        }
        else
        {
            EXPECT_EQ(1u, b.transformBindings[0].attribute);
            EXPECT_EQ(2u, b.transformBindings[1].attribute);
        }
        // Clip A's curves: rotation at 0, position at 4.
        EXPECT_EQ(0, ClipAt(0).m_QuaternionIndex[0]);
        // Stays 4 in all three cases: moving the property behind the animated ones changes its
        // place in the transform list, not the curve the clip reads it from.
        EXPECT_EQ(4, ClipAt(0).m_PositionIndex[0]);
        // The value array has one entry per transform property, in the order of transformBindings,
        // and identifies each by its path.
        const ValueArrayConstant& values = *b.animationSet->m_DynamicFullValuesConstant;
        ASSERT_EQ(2u, values.m_Count);
        EXPECT_EQ(b.transformBindings[0].path, values.m_ValueArray[0].m_ID);
        EXPECT_EQ(0u, values.m_ValueArray[0].m_Index);
    }
}

TEST_F(SetBindings, ClipsBindingTheSamePropertiesInOtherOrdersShareSlots)
{
    ClipOf first;
    first.bindings = {FloatCurve(0x10), FloatCurve(0x20), FloatCurve(0x30)};
    first.animated = 3;
    ClipOf second;
    second.bindings = {FloatCurve(0x30), FloatCurve(0x10)};
    second.animated = 2;
    const AnimationSetBindings& b = Build({Clip(first), PPtr<AnimationClip>(), Clip(second)});
    ASSERT_EQ(3u, b.floatBindingCount);
    EXPECT_EQ(0x10u, b.floatBindings[0].attribute);
    EXPECT_EQ(0x20u, b.floatBindings[1].attribute);
    EXPECT_EQ(0x30u, b.floatBindings[2].attribute);
    const int16_t expectedFirst[] = {0, 1, 2};
    // The second clip stores 0x30 as curve 0 and 0x10 as curve 1. Read in slot order 0x10, 0x20,
    // 0x30 this gives 1, -1, 0, where -1 marks a property the clip doesn't bind.
    const int16_t expectedSecond[] = {1, -1, 0};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(expectedFirst[i], ClipAt(0).m_FloatIndex[i]) << i;
        EXPECT_EQ(expectedSecond[i], ClipAt(2).m_FloatIndex[i]) << i;
    }
    // The missing clip keeps its place without a constant or index arrays.
    const AnimationSetClip& missing = b.animationSet->m_ClipConstArray[1];
    EXPECT_EQ(nullptr, missing.m_Clip);
    EXPECT_EQ(1, missing.m_ClipIndex);
    EXPECT_EQ(nullptr, missing.m_Bindings.m_FloatIndex);
    EXPECT_EQ(3u, b.animationSet->m_ClipConstArray[0].m_UsedCurveCount);
    EXPECT_EQ(4u, b.animationSet->m_IntegerRemapStride);
}

TEST_F(SetBindings, ParameterMuscleGravityAndObjectCurves)
{
    ClipOf clip;
    const uint32_t gravity = CRCKey(eGravityWeight);
    // The curves are, in order, a muscle curve at 0, the parameter 0x9000 at 1, the gravity weight
    // at 2 and an object curve at 3.
    clip.bindings = {FloatCurve(7, 95, 8), FloatCurve(0x9000, 95), FloatCurve(gravity, 95), ObjectCurve(0x44)};
    clip.animated = 4;
    clip.slots = {{3, 40}};
    const AnimationSetBindings& b = Build({Clip(clip)});
    // The muscle curve takes no slot but moves the curve index on.
    ASSERT_EQ(2u, b.floatBindingCount);
    // The slot order of the two float properties depends on the hash of the gravity key, so the
    // test looks up which slot the parameter got and derives the other as 1 minus it.
    const int parameterSlot = b.floatBindings[0].attribute == 0x9000 ? 0 : 1;
    EXPECT_EQ(1, ClipAt(0).m_FloatIndex[parameterSlot]) << "muscle curve did not advance";
    EXPECT_EQ(2, ClipAt(0).m_FloatIndex[1 - parameterSlot]);
    EXPECT_EQ(parameterSlot, b.animationSet->m_AdditionalIndexArray[0]);
    for (uint32_t p = 1; p < b.animationSet->m_AdditionalCount; ++p)
        EXPECT_EQ(-1, b.animationSet->m_AdditionalIndexArray[p]);
    EXPECT_EQ(1 - parameterSlot, b.animationSet->m_GravityWeightIndex);
    ASSERT_EQ(1u, b.objectBindingCount);
    EXPECT_EQ(3, ClipAt(0).m_IntIndex[0]);
    // Muscle slot 3 reads curve 40.
    EXPECT_EQ(41u, b.animationSet->m_ClipConstArray[0].m_UsedCurveCount);
}

TEST_F(SetBindings, LayerMasksFollowTheSkeletonMaskByIdAndLeaveFloatsOn)
{
    ClipOf clip;
    // Two positions, a float and two object curves take 3 + 3 + 1 + 1 + 1 = 9 curves.
    clip.bindings = {TransformCurve(0xABCD, 1), TransformCurve(0x1234, 1), FloatCurve(0x10), ObjectCurve(0xBCDE),
                     ObjectCurve(0x5555)};
    clip.animated = 9;
    const AnimationSetBindings& b = Build({Clip(clip)});
    ASSERT_EQ(2u, b.animationSet->m_LayerCount);
    // The first layer lets everything through; the second has a skeleton mask that keeps 0xABCD
    // and 0xBCDE but not 0x1234 or 0x5555.
    const ValueArrayMask& open = *b.animationSet->m_DynamicValuesMaskArray[0];
    const ValueArrayMask& masked = *b.animationSet->m_DynamicValuesMaskArray[1];
    ASSERT_EQ(2u, open.m_PositionCount);
    ASSERT_EQ(2u, open.m_IntCount);
    for (uint32_t i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(open.m_PositionValues[i]);
        EXPECT_TRUE(open.m_IntValues[i]);
    }
    EXPECT_TRUE(open.m_FloatValues[0]);
    // Transform list order: path 0x1234 before 0xABCD; objects by attribute.
    EXPECT_EQ(0x1234u, b.transformBindings[0].path);
    EXPECT_FALSE(masked.m_PositionValues[0]);
    EXPECT_TRUE(masked.m_PositionValues[1]);
    EXPECT_TRUE(masked.m_FloatValues[0]);
    // Both object curves have path 0x77 and differ just in their attribute, so the differing mask
    // values below can't come from the path.
    EXPECT_EQ(0x5555u, b.objectBindings[0].attribute);
    EXPECT_FALSE(masked.m_IntValues[0]);
    EXPECT_TRUE(masked.m_IntValues[1]);
}

TEST_F(SetBindings, NoClipsOrNoControllerMakeNothing)
{
    // An empty clip list still yields a bindings object with an animation set. Its counts are zero
    // and its arrays null, so callers must go by the counts.
    const AnimationSetBindings& b = Build({});
    EXPECT_EQ(0u, b.floatBindingCount);
    EXPECT_EQ(nullptr, b.floatBindings);
    EXPECT_EQ(0u, b.transformBindingCount);
    EXPECT_EQ(nullptr, b.transformBindings);
    EXPECT_EQ(0u, b.constantValueCount);
    EXPECT_EQ(0u, b.animationSet->m_ClipCount);
    EXPECT_EQ(nullptr, b.animationSet->m_ClipConstArray);
    EXPECT_EQ(0u, b.animationSet->m_DynamicFullValuesConstant->m_Count);
    EXPECT_EQ(-1, b.animationSet->m_GravityWeightIndex);
    // Without a controller the result is null. It isn't stored in m_Bindings, which still holds
    // the empty set for TearDown to destroy.
    EXPECT_EQ(nullptr, CreateAnimationSetBindings(nullptr, {}, m_Allocator));
}
} // namespace
