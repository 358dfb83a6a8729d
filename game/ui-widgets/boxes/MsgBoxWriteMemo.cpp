/*
 * Edits the player's own greeting and sends it to the server. Open limits the input, hooks it to
 * the counter and hands OnClickSendBtn to the base box. Sending filters the text, fits it into the
 * message's byte field, leaves a copy with the profile popup if there is one and then sends.
 */
#include "game/ui-widgets/boxes/MsgBoxWriteMemo.h"

#include <string>

#include "game/core/NeighbourServices.h"
#include "game/messages/Messages.gen.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ScreenServices.h"
#include "game/player/ServerLink.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"

namespace game
{
using brask::String;

void MsgBoxWriteMemo::Open()
{
    if (m_Input != nullptr)
    {
        m_Input->maxChars = MaxMemoCharCnt;
        if (m_Input->onUpdateLabel == nullptr)
            m_Input->onUpdateLabel = zunda::UIInput::OnUpdateLabel::Create(this, "OnUpdateInput");
    }
    MsgBox2BtnBehaviour::Open(boxes::Text(String::New("ui_profile_greeting_modify")), String::Empty(),
                              boxes::Text(String::New("ui_ch_array_confirm")),
                              boxes::Text(String::New("ui_ch_button_cancel")),
                              boxes::ActionOf(this, MsgBoxWriteMemo::StaticClass(), "OnClickSendBtn"));
    // The counter is set to 0 by hand and the input's text is not cleared here; the next input
    // update brings the real count.
    OnUpdateInput(String::Empty());
}

void MsgBoxWriteMemo::OnUpdateInput(String* text)
{
    boxes::SetLabel(m_CharCntLabel.Get(), boxes::CharCountText(text != nullptr ? text->Length() : 0, MaxMemoCharCnt));
}

void MsgBoxWriteMemo::OnClickSendBtn()
{
    String* text = m_Input != nullptr ? m_Input->get_text() : nullptr;
    // A missing input or text becomes an empty greeting and is sent like one, where the mail box
    // would refuse it.
    if (text == nullptr)
        text = String::Empty();
    if (services::IsProhibited(text, false, true))
    {
        brask::Ref<MsgBoxManager> manager = MsgBoxManager::get_Instance();
        // No action is passed, so this notice does not bring the box back the way the mail warning
        // does.
        if (manager != nullptr && manager->MsgBoxNotice != nullptr)
            manager->MsgBoxNotice->Open(nullptr, String::Empty(), String::New("ui_mail_send_fail_filtering"));
        return;
    }
    // The input limit counts characters and the field counts bytes: 98 one-byte characters fit
    // into 100 bytes, but 98 two-byte ones need 196. A text that does not fit ends here, before
    // the profile popup or the server gets anything.
    CS_MemoUpdate* msg = CS_MemoUpdate::New();
    std::string bytes;
    // Up to 98 characters can need more than the field's 100 bytes.
    if (!boxes::FieldBytes(text, sizeof(msg->memo.bytes), "CS_MemoUpdate.memo", bytes))
        return;
    msg->order_sid = static_cast<int64_t>(PlayerAssetManager::get_Instance().AssetInfo().UserHandle);
    msg->memo.SetBytes(bytes);
    // The text is handed over before the message goes out, so it is in place before a reply can
    // arrive. Without a lobby or popup the message is still sent.
    if (LobbyScreen* lobby = LobbyScreen::get_Instance())
        if (ProfileMemoScreen* profile = lobby->get_ProfileInfoPopup())
            profile->SetTempMemo(text);
    ServerLink::ReqSendMsg(msg, false);
}

void MsgBoxWriteMemo::AppBackButtonClick()
{
    OnClickCloseBtn();
}

// OnUpdateInput and OnClickSendBtn are looked up by these names in Open, so the strings must stay
// equal. The overload is spelled out to pick the Open without parameters.
void MsgBoxWriteMemo::Register(brask::ClassBuilder<MsgBoxWriteMemo>& c)
{
    using Self = MsgBoxWriteMemo;
    c.Name("", "MsgBoxWriteMemo")
        .Field("m_CharCntLabel", &Self::m_CharCntLabel)
        .Field("m_Input", &Self::m_Input)
        .Method("Open", brask::Overload<void()>(&Self::Open))
        .Method("OnUpdateInput", &Self::OnUpdateInput)
        .Method("OnClickSendBtn", &Self::OnClickSendBtn)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterMsgBoxWriteMemoClasses()
{
    brask::ClassOf<MsgBoxWriteMemo>();
}
} // namespace game
