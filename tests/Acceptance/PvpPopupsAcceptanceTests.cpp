// The PvP league's screen in the running player: after the login road on the content server program's own game world
// (the account at the league's level with a whole PvP line-up), the battle page's PvP tile, tapped, opens the screen,
// and a tap on its league radio button shows the league page: the league information it asks for brings the run's
// rewards along, each of which queues its popup and shows the queue's newest, and the bracket is filled from the league
// manager's slots: the round of 16 decided, the quarter-finals under way, the semi-final and the final not reached. The
// promotion in front, the league result (its reward taken by a tap) and the away wins behind it are closed by taps,
// which empties the queue. The ranking button's tap opens the ranking popup on the server's first page, and its
// right-page tap asks for and shows the second; its close tap removes it. The rewards button's tap opens the reward
// information. A tap on the screen's arena radio button shows the arena page, which the screen fills from the world's
// arena information. The frames of the bracket, the ranking and the popups are written as PNG files. The player runs in
// a child process on the content server program's own game world, which writes what it saw to small files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/SubScenes.h"
#include "game/modes/MenuContent.h"
#include "game/lobby/MenuMain.h"
#include "game/messages/LeagueMessages.gen.h"
#include "game/modes/GameListLEAGUEInfo.h"
#include "game/modes/PVPArenaViews.h"
#include "game/modes/PVPLeagueBracket.h"
#include "game/modes/PVPLeagueResultPopups.h"
#include "game/modes/PVPPopListManager.h"
#include "game/modes/PVPRankingPopup.h"
#include "game/modes/PVPRewardInfoPopup.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/TeamFormation.h"
#include "game/subscenes/SubSceneCards.h"
#include "game/subscenes/SubSceneManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "tests/Acceptance/BattleSceneLoad.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/LobbyTaps.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/PvpScreenChecks.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/DailyRewardRows.h" // the first login's attendance gold
#include "tools/content/MatchFixture.h"
#include "tools/servers/PvpLeagueReplies.h"
#include "scripting-api/physics/Physics.h"
#include "scripting-api/rendering/Camera.h"
#include "zunda/UICamera.h"
#include "zunda/UICheckbox.h"
#include "zunda/UILabel.h"
#include "zunda/ZundaTools.h"

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using game::MSG_COMMAND;
using KGameObject = KestoEngine::GameObject;
using KTransform = KestoEngine::Transform;
using Lines = std::vector<std::string>;
using pvpchecks::Child;
using pvpchecks::SaveFrame;
using pvpchecks::ShownAt;
using pvpchecks::Tap;
using pvpchecks::TextAt;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 150.0;
constexpr double kStepSeconds = 15.0;
constexpr int64_t kGold = 10000;

// The path of the object whose collider the camera finds under `at`, for a failed tap's message.
std::string HitUnder(KTransform* at)
{
    KestoEngine::Camera* camera = zunda::ZundaTools::FindCameraForLayer(at->get_gameObject()->get_layer());
    KestoEngine::RaycastHit hit{};
    if (camera == nullptr || !zunda::UICamera::Raycast(camera->WorldToScreenPoint(at->get_position()), hit) ||
        hit.collider() == nullptr)
        return "nothing";
    brask::Ref<KTransform> t = brask::Ref<KGameObject>(hit.collider()->get_gameObject())->get_transform();
    std::string path;
    for (brask::Ref<KTransform> up = t; up != nullptr; up = up->get_parent())
        path = brask::Ref<KGameObject>(up->get_gameObject())->get_name()->ToUTF8() + "/" + path;
    return path;
}

// The first popup of kind `Popup` under `parent` that is alive and shown; null when none is.
template <class Popup> Popup* PopupUnder(KTransform* parent)
{
    brask::Array<brask::Ref<Popup>>* found = parent->GetComponentsInChildren<Popup>(false);
    for (uintptr_t i = 0; found != nullptr && i < found->Length(); ++i)
        if (brask::IsAlive((*found)[i].Get()))
            return (*found)[i].Get();
    return nullptr;
}

// ---- The child. PP_HOME is the device, PP_INFO the app's settings, PP_OUT the folder of the
// results.
TEST(PvpPopupsChild, DISABLED_Run)
{
    const std::string out = Env("PP_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    game::MenuMain* menu = road::OpenTheLobby(Env("PP_HOME"), Env("PP_INFO"), kRoadSeconds, kLoginSeconds, failure);
    ASSERT_NE(menu, nullptr) << failure;

    // The battle page, its PvP tile tapped: the screen opens on the mode of the login (the arena).
    ASSERT_TRUE(lobbytaps::SlideToPage(menu, menu->leftArrow.Get(), game::eMAINPAGE::BATTLE, menu->gameContents.Get()))
        << "the left arrow brought no battle page";
    ASSERT_TRUE(accept::RunPasses(90));
    const std::string tileName = "ContentButton_" + std::to_string(static_cast<int>(game::eCONTENT::PVP));
    ASSERT_TRUE(Tap(Child(menu->gameContents->get_transform(), tileName))) << tileName;
    game::GameListLEAGUEInfo* screen = nullptr;
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            auto* card = dynamic_cast<game::SubScene_PVP*>(
                game::SubSceneManager::get_Instance()->GetLoadedSubScene(game::eSUBSCENE::PVP));
            screen = card != nullptr ? dynamic_cast<game::GameListLEAGUEInfo*>(card->PVPLeagueInfo.Get()) : nullptr;
            return screen != nullptr &&
                   brask::Ref<KGameObject>(screen->ParentPVPArena->get_gameObject())->get_activeInHierarchy();
        },
        kStepSeconds))
        << "the PvP tile opened no arena page\n"
        << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(30));

    // The league radio button, tapped: the screen asks for the league information, which brings the
    // run's rewards along, and fills the bracket from the league manager's slots.
    game::PVPLeagueManager& league = game::PVPLeagueManager::Instance();
    ASSERT_TRUE(Tap(screen->BtnRadioLeague->get_transform())) << HitUnder(screen->BtnRadioLeague->get_transform());
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            return brask::Ref<KGameObject>(screen->ParentPVPLeague->get_gameObject())->get_activeInHierarchy() &&
                   league.NowStage == servers::kPvpNowStage;
        },
        kStepSeconds))
        << "no league page\n"
        << road::RoadLines();
    ASSERT_TRUE(league.AwayRewardMsg.has_value()) << "the away wins did not come with the information";
    ASSERT_TRUE(league.get_LeagueComplete()) << "the league's result did not come with the information";
    // Each of the run's rewards queued its popup and showed the queue's newest as it came: the
    // promotion, which came last, stands in front, the league result behind it and the away wins
    // at the back. A person closes them from the front.
    game::CPVPPopListManager* queue = game::CPVPPopListManager::get_Instance();
    KGameObject* promoteObj = nullptr;
    KGameObject* rewardObj = nullptr;
    KGameObject* awayObj = nullptr;
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            promoteObj = screen->PromoteRewardPopupObject.Get();
            rewardObj = screen->LeagueRewardPopupObject.Get();
            awayObj = screen->AwayWinRewardPopupObject.Get();
            return brask::IsAlive(rewardObj) && brask::IsAlive(awayObj) && screenaccept::Shown(promoteObj);
        },
        kStepSeconds))
        << "the run's popups did not come";
    ASSERT_TRUE(accept::RunPasses(5));
    // The shown ones, nearest the camera first: each stands at a depth of its own, the newest in
    // front.
    {
        std::vector<std::pair<float, std::string>> shown;
        for (const auto& [name, obj] : {std::pair<const char*, KGameObject*>{"promotion", promoteObj},
                                        {"league result", rewardObj},
                                        {"away wins", awayObj}})
            if (obj->get_activeInHierarchy())
                shown.emplace_back(brask::Ref<KTransform>(obj->get_transform())->get_position().z, name);
        std::sort(shown.begin(), shown.end());
        std::string order;
        for (size_t i = 0; i < shown.size(); ++i)
            order += (i != 0 && shown[i].first == shown[i - 1].first ? " = " : (i != 0 ? " > " : "")) + shown[i].second;
        road::WriteLines(out, "stack", {order});
    }
    const std::string promoteText = TextAt(promoteObj->get_transform(), "LabelDesc");
    const std::string promoteRewards = TextAt(promoteObj->get_transform(), "CryReward/RewardLabel") + " " +
                                       TextAt(promoteObj->get_transform(), "VStoneReward/RewardLabel");
    ASSERT_TRUE(SaveFrame(out, "promotion.png"));
    ASSERT_TRUE(Tap(Child(promoteObj->get_transform(), "BtnClose")))
        << HitUnder(Child(promoteObj->get_transform(), "BtnClose"));
    // Then the league result with its reward offers.
    ASSERT_TRUE(accept::RunPassesUntil([&] { return !brask::IsAlive(promoteObj) && rewardObj->get_activeSelf(); },
                                       kStepSeconds))
        << "the promotion's close did not leave the league result in front";
    ASSERT_TRUE(accept::RunPasses(5));
    KTransform* lr = rewardObj->get_transform();
    road::WriteLines(out, "leaguereward",
                     {TextAt(lr, "LabelLeague"), TextAt(lr, "LabelStage"), TextAt(lr, "GetPoint/LabelPoint"),
                      TextAt(lr, "TotalPoint/LabelPoint"), TextAt(lr, "RewardSelect/Reward0/LabelReward"),
                      TextAt(lr, "RewardSelect/Reward1/LabelReward"),
                      ShownAt(lr, "RewardSelect/Reward1/Jackpot") ? "jackpot" : "-",
                      ShownAt(lr, "WinEffect") ? "won" : "not won"});
    ASSERT_TRUE(SaveFrame(out, "leaguereward.png"));
    ASSERT_TRUE(Tap(Child(lr, "BtnReward"))) << HitUnder(Child(lr, "BtnReward"));
    ASSERT_TRUE(accept::RunPasses(3));
    const bool leagueCleared = !league.get_LeagueComplete();
    // Then the away wins.
    ASSERT_TRUE(
        accept::RunPassesUntil([&] { return !brask::IsAlive(rewardObj) && awayObj->get_activeSelf(); }, kStepSeconds))
        << "the league result's choice did not leave the away wins in front";
    ASSERT_TRUE(accept::RunPasses(5));
    KTransform* a = awayObj->get_transform();
    road::WriteLines(out, "away",
                     {awayObj->get_activeSelf() ? "shown" : "hidden", TextAt(a, "LabelDesc"), TextAt(a, "LabelGold"),
                      TextAt(a, "LabelPrev"), TextAt(a, "LabelNext")});
    ASSERT_TRUE(SaveFrame(out, "awaywin.png"));
    ASSERT_TRUE(Tap(Child(a, "BtnClose"))) << HitUnder(Child(a, "BtnClose"));
    ASSERT_TRUE(accept::RunPasses(3));
    const bool awayCleared = !league.AwayRewardMsg.has_value();
    const bool queueEmpty = queue->PopupList->get_Count() == 0;

    // The bracket the screen filled: the round of 16 decided, the quarter-finals under way, the
    // semi-final and the final not reached.
    ASSERT_TRUE(accept::RunPasses(5));
    KTransform* bracket = screen->ParentMatchList.Get();
    road::WriteLines(out, "bracket",
                     {TextAt(bracket, "Group16/MatchList0/PVPMatchItem/Enable/LeftInfo/LabelName"),
                      ShownAt(bracket, "Group16/MatchList0/PVPMatchItem/Enable/LeftInfo/SprWin") ? "won" : "-",
                      ShownAt(bracket, "Group16/MatchList0/PVPMatchItem/Enable/RightInfo/SprDie") ? "out" : "-",
                      ShownAt(bracket, "Group16/MatchList0/PVPMatchItem/Enable/SprUserFrame") ? "mine" : "-",
                      TextAt(bracket, "Group8/MatchList0/PVPMatchItem/Enable/RightInfo/LabelName"),
                      ShownAt(bracket, "Group8/MatchList0/PVPMatchItem/Enable/RightInfo/SprDie") ? "out" : "-",
                      TextAt(bracket, "Group4/MatchList0/PVPMatchItem/Disable/Label"),
                      TextAt(bracket, "Group2/MatchList0/PVPMatchItem/Disable/Label")});
    const std::vector<uint8_t> bracketFrame = labelaccept::PresentedPixels();
    ASSERT_TRUE(SaveFrame(out, "bracket.png"));

    // The ranking popup, by a tap on the league page's ranking button: the screen asks for the
    // first page and opens the popup on its reply.
    KTransform* leagueInfo = screen->ParentLeagueInfo.Get();
    ASSERT_TRUE(Tap(Child(leagueInfo, "BtnRanking"))) << HitUnder(Child(leagueInfo, "BtnRanking"));
    game::CPVPRankingPopup* ranking = nullptr;
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            ranking = PopupUnder<game::CPVPRankingPopup>(screen->ParentLeaguePopup.Get());
            return ranking != nullptr && ranking->nTotalPage == servers::kPvpRankPages;
        },
        kStepSeconds))
        << "the ranking tap opened no ranking page; the tap met " << HitUnder(Child(leagueInfo, "BtnRanking"));
    KTransform* r = ranking->get_transform();
    ASSERT_TRUE(accept::RunPasses(5));
    ASSERT_TRUE(Tap(Child(r, "BtnRight"))) << HitUnder(Child(r, "BtnRight"));
    ASSERT_TRUE(accept::RunPassesUntil([&] { return TextAt(r, "LabelPage") == "2 / 3"; }, kStepSeconds))
        << "the right-page tap did not show page 2: " << TextAt(r, "LabelPage") << " hit "
        << HitUnder(Child(r, "BtnRight"));
    ASSERT_TRUE(accept::RunPasses(5));
    road::WriteLines(out, "ranking",
                     {TextAt(r, "LabelPage"), TextAt(r, "RankItems/Item0/PVPRankItem/LabelName"),
                      TextAt(r, "RankItems/Item0/PVPRankItem/Normal/LabelRank"),
                      TextAt(r, "UserRank/PVPRankItem/Normal/LabelRank"), TextAt(r, "UserRank/PVPRankItem/LabelLeague"),
                      TextAt(r, "UserRank/PVPRankItem/LabelPoint")});
    ASSERT_TRUE(SaveFrame(out, "ranking.png"));
    ASSERT_TRUE(Tap(Child(r, "BtnClose")));
    ASSERT_TRUE(accept::RunPasses(3));
    const bool rankingGone = screen->ParentLeaguePopup->get_childCount() == 0;

    // The reward information: it asks for fresh league information itself, and its reply opens the
    // win tab (the season is under way) with a row per tier.
    ASSERT_TRUE(Tap(Child(leagueInfo, "BtnReward"))) << HitUnder(Child(leagueInfo, "BtnReward"));
    game::CPVPRewardInfoPopup* info = nullptr;
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] { return (info = PopupUnder<game::CPVPRewardInfoPopup>(screen->ParentLeaguePopup.Get())) != nullptr; },
        kStepSeconds))
        << "the rewards tap opened no reward information; the tap met " << HitUnder(Child(leagueInfo, "BtnReward"));
    KGameObject* infoObj = info->get_gameObject();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return info->m_Items->get_activeSelf(); }, kStepSeconds))
        << "the reward information was not filled";
    ASSERT_TRUE(accept::RunPasses(5));
    KTransform* ri = infoObj->get_transform();
    road::WriteLines(
        out, "rewardinfo",
        {TextAt(ri, "Items/Item0/PVPRewardInfoItem/LabelLeague"),
         TextAt(ri, "Items/Item6/PVPRewardInfoItem/LabelLeague"),
         ShownAt(ri, "Items/Item2/PVPRewardInfoItem/Win") ? "win view" : "-",
         TextAt(ri, "Items/Item2/PVPRewardInfoItem/Win/RewardWinGP"), ShownAt(ri, "Extra0") ? "win extra" : "-",
         TextAt(ri, "SliderTime/LabelTime").empty() || TextAt(ri, "SliderTime/LabelTime") == "-" ? "no time" : "time"});
    ASSERT_TRUE(SaveFrame(out, "rewardinfo.png"));
    ASSERT_TRUE(Tap(Child(ri, "BtnClose"))) << HitUnder(Child(ri, "BtnClose"));
    ASSERT_TRUE(accept::RunPasses(3));
    // (The fresh league information that the popup asked for redraws the screen; the run's rewards
    // came with the first only, so no popup comes again.)
    const bool infoGone = !brask::IsAlive(infoObj);

    // The arena page, by a tap on the screen's arena radio button: the screen asks for the arena's
    // information and fills the player's panel with the streak's bonus and the three opponents.
    game::PVPArenaManager& arena = game::PVPArenaManager::Instance();
    ASSERT_TRUE(Tap(screen->BtnRadioArena->get_transform())) << HitUnder(screen->BtnRadioArena->get_transform());
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            return brask::Ref<KGameObject>(screen->ParentPVPArena->get_gameObject())->get_activeInHierarchy() &&
                   arena.ArenaPlayerList.size() == 3;
        },
        kStepSeconds))
        << "the arena radio tap opened no arena page";
    ASSERT_TRUE(accept::RunPasses(5));
    KTransform* page = screen->ParentPVPArena.Get();
    road::WriteLines(
        out, "arena",
        {ShownAt(page, "ArenaItem0/Try") ? "try" : "-", TextAt(page, "ArenaItem0/Try/TryGold/Label"),
         ShownAt(page, "ArenaItem1/NotTry/NotTryWin") && ShownAt(page, "ArenaItem1/CardX") ? "beaten" : "-",
         ShownAt(page, "ArenaItem2/NotTry/NotTryLose") ? "lost" : "-", TextAt(page, "ArenaItem0/LabelRank"),
         TextAt(page, "PVPArenaUserInfo/LabelVictories"), TextAt(page, "PVPArenaUserInfo/IncGP/Label"),
         TextAt(page, "PVPArenaUserInfo/IncGold/Label")});
    ASSERT_TRUE(SaveFrame(out, "arena.png"));
    // No globe: the try tap opens the globe shop, whose buy tap asks for globes.
    ASSERT_EQ(game::PlayerAssetManager::get_Instance().get_Globe(), 0);
    ASSERT_TRUE(Tap(Child(page, "ArenaItem0/Try"))) << HitUnder(Child(page, "ArenaItem0/Try"));
    KTransform* arenaPopups = screen->ParentArenaPopup.Get();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return arenaPopups->get_childCount() == 1; }, kStepSeconds))
        << "no globe shop; the tap met " << HitUnder(Child(page, "ArenaItem0/Try"));
    ASSERT_TRUE(accept::RunPasses(5));
    KTransform* shop = brask::Ref<KTransform>(arenaPopups->GetChild(0)).Get();
    const std::string shopText = TextAt(shop, "LabelDesc");
    ASSERT_TRUE(SaveFrame(out, "globeshop.png"));
    ASSERT_TRUE(Tap(Child(shop, "BtnOk"))) << HitUnder(Child(shop, "BtnOk"));
    ASSERT_TRUE(accept::RunPasses(10));
    road::WriteLines(
        out, "globeshop",
        {shopText, arenaPopups->get_childCount() == 0 ? "closed" : "open", std::to_string(arena.ArenaMatchTargetSID)});

    road::WriteLines(out, "closed",
                     {rankingGone ? "ranking gone" : "ranking left", queueEmpty ? "queue empty" : "queued",
                      awayCleared ? "cleared" : "kept", infoGone ? "info gone" : "info left",
                      leagueCleared ? "league cleared" : "league kept", promoteText, promoteRewards,
                      std::to_string(labelaccept::ChangedMiddlePixels(bracketFrame))});
}

// ---- The test.
TEST(PvpPopupsAcceptance, TheLeagueScreenShowsTheBracketTheRankingPagesAndTheQueuedAwayWins)
{
    // No globe, the next far off.
    road::LoopbackWorld world("pvp-popups",
                              {pvpchecks::PvpContentOptions({"--gold", std::to_string(kGold), "--globes", "0"})});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("pvp-popups-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("PvpPopupsChild.DISABLED_Run", "PP", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    if (const char* frames = std::getenv("KESTO_PVP_FRAMES"))
        for (const char* png : {"promotion.png", "leaguereward.png", "awaywin.png"})
            if (std::filesystem::exists(out + "/" + png))
                std::filesystem::copy_file(out + "/" + png, std::string(frames) + "/" + png,
                                           std::filesystem::copy_options::overwrite_existing);

    // The bracket: the player (slot 0) beat slot 1 in the round of 16 and meets slot 2 in the
    // quarter-finals, which are under way; the semi-final and the final are not reached.
    const Lines bracket = road::ReadLines(out, "bracket");
    ASSERT_EQ(bracket.size(), 8u) << log;
    EXPECT_EQ(bracket, (Lines{"Kesto", "won", "out", "mine", "Rival 2", "-", "Semi-final", "Final"}));

    // The ranking's second page (ranks 6 to 10) after the right tap; the player's row at 12 in
    // the gold tier with the league score.
    const Lines ranking = road::ReadLines(out, "ranking");
    ASSERT_EQ(ranking.size(), 6u) << log;
    EXPECT_EQ(ranking, (Lines{"2 / 3", "Ranker 6", "#6", "#12", "Gold", "250 pts"}));

    // The run's popups as they came, each in front of the one before, none at another's depth.
    EXPECT_EQ(road::ReadLines(out, "stack"), (Lines{"promotion > league result > away wins"})) << log;

    // The away wins: 1500 gold of the 10100 now held (the first login's 100 of attendance in it).
    static_assert(content::dailyrewards::kFirstLoginGold == 100);
    const Lines away = road::ReadLines(out, "away");
    ASSERT_EQ(away.size(), 5u) << log;
    EXPECT_EQ(away, (Lines{"shown", "Your team won 3 matches while you were away", "1500", "8,600", "10,100"}));

    // The reward information's rows name the tiers; the win tab shows each tier's win rewards (the
    // third tier's points).
    const Lines info = road::ReadLines(out, "rewardinfo");
    ASSERT_EQ(info.size(), 6u) << log;
    EXPECT_EQ(info, (Lines{"Bronze", "Galaxy", "win view", "+30 GP", "win extra", "time"}));

    // The arena: the untried opponent offers the gold tier's arena gold, the beaten one is marked,
    // the streak of three gives the bonus of its row; without a globe the try tap opened the shop,
    // whose buy tap reached the server.
    const Lines arena = road::ReadLines(out, "arena");
    ASSERT_EQ(arena.size(), 8u) << log;
    EXPECT_EQ(arena, (Lines{"try", "0", "beaten", "lost", "20Rank", "3", "GP +10", "Gold +100"}));
    const Lines shop = road::ReadLines(out, "globeshop");
    ASSERT_EQ(shop.size(), 3u) << log;
    EXPECT_EQ(shop, (Lines{"Buy 4 globes for 10 crystals?", "closed", "0"})) << "no opponent asked for";
    EXPECT_FALSE(world.Requests(static_cast<uint16_t>(MSG_COMMAND::CS_SHOP_GLOBE)).empty())
        << "the buy tap sent no CS_ShopGlobe";

    const Lines closed = road::ReadLines(out, "closed");
    ASSERT_EQ(closed.size(), 8u) << log;
    EXPECT_EQ(closed[0], "ranking gone");
    EXPECT_EQ(closed[1], "queue empty");
    EXPECT_EQ(closed[2], "cleared");
    EXPECT_EQ(closed[3], "info gone");
    EXPECT_EQ(closed[4], "league cleared");
    EXPECT_EQ(closed[5], "Welcome to Gold") << "the promotion showed after the league result";
    // Its rewards, crystals and dimension stones, as the world gives them: neither of them none.
    EXPECT_EQ(closed[6], "*50 *20");

    // The league result: the tier of the score before the league's points, the stage reached, the
    // points, the offers with the gold one a jackpot, no win effect.
    const Lines result = road::ReadLines(out, "leaguereward");
    ASSERT_EQ(result.size(), 8u) << log;
    EXPECT_EQ(result, (Lines{"Gold", "Round of 8", "30", "90", "300 GP", "2000 Gold", "jackpot", "not won"}));
    for (const char* png : {"bracket.png", "ranking.png", "awaywin.png", "rewardinfo.png", "arena.png", "globeshop.png",
                            "leaguereward.png"})
        EXPECT_TRUE(std::filesystem::exists(out + "/" + png)) << png;
}
} // namespace
