/*
 * Plays the goal cut-in with a stored reward and then passes control back to the match. SetGoal
 * has to run between the creation of the component and its Start, because Start reads the three
 * values once.
 */
#include "game/battle-ui/BattleSWFState_Goal.h"

#include "game/battle-ui/SWFPanelManager.h"
#include "game/battle-ui/SequenceSteps.h"
#include "game/match/BattleSceneManager.h"

namespace game
{
void BattleSWFState_Goal::SetGoal(int32_t rarity, uint8_t GoalRewardType, int32_t GoalRewardId)
{
    m_GoalRewardRarity = rarity;
    m_GoalRewardType = GoalRewardType;
    m_GoalRewardId = GoalRewardId;
}

// The cut-in's end is bound by name to EndGoalEffect, which carries the sequence on; nothing here
// waits for it.
void BattleSWFState_Goal::Start()
{
    brask::Ref<SWFPanelManager>(SWFPanelManager::get_Instance())
        ->PlayGoalEffect(m_GoalRewardRarity, m_GoalRewardType, m_GoalRewardId, steps::ActionOf(this, "EndGoalEffect"));
    brask::Ref<BattleSceneManager>(BattleSceneManager::get_Instance())->ShowGoalSWF = true;
}

// The order matters: the effect is stopped while this state is still current, the panel goes to
// rest, and the match leaves for its goal-end state last.
void BattleSWFState_Goal::EndGoalEffect()
{
    brask::Ref<SWFPanelManager> cutIns = SWFPanelManager::get_Instance();
    cutIns->StopGoalEffect();
    // The rest state replaces this component at once; from here on only the scene singletons are
    // used (the collected object itself stays valid while this call runs).
    cutIns->ChangeSWFState(eBATTLESWFSTATE::SWF_NORMAL);
    brask::Ref<BattleSceneManager>(BattleSceneManager::get_Instance())
        ->ChangeBattleState(eSTATE_BATTLESCENE::STATE_GOALEND);
}

void BattleSWFState_Goal::Register(brask::ClassBuilder<BattleSWFState_Goal>& c)
{
    using Self = BattleSWFState_Goal;
    c.Name("", "BattleSWFState_Goal")
        .Field("m_GoalRewardRarity", &Self::m_GoalRewardRarity)
        .Field("m_GoalRewardType", &Self::m_GoalRewardType)
        .Field("m_GoalRewardId", &Self::m_GoalRewardId)
        .Method("SetGoal", &Self::SetGoal)
        .Method("Start", &Self::Start)
        .Method("EndGoalEffect", &Self::EndGoalEffect);
}
} // namespace game
