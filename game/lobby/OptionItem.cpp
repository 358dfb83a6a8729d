/*
 * Each row keeps its state in ItemOn, and both looks are redrawn from that one flag. SetOptionItem
 * fills the row, while the two click handlers pass the wanted state to Switch, which is the path
 * that also tells the action. The action is a Change delegate, bound to its target by method name.
 */
#include "game/lobby/OptionItem.h"

#include "game/dbmanager/DBManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UILabel.h"

namespace game
{
void OptionItem::Change::Invoke(bool bOn)
{
    // DynamicInvoke takes untyped pointers, so the array holds the address of the parameter, which
    // lives until the call returns.
    void* args[] = {&bOn};
    DynamicInvoke(args);
}

OptionItem::Change* OptionItem::Change::Create(brask::Object* target, const char* methodName)
{
    // The 1 is the parameter count. The method is found by its text name, so renaming a handler
    // means changing the string passed here too.
    BraskMethod* m = brask_class_get_method_from_name(target->GetClass(), methodName, 1);
    return static_cast<Change*>(System::MulticastDelegate::Create(StaticClass(), target, m));
}

void OptionItem::SetOptionItem(brask::String* strTitle, bool bOn, Change* ActChange)
{
    m_transform = get_transform();
    if (brask::IsAlive(LabelTitle.Get()))
        LabelTitle->set_text(DBManager::get_Instance()->GetText(strTitle));
    ItemOn = bOn;
    ActionChange = ActChange;
    UpdateOptionItem();
}

void OptionItem::UpdateOptionItem()
{
    // Each look is checked separately, so a row with just one of them still updates.
    if (brask::IsAlive(OnObject.Get()))
        OnObject->SetActive(ItemOn);
    if (brask::IsAlive(OffObject.Get()))
        OffObject->SetActive(!ItemOn);
}

void OptionItem::Switch(bool bOn)
{
    if (ItemOn == bOn)
        return;
    // State and looks change before the action runs, so an action that reads ItemOn already sees
    // the new value.
    ItemOn = bOn;
    UpdateOptionItem();
    if (ActionChange != nullptr)
        ActionChange->Invoke(bOn);
}

void OptionItem::OnClickItem()
{
    Switch(true);
}

void OptionItem::OffClickItem()
{
    Switch(false);
}

void OptionItem::Change::Register(brask::ClassBuilder<Change>& c)
{
    c.Name("", "OptionItem+Change").Flags(BRASK_CLASS_SEALED).Method("Invoke", &Change::Invoke);
}

void OptionItem::Register(brask::ClassBuilder<OptionItem>& c)
{
    using Self = OptionItem;
    c.Name("", "OptionItem")
        .Field("m_transform", &Self::m_transform)
        .Field("LabelTitle", &Self::LabelTitle)
        .Field("OnObject", &Self::OnObject)
        .Field("OffObject", &Self::OffObject)
        .Field("ItemOn", &Self::ItemOn)
        .Field("ActionChange", &Self::ActionChange)
        .Method("SetOptionItem", &Self::SetOptionItem)
        .Method("UpdateOptionItem", &Self::UpdateOptionItem)
        .Method("OnClickItem", &Self::OnClickItem)
        .Method("OffClickItem", &Self::OffClickItem);
}

} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterOptionItemClasses()
{
    brask::ClassOf<OptionItem>();
}
} // namespace game
