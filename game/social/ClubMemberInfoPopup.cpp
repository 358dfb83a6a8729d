/*
 * Shows one person of a club list and carries the chosen action to the server and back. Open
 * stores the ClubMember, and the click, send and reply methods all work from that stored
 * reference. Most actions take three steps: a click handler checks the case and opens a
 * confirmation box, the box calls a Send method by name, and the matching OnRecv method
 * deregisters itself before it handles the reply. The end is either a closed card over a reloaded
 * panel or, through CloseAll, both closed after a fresh request for the club state.
 */
#include "game/social/ClubMemberInfoPopup.h"

#include <algorithm> // std::find
#include <cstdlib>   // std::strtol
#include <string>

#include "game/player/ClubManager.h"
#include "game/social/ClubMember.h"
#include "game/social/ClubMemeberHisPanel.h"
#include "game/social/ClubMessages.h" // ApplyClubLeave, ApplyMemberDeport, ClubCodeText
#include "game/social/ClubScreenLink.h"
#include "game/social/FriendMessages.h"
#include "game/social/SocialRowViews.h"
#include "game/social/TypedText.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ClubMsgBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UIWidget.h"

namespace game
{
namespace
{
using C = MSG_COMMAND;

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

std::string Utf8(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string();
}

// The existence test comes before get_MyClub, so a player without a club gets false rather than a
// read of a club that is not there.
bool SameClub(const ClubMember* m)
{
    ClubManager* own = ClubManager::get_Instance();
    return own != nullptr && own->get_IsMyClubExist() && own->get_MyClub()->get_Club().club_sid == m->Club.club_sid;
}
} // namespace

// A disabled object stays visible at alpha 0.6 but no longer answers clicks. Only the button
// message on the object itself is switched, while the alpha reaches the children too. A missing
// object is skipped, so callers pass slots without checking them.
void ClubMemberInfoPopup::SetAlphaGroup(KestoEngine::GameObject* obj, bool enableF)
{
    if (!brask::IsAlive(obj))
        return;
    brask::Ref<brask::Array<brask::Ref<zunda::UIWidget>>> widgets =
        brask::Ref<KestoEngine::Transform>(obj->get_transform())->GetComponentsInChildren<zunda::UIWidget>();
    for (uintptr_t i = 0; widgets != nullptr && i < widgets->Length(); ++i)
        if (zunda::UIWidget* w = (*widgets)[i].Get(); brask::IsAlive(w))
            w->set_alpha(enableF ? c_Enable_alpha : c_Disable_alpha);
    if (zunda::UIButtonMessage* button = obj->GetComponent<zunda::UIButtonMessage>())
        button->set_enabled(enableF);
}

// Looks on the direct parent only, so the popup has to sit immediately under the panel's object.
// The result can be null, and callers then leave out the reload or close.
ClubMemeberHisPanel* ClubMemberInfoPopup::Panel()
{
    KestoEngine::Transform* parent = brask::Ref<KestoEngine::Transform>(get_transform())->get_parent();
    return parent != nullptr ? parent->GetComponent<ClubMemeberHisPanel>() : nullptr;
}

// False when no member is stored, so callers that need a member still test for null themselves.
bool ClubMemberInfoPopup::IsMe() const
{
    return m_ClubMember != nullptr && m_ClubMember->AccoutSid == clubs::OwnHandle();
}

// Opening leaves activation to SetClubMemberInfo. Closing hides the cover and the object but keeps
// m_ClubMember, so a reply that arrives afterwards can still read the club and the nickname.
void ClubMemberInfoPopup::Open(bool flag, ClubMember* msg)
{
    rows::Show(m_BackCover.Get(), flag);
    if (flag)
    {
        SetClubMemberInfo(msg);
        return;
    }
    get_gameObject()->SetActive(false);
}

void ClubMemberInfoPopup::SetClubMemberInfo(ClubMember* m)
{
    // Stored before anything is drawn because IsMe below reads the field, not the parameter.
    m_ClubMember = m;
    if (m == nullptr)
        return;
    rows::DrawAceThumbnail(m_UserIcon.Get(), m->AceCharId, m->BasicSkin, m->SpecialSkin);
    // Level 42 and nickname Ann give "[42] Ann".
    boxes::SetLabel(m_ClubUserLabel.Get(),
                    S(FormatText("[{0}] {1}", {std::to_string(m->Level), Utf8(m->Nickname.Get())})));
    get_gameObject()->SetActive(true);
    boxes::SetLabel(m_Introduce.Get(), m->Introduce.Get());
    // The input starts from the stored introduction, so the player edits the present text instead
    // of an empty line.
    if (brask::IsAlive(m_IntroduceInput.Get()))
        m_IntroduceInput->set_text(m->Introduce.Get());

    // These four flags decide which buttons appear. A master looking at another member gets the
    // hand-over and expel buttons but no leave button; on the own card the hand-over button is
    // dimmed and the leave button is live. An ordinary member sees the leave button on every card
    // of the own club, live only on the own one. For a join request all three are hidden.
    const bool same = SameClub(m);
    const bool leader = ClubManager::IsMaster(m->Club, clubs::OwnHandle());
    const bool me = IsMe();
    const bool request = m->IsJoin;
    rows::Show(m_MasterMandate.Get(), leader && same && !request);
    SetAlphaGroup(m_MasterMandate.Get(), !me);
    rows::Show(m_Intro.Get(), me);
    SetAlphaGroup(m_Intro.Get(), true);
    rows::Show(m_Deport.Get(), leader && same && !me && !request);
    SetAlphaGroup(m_Deport.Get(), true);
    rows::Show(m_Withdraw.Get(), (me || !leader) && same && !request);
    SetAlphaGroup(m_Withdraw.Get(), me);
    // The profile and friend buttons are never hidden here, only dimmed on the player's own card.
    SetAlphaGroup(m_UserInfo.Get(), !me);
    SetAlphaGroup(m_Friend.Get(), !me);
    // One button serves both leaving and dissolving. Its caption is found by the child name
    // "Label" and follows the same master test that OnClickUserWithdrawBtn uses to pick the
    // action, so the two have to change together.
    if (brask::IsAlive(m_Withdraw.Get()))
    {
        brask::Ref<KestoEngine::Transform> caption =
            brask::Ref<KestoEngine::Transform>(m_Withdraw->get_transform())->Find(S("Label"));
        if (zunda::UILabel* label = caption != nullptr ? caption->GetComponent<zunda::UILabel>() : nullptr)
            label->set_text(S(TextOf(leader ? "ui_club_dismantle_title" : "ui_club_withdraw_button")));
    }
}

// Turns the outcomes collected by an Apply function into boxes and closings. The boxes are opened
// first; after them the card closes and the panel reloads if the reply asked for it.
void ClubMemberInfoPopup::CarryOut(const ReplyOutcomes& out)
{
    // The box of a reply that closes the club screens closes them when it is confirmed or closed.
    const bool closeScreens = HasCall(out.screenCalls, ScreenCallKind::ClubScreens_CloseOnConfirm);
    // Null when the reply does not close the club screens, so its boxes then carry no follow-up
    // action.
    System::Action* closeAll = closeScreens ? boxes::ActionOf(this, StaticClass(), "CloseAll") : nullptr;
    for (const ReplyOutcomes::Box& box : out.boxes)
    {
        // A box of the club's own kind shows the member's club emblem (the handed-over master role).
        if (box.kind == "Club")
        {
            if (MsgBoxYN_ClubMsgBehaviour* clubBox = clubs::ClubScreenMsgBox();
                clubBox != nullptr && m_ClubMember != nullptr)
                clubBox->OpenClubMsg(closeAll, m_ClubMember->Club, S(box.title), S(box.text), nullptr, false, nullptr);
            continue;
        }
        clubs::Notice(box.title.c_str(), box.text, closeAll, closeScreens);
    }
    if (HasCall(out.screenCalls, ScreenCallKind::ClubMemberCard_Close))
        CloseAndReload();
}

// Unlike CloseAll, this leaves the panel open and refreshes its lists.
void ClubMemberInfoPopup::CloseAndReload()
{
    Open(false, nullptr);
    if (ClubMemeberHisPanel* panel = Panel())
        panel->ReloadAll();
}

// Run by name as the action of a confirmation box, so the name here must match both the strings
// passed to ActionOf and the entry in Register.
void ClubMemberInfoPopup::CloseAll()
{
    clubs::RequestClubInfo();
    ClubMemeberHisPanel* panel = Panel();
    Open(false, nullptr);
    if (panel != nullptr)
        panel->Open(false, nullptr, false);
}

// ---- Profile and friend request

void ClubMemberInfoPopup::OnClickUserViewBtn()
{
    // Repeats the condition that dims the button, so a call on the player's own card sends
    // nothing.
    if (m_ClubMember == nullptr || IsMe())
        return;
    // No reply command is passed, so this popup handles no answer to the profile request.
    clubs::SendOnly(BuildProfile(m_ClubMember->AccoutSid, 0));
}

void ClubMemberInfoPopup::OnClickUserReqBtn()
{
    if (m_ClubMember == nullptr || IsMe())
        return;
    // Nothing is sent yet; the box gets SendReqFriend as its action and calls it after the player
    // agrees.
    if (MsgBoxYNBehaviour* box = clubs::SharedBox(false))
        box->Open(boxes::ActionOf(this, StaticClass(), "SendReqFriend"), S("ch_chat_user_friend"),
                  S("ch_chat_friend_apply_confirm"), S("ch_chat_apply"));
}

void ClubMemberInfoPopup::SendReqFriend()
{
    // The reply command and this object are registered together with the send.
    // OnRecv_SC_FriendRequest deregisters the same pair, so a change to one needs the other.
    clubs::Send(BuildFriendRequest(m_ClubMember != nullptr ? m_ClubMember->AccoutSid : 0), C::SC_FRIEND_REQUEST, this);
}

// A missing message counts as result -1. Result 0 shows the success title with the first text, 3
// shows "ui_friend_full_error", and -1 or 7 falls outside the table and shows the server error.
void ClubMemberInfoPopup::OnRecv_SC_FriendRequest(SC_FriendRequest* msg)
{
    clubs::Deregister(C::SC_FRIEND_REQUEST, this);
    const int32_t result = msg != nullptr ? msg->result : -1;
    // The position in the table is the result code, so entries must stay in order, and a new code
    // also needs the upper bound of 6 below raised.
    static const char* const kTexts[] = {"ui_friend_requestnotice3",    "Fail",
                                         "ui_friend_overlap_error",     "ui_friend_full_error",
                                         "ui_friend_full_list_error",   "ui_friend_full_apply_error",
                                         "ch_chat_friend_apply_overlap"};
    const char* text = result >= 0 && result <= 6 ? kTexts[result] : "ui_friend_server_error";
    clubs::Notice(result == 0 ? "ui_friend_requestnotice2" : "ui_friend_friend", text);
}

// ---- Leave or dissolve

void ClubMemberInfoPopup::OnClickUserWithdrawBtn()
{
    if (m_ClubMember == nullptr || !IsMe())
        return;
    MsgBoxYNBehaviour* box = clubs::SharedBox(false);
    if (box == nullptr)
        return;
    // An ordinary member can leave at once after confirming; a master goes on to the dissolve case
    // below.
    if (!ClubManager::IsMaster(m_ClubMember->Club, clubs::OwnHandle()))
    {
        box->Open(boxes::ActionOf(this, StaticClass(), "SendClubLeave"), S("ui_club_withdraw_title"),
                  S("ui_club_withdraw_content"), S("ui_club_withdraw_button"));
        return;
    }
    // The count comes from the player's own club record, not from the copy on the card. A master
    // alone, with a count of 1, is offered the dissolve box; with a count of 3, or with no own
    // club known, only the notice appears.
    ClubManager* own = ClubManager::get_Instance();
    // A master leaves a club with members only after handing the role over.
    if (own != nullptr && own->get_IsMyClubExist() && own->get_MyClub()->get_Club().member_now_count == 1)
        box->Open(boxes::ActionOf(this, StaticClass(), "SendClubDelete"), S("ui_club_dismantle_title"),
                  S("ui_club_dismantle_content"));
    else
        clubs::Notice("ui_club_dismantle_title", "ui_club_mandate_fail_content");
}

// The club is taken from the stored member when the box is confirmed, not when it was opened.
void ClubMemberInfoPopup::SendClubLeave()
{
    CS_Club_Mem_Leave* request = CS_Club_Mem_Leave::New();
    request->club_sid = m_ClubMember != nullptr ? m_ClubMember->Club.club_sid : 0;
    clubs::Send(request, C::SC_CLUB_MEM_LEAVE, this);
}

void ClubMemberInfoPopup::SendClubDelete()
{
    // Dissolving has its own request and reply, separate from leaving, and is reached only from
    // the master's branch of OnClickUserWithdrawBtn.
    CS_Club_Delete* request = CS_Club_Delete::New();
    request->club_sid = m_ClubMember != nullptr ? m_ClubMember->Club.club_sid : 0;
    clubs::Send(request, C::SC_CLUB_DELETE, this);
}

void ClubMemberInfoPopup::OnRecv_SC_Club_Mem_Leave(SC_Club_Mem_Leave* msg)
{
    clubs::Deregister(C::SC_CLUB_MEM_LEAVE, this);
    // An empty reply ends here without a notice, whereas the dissolve reply below treats it as
    // result -1 and reports an error.
    if (msg == nullptr)
        return;
    // ApplyClubLeave only fills the outcomes; what the player sees happens in CarryOut.
    ReplyOutcomes out;
    ApplyClubLeave(*msg, out);
    CarryOut(out);
}

void ClubMemberInfoPopup::OnRecv_SC_Club_Delete(SC_Club_Delete* msg)
{
    clubs::Deregister(C::SC_CLUB_DELETE, this);
    const int32_t result = msg != nullptr ? msg->result : -1;
    // On success the closing is tied to the notice through CloseAll, so the screens stay until the
    // box is answered. On failure the notice shows the text for the code, and the card closes
    // right away while the panel reloads.
    if (result == 0)
    {
        clubs::Notice("ui_club_dismantle_success_title", "ui_club_dismantle_success_content",
                      boxes::ActionOf(this, StaticClass(), "CloseAll"), true);
        return;
    }
    clubs::Notice("ui_club_dismantle_success_title", ClubCodeText("ui_club_withdraw_error", result));
    CloseAndReload();
}

// ---- Expel

void ClubMemberInfoPopup::OnClickUserDeportBtn()
{
    if (m_ClubMember == nullptr)
        return;
    // The description is built here with the nickname filled in, so it goes through
    // OpenByFullStrDesc, while the plain Open calls are handed text keys.
    if (MsgBoxYNBehaviour* box = clubs::SharedBox(false))
        box->OpenByFullStrDesc(boxes::ActionOf(this, StaticClass(), "SendUserDeport"), S("ui_club_user_deport_title"),
                               clubs::TextFormatted("ui_club_user_deport_content", Utf8(m_ClubMember->Nickname.Get())));
}

void ClubMemberInfoPopup::SendUserDeport()
{
    // Both ids go into the request: the club to act on and the account to remove from it.
    CS_Club_Mst_Member_Deport* request = CS_Club_Mst_Member_Deport::New();
    request->club_sid = m_ClubMember != nullptr ? m_ClubMember->Club.club_sid : 0;
    request->account_sid = m_ClubMember != nullptr ? m_ClubMember->AccoutSid : 0;
    clubs::Send(request, C::SC_CLUB_MST_MEMBER_DEPORT, this);
}

void ClubMemberInfoPopup::OnRecv_SC_Club_Mst_Member_Deport(SC_Club_Mst_Member_Deport* msg)
{
    clubs::Deregister(C::SC_CLUB_MST_MEMBER_DEPORT, this);
    if (msg == nullptr)
        return;
    // Follows the same path as leaving: the Apply function decides on the boxes and closings, and
    // CarryOut performs them.
    ReplyOutcomes out;
    ApplyMemberDeport(*msg, out);
    CarryOut(out);
}

// ---- Hand over the master role

void ClubMemberInfoPopup::OnClickMandateBtn()
{
    if (m_ClubMember == nullptr || IsMe())
        return;
    // The lowest level for a new master is read from a text entry, so editing that text changes
    // the rule.
    const std::string limitText = TextOf("ui_club_create_rank");
    char* end = nullptr;
    const long required = std::strtol(limitText.c_str(), &end, 10);
    // A limit that is not a whole number lets nobody receive the role.
    const bool validLimit = end != limitText.c_str() && *end == '\0';
    // With a limit text of "30", level 29 is refused and level 30 passes. An empty text fails
    // because strtol consumes nothing, and "30x" fails because characters are left over.
    if (!validLimit || m_ClubMember->Level < required)
    {
        clubs::Notice("ui_club_mandate_fail_limit_title", "ui_club_mandate_fail_limit_content");
        return;
    }
    // This box takes the member's club record besides the texts, and confirming it runs
    // SendMasterMandate.
    if (MsgBoxYN_ClubMsgBehaviour* box = clubs::ClubScreenMsgBox())
        box->OpenClubMsg(boxes::ActionOf(this, StaticClass(), "SendMasterMandate"), m_ClubMember->Club,
                         S("ui_club_user_information_mandate"),
                         clubs::TextFormatted("ui_club_mandate_content", Utf8(m_ClubMember->Nickname.Get())), nullptr,
                         true, nullptr);
}

void ClubMemberInfoPopup::SendMasterMandate()
{
    CS_Club_Mst_Authorize* request = CS_Club_Mst_Authorize::New();
    request->club_sid = m_ClubMember != nullptr ? m_ClubMember->Club.club_sid : 0;
    // The account named here is the one to receive the role, not the player's own.
    request->new_account_sid = m_ClubMember != nullptr ? m_ClubMember->AccoutSid : 0;
    clubs::Send(request, C::SC_CLUB_MST_AUTHORIZE, this);
}

void ClubMemberInfoPopup::OnRecv_SC_Club_Mst_Authorize(SC_Club_Mst_Authorize* msg)
{
    clubs::Deregister(C::SC_CLUB_MST_AUTHORIZE, this);
    if (msg == nullptr)
        return;
    ReplyOutcomes out;
    // The nickname is passed along because the reply's texts are made outside this class; without
    // a stored member it is empty.
    ApplyAuthorize(*msg, m_ClubMember != nullptr ? Utf8(m_ClubMember->Nickname.Get()) : std::string(), out);
    CarryOut(out);
}

// ---- Own introduction

void ClubMemberInfoPopup::OnClickIntroWriteBtn()
{
    // Selecting the input is all this button does; the finished text comes back through
    // OnSubmitIntro.
    if (brask::IsAlive(m_IntroduceInput.Get()))
        m_IntroduceInput->set_selected(true);
}

// Called by the input's submit event. CheckIntroduce compares the typed text with the stored
// introduction and sorts it into cases; only SEND leads to a request.
void ClubMemberInfoPopup::OnSubmitIntro(brask::String* chatMsg)
{
    if (m_ClubMember == nullptr)
        return;
    brask::Ref<brask::String> filtered;
    std::string text;
    // The size limit is taken from the message field itself, so a resized field changes the check
    // along with it.
    const eIntroduceCheck check = CheckIntroduce(chatMsg, Utf8(m_ClubMember->Introduce.Get()),
                                                 sizeof(CS_Club_Mem_Introduce_Update::introduce), text, filtered);
    // Unchanged text puts the stored introduction back into the input. Prohibited text is replaced
    // by its filtered form, which the player can edit and submit again.
    if (brask::IsAlive(m_IntroduceInput.Get()))
    {
        if (check == eIntroduceCheck::UNCHANGED)
            m_IntroduceInput->set_text(m_ClubMember->Introduce.Get());
        else if (check == eIntroduceCheck::PROHIBITED)
            m_IntroduceInput->set_text(filtered.Get());
    }
    if (check == eIntroduceCheck::PROHIBITED)
        clubs::Notice("ui_club_info_intro_title", "ui_forum_popup_impossible");
    if (check != eIntroduceCheck::SEND)
        return;
    CS_Club_Mem_Introduce_Update* request = CS_Club_Mem_Introduce_Update::New();
    request->introduce.SetBytes(text);
    request->club_sid = m_ClubMember->Club.club_sid;
    clubs::Send(request, C::SC_CLUB_MEM_INTRODUCE_UPDATE, this);
}

void ClubMemberInfoPopup::OnRecv_SC_Club_Mem_Introduce_Update(SC_Club_Mem_Introduce_Update* msg)
{
    clubs::Deregister(C::SC_CLUB_MEM_INTRODUCE_UPDATE, this);
    // The club state is requested again whatever the result, so it also refreshes after a refusal.
    clubs::RequestClubInfo();
    const int32_t result = msg != nullptr ? msg->result : -1;
    if (result == 0)
    {
        if (ClubMemeberHisPanel* panel = Panel())
            panel->ReloadAll();
        // The new introduction is taken from the input, not from the reply. Writing it to the
        // label and the stored member keeps the open card current, and the next submit is compared
        // with this text.
        brask::String* typed = brask::IsAlive(m_IntroduceInput.Get()) ? m_IntroduceInput->get_text() : nullptr;
        boxes::SetLabel(m_Introduce.Get(), typed);
        if (m_ClubMember != nullptr)
            m_ClubMember->Introduce = typed;
        return;
    }
    clubs::Notice("ui_club_info_intro_title", ClubCodeText("ui_club_info_intro_error", result));
    // A refused introduction closes the card, and the panel reloads its lists.
    CloseAndReload();
}

void ClubMemberInfoPopup::Awake()
{
    // Bound by method name, so OnSubmitIntro must stay registered under exactly this string.
    if (brask::IsAlive(m_IntroduceInput.Get()))
        m_IntroduceInput->onSubmit = zunda::UIInput::OnSubmit::Create(this, "OnSubmitIntro");
}

void ClubMemberInfoPopup::OnEnable()
{
    // Paired with OnDisable, so the popup is registered for the back key only while it is enabled.
    boxes::RegisterBackKey(this);
}

void ClubMemberInfoPopup::OnDisable()
{
    boxes::UnregisterBackKey(this);
}

void ClubMemberInfoPopup::Register(brask::ClassBuilder<ClubMemberInfoPopup>& c)
{
    using Self = ClubMemberInfoPopup;
    // The method names are a contract: boxes, the input event and the buttons refer to them as
    // strings. Renaming a method such as SendClubLeave means changing its entry here and each
    // string that names it.
    c.Name("", "ClubMemberInfoPopup")
        .Field("m_BackCover", &Self::m_BackCover)
        .Field("m_ClubUserLabel", &Self::m_ClubUserLabel)
        .Field("m_UserIcon", &Self::m_UserIcon)
        .Field("m_Introduce", &Self::m_Introduce)
        .Field("m_IntroduceInput", &Self::m_IntroduceInput)
        .Field("m_MasterMandate", &Self::m_MasterMandate)
        .Field("m_Intro", &Self::m_Intro)
        .Field("m_UserInfo", &Self::m_UserInfo)
        .Field("m_Friend", &Self::m_Friend)
        .Field("m_Withdraw", &Self::m_Withdraw)
        .Field("m_Deport", &Self::m_Deport)
        .Field("m_ClubMember", &Self::m_ClubMember, BRASK_FIELD_PRIVATE)
        .Method("Awake", &Self::Awake)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("OnClickCloseBtn", &Self::OnClickCloseBtn)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnClickUserViewBtn", &Self::OnClickUserViewBtn)
        .Method("OnClickUserReqBtn", &Self::OnClickUserReqBtn)
        .Method("OnClickUserWithdrawBtn", &Self::OnClickUserWithdrawBtn)
        .Method("OnClickUserDeportBtn", &Self::OnClickUserDeportBtn)
        .Method("OnClickMandateBtn", &Self::OnClickMandateBtn)
        .Method("OnClickIntroWriteBtn", &Self::OnClickIntroWriteBtn)
        .Method("OnSubmitIntro", &Self::OnSubmitIntro)
        .Method("SendReqFriend", &Self::SendReqFriend)
        .Method("SendClubLeave", &Self::SendClubLeave)
        .Method("SendClubDelete", &Self::SendClubDelete)
        .Method("SendUserDeport", &Self::SendUserDeport)
        .Method("SendMasterMandate", &Self::SendMasterMandate)
        .Method("CloseAll", &Self::CloseAll)
        .Method("OnRecv_SC_FriendRequest", &Self::OnRecv_SC_FriendRequest)
        .Method("OnRecv_SC_Club_Mem_Leave", &Self::OnRecv_SC_Club_Mem_Leave)
        .Method("OnRecv_SC_Club_Delete", &Self::OnRecv_SC_Club_Delete)
        .Method("OnRecv_SC_Club_Mst_Member_Deport", &Self::OnRecv_SC_Club_Mst_Member_Deport)
        .Method("OnRecv_SC_Club_Mst_Authorize", &Self::OnRecv_SC_Club_Mst_Authorize)
        .Method("OnRecv_SC_Club_Mem_Introduce_Update", &Self::OnRecv_SC_Club_Mem_Introduce_Update);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterClubMemberInfoPopupClasses()
{
    brask::ClassOf<ClubMemberInfoPopup>();
}
} // namespace game
