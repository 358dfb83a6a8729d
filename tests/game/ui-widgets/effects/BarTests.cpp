// The progress-bar animations on a slider without steps, stepped by hand in the fixed step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui-widgets/effects/ProgressBars.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "zunda/UISlider.h"

namespace
{
using Lines = std::vector<std::string>;
using effectstest::Calls;

// These tests put one bar animation at a time on a slider, call its FixedUpdate by hand and
// compare the slider's value and the recorded action names. The smooth slides are destroyed when
// they finish, while the progress bars only disable themselves, and RunToEnd copes with both.
// Actions add to one shared list, Calls(), in the order they run, so a test that runs several bars
// sees the entries of the earlier ones unless it clears the list.
class Bars : public effectstest::EffectsWorld
{
protected:
    zunda::UISlider* NewBar(float value)
    {
        auto* bar = NewObject("bar")->AddComponent<zunda::UISlider>();
        bar->set_sliderValue(value);
        return bar;
    }
    // "A" is the action for reaching the limit, full or empty, and "B" the one for arriving at the
    // goal. SetParam writes the start value to the bar, so NewBar's value does not survive this
    // call.
    template <typename T> T* Smooth(zunda::UISlider* bar, float start, float goal, float total, float delay)
    {
        T* slide = bar->get_gameObject()->AddComponent<T>();
        slide->SetParam(start, goal, total, delay);
        slide->SetEndAction(Act("A"), Act("B"));
        return slide;
    }
    // Steps `component` until it is gone or disabled; the number of steps taken.
    template <typename T> static int RunToEnd(T* component)
    {
        int steps = 0;
        // Liveness is tested before the enabled flag, so a destroyed component is not asked for
        // it. The EndOfFrame in each round lets a destruction requested by the step take effect
        // before the next test. The cap of 10000 ends the loop without failing the test.
        while (steps < 10000 && brask::IsAlive(component) && component->get_enabled())
        {
            component->FixedUpdate();
            ++steps;
            EndOfFrame();
        }
        return steps;
    }
};

TEST_F(Bars, ASmoothIncreasePastFullCallsTheFullActionOnTheFirstStepReadingOneAndNeverTheEndAction)
{
    zunda::UISlider* bar = NewBar(0.0f);
    // The goal lies beyond full: from 0.5 to 1.5 the bar reaches 1 after (1 - 0.5) / (1.5 - 0.5),
    // half of the total time.
    auto* slide = Smooth<game::CSmoothIncreaseUISlider>(bar, 0.5f, 1.5f, 1.0f, 0.0f);
    int steps = 0;
    float before = bar->get_sliderValue();
    while (brask::IsAlive(slide) && steps < 1000)
    {
        // Read ahead of each step, so after the loop it holds the value from just before the last
        // one. Below 1 there and exactly 1 afterwards means the action came on the first full
        // reading.
        before = bar->get_sliderValue();
        slide->FixedUpdate();
        ++steps;
        EndOfFrame();
    }
    EXPECT_LT(before, 1.0f) << "the step before read less than 1";
    EXPECT_EQ(1.0f, bar->get_sliderValue());
    EXPECT_LT(steps, 30) << "about half-way";
    EXPECT_EQ(Lines{"A"}, Calls());
}

TEST_F(Bars, ASmoothIncreaseToExactlyFullEndsThenSetsOneThenCallsTheFullAction)
{
    zunda::UISlider* bar = NewBar(0.0f);
    auto* slide = Smooth<game::CSmoothIncreaseUISlider>(bar, 0.5f, 1.0f, 0.2f, 0.0f);
    RunToEnd(slide);
    EXPECT_EQ((Lines{"B", "A"}), Calls());
    EXPECT_EQ(1.0f, bar->get_sliderValue());
    EXPECT_FALSE(brask::IsAlive(slide));
}

TEST_F(Bars, ASmoothIncreaseBelowFullEndsOnceAtItsGoal)
{
    zunda::UISlider* bar = NewBar(0.0f);
    auto* slide = Smooth<game::CSmoothIncreaseUISlider>(bar, 0.2f, 0.6f, 0.3f, 0.0f);
    RunToEnd(slide);
    EXPECT_EQ(Lines{"B"}, Calls());
    EXPECT_FLOAT_EQ(0.6f, bar->get_sliderValue());
    // Already full at the start: the full action on the first step.
    zunda::UISlider* full = NewBar(0.0f);
    EXPECT_EQ(1, RunToEnd(Smooth<game::CSmoothIncreaseUISlider>(full, 1.0f, 1.0f, 0.5f, 0.0f)));
    // The list still holds the first bar's "B". The bar that starts full adds only "A", so this is
    // not one slide calling both.
    EXPECT_EQ((Lines{"B", "A"}), Calls());
}

TEST_F(Bars, AnHpBarDrainedToZeroCallsTheEmptyActionWhenItReadsZero)
{
    zunda::UISlider* bar = NewBar(1.0f);
    auto* slide = Smooth<game::CSmoothDecreaseUISlider>(bar, 0.5f, -0.5f, 1.0f, 0.0f);
    float before = bar->get_sliderValue();
    for (int i = 0; i < 1000 && brask::IsAlive(slide); ++i)
    {
        before = bar->get_sliderValue();
        slide->FixedUpdate();
        EndOfFrame();
    }
    EXPECT_GT(before, 0.0f);
    EXPECT_EQ(0.0f, bar->get_sliderValue());
    EXPECT_EQ(Lines{"A"}, Calls()) << "the empty action, not the end";
}

TEST_F(Bars, DuringTheDelayTheBarKeepsTheStartThatSetParamWrote)
{
    zunda::UISlider* bar = NewBar(0.9f);
    auto* slide = Smooth<game::CSmoothIncreaseUISlider>(bar, 0.1f, 0.5f, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(0.1f, bar->get_sliderValue());
    // Twenty steps have to fit into the 0.5 s delay, which holds for a fixed step below 0.025 s.
    for (int i = 0; i < 20; ++i)
        slide->FixedUpdate();
    EXPECT_FLOAT_EQ(0.1f, bar->get_sliderValue());
    RunToEnd(slide);
    EXPECT_FLOAT_EQ(0.5f, bar->get_sliderValue());
}

TEST_F(Bars, AFlickeringBarShowsProgressAndGoalInTurnAndReportsTheGoal)
{
    struct Case
    {
        float tick;
        bool flickers;
    };
    // A tick of 0.06 s fits into the 0.4 s total several times, so the bar alternates. A tick of 1
    // s is longer than the whole run, so it never comes due.
    for (const Case& c : {Case{0.06f, true}, Case{1.0f, false}})
    {
        SCOPED_TRACE(c.tick);
        Calls().clear();
        zunda::UISlider* bar = NewBar(0.2f);
        auto* up = bar->get_gameObject()->AddComponent<game::CIncreaseProgressBar>();
        up->m_fTotalTime = 0.4f;
        up->m_fChangeTickTime = c.tick;
        up->set_enabled(false);
        up->set_enabled(true); // the start read from the bar
        up->SetParam(0.8f, game::CIncreaseProgressBar::EndAction::Create(recorder.Target(), "Value"));
        std::vector<float> seen;
        while (up->get_enabled() && seen.size() < 1000)
        {
            up->FixedUpdate();
            seen.push_back(bar->get_sliderValue());
        }
        EXPECT_EQ(Lines{"0.80"}, Calls());
        EXPECT_FLOAT_EQ(0.8f, seen.back());
        bool sawGoalEarly = false, sawProgress = false;
        // The last sample is left out because it is the goal in both cases. The bounds keep 0.01
        // away from the start 0.2 and the goal 0.8, so a bar resting on its start does not count
        // as progress.
        for (size_t i = 0; i + 1 < seen.size(); ++i)
        {
            sawGoalEarly |= seen[i] > 0.79f;
            sawProgress |= seen[i] > 0.21f && seen[i] < 0.79f;
        }
        EXPECT_EQ(c.flickers, sawGoalEarly);
        EXPECT_EQ(c.flickers, sawProgress);
        if (!c.flickers)
        {
            EXPECT_FLOAT_EQ(0.2f, seen[seen.size() - 2]) << "it holds until the last step";
        }
    }
    // Never given a goal: the distance is 0, the bar stays.
    zunda::UISlider* bar = NewBar(0.3f);
    auto* down = bar->get_gameObject()->AddComponent<game::CDecreaseProgressBar>();
    down->m_fTotalTime = 0.1f;
    down->m_fChangeTickTime = 0.02f;
    EXPECT_GT(RunToEnd(down), 0);
    EXPECT_FLOAT_EQ(0.3f, bar->get_sliderValue());
    EXPECT_TRUE(brask::IsAlive(down)) << "it disables itself and stays";
}

TEST_F(Bars, AFlickBarBlinksBetweenItsValuesAndEndFlickRestoresTheStart)
{
    zunda::UISlider* bar = NewBar(0.25f);
    auto* flick = bar->get_gameObject()->AddComponent<game::CFlickProgressBar>();
    flick->SetFlick(0.75f, 0.05f);
    std::vector<float> ticks;
    float last = bar->get_sliderValue();
    for (int i = 0; i < 40; ++i)
    {
        flick->FixedUpdate();
        // Only changes are recorded, and last is updated in the same expression, so the list holds
        // the alternating values however many steps each one stays.
        if (bar->get_sliderValue() != last)
            ticks.push_back(last = bar->get_sliderValue());
    }
    ASSERT_GE(ticks.size(), 4u);
    EXPECT_FLOAT_EQ(0.75f, ticks[0]);
    EXPECT_FLOAT_EQ(0.25f, ticks[1]);
    EXPECT_FLOAT_EQ(0.75f, ticks[2]);
    flick->EndFlick();
    EXPECT_FLOAT_EQ(0.25f, bar->get_sliderValue());
    EndOfFrame();
    EXPECT_FALSE(brask::IsAlive(flick));
}
} // namespace
