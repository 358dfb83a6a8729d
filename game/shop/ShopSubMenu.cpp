#include "game/shop/ShopSubMenu.h"

#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
std::vector<std::string>& ShopSubMenu::Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

void ShopSubMenu::Open(bool flag)
{
    get_gameObject()->SetActive(flag);
}

void ShopSubMenu::Toggle()
{
    Open(!get_IsShow());
}

bool ShopSubMenu::get_IsShow()
{
    return get_gameObject()->get_activeSelf();
}

void ShopSubMenu::OpenBuyCashPage()
{
    Open(true);
    Calls().emplace_back("ShopSubMenu.OpenBuyCashPage");
}

void ShopSubMenu::OpenBuyGoldPage()
{
    Open(true);
    Calls().emplace_back("ShopSubMenu.OpenBuyGoldPage");
}

void ShopSubMenu::Register(brask::ClassBuilder<ShopSubMenu>& c)
{
    using Self = ShopSubMenu;
    c.Name("", "ShopSubMenu")
        .Method("Open", &Self::Open)
        .Method("Toggle", &Self::Toggle)
        .Method("get_IsShow", &Self::get_IsShow)
        .Method("OpenBuyCashPage", &Self::OpenBuyCashPage)
        .Method("OpenBuyGoldPage", &Self::OpenBuyGoldPage);
}
BRASK_REGISTER_AT_STARTUP(ShopSubMenu)
} // namespace game
