#pragma once
// MsgBoxYN_SelectItem: the yes/no box that confirms one chosen good of a selection box
// ("ui_crystal_first_purchase_choice" with the good's name) and hands it to the opener's callback,
// closing the selection box first.
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "stand-ins/brask/Brask.h"

namespace KestoEngine
{
class GameObject;
}

namespace game
{
class MsgBoxSelectItem;
class Select;
class VipStoreSelectItem;

// System.Action<Select>.
class SelectAction : public System::MulticastDelegate
{
    BRASK_CLASS(SelectAction, System::MulticastDelegate)
public:
    void Invoke(Select* selectItem);
    static SelectAction* Create(brask::Object* target, const char* methodName);
};

class MsgBoxYN_SelectItem : public MsgBoxYNBehaviour
{
    BRASK_CLASS(MsgBoxYN_SelectItem, MsgBoxYNBehaviour)
public:
    brask::Ref<MsgBoxSelectItem> m_MsgBoxSelectItem;
    brask::Ref<KestoEngine::GameObject> m_TopIconObj;
    brask::Ref<VipStoreSelectItem> m_Item;
    brask::Ref<Select> m_SelectItem;
    brask::Ref<SelectAction> m_OnSelectFunc;

    void Ctor();
    // Keeps both; a null record shows nothing.
    void Open(Select* selectItem, SelectAction* onSelectFunc);
    void OnSelect();
};
} // namespace game
