/*
 * Runs a character's forum popup as a cycle of request, collect and redraw. Checking a sort button
 * empties the board and asks for the best posts and the first page; the list handlers only store
 * records and raise a flag, and Update rebuilds the rows once both flags are up. The closing row
 * fetches a further page along the same path, keeping the best posts. m_ContectItems ties each
 * place in the table, counted from 1, to its row object. Writing, voting and deleting leave the
 * lists alone: their replies decide whether the whole board is loaded again.
 */
#include "game/ui-widgets/boxes/ForumPanel.h"

#include <algorithm> // std::max
#include <string>

#include "game/dbmanager/DBManager.h"
#include "game/player/InvenCard.h"
#include "game/player/ReplyOutcomes.h"
#include "game/player/ServerLink.h"
#include "game/player/TailRecords.h"
#include "game/resources/ResourceManager.h"
#include "game/social/BBSData.h"
#include "game/social/PagedList.h"
#include "game/social/ProfileMessages.h" // the forum's requests and replies
#include "game/social/SocialRowViews.h"
#include "game/social/TypedText.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/ForumListItem.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UISprite.h"
#include "zunda/UITable.h"

namespace game
{
namespace
{
using C = MSG_COMMAND;
// Open registers for these and OnDisable deregisters from the same array, so the two stay in step.
// A further reply needs an entry here as well as its handler.
constexpr C kReplies[] = {C::SC_BBS_LIST_BEST, C::SC_BBS_LIST, C::SC_BBS_ADD, C::SC_BBS_DEL, C::SC_BBS_RECOMMEND};
constexpr const char* kTitle = "ui_forum_button_characterforum";
constexpr const char* kHint = "ui_forum_input_opinion";
constexpr int kRowDigits = 2;

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

// A missing or destroyed box counts as unchecked, so without the recommendation button the forum
// is requested and sorted newest first.
bool Checked(zunda::UICheckbox* box)
{
    return brask::IsAlive(box) && box->get_isChecked();
}

// The box must be allowed to stand unchecked before its check is taken away. It stays that way
// afterwards; Open sets optionCanBeNone back once both buttons are cleared.
void Uncheck(zunda::UICheckbox* box)
{
    if (!brask::IsAlive(box))
        return;
    box->optionCanBeNone = true;
    box->set_isChecked(false);
}

void Send(NetMessage* request)
{
    ServerLink::ReqSendMsg(request, false);
}

void NoticeBox(const char* title, const char* text)
{
    boxes::Notice(title, text);
}
} // namespace

void ForumPanel::Ctor()
{
    m_BestContents = PostList::New();
    m_Contents = PostList::New();
    // One closing-row object serves for the panel's whole life. It is in neither post list, so the
    // counts that ReloadList and ReqList work with are posts only.
    m_more = BBSData::New();
    m_more->set_DataType(eBBSDataType::MORE);
    m_ContectItems = ItemMap::New();
}

// Open calls this each time, and m_IsInit lets the callbacks be wired only once. Both sort buttons
// report to the same OnStateChange.
void ForumPanel::Init()
{
    if (m_IsInit)
        return;
    m_IsInit = true;
    paged::WireSlideEnd(m_ComeOutObjList.Get(), boxes::ActionOf(this, StaticClass(), "OnEndClose"));
    for (zunda::UICheckbox* box : {m_SortRecommendRadioBtn.Get(), m_SortNewRadioBtn.Get()})
        if (brask::IsAlive(box))
            box->onStateChange = zunda::UICheckbox::OnStateChange::Create(this, "OnStateChange");
}

void ForumPanel::OnEndClose()
{
    get_gameObject()->SetActive(false);
}

// Closing clears the sort buttons and leaves hiding the object to OnEndClose, which the slide is
// given; charId is not used then. Opening sets the character first, since SetTitle and the
// requests read m_CharID, and drops the waiting state of an earlier visit.
void ForumPanel::Open(bool flag, int32_t charId)
{
    if (!flag)
    {
        Uncheck(m_SortRecommendRadioBtn.Get());
        Uncheck(m_SortNewRadioBtn.Get());
        for (zunda::UICheckbox* box : {m_SortRecommendRadioBtn.Get(), m_SortNewRadioBtn.Get()})
            if (brask::IsAlive(box))
                box->optionCanBeNone = false;
        paged::SlideAll(m_ComeOutObjList.Get(), false, [this] { OnEndClose(); });
        return;
    }
    Init();
    SetCharId(charId);
    m_Waiting = false;
    m_LoadedBestList = false;
    m_LoadedList = false;
    get_gameObject()->SetActive(true);
    if (brask::IsAlive(m_Write.Get()))
    {
        ResetWrite();
        m_Write->validator = zunda::UIInput::Validator::Create(this, "OnValidateForumContents");
    }
    SetTitle();
    paged::SlideAll(m_ComeOutObjList.Get(), true, [] {});
    // Registration comes before the sort button is checked below, because that check is what sets
    // off the list requests.
    for (C reply : kReplies)
        ServerLink::RegMsgReceiver(static_cast<uint16_t>(reply), this);
    paged::ResetScroll(m_DragTable.Get());
    // Open sends no request itself: the first load comes from this button's OnStateChange. That is
    // also why closing clears both buttons, so that checking this one is a change again at the
    // next opening.
    if (brask::IsAlive(m_SortNewRadioBtn.Get()))
        m_SortNewRadioBtn->set_isChecked(true);
}

void ForumPanel::ResetWrite()
{
    paged::ResetPostInput(m_Write.Get(), kHint);
}

// Characters with the same number and the same last evolution share one forum, kept under the id
// of the row that the number names. If that row ends in another evolution, the given id is used.
// The id is also kept when the database is gone or does not know the character.
void ForumPanel::SetCharId(int32_t charId)
{
    DBManager* db = DBManager::get_Instance();
    Character* c = brask::IsAlive(db) ? db->GetCharacter(charId) : nullptr;
    Character* b = c != nullptr ? db->GetCharacter(c->get_Ch_Number()) : nullptr;
    // A character whose number names no row keeps its own forum.
    m_CharID = b != nullptr && c->GetLastEvolCharId() == b->GetLastEvolCharId() ? b->m_Ch_ID : charId;
}

void ForumPanel::SetTitle()
{
    DBManager* db = DBManager::get_Instance();
    Character* row = brask::IsAlive(db) ? db->GetCharacter(m_CharID) : nullptr;
    if (row == nullptr)
        return;
    // The title shows the last evolution, not the character the popup was opened for; a row whose
    // last evolution is not found stands in for itself. With no row at all the earlier title
    // stays.
    Character* last = db->GetCharacter(row->GetLastEvolCharId());
    if (last == nullptr)
        last = row;
    rows::DrawAceThumbnail(m_CharIcon.Get(), last->m_Ch_ID, 0, 0);
    boxes::SetLabel(m_CharNameLabel.Get(), boxes::Text(last->get_Ch_Name_ID()));
}

void ForumPanel::OnEnable()
{
    boxes::RegisterBackKey(this);
}

void ForumPanel::OnDisable()
{
    boxes::UnregisterBackKey(this);
    // The map is emptied along with the rows, or a later RowAt could look up rows already
    // destroyed. The post lists may stay, as the next load begins with ClearList.
    m_ContectItems->Clear();
    paged::DestroyRows<ForumListItem>(m_DragTable.Get());
    for (C reply : kReplies)
        ServerLink::DeregMsgReceiver(static_cast<uint16_t>(reply), this);
}

void ForumPanel::AppBackButtonClick()
{
    OnClickCloseBlinded();
    Open(false, 0);
}

// Switching the order can report twice, once for the button going off and once for the one going
// on. Only the latter loads, so one switch sends one pair of requests.
void ForumPanel::OnStateChange(bool state)
{
    if (!state)
        return;
    ClearList();
    ReqBoardItem();
}

// ---- Lists

void ForumPanel::ClearList()
{
    m_BestContents->Clear();
    m_Contents->Clear();
    m_ContectItems->Clear();
    paged::ResetDrag(m_DragTable.Get());
    paged::DestroyRows<ForumListItem>(m_DragTable.Get());
}

void ForumPanel::ReqBoardItem()
{
    // Both flags are lowered before anything is sent, so Update waits for both new replies, in
    // whichever order they come. The callers here run ClearList first, which makes m_ContentCnt 0.
    m_Waiting = true;
    m_LoadedBestList = false;
    m_LoadedList = false;
    m_ContentCnt = m_Contents->get_Count();
    ReqBest();
    ReqList();
}

void ForumPanel::ReqBest()
{
    CS_BBS_List_Best* request = CS_BBS_List_Best::New();
    request->player_id = m_CharID;
    Send(request);
}

void ForumPanel::ReqList()
{
    // The request carries how many posts are held and the sid of the last one, so the server can
    // continue from there. With 20 held it sends 20 and the sid at index 19; with none it sends 0
    // and 0, and the list is not indexed at -1. Sort 0 is by recommendations, 1 by date.
    const int32_t held = m_Contents->get_Count();
    const uint8_t sort = Checked(m_SortRecommendRadioBtn.Get()) ? 0 : 1;
    Send(BuildBBSList(m_CharID, sort, held, held == 0 ? 0 : m_Contents->get_Item(held - 1)->BBS_sid));
}

void ForumPanel::OnRecv_SC_BBS_List_Best(SC_BBS_List_Best* msg, int32_t attachedInfoStartOffset)
{
    // The best posts come whole and replace the old ones, while OnRecv_SC_BBS_List adds its page
    // to the posts already held.
    m_BestContents->Clear();
    paged::ForEachReplyRecord<BBS>(msg, attachedInfoStartOffset,
                                   [&](const BBS& rec) { m_BestContents->Add(BBSData::New(rec, eBBSDataType::BEST)); });
    m_LoadedBestList = true;
}

void ForumPanel::OnRecv_SC_BBS_List(SC_BBS_List* msg, int32_t attachedInfoStartOffset)
{
    paged::ForEachReplyRecord<BBS>(msg, attachedInfoStartOffset,
                                   [&](const BBS& rec) { m_Contents->Add(BBSData::New(rec, eBBSDataType::NORM)); });
    m_LoadedList = true;
}

// Rows are rebuilt here and not in the handlers, so one rebuild covers both replies. When only a
// further page was asked for, m_LoadedBestList is still up from the first load and the page alone
// is enough.
void ForumPanel::Update()
{
    if (!m_Waiting || !m_LoadedBestList || !m_LoadedList)
        return;
    ReloadList();
    m_Waiting = false;
}

// ArrangePage is given the sid as key, the count held before this page, the order, and what to do
// with a repeated post. By recommendation, 12 votes come before 9 and equal counts fall back to
// the newer date. A post met twice, with 5 and then 7 votes, keeps 7.
void ForumPanel::ArrangeContentList()
{
    auto newer = [](BBSData* a, BBSData* b) { return paged::TextLess(b->RegistDate.Get(), a->RegistDate.Get()); };
    const bool byRecommendation = Checked(m_SortRecommendRadioBtn.Get());
    m_Contents = paged::ArrangePage(
        m_Contents.Get(), m_ContentCnt, [](BBSData* d) { return d->BBS_sid; },
        [&](BBSData* a, BBSData* b) {
            if (byRecommendation && a->ReccomendCnt != b->ReccomendCnt)
                return a->ReccomendCnt > b->ReccomendCnt;
            return newer(a, b);
        },
        [](BBSData* kept, BBSData* repeat) {
            kept->ReccomendCnt = std::max(kept->ReccomendCnt, repeat->ReccomendCnt);
        });
}

// A post among the best may also be in the list, and both rows should show the same count. This
// runs after ArrangeContentList so that it copies the merged count; a best post not yet in the
// loaded pages keeps its own.
void ForumPanel::ApplyBestWithContents()
{
    for (int32_t i = 0; i < m_BestContents->get_Count(); ++i)
    {
        BBSData* best = m_BestContents->get_Item(i).Get();
        for (int32_t j = 0; j < m_Contents->get_Count(); ++j)
            if (m_Contents->get_Item(j)->BBS_sid == best->BBS_sid)
                best->ReccomendCnt = m_Contents->get_Item(j)->ReccomendCnt;
    }
}

KestoEngine::GameObject* ForumPanel::RowAt(int32_t key)
{
    return paged::KeyedRow(m_ContectItems.Get(), key, [&] { return CreateNewItem(key); });
}

// Places run on through best posts, posts and closing row. With 3 best and 10 posts, the best take
// keys 1 to 3, the posts 4 to 13 and the closing row 14. RowAt reuses a row that already has the
// key, so after a further page the old closing row's object is redrawn as a post and new rows are
// made only beyond it.
void ForumPanel::ReloadList()
{
    ArrangeContentList();
    ApplyBestWithContents();
    const int32_t best = m_BestContents->get_Count();
    const int32_t posts = m_Contents->get_Count();
    auto draw = [&](BBSData* r, int32_t position) {
        r->set_ListType(ListTypeAt(position));
        KestoEngine::GameObject* row = RowAt(position + 1);
        if (ForumListItem* item = row != nullptr ? row->GetComponent<ForumListItem>() : nullptr)
            item->set_BBSData(r);
    };
    for (int32_t i = 0; i < best; ++i)
        draw(m_BestContents->get_Item(i).Get(), i);
    for (int32_t j = 0; j < posts; ++j)
        draw(m_Contents->get_Item(j).Get(), best + j);
    // m_ContentCnt is the count from before the request, so equality means that the page brought
    // nothing new. Going from 20 to 30 posts gives false, staying at 20 gives true.
    m_more->SetClosing(posts == m_ContentCnt);
    draw(m_more.Get(), best + posts);
    paged::Reposition(m_DragTable.Get());
}

KestoEngine::GameObject* ForumPanel::CreateNewItem(int32_t position)
{
    return paged::CloneRow(m_ListItemPrefab.Get(), m_DragTable.Get(), position, kRowDigits, get_gameObject());
}

// Clicks on ordinary posts are ignored. The closing row asks for the next page only:
// m_LoadedBestList is left up, since no best list is requested and Update would otherwise wait for
// it without end.
void ForumPanel::OnClickBody(KestoEngine::GameObject* row)
{
    if (paged::MoreRowOf<ForumListItem>(row) == nullptr)
        return;
    m_Waiting = true;
    m_LoadedList = false;
    m_ContentCnt = m_Contents->get_Count();
    ReqList();
}

// ---- Votes, deleting, hidden posts

void ForumPanel::Vote(BBSData* bbs, uint8_t type)
{
    if (bbs == nullptr)
        return;
    // Type 0 recommends and 1 objects. The shown count is not touched here; it changes when the
    // reply has the board loaded again.
    CS_BBS_Recommend* request = CS_BBS_Recommend::New();
    request->bbs_sid = bbs->BBS_sid;
    request->recommend_type = type;
    Send(request);
}

void ForumPanel::OnClickReccomendBtn(BBSData* bbs)
{
    Vote(bbs, 0);
}

void ForumPanel::OnClickNonReccomendBtn(BBSData* bbs)
{
    Vote(bbs, 1);
}

void ForumPanel::OnClickDelBtn(BBSData* bbs)
{
    MsgBoxManager* manager = MsgBoxManager::get_Instance();
    MsgBoxYNBehaviour* box = brask::IsAlive(manager) ? manager->MsgBoxYN.Get() : nullptr;
    if (!brask::IsAlive(box) || bbs == nullptr)
        return;
    // The box's action carries no argument, so the post is remembered here for SendBBSDel, which
    // runs when the player agrees.
    m_Deleting = bbs;
    box->Open(boxes::ActionOf(this, StaticClass(), "SendBBSDel"), S(kTitle), S("ui_forum_popup_delete"));
}

void ForumPanel::SendBBSDel()
{
    if (m_Deleting == nullptr)
        return;
    CS_BBS_Del* request = CS_BBS_Del::New();
    request->bbs_sid = m_Deleting->BBS_sid;
    Send(request);
}

// Opens the question about a covered post. The post is held in m_Blinded until OnClickUnblind
// reveals it or OnClickCloseBlinded lets it go.
void ForumPanel::OnClickBlindedBtn(BBSData* bbs)
{
    m_Blinded = bbs;
    boxes::SetLabel(m_NonRecTitle.Get(), S(TextOf("ui_forum_popup_blind_title")));
    boxes::SetLabel(m_NonRecDesc.Get(), S(TextOf("ui_forum_popup_blind_content")));
    boxes::SetLabel(m_NonRecBtnY.Get(), S(TextOf("ui_forum_popup_blind_button")));
    boxes::SetLabel(m_NonRecBtnN.Get(), S(TextOf("ui_mail_close")));
    rows::Show(m_NonRecPopup.Get(), true);
}

// Revealing is local and sends no request. The key range takes in the closing row, which is passed
// over by its own test, and keys without a living row are skipped. Each copy of the post has its
// own Blinded flag, so every matching row's data is changed before it is redrawn.
void ForumPanel::OnClickUnblind()
{
    if (m_Blinded != nullptr)
    {
        m_Blinded->Blinded = false;
        // The post may show twice (among the best and in the list): both rows show its text.
        for (int32_t key = 1; key <= m_BestContents->get_Count() + m_Contents->get_Count() + 1; ++key)
        {
            brask::Ref<KestoEngine::GameObject> row;
            if (!m_ContectItems->TryGetValue(key, row) || !brask::IsAlive(row.Get()))
                continue;
            ForumListItem* item = row->GetComponent<ForumListItem>();
            if (item != nullptr && item->get_BBSData() != nullptr &&
                item->get_BBSData()->BBS_sid == m_Blinded->BBS_sid && !item->get_BBSData()->IsClosingRow())
            {
                item->get_BBSData()->Blinded = false;
                item->RefreshInfo();
            }
        }
    }
    OnClickCloseBlinded();
}

void ForumPanel::OnClickCloseBlinded()
{
    rows::Show(m_NonRecPopup.Get(), false);
    m_Blinded = nullptr;
}

// ---- Writing

void ForumPanel::OnClickWriteBtn()
{
    if (!brask::IsAlive(m_Write.Get()))
        return;
    // BuildBBSAdd may answer with boxes for the player, with a request, or both. The boxes are
    // shown in either case, and a null request means that nothing is sent.
    ReplyOutcomes out;
    brask::Ref<brask::String> input;
    CS_BBS_Add* request = BuildBBSAdd(m_CharID, m_Write->get_text(), input, out);
    paged::LeavePostInput(m_Write.Get(), input.Get(), kHint, out);
    for (const ReplyOutcomes::Box& box : out.boxes)
        boxes::Notice(box.title.c_str(), box.text.c_str());
    if (request != nullptr)
        Send(request);
}

// Decides from the text already typed whether one more character may follow; a zero character
// refuses it. With maxChars 20, nine three-byte characters measure 9 + (27 - 9) / 2 = 18 and a
// tenth is let in; ten measure 10 + (30 - 10) / 2 = 20 and the next is refused. If the input is
// gone the limit is 0 and everything is refused.
char16_t ForumPanel::OnValidateForumContents(brask::String* currentText, char16_t nextChar)
{
    const std::string bytes = currentText != nullptr ? currentText->ToUTF8() : std::string();
    const int64_t b = static_cast<int64_t>(bytes.size());
    const int64_t l = currentText != nullptr ? currentText->Length() : 0;
    const int64_t m = brask::IsAlive(m_Write.Get()) ? m_Write->maxChars : 0;
    // A one-byte character counts 1 and a three-byte one 2 in the second measure.
    if (b < m || l + (b - l) / 2 < m)
        return nextChar;
    return u'\0';
}

// ---- Replies

void ForumPanel::OnRecv_SC_BBS_Add(SC_BBS_Add* msg)
{
    // Whatever the result, the input is emptied (the applier's "Forum.ClearInput").
    if (brask::IsAlive(m_Write.Get()))
        ResetWrite();
    if (msg == nullptr)
        return;
    ReplyOutcomes out;
    // The applier fills out and its result says whether to reload. ShowAndReload takes out by
    // reference, so it sees the boxes added by this call.
    ShowAndReload(ApplyBBSAdd(*msg, out), out);
}

void ForumPanel::OnRecv_SC_BBS_Recommend(SC_BBS_Recommend* msg)
{
    if (msg == nullptr)
        return;
    ReplyOutcomes out;
    ShowAndReload(ApplyBBSRecommend(*msg, out), out);
}

void ForumPanel::OnRecv_SC_BBS_Del(SC_BBS_Del* msg)
{
    if (msg == nullptr)
        return;
    ReplyOutcomes out;
    ShowAndReload(ApplyBBSDel(*msg, out), out);
}

void ForumPanel::ShowAndReload(bool reload, const ReplyOutcomes& out)
{
    for (const ReplyOutcomes::Box& box : out.boxes)
        NoticeBox(box.title.c_str(), box.text.c_str());
    if (!reload)
        return;
    // Reloading starts again from the first page, so further pages the player had opened must be
    // asked for again.
    ClearList();
    ReqBoardItem();
}

// The strings must match the method names used elsewhere in this class: OnStateChange,
// OnValidateForumContents, OnEndClose and SendBBSDel are bound by name, so renaming one in C++
// alone still compiles.
void ForumPanel::Register(brask::ClassBuilder<ForumPanel>& c)
{
    using Self = ForumPanel;
    c.Name("", "ForumPanel")
        .Field("m_ComeOutObjList", &Self::m_ComeOutObjList)
        .Field("m_SortNewRadioBtn", &Self::m_SortNewRadioBtn)
        .Field("m_SortRecommendRadioBtn", &Self::m_SortRecommendRadioBtn)
        .Field("m_DragTable", &Self::m_DragTable)
        .Field("m_ListItemPrefab", &Self::m_ListItemPrefab)
        .Field("m_CharNameLabel", &Self::m_CharNameLabel)
        .Field("m_CharIcon", &Self::m_CharIcon)
        .Field("m_Write", &Self::m_Write)
        .Field("m_WriteInput", &Self::m_WriteInput)
        .Field("m_NonRecPopup", &Self::m_NonRecPopup)
        .Field("m_NonRecTitle", &Self::m_NonRecTitle)
        .Field("m_NonRecDesc", &Self::m_NonRecDesc)
        .Field("m_NonRecBtnY", &Self::m_NonRecBtnY)
        .Field("m_NonRecBtnN", &Self::m_NonRecBtnN)
        .Field("m_BestContents", &Self::m_BestContents, BRASK_FIELD_PRIVATE)
        .Field("m_Contents", &Self::m_Contents, BRASK_FIELD_PRIVATE)
        .Field("m_IsInit", &Self::m_IsInit, BRASK_FIELD_PRIVATE)
        .Field("m_CharID", &Self::m_CharID, BRASK_FIELD_PRIVATE)
        .Field("m_Waiting", &Self::m_Waiting, BRASK_FIELD_PRIVATE)
        .Field("m_LoadedBestList", &Self::m_LoadedBestList, BRASK_FIELD_PRIVATE)
        .Field("m_LoadedList", &Self::m_LoadedList, BRASK_FIELD_PRIVATE)
        .Field("m_ContentCnt", &Self::m_ContentCnt, BRASK_FIELD_PRIVATE)
        .Field("m_more", &Self::m_more, BRASK_FIELD_PRIVATE)
        .Field("m_ContectItems", &Self::m_ContectItems, BRASK_FIELD_PRIVATE)
        .Field("m_Blinded", &Self::m_Blinded, BRASK_FIELD_PRIVATE)
        .Field("m_Deleting", &Self::m_Deleting, BRASK_FIELD_PRIVATE)
        .Constructor(&Self::Ctor)
        .Method("Open", &Self::Open)
        .Method("OnEnable", &Self::OnEnable)
        .Method("OnDisable", &Self::OnDisable)
        .Method("Update", &Self::Update)
        .Method("OnClickBody", &Self::OnClickBody)
        .Method("OnClickUnblind", &Self::OnClickUnblind)
        .Method("OnClickCloseBlinded", &Self::OnClickCloseBlinded)
        .Method("OnClickWriteBtn", &Self::OnClickWriteBtn)
        .Method("OnValidateForumContents", &Self::OnValidateForumContents)
        .Method("OnStateChange", &Self::OnStateChange)
        .Method("AppBackButtonClick", &Self::AppBackButtonClick)
        .Method("SendBBSDel", &Self::SendBBSDel)
        .Method("OnEndClose", &Self::OnEndClose)
        .Method("OnRecv_SC_BBS_List_Best", &Self::OnRecv_SC_BBS_List_Best)
        .Method("OnRecv_SC_BBS_List", &Self::OnRecv_SC_BBS_List)
        .Method("OnRecv_SC_BBS_Del", &Self::OnRecv_SC_BBS_Del)
        .Method("OnRecv_SC_BBS_Add", &Self::OnRecv_SC_BBS_Add)
        .Method("OnRecv_SC_BBS_Recommend", &Self::OnRecv_SC_BBS_Recommend);
}
} // namespace game
