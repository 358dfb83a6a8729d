// Invoke, CancelInvoke and IsInvoking of script behaviours on the delayed-call manager.
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Mono/TimedInvocation.h"
#include "scripting-api/bindings/ICallString.h"
#include "tests/Runtime/Mono/MessagesTestSupport.h"

using MessageProbes::Events;
using Strings = std::vector<std::string>;

namespace
{
// Every call makes a new script string, so two requests for the same method never share a string
// object and can match only by their text.
ICallString Name(const char* name)
{
    return ICallString(scripting_string_new(name));
}

// The fixture puts one probe behaviour on a game object called "Timer"; that name follows the
// colon in each logged event, as in "Count:Timer".
class TimedInvocation : public MessagesTest
{
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        go = NewGameObject("Timer");
        behaviour = AddScript(go, ScriptClassOf<MessageProbes::Probe>());
        // Cleared last, so that anything logged while the behaviour is added does not count in
        // tests that compare the whole event list.
        Events().clear();
    }
    // A repeat rate of 0, the default, asks for a single call.
    void Invoke(const char* method, float time, float repeatRate = 0.0F)
    {
        ICallString name = Name(method);
        InvokeDelayed(*behaviour, name, time, repeatRate);
    }
    bool Pending(const char* method)
    {
        ICallString name = Name(method);
        return IsInvoking(*behaviour, name);
    }

    GameObject* go = nullptr;
    ZedaDurerurod* behaviour = nullptr;
};
} // namespace

TEST_F(TimedInvocation, ACallOfTime0RunsAtTheNextPassNotWithinTheRequest)
{
    Invoke("Count", 0.0F);
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(Pending("Count"));
    // The call is already due in this pass, so only the mode keeps it from running; it stays
    // pending for the next one.
    RunDelayedCalls(DelayedCallMode::FrameStart);
    EXPECT_TRUE(Events().empty()) << "only the fixed-step and after-update passes run it";
    RunDelayedCalls(DelayedCallMode::FixedStep);
    EXPECT_EQ((Strings{"Count:Timer"}), Events());
    EXPECT_FALSE(Pending("Count")) << "a single call is gone after it ran";
}

TEST_F(TimedInvocation, RepeatRateLimit)
{
    // The limit itself is refused: 0.00001 raises and 0.00002 does not. Zero lies below the limit
    // but is accepted, because it means no repetition, while negative rates raise.
    const struct
    {
        float repeatRate;
        bool raises;
    } cases[] = {{0.00001F, true}, {-1.0F, true}, {0.000005F, true}, {0.00002F, false}, {0.0F, false}, {0.5F, false}};
    for (const auto& c : cases)
    {
        // Both paths check the expectation, so a missing exception fails just as an unexpected one
        // does.
        try
        {
            Invoke("Count", 5.0F, c.repeatRate);
            EXPECT_FALSE(c.raises) << c.repeatRate;
        }
        catch (const brask::ScriptException& e)
        {
            EXPECT_TRUE(c.raises) << c.repeatRate;
            EXPECT_NE(std::string::npos,
                      std::string(e.what()).find("Invoke repeat rate has to be larger than 0.00001F)"))
                << e.what();
        }
        // A refused request must leave nothing queued, while an accepted one is pending.
        EXPECT_EQ(!c.raises, Pending("Count")) << c.repeatRate;
        // Without this, an accepted call would still be pending in the next case and hide its
        // result.
        CancelInvoke(*behaviour);
    }
}

TEST_F(TimedInvocation, ARepeatingCallRunsAgainAfterItsRateAndSurvivesExceptions)
{
    LogCapture reports;
    Invoke("Fail", 1.0F, 0.5F);
    // Each pass moves time on by 0.5: at 0.5 nothing is due, at 1.0 the first call runs, and at
    // 1.5 the repetition does. The exception of the first run must not drop the call.
    RunDelayedCalls(DelayedCallMode::AfterUpdate, 0.5F);
    EXPECT_TRUE(Events().empty()) << "not yet due";
    RunDelayedCalls(DelayedCallMode::AfterUpdate, 0.5F);
    RunDelayedCalls(DelayedCallMode::AfterUpdate, 0.5F);
    EXPECT_EQ((Strings{"Fail:Timer", "Fail:Timer"}), Events());
    EXPECT_EQ(2, LogCapture::Count("Boom")) << "each exception is reported";
    EXPECT_TRUE(Pending("Fail"));
}

TEST_F(TimedInvocation, CancelAndIsInvokingCompareExactNames)
{
    GameObject* other = NewGameObject("Other");
    ZedaDurerurod* otherBehaviour = AddScript(other, ScriptClassOf<MessageProbes::Probe>());
    ICallString count = Name("Count");
    // The same method name on a second behaviour, to show that cancelling goes by behaviour as
    // well as by name.
    InvokeDelayed(*otherBehaviour, count, 5.0F, 0.0F);
    Invoke("Count", 5.0F);
    Invoke("Ping", 5.0F);

    ICallString lower = Name("count");
    CancelInvoke(*behaviour, lower);
    EXPECT_TRUE(Pending("Count")) << "names compare exactly";
    EXPECT_FALSE(Pending("count"));
    CancelInvoke(*behaviour, count);
    EXPECT_FALSE(Pending("Count"));
    EXPECT_TRUE(Pending("Ping"));

    Invoke("Count", 5.0F);
    CancelInvoke(*behaviour);
    EXPECT_FALSE(Pending("Count"));
    EXPECT_FALSE(Pending("Ping"));
    EXPECT_TRUE(IsInvoking(*otherBehaviour, count)) << "another behaviour's calls stay";
}

// A pending call holds its name as a text kept once for the run: calls of one name share it, and
// names read on the stack (short), through a heap copy (long) or with non-ASCII letters all match
// exactly.
TEST_F(TimedInvocation, NamesOfEveryLengthAreKeptOnceAndMatchExactly)
{
    // 5, 75 and 7 bytes long; the last name has one letter of two bytes.
    const std::string names[] = {"Count", "Count" + std::string(70, 'x'), "Z\xC3\xA4hlen"};
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        Invoke(name.c_str(), 5.0F);
        Invoke(name.c_str(), 6.0F);
        std::vector<const void*> texts;
        // Other kinds of calls may share the manager, so only those forwarding to a script method
        // are looked at.
        for (const DelayedCallManager::Callback& call : GetDelayedCallManager().GetCalls())
            if (call.call == &ForwardInvokeDelayed)
            {
                texts.push_back(call.userData);
                EXPECT_STREQ(name.c_str(), static_cast<const char*>(call.userData));
                // The kept text outlives the call, so removing a call must not free it.
                EXPECT_EQ(nullptr, call.cleanup);
            }
        ASSERT_EQ(2u, texts.size());
        EXPECT_EQ(texts[0], texts[1]) << "one kept text for both calls";
        EXPECT_TRUE(Pending(name.c_str()));
        EXPECT_FALSE(Pending((name + "x").c_str()));
        // One byte more and one byte less must both fail to match, so neither prefix is enough.
        // Each name ends in a one-byte letter, so the cut never splits a character.
        EXPECT_FALSE(Pending(name.substr(0, name.size() - 1).c_str()));
        ICallString text = Name(name.c_str());
        CancelInvoke(*behaviour, text);
        EXPECT_FALSE(Pending(name.c_str()));
        EXPECT_EQ(0u, GetDelayedCallManager().GetCallCount());
    }
}

TEST_F(TimedInvocation, OnlyParameterlessMethodsAreCalled)
{
    // Probe.Step(int) is not called; ProbeBase.Step() is. TakesTwo has no parameterless form.
    Invoke("Step", 0.0F);
    Invoke("TakesTwo", 0.0F);
    Invoke("NoSuchMethod", 0.0F);
    // Starts after the requests, so it captures only what the pass itself reports.
    LogCapture reports;
    RunDelayedCalls(DelayedCallMode::AfterUpdate);
    EXPECT_EQ((Strings{"Step:Timer"}), Events());
    EXPECT_TRUE(LogCapture::Lines().empty()) << "a missing method is skipped silently";
}

TEST_F(TimedInvocation, DisablingDoesNotStopACallButDestroyingDoes)
{
    Invoke("Count", 1.0F);
    // Both happen while the call is still waiting, so it comes due on a disabled behaviour of an
    // inactive object and runs all the same.
    behaviour->SetEnabled(false);
    go->Deactivate(kNormalDeactivate);
    RunDelayedCalls(DelayedCallMode::AfterUpdate, 1.0F);
    EXPECT_EQ((Strings{"Count:Timer"}), Events());

    Events().clear();
    Invoke("Count", 1.0F, 1.0F);
    // Read before the destruction, because the pointer must not be used afterwards.
    const int id = behaviour->GetInstanceID();
    DestroyObjectHighLevel(behaviour);
    behaviour = nullptr;
    RunDelayedCalls(DelayedCallMode::AfterUpdate, 1.0F);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(Exists(id));
    EXPECT_EQ(0u, GetDelayedCallManager().GetCallCount()) << "the call of a destroyed behaviour is removed";
}
