#pragma once
// BattleState_Fight: the battle state STATE_FIGHT (5), the running fight. Every fixed step it asks
// the card panel for the card whose turn it is; when one is found, the gauges and the clock stop,
// the ball is brought to the card when a team-mate holds it, the card's targets are chosen, the
// camera zooms in, and the player chooses a command or the computer plays the card. The
// command's presentation restarts the gauges (or changes the state), and the next fixed step
// picks the next card. The fight ends the match when the clock reaches the match length.
#include "game/core/KeptDelegates.h"
#include "game/match/states/BattleState.h"
#include "zunda/UITweener.h"

namespace game
{
class Player;
class Enemy;

class BattleState_Fight : public BattleState
{
    BRASK_CLASS(BattleState_Fight, BattleState)
public:
    static constexpr float c_fNextActionTime = 1.0f;
    static constexpr float c_fWaitStateDelay = 0.4f;

    void Ctor();
    void Awake();
    void FixedUpdate();
    // The acting view's action: targets, zoom, backdrops and the command or the computer.
    void StartFight();
    void EndBallMoveCardToCard(zunda::UITweener* tween);
    void EndReceiveCardBounce(zunda::UITweener* tween);
    void EndZoom(BattleCard* ActionBattleCard);
    // The zoom-in's end for the acting view.
    void EndZoomIn(zunda::UITweener* tween);
    brask::Enumerator ShowCommandCoroutine();
    brask::Enumerator WaitStateDelay();

    brask::Ref<Player> UserPlayer;
    brask::Ref<Enemy> RivalPlayer;
    bool FindActionOrder;
    brask::Ref<BattleCard> m_BattleActionCard;

private:
    // The delegates to this object's own methods it hands out, each made once.
    KeptDelegates<16> m_KeptDelegates;
};
} // namespace game
