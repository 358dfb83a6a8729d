// The scale pumping effects, stepped by hand in the fixed step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ui-widgets/effects/NumberCounters.h"
#include "game/ui-widgets/effects/ScalePumping.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"

namespace
{
using KestoEngine::Vector3;
using Lines = std::vector<std::string>;
using effectstest::Calls;

// Adds nothing to the world and only gives these tests their own suite name.
class Pumping : public effectstest::EffectsWorld
{
};

// With a count of zero neither tween may play: the first step sets the pause scale, and the effect
// then waits out its total time before it runs the end action.
TEST_F(Pumping, APumpingWithNoCyclesHoldsThePauseScaleAndEndsAtItsTotal)
{
    for (bool onLabel : {false, true})
    {
        SCOPED_TRACE(onLabel);
        // SetUp runs once for both rounds, so the first round's line has to be removed by hand.
        Calls().clear();
        KestoEngine::GameObject* go = NewObject("pump");
        if (onLabel)
            go->AddComponent<zunda::UILabel>();
        auto* grow = go->AddComponent<zunda::TweenScale>();
        auto* shrink = go->AddComponent<zunda::TweenScale>();
        grow->set_enabled(false);
        shrink->set_enabled(false);
        auto* pump = go->AddComponent<game::CScalePumping>();
        // The effect is off while its fields are filled and is switched on afterwards, so that
        // enabling it finds the complete setup.
        pump->set_enabled(false);
        pump->TScaleMax = grow;
        pump->TScaleMin = shrink;
        pump->m_nPumpingCount = 0;
        pump->m_fPumpingTime = 1.0f;
        pump->m_fTotalTime = 0.1f;
        pump->m_PauseScale = Vector3(2, 2, 1);
        pump->SetEndAction(Act("A"));
        pump->set_enabled(true);
        pump->FixedUpdate();
        EXPECT_FALSE(grow->get_enabled());
        EXPECT_EQ(2.0f, go->get_transform()->get_localScale().x);
        int steps = 1;
        // The limit of 100 steps turns an effect that never ends into a failed check instead of a
        // hanging test.
        while (pump->get_enabled() && steps < 100)
        {
            pump->FixedUpdate();
            ++steps;
        }
        // The expected count comes from adding up the step in floats until 0.1 is reached.
        // Dividing 0.1 by the step could be one off, because rounding decides on which step the
        // sum gets there.
        float t = 0.0f;
        int expected = 0;
        do
        {
            t += FixedStep();
            ++expected;
        } while (t < 0.1f);
        EXPECT_EQ(expected, steps);
        EXPECT_EQ(Lines{"A"}, Calls());
        EXPECT_EQ(!onLabel, go->get_activeSelf()) << "a label's object is hidden at the end";
    }
}

// The count of 6 covers growing and shrinking separately, so it makes three swells. The component
// removes itself at the end while its object stays, which is why the scale can still be read after
// the loop.
TEST_F(Pumping, TheDamageNumberPumpSwellsThreeTimesAndCallsEachActionOnce)
{
    KestoEngine::GameObject* go = NewObject("damage");
    auto* pump = go->AddComponent<game::CScalePumping2>();
    pump->SetScalePumpingParam(Vector3(1, 1, 1), Vector3(1.3f, 1.3f, 0), Vector3(1, 1, 1));
    pump->SetPumpingOption(6, 0.04f, 1.0f, Act("A"), Act("B"));
    int swells = 0;
    bool big = false;
    for (int i = 0; i < 200 && brask::IsAlive(pump); ++i)
    {
        pump->FixedUpdate();
        // A swell is counted when the scale rises past 1.1, a mark between the resting 1 and the
        // peak of 1.3. The steps that stay above it add nothing, because the previous state is
        // kept in big.
        const bool nowBig = go->get_transform()->get_localScale().x > 1.1f;
        swells += nowBig && !big;
        big = nowBig;
        EndOfFrame();
    }
    EXPECT_EQ(3, swells);
    EXPECT_EQ(1.0f, go->get_transform()->get_localScale().x);
    EXPECT_EQ((Lines{"A", "B"}), Calls());
    EXPECT_FALSE(brask::IsAlive(pump));
}

// The counter is never handed the pumping; it has to find it on its own object. Passing false
// leaves it off, and passing true enables it.
TEST_F(Pumping, ACounterSwitchesOnThePumpingOfItsLabelOnlyWhenAsked)
{
    KestoEngine::GameObject* go = NewObject("label");
    go->AddComponent<zunda::UILabel>();
    auto* pump = go->AddComponent<game::CScalePumping>();
    pump->set_enabled(false);
    auto* counter = go->AddComponent<game::CIncreaseNum>();
    counter->SetScalePumping(false);
    EXPECT_FALSE(pump->get_enabled());
    counter->SetScalePumping(true);
    EXPECT_TRUE(pump->get_enabled());
}

// The light swell chains its grow and shrink tweens until its count or its time is used up, then
// stops both and hides its object.
TEST_F(Pumping, ALightSwellEndsOnItsCountOrItsTimeAndHidesItsObject)
{
    struct Case
    {
        int count;
        float total;
        int grows;
    };
    // The first case ends on its count. In the second a swell takes 0.05 s up and 0.05 s down, so
    // the second one starts near 0.1 s and is cut off at 0.12 s. The third shows that a count of
    // zero still plays one grow.
    for (const Case& c : {Case{2, 10.0f, 2}, Case{5, 0.12f, 2}, Case{0, 10.0f, 1}})
    {
        SCOPED_TRACE(std::to_string(c.count) + " swells in " + std::to_string(c.total) + " s");
        KestoEngine::GameObject* go = NewObject("light");
        // The object stays inactive until the tweens and limits are set, since activating it is
        // what starts the effect.
        go->SetActive(false);
        auto* grow = go->AddComponent<zunda::TweenScale>();
        grow->from = Vector3(1, 1, 1);
        grow->to = Vector3(2, 2, 1);
        auto* shrink = go->AddComponent<zunda::TweenScale>();
        shrink->from = Vector3(2, 2, 1);
        shrink->to = Vector3(1, 1, 1);
        for (zunda::TweenScale* t : {grow, shrink})
        {
            t->duration = 0.05f;
            t->set_enabled(false);
        }
        auto* light = go->AddComponent<game::CLightEffect>();
        light->TScaleMax = grow;
        light->TScaleMin = shrink;
        light->m_nEffectCount = c.count;
        light->m_fTotalTime = c.total;
        go->SetActive(true);
        int grows = 0;
        bool growing = false;
        int steps = 0;
        float elapsed = 0.0f;
        while (go->get_activeSelf() && steps < 500)
        {
            // The tween frame is as long as the fixed step, so the tweens and the effect's own
            // time run at the same pace.
            TweenFrame(FixedStep());
            // A grow is counted when it is seen on after having been off, so one that lasts
            // several frames counts once.
            if (grow->get_enabled() && !growing)
                ++grows;
            growing = grow->get_enabled();
            Step(light);
            ++steps;
            elapsed += FixedStep();
        }
        EXPECT_FALSE(go->get_activeSelf());
        EXPECT_FALSE(light->get_enabled());
        EXPECT_FALSE(grow->get_enabled());
        EXPECT_FALSE(shrink->get_enabled());
        EXPECT_EQ(c.grows, grows);
        // Only the second case is short enough to end on time. Its elapsed time must have reached
        // the total, while one step earlier it had not.
        if (c.total < 1.0f)
        {
            EXPECT_GE(elapsed, c.total);
            EXPECT_LT(elapsed - FixedStep(), c.total) << "it ends on the step its time is up";
        }
    }
}

TEST_F(Pumping, ALabelSwellGrowsItsCentredLabelOnceAndReturnsOnlyWhenAsked)
{
    for (bool back : {false, true})
    {
        SCOPED_TRACE(back);
        KestoEngine::GameObject* go = NewObject("swell");
        auto* label = go->AddComponent<zunda::UILabel>();
        auto* swell = go->AddComponent<game::CLightEffectLabel>();
        swell->SetLightEffect(0.2f, 1.5f, 7, back, zunda::UITweener::Method::EaseOut);
        // Start is called by hand once the options are set, so the pivot and depth can be checked
        // before any frame runs. The depth given as 7 comes out as 8.
        swell->Start();
        EXPECT_EQ(zunda::UIWidget::Pivot::Center, label->get_pivot());
        EXPECT_EQ(8, label->get_depth());
        // The peak is followed over all frames, because a swell that returns has lost it by the
        // end. Sixty frames are a full second, enough for the way out and back with a duration of
        // 0.2 s.
        float largest = 0.0f;
        for (int frame = 0; frame < 60; ++frame)
        {
            TweenFrame();
            largest = std::max(largest, go->get_transform()->get_localScale().x);
        }
        EXPECT_EQ(1.5f, largest);
        EXPECT_EQ(back ? 1.0f : 1.5f, go->get_transform()->get_localScale().x);
        EXPECT_EQ(1.0f, go->get_transform()->get_localScale().z);
    }
}
} // namespace
