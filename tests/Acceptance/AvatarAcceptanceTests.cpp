// Avatar evaluation in the running player, on make-animation-fixtures' "avatar-controller.kesto":
// the trigger controller loads with its bindings (one float slot), from the scene and from a
// bundle, and, stepped by the animator's update
// in frames of 1/64 s, blends the lamp's field from 0 to 1 in sixteen frames; a user of it hears
// the scene unload twice, first while the constant can still be read; 64 synthetic humanoids
// sharing one controller and avatar constant, stepped on 4 job workers, end bit for bit where
// they end on none; a skinned mesh without bones under an optimized animator maps its bone hashes
// to skeleton nodes and takes root × TRS × bind pose of the animator's pose from the skin job, and
// one with a hash the skeleton lacks reports the avatar and drops its binding.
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
#include "Runtime/Animation/Animator.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Interfaces/IAnimation.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/AssetBundleUtility.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerLoop.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/UserList.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/torvel/animation/controllerconstant.h"
#include "tests/Acceptance/AnimationFixtures.h"
#include "tests/Acceptance/AvatarFixtures.h"
#include "tests/Acceptance/BundleFiles.h"
#include "tests/Acceptance/FoundObjects.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/AnimationBindingProbe.h"
#include "tests/Support/DoubleMatrices.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/HumanoidCrowd.h"
#include "tests/Support/TestFolders.h"
#include "tests/Support/TestGameObjects.h"

namespace
{
// What the controller's user heard: per message, the layer count of the watched constant while
// it is still to be read (the first message), -1 for later ones.
std::vector<int> gHeard;
// Set only by the scene-unload test, just before it loads another scene, and cleared again after.
// While it is null each message is recorded as -1.
const torvel::animation::ControllerConstant* gWatched = nullptr;
void HearController(void*, int, MessageData&)
{
    // The argument is worked out before the push, so gHeard is empty only for the first message.
    // Later messages never read through gWatched, since the constant may be gone by then. With a
    // controller of one layer, two messages leave {1, -1}.
    gHeard.push_back(gHeard.empty() && gWatched != nullptr ? int(gWatched->m_LayerCount) : -1);
}
void InitializeProbeClass()
{
    GameObject::RegisterMessageHandler(ClassID_AnimationBindingProbe, kDidModifyAnimatorController, &HearController, 0);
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
    // Worked out once, on first use, so the command that writes the fixtures and the paths that
    // load them name the same folder.
    static const std::string folder = testfolders::SuitePath("fixtures");
    return folder;
}
std::string ScenePath(const char* name = accept::kAvatarControllerScene)
{
    return (std::filesystem::path(FixtureFolder()) / name).string();
}

template <class T> T* Resolve(int pathID)
{
    // Goes from the scene file's path and the object's path id to an instance ID, then to the
    // object. The path is ScenePath()'s default, so this finds objects of the controller scene
    // only.
    PPtr<T> object;
    object.SetInstanceID(GetPersistentManager().GetInstanceIDFromPathAndFileID(ScenePath(), pathID));
    return object.Resolve();
}

class PlayerAvatars : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The scenes and the bundle come from a separate program, run once for the whole suite.
        // Only an exit status of 0 counts as written, and without it the player is not launched at
        // all.
        const std::string command = std::string(KESTO_MAKE_ANIMATION_FIXTURES) + " " + FixtureFolder();
        s_Written = std::system(command.c_str()) == 0;
        s_Launched = s_Written && accept::LaunchPlayer(accept::DeviceOptions(), false);
    }
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
        // player that did not start. The scene is loaded anew for each test, which lets tests
        // change the rig, the lamp and the controller's users without upsetting the next one.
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
    // Two clips share the single float slot counted above: both animate the same value, which is
    // what lets the transition blend them.
    EXPECT_EQ(2u, bindings->animationSet->m_ClipCount);
    EXPECT_EQ(2u, controller->GetClipLinks().GetSize());
}

TEST_F(PlayerAvatars, AControllerFromABundleBuildsItsBindingsOnAwake)
{
    AssetBundle* bundle =
        accept::OpenBundleFile(std::filesystem::path(FixtureFolder()) / accept::kAvatarControllerBundle);
    ASSERT_NE(nullptr, bundle);
    auto* controller = dynamic_cast<AnimatorController*>(LoadMainObjectFromAssetBundle(*bundle));
    ASSERT_NE(nullptr, controller);
    EXPECT_STREQ(accept::kGoController, controller->GetName());
    ASSERT_NE(nullptr, controller->GetAsset());
    AnimationSetBindings* bindings = controller->GetAnimationSetBindings();
    ASSERT_NE(nullptr, bindings) << "the controller built its bindings when it awoke";
    EXPECT_EQ(1u, bindings->floatBindingCount);
    EXPECT_EQ(2u, controller->GetClipLinks().GetSize()) << "both clips of the bundle are linked";
    // Comes last because the checks above still read the controller, its bindings and its clip
    // links.
    UnloadAssetBundle(*bundle, true);
}

TEST_F(PlayerAvatars, TheTriggerBlendsTheLampFieldFromZeroToOneInSixteenFrames)
{
    AnimatorController* controller = Resolve<AnimatorController>(accept::kGoControllerPathID);
    ASSERT_NE(nullptr, controller);
    GameObject* rig = accept::FindNamed<GameObject>(ClassID(GameObject), "Rig");
    ASSERT_NE(nullptr, rig);
    Light* lamp = rig->GetTransformPtr()->GetChild(0).GetGameObject().QueryComponent<Light>();
    ASSERT_NE(nullptr, lamp);
    // Neither clip's value: 0.5 is not 0 or 1, so reading 0 after the first frame proves that the
    // animator wrote the field.
    lamp->SetIntensity(0.5f);
    auto* animator = static_cast<Animator*>(AddComponent(*rig, ClassID(Animator), nullptr, nullptr));
    ASSERT_NE(nullptr, animator);
    {
        // The controller is set before the awake call, and the check after it confirms that the
        // state the updates step through exists.
        animator->SetRuntimeAnimatorController(controller);
        animator->AwakeFromLoad(kDefaultAwakeFromLoad);
        ASSERT_TRUE(animator->HasControllerState());
        std::vector<Animator*> list = {animator};
        // 1/64 is exact in binary floating point, and so are its sums here. That is why the
        // intensities can be compared with EXPECT_EQ instead of a tolerance: sixteen frames make
        // exactly 0.25 s.
        const float frame = 1.0f / 64;
        // Four frames without the trigger show that state A holds its value and does not leave by
        // itself.
        for (int i = 0; i < 4; ++i)
        {
            humanoidcrowd::UpdateAnimators(list, frame, nullptr);
            EXPECT_EQ(0.0f, lamp->GetIntensity()) << "frame " << i;
        }
        ASSERT_EQ(kParameterIsDone, animator->SetTrigger(accept::GoParameterID()));
        // The frame that sees the trigger only starts the transition, with no time spent in it
        // yet, so the field still reads 0.
        humanoidcrowd::UpdateAnimators(list, frame, nullptr);
        EXPECT_EQ(0.0f, lamp->GetIntensity()) << "the transition starts at 0";
        for (int k = 1; k <= 16; ++k)
        {
            humanoidcrowd::UpdateAnimators(list, frame, nullptr);
            // The weight grows by 1/16 a frame: 0.0625 for k = 1, 0.5 for k = 8 and 1 for k = 16.
            EXPECT_EQ(float(k) / 16, lamp->GetIntensity()) << "frame " << k << " after the trigger";
            // The trigger still reads as set while the transition runs, for k = 1 to 15, and is
            // cleared in the frame that completes it.
            EXPECT_EQ(k < 16, animator->GetBool(accept::GoParameterID())) << "frame " << k;
        }
        // One frame past the end shows that state B holds the value and the blend does not
        // overshoot.
        humanoidcrowd::UpdateAnimators(list, frame, nullptr);
        EXPECT_EQ(1.0f, lamp->GetIntensity());
    }
    DestroyObjectHighLevel(animator);
}

namespace
{
// The lamp's intensity after each fixed step's retarget-IK-write step of the player loop.
std::vector<float> gFixedStepIntensities;
// The player loop's hook is a plain function pointer with no user data, so what RecordFixedWrite
// needs is kept in globals. Both pointers must be set before the hook is swapped in.
Light* gRecordedLamp = nullptr;
PlayerLoopCallbacks::Callback gInstalledFixedWrite = nullptr;
void RecordFixedWrite()
{
    // The installed step runs first, so the intensity recorded is the one this fixed step has just
    // written.
    gInstalledFixedWrite();
    gFixedStepIntensities.push_back(gRecordedLamp->GetIntensity());
}
} // namespace

TEST_F(PlayerAvatars, AnAnimatorInTheFixedStepListRunsOnceInEveryFixedStepOfThePlayerLoop)
{
    AnimatorController* controller = Resolve<AnimatorController>(accept::kGoControllerPathID);
    ASSERT_NE(nullptr, controller);
    GameObject* rig = accept::FindNamed<GameObject>(ClassID(GameObject), "Rig");
    ASSERT_NE(nullptr, rig);
    gRecordedLamp = rig->GetTransformPtr()->GetChild(0).GetGameObject().QueryComponent<Light>();
    ASSERT_NE(nullptr, gRecordedLamp);
    gRecordedLamp->SetIntensity(0.5f);
    TimeManager& time = GetTimeManager();
    // The time manager belongs to the running player and outlives the test, so the old step is
    // kept to be put back.
    const float step = time.GetFixedDeltaTime();
    time.SetFixedDeltaTime(1.0f / 64);
    auto* animator = static_cast<Animator*>(AddComponent(*rig, ClassID(Animator), nullptr, nullptr));
    ASSERT_NE(nullptr, animator);
    // The mode is chosen before the controller is set and the animator awakes. The check below
    // relies on it: an index of -1 would mean the animator is not in the fixed-step list.
    animator->SetUpdateMode(Animator::kUpdateAnimatePhysics);
    animator->SetRuntimeAnimatorController(controller);
    animator->AwakeFromLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(-1, animator->GetFixedListIndex()) << "the animator joined the manager's fixed-step list";

    // The player's loop steps it through the hooks the animator's class start-up installed.
    gInstalledFixedWrite = gPlayerLoopCallbacks.AnimatorFixedUpdateRetargetIKWrite;
    ASSERT_NE(nullptr, gInstalledFixedWrite);
    gPlayerLoopCallbacks.AnimatorFixedUpdateRetargetIKWrite = &RecordFixedWrite;
    gFixedStepIntensities.clear();
    // Waits for recorded steps rather than for a number of passes, because a pass need not hold
    // exactly one fixed step: passes of 1/60 s and steps of 1/64 s do not line up.
    ASSERT_TRUE(accept::RunPassesUntil([] { return gFixedStepIntensities.size() >= 4; }));
    EXPECT_EQ(0.0f, gFixedStepIntensities.back()) << "state A holds the lamp at 0";
    ASSERT_EQ(kParameterIsDone, animator->SetTrigger(Animator::StringToHash("Go")));
    // No pass runs between setting the trigger and this clear, so entry 0 is the step that fires
    // the transition.
    gFixedStepIntensities.clear();
    // Twenty steps cover the whole blend, entries 0 to 16, and at least three more in which the
    // value must stay at 1.
    ASSERT_TRUE(accept::RunPassesUntil([] { return gFixedStepIntensities.size() >= 20; }));
    // Hook and step length are put back before the values are checked, so a failed expectation
    // below cannot leave the player with the recorder in place.
    gPlayerLoopCallbacks.AnimatorFixedUpdateRetargetIKWrite = gInstalledFixedWrite;
    time.SetFixedDeltaTime(step);
    // The step that fires starts the transition at 0; the k-th step after it reads k / 16.
    for (std::size_t k = 0; k < gFixedStepIntensities.size(); ++k)
        EXPECT_EQ(std::min(float(k) / 16, 1.0f), gFixedStepIntensities[k])
            << "fixed step " << k << " after the trigger";
    EXPECT_FALSE(animator->GetBool(accept::GoParameterID())) << "the trigger was consumed";
    DestroyObjectHighLevel(animator);
}

TEST_F(PlayerAvatars, AUserHearsTheSceneUnloadTwiceFirstWhileTheConstantIsReadable)
{
    AnimatorController* controller = Resolve<AnimatorController>(accept::kGoControllerPathID);
    ASSERT_NE(nullptr, controller);
    ASSERT_NE(nullptr, controller->GetAsset());
    // The listener is made by the test and carries both the component that hears the messages and
    // the Animation that keeps the clips.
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
    // Without this the listener would go with the old scene, and with it the component that is to
    // hear the unload.
    DontDestroyOnLoad(listener->GetInstanceID());
    // The test owns this list. It links the probe component to the controller's own user list,
    // which is how the controller's messages reach HearController.
    auto* users = new UserList(*user);
    controller->GetObjectUsers().AddUser(*users);
    gHeard.clear();
    // From here the first message reads the layer count through this pointer, so gHeard has to be
    // empty before the load starts.
    gWatched = controller->GetAsset();
    // Kept as an ID because the controller's pointer must not be used after the load. Looking the
    // ID up afterwards tells whether the object still exists.
    const int controllerID = controller->GetInstanceID();

    // Loading a different scene is what unloads the first one, and the messages arrive during this
    // call.
    accept::LoadScene(ScenePath(accept::kAvatarBindingScene));
    gWatched = nullptr;
    EXPECT_EQ(nullptr, Object::IDToPointer(controllerID)) << "the scene's controller went with the scene";
    ASSERT_EQ(2u, gHeard.size());
    EXPECT_EQ(1, gHeard[0]) << "the first message came while the constant could be read";
    EXPECT_EQ(0u, users->GetSize()) << "the controller unlinked its users";
    // Deleted before the listener, because the list refers to a component of that object.
    delete users;
    DestroyObjectHighLevel(listener);
}

namespace
{
// What a humanoid ends with: its global skeleton pose, its human pose and its avatar transform,
// as bytes.
std::vector<unsigned char> Snapshot(const Animator& animator)
{
    // The values are copied out, so a snapshot can still be compared after the animator is gone.
    std::vector<unsigned char> bytes;
    const auto add = [&bytes](const void* data, std::size_t size) {
        const auto* b = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), b, b + size);
    };
    const torvel::animation::AvatarOutput& output = *animator.GetDataSet().m_AvatarOutput;
    const torvel::skeleton::SkeletonPose& pose = *output.m_SkeletonPoseOutput;
    add(pose.m_X.Get(), sizeof(math::xform) * pose.m_Count);
    const torvel::human::HumanPose& human = *output.m_HumanPoseOutput;
    add(&human.m_RootX, sizeof(human.m_RootX));
    add(human.m_DoFArray, sizeof(human.m_DoFArray));
    // Of each goal only the transform is taken.
    for (const torvel::human::HumanGoal& goal : human.m_GoalArray)
        add(&goal.m_X, sizeof(goal.m_X));
    add(&animator.GetDataSet().m_AvatarMemory->m_AvatarX, sizeof(math::xform));
    return bytes;
}

std::vector<std::vector<unsigned char>> RunCrowd(humanoidcrowd::SharedAssets& assets, int workers, int frames)
{
    // Declared before the crowd, so it is destroyed after it. With 0 workers the run serves as the
    // reference for the threaded one.
    JobScheduler scheduler(workers, 16);
    humanoidcrowd::Crowd crowd(assets, 64);
    for (int f = 0; f < frames; ++f)
        crowd.Update(1.0f / 30, &scheduler);
    // The snapshots are taken while the crowd is alive, since its animators go when this function
    // returns.
    std::vector<std::vector<unsigned char>> snapshots;
    for (Animator* animator : crowd.list)
        snapshots.push_back(Snapshot(*animator));
    return snapshots;
}
} // namespace

TEST_F(PlayerAvatars, SixtyFourHumanoidsOnFourWorkersEndBitForBitAsOnNone)
{
    humanoidcrowd::SharedAssets assets;
    ASSERT_NE(nullptr, assets.controller->GetAnimationSetBindings());
    // Both runs share the assets, but each builds its own crowd and steps it through the same 20
    // frames of 1/30 s, so the number of workers is the only input that differs.
    const std::vector<std::vector<unsigned char>> alone = RunCrowd(assets, 0, 20);
    const std::vector<std::vector<unsigned char>> workers = RunCrowd(assets, 4, 20);
    ASSERT_EQ(alone.size(), workers.size());
    for (std::size_t i = 0; i < alone.size(); ++i)
    {
        // The bytes are compared, not the values, so a difference in the last bit fails, and so
        // does 0 against -0. Two equal NaNs would pass, which is why each value is also checked to
        // be finite.
        EXPECT_TRUE(alone[i] == workers[i]) << "humanoid " << i;
        std::vector<float> values(alone[i].size() / sizeof(float));
        // Copied rather than cast, because reading a byte buffer through a float pointer breaks
        // the language's aliasing rules.
        std::memcpy(values.data(), alone[i].data(), values.size() * sizeof(float));
        for (float v : values)
            ASSERT_TRUE(std::isfinite(v)) << "humanoid " << i;
    }
    // Guards the comparison above, which would also hold if all humanoids ended in one and the
    // same pose.
    EXPECT_FALSE(alone[1] == alone[17]) << "each humanoid has its own place in the tree";
    // The pose moved away from the reference pose.
    humanoidcrowd::SharedAssets fresh;
    JobScheduler none(0, 16);
    humanoidcrowd::Crowd one(fresh, 1);
    const std::vector<unsigned char> start = Snapshot(*one.list[0]);
    one.Update(1.0f / 30, &none);
    EXPECT_FALSE(start == Snapshot(*one.list[0])) << "a frame changes the pose";
}

namespace
{
// The animation module as installed, with the skin job's output recorded after each job.
class RecordingSkinJobs : public IAnimation
{
public:
    // Record has to be a plain function, so the real job is kept in a static. An instance must
    // therefore be constructed before the job function is handed out and run.
    explicit RecordingSkinJobs(IAnimation& real) : m_Real(real) { s_Job = real.GetCalculateAnimatorSkinMatricesFunc(); }
    const void* GetGlobalSpaceSkeletonPose(const Component& animator) override
    {
        return m_Real.GetGlobalSpaceSkeletonPose(animator);
    }
    void CalculateWorldSpaceMatricesMainThread(Component& animator, const unsigned short* indices, unsigned long count,
                                               Matrix4x4f* out) override
    {
        m_Real.CalculateWorldSpaceMatricesMainThread(animator, indices, count, out);
    }
    // The one call that is not passed on: the renderer gets Record in place of the real job, and
    // Record calls the real one.
    CalculateAnimatorSkinMatricesFunc GetCalculateAnimatorSkinMatricesFunc() override { return &Record; }
    bool PathHashesToIndices(Component& animator, const unsigned int* hashes, unsigned long count,
                             unsigned short* out) override
    {
        return m_Real.PathHashesToIndices(animator, hashes, count, out);
    }

    // A copy of one task. The task itself holds only pointers to its arrays, so their contents are
    // copied while the job still has them.
    struct Job
    {
        Matrix4x4f root;
        std::vector<std::uint16_t> indices;
        std::vector<Matrix4x4f> binds, out;
    };
    static inline std::vector<Job> s_Jobs;

private:
    static void Record(void* data)
    {
        // The real job goes first because it fills outPoses, which is copied below.
        s_Job(data);
        const auto& task = *static_cast<const CalculateSkinMatricesTask*>(data);
        Job job;
        job.root = task.rootInverse;
        job.indices.assign(task.boneIndices, task.boneIndices + task.boneCount);
        job.binds.assign(task.bindPoses, task.bindPoses + task.boneCount);
        job.out.assign(task.outPoses, task.outPoses + task.boneCount);
        s_Jobs.push_back(job);
    }
    static inline CalculateAnimatorSkinMatricesFunc s_Job = nullptr;
    IAnimation& m_Real;
};

using namespace doublematrices;

// Indexed by skeleton node, in step with kSkeletonNames, which holds the last part of each path.
// kSkeletonNodes must equal the length of both.
const char* const kSkeletonPaths[] = {"", "Hips", "Hips/Spine", "Hips/Spine/Head", "Hips/LeftLeg"};
const char* const kSkeletonNames[] = {"", "Hips", "Spine", "Head", "LeftLeg"};
constexpr std::uint32_t kSkeletonNodes = 5;
// The clip's values: Hips at this position, Spine at this rotation.
const math::float4 kHipsAt(0.1f, 0.9f, 0.05f, 0);
// A unit quaternion: 0.01 + 0.04 + 0.95 = 1.
const math::float4 kSpineTurn(0.1f, 0.2f, 0.0f, 0.97467943f);

// A generic avatar of five nodes, its controller playing one clip that moves the hips and turns
// the spine, and an optimized animator on "Body" at (2, 0, 0) stepped by the animator's update.
struct SkinnedBody
{
    // Holds the skeleton, its pose, the avatar constant and the name table. As the first member it
    // is destroyed last, after the destructor has removed the avatar and the animator that use
    // them.
    torvel::memory::ChainedAllocator arena{1 << 16};
    torvel::animation::AvatarConstant* constant = nullptr;
    Avatar* avatar = nullptr;
    AnimationClip* clip = nullptr;
    AnimatorController* controller = nullptr;
    GameObject* body = nullptr;
    Animator* animator = nullptr;

    // Builds from the data up: the avatar constant in the arena, the clip with its bindings, the
    // controller that plays it, and last the object with the animator. Each awake call comes after
    // the data it needs has been set.
    SkinnedBody()
    {
        torvel::skeleton::Skeleton* skeleton = torvel::skeleton::CreateSkeleton(kSkeletonNodes, 0, arena);
        torvel::skeleton::SkeletonPose* pose = torvel::skeleton::CreateSkeletonPose(skeleton, arena);
        for (std::uint32_t i = 0; i < kSkeletonNodes; ++i)
        {
            // The ID is the hash of the node's full path. Renderer hashes its bone paths the same
            // way, and that is how bones are matched to nodes.
            skeleton->m_ID[i] = torvel::processCRC32(kSkeletonPaths[i]);
            // Gives the parents -1, 0, 1, 2, 1: the spine and the left leg both hang from the
            // hips, as the paths say. Each parent comes before its children.
            skeleton->m_Node[i].m_ParentId = i == 0 ? -1 : i == 4 ? 1 : std::int32_t(i) - 1;
            // Every node gets its own offset and turn, so a matrix taken from the wrong node would
            // not match.
            pose->m_X[i].t = math::float4(0.05f * float(i), i == 0 ? 0.0f : 0.3f, 0.02f * float(i), 0);
            pose->m_X[i].q = math::normalize(math::float4(0.03f * float(i), 0, 0.05f, 1));
        }
        constant =
            torvel::animation::CreateAvatarConstant(skeleton, pose, pose, nullptr, nullptr, -1, math::xform(), arena);
        auto* names = static_cast<std::uint32_t*>(arena.Allocate(sizeof(std::uint32_t) * kSkeletonNodes, 4));
        for (std::uint32_t i = 0; i < kSkeletonNodes; ++i)
            names[i] = torvel::processCRC32(kSkeletonNames[i]);
        constant->m_SkeletonNameIDArray.Set(names);
        constant->m_SkeletonNameIDCount = kSkeletonNodes;
        avatar = static_cast<Avatar*>(Object::Produce(ClassID(Avatar)));
        avatar->Reset();
        avatar->SetName("Skinned");

        clip = static_cast<AnimationClip*>(Object::Produce(ClassID(AnimationClip)));
        clip->Reset();
        clip->SetAnimationType(2);
        torvelclips::ClipSpec spec;
        // Three position values for the hips and four quaternion values for the spine.
        spec.denseCurves = 7;
        const float frame[7] = {kHipsAt.x,    kHipsAt.y,    kHipsAt.z,   kSpineTurn.x,
                                kSpineTurn.y, kSpineTurn.z, kSpineTurn.w};
        spec.dense.assign(frame, frame + 7);
        // The second frame repeats the first, so the clip is constant and the pose does not depend
        // on the time at which it is sampled.
        spec.dense.insert(spec.dense.end(), frame, frame + 7);
        torvelclips::BuildMuscleClip(*clip, spec);
        const struct
        {
            const char* path;
            std::uint32_t attribute;
        } bound[] = {{"Hips", 1}, {"Hips/Spine", 2}};
        // The bindings must stand in the order of the curves: the hips' position takes values 0 to
        // 2 and the spine's rotation values 3 to 6.
        for (const auto& b : bound)
        {
            GenericBinding binding;
            binding.path = torvel::processCRC32(b.path);
            binding.attribute = b.attribute;
            binding.classID = kTransformBindingClassID;
            clip->GetBindingConstant().genericBindings.push_back(binding);
        }
        using namespace torvelcontrollers;
        controller = static_cast<AnimatorController*>(Object::Produce(ClassID(AnimatorController)));
        controller->Reset();
        // The controller's own allocator, so the constant built below is kept by the object that
        // uses it and not by the arena.
        torvel::memory::ChainedAllocator& a = controller->GetAllocator();
        StateMachineConstant* machine = BuildMachine(a, {StateSpec{1, {{Leaf(0), 0}}, {}}}, {});
        controller->SetControllerConstant(BuildController(a, {machine}, {LayerSpec{}}, {}), 4096);
        controller->SetAnimationClips({PPtr<AnimationClip>(clip)});
        // Awakes only once the constant and the clips are set, since the bindings are built from
        // both at this point.
        controller->AwakeFromLoad(kDidLoadFromDisk);

        body = NewGameObjectWithTransform("Body");
        body->GetTransformPtr()->SetLocalPosition(Vector3f(2, 0, 0));
        animator = static_cast<Animator*>(AddComponent(*body, ClassID(Animator), nullptr, nullptr));
        // Marks the animator as optimized: no game objects are made for the five nodes, so their
        // pose can only be read from the animator.
        animator->SetHasTransformHierarchy(false);
        avatar->SetAsset(constant, 0);
        animator->SetAvatar(avatar);
        animator->SetRuntimeAnimatorController(controller);
        animator->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    ~SkinnedBody()
    {
        // The body goes first because its animator and any skinned renderer under it refer to the
        // objects destroyed after it. The meshes follow when m_Meshes is destroyed, once no
        // renderer uses them.
        DestroyObjectHighLevel(body);
        DestroySingleObject(controller);
        DestroySingleObject(clip);
        DestroySingleObject(avatar);
    }

    void Update(float deltaTime)
    {
        std::vector<Animator*> list = {animator};
        humanoidcrowd::UpdateAnimators(list, deltaTime, nullptr);
    }

    // A skinned mesh without bone transforms under Body, one vertex per bone.
    SkinnedMeshRenderer* Renderer(const std::vector<const char*>& bonePaths)
    {
        GameObject* go = NewGameObjectWithTransform("Skin", true, body);
        go->GetTransformPtr()->SetLocalPosition(Vector3f(0, 0.5f, 0));
        Mesh* mesh = static_cast<Mesh*>(Object::Produce(ClassID(Mesh)));
        mesh->Reset();
        // Handed to m_Meshes at once, so the mesh is destroyed with this object and outlives its
        // renderer.
        m_Meshes.emplace_back(mesh);
        // Two vertices more than bones, so that even one bone gives a full triangle. Four bones
        // give six vertices and four triangles.
        const std::uint32_t count = std::uint32_t(bonePaths.size());
        std::vector<Vector3f> positions, normals(count + 2, Vector3f(0, 0, 1));
        std::vector<BoneInfluence> influences;
        std::vector<Matrix4x4f> binds;
        std::vector<std::uint32_t> hashes;
        for (std::uint32_t b = 0; b < count + 2; ++b)
        {
            positions.push_back(Vector3f(0.1f * float(b), 0.2f, -0.1f));
            // The two extra vertices wrap round: with four bones, vertices 4 and 5 belong to bones
            // 0 and 1.
            const int bone = int(b % count);
            influences.push_back({{1, 0, 0, 0}, {bone, 0, 0, 0}});
        }
        for (std::uint32_t b = 0; b < count; ++b)
        {
            Matrix4x4f bind;
            // Turned, moved and unevenly scaled, so multiplying the matrices in the wrong order
            // changes the result.
            bind.SetTRS(Vector3f(-0.1f * float(b), -0.3f, 0.2f), Quaternionf(0, 0.6f, 0, 0.8f), Vector3f(1, 1.5f, 1));
            binds.push_back(bind);
            // Entry b of the hashes and of the bind poses describes the same bone, so the two must
            // be filled together.
            hashes.push_back(torvel::processCRC32(bonePaths[b]));
        }
        mesh->SetVertices(positions.data(), count + 2);
        mesh->SetNormals(normals.data(), count + 2);
        std::vector<std::uint32_t> triangles;
        // The bound comes to i < count, one triangle for each bone, and the last index used is
        // count + 1, the last vertex.
        for (std::uint32_t i = 0; i + 2 < count + 2; ++i)
            triangles.insert(triangles.end(), {i, i + 1, i + 2});
        mesh->SetIndices(triangles.data(), std::uint32_t(triangles.size()), 0, kPrimitiveTriangles);
        mesh->SetSkin(influences.data(), count + 2);
        mesh->SetBindPoses(binds);
        mesh->SetBoneNameHashes(hashes);
        auto* renderer =
            static_cast<SkinnedMeshRenderer*>(AddComponent(*go, ClassID(SkinnedMeshRenderer), nullptr, nullptr));
        renderer->SetMesh(mesh);
        renderer->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        renderer->BecameVisible();
        return renderer;
    }
    struct MeshDeleter
    {
        void operator()(Mesh* mesh) const { DestroySingleObject(mesh); }
    };
    // Scene objects are released through DestroySingleObject, hence the deleter instead of a plain
    // delete.
    std::vector<std::unique_ptr<Mesh, MeshDeleter>> m_Meshes;
};
} // namespace

TEST_F(PlayerAvatars, ABonelessSkinnedMeshTakesItsMatricesFromTheAnimatorsPose)
{
    IAnimation* installed = GetAnimationInterface();
    ASSERT_NE(nullptr, installed) << "the player registers the animation module";
    // Only made here. It takes part once SetAnimationInterface installs it, so the setup and the
    // first update run on the real module.
    RecordingSkinJobs recording(*installed);
    SkinnedBody body;
    ASSERT_TRUE(body.animator->HasControllerState());
    // The global pose is written by an update, so one must run before the pose is asked for.
    body.Update(1.0f / 30);
    // Points to the animator's own pose. No update follows in this test, so the values compared
    // below are those the skin job read.
    const auto* pose =
        static_cast<const torvel::skeleton::SkeletonPose*>(installed->GetGlobalSpaceSkeletonPose(*body.animator));
    ASSERT_NE(nullptr, pose) << "the animator's write step left a global pose";
    // The clip placed the hips under Body at (2, 0, 0).
    EXPECT_NEAR(2.0f + kHipsAt.x, pose->m_X[1].t.x, 1e-6f);
    EXPECT_NEAR(kHipsAt.y, pose->m_X[1].t.y, 1e-6f);

    // The bones are listed out of node order on purpose: a mapping that merely counted up would
    // give 0, 1, 2, 3 instead of 2, 1, 3, 4.
    SkinnedMeshRenderer* renderer = body.Renderer({"Hips/Spine", "Hips", "Hips/Spine/Head", "Hips/LeftLeg"});
    SetAnimationInterface(&recording);
    RecordingSkinJobs::s_Jobs.clear();
    dynamic_array<SkinnedMeshRenderer*> deformed(kMemTempAlloc);
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshRenderer::kSkinPassRegular, &deformed);
    // Restored before the next assertion, because a failed one returns from the test and destroys
    // the recorder while the player would still point to it.
    SetAnimationInterface(installed);
    ASSERT_EQ(1u, deformed.size());
    EXPECT_EQ(renderer, deformed[0]);
    const std::vector<std::uint16_t> expectedIndices = {2, 1, 3, 4};
    ASSERT_EQ(expectedIndices.size(), renderer->GetCachedBoneIndices().size());
    for (std::size_t i = 0; i < expectedIndices.size(); ++i)
        EXPECT_EQ(expectedIndices[i], renderer->GetCachedBoneIndices()[i]) << i;
    ASSERT_EQ(1u, RecordingSkinJobs::s_Jobs.size()) << "one skin job for the one mesh";
    const RecordingSkinJobs::Job& job = RecordingSkinJobs::s_Jobs[0];
    ASSERT_EQ(expectedIndices, job.indices);
    for (std::size_t b = 0; b < job.out.size(); ++b)
    {
        // The expected matrix is worked out apart from the job, in double precision, from the
        // recorded root and bind pose and the animator's node. Bone 0 uses node 2, the spine.
        const Matrix expected =
            Multiply(Multiply(FromFloat(job.root), TRS(pose->m_X[expectedIndices[b]])), FromFloat(job.binds[b]));
        for (int e = 0; e < 16; ++e)
            EXPECT_NEAR(expected.m[e], job.out[b][e], 1e-5) << "bone " << b << " element " << e;
    }

    // On the main thread the bones' world matrices are the pose's nodes.
    Matrix4x4f world[4];
    // Neither the root nor the bind poses enter here, unlike in the skin job, so the node's
    // transform alone is expected.
    ASSERT_TRUE(renderer->CalculateAnimatedPoses(world, 4));
    for (std::size_t b = 0; b < 4; ++b)
    {
        const Matrix expected = TRS(pose->m_X[expectedIndices[b]]);
        for (int e = 0; e < 16; ++e)
            EXPECT_NEAR(expected.m[e], world[b][e], 1e-5) << "bone " << b << " element " << e;
    }
}

TEST_F(PlayerAvatars, ABoneHashTheSkeletonLacksReportsTheAvatarAndDropsTheBinding)
{
    SkinnedBody body;
    body.Update(1.0f / 30);
    // "Hips" is a node of the skeleton and "Hips/Tail" is not, so one unknown bone among known
    // ones is enough to reach the error.
    SkinnedMeshRenderer* renderer = body.Renderer({"Hips", "Hips/Tail"});
    LogCapture log;
    dynamic_array<SkinnedMeshRenderer*> deformed(kMemTempAlloc);
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshRenderer::kSkinPassRegular, &deformed);
    // The name in brackets is the one the avatar was given in SkinnedBody. A count of 1 also rules
    // out one message for each bone.
    EXPECT_EQ(1, LogCapture::Count("The input bones do not match the skeleton of the Avatar(Skinned).\n"
                                   "Please check if the Avatar is generated in optimized mode, or if the Avatar is "
                                   "valid for the attached SkinnedMeshRenderer."))
        << LogCapture::All();
    // The index found for "Hips" is not kept either: the binding goes as a whole, and the mesh is
    // left out of the deformed list.
    EXPECT_TRUE(renderer->GetCachedBoneIndices().empty()) << "the renderer dropped its binding";
    EXPECT_TRUE(deformed.empty());
}
