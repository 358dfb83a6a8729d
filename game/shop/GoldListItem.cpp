/*
 * Fills one row of the gold page from a gold pack and reacts to its buy button. SetData works out
 * the price to pay once, stores it in m_Price and writes the labels; OnClickBuyBtn later compares
 * that stored price with the player's crystals. SetData therefore has to run before a click can
 * mean anything. Label, sprite and object references come from the scene.
 */
#include "game/shop/GoldListItem.h"

#include "game/player/PlayerAssetManager.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/ShopRows.gen.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ShopBehaviour.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// "dailyevent_reward3" with the price grouped by thousands.
brask::String* CrystalPriceText(int32_t price)
{
    // The localized text serves as the pattern, and the grouped price is formatted into it as a
    // string, so word order stays with the translation.
    const std::string pattern = boxes::Text(brask::String::New("dailyevent_reward3"))->ToUTF8();
    return brask::String::New(FormatValues(pattern, UIUtil::ConvertToNumStrWithComma(price)->ToUTF8()));
}

// Switches the whole game object of a component on or off; a null or destroyed component is
// skipped.
void Shown(KestoEngine::Component* part, bool shown)
{
    if (brask::IsAlive(part))
        brask::Ref<KestoEngine::GameObject>(part->get_gameObject())->SetActive(shown);
}
} // namespace

// The cast drops the fraction, so prices round down: 99 becomes 79.2 and then 79. Single precision
// holds whole numbers exactly up to 16,777,216.
int32_t GoldListItem::SalePrice(int32_t price)
{
    const float discount = 1.0f - static_cast<float>(SaleEventPercent) / 100.0f;
    return static_cast<int32_t>(static_cast<float>(price) * discount);
}

// With a null or destroyed pack the row stores the reference and stops, leaving labels and m_Price
// as they were.
void GoldListItem::SetData(Gold* GoldData, bool bSaleEvent)
{
    m_Info = GoldData;
    if (!brask::IsAlive(GoldData))
        return;
    const int32_t price = GoldData->get_Gold_price();
    // The price the label shows is also the one OnClickBuyBtn tests: a pack of 150 costs 120
    // during a sale.
    m_Price = bSaleEvent ? SalePrice(price) : price;
    boxes::SetLabel(m_LabelCount.Get(), UIUtil::ConvertToNumStrWithComma(GoldData->get_Gold_number()));
    boxes::SetLabel(m_LabelCost.Get(), CrystalPriceText(m_Price));
    ResourceManager* resources = ResourceManager::get_Instance();
    if (brask::IsAlive(m_IconGold.Get()))
        m_IconGold->set_spriteName(resources->GetGoldSprName(GoldData->get_Gold_id()));
    Shown(m_ParentBonus.Get(), false);
    // Set in both directions, so a row filled again after the sale loses its sale mark.
    if (brask::IsAlive(m_SaleEventObj.Get()))
        m_SaleEventObj->SetActive(bSaleEvent);
    if (bSaleEvent)
    {
        boxes::SetLabel(m_SaleEventNoticeLabel.Get(), boxes::TextWith("ui_cashshop_gold_sale", SaleEventPercent));
        // Takes the undiscounted local price, not m_Price, which already holds the reduced one.
        boxes::SetLabel(m_SaleEventOriginPriceLabel.Get(), CrystalPriceText(price));
    }
    // Comes after the sprite name is set, so the scale is applied with the new icon in place.
    if (brask::IsAlive(m_IconGold.Get()))
        resources->SetSpriteOriginScale(m_IconGold.Get());
}

void GoldListItem::OnClickBuyBtn()
{
    // Having exactly the price is enough: 120 crystals buy a pack of 120, 119 bring the notice.
    if (PlayerAssetManager::get_Instance().get_Cash() < m_Price)
    {
        boxes::Notice("ui_cashshop_gold_buy", "ui_cashshop_gold_fail");
        return;
    }
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    // The confirmation receives the pack itself; m_Price is used just for the label and the test
    // above. Without a live box the click does nothing.
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxYN_Shop.Get()))
        boxes->MsgBoxYN_Shop->OpenBuyGold(m_Info.Get());
}

void GoldListItem::Register(brask::ClassBuilder<GoldListItem>& c)
{
    using Self = GoldListItem;
    // The first string of Name is the namespace, empty here; the quoted member names are the ones
    // scenes and name lookups use, so renaming a C++ member must leave them alone.
    c.Name("", "GoldListItem")
        .Field("m_LabelCount", &Self::m_LabelCount)
        .Field("m_LabelCost", &Self::m_LabelCost)
        .Field("m_IconGold", &Self::m_IconGold)
        .Field("m_ParentBonus", &Self::m_ParentBonus)
        .Field("m_SaleEventObj", &Self::m_SaleEventObj)
        .Field("m_SaleEventNoticeLabel", &Self::m_SaleEventNoticeLabel)
        .Field("m_SaleEventOriginPriceLabel", &Self::m_SaleEventOriginPriceLabel)
        .Field("m_Info", &Self::m_Info)
        .Field("m_Price", &Self::m_Price)
        .Method("SetData", &Self::SetData)
        .Method("OnClickBuyBtn", &Self::OnClickBuyBtn);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterGoldListItemClasses()
{
    brask::ClassOf<GoldListItem>();
}
} // namespace game
