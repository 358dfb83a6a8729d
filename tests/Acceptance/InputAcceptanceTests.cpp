// Input in the real player, launched on a 320 × 480-point screen at scale 2 with the
// game-controller framework: scripted taps through the game view and the touch entry points to
// Input.GetTouch, touch policies of other views, a game controller's keys and sticks, display
// changes, advertisement events and the scripts' mouse events delivered by the passes, and the
// location delegate's compensated heading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/KestoAppController.h"
#include "Classes/iPhone_Sensors.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSensors.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "stand-ins/uikit/GameController.h"
#include "stand-ins/uikit/Location.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Acceptance/InputScripts.h"
#include "tests/Acceptance/PlayerHarness.h"

namespace
{
using accept::ScriptCall;
using accept::SeenTouch;

// One player is launched for the whole suite, and its state carries over from test to test. Only
// the two recorders are emptied in between, so a test that adds a view, a screen or a pad, or
// turns the content, puts that back before it ends.
class InputAcceptance : public ::testing::Test
{
protected:
    // The order matters: the recorders need a launched player and prepared scripts, and the
    // orientation request needs passes after it to take effect. A failed step ends the set-up at
    // once.
    static void SetUpTestSuite()
    {
        accept::DeviceOptions device;
        device.screenWidth = 320;
        device.screenHeight = 480;
        device.screenScale = 2;
        device.gameControllers = true;
        ASSERT_TRUE(accept::LaunchPlayer(device));
        accept::PrepareTestScripts();
        ASSERT_TRUE(accept::AddInputRecorders());
        // The play data starts in landscape; the taps below are given in portrait.
        accept::RequestScreenOrientation(1);
        ASSERT_TRUE(accept::RunPasses(3));
    }
    void SetUp() override
    {
        // The tests compare exact counts and read index 0, so records left by an earlier test
        // would shift both.
        accept::SeenTouches().clear();
        accept::ScriptCalls().clear();
    }
    // A one-finger tap (down and up before the next pass) at a point of the root view.
    static void Tap(int finger, double x, double y)
    {
        // Both phases are handed over with no pass in between. The player still has to show them
        // to scripts in two successive passes, which is what the tap test checks.
        uikit::SendTouches({{finger, UITouchPhaseBegan, CGPoint{x, y}}});
        uikit::SendTouches({{finger, UITouchPhaseEnded, CGPoint{x, y}}});
    }
    // Returns copies, so the result stays usable after the recorder is cleared. The match is on
    // the whole recorded text, including any arguments in it, and no match gives an empty list.
    static std::vector<ScriptCall> CallsNamed(const std::string& name)
    {
        std::vector<ScriptCall> calls;
        for (const ScriptCall& c : accept::ScriptCalls())
            if (c.call == name)
                calls.push_back(c);
        return calls;
    }
};

TEST_F(InputAcceptance, TapReachesScriptsAsBeganThenEnded)
{
    ASSERT_EQ(1, KestoCurrentOrientation());
    ASSERT_EQ(640, accept::ScreenWidth());
    ASSERT_EQ(960, accept::ScreenHeight());
    // Passes already ran during set-up, so pass numbers are checked relative to this count.
    const int before = accept::PassCount();
    Tap(0, 0, 0);
    // Two passes carry Began and Ended; the third shows that nothing further follows, as exactly
    // two touches are expected.
    ASSERT_TRUE(accept::RunPasses(3));
    const std::vector<SeenTouch>& seen = accept::SeenTouches();
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ(before + 1, seen[0].pass);
    EXPECT_EQ(0, seen[0].phase) << "Began";
    EXPECT_EQ(0.0f, seen[0].x);
    // Views measure points from the top left, scripts measure pixels from the bottom left. With y
    // = 0 on a 480-point screen at scale 2 this gives (480 - 0) * 2 = 960.
    EXPECT_EQ(960.0f, seen[0].y);
    EXPECT_EQ(before + 2, seen[1].pass);
    EXPECT_EQ(3, seen[1].phase) << "Ended";
    EXPECT_EQ(seen[0].fingerId, seen[1].fingerId);
}

TEST_F(InputAcceptance, ViewPoliciesDecideWhereTouchesAreMeasured)
{
    // A view over the lower right quarter of the game view.
    KestoView* game = GetAppController()->kestoView();
    // Covers x 160 to 320 and y 240 to 480 in points, so the tap at (200, 300) lands inside it, at
    // (40, 60) in its own bounds.
    auto quarter = std::make_shared<UIView>(CGRectMake(160, 240, 160, 240));
    game->addSubview(quarter);
    struct Case
    {
        const char* name;
        int policy; // -1: dropped
        size_t seen;
        float x, y;
    };
    // Measured in the game view, (200, 300) becomes 200 * 2 = 400 and (480 - 300) * 2 = 360.
    // Measured in the view's own bounds, the position is a fraction stretched over the whole
    // screen: 40/160 * 640 = 160 and (1 - 60/240) * 960 = 720. The dropped case comes last, so it
    // also shows that dropping undoes the policy set just before.
    const Case cases[] = {
        {"policy 0: ignored", 0, 0, 0, 0},
        {"policy 1: in the game view", 1, 2, 400, 360},
        {"dropped: in the view's own bounds", -1, 2, 160, 720},
    };
    int finger = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        accept::SeenTouches().clear();
        if (c.policy < 0)
            KestoDropViewTouchProcessing(quarter.get());
        else
            KestoSetViewTouchProcessing(quarter.get(), c.policy);
        Tap(finger++, 200, 300);
        ASSERT_TRUE(accept::RunPasses(3));
        ASSERT_EQ(c.seen, accept::SeenTouches().size());
        // An ignored touch leaves no record, so there is no first element to read.
        if (c.seen > 0)
        {
            EXPECT_FLOAT_EQ(c.x, accept::SeenTouches()[0].x);
            EXPECT_FLOAT_EQ(c.y, accept::SeenTouches()[0].y);
        }
    }
    quarter->removeFromSuperview();
}

TEST_F(InputAcceptance, GameControllerButtonsAndSticksReachTheInputManager)
{
    std::shared_ptr<GCController> pad = uikit::ConnectGameController();
    pad->extendedGamepad()->buttonA = true;
    pad->extendedGamepad()->leftThumbstick.yAxis = 1.0f;
    ASSERT_TRUE(accept::RunPasses(1));
    // One press must show under two key codes, the one for this controller and the one shared by
    // all controllers.
    EXPECT_TRUE(accept::KeyHeld(364)) << "controller 1, button 14";
    EXPECT_TRUE(accept::KeyHeld(344)) << "any controller, button 14";
    // The sign is flipped on the way in: the pad reports 1.0 for up, and the axis reads below
    // zero.
    EXPECT_LT(accept::JoystickPosition(1, 1), 0.0f) << "stick up is negative on axis 1";
    pad->extendedGamepad()->buttonA = false;
    ASSERT_TRUE(accept::RunPasses(1));
    EXPECT_FALSE(accept::KeyHeld(364));
    uikit::DisconnectGameController(pad.get());
}

TEST_F(InputAcceptance, TwoScreenChangesFireDisplaysUpdatedOnceInTheNextPass)
{
    const int before = accept::PassCount();
    UIScreen* first = uikit::ConnectScreen(1024, 768, 1);
    UIScreen* second = uikit::ConnectScreen(800, 600, 1);
    // Connecting only marks the change. Both connections fall before the next pass, so they merge
    // into a single call there.
    EXPECT_TRUE(CallsNamed("DisplaysUpdated").empty()) << "nothing runs inside the platform callback";
    ASSERT_TRUE(accept::RunPasses(2));
    const std::vector<ScriptCall> calls = CallsNamed("DisplaysUpdated");
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(before + 1, calls[0].pass);
    uikit::DisconnectScreen(first);
    uikit::DisconnectScreen(second);
    // Lets the player handle the disconnections here, before another test starts recording.
    ASSERT_TRUE(accept::RunPasses(1));
}

TEST_F(InputAcceptance, AdvertisementEventsComeInTheirOrderAndAfterAPause)
{
    KestoADBannerViewWasLoaded(nullptr);
    KestoADBannerViewWasClicked(nullptr);
    ASSERT_TRUE(accept::RunPasses(1));
    std::vector<std::string> banner;
    for (const ScriptCall& c : accept::ScriptCalls())
        if (c.call.rfind("FireBanner", 0) == 0)
            banner.push_back(c.call);
    // The events were raised as loaded, then clicked, but arrive the other way round: delivery
    // follows a fixed order, not the order of raising.
    EXPECT_EQ((std::vector<std::string>{"FireBannerWasClicked", "FireBannerWasLoaded"}), banner);

    // Raised while paused: the first pass after the pause delivers it.
    accept::ScriptCalls().clear();
    KestoPause(1);
    KestoADInterstitialADWasLoaded(nullptr);
    const int paused = accept::PassCount();
    ASSERT_TRUE(accept::RunPasses(2));
    // RunPasses still succeeds while paused, so the unchanged count is what proves that no pass
    // ran.
    EXPECT_EQ(paused, accept::PassCount()) << "no pass while paused";
    EXPECT_TRUE(CallsNamed("FireInterstitialWasLoaded").empty());
    KestoPause(0);
    ASSERT_TRUE(accept::RunPasses(1));
    const std::vector<ScriptCall> calls = CallsNamed("FireInterstitialWasLoaded");
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(paused + 1, calls[0].pass);
}

TEST_F(InputAcceptance, ScriptsMouseEventsAreSentOncePerPassWhenTheBuildUsesThem)
{
    accept::SetUsesOnMouseEvents(true);
    const int before = accept::PassCount();
    ASSERT_TRUE(accept::RunPasses(2));
    // The recorded text holds the arguments too, so this also checks that 0 and 1 are passed.
    const std::vector<ScriptCall> calls = CallsNamed("DoSendMouseEvents(0,1)");
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(before + 1, calls[0].pass);
    EXPECT_EQ(before + 2, calls[1].pass);
    EXPECT_EQ(2u, accept::ScriptCalls().size()) << "only those calls";

    accept::SetUsesOnMouseEvents(false);
    // SetUp runs only between tests, so the calls of the first half are cleared by hand.
    accept::ScriptCalls().clear();
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_TRUE(accept::ScriptCalls().empty());
    accept::SetUsesOnMouseEvents(true);
}

TEST_F(InputAcceptance, HeadingTurnsWithTheContentOrientation)
{
    KestoView* view = GetAppController()->kestoView();
    const int original = view->contentOrientation();
    CLLocationManager manager;
    // The manager is given a plain pointer; this local keeps the delegate alive until the last
    // event has been sent.
    auto delegate = std::make_shared<LocationServiceDelegate>();
    manager.setDelegate(delegate.get());
    manager.startUpdatingHeading();
    manager.startUpdatingLocation();
    struct Case
    {
        int orientation;
        float heading, rawX, rawY;
    };
    // Each row starts from heading 10 and raw (1, 2). The heading gains 0, 90, 180 or 270 degrees,
    // and the raw pair turns with it: (x, y), (-y, x), (-x, -y), (y, -x). Raw z stays 3
    // throughout.
    const Case cases[] = {{1, 10, 1, 2}, {3, 100, -2, 1}, {2, 190, -1, -2}, {4, 280, 2, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.orientation);
        view->willRotateTo(c.orientation);
        CLHeading heading;
        heading.magneticHeading = heading.trueHeading = 10.0;
        heading.x = 1.0;
        heading.y = 2.0;
        heading.z = 3.0;
        uikit::SendHeading(heading);
        const HeadingReading stored = GetLastHeading();
        EXPECT_FLOAT_EQ(c.heading, stored.magneticHeading);
        EXPECT_FLOAT_EQ(c.heading, stored.trueHeading);
        EXPECT_EQ(c.rawX, stored.rawX);
        EXPECT_EQ(c.rawY, stored.rawY);
        EXPECT_EQ(3.0f, stored.rawZ);
        EXPECT_EQ(kLocationServiceRunning, GetHeadingStatus());
    }
    view->willRotateTo(original);
    uikit::SendLocation(CLLocation{35.5, 139.5, 10.0, 5.0, 3.0, 0.0});
    EXPECT_FLOAT_EQ(139.5f, GetLastLocation().longitude);
    EXPECT_EQ(kLocationServiceRunning, GetLocationStatus());
    // One failure report must move both services from running to failed, as they share the
    // delegate.
    uikit::FailLocation(NSError{"kCLErrorDomain", 1, {}});
    EXPECT_EQ(kLocationServiceFailed, GetLocationStatus());
    EXPECT_EQ(kLocationServiceFailed, GetHeadingStatus());
}
} // namespace
