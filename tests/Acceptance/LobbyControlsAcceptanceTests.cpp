// The lobby's own controls in the running player, each reached by taps through the player's touch
// input against the world the content server program serves: the manage page's market button
// (the right arrow, then the button) opens the market menu, whose GP scout opens the market with
// the world's line-up; the home page's direct market buttons lead to the manage page and open the
// market menu, or the event market; the attendance button opens the day's calendar; the notice
// and event buttons show the notice module's page, which asks the world's notice service; the
// beginner-package button opens the purchase box with the package's price. One child process per
// control logs in to the lobby and writes what it saw to small files.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/lobby/DailyEventPopup.h"
#include "game/lobby/FriendListPanel.h" // MenuFriendListItem
#include "game/lobby/MenuMain.h"
#include "game/login/QelPellowManager.h"
#include "game/shop/TransferMarketMenuPopup.h"
#include "game/shop/TransferMarketPanel.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYN_BuyBeginnerPackage.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/TransferMarketReplies.h"
#include "zunda/TweenPosition.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using screenaccept::Child;
using screenaccept::Shown;
using screenaccept::Tap;
using screenaccept::YesNo;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 100.0;
constexpr double kStepSeconds = 10.0;
// The requests of the market's line-up: the event scout's information, then the normal market.
constexpr uint16_t kEventScoutInfo = 319;
constexpr uint16_t kTransferMarket = 102;

// Whether the object's slide (its TweenPosition) has come to rest, so that a tap finds it where
// a person sees it.
bool AtRest(KestoEngine::GameObject* go)
{
    if (!Shown(go))
        return false;
    auto* slide = go->GetComponent<zunda::TweenPosition>();
    return slide == nullptr || !slide->get_enabled();
}

// The home page's button `name` (under the controls shown only there), tapped once it stands.
bool TapHomeButton(game::MenuMain* menu, const char* name)
{
    KestoEngine::Transform* button = Child(menu->MainPageCtrls.Get(), name);
    if (button == nullptr || !accept::RunPassesUntil([&] { return Shown(button->get_gameObject()); }, kStepSeconds))
        return false;
    return Tap(button);
}

// The market menu up, both of its boxes shown and its information in.
bool MarketMenuUp(game::MenuMain* menu)
{
    game::TransferMarketMenuPopup* popup = menu->TransMarketPopup.Get();
    return brask::IsAlive(popup) && Shown(popup->m_GPInfoBox.Get()) && Shown(popup->m_EVInfoBox.Get()) &&
           !popup->m_IsWaiting;
}

// The market screen shown on `type` with its first slot drawn, or null.
game::TransferMarketPanel* MarketShown(game::MenuMain* menu, game::eTransferMarketType type)
{
    auto* panel = brask::Cast<game::TransferMarketPanel>(menu->Slot("TransferMarketPanel"));
    if (!brask::IsAlive(panel) || !Shown(panel->get_gameObject()) || panel->m_CurType != type)
        return nullptr;
    return type == game::eTransferMarketType::EVENT || Shown((*panel->m_PlayerListItems)[0]->get_gameObject())
               ? panel
               : nullptr;
}

// The shown slots of the market screen.
int ShownSlots(game::TransferMarketPanel* panel)
{
    int shown = 0;
    for (size_t i = 0; i < panel->m_PlayerListItems->Length(); ++i)
        shown += Shown((*panel->m_PlayerListItems)[i]->get_gameObject()) ? 1 : 0;
    return shown;
}

// Each control's road from the lobby, its results as lines.
using Road = std::function<std::vector<std::string>(game::MenuMain*)>;

std::vector<std::string> ManagePageMarket(game::MenuMain* menu)
{
    // The right arrow, then the manage page's market button once the page's menu has slid in.
    const bool arrow = accept::RunPassesUntil([&] { return AtRest(menu->rightArrow.Get()); }, kStepSeconds) &&
                       Tap(menu->rightArrow->get_transform());
    const bool page =
        arrow &&
        accept::RunPassesUntil(
            [&] { return menu->CurPage == game::eMAINPAGE::MANAGE && AtRest(menu->rightMenus.Get()); }, kStepSeconds);
    const bool pressed = page && accept::RunPasses(20) && Tap(Child(menu->rightMenus.Get(), "BtnTransferMarket"));
    const bool up = pressed && accept::RunPassesUntil([&] { return MarketMenuUp(menu); }, kStepSeconds);
    // The menu's GP scout: the market screen with the world's line-up.
    const bool scout = up && accept::RunPasses(30) && Tap(Child(menu->TransMarketPopup->m_GPInfoBox.Get(), "BtnGo"));
    game::TransferMarketPanel* panel = nullptr;
    const bool market =
        scout &&
        accept::RunPassesUntil(
            [&] { return (panel = MarketShown(menu, game::eTransferMarketType::NORMAL)) != nullptr; }, kStepSeconds);
    if (market)
        accept::RunPasses(30);
    return {YesNo(page), YesNo(up), YesNo(market), std::to_string(market ? ShownSlots(panel) : 0)};
}

std::vector<std::string> HomePageMarket(game::MenuMain* menu)
{
    const bool pressed = TapHomeButton(menu, "BtnDirectMarket");
    const bool up = pressed && accept::RunPassesUntil([&] { return MarketMenuUp(menu); }, kStepSeconds * 2);
    return {YesNo(pressed), YesNo(menu->CurPage == game::eMAINPAGE::MANAGE), YesNo(up)};
}

std::vector<std::string> HomePageEventMarket(game::MenuMain* menu)
{
    const bool pressed = TapHomeButton(menu, "BtnDirectEventMarket");
    const bool market = pressed && accept::RunPassesUntil(
                                       [&] { return MarketShown(menu, game::eTransferMarketType::EVENT) != nullptr; },
                                       kStepSeconds * 2);
    return {YesNo(pressed), YesNo(menu->CurPage == game::eMAINPAGE::MANAGE), YesNo(market)};
}

std::vector<std::string> Attendance(game::MenuMain* menu)
{
    const bool pressed = TapHomeButton(menu, "BtnDailyEvent");
    game::DailyEventPopup* calendar = menu->m_DailyEventPopup.Get();
    const bool shown = pressed && accept::RunPassesUntil([&] { return Shown(calendar); }, kStepSeconds);
    return {YesNo(pressed), YesNo(shown)};
}

// The notice module asked, by the button `name`, to show its notices at once (the world's notice
// service logs the forced request; with nothing to force the page closes again at once).
std::vector<std::string> NoticePage(game::MenuMain* menu, const char* name)
{
    const bool pressed = TapHomeButton(menu, name);
    if (pressed)
        accept::RunPasses(60);
    game::QelPellowManager* notices = game::QelPellowManager::get_Instance();
    return {YesNo(pressed), YesNo(notices != nullptr && !notices->get_IsPellowOpened())};
}

std::vector<std::string> BeginnerPackage(game::MenuMain* menu)
{
    const bool pressed = TapHomeButton(menu, "BtnBeginnerPackage");
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    game::MsgBoxYN_BuyBeginnerPackage* box =
        brask::IsAlive(boxes) ? brask::Cast<game::MsgBoxYN_BuyBeginnerPackage>(boxes->MsgBoxBuyBeginnerPackage.Get())
                              : nullptr;
    const bool shown = pressed && box != nullptr && accept::RunPassesUntil([&] { return Shown(box); }, kStepSeconds);
    return {YesNo(pressed), YesNo(shown), YesNo(shown && box->m_HasPackagePrice)};
}

const std::map<std::string, Road>& Roads()
{
    static const std::map<std::string, Road> roads = {
        {"ManagePageMarket", ManagePageMarket},
        {"HomePageMarket", HomePageMarket},
        {"HomePageEventMarket", HomePageEventMarket},
        {"Attendance", Attendance},
        {"Notices", [](game::MenuMain* menu) { return NoticePage(menu, "BtnNotice"); }},
        {"Events", [](game::MenuMain* menu) { return NoticePage(menu, "BtnEvent"); }},
        {"BeginnerPackage", BeginnerPackage},
    };
    return roads;
}

// ---- The child. LC_HOME is the device, LC_INFO the app's settings, LC_OUT the results' folder,
// LC_CONTROL the control it reaches.
TEST(LobbyControlsChild, DISABLED_Run)
{
    const std::string out = Env("LC_OUT");
    ASSERT_FALSE(out.empty());
    const auto road = Roads().find(Env("LC_CONTROL"));
    ASSERT_NE(road, Roads().end()) << "no control " << Env("LC_CONTROL");
    std::string failure;
    game::MenuMain* menu = road::OpenTheLobby(Env("LC_HOME"), Env("LC_INFO"), kRoadSeconds, kLoginSeconds, failure);
    ASSERT_NE(menu, nullptr) << failure;
    ASSERT_TRUE(accept::RunPasses(30));
    road::WriteLines(out, "reached", road->second(menu));
    labelaccept::SavePresentedFrame(out + "/control.png");
}

// ---- The test: one control per case, what its child saw and the requests the world answered.
struct Control
{
    const char* name;
    std::vector<std::string> reached;
    // The game server's requests the control must have sent, in the order of their first sending.
    std::vector<uint16_t> asked;
    // A line of the content server's log its page must have brought.
    const char* logged = nullptr;
};

class LobbyControl : public ::testing::TestWithParam<Control>
{
};

TEST_P(LobbyControl, OpensItsScreenByTapsAgainstTheWorld)
{
    const Control& control = GetParam();
    road::LoopbackWorld world(std::string("lobby-controls-") + control.name);
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::unique_ptr<servers::LoopbackGameServer> server = road::StartTheGameServer();
    ASSERT_NE(server, nullptr) << "the game port is held";
    // As the content server program serves the market.
    servers::ServeTheTransferMarket(*server);
    const std::string out = testfolders::NewFolder(std::string("lobby-controls-child-") + control.name);
    std::string log;
    ASSERT_TRUE(world.RunChild("LobbyControlsChild.DISABLED_Run", "LC", out, kChildSeconds, log,
                               {std::string("LC_CONTROL=") + control.name}))
        << "the child did not end in time:\n"
        << log;
    EXPECT_EQ(road::ReadLines(out, "reached"), control.reached) << log;
    std::vector<uint16_t> asked;
    for (const servers::GameFrame& frame : server->Received())
        for (uint16_t id : control.asked)
            if (frame.id == id && std::find(asked.begin(), asked.end(), id) == asked.end())
                asked.push_back(id);
    EXPECT_EQ(asked, control.asked) << "the control's requests";
    if (control.logged != nullptr)
    {
        EXPECT_NE(world.Log().find(control.logged), std::string::npos) << world.Log();
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, LobbyControl,
                         ::testing::Values(
                             // The manage page reached, the menu up, the market with its five drawn slots.
                             Control{
                                 "ManagePageMarket", {"yes", "yes", "yes", "5"}, {kEventScoutInfo, kTransferMarket}},
                             Control{"HomePageMarket", {"yes", "yes", "yes"}, {kEventScoutInfo}},
                             Control{"HomePageEventMarket", {"yes", "yes", "yes"}, {kEventScoutInfo}},
                             Control{"Attendance", {"yes", "yes"}, {}},
                             // The forced notice page's request, answered by the world's notice service; the module
                             // free again afterwards.
                             Control{"Notices", {"yes", "yes"}, {}, "showtype -15 act \"button\""},
                             Control{"Events", {"yes", "yes"}, {}, "showtype -15 act \"button\""},
                             Control{"BeginnerPackage", {"yes", "yes", "yes"}, {}}),
                         [](const ::testing::TestParamInfo<Control>& info) { return std::string(info.param.name); });
} // namespace
