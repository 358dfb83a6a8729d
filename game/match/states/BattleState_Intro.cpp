#include "game/match/states/BattleState_Intro.h"

namespace game
{
void BattleState_Intro::Register(brask::ClassBuilder<BattleState_Intro>& c)
{
    c.Name("", "BattleState_Intro")
        .Field("m_nKickOffs", &BattleState_Intro::m_nKickOffs)
        .Method("PlayKickOff", &BattleState_Intro::PlayKickOff)
        .Method("PlayPauseKickOff", &BattleState_Intro::PlayPauseKickOff);
}
} // namespace game
