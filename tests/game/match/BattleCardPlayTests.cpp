// The card view on the toolkit's frames and the virtual clock: the gauges and the match clock come
// back 0.2 s after a line push, the target marker is rewound half a second after its effect, and
// the turn's highlight hides itself when its fade ends.
#include <gtest/gtest.h>

#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/game/match/MatchSceneWorld.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenScale.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UISprite.h"

using namespace game;
using KGameObject = KestoEngine::GameObject;

namespace
{
// Builds one card view by hand, with a highlight and a target marker that has its own effect
// child, and lets time pass on it in chosen frames. The panel and the engine are made before the
// view; the tests read the stopped gauges and the match clock from them, and the rewind from the
// marker's active flag. Delays are measured by adding up frame lengths, which are binary
// fractions, so the sums are exact.
class BattleCardPlay : public matchscene_test::MatchSceneWorld
{
protected:
    void SetUp() override
    {
        MatchSceneWorld::SetUp();
        panel = NewObject("CardPanelManager")->AddComponent<CardPanelManager>();
        engine = NewObject("BattlePlayManager")->AddComponent<BattlePlayManager>();
        KGameObject* root = NewObject("BattleCard0");
        root->AddComponent<zunda::UIButtonMessage>();
        KGameObject* highlight = NewObject("EnableSelect", root);
        highlight->AddComponent<zunda::UISprite>();
        highlight->AddComponent<zunda::TweenAlpha>()->set_enabled(false);
        marker = NewObject("EnableTarget", root)->AddComponent<CSprAnimInstantEffect>();
        KGameObject* effect = NewObject("Effect", marker->get_gameObject());
        effect->AddComponent<zunda::UISprite>();
        effect->AddComponent<zunda::TweenScale>()->set_enabled(false);
        effect->AddComponent<zunda::TweenAlpha>()->set_enabled(false);
        view = root->AddComponent<BattleCard>();
        view->Initialize();
    }

    CardPanelManager* panel = nullptr;
    BattlePlayManager* engine = nullptr;
    CSprAnimInstantEffect* marker = nullptr;
    BattleCard* view = nullptr;
};

TEST_F(BattleCardPlay, AfterALinePushTheGaugesAndTheClockRunAgainInTwoTenthsOfASecond)
{
    // A leftover tick time, so that the 0 at the end shows it was reset.
    engine->m_fATBTickTime = 0.02f;
    ASSERT_TRUE(panel->get_StopATB());
    view->StartCoroutine(view->StartBattlePlay());
    Frame(0.125);
    EXPECT_TRUE(panel->get_StopATB());
    EXPECT_FALSE(engine->m_bEnableRoundTick);
    // These two frames bring the total from 0.125 s through 0.1875 s to 0.25 s, the first one past
    // 0.2 s.
    Frame(0.0625);
    Frame(0.0625);
    EXPECT_FALSE(panel->get_StopATB());
    EXPECT_TRUE(engine->m_bEnableRoundTick);
    EXPECT_EQ(engine->m_fATBTickTime, 0.0f);
}

TEST_F(BattleCardPlay, TheTargetMarkerIsRewoundHalfASecondAfterItsEffect)
{
    struct Case
    {
        bool clickable;
        bool shownAfter;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases)
    {
        view->SetEnableTargetEffect();
        if (!c.clickable)
            view->SetDisableBattleCardBtnMsg();
        view->TargetEffect();
        EXPECT_TRUE(marker->get_transform()->Find(Str("Effect"))->GetComponent<zunda::UISprite>()->get_enabled());
        // Switched on by hand once the effect has begun, so a marker found off later was hidden by
        // the rewind.
        marker->get_gameObject()->SetActive(true);
        Frame(0.25);
        Frame(0.125);
        EXPECT_TRUE(marker->get_gameObject()->get_activeSelf()) << "not yet rewound";
        // The checks stand at 0.375 s and 0.625 s, either side of the half second.
        Frame(0.25);
        EXPECT_EQ(marker->get_gameObject()->get_activeSelf(), c.shownAfter) << "clickable " << c.clickable;
    }
}

TEST_F(BattleCardPlay, AMarkerMadeClickableAgainCancelsThePendingRewind)
{
    view->SetDisableBattleCardBtnMsg();
    view->TargetEffect();
    view->SetEnableTargetEffect(); // cancels the rewind
    // Unclickable is the state in which a rewind hides the marker, so it is still shown after
    // 0.625 s only because the rewind was cancelled.
    view->SetDisableBattleCardBtnMsg();
    Frame(0.25);
    Frame(0.375);
    EXPECT_TRUE(marker->get_gameObject()->get_activeSelf());
}
} // namespace
