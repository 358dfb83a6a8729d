// Coroutines of script behaviours, driven frame by frame through the delayed-call passes in the
// player loop's order: frame start (mask 4), one fixed step (1), after Update (2), after LateUpdate
// (2), end of frame (32). Script coroutines record "<tag>@<frame>/<pass>" so each test reads as the
// resumption table it checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/Allocator/RecordFreeList.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/AsyncOperation.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Export/WWW/WWW.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "stand-ins/brask/Coroutine.h"
#include "tests/Runtime/Mono/ScriptDoubles.h"
#include "tests/Runtime/Mono/ScriptTestWorld.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/RecordedFrames.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestScriptBehaviours.h"

// Yield instructions of the engine library, as doubles with the engine's layout (first field).
namespace KestoEngine
{
class YieldInstruction : public brask::Object
{
    BRASK_CLASS(YieldInstruction, brask::Object)
};
class WaitForSeconds : public YieldInstruction
{
    BRASK_CLASS(WaitForSeconds, YieldInstruction)
public:
    float m_Seconds;
};
class WaitForFixedUpdate : public YieldInstruction
{
    BRASK_CLASS(WaitForFixedUpdate, YieldInstruction)
public:
    // Address of a bool(void*) function, stored as an integer, that is asked at each fixed step
    // while the coroutine waits. As long as it returns true the coroutine is not stepped.
    intptr_t m_RestTest;
    // Passed to that function as its only argument. The tests put a small integer here, not a real
    // address.
    intptr_t m_RestData;
};
class WaitForEndOfFrame : public YieldInstruction
{
    BRASK_CLASS(WaitForEndOfFrame, YieldInstruction)
};
class Coroutine : public YieldInstruction
{
    BRASK_CLASS(Coroutine, YieldInstruction)
public:
    // The native coroutine record behind this script object. The record can outlive its run
    // because of this pointer, so it is freed only once the script object has been finalized as
    // well.
    intptr_t m_Ptr;
};
class AsyncOperation : public YieldInstruction
{
    BRASK_CLASS(AsyncOperation, YieldInstruction)
public:
    // The native operation. The tests set it by hand and keep their own reference, since the
    // wrapper itself adds none.
    intptr_t m_Ptr;
};
// Not a YieldInstruction, unlike the other waits, so a yielded download has to be recognised by
// its own class.
class WWW : public brask::Object
{
    BRASK_CLASS(WWW, brask::Object)
public:
    intptr_t m_Ptr;
};
void WWW::Register(brask::ClassBuilder<WWW>& c)
{
    c.Name("KestoEngine", "WWW", brask::kEngineImage).Field("m_Ptr", &WWW::m_Ptr);
}
void YieldInstruction::Register(brask::ClassBuilder<YieldInstruction>& c)
{
    c.Name("KestoEngine", "YieldInstruction", brask::kEngineImage);
}
void WaitForSeconds::Register(brask::ClassBuilder<WaitForSeconds>& c)
{
    c.Name("KestoEngine", "WaitForSeconds", brask::kEngineImage).Field("m_Seconds", &WaitForSeconds::m_Seconds);
}
void WaitForFixedUpdate::Register(brask::ClassBuilder<WaitForFixedUpdate>& c)
{
    c.Name("KestoEngine", "WaitForFixedUpdate", brask::kEngineImage)
        .Field("m_RestTest", &WaitForFixedUpdate::m_RestTest)
        .Field("m_RestData", &WaitForFixedUpdate::m_RestData);
}
void WaitForEndOfFrame::Register(brask::ClassBuilder<WaitForEndOfFrame>& c)
{
    c.Name("KestoEngine", "WaitForEndOfFrame", brask::kEngineImage);
}
void Coroutine::Register(brask::ClassBuilder<Coroutine>& c)
{
    c.Name("KestoEngine", "Coroutine", brask::kEngineImage).Field("m_Ptr", &Coroutine::m_Ptr);
}
void AsyncOperation::Register(brask::ClassBuilder<AsyncOperation>& c)
{
    c.Name("KestoEngine", "AsyncOperation", brask::kEngineImage).Field("m_Ptr", &AsyncOperation::m_Ptr);
}
} // namespace KestoEngine

namespace CoroutineProbes
{
using namespace RecordedFrames;
// What the Wait coroutine yields (kept alive by a handle while set).
brask::GCHandle gYielded;

// Goes from a script object to its native behaviour through the pointer cached in the wrapper.
// Coroutine bodies use it to stop or destroy the behaviour they are running on.
ZedaDurerurod* EngineBehaviour(brask::Object* self)
{
    return static_cast<ZedaDurerurod*>(Scripting::GetCachedPtrFromScriptingWrapper(self));
}

template <class T> T* New()
{
    return brask::NewObject<T>();
}

// Whether each resting coroutine's fixed-step wait says it would only wait again, by its id.
bool gRests[4];
// Counts every question put to the rest test, so a test can show that waits without one are never
// asked. Tests that check it set it to 0 first.
int gRestTests = 0;
// The id travels inside the pointer value and is used directly as an index into gRests, so it has
// to be 0 to 3.
bool RestsWhileSet(void* id)
{
    ++gRestTests;
    return gRests[reinterpret_cast<intptr_t>(id)];
}
// A fixed-step wait with the rest test above for `id`.
KestoEngine::WaitForFixedUpdate* RestingWait(int32_t id)
{
    KestoEngine::WaitForFixedUpdate* wait = New<KestoEngine::WaitForFixedUpdate>();
    wait->m_RestTest = reinterpret_cast<intptr_t>(&RestsWhileSet);
    wait->m_RestData = id;
    return wait;
}

// Only the duration is stored. The moment at which the wait is over is worked out by the engine
// when the coroutine yields it.
KestoEngine::WaitForSeconds* Seconds(float s)
{
    KestoEngine::WaitForSeconds* wait = New<KestoEngine::WaitForSeconds>();
    wait->m_Seconds = s;
    return wait;
}

// The script behaviour whose methods are the coroutines under test. Each body records a tag before
// and after its yields, so the recorded sequence shows in which frame and pass every part ran. A
// test can start a body by name, through the methods registered below, or call it directly and
// hand over the enumerator it returns.
class Runner : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Runner, KestoEngine::ZedaDurerurod)
public:
    // Two yields in a row show that the second wait is counted from the resumption and not from
    // the start: b and c come a whole frame apart.
    brask::Enumerator YieldNull()
    {
        Record("a");
        co_yield nullptr;
        Record("b");
        co_yield nullptr;
        Record("c");
    }
    brask::Enumerator WaitSeconds(float s)
    {
        Record("a");
        co_yield Seconds(s);
        Record("b");
    }
    brask::Enumerator Fixed()
    {
        Record("a");
        co_yield New<KestoEngine::WaitForFixedUpdate>();
        Record("b");
    }
    brask::Enumerator EndOfFrame()
    {
        Record("a");
        co_yield New<KestoEngine::WaitForEndOfFrame>();
        Record("b");
    }
    brask::Enumerator OtherValue()
    {
        Record("a");
        co_yield 5; // a boxed number waits like null
        Record("b");
    }
    // Steps every fixed step, recording each; with `resting`, its wait carries a rest test.
    brask::Enumerator EveryFixedStep(int32_t id, bool resting)
    {
        // Never ends by itself, so a test that starts it has to stop it before it checks for a
        // clean end state. The tag is recorded before the yield, which is why the first step shows
        // up in Update and only later ones at fixed steps.
        for (;;)
        {
            Record("step" + std::to_string(id));
            if (resting)
                co_yield RestingWait(id);
            else
                co_yield New<KestoEngine::WaitForFixedUpdate>();
        }
    }
    // One resting fixed-step wait, then two plain waits for the next frame.
    brask::Enumerator RestsOnceThenWaitsFrames(int32_t id)
    {
        Record("a");
        co_yield RestingWait(id);
        Record("b");
        co_yield nullptr;
        Record("c");
        co_yield nullptr;
        Record("d");
    }
    brask::Enumerator Never()
    {
        Record("never");
        // Makes this body a coroutine although it yields nothing. Its enumerator is finished after
        // the very first step.
        co_return;
    }
    brask::Enumerator Fade(int32_t id)
    {
        // Records once per frame without end. The id in the tag tells several running copies
        // apart.
        for (;;)
        {
            Record("Fade" + std::to_string(id));
            co_yield nullptr;
        }
    }
    brask::Enumerator Wait()
    {
        Record("wait");
        // The target is read when this line runs, so a test has to fill gYielded before it starts
        // the coroutine. Two copies started with the same handle wait for the same object.
        co_yield gYielded.Target();
        Record("resumed");
    }
    brask::Enumerator Short()
    {
        Record("short");
        co_yield nullptr;
        Record("short-end");
    }
    brask::Enumerator SelfStop()
    {
        Record("a");
        // Stops by name, so it works only for a run that was started by that name. The body
        // carries on to its next yield, and what it yields there must not be scheduled.
        EngineBehaviour(this)->StopCoroutine("SelfStop");
        co_yield nullptr;
        Record("b");
    }
    brask::Enumerator Throws()
    {
        Record("a");
        co_yield nullptr;
        // Throws out of the running step, so neither the yield nor the record after it is reached.
        brask::RaiseByName("System", "Exception", "Broken step");
        co_yield nullptr;
        Record("b");
    }
    brask::Enumerator DestroysSelf()
    {
        Record("a");
        co_yield nullptr;
        // The native behaviour goes away while this body is still in the middle of its step. The
        // lines up to the next yield still run, and they touch nothing of the behaviour.
        DestroyObjectHighLevel(EngineBehaviour(this));
        Record("after-destroy");
        co_yield nullptr;
        Record("b");
    }
    // Returns no enumerator. Starting it as a coroutine runs it once and yields no record.
    void Plain() { Record("plain"); }
};

// Start finds a method by these strings, so a new coroutine body needs an entry here before a test
// can start it by name.
void Runner::Register(brask::ClassBuilder<Runner>& c)
{
    c.Name("Game", "Runner")
        .Method("YieldNull", &Runner::YieldNull)
        .Method("WaitSeconds", &Runner::WaitSeconds)
        .Method("Fixed", &Runner::Fixed)
        .Method("EndOfFrame", &Runner::EndOfFrame)
        .Method("OtherValue", &Runner::OtherValue)
        .Method("EveryFixedStep", &Runner::EveryFixedStep)
        .Method("RestsOnceThenWaitsFrames", &Runner::RestsOnceThenWaitsFrames)
        .Method("Never", &Runner::Never)
        .Method("Fade", &Runner::Fade)
        .Method("Wait", &Runner::Wait)
        .Method("Short", &Runner::Short)
        .Method("SelfStop", &Runner::SelfStop)
        .Method("Throws", &Runner::Throws)
        .Method("DestroysSelf", &Runner::DestroysSelf)
        .Method("Plain", &Runner::Plain);
}
} // namespace CoroutineProbes

namespace
{
using namespace CoroutineProbes;

// Set up once for the whole test program, before the first test. The StaticClass calls make the
// doubles known before MakeScriptManager looks for engine classes, and the class ID of script
// behaviours is tied to its script class before any behaviour is added.
class CoroutineEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        StartScriptBehaviourTestWorld();
        KestoEngine::WaitForSeconds::StaticClass();
        KestoEngine::WaitForFixedUpdate::StaticClass();
        KestoEngine::WaitForEndOfFrame::StaticClass();
        KestoEngine::Coroutine::StaticClass();
        KestoEngine::AsyncOperation::StaticClass();
        KestoEngine::WWW::StaticClass();
        Runner::StaticClass();
        {
            LogCapture quiet; // the doubles lack most of the engine library's classes
            MakeScriptManager();
        }
        KestoEngine::RegisterCoreScriptingClasses();
        Scripting::RegisterScriptClassForClassID(ClassID(ZedaDurerurod), KestoEngine::ZedaDurerurod::StaticClass());
        StartDelayedCallManager(&kTestClock);
    }
};
// The call runs while static objects are initialised, which is early enough for the environment to
// count when the tests start. The test framework owns the environment and deletes it.
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new CoroutineEnvironment());

// An asynchronous operation the test finishes by hand.
class TestOperation : public AsyncOperation
{
public:
    // Setting this resumes nobody. A test also has to call InvokeCoroutine, which steps the
    // waiting coroutine from inside that call.
    bool done = false;
    bool IsDone() override { return done; }
    float GetProgress() override { return done ? 1.0F : 0.5F; }
};

// A download the test finishes by hand.
class TestDownload : public ::WWW
{
public:
    TestDownload() : ::WWW(false, 0, 0) {}
    // Drives every question about completion at once. Nothing is told when it changes: the waiting
    // side finds out when it next asks, which happens in a frame pass.
    bool done = false;
    const uint8_t* GetData() override { return nullptr; }
    const uint8_t* GetPartialData() const override { return nullptr; }
    size_t GetSize() override { return 0; }
    size_t GetPartialSize() const override { return 0; }
    double GetETA() const override { return 0.0; }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override {}
    float GetProgress() const override { return done ? 1.0F : 0.0F; }
    float GetUploadProgress() const override { return 0.0F; }
    std::string GetUrl() const override { return "http://127.0.0.1/test"; }
    bool HasDownloadedOrMayBlock() override { return done; }
    void BlockUntilDone() override {}
    int GetType() const override { return 0; }
    bool IsDownloadingDone() const override { return done; }
};

// A script WWW object over the download, as the coroutine's yielded value.
void YieldDownload(TestDownload* download)
{
    // The wrapper holds the bare pointer and counts no reference, so the download stays the test's
    // to release. The handle keeps the wrapper alive until the coroutine has yielded it.
    ScriptingObject* wrapper = scripting_object_new(GetCommonScriptingClasses().www);
    ScriptingObjectWithIntPtrField<::WWW>(reinterpret_cast<BraskObject*>(wrapper)).SetPtr(download);
    gYielded = brask::GCHandle(reinterpret_cast<brask::Object*>(wrapper));
}

// Coroutine arguments travel as script objects, so a number has to be boxed first.
ScriptingObject* Box(int32_t value)
{
    return reinterpret_cast<ScriptingObject*>(brask::detail::Box(brask::ValueClassOf<int32_t>(), &value));
}

ScriptingObject* BoxFloat(float value)
{
    return reinterpret_cast<ScriptingObject*>(brask::detail::Box(brask::ValueClassOf<float>(), &value));
}

// Gives every test a fresh object with one Runner on it, frames set back to the start, and a check
// at the end that each coroutine record made in the test has been freed.
class CoroutineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetFrames();
        // The count covers the whole program, so a test compares against its own starting value
        // and not against zero.
        m_LiveAtStart = Coroutine::GetLiveCount();
        m_GameObject = NewGameObjectWithTransform("Runner");
        // Remembered because a test may destroy the object. TearDown looks the ID up and leaves
        // the old pointer alone if nothing is found.
        m_GameObjectInstanceID = m_GameObject->GetInstanceID();
        m_Behaviour = AddRunner();
    }

    void TearDown() override
    {
        gYielded.Reset();
        if (Object::IDToPointer(m_GameObjectInstanceID) != nullptr)
            DestroyObjectHighLevel(m_GameObject);
        // The object and the remaining delayed calls both go before the count is taken, because
        // either can still hold a record. What is left after that is a leak.
        GetDelayedCallManager().ClearAll();
        EXPECT_EQ(Coroutine::GetLiveCount(), m_LiveAtStart) << "coroutine records leaked";
    }

    ZedaDurerurod* AddRunner()
    {
        return AddScriptBehaviour(m_GameObject, reinterpret_cast<ScriptingClass*>(Runner::StaticClass()), true,
                                  kActivateAwakeFromLoad);
    }

    // Starts by method name. The first step runs inside this call, so null means either that the
    // start failed or that the coroutine was over by the time the step returned.
    Coroutine* Start(const char* method, ScriptingObject* argument = nullptr)
    {
        return m_Behaviour->StartCoroutine(method, argument);
    }

    ScriptingObject* Enumerator(brask::Enumerator e) { return reinterpret_cast<ScriptingObject*>(e.Get()); }
    // Calling a body on this object only makes its enumerator. The first step waits until a
    // behaviour starts it, so an enumerator that is refused records nothing.
    Runner& Script() { return *reinterpret_cast<Runner*>(m_Behaviour->GetInstance()); }

    static std::vector<std::string> Recorded() { return gEvents; }

    GameObject* m_GameObject = nullptr;
    int m_GameObjectInstanceID = 0;
    ZedaDurerurod* m_Behaviour = nullptr;
    int m_LiveAtStart = 0;
};

using Seq = std::vector<std::string>;

// When each yielded value resumes its coroutine, started in Update of frame 1 (frames 0.25 s apart).
TEST_F(CoroutineTest, EachYieldedValueResumesInItsFrameAndPass)
{
    struct Case
    {
        const char* method;
        // A function and not a ready object, so the argument is boxed when its case runs and not
        // while the table is built.
        ScriptingObject* (*argument)();
        Seq expected;
    };
    const Case cases[] = {
        // Null resumes after Update of the next frame, and again a frame later (not after LateUpdate).
        {"YieldNull", nullptr, {"a@1/update", "b@2/afterUpdate", "c@3/afterUpdate"}},
        {"WaitSeconds", [] { return BoxFloat(0.0F); }, {"a@1/update", "b@2/afterUpdate"}},
        // 0.5 s after 1.0: frame 3 (time 1.5) is the first whose time has come.
        {"WaitSeconds", [] { return BoxFloat(0.5F); }, {"a@1/update", "b@3/afterUpdate"}},
        {"Fixed", nullptr, {"a@1/update", "b@2/fixed"}},
        {"EndOfFrame", nullptr, {"a@1/update", "b@1/end"}},
        {"OtherValue", nullptr, {"a@1/update", "b@2/afterUpdate"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.method);
        // Every case starts again at frame 1 and time 1.0, since the expected frame numbers are
        // absolute and the cases share one behaviour.
        gEvents.clear();
        gFrame = 1;
        gTime = 1.0;
        EXPECT_NE(Start(c.method, c.argument ? c.argument() : nullptr), nullptr);
        FinishFrame();
        // No case needs more than frame 3. The frames beyond that would show a coroutine being
        // resumed once too often.
        Frames(4);
        EXPECT_EQ(Recorded(), c.expected);
        EXPECT_TRUE(m_Behaviour->GetActiveCoroutines().empty());
    }
}

// A fixed-step wait whose rest test holds is not stepped at the fixed steps where it holds, and the
// coroutine keeps its place among the others: stepped again, it comes where it always came. The
// test is asked only for the wait that carries it.
TEST_F(CoroutineTest, AFixedStepWaitThatRestsKeepsItsPlaceAndIsSteppedWhenItsTestFails)
{
    std::fill(std::begin(gRests), std::end(gRests), false);
    // An enumerator started this way carries no method, hence the null method. The three are
    // created in the order 1, 2, 3, and that order has to hold at every fixed step.
    ASSERT_NE(m_Behaviour->CreateCoroutine(Enumerator(Script().EveryFixedStep(1, false)), ScriptingMethod::Null),
              nullptr);
    ASSERT_NE(m_Behaviour->CreateCoroutine(Enumerator(Script().EveryFixedStep(2, true)), ScriptingMethod::Null),
              nullptr);
    ASSERT_NE(m_Behaviour->CreateCoroutine(Enumerator(Script().EveryFixedStep(3, false)), ScriptingMethod::Null),
              nullptr);
    FinishFrame();
    Frame();
    // Set after frame 2, so the second coroutine is held back at the fixed steps of frames 3 and 4
    // while the others go on. Cleared before frame 5, where it comes between 1 and 3 again and not
    // at the end.
    gRests[2] = true;
    Frames(2);
    gRests[2] = false;
    Frame();
    EXPECT_EQ(Recorded(), (Seq{"step1@1/update", "step2@1/update", "step3@1/update", "step1@2/fixed", "step2@2/fixed",
                               "step3@2/fixed", "step1@3/fixed", "step3@3/fixed", "step1@4/fixed", "step3@4/fixed",
                               "step1@5/fixed", "step2@5/fixed", "step3@5/fixed"}));
    // These coroutines have no end of their own and would mix into the second half of the test.
    m_Behaviour->StopAllCoroutines();

    gEvents.clear();
    gRestTests = 0;
    gRests[1] = true;
    ASSERT_NE(m_Behaviour->CreateCoroutine(Enumerator(Script().RestsOnceThenWaitsFrames(1)), ScriptingMethod::Null),
              nullptr);
    FinishFrame();
    Frames(2);
    // The coroutine starts in frame 5, after that frame's fixed step. Frames 6 and 7 ask once each
    // and both hold it back.
    EXPECT_EQ(gRestTests, 2) << "asked once a fixed step while it waits";
    gRests[1] = false;
    Frame();
    // Resting again would hold it back, but its next waits are no fixed-step waits.
    gRests[1] = true;
    Frames(3);
    // The third question came at the fixed step of frame 8 and let the coroutine go on. Frames 9
    // to 11 ask nothing, although the flag is set again, because a wait for the next frame carries
    // no rest test.
    EXPECT_EQ(gRestTests, 3);
    EXPECT_EQ(Recorded(), (Seq{"a@5/update", "b@8/fixed", "c@9/afterUpdate", "d@10/afterUpdate"}));
    EXPECT_TRUE(m_Behaviour->GetActiveCoroutines().empty());
}

// Both ways of starting behave alike here. The enumerator is finished when the first step returns,
// so there is nothing to hand out, nothing is scheduled, and the record is gone before the call
// returns.
TEST_F(CoroutineTest, ACoroutineThatEndsInItsFirstStepReturnsNullAndLeavesNoRecord)
{
    EXPECT_EQ(Start("Never"), nullptr);
    EXPECT_EQ(m_Behaviour->StartCoroutineManaged2(Enumerator(Script().Never())), nullptr);
    EXPECT_EQ(Recorded(), (Seq{"never@1/update", "never@1/update"}));
    EXPECT_TRUE(m_Behaviour->GetActiveCoroutines().empty());
    EXPECT_EQ(Coroutine::GetLiveCount(), m_LiveAtStart);
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0u);
}

TEST_F(CoroutineTest, YieldingAFinishedCoroutineContinuesInTheSameStep)
{
    LogCapture log;
    ScriptingObject* shortOne = m_Behaviour->StartCoroutineManaged2(Enumerator(Script().Short()));
    ASSERT_NE(shortOne, nullptr);
    FinishFrame();
    Frame(); // Short ends after Update of frame 2; its record stays for the script object
    // The script object of the finished coroutine is what Wait will yield, so it has to be in the
    // handle before Wait starts.
    gYielded = brask::GCHandle(reinterpret_cast<brask::Object*>(shortOne));
    Frame();
    // Wait goes on at once and ends inside its first step.
    EXPECT_EQ(m_Behaviour->StartCoroutineManaged2(Enumerator(Script().Wait())), nullptr);
    EXPECT_EQ(Recorded(), (Seq{"short@1/update", "short-end@2/afterUpdate", "wait@3/update", "resumed@3/update"}));
    // Finalizing the script object frees the finished record.
    Coroutine::CleanupCoroutineGC(
        ScriptingObjectWithIntPtrField<Coroutine>(reinterpret_cast<BraskObject*>(shortOne)).GetPtr());
    // Waiting for something that has already ended is an ordinary case and must not be reported.
    EXPECT_EQ(log.Size(), 0u) << log.All();
}

// A record has room for one waiter, kept in m_ContinueWhenFinished. The second one is reported in
// the log and dropped: its body has run up to the yield, which explains the two "wait" entries,
// but only one "resumed" follows.
TEST_F(CoroutineTest, ASecondWaiterIsReportedAndNeverResumed)
{
    LogCapture log;
    ScriptingObject* shortOne = m_Behaviour->StartCoroutineManaged2(Enumerator(Script().Short()));
    // Both waiters below read this same handle, so they yield the same running coroutine.
    gYielded = brask::GCHandle(reinterpret_cast<brask::Object*>(shortOne));
    Coroutine* first = m_Behaviour->CreateCoroutine(Enumerator(Script().Wait()), ScriptingMethod::Null);
    Coroutine* second = m_Behaviour->CreateCoroutine(Enumerator(Script().Wait()), ScriptingMethod::Null);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr) << "nothing resumes the second waiter";
    EXPECT_EQ(log.Count("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can "
                        "wait for another coroutine!"),
              1)
        << log.All();
    FinishFrame();
    Frames(3);
    // The first waiter resumes inside the step in which the other one ends.
    EXPECT_EQ(Recorded(), (Seq{"short@1/update", "wait@1/update", "wait@1/update", "short-end@2/afterUpdate",
                               "resumed@2/afterUpdate"}));
    Coroutine::CleanupCoroutineGC(
        ScriptingObjectWithIntPtrField<Coroutine>(reinterpret_cast<BraskObject*>(shortOne)).GetPtr());
}

// An operation holds one callback. The first coroutine takes it; the second is reported and then
// waits like null, so it resumes after Update of frame 2 although the operation is not done.
TEST_F(CoroutineTest, OneAsyncOperationYieldedTwiceResumesTheFirstWhenDoneAndTheSecondNextFrame)
{
    LogCapture log;
    TestOperation* operation = new TestOperation();
    ScriptingObject* wrapper = scripting_object_new(GetCommonScriptingClasses().asyncOperation);
    ScriptingObjectWithIntPtrField<AsyncOperation>(reinterpret_cast<BraskObject*>(wrapper)).SetPtr(operation);
    gYielded = brask::GCHandle(reinterpret_cast<brask::Object*>(wrapper));

    Coroutine* first = m_Behaviour->CreateCoroutine(Enumerator(Script().Wait()), ScriptingMethod::Null);
    Coroutine* second = m_Behaviour->CreateCoroutine(Enumerator(Script().Wait()), ScriptingMethod::Null);
    EXPECT_NE(first, nullptr);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(log.Count("This asynchronous operation is already being yielded from another coroutine. An asynchronous "
                        "operation can only be yielded once."),
              1);
    // One reference is the test's own and one belongs to the first waiter. The second waiter never
    // attached and adds none.
    EXPECT_EQ(operation->GetReferenceCount(), 2) << "the waiting record keeps the operation";
    FinishFrame();
    Frames(2);
    EXPECT_EQ(Recorded(), (Seq{"wait@1/update", "wait@1/update", "resumed@2/afterUpdate"}));

    gEvents.clear();
    operation->done = true;
    // The waiter is stepped inside this call and not in a delayed pass, which is why its tag shows
    // "update" although no Update ran it. The callback and its reference are used up by the same
    // call.
    operation->InvokeCoroutine();
    EXPECT_EQ(Recorded(), (Seq{"resumed@3/update"}));
    EXPECT_FALSE(operation->HasCoroutineCallback());
    EXPECT_EQ(operation->GetReferenceCount(), 1);
    operation->Release();
}

// With the work already done there is no later completion to wait for. The coroutine waits like
// null, and the test never has to call InvokeCoroutine.
TEST_F(CoroutineTest, AnOperationYieldedWhenDoneResumesNextFrame)
{
    TestOperation* operation = new TestOperation();
    operation->done = true;
    ScriptingObject* wrapper = scripting_object_new(GetCommonScriptingClasses().asyncOperation);
    ScriptingObjectWithIntPtrField<AsyncOperation>(reinterpret_cast<BraskObject*>(wrapper)).SetPtr(operation);
    gYielded = brask::GCHandle(reinterpret_cast<brask::Object*>(wrapper));
    m_Behaviour->CreateCoroutine(Enumerator(Script().Wait()), ScriptingMethod::Null);
    FinishFrame();
    Frame();
    EXPECT_EQ(Recorded(), (Seq{"wait@1/update", "resumed@2/afterUpdate"}));
    EXPECT_FALSE(operation->HasCoroutineCallback());
    operation->Release();
}

// Stopping has to undo both sides of the wait: the callback on the operation and the reference
// held for it. Otherwise a later completion would step a record that has been stopped.
TEST_F(CoroutineTest, StoppingAnOperationWaitDetachesItFromTheOperation)
{
    TestOperation* operation = new TestOperation();
    ScriptingObject* wrapper = scripting_object_new(GetCommonScriptingClasses().asyncOperation);
    ScriptingObjectWithIntPtrField<AsyncOperation>(reinterpret_cast<BraskObject*>(wrapper)).SetPtr(operation);
    gYielded = brask::GCHandle(reinterpret_cast<brask::Object*>(wrapper));
    m_Behaviour->StartCoroutine("Wait", nullptr);
    ASSERT_TRUE(operation->HasCoroutineCallback());
    m_Behaviour->StopCoroutine("Wait");
    EXPECT_FALSE(operation->HasCoroutineCallback());
    EXPECT_EQ(operation->GetReferenceCount(), 1);
    operation->done = true;
    // With the callback gone, finishing the operation reaches no coroutine, and "resumed" is never
    // recorded.
    operation->InvokeCoroutine();
    EXPECT_EQ(Recorded(), (Seq{"wait@1/update"}));
    operation->Release();
}

TEST_F(CoroutineTest, ADownloadResumesItsCoroutineFromTheFrameAfterItIsDone)
{
    LogCapture log;
    TestDownload* download = new TestDownload();
    YieldDownload(download);
    Start("Wait");
    EXPECT_EQ(download->GetRefCount(), 2) << "the wait keeps the download";
    FinishFrame();
    Frame();
    // Set between frames 2 and 3. The check in frame 2 still found the download unfinished, so the
    // first check that can succeed is the one in frame 3.
    download->done = true;
    Frame();
    EXPECT_EQ(Recorded(), (Seq{"wait@1/update", "resumed@3/afterUpdate"}));
    EXPECT_EQ(download->GetRefCount(), 1);
    EXPECT_EQ(log.Size(), 0u) << log.All();
    download->Release();
}

// A download wait is a delayed call of its own. Stopping by name ends the coroutine but leaves
// that call in place; it comes due, finds no coroutine to continue, logs the failure and lets go
// of the download. StopAllCoroutines cancels the call itself.
TEST_F(CoroutineTest, StoppingADownloadWaitByNameLeavesAContinueFailureButStopAllCancelsIt)
{
    LogCapture log;
    TestDownload* download = new TestDownload();
    YieldDownload(download);
    Start("Wait");
    m_Behaviour->StopCoroutine("Wait");
    download->done = true;
    FinishFrame();
    Frame();
    EXPECT_EQ(log.Count("Coroutine continue failure"), 1) << log.All();
    EXPECT_EQ(download->GetRefCount(), 1);

    Start("Wait");
    m_Behaviour->StopAllCoroutines();
    // Checked before another frame has run: the reference is given back by the cancelling and not
    // by a later pass.
    EXPECT_EQ(download->GetRefCount(), 1) << "the wait was cancelled";
    Frame();
    // The log still holds the failure from the first half, so a count that stays at 1 means the
    // second half added none.
    EXPECT_EQ(log.Count("Coroutine continue failure"), 1);
    EXPECT_EQ(Recorded(), (Seq{"wait@1/update", "wait@2/update"}));
    download->Release();
}

// The two runs share one method name and differ only in their argument. One call stops one run,
// the older: Fade1 is last seen in frame 2, while Fade2 goes on into frame 3.
TEST_F(CoroutineTest, StopByNameStopsOnlyTheEarliestStartedOfThatName)
{
    Start("Fade", Box(1));
    Start("Fade", Box(2));
    FinishFrame();
    Frame();
    m_Behaviour->StopCoroutine("Fade");
    FinishFrame();
    Frame();
    EXPECT_EQ(Recorded(), (Seq{"Fade1@1/update", "Fade2@1/update", "Fade1@2/afterUpdate", "Fade2@2/afterUpdate",
                               "Fade2@3/afterUpdate"}));
    EXPECT_EQ(m_Behaviour->GetActiveCoroutines().size(), 1u);
    m_Behaviour->StopAllCoroutines();
}

TEST_F(CoroutineTest, StopByNameLeavesCoroutinesStartedFromAnEnumerator)
{
    // Started without a method, so the record has no name that could be matched, even though the
    // body is the same Fade.
    m_Behaviour->CreateCoroutine(Enumerator(Script().Fade(1)), ScriptingMethod::Null);
    Start("Fade", Box(2));
    m_Behaviour->StopCoroutine("Fade");
    m_Behaviour->StopCoroutine("Fade"); // nothing left of that name
    FinishFrame();
    Frame();
    EXPECT_EQ(Recorded(), (Seq{"Fade1@1/update", "Fade2@1/update", "Fade1@2/afterUpdate"}));
    EXPECT_EQ(m_Behaviour->GetActiveCoroutines().size(), 1u);
    m_Behaviour->StopAllCoroutines();
}

// Two ways to pick out one coroutine exactly: by the enumerator object it was started with, and by
// its record. Only the third run is left to resume in frame 2.
TEST_F(CoroutineTest, StopByEnumeratorAndByRecordStopThatCoroutineOnly)
{
    brask::Object* fade1 = Script().Fade(1).Get();
    m_Behaviour->CreateCoroutine(reinterpret_cast<ScriptingObject*>(fade1), ScriptingMethod::Null);
    Coroutine* fade2 = Start("Fade", Box(2));
    Start("Fade", Box(3));
    m_Behaviour->StopCoroutineFromEnumeratorManaged(reinterpret_cast<ScriptingObject*>(fade1));
    m_Behaviour->StopCoroutineManaged(fade2);
    // Null is accepted by both calls and stops nothing, so Fade3 still runs afterwards.
    m_Behaviour->StopCoroutineFromEnumeratorManaged(nullptr);
    m_Behaviour->StopCoroutineManaged(nullptr);
    FinishFrame();
    Frame();
    EXPECT_EQ(Recorded(), (Seq{"Fade1@1/update", "Fade2@1/update", "Fade3@1/update", "Fade3@2/afterUpdate"}));
    m_Behaviour->StopAllCoroutines();
    EXPECT_TRUE(m_Behaviour->GetActiveCoroutines().empty());
    Frame();
    // Four entries were there before everything was stopped, so an unchanged count shows that the
    // extra frame resumed nobody.
    EXPECT_EQ(Recorded().size(), 4u);
}

// The record is stopped while its own step is still running, so the code that handles the yielded
// value has to notice this and schedule nothing. The caller gets null, and no delayed call is left
// behind.
TEST_F(CoroutineTest, StoppingFromInsideItsOwnStepEndsTheStepWithoutResumption)
{
    EXPECT_EQ(Start("SelfStop"), nullptr);
    FinishFrame();
    Frames(2);
    EXPECT_EQ(Recorded(), (Seq{"a@1/update"}));
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0u);
}

// The failing step is the one after Update of frame 2. The further frames show that the coroutine
// is not tried again, which would report the exception a second time.
TEST_F(CoroutineTest, AnExceptionInAStepIsReportedOnceAndEndsTheCoroutine)
{
    LogCapture log;
    Start("Throws");
    FinishFrame();
    Frames(3);
    EXPECT_EQ(Recorded(), (Seq{"a@1/update"}));
    EXPECT_EQ(log.Count("Broken step"), 1) << log.All();
    EXPECT_TRUE(m_Behaviour->GetActiveCoroutines().empty());
}

// Destroyed in the middle of frame 1, with both coroutines waiting for frame 2. Their delayed
// calls have to go together with the behaviour, or a later pass would call into a deleted object.
TEST_F(CoroutineTest, DestroyedBehavioursNeverResume)
{
    Start("YieldNull");
    Start("Fade", Box(1));
    DestroyObjectHighLevel(m_Behaviour);
    Frames(3);
    EXPECT_EQ(Recorded(), (Seq{"a@1/update", "Fade1@1/update"}));
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0u);
}

// The step that destroys the behaviour runs to its next yield, and the null it yields there must
// not be scheduled for a behaviour that no longer exists.
TEST_F(CoroutineTest, ABehaviourDestroyedInsideItsOwnStepIsNotResumed)
{
    Start("DestroysSelf");
    FinishFrame();
    Frames(3);
    EXPECT_EQ(Recorded(), (Seq{"a@1/update", "after-destroy@2/afterUpdate"}));
}

TEST_F(CoroutineTest, DeactivatingTheGameObjectStopsCoroutinesButDisablingDoesNot)
{
    Start("Fade", Box(1));
    // A disabled behaviour gets no Update of its own, but its coroutines go on: Fade1 is still
    // recorded in frame 2. Only the deactivation after that ends them.
    m_Behaviour->SetEnabled(false);
    FinishFrame();
    Frame();
    m_GameObject->Deactivate(kNormalDeactivate);
    Frame();
    EXPECT_EQ(Recorded(), (Seq{"Fade1@1/update", "Fade1@2/afterUpdate"}));
    EXPECT_TRUE(m_Behaviour->GetActiveCoroutines().empty());
}

// A record has two holds: the engine's while it runs and the script object's until it is
// finalized. It is freed when the second of them goes, in either order. Here the script object
// lets go first and the end of the run frees the record.
TEST_F(CoroutineTest, ScriptObjectOfARunningCoroutineLetsTheEngineFreeItWhenDone)
{
    ScriptingObject* wrapper = m_Behaviour->StartCoroutineManaged("Short", nullptr);
    ASSERT_NE(wrapper, nullptr);
    Coroutine* record = ScriptingObjectWithIntPtrField<Coroutine>(reinterpret_cast<BraskObject*>(wrapper)).GetPtr();
    EXPECT_EQ(record->m_IsReferencedByMono, 1);
    Coroutine::CleanupCoroutineGC(record); // finalized while still running: only the mark goes
    EXPECT_EQ(record->m_IsReferencedByMono, 0);
    // The coroutine is still waiting, so clearing the mark alone must not free its record.
    EXPECT_EQ(Coroutine::GetLiveCount(), m_LiveAtStart + 1);
    FinishFrame();
    Frame();
    EXPECT_EQ(Coroutine::GetLiveCount(), m_LiveAtStart) << "freed when its last hold went";
    // A script object whose coroutine was over at once has no record to give up, so null has to be
    // accepted.
    Coroutine::CleanupCoroutineGC(nullptr);
}

TEST_F(CoroutineTest, StoppingAFinishedCoroutineThroughItsScriptObjectDoesNothingHarmful)
{
    ScriptingObject* wrapper = m_Behaviour->StartCoroutineManaged("Short", nullptr);
    Coroutine* record = ScriptingObjectWithIntPtrField<Coroutine>(reinterpret_cast<BraskObject*>(wrapper)).GetPtr();
    FinishFrame();
    Frame();
    EXPECT_TRUE(record->m_DoneRunning);
    // The run is over but the script object still holds the record. Neither stop call may free it,
    // because the finalizer below does so and would otherwise free it twice.
    m_Behaviour->StopCoroutineManaged(record);
    m_Behaviour->StopAllCoroutines();
    EXPECT_EQ(Coroutine::GetLiveCount(), m_LiveAtStart + 1);
    Coroutine::CleanupCoroutineGC(record);
}

// Records come from a free list: a finished record's block serves the next start, which begins
// with none of the old record's state (done, marked by script, waits); records of a behaviour
// destroyed with coroutines pending all go back to the list.
TEST_F(CoroutineTest, RecordBlocksAreReusedWithNoStaleStateAndAllComeBackWhenTheirBehaviourDies)
{
    // The baseline for the whole test: other records may already be in use when it starts.
    const int inUse = Coroutine::GetPooledRecordsInUse();
    ScriptingObject* wrapper = m_Behaviour->StartCoroutineManaged("Short", nullptr);
    Coroutine* first = ScriptingObjectWithIntPtrField<Coroutine>(reinterpret_cast<BraskObject*>(wrapper)).GetPtr();
    ASSERT_NE(first, nullptr);
    FinishFrame();
    Frame();
    ASSERT_TRUE(first->m_DoneRunning);
    EXPECT_EQ(Coroutine::GetPooledRecordsInUse(), inUse + 1) << "kept for its script object";
    Coroutine::CleanupCoroutineGC(first);
    EXPECT_EQ(Coroutine::GetPooledRecordsInUse(), inUse);

    gEvents.clear();
    Coroutine* reused = Start("YieldNull");
    // Block reuse is a property of the build. Where it is off, the new record may lie elsewhere,
    // and only the checks of its fresh state below still apply.
    if (RecordFreeList<Coroutine>::kReusesBlocks)
    {
        ASSERT_EQ(reused, first) << "the freed block serves the next start";
    }
    EXPECT_FALSE(reused->m_DoneRunning);
    EXPECT_EQ(reused->m_IsReferencedByMono, 0);
    EXPECT_EQ(reused->m_WaitingFor, nullptr);
    EXPECT_EQ(reused->m_ContinueWhenFinished, nullptr);
    EXPECT_EQ(reused->m_Behaviour, m_Behaviour);
    FinishFrame();
    Frames(3);
    // The counter was not set back in this test: Short used up frames 1 and 2, so this run begins
    // in frame 2 and ends in frame 4.
    EXPECT_EQ(Recorded(), (Seq{"a@2/update", "b@3/afterUpdate", "c@4/afterUpdate"}));
    EXPECT_EQ(Coroutine::GetPooledRecordsInUse(), inUse);

    // Many at once, more than one block of the list, then their behaviour is destroyed.
    for (int i = 0; i < 100; ++i)
        ASSERT_NE(Start("Fade", Box(i)), nullptr);
    EXPECT_EQ(Coroutine::GetPooledRecordsInUse(), inUse + 100);
    // All 100 coroutines are still waiting at this point. Destroying their one behaviour has to
    // return every record and remove every delayed call at once, without another frame.
    DestroyObjectHighLevel(m_Behaviour);
    EXPECT_EQ(Coroutine::GetPooledRecordsInUse(), inUse);
    EXPECT_EQ(GetDelayedCallManager().GetCallCount(), 0u);
}

// Covers the four ways a start can fail: an unknown name, an object that is no enumerator, and an
// inactive game object for each way of starting. The method that is no coroutine counts as none of
// them: it runs once and logs nothing.
TEST_F(CoroutineTest, StartFailuresAreReported)
{
    LogCapture log;
    EXPECT_EQ(Start("Missing"), nullptr);
    EXPECT_EQ(Start("Plain"), nullptr) << "a method that is not a coroutine is simply called";
    // Something that is not an enumerator.
    EXPECT_EQ(m_Behaviour->StartCoroutineManaged2(Box(3)), nullptr);
    m_GameObject->Deactivate(kNormalDeactivate);
    EXPECT_EQ(Start("YieldNull"), nullptr);
    EXPECT_EQ(m_Behaviour->StartCoroutineManaged2(Enumerator(Script().YieldNull())), nullptr);
    // None of these texts contains another, so a count of 1 for each ties it to exactly one of the
    // failed starts above.
    const Seq expected = {
        "Coroutine 'Missing' couldn't be started!",
        "Coroutine couldn't be started!",
        "Coroutine 'YieldNull' couldn't be started because the the game object 'Runner' is inactive!",
        "Coroutine couldn't be started because the the game object 'Runner' is inactive!",
    };
    for (const std::string& text : expected)
        EXPECT_EQ(log.Count(text), 1) << text << "\n" << log.All();
    EXPECT_EQ(Recorded(), (Seq{"plain@1/update"}));
}

TEST_F(CoroutineTest, AResumeForAnotherBehaviourIsAContinueFailure)
{
    LogCapture log;
    Coroutine* record = Start("Fade", Box(1));
    ASSERT_NE(record, nullptr);
    // The game object is passed where the record's own behaviour belongs. The mismatch has to be
    // logged without stepping the record, since a delayed call can outlast the run it was made
    // for.
    Coroutine::ContinueCoroutine(m_GameObject, record);
    EXPECT_EQ(log.Count("Coroutine continue failure"), 1);
    // The refused call left the record waiting as before, so it still has to be stopped here.
    m_Behaviour->StopAllCoroutines();
}
} // namespace
