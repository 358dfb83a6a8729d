#include <gtest/gtest.h>

#include <vector>

#include "scripting-api/canvas/TweenRunner.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/TestGameObjects.h"
#include "tests/Support/TestScriptBehaviours.h"
#include "tests/scripting-api/canvas/CanvasScriptTest.h"

namespace
{
std::vector<float> g_Values;
}

namespace TweenTest
{
// A tween value recording what it is told.
struct ProbeTween
{
    BRASK_STRUCT(ProbeTween)
    float m_Duration;
    bool m_Valid;
    void TweenValue(float percentage) { g_Values.push_back(percentage); }
    bool get_ignoreTimeScale() const { return false; }
    float get_duration() const { return m_Duration; }
    bool ValidTarget() const { return m_Valid; }
};
void ProbeTween::Register(brask::ClassBuilder<ProbeTween>& c)
{
    c.Name("TweenTest", "ProbeTween")
        .Field("m_Duration", &ProbeTween::m_Duration)
        .Field("m_Valid", &ProbeTween::m_Valid);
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
    void SetUp() override
    {
        CanvasScriptTest::SetUp();
        g_Values.clear();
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
    static TweenTest::ProbeTween Tween(float duration, bool valid)
    {
        TweenTest::ProbeTween t{};
        t.m_Duration = duration;
        t.m_Valid = valid;
        return t;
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

TEST_F(TweenRunnerTest, WithoutAHostItWarnsAndStartsNothing)
{
    LogCapture log;
    Runner* r = Runner::New();
    r->StartTween(Tween(0, true));
    EXPECT_EQ(1, LogCapture::Count("Coroutine container not configured... did you forget to call Init?"));
    EXPECT_TRUE(g_Values.empty());
}
} // namespace
