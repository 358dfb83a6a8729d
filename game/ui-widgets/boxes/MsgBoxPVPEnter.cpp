#include "game/ui-widgets/boxes/MsgBoxPVPEnter.h"

#include "game/ui-widgets/boxes/BoxConventions.h"

namespace game
{
void MsgBoxPVPEnter::Open(System::Action* ActionClickYesBtn)
{
    boxes::SetShown(this, true);
    m_OnClickYesBtnFunc = ActionClickYesBtn;
}

void MsgBoxPVPEnter::OnClickYesBtn()
{
    boxes::PlaySound(boxes::c_SndConfirm);
    m_IsCallFuncWhenClose = false;
    boxes::SetShown(this, false);
    boxes::Run(m_OnClickYesBtnFunc.Get());
}

void MsgBoxPVPEnter::OnClickCloseBtn()
{
    boxes::SetShown(this, false);
}

void MsgBoxPVPEnter::OnEnable()
{
    boxes::RegisterBackKey(this);
    boxes::PlaySound(boxes::c_SndOpen);
}

void MsgBoxPVPEnter::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void MsgBoxPVPEnter::Register(brask::ClassBuilder<MsgBoxPVPEnter>& c)
{
    using Self = MsgBoxPVPEnter;
    c.Name("", "MsgBoxPVPEnter")
        .Field("m_OnClickYesBtnFunc", &Self::m_OnClickYesBtnFunc, BRASK_FIELD_PRIVATE)
        .Field("m_IsCallFuncWhenClose", &Self::m_IsCallFuncWhenClose, BRASK_FIELD_PRIVATE)
        .Method("Open", &Self::Open)
        .Method("OnClickYesBtn", &Self::OnClickYesBtn)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxPVPEnterClasses()
{
    brask::ClassOf<MsgBoxPVPEnter>();
}
} // namespace game
