// Animator controllers in the running player: the controller of make-animation-fixtures' scene
// loads through the persistent manager with its whole constant, writes back byte for byte and
// describes itself with the stored names; its damaged copies load without a crash, each with an
// error naming it and no constant, beside the scene's other objects. The synthetic humanoid is
// retargeted and solved in the same process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/torvel/animation/controllerconstant.h"
#include "Runtime/torvel/human/human.h"
#include "tests/Acceptance/AnimationFixtures.h"
#include "tests/Acceptance/FoundObjects.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestFolders.h"
#include "tests/Support/TorvelSkeletons.h"
#include "tests/Support/TransferBytes.h"

namespace accept
{
// Loads controllers from written scenes and looks at them from three sides: the constant in
// memory, the bytes and type tree they produce, and the log. Objects are found by the path ids
// that the scene's writer shares with these tests, through Resolve, after the scene has been
// loaded. A controller built in code by the shared builder serves as the reference for the bytes.
// The last test needs no scene and runs the retargeting and solving functions on a skeleton built
// in memory.
void RegisterTestScripts() {}
} // namespace accept

namespace
{
const std::string& FixtureFolder()
{
    static const std::string folder = testfolders::SuitePath("fixtures");
    return folder;
}
std::string FixturePath(const char* name)
{
    return (std::filesystem::path(FixtureFolder()) / name).string();
}

// Turns the file path and path id into an instance id and resolves that. The result can be null,
// which the test of damaged controllers accepts for some of them, and the caller does not own it.
template <class T> T* Resolve(const std::string& path, int pathID)
{
    PPtr<T> object;
    object.SetInstanceID(GetPersistentManager().GetInstanceIDFromPathAndFileID(path, pathID));
    return object.Resolve();
}

// Looks at direct children only and returns the first match or null. The pointer leads into the
// tree, so the tree has to outlive it.
const TypeTree* Child(const TypeTree& node, const char* name)
{
    for (const TypeTree& child : node.m_Children)
        if (child.m_Name == name)
            return &child;
    return nullptr;
}

// The first node, depth first, with that name (or that type when byType).
const TypeTree* FindDeep(const TypeTree& node, const std::string& text, bool byType = false)
{
    // The node itself is tested before its children, so a search can return its starting node.
    if ((byType ? node.m_Type : node.m_Name) == text)
        return &node;
    for (const TypeTree& child : node.m_Children)
        if (const TypeTree* found = FindDeep(child, text, byType))
            return found;
    return nullptr;
}

// Launches the player once for the suite and loads no scene itself; a test that needs one loads it
// first.
class PlayerAnimatorControllers : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::string command = std::string(KESTO_MAKE_ANIMATION_FIXTURES) + " " + FixtureFolder();
        s_Written = std::system(command.c_str()) == 0;
        s_Launched = s_Written && accept::LaunchPlayer(accept::DeviceOptions(), false);
    }
    void SetUp() override { ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start"; }
    static inline bool s_Written = false;
    static inline bool s_Launched = false;
};
} // namespace

TEST_F(PlayerAnimatorControllers, SceneControllerKeepsItsConstantByteForByte)
{
    const std::string scene = FixturePath(accept::kAnimationScene);
    accept::LoadScene(scene);
    AnimatorController* loaded = Resolve<AnimatorController>(scene, accept::kControllerPathID);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->GetControllerConstant(), nullptr);
    const torvel::animation::ControllerConstant& constant = *loaded->GetControllerConstant();
    EXPECT_EQ(constant.m_LayerCount, 2u);
    // The pointers on the way are followed unchecked, so the layer count is looked at first; it is
    // an EXPECT, which does not stop the test.
    EXPECT_EQ(constant.m_LayerArray[1]->m_SkeletonMask->m_Count, 2u);
    EXPECT_EQ(constant.m_StateMachineArray[0]->m_StateConstantCount, 3u);
    EXPECT_EQ(constant.m_DefaultValues->m_ScaleCount, 1u);
    AnimationClip* clip = Resolve<AnimationClip>(scene, accept::kClipPathID);
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(loaded->GetAnimationClips().size(), 1u);
    // Equal instance ids show that the controller's reference leads to the scene's own clip
    // object.
    EXPECT_EQ(loaded->GetAnimationClips()[0].GetInstanceID(), clip->GetInstanceID());

    auto* source = static_cast<AnimatorController*>(Object::Produce(ClassID(AnimatorController)));
    source->Reset();
    // Built with the loaded clip, so both controllers refer to the same object. With a null clip
    // the bytes would differ in the clip list alone.
    accept::BuildSourceController(*source, accept::kControllerName, clip);
    // Covers the fields that the spot checks above leave out: a value lost or changed in loading
    // shows up as a difference in the bytes.
    EXPECT_EQ(WriteToBytes(*loaded), WriteToBytes(*source));
    // Produced here and in no scene, so the test has to destroy it.
    DestroySingleObject(source);

    TypeTree tree;
    GenerateTypeTree(*loaded, &tree, 0);
    EXPECT_EQ(tree.m_Type, "AnimatorController");
    EXPECT_EQ(tree.m_Version, 2);
    const TypeTree* layer = FindAttributeInTypeTreeNoArrays(tree, "m_Controller.m_LayerArray");
    ASSERT_NE(layer, nullptr);
    // vector / Array / data (OffsetPtr) / data (LayerConstant)
    const TypeTree& layerData = layer->m_Children.front().m_Children.back().m_Children.front();
    EXPECT_EQ(layerData.m_Type, "LayerConstant");
    // The cast is part of the node's name as stored, so the lookup has to spell it out.
    EXPECT_NE(Child(layerData, "(int&)m_LayerBlendingMode"), nullptr);
    const TypeTree* blend1d = FindDeep(tree, "m_Blend1dData");
    ASSERT_NE(blend1d, nullptr);
    ASSERT_NE(Child(*blend1d, "data"), nullptr);
    // The field is called m_Blend1dData but its data has the type Blend2dDataConstant; the type
    // name is pinned here as it appears in the tree.
    EXPECT_EQ(Child(*blend1d, "data")->m_Type, "Blend2dDataConstant");
    // Searches by type instead of by name, since the fields holding such a vector go by their own
    // names.
    const TypeTree* vector2 = FindDeep(tree, "Vector2f", true);
    ASSERT_NE(vector2, nullptr);
    // Masks out one bit, so other flags on the node may be set or clear.
    EXPECT_EQ(vector2->m_MetaFlag & 0x200000u, 0x200000u);
}

TEST_F(PlayerAnimatorControllers, DamagedControllersLoadWithoutTheirConstant)
{
    const std::string scene = FixturePath(accept::kControllerScene);
    // Has to exist before the scene loads, because the errors looked for below are logged during
    // loading.
    LogCapture log;
    accept::LoadScene(scene);
    EXPECT_NE(accept::FindNamed<GameObject>(ClassID(GameObject), "Bystander"), nullptr);
    AnimatorController* good = Resolve<AnimatorController>(scene, accept::kGoodControllerPathID);
    ASSERT_NE(good, nullptr);
    EXPECT_NE(good->GetControllerConstant(), nullptr);
    const struct
    {
        int pathID;
        const char* name;
    } damaged[] = {{accept::kCutShortPathID, "CutShort"},
                   {accept::kCountRaisedPathID, "CountRaised"},
                   {accept::kPastStatesPathID, "PastStates"}};
    // PastStates has to resolve to a controller. The other two may come back as null or as a
    // controller without a constant; in all three cases the log must name the controller.
    for (const auto& d : damaged)
    {
        AnimatorController* controller = Resolve<AnimatorController>(scene, d.pathID);
        if (d.pathID == accept::kPastStatesPathID)
        {
            // Whole object data: the controller stays, only its constant is refused.
            ASSERT_NE(controller, nullptr);
            EXPECT_STREQ(controller->GetName(), "PastStates");
            EXPECT_EQ(controller->GetTOS().size(), 2u);
        }
        if (controller != nullptr)
        {
            EXPECT_EQ(controller->GetControllerConstant(), nullptr) << d.name;
            // No block may remain in the controller's allocator, so a refused constant leaves
            // nothing allocated behind.
            EXPECT_EQ(controller->GetAllocator().GetBlockCount(), 0u) << d.name;
        }
        EXPECT_TRUE(LogCapture::Contains(std::string("AnimatorController ") + d.name)) << d.name << "\n"
                                                                                       << LogCapture::All();
    }
    // The undamaged controller loads under the same capture. The colon limits the search to
    // messages that begin with its name as their subject.
    EXPECT_FALSE(LogCapture::Contains(std::string("AnimatorController ") + accept::kControllerName + ":"));
}

// Works in two stages on the same poses: retarget a human pose and check the centre of mass, then
// set a goal for the left hand and solve for it. The solver takes the output pose of the first
// stage, so their order is fixed.
TEST_F(PlayerAnimatorControllers, SyntheticHumanoidRetargetsAndReachesItsGoal)
{
    using namespace torvel::human;
    // Holds the human and the three poses; they go with it at the end of the test and are not
    // freed one by one.
    torvel::memory::ChainedAllocator allocator(4096);
    Human* human = torvelfixtures::SyntheticHumanoid(allocator);
    const torvel::skeleton::Skeleton* skeleton = human->m_Skeleton.Get();
    torvel::skeleton::SkeletonPose* local = torvel::skeleton::CreateSkeletonPose(skeleton, allocator);
    torvel::skeleton::SkeletonPose* global = torvel::skeleton::CreateSkeletonPose(skeleton, allocator);
    torvel::skeleton::SkeletonPose* scratch = torvel::skeleton::CreateSkeletonPose(skeleton, allocator);
    HumanPose pose, out;
    // The root's translation is where the body's centre of mass should end up, which the loop
    // after RetargetTo checks on each axis.
    pose.m_RootX.t = math::float4(0.5f, 0.9f, -1, 0);
    // (0, 0.2, 0, 1) has length 1.02 and becomes about (0, 0.196, 0, 0.981), a turn of some 22.6°
    // about y.
    pose.m_RootX.q = math::normalize(math::float4(0, 0.2f, 0, 1));
    pose.m_DoFArray[0] = 0.2f;
    pose.m_DoFArray[18] = -0.3f;
    pose.m_DoFArray[36] = 0.4f;
    RetargetTo(human, &pose, nullptr, math::xform(), &out, local, global);
    // The mass centre is computed from global transforms, so these are derived afresh from the
    // local pose first.
    torvel::skeleton::SkeletonPoseComputeGlobal(skeleton, local, global);
    const math::float4 centre = HumanComputeMassCenter(human, global);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(centre[i], pose.m_RootX.t[i], 1e-5) << i;

    const std::int32_t upperArm = human->m_HumanBoneIndex[kLeftUpperArm];
    const std::int32_t hand = human->m_HumanBoneIndex[kLeftHand];
    // Set relative to the upper arm's position after retargeting, about 0.35 away, so that the
    // goal stays near the shoulder wherever the body was placed.
    const math::float4 goal = global->m_X[upperArm].t + math::float4(-0.25f, -0.15f, 0.2f, 0);
    out.m_GoalArray[kLeftHandGoal].m_X.t = goal;
    // Full weight asks the hand to arrive at the goal itself, which the last loop expects to
    // within 1e-4.
    out.m_GoalArray[kLeftHandGoal].m_WeightT = 1;
    FullBodySolve(human, &out, local, global, scratch);
    // The solved pose is read from local, so global has to be rebuilt before the hand's position
    // is compared.
    torvel::skeleton::SkeletonPoseComputeGlobal(skeleton, local, global);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(global->m_X[hand].t[i], goal[i], 1e-4) << i;
}
