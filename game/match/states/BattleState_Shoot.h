#pragma once
// BattleState_Shoot: the battle state STATE_SHOOT (10), a shot at the goal after an attack that
// left the defending side's goal open: 1.0 s later the line groups return to their rows, the
// background overlay hides and the shot cut-in plays for the attacking card. The cut-in decides
// the rest: a goal leads to STATE_GOAL; after a save the scene manager's restart of the gauges
// brings the match back to the fight.
#include "game/match/states/BattleState.h"

namespace game
{
class Card;

class BattleState_Shoot : public BattleState
{
    BRASK_CLASS(BattleState_Shoot, BattleState)
public:
    static constexpr float c_fShootDelay = 1.0f;

    void Start();
    brask::Enumerator SetShootState();

    brask::Ref<Card> FWCard;
};
} // namespace game
