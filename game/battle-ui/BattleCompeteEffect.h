#pragma once
// BattleCompeteEffect: the duel cut-in of an attack, a steal or a counter-attack. Least form:
// PlayStart is recorded ("PlayStart <counter> <status>") with its end action kept.
#include "game/battle-ui/SWFPanelManager.h"

namespace game
{
class BattleCompeteEffect : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleCompeteEffect, KestoEngine::ZedaDurerurod)
public:
    void PlayStart(BattleCard* AttackCard, BattleCard* TargetCard, bool bCounter, System::Action* EndAction,
                   eATTACKSTATUS eStatus);
};
} // namespace game
