#pragma once
// BattleState_LongPassMove: the battle state STATE_LONGPASSMOVE (15), a long pass in flight. Its
// steps are not built yet: the state machine enters and leaves it by name, and the long-pass
// cut-in's request to move the new card lines in is counted (m_nMoveInCards).
#include <cstdint>

#include "game/match/states/BattleState.h"

namespace game
{
class BattleState_LongPassMove : public BattleState
{
    BRASK_CLASS(BattleState_LongPassMove, BattleState)
public:
    // The new lines of cards move in: counted until the state's steps are built.
    void SetMoveInCardByLongPass() { ++m_nMoveInCards; }

    int32_t m_nMoveInCards;
};
} // namespace game
