#include "game/cards/CardManageSubMenu.h"

#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
void CardManageSubMenu::Open(bool flag, bool /*bImmediate*/)
{
    get_gameObject()->SetActive(flag);
}

void CardManageSubMenu::Toggle()
{
    Open(!get_IsShow(), false);
}

bool CardManageSubMenu::get_IsShow()
{
    return get_gameObject()->get_activeSelf();
}

void CardManageSubMenu::Register(brask::ClassBuilder<CardManageSubMenu>& c)
{
    using Self = CardManageSubMenu;
    c.Name("", "CardManageSubMenu")
        .Method("Open", &Self::Open)
        .Method("Toggle", &Self::Toggle)
        .Method("get_IsShow", &Self::get_IsShow);
}
BRASK_REGISTER_AT_STARTUP(CardManageSubMenu)
} // namespace game
