// A feature tutorial in the running player: the account has met none of the four (the game server says so at the
// login), so the tutorial manager carries their starters. The lobby's swing to the manage page starts the manager
// tutorial: its first caption shows over the lobby, and touches take it through its steps to its end, which sends the
// completed set to the game server; the starters left are those of the other three. The frame of the first caption is
// written as a PNG file. The player runs in a child process on the content server program's own game world, which
// writes what it saw to small files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/lobby/MenuMain.h"
#include "game/tutorial/TriggerTutorials.h"
#include "game/tutorial/TutorialManager.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Acceptance/FramePixels.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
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
using screenaccept::YesNo;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 180.0;
constexpr double kStepSeconds = 15.0;
constexpr double kViewWidth = 568.0, kViewHeight = 320.0;
constexpr int kMostTouches = 40;

int TriggerKey()
{
    game::TutorialManager* m = game::TutorialManager::Existing();
    return m != nullptr ? m->m_TriggerCurrentStep : -1;
}

std::string Starters()
{
    game::TutorialManager* m = game::TutorialManager::Existing();
    std::string names;
    auto* starters = m != nullptr ? m->get_gameObject()->GetComponents<game::TutorialTriggerBase>() : nullptr;
    for (uintptr_t i = 0; starters != nullptr && i < starters->Length(); ++i)
        names += std::string(names.empty() ? "" : " ") + brask_class_get_name(starters->Data()[i]->GetClass());
    return names;
}

// Whether the caption's label is drawn on the presented frame.
std::string CaptionDrawn()
{
    game::TutorialManager* m = game::TutorialManager::Existing();
    KestoEngine::GameObject* piece = m != nullptr ? m->GetObject(brask::String::New("TT_DescLeft")) : nullptr;
    auto* caption = piece != nullptr ? piece->GetComponent<game::TP_Caption>() : nullptr;
    const CAEAGLLayer::Frame* frame = labelaccept::PresentedFrame();
    framepixels::PixelRect rect{};
    return YesNo(caption != nullptr && frame != nullptr &&
                 framepixels::DrawnOnScreen(*frame, caption->LabelCaption.Get(), rect));
}

// ---- The child. TT_HOME is the device, TT_INFO the app's settings, TT_OUT the results' folder.
TEST(TriggerTutorialChild, DISABLED_Run)
{
    const std::string out = Env("TT_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    game::MenuMain* menu = road::OpenTheLobby(Env("TT_HOME"), Env("TT_INFO"), kRoadSeconds, kLoginSeconds, failure);
    ASSERT_NE(menu, nullptr) << failure;
    road::WriteLines(out, "login", {Starters()});

    menu->movePage(game::eMAINPAGE::MANAGE, nullptr, false);
    const bool started = accept::RunPassesUntil([] { return TriggerKey() == 201; }, kStepSeconds);
    // Long enough for the caption to type its whole line.
    ASSERT_TRUE(accept::RunPasses(240));
    road::WriteLines(out, "started",
                     {YesNo(started), tutorialplay::CaptionShown(), CaptionDrawn(),
                      YesNo(labelaccept::SavePresentedFrame(out + "/manager.png"))});

    // Touches in the middle of the screen until the tutorial ends.
    int touches = 0;
    while (TriggerKey() > 0 && touches < kMostTouches)
    {
        ++touches;
        ASSERT_TRUE(tutorialplay::Tap(CGPoint{kViewWidth / 2, kViewHeight / 2}));
        ASSERT_TRUE(accept::RunPasses(40));
    }
    game::TutorialManager* m = game::TutorialManager::Existing();
    road::WriteLines(out, "ended",
                     {std::to_string(TriggerKey()), std::to_string(m != nullptr ? m->get_TotalTriggerType() : -1),
                      Starters(), std::to_string(touches)});
}

// ---- The test.
TEST(TriggerTutorialAcceptance, TheManagePageStartsTheManagerTutorialAndItsEndIsSent)
{
    // No trigger tutorial completed yet.
    road::LoopbackWorld world("trigger-tutorial", {{"--trigger-tutorials", "0"}});
    ASSERT_TRUE(world.Ready()) << "the content server did not start: " << world.Log();
    const std::string out = testfolders::NewFolder("trigger-tutorial-child");
    std::string log;
    ASSERT_TRUE(world.RunChild("TriggerTutorialChild.DISABLED_Run", "TT", out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    if (const char* frames = std::getenv("KESTO_TRIGGER_FRAMES"))
        std::filesystem::copy_file(out + "/manager.png", std::string(frames) + "/manager.png",
                                   std::filesystem::copy_options::overwrite_existing);

    // The login's empty set put up all four starters.
    EXPECT_EQ(road::ReadLines(out, "login"),
              std::vector<std::string>{
                  "TutorialTriggerSTONE TutorialTriggerMANAGER TutorialTriggerCHAIN TutorialTriggerSCOUT"})
        << log;
    const std::vector<std::string> started = road::ReadLines(out, "started");
    ASSERT_EQ(started.size(), 4u) << log;
    EXPECT_EQ(started[0], "yes") << "the manage page started the manager tutorial";
    EXPECT_EQ(started[1], "This is the management office.");
    EXPECT_EQ(started[2], "yes") << "the caption is drawn over the lobby";
    EXPECT_EQ(started[3], "yes");

    const std::vector<std::string> ended = road::ReadLines(out, "ended");
    ASSERT_EQ(ended.size(), 4u) << log;
    EXPECT_EQ(ended[0], "0") << "no trigger step runs after " << ended[3] << " touches";
    EXPECT_EQ(ended[1], "2");
    EXPECT_EQ(ended[2], "TutorialTriggerSTONE TutorialTriggerCHAIN TutorialTriggerSCOUT");
    EXPECT_EQ(world.Account().triggerTutorials, 2) << "the completed set reached the game server";
}
} // namespace
