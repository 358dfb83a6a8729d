// The friend, profile, forum, club and chat messages over a live loopback connection, the client's
// NetworkManager stepped by the player loop on the shell's clock: each builder's request goes out
// behind its ping as its hand-kept bytes; the profile request stays awaited until its failure
// arrives; two system notices pushed in one write come back as two relays byte for byte; the club
// member panel's reload flow; the club history paged to its end. The design rows come from XML
// through the data-table manager. The server listens on the game port at the program's own loopback address
// (WorldAddress.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/NeighbourServices.h"
#include "game/dbmanager/DBManager.h"
#include "game/messages/CNetConverter.h"
#include "game/network/NetworkManager.h"
#include "game/network/ReplyFrames.h"
#include "game/player/FriendInfo.h"
#include "game/social/ChatMessage.h"
#include "game/player/ClubManager.h"
#include "game/player/PlayerState.h"
#include "game/social/ClubMemeberHisPanel.h"
#include "game/social/ClubMessages.h"
#include "game/social/FriendMessages.h"
#include "game/social/ProfileMessages.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/network/LoopbackPlayerConnection.h"
#include "tests/game/social/SocialDesignRows.h"
#include "tools/servers/BoardWorld.h"
#include "tools/servers/ClubWorld.h"
#include "tools/servers/SocialPlayers.h"
#include "tools/servers/LoopbackGameServer.h"
#include "game/ui-widgets/boxes/ForumPanel.h"
#include "game/social/BBSData.h"
#include "game/social/ClubHistory.h"
#include "game/social/ClubMember.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/gameobjects/Transform.h"
#include "zunda/UICheckbox.h"

namespace SocialConnectionProbes
{
using game::MSG_COMMAND;
using Bytes = std::vector<uint8_t>;

void Send(game::NetMessage* msg)
{
    if (msg != nullptr)
        game::NetworkManager::get_Instance()->ReqSendMsg(msg, false);
}

template <class Msg> bool FrameOfReply(int32_t attachedInfoStartOffset, const uint8_t*& frame, size_t& length)
{
    return game::FrameOf<Msg>(game::NetworkManager::get_Instance()->RecvBuf(), attachedInfoStartOffset, frame, length);
}

// The chat client's relay of the game server's system notices, as far as building the relays goes.
class NoticeRelayStandIn : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(NoticeRelayStandIn, KestoEngine::ZedaDurerurod)
public:
    static std::vector<Bytes>& Relays()
    {
        static std::vector<Bytes> relays;
        return relays;
    }
    void OnRecv_SC_System_Channel_Message(game::SC_System_Channel_Message* msg, int32_t attachedInfoStartOffset)
    {
        const uint8_t* frame = nullptr;
        size_t length = 0;
        if (!FrameOfReply<game::SC_System_Channel_Message>(attachedInfoStartOffset, frame, length))
            return;
        game::NetMessage* relay = game::MakeSystemNoticeRelay(*msg, frame, length);
        if (relay == nullptr)
            return;
        game::ByteArray* bytes =
            relay->msgBase.size == game::CS_System_Channel_Message_Card::kPackedSize
                ? game::CNetConverter::ObjectToByteArray(static_cast<game::CS_System_Channel_Message_Card*>(relay))
                : game::CNetConverter::ObjectToByteArray(static_cast<game::CS_System_Channel_Message_Item*>(relay));
        Relays().emplace_back(bytes->Data(), bytes->Data() + bytes->Length());
    }
};
void NoticeRelayStandIn::Register(brask::ClassBuilder<NoticeRelayStandIn>& c)
{
    c.Name("", "NoticeRelayStandIn")
        .Method("OnRecv_SC_System_Channel_Message", &NoticeRelayStandIn::OnRecv_SC_System_Channel_Message);
}

// The history tab as far as its pages go, on the history helpers.
class HistoryStandIn : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(HistoryStandIn, KestoEngine::ZedaDurerurod)
public:
    static game::ClubHistoryView& View()
    {
        static game::ClubHistoryView view;
        return view;
    }
    void OnRecv_SC_Club_History_List(game::SC_Club_History_List* msg, int32_t attachedInfoStartOffset)
    {
        const uint8_t* frame = nullptr;
        size_t length = 0;
        if (FrameOfReply<game::SC_Club_History_List>(attachedInfoStartOffset, frame, length))
            game::ApplyClubHistoryList(*msg, frame, length, View());
        ++m_HistoryPages;
    }
    int32_t m_HistoryPages;
};
void HistoryStandIn::Register(brask::ClassBuilder<HistoryStandIn>& c)
{
    c.Name("", "HistoryStandIn").Method("OnRecv_SC_Club_History_List", &HistoryStandIn::OnRecv_SC_Club_History_List);
}
} // namespace SocialConnectionProbes

namespace
{
using namespace SocialConnectionProbes;
using KGameObject = KestoEngine::GameObject;
using loopback_player::Id;
using loopback_player::kGenerousSeconds;

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

template <class T> T* Decode(const Bytes& b)
{
    return game::CNetConverter::ByteArrayToObject<T>(b.data(), b.size(), 0);
}

Bytes ClubInfoOf(int32_t clubSid, int32_t masterSid, uint8_t joinType)
{
    game::SC_Club_Mem_ClubInfo* info = game::SC_Club_Mem_ClubInfo::New();
    info->club_info.club_sid = clubSid;
    info->club_info.master_sid = masterSid;
    info->club_info.join_type = joinType;
    return servers::LoopbackGameServer::Frame(info);
}

class SocialConnectionTest : public loopback_player::LoopbackPlayerConnection
{
protected:
    void SetUp() override
    {
        loopback_player::LoopbackPlayerConnection::SetUp();
        social_rows::Load();
        game::FriendListManager::Instance().ResetForTests();
        NoticeRelayStandIn::Relays().clear();
        game::services::SetUserHandle(500);
    }
    void TearDown() override
    {
        game::services::SetUserHandle(0);
        HistoryStandIn::View().Clear();
        game::PlayerState::ResetForTests();
        game::MsgBoxManager::ResetForTests();
        game::ClubManager::get_Instance()->ResetForTests();
        game::FriendListManager::Instance().ResetForTests();
        game::DBManager::ResetForTests();
        loopback_player::LoopbackPlayerConnection::TearDown();
    }
    // The members panel of the player's own club `clubSid` (the player 500), with its two tabs
    // started by a frame.
    game::ClubMemeberHisPanel* OwnClubPanel(int32_t clubSid)
    {
        game::PlayerState::Instance().assets.AssetInfo().UserHandle = 500;
        game::ClubManager* own = game::ClubManager::get_Instance();
        own->set_IsMyClubExist(true);
        game::BasicClub club = own->get_MyClub()->get_Club();
        club.club_sid = clubSid;
        own->get_MyClub()->set_Club(club);
        KGameObject* panelObj = KGameObject::New(Str("ClubMemberHisPanel"));
        game::ClubMemeberHisPanel* panel = panelObj->AddComponent<game::ClubMemeberHisPanel>();
        KGameObject* tabs = KGameObject::New(Str("Tabs"));
        tabs->get_transform()->set_parent(panelObj->get_transform());
        for (auto field :
             {&game::ClubMemeberHisPanel::m_ClubMemberRadioBtn, &game::ClubMemeberHisPanel::m_ClubHistoryRadioBtn})
        {
            KGameObject* tab = KGameObject::New(Str("Tab"));
            tab->get_transform()->set_parent(tabs->get_transform());
            zunda::UICheckbox* box = tab->AddComponent<zunda::UICheckbox>();
            box->radioButtonRoot = tabs->get_transform();
            box->startsChecked = false;
            panel->*field = box;
        }
        EXPECT_TRUE(loop->Frame(0.0, kGenerousSeconds));
        return panel;
    }
    // The requests of the id the server read, in order.
    std::vector<Bytes> RequestsOf(MSG_COMMAND id) const
    {
        std::vector<Bytes> found;
        for (const servers::GameFrame& f : Requests())
            if (f.id == Id(id))
                found.push_back(f.bytes);
        return found;
    }
};

TEST_F(SocialConnectionTest, EachRequestGoesOutBehindItsPingAsItsHandBuiltBytes)
{
    game::ReplyOutcomes out;
    brask::Ref<brask::String> input;
    std::vector<game::BBS> posts(12);
    std::vector<game::Club_History> page(1);
    page[0].club_history_sid = 9123;
    game::BasicClub club{};
    club.club_sid = 9;
    club.invest[0] = 5;
    club.invest_point = 10;
    const loopback_player::RequestCase cases[] = {
        {"CS_BBS_List, by recommendations with 12 posts",
         game::BuildBBSList(1203, 0, posts),
         {0x17, 0x01, 0x13, 0, 0, 0, 0xB3, 0x04, 0, 0, 0, 0x07, 0, 0, 0, 0, 0, 0, 0},
         [](const Bytes& b) {
             auto* m = Decode<game::CS_BBS_List>(b);
             EXPECT_EQ(m->player_id, 1203);
             EXPECT_EQ(m->sort, 0);
             EXPECT_EQ(m->sort_value, 7);
         }},
        {"CS_Club_History_List after 9123",
         game::BuildClubHistoryList(9, page),
         {0x1D, 0x02, 0x12, 0, 0, 0, 0x09, 0, 0, 0, 0xA3, 0x23, 0, 0, 0, 0, 0, 0},
         [](const Bytes& b) {
             auto* m = Decode<game::CS_Club_History_List>(b);
             EXPECT_EQ(m->club_sid, 9);
             EXPECT_EQ(m->sort_sid, 9123);
         }},
        {"CS_FriendRequest to 77", game::BuildFriendRequest(77), FrameBuilder(69).I32(77).Finish(), nullptr},
        {"CS_Friend", game::BuildFriendList(), FrameBuilder(67).Finish(), nullptr},
        {"CS_Club_Mem_ClubInfo", game::BuildClubInfo(), FrameBuilder(549).Finish(), nullptr},
        {"CS_Club_Join_List", game::BuildClubJoinList(), FrameBuilder(509).Finish(), nullptr},
        {"CS_Channel_Join -5",
         game::BuildChannelJoin("-5", 0),
         {0x11, 0x27, 0x0E, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         [](const Bytes& b) { EXPECT_EQ(Decode<game::CS_Channel_Join>(b)->channel, -5); }},
        {"CS_FriendResponse, the refusal of 77",
         game::BuildFriendResponse(77, false, game::FriendListManager::Instance(), 0, out),
         {0x47, 0, 0x0B, 0, 0, 0, 0x4D, 0, 0, 0, 0x02},
         [](const Bytes& b) {
             auto* m = Decode<game::CS_FriendResponse>(b);
             EXPECT_EQ(m->target_account_sid, 77);
             EXPECT_EQ(m->agree_ck, 2);
         }},
        {"CS_FriendFind", game::BuildFriendFind(S("Lee"), "Kim", out), FrameBuilder(126).Text("Lee", 40).Finish(),
         [](const Bytes& b) { EXPECT_EQ(Decode<game::CS_FriendFind>(b)->nickname.View(), "Lee"); }},
        {"CS_BBS_Add", game::BuildBBSAdd(1203, S(" nice "), input, out),
         FrameBuilder(283).I32(1203).Text(" nice ", 600).Finish(),
         [](const Bytes& b) { EXPECT_EQ(Decode<game::CS_BBS_Add>(b)->message.View(), " nice "); }},
        {"CS_Club_Create", game::BuildClubCreate(S(" Ab1 "), 12007, 1, S("Hi"), out),
         FrameBuilder(501).Text("Ab1", 60).I32(12007).U8(1).Text("Hi", 600).Finish(),
         [](const Bytes& b) {
             auto* m = Decode<game::CS_Club_Create>(b);
             EXPECT_EQ(m->name.View(), "Ab1");
             EXPECT_EQ(m->emblem, 12007);
         }},
        {"CS_Club_Mst_Invest_Update", game::BuildInvestUpdate(club, game::eCLUBBUILD::MEETINGROOM, out),
         FrameBuilder(551).I32(9).U8(1).Finish(),
         [](const Bytes& b) { EXPECT_EQ(Decode<game::CS_Club_Mst_Invest_Update>(b)->invest, 1); }},
        {"CS_Club_Mst_Invest_Reset", game::BuildInvestReset(9, 300000, out), FrameBuilder(553).I32(9).Finish(),
         nullptr},
        {"CS_Club_Search_List by id", game::BuildClubSearchById(9), FrameBuilder(511).Zeros(60).I32(9).Finish(),
         nullptr},
        {"C2C_Talk, club chat as typed", game::BuildTalk(S("*hi*"), false, "Kim", input, out),
         FrameBuilder(10005).U8(1).Text("Kim", 40).Text("*hi*", 1024).Finish(),
         [](const Bytes& b) { EXPECT_EQ(Decode<game::C2C_Talk>(b)->chat.View(), "*hi*"); }},
        {"CS_Talk_Switch", game::BuildTalkSwitch(0, true), FrameBuilder(10006).U8(0).U8(1).Finish(), nullptr},
    };
    ExpectRequestsGoOut(cases);
    EXPECT_TRUE(out.boxes.empty());
}

TEST_F(SocialConnectionTest, TheProfileStaysAwaitedUntilItsFailureArrives)
{
    server->Respond(Id(MSG_COMMAND::CS_PROFILE), {FrameBuilder(40003).I64(0).I32(7).Finish()});
    server->Hold(Id(MSG_COMMAND::SC_PROFILE_FAIL));
    game::CS_Profile* ask = game::BuildProfile(500, 0);
    ASSERT_TRUE(manager->ReqSendMsg(ask, false));
    ASSERT_TRUE(FramesUntil([&] { return !RequestsOf(MSG_COMMAND::CS_PROFILE).empty(); }));
    EXPECT_EQ(RequestsOf(MSG_COMMAND::CS_PROFILE)[0], FrameBuilder(40001).I64(500).I64(0).Finish());
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(loop->Frame(0.0, kGenerousSeconds));
    EXPECT_TRUE(manager->HasWaitResponse(MSG_COMMAND::CS_PROFILE));
    server->Release(Id(MSG_COMMAND::SC_PROFILE_FAIL));
    EXPECT_TRUE(FramesUntil([&] { return !manager->HasWaitResponse(MSG_COMMAND::CS_PROFILE); }));
}

TEST_F(SocialConnectionTest, TwoNoticesInOneWriteComeBackAsTwoRelays)
{
    // A card notice: nickname "Kim", a zero behind it, then stray bytes in the nickname field.
    FrameBuilder card(9000);
    card.Raw("Kim", 3).U8(0).Raw("\x7F\x01\x02", 3).Zeros(33).I32(12).I32(12).I32(4);
    card.I64(0x0102030405060708).I32(social_rows::kCharacter);
    for (int i = 12; i < 309; ++i)
        card.U8(static_cast<uint8_t>(i * 13));
    FrameBuilder stone(9000);
    stone.Text("Lee", 40).I32(3).I32(0).I32(0).I32(social_rows::kItem);
    for (int i = 4; i < 45; ++i)
        stone.U8(static_cast<uint8_t>(0xA0 + i));
    const Bytes cardFrame = card.Finish(), stoneFrame = stone.Finish();
    ASSERT_EQ(cardFrame.size(), 367u);
    ASSERT_EQ(stoneFrame.size(), 103u);
    brask::Ref<NoticeRelayStandIn> relay = KGameObject::New(Str("ChatRelay"))->AddComponent<NoticeRelayStandIn>();
    manager->RegMsgReceiver(MSG_COMMAND::S2S_SYSTEM_CHANNEL_MESSAGE, relay.Get());
    server->Push({cardFrame, stoneFrame});
    ASSERT_TRUE(FramesUntil([] { return NoticeRelayStandIn::Relays().size() == 2; }));
    EXPECT_EQ(NoticeRelayStandIn::Relays()[0], cardFrame);
    EXPECT_EQ(NoticeRelayStandIn::Relays()[1], stoneFrame);
}

TEST_F(SocialConnectionTest, TheMemberPanelReloadsItsClubAndClosesForAnother)
{
    server->Respond(Id(MSG_COMMAND::CS_CLUB_MEM_CLUBINFO), {ClubInfoOf(9, 500, 1)});
    server->Respond(Id(MSG_COMMAND::CS_CLUB_MEM_LIST),
                    {FrameBuilder(532).I32(1).I32(500).Text("Kim", 40).Zeros(682 - 44).Finish()});
    // The notice box the panel closes through.
    KGameObject* boxesObj = KGameObject::New(Str("MsgBoxManager"));
    game::MsgBoxManager* boxes = boxesObj->AddComponent<game::MsgBoxManager>();
    KGameObject* noticeObj = KGameObject::New(Str("MsgBoxNotice"));
    noticeObj->SetActive(false);
    boxes->MsgBoxNotice = noticeObj->AddComponent<game::MsgBoxYNBehaviour>();
    game::ClubMemeberHisPanel* panel = OwnClubPanel(9);
    KGameObject* panelObj = panel->get_gameObject();
    game::BasicClub club{};
    club.club_sid = 9;
    club.master_sid = 500;
    club.join_type = 1;
    panel->Open(true, &club, false);
    ASSERT_TRUE(FramesUntil([&] { return !RequestsOf(MSG_COMMAND::CS_CLUB_MST_JOIN_LIST).empty(); }));
    EXPECT_EQ(RequestsOf(MSG_COMMAND::CS_CLUB_MEM_CLUBINFO), (std::vector<Bytes>{{0x25, 0x02, 0x06, 0, 0, 0}}));
    EXPECT_EQ(RequestsOf(MSG_COMMAND::CS_CLUB_MEM_LIST), std::vector<Bytes>{FrameBuilder(531).I32(9).Finish()});
    EXPECT_EQ(RequestsOf(MSG_COMMAND::CS_CLUB_MST_JOIN_LIST),
              (std::vector<Bytes>{{0x05, 0x02, 0x0A, 0, 0, 0, 0x09, 0, 0, 0}}));
    EXPECT_EQ(panel->m_ClubMemberContents->get_Count(), 1);
    // The player's own club state came with the data too.
    EXPECT_TRUE(game::ClubManager::get_Instance()->get_IsMyClubExist());

    // A reload whose reply names club 10: the update box, nothing more sent; its close closes the
    // panel.
    server->Respond(Id(MSG_COMMAND::CS_CLUB_MEM_CLUBINFO), {ClubInfoOf(10, 500, 1)});
    const size_t before = Requests().size();
    panel->ReloadAll();
    ASSERT_TRUE(FramesUntil([&] { return noticeObj->get_activeSelf(); }));
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(loop->Frame(0.0, kGenerousSeconds));
    EXPECT_EQ(Requests().size(), before + 1); // the reload's own CS_Club_Mem_ClubInfo
    boxes->MsgBoxNotice->OnClickCloseBtn();
    EXPECT_FALSE(panelObj->get_activeSelf());
}

TEST_F(SocialConnectionTest, TheHistoryPagesToItsEnd)
{
    FrameBuilder first(542);
    first.I32(4);
    const std::pair<uint16_t, int32_t> entries[] = {
        {112, social_rows::kCharacter}, {1003, social_rows::kItem}, {16, 0}, {11, 0}};
    int64_t sid = 40;
    for (const auto& [type, param] : entries)
        first.I64(++sid).Text("Kim", 40).U16(type).I32(param).Text("2026-12-30", 20);
    const Bytes firstPage = first.Finish(), lastPage = FrameBuilder(542).I32(0).Finish();
    int asked = 0;
    server->Respond(Id(MSG_COMMAND::CS_CLUB_HISTORY_LIST), [&](const servers::GameFrame&) {
        return std::vector<servers::FrameBytes>{asked++ == 0 ? firstPage : lastPage};
    });
    brask::Ref<HistoryStandIn> panel = KGameObject::New(Str("HistoryTab"))->AddComponent<HistoryStandIn>();
    game::NetworkManager::get_Instance()->RegMsgReceiver(MSG_COMMAND::SC_CLUB_HISTORY_LIST, panel.Get());
    game::ClubHistoryView& view = HistoryStandIn::View();
    view.Clear();
    Send(game::BuildClubHistoryList(9, view.entries));
    ASSERT_TRUE(FramesUntil([&] { return panel->m_HistoryPages == 1; }));
    EXPECT_EQ(view.lines, (std::vector<std::string>{"Kim scouted [FF6A29]4* Kim Star[-]!",
                                                    "Kim found [CEF323]2* Blue Stone[-]!", "", "Kim joined"}));
    EXPECT_EQ(view.moreLine, "ui_forum_list_see");
    Send(game::BuildClubHistoryList(9, view.entries));
    ASSERT_TRUE(FramesUntil([&] { return panel->m_HistoryPages == 2; }));
    EXPECT_EQ(view.lines.size(), 4u);
    EXPECT_EQ(view.moreLine, "ui_forum_list_none");
    const std::vector<Bytes> asks = RequestsOf(MSG_COMMAND::CS_CLUB_HISTORY_LIST);
    ASSERT_EQ(asks.size(), 2u);
    EXPECT_EQ(asks[0], FrameBuilder(541).I32(9).I64(0).Finish());
    EXPECT_EQ(asks[1], FrameBuilder(541).I32(9).I64(44).Finish());
}
TEST_F(SocialConnectionTest, TheForumLoadsTheBoardAnswersAndReloadsAfterAVote)
{
    servers::ServeBoards(*server, server->World());
    KGameObject* forumObj = KGameObject::New(Str("CharForumPopup"));
    forumObj->SetActive(false);
    brask::Ref<game::ForumPanel> forum = forumObj->AddComponent<game::ForumPanel>();
    // The two sort tabs, started with the scene; the newest-first tab loads the forum.
    KGameObject* tabs = KGameObject::New(Str("Sort"));
    for (auto field : {&game::ForumPanel::m_SortNewRadioBtn, &game::ForumPanel::m_SortRecommendRadioBtn})
    {
        KGameObject* tab = KGameObject::New(Str("Tab"));
        tab->get_transform()->set_parent(tabs->get_transform());
        zunda::UICheckbox* box = tab->AddComponent<zunda::UICheckbox>();
        box->radioButtonRoot = tabs->get_transform();
        box->startsChecked = false;
        forum.Get()->*field = box;
    }
    ASSERT_TRUE(loop->Frame(0.0, kGenerousSeconds));
    forum->Open(true, social_rows::kCharacter);
    ASSERT_TRUE(FramesUntil([&] { return forum->m_Contents->get_Count() == 3; }));
    EXPECT_EQ(forum->m_BestContents->get_Count(), 1);
    // The best post appears in the list too, and takes the list's count.
    EXPECT_EQ(forum->m_BestContents->get_Item(0)->ReccomendCnt, 42);
    EXPECT_EQ(forum->m_Contents->get_Item(0)->BBS_sid, 3) << "newest first";
    EXPECT_EQ(RequestsOf(MSG_COMMAND::CS_BBS_LIST),
              std::vector<Bytes>{FrameBuilder(279).I32(social_rows::kCharacter).U8(1).I64(0).Finish()});
    forum->OnClickReccomendBtn(forum->m_Contents->get_Item(1).Get());
    ASSERT_TRUE(FramesUntil([&] { return RequestsOf(MSG_COMMAND::CS_BBS_LIST).size() == 2; }));
    EXPECT_EQ(RequestsOf(MSG_COMMAND::CS_BBS_RECOMMEND), std::vector<Bytes>{FrameBuilder(285).I64(2).U8(0).Finish()});
}
TEST_F(SocialConnectionTest, TheServedClubListsFillTheOwnClubsMembersAndHistory)
{
    servers::ServeClubs(*server, server->World());
    server->Respond(Id(MSG_COMMAND::CS_CLUB_MEM_CLUBINFO), {ClubInfoOf(servers::kFreeClub, 500, 0)});
    brask::Ref<game::ClubMemeberHisPanel> panel = OwnClubPanel(servers::kFreeClub);
    game::BasicClub club{};
    club.club_sid = servers::kFreeClub;
    club.master_sid = 500;
    panel->Open(true, &club, true);
    // This world runs no script updates: the panel's Update runs with each frame here.
    const auto rebuilt = [&] {
        panel->Update();
        return !panel->m_Waiting;
    };
    ASSERT_TRUE(FramesUntil([&] { return rebuilt() && panel->m_ClubMemberContents->get_Count() == 3; }));
    EXPECT_EQ(panel->m_ClubMemberContents->get_Item(0)->Ranking, 1);
    EXPECT_EQ(panel->m_ClubMemberContents->get_Item(0)->AccoutSid, servers::SocialPlayers()[0].account);
    EXPECT_TRUE(RequestsOf(MSG_COMMAND::CS_CLUB_MST_JOIN_LIST).empty()) << "free joining: no requests asked for";
    // The history tab asks for the club again, then for its first page; the next page is empty.
    panel->m_ClubHistoryRadioBtn->set_isChecked(true);
    ASSERT_TRUE(FramesUntil([&] { return rebuilt() && panel->m_ClubHistoryContents->get_Count() == 2; }));
    EXPECT_EQ(panel->m_more->Message->ToUTF8(), "ui_forum_list_see");
    panel->ReqHistoryItem();
    ASSERT_TRUE(FramesUntil(rebuilt));
    EXPECT_EQ(panel->m_more->HasMore, false);
    // The first club's oldest line is the world's first.
    EXPECT_EQ(RequestsOf(MSG_COMMAND::CS_CLUB_HISTORY_LIST).back(),
              FrameBuilder(541).I32(servers::kFreeClub).I64(1).Finish());
}
} // namespace
