// The card view's command handlers on the "Battle" tree made in a running world: the attack that
// becomes a line push, the skill's own attack, the pass with its Vorns, skills, receiver, bonus and
// points (and without a receiver), the shot at the keeper, the block, the wait, the skill command's
// popup or direct use, and the preamble the handlers share.
#include <gtest/gtest.h>

#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/CBallMove.h"
#include "game/battle-ui/CBattleCommand.h"
#include "game/battle-ui/CBattleGKInfo.h"
#include "zunda/TweenPosition.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/SWFPanelManager.h"
#include "tests/game/match/TurnWorld.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UIPauseSpriteAnimation.h"

using namespace game;
using matchscene_test::TurnWorld;

namespace
{
// Shared steps for the tests below. A test picks the card to act, usually through Acting, lays out
// its targets with Situation, presses one handler directly and then reads the result from the
// engine, the panel and the card. BallMove and ZoomOutAndRestart cover what a handler leaves
// running after it returns: the ball on its way and the camera's zoom-out.
class BattleCommands : public TurnWorld
{
protected:
    // The player's forward 0 acts with the ball.
    BattleCard* Acting()
    {
        BattleCard* view = View(user, 0);
        // The gauge is filled because a card acts on a full one. Tests that need another starting
        // value set it again after this call, as the block test does with 2000.
        view->m_CardInfo->set_ATB(Card::c_nMaxATB);
        panel->m_BattleActionCard = view;
        return view;
    }
    // The passer and receiver of the ball move under way: still waiting for the passer's recoil, or
    // handed to the ball's view; none before any pass.
    std::pair<BattleCard*, BattleCard*> BallMove()
    {
        // The waiting passer is asked for first: while it is set, the ball's view has not been
        // given the pair yet. Once the field is cleared, the same two cards are read from the
        // ball's view, so callers need not know which stage the pass has reached. The second
        // branch needs the panel to have a ball view.
        if (panel->m_BallPassCard != nullptr)
            return {panel->m_BallPassCard.Get(), panel->m_BallReceiveCard.Get()};
        CBallMove* ball = panel->m_BallMove.Get();
        return {ball->m_PassCard.Get(), ball->m_ReceiveCard.Get()};
    }
    // Frames until the pitch's zoom tween has finished, then 0.3 s and two frames more.
    void ZoomOutAndRestart()
    {
        zunda::TweenPosition* pitch = BattleSceneManager::get_Instance()->m_BackGroundTwPos.Get();
        // The cap of 200 frames keeps a tween that never finishes from hanging the test. Reaching
        // the cap is not reported here; the caller's check on the gauges shows it.
        for (int i = 0; i < 200 && pitch->get_enabled(); ++i)
            Frame();
        Run(0.35);
    }
};

// The two halves differ in the target list alone. With an empty list the handler names winner and
// loser of the line, enters the line-move state and leaves the action open, although the gauge is
// already spent. With one target the action is closed before the handler returns.
TEST_F(BattleCommands, AnAttackWithoutTargetsPushesTheLineAndAnAttackWithTargetsResolves)
{
    BattleCard* acting = Acting();
    Card* card = acting->m_CardInfo.Get();
    Situation(acting, {});
    acting->AttackBtnClick();
    EXPECT_EQ(engine->get_LineWinner(), user);
    EXPECT_EQ(engine->get_LineLoser(), rival);
    ASSERT_NE(panel->m_LinePushCard, nullptr);
    EXPECT_EQ(panel->m_LinePushCard->m_CardInfo.Get(), card);
    EXPECT_EQ(BattleSceneManager::get_Instance()->m_CurrentBattleState, eSTATE_BATTLESCENE::STATE_LINEMOVE);
    EXPECT_EQ(static_cast<int32_t>(eSTATE_BATTLESCENE::STATE_LINEMOVE), 8);
    EXPECT_EQ(card->ActionStatus, ACTIONSTATUS::ATTACK) << "the line push ends the action later";
    EXPECT_EQ(card->get_ATB(), 0);

    // With a target the attack is carried out and the action ends here.
    BattleCard* other = View(user, 1);
    other->m_CardInfo->set_ATB(Card::c_nMaxATB);
    Situation(other, {View(rival, 1)});
    panel->m_BattleActionCard = other;
    // The first half left the player's side as line winner. Clearing it here makes the null check
    // at the end prove that the second attack started no line push.
    engine->set_LineWinner(nullptr);
    other->AttackBtnClick();
    EXPECT_EQ(other->m_CardInfo->ActionStatus, ACTIONSTATUS::NONE);
    EXPECT_EQ(engine->get_LineWinner(), nullptr);
}

// Whatever the handler must change or leave alone is given a telling value first: a gauge that is
// neither full nor empty, the great flag raised, the command panel filled and the current log
// group noted. Otherwise an untouched default could pass for a result.
TEST_F(BattleCommands, TheSkillsOwnAttackSkipsThePreambleAndTheGaugeReset)
{
    BattleCard* acting = Acting();
    Card* card = acting->m_CardInfo.Get();
    // 2100 is neither zero nor the full gauge, so a reset to 0 by the handler would show in the
    // last check.
    card->set_ATB(2100);
    BattleCard* target = View(rival, 1);
    Situation(acting, {target});
    const int32_t group = BattleLogManager::get_Instance()->m_nLogIndex;
    SWFPanelManager::get_Instance()->m_bGreat = true;
    CommandPanelManager* commands = CommandPanelManager::get_Instance();
    // The command panel has to be set up for this card first, or there would be nothing to hide
    // and no buttons to slide back to their start position.
    commands->SetCommand(acting);
    LogCapture log;
    acting->AutoPlayAttackBtnClick();
    EXPECT_TRUE(LogCapture::Contains("AutoPlayAttackBtnClick"));
    EXPECT_EQ(BattleLogManager::get_Instance()->m_nLogIndex, group) << "no new log group";
    EXPECT_FALSE(SWFPanelManager::get_Instance()->m_bGreat);
    EXPECT_FALSE(commands->ParentATKInfo->get_gameObject()->get_activeSelf()) << "the panel hides";
    EXPECT_EQ(commands->CommandAttack->TwPos->to, commands->CommandAttack->StartPos) << "the buttons slide out";
    EXPECT_EQ(BattlePanelManager::get_Instance()->m_AttackCard.Get(), acting);
    EXPECT_EQ(BattlePanelManager::get_Instance()->m_TargetCard.Get(), target);
    EXPECT_EQ(card->ActionStatus, ACTIONSTATUS::NONE) << "the attack was carried out";
    EXPECT_NE(card->get_ATB(), 0) << "no gauge reset before the attack";
}

// The test follows one pass from the button to the landing. The first part checks what is settled
// at once: Vorns, fired passives, bonus, points and cleared flags. The second part lets time run
// and checks what waits for the ball: the receiver's extra gauge and the ownership of the ball.
TEST_F(BattleCommands, APassPaysVornsFiresItsSkillsAndGivesTheFastestTeammateItsBonusAndThePasserItsPoints)
{
    BattleCard* acting = Acting();
    Card* passer = acting->m_CardInfo.Get();
    // PASS 10 (a flat pass bonus on whatever the stats give).
    Effect(passer, static_cast<eSKEFFECT>(64), static_cast<float>(10 - passer->get_PASS()));
    // The numbers further down rest on PASS being exactly 10, such as the 136 points, which are 10
    // times 13.6. The test stops here if the flat bonus did not bring the stat there; a stat of
    // 37, for instance, needs a bonus of -27.
    ASSERT_EQ(passer->get_PASS(), 10);
    const int32_t tec = passer->get_TEC();
    // The receiver is the teammate with the highest gauge, here view 2 over view 1.
    BattleCard* slower = View(user, 1);
    BattleCard* receiver = View(user, 2);
    slower->m_CardInfo->set_ATB(900);
    receiver->m_CardInfo->set_ATB(1400);
    // The remaining teammates are set to 0 so that 1400 is the highest gauge whatever the world
    // started them with. A view may hold no card, hence the null check.
    for (int i = 3; i < panel->GetPlayerCardsParent(user)->get_childCount(); ++i)
        if (BattleCard* v = View(user, i); v->m_CardInfo != nullptr)
            v->m_CardInfo->set_ATB(0);
    Card* gets = receiver->m_CardInfo.Get();
    Effect(gets, static_cast<eSKEFFECT>(44), 0.55f); // a: share of PASS
    Effect(gets, static_cast<eSKEFFECT>(45), 0.35f); // t: share of TEC
    Effect(gets, static_cast<eSKEFFECT>(56), 0.25f); // r: pass-effect rate
    Situation(acting, {View(rival, 1)});
    // These three flags are raised so that the pass has something to clear; all of them are
    // expected to be false once the handler returns.
    passer->HaveOneMoreAction = true;
    passer->NeedInitOneMoreAction = true;
    passer->IncATKBySkillPass = true;
    // The passer pushed the line: the pass ends the push and hands no ball on after it.
    acting->set_LinePush(true);
    passer->SetStatus(CARDSTATUS::LINEPUSH);

    // Two passives with different conditions make the order visible: the one for the pass has to
    // fire before the one for the action, giving 24 and then 55.
    GiveTimingPassive(passer, eSKCONDITION::SK_Con_Pass, 1);
    GiveTimingPassive(passer, eSKCONDITION::SK_Con_AtAction, 2);

    acting->PassBtnClick();
    EXPECT_EQ(user->get_BattleVorns(), BattlePlayManager::c_nStartVorns + 20);
    EXPECT_EQ(FiredMoments(), (std::vector<int32_t>{24, 55})) << "the pass, then the action";
    EXPECT_EQ(engine->m_PassReceiveCard.Get(), receiver);
    EXPECT_EQ(BallMove(), std::make_pair(acting, receiver));
    // Each share is cut to a whole number before the sum. With PASS 10 and a TEC of 50 that is 10
    // + 5 (from 5.5) + 17 (from 17.5) + 2 (from 2.5) = 34; adding first and cutting once would
    // give 35.
    const int32_t bonus = 10 + static_cast<int32_t>(10.0f * 0.55f) +
                          static_cast<int32_t>(static_cast<float>(tec) * 0.35f) + static_cast<int32_t>(10.0f * 0.25f);
    EXPECT_EQ(gets->IncATKByPass, bonus);
    // The static calculation has to agree with the value the handler stored on the receiver, and
    // it still does so after the pass has cleared the passer's flags.
    EXPECT_EQ(BattleCard::PassBonusOf(passer, gets), bonus);
    EXPECT_EQ(slower->m_CardInfo->IncATKByPass, 0);
    EXPECT_EQ(passer->get_Point(), 136);
    EXPECT_TRUE(passer->Has(CARDSTATUS::ACTIONEND));
    EXPECT_TRUE(passer->MustInitIncATKByPass);
    EXPECT_FALSE(passer->IncATKBySkillPass);
    EXPECT_EQ(passer->ActionStatus, ACTIONSTATUS::NONE);
    EXPECT_FALSE(passer->HaveOneMoreAction) << "the pending one-more-action is consumed";
    EXPECT_FALSE(passer->NeedInitOneMoreAction);
    EXPECT_FALSE(acting->get_LinePush());
    EXPECT_FALSE(passer->IsLinePushCard());
    EXPECT_FALSE(acting->PassAfterLineAction);

    // The ball's flight carries the turn on: the zoom-out restarts no gauge. The flight ends in the
    // receiver's bounce, the ball drops, and the receiver gains the pass's gauge and takes the ball.
    const int32_t gauge = gets->get_ATB();
    // The gauges are stopped by hand so that a restart by the zoom-out could be seen. The
    // receiver's gauge is noted before the flight because the 300 is added only when the ball
    // arrives.
    panel->SetStopAllCardATB();
    ZoomOutAndRestart();
    EXPECT_TRUE(panel->get_StopATB());
    KestoEngine::GameObject* ball = panel->m_BallMove->get_gameObject();
    // Both conditions are needed. While the passer is still waiting the ball object may not be
    // active yet, so testing the object alone could end the loop before the flight began. At most
    // 250 steps of 0.02 s, 5 s in all, are run.
    for (int i = 0; i < 250 && (panel->m_BallPassCard != nullptr || ball->get_activeSelf()); ++i)
        Run(0.02);
    EXPECT_FALSE(ball->get_activeSelf()) << "the ball landed";
    EXPECT_EQ(gets->get_ATB(), gauge + 300);
    EXPECT_EQ(engine->get_BallOwnCard(), receiver);
    EXPECT_EQ(engine->m_PassReceiveCard.Get(), nullptr);
}

// The counterpart of the test above: the pass is paid and scored in the same way, but no ball
// flies, so the turn has to be carried on by the zoom-out. That is why the gauges are expected to
// run again here and to stay stopped there.
TEST_F(BattleCommands, APassWithoutAReceiverStillPaysScoresAndRestartsTheGauges)
{
    BattleCard* acting = Acting();
    Card* passer = acting->m_CardInfo.Get();
    // Every teammate is down, blacked out or hidden.
    for (int i = 1; i < panel->GetPlayerCardsParent(user)->get_childCount(); ++i)
        if (BattleCard* v = View(user, i); v->m_CardInfo != nullptr)
        {
            // Teammates with an even index are blacked out and those with an odd one have no HP,
            // so both reasons for passing over a receiver occur in one run.
            if (i % 2 == 0)
                v->m_CardInfo->set_BlackOutTick(5);
            else
                v->m_CardInfo->set_HP(0.0f);
        }
    Situation(acting, {});
    engine->m_PassReceiveCard = nullptr;
    // PASS is left as the stats give it, so the expected points are worked out from it and cut to
    // a whole number: a PASS of 37 gives 503.2 and so 503.
    const int32_t points = static_cast<int32_t>(static_cast<float>(passer->get_PASS()) * 13.6f);
    acting->PassBtnClick();
    EXPECT_EQ(engine->m_PassReceiveCard.Get(), nullptr);
    EXPECT_EQ(BallMove(), std::make_pair(static_cast<BattleCard*>(nullptr), static_cast<BattleCard*>(nullptr)));
    EXPECT_EQ(user->get_BattleVorns(), BattlePlayManager::c_nStartVorns + 20);
    EXPECT_EQ(passer->get_Point(), points);
    EXPECT_EQ(passer->ActionStatus, ACTIONSTATUS::NONE);
    panel->SetStopAllCardATB();
    ZoomOutAndRestart();
    EXPECT_FALSE(panel->get_StopATB()) << "the gauges run again after the zoom-out";
}

// Both rounds expect ShootSuccess; what the defender changes is AttackSuccess and who takes the
// damage. The rounds share one world, so the recorders and the defender's damage are cleared
// between them.
TEST_F(BattleCommands, AShotAimsAtTheLeaderOrWithoutOneAtTheEnemyKeeper)
{
    struct Case
    {
        const char* what;
        bool withTarget;
        bool beaten; // the rival's keeper stands: only an empty way beats it
    };
    BattleCard* keeper = panel->GetGKBattleCard(rival);
    ASSERT_NE(keeper, nullptr);
    const Case cases[] = {
        {"a defender in the way", true, false},
        {"no defender: the keeper", false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ResetTurnRecorders();
        BattleCard* acting = Acting();
        Situation(acting, c.withTarget ? std::vector<BattleCard*>{View(rival, 1)} : std::vector<BattleCard*>{});
        GiveTimingPassive(acting->m_CardInfo.Get(), eSKCONDITION::SK_Con_Shoot, 1);
        acting->ShootBtnClick();
        EXPECT_TRUE(engine->ShootSuccess);
        EXPECT_EQ(engine->AttackSuccess, c.beaten);
        EXPECT_EQ(View(rival, 1)->get_Damage() > 0, c.withTarget) << "the defender takes the shot";
        // Without this the damage of the first round would still be on the defender in the second,
        // where none is expected.
        View(rival, 1)->set_Damage(0);
        EXPECT_EQ(FiredMoments(), (std::vector<int32_t>{23}));
        EXPECT_FALSE(engine->get_CounterAttack()) << "a shot is never countered";
        EXPECT_EQ(acting->m_CardInfo->ActionStatus, ACTIONSTATUS::NONE);
        EXPECT_EQ(acting->m_CardInfo->get_ATB(), 0);
    }
}

TEST_F(BattleCommands, ABlockOfTEC50Takes500FromTheBallOwnerAndAWaitLeavesHalfAGauge)
{
    // The rival's defender of TEC 50 blocks the player's forward.
    BattleCard* holder = Acting();
    // This replaces the full gauge set by Acting, so the block's effect can be read as 2000 - 500
    // = 1500.
    holder->m_CardInfo->set_ATB(2000);
    BattleCard* blocker = View(rival, 1);
    // Acting made the forward the acting card; the block belongs to the rival's defender, so the
    // panel has to be pointed at that one before the press.
    panel->m_BattleActionCard = blocker;
    // The flat stat curve whose TEC at level 10 is 50.
    Card* block = nullptr;
    // The curve is found by trial: flat stats from 50 upwards are tried until a level 10 card
    // shows TEC 50. Each try registers a character under its own id, 8850 for the first and 8851
    // for the next. If none fits, the loop ends after 120 and the assertion on TEC below stops the
    // test.
    for (int32_t stat = 50; stat <= 120 && (block == nullptr || block->get_TEC() != 50); ++stat)
    {
        const int32_t id = 8800 + stat;
        world->AddCharacter(id, 3, stat, stat, 1.0f);
        block = Card::New();
        block->data = card_test::CardTestWorld::UserCard(card_test::CardTestWorld::Record(id, id, 10, 0));
        block->Init(Enemy::StaticClass());
    }
    blocker->SetCardInfo(block, rival, false);
    ASSERT_EQ(block->get_TEC(), 50);
    block->set_ATB(Card::c_nMaxATB);
    // The status is set so that finding NONE after the block shows that the handler cleared it.
    block->SetStatus(CARDSTATUS::VALIDTARGET);
    Situation(holder, {});
    GiveTimingPassive(block, eSKCONDITION::SK_Con_AtBlock, 1);
    GiveTimingPassive(block, eSKCONDITION::SK_Con_AtAction, 2);
    blocker->BlockBtnClick();
    EXPECT_EQ(holder->m_CardInfo->get_ATB(), 1500);
    EXPECT_EQ(holder->m_CardInfo->BlockedCount, 1);
    EXPECT_EQ(block->get_ATB(), 0);
    EXPECT_EQ(block->m_Status, static_cast<int32_t>(CARDSTATUS::NONE));
    EXPECT_EQ(block->ActionStatus, ACTIONSTATUS::NONE);
    EXPECT_EQ(FiredMoments(), (std::vector<int32_t>{54, 55})) << "the block, then the action";

    // A wait: half of the full gauge, whatever it was, and the gauges restart after the zoom-out.
    struct Wait
    {
        int32_t before;
        bool zoom;
    };
    // A full gauge and a nearly empty one both have to end at 1500, which shows that the wait sets
    // the value rather than halving what is there: half of 200 would be 100.
    for (const Wait& w : {Wait{3000, true}, Wait{200, false}})
    {
        SCOPED_TRACE(w.before);
        BattleCard* waiting = View(rival, 2);
        panel->m_BattleActionCard = waiting;
        waiting->m_CardInfo->set_ATB(w.before);
        // The gauges are stopped again in each round, since the first round's zoom-out has set
        // them running and the second has to show that they stay stopped without one.
        panel->SetStopAllCardATB();
        waiting->WaitBtnClick(w.zoom, true);
        EXPECT_EQ(waiting->m_CardInfo->get_ATB(), 1500);
        EXPECT_EQ(waiting->m_CardInfo->ActionStatus, ACTIONSTATUS::NONE);
        EXPECT_TRUE(waiting->m_CardInfo->Has(CARDSTATUS::ACTIONEND));
        ZoomOutAndRestart();
        EXPECT_EQ(panel->get_StopATB(), !w.zoom) << "only the zoom-out restarts the gauges";
    }
}

TEST_F(BattleCommands, TheSkillCommandUsesTheSkillAtOnceForARivalOrUnderAutoPlayAndElseAsksThroughThePopup)
{
    struct Case
    {
        const char* what;
        bool rivalCard;
        bool autoOn;
        bool popup;
    };
    // The order matters: the two direct cases expect a popup that is absent or holds no skill, and
    // the last case is the one that fills it.
    const Case cases[] = {
        {"a rival card", true, false, false},
        {"the player's card under auto play", false, true, false},
        {"the player's card", false, false, true},
    };
    BattleAutoAIManager* autoPlay = BattleAutoAIManager::get_Instance();
    ASSERT_NE(autoPlay, nullptr) << "the auto button of the tree";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ResetTurnRecorders();
        BattleCard* view = c.rivalCard ? View(rival, 1) : View(user, 1);
        Skill* skill = GiveActiveSkill(view->m_CardInfo.Get(), 3);
        autoPlay->m_EnableAuto = c.autoOn;
        User* side = view->m_Owner.Get();
        side->set_BattleVorns(300);
        const int32_t vorns = side->get_BattleVorns();
        // The cost is asked for before the press, so that it is the price for the card as it stood
        // when the command was given.
        const int32_t cost = engine->GetNeedSkillVorns(view->m_CardInfo.Get());
        LogCapture log;
        view->SkillBtnClick();
        // The confirmation writes its name and the side pays the skill.
        const auto used = [&] {
            // Comparing the whole list demands exactly one command, not merely that one occurred.
            // The log and the Vorns are read when the lambda is called, so the same check serves
            // right after the press and after the popup's confirmation. With 300 Vorns and a cost
            // of 100, for example, 200 must be left.
            return matchscene_test::PressedCommands(LogCapture::Lines()) == std::vector<std::string>{"Skill"} &&
                   side->get_BattleVorns() == vorns - cost;
        };
        if (!c.popup)
        {
            EXPECT_TRUE(used());
            PopupPanelManager* popups = PopupPanelManager::get_Instance();
            // The null test comes first because the popup may never have been made in the direct
            // cases; the component is looked up only when it exists.
            EXPECT_TRUE(popups->m_TransformSkillInfoUse == nullptr ||
                        popups->m_TransformSkillInfoUse->GetComponent<SkillInfoPopupBehaviour>()->SkillInfo == nullptr);
            continue;
        }
        // Until the user confirms, neither the command's name nor the payment may appear, so
        // opening the popup costs nothing.
        EXPECT_TRUE(matchscene_test::PressedCommands(LogCapture::Lines()).empty()) << "the user decides";
        EXPECT_EQ(side->get_BattleVorns(), vorns);
        PopupPanelManager* popups = PopupPanelManager::get_Instance();
        ASSERT_NE(popups->m_TransformSkillInfoUse, nullptr);
        EXPECT_TRUE(popups->m_TransformSkillInfoUse->get_gameObject()->get_activeSelf());
        auto* popup = popups->m_TransformSkillInfoUse->GetComponent<SkillInfoPopupBehaviour>();
        EXPECT_EQ(popup->SkillInfo.Get(), skill);
        EXPECT_FALSE(popup->IsManager);
        EXPECT_EQ(popup->m_CardInfo.Get(), view->m_CardInfo.Get());
        popup->OnClickUseBtn();
        EXPECT_TRUE(used()) << "confirmed";
    }
}

// One table drives seven handlers through the same checks. Three marks show whether the shared
// start ran: the log group goes up by one, the keeper box gets a callback for the end of its
// slide, and the card's priority falls to 0. The skill's own attack writes its name but must leave
// the log group and the keeper box alone.
TEST_F(BattleCommands, TheHandlersWithThePreambleWriteTheirNamesAndStartANewLogGroup)
{
    struct Case
    {
        const char* name;
        std::function<void(BattleCard*)> press;
        bool preamble;
    };
    const std::vector<Case> cases = {
        {"AttackBtnClick", [](BattleCard* v) { v->AttackBtnClick(); }, true},
        {"PassBtnClick", [](BattleCard* v) { v->PassBtnClick(); }, true},
        {"ShootBtnClick", [](BattleCard* v) { v->ShootBtnClick(); }, true},
        {"StealBtnClick", [](BattleCard* v) { v->StealBtnClick(); }, true},
        {"BlockBtnClick", [](BattleCard* v) { v->BlockBtnClick(); }, true},
        {"WaitBtnClick", [](BattleCard* v) { v->WaitBtnClick(false, false); }, true},
        {"AutoPlayAttackBtnClick", [](BattleCard* v) { v->AutoPlayAttackBtnClick(); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetTurnRecorders();
        BattleCard* acting = Acting();
        // Any value but 0 would do; it lets the reset by the shared start be seen.
        acting->m_CardInfo->Priority = 7;
        Situation(acting, {View(rival, 1)});
        const int32_t group = BattleLogManager::get_Instance()->m_nLogIndex;
        // The keeper box is open: the common start of a command slides it out.
        CBattleGKInfo* keeperBox = BattlePanelManager::get_Instance()->m_BattleGKInfo.Get();
        keeperBox->get_gameObject()->SetActive(true);
        // The callback is emptied in each round, because one left by the previous handler would
        // look as if this handler had closed the box.
        keeperBox->TwPosGKInfo->onFinished = nullptr;
        LogCapture log;
        c.press(acting);
        EXPECT_TRUE(LogCapture::Contains(c.name));
        EXPECT_EQ(BattleLogManager::get_Instance()->m_nLogIndex, group + (c.preamble ? 1 : 0));
        const bool closed = keeperBox->TwPosGKInfo->onFinished != nullptr;
        EXPECT_EQ(closed, c.preamble);
        if (c.preamble)
        {
            EXPECT_EQ(acting->m_CardInfo->Priority, 0);
        }
    }
}

TEST_F(BattleCommands, TheDefenceImpossibleMarkShowsItsTextAndHidesAtTheEndOfItsFlipBook)
{
    BattleCard* view = View(rival, 1);
    ASSERT_NE(view->m_ParentInvalidDEF, nullptr);
    view->SetInvalidDEF(true);
    KestoEngine::GameObject* mark = view->m_ParentInvalidDEF->get_gameObject();
    EXPECT_TRUE(mark->get_activeSelf());
    auto* label = view->m_ParentInvalidDEF->Find(brask::String::New("Label"))->GetComponent<zunda::UILabel>();
    EXPECT_EQ(label->get_text()->ToUTF8(), "ui_ch_match_defense_impossible") << "the key's text (no text table here)";
    auto* flip = view->m_ParentInvalidDEF->Find(brask::String::New("SprInvalidDef"))
                     ->GetComponent<zunda::UIPauseSpriteAnimation>();
    // Showing the mark has to hook up this callback, since it is what hides the mark again.
    // Invoking it by hand stands in for the flip-book reaching its last frame, so no frames need
    // to run.
    ASSERT_NE(flip->ActionLastIndex, nullptr);
    EXPECT_TRUE(flip->get_isPlaying()) << "restarted";
    flip->ActionLastIndex->Invoke();
    EXPECT_FALSE(mark->get_activeSelf());
    // By now the mark is already hidden; switching it off once more must leave it hidden.
    view->SetInvalidDEF(false);
    EXPECT_FALSE(mark->get_activeSelf());
}
} // namespace
