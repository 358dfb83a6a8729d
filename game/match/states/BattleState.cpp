#include "game/match/states/BattleState.h"

#include "game/match/BattleCard.h"

namespace game
{
brask::Enumerator BattleState::StartPlay(BattleCard* /*TargetCard*/)
{
    co_yield nullptr;
}

brask::Enumerator BattleState::UpdatePlay(BattleCard* /*TargetCard*/)
{
    co_yield nullptr;
}

void BattleState::Register(brask::ClassBuilder<BattleState>& c)
{
    c.Name("", "BattleState")
        .Field("m_fLocalTime", &BattleState::m_fLocalTime)
        .Method("StartPlay", &BattleState::StartPlay)
        .Method("UpdatePlay", &BattleState::UpdatePlay);
}
} // namespace game
