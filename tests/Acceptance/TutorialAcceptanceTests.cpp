// The tutorial in the running player, after the login road on the loopback world with a fresh
// account (tutorial step 0, no starting card): the lobby starts step 1, its select screen drawn
// with both characters; taps on the right main button and then her start button choose the woman
// (one CS_DEFAULT_CARD), the story scenarios load and step 2 is saved; a touch in step 2 before
// its input delay changes nothing, one after it moves to step 3, whose hole over the caption
// shows the caption and dims the rest; two taps on the caption complete its text and then the
// tutorial (one CS_TUTORIAL 10000), after which no overlay remains and the promotion-movie box
// shows. The player runs in a child process (the harness launches one player per process); the
// test reads what the child wrote and what the loopback game server received.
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
#include "game/lobby/MenuMain.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/messages/Records.gen.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPieces.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/scenes/AttributionTracker.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "scripting-api/physics/Collider.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/TutorialPlay.h"
#include "tests/Support/TestFolders.h"
#include "tools/content/MatchFixture.h"
#include "tools/servers/LoopbackGameServer.h"
#include "zunda/UICamera.h"
#include "zunda/UILabel.h"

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
constexpr double kChildSeconds = 150.0;
constexpr double kStepSeconds = 20.0;
// The game view's size in points.
constexpr double kViewWidth = 568.0, kViewHeight = 320.0;
// Points of the game view (its centre at 284,160; two scene units a point): the right main button,
// the right start button once the right panel has moved in, the faces of both characters and the
// panel above each, the caption (and a point of its panel inside the hole), a point far from it,
// the hole frame's edge right of the caption.
constexpr CGPoint kRightMain{434, 160}, kRightStart{474, 280};
constexpr CGPoint kLeftFace{134, 140}, kLeftPanel{134, 30}, kRightFace{434, 140}, kRightPanel{434, 30};
constexpr CGPoint kCaption{284, 160}, kInHole{434, 175}, kAway{284, 60}, kFrameEdge{537.5, 160};
// The select screen's movements take 0.3 s; taps wait past them.
constexpr double kMoveSeconds = 0.5;

using fullmatchroad::Env;

game::TutorialManager* Manager()
{
    return game::TutorialManager::Existing();
}

using tutorialplay::CaptionShown;
using tutorialplay::Step;
using tutorialplay::Tap;

bool Shown(const char* name)
{
    KestoEngine::GameObject* go = KestoEngine::GameObject::Find(brask::String::New(name));
    return go != nullptr && go->get_activeInHierarchy();
}

// The last presented frame's pixel under a game-view point: "r g b".
std::string Pixel(CGPoint at)
{
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    if (frame == nullptr || frame->width == 0)
        return "none";
    const int x = static_cast<int>(at.x * frame->width / kViewWidth);
    const int y = static_cast<int>(at.y * frame->height / kViewHeight);
    const uint8_t* p = frame->pixel(x, y);
    return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
}

// The object the toolkit's last touch hit, for a failure's message.
std::string HitName()
{
    KestoEngine::Collider* collider = zunda::UICamera::lastHit.m_Collider.Get();
    if (collider == nullptr)
        return "nothing";
    std::string path;
    for (KestoEngine::Transform* t = collider->get_transform(); t != nullptr; t = t->get_parent())
        path = t->get_name()->ToUTF8() + (path.empty() ? "" : "/" + path);
    return path;
}

bool UntilStep(int step)
{
    return accept::RunPassesUntil([step] { return Step() == step; }, kStepSeconds);
}

bool PromoBoxShown()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    game::MsgBoxYNBehaviour* box = boxes != nullptr ? boxes->MsgBoxYN.Get() : nullptr;
    return box != nullptr && box->get_gameObject()->get_activeInHierarchy();
}

// ---- The child: starts the player, logs in to the lobby and plays the tutorial's first steps.
// TUTORIAL_HOME is the device, TUTORIAL_INFO the app's settings, TUTORIAL_OUT the results' folder.
TEST(TutorialChild, DISABLED_Run)
{
    const std::string out = Env("TUTORIAL_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(
        road::StartAndLogInToTheLobby(Env("TUTORIAL_HOME"), Env("TUTORIAL_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    // Step 1: the select screen, drawn.
    ASSERT_TRUE(accept::RunPassesUntil([] { return Shown("STEP_CHARACTER_SEL(Clone)"); }, kStepSeconds))
        << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(30));
    road::WriteLines(
        out, "step1",
        {std::to_string(Step()), Pixel(kLeftFace), Pixel(kLeftPanel), Pixel(kRightFace), Pixel(kRightPanel)});

    // The right character, then her start button once her panel has moved in.
    ASSERT_TRUE(Tap(kRightMain));
    const std::string firstHit = HitName();
    ASSERT_TRUE(road::RunUntilTime(KestoEngine::Time::get_time() + kMoveSeconds));
    ASSERT_TRUE(Tap(kRightStart));
    auto z = [](const char* name) {
        KestoEngine::GameObject* go = KestoEngine::GameObject::Find(brask::String::New(name));
        return go != nullptr ? std::to_string(go->get_transform()->get_position().z) : std::string("none");
    };
    ASSERT_TRUE(UntilStep(2)) << "step " << Step() << ", the taps hit " << firstHit << " and " << HitName() << " z "
                              << z("BtnMainRight") << " " << z("Block_Right") << " " << z("Camera") << "\n"
                              << road::RoadLines();
    const double stepTwo = KestoEngine::Time::get_time();
    const std::string teamKey = "PlayTeamIdx";
    road::WriteLines(out, "step2",
                     {std::to_string(Shown("STEP_CHARACTER_SEL(Clone)")),
                      std::to_string(KestoEngine::PlayerPrefs::GetInt(
                          game::OptionManager::get_Instance()->GetPlayerPrefsKey(brask::String::New(teamKey.c_str())))),
                      Pixel(kAway)});

    // A touch before the input delay is over, then one after it.
    ASSERT_TRUE(road::RunUntilTime(stepTwo + 0.2));
    ASSERT_TRUE(Tap(kAway));
    const int early = Step();
    ASSERT_TRUE(road::RunUntilTime(stepTwo + 0.35));
    ASSERT_TRUE(Tap(kAway));
    ASSERT_TRUE(UntilStep(3)) << "step " << Step();
    // The hole opens 100 ms into step 3; a tap on the caption then completes its text.
    ASSERT_TRUE(accept::RunPassesUntil([] { return Shown("SprFrame"); }, kStepSeconds));
    ASSERT_TRUE(Tap(kCaption));
    ASSERT_TRUE(accept::RunPasses(10));
    const int afterFirst = Step();
    road::WriteLines(out, "step3",
                     {std::to_string(early), Pixel(kInHole), Pixel(kAway), Pixel(kFrameEdge), CaptionShown()});

    // The second completes the tutorial.
    ASSERT_TRUE(Tap(kCaption));
    ASSERT_TRUE(accept::RunPasses(30));
    game::TutorialManager* m = Manager();
    road::WriteLines(out, "end",
                     {std::to_string(afterFirst), std::to_string(m != nullptr && m->IsProgressTutorial()), Pixel(kAway),
                      std::to_string(Shown("Tutorial_PossibleBack(Clone)")), std::to_string(PromoBoxShown())});
    road::WriteLines(out, "journal", accept::JournalLines());
    const game::RecordingTracker* tracker = game::TrackerRecorder();
    road::WriteLines(out, "tracker", tracker != nullptr ? tracker->calls : std::vector<std::string>{"not recording"});
    road::WriteLines(out, "done", {"yes"});
}

// ---- The test.
class TutorialAcceptance : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_World = new road::LoopbackWorld("tutorial"); }
    static void TearDownTestSuite()
    {
        delete s_World;
        s_World = nullptr;
    }
    std::vector<Bytes> Of(MSG_COMMAND id) const
    {
        return fullmatchroad::ReceivedFrames(*server, static_cast<uint16_t>(id));
    }
    static std::array<int, 3> Rgb(const std::string& line) { return fullmatchroad::Rgb(line); }
    static int Sum(const std::array<int, 3>& rgb) { return rgb[0] + rgb[1] + rgb[2]; }

    static inline road::LoopbackWorld* s_World = nullptr;
    std::unique_ptr<servers::LoopbackGameServer> server;
};

TEST_F(TutorialAcceptance, AFreshAccountChoosesTheWomanAndCompletesTheFirstSteps)
{
    ASSERT_TRUE(s_World->Ready()) << "the content server did not start: " << s_World->Log();
    server = road::StartTheGameServer();
    ASSERT_NE(server, nullptr) << "the game port is held";
    // A fresh account: the tutorial not begun.
    server->SetPlayerTutorial(0);
    const std::string out = testfolders::NewFolder("tutorial-child");
    const std::string home = s_World->Folder() + "/home";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    std::string log;
    ASSERT_TRUE(
        road::RunChildToItsEnd("TutorialChild.DISABLED_Run",
                               {"TUTORIAL_HOME=" + home, "TUTORIAL_INFO=" + s_World->InfoPath(), "TUTORIAL_OUT=" + out},
                               out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    ASSERT_EQ(road::ReadLines(out, "done"), std::vector<std::string>{"yes"}) << log;

    // 1. Step 1 with both characters drawn (each face stands out of its panel); the choice sends
    // one CS_DEFAULT_CARD of the woman (2), the stories load, the select screen is gone, step 2
    // is saved and the play team is the first.
    const std::vector<std::string> one = road::ReadLines(out, "step1");
    ASSERT_EQ(one.size(), 5u);
    EXPECT_EQ(one[0], "1");
    EXPECT_NE(one[1], one[2]) << "the left character is not drawn";
    EXPECT_NE(one[3], one[4]) << "the right character is not drawn";
    EXPECT_EQ(Of(MSG_COMMAND::CS_DEFAULT_CARD),
              (std::vector<Bytes>{{0x63, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00}}));
    const std::string contentLog = s_World->Log();
    EXPECT_NE(contentLog.find("MainStoryN"), std::string::npos);
    EXPECT_NE(contentLog.find("MainStoryC"), std::string::npos);
    const std::vector<std::string> two = road::ReadLines(out, "step2");
    ASSERT_EQ(two.size(), 3u);
    EXPECT_EQ(two[0], "0");
    EXPECT_EQ(two[1], "1");

    // 2. The early touch leaves step 2; the hole shows the caption, dims what is away from it and
    // has its frame at the edge.
    const std::vector<std::string> three = road::ReadLines(out, "step3");
    ASSERT_EQ(three.size(), 5u);
    EXPECT_EQ(three[0], "2");
    // The first caption tap shows step 3's whole text (step 2's typing was cut short by its touch).
    EXPECT_EQ(three[4], "Touch this message when you are ready for your first match.");
    const std::array<int, 3> hole = Rgb(three[1]), away = Rgb(three[2]), edge = Rgb(three[3]);
    const std::vector<std::string> end = road::ReadLines(out, "end");
    ASSERT_EQ(end.size(), 5u);
    // Once the tutorial is over nothing dims the lobby.
    const std::array<int, 3> undimmed = Rgb(end[2]);
    EXPECT_GT(hole[2], 80) << "the caption's panel is not in the hole: " << three[1];
    EXPECT_GT(Sum(hole), Sum(away)) << three[1] << " vs " << three[2];
    EXPECT_LT(Sum(away), Sum(undimmed)) << "away from the hole is not dimmed: " << three[2] << " vs " << end[2];
    EXPECT_GT(edge[0], edge[2]) << "no frame at the hole's edge: " << three[3];

    // 3. The first caption tap leaves step 3, the second completes the tutorial: the two saves
    // are step 2 and the end; nothing of the overlay remains, the promotion-movie box shows.
    EXPECT_EQ(end[0], "3");
    EXPECT_EQ(end[1], "0");
    EXPECT_EQ(end[3], "0");
    EXPECT_EQ(end[4], "1");
    EXPECT_EQ(
        Of(MSG_COMMAND::CS_TUTORIAL),
        (std::vector<Bytes>{{0xA8, 0x00, 0x0E, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                            {0xA8, 0x00, 0x0E, 0x00, 0x00, 0x00, 0x10, 0x27, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}}));
    const std::vector<std::string> tracker = road::ReadLines(out, "tracker");
    EXPECT_EQ(std::count(tracker.begin(), tracker.end(), "MeasureEvent tutorial_complete"), 1)
        << "the tracker's recorder holds the completion once";
    const std::vector<std::string> journal = road::ReadLines(out, "journal");
    EXPECT_TRUE(std::any_of(journal.begin(), journal.end(), [](const std::string& line) {
        return line.find("PartytrackManager.SendEventClearTutorial") != std::string::npos;
    }));
}
} // namespace
