#pragma once
// BuyCashPage: on the shop's purchase page, which hands the device back button to the menu.
#include "scripting-api/behaviours/Behaviours.h"

namespace game
{
class ShopSubMenu;

// The purchase page's own back-button registration: while its object is enabled the device back
// button closes the page the menu shows.
class BuyCashPage : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BuyCashPage, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<ShopSubMenu> m_ShopSubMenu;

    void OnEnable();
    void OnDisable();
    void AppBackButtonClick();
};
} // namespace game
