#pragma once
// MsgBoxMentSoundOnOff: the offer to switch the characters' voice comments on, made from its prefab
// by the card popup's voice button while they are off. Its check box hides the offer from then on;
// the box destroys itself when it closes.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UICheckbox;
}

namespace game
{
class MsgBoxMentSoundOnOff : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxMentSoundOnOff, KestoEngine::ZedaDurerurod)
public:
    brask::Ref<zunda::UICheckbox> DontShowCheckBox;

    void Start();
    void OnActivateSound();
    // Switches the voice comments on, then closes.
    void OkBtnClick();
    void CancelBtnClick() { CloseBtnClick(); }
    // Hides the box and destroys its object.
    void CloseBtnClick();
    void AppBackButtonClick() { CloseBtnClick(); }
    void OnEnable();
    void OnDisable();
};
} // namespace game
