#pragma once
// MsgBoxSelectMainTeam: the box confirming that a team becomes the main team, with a check box
// that stops it from being shown again (the player preference "DontShowSelectMainTeamPopup", 0 or
// 1, stored at every change of the check box whichever button then closes the box).
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UICheckbox;
}

namespace game
{
class MsgBoxSelectMainTeam : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxSelectMainTeam, KestoEngine::ZedaDurerurod)
public:
    static constexpr const char* c_strDontShowSelectMainTeamPopup = "DontShowSelectMainTeamPopup";

    brask::Ref<zunda::UICheckbox> DontShowCheckBox;

private:
    brask::Ref<System::Action> m_OnClickOkFunc;

public:
    System::Action* get_OnClickOkFunc() { return m_OnClickOkFunc.Get(); }
    void set_OnClickOkFunc(System::Action* value) { m_OnClickOkFunc = value; }
    // Whether the player chose not to see the box again.
    static bool IsDontShow();

    void Open(System::Action* onClickOkFunc);
    void Start();
    void OnActivateSelect();
    void OkBtnClick();
    void CancelBtnClick() { CloseBtnClick(); }
    void CloseBtnClick();
    void AppBackButtonClick() { CloseBtnClick(); }
    void OnEnable();
    void OnDisable();
};
} // namespace game
