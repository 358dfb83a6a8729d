// The club members panel in the grid tests' world, over design rows and texts the tests make: the
// member and join-request records, the history lines, the post records, the member and history
// rows as they draw, the panel's ranking, join requests, history pages and the master's settings
// with the requests they send, and the member popup's buttons and replies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "game/core/OptionManager.h"
#include "game/dbmanager/DBManager.h"
#include "game/messages/CNetConverter.h"
#include "game/network/NetworkManager.h"
#include "game/player/ClubManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ServerLink.h"
#include "game/social/BBSData.h"
#include "game/social/ClubBoardListItem.h"
#include "game/social/ClubBoardPanel.h"
#include "game/social/ClubHistory.h"
#include "game/social/ClubHistoryListItem.h"
#include "game/social/ClubInfoBehaviour.h"
#include "game/social/ClubMember.h"
#include "game/social/ClubMemberInfoPopup.h"
#include "game/social/ClubMemberListItem.h"
#include "game/social/ClubMemeberHisPanel.h"
#include "game/social/SocialRowViews.h"
#include "game/ui-widgets/boxes/ForumListItem.h"
#include "game/ui-widgets/boxes/ForumPanel.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/effects/SimpleComeOutBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/brask/BraskApi.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/ui-widgets/GridsWorld.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UICheckbox.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"
#include "zunda/UITable.h"

namespace clubmemberstest
{
namespace
{
using namespace game;
using KestoEngine::GameObject;
using KestoEngine::Transform;
using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

// SetUp stores this as the player's own account handle. A club made with Club(kMe) therefore has
// the player as its master, while masters such as 7 or 77 make him an ordinary member or an
// outsider.
constexpr int32_t kMe = 501;
// Club() gives this id to each club it makes, and it shows up as the 9 in expected requests such
// as "history 9 from 0".
constexpr int32_t kClub = 9;
// Must equal the Ch_ID of the character row loaded in SetUp. The history test uses 4242 for a
// character that has no row.
constexpr int32_t kCharacter = 9001;

// The requests sent so far, oldest first, as readable text. It lives at namespace scope because
// the hooks given to ServerLink are plain functions without a fixture pointer. Tests clear it in
// the middle to look at the requests of one step alone.
Lines g_Sent;
// The bytes of the reply being handled. Deliver fills it and RecvFrame hands it out, so it must
// stay unchanged until the panel's handler has returned.
Bytes g_Frame;

bool Activated()
{
    return true;
}
// Requests whose fields matter to a test are written out with them; all others fall through to
// their class name, such as "CS_Club_Mem_List". Giving a message its own branch changes its text
// in every expectation that names it. A post is logged by its length in bytes, not its content.
// The result true reports the send as done.
bool RecordSent(NetMessage* msg, bool)
{
    if (auto* m = dynamic_cast<CS_Club_History_List*>(msg))
        g_Sent.push_back("history " + std::to_string(m->club_sid) + " from " + std::to_string(m->sort_sid));
    else if (auto* m = dynamic_cast<CS_Club_Mst_JoinType_Update*>(msg))
        g_Sent.push_back("join type " + std::to_string(m->join_type));
    else if (auto* m = dynamic_cast<CS_Club_Mst_Introduce_Update*>(msg))
        g_Sent.push_back("introduce '" + std::string(m->introduce.View()) + "'");
    else if (auto* m = dynamic_cast<CS_BBS_List*>(msg))
        g_Sent.push_back("forum " + std::to_string(m->player_id) + " sort " + std::to_string(m->sort) + " from " +
                         std::to_string(m->sort_value));
    else if (auto* m = dynamic_cast<CS_BBS_List_Best*>(msg))
        g_Sent.push_back("best " + std::to_string(m->player_id));
    else if (auto* m = dynamic_cast<CS_Club_BBS_List*>(msg))
        g_Sent.push_back("board " + std::to_string(m->club_sid) + " from " + std::to_string(m->sort_sid));
    else if (auto* m = dynamic_cast<CS_BBS_Add*>(msg))
        g_Sent.push_back("post " + std::to_string(m->message.Length()) + " bytes");
    else if (auto* m = dynamic_cast<CS_Club_Mst_Join_Accept*>(msg))
        g_Sent.push_back("accept " + std::to_string(m->account_sid));
    else
        g_Sent.push_back(brask_class_get_name(msg->GetClass()));
    return true;
}
// Registrations are ignored, because the tests call the OnRecv methods of the panels themselves.
void RecordRegistered(uint16_t, KestoEngine::Object*) {}
void RecordDeregistered(uint16_t, KestoEngine::Object*) {}
// Returns a pointer into g_Frame's own storage, so it is good until the next Deliver or clear
// replaces the bytes.
const uint8_t* RecvFrame(size_t& length)
{
    length = g_Frame.size();
    return g_Frame.data();
}

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}
// A null string reads as "(null)", which lets a test tell a missing text from an empty one.
std::string T(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : "(null)";
}

// Both language columns get the same text, so the result does not depend on the language in use.
// Nothing is escaped: id and text must not contain quotes, ampersands or angle brackets.
std::string TextRow(const std::string& id, const std::string& text)
{
    return "<Text Text_ID=\"" + id + "\" Text_Content=\"" + text + "\" Text_Content_en=\"" + text + "\"/>";
}

// The record of a member in the member list's tail: 682 bytes.
FrameBuilder& Member(FrameBuilder& f, int32_t sid, const char* name, int32_t total, int32_t day, uint16_t level,
                     const char* login = "2015-06-01 09:00:00")
{
    // Field order and widths are the wire layout: 4 + 40 + 2 + 4 + 1 + 1 + 2 + 4 + 4 + 600 + 20 =
    // 682. A field of another width would shift all that follow, in this record and the next ones.
    // The daily points go before the total, the reverse of the parameter order.
    return f.I32(sid)
        .Text(name, 40)
        .U16(level)
        .I32(kCharacter)
        .U8(0)
        .U8(0)
        .Text("KR", 2)
        .I32(day)
        .I32(total)
        .Text("hello", 600)
        .Text(login, 20);
}

// A forum post of a forum list's tail: 685 bytes.
FrameBuilder& Post(FrameBuilder& f, int64_t sid, const std::string& date, uint16_t recommended)
{
    // 8 + 40 + 4 + 2 + 4 + 1 + 1 + 600 + 20 + 2 + 2 + 1 = 685 bytes. The author is always account
    // 7, so none of these posts belongs to the player.
    return f.I64(sid)
        .Text("Kim", 40)
        .I32(7)
        .U16(3)
        .I32(kCharacter)
        .U8(0)
        .U8(0)
        .Text("post", 600)
        .Text(date, 20)
        .U16(recommended)
        .U16(0)
        .U8(0);
}

// A club board post of the board list's tail: 680 bytes.
FrameBuilder& BoardPost(FrameBuilder& f, int64_t sid, const std::string& date)
{
    // 8 + 4 + 40 + 4 + 1 + 1 + 2 + 600 + 20 = 680 bytes. Unlike in a forum post, the account comes
    // before the nickname and the level after the character's fields.
    return f.I64(sid).I32(7).Text("Kim", 40).I32(kCharacter).U8(0).U8(0).U16(3).Text("post", 600).Text(date, 20);
}

// The server date i minutes after midnight of 1 June: 1500 gives day 1 + 1500 / 1440 = 2, hour 25
// % 24 = 1 and minute 0, so "2015-06-02 01:00:00". A larger i is a newer post. The month does not
// roll over, so i must stay from 0 to 43199.
std::string Minute(int32_t i)
{
    char text[32];
    std::snprintf(text, sizeof text, "2015-06-%02d %02d:%02d:00", 1 + i / 1440, i / 60 % 24, i % 60);
    return text;
}

// A history line of the history list's tail: 74 bytes.
FrameBuilder& Line(FrameBuilder& f, int64_t sid, const std::string& date)
{
    // 8 + 40 + 2 + 4 + 20 = 74 bytes. Kind 11 is the "joined" line, which needs no parameter.
    return f.I64(sid).Text("Kim", 40).U16(11).I32(0).Text(date, 20);
}

// The fixture stands between the panels and the outside: requests end in g_Sent, replies come from
// Deliver, and design rows are loaded from short XML texts. Most panel tests take the same path:
// open, compare g_Sent, deliver a reply to the OnRecv method, run one Update, then read the rows.
// The prefab helpers give the screens the parts that a scene would.
class ClubMembersTest : public gridstest::GridsWorld
{
protected:
    // The managers are singletons that outlive a test, so they are reset here as well as in
    // TearDown. The link's hooks are installed before a panel can open, since opening may already
    // send a request.
    void SetUp() override
    {
        GridsWorld::SetUp();
        PlayerState::ResetForTests();
        ClubManager::get_Instance()->ResetForTests();
        g_Sent.clear();
        g_Frame.clear();
        NetworkManager::get_Instance();
        ServerLink::Install(&Activated, &RecordSent);
        ServerLink::InstallRegMsgReceiver(&RecordRegistered);
        ServerLink::InstallReceiverExtras(&RecordDeregistered, &RecvFrame);
        DBManager::ResetForTests();
        DBManager* db = DBManager::get_Instance();
        db->LoadResourceXmlText(
            eDB::CHARACTER, "characters",
            R"(<Characters><Character Ch_ID="9001" Ch_Number="9001" Ch_Value="4" Ch_Name_ID="ch_name_9001" Ch_Element="fire"/></Characters>)");
        // Grade g starts at (g - 1) * 100 points: grade 1 at 0, grade 4 at 300, grade 6 at 500.
        // The ranking test relies on these steps.
        std::string grades = "<ClubUsers>";
        for (int g = 1; g <= 6; ++g)
            grades += "<ClubUser Club_user_grade=\"" + std::to_string(g) + "\" Club_user_exp=\"" +
                      std::to_string((g - 1) * 100) + "\"/>";
        db->LoadResourceXmlText(eDB::CLUB_USER, "clubusers", grades + "</ClubUsers>");
        db->LoadResourceXmlText(
            eDB::PROHIBIT, "prohibits",
            R"(<Prohibits><Prohibit Prohibit_ID="1" Prohibit_Word="darn" Prohibit_sort="1"/></Prohibits>)");
        // Just the texts whose content a test checks or computes with are given. An id without a
        // row is shown as the id itself, which is why many expected captions are ids.
        // "ui_club_create_rank" is read as a number: the level 10 needed to take over a club.
        const std::string texts =
            "<Texts>" + TextRow("ch_name_9001", "Kim Star") + TextRow("Gacha_info_grade", "{0}*") +
            TextRow("ch_chat_gain_12", "{0} scouted {1}!") + TextRow("ui_club_history_join_notice", "{0} joined") +
            TextRow("ui_friend_rank", "Lv.{0}") + TextRow("ui_arena_ranking", "No. {0}") +
            TextRow("ui_time_day", "{0}d") + TextRow("ui_time_hour", "{0}h") + TextRow("ui_time_min", "{0}m") +
            TextRow("ui_club_create_rank", "10") + TextRow("ui_club_info_member_title", "Members") +
            TextRow("ui_club_user_deport_content", "Expel {0}?") + "</Texts>";
        db->LoadResourceXmlText(eDB::TEXT, "texts", texts);
        PlayerState::Instance().assets.AssetInfo().UserHandle = kMe;
        // Server dates are shown in the device's zone, so the zone is fixed before each test. It
        // belongs to the whole process and the date test changes it; tzset makes the C library
        // take up the new value.
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // The screens are closed first, then the managers are reset, and the world goes last because
    // the rows and panels are its objects. The handles are cleared once the screens are closed, so
    // they hold nothing when the world ends.
    void TearDown() override
    {
        // A closing panel destroys its rows at once: it closes before the world is torn down.
        for (const brask::GCHandle& h : panels)
            if (auto* panel = static_cast<ClubMemeberHisPanel*>(h.Target()); brask::IsAlive(panel))
                panel->get_gameObject()->SetActive(false);
        // Holds forum panels and club boards alike, hence the cast to a common base. A screen that
        // is already destroyed is skipped by the IsAlive check.
        for (const brask::GCHandle& h : forumHandles)
            if (auto* screen = static_cast<KestoEngine::ZedaDurerurod*>(h.Target()); brask::IsAlive(screen))
                screen->get_gameObject()->SetActive(false);
        panels.clear();
        forumHandles.clear();
        MsgBoxManager::ResetForTests();
        DBManager::ResetForTests();
        ClubManager::get_Instance()->ResetForTests();
        PlayerState::ResetForTests();
        GridsWorld::TearDown();
    }

    // Each panel that Panel() makes is noted here for TearDown. Tests that loop over cases make
    // several, and closing one twice does no harm.
    std::vector<brask::GCHandle> panels;

    // Join type 0 lets anyone in and 1 needs the master's approval. The braces zero the fields
    // that are not set here. With the defaults the member tab reads "Members(2/20)".
    static BasicClub Club(int32_t master, uint8_t joinType = 0, uint8_t members = 2)
    {
        BasicClub club{};
        club.club_sid = kClub;
        club.master_sid = master;
        club.join_type = joinType;
        club.member_now_count = members;
        club.member_max_count = 20;
        club.club_introduce.SetBytes("Welcome");
        return club;
    }
    // The club's data is passed along because a member record keeps its own copy of it. Level 12
    // and the nickname "P" plus the id give popup titles such as "[12] P7".
    static ClubMember* MemberOf(const BasicClub& club, int32_t sid, int32_t total = 0, int32_t day = 0)
    {
        BasicClubMember rec{};
        rec.account_sid = sid;
        rec.nickname.SetBytes("P" + std::to_string(sid));
        rec.home_lv = 12;
        rec.point_total = total;
        rec.point_day = day;
        rec.last_login_date.SetBytes("2015-06-01 09:00:00");
        return ClubMember::New(club, rec);
    }
    // All clubs made by Club() have the same id, so this call is what makes a shown club the
    // player's own. Without it the panel treats the club as another one and shows its introduction
    // in place of its history. The flag and the record are set together.
    static void JoinOwnClub(const BasicClub& club)
    {
        ClubManager::get_Instance()->set_IsMyClubExist(true);
        ClubManager::get_Instance()->get_MyClub()->set_Club(club);
    }

    template <class T> T* Part(GameObject* parent, const char* name)
    {
        return NewObject(name, parent)->AddComponent<T>();
    }

    // A member row prefab with every part the row draws.
    GameObject* MemberRowPrefab()
    {
        GameObject* obj = NewObject("MemberRow");
        obj->AddComponent<zunda::UIButtonMessage>();
        ClubMemberListItem* row = obj->AddComponent<ClubMemberListItem>();
        row->m_Bg = Part<zunda::UISprite>(obj, "Bg");
        row->m_RankDeco1 = Part<zunda::UISprite>(obj, "Deco1");
        row->m_RankDeco2 = Part<zunda::UISprite>(obj, "Deco2");
        row->m_Level = Part<zunda::UILabel>(obj, "Level");
        row->m_Nickname = Part<zunda::UILabel>(obj, "Nickname");
        row->m_CharIcon = Part<zunda::UISprite>(obj, "CharIcon");
        row->m_CountryParent = NewObject("Country", obj);
        // No field of the row refers to this icon. The flag test finds it by its name under the
        // country parent, so the name must stay as it is.
        Part<zunda::UISprite>(row->m_CountryParent.Get(), "CountryIcon");
        row->m_MemberJoin = Part<zunda::UICheckbox>(obj, "MemberJoin");
        row->m_Rank = Part<zunda::UILabel>(obj, "Rank");
        row->m_Auth = Part<zunda::UILabel>(obj, "Auth");
        row->m_Point = Part<zunda::UILabel>(obj, "Point");
        row->m_PointSlider = Part<zunda::UISlider>(obj, "PointSlider");
        row->m_TotalPoint = Part<zunda::UILabel>(obj, "TotalPoint");
        row->m_Intro = Part<zunda::UILabel>(obj, "Intro");
        row->m_LoginDate = Part<zunda::UILabel>(obj, "LoginDate");
        row->m_EndLine = NewObject("EndLine", obj);
        row->m_Mine = NewObject("Mine", obj);
        return obj;
    }
    // A history row has two faces: the content part for a line and the end part for the closing
    // caption. The labels hang under the part they belong to, so switching a part off hides its
    // labels with it.
    GameObject* HistoryRowPrefab()
    {
        GameObject* obj = NewObject("HistoryRow");
        obj->AddComponent<zunda::UIButtonMessage>();
        ClubHistoryListItem* row = obj->AddComponent<ClubHistoryListItem>();
        row->m_ContentP = NewObject("Content", obj);
        row->m_EndContentP = NewObject("End", obj);
        row->m_Bg = Part<zunda::UISprite>(obj, "Bg");
        row->m_DescLabel = Part<zunda::UILabel>(row->m_ContentP.Get(), "Desc");
        row->m_DateLabel = Part<zunda::UILabel>(row->m_ContentP.Get(), "Date");
        row->m_MoreLabel = Part<zunda::UILabel>(row->m_EndContentP.Get(), "More");
        return obj;
    }

    // The panel with its tabs, table, prefabs, join-type box, introduction parts and popup.
    ClubMemeberHisPanel* Panel()
    {
        GameObject* obj = NewObject("ClubMemberHisPanel");
        ClubMemeberHisPanel* panel = obj->AddComponent<ClubMemeberHisPanel>();
        panels.push_back(brask::GCHandle(panel));
        panel->m_ComeOutObjList = ClubMemeberHisPanel::ComeOutList::New();
        GameObject* tabs = NewObject("Tabs", obj);
        panel->m_ClubMemberRadioBtn = Part<zunda::UICheckbox>(tabs, "MemberTab");
        panel->m_ClubHistoryRadioBtn = Part<zunda::UICheckbox>(tabs, "HistoryTab");
        // Both tabs share one root, which makes them a radio group: checking one unchecks the
        // other. The roots must be set before the switches are started at the end.
        panel->m_ClubMemberRadioBtn->radioButtonRoot = tabs->get_transform();
        panel->m_ClubHistoryRadioBtn->radioButtonRoot = tabs->get_transform();
        panel->m_MasterObject = Part<zunda::UICheckbox>(obj, "Master");
        panel->m_JoinTypeMaster = ClubMemeberHisPanel::CheckboxList::New();
        // The position in this list is the join type, so item 0 stands for a free club and item 1
        // for one with approval. The panel tests look items up by that number.
        panel->m_JoinTypeMaster->Add(Part<zunda::UICheckbox>(obj, "JoinType0"));
        panel->m_JoinTypeMaster->Add(Part<zunda::UICheckbox>(obj, "JoinType1"));
        GameObject* scroll = NewObject("Scroll", obj);
        panel->m_DragTable = Part<zunda::UITable>(scroll, "Table");
        GameObject* prefabs = NewObject("Prefabs");
        // The row prefabs hang under an inactive object apart from the panel, so they are never
        // counted among the table's rows.
        prefabs->SetActive(false);
        panel->m_MemberItemPrefab = MemberRowPrefab();
        panel->m_HistoryItemPrefab = HistoryRowPrefab();
        panel->m_MemberItemPrefab->get_transform()->set_parent(prefabs->get_transform());
        panel->m_HistoryItemPrefab->get_transform()->set_parent(prefabs->get_transform());
        panel->m_ClubIntroLabel = Part<zunda::UILabel>(obj, "IntroLabel");
        panel->m_ClubIntroWrite = Part<zunda::UIInput>(obj, "IntroWrite");
        panel->m_JoinTypeMsgBox = NewObject("JoinTypeBox", obj);
        panel->m_JoinTypeWarning = NewObject("Warning", panel->m_JoinTypeMsgBox.Get());
        panel->m_JoinFree = Part<zunda::UICheckbox>(panel->m_JoinTypeMsgBox.Get(), "Free");
        panel->m_JoinInvite = Part<zunda::UICheckbox>(panel->m_JoinTypeMsgBox.Get(), "Invite");
        // The two choices form a radio group of their own, separate from the tabs, so choosing a
        // join type leaves the open tab alone.
        panel->m_JoinFree->radioButtonRoot = panel->m_JoinTypeMsgBox->get_transform();
        panel->m_JoinInvite->radioButtonRoot = panel->m_JoinTypeMsgBox->get_transform();
        panel->m_MyClub = NewObject("MyClub", obj);
        panel->m_ClubHistoryRadioLabel = Part<zunda::UILabel>(obj, "HistoryTabLabel");
        panel->m_ClubMemberRadioLabel = Part<zunda::UILabel>(obj, "MemberTabLabel");
        GameObject* popupObj = NewObject("MemberInfoPopup", obj);
        popupObj->SetActive(false);
        panel->m_MemberInfoPopup = popupObj->AddComponent<ClubMemberInfoPopup>();
        // The switches start as the scene starts them, so that later checks reach their handlers.
        brask::Ref<brask::Array<brask::Ref<zunda::UICheckbox>>> boxes =
            obj->get_transform()->GetComponentsInChildren<zunda::UICheckbox>(true);
        // This loop comes last so that it reaches each switch under the panel, including those
        // under inactive objects. A checkbox that a test adds later must be started by the test.
        // The member row prefab's checkbox is not reached, as it hangs elsewhere.
        for (uintptr_t i = 0; i < boxes->Length(); ++i)
        {
            (*boxes)[i]->startsChecked = false;
            (*boxes)[i]->Start();
        }
        return panel;
    }

    // A forum or board row prefab with the parts both draw (the forum's when `forum`).
    template <class Row> GameObject* PostRowPrefab(bool forum)
    {
        GameObject* obj = NewObject("PostRow");
        obj->AddComponent<zunda::UIButtonMessage>();
        obj->AddComponent<KestoEngine::BoxCollider>();
        Row* row = obj->AddComponent<Row>();
        row->m_ContentP = NewObject("Content", obj);
        row->m_EndContentP = NewObject("End", obj);
        row->m_Bg = Part<zunda::UISprite>(obj, "Bg");
        row->m_CharIcon = Part<zunda::UISprite>(row->m_ContentP.Get(), "CharIcon");
        row->m_DelBtnObj = NewObject("Del", row->m_ContentP.Get());
        row->m_NicknameLabel = Part<zunda::UILabel>(row->m_ContentP.Get(), "Nickname");
        row->m_RankLabel = Part<zunda::UILabel>(row->m_ContentP.Get(), "Rank");
        row->m_DescLabel = Part<zunda::UILabel>(row->m_ContentP.Get(), "Desc");
        row->m_DateLabel = Part<zunda::UILabel>(row->m_ContentP.Get(), "Date");
        row->m_MoreLabel = Part<zunda::UILabel>(row->m_EndContentP.Get(), "More");
        // The check is made at compile time on the fields of Row. A row type without m_BestIconObj
        // drops this block, so one helper serves both the forum and the board.
        if constexpr (requires { row->m_BestIconObj; })
        {
            row->m_BestIconObj = NewObject("Best", row->m_ContentP.Get());
            row->m_BlindedObj = NewObject("Blinded", row->m_ContentP.Get());
            row->m_ReccLabel = Part<zunda::UILabel>(row->m_ContentP.Get(), "Recc");
            row->m_NonReccLabel = Part<zunda::UILabel>(row->m_ContentP.Get(), "NonRecc");
        }
        (void)forum;
        return obj;
    }
    ForumPanel* Forum()
    {
        GameObject* obj = NewObject("CharForumPopup");
        // The screen is off when its component is added and stays off until Open shows it, as a
        // popup would be in its scene.
        obj->SetActive(false);
        ForumPanel* forum = obj->AddComponent<ForumPanel>();
        GameObject* tabs = NewObject("Sort", obj);
        forum->m_SortNewRadioBtn = Part<zunda::UICheckbox>(tabs, "SortNew");
        forum->m_SortRecommendRadioBtn = Part<zunda::UICheckbox>(tabs, "SortRecommend");
        // The root and the unchecked start must be set before Start runs. With both boxes
        // unchecked at first, the order that gets checked on opening is the panel's own choice.
        for (zunda::UICheckbox* box : {forum->m_SortNewRadioBtn.Get(), forum->m_SortRecommendRadioBtn.Get()})
        {
            box->radioButtonRoot = tabs->get_transform();
            box->startsChecked = false;
            box->Start();
        }
        forum->m_DragTable = Part<zunda::UITable>(NewObject("Scroll", obj), "Table");
        GameObject* prefabs = NewObject("Prefabs");
        prefabs->SetActive(false);
        forum->m_ListItemPrefab = PostRowPrefab<ForumListItem>(true);
        forum->m_ListItemPrefab->get_transform()->set_parent(prefabs->get_transform());
        forum->m_Write = Part<zunda::UIInput>(obj, "Write");
        // The typing limit that the validation test counts against. The text set by the posting
        // test is longer, as it does not come in by typing.
        forum->m_Write->maxChars = 100;
        forumHandles.push_back(brask::GCHandle(forum));
        return forum;
    }
    // Filled by Forum() and by the board test, which builds its screen itself. A test that makes
    // another screen of this kind must add it here, or its rows stay until the world is torn down.
    std::vector<brask::GCHandle> forumHandles;

    // The shared notice and yes/no boxes.
    void Boxes()
    {
        // Tests that expect a message box call this before the step that opens it. Both boxes
        // start inactive, so a box that nothing has opened reads as "closed".
        MsgBoxManager* boxes = NewObject("MsgBoxManager")->AddComponent<MsgBoxManager>();
        for (auto [field, name] :
             {std::pair{&MsgBoxManager::MsgBoxNotice, "MsgBoxNotice"}, std::pair{&MsgBoxManager::MsgBoxYN, "MsgBoxYN"}})
        {
            GameObject* obj = NewObject(name);
            obj->SetActive(false);
            boxes->*field = obj->AddComponent<MsgBoxYNBehaviour>();
        }
    }
    // The active check comes first, because a closed box may still hold the ids of its last
    // message. The ids are read by field name through the runtime's reflection, so renaming
    // m_TitleID or m_DescID in the box breaks this helper and not the build.
    static std::string Keys(MsgBoxYNBehaviour* box)
    {
        if (!box->get_gameObject()->get_activeSelf())
            return "closed";
        auto key = [&](const char* name) {
            brask::String* value = nullptr;
            brask_field_get_value(reinterpret_cast<BraskObject*>(box),
                                  brask_class_get_field_from_name(MsgBoxYNBehaviour::StaticClass(), name), &value);
            return T(value);
        };
        return key("m_TitleID") + " / " + key("m_DescID");
    }
    static std::string Notice() { return Keys(MsgBoxManager::get_Instance()->MsgBoxNotice.Get()); }
    static std::string YesNo() { return Keys(MsgBoxManager::get_Instance()->MsgBoxYN.Get()); }

    // Delivers a reply frame: the bytes are what the receive buffer holds while it is handled.
    template <class Msg> Msg* Deliver(const Bytes& frame)
    {
        // The buffer is filled before the message object is made. The object carries the fixed
        // fields, and the handler reads the list's records from the buffer, so the returned
        // message has to be passed on before the next Deliver.
        g_Frame = frame;
        return CNetConverter::ByteArrayToObject<Msg>(frame.data(), frame.size(), 0);
    }
    // The rows under the panel's table, by name order, as "name: nickname rank" or the history text.
    static Lines Rows(ClubMemeberHisPanel* panel)
    {
        // The children need not be in display order, so the lines are sorted. Row names are
        // two-digit positions such as "01" and "11", which makes text order equal to display order
        // up to 99 rows. A child with neither row component is skipped.
        Lines out;
        Transform* table = panel->m_DragTable->get_transform();
        for (int32_t i = 0; i < table->get_childCount(); ++i)
        {
            brask::Ref<Transform> child = table->GetChild(i);
            GameObject* go = child->get_gameObject();
            const std::string name = T(go->get_name());
            if (auto* m = go->GetComponent<ClubMemberListItem>())
                out.push_back(name + ": " + T(m->get_ClubMember()->Nickname.Get()) + " " +
                              std::to_string(m->get_ClubMember()->Ranking));
            else if (auto* h = go->GetComponent<ClubHistoryListItem>())
                out.push_back(name + ": " + T(h->get_ClubHistory()->Message.Get()));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // No frame loop runs in the tests. A reply just marks the list as changed, and the rows appear
    // once Update is called here.
    static void NextFrame(ClubMemeberHisPanel* panel) { panel->Update(); }
};

// ---- Records

TEST_F(ClubMembersTest, MemberRecordsTakeTheServerFieldsAndDefaultTheAce)
{
    // Only zero is replaced by the default character. Other values pass unchanged, even -3, so the
    // record does not check that the character exists.
    struct Case
    {
        int32_t ace;
        int32_t shown;
    } cases[] = {{0, ClubMember::c_DefaultAceCharId}, {9001, 9001}, {-3, -3}};
    const BasicClub club = Club(kMe);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ace);
        ClubJoinList rec{};
        rec.ace_player_id = c.ace;
        EXPECT_EQ(ClubMember::New(club, rec)->AceCharId, c.shown);
    }
    // A nickname filling its 40 bytes is read whole; a zero byte cuts it.
    BasicClubMember whole{};
    whole.nickname.SetBytes(std::string(40, 'n'));
    whole.introduce.SetBytes("");
    ClubMember* member = ClubMember::New(club, whole);
    EXPECT_EQ(T(member->Nickname.Get()), std::string(40, 'n'));
    EXPECT_FALSE(member->IsJoin);
    EXPECT_EQ(T(member->Introduce.Get()), "");
    BasicClubMember cut{};
    cut.nickname.SetBytes(std::string("Ki\0m", 4));
    EXPECT_EQ(T(ClubMember::New(club, cut)->Nickname.Get()), "Ki");
    // A join request carries no introduction at all, and the club is a copy.
    BasicClub changing = club;
    // The type of the record decides IsJoin: a ClubJoinList makes a request, a BasicClubMember a
    // member. An empty introduction is an empty string for a member but null for a request, so
    // code that reads it has to expect both.
    ClubMember* request = ClubMember::New(changing, ClubJoinList{});
    changing.club_sid = 77;
    EXPECT_TRUE(request->IsJoin);
    EXPECT_EQ(request->Introduce.Get(), nullptr);
    EXPECT_EQ(request->Club.club_sid, kClub);
}

TEST_F(ClubMembersTest, HistoryLinesComposeTheirMessageByKind)
{
    // Two kinds of nothing are told apart here. Kind 16 gives an empty message, while a scout line
    // whose character 4242 has no row gives null.
    struct Case
    {
        uint16_t type;
        int32_t param;
        const char* message;
    } cases[] = {
        {11, 0, "Kim joined"},
        {16, 0, ""},
        {112, kCharacter, "Kim scouted [FF0000]4* Kim Star[-]!"},
        {112, 4242, "(null)"}, // no character row: no message
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        Club_History rec{};
        rec.club_history_sid = 5;
        rec.nickname.SetBytes("Kim");
        rec.his_type = c.type;
        rec.his_param = c.param;
        ClubHistory* line = ClubHistory::New(rec);
        EXPECT_EQ(line->Sid, 5);
        // Compares the first ten characters: the whole of "Kim joined", but "Kim scoute" of the
        // scout line. For the null message it is the text "(null)" that is compared.
        EXPECT_EQ(T(line->Message.Get()).substr(0, 10), std::string(c.message).substr(0, 10));
    }
    EXPECT_TRUE(ClubHistory::New()->IsClosingRow());
}

TEST_F(ClubMembersTest, PostRecordsCopyTheirRecordUnlessTheyCloseTheList)
{
    BBS post{};
    post.bbs_sid = 42;
    post.nickname.SetBytes("Kim");
    post.account_sid = kMe;
    post.home_lv = 30;
    post.message.SetBytes("Great card");
    post.regist_date.SetBytes("2015-03-01 00:30:00");
    post.recomm = 10000;
    // A hidden value of 2 already makes the post blinded, so the field is not read as a plain 0 or
    // 1.
    post.hidden = 2;
    BBSData* forum = BBSData::New(post, eBBSDataType::NORM);
    EXPECT_EQ(forum->BBS_sid, 42);
    EXPECT_EQ(forum->Rank, 30);
    EXPECT_EQ(forum->ReccomendCnt, 10000);
    EXPECT_TRUE(forum->Blinded);
    EXPECT_EQ(T(forum->Message.Get()), "Great card");
    // The same record is passed in, but with the type MORE nothing is taken from it: the id stays
    // 0 and the entry closes the list.
    BBSData* more = BBSData::New(post, eBBSDataType::MORE);
    EXPECT_EQ(more->BBS_sid, 0);
    EXPECT_TRUE(more->IsClosingRow());
    Club_BBS_List board{};
    board.club_bbs_sid = 7;
    board.bbs_msg.SetBytes("Train at nine");
    board.create_date.SetBytes("2015-06-01 09:00:00");
    ClubBoardData* club = ClubBoardData::New(board, eBBSDataType::NORM);
    EXPECT_EQ(club->BBS_sid, 7);
    EXPECT_EQ(T(club->RegistDate.Get()), "2015-06-01 09:00:00");
    EXPECT_FALSE(club->Blinded);
}

TEST_F(ClubMembersTest, ServerDatesReadAsTheDevicesLocalTime)
{
    // Server dates are Korean time, nine hours ahead of UTC. 09:00 becomes 00:00 in UTC and stays
    // 09:00 in Seoul, and 00:30 on 1 March falls back to 15:30 on 28 February. A text that is no
    // date gives the earliest date, without any shift.
    struct Case
    {
        const char* zone;
        const char* server;
        const char* shown;
    } cases[] = {
        {"UTC", "2015-06-01 09:00:00", "2015-06-01 00:00"},
        {"Asia/Seoul", "2015-06-01 09:00:00", "2015-06-01 09:00"},
        {"UTC", "2015-03-01 00:30:00", "2015-02-28 15:30"},
        {"UTC", "yesterday", "0001-01-01 00:00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.zone) + " " + c.server);
        setenv("TZ", c.zone, 1);
        tzset();
        EXPECT_EQ(T(rows::MinuteText(rows::ServerDateToLocal(S(c.server)))), c.shown);
    }
}

// ---- Rows

TEST_F(ClubMembersTest, MemberRowsDrawRankTitleLaurelsAndPoints)
{
    // Ranks 1 to 3 get the coloured rank text and the laurels: gold for the first, silver for the
    // second, and the silver sprite with a bronze tint for the third. The title line shows the
    // high grade where there is one and otherwise the member grade, as for the sixth. HIGRADE0,
    // the master, alone has the leader's colour.
    const BasicClub club = Club(kMe);
    struct Case
    {
        const char* name;
        int32_t ranking;
        eClubMemberHigrade title;
        int32_t grade;
        int32_t day;
        const char* rank;
        const char* auth;
        bool leaderColour;
        const char* laurel; // "" when hidden
        bool bronze;
        const char* points;
        float bar;
    } cases[] = {
        {"first", 1, eClubMemberHigrade::HIGRADE1, 3, 490, "[DAFF2F]No. 1[-]", "ui_club_higrade1", false, "deco_laurel",
         false, "[FF7C6A]490[-]/490", 0.0f},
        {"master second", 2, eClubMemberHigrade::HIGRADE0, 3, 0, "[DAFF2F]No. 2[-]", "ui_club_higrade0", true,
         "deco_laurel_silver", false, "[FFE25C]0[-]/490", 1.0f},
        {"third", 3, eClubMemberHigrade::HIGRADE3, 1, 245, "[DAFF2F]No. 3[-]", "ui_club_higrade3", false,
         "deco_laurel_silver", true, "[FFE25C]245[-]/490", 0.5f},
        {"sixth", 6, eClubMemberHigrade::NONE, 3, 10, "No. 6", "ui_club_grade3", false, "", false, "[FFE25C]10[-]/490",
         1.0f - 10.0f / 490.0f},
    };
    // One row is redrawn for all cases, so each drawing must also undo the last one. The sixth,
    // for example, has to hide the laurels that the third had switched on.
    GameObject* obj = MemberRowPrefab();
    ClubMemberListItem* row = obj->GetComponent<ClubMemberListItem>();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClubMember* m = MemberOf(club, 7, 1234567, c.day);
        m->Ranking = c.ranking;
        m->set_MemberHigrade(c.title);
        m->MemberGrade = c.grade;
        m->set_ListType(ListTypeAt(c.ranking - 1));
        row->set_ClubMember(m);
        EXPECT_EQ(T(row->m_Rank->get_text()), c.rank);
        EXPECT_EQ(T(row->m_Auth->get_text()), c.auth);
        EXPECT_EQ(row->m_Auth->get_color().r, c.leaderColour ? 1.0f : 183.0f / 255.0f);
        const bool laurels = *c.laurel != '\0';
        EXPECT_EQ(row->m_RankDeco1->get_gameObject()->get_activeSelf(), laurels);
        EXPECT_EQ(row->m_RankDeco2->get_gameObject()->get_activeSelf(), laurels);
        if (laurels)
        {
            EXPECT_EQ(T(row->m_RankDeco2->get_spriteName()), c.laurel);
            EXPECT_EQ(row->m_RankDeco1->get_color().r, c.bronze ? 164.0f / 255.0f : 1.0f);
        }
        EXPECT_EQ(T(row->m_Point->get_text()), c.points);
        // The bar shows what is left of the day's 490 points: 0 earned gives 1.0, 245 gives 0.5
        // and 490 gives 0. The text counts the other way and changes colour when the limit is
        // reached.
        EXPECT_FLOAT_EQ(row->m_PointSlider->get_sliderValue(), c.bar);
        EXPECT_EQ(T(row->m_TotalPoint->get_text()), "1,234,567");
        // The background alternates by position, not by rank: index 0 is tinted with alpha 0.4 and
        // index 1 is clear. Here the index is the ranking minus one, so odd rankings are tinted.
        EXPECT_EQ(row->m_Bg->get_alpha(), c.ranking % 2 == 1 ? 0.4f : 0.0f);
        EXPECT_TRUE(row->m_MemberJoin->get_isChecked());
    }
}

TEST_F(ClubMembersTest, LoginAgesCountWholeDaysHoursOrMinutes)
{
    // The largest unit that fits is shown and the rest is dropped: 1800 minutes are 30 hours and
    // read "1d", 90 minutes read "1h". A login that lies in the future reads "0m", not a negative
    // age. The present is passed in, so the result does not hang on the clock.
    const System::DateTime now = System::DateTime::New(2015, 6, 2, 12, 0, 0);
    struct Case
    {
        int64_t agoMinutes;
        const char* text;
    } cases[] = {{30 * 60, "1d"}, {90, "1h"}, {59, "59m"}, {-90, "0m"}, {0, "0m"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.agoMinutes);
        const System::DateTime login =
            System::DateTime::FromTicks(now.get_Ticks() - c.agoMinutes * System::DateTime::kTicksPerMinute);
        EXPECT_EQ(T(ClubMemberListItem::LoginAgeText(login, now)), c.text);
    }
}

TEST_F(ClubMembersTest, JoinRequestRowsKeepTheirMemberPartsAndFlagsFollowTheServer)
{
    GameObject* obj = MemberRowPrefab();
    ClubMemberListItem* row = obj->GetComponent<ClubMemberListItem>();
    ClubJoinList rec{};
    rec.account_sid = kMe;
    rec.nickname.SetBytes("Me");
    rec.home_lv = 8;
    rec.country.SetBytes("KR");
    ClubMember* request = ClubMember::New(Club(kMe), rec);
    request->IsLast = false;
    // A marker text. A request has no rank, and finding this text again after the drawing proves
    // that the row left its member labels alone.
    row->m_Rank->set_text(S("untouched"));
    // The server is chosen before the row is drawn, because the drawing reads it. On live_ko the
    // flag is hidden; after the switch to live_global below, RefreshInfo draws the same request
    // again and shows it.
    OptionManager::get_Instance()->Server = eServer::live_ko;
    row->set_ClubMember(request);
    EXPECT_EQ(T(row->m_Level->get_text()), "Lv.8");
    EXPECT_EQ(T(row->m_Nickname->get_text()), "Me");
    EXPECT_FALSE(row->m_MemberJoin->get_isChecked());
    EXPECT_EQ(T(row->m_Rank->get_text()), "untouched");
    EXPECT_TRUE(row->m_Mine->get_activeSelf());
    EXPECT_FALSE(row->m_EndLine->get_activeSelf());
    Transform* flag = row->m_CountryParent->get_transform()->Find(S("CountryIcon"));
    EXPECT_FALSE(flag->get_gameObject()->get_activeSelf());
    OptionManager::get_Instance()->Server = eServer::live_global;
    row->RefreshInfo();
    EXPECT_TRUE(flag->get_gameObject()->get_activeSelf());
}

TEST_F(ClubMembersTest, HistoryRowsShowTheLineWithItsDateOrTheClosingCaption)
{
    GameObject* obj = HistoryRowPrefab();
    ClubHistoryListItem* row = obj->GetComponent<ClubHistoryListItem>();
    Club_History rec{};
    rec.club_history_sid = 3;
    rec.nickname.SetBytes("Kim");
    rec.his_type = 11;
    rec.create_date.SetBytes("2015-06-01 09:00:00");
    row->set_ClubHistory(ClubHistory::New(rec));
    EXPECT_TRUE(row->m_ContentP->get_activeSelf());
    EXPECT_FALSE(row->m_EndContentP->get_activeSelf());
    EXPECT_EQ(T(row->m_DescLabel->get_text()), "Kim joined");
    EXPECT_EQ(T(row->m_DateLabel->get_text()), "2015-06-01 00:00");
    EXPECT_EQ(row->m_Bg->get_alpha(), 0.4f);
    ClubHistory* closing = ClubHistory::New();
    closing->Message = S("more");
    closing->ListType = static_cast<int32_t>(eBBSListType::EVEN);
    // A marker again: the closing row must not write the date label, which is hidden along with
    // the content part.
    row->m_DateLabel->set_text(S("-"));
    row->set_ClubHistory(closing);
    EXPECT_FALSE(row->m_ContentP->get_activeSelf());
    EXPECT_TRUE(row->m_EndContentP->get_activeSelf());
    EXPECT_EQ(T(row->m_MoreLabel->get_text()), "more");
    EXPECT_EQ(T(row->m_DateLabel->get_text()), "-");
    EXPECT_EQ(row->m_Bg->get_alpha(), 0.0f);
}

// ---- The panel

TEST_F(ClubMembersTest, AnotherClubShowsItsIntroductionThenItsRankedMembers)
{
    // JoinOwnClub is not called, so this is another club. Its introduction is in the record given
    // to Open, which is why opening sends nothing. The member list is requested when its tab is
    // checked for the first time.
    ClubMemeberHisPanel* panel = Panel();
    const BasicClub club = Club(77);
    panel->Open(true, &club, false);
    EXPECT_TRUE(panel->m_ClubHistoryRadioBtn->get_isChecked());
    EXPECT_EQ(T(panel->m_ClubHistoryRadioLabel->get_text()), "ui_club_info_intro_title");
    EXPECT_EQ(T(panel->m_ClubMemberRadioLabel->get_text()), "Members(2/20)");
    EXPECT_FALSE(panel->m_MyClub->get_activeSelf());
    EXPECT_TRUE(g_Sent.empty());

    panel->m_ClubMemberRadioBtn->set_isChecked(true);
    EXPECT_EQ(g_Sent, Lines{"CS_Club_Mem_List"});
    // Totals 500, 500 and 300, daily points 10 and 20 for the first two; one record twice.
    FrameBuilder f(532);
    f.I32(4);
    Member(f, 1, "Ten", 500, 10, 5);
    Member(f, 2, "Three", 300, 0, 9);
    Member(f, 3, "Twenty", 500, 20, 5);
    Member(f, 1, "Ten again", 999, 99, 99);
    panel->OnRecv_SC_Club_Mem_List(Deliver<SC_Club_Mem_List>(f.Finish()), 10);
    EXPECT_TRUE(Rows(panel).empty()) << "rows are built in the next Update";
    NextFrame(panel);
    // Twenty comes before Ten, as equal totals of 500 are decided by the daily points. The second
    // record of account 1 has 999 points and would lead the list, but the first one received is
    // kept.
    EXPECT_EQ(Rows(panel), (Lines{"01: Twenty 1", "02: Ten 2", "03: Three 3"}));
    EXPECT_EQ(g_Sent, Lines{"CS_Club_Mem_List"}) << "not the master: no join requests";
}

// The panel's own club card takes the shown club, and the master's introduction input starts from
// the introduction the card shows: another club's at once, the own club's when its fresh record
// arrives (the stale one is not shown).
TEST_F(ClubMembersTest, TheTitleFillsThePanelsCardAndTheInputTakesItsIntroduction)
{
    ClubMemeberHisPanel* panel = Panel();
    auto* card = panel->get_gameObject()->AddComponent<ClubInfoBehaviour>();
    card->m_ClubName = Part<zunda::UILabel>(panel->get_gameObject(), "CardName");
    // The card and the panel share one introduction label. What the card draws there is the text
    // that the panel copies into the master's input.
    card->m_ClubIntroduce = panel->m_ClubIntroLabel.Get();
    BasicClub other = Club(77);
    other.club_name.SetBytes("Lions");
    panel->Open(true, &other, true);
    EXPECT_EQ(T(card->m_ClubName->get_text()), "Lions");
    EXPECT_EQ(T(panel->m_ClubIntroWrite->get_text()), "Welcome");

    panel->Open(false, nullptr, false);
    BasicClub own = Club(kMe);
    own.club_name.SetBytes("Mine");
    JoinOwnClub(own);
    panel->Open(true, &own, false);
    EXPECT_EQ(T(card->m_ClubName->get_text()), "Lions") << "the own club waits for its fresh record";
    SC_Club_Mem_ClubInfo* fresh = SC_Club_Mem_ClubInfo::New();
    fresh->club_info = own;
    // The fresh text differs from the one in the record given to Open, so the last check shows
    // which of the two ended up in the input.
    fresh->club_info.club_introduce.SetBytes("New season");
    panel->OnRecv_SC_Club_Mem_ClubInfo(fresh);
    EXPECT_EQ(T(card->m_ClubName->get_text()), "Mine");
    EXPECT_EQ(T(panel->m_ClubIntroWrite->get_text()), "New season");
}

TEST_F(ClubMembersTest, MembersRankByPointsAndTheMasterTakesTheMastersTitle)
{
    ClubMemeberHisPanel* panel = Panel();
    const BasicClub club = Club(7); // the master ranks seventh
    // The third argument shows the given club as it is. In the tests that pass true, the member
    // list can be delivered straight away, without a club information reply before it.
    panel->Open(true, &club, true);
    FrameBuilder f(532);
    f.I32(8);
    for (int32_t i = 1; i <= 8; ++i)
        Member(f, i, ("M" + std::to_string(i)).c_str(), 1000 - i * 100, 0, 1);
    panel->OnRecv_SC_Club_Mem_List(Deliver<SC_Club_Mem_List>(f.Finish()), 10);
    NextFrame(panel);
    auto* members = panel->m_ClubMemberContents.Get();
    ASSERT_EQ(members->get_Count(), 8);
    // The first five ranks get HIGRADE1 to HIGRADE5 and the later ones none. The master always
    // gets HIGRADE0, here at rank 7, far below the five titled ranks.
    const eClubMemberHigrade titles[] = {eClubMemberHigrade::HIGRADE1, eClubMemberHigrade::HIGRADE2,
                                         eClubMemberHigrade::HIGRADE3, eClubMemberHigrade::HIGRADE4,
                                         eClubMemberHigrade::HIGRADE5, eClubMemberHigrade::NONE,
                                         eClubMemberHigrade::HIGRADE0, eClubMemberHigrade::NONE};
    // The totals are 900, 800 and so on down to 200. The fifth member's 500 just reaches grade 6,
    // 400 gives grade 5, 300 grade 4 and 200 grade 3.
    const int32_t grades[] = {6, 6, 6, 6, 6, 5, 4, 3}; // a total equal to a grade's exp reaches it
    for (int32_t i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        ClubMember* m = members->get_Item(i).Get();
        EXPECT_EQ(m->Ranking, i + 1);
        EXPECT_EQ(m->get_MemberHigrade(), titles[i]);
        EXPECT_EQ(m->MemberGrade, grades[i]);
        EXPECT_EQ(m->IsLast, i == 7);
    }
}

TEST_F(ClubMembersTest, TheMasterOfAnApprovalClubSeesRequestsAboveMembers)
{
    // Three replies are needed before rows appear. The club information reply makes the panel ask
    // for the members, and the member list makes it ask for the join requests, because the player
    // is master and the club needs approval. The rows wait for the last of them.
    const BasicClub club = Club(kMe, 1);
    JoinOwnClub(club);
    ClubMemeberHisPanel* panel = Panel();
    panel->Open(true, &club, false);
    EXPECT_EQ(g_Sent, Lines{"CS_Club_Mem_ClubInfo"});
    SC_Club_Mem_ClubInfo* info = SC_Club_Mem_ClubInfo::New();
    info->club_info = club;
    panel->OnRecv_SC_Club_Mem_ClubInfo(info);
    EXPECT_EQ(T(panel->m_ClubHistoryRadioLabel->get_text()), "ui_club_history_title");
    EXPECT_TRUE(panel->m_MasterObject->get_isChecked());
    EXPECT_TRUE(panel->m_JoinTypeMaster->get_Item(1)->get_isChecked());
    EXPECT_FALSE(panel->m_JoinTypeMaster->get_Item(0)->get_gameObject()->get_activeSelf());
    FrameBuilder members(532);
    members.I32(1);
    Member(members, kMe, "Boss", 100, 0, 30);
    panel->OnRecv_SC_Club_Mem_List(Deliver<SC_Club_Mem_List>(members.Finish()), 10);
    NextFrame(panel);
    EXPECT_TRUE(Rows(panel).empty()) << "the requests are still awaited";
    EXPECT_EQ(g_Sent, (Lines{"CS_Club_Mem_ClubInfo", "CS_Club_Mem_List", "CS_Club_Mst_Join_List"}));
    FrameBuilder requests(518);
    requests.I32(3);
    for (int32_t i = 0; i < 3; ++i)
        requests.I32(900 + i).Text("Ask" + std::to_string(i), 40).U16(3).I32(0).U8(0).U8(0).Text("", 2);
    panel->OnRecv_SC_Club_Mst_Join_List(Deliver<SC_Club_Mst_Join_List>(requests.Finish()), 10);
    NextFrame(panel);
    // Requests come first and keep ranking 0, and they do not move the member's own ranking, which
    // stays 1. They do take up row positions: with 0, 1 and 2 gone, the first member is at index
    // 3.
    EXPECT_EQ(Rows(panel), (Lines{"01: Ask0 0", "02: Ask1 0", "03: Ask2 0", "04: Boss 1"}));
    // Three requests make the first member's row EVEN.
    EXPECT_EQ(panel->m_ClubMemberContents->get_Item(0)->get_ListType(), eBBSListType::EVEN);
}

TEST_F(ClubMembersTest, OnlyTheMasterOfAnApprovalClubAsksForJoinRequests)
{
    struct Case
    {
        int32_t master;
        uint8_t joinType;
        bool asks;
    } cases[] = {{kMe, 1, true}, {kMe, 0, false}, {7, 1, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.master) + " " + std::to_string(c.joinType));
        const BasicClub club = Club(c.master, c.joinType);
        ClubMemeberHisPanel* panel = Panel();
        panel->Open(true, &club, true);
        // Drops what opening the panel sent, so that the check below sees just the requests caused
        // by the member list.
        g_Sent.clear();
        FrameBuilder members(532);
        members.I32(1);
        Member(members, 7, "Kim", 100, 0, 30);
        panel->OnRecv_SC_Club_Mem_List(Deliver<SC_Club_Mem_List>(members.Finish()), 10);
        NextFrame(panel);
        EXPECT_EQ(g_Sent, (c.asks ? Lines{"CS_Club_Mst_Join_List"} : Lines{}));
        // The master of the approval club still has no rows, as the join list is outstanding. In
        // the other two cases nothing more is awaited and the single member shows at once.
        EXPECT_EQ(Rows(panel).size(), c.asks ? 0u : 1u) << "the rows wait for the requests";
        panel->get_gameObject()->SetActive(false);
    }
}

TEST_F(ClubMembersTest, TheOwnHistoryPagesInTenAtATime)
{
    const BasicClub club = Club(77);
    JoinOwnClub(club);
    ClubMemeberHisPanel* panel = Panel();
    panel->Open(true, &club, false);
    SC_Club_Mem_ClubInfo* info = SC_Club_Mem_ClubInfo::New();
    info->club_info = club;
    // The history tab is checked while the club information is still on its way. The history
    // request goes out once that reply has arrived, so the reply must look at which tab is open.
    panel->m_ClubHistoryRadioBtn->set_isChecked(true);
    panel->OnRecv_SC_Club_Mem_ClubInfo(info);
    EXPECT_EQ(g_Sent.back(), "history 9 from 0");
    // 25 lines, one a minute: the ten newest show, then the closing row asks for more.
    FrameBuilder page(542);
    page.I32(25);
    for (int32_t i = 1; i <= 25; ++i)
        Line(page, i, "2015-06-01 09:" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ":00");
    panel->OnRecv_SC_Club_History_List(Deliver<SC_Club_History_List>(page.Finish()), 10);
    NextFrame(panel);
    Lines rows = Rows(panel);
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows.back(), "11: ui_forum_list_see");
    EXPECT_EQ(panel->m_ClubHistoryContents->get_Item(0)->Sid, 25);
    EXPECT_EQ(panel->m_ClubHistoryContents->get_Item(9)->Sid, 16);
    // Rows are named by position, so after ten lines the closing row is "11". The click handler is
    // given the row's object.
    Transform* closing = panel->m_DragTable->get_transform()->Find(S("11"));
    panel->OnClickHistory(closing->get_gameObject());
    EXPECT_EQ(g_Sent.back(), "history 9 from 16");
    // A page of lines already shown ends the list.
    FrameBuilder repeat(542);
    repeat.I32(1);
    Line(repeat, 20, "2015-06-01 09:20:00");
    panel->OnRecv_SC_Club_History_List(Deliver<SC_Club_History_List>(repeat.Finish()), 10);
    NextFrame(panel);
    EXPECT_EQ(Rows(panel).back(), "11: ui_forum_list_none");
    const size_t sent = g_Sent.size();
    panel->OnClickHistory(closing->get_gameObject());
    EXPECT_EQ(g_Sent.size(), sent) << "nothing more to ask for";
}

TEST_F(ClubMembersTest, JoinReplyBoxesFollowTheResultAndReloadEveryTime)
{
    // The shared boxes must exist first, since a failed reply opens the notice.
    Boxes();
    const BasicClub club = Club(kMe, 1);
    JoinOwnClub(club);
    ClubMemeberHisPanel* panel = Panel();
    panel->Open(true, &club, false);
    struct Case
    {
        uint8_t result;
        const char* box;
    } cases[] = {{0, "closed"},
                 {1, "ui_club_join_confirm_title / ui_forum_error_db_error"},
                 {7, "ui_club_join_confirm_title / ui_club_join_confirm_error7"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.result));
        // The notice stays open after a case and would be taken for the next one's result, so it
        // is closed before each reply. Result 1 has its own database error text; 7 is appended to
        // the general error id.
        MsgBoxManager::get_Instance()->MsgBoxNotice->get_gameObject()->SetActive(false);
        g_Sent.clear();
        SC_Club_Mst_Join_Accept* reply = SC_Club_Mst_Join_Accept::New();
        reply->result = c.result;
        panel->OnRecv_SC_Club_Mst_Join_Accept(reply);
        EXPECT_EQ(Notice(), c.box);
        EXPECT_EQ(g_Sent, Lines{"CS_Club_Mem_ClubInfo"});
    }
    // A club information reply for another club closes the panel through its box.
    SC_Club_Mem_ClubInfo* gone = SC_Club_Mem_ClubInfo::New();
    // The id 0 does not match the shown club, which the panel takes to mean that the club is gone.
    // The notice opens first and the panel closes when its button is clicked.
    gone->club_info.club_sid = 0;
    panel->OnRecv_SC_Club_Mem_ClubInfo(gone);
    EXPECT_EQ(Notice(), "ui_club_update_popup_title / ui_club_update_popup_content");
    MsgBoxManager::get_Instance()->MsgBoxNotice->OnClickYesBtn();
    EXPECT_FALSE(panel->get_gameObject()->get_activeSelf());
}

TEST_F(ClubMembersTest, TheJoinTypeBoxSendsTheCheckedChoice)
{
    // The warning belongs to one change alone, from approval to free. With choose at -1 nothing is
    // clicked, so the type that is sent is the one the box checked by itself from the club's
    // present setting.
    struct Case
    {
        const char* name;
        uint8_t current;
        int choose; // -1 keep, 0 free, 1 approval
        bool confirm;
        const char* sent;
        bool warning;
    } cases[] = {
        {"approval kept", 1, -1, true, "join type 1", false},
        {"free from approval", 1, 0, true, "join type 0", true},
        {"free kept", 0, -1, true, "join type 0", false},
        {"approval from free", 0, 1, true, "join type 1", false},
        {"cancelled", 1, 0, false, "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_Sent.clear();
        const BasicClub club = Club(kMe, c.current);
        ClubMemeberHisPanel* panel = Panel();
        panel->Open(true, &club, true);
        g_Sent.clear();
        // The second round shows that the box starts afresh. No reply has changed the club, so the
        // same choice must give the same warning and the same request again.
        for (int twice = 0; twice < 2; ++twice)
        {
            panel->OnClickJoinType();
            EXPECT_TRUE(panel->m_JoinTypeMsgBox->get_activeSelf());
            if (c.choose == 0)
                panel->m_JoinFree->set_isChecked(true);
            else if (c.choose == 1)
                panel->m_JoinInvite->set_isChecked(true);
            // Checked before the box is confirmed or cancelled, because the warning hangs under
            // the box and follows the choice at once, even if it is cancelled later.
            EXPECT_EQ(panel->m_JoinTypeWarning->get_activeSelf(), c.warning);
            if (c.confirm)
                panel->OnClickYesBtn();
            else
                panel->OnClickNoBtn();
            EXPECT_FALSE(panel->m_JoinTypeMsgBox->get_activeSelf());
        }
        EXPECT_EQ(g_Sent, (c.confirm ? Lines{c.sent, c.sent} : Lines{}));
        panel->get_gameObject()->SetActive(false);
    }
}

TEST_F(ClubMembersTest, TheClubIntroductionIsSentOnlyWhenChangedAndClean)
{
    // A text of blanks, or of blanks and stars, counts as empty and the shown introduction returns
    // to the input. A changed text is sent as typed, with its leading blanks. A prohibited word
    // stops the sending and opens the notice.
    Boxes();
    struct Case
    {
        const char* typed;
        const char* sent;  // "" when nothing is sent
        const char* input; // the input afterwards
        const char* box;
    } cases[] = {
        {"   ", "", "Welcome", "closed"},
        {"* * *", "", "Welcome", "closed"},
        {"Welcome", "", "Welcome", "closed"},
        {"  New times", "introduce '  New times'", "  New times", "closed"},
        {"darn it", "", "", "ui_club_info_intro_title / ui_forum_popup_impossible"},
    };
    const BasicClub club = Club(kMe);
    ClubMemeberHisPanel* panel = Panel();
    // The label holds the same text as the club record, so typing "Welcome" is no change and
    // nothing is sent.
    panel->m_ClubIntroLabel->set_text(S("Welcome"));
    panel->Open(true, &club, true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        g_Sent.clear();
        MsgBoxManager::get_Instance()->MsgBoxNotice->get_gameObject()->SetActive(false);
        // The text is put into the input as well as passed to the handler, since the handler may
        // rewrite the input and the checks below read it from there.
        panel->m_ClubIntroWrite->set_text(S(c.typed));
        panel->OnSubmitIntro(S(c.typed));
        EXPECT_EQ(g_Sent, (*c.sent ? Lines{c.sent} : Lines{}));
        // An empty input in the table means that the exact text is not fixed. It is then enough
        // that the prohibited word no longer appears in the field.
        if (*c.input)
        {
            EXPECT_EQ(T(panel->m_ClubIntroWrite->get_text()), c.input);
        }
        else
        {
            EXPECT_EQ(T(panel->m_ClubIntroWrite->get_text()).find("darn"), std::string::npos);
        }
        EXPECT_EQ(Notice(), c.box);
    }
}

// ---- The member popup

TEST_F(ClubMembersTest, ThePopupOffersWhatFitsThePlayersRelation)
{
    struct Case
    {
        const char* name;
        int32_t master, shown;
        bool sameClub, request;
        // shown (s) / enabled (e): mandate, intro, deport, withdraw; enabled: profile, friend
        const char* buttons;
        const char* withdrawCaption;
    } cases[] = {
        {"master on himself", kMe, kMe, true, false, "M- I+ D. W+ P- F-", "ui_club_dismantle_title"},
        {"master on a member", kMe, 7, true, false, "M+ I. D+ W. P+ F+", "ui_club_dismantle_title"},
        {"member on himself", 7, kMe, true, false, "M. I+ D. W+ P- F-", "ui_club_withdraw_button"},
        {"member on another", 7, 8, true, false, "M. I. D. W- P+ F+", "ui_club_withdraw_button"},
        {"another club's member", kMe, 8, false, false, "M. I. D. W. P+ F+", "ui_club_dismantle_title"},
        {"master on a request", kMe, 8, true, true, "M. I. D. W. P+ F+", "ui_club_dismantle_title"},
    };
    // The popup is opened on its own while its panel stays as built. Its buttons are made here
    // because Panel() leaves them out.
    ClubMemeberHisPanel* panel = Panel();
    ClubMemberInfoPopup* popup = panel->m_MemberInfoPopup.Get();
    GameObject* popupObj = popup->get_gameObject();
    // Each button needs both components: the popup enables or disables the message sender and dims
    // the sprite to an alpha of 0.6 when the button cannot be used.
    auto button = [&](const char* name) {
        GameObject* b = NewObject(name, popupObj);
        b->AddComponent<zunda::UIButtonMessage>();
        b->AddComponent<zunda::UISprite>();
        return b;
    };
    popup->m_MasterMandate = button("Mandate");
    popup->m_Intro = button("Intro");
    popup->m_Deport = button("Deport");
    popup->m_Withdraw = button("Withdraw");
    popup->m_UserInfo = button("UserInfo");
    popup->m_Friend = button("Friend");
    zunda::UILabel* caption = Part<zunda::UILabel>(popup->m_Withdraw.Get(), "Label");
    popup->m_ClubUserLabel = Part<zunda::UILabel>(popupObj, "UserLabel");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const BasicClub club = Club(c.master);
        // Clears the membership left by the previous case. Without this, the member of another
        // club would still be seen as one of the player's own club.
        ClubManager::get_Instance()->ResetForTests();
        if (c.sameClub)
            JoinOwnClub(club);
        ClubMember* m = MemberOf(club, c.shown);
        // MemberOf makes members, so the request of the last case is marked by hand. It hides the
        // four club buttons although the player is the master, while profile and friend stay
        // usable.
        m->IsJoin = c.request;
        popup->Open(true, m);
        // "+" means shown and enabled, "-" shown but disabled, and "." hidden. For profile and
        // friend showable is false, so their letters tell just whether they are enabled.
        auto state = [&](GameObject* b, char letter, bool showable) {
            const bool enabled = b->GetComponent<zunda::UIButtonMessage>()->get_enabled();
            if (showable && !b->get_activeSelf())
                return std::string(1, letter) + ".";
            return std::string(1, letter) + (enabled ? "+" : "-");
        };
        const std::string got =
            state(popup->m_MasterMandate.Get(), 'M', true) + " " + state(popup->m_Intro.Get(), 'I', true) + " " +
            state(popup->m_Deport.Get(), 'D', true) + " " + state(popup->m_Withdraw.Get(), 'W', true) + " " +
            state(popup->m_UserInfo.Get(), 'P', false) + " " + state(popup->m_Friend.Get(), 'F', false);
        EXPECT_EQ(got, c.buttons);
        // The caption depends on whether the player is the master of the shown member's club, so
        // it reads "dismantle" even in cases where the button itself is hidden.
        EXPECT_EQ(T(caption->get_text()), c.withdrawCaption);
        EXPECT_EQ(popup->m_UserInfo->GetComponent<zunda::UISprite>()->get_alpha(), c.shown == kMe ? 0.6f : 1.0f);
        EXPECT_EQ(T(popup->m_ClubUserLabel->get_text()), "[12] P" + std::to_string(c.shown));
    }
}

TEST_F(ClubMembersTest, LeavingDissolvingAndHandingOverFollowTheirRules)
{
    Boxes();
    ClubMemeberHisPanel* panel = Panel();
    ClubMemberInfoPopup* popup = panel->m_MemberInfoPopup.Get();
    // The master alone may dissolve; with a member he must hand the role over first.
    for (uint8_t members : {1, 2})
    {
        SCOPED_TRACE(int(members));
        // Both boxes are closed before each round, as one round opens the question and the other
        // the refusal, and each check also expects the other box to be closed.
        MsgBoxManager::get_Instance()->MsgBoxNotice->get_gameObject()->SetActive(false);
        MsgBoxManager::get_Instance()->MsgBoxYN->get_gameObject()->SetActive(false);
        const BasicClub club = Club(kMe, 0, members);
        JoinOwnClub(club);
        popup->Open(true, MemberOf(club, kMe));
        popup->OnClickUserWithdrawBtn();
        EXPECT_EQ(YesNo(), members == 1 ? "ui_club_dismantle_title / ui_club_dismantle_content" : "closed");
        EXPECT_EQ(Notice(), members == 1 ? "closed" : "ui_club_dismantle_title / ui_club_mandate_fail_content");
    }
    // The role goes only to a member at the founding level or above.
    const BasicClub club = Club(kMe);
    for (int32_t level : {9, 10})
    {
        SCOPED_TRACE(level);
        MsgBoxManager::get_Instance()->MsgBoxNotice->get_gameObject()->SetActive(false);
        ClubMember* m = MemberOf(club, 7);
        // Replaces the level 12 from MemberOf. The limit is the "10" from the text table in SetUp:
        // level 9 is refused with a notice, level 10 is not.
        m->Level = level;
        popup->Open(true, m);
        popup->OnClickMandateBtn();
        EXPECT_EQ(Notice(),
                  level < 10 ? "ui_club_mandate_fail_limit_title / ui_club_mandate_fail_limit_content" : "closed");
    }
    // An expel answered with 2 closes the popup and reloads without a box.
    popup->Open(true, MemberOf(club, 7));
    g_Sent.clear();
    MsgBoxManager::get_Instance()->MsgBoxNotice->get_gameObject()->SetActive(false);
    SC_Club_Mst_Member_Deport* deport = SC_Club_Mst_Member_Deport::New();
    // For this result the popup shows no error. It closes and asks for the club information again,
    // so that the list catches up with the server.
    deport->result = 2;
    popup->OnRecv_SC_Club_Mst_Member_Deport(deport);
    EXPECT_EQ(Notice(), "closed");
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf());
    EXPECT_EQ(g_Sent, Lines{"CS_Club_Mem_ClubInfo"});
    // A leave answered with 0 closes popup and panel only once its box is confirmed.
    const BasicClub own = Club(7);
    // The player is now a plain member, with account 7 as the master, because leaving is for
    // members and dissolving for the master.
    JoinOwnClub(own);
    panel->Open(true, &own, true);
    popup->Open(true, MemberOf(own, kMe));
    SC_Club_Mem_Leave* left = SC_Club_Mem_Leave::New();
    left->result = 0;
    popup->OnRecv_SC_Club_Mem_Leave(left);
    EXPECT_EQ(Notice(), "ui_club_withdraw_success_title / ui_club_withdraw_success_content");
    EXPECT_TRUE(panel->get_gameObject()->get_activeSelf());
    // The close button counts as a confirmation here too. Until it is clicked the panel remains
    // open behind the notice.
    MsgBoxManager::get_Instance()->MsgBoxNotice->OnClickCloseBtn();
    EXPECT_FALSE(popup->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(panel->get_gameObject()->get_activeSelf());
}
// ---- Posts, the forum and the club board

TEST_F(ClubMembersTest, PostRowsDrawVotesHiddenPostsHeightsAndWhoMayDelete)
{
    GameObject* obj = PostRowPrefab<ForumListItem>(true);
    ForumListItem* row = obj->GetComponent<ForumListItem>();
    // Votes are written out up to 9999 and as "9999+" from 10000 on. A hidden post shows a single
    // blank, not an empty text, and its height stays that of one line. The delete button is there
    // when the player is the author.
    struct Case
    {
        const char* name;
        uint16_t votes;
        bool hidden;
        int32_t author;
        const char* votesText;
        const char* text;
        bool del;
    } cases[] = {
        {"over the cap", 10000, false, 7, "9999+", "post", false},
        {"at the cap", 9999, false, kMe, "9999", "post", true},
        {"hidden", 3, true, 7, "3", " ", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BBSData* post = BBSData::New();
        post->set_DataType(eBBSDataType::NORM);
        post->Message = S("post");
        post->ReccomendCnt = c.votes;
        post->Blinded = c.hidden;
        post->AccountSID = c.author;
        post->RegistDate = S("2015-03-01 00:30:00");
        // Assigning the record draws the row, so all its fields must be filled in before this
        // line.
        row->set_BBSData(post);
        EXPECT_EQ(T(row->m_ReccLabel->get_text()), c.votesText);
        EXPECT_EQ(T(row->m_DescLabel->get_text()), c.text);
        EXPECT_EQ(row->m_BlindedObj->get_activeSelf(), c.hidden);
        EXPECT_EQ(row->m_DelBtnObj->get_activeSelf(), c.del);
        EXPECT_EQ(T(row->m_DateLabel->get_text()), "2015-02-28 15:30");
        // One line of text: 13 over 65.
        EXPECT_EQ(row->m_Bg->get_transform()->get_localScale().y, 78.0f);
        EXPECT_EQ(obj->GetComponent<KestoEngine::BoxCollider>()->get_size().x, 995.0f);
        EXPECT_EQ(row->m_Bg->get_alpha(), 0.4f);
    }
    BBSData* closing = BBSData::New();
    closing->set_DataType(eBBSDataType::NOMORE);
    closing->Message = S("none");
    closing->ListType = static_cast<int32_t>(eBBSListType::EVEN);
    row->set_BBSData(closing);
    EXPECT_FALSE(row->m_ContentP->get_activeSelf());
    EXPECT_EQ(T(row->m_MoreLabel->get_text()), "none");
    EXPECT_EQ(row->m_Bg->get_transform()->get_localScale().y, 50.0f);
    EXPECT_EQ(row->m_Bg->get_alpha(), 0.0f);
    // On the club board the master sees the delete button on every post.
    GameObject* boardObj = PostRowPrefab<ClubBoardListItem>(false);
    ClubBoardListItem* boardRow = boardObj->GetComponent<ClubBoardListItem>();
    for (int32_t master : {kMe, 7})
    {
        SCOPED_TRACE(master);
        ClubBoardData* post = ClubBoardData::New();
        post->set_DataType(eBBSDataType::NORM);
        post->AccountSID = 8;
        post->Club = Club(master);
        boardRow->set_BBSData(post);
        EXPECT_EQ(boardRow->m_DelBtnObj->get_activeSelf(), master == kMe);
        EXPECT_EQ(boardObj->GetComponent<KestoEngine::BoxCollider>()->get_size().x, 895.0f);
    }
}

TEST_F(ClubMembersTest, TheForumLoadsBothListsAndPagesByItsSortOrder)
{
    // Opening asks for two lists, the best posts and the first page, and no row is built until
    // both replies are in. Sort 1 is newest first, 0 most recommended first. With both lists
    // empty, a single closing row remains.
    ForumPanel* forum = Forum();
    forum->Open(true, kCharacter);
    EXPECT_EQ(g_Sent, (Lines{"best 9001", "forum 9001 sort 1 from 0"}));
    FrameBuilder none(278);
    none.I32(0);
    forum->OnRecv_SC_BBS_List_Best(Deliver<SC_BBS_List_Best>(none.Finish()), 10);
    forum->Update();
    EXPECT_EQ(forum->m_DragTable->get_transform()->get_childCount(), 0) << "the page is still awaited";
    FrameBuilder empty(280);
    empty.I32(0);
    forum->OnRecv_SC_BBS_List(Deliver<SC_BBS_List>(empty.Finish()), 10);
    forum->Update();
    ASSERT_EQ(forum->m_DragTable->get_transform()->get_childCount(), 1);
    EXPECT_EQ(forum->m_more->get_DataType(), eBBSDataType::NOMORE);
    EXPECT_EQ(T(forum->m_more->Message.Get()), "ui_forum_list_none");

    // Most recommended first: ten held posts ask for the next page at offset 5; a repeated post
    // keeps the larger count, which the best row takes too.
    g_Sent.clear();
    forum->m_SortRecommendRadioBtn->set_isChecked(true);
    EXPECT_EQ(g_Sent, (Lines{"best 9001", "forum 9001 sort 0 from 0"}));
    FrameBuilder best(278);
    best.I32(1);
    Post(best, 3, Minute(3), 1);
    forum->OnRecv_SC_BBS_List_Best(Deliver<SC_BBS_List_Best>(best.Finish()), 10);
    FrameBuilder page(280);
    page.I32(11);
    // Post i has i recommendations, and post 3 then comes again with 50. The list keeps ten
    // different posts with post 3 in front, and its best row rises from 1 to 50.
    for (int32_t i = 1; i <= 10; ++i)
        Post(page, i, Minute(i), static_cast<uint16_t>(i));
    Post(page, 3, Minute(3), 50);
    forum->OnRecv_SC_BBS_List(Deliver<SC_BBS_List>(page.Finish()), 10);
    forum->Update();
    ASSERT_EQ(forum->m_Contents->get_Count(), 10);
    EXPECT_EQ(forum->m_Contents->get_Item(0)->BBS_sid, 3);
    EXPECT_EQ(forum->m_Contents->get_Item(0)->ReccomendCnt, 50);
    EXPECT_EQ(forum->m_BestContents->get_Item(0)->ReccomendCnt, 50);
    EXPECT_EQ(forum->m_more->get_DataType(), eBBSDataType::MORE);
    g_Sent.clear();
    // One best row and ten posts come before the closing row, so it is the twelfth.
    Transform* closing = forum->m_DragTable->get_transform()->Find(S("12"));
    ASSERT_NE(closing, nullptr);
    forum->OnClickBody(closing->get_gameObject());
    EXPECT_EQ(g_Sent, Lines{"forum 9001 sort 0 from 5"});
}

TEST_F(ClubMembersTest, ForumPostsAreCheckedForTheirBytesAndTypingForTheField)
{
    Boxes();
    ForumPanel* forum = Forum();
    forum->Open(true, kCharacter);
    // The limit is the 600 bytes of the message field: 600 pass and 601 are refused with a notice.
    // The text is plain ASCII, one byte a letter.
    struct Case
    {
        size_t bytes;
        const char* sent;
        const char* box;
    } cases[] = {{600, "post 600 bytes", "closed"},
                 {601, "", "ui_forum_button_characterforum / ui_forum_input_opinion"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        g_Sent.clear();
        MsgBoxManager::get_Instance()->MsgBoxNotice->get_gameObject()->SetActive(false);
        forum->m_Write->set_text(S(std::string(c.bytes, 'a')));
        forum->OnClickWriteBtn();
        EXPECT_EQ(g_Sent, (*c.sent ? Lines{c.sent} : Lines{}));
        EXPECT_EQ(Notice(), c.box);
    }
    // maxChars 100: three-byte characters count 2 each once the bytes pass the limit.
    const std::string three = "\xE3\x81\x82";
    // Both texts pass the limit of 100 in bytes, with 180 and 120, so characters are weighed
    // instead: 60 * 2 = 120 is over the limit, 40 * 2 = 80 is under it. A zero character as the
    // result means that the typed one is refused.
    std::string sixty, forty;
    for (int i = 0; i < 60; ++i)
        sixty += three;
    for (int i = 0; i < 40; ++i)
        forty += three;
    EXPECT_EQ(forum->OnValidateForumContents(S(sixty), u'a'), u'\0');
    EXPECT_EQ(forum->OnValidateForumContents(S(forty), u'a'), u'a');
}

TEST_F(ClubMembersTest, TheClubBoardKeepsTenMorePostsAPageAndReloadsAfterDeleting)
{
    GameObject* obj = NewObject("ClubBoard");
    obj->SetActive(false);
    ClubBoardPanel* board = obj->AddComponent<ClubBoardPanel>();
    // This test builds its screen without a helper, so it has to note it for TearDown itself.
    forumHandles.push_back(brask::GCHandle(board));
    board->m_DragTable = Part<zunda::UITable>(NewObject("Scroll", obj), "Table");
    GameObject* prefabs = NewObject("Prefabs");
    prefabs->SetActive(false);
    board->m_ListItemPrefab = PostRowPrefab<ClubBoardListItem>(false);
    board->m_ListItemPrefab->get_transform()->set_parent(prefabs->get_transform());
    const BasicClub club = Club(kMe);
    board->Open(true, &club);
    EXPECT_EQ(g_Sent, Lines{"board 9 from 0"});
    FrameBuilder first(544);
    first.I32(20);
    // Post 101 is the newest at minute 99 and post 120 the oldest at minute 80, so ids rise as
    // dates fall. The ten newest are 101 to 110, and the next request goes on from 110, the last
    // one shown.
    for (int32_t i = 1; i <= 20; ++i)
        BoardPost(first, 100 + i, Minute(100 - i));
    board->OnRecv_SC_Club_BBS_List(Deliver<SC_Club_BBS_List>(first.Finish()), 10);
    board->Update();
    ASSERT_EQ(board->m_Contents->get_Count(), 10);
    // Ten shown: the next page brings twenty-two new posts and repeats one; ten more are kept.
    Transform* closing = board->m_DragTable->get_transform()->Find(S("11"));
    ASSERT_NE(closing, nullptr);
    g_Sent.clear();
    board->OnClickBody(closing->get_gameObject());
    EXPECT_EQ(g_Sent, Lines{"board 9 from 110"});
    FrameBuilder second(544);
    second.I32(23);
    for (int32_t i = 1; i <= 22; ++i)
        BoardPost(second, 200 + i, Minute(50 - i));
    // This post is already on the board and must not be added again. The other twenty-two are all
    // older, and ten of them are kept: 10 + 10 = 20.
    BoardPost(second, 101, Minute(99));
    board->OnRecv_SC_Club_BBS_List(Deliver<SC_Club_BBS_List>(second.Finish()), 10);
    board->Update();
    EXPECT_EQ(board->m_Contents->get_Count(), 20);
    EXPECT_EQ(board->m_Contents->get_Item(0)->Club.club_sid, kClub);
    g_Sent.clear();
    SC_Club_BBS_Del* deleted = SC_Club_BBS_Del::New();
    // Even a result other than 0 clears the list and asks for the first page again. The board
    // stays empty until that reply comes.
    deleted->result = 3;
    board->OnRecv_SC_Club_BBS_Del(deleted);
    EXPECT_EQ(g_Sent, Lines{"board 9 from 0"}) << "every deletion reply reloads from the start";
    EXPECT_EQ(board->m_Contents->get_Count(), 0);
}
} // namespace
} // namespace clubmemberstest
