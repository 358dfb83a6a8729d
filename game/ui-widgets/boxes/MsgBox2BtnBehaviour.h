#pragma once
// MsgBox2BtnBehaviour: a box with a title, a description and two buttons, each with its own
// action, and a third action for the close button. Its texts are ready-made (the caller looks its
// keys up). Unlike the yes/no box, a button's action runs before the box hides, so an action that
// reopens this box sees it closed right after. The base of the mail and greeting boxes.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UILabel;
class UIButtonMessage;
} // namespace zunda

namespace game
{
class MsgBox2BtnBehaviour : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBox2BtnBehaviour, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UILabel> m_TitleLabel;
    brask::Ref<zunda::UILabel> m_DescLabel;
    brask::Ref<zunda::UILabel> m_1stBtnLabel;
    brask::Ref<zunda::UILabel> m_2ndBtnLabel;
    // Optional: while it is hidden the back key does nothing to this box.
    brask::Ref<zunda::UIButtonMessage> m_CloseBtn;

protected:
    brask::Ref<System::Action> m_OnClick1stBtnFunc;
    brask::Ref<System::Action> m_OnClick2ndBtnFunc;
    brask::Ref<System::Action> m_OnClickCloseBtnFunc;

public:
    void Open(brask::String* title, brask::String* desc, brask::String* btn1stStr, brask::String* btn2ndStr,
              System::Action* onClick1stBtnFunc = nullptr, System::Action* onClick2ndBtnFunc = nullptr,
              System::Action* onClickCloseBtnFunc = nullptr);
    void OnClick1stBtn();
    void OnClick2ndBtn();
    void OnClickCloseBtn();
    void AppBackButtonClick();
    void OnEnable();
    void OnDisable();
    bool IsShown();
};
} // namespace game
