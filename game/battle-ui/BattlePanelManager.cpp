#include "game/battle-ui/BattlePanelManager.h"

namespace game
{
std::vector<bool>& BattlePanelManager::ZoomEffects()
{
    static std::vector<bool> asked;
    return asked;
}

void BattlePanelManager::ResetForTests()
{
    Singleton<BattlePanelManager>::ResetForTests();
    ZoomEffects().clear();
}

void BattlePanelManager::EnableZoomEffect(bool bEnable)
{
    ZoomEffects().push_back(bEnable);
}

void BattlePanelManager::Register(brask::ClassBuilder<BattlePanelManager>& c)
{
    c.Name("", "BattlePanelManager").Method("EnableZoomEffect", &BattlePanelManager::EnableZoomEffect);
}
} // namespace game
