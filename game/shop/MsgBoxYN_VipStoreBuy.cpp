/*
 * Asks the player to confirm a store purchase and sends the request on yes. OpenBuy stores the
 * store row and the optional chosen good, fills the icon, title and price text, and binds OnBuy as
 * the yes action. OnBuy then builds the message from those two stored fields, so they must stay
 * unchanged while the box is up. The title and the text are made differently: the title is passed
 * as a text key, the text as a finished string.
 */
#include "game/shop/MsgBoxYN_VipStoreBuy.h"

#include <string>

#include "game/dbmanager/DBManager.h"
#include "game/messages/VipStoreMessages.gen.h"
#include "game/player/ServerLink.h"
#include "game/shop/MsgBoxSelectItem.h"
#include "game/shop/TransferMarket.h" // BuildBuyVipStore
#include "game/shop/VipStoreSelectItem.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/ShopRows.gen.h"               // Vipstore, Select
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
namespace
{
// The buff item's mail line, in the store's orange.
constexpr const char* kMailLineFormat = "[FE6000]{0}[-]";

std::string TextOf(const char* key)
{
    return DBManager::get_Instance()->GetText(brask::String::New(key))->ToUTF8();
}

// The good's name key: the character's or the item's; none without its row.
brask::String* GoodNameKey(Select* selectItem)
{
    // The key is returned untranslated because OpenBuy passes it on as the title key, unlike the
    // description, which it formats itself.
    DBManager* db = DBManager::get_Instance();
    if (selectItem->get_Sl_category_type() == eSlCategoryType::character)
    {
        Character* row = db->GetCharacter(selectItem->get_Sl_goods_id());
        return row != nullptr ? row->get_Ch_Name_ID() : nullptr;
    }
    if (selectItem->get_Sl_category_type() == eSlCategoryType::item)
    {
        Item* row = db->GetItem(selectItem->get_Sl_goods_id());
        return row != nullptr ? row->get_It_na_id() : nullptr;
    }
    return nullptr;
}
} // namespace

void MsgBoxYN_VipStoreBuy::Ctor()
{
    MsgBoxYNBehaviour::Ctor();
}

void MsgBoxYN_VipStoreBuy::OpenBuy(Vipstore* storeInfo, Select* selectItem)
{
    if (storeInfo == nullptr)
        return;
    // Both are stored even when the good is null; otherwise OnBuy would send the good left from an
    // earlier opening along with a category purchase.
    m_StoreInfo = storeInfo;
    m_SelectItem = selectItem;
    brask::String* titleKey = nullptr;
    if (selectItem != nullptr)
    {
        if (brask::IsAlive(m_TopIconObj.Get()))
            m_TopIconObj->SetActive(true);
        if (brask::IsAlive(m_Item.Get()))
            m_Item->SetData(selectItem);
        titleKey = GoodNameKey(selectItem);
    }
    else
    {
        // Without a good there is nothing for the icon to show, and the box may still have it
        // active from an earlier opening. The item view keeps its old data.
        if (brask::IsAlive(m_TopIconObj.Get()))
            m_TopIconObj->SetActive(false);
        titleKey = storeInfo->get_Vip_category_name();
    }
    // The cost fills the table's text. For a buff item a second line follows: a mail text of "By
    // mail" is appended as a line break and "[FE6000]By mail[-]", whose brackets are the label's
    // colour markup.
    std::string text = FormatValues(TextOf("ui_cashshop_vipsotre_buy_info"), storeInfo->get_Vip_cost());
    // A buff item is delivered by mail.
    if (storeInfo->get_Vip_type() == eVipType::buffitem)
        text += "\n" + FormatValues(kMailLineFormat, TextOf("ui_cashshop_vipsotre_buy_info_mail"));
    // The action is bound by the registered name "OnBuy" with no parameters, so the name here and
    // the one in Register must agree.
    auto* onBuy = static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), this, brask_class_get_method_from_name(StaticClass(), "OnBuy", 0)));
    OpenByFullStrDesc(onBuy, titleKey, brask::String::New(text), nullptr, nullptr, false);
}

void MsgBoxYN_VipStoreBuy::OnBuy()
{
    // The selection box closes before the message is built, so it goes away even when the builder
    // gives null and nothing is sent.
    if (brask::IsAlive(m_MsgBoxSelectItem.Get()) && m_MsgBoxSelectItem->IsOpen())
        m_MsgBoxSelectItem->OnClickCloseBtn();
    // The reply goes to the game server client's handler, which drives the store.
    if (CS_BuyVipStore* msg = BuildBuyVipStore(m_StoreInfo.Get(), m_SelectItem.Get()))
        ServerLink::ReqSendMsg(msg, false);
}

void MsgBoxYN_VipStoreBuy::Register(brask::ClassBuilder<MsgBoxYN_VipStoreBuy>& c)
{
    using Self = MsgBoxYN_VipStoreBuy;
    c.Name("", "MsgBoxYN_VipStoreBuy")
        .Constructor(&Self::Ctor)
        .Field("m_MsgBoxSelectItem", &Self::m_MsgBoxSelectItem)
        .Field("m_TopIconObj", &Self::m_TopIconObj)
        .Field("m_Item", &Self::m_Item)
        .Field("m_StoreInfo", &Self::m_StoreInfo, BRASK_FIELD_PRIVATE)
        .Field("m_SelectItem", &Self::m_SelectItem, BRASK_FIELD_PRIVATE)
        .Method("OnBuy", &Self::OnBuy);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxYNVipStoreBuyClasses()
{
    brask::ClassOf<MsgBoxYN_VipStoreBuy>();
}
} // namespace game
