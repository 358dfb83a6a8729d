/*
 * Shows the club notice and carries an edit through two request and reply pairs: first the update,
 * then a club information request whose reply refreshes the parent card and closes the popup. Each
 * reply handler is registered just before its request goes out and removed as soon as the reply
 * arrives. m_OrgNotice links showing and editing: Open stores the text on display, and a submit is
 * compared with it and falls back to it.
 */
#include "game/lobby/ClubNoticePopup.h"

#include <string>

#include "game/social/ClubInfoBehaviour.h"
#include "game/player/ClubManager.h"
#include "game/player/ServerLink.h"
#include "game/social/ClubMessages.h" // BuildClubNoticeUpdate, ApplyClubNoticeUpdate
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/ChatNoticePopup.h" // ChatNoticeLine, NewNoticeLine
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIInput.h"
#include "zunda/UITable.h"

namespace game
{
namespace
{
constexpr uint16_t kNoticeReply = static_cast<uint16_t>(MSG_COMMAND::SC_CLUB_MST_NOTICE_UPDATE);
constexpr uint16_t kNoticeClubInfoReply = static_cast<uint16_t>(MSG_COMMAND::SC_CLUB_MEM_CLUBINFO);

// Null when the player is in no club, so callers test the result before reading the club from it.
ClubInfo* NoticeMyClub()
{
    ClubManager* clubs = ClubManager::get_Instance();
    return clubs->get_IsMyClubExist() ? clubs->get_MyClub() : nullptr;
}
} // namespace

void ClubNoticePopup::Awake()
{
    // The handler is bound by its name, so the string has to match the one given to Method in
    // Register.
    if (brask::IsAlive(m_NoticeInput.Get()))
        m_NoticeInput->onSubmit = zunda::UIInput::OnSubmit::Create(this, "OnSubmitNotice");
}

void ClubNoticePopup::Open(bool flag)
{
    ClubInfo* mine = NoticeMyClub();
    if (mine == nullptr)
        return;
    if (!flag)
    {
        get_gameObject()->SetActive(false);
        return;
    }
    get_gameObject()->SetActive(true);
    // Set on every opening, since the player's rank in the club may have changed since the last
    // one.
    if (brask::IsAlive(m_NoticeModify.Get()))
        m_NoticeModify->SetActive(ClubManager::IsClubLeager(mine->get_Club()));
    brask::String* notice = brask::String::New(mine->get_Club().club_notice.View());
    if (KestoEngine::GameObject* line = CreateNewItem(0))
        if (ChatNoticeLine* block = line->GetComponent<ChatNoticeLine>())
            block->SetData(notice, true);
    if (brask::IsAlive(m_Contents.Get()))
        m_Contents->Reposition();
    // The same text becomes both the reference and the input's content, so submitting without an
    // edit counts as unchanged and sends nothing.
    m_OrgNotice = notice;
    if (brask::IsAlive(m_NoticeInput.Get()))
        m_NoticeInput->set_text(notice);
}

KestoEngine::GameObject* ClubNoticePopup::CreateNewItem(int32_t index)
{
    return NewNoticeLine(m_Contents.Get(), m_LinePrefab.Get(), index);
}

void ClubNoticePopup::OnDisable()
{
    // Runs whenever the object is deactivated, so also through Open(false). Clearing the lines
    // here keeps the next opening from adding its line below an old one.
    DestroyNoticeLines(m_Contents.Get());
}

void ClubNoticePopup::OnClickNoticeModify()
{
    if (brask::IsAlive(m_NoticeInput.Get()))
        m_NoticeInput->set_selected(true);
}

void ClubNoticePopup::OnClickCloseBtn()
{
    Open(false);
}

void ClubNoticePopup::OnSubmitNotice(brask::String* text)
{
    ClubInfo* mine = NoticeMyClub();
    if (mine == nullptr || !brask::IsAlive(m_NoticeInput.Get()))
        return;
    // Before the first successful Open there is no stored notice, and the comparison then runs
    // against an empty text.
    const std::string shown = m_OrgNotice != nullptr ? m_OrgNotice->ToUTF8() : std::string();
    brask::Ref<brask::String> filtered;
    ReplyOutcomes out;
    // One call gives three outcomes: `filtered` set, no message, or a message to send. With
    // "Hello" shown, submitting "Hello" again gives no message and the input is set back to
    // "Hello".
    CS_Club_Mst_Notice_Update* update = BuildClubNoticeUpdate(mine->get_Club().club_sid, text, shown, filtered, out);
    if (filtered != nullptr)
    {
        // A filtered word: the cleaned text stays in the input and the box explains.
        m_NoticeInput->set_text(filtered.Get());
        for (const ReplyOutcomes::Box& box : out.boxes)
            boxes::Notice(box.title.c_str(), box.text.c_str());
        return;
    }
    if (update == nullptr)
    {
        // Empty, star-only or unchanged: the notice shown goes back into the input.
        m_NoticeInput->set_text(m_OrgNotice.Get());
        return;
    }
    // Registered before the send, so the receiver is already in place when the reply comes.
    ServerLink::RegMsgReceiver(kNoticeReply, this);
    ServerLink::ReqSendMsg(update, false);
}

void ClubNoticePopup::OnRecv_SC_Club_Mst_Notice_Update(SC_Club_Mst_Notice_Update* msg)
{
    ServerLink::DeregMsgReceiver(kNoticeReply, this);
    ReplyOutcomes out;
    // Without a follow-up message the chain ends here: nothing more is requested and the popup
    // stays open.
    if (NetMessage* info = ApplyClubNoticeUpdate(*msg, out))
    {
        ServerLink::RegMsgReceiver(kNoticeClubInfoReply, this);
        ServerLink::ReqSendMsg(info, false);
    }
}

void ClubNoticePopup::OnRecv_SC_Club_Mem_ClubInfo(SC_Club_Mem_ClubInfo* msg)
{
    ServerLink::DeregMsgReceiver(kNoticeClubInfoReply, this);
    // The card is looked for on the direct parent only. If the popup is moved deeper in the
    // hierarchy, the card is no longer refreshed, though the popup still closes.
    if (KestoEngine::Transform* parent = get_transform()->get_parent())
        if (ClubInfoBehaviour* card = parent->get_gameObject()->GetComponent<ClubInfoBehaviour>())
            card->SetData(msg->club_info);
    Open(false);
}

void ClubNoticePopup::Register(brask::ClassBuilder<ClubNoticePopup>& c)
{
    using Self = ClubNoticePopup;
    c.Name("", "ClubNoticePopup")
        .Field("m_NoticeModify", &Self::m_NoticeModify)
        .Field("m_Contents", &Self::m_Contents)
        .Field("m_LinePrefab", &Self::m_LinePrefab)
        .Field("m_NoticeInput", &Self::m_NoticeInput)
        .Field("m_OrgNotice", &Self::m_OrgNotice)
        .Method("Awake", &Self::Awake)
        .Method("OnDisable", &Self::OnDisable)
        .Method("Open", &Self::Open)
        .Method("CreateNewItem", &Self::CreateNewItem)
        .Method("OnClickNoticeModify", &Self::OnClickNoticeModify)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("OnSubmitNotice", &Self::OnSubmitNotice)
        .Method("OnRecv_SC_Club_Mst_Notice_Update", &Self::OnRecv_SC_Club_Mst_Notice_Update)
        .Method("OnRecv_SC_Club_Mem_ClubInfo", &Self::OnRecv_SC_Club_Mem_ClubInfo);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterClubNoticePopupClasses()
{
    brask::ClassOf<ClubNoticePopup>();
}
} // namespace game
