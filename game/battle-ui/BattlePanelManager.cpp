#include "game/battle-ui/BattlePanelManager.h"

namespace game
{
std::vector<bool>& BattlePanelManager::ZoomEffects()
{
    static std::vector<bool> asked;
    return asked;
}

std::vector<std::string>& BattlePanelManager::Calls()
{
    static std::vector<std::string> asked;
    return asked;
}

void BattlePanelManager::ResetForTests()
{
    Singleton<BattlePanelManager>::ResetForTests();
    ZoomEffects().clear();
    Calls().clear();
}

void BattlePanelManager::EnableZoomEffect(bool bEnable)
{
    ZoomEffects().push_back(bEnable);
}

void BattlePanelManager::ShowNormalAttack(System::Action* /*EndAction*/)
{
    Calls().emplace_back("ShowNormalAttack");
}

void BattlePanelManager::ShowSpecialCounterAttack(bool bAttack)
{
    Calls().push_back(std::string("ShowSpecialCounterAttack ") + (bAttack ? "true" : "false"));
}

void BattlePanelManager::ShowSpeicalCounterByAttackSteal()
{
    Calls().emplace_back("ShowSpeicalCounterByAttackSteal");
}

void BattlePanelManager::ShowSpecialAttackDefense(BattleCard* ShowCard)
{
    m_DefenseCard = ShowCard;
    Calls().emplace_back("ShowSpecialAttackDefense");
}

void BattlePanelManager::ShowActiveSkillInfo(bool bShow, Card* /*CardInfo*/)
{
    Calls().push_back(std::string("ShowActiveSkillInfo ") + (bShow ? "true" : "false"));
}

void BattlePanelManager::ShowGKInfo()
{
    Calls().emplace_back("ShowGKInfo");
}

void BattlePanelManager::SetGKInfo(Card* CardInfo)
{
    m_GKInfoCard = CardInfo;
    Calls().emplace_back("SetGKInfo");
}

void BattlePanelManager::CloseGKInfo()
{
    Calls().emplace_back("CloseGKInfo");
}

void BattlePanelManager::Register(brask::ClassBuilder<BattlePanelManager>& c)
{
    using Self = BattlePanelManager;
    c.Name("", "BattlePanelManager")
        .Method("EnableZoomEffect", &Self::EnableZoomEffect)
        .Method("ShowNormalAttack", &Self::ShowNormalAttack)
        .Method("ShowSpecialCounterAttack", &Self::ShowSpecialCounterAttack)
        .Method("ShowSpeicalCounterByAttackSteal", &Self::ShowSpeicalCounterByAttackSteal)
        .Method("ShowGKInfo", &Self::ShowGKInfo)
        .Method("CloseGKInfo", &Self::CloseGKInfo);
}
} // namespace game
