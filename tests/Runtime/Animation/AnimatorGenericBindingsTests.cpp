// The animator's binding constants over a hierarchy: avatar nodes, transform curves with the
// constant-curve optimization, float fields with their awakes, deletion of targets, optimized
// hierarchies and the layer root-motion flags.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/AnimatorGenericBindings.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/torvel/animation/avatar.h"
#include "tests/Support/AnimationBindingProbe.h"
#include "tests/Support/ControllerFixtures.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TorvelClips.h"

using namespace torvel;
using namespace torvel::animation;

namespace
{
class GenericBindingsEnvironment : public ::testing::Environment
{
public:
    // GoogleTest calls this once before the first test of the run, so the fixtures below can
    // create objects and components without starting the engine themselves.
    void SetUp() override { StartEngineClassesWithBindingProbe(); }
};
// The constant exists for its initializer: it registers the environment during static
// initialization, before the tests run. GoogleTest owns the environment and deletes it, so nothing
// here may do so.
const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new GenericBindingsEnvironment());

// Plain zlib CRC-32 over the characters without the terminator. An empty string hashes to 0, so
// path "" gives path hash 0.
uint32_t Crc(const char* text)
{
    return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(text), std::strlen(text)));
}

// In these tests attribute 1 is a position, 2 a rotation and 3 a scale. They take 3, 4 and 3
// floats of the clip, which is how the curve counts passed to Set are worked out.
GenericBinding TransformCurve(const char* path, uint32_t attribute)
{
    GenericBinding b;
    b.path = Crc(path);
    b.attribute = attribute;
    b.classID = kTransformBindingClassID;
    return b;
}

// The field name is hashed just like the path, and a field takes one float of the clip. A name the
// probe does not have still makes a valid binding here; it shows up as unbound after Bind.
GenericBinding FieldCurve(const char* path, const char* field)
{
    GenericBinding b;
    b.path = Crc(path);
    b.attribute = Crc(field);
    b.classID = ClassID_AnimationBindingProbe;
    return b;
}

class GenericBindings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears the shared binding cache, so a test does not start with entries left by the one
        // before it.
        ResetGenericAnimationBindingCacheForTests();
        m_Controller = controllerfixtures::RichController(m_Allocator);
        m_Root = NewGameObjectWithTransform("root");
    }
    void TearDown() override
    {
        // A test that built only some of these leaves the other pointers null, and the destroy
        // functions are called with null then. The constants go before the hierarchy because they
        // point at its transforms, and deleting an object also clears its entries in them.
        DestroyAnimatorGenericBindings(m_Generic, m_Allocator);
        DestroyAvatarBindingConstant(m_Avatar, m_Allocator);
        DestroyAnimationSetBindings(m_Set, m_Allocator);
        DestroyObjectHighLevel(m_Root);
        for (AnimationClip* clip : m_Clips)
            DestroySingleObject(clip);
    }
    GameObject* Child(const char* name, GameObject* parent = nullptr)
    {
        // Without a parent the new object hangs directly under m_Root, so its name alone is its
        // path.
        return NewGameObjectWithTransform(name, true, parent != nullptr ? parent : m_Root);
    }
    AnimationBindingProbe& Probe(GameObject& go)
    {
        // The static cast relies on the class ID passed to AddComponent, so the two must name the
        // same class.
        return *static_cast<AnimationBindingProbe*>(AddComponent(go, ClassID_AnimationBindingProbe, nullptr, nullptr));
    }
    // One clip of `animated` dense curves and the constant values, binding in the given order.
    const AnimationSetBindings& Set(const std::vector<GenericBinding>& bindings, uint32_t animated,
                                    const std::vector<float>& constants = {})
    {
        // Overwrites m_Set, so a test that calls this a second time has to destroy the previous
        // set first. The floats the bindings need must equal `animated` plus the number of
        // constants: one position and two held rotations are 3 + 8 = 11.
        auto* clip = static_cast<AnimationClip*>(Object::Produce(ClassID(AnimationClip)));
        clip->Reset();
        torvelclips::ClipSpec spec;
        spec.denseCurves = animated;
        // The curves are all zero because the tests write their own numbers into a ValueArray;
        // here just the count matters.
        spec.dense.assign(animated, 0.0f);
        spec.constants = constants;
        torvelclips::BuildMuscleClip(*clip, spec);
        for (const GenericBinding& b : bindings)
            clip->GetBindingConstant().genericBindings.push_back(b);
        // Clips are collected rather than replaced, since one test may build several sets and
        // TearDown has to destroy the clip of each.
        m_Clips.push_back(clip);
        m_Set = CreateAnimationSetBindings(m_Controller, {PPtr<AnimationClip>(clip)}, m_Allocator);
        return *m_Set;
    }
    AnimatorGenericBindingConstant& Bind(bool optimize = false, const AvatarConstant* avatar = nullptr)
    {
        // Needs a set from Set() and replaces m_Generic without freeing it. References returned by
        // an earlier call are dead once that constant has been destroyed.
        m_Generic = CreateAnimatorGenericBindings(*m_Set, *m_Root->GetTransformPtr(), avatar, m_Controller, optimize,
                                                  m_Allocator);
        return *m_Generic;
    }
    // A value array for the set's layout.
    ValueArray& Values() { return *CreateValueArray(m_Generic->controllerBindings->valuesConstant, m_Allocator); }
    // An avatar skeleton of the given paths, each hanging under the previous one.
    AvatarConstant* Avatar(const std::vector<const char*>& paths)
    {
        AvatarConstant* avatar = m_Allocator.Construct<AvatarConstant>(16);
        skeleton::Skeleton* s = skeleton::CreateSkeleton(static_cast<uint32_t>(paths.size()), 0, m_Allocator);
        for (size_t i = 0; i < paths.size(); ++i)
        {
            // The nodes form a chain: three paths get the parents -1, 0 and 1, where -1 marks the
            // root. Marking a node's ancestors therefore marks everything before it.
            s->m_Node[i].m_ParentId = static_cast<int32_t>(i) - 1;
            // The node ID is the hash of the full path, not of the last name. The optimized
            // hierarchy tests add a separate array for name hashes.
            s->m_ID[i] = Crc(paths[i]);
        }
        avatar->m_AvatarSkeleton.Set(s);
        avatar->m_AvatarSkeletonPose.Set(skeleton::CreateSkeletonPose(s, m_Allocator));
        return avatar;
    }

    memory::ChainedAllocator m_Allocator{1 << 16};
    ControllerConstant* m_Controller = nullptr;
    GameObject* m_Root = nullptr;
    AnimationSetBindings* m_Set = nullptr;
    AnimatorGenericBindingConstant* m_Generic = nullptr;
    AvatarBindingConstant* m_Avatar = nullptr;
    std::vector<AnimationClip*> m_Clips;
};

TEST_F(GenericBindings, PathHashesMatchTheCrcOfTheRelativePath)
{
    // The state is the running CRC before its final inversion: it starts with all bits set, and
    // ~state gives the zlib value. A child's hash can thus continue from its parent's state
    // without the parent's string. The second append also hashes the "/" between the names, the
    // first adds none.
    uint32_t state = AppendPathToHash(0xFFFFFFFFu, "a");
    EXPECT_EQ(Crc("a"), ~state);
    state = AppendPathToHash(state, "b");
    EXPECT_EQ(Crc("a/b"), ~state);
}

TEST_F(GenericBindings, AGenericAvatarBindsNoNodesAndAHumanoidTheFirstTransformOfEachPath)
{
    GameObject* a = Child("a");
    Child("a"); // the same path again, later in depth-first order
    AvatarConstant* avatar = Avatar({"", "a"});
    m_Avatar = CreateAvatarBindingConstant(*m_Root->GetTransformPtr(), avatar, m_Allocator);
    // The avatar has no human yet. The node array still has one entry per skeleton node, but they
    // are all empty and the mask stays 0.
    ASSERT_EQ(2u, m_Avatar->nodeTransformCount);
    EXPECT_EQ(nullptr, m_Avatar->nodeTransforms[0]);
    EXPECT_EQ(nullptr, m_Avatar->nodeTransforms[1]);
    EXPECT_EQ(0, m_Avatar->changedMask);
    DestroyAvatarBindingConstant(m_Avatar, m_Allocator);

    // A human whose first node maps to avatar node 1 marks it and its ancestors.
    avatar->m_Human.Set(m_Allocator.Construct<human::Human>(16));
    int32_t* index = m_Allocator.ConstructArray<int32_t>(1, 4);
    // The human's bone 0 maps to avatar node 1. Node 0 is its parent, so both get bound, and node
    // 1 takes `a` rather than the later child of the same name.
    index[0] = 1;
    avatar->m_HumanSkeletonIndexArray.Set(index);
    avatar->m_HumanSkeletonIndexCount = 1;
    m_Avatar = CreateAvatarBindingConstant(*m_Root->GetTransformPtr(), avatar, m_Allocator);
    EXPECT_EQ(m_Root->GetTransformPtr(), m_Avatar->nodeTransforms[0]);
    EXPECT_EQ(a->GetTransformPtr(), m_Avatar->nodeTransforms[1]);
    EXPECT_EQ(3, m_Avatar->changedMask);

    // Deleting the bound child empties its node.
    DestroyObjectHighLevel(a);
    EXPECT_EQ(nullptr, m_Avatar->nodeTransforms[1]);
    EXPECT_EQ(m_Root->GetTransformPtr(), m_Avatar->nodeTransforms[0]);
}

TEST_F(GenericBindings, ConstantRotationsEqualToTheRestPoseAreDroppedOnlyWhenLast)
{
    Child("a");
    GameObject* b = Child("b");
    GameObject* c = Child("c");
    // Already of unit length (0.36 + 0.64 = 1), so normalizing does not move it away from the
    // constants it is compared with.
    const Quaternionf turned(0, 0.6f, 0, 0.8f);
    b->GetTransformPtr()->SetLocalRotationSafe(turned);
    c->GetTransformPtr()->SetLocalRotationSafe(turned);
    // Position of a animated; rotations of b and c held at `turned` (identity for a case below).
    struct Case
    {
        const char* name;
        bool optimize;
        Quaternionf heldB, heldC;
        uint64_t kept;
        bool optimized;
    };
    const Quaternionf same = turned, other(0, 0, 0, 1);
    // Constant curves are dropped from the end until one differs from the rest pose. If both
    // match, 3 - 2 = 1 curve is left. If the last differs, dropping stops at once and all 3 stay,
    // although the other matches. If just the earlier one differs, the last goes and 2 stay. The
    // flag is true only when no constant curve remains.
    const Case cases[] = {
        {"both at rest", true, same, same, 1, true},
        {"the last differs", true, same, other, 3, false},
        {"only the first differs", true, other, same, 2, false},
        {"optimization off", false, same, same, 3, false},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        DestroyAnimatorGenericBindings(m_Generic, m_Allocator);
        DestroyAnimationSetBindings(m_Set, m_Allocator);
        // An ASSERT below can leave the test between Set and Bind. With the pointer cleared,
        // TearDown gets null then and not the constant destroyed above.
        m_Generic = nullptr;
        // Constant order follows binding order (by path hash): hold b's rotation first.
        const bool bFirst = Crc("b") < Crc("c");
        const Quaternionf first = bFirst ? k.heldB : k.heldC, second = bFirst ? k.heldC : k.heldB;
        // The 3 animated floats are the position of a; the 8 constants are two quaternions of 4
        // floats.
        Set({TransformCurve("a", 1), TransformCurve("b", 2), TransformCurve("c", 2)}, 3,
            {first.x, first.y, first.z, first.w, second.x, second.y, second.z, second.w});
        // The set counts the animated curves separately: 1 animated and 3 in all leaves two
        // constant curves as candidates for dropping.
        ASSERT_EQ(1u, m_Set->animatedTransformCount);
        ASSERT_EQ(3u, m_Set->transformBindingCount);
        const AnimatorGenericBindingConstant& g = Bind(k.optimize);
        EXPECT_EQ(k.kept, g.transformCurveCount);
        EXPECT_EQ(k.optimized, g.constantCurvesOptimized);
        // The dropped values leave the value layout.
        EXPECT_EQ(k.kept, g.controllerBindings->valuesConstant->m_Count);
        // The mask is the same in all four cases, even where the position is the one curve kept,
        // so dropping constant rotations does not shrink it.
        EXPECT_EQ(3, g.changedMask);
    }
}

TEST_F(GenericBindings, AMissingTransformKeepsItsKindAndOrdinalAndIsSkipped)
{
    GameObject* a = Child("a");
    // Two positions of 3 floats each. Nothing in the hierarchy is called "ghost", yet its curve
    // keeps a place, so the value indices of the other curves do not shift.
    Set({TransformCurve("a", 1), TransformCurve("ghost", 1)}, 6);
    AnimatorGenericBindingConstant& g = Bind();
    ASSERT_EQ(2u, g.transformCurveCount);
    // The set decides the order of its bindings, so the slot is looked up by path. Both curves are
    // positions, so the curve index is also the index into m_PositionValues, and 1 - aIndex is the
    // ghost's.
    const int aIndex = m_Set->transformBindings[0].path == Crc("a") ? 0 : 1;
    EXPECT_EQ(a->GetTransformPtr(), g.transformCurves[aIndex].target);
    EXPECT_EQ(nullptr, g.transformCurves[1 - aIndex].target);
    EXPECT_EQ(kGenericBindPosition, g.transformCurves[1 - aIndex].bindKind);
    // Defaults come from the scene where there is a transform.
    a->GetTransformPtr()->SetLocalPosition(Vector3f(1, 2, 3));
    DestroyAnimatorGenericBindings(m_Generic, m_Allocator);
    // Defaults are read while binding, so the position set above shows up only in a newly made
    // constant. The reference g is dead from here on.
    AnimatorGenericBindingConstant& again = Bind();
    EXPECT_EQ(2.0f, again.controllerBindings->defaultValues->m_PositionValues[aIndex].y);

    ValueArray& values = Values();
    values.m_PositionValues[aIndex] = math::float4(4, 5, 6, 0);
    values.m_PositionValues[1 - aIndex] = math::float4(9, 9, 9, 0);
    // The last argument names a transform to leave out; null leaves out none. The ghost's 9, 9, 9
    // has no target and goes nowhere.
    SetGenericTransformPropertyValues(again, values, nullptr);
    EXPECT_EQ(Vector3f(4, 5, 6), a->GetTransformPtr()->GetLocalPosition());

    // A deleted target leaves its curve empty and later frames skip it.
    DestroyObjectHighLevel(a);
    EXPECT_EQ(nullptr, again.transformCurves[aIndex].target);
    // Unlike a path that was missing when binding, which keeps its position kind, a deleted target
    // also turns the curve's kind to unbound.
    EXPECT_EQ(kGenericUnbound, again.transformCurves[aIndex].bindKind);
    SetGenericTransformPropertyValues(again, values, nullptr);
}

TEST_F(GenericBindings, ChangedFieldsOfOneComponentAwakeItOncePerStretch)
{
    GameObject* a = Child("a");
    AnimationBindingProbe& probe = Probe(*a);
    // m_B reads and writes m_Values[1] and m_A m_Values[0]. The value 0.25 set before Bind must
    // come back as the default of m_B's slot.
    probe.m_Values[1] = 0.25f;
    GameObject* b = Child("b");
    AnimationBindingProbe& other = Probe(*b);
    Set({FieldCurve("a", "m_A"), FieldCurve("a", "m_B"), FieldCurve("b", "m_A"), FieldCurve("a", "m_Nothing")}, 4);
    AnimatorGenericBindingConstant& g = Bind();
    ASSERT_EQ(4u, g.floatCurveCount);
    int slotA = -1, slotB = -1, slotOther = -1, slotMissing = -1;
    // The slots come in the set's order, so they are found by hash. The missing field is tested
    // first because it shares path "a" with m_A and m_B and would otherwise end up in the last
    // branch as slotB.
    for (uint32_t i = 0; i < 4; ++i)
    {
        const GenericBinding& binding = m_Set->floatBindings[i];
        if (binding.attribute == Crc("m_Nothing"))
            slotMissing = static_cast<int>(i);
        else if (binding.path == Crc("b"))
            slotOther = static_cast<int>(i);
        else if (binding.attribute == Crc("m_A"))
            slotA = static_cast<int>(i);
        else
            slotB = static_cast<int>(i);
    }
    EXPECT_EQ(kGenericUnbound, g.floatCurves[slotMissing].bindKind);
    EXPECT_EQ(0.25f, g.controllerBindings->defaultValues->m_FloatValues[slotB]);

    ValueArray& values = Values();
    values.m_FloatValues[slotA] = 0.5f;
    values.m_FloatValues[slotB] = 0.75f;
    values.m_FloatValues[slotOther] = 0.0f; // unchanged
    values.m_FloatValues[slotMissing] = 3.0f;
    // Two fields of the same probe change here, but it is awoken once, after its run of slots. The
    // probe on b gets the value it already has and stays quiet, and the 3.0 for the unbound slot
    // is ignored.
    SetGenericFloatPropertyValues(g, values);
    EXPECT_EQ(0.5f, probe.m_Values[0]);
    EXPECT_EQ(0.75f, probe.m_Values[1]);
    EXPECT_EQ(1, probe.animationAwakes);
    EXPECT_EQ(0, other.animationAwakes);
    // Nothing changes: nobody is awoken.
    SetGenericFloatPropertyValues(g, values);
    EXPECT_EQ(1, probe.animationAwakes);
}

TEST_F(GenericBindings, TransformWritesNotifyOncePerTransformOnTheMainThread)
{
    GameObject* a = Child("a");
    AnimationBindingProbe& probe = Probe(*a);
    // One position, one rotation and one scale take 3 + 4 + 3 = 10 floats. Being alone in its
    // kind, each is at index 0 of its array.
    Set({TransformCurve("a", 1), TransformCurve("a", 2), TransformCurve("a", 3)}, 10);
    AnimatorGenericBindingConstant& g = Bind();
    // Position and rotation make 3, as in the constant rotation test; the scale curve adds 8.
    EXPECT_EQ(11, g.changedMask);
    ValueArray& values = Values();
    values.m_PositionValues[0] = math::float4(1, 0, 0, 0);
    values.m_QuaternionValues[0] = math::float4(0, 0, 0, 2); // normalized on the way
    values.m_ScaleValues[0] = math::float4(2, 2, 2, 0);
    probe.transformChanges = 0;
    SetGenericTransformPropertyValues(g, values, nullptr);
    // The writer changes the transform but tells nobody, which is what allows it to run in jobs.
    // The notification waits for the main thread call below.
    EXPECT_EQ(0, probe.transformChanges);
    EXPECT_EQ(Quaternionf(0, 0, 0, 1).w, a->GetTransformPtr()->GetLocalRotation().w);
    // An empty avatar constant has no nodes, so what is heard below comes from the generic curves
    // alone: three properties written, one notification.
    AvatarBindingConstant noAvatar{};
    SetTransformPropertyApplyMainThread(*m_Root->GetTransformPtr(), g, noAvatar);
    EXPECT_EQ(1, probe.transformChanges);
    EXPECT_EQ(Vector3f(2, 2, 2), a->GetTransformPtr()->GetLocalScale());
    // The animator's own transform is skipped.
    values.m_PositionValues[0] = math::float4(7, 0, 0, 0);
    // Now `a` is passed as the transform to leave out, so x stays at 1 from the first write and
    // does not become 7.
    SetGenericTransformPropertyValues(g, values, a->GetTransformPtr());
    EXPECT_EQ(1.0f, a->GetTransformPtr()->GetLocalPosition().x);
}

TEST_F(GenericBindings, AnOptimizedHierarchyMatchesTheRootsDirectChildrenByNameId)
{
    GameObject* hand = Child("hand");
    Child("tail");
    Child("hand", hand); // a grandchild of the same name is no direct child
    AvatarConstant* avatar = Avatar({"", "hips", "hips/hand"});
    uint32_t* names = m_Allocator.ConstructArray<uint32_t>(3, 4);
    // These are hashes of the bare names, while the node ID of the last bone is the hash of
    // "hips/hand". The scene child "hand" is matched through this array, which is how it finds
    // node 2 although its scene path differs.
    names[0] = 0, names[1] = Crc("hips"), names[2] = Crc("hand");
    avatar->m_SkeletonNameIDArray.Set(names);
    avatar->m_SkeletonNameIDCount = 3;
    m_Avatar = CreateAvatarBindingConstantOpt(*m_Root->GetTransformPtr(), avatar, m_Allocator);
    // "tail" matches no name, and the inner "hand" is not directly under the root, so one
    // transform is exposed.
    ASSERT_EQ(1u, m_Avatar->exposedCount);
    EXPECT_EQ(hand->GetTransformPtr(), m_Avatar->exposed[0].transform);
    EXPECT_EQ(2, m_Avatar->exposed[0].skeletonIndex);
    EXPECT_EQ(2, m_Avatar->exposed[0].poseIndex);
    EXPECT_EQ(0u, m_Avatar->nodeTransformCount);
    EXPECT_EQ(0, m_Avatar->changedMask);

    // A float curve whose path is no avatar node stays unbound; one on a node binds.
    Probe(*hand);
    // The path is looked up among the avatar's nodes, not in the scene. "hips/hand" binds to the
    // probe on the exposed child, while "hand" stays unbound although a child sits at exactly that
    // scene path.
    Set({FieldCurve("hips/hand", "m_A"), FieldCurve("hand", "m_A")}, 2);
    m_Generic =
        CreateAnimatorGenericBindingsOpt(*m_Set, *m_Root->GetTransformPtr(), avatar, m_Controller, false, m_Allocator);
    EXPECT_EQ(0u, m_Generic->transformCurveCount);
    for (uint32_t i = 0; i < 2; ++i)
        EXPECT_EQ(m_Set->floatBindings[i].path == Crc("hips/hand") ? kGenericBindFloat : kGenericUnbound,
                  m_Generic->floatCurves[i].bindKind);
}

TEST_F(GenericBindings, ParameterCurvesStartFromTheControllersDefaults)
{
    GenericBinding parameter;
    parameter.attribute = 0x9000; // the controller's float parameter, default 2.5
    parameter.classID = 95;
    Set({parameter}, 1);
    AnimatorGenericBindingConstant& g = Bind();
    ASSERT_EQ(1u, g.floatCurveCount);
    // Bound to nothing in memory, yet its slot holds the parameter's default.
    EXPECT_EQ(kGenericUnbound, g.floatCurves[0].bindKind);
    EXPECT_EQ(2.5f, g.controllerBindings->defaultValues->m_FloatValues[0]);
}

TEST_F(GenericBindings, LayerRootMotionFlagsFollowTheMaskOfTheRootMotionBone)
{
    AvatarConstant* avatar = Avatar({"", "hips"});
    // Replaces the hash of "hips" that Avatar stored, because the controller fixture's mask is
    // keyed by this ID.
    avatar->m_AvatarSkeleton->m_ID[1] = 0xABCD; // the second layer's mask enables this id
    avatar->m_RootMotionBoneIndex = 1;
    // The flags depend on the controller and the avatar alone, so the set is empty; Bind still
    // needs one.
    Set({}, 0);
    AnimatorGenericBindingConstant& g = Bind(false, avatar);
    ASSERT_EQ(2u, g.controllerBindings->layerCount);
    EXPECT_FALSE(g.controllerBindings->layerRootMotionMask[0]) << "a layer without mask";
    EXPECT_TRUE(g.controllerBindings->layerRootMotionMask[1]);
    ASSERT_EQ(2u, g.controllerBindings->skeletonNodeCount);
    // With no curves in the set, the node has no position value to point at, which is written as
    // -1.
    EXPECT_EQ(-1, g.controllerBindings->skeletonTQSMap[1].m_TIndex);
}

TEST_F(GenericBindings, SkeletonPosesReachTheBoundNodesWithoutNotificationUntilTheMainThread)
{
    GameObject* a = Child("a");
    GameObject* b = Child("b", a);
    AnimationBindingProbe& probe = Probe(*b);
    AvatarConstant* avatar = Avatar({"", "a", "a/b"});
    avatar->m_Human.Set(m_Allocator.Construct<human::Human>(16));
    int32_t* index = m_Allocator.ConstructArray<int32_t>(1, 4);
    // Bone 0 maps to the deepest node. Its ancestors 1 and 0 are bound as well, so the pose can
    // reach both a and b.
    index[0] = 2;
    avatar->m_HumanSkeletonIndexArray.Set(index);
    avatar->m_HumanSkeletonIndexCount = 1;
    m_Avatar = CreateAvatarBindingConstant(*m_Root->GetTransformPtr(), avatar, m_Allocator);
    ASSERT_EQ(b->GetTransformPtr(), m_Avatar->nodeTransforms[2]);

    skeleton::SkeletonPose* pose = skeleton::CreateSkeletonPose(avatar->m_AvatarSkeleton.Get(), m_Allocator);
    // Node i gets position (i, 1, 0) and a quaternion of length 3, so the expected positions name
    // their node and the rotation shows whether it was normalized.
    for (uint32_t i = 0; i < pose->m_Count; ++i)
        pose->m_X[i] = math::xform(math::float4(float(i), 1, 0, 0), math::float4(0, 0, 0, 3), math::float4(1, 1, 1, 1));
    probe.transformChanges = 0;
    SetHumanTransformPropertyValues(*m_Avatar, *pose);
    EXPECT_EQ(0, probe.transformChanges);
    // The root node is the animator's own transform: left to root motion.
    EXPECT_EQ(Vector3f(0, 0, 0), m_Root->GetTransformPtr()->GetLocalPosition());
    EXPECT_EQ(Vector3f(1, 1, 0), a->GetTransformPtr()->GetLocalPosition());
    EXPECT_EQ(Vector3f(2, 1, 0), b->GetTransformPtr()->GetLocalPosition());
    EXPECT_FLOAT_EQ(1.0f, b->GetTransformPtr()->GetLocalRotation().w) << "normalized";

    // A generic constant that changes nothing still lets the avatar's writes notify, once.
    AnimatorGenericBindingConstant nothing{};
    // The empty constant has mask 0 and no curves. The pending avatar writes are notified all the
    // same and then cleared, so the second call adds nothing to the count.
    SetTransformPropertyApplyMainThread(*m_Root->GetTransformPtr(), nothing, *m_Avatar);
    EXPECT_EQ(1, probe.transformChanges);
    SetTransformPropertyApplyMainThread(*m_Root->GetTransformPtr(), nothing, *m_Avatar);
    EXPECT_EQ(1, probe.transformChanges) << "nothing written since";

    // A pose shorter than the skeleton writes only the nodes it has.
    pose->m_Count = 2;
    pose->m_X[1].t = math::float4(5, 0, 0, 0);
    b->GetTransformPtr()->SetLocalPosition(Vector3f(9, 9, 9));
    SetHumanTransformPropertyValues(*m_Avatar, *pose);
    EXPECT_EQ(Vector3f(5, 0, 0), a->GetTransformPtr()->GetLocalPosition());
    EXPECT_EQ(Vector3f(9, 9, 9), b->GetTransformPtr()->GetLocalPosition());
}

TEST_F(GenericBindings, AFlattenedSkeletonPlacesTheExposedTransformsInWorldSpace)
{
    GameObject* hand = Child("hand");
    AnimationBindingProbe& probe = Probe(*hand);
    // Moving the root makes world and local space differ: if the pose were applied as a local
    // position, the hand would end up at x = 11 and not at 1.
    m_Root->GetTransformPtr()->SetPosition(Vector3f(10, 0, 0));
    AvatarConstant* avatar = Avatar({"", "hips", "hips/hand"});
    uint32_t* names = m_Allocator.ConstructArray<uint32_t>(3, 4);
    names[0] = 0, names[1] = Crc("hips"), names[2] = Crc("hand");
    avatar->m_SkeletonNameIDArray.Set(names);
    avatar->m_SkeletonNameIDCount = 3;
    m_Avatar = CreateAvatarBindingConstantOpt(*m_Root->GetTransformPtr(), avatar, m_Allocator);
    ASSERT_EQ(1u, m_Avatar->exposedCount);

    struct Case
    {
        const char* name;
        uint32_t poseCount;
        Vector3f expected;
        int heard;
    };
    // The order matters. In the second case node index 2 is not below the pose count 2, so the
    // hand is skipped, and the position expected there is the one left by the first case.
    const Case cases[] = {
        {"the pose holds the node", 3, Vector3f(1, 2, 3), 1},
        {"the pose is shorter than the node's index", 2, Vector3f(1, 2, 3), 0},
    };
    skeleton::SkeletonPose* pose = skeleton::CreateSkeletonPose(avatar->m_AvatarSkeleton.Get(), m_Allocator);
    pose->m_X[2] = math::xform(math::float4(1, 2, 3, 0), math::float4(0, 0, 0, 2), math::float4(1, 1, 1, 1));
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        pose->m_Count = k.poseCount;
        probe.transformChanges = 0;
        // This call writes and notifies in one go, so no SetTransformPropertyApplyMainThread
        // follows.
        SetFlattenedSkeletonTransformsMainThread(*m_Avatar, *pose, *avatar);
        EXPECT_EQ(k.expected, hand->GetTransformPtr()->GetPosition());
        EXPECT_EQ(k.heard, probe.transformChanges);
        EXPECT_FLOAT_EQ(1.0f, hand->GetTransformPtr()->GetRotation().w);
    }
}

TEST_F(GenericBindings, TheAnimatorsOwnTransformIsWrittenOnlyByTheRootWriter)
{
    AnimationBindingProbe& probe = Probe(*m_Root);
    GameObject* a = Child("a");
    // Path "" is the animator's own transform.
    Set({TransformCurve("a", 1), TransformCurve("", 1), TransformCurve("", 3)}, 9);
    AnimatorGenericBindingConstant& g = Bind();
    ASSERT_TRUE(HasGenericRootTransformPropertyValues(g));
    // -1 means the root has no curve of that kind. The root's position shares its array with that
    // of a, so its index may be 0 or 1, while the scale is the only one and must be 0.
    EXPECT_EQ(-1, g.rootRotationIndex);
    ASSERT_NE(-1, g.rootPositionIndex);
    ASSERT_EQ(0, g.rootScaleIndex);
    ValueArray& values = Values();
    const int aIndex = 1 - g.rootPositionIndex;
    values.m_PositionValues[aIndex] = math::float4(1, 0, 0, 0);
    values.m_PositionValues[g.rootPositionIndex] = math::float4(0, 4, 0, 0);
    values.m_ScaleValues[0] = math::float4(2, 2, 2, 0);

    // Passing the root here keeps its curves out of the general writer, so it stays at the origin
    // while a moves to x = 1.
    SetGenericTransformPropertyValues(g, values, m_Root->GetTransformPtr());
    EXPECT_EQ(Vector3f(0, 0, 0), m_Root->GetTransformPtr()->GetLocalPosition());
    EXPECT_EQ(Vector3f(1, 0, 0), a->GetTransformPtr()->GetLocalPosition());
    probe.transformChanges = 0;
    // Position and scale are both written before one notification goes out.
    SetGenericRootTransformPropertyValues(g, values, *m_Root->GetTransformPtr());
    EXPECT_EQ(Vector3f(0, 4, 0), m_Root->GetTransformPtr()->GetLocalPosition());
    EXPECT_EQ(Vector3f(2, 2, 2), m_Root->GetTransformPtr()->GetLocalScale());
    EXPECT_EQ(1, probe.transformChanges) << "the root writer notifies itself";

    // Without curves on the root there is nothing for the root writer.
    DestroyAnimatorGenericBindings(m_Generic, m_Allocator);
    DestroyAnimationSetBindings(m_Set, m_Allocator);
    Set({TransformCurve("a", 1)}, 3);
    EXPECT_FALSE(HasGenericRootTransformPropertyValues(Bind()));
}

// Records the instance IDs written through it. SetPPtrValue is const in the interface, so the list
// has to be mutable; the other methods are stubs that let the class be created.
class RecordingPPtrBinding : public IAnimationBinding
{
public:
    mutable std::vector<int> written;
    float GetFloatValue(const BoundCurve&) const override { return 0; }
    void SetFloatValue(const BoundCurve&, float) const override {}
    void SetPPtrValue(const BoundCurve&, int instanceID) const override { written.push_back(instanceID); }
    int GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const std::string&, bool, GenericBinding&) const override { return true; }
    int BindValue(Object&, const GenericBinding&, BoundCurve&) const override { return 0; }
};

TEST_F(GenericBindings, ObjectReferenceCurvesWriteThroughTheirBindingAndAwakeOnChange)
{
    GameObject* a = Child("a");
    AnimationBindingProbe& probe = Probe(*a);
    RecordingPPtrBinding custom;
    int sentinel = 0;
    // The address of a local int serves as a non-null reference, so that a change to none can be
    // seen. It is no real object and must not be dereferenced.
    auto* previous = reinterpret_cast<ScriptingObject*>(&sentinel);
    ScriptingObject* field = previous;
    BoundCurve curves[4];
    curves[0] = {nullptr, 20, &custom, &probe};                         // a custom binding: no change reported
    curves[1] = {};                                                     // unbound
    curves[2] = {&field, kGenericBindScriptReference, nullptr, &probe}; // a script field
    curves[3] = {nullptr, 20, &custom, &probe};                         // beyond the values: skipped
    // Built by hand around arrays on the stack, so it must not be handed to
    // DestroyAnimatorGenericBindings. m_Generic stays null in this test.
    AnimatorGenericBindingConstant g{};
    g.objectCurves = curves;
    g.objectCurveCount = 4;
    // Three values for four curves: 11 goes to the custom binding, 12 falls on the unbound curve
    // and is dropped, and the third belongs to the script field. Curve 3 has no value and is
    // skipped, or custom would record a second ID.
    int32_t ids[3] = {11, 12, 0};
    ValueArray values;
    values.m_IntCount = 3;
    values.m_IntValues.Set(ids);

    struct Case
    {
        const char* name;
        int32_t scriptID;
        int awakes;
    };
    // Both cases write 0, but the field is not reset between them. The first takes it from the
    // sentinel to null and awakes the probe; the second finds null already there. The custom
    // binding writes 11 both times without causing an awake.
    const Case cases[] = {
        {"the script field changes to none", 0, 1},
        {"the script field stays none", 0, 0},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        custom.written.clear();
        probe.animationAwakes = 0;
        ids[2] = k.scriptID;
        SetGenericPPtrPropertyValues(g, values);
        EXPECT_EQ(std::vector<int>{11}, custom.written);
        EXPECT_EQ(nullptr, field);
        EXPECT_EQ(k.awakes, probe.animationAwakes);
    }
}
} // namespace

namespace
{
// Borrows both pointers, so the constant, the values and the job itself must live until the group
// has been waited for.
struct HierarchyJob
{
    const AnimatorGenericBindingConstant* bindings;
    const ValueArray* values;
};
// Runs on any thread of the scheduler. It touches one hierarchy with its own constant and values,
// so jobs do not write to the same transforms.
void* WriteHierarchy(void* data)
{
    auto* job = static_cast<HierarchyJob*>(data);
    SetGenericTransformPropertyValues(*job->bindings, *job->values, nullptr);
    return nullptr;
}

// 64 hierarchies root/a/b, each with its own constants and values, written by jobs on `workers`
// threads (0: on this thread), then notified on the main thread. Returns every b's position and
// the change counts heard during the jobs and after.
struct JobRun
{
    std::vector<Vector3f> positions;
    int heardDuringJobs = 0;
    std::vector<int> heardAfter;
};

class JobWrites : public GenericBindings
{
protected:
    JobRun Run(int workers)
    {
        constexpr int kHierarchies = 64;
        // One set serves all hierarchies: the position of b and the rotation of a, 3 + 4 = 7
        // floats.
        Set({TransformCurve("a/b", 1), TransformCurve("a", 2)}, 7);
        JobScheduler scheduler(workers, 2);
        std::vector<GameObject*> roots;
        std::vector<AnimationBindingProbe*> probes;
        std::vector<AnimatorGenericBindingConstant*> constants;
        std::vector<ValueArray*> values;
        // Sized in advance because the scheduler gets addresses of its elements; growing the
        // vector later would move them.
        std::vector<HierarchyJob> jobs(kHierarchies);
        for (int h = 0; h < kHierarchies; ++h)
        {
            GameObject* root = NewGameObjectWithTransform("root");
            GameObject* a = NewGameObjectWithTransform("a", true, root);
            GameObject* b = NewGameObjectWithTransform("b", true, a);
            probes.push_back(&Probe(*b));
            probes.push_back(&Probe(*a));
            roots.push_back(root);
            constants.push_back(CreateAnimatorGenericBindings(*m_Set, *root->GetTransformPtr(), nullptr, m_Controller,
                                                              false, m_Allocator));
            ValueArray* v = CreateValueArray(constants.back()->controllerBindings->valuesConstant, m_Allocator);
            v->m_PositionValues[0] = math::float4(float(h), 0.5f * float(h), 1, 0);
            // Left unnormalized for the writer to deal with. Hierarchy 7 gets (0, 2, 0, 1) here
            // and a local position of (7, 3.5, 1) for b.
            v->m_QuaternionValues[0] = math::float4(0, float(h % 5), 0, 1);
            values.push_back(v);
            jobs[h] = {constants.back(), v};
        }
        // Building the hierarchies may already have been counted, so the counters start from zero
        // just before the jobs.
        for (AnimationBindingProbe* p : probes)
            p->transformChanges = 0;
        const JobScheduler::JobGroupID group = scheduler.BeginGroup(kHierarchies);
        for (HierarchyJob& job : jobs)
            scheduler.SubmitJob(group, &WriteHierarchy, &job, nullptr);
        // The counters and transforms are read from here on, which is valid only once all jobs
        // have finished.
        scheduler.WaitForGroup(group);
        JobRun run;
        for (AnimationBindingProbe* p : probes)
            run.heardDuringJobs += p->transformChanges;
        AvatarBindingConstant noAvatar{};
        for (int h = 0; h < kHierarchies; ++h)
            SetTransformPropertyApplyMainThread(*roots[h]->GetTransformPtr(), *constants[h], noAvatar);
        for (AnimationBindingProbe* p : probes)
            run.heardAfter.push_back(p->transformChanges);
        for (int h = 0; h < kHierarchies; ++h)
        {
            // This is b's position in the world, which depends on its own local position and on
            // the rotation of a, so comparing it checks both writes.
            run.positions.push_back(roots[h]->GetTransformPtr()->GetChild(0).GetChild(0).GetPosition());
            DestroyAnimatorGenericBindings(constants[h], m_Allocator);
            DestroyObjectHighLevel(roots[h]);
        }
        return run;
    }
};

TEST_F(JobWrites, WorkerWritesNotifyEachTransformOnceOnTheMainThreadAndMatchASingleThread)
{
    // The run without workers gives the positions that the threaded run has to reproduce.
    const JobRun alone = Run(0);
    DestroyAnimationSetBindings(m_Set, m_Allocator);
    m_Set = nullptr;
    const JobRun workers = Run(4);
    EXPECT_EQ(0, workers.heardDuringJobs);
    // b hears its own position change and a's rotation once; a hears its rotation once.
    for (int heard : workers.heardAfter)
        EXPECT_EQ(1, heard);
    // The loop indexes both lists by the size of the first, so a difference in length has to end
    // the test here.
    ASSERT_EQ(alone.positions.size(), workers.positions.size());
    for (size_t i = 0; i < alone.positions.size(); ++i)
        EXPECT_EQ(alone.positions[i], workers.positions[i]) << i;
}
} // namespace
