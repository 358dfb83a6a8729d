/*
 * Fills the daily package box, whose layout depends on how many products the package row lists.
 * ConfirmOpen takes the day and the product numbers from the row: several products use the card
 * grid, a single one uses the single card, with an element icon and label colours chosen by the
 * day. The day helpers turn an eDAY into its text and its element, and SetLabelColor turns the
 * element into colours. Closing differs from a plain unload: the close button opens a question box
 * that is given Close as its action.
 */
#include "game/shop/MsgBoxDailyPackage.h"

#include "game/core/AppBackButtonManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/player/CashPriceManager.h"
#include "game/resources/ResourceManager.h"
#include "game/shop/PackageBoxParts.h"
#include "game/shop/PackageItem.h"
#include "game/shop/PurchaseBottomNoticeBar.h"
#include "game/tables/CharactersRows.gen.h" // eChElement
#include "game/tables/ShopRows.gen.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/TweenPosition.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
brask::String* S(const char* text)
{
    return brask::String::New(text);
}

void SetShown(KestoEngine::GameObject* go, bool shown)
{
    // Accepts null or destroyed objects, so callers can pass optional parts of the prefab
    // unchecked.
    if (brask::IsAlive(go))
        go->SetActive(shown);
}

// The label colours of the elements, with 255 alpha.
struct ElementColours
{
    // Colours are bytes from 0 to 255, in the order red, green, blue.
    eChElement element;
    uint8_t colour[3];
    uint8_t effect[3];
};
// Looked up by element, so the order of the rows is free. eChElement::nothing has no row and
// therefore changes no colour.
constexpr ElementColours kElementColours[] = {
    {eChElement::fire, {255, 216, 170}, {145, 5, 5}},       {eChElement::electric, {174, 225, 255}, {6, 58, 165}},
    {eChElement::wind, {234, 255, 1}, {55, 113, 4}},        {eChElement::light, {255, 254, 135}, {133, 81, 15}},
    {eChElement::darkness, {228, 170, 255}, {51, 35, 175}},
};

// Taking a reference to an array of three makes any other length a compile error. The float
// divisor avoids integer division: fire's {255, 216, 170} becomes about (1.0, 0.85, 0.67).
KestoEngine::Color ColourOf(const uint8_t (&rgb)[3])
{
    return KestoEngine::Color(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f);
}
} // namespace

void MsgBoxDailyackageExt::OpenSafe(MsgBoxDailyPackage* msgBox, int32_t packageId)
{
    packagebox::OpenSafeAs<MsgBoxDailyPackage>(msgBox, eSUBSCENE::PACKAGE_DAILY,
                                               [packageId](MsgBoxDailyPackage* box) { box->Open(packageId); });
}

void MsgBoxDailyPackage::Open(int32_t packageId)
{
    packagebox::WhenStoreReady(this, [packageId](KestoEngine::ZedaDurerurod* self) {
        brask::Cast<MsgBoxDailyPackage>(self)->ConfirmOpen(packageId);
    });
}

void MsgBoxDailyPackage::ConfirmOpen(int32_t packageId)
{
    if (packageId == 0)
        return;
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    packagebox::PlayFromStart(m_TwSticker.Get());
    CashPriceManager& prices = CashPriceManager::Instance();
    package* row = DBManager::get_Instance()->GetPackage(packageId);
    // Without a row the day is NONE, for which GetDayStr gives an empty text.
    const eDAY day = row != nullptr ? static_cast<eDAY>(row->get_package_day()) : eDAY::NONE;
    boxes::SetLabel(m_StickerValueLabel.Get(), GetDayStr(day));
    IntList* numbers = row != nullptr ? row->get_package_numbers() : nullptr;
    // A missing row or list counts as 0. Neither layout branch runs then, so both layouts stay as
    // they were, but the balance and the bar are still shown.
    const int32_t count = numbers != nullptr ? numbers->get_Count() : 0;
    if (count > 1)
    {
        SetShown(m_SingularObj.Get(), false);
        SetShown(m_PluralObj.Get(), true);
        boxes::SetLabel(m_NoticeLabel.Get(), boxes::Text(S("ui_crystal_daily_content1")));
        // Runs over the cards, not the products, so that cards left over from a larger package are
        // hidden. With 4 cards and 2 products, cards 0 and 1 are filled and cards 2 and 3 are
        // hidden.
        for (int32_t i = 0; m_PluralItemList != nullptr && i < m_PluralItemList->get_Count(); ++i)
        {
            PackageItem* item = m_PluralItemList->get_Item(i).Get();
            if (!brask::IsAlive(item))
                continue;
            // Also guards the read of numbers below, which has only count entries.
            const bool used = i < count;
            SetShown(brask::Ref<KestoEngine::GameObject>(item->get_gameObject()).Get(), used);
            if (used)
                item->SetData(prices.GetCashPriceInfo(numbers->get_Item(i)), packagebox::BuyAction(this), i);
        }
        if (brask::IsAlive(m_PluralItemGrid.Get()))
        {
            // The cards in use stand centred under the grid's parent.
            m_PluralItemGrid->Reposition();
            // The smaller of cards and products, because products beyond the cards are not shown:
            // 5 products on 3 cards give 3. Centring on 5 would shift the row.
            const int32_t shown = m_PluralItemList != nullptr && m_PluralItemList->get_Count() < count
                                      ? m_PluralItemList->get_Count()
                                      : count;
            brask::Ref<KestoEngine::Transform> at = m_PluralItemGrid->get_transform();
            KestoEngine::Vector3 p = at->get_localPosition();
            // Only x is replaced; y and z keep the values just read from the transform.
            p.x = UIUtil::GetFirstPositionByCenterAlign(0.0f, m_PluralItemGrid->cellWidth, shown, 0.0f);
            at->set_localPosition(p);
        }
    }
    else if (count == 1)
    {
        SetShown(m_SingularObj.Get(), true);
        SetShown(m_PluralObj.Get(), false);
        boxes::SetLabel(m_NoticeLabel.Get(), boxes::Text(S("ui_crystal_daily_content3")));
        if (brask::IsAlive(m_SingularItem.Get()))
            m_SingularItem->SetData(prices.GetCashPriceInfo(numbers->get_Item(0)), packagebox::BuyAction(this));
        // On Wednesday, for example, the element is electric, which sets its icon and gives the
        // label the colour {174, 225, 255}. On Saturday and Sunday the weekday part is hidden
        // instead, as it may still be visible from an earlier opening.
        if (IsWeekday(day))
        {
            SetShown(m_WeekdayObj.Get(), true);
            const eChElement element = GetElement(day);
            if (brask::IsAlive(m_Element.Get()))
                m_Element->set_spriteName(ResourceManager::get_Instance()->GetElementIconSprName(element));
            SetLabelColor(element, m_CardBoxNameLabel.Get());
        }
        else
            SetShown(m_WeekdayObj.Get(), false);
    }
    packagebox::ShowBalanceAndBar(m_BalanceObj.Get(), m_BalanceValueLabel.Get(), m_BottomNoticeBar.Get());
}

brask::String* MsgBoxDailyPackage::GetDayStr(eDAY day)
{
    const char* key = nullptr;
    switch (day)
    {
        case eDAY::MON: key = "ui_crystal_daily_day1"; break;
        case eDAY::TUES: key = "ui_crystal_daily_day2"; break;
        case eDAY::WED: key = "ui_crystal_daily_day3"; break;
        case eDAY::THURS: key = "ui_crystal_daily_day4"; break;
        case eDAY::FRI: key = "ui_crystal_daily_day5"; break;
        case eDAY::SAT: key = "ui_crystal_daily_day6"; break;
        case eDAY::SUN: key = "ui_crystal_daily_day7"; break;
        // Returns at once, so the null key never reaches S below.
        default: return S("");
    }
    return boxes::Text(S(key));
}

bool MsgBoxDailyPackage::IsWeekday(eDAY day)
{
    return day != eDAY::SUN && day != eDAY::SAT;
}

eChElement MsgBoxDailyPackage::GetElement(eDAY day)
{
    // Saturday and Sunday have no element and fall to the default.
    switch (day)
    {
        case eDAY::MON: return eChElement::darkness;
        case eDAY::TUES: return eChElement::fire;
        case eDAY::WED: return eChElement::electric;
        case eDAY::THURS: return eChElement::wind;
        case eDAY::FRI: return eChElement::light;
        default: return eChElement::nothing;
    }
}

void MsgBoxDailyPackage::SetLabelColor(eChElement element, zunda::UILabel* label)
{
    if (!brask::IsAlive(label))
        return;
    // Each element has one row, so at most one pair of colours is applied even though the loop
    // runs on after a match.
    for (const ElementColours& c : kElementColours)
        if (c.element == element)
        {
            label->set_color(ColourOf(c.colour));
            label->set_effectColor(ColourOf(c.effect));
        }
}

void MsgBoxDailyPackage::Close()
{
    packagebox::Unload(eSUBSCENE::PACKAGE_DAILY);
}

void MsgBoxDailyPackage::OnClickCloseBtn()
{
    // Nothing is unloaded here; the question box receives an action bound to Close by its
    // registered name.
    if (brask::IsAlive(m_MsgboxYN.Get()))
        m_MsgboxYN->Open(boxes::ActionOf(this, StaticClass(), "Close"), S("ui_crystal_popup_daily"),
                         S("ui_crystal_popup_content1"), S("ui_wifi_yes"), S("ui_wifi_no"));
}

void MsgBoxDailyPackage::AppBackButtonClick()
{
    // The click only opens the question and this box stays loaded, so the manager's waiting state
    // is cleared afterwards. The manager may be null, in which case that step is skipped.
    OnClickCloseBtn();
    if (AppBackButtonManager* back = AppBackButtonManager::get_Instance())
        back->set_Waiting(false);
}

void MsgBoxDailyPackage::OnEnable()
{
    // Lasts until OnDisable, so the box is registered for the back key only while enabled.
    boxes::RegisterBackKey(this);
}

void MsgBoxDailyPackage::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void MsgBoxDailyPackage::Register(brask::ClassBuilder<MsgBoxDailyPackage>& c)
{
    using Self = MsgBoxDailyPackage;
    // "Close" must stay registered under exactly this name, because OnClickCloseBtn binds its
    // action by that string and the compiler cannot notice a mismatch.
    c.Name("", "MsgBoxDailyPackage")
        .Field("m_NoticeLabel", &Self::m_NoticeLabel)
        .Field("m_TwSticker", &Self::m_TwSticker)
        .Field("m_StickerValueLabel", &Self::m_StickerValueLabel)
        .Field("m_SingularObj", &Self::m_SingularObj)
        .Field("m_SingularItem", &Self::m_SingularItem)
        .Field("m_WeekdayObj", &Self::m_WeekdayObj)
        .Field("m_Element", &Self::m_Element)
        .Field("m_CardBoxNameLabel", &Self::m_CardBoxNameLabel)
        .Field("m_PluralObj", &Self::m_PluralObj)
        .Field("m_PluralItemGrid", &Self::m_PluralItemGrid)
        .Field("m_PluralItemList", &Self::m_PluralItemList)
        .Field("m_MsgboxYN", &Self::m_MsgboxYN)
        .Field("m_MsgboxNotice", &Self::m_MsgboxNotice)
        .Field("m_MsgBox2Btn_dovra", &Self::m_MsgBox2Btn_dovra)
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
void RegisterMsgBoxDailyPackageClasses()
{
    brask::ClassOf<MsgBoxDailyPackage>();
}
} // namespace game
