/*
 * Opens a turn on a new line in two parts. Start prepares the field at once: card objects,
 * computer play, revivals, entrances and the action order. StartPlay then waits, clears the last
 * turn's flags and gives the line-push card its action, which is a shot, a line move or a zoom-in
 * followed by a command. The zoom-in ends in EndZoomIn, outside the coroutine, and works on the
 * LinePushCardInfo that StartPlay stored. Unless the card shoots or moves the line, StartPlay ends
 * by changing to the fight.
 */
#include "game/match/states/BattleState_TurnStart.h"

#include "game/battle-ui/SequenceSteps.h"
#include "game/match/Card.h"
#include "game/match/states/BattleStateSteps.h"
#include "game/core/KeptDelegates.h" // KeptWait

namespace game
{
using namespace statesteps;

void BattleState_TurnStart::Ctor()
{
    // True from the start, so the wait loop in StartPlay passes at once unless something clears
    // the flag before then.
    FindActionOrder = true;
}

void BattleState_TurnStart::Start()
{
    brask::Ref<CardPanelManager> cards = Cards();
    brask::Ref<BattlePlayManager> engine = Engine();
    brask::Ref<Player> user = UserSide();
    brask::Ref<Enemy> rival = RivalSide();
    cards->SetPlayerCardObject(user.Get());
    cards->SetPlayerCardObject(rival.Get());
    brask::Ref<BattleAIManager> computer = Computer();
    computer->RenewAI(static_cast<User*>(user.Get()), static_cast<User*>(rival.Get()));

    brask::Ref<User> pushing = BallSide();
    BattleCard* linePush = cards->GetLinePushCard(pushing.Get());
    User* enemy = engine->GetEnemyUser(pushing.Get());
    // A side with no card left standing gets one back before the lines enter: the defending side
    // its keeper, the pushing side the card at index 1 of its current line. Both checks come
    // before the entrances and the action order, so these work with the revived card.
    if (cards->AllDie(enemy))
        Revive(enemy, enemy->GetFormationCard(eBATTLEPLAY_POSITION::POS_GK, 0));
    if (cards->AllDie(pushing.Get()))
        Revive(pushing.Get(), pushing->GetFormationCard(pushing->m_CurrentPosition, 1));
    computer->CreateAI(linePush);

    cards->CardEnterScene(eCARDPLAYERINDEX::IDX_USER);
    cards->CardEnterScene(eCARDPLAYERINDEX::IDX_RIVAL);
    cards->SetActionOrderList();
    StartCoroutine(StartPlay(nullptr));
}

brask::Enumerator BattleState_TurnStart::StartPlay(BattleCard* /*TargetCard*/)
{
    co_yield KeptWait(c_fControlStart);
    // Yielding null resumes on the next frame, so this checks the flag once a frame without
    // blocking the game.
    while (!FindActionOrder)
        co_yield nullptr;

    brask::Ref<BattlePlayManager> engine = Engine();
    brask::Ref<CardPanelManager> cards = Cards();
    brask::Ref<Player> user = UserSide();
    brask::Ref<Enemy> rival = RivalSide();
    // The outcome flags belong to the turn before; left set, they would be taken for results of
    // this one.
    engine->AttackSuccess = false;
    engine->DefenseSuccess = false;
    engine->ShootSuccess = false;
    engine->CounterByAttackSteal = false;
    engine->set_UseSkill(false);

    ActionCard = cards->GetNowActionOrder();
    ActionBattleCard = ActionCard != nullptr ? cards->FindBattleCard(ActionCard.Get()) : nullptr;
    cards->CardsInitActionStatus(user.Get());
    cards->CardsInitActionStatus(rival.Get());
    cards->DestroyActiveSkillEffect(user.Get());
    cards->DestroyActiveSkillEffect(rival.Get());
    // Started for the case without a line-push card, where they simply keep running into the
    // fight. With one, they are stopped again below while it takes its action.
    RunGaugesAndClock();

    // The card next in the action order is taken if it is itself marked as the line-push card,
    // otherwise the one the card panel remembers. Either may be missing, and then the whole block
    // below is skipped.
    LinePushCardInfo = ActionBattleCard != nullptr && ActionBattleCard->m_LinePush ? ActionBattleCard.Get()
                                                                                   : cards->m_LinePushCard.Get();
    if (LinePushCardInfo != nullptr)
    {
        brask::Ref<BattleCard> L = LinePushCardInfo;
        User* side = L->m_Owner.Get();
        brask::Ref<Card> card = L->m_CardInfo;
        engine->set_UseSkill(false);
        // Bonuses the card gained from passes and skills end here, and both sides drop the
        // remaining effects tied to it, so it does not carry them into the new line.
        card->IncATKByPass = 0;
        card->IncATKBySkillPass = false;
        card->set_CriticalAtk(0.0f);
        card->UsedSKEffectClearByAttackSuccess();
        user->ClearRemainSkillEffect(card.Get());
        rival->ClearRemainSkillEffect(card.Get());
        StopGaugesAndClock();
        engine->SetBallOwner(L.Get());
        cards->InitTargetStatus(user.Get());
        cards->InitTargetStatus(rival.Get());
        // The ball owner is set just above, so this asks whether the card's side now counts as the
        // ball side and picks the matching way to find targets.
        if (BallSide() == side)
            cards->SetTargetEnemyCardsBallOwner(L.Get());
        else
            cards->SetTargetEnemyCardsNotBallOwner(L.Get());

        const bool forward = side->m_CurrentPosition == eBATTLEPLAY_POSITION::POS_FW;
        // A forward with no field player in front of it gets the enemy keeper as its target. The
        // list is counted again afterwards, because this step may have changed it.
        if (cards->m_TargetObjectList->get_Count() == 0 && forward)
        {
            EnemyUser = engine->GetEnemyUser(side);
            GKCard = EnemyUser->GetFormationCard(eBATTLEPLAY_POSITION::POS_GK, 0);
            EnemyGKCard = GKCard != nullptr ? cards->GetBattleCard(EnemyUser.Get(), GKCard.Get()) : nullptr;
            TargetEnemyKeeper(side);
        }
        if (cards->m_TargetObjectList->get_Count() == 0)
        {
            if (forward)
            {
                // Only the rival or a player on auto-play shoots by itself. A player in manual
                // control falls through to the zoom-in and the command menu.
                if (!IsUser(side) || AutoPlay()->m_EnableAuto)
                {
                    // Nothing stands before the goal: the card shoots, and its presentation decides.
                    L->ShootBtnClick();
                    // Leaves without the change to the fight at the end of the coroutine, which
                    // would otherwise cut into the shot.
                    co_return;
                }
            }
            else if (!L->IsValidMiddleShootSkill())
            {
                engine->SetLineWinner(side, engine->GetEnemyUser(side));
                cards->SetLinePushCard(L.Get());
                Scene()->ChangeBattleState(eSTATE_BATTLESCENE::STATE_LINEMOVE);
                co_return;
            }
        }

        L->SetActionOrder();
        // The tween calls EndZoomIn by its registered name, so the name in Register must stay the
        // same as this text.
        Scene()->BallOwnCardZoomIn(L.Get(), steps::FinishedOf(this, "EndZoomIn"));
        cards->MoveEnemyTargetCard(L.Get(), nullptr);
        cards->ShowCollaborationDefense();
        cards->MoveOutNonTargetCard();
        EnemyLeaderCard = cards->GetTargetListLeaderCard();
        ShowCommandBackdrops(L.Get());
        // The command menu opens for the player's own card in manual play only; computer and auto
        // play are started in EndZoom.
        if (!AutoPlay()->m_EnableAuto && IsUser(side))
            Commands()->SetCommand(L.Get());
    }

    const eBATTLEPLAY_POSITION line = user->m_CurrentPosition;
    Panel()->ShowMiniMap(false, line, line);
    Scene()->ChangeBattleState(eSTATE_BATTLESCENE::STATE_FIGHT);
}

void BattleState_TurnStart::EndZoomIn(zunda::UITweener* /*tween*/)
{
    // Safe to read without a check, since the zoom is started only where LinePushCardInfo is set.
    EndZoom(LinePushCardInfo.Get());
}

// The parameter hides the field of the same name, so the code here works on the card passed in,
// which may differ from the one next in the action order.
void BattleState_TurnStart::EndZoom(BattleCard* ActionBattleCard)
{
    brask::Ref<BattleCard> view = ActionBattleCard;
    Panel()->EnableZoomEffect(false);
    if (!IsUser(view->m_Owner.Get()))
    {
        view->StartBattleAI();
        return;
    }
    brask::Ref<BattleAutoAIManager> autoPlay = AutoPlay();
    // AutoAIPlaying lets auto-play start once; if it is already running, the code goes on to place
    // the target cards as in manual play.
    if (autoPlay->m_EnableAuto && !autoPlay->AutoAIPlaying)
    {
        autoPlay->AutoAIPlaying = true;
        view->StartBattleAI();
        return;
    }
    brask::Ref<CardPanelManager> cards = Cards();
    cards->MoveEnemyTargetCard(view.Get(), nullptr);
    cards->ShowCollaborationDefense();
}

void BattleState_TurnStart::Register(brask::ClassBuilder<BattleState_TurnStart>& c)
{
    using Self = BattleState_TurnStart;
    c.Name("", "BattleState_TurnStart")
        .Constructor(&Self::Ctor)
        .Field("FindActionOrder", &Self::FindActionOrder)
        .Field("ActionCard", &Self::ActionCard)
        .Field("ActionBattleCard", &Self::ActionBattleCard)
        .Field("LinePushCardInfo", &Self::LinePushCardInfo)
        .Field("EnemyUser", &Self::EnemyUser)
        .Field("GKCard", &Self::GKCard)
        .Field("EnemyGKCard", &Self::EnemyGKCard)
        .Field("EnemyLeaderCard", &Self::EnemyLeaderCard)
        .Method("Start", &Self::Start)
        .Method("EndZoom", &Self::EndZoom)
        .Method("EndZoomIn", &Self::EndZoomIn);
}
} // namespace game
