/*
 * Asks whether to switch the voice comments on and stores the answer in OptionManager. Confirming,
 * cancelling and the back key all end in CloseBtnClick, which destroys the box, so an instance
 * serves for one showing. The check box is stored separately by OnActivateSound, whichever way the
 * box is left.
 */
#include "game/ui-widgets/boxes/MsgBoxMentSoundOnOff.h"

#include "game/core/OptionManager.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UICheckbox.h"

namespace game
{
void MsgBoxMentSoundOnOff::Start()
{
    if (DontShowCheckBox != nullptr)
        DontShowCheckBox->set_isChecked(false);
}

void MsgBoxMentSoundOnOff::OnActivateSound()
{
    // Stored as a number: 1 when ticked, 0 when not ticked or when the layout has no check box.
    const bool set = DontShowCheckBox != nullptr && DontShowCheckBox->get_isChecked();
    OptionManager::get_Instance()->set_IsDontShowMentSoundPopupLastSee(set ? 1 : 0);
}

void MsgBoxMentSoundOnOff::OkBtnClick()
{
    // The option is written first, since closing destroys this box's object.
    OptionManager::get_Instance()->set_SndMentOn(true);
    CloseBtnClick();
}

void MsgBoxMentSoundOnOff::CloseBtnClick()
{
    boxes::SetShown(this, false);
    KestoEngine::Object::Destroy(reinterpret_cast<KestoEngine::Object*>(get_gameObject()));
}

void MsgBoxMentSoundOnOff::OnEnable()
{
    // Undone in OnDisable, so the back key reaches this box only while it is enabled.
    boxes::RegisterBackKey(this);
}

void MsgBoxMentSoundOnOff::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void MsgBoxMentSoundOnOff::Register(brask::ClassBuilder<MsgBoxMentSoundOnOff>& c)
{
    using Self = MsgBoxMentSoundOnOff;
    c.Name("", "MsgBoxMentSoundOnOff")
        .Field("DontShowCheckBox", &Self::DontShowCheckBox)
        .Method("Start", &Self::Start)
        .Method("OnActivateSound", &Self::OnActivateSound)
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
void RegisterMsgBoxMentSoundOnOffClasses()
{
    brask::ClassOf<MsgBoxMentSoundOnOff>();
}
} // namespace game
