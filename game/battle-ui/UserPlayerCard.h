#pragma once
// UserPlayerCard: the view class of the player's battle cards; a battle card view with nothing
// of its own (its construction and Awake are BattleCard's).
#include "game/match/BattleCard.h"

namespace game
{
class UserPlayerCard : public BattleCard
{
    BRASK_CLASS(UserPlayerCard, BattleCard)
public:
    // The runtime runs a class's own constructor only: this one is BattleCard's.
    void Ctor() { BattleCard::Ctor(); }
};
} // namespace game
