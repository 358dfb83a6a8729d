/*
 * Runs the board as a cycle of request, collection and redraw. A request sets m_Waiting and clears
 * m_LoadedList, the list reply appends its posts to m_Contents and sets m_LoadedList, and Update
 * rebuilds the rows once both flags are set. m_ContentCnt keeps the number of posts held before
 * the request, which shows afterwards whether a page brought anything. A successful post and any
 * deletion reply empty the list and start the cycle again from the first page.
 */
#include "game/social/ClubBoardPanel.h"

#include <string>

#include "game/player/ReplyOutcomes.h"
#include "game/player/ServerLink.h"
#include "game/player/TailRecords.h"
#include "game/social/BBSData.h"
#include "game/social/ClubBoardListItem.h"
#include "game/social/ClubMessages.h" // BuildClubBBSAdd
#include "game/social/ClubScreenLink.h"
#include "game/social/EmblemBehaviour.h"
#include "game/social/PagedList.h"
#include "game/social/TypedText.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UITable.h"

namespace game
{
namespace
{
using C = MSG_COMMAND;
constexpr C kReplies[] = {C::SC_CLUB_BBS_LIST, C::SC_CLUB_BBS_DEL, C::SC_CLUB_BBS_ADD};
constexpr const char* kTitle = "ui_club_noticeboard_title";
constexpr const char* kHint = "ui_club_noticeboard_input";
constexpr int kRowDigits = 2;

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}
} // namespace

// Builds the one closing entry that is used again in each rebuild. It is kept apart from
// m_Contents, so it never counts as a post and never supplies the id for the next page.
void ClubBoardPanel::Ctor()
{
    m_Contents = PostList::New();
    m_more = ClubBoardData::New();
    m_more->set_DataType(eBBSDataType::MORE);
    m_ContectItems = ItemMap::New();
}

void ClubBoardPanel::Init()
{
    // Open calls this each time, but the slide handler must be wired only once.
    if (m_IsInit)
        return;
    m_IsInit = true;
    paged::WireSlideEnd(m_ComeOutObjList.Get(), boxes::ActionOf(this, StaticClass(), "OnEndClose"));
}

void ClubBoardPanel::OnEndClose()
{
    get_gameObject()->SetActive(false);
}

// Closing only starts the slide; the object is switched off in OnEndClose. A null club closes the
// board even when flag is true.
void ClubBoardPanel::Open(bool flag, const BasicClub* club)
{
    if (!flag || club == nullptr)
    {
        paged::SlideAll(m_ComeOutObjList.Get(), false, [this] { OnEndClose(); });
        return;
    }
    Init();
    // Held by value, because later requests, the emblem and the posts read it after the caller's
    // pointer may be gone.
    m_ClubInfo = *club;
    m_Waiting = false;
    m_LoadedList = false;
    get_gameObject()->SetActive(true);
    ResetWrite();
    SetTitle();
    paged::SlideAll(m_ComeOutObjList.Get(), true, [] {});
    for (C reply : kReplies)
        ServerLink::RegMsgReceiver(static_cast<uint16_t>(reply), this);
    paged::ResetScroll(m_DragTable.Get());
    // The list must be empty before the request, since both the page position and m_ContentCnt are
    // read from it.
    ClearList();
    // Sent last, when the reply receivers are registered. OnDisable drops them, so each opening
    // has to register them again.
    ReqBoardItem();
}

void ClubBoardPanel::ResetWrite()
{
    paged::ResetPostInput(m_Write.Get(), kHint);
}

void ClubBoardPanel::SetTitle()
{
    if (brask::IsAlive(m_Emblem.Get()))
        m_Emblem->SetData(m_ClubInfo.emblem);
}

void ClubBoardPanel::OnEnable()
{
    boxes::RegisterBackKey(this);
}

void ClubBoardPanel::OnDisable()
{
    boxes::UnregisterBackKey(this);
    // The map is emptied together with the rows, so that no key leads to a destroyed object. The
    // posts themselves stay until the next Open clears them.
    m_ContectItems->Clear();
    paged::DestroyRows<ClubBoardListItem>(m_DragTable.Get());
    for (C reply : kReplies)
        clubs::Deregister(reply, this);
}

// Also runs as the action of the notice shown when an add reply has result 3.
void ClubBoardPanel::CloseAll()
{
    clubs::RequestClubInfo();
    Open(false, nullptr);
}

// Posts, row map and row objects go together. If the map kept its entries, the next rebuild would
// look up rows that no longer exist.
void ClubBoardPanel::ClearList()
{
    m_Contents->Clear();
    m_ContectItems->Clear();
    paged::ResetDrag(m_DragTable.Get());
    paged::DestroyRows<ClubBoardListItem>(m_DragTable.Get());
}

void ClubBoardPanel::ReqBoardItem()
{
    m_Waiting = true;
    m_LoadedList = false;
    // Taken before the reply can add posts. After ClearList it is 0, so a first page without posts
    // leaves the count unchanged and marks the end of the list.
    m_ContentCnt = m_Contents->get_Count();
    ReqList();
}

// Asks for the page that follows the last post held, or for the first page with sort_sid 0 when
// none is held. If the last post has BBS_sid 70, then 70 is sent. This relies on
// ArrangeContentList having left the posts in order.
void ClubBoardPanel::ReqList()
{
    CS_Club_BBS_List* request = CS_Club_BBS_List::New();
    request->club_sid = m_ClubInfo.club_sid;
    const int32_t held = m_Contents->get_Count();
    request->sort_sid = held == 0 ? 0 : m_Contents->get_Item(held - 1)->BBS_sid;
    clubs::SendOnly(request);
}

void ClubBoardPanel::OnRecv_SC_Club_BBS_List(SC_Club_BBS_List* msg, int32_t attachedInfoStartOffset)
{
    paged::ForEachReplyRecord<Club_BBS_List>(msg, attachedInfoStartOffset, [&](const Club_BBS_List& rec) {
        ClubBoardData* post = ClubBoardData::New(rec, eBBSDataType::NORM);
        // Each post carries its club, because the row checks the club's master through it and
        // SendBBSDel takes the club id from it.
        post->Club = m_ClubInfo;
        m_Contents->Add(post);
    });
    // Set even when the reply held no records. Otherwise Update would never redraw and the closing
    // row could not report the end of the list.
    m_LoadedList = true;
}

void ClubBoardPanel::Update()
{
    // Both flags are needed: m_Waiting says that a redraw is owed, m_LoadedList that the reply has
    // come.
    if (!m_Waiting || !m_LoadedList)
        return;
    ReloadList();
    // Ends the cycle, so the rows are rebuilt once per request and not in every frame.
    m_Waiting = false;
}

void ClubBoardPanel::ArrangeContentList()
{
    // The result replaces m_Contents, so a pointer to the list taken before this call is out of
    // date afterwards.
    m_Contents = paged::ArrangeNewestFirst(
        m_Contents.Get(), m_ContentCnt, [](ClubBoardData* d) { return d->BBS_sid; },
        [](ClubBoardData* d) { return d->RegistDate.Get(); });
}

// Redraws every post, not just the new ones. Posts at positions 0 to n-1 use row keys 1 to n, and
// the closing entry uses n+1. With 20 posts the closing entry is at key 21; when 20 more arrive,
// key 21 shows a post and the closing entry moves to key 41.
void ClubBoardPanel::ReloadList()
{
    ArrangeContentList();
    const int32_t n = m_Contents->get_Count();
    auto draw = [&](ClubBoardData* r, int32_t position) {
        // Must come before set_BBSData, which redraws the row immediately.
        r->set_ListType(ListTypeAt(position));
        KestoEngine::GameObject* row =
            paged::KeyedRow(m_ContectItems.Get(), position + 1, [&] { return CreateNewItem(position + 1); });
        if (ClubBoardListItem* item = row != nullptr ? row->GetComponent<ClubBoardListItem>() : nullptr)
            item->set_BBSData(r);
    };
    for (int32_t i = 0; i < n; ++i)
        draw(m_Contents->get_Item(i).Get(), i);
    // Equal counts mean the page added nothing. Going from 20 posts to 40 passes false; a further
    // empty page leaves 40 against 40 and passes true.
    m_more->SetClosing(n == m_ContentCnt);
    draw(m_more.Get(), n);
    // The table is laid out only after all rows, the closing one included, exist.
    paged::Reposition(m_DragTable.Get());
}

KestoEngine::GameObject* ClubBoardPanel::CreateNewItem(int32_t position)
{
    return paged::CloneRow(m_ListItemPrefab.Get(), m_DragTable.Get(), position, kRowDigits, get_gameObject());
}

void ClubBoardPanel::OnClickBody(KestoEngine::GameObject* row)
{
    // Presses on ordinary posts end here; only a row that MoreRowOf accepts loads another page.
    if (paged::MoreRowOf<ClubBoardListItem>(row) == nullptr)
        return;
    m_Waiting = true;
    m_LoadedList = false;
    // The list is not cleared here, so the new page is added to the posts already held.
    m_ContentCnt = m_Contents->get_Count();
    ReqList();
}

void ClubBoardPanel::OnClickWriteBtn()
{
    if (!brask::IsAlive(m_Write.Get()))
        return;
    ReplyOutcomes out;
    brask::Ref<brask::String> input;
    // Returns null when there is nothing to send. The boxes in out are shown in either case, and
    // input receives the text that LeavePostInput puts to the field.
    CS_Club_BBS_Add* request = BuildClubBBSAdd(m_ClubInfo.club_sid, m_Write->get_text(), input, out);
    paged::LeavePostInput(m_Write.Get(), input.Get(), kHint, out);
    for (const ReplyOutcomes::Box& box : out.boxes)
        boxes::Notice(box.title.c_str(), box.text.c_str());
    if (request != nullptr)
        clubs::SendOnly(request);
}

void ClubBoardPanel::OnClickDelBtn(ClubBoardData* bbs)
{
    MsgBoxYNBehaviour* box = clubs::SharedBox(false);
    if (box == nullptr || bbs == nullptr)
        return;
    // Remembered here because the box calls SendBBSDel without an argument.
    m_Deleting = bbs;
    box->Open(boxes::ActionOf(this, StaticClass(), "SendBBSDel"), S(kTitle), S("ui_forum_popup_delete"));
}

// Runs when the player confirms. The rows stay as they are until the server's reply reloads the
// board.
void ClubBoardPanel::SendBBSDel()
{
    if (m_Deleting == nullptr)
        return;
    CS_Club_BBS_Del* request = CS_Club_BBS_Del::New();
    request->club_sid = m_Deleting->Club.club_sid;
    request->bbs_sid = m_Deleting->BBS_sid;
    clubs::SendOnly(request);
}

void ClubBoardPanel::OnRecv_SC_Club_BBS_Add(SC_Club_BBS_Add* msg)
{
    // The input is reset on every reply, refusals included.
    ResetWrite();
    // A missing message counts as -1, which matches no case and shows no notice.
    switch (msg != nullptr ? msg->result : -1)
    {
        case 0:
            clubs::Notice(kTitle, "ui_forum_popup_complete");
            // The new post is not inserted locally; it appears when the first page is loaded
            // again.
            ClearList();
            ReqBoardItem();
            break;
        case 1: clubs::Notice(kTitle, "ui_forum_error_db_error"); break;
        case 2: clubs::Notice(kTitle, "ui_forum_popup_repeat_error"); break;
        case 3:
            // The player is no longer in the club: the board closes once the box goes.
            clubs::Notice(kTitle, "ui_club_update_popup_content", boxes::ActionOf(this, StaticClass(), "CloseAll"),
                          true);
            break;
        case 4: clubs::Notice(kTitle, "ui_forum_error_equal"); break;
        default: break;
    }
}

void ClubBoardPanel::OnRecv_SC_Club_BBS_Del(SC_Club_BBS_Del* msg)
{
    // Only results 1 to 3 show a notice. Success and a missing message pass silently to the
    // reload.
    switch (msg != nullptr ? msg->result : -1)
    {
        case 1: clubs::Notice(kTitle, "ui_forum_error_db_error"); break;
        case 2: clubs::Notice(kTitle, "ui_forum_error_authority_delete"); break;
        case 3: clubs::Notice(kTitle, "ui_forum_error_already_delete"); break;
        default: break;
    }
    // Every deletion reply reloads the board from its first page.
    ClearList();
    ReqBoardItem();
}

// The names OnEndClose, CloseAll and SendBBSDel are also passed as strings to ActionOf, so a
// rename has to be made in both places.
void ClubBoardPanel::Register(brask::ClassBuilder<ClubBoardPanel>& c)
{
    using Self = ClubBoardPanel;
    c.Name("", "ClubBoardPanel")
        .Field("m_ComeOutObjList", &Self::m_ComeOutObjList)
        .Field("m_Emblem", &Self::m_Emblem)
        .Field("m_DragTable", &Self::m_DragTable)
        .Field("m_ListItemPrefab", &Self::m_ListItemPrefab)
        .Field("m_Write", &Self::m_Write)
        .Field("m_WriteInput", &Self::m_WriteInput)
        .Field("m_Contents", &Self::m_Contents, BRASK_FIELD_PRIVATE)
        .Field("m_IsInit", &Self::m_IsInit, BRASK_FIELD_PRIVATE)
        .Field("m_Waiting", &Self::m_Waiting, BRASK_FIELD_PRIVATE)
        .Field("m_LoadedList", &Self::m_LoadedList, BRASK_FIELD_PRIVATE)
        .Field("m_ContentCnt", &Self::m_ContentCnt, BRASK_FIELD_PRIVATE)
        .Field("m_more", &Self::m_more, BRASK_FIELD_PRIVATE)
        .Field("m_ContectItems", &Self::m_ContectItems, BRASK_FIELD_PRIVATE)
        .Field("m_Deleting", &Self::m_Deleting, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("Update", &Self::Update)
        .Method("OnClickBody", &Self::OnClickBody)
        .Method("OnClickWriteBtn", &Self::OnClickWriteBtn)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("CloseAll", &Self::CloseAll)
        .Method("SendBBSDel", &Self::SendBBSDel)
        .Method("OnEndClose", &Self::OnEndClose)
        .Method("OnRecv_SC_Club_BBS_List", &Self::OnRecv_SC_Club_BBS_List)
        .Method("OnRecv_SC_Club_BBS_Del", &Self::OnRecv_SC_Club_BBS_Del)
        .Method("OnRecv_SC_Club_BBS_Add", &Self::OnRecv_SC_Club_BBS_Add);
}
} // namespace game

namespace game
{
// The classes of this file, for the library's registration list.
void RegisterClubBoardPanelClasses()
{
    brask::ClassOf<ClubBoardPanel>();
}
} // namespace game
