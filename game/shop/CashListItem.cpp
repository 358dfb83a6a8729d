/*
 * Fills one row of the crystal page from a price record and opens the purchase confirmation when
 * its button is clicked. SetData keeps a copy of the record and whether there was one, and
 * OnClickBuyBtn works from that copy, so a row has to be filled before a click can do anything.
 * Register binds the labels, the icon and the click method to their names.
 */
#include "game/shop/CashListItem.h"

#include "game/dbmanager/DBManager.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/ShopRows.gen.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ShopBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
void CashListItem::SetData(const BasicCash* data, int32_t id)
{
    m_HasInfo = data != nullptr;
    // The record is copied, so the caller's need not outlive the call. Without one, only the id is
    // filled in.
    m_Info = data != nullptr ? *data : BasicCash{};
    if (data == nullptr)
        m_Info.id = static_cast<decltype(m_Info.id)>(id);
    const int64_t stone = m_Info.stone;
    const int64_t bonus = m_Info.bonus;
    boxes::SetLabel(m_CntLabel.Get(), m_HasInfo ? brask::String::New(std::to_string(stone)) : brask::String::New(""));
    boxes::SetLabel(m_CostLabel.Get(), UIUtil::GetPriceText(DBManager::get_Instance()->GetPurchaseCash(id)));
    if (brask::IsAlive(m_CashIcon.Get()))
    {
        ResourceManager* resources = ResourceManager::get_Instance();
        m_CashIcon->set_spriteName(resources->GetCashSprName(id));
        resources->SetSpriteOriginScale(m_CashIcon.Get());
    }
    if (brask::IsAlive(m_DimensionStoneCntLabel.Get()))
    {
        brask::Ref<KestoEngine::GameObject>(m_DimensionStoneCntLabel->get_gameObject())->SetActive(m_HasInfo);
        // This label shows stone and bonus together, while m_CntLabel shows stone alone: 100 and
        // 10 read as 110 here and 100 there.
        if (m_HasInfo)
            UIUtil::SetDimensionStoneCnt(static_cast<uint32_t>(stone + bonus), m_DimensionStoneCntLabel.Get());
    }
    if (!brask::IsAlive(m_ParentBonus.Get()))
        return;
    // Set both ways, so a row filled again hides the bonus of the product it showed before.
    brask::Ref<KestoEngine::GameObject>(m_ParentBonus->get_gameObject())->SetActive(bonus != 0);
    if (bonus == 0)
        return;
    // The child is optional: without a live LabelAdd1 the bonus part is shown with its text
    // unchanged.
    if (KestoEngine::Transform* add = m_ParentBonus->Find(brask::String::New("LabelAdd1")); brask::IsAlive(add))
        boxes::SetLabel(add->get_gameObject()->GetComponent<zunda::UILabel>(),
                        boxes::TextWith("ui_cashshop_chrono_add_2", bonus));
}

void CashListItem::OnClickBuyBtn()
{
    // Without a price record the server has not offered the product.
    if (!m_HasInfo)
        return;
    // If the manager or its shop box is not alive, the click does nothing.
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    if (brask::IsAlive(boxes) && brask::IsAlive(boxes->MsgBoxYN_Shop.Get()))
        boxes->MsgBoxYN_Shop->OpenBuyCash(m_Info);
}

void CashListItem::Register(brask::ClassBuilder<CashListItem>& c)
{
    using Self = CashListItem;
    // The price record is a plain wire record: SetData is called from C++ only.
    c.Name("", "CashListItem")
        .Field("m_CntLabel", &Self::m_CntLabel)
        .Field("m_CashIcon", &Self::m_CashIcon)
        .Field("m_CostLabel", &Self::m_CostLabel)
        .Field("m_ParentBonus", &Self::m_ParentBonus)
        .Field("m_DimensionStoneCntLabel", &Self::m_DimensionStoneCntLabel)
        .Method("OnClickBuyBtn", &Self::OnClickBuyBtn);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterCashListItemClasses()
{
    brask::ClassOf<CashListItem>();
}
} // namespace game
