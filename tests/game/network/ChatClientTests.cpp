// The chat client over real loopback sockets on the shell's clock: the content server answers the
// probe, the chat server (servers::LoopbackChatServer) listens on the chat port or not at all.
// Covered: the port of the review entry; the silent background connect, the boxed connect of a
// button and the chat-line report of an offline send with their retry timing and the broken
// indicator; the login, the two switches and the keep-alive; a connection dropped or reset and the
// line typed offline sent once after an accepted login, never after a refused one; a frame that
// can never complete; the kept lines and the channel state through real frames; the stored
// switches. The servers listen on ports at the program's own loopback address (WorldAddress.h).
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/Support/WorldAddress.h"
#include "game/core/CDownloadTexture.h"
#include "game/network/ChatNetworkManager.h"
#include "game/network/_NetworkManager.h"
#include "zunda/UITexture.h"
#include "game/social/ChatMessage.h"
#include "game/social/TypedText.h"
#include "game/ui-widgets/boxes/ChatElement.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "tests/game/network/ConnectionFixture.h"
#include "tools/servers/LoopbackChatServer.h"

namespace connectiontests
{
using game::ChatMessage;
using game::ChatNetworkManager;
using servers::LoopbackChatServer;

uint16_t Cmd(MSG_COMMAND c)
{
    return static_cast<uint16_t>(c);
}

// The screen that asked for the chat: counts its callback.
class ChatAsker : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(ChatAsker, KestoEngine::ZedaDurerurod)
public:
    int32_t called;
    void Connected() { ++called; }
    // The delegate is bound by looking up the method name "Connected" with no parameters. Register
    // must publish the method under exactly that name, or the lookup finds nothing to call.
    System::Action* Callback()
    {
        return static_cast<System::Action*>(System::MulticastDelegate::Create(
            System::Action::StaticClass(), this, brask_class_get_method_from_name(GetClass(), "Connected", 0)));
    }
};
void ChatAsker::Register(brask::ClassBuilder<ChatAsker>& c)
{
    c.Name("", "ChatAsker").Field("called", &ChatAsker::called).Method("Connected", &ChatAsker::Connected);
}

// A screen that receives the switch replies: what each delivered message held at its call.
class SwitchWatcher : public KestoEngine::ZedaDurerurod
{
    BRASK_CLASS(SwitchWatcher, KestoEngine::ZedaDurerurod)
public:
    // The fields are copied when the message is delivered, because the client reads later replies
    // into the same object. The pointer is kept to compare identity, not to read from afterwards.
    struct Seen
    {
        const game::SC_Talk_Switch* message;
        int32_t type, on;
    };
    // Points to a vector owned by the test. It has to be set before the watcher is registered, and
    // the watcher has to be deregistered before the vector goes.
    std::vector<Seen>* seen;
    void OnRecv_SC_Talk_Switch(game::SC_Talk_Switch* msg) { seen->push_back({msg, msg->type, msg->on}); }
};
void SwitchWatcher::Register(brask::ClassBuilder<SwitchWatcher>& c)
{
    c.Name("", "SwitchWatcher").Method("OnRecv_SC_Talk_Switch", &SwitchWatcher::OnRecv_SC_Talk_Switch);
}

class ChatClient : public PlayerLoopConnection
{
protected:
    void SetUp() override
    {
        PlayerLoopConnection::SetUp();
        ChatNetworkManager::ResetForTests();
        // Two retries after the first attempt, so a connect that retries makes three attempts in
        // all. It is set after ResetForTests, and a test that resets the client in the middle sets
        // it again.
        ChatNetworkManager::set_RetryCnt(2);
        ChatNetworkManager::set_MaxTimeout(0);
        indicator = KGameObject::New(Str("ChatServerBroken"));
        indicator->AddComponent<game::TweenAlphaGroup>();
        indicator->SetActive(false);
        // The lambda holds its own reference to the indicator, so the object stays available to
        // the client for as long as the screens are installed.
        brask::Ref<KGameObject> held = indicator;
        ChatNetworkManager::InstallScreens({[held] { return std::vector<KGameObject*>{held.Get()}; }, nullptr});
        // The login has to carry this number as its account_sid; the online test checks it in the
        // first frame.
        game::PlayerAssetManager::get_Instance().AssetInfo().UserHandle = 4711;
        chat = ChatNetworkManager::get_Instance();
        chat->Start();
    }
    void TearDown() override
    {
        // The coroutines are stopped first, while the client that runs them is still there. The
        // screens are then emptied, which releases the reference to the indicator, and the base
        // fixture goes last.
        chat->StopAllCoroutines();
        ChatNetworkManager::ResetForTests();
        ChatNetworkManager::InstallScreens({});
        game::PlayerAssetManager::get_Instance().AssetInfo().UserHandle = 0;
        PlayerLoopConnection::TearDown();
    }
    // A visible indicator has two states, told apart by its tween: running means a connect is
    // being tried, and stopped (Still) means the client has given up.
    bool Flashing()
    {
        return indicator->get_activeSelf() && indicator->GetComponent<game::TweenAlphaGroup>()->get_enabled();
    }
    bool Still()
    {
        return indicator->get_activeSelf() && !indicator->GetComponent<game::TweenAlphaGroup>()->get_enabled();
    }
    // Reads the kept lines without taking them out, so it can be called again and again inside a
    // wait; PopMessage is the call that empties them.
    std::vector<std::string> KeptTexts()
    {
        std::vector<std::string> texts;
        for (const brask::Ref<ChatMessage>& line : *chat->UnShowedMsg())
            texts.push_back(line->Text());
        return texts;
    }
    // Frames with the clock held until the chat is logged in (the two switches arrived).
    void ConnectOnline(LoopbackChatServer& server)
    {
        chat->InitChatOn(nullptr);
        // The login is sent before the switches, so two received switches mean that the login was
        // accepted. Tests that use this helper can count on exactly those frames being first.
        ASSERT_TRUE(SettleUntil([&] { return server.ReceivedOf(Cmd(MSG_COMMAND::CS_TALK_SWITCH)).size() >= 2; }));
    }
    static game::CS_Talk_Switch* Switch(const servers::GameFrame& f)
    {
        return game::CNetConverter::ByteArrayToObject<game::CS_Talk_Switch>(f.bytes.data(), f.bytes.size(), 0);
    }
    static servers::FrameBytes Talk(const char* nickname, const char* text, uint8_t type = 0)
    {
        game::C2C_Talk* talk = game::C2C_Talk::New();
        talk->type = type;
        talk->nickname.SetBytes(nickname);
        talk->chat.SetBytes(text);
        return LoopbackGameServer::Frame(talk);
    }

    brask::Ref<KGameObject> indicator;
    // A plain pointer to the current instance. After ResetForTests a test must fetch it again with
    // get_Instance and call Start before using it.
    ChatNetworkManager* chat = nullptr;
};

TEST_F(ChatClient, TheReviewEntryUsesItsOwnPortAndEveryOtherTheChatPort)
{
    game::OptionManager::get_Instance()->SpecServer = static_cast<int32_t>(game::eServer::review);
    EXPECT_EQ(ChatNetworkManager::GetPort(), 9701);
    game::OptionManager::get_Instance()->SpecServer = kLoopbackEntry;
    EXPECT_EQ(ChatNetworkManager::GetPort(), 9700);
}

// No chat server is created, so the probe is answered but the connection itself fails. The content
// server stamps its probes with the shell's clock, which lets the times be compared exactly.
TEST_F(ChatClient, ABackgroundConnectToADownChatGivesUpSilentlyAfterOneAttempt)
{
    LoopbackContentServer content(0, [] { return uikit::GetClock().now(); });
    network_test::NameTheContentServer(content.BaseUrl());
    ASSERT_TRUE(content.Listening());
    chat->InitChatOn(nullptr);
    ASSERT_TRUE(SettleUntil([&] { return chat->m_nReconnectCount == 1; }));
    EXPECT_TRUE(Flashing());
    RunThrough(0.5);
    EXPECT_TRUE(Flashing());
    RunThrough(2.5);
    EXPECT_TRUE(Still());
    // One probe at the very start and none later: a connect without a callback does not use the
    // two retries.
    EXPECT_EQ(ProbeTimes(content), std::vector<double>{0.0});
    EXPECT_EQ(chat->m_nReconnectCount, 1);
    EXPECT_FALSE(manager->get_ExceptionMsgBox()->IsShown());
    EXPECT_TRUE(KeptTexts().empty());
}

// The same failure as in the background connect, but with a callback passed in. That alone makes
// the client show the error box, and the callback stays uncalled because it stands for success.
TEST_F(ChatClient, AConnectAskedForByAButtonReportsItsFirstFailureInTheErrorBox)
{
    LoopbackContentServer content(0, [] { return uikit::GetClock().now(); });
    network_test::NameTheContentServer(content.BaseUrl());
    ASSERT_TRUE(content.Listening());
    brask::Ref<ChatAsker> asker = KGameObject::New(Str("Asker"))->AddComponent<ChatAsker>();
    chat->InitChatOn(asker->Callback());
    RunThrough(2.5);
    game::MsgBoxYNBehaviour* box = manager->get_ExceptionMsgBox();
    ASSERT_TRUE(box->IsShown());
    EXPECT_EQ(Utf8(box->get_DescID()), "ch_chat_server_error");
    EXPECT_EQ(ProbeTimes(content), std::vector<double>{0.0});
    EXPECT_EQ(asker->called, 0);
    EXPECT_TRUE(Still());
}

TEST_F(ChatClient, AnOfflineSendRetriesASecondApartThenReportsInTheChat)
{
    LoopbackContentServer content(0, [] { return uikit::GetClock().now(); });
    network_test::NameTheContentServer(content.BaseUrl());
    ASSERT_TRUE(content.Listening());
    // An offline send returns false, yet the message is kept for sending later and the call itself
    // starts the connect; nothing here calls InitChatOn.
    EXPECT_FALSE(chat->ReqSendMsg(game::BuildTalkSwitch(0, true)));
    EXPECT_EQ(chat->GetReSendMsgListCount(), 1);
    RunThrough(4.5);
    // A second apart (the wait starts in the frame the attempt failed).
    const std::vector<double> probes = ProbeTimes(content);
    // The first attempt and the two retries set in SetUp. Once the last has failed, the client
    // writes one line in the chat instead of opening the box.
    ASSERT_EQ(probes.size(), 3u);
    for (size_t i = 1; i < probes.size(); ++i)
    {
        EXPECT_GE(probes[i] - probes[i - 1], 1.0);
        EXPECT_LE(probes[i] - probes[i - 1], 1.0 + 2 * kFrame);
    }
    const std::vector<std::string> kept = KeptTexts();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(kept[0].find("ch_chat_message_error"), std::string::npos) << kept[0];
    EXPECT_FALSE(manager->get_ExceptionMsgBox()->IsShown());
    EXPECT_TRUE(Still());
}

TEST_F(ChatClient, OnlineTheClientLogsInSwitchesBothChannelsAndKeepsAliveEveryTenSeconds)
{
    LoopbackContentServer content(0, [] { return uikit::GetClock().now(); });
    network_test::NameTheContentServer(content.BaseUrl());
    LoopbackChatServer server(LoopbackChatServer::kPort, testworld::Address());
    ASSERT_TRUE(server.Listening());
    ConnectOnline(server);
    const std::vector<servers::GameFrame> received = server.Received();
    ASSERT_GE(received.size(), 3u);
    ASSERT_EQ(received[0].id, Cmd(MSG_COMMAND::CS_SET_PLAYER));
    EXPECT_EQ(game::CNetConverter::ByteArrayToObject<game::CS_Set_Player>(received[0].bytes.data(),
                                                                          received[0].bytes.size(), 0)
                  ->account_sid,
              4711);
    // The order is fixed: the login, then the normal channel (type 0) switched on, then the club
    // channel (type 1) switched off. Both switches are sent, even the one that is off.
    EXPECT_EQ(Switch(received[1])->type, 0);
    EXPECT_EQ(Switch(received[1])->on, 1);
    EXPECT_EQ(Switch(received[2])->type, 1);
    EXPECT_EQ(Switch(received[2])->on, 0);
    EXPECT_FALSE(indicator->get_activeSelf());
    // RunThrough takes a time counted from the start, not a duration. At 9.9 s there must still be
    // just the two login switches; the third comes once 10 s have passed.
    RunThrough(9.9);
    EXPECT_EQ(server.ReceivedOf(Cmd(MSG_COMMAND::CS_TALK_SWITCH)).size(), 2u);
    RunThrough(10.1);
    // The clock has already reached the moment of the ping, but the bytes still have to cross the
    // socket, so the test waits with the clock held.
    ASSERT_TRUE(SettleUntil([&] { return server.ReceivedOf(Cmd(MSG_COMMAND::CS_TALK_SWITCH)).size() == 3u; }));
    EXPECT_EQ(Switch(server.ReceivedOf(Cmd(MSG_COMMAND::CS_TALK_SWITCH))[2])->type, 0);
    // Each switch's reply completes its awaited record.
    EXPECT_TRUE(SettleUntil([&] { return chat->GetWaitResponseMsgListCount() == 0; }));
    // The next pings carry the normal switch as it stands when each goes out (the pings share
    // one message): the same bytes while it stays on, then off once turned off.
    RunThrough(20.1);
    ASSERT_TRUE(SettleUntil([&] { return server.ReceivedOf(Cmd(MSG_COMMAND::CS_TALK_SWITCH)).size() == 4u; }));
    // Turned off between the ping at 20 s and the one at 30 s. The fourth switch must still say on
    // and the fifth off, which shows that the value is read when the ping goes out.
    chat->set_NormalChatF(false);
    RunThrough(30.1);
    ASSERT_TRUE(SettleUntil([&] { return server.ReceivedOf(Cmd(MSG_COMMAND::CS_TALK_SWITCH)).size() == 5u; }));
    const std::vector<servers::GameFrame> pings = server.ReceivedOf(Cmd(MSG_COMMAND::CS_TALK_SWITCH));
    // The first two entries are the login's switches, so the keep-alives are entries 2, 3 and 4.
    EXPECT_EQ(pings[3].bytes, pings[2].bytes);
    EXPECT_EQ(Switch(pings[3])->on, 1);
    EXPECT_EQ(Switch(pings[4])->type, 0);
    EXPECT_EQ(Switch(pings[4])->on, 0);
}

// The ping's reply comes every period: each is read into one kept message, which every receiver
// gets with that reply's own fields; a reply too short for its fields is skipped as before, and
// the next one is read whole.
TEST_F(ChatClient, EverySwitchReplyIsReadIntoOneKeptMessageWithItsOwnFields)
{
    LoopbackContentServer content(0, [] { return uikit::GetClock().now(); });
    network_test::NameTheContentServer(content.BaseUrl());
    LoopbackChatServer server(LoopbackChatServer::kPort, testworld::Address());
    ConnectOnline(server);
    // The replies to the login's own switches must be in before the watcher is registered, or they
    // would be counted among the replies pushed below.
    ASSERT_TRUE(SettleUntil([&] { return chat->GetWaitResponseMsgListCount() == 0; }));
    std::vector<SwitchWatcher::Seen> seen;
    brask::Ref<SwitchWatcher> watcher = KGameObject::New(Str("SwitchScreen"))->AddComponent<SwitchWatcher>();
    watcher->seen = &seen;
    chat->RegMsgReceiver(MSG_COMMAND::SC_TALK_SWITCH, watcher.Get());
    const auto reply = [](uint8_t type, uint8_t on) {
        game::SC_Talk_Switch* message = game::SC_Talk_Switch::New();
        message->type = type;
        message->on = on;
        return LoopbackGameServer::Frame(message);
    };
    // The frame is cut to its header, and the length field at offset 2 is rewritten to match. The
    // stream thus stays in step and just the fields are missing; with the old length the client
    // would take bytes of the next frame to fill it.
    servers::FrameBytes cut = LoopbackGameServer::ZeroFrame(Cmd(MSG_COMMAND::SC_TALK_SWITCH));
    cut.resize(game::MsgBase::kPackedSize);
    const int32_t cutSize = game::MsgBase::kPackedSize;
    std::memcpy(cut.data() + 2, &cutSize, sizeof cutSize);
    // Four frames go out and three may be delivered. The cut one is third, so the last reply shows
    // that reading goes on properly after it.
    server.Push({reply(0, 1), reply(1, 0), cut, reply(1, 1)});
    ASSERT_TRUE(SettleUntil([&] { return seen.size() >= 3; }));
    ASSERT_EQ(seen.size(), 3u);
    const std::vector<std::pair<int32_t, int32_t>> fields = {{0, 1}, {1, 0}, {1, 1}};
    for (size_t i = 0; i < seen.size(); ++i)
    {
        EXPECT_EQ(seen[i].message, seen[0].message) << "reply " << i;
        EXPECT_EQ(std::make_pair(seen[i].type, seen[i].on), fields[i]) << "reply " << i;
    }
    EXPECT_TRUE(chat->IsConnected());
    chat->DeregMsgReceiver(MSG_COMMAND::SC_TALK_SWITCH, watcher.Get());
}

// A connection lost between frames, inside a frame, or reset: noticed at the next fixed update,
// reconnected 0.1 s later; the line typed meanwhile goes out once after an accepted login.
TEST_F(ChatClient, ALostConnectionReconnectsAndSendsTheOfflineLineOnceAfterTheLogin)
{
    struct Case
    {
        const char* name;
        bool reset;
        bool midFrame;
    };
    for (const Case& c : {Case{"closed", false, false}, Case{"mid-frame", false, true}, Case{"reset", true, false}})
    {
        SCOPED_TRACE(c.name);
        LoopbackContentServer content(0, [] { return uikit::GetClock().now(); });
        network_test::NameTheContentServer(content.BaseUrl());
        LoopbackChatServer server(LoopbackChatServer::kPort, testworld::Address());
        ASSERT_TRUE(server.Listening());
        // With this set, closing drops the connection by a reset instead of an orderly end, which
        // the client meets as a socket error and not as the end of the stream.
        server.Wire().SetResetOnClose(c.reset);
        ConnectOnline(server);
        if (c.midFrame)
        {
            servers::FrameBytes half = Talk("Rival", "hello");
            half.resize(20);
            server.Push({half});
            // Waits until the 20 bytes are in the client's buffer, so that the close falls inside
            // a frame and does not overtake it.
            ASSERT_TRUE(SettleUntil([&] { return chat->CurRecvBufOffset() == 20; }));
        }
        server.CloseConnections();
        ASSERT_TRUE(SettleUntil([&] { return !chat->IsConnected(); }));
        game::C2C_Talk* typed = game::C2C_Talk::New();
        typed->chat.SetBytes("typed offline");
        EXPECT_FALSE(chat->ReqSendMsg(typed));
        ASSERT_TRUE(SettleUntil([&] { return server.ReceivedOf(Cmd(MSG_COMMAND::C2C_TALK)).size() == 1; }));
        // Turns the present moment into a time from the start and adds one second, long enough for
        // a second copy of the line to arrive if the client sent one.
        RunThrough(clock->now() - start + 1.0);
        const std::vector<servers::GameFrame> all = server.Received();
        EXPECT_EQ(server.ReceivedOf(Cmd(MSG_COMMAND::C2C_TALK)).size(), 1u);
        // After the second connection's login.
        size_t logins = 0;
        // The frames are walked in the order received. When the line is met, two logins must
        // already have gone by and its connection must be the second.
        for (const servers::GameFrame& f : all)
        {
            if (f.id == Cmd(MSG_COMMAND::CS_SET_PLAYER))
                ++logins;
            if (f.id == Cmd(MSG_COMMAND::C2C_TALK))
            {
                EXPECT_EQ(logins, 2u);
                EXPECT_EQ(f.connection, 2);
            }
        }
        // The half frame must not outlive its connection: 20 old bytes left in the buffer would be
        // read as the beginning of the next frame.
        EXPECT_EQ(chat->CurRecvBufOffset(), 0);
        // Each case starts with a new client. The old one is stopped and reset while its two
        // servers still exist, since they go at the end of the loop body.
        chat->StopAllCoroutines();
        ChatNetworkManager::ResetForTests();
        ChatNetworkManager::set_RetryCnt(2);
        chat = ChatNetworkManager::get_Instance();
        chat->Start();
    }
}

TEST_F(ChatClient, AResumeWithAHealthyConnectionWritesOneSwitchAndLogoutClearsTheLinesButNotTheBlockList)
{
    LoopbackContentServer content(0, [] { return uikit::GetClock().now(); });
    network_test::NameTheContentServer(content.BaseUrl());
    LoopbackChatServer server(LoopbackChatServer::kPort, testworld::Address());
    ConnectOnline(server);
    // False means the application comes back. The client probes again and writes one switch on the
    // connection it already has, which is why the server still counts one accepted connection.
    chat->OnApplicationPause(false);
    ASSERT_TRUE(SettleUntil([&] { return server.ReceivedOf(Cmd(MSG_COMMAND::CS_TALK_SWITCH)).size() == 3; }));
    RunThrough(clock->now() - start + 0.5);
    EXPECT_EQ(server.Received().size(), 4u) << "the login, the two switches and the resume's switch";
    EXPECT_EQ(server.Wire().Accepted(), 1);
    EXPECT_EQ(content.Probes().size(), 2u) << "the connect's probe and the resume's";

    chat->AddBlockUser("Pest");
    chat->SendChatMessage(ChatMessage::New(game::eChatType::NORMAL, "w", "old line"));
    chat->Initialize();
    EXPECT_FALSE(chat->IsConnected());
    // Initialize drops the old line but leaves one of type CLEAR, which tells a reader of the kept
    // lines to empty what it shows. The block list is not touched.
    ASSERT_EQ(chat->UnShowedMsg()->get_Count(), 1);
    EXPECT_EQ(chat->UnShowedMsg()->get_Item(0)->get_ChatSystemType(), game::eChatSystemType::CLEAR);
    EXPECT_TRUE(chat->IsBlockUser("Pest"));
}

TEST_F(ChatClient, ARefusedLoginSendsNoSwitchAndNothingKept)
{
    LoopbackContentServer content(0, [] { return uikit::GetClock().now(); });
    network_test::NameTheContentServer(content.BaseUrl());
    LoopbackChatServer server(LoopbackChatServer::kPort, testworld::Address());
    // A result of 1 makes the server refuse the login.
    server.SetPlayerResult(1);
    game::C2C_Talk* typed = game::C2C_Talk::New();
    typed->chat.SetBytes("typed offline");
    EXPECT_FALSE(chat->ReqSendMsg(typed));
    // An empty list of awaited replies means that the refusal has been received and handled.
    // Without this the checks below could pass merely because nothing had happened yet.
    ASSERT_TRUE(SettleUntil([&] { return chat->IsConnected() && chat->GetWaitResponseMsgListCount() == 0; }));
    RunThrough(1.0);
    EXPECT_EQ(server.ReceivedOf(Cmd(MSG_COMMAND::CS_SET_PLAYER)).size(), 1u);
    EXPECT_TRUE(server.ReceivedOf(Cmd(MSG_COMMAND::CS_TALK_SWITCH)).empty());
    EXPECT_TRUE(server.ReceivedOf(Cmd(MSG_COMMAND::C2C_TALK)).empty());
    // A refused login does not close the socket; the client stays connected but silent.
    EXPECT_TRUE(chat->IsConnected());
}

TEST_F(ChatClient, AFrameThatCanNeverCompleteOpensTheQuitBoxAndClosesOnlyTheChat)
{
    LoopbackContentServer content(0, [] { return uikit::GetClock().now(); });
    network_test::NameTheContentServer(content.BaseUrl());
    LoopbackChatServer server(LoopbackChatServer::kPort, testworld::Address());
    ConnectOnline(server);
    servers::FrameBytes huge = LoopbackGameServer::ZeroFrame(Cmd(MSG_COMMAND::C2C_TALK));
    // The header claims 70000 bytes that are not going to arrive. The client has to judge by the
    // length itself, since waiting for the rest would block each later frame.
    const int32_t size = 70000;
    std::memcpy(huge.data() + 2, &size, sizeof size);
    server.Push({huge});
    ASSERT_TRUE(SettleUntil([&] { return !chat->IsConnected(); }));
    // The quit question appears in the game's notice box, not in the manager's error box that the
    // failed connects use.
    auto* quit = static_cast<game::MsgBoxYNBehaviour*>(back->MsgBoxNotice.Get());
    EXPECT_TRUE(quit->IsShown());
    EXPECT_EQ(Utf8(quit->get_DescID()), "error_network_3");
    RunThrough(clock->now() - start + 2.0);
    EXPECT_FALSE(chat->IsConnected());
    // Two seconds later there is still one accepted connection, so this kind of close is not
    // followed by the reconnect that a lost connection gets.
    EXPECT_EQ(server.Wire().Accepted(), 1);
}

TEST_F(ChatClient, LinesThroughRealFramesAreKeptUnderlinedAndCapped)
{
    LoopbackContentServer content(0, [] { return uikit::GetClock().now(); });
    network_test::NameTheContentServer(content.BaseUrl());
    LoopbackChatServer server(LoopbackChatServer::kPort, testworld::Address());
    ConnectOnline(server);
    // The client tells the player's own lines from those of others by comparing the nickname, so
    // it is set before the first line arrives.
    game::PlayerAssetManager::get_Instance().AssetInfo().NickName = "Me";
    std::vector<servers::FrameBytes> frames;
    frames.push_back(Talk("Me", "own line"));
    frames.push_back(Talk("Rival", "hi"));
    for (int i = 0; i < 49; ++i)
        frames.push_back(Talk("Rival", ("n" + std::to_string(i)).c_str()));
    server.Push(frames);
    // Both conditions are needed: the count already reaches 50 one line earlier, at "n47", and
    // stays there when "n48" pushes out the oldest.
    ASSERT_TRUE(
        SettleUntil([&] { return KeptTexts().size() == 50 && KeptTexts().back().find("n48") != std::string::npos; }));
    // 51 lines: the first (the player's own) dropped.
    const brask::Ref<ChatMessage> first = chat->UnShowedMsg()->get_Item(0);
    EXPECT_NE(first->Text().find("hi"), std::string::npos);
    const std::string writer = game::FormatText(game::TextOf("ch_chat_writer_user"), {"Rival"});
    // The underlined part is the formatted writer without its last character, so the separator
    // after the name is not part of the link.
    EXPECT_EQ(first->UnderlinedText(), writer.substr(0, writer.size() - 1));

    // The player's own line is not underlined.
    server.Push({Talk("Me", "mine")});
    ASSERT_TRUE(SettleUntil([&] { return KeptTexts().back().find("mine") != std::string::npos; }));
    EXPECT_FALSE(chat->UnShowedMsg()->get_Item(49)->HasLink());

    // Channel joins: the club channel opens and the channel is kept; a full channel is a notice.
    chat->set_Channel(3);
    game::SC_Channel_Join* club = game::SC_Channel_Join::New();
    // A negative channel is the club's. Joining it opens the club channel but must leave the
    // normal channel at the 3 set above.
    club->channel = -7;
    game::SC_Channel_Join* full = game::SC_Channel_Join::New();
    full->channel = 12;
    full->result = 1;
    server.Push({LoopbackGameServer::Frame(club), LoopbackGameServer::Frame(full)});
    // The frames just pushed are read while the loop runs, so the list is still as it was and its
    // last line can be remembered here.
    const int32_t before = chat->UnShowedMsg()->get_Count();
    const brask::Ref<ChatMessage> last = chat->UnShowedMsg()->get_Item(before - 1);
    // The list is full, so two new lines push out the two oldest and the remembered line moves
    // from index 49 to 47. The club's entry and the notice then stand at 48 and 49.
    ASSERT_TRUE(SettleUntil([&] { return chat->UnShowedMsg()->get_Item(47) == last; }));
    EXPECT_TRUE(chat->get_IsClubChannelOpen());
    EXPECT_EQ(chat->get_Channel(), 3);
    const brask::Ref<ChatMessage> enter = chat->UnShowedMsg()->get_Item(48);
    const brask::Ref<ChatMessage> notice = chat->UnShowedMsg()->get_Item(49);
    EXPECT_EQ(enter->get_ChatSystemType(), game::eChatSystemType::CLUB_CHANNEL_IN);
    EXPECT_EQ(notice->get_ChatSystemType(), game::eChatSystemType::NOTICE);
}

TEST_F(ChatClient, PushedBackLinesGoInFrontAndTheNewestFiftyStay)
{
    for (int i = 0; i < 20; ++i)
        chat->SendChatMessage(ChatMessage::New(game::eChatType::NORMAL, "w", "kept" + std::to_string(i)));
    std::vector<brask::Ref<ChatMessage>> shown;
    for (int i = 0; i < 40; ++i)
        shown.push_back(ChatMessage::New(game::eChatType::NORMAL, "w", "shown" + std::to_string(i)));
    // The 40 lines pushed back go before the 20 kept ones, 60 in all, and the ten oldest fall out.
    // So "shown10" is at 0, "shown39" at 29 and "kept19" at 49.
    chat->PushMessage(shown);
    const std::vector<std::string> kept = KeptTexts();
    ASSERT_EQ(kept.size(), 50u);
    EXPECT_NE(kept.front().find("shown10"), std::string::npos);
    EXPECT_NE(kept[29].find("shown39"), std::string::npos);
    EXPECT_NE(kept.back().find("kept19"), std::string::npos);
    EXPECT_EQ(chat->PopMessage().size(), 50u);
    EXPECT_TRUE(KeptTexts().empty());
}

TEST_F(ChatClient, TheNormalSwitchIsStoredPerUserAndReadAtTheFirstStart)
{
    game::services::SetUserHandle(31);
    chat->set_NormalChatF(false);
    // The default of 9 is a value the switch does not store, so a missing key cannot be mistaken
    // for a stored 0.
    EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(
                  game::OptionManager::get_Instance()->GetPlayerPrefsKey(Str("SaveChatOnNormal")), 9),
              0);
    // Stands for a new start of the program: the instance is replaced, so the switch can come back
    // just from the stored value.
    ChatNetworkManager::ResetForTests();
    chat = ChatNetworkManager::get_Instance();
    chat->Start();
    EXPECT_FALSE(chat->get_NormalChatF());
    EXPECT_FALSE(chat->get_ClubChatF());
    // Another user has another key with nothing stored under it, so the normal channel falls back
    // to on even though user 31 turned it off.
    game::services::SetUserHandle(32);
    ChatNetworkManager::ResetForTests();
    chat = ChatNetworkManager::get_Instance();
    chat->Start();
    EXPECT_TRUE(chat->get_NormalChatF());
    game::services::SetUserHandle(0);
}
} // namespace connectiontests

// ---- High-resolution card pictures, downloaded from the loopback content server (the built-in
// image server address).
namespace connectiontests
{
using game::CDownloadTexture;

class HighTextures : public PlayerLoopConnection
{
protected:
    void SetUp() override
    {
        PlayerLoopConnection::SetUp();
        // Puts the card 1203 in season 2 and each other card in season 0, which is where the
        // folders in the expected addresses come from.
        game::services::SetHighTextureSeasonLookup([](int32_t id) { return id == 1203 ? 2 : 0; });
        owner = KGameObject::New(Str("HighTexture"));
        owner->AddComponent<zunda::UITexture>();
        download = owner->AddComponent<CDownloadTexture>();
        asker = owner->AddComponent<ChatAsker>();
    }
    void TearDown() override
    {
        game::services::SetHighTextureSeasonLookup(nullptr);
        PlayerLoopConnection::TearDown();
    }
    brask::Ref<KGameObject> owner;
    brask::Ref<CDownloadTexture> download;
    brask::Ref<ChatAsker> asker;
};

TEST_F(HighTextures, ThePictureAddressNamesItsSeasonFolderAndBadNamesAreRefused)
{
    EXPECT_EQ(Utf8(CDownloadTexture::AddressOf(Str("1203_CS"))),
              "http://127.0.0.1:16240/iOS/HighTextures/2/1203_CS.scab");
    EXPECT_EQ(Utf8(CDownloadTexture::AddressOf(Str("77_CS"))), "http://127.0.0.1:16240/iOS/HighTextures/0/77_CS.scab");
    // In turn: no suffix, no number, a letter in the number, a negative number, and one too large
    // for the int32_t that the season lookup takes.
    for (const char* bad : {"1203", "_CS", "12a_CS", "-4_CS", "99999999999_CS"})
    {
        SCOPED_TRACE(bad);
        EXPECT_EQ(CDownloadTexture::AddressOf(Str(bad)), nullptr);
        // The same asker is given for success and for failure, so its count of 0 at the end shows
        // that a refused name calls neither.
        download->SetDownLoad(Str(bad), asker->Callback(), asker->Callback());
        EXPECT_EQ(download->m_URL, nullptr);
    }
    EXPECT_EQ(asker->called, 0);
}

TEST_F(HighTextures, AFailedDownloadCallsTheFailureOnceAndRemovesTheComponentAtOnce)
{
    LoopbackContentServer content(0, [] { return uikit::GetClock().now(); });
    network_test::NameTheContentServer(content.BaseUrl());
    ASSERT_TRUE(content.Listening());
    // A second asker keeps the two outcomes apart, so the test can tell that the failure was
    // called and the success was not.
    brask::Ref<ChatAsker> done = owner->AddComponent<ChatAsker>();
    download->SetDownLoad(Str("55_CS"), done->Callback(), asker->Callback());
    ASSERT_TRUE(SettleUntil([&] { return asker->called == 1; }));
    // Checked before another frame runs, as the component must be gone by the time the failure is
    // reported. The extra frame afterwards shows that the failure is not reported twice.
    EXPECT_FALSE(brask::IsAlive(download.Get()));
    Frame(kFrame);
    EXPECT_EQ(asker->called, 1);
    EXPECT_EQ(done->called, 0);
}
} // namespace connectiontests

// ---- The development client on a bare socket, against the raw mode of the loopback game server:
// the login's four replies, each read from the start of its receive, their results run on the
// main thread.
namespace connectiontests
{
TEST_F(PlayerLoopConnection, TheBareSocketClientLogsInAndReadsTheAccountOnTheMainThread)
{
    LoopbackGameServer server(LoopbackGameServer::kPort, testworld::Address());
    ASSERT_TRUE(server.Listening());
    server.SetRaw(true);
    server.SetPlayerNickName("Raw");
    // One reply per receive, as the client reads them: the login alone, then the account.
    server.Respond(Cmd(MSG_COMMAND::CS_LOGIN), [](const servers::GameFrame&) {
        game::SC_Login* login = game::SC_Login::New();
        login->result = 1;
        return std::vector<servers::FrameBytes>{LoopbackGameServer::Frame(login)};
    });
    game::_NetworkManager* raw = brask::NewObject<game::_NetworkManager>();
    // NewObject creates the object without running its constructor, so Ctor has to be called
    // before anything else.
    raw->Ctor();
    raw->ConnectToServer();
    ASSERT_NE(raw->m_Sock, nullptr);
    ASSERT_TRUE(raw->m_Sock->get_Connected());
    game::CS_Login* login = game::CS_Login::New();
    raw->ReqClientToServer(login);
    ASSERT_TRUE(server.WaitForReceived(1, kGenerousSeconds));
    EXPECT_EQ(server.Received()[0].id, Cmd(MSG_COMMAND::CS_LOGIN));
    EXPECT_EQ(server.Received()[0].bytes.size(), 388u) << "sent as it is, not enciphered";
    int32_t ran = 0;
    // The replies are queued and take effect when RunQueued is called, so each step runs the queue
    // on this thread. Without that call the log line would not appear; the count of what ran goes
    // into the failure message.
    EXPECT_TRUE(StepUntil([&] { ran += raw->RunQueued(); }, [&] { return LogCapture::Count("Login Success") == 1; }))
        << "ran " << ran << "; lines: " << LogCapture::Lines().size() << " "
        << (LogCapture::Lines().empty() ? "" : LogCapture::Lines().back());
    raw->m_Sock->Close();
}
} // namespace connectiontests
