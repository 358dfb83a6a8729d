// The team-affection hearts in the toolkit's world, their tweens and coroutines stepped frame by
// frame: the breaking heart, the success whose main heart waits for the last falling heart, the
// triple success with its big flash ring, the pulsing heart's single pulse, and the info popup's
// three heart gauges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/InvenCard.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/ui-widgets/card-views/FailHeartEffect.h"
#include "game/ui-widgets/controls/Tween360Rotation.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/CrossLightEffect.h"
#include "game/ui-widgets/controls/TweenScaleGroup.h"
#include "game/ui-widgets/effects/SuccessHeartEffect.h"
#include "game/ui-widgets/effects/TeamAffectionEffect.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/TweenTransform.h"
#include "zunda/UISprite.h"

namespace
{
using effectstest::Calls;
using KestoEngine::GameObject;
using KestoEngine::Vector3;
using Lines = std::vector<std::string>;

// Checks the heart effects by building each object tree by hand, starting the effect with two
// callbacks that record "A" and "B", and stepping frames of 20 ms. The tests then compare three
// things: the recorded calls, which holders are active, and the counters the effect keeps. The
// tweens are built switched off and short, so the moment of each change can be worked out from the
// durations set here. The call record is shared, so a test that starts several effects in turn
// clears it between them.
class TeamAffection : public effectstest::EffectsWorld
{
protected:
    // Adds a tween that is switched off, so building the tree moves nothing; motion seen later
    // comes from the effect under test enabling it.
    template <class T> static T* Tween(GameObject* go, float duration)
    {
        T* t = go->AddComponent<T>();
        t->duration = duration;
        t->set_enabled(false);
        return t;
    }
    // A pulsing heart with its scale and fade.
    game::SuccessHeartEffect* PulsingHeart(GameObject* parent, const char* name)
    {
        // The two tweens and the sprite go on before the effect, so they are already there when
        // the effect is attached. A null parent is allowed and is used by the single-pulse test.
        GameObject* go = NewObject(name, parent);
        Tween<zunda::TweenScale>(go, 0.1f);
        Tween<zunda::TweenAlpha>(go, 0.1f);
        go->AddComponent<zunda::UISprite>();
        return go->AddComponent<game::SuccessHeartEffect>();
    }
    // The effect with three falling hearts (each landing after 0.3 s), two cross lights and every
    // holder in place.
    game::TeamAffectionEffect* Effect()
    {
        GameObject* root = NewObject("affection");
        auto* effect = root->AddComponent<game::TeamAffectionEffect>();
        effect->m_FailMainHtP = NewObject("failMainP", root);
        Tween<zunda::TweenScale>(effect->m_FailMainHtP.Get(), 0.1f);
        Tween<game::TweenAlphaGroup>(effect->m_FailMainHtP.Get(), 0.1f);
        GameObject* failHeart = NewObject("failMain", effect->m_FailMainHtP.Get());
        Tween<zunda::TweenPosition>(failHeart, 0.1f);
        effect->m_FailMainHt = failHeart->AddComponent<game::FailHeartEffect>();
        effect->m_FailSubHtP = NewObject("failSubP", root);
        effect->m_SuccessMainHtP = NewObject("successMainP", root);
        Tween<zunda::TweenScale>(effect->m_SuccessMainHtP.Get(), 0.1f);
        effect->m_SuccessMainHt = PulsingHeart(effect->m_SuccessMainHtP.Get(), "successMain");
        effect->m_SuccessSubHtP = NewObject("successSubP", root);
        PulsingHeart(effect->m_SuccessSubHtP.Get(), "successSub");
        effect->m_Success3MainHtP = NewObject("success3MainP", root);
        Tween<zunda::TweenScale>(effect->m_Success3MainHtP.Get(), 0.1f);
        effect->m_Success3MainHt = PulsingHeart(effect->m_Success3MainHtP.Get(), "success3Main");
        effect->m_Success3SubHtP = NewObject("success3SubP", root);
        effect->m_Wheel = NewObject("wheel", root);
        Tween<zunda::TweenScale>(effect->m_Wheel.Get(), 0.1f);
        effect->m_PinkRing = NewObject("pinkRing", root);
        Tween<game::Tween360Rotation>(effect->m_PinkRing.Get(), 0.1f);
        Tween<zunda::TweenAlpha>(effect->m_PinkRing.Get(), 0.1f);
        // The flash ring gets a parent of its own because the effect's size shows on that parent;
        // the success test reads the scale from there and not from the ring.
        GameObject* ringParent = NewObject("ringParent", root);
        effect->m_FlashRing = NewObject("flashRing", ringParent)->AddComponent<game::UISpriteAnimationInstant>();
        for (int i = 0; i < 2; ++i)
        {
            GameObject* light = NewObject("light", root);
            GameObject* image = NewObject("image", light);
            Tween<zunda::TweenPosition>(image, 0.1f);
            Tween<zunda::TweenScale>(image, 0.1f);
            Tween<game::TweenScaleGroup>(light, 0.1f);
            auto* cross = light->AddComponent<game::CrossLightEffect>();
            cross->m_lightImg = game::CrossLightEffect::ObjectList::New();
            cross->m_lightImg->Add(image);
            effect->m_CrossLights->Add(cross);
        }
        // Each falling heart hangs below its own spinning object and travels from that object's
        // transform to the root's. The 0.3 s of the transform tween is its time of fall, on which
        // the landing times in the success test rest. The hearts begin inactive.
        for (int i = 0; i < 3; ++i)
        {
            GameObject* spin = NewObject("spin", root);
            Tween<game::Tween360Rotation>(spin, 1.0f);
            GameObject* heart = NewObject("falling", spin);
            auto* fall = Tween<zunda::TweenTransform>(heart, 0.3f);
            fall->from = spin->get_transform();
            fall->to = root->get_transform();
            Tween<zunda::TweenAlpha>(heart, 0.1f);
            heart->AddComponent<zunda::UISprite>();
            heart->SetActive(false);
            effect->m_FallingHearts->Add(heart);
        }
        // These four begin hidden, so finding one active later shows that the effect switched it
        // on.
        for (GameObject* holder : {effect->m_FailMainHtP.Get(), effect->m_SuccessMainHtP.Get(),
                                   effect->m_Success3MainHtP.Get(), effect->m_PinkRing.Get()})
            holder->SetActive(false);
        return effect;
    }
    // Frames of 20 ms until `seconds` have passed.
    void Run(double seconds)
    {
        // The small margin stops rounding in the repeated sum from adding a frame: 0.2 s gives
        // exactly ten frames, even if ten steps of 0.02 add up to slightly less than 0.2.
        for (double t = 0; t < seconds - 1e-9; t += 0.02)
            TweenFrame(0.02);
    }
};

TEST_F(TeamAffection, TheBreakingHeartStartsItsMainHeartWhenItsHolderHasGrown)
{
    game::TeamAffectionEffect* effect = Effect();
    effect->StartFailEffect(Act("A"), Act("B"));
    EXPECT_TRUE(effect->m_FailMainHtP->get_activeSelf());
    EXPECT_TRUE(effect->m_FailSubHtP->get_activeSelf());
    EXPECT_TRUE(Calls().empty()) << "the point count waits for the main heart";
    Run(0.2);
    // By 0.2 s the holder's 0.1 s growth is over and the main heart has started, which reports
    // "A". The end callback has not come yet, so "B" must be absent.
    EXPECT_EQ(Lines{"A"}, Calls());
    EXPECT_FALSE(effect->m_SuccessMainHtP->get_activeSelf());
}

TEST_F(TeamAffection, TheSuccessShowsItsMainHeartOnlyAfterTheLastFallingHeartLands)
{
    struct Case
    {
        const char* name;
        bool triple;
    };
    for (const Case& c : {Case{"one point", false}, Case{"two points or more", true}})
    {
        SCOPED_TRACE(c.name);
        // Both cases write to the same record, so calls left from the first would spoil the
        // second's comparison.
        Calls().clear();
        game::TeamAffectionEffect* effect = Effect();
        // The triple success has its own main holder; the falling hearts and their landing counter
        // serve both variants.
        GameObject* mainHolder = c.triple ? effect->m_Success3MainHtP.Get() : effect->m_SuccessMainHtP.Get();
        if (c.triple)
            effect->StartSuccess3Effect(Act("A"), Act("B"));
        else
            effect->StartSuccessEffect(Act("A"), Act("B"));
        // The hearts start 0.2 s apart and land 0.3 s later: the last at 0.7 s.
        Run(0.6);
        EXPECT_FALSE(mainHolder->get_activeSelf());
        // Starts at 0, 0.2 and 0.4 s give landings at 0.3, 0.5 and 0.7 s, so two hearts are down
        // at 0.6 s and the main holder must still be hidden.
        EXPECT_EQ(effect->m_Fall_cnt, 2);
        EXPECT_TRUE(Calls().empty());
        Run(0.2);
        // At 0.8 s the landing of 0.7 s has been counted, and the third landing is what opens the
        // main holder.
        EXPECT_EQ(effect->m_Fall_cnt, 3);
        EXPECT_TRUE(mainHolder->get_activeSelf());
        // The main heart grows, then pulses once and fades: point count, then the end, each once.
        Run(1.0);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((Lines{"A", "B"}), Calls());
        EXPECT_TRUE(effect->m_lightEffectEnd) << "the cross lights stop after 0.8 s";
        const float ring = effect->m_FlashRing->get_transform()->get_parent()->get_localScale().x;
        EXPECT_FLOAT_EQ(ring, c.triple ? 4.7f : 2.7f);
        EXPECT_EQ(effect->m_PinkRing->get_activeSelf(), c.triple);
    }
}

TEST_F(TeamAffection, ATapReplaysTheTripleSuccessWithoutCallbacks)
{
    game::TeamAffectionEffect* effect = Effect();
    effect->StartSuccess3Effect(Act("A"), Act("B"));
    Run(2.0);
    ASSERT_EQ((Lines{"A", "B"}), Calls());
    // The tap puts the effect back to its opening state at once: main heart hidden, wheel shown,
    // landing count zero. The same sequence then runs again.
    effect->OnClickEnd();
    EXPECT_FALSE(effect->m_Success3MainHtP->get_activeSelf());
    EXPECT_TRUE(effect->m_Wheel->get_activeSelf());
    EXPECT_EQ(effect->m_Fall_cnt, 0);
    Run(2.0);
    EXPECT_TRUE(effect->m_Success3MainHtP->get_activeSelf());
    // The record was not cleared after the first run, so a callback fired by the replay would show
    // up as an extra entry.
    EXPECT_EQ((Lines{"A", "B"}), Calls()) << "the result popup is not told again";
}

TEST_F(TeamAffection, OnePulseGrowsThenShrinksWhileFadingThenEnds)
{
    game::SuccessHeartEffect* heart = PulsingHeart(nullptr, "heart");
    auto* scale = heart->GetComponent<zunda::TweenScale>();
    heart->m_ScaleMax = 1.5f;
    heart->StartSuccessHeart(Act("A"), Act("B"));
    // The first callback comes from within the start call, before a frame has run.
    EXPECT_EQ(Lines{"A"}, Calls());
    // 0.06 s lies inside the 0.1 s growth, so the scale has left zero but the pulse is not yet
    // counted.
    Run(0.06);
    EXPECT_GT(heart->get_transform()->get_localScale().x, 0.0f);
    Run(0.1);
    // At 0.16 s the growth has ended and been counted, and the shrink is under way together with
    // the fade.
    EXPECT_EQ(heart->m_CurScaleCount, 1);
    EXPECT_TRUE(heart->GetComponent<zunda::TweenAlpha>()->get_enabled()) << "fading while it shrinks";
    Run(0.2);
    EXPECT_EQ((Lines{"A", "B"}), Calls());
    // The shrink leaves the tween's target alone: it still holds the maximum set above.
    EXPECT_FLOAT_EQ(scale->to.x, 1.5f);
}

TEST_F(TeamAffection, TheInfoPopupFillsAHeartPerTenPoints)
{
    card_test::CardTestWorld world;
    world.AddCharacter(11, 3, 10, 20, 1.0f);
    GameObject* go = NewObject("popup");
    auto* popup = go->AddComponent<game::TeamAffectionInfoPopup>();
    GameObject* parent = NewObject("hearts", go);
    // The popup receives only the parent's transform; the three sprites are kept here just for
    // checking.
    popup->ParentHeart = parent->get_transform();
    std::vector<zunda::UISprite*> hearts;
    for (const char* name : {"Enable0", "Enable1", "Enable2"})
        hearts.push_back(NewObject(name, parent)->AddComponent<zunda::UISprite>());
    // The 11 given here is the id passed to AddCharacter and the index used in the affection list
    // below; the three have to agree for the popup to find the value.
    game::InvenCard* card = game::InvenCard::New(1, 11, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
    struct Case
    {
        int32_t love;
        bool shown[3];
        float fill[3];
    };
    // Each heart stands for ten points: 15 fills the first, leaves the second at 5 / 10 = 0.5 and
    // hides the third. The same popup is opened for all the cases, so hearts shown for 15 must be
    // hidden again for 0 and come back for 30.
    const Case cases[] = {
        {15, {true, true, false}, {1.0f, 0.5f, 0}},
        {0, {false, false, false}, {0, 0, 0}},
        {30, {true, true, true}, {1.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.love);
        // The value is set before opening, since the hearts are checked straight after Open with
        // no frame in between.
        game::PlayerAssetManager::get_Instance().m_TeamAffectionList[11].set_love(c.love);
        popup->Open(card);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(hearts[i]->get_gameObject()->get_activeSelf(), c.shown[i]) << i;
            // The fill of a hidden heart is left open, so only visible ones are compared.
            if (c.shown[i])
            {
                EXPECT_FLOAT_EQ(hearts[i]->get_fillAmount(), c.fill[i]) << i;
            }
        }
    }
    popup->CancelBtnClick();
    EXPECT_FALSE(go->get_activeSelf());
    // The affection value lives in the shared player state and would otherwise reach later tests.
    game::PlayerState::ResetForTests();
}
} // namespace
