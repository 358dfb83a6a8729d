/*
 * Sets up the kick-off in Start, then leaves the timed part to the StartPlay coroutine. Start
 * clears what was selected on both sides, brings the cards in, builds the action order and creates
 * the passive skills, all in one go. StartPlay waits, sets the gauges and the clock running and
 * changes the state to the fight.
 */
#include "game/match/states/BattleState_Start.h"
#include "game/core/RoadLog.h"

#include "game/match/states/BattleStateSteps.h"
#include "game/core/KeptDelegates.h" // KeptWait

namespace game
{
using namespace statesteps;

void BattleState_Start::Start()
{
    LogState("BattleState_Start");
    RoadEvent("match", "kick-off");
    brask::Ref<Player> user = UserSide();
    brask::Ref<Enemy> rival = RivalSide();
    user->ClearSelectElementList();
    rival->ClearSelectElementList();
    BackBar()->HideKickOffBG();
    brask::Ref<CardPanelManager> cards = Cards();
    // Both sides' cards enter before the action order is built, and the passive skills follow once
    // that order exists.
    cards->CreateLinePushObject();
    cards->CardEnterScene(eCARDPLAYERINDEX::IDX_USER);
    cards->CardEnterScene(eCARDPLAYERINDEX::IDX_RIVAL);
    cards->SetActionOrderList();
    user->CreateStartPassiveSkill();
    rival->CreateStartPassiveSkill();
    StartCoroutine(StartPlay(nullptr));
}

brask::Enumerator BattleState_Start::StartPlay(BattleCard* /*TargetCard*/)
{
    // Whatever follows this yield runs 1.5 s after Start, so no gauge moves while the cards are
    // still coming in.
    co_yield KeptWait(c_fControlStart);
    RunGaugesAndClock();
    // The match's opening is over: the tweens, lines and effects it adds while it plays find
    // their memory ready.
    KestoEngine::ZedaDurerurod::ReserveMemoryForPlay();
    Scene()->ChangeBattleState(eSTATE_BATTLESCENE::STATE_FIGHT);
}

void BattleState_Start::Register(brask::ClassBuilder<BattleState_Start>& c)
{
    c.Name("", "BattleState_Start").Method("Start", &BattleState_Start::Start);
}
} // namespace game
