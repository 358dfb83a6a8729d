/*
 * Plays the long-pass cut-in on waking and, at its end, stops it, rests the panel and moves the
 * match on. The ball owner must be set in BattlePlayManager before this state is entered, since
 * Awake reads it at once.
 */
#include "game/battle-ui/BattleSWFState_LongPass.h"

#include "game/battle-ui/SWFPanelManager.h"
#include "game/battle-ui/SequenceSteps.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"

namespace game
{
void BattleSWFState_LongPass::Awake()
{
    brask::Ref<SWFPanelManager>(SWFPanelManager::get_Instance())
        ->PlayBattleLongPass(brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->get_BallOwnCard(),
                             steps::ActionOf(this, "EndBattleLongPass"));
}

// Reached through the name string given in Awake, so that string, this method and its entry in
// Register have to agree.
void BattleSWFState_LongPass::EndBattleLongPass()
{
    brask::Ref<SWFPanelManager> cutIns = SWFPanelManager::get_Instance();
    cutIns->StopBattleLongPass();
    // The rest state replaces this component at once: only the scene singletons follow.
    cutIns->ChangeSWFState(eBATTLESWFSTATE::SWF_NORMAL);
    brask::Ref<BattleSceneManager>(BattleSceneManager::get_Instance())
        ->ChangeBattleState(eSTATE_BATTLESCENE::STATE_LONGPASSMOVEEND);
}

void BattleSWFState_LongPass::Register(brask::ClassBuilder<BattleSWFState_LongPass>& c)
{
    using Self = BattleSWFState_LongPass;
    c.Name("", "BattleSWFState_LongPass")
        .Method("Awake", &Self::Awake)
        .Method("EndBattleLongPass", &Self::EndBattleLongPass);
}
} // namespace game
