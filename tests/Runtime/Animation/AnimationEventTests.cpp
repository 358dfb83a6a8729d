// Firing animation events on the script behaviours of the animated object: the argument each
// method signature takes, component order, refused signatures, throwing handlers, returned
// enumerators, handlers that destroy the object, the lent script event object, and the event
// window of a clip's firing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "scripting-api/animation/Animation.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "tests/Support/BehaviourScriptWorld.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestScriptBehaviours.h"
#include "tests/scripting-api/ScriptTestSupport.h"

namespace animevents
{
// Angry has the value 7, the integer that Event() puts into its records, so a handler taking a
// Mood shows that the integer parameter is passed on as an enum.
enum class Mood : int32_t
{
    Calm = 0,
    Angry = 7
};
} // namespace animevents
BRASK_ENUM(animevents::Mood)
BRASK_ENUM_REGISTER(animevents::Mood)
{
    c.Name("Game", "Mood").EnumOf<int32_t>();
}

namespace animevents
{
using RecordedFrames::Record;

// One method per signature an event can call, and some it cannot.
class Taker : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Taker, KestoEngine::ZedaDurerurod)
public:
    // A counted reference to the last event object received. It keeps that object alive beyond the
    // call, so a test can look at what is left in it.
    brask::Ref<KestoEngine::AnimationEvent> kept;

    void None() { Record("None"); }
    void Float(float value) { Record("Float " + std::to_string(value)); }
    void Int(int32_t value) { Record("Int " + std::to_string(value)); }
    void Text(brask::String* value) { Record("Text " + Utf8(value)); }
    void Feeling(Mood value) { Record("Mood " + std::to_string(int(value))); }
    // Records "(null)" both for a missing wrapper and for a wrapper without an engine object
    // behind it.
    void Target(KestoEngine::Object* value)
    {
        ::Object* engine = value != nullptr ? Scripting::GetCachedPtrFromScriptingWrapper(value) : nullptr;
        Record(std::string("Target ") + (engine != nullptr ? engine->GetName() : "(null)"));
    }
    // Reads the native record through m_Ptr while the call is running, the time in which that
    // pointer is valid.
    void Keep(KestoEngine::AnimationEvent* value)
    {
        kept = value;
        auto* native = reinterpret_cast<::AnimationEvent*>(value->m_Ptr);
        Record("Keep " + (native != nullptr ? native->functionName : "(null)") + " owns " +
               std::to_string(value->m_OwnsData));
    }
    void Pair(float, float) { Record("Pair"); }
    void Point(KestoEngine::Vector3) { Record("Point"); }
    void Raise()
    {
        Record("Raise");
        brask::RaiseByName("System", "InvalidOperationException", "the handler failed");
    }
    // Runs up to the yield in the event call itself. The second record appears when the coroutine
    // is resumed, which tells a started coroutine from a handler that merely returned.
    brask::Enumerator Walk()
    {
        Record("Walk");
        co_yield nullptr;
        Record("Walk resumed");
    }
    // Takes the immediate route, which is refused while an event handler runs. DestroyLater goes
    // through the script-side Destroy, which is allowed there and takes effect later.
    void DestroyNow() { DestroyObjectFromScriptingImmediate(Owner(), false); }
    void DestroyLater()
    {
        KestoEngine::Object::Destroy(static_cast<KestoEngine::Object*>(Scripting::ScriptingWrapperFor(Owner())));
    }

private:
    ::GameObject* Owner()
    {
        // Goes from the script object to the engine object by instance ID, then to the GameObject
        // that carries it.
        return static_cast<::ZedaDurerurod*>(::Object::IDToPointer(GetInstanceID()))->GetGameObjectPtr();
    }
};

void Taker::Register(brask::ClassBuilder<Taker>& c)
{
    // The strings are the names an event's functionName is matched against, so they have to agree
    // with the names the tests fire.
    c.Name("Game", "Taker")
        .Method("None", &Taker::None)
        .Method("Float", &Taker::Float)
        .Method("Int", &Taker::Int)
        .Method("Text", &Taker::Text)
        .Method("Feeling", &Taker::Feeling)
        .Method("Target", &Taker::Target)
        .Method("Keep", &Taker::Keep)
        .Method("Pair", &Taker::Pair)
        .Method("Point", &Taker::Point)
        .Method("Raise", &Taker::Raise)
        .Method("Walk", &Taker::Walk)
        .Method("DestroyNow", &Taker::DestroyNow)
        .Method("DestroyLater", &Taker::DestroyLater);
}

// A second behaviour: "Float" under its own tag, and "Pair" as a method that takes one float.
class Second : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Second, KestoEngine::ZedaDurerurod)
public:
    void Float(float value) { Record("Second " + std::to_string(value)); }
};

void Second::Register(brask::ClassBuilder<Second>& c)
{
    // Pair is bound to the method with one float, so the same event name is refused on Taker and
    // accepted here.
    c.Name("Game", "Second").Method("Float", &Second::Float).Method("Pair", &Second::Float);
}
} // namespace animevents

namespace
{
using namespace animevents;
using Seq = std::vector<std::string>;

class AnimationEventEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The animation bindings and both behaviour classes are registered in the callback given
        // to the world's start, before a test adds a behaviour.
        StartBehaviourScriptWorld([] {
            KestoEngine::RegisterAnimationInternalCalls();
            KestoEngine::RegisterAnimationScriptingClasses();
            Taker::StaticClass();
            Second::StaticClass();
        });
        // The script Destroy and the delayed destruction, as the player installs them.
        Scripting::InstallScriptMessagesIntoBindings();
        // Gives the delayed destruction its actual work, on which the DestroyLater handler
        // depends.
        SetDelayedDestroyFunction([](Object* object) { DestroyObjectHighLevel(object); });
    }
};
// Initialising these globals registers the environments before the tests run, and GoogleTest takes
// ownership of them. Tear-down goes in reverse order, so the collecting environment finishes
// before this one.
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new AnimationEventEnvironment());
const ::testing::Environment* const kCollect = ::testing::AddGlobalTestEnvironment(new CollectScriptObjectsAtTheEnd());

class AnimationEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordedFrames::ResetFrames();
        m_GameObject = NewGameObjectWithTransform("Animated");
        // A test may destroy the object, after which m_GameObject dangles. The ID stays usable for
        // asking whether the object still exists.
        m_GameObjectID = m_GameObject->GetInstanceID();
    }
    void TearDown() override
    {
        if (Object::IDToPointer(m_GameObjectID) != nullptr)
            DestroyObjectHighLevel(m_GameObject);
        // Delayed calls left over from one test would otherwise run during a later one.
        GetDelayedCallManager().ClearAll();
        for (AnimationClip* clip : m_Clips)
            DestroySingleObject(clip);
        // The collection comes after the objects are destroyed, and the finalizers after the
        // collection that finds what they apply to.
        brask_gc_collect(brask_gc_max_generation());
        brask_gc_invoke_finalizers();
    }

    template <class T>::ZedaDurerurod* Add()
    {
        return AddScriptBehaviour(m_GameObject, reinterpret_cast<ScriptingClass*>(T::StaticClass()), true,
                                  kActivateAwakeFromLoad);
    }
    Transform& Target() { return *m_GameObject->QueryComponent<Transform>(); }
    // Cuts the part from '@' onwards, so "Walk@3" becomes "Walk". A tag without '@' stays whole,
    // because find then returns npos and substr takes everything.
    static Seq Recorded()
    {
        Seq plain;
        for (const std::string& tag : RecordedFrames::gEvents)
            plain.push_back(tag.substr(0, tag.find('@')));
        return plain;
    }
    // Fills the text, float and integer parameters at once, so what a handler receives depends on
    // its signature and not on what the event happens to hold.
    static AnimationEvent Event(const char* function, float time = 0)
    {
        AnimationEvent event;
        event.time = time;
        event.functionName = function;
        event.data = "hello";
        event.floatParameter = 2.5F;
        event.intParameter = 7;
        return event;
    }
    // Copies each event's time into its float parameter, so the recorded text "Float 0.500000"
    // tells which event fired. AwakeFromLoad comes after the events are added because the clip's
    // range depends on them.
    AnimationClip* ClipWithEvents(std::initializer_list<float> times)
    {
        auto* clip = static_cast<AnimationClip*>(Object::Produce(ClassID(AnimationClip)));
        clip->Reset();
        for (float time : times)
        {
            AnimationEvent event = Event("Float", time);
            event.floatParameter = time;
            clip->GetEvents().push_back(event);
        }
        clip->AwakeFromLoad(kDefaultAwakeFromLoad);
        m_Clips.push_back(clip);
        return clip;
    }

    GameObject* m_GameObject = nullptr;
    int m_GameObjectID = 0;
    std::vector<AnimationClip*> m_Clips;
};

const char* const kSignatureError = "The function must have either 0 or 1 parameters and the parameter can only be: "
                                    "string, float, int, enum, Object and AnimationEvent.";

TEST_F(AnimationEvents, EachSignatureGetsItsParameter)
{
    Add<Taker>();
    GameObject* referenced = NewGameObjectWithTransform("Referenced");
    const struct
    {
        const char* function;
        const char* called;
    } cases[] = {
        {"None", "None"},       {"Float", "Float 2.500000"}, {"Int", "Int 7"},
        {"Text", "Text hello"}, {"Feeling", "Mood 7"},       {"Target", "Target Referenced"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.function);
        RecordedFrames::gEvents.clear();
        AnimationEvent event = Event(c.function);
        // The reference is set in every case, though Target is the one handler that takes it; the
        // others must still choose their own parameter.
        event.objectReferenceParameter = referenced;
        LogCapture log;
        EXPECT_TRUE(FireEvent(event, nullptr, Target()));
        EXPECT_EQ(Seq{c.called}, Recorded());
        // A supported signature must be called without any log output, including warnings.
        EXPECT_EQ(0u, log.Size()) << log.All();
    }
    DestroyObjectHighLevel(referenced);
}

TEST_F(AnimationEvents, BothBehavioursAreCalledInComponentOrderAndAnInactiveObjectNone)
{
    Add<Second>();
    Add<Taker>();
    AnimationEvent event = Event("Float");
    EXPECT_TRUE(FireEvent(event, nullptr, Target()));
    // Second was added first and is called first, so the order follows the components and not the
    // class names.
    EXPECT_EQ((Seq{"Second 2.500000", "Float 2.500000"}), Recorded());

    RecordedFrames::gEvents.clear();
    AnimationEvent missing = Event("Nobody");
    // A name that no behaviour has still returns true and logs nothing. The result tells whether
    // the object could receive events, not whether a handler ran, and it turns false for the
    // inactive object below.
    EXPECT_TRUE(FireEvent(missing, nullptr, Target()));
    EXPECT_TRUE(Recorded().empty());

    m_GameObject->SetSelfActive(false);
    EXPECT_FALSE(FireEvent(event, nullptr, Target()));
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(AnimationEvents, AnUnsupportedSignatureIsReportedOnItsBehaviourAndTheOthersStillRun)
{
    // Taker comes first, so its refusal happens before Second is reached, and a record from Second
    // proves that the firing went on.
    Add<Taker>();
    Add<Second>();
    for (const char* function : {"Pair", "Point"})
    {
        SCOPED_TRACE(function);
        RecordedFrames::gEvents.clear();
        AnimationEvent event = Event(function);
        LogCapture log;
        EXPECT_TRUE(FireEvent(event, nullptr, Target()));
        const std::string text =
            std::string("Failed to call AnimationEvent ") + function + " of class Taker.\n" + kSignatureError;
        EXPECT_EQ(1, log.Count(text)) << log.All();
        EXPECT_EQ(1u, log.Size()) << log.All();
        // Second has a usable Pair but no Point, so the second case records nothing and still logs
        // a single error, the one for Taker.
        EXPECT_EQ(std::string(function) == "Pair" ? Seq{"Second 2.500000"} : Seq{}, Recorded());
    }
}

TEST_F(AnimationEvents, AThrowingHandlerIsLoggedAndFiringGoesOn)
{
    Add<Taker>();
    // With two throwing behaviours, two records and two log entries show that the first exception
    // ended neither the loop nor the caller.
    Add<Taker>();
    AnimationEvent event = Event("Raise");
    LogCapture log;
    EXPECT_TRUE(FireEvent(event, nullptr, Target()));
    EXPECT_EQ((Seq{"Raise", "Raise"}), Recorded());
    EXPECT_EQ(2, log.Count("InvalidOperationException: the handler failed")) << log.All();
}

TEST_F(AnimationEvents, AReturnedEnumeratorRunsOnAsACoroutine)
{
    ::ZedaDurerurod* taker = Add<Taker>();
    AnimationEvent event = Event("Walk");
    EXPECT_TRUE(FireEvent(event, nullptr, Target()));
    EXPECT_EQ(Seq{"Walk"}, Recorded());
    // The handler has stopped at its yield and the returned enumerator is registered on the
    // behaviour it came from. Once resumed it runs to its end and must leave the list.
    EXPECT_EQ(1u, taker->GetActiveCoroutines().size());
    RecordedFrames::FinishFrame();
    RecordedFrames::Frame();
    EXPECT_EQ((Seq{"Walk", "Walk resumed"}), Recorded());
    EXPECT_TRUE(taker->GetActiveCoroutines().empty());
}

TEST_F(AnimationEvents, TheHandlersObjectOutlivesTheCallAndTheSettingIsRestored)
{
    Add<Taker>();
    AnimationEvent now = Event("DestroyNow");
    {
        LogCapture log;
        EXPECT_TRUE(FireEvent(now, nullptr, Target()));
        EXPECT_EQ(1, log.Count("Destroying GameObjects immediately is not permitted during physics trigger/contact, "
                               "animation event callbacks or OnValidate. You must use Destroy instead."))
            << log.All();
    }
    // The refused call leaves the object in place. The ID is looked up because touching
    // m_GameObject would be invalid if the object had been freed.
    EXPECT_NE(nullptr, Object::IDToPointer(m_GameObjectID));
    // Immediate destruction is switched off during the call. If the setting stayed on, later
    // immediate destruction outside events would be refused too.
    EXPECT_FALSE(GetDisableImmediateDestruction());

    AnimationEvent later = Event("DestroyLater");
    EXPECT_TRUE(FireEvent(later, nullptr, Target()));
    EXPECT_NE(nullptr, Object::IDToPointer(m_GameObjectID)) << "freed after the call, not under it";
    // The destruction asked for by the handler is carried out as the frames advance, so the lookup
    // gives null from here on.
    RecordedFrames::FinishFrame();
    RecordedFrames::Frame();
    EXPECT_EQ(nullptr, Object::IDToPointer(m_GameObjectID));
}

TEST_F(AnimationEvents, TheScriptEventObjectBorrowsTheRecordOnlyDuringTheCall)
{
    ::ZedaDurerurod* behaviour = Add<Taker>();
    auto* taker = reinterpret_cast<Taker*>(behaviour->GetInstance());
    AnimationEvent event = Event("Keep");
    EXPECT_TRUE(FireEvent(event, nullptr, Target()));
    // "owns 0" means that the script object does not own the record. The record belongs to the
    // caller, here a local variable, so the script side must not free it.
    EXPECT_EQ(Seq{"Keep Keep owns 0"}, Recorded());
    ASSERT_NE(nullptr, taker->kept.Get());
    // Without this reset, a script that kept the event object would read a record that is gone
    // once the caller's variable ends.
    EXPECT_EQ(0, taker->kept->m_Ptr) << "a kept event object no longer reaches the record";
    EXPECT_EQ(nullptr, event.stateSender);
    // Drops the reference so that the collection in TearDown can reclaim the event object.
    taker->kept = nullptr;
}

TEST_F(AnimationEvents, AClipFiresTheEventsItsTimeWindowCrosses)
{
    Add<Taker>();
    // The window leaves out its start and includes its end: 0.1 to 0.5 fires 0.5, and 0.5 to 0.5
    // fires nothing, so an event is not repeated in the next window. A start at 0 is the exception
    // and fires the event at 0. When the time runs backwards, as from 0.6 to 0.1, the clip has
    // looped: the events up to the end fire first, here 0.7, then those from the beginning, here
    // 0.
    const struct
    {
        float last, current;
        Seq fired;
    } cases[] = {
        {0.0F, 0.5F, {"Float 0.000000", "Float 0.500000"}},
        {0.1F, 0.5F, {"Float 0.500000"}},
        {0.5F, 0.5F, {}},
        {0.6F, 0.1F, {"Float 0.700000", "Float 0.000000"}},
    };
    AnimationClip* clip = ClipWithEvents({0.0F, 0.5F, 0.7F});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.last << " to " << c.current);
        RecordedFrames::gEvents.clear();
        clip->FireAnimationEvents(c.last, c.current, Target());
        EXPECT_EQ(c.fired, Recorded());
    }
}
} // namespace
