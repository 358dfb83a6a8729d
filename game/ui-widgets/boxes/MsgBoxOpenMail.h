#pragma once
// MsgBoxOpenMail: a received mail (sender, date, text) with a delete and a confirm button. Delete
// asks for confirmation on the manager's yes/no box, whose yes sends CS_MailDelete for the mail, or
// refuses with a notice when the caller marked the mail as not erasable.
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "stand-ins/brask/Brask.h"

namespace game
{
class MailData;

class MsgBoxOpenMail : public MsgBox2BtnBehaviour
{
    BRASK_CLASS(MsgBoxOpenMail, MsgBox2BtnBehaviour)
public:
    brask::Ref<zunda::UILabel> m_DateLabel;

protected:
    brask::Ref<MailData> m_Mail;
    bool m_IsErasable;

public:
    // `desc` is the mail's text, ready-made.
    void Open(MailData* mail, bool IsErasable, brask::String* desc);
    void OnClickDeleteBtn();
    void SendMailDeleteMsg();
};
} // namespace game
