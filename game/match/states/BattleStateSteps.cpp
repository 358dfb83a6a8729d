#include "game/match/states/BattleStateSteps.h"

#include "game/core/CSoundManager.h"
#include "game/core/UIValues.h" // KeptName
#include "game/match/Card.h"
#include "game/player/InvenCard.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Debug.h"

namespace game::statesteps
{
bool IsUser(User* side)
{
    return side != nullptr && side->GetClass()->IsSubclassOf(Player::StaticClass());
}

User* BallSide()
{
    brask::Ref<BattleCard> holder = Engine()->get_BallOwnCard();
    return holder->m_Owner.Get();
}

void StopGaugesAndClock()
{
    Cards()->SetStopAllCardATB();
    Engine()->SetRoundTick(false);
}

void RunGaugesAndClock()
{
    Cards()->SetStartAllCardATB();
    Engine()->SetRoundTick(true);
}

void Revive(User* side, Card* card)
{
    if (card == nullptr)
        return;
    BattleCard* view = Cards()->GetBattleCard(side, card);
    if (view == nullptr)
        return;
    card->set_HP(static_cast<float>(Engine()->GetRespawnHP(card)));
    view->InitUpdateHP();
    view->UpdateStatus();
}

void TargetEnemyKeeper(User* side)
{
    brask::Ref<User> enemy = Engine()->GetEnemyUser(side);
    Card* keeper = enemy->GetFormationCard(eBATTLEPLAY_POSITION::POS_GK, 0);
    if (keeper == nullptr)
        return;
    brask::Ref<CardPanelManager> cards = Cards();
    BattleCard* view = cards->GetBattleCard(enemy.Get(), keeper);
    if (view == nullptr)
        return;
    keeper->set_HP(static_cast<float>(Engine()->GetRespawnHP(keeper)));
    view->SetEnableTarget();
    view->InitUpdateHP();
    view->UpdateStatus();
    cards->m_TargetObjectList->Add(view->get_gameObject());
}

void ShowCommandBackdrops(BattleCard* ActionCard)
{
    brask::Ref<BattleCard> acting = ActionCard;
    brask::Ref<BackBarPanelManager> bar = BackBar();
    bar->EnableCommandBG(acting->m_Owner.Get(), true, RawOf(acting->m_CardInfo->data), nullptr);
    if (BattleCard* leader = Cards()->GetTargetListLeaderCard())
        bar->EnableCommandBG(leader->m_Owner.Get(), true, RawOf(brask::Ref<Card>(leader->m_CardInfo)->data), nullptr);
}

void PlayOnce(const char* sound)
{
    if (CSoundManager* sounds = CSoundManager::get_Instance())
        sounds->PlaySound(uivalues::KeptName(sound), true);
}

void LogState(const char* name)
{
    KestoEngine::Debug::Log(uivalues::KeptName(name));
}
} // namespace game::statesteps
