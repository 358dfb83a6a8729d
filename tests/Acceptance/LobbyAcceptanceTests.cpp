// The lobby in the running player, after the login road on the loopback world: the loading scene,
// then "main" on its main page, only page2 shown and drawn; the main page's three requests (the
// notices, the default package, the boss points) go out once on the start, not again when the
// player comes back to the main page within the minute, and once more when the player comes back
// after it. The player runs in a child process (the harness launches one player per process); the
// test reads what the child wrote and what the loopback game server received.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/core/OptionManager.h"
#include "game/lobby/MainPage.h"
#include "game/lobby/MenuMain.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/Records.gen.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/services/Application.h"
#include "tests/Acceptance/ChildTestProcess.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LoopbackChildSuite.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/ContentServerProcess.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/MatchFixture.h"
#include "tools/servers/LoopbackGameServer.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
using game::MSG_COMMAND;
using Bytes = std::vector<uint8_t>;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 110.0;
constexpr uint16_t kTutorialDone = 10000;
// The low rate the child runs the lobby at: the minute passes in 600 passes.
constexpr int32_t kFramesPerSecond = 10;
constexpr int kSettlePasses = 2 * kFramesPerSecond;
// Past the main page's minute between two rounds of its requests.
constexpr double kMinuteSeconds = 61.0;

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The page the lobby stands on and the page roots shown, one line.
std::string PageLine(game::MenuMain* menu)
{
    std::string line = std::to_string(static_cast<int>(menu->CurPage));
    if (game::MainPage* pages = menu->pageObj->GetComponent<game::MainPage>())
        for (KestoEngine::GameObject* page : {pages->page1.Get(), pages->page2.Get(), pages->page3.Get()})
            if (page != nullptr && page->get_activeSelf())
                line += " " + page->get_name()->ToUTF8();
    return line;
}

// A pixel of the last presented frame near the bottom, left of the centre, where neither page has
// a widget of its own: "r g b".
std::string ProbeLine()
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (frame == nullptr || frame->width == 0)
        return "none";
    const uint8_t* p = frame->pixel(frame->width / 4, frame->height * 19 / 20);
    return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
}

// ---- The child: starts the player, logs in to the lobby and turns its pages. LOBBY_HOME is the
// device, LOBBY_INFO the app's settings, LOBBY_OUT the folder of the results.
TEST(LobbyChild, DISABLED_Run)
{
    const std::string out = Env("LOBBY_OUT");
    ASSERT_FALSE(out.empty());
    ::setenv("KESTO_HOME", Env("LOBBY_HOME").c_str(), 1);
    std::ifstream infoFile(Env("LOBBY_INFO"), std::ios::binary);
    std::stringstream info;
    info << infoFile.rdbuf();
    ASSERT_TRUE(road::LaunchOnTheLoopbackWorld(info.str())) << "the player did not start";
    ASSERT_TRUE(road::ReachTheLoginScene(kRoadSeconds)) << road::RoadLines();
    ASSERT_TRUE(road::LogInToTheLobby(kLoginSeconds)) << road::RoadLines();
    KestoEngine::Application::set_targetFrameRate(kFramesPerSecond);
    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_NE(menu, nullptr);
    road::WriteLines(out, "start", {PageLine(menu), ProbeLine()});
    road::WriteLines(out, "language",
                     {std::to_string(static_cast<int>(game::OptionManager::get_Instance()->get_KnownLanguage()))});

    // To the next page and back, within the minute.
    auto turn = [&](bool right) {
        if (right)
            menu->RightArrowClick();
        else
            menu->LeftArrowClick();
        return accept::RunPasses(kSettlePasses);
    };
    ASSERT_TRUE(turn(true));
    const std::string away = PageLine(menu);
    ASSERT_TRUE(turn(false));
    road::WriteLines(out, "back", {away, PageLine(menu)});

    // Past the main page's minute: away and back once more.
    ASSERT_TRUE(road::RunUntilTime(KestoEngine::Time::get_time() + kMinuteSeconds));
    ASSERT_TRUE(turn(true));
    const std::string awayLater = PageLine(menu);
    ASSERT_TRUE(turn(false));
    road::WriteLines(out, "later", {awayLater, PageLine(menu)});

    // The battle page, drawn in its own colour where the main page's was.
    ASSERT_TRUE(turn(false));
    road::WriteLines(out, "battle", {PageLine(menu), ProbeLine()});
    road::WriteLines(out, "done", {"yes"});
}

// ---- The test.
class LobbyAcceptance : public accept::LoopbackChildSuite
{
protected:
    static void SetUpTestSuite() { StartContent("lobby"); }
    static void TearDownTestSuite() { StopContent(); }
};

TEST_F(LobbyAcceptance, TheLobbyOpensOnItsMainPageAndAsksForItsNoticesAtMostOnceAMinute)
{
    ASSERT_TRUE(s_Ready) << "the content server did not start: " << (s_Content ? s_Content->Log() : "");
    server = std::make_unique<servers::LoopbackGameServer>(servers::LoopbackGameServer::kPort);
    ASSERT_TRUE(server->Listening()) << "the game port is held";
    server->SetPlayerNickName("Kesto");
    server->SetPlayerTutorial(kTutorialDone);
    server->SetHeldCards(content::matchfixture::HeldRecords(), {content::matchfixture::HeldTeamRecord()});
    road::AnswerTheLobbysRequests(*server);
    const std::string out = testfolders::NewFolder("lobby-child");
    const std::string home = *s_Folder + "/home";
    std::filesystem::create_directories(home);
    accept::ChildTestProcess child("LobbyChild.DISABLED_Run",
                                   {"LOBBY_HOME=" + home, "LOBBY_INFO=" + *s_Folder + "/Info.json", "LOBBY_OUT=" + out},
                                   out + "/child.log");
    ASSERT_TRUE(child.Started());
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(kChildSeconds);
    while (child.Running() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_FALSE(child.Running()) << "the child did not end in time:\n" << child.Log();
    ASSERT_EQ(road::ReadLines(out, "done"), std::vector<std::string>{"yes"}) << child.Log();

    // The main page (1) alone, drawn in the main page's green; the battle page (0) in its red.
    const std::vector<std::string> start = road::ReadLines(out, "start");
    ASSERT_EQ(start.size(), 2u);
    EXPECT_EQ(start[0], "1 page2");
    const std::array<int, 3> main = Rgb(start[1]);
    EXPECT_GT(main[1], main[0]) << start[1];
    EXPECT_GT(main[1], 60) << start[1];
    EXPECT_EQ(road::ReadLines(out, "back"), (std::vector<std::string>{"2 page3", "1 page2"}));
    EXPECT_EQ(road::ReadLines(out, "later"), (std::vector<std::string>{"2 page3", "1 page2"}));
    const std::vector<std::string> battle = road::ReadLines(out, "battle");
    ASSERT_EQ(battle.size(), 2u);
    EXPECT_EQ(battle[0], "0 page1");
    const std::array<int, 3> red = Rgb(battle[1]);
    EXPECT_GT(red[0], red[1]) << battle[1];

    // One round of the three requests on the start, none on the return within the minute, one
    // more on the return after it.
    const std::vector<std::string> language = road::ReadLines(out, "language");
    ASSERT_EQ(language.size(), 1u);
    const uint8_t lang = static_cast<uint8_t>(std::stoi(language[0]));
    EXPECT_EQ(Of(MSG_COMMAND::CS_DISPLAY), (std::vector<Bytes>(2, Bytes{0xAA, 0x00, 0x07, 0x00, 0x00, 0x00, lang})));
    EXPECT_EQ(Of(MSG_COMMAND::CS_DEFAULT_PACKAGE), (std::vector<Bytes>(2, Bytes{0x07, 0x01, 0x06, 0x00, 0x00, 0x00})));
    EXPECT_EQ(Of(MSG_COMMAND::CS_REQUEST_BOSSMILEAGE),
              (std::vector<Bytes>(2, Bytes{0x3D, 0x01, 0x06, 0x00, 0x00, 0x00})));
}
} // namespace
