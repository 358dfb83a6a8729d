/*
 * Keeps the purchase page on the back-button manager's list for as long as its object is enabled.
 * OnEnable adds the page, OnDisable takes it off, and a back press is passed on to the menu in
 * m_ShopSubMenu, if that is still alive.
 */
#include "game/shop/BuyCashPage.h"

#include "game/core/AppBackButtonManager.h"
#include "game/shop/ShopSubMenu.h"

namespace game
{
namespace
{
// Gives null for a destroyed manager as well as a missing one, so callers need just one null test.
AppBackButtonManager* BackKeys()
{
    AppBackButtonManager* back = AppBackButtonManager::get_Instance();
    return brask::IsAlive(back) ? back : nullptr;
}
} // namespace

void BuyCashPage::OnEnable()
{
    // The IsHaveObject test keeps a second enable from listing the page twice.
    if (AppBackButtonManager* back = BackKeys(); back != nullptr && !back->IsHaveObject(this))
        back->AddObject(this);
}

void BuyCashPage::OnDisable()
{
    if (AppBackButtonManager* back = BackKeys())
        back->RemoveObject(this);
}

void BuyCashPage::AppBackButtonClick()
{
    if (brask::IsAlive(m_ShopSubMenu.Get()))
        m_ShopSubMenu->OnClickBackBtn();
}

void BuyCashPage::Register(brask::ClassBuilder<BuyCashPage>& c)
{
    using Self = BuyCashPage;
    c.Name("", "BuyCashPage")
        .Field("m_ShopSubMenu", &Self::m_ShopSubMenu)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterBuyCashPageClasses()
{
    brask::ClassOf<BuyCashPage>();
}
} // namespace game
