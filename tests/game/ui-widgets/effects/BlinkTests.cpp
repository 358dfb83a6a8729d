// The blink and switch effects, stepped by hand in the fixed step (the sprite switch per frame).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Input/TimeManager.h"
#include "game/ui-widgets/effects/Blinks.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenScale.h"
#include "zunda/UILabel.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"
#include "zunda/UITexture.h"

namespace
{
using Lines = std::vector<std::string>;
using effectstest::Calls;

// Adds nothing of its own to EffectsWorld; it only gives these tests a suite name, and helpers
// such as NewObject and EndOfFrame come from the base.
class Blinks : public effectstest::EffectsWorld
{
};

TEST_F(Blinks, ASwitchWithNoFlipsHidesItsObjectOnTheFirstTickAfterTheDelay)
{
    KestoEngine::GameObject* go = NewObject("blink");
    auto* sprite = go->AddComponent<zunda::UISprite>();
    auto* blink = go->AddComponent<game::CSwitchOnOff>();
    // A count of 0 is used up as soon as the delay is over, so the object must hide then and not
    // after the 5 s total. The cap of 100 steps below turns a switch that never hides into a
    // failed count instead of an endless loop.
    blink->SetSwitchOnOff(0.1f, 0, 5.0f, 0.02f);
    int steps = 0;
    while (go->get_activeSelf() && steps < 100)
    {
        blink->FixedUpdate();
        ++steps;
    }
    // The delay counted down below 0 by float steps of the fixed step.
    float delay = 0.1f;
    // The expected count repeats the float subtraction instead of dividing 0.1 by the step,
    // because rounding decides whether the fifth subtraction leaves a tiny rest or passes 0. The
    // comparison is strict: a rest of exactly 0 costs one more step.
    int expected = 0;
    do
    {
        delay -= FixedStep();
        ++expected;
    } while (!(delay < 0.0f));
    EXPECT_EQ(expected, steps);
    EXPECT_TRUE(sprite->get_enabled()) << "no flip was made";
    EndOfFrame();
    EXPECT_FALSE(brask::IsAlive(blink));
}

TEST_F(Blinks, APanelBlinksSixTimesThenEndsOnceAndGoes)
{
    struct Case
    {
        float total;
        std::vector<float> alphas;
    };
    // The two totals pick which limit ends the blink. Six flips at 0.08 s, four steps each, are
    // done by step 24, far inside 5 s, so the count ends the first case. In the second, 0.2 s is
    // about ten steps, so the time is up long before six flips.
    for (const Case& c : {Case{5.0f, {0, 1, 0, 1, 0, 1}}, Case{0.2f, {0, 1}}})
    {
        SCOPED_TRACE(c.total);
        // The call log is shared by both cases; without clearing it the second would also see the
        // "A" of the first.
        Calls().clear();
        KestoEngine::GameObject* go = NewObject("panel");
        auto* panel = go->AddComponent<zunda::UIPanel>();
        auto* blink = go->AddComponent<game::CPanelSwitchOnOffAlpha>();
        ASSERT_NE(nullptr, blink);
        blink->SetSwitchOnOff(0.0f, 6, c.total, 0.08f, Act("A"));
        std::vector<float> seen;
        int steps = 0;
        float last = panel->get_alpha();
        while (brask::IsAlive(blink) && steps < 1000)
        {
            blink->FixedUpdate();
            ++steps;
            // Only changes are recorded, so `seen` gets one entry per flip and leaves out the
            // starting alpha. The panel is read before EndOfFrame, so a change made on the ending
            // step still counts.
            if (panel->get_alpha() != last)
                seen.push_back(last = panel->get_alpha());
            EndOfFrame();
        }
        if (c.total > 1.0f)
        {
            EXPECT_EQ(c.alphas, seen);
            EXPECT_EQ(1.0f, panel->get_alpha());
            EXPECT_EQ(28, steps) << "six flips every 4th step, the end on the 7th tick";
        }
        else
        {
            EXPECT_EQ(0.0f, panel->get_alpha()) << "the time ran out first";
        }
        EXPECT_EQ(Lines{"A"}, Calls());
        // Only the blink component goes; its object and panel are still there to be asked.
        EXPECT_EQ(nullptr, go->GetComponent<game::CPanelSwitchOnOffAlpha>());
    }
}

TEST_F(Blinks, AFlashWithItsDefaultsFlipsEveryThirdStepFiveTimesAndGoes)
{
    KestoEngine::GameObject* go = NewObject("flash");
    auto* texture = go->AddComponent<zunda::UITexture>();
    auto* flash = go->AddComponent<game::CFlashActive>();
    ASSERT_NE(nullptr, flash);
    std::vector<int> flips;
    bool last = texture->get_enabled();
    for (int step = 1; step <= 20 && brask::IsAlive(flash); ++step)
    {
        flash->FixedUpdate();
        if (texture->get_enabled() != last)
        {
            flips.push_back(step);
            last = texture->get_enabled();
        }
        EndOfFrame();
        // The ending step is checked in here because `step` does not outlive the loop. A flash
        // that never ended would skip this check, so liveness is asked once more after the loop.
        if (!brask::IsAlive(flash))
        {
            EXPECT_EQ(15, step);
        }
    }
    EXPECT_EQ((std::vector<int>{3, 6, 9, 12, 15}), flips);
    // Five is an odd number of flips, so a texture that began enabled ends disabled. The fifth
    // flip and the end share step 15.
    EXPECT_FALSE(texture->get_enabled());
    EXPECT_FALSE(brask::IsAlive(flash));
}

TEST_F(Blinks, ASpriteSwitchOfThreeShowsTheSecondFirstAndCyclesOnePerTick)
{
    KestoEngine::GameObject* go = NewObject("switch");
    auto* sw = go->AddComponent<game::CSwitchSprite>();
    std::vector<zunda::UISprite*> sprites;
    for (const char* name : {"s0", "s1", "s2"})
    {
        sprites.push_back(NewObject(name, go)->AddComponent<zunda::UISprite>());
        sw->SwitchList->Add(sprites.back());
    }
    sw->TickTime = 0.1f;
    sw->TotalTime = 100.0f;
    // Turning the component off and on makes it start over with the list and times now filled in;
    // after that all three sprites must be off.
    sw->set_enabled(false);
    sw->set_enabled(true);
    for (zunda::UISprite* s : sprites)
        EXPECT_FALSE(s->get_enabled());
    std::vector<int> shown;
    double now = 10.0;
    // This switch runs in Update and not in the fixed step, so the clock is moved by hand. Frames
    // of 0.025 s are a quarter of TickTime, and 80 of them make 2 s, ample for the four changes
    // wanted.
    GetTimeManager().SetTime(now);
    for (int frame = 0; frame < 80 && shown.size() < 4; ++frame)
    {
        now += 0.025;
        GetTimeManager().SetTime(now);
        sw->Update();
        // An index is added only when it differs from the last one, so a sprite that stays on for
        // several frames counts once. Index 0 comes third, after 1 and 2, because the first tick
        // already moves on from it.
        for (int i = 0; i < 3; ++i)
            if (sprites[i]->get_enabled() && (shown.empty() || shown.back() != i))
                shown.push_back(i);
    }
    EXPECT_EQ((std::vector<int>{1, 2, 0, 1}), shown);
}
TEST_F(Blinks, AScaleAlphaPulseReportsAMissingSpriteAndOtherwisePulsesEveryCycle)
{
    {
        LogCapture log;
        KestoEngine::GameObject* bare = NewObject("bare");
        // While the object is inactive the added component does not wake; SetActive(true) runs its
        // Awake with no UISprite beside it, and the message must come exactly once.
        bare->SetActive(false);
        bare->AddComponent<game::CSwitchScaleAlpha>();
        bare->SetActive(true);
        EXPECT_EQ(1, LogCapture::Count("CSwitchScaleAlpha Component need UISprite."));
    }
    KestoEngine::GameObject* go = NewObject("pulse");
    go->SetActive(false);
    auto* sprite = go->AddComponent<zunda::UISprite>();
    auto* scale = go->AddComponent<zunda::TweenScale>();
    auto* alpha = go->AddComponent<zunda::TweenAlpha>();
    scale->duration = 0.1f;
    alpha->duration = 0.2f;
    auto* pulse = go->AddComponent<game::CSwitchScaleAlpha>();
    pulse->TwScale = scale;
    pulse->TwAlpha = alpha;
    pulse->SwitchTime = 0.1f;
    pulse->TotalTime = 1.0f;
    go->SetActive(true); // its Awake with the tweens set, then the reset
    EXPECT_FALSE(scale->get_enabled());
    EXPECT_FALSE(alpha->get_enabled());
    std::vector<int> onAt, offAt;
    bool on = false;
    // 100 steps of 0.02 s cover 2 s, enough for the pulses near steps 5 and 55 but not for a third
    // near 105.
    for (int step = 1; step <= 100; ++step)
    {
        pulse->FixedUpdate();
        const bool now = alpha->get_enabled();
        if (now && !on)
            onAt.push_back(step);
        if (!now && on)
        {
            offAt.push_back(step);
            EXPECT_FALSE(sprite->get_enabled());
        }
        on = now;
    }
    ASSERT_EQ(2u, onAt.size()) << "one pulse per second";
    ASSERT_EQ(2u, offAt.size());
    // SwitchTime of 0.1 s is five steps, the longer tween of 0.2 s adds ten, which gives 15, and
    // TotalTime of 1 s puts the next pulse 50 steps later. The tolerance of one step absorbs the
    // rounding of the float sums.
    EXPECT_NEAR(onAt[0], 5, 1);
    EXPECT_NEAR(offAt[0], 15, 1) << "after the longer tween";
    EXPECT_NEAR(onAt[1] - onAt[0], 50, 1);
}

// The second switch and the position switch share the timing of the first; their ends differ: the
// object stays shown, the second switch turns its target off when the time runs out, the position
// is left where the last flip put it.
TEST_F(Blinks, TheSecondSwitchAndThePositionSwitchEndWithoutHidingTheirObject)
{
    struct Case
    {
        int count;
        float total;
        std::vector<bool> enabled; // the sprite after each flip of the second switch
        bool enabledAtEnd;
        std::vector<float> positions; // x after each flip of the position switch
    };
    // In the third case 0.04 s flips fall on steps 2 and 4, and 0.09 s is passed on step 5, before
    // a third flip. The position therefore has two entries, while the sprite has a third, false,
    // from being turned off when the time runs out. In the second case the count ends it first, so
    // the sprite keeps the true of its last flip.
    for (const Case& c :
         {Case{3, 5.0f, {false, true, false}, false, {20, 10, 20}}, Case{2, 5.0f, {false, true}, true, {20, 10}},
          Case{6, 0.09f, {false, true, false}, false, {20, 10}}})
    {
        SCOPED_TRACE(std::to_string(c.count) + " flips in " + std::to_string(c.total) + " s");
        KestoEngine::GameObject* go = NewObject("switch2");
        auto* sprite = go->AddComponent<zunda::UISprite>();
        auto* second = go->AddComponent<game::CSwitchOnOff2>();
        second->SetSwitchOnOff(0.0f, c.count, c.total, 0.04f);
        KestoEngine::GameObject* moved = NewObject("position");
        auto* position = moved->AddComponent<game::CSwitchPosition>();
        position->SetSwitchOnOff(0.0f, c.count, c.total, 0.04f);
        position->SetPosition(KestoEngine::Vector3(10, 0, 0), KestoEngine::Vector3(20, 0, 0));
        std::vector<bool> enabled;
        std::vector<float> positions;
        bool lastEnabled = sprite->get_enabled();
        // Read after SetPosition, so whatever x that call leaves is the baseline and only moves
        // made by later steps are recorded.
        float lastX = moved->get_transform()->get_localPosition().x;
        // Runs until both are gone, since nothing here requires the two to end on the same step.
        for (int step = 0; step < 100 && (brask::IsAlive(second) || brask::IsAlive(position)); ++step)
        {
            Step(second);
            Step(position);
            if (brask::IsAlive(second) && sprite->get_enabled() != lastEnabled)
                enabled.push_back(lastEnabled = sprite->get_enabled());
            if (const float x = moved->get_transform()->get_localPosition().x; x != lastX)
                positions.push_back(lastX = x);
            EndOfFrame();
        }
        EXPECT_EQ(c.enabled, enabled);
        EXPECT_EQ(c.enabledAtEnd, sprite->get_enabled());
        EXPECT_EQ(c.positions, positions);
        EXPECT_FALSE(brask::IsAlive(second));
        EXPECT_FALSE(brask::IsAlive(position));
        EXPECT_TRUE(go->get_activeSelf());
        EXPECT_TRUE(moved->get_activeSelf());
    }
}

TEST_F(Blinks, ACountedPanelAlphaStartsOffAndEndsOnWhicheverLimitEndsIt)
{
    struct Case
    {
        int count;
        float total;
        std::vector<float> alphas;
    };
    // Three flips fit easily in 5 s, so the count ends the first case; ten flips of 0.04 s would
    // need 0.4 s, so the 0.1 s total ends the second.
    for (const Case& c : {Case{3, 5.0f, {0.2f, 0.9f, 0.2f, 0.9f}}, Case{10, 0.1f, {0.2f, 0.9f}}})
    {
        SCOPED_TRACE(c.count);
        KestoEngine::GameObject* go = NewObject("panel");
        auto* panel = go->AddComponent<zunda::UIPanel>();
        auto* blink = go->AddComponent<game::CPanelAlphaCount>();
        blink->SetParam(c.count, c.total, 0.04f, 0.9f, 0.2f);
        std::vector<float> seen;
        // The baseline is taken after SetParam, and 0.2 is still the first change expected, so the
        // off alpha has to be applied by a step and not by SetParam itself.
        float last = panel->get_alpha();
        for (int step = 0; step < 100 && brask::IsAlive(blink); ++step)
        {
            Step(blink);
            if (panel->get_alpha() != last)
                seen.push_back(last = panel->get_alpha());
            EndOfFrame();
        }
        EXPECT_EQ(c.alphas, seen);
        EXPECT_EQ(0.9f, panel->get_alpha());
        EXPECT_FALSE(brask::IsAlive(blink));
    }
}

TEST_F(Blinks, ALabelAlphaFlashAlternatesItsValueWithTheLabelsOwnAlphaForAsLongAsItRuns)
{
    KestoEngine::GameObject* go = NewObject("flash");
    go->SetActive(false);
    auto* label = go->AddComponent<zunda::UILabel>();
    label->set_alpha(0.75f);
    auto* flash = go->AddComponent<game::CLabelColorAlphaFlash>();
    flash->m_LabelAlpha = label;
    flash->m_AlphaValue = 0.25f;
    flash->m_TickTime = 0.04f;
    go->SetActive(true); // its Awake with the label set reads the label's own alpha
    std::vector<float> seen;
    float last = label->get_alpha();
    for (int step = 1; step <= 200; ++step)
    {
        Step(flash);
        if (label->get_alpha() != last)
        {
            seen.push_back(last = label->get_alpha());
            if (seen.size() == 1)
            {
                EXPECT_EQ(2, step);
            }
        }
        EndOfFrame();
    }
    // 200 steps with a 0.04 s tick, two steps each, give 100 changes. The label starts at its own
    // 0.75, so even entries are the flash value 0.25 and odd ones the return. Both values are
    // exact in binary, so comparing them for equality holds.
    ASSERT_EQ(100u, seen.size()) << "one change every second step";
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(i % 2 == 0 ? 0.25f : 0.75f, seen[i]) << i;
    EXPECT_TRUE(brask::IsAlive(flash)) << "it never ends on its own";
}
} // namespace
