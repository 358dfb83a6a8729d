#pragma once
// MsgBoxWriteMail: writing a mail to a friend, with today's date and a live character counter.
// Send refuses an empty text or one with a prohibited word with a notice whose yes brings the box
// back with the text still in the input; otherwise it sends CS_MailWrite. Either way the box hides.
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "stand-ins/brask/Brask.h"

namespace zunda
{
class UIInput;
}

namespace game
{
class FriendInfo;

class MsgBoxWriteMail : public MsgBox2BtnBehaviour
{
    BRASK_CLASS(MsgBoxWriteMail, MsgBox2BtnBehaviour)
public:
    // The length the counter shows as the bound (the input's own limit is the layout's).
    static constexpr int32_t MaxMailCharCnt = 200;

    brask::Ref<zunda::UILabel> m_DateLabel;
    brask::Ref<zunda::UILabel> m_CharCntLabel;
    brask::Ref<zunda::UIInput> m_Input;

protected:
    brask::Ref<FriendInfo> m_FriendInfo;

public:
    void Open(FriendInfo* friendInfo);
    void OnUpdateInput(brask::String* text);
    void OnClickSendBtn();
    void OpenWarningPopup(brask::String* title_id, brask::String* desc_id);

private:
    // The warning's yes: the box again, with what was typed.
    void ShowAgain();
};
} // namespace game
