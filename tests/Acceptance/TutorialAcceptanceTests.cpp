// The tutorial in the running player, after the login road on the content server program's own game world with a fresh
// account (tutorial step 0, no starting card): the lobby starts step 1, its select screen drawn
// with both characters; taps on the right main button and then her start button choose the woman
// (one CS_DEFAULT_CARD), the story scenarios load and step 2 is saved; step 2 replays the event
// match's story (the tutorial's overlay put away), and a tap on the story menu's skip button
// moves to step 3: saved, it builds both teams of the event match (the held team 1 and the lent
// character 10501 as its fourth forward) and sends one CS_MatchStart of match 10000; the reply
// takes the player into the battle scene, whose start moves on to step 4: the coach's captions 4
// to 8 go on by touches, step 9 lets only the kick-off pass through its hole; the walk goes on
// through the match (the player playing its turns where the tutorial stands aside): the skill and
// its OK at the first turn, the captions at a turn on the forward position and the breakthrough,
// the captions over the held match, the skill and its OK again, to step 26, saved. The player runs
// in a child process (the harness launches one player per process); the test reads what the child
// wrote and what the world's game server received.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/core/OptionManager.h"
#include "game/battle-ui/BattleInfo.h"
#include "game/lobby/MenuMain.h"
#include "game/match/BattleCard.h"
#include "game/match/BattlePlayManager.h"
#include "game/match/BattleSceneManager.h"
#include "game/match/CardPanelManager.h"
#include "game/match/CommandPanelManager.h"
#include "game/match/Card.h"
#include "game/match/User.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/PlayerState.h"
#include "game/messages/MsgCommand.gen.h"
#include "game/modes/StoryEventManager.h"
#include "game/messages/Records.gen.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPieces.h"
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
constexpr double kChildSeconds = 900.0;
constexpr double kStepSeconds = 20.0;
// A stretch of the match played by hand (the player's side to the goal, or to the match's end).
constexpr double kMatchSeconds = 300.0;
// The game view's size in points.
constexpr double kViewWidth = 568.0, kViewHeight = 320.0;
// Points of the game view (its centre at 284,160; two scene units a point): the right main button,
// the right start button once the right panel has moved in, the faces of both characters and the
// panel above each, the story's caption in the middle and a point above it.
constexpr CGPoint kRightMain{434, 160}, kRightStart{474, 280};
constexpr CGPoint kLeftFace{134, 140}, kLeftPanel{134, 30}, kRightFace{434, 140}, kRightPanel{434, 30};
constexpr CGPoint kCaption{284, 160}, kAway{284, 60};
// The select screen's movements take 0.3 s; taps wait past them.
constexpr double kMoveSeconds = 0.5;
// From the story's end to the battle scene: the team view's sub-scene, then the battle's.
constexpr double kBattleSeconds = 60.0;
// The coach's first caption in the event match, as the content has it.
constexpr const char* kFirstCaption = "Your first match! Your team plays from the left, the rival from the right.";

using fullmatchroad::Env;

game::TutorialManager* Manager()
{
    return game::TutorialManager::Existing();
}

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

// The tutorial's first match, whose record tells a course resumed after the event match where to
// go on.
constexpr int32_t kFirstMatch = 10101;

// Whether the player holds a record of the match `id`.
bool HasRecord(int32_t id)
{
    return game::PlayerState::Instance().matches.GetMatchInfo(id) != nullptr;
}

bool UntilStep(int step)
{
    return accept::RunPassesUntil([step] { return Step() == step; }, kStepSeconds);
}

// Until the step is `step` and its caption stands.
bool UntilCaption(int step)
{
    return accept::RunPassesUntil([step] { return Step() == step && Shown("TT_DescLeft"); }, kStepSeconds);
}

// Whether the command panel offers the command `name`: drawn, and its button enabled (a disabled
// one shows its "Disable" face and sends nothing).
bool Offered(const char* name)
{
    KestoEngine::GameObject* command = KestoEngine::GameObject::Find(brask::String::New(name));
    if (command == nullptr || !command->get_activeInHierarchy())
        return false;
    KestoEngine::Transform* enabled = command->get_transform()->Find(brask::String::New("BattleCommandBtn/Enable"));
    return enabled != nullptr && enabled->get_gameObject()->get_activeInHierarchy();
}

// A tap on the middle of an offered command's button once its slide-in is over, as a finger
// presses it.
bool TapCommand(const char* name)
{
    if (!road::RunUntilTime(KestoEngine::Time::get_time() + kMoveSeconds) || !Offered(name))
        return false;
    KestoEngine::Transform* button = KestoEngine::GameObject::Find(brask::String::New(name))
                                         ->get_transform()
                                         ->Find(brask::String::New("BattleCommandBtn"));
    KestoEngine::Collider* collider =
        button != nullptr ? button->get_gameObject()->GetComponent<KestoEngine::Collider>() : nullptr;
    KestoEngine::Camera* camera =
        collider != nullptr ? zunda::ZundaTools::FindCameraForLayer(button->get_gameObject()->get_layer()) : nullptr;
    if (camera == nullptr)
        return false;
    const KestoEngine::Vector3 p = camera->WorldToScreenPoint(collider->get_bounds().center());
    const double scale = camera->get_pixelHeight() / tutorialplay::c_fViewHeight;
    return Tap(CGPoint{p.x / scale, (camera->get_pixelHeight() - p.y) / scale});
}

// The turn the command panel stands for: the acting card, its side's position, whether it holds
// the ball, and the side's Vorns.
std::string TurnOf()
{
    game::CommandPanelManager* commands = game::CommandPanelManager::get_Instance();
    game::BattleCard* acting = commands != nullptr ? commands->m_ActionCard.Get() : nullptr;
    if (acting == nullptr || acting->m_CardInfo == nullptr)
        return "no turn";
    game::User* side = acting->m_Owner.Get();
    game::BattleCard* owner = game::BattlePlayManager::get_Instance()->get_BallOwnCard();
    return "card " + std::to_string(acting->m_CardInfo->data->Id()) + " at " +
           std::to_string(static_cast<int>(side->m_CurrentPosition)) + (owner == acting ? " with the ball" : "") +
           ", Vorns " + std::to_string(side->get_BattleVorns()) + ", skill " + std::to_string(Offered("CommandSkill")) +
           ", state " +
           std::to_string(static_cast<int>(game::BattleSceneManager::get_Instance()->m_CurrentBattleState)) +
           ", stopped " + std::to_string(game::CardPanelManager::get_Instance()->get_StopATB()) + ", clock " +
           std::to_string(game::BattlePlayManager::get_Instance()->m_bEnableRoundTick);
}

// Plays the player's turns, as a person does while the tutorial stands aside, until `done`: at
// each turn the command panel offers, the breakthrough (or the steal), else the pass (the block),
// else the wait.
template <class Done> bool PlayTurnsUntil(Done done, double seconds)
{
    const double end = KestoEngine::Time::get_time() + seconds;
    while (!done())
    {
        if (KestoEngine::Time::get_time() > end || !road::RunUntilTime(KestoEngine::Time::get_time() + kMoveSeconds))
            return false;
        if (done())
            return true;
        bool tapped = false;
        for (const char* command : {"CommandShoot", "CommandAttack", "CommandPass", "CommandWait"})
            if (!tapped && Offered(command))
                tapped = TapCommand(command);
    }
    return true;
}

// A child's start: the player on the device TUTORIAL_HOME with the settings TUTORIAL_INFO, logged
// in to the lobby; its results go to `out` (TUTORIAL_OUT).
void StartAndLogIn(const std::string& out)
{
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(
        road::StartAndLogInToTheLobby(Env("TUTORIAL_HOME"), Env("TUTORIAL_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
}

// ---- The child: starts the player, logs in to the lobby and plays the tutorial's first steps.
// TUTORIAL_HOME is the device, TUTORIAL_INFO the app's settings, TUTORIAL_OUT the results' folder.
TEST(TutorialChild, DISABLED_Run)
{
    const std::string out = Env("TUTORIAL_OUT");
    ASSERT_NO_FATAL_FAILURE(StartAndLogIn(out));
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
    const std::string teamKey = "PlayTeamIdx";
    road::WriteLines(out, "step2",
                     {std::to_string(Shown("STEP_CHARACTER_SEL(Clone)")),
                      std::to_string(KestoEngine::PlayerPrefs::GetInt(
                          game::OptionManager::get_Instance()->GetPlayerPrefsKey(brask::String::New(teamKey.c_str())))),
                      Pixel(kAway)});

    // The event match's story plays over the lobby. The tutorial's overlay, standing since step 1,
    // is put away while it plays, so that a finger's tap on the menu's skip button reaches it.
    ASSERT_TRUE(accept::RunPassesUntil([] { return Shown("StoryEventMenu(Clone)"); }, kStepSeconds))
        << "no story in step 2: " << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(30));
    const int inStory = Step();
    const std::string overlayInStory = std::to_string(Shown("Tutorial_PossibleBack(Clone)"));
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/story.png"));
    ASSERT_TRUE(tutorialplay::TapOnObject("SkipBtnClick")) << "no skip button";
    ASSERT_TRUE(accept::RunPassesUntil([] { return Step() != 2; }, kStepSeconds))
        << "the skip's tap did not reach the story: it hit " << HitName();
    const int afterStory = Step();
    // Step 3 starts the event match; the battle's start moves on to step 4, the coach's first
    // caption over the held match.
    ASSERT_TRUE(accept::RunPassesUntil(
        [] { return brask::IsAlive(game::BattleSceneManager::get_Instance()) && Step() == 4; }, kBattleSeconds))
        << "step " << Step() << "\n"
        << road::RoadLines();
    ASSERT_TRUE(accept::RunPassesUntil([] { return tutorialplay::CaptionShown() == kFirstCaption; }, kStepSeconds))
        << tutorialplay::CaptionShown();
    ASSERT_TRUE(accept::RunPasses(30));
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/battle.png"));
    // Captions 4 to 8: a touch anywhere moves each on, once its touch catcher takes taps.
    std::vector<std::string> captions;
    for (int step = 4; step <= 8; ++step)
    {
        ASSERT_TRUE(road::RunUntilTime(KestoEngine::Time::get_time() + kMoveSeconds));
        captions.push_back(std::to_string(Step()) + " " + tutorialplay::CaptionShown());
        ASSERT_TRUE(Tap(kAway));
        ASSERT_TRUE(UntilStep(step + 1)) << "step " << Step() << ", the tap hit " << HitName();
    }
    // Step 9: the hole over the kick-off pass. A touch beside it is held back; the pass through it
    // moves on.
    ASSERT_TRUE(accept::RunPassesUntil([] { return Shown("CommandPass"); }, kStepSeconds)) << "no kick-off command";
    ASSERT_TRUE(accept::RunPasses(30));
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/pass.png"));
    ASSERT_TRUE(Tap(kAway));
    ASSERT_TRUE(road::RunUntilTime(KestoEngine::Time::get_time() + kMoveSeconds));
    const int afterMiss = Step();
    ASSERT_TRUE(tutorialplay::TapOnObject("CommandPass"));
    ASSERT_TRUE(UntilStep(10)) << "step " << Step() << ", the tap hit " << HitName();
    game::BattleInfo* info = game::BattleInfo::get_Instance();
    std::string userCards;
    for (game::Card* card : *info->get_UserPlayer()->m_CardList)
        userCards += (userCards.empty() ? "" : " ") + std::to_string(card->data->Id()) + "@" +
                     std::to_string(card->data->get_Lv());
    const std::string formation = std::to_string(static_cast<int>(info->get_UserPlayer()->m_Formation));
    const std::string rivals = std::to_string(info->get_RivalPlayer()->m_CardList->get_Count());

    // Step 10 stands hidden until a card of the player's side has its turn; its caption goes on
    // by a touch, and step 11's hole lets only the skill command through; step 12's only the
    // skill popup's OK.
    std::vector<std::string> walk;
    ASSERT_TRUE(UntilCaption(10)) << "step " << Step() << ": " << TurnOf() << ", the pass hit " << HitName();
    walk.push_back("10 " + tutorialplay::CaptionShown() + " | " + TurnOf());
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/turn.png"));
    ASSERT_TRUE(Tap(kAway));
    ASSERT_TRUE(UntilStep(11)) << "step " << Step() << ", the tap hit " << HitName();
    ASSERT_TRUE(UntilCaption(11)) << "step " << Step();
    ASSERT_TRUE(accept::RunPassesUntil([] { return Offered("CommandSkill"); }, kStepSeconds)) << TurnOf();
    ASSERT_TRUE(accept::RunPasses(30));
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/skill.png"));
    walk.push_back("11 " + tutorialplay::CaptionShown() + " | " + TurnOf());
    ASSERT_TRUE(Tap(kAway));
    ASSERT_TRUE(TapCommand("CommandSkill"));
    ASSERT_TRUE(UntilStep(12)) << "step " << Step() << ", the tap hit " << HitName();
    ASSERT_TRUE(accept::RunPassesUntil([] { return Shown("UseBtn"); }, kStepSeconds)) << "no skill popup";
    ASSERT_TRUE(road::RunUntilTime(KestoEngine::Time::get_time() + kMoveSeconds));
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/skill-ok.png"));
    walk.push_back("12 " + tutorialplay::CaptionShown());
    ASSERT_TRUE(tutorialplay::TapOnObject("UseBtn"));
    ASSERT_TRUE(UntilStep(13)) << "step " << Step() << ", the tap hit " << HitName();

    // Step 13 stands hidden until a turn of the player's side on the forward position; until then
    // the player plays the turns (a breakthrough moves the side on towards the goal).
    ASSERT_TRUE(PlayTurnsUntil([] { return Step() == 13 && Shown("TT_DescLeft"); }, kMatchSeconds))
        << "step " << Step() << ": " << TurnOf();
    walk.push_back("13 " + tutorialplay::CaptionShown() + " | " + TurnOf());
    for (int step = 13; step <= 15; ++step)
    {
        ASSERT_TRUE(road::RunUntilTime(KestoEngine::Time::get_time() + kMoveSeconds));
        ASSERT_TRUE(Tap(kAway));
        ASSERT_TRUE(UntilStep(step + 1)) << "step " << Step() << ", the tap hit " << HitName();
    }
    // Step 16: only the breakthrough through its hole.
    ASSERT_TRUE(accept::RunPassesUntil([] { return Offered("CommandAttack"); }, kStepSeconds)) << TurnOf();
    ASSERT_TRUE(accept::RunPasses(30));
    walk.push_back("16 " + tutorialplay::CaptionShown());
    ASSERT_TRUE(Tap(kAway));
    ASSERT_TRUE(TapCommand("CommandAttack"));
    ASSERT_TRUE(UntilStep(17)) << "step " << Step() << ", the tap hit " << HitName();
    // Captions 17 to 23 over the held match, each moved on by a touch.
    for (int step = 17; step <= 23; ++step)
    {
        ASSERT_TRUE(UntilCaption(step)) << "step " << Step();
        ASSERT_TRUE(road::RunUntilTime(KestoEngine::Time::get_time() + kMoveSeconds));
        walk.push_back(std::to_string(step) + " " + tutorialplay::CaptionShown());
        ASSERT_TRUE(Tap(kAway));
        ASSERT_TRUE(UntilStep(step + 1)) << "step " << Step() << ", the tap hit " << HitName();
    }
    // Step 24 lets the match go on and stands hidden until the player's side has a turn; then the
    // skill again, and step 25's OK.
    ASSERT_TRUE(PlayTurnsUntil([] { return Step() == 24 && Shown("TT_DescLeft"); }, kMatchSeconds))
        << "step " << Step() << ": " << TurnOf() << ", caption " << tutorialplay::CaptionShown();
    ASSERT_TRUE(accept::RunPassesUntil([] { return Offered("CommandSkill"); }, kStepSeconds)) << TurnOf();
    ASSERT_TRUE(accept::RunPasses(30));
    walk.push_back("24 " + tutorialplay::CaptionShown() + " | " + TurnOf());
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/skill-again.png"));
    ASSERT_TRUE(TapCommand("CommandSkill"));
    ASSERT_TRUE(UntilStep(25)) << "step " << Step() << ", the tap hit " << HitName() << ": " << TurnOf();
    ASSERT_TRUE(accept::RunPassesUntil([] { return Shown("UseBtn"); }, kStepSeconds)) << "no skill popup";
    ASSERT_TRUE(road::RunUntilTime(KestoEngine::Time::get_time() + kMoveSeconds));
    ASSERT_TRUE(tutorialplay::TapOnObject("UseBtn"));
    ASSERT_TRUE(UntilStep(26)) << "step " << Step() << ", the tap hit " << HitName();
    // The rest of the match is the player's: the next command offered takes its touch.
    auto anyOffered = [] {
        for (const char* command : {"CommandShoot", "CommandAttack", "CommandPass", "CommandWait"})
            if (Offered(command))
                return command;
        return static_cast<const char*>(nullptr);
    };
    bool played = false;
    for (int look = 0; look < 20 && !played; ++look)
    {
        ASSERT_TRUE(accept::RunPassesUntil([&] { return anyOffered() != nullptr; }, kMatchSeconds)) << TurnOf();
        const char* command = anyOffered();
        if (command != nullptr && TapCommand(command))
            played = accept::RunPassesUntil([&] { return anyOffered() == nullptr; }, kStepSeconds);
    }
    const std::string playedAt26 = std::to_string(played);

    // Step 26's save reaches the server.
    ASSERT_TRUE(accept::RunPasses(60));
    game::TutorialManager* m = Manager();
    road::WriteLines(out, "end",
                     {std::to_string(afterStory), std::to_string(inStory), overlayInStory,
                      std::to_string(m != nullptr && m->IsProgressTutorial()), userCards, formation, rivals,
                      std::to_string(afterMiss), playedAt26, std::to_string(Step())});
    road::WriteLines(out, "walk", walk);
    road::WriteLines(out, "captions", captions);
    const game::RecordingTracker* tracker = game::TrackerRecorder();
    road::WriteLines(out, "tracker", tracker != nullptr ? tracker->calls : std::vector<std::string>{"not recording"});

    // The rest of the match to its result: the result's report reaches the server, whose answer
    // brings the record of the tutorial's first match. The player quits there, before the way
    // home, with the course saved at step 26.
    ASSERT_TRUE(PlayTurnsUntil([] { return Shown("BattleResultPopup"); }, kMatchSeconds)) << TurnOf();
    const bool record = accept::RunPassesUntil([] { return HasRecord(kFirstMatch); }, kStepSeconds);
    road::WriteLines(out, "result", {std::to_string(Step()), std::to_string(record)});
    road::WriteLines(out, "done", {"yes"});
}

// ---- The second child: the same device starts again after the first quit, logs in to the lobby,
// goes on with the saved course and stays in the lobby a while.
TEST(TutorialResumeChild, DISABLED_Run)
{
    const std::string out = Env("TUTORIAL_OUT");
    ASSERT_NO_FATAL_FAILURE(StartAndLogIn(out));
    ASSERT_TRUE(accept::RunPassesUntil(tutorialplay::ContinueBoxShown, kStepSeconds)) << road::RoadLines();
    ASSERT_TRUE(accept::RunPasses(30));
    const std::string saved = std::to_string(game::PlayerAssetManager::get_Instance().AssetInfo().Tutorial);
    const std::string record = std::to_string(HasRecord(kFirstMatch));
    ASSERT_TRUE(tutorialplay::Tap(tutorialplay::kGoOn));
    // Where the course goes on (or ends), then a while in the lobby for what that step sends.
    ASSERT_TRUE(accept::RunPassesUntil([] { return Step() != 0 && Step() != 26; }, kStepSeconds)) << "step " << Step();
    const int resumed = Step();
    ASSERT_TRUE(accept::RunPasses(120));
    ASSERT_TRUE(labelaccept::SavePresentedFrame(out + "/resumed.png"));
    game::TutorialManager* m = Manager();
    const game::RecordingTracker* tracker = game::TrackerRecorder();
    const std::vector<std::string> calls = tracker != nullptr ? tracker->calls : std::vector<std::string>{};
    road::WriteLines(out, "resumed",
                     {saved, record, std::to_string(resumed), std::to_string(Step()),
                      std::to_string(m != nullptr && m->IsProgressTutorial()),
                      std::to_string(Shown("Tutorial_PossibleBack(Clone)")),
                      std::to_string(brask::IsAlive(game::BattleSceneManager::get_Instance())),
                      std::to_string(std::count(calls.begin(), calls.end(), "MeasureEvent tutorial_complete"))});
    road::WriteLines(out, "done", {"yes"});
}

// ---- The test.
class TutorialAcceptance : public ::testing::Test
{
protected:
    // The content server program's game world, its account a fresh one: the tutorial not begun.
    static void SetUpTestSuite() { s_World = new road::LoopbackWorld("tutorial", {{"--tutorial", "0"}}); }
    static void TearDownTestSuite()
    {
        delete s_World;
        s_World = nullptr;
    }
    // The requests of `id` the world's game server took, as its log tells them, beside those the
    // test expects.
    std::vector<road::LoggedRequest> Of(MSG_COMMAND id) const { return s_World->Requests(static_cast<uint16_t>(id)); }
    static std::vector<road::LoggedRequest> Logged(const std::vector<Bytes>& frames) { return road::LoggedAs(frames); }

    static inline road::LoopbackWorld* s_World = nullptr;
};

TEST_F(TutorialAcceptance, AFreshAccountChoosesTheWomanAndCompletesTheFirstSteps)
{
    ASSERT_TRUE(s_World->Ready()) << "the content server did not start: " << s_World->Log();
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
    // KESTO_TUTORIAL_FRAMES names a folder that keeps the frames for a person to look at (those
    // written before a failure too).
    if (const char* keep = std::getenv("KESTO_TUTORIAL_FRAMES"); keep != nullptr)
        for (const char* png :
             {"story.png", "battle.png", "pass.png", "turn.png", "skill.png", "skill-ok.png", "skill-again.png"})
            if (std::filesystem::exists(out + "/" + png))
                std::filesystem::copy_file(out + "/" + png,
                                           std::filesystem::path(keep) / (std::string("tutorial-") + png),
                                           std::filesystem::copy_options::overwrite_existing);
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
              Logged(std::vector<Bytes>{{0x63, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00}}));
    const std::string contentLog = s_World->Log();
    EXPECT_NE(contentLog.find("MainStoryN"), std::string::npos);
    EXPECT_NE(contentLog.find("MainStoryC"), std::string::npos);
    const std::vector<std::string> two = road::ReadLines(out, "step2");
    ASSERT_EQ(two.size(), 3u);
    EXPECT_EQ(two[0], "0");
    EXPECT_EQ(two[1], "1");

    // 2. The story plays without the tutorial's overlay over it, and the tap on its skip button
    // leads into the event match: step 3 saved, the match asked for once, both teams built (the
    // held team's ten and the lent forward at level 1: four forwards, 3-3-4; the rival of the match
    // row's eleven).
    const std::vector<std::string> end = road::ReadLines(out, "end");
    ASSERT_EQ(end.size(), 10u);
    EXPECT_EQ(end[0], "3") << "the story's end moves to the event match's step";
    EXPECT_EQ(end[1], "2") << "the story step waits for its story";
    EXPECT_EQ(end[2], "0") << "the overlay lies over the story";
    EXPECT_EQ(end[3], "1") << "the course goes on inside the match";
    EXPECT_NE(end[4].find("10501@1"), std::string::npos) << end[4];
    EXPECT_EQ(std::count(end[4].begin(), end[4].end(), '@'), 11) << end[4];
    EXPECT_EQ(end[5], std::to_string(static_cast<int>(game::FormationType::f334)));
    EXPECT_EQ(end[6], "11");
    EXPECT_EQ(Of(MSG_COMMAND::CS_MATCH_START),
              Logged(std::vector<Bytes>{
                  {0x11, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x10, 0x27, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}}));
    // 3. In the battle, the coach's captions 4 to 8 went on by touches anywhere; at step 9 a touch
    // beside the kick-off pass's hole was held back, and the pass through it moved on to step 10.
    const std::vector<std::string> captions = road::ReadLines(out, "captions");
    ASSERT_EQ(captions.size(), 5u);
    // Each caption is typed out from its start: what a touch half a second in finds begins its
    // step's text.
    const std::string expected[] = {std::string("4 ") + kFirstCaption,
                                    "5 Every card fills its action gauge; a card with a full gauge takes its turn.",
                                    "6 The side with the ball attacks, the other defends.",
                                    "7 Vorns, at the top, pay for your players' skills.",
                                    "8 We have the kick-off. Start with a pass."};
    for (size_t i = 0; i < captions.size(); ++i)
    {
        EXPECT_GT(captions[i].size(), 2u) << expected[i];
        EXPECT_EQ(expected[i].rfind(captions[i], 0), 0u) << captions[i] << " / " << expected[i];
    }
    EXPECT_EQ(end[7], "9") << "a touch beside the hole moved the step on";
    // 4. The kick-off pass moved on, and the walk went on through the match: step 10 shown at the
    // player's first turn (the midfield's centre, which took the pass and has its skill ready), the
    // skill through step 11's hole and its OK through step 12's; step 13 shown at a turn on the
    // forward position, the captions to 15, the breakthrough through step 16's hole, the captions
    // 17 to 23 over the held match; step 24 shown at the next turn, the skill again and its OK.
    const std::vector<std::string> walk = road::ReadLines(out, "walk");
    const std::vector<std::string> walked = {"10 ", "11 ", "12 ", "13 ", "16 ", "17 ", "18 ",
                                             "19 ", "20 ", "21 ", "22 ", "23 ", "24 "};
    ASSERT_EQ(walk.size(), walked.size());
    for (size_t i = 0; i < walk.size(); ++i)
        EXPECT_EQ(walk[i].rfind(walked[i], 0), 0u) << walk[i];
    EXPECT_NE(walk[1].find("card 20005 at 1 with the ball"), std::string::npos) << walk[1];
    EXPECT_NE(walk[3].find(" at 0"), std::string::npos) << "step 13 shows on the forward position: " << walk[3];
    // 5. Step 26: the coach's pieces gone, a touch on a command plays the next turn, the step saved
    // (2, 3, then 26, and 26 again with the match result's answer); the course goes on to the lobby.
    EXPECT_EQ(end[8], "1") << "the overlay holds the touch of the rest of the match";
    EXPECT_EQ(end[9], "26");
    EXPECT_EQ(Of(MSG_COMMAND::CS_TUTORIAL),
              Logged(std::vector<Bytes>{
                  {0xA8, 0x00, 0x0E, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                  {0xA8, 0x00, 0x0E, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                  {0xA8, 0x00, 0x0E, 0x00, 0x00, 0x00, 0x1A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                  // The match result's answer saves the step once more while the tutorial runs.
                  {0xA8, 0x00, 0x0E, 0x00, 0x00, 0x00, 0x1A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}}));
    for (const char* png :
         {"story.png", "battle.png", "pass.png", "turn.png", "skill.png", "skill-ok.png", "skill-again.png"})
        EXPECT_TRUE(std::filesystem::exists(out + "/" + png)) << png;
    const std::vector<std::string> tracker = road::ReadLines(out, "tracker");
    EXPECT_EQ(std::count(tracker.begin(), tracker.end(), "MeasureEvent tutorial_complete"), 0)
        << "the course is not complete inside the event match";

    // 6. The match played to its result: one report of match 10000, whose answer gives the player
    // the record of the tutorial's first match; the course still at step 26 when the player quits.
    const std::vector<std::string> result = road::ReadLines(out, "result");
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0], "26");
    EXPECT_EQ(result[1], "1") << "no record of match 10101 after the event match's result";
    const std::vector<road::LoggedRequest> reports = Of(MSG_COMMAND::CS_MATCH_COMPLETE);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].fields.rfind(" match 10000 goals ", 0), 0u)
        << "the report is of match 10000: " << reports[0].fields;

    // 7. The same device starts again: the lobby asks whether to go on with the course saved at
    // step 26, and going on finds the record of match 10101, so the course goes on past the event
    // match to the story of the tutorial's first match (step 27, saved) instead of playing the event
    // match again: no second match start, no tutorial overlay over the story.
    const std::string again = testfolders::NewFolder("tutorial-resume-child");
    ASSERT_TRUE(road::RunChildToItsEnd(
        "TutorialResumeChild.DISABLED_Run",
        {"TUTORIAL_HOME=" + home, "TUTORIAL_INFO=" + s_World->InfoPath(), "TUTORIAL_OUT=" + again}, again,
        kChildSeconds, log))
        << "the second child did not end in time:\n"
        << log;
    if (const char* keep = std::getenv("KESTO_TUTORIAL_FRAMES");
        keep != nullptr && std::filesystem::exists(again + "/resumed.png"))
        std::filesystem::copy_file(again + "/resumed.png", std::filesystem::path(keep) / "tutorial-resumed.png",
                                   std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(road::ReadLines(again, "done"), std::vector<std::string>{"yes"}) << log;
    const std::vector<std::string> resumed = road::ReadLines(again, "resumed");
    ASSERT_EQ(resumed.size(), 8u);
    EXPECT_EQ(resumed[0], "26") << "the saved step";
    EXPECT_EQ(resumed[1], "1") << "the login lists the record of match 10101";
    EXPECT_EQ(resumed[2], "27") << "not back to step 3: on to the story of the tutorial's first match";
    EXPECT_EQ(resumed[3], "27") << "the story plays until its end or its skip";
    EXPECT_EQ(resumed[4], "1") << "the course goes on";
    EXPECT_EQ(resumed[5], "0") << "the tutorial's overlay stands over the story";
    EXPECT_EQ(resumed[6], "0") << "the event match started again";
    EXPECT_EQ(resumed[7], "0") << "the course is not complete";
    EXPECT_EQ(Of(MSG_COMMAND::CS_MATCH_START).size(), 1u);
    // The log tells each save's step as " value N trigger T".
    std::string steps;
    for (const road::LoggedRequest& save : Of(MSG_COMMAND::CS_TUTORIAL))
    {
        std::istringstream fields(save.fields);
        std::string word;
        int step = -1;
        fields >> word >> step;
        steps += " " + std::to_string(word == "value" ? step : -1);
    }
    EXPECT_EQ(steps, " 2 3 26 26 27") << "the steps saved (26 again by the match result's answer): the story's last";
    EXPECT_EQ(s_World->Account().tutorial, 27);
}
} // namespace
