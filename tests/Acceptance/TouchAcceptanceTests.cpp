// Toolkit touches in the running player: a tap scripted through the shell reaches a UIButton
// under a root scaled 2/720 through the event camera's ray cast into the widget's box, in the
// order press, release, select, click, and its scale button follows the press; a button switched
// off fades to its disabled colour and hears no tap. One player for the suite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stand-ins/uikit/Scenario.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/TouchEngineSide.h"

namespace
{
namespace ta = touchaccept;
using Lines = std::vector<std::string>;
constexpr double kScale = 2.0; // the screen's points to pixels

class ToolkitTouchInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        accept::DeviceOptions device;
        device.screenWidth = 320;
        device.screenHeight = 480;
        device.screenScale = kScale;
        s_Ready = accept::LaunchPlayer(device, false);
        if (!s_Ready)
            return;
        ta::RequestPortrait();
        s_Ready = accept::RunPasses(3) && ta::BuildButton() && accept::RunPasses(2);
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_Ready) << "the player or the button did not start";
        ta::SetButtonEnabled(true);
        ASSERT_TRUE(accept::RunPasses(20)); // any earlier fade is over
        ta::ClearHeard();
    }
    // The button's centre as a point of the root view (origin top left).
    static CGPoint ButtonPoint()
    {
        float x = 0, y = 0, height = 0;
        ta::ButtonCentre(x, y, height);
        return CGPoint{x / kScale, (height - y) / kScale};
    }
    static void ExpectScale(float x, float y, float z)
    {
        float sx = 0, sy = 0, sz = 0;
        ta::ButtonScale(sx, sy, sz);
        EXPECT_NEAR(x, sx, 1e-6);
        EXPECT_NEAR(y, sy, 1e-6);
        EXPECT_NEAR(z, sz, 1e-6);
    }
    static inline bool s_Ready = false;
};

TEST_F(ToolkitTouchInThePlayer, ATapPressesReleasesSelectsAndClicksWhileTheScaleFollows)
{
    EXPECT_NEAR(2.0 / 720.0, ta::RootScale(), 1e-9);
    const CGPoint p = ButtonPoint();
    uikit::SendTouches({{0, UITouchPhaseBegan, p}});
    uikit::RunFor(0.3);
    ExpectScale(2.1f, 2.1f, 1.05f);
    EXPECT_EQ(ta::Heard(), (Lines{"button OnPress true"}));

    uikit::SendTouches({{0, UITouchPhaseEnded, p}});
    uikit::RunFor(0.2);
    ASSERT_TRUE(accept::RunPasses(1));
    ExpectScale(2, 2, 1);
    EXPECT_EQ(ta::Heard(),
              (Lines{"button OnPress true", "button OnPress false", "button OnSelect true", "button OnClick"}));
}

TEST_F(ToolkitTouchInThePlayer, AButtonSwitchedOffHearsNoTapAndShowsItsDisabledColour)
{
    ta::SetButtonEnabled(false);
    uikit::RunFor(0.2);
    float rgba[4];
    ta::ButtonColor(rgba);
    EXPECT_NEAR(0.5f, rgba[0], 1e-6) << "disabledColor (0.5, 0.5, 0.5, 1) after its 0.15 s fade";
    EXPECT_NEAR(0.5f, rgba[1], 1e-6);
    EXPECT_NEAR(0.5f, rgba[2], 1e-6);

    const CGPoint p = ButtonPoint();
    uikit::SendTouches({{0, UITouchPhaseBegan, p}});
    ASSERT_TRUE(accept::RunPasses(2));
    uikit::SendTouches({{0, UITouchPhaseEnded, p}});
    ASSERT_TRUE(accept::RunPasses(2));
    // A tap on nothing may clear an earlier selection; the button is neither pressed nor clicked.
    for (const std::string& line : ta::Heard())
        EXPECT_EQ("button OnSelect false", line);
    ExpectScale(2, 2, 1);
}
} // namespace
