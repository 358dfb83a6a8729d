// The action sequences on the "Battle" tree made in a running world, with the game's sound manager
// playing named clips, on the virtual clock: what follows a duel (goal, shot, line move, the pass to
// a line-push card, the zoom-out and restart), the counters, the duel's timeline, the fight's and
// the shot's critical entries and impacts, the save's pick, the goal and kick-off cut-ins, the long
// pass, and the ball, trail, guard and command items.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/battle-ui/ActionWorld.h"

namespace
{
using namespace game;
using KestoEngine::Vector3;
using ActionSequences = actionworld::ActionWorld;
using actionworld::Ends;

// ---- What follows a duel

TEST_F(ActionSequences, TheEndOfADuelPicksGoalShotLineMovePassOrTheZoomOut)
{
    // Each row gives the duel's flags and what EndAttackMovieClip must make of them. In the third
    // row goal is set but neither duel flag is, so a shot is expected in place of the goal cut-in.
    struct Case
    {
        const char* name;
        bool goal, attackSuccess, defenseSuccess, lineMove, linePushCard, counter;
        eSTATE_BATTLESCENE state; // STATE_MAX: the battle state stays
        eBATTLESWFSTATE cutIn;
        bool passes;
    } cases[] = {
        {"a goal by a won attack", true, true, false, false, false, false, eSTATE_BATTLESCENE::STATE_GOAL,
         eBATTLESWFSTATE::SWF_GOAL, false},
        {"a goal by a won defence", true, false, true, false, false, false, eSTATE_BATTLESCENE::STATE_GOAL,
         eBATTLESWFSTATE::SWF_GOAL, false},
        {"a goal situation without a won duel shoots", true, false, false, false, false, false,
         eSTATE_BATTLESCENE::STATE_SHOOT, eBATTLESWFSTATE::SWF_NORMAL, false},
        {"a line move", false, true, false, true, false, true, eSTATE_BATTLESCENE::STATE_LINEMOVE,
         eBATTLESWFSTATE::SWF_NORMAL, false},
        {"a line-push card passes on", false, true, false, false, true, false, eSTATE_BATTLESCENE::STATE_MAX,
         eBATTLESWFSTATE::SWF_NORMAL, true},
        {"a line-push card in a counter does not pass", false, true, false, false, true, true,
         eSTATE_BATTLESCENE::STATE_MAX, eBATTLESWFSTATE::SWF_NORMAL, false},
        {"otherwise the match runs on", false, true, false, false, false, false, eSTATE_BATTLESCENE::STATE_MAX,
         eBATTLESWFSTATE::SWF_NORMAL, false},
    };
    // All rows run in the same world, one after the other, so each sets every flag the outcome
    // depends on, the false ones too.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetTurnRecorders();
        // BallMove() is read in every row, also where no pass is expected, so a move recorded by
        // an earlier row has to be dropped first.
        ForgetBallMove();
        swf->ChangeSWFState(eBATTLESWFSTATE::SWF_NORMAL);
        // No row names STATE_FIGHT as its result, so finding it afterwards shows that the battle
        // state was left alone.
        scene->ChangeBattleState(eSTATE_BATTLESCENE::STATE_FIGHT);
        BattleCard* acting = Acting();
        // The line move needs a defending side off its defence line: the rival then attacks.
        BattleCard* attack = c.lineMove ? View(rival, 0) : acting;
        BattleCard* target = c.lineMove ? View(user, 1) : View(rival, 1);
        Clash(attack, target);
        // The goal situation is set in two places that must agree: the engine's flag and the rival
        // keeper's HP, 0 for a goal and 100 otherwise.
        engine->ShootSuccess = c.goal;
        rival->GetFormationCard(eBATTLEPLAY_POSITION::POS_GK, 0)->set_HP(c.goal ? 0.0f : 100.0f);
        engine->AttackSuccess = c.attackSuccess;
        engine->DefenseSuccess = c.defenseSuccess;
        engine->set_CounterAttack(c.counter);
        engine->CounterByAttackSteal = false;
        engine->CounterByStealForLineMove = c.lineMove;
        // This component makes the acting card a line-push card for one row. The view lives on
        // after the row, so the component is destroyed at the row's end; otherwise later rows
        // would run with it as well.
        BattleLinePushComponent* mark =
            c.linePushCard ? acting->get_gameObject()->AddComponent<BattleLinePushComponent>() : nullptr;
        int32_t rarity = -1;
        uint8_t type = 0;
        int32_t id = -1;
        // The reward this attacker's owner is due, taken before the duel ends, to compare with the
        // one the goal cut-in holds later.
        BattlePlayManager::SetGoalReward(attack->m_Owner.Get(), rarity, type, id);
        // The gauges start stopped, so that their restart after the zoom-out can be seen as a
        // change from true to false.
        panel->SetStopAllCardATB();

        battle->EndAttackMovieClip();
        if (c.state != eSTATE_BATTLESCENE::STATE_MAX)
        {
            EXPECT_EQ(scene->m_CurrentBattleState, c.state);
        }
        else
        {
            EXPECT_EQ(scene->m_CurrentBattleState, eSTATE_BATTLESCENE::STATE_FIGHT);
        }
        EXPECT_EQ(swf->m_CurrentBattleSWFState, c.cutIn);
        // This holds for the row that only shoots as well: scoring card, scoring user and
        // conceding user are recorded before it is known which way the ball goes on screen.
        if (c.goal)
        {
            EXPECT_EQ(engine->GoalInCard.Get(), attack->m_CardInfo.Get());
            EXPECT_EQ(engine->GoalInUser.Get(), attack->m_Owner.Get());
            EXPECT_EQ(engine->GoalKeepUser.Get(), static_cast<User*>(rival));
        }
        if (c.cutIn == eBATTLESWFSTATE::SWF_GOAL)
        {
            // The cast fits only while SWF_GOAL is the current state, hence the condition on the
            // row's cut-in.
            auto* goal = static_cast<BattleSWFState_Goal*>(swf->GetCurState());
            EXPECT_EQ(goal->m_GoalRewardRarity, rarity);
            EXPECT_EQ(goal->m_GoalRewardType, type);
            EXPECT_EQ(goal->m_GoalRewardId, id);
        }
        // The line move uses up the steal flag, so it must read false afterwards. The rival
        // attacks in this row and so wins the line.
        if (c.lineMove)
        {
            EXPECT_FALSE(engine->CounterByStealForLineMove);
            EXPECT_EQ(engine->get_LineWinner(), static_cast<User*>(rival));
            EXPECT_EQ(engine->get_LineLoser(), static_cast<User*>(user));
        }
        // BallMove() gives the passer and the receiver; a null passer means that no ball was sent
        // off.
        EXPECT_EQ(BallMove().first != nullptr, c.passes);
        if (c.passes)
        {
            BattleCard* receiver = engine->get_PassReceiveCard();
            ASSERT_NE(receiver, nullptr);
            EXPECT_EQ(BallMove(), std::make_pair(acting, receiver));
            // The ball's landing gives the receiver the ball, then the match zooms out.
            UntilBallLands();
            EXPECT_EQ(engine->get_BallOwnCard(), receiver);
            EXPECT_EQ(engine->get_PassReceiveCard(), nullptr);
        }
        // The rows that leave the battle state alone all end in the zoom-out: the plain ones at
        // once, the passing one only after the ball has landed.
        const bool zoomsOut = c.state == eSTATE_BATTLESCENE::STATE_MAX;
        if (zoomsOut)
        {
            // The zoom-out ends in the gauges' restart 0.3 s later.
            EXPECT_TRUE(scene->m_BackGroundTwPos->get_enabled());
            UntilZoomedOut();
            // The two steps bracket the delay of 0.3 s: at 0.2 s the gauges still stand, at 0.35 s
            // they run.
            Play(0.2);
            EXPECT_TRUE(panel->get_StopATB()) << "not before 0.3 s";
            Play(0.15);
            EXPECT_FALSE(panel->get_StopATB());
            EXPECT_TRUE(engine->m_bEnableRoundTick);
        }
        if (mark != nullptr)
            KestoEngine::Object::DestroyImmediate(mark, false);
    }
}

// ---- Counters

TEST_F(ActionSequences, ACounterAtTheForwardLineActsAgainAndADyingCounterAttackerHoldsOn)
{
    // The flag goes to the engine, while attackCounter goes to ShowSpecialCounterAttack, where
    // true makes the target the striker. Acting again takes the flag, the attacker as striker and
    // the forward line together; each of the other rows lacks one of the three.
    struct Case
    {
        const char* name;
        bool flag, attackCounter;
        eBATTLEPLAY_POSITION line;
        int32_t attackerHP;
        bool actsAgain, great;
    } cases[] = {
        {"a counter at the forward line", true, false, eBATTLEPLAY_POSITION::POS_FW, 100, true, false},
        {"the target striking back", true, true, eBATTLEPLAY_POSITION::POS_FW, 100, false, false},
        {"a counter at the midfield", true, false, eBATTLEPLAY_POSITION::POS_MF, 100, false, false},
        {"a counter at the defence line", true, false, eBATTLEPLAY_POSITION::POS_DF, 100, false, false},
        {"a counter that would fell its attacker", true, false, eBATTLEPLAY_POSITION::POS_MF, 5, false, true},
        {"no counter flag", false, false, eBATTLEPLAY_POSITION::POS_FW, 100, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetTurnRecorders();
        swf->m_bGreat = false;
        user->m_CurrentPosition = c.line;
        BattleCard* attack = Acting();
        BattleCard* target = View(rival, 1);
        Clash(attack, target);
        // Cleared after Clash, so that the cards found later are the ones the counter chose. The
        // row without the flag relies on this: its attack card must still be null.
        engine->set_AttackCard(nullptr);
        engine->set_TargetCard(nullptr);
        engine->set_CounterAttack(c.flag);
        // ATK and STEAL of 0 on both: each blow of the counter adds the least amount, 1.
        attack->m_CardInfo->IncATKByPass = -100000;
        target->m_CardInfo->IncATKByPass = -100000;
        Card* card = attack->m_CardInfo.Get();
        // These start values differ from the results of acting again: the gauge goes from 500 to
        // c_nFullATB and the priority from 2 to 3. In the other rows both must stay as they are
        // here.
        card->set_ATB(500);
        card->Priority = 2;
        card->StealCounterAtFWLine = false;
        card->set_HP(static_cast<float>(c.attackerHP));
        attack->set_Damage(20);
        target->set_Damage(10);
        battle->ShowSpecialCounterAttack(c.attackCounter);
        if (!c.flag)
        {
            EXPECT_EQ(engine->get_AttackCard(), nullptr) << "ignored";
            continue;
        }
        // The striker takes over both the attack and the ball, so a target that strikes back
        // becomes the attack card.
        EXPECT_EQ(engine->get_AttackCard(), c.attackCounter ? target : attack);
        EXPECT_EQ(engine->get_BallOwnCard(), c.attackCounter ? target : attack);
        EXPECT_FALSE(engine->m_bEnableRoundTick) << "the clock freezes";
        EXPECT_EQ(card->get_ATB(), c.actsAgain ? BattlePanelManager::c_nFullATB : 500);
        EXPECT_EQ(card->StealCounterAtFWLine, c.actsAgain);
        EXPECT_EQ(card->Priority, c.actsAgain ? 3 : 2);
        EXPECT_EQ(swf->m_bGreat, c.great);
        // Damage both ways, one blow each; a counter-attacker that would fall keeps its least HP.
        BattleCard* striker = c.attackCounter ? target : attack;
        BattleCard* struck = c.attackCounter ? attack : target;
        // The struck card keeps the damage it already had and takes one blow of 1: 20 + 1 = 21
        // when the attacker is struck, 10 + 1 = 11 when the target is.
        EXPECT_EQ(struck->get_Damage(), (c.attackCounter ? 20 : 10) + 1);
        EXPECT_FALSE(striker->IsWillDie());
        if (c.great)
        {
            // The attacker has 5 HP and would come to 20 + 1 = 21 damage. The amount is held at 5
            // instead, the card does not count as falling, and m_bGreat tells that this happened.
            EXPECT_EQ(striker->get_Damage(), c.attackerHP) << "all but the least HP";
        }
        else
        {
            EXPECT_EQ(striker->get_Damage(), (c.attackCounter ? 10 : 20) + 1);
        }
        attack->m_CardInfo->IncATKByPass = 0;
        target->m_CardInfo->IncATKByPass = 0;
    }
}

// The counter-attacker's passives of the counter moment fire, and those of a won attack only when
// the attacker itself counters (not when the target strikes back); the other card's fire neither.
TEST_F(ActionSequences, ACounterFiresTheCounterAttackersCounterPassivesAndItsWonAttackOnlyWhenItAttacks)
{
    // In the expected numbers 20 is the counter moment and 35 the won attack, both of the
    // attacker. 120 is 100 * 1 + 20, the counter moment of the target.
    struct Case
    {
        const char* name;
        bool attackCounter;
        std::vector<int32_t> fired; // 100 * the card (0 the attacker, 1 the target) + the moment
    } cases[] = {
        {"the attacker counters", false, {20, 35}},
        {"the target strikes back", true, {120}},
    };
    BattleCard* attack = Acting();
    BattleCard* target = View(rival, 1);
    int32_t variant = 0;
    // Both cards get both passives, so a passive of the wrong card or the wrong moment shows up as
    // an extra number. The variant, 0 and then 1, tells the two cards apart in the log.
    for (BattleCard* view : {attack, target})
    {
        GiveTimingPassive(view->m_CardInfo.Get(), eSKCONDITION::SK_Con_CounterAttack, 1, variant);
        GiveTimingPassive(view->m_CardInfo.Get(), eSKCONDITION::SK_Con_SuccessAttack, 2, variant);
        ++variant;
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetTurnRecorders();
        user->m_CurrentPosition = eBATTLEPLAY_POSITION::POS_MF;
        Clash(attack, target);
        engine->set_CounterAttack(true);
        // The passives are given once and serve both rows. HP and the effect list are put back
        // here so that the second row starts from the same cards as the first.
        for (BattleCard* view : {attack, target})
        {
            view->m_CardInfo->set_HP(100.0f);
            view->m_CardInfo->ListSKEffect->Clear();
        }
        attack->set_Damage(10);
        target->set_Damage(10);
        battle->ShowSpecialCounterAttack(c.attackCounter);
        std::vector<int32_t> fired;
        // The test's passives log 8000 plus their number. Lower values are left out, and taking
        // off 8000 gives the number used in the table: 8120 becomes 120.
        for (Log_Base* entry : battlehud_test::Hud::LogEntriesAsMade())
            if (battlehud_test::Hud::KindOf(entry) == "LOG_SkillPassive" && entry->m_Value1 >= 8000)
                fired.push_back(entry->m_Value1 - 8000);
        // Sorted because the order in which the passives fire is not part of the expectation.
        std::sort(fired.begin(), fired.end());
        EXPECT_EQ(fired, c.fired);
    }
}

// The striker is looked for among the action's targets: the last field card that outlives its
// pending damage, then the keeper. If none survives, the target leader set beforehand strikes, and
// without a leader the action just ends.
TEST_F(ActionSequences, AStealCounterComesFromTheLastSurvivingFieldCardElseKeeperElseThePreviousCard)
{
    // The rival's defence line: its field views and its keeper.
    std::vector<BattleCard*> field;
    // Only active views other than the keeper count as field cards. The first row uses index 2,
    // which is why at least three of them are required below.
    for (int i = 0; i < CardPanelManager::c_nMaxCount; ++i)
        if (BattleCard* view = View(rival, i); view->get_gameObject()->get_activeSelf() && !view->m_bIsGK)
            field.push_back(view);
    BattleCard* keeper = panel->GetGKBattleCard(rival);
    ASSERT_GE(field.size(), 3u);
    ASSERT_NE(keeper, nullptr);
    // The two kinds of index differ: a target's number points into field, but pick points into the
    // row's own targets. In the third row pick 1 is therefore the second target, the keeper, and
    // not field[1].
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, bool>> targets; // field index (-1 the keeper), survives
        bool previousKnown;
        int pick; // index into targets; -1 the previous card; -2 no counter
    } cases[] = {
        {"the last surviving field card", {{0, true}, {1, true}, {2, false}}, true, 1},
        {"a surviving field card before the keeper", {{0, true}, {-1, true}}, true, 0},
        {"only the keeper survives", {{0, false}, {-1, true}}, true, 1},
        {"nobody survives: the previous card", {{0, false}, {1, false}}, true, -1},
        {"nobody survives and no previous card: no counter", {{0, false}, {1, false}}, false, -2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetTurnRecorders();
        BattleCard* attack = Acting();
        std::vector<BattleCard*> targets;
        for (const auto& [index, survives] : c.targets)
        {
            BattleCard* view = index < 0 ? keeper : field[static_cast<size_t>(index)];
            // Against 100 HP a damage of 10 is survived and 200 is not. The damage is only
            // pending, so a card that is going to fall still has its full HP when the striker is
            // chosen.
            view->m_CardInfo->set_HP(100.0f);
            view->set_Damage(survives ? 10 : 200);
            targets.push_back(view);
        }
        Situation(attack, targets);
        // In the fourth row the targets are field cards 0 and 1. With three or more in the list
        // the last one is not among them, so it can be found only as the leader.
        BattleCard* previous = field.back();
        battle->SetAttackAndTargetLeader(attack, c.previousKnown ? previous : nullptr);
        engine->CounterByAttackSteal = true;
        // SetAttackAndTargetLeader has just named the attacker, so the attack card is emptied
        // last; what stands there afterwards is the counter's doing.
        engine->set_AttackCard(nullptr);
        panel->SetStopAllCardATB();
        battle->ShowSpeicalCounterByAttackSteal();
        // Without a striker no counter follows that could end the action later, so the row waits
        // for the zoom-out and then just past the restart's 0.3 s.
        if (c.pick == -2)
        {
            EXPECT_EQ(engine->get_AttackCard(), nullptr);
            UntilZoomedOut();
            Play(0.35);
            EXPECT_FALSE(panel->get_StopATB()) << "the action ends and the gauges run again";
            continue;
        }
        BattleCard* expected = c.pick < 0 ? previous : targets[static_cast<size_t>(c.pick)];
        EXPECT_EQ(engine->get_AttackCard(), expected);
        // The roles are turned round: the card that attacked is now the target, and the ball goes
        // to the striker.
        EXPECT_EQ(engine->get_TargetCard(), attack);
        EXPECT_EQ(engine->get_BallOwnCard(), expected);
        EXPECT_FALSE(engine->m_bEnableRoundTick) << "the clock freezes";
    }
}

// ---- The duel

TEST_F(ActionSequences, TheDuelDrawsThePlayersCardLeftMovesTheBallAndPlaysItsSoundsInOrder)
{
    // The two flags set different things: userHeldBall the side the ball comes in from,
    // userAttacks the side it bounces to.
    struct Case
    {
        const char* name;
        bool userAttacks, userHeldBall;
    } cases[] = {
        {"the player attacks after holding the ball", true, true},
        {"the rival attacks after holding the ball", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // DuelSounds() is compared as a whole list at the row's end, so clips of the earlier duel
        // must be gone.
        sounds->Clear();
        ResetTurnRecorders();
        // The player's card is drawn on the left whoever attacks, so the checks of the left and
        // right labels are the same in both rows.
        BattleCard* mine = View(user, 0);
        BattleCard* theirs = View(rival, 1);
        BattleCard* attack = c.userAttacks ? mine : theirs;
        BattleCard* target = c.userAttacks ? theirs : mine;
        panel->m_BattleActionCard = attack;
        Situation(c.userHeldBall ? mine : theirs, {target});
        engine->PrevBallOwnUser = c.userHeldBall ? static_cast<User*>(user) : rival;
        engine->set_CounterAttack(false);
        // The left card covers the edges of the display: 0.4 HP must not show as 0 while the card
        // lives, and 3 damage on it must stop at 0. The right card shows the plain case, 150 - 40
        // = 110.
        mine->m_CardInfo->set_HP(0.4f);
        mine->set_Damage(3);
        theirs->m_CardInfo->set_HP(150.0f);
        theirs->set_Damage(40);
        Critical(target);
        Critical(attack);
        // Counts the calls of the end callback; each duel must call it exactly once.
        Ends* ends = NewEnds();
        BattleCompeteEffect* duel = swf->m_BattleCompeteEffect.Get();
        swf->PlayAttackDefense(attack, target, EndOf(ends));
        // The player's card on the left: 0.4 HP shows 1.
        EXPECT_EQ(duel->LabelLeftHP->mText->ToUTF8(), "1");
        EXPECT_EQ(duel->LabelRightHP->mText->ToUTF8(), "150");
        // The ball's path is a list of tweens, entry 0 the entrance and entry 1 the run to the
        // middle. Entry 0 is used again for the bounce, so its first values have to be read before
        // any time is played.
        auto* list = duel->BattleBall->get_gameObject()->GetComponent<CListTween>();
        auto* entry0 = static_cast<zunda::TweenPosition*>(list->TweenList->get_Item(0).Get());
        auto* entry1 = static_cast<zunda::TweenPosition*>(list->TweenList->get_Item(1).Get());
        // The ball comes in from the side that held it before the duel: x from -645 to -545 for
        // the player, from 645 to 545 for the rival, and then to 0.
        const float from = c.userHeldBall ? -1.0f : 1.0f;
        EXPECT_EQ(entry0->from, Vector3(from * 645.0f, 0, 0));
        EXPECT_EQ(entry0->to, Vector3(from * 545.0f, 0, 0));
        EXPECT_EQ(entry1->to, Vector3(0, 0, 0));
        // Past the strike's end (the entrance and strikes take about 0.55 s) and the HP count-down
        // (0.5 s), before the winner's exit.
        Play(1.2);
        // An attack by the player sends the ball to x 540, where the rival's card is drawn; an
        // attack by the rival sends it to -540.
        const float winner = c.userAttacks ? 1.0f : -1.0f;
        EXPECT_EQ(entry0->to, Vector3(winner * 540.0f, 0, 0)) << "the bounce goes to the loser's side";
        EXPECT_EQ(duel->LabelLeftHP->mText->ToUTF8(), "0") << "a damage above the shown HP counts to 0";
        EXPECT_EQ(duel->LabelRightHP->mText->ToUTF8(), "110");
        EXPECT_EQ(CriticalLines(), 2) << "one for each side, however many targets were critical";
        Play(1.5);
        EXPECT_EQ(ends->count, 1);
        // The winner's exit moves the attacker's picture, the left one for the player and the
        // right one for the rival. It must be back at zero, or the next duel would start with it
        // out of place.
        KestoEngine::Transform* picture =
            c.userAttacks ? duel->TexLeftCard->get_transform() : duel->TexRightCard->get_transform();
        EXPECT_EQ(picture->get_localPosition(), Vector3(0, 0, 0)) << "the duel is at rest again";
        // The list is in the order of playing, not of the clips' numbers: battle4 sounds before
        // battle3.
        EXPECT_EQ(DuelSounds(), (std::vector<std::string>{"snd_match_battle0", "snd_match_battle1", "snd_match_battle2",
                                                          "snd_match_battle4", "snd_match_battle3"}));
        Tick();
        // No tween of the duel stays behind on either picture (each case is a duel after the one
        // before, so a kept tween of an earlier duel shows here too).
        EXPECT_EQ(duel->TexLeftCard->get_gameObject()->GetComponents<zunda::UITweener>()->Length(), 0u);
        EXPECT_EQ(duel->TexRightCard->get_gameObject()->GetComponents<zunda::UITweener>()->Length(), 0u);
        battlehud_test::Hud::ClearLog();
    }
}

// ---- The fight

TEST_F(ActionSequences, AFightWhereTheActingCardAndSeveralTargetsWereCriticalLogsTwoCriticals)
{
    BattleCard* acting = Acting();
    std::vector<BattleCard*> targets = {View(rival, 1), View(rival, 2)};
    Situation(acting, targets);
    // ShowNormalAttack takes no cards, so attacker and target come from the leaders set here; of
    // several targets only the first becomes the target card.
    battle->SetAttackAndTargetLeader(acting, targets[0]);
    Critical(acting);
    for (BattleCard* t : targets)
        Critical(t);
    // Cleared after the cards are marked critical and before the fight, so that the lines counted
    // are the fight's own. Three critical cards give two lines, one for each side.
    battlehud_test::Hud::ClearLog();
    sounds->Clear();
    battle->ShowNormalAttack(nullptr);
    EXPECT_EQ(engine->get_AttackCard(), acting);
    EXPECT_EQ(engine->get_TargetCard(), targets[0]);
    Play(2.5);
    EXPECT_EQ(CriticalLines(), 2);
    EXPECT_EQ(sounds->Count("snd_match_breakthrough"), 1);
    // The fight ends in the zoom-out and the gauges' restart, which rests the cut-in panel.
    UntilZoomedOut();
    Play(0.4);
    EXPECT_EQ(swf->m_CurrentBattleSWFState, eBATTLESWFSTATE::SWF_NORMAL);
    EXPECT_FALSE(panel->get_StopATB());
}

// A line-push card that is to pass after its fight hands the ball on once it is back at its
// place, to the first standing card of its side at its detail position; only the ball's landing
// zooms out. Without the mark the fight zooms out at once.
TEST_F(ActionSequences, AFightOfALinePushCardPassesTheBallOnBeforeTheZoomOut)
{
    for (bool passes : {true, false})
    {
        SCOPED_TRACE(passes ? "passes after its line action" : "no pass");
        ResetTurnRecorders();
        ForgetBallMove();
        swf->ChangeSWFState(eBATTLESWFSTATE::SWF_NORMAL);
        // The third forward acts from the middle: the ball goes to the first standing forward there,
        // not to the fastest one.
        BattleCard* acting = View(user, 2);
        panel->m_BattleActionCard = acting;
        BattleCard* receiver = View(user, 1);
        acting->m_eDetailPos = receiver->m_eDetailPos;
        // The gauges are set against the expected choice: the receiver has 1200, while another
        // forward has 2500 and the acting card 2900. A choice by the fullest gauge would give the
        // ball to the wrong card.
        for (Card* card : *user->m_CardList)
            card->set_ATB(0);
        receiver->m_CardInfo->set_ATB(1200);
        View(user, 0)->m_CardInfo->set_ATB(2500);
        acting->m_CardInfo->set_ATB(2900);
        std::vector<BattleCard*> targets = {View(rival, 1)};
        Situation(acting, targets);
        battle->SetAttackAndTargetLeader(acting, targets[0]);
        acting->PassAfterLineAction = passes;
        engine->set_PassReceiveCard(nullptr);
        battle->ShowNormalAttack(nullptr);
        Play(2.5);
        if (!passes)
        {
            // Without the mark no ball flies, so the row checks the zoom-out and restart here and
            // skips the rest, which waits for a landing.
            EXPECT_EQ(BallMove().first, nullptr);
            UntilZoomedOut();
            Play(0.4);
            EXPECT_FALSE(panel->get_StopATB());
            continue;
        }
        EXPECT_FALSE(acting->PassAfterLineAction) << "the mark is spent";
        EXPECT_EQ(BallMove(), std::make_pair(acting, receiver));
        // The gauges stay stopped while the ball flies; once it lands the receiver holds it, and
        // the match zooms out and runs on.
        UntilBallLands();
        // Read between the landing and the zoom-out: the landing hands over the ball and clears
        // the receiver, but must not start the gauges by itself.
        EXPECT_TRUE(panel->get_StopATB()) << "no restart before the zoom-out";
        EXPECT_EQ(engine->get_BallOwnCard(), receiver);
        EXPECT_EQ(engine->get_PassReceiveCard(), nullptr);
        UntilZoomedOut();
        Play(0.4);
        EXPECT_FALSE(panel->get_StopATB());
        EXPECT_EQ(swf->m_CurrentBattleSWFState, eBATTLESWFSTATE::SWF_NORMAL);
    }
}

// ---- The goal and the kick-off

TEST_F(ActionSequences, AGoalCountsAtItsStartShowsTheRewardBoxOnlyForThePlayersNormalOrSpecialGoal)
{
    // The box needs the player as scorer and a normal or special match. The vibration follows its
    // option alone, so the table has a row with the box and no vibration, and one with vibration
    // and no box.
    struct Case
    {
        const char* name;
        eCONTENT content;
        bool userScores, vibration;
        bool box;
    } cases[] = {
        {"the player's goal in a normal match", eCONTENT::NORMAL, true, true, true},
        {"the player's goal in a special match", eCONTENT::SPECIAL, true, false, true},
        {"the rival's goal in a normal match", eCONTENT::NORMAL, false, true, false},
        {"the player's goal in a colosseum match", eCONTENT::COLOSSEUM, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Content type and vibration option live in singletons that outlast the row, so each row
        // sets both before its goal starts.
        BattleInfo::get_Instance()->m_eContentType = c.content;
        OptionManager::get_Instance()->Vibration = c.vibration;
        BattleCard* scorer = c.userScores ? View(user, 0) : View(rival, 0);
        engine->GoalInUser = scorer->m_Owner.Get();
        engine->GoalInCard = scorer->m_CardInfo.Get();
        CBattleGameContent* score = engine->GetGameContent(scorer->m_Owner.Get());
        // Score and vibration count run on from row to row, so both are taken beforehand and only
        // the differences are compared.
        const int32_t before = score->get_Score();
        const int vibrations = GetVibrationCount();
        scene->ChangeBattleState(eSTATE_BATTLESCENE::STATE_FIGHT);
        swf->ChangeSWFState(eBATTLESWFSTATE::SWF_GOAL);
        // The reward goes to the state object that the change to SWF_GOAL has just made current,
        // so the change must come first. The frame after it is the goal's start, where the score
        // is counted.
        static_cast<BattleSWFState_Goal*>(swf->GetCurState())->SetGoal(3, 0, 0);
        Tick();
        EXPECT_EQ(score->get_Score(), before + 1) << "counted at the start";
        BattleGoalEffect* goal = swf->m_BattleGoalEffect.Get();
        EXPECT_TRUE(goal->get_gameObject()->get_activeSelf());
        // The ball's three steps, its shake and the popup.
        for (int i = 0; i < 400 && !goal->ParentPopupGoal->get_gameObject()->get_activeSelf(); ++i)
            Tick();
        // The loop before this gives up after 400 frames without a word. If the popup never came,
        // this stops the test, since the times below are counted from its appearance.
        ASSERT_TRUE(goal->ParentPopupGoal->get_gameObject()->get_activeSelf());
        EXPECT_EQ(goal->SprGoalReward->get_gameObject()->get_activeSelf(), c.box);
        EXPECT_EQ(GetVibrationCount() - vibrations, c.vibration ? 1 : 0);
        // At 3.0 s after the popup the goal must still be on, and at 3.3 s it must be over, which
        // brackets the 3.2 s.
        Play(3.0);
        EXPECT_NE(scene->m_CurrentBattleState, eSTATE_BATTLESCENE::STATE_GOALEND) << "not before 3.2 s";
        EXPECT_EQ(swf->m_CurrentBattleSWFState, eBATTLESWFSTATE::SWF_GOAL);
        Play(0.3);
        EXPECT_EQ(scene->m_CurrentBattleState, eSTATE_BATTLESCENE::STATE_GOALEND);
        EXPECT_EQ(swf->m_CurrentBattleSWFState, eBATTLESWFSTATE::SWF_NORMAL);
        EXPECT_FALSE(goal->get_gameObject()->get_activeSelf());
    }
}

// PlayBattleKickoff takes the end callback first and the pause callback second. The pause is
// reported once the text has stood for 1.3 s; the end comes only after PlayPauseKickOff, however
// long that takes. The false makes it the rival's coin.
TEST_F(ActionSequences, TheKickoffHoldsItsTextUntilTheMatchLetsItGo)
{
    Ends* paused = NewEnds();
    Ends* ended = NewEnds();
    BattleKickoff* kickoff = swf->m_BattleKickoff.Get();
    swf->PlayBattleKickoff(false, EndOf(ended), EndOf(paused));
    EXPECT_EQ(kickoff->SprWinCoin->mSpriteName->ToUTF8(), BattleKickoff::c_strWinCoinRival);
    for (int i = 0; i < 600 && !kickoff->ParentKickoffText->get_gameObject()->get_activeSelf(); ++i)
        Tick();
    ASSERT_TRUE(kickoff->ParentKickoffText->get_gameObject()->get_activeSelf());
    // Counted from the text's appearance, 1.2 s and then 1.35 s bracket the moment of the pause.
    Play(1.2);
    EXPECT_EQ(paused->count, 0) << "not before 1.3 s";
    Play(0.15);
    EXPECT_EQ(paused->count, 1);
    Play(3.0);
    EXPECT_EQ(ended->count, 0) << "the text holds";
    EXPECT_TRUE(kickoff->get_gameObject()->get_activeSelf());
    swf->PlayPauseKickOff();
    Play(0.5);
    EXPECT_EQ(ended->count, 1);
    EXPECT_FALSE(kickoff->get_gameObject()->get_activeSelf());
}

// ---- The long pass

TEST_F(ActionSequences, ALongPassRisesAndFallsOnItsSidesPointsMovesTheLinesInAndEndsAfterAboutOneAndAHalfSeconds)
{
    // The ball first rises to wait and then falls to end; each side has its own pair of points.
    struct Case
    {
        const char* name;
        bool user;
        Vector3 wait, end;
    } cases[] = {
        {"the player's pass", true, Vector3(0, 34, 0), Vector3(0, -170, 0)},
        {"the rival's pass", false, Vector3(0, 128, 0), Vector3(0, 200, 0)},
    };
    swf->Initialize();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        scene->ChangeBattleState(eSTATE_BATTLESCENE::STATE_LONGPASSMOVE);
        BattleCard* passer = c.user ? View(user, 0) : View(rival, 0);
        engine->set_LineWinner(passer->m_Owner.Get());
        // Emptied so that the moment the passing side becomes the attacker can be seen: still null
        // at 0.15 s, set at 0.25 s.
        engine->set_Attacker(nullptr);
        // The lines move in when both sides' views scroll in from off-screen.
        auto movingIn = [&](User* side) {
            // A view may carry a position tween of some other move, or a finished one. Only an
            // enabled tween with the move-in's own duration counts, and a view without a tween is
            // not moving.
            zunda::TweenPosition* slide = View(side, 0)->get_gameObject()->GetComponent<zunda::TweenPosition>();
            return slide != nullptr && slide->get_enabled() &&
                   slide->duration == CardPanelManager::c_fLongPassMoveInTime;
        };
        BattleLongPass* longPass = swf->m_BattleLongPass.Get();
        Ends* ends = NewEnds();
        swf->PlayBattleLongPass(passer, EndOf(ends));
        // Read before any time is played, because the same tween gets a new goal when the ball
        // starts to fall.
        EXPECT_EQ(longPass->TwPosBall->from, longPass->GetStartBallPos(passer));
        EXPECT_EQ(longPass->TwPosBall->to, c.wait);
        Play(0.15);
        EXPECT_FALSE(movingIn(user));
        EXPECT_EQ(engine->get_Attacker(), nullptr);
        Play(0.1);
        EXPECT_TRUE(movingIn(user)) << "the lines move in 0.2 s after the start";
        EXPECT_TRUE(movingIn(rival));
        EXPECT_EQ(engine->get_Attacker(), passer->m_Owner.Get()) << "the passing side attacks";
        // The steps add up to 0.15 + 0.1 + 1.2 = 1.45 s, when the ball is falling and the end not
        // yet reported. Another 0.2 s, 1.65 s in all, brings the one call.
        Play(1.2);
        EXPECT_EQ(longPass->TwPosBall->to, c.end) << "falling";
        EXPECT_EQ(ends->count, 0);
        Play(0.2);
        EXPECT_EQ(ends->count, 1);
        EXPECT_FALSE(longPass->ParentBall->get_gameObject()->get_activeSelf());
    }
}

// ---- Shots

TEST_F(ActionSequences, AShotBallStartsBesideTheShooterAndShrinksOrGrowsByTheSide)
{
    struct Case
    {
        const char* name;
        bool user;
        Vector3 offset;
        float from, to;
    } cases[] = {
        {"the player's shot", true, Vector3(70, -100, 0), 1.0f, 0.8f},
        {"the rival's shot", false, Vector3(60, -80, 0), 0.8f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BattleCard* shooter = c.user ? View(user, 0) : View(rival, 0);
        const Vector3 before(10.0f, 42.0f, 0.0f);
        battle->SetShootBallMove(shooter, before, nullptr);
        zunda::TweenPosition* flight =
            battle->m_ParentBallShoot->get_gameObject()->GetComponent<zunda::TweenPosition>();
        // The height is the given one plus the side's offset: 42 - 100 = -58 for the player, 42 -
        // 80 = -38 for the rival. The x is the offset alone, 70 or 60; the given 10 does not
        // enter.
        EXPECT_EQ(flight->from, Vector3(c.offset.x, before.y + c.offset.y, 0.0f));
        // The flight ends at the height of the other side, so the side asked for is the opposite
        // of the shooter's.
        EXPECT_FLOAT_EQ(flight->to.y, panel->GetTargetPosY(c.user ? static_cast<User*>(rival) : user));
        zunda::TweenScale* scale = battle->m_ParentBallShootBall->get_gameObject()->GetComponent<zunda::TweenScale>();
        EXPECT_EQ(scale->from, Vector3(c.from, c.from, 1.0f));
        EXPECT_EQ(scale->to, Vector3(c.to, c.to, 1.0f));
        EXPECT_EQ(battle->m_ShootEffectPos, flight->to + Vector3(0, 20, 0));
    }
}

// A raised guard gives the scale 3 in place of 2 and is used up by the showing. The second run,
// without a guard, proves that the larger scale does not stay behind.
TEST_F(ActionSequences, AKeepersRaisedGuardDrawsTheResultLargerAndIsReset)
{
    for (bool guard : {true, false})
    {
        SCOPED_TRACE(guard ? "guard up" : "no guard");
        BattleCard* shooter = View(user, 0);
        engine->set_BallOwnCard(shooter);
        BattleCard* keeper = panel->GetGKBattleCard(rival);
        ASSERT_NE(keeper, nullptr);
        keeper->m_GoalKeeperGuard = guard;
        battle->ShowShootSuccess(nullptr);
        EXPECT_EQ(battle->m_ParentShootSuccess->get_localScale(), guard ? Vector3(3, 3, 1) : Vector3(2, 2, 1));
        EXPECT_FALSE(keeper->m_GoalKeeperGuard);
    }
}

// With AttackSuccess false the shot is a save. The test plays it until the ball leaves the shooter
// and checks what that impact did: who holds the ball, that the holder's gauge is full, and that
// the pending damage is taken.
TEST_F(ActionSequences, ASavedShotGivesTheBallToTheKeeperElseTheFirstStandingTargetElseTheLastLivingDefender)
{
    // The rival's defence line: its field views and its keeper.
    std::vector<BattleCard*> field;
    for (int i = 0; i < CardPanelManager::c_nMaxCount; ++i)
        if (BattleCard* view = View(rival, i); view->get_gameObject()->get_activeSelf() && !view->m_bIsGK)
            field.push_back(view);
    BattleCard* keeper = panel->GetGKBattleCard(rival);
    ASSERT_GE(field.size(), 3u);
    // As pick counts within the row's own targets, 1 is the keeper in the first row and field[1]
    // in the second. With -1 no target can be named, and the expected card is searched for after
    // the shot.
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, bool>> targets; // field index (-1 the keeper), alive
        int pick;                                  // index into targets, -1 the last living defender
    } cases[] = {
        {"the keeper even behind a living field card", {{0, true}, {-1, true}}, 1},
        {"the first living target", {{0, false}, {1, true}, {2, true}}, 1},
        {"no living target: the last living card of the defence", {{0, false}}, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetTurnRecorders();
        BattleCard* shooter = Acting();
        std::vector<BattleCard*> targets;
        for (const auto& [index, alive] : c.targets)
        {
            BattleCard* view = index < 0 ? keeper : field[static_cast<size_t>(index)];
            // HP and the DIE status are kept apart on a card, so both are set together; otherwise
            // a card could be dead by the one and alive by the other.
            view->m_CardInfo->set_HP(alive ? 100.0f : 0.0f);
            if (alive)
                view->m_CardInfo->ClearStatus(CARDSTATUS::DIE);
            else
                view->m_CardInfo->SetStatus(CARDSTATUS::DIE);
            targets.push_back(view);
        }
        Situation(shooter, targets);
        engine->AttackSuccess = false;
        // Damage is pending on the shooter and on every target until the impact.
        shooter->set_Damage(2);
        for (BattleCard* view : targets)
            view->set_Damage(1);
        // SetShootState is called on the state object that this change makes current, so the order
        // of the two cannot be turned round.
        swf->ChangeSWFState(eBATTLESWFSTATE::SWF_SHOOT);
        static_cast<BattleSWFState_Shoot*>(swf->GetCurState())
            ->SetShootState(shooter, shooter->get_transform()->get_localPosition());
        // Ends when the ball changes hands, or after 600 frames. In the latter case the shooter
        // still has the ball and the comparison below fails.
        for (int i = 0; i < 600 && engine->get_BallOwnCard() == shooter; ++i)
            Tick();
        BattleCard* expected = c.pick >= 0 ? targets[static_cast<size_t>(c.pick)] : nullptr;
        if (expected == nullptr)
        {
            // The last active living view of the defending side.
            KestoEngine::Transform* defence = panel->GetPlayerCardsParent(rival);
            // There is no break: each match replaces the one before, so the last active living
            // child remains.
            for (int32_t i = 0; i < defence->get_childCount(); ++i)
            {
                KestoEngine::GameObject* go = defence->GetChild(i)->get_gameObject();
                BattleCard* view = go->GetComponent<BattleCard>();
                if (go->get_activeSelf() && view->m_CardInfo->IsAlive())
                    expected = view;
            }
        }
        EXPECT_EQ(engine->get_BallOwnCard(), expected);
        EXPECT_EQ(expected->m_CardInfo->get_ATB(), BattlePanelManager::c_nFullATB);
        // The shooter takes its own damage at the impact, besides the targets.
        EXPECT_EQ(shooter->get_Damage(), 0);
        for (BattleCard* view : targets)
            EXPECT_EQ(view->get_Damage(), 0) << view->get_gameObject()->get_name()->ToUTF8();
        if (engine->get_BallOwnCard() != expected && engine->get_BallOwnCard() != nullptr)
            ADD_FAILURE() << "the ball went to " << engine->get_BallOwnCard()->get_gameObject()->get_name()->ToUTF8()
                          << (engine->get_BallOwnCard()->m_bIsGK ? " (keeper)" : "");
        // The same views serve the next rows, so the cards that were dead in this one get back
        // their HP and lose the DIE status.
        for (BattleCard* view : targets)
        {
            view->m_CardInfo->set_HP(100.0f);
            view->m_CardInfo->ClearStatus(CARDSTATUS::DIE);
        }
        // The save ends in the zoom-out and the restart, which rests the cut-in panel.
        UntilZoomedOut();
        Play(0.4);
        EXPECT_EQ(swf->m_CurrentBattleSWFState, eBATTLESWFSTATE::SWF_NORMAL);
    }
}

// With one midfield target the lines change right at the impact; with two the change waits for
// c_fGoDFLineDelay and c_fCardEnterSceneDelay together. The test measures the time from the impact
// until a line winner is named.
TEST_F(ActionSequences, AMiddleShotAgainstOneMidfieldTargetChangesTheLinesWithoutTheTwoWaits)
{
    // The player shoots from the midfield at the rival's midfield line.
    user->m_CurrentPosition = eBATTLEPLAY_POSITION::POS_MF;
    rival->m_CurrentPosition = eBATTLEPLAY_POSITION::POS_MF;
    struct Case
    {
        const char* name;
        int targets;
        double lineChangeAfter; // seconds after the midfield impact, at least
    } cases[] = {
        {"one midfield target", 1, 0.0},
        {"two midfield targets", 2,
         BattleSWFState_MiddleShoot::c_fGoDFLineDelay + BattleSWFState_MiddleShoot::c_fCardEnterSceneDelay},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetTurnRecorders();
        BattleCard* shooter = Acting();
        std::vector<BattleCard*> targets;
        for (int i = 0; i < c.targets; ++i)
            targets.push_back(View(rival, i));
        Situation(shooter, targets);
        engine->AttackSuccess = false;
        // Null until the lines change, which makes the first other value the end of the measured
        // wait.
        engine->set_LineWinner(nullptr);
        swf->ChangeSWFState(eBATTLESWFSTATE::SWF_MIDDLESHOOT);
        static_cast<BattleSWFState_MiddleShoot*>(swf->GetCurState())
            ->SetShootState(shooter, shooter->get_transform()->get_localPosition());
        // Until the midfield impact: the shooter takes its pending damage there.
        shooter->set_Damage(1);
        const auto shooterHit = [shooter] { return shooter->get_Damage() == 0; };
        for (int i = 0; i < 200 && !shooterHit(); ++i)
            Tick();
        ASSERT_TRUE(shooterHit());
        double waited = 0.0;
        // The wait is counted in frames and given up after one second; the line winner is then
        // still null and the next check fails.
        for (; waited < 1.0 && engine->get_LineWinner() == nullptr; waited += kFrame)
            Tick();
        EXPECT_EQ(engine->get_LineWinner(), static_cast<User*>(user));
        // The small addition takes up the rounding of the summed frame times. Upwards three frames
        // are allowed, so a wait that wrongly applies to the single target would show.
        EXPECT_GE(waited + 1e-6, c.lineChangeAfter);
        EXPECT_LE(waited, c.lineChangeAfter + 3 * kFrame);
        // The row leaves the shot once the lines have changed, without playing it to its end, and
        // lets half a second pass before the next row begins.
        swf->ChangeSWFState(eBATTLESWFSTATE::SWF_NORMAL);
        Play(0.5);
    }
}

// ---- Items

TEST_F(ActionSequences, TheBallFliesAThousandUnitsInThreeTenthsAndRestsOnTheReceiversBallSpot)
{
    CBallMove* ball = panel->m_BallMove.Get();
    BattleCard* passer = View(user, 0);
    BattleCard* receiver = View(user, 1);
    // The ball's spot lies (70, -100) from a view's position, so this passer puts the start on (0,
    // 0). The flight is measured to the receiver's own position, while the ball comes to rest at
    // (600 + 70, 800 - 100) = (670, 700).
    passer->get_transform()->set_localPosition(Vector3(-70.0f, 100.0f, -1.0f));
    receiver->get_transform()->set_localPosition(Vector3(600.0f, 800.0f, -1.0f));
    Ends* ends = NewEnds();
    ball->SetBallMove(passer, receiver, nullptr, EndOf(ends));
    // From (0, 0) to (600, 800): 1000 units.
    EXPECT_FLOAT_EQ(ball->TwPosCardToCard->duration, 0.3f);
    // The flight's end asks for the drop.
    Play(0.35);
    EXPECT_EQ(ends->count, 0);
    // The end is reported by the drop and not by the flight: no call after 0.35 s, one call 0.3 s
    // after the drop has started.
    ball->PlayPutGround();
    Play(0.3);
    EXPECT_EQ(ends->count, 1);
    EXPECT_FALSE(ball->get_gameObject()->get_activeSelf());
    EXPECT_EQ(ball->get_transform()->get_localPosition(), Vector3(670.0f, 700.0f, -1.0f));
}

TEST_F(ActionSequences, TheShotTrailTurnsAlongTheShotAndAMiddleShotByTheSide)
{
    // The expected angle is the one between the travel and straight up, without a sign. (50,
    // 86.6025) has a length of 100 and a cosine of 0.866, which is 30 degrees, and the mirrored
    // travel gives the same.
    struct Case
    {
        const char* name;
        Vector3 travel;
        float angle;
    } cases[] = {
        {"straight up", Vector3(0, 100, 0), 0.0f},
        {"straight down", Vector3(0, -100, 0), 180.0f},
        {"30 degrees left of up", Vector3(-50.0f, 86.6025f, 0), 30.0f},
        {"30 degrees right of up", Vector3(50.0f, 86.6025f, 0), 30.0f},
    };
    CBallShootEffect* trail = battle->m_BallShootEffect.Get();
    auto* flight = trail->ParentBallShoot->GetComponent<zunda::TweenPosition>();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The direction is taken from the two ends of the flight's tween, so they must be set
        // before PlayBallShootEffect is called.
        flight->from = Vector3(0, 0, 0);
        flight->to = c.travel;
        trail->PlayBallShootEffect(user);
        EXPECT_NEAR(trail->m_BallQua.eulerAngles().z, c.angle, 0.01f);
    }
    for (User* side : {static_cast<User*>(user), static_cast<User*>(rival)})
    {
        // This rotation goes by the shooting side alone, whatever the last travel was: 0 for the
        // player and 180 for the rival.
        trail->m_ShootUser = side;
        EXPECT_EQ(trail->GetShootEffectRotation(), Vector3(0, 0, side == user ? 0.0f : 180.0f));
    }
    trail->StopBallShootEffect();
    EXPECT_FALSE(trail->get_gameObject()->get_activeSelf());
}

TEST_F(ActionSequences, AGuardMayStartOnlyFromNothingOrReady)
{
    // The rival's keeper stands on its defence line.
    BattleCard* keeper = panel->GetGKBattleCard(rival);
    ASSERT_NE(keeper, nullptr);
    CActiveGoalKeeperGuard* guard = keeper->GetActiveGoalKeeperGuard();
    ASSERT_NE(guard, nullptr);
    using Step = void (CActiveGoalKeeperGuard::*)();
    // Each step is paired with whether a guard may start from the state it leaves. The steps run
    // one after another on the same guard, so each begins in the state of the one before.
    const std::pair<Step, bool> steps[] = {{&CActiveGoalKeeperGuard::StopGoalKeeperGuard, true},
                                           {&CActiveGoalKeeperGuard::SetGuardReadyEffect, true},
                                           {&CActiveGoalKeeperGuard::SetGuardStartEffect, false},
                                           {&CActiveGoalKeeperGuard::SetAutoGuardEffect, false}};
    for (const auto& [step, valid] : steps)
    {
        (guard->*step)();
        EXPECT_EQ(guard->IsValidState(), valid) << static_cast<int>(guard->State);
    }
    // The guard comes here from the auto guard, the last step above, so this also shows that ready
    // can be reached again without a stop between.
    guard->SetGuardReadyEffect();
    EXPECT_TRUE(guard->IsReadyState());
    EXPECT_TRUE(guard->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(guard->LabelFront->get_gameObject()->get_activeSelf());
}

TEST_F(ActionSequences, ASkillCommandShowsTheVornSegmentsItNeeds)
{
    // A command button with a gauge of four segments.
    KestoEngine::GameObject* root = KestoEngine::GameObject::New(brask::String::New("Command"));
    KestoEngine::GameObject* gauge = KestoEngine::GameObject::New(brask::String::New("SkillVorns"));
    // The gauge hangs below the command's object before the component is added. No field of the
    // component is set by the test, so it has to find the gauge and its segments by itself.
    gauge->get_transform()->SetParent(root->get_transform(), false);
    KestoEngine::GameObject* vorns = KestoEngine::GameObject::New(brask::String::New("Vorns"));
    vorns->get_transform()->SetParent(gauge->get_transform(), false);
    std::vector<KestoEngine::GameObject*> segments;
    for (int i = 0; i < 4; ++i)
    {
        KestoEngine::GameObject* s =
            KestoEngine::GameObject::New(brask::String::New(("Spr" + std::to_string(i)).c_str()));
        s->get_transform()->SetParent(vorns->get_transform(), false);
        s->AddComponent<zunda::UISprite>();
        s->AddComponent<CSwitchOnOff2>()->set_enabled(false);
        segments.push_back(s);
    }
    CBattleCommand* command = root->AddComponent<CBattleCommand>();
    BattleCard* card = View(user, 0);
    // The need in gauge segments is the skill's maximum level (the card changes no rate).
    Skill* skill = GiveActiveSkill(card->m_CardInfo.Get(), 1);
    // A full segment is 38 wide and the last one takes the fraction: 1.5 gives 38 and 0.5 * 38 =
    // 19, and 0.25 gives one of 9.5. A need of 0 shows no segment, and 3 leaves the fourth hidden.
    struct Case
    {
        float need;
        std::vector<float> widths; // of the shown segments, in order
    } cases[] = {{1.5f, {38.0f, 19.0f}}, {2.0f, {38.0f, 38.0f}}, {0.25f, {9.5f}}, {0.0f, {}}, {3.0f, {38, 38, 38}}};
    // The rows share the segments and the need goes up and down, so segments shown earlier must be
    // hidden again: after 2.0 the need of 0.25 leaves just one.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.need);
        skill->set_Sk_Max_Level(c.need);
        command->SetEnableSkillVorns(true, skill, card);
        // A segment's width is read from its transform's x scale, and inactive ones are passed
        // over, so a hidden segment's old width does not matter.
        std::vector<float> widths;
        for (KestoEngine::GameObject* s : segments)
            if (s->get_activeSelf())
                widths.push_back(s->get_transform()->get_localScale().x);
        EXPECT_EQ(widths, c.widths);
    }
    // Switching off takes no skill, so null is passed, and it hides the whole gauge object rather
    // than single segments.
    command->SetEnableSkillVorns(false, nullptr, card);
    EXPECT_FALSE(gauge->get_activeSelf());
}
} // namespace
