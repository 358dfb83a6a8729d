// The chat client in the running player: the road into the lobby (a finished tutorial) starts the
// chat's background connect; the chat server gets CS_Set_Player with the login's UserHandle,
// answers 0, gets the normal switch on and the club switch off, and 10 s later the normal switch
// again as keep-alive; a C2C_Talk it pushes from "Rival" is kept and drawn as the mini chat line on
// the lobby's anchor. The player runs in a child process on the loopback world and writes what it
// saw to small files; the chat server runs here.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "tests/Support/WorldAddress.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/ChatMessages.gen.h"
#include "game/core/AppBackButtonManager.h"
#include "game/shop/GachaScenePanel.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "game/lobby/MenuMain.h"
#include "game/login/GuestBindFlow.h"
#include "game/login/screen/LoginManager.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/messages/GachaMessages.gen.h"
#include "game/messages/LoginMessages.gen.h"
#include "game/network/ChatNetworkManager.h"
#include "game/network/NetworkManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/controls/TweenAlphaGroup.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerAssetManager.h"
#include "game/social/ChatMessage.h"
#include "game/social/TypedText.h"
#include "game/ui-widgets/boxes/ChatElement.h"
#include "game/ui-widgets/boxes/ChatPanel.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/TextInput.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "tools/servers/LoopbackChatServer.h"
#include "tools/content/MatchFixture.h"
#include "tools/servers/AccountRows.h"  // MakeAccount
#include "tools/servers/GachaAnswers.h" // GachaGainNotice
#include "tools/servers/GachaWorld.h"   // GachaState
#include "tools/servers/TutorialScreenReplies.h"
#include "tools/servers/WorldDatabase.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/LoopbackPlatformHost.h" // kLoopbackMemberUid
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
using game::MSG_COMMAND;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 150.0;
constexpr double kChatSeconds = 20.0;
// Virtual seconds the child runs on after the chat logged in: past the first keep-alive.
constexpr double kKeepAliveWait = 10.5;

uint16_t Id(MSG_COMMAND c)
{
    return static_cast<uint16_t>(c);
}

// The shown mini chat line's text, or "-".
std::string MiniChatLine()
{
    brask::Array<brask::Ref<KestoEngine::Object>>* shown =
        KestoEngine::Object::FindObjectsOfType(KestoEngine::TypeOfClass(game::ChatElement::StaticClass()));
    for (uintptr_t i = 0; shown != nullptr && i < shown->Length(); ++i)
    {
        auto* element = reinterpret_cast<game::ChatElement*>((*shown)[i].Get());
        if (!brask::IsAlive(element) || !element->get_gameObject()->get_activeInHierarchy() ||
            element->LabelText == nullptr || element->LabelText->get_text() == nullptr)
            continue;
        return element->LabelText->get_text()->ToUTF8();
    }
    return "-";
}

// Pixels of the whole presented frame that differ from `before`'s.
size_t ChangedPixels(const std::vector<uint8_t>& before)
{
    const std::vector<uint8_t> now = labelaccept::PresentedPixels();
    if (now.size() != before.size())
        return 0;
    size_t changed = 0;
    for (size_t i = 0; i + 3 < now.size(); i += 4)
        if (now[i] != before[i] || now[i + 1] != before[i + 1] || now[i + 2] != before[i + 2])
            ++changed;
    return changed;
}

// ---- The child: logs in to the lobby, waits for the pushed line, runs past the keep-alive.
// CH_HOME is the device, CH_INFO the app's settings, CH_OUT the folder of the results.
TEST(ChatLobbyChild, DISABLED_Run)
{
    const std::string out = road::Env("CH_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(
        road::StartAndLogInToTheLobby(road::Env("CH_HOME"), road::Env("CH_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    // The package box the lobby opens at its arrival stands over the mini chat line: closed first.
    ASSERT_TRUE(road::CloseThePackageBox(kChatSeconds)) << road::RoadLines();
    game::ChatNetworkManager* chat = game::ChatNetworkManager::get_Instance();
    const std::vector<uint8_t> before = labelaccept::PresentedPixels();
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] { return chat->IsConnected() && MiniChatLine().find("good game") != std::string::npos; }, kChatSeconds))
        << "no chat line from Rival was shown (connected: " << chat->IsConnected() << ", kept "
        << chat->UnShowedMsg()->get_Count() << ")\n"
        << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(3));
    std::string kept = "-";
    if (chat->UnShowedMsg()->get_Count() > 0)
        kept = chat->UnShowedMsg()->get_Item(chat->UnShowedMsg()->get_Count() - 1)->Text();
    road::WriteLines(out, "line",
                     {std::to_string(game::PlayerAssetManager::get_Instance().AssetInfo().UserHandle), kept,
                      MiniChatLine(), std::to_string(ChangedPixels(before))});
    const double from = uikit::GetClock().now();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return uikit::GetClock().now() >= from + kKeepAliveWait; }, 60.0));
    road::WriteLines(out, "end", {chat->IsConnected() ? "connected" : "closed"});
}

// ---- The test.
TEST(ChatLobbyAcceptance, TheLobbysStartLogsTheChatInKeepsItAliveAndShowsAPushedLine)
{
    // The content server program's game world; the chat server is this test's, which pushes its line
    // and keeps what it read.
    road::LoopbackWorld world("chat-lobby", {{"--no-chat-server"}});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    servers::LoopbackChatServer chat(servers::LoopbackChatServer::kPort, testworld::Address());
    ASSERT_TRUE(chat.Listening()) << "the chat port is held";
    // The club switch's answer brings a line from another player.
    chat.SetClubSwitchLine("Rival", "good game");
    const std::string out = testfolders::NewFolder("chat-lobby-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("ChatLobbyChild.DISABLED_Run", "CH", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    const std::vector<std::string> line = road::ReadLines(out, "line");
    ASSERT_EQ(line.size(), 4u) << log;
    EXPECT_NE(line[1].find("good game"), std::string::npos) << "the line is kept: " << line[1];
    EXPECT_NE(line[2].find("good game"), std::string::npos) << "the mini chat line shows it: " << line[2];
    EXPECT_GT(std::stoul(line[3]), 0u) << "the mini chat line is drawn";
    const std::vector<std::string> end = road::ReadLines(out, "end");
    ASSERT_EQ(end.size(), 1u) << log;
    EXPECT_EQ(end[0], "connected");

    // What the chat server read: the login with the account's handle, the two switches, then the
    // keep-alive.
    const std::vector<servers::GameFrame> received = chat.Received();
    ASSERT_GE(received.size(), 4u) << log;
    ASSERT_EQ(received[0].id, Id(MSG_COMMAND::CS_SET_PLAYER));
    EXPECT_EQ(std::to_string(game::CNetConverter::ByteArrayToObject<game::CS_Set_Player>(received[0].bytes.data(),
                                                                                         received[0].bytes.size(), 0)
                                 ->account_sid),
              line[0]);
    std::vector<std::string> switches;
    for (const servers::GameFrame& f : received)
        if (f.id == Id(MSG_COMMAND::CS_TALK_SWITCH))
        {
            const auto* s =
                game::CNetConverter::ByteArrayToObject<game::CS_Talk_Switch>(f.bytes.data(), f.bytes.size(), 0);
            switches.push_back(std::to_string(s->type) + " " + std::to_string(s->on));
        }
    ASSERT_GE(switches.size(), 3u) << log;
    EXPECT_EQ(switches[0], "0 1");
    EXPECT_EQ(switches[1], "1 0");
    EXPECT_EQ(switches[2], "0 1") << "the keep-alive";
    EXPECT_EQ(chat.Wire().Accepted(), 1);
}

// ---- The system notice relay: a 5-star card drawn in the gacha (the lobby's gacha button, the rare
// tab's one-draw button, tapped) brings the world's notice of it to the player who drew it; it reaches
// the chat server as the same 367 bytes (sent once the chat has logged in), and its answer becomes a
// kept GET line with the card. CN_HOME, CN_INFO, CN_OUT as above.
TEST(ChatNoticeChild, DISABLED_Run)
{
    const std::string out = road::Env("CN_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    game::MenuMain* menu =
        road::OpenTheLobby(road::Env("CN_HOME"), road::Env("CN_INFO"), kRoadSeconds, kLoginSeconds, failure);
    ASSERT_NE(menu, nullptr) << failure;
    game::ChatNetworkManager* chat = game::ChatNetworkManager::get_Instance();
    // The chat logs in on the lobby's start; the draw comes after, as a person's would.
    ASSERT_TRUE(accept::RunPassesUntil([&] { return chat->IsConnected(); }, kChatSeconds)) << road::RoadLines();
    ASSERT_TRUE(lobbytaps::TapManagePageButton(menu, "BtnGacha")) << "no gacha button on the manage page";
    game::GachaScenePanel* screen = nullptr;
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            screen = game::GachaScenePanel::get_Instance();
            return brask::IsAlive(screen) && screen->get_gameObject()->get_activeInHierarchy();
        },
        kChatSeconds))
        << "the gacha button loaded no gacha screen\n"
        << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(30));
    ASSERT_TRUE(lobbytaps::TapNamed(screen->m_RareGachaTab.Get(), "Go1")) << "no one-draw button on the rare tab";
    game::ChatMessage* got = nullptr;
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            game::ChatNetworkManager::LineList* kept = chat->UnShowedMsg();
            for (int32_t i = 0; i < kept->get_Count(); ++i)
                if (kept->get_Item(i)->get_ChatSystemType() == game::eChatSystemType::GET &&
                    kept->get_Item(i)->get_ChatType() == game::eChatType::SYSTEM)
                    got = kept->get_Item(i).Get();
            return got != nullptr;
        },
        kChatSeconds))
        << "no GET line was kept (kept " << chat->UnShowedMsg()->get_Count() << ")\n"
        << road::RoadLines();
    road::WriteLines(out, "get",
                     {got->Card != nullptr ? std::to_string(got->Card->Id()) : "no card",
                      got->Nickname != nullptr ? got->Nickname->ToUTF8() : "-"});
}

TEST(ChatLobbyAcceptance, AGachaNoticeIsRelayedToTheChatAndComesBackAsAKeptCardLine)
{
    // The game server runs here: the account's gacha is set to bring a 5-star card on the next rare
    // draw, a state the content server program's world does not give, and the check reads the draw's
    // kind from the request's fields.
    road::LoopbackWorld world("chat-notice");
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::unique_ptr<servers::LoopbackGameServer> server = road::StartTheGameServer();
    ASSERT_NE(server, nullptr) << "the game port is held";
    servers::LoopbackChatServer chat(servers::LoopbackChatServer::kPort, testworld::Address());
    ASSERT_TRUE(chat.Listening()) << "the chat port is held";
    // The world's gacha, as the content server program serves it; the player's rare draws have
    // gone without a 5-star card so long that the next one brings one.
    servers::ServeTheTutorialScreens(*server);
    server->World().Transact([&] {
        servers::GachaState state = servers::ReadGachaState(server->World(), servers::kPlayerAccount);
        state.notLevel5 = servers::kPityDraws - 1;
        servers::WriteGachaState(server->World(), servers::kPlayerAccount, state);
    });
    const std::string out = testfolders::NewFolder("chat-notice-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("ChatNoticeChild.DISABLED_Run", "CN", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    // The card the draw brought: the newest the account holds; the draw's kind from its request.
    const std::vector<game::BasicCard> held = servers::HeldCardsOf(server->World(), servers::kPlayerAccount);
    ASSERT_FALSE(held.empty());
    const game::BasicCard drawn = held.back();
    const std::vector<std::vector<uint8_t>> draws = road::ReceivedFrames(*server, Id(MSG_COMMAND::CS_GACHA));
    ASSERT_EQ(draws.size(), 1u) << log;
    const auto* draw = game::CNetConverter::ByteArrayToObject<game::CS_Gacha>(draws[0].data(), draws[0].size(), 0);
    const servers::FrameBytes noticeFrame = servers::GachaGainNotice("Kesto", draw->type, drawn);

    const std::vector<servers::GameFrame> relays = chat.ReceivedOf(Id(MSG_COMMAND::S2S_SYSTEM_CHANNEL_MESSAGE));
    ASSERT_EQ(relays.size(), 1u) << log;
    EXPECT_EQ(relays[0].bytes.size(), 367u);
    EXPECT_EQ(relays[0].bytes, noticeFrame) << "the relay carries the notice's bytes";
    // Sent after the chat's login.
    const std::vector<servers::GameFrame> all = chat.Received();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0].id, Id(MSG_COMMAND::CS_SET_PLAYER));
    const std::vector<std::string> got = road::ReadLines(out, "get");
    ASSERT_EQ(got.size(), 2u) << log;
    EXPECT_EQ(got[0], std::to_string(drawn.iId));
    EXPECT_EQ(got[1], "Kesto");
}

// ---- A chat server that goes away and comes back: every connection dropped and the port closed is
// noticed at once; after the retries the lobby's marker stands still and the chat line tells of
// the failure; listening again, a line typed then arrives once, after the login; then a frame of
// 70,000 bytes opens the quit box while the game connection stays logged in. CD_HOME, CD_INFO,
// CD_OUT as above; the child writes "connected" once it has seen the chat open (the server drops it
// only then), "gave-up" when it has given up, and waits for "listening".
bool FileThere(const std::string& path)
{
    return std::filesystem::exists(path);
}

TEST(ChatDropChild, DISABLED_Run)
{
    const std::string out = road::Env("CD_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(
        road::StartAndLogInToTheLobby(road::Env("CD_HOME"), road::Env("CD_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    game::ChatNetworkManager* chat = game::ChatNetworkManager::get_Instance();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return chat->IsConnected(); }, kChatSeconds)) << road::RoadLines();
    // The chat screen, opened by the manage page's chat button while the chat is up: the line is
    // typed into it later, while the chat is down.
    ASSERT_TRUE(road::CloseTheDaysCalendar(road::kCalendarCloseSeconds));
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_TRUE(brask::IsAlive(menu));
    ASSERT_TRUE(lobbytaps::TapManagePageButton(menu, "BtnChat")) << "no chat button on the manage page";
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    game::ChatPanel* panel = brask::IsAlive(boxes) ? boxes->ChatPopup.Get() : nullptr;
    ASSERT_TRUE(accept::RunPassesUntil([&] { return screenaccept::Shown(panel); }, kChatSeconds))
        << "the chat screen did not open";
    // The server drops the connection once this side has seen it open (on a loaded machine the
    // login's passes could otherwise take past the drop): the next fixed update finds it closed.
    road::WriteLines(out, "connected", {"yes"});
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !chat->IsConnected(); }, 60.0));
    // The failure's line (its text in the tables' language), kept for the screen or (the screen being
    // open) in its list.
    const std::string failureLine = game::TextOf("ch_chat_message_error");
    const auto hasError = [&] {
        for (int32_t i = 0; i < chat->UnShowedMsg()->get_Count(); ++i)
            if (chat->UnShowedMsg()->get_Item(i)->Text().find(failureLine) != std::string::npos)
                return true;
        game::ChatPanel::RowList* rows = panel->get_ContentItems();
        for (int32_t i = 0; rows != nullptr && i < rows->get_Count(); ++i)
            if (game::ChatListItem* row = rows->get_Item(i);
                brask::IsAlive(row) && row->get_ChatMessage() != nullptr &&
                row->get_ChatMessage()->Text().find(failureLine) != std::string::npos)
                return true;
        return false;
    };
    ASSERT_TRUE(accept::RunPassesUntil(hasError, 60.0)) << "no failure line after the retries";
    ASSERT_TRUE(accept::RunPasses(3));
    KestoEngine::GameObject* marker = brask::IsAlive(menu) ? menu->ChatServerBroken.Get() : nullptr;
    game::TweenAlphaGroup* flash = marker != nullptr ? marker->GetComponent<game::TweenAlphaGroup>() : nullptr;
    road::WriteLines(out, "gave-up",
                     {marker == nullptr ? "none" : (marker->get_activeSelf() ? "shown" : "hidden"),
                      flash == nullptr ? "none" : (flash->get_enabled() ? "flashing" : "still"),
                      std::to_string(chat->m_nReconnectCount)});
    ASSERT_TRUE(accept::RunPassesUntil([&] { return FileThere(out + "/listening"); }, 60.0));
    // The write field tapped, the line typed on the device's keyboard and sent with its Done key:
    // the chat is down, so the line is kept for the connection the send starts.
    const int32_t keptBefore = chat->m_ReSendMsgList != nullptr ? chat->m_ReSendMsgList->get_Count() : 0;
    ASSERT_TRUE(screenaccept::Shown(panel)) << "the chat screen closed with the connection";
    ASSERT_TRUE(screenaccept::Tap(panel->m_Write->get_transform()));
    ASSERT_TRUE(accept::RunPassesUntil([] { return uikit::IsKeyboardShown(); }, kChatSeconds))
        << "the write field opened no keyboard";
    ASSERT_TRUE(uikit::TypeText("back again"));
    ASSERT_TRUE(accept::RunPasses(1));
    ASSERT_TRUE(uikit::TapBarButtonItem(UIBarButtonSystemItemDone));
    ASSERT_TRUE(accept::RunPasses(1));
    const bool sentAtOnce = chat->m_ReSendMsgList == nullptr || chat->m_ReSendMsgList->get_Count() == keptBefore;
    ASSERT_TRUE(accept::RunPassesUntil([&] { return chat->IsConnected(); }, kChatSeconds));
    game::AppBackButtonManager* back = game::AppBackButtonManager::get_Instance();
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            auto* box =
                brask::IsAlive(back) ? static_cast<game::MsgBoxYNBehaviour*>(back->MsgBoxNotice.Get()) : nullptr;
            return box != nullptr && box->IsShown() && box->get_DescID() != nullptr &&
                   box->get_DescID()->ToUTF8() == "error_network_3";
        },
        60.0))
        << "no quit box after the oversized frame";
    game::NetworkManager* game = game::NetworkManager::get_Instance();
    road::WriteLines(out, "end",
                     {sentAtOnce ? "sent at once" : "kept", chat->IsConnected() ? "chat open" : "chat closed",
                      game->IsConnected() && game->get_IsFormalLogined() ? "game logged in" : "game lost"});
}

TEST(ChatLobbyAcceptance, AChatServerThatGoesAwayIsRetriedReportedAndRejoinedAndAnOversizedFrameClosesOnlyTheChat)
{
    // The content server program's game world; the chat server is this test's, which goes away,
    // comes back and sends the oversized frame.
    road::LoopbackWorld world("chat-drop", {{"--no-chat-server"}});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("chat-drop-child");
    std::mutex guard;
    auto chat = std::make_unique<servers::LoopbackChatServer>(servers::LoopbackChatServer::kPort, testworld::Address());
    ASSERT_TRUE(chat->Listening()) << "the chat port is held";
    std::vector<servers::GameFrame> second;
    std::atomic<bool> stop{false};
    std::thread control([&] {
        const auto waitFor = [&](const std::function<bool()>& until) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
            while (!until() && !stop && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return until();
        };
        if (!waitFor([&] {
                std::lock_guard<std::mutex> lock(guard);
                return chat->ReceivedOf(Id(MSG_COMMAND::CS_TALK_SWITCH)).size() >= 2;
            }))
            return;
        if (!waitFor([&] { return FileThere(out + "/connected"); }))
            return;
        {
            // Every connection dropped and the port closed.
            std::lock_guard<std::mutex> lock(guard);
            chat.reset();
        }
        if (!waitFor([&] { return FileThere(out + "/gave-up"); }))
            return;
        {
            std::lock_guard<std::mutex> lock(guard);
            chat =
                std::make_unique<servers::LoopbackChatServer>(servers::LoopbackChatServer::kPort, testworld::Address());
        }
        road::WriteLines(out, "listening", {"yes"});
        if (!waitFor([&] {
                std::lock_guard<std::mutex> lock(guard);
                return !chat->ReceivedOf(Id(MSG_COMMAND::C2C_TALK)).empty();
            }))
            return;
        std::lock_guard<std::mutex> lock(guard);
        servers::FrameBytes huge = servers::LoopbackGameServer::ZeroFrame(Id(MSG_COMMAND::C2C_TALK));
        const int32_t size = 70000;
        std::memcpy(huge.data() + 2, &size, 4);
        chat->Push({huge});
    });
    const std::string home = world.Folder() + "/home";
    std::filesystem::create_directories(home);
    std::string log;
    const bool ended = road::RunChildToItsEnd("ChatDropChild.DISABLED_Run",
                                              {"CD_HOME=" + home, "CD_INFO=" + world.InfoPath(), "CD_OUT=" + out}, out,
                                              kChildSeconds, log);
    stop = true;
    control.join();
    ASSERT_TRUE(ended) << "the child did not end in time:\n" << log;
    const std::vector<std::string> gaveUp = road::ReadLines(out, "gave-up");
    ASSERT_EQ(gaveUp.size(), 3u) << log;
    EXPECT_EQ(gaveUp[0], "shown") << "the lobby's marker shows the chat is down";
    EXPECT_EQ(gaveUp[1], "still") << "and stands still once the retries are over";
    const std::vector<std::string> end = road::ReadLines(out, "end");
    ASSERT_EQ(end.size(), 3u) << log;
    EXPECT_EQ(end[0], "kept") << "the line waits for the connection";
    EXPECT_EQ(end[1], "chat closed");
    EXPECT_EQ(end[2], "game logged in");
    std::lock_guard<std::mutex> lock(guard);
    ASSERT_NE(chat, nullptr);
    const std::vector<servers::GameFrame> received = chat->Received();
    ASSERT_FALSE(received.empty()) << log;
    EXPECT_EQ(received[0].id, Id(MSG_COMMAND::CS_SET_PLAYER));
    size_t talks = 0;
    bool afterLogin = false;
    for (size_t i = 0; i < received.size(); ++i)
        if (received[i].id == Id(MSG_COMMAND::C2C_TALK))
        {
            ++talks;
            afterLogin = i > 0;
        }
    EXPECT_EQ(talks, 1u) << "the typed line arrives once";
    EXPECT_TRUE(afterLogin);
}

// ---- The guest bind in the running player: the platform's "guest" page gives the candidate uid,
// which reaches CS_GuestExistData; the member's data make the choice box show; its second button
// sends CS_GuestBind taking the member's data; the bind's success loads the login scene, and the
// next login is the member's. GB_HOME, GB_INFO, GB_OUT as above.
TEST(GuestBindChild, DISABLED_Run)
{
    const std::string out = road::Env("GB_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(
        road::StartAndLogInToTheLobby(road::Env("GB_HOME"), road::Env("GB_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    ASSERT_TRUE(road::CloseTheDaysCalendar(road::kCalendarCloseSeconds));
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_TRUE(brask::IsAlive(menu));
    // The home page's guest-bind button, tapped.
    ASSERT_TRUE(lobbytaps::TapHomeButton(menu, "BtnGuestBind")) << "no guest-bind button on the home page";
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    game::MsgBox2BtnBehaviour* choice = brask::IsAlive(boxes) ? boxes->MsgBox2Btn_dovra.Get() : nullptr;
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(accept::RunPassesUntil([&] { return choice->IsShown(); }, 60.0)) << "the choice box did not show\n"
                                                                                 << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(3));
    // Its second button, tapped: the member's data taken.
    ASSERT_TRUE(screenaccept::Tap(screenaccept::Child(choice, "Btn2nd")));
    // The bind's success: the login scene, where a tap on the screen (or on its member login, while
    // the login's buttons show) logs the member in, tapped as a person taps it every half second.
    game::NetworkManager* network = game::NetworkManager::get_Instance();
    // Seen on the login scene at the pass the login completes, or on the lobby it goes on to (a tap
    // runs passes of its own, during which the lobby may already have taken the login scene down).
    const auto loggedIn = [&] {
        game::LoginManager* login = game::LoginManager::get_Instance();
        return (login != nullptr || brask::IsAlive(game::MenuMain::instance.Get())) && network->get_IsFormalLogined();
    };
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    // The login of the guest stands until the bind's success has loaded the login scene anew.
    ASSERT_TRUE(accept::RunPassesUntil(
        [] { return !brask::IsAlive(game::MenuMain::instance.Get()) && game::LoginManager::get_Instance() != nullptr; },
        60.0))
        << "the bind's success loaded no login scene\n"
        << road::RoadLines();
    bool member = false;
    do
    {
        // The login is seen at the pass it completes, or on the lobby it reaches.
        if ((member = accept::RunPassesUntil(loggedIn, 0.5)))
            break;
        game::LoginManager* login = game::LoginManager::get_Instance();
        if (login != nullptr && !brask::IsAlive(game::MenuMain::instance.Get()) && !login->get_IsSendLoginMsg())
        {
            KestoEngine::Transform* memberLogin = screenaccept::Child(login->m_LoginBtns.Get(), "BtnMember");
            if (screenaccept::Shown(login->m_ScreenBtnObj.Get()))
            {
                ASSERT_TRUE(screenaccept::Tap(login->m_ScreenBtnObj->get_transform()));
            }
            else if (memberLogin != nullptr && screenaccept::Shown(memberLogin->get_gameObject()))
            {
                ASSERT_TRUE(screenaccept::Tap(memberLogin));
            }
        }
    } while (std::chrono::steady_clock::now() < giveUp);
    ASSERT_TRUE(member) << "no member login after the bind (profile fetches "
                        << game::GuestBindFlow::get_Instance()->m_BindProfileFetches << ", profile "
                        << (game::GuestBindFlow::get_Instance()->m_jsonBind != nullptr
                                ? game::GuestBindFlow::get_Instance()->m_jsonBind->ToUTF8()
                                : std::string("none"))
                        << ")\n"
                        << road::RoadLines();
    road::WriteLines(out, "bound", {game::PlayerAssetManager::get_Instance().AssetInfo().IsGuest ? "guest" : "member"});
}

TEST(ChatLobbyAcceptance, AGuestBindsToTheMembersDataAndLogsInAgainAsTheMember)
{
    // The game server runs here: the world holds an account of the platform member made for the
    // test, and the check reads which account each connection signed in to, which the content
    // server program's world does not tell.
    road::LoopbackWorld world("guest-bind");
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::unique_ptr<servers::LoopbackGameServer> server = road::StartTheGameServer();
    ASSERT_NE(server, nullptr) << "the game port is held";
    servers::LoopbackChatServer chat(servers::LoopbackChatServer::kPort, testworld::Address());
    // The platform's member has played before: the world holds an account of the member's uid,
    // whose data the guest may take.
    servers::AccountBasics member;
    member.nickname = "Member";
    const int64_t memberAccount = servers::MakeAccount(server->World(), member, servers::kLoopbackMemberUid);
    const std::string out = testfolders::NewFolder("guest-bind-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("GuestBindChild.DISABLED_Run", "GB", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    const std::vector<std::string> bound = road::ReadLines(out, "bound");
    std::string ids;
    for (const servers::GameFrame& f : server->Received())
        ids += std::to_string(f.id) + " ";
    ASSERT_EQ(bound.size(), 1u) << "the game server read: " << ids << "\n" << log;
    EXPECT_EQ(bound[0], "member");
    const std::vector<servers::GameFrame> received = server->Received();
    int exist = -1, bind = -1, memberLogin = -1;
    std::string candidate;
    for (size_t i = 0; i < received.size(); ++i)
    {
        const servers::GameFrame& f = received[i];
        if (f.id == Id(MSG_COMMAND::CS_GUEST_EXIST_DATA) && exist < 0)
        {
            exist = static_cast<int>(i);
            const auto* m =
                game::CNetConverter::ByteArrayToObject<game::CS_GuestExistData>(f.bytes.data(), f.bytes.size(), 0);
            candidate = std::string(m->new_uid.View());
        }
        if (f.id == Id(MSG_COMMAND::CS_GUEST_BIND) && bind < 0)
        {
            bind = static_cast<int>(i);
            const auto* m =
                game::CNetConverter::ByteArrayToObject<game::CS_GuestBind>(f.bytes.data(), f.bytes.size(), 0);
            EXPECT_EQ(m->choice_another_account, 1) << "the member's data are taken";
        }
        if (f.id == Id(MSG_COMMAND::CS_LOGIN) && bind >= 0 && memberLogin < 0)
        {
            memberLogin = static_cast<int>(i);
            const auto* m = game::CNetConverter::ByteArrayToObject<game::CS_Login>(f.bytes.data(), f.bytes.size(), 0);
            EXPECT_FALSE(m->isGuest);
            EXPECT_EQ(std::string(m->szID.View()), candidate);
        }
    }
    ASSERT_GE(exist, 0) << log;
    EXPECT_EQ(candidate, servers::kLoopbackMemberUid) << "the guest page's uid";
    ASSERT_GT(bind, exist);
    ASSERT_GT(memberLogin, bind);
    EXPECT_EQ(server->AccountOf(received[static_cast<size_t>(memberLogin)].connection), memberAccount)
        << "the member's login signs in to the member's account";
}
} // namespace
