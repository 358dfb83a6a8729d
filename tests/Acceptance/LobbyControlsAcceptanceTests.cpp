// The lobby's own controls in the running player, each reached by taps through the player's touch
// input against the world the content server program serves: the manage page's market button
// (the right arrow, then the button) opens the market menu, whose GP scout opens the market with
// the world's line-up; the home page's direct market buttons lead to the manage page and open the
// market menu, or the event market; the attendance button opens the day's calendar; the notice
// and event buttons show the notice module's page, which asks the world's notice service; the
// beginner-package button opens the purchase box with the package's price; the manage page's gacha
// button opens the rare tab, whose carousel steps on to the next of its six banners by its arrow,
// the page dot following; the card menu's enchant button opens the enchant tab, where the lowest
// card chosen as the base shows its limit-break points and experience bars and a material tapped in
// brings its experience. One child process per control logs in to the lobby and writes what it saw
// to small files.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/cards/CardListUI.h"
#include "game/cards/CardListUIContent.h"
#include "game/cards/CardListUIContentCopy.h"
#include "game/cards/CardManageMain.h"
#include "game/cards/CardManagePopupUI.h"
#include "game/cards/CardStatCtrls.h"
#include "game/cards/EnchantTap.h"
#include "game/lobby/DailyEventPopup.h"
#include "game/lobby/FriendListPanel.h" // MenuFriendListItem
#include "game/lobby/MenuMain.h"
#include "game/login/QelPellowManager.h"
#include "game/shop/GachaSceneTab.h"
#include "game/shop/GachaScenePanel.h"
#include "game/shop/TransferMarketMenuPopup.h"
#include "game/shop/TransferMarketPanel.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYN_BuyBeginnerPackage.h"
#include "game/ui-widgets/card-views/InfiniteScrollBehaviour.h"
#include "game/ui-widgets/controls/LimitBreakInfoBehaviour.h"
#include "game/ui-widgets/effects/TabPageBehaviour.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "game/messages/MsgCommand.gen.h"
#include "zunda/TweenPosition.h"
#include "zunda/UISlider.h"
#include "zunda/UISprite.h"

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
// The gacha screen's page.
constexpr uint16_t kGachaPage = 205;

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
// service logs the forced request; with nothing to force the page closes again as soon as the
// answer is in). The module marks its page open at the tap, so the wait is for the answer's close,
// however long the request takes on a loaded machine.
std::vector<std::string> NoticePage(game::MenuMain* menu, const char* name)
{
    const bool pressed = TapHomeButton(menu, name);
    game::QelPellowManager* notices = game::QelPellowManager::get_Instance();
    const bool closed = pressed && notices != nullptr &&
                        accept::RunPassesUntil([&] { return !notices->get_IsPellowOpened(); }, kStepSeconds);
    return {YesNo(pressed), YesNo(closed)};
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

// The right arrow, then the manage page's button `name` once the page's menus have slid in.
bool TapManagePageButton(game::MenuMain* menu, const char* name)
{
    const bool arrow = accept::RunPassesUntil([&] { return AtRest(menu->rightArrow.Get()); }, kStepSeconds) &&
                       Tap(menu->rightArrow->get_transform());
    return arrow &&
           accept::RunPassesUntil(
               [&] { return menu->CurPage == game::eMAINPAGE::MANAGE && AtRest(menu->rightMenus.Get()); },
               kStepSeconds) &&
           accept::RunPasses(20) && Tap(Child(menu->rightMenus.Get(), name));
}

// The gacha screen's rare tab: its carousel of banners, stepped on by the arrow beside it, the
// page dot following the banner in front.
std::vector<std::string> GachaCarousel(game::MenuMain* menu)
{
    const bool pressed = TapManagePageButton(menu, "BtnGacha");
    game::GachaSceneTab* tab = nullptr;
    const bool shown = pressed && accept::RunPassesUntil(
                                      [&] {
                                          game::GachaScenePanel* screen = game::GachaScenePanel::get_Instance();
                                          if (!brask::IsAlive(screen) || !Shown(screen->m_RareGachaTab.Get()))
                                              return false;
                                          tab = screen->m_RareGachaTab->GetComponent<game::GachaSceneTab>();
                                          return tab != nullptr;
                                      },
                                      kStepSeconds * 2);
    game::InfiniteScrollBehaviour* carousel = shown ? tab->m_BannerScorll.Get() : nullptr;
    if (carousel == nullptr)
        return {YesNo(pressed), YesNo(shown), "no carousel"};
    accept::RunPasses(30);
    const int32_t before = carousel->get_CurIdx();
    const int32_t count = carousel->m_ObjList->get_Count();
    // The arrow's step: the banner after the one in front comes in, its dot alone lit.
    const bool tapped = Tap(Child(tab, "RightBtn"));
    const bool stepped =
        tapped && accept::RunPassesUntil([&] { return carousel->get_CurIdx() == (before + 1) % count; }, kStepSeconds);
    bool dotFollows = stepped && accept::RunPasses(10);
    for (int32_t i = 0; dotFollows && i < tab->m_SpotOnList->get_Count(); ++i)
        dotFollows = Shown(tab->m_SpotOnList->get_Item(i)->get_gameObject()) == (i == carousel->get_CurIdx());
    return {YesNo(pressed), YesNo(shown), std::to_string(count), YesNo(stepped), YesNo(dotFollows)};
}

// The base card's stat block on the enchant tab: its limit-break points (how many lit, of how
// many), whether its experience bars stand on the screen, and the experience the materials bring
// as the tab's label shows it.
std::vector<std::string> BaseStats(game::EnchantTap* tab)
{
    game::CardStatCtrls* stats = tab->m_BaseStatCtrls.Get();
    game::LimitBreakInfoBehaviour* points = stats->m_LimitBreak.Get();
    if (points == nullptr || stats->m_ExpectedExpProgressBar == nullptr || stats->m_ExpProgressBar == nullptr)
        return {"no stats"};
    int lit = 0;
    for (int32_t i = 0; i < points->m_LimitBreakPoints->get_Count(); ++i)
        lit += points->m_LimitBreakPoints->get_Item(i)->get_spriteName()->ToUTF8() == "limitBreak_point_sel" ? 1 : 0;
    const bool bars = Shown(stats->m_ExpectedExpProgressBar.Get()) && Shown(stats->m_ExpProgressBar.Get());
    return {std::to_string(lit) + "/" + std::to_string(points->m_LimitBreakPoints->get_Count()), YesNo(bars),
            std::to_string(tab->get_ExpectedExp())};
}

// The lobby's card button, the enchant tab, the list's card of the lowest level chosen as the base through its
// popup's main button, then another card tapped in as a material: the base card's limit-break
// points and experience bars drawn, and the material's experience expected.
std::vector<std::string> EnchantPreview(game::MenuMain* menu)
{
    // The home page's centre menu, once it has slid in; its card button opens the card menu, whose
    // enchant button loads the card screen on its enchant tab.
    const bool pressed = accept::RunPassesUntil([&] { return AtRest(menu->centerMenus.Get()); }, kStepSeconds) &&
                         Tap(Child(menu->centerMenus.Get(), "BtnCardManage"));
    KestoEngine::Transform* enchantBtn = Child(menu->CardManageSubMenu.Get(), "Content/EnchantBtn");
    const bool cardMenu =
        pressed && accept::RunPassesUntil(
                       [&] {
                           if (enchantBtn == nullptr || !Shown(enchantBtn->get_gameObject()))
                               return false;
                           auto* slide = menu->CardManageSubMenu->GetComponentInChildren<zunda::TweenPosition>();
                           return slide == nullptr || !slide->get_enabled();
                       },
                       kStepSeconds);
    game::CardManageMain* screen = nullptr;
    game::EnchantTap* tab = nullptr;
    const bool enchant = cardMenu && accept::RunPasses(20) && Tap(enchantBtn) &&
                         accept::RunPassesUntil(
                             [&] {
                                 screen = game::CardManageMain::get_Instance();
                                 tab = game::EnchantTap::get_Instance();
                                 return brask::IsAlive(screen) && brask::IsAlive(tab) && Shown(tab->get_gameObject());
                             },
                             kStepSeconds * 2);
    if (!enchant)
        return {YesNo(pressed), YesNo(cardMenu), YesNo(enchant)};
    game::CardListUI* list = screen->m_CardListUI.Get();
    auto entry = [&](int i) { return list->m_CardContentList->get_Item(i)->get_transform(); };
    // The card of the lowest level the list shows (the one the materials' experience moves
    // farthest), its popup's main button choosing it as the base.
    accept::RunPasses(60);
    int32_t lowest = 0;
    for (int32_t i = 1; i < list->m_CardContentList->get_Count(); ++i)
    {
        game::CardListUIContent* shown = list->m_CardContentList->get_Item(i).Get();
        game::CardListUIContent* best = list->m_CardContentList->get_Item(lowest).Get();
        if (Shown(shown) && shown->get_CardInfo() != nullptr &&
            (best->get_CardInfo() == nullptr || shown->get_CardInfo()->get_Lv() < best->get_CardInfo()->get_Lv()))
            lowest = i;
    }
    const bool popup = Tap(entry(lowest)) &&
                       accept::RunPassesUntil([&] { return Shown(tab->m_CardManagePopupUI.Get()); }, kStepSeconds);
    const bool base =
        popup && accept::RunPasses(30) && Tap(Child(tab->m_CardManagePopupUI.Get(), "Box/MainBtn")) &&
        accept::RunPassesUntil([&] { return tab->get_CurStep() == game::eEnchantStep::BASE_SELECT; }, kStepSeconds);
    std::vector<std::string> lines = {YesNo(pressed), YesNo(cardMenu), YesNo(enchant), YesNo(base)};
    if (!base)
        return lines;
    accept::RunPasses(30);
    for (const std::string& line : BaseStats(tab))
        lines.push_back(line);
    // The list's cards after the base, tapped in turn until one goes in as a material (a card of
    // the team, or one the rules refuse, stays out).
    bool material = false;
    for (int32_t i = 0; !material && i < list->m_CardContentList->get_Count(); ++i)
        material = i != lowest && Shown(entry(i)->get_gameObject()) && Tap(entry(i)) &&
                   accept::RunPassesUntil([&] { return tab->get_CurIdx() == 1; }, 2.0);
    lines.push_back(YesNo(material));
    accept::RunPasses(30);
    for (const std::string& line : BaseStats(tab))
        lines.push_back(line);
    return lines;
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
        {"GachaCarousel", GachaCarousel},
        {"EnchantPreview", EnchantPreview},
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
    const std::string name = std::string("lobby-controls-") + control.name;
    const std::unique_ptr<road::LoopbackWorld> world = std::make_unique<road::LoopbackWorld>(name, road::GameWorld{});
    ASSERT_TRUE(world->Ready()) << "the content server did not start: " << world->Log();
    const std::string out = testfolders::NewFolder(std::string("lobby-controls-child-") + control.name);
    std::string log;
    ASSERT_TRUE(world->RunChild("LobbyControlsChild.DISABLED_Run", "LC", out, kChildSeconds, log,
                                {std::string("LC_CONTROL=") + control.name}))
        << "the child did not end in time:\n"
        << log;
    EXPECT_EQ(road::ReadLines(out, "reached"), control.reached) << log;
    // The requests' ids in order, from the world's log.
    std::vector<uint16_t> sent;
    for (const std::string& request : world->RequestNames())
        for (uint16_t id : control.asked)
            if (request == game::MsgCommandName(id))
                sent.push_back(id);
    std::vector<uint16_t> asked;
    for (uint16_t id : sent)
        if (std::find(control.asked.begin(), control.asked.end(), id) != control.asked.end() &&
            std::find(asked.begin(), asked.end(), id) == asked.end())
            asked.push_back(id);
    EXPECT_EQ(asked, control.asked) << "the control's requests";
    if (control.logged != nullptr)
    {
        EXPECT_NE(world->Log().find(control.logged), std::string::npos) << world->Log();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, LobbyControl,
    ::testing::Values(
        // The manage page reached, the menu up, the market with its five drawn slots.
        Control{"ManagePageMarket", {"yes", "yes", "yes", "5"}, {kEventScoutInfo, kTransferMarket}},
        Control{"HomePageMarket", {"yes", "yes", "yes"}, {kEventScoutInfo}},
        Control{"HomePageEventMarket", {"yes", "yes", "yes"}, {kEventScoutInfo}},
        Control{"Attendance", {"yes", "yes"}, {}},
        // The forced notice page's request, answered by the world's notice service; the module
        // free again afterwards.
        Control{"Notices", {"yes", "yes"}, {}, "showtype -15 act \"button\""},
        Control{"Events", {"yes", "yes"}, {}, "showtype -15 act \"button\""},
        Control{"BeginnerPackage", {"yes", "yes", "yes"}, {}},
        // The rare tab's six banners, the arrow's step, the dot following.
        Control{"GachaCarousel", {"yes", "yes", "6", "yes", "yes"}, {kGachaPage}},
        // The base card's points (none lit) and bars; the experience a played
        // level-10 material of the base's element brings: 1.5 x (24051 / 3 +
        // (10 x 10 + 0) x 10), its row without a base of its own.
        Control{"EnchantPreview", {"yes", "yes", "yes", "yes", "0/5", "yes", "0", "yes", "0/5", "yes", "13525"}, {}}),
    [](const ::testing::TestParamInfo<Control>& info) { return std::string(info.param.name); });
} // namespace
