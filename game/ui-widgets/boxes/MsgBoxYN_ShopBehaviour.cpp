/*
 * Opens one shared box for several kinds of shop purchase and sends the request that belongs to
 * the one confirmed. An opening builds a yes action, either a small capture object whose Run holds
 * the purchase's data or a static method found by name, passes it to Open, and then adjusts the
 * description and pictures. Because the same widgets serve each kind, an opening also has to undo
 * what an earlier one hid. On yes, the OnBuy methods build a server message, except for crystal
 * products, which go to the store purchase service.
 */
#include "game/ui-widgets/boxes/MsgBoxYN_ShopBehaviour.h"

#include "game/core/StorePurchaseService.h"
#include "game/dbmanager/DBManager.h"
#include "game/messages/Messages.gen.h"
#include "game/player/CashPriceManager.h"
#include "game/player/ServerLink.h"
#include "game/resources/ResourceManager.h"
#include "game/player/ShopRequests.h" // the shop's requests
#include "game/tables/ShopRows.gen.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
using brask::String;

// The yes actions' captures: each opening makes its own, so reopening the box replaces it.
class ShopBuyGoldCall : public brask::Object
{
    BRASK_CLASS(ShopBuyGoldCall, brask::Object)
public:
    // A reference to the row, not a copy: its id is read when the player presses yes.
    brask::Ref<Gold> m_Row;
    void Run() { MsgBoxYN_ShopBehaviour::OnBuyGold(m_Row.Get()); }
};
class ShopBuyCashCall : public brask::Object
{
    BRASK_CLASS(ShopBuyCashCall, brask::Object)
public:
    // The product's price record id (its crystal row's id).
    int32_t m_Id = 0;
    void Run() { MsgBoxYN_ShopBehaviour::OnBuyCash(m_Id); }
};
class ShopBuyMatchCall : public brask::Object
{
    BRASK_CLASS(ShopBuyMatchCall, brask::Object)
public:
    // A copy of the record as it was when the box opened (plain values only).
    BasicMatchMakret m_Data;
    void Run() { MsgBoxYN_ShopBehaviour::OnBuyMatch(m_Data); }
};

// Binds a new action to the capture object by looking up its method called Run with no parameters.
// Each class used as Call must therefore register Run under that exact name.
template <class Call> System::Action* RunOf(Call* call)
{
    return static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), call, brask_class_get_method_from_name(Call::StaticClass(), "Run", 0)));
}

// Like RunOf, but with no target object, since the method is static. The name must be one that
// Register lists for the box with no parameters.
System::Action* StaticAction(const char* method)
{
    return static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), nullptr,
        brask_class_get_method_from_name(MsgBoxYN_ShopBehaviour::StaticClass(), method, 0)));
}

// Accepts null, so the results of ObjectOf and ParentObjectOf can be passed in directly.
void SetObjectActive(KestoEngine::GameObject* go, bool active)
{
    if (brask::Ref<KestoEngine::GameObject>(go) != nullptr)
        go->SetActive(active);
}

KestoEngine::GameObject* ObjectOf(zunda::UISprite* sprite)
{
    if (brask::Ref<zunda::UISprite>(sprite) == nullptr)
        return nullptr;
    return sprite->get_gameObject();
}

// Gives null both for a missing sprite and for one that has no parent.
KestoEngine::GameObject* ParentObjectOf(zunda::UISprite* sprite)
{
    if (brask::Ref<zunda::UISprite>(sprite) == nullptr)
        return nullptr;
    KestoEngine::Transform* parent = sprite->get_transform()->get_parent();
    return brask::Ref<KestoEngine::Transform>(parent) != nullptr ? parent->get_gameObject() : nullptr;
}

void Send(NetMessage* msg)
{
    ServerLink::ReqSendMsg(msg, false);
}

// The rows of OpenBuyOther that open with an action.
struct OtherRow
{
    eShopCategory category;
    const char* action;
    const char* title;
    const char* desc;
    const char* sprite;
};
// OpenBuyOther scans the whole table and keeps the last match, so a category should have one row.
// The action column holds method names resolved at run time: renaming a method means changing its
// string here and in Register too. The BP category goes with the action and texts named LP.
constexpr OtherRow kOtherRows[] = {
    {eShopCategory::ST, "OnBuyST", "ui_cashshop_st_title", "ui_cashshop_st_popup", "subMenu_shop_02"},
    {eShopCategory::BP, "OnBuyLP", "ui_cashshop_lp_title", "ui_cashshop_lp_popup", "subMenu_shop_03"},
    {eShopCategory::INVENTORY, "OnBuyInventory", "ui_cashshop_inn_title", "ui_cashshop_inn_popup", "subMenu_shop_04"},
};
} // namespace

void MsgBoxYN_ShopBehaviour::OpenBuyGold(Gold* GoldData)
{
    auto* call = brask::NewObject<ShopBuyGoldCall>();
    call->m_Row = GoldData;
    // The description is passed as null because its text needs a number filled in; it is written
    // after Open so that it is the last text put in the label.
    Open(RunOf(call), String::New("ui_cashshop_gold_buy"), nullptr, String::New("ui_cashshop_buy_button"));
    // A null row shows the amount 0 and, further down, leaves the icon's sprite name as it was.
    if (m_DescLabel != nullptr)
        m_DescLabel->set_text(
            boxes::TextWith("ui_cashshop_gold_popup", GoldData != nullptr ? GoldData->get_Gold_number() : 0));
    // Both the parent and the icon are switched on, because OpenBuyMatch hides the parent while
    // OpenBuyOther hides the icon itself; turning on just one could leave the picture hidden.
    SetObjectActive(ParentObjectOf(m_CashIcon.Get()), true);
    SetObjectActive(ObjectOf(m_CashIcon.Get()), true);
    if (m_CashIcon != nullptr && GoldData != nullptr)
    {
        ResourceManager* resources = ResourceManager::get_Instance();
        // The name is set before the scaling call, so that call works on the new picture.
        m_CashIcon->set_spriteName(resources->GetGoldSprName(GoldData->get_Gold_id()));
        resources->SetSpriteOriginScale(m_CashIcon.Get());
    }
    SetObjectActive(ObjectOf(m_OtherIcon.Get()), false);
}

void MsgBoxYN_ShopBehaviour::OpenBuyCash(BasicCash data)
{
    auto* call = brask::NewObject<ShopBuyCashCall>();
    call->m_Id = data.id;
    // The row serves only the description here. Without one the box still opens, and pressing yes
    // then leads to the notice in OnBuyCash.
    crystal* row = DBManager::get_Instance()->GetPurchaseCash(static_cast<int32_t>(data.id));
    Open(RunOf(call), String::New("ui_cashshop_chrono_title"), nullptr, String::New("ui_cashshop_buy_button"));
    if (m_DescLabel != nullptr && row != nullptr)
        m_DescLabel->set_text(boxes::Text(row->get_crystal_text_id()));
    SetObjectActive(ParentObjectOf(m_CashIcon.Get()), true);
    SetObjectActive(ObjectOf(m_CashIcon.Get()), true);
    if (m_CashIcon != nullptr)
    {
        ResourceManager* resources = ResourceManager::get_Instance();
        m_CashIcon->set_spriteName(resources->GetCashSprName(data.id));
        resources->SetSpriteOriginScale(m_CashIcon.Get());
    }
    SetObjectActive(ObjectOf(m_OtherIcon.Get()), false);
}

void MsgBoxYN_ShopBehaviour::OnBuyCash(int32_t id)
{
    // Looked up again on yes rather than captured, so a store price that finished loading while
    // the box was open is taken into account.
    crystal* row = DBManager::get_Instance()->GetPurchaseCash(id);
    StorePurchaseService::Backend& store = StorePurchaseService::Current();
    if (row == nullptr || !row->get_IsiOSPriceLoaded())
    {
        // No price from the store: nothing can be bought, and the player is told so.
        boxes::Notice(store.PurchasesRestricted() ? "ui_inapp_block_purchase_title" : "ui_inapp_break_purchase_title",
                      "");
        return;
    }
    brask::String* product = row->get_product_id();
    // The purchase is started with the product id and the selection id belonging to the same
    // record; no result is handled here.
    store.Buy(product != nullptr ? product->ToUTF8() : std::string(), CashPriceManager::Instance().GetSelectionID(id));
}

void MsgBoxYN_ShopBehaviour::OpenBuyMatch(BasicMatchMakret data)
{
    auto* call = brask::NewObject<ShopBuyMatchCall>();
    call->m_Data = data;
    Open(RunOf(call), String::New("ui_cashshop_quest_complete_title"), nullptr, String::New("ui_cashshop_buy_button"));
    // Price type 1 is paid in gold, 2 in crystals; any other leaves the description as rendered.
    const char* key = data.price_type == 1   ? "ui_cashshop_quest_content_2"
                      : data.price_type == 2 ? "ui_cashshop_quest_content_1"
                                             : nullptr;
    // With price type 2 and price 30, the key ending in content_1 is filled with 30; with price
    // type 3 the key is null and the label is left alone.
    if (key != nullptr && m_DescLabel != nullptr)
        m_DescLabel->set_text(boxes::TextWith(key, data.price));
    // Hiding the parent takes the whole package picture group away, since a match item sets no
    // picture.
    SetObjectActive(ParentObjectOf(m_CashIcon.Get()), false);
}

void MsgBoxYN_ShopBehaviour::OpenBuyOther(eShopCategory category)
{
    // Returns before anything is touched, so a box already on screen keeps its action and
    // contents. Crystal products have their own opening, OpenBuyCash.
    if (category == eShopCategory::CASH)
        return;
    const OtherRow* row = nullptr;
    for (const OtherRow& r : kOtherRows)
        if (r.category == category)
            row = &r;
    // These descriptions need no number, so their keys go straight to Open. A category without a
    // row opens with a null action.
    if (row != nullptr)
        Open(StaticAction(row->action), String::New(row->title), String::New(row->desc));
    else
        Open(nullptr);
    SetObjectActive(ObjectOf(m_CashIcon.Get()), false);
    SetObjectActive(ObjectOf(m_OtherIcon.Get()), true);
    if (m_OtherIcon != nullptr)
    {
        // A category without a row clears the sprite name. The resize follows the name change so
        // that it applies to the new picture.
        m_OtherIcon->set_spriteName(row != nullptr ? String::New(row->sprite) : nullptr);
        m_OtherIcon->MakePixelPerfect();
    }
}

void MsgBoxYN_ShopBehaviour::OnBuyGold(Gold* GoldData)
{
    brask::Ref<Gold> row = GoldData;
    // Only the row's id is passed to the request; the gold amount shown in the box is not.
    Send(BuildBuyGold(row->get_Gold_id()));
}

void MsgBoxYN_ShopBehaviour::OnBuyMatch(BasicMatchMakret data)
{
    // The request is built from the record's index alone, so the price and price type shown in the
    // box are not part of it.
    Send(BuildShopMatch(data.index));
}

void MsgBoxYN_ShopBehaviour::OnBuyST()
{
    Send(BuildShopRefill(eShopCategory::ST));
}

void MsgBoxYN_ShopBehaviour::OnBuyLP()
{
    // The LP action requests a refill of the BP category, in line with its table row.
    Send(BuildShopRefill(eShopCategory::BP));
}

void MsgBoxYN_ShopBehaviour::OnBuyInventory()
{
    Send(BuildShopRefill(eShopCategory::INVENTORY));
}

void MsgBoxYN_ShopBehaviour::OnBuyFriendSlot()
{
    // Takes no category, unlike the three refills above: extending the friend slots has a request
    // of its own.
    Send(BuildShopExtendFriend());
}

void ShopBuyGoldCall::Register(brask::ClassBuilder<ShopBuyGoldCall>& c)
{
    c.Name("", "MsgBoxYN_ShopBehaviour/BuyGoldCall")
        .Field("m_Row", &ShopBuyGoldCall::m_Row)
        .Method("Run", &ShopBuyGoldCall::Run);
}
void ShopBuyCashCall::Register(brask::ClassBuilder<ShopBuyCashCall>& c)
{
    // The captured id is a plain number and is not registered as a field, unlike the gold row,
    // which is an object reference.
    c.Name("", "MsgBoxYN_ShopBehaviour/BuyCashCall").Method("Run", &ShopBuyCashCall::Run);
}
void ShopBuyMatchCall::Register(brask::ClassBuilder<ShopBuyMatchCall>& c)
{
    c.Name("", "MsgBoxYN_ShopBehaviour/BuyMatchCall").Method("Run", &ShopBuyMatchCall::Run);
}

void MsgBoxYN_ShopBehaviour::Register(brask::ClassBuilder<MsgBoxYN_ShopBehaviour>& c)
{
    using Self = MsgBoxYN_ShopBehaviour;
    // The request methods carry the static flag, which fits the null target that StaticAction
    // binds them with.
    constexpr uint32_t kStatic = BRASK_METHOD_PUBLIC | BRASK_METHOD_STATIC;
    // The match record is a plain wire record: OpenBuyMatch and OnBuyMatch are called from C++ only.
    c.Name("", "MsgBoxYN_ShopBehaviour")
        .Field("m_CashIcon", &Self::m_CashIcon)
        .Field("m_OtherIcon", &Self::m_OtherIcon)
        .Method("OpenBuyGold", &Self::OpenBuyGold)
        .Method("OpenBuyOther", &Self::OpenBuyOther)
        .Method("OnBuyGold", &Self::OnBuyGold, kStatic)
        .Method("OnBuyST", &Self::OnBuyST, kStatic)
        .Method("OnBuyLP", &Self::OnBuyLP, kStatic)
        .Method("OnBuyInventory", &Self::OnBuyInventory, kStatic)
        .Method("OnBuyFriendSlot", &Self::OnBuyFriendSlot, kStatic);
}
} // namespace game

BRASK_ENUM_REGISTER(game::eShopCategory)
{
    // Registered with a 32-bit integer as its underlying type.
    c.Name("", "eShopCategory").EnumOf<int32_t>();
}

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxYNShopBehaviourClasses()
{
    brask::ClassOf<MsgBoxYN_ShopBehaviour>();
}
} // namespace game
