/*
 * Opens a two-button box, keeps the caller's three actions until the next opening, and runs the
 * matching one when a button is clicked. Open writes the texts and replaces the actions, and the
 * click handlers read them back. The back key takes the same path as the close button, and the box
 * is registered for that key between OnEnable and OnDisable.
 */
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"

#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UILabel.h"

namespace game
{
void MsgBox2BtnBehaviour::Open(brask::String* title, brask::String* desc, brask::String* btn1stStr,
                               brask::String* btn2ndStr, System::Action* onClick1stBtnFunc,
                               System::Action* onClick2ndBtnFunc, System::Action* onClickCloseBtnFunc)
{
    boxes::SetShown(this, true);
    // The actions are replaced even when null, so an action left from an earlier opening cannot
    // run for this one.
    m_OnClick1stBtnFunc = onClick1stBtnFunc;
    m_OnClick2ndBtnFunc = onClick2ndBtnFunc;
    m_OnClickCloseBtnFunc = onClickCloseBtnFunc;
    boxes::SetLabel(m_TitleLabel.Get(), title);
    boxes::SetLabel(m_DescLabel.Get(), desc);
    boxes::SetLabel(m_1stBtnLabel.Get(), btn1stStr);
    boxes::SetLabel(m_2ndBtnLabel.Get(), btn2ndStr);
}

void MsgBox2BtnBehaviour::OnClick1stBtn()
{
    // The local reference keeps this action alive while it runs: the action may call Open again,
    // which overwrites the field.
    brask::Ref<System::Action> action = m_OnClick1stBtnFunc;
    boxes::Run(action.Get());
    boxes::SetShown(this, false);
    boxes::PlaySound(boxes::c_SndConfirm);
}

void MsgBox2BtnBehaviour::OnClick2ndBtn()
{
    brask::Ref<System::Action> action = m_OnClick2ndBtnFunc;
    boxes::Run(action.Get());
    boxes::SetShown(this, false);
    boxes::PlaySound(boxes::c_SndCancel);
}

void MsgBox2BtnBehaviour::OnClickCloseBtn()
{
    // Closing plays no sound here, unlike the two button handlers. The local reference serves the
    // same purpose as in those.
    brask::Ref<System::Action> action = m_OnClickCloseBtnFunc;
    boxes::Run(action.Get());
    boxes::SetShown(this, false);
}

void MsgBox2BtnBehaviour::AppBackButtonClick()
{
    // A box without a close button can still be closed by the back key; only a button that is
    // present but inactive blocks it.
    if (m_CloseBtn != nullptr && !brask::Ref<KestoEngine::GameObject>(m_CloseBtn->get_gameObject())->get_activeSelf())
        return;
    OnClickCloseBtn();
}

void MsgBox2BtnBehaviour::OnEnable()
{
    boxes::RegisterBackKey(this);
    boxes::PlaySound(boxes::c_SndOpen);
}

void MsgBox2BtnBehaviour::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

bool MsgBox2BtnBehaviour::IsShown()
{
    return boxes::IsShown(this);
}

void MsgBox2BtnBehaviour::Register(brask::ClassBuilder<MsgBox2BtnBehaviour>& c)
{
    using Self = MsgBox2BtnBehaviour;
    // The three actions are registered with family access, matching their protected section in the
    // class. IsShown is not in the list, so it cannot be found by name through this registration.
    c.Name("", "MsgBox2BtnBehaviour")
        .Field("m_TitleLabel", &Self::m_TitleLabel)
        .Field("m_DescLabel", &Self::m_DescLabel)
        .Field("m_1stBtnLabel", &Self::m_1stBtnLabel)
        .Field("m_2ndBtnLabel", &Self::m_2ndBtnLabel)
        .Field("m_CloseBtn", &Self::m_CloseBtn)
        .Field("m_OnClick1stBtnFunc", &Self::m_OnClick1stBtnFunc, BRASK_FIELD_FAMILY)
        .Field("m_OnClick2ndBtnFunc", &Self::m_OnClick2ndBtnFunc, BRASK_FIELD_FAMILY)
        .Field("m_OnClickCloseBtnFunc", &Self::m_OnClickCloseBtnFunc, BRASK_FIELD_FAMILY)
        .Method("Open", &Self::Open)
        .Method("OnClick1stBtn", &Self::OnClick1stBtn)
        .Method("OnClick2ndBtn", &Self::OnClick2ndBtn)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBox2BtnBehaviourClasses()
{
    brask::ClassOf<MsgBox2BtnBehaviour>();
}
} // namespace game
