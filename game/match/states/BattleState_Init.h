#pragma once
// BattleState_Init: the battle state STATE_INIT (1): the base controls show (the guide and chat
// buttons, the menu buttons, the back panel) and the kick-off's intro follows at once.
#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_Init : public BattleState
{
    BRASK_CLASS(BattleState_Init, BattleState)
public:
    void Awake();
    void Start();
};
} // namespace game
