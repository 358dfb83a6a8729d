/*
 * Shows a confirmation with an OK action and stores the player's wish not to see it again. Open
 * does not consult that wish, so a caller has to ask IsDontShow first. OK runs the kept action and
 * then closes, while cancel and the back key only close.
 */
#include "game/ui-widgets/boxes/MsgBoxSelectMainTeam.h"

#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/application/TimeAndRandom.h" // PlayerPrefs
#include "zunda/UICheckbox.h"

namespace game
{
// A preference never stored reads as 0, so the box counts as wanted until a 1 is written.
bool MsgBoxSelectMainTeam::IsDontShow()
{
    return KestoEngine::PlayerPrefs::GetInt(brask::String::New(c_strDontShowSelectMainTeamPopup), 0) == 1;
}

void MsgBoxSelectMainTeam::Open(System::Action* onClickOkFunc)
{
    m_OnClickOkFunc = onClickOkFunc;
    boxes::SetShown(this, true);
}

void MsgBoxSelectMainTeam::Start()
{
    if (DontShowCheckBox != nullptr)
        DontShowCheckBox->set_isChecked(false);
}

// Stores both states, so clearing the check box writes 0 and undoes an earlier 1. Without a check
// box it also writes 0.
void MsgBoxSelectMainTeam::OnActivateSelect()
{
    const bool set = DontShowCheckBox != nullptr && DontShowCheckBox->get_isChecked();
    KestoEngine::PlayerPrefs::SetInt(brask::String::New(c_strDontShowSelectMainTeamPopup), set ? 1 : 0);
}

void MsgBoxSelectMainTeam::OkBtnClick()
{
    // The action runs while the box is still shown. If it opened this same box again, the close
    // that follows would hide it.
    boxes::Run(m_OnClickOkFunc.Get());
    CloseBtnClick();
}

void MsgBoxSelectMainTeam::CloseBtnClick()
{
    boxes::SetShown(this, false);
}

// Paired with OnDisable, so the box holds its back key registration only while it is enabled.
void MsgBoxSelectMainTeam::OnEnable()
{
    boxes::RegisterBackKey(this);
}

void MsgBoxSelectMainTeam::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void MsgBoxSelectMainTeam::Register(brask::ClassBuilder<MsgBoxSelectMainTeam>& c)
{
    using Self = MsgBoxSelectMainTeam;
    c.Name("", "MsgBoxSelectMainTeam")
        .Field("DontShowCheckBox", &Self::DontShowCheckBox)
        .Field("m_OnClickOkFunc", &Self::m_OnClickOkFunc, BRASK_FIELD_PRIVATE)
        .Method("Start", &Self::Start)
        .Method("OnActivateSelect", &Self::OnActivateSelect)
        .Method("OkBtnClick", &Self::OkBtnClick)
        .Method("CancelBtnClick", &Self::CancelBtnClick)
        .Method("CloseBtnClick", &Self::CloseBtnClick)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxSelectMainTeamClasses()
{
    brask::ClassOf<MsgBoxSelectMainTeam>();
}
} // namespace game
