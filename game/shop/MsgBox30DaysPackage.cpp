/*
 * Opens, fills and closes the 30-day package box. OpenSafe hands packagebox an action that calls
 * Open on the box, Open leaves ConfirmOpen to packagebox::WhenStoreReady, and ConfirmOpen
 * activates the object and fills it from the package row and the price entry of the row's first
 * product. The box keeps no package data in fields, so what it shows comes from the latest
 * ConfirmOpen.
 */
#include "game/shop/MsgBox30DaysPackage.h"

#include "game/dbmanager/DBManager.h"
#include "game/player/CashPriceManager.h"
#include "game/shop/PackageBoxParts.h"
#include "game/shop/PackageItem.h"
#include "game/shop/PurchaseBottomNoticeBar.h"
#include "game/tables/ShopRows.gen.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"

namespace game
{
void MsgBox30DaysPackageExt::OpenSafe(MsgBox30DaysPackage* msgBox, int32_t packageId)
{
    packagebox::OpenSafeAs<MsgBox30DaysPackage>(msgBox, eSUBSCENE::PACKAGE_30DAYS,
                                                [packageId](MsgBox30DaysPackage* box) { box->Open(packageId); });
}

void MsgBox30DaysPackage::Open(int32_t packageId)
{
    // The callback gets the box back as its base type, hence the cast; only the package id is
    // captured.
    packagebox::WhenStoreReady(this, [packageId](KestoEngine::ZedaDurerurod* self) {
        brask::Cast<MsgBox30DaysPackage>(self)->ConfirmOpen(packageId);
    });
}

void MsgBox30DaysPackage::ConfirmOpen(int32_t packageId)
{
    // Id 0 stands for no package: the object is not activated and nothing on it changes.
    if (packageId == 0)
        return;
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    package* row = DBManager::get_Instance()->GetPackage(packageId);
    // Stays null when the package has no row; the amount labels then keep their earlier text.
    const BasicCash* product =
        row != nullptr ? CashPriceManager::Instance().GetCashPriceInfo(row->get_package_number1()) : nullptr;
    if (product != nullptr)
    {
        // The 64-bit daily amount makes the multiplication 64-bit too. With a bonus of 40 and 300
        // stones, the total label gets 30 * 40 = 1200 and the sticker value 1200 + 300 = 1500.
        const int64_t daily = product->bonus;
        const int64_t total = ThirtyDaysPackageTermDay * daily;
        boxes::SetLabel(m_DailyTotalCrystalCntLabel.Get(), brask::String::New(std::to_string(total)));
        boxes::SetLabel(m_StickerTitleLabel.Get(), boxes::TextWith("ui_crystal_month_package_content6", daily));
        boxes::SetLabel(m_StickerValueLabel.Get(),
                        boxes::TextWith("ui_crystal_month_package_content7", total + product->stone));
    }
    packagebox::PlayFromStart(m_TwSticker.Get());
    // The card is given the product even when it is null, unlike the labels above.
    if (brask::IsAlive(m_Item.Get()))
        m_Item->SetData(product, packagebox::BuyAction(this));
    packagebox::ShowBalanceAndBar(m_BalanceObj.Get(), m_BalanceValueLabel.Get(), m_BottomNoticeBar.Get());
}

void MsgBox30DaysPackage::Close()
{
    packagebox::Unload(eSUBSCENE::PACKAGE_30DAYS);
}

void MsgBox30DaysPackage::OnClickCloseBtn()
{
    // The close button and the back key both end here, while Close unloads the sub-scene directly.
    packagebox::CloseWithFriendPoints(eSUBSCENE::PACKAGE_30DAYS);
}

void MsgBox30DaysPackage::OnEnable()
{
    // Paired with OnDisable, so the registration lasts only while the box is enabled.
    boxes::RegisterBackKey(this);
}

void MsgBox30DaysPackage::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void MsgBox30DaysPackage::Register(brask::ClassBuilder<MsgBox30DaysPackage>& c)
{
    using Self = MsgBox30DaysPackage;
    // Open is not registered under a name; ConfirmOpen is.
    c.Name("", "MsgBox30DaysPackage")
        .Field("m_TwSticker", &Self::m_TwSticker)
        .Field("m_StickerTitleLabel", &Self::m_StickerTitleLabel)
        .Field("m_StickerValueLabel", &Self::m_StickerValueLabel)
        .Field("m_Item", &Self::m_Item)
        .Field("m_DailyTotalCrystalCntLabel", &Self::m_DailyTotalCrystalCntLabel)
        .Field("m_BalanceObj", &Self::m_BalanceObj)
        .Field("m_BalanceValueLabel", &Self::m_BalanceValueLabel)
        .Field("m_BottomNoticeBar", &Self::m_BottomNoticeBar)
        .Method("ConfirmOpen", &Self::ConfirmOpen)
        .Method("Close", &Self::Close)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBox30DaysPackageClasses()
{
    brask::ClassOf<MsgBox30DaysPackage>();
}
} // namespace game
