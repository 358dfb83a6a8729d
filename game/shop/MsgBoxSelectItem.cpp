/*
 * Runs a picker over a list of Select records, shown one page of cells at a time. Opening stores
 * the caller's list, action and store row, then the first page is drawn, either directly or
 * through the start checkbox's callback. The element filters swap the current list and return to
 * page 0, while the arrows only move the page. Both routes end in SetPage, which hands the cells
 * their records. Taps and long presses read the record back from the cell, so what the cells hold
 * decides what is picked or shown.
 */
#include "game/shop/MsgBoxSelectItem.h"

#include <algorithm>

#include "game/cards/CardInfoPopup.h"
#include "game/dbmanager/DBManager.h"
#include "game/player/InvenCard.h"
#include "game/player/Inventory.h"
#include "game/player/VornStone.h"
#include "game/shop/VipStoreSelectItem.h"
#include "game/tables/ShopRows.gen.h"             // Vipstore, Select
#include "game/ui-widgets/boxes/BoxConventions.h" // back key
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/StoneCollectionPopupBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UIButtonColor.h" // UIButton
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"

namespace game
{
void SelectItemAction::Invoke(Vipstore* storeInfo, Select* selectItem)
{
    // storeInfo is null when the box was opened by title alone, and that null is passed on to the
    // target method.
    void* args[] = {storeInfo, selectItem};
    DynamicInvoke(args);
}

SelectItemAction* SelectItemAction::Create(brask::Object* target, const char* methodName)
{
    // The method is looked up by name and by its count of two parameters; the parameter types are
    // not compared. The target's class therefore has to register a method of that name which takes
    // a Vipstore and a Select, in that order.
    BraskMethod* method = brask_class_get_method_from_name(target->GetClass(), methodName, 2);
    return static_cast<SelectItemAction*>(System::MulticastDelegate::Create(StaticClass(), target, method));
}

void SelectItemAction::Register(brask::ClassBuilder<SelectItemAction>& c)
{
    c.Name("System", "Action`2")
        .GenericArgument(brask::ClassOf<Vipstore>())
        .GenericArgument(brask::ClassOf<Select>())
        .Method("Invoke", &SelectItemAction::Invoke);
}

void MsgBoxSelectItem::Open(Vipstore* storeInfo, SelectList* dataList, SelectItemAction* onClickItemFunc,
                            bool isUseCardHandle)
{
    // All that a tap or a long press uses is replaced on each opening, because the instance is
    // reused and still holds the previous caller's values.
    m_IsUseCardHandle = isUseCardHandle;
    m_OnClickItemFunc = onClickItemFunc;
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(true);
    m_StoreInfo = storeInfo;
    // Without a store row the title stays untouched, which OpenWithTitle relies on.
    if (storeInfo != nullptr && brask::IsAlive(m_TitleNameLabel.Get()))
        m_TitleNameLabel->set_text(DBManager::get_Instance()->GetText(storeInfo->get_Vip_category_name_Symbol()));
    // Both references to one object mean that no filter is active. FilterElement tests for this,
    // so the two must be set together here.
    m_AllDataList = dataList;
    m_CurDataList = dataList;
    if (!brask::IsAlive(m_StartCheckbox.Get()))
    {
        // With no checkbox no callback will draw the page. The draw is forced because m_CurPage
        // may already be 0 from the last opening although the list is new.
        SetPage(0, true);
        return;
    }
    // A checkbox that has not started reports its state through the same callback when it starts.
    if (!m_StartCheckbox->get_isStarted())
        return;
    // A checkbox that is already checked has no change to report, so the filter is applied
    // directly. Otherwise checking it leads to the drawing through its callback.
    if (m_StartCheckbox->get_isChecked())
        FilterElement(eChElement::nothing);
    else
        m_StartCheckbox->set_isChecked(true);
}

void MsgBoxSelectItem::OpenWithTitle(brask::String* titleTxt, SelectList* dataList, SelectItemAction* onClickItemFunc,
                                     bool isUseCardHandle)
{
    // The title is set first, then Open runs with a null row and leaves it alone.
    if (brask::IsAlive(m_TitleNameLabel.Get()))
        m_TitleNameLabel->set_text(titleTxt);
    Open(nullptr, dataList, onClickItemFunc, isUseCardHandle);
}

bool MsgBoxSelectItem::IsOpen()
{
    // Reads the same active flag that Open sets and OnClickCloseBtn clears.
    return brask::Ref<KestoEngine::GameObject>(get_gameObject())->get_activeSelf();
}

// Comparing the two references tells whether m_CurDataList is still the caller's object. Going
// from all to fire creates a new list; going on from fire to wind clears and refills that list.
// Clearing while both are the same object would empty the caller's list and leave nothing to
// filter.
void MsgBoxSelectItem::FilterElement(eChElement element)
{
    if (element == eChElement::nothing)
        m_CurDataList = m_AllDataList;
    else
    {
        // The caller's list stays as it was: a filter fills a list of the box's own.
        if (m_CurDataList.Get() == m_AllDataList.Get())
            m_CurDataList = SelectList::New();
        else
            m_CurDataList->Clear();
        if (m_AllDataList != nullptr)
            for (int32_t i = 0; i < m_AllDataList->get_Count(); ++i)
            {
                // A null record is dropped by an element filter, while the unfiltered list keeps
                // it and its cell gets null.
                Select* record = m_AllDataList->get_Item(i).Get();
                if (record != nullptr && record->get_Sl_sub_category_Enum() == element)
                    m_CurDataList->Add(record);
            }
    }
    // Forced, because page 0 may already be current while its content has changed.
    SetPage(0, true);
}

void MsgBoxSelectItem::SetPage(int32_t page, bool bForced)
{
    if (!bForced && page == m_CurPage)
        return;
    const int32_t cells = m_Items != nullptr ? m_Items->get_Count() : 0;
    const int32_t records = m_CurDataList != nullptr ? m_CurDataList->get_Count() : 0;
    // Rounds up: 13 records on 6 cells give 18 / 6 = 3 pages, 12 records give 17 / 6 = 2, and none
    // give 0. The test for cells avoids a division by zero.
    const int32_t pages = cells > 0 ? (records + cells - 1) / cells : 0;
    // Keeps the upper bound at 0 or more for an empty list, since std::clamp needs a lower bound
    // that is not above the upper one.
    const int32_t lastPage = std::max(pages - 1, 0);
    m_CurPage = std::clamp(page, 0, lastPage);
    if (brask::IsAlive(m_LeftArrowBtn.Get()))
        m_LeftArrowBtn->set_isEnabled(m_CurPage > 0);
    if (brask::IsAlive(m_RightArrowBtn.Get()))
        m_RightArrowBtn->set_isEnabled(m_CurPage < lastPage);
    for (int32_t i = 0; i < cells; ++i)
    {
        VipStoreSelectItem* cell = m_Items->get_Item(i).Get();
        if (!brask::IsAlive(cell))
            continue;
        // With 6 cells, cell 0 of page 2 gets record 12. If there are 13 records, cell 1 would
        // need record 13 and gets null instead, which clears what it held from an earlier page.
        const int32_t index = m_CurPage * cells + i;
        cell->SetData(index < records ? m_CurDataList->get_Item(index).Get() : nullptr);
    }
}

void MsgBoxSelectItem::OnClickItem(KestoEngine::GameObject* obj)
{
    // An empty cell carries a null record, so touching it ends here. A pick does not hide the box;
    // that is left to the receiver of the action.
    VipStoreSelectItem* cell = brask::IsAlive(obj) ? obj->GetComponent<VipStoreSelectItem>() : nullptr;
    if (cell == nullptr || cell->get_Data() == nullptr)
        return;
    if (m_OnClickItemFunc != nullptr)
        m_OnClickItemFunc->Invoke(m_StoreInfo.Get(), cell->get_Data());
}

void MsgBoxSelectItem::OnLongPressItem(KestoEngine::GameObject* obj)
{
    VipStoreSelectItem* cell = brask::IsAlive(obj) ? obj->GetComponent<VipStoreSelectItem>() : nullptr;
    Select* record = cell != nullptr ? cell->get_Data() : nullptr;
    if (record == nullptr)
        return;
    if (record->get_Sl_category_type() == eSlCategoryType::item)
    {
        // The stone is built from the record's goods id just for this popup.
        if (brask::IsAlive(m_StonePopup.Get()))
            m_StonePopup->OpenStoneInfo(VornStone::New(0, record->get_Sl_goods_id(), 1, false));
        return;
    }
    // Goods that are neither items nor characters have no detail view.
    if (record->get_Sl_category_type() != eSlCategoryType::character)
        return;
    MsgBoxManager* boxes = MsgBoxManager::get_Instance();
    // A missing manager also gives a null popup, so the single check below covers both cases.
    CardInfoPopup* popup = brask::IsAlive(boxes) ? brask::Cast<CardInfoPopup>(boxes->CardInfoPopup.Get()) : nullptr;
    if (!brask::IsAlive(popup))
        return;
    // The player's own card speaks, with the mute notice; a catalogue good stays muted.
    if (m_IsUseCardHandle)
        popup->Open(Inventory::get_Instance().GetCard(record->get_Handle()), false, true, nullptr, false, false, true,
                    false, true);
    else
        popup->Open(
            InvenCard::New(0, record->get_Sl_goods_id(), 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false),
            false, true, nullptr, true, false, false, false, true);
}

// A checkbox also reports when it loses its check. Without the test, the filter being left could
// apply its own element over the newly chosen one.
void MsgBoxSelectItem::FilterWhenChecked(bool isChecked, eChElement element)
{
    if (isChecked)
        FilterElement(element);
}

void MsgBoxSelectItem::OnActivateAllFilterBtn(bool isChecked)
{
    FilterWhenChecked(isChecked, eChElement::nothing);
}

void MsgBoxSelectItem::OnActivateFireFilterBtn(bool isChecked)
{
    FilterWhenChecked(isChecked, eChElement::fire);
}

void MsgBoxSelectItem::OnActivateWindFilterBtn(bool isChecked)
{
    FilterWhenChecked(isChecked, eChElement::wind);
}

void MsgBoxSelectItem::OnActivateElectricFilterBtn(bool isChecked)
{
    FilterWhenChecked(isChecked, eChElement::electric);
}

void MsgBoxSelectItem::OnActivateLightFilterBtn(bool isChecked)
{
    FilterWhenChecked(isChecked, eChElement::light);
}

void MsgBoxSelectItem::OnActivateDarknessFilterBtn(bool isChecked)
{
    FilterWhenChecked(isChecked, eChElement::darkness);
}

void MsgBoxSelectItem::OnClickLeftArrowBtn()
{
    // On page 0 this asks for page -1, which SetPage clamps back to 0.
    SetPage(m_CurPage - 1);
}

void MsgBoxSelectItem::OnClickRightArrowBtn()
{
    SetPage(m_CurPage + 1);
}

void MsgBoxSelectItem::OnClickCloseBtn()
{
    // Hiding keeps the lists and the page; the next Open replaces the lists and starts at page 0
    // again.
    brask::Ref<KestoEngine::GameObject>(get_gameObject())->SetActive(false);
}

void MsgBoxSelectItem::OnEnable()
{
    // Tied to being enabled, so the hidden box does not keep the back key; OnDisable is the
    // counterpart.
    boxes::RegisterBackKey(this);
}

void MsgBoxSelectItem::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void MsgBoxSelectItem::AppBackButtonClick()
{
    OnClickCloseBtn();
}

void MsgBoxSelectItem::Register(brask::ClassBuilder<MsgBoxSelectItem>& c)
{
    using Self = MsgBoxSelectItem;
    // Handlers are reachable by these names, so renaming a C++ method must leave its string as it
    // is unless whatever refers to that name changes too. Open, FilterElement and SetPage are not
    // registered and are called from C++ alone.
    c.Name("", "MsgBoxSelectItem")
        .Field("m_TitleNameLabel", &Self::m_TitleNameLabel)
        .Field("m_Items", &Self::m_Items)
        .Field("m_LeftArrowBtn", &Self::m_LeftArrowBtn)
        .Field("m_RightArrowBtn", &Self::m_RightArrowBtn)
        .Field("m_StartCheckbox", &Self::m_StartCheckbox)
        .Field("m_StonePopup", &Self::m_StonePopup)
        .Field("m_OnClickItemFunc", &Self::m_OnClickItemFunc, BRASK_FIELD_PRIVATE)
        .Field("m_StoreInfo", &Self::m_StoreInfo, BRASK_FIELD_PRIVATE)
        .Field("m_AllDataList", &Self::m_AllDataList, BRASK_FIELD_PRIVATE)
        .Field("m_CurDataList", &Self::m_CurDataList, BRASK_FIELD_PRIVATE)
        .Field("m_CurPage", &Self::m_CurPage, BRASK_FIELD_PRIVATE)
        .Field("m_IsUseCardHandle", &Self::m_IsUseCardHandle, BRASK_FIELD_PRIVATE)
        .Method("OnClickItem", &Self::OnClickItem)
        .Method("OnLongPressItem", &Self::OnLongPressItem)
        .Method("OnActivateAllFilterBtn", &Self::OnActivateAllFilterBtn)
        .Method("OnActivateFireFilterBtn", &Self::OnActivateFireFilterBtn)
        .Method("OnActivateWindFilterBtn", &Self::OnActivateWindFilterBtn)
        .Method("OnActivateElectricFilterBtn", &Self::OnActivateElectricFilterBtn)
        .Method("OnActivateLightFilterBtn", &Self::OnActivateLightFilterBtn)
        .Method("OnActivateDarknessFilterBtn", &Self::OnActivateDarknessFilterBtn)
        .Method("OnClickLeftArrowBtn", &Self::OnClickLeftArrowBtn)
        .Method("OnClickRightArrowBtn", &Self::OnClickRightArrowBtn)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxSelectItemClasses()
{
    brask::ClassOf<SelectItemAction>();
    brask::ClassOf<MsgBoxSelectItem>();
}
} // namespace game
