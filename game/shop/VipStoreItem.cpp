/*
 * Fills one store entry from its category's table row and keeps its buttons in step with the
 * purchases left. Start writes the name and price, then passes the shop state's count to
 * UpdateRemainCnt, which can be called again whenever the count changes. A click goes on to the
 * parent box with the category.
 */
#include "game/shop/VipStoreItem.h"

#include <string>

#include "game/dbmanager/DBManager.h"
#include "game/player/CashPriceManager.h"
#include "game/shop/MsgBoxVipStore.h"
#include "game/tables/ShopRows.gen.h"               // Vipstore
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/services/Debug.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UILabel.h"

namespace game
{
void VipStoreItem::Start()
{
    DBManager* db = DBManager::get_Instance();
    Vipstore* row = db->GetVipStore(m_Index);
    // A missing row is logged and costs only the name and price; the count and buttons below are
    // still set.
    if (row == nullptr)
        KestoEngine::Debug::LogError(brask::String::New("The VIP store entry's category " + std::to_string(m_Index) +
                                                        " has no row; the entry shows no name or price"));
    else
    {
        if (brask::IsAlive(m_NameLabel.Get()))
            m_NameLabel->set_text(db->GetText(row->get_Vip_category_name_Symbol()));
        if (brask::IsAlive(m_PriceLabel.Get()))
            m_PriceLabel->set_text(brask::String::New(std::to_string(row->get_Vip_cost())));
    }
    UpdateRemainCnt(CashPriceManager::Instance().GetVipRemainBuyableCnt(m_Index));
}

void VipStoreItem::UpdateRemainCnt(int32_t remainCnt)
{
    // The two buttons use opposite tests on the same number, so one count never asks for both: 2
    // shows the buy button, while 0 or less shows the bought-out one.
    if (brask::IsAlive(m_BuyBtnObj.Get()))
        m_BuyBtnObj->SetActive(remainCnt > 0);
    if (brask::IsAlive(m_BuyCompleteBtnObj.Get()))
        m_BuyCompleteBtnObj->SetActive(remainCnt <= 0);
    if (brask::IsAlive(m_RemainCntLabel.Get()))
    {
        // The wording comes from the text table, and FormatValues puts the count into its
        // placeholder.
        const std::string format =
            DBManager::get_Instance()->GetText(brask::String::New("ui_cashshop_vipstore_buy_number"))->ToUTF8();
        m_RemainCntLabel->set_text(brask::String::New(FormatValues(format, remainCnt)));
    }
}

void VipStoreItem::OnClickBuyBtn()
{
    // The category is all that is passed on; without a live parent the click does nothing.
    if (brask::IsAlive(m_Parent.Get()))
        m_Parent->OnClickBuyBtn(m_Index);
}

void VipStoreItem::Register(brask::ClassBuilder<VipStoreItem>& c)
{
    using Self = VipStoreItem;
    c.Name("", "VipStoreItem")
        .Field("m_Parent", &Self::m_Parent)
        .Field("m_NameLabel", &Self::m_NameLabel)
        .Field("m_PriceLabel", &Self::m_PriceLabel)
        .Field("m_RemainCntLabel", &Self::m_RemainCntLabel)
        .Field("m_BuyBtnObj", &Self::m_BuyBtnObj)
        .Field("m_BuyCompleteBtnObj", &Self::m_BuyCompleteBtnObj)
        .Field("m_Index", &Self::m_Index)
        .Method("Start", &Self::Start)
        .Method("UpdateRemainCnt", &Self::UpdateRemainCnt)
        .Method("OnClickBuyBtn", &Self::OnClickBuyBtn);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterVipStoreItemClasses()
{
    brask::ClassOf<VipStoreItem>();
}
} // namespace game
