#include "game/battle-ui/PopupPanelManager.h"

namespace game
{
std::vector<std::string>& PopupPanelManager::Calls()
{
    static std::vector<std::string> asked;
    return asked;
}

void PopupPanelManager::ResetForTests()
{
    Singleton<PopupPanelManager>::ResetForTests();
    Calls().clear();
}

void PopupPanelManager::ShowBattleCardInfoPopup(bool bShow)
{
    m_bShowBattleCardInfo = bShow;
    Calls().push_back(std::string("ShowBattleCardInfoPopup ") + (bShow ? "true" : "false"));
}

void PopupPanelManager::SetBattleCardInfoPopup(Card* CardInfo)
{
    m_BattleCardInfo = CardInfo;
    Calls().emplace_back("SetBattleCardInfoPopup");
}

void PopupPanelManager::Register(brask::ClassBuilder<PopupPanelManager>& c)
{
    using Self = PopupPanelManager;
    c.Name("", "PopupPanelManager")
        .Field("m_bShowBattleCardInfo", &Self::m_bShowBattleCardInfo)
        .Method("ShowBattleCardInfoPopup", &Self::ShowBattleCardInfoPopup)
        .Method("get_IsShowBattleCardInfo", &Self::get_IsShowBattleCardInfo);
}
} // namespace game
