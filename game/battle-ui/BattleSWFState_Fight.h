#pragma once
// BattleSWFState_Fight: the cut-in panel's normal-attack state. A chain of callbacks: the acting
// card and the defending side's targets move to their preparation places, run at each other,
// clash (shakes, the fight effect, the damage of both sides, the critical log entries), flash and
// go back; an acting card that must pass on after a line action waits 0.1 s and passes the ball
// to a line-push card; then every card goes home and the match zooms out and restarts its gauges.
#include "game/battle-ui/BattleSWFState.h"
#include "game/core/KeptDelegates.h"
#include "stand-ins/brask/ClassLibrary.h"
#include "stand-ins/brask/Coroutine.h"
#include "zunda/UITweener.h"

namespace game
{
class BattleSWFState_Fight : public BattleSWFState
{
    BRASK_CLASS(BattleSWFState_Fight, BattleSWFState)
public:
    // The wait between the acting card's return and its pass to a line-push card.
    static constexpr float c_fLinePushPassDelay = 0.1f;

    void SetActionAndTargetLeader(BattleCard* ActionCard, BattleCard* TargetLeaderCard);
    void SetActionEndFight(System::Action* ActionEndFight) { m_ActionEndFight = ActionEndFight; }
    void Start();
    void EndPrepareFightMove(zunda::UITweener* tween);
    void EndActionFightCardMove(zunda::UITweener* tween);
    void EndTargetFightCardMove(zunda::UITweener* tween);
    void EndBackMoveActionCard(zunda::UITweener* tween);
    void EndBackMoveTargetCard(zunda::UITweener* /*tween*/) {}
    void EndActionSetBackToOrigianAllCards();
    void SetBackToOrigianAllCards();
    brask::Enumerator BackMoveToPreparePos(BattleCard* BackMoveCard, zunda::UITweener::OnFinished* EndBackMove);
    brask::Enumerator LinePushCardPass(BattleCard* FightActionCard, System::Action* EndActionLinePushCardPass);

    brask::Ref<BattleCard> m_ActionCard;
    brask::Ref<BattleCard> m_TargetLeaderCard;
    brask::Ref<System::Action> m_ActionEndFight;

private:
    // The delegates to this object's own methods it hands out, each made once.
    KeptDelegates<16> m_KeptDelegates;
};
} // namespace game
