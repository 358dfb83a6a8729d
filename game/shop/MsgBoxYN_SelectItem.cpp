/*
 * Shows one chosen record in a yes/no box and, on yes, gives that record to a delegate supplied by
 * the opener. Open keeps both in fields and binds OnSelect as the yes action; OnSelect runs later
 * and reads the fields back, so it acts on the latest Open. The delegate type narrows the
 * runtime's multicast delegate to a single Select argument.
 */
#include "game/shop/MsgBoxYN_SelectItem.h"

#include <string>

#include "game/dbmanager/DBManager.h"
#include "game/shop/MsgBoxSelectItem.h"
#include "game/shop/VipStoreSelectItem.h"
#include "game/tables/ItemsRows.gen.h"
#include "game/tables/ShopRows.gen.h"               // Select
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues
#include "scripting-api/gameobjects/GameObject.h"

namespace game
{
void SelectAction::Invoke(Select* selectItem)
{
    // The dynamic call takes its arguments as an array of pointers; for an object the element is
    // the object pointer itself.
    void* args[] = {selectItem};
    DynamicInvoke(args);
}

SelectAction* SelectAction::Create(brask::Object* target, const char* methodName)
{
    // The lookup is by name and exactly one parameter, on the target's own class, so the target
    // must not be null and its class must register such a method.
    BraskMethod* method = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<SelectAction*>(System::MulticastDelegate::Create(StaticClass(), target, method));
}

void SelectAction::Register(brask::ClassBuilder<SelectAction>& c)
{
    c.Name("System", "Action`1").GenericArgument(brask::ClassOf<Select>()).Method("Invoke", &SelectAction::Invoke);
}

void MsgBoxYN_SelectItem::Ctor()
{
    MsgBoxYNBehaviour::Ctor();
}

void MsgBoxYN_SelectItem::Open(Select* selectItem, SelectAction* onSelectFunc)
{
    // Both fields are replaced before the null test, so a null record also drops the record and
    // callback of an earlier opening.
    m_SelectItem = selectItem;
    m_OnSelectFunc = onSelectFunc;
    if (selectItem == nullptr)
        return;
    if (brask::IsAlive(m_TopIconObj.Get()))
        m_TopIconObj->SetActive(true);
    if (brask::IsAlive(m_Item.Get()))
        m_Item->SetData(selectItem);
    DBManager* db = DBManager::get_Instance();
    // The good's name; empty without its row or for another kind.
    std::string name;
    // The category decides which table the goods id belongs to, so the id must not be looked up
    // without it.
    if (selectItem->get_Sl_category_type() == eSlCategoryType::character)
    {
        if (Character* row = db->GetCharacter(selectItem->get_Sl_goods_id()))
            name = db->GetText(row->get_Ch_Name_ID_Symbol())->ToUTF8();
    }
    else if (selectItem->get_Sl_category_type() == eSlCategoryType::item)
    {
        if (Item* row = db->GetItem(selectItem->get_Sl_goods_id()))
            name = db->GetText(row->get_It_na_id_Symbol())->ToUTF8();
    }
    const std::string format = db->GetText(brask::String::New("ui_crystal_first_purchase_choice"))->ToUTF8();
    // OnSelect is found by its registered name with no parameters; renaming it in Register without
    // changing this string would break the yes button.
    auto* onSelect = static_cast<System::Action*>(System::MulticastDelegate::Create(
        System::Action::StaticClass(), this, brask_class_get_method_from_name(StaticClass(), "OnSelect", 0)));
    OpenByFullStrDesc(onSelect, nullptr, brask::String::New(FormatValues(format, name)),
                      brask::String::New("ui_select"), nullptr, false);
}

void MsgBoxYN_SelectItem::OnSelect()
{
    // The selection box is closed before the callback runs, so whatever the callback opens or
    // refreshes no longer has that box in front of it.
    if (brask::IsAlive(m_MsgBoxSelectItem.Get()) && m_MsgBoxSelectItem->IsOpen())
        m_MsgBoxSelectItem->OnClickCloseBtn();
    if (m_OnSelectFunc != nullptr)
        m_OnSelectFunc->Invoke(m_SelectItem.Get());
}

void MsgBoxYN_SelectItem::Register(brask::ClassBuilder<MsgBoxYN_SelectItem>& c)
{
    using Self = MsgBoxYN_SelectItem;
    c.Name("", "MsgBoxYN_SelectItem")
        .Constructor(&Self::Ctor)
        .Field("m_MsgBoxSelectItem", &Self::m_MsgBoxSelectItem)
        .Field("m_TopIconObj", &Self::m_TopIconObj)
        .Field("m_Item", &Self::m_Item)
        .Field("m_SelectItem", &Self::m_SelectItem, BRASK_FIELD_PRIVATE)
        .Field("m_OnSelectFunc", &Self::m_OnSelectFunc, BRASK_FIELD_PRIVATE)
        .Method("Open", &Self::Open)
        .Method("OnSelect", &Self::OnSelect);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxYNSelectItemClasses()
{
    brask::ClassOf<SelectAction>();
    brask::ClassOf<MsgBoxYN_SelectItem>();
}
} // namespace game
