// A match's missions in the running player, after the login road on the content server program's world (a
// child process, as the lobby's): the road by taps from the lobby to the information of the fixture's
// match, won before, whose goals mission (10 goals, 3 scored) reads "[d4fe1e]3/[-]10" with no claim
// while it is not complete. Once it is complete, its claim button sends CS_MissionReward with the
// match and the mission's place; the world's answer gives the mission's gold, which the reward box
// shows, and the world's three achievements of gold earned complete with it (their notices queue
// behind the reward). Once the box is closed the three notices show one after another, each starting
// to close 3.0 s after it came. The story's first match's information lists the card its drop box
// can give, a thumbnail a row.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/AsClass.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/modes/MainMatchInfo.h"
#include "game/modes/MatchInfoBattle.h"
#include "game/shop/AchievementPopup.h"
#include "game/shop/MissionListItem.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxRewardBehaviour.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/services/Application.h"
#include "tests/Acceptance/BattleSceneLoad.h" // Find
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/MatchInfoRoad.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/DailyRewardRows.h" // the first login's attendance gold
#include "tools/content/MatchFixture.h"
#include "tools/content/MatchRewardRows.h" // the drop boxes
#include "tools/servers/AccountRows.h"
#include "tools/servers/MissionWorld.h"
#include "tools/servers/WorldDatabase.h"
#include "zunda/UIGrid.h"
#include "zunda/UILabel.h"
#include "zunda/UIAtlas.h"
#include "zunda/UISprite.h"
#include "zunda/ZundaMath.h"
#include "game/ui-widgets/controls/UIDraggablePanel2.h"
#include "game/tables/CharactersRows.gen.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
namespace fixture = content::matchfixture;
using game::MSG_COMMAND;
using matchinforoad::Child;
using matchinforoad::PassUntil;
using matchinforoad::Tap;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 180.0;
constexpr double kBoxSeconds = 10.0;
constexpr int32_t kFramesPerSecond = 30;
// The design data's mission row is keyed by the match.
constexpr int32_t kMissionId = fixture::kMatchId;
constexpr uint16_t kGoalsScored = 3;
// The story's first match, whose design row names drop box 1: the first character alone.
constexpr int32_t kDropsMatch = 1101;
// The achievements the claim's 500 gold completes: the design data's three steps of gold earned
// (tools/content/AchievementRows.h), which the login listed.
const std::vector<int32_t> kAchievements = {33, 34, 35};

// The texts of the active labels under `at`, depth first, separated by "|".
std::string ShownTexts(KestoEngine::Transform* at)
{
    if (at == nullptr || !brask::Ref<KestoEngine::GameObject>(at->get_gameObject())->get_activeInHierarchy())
        return "";
    std::string texts;
    if (auto* label = at->GetComponent<zunda::UILabel>(); label != nullptr && label->get_text() != nullptr)
        texts = label->get_text()->ToUTF8();
    for (int32_t i = 0; i < at->get_childCount(); ++i)
        if (const std::string below = ShownTexts(at->GetChild(i)); !below.empty())
            texts += (texts.empty() ? "" : "|") + below;
    return texts;
}

using screenaccept::YesNo;

game::MsgBoxRewardBehaviour* RewardBox()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    return brask::IsAlive(boxes) ? boxes->MsgBoxReward.Get() : nullptr;
}

bool RewardBoxShown()
{
    game::MsgBoxRewardBehaviour* box = RewardBox();
    return box != nullptr && game::boxes::IsShown(box);
}

// The drop list of `info` as it shows: the number of drops it holds, then each shown row (left to
// right) with the character it draws and whether its thumbnail's picture is in its atlas.
std::vector<std::string> DropRows(game::MainMatchInfo* info)
{
    game::UIDraggablePanel2* list = info->PanelDrag.Get();
    if (list == nullptr || list->DataObjectList == nullptr || list->mList == nullptr)
        return {"no drop list"};
    std::vector<std::string> lines{"drops " + std::to_string(list->DataObjectList->get_Count())};
    std::vector<game::MainMatchInfoDropItem*> rows;
    for (int32_t i = 0; i < list->mList->get_Count(); ++i)
    {
        auto* row = game::As<game::MainMatchInfoDropItem>(list->mList->get_Item(i).Get());
        if (row != nullptr && brask::Ref<KestoEngine::GameObject>(row->get_gameObject())->get_activeInHierarchy())
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end(), [](game::MainMatchInfoDropItem* a, game::MainMatchInfoDropItem* b) {
        return brask::Ref<KestoEngine::Transform>(a->get_transform())->get_position().x <
               brask::Ref<KestoEngine::Transform>(b->get_transform())->get_position().x;
    });
    for (game::MainMatchInfoDropItem* row : rows)
    {
        zunda::UISprite* picture = row->SprCard.Get();
        const bool drawn = picture != nullptr && picture->get_atlas() != nullptr &&
                           picture->get_spriteName() != nullptr &&
                           picture->get_atlas()->GetSprite(picture->get_spriteName()) != nullptr;
        lines.push_back(
            "drop " + std::to_string(row->m_DropCharacterData != nullptr ? row->m_DropCharacterData->get_Ch_ID() : 0) +
            " picture " + YesNo(drawn));
    }
    return lines;
}

// Whether the claim button, as drawn (its picture and caption), lies inside its row's frame.
bool InsideItsRow(KestoEngine::Transform* row, KestoEngine::Transform* claim)
{
    KestoEngine::Transform* frame = Child(row, "Frame");
    if (frame == nullptr)
        return false;
    const KestoEngine::Bounds f = zunda::ZundaMath::CalculateAbsoluteWidgetBounds(frame);
    const KestoEngine::Bounds c = zunda::ZundaMath::CalculateAbsoluteWidgetBounds(claim);
    return c.min().x >= f.min().x && c.max().x <= f.max().x && c.min().y >= f.min().y && c.max().y <= f.max().y;
}

// ---- The child: logs in, walks to the match information and reads the goals mission's row;
// with MR_CASE "claim" it taps the row's claim, reads the reward box, closes it and follows the
// notices. MR_HOME is the device, MR_INFO the app's settings, MR_OUT the folder of the results.
TEST(MissionRewardChild, DISABLED_Run)
{
    const std::string out = road::Env("MR_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(
        road::StartAndLogInToTheLobby(road::Env("MR_HOME"), road::Env("MR_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    KestoEngine::Application::set_targetFrameRate(kFramesPerSecond);
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
    game::MainMatchInfo* info = nullptr;
    if (road::Env("MR_CASE") == "drops")
    {
        // The story's first match's information: its drop list's rows, each the thumbnail of a card
        // its drop box can give.
        ASSERT_NO_FATAL_FAILURE(matchinforoad::WalkToTheMatchInfo(out, kDropsMatch, info));
        ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
        road::WriteLines(out, "missions", DropRows(info));
        road::WriteLines(out, "done", {"yes"});
        return;
    }
    ASSERT_NO_FATAL_FAILURE(matchinforoad::WalkToTheMatchInfo(out, fixture::kMatchId, info));
    KestoEngine::Transform* panel = Child(info->ParentBattleInfo.Get(), "FREE");
    ASSERT_NE(panel, nullptr);
    auto* free = panel->GetComponent<game::MatchInfoBattleFREE>();
    ASSERT_NE(free, nullptr);
    game::CMissionListItem* row = (*free->arMission)[fixture::kMissionGoalsIndex].Get();
    ASSERT_NE(row, nullptr);
    KestoEngine::Transform* rowAt = brask::Ref<KestoEngine::Transform>(row->get_transform()).Get();
    KestoEngine::Transform* claim = Child(rowAt, "Complete/NotReceive/BtnReceive");
    ASSERT_NE(claim, nullptr);
    auto* progress = Child(rowAt, "SliderValue/Label");
    labelaccept::SavePresentedFrame(out + "/matchinfo.png");
    const bool claimShown = brask::Ref<KestoEngine::GameObject>(claim->get_gameObject())->get_activeInHierarchy();
    std::vector<std::string> lines = {
        "panel " + YesNo(brask::Ref<KestoEngine::GameObject>(panel->get_gameObject())->get_activeInHierarchy()),
        "progress " + ShownTexts(progress),
        "claim " + YesNo(claimShown) +
            (claimShown ? (InsideItsRow(rowAt, claim) ? " inside its row" : " out of its row") : ""),
    };
    road::WriteLines(out, "missions", lines);
    if (road::Env("MR_CASE") != "claim")
    {
        road::WriteLines(out, "done", {"yes"});
        return;
    }

    // The claim: the server's answer queues the notices and opens the reward box.
    ASSERT_TRUE(Tap(out, claim));
    ASSERT_TRUE(PassUntil(RewardBoxShown, kBoxSeconds)) << "the reward box never opened";
    ASSERT_TRUE(accept::RunPasses(kFramesPerSecond));
    labelaccept::SavePresentedFrame(out + "/reward.png");
    game::MsgBoxRewardBehaviour* box = RewardBox();
    lines.push_back("reward " + ShownTexts(brask::IsAlive(box->m_Grid.Get())
                                               ? brask::Ref<KestoEngine::Transform>(box->m_Grid->get_transform()).Get()
                                               : nullptr));
    lines.push_back("queued " + std::to_string(game::MissionRewardManager::MissionIdList().size()) + " shown " +
                    YesNo(battleaccept::Find<game::AchievementPopup>() != nullptr));
    ASSERT_TRUE(Tap(out, Child(brask::Ref<KestoEngine::Transform>(box->get_transform()).Get(), "BtnConfirm")));
    ASSERT_TRUE(PassUntil([] { return !RewardBoxShown(); }, kBoxSeconds)) << "the reward box did not close";

    // The notices one after another: each one's texts and the time from its coming to its closing.
    for (size_t n = 0; n < kAchievements.size(); ++n)
    {
        game::AchievementPopup* notice = nullptr;
        ASSERT_TRUE(PassUntil(
            [&] {
                notice = battleaccept::Find<game::AchievementPopup>();
                return notice != nullptr;
            },
            kBoxSeconds))
            << "notice " << n << " never came";
        // Seen in the pass it came, but for the first, which comes in the closing tap's release and
        // is seen once the tap's last passes have run: its own clock says how long it has been up.
        const double came = KestoEngine::Time::get_time() - notice->m_fShowTime;
        ASSERT_TRUE(PassUntil([&] { return !brask::IsAlive(notice) || notice->m_bEnableTouch; }, kBoxSeconds));
        ASSERT_TRUE(brask::IsAlive(notice)) << "notice " << n << " went before it closed";
        std::ostringstream closing;
        closing.precision(2);
        closing << std::fixed << KestoEngine::Time::get_time() - came;
        if (n == 0)
            labelaccept::SavePresentedFrame(out + "/notice.png");
        lines.push_back("notice " + closing.str() + " " +
                        ShownTexts(brask::Ref<KestoEngine::Transform>(notice->get_transform()).Get()));
        ASSERT_TRUE(PassUntil([&] { return !brask::IsAlive(notice); }, kBoxSeconds)) << "notice " << n << " stayed";
    }
    lines.push_back("queued " + std::to_string(game::MissionRewardManager::MissionIdList().size()));
    road::WriteLines(out, "missions", lines);
    road::WriteLines(out, "done", {"yes"});
}

// ---- The tests.
class MissionRewardAcceptance : public ::testing::Test
{
protected:
    // The content server program's world with the fixture's match won and its goals mission at `status`, the child
    // run with `testCase` to its end; its "missions" lines.
    std::vector<std::string> RunTheChild(const std::string& testCase, uint8_t status)
    {
        // The won match's record: its mission row, and each of its three missions' state and value (the goals
        // mission's at `status` with the goals scored, the others open at none). The claim is the world's: the
        // mission's reward taken from the account's record, its gold paid and counted toward the achievements of
        // gold, whose updates come in front of its answer.
        std::string record = std::to_string(fixture::kMatchId) + ":1:" + std::to_string(kMissionId);
        for (int i = 0; i < 3; ++i)
            record += i == fixture::kMissionGoalsIndex
                          ? ":" + std::to_string(status) + ":" + std::to_string(kGoalsScored)
                          : std::string(":0:0");
        road::GameWorld args{{"--story-record", record}};
        if (testCase == "drops")
            args.options.insert(args.options.end(), {"--story-record", std::to_string(kDropsMatch) + ":0"});
        world = std::make_unique<road::LoopbackWorld>("missionreward-" + testCase, args);
        if (!world->Ready())
            return {"the content server did not start: " + world->Log()};
        // What the account holds once signed in: the first login is paid its attendance gold.
        goldBefore = Gold() + content::dailyrewards::kFirstLoginGold;
        const std::string out = testfolders::NewFolder("missionreward-" + testCase);
        const std::string home = world->Folder() + "/home";
        std::filesystem::create_directories(home);
        std::string log;
        if (!road::RunChildToItsEnd(
                "MissionRewardChild.DISABLED_Run",
                {"MR_HOME=" + home, "MR_INFO=" + world->InfoPath(), "MR_OUT=" + out, "MR_CASE=" + testCase}, out,
                kChildSeconds, log) ||
            road::ReadLines(out, "done") != std::vector<std::string>{"yes"})
            return {"the child did not end: " + log};
        return road::ReadLines(out, "missions");
    }
    // The account's gold in the world.
    int64_t Gold() const { return world->Account().gold; }
    std::vector<road::LoggedRequest> Claims() const
    {
        return world->Requests(static_cast<uint16_t>(MSG_COMMAND::CS_MISSION_REWARD));
    }
    std::unique_ptr<road::LoopbackWorld> world;
    int64_t goldBefore = 0;
};

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST_F(MissionRewardAcceptance, AnIncompleteGoalsMissionShowsItsProgressAndNoClaim)
{
    const std::vector<std::string> lines = RunTheChild("progress", 0);
    EXPECT_EQ(lines, (std::vector<std::string>{"panel yes", "progress [d4fe1e]3/[-]10", "claim no"})) << Joined(lines);
    EXPECT_TRUE(Claims().empty());
    EXPECT_EQ(Gold(), goldBefore) << "no claim, no gold";
}

TEST_F(MissionRewardAcceptance, TheMatchInformationListsTheCardsItsDropBoxCanGiveAsThumbnails)
{
    const std::vector<std::string> lines = RunTheChild("drops", 0);
    std::vector<std::string> expected{"drops " + std::to_string(content::matchrewards::BoxCardsOf(1).size())};
    for (int32_t card : content::matchrewards::BoxCardsOf(1))
        expected.push_back("drop " + std::to_string(card) + " picture yes");
    EXPECT_EQ(lines, expected) << Joined(lines);
    EXPECT_TRUE(Claims().empty());
}

TEST_F(MissionRewardAcceptance, AClaimSendsTheMissionOpensTheRewardAndTheQueuedNoticesFollowOneByOne)
{
    const std::vector<std::string> lines = RunTheChild("claim", 1);
    // The claim's bytes: the match and the goals mission's place.
    const uint32_t match = static_cast<uint32_t>(fixture::kMatchId);
    EXPECT_EQ(Claims(),
              (std::vector<road::LoggedRequest>{road::LoggedAs(std::vector<uint8_t>{
                  0x2B, 0x00, 0x0E, 0x00, 0x00, 0x00, static_cast<uint8_t>(match), static_cast<uint8_t>(match >> 8),
                  static_cast<uint8_t>(match >> 16), static_cast<uint8_t>(match >> 24),
                  static_cast<uint8_t>(fixture::kMissionGoalsIndex), 0x00, 0x00, 0x00})}))
        << Joined(lines);
    ASSERT_EQ(lines.size(), 9u) << Joined(lines);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
              (std::vector<std::string>{"panel yes", "progress [d4fe1e]10/[-]10", "claim yes inside its row"}))
        << "a complete mission shows its target reached and its claim, inside the row";
    EXPECT_NE(lines[3].find("500"), std::string::npos) << "the reward box shows the mission's gold: " << lines[3];
    EXPECT_EQ(lines[4], "queued 3 shown no") << "the notices wait behind the reward box";
    EXPECT_EQ(Gold(), goldBefore + fixture::kMissionGoalsGold) << "the world paid the mission's gold once";
    // Each notice closes 3.0 s after it came, in the order queued, with the achievement row's name and
    // goal.
    const std::vector<std::string> texts = {"Mission complete|[ACFA00]Pocket money [-]Earn 100 gold",
                                            "Mission complete|[ACFA00]Savings [-]Earn 300 gold",
                                            "Mission complete|[ACFA00]Treasury [-]Earn 500 gold"};
    for (size_t n = 0; n < kAchievements.size(); ++n)
    {
        std::istringstream notice(lines[5 + n]);
        std::string word;
        double closing = 0;
        notice >> word >> closing;
        std::string shown;
        std::getline(notice, shown);
        EXPECT_EQ(word, "notice") << lines[5 + n];
        EXPECT_NEAR(closing, 3.0, 0.06) << lines[5 + n];
        EXPECT_EQ(shown, " " + texts[n]) << lines[5 + n];
    }
    EXPECT_EQ(lines[8], "queued 0");
    // The world holds them complete, their rewards waiting.
    const std::unique_ptr<servers::WorldDatabase> rows = world->Rows();
    servers::Statement achievements =
        rows->Prepare("SELECT mission_id, status FROM chain_missions WHERE account_id = ?1 ORDER BY mission_id");
    achievements.BindAll(servers::kPlayerAccount);
    std::vector<int32_t> complete;
    while (achievements.Step())
        if (std::find(kAchievements.begin(), kAchievements.end(), achievements.Int(0)) != kAchievements.end())
        {
            EXPECT_EQ(achievements.Int(1), 1) << achievements.Int(0);
            complete.push_back(static_cast<int32_t>(achievements.Int(0)));
        }
    EXPECT_EQ(complete, kAchievements);
}
} // namespace
