#include "game/match/CardPanelManager.h"

#include "game/match/BattleCard.h"
#include "game/match/Card.h"
#include "game/match/User.h" // the method table names the side and card classes
#include "scripting-api/gameobjects/Transform.h"

namespace game
{
std::vector<std::string>& CardPanelManager::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void CardPanelManager::ResetForTests()
{
    s_Instance = nullptr;
    Calls().clear();
}

void CardPanelManager::Awake()
{
    s_Instance = this;
}

void CardPanelManager::OnDestroy()
{
    if (s_Instance.Get() == this)
        s_Instance = nullptr;
}

void CardPanelManager::SetStartAllCardATB()
{
    Calls().emplace_back("SetStartAllCardATB");
}

float CardPanelManager::GetLinePushMovePosX(BattleCard* card)
{
    Calls().emplace_back("GetLinePushMovePosX");
    return card->get_transform()->get_localPosition().x;
}

eDETAILPOS CardPanelManager::GetDetailPos(int32_t nIndex, int32_t nCount)
{
    if (nIndex == 0)
        return eDETAILPOS::LEFT;
    if (nIndex == nCount - 1)
        return eDETAILPOS::RIGHT;
    return eDETAILPOS::CENTER;
}

void CardPanelManager::Register(brask::ClassBuilder<CardPanelManager>& c)
{
    using Self = CardPanelManager;
    c.Name("", "CardPanelManager")
        .Field("m_LinePushCard", &Self::m_LinePushCard)
        .Method("Awake", &Self::Awake)
        .Method("OnDestroy", &Self::OnDestroy)
        .Method("SetStartAllCardATB", &Self::SetStartAllCardATB)
        .Method("GetBattleCard", &Self::GetBattleCard)
        .Method("GetLinePushMovePosX", &Self::GetLinePushMovePosX);
}
} // namespace game
