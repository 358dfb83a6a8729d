#include "game/battle-ui/BattleGuidePopup.h"

#include "game/battle-ui/PopupPanelManager.h"

namespace game
{
void BattleGuidePopup::OnDestroy()
{
    // The manager goes with the scene; a popup destroyed before it clears its cache.
    PopupPanelManager* popups = PopupPanelManager::get_Instance();
    if (popups != nullptr && popups->m_BattleGuidePopup.Get() == this)
        popups->set_BattleGuidePopup(nullptr);
}

void BattleGuidePopup::Register(brask::ClassBuilder<BattleGuidePopup>& c)
{
    c.Name("", "BattleGuidePopup").Method("OnDestroy", &BattleGuidePopup::OnDestroy);
}
} // namespace game
