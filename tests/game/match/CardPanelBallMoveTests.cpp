// The card panel's ball moves and cut-ins on the whole "Battle" tree with the game's sound manager,
// on the virtual clock: a pass from the passer's recoil through the ball's flight to its landing
// (the marker, the sound, the two end callbacks), the drops, and the shot, middle-shot and
// long-pass cut-ins that start 0.3 s after a wind-up ends.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/battle-ui/ActionWorld.h"

namespace
{
using namespace game;
using actionworld::Ends;
using KestoEngine::Vector3;
using BallMoves = actionworld::ActionWorld;

// Counts the ends of the ball's flight; each lets the ball drop, as the receiver's bounce does.
class TweenEnds : public brask::Object
{
    BRASK_CLASS(TweenEnds, brask::Object)
public:
    void Ended(zunda::UITweener* /*tween*/)
    {
        ++count;
        CardPanelManager::get_Instance()->PlayBallMovePutGround();
    }
    int32_t count;
};
void TweenEnds::Register(brask::ClassBuilder<TweenEnds>& c)
{
    c.Name("", "BallMoveTweenEnds").Field("count", &TweenEnds::count).Method("Ended", &TweenEnds::Ended);
}

// The view's own position tween, as a wind-up leaves it.
zunda::UITweener* WindUpOf(BattleCard* view)
{
    KestoEngine::GameObject* object = view->get_gameObject();
    zunda::TweenPosition* tween = object->GetComponent<zunda::TweenPosition>();
    return tween != nullptr ? tween : object->AddComponent<zunda::TweenPosition>();
}

TEST_F(BallMoves, APassRecoilsThePasserThenFliesTheBallAndLandsItWithBothCallbacks)
{
    testsupport::RegisterSoundBundle("snd_match_pass_part1");
    BattleCard* passer = View(user, 0);
    BattleCard* receiver = View(user, 2);
    engine->SetBallOwner(passer);
    ASSERT_TRUE(passer->m_ParentBallOwn->get_gameObject()->get_activeSelf());
    TweenEnds* flown = brask::NewObject<TweenEnds>();
    Ends* landed = NewEnds();
    LogCapture log;
    panel->SetBallMove(passer, receiver, zunda::UITweener::OnFinished::Create(flown, "Ended"), EndOf(landed));
    EXPECT_FALSE(passer->m_ParentBallOwn->get_gameObject()->get_activeSelf()) << "the owner's marker stops";
    EXPECT_EQ(sounds->Count("snd_match_pass_part1"), 1);
    EXPECT_TRUE(LogCapture::Contains("SetBallMove"));
    EXPECT_EQ(BallMove(), std::make_pair(passer, receiver));
    UntilBallLands();
    CBallMove* ball = panel->m_BallMove.Get();
    EXPECT_EQ(ball->m_PassCard.Get(), passer) << "the ball's view took the move over";
    EXPECT_EQ(ball->m_ReceiveCard.Get(), receiver);
    EXPECT_EQ(panel->m_BallPassCard.Get(), nullptr);
    EXPECT_EQ(panel->m_EndMoveCardToCard.Get(), nullptr);
    EXPECT_EQ(ball->TwPosCardToCard->to, receiver->get_transform()->get_localPosition());
    EXPECT_EQ(flown->count, 1) << "the flight's end";
    EXPECT_EQ(landed->count, 1) << "the landing's end";
    EXPECT_FALSE(ball->get_gameObject()->get_activeSelf());
}

TEST_F(BallMoves, TheDropsLandTheBallAndCallTheirEnd)
{
    for (bool longPass : {false, true})
    {
        SCOPED_TRACE(longPass ? "after a long pass" : "on the ground");
        Ends* landed = NewEnds();
        CBallMove* ball = panel->m_BallMove.Get();
        if (longPass)
            panel->SetPlayLongPassPutGround(Vector3(40.0f, 60.0f, 0.0f), EndOf(landed));
        else
        {
            ball->get_gameObject()->SetActive(true);
            ball->m_ActionEndBallMove = EndOf(landed);
            panel->PlayBallMovePutGround();
        }
        EXPECT_TRUE(ball->get_gameObject()->get_activeSelf());
        Play(1.0);
        EXPECT_EQ(landed->count, 1);
        EXPECT_FALSE(ball->get_gameObject()->get_activeSelf());
    }
}

TEST_F(BallMoves, AWindUpsEndStartsItsCutInAfterThreeTenthsOfASecond)
{
    struct Case
    {
        const char* what;
        void (CardPanelManager::*end)(zunda::UITweener*);
        eBATTLESWFSTATE cutIn;
        eSTATE_BATTLESCENE state; // STATE_MAX: the panel leaves the battle state to the cut-in
    };
    const Case cases[] = {
        {"a shot", &CardPanelManager::EndShootMove, eBATTLESWFSTATE::SWF_SHOOT, eSTATE_BATTLESCENE::STATE_MAX},
        {"a middle shot", &CardPanelManager::EndMiddleShootMove, eBATTLESWFSTATE::SWF_MIDDLESHOOT,
         eSTATE_BATTLESCENE::STATE_MAX},
        {"a long pass", &CardPanelManager::EndLongPassMove, eBATTLESWFSTATE::SWF_LONGPASS,
         eSTATE_BATTLESCENE::STATE_LONGPASSMOVE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        swf->ChangeSWFState(eBATTLESWFSTATE::SWF_NORMAL);
        scene->ChangeBattleState(eSTATE_BATTLESCENE::STATE_FIGHT);
        BattleCard* shooter = View(user, 1);
        Situation(shooter, {});
        (panel->*c.end)(WindUpOf(shooter));
        Play(0.25);
        EXPECT_EQ(swf->m_CurrentBattleSWFState, eBATTLESWFSTATE::SWF_NORMAL) << "not before 0.3 s";
        EXPECT_EQ(scene->m_CurrentBattleState, eSTATE_BATTLESCENE::STATE_FIGHT);
        Play(0.1);
        EXPECT_EQ(swf->m_CurrentBattleSWFState, c.cutIn);
        if (c.state != eSTATE_BATTLESCENE::STATE_MAX)
        {
            EXPECT_EQ(scene->m_CurrentBattleState, c.state);
        }
        if (c.cutIn == eBATTLESWFSTATE::SWF_SHOOT)
        {
            auto* shot = swf->get_gameObject()->GetComponent<BattleSWFState_Shoot>();
            ASSERT_NE(shot, nullptr);
            EXPECT_EQ(shot->m_ShootCard.Get(), shooter) << "the cut-in learns its shooter";
        }
    }
}
} // namespace
