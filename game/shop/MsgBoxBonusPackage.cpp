/*
 * Runs the bonus package box, which ends itself when its time is over or no purchase is left.
 * ConfirmOpen stores the end time, activates the object, makes both end checks and only then fills
 * the cards. Afterwards FixedUpdate repeats the time check, while changes of the count and of the
 * first-purchase flag come in through the Ext functions. A true result from either check means
 * that the offer has ended and the caller should do no more with the box.
 */
#include "game/shop/MsgBoxBonusPackage.h"

#include <string>

#include "game/dbmanager/DBManager.h"
#include "game/player/CashPriceManager.h"
#include "game/shop/PackageBoxParts.h"
#include "game/shop/PackageItem.h"
#include "game/shop/PurchaseBottomNoticeBar.h"
#include "game/tables/ShopRows.gen.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"

namespace game
{
void MsgBoxBonusPackageExt::OpenSafe(MsgBoxBonusPackage* msgBox, int32_t packageId, System::DateTime endTime,
                                     int32_t remainCnt)
{
    packagebox::OpenSafeAs<MsgBoxBonusPackage>(
        msgBox, eSUBSCENE::PACKAGE_BONUS,
        [packageId, endTime, remainCnt](MsgBoxBonusPackage* box) { box->Open(packageId, endTime, remainCnt); });
}

bool MsgBoxBonusPackageExt::UpdateRemainCntSafe(MsgBoxBonusPackage* msgBox, int32_t remainCnt)
{
    // True is also what UpdateRemainCnt returns after closing the box, so a caller can treat both
    // cases as no box left to update.
    if (!brask::IsAlive(msgBox))
        return true;
    return msgBox->UpdateRemainCnt(remainCnt);
}

void MsgBoxBonusPackageExt::RefreshFirstPurchaseSafe(MsgBoxBonusPackage* msgBox)
{
    // Without a loaded box nothing is lost, as ConfirmOpen reads the flag again at the next
    // opening.
    if (brask::IsAlive(msgBox))
        msgBox->RefreshFirstPurchase();
}

void MsgBoxBonusPackage::Open(int32_t packageId, System::DateTime endTime, int32_t remainCnt)
{
    packagebox::WhenStoreReady(this, [packageId, endTime, remainCnt](KestoEngine::ZedaDurerurod* self) {
        brask::Cast<MsgBoxBonusPackage>(self)->ConfirmOpen(packageId, endTime, remainCnt);
    });
}

void MsgBoxBonusPackage::ConfirmOpen(int32_t packageId, System::DateTime endTime, int32_t remainCnt)
{
    if (packageId == 0)
        return;
    // Must be set before the object is activated and before UpdateEndTime runs, since both that
    // call and FixedUpdate measure the time left from this field.
    m_EndTime = endTime;
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    CashPriceManager& prices = CashPriceManager::Instance();
    // Raised before the two checks, so it is already set when one of them closes the box.
    prices.IsPackagePopupOpened = true;
    // The order and the short circuit matter: once the time check has closed the box, the count
    // check is not run and cannot close it a second time.
    if (UpdateEndTime() || UpdateRemainCnt(remainCnt))
        return;
    packagebox::ShowBalanceAndBar(m_BalanceObj.Get(), m_BalanceValueLabel.Get(), m_BottomNoticeBar.Get());
    packagebox::PlayFromStart(m_TwSticker.Get());
    package* row = DBManager::get_Instance()->GetPackage(packageId);
    // A missing row gives a null list, and the loop below then fills no card.
    IntList* numbers = row != nullptr ? row->get_package_numbers() : nullptr;
    // Products beyond the box's cards are skipped; cards beyond the products keep the prefab's look.
    for (int32_t i = 0; numbers != nullptr && m_PackageItemList != nullptr && i < numbers->get_Count() &&
                        i < m_PackageItemList->get_Count();
         ++i)
    {
        // Card and product share the index. A destroyed card is skipped together with its product,
        // which does not move on to the next card.
        PackageItem* item = m_PackageItemList->get_Item(i).Get();
        if (brask::IsAlive(item))
            item->SetData(prices.GetCashPriceInfo(numbers->get_Item(i)), packagebox::BuyAction(this), i);
    }
    RefreshFirstPurchase();
}

bool MsgBoxBonusPackage::UpdateRemainCnt(int32_t remainCnt)
{
    // The label is written before the test, so a count of 0 is shown as "0" before the box closes.
    // A count of 3 shows "3", renews the balance and returns false.
    boxes::SetLabel(m_RemainCntLabel.Get(), brask::String::New(std::to_string(remainCnt)));
    if (remainCnt > 0)
    {
        // Renews the balance on count changes that arrive while the box is already open, when
        // ConfirmOpen does not run.
        UIUtil::SetBalance(m_BalanceObj.Get(), m_BalanceValueLabel.Get());
        return false;
    }
    packagebox::StopNoticeAndAskInfo();
    OnClickCloseBtn();
    return true;
}

void MsgBoxBonusPackage::RefreshFirstPurchase()
{
    // The flag is read from CashPriceManager at each call; the box keeps no copy.
    if (brask::IsAlive(m_FirstPurchaseObj.Get()))
        m_FirstPurchaseObj->SetActive(CashPriceManager::Instance().get_IsBonusPackageFirstPurchase());
}

bool MsgBoxBonusPackage::UpdateEndTime()
{
    // The term of 2592000 seconds is 30 * 86400, the full length of the bar. m_RemainShown is
    // handed in each time so that what the label last got is remembered between calls.
    const float value = packagebox::ShowRemainTime(
        m_RemainTimeProgressBar.Get(), m_RemainTimeLabel.Get(), m_EndTime, BonusPackageTermSec,
        "ui_crystal_bonusp_content_1", "ui_crystal_bonusp_content_2", "ui_crystal_bonusp_content_3", m_RemainShown);
    // The id comes from CashPriceManager because the box does not store the packageId it was
    // opened with.
    return packagebox::EndOfferWhenOver(value, CashPriceManager::Instance().BonusPackageID, eSUBSCENE::PACKAGE_BONUS);
}

void MsgBoxBonusPackage::Close()
{
    packagebox::Unload(eSUBSCENE::PACKAGE_BONUS);
}

void MsgBoxBonusPackage::OnClickCloseBtn()
{
    packagebox::CloseWithFriendPoints(eSUBSCENE::PACKAGE_BONUS);
}

void MsgBoxBonusPackage::OnEnable()
{
    boxes::RegisterBackKey(this);
}

void MsgBoxBonusPackage::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void MsgBoxBonusPackage::Register(brask::ClassBuilder<MsgBoxBonusPackage>& c)
{
    using Self = MsgBoxBonusPackage;
    // m_EndTime is registered as private, and m_RemainShown is left out as purely native state.
    c.Name("", "MsgBoxBonusPackage")
        .Field("m_RemainTimeProgressBar", &Self::m_RemainTimeProgressBar)
        .Field("m_RemainTimeLabel", &Self::m_RemainTimeLabel)
        .Field("m_TwSticker", &Self::m_TwSticker)
        .Field("m_RemainCntLabel", &Self::m_RemainCntLabel)
        .Field("m_PackageItemList", &Self::m_PackageItemList)
        .Field("m_FirstPurchaseObj", &Self::m_FirstPurchaseObj)
        .Field("m_BalanceObj", &Self::m_BalanceObj)
        .Field("m_BalanceValueLabel", &Self::m_BalanceValueLabel)
        .Field("m_BottomNoticeBar", &Self::m_BottomNoticeBar)
        .Field("m_MsgboxNotice", &Self::m_MsgboxNotice)
        .Field("m_MsgBox2Btn_dovra", &Self::m_MsgBox2Btn_dovra)
        .Field("m_EndTime", &Self::m_EndTime, BRASK_FIELD_PRIVATE)
        .Method("ConfirmOpen", &Self::ConfirmOpen)
        .Method("UpdateRemainCnt", &Self::UpdateRemainCnt)
        .Method("RefreshFirstPurchase", &Self::RefreshFirstPurchase)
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
void RegisterMsgBoxBonusPackageClasses()
{
    brask::ClassOf<MsgBoxBonusPackage>();
}
} // namespace game
