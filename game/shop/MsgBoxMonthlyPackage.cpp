/*
 * Opens and runs the box of a time-limited monthly offer. A request passes from OpenSafe to Open,
 * which waits for the store, and then to ConfirmOpen, which keeps the end time, shows the box and
 * fills in one of two variants. UpdateEndTime then refreshes the countdown on every FixedUpdate
 * and ends the offer when its time is up. ConfirmOpen has to store the end time before its own
 * first call of UpdateEndTime, because the countdown and the end check both read it.
 */
#include "game/shop/MsgBoxMonthlyPackage.h"

#include "game/dbmanager/DBManager.h"
#include "game/player/CashPriceManager.h"
#include "game/shop/PackageBoxParts.h"
#include "game/shop/PackageItem.h"
#include "game/shop/PurchaseBottomNoticeBar.h"
#include "game/tables/ShopRows.gen.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
void ShowSprite(zunda::UISprite* sprite, bool shown)
{
    // A sprite that is not set or no longer alive is skipped, so a layout without it still opens.
    if (brask::IsAlive(sprite))
        brask::Ref<KestoEngine::GameObject>(sprite->get_gameObject())->SetActive(shown);
}
} // namespace

void MsgBoxMonthlyPackageExt::OpenSafe(MsgBoxMonthlyPackage* msgBox, int32_t packageId, System::DateTime endTime)
{
    packagebox::OpenSafeAs<MsgBoxMonthlyPackage>(
        msgBox, eSUBSCENE::PACKAGE_MONTHLY,
        [packageId, endTime](MsgBoxMonthlyPackage* box) { box->Open(packageId, endTime); });
}

void MsgBoxMonthlyPackage::Open(int32_t packageId, System::DateTime endTime)
{
    // The id and end time are captured by value, so the callback does not depend on Open still
    // running. The helper hands back the base type, hence the cast.
    packagebox::WhenStoreReady(this, [packageId, endTime](KestoEngine::ZedaDurerurod* self) {
        brask::Cast<MsgBoxMonthlyPackage>(self)->ConfirmOpen(packageId, endTime);
    });
}

void MsgBoxMonthlyPackage::ConfirmOpen(int32_t packageId, System::DateTime endTime)
{
    // Ids other than 10 and 11 leave the box untouched: 10 >> 1 and 11 >> 1 are both 5, while 12
    // >> 1 is 6.
    if (!IsMonthlyPackage(packageId))
        return;
    m_EndTime = endTime;
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    CashPriceManager& prices = CashPriceManager::Instance();
    prices.IsPackagePopupOpened = true;
    // An offer that is already over on opening stops here, before the product and balance are
    // filled in.
    if (UpdateEndTime())
        return;
    packagebox::PlayFromStart(m_TwSticker.Get());
    const bool legend = packageId == LEGEND_PACK_ID;
    if (brask::IsAlive(m_TopSpr.Get()))
        m_TopSpr->set_spriteName(brask::String::New(legend ? "package04_title" : "package03_title"));
    // The two sprites exclude each other: package 11 shows the box icon, package 10 the rotating
    // effect.
    ShowSprite(m_LegendBoxIcon.Get(), legend);
    ShowSprite(m_RotateEff.Get(), !legend);
    package* row = DBManager::get_Instance()->GetPackage(packageId);
    // A missing table row gives a null product, which is still handed to the card below.
    const BasicCash* product = row != nullptr ? prices.GetCashPriceInfo(row->get_package_number1()) : nullptr;
    // The legend package's first card is shown elsewhere on the box, the superb package's first
    // card box.
    if (brask::IsAlive(m_Item.Get()))
        m_Item->SetData(product, packagebox::BuyAction(this), 0, legend ? 1 : 0, legend ? 0 : 1);
    packagebox::ShowBalanceAndBar(m_BalanceObj.Get(), m_BalanceValueLabel.Get(), m_BottomNoticeBar.Get());
}

bool MsgBoxMonthlyPackage::UpdateEndTime()
{
    // The term is 432000 seconds, which is 5 * 24 * 3600, the full length the remaining time is
    // measured against.
    const float value = packagebox::ShowRemainTime(
        m_RemainTimeProgressBar.Get(), m_RemainTimeLabel.Get(), m_EndTime, MonthlyPackageTermSec,
        "ui_crystal_litre_content_1", "ui_crystal_litre_content_2", "ui_crystal_litre_content_3", m_RemainShown);
    // True means that the offer has ended. ConfirmOpen uses the result to stop filling the box;
    // FixedUpdate ignores it.
    return packagebox::EndOfferWhenOver(value, CashPriceManager::Instance().MonthlyPackageID,
                                        eSUBSCENE::PACKAGE_MONTHLY);
}

void MsgBoxMonthlyPackage::Close()
{
    packagebox::Unload(eSUBSCENE::PACKAGE_MONTHLY);
}

void MsgBoxMonthlyPackage::OnClickCloseBtn()
{
    // The device back action comes here too, through AppBackButtonClick. Unlike Close, this does
    // not call Unload directly but leaves the closing to the friend points helper.
    packagebox::CloseWithFriendPoints(eSUBSCENE::PACKAGE_MONTHLY);
}

void MsgBoxMonthlyPackage::OnEnable()
{
    boxes::RegisterBackKey(this);
}

void MsgBoxMonthlyPackage::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void MsgBoxMonthlyPackage::Register(brask::ClassBuilder<MsgBoxMonthlyPackage>& c)
{
    using Self = MsgBoxMonthlyPackage;
    // Members are registered under their names as strings, so renaming a member in C++ leaves the
    // registered name as it was. Open and m_RemainShown are not registered.
    c.Name("", "MsgBoxMonthlyPackage")
        .Field("m_TopSpr", &Self::m_TopSpr)
        .Field("m_LegendBoxIcon", &Self::m_LegendBoxIcon)
        .Field("m_RotateEff", &Self::m_RotateEff)
        .Field("m_RemainTimeProgressBar", &Self::m_RemainTimeProgressBar)
        .Field("m_RemainTimeLabel", &Self::m_RemainTimeLabel)
        .Field("m_TwSticker", &Self::m_TwSticker)
        .Field("m_Item", &Self::m_Item)
        .Field("m_MsgboxNotice", &Self::m_MsgboxNotice)
        .Field("m_MsgBox2Btn_dovra", &Self::m_MsgBox2Btn_dovra)
        .Field("m_BalanceObj", &Self::m_BalanceObj)
        .Field("m_BalanceValueLabel", &Self::m_BalanceValueLabel)
        .Field("m_BottomNoticeBar", &Self::m_BottomNoticeBar)
        .Field("m_EndTime", &Self::m_EndTime, BRASK_FIELD_PRIVATE)
        .Method("ConfirmOpen", &Self::ConfirmOpen)
        .Method("Close", &Self::Close)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("UpdateEndTime", &Self::UpdateEndTime);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxMonthlyPackageClasses()
{
    brask::ClassOf<MsgBoxMonthlyPackage>();
}
} // namespace game
