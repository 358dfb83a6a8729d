#pragma once
// ShopSubMenu: the shop sub-menu that pops up from the lobby's main page, in its least form: it
// shows and hides its object, and records the pages it is asked to open (Calls()), which come with
// the shop screens.
#include <string>
#include <vector>

#include "scripting-api/behaviours/Behaviours.h"

namespace game
{
class ShopSubMenu : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ShopSubMenu, KestoEngine::ZedaDurerurod)
public:
    void Open(bool flag);
    void Toggle();
    bool get_IsShow();
    void OpenBuyCashPage();
    void OpenBuyGoldPage();

    static std::vector<std::string>& Calls();
};
} // namespace game
