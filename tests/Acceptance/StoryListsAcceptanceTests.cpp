// The lobby's result popup and special tile in the running player, after the login road on the
// content server program's world (a child process, as the lobby's): with no match started from a list, the world's
// answer to the report of the boss chapter's match, won, that the device kept when its answer never came and the
// lobby's start sends again, queues the popup at priority 6 before a
// popup of priority 7; it shows the boss points the win earned first, then the cards of the match's
// drop box in the reply's order, at x -120, 0 and 120, and the world holds both;
// its OK takes it away and shows the next popup of the queue. The special tile tapped sends
// CS_RefreshSpecialMatch; the server's special matches open the list. The colosseum tile asks for the
// season and opens the panel; a start walks to the pre-match view with the match's hero as the
// partner and sends the start; a reset sends its request and asks for the season again.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/core/AsClass.h"
#include "game/data/ByteStream.h"
#include "game/modes/MenuChapterListItem.h"
#include "game/modes/MainMatchInfo.h"
#include "game/modes/MatchRankingPopup.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "game/ui-widgets/controls/UIScrollListItemBase.h"
#include "scripting-api/rendering/Camera.h"
#include "zunda/ZundaTools.h"
#include "game/tables/ChaptersRows.gen.h"
#include "game/dbmanager/DBManager.h"
#include "game/lobby/MenuMain.h"
#include "game/modes/MainBattleTeamFormationView.h"
#include "game/player/FriendInfo.h"
#include "game/player/InvenCard.h"
#include "game/player/MatchManager.h"
#include "game/player/PVPManager.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/tables/MatchesRows.gen.h"
#include "game/player/ScreenServices.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/messages/MatchesMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/modes/MenuContent.h"
#include "game/modes/GameList.h"
#include "game/modes/GameMenu.h"
#include "game/modes/MainMatchRewardPopup.h"
#include "game/player/PlayerState.h"
#include "game/subscenes/MainDirectShowPopupManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Application.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h" // TapOn
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/NavigationBar.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/MatchFixture.h"
#include "tools/servers/AccountGoods.h"
#include "tools/servers/AccountRows.h" // kPlayerAccount
#include "tools/servers/ColosseumReplies.h"
#include "tools/servers/MatchRoadReplies.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/SpecialMatchWorld.h"
#include "tools/servers/WorldDatabase.h"
#include "zunda/UILabel.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
namespace fixture = content::matchfixture;
using game::MSG_COMMAND;
using Lines = std::vector<std::string>;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 150.0;
// The game-time bound of a tap's answer on the screen.
constexpr double kTapSeconds = 10.0;
constexpr int32_t kFramesPerSecond = 30;
// A popup of the queue behind the result popup (a larger number shows later).
constexpr int32_t kNextPriority = 7;
// A league result waiting to be shown (2 points, a win).
constexpr int32_t kPendingLeagueResult = 2100;
// Where a chapter row's background is probed, from its centre (right of its labels, above its
// counts), and the lobby's backdrop left of the list.
constexpr float kRowProbeX = 150;
constexpr float kRowProbeY = 30;
constexpr float kBackdropX = -300;
// The Vorn the design data's colosseum match 8101 asks for a start.
constexpr int32_t kColosseumMatchVorn = 2;

KestoEngine::GameObject* ShownResultPopup()
{
    game::MenuMain* menu = game::MenuMain::instance.Get();
    KestoEngine::GameObject* popup = brask::IsAlive(menu) ? menu->get_MainMatchRewardItemPopup() : nullptr;
    return brask::IsAlive(popup) && popup->get_activeSelf() ? popup : nullptr;
}

// The row as drawn: "x kind" of each item, the kind the one child shown.
Lines RowOf(game::MainMatchRewardPopup* popup)
{
    Lines lines;
    KestoEngine::Transform* row = popup->ParentRewardList.Get();
    for (int32_t i = 0; row != nullptr && i < row->get_childCount(); ++i)
    {
        KestoEngine::Transform* item = row->GetChild(i);
        std::string shown;
        for (int32_t k = 0; k < item->get_childCount(); ++k)
        {
            brask::Ref<KestoEngine::GameObject> kind = item->GetChild(k)->get_gameObject();
            if (kind->get_activeSelf())
                shown += kind->get_name()->ToUTF8();
        }
        lines.push_back(std::to_string(static_cast<int>(item->get_localPosition().x)) + " " + shown);
    }
    return lines;
}

// The battle page's tile of `content` tapped through the screen.
void TapTheTile(game::MenuMain* menu, game::eCONTENT content)
{
    ASSERT_NE(menu, nullptr);
    // The battle page by a tap on the lobby's left arrow.
    ASSERT_TRUE(lobbytaps::SlideToPage(menu, menu->leftArrow.Get(), game::eMAINPAGE::BATTLE, menu->gameContents.Get()))
        << "the left arrow brought no battle page";
    ASSERT_TRUE(accept::RunPasses(3 * kFramesPerSecond));
    const std::string tileName = "ContentButton_" + std::to_string(static_cast<int>(content));
    brask::Ref<KestoEngine::Transform> tile = menu->gameContents->get_transform()->Find(brask::String::New(tileName));
    ASSERT_NE(tile, nullptr) << tileName;
    ASSERT_TRUE(battleaccept::TapOn(tile.Get(), uikit::DeviceProfile{}.screen.scale));
}

// The battle page's special tile tapped through the screen; the list opens once the server's
// special matches arrived.
void RunTheSpecialTile(const std::string& out)
{
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_NO_FATAL_FAILURE(TapTheTile(menu, game::eCONTENT::SPECIAL));
    Lines lines;
    const bool opened = accept::RunPassesUntil([menu] { return menu->eGameContent == game::eCONTENT::SPECIAL; });
    auto* list = game::As<game::GameListSPECIAL>(game::GameMenu::GetGameList(game::eCONTENT::SPECIAL));
    lines.push_back(std::string("special list ") +
                    (opened && list != nullptr && list->get_gameObject()->get_activeSelf() ? "shown" : "not shown"));
    ASSERT_NE(list, nullptr);
    // The rows once they flew in and the first quests' opening effect lifted its cover: "chapter
    // kind minutes-left" ("-" for an untimed chapter).
    ASSERT_TRUE(accept::RunPassesUntil([list, menu] {
        const bool covered = brask::IsAlive(menu->ScreenCover.Get()) && menu->ScreenCover->get_activeSelf();
        return list->m_ItemList != nullptr && list->m_ItemList->get_Count() > 0 && !covered &&
               !brask::IsAlive(menu->m_LeagueOpenEffect.Get());
    }));
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
    labelaccept::SavePresentedFrame(out + "/special.png");
    const System::DateTime now = System::DateTime::get_Now();
    brask::Ref<KestoEngine::Transform> questRow;
    for (int32_t i = 0; i < list->m_ItemList->get_Count(); ++i)
    {
        brask::Ref<KestoEngine::GameObject> rowObject = list->m_ItemList->get_Item(i);
        auto* row = rowObject->GetComponent<game::MenuChapterListItem>();
        auto* chapter = row != nullptr ? game::As<game::SChapter>(row->get_ChapterInfo()) : nullptr;
        if (chapter == nullptr)
        {
            lines.push_back("row ?");
            continue;
        }
        const std::optional<System::DateTime> end = list->GetEndTime(chapter->get_chapter_id());
        const std::string left =
            end.has_value()
                ? std::to_string(static_cast<int64_t>(static_cast<double>(end->get_Ticks() - now.get_Ticks()) /
                                                          static_cast<double>(System::DateTime::kTicksPerMinute) +
                                                      0.5))
                : "-";
        lines.push_back("row " + std::to_string(chapter->get_chapter_id()) + " " +
                        std::to_string(static_cast<int>(chapter->get_chapter_type())) + " " + left);
        if (chapter->get_chapter_type() == game::eSPECIALCHAPTER::QUEST)
            questRow = rowObject->get_transform();
    }
    road::WriteLines(out, "special", lines);
    // The quest's chapter, then its match: the match information without a remaining time.
    ASSERT_NE(questRow, nullptr);
    ASSERT_TRUE(battleaccept::TapOn(questRow.Get(), uikit::DeviceProfile{}.screen.scale));
    ASSERT_TRUE(accept::RunPassesUntil([list] {
        return list->ChapterInfo != nullptr && brask::IsAlive(list->m_ParentGroupGrid.Get()) &&
               list->m_ParentGroupGrid->get_childCount() > 0 &&
               list->m_ParentGroupSpecial->get_gameObject()->get_activeSelf();
    })) << "the quest's matches never showed";
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
    ASSERT_TRUE(battleaccept::TapOn(list->m_ParentGroupGrid->GetChild(0), uikit::DeviceProfile{}.screen.scale));
    game::MainMatchInfo* info = nullptr;
    const bool infoShown = accept::RunPassesUntil([&info] {
        auto* card = battleaccept::Find<game::SubScene_MatchInfo>();
        info = card != nullptr ? game::As<game::MainMatchInfo>(card->m_MainMatchInfo.Get()) : nullptr;
        return brask::IsAlive(info) && info->m_nMatchId != 0;
    });
    if (infoShown)
    {
        brask::String* time = brask::IsAlive(info->LabelRemainTime.Get()) ? info->LabelRemainTime->get_text() : nullptr;
        lines.push_back("matchinfo " + std::to_string(info->m_nMatchId) + " time \"" +
                        (time != nullptr ? time->ToUTF8() : std::string()) + "\"" + (info->m_HasEndTime ? " end" : ""));
    }
    else
        lines.push_back("matchinfo not loaded");
    road::WriteLines(out, "special", lines);
    road::WriteLines(out, "done", {"yes"});
}

// A tap through the screen on the object named `name` under `under` once it shows; false when it
// never does.
bool TapOnceShown(KestoEngine::Component* under, const char* name)
{
    KestoEngine::Transform* at = lobbytaps::Descendant(under, name);
    return at != nullptr &&
           accept::RunPassesUntil([at] { return screenaccept::Shown(at->get_gameObject()); }, kTapSeconds) &&
           screenaccept::Tap(at);
}

// The go button of the match information's shown battle panel, or null while none shows.
KestoEngine::Transform* ShownGoButton(game::MainMatchInfo* info)
{
    KestoEngine::Transform* panels = brask::IsAlive(info) ? info->ParentBattleInfo.Get() : nullptr;
    for (int32_t i = 0; panels != nullptr && i < panels->get_childCount(); ++i)
        if (KestoEngine::Transform* go = screenaccept::Child(panels->GetChild(i), "BtnGo");
            go != nullptr && screenaccept::Shown(go->get_gameObject()))
            return go;
    return nullptr;
}

// The battle page's colosseum tile tapped through the screen; the panel opens on the server's
// answer. Then a start with just the Vorn the match asks: the match information, its go with the
// match's hero as the partner, the pre-match view's start; before it on the panel a reset, its
// completed notice closed by its yes.
void RunTheColosseumTile(const std::string& out)
{
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_NO_FATAL_FAILURE(TapTheTile(menu, game::eCONTENT::COLOSSEUM));
    auto* list = game::As<game::GameListCOLOSSEUM>(game::GameMenu::GetGameList(game::eCONTENT::COLOSSEUM));
    ASSERT_NE(list, nullptr);
    Lines lines;
    const bool opened = accept::RunPassesUntil([list] {
        return list->GameListObject != nullptr && list->GameListObject->get_activeSelf() &&
               game::ColosseumManager::Instance().IsSetInfo;
    });
    lines.push_back(std::string("panel ") + (opened ? "shown" : "not shown"));
    lines.push_back("match " + std::to_string(game::ColosseumManager::Instance().Match));
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
    labelaccept::SavePresentedFrame(out + "/colosseum.png");

    // A reset on the panel, tapped and confirmed by the box's yes: the season is asked again.
    auto* panel = list->GameListObject->GetComponent<game::GameListColosseumInfo>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(TapOnceShown(panel, "BtnReset")) << "no reset button on the panel";
    game::MsgBoxYNBehaviour* confirm = game::MsgBoxManager::get_Instance()->MsgBoxYN.Get();
    const bool boxShown = accept::RunPassesUntil([confirm] { return confirm->IsShown(); }, kTapSeconds);
    lines.push_back(std::string("reset box ") + (boxShown ? "shown" : "not shown"));
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond / 2));
    ASSERT_TRUE(TapOnceShown(confirm, "BtnYes")) << "the box's yes takes no tap";
    accept::RunPassesUntil([panel] { return !panel->RequestInfo; });
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
    // The completed reset's notice, closed by its yes as a person closes it: its shade takes the
    // taps that miss it, the panel's start among them.
    game::MsgBoxYNBehaviour* notice = game::MsgBoxManager::get_Instance()->MsgBoxNotice.Get();
    const bool noticeShown = accept::RunPassesUntil([notice] { return notice->IsShown(); }, kTapSeconds);
    lines.push_back(std::string("reset notice ") + (noticeShown ? "shown" : "not shown"));
    if (noticeShown)
    {
        ASSERT_TRUE(TapOnceShown(notice, "BtnYes")) << "the notice's yes takes no tap";
        ASSERT_TRUE(accept::RunPassesUntil([notice] { return !notice->IsShown(); }, kTapSeconds))
            << "the notice stayed open";
        ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
    }

    // The start with the Vorn the login gave, just what the match asks.
    game::DBManager* db = game::DBManager::get_Instance();
    auto* match = game::As<game::CMatch>(static_cast<brask::Object*>(db->GetGameMatch(servers::kColosseumMatch)));
    ASSERT_NE(match, nullptr);
    lines.push_back("vorn " + std::to_string(game::PlayerState::Instance().assets.AssetInfo().Vorn) + " asked " +
                    std::to_string(match->get_match_req_bp()));
    // The panel's start button tapped through the screen.
    ASSERT_TRUE(TapOnceShown(panel, "BtnBattleStart")) << "no start button on the panel";
    game::SubScene_MatchInfo* info = nullptr;
    const bool infoShown = accept::RunPassesUntil([&info] {
        info = battleaccept::Find<game::SubScene_MatchInfo>();
        return info != nullptr;
    });
    lines.push_back(std::string("matchinfo ") + (infoShown ? "loaded" : "not loaded"));
    // The match information's go button: the pre-match view with the hero as the partner.
    KestoEngine::Transform* go = nullptr;
    const bool goShown =
        infoShown && accept::RunPassesUntil([&go] {
            auto* card = battleaccept::Find<game::SubScene_MatchInfo>();
            go = card != nullptr ? ShownGoButton(game::As<game::MainMatchInfo>(card->m_MainMatchInfo.Get())) : nullptr;
            return go != nullptr;
        });
    ASSERT_TRUE(goShown) << "the match information shows no go button";
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
    ASSERT_TRUE(screenaccept::Tap(go)) << "the go button takes no tap";
    game::MainBattleTeamFormationView* view = nullptr;
    const bool viewShown = accept::RunPassesUntil([&view] {
        game::LobbyScreen* lobby = game::LobbyScreen::get_Instance();
        view = lobby != nullptr ? lobby->get_teamformationView() : nullptr;
        return view != nullptr && view->m_Friend != nullptr;
    });
    lines.push_back(std::string("team_preview ") + (viewShown ? "loaded" : "not loaded"));
    if (viewShown)
    {
        game::FriendInfo* partner = view->m_Friend.Get();
        game::InvenCard* card = partner->CardInfo.Get();
        lines.push_back(std::string("partner ") +
                        (partner->State == game::FriendState::ADVENTURER ? "adventurer" : "other") + " " +
                        std::to_string(card != nullptr ? card->get_ID() : 0) + " " +
                        std::to_string(card != nullptr ? card->get_Lv() : 0));
        accept::RunPassesUntil([view] { return view->IsOpen; });
        // The view's start tapped once it has slid up: its request goes out; the match it starts is
        // not followed here.
        ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
        ASSERT_TRUE(screenaccept::Tap(screenaccept::Child(view, "BtnStart"))) << "the view has no start button";
        ASSERT_TRUE(accept::RunPasses(kFramesPerSecond / 2));
    }
    road::WriteLines(out, "colosseum", lines);
    road::WriteLines(out, "done", {"yes"});
}

// The battle page's normal tile tapped through the screen, the newest chapter a league the player
// reached for the first time: the opening effect covers the lobby with the league's row hidden,
// reveals the row and lifts the cover. Then the league's view, its texts drawn.
void RunTheNewLeague(const std::string& out)
{
    game::MenuMain* menu = game::MenuMain::instance.Get();
    ASSERT_NO_FATAL_FAILURE(TapTheTile(menu, game::eCONTENT::NORMAL));
    auto* list = game::As<game::GameListNORMAL>(game::GameMenu::GetGameList(game::eCONTENT::NORMAL));
    ASSERT_NE(list, nullptr);
    // The league's row: the recycling list's row bound to the first record.
    auto newest = [list]() -> game::MenuChapterListItem* {
        for (int32_t i = 0; brask::IsAlive(list->DragPanel.Get()) && i < list->DragPanel->mList->get_Count(); ++i)
            if (auto* row = game::As<game::MenuChapterListItem>(list->DragPanel->mList->get_Item(i).Get()))
                if (auto* data = game::As<game::GameListData>(row->get_dataObject()); data && data->get_nIndex() == 0)
                    return row;
        return nullptr;
    };
    // Each state the lobby passes through, once: "cover on|off", "effect|-", "row shown|hidden".
    Lines states;
    bool effectFrame = false;
    accept::RunPassesUntil([&] {
        const bool covered = brask::IsAlive(menu->ScreenCover.Get()) && menu->ScreenCover->get_activeSelf();
        const bool effect = brask::IsAlive(menu->m_LeagueOpenEffect.Get());
        game::MenuChapterListItem* row = newest();
        const std::string state = std::string("cover ") + (covered ? "on" : "off") + (effect ? " effect" : " -") +
                                  (row == nullptr                            ? " no row"
                                   : row->get_gameObject()->get_activeSelf() ? " row shown"
                                                                             : " row hidden");
        if (states.empty() || states.back() != state)
            states.push_back(state);
        if (effect && !effectFrame)
        {
            // The effect as the player sees it, a second into it.
            effectFrame = true;
            accept::RunPasses(kFramesPerSecond);
            labelaccept::SavePresentedFrame(out + "/effect.png");
        }
        return row != nullptr && !covered && !effect && row->get_gameObject()->get_activeSelf();
    });
    road::WriteLines(out, "effect", states);
    ASSERT_TRUE(road::RunUntilTime(KestoEngine::Time::get_time() + 0.5));
    ASSERT_TRUE(accept::RunPasses(1));
    labelaccept::SavePresentedFrame(out + "/chapters.png");
    // The rows in record order: "index chapter y r g b", the frame's pixel right of the row's
    // labels, and the lobby's backdrop left of the list.
    Lines rows;
    KestoEngine::Transform* grid = list->DragPanel->ParentGrid.Get();
    auto pixelAt = [grid](float x, float y) {
        KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(grid->get_gameObject()->get_layer());
        if (camera == nullptr)
            return std::string("none");
        const KestoEngine::Vector3 at = camera->WorldToScreenPoint(grid->TransformPoint(KestoEngine::Vector3(x, y, 0)));
        const std::array<unsigned char, 4> p =
            labelaccept::PresentedPixel(static_cast<int>(at.x), static_cast<int>(at.y));
        return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
    };
    for (int32_t i = 0; i < list->DragPanel->mList->get_Count(); ++i)
        if (auto* item = game::As<game::MenuChapterListItem>(list->DragPanel->mList->get_Item(i).Get()))
            if (auto* data = game::As<game::GameListData>(item->get_dataObject());
                data != nullptr && item->get_gameObject()->get_activeSelf())
            {
                const float y = brask::Ref<KestoEngine::Transform>(item->get_transform())->get_localPosition().y;
                rows.push_back(std::to_string(data->get_nIndex()) + " " +
                               std::to_string(item->get_ChapterInfo()->get_chapter_id()) + " " +
                               std::to_string(static_cast<int>(y)) + " | " + pixelAt(kRowProbeX, y + kRowProbeY));
            }
    std::sort(rows.begin(), rows.end());
    rows.push_back("backdrop | " + pixelAt(kBackdropX, kRowProbeY));
    road::WriteLines(out, "rows", rows);

    // The league entered with a result of its mode waiting: the ranking opens; after a back step
    // and in again it does not.
    game::PlayerState::Instance().matches.PlayerStoryModeLeagueResult[0] = kPendingLeagueResult;
    auto rankingShown = [menu] {
        return brask::IsAlive(menu->m_MatchRankingPopup.Get()) &&
               brask::Ref<KestoEngine::GameObject>(menu->m_MatchRankingPopup->get_gameObject())->get_activeSelf();
    };
    Lines league;
    for (const char* step : {"entered", "after back"})
    {
        game::MenuChapterListItem* row = newest();
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(battleaccept::TapOn(brask::Ref<KestoEngine::Transform>(row->get_transform()).Get(),
                                        uikit::DeviceProfile{}.screen.scale));
        ASSERT_TRUE(accept::RunPassesUntil([list] { return list->ChapterInfo != nullptr; }));
        ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
        league.push_back(std::string(step) + " " + std::to_string(list->ChapterInfo->get_chapter_id()) +
                         (rankingShown() ? " ranking" : " none"));
        if (league.size() == 1)
        {
            labelaccept::SavePresentedFrame(out + "/ranking.png");
            // The ranking's OK, then the lobby's back button, tapped.
            ASSERT_TRUE(lobbytaps::TapNamed(menu->m_MatchRankingPopup.Get(), "BtnOk"));
            ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
            labelaccept::SavePresentedFrame(out + "/league.png");
            ASSERT_TRUE(navigationbar::TapBack()) << "no back button to tap";
            ASSERT_TRUE(accept::RunPassesUntil([list] { return list->ChapterInfo == nullptr; }));
            ASSERT_TRUE(road::RunUntilTime(KestoEngine::Time::get_time() + 0.5));
        }
    }
    road::WriteLines(out, "league", league);
    road::WriteLines(out, "done", {"yes"});
}

// ---- The child: logs in, queues a popup of its own behind, waits for the result the server sends
// and reads the popup, then taps its OK.
TEST(StoryListsChild, DISABLED_Run)
{
    const std::string out = road::Env("STORYLISTS_OUT");
    ASSERT_FALSE(out.empty());
    const std::string testCase = road::Env("STORYLISTS_CASE");
    if (testCase.empty())
    {
        // The report of the boss chapter's match, won 2 to 1, kept on the device as a match's end keeps
        // it when its answer never came: the lobby's start sends it again by the client's own road, and
        // its answer comes to the lobby, where no match is being played.
        ASSERT_TRUE(road::LaunchFromTheSettingsFile(road::Env("STORYLISTS_HOME"), road::Env("STORYLISTS_INFO")))
            << "the player did not start";
        ASSERT_TRUE(road::ReachTheLoginScene(kRoadSeconds)) << road::RoadLines();
        game::CS_MatchComplete* report = game::CS_MatchComplete::New();
        report->match_id = servers::kBossChapterMatch;
        report->point = 2;
        report->lose_point = 1;
        report->team_id = 1;
        game::MatchManager::SaveFailMatchComplete(game::eFAILMATCH::MATCH, report);
        ASSERT_TRUE(road::LogInToTheLobby(kLoginSeconds)) << road::RoadLines();
        ASSERT_TRUE(road::CloseTheDaysCalendar(kLoginSeconds)) << "the day's calendar stayed over the lobby";
    }
    else
    {
        std::string failure;
        ASSERT_NE(road::OpenTheLobby(road::Env("STORYLISTS_HOME"), road::Env("STORYLISTS_INFO"), kRoadSeconds,
                                     kLoginSeconds, failure),
                  nullptr)
            << failure;
    }
    KestoEngine::Application::set_targetFrameRate(kFramesPerSecond);
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
    if (testCase == "special")
    {
        RunTheSpecialTile(out);
        return;
    }
    if (testCase == "league")
    {
        RunTheNewLeague(out);
        return;
    }
    if (testCase == "colosseum")
    {
        RunTheColosseumTile(out);
        return;
    }
    Lines lines;
    lines.push_back(
        std::string("play start ") +
        (game::PlayerState::Instance().matches.m_PlayStartContent == game::eCONTENT::NOTHING ? "nothing" : "set"));
    game::MainDirectShowPopupManager* queue = game::MainDirectShowPopupManager::get_Instance();
    brask::Ref<KestoEngine::GameObject> next = KestoEngine::GameObject::New(brask::String::New("NextPopup"));
    queue->AddObject(next.Get(), kNextPriority);
    queue->PlayShowPopup();

    ASSERT_TRUE(accept::RunPassesUntil([] { return ShownResultPopup() != nullptr; })) << "no result popup showed";
    brask::Ref<KestoEngine::GameObject> popupObj = ShownResultPopup();
    game::PopupObjectData* entry = queue->GetPopupObjectData(popupObj.Get());
    lines.push_back("priority " + (entry != nullptr ? std::to_string(entry->Priority) : std::string("none")));
    lines.push_back(std::string("next ") + (next->get_activeSelf() ? "shown" : "waits"));
    auto* popup = popupObj->GetComponent<game::MainMatchRewardPopup>();
    ASSERT_NE(popup, nullptr);
    // The frame as the player sees it, kept beside the lines.
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
    labelaccept::SavePresentedFrame(out + "/popup.png");
    for (const std::string& item : RowOf(popup))
        lines.push_back("item " + item);
    lines.push_back("title " + (popup->LabelMatchName->get_text() != nullptr
                                    ? popup->LabelMatchName->get_text()->ToUTF8()
                                    : std::string()));

    ASSERT_TRUE(lobbytaps::TapNamed(popup, "BtnOk"));
    ASSERT_TRUE(accept::RunPasses(2));
    lines.push_back(std::string("popup ") + (brask::IsAlive(popupObj.Get()) ? "kept" : "gone"));
    lines.push_back(std::string("next ") + (next->get_activeSelf() ? "shown" : "waits"));
    lines.push_back("queued " + std::to_string(queue->GetObjectCount()));
    for (int32_t i = 0; i < queue->ObjectList->get_Count(); ++i)
    {
        game::PopupObjectData* e = queue->ObjectList->get_Item(i).Get();
        lines.push_back("entry " + e->PopupObject->get_name()->ToUTF8() + " " + std::to_string(e->Priority) +
                        (e->PopupObject->get_activeSelf() ? " shown" : " hidden"));
    }
    road::WriteLines(out, "popup", lines);
    road::WriteLines(out, "done", {"yes"});
}

// The account's event points in the world (a new account's until its goods are first kept).
int64_t EventPoints(const road::LoopbackWorld& world)
{
    const std::unique_ptr<servers::WorldDatabase> rows = world.Rows();
    servers::Statement points = rows->Prepare("SELECT event_points FROM account_goods WHERE account_id = ?1");
    points.BindAll(servers::kPlayerAccount);
    return points.Step() ? points.Int(0) : servers::kFirstEventPoints;
}

// The account's held cards in the world.
size_t HeldCount(const road::LoopbackWorld& world)
{
    return servers::HeldCardsOf(*world.Rows(), servers::kPlayerAccount).size();
}

// The design data's special matches, which the world runs: one each of its quest (9002), boss
// (9003) and event (9004) chapters.
constexpr int32_t kQuestMatch = 5201;
constexpr int32_t kBossMatch = 5301;
constexpr int32_t kEventMatch = 5401;

// Runs the child with `testCase` (the popup's case when empty) on `world` to its end; false, with the log in
// `log`, when it did not end.
bool RunTheChild(const road::LoopbackWorld& world, const std::string& testCase, const std::string& out,
                 std::string& log)
{
    const std::string home = world.Folder() + "/home";
    std::filesystem::create_directories(home);
    std::vector<std::string> environment = {"STORYLISTS_HOME=" + home, "STORYLISTS_INFO=" + world.InfoPath(),
                                            "STORYLISTS_OUT=" + out};
    if (!testCase.empty())
        environment.push_back("STORYLISTS_CASE=" + testCase);
    return road::RunChildToItsEnd("StoryListsChild.DISABLED_Run", environment, out, kChildSeconds, log) &&
           road::ReadLines(out, "done") == Lines{"yes"};
}

// Each case runs on a content server program's world of its own, set up for it by the program's options.
TEST(StoryListsAcceptance, AResultReachingTheLobbyQueuesThePopupBossPointsFirstAndOkShowsTheNext)
{
    // The world's match road answers the child's report of the boss chapter's match: a win brings
    // the event's points and the cards of the match's drop box (the design data's two drop tables).
    const road::LoopbackWorld world("storylists-popup", road::GameWorld{});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const int64_t pointsBefore = EventPoints(world);
    const size_t heldBefore = HeldCount(world);
    const std::string out = testfolders::NewFolder("storylists-popup");
    std::string log;
    ASSERT_TRUE(RunTheChild(world, "", out, log)) << "the child did not end: " << log;
    EXPECT_EQ(world.Requests(static_cast<uint16_t>(MSG_COMMAND::CS_MATCH_COMPLETE)).size(), 1u);
    EXPECT_EQ(EventPoints(world) - pointsBefore, servers::kBossMatchPoints) << "the world kept the points";
    EXPECT_EQ(HeldCount(world) - heldBefore, 2u) << "and the two cards";
    const Lines lines = road::ReadLines(out, "popup");
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    ASSERT_EQ(lines.size(), 11u) << all << log;
    EXPECT_EQ(lines[0], "play start nothing");
    EXPECT_EQ(lines[1], "priority 6");
    EXPECT_EQ(lines[2], "next waits") << "the result popup comes first";
    EXPECT_EQ((Lines{lines.begin() + 3, lines.begin() + 6}), (Lines{"item -120 BOSS", "item 0 CARD", "item 120 CARD"}));
    EXPECT_NE(lines[6], "title ") << "the match row's name";
    EXPECT_EQ((Lines{lines.begin() + 7, lines.end()}),
              (Lines{"popup gone", "next shown", "queued 1", "entry NextPopup 7 shown"}))
        << all;
}

// Half an hour before the event chapter's week ends (weeks from 1970-01-01, a Thursday): 2027-03-10 23:30:00 UTC.
constexpr const char* kEventWeeksEnd = "2027-03-10 23:30:00";
constexpr int64_t kEventWeeksEndMs = 1804721400LL * 1000;

TEST(StoryListsAcceptance, TheSpecialTileAsksForTheSpecialMatchesAndTheirArrivalOpensTheList)
{
    // A home level at which the special tile is open, a new account's stamina (50) above every match's cost (5), and
    // the world's clock standing half an hour before the event chapter's week ends: the world's quest, boss and event
    // chapters' matches come with their minutes left.
    const road::LoopbackWorld world("storylists-special",
                                    road::GameWorld{{"--level", std::to_string(game::MenuContent::c_SpecialOpenLevel),
                                                     "--clock", kEventWeeksEnd, "--still-clock"}});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    std::map<int32_t, std::string> minutes;
    for (const servers::SpecialSchedule& special : servers::kSpecialMatches)
        minutes[special.match] = std::to_string(servers::SpecialMinutesLeft(special, kEventWeeksEndMs));
    const std::string out = testfolders::NewFolder("storylists-special");
    std::string log;
    ASSERT_TRUE(RunTheChild(world, "special", out, log)) << "the child did not end: " << log;
    // (That the tap alone opens nothing the menus' tests show: here the reply comes within the tap.)
    // QUEST, BOSS, then EVENT (not among the ordered kinds); the boss chapter ends its minutes
    // from now; the quest's match information shows no time.
    EXPECT_EQ(minutes[kEventMatch], "30");
    EXPECT_EQ(road::ReadLines(out, "special"),
              (Lines{"special list shown", "row 9002 7 " + minutes[kQuestMatch], "row 9003 2 " + minutes[kBossMatch],
                     "row 9004 1 " + minutes[kEventMatch], "matchinfo " + std::to_string(kQuestMatch) + " time \"\""}))
        << log;
    EXPECT_EQ(
        world.Requests(static_cast<uint16_t>(MSG_COMMAND::CS_REFRESH_SPECIAL_MATCH)),
        (std::vector<road::LoggedRequest>{road::LoggedAs(servers::FrameBytes{0x2F, 0x00, 0x06, 0x00, 0x00, 0x00})}));
}

// The normal tile's child on a world whose player holds `records`; the child's lines in `out`.
void RunTheNormalTile(const std::string& suite, const std::vector<game::BasicMatch>& records, const std::string& out)
{
    std::vector<std::string> options;
    for (const game::BasicMatch& record : records)
        options.insert(options.end(), {"--story-record", std::to_string(record.MatchId) + ":" +
                                                             std::to_string(static_cast<int>(record.MatchStatus))});
    const road::LoopbackWorld world(suite, road::GameWorld{options});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    std::string log;
    ASSERT_TRUE(RunTheChild(world, "league", out, log)) << "the child did not end: " << log;
}

game::BasicMatch Record(int32_t id, uint8_t status)
{
    game::BasicMatch m{};
    m.MatchId = id;
    m.MatchStatus = status;
    return m;
}

std::string Joined(const Lines& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

TEST(StoryListsAcceptance, TheNormalTileListsFourOfFiveReachedChaptersAndALeagueWithAWaitingResultOpensItsRanking)
{
    // Five chapters reached: 100 and 101 finished, 102 and 103 (leagues) entered, and the closing
    // chapter 104.
    const std::string out = testfolders::NewFolder("storylists-chapters");
    RunTheNormalTile("storylists-chapters",
                     {Record(1100, 1), Record(1101, 1), Record(1102, 0), Record(1104, 0), Record(1105, 0)}, out);
    // Four rows newest first, one row height apart, each drawn lighter than the lobby's backdrop.
    const Lines rows = road::ReadLines(out, "rows");
    ASSERT_EQ(rows.size(), 5u) << Joined(rows);
    Lines placed;
    for (const std::string& row : rows)
        placed.push_back(row.substr(0, row.find(" |")));
    EXPECT_EQ(placed, (Lines{"0 103 0", "1 102 -100", "2 101 -200", "3 100 -300", "backdrop"}));
    auto brightness = [](const std::string& row) {
        const std::array<int, 3> rgb = road::Rgb(row.substr(row.find('|') + 1));
        return rgb[0] + rgb[1] + rgb[2];
    };
    for (size_t i = 0; i + 1 < rows.size(); ++i)
        EXPECT_GT(brightness(rows[i]), brightness(rows.back()) + 20) << Joined(rows);
    EXPECT_EQ(road::ReadLines(out, "league"), (Lines{"entered 103 ranking", "after back 103 none"}));
}

TEST(StoryListsAcceptance, ANewLeagueOpensUnderTheCoverWhichLiftsOnceItsRowIsRevealed)
{
    // 101 finished, 102 a league entered for the first time.
    const std::string out = testfolders::NewFolder("storylists-new-league");
    RunTheNormalTile("storylists-new-league", {Record(1101, 1), Record(1102, 0)}, out);
    EXPECT_EQ(road::ReadLines(out, "effect"),
              (Lines{"cover on effect row hidden", "cover on effect row shown", "cover off - row shown"}));
    EXPECT_EQ(road::ReadLines(out, "league"), (Lines{"entered 102 ranking", "after back 102 none"}));
}

TEST(StoryListsAcceptance, TheColosseumTileAsksForTheSeasonOpensThePanelStartsWithTheHeroAndResets)
{
    // A home level at which the colosseum is open, a new account's team cost (1000) the held team stays under, so
    // that the start goes out, and the Vorn the design data's match 8101 asks (its match_req_bp), also the most the
    // player holds (none regained meanwhile).
    const std::string vorn = std::to_string(kColosseumMatchVorn);
    const road::LoopbackWorld world("storylists-colosseum",
                                    road::GameWorld{{"--level", std::to_string(game::MenuContent::c_ColosseumOpenLevel),
                                                     "--vorn", vorn + "/" + vorn}});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("storylists-colosseum");
    std::string log;
    ASSERT_TRUE(RunTheChild(world, "colosseum", out, log)) << "the child did not end: " << log;
    // The design data's match 8101: its hero 10102 at level 10.
    EXPECT_EQ(road::ReadLines(out, "colosseum"),
              (Lines{"panel shown", "match " + std::to_string(servers::kColosseumMatch), "reset box shown",
                     "reset notice shown",
                     "vorn " + std::to_string(kColosseumMatchVorn) + " asked " + std::to_string(kColosseumMatchVorn),
                     "matchinfo loaded", "team_preview loaded", "partner adventurer 10102 10"}))
        << log;
    const auto requests = [&world](MSG_COMMAND id) { return world.Requests(static_cast<uint16_t>(id)); };
    const std::vector<road::LoggedRequest> infos = requests(MSG_COMMAND::CS_COLOSSEUM_INFO);
    ASSERT_GE(infos.size(), 2u) << "asked on the tile and again after the reset";
    EXPECT_EQ(infos[0], road::LoggedAs(servers::FrameBytes{0xAC, 0x00, 0x06, 0x00, 0x00, 0x00}));
    EXPECT_EQ(requests(MSG_COMMAND::CS_COLOSSEUM_START),
              (std::vector<road::LoggedRequest>{
                  road::LoggedAs(servers::FrameBytes{0xAD, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})}));
    EXPECT_EQ(
        requests(MSG_COMMAND::CS_COLOSSEUM_RESET),
        (std::vector<road::LoggedRequest>{road::LoggedAs(servers::FrameBytes{0xAF, 0x00, 0x06, 0x00, 0x00, 0x00})}));
}
} // namespace
