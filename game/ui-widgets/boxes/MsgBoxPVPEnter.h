#pragma once
// MsgBoxPVPEnter: the notice shown before the league mode is entered. Its yes button runs the
// caller's action; closing it (its close button or the back key) runs nothing.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
class MsgBoxPVPEnter : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxPVPEnter, KestoEngine::ZedaDurerurod)
public:
    void Open(System::Action* ActionClickYesBtn);
    void OnClickYesBtn();
    void OnClickCloseBtn();
    void AppBackButtonClick() { OnClickCloseBtn(); }
    void OnEnable();
    void OnDisable();

private:
    brask::Ref<System::Action> m_OnClickYesBtnFunc;
    bool m_IsCallFuncWhenClose = false;
};
} // namespace game
