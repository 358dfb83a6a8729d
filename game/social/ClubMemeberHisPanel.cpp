/*
 * Runs a club panel whose two tabs share one scrolling table: ranked members, with pending join
 * requests above them, or the club's history. For a club that is not the player's own, the second
 * tab shows the introduction instead. Requests set m_Waiting, the reply handlers fill the lists
 * and raise m_LoadedList, and Update draws the rows once both flags are set. For the own club a
 * tab change first fetches fresh club data, and that reply starts the list request. The master's
 * changes (join answers, join type, introduction) go out as requests, and their replies lead back
 * to ReloadAll, so the display follows the server's data rather than local edits.
 */
#include "game/social/ClubMemeberHisPanel.h"

#include <algorithm> // std::stable_sort
#include <string>
#include <vector>

#include "game/player/ClubManager.h"
#include "game/player/ServerLink.h"
#include "game/player/TailRecords.h"
#include "game/social/ClubHistory.h"
#include "game/social/ClubHistoryListItem.h"
#include "game/social/ClubInfoBehaviour.h"
#include "game/social/ClubMember.h"
#include "game/social/ClubMemberInfoPopup.h"
#include "game/social/ClubMemberListItem.h"
#include "game/social/ClubMessages.h"
#include "game/social/ClubScreenLink.h"
#include "game/social/EmblemBehaviour.h"
#include "game/social/PagedList.h"
#include "game/social/SocialRowViews.h"
#include "game/social/TypedText.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/ChatNoticePopup.h" // ChatNoticeLine
#include "game/ui-widgets/boxes/MsgBoxYN_ClubMsgBehaviour.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UITable.h"
#include "zunda/ZundaTools.h"

namespace game
{
namespace
{
using C = MSG_COMMAND;
// The replies the panel hears while it is open (the club information only around ReloadAll).
constexpr C kOpenReplies[] = {C::SC_CLUB_MEM_LIST,
                              C::SC_CLUB_HISTORY_LIST,
                              C::SC_CLUB_MST_JOIN_LIST,
                              C::SC_CLUB_MST_INTRODUCE_UPDATE,
                              C::SC_CLUB_MST_JOINTYPE_UPDATE,
                              C::SC_CLUB_MST_JOIN_REFUSAL,
                              C::SC_CLUB_MST_JOIN_ACCEPT};
// Join by approval: the master's members tab lists the requests too.
constexpr uint8_t kJoinByApproval = 1;
// Row names: two digits for list rows, four for introduction lines.
constexpr int kRowDigits = 2;
constexpr int kLineDigits = 4;

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

// A null string becomes empty text, so a missing nickname or label can be passed straight in.
std::string Utf8(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string();
}

// A missing or destroyed box counts as unchecked, so code choosing a tab by the member button then
// takes the history branch.
bool Checked(zunda::UICheckbox* box)
{
    return brask::IsAlive(box) && box->get_isChecked();
}

void Check(zunda::UICheckbox* box, bool value)
{
    if (brask::IsAlive(box))
        box->set_isChecked(value);
}

// Lets a radio button go unchecked so the next check is a change that reaches its handler.
void Uncheck(zunda::UICheckbox* box)
{
    if (!brask::IsAlive(box))
        return;
    // A radio group refuses to leave itself with nothing checked; the flag lifts that rule for
    // this one write, then goes back to false so that a user's click cannot clear the tab.
    box->optionCanBeNone = true;
    box->set_isChecked(false);
    box->optionCanBeNone = false;
}

// Gives null both for a dead row and for a row without the component, so one test at the caller
// covers both.
template <class T> T* RowOf(KestoEngine::GameObject* row)
{
    return brask::IsAlive(row) ? row->GetComponent<T>() : nullptr;
}
} // namespace

// The lists are made here because ClearList and the reply handlers use them without a null test.
// m_more is the single closing row of the history tab, refilled at each redraw instead of being
// created anew.
void ClubMemeberHisPanel::Ctor()
{
    m_ClubJoinContents = MemberList::New();
    m_ClubMemberContents = MemberList::New();
    m_ClubHistoryContents = HistoryList::New();
    m_more = ClubHistory::New();
    m_ContectItems = ItemMap::New();
}

// Worked out from the current m_ClubInfo at each call and not cached, so a club information reply
// that names another master takes effect at once.
bool ClubMemeberHisPanel::IsLeader() const
{
    return ClubManager::IsMaster(m_ClubInfo, clubs::OwnHandle());
}

void ClubMemeberHisPanel::Init()
{
    if (m_IsInit)
        return;
    // Open calls Init each time; the flag keeps the wiring to the first opening.
    m_IsInit = true;
    paged::WireSlideEnd(m_ComeOutObjList.Get(), boxes::ActionOf(this, StaticClass(), "OnEndClose"));
    // Handlers are bound by method name, so renaming one means changing the string here and its
    // entry in Register together.
    const std::pair<zunda::UICheckbox*, const char*> handlers[] = {
        {m_ClubMemberRadioBtn.Get(), "OnStateChangeMember"},
        {m_ClubHistoryRadioBtn.Get(), "OnStateChangeHistory"},
        {m_JoinFree.Get(), "OnStateJoinFree"},
        {m_JoinInvite.Get(), "OnStateJoinInvite"}};
    for (const auto& [box, method] : handlers)
        if (brask::IsAlive(box))
            box->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, method);
    if (brask::IsAlive(m_ClubIntroWrite.Get()))
        m_ClubIntroWrite->onSubmit = zunda::UIInput::OnSubmit::Create(this, "OnSubmitIntro");
}

void ClubMemeberHisPanel::OnEndClose()
{
    get_gameObject()->SetActive(false);
}

// Opens the panel on a club, or closes it when flag is false or club is null. With memberF another
// club starts on its members tab; without it, on its introduction. The own club starts on members
// either way.
void ClubMemeberHisPanel::Open(bool flag, const BasicClub* club, bool memberF)
{
    if (!flag || club == nullptr)
    {
        CloseAllSubPopup();
        Uncheck(m_ClubMemberRadioBtn.Get());
        Uncheck(m_ClubHistoryRadioBtn.Get());
        // The object stays active while it slides out. OnEndClose then deactivates it, and that
        // brings on OnDisable, which drops the rows and the receivers.
        paged::SlideAll(m_ComeOutObjList.Get(), false, [this] { OnEndClose(); });
        return;
    }
    // The wiring has to come before the tab check further down, because that check's change
    // handler is what starts the first load.
    Init();
    rows::Show(m_JoinTypeMsgBox.Get(), false);
    // The club is copied, so the panel does not depend on the caller's record afterwards; a club
    // information reply later overwrites this copy.
    m_ClubInfo = *club;
    ClubManager* own = ClubManager::get_Instance();
    // Decides the whole flow: the own club refetches its data on a tab change and has a history
    // tab, while another club is shown from the copy above.
    m_MyClubF =
        own != nullptr && own->get_IsMyClubExist() && own->get_MyClub()->get_Club().club_sid == m_ClubInfo.club_sid;
    // Clears a load left unfinished by an earlier opening, which Update could otherwise draw into
    // the new one.
    m_Waiting = false;
    m_LoadedList = false;
    get_gameObject()->SetActive(true);
    paged::SlideAll(m_ComeOutObjList.Get(), true, [] {});
    // Receivers are in place before the tab check, since that check sends the first request and
    // its reply needs a listener.
    for (C reply : kOpenReplies)
        ServerLink::RegMsgReceiver(static_cast<uint16_t>(reply), this);
    paged::ResetScroll(m_DragTable.Get());
    if (m_MyClubF || memberF)
        Check(m_ClubMemberRadioBtn.Get(), true);
    else
        Check(m_ClubHistoryRadioBtn.Get(), true);
    // The own club's title waits for the club information reply that its tab check asks for.
    // Another club gets no such reply, so its title is set now from the copied data.
    if (!m_MyClubF)
        SetTitle();
}

void ClubMemeberHisPanel::OnEnable()
{
    boxes::RegisterBackKey(this);
}

void ClubMemeberHisPanel::OnDisable()
{
    boxes::UnregisterBackKey(this);
    // The key map is emptied along with the rows, or its entries would still point at destroyed
    // objects when the panel opens again.
    if (m_ContectItems != nullptr)
        m_ContectItems->Clear();
    paged::DestroyRows<ClubMemberListItem>(m_DragTable.Get());
    paged::DestroyRows<ClubHistoryListItem>(m_DragTable.Get());
    for (C reply : kOpenReplies)
        clubs::Deregister(reply, this);
}

void ClubMemeberHisPanel::CloseAllSubPopup()
{
    if (brask::IsAlive(m_MemberInfoPopup.Get()))
        m_MemberInfoPopup->Open(false, nullptr);
}

// ---- Tabs

void ClubMemeberHisPanel::OnTab(bool state, bool members)
{
    // The button that loses its check reports a change too; ignoring that one makes a tab switch
    // start one load, not two.
    if (!state)
        return;
    // The own club asks for its club data first; its reply starts the checked tab's list.
    if (m_MyClubF)
    {
        ReloadAll();
        return;
    }
    ClearList();
    if (members)
        ReqMemberItem();
    else
        ShowIntroduce();
}

// Leaves the rows alone: the old list stays visible until the reply arrives, and the reply's
// handler clears it.
void ClubMemeberHisPanel::ReloadAll()
{
    clubs::Send(BuildClubInfo(), C::SC_CLUB_MEM_CLUBINFO, this);
}

void ClubMemeberHisPanel::OnRecv_SC_Club_Mem_ClubInfo(SC_Club_Mem_ClubInfo* msg)
{
    clubs::Deregister(C::SC_CLUB_MEM_CLUBINFO, this);
    if (!m_MyClubF || msg == nullptr)
        return;
    if (msg->club_info.club_sid == m_ClubInfo.club_sid)
    {
        m_ClubInfo = msg->club_info;
        SetTitle();
        // The tab is read when the reply arrives, so a switch made while the request was under way
        // is respected.
        const bool members = Checked(m_ClubMemberRadioBtn.Get());
        ClearList();
        if (members)
            ReqMemberItem();
        else
            ReqHistoryItem();
        return;
    }
    // The player is no longer in this club: the box closes the panel however it is closed.
    clubs::Notice("ui_club_update_popup_title", "ui_club_update_popup_content",
                  boxes::ActionOf(this, StaticClass(), "AppBackButtonClick"), true);
}

// Refreshes what depends on m_ClubInfo outside the list rows: tab captions, master marker, join
// type marker, club card and introduction input.
void ClubMemeberHisPanel::SetTitle()
{
    rows::Show(m_MyClub.Get(), m_MyClubF);
    boxes::SetLabel(m_ClubHistoryRadioLabel.Get(),
                    S(TextOf(m_MyClubF ? "ui_club_history_title" : "ui_club_info_intro_title")));
    const bool leader = IsLeader();
    Check(m_MasterObject.Get(), leader);
    // The list is indexed by join_type, so slot 0 stands for free joining and slot 1 for approval.
    // With join_type 1, marker 1 is shown, checked if the player is the master, and the others are
    // hidden.
    for (int32_t i = 0; m_JoinTypeMaster != nullptr && i < m_JoinTypeMaster->get_Count(); ++i)
    {
        zunda::UICheckbox* marker = m_JoinTypeMaster->get_Item(i).Get();
        if (!brask::IsAlive(marker))
            continue;
        const bool current = i == m_ClubInfo.join_type;
        rows::Show(marker->get_gameObject(), current);
        if (current)
            marker->set_isChecked(leader);
    }
    // The panel's club card: the club's introduction reaches m_ClubIntroLabel here, before the
    // input takes it.
    if (ClubInfoBehaviour* card = GetComponent<ClubInfoBehaviour>(); brask::IsAlive(card))
        card->SetData(m_ClubInfo);
    // For a club with 12 of 30 places taken, the caption is the tab's title followed by (12/30).
    boxes::SetLabel(
        m_ClubMemberRadioLabel.Get(),
        S(FormatText("{0}({1}/{2})", {TextOf("ui_club_info_member_title"), std::to_string(m_ClubInfo.member_now_count),
                                      std::to_string(m_ClubInfo.member_max_count)})));
    // The input starts from the label's text, which is also what OnSubmitIntro compares a
    // submitted text with.
    if (brask::IsAlive(m_ClubIntroWrite.Get()) && brask::IsAlive(m_ClubIntroLabel.Get()))
        m_ClubIntroWrite->set_text(m_ClubIntroLabel->get_text());
}

// Needs no request, as the introduction is part of the club record. The line is not entered in
// m_ContectItems; ClearList finds it by its ChatNoticeLine component.
void ClubMemeberHisPanel::ShowIntroduce()
{
    KestoEngine::GameObject* line = CreateNewIntroduceItem(0);
    if (ChatNoticeLine* notice = RowOf<ChatNoticeLine>(line))
        notice->SetData(m_ClubInfo.club_introduce.Get(), false);
    paged::Reposition(m_DragTable.Get());
}

// ---- Lists

void ClubMemeberHisPanel::ClearList()
{
    // Emptying the history also resets its paging: with nothing held, ReqHistoryItem asks from the
    // start again.
    m_ClubHistoryContents->Clear();
    m_ClubJoinContents->Clear();
    m_ClubMemberContents->Clear();
    // Both tabs number their rows from 1 in this one map, so it must be emptied with the rows;
    // otherwise a member key could lead to a history row.
    m_ContectItems->Clear();
    paged::ResetDrag(m_DragTable.Get());
    paged::DestroyRows<ClubMemberListItem>(m_DragTable.Get());
    paged::DestroyRows<ClubHistoryListItem>(m_DragTable.Get());
    paged::DestroyRows<ChatNoticeLine>(m_DragTable.Get());
}

void ClubMemeberHisPanel::ReqMemberItem()
{
    // m_Waiting means a draw is owed and m_LoadedList that its data is complete. Both are set
    // before the request is sent, so the reply's change to m_LoadedList cannot be overwritten.
    m_Waiting = true;
    m_LoadedList = false;
    m_ContentCnt = m_ClubMemberContents->get_Count();
    CS_Club_Mem_List* request = CS_Club_Mem_List::New();
    request->club_sid = m_ClubInfo.club_sid;
    clubs::SendOnly(request);
}

void ClubMemeberHisPanel::ReqHistoryItem()
{
    m_Waiting = true;
    m_LoadedList = false;
    // The last held entry's Sid tells the server where to continue, and 0 asks for the first page.
    // Holding Sids 90, 80 and 71, the request carries 71. The held count, 3, is kept in
    // m_ContentCnt so that the redraw can tell whether the reply added anything.
    const int32_t held = m_ClubHistoryContents->get_Count();
    m_ContentCnt = held;
    clubs::SendOnly(
        BuildClubHistoryList(m_ClubInfo.club_sid, held == 0 ? 0 : m_ClubHistoryContents->get_Item(held - 1)->Sid));
}

void ClubMemeberHisPanel::OnRecv_SC_Club_Mem_List(SC_Club_Mem_List* msg, int32_t attachedInfoStartOffset)
{
    // A member reply replaces the list, so a reload does not show members twice.
    m_ClubMemberContents->Clear();
    paged::ForEachReplyRecord<BasicClubMember>(msg, attachedInfoStartOffset, [&](const BasicClubMember& rec) {
        m_ClubMemberContents->Add(ClubMember::New(m_ClubInfo, rec));
    });
    // For a master whose club joins by approval the load has a second half. m_LoadedList stays
    // false until the join list arrives, so that requests and members are drawn in one pass.
    if (IsLeader() && m_ClubInfo.join_type == kJoinByApproval)
    {
        CS_Club_Mst_Join_List* request = CS_Club_Mst_Join_List::New();
        request->club_sid = m_ClubInfo.club_sid;
        clubs::SendOnly(request);
        return;
    }
    m_LoadedList = true;
}

void ClubMemeberHisPanel::OnRecv_SC_Club_Mst_Join_List(SC_Club_Mst_Join_List* msg, int32_t attachedInfoStartOffset)
{
    m_ClubJoinContents->Clear();
    paged::ForEachReplyRecord<ClubJoinList>(msg, attachedInfoStartOffset, [&](const ClubJoinList& rec) {
        m_ClubJoinContents->Add(ClubMember::New(m_ClubInfo, rec));
    });
    // Completes the load begun by the member list reply; an empty join list completes it just the
    // same.
    m_LoadedList = true;
}

void ClubMemeberHisPanel::OnRecv_SC_Club_History_List(SC_Club_History_List* msg, int32_t attachedInfoStartOffset)
{
    // The page's entries as the club's rules read them, kept in the panel's own list.
    const uint8_t* frame = nullptr;
    size_t length = 0;
    if (paged::ReplyFrameOf(msg, attachedInfoStartOffset, frame, length))
    {
        ClubHistoryView page;
        // Unlike the member list, a history page is added to the entries already held, because the
        // closing row loads further pages below them.
        ApplyClubHistoryList(*msg, frame, length, page);
        for (const Club_History& entry : page.entries)
            m_ClubHistoryContents->Add(ClubHistory::New(entry));
    }
    // Raised even when no frame could be read, so the draw still takes place and the closing row
    // reports that nothing was added.
    m_LoadedList = true;
}

void ClubMemeberHisPanel::Update()
{
    if (!m_Waiting || !m_LoadedList)
        return;
    // The two list replies share one pair of flags, so the checked tab decides which list is
    // drawn.
    if (Checked(m_ClubMemberRadioBtn.Get()))
        ReloadMemberList();
    else
        ReloadHistoryList();
    // Lowered after the draw, so one request leads to one redraw however often Update runs.
    m_Waiting = false;
}

void ClubMemeberHisPanel::ArrangeMemberContentList()
{
    // Points, then today's points, then level, all descending.
    auto before = [](ClubMember* a, ClubMember* b) {
        // Each later value counts only on a tie: a member with 500 points, 20 of them today, at
        // level 9 comes before one with 500, 10 today and level 40.
        if (a->PointTotal != b->PointTotal)
            return a->PointTotal > b->PointTotal;
        if (a->PointDay != b->PointDay)
            return a->PointDay > b->PointDay;
        return a->Level > b->Level;
    };
    const int32_t everyone = m_ClubMemberContents->get_Count();
    MemberList* ranked = paged::ArrangePage(
        m_ClubMemberContents.Get(), everyone, [](ClubMember* m) { return m->AccoutSid; }, before,
        [](ClubMember*, ClubMember*) {});
    const int32_t n = ranked->get_Count();
    for (int32_t i = 0; i < n; ++i)
    {
        ClubMember* m = ranked->get_Item(i).Get();
        m->Ranking = i + 1;
        // The cast relies on enum values 1 to 5 standing for the first five ranks: rank 3 becomes
        // value 3, while rank 6 becomes NONE.
        m->set_MemberHigrade(m->Ranking <= 5 ? static_cast<eClubMemberHigrade>(m->Ranking) : eClubMemberHigrade::NONE);
        // Comes after the rank's value so that it wins: a master in second place gets HIGRADE0 but
        // keeps Ranking 2.
        if (m->AccoutSid == m_ClubInfo.master_sid)
            m->set_MemberHigrade(eClubMemberHigrade::HIGRADE0);
        m->MemberGrade = static_cast<int32_t>(ClubManager::GetMemberGrade(m->PointTotal));
    }
    // Marks the bottom row once the order is final; the test guards the index on an empty list.
    if (n > 0)
        ranked->get_Item(n - 1)->IsLast = true;
    m_ClubMemberContents = ranked;
}

// Looks the row up by key and creates it when the map has none, so a redraw can refill existing
// rows. Keys are list positions counted from 1.
KestoEngine::GameObject* ClubMemeberHisPanel::RowAt(int32_t key, bool history)
{
    return paged::KeyedRow(m_ContectItems.Get(), key,
                           [&] { return history ? CreateNewHistoryItem(key) : CreateNewMemberItem(key); });
}

void ClubMemeberHisPanel::ReloadMemberList()
{
    ArrangeMemberContentList();
    // Requests take the first positions and members follow on. With 2 requests and 3 members, the
    // requests use keys 1 and 2 and the members 3 to 5, and the row types run on across the join.
    const int32_t joins = m_ClubJoinContents->get_Count();
    auto draw = [&](ClubMember* r, int32_t position) {
        // Set before the record goes to its row, so the row receives it with its present list
        // type.
        r->set_ListType(ListTypeAt(position));
        if (ClubMemberListItem* row = RowOf<ClubMemberListItem>(RowAt(position + 1, false)))
            row->set_ClubMember(r);
    };
    for (int32_t j = 0; j < joins; ++j)
        draw(m_ClubJoinContents->get_Item(j).Get(), j);
    for (int32_t i = 0; i < m_ClubMemberContents->get_Count(); ++i)
        draw(m_ClubMemberContents->get_Item(i).Get(), joins + i);
    paged::Reposition(m_DragTable.Get());
}

// Passes on the count held before the latest page; entries are identified by Sid and ordered by
// creation date.
void ClubMemeberHisPanel::ArrangeHistoryContentList()
{
    m_ClubHistoryContents = paged::ArrangeNewestFirst(
        m_ClubHistoryContents.Get(), m_ContentCnt, [](ClubHistory* h) { return h->Sid; },
        [](ClubHistory* h) { return h->CreateDate.Get(); });
}

void ClubMemeberHisPanel::ReloadHistoryList()
{
    ArrangeHistoryContentList();
    const int32_t n = m_ClubHistoryContents->get_Count();
    for (int32_t i = 0; i < n; ++i)
    {
        ClubHistory* line = m_ClubHistoryContents->get_Item(i).Get();
        line->ListType = static_cast<int32_t>(ListTypeAt(i));
        if (ClubHistoryListItem* row = RowOf<ClubHistoryListItem>(RowAt(i + 1, true)))
            row->set_ClubHistory(line);
    }
    // The closing row sits just below the entries. With 20 entries it has key 21; if the next page
    // brings 10 more, row 21 is refilled with an entry and the closing row moves to key 31.
    m_more->ListType = static_cast<int32_t>(ListTypeAt(n));
    // More is offered as long as the last request made the list grow. 20 entries before and 30
    // after give true; 20 before and 20 after give false, and the row then shows the text for
    // nothing further.
    m_more->HasMore = n != m_ContentCnt;
    m_more->Message = S(TextOf(m_more->HasMore ? "ui_forum_list_see" : "ui_forum_list_none"));
    if (ClubHistoryListItem* row = RowOf<ClubHistoryListItem>(RowAt(n + 1, true)))
        row->set_ClubHistory(m_more.Get());
    paged::Reposition(m_DragTable.Get());
}

KestoEngine::GameObject* ClubMemeberHisPanel::CreateNewMemberItem(int32_t key)
{
    return paged::CloneRow(m_MemberItemPrefab.Get(), m_DragTable.Get(), key, kRowDigits, get_gameObject());
}

KestoEngine::GameObject* ClubMemeberHisPanel::CreateNewHistoryItem(int32_t key)
{
    return paged::CloneRow(m_HistoryItemPrefab.Get(), m_DragTable.Get(), key, kRowDigits, get_gameObject());
}

KestoEngine::GameObject* ClubMemeberHisPanel::CreateNewIntroduceItem(int32_t key)
{
    return paged::CloneRow(m_LinePrefab.Get(), m_DragTable.Get(), key, kLineDigits, nullptr);
}

// ---- Rows

void ClubMemeberHisPanel::OnClickMember(KestoEngine::GameObject* row)
{
    // Comes before the row is examined, so an open popup closes even if the clicked object carries
    // no member item.
    CloseAllSubPopup();
    ClubMemberListItem* item = RowOf<ClubMemberListItem>(row);
    if (item != nullptr && brask::IsAlive(m_MemberInfoPopup.Get()))
        m_MemberInfoPopup->Open(true, item->get_ClubMember());
}

void ClubMemeberHisPanel::OnClickHistory(KestoEngine::GameObject* row)
{
    ClubHistoryListItem* item = RowOf<ClubHistoryListItem>(row);
    ClubHistory* r = item != nullptr ? item->get_ClubHistory() : nullptr;
    // Ordinary entries ignore the click; the closing row asks for the next page while it still
    // offers more.
    if (r != nullptr && r->IsClosingRow() && r->HasMore)
        ReqHistoryItem();
}

// Shared by accepting and refusing: it asks for confirmation and leaves the sending to yesMethod,
// which is found by name. Without a message box or a record nothing happens.
void ClubMemeberHisPanel::OpenJoinBox(ClubMember* r, const char* yesMethod, const char* title, const char* content,
                                      const char* yesCaption)
{
    MsgBoxYN_ClubMsgBehaviour* box = clubs::ClubScreenMsgBox();
    if (box == nullptr || r == nullptr)
        return;
    // The yes action carries no argument, so the chosen record is kept here for SendJoinConfirm or
    // SendJoinReject to pick up.
    m_PendingJoin = r;
    box->OpenClubMsg(boxes::ActionOf(this, StaticClass(), yesMethod), r->Club, S(title),
                     clubs::TextFormatted(content, Utf8(r->Nickname.Get())), nullptr, true,
                     yesCaption != nullptr ? S(yesCaption) : nullptr);
}

void ClubMemeberHisPanel::OnClickConfirmBtn(ClubMember* r)
{
    OpenJoinBox(r, "SendJoinConfirm", "ui_club_join_confirm_title", "ui_club_join_confirm_content",
                "ui_club_join_confirm_button");
}

void ClubMemeberHisPanel::OnClickRejectBtn(ClubMember* r)
{
    OpenJoinBox(r, "SendJoinReject", "ui_club_join_reject_title", "ui_club_join_reject_content", nullptr);
}

void ClubMemeberHisPanel::SendJoinConfirm()
{
    // The reference keeps the record alive even if a reload has emptied the join list while the
    // box was open. The club's sid is taken from the record too, so the answer goes to the club
    // that the request was made to.
    ClubMember* r = m_PendingJoin.Get();
    if (r == nullptr)
        return;
    CS_Club_Mst_Join_Accept* request = CS_Club_Mst_Join_Accept::New();
    request->club_sid = r->Club.club_sid;
    request->account_sid = r->AccoutSid;
    clubs::SendOnly(request);
}

void ClubMemeberHisPanel::SendJoinReject()
{
    ClubMember* r = m_PendingJoin.Get();
    if (r == nullptr)
        return;
    CS_Club_Mst_Join_Refusal* request = CS_Club_Mst_Join_Refusal::New();
    request->club_sid = r->Club.club_sid;
    request->account_sid = r->AccoutSid;
    clubs::SendOnly(request);
}

// Result 0 shows no box, 1 shows the common database error, and another value is appended to the
// prefix: 4 with the accept prefix gives ui_club_join_confirm_error4. The panel reloads in each
// case, so the rows match the server's list again.
void ClubMemeberHisPanel::JoinReplyBox(uint8_t result, const char* title, const char* errorPrefix)
{
    if (result != 0)
        clubs::Notice(title,
                      result == 1 ? std::string("ui_forum_error_db_error") : errorPrefix + std::to_string(result));
    ReloadAll();
}

void ClubMemeberHisPanel::OnRecv_SC_Club_Mst_Join_Accept(SC_Club_Mst_Join_Accept* msg)
{
    // A null message counts as result 0: no notice, just the reload.
    JoinReplyBox(msg != nullptr ? msg->result : 0, "ui_club_join_confirm_title", "ui_club_join_confirm_error");
}

void ClubMemeberHisPanel::OnRecv_SC_Club_Mst_Join_Refusal(SC_Club_Mst_Join_Refusal* msg)
{
    JoinReplyBox(msg != nullptr ? msg->result : 0, "ui_club_join_reject_title", "ui_club_join_reject_error");
}

// ---- The master's settings

void ClubMemeberHisPanel::OnClickJoinType()
{
    CloseAllSubPopup();
    // Must exist before the radio buttons are set below, because their handlers write the choice
    // into it and return early while it is null.
    m_JoinTypeMsg = CS_Club_Mst_JoinType_Update::New();
    m_JoinTypeMsg->club_sid = m_ClubInfo.club_sid;
    rows::Show(m_JoinTypeMsgBox.Get(), true);
    // Any join type other than 0 is presented as joining by approval.
    const bool approval = m_ClubInfo.join_type != 0;
    Check(approval ? m_JoinInvite.Get() : m_JoinFree.Get(), true);
    // The check above reaches the handler only when it changed the choice; set the request and
    // the warning as the handler does either way.
    if (approval)
        OnStateJoinInvite(true);
    else
        OnStateJoinFree(true);
    if (brask::IsAlive(m_MsgEmblem.Get()))
        m_MsgEmblem->SetData(m_ClubInfo.emblem);
}

void ClubMemeberHisPanel::OnStateJoinFree(bool state)
{
    if (!state || m_JoinTypeMsg == nullptr)
        return;
    m_JoinTypeMsg->join_type = 0;
    // The warning is tied to a real change from approval to free; choosing free for a club that is
    // already free shows none.
    rows::Show(m_JoinTypeWarning.Get(), m_ClubInfo.join_type == kJoinByApproval);
}

void ClubMemeberHisPanel::OnStateJoinInvite(bool state)
{
    if (!state || m_JoinTypeMsg == nullptr)
        return;
    m_JoinTypeMsg->join_type = kJoinByApproval;
    rows::Show(m_JoinTypeWarning.Get(), false);
}

void ClubMemeberHisPanel::OnClickNoBtn()
{
    // Just hides the box. The prepared request is not sent, and the next OnClickJoinType replaces
    // it.
    rows::Show(m_JoinTypeMsgBox.Get(), false);
}

void ClubMemeberHisPanel::OnClickYesBtn()
{
    rows::Show(m_JoinTypeMsgBox.Get(), false);
    // m_ClubInfo is left unchanged here; the new type shows up after a successful reply has led to
    // ReloadAll.
    if (m_JoinTypeMsg != nullptr)
        clubs::SendOnly(m_JoinTypeMsg.Get());
}

void ClubMemeberHisPanel::OnRecv_SC_Club_Mst_JoinType_Update(SC_Club_Mst_JoinType_Update* msg)
{
    if (msg != nullptr && msg->result == 0)
        ReloadAll();
}

void ClubMemeberHisPanel::OnClickIntroWriteBtn()
{
    CloseAllSubPopup();
    if (brask::IsAlive(m_ClubIntroWrite.Get()))
        m_ClubIntroWrite->set_selected(true);
}

void ClubMemeberHisPanel::OnSubmitIntro(brask::String* chatMsg)
{
    // The label holds the introduction as last drawn from the club data, which makes it the base
    // for detecting an unchanged text.
    brask::String* shown = brask::IsAlive(m_ClubIntroLabel.Get()) ? m_ClubIntroLabel->get_text() : nullptr;
    brask::Ref<brask::String> input;
    std::string text;
    // The limit is the size of the request's own field, so the check and the record cannot drift
    // apart if that field is resized.
    const eIntroduceCheck check =
        CheckIntroduce(chatMsg, Utf8(shown), sizeof(CS_Club_Mst_Introduce_Update::introduce), text, input);
    if (brask::IsAlive(m_ClubIntroWrite.Get()))
    {
        // An unchanged text puts the label's text back in the input, while a prohibited one leaves
        // the checked input there for the player to edit.
        if (check == eIntroduceCheck::UNCHANGED)
            m_ClubIntroWrite->set_text(shown);
        else if (check == eIntroduceCheck::PROHIBITED)
            m_ClubIntroWrite->set_text(input.Get());
    }
    if (check == eIntroduceCheck::PROHIBITED)
        clubs::Notice("ui_club_info_intro_title", "ui_forum_popup_impossible");
    // SEND is the one outcome that goes on to the server. The label is not touched here; it
    // changes through SetTitle after the reply.
    if (check != eIntroduceCheck::SEND)
        return;
    CS_Club_Mst_Introduce_Update* request = CS_Club_Mst_Introduce_Update::New();
    request->club_sid = m_ClubInfo.club_sid;
    request->introduce.SetBytes(text);
    clubs::SendOnly(request);
}

void ClubMemeberHisPanel::OnRecv_SC_Club_Mst_Introduce_Update(SC_Club_Mst_Introduce_Update* msg)
{
    if (msg != nullptr && msg->result == 0)
        ReloadAll();
}

// Methods bound by string in this class, such as OnEndClose, SendJoinConfirm and OnSubmitIntro,
// need their entry here under exactly the same name. Methods called directly, such as Open or
// OnClickConfirmBtn, have none.
void ClubMemeberHisPanel::Register(brask::ClassBuilder<ClubMemeberHisPanel>& c)
{
    using Self = ClubMemeberHisPanel;
    c.Name("", "ClubMemeberHisPanel")
        .Field("m_ComeOutObjList", &Self::m_ComeOutObjList)
        .Field("m_ClubMemberRadioBtn", &Self::m_ClubMemberRadioBtn)
        .Field("m_ClubHistoryRadioBtn", &Self::m_ClubHistoryRadioBtn)
        .Field("m_MasterObject", &Self::m_MasterObject)
        .Field("m_JoinTypeMaster", &Self::m_JoinTypeMaster)
        .Field("m_DragTable", &Self::m_DragTable)
        .Field("m_MemberItemPrefab", &Self::m_MemberItemPrefab)
        .Field("m_HistoryItemPrefab", &Self::m_HistoryItemPrefab)
        .Field("m_ClubIntroLabel", &Self::m_ClubIntroLabel)
        .Field("m_ClubIntroWrite", &Self::m_ClubIntroWrite)
        .Field("m_MsgEmblem", &Self::m_MsgEmblem)
        .Field("m_JoinTypeMsgBox", &Self::m_JoinTypeMsgBox)
        .Field("m_JoinTypeWarning", &Self::m_JoinTypeWarning)
        .Field("m_JoinFree", &Self::m_JoinFree)
        .Field("m_JoinInvite", &Self::m_JoinInvite)
        .Field("m_MyClub", &Self::m_MyClub)
        .Field("m_MemberInfoPopup", &Self::m_MemberInfoPopup)
        .Field("m_LinePrefab", &Self::m_LinePrefab)
        .Field("m_ClubHistoryRadioLabel", &Self::m_ClubHistoryRadioLabel)
        .Field("m_ClubMemberRadioLabel", &Self::m_ClubMemberRadioLabel)
        .Field("m_ClubJoinContents", &Self::m_ClubJoinContents, BRASK_FIELD_PRIVATE)
        .Field("m_ClubMemberContents", &Self::m_ClubMemberContents, BRASK_FIELD_PRIVATE)
        .Field("m_ClubHistoryContents", &Self::m_ClubHistoryContents, BRASK_FIELD_PRIVATE)
        .Field("m_IsInit", &Self::m_IsInit, BRASK_FIELD_PRIVATE)
        .Field("m_Waiting", &Self::m_Waiting, BRASK_FIELD_PRIVATE)
        .Field("m_LoadedList", &Self::m_LoadedList, BRASK_FIELD_PRIVATE)
        .Field("m_ContentCnt", &Self::m_ContentCnt, BRASK_FIELD_PRIVATE)
        .Field("m_more", &Self::m_more, BRASK_FIELD_PRIVATE)
        .Field("m_ContectItems", &Self::m_ContectItems, BRASK_FIELD_PRIVATE)
        .Field("m_JoinTypeMsg", &Self::m_JoinTypeMsg, BRASK_FIELD_PRIVATE)
        .Field("m_MyClubF", &Self::m_MyClubF, BRASK_FIELD_PRIVATE)
        .Field("m_PendingJoin", &Self::m_PendingJoin, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("Update", &Self::Update)
        .Method("ReloadAll", &Self::ReloadAll)
        .Method("OnClickMember", &Self::OnClickMember)
        .Method("OnClickHistory", &Self::OnClickHistory)
        .Method("SendJoinConfirm", &Self::SendJoinConfirm)
        .Method("SendJoinReject", &Self::SendJoinReject)
        .Method("CloseAllSubPopup", &Self::CloseAllSubPopup)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("OnEndClose", &Self::OnEndClose)
        .Method("OnStateChangeMember", &Self::OnStateChangeMember)
        .Method("OnStateChangeHistory", &Self::OnStateChangeHistory)
        .Method("OnStateJoinFree", &Self::OnStateJoinFree)
        .Method("OnStateJoinInvite", &Self::OnStateJoinInvite)
        .Method("OnClickJoinType", &Self::OnClickJoinType)
        .Method("OnClickYesBtn", &Self::OnClickYesBtn)
        .Method("OnClickNoBtn", &Self::OnClickNoBtn)
        .Method("OnClickIntroWriteBtn", &Self::OnClickIntroWriteBtn)
        .Method("OnSubmitIntro", &Self::OnSubmitIntro)
        .Method("OnRecv_SC_Club_Mem_List", &Self::OnRecv_SC_Club_Mem_List)
        .Method("OnRecv_SC_Club_Mst_Join_List", &Self::OnRecv_SC_Club_Mst_Join_List)
        .Method("OnRecv_SC_Club_History_List", &Self::OnRecv_SC_Club_History_List)
        .Method("OnRecv_SC_Club_Mst_Join_Accept", &Self::OnRecv_SC_Club_Mst_Join_Accept)
        .Method("OnRecv_SC_Club_Mst_Join_Refusal", &Self::OnRecv_SC_Club_Mst_Join_Refusal)
        .Method("OnRecv_SC_Club_Mem_ClubInfo", &Self::OnRecv_SC_Club_Mem_ClubInfo)
        .Method("OnRecv_SC_Club_Mst_JoinType_Update", &Self::OnRecv_SC_Club_Mst_JoinType_Update)
        .Method("OnRecv_SC_Club_Mst_Introduce_Update", &Self::OnRecv_SC_Club_Mst_Introduce_Update);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterClubMemeberHisPanelClasses()
{
    brask::ClassOf<ClubMemeberHisPanel>();
}
} // namespace game
