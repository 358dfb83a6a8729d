/*
 * Fills a package card from one product record and hands that same product on when the buy button
 * is clicked. SetData keeps a copy of the record and the box's action, writes the labels, then
 * gives each good to a slot routine. Those routines share one pattern: SetActiveWithValue shows or
 * hides the slot, and only a shown slot has its children looked up by path and written.
 * OnClickBuyBtn later passes the kept copy to the kept action.
 */
#include "game/shop/PackageItem.h"

#include <string>

#include "game/dbmanager/DBManager.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/CharactersRows.gen.h"
#include "game/tables/ShopRows.gen.h"
#include "game/ui-widgets/UIUtil.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/controls/UIGridExt.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"

namespace game
{
namespace
{
// Gives null both for a dead slot and for a path that matches nothing, so callers need a single
// test. A path may go down several levels, as "Buff/LabelDay" does.
KestoEngine::Transform* Child(KestoEngine::GameObject* slot, const char* path)
{
    if (!brask::IsAlive(slot))
        return nullptr;
    KestoEngine::Transform* found = slot->get_transform()->Find(brask::String::New(path));
    return brask::IsAlive(found) ? found : nullptr;
}

// A slot without the named child is passed over, so a prefab may leave out labels it does not use.
void SetChildLabel(KestoEngine::GameObject* slot, const char* path, brask::String* text)
{
    if (KestoEngine::Transform* at = Child(slot, path))
        boxes::SetLabel(at->get_gameObject()->GetComponent<zunda::UILabel>(), text);
}

brask::String* Times(int64_t count)
{
    // A count of 3 reads "*3".
    return brask::String::New(FormatValues("*{0}", count));
}

brask::String* Number(int64_t value)
{
    return brask::String::New(std::to_string(value));
}

// A box slot: shown with its count and the box's name, the text of the key `nameKey` makes with
// the box id.
void SetBox(KestoEngine::GameObject* slot, int32_t boxId, int64_t count, const char* nameKey)
{
    // A count of 0 hides the slot and ends here. Otherwise box id 12 with the key
    // "box_name_item_{0}" shows the text of "box_name_item_12".
    if (!PackageItem::SetActiveWithValue(slot, count))
        return;
    SetChildLabel(slot, "CntLabel", Times(count));
    PackageItem::SetNameText(slot, boxes::Text(brask::String::New(FormatValues(nameKey, boxId))));
}

// The slots of `list` from `start` on take the entries of `ids` with their `counts`.
template <class Id, class Count, size_t N, class Set>
void FillSlots(PackageItem::ObjectList* list, int32_t start, const Id (&ids)[N], const Count (&counts)[N], Set set)
{
    // Stops at the end of the list or of the arrays, whichever comes first. With 5 slots, start 3
    // and 4 entries, slots 3 and 4 take entries 0 and 1, and the other two entries are not shown.
    // Slots outside that range keep their state; a null list does nothing.
    for (int32_t i = 0; list != nullptr && start + i < list->get_Count() && i < static_cast<int32_t>(N); ++i)
        set(list->get_Item(start + i), static_cast<int32_t>(ids[i]), static_cast<int64_t>(counts[i]));
}
} // namespace

// `fn` is a plain function pointer and cannot carry captured state, so whatever it needs must be
// reached through `target` or the product.
PackageBuyAction* PackageBuyAction::New(brask::Object* target, Fn fn)
{
    auto* action = brask::NewObject<PackageBuyAction>();
    action->m_Target = target;
    action->m_Fn = fn;
    return action;
}

void PackageBuyAction::Invoke(const BasicCash& info)
{
    // An action made with a null function does nothing when invoked.
    if (m_Fn != nullptr)
        m_Fn(m_Target.Get(), info);
}

void PackageItem::Ctor()
{
    m_CardObjList = ObjectList::New();
    m_ItemBoxObjList = ObjectList::New();
    m_CardBoxObjList = ObjectList::New();
}

void PackageItem::SetData(const BasicCash* info, PackageBuyAction* onBuyFunc, int32_t idx, int32_t cardStartIdx,
                          int32_t cardBoxStartIdx, int32_t itemBoxStartIdx)
{
    // The flag alone marks the card as empty: after a null `info` the old record, labels and
    // action are still there, but OnClickBuyBtn no longer fires.
    m_HasItemInfo = info != nullptr;
    if (info == nullptr)
        return;
    // Kept by value, so the caller's record need not outlive this call.
    m_ItemInfo = *info;
    m_OnBuyFunc = onBuyFunc;
    // `idx` counts from 0 and the card from 1, so idx 0 shows "1".
    if (brask::IsAlive(m_SetNumLabel.Get()))
        m_SetNumLabel->set_text(Number(idx + 1));
    boxes::SetLabel(m_CrystalCntLabel.Get(), UIUtil::ConvertToNumStrWithComma(static_cast<int64_t>(info->stone)));
    // The price is not taken from the record; it is looked up by the product's id.
    boxes::SetLabel(m_PriceLabel.Get(), UIUtil::GetPriceText(DBManager::get_Instance()->GetPurchaseCash(info->id)));
    if (brask::IsAlive(m_DimensionStoneCntLabel.Get()))
    {
        // A dimension stone count in the record is shown as it stands. When it is 0, the count is
        // worked out from crystals plus bonus: stone 100 and bonus 20 pass 120.
        if (info->chawonsuk != 0)
            m_DimensionStoneCntLabel->set_text(Number(info->chawonsuk));
        else
            UIUtil::SetDimensionStoneCnt(info->stone + info->bonus, m_DimensionStoneCntLabel.Get());
    }
    // These calls hide as well as show, so a card filled again with another product does not keep
    // a buff, ticket or gold slot from the one before.
    SetBuff(m_BuffObj.Get(), static_cast<int32_t>(info->buff), info->buff_cnt);
    SetAmountAndCnt(m_StObj.Get(), info->st, info->st_cnt);
    SetAmountAndCnt(m_BpObj.Get(), info->bp, info->bp_cnt);
    SetValueWithMultiSign(m_TicketObj.Get(), info->ticket);
    SetValueWithComma(m_GoldObj.Get(), info->gold);
    SetValueWithComma(m_GpObj.Get(), info->gp);
    // A start index of 2 puts the product's first card into the list's third slot and leaves the
    // first two as they are.
    FillSlots(m_CardObjList.Get(), cardStartIdx, info->card_id, info->card_cnt, &PackageItem::SetCard);
    FillSlots(m_CardBoxObjList.Get(), cardBoxStartIdx, info->card_box, info->card_box_count, &PackageItem::SetCardBox);
    FillSlots(m_ItemBoxObjList.Get(), itemBoxStartIdx, info->item_box, info->item_box_count, &PackageItem::SetItemBox);
    // Runs last, once the slots above have been shown or hidden, so that the centring works on the
    // final set.
    if (brask::IsAlive(m_BonusGrid.Get()))
        UIGridExt::SetPosCenter(m_BonusGrid.Get());
}

void PackageItem::OnClickBuyBtn()
{
    // SetData's action defaults to null, so a card can show a product and still ignore clicks.
    if (m_HasItemInfo && brask::IsAlive(m_OnBuyFunc.Get()))
        m_OnBuyFunc->Invoke(m_ItemInfo);
}

bool PackageItem::SetActiveWithValue(KestoEngine::GameObject* slot, int64_t value)
{
    if (!brask::IsAlive(slot))
        return false;
    // Only 0 hides the slot; a negative value would show it. The result tells the caller whether
    // the slot is worth filling.
    slot->SetActive(value != 0);
    return value != 0;
}

void PackageItem::SetValueWithMultiSign(KestoEngine::GameObject* slot, int64_t value)
{
    if (SetActiveWithValue(slot, value))
        SetChildLabel(slot, "CntLabel", Times(value));
}

void PackageItem::SetValueWithComma(KestoEngine::GameObject* slot, int64_t value)
{
    if (SetActiveWithValue(slot, value))
        SetChildLabel(slot, "CntLabel", UIUtil::ConvertToNumStrWithComma(value));
}

void PackageItem::SetAmountAndCnt(KestoEngine::GameObject* slot, int64_t amount, int64_t count)
{
    // The count decides, not the amount: amount 50 with count 0 hides the slot, while amount 0
    // with count 2 shows "0" and "*2".
    if (!SetActiveWithValue(slot, count))
        return;
    SetChildLabel(slot, "CntLabel", Times(count));
    SetChildLabel(slot, "AmountLabel", Number(amount));
}

void PackageItem::SetBuff(KestoEngine::GameObject* slot, int32_t buffId, int64_t count)
{
    // Buff id 0 means no buff, so it hides the slot whatever the count says.
    if (!SetActiveWithValue(slot, buffId != 0 ? count : 0))
        return;
    SetChildLabel(slot, "CntLabel", Times(count));
    // The count is already written at this point. An id without a row therefore leaves the slot
    // visible with its count, and the children under "Buff" unchanged.
    BuffItem* row = DBManager::get_Instance()->GetBuffItem(buffId);
    if (row == nullptr)
        return;
    // The buff's time is divided by 24 for the day label, so 72 gives 3.
    SetChildLabel(slot, "Buff/LabelDay", boxes::TextWith("ui_buffevent_day_title", row->get_buff_time() / 24));
    SetChildLabel(slot, "Buff/LabelDouble", brask::String::New(FormatValues("x{0}", row->get_buff_multiple())));
    // The children of "Buff/Type" are picked by the type number as text: type 2 asks for the child
    // "2".
    if (KestoEngine::Transform* types = Child(slot, "Buff/Type"))
        boxes::ShowOnlyChild(types, std::to_string(row->get_buff_type()));
}

void PackageItem::SetCard(KestoEngine::GameObject* slot, int32_t cardId, int64_t count)
{
    if (!SetActiveWithValue(slot, count))
        return;
    SetChildLabel(slot, "CntLabel", Times(count));
    // As with buffs, an unknown card id still shows the slot and its count, but the picture and
    // name stay as they were.
    Character* character = DBManager::get_Instance()->GetCharacter(cardId);
    if (character == nullptr)
        return;
    if (KestoEngine::Transform* img = Child(slot, "Img"))
        ResourceManager::get_Instance()->SetCharThumbnailImgSpr(img->get_gameObject()->GetComponent<zunda::UISprite>(),
                                                                character, 0, true, nullptr, 0, 0);
    SetNameText(slot, boxes::Text(character->get_Ch_Name_ID()));
}

void PackageItem::SetCardBox(KestoEngine::GameObject* slot, int32_t boxId, int64_t count)
{
    // Card boxes and item boxes differ only in their name key: box id 7 gives
    // "box_name_character_7" here and "box_name_item_7" in SetItemBox.
    SetBox(slot, boxId, count, "box_name_character_{0}");
}

void PackageItem::SetItemBox(KestoEngine::GameObject* slot, int32_t boxId, int64_t count)
{
    SetBox(slot, boxId, count, "box_name_item_{0}");
}

void PackageItem::SetNameText(KestoEngine::GameObject* slot, brask::String* text)
{
    SetChildLabel(slot, "NameLabel", text);
}

void PackageBuyAction::Register(brask::ClassBuilder<PackageBuyAction>& c)
{
    // Only the target is registered as a field; m_Fn is a native function pointer and is left out.
    c.Name("", "PackageBuyAction").Field("m_Target", &PackageBuyAction::m_Target);
}

void PackageItem::Register(brask::ClassBuilder<PackageItem>& c)
{
    using Self = PackageItem;
    // The price record is a plain wire record: SetData is called from C++ only.
    c.Name("", "PackageItem")
        .Constructor(&Self::Ctor)
        .Field("m_SetNumLabel", &Self::m_SetNumLabel)
        .Field("m_CrystalCntLabel", &Self::m_CrystalCntLabel)
        .Field("m_BonusGrid", &Self::m_BonusGrid)
        .Field("m_BuffObj", &Self::m_BuffObj)
        .Field("m_StObj", &Self::m_StObj)
        .Field("m_BpObj", &Self::m_BpObj)
        .Field("m_TicketObj", &Self::m_TicketObj)
        .Field("m_GoldObj", &Self::m_GoldObj)
        .Field("m_GpObj", &Self::m_GpObj)
        .Field("m_CardObjList", &Self::m_CardObjList)
        .Field("m_ItemBoxObjList", &Self::m_ItemBoxObjList)
        .Field("m_CardBoxObjList", &Self::m_CardBoxObjList)
        .Field("m_PriceLabel", &Self::m_PriceLabel)
        .Field("m_DimensionStoneCntLabel", &Self::m_DimensionStoneCntLabel)
        .Field("m_OnBuyFunc", &Self::m_OnBuyFunc)
        .Method("OnClickBuyBtn", &Self::OnClickBuyBtn);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterPackageItemClasses()
{
    // A class added to this file needs its own line here.
    brask::ClassOf<PackageBuyAction>();
    brask::ClassOf<PackageItem>();
}
} // namespace game
