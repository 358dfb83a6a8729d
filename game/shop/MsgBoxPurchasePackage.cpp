/*
 * Shows one event package as a localized picture with its store price, and starts the purchase.
 * Open waits for the store and then runs ConfirmOpen, which remembers the package id, places the
 * price for the player's language, asks for the picture and shows the box last. The purchase
 * button later reads that remembered id, so it depends on ConfirmOpen having run. Init supplies
 * the base id from which the picture's number is counted.
 */
#include "game/shop/MsgBoxPurchasePackage.h"

#include "game/core/AssetBundleManager.h"
#include "game/core/OptionManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/player/CashPriceManager.h"
#include "game/shop/PackageBoxParts.h"
#include "game/tables/ShopRows.gen.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/bindings/ScriptingFormat.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UITexture.h"

namespace game
{
void MsgBoxPurchasePackage::Ctor()
{
    // The array gets seven slots, indexed by the numeric value of the language.
    m_PricePos = TransformArray::New(kLanguageCount);
}

void MsgBoxPurchasePackage::Init()
{
    if (m_IsInit)
        return;
    // The flag is set before the list is read, so Init does its work once. If the list is null or
    // empty, m_BaseID keeps its value and later calls do not try again.
    m_IsInit = true;
    RowsOf<crystal>* normal = DBManager::get_Instance()->GetPurchaseCashNormalItems();
    // The base is the id of the last normal item. If that is 6, package 8 gets picture number 8 -
    // 6 = 2.
    if (normal != nullptr && normal->get_Count() > 0)
        m_BaseID = normal->get_Item(normal->get_Count() - 1)->get_crystal_id();
}

void MsgBoxPurchasePackage::Open(int32_t packageId)
{
    packagebox::WhenStoreReady(this, [packageId](KestoEngine::ZedaDurerurod* self) {
        brask::Cast<MsgBoxPurchasePackage>(self)->ConfirmOpen(packageId);
    });
}

void MsgBoxPurchasePackage::ConfirmOpen(int32_t packageId)
{
    // Init has to come before the texture name is built, since that subtracts m_BaseID. It runs
    // even for package id 0, which then opens nothing.
    Init();
    if (packageId == 0)
        return;
    m_PackageID = packageId;
    const eLanguage language = OptionManager::get_Instance()->get_KnownLanguage();
    if (brask::IsAlive(m_PackagePrice.Get()))
    {
        brask::Ref<KestoEngine::GameObject> price = m_PackagePrice->get_gameObject();
        price->SetActive(false);
        price->SetActive(true);
        m_PackagePrice->set_text(UIUtil::GetPriceText(DBManager::get_Instance()->GetPurchaseCash(packageId)));
        // The pivot decides which edge of the text stays fixed as the price gets longer: the left
        // one for English, French and German, the right one for the Asian languages. Other
        // languages keep the present pivot.
        switch (language)
        {
            case eLanguage::en:
            case eLanguage::fr:
            case eLanguage::de: m_PackagePrice->set_pivot(zunda::UIWidget::Pivot::Left); break;
            case eLanguage::ko:
            case eLanguage::ja:
            case eLanguage::zh_CN:
            case eLanguage::zh_TW: m_PackagePrice->set_pivot(zunda::UIWidget::Pivot::Right); break;
            default: break;
        }
        // A language without a place of its own keeps the label where it stands.
        const auto index = static_cast<uintptr_t>(language);
        // The cast to unsigned turns a negative language value into a huge index, so the one upper
        // bound rejects both ends. The position is set after the pivot and therefore has the last
        // word on where the label stands.
        if (m_PricePos != nullptr && index < m_PricePos->Length() && brask::IsAlive((*m_PricePos)[index].Get()))
            brask::Ref<KestoEngine::Transform>(m_PackagePrice->get_transform())
                ->set_localPosition((*m_PricePos)[index]->get_localPosition());
    }
    if (brask::IsAlive(m_TexBg.Get()))
    {
        // The picture is switched off before the load is requested, so that the previous package's
        // picture does not show meanwhile. Without a live bundle manager it stays off.
        m_TexBg->set_enabled(false);
        if (AssetBundleManager* bundles = AssetBundleManager::get_Instance(); brask::IsAlive(bundles))
            bundles->ExecutePlayTextureAssetLoad(m_TexBg->get_gameObject(), GetPackageTextureName(packageId - m_BaseID),
                                                 KestoEngine::TypeOfClass(brask::ClassOf<zunda::UITexture>()),
                                                 eASSETSHADER::NONE);
    }
    UIUtil::SetBalance(m_BalanceObj.Get(), m_BalanceValueLabel.Get());
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    CashPriceManager::Instance().IsPackagePopupOpened = true;
}

brask::String* MsgBoxPurchasePackage::GetPackageTextureName(int32_t number)
{
    // Number 2 gives "EVENT_premium_popup02" and number 12 gives "EVENT_premium_popup12".
    brask::String* name = brask::String::New(FormatValues("{0}{1:d2}", std::string(EVENT_POPUP), number));
    OptionManager* options = OptionManager::get_Instance();
    // Korean skips the localizing step and takes the prefix instead, as in
    // "ios_EVENT_premium_popup02". With no option manager the name goes through the localizing
    // step.
    if (options != nullptr && options->get_KnownLanguage() == eLanguage::ko)
        return brask::String::New("ios_" + name->ToUTF8());
    return UIUtil::ConvertToLocalizeSpriteName(name, true);
}

void MsgBoxPurchasePackage::OnClickPurchaseBtn()
{
    // The product is looked up again from the id kept by ConfirmOpen; no product pointer is held
    // between opening and purchase.
    packagebox::BuyProduct(DBManager::get_Instance()->GetPurchaseCash(m_PackageID));
}

void MsgBoxPurchasePackage::OnClickCloseBtn()
{
    // The close button and the device back action both end here. Close itself has an empty body.
    packagebox::OpenFriendPoints();
}

void MsgBoxPurchasePackage::OnEnable()
{
    boxes::RegisterBackKey(this);
}

void MsgBoxPurchasePackage::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void MsgBoxPurchasePackage::Register(brask::ClassBuilder<MsgBoxPurchasePackage>& c)
{
    using Self = MsgBoxPurchasePackage;
    // Ctor is registered as the constructor, which is where m_PricePos gets its array.
    c.Name("", "MsgBoxPurchasePackage")
        .Field("m_TexBg", &Self::m_TexBg)
        .Field("m_PackagePrice", &Self::m_PackagePrice)
        .Field("m_PricePos", &Self::m_PricePos)
        .Field("m_BalanceObj", &Self::m_BalanceObj)
        .Field("m_BalanceValueLabel", &Self::m_BalanceValueLabel)
        .Field("m_IsInit", &Self::m_IsInit, BRASK_FIELD_PRIVATE)
        .Field("m_BaseID", &Self::m_BaseID, BRASK_FIELD_PRIVATE)
        .Field("m_PackageID", &Self::m_PackageID, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("ConfirmOpen", &Self::ConfirmOpen)
        .Method("OnClickPurchaseBtn", &Self::OnClickPurchaseBtn)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("Close", &Self::Close)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxPurchasePackageClasses()
{
    brask::ClassOf<MsgBoxPurchasePackage>();
}
} // namespace game
