// The script side of the engine's animation through the player's script start-up: name hashes
// against zlib's crc32 and the info structs' comparisons, the state enumerator and the tracked state
// objects, play and cross-fade with their defaults and reports, the event record's members and
// lifetime, and the internal-call keys.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Scripting/BraskLoader.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "scripting-api/animation/Animation.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/AnimationClipFixtures.h"
#include "tests/Support/EngineMessages.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestScriptBehaviours.h"
#include "tests/Support/TriggerControllers.h"
#include "tests/scripting-api/ScriptTestSupport.h"

namespace animapi
{
// Keeps the event object an animation event lends it.
class EventKeeper : public KestoEngine::ZedaDurerurod
{
    // The engine can only call this class once its script class exists, so the suite start-up
    // touches StaticClass before the script manager starts.
    BRASK_CLASS(EventKeeper, KestoEngine::ZedaDurerurod)
public:
    // Both references outlive the call that fills them, so a test can look at the event object
    // after the engine has taken its record back.
    brask::Ref<KestoEngine::AnimationEvent> kept;
    brask::Ref<KestoEngine::AnimationState> sender;
    // A copy of the number, taken during the call. It stays readable when the event object itself
    // no longer answers.
    float heardFloat;
    // Stores the event object first, then reads through it while its record is still attached. The
    // same getter raises kOutOfScope once the call has returned, so the values have to be copied
    // here.
    void Keep(KestoEngine::AnimationEvent* event)
    {
        kept = event;
        heardFloat = event->get_floatParameter();
        sender = event->get_animationState();
    }
};
void EventKeeper::Register(brask::ClassBuilder<EventKeeper>& c)
{
    // The method name registered here is the text an event's functionName must carry to reach
    // Keep; the lifetime test sets exactly "Keep".
    c.Name("Game", "AnimationEventKeeper")
        .Field("kept", &EventKeeper::kept)
        .Field("sender", &EventKeeper::sender)
        .Field("heardFloat", &EventKeeper::heardFloat)
        .Method("Keep", &EventKeeper::Keep);
}
} // namespace animapi

namespace
{
namespace K = KestoEngine;
using animapi::EventKeeper;
constexpr const char* kOutOfBounds = "Animation State out of bounds!";
// Pairs an exception type with its message, so one comparison against CatchScriptException checks
// both.
const Raised kOutOfBoundsRaised{"KestoEngine.KestoException", kOutOfBounds};
// Raised by the members of a state object whose m_Ptr has been cleared to 0.
const Raised kGetRef{"System.NullReferenceException", "GetRef"};
const Raised kOutOfScope{"System.NullReferenceException", "Animation Event is out of scope"};
// The message is empty on purpose: a call on a destroyed component or clip is told apart from
// kGetRef and kOutOfScope by having no text.
const Raised kNullObject{"System.NullReferenceException", ""};

// What the cross-fade body was called with, in order.
struct CrossFadeCall
{
    std::string name;
    float fadeLength;
    int32_t mode;
    // Compares the fade length exactly, without a tolerance. That works because both sides come
    // from the same literal, 0.3f.
    bool operator==(const CrossFadeCall&) const = default;
};
// Global because an internal call is a plain function pointer and cannot carry a fixture with it.
// SetUp empties it, so each test counts from zero.
std::vector<CrossFadeCall> gCrossFades;
using CrossFadeBody = void (*)(BraskObject*, BraskString*, float, int32_t);
// Must hold the engine's body before the first cross-fade runs, as RecordCrossFade calls it
// without a null check.
CrossFadeBody gEngineCrossFade = nullptr;
// Takes the same parameters as CrossFadeBody, since it is registered in that body's place. It
// records before it forwards, so a call that raises inside the engine is still on the list.
void RecordCrossFade(BraskObject* self, BraskString* name, float fadeLength, int32_t mode)
{
    gCrossFades.push_back({Utf8(name), fadeLength, mode});
    gEngineCrossFade(self, name, fadeLength, mode);
}

brask::String* S(const char* text)
{
    return brask::String::New(text);
}
// The reference value for StringToHash. The byte count is passed explicitly, and the unsigned
// checksum is turned into int32_t, so a checksum with its top bit set compares as a negative
// number, as the script side returns it.
int32_t ZlibHash(const std::string& bytes)
{
    return int32_t(uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size()))));
}

class ScriptAnimation : public ::testing::Test
{
protected:
    // googletest can run this again in one process, for example with --gtest_repeat, so the work
    // sits behind a static that is initialised once. Repeating it could store the recorder as its
    // own forwarding target, and RecordCrossFade would then call itself without end.
    static void SetUpTestSuite()
    {
        StartEngineClassesWithMessagesOnce();
        static const bool started = [] {
            InitializeScriptingBackend();
            // The cross-fade body records its calls, then runs the engine's.
            gEngineCrossFade =
                reinterpret_cast<CrossFadeBody>(InternalCalls::Resolve("KestoEngine.Animation::CrossFade"));
            mono_add_internal_call("KestoEngine.Animation::CrossFade", reinterpret_cast<const void*>(&RecordCrossFade));
            EventKeeper::StaticClass();
            StartEngineScriptManager();
            return true;
        }();
        (void)started;
    }
    // Every test gets its own game object, so components added by one test are not there in the
    // next.
    void SetUp() override
    {
        gCrossFades.clear();
        m_GameObject = NewGameObjectWithTransform("Animated");
    }
    // Components go before the clips they refer to. A test that destroys a clip itself must also
    // take it out of m_Clips, or the loop would destroy it a second time.
    void TearDown() override
    {
        DestroyAllGameObjectsAndComponents();
        for (AnimationClip* clip : m_Clips)
            DestroySingleObject(clip);
    }

    // An Animation with legacy clips of these names (1 s each), the first its default clip.
    ::Animation& AnimationWith(std::initializer_list<const char*> names)
    {
        auto& animation = *static_cast<::Animation*>(AddComponent(*m_GameObject, ClassID(Animation), nullptr, nullptr));
        // Nothing may start by itself: the tests check what is playing after their own Play and
        // CrossFade calls.
        animation.SetPlayAutomatically(false);
        Animation::Animations clips;
        for (const char* name : names)
        {
            // The clip is put in m_Clips at once, so TearDown destroys it even if the test stops
            // early.
            m_Clips.push_back(animfixtures::NewLegacyClip(name, 1.0f));
            clips.push_back(PPtr<AnimationClip>(m_Clips.back()));
        }
        // Picks the first clip made by this call, not the first in m_Clips. With one clip already
        // there and two new names the size is 3, and 3 - 2 gives index 1. With no clips at all the
        // default is null.
        animation.SetClip(m_Clips.empty() ? nullptr : m_Clips[m_Clips.size() - names.size()]);
        animation.SetClips(clips);
        return animation;
    }
    // Goes from the engine component to the script object that stands for it. In this namespace
    // ::Animation is the engine's class and K::Animation the script's.
    static K::Animation* Script(::Animation& animation)
    {
        return reinterpret_cast<K::Animation*>(Scripting::ScriptingWrapperFor(&animation));
    }

    GameObject* m_GameObject = nullptr;
    // The clips the fixture has to destroy. It may hold more than the component's list does, such
    // as a default clip that was left out of it.
    std::vector<AnimationClip*> m_Clips;
};

TEST_F(ScriptAnimation, NameHashesAreZlibsCrc32OfTheUtf8BytesBeforeAnyZeroByte)
{
    // Null and the empty text share the hash 0, which is also zlib's crc32 of no bytes, so a hash
    // of 0 does not tell them apart.
    EXPECT_EQ(0, K::Animator::StringToHash(nullptr));
    EXPECT_EQ(0, K::Animator::StringToHash(S("")));
    struct Case
    {
        const char* name;
        std::u16string text;
        std::string bytes; // what zlib is given
    };
    const std::u16string longName(100, u'x');
    // Some literals are split because a hex escape takes in every hex digit after it: "\x80b"
    // would be read as one escape, not as a byte and the letter b. The unpaired surrogate is
    // expected as ef bf bd, the UTF-8 form of U+FFFD. In the last case the pair fills units 63 and
    // 64, so a cut after 64 units would fall between its halves; its UTF-8 form has 63 + 4 = 67
    // bytes.
    const Case cases[] = {
        {"short", u"Go", "Go"},
        {"path", u"Base Layer.Idle", "Base Layer.Idle"},
        {"two-byte character", u"\u00e9", "\xc3\xa9"},
        {"surrogate pair", u"a\U0001F600b",
         "a\xf0\x9f\x98\x80"
         "b"},
        {"unpaired surrogate",
         u"a\xD800"
         u"b",
         "a\xef\xbf\xbd"
         "b"},
        {"zero unit ends the text", std::u16string(u"ab\0cd", 5), "ab"},
        {"longer than one slice", longName, std::string(100, 'x')},
        {"pair at the end", std::u16string(63, u'y') + u"\U0001F600", std::string(63, 'y') + "\xf0\x9f\x98\x80"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Built from units and an explicit length, so the inner zero and the lone surrogate reach
        // the hash. S takes a zero-terminated char text and could pass on neither.
        brask::String* text =
            brask::String::NewUTF16(reinterpret_cast<const uint16_t*>(c.text.data()), int32_t(c.text.size()));
        EXPECT_EQ(ZlibHash(c.bytes), K::Animator::StringToHash(text));
    }
}

TEST_F(ScriptAnimation, InfoStructsCompareByHashAndKeepTheirLayouts)
{
    K::AnimatorStateInfo state{};
    // Three different hashes, so that a comparison against the wrong field shows up as a wrong
    // answer below.
    state.m_Name = K::Animator::StringToHash(S("Idle"));
    state.m_Path = K::Animator::StringToHash(S("Base Layer.Idle"));
    state.m_Tag = K::Animator::StringToHash(S("Calm"));
    // Any value other than 0 counts as looping, so 2 is used instead of 1 to rule out a test for
    // exactly 1.
    state.m_Loop = 2;
    EXPECT_TRUE(state.IsName(S("Idle")));
    // A state answers to its short name and to its full path, while the tag is compared on its
    // own: "Idle" is a name here but not a tag.
    EXPECT_TRUE(state.IsName(S("Base Layer.Idle")));
    EXPECT_FALSE(state.IsName(S("Run")));
    EXPECT_EQ(state.m_Path, state.get_nameHash()) << "the full path's hash";
    EXPECT_TRUE(state.IsTag(S("Calm")));
    EXPECT_FALSE(state.IsTag(S("Idle")));
    EXPECT_TRUE(state.get_loop());
    state.m_Loop = 0;
    EXPECT_FALSE(state.get_loop());

    K::AnimatorTransitionInfo transition{};
    transition.m_Name = K::Animator::StringToHash(S("A -> B"));
    transition.m_UserName = K::Animator::StringToHash(S("Go"));
    EXPECT_TRUE(transition.IsName(S("A -> B")));
    // Unlike a state's two names, a transition's name and user name are not interchangeable; each
    // query looks at one field.
    EXPECT_FALSE(transition.IsName(S("Go")));
    EXPECT_TRUE(transition.IsUserName(S("Go")));
    EXPECT_FALSE(transition.IsUserName(S("A -> B")));

    // The engine writes these records field by field: their sizes and offsets are fixed.
    struct Layout
    {
        const char* type;
        BraskClass* klass;
        // Size of the bare value. The class reports the size of a boxed object, so
        // kBraskObjectHeaderSize is added when comparing.
        int32_t size;
        std::vector<std::pair<const char*, int32_t>> fields; // offset from the value start
    };
    // The sizes include padding at the end. SkeletonBone's last field starts at 48 and the size is
    // rounded up to 56, because the name reference at 0 needs 8-byte alignment. HumanBone's limit
    // starts at 16 and takes 44 bytes, which ends at 60 and rounds up to 64.
    const Layout layouts[] = {
        {"AnimationInfo", K::AnimationInfo::StaticClass(), 8, {{"m_ClipInstanceID", 0}, {"m_Weight", 4}}},
        {"AnimatorStateInfo",
         K::AnimatorStateInfo::StaticClass(),
         24,
         {{"m_Name", 0}, {"m_Path", 4}, {"m_NormalizedTime", 8}, {"m_Length", 12}, {"m_Tag", 16}, {"m_Loop", 20}}},
        {"AnimatorTransitionInfo",
         K::AnimatorTransitionInfo::StaticClass(),
         12,
         {{"m_Name", 0}, {"m_UserName", 4}, {"m_NormalizedTime", 8}}},
        {"SkeletonBone",
         K::SkeletonBone::StaticClass(),
         56,
         {{"name", 0}, {"position", 8}, {"rotation", 20}, {"scale", 36}, {"transformModified", 48}}},
        {"HumanLimit",
         K::HumanLimit::StaticClass(),
         44,
         {{"m_Min", 0}, {"m_Max", 12}, {"m_Center", 24}, {"m_AxisLength", 36}, {"m_UseDefaultValues", 40}}},
        {"HumanBone", K::HumanBone::StaticClass(), 64, {{"m_BoneName", 0}, {"m_HumanName", 8}, {"limit", 16}}},
    };
    for (const Layout& l : layouts)
    {
        SCOPED_TRACE(l.type);
        // Stops here on a missing class, since the lines below hand the pointer to the runtime.
        ASSERT_NE(nullptr, l.klass);
        EXPECT_EQ(l.size + kBraskObjectHeaderSize, brask_class_instance_size(l.klass));
        for (const auto& [name, offset] : l.fields)
        {
            BraskClassField* field = brask_class_get_field_from_name(l.klass, name);
            ASSERT_NE(nullptr, field) << name;
            // The runtime counts field offsets from the start of the object, so the header is
            // added here as well.
            EXPECT_EQ(offset + kBraskObjectHeaderSize, int32_t(brask_field_get_offset(field))) << name;
        }
    }
}

TEST_F(ScriptAnimation, TheEnumeratorWalksTheStatesInTheEnginesOrderAndEachStateHasOneScriptObject)
{
    ::Animation& animation = AnimationWith({"walk", "wave", "run"});
    K::Animation* script = Script(animation);
    K::Animation::Enumerator* e = script->GetEnumerator();
    // Before the first MoveNext the enumerator stands in front of the first state, and reading
    // there raises the same error as reading past the end.
    EXPECT_EQ(kOutOfBoundsRaised, CatchScriptException([&] { e->get_Current(); })) << "a fresh enumerator";
    std::vector<std::string> names;
    std::vector<K::AnimationState*> seen;
    while (e->MoveNext())
    {
        auto* state = static_cast<K::AnimationState*>(e->get_Current());
        names.push_back(Utf8(state->get_name()));
        seen.push_back(state);
    }
    EXPECT_EQ((std::vector<std::string>{"walk", "wave", "run"}), names);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[size_t(i)], script->GetStateAtIndex(i)) << "the same object for the same state";
        // m_Ptr holds the address of the engine's state itself, which is how the script object
        // reaches it.
        EXPECT_EQ(reinterpret_cast<intptr_t>(animation.GetStateAtIndex(i)), seen[size_t(i)]->m_Ptr);
    }
    EXPECT_EQ(kOutOfBoundsRaised, CatchScriptException([&] { e->get_Current(); })) << "past the end";
    // With three states the valid indexes are 0 to 2, so these are the nearest bad ones on each
    // side.
    for (int index : {-1, 3})
        EXPECT_EQ(kOutOfBoundsRaised, CatchScriptException([&] { script->GetStateAtIndex(index); })) << index;

    // The count is read before the step: a state that appears meanwhile is still visited.
    K::Animation::Enumerator* growing = script->GetEnumerator();
    // Three steps put the enumerator on the last state. A fourth step succeeds only if the count
    // is asked for again, and not remembered from the time the enumerator was made.
    ASSERT_TRUE(growing->MoveNext() && growing->MoveNext() && growing->MoveNext());
    Animation::Animations more = animation.GetClips();
    m_Clips.push_back(animfixtures::NewLegacyClip("jump", 1.0f));
    more.push_back(PPtr<AnimationClip>(m_Clips.back()));
    // The old clips are passed again along with the new one, so the existing states keep their
    // places and "jump" becomes the fourth.
    animation.SetClips(more);
    ASSERT_TRUE(growing->MoveNext());
    EXPECT_EQ("jump", Utf8(static_cast<K::AnimationState*>(growing->get_Current())->get_name()));
    EXPECT_FALSE(growing->MoveNext());

    // Made without GetEnumerator, so it has no animation to ask for a count. Only the exception
    // type is compared, not its message.
    K::Animation::Enumerator* orphan = brask::NewObject<K::Animation::Enumerator>();
    EXPECT_EQ("System.NullReferenceException", CatchScriptException([&] { orphan->MoveNext(); }).type);
}

TEST_F(ScriptAnimation, AStateObjectReachesItsStateUntilTheStateGoesAway)
{
    ::Animation& animation = AnimationWith({"walk"});
    K::AnimationState* state = Script(animation)->GetStateAtIndex(0);
    state->set_speed(-2.0f);
    state->set_time(0.25f);
    state->set_layer(3);
    ::AnimationState& engine = *animation.GetStateAtIndex(0);
    // Read from the engine's object first, so a value that was merely kept on the script side
    // would not pass. The numbers have exact binary forms, so plain equality is enough even where
    // float meets double.
    EXPECT_EQ(-2.0f, engine.GetSpeed());
    EXPECT_EQ(0.25, engine.GetTime());
    EXPECT_EQ(3, engine.GetLayer());
    EXPECT_EQ(-2.0f, state->get_speed());
    EXPECT_EQ(0.25f, state->get_time());
    EXPECT_EQ(1.0f, state->get_length());
    EXPECT_EQ(m_Clips[0]->GetInstanceID(), state->get_clip()->GetInstanceID());
    EXPECT_FLOAT_EQ(1.0f, state->get_clip()->get_length());

    // Destroying the component takes its states with it, while the script object lives on because
    // the test still holds it.
    DestroyObjectHighLevel(&animation);
    EXPECT_EQ(0, state->m_Ptr) << "the engine cleared it";
    // Getters and setters are both listed, since each one has to check the pointer for itself. The
    // text is only a label for a failure.
    const std::vector<std::pair<const char*, std::function<void()>>> members = {
        {"time", [&] { state->get_time(); }},     {"set time", [&] { state->set_time(1); }},
        {"speed", [&] { state->get_speed(); }},   {"set speed", [&] { state->set_speed(1); }},
        {"length", [&] { state->get_length(); }}, {"layer", [&] { state->set_layer(1); }},
        {"clip", [&] { state->get_clip(); }},     {"name", [&] { state->get_name(); }},
    };
    for (const auto& [name, call] : members)
        EXPECT_EQ(kGetRef, CatchScriptException(call)) << name;
    // A cleared state object converts to false, so script code can test it before use instead of
    // catching the exception.
    EXPECT_FALSE(K::TrackedReference::op_Implicit(state));
}

TEST_F(ScriptAnimation, PlayAndCrossFadeTakeTheirDefaultsAndReportMissingStates)
{
    ::Animation& animation = AnimationWith({"walk", "wave"});
    K::Animation* script = Script(animation);
    script->CrossFade(S("wave"));
    script->CrossFade(S("wave"), 0.3f, K::PlayMode::StopSameLayer);
    // Must stop the test on failure, because the next lines index the first two calls.
    ASSERT_EQ(2u, gCrossFades.size());
    EXPECT_EQ(gCrossFades[1], gCrossFades[0]) << "the one-argument form is the full call with its defaults";
    // Shows what the short form passes on: a fade of 0.3 seconds and mode 0, which is
    // StopSameLayer.
    EXPECT_EQ((CrossFadeCall{"wave", 0.3f, 0}), gCrossFades[0]);
    EXPECT_TRUE(script->IsPlaying(S("wave")));

    EXPECT_TRUE(script->Play(S("walk"), K::PlayMode::StopAll));
    EXPECT_TRUE(script->IsPlaying(S("walk")));
    EXPECT_FALSE(script->IsPlaying(S("wave"))) << "StopAll stops the other layer's states too";

    // Capturing starts only now, after the calls that are expected to succeed.
    LogCapture log;
    // The result of playing by name does not say whether the state exists; only the log does. Play
    // without a name does answer false when it fails.
    EXPECT_TRUE(script->Play(S("run"))) << "a missing state still answers true";
    EXPECT_EQ(1, LogCapture::Count("The animation state run could not be played because it couldn't be found!\n"
                                   "Please attach an animation clip with the name 'run' or call this function "
                                   "only for existing animations."));
    script->CrossFade(S("fly"));
    EXPECT_EQ(1, LogCapture::Count("The animation state fly could not be played"));

    script->Stop();
    EXPECT_FALSE(script->get_isPlaying());
    // AnimationWith makes the first name the default clip, so this starts "walk", not the state
    // that was played last.
    EXPECT_TRUE(script->Play()) << "the default clip";
    EXPECT_TRUE(script->IsPlaying(S("walk")));
}

TEST_F(ScriptAnimation, PlayingTheDefaultClipFailsWithoutOneOrWithoutItsState)
{
    ::Animation& none = AnimationWith({});
    LogCapture log;
    // Having no default clip is an ordinary case: the answer is false and nothing is logged. A
    // default clip without a state, further down, gives false as well but also logs a message.
    EXPECT_FALSE(Script(none)->Play());
    EXPECT_EQ(0u, LogCapture::Size());
    DestroyObjectHighLevel(&none);

    ::Animation& animation = AnimationWith({"walk"});
    // A default clip the list does not hold has no state.
    m_Clips.push_back(animfixtures::NewLegacyClip("idle", 1.0f));
    // The clip is in m_Clips only for clean-up. It was never passed to SetClips, so the component
    // has no state for it.
    animation.SetClip(m_Clips.back());
    EXPECT_FALSE(Script(animation)->Play(K::PlayMode::StopAll));
    EXPECT_EQ(1, LogCapture::Count("Default clip could not be found in attached animations list."));
}

TEST_F(ScriptAnimation, DestroyedComponentsAndClipsRaiseTheEmptyNullReference)
{
    ::Animation& animation = AnimationWith({"walk"});
    // The script objects are fetched while their engine objects are alive, because the test is
    // about what they do afterwards.
    K::Animation* script = Script(animation);
    auto* clip = reinterpret_cast<K::AnimationClip*>(Scripting::ScriptingWrapperFor(m_Clips[0]));
    auto* animator = reinterpret_cast<K::Animator*>(
        Scripting::ScriptingWrapperFor(AddComponent(*m_GameObject, ClassID(Animator), nullptr, nullptr)));
    ASSERT_NE(nullptr, animator);
    // A living animator without a controller gives null. The same getter raises once the animator
    // is gone, so the two cases can be told apart.
    EXPECT_EQ(nullptr, animator->get_runtimeAnimatorController());
    DestroyObjectHighLevel(&animation);
    DestroySingleObject(m_Clips[0]);
    // The clip was just destroyed by hand; emptying the list keeps TearDown from destroying it
    // again.
    m_Clips.clear();
    // Takes the animator away together with its game object. m_GameObject points at nothing usable
    // after this line.
    DestroyAllGameObjectsAndComponents();
    // "enumerator" runs two calls in one entry, so it holds whichever of them raises. "null
    // Sample" passes null straight to the static call and expects the same exception as a
    // destroyed component.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"Play", [&] { script->Play(S("walk")); }},
        {"Play()", [&] { script->Play(); }},
        {"CrossFade", [&] { script->CrossFade(S("walk")); }},
        {"Sample", [&] { script->Sample(); }},
        {"isPlaying", [&] { script->get_isPlaying(); }},
        {"GetStateCount", [&] { script->GetStateCount(); }},
        {"enumerator", [&] { script->GetEnumerator()->MoveNext(); }},
        {"clip length", [&] { clip->get_length(); }},
        {"controller", [&] { animator->get_runtimeAnimatorController(); }},
        {"SetTrigger", [&] { animator->SetTrigger(S("Go")); }},
        {"ResetTrigger", [&] { animator->ResetTrigger(S("Go")); }},
        {"null Sample", [&] { K::Animation::INTERNAL_CALL_Sample(nullptr); }},
    };
    for (const auto& [name, call] : calls)
        EXPECT_EQ(kNullObject, CatchScriptException(call)) << name;
}

TEST_F(ScriptAnimation, TriggersSetAndResetByNameAndAFailedWriteReportsNothing)
{
    triggercontrollers::GoAssets assets({triggercontrollers::PositionBinding("Box")}, [](int which, int) {
        return std::vector<float>{float(which), 0, 0};
    });
    NewGameObjectWithTransform("Box", true, m_GameObject);
    auto* engine = static_cast<Animator*>(AddComponent(*m_GameObject, ClassID(Animator), nullptr, nullptr));
    engine->SetRuntimeAnimatorController(assets.controller);
    // The component was added and given its controller by hand, so the load step is run by hand
    // too, before the triggers are used.
    engine->AwakeFromLoad(kDefaultAwakeFromLoad);
    auto* animator = reinterpret_cast<K::Animator*>(Scripting::ScriptingWrapperFor(engine));
    ASSERT_NE(nullptr, animator->get_runtimeAnimatorController());
    EXPECT_EQ(assets.controller->GetInstanceID(), animator->get_runtimeAnimatorController()->GetInstanceID());

    LogCapture log;
    animator->SetTrigger(S("Go"));
    // Set by name from script and read by id from the engine, which shows that both lead to the
    // same parameter.
    EXPECT_TRUE(engine->GetBool(triggercontrollers::GoID()));
    animator->ResetTrigger(S("Go"));
    EXPECT_FALSE(engine->GetBool(triggercontrollers::GoID()));
    // None of these is a parameter of the controller; "go" differs from "Go" only in case, so
    // names are matched exactly.
    for (const char* name : {"Nope", "", "go"})
    {
        SCOPED_TRACE(name);
        animator->SetTrigger(S(name));
        animator->ResetTrigger(S(name));
        EXPECT_FALSE(engine->GetBool(triggercontrollers::GoID()));
    }
    animator->SetTrigger(nullptr);
    // Covers everything since the capture began, including the unknown names and the null name.
    EXPECT_EQ(0u, LogCapture::Size()) << LogCapture::All();
}

TEST_F(ScriptAnimation, ANewEventHasItsDefaultsAndItsStringHasTwoNames)
{
    K::AnimationEvent* e = K::AnimationEvent::New();
    ASSERT_NE(0, e->m_Ptr);
    // The object made its record itself, so its finalizer has to free it. An event lent by the
    // engine has 0 here.
    EXPECT_EQ(1, e->m_OwnsData);
    EXPECT_EQ(0.0f, e->get_time());
    EXPECT_EQ("", Utf8(e->get_functionName()));
    EXPECT_EQ("", Utf8(e->get_stringParameter()));
    EXPECT_EQ(nullptr, e->get_objectReferenceParameter());
    EXPECT_EQ(0.0f, e->get_floatParameter());
    EXPECT_EQ(0, e->get_intParameter());
    EXPECT_EQ(K::SendMessageOptions::RequireReceiver, e->get_messageOptions());
    EXPECT_EQ(nullptr, e->get_animationState());

    // Each name is written once and read back through the other, so the pair must share one text.
    e->set_data(S("left"));
    EXPECT_EQ("left", Utf8(e->get_stringParameter()));
    e->set_stringParameter(S("\u00e9t\u00e9"));
    EXPECT_EQ("\u00e9t\u00e9", Utf8(e->get_data()));
    e->set_data(nullptr);
    EXPECT_EQ("", Utf8(e->get_stringParameter())) << "null stores the empty text";
    e->set_functionName(S("Step"));
    e->set_time(0.5f);
    e->set_floatParameter(1.5f);
    e->set_intParameter(-7);
    e->set_messageOptions(static_cast<K::SendMessageOptions>(9)); // stored unchecked
    // Looks at the engine's record directly, so the setters are checked without relying on the
    // getters.
    const auto& record = *reinterpret_cast<const ::AnimationEvent*>(e->m_Ptr);
    EXPECT_EQ("Step", record.functionName);
    EXPECT_EQ(0.5f, record.time);
    EXPECT_EQ(1.5f, record.floatParameter);
    EXPECT_EQ(-7, record.intParameter);
    EXPECT_EQ(9, record.messageOptions);

    // An object reference stores the instance id, 0 for null or destroyed objects.
    K::GameObject* target = K::GameObject::New(S("Target"));
    e->set_objectReferenceParameter(target);
    EXPECT_EQ(target->GetInstanceID(), record.objectReferenceParameter.GetInstanceID());
    EXPECT_EQ(target, e->get_objectReferenceParameter());
    K::Object::DestroyImmediate(target);
    // The script object still exists but its engine object is gone. The record held the target's
    // id until now, so the 0 below proves that the setter wrote it.
    e->set_objectReferenceParameter(target);
    EXPECT_EQ(0, record.objectReferenceParameter.GetInstanceID());
    e->set_objectReferenceParameter(nullptr);
    EXPECT_EQ(0, record.objectReferenceParameter.GetInstanceID());
    EXPECT_EQ(nullptr, e->get_objectReferenceParameter());
}

TEST_F(ScriptAnimation, AnOwnedRecordIsFreedOnceAndABorrowedOneNeverAndIsOutOfScopeAfterItsCall)
{
    K::AnimationEvent* owned = K::AnimationEvent::New();
    // Called by hand so the test does not depend on when a collection happens. Clearing m_Ptr is
    // what makes the second call harmless.
    owned->Finalize();
    EXPECT_EQ(0, owned->m_Ptr) << "freed by the finalizer";
    owned->Finalize(); // nothing left to free
    EXPECT_EQ(kOutOfScope, CatchScriptException([&] { owned->get_floatParameter(); }));

    // An engine record lent to a script method during its call.
    ::Animation& animation = AnimationWith({"walk"});
    ::ZedaDurerurod* behaviour = AddScriptBehaviour(
        m_GameObject, reinterpret_cast<ScriptingClass*>(EventKeeper::StaticClass()), true, kActivateAwakeFromLoad);
    auto* keeper = reinterpret_cast<EventKeeper*>(behaviour->GetInstance());
    ::AnimationEvent record;
    // Selects the script method to call by its registered name.
    record.functionName = "Keep";
    record.floatParameter = 0.5f;
    // The engine lends the record for the length of this call only; all checks on the kept object
    // below run after it has been detached.
    ASSERT_TRUE(FireEvent(record, animation.GetStateAtIndex(0), animation));
    EXPECT_EQ(0.5f, keeper->heardFloat);
    EXPECT_EQ(Script(animation)->GetStateAtIndex(0), keeper->sender.Get()) << "the sending state during the call";
    K::AnimationEvent* kept = keeper->kept.Get();
    ASSERT_NE(nullptr, kept);
    EXPECT_EQ(0, kept->m_OwnsData);
    EXPECT_EQ(0, kept->m_Ptr);
    // The engine also resets its own record, so the sender does not stay behind after the call.
    EXPECT_EQ(nullptr, record.stateSender);
    EXPECT_EQ(kOutOfScope, CatchScriptException([&] { kept->get_floatParameter(); }));
    EXPECT_EQ(kOutOfScope, CatchScriptException([&] { kept->set_data(S("x")); }));

    // A borrowed object still pointing at the record frees nothing when finalized.
    kept->m_Ptr = reinterpret_cast<intptr_t>(&record);
    kept->Finalize();
    EXPECT_EQ(reinterpret_cast<intptr_t>(&record), kept->m_Ptr);
    // Calls the freeing step directly, past the finalizer's ownership check, so the refusal has to
    // come from Destroy itself. The record still reads 0.5 afterwards.
    kept->Destroy(); // a record this side never made is never freed
    EXPECT_EQ(0.5f, kept->get_floatParameter());
    // The record ends with this test, so the object must not keep pointing at it when it is
    // finalized later.
    kept->m_Ptr = 0;
}

TEST_F(ScriptAnimation, EveryInternalCallKeyResolvesWithAndWithoutItsParameterList)
{
    // Written without the common "KestoEngine." prefix, which the loop adds. Parameter types use
    // the script's own names, such as single for float, and must match the registered text
    // exactly.
    const char* const signatures[] = {
        "Animation::get_isPlaying()",
        "Animation::IsPlaying(string)",
        "Animation::PlayDefaultAnimation(KestoEngine.PlayMode)",
        "Animation::Play(string,KestoEngine.PlayMode)",
        "Animation::CrossFade(string,single,KestoEngine.PlayMode)",
        "Animation::Stop()",
        "Animation::INTERNAL_CALL_Sample(KestoEngine.Animation)",
        "Animation::GetStateCount()",
        "Animation::GetStateAtIndex(int)",
        "AnimationState::get_time()",
        "AnimationState::set_time(single)",
        "AnimationState::get_speed()",
        "AnimationState::set_speed(single)",
        "AnimationState::get_length()",
        "AnimationState::set_layer(int)",
        "AnimationState::get_clip()",
        "AnimationState::get_name()",
        "AnimationClip::get_length()",
        "AnimationEvent::Create()",
        "AnimationEvent::Destroy()",
        "AnimationEvent::get_data()",
        "AnimationEvent::set_data(string)",
        "AnimationEvent::get_stringParameter()",
        "AnimationEvent::set_stringParameter(string)",
        "AnimationEvent::get_floatParameter()",
        "AnimationEvent::set_floatParameter(single)",
        "AnimationEvent::get_intParameter()",
        "AnimationEvent::set_intParameter(int)",
        "AnimationEvent::get_objectReferenceParameter()",
        "AnimationEvent::set_objectReferenceParameter(KestoEngine.Object)",
        "AnimationEvent::get_functionName()",
        "AnimationEvent::set_functionName(string)",
        "AnimationEvent::get_time()",
        "AnimationEvent::set_time(single)",
        "AnimationEvent::get_messageOptions()",
        "AnimationEvent::set_messageOptions(KestoEngine.SendMessageOptions)",
        "AnimationEvent::get_animationState()",
        "AnimationInfo::ClipInstanceToScriptingObject(int)",
        "Animator::get_runtimeAnimatorController()",
        "Animator::StringToHash(string)",
        "Animator::SetTriggerString(string)",
        "Animator::ResetTriggerString(string)",
    };
    for (const char* signature : signatures)
    {
        const std::string full = std::string("KestoEngine.") + signature;
        // Cuts at the first parenthesis: "KestoEngine.Animation::Stop()" becomes
        // "KestoEngine.Animation::Stop". The suite start-up looks up and replaces CrossFade by
        // this short form.
        const std::string bare = full.substr(0, full.find('('));
        EXPECT_NE(nullptr, InternalCalls::Resolve(full.c_str())) << full;
        EXPECT_NE(nullptr, InternalCalls::Resolve(bare.c_str())) << bare;
    }
}

TEST_F(ScriptAnimation, TheStartUpMapsTheEngineClassesAndFindsEveryAnimationClassByName)
{
    const struct
    {
        // The engine's numeric class id, written as a plain number so the test also notices if an
        // id changes.
        int classID;
        BraskClass* klass;
    } mapped[] = {
        {111, K::Animation::StaticClass()}, {74, K::AnimationClip::StaticClass()},
        {207, K::Motion::StaticClass()},    {93, K::RuntimeAnimatorController::StaticClass()},
        {95, K::Animator::StaticClass()},
    };
    for (const auto& m : mapped)
        EXPECT_EQ(m.klass, Scripting::GetScriptClassForClassID(m.classID)) << m.classID;

    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    EXPECT_NE(nullptr, common.animationEvent);
    EXPECT_NE(nullptr, common.animationCurve);
    EXPECT_NE(nullptr, common.keyframe);
    EXPECT_NE(nullptr, common.animatorStateInfo);
    EXPECT_NE(nullptr, common.animatorTransitionInfo);
    EXPECT_NE(nullptr, common.skeletonBone);
    EXPECT_NE(nullptr, common.humanBone);
    EXPECT_NE(nullptr, common.animationState);
    EXPECT_NE(nullptr, common.animationInfo);

    // An info record's clip resolves its instance id.
    ::Animation& animation = AnimationWith({"walk"});
    (void)animation;
    K::AnimationInfo info{};
    // A zeroed record has instance id 0, which gives null and not an exception.
    EXPECT_EQ(nullptr, info.get_clip());
    info.m_ClipInstanceID = m_Clips[0]->GetInstanceID();
    info.m_Weight = 0.25f;
    ASSERT_NE(nullptr, info.get_clip());
    EXPECT_EQ(m_Clips[0]->GetInstanceID(), info.get_clip()->GetInstanceID());
    EXPECT_EQ(0.25f, info.get_weight());
    // This id belongs to a living object of another type, so the lookup has to check the type as
    // well as whether the id exists.
    info.m_ClipInstanceID = m_GameObject->GetInstanceID();
    EXPECT_EQ(nullptr, info.get_clip()) << "an id that names no clip";
}
} // namespace
