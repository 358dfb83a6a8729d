// The message boxes in the running player: the game's build started as the player starts it, its
// patch scene (built by the scene builder, with the message-box manager) waiting at its download
// prompt, which its notice box shows. The manager's yes/no box opened by one caller and at once by another shows once,
// with one opening sound and one back-key registration; a tap scripted through the shell on its yes button reaches it
// through the scene's event camera and runs the second caller's action alone, with one confirming sound.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "stand-ins/uikit/Scenario.h"
#include "tests/Acceptance/MessageBoxEngineSide.h"
#include "tests/Acceptance/GameBuildSuite.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
namespace ba = boxaccept;
using Lines = std::vector<std::string>;
constexpr double kScale = 2.0; // the screen's points to pixels

class MessageBoxesInThePlayer : public GameBuildSuite
{
protected:
    static void SetUpTestSuite()
    {
        accept::DeviceOptions device;
        device.screenWidth = 480;
        device.screenHeight = 320;
        device.screenScale = kScale;
        LaunchGameBuild(device);
    }
    static void TearDownTestSuite() { StopContentServer(); }
};

TEST_F(MessageBoxesInThePlayer, ATapOnTheYesButtonRunsTheLastCallersActionOnce)
{
    // The patch scene asks before it downloads: it waits there, its boxes loaded.
    ASSERT_TRUE(accept::RunPassesUntil([] { return ba::BoxesReady() && ba::NoticeShown(); }))
        << "no download prompt in the patch scene's message boxes";
    ba::PrepareSounds();

    ba::OpenYesNoWithAThenB();
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_TRUE(ba::YesNoShown());
    EXPECT_EQ(ba::Played("snd_button_open1"), 1);
    EXPECT_EQ(ba::Registrations(), 1);

    float x = 0, y = 0, height = 0;
    ASSERT_TRUE(ba::YesButtonCentre(x, y, height));
    // The root view's points, origin top left.
    const CGPoint p{x / kScale, (height - y) / kScale};
    uikit::SendTouches({{0, UITouchPhaseBegan, p}});
    uikit::RunFor(0.1);
    uikit::SendTouches({{0, UITouchPhaseEnded, p}});
    uikit::RunFor(0.1);
    ASSERT_TRUE(accept::RunPasses(2));

    EXPECT_EQ(ba::Ran(), (Lines{"B"}));
    EXPECT_FALSE(ba::YesNoShown());
    EXPECT_EQ(ba::Played("snd_button_open1"), 1);
    EXPECT_EQ(ba::Played("snd_button_confirm"), 1);
    EXPECT_EQ(ba::Registrations(), 0) << "the hidden box left the back key's list";
}
} // namespace
