#include "game/modes/PVPPopListManager.h"

#include "game/subscenes/SubSceneCards.h" // SubScene_PVP::ProcNextPopupHook
#include "stand-ins/brask/BraskApi.h"

namespace game
{
void CPVPPopListManager::Ctor()
{
    PopupList = ObjectList::New();
    // The PvP card asks for the next popup after the connection's reward replies queued one.
    SubScene_PVP::ProcNextPopupHook = [] { get_Instance()->ProcNextPopup(); };
}

void CPVPPopListManager::AddPopup(brask::Object* PopupMono)
{
    PopupList->Add(PopupMono);
}

void CPVPPopListManager::Remove(brask::Object* PopupMono)
{
    for (int32_t i = 0; i < PopupList->get_Count(); ++i)
        if (PopupList->get_Item(i).Get() == PopupMono)
        {
            PopupList->RemoveAt(i);
            break;
        }
    ProcNextPopup();
}

bool CPVPPopListManager::IsHaveObject(brask::Object* checkObject)
{
    for (int32_t i = 0; i < PopupList->get_Count(); ++i)
        if (PopupList->get_Item(i).Get() == checkObject)
            return true;
    return false;
}

void CPVPPopListManager::ProcNextPopup()
{
    // A popup destroyed while it waited inactive never ran its disable handler: it is dropped when
    // it reaches the end, so the queue goes on with the one before it.
    while (PopupList->get_Count() > 0 && !brask::IsAlive(PopupList->get_Item(PopupList->get_Count() - 1).Get()))
        PopupList->RemoveAt(PopupList->get_Count() - 1);
    if (PopupList->get_Count() == 0)
        return;
    brask::Ref<brask::Object> last = PopupList->get_Item(PopupList->get_Count() - 1);
    BraskMethod* call = brask_class_get_method_from_name(last->GetClass(), c_strPopListCall, 0);
    if (call == nullptr || !brask_method_is_instance(call))
        return;
    brask::detail::InvokeOrThrow(call, last.Get(), nullptr);
}

void CPVPPopListManager::Register(brask::ClassBuilder<CPVPPopListManager>& c)
{
    using Self = CPVPPopListManager;
    c.Name("", "CPVPPopListManager")
        .Field("PopupList", &Self::PopupList)
        .Constructor(&Self::Ctor)
        .Method("AddPopup", &Self::AddPopup)
        .Method("Remove", &Self::Remove)
        .Method("IsHaveObject", &Self::IsHaveObject)
        .Method("ProcNextPopup", &Self::ProcNextPopup);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterPVPPopListManagerClasses()
{
    brask::ClassOf<CPVPPopListManager>();
}
} // namespace game
