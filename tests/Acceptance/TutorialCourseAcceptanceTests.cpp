// The normal tutorial's course in the running player, resumed: the login answer gives an account
// whose saved tutorial step is 2, the story step. The lobby asks whether to go on; going on starts
// step 2 in its own state, which asks the story player to replay the event match's story (match
// base 10000, review) and shows the step's caption over the lobby. When the story ends the step's
// end operation moves the course to step 3 (the event match's first step), whose caption and hole
// show; a tap on the caption then completes the tutorial. The frames of the question, the story
// step and step 3 are written as PNG files. The player runs in a child process on the loopback world.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/messages/MsgCommand.gen.h"
#include "game/modes/StoryCardParts.h"
#include "game/modes/StoryEventManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialState.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/TutorialPlay.h"
#include "tests/Support/StoryRows.h"
#include "tests/Support/TestFolders.h"
#include "tools/servers/LoopbackGameServer.h"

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
constexpr double kChildSeconds = 150.0;
constexpr double kStepSeconds = 20.0;
// The caption in the middle of the game view (568 by 320 points).
constexpr CGPoint kCaption{284, 160};
// The continue question's "OK" button.
constexpr CGPoint kGoOn{209, 210};
constexpr const char* kStoryCaption = "Welcome to the club! Touch the screen to go on.";
constexpr const char* kMatchCaption = "Touch this message when you are ready for your first match.";

bool Shown(KestoEngine::GameObject* go)
{
    return go != nullptr && go->get_activeInHierarchy();
}

bool Shown(const char* name)
{
    return Shown(KestoEngine::GameObject::Find(brask::String::New(name)));
}

game::MsgBox2BtnBehaviour* ContinueBox()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    return boxes != nullptr ? boxes->MsgBox2Btn.Get() : nullptr;
}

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

bool UntilCaption(const char* text)
{
    return accept::RunPassesUntil([text] { return CaptionShown() == text; }, kStepSeconds);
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
    ASSERT_TRUE(accept::RunPassesUntil(
        [] { return ContinueBox() != nullptr && Shown(ContinueBox()->get_gameObject()); }, kStepSeconds))
        << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(30));
    const int asked = Step();
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/asked.png"));
    // The event match's story, which the content does not carry yet, stands in the tables.
    // Two of its characters stand on the stage: one at the left, one sliding in at the right.
    game::Scene* scene = testsupport::AddStory(10000, 0, {{1, {"st_n_start"}, true}})->get_Scene()->get_Item(0).Get();
    scene->set_SceneCard(game::SceneCardList::New());
    for (const auto& [id, position, fx] : {std::tuple{10121, 0, 0}, std::tuple{10122, 1, 5}})
    {
        game::SceneCard* card = brask::NewObject<game::SceneCard>();
        card->set_ID(id);
        card->set_Position(position);
        card->set_Fx(fx);
        scene->get_SceneCard()->Add(card);
    }
    ASSERT_TRUE(tutorialplay::Tap(kGoOn));
    ASSERT_TRUE(accept::RunPasses(10));
    const bool boxClosed = !Shown(ContinueBox()->get_gameObject());
    ASSERT_TRUE(accept::RunPassesUntil([] { return Step() == 2; }, kStepSeconds)) << "step " << Step();
    ASSERT_TRUE(UntilCaption(kStoryCaption)) << CaptionShown();
    // The title gives way to the first scene, whose cards come on stage.
    ASSERT_TRUE(accept::RunPassesUntil([] { return StageCards() == 2; }, kStepSeconds)) << StageCards();
    ASSERT_TRUE(accept::RunPasses(40));
    road::WriteLines(out, "story",
                     {std::to_string(asked), std::to_string(boxClosed), StateName(), LastStoryCall(), CaptionShown(),
                      std::to_string(StageCards())});
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/story.png"));

    // The story is skipped (the opening's step 2 takes every touch of the screen, so the skip is
    // the menu's own operation): the end operation the step handed over runs.
    game::StoryEventManager::get_Instance()->SkipBtnClick();
    ASSERT_TRUE(accept::RunPassesUntil([] { return Step() == 3; }, kStepSeconds)) << "step " << Step();
    ASSERT_TRUE(accept::RunPassesUntil([] { return Shown("SprFrame"); }, kStepSeconds));
    ASSERT_TRUE(UntilCaption(kMatchCaption)) << CaptionShown();
    ASSERT_TRUE(accept::RunPasses(10));
    road::WriteLines(out, "match", {StateName(), CaptionShown()});
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/match.png"));

    // A tap on the caption: its text is out, so the tap ends the course.
    ASSERT_TRUE(tutorialplay::Tap(kCaption));
    ASSERT_TRUE(accept::RunPasses(30));
    game::TutorialManager* m = game::TutorialManager::Existing();
    road::WriteLines(out, "end", {std::to_string(m != nullptr && m->IsProgressTutorial())});
    road::WriteLines(out, "done", {"yes"});
}

// ---- The test.
class TutorialCourseAcceptance : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_World = new road::LoopbackWorld("tutorial-course"); }
    static void TearDownTestSuite()
    {
        delete s_World;
        s_World = nullptr;
    }

    static inline road::LoopbackWorld* s_World = nullptr;
    std::unique_ptr<servers::LoopbackGameServer> server;
};

TEST_F(TutorialCourseAcceptance, AResumedStoryStepReplaysTheStoryAndItsEndLeadsIntoTheEventMatch)
{
    ASSERT_TRUE(s_World->Ready()) << "the content server did not start: " << s_World->Log();
    server = road::StartTheGameServer();
    ASSERT_NE(server, nullptr) << "the game port is held";
    server->SetPlayerTutorial(2);
    // Past step 1 the account has its starting card, and with it its story scenarios.
    server->SetPlayerDefaultCard(2);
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
    EXPECT_EQ(story[4], kStoryCaption);
    EXPECT_EQ(story[5], "2") << "the story's two characters stand on its stage";

    // 2. The story's end leads to the event match's first step and its caption.
    const std::vector<std::string> match = road::ReadLines(out, "match");
    ASSERT_EQ(match.size(), 2u);
    EXPECT_EQ(match[1], kMatchCaption);

    // 3. Saved: step 2 (its save row), then the end of the course.
    EXPECT_EQ(road::ReadLines(out, "end"), std::vector<std::string>{"0"});
    EXPECT_EQ(
        fullmatchroad::ReceivedFrames(*server, static_cast<uint16_t>(MSG_COMMAND::CS_TUTORIAL)),
        (std::vector<Bytes>{{0xA8, 0x00, 0x0E, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                            {0xA8, 0x00, 0x0E, 0x00, 0x00, 0x00, 0x10, 0x27, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}}));
    for (const char* png : {"asked.png", "story.png", "match.png"})
        EXPECT_TRUE(std::filesystem::exists(out + "/" + png)) << png;
    // KESTO_TUTORIAL_FRAMES names a folder that keeps the frames for a person to look at.
    if (const char* keep = std::getenv("KESTO_TUTORIAL_FRAMES"); keep != nullptr)
        for (const char* png : {"asked.png", "story.png", "match.png"})
            std::filesystem::copy_file(out + "/" + png, std::filesystem::path(keep) / png,
                                       std::filesystem::copy_options::overwrite_existing);
}
} // namespace
