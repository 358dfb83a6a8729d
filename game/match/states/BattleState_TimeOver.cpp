/*
 * Shows the time-over display in Awake and starts a coroutine in Start that waits before it asks
 * the scene manager for the stage end. The delay lives only in the coroutine, so nothing else here
 * moves the match on.
 */
#include "game/match/states/BattleState_TimeOver.h"

#include "game/match/states/BattleStateSteps.h"
#include "game/core/KeptDelegates.h" // KeptWait

namespace game
{
using namespace statesteps;

void BattleState_TimeOver::Awake()
{
    Panel()->ShowTimeOver();
}

void BattleState_TimeOver::Start()
{
    StartCoroutine(EndTimeOverCoroutine());
}

brask::Enumerator BattleState_TimeOver::EndTimeOverCoroutine()
{
    co_yield KeptWait(EndTimeOver);
    Scene()->ChangeBattleState(eSTATE_BATTLESCENE::STATE_STAGEEND);
}

void BattleState_TimeOver::Register(brask::ClassBuilder<BattleState_TimeOver>& c)
{
    c.Name("", "BattleState_TimeOver")
        .Method("Awake", &BattleState_TimeOver::Awake)
        .Method("Start", &BattleState_TimeOver::Start)
        .Method("EndTimeOverCoroutine", &BattleState_TimeOver::EndTimeOverCoroutine);
}
} // namespace game
