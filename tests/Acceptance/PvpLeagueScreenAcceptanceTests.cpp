// The PvP list's road in the running player: after the login road on the content server program's own game world (the
// account holding a whole PvP line-up), the battle page's PvP tile, tapped, opens the information screen on the arena
// page; a tap on the league radio button shows the league page, filled by the screen itself (tier and score, the
// finished run's reset, the bracket); a tap on the arena radio button asks for the arena and shows its page again; a
// tap on an opponent's try button asks for that opponent and the list goes on to the match information; its battle
// button opens the pre-match view, whose back step (its own back button, tapped), taken as soon as the view is open,
// returns to the match information; that screen's own back button returns to the arena page; the opponent once
// more and the match information's battle button open the pre-match view again. Each stop's frame is written as a PNG
// file. The player runs in a child process on the content server program's own game world, which writes what it saw to
// small files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/core/SubScenes.h"
#include "game/modes/MenuContent.h"
#include "game/lobby/MenuMain.h"
#include "game/modes/GameMenu.h"
#include "game/modes/GameList.h"
#include "game/modes/GameListLEAGUEInfo.h"
#include "game/modes/MainMatchInfo.h"
#include "game/core/AsClass.h"
#include "game/player/MatchManager.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/player/TeamFormation.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/subscenes/SubSceneManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/NavigationBar.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/PvpScreenChecks.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/MatchFixture.h"
#include "tools/servers/PvpLeagueReplies.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using KGameObject = KestoEngine::GameObject;
using KTransform = KestoEngine::Transform;
using Lines = std::vector<std::string>;
using pvpchecks::Child;
using pvpchecks::SaveFrame;
using pvpchecks::ShownAt;
using pvpchecks::Tap;
using pvpchecks::TextAt;
using Step = game::GameListLEAGUE::eSTEP;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 150.0;
constexpr double kStepSeconds = 15.0;
// Frames for the title bar's slide and the popups to settle before a frame is kept.
constexpr int kSettlePasses = 30;

game::SubScene* Loaded(game::eSUBSCENE kind)
{
    game::SubSceneManager* manager = game::SubSceneManager::get_Instance();
    return brask::IsAlive(manager) ? manager->GetLoadedSubScene(kind) : nullptr;
}

game::MainBattleTeamFormationView* PreMatchView()
{
    game::LobbyScreen* lobby = game::LobbyScreen::get_Instance();
    return lobby != nullptr ? lobby->get_teamformationView() : nullptr;
}

game::GameListLEAGUEInfo* LoadedScreen()
{
    auto* card = dynamic_cast<game::SubScene_PVP*>(Loaded(game::eSUBSCENE::PVP));
    return brask::IsAlive(card) ? dynamic_cast<game::GameListLEAGUEInfo*>(card->PVPLeagueInfo.Get()) : nullptr;
}

// Which of the object and its parents are switched off, for a failure's message.
std::string Where(KTransform* t)
{
    std::string path;
    for (brask::Ref<KTransform> up = t; up != nullptr; up = up->get_parent())
    {
        brask::Ref<KGameObject> go = up->get_gameObject();
        path = go->get_name()->ToUTF8() + (go->get_activeSelf() ? "" : "(off)") + "/" + path;
    }
    return path;
}

std::string StepName(Step step)
{
    switch (step)
    {
        case Step::ARENAINFO: return "arena info";
        case Step::LEAGUEINFO: return "league info";
        case Step::MATCHINFO: return "match info";
        case Step::TEAMFORMATION: return "team formation";
    }
    return "?";
}

// The match information's battle button (that of the panel its mode shows), tapped once it stands:
// true once the pre-match view is open and the match information gone.
bool OpenThePreMatchView()
{
    KTransform* go = nullptr;
    auto* card = dynamic_cast<game::SubScene_MatchInfo*>(Loaded(game::eSUBSCENE::MATCHINFO));
    game::MainMatchInfo* info = card != nullptr ? game::As<game::MainMatchInfo>(card->m_MainMatchInfo.Get()) : nullptr;
    if (info == nullptr ||
        !accept::RunPassesUntil(
            [&] { return (go = lobbytaps::ShownDescendant(info->ParentBattleInfo.Get(), "BtnGo")) != nullptr; },
            kStepSeconds) ||
        !Tap(go))
        return false;
    return accept::RunPassesUntil(
        [&] {
            return game::MainBattleTeamFormationViewExt::IsOpenSafe(PreMatchView()) &&
                   Loaded(game::eSUBSCENE::MATCHINFO) == nullptr;
        },
        kStepSeconds);
}

// ---- The child. PL_HOME is the device, PL_INFO the app's settings, PL_OUT the folder of the
// results.
TEST(PvpLeagueScreenChild, DISABLED_Run)
{
    const std::string out = Env("PL_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    game::MenuMain* menu = road::OpenTheLobby(Env("PL_HOME"), Env("PL_INFO"), kRoadSeconds, kLoginSeconds, failure);
    ASSERT_NE(menu, nullptr) << failure;
    KTransform* listObj = Child(brask::Ref<KTransform>(menu->gameList->get_transform()).Get(), "PVP");
    auto* list = listObj != nullptr ? listObj->GetComponent<game::GameListLEAGUE>() : nullptr;
    ASSERT_NE(list, nullptr) << "the lobby has no PvP list";

    // The battle page, its PvP tile tapped: the mode of the login (the arena) opens.
    ASSERT_TRUE(lobbytaps::SlideToPage(menu, menu->leftArrow.Get(), game::eMAINPAGE::BATTLE, menu->gameContents.Get()))
        << "the left arrow brought no battle page";
    ASSERT_TRUE(accept::RunPasses(3 * kSettlePasses));
    const std::string tileName = "ContentButton_" + std::to_string(static_cast<int>(game::eCONTENT::PVP));
    KTransform* tile = Child(menu->gameContents->get_transform(), tileName);
    ASSERT_NE(tile, nullptr) << tileName;
    ASSERT_TRUE(Tap(tile));
    game::GameListLEAGUEInfo* screen = nullptr;
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            screen = LoadedScreen();
            return screen != nullptr &&
                   brask::Ref<KGameObject>(screen->ParentPVPArena->get_gameObject())->get_activeInHierarchy();
        },
        kStepSeconds))
        << "the tile opened no arena page: " << (screen == nullptr ? "no screen" : Where(screen->ParentPVPArena.Get()))
        << ", line-up "
        << (game::GameMenuPVP::IsPVPTeamReady(
                game::PlayerState::Instance().teams.GetFormation(game::TeamFormation::kPVPTeamIdx))
                ? "ready"
                : "not ready")
        << ", tile " << Where(tile) << (tile->GetComponent<game::MenuContent>()->isLock ? " locked" : " open")
        << ", list at " << StepName(list->eLeagueStep) << "\n"
        << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
    road::WriteLines(out, "tile",
                     {StepName(list->eLeagueStep), TextAt(screen->ParentPVPArena.Get(), "ArenaItem0/LabelName")});

    // The league radio button, tapped.
    ASSERT_TRUE(Tap(screen->BtnRadioLeague->get_transform()));
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            return brask::Ref<KGameObject>(screen->ParentPVPLeague->get_gameObject())->get_activeInHierarchy() &&
                   game::PVPLeagueManager::Instance().NowStage == servers::kPvpNowStage;
        },
        kStepSeconds))
        << "the league page did not open: " << Where(screen->ParentPVPLeague.Get());
    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
    KTransform* info = screen->ParentLeagueInfo.Get();
    road::WriteLines(
        out, "league",
        {StepName(list->eLeagueStep), TextAt(screen->ParentTopInfo.Get(), "LabelPoint"), TextAt(info, "LabelStage"),
         ShownAt(info, "GroupReset") ? "reset" : "-", ShownAt(info, "GroupStart") ? "start" : "-",
         TextAt(screen->ParentMatchList.Get(), "Group16/MatchList0/PVPMatchItem/Enable/LeftInfo/LabelName"),
         screen->BtnRadioLeague->get_isChecked() ? "league checked" : "-",
         brask::IsAlive(screen->AwayWinRewardPopupObject.Get()) && screen->AwayWinRewardPopupObject->get_activeSelf()
             ? "away wins shown"
             : "-"});
    ASSERT_TRUE(SaveFrame(out, "league.png"));

    // The run's result popups the league page shows one over another (the promotion in front, the
    // league's reward, the away wins at the back), each closed by its button as a person closes
    // them, the front one first: the shade of each takes the taps that miss it, the radio buttons
    // under them among them.
    const std::pair<brask::Ref<KGameObject>*, const char*> results[] = {
        {&screen->PromoteRewardPopupObject, "BtnClose"},
        {&screen->LeagueRewardPopupObject, "BtnReward"},
        {&screen->AwayWinRewardPopupObject, "BtnClose"}};
    for (const std::pair<brask::Ref<KGameObject>*, const char*>& result : results)
    {
        brask::Ref<KGameObject>* popup = result.first;
        const auto shown = [popup] { return brask::IsAlive(popup->Get()) && (*popup)->get_activeInHierarchy(); };
        if (!shown())
            continue;
        KTransform* close = Child((*popup)->get_transform(), result.second);
        ASSERT_NE(close, nullptr) << Where((*popup)->get_transform()) << " has no " << result.second;
        ASSERT_TRUE(Tap(close));
        ASSERT_TRUE(accept::RunPassesUntil([&] { return !shown(); }, kStepSeconds))
            << Where(close) << " left its popup open";
        ASSERT_TRUE(accept::RunPasses(kSettlePasses));
    }

    // The arena radio button, tapped.
    ASSERT_TRUE(Tap(screen->BtnRadioArena->get_transform()));
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            return brask::Ref<KGameObject>(screen->ParentPVPArena->get_gameObject())->get_activeInHierarchy() &&
                   game::PVPArenaManager::Instance().ArenaPlayerList.size() == 3;
        },
        kStepSeconds))
        << "the arena page did not open";
    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
    KTransform* page = screen->ParentPVPArena.Get();
    road::WriteLines(out, "arena",
                     {StepName(list->eLeagueStep), TextAt(page, "ArenaItem0/LabelName"),
                      ShownAt(page, "ArenaItem0/Try") ? "try" : "-",
                      screen->BtnRadioArena->get_isChecked() ? "arena checked" : "-",
                      ShownAt(screen->get_transform(), "PVPLeague") ? "league shown" : "league hidden"});
    ASSERT_TRUE(SaveFrame(out, "arena.png"));

    // The first opponent, tried (the account holds globes): the list goes on to the match
    // information.
    ASSERT_TRUE(Tap(Child(page, "ArenaItem0/Try")));
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] { return Loaded(game::eSUBSCENE::MATCHINFO) != nullptr && list->eLeagueStep == Step::MATCHINFO; },
        kStepSeconds))
        << "the match information did not open; the list is at " << StepName(list->eLeagueStep);
    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
    const game::MatchManager& matches = game::PlayerState::Instance().matches;
    road::WriteLines(out, "match",
                     {StepName(list->eLeagueStep),
                      Loaded(game::eSUBSCENE::PVP) == nullptr ? "pvp unloaded" : "pvp kept",
                      std::to_string(static_cast<int>(matches.m_PlayStartContent)),
                      std::to_string(static_cast<int>(matches.m_PlayStartChapterType)),
                      std::to_string(game::PVPArenaManager::Instance().ArenaMatchTargetSID)});
    ASSERT_TRUE(SaveFrame(out, "matchinfo.png"));

    // The match information's battle button: the pre-match view opens and the match information
    // goes; the view's back step (its own back button, tapped: the view covers the navigation bar),
    // at once, closes the view while the match information loads again.
    const bool viewOpened = OpenThePreMatchView();
    const std::string viewStep = StepName(list->eLeagueStep);
    ASSERT_TRUE(navigationbar::BackStep()) << "no back button on the pre-match view";
    const bool infoBack = accept::RunPassesUntil(
        [&] {
            return Loaded(game::eSUBSCENE::MATCHINFO) != nullptr && list->eLeagueStep == Step::MATCHINFO &&
                   Loaded(game::eSUBSCENE::TEAM_PREVIEW) == nullptr;
        },
        kStepSeconds);
    road::WriteLines(out, "teamview",
                     {viewOpened ? "view open" : "no view", viewStep, infoBack ? "info back" : "no info",
                      StepName(list->eLeagueStep)});
    ASSERT_TRUE(viewOpened && infoBack);
    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
    ASSERT_TRUE(SaveFrame(out, "infoagain.png"));

    // The match information's back step, by its own back button: the arena page again.
    ASSERT_TRUE(navigationbar::BackStep()) << "no back button on the match information";
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            screen = LoadedScreen();
            return screen != nullptr && Loaded(game::eSUBSCENE::MATCHINFO) == nullptr &&
                   brask::Ref<KGameObject>(screen->ParentPVPArena->get_gameObject())->get_activeInHierarchy();
        },
        kStepSeconds))
        << "the back step did not return to the arena page";
    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
    road::WriteLines(out, "back",
                     {StepName(list->eLeagueStep), TextAt(screen->ParentPVPArena.Get(), "ArenaItem0/LabelName")});
    ASSERT_TRUE(SaveFrame(out, "back.png"));

    // The opponent once more, and the match information's battle button: the pre-match view opens
    // again and stays.
    ASSERT_TRUE(Tap(Child(screen->ParentPVPArena.Get(), "ArenaItem0/Try")));
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] { return Loaded(game::eSUBSCENE::MATCHINFO) != nullptr && list->eLeagueStep == Step::MATCHINFO; },
        kStepSeconds))
        << "the second try opened no match information";
    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
    const bool reopened = OpenThePreMatchView();
    road::WriteLines(out, "reopened", {reopened ? "view open" : "no view", StepName(list->eLeagueStep)});
    ASSERT_TRUE(reopened);
    ASSERT_TRUE(accept::RunPasses(kSettlePasses));
    ASSERT_TRUE(SaveFrame(out, "teamview.png"));
}

// ---- The test.
TEST(PvpLeagueScreenAcceptance, TheListWalksFromTheLeaguePageToTheArenaAnOpponentAndItsMatchInformation)
{
    road::LoopbackWorld world("pvp-league-screen", {pvpchecks::PvpContentOptions({"--globes", "5"})});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("pvp-league-screen-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("PvpLeagueScreenChild.DISABLED_Run", "PL", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;

    const Lines tile = road::ReadLines(out, "tile");
    ASSERT_EQ(tile.size(), 2u) << log;
    EXPECT_EQ(tile, (Lines{"arena info", "Opponent 1"}));

    // The league page: the finished run (out in the round of 8) offers the reset; the player heads
    // the bracket; the run's away wins show first of its popups.
    const Lines league = road::ReadLines(out, "league");
    ASSERT_EQ(league.size(), 8u) << log;
    EXPECT_EQ(league[0], "arena info") << "the radio buttons change the page, not the step";
    EXPECT_EQ(league[1], std::to_string(servers::kPvpScore));
    EXPECT_EQ(league[2], "Round of 8");
    EXPECT_EQ(league[3], "reset");
    EXPECT_EQ(league[4], "-");
    EXPECT_EQ(league[5], "Kesto");
    EXPECT_EQ(league[6], "league checked");
    EXPECT_EQ(league[7], "away wins shown");

    // The arena page after the radio tap: the first opponent offers a try; the step is unchanged.
    const Lines arena = road::ReadLines(out, "arena");
    ASSERT_EQ(arena.size(), 5u) << log;
    EXPECT_EQ(arena, (Lines{"arena info", "Opponent 1", "try", "arena checked", "league hidden"}));

    // The opponent's match information: the screen unloaded, the arena match of the PvP content
    // about to start against the first opponent.
    const Lines match = road::ReadLines(out, "match");
    ASSERT_EQ(match.size(), 5u) << log;
    EXPECT_EQ(match, (Lines{"match info", "pvp unloaded", "3", "7", "8000"}));
    EXPECT_FALSE(world.Requests(static_cast<uint16_t>(game::MSG_COMMAND::CS_ARENA_TARGET_INFO)).empty())
        << "the try tap sent no CS_ArenaTargetInfo";

    const Lines back = road::ReadLines(out, "back");
    ASSERT_EQ(back.size(), 2u) << log;
    EXPECT_EQ(back, (Lines{"arena info", "Opponent 1"}));
    // The pre-match view from the match information's battle button, and its back step at once.
    const Lines teamview = road::ReadLines(out, "teamview");
    ASSERT_EQ(teamview.size(), 4u) << log;
    EXPECT_EQ(teamview, (Lines{"view open", "team formation", "info back", "match info"}));
    EXPECT_EQ(road::ReadLines(out, "reopened"), (Lines{"view open", "team formation"}))
        << "the second try's battle button opens the pre-match view again";

    // KESTO_PVP_FRAMES names a folder that keeps the frames for a look.
    const char* keep = std::getenv("KESTO_PVP_FRAMES");
    for (const char* png : {"league.png", "arena.png", "matchinfo.png", "infoagain.png", "teamview.png", "back.png"})
    {
        EXPECT_TRUE(std::filesystem::exists(out + "/" + png)) << png;
        std::error_code ignored;
        if (keep != nullptr && *keep != '\0')
            std::filesystem::copy_file(out + "/" + png, std::string(keep) + "/" + png,
                                       std::filesystem::copy_options::overwrite_existing, ignored);
    }
}
} // namespace
