#include <functional>
#include <string>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "tests/Runtime/GameObjects/GameObjectsTestSupport.h"

namespace
{
TestBehaviour* AddBehaviour(GameObject* go, int order)
{
    TestBehaviour* b = static_cast<TestBehaviour*>(Object::Produce(ClassID_TestBehaviour));
    b->executionOrder = order;
    go->AddComponentInternal(b);
    return b;
}
} // namespace

TEST_F(GameObjectsTest, BehavioursRunByExecutionOrderAndAdditionsWaitForTheNextPass)
{
    GameObject* a = NewGameObject("a50");
    GameObject* b = NewGameObject("b-100");
    GameObject* c = NewGameObject("c0");
    AddBehaviour(a, 50);
    TestBehaviour* early = AddBehaviour(b, -100);
    AddBehaviour(c, 0);
    GameObject* late = NewGameObject("late");
    early->onUpdate = [&](TestBehaviour&) {
        if (late->GetComponentCount() == 1)
            AddBehaviour(late, 100);
    };
    GetBehaviourManager().Update();
    EXPECT_EQ(Matching("U:"), (std::vector<std::string>{"U:b-100", "U:c0", "U:a50"}));
    EventLog().clear();
    GetBehaviourManager().Update();
    EXPECT_EQ(Matching("U:"), (std::vector<std::string>{"U:b-100", "U:c0", "U:a50", "U:late"}));
}

TEST_F(GameObjectsTest, DisablingALaterBehaviourDuringThePassSkipsIt)
{
    GameObject* go = NewGameObject("go");
    TestBehaviour* first = AddBehaviour(go, 0);
    GameObject* other = NewGameObject("other");
    TestBehaviour* second = AddBehaviour(other, 0);
    first->onUpdate = [&](TestBehaviour&) { second->SetEnabled(false); };
    GetBehaviourManager().Update();
    EXPECT_EQ(Matching("U:"), std::vector<std::string>{"U:go"});
    EXPECT_EQ(second->removeCalls, 1);
}

// Turned off and on again inside a pass, a behaviour waits for the next pass, whether the pass
// had visited it already or not; one added and removed again between passes never runs.
TEST_F(GameObjectsTest, ABehaviourTurnedOffAndOnDuringThePassRunsOnceFromTheNextPass)
{
    struct Case
    {
        const char* name;
        bool togglesTheEarlier; // the later one turns the earlier (visited) one off and on
    };
    for (const Case& c : {Case{"not yet visited", false}, Case{"visited", true}})
    {
        SCOPED_TRACE(c.name);
        GameObject* a = NewGameObject("a");
        GameObject* b = NewGameObject("b");
        TestBehaviour* first = AddBehaviour(a, 0);
        TestBehaviour* second = AddBehaviour(b, 0);
        TestBehaviour* toggler = c.togglesTheEarlier ? second : first;
        TestBehaviour* toggled = c.togglesTheEarlier ? first : second;
        bool toggledOnce = false;
        toggler->onUpdate = [toggled, &toggledOnce](TestBehaviour&) {
            if (toggledOnce)
                return;
            toggledOnce = true;
            toggled->SetEnabled(false);
            toggled->SetEnabled(true);
        };
        EventLog().clear();
        GetBehaviourManager().Update();
        const std::vector<std::string> firstPass =
            c.togglesTheEarlier ? std::vector<std::string>{"U:a", "U:b"} : std::vector<std::string>{"U:a"};
        EXPECT_EQ(Matching("U:"), firstPass);
        EXPECT_EQ(GetBehaviourManager().GetPendingCount(), 1u);
        EventLog().clear();
        GetBehaviourManager().Update();
        const std::vector<std::string> nextPass =
            c.togglesTheEarlier ? std::vector<std::string>{"U:b", "U:a"} : std::vector<std::string>{"U:a", "U:b"};
        EXPECT_EQ(Matching("U:"), nextPass);
        first->SetEnabled(false);
        second->SetEnabled(false);
        toggler->onUpdate = nullptr;
    }

    GameObject* brief = NewGameObject("brief");
    TestBehaviour* gone = AddBehaviour(brief, 0);
    gone->SetEnabled(false);
    EventLog().clear();
    GetBehaviourManager().Update();
    EXPECT_TRUE(Matching("U:").empty());
    gone->SetEnabled(true);
    GetBehaviourManager().Update();
    EXPECT_EQ(Matching("U:"), std::vector<std::string>{"U:brief"});
    EXPECT_EQ(GetBehaviourManager().GetPendingCount(), 0u);
}

// A node taken off its list and put back (an idle behaviour given work again) runs later in the
// pass under way, even when its old place was before the behaviour that put it back; between
// passes it goes to the list's end.
TEST_F(GameObjectsTest, AResumedBehaviourRunsLaterInThePassUnderWayOrFromTheListsEnd)
{
    TestBehaviour* first = AddBehaviour(NewGameObject("a"), 0);
    AddBehaviour(NewGameObject("b"), 0);
    TestBehaviour* third = AddBehaviour(NewGameObject("c"), 0);
    GetBehaviourManager().Update();
    GetBehaviourManager().RemoveBehaviour(first->node);
    EventLog().clear();
    GetBehaviourManager().Update();
    EXPECT_EQ(Matching("U:"), (std::vector<std::string>{"U:b", "U:c"}));

    third->onUpdate = [first](TestBehaviour&) { GetBehaviourManager().ResumeBehaviour(first->node, 0); };
    EventLog().clear();
    GetBehaviourManager().Update();
    EXPECT_EQ(Matching("U:"), (std::vector<std::string>{"U:b", "U:c", "U:a"}));
    EXPECT_EQ(GetBehaviourManager().GetPendingCount(), 0u);

    third->onUpdate = nullptr;
    GetBehaviourManager().RemoveBehaviour(third->node);
    GetBehaviourManager().ResumeBehaviour(third->node, 0);
    EventLog().clear();
    GetBehaviourManager().Update();
    EXPECT_EQ(Matching("U:"), (std::vector<std::string>{"U:b", "U:a", "U:c"}));
}

// A node taken out of the walk (a resting behaviour) is passed over at no cost and, once woken,
// runs at its place among the others: later in the pass under way when that place is still ahead
// of the behaviour the pass ran last, else from the next pass on. The others keep their order.
TEST_F(GameObjectsTest, ARestingBehaviourLeavesTheWalkAndRunsAtItsPlaceOnceWoken)
{
    struct Case
    {
        const char* name;
        const char* before;    // "-x" rests x, "+x" wakes x, before the first pass
        const char* during[4]; // the same, done in a's, b's, c's and d's update of the first pass
        const char* firstPass; // the behaviours that ran
        const char* between;   // done between the passes
        const char* secondPass;
    };
    const Case cases[] = {
        {"woken between passes", "-b", {"", "", "", ""}, "acd", "+b", "abcd"},
        {"woken by an earlier one", "-c", {"+c", "", "", ""}, "abcd", "", "abcd"},
        {"woken by a later one", "-b", {"", "", "+b", ""}, "acd", "", "abcd"},
        {"the first woken by the last", "-a", {"", "", "", "+a"}, "bcd", "", "abcd"},
        {"one behind and one ahead woken by the same", "-a-d", {"", "+d+a", "", ""}, "bcd", "", "abcd"},
        {"two woken in reverse order", "-a-c", {"", "", "", ""}, "bd", "+c+a", "abcd"},
        {"resting in its own update", "", {"", "-b", "", ""}, "abcd", "", "acd"},
        {"resting in its own update, woken by a later one", "", {"", "-b", "", "+b"}, "abcd", "", "abcd"},
        {"a later one rested by an earlier one", "", {"-c", "", "", ""}, "abd", "+c", "abcd"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestBehaviour* b[4];
        for (int i = 0; i < 4; ++i)
            b[i] = AddBehaviour(NewGameObject(std::string(1, char('a' + i)).c_str()), 0);
        BaseBehaviourManager& manager = GetBehaviourManager();
        manager.Update();
        auto apply = [&](const char* ops) {
            for (const char* op = ops; op[0] != '\0'; op += 2)
            {
                BehaviourListNode& node = b[op[1] - 'a']->node;
                if (op[0] == '-')
                    EXPECT_TRUE(manager.RestBehaviour(node));
                else
                    manager.WakeBehaviour(node, 0);
            }
        };
        auto pass = [&] {
            EventLog().clear();
            manager.Update();
            std::string ran;
            for (const std::string& e : Matching("U:"))
                ran += e.substr(2);
            return ran;
        };
        apply(c.before);
        for (int i = 0; i < 4; ++i)
            b[i]->onUpdate = [&apply, op = c.during[i]](TestBehaviour&) { apply(op); };
        EXPECT_EQ(c.firstPass, pass());
        for (TestBehaviour* each : b)
            each->onUpdate = nullptr;
        apply(c.between);
        EXPECT_EQ(c.secondPass, pass());
        EXPECT_EQ(c.secondPass, pass()) << "the order stands";
        EXPECT_EQ(std::string(c.secondPass).size(), manager.GetActiveCount()) << "a resting node is not walked";
        for (TestBehaviour* each : b)
            each->SetEnabled(false);
    }
    // A pending node is not taken out of the walk.
    TestBehaviour* pending = AddBehaviour(NewGameObject("pending"), 0);
    EXPECT_FALSE(GetBehaviourManager().RestBehaviour(pending->node));
    EXPECT_EQ(1u, GetBehaviourManager().GetPendingCount());
}

TEST_F(GameObjectsTest, EnabledStateFollowsActivity)
{
    GameObject* go = NewGameObject("go", false);
    TestBehaviour* b = AddBehaviour(go, 0);
    b->SetEnabled(false);
    b->SetEnabled(true);
    EXPECT_EQ(b->addCalls, 0);
    go->Activate();
    EXPECT_EQ(b->addCalls, 1);
    b->SetEnabled(true);
    EXPECT_EQ(b->addCalls, 1);
    go->SetSelfActive(false);
    EXPECT_EQ(b->removeCalls, 1);
    EXPECT_FALSE(b->IsAddedToManager());
}

// The count of switch changes moves when a behaviour is switched on or off, and not when a switch
// leaves it as it is (an object's activity is the activity count's, not this one's).
TEST_F(GameObjectsTest, SwitchCountMovesWhenABehavioursSwitchTurns)
{
    GameObject* go = NewGameObject("S");
    Behaviour* camera = static_cast<Behaviour*>(AddByID(go, ClassID(Camera)));
    ASSERT_TRUE(camera->GetEnabled());
    struct Step
    {
        const char* change;
        std::function<void()> apply;
        bool moves;
    };
    const Step steps[] = {
        {"on again", [&] { camera->SetEnabled(true); }, false},
        {"off", [&] { camera->SetEnabled(false); }, true},
        {"off again", [&] { camera->SetEnabled(false); }, false},
        {"its object off", [&] { go->SetSelfActive(false); }, false},
        {"on under an inactive object", [&] { camera->SetEnabled(true); }, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.change);
        const uint32_t before = Behaviour::GetEnabledChangeCount();
        step.apply();
        EXPECT_EQ(step.moves, Behaviour::GetEnabledChangeCount() != before);
    }
}

TEST_F(GameObjectsTest, GenericCallbackTakesScriptMessagesAndItsPredicateDecidesWillHandle)
{
    GameObject* go = NewGameObject("script");
    TestBehaviour* b = AddBehaviour(go, 0);
    EventLog().clear();
    go->SendMessage(kPlayerPause, true, ClassID_bool);
    go->SetLayer(1); // not a script message: no generic delivery
    EXPECT_EQ(Matching("G:"), std::vector<std::string>{"G:OnApplicationPause:script"});
    EXPECT_TRUE(go->WillHandleMessage(kPlayerPause));
    b->acceptsGeneric = false;
    EXPECT_FALSE(go->WillHandleMessage(kPlayerPause));
    EXPECT_FALSE(go->WillHandleMessage(kLayerChanged));
}

// ---------------------------------------------------------------------------------------------
// Delayed calls

namespace
{
struct TestClock
{
    double time = 10.0;
    int frame = 1;
};
TestClock g_Clock;
const DelayedCallTimeSource kClockSource = {[](void*) { return g_Clock.time; }, [](void*) { return g_Clock.frame; },
                                            nullptr};

std::vector<std::string>& CallLog()
{
    static std::vector<std::string> log;
    return log;
}
void Record(Object*, void* userData)
{
    CallLog().push_back(static_cast<const char*>(userData));
}
void RecordAndCancelNamed(Object* o, void* userData);
int g_Cleanups = 0;
void CountCleanup(void*)
{
    ++g_Cleanups;
}
} // namespace

class DelayedCallTest : public GameObjectsTest
{
protected:
    void SetUp() override
    {
        GameObjectsTest::SetUp();
        g_Clock = TestClock();
        CallLog().clear();
        g_Cleanups = 0;
        SetDelayedCallTimeSource(&kClockSource);
        m_Manager = static_cast<DelayedCallManager*>(Object::Produce(ClassID(DelayedCallManager)));
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, m_Manager);
        m_Target = NewGameObject("target");
    }
    void TearDown() override
    {
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager, nullptr);
        delete_object_internal(m_Manager);
        SetDelayedCallTimeSource(nullptr);
        GameObjectsTest::TearDown();
    }
    // One frame of the player loop's delayed-call points around the behaviour passes.
    void Frame()
    {
        ++g_Clock.frame;
        m_Manager->Update(DelayedCallMode::FrameStart);
        GetBehaviourManager().Update();
        m_Manager->Update(DelayedCallMode::AfterUpdate);
        CallLog().push_back("after-update");
        GetLateBehaviourManager().Update();
        m_Manager->Update(DelayedCallMode::AfterUpdate);
        CallLog().push_back("after-late");
    }
    DelayedCallManager* m_Manager = nullptr;
    GameObject* m_Target = nullptr;
};

TEST_F(DelayedCallTest, NextFrameModeScheduledDuringUpdateRunsAfterTheNextFramesUpdate)
{
    GameObject* go = NewGameObject("scheduler");
    TestBehaviour* b = AddBehaviour(go, 0);
    int frames = 0;
    b->onUpdate = [&](TestBehaviour&) {
        if (frames++ == 0)
        {
            CallDelayed(&Record, m_Target, 0.0F, const_cast<char*>("mode10"), 0.0F, nullptr, 10);
            CallDelayed(&Record, m_Target, 0.0F, const_cast<char*>("mode2"), 0.0F, nullptr, 2);
        }
    };
    Frame();
    Frame();
    const std::vector<std::string> expected = {"mode2",  "after-update", "after-late",
                                               "mode10", "after-update", "after-late"};
    EXPECT_EQ(CallLog(), expected);
}

TEST_F(DelayedCallTest, StampRuleAndEqualDueTimesKeepSchedulingOrder)
{
    CallDelayed(&Record, m_Target, 1.0F, const_cast<char*>("first"), 0.0F, nullptr, 2);
    CallDelayed(&Record, m_Target, 1.0F, const_cast<char*>("second"), 0.0F, nullptr, 2);
    g_Clock.time += 1.0;
    m_Manager->Update(2);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"first", "second"}));

    // Scheduled inside a pass and already due: waits for the next pass.
    CallLog().clear();
    CallDelayed(
        [](Object* o, void*) {
            CallLog().push_back("outer");
            CallDelayed(&Record, o, -5.0F, const_cast<char*>("inner"), 0.0F, nullptr, 2);
        },
        m_Target, 0.0F, nullptr, 0.0F, nullptr, 2);
    m_Manager->Update(2);
    EXPECT_EQ(CallLog(), std::vector<std::string>{"outer"});
    m_Manager->Update(2);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(DelayedCallTest, GoneObjectIsDroppedWithItsCleanup)
{
    GameObject* doomed = NewGameObject("doomed", false);
    CallDelayed(&Record, doomed, 1.0F, const_cast<char*>("never"), 0.0F, &CountCleanup, 3);
    Transform* t = doomed->GetTransformPtr();
    doomed->GetComponentContainerInternal().clear();
    delete_object_internal(t);
    delete_object_internal(doomed);
    g_Clock.time += 2.0;
    m_Manager->Update(2);
    EXPECT_TRUE(CallLog().empty());
    EXPECT_EQ(g_Cleanups, 1);
    EXPECT_EQ(m_Manager->GetCallCount(), 0u);

    // A null object is scheduled under id 0 and dropped at its due time.
    DestroyObjectDelayed(nullptr, 1.0F);
    g_Clock.time += 1.0;
    m_Manager->Update(2);
    EXPECT_EQ(m_Manager->GetCallCount(), 0u);
}

TEST_F(DelayedCallTest, NegativeRepeatRateRunsOncePerFrameWithNextFrameMode)
{
    CallDelayed(&Record, m_Target, 0.0F, const_cast<char*>("poll"), -1.0F, nullptr, 10);
    Frame();
    Frame();
    Frame();
    const std::vector<std::string> expected = {"poll", "after-update", "after-late",
                                               "poll", "after-update", "after-late",
                                               "poll", "after-update", "after-late"};
    EXPECT_EQ(CallLog(), expected);
    m_Manager->CancelCallDelayed(m_Target, &Record, nullptr, nullptr);
    EXPECT_EQ(m_Manager->GetCallCount(), 0u);
}

namespace
{
DelayedCallManager* g_Manager = nullptr;
GameObject* g_Target = nullptr;
void RecordAndCancelNamed(Object*, void* userData)
{
    CallLog().push_back(static_cast<const char*>(userData));
    g_Manager->CancelCallDelayed(
        g_Target, &Record, [](void* data, void* match) { return std::string((const char*)data) == (const char*)match; },
        const_cast<char*>("cancelled"));
}
} // namespace

TEST_F(DelayedCallTest, CancellingTheNextEntryInsideACallbackKeepsThePassGoing)
{
    g_Manager = m_Manager;
    g_Target = m_Target;
    CallDelayed(&RecordAndCancelNamed, m_Target, 1.0F, const_cast<char*>("canceller"), 0.0F, nullptr, 2);
    CallDelayed(&Record, m_Target, 1.0F, const_cast<char*>("cancelled"), 0.0F, nullptr, 2);
    CallDelayed(&Record, m_Target, 1.0F, const_cast<char*>("survivor"), 0.0F, nullptr, 2);
    g_Clock.time += 1.0;
    m_Manager->Update(2);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"canceller", "survivor"}));
    EXPECT_TRUE(m_Manager->HasDelayedCall(m_Target, &Record, nullptr, nullptr) == false);
}

TEST_F(DelayedCallTest, OverdueRepeatingCallAdvancesByItsRateAndRunsAgainOnlyBeforeTheNextPosition)
{
    // Due at 11, repeating every 1; the clock jumps to 13.5: the re-inserted copy (12) lands
    // before the pass's next entry (13, "late"), so it waits for the next pass.
    CallDelayed(&Record, m_Target, 1.0F, const_cast<char*>("repeat"), 1.0F, nullptr, 2);
    CallDelayed(&Record, m_Target, 3.0F, const_cast<char*>("late"), 0.0F, nullptr, 2);
    g_Clock.time = 13.5;
    m_Manager->Update(2);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"repeat", "late"}));
    ASSERT_EQ(m_Manager->GetCallCount(), 1u);
    EXPECT_EQ(m_Manager->GetCalls().begin()->time, 12.0F);
    m_Manager->ClearAll();
}

TEST_F(DelayedCallTest, TinyRepeatRateAtALargeTimeStillEndsThePass)
{
    // At 600 s adding 0.00002 no longer changes a float; two such calls due at the same time
    // must not revisit each other forever within one pass.
    g_Clock.time = 600.0;
    CallDelayed(&Record, m_Target, 0.00001F, const_cast<char*>("a"), 0.00002F, nullptr, 2);
    CallDelayed(&Record, m_Target, 0.00001F, const_cast<char*>("b"), 0.00002F, nullptr, 2);
    m_Manager->Update(2);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(m_Manager->GetCallCount(), 2u);
    for (const DelayedCallManager::Callback& cb : m_Manager->GetCalls())
        EXPECT_GT(cb.time, 600.0F);
    m_Manager->ClearAll();
}

// A repeating call runs at most once per pass whatever its rate. Far from time 0, a second call
// due at the same time sits right behind it, so a re-inserted copy that stays due (negative rate,
// rate lost in the float due time) or moves only a little lands behind it and would be reached
// again within the pass.
TEST_F(DelayedCallTest, RepeatingCallRunsAtMostOncePerPassWhateverItsRate)
{
    const struct
    {
        float rate;
        int secondPassRuns; // a call that does not repeat is gone after its first run
    } cases[] = {{-1.0F, 1}, {0.0F, 0}, {1e-9F, 1}, {0.5F, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rate);
        CallLog().clear();
        g_Clock.time = 1.0e6;
        CallDelayed(&Record, m_Target, -10.0F, const_cast<char*>("repeating"), c.rate, nullptr, 2);
        CallDelayed(&Record, m_Target, -10.0F, const_cast<char*>("neighbour"), 0.0F, nullptr, 2);
        m_Manager->Update(2);
        EXPECT_EQ(CallLog(), (std::vector<std::string>{"repeating", "neighbour"}));
        CallLog().clear();
        m_Manager->Update(2);
        EXPECT_EQ(static_cast<int>(CallLog().size()), c.secondPassRuns);
        m_Manager->ClearAll();
    }
}

namespace
{
// A fixed-step call that schedules itself again with no delay each time it runs, recording its
// name unless it is quiet; with a rest test, the manager skips it while it is quiet.
struct SelfScheduling
{
    const char* name;
    bool resting; // carries the rest test
    bool quiet = false;
    int runs = 0;
    int restTests = 0;
};
bool RestsWhileQuiet(Object*, void* data)
{
    auto* call = static_cast<SelfScheduling*>(data);
    ++call->restTests;
    return call->quiet;
}
void RunAndScheduleAgain(Object* o, void* data)
{
    auto* call = static_cast<SelfScheduling*>(data);
    ++call->runs;
    if (!call->quiet)
        CallLog().push_back(call->name);
    CallDelayed(&RunAndScheduleAgain, o, 0.0F, call, 0.0F, &CountCleanup, DelayedCallMode::FixedStep,
                call->resting ? &RestsWhileQuiet : nullptr);
}
} // namespace

// A call whose rest test holds is not run, and is scheduled again where running it would have put
// it: among the other fixed-step calls (each scheduling itself again at the end of the due ones)
// and the timed calls coming due, it comes back in the order it would have had had it run quietly
// every pass. The test is asked once a pass, and a resting call's clean-up does not run.
TEST_F(DelayedCallTest, ARestingCallIsScheduledAgainWhereItsOwnRunWouldHavePutIt)
{
    std::vector<std::string> logs[2];
    for (int resting = 0; resting < 2; ++resting)
    {
        SCOPED_TRACE(resting);
        CallLog().clear();
        g_Cleanups = 0;
        g_Clock.time = 10.0;
        SelfScheduling first{"first", false}, rests{"rests", resting == 1}, last{"last", false};
        for (SelfScheduling* call : {&first, &rests, &last})
            CallDelayed(&RunAndScheduleAgain, m_Target, 0.0F, call, 0.0F, &CountCleanup, DelayedCallMode::FixedStep,
                        call->resting ? &RestsWhileQuiet : nullptr);
        // Timed calls of both passes coming due between the fixed steps.
        CallDelayed(&Record, m_Target, 0.05F, const_cast<char*>("timed"), 0.0F, nullptr,
                    DelayedCallMode::FixedStep | DelayedCallMode::AfterUpdate);
        CallDelayed(&Record, m_Target, 0.09F, const_cast<char*>("timed-fixed"), 0.0F, nullptr,
                    DelayedCallMode::FixedStep);
        for (int step = 0; step < 6; ++step)
        {
            rests.quiet = step >= 1 && step <= 3;
            m_Manager->Update(DelayedCallMode::FixedStep);
            CallLog().push_back("|");
            g_Clock.time += 0.02;
        }
        EXPECT_EQ(rests.runs, resting == 1 ? 3 : 6);
        EXPECT_EQ(rests.restTests, resting == 1 ? 6 : 0);
        // One clean-up a run: none for a pass the call rested through.
        EXPECT_EQ(g_Cleanups, first.runs + rests.runs + last.runs);
        logs[resting] = CallLog();
        m_Manager->ClearAll();
    }
    EXPECT_EQ(logs[1], logs[0]);
    EXPECT_EQ(logs[1],
              (std::vector<std::string>{"first", "rests", "last",  "|",     "first", "last",        "|",     "first",
                                        "last",  "|",     "first", "last",  "timed", "|",           "first", "rests",
                                        "last",  "|",     "first", "rests", "last",  "timed-fixed", "|"}));
}

TEST_F(GameObjectsTest, CallDelayedWithoutTheManagerEndsTheCallAtOnce)
{
    ASSERT_EQ(GetManagerPtrFromContext(ManagerContext::kDelayedCallManager), nullptr);
    int cleanups = 0;
    CallDelayed(
        &Record, nullptr, 1.0F, &cleanups, 0.0F, [](void* data) { ++*static_cast<int*>(data); }, 2);
    EXPECT_EQ(cleanups, 1);
}
