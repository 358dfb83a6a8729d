// The normal game list in the running player, after the login road on the content server program's own game world: the
// battle page's normal tile tapped through the lobby's camera lists the reached chapters, largest
// first, flying in one after another and drawn where they rest; a league chapter row's tap shows its
// three match slots (those without a record locked) and the league's reward (its line and its kind's mark), a match
// slot's tap loads "matchinfo" and fills its screen; the go
// button's step asks the server for the friends once, the second friend's tap hands the match to the pre-match view;
// over the match information and the pre-match view no lobby button under an empty spot of their backdrops answers a
// touch, and the back steps walk the road back to the lobby (the navigation bar's back button, and where a screen
// covers the bar, the screen's own). The player runs in a child process (the harness
// launches one player per process); the test reads what the child wrote and what the world's game server received.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/data/ByteStream.h"
#include "game/lobby/FriendListPanel.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "game/modes/MenuChapterListItem.h"
#include "game/lobby/MenuMain.h"
#include "game/modes/MenuMatchListItem.h"
#include "game/messages/FriendsMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/Records.gen.h"
#include "game/modes/GameList.h"
#include "game/modes/GameMenu.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "game/ui-widgets/controls/UIScrollListItemBase.h"
#include "game/modes/MainMatchInfo.h"
#include "game/modes/MatchRankingPopup.h"
#include "game/player/PlayerState.h"
#include "game/player/FriendInfo.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/core/AsClass.h"
#include "game/modes/MainBattleTeamFormationView.h"
#include "game/modes/MainMatchInfo.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/rendering/Camera.h"
#include "scripting-api/services/Application.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h" // TapOn
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/NavigationBar.h"
#include "tests/Acceptance/MatchInfoRoad.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/MatchFixture.h"
#include "scripting-api/physics/Physics.h"
#include "zunda/TweenPosition.h"
#include "zunda/UICamera.h"
#include "zunda/ZundaTools.h"

namespace
{
namespace road = fullmatchroad;
using game::MSG_COMMAND;
using Bytes = std::vector<uint8_t>;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 150.0;
constexpr int32_t kFramesPerSecond = 30;
constexpr int kSettlePasses = kFramesPerSecond;
// The design data's story chapters: A (101) and B (102) reached, C (103) not, the closing chapter
// (104) reached.
constexpr int32_t kChapterA = 101;
constexpr int32_t kChapterB = 102;
// A league result of chapter B waiting to be shown (2 points, a win).
constexpr int32_t kPendingLeagueResult = 2100;
// B's matches: the first with a record, the second without.
constexpr int32_t kMatchB1 = 1102;
constexpr int32_t kMatchB2 = 1103;
constexpr int32_t kMatchB3 = 1107;
// Where a row's background is probed, from the row's centre: right of its labels, above its
// counts.
constexpr float kProbeX = 150;
constexpr float kProbeY = 30;

using fullmatchroad::Env;

std::string Name(KestoEngine::GameObject* obj)
{
    return obj->get_name()->ToUTF8();
}

KestoEngine::Transform* Child(KestoEngine::Transform* parent, const char* path)
{
    if (parent == nullptr)
        return nullptr;
    brask::Ref<KestoEngine::Transform> found = parent->Find(brask::String::New(path));
    return found.Get();
}

// The path of the object whose collider the lobby's camera finds under `at` ("" for none).
std::string HitUnder(KestoEngine::Transform* at)
{
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(at->get_gameObject()->get_layer());
    KestoEngine::RaycastHit hit{};
    if (camera == nullptr || !zunda::UICamera::Raycast(camera->WorldToScreenPoint(at->get_position()), hit) ||
        hit.collider() == nullptr)
        return "";
    brask::Ref<KestoEngine::Transform> t =
        brask::Ref<KestoEngine::GameObject>(hit.collider()->get_gameObject())->get_transform();
    std::string path = Name(brask::Ref<KestoEngine::GameObject>(t->get_gameObject()).Get());
    for (brask::Ref<KestoEngine::Transform> up = t->get_parent(); up != nullptr; up = up->get_parent())
        path = Name(brask::Ref<KestoEngine::GameObject>(up->get_gameObject()).Get()) + "/" + path;
    return path;
}

// Taps `at` through the screen; what the touch met goes to the "taps" lines, for a failure's message.
std::vector<std::string> g_Taps;
bool Tap(const std::string& out, KestoEngine::Transform* at)
{
    g_Taps.push_back(Name(brask::Ref<KestoEngine::GameObject>(at->get_gameObject()).Get()) + " -> " + HitUnder(at));
    road::WriteLines(out, "taps", g_Taps);
    return battleaccept::TapOn(at, uikit::DeviceProfile{}.screen.scale);
}

// The presented frame's pixel under a point of the scene as the camera of `layerOf` sees it: "r g b".
std::string PixelAt(KestoEngine::GameObject* layerOf, const KestoEngine::Vector3& world)
{
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(layerOf->get_layer());
    if (camera == nullptr)
        return "none";
    const KestoEngine::Vector3 s = camera->WorldToScreenPoint(world);
    const std::array<unsigned char, 4> p = labelaccept::PresentedPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]) + " at " +
           std::to_string(static_cast<int>(s.x)) + " " + std::to_string(static_cast<int>(s.y));
}

// The chapter list's row objects in record order (the recycling list binds one record to each).
std::vector<game::MenuChapterListItem*> ChapterRows(game::GameList* list)
{
    std::vector<game::MenuChapterListItem*> rows;
    for (int32_t i = 0; brask::IsAlive(list->DragPanel.Get()) && i < list->DragPanel->mList->get_Count(); ++i)
        if (auto* row = game::As<game::MenuChapterListItem>(list->DragPanel->mList->get_Item(i).Get()))
            rows.push_back(row);
    auto index = [](game::MenuChapterListItem* row) {
        auto* data = game::As<game::GameListData>(row->get_dataObject());
        return data != nullptr ? data->get_nIndex() : -1;
    };
    std::sort(rows.begin(), rows.end(), [&](auto* a, auto* b) { return index(a) < index(b); });
    return rows;
}

// The listed chapters, one line each: "ChapterItem_0 102 0" (record index, chapter, fly-in delay
// in ms).
std::vector<std::string> Rows(game::GameList* list)
{
    std::vector<std::string> lines;
    int32_t i = 0;
    for (game::MenuChapterListItem* chapter : ChapterRows(list))
    {
        zunda::TweenPosition* tween = chapter->GetComponent<zunda::TweenPosition>();
        lines.push_back("ChapterItem_" + std::to_string(i++) + " " +
                        std::to_string(chapter->get_ChapterInfo()->get_chapter_id()) + " " +
                        std::to_string(tween != nullptr ? static_cast<int>(tween->delay * 1000.0f + 0.5f) : -1));
    }
    return lines;
}

// The league view's match slot `i`.
game::MenuMatchListItem* Slot(game::GameList* list, int32_t i)
{
    auto* normal = game::As<game::GameListNORMAL>(list);
    KestoEngine::Transform* grid =
        normal != nullptr ? Child(normal->m_ParentGroupMatch.Get(), "ListPanel/Grid") : nullptr;
    KestoEngine::Transform* slot = Child(grid, ("MatchListItem" + std::to_string(i)).c_str());
    return slot != nullptr ? slot->GetComponent<game::MenuMatchListItem>() : nullptr;
}

// The league view's slots: "MatchListItem0 1102 2" (slot, match, state).
std::vector<std::string> Slots(game::GameList* list)
{
    std::vector<std::string> lines;
    for (int32_t i = 0; i < game::GameListNORMAL::c_nMaxListItemCount; ++i)
        if (game::MenuMatchListItem* match = Slot(list, i); match != nullptr && match->get_MatchInfo() != nullptr)
            lines.push_back("MatchListItem" + std::to_string(i) + " " +
                            std::to_string(match->get_MatchInfo()->get_match_id()) + " " +
                            std::to_string(static_cast<int>(match->get_MatchTypeInfo())));
    return lines;
}

using matchinforoad::PassUntil;

// Over the screen of the sub-scene whose card is a `Card`, which covers the lobby: whether lobby buttons lie under
// empty spots of its backdrop, and the first a touch at its middle reaches.
template <class Card> std::string TheBackdropOver(game::MenuMain* menu)
{
    Card* card = battleaccept::Find<Card>();
    if (card == nullptr)
        return "no screen";
    const std::vector<KestoEngine::Collider*> under =
        lobbytaps::LobbyButtonsUnderTheBackdrop(menu, card->get_transform());
    if (under.empty())
        return "no lobby button under it";
    for (KestoEngine::Collider* button : under)
        if (KestoEngine::Vector3 pixel; lobbytaps::MiddleOf(button, pixel) && zunda::TouchReaches(button, pixel))
            return "over lobby buttons, " + button->get_gameObject()->get_name()->ToUTF8() + " reached";
    return "over lobby buttons, none reached";
}

// Where the game list stands: the match information, its matches, its chapters, or the lobby left.
std::string Where(game::MenuMain* menu, game::GameList* list)
{
    if (menu->eGameContent == game::eCONTENT::NOTHING)
        return "lobby";
    if (battleaccept::Find<game::SubScene_MatchInfo>() != nullptr)
        return "information";
    if (list->ChapterInfo != nullptr)
        return list->MatchInfo == nullptr ? "matches" : "other";
    return "chapters";
}

// The friend screen's row views that show a player.
int ShownRows(game::FriendListPanel* panel)
{
    int shown = 0;
    for (uintptr_t i = 0; panel->m_FriendListItems != nullptr && i < panel->m_FriendListItems->Length(); ++i)
        if (game::MenuFriendListItem* row = (*panel->m_FriendListItems)[i].Get();
            row != nullptr && brask::Ref<KestoEngine::GameObject>(row->get_gameObject())->get_activeSelf())
            ++shown;
    return shown;
}

game::FriendListPanel* Panel(game::MenuMain* menu)
{
    return brask::Cast<game::FriendListPanel>(menu->Slot("FriendListPanel"));
}

// ---- The child: starts the player, logs in to the lobby and walks the normal list's road.
// MODES_HOME is the device, MODES_INFO the app's settings, MODES_OUT the folder of the results.
TEST(ModeListsChild, DISABLED_Run)
{
    const std::string out = Env("MODES_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_NE(road::OpenTheLobby(Env("MODES_HOME"), Env("MODES_INFO"), kRoadSeconds, kLoginSeconds, failure), nullptr)
        << failure;
    KestoEngine::Application::set_targetFrameRate(kFramesPerSecond);
    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_NE(menu, nullptr);

    // 1. The battle page by a tap on the left arrow, its normal tile tapped.
    ASSERT_TRUE(lobbytaps::SlideToPage(menu, menu->leftArrow.Get(), game::eMAINPAGE::BATTLE, menu->gameContents.Get()))
        << "the left arrow brought no battle page";
    ASSERT_TRUE(accept::RunPasses(3 * kSettlePasses));
    const std::string tileName = "ContentButton_" + std::to_string(static_cast<int>(game::eCONTENT::NORMAL));
    KestoEngine::Transform* tile = Child(menu->gameContents->get_transform(), tileName.c_str());
    ASSERT_NE(tile, nullptr) << tileName;
    ASSERT_TRUE(Tap(out, tile));
    game::GameList* list = game::GameMenu::GetGameList(game::eCONTENT::NORMAL);
    ASSERT_NE(list, nullptr);
    road::WriteLines(out, "chapters", Rows(list));
    ASSERT_TRUE(road::RunUntilTime(KestoEngine::Time::get_time() + 0.5));
    ASSERT_TRUE(accept::RunPasses(1));
    labelaccept::SavePresentedFrame(out + "/chapters.png");
    std::vector<std::string> pixels;
    KestoEngine::Transform* grid = Child(list->PanelObject->get_transform(), "Grid");
    ASSERT_NE(grid, nullptr);
    const std::vector<game::MenuChapterListItem*> chapterRows = ChapterRows(list);
    for (game::MenuChapterListItem* chapterRow : chapterRows)
    {
        KestoEngine::GameObject* row = chapterRow->get_gameObject();
        const KestoEngine::Vector3 at = brask::Ref<KestoEngine::Transform>(row->get_transform())->get_localPosition();
        pixels.push_back(std::to_string(static_cast<int>(at.y)) + " " +
                         PixelAt(row, grid->TransformPoint(KestoEngine::Vector3(kProbeX, at.y + kProbeY, 0))));
    }
    // Where a third row would rest.
    pixels.push_back("third " + PixelAt(grid->get_gameObject(),
                                        grid->TransformPoint(KestoEngine::Vector3(kProbeX, -200 + kProbeY, 0))));
    road::WriteLines(out, "pixels", pixels);

    // 2. B's row (a league whose result waits to be shown: the ranking opens), back to the
    // chapters and B again (no ranking after the back step), then its match row.
    ASSERT_FALSE(chapterRows.empty());
    game::PlayerState::Instance().matches.PlayerStoryModeLeagueResult[0] = kPendingLeagueResult;
    auto rankingShown = [menu] {
        return brask::IsAlive(menu->m_MatchRankingPopup.Get()) &&
               brask::Ref<KestoEngine::GameObject>(menu->m_MatchRankingPopup->get_gameObject())->get_activeSelf();
    };
    auto slotsShown = [&] {
        game::MenuMatchListItem* first = Slot(list, 0);
        return list->ChapterInfo != nullptr && first != nullptr && first->get_MatchInfo() != nullptr &&
               first->get_gameObject()->get_activeInHierarchy();
    };
    std::vector<std::string> ranking;
    ASSERT_TRUE(Tap(out, brask::Ref<KestoEngine::Transform>(chapterRows[0]->get_transform()).Get()));
    ASSERT_TRUE(PassUntil(slotsShown, 2.0));
    ranking.push_back(std::string("entered ") + (rankingShown() ? "ranking" : "none"));
    // The ranking closed by its OK button, then the navigation bar's back button: the chapters again.
    if (auto* popup = game::As<game::MatchRankingPopup>(menu->m_MatchRankingPopup.Get());
        popup != nullptr && rankingShown())
    {
        ASSERT_TRUE(Tap(out, popup->get_transform()->Find(brask::String::New("BtnOk"))));
        ASSERT_TRUE(PassUntil([&] { return !rankingShown(); }, 2.0));
    }
    ASSERT_TRUE(navigationbar::TapBack()) << "no back button on the lobby's navigation bar";
    ASSERT_TRUE(PassUntil([&] { return list->ChapterInfo == nullptr && !ChapterRows(list).empty(); }, 2.0));
    ASSERT_TRUE(road::RunUntilTime(KestoEngine::Time::get_time() + 0.5));
    ASSERT_TRUE(Tap(out, brask::Ref<KestoEngine::Transform>(ChapterRows(list)[0]->get_transform()).Get()));
    ASSERT_TRUE(PassUntil(slotsShown, 2.0));
    ranking.push_back(std::string("after back ") + (rankingShown() ? "ranking" : "none"));
    road::WriteLines(out, "ranking", ranking);
    road::WriteLines(out, "matches", Slots(list));
    // The league's win reward, as the chapter's design row names it: its line and its kind's mark.
    {
        brask::Ref<KestoEngine::Transform> normal = game::As<game::GameListNORMAL>(list)->m_ParentGroupMatch->Find(
            brask::String::New("NormalMatchInfo/Normal"));
        ASSERT_NE(normal, nullptr);
        brask::Ref<KestoEngine::Transform> line = normal->Find(brask::String::New("LabelDesc"));
        zunda::UILabel* label = line != nullptr ? line->GetComponent<zunda::UILabel>() : nullptr;
        std::string kinds;
        brask::Ref<KestoEngine::Transform> types = normal->Find(brask::String::New("WinReward/Type"));
        for (int32_t i = 0; types != nullptr && i < types->get_childCount(); ++i)
            if (brask::Ref<KestoEngine::GameObject> kind = types->GetChild(i)->get_gameObject(); kind->get_activeSelf())
                kinds += (kinds.empty() ? "" : " ") + kind->get_name()->ToUTF8();
        road::WriteLines(out, "winreward",
                         {label != nullptr && label->get_text() != nullptr ? label->get_text()->ToUTF8() : "-", kinds});
    }
    ASSERT_TRUE(road::RunUntilTime(KestoEngine::Time::get_time() + 0.5));
    game::MenuMatchListItem* matchRow = Slot(list, 0);
    ASSERT_NE(matchRow, nullptr);
    ASSERT_TRUE(Tap(out, brask::Ref<KestoEngine::Transform>(matchRow->get_transform()).Get()));
    game::MainMatchInfo* info = nullptr;
    ASSERT_TRUE(PassUntil(
        [&] {
            auto* card = battleaccept::Find<game::SubScene_MatchInfo>();
            info = card != nullptr ? game::As<game::MainMatchInfo>(card->m_MainMatchInfo.Get()) : nullptr;
            return brask::IsAlive(info) && info->m_nMatchId != 0;
        },
        30.0))
        << "the match information never came";
    std::vector<std::string> matchInfo{
        std::string("SetMainMatchInfo ") + (info->m_eContent == game::eCONTENT::NORMAL ? "NORMAL" : "other") + " " +
        std::to_string(static_cast<int32_t>(info->m_eChapter)) + " " + std::to_string(info->m_nChapterId) + " " +
        std::to_string(info->m_nMatchId) + " " + (info->m_HasEndTime ? "end" : "-")};
    matchInfo.push_back(std::string("list ") + (info->m_GameList.Get() == list ? "yes" : "no"));
    matchInfo.push_back(std::string("row ") + (info->m_MatchListItem.Get() == matchRow ? "yes" : "no"));
    road::WriteLines(out, "matchinfo", matchInfo);
    std::vector<std::string> backdrops{"information " + TheBackdropOver<game::SubScene_MatchInfo>(menu)};

    // 3. The go button's step: the friend selection, by the battle button of the match's panel.
    ASSERT_TRUE(road::RunUntilTime(KestoEngine::Time::get_time() + 0.5));
    ASSERT_TRUE(Tap(out, lobbytaps::ShownDescendant(info->ParentBattleInfo.Get(), "BtnGo")))
        << "the match information shows no battle button";
    game::FriendListPanel* panel = nullptr;
    ASSERT_TRUE(PassUntil(
        [&] {
            panel = Panel(menu);
            return panel != nullptr && panel->get_gameObject()->get_activeSelf() && ShownRows(panel) >= 2;
        },
        5.0))
        << "the friend rows never came";
    const int rows = ShownRows(panel);
    // The second friend row of the page is tapped, once the rows have come to rest.
    KestoEngine::Transform* second = Child(panel->m_Grid->get_transform(), "FriendItem_1");
    ASSERT_NE(second, nullptr);
    game::MenuFriendListItem* friendRow = second->GetComponent<game::MenuFriendListItem>();
    ASSERT_TRUE(friendRow != nullptr && friendRow->FriendInfo != nullptr);
    std::vector<std::string> friends{std::to_string(rows), "second " + friendRow->FriendInfo->NickName->ToUTF8(),
                                     std::string("list ") +
                                         (list->get_gameObject()->get_activeSelf() ? "shown" : "hidden")};
    ASSERT_TRUE(road::RunUntilTime(KestoEngine::Time::get_time() + 0.5));
    ASSERT_TRUE(Tap(out, second));
    // The pre-match view's sub-scene loads and the view opens with the partner.
    game::MainBattleTeamFormationView* view = nullptr;
    PassUntil(
        [&] {
            game::LobbyScreen* lobby = game::LobbyScreen::get_Instance();
            view = lobby != nullptr ? lobby->get_teamformationView() : nullptr;
            return view != nullptr && view->m_Friend != nullptr;
        },
        10.0);
    friends.push_back(std::string("views ") + (view != nullptr ? "1" : "0"));
    if (view != nullptr)
    {
        game::FriendInfo* partner = view->m_Friend.Get();
        friends.push_back(std::string("partner ") + (partner == friendRow->FriendInfo.Get() ? "second" : "other"));
        friends.push_back("partner name " + (partner != nullptr ? partner->NickName->ToUTF8() : std::string("-")));
        game::Chapter* chapter = view->m_Chapter.Get();
        game::Match* match = view->m_Match.Get();
        friends.push_back("view " + std::to_string(chapter != nullptr ? chapter->get_chapter_id() : 0) + " " +
                          std::to_string(match != nullptr ? match->get_match_id() : 0));
    }
    friends.push_back(std::string("list ") + (list->get_gameObject()->get_activeSelf() ? "shown" : "hidden"));
    road::WriteLines(out, "friends", friends);

    backdrops.push_back("view " + TheBackdropOver<game::SubScene_TeamPreview>(menu));
    road::WriteLines(out, "backdrops", backdrops);

    // The view's own back button (the view covers the navigation bar): the view closes and the rows come again,
    // without a new request.
    ASSERT_TRUE(road::RunUntilTime(KestoEngine::Time::get_time() + 0.5));
    ASSERT_TRUE(navigationbar::BackStep()) << "no back button to tap";
    // (The friend screen may come back as a new panel: it is looked up again.)
    ASSERT_TRUE(PassUntil(
        [&] {
            panel = Panel(menu);
            return brask::IsAlive(panel) && panel->get_gameObject()->get_activeSelf() && ShownRows(panel) == rows;
        },
        5.0))
        << "the friend rows did not come again";
    // The view slides out, then its sub-scene unloads.
    ASSERT_TRUE(PassUntil([] { return battleaccept::Find<game::SubScene_TeamPreview>() == nullptr; }, 5.0))
        << "the pre-match view stayed";
    std::vector<std::string> back{std::to_string(ShownRows(panel)),
                                  std::string("friend ") + (list->FriendInfo == nullptr ? "none" : "held")};
    // The further steps: match information, matches, chapters, the lobby; from the match information, which hides
    // the navigation bar under its backdrop, by its own back button. Each step names the button taken (the bar's back
    // or the screen's own) and where it led.
    std::vector<std::string> steps;
    for (int step = 0; step < 6 && menu->eGameContent != game::eCONTENT::NOTHING; ++step)
    {
        KestoEngine::Transform* own = navigationbar::BackReachable() ? nullptr : navigationbar::ScreenBackButton();
        const std::string by = own == nullptr ? "bar" : "screen " + matchinforoad::Name(own);
        ASSERT_TRUE(navigationbar::BackStep()) << "no back step at step " << step;
        ASSERT_TRUE(accept::RunPasses(kSettlePasses));
        steps.push_back(by + " " + Where(menu, list));
    }
    road::WriteLines(out, "steps", steps);
    back.push_back("content " + std::to_string(static_cast<int>(menu->eGameContent)));
    back.push_back(std::string("list ") + (list->get_gameObject()->get_activeSelf() ? "shown" : "hidden"));
    road::WriteLines(out, "back", back);
    road::WriteLines(out, "done", {"yes"});
}

// ---- The test.
// SC_FriendAndRecommend with two recommended players of the design data's first card.
class GameModeListsAcceptance : public ::testing::Test
{
protected:
    // The content server program's game world: stamina above every match's cost (5); records for A
    // and B (B's first match only) and the closing chapter, none for C.
    static void SetUpTestSuite()
    {
        s_World =
            new road::LoopbackWorld("modelists", {{"--stamina", "50/50", "--story-record", "1101:1", "--story-record",
                                                   std::to_string(kMatchB1) + ":0", "--story-record", "1105:0"}});
    }
    static void TearDownTestSuite()
    {
        delete s_World;
        s_World = nullptr;
    }
    std::vector<road::LoggedRequest> Of(MSG_COMMAND id) const { return s_World->Requests(static_cast<uint16_t>(id)); }
    static std::array<int, 3> Rgb(const std::string& line) { return fullmatchroad::Rgb(line); }

    static inline road::LoopbackWorld* s_World = nullptr;
};

TEST_F(GameModeListsAcceptance, TheNormalListWalksFromTheChaptersToThePreMatchViewAndBack)
{
    ASSERT_TRUE(s_World->Ready()) << "the content server did not start: " << s_World->Log();
    // The partners are the world's players the account is not linked with, as its answer lists them.
    const std::string out = testfolders::NewFolder("modelists-child");
    const std::string home = s_World->Folder() + "/home";
    std::filesystem::create_directories(home);
    std::string log;
    ASSERT_TRUE(road::RunChildToItsEnd("ModeListsChild.DISABLED_Run",
                                       {"MODES_HOME=" + home, "MODES_INFO=" + s_World->InfoPath(), "MODES_OUT=" + out},
                                       out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    for (const std::string& line : road::ReadLines(out, "taps"))
        std::cout << "child tapped: " << line << "\n";

    // 1. B and A, largest first, 0.05 s apart; C (no record) and the closing chapter not listed.
    EXPECT_EQ(road::ReadLines(out, "chapters"),
              (std::vector<std::string>{"ChapterItem_0 " + std::to_string(kChapterB) + " 0",
                                        "ChapterItem_1 " + std::to_string(kChapterA) + " 50"}))
        << log;
    const std::vector<std::string> pixels = road::ReadLines(out, "pixels");
    ASSERT_EQ(pixels.size(), 3u) << log;
    // The rows' light background at their places; the lobby's darker backdrop below them.
    const std::array<int, 3> third = Rgb(pixels[2].substr(6));
    for (int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(pixels[i] + " against the " + pixels[2]);
        std::istringstream line(pixels[i]);
        int y = 1;
        line >> y;
        EXPECT_EQ(y, -100 * i) << "the row rests at its place";
        std::string rest;
        std::getline(line, rest);
        const std::array<int, 3> rgb = Rgb(rest);
        EXPECT_GT(rgb[0] + rgb[1] + rgb[2], third[0] + third[1] + third[2] + 20)
            << "the row's background is lighter than the backdrop";
    }

    // 2. B's matches with records; the match information's screen told the road so far.
    EXPECT_EQ(road::ReadLines(out, "ranking"), (std::vector<std::string>{"entered ranking", "after back none"}))
        << "the league's ranking opens on entering it, not after a back step";
    // B is a league of three matches: its slots, the matches without a record locked.
    EXPECT_EQ(road::ReadLines(out, "matches"),
              (std::vector<std::string>{"MatchListItem0 " + std::to_string(kMatchB1) + " " +
                                            std::to_string(static_cast<int>(game::eNORMALMATCH::PROGRESS)),
                                        "MatchListItem1 " + std::to_string(kMatchB2) + " " +
                                            std::to_string(static_cast<int>(game::eNORMALMATCH::DISABLE)),
                                        "MatchListItem2 " + std::to_string(kMatchB3) + " " +
                                            std::to_string(static_cast<int>(game::eNORMALMATCH::DISABLE))}))
        << "every slot shows a match of the chapter";
    // B's league brings the defender of the design data's chapter row: its name and the card's mark.
    EXPECT_EQ(road::ReadLines(out, "winreward"), (std::vector<std::string>{"League reward: Dani", "Type3"})) << log;
    EXPECT_EQ(road::ReadLines(out, "matchinfo"),
              (std::vector<std::string>{"SetMainMatchInfo NORMAL " +
                                            std::to_string(static_cast<int>(game::eCHAPTER::NORMAL)) + " " +
                                            std::to_string(kChapterB) + " " + std::to_string(kMatchB1) + " -",
                                        "list yes", "row yes"}))
        << log;

    // 3. One friend request; the world's partners in rows; the second taken to the pre-match view.
    EXPECT_EQ(Of(MSG_COMMAND::CS_FRIEND_AND_RECOMMEND),
              road::LoggedAs(std::vector<Bytes>{{0x41, 0x00, 0x06, 0x00, 0x00, 0x00}}));
    const std::vector<std::string> friends = road::ReadLines(out, "friends");
    ASSERT_EQ(friends.size(), 8u) << log;
    const std::string rows = friends[0];
    EXPECT_GE(std::stoi(rows), 2) << "the world's partners fill the rows";
    ASSERT_EQ(friends[1].rfind("second ", 0), 0u);
    const std::string secondName = friends[1].substr(7);
    EXPECT_FALSE(secondName.empty());
    EXPECT_EQ((std::vector<std::string>(friends.begin() + 2, friends.end())),
              (std::vector<std::string>{"list hidden", "views 1", "partner second", "partner name " + secondName,
                                        "view " + std::to_string(kChapterB) + " " + std::to_string(kMatchB1),
                                        "list hidden"}));
    EXPECT_EQ(road::ReadLines(out, "backdrops"),
              (std::vector<std::string>{"information over lobby buttons, none reached",
                                        "view over lobby buttons, none reached"}))
        << "a tap on an empty spot of the match information's and the pre-match view's backdrops reaches no lobby "
           "button under them\n"
        << log;
    EXPECT_EQ(road::ReadLines(out, "steps"),
              (std::vector<std::string>{"bar information", "screen BtnBack matches", "bar chapters", "bar lobby"}))
        << "from the friend selection the bar's back leads to the match information, whose own back button leads "
           "to the matches, as the bar's back did\n"
        << log;
    EXPECT_EQ(road::ReadLines(out, "back"),
              (std::vector<std::string>{rows, "friend none",
                                        "content " + std::to_string(static_cast<int>(game::eCONTENT::NOTHING)),
                                        "list hidden"}));
    ASSERT_EQ(road::ReadLines(out, "done"), std::vector<std::string>{"yes"}) << log;
}
} // namespace
