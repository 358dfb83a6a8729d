/*
 * Moves play to the next line once one side has won its line. Start does the whole change in one
 * call: it gives the ball to the line-push card, clears the other cards, updates the positions and
 * starts the scroll. The scroll's end calls EndLineMove, the only step here that changes the
 * state.
 */
#include "game/match/states/BattleState_LineMove.h"

#include "game/battle-ui/SequenceSteps.h"
#include "game/match/states/BattleStateSteps.h"

namespace game
{
using namespace statesteps;

void BattleState_LineMove::Awake()
{
    LogState("BattleState_TurnMove");
}

void BattleState_LineMove::Start()
{
    StopGaugesAndClock();
    brask::Ref<CardPanelManager> cards = Cards();
    brask::Ref<BattlePlayManager> engine = Engine();
    brask::Ref<Player> user = UserSide();
    brask::Ref<Enemy> rival = RivalSide();
    cards->ShowLinePushCard();
    // The winner's line-push card is used without a null test from here on, so the line winner
    // must have one.
    brask::Ref<BattleCard> pushing = cards->GetLinePushCard(engine->get_LineWinner());
    engine->SetBallOwner(pushing.Get());
    cards->CardLeaveInScene(user.Get(), nullptr);
    cards->CardLeaveInScene(rival.Get(), nullptr);
    // An enemy line-push card with no recorded home stays where it is.
    BattleCard* enemyPush = cards->GetEnemyLinePushCard(pushing->m_Owner.Get());
    if (enemyPush != nullptr && !(enemyPush->GetOriginPos() == KestoEngine::Vector3(0.0f, 0.0f, 0.0f)))
        enemyPush->BackToOrigin();
    // The user's line is read before UpdatePlayerPosition, because the mini map below needs both
    // the old line and the new one.
    const eBATTLEPLAY_POSITION previous = user->m_CurrentPosition;
    engine->UpdatePlayerPosition();
    // The scroll starts after the positions are updated, and its finished callback is what ends
    // this state.
    Scene()->LineMove(steps::FinishedOf(this, "EndLineMove"));
    brask::Ref<BackBarPanelManager> bar = BackBar();
    bar->SetEnableStatusGK(false, user.Get());
    bar->SetEnableStatusGK(false, rival.Get());
    Panel()->ShowMiniMap(true, user->m_CurrentPosition, previous);
}

void BattleState_LineMove::EndLineMove(zunda::UITweener* /*tween*/)
{
    Scene()->ChangeBattleState(eSTATE_BATTLESCENE::STATE_LINEMOVEEND);
}

void BattleState_LineMove::Register(brask::ClassBuilder<BattleState_LineMove>& c)
{
    using Self = BattleState_LineMove;
    c.Name("", "BattleState_LineMove")
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("EndLineMove", &Self::EndLineMove);
}
} // namespace game
