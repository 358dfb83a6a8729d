// The lobby in the running player, after the login road on the content server program's own game world (its account at
// home level 4): the loading scene, then "main" on its main page, only page2 shown and drawn; the main page's three
// requests (the notices, the default package, the boss points) go out once on the start, not again when the player
// comes back to the main page within the minute, and once more when the player comes back after it. On the battle page
// at home level 4, three of the four content buttons are drawn locked and their taps do nothing; a match row of cost 10
// tapped with 9 stamina points offers the stamina shop, whose yes sends one refill request, and with 10 it records
// where the play starts and reaches its list. And from the login scene's box tree with no lobby, a cash shortage's yes
// loads the lobby, whose start opens the shop's cash page once. The arrows, buttons, rows and boxes are tapped through
// the screen. Each player runs in a child process (the harness launches one player per process); the tests read what
// the children wrote and what the world's log tells of the requests its game server took.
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
#include "game/dbmanager/DBManager.h"
#include "game/modes/LobbyNames.h"
#include "game/lobby/MainPage.h"
#include "game/modes/MenuContent.h"
#include "game/lobby/MenuContents.h"
#include "game/lobby/MenuMain.h"
#include "game/modes/MenuMatchListItem.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/Records.gen.h"
#include "game/modes/GameList.h"
#include "game/player/MatchManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/shop/ShopSubMenu.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYN_ShopBehaviour.h"
#include "game/ui-widgets/boxes/MsgOverScenesManager.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Application.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/ChildTestProcess.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/MatchFixture.h"
#include "zunda/TweenPosition.h"
#include "zunda/UILabel.h"
#include "scripting-api/rendering/Camera.h"
#include "zunda/ZundaTools.h"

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
constexpr double kChildSeconds = 240.0;
// The home level the server gives the player: the special matches, the colosseum and the league
// are still locked.
constexpr uint16_t kHomeLevel = 4;
// The match row's stamina cost, and the chapter it belongs to.
constexpr int32_t kMatchCost = 10;
constexpr int32_t kChapterId = 301;
// How far a glyph's pixels stand out from what is beside them, to count as drawn.
constexpr int kInkMargin = 40;
// The low rate the child runs the lobby at: the minute passes in 600 passes.
constexpr int32_t kFramesPerSecond = 10;
constexpr int kSettlePasses = 2 * kFramesPerSecond;
// Past the main page's minute between two rounds of its requests.
constexpr double kMinuteSeconds = 61.0;
// Wall seconds a reply's box is given to open or to close.
constexpr double kBoxSeconds = 10.0;

using fullmatchroad::Env;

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

double ScreenScale()
{
    return uikit::DeviceProfile{}.screen.scale;
}

bool Tap(KestoEngine::GameObject* go)
{
    return go != nullptr && battleaccept::TapOn(go->get_transform(), ScreenScale()) && accept::RunPasses(kSettlePasses);
}

bool TapChild(KestoEngine::Component* owner, const char* name)
{
    KestoEngine::Transform* child = owner != nullptr ? owner->get_transform()->Find(brask::String::New(name)) : nullptr;
    return child != nullptr && Tap(child->get_gameObject());
}

// "<glyphs with ink>/<glyphs>" of a label in the last presented frame: lighter than beside them
// for a light text, darker for a dark one; beside them is the pixel left of each glyph, or the
// pixel under `behind` (a point of the label's parent, in its units) when given.
std::string InkLine(zunda::UILabel* label, const KestoEngine::Vector3* behind = nullptr)
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (frame == nullptr || label == nullptr)
        return "none";
    const KestoEngine::Color colour = label->get_color();
    const bool dark = colour.r + colour.g + colour.b < 1.5f;
    const unsigned char* background = nullptr;
    std::array<unsigned char, 4> shade{};
    if (behind != nullptr)
    {
        KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(label->get_gameObject()->get_layer());
        if (camera == nullptr)
            return "no camera";
        const KestoEngine::Vector3 p =
            camera->WorldToScreenPoint(label->get_transform()->get_parent()->TransformPoint(*behind));
        shade = labelaccept::PresentedPixel(static_cast<int>(p.x), static_cast<int>(p.y));
        background = shade.data();
    }
    const std::vector<int> ink = labelaccept::GlyphInk(*frame, label, background, kInkMargin, dark);
    const auto inked = std::count_if(ink.begin(), ink.end(), [](int pixels) { return pixels > 0; });
    return std::to_string(inked) + "/" + std::to_string(ink.size());
}

std::string Text(zunda::UILabel* label)
{
    return label != nullptr && label->get_text() != nullptr ? label->get_text()->ToUTF8() : "";
}

// Whether the normal game list took that match row (a row's tap hands itself to the list).
std::string RowTaken(game::MenuMain* menu, game::MenuMatchListItem* item)
{
    KestoEngine::GameObject* child = menu->GameListChild(game::eCONTENT::NORMAL);
    game::GameList* list = child != nullptr ? child->GetComponent<game::GameList>() : nullptr;
    if (list == nullptr || list->MatchListItem.Get() == nullptr)
        return "the list has no row";
    return list->MatchListItem.Get() == item ? "the normal list took the row" : "the list has another row";
}

// The content the lobby went into and the game lists shown: what a content button's tap changes.
std::string ContentLine(game::MenuMain* menu)
{
    std::string line = std::to_string(static_cast<int>(menu->eGameContent));
    KestoEngine::Transform* lists = menu->gameList->get_transform();
    for (int32_t i = 0; i < lists->get_childCount(); ++i)
    {
        KestoEngine::GameObject* list = lists->GetChild(i)->get_gameObject();
        if (list->get_activeInHierarchy())
            line += " " + list->get_name()->ToUTF8();
    }
    return line;
}

game::MsgBoxYNBehaviour* Notice()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    return boxes != nullptr ? boxes->MsgBoxNotice.Get() : nullptr;
}

// ---- The children. LOBBY_ROLE "lobby" starts the player, logs in to the lobby, turns its pages
// and taps the battle page's buttons and a match row; "cash" answers a cash shortage on the login
// scene before any login. LOBBY_HOME is the device, LOBBY_INFO the app's settings, LOBBY_OUT the
// folder of the results.
void RunTheLobby(const std::string& out)
{
    std::string failure;
    ASSERT_TRUE(
        road::StartAndLogInToTheLobby(Env("LOBBY_HOME"), Env("LOBBY_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    KestoEngine::Application::set_targetFrameRate(kFramesPerSecond);
    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
    ASSERT_TRUE(road::CloseTheDaysCalendar(road::kCalendarCloseSeconds)) << "the day's calendar stayed over the lobby";
    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_NE(menu, nullptr);
    road::WriteLines(out, "start", {PageLine(menu), ProbeLine()});
    road::WriteLines(out, "language",
                     {std::to_string(static_cast<int>(game::OptionManager::get_Instance()->get_KnownLanguage()))});

    // To the next page and back, within the minute.
    auto turn = [&](bool right) { return Tap(right ? menu->rightArrow.Get() : menu->leftArrow.Get()); };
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
    road::WriteLines(out, "turned", {"yes"});

    // Its content buttons: each one's lock and, where it shows, the lock's text drawn; then a tap
    // on each locked one, and what the lobby went into after it.
    auto* contents = menu->gameContents->GetComponent<game::MenuContents>();
    ASSERT_NE(contents, nullptr);
    ASSERT_NE(contents->contentButtons, nullptr) << road::RoadLines();
    std::vector<std::string> buttons, taps;
    for (int32_t i = 0; i < contents->contentButtons->get_Count(); ++i)
    {
        KestoEngine::GameObject* button = contents->contentButtons->get_Item(i).Get();
        auto* content = button->GetComponent<game::MenuContent>();
        ASSERT_NE(content, nullptr);
        if (!content->lockObj->get_activeInHierarchy())
        {
            buttons.push_back("open");
            continue;
        }
        // The content's locked face names it and the level that opens it: each text against the
        // button above it.
        std::string line;
        for (const char* part : {"/Lock/Name", "/Lock/Level"})
        {
            KestoEngine::Transform* text = content->UnlockGroup->get_transform()->Find(brask::String::New(
                std::string("Group") + game::lobbynames::ContentName(content->get_ContentType()) + part));
            zunda::UILabel* label = text != nullptr && text->get_gameObject()->get_activeInHierarchy()
                                        ? text->GetComponent<zunda::UILabel>()
                                        : nullptr;
            const KestoEngine::Vector3 above(0, -40, 0);
            line += (line.empty() ? "" : " | ") + Text(label) + " " + InkLine(label, &above);
        }
        buttons.push_back(line);
    }
    taps.push_back(ContentLine(menu));
    for (int32_t i = 0; i < contents->contentButtons->get_Count(); ++i)
    {
        KestoEngine::GameObject* button = contents->contentButtons->get_Item(i).Get();
        if (!button->GetComponent<game::MenuContent>()->lockObj->get_activeInHierarchy())
            continue;
        ASSERT_TRUE(Tap(button));
        taps.push_back(ContentLine(menu));
    }
    road::WriteLines(out, "buttons", buttons);
    road::WriteLines(out, "locked-taps", taps);

    // A match row of the lobby's template on the battle page, below the buttons: a story match of
    // cost 10 in progress.
    game::MainPage* pages = menu->pageObj->GetComponent<game::MainPage>();
    KestoEngine::GameObject* row = zunda::ZundaTools::AddChild(pages->page1.Get(), menu->GameMatchListItem.Get());
    ASSERT_NE(row, nullptr);
    row->get_transform()->set_localPosition(KestoEngine::Vector3(0, -230, 0));
    auto* item = row->GetComponent<game::MenuMatchListItem>();
    ASSERT_NE(item, nullptr);
    game::Chapter* chapter = game::Chapter::New();
    chapter->set_chapter_id(kChapterId);
    game::Match* match = game::Match::New();
    match->set_match_id(content::matchfixture::kMatchId);
    match->set_match_req_st(kMatchCost);
    item->InitMatchListItem(game::eCONTENT::NORMAL, chapter, match, game::eCHAPTER::NORMAL,
                            game::eNORMALMATCH::PROGRESS, 0);
    game::MatchManager& matches = game::PlayerState::Instance().matches;
    matches.m_PlayStartChapterType = game::eCHAPTER::NOTHING;
    matches.m_PlayStartContent = game::eCONTENT::NOTHING;
    matches.m_PlayStartChapterId = 0;

    // One stamina point short: the shortage box, drawn; its yes, the stamina shop's box; its yes.
    game::PlayerAssetManager::get_Instance().AssetInfo().Stamina = kMatchCost - 1;
    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
    ASSERT_TRUE(Tap(row));
    game::MsgBoxYNBehaviour* notice = Notice();
    ASSERT_NE(notice, nullptr);
    const std::string title = notice->get_TitleID() != nullptr ? notice->get_TitleID()->ToUTF8() : "";
    road::WriteLines(out, "shortage",
                     {notice->IsShown() ? "shown" : "hidden", title,
                      Text(notice->m_TitleLabel.Get()) ==
                              game::DBManager::get_Instance()->GetText(brask::String::New(title))->ToUTF8()
                          ? "its text"
                          : "another text: " + Text(notice->m_TitleLabel.Get()),
                      InkLine(notice->m_TitleLabel.Get()), RowTaken(menu, item)});
    ASSERT_TRUE(TapChild(notice, "BtnYes"));
    game::MsgBoxYN_ShopBehaviour* shop = game::MsgBoxManager::get_Instance()->MsgBoxYN_Shop.Get();
    ASSERT_NE(shop, nullptr);
    const std::string shopShown = shop->IsShown() ? "shown" : "hidden";
    ASSERT_TRUE(TapChild(shop, "BtnYes"));
    road::WriteLines(out, "shop", {shopShown, shop->IsShown() ? "shown" : "hidden"});
    // The refill's answer notes it done: its notice closed by its yes, as a person closes it (its
    // shade takes the taps that miss it, the row's among them).
    if (accept::RunPassesUntil([&] { return notice->IsShown(); }, kBoxSeconds))
    {
        ASSERT_TRUE(accept::RunPasses(kSettlePasses));
        ASSERT_TRUE(TapChild(notice, "BtnYes"));
        ASSERT_TRUE(accept::RunPassesUntil([&] { return !notice->IsShown(); }, kBoxSeconds))
            << "the refill's notice stayed open";
    }

    // Enough stamina: where the play starts, and the list's tap.
    game::PlayerAssetManager::get_Instance().AssetInfo().Stamina = kMatchCost;
    ASSERT_TRUE(Tap(row));
    std::vector<std::string> play = {std::to_string(static_cast<int>(matches.m_PlayStartChapterType)),
                                     std::to_string(static_cast<int>(matches.m_PlayStartContent)),
                                     std::to_string(matches.m_PlayStartChapterId)};
    play.push_back(RowTaken(menu, item));
    road::WriteLines(out, "play", play);
}

void AnswerACashShortage(const std::string& out)
{
    ASSERT_TRUE(road::LaunchFromTheSettingsFile(Env("LOBBY_HOME"), Env("LOBBY_INFO"))) << "the player did not start";
    ASSERT_TRUE(road::ReachTheLoginScene(kRoadSeconds)) << road::RoadLines();
    KestoEngine::Application::set_targetFrameRate(kFramesPerSecond);
    ASSERT_EQ(game::MenuMain::instance.Get(), nullptr);
    game::MsgBoxYNBehaviour* box = game::MsgBoxManager::get_Instance()->MsgBoxYN.Get();
    ASSERT_NE(box, nullptr);
    box->OpenGotoShopForBuyCash();
    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
    // Read right after the tap, before the loading scene has gone on to the lobby.
    KestoEngine::Transform* yes = box->get_transform()->Find(brask::String::New("BtnYes"));
    ASSERT_NE(yes, nullptr);
    ASSERT_TRUE(battleaccept::TapOn(yes, ScreenScale()));
    game::MsgOverScenesManager* messages = game::MsgOverScenesManager::get_Instance();
    road::WriteLines(out, "asked",
                     {messages->HasMsg(brask::String::New("OpenBuyCashPage")) ? "put" : "not put",
                      std::to_string(static_cast<int>(game::LoadSceneManager::get_Instance()->eLoadScene))});

    // The lobby's start delivers the message; the centre menus slide down a frame later.
    ASSERT_TRUE(accept::RunPassesUntil(
        [] {
            game::MenuMain* lobby = game::MenuMain::instance.Get();
            return lobby != nullptr && brask::IsAlive(lobby->ShopSubMenu.Get()) &&
                   lobby->ShopSubMenu->get_ShopPage() == game::eSHOPPAGE::CASH;
        },
        kRoadSeconds))
        << road::RoadLines();
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_NE(menu, nullptr);
    auto* slide = menu->centerMenus->GetComponent<zunda::TweenPosition>();
    ASSERT_NE(slide, nullptr);
    ASSERT_TRUE(accept::RunPasses(1));
    const std::string slid = slide->onFinished != nullptr ? "sliding down" : "standing";
    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
    std::vector<std::string> delivered = {slid,
                                          messages->HasMsg(brask::String::New("OpenBuyCashPage")) ? "kept" : "taken"};
    if (menu->ShopSubMenu->m_BuyCashPageObj->get_activeSelf())
        delivered.push_back("crystal page shown");
    road::WriteLines(out, "delivered", delivered);
}

TEST(LobbyChild, DISABLED_Run)
{
    const std::string out = Env("LOBBY_OUT");
    ASSERT_FALSE(out.empty());
    if (Env("LOBBY_ROLE") == "cash")
        AnswerACashShortage(out);
    else
        RunTheLobby(out);
    if (!::testing::Test::HasFatalFailure())
        road::WriteLines(out, "done", {"yes"});
}

// ---- The tests. The lobby's child runs once for the suite; the cash shortage's child in its test.
class LobbyAcceptance : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // No stamina of the account's own (0 of 0, none coming back): the child gives the player the
        // points it needs, which no refill of the lobby's changes before the row's tap.
        s_World = new road::LoopbackWorld("lobby", {{"--level", std::to_string(kHomeLevel), "--stamina", "0/0"}});
        if (!s_World->Ready())
            return;
        s_Lobby = new Child(RunChild("lobby"));
    }
    static void TearDownTestSuite()
    {
        delete s_Lobby;
        s_Lobby = nullptr;
        delete s_World;
        s_World = nullptr;
    }

    struct Child
    {
        std::string out, log;
        bool ended = false;
    };
    // A child of `role` on a device of its own, run to its end.
    static Child RunChild(const std::string& role)
    {
        Child child;
        child.out = testfolders::NewFolder("lobby-" + role);
        const std::string home = s_World->Folder() + "/" + role + "-home";
        std::filesystem::create_directories(home);
        child.ended = road::RunChildToItsEnd(
            "LobbyChild.DISABLED_Run",
            {"LOBBY_ROLE=" + role, "LOBBY_HOME=" + home, "LOBBY_INFO=" + s_World->InfoPath(), "LOBBY_OUT=" + child.out},
            child.out, kChildSeconds, child.log);
        return child;
    }
    void SetUp() override { ASSERT_TRUE(s_World->Ready()) << "the content server did not start: " << s_World->Log(); }
    // The lobby's child ended having come as far as `stage` ("done": all it was to do).
    static void ExpectTheLobbyRan(const char* stage)
    {
        ASSERT_NE(s_Lobby, nullptr);
        ASSERT_TRUE(s_Lobby->ended) << "the child did not end in time:\n" << s_Lobby->log;
        ASSERT_EQ(road::ReadLines(s_Lobby->out, stage), std::vector<std::string>{"yes"}) << s_Lobby->log;
    }
    static std::vector<std::string> Lines(const std::string& name) { return road::ReadLines(s_Lobby->out, name); }
    // The requests of `id` the world's game server took, as its log tells them, beside those the
    // test expects.
    std::vector<road::LoggedRequest> Of(MSG_COMMAND id) const { return s_World->Requests(static_cast<uint16_t>(id)); }
    static std::vector<road::LoggedRequest> Logged(const std::vector<Bytes>& frames) { return road::LoggedAs(frames); }
    static std::array<int, 3> Rgb(const std::string& line) { return fullmatchroad::Rgb(line); }

    static inline road::LoopbackWorld* s_World = nullptr;
    static inline Child* s_Lobby = nullptr;
};

TEST_F(LobbyAcceptance, TheLobbyOpensOnItsMainPageAndAsksForItsNoticesAtMostOnceAMinute)
{
    ASSERT_NO_FATAL_FAILURE(ExpectTheLobbyRan("turned"));
    // The main page (1) alone, drawn in the main page's green; the battle page (0) in its red.
    const std::vector<std::string> start = Lines("start");
    ASSERT_EQ(start.size(), 2u);
    EXPECT_EQ(start[0], "1 page2");
    const std::array<int, 3> main = Rgb(start[1]);
    EXPECT_GT(main[1], main[0]) << start[1];
    EXPECT_GT(main[1], 60) << start[1];
    EXPECT_EQ(Lines("back"), (std::vector<std::string>{"2 page3", "1 page2"}));
    EXPECT_EQ(Lines("later"), (std::vector<std::string>{"2 page3", "1 page2"}));
    const std::vector<std::string> battle = Lines("battle");
    ASSERT_EQ(battle.size(), 2u);
    EXPECT_EQ(battle[0], "0 page1");
    const std::array<int, 3> red = Rgb(battle[1]);
    EXPECT_GT(red[0], red[1]) << battle[1];

    // One round of the three requests on the start, none on the return within the minute, one
    // more on the return after it.
    const std::vector<std::string> language = Lines("language");
    ASSERT_EQ(language.size(), 1u);
    const uint8_t lang = static_cast<uint8_t>(std::stoi(language[0]));
    EXPECT_EQ(Of(MSG_COMMAND::CS_DISPLAY),
              Logged(std::vector<Bytes>(2, Bytes{0xAA, 0x00, 0x07, 0x00, 0x00, 0x00, lang})));
    EXPECT_EQ(Of(MSG_COMMAND::CS_DEFAULT_PACKAGE),
              Logged(std::vector<Bytes>(2, Bytes{0x07, 0x01, 0x06, 0x00, 0x00, 0x00})));
    EXPECT_EQ(Of(MSG_COMMAND::CS_REQUEST_BOSSMILEAGE),
              Logged(std::vector<Bytes>(2, Bytes{0x3D, 0x01, 0x06, 0x00, 0x00, 0x00})));
}

TEST_F(LobbyAcceptance, TheBattlePageLocksItsContentsByLevelAndAMatchRowChecksTheStamina)
{
    ASSERT_NO_FATAL_FAILURE(ExpectTheLobbyRan("done"));
    // At home level 4 the normal matches are open; the special matches, the colosseum and the
    // league show their locks, their names and the levels that open them, with every glyph drawn.
    // Their taps go into no content (-1: NOTHING) and open no list: the lobby stays as it was
    // before them.
    const std::vector<std::string> buttons = Lines("buttons");
    EXPECT_EQ(buttons,
              (std::vector<std::string>{"open", "SPECIAL 7/7 | Opens at Lv. 5 14/14",
                                        "COLOSSEUM 9/9 | Opens at Lv. 8 14/14", "PVP 3/3 | Opens at Lv. 10 15/15"}));
    const std::vector<std::string> taps = Lines("locked-taps");
    ASSERT_EQ(taps.size(), 4u);
    EXPECT_EQ(taps[0].rfind("-1", 0), 0u) << taps[0];
    for (size_t i = 1; i < taps.size(); ++i)
        EXPECT_EQ(taps[i], taps[0]) << "tap " << i;

    // Short of stamina: the shortage box shown and its title drawn, nothing handed to the list;
    // its yes opens the stamina shop's box, whose yes closes it and sends one refill request.
    const std::vector<std::string> shortage = Lines("shortage");
    ASSERT_EQ(shortage.size(), 5u);
    EXPECT_EQ(shortage[0], "shown");
    EXPECT_EQ(shortage[1], "ui_n_error_shortage_st_title");
    EXPECT_EQ(shortage[2], "its text");
    const size_t slash = shortage[3].find('/');
    ASSERT_NE(slash, std::string::npos) << shortage[3];
    EXPECT_EQ(shortage[3].substr(0, slash), shortage[3].substr(slash + 1)) << "every glyph of the title drawn";
    EXPECT_NE(shortage[3], "0/0");
    EXPECT_EQ(shortage[4], "the list has no row");
    EXPECT_EQ(Lines("shop"), (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_EQ(Of(MSG_COMMAND::CS_SHOP_ST), Logged({Bytes{0x81, 0x00, 0x06, 0x00, 0x00, 0x00}}));

    // Enough stamina: a story match starts from the normal chapters (type 1, content 0) of its
    // chapter, and the row reaches the normal list.
    EXPECT_EQ(Lines("play"), (std::vector<std::string>{std::to_string(static_cast<int>(game::eCHAPTER::NORMAL)),
                                                       std::to_string(static_cast<int>(game::eCONTENT::NORMAL)),
                                                       std::to_string(kChapterId), "the normal list took the row"}));
}

TEST_F(LobbyAcceptance, ACashShortageYesOnTheLoginSceneOpensTheCashPageOnceTheLobbyStarts)
{
    const Child cash = RunChild("cash");
    ASSERT_TRUE(cash.ended) << "the child did not end in time:\n" << cash.log;
    ASSERT_EQ(road::ReadLines(cash.out, "done"), std::vector<std::string>{"yes"}) << cash.log;
    // One message left for the lobby, and the lobby asked for.
    EXPECT_EQ(road::ReadLines(cash.out, "asked"),
              (std::vector<std::string>{"put", std::to_string(static_cast<int>(game::eSCENE::MAIN))}));
    // The lobby's start opened the cash page and took the message; the centre menus began to
    // slide down on the next frame; nothing more came.
    EXPECT_EQ(road::ReadLines(cash.out, "delivered"),
              (std::vector<std::string>{"sliding down", "taken", "crystal page shown"}));
}
} // namespace
