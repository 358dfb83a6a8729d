// The acquisition reveal on the builders' prefab, its tweens, coroutines and turns run frame by
// frame on the virtual clock with the game's sound manager: the tap is taken exactly from the
// caption's stamp, the end delay closes by itself, captions by rarity on one instance, the ring's and
// the light's turns at 30 and 60 fps, a reset in the middle; the card and stone panels' stars
// (sounds, shake, row shift, special cards, a single star, the glow loop) and what they draw.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Input/TimeManager.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/SealedCardBehaviour.h"
#include "game/cards/ShowEffect.h"
#include "game/cards/ShowEffectCard.h"
#include "game/cards/ShowEffectStone.h"
#include "game/data/RowLoader.h"
#include "game/player/InvenCard.h"
#include "game/player/VornStone.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/TableHolders.h"
#include "game/ui-widgets/controls/UILocalizeSprite.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "tests/Support/GameSounds.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/ui-widgets/effects/EffectsTestWorld.h"
#include "tests/game/ui-widgets/effects/RunningTweens.h"
#include "tools/content/RevealTree.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UITexture.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace
{
using KestoEngine::GameObject;
// The default step; a test can change it with SetFrameTime, and the tolerances are given in frames
// for that reason.
constexpr double kFrame = 1.0 / 60.0;
// The star test compares these two by address, so its cases must name the constants and not repeat
// the text.
constexpr const char* kSpecialFall = "snd_show_effect_special_starfall";
constexpr const char* kNormalFall = "snd_show_effect_normal_starfall";

// Builds the whole reveal with small tables and a sound counter, then steps it by hand. Act writes
// its name into the shared call record when it runs, which is how the tests see the end action and
// the caption action and their order.
class RevealWorld : public effectstest::EffectsWorld
{
protected:
    void SetUp() override
    {
        EffectsWorld::SetUp();
        // A static initialiser runs once per process, so later tests do not register the physics
        // classes again.
        static bool physics = [] {
            // The reveal's touch box, as the player's start-up registers it.
            KestoEngine::RegisterPhysicsInternalCalls();
            KestoEngine::RegisterPhysicsScriptingClasses();
            return true;
        }();
        (void)physics;
        // The rune colours are static state and would otherwise carry over from an earlier test.
        game::ShowEffectStone::ResetRuneColorsForTests();
        // Ch_Value gives the number of stars. Rows 101 to 106 step through it, 109 lies beyond the
        // sealed boxes, 200 differs by its Ch_Sorttype and 300 by its position SP.
        game::TableHolders::SetCharacters(
            game::KeyRows<game::Character>(game::ReadXmlRows(game::Character::kRowClass, R"(<C>
<Character Ch_ID="101" Ch_Value="1" Ch_Cost="4"/><Character Ch_ID="102" Ch_Value="2"/>
<Character Ch_ID="103" Ch_Value="3" Ch_Cost="7"/><Character Ch_ID="104" Ch_Value="4"/>
<Character Ch_ID="105" Ch_Value="5"/><Character Ch_ID="106" Ch_Value="6"/><Character Ch_ID="109" Ch_Value="9"/>
<Character Ch_ID="200" Ch_Value="3" Ch_Sorttype="3"/>
<Character Ch_ID="300" Ch_Value="3" Ch_Position="SP" Ch_Cost="9"/></C>)")));
        // The three stones differ where the rune is concerned: 900 has an element and an icon
        // word, 901 has no word, and 902 has a word but the element "nothing".
        game::TableHolders::SetItems(game::KeyRows<game::Item>(game::ReadXmlRows(game::Item::kRowClass, R"(<I>
<Item It_ID="900" It_Value="3" It_rare="2" It_Element="fire" It_Icon_image="stone_fire" It_Icon_word="4"/>
<Item It_ID="901" It_Value="2" It_rare="1" It_Element="wind" It_Icon_image="stone_wind"/>
<Item It_ID="902" It_Value="1" It_rare="1" It_Element="nothing" It_Icon_image="stone_none" It_Icon_word="2"/>
</I>)")));
        sounds = std::make_unique<testsupport::GameSounds>(
            std::vector<std::string>{"snd_show_effect_get", kSpecialFall, kNormalFall, "snd_card_acquire_part2"});
        testsupport::RuntimeBoxMaker maker;
        // The touch box is added switched off, so a test that finds it enabled knows that the
        // reveal did it.
        effect = content::reveal::RevealTree(maker, NewObject("Screen"), [](GameObject* root) {
            root->AddComponent<KestoEngine::BoxCollider>()->set_enabled(false);
        });
        shake = effect->m_Reward->GetComponent<game::CCameraShakeLocal>();
        // With the normal strength at zero and the critical one at 5, movement of the shaken
        // object can only come from a critical shake.
        shake->LocalNormalShake2 = 0.0f;
        shake->LocalCriticalShake2 = 5.0f;
        card = reveal("Card")->GetComponent<game::ShowEffectCard>();
        stone = reveal("Stone")->GetComponent<game::ShowEffectStone>();
        SetFrameTime(kFrame);
    }
    void TearDown() override
    {
        // Sounds are stopped and released while the world still stands; the tables are static and
        // are emptied for the next test.
        sounds->Stop();
        sounds.reset();
        game::TableHolders::Reset();
        EffectsWorld::TearDown();
    }

    // The child is found by name, so the argument must match a name in the tree built by SetUp.
    GameObject* reveal(const char* name)
    {
        return effect->m_Reward->get_transform()->Find(brask::String::New(name))->get_gameObject();
    }
    // Only the character id and the upgrade count matter to these tests; the other arguments are
    // fixed.
    static game::InvenCard* Card(int32_t id, uint8_t upgraded = 0)
    {
        return game::InvenCard::New(1, id, 12, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, upgraded, 0, 0, false);
    }
    static game::Item* ItemOf(int32_t id) { return game::TableHolders::GetItem(id); }
    void SetFrameTime(double dt) { frame = dt; }
    // One frame: the tweens, the reveal's turns, the fixed step's coroutines and shake, then the end
    // of the frame's.
    void Frame()
    {
        // Both clocks move before anything updates, so the tweens, the turns and the coroutines of
        // this frame all see the same time.
        AdvanceRealTime(frame);
        now += frame;
        GetTimeManager().SetTime(now);
        effectstest::UpdateRunningTweens();
        effect->Update();
        GetDelayedCallManager().Update(DelayedCallMode::FixedStep);
        // The shake is stepped by hand, so its enabled flag has to be checked here as well.
        if (shake->get_enabled())
            shake->FixedUpdate();
        // Sampled right after the shake's step and kept as a maximum, because the object may be
        // back at its place when a test looks. The value grows until a test sets it to zero.
        const KestoEngine::Vector3 p = shake->get_transform()->get_localPosition();
        largestShake = std::max(largestShake, std::fabs(p.x) + std::fabs(p.y));
        EndOfFrame();
    }
    // Frames until `done` holds (true) or `seconds` have passed (false).
    bool RunUntil(const std::function<bool()>& done, double seconds = 10.0)
    {
        // The condition is asked before each frame, so one that already holds costs no frame, and
        // a condition with side effects runs once per frame. The last call after the loop catches
        // what the final frame brought.
        for (double t = 0; t < seconds; t += frame)
        {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    void Run(double seconds)
    {
        // The condition never holds, so the full time passes.
        RunUntil([] { return false; }, seconds);
    }
    zunda::UIButtonMessage* Tap() { return effect->GetComponent<zunda::UIButtonMessage>(); }
    bool Touchable() { return effect->GetComponent<KestoEngine::Collider>()->get_enabled(); }
    // The button message is switched on at the caption's stamp, which also works for stones, whose
    // caption stays hidden. A reveal with an end delay leaves it off, so those tests watch the
    // call record instead.
    bool CaptionIn() { return Tap()->get_enabled(); }
    static bool Shown(GameObject* obj) { return obj->get_activeSelf(); }
    GameObject* Caption() { return effect->m_RarityText->get_gameObject(); }
    // Everything a reveal shows is hidden and nothing turns.
    void ExpectAtRest()
    {
        EXPECT_FALSE(effect->ZodiacRotateStart);
        EXPECT_FALSE(effect->MidLightRotateStart);
        EXPECT_FALSE(
            Shown(effect->m_SlotParent->get_transform()->Find(brask::String::New("CardSlot"))->get_gameObject()));
        EXPECT_FALSE(Shown(reveal("Card")));
        EXPECT_FALSE(Shown(reveal("Stone")));
        EXPECT_FALSE(Shown(effect->m_StarSpread.Get()));
        EXPECT_FALSE(Shown(Caption()));
        EXPECT_FALSE(Touchable());
    }
    // Stars count from 0, like showingStar: index 2 is the third star.
    GameObject* Star(game::ShowEffectPanel* panel, int i) { return panel->StarAt(i); }
    game::UISpriteAnimationInstant* Glow(game::ShowEffectPanel* panel, int i)
    {
        return Star(panel, i)
            ->get_transform()
            ->Find(brask::String::New("Eff"))
            ->GetComponent<game::UISpriteAnimationInstant>();
    }

    std::unique_ptr<testsupport::GameSounds> sounds;
    game::ShowEffect* effect = nullptr;
    game::CCameraShakeLocal* shake = nullptr;
    game::ShowEffectCard* card = nullptr;
    game::ShowEffectStone* stone = nullptr;
    double frame = kFrame;
    float largestShake = 0.0f;
};

TEST_F(RevealWorld, TheTapIsTakenExactlyFromTheCaptionsStampAndRunsTheEndOnce)
{
    // "A" is the end action and "B" the caption action.
    effect->StartCardAni(Card(103), Act("A"), Act("B"));
    EXPECT_TRUE(Touchable());
    // Until the caption is in, a tap does nothing.
    ASSERT_TRUE(RunUntil([&] {
        if (CaptionIn())
            return true;
        // Taps before every frame until the caption is in. If one of them were taken, "A" would
        // stand in the record and the comparison below would fail.
        Tap()->OnClick();
        return false;
    }));
    ASSERT_TRUE(CaptionIn());
    EXPECT_EQ(effectstest::Calls(), std::vector<std::string>{"B"}) << "the caption action, at the stamp";
    EXPECT_TRUE(effect->get_RarityStarEnd());
    // The button calls its target by this name, so the handler cannot be renamed alone.
    EXPECT_EQ(Tap()->functionName->ToUTF8(), "OnClickEnd");
    EXPECT_TRUE(Shown(Caption()));
    Tap()->OnClick();
    EXPECT_EQ(effectstest::Calls(), (std::vector<std::string>{"B", "A"}));
    EXPECT_FALSE(Tap()->get_enabled());
    ExpectAtRest();
    Tap()->OnClick();
    // Called directly, past the disabled button: the handler itself must also refuse a second run.
    effect->OnClickEnd();
    EXPECT_EQ(effectstest::Calls(), (std::vector<std::string>{"B", "A"})) << "the end action runs once";
}

TEST_F(RevealWorld, AnEndDelayClosesByItselfAfterTheCaptionAndResetsAGapLater)
{
    double stamped = 0;
    effect->StartCardAni(Card(104), Act("A"), Act("B"), 2.8f);
    ASSERT_TRUE(RunUntil([&] { return !effectstest::Calls().empty(); }));
    // The record is empty until the caption action runs, so its first entry marks the stamp from
    // which the delay counts.
    stamped = now;
    EXPECT_FALSE(Tap()->get_enabled()) << "a timed reveal takes no tap";
    ASSERT_TRUE(RunUntil([&] { return effectstest::Calls().size() == 2; }));
    // Both moments are seen only at frame borders, hence the tolerance of two frames, about 0.033
    // s.
    EXPECT_NEAR(now - stamped, 2.8, 2 * frame);
    // The action has run but the reset has not: the touch box stays on for the gap.
    EXPECT_TRUE(Touchable());
    const double ended = now;
    ASSERT_TRUE(RunUntil([&] { return !Touchable(); }));
    EXPECT_NEAR(now - ended, game::ShowEffect::gapF, 2 * frame);
    ExpectAtRest();
    // Longer than the 2.8 s delay, so a timer started twice would show up as a further entry.
    Run(3.0);
    EXPECT_EQ(effectstest::Calls(), (std::vector<std::string>{"B", "A"}));
}

TEST_F(RevealWorld, CaptionsFollowTheRarityOnOneInstanceAndAStoneShowsNone)
{
    struct Case
    {
        int32_t id;
        const char* caption;
    };
    // One and two stars share a caption, and so do five and six; the ends of the range are covered
    // for that reason.
    for (const Case& c :
         {Case{101, "newCard_normal"}, Case{102, "newCard_normal"}, Case{103, "newCard_rare"},
          Case{104, "newCard_superRare"}, Case{105, "newCard_ultraSuperRare"}, Case{106, "newCard_ultraSuperRare"}})
    {
        SCOPED_TRACE(c.id);
        effect->StartCardAni(Card(c.id), Act("A"));
        ASSERT_TRUE(RunUntil([&] { return CaptionIn(); }));
        EXPECT_EQ(effect->m_RarityText->mOrgSpriteName->ToUTF8(), c.caption);
        EXPECT_TRUE(Shown(Caption()));
        // Ends the reveal without the button, so the next case starts from rest on the same
        // instance.
        effect->OnClickEnd();
        ExpectAtRest();
    }
    // The stone follows a card whose caption was shown, so the caption must really be hidden and
    // not merely untouched.
    effect->StartStoneAni(ItemOf(900), Act("C"));
    ASSERT_TRUE(RunUntil([&] { return CaptionIn(); }));
    EXPECT_TRUE(effect->get_RarityStarEnd()) << "a stone waits for its stars too";
    EXPECT_FALSE(Shown(Caption()));
    EXPECT_TRUE(Shown(reveal("Stone")));
    effect->OnClickEnd();
    // The record already holds an "A" for each card before, so only its last entry is compared.
    EXPECT_EQ(effectstest::Calls().back(), "C");
}

TEST_F(RevealWorld, AStoneRevealKeepsNoEndDelayOrCaptionActionOfTheCardBefore)
{
    effect->StartCardAni(Card(101), Act("A"), Act("B"), 0.5f);
    // The card is dropped before its first frame; what could survive is just what StartCardAni
    // stored.
    effect->ResetAni();
    effect->StartStoneAni(ItemOf(901), Act("C"));
    ASSERT_TRUE(RunUntil([&] { return CaptionIn(); }));
    // Twice the card's delay of 0.5 s, so a leftover delay would have closed the stone's reveal by
    // now.
    Run(1.0);
    EXPECT_TRUE(effectstest::Calls().empty()) << "neither closed by itself nor the card's caption action";
    effect->OnClickEnd();
    EXPECT_EQ(effectstest::Calls(), std::vector<std::string>{"C"});
}

// Each frame a speed grows by itself times a factor that is capped at 1. The ring's factor reaches
// the cap at both rates (3.33 and 1.67), so it doubles each frame. The light's is 1.67 at 30 fps
// but 0.83 at 60, where it grows by 83 percent a frame.
TEST_F(RevealWorld, TheRingAndTheLightSpeedUpToTheirLimitsAt30And60Fps)
{
    for (double dt : {1.0 / 30.0, 1.0 / 60.0})
    {
        SCOPED_TRACE(dt);
        SetFrameTime(dt);
        // A frame at the new step before the turns begin, so the step of the previous rate is
        // over.
        Frame();
        effect->PlayRotate(nullptr);
        float ring = game::ShowEffect::c_startRotation;
        float light = game::ShowEffect::c_startRotation;
        for (int i = 0; i < 40; ++i)
        {
            Frame();
            // Time has not moved since Frame(), so this is the step the reveal itself has just
            // used.
            const float step = KestoEngine::Time::get_deltaTime();
            ring = std::min(190.0f, ring + ring * std::min(1.0f, step * 100.0f));
            light = std::min(95.0f, light + light * std::min(1.0f, step * 50.0f));
            ASSERT_FLOAT_EQ(effect->dZodiacRotation, ring) << "frame " << i;
            ASSERT_FLOAT_EQ(effect->dLightRotation, light) << "frame " << i;
        }
        // The loop's 40 frames have to be enough for both speeds to reach their limits at either
        // rate.
        EXPECT_FLOAT_EQ(effect->dZodiacRotation, 190.0f);
        EXPECT_FLOAT_EQ(effect->dLightRotation, 95.0f);
        effect->ResetAni();
        EXPECT_EQ(effect->dZodiacRotation, 0.0f);
    }
}

TEST_F(RevealWorld, AResetInTheMiddleStopsTheTurnsAndHidesEverything)
{
    effect->StartCardAni(Card(105), Act("A"));
    // Index 1 is the second of five stars, so the reset falls while more are still due.
    ASSERT_TRUE(RunUntil([&] { return card->showingStar >= 1; }));
    ASSERT_TRUE(effect->ZodiacRotateStart);
    effect->ResetAni();
    ExpectAtRest();
    // Time enough for pending coroutines to show themselves by a caption or a call.
    Run(4.0);
    EXPECT_FALSE(CaptionIn()) << "the reveal stays at rest";
    EXPECT_TRUE(effectstest::Calls().empty());
    // And runs again from the start.
    effect->StartCardAni(Card(101), Act("B"));
    EXPECT_TRUE(RunUntil([&] { return CaptionIn(); }));
}

TEST_F(RevealWorld, StarsFallWithTheirSoundAndShakeByCount)
{
    struct Case
    {
        int32_t id;
        const char* sound;
        int count;
        bool critical;
    };
    for (const Case& c : {Case{105, kSpecialFall, 5, true}, Case{104, kNormalFall, 4, false}})
    {
        SCOPED_TRACE(c.id);
        // Count and maximum add up over time, so each case starts them afresh.
        sounds->Clear();
        largestShake = 0.0f;
        effect->StartCardAni(Card(c.id), Act("A"));
        ASSERT_TRUE(RunUntil([&] { return CaptionIn(); }));
        EXPECT_EQ(sounds->Count(c.sound), c.count);
        // The sound of the other kind must not be heard at all. The comparison is by address,
        // which holds because the cases copy the constants' pointers.
        EXPECT_EQ(sounds->Count(c.sound == kSpecialFall ? kNormalFall : kSpecialFall), 0);
        // Four stars shake with the normal strength, which SetUp made zero, so only the five-star
        // card can leave a trace.
        EXPECT_EQ(largestShake > 0.0f, c.critical) << "critical strength only for more than four stars";
        effect->OnClickEnd();
    }
}

TEST_F(RevealWorld, StarRowsAreCentredByEachPanelsSpacing)
{
    // The panels are filled directly, with no reveal running, so their Start is called by hand
    // first.
    card->Start();
    stone->Start();
    card->set_CardInfo(Card(103));
    // Card 103 and stone 900 both have three stars, so the two different shifts come from the
    // spacing alone.
    EXPECT_FLOAT_EQ(card->m_RarityStarObj->get_transform()->get_localPosition().x, -84.0f);
    stone->set_StoneInfo(game::VornStone::New(0, 900, 1, false));
    EXPECT_FLOAT_EQ(stone->m_RarityStars->get_transform()->get_localPosition().x, -40.5f);
}

TEST_F(RevealWorld, ASpecialCardShowsItsCharactersRarityInTheFirstStepsLook)
{
    // Two upgrades on a three-star character: adding them would give five stars and end at index
    // 4.
    effect->StartCardAni(Card(200, 2), Act("A"));
    ASSERT_TRUE(RunUntil([&] { return CaptionIn(); }));
    EXPECT_EQ(card->showingStar, 2) << "three stars (Ch_Value), not five (with its upgrades)";
    zunda::UISprite* bg =
        Star(card, 0)->get_transform()->Find(brask::String::New("Bg"))->GetComponent<zunda::UISprite>();
    EXPECT_EQ(bg->get_spriteName()->ToUTF8(), "star");
    // Index 3 is the fourth star, the first one beyond the row.
    EXPECT_FALSE(Shown(Star(card, 3)));
}

TEST_F(RevealWorld, AManagerShowsNoCostAndAPlayerItsCost)
{
    // Row 300 does have a cost of 9 in the table, so the empty label comes from its position and
    // not from missing data.
    card->set_CardInfo(Card(300));
    EXPECT_EQ(card->m_CostLabel->get_text()->ToUTF8(), "");
    EXPECT_FALSE(Shown(card->m_CostBarSpr->get_gameObject()));
    // The same panel again: the cost bar hidden for the card before has to come back.
    card->set_CardInfo(Card(103));
    EXPECT_EQ(card->m_CostLabel->get_text()->ToUTF8(), "7");
    EXPECT_TRUE(Shown(card->m_CostBarSpr->get_gameObject()));
    // The name carries a colour code directly followed by an opening bracket.
    EXPECT_NE(card->m_NameLabel->get_text()->ToUTF8().find("[FEF26D]["), std::string::npos);
}

// With one star no further one follows, so the end of the row hangs on this star's own tween and
// not on the next fall.
TEST_F(RevealWorld, OneStarEndsTheStarsWhenItsScaleTweenEnds)
{
    effect->StartCardAni(Card(101), Act("A"));
    ASSERT_TRUE(RunUntil([&] { return card->showingStar == 0; }));
    zunda::UITweener* landing = Star(card, 0)->GetComponent<zunda::TweenScale>();
    // The star is already falling here, but the end flag must wait for the landing.
    EXPECT_FALSE(effect->get_RarityStarEnd());
    ASSERT_TRUE(RunUntil([&] { return !landing->get_enabled(); }));
    EXPECT_TRUE(effect->get_RarityStarEnd());
    EXPECT_EQ(sounds->Count(kNormalFall), 1);
}

TEST_F(RevealWorld, TheGlowRunsAcrossTheStarsAndStartsOver)
{
    effect->StartCardAni(Card(103), Act("A"));
    ASSERT_TRUE(RunUntil([&] { return effect->get_RarityStarEnd(); }));
    EXPECT_TRUE(Glow(card, 0)->get_isPlaying());
    for (int k = 0; k < 3; ++k)
    {
        SCOPED_TRACE(k);
        // For three stars the order is 0 to 1, 1 to 2 and 2 back to 0, which closes the loop.
        const int next = (k + 1) % 3;
        // Hidden first, so that finding it shown afterwards proves the callback's work.
        Glow(card, next)->get_gameObject()->SetActive(false);
        // The end of the animation is raised by hand, so the test does not wait for its frames.
        Glow(card, k)->get_OnFinished()->Invoke();
        EXPECT_TRUE(Shown(Glow(card, next)->get_gameObject()));
        EXPECT_TRUE(Glow(card, next)->get_isPlaying());
    }
}

TEST_F(RevealWorld, TheStonePanelDrawsItsRuneOrHidesIt)
{
    struct Case
    {
        int32_t item;
        bool rune;
        KestoEngine::Color color;
    };
    for (const Case& c :
         {Case{900, true, KestoEngine::Color(1, 0, 0, 1)}, Case{901, false, KestoEngine::Color(1, 1, 1, 1)},
          Case{902, true, KestoEngine::Color(1, 1, 1, 1)}})
    {
        SCOPED_TRACE(c.item);
        stone->set_StoneInfo(game::VornStone::New(0, c.item, 1, false));
        EXPECT_TRUE(Shown(reveal("Stone")));
        EXPECT_EQ(Shown(stone->m_RuneSpr->get_gameObject()), c.rune);
        // The colour in the case without a rune is only a filler and is not compared.
        if (c.rune)
        {
            // Red and green are enough to tell the expected colours apart: fire is (1, 0), white
            // is (1, 1).
            EXPECT_FLOAT_EQ(stone->m_RuneSpr->get_color().r, c.color.r);
            EXPECT_FLOAT_EQ(stone->m_RuneSpr->get_color().g, c.color.g);
        }
    }
    // The stone of the last case, 902.
    EXPECT_EQ(stone->m_StoneSpr->get_spriteName()->ToUTF8(), "stone_none");
    // Clearing the stone hides the whole panel, not just its rune.
    stone->set_StoneInfo(nullptr);
    EXPECT_FALSE(Shown(reveal("Stone")));
}

// The table is written in 0 to 255 and the colours run from 0 to 1, so 31 is compared as 31 / 255,
// about 0.122.
TEST_F(RevealWorld, RuneColoursByElement)
{
    struct Case
    {
        game::eChElement element;
        int r, g, b;
    };
    for (const Case& c :
         {Case{game::eChElement::fire, 255, 0, 0}, Case{game::eChElement::electric, 31, 210, 255},
          Case{game::eChElement::wind, 184, 255, 32}, Case{game::eChElement::light, 255, 186, 0},
          Case{game::eChElement::darkness, 193, 45, 255}, Case{game::eChElement::nothing, 255, 255, 255}})
    {
        SCOPED_TRACE(static_cast<int>(c.element));
        const KestoEngine::Color color = game::ShowEffectStone::GetRuneColor(c.element);
        EXPECT_FLOAT_EQ(color.r, c.r / 255.0f);
        EXPECT_FLOAT_EQ(color.g, c.g / 255.0f);
        EXPECT_FLOAT_EQ(color.b, c.b / 255.0f);
    }
}
// ---- The sealed card

class SealedCard : public RevealWorld
{
protected:
    void SetUp() override
    {
        // The base comes first: its tables and sounds serve the sealed card too.
        RevealWorld::SetUp();
        GameObject* go = NewObject("Place");
        GameObject* entryObj = NewObject("Card", go);
        entry = entryObj->AddComponent<game::CardListUIContent>();
        entry->m_ImgSpr = NewObject("Thumbnail", entryObj)->AddComponent<zunda::UISprite>();
        badge = NewObject("New", entryObj);
        badge->AddComponent<zunda::UISprite>();
        Fade(badge);
        entry->m_IsNewObj = badge;
        GameObject* cover = NewObject("Cover", go);
        Fade(cover);
        place = go->AddComponent<game::SealedCardBehaviour>();
        place->m_CardContent = entry;
        place->m_CoverTexture = cover->AddComponent<zunda::UITexture>();
        place->m_Back = NewObject("Back", go)->AddComponent<zunda::UISprite>();
        // Awake is called by hand once all the fields are set, so that it finds them filled.
        place->Awake();
    }
    // Adds the fade on the first call and returns the same one afterwards, so the tests can use it
    // as a plain getter without disturbing a running fade.
    static zunda::TweenAlpha* Fade(GameObject* go)
    {
        zunda::TweenAlpha* fade = go->GetComponent<zunda::TweenAlpha>();
        if (fade == nullptr)
        {
            fade = go->AddComponent<zunda::TweenAlpha>();
            fade->duration = 0.1f;
            fade->set_enabled(false);
        }
        return fade;
    }
    GameObject* Cover() { return place->m_CoverTexture->get_gameObject(); }
    GameObject* Back() { return place->m_Back->get_gameObject(); }

    game::CardListUIContent* entry = nullptr;
    GameObject* badge = nullptr;
    game::SealedCardBehaviour* place = nullptr;
};

// The box number is the star count less one: two stars give gotchaBox_1, five give gotchaBox_4.
// Nine stars have no box, and as that case comes last the name set for five must be cleared.
TEST_F(SealedCard, TheBoxSpriteTellsTheRarity)
{
    struct Case
    {
        int32_t id;
        const char* box;
    };
    for (const Case& c : {Case{104, "gotchaBox_3"}, Case{102, "gotchaBox_1"}, Case{103, "gotchaBox_2"},
                          Case{105, "gotchaBox_4"}, Case{109, nullptr}})
    {
        SCOPED_TRACE(c.id);
        place->SetData(Card(c.id), false);
        // A null name and an empty one both count as no box.
        brask::String* shown = place->m_Back->get_spriteName();
        EXPECT_EQ(shown != nullptr ? shown->ToUTF8() : std::string(), c.box != nullptr ? c.box : "");
    }
}

TEST_F(SealedCard, OnlyTheBoxShowsUntilTheOpeningShowsTheEntryAndTheFadingCover)
{
    place->SetData(Card(104), true);
    EXPECT_TRUE(Shown(Back()));
    EXPECT_FALSE(Shown(entry->get_gameObject()));
    EXPECT_FALSE(Shown(Cover()));
    place->StartFaceUp(false, Act("A"));
    EXPECT_FALSE(Shown(Back()));
    EXPECT_TRUE(Shown(entry->get_gameObject()));
    EXPECT_TRUE(Shown(Cover()));
    EXPECT_TRUE(Fade(Cover())->get_enabled()) << "the cover fades";
    // The action runs once, when the fade has ended and the cover is hidden.
    bool coverHiddenAtAction = false;
    // The cover is looked at in the first check that finds the call, within the frame in which the
    // action ran. Looking later would not show which came first. One second is ample for a fade of
    // 0.1 s.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!effectstest::Calls().empty())
            {
                coverHiddenAtAction = !Shown(Cover());
                return true;
            }
            return false;
        },
        1.0));
    EXPECT_TRUE(coverHiddenAtAction);
    EXPECT_EQ(sounds->Count("snd_card_acquire_part2"), 1);
    // Further time in which a second run of the action would be recorded.
    Run(0.5);
    EXPECT_EQ(effectstest::Calls(), std::vector<std::string>{"A"});
}

TEST_F(SealedCard, AHeldNewBadgeStaysStillUntilPlayNew)
{
    place->SetData(Card(103), true);
    // The first argument holds the badge still; the null action shows that the opening can do
    // without one.
    place->StartFaceUp(true, nullptr);
    zunda::TweenAlpha* fade = Fade(badge);
    EXPECT_TRUE(Shown(badge));
    EXPECT_FLOAT_EQ(fade->get_alpha(), 1.0f);
    EXPECT_FALSE(fade->get_enabled()) << "held still by the opening";
    place->PlayNew();
    EXPECT_TRUE(fade->get_enabled()) << "the fade starts";
    // PlayNew starts the fade from its beginning.
    EXPECT_FLOAT_EQ(fade->get_tweenFactor(), 0.0f);

    // An entry that is not new has nothing to play.
    place->SetData(Card(103), false);
    // The fade still runs from the PlayNew above, so it is switched off by hand; otherwise the
    // last check could not tell who started it.
    fade->set_enabled(false);
    place->StartFaceUp(true, nullptr);
    place->PlayNew();
    EXPECT_FALSE(fade->get_enabled());
}
} // namespace
