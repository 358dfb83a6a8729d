#pragma once
// RivalPlayerCard: the view class of the rival's battle cards; a battle card view with nothing
// of its own (its construction and Awake are BattleCard's).
#include "game/match/BattleCard.h"

namespace game
{
class RivalPlayerCard : public BattleCard
{
    BRASK_CLASS(RivalPlayerCard, BattleCard)
public:
    // The runtime runs a class's own constructor only: this one is BattleCard's.
    void Ctor() { BattleCard::Ctor(); }
};
} // namespace game
