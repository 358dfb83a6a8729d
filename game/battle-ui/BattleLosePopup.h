#pragma once
// BattleLosePopup: shown when the player leaves a lost match. Its don't-show-again box stores the
// player preference "StrengthMethod" (1 ticked, 0 not); closing it hides it and runs the action
// the clear screen handed it.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace zunda
{
class UICheckbox;
}

namespace game
{
class BattleLosePopup : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(BattleLosePopup, KestoEngine::ZedaDurerurod)
public:
    void Awake();
    void ShowLosePopup(System::Action* ActionClose);
    // The box's message when it changes.
    void OnActivate();
    void CloseBtnClick();

    brask::Ref<zunda::UICheckbox> m_DontShowBtn;
    brask::Ref<System::Action> m_ActClose;
};
} // namespace game
