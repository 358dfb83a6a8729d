#include "game/match/states/BattleState_LongPassMove.h"

#include "game/battle-ui/BattleInfo.h"
#include "game/match/BattleAI.h" // BattleAIManager
#include "game/match/BattlePlayManager.h"
#include "game/match/CardPanelManager.h"
#include "game/match/User.h"

namespace game
{
void BattleState_LongPassMove::SetMoveInCardByLongPass()
{
    brask::Ref<BattlePlayManager>(BattlePlayManager::get_Instance())->UpdateInitPlayer();
    brask::Ref<CardPanelManager> panel = CardPanelManager::get_Instance();
    panel->InitCardListPosition();
    brask::Ref<BattleInfo> info = BattleInfo::get_Instance();
    brask::Ref<User> user = static_cast<User*>(info->get_UserPlayer());
    brask::Ref<User> rival = static_cast<User*>(info->get_RivalPlayer());
    panel->SetPlayerCardObject(user.Get());
    panel->SetPlayerCardObject(rival.Get());
    user->AllCardsClearEffectShow();
    panel->MoveInByLongPass(user.Get());
    panel->MoveInByLongPass(rival.Get());
    brask::Ref<BattleAIManager> computer = BattleAIManager::get_Instance();
    computer->Initialize();
    computer->CreateAI(user.Get());
    computer->CreateAI(rival.Get());
}

void BattleState_LongPassMove::Register(brask::ClassBuilder<BattleState_LongPassMove>& c)
{
    using Self = BattleState_LongPassMove;
    c.Name("", "BattleState_LongPassMove").Method("SetMoveInCardByLongPass", &Self::SetMoveInCardByLongPass);
}
} // namespace game
