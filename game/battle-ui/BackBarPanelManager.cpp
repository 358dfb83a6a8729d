#include "game/battle-ui/BackBarPanelManager.h"

#include <algorithm>

namespace game
{
std::vector<std::string>& BackBarPanelManager::Calls()
{
    static std::vector<std::string> asked;
    return asked;
}

std::vector<const void*>& BackBarPanelManager::EnabledSides()
{
    static std::vector<const void*> sides;
    return sides;
}

void BackBarPanelManager::ResetForTests()
{
    Singleton<BackBarPanelManager>::ResetForTests();
    Calls().clear();
    EnabledSides().clear();
}

void BackBarPanelManager::DisableAllCommandBG()
{
    Calls().emplace_back("DisableAllCommandBG");
}

void BackBarPanelManager::SetEnableStatusGK(bool bEnable, User* player)
{
    std::vector<const void*>& sides = EnabledSides();
    auto at = std::find(sides.begin(), sides.end(), static_cast<const void*>(player));
    if (bEnable && at == sides.end())
        sides.push_back(player);
    else if (!bEnable && at != sides.end())
        sides.erase(at);
    Calls().push_back(std::string("SetEnableStatusGK ") + (bEnable ? "true" : "false"));
}

bool BackBarPanelManager::IsEnableStatusGK(User* player)
{
    const std::vector<const void*>& sides = EnabledSides();
    return std::find(sides.begin(), sides.end(), static_cast<const void*>(player)) != sides.end();
}

void BackBarPanelManager::Register(brask::ClassBuilder<BackBarPanelManager>& c)
{
    using Self = BackBarPanelManager;
    c.Name("", "BackBarPanelManager").Method("DisableAllCommandBG", &Self::DisableAllCommandBG);
}
} // namespace game
