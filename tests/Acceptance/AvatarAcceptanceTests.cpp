// Avatar evaluation in the running player, on make-animation-fixtures' "avatar-controller.kesto":
// the trigger controller loads with its bindings (one float slot) and, stepped by the avatar driver
// in frames of 1/64 s, blends the lamp's field from 0 to 1 in sixteen frames; a user of it hears
// the scene unload twice, first while the constant can still be read; 64 synthetic humanoids
// sharing one controller and avatar constant, stepped on 4 job workers, end bit for bit where
// they end on none.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/PlaceholderClasses.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/UserList.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/torvel/animation/controllerconstant.h"
#include "tests/Acceptance/AnimationFixtures.h"
#include "tests/Acceptance/AvatarFixtures.h"
#include "tests/Acceptance/FoundObjects.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/AnimationBindingProbe.h"
#include "tests/Support/AvatarDriver.h"
#include "tests/Support/HumanoidCrowd.h"
#include "tests/Support/TestFolders.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
// What the controller's user heard: per message, the layer count of the watched constant while
// it is still to be read (the first message), -1 for later ones.
std::vector<int> gHeard;
const torvel::animation::ControllerConstant* gWatched = nullptr;
void HearController(void*, int, MessageData&)
{
    gHeard.push_back(gHeard.empty() && gWatched != nullptr ? int(gWatched->m_LayerCount) : -1);
}
void InitializeProbeClass()
{
    GameObject::RegisterMessageHandler(ClassID_AnimationBindingProbe, kDidModifyAnimatorController, &HearController,
                                       0);
}
} // namespace

namespace accept
{
// The test component joins the player's classes before the engine starts; it hears the
// controller's messages like any engine user.
void RegisterTestScripts()
{
    RegisterInitializeClassCallback(ClassID_AnimationBindingProbe, &AnimationBindingProbe::RegisterClass,
                                    &InitializeProbeClass, nullptr, nullptr);
}
} // namespace accept

namespace
{
const std::string& FixtureFolder()
{
    static const std::string folder = testfolders::SuitePath("fixtures");
    return folder;
}
std::string ScenePath(const char* name = accept::kAvatarControllerScene)
{
    return (std::filesystem::path(FixtureFolder()) / name).string();
}

template <class T> T* Resolve(int pathID)
{
    PPtr<T> object;
    object.SetInstanceID(GetPersistentManager().GetInstanceIDFromPathAndFileID(ScenePath(), pathID));
    return object.Resolve();
}

class PlayerAvatars : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const std::string command = std::string(KESTO_MAKE_ANIMATION_FIXTURES) + " " + FixtureFolder();
        s_Written = std::system(command.c_str()) == 0;
        s_Launched = s_Written && accept::LaunchPlayer(accept::DeviceOptions(), false);
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start";
        accept::LoadScene(ScenePath());
    }
    static inline bool s_Written = false;
    static inline bool s_Launched = false;
};
} // namespace

TEST_F(PlayerAvatars, TheTriggerControllerLoadsWithOneFloatSlot)
{
    AnimatorController* controller = Resolve<AnimatorController>(accept::kGoControllerPathID);
    ASSERT_NE(nullptr, controller);
    ASSERT_NE(nullptr, controller->GetAsset());
    EXPECT_EQ(2u, controller->GetAnimationClips().size());
    EXPECT_EQ("Go", controller->StringFromID(accept::GoParameterID()));
    AnimationSetBindings* bindings = controller->GetAnimationSetBindings();
    ASSERT_NE(nullptr, bindings) << "the controller built its bindings when it awoke";
    EXPECT_EQ(1u, bindings->floatBindingCount);
    EXPECT_EQ(2u, bindings->animationSet->m_ClipCount);
    EXPECT_EQ(2u, controller->GetClipLinks().GetSize());
}

TEST_F(PlayerAvatars, TheTriggerBlendsTheLampFieldFromZeroToOneInSixteenFrames)
{
    AnimatorController* controller = Resolve<AnimatorController>(accept::kGoControllerPathID);
    ASSERT_NE(nullptr, controller);
    GameObject* rig = accept::FindNamed<GameObject>(ClassID(GameObject), "Rig");
    ASSERT_NE(nullptr, rig);
    Light* lamp = rig->GetTransformPtr()->GetChild(0).GetGameObject().QueryComponent<Light>();
    ASSERT_NE(nullptr, lamp);
    lamp->SetIntensity(0.5f);
    auto* animator = static_cast<Animator*>(AddComponent(*rig, ClassID(Animator), nullptr, nullptr));
    ASSERT_NE(nullptr, animator);
    {
        AvatarDriver driver(*animator, controller);
        ASSERT_TRUE(driver.HasControllerState());
        const float frame = 1.0f / 64;
        for (int i = 0; i < 4; ++i)
        {
            driver.Update(frame);
            EXPECT_EQ(0.0f, lamp->GetIntensity()) << "frame " << i;
        }
        ASSERT_TRUE(driver.SetTrigger(accept::GoParameterID()));
        driver.Update(frame);
        EXPECT_EQ(0.0f, lamp->GetIntensity()) << "the transition starts at 0";
        for (int k = 1; k <= 16; ++k)
        {
            driver.Update(frame);
            EXPECT_EQ(float(k) / 16, lamp->GetIntensity()) << "frame " << k << " after the trigger";
            EXPECT_EQ(k < 16, driver.GetBool(accept::GoParameterID())) << "frame " << k;
        }
        driver.Update(frame);
        EXPECT_EQ(1.0f, lamp->GetIntensity());
    }
    DestroyObjectHighLevel(animator);
}

TEST_F(PlayerAvatars, AUserHearsTheSceneUnloadTwiceFirstWhileTheConstantIsReadable)
{
    AnimatorController* controller = Resolve<AnimatorController>(accept::kGoControllerPathID);
    ASSERT_NE(nullptr, controller);
    ASSERT_NE(nullptr, controller->GetAsset());
    GameObject* listener = NewGameObjectWithTransform("ControllerListener");
    Component* user = AddComponent(*listener, ClassID_AnimationBindingProbe, nullptr, nullptr);
    ASSERT_NE(nullptr, user);
    // The clips stay, kept by the listener's Animation: a clip that goes would be heard too,
    // relayed by the controller, in whatever order the unload takes them.
    auto* keeper = static_cast<Animation*>(AddComponent(*listener, ClassID(Animation), nullptr, nullptr));
    ASSERT_NE(nullptr, keeper);
    Animation::Animations kept;
    for (const PPtr<AnimationClip>& clip : controller->GetAnimationClips())
        kept.push_back(PPtr<AnimationClip>(clip.Resolve()));
    keeper->SetClips(kept);
    DontDestroyOnLoad(listener->GetInstanceID());
    auto* users = new UserList(*user);
    controller->GetObjectUsers().AddUser(*users);
    gHeard.clear();
    gWatched = controller->GetAsset();
    const int controllerID = controller->GetInstanceID();

    accept::LoadScene(ScenePath(accept::kAvatarBindingScene));
    gWatched = nullptr;
    EXPECT_EQ(nullptr, Object::IDToPointer(controllerID)) << "the scene's controller went with the scene";
    ASSERT_EQ(2u, gHeard.size());
    EXPECT_EQ(1, gHeard[0]) << "the first message came while the constant could be read";
    EXPECT_EQ(0u, users->GetSize()) << "the controller unlinked its users";
    delete users;
    DestroyObjectHighLevel(listener);
}

namespace
{
// What a humanoid ends with: its global skeleton pose, its human pose and its avatar transform,
// as bytes.
std::vector<unsigned char> Snapshot(const AvatarDriver& driver)
{
    std::vector<unsigned char> bytes;
    const auto add = [&bytes](const void* data, std::size_t size) {
        const auto* b = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), b, b + size);
    };
    const torvel::animation::AvatarOutput& output = *driver.GetAvatarOutput();
    const torvel::skeleton::SkeletonPose& pose = *output.m_SkeletonPoseOutput;
    add(pose.m_X.Get(), sizeof(math::xform) * pose.m_Count);
    const torvel::human::HumanPose& human = *output.m_HumanPoseOutput;
    add(&human.m_RootX, sizeof(human.m_RootX));
    add(human.m_DoFArray, sizeof(human.m_DoFArray));
    for (const torvel::human::HumanGoal& goal : human.m_GoalArray)
        add(&goal.m_X, sizeof(goal.m_X));
    add(&driver.GetAvatarMemory()->m_AvatarX, sizeof(math::xform));
    return bytes;
}

std::vector<std::vector<unsigned char>> RunCrowd(humanoidcrowd::SharedAssets& assets, int workers, int frames)
{
    JobScheduler scheduler(workers, 16);
    humanoidcrowd::Crowd crowd(assets, 64);
    for (int f = 0; f < frames; ++f)
        crowd.Update(1.0f / 30, &scheduler);
    std::vector<std::vector<unsigned char>> snapshots;
    for (AvatarDriver* driver : crowd.list)
        snapshots.push_back(Snapshot(*driver));
    return snapshots;
}
} // namespace

TEST_F(PlayerAvatars, SixtyFourHumanoidsOnFourWorkersEndBitForBitAsOnNone)
{
    humanoidcrowd::SharedAssets assets;
    ASSERT_NE(nullptr, assets.controller->GetAnimationSetBindings());
    const std::vector<std::vector<unsigned char>> alone = RunCrowd(assets, 0, 20);
    const std::vector<std::vector<unsigned char>> workers = RunCrowd(assets, 4, 20);
    ASSERT_EQ(alone.size(), workers.size());
    for (std::size_t i = 0; i < alone.size(); ++i)
    {
        EXPECT_TRUE(alone[i] == workers[i]) << "humanoid " << i;
        std::vector<float> values(alone[i].size() / sizeof(float));
        std::memcpy(values.data(), alone[i].data(), values.size() * sizeof(float));
        for (float v : values)
            ASSERT_TRUE(std::isfinite(v)) << "humanoid " << i;
    }
    EXPECT_FALSE(alone[1] == alone[17]) << "each humanoid has its own place in the tree";
    // The pose moved away from the reference pose.
    humanoidcrowd::SharedAssets fresh;
    JobScheduler none(0, 16);
    humanoidcrowd::Crowd one(fresh, 1);
    const std::vector<unsigned char> start = Snapshot(*one.list[0]);
    one.Update(1.0f / 30, &none);
    EXPECT_FALSE(start == Snapshot(*one.list[0])) << "a frame changes the pose";
}
