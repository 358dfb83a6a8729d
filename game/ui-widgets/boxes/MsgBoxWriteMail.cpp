/*
 * Lets the player write a mail to one friend and sends it. Open keeps the friend for the later
 * send, hooks the input to the character counter and hands OnClickSendBtn to the base box as an
 * action. Sending checks the text, turns it into bytes and fills the message; a refused text goes
 * through OpenWarningPopup, whose notice carries ShowAgain as its action.
 */
#include "game/ui-widgets/boxes/MsgBoxWriteMail.h"

#include <string>

#include "game/core/NeighbourServices.h"
#include "game/messages/Messages.gen.h"
#include "game/player/FriendInfo.h"
#include "game/player/ServerLink.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"

namespace game
{
using brask::String;

// friendInfo must not be null, since its nickname is read for the title without a test.
void MsgBoxWriteMail::Open(FriendInfo* friendInfo)
{
    brask::Ref<FriendInfo> addressee = friendInfo;
    m_FriendInfo = friendInfo;
    // Hooked only when no handler is set, so opening the box again keeps the existing one.
    if (m_Input != nullptr && m_Input->onUpdateLabel == nullptr)
        m_Input->onUpdateLabel = zunda::UIInput::OnUpdateLabel::Create(this, "OnUpdateInput");
    MsgBox2BtnBehaviour::Open(addressee->NickName.Get(), String::Empty(), boxes::Text(String::New("ui_mail_mail_send")),
                              boxes::Text(String::New("ui_ch_button_cancel")),
                              boxes::ActionOf(this, MsgBoxWriteMail::StaticClass(), "OnClickSendBtn"));
    boxes::SetLabel(m_DateLabel.Get(), boxes::DateText(System::DateTime::get_Now()));
    // The counter starts at 0 whatever the input still holds.
    OnUpdateInput(String::Empty());
}

// A null text counts as 0. The counter only informs: 12 typed characters are shown against 200,
// but nothing here or in OnClickSendBtn stops a longer text.
void MsgBoxWriteMail::OnUpdateInput(String* text)
{
    boxes::SetLabel(m_CharCntLabel.Get(), boxes::CharCountText(text != nullptr ? text->Length() : 0, MaxMailCharCnt));
}

void MsgBoxWriteMail::OnClickSendBtn()
{
    String* text = m_Input != nullptr ? m_Input->get_text() : nullptr;
    // Only the length is tested, so a single space passes this check and goes on to the word
    // filter.
    if (text == nullptr || text->Length() == 0)
    {
        OpenWarningPopup(String::New("ui_mail_mail_send_error_title"), String::New("ui_mail_send_fail"));
        return;
    }
    if (services::IsProhibited(text, false, true))
    {
        OpenWarningPopup(String::New("ui_mail_mail_send_error_title"), String::New("ui_mail_send_fail_filtering"));
        return;
    }
    CS_MailWrite* msg = CS_MailWrite::New();
    std::string bytes;
    if (!boxes::FieldBytes(text, sizeof(msg->content.bytes), "CS_MailWrite.content", bytes))
        return;
    msg->friend_sid = brask::Ref<FriendInfo>(m_FriendInfo)->SID;
    msg->content.SetBytes(bytes);
    // The length is in encoded bytes, not in the characters the counter shows; the two differ once
    // a character needs more than one byte.
    msg->len = static_cast<uint16_t>(bytes.size());
    ServerLink::ReqSendMsg(msg, false);
}

// Takes text ids and passes them on unresolved, unlike Open, which resolves its texts first.
// Without a manager or notice box it does nothing, and ShowAgain is not handed on either.
void MsgBoxWriteMail::OpenWarningPopup(String* title_id, String* desc_id)
{
    brask::Ref<MsgBoxManager> manager = MsgBoxManager::get_Instance();
    if (manager == nullptr || manager->MsgBoxNotice == nullptr)
        return;
    manager->MsgBoxNotice->Open(boxes::ActionOf(this, MsgBoxWriteMail::StaticClass(), "ShowAgain"), title_id, desc_id);
}

void MsgBoxWriteMail::ShowAgain()
{
    // Shows the box without calling Open, which would set the counter back to 0 although the text
    // is still in the input.
    boxes::SetShown(this, true);
}

void MsgBoxWriteMail::Register(brask::ClassBuilder<MsgBoxWriteMail>& c)
{
    using Self = MsgBoxWriteMail;
    c.Name("", "MsgBoxWriteMail")
        .Field("m_DateLabel", &Self::m_DateLabel)
        .Field("m_CharCntLabel", &Self::m_CharCntLabel)
        .Field("m_Input", &Self::m_Input)
        .Field("m_FriendInfo", &Self::m_FriendInfo, BRASK_FIELD_FAMILY)
        .Method("Open", brask::Overload<void(FriendInfo*)>(&Self::Open))
        .Method("OnUpdateInput", &Self::OnUpdateInput)
        .Method("OnClickSendBtn", &Self::OnClickSendBtn)
        .Method("OpenWarningPopup", &Self::OpenWarningPopup)
        .Method("ShowAgain", &Self::ShowAgain, 0x0001 /* private */);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxWriteMailClasses()
{
    brask::ClassOf<MsgBoxWriteMail>();
}
} // namespace game
