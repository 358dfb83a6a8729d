// The normal tutorial's course in the running player, resumed: the login answer gives an account
// whose saved tutorial step is 2, the story step. The lobby asks whether to go on; going on starts
// step 2 in its own state, which asks the story player to replay the event match's story (match
// base 10000, review), its two characters on the stage and no caption of the tutorial over it.
// A tap on the story menu's skip button ends it, and the step's end operation moves the course to
// step 3, the event match: its state builds both teams and asks the server to start match 10000,
// the reply takes the player into the battle scene, and the battle's start moves on to step 4. The frames of the
// question, the story step and the event match are written as PNG files. The player runs in a
// child process on the content server program's own game world.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/battle-ui/BattleInfo.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/User.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/modes/StoryCardParts.h"
#include "game/modes/StoryEventManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialState.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/TutorialPlay.h"
#include "tests/Support/TestFolders.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace road = fullmatchroad;
using fullmatchroad::Env;
using game::MSG_COMMAND;
using tutorialplay::CaptionShown;
using tutorialplay::Step;
using Bytes = std::vector<uint8_t>;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 240.0;
constexpr double kStepSeconds = 20.0;
// From the story's end to the battle scene: the team view's sub-scene, then the battle's.
constexpr double kBattleSeconds = 60.0;

std::string StateName()
{
    game::TutorialManager* m = game::TutorialManager::Existing();
    game::TutorialState* state = m != nullptr ? m->GetCurState() : nullptr;
    return state != nullptr ? brask_class_get_name(state->GetClass()) : "none";
}

// The story the player asked to replay last ("none" before any): its match base id and moment.
std::string LastStoryCall()
{
    game::ScenarioMatch* story = game::StoryEventManager::get_Instance()->m_ScenarioMatchData.Get();
    return story == nullptr ? "none"
                            : "ExecuteProcStartReview " + std::to_string(story->get_ID()) + " " +
                                  std::to_string(story->get_EventTime());
}

// The story's character cards standing on its stage.
int StageCards()
{
    KestoEngine::GameObject* cur = game::StoryEventManager::get_Instance()->get_CurObjects();
    brask::Ref<brask::Array<brask::Ref<game::SP_SceneCard>>> cards =
        cur != nullptr ? cur->GetComponentsInChildren<game::SP_SceneCard>(false) : nullptr;
    return cards != nullptr ? static_cast<int>(cards->Length()) : 0;
}

// ---- The child: logs in with a saved step 2, goes on with the course and plays it to its end.
// COURSE_HOME is the device, COURSE_INFO the app's settings, COURSE_OUT the results' folder.
TEST(TutorialCourseChild, DISABLED_Run)
{
    const std::string out = Env("COURSE_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(
        road::StartAndLogInToTheLobby(Env("COURSE_HOME"), Env("COURSE_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    // The lobby asks whether to go on with the saved course; the player taps its OK.
    ASSERT_TRUE(accept::RunPassesUntil(tutorialplay::ContinueBoxShown, kStepSeconds)) << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(30));
    const int asked = Step();
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/asked.png"));
    ASSERT_TRUE(tutorialplay::Tap(tutorialplay::kGoOn));
    ASSERT_TRUE(accept::RunPasses(10));
    const bool boxClosed = !tutorialplay::ContinueBoxShown();
    ASSERT_TRUE(accept::RunPassesUntil([] { return Step() == 2; }, kStepSeconds)) << "step " << Step();
    // The title gives way to the first scene, whose cards come on stage.
    ASSERT_TRUE(accept::RunPassesUntil([] { return StageCards() == 2; }, kStepSeconds)) << StageCards();
    ASSERT_TRUE(accept::RunPasses(40));
    road::WriteLines(out, "story",
                     {std::to_string(asked), std::to_string(boxClosed), StateName(), LastStoryCall(), CaptionShown(),
                      std::to_string(StageCards())});
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/story.png"));

    // A tap on the story menu's skip button: the end operation the step handed over runs, and
    // step 3 starts the event match; the battle scene's start moves on to the coach's first
    // caption (step 4) over the held match.
    ASSERT_TRUE(tutorialplay::TapOnObject("SkipBtnClick")) << "no skip button";
    ASSERT_TRUE(accept::RunPassesUntil([] { return Step() != 2; }, kStepSeconds)) << "the skip's tap was lost";
    const int afterStory = Step();
    ASSERT_TRUE(accept::RunPassesUntil(
        [] { return brask::IsAlive(game::BattleSceneManager::get_Instance()) && Step() == 4; }, kBattleSeconds))
        << "step " << Step() << "\n"
        << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(60));
    game::BattleInfo* info = game::BattleInfo::get_Instance();
    game::Match* match = info->get_BattleMatch();
    road::WriteLines(out, "match",
                     {std::to_string(afterStory), match != nullptr ? std::to_string(match->get_match_id()) : "none",
                      std::to_string(info->get_UserPlayer()->m_CardList->get_Count()), std::to_string(Step())});
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/match.png"));
    road::WriteLines(out, "done", {"yes"});
}

// ---- The test.
class TutorialCourseAcceptance : public ::testing::Test
{
protected:
    // The content server program's game world, its account at the tutorial's step 2: past step 1 it
    // has its starting card, and with it its story scenarios.
    static void SetUpTestSuite()
    {
        s_World = new road::LoopbackWorld("tutorial-course", {{"--tutorial", "2", "--default-card", "2"}});
    }
    static void TearDownTestSuite()
    {
        delete s_World;
        s_World = nullptr;
    }

    static inline road::LoopbackWorld* s_World = nullptr;
};

TEST_F(TutorialCourseAcceptance, AResumedStoryStepReplaysTheStoryAndItsEndLeadsIntoTheEventMatch)
{
    ASSERT_TRUE(s_World->Ready()) << "the content server did not start: " << s_World->Log();
    const std::string out = testfolders::NewFolder("tutorial-course-child");
    const std::string home = s_World->Folder() + "/home";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    std::string log;
    ASSERT_TRUE(road::RunChildToItsEnd(
        "TutorialCourseChild.DISABLED_Run",
        {"COURSE_HOME=" + home, "COURSE_INFO=" + s_World->InfoPath(), "COURSE_OUT=" + out}, out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    ASSERT_EQ(road::ReadLines(out, "done"), std::vector<std::string>{"yes"}) << log;

    // 1. Asked before anything runs; going on installs step 2's own state, which asks for the
    // review of the event match's story, and its caption shows.
    const std::vector<std::string> story = road::ReadLines(out, "story");
    ASSERT_EQ(story.size(), 6u);
    EXPECT_EQ(story[0], "0") << "the course waits for the player's answer";
    EXPECT_EQ(story[1], "1") << "the question closed with its answer";
    EXPECT_EQ(story[2], "STEP_STORYEVENT_10000");
    EXPECT_EQ(story[3], "ExecuteProcStartReview 10000 0");
    EXPECT_EQ(story[4], "no caption") << "the tutorial lays nothing over the story";
    EXPECT_EQ(story[5], "2") << "the story's two characters stand on its stage";

    // 2. The story's end leads into the event match: match 10000 with the player's eleven and the
    // lent character.
    const std::vector<std::string> match = road::ReadLines(out, "match");
    ASSERT_EQ(match.size(), 4u);
    EXPECT_EQ(match[0], "3");
    EXPECT_EQ(match[1], "10000");
    EXPECT_EQ(match[2], "11") << "the held ten and the lent character";
    EXPECT_EQ(match[3], "4") << "the coach's captions go on in the match";
    EXPECT_EQ(s_World->Requests(static_cast<uint16_t>(MSG_COMMAND::CS_MATCH_START)).size(), 1u);

    // 3. Saved: step 2 (its save row) and step 3 (its save row); the course goes on.
    EXPECT_EQ(s_World->Requests(static_cast<uint16_t>(MSG_COMMAND::CS_TUTORIAL)),
              road::LoggedAs(std::vector<Bytes>{
                  {0xA8, 0x00, 0x0E, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                  {0xA8, 0x00, 0x0E, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}}));
    for (const char* png : {"asked.png", "story.png", "match.png"})
        EXPECT_TRUE(std::filesystem::exists(out + "/" + png)) << png;
    // KESTO_TUTORIAL_FRAMES names a folder that keeps the frames for a person to look at.
    if (const char* keep = std::getenv("KESTO_TUTORIAL_FRAMES"); keep != nullptr)
        for (const char* png : {"asked.png", "story.png", "match.png"})
            std::filesystem::copy_file(out + "/" + png, std::filesystem::path(keep) / png,
                                       std::filesystem::copy_options::overwrite_existing);
}
} // namespace
