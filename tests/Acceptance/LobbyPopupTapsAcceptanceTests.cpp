// Taps through the player's input on what stands over the lobby, in the running player on the content server
// program's world (a child process each, which writes what it saw to small files):
// - the chat screen's writer names: a line of a writer with a long name, tapped near the end of the name, opens the
//   writer's popup for that writer, as the link opens it; a tap on the line's words past the name opens nothing;
// - the one-year package box the lobby opens by itself at an arrival past the tutorial: while it stands its backdrop
//   takes a tap meant for a lobby button under it (the card menu's button reaches no card menu), the box stays open,
//   and its close button closes it; then the same tap reaches the lobby's button;
// - the screens over the lobby on backdrops of their own (the VIP store, the transfer market, the profile) and the
//   boxes and windows over it on see-through shades (the stamina refill's question, the starter package's box, the
//   chat), each opened by its buttons: over a lobby button under an empty spot of the backdrop or shade (none of the
//   screen's controls there) a touch does not reach the lobby's button, a tap there leaves the screen open, and the
//   screen's own close button closes it;
// - the lobby's card and shop sub-menus, which slide out over the lobby on a shade that leaves it live: under the
//   shade the button that opened a menu takes a tap and closes the menu, and the page strip's arrow takes one, changes
//   the page and closes the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/cards/CardManageSubMenu.h"
#include "game/lobby/MenuMain.h"
#include "game/network/ChatNetworkManager.h"
#include "game/player/ScreenServices.h" // LobbyScreen
#include "game/shop/ShopSubMenu.h"
#include "game/ui-widgets/boxes/ChatInfoPopups.h"
#include "game/ui-widgets/boxes/ChatPanel.h"
#include "game/social/ChatMessage.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYN_BuyBeginnerPackage.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ShopBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "scripting-api/rendering/Camera.h"
#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Acceptance/ShellTap.h"
#include "tests/Support/TestFolders.h"
#include "tests/Support/WorldAddress.h"
#include "tools/servers/LoopbackChatServer.h"
#include "zunda/TouchReach.h"
#include "zunda/ZundaTools.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using screenaccept::YesNo;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 150.0;
constexpr double kStepSeconds = 20.0;
// Virtual seconds for a window's slide, a list's fade or a box's arrival to end.
constexpr double kSettleSeconds = 2.0;
// The writer whose name is long: wider than the first hundred units past its start.
constexpr const char* kLongWriter = "Featherstonehaugh";
// How far inside the name's end the tap on it lands, and how far past it the tap on the line's words
// lands, and how far above the underline (on the letters), in the row's units.
constexpr float kInsideTheEnd = 8.0f;
constexpr float kPastTheEnd = 60.0f;
constexpr float kAboveTheLine = 8.0f;

void WaitVirtual(double seconds)
{
    const double from = uikit::GetClock().now();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return uikit::GetClock().now() >= from + seconds; }, 60.0));
}

// A tap through the screen at a point of the scene, as the camera that draws `layerOf`'s layer sees it.
bool TapAt(KestoEngine::Transform* layerOf, const KestoEngine::Vector3& world)
{
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(layerOf->get_gameObject()->get_layer());
    if (camera == nullptr)
        return false;
    const KestoEngine::Vector3 p = camera->WorldToScreenPoint(world);
    accept::TapScreenPixel(p.x, p.y, static_cast<float>(camera->get_pixelHeight()),
                           uikit::DeviceProfile{}.screen.scale);
    return accept::RunPasses(2);
}

// ---- The chat link.
game::ChatPanel* ChatScreen()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) ? boxes->ChatPopup.Get() : nullptr;
}

// The underline of the row whose line the long-named writer wrote: its first segment's line, or null.
KestoEngine::Transform* LongWritersLine(game::ChatPanel* panel)
{
    game::ChatPanel::RowList* rows = panel != nullptr ? panel->get_ContentItems() : nullptr;
    for (int32_t i = 0; rows != nullptr && i < rows->get_Count(); ++i)
    {
        game::ChatListItem* row = rows->get_Item(i);
        game::ChatMessage* line = row != nullptr ? row->get_ChatMessage() : nullptr;
        if (line == nullptr || line->Nickname == nullptr || line->Nickname->ToUTF8() != kLongWriter)
            continue;
        return row->get_transform()->Find(brask::String::New("0000/Line"));
    }
    return nullptr;
}

// Whether the writer's popup was opened: its back cover stands at once (the popup itself once the game server
// answers its search for the writer).
std::string WritersPopup(game::ChatPanel* panel)
{
    game::ChatUserInfoPopup* popup = panel->m_ChatUserInfoPopup.Get();
    return brask::IsAlive(popup) && screenaccept::Shown(popup->m_BackCover.Get()) ? "open" : "closed";
}

// ---- The child: logs in to the lobby, opens the chat with the long-named writer's line, taps past the name's end
// and then near it. CL_HOME is the device, CL_INFO the app's settings, CL_OUT the folder of the results.
TEST(ChatLinkTapChild, DISABLED_Run)
{
    const std::string out = Env("CL_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    game::MenuMain* menu = road::OpenTheLobby(Env("CL_HOME"), Env("CL_INFO"), kRoadSeconds, kLoginSeconds, failure);
    ASSERT_NE(menu, nullptr) << failure;
    game::ChatNetworkManager* chat = game::ChatNetworkManager::get_Instance();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return chat->IsConnected() && chat->UnShowedMsg()->get_Count() > 0; },
                                       kStepSeconds))
        << "the chat did not log in or kept no line\n"
        << road::RoadLines();
    ASSERT_TRUE(lobbytaps::TapManagePageButton(menu, "BtnChat")) << "no chat button on the manage page";
    ASSERT_TRUE(accept::RunPassesUntil([] { return LongWritersLine(ChatScreen()) != nullptr; }, kStepSeconds))
        << "the chat screen did not list the long-named writer's line";
    WaitVirtual(kSettleSeconds);
    game::ChatPanel* panel = ChatScreen();
    KestoEngine::Transform* line = LongWritersLine(panel);
    ASSERT_NE(line, nullptr);
    // The underline's length is its x scale; its segment (the line's parent) is not scaled.
    KestoEngine::Transform* segment = line->get_parent();
    const float length = line->get_localScale().x;
    const float letters = line->get_localPosition().y + kAboveTheLine;
    road::WriteLines(out, "name", {std::to_string(static_cast<int>(length))});

    ASSERT_TRUE(TapAt(line, segment->TransformPoint(length + kPastTheEnd, letters, 0.0f)));
    WaitVirtual(kSettleSeconds);
    const std::string past = WritersPopup(panel);
    ASSERT_TRUE(TapAt(line, segment->TransformPoint(length - kInsideTheEnd, letters, 0.0f)));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return WritersPopup(panel) != "closed"; }, kStepSeconds))
        << "the tap near the name's end opened no writer's popup";
    road::WriteLines(out, "taps", {past, WritersPopup(panel)});
}

// ---- The one-year package box.
KestoEngine::ZedaDurerurod* OneYearBox()
{
    game::LobbyScreen* lobby = game::LobbyScreen::get_Instance();
    KestoEngine::ZedaDurerurod* box = lobby != nullptr ? lobby->GetScreen("MsgBox1YearPackage") : nullptr;
    return brask::IsAlive(box) && screenaccept::Shown(box->get_gameObject()) ? box : nullptr;
}

// Whether a touch at the middle of the lobby's card menu button reaches that button.
std::string ButtonReached(KestoEngine::Transform* button)
{
    auto* box = button->GetComponent<KestoEngine::Collider>();
    KestoEngine::Camera* camera =
        box != nullptr ? zunda::ZundaTools::FindCameraForLayer(button->get_gameObject()->get_layer()) : nullptr;
    if (camera == nullptr)
        return "no button";
    const KestoEngine::Vector3 at = camera->WorldToScreenPoint(box->get_bounds().center());
    return YesNo(zunda::TouchReaches(box, KestoEngine::Vector3(at.x, at.y, 0.0f)));
}

// PB_HOME is the device, PB_INFO the app's settings, PB_OUT the folder of the results.
TEST(PackageBackdropChild, DISABLED_Run)
{
    const std::string out = Env("PB_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(
        road::StartAndLogInToTheLobby(Env("PB_HOME"), Env("PB_INFO"), kRoadSeconds, kLoginSeconds, failure, true))
        << failure;
    ASSERT_TRUE(accept::RunPassesUntil([] { return OneYearBox() != nullptr; }, kStepSeconds))
        << "the lobby opened no one-year box\n"
        << road::RoadLines();
    WaitVirtual(kSettleSeconds);
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_TRUE(brask::IsAlive(menu));
    KestoEngine::Transform* button = screenaccept::Child(menu->centerMenus.Get(), "BtnCardManage");
    ASSERT_NE(button, nullptr);
    // The card menu's first button, which shows as soon as the menu starts to slide in.
    KestoEngine::Transform* cardMenu = screenaccept::Child(menu->CardManageSubMenu.Get(), "Content/EnchantBtn");
    ASSERT_NE(cardMenu, nullptr);
    const std::string reachedUnder = ButtonReached(button);
    ASSERT_TRUE(screenaccept::Tap(button));
    WaitVirtual(kSettleSeconds);
    road::WriteLines(
        out, "under",
        {reachedUnder, YesNo(screenaccept::Shown(cardMenu->get_gameObject())), YesNo(OneYearBox() != nullptr)});

    // The box's close button closes it; the lobby's button then takes the same tap.
    KestoEngine::Transform* close = lobbytaps::Descendant(OneYearBox(), "BtnClose");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(screenaccept::Tap(close));
    ASSERT_TRUE(accept::RunPassesUntil([] { return OneYearBox() == nullptr; }, kStepSeconds))
        << "the close button left the box open";
    // The day's calendar the box stood over, closed in turn as a person closes it.
    ASSERT_TRUE(road::CloseTheDaysCalendar(road::kCalendarCloseSeconds)) << "the day's calendar stayed open";
    WaitVirtual(kSettleSeconds);
    const std::string reachedAfter = ButtonReached(button);
    ASSERT_TRUE(screenaccept::Tap(button));
    const bool opened =
        accept::RunPassesUntil([&] { return screenaccept::Shown(cardMenu->get_gameObject()); }, kStepSeconds);
    road::WriteLines(out, "after", {reachedAfter, YesNo(opened)});
}

// ---- The screens over the lobby on backdrops of their own (the VIP store from the battle page's shop, the transfer
// market from the manage page's market popup, the profile from the top bar's name) and on see-through shades (the
// stamina refill's question from the top bar's stamina, the starter package's box from the main page, the chat from
// the manage page).
enum class From
{
    MainPage,
    BattlePage,
    ManagePage,
    TopBar
};
struct OverLobby
{
    const char* name;
    const char* screen; // the lobby's property of the screen (LobbyScreen::GetScreen), or null for a box
    KestoEngine::ZedaDurerurod* (*box)(); // the box of the scene's boxes, when shown (null: a screen)
    From from;
    const char* open;  // the button that opens it, or the popup on the way
    const char* then;  // the popup's button that opens it (null: none)
    const char* close; // the screen's own button that closes it
};

// The box of the scene's boxes held by `Field`, when it is shown.
template <auto Field> KestoEngine::ZedaDurerurod* ShownBox()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    KestoEngine::ZedaDurerurod* box = brask::IsAlive(boxes) ? (boxes->*Field).Get() : nullptr;
    return brask::IsAlive(box) && screenaccept::Shown(box->get_gameObject()) ? box : nullptr;
}

constexpr OverLobby kOverLobby[] = {
    {"vip-store", "MsgBoxVipStore", nullptr, From::BattlePage, "BtnShop", "BtnVip", "BtnClose"},
    {"transfer-market", "TransferMarketPanel", nullptr, From::ManagePage, "BtnTransferMarket", "BtnGo", "BtnBack"},
    {"profile", "ProfileInfoPopup", nullptr, From::TopBar, "BtnNickName", nullptr, "BtnClose"},
    {"stamina-refill", nullptr, &ShownBox<&game::MsgBoxManager::MsgBoxYN_Shop>, From::TopBar, "BtnST", nullptr,
     "BtnNo"},
    {"starter-package", nullptr, &ShownBox<&game::MsgBoxManager::MsgBoxBuyBeginnerPackage>, From::MainPage,
     "BtnBeginnerPackage", nullptr, "BtnClose"},
    {"chat", nullptr, &ShownBox<&game::MsgBoxManager::ChatPopup>, From::ManagePage, "BtnChat", nullptr, "BtnClose"},
};

KestoEngine::ZedaDurerurod* ShownScreen(const char* property)
{
    game::LobbyScreen* lobby = game::LobbyScreen::get_Instance();
    KestoEngine::ZedaDurerurod* screen = lobby != nullptr ? lobby->GetScreen(property) : nullptr;
    return brask::IsAlive(screen) && screenaccept::Shown(screen->get_gameObject()) ? screen : nullptr;
}

// The row's screen or box, when it is shown.
KestoEngine::ZedaDurerurod* ShownScreen(const OverLobby& row)
{
    return row.box != nullptr ? row.box() : ShownScreen(row.screen);
}

// The object of the screen's level under the lobby's root of the sub-scenes (the screen's own object when it is
// none's): what holds the screen and its backdrop.
KestoEngine::Transform* LevelOf(KestoEngine::ZedaDurerurod* screen)
{
    KestoEngine::Transform* at = screen->get_transform();
    for (KestoEngine::Transform* up = at->get_parent(); up != nullptr; at = up, up = up->get_parent())
        if (up->get_name()->ToUTF8() == "MainSceneRoot")
            return at;
    return screen->get_transform();
}

// OL_HOME is the device, OL_INFO the app's settings, OL_OUT the folder of the results: a line for each screen, its
// name, whether a lobby button under an empty spot of its backdrop was found, whether a touch there reaches it,
// whether the screen stands after a tap there, and whether its own close button closes it.
TEST(OverLobbyBackdropChild, DISABLED_Run)
{
    const std::string out = Env("OL_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    game::MenuMain* menu = road::OpenTheLobby(Env("OL_HOME"), Env("OL_INFO"), kRoadSeconds, kLoginSeconds, failure);
    ASSERT_NE(menu, nullptr) << failure;
    std::vector<std::string> lines;
    for (const OverLobby& row : kOverLobby)
    {
        SCOPED_TRACE(row.name);
        // Each screen from the home page, as the page strip's arrows lead from there.
        if (menu->CurPage != game::eMAINPAGE::MAIN)
        {
            ASSERT_TRUE(screenaccept::Tap(lobbytaps::Descendant(menu, "HomeButton")));
            ASSERT_TRUE(accept::RunPassesUntil([&] { return menu->CurPage == game::eMAINPAGE::MAIN; }, kStepSeconds));
            WaitVirtual(kSettleSeconds);
        }
        bool opened = false;
        switch (row.from)
        {
            case From::MainPage: opened = screenaccept::Tap(lobbytaps::Descendant(menu, row.open)); break;
            case From::BattlePage: opened = lobbytaps::TapBattlePageButton(menu, row.open); break;
            case From::ManagePage: opened = lobbytaps::TapManagePageButton(menu, row.open); break;
            case From::TopBar: opened = screenaccept::Tap(lobbytaps::Descendant(menu, row.open)); break;
        }
        ASSERT_TRUE(opened) << "no " << row.open << " to tap";
        if (row.then != nullptr)
        {
            ASSERT_TRUE(accept::RunPassesUntil(
                [&] { return lobbytaps::ShownDescendant(menu, row.then) != nullptr || ShownScreen(row); },
                kStepSeconds));
            WaitVirtual(kSettleSeconds);
            ASSERT_TRUE(screenaccept::Tap(lobbytaps::ShownDescendant(menu, row.then))) << "no " << row.then;
        }
        ASSERT_TRUE(accept::RunPassesUntil([&] { return ShownScreen(row) != nullptr; }, kStepSeconds))
            << "the screen did not open\n"
            << road::RoadLines();
        WaitVirtual(kSettleSeconds);
        KestoEngine::ZedaDurerurod* screen = ShownScreen(row);
        ASSERT_NE(screen, nullptr);
        KestoEngine::Collider* button = lobbytaps::LobbyButtonUnderTheBackdrop(menu, LevelOf(screen));
        std::string reached = "-";
        if (button != nullptr)
        {
            reached = ButtonReached(button->get_transform());
            ASSERT_TRUE(screenaccept::Tap(button->get_transform()));
            WaitVirtual(kSettleSeconds);
        }
        const std::string stands = YesNo(ShownScreen(row) != nullptr);
        KestoEngine::Transform* close =
            ShownScreen(row) != nullptr ? lobbytaps::ShownDescendant(ShownScreen(row), row.close) : nullptr;
        ASSERT_NE(close, nullptr) << "no " << row.close;
        ASSERT_TRUE(screenaccept::Tap(close));
        const bool closed = accept::RunPassesUntil([&] { return ShownScreen(row) == nullptr; }, kStepSeconds);
        WaitVirtual(kSettleSeconds);
        lines.push_back(std::string(row.name) + " " + YesNo(button != nullptr) + " " + reached + " " + stands + " " +
                        YesNo(closed));
        // Written after each screen: a tap that went through to the lobby may leave the next one unreachable.
        road::WriteLines(out, "screens", lines);
    }
}

// ---- The lobby's card and shop sub-menus, which slide out over the lobby on a shade that leaves it live: the
// button that opened a menu, under its shade, closes it again (each toggles its menu), and the page strip's arrow
// under the shade changes the page, which closes the menu as it goes.
struct SubMenu
{
    const char* name;
    From from;          // the page its opener stands on: the card button's home page, the shop button's battle page
    const char* opener; // the lobby's button that toggles the menu
    bool leftArrow;     // the arrow under the shade that leaves the page: the left one, else the right one
    game::eMAINPAGE after;
};

constexpr SubMenu kSubMenus[] = {
    {"card-menu", From::MainPage, "BtnCardManage", true, game::eMAINPAGE::BATTLE},
    {"shop", From::BattlePage, "BtnShop", false, game::eMAINPAGE::MAIN},
};

// Whether the row's menu shows (its closing slide hides it when it ends).
bool SubMenuShown(game::MenuMain* menu, const SubMenu& row)
{
    if (row.from == From::MainPage)
        return screenaccept::Shown(menu->CardManageSubMenu->get_gameObject());
    return screenaccept::Shown(menu->ShopSubMenu->m_CategoryListObj.Get());
}

// SM_HOME is the device, SM_INFO the app's settings, SM_OUT the folder of the results: a line for each menu, its
// name, whether a touch at its opener's middle under the shade reaches the opener, whether a tap there closes the
// menu, then with the menu opened again whether a touch at the arrow's middle reaches the arrow, whether a tap there
// closes the menu and whether the page strip shows the page the arrow leads to.
TEST(SubMenuShadeChild, DISABLED_Run)
{
    const std::string out = Env("SM_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    game::MenuMain* menu = road::OpenTheLobby(Env("SM_HOME"), Env("SM_INFO"), kRoadSeconds, kLoginSeconds, failure);
    ASSERT_NE(menu, nullptr) << failure;
    std::vector<std::string> lines;
    for (const SubMenu& row : kSubMenus)
    {
        SCOPED_TRACE(row.name);
        const auto open = [&] {
            if (row.from == From::BattlePage)
                return lobbytaps::TapBattlePageButton(menu, row.opener);
            return lobbytaps::SlideToPage(menu, menu->rightArrow.Get(), game::eMAINPAGE::MAIN,
                                          menu->centerMenus.Get()) &&
                   screenaccept::Tap(screenaccept::Child(menu->centerMenus.Get(), row.opener));
        };
        const auto opened = [&] {
            const bool shown = accept::RunPassesUntil([&] { return SubMenuShown(menu, row); }, kStepSeconds);
            WaitVirtual(kSettleSeconds);
            return shown;
        };
        const auto closed = [&] {
            return YesNo(accept::RunPassesUntil([&] { return !SubMenuShown(menu, row); }, kStepSeconds));
        };
        ASSERT_TRUE(open()) << "no " << row.opener << " to tap";
        ASSERT_TRUE(opened()) << "the menu did not open\n" << road::RoadLines();
        KestoEngine::Transform* opener = screenaccept::Child(
            row.from == From::MainPage ? menu->centerMenus.Get() : menu->leftMenus.Get(), row.opener);
        ASSERT_NE(opener, nullptr);
        const std::string reachedOpener = ButtonReached(opener);
        ASSERT_TRUE(screenaccept::Tap(opener));
        const std::string closedByOpener = closed();
        WaitVirtual(kSettleSeconds);

        ASSERT_TRUE(screenaccept::Tap(opener));
        ASSERT_TRUE(opened()) << "the menu did not open again";
        KestoEngine::GameObject* arrow = row.leftArrow ? menu->leftArrow.Get() : menu->rightArrow.Get();
        const std::string reachedArrow = ButtonReached(arrow->get_transform());
        ASSERT_TRUE(screenaccept::Tap(arrow->get_transform()));
        const std::string closedByArrow = closed();
        const bool paged = accept::RunPassesUntil([&] { return menu->CurPage == row.after; }, kStepSeconds);
        WaitVirtual(kSettleSeconds);
        lines.push_back(std::string(row.name) + " " + reachedOpener + " " + closedByOpener + " " + reachedArrow + " " +
                        closedByArrow + " " + YesNo(paged));
        road::WriteLines(out, "menus", lines);
    }
}

// ---- The tests.
TEST(LobbyPopupTaps, ATapNearTheEndOfALongWritersNameOpensThatWritersPopupAndOnePastItNothing)
{
    road::LoopbackWorld world("chat-link-tap", {{"--no-chat-server"}});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    servers::LoopbackChatServer chat(servers::LoopbackChatServer::kPort, testworld::Address());
    ASSERT_TRUE(chat.Listening()) << "the chat port is held";
    chat.SetChannelLines({{kLongWriter, "see you all on the pitch tonight"}});
    const std::string out = testfolders::NewFolder("chat-link-tap-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("ChatLinkTapChild.DISABLED_Run", "CL", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    const std::vector<std::string> name = road::ReadLines(out, "name");
    ASSERT_EQ(name.size(), 1u) << log;
    EXPECT_GT(std::stoi(name[0]), 120) << "the name's underline runs the name's length";
    EXPECT_EQ(road::ReadLines(out, "taps"), (std::vector<std::string>{"closed", "open"}))
        << "a tap past the name opens nothing; one near its end opens the writer's popup\n"
        << log;
    EXPECT_EQ(world.Requests("CS_FRIEND_FIND").size(), 1u) << "the popup, opened once, looks the writer up once";
}

// Each screen's row: a lobby button under an empty spot of its backdrop or shade, no touch there reaching it, the
// screen standing after a tap there, its close button closing it.
TEST(LobbyPopupTaps, TheBackdropsOfTheScreensOverTheLobbyTakeTheTapsThatMissTheirControls)
{
    road::LoopbackWorld world("over-lobby-backdrops", road::GameWorld{});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("over-lobby-backdrops-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("OverLobbyBackdropChild.DISABLED_Run", "OL", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    std::vector<std::string> expected;
    for (const OverLobby& row : kOverLobby)
        expected.push_back(std::string(row.name) + " yes no yes yes");
    EXPECT_EQ(road::ReadLines(out, "screens"), expected)
        << "a tap on an empty spot of each screen's backdrop reaches no lobby button and leaves the screen open; its "
           "own button closes it\n"
        << log;
}

// Each sub-menu's row: under its shade the lobby stays live, its opener and the page strip's arrow each reached and
// each closing the menu, the arrow changing the page.
TEST(LobbyPopupTaps, TheSubMenusShadesLeaveTheLobbyLiveItsButtonsUnderThemCloseTheMenus)
{
    road::LoopbackWorld world("sub-menu-shades", road::GameWorld{});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("sub-menu-shades-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("SubMenuShadeChild.DISABLED_Run", "SM", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    std::vector<std::string> expected;
    for (const SubMenu& row : kSubMenus)
        expected.push_back(std::string(row.name) + " yes yes yes yes yes");
    EXPECT_EQ(road::ReadLines(out, "menus"), expected)
        << "under each menu's shade its opener and the page strip's arrow answer a tap; each closes the menu, the "
           "arrow changes the page\n"
        << log;
}

TEST(LobbyPopupTaps, TheOneYearBoxsBackdropTakesATapMeantForTheLobbyUntilItsCloseButtonClosesIt)
{
    road::LoopbackWorld world("package-backdrop", road::GameWorld{});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("package-backdrop-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("PackageBackdropChild.DISABLED_Run", "PB", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    EXPECT_EQ(road::ReadLines(out, "under"), (std::vector<std::string>{"no", "no", "yes"}))
        << "under the box the card menu's button is not reached, its tap opens no card menu, the box stands\n"
        << log;
    EXPECT_EQ(road::ReadLines(out, "after"), (std::vector<std::string>{"yes", "yes"}))
        << "with the box closed the same tap reaches the button and opens the card menu\n"
        << log;
}
} // namespace
