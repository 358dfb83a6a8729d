// Avatars and animator bindings in the running player: the scene of make-animation-fixtures
// with a hand-assembled avatar loads through the persistent manager and repairs its human index
// array; its two clips laid over one value layout bind the Light of root/a/b, and a written value
// reaches the light, and a written field of a test component awakes it once; a user of the avatar
// hears the scene unload while the constant is still there; 64 hierarchies written by the player's
// job workers match a single thread and are notified only on the main thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/AnimatorGenericBindings.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/UserList.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/torvel/animation/avatar.h"
#include "Runtime/torvel/crc32.h"
#include "Runtime/torvel/generic/valuearray.h"
#include "tests/Acceptance/AnimationFixtures.h"
#include "tests/Acceptance/FoundObjects.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/AnimationBindingProbe.h"
#include "tests/Support/TorvelClips.h"

namespace
{
// What the avatar's user heard: per message, whether the watched avatar still held its constant.
std::vector<bool> gAvatarHeard;
// Non-null just while AUserHearsTheSceneUnloadBeforeTheConstantIsFreed loads the other scene. It
// is a borrowed pointer, so that test clears it as soon as the load returns and the avatar is
// gone.
Avatar* gWatchedAvatar = nullptr;
// Samples the avatar at the moment the message arrives, because after the unload there is nothing
// left to look at. A message that comes with no avatar watched, or with its constant already gone,
// is recorded as false.
void HearAvatar(void*, int, MessageData&)
{
    gAvatarHeard.push_back(gWatchedAvatar != nullptr && gWatchedAvatar->GetAsset() != nullptr);
}
// Passed below as the probe class's initialize callback. It ties kDidModifyAvatar to HearAvatar
// for every component of that class, so a test needs just a probe and a user list to listen.
void InitializeProbeClass()
{
    GameObject::RegisterMessageHandler(ClassID_AnimationBindingProbe, kDidModifyAvatar, &HearAvatar, 0);
}
} // namespace

namespace accept
{
// The test component joins the player's classes before the engine starts; it hears the avatar's
// messages like any engine user.
void RegisterTestScripts()
{
    RegisterInitializeClassCallback(ClassID_AnimationBindingProbe, &AnimationBindingProbe::RegisterClass,
                                    &InitializeProbeClass, nullptr, nullptr);
}
} // namespace accept

namespace
{
// The fixture writer's command line and both scene paths go through this one folder, so the tests
// load what the writer wrote. The static is computed at the first call and kept.
const std::string& FixtureFolder()
{
    static const std::string folder = testfolders::SuitePath("fixtures");
    return folder;
}
std::string ScenePath()
{
    return (std::filesystem::path(FixtureFolder()) / accept::kAvatarBindingScene).string();
}
std::string OtherScenePath()
{
    return (std::filesystem::path(FixtureFolder()) / accept::kControllerScene).string();
}

// Turns a path id inside a scene file into an object: the persistent manager maps the pair to an
// instance id, and the PPtr resolves that id. The path must name the file the scene was loaded
// from. Callers assert on null before they use the result.
template <class T> T* Resolve(const std::string& path, int pathID)
{
    PPtr<T> object;
    object.SetInstanceID(GetPersistentManager().GetInstanceIDFromPathAndFileID(path, pathID));
    return object.Resolve();
}

class PlayerAvatarBindings : public ::testing::Test
{
protected:
    // Runs once for the suite. Exit status 0 of the fixture writer counts as success, and the &&
    // keeps the player from starting without a fixture. The outcome is stored in the two flags,
    // and SetUp turns a failure into a failed assertion in each test.
    static void SetUpTestSuite()
    {
        const std::string command = std::string(KESTO_MAKE_ANIMATION_FIXTURES) + " " + FixtureFolder();
        s_Written = std::system(command.c_str()) == 0;
        s_Launched = s_Written && accept::LaunchPlayer(accept::DeviceOptions(), false);
    }
    // Loads the scene anew for each test, since tests change the light, add components to b or
    // leave the other scene loaded. No test may rely on objects resolved in an earlier one.
    void SetUp() override
    {
        ASSERT_TRUE(s_Launched) << "the fixture was not written or the player did not start";
        accept::LoadScene(ScenePath());
    }
    static inline bool s_Written = false;
    static inline bool s_Launched = false;
};
} // namespace

TEST_F(PlayerAvatarBindings, TheSceneAvatarReadsRepairedHumanWithItsFirstText)
{
    Avatar* avatar = Resolve<Avatar>(ScenePath(), accept::kAvatarPathID);
    ASSERT_NE(nullptr, avatar);
    ASSERT_NE(nullptr, avatar->GetAsset());
    EXPECT_STREQ("Hero", avatar->GetName());
    EXPECT_TRUE(avatar->IsHuman());
    // at() reads without inserting, where operator[] could add a missing key and upset the count
    // checked next.
    EXPECT_EQ("first", avatar->GetTOS().at(7));
    EXPECT_EQ(2u, avatar->GetTOS().size());
    avatar->CheckConsistency();
    const torvel::animation::AvatarConstant& constant = *avatar->GetAsset();
    // Must be an ASSERT: the loop below reads five entries, and a shorter array would be read past
    // its end.
    ASSERT_EQ(5u, constant.m_HumanSkeletonIndexCount);
    // The whole array after the repair, position by position: index 3 must hold -1, and index 4
    // must hold 1, so a right set of values in the wrong order fails too.
    const int32_t expected[] = {0, 2, 4, -1, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expected[i], constant.m_HumanSkeletonIndexArray[i]) << i;
}

TEST_F(PlayerAvatarBindings, TwoClipsShareSlotsAndBindTheLightOfTheirPath)
{
    AnimationClip* first = Resolve<AnimationClip>(ScenePath(), accept::kFirstBindingClip);
    AnimationClip* second = Resolve<AnimationClip>(ScenePath(), accept::kSecondBindingClip);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    // The controller, the binding set and the animator bindings are all built in this allocator,
    // so it has to outlive them. It is declared first and the two binding objects are destroyed
    // before the test returns.
    torvel::memory::ChainedAllocator allocator(1 << 16);
    torvel::animation::ControllerConstant* controller = controllerfixtures::RichController(allocator);
    AnimationSetBindings* set =
        CreateAnimationSetBindings(controller, {PPtr<AnimationClip>(first), PPtr<AnimationClip>(second)}, allocator);
    ASSERT_NE(nullptr, set);
    // Each clip animates the same three fields, so two clips of three curves share 3 slots instead
    // of taking 6.
    ASSERT_EQ(3u, set->floatBindingCount);
    // Each clip's index arrays point at its own curve of each field.
    const int firstOrder[3] = {0, 1, 2}, secondOrder[3] = {2, 0, 1};
    // The slot order is not assumed: each slot is identified by its attribute hash, then looked up
    // in both clips. For field 0 the first clip has it at curve 0 and the second at curve 1, as
    // secondOrder is {2, 0, 1}; so that slot must read 0 for clip 0 and 1 for clip 1.
    for (uint32_t slot = 0; slot < 3; ++slot)
    {
        int field = -1;
        for (int f = 0; f < 3; ++f)
            if (set->floatBindings[slot].attribute == torvel::processCRC32(accept::kBindingFields[f]))
                field = f;
        ASSERT_NE(-1, field);
        for (int c = 0; c < 3; ++c)
        {
            // Both orders are permutations of 0 to 2, so over the three values of c each clip is
            // checked exactly once per slot.
            if (firstOrder[c] == field)
            {
                EXPECT_EQ(c, set->animationSet->m_ClipConstArray[0].m_Bindings.m_FloatIndex[slot]);
            }
            if (secondOrder[c] == field)
            {
                EXPECT_EQ(c, set->animationSet->m_ClipConstArray[1].m_Bindings.m_FloatIndex[slot]);
            }
        }
    }

    GameObject* root = accept::FindNamed<GameObject>(ClassID(GameObject), "root");
    ASSERT_NE(nullptr, root);
    // Walks root, a, b by first child, so the fixture must keep that branch first at both levels.
    Transform& b = root->GetTransformPtr()->GetChild(0).GetChild(0);
    Light* light = b.GetGameObject().QueryComponent<Light>();
    ASSERT_NE(nullptr, light);
    // The set knows paths as hashes; this call ties it to the objects under one root. Paths are
    // relative to that root, which is why the light of root/a/b is expected under the hash of
    // "a/b".
    AnimatorGenericBindingConstant* bindings =
        CreateAnimatorGenericBindings(*set, *root->GetTransformPtr(), nullptr, controller, false, allocator);
    int intensity = -1;
    for (uint32_t i = 0; i < 3; ++i)
        if (set->floatBindings[i].attribute == torvel::processCRC32("m_Intensity"))
            intensity = static_cast<int>(i);
    ASSERT_NE(-1, intensity);
    const BoundCurve& curve = bindings->floatCurves[intensity];
    EXPECT_EQ(torvel::processCRC32("a/b"), set->floatBindings[intensity].path);
    EXPECT_EQ(kGenericBindFloat, curve.bindKind);
    EXPECT_EQ(light, curve.target);
    // Starts from a value other than 0.5, so that the first write is a real change and returns
    // true. The second write finds 0.5 already there and returns false.
    light->SetIntensity(1.0F);
    EXPECT_TRUE(SetBoundCurveFloatValue(curve, 0.5F));
    EXPECT_FALSE(SetBoundCurveFloatValue(curve, 0.5F));
    EXPECT_FLOAT_EQ(0.5F, light->GetIntensity());
    // Bindings go before the set they were created from; the other tests keep the same order.
    DestroyAnimatorGenericBindings(bindings, allocator);
    DestroyAnimationSetBindings(set, allocator);
}

namespace
{
// Input of one job. It owns nothing: the constants, the values and the struct itself must stay
// alive until the group has been waited for.
struct HierarchyWrite
{
    const AnimatorGenericBindingConstant* bindings;
    const torvel::ValueArray* values;
};
// Has the signature the scheduler takes and is also called directly for the single-threaded run,
// so both runs share one code path. Each job writes to its own hierarchy, so no two jobs touch the
// same transform. The result is unused, hence null.
void* WriteHierarchy(void* data)
{
    auto* job = static_cast<HierarchyWrite*>(data);
    SetGenericTransformPropertyValues(*job->bindings, *job->values, nullptr);
    return nullptr;
}

// 64 hierarchies root/a/b with their own constants and values, written by jobs of `scheduler`
// (or on this thread), then notified on the main thread. Returns b's world positions and whether
// any transform was marked changed during the jobs, and whether every written one was after.
struct HierarchyRun
{
    std::vector<Vector3f> positions;
    bool changedDuringJobs = false;
    bool allChangedAfter = true;
};
// Works in strict phases: build all hierarchies, clear the change flags, write, sample the flags,
// notify on this thread, sample again, then read positions and destroy. Sampling between the write
// and the notification is what shows that the jobs themselves mark nothing. A null scheduler means
// the writes run on the calling thread.
HierarchyRun WriteHierarchies(const AnimationSetBindings& set, torvel::animation::ControllerConstant* controller,
                              JobScheduler* scheduler, torvel::memory::Allocator& allocator)
{
    constexpr int kHierarchies = 64;
    std::vector<GameObject*> roots;
    std::vector<Transform*> written;
    std::vector<AnimatorGenericBindingConstant*> constants;
    // Sized up front and never grown, because the jobs receive pointers to its elements.
    std::vector<HierarchyWrite> jobs(kHierarchies);
    for (int h = 0; h < kHierarchies; ++h)
    {
        GameObject* root = NewGameObjectWithTransform("root");
        GameObject* a = NewGameObjectWithTransform("a", true, root);
        GameObject* b = NewGameObjectWithTransform("b", true, a);
        roots.push_back(root);
        // Root is left out: the clip binds just a and b, so root is never written and would make
        // allChangedAfter false.
        written.push_back(a->GetTransformPtr());
        written.push_back(b->GetTransformPtr());
        constants.push_back(
            CreateAnimatorGenericBindings(set, *root->GetTransformPtr(), nullptr, controller, false, allocator));
        torvel::ValueArray* v = CreateValueArray(constants.back()->controllerBindings->valuesConstant, allocator);
        // Slot 0 of the positions drives b and slot 0 of the quaternions drives a. Hierarchy 3
        // gets position (3, 1.5, 1) and quaternion (0, 3, 0, 1). The world position of b depends
        // on both, so losing either write can show in the result.
        v->m_PositionValues[0] = math::float4(float(h), 0.5f * float(h), 1, 0);
        v->m_QuaternionValues[0] = math::float4(0, float(h % 5), 0, 1);
        jobs[h] = {constants.back(), v};
    }
    // Building and parenting may have set the flags; without this reset the check after the jobs
    // would measure the setup.
    for (Transform* t : written)
        t->SetHasChanged(false);
    if (scheduler != nullptr)
    {
        // The group is announced with 64 jobs, and the loop submits exactly that many. The two
        // counts must stay equal.
        const JobScheduler::JobGroupID group = scheduler->BeginGroup(kHierarchies);
        for (HierarchyWrite& job : jobs)
            scheduler->SubmitJob(group, &WriteHierarchy, &job, nullptr);
        // Nothing below may run earlier: the transforms are read next, and the jobs still point
        // into the local vectors.
        scheduler->WaitForGroup(group);
    }
    else
        for (HierarchyWrite& job : jobs)
            WriteHierarchy(&job);
    HierarchyRun run;
    for (Transform* t : written)
        run.changedDuringJobs = run.changedDuringJobs || t->GetHasChanged();
    AvatarBindingConstant noAvatar{};
    for (int h = 0; h < kHierarchies; ++h)
        SetTransformPropertyApplyMainThread(*roots[h]->GetTransformPtr(), *constants[h], noAvatar);
    for (Transform* t : written)
        run.allChangedAfter = run.allChangedAfter && t->GetHasChanged();
    for (int h = 0; h < kHierarchies; ++h)
    {
        // The position has to be read while the hierarchy exists, and the bindings are released
        // before the objects they point to.
        run.positions.push_back(roots[h]->GetTransformPtr()->GetChild(0).GetChild(0).GetPosition());
        DestroyAnimatorGenericBindings(constants[h], allocator);
        DestroyObjectHighLevel(roots[h]);
    }
    return run;
}
} // namespace

TEST_F(PlayerAvatarBindings, HierarchiesWrittenByThePlayersWorkersMatchASingleThreadAndNotifyAfter)
{
    torvel::memory::ChainedAllocator allocator(1 << 20);
    torvel::animation::ControllerConstant* controller = controllerfixtures::RichController(allocator);
    auto* clip = static_cast<AnimationClip*>(Object::Produce(ClassID(AnimationClip)));
    clip->Reset();
    torvelclips::ClipSpec spec;
    // Seven curves: three for the position of b and four for the rotation quaternion of a.
    spec.denseCurves = 7;
    spec.dense.assign(7, 0.0f);
    torvelclips::BuildMuscleClip(*clip, spec);
    for (const char* path : {"a/b", "a"})
    {
        GenericBinding binding;
        binding.path = torvel::processCRC32(path);
        // The second character tells the two paths apart: it is '/' in "a/b" and the terminating
        // zero in "a".
        binding.attribute = path[1] == '/' ? 1 : 2; // b's position, a's rotation
        binding.classID = kTransformBindingClassID;
        clip->GetBindingConstant().genericBindings.push_back(binding);
    }
    AnimationSetBindings* set = CreateAnimationSetBindings(controller, {PPtr<AnimationClip>(clip)}, allocator);
    ASSERT_NE(nullptr, set);
    ASSERT_EQ(2u, set->transformBindingCount);

    ASSERT_NE(nullptr, GetJobSchedulerPtr()) << "the player starts its job scheduler";
    // Both runs build fresh hierarchies from the same set and the same values, so their positions
    // can be compared index by index, with no tolerance given.
    const HierarchyRun alone = WriteHierarchies(*set, controller, nullptr, allocator);
    const HierarchyRun workers = WriteHierarchies(*set, controller, GetJobSchedulerPtr(), allocator);
    EXPECT_FALSE(workers.changedDuringJobs) << "the jobs notify nobody";
    EXPECT_TRUE(workers.allChangedAfter) << "every written transform is notified on the main thread";
    ASSERT_EQ(alone.positions.size(), workers.positions.size());
    for (size_t i = 0; i < alone.positions.size(); ++i)
        EXPECT_EQ(alone.positions[i], workers.positions[i]) << i;
    // Guards the comparison above, which would also pass if no value had been written and all
    // hierarchies stood at one place.
    EXPECT_NE(alone.positions[1], alone.positions[2]) << "each hierarchy has its own values";
    DestroyAnimationSetBindings(set, allocator);
    DestroySingleObject(clip);
}

// The avatar's user hears the scene unload while the avatar still holds its constant.
TEST_F(PlayerAvatarBindings, AUserHearsTheSceneUnloadBeforeTheConstantIsFreed)
{
    Avatar* avatar = Resolve<Avatar>(ScenePath(), accept::kAvatarPathID);
    ASSERT_NE(nullptr, avatar);
    GameObject* listener = NewGameObjectWithTransform("AvatarListener");
    Component* user = AddComponent(*listener, ClassID_AnimationBindingProbe, nullptr, nullptr);
    ASSERT_NE(nullptr, user);
    // Without this the listener would be unloaded along with the scene, and could not be relied on
    // to hear the avatar's message.
    DontDestroyOnLoad(listener->GetInstanceID());
    auto* users = new UserList(*user);
    avatar->GetUserList().AddUser(*users);
    // The record is global, so it is emptied after the user is added and just before the load; the
    // count of 1 below then covers the unload alone.
    gAvatarHeard.clear();
    gWatchedAvatar = avatar;
    // Taken while the avatar exists: after the load the pointer may not be dereferenced, but the
    // id can still be looked up.
    const int avatarID = avatar->GetInstanceID();

    accept::LoadScene(OtherScenePath());
    gWatchedAvatar = nullptr;
    EXPECT_EQ(nullptr, Object::IDToPointer(avatarID)) << "the scene's avatar went with the scene";
    ASSERT_EQ(1u, gAvatarHeard.size());
    EXPECT_TRUE(gAvatarHeard[0]) << "the constant was still readable";
    // The list was built on the listener's component, so it goes before the listener.
    delete users;
    DestroyObjectHighLevel(listener);
}

// A field of a component on b bound through the scene's hierarchy: the write changes it and
// awakes the component once; writing the same value again does neither.
TEST_F(PlayerAvatarBindings, AWrittenFieldAwakesItsComponentOnce)
{
    GameObject* root = accept::FindNamed<GameObject>(ClassID(GameObject), "root");
    ASSERT_NE(nullptr, root);
    GameObject& b = root->GetTransformPtr()->GetChild(0).GetChild(0).GetGameObject();
    auto* probe = static_cast<AnimationBindingProbe*>(AddComponent(b, ClassID_AnimationBindingProbe, nullptr, nullptr));
    ASSERT_NE(nullptr, probe);

    torvel::memory::ChainedAllocator allocator(1 << 16);
    torvel::animation::ControllerConstant* controller = controllerfixtures::RichController(allocator);
    auto* clip = static_cast<AnimationClip*>(Object::Produce(ClassID(AnimationClip)));
    clip->Reset();
    torvelclips::ClipSpec spec;
    spec.denseCurves = 1;
    spec.dense.assign(1, 0.0f);
    torvelclips::BuildMuscleClip(*clip, spec);
    GenericBinding binding;
    binding.path = torvel::processCRC32("a/b");
    // This field is the probe's m_Values[1], where the written 0.5 is checked below.
    binding.attribute = torvel::processCRC32("m_B");
    binding.classID = ClassID_AnimationBindingProbe;
    clip->GetBindingConstant().genericBindings.push_back(binding);
    AnimationSetBindings* set = CreateAnimationSetBindings(controller, {PPtr<AnimationClip>(clip)}, allocator);
    ASSERT_NE(nullptr, set);
    ASSERT_EQ(1u, set->floatBindingCount);
    AnimatorGenericBindingConstant* bindings =
        CreateAnimatorGenericBindings(*set, *root->GetTransformPtr(), nullptr, controller, false, allocator);
    ASSERT_EQ(1u, bindings->floatCurveCount);
    EXPECT_EQ(kGenericBindFloat, bindings->floatCurves[0].bindKind);
    EXPECT_EQ(probe, bindings->floatCurves[0].target);

    torvel::ValueArray* values = CreateValueArray(bindings->controllerBindings->valuesConstant, allocator);
    values->m_FloatValues[0] = 0.5f;
    // Adding the component and binding it may have counted awakes already; the reset leaves just
    // those of the two writes.
    probe->animationAwakes = 0;
    // The first call changes the field to 0.5 and brings the count to 1. The second finds 0.5 in
    // place, so the count stays 1.
    SetGenericFloatPropertyValues(*bindings, *values);
    EXPECT_EQ(0.5f, probe->m_Values[1]);
    EXPECT_EQ(1, probe->animationAwakes);
    SetGenericFloatPropertyValues(*bindings, *values);
    EXPECT_EQ(1, probe->animationAwakes) << "an unchanged value awakes nobody";

    DestroyAnimatorGenericBindings(bindings, allocator);
    DestroyAnimationSetBindings(set, allocator);
    DestroySingleObject(clip);
    // The probe was added to the scene's own b, so just the component is destroyed, after the
    // bindings that target it.
    DestroyObjectHighLevel(probe);
}
