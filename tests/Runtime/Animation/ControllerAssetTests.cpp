// The controller assets in use: class registration of the base and the concrete controller,
// awake with its clip links and bindings (once), names by id, a clip's change relayed to the
// controller's users once per link, and destruction telling the users twice, first while the
// constant can still be read.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationSetBindings.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/PlaceholderClasses.h"
#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/torvel/animation/avatar.h"
#include "Runtime/torvel/animation/controllerconstant.h"
#include "tests/Support/ControllerFixtures.h"
#include "tests/Support/TransferBytes.h"

using torvel::animation::ControllerConstant;

namespace
{
// What the users heard: per notice, the layer count of the watched constant when it was still
// to be read (the first notice), -1 for later ones.
std::vector<int> gHeard;
// Points at the constant itself, not at the controller, so it is good until the controller frees
// its constant. The test that merely counts relayed notices sets it to null.
const ControllerConstant* gWatched = nullptr;
void HearController(void*, int, MessageData&)
{
    // Only the first notice since gHeard was last cleared reads the constant; later ones may come
    // after it is freed and record -1. Tests therefore clear gHeard before each phase they count.
    gHeard.push_back(gHeard.empty() && gWatched != nullptr ? int(gWatched->m_LayerCount) : -1);
}

class ControllerEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
        GameObject::InitializeMessageIdentifiers();
        Object::CallInitializeClass();
        // Any object with a user list can use a controller; avatars stand for the animators.
        GameObject::RegisterMessageHandler(ClassID(Avatar), kDidModifyAnimatorController, &HearController, 0);
        GameObject::InitializeMessageHandlers();
    }
};
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ControllerEnvironment());

// The cast is unchecked, so T has to match classID, and the class must be concrete: Produce gives
// null for an abstract one. Awake is left to the caller.
template <class T> T* New(int classID)
{
    auto* object = static_cast<T*>(Object::Produce(classID));
    object->Reset();
    return object;
}

// A controller read from the bytes of one without a constant: every count 0.
AnimatorController* ReadEmptyController()
{
    AnimatorController* source = New<AnimatorController>(ClassID(AnimatorController));
    // A fresh controller has no constant at all, but writing it and reading the bytes back yields
    // one whose counts are 0. That is how the tests tell an empty constant from a null one.
    const std::vector<UInt8> bytes = WriteToBytes(*source);
    DestroySingleObject(source);
    AnimatorController* read = New<AnimatorController>(ClassID(AnimatorController));
    ReadBackFromBytes(*read, bytes);
    return read;
}

// A controller holding the two-layer constant of the fixtures and the given clips.
AnimatorController* RichController(const std::vector<AnimationClip*>& clips)
{
    AnimatorController* controller = New<AnimatorController>(ClassID(AnimatorController));
    // Built with the controller's own allocator, so the constant must not be used after the
    // controller is gone.
    controller->SetControllerConstant(controllerfixtures::RichController(controller->GetAllocator()), 8192);
    std::vector<PPtr<AnimationClip>> references;
    for (AnimationClip* clip : clips)
        references.push_back(PPtr<AnimationClip>(clip));
    // Order and duplicates of the clip list are kept, since links and bindings count per entry.
    // Nothing is linked until AwakeFromLoad.
    controller->SetAnimationClips(references);
    return controller;
}

TEST(ControllerClasses, TheBaseIsAbstractAndTheControllerDerivesFromIt)
{
    EXPECT_EQ(nullptr, Object::Produce(ClassID(RuntimeAnimatorController)));
    EXPECT_EQ(ClassID(NamedObject), Object::GetSuperClassID(ClassID(RuntimeAnimatorController)));
    EXPECT_EQ(ClassID(RuntimeAnimatorController), Object::GetSuperClassID(ClassID(AnimatorController)));
    EXPECT_EQ(ClassID(RuntimeAnimatorController), Object::GetSuperClassID(ClassID(AnimatorOverrideController)));
    // The numbers are pinned apart from the hierarchy, so renumbering a class fails here even if
    // the names still fit together.
    EXPECT_EQ(93, ClassID(RuntimeAnimatorController));
    EXPECT_EQ(91, ClassID(AnimatorController));
}

TEST(ControllerAwake, AnEmptyConstantAwakesWithBindingsOverNoClips)
{
    AnimatorController* controller = ReadEmptyController();
    ASSERT_NE(nullptr, controller->GetAsset());
    EXPECT_EQ(nullptr, controller->GetAnimationSetBindings()) << "nothing before awake";
    controller->AwakeFromLoad(kDidLoadFromDisk);
    AnimationSetBindings* bindings = controller->GetAnimationSetBindings();
    ASSERT_NE(nullptr, bindings);
    ASSERT_NE(nullptr, bindings->animationSet);
    EXPECT_EQ(0u, bindings->animationSet->m_ClipCount);
    EXPECT_EQ(0u, bindings->floatBindingCount);
    EXPECT_EQ(0u, controller->GetClipLinks().GetSize());
    DestroySingleObject(controller);
}

TEST(ControllerAwake, WithoutAConstantTheBindingsStayNull)
{
    AnimatorController* controller = New<AnimatorController>(ClassID(AnimatorController));
    AnimationClip* clip = New<AnimationClip>(ClassID(AnimationClip));
    // The clip is listed all the same, which shows that awake without a constant skips the linking
    // as well as the bindings.
    controller->SetAnimationClips({PPtr<AnimationClip>(clip)});
    controller->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(nullptr, controller->GetAsset());
    EXPECT_EQ(nullptr, controller->GetAnimationSetBindings());
    EXPECT_EQ(0u, controller->GetClipLinks().GetSize()) << "no clip is linked either";
    DestroySingleObject(controller);
    DestroySingleObject(clip);
}

TEST(ControllerAwake, ClipsAreLinkedPerEntryMissingOnesSkippedAndASecondAwakeChangesNothing)
{
    AnimationClip* clip = New<AnimationClip>(ClassID(AnimationClip));
    AnimationClip* gone = New<AnimationClip>(ClassID(AnimationClip));
    // Taken while the clip lives. Afterwards the id resolves to no object, which makes the
    // reference below a missing one rather than a null one.
    const int goneID = gone->GetInstanceID();
    DestroySingleObject(gone);
    AnimatorController* controller = RichController({clip, clip});
    std::vector<PPtr<AnimationClip>> clips = controller->GetAnimationClips();
    PPtr<AnimationClip> missing;
    missing.SetInstanceID(goneID);
    clips.insert(clips.begin() + 1, missing);
    controller->SetAnimationClips(clips);

    controller->AwakeFromLoad(kDidLoadFromDisk);
    AnimationSetBindings* bindings = controller->GetAnimationSetBindings();
    ASSERT_NE(nullptr, bindings);
    // The list is clip, missing, clip. The set counts three, so a missing clip does not shift
    // those behind it; the links count two, one for each entry that resolves.
    EXPECT_EQ(3u, bindings->animationSet->m_ClipCount) << "the set keeps one entry per listed clip";
    EXPECT_EQ(2u, controller->GetClipLinks().GetSize()) << "the clip twice, the missing one not";
    EXPECT_EQ(2u, clip->GetUserList().GetSize());

    AnimationClip* later = New<AnimationClip>(ClassID(AnimationClip));
    clips.push_back(PPtr<AnimationClip>(later));
    controller->SetAnimationClips(clips);
    // The bindings exist already, so this awake changes nothing: the fourth entry, later, gets
    // neither a place in the set nor a link.
    controller->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_EQ(bindings, controller->GetAnimationSetBindings());
    EXPECT_EQ(2u, controller->GetClipLinks().GetSize());
    EXPECT_EQ(0u, later->GetUserList().GetSize());

    // Linking can also be asked for on its own. The two old links go, then clip, clip and later
    // are linked: 3, where adding without clearing would give 5.
    controller->RegisterAnimationClips();
    EXPECT_EQ(3u, controller->GetClipLinks().GetSize()) << "registering again clears the old links first";
    DestroySingleObject(controller);
    EXPECT_EQ(0u, clip->GetUserList().GetSize()) << "the controller's links go with it";
    DestroySingleObject(clip);
    DestroySingleObject(later);
}

TEST(ControllerNames, StringFromIDLooksUpTheTable)
{
    AnimatorController* controller = New<AnimatorController>(ClassID(AnimatorController));
    // GetTOS hands out the live table, so names can be looked up with neither a constant nor an
    // awake.
    controller->GetTOS()[0x10] = "Base Layer";
    controller->GetTOS()[0x5000] = "Idle";
    const struct
    {
        std::uint32_t id;
        const char* name;
    } cases[] = {{0x10, "Base Layer"}, {0x5000, "Idle"}, {0x11, ""}, {0, ""}};
    // The lookup goes through the const base, as it would for code that knows no concrete
    // controller. An id without an entry, such as 0x11, yields empty text.
    const RuntimeAnimatorController& base = *controller;
    for (const auto& c : cases)
        EXPECT_EQ(c.name, base.StringFromID(c.id)) << c.id;
    DestroySingleObject(controller);
}

TEST(ControllerUsers, AClipListedTwiceRelaysItsChangeTwice)
{
    AnimationClip* clip = New<AnimationClip>(ClassID(AnimationClip));
    AnimationClip* other = New<AnimationClip>(ClassID(AnimationClip));
    AnimatorController* controller = RichController({clip, other, clip});
    controller->AwakeFromLoad(kDidLoadFromDisk);
    Avatar* user = New<Avatar>(ClassID(Avatar));
    // Users of the controller are kept apart from its links to clips: a clip's message arrives
    // over the links and goes on to these users as kDidModifyAnimatorController.
    controller->GetObjectUsers().AddUser(user->GetUserList());
    gHeard.clear();
    gWatched = nullptr;
    clip->NotifyObjectUsers(kDidModifyMotion);
    // One user, but clip is linked twice, so its change arrives 2 x 1 times; other has one link
    // and is heard once.
    EXPECT_EQ(2u, gHeard.size());
    gHeard.clear();
    other->NotifyObjectUsers(kDidModifyMotion);
    EXPECT_EQ(1u, gHeard.size());
    DestroySingleObject(user);
    gHeard.clear();
    clip->NotifyObjectUsers(kDidModifyMotion);
    EXPECT_TRUE(gHeard.empty()) << "a user that went is no longer told";
    DestroySingleObject(controller);
    DestroySingleObject(clip);
    DestroySingleObject(other);
}

TEST(ControllerUsers, DestructionTellsEachUserTwiceFirstWhileTheConstantIsReadable)
{
    AnimationClip* clip = New<AnimationClip>(ClassID(AnimationClip));
    AnimatorController* controller = RichController({clip});
    controller->AwakeFromLoad(kDidLoadFromDisk);
    Avatar* first = New<Avatar>(ClassID(Avatar));
    Avatar* second = New<Avatar>(ClassID(Avatar));
    controller->GetObjectUsers().AddUser(first->GetUserList());
    controller->GetObjectUsers().AddUser(second->GetUserList());
    gHeard.clear();
    gWatched = controller->GetAsset();
    // Copied now, because the constant is gone by the time the count is compared. It has to be
    // above 0 to mean anything.
    const int layers = int(gWatched->m_LayerCount);
    ASSERT_GT(layers, 0);
    DestroySingleObject(controller);
    gWatched = nullptr;
    // Two rounds over two users make four entries. gHeard[0] holds the layer count; the other
    // three are -1 whatever the state of the constant.
    ASSERT_EQ(4u, gHeard.size()) << "two users, two notices each";
    EXPECT_EQ(layers, gHeard[0]) << "the first notice comes before the constant is freed";
    // Destruction undoes the links on both sides: neither the users nor the clip still list the
    // controller when they are destroyed themselves.
    EXPECT_EQ(0u, first->GetUserList().GetSize());
    EXPECT_EQ(0u, second->GetUserList().GetSize());
    EXPECT_EQ(0u, clip->GetUserList().GetSize());
    DestroySingleObject(first);
    DestroySingleObject(second);
    DestroySingleObject(clip);
}

TEST(ControllerUsers, ARereadAfterAwakeKeepsTheBindingsBuiltEarlier)
{
    AnimatorController* source = RichController({});
    const std::vector<UInt8> bytes = WriteToBytes(*source);
    DestroySingleObject(source);
    AnimatorController* controller = New<AnimatorController>(ClassID(AnimatorController));
    ReadBackFromBytes(*controller, bytes);
    controller->AwakeFromLoad(kDidLoadFromDisk);
    AnimationSetBindings* bindings = controller->GetAnimationSetBindings();
    ASSERT_NE(nullptr, bindings);
    const std::uint32_t layers = bindings->animationSet->m_LayerCount;
    // Reads over a controller that is already awake. The bindings from the first awake stay in
    // use, so they must not lean on memory that this read replaces.
    ReadBackFromBytes(*controller, bytes);
    ASSERT_NE(nullptr, controller->GetAsset());
    EXPECT_EQ(bindings, controller->GetAnimationSetBindings());
    EXPECT_EQ(layers, bindings->animationSet->m_LayerCount) << "the earlier bindings are still readable";
    // The same bytes come out again, so neither awake nor the second read leaks into the stored
    // form.
    EXPECT_EQ(WriteToBytes(*controller), bytes);
    DestroySingleObject(controller);
}
} // namespace
