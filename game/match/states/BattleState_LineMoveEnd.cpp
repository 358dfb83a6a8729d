/*
 * Settles the sides in Awake and asks for the new turn in Start, so the reset is done before the
 * state changes.
 */
#include "game/match/states/BattleState_LineMoveEnd.h"

#include "game/match/states/BattleStateSteps.h"

namespace game
{
using namespace statesteps;

void BattleState_LineMoveEnd::Awake()
{
    // BattleState_LongPassMove makes this same pair of calls, in the same order, when it brings in
    // new lines.
    Engine()->UpdateInitPlayer();
    Cards()->InitCardListPosition();
}

void BattleState_LineMoveEnd::Start()
{
    Scene()->ChangeBattleState(eSTATE_BATTLESCENE::STATE_TURNSTART);
}

void BattleState_LineMoveEnd::Register(brask::ClassBuilder<BattleState_LineMoveEnd>& c)
{
    c.Name("", "BattleState_LineMoveEnd")
        .Method("Awake", &BattleState_LineMoveEnd::Awake)
        .Method("Start", &BattleState_LineMoveEnd::Start);
}
} // namespace game
