// The script face of behaviours: coroutines started and stopped from script code through the
// internal calls, timed invocations by name, the enabled flag, yield instructions, SetupCoroutine
// and TrackedReference. Frames are driven through the delayed-call passes in the player loop's
// order (frame start, fixed step, after Update, after LateUpdate, end of frame).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/ManagerContextLoading.h"
#include "Runtime/GameCode/AsyncOperation.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/MonoManager_Brask.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "scripting-api/bindings/DebugBindings.h"
#include "scripting-api/bindings/ObjectBindings.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/services/Debug.h"
#include "tests/Support/BehaviourScriptWorld.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/RecordedFrames.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestScriptBehaviours.h"
#include "tests/scripting-api/ScriptTestSupport.h"

void RegisterAllClasses();
void RegisterClass_MonoManager();

namespace BehaviourApiProbes
{
using KestoEngine::Coroutine;

using namespace RecordedFrames;

// Its coroutines and methods do nothing but record events. Record's entries carry the frame and
// the pass, as in "start@1/update", so one expected list checks what ran, when, and in which
// order.
class Walker : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Walker, KestoEngine::ZedaDurerurod)
public:
    // Yields null, then seconds, then a coroutine that has finished by then.
    brask::Enumerator Walk()
    {
        // StartCoroutine runs the body up to its first yield before it returns, so this entry
        // belongs to the frame and pass of the caller.
        Record("start");
        co_yield nullptr;
        Record("after-null");
        // Short runs to its own yield here, so "short" is recorded before the wait begins. Keeping
        // the result in a Ref makes the Coroutine object that is yielded further down.
        brask::Ref<Coroutine> inner = StartCoroutine(Short());
        co_yield KestoEngine::WaitForSeconds::New(0.5F);
        Record("after-seconds");
        co_yield inner;
        Record("after-coroutine");
    }
    brask::Enumerator Short()
    {
        Record("short");
        co_yield nullptr;
        Record("short-end");
    }
    // Never ends by itself, so it runs until it is stopped or its behaviour is destroyed. The id
    // tells several running loops apart in the events.
    brask::Enumerator Loop(int32_t id)
    {
        for (;;)
        {
            Record("Loop" + std::to_string(id));
            co_yield nullptr;
        }
    }
    brask::Enumerator Once()
    {
        Record("once");
        // The co_return is what makes this function a coroutine, as it has no yield.
        co_return;
    }
    // Yields one value, then records that it resumed.
    brask::Enumerator YieldOnce(brask::Object* value)
    {
        Record("a");
        co_yield value;
        Record("b");
    }
    // Waits for a coroutine it starts and yields straight away.
    brask::Enumerator YieldStarted()
    {
        Record("outer");
        co_yield StartCoroutine(Short());
        Record("outer-end");
    }
    // Starting this twice with the same `other` gives two waiters for one coroutine. The id shows
    // which of them resumed.
    brask::Enumerator WaitFor(Coroutine* other, int32_t id)
    {
        Record("wait" + std::to_string(id));
        co_yield other;
        Record("resumed" + std::to_string(id));
    }
    void Ping() { Record("Ping"); }
    void PingLonger() { Record("PingLonger"); }
    // Returns the very object it was given, so a caller can check by pointer that argument and
    // result pass through unchanged.
    brask::Object* Take(brask::String* text)
    {
        Record("Take:" + Utf8(text));
        return text;
    }
    static brask::Object* StaticTake(int32_t value)
    {
        Record("StaticTake:" + std::to_string(value));
        return nullptr;
    }
};

// Calls by name find only the methods listed here. YieldOnce, YieldStarted and WaitFor are not
// listed, so tests have to call them directly and pass on the enumerator.
void Walker::Register(brask::ClassBuilder<Walker>& c)
{
    c.Name("Game", "Walker")
        .Method("Walk", &Walker::Walk)
        .Method("Short", &Walker::Short)
        .Method("Loop", &Walker::Loop)
        .Method("Once", &Walker::Once)
        .Method("Ping", &Walker::Ping)
        .Method("PingLonger", &Walker::PingLonger)
        .Method("Take", &Walker::Take)
        .Method("StaticTake", &Walker::StaticTake);
}
} // namespace BehaviourApiProbes

namespace
{
using namespace BehaviourApiProbes;
using KestoEngine::ZedaDurerurod;
using Seq = std::vector<std::string>;

class BehaviourApiEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The callback asks for the two classes only for the effect of the calls, and drops the
        // results.
        StartBehaviourScriptWorld([] {
            KestoEngine::KestoException::StaticClass();
            Walker::StaticClass();
        });
    }
};
// Initialized at namespace scope, so it is registered before the tests run, and googletest owns
// the object. Environments are torn down in reverse order of registration, so the collecting one
// at the end of the file finishes before this one.
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new BehaviourApiEnvironment());

// An operation whose state the test sets by hand, so that completion happens exactly when the test
// wants it.
class TestOperation : public AsyncOperation
{
public:
    bool IsDone() override { return done; }
    float GetProgress() override { return 0.75F; }
    void SetAllowSceneActivation(bool allow) override { allowed = allow; }
    // Starts as true so that a false passed in from script is visible.
    bool allowed = true;
    // True by default. A test that wants a coroutine to wait must clear it before the operation is
    // yielded.
    bool done = true;
};

class BehaviourApiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Puts the frame count back to frame 1 in its update pass and empties the events, which is
        // where the expected lists of the tests begin.
        ResetFrames();
        // Records from earlier tests may still be alive, so tests compare against this number and
        // not against zero.
        m_LiveAtStart = ::Coroutine::GetLiveCount();
        m_GameObject = NewGameObjectWithTransform("Hero");
        // The id can still be looked up after the object is destroyed, while the pointer must then
        // not be used.
        m_GameObjectID = m_GameObject->GetInstanceID();
        m_Engine = AddScriptBehaviour(m_GameObject, reinterpret_cast<ScriptingClass*>(Walker::StaticClass()), true,
                                      kActivateAwakeFromLoad);
        // The engine behaviour and its script object are two objects: tests act through m_Script
        // and check the engine's state through m_Engine.
        m_Script = reinterpret_cast<Walker*>(m_Engine->GetInstance());
        ASSERT_NE(m_Script, nullptr);
    }

    void TearDown() override
    {
        // A test may have destroyed the game object itself, so the id decides whether there is
        // anything left to destroy.
        if (Object::IDToPointer(m_GameObjectID) != nullptr)
            DestroyObjectHighLevel(m_GameObject);
        // Calls still queued would otherwise run during the frames of the next test.
        GetDelayedCallManager().ClearAll();
        // Records of coroutines whose Coroutine objects scripts held stay until the collector
        // finalizes those objects; collect now so that they go with their test. (The collector
        // scans conservatively, so the count is not checked here; the engine-side tests check
        // that records are freed.)
        brask_gc_collect(brask_gc_max_generation());
        // The collection finds the unreachable objects, and running their finalizers releases the
        // records, so this has to come second.
        brask_gc_invoke_finalizers();
    }

    static brask::String* Str(const char* text) { return brask::String::New(text); }
    // Returns a copy, so a list taken earlier does not change when more events are recorded.
    static Seq Recorded() { return gEvents; }

    GameObject* m_GameObject = nullptr;
    int m_GameObjectID = 0;
    ::ZedaDurerurod* m_Engine = nullptr;
    Walker* m_Script = nullptr;
    int m_LiveAtStart = 0;
};

TEST_F(BehaviourApiTest, ACoroutineResumesAfterNullSecondsAndAFinishedCoroutineInTheirFramesAndPasses)
{
    LogCapture log;
    EXPECT_NE(m_Script->StartCoroutine(m_Script->Walk()), nullptr);
    // FinishFrame runs the remaining passes of frame 1, and Frames(4) then runs frames 2 to 5.
    // Frame 5 lies past the last expected event and would show a resumption too many.
    FinishFrame();
    Frames(4);
    // Frame 2 (1.25 s) starts the wait of 0.5 s; frame 4 (1.75 s) ends it; the inner coroutine
    // ended in frame 3, so yielding it goes on at once.
    EXPECT_EQ(Recorded(),
              (Seq{"start@1/update", "after-null@2/afterUpdate", "short@2/afterUpdate", "short-end@3/afterUpdate",
                   "after-seconds@4/afterUpdate", "after-coroutine@4/afterUpdate"}));
    EXPECT_TRUE(m_Engine->GetActiveCoroutines().empty());
    EXPECT_EQ(log.Size(), 0u) << log.All();
}

// Started in Update of frame 1; frames 0.25 s apart.
TEST_F(BehaviourApiTest, EachYieldInstructionResumesInItsFrameAndPass)
{
    struct Case
    {
        const char* what;
        // A function rather than an object, so each instruction is made just before its coroutine
        // starts and not while the table is built.
        std::function<brask::Object*()> make;
        Seq expected;
    };
    const Case cases[] = {
        {"null", [] { return nullptr; }, {"a@1/update", "b@2/afterUpdate"}},
        {"WaitForSeconds(0) still waits for the next frame",
         [] { return KestoEngine::WaitForSeconds::New(0.0F); },
         {"a@1/update", "b@2/afterUpdate"}},
        {"WaitForFixedUpdate", [] { return KestoEngine::WaitForFixedUpdate::New(); }, {"a@1/update", "b@2/fixed"}},
        {"WaitForEndOfFrame", [] { return KestoEngine::WaitForEndOfFrame::New(); }, {"a@1/update", "b@1/end"}},
        {"any other object", [] { return Str("text"); }, {"a@1/update", "b@2/afterUpdate"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starts each case at frame 1 again, so the expected lists do not depend on the order of
        // the cases.
        ResetFrames();
        EXPECT_NE(m_Script->StartCoroutine(m_Script->YieldOnce(c.make())), nullptr);
        FinishFrame();
        // The latest resumption expected is in frame 2. The further frames would show a coroutine
        // that resumed twice.
        Frames(3);
        EXPECT_EQ(Recorded(), c.expected);
        EXPECT_TRUE(m_Engine->GetActiveCoroutines().empty());
    }
}

TEST_F(BehaviourApiTest, ASecondCoroutineWaitingForTheSameCoroutineIsReportedAndNeverResumes)
{
    LogCapture log;
    KestoEngine::Coroutine* inner = m_Script->StartCoroutine(m_Script->Short());
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(m_Script->StartCoroutine(m_Script->WaitFor(inner, 1)), nullptr);
    // The body reaches its yield inside this call, so the refusal is already in the log before any
    // frame has passed.
    m_Script->StartCoroutine(m_Script->WaitFor(inner, 2));
    EXPECT_EQ(log.Count("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can "
                        "wait for another coroutine!"),
              1)
        << log.All();
    FinishFrame();
    Frames(3);
    // The first waiter resumes in the same pass in which the inner coroutine ends. There is no
    // "resumed2" because the second was never attached.
    EXPECT_EQ(Recorded(), (Seq{"short@1/update", "wait1@1/update", "wait2@1/update", "short-end@2/afterUpdate",
                               "resumed1@2/afterUpdate"}));
}

TEST_F(BehaviourApiTest, PendingResumptionsAndInvokesOfADestroyedBehaviourNeverRun)
{
    EXPECT_NE(m_Script->StartCoroutine(m_Script->Loop(1)), nullptr);
    EXPECT_NE(m_Script->StartCoroutine(m_Script->YieldOnce(KestoEngine::WaitForSeconds::New(0.5F))), nullptr);
    m_Script->Invoke(Str("Ping"), 0.0F);
    // Three different things are pending here: a wait for the next frame, a timed wait and an
    // invocation by name. Only the behaviour is destroyed. Its game object is left to TearDown.
    DestroyObjectHighLevel(m_Engine);
    FinishFrame();
    Frames(4);
    EXPECT_EQ(Recorded(), (Seq{"Loop1@1/update", "a@1/update"}));
    // The calls must be gone from the queue, not merely skipped when their time comes.
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0u);
}

TEST_F(BehaviourApiTest, ANeverYieldingCoroutineGivesNull)
{
    // The body finishes inside StartCoroutine, so nothing is left to wait for or to stop. It still
    // ran, as the recorded events show.
    EXPECT_EQ(m_Script->StartCoroutine(m_Script->Once()), nullptr);
    EXPECT_EQ(m_Script->StartCoroutine(Str("Once")), nullptr);
    EXPECT_EQ(Recorded(), (Seq{"once@1/update", "once@1/update"}));
}

TEST_F(BehaviourApiTest, StopByNameLeavesACoroutineStartedFromAnEnumeratorOfTheSameMethod)
{
    KestoEngine::Coroutine* byEnumerator = m_Script->StartCoroutine(m_Script->Loop(1));
    int32_t two = 2;
    // Started by name, the method takes its argument as an object, so the integer has to be boxed.
    // It arrives as the id of the loop, giving "Loop2".
    KestoEngine::Coroutine* byName =
        m_Script->StartCoroutine(Str("Loop"), brask::detail::Box(brask::ValueClassOf<int32_t>(), &two));
    ASSERT_NE(byEnumerator, nullptr);
    ASSERT_NE(byName, nullptr);
    // Matches only coroutines that were started by name. Loop1 runs the same method but was
    // started from an enumerator, so it goes on in frame 2.
    m_Script->StopCoroutine(Str("Loop"));
    FinishFrame();
    Frames(1);
    EXPECT_EQ(Recorded(), (Seq{"Loop1@1/update", "Loop2@1/update", "Loop1@2/afterUpdate"}));
    // The remaining one stops through its Coroutine object.
    m_Script->StopCoroutine(byEnumerator);
    Frames(1);
    // Still the three events from before: the frame after the stop added none.
    EXPECT_EQ(Recorded().size(), 3u);
}

TEST_F(BehaviourApiTest, StopByEnumeratorAndStopAll)
{
    // The enumerator is kept because stopping needs the same one that was started. Another call of
    // Loop(1) would give a different enumerator.
    brask::Enumerator first = m_Script->Loop(1);
    m_Script->StartCoroutine(first);
    m_Script->StartCoroutine(m_Script->Loop(2));
    m_Script->StartCoroutine(m_Script->Loop(3));
    // Loop1 has already recorded its first event by now, so the stop shows only as its missing
    // entry in frame 2.
    m_Script->StopCoroutine(first);
    FinishFrame();
    Frames(1);
    m_Script->StopAllCoroutines();
    Frames(1);
    EXPECT_EQ(Recorded(), (Seq{"Loop1@1/update", "Loop2@1/update", "Loop3@1/update", "Loop2@2/afterUpdate",
                               "Loop3@2/afterUpdate"}));
}

TEST_F(BehaviourApiTest, MisuseRaisesTheScriptExceptions)
{
    // Made directly as a script object, with no engine behaviour behind it, which is the state
    // these exceptions are about.
    Walker* unconnected = brask::NewObject<Walker>();
    KestoEngine::Coroutine* emptyCoroutine = brask::NewObject<KestoEngine::Coroutine>();
    const Raised nullRef{"System.NullReferenceException", "(null)"};
    const Raised notStarted{"System.ArgumentException", "Coroutines can only be started from a ZedaDurerurod"};
    const Raised notStopped{"System.ArgumentException", "Coroutines can only be stopped on a ZedaDurerurod"};
    struct Case
    {
        const char* what;
        std::function<void()> call;
        Raised expected;
    };
    const Case cases[] = {
        {"start null enumerator", [&] { m_Script->StartCoroutine_Auto(nullptr); }, nullRef},
        {"start null name", [&] { m_Script->StartCoroutine(static_cast<brask::String*>(nullptr)); }, nullRef},
        {"stop null enumerator", [&] { m_Script->StopCoroutineViaEnumerator_Auto(nullptr); }, nullRef},
        {"stop null coroutine", [&] { m_Script->StopCoroutine_Auto(nullptr); }, nullRef},
        {"stop coroutine without record", [&] { m_Script->StopCoroutine_Auto(emptyCoroutine); }, nullRef},
        {"start on unconnected", [&] { unconnected->StartCoroutine(m_Script->Once()); }, notStarted},
        {"start by name on unconnected", [&] { unconnected->StartCoroutine(Str("Once")); }, notStarted},
        {"stop enumerator on unconnected", [&] { unconnected->StopCoroutine(m_Script->Once()); }, notStopped},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CatchScriptException(c.call), c.expected) << c.what;
    // Some cases call Once() to get an enumerator, but its body does not run until a coroutine is
    // started from it, so nothing may be recorded.
    EXPECT_TRUE(Recorded().empty()) << "no coroutine ran";
}

TEST_F(BehaviourApiTest, StartingOnAnInactiveGameObjectOrAMissingMethodReportsAndGivesNull)
{
    LogCapture log;
    // Comes before the deactivation, so the missing method is the only reason for this failure.
    EXPECT_EQ(m_Script->StartCoroutine(Str("Missing")), nullptr);
    m_GameObject->Deactivate(kNormalDeactivate);
    EXPECT_EQ(m_Script->StartCoroutine(Str("Loop")), nullptr);
    EXPECT_EQ(m_Script->StartCoroutine(m_Script->Loop(1)), nullptr);
    EXPECT_EQ(log.Count("Coroutine 'Missing' couldn't be started!"), 1) << log.All();
    // A start by name puts the method's name into the message, while a start from an enumerator
    // reports the same reason without a name.
    EXPECT_EQ(log.Count("Coroutine 'Loop' couldn't be started because the the game object 'Hero' is inactive!"), 1);
    EXPECT_EQ(log.Count("Coroutine couldn't be started because the the game object 'Hero' is inactive!"), 1);
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(BehaviourApiTest, InvokeRunsAtTheNextPassAndCancelUsesExactNames)
{
    // Even a delay of zero goes through the queue: the method runs in the next pass of delayed
    // calls, here after Update of the same frame.
    m_Script->Invoke(Str("Ping"), 0.0F);
    m_Script->Invoke(Str("PingLonger"), 0.0F);
    EXPECT_TRUE(Recorded().empty()) << "not within the call that asked for it";
    EXPECT_TRUE(m_Script->IsInvoking(Str("Ping")));
    m_Script->CancelInvoke(Str("ping"));
    m_Script->CancelInvoke(Str("Ping"));
    EXPECT_FALSE(m_Script->IsInvoking(Str("Ping")));
    // "PingLonger" begins with "Ping" and must survive, so names are compared whole and not by
    // prefix.
    EXPECT_TRUE(m_Script->IsInvoking(Str("PingLonger")));
    FinishFrame();
    EXPECT_EQ(Recorded(), (Seq{"PingLonger@1/afterUpdate"}));

    m_Script->Invoke(Str("Ping"), 5.0F);
    m_Script->Invoke(Str("PingLonger"), 5.0F);
    // Without a name, every pending invocation of the behaviour is dropped. The delays of 5
    // seconds keep both pending until then.
    m_Script->CancelInvoke();
    EXPECT_FALSE(m_Script->IsInvoking(Str("Ping")));
    EXPECT_FALSE(m_Script->IsInvoking(Str("PingLonger")));
}

TEST_F(BehaviourApiTest, EnabledAndActiveAndEnabled)
{
    EXPECT_TRUE(m_Script->get_enabled());
    EXPECT_TRUE(m_Script->get_isActiveAndEnabled());
    m_Script->set_enabled(false);
    EXPECT_FALSE(m_Engine->GetEnabled());
    EXPECT_FALSE(m_Script->get_isActiveAndEnabled());
    m_Script->set_enabled(true);
    // Deactivating the game object leaves the behaviour's own flag set, so only the combined
    // property turns false.
    m_GameObject->Deactivate(kNormalDeactivate);
    EXPECT_TRUE(m_Script->get_enabled());
    EXPECT_FALSE(m_Script->get_isActiveAndEnabled());
}

TEST_F(BehaviourApiTest, TheCoroutineFinalizerLetsTheEngineFreeTheRecord)
{
    KestoEngine::Coroutine* coroutine = m_Script->StartCoroutine(m_Script->Short());
    ASSERT_NE(coroutine, nullptr);
    ::Coroutine* record = reinterpret_cast<::Coroutine*>(coroutine->m_Ptr);
    // Taking the result made a script object, and this mark keeps the record alive for it after
    // the coroutine has ended.
    EXPECT_EQ(record->m_IsReferencedByMono, 1);
    FinishFrame();
    Frames(1);
    EXPECT_TRUE(record->m_DoneRunning);
    EXPECT_EQ(::Coroutine::GetLiveCount(), m_LiveAtStart + 1) << "kept for its script object";
    // Called by hand instead of waiting for the collector. It frees the record, so `record` must
    // not be read after this line.
    coroutine->Finalize();
    // The cleared pointer is what makes the second Finalize below harmless.
    EXPECT_EQ(coroutine->m_Ptr, 0);
    EXPECT_EQ(::Coroutine::GetLiveCount(), m_LiveAtStart);
    coroutine->Finalize(); // a second release does nothing
}

// C++ script code gets a Coroutine object from StartCoroutine only when it takes one: a dropped
// result makes none, so the record goes as soon as the coroutine ends, with no collection.
TEST_F(BehaviourApiTest, AStartedCoroutineMakesItsScriptObjectOnlyWhenTaken)
{
    struct Case
    {
        const char* what;
        std::function<void()> act;
        Seq expected;
        int liveAfter; // records alive after the frames, above the start
    };
    KestoEngine::Coroutine* taken = nullptr;
    const Case cases[] = {
        {"dropped: freed when it ends",
         [&] { m_Script->StartCoroutine(m_Script->Short()); },
         {"short@1/update", "short-end@2/afterUpdate"},
         0},
        {"taken: kept for its object",
         [&] { taken = m_Script->StartCoroutine(m_Script->Short()); },
         {"short@1/update", "short-end@2/afterUpdate"},
         1},
        {"taken and stopped by it",
         [&] {
             // Stopping ends the coroutine but does not release its record: the script object
             // still holds it, so one more than at the start is counted.
             taken = m_Script->StartCoroutine(m_Script->Loop(1));
             m_Script->StopCoroutine(taken);
         },
         {"Loop1@1/update"},
         1},
        {"taken after every coroutine was stopped: the object of its own record",
         [&] {
             // StartedCoroutine holds the result without making a script object. The object is
             // made by the conversion to a pointer further down, after the coroutine has been
             // stopped.
             KestoEngine::StartedCoroutine started = m_Script->StartCoroutine(m_Script->Loop(1));
             m_Script->StopAllCoroutines();
             taken = started;
             // A failed assertion leaves only this function, not the test, and the checks in the
             // loop below still run.
             ASSERT_NE(taken, nullptr);
             EXPECT_TRUE(reinterpret_cast<::Coroutine*>(taken->m_Ptr)->m_DoneRunning);
         },
         {"Loop1@1/update"},
         1},
        // Last: the yielded object's record stays until the collector finalizes it.
        {"yielded: its caller waits for it",
         [&] { m_Script->StartCoroutine(m_Script->YieldStarted()); },
         {"outer@1/update", "short@1/update", "short-end@2/afterUpdate", "outer-end@2/afterUpdate"},
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ResetFrames();
        // Cleared so that a case which drops its result does not reach the release at the end of
        // the loop with an object from the case before.
        taken = nullptr;
        c.act();
        FinishFrame();
        Frames(2);
        EXPECT_EQ(Recorded(), c.expected);
        EXPECT_TRUE(m_Engine->GetActiveCoroutines().empty());
        EXPECT_EQ(::Coroutine::GetLiveCount(), m_LiveAtStart + c.liveAfter);
        if (taken != nullptr)
        {
            EXPECT_EQ(reinterpret_cast<::Coroutine*>(taken->m_Ptr)->m_IsReferencedByMono, 1);
            // Releases the record at once. Otherwise it would still count in the next case, whose
            // expected number is measured from the start of the test.
            taken->Finalize();
            EXPECT_EQ(::Coroutine::GetLiveCount(), m_LiveAtStart);
        }
    }
}

TEST_F(BehaviourApiTest, AsyncOperationMembersReachTheOperationAndARelesedOneRaises)
{
    TestOperation* operation = new TestOperation();
    // A new operation has one reference, which goes to the script object below. This second one
    // lets the test read the operation after the script object has let go: 2, then 1 after
    // Finalize.
    operation->Retain(); // the test's own reference
    KestoEngine::AsyncOperation* script = brask::NewObject<KestoEngine::AsyncOperation>();
    script->m_Ptr = reinterpret_cast<intptr_t>(operation);
    EXPECT_TRUE(script->get_isDone());
    EXPECT_FLOAT_EQ(script->get_progress(), 0.75F);
    script->set_allowSceneActivation(false);
    EXPECT_FALSE(operation->allowed);
    script->Finalize();
    EXPECT_EQ(operation->GetReferenceCount(), 1);
    script->Finalize();
    EXPECT_EQ(operation->GetReferenceCount(), 1) << "released once";
    // After the release the script object has no operation left, so a member call raises instead
    // of reading freed memory.
    EXPECT_EQ(CatchScriptException([&] { script->get_isDone(); }), (Raised{"System.NullReferenceException", "GetRef"}));
    operation->Release();
}

TEST_F(BehaviourApiTest, AYieldedAsyncOperationResumesItsCoroutineWhenItCompletes)
{
    TestOperation* operation = new TestOperation(); // its one reference belongs to the script object
    // Must be cleared before the coroutine starts, because the operation otherwise counts as
    // finished when it is yielded.
    operation->done = false;
    KestoEngine::AsyncOperation* script = brask::NewObject<KestoEngine::AsyncOperation>();
    script->m_Ptr = reinterpret_cast<intptr_t>(operation);
    EXPECT_NE(m_Script->StartCoroutine(m_Script->YieldOnce(script)), nullptr);
    ASSERT_TRUE(operation->HasCoroutineCallback()) << "the engine waits on the script AsyncOperation's operation";
    EXPECT_EQ(operation->GetReferenceCount(), 2) << "the waiting coroutine keeps the operation";
    FinishFrame();
    Frames(2);
    EXPECT_EQ(Recorded(), (Seq{"a@1/update"})) << "not resumed before the operation is done";
    operation->done = true;
    // The test announces the completion itself. The coroutine resumes inside this call and not in
    // a delayed-call pass, so its event is labelled "3/update": frame 1 was finished and two more
    // have run.
    operation->InvokeCoroutine();
    EXPECT_EQ(Recorded(), (Seq{"a@1/update", "b@3/update"}));
    // The waiting coroutine has given back its reference, so only the script object's is left.
    EXPECT_EQ(operation->GetReferenceCount(), 1);
    script->Finalize(); // the last reference
    EXPECT_EQ(script->m_Ptr, 0);
}

TEST_F(BehaviourApiTest, SetupCoroutineCallsMembersByName)
{
    brask::String* text = Str("hi");
    // Compares pointers: the result is the same string object that was passed in, not an equal
    // copy.
    EXPECT_EQ(KestoEngine::SetupCoroutine::InvokeMember(m_Script, Str("Take"), text), text);
    // Ping takes no argument and returns nothing. Null stands for both.
    EXPECT_EQ(KestoEngine::SetupCoroutine::InvokeMember(m_Script, Str("Ping"), nullptr), nullptr);
    int32_t seven = 7;
    // A static method has no object to be called on, so the type is passed instead.
    KestoEngine::SetupCoroutine::InvokeStatic(KestoEngine::TypeOfClass(Walker::StaticClass()), Str("StaticTake"),
                                              brask::detail::Box(brask::ValueClassOf<int32_t>(), &seven));
    EXPECT_EQ(Recorded(), (Seq{"Take:hi@1/update", "Ping@1/update", "StaticTake:7@1/update"}));

    EXPECT_EQ(
        CatchScriptException([&] { KestoEngine::SetupCoroutine::InvokeMember(nullptr, Str("Ping"), nullptr); }).type,
        "System.NullReferenceException");
    // The message names the class without its "Game" namespace.
    EXPECT_EQ(CatchScriptException([&] { KestoEngine::SetupCoroutine::InvokeMember(m_Script, Str("Nope"), nullptr); }),
              (Raised{"System.MissingMethodException", "Method 'Walker.Nope' not found."}));
    // An argument the method cannot take finds no method either.
    EXPECT_EQ(
        CatchScriptException([&] { KestoEngine::SetupCoroutine::InvokeMember(m_Script, Str("Take"), m_Script); }).type,
        "System.MissingMethodException");
}

TEST_F(BehaviourApiTest, TrackedReferencesCompareByAddress)
{
    using KestoEngine::TrackedReference;
    // The values are made-up addresses that are only compared and never followed, so nothing has
    // to exist there.
    auto make = [](intptr_t ptr) {
        TrackedReference* r = brask::NewObject<TrackedReference>();
        r->m_Ptr = ptr;
        return r;
    };
    TrackedReference* a = make(0x10);
    TrackedReference* b = make(0x10);
    TrackedReference* c = make(0x20);
    TrackedReference* zero = make(0);
    struct Case
    {
        TrackedReference* x;
        TrackedReference* y;
        bool equal;
    };
    // Two different objects with the same address are equal, and an object whose address is zero
    // equals null from either side.
    const Case cases[] = {{nullptr, nullptr, true}, {a, b, true},        {a, c, false}, {zero, nullptr, true},
                          {nullptr, zero, true},    {a, nullptr, false}, {a, a, true}};
    for (const Case& k : cases)
    {
        EXPECT_EQ(TrackedReference::op_Equality(k.x, k.y), k.equal);
        EXPECT_EQ(TrackedReference::op_Inequality(k.x, k.y), !k.equal);
    }
    EXPECT_TRUE(a->Equals(b));
    EXPECT_FALSE(a->Equals(c));
    EXPECT_FALSE(a->Equals(Str("x")));
    // The hash is the address itself, so references that compare equal, such as a and b, also have
    // equal hashes.
    EXPECT_EQ(a->GetHashCode(), 0x10);
}

TEST_F(BehaviourApiTest, PrintLogsTheMessage)
{
    LogCapture log;
    ZedaDurerurod::print(Str("hello from print"));
    EXPECT_EQ(log.Count("hello from print"), 1) << log.All();
}

// Coroutine objects a test's frames left on the stack go at the program's end.
const ::testing::Environment* const kCollectAtTheEnd =
    ::testing::AddGlobalTestEnvironment(new CollectScriptObjectsAtTheEnd());
} // namespace
