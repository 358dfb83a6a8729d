/*
 * Passes straight through the moment after a goal. Start resets the engine, hides the goalkeeper
 * marks on both sides and asks the scene for the next state, all in one call with no wait between.
 */
#include "game/match/states/BattleState_GoalEnd.h"

#include "game/match/states/BattleStateSteps.h"

namespace game
{
using namespace statesteps;

void BattleState_GoalEnd::Start()
{
    Engine()->SetInitAfterGoal();
    brask::Ref<BackBarPanelManager> bar = BackBar();
    bar->SetEnableStatusGK(false, UserSide().Get());
    bar->SetEnableStatusGK(false, RivalSide().Get());
    ChangeStateTurnMoveEnd();
}

void BattleState_GoalEnd::ChangeStateTurnMoveEnd()
{
    Scene()->ChangeBattleState(eSTATE_BATTLESCENE::STATE_STAGEEND);
}

void BattleState_GoalEnd::Register(brask::ClassBuilder<BattleState_GoalEnd>& c)
{
    c.Name("", "BattleState_GoalEnd")
        .Method("Start", &BattleState_GoalEnd::Start)
        .Method("ChangeStateTurnMoveEnd", &BattleState_GoalEnd::ChangeStateTurnMoveEnd);
}
} // namespace game
