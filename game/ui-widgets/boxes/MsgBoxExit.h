#pragma once
// MsgBoxExit: the game's exit box, which the back-button manager shows and hides when the back key
// is pressed with no other box registered (it does not register itself and plays no sound): quit,
// cancel, or the account platform's page of the maker's other games. Its texts are filled each
// time it shows.
#include "scripting-api/behaviours/Behaviours.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UIButtonMessage;
class UILabel;
} // namespace zunda

namespace game
{
class MsgBoxExit : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(MsgBoxExit, KestoEngine::ZedaDurerurod)
public:
    // Each button has a child "Label" with its caption.
    brask::Ref<zunda::UIButtonMessage> BtnExit;
    brask::Ref<zunda::UIButtonMessage> BtnCancel;
    brask::Ref<zunda::UIButtonMessage> BtnMore;
    brask::Ref<zunda::UILabel> LabelTitle;
    brask::Ref<zunda::UILabel> LabelDesc;

    void OnEnable();
    void ExitBtnClick();
    void CancelBtnClick();
    void CloseBtnClick();
    // The box stays shown.
    void MoreBtnClick();
};
} // namespace game
