#include <gtest/gtest.h>

#include <vector>

#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/canvas/TweenRunner.h"
#include "tests/Support/FrameManagers.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/RecordedFrames.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestScriptBehaviours.h"
#include "tests/scripting-api/canvas/CanvasScriptTest.h"

namespace
{
std::vector<float> g_Values;
// The tween each value went to, beside g_Values.
std::vector<int> g_Ids;
// Every frame of these tests lasts a quarter second, scaled or not.
float QuarterSecond()
{
    return 0.25f;
}
} // namespace

namespace TweenTest
{
// A tween value recording what it is told.
struct ProbeTween
{
    BRASK_STRUCT(ProbeTween)
    float m_Duration;
    bool m_Valid;
    int32_t m_Id;
    void TweenValue(float percentage)
    {
        g_Values.push_back(percentage);
        g_Ids.push_back(m_Id);
    }
    bool get_ignoreTimeScale() const { return false; }
    float get_duration() const { return m_Duration; }
    bool ValidTarget() const { return m_Valid; }
};
void ProbeTween::Register(brask::ClassBuilder<ProbeTween>& c)
{
    c.Name("TweenTest", "ProbeTween")
        .Field("m_Duration", &ProbeTween::m_Duration)
        .Field("m_Valid", &ProbeTween::m_Valid)
        .Field("m_Id", &ProbeTween::m_Id);
}

class Host : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(Host, KestoEngine::ZedaDurerurod)
};
void Host::Register(brask::ClassBuilder<Host>& c)
{
    c.Name("TweenTest", "Host");
}
} // namespace TweenTest

namespace
{
using Runner = KestoEngine::UI::CoroutineTween::TweenRunner<TweenTest::ProbeTween>;

class TweenRunnerTest : public CanvasScriptTest
{
protected:
    static void SetUpTestSuite()
    {
        CanvasScriptTest::SetUpTestSuite();
        static const bool clock = [] {
            mono_add_internal_call("KestoEngine.Time::get_deltaTime", (const void*)&QuarterSecond);
            mono_add_internal_call("KestoEngine.Time::get_unscaledDeltaTime", (const void*)&QuarterSecond);
            return true;
        }();
        (void)clock;
    }
    void SetUp() override
    {
        CanvasScriptTest::SetUp();
        InstallFrameManagers();
        SetDelayedCallTimeSource(&RecordedFrames::kTestClock);
        RecordedFrames::ResetFrames();
        g_Values.clear();
        g_Ids.clear();
    }
    void TearDown() override
    {
        GetDelayedCallManager().ClearAll();
        SetDelayedCallTimeSource(nullptr);
        // Coroutine records go when the collector finalizes their Coroutine objects.
        brask_gc_collect(brask_gc_max_generation());
        brask_gc_invoke_finalizers();
        CanvasScriptTest::TearDown();
    }
    static Runner* RunnerOn(bool active)
    {
        GameObject* go = NewGameObjectWithTransform("host", active);
        ZedaDurerurod* host = AddScriptBehaviour(go, reinterpret_cast<ScriptingClass*>(TweenTest::Host::StaticClass()),
                                                 true, kDefaultAwakeFromLoad);
        Runner* r = Runner::New();
        r->Init(HandleOf<KestoEngine::ZedaDurerurod>(host));
        return r;
    }
    static TweenTest::ProbeTween Tween(float duration, bool valid, int32_t id = 0)
    {
        TweenTest::ProbeTween t{};
        t.m_Duration = duration;
        t.m_Valid = valid;
        t.m_Id = id;
        return t;
    }
    // The values tween `id` was given, in order.
    static std::vector<float> ValuesOf(int32_t id)
    {
        std::vector<float> values;
        for (size_t i = 0; i < g_Ids.size(); ++i)
            if (g_Ids[i] == id)
                values.push_back(g_Values[i]);
        return values;
    }
};

TEST_F(TweenRunnerTest, ShortTweensAndInactiveHostsJumpToTheEnd)
{
    struct Case
    {
        const char* name;
        bool active;
        float duration;
        bool valid;
        std::vector<float> values;
        bool running;
    };
    const Case cases[] = {
        {"duration 0 on an active host: the first step ends it", true, 0, true, {1.0f}, true},
        {"no valid target: nothing", true, 0, false, {}, true},
        {"inactive host: at once, no coroutine", false, 5, true, {1.0f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_Values.clear();
        Runner* r = RunnerOn(c.active);
        r->StartTween(Tween(c.duration, c.valid));
        EXPECT_EQ(c.values, g_Values);
        EXPECT_EQ(c.running, r->m_Tween != nullptr);
    }
}

TEST_F(TweenRunnerTest, ATweenRunsOneStepPerFrameAndANewOneStopsItBeforeItsEnd)
{
    Runner* r = RunnerOn(true);
    r->StartTween(Tween(1.0f, true, 1)); // its first step at once: a quarter of its second
    RecordedFrames::Frame();
    EXPECT_EQ((std::vector<float>{0.25f, 0.5f}), ValuesOf(1));
    r->StartTween(Tween(0.5f, true, 2));
    RecordedFrames::Frames(4);
    EXPECT_EQ((std::vector<float>{0.25f, 0.5f}), ValuesOf(1)) << "the stopped tween never reaches its end";
    EXPECT_EQ((std::vector<float>{0.5f, 1.0f, 1.0f}), ValuesOf(2)) << "the last step ends at 1";
}

TEST_F(TweenRunnerTest, WithoutAHostItWarnsAndStartsNothing)
{
    LogCapture log;
    Runner* r = Runner::New();
    r->StartTween(Tween(0, true));
    EXPECT_EQ(1, LogCapture::Count("Coroutine container not configured... did you forget to call Init?"));
    EXPECT_TRUE(g_Values.empty());
}
} // namespace
