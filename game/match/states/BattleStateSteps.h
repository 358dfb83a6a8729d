#pragma once
// What the battle states share: the match scene's managers (a missing one raises the runtime's
// null-reference error, which the dispatch of the state's message catches and reports), the two
// sides of BattleInfo, the side questions, the revival of a card to its respawn HP, the command
// backdrops of an action and the one-shot sounds.
#include "game/battle-ui/BackBarPanelManager.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/battle-ui/BattlePanelManager.h"
#include "game/battle-ui/PopupPanelManager.h"
#include "game/battle-ui/SWFPanelManager.h"
#include "game/match/BattleAI.h"
#include "game/match/BattleAutoAIManager.h"
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/CardPanelManager.h"
#include "game/match/CommandPanelManager.h"
#include "game/match/User.h"
#include "stand-ins/brask/Brask.h"

namespace game::statesteps
{
template <class T> brask::Ref<T> Required(T* instance)
{
    return brask::Ref<T>(instance);
}
inline brask::Ref<BattleSceneManager> Scene()
{
    return Required(BattleSceneManager::get_Instance());
}
inline brask::Ref<BattlePlayManager> Engine()
{
    return Required(BattlePlayManager::get_Instance());
}
inline brask::Ref<CardPanelManager> Cards()
{
    return Required(CardPanelManager::get_Instance());
}
inline brask::Ref<BackBarPanelManager> BackBar()
{
    return Required(BackBarPanelManager::get_Instance());
}
inline brask::Ref<BattlePanelManager> Panel()
{
    return Required(BattlePanelManager::get_Instance());
}
inline brask::Ref<SWFPanelManager> CutIns()
{
    return Required(SWFPanelManager::get_Instance());
}
inline brask::Ref<PopupPanelManager> Popups()
{
    return Required(PopupPanelManager::get_Instance());
}
inline brask::Ref<CommandPanelManager> Commands()
{
    return Required(CommandPanelManager::get_Instance());
}
inline brask::Ref<BattleAIManager> Computer()
{
    return Required(BattleAIManager::get_Instance());
}
inline brask::Ref<BattleAutoAIManager> AutoPlay()
{
    return Required(BattleAutoAIManager::get_Instance());
}
inline brask::Ref<Player> UserSide()
{
    return Required(BattleInfo::get_Instance()->get_UserPlayer());
}
inline brask::Ref<Enemy> RivalSide()
{
    return Required(BattleInfo::get_Instance()->get_RivalPlayer());
}

// Whether the side is the player's (a Player).
bool IsUser(User* side);
// The side of the ball holder's card view.
User* BallSide();
// Stops or starts both the gauges and the match clock.
void StopGaugesAndClock();
void RunGaugesAndClock();
// A card brought back to its respawn HP, its view's HP display and status refreshed; nothing
// without a view of the side showing it.
void Revive(User* side, Card* card);
// On the forward line with no target: the enemy keeper of `side`, revived, becomes the only
// target (marked and added to the target list).
void TargetEnemyKeeper(User* side);
// The command backdrop of the acting view's side and, when the targets have a leader, of the
// leader's side.
void ShowCommandBackdrops(BattleCard* ActionCard);
// The sound once.
void PlayOnce(const char* sound);
// Writes the state's name as its log line.
void LogState(const char* name);
} // namespace game::statesteps
