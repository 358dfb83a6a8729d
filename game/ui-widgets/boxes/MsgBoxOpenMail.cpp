#include "game/ui-widgets/boxes/MsgBoxOpenMail.h"

#include "game/messages/Messages.gen.h"
#include "game/player/MailData.h"
#include "game/player/ServerLink.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "zunda/UILabel.h"

namespace game
{
using brask::String;

void MsgBoxOpenMail::Open(MailData* mail, bool IsErasable, String* desc)
{
    brask::Ref<MailData> shown = mail;
    m_Mail = mail;
    m_IsErasable = IsErasable;
    MsgBox2BtnBehaviour::Open(shown->Nickname.Get(), desc, boxes::Text(String::New("ui_mail_mail_delete")),
                              boxes::Text(String::New("ui_ch_array_confirm")),
                              boxes::ActionOf(this, MsgBoxOpenMail::StaticClass(), "OnClickDeleteBtn"));
    boxes::SetLabel(m_DateLabel.Get(), boxes::DateText(shown->Date));
}

void MsgBoxOpenMail::OnClickDeleteBtn()
{
    brask::Ref<MsgBoxManager> manager = MsgBoxManager::get_Instance();
    if (manager == nullptr || manager->MsgBoxYN == nullptr)
        return;
    manager->MsgBoxYN->Open(boxes::ActionOf(this, MsgBoxOpenMail::StaticClass(), "SendMailDeleteMsg"),
                            String::New("ui_mail_delete_check_title"), String::New("ui_mail_delete_check"));
}

void MsgBoxOpenMail::SendMailDeleteMsg()
{
    if (!m_IsErasable)
    {
        brask::Ref<MsgBoxManager> manager = MsgBoxManager::get_Instance();
        if (manager != nullptr && manager->MsgBoxNotice != nullptr)
            manager->MsgBoxNotice->Open(nullptr, String::New("ui_mail_item_delete_fail_title"),
                                        String::New("ui_mail_item_delete_fail_content"));
        return;
    }
    CS_MailDelete* msg = CS_MailDelete::New();
    msg->mail_sid = brask::Ref<MailData>(m_Mail)->Handle;
    ServerLink::ReqSendMsg(msg, false);
}

void MsgBoxOpenMail::Register(brask::ClassBuilder<MsgBoxOpenMail>& c)
{
    using Self = MsgBoxOpenMail;
    c.Name("", "MsgBoxOpenMail")
        .Field("m_DateLabel", &Self::m_DateLabel)
        .Field("m_Mail", &Self::m_Mail, BRASK_FIELD_FAMILY)
        .Field("m_IsErasable", &Self::m_IsErasable, BRASK_FIELD_FAMILY)
        .Method("Open", brask::Overload<void(MailData*, bool, String*)>(&Self::Open))
        .Method("OnClickDeleteBtn", &Self::OnClickDeleteBtn)
        .Method("SendMailDeleteMsg", &Self::SendMailDeleteMsg);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxOpenMailClasses()
{
    brask::ClassOf<MsgBoxOpenMail>();
}
} // namespace game
