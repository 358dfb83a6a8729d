#pragma once
// BattleState_TurnStart: the battle state STATE_TURNSTART (6), a new turn after the play moved to
// another line: a fallen keeper or line card comes back, the new lines enter, the action order is
// rebuilt, and 1.5 s later the card that pushed into the line gets the first action (its shot, a
// further line move, or its command); then the fight goes on.
#include "game/match/states/BattleState.h"
#include "zunda/UITweener.h"

namespace game
{
class Card;
class User;

class BattleState_TurnStart : public BattleState
{
    BRASK_CLASS(BattleState_TurnStart, BattleState)
public:
    static constexpr float c_fControlStart = 1.5f;

    void Ctor();
    void Start();
    brask::Enumerator StartPlay(BattleCard* TargetCard) override;
    void EndZoom(BattleCard* ActionBattleCard);
    // The zoom-in's end for the line-push card.
    void EndZoomIn(zunda::UITweener* tween);

    bool FindActionOrder;
    brask::Ref<Card> ActionCard;
    brask::Ref<BattleCard> ActionBattleCard;
    brask::Ref<BattleCard> LinePushCardInfo;
    brask::Ref<User> EnemyUser;
    brask::Ref<Card> GKCard;
    brask::Ref<BattleCard> EnemyGKCard;
    brask::Ref<BattleCard> EnemyLeaderCard;
};
} // namespace game
