#include "game/shop/MsgBox1YearPackage.h"

#include <cmath>

#include "game/dbmanager/DBManager.h"
#include "game/player/CashPriceManager.h"
#include "game/shop/GachaPerformPage.h" // GachaShipBehaviour
#include "game/shop/PackageBoxParts.h"
#include "game/shop/PackageItem.h"
#include "game/shop/PurchaseBottomNoticeBar.h"
#include "game/tables/BoxesRows.gen.h"
#include "game/tables/ShopRows.gen.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxCardList.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/effects/Shakes.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenAlpha.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UITweener.h"

namespace game
{
namespace
{
constexpr float kShipDelay = 0.5f;
constexpr int32_t kShipRarity = 5;

// A package date (yyyymmdd) at an hour (24 is 00:00 of the next day); false for a date that is
// not one.
bool MomentOf(int32_t date, int32_t hour, System::DateTime& at)
{
    const int32_t year = date / 10000;
    const int32_t month = date / 100 % 100;
    const int32_t day = date % 100;
    if (year < 1 || year > 9998 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 24)
        return false;
    at = System::DateTime::New(year, month, 1).AddDays(day - 1).AddHours(hour);
    return true;
}

// Activates the object and plays every tween under it forward from its start.
void PlayAllUnder(KestoEngine::GameObject* go)
{
    if (!brask::IsAlive(go))
        return;
    go->SetActive(true);
    auto* tweens = go->GetComponentsInChildren<zunda::UITweener>(true);
    for (uintptr_t i = 0; tweens != nullptr && i < tweens->Length(); ++i)
        packagebox::PlayFromStart((*tweens)[i].Get());
}
} // namespace

uint32_t MsgBox1YearPackage::get_PackageTermSec() const
{
    package* row = m_PackInfo.Get();
    System::DateTime start;
    System::DateTime end;
    if (row == nullptr || !MomentOf(row->get_package_start(), row->get_package_start_time(), start) ||
        !MomentOf(row->get_package_end(), row->get_package_end_time(), end) || end.get_Ticks() <= start.get_Ticks())
        return 0;
    return static_cast<uint32_t>((end - start).get_TotalSeconds());
}

void MsgBox1YearPackageExt::OpenSafe(MsgBox1YearPackage* msgBox, int32_t packageId, System::DateTime endTime)
{
    packagebox::OpenSafeAs<MsgBox1YearPackage>(
        msgBox, eSUBSCENE::PACKAGE_1YEAR,
        [packageId, endTime](MsgBox1YearPackage* box) { box->Open(packageId, endTime); });
}

void MsgBox1YearPackage::Open(int32_t packageId, System::DateTime endTime)
{
    packagebox::WhenStoreReady(this, [packageId, endTime](KestoEngine::ZedaDurerurod* self) {
        brask::Cast<MsgBox1YearPackage>(self)->ConfirmOpen(packageId, endTime);
    });
}

void MsgBox1YearPackage::ConfirmOpen(int32_t packageId, System::DateTime endTime)
{
    if (packageId != ONEYEAR_PACK_ID)
        return;
    m_EndTime = endTime;
    DBManager* db = DBManager::get_Instance();
    m_PackInfo = db->GetPackage(ONEYEAR_PACK_ID);
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    CashPriceManager::Instance().IsPackagePopupOpened = true;
    if (UpdateEndTime())
        return;
    const BasicCash* product = m_PackInfo != nullptr
                                   ? CashPriceManager::Instance().GetCashPriceInfo(m_PackInfo->get_package_number1())
                                   : nullptr;
    if (product != nullptr)
    {
        m_CardBox = db->GetBox(static_cast<int32_t>(product->card_box[0]));
        const int64_t n = static_cast<int64_t>(std::ceil(static_cast<double>(product->stone) / 10.0));
        if (brask::IsAlive(m_DimensionStoneBonusLabel.Get()))
        {
            if (product->chawonsuk != 0)
                m_DimensionStoneBonusLabel->set_text(brask::String::New(
                    FormatValues(boxes::Text(brask::String::New("ui_crystal_200m_content2"))->ToUTF8(), n,
                                 static_cast<int64_t>(product->chawonsuk) - n)));
            else
                m_DimensionStoneBonusLabel->set_text(brask::String::New(std::to_string(n)));
        }
    }
    if (brask::IsAlive(m_Item.Get()))
        m_Item->SetData(product, packagebox::BuyAction(this));
    if (brask::IsAlive(m_CardBoxCntLabelEff.Get()) && brask::IsAlive(m_CardBoxCntLabel.Get()))
        m_CardBoxCntLabelEff->set_text(m_CardBoxCntLabel->get_text());
    packagebox::ShowBalanceAndBar(m_BalanceObj.Get(), m_BalanceValueLabel.Get(), m_BottomNoticeBar.Get());
}

bool MsgBox1YearPackage::UpdateEndTime()
{
    const float value = packagebox::ShowRemainTime(
        m_RemainTimeProgressBar.Get(), m_RemainTimeLabel.Get(), m_EndTime, get_PackageTermSec(),
        "ui_crystal_litre_content_1", "ui_crystal_litre_content_2", "ui_crystal_litre_content_3", m_RemainShown);
    return packagebox::EndOfferWhenOver(value, CashPriceManager::Instance().OneYearPackageID, eSUBSCENE::PACKAGE_1YEAR);
}

void MsgBox1YearPackage::Close()
{
    packagebox::Unload(eSUBSCENE::PACKAGE_1YEAR);
}

void MsgBox1YearPackage::OnClickCloseBtn()
{
    packagebox::CloseWithFriendPoints(eSUBSCENE::PACKAGE_1YEAR);
}

void MsgBox1YearPackage::OnClickListBtn()
{
    if (m_CardBox != nullptr && brask::IsAlive(m_MsgBoxCardList.Get()))
        m_MsgBoxCardList->OpenBoxBySeason(m_CardBox.Get());
}

void MsgBox1YearPackage::OnEnable()
{
    boxes::RegisterBackKey(this);
}

void MsgBox1YearPackage::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void MsgBox1YearPackage::Awake()
{
    if (!brask::IsAlive(m_LargeSteamEffObj.Get()))
        return;
    brask::Ref<KestoEngine::Transform> steam = brask::Ref<KestoEngine::Transform>(m_LargeSteamEffObj->get_transform())
                                                   ->Find(brask::String::New("LargeSteamEff"));
    zunda::TweenAlpha* alpha =
        steam != nullptr
            ? brask::Ref<KestoEngine::GameObject>(steam->get_gameObject())->GetComponent<zunda::TweenAlpha>()
            : nullptr;
    if (brask::IsAlive(alpha))
        alpha->onFinished = zunda::UITweener::OnFinished::Create(this, "OnLargeSteamFinished");
}

brask::Enumerator MsgBox1YearPackage::Start()
{
    co_yield KestoEngine::WaitForSeconds::New(kShipDelay);
    auto ship = [this](uintptr_t i, uintptr_t from, const char* splash) {
        if (m_Ships == nullptr || m_ShipStartPoints == nullptr || m_ShipLandingPoints == nullptr ||
            m_Ships->Length() <= i || m_ShipStartPoints->Length() <= from || m_ShipLandingPoints->Length() == 0)
            return;
        GachaShipBehaviour* s = (*m_Ships)[i].Get();
        if (brask::IsAlive(s))
            s->Create(kShipRarity, (*m_ShipStartPoints)[from].Get(), (*m_ShipLandingPoints)[0].Get(), m_Shake.Get(),
                      boxes::ActionOf(this, StaticClass(), splash), 0);
    };
    ship(0, 0, "StartSplashEffect");
    co_yield KestoEngine::WaitForSeconds::New(kShipDelay);
    ship(1, 1, "StartSplashEffect2nd");
}

void MsgBox1YearPackage::StartSplashEffect()
{
    PlayAllUnder(m_LargeSteamEffObj.Get());
}

void MsgBox1YearPackage::StartSplashEffect2nd()
{
    PlayAllUnder(m_LargeSteamEffObj.Get());
    for (uintptr_t i = 0; m_TwListOnCrash != nullptr && i < m_TwListOnCrash->Length(); ++i)
    {
        zunda::UITweener* tween = (*m_TwListOnCrash)[i].Get();
        if (!brask::IsAlive(tween))
            continue;
        brask::Ref<KestoEngine::GameObject>(tween->get_gameObject())->SetActive(true);
        packagebox::PlayFromStart(tween);
    }
}

void MsgBox1YearPackage::OnLargeSteamFinished(zunda::UITweener*)
{
    if (brask::IsAlive(m_LargeSteamEffObj.Get()))
        m_LargeSteamEffObj->SetActive(false);
}

void MsgBox1YearPackage::Register(brask::ClassBuilder<MsgBox1YearPackage>& c)
{
    using Self = MsgBox1YearPackage;
    c.Name("", "MsgBox1YearPackage")
        .Field("m_MsgBoxCardList", &Self::m_MsgBoxCardList)
        .Field("m_RemainTimeProgressBar", &Self::m_RemainTimeProgressBar)
        .Field("m_RemainTimeLabel", &Self::m_RemainTimeLabel)
        .Field("m_Item", &Self::m_Item)
        .Field("m_DimensionStoneBonusLabel", &Self::m_DimensionStoneBonusLabel)
        .Field("m_BuyBtn", &Self::m_BuyBtn)
        .Field("m_Ships", &Self::m_Ships)
        .Field("m_ShipStartPoints", &Self::m_ShipStartPoints)
        .Field("m_ShipLandingPoints", &Self::m_ShipLandingPoints)
        .Field("m_Shake", &Self::m_Shake)
        .Field("m_LargeSteamEffObj", &Self::m_LargeSteamEffObj)
        .Field("m_TwListOnCrash", &Self::m_TwListOnCrash)
        .Field("m_CardBoxCntLabel", &Self::m_CardBoxCntLabel)
        .Field("m_CardBoxCntLabelEff", &Self::m_CardBoxCntLabelEff)
        .Field("m_MsgboxNotice", &Self::m_MsgboxNotice)
        .Field("m_MsgBox2Btn_dovra", &Self::m_MsgBox2Btn_dovra)
        .Field("m_BalanceObj", &Self::m_BalanceObj)
        .Field("m_BalanceValueLabel", &Self::m_BalanceValueLabel)
        .Field("m_BottomNoticeBar", &Self::m_BottomNoticeBar)
        .Field("m_EndTime", &Self::m_EndTime, BRASK_FIELD_PRIVATE)
        .Field("m_PackInfo", &Self::m_PackInfo, BRASK_FIELD_PRIVATE)
        .Field("m_CardBox", &Self::m_CardBox, BRASK_FIELD_PRIVATE)
        .Method("ConfirmOpen", &Self::ConfirmOpen)
        .Method("Close", &Self::Close)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("OnClickListBtn", &Self::OnClickListBtn)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("FixedUpdate", &Self::FixedUpdate)
        .Method("UpdateEndTime", &Self::UpdateEndTime)
        .Method("Awake", &Self::Awake)
        .Method("Start", &Self::Start)
        .Method("StartSplashEffect", &Self::StartSplashEffect)
        .Method("StartSplashEffect2nd", &Self::StartSplashEffect2nd)
        .Method("OnLargeSteamFinished", &Self::OnLargeSteamFinished);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBox1YearPackageClasses()
{
    brask::ClassOf<MsgBox1YearPackage>();
}
} // namespace game
