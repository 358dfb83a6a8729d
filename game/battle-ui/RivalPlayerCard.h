#pragma once
// RivalPlayerCard: the view class of the rival's battle cards; a battle card view with nothing
// of its own (its Awake is BattleCard's).
#include "game/match/BattleCard.h"

namespace game
{
class RivalPlayerCard : public BattleCard
{
    BRASK_CLASS(RivalPlayerCard, BattleCard)
};
} // namespace game
