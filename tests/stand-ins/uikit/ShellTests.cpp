// The application shell as a game drives it: launch and lifecycle order, scripted events between
// ticks, touches, rotation, layout, keyboard text, accelerometer samples and screens.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <string>
#include <vector>

#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/Foundation.h" // SetHomeDirectory
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/GameController.h"
#include "stand-ins/uikit/Location.h"
#include "stand-ins/uikit/Motion.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/TextInput.h"
#include "stand-ins/uikit/UIKit.h"
#include "tests/Support/TestFolders.h"

namespace
{
// One trace shared by the delegate and the lifecycle tests: each delegate callback appends a
// string, and a test compares the vector, so order and repetition count as much as content. It
// lives outside the delegate because the tests launch that class by name and hold no pointer to
// it. The view and controller tests leave it alone and read the records kept by the recording
// classes below.
std::vector<std::string> gLog;

// A delegate in the manner of the game's: the first activation schedules the start with delay 0;
// the start creates a display link at interval 2 whose ticks queue a repaint.
class LifecycleDelegate : public UIApplicationDelegate
{
    KESTO_OBJC_CLASS(LifecycleDelegate, UIApplicationDelegate)
public:
    bool didFinishLaunchingWithOptions(UIApplication*, const NSDictionary&) override
    {
        gLog.push_back("launch");
        return true;
    }
    void applicationDidBecomeActive(UIApplication*) override
    {
        gLog.push_back("active");
        // Later activations are still logged but schedule nothing, so a resign and return before
        // or after the start cannot create a second display link.
        if (!startRequested)
        {
            startRequested = true;
            // Delay 0 still means a later turn of the run loop, never a call from inside this
            // callback. That is why "active returns" is logged before "start". The block captures
            // the delegate by plain pointer, so the delegate must still exist when the loop
            // reaches it.
            NSRunLoop::mainRunLoop().performAfterDelay(0, [this] { start(); });
        }
        gLog.push_back("active returns");
    }
    void applicationWillResignActive(UIApplication*) override { gLog.push_back("resign"); }
    void applicationDidEnterBackground(UIApplication*) override { gLog.push_back("background"); }
    void applicationWillEnterForeground(UIApplication*) override { gLog.push_back("foreground"); }
    void applicationDidReceiveMemoryWarning(UIApplication*) override { gLog.push_back("memory"); }
    void applicationWillTerminate(UIApplication*) override { gLog.push_back("terminate"); }
    bool openURL(UIApplication*, const std::optional<std::string>& url, const std::optional<std::string>& source,
                 const std::any& annotation) override
    {
        gLog.push_back("url " + url.value_or("nil") + " from " + source.value_or("nil") +
                       (annotation.has_value() ? " annotated" : ""));
        return true;
    }

    void start()
    {
        gLog.push_back("start");
        // Each tick pauses its own link and queues a block that logs the repaint and resumes it.
        // No further tick can come until that block has run, which gives the strict alternation
        // "tick 1", "repaint", "tick 2", "repaint". The block reads the member link when it runs,
        // by which time start() has assigned it.
        link = CADisplayLink::displayLinkWithTarget([this](CADisplayLink& l) {
            l.setPaused(true);
            gLog.push_back("tick " + std::to_string(l.ticksFired()));
            DispatchAsyncMain([this] {
                gLog.push_back("repaint");
                link->setPaused(false);
            });
        });
        // At 60 frames a second this gives a tick every 2/60 s, so five ticks take 10/60 s of the
        // shell's clock.
        link->setFrameInterval(2);
        link->addToRunLoop(NSRunLoop::mainRunLoop(), NSRunLoopCommonModes);
    }

    bool startRequested = false;
    std::shared_ptr<CADisplayLink> link;
};
// The tests name this class by string, to LaunchApplication and UIApplicationMain, so it has to be
// registered under that name before they run.
KESTO_REGISTER_CLASS(LifecycleDelegate);

// The shell is shared by the whole process, so it is reset on both sides of each test. The reset
// beforehand also gives tests a clock at zero, on which their checks of absolute times depend.
class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uikit::ResetShell();
        gLog.clear();
    }
    void TearDown() override { uikit::ResetShell(); }
};

TEST_F(ShellTest, StartScheduledFromActivationRunsAfterTheCallbackAndOnlyOnce)
{
    ASSERT_TRUE(uikit::LaunchApplication("LifecycleDelegate"));
    // The resign and second activation come before the run loop has turned, while the first start
    // is still pending. This is the case the startRequested flag must cover: two activations in
    // the log, then a single "start" once Settle runs the loop.
    uikit::ResignActive();
    uikit::BecomeActive();
    uikit::Settle();
    EXPECT_EQ(gLog, (std::vector<std::string>{"launch", "active", "active returns", "resign", "active",
                                              "active returns", "start"}));
}

TEST_F(ShellTest, TheAppsContainerHoldsItsStandardFoldersWhenTheAppLaunches)
{
    const std::filesystem::path home = testfolders::TestPath("container");
    // The home directory must be set before the launch, since the folders are expected to exist
    // under it as soon as the launch returns.
    uikit::SetHomeDirectory(home.string());
    ASSERT_TRUE(uikit::LaunchApplication("LifecycleDelegate"));
    for (const char* folder : {"Documents", "Library/Caches", "tmp"})
        EXPECT_TRUE(std::filesystem::is_directory(home / folder)) << folder;
    EXPECT_EQ("launch", gLog.front());
}

TEST_F(ShellTest, ScriptedResignBetweenTicksThreeAndFourReachesTheDelegateBetweenThem)
{
    ASSERT_TRUE(uikit::LaunchApplication("LifecycleDelegate"));
    // The event is queued before any tick has fired and runs after the third. In the log it falls
    // behind that tick's "repaint", so the work the tick queued is finished before the app
    // resigns.
    uikit::AfterTicks(3, [] { uikit::ResignActive(); });
    // RunTicks counts display link ticks, not frames. The ticks go on after the resign: 4 and 5
    // still fire while the application is inactive.
    ASSERT_TRUE(uikit::RunTicks(5));
    const std::vector<std::string> expected = {"launch",  "active", "active returns", "start",  "tick 1",
                                               "repaint", "tick 2", "repaint",        "tick 3", "repaint",
                                               "resign",  "tick 4", "repaint",        "tick 5", "repaint"};
    EXPECT_EQ(gLog, expected);
    EXPECT_EQ(UIApplication::sharedApplication()->applicationState(), UIApplicationStateInactive);
    // Five ticks at interval 2 are ten frames of 1/60 s. The first tick therefore comes at 2/60 s,
    // not at time zero.
    EXPECT_DOUBLE_EQ(uikit::Now(), 10.0 / 60.0);
}

TEST_F(ShellTest, LifecycleEventsKeepThePlatformsOrderAndPostNotifications)
{
    ASSERT_TRUE(uikit::LaunchApplication("LifecycleDelegate"));
    std::vector<std::string> posted;
    // The observer is added after the launch, so the activation that belongs to the launch is not
    // in posted. The log is cleared below for the same reason.
    NSNotificationCenter::defaultCenter().addObserver(this, "", nullptr,
                                                      [&](const NSNotification& n) { posted.push_back(n.name); });
    gLog.clear();
    uikit::EnterBackground();
    EXPECT_EQ(UIApplication::sharedApplication()->applicationState(), UIApplicationStateBackground);
    uikit::EnterForeground();
    uikit::MemoryWarning();
    EXPECT_TRUE(uikit::OpenURL(std::string("kesto://open"), std::nullopt, std::any(1)));
    // Going to the background from the active state resigns first, and coming back ends in an
    // activation. No "start" appears: the one scheduled at launch is still queued, because nothing
    // here turns the run loop. Opening a URL reaches the delegate but adds no entry to the
    // notifications compared below.
    EXPECT_EQ(gLog, (std::vector<std::string>{"resign", "background", "foreground", "active", "active returns",
                                              "memory", "url kesto://open from nil annotated"}));
    EXPECT_EQ(posted, (std::vector<std::string>{
                          UIApplicationWillResignActiveNotification, UIApplicationDidEnterBackgroundNotification,
                          UIApplicationWillEnterForegroundNotification, UIApplicationDidBecomeActiveNotification,
                          UIApplicationDidReceiveMemoryWarningNotification}));
    // The handler holds a reference to the local posted, so it must be gone before that vector is
    // destroyed. TearDown would be too late, as it runs after the test body's locals have ended.
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(ShellTest, TerminateEndsApplicationMain)
{
    // This has to be queued first, because UIApplicationMain does not return until the application
    // ends. The two ticks come from the link the delegate creates in start().
    uikit::AfterTicks(2, [] { uikit::Terminate(); });
    char arg0[] = "Kesto";
    char* argv[] = {arg0, nullptr};
    EXPECT_EQ(UIApplicationMain(1, argv, nullptr, "LifecycleDelegate"), 0);
    // Stops the test here if the log is nearly empty, since back() on an empty vector is
    // undefined.
    ASSERT_GE(gLog.size(), 2u);
    EXPECT_EQ(gLog.back(), "terminate");
    EXPECT_EQ(uikit::TicksFired(), 2u);
}

// ---- views, touches, rotation --------------------------------------------------------------

struct Delivery
{
    std::string phase;
    std::vector<int> fingers;    // the touches of the call
    std::vector<int> allFingers; // event.allTouches
    // Plain pointers that keep nothing alive. The tests compare them to see whether two calls
    // carried the same touch object, and read through them while the finger is still down.
    std::vector<UITouch*> objects;
};

// Turns each touch callback into one Delivery, so a test can check the number of calls, their
// order and what each carried. It also counts layout passes, which shows whether several changes
// were merged into one.
class RecordingView : public UIView
{
    KESTO_OBJC_CLASS(RecordingView, UIView)
public:
    using UIView::UIView;
    void touchesBegan(const UITouchSet& t, UIEvent* e) override { record("began", t, e); }
    void touchesMoved(const UITouchSet& t, UIEvent* e) override { record("moved", t, e); }
    void touchesEnded(const UITouchSet& t, UIEvent* e) override { record("ended", t, e); }
    void touchesCancelled(const UITouchSet& t, UIEvent* e) override { record("cancelled", t, e); }
    void layoutSubviews() override
    {
        ++layouts;
        // Kept as it was during the pass, so a test can tell that the layout ran after a resize
        // and not before it.
        lastLayoutSize = bounds().size;
    }
    void record(const char* phase, const UITouchSet& touches, UIEvent* event)
    {
        Delivery d{phase, {}, {}, {}};
        for (auto& t : touches)
        {
            // Fingers and objects are filled in the same loop, so index i in one matches index i
            // in the other.
            d.fingers.push_back(t->finger());
            d.objects.push_back(t.get());
        }
        // The event lists every finger it still knows, including those that did not change in this
        // call and one that is just ending.
        for (auto& t : event->allTouches())
            d.allFingers.push_back(t->finger());
        deliveries.push_back(d);
    }
    std::vector<Delivery> deliveries;
    int layouts = 0;
    CGSize lastLayoutSize;
};

// Logs the turn as the controller sees it. The "will" entry has the new orientation and the "did
// from" entry the old one, both as enum numbers: a turn from landscape right (3) to landscape left
// (4) gives "will 4", "did from 3".
class RecordingController : public UIViewController
{
    KESTO_OBJC_CLASS(RecordingController, UIViewController)
public:
    void willRotateToInterfaceOrientation(UIInterfaceOrientation o, double) override
    {
        events.push_back("will " + std::to_string(o));
    }
    void didRotateFromInterfaceOrientation(UIInterfaceOrientation o) override
    {
        events.push_back("did from " + std::to_string(o));
    }
    std::vector<std::string> events;
};

// A free function that takes the receiver as its argument, because it is attached to a class at
// run time through addMethod and not declared as an override.
unsigned long LandscapeOnly(objc::Object*)
{
    return UIInterfaceOrientationMaskLandscape;
}

// Its own class, so the method added to it leaves RecordingController as the platform made it.
class LandscapeController : public RecordingController
{
    KESTO_OBJC_CLASS(LandscapeController, RecordingController)
};

// Shared owners of a window and what it shows. A test keeps the Stage in a local so that the
// hierarchy lasts while touches and turns are sent to it.
struct Stage
{
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<RecordingController> controller;
    std::shared_ptr<RecordingView> view;
};

// The template argument chooses the class that is created, while the Stage holds it as a
// RecordingController, so LandscapeController can be used with the same checks.
template <class Controller = RecordingController> Stage MakeStage()
{
    Stage s;
    s.window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
    s.controller = std::make_shared<Controller>();
    s.view = std::make_shared<RecordingView>(UIScreen::mainScreen()->bounds());
    // The view is set before the controller becomes the root, so this view, and not a default one,
    // is turned and sized for the starting orientation.
    s.controller->setView(s.view);
    s.window->setRootViewController(s.controller);
    s.window->makeKeyAndVisible();
    return s;
}

TEST_F(ShellTest, TouchBeganAndEndedWithinOneFrameAreDeliveredInOrderWithAllTouches)
{
    Stage s = MakeStage();
    // No application is launched in this test, so there is no delegate link. This empty one
    // supplies the ticks that AfterTicks and RunTicks count.
    auto link = CADisplayLink::displayLinkWithTarget([](CADisplayLink&) {});
    link->addToRunLoop(NSRunLoop::mainRunLoop(), NSRunLoopCommonModes);
    // Both calls are made in the same gap between ticks, with no frame between them. The view must
    // still get two deliveries, not one merged or dropped touch.
    uikit::AfterTicks(1, [] {
        uikit::SendTouches({{7, UITouchPhaseBegan, {10, 20}}});
        uikit::SendTouches({{7, UITouchPhaseEnded, {12, 24}}});
    });
    ASSERT_TRUE(uikit::RunTicks(2));
    ASSERT_EQ(s.view->deliveries.size(), 2u);
    const Delivery& began = s.view->deliveries[0];
    const Delivery& ended = s.view->deliveries[1];
    EXPECT_EQ(began.phase, "began");
    EXPECT_EQ(ended.phase, "ended");
    EXPECT_EQ(began.fingers, std::vector<int>{7});
    EXPECT_EQ(began.allFingers, std::vector<int>{7});
    // The lifted finger still belongs to the event that reports its end. It leaves the active
    // touches afterwards, which the count of 0 below shows.
    EXPECT_EQ(ended.allFingers, std::vector<int>{7});
    EXPECT_EQ(began.objects[0], ended.objects[0]); // the same touch object from began to ended
    EXPECT_EQ(uikit::ActiveTouchCount(), 0u);
}

TEST_F(ShellTest, MultiTouchKeepsTouchObjectsAndReportsStationaryFingersInAllTouches)
{
    Stage s = MakeStage();
    uikit::SendTouches({{1, UITouchPhaseBegan, {10, 10}}, {2, UITouchPhaseBegan, {100, 100}}});
    uikit::SendTouches({{1, UITouchPhaseMoved, {15, 18}}});
    // The cancelled finger is deliberately listed first, so the order checked below cannot come
    // from the order of this list.
    uikit::SendTouches({{2, UITouchPhaseCancelled, {100, 100}}, {1, UITouchPhaseEnded, {15, 18}}});
    // A reference, so the size check at the end of the test sees any delivery added after this
    // point.
    auto& d = s.view->deliveries;
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].phase, "began");
    EXPECT_EQ(d[0].fingers, (std::vector<int>{1, 2}));
    EXPECT_EQ(d[1].phase, "moved");
    EXPECT_EQ(d[1].fingers, std::vector<int>{1});
    EXPECT_EQ(d[1].allFingers, (std::vector<int>{1, 2})); // finger 2 stationary but still in the event
    EXPECT_EQ(d[1].objects[0], d[0].objects[0]);
    // Ended before cancelled: the platform delivers by phase.
    EXPECT_EQ(d[2].phase, "ended");
    EXPECT_EQ(d[3].phase, "cancelled");
    // Finger 2 was the second touch of the first call, hence index 1 there, although it is the
    // sole touch of this one.
    EXPECT_EQ(d[3].objects[0], d[0].objects[1]);
    EXPECT_EQ(uikit::ActiveTouchCount(), 0u);

    // Lifting a finger that is not down, or putting one down twice, changes nothing.
    uikit::SendTouches({{9, UITouchPhaseEnded, {0, 0}}});
    EXPECT_EQ(d.size(), 4u);
}

TEST_F(ShellTest, TouchLocationsAndTapCounts)
{
    Stage s = MakeStage();
    auto child = std::make_shared<RecordingView>(CGRectMake(50, 60, 100, 100));
    s.view->addSubview(child);
    UITouch* touch = nullptr;
    uikit::SendTouches({{1, UITouchPhaseBegan, {70, 90}}});
    ASSERT_EQ(child->deliveries.size(), 1u); // the deepest view under the point
    touch = child->deliveries[0].objects[0];
    // The child's origin is (50, 60), so the window point (70, 90) is (20, 30) inside it. With a
    // null view the answer is in window coordinates, so x stays 70.
    EXPECT_DOUBLE_EQ(touch->locationInView(child.get()).x, 20);
    EXPECT_DOUBLE_EQ(touch->locationInView(child.get()).y, 30);
    EXPECT_DOUBLE_EQ(touch->locationInView(nullptr).x, 70);
    EXPECT_EQ(touch->tapCount(), 1u);
    uikit::SendTouches({{1, UITouchPhaseEnded, {70, 90}}});
    // Moves the shell's clock without any real waiting. A touch 0.1 s later and a few points away
    // counts as a second tap, while the one after a further full second starts again at 1.
    uikit::AdvanceClock(0.1);
    uikit::SendTouches({{1, UITouchPhaseBegan, {72, 91}}});
    EXPECT_EQ(child->deliveries.back().objects[0]->tapCount(), 2u);
    uikit::SendTouches({{1, UITouchPhaseEnded, {72, 91}}});
    uikit::AdvanceClock(1.0);
    uikit::SendTouches({{1, UITouchPhaseBegan, {72, 91}}});
    EXPECT_EQ(child->deliveries.back().objects[0]->tapCount(), 1u);
}

TEST_F(ShellTest, RootControllerOrientationFollowsItsAllowedMaskAndTheDevice)
{
    // The method must be in place before MakeStage, because the allowed orientations are consulted
    // when the controller is installed as the root. Added later, it would miss the starting
    // orientation checked below.
    LandscapeController::StaticClass()->addMethod("supportedInterfaceOrientations", &LandscapeOnly, "I8@0:4");
    Stage s = MakeStage<LandscapeController>();
    // Landscape only: installed in landscape right, the root view laid out 568 x 320.
    EXPECT_EQ(s.controller->interfaceOrientation(), UIInterfaceOrientationLandscapeRight);
    // The window is 320 x 568 and upright. The view gets turned bounds of 568 x 320 plus a
    // quarter-turn transform, and its frame, the box around the turned view, is 320 wide again.
    EXPECT_DOUBLE_EQ(s.view->bounds().size.width, 568);
    EXPECT_DOUBLE_EQ(s.view->bounds().size.height, 320);
    EXPECT_DOUBLE_EQ(s.view->frame().size.width, 320); // the rotated view still covers the window
    uikit::Settle();
    // Installing the controller changes the view's size, but the recording view has been laid out
    // once when the loop settles.
    EXPECT_EQ(s.view->layouts, 1);

    uikit::SetDeviceOrientation(UIDeviceOrientationPortrait); // not allowed: stays
    EXPECT_TRUE(s.controller->events.empty());
    // Device and interface landscape names are opposites: when the device turns to one side, the
    // interface has to turn to the other to stay upright. Device landscape right therefore asks
    // for interface landscape left, which the mask allows.
    uikit::SetDeviceOrientation(UIDeviceOrientationLandscapeRight); // interface landscape left
    EXPECT_EQ(s.controller->events, (std::vector<std::string>{"will 4", "did from 3"}));
    EXPECT_EQ(UIApplication::sharedApplication()->statusBarOrientation(), UIInterfaceOrientationLandscapeLeft);
    EXPECT_DOUBLE_EQ(s.view->bounds().size.width, 568);
    // Same size after the turn: no new layout.
    uikit::Settle();
    EXPECT_EQ(s.view->layouts, 1);
}

// The frame is not stored but follows from bounds, center and transform. The center stays at (160,
// 284) throughout, so a quarter turn gives a frame 568 wide that starts at x = 160 - 284 = -124.
TEST_F(ShellTest, TransformsRotateFramesAndInvert)
{
    UIView view(CGRectMake(0, 0, 320, 568));
    struct Case
    {
        double angle;
        double width, height;
    } cases[] = {{0, 320, 568}, {M_PI / 2, 568, 320}, {M_PI, 320, 568}, {-M_PI / 2, 568, 320}};
    for (const Case& c : cases)
    {
        view.setTransform(CGAffineTransformMakeRotation(c.angle));
        // The comparisons allow a small error because the sine and cosine of a multiple of M_PI
        // are not exactly 0 or 1 in floating point.
        EXPECT_NEAR(view.frame().size.width, c.width, 1e-9) << c.angle;
        EXPECT_NEAR(view.frame().size.height, c.height, 1e-9) << c.angle;
        EXPECT_NEAR(view.frame().origin.x, 160 - c.width / 2, 1e-9) << c.angle;
        // A transform joined to its inverse must give the identity, whatever the angle.
        const CGAffineTransform round =
            CGAffineTransformConcat(CGAffineTransformInvert(view.transform()), view.transform());
        EXPECT_NEAR(round.a, 1, 1e-12);
        EXPECT_NEAR(round.b, 0, 1e-12);
        EXPECT_NEAR(round.d, 1, 1e-12);
    }
    // Concatenation order: t1 then t2 (a translation then a quarter turn moves the offset).
    const CGAffineTransform shift{1, 0, 0, 1, 10, 0};
    const CGAffineTransform both = CGAffineTransformConcat(shift, CGAffineTransformMakeRotation(M_PI / 2));
    // The shift of (10, 0) is turned along with everything else and becomes (0, 10). In the
    // opposite order the offset would have stayed (10, 0).
    EXPECT_NEAR(both.tx, 0, 1e-9);
    EXPECT_NEAR(both.ty, 10, 1e-9);
}

TEST_F(ShellTest, SizeChangesLayOutAtTheEndOfTheTurnAndResizeFlexibleSubviews)
{
    auto parent = std::make_shared<RecordingView>(CGRectMake(0, 0, 100, 100));
    auto child = std::make_shared<RecordingView>(CGRectMake(10, 10, 80, 80));
    child->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    parent->addSubview(child);
    uikit::Settle();
    // Works off the layouts owed from building the views, so that before is a stable baseline and
    // the next change accounts for the whole difference.
    NSRunLoop::mainRunLoop().runOnce();
    const int before = parent->layouts;
    parent->setBounds(CGRectMake(0, 0, 200, 150));
    EXPECT_EQ(parent->layouts, before); // not yet
    NSRunLoop::mainRunLoop().runOnce();
    EXPECT_EQ(parent->layouts, before + 1);
    // The parent grows by 100 in width and 50 in height. Both of the child's sizes are flexible
    // and its margins are fixed, so it takes all of that growth: 80 + 100 = 180 and 80 + 50 = 130.
    EXPECT_DOUBLE_EQ(child->frame().size.width, 180);
    EXPECT_DOUBLE_EQ(child->frame().size.height, 130);
    EXPECT_DOUBLE_EQ(child->lastLayoutSize.width, 180);
    // Setting the size it already has asks for no layout, so the count stays where it was.
    parent->setBounds(CGRectMake(0, 0, 200, 150));
    NSRunLoop::mainRunLoop().runOnce();
    EXPECT_EQ(parent->layouts, before + 1);
}

// The smallest view that can take typed text: it agrees to be first responder and implements
// UIKeyInput, the interface through which keyboard text arrives.
class TextField : public UIView, public UIKeyInput
{
    KESTO_OBJC_CLASS(TextField, UIView)
public:
    bool canBecomeFirstResponder() const override { return true; }
    bool hasText() const override { return !text.empty(); }
    void insertText(const std::string& t) override { text += t; }
    void deleteBackward() override
    {
        // A backspace on an empty field does nothing, as pop_back on an empty string is undefined.
        // One byte is removed, which is one character for the ASCII text typed in this test.
        if (!text.empty())
            text.pop_back();
    }
    std::string text;
};

TEST_F(ShellTest, KeyboardTextReachesTheFirstResponder)
{
    auto field = std::make_shared<TextField>();
    // With no first responder the text has nowhere to go. It is reported as not delivered and is
    // not saved for the field that takes focus next.
    EXPECT_FALSE(uikit::TypeText("lost"));
    ASSERT_TRUE(field->becomeFirstResponder());
    // The \b arrives as deleteBackward and the rest as inserted text: "helo" becomes "hel", then
    // "lo" makes "hello", and the newline is stored like any other character.
    EXPECT_TRUE(uikit::TypeText("helo\blo\n"));
    EXPECT_EQ(field->text, "hello\n");
    field->resignFirstResponder();
    EXPECT_FALSE(uikit::TypeText("x"));
}

// The platform keyboard comes up with an editor's focus and goes with it: the notifications in
// order with the end frame (the accessory view on top), and a delete takes one whole character.
TEST_F(ShellTest, EditorFocusBringsTheKeyboardAndItsNotifications)
{
    std::vector<std::string> told;
    std::vector<CGFloat> tops;
    // The address of told serves as the observer's identity for all three registrations, so one
    // removeObserver call at the end drops them together.
    for (const char* name :
         {UIKeyboardDidShowNotification, UIKeyboardWillHideNotification, UIKeyboardDidChangeFrameNotification})
        NSNotificationCenter::defaultCenter().addObserver(&told, name, nullptr, [&](const NSNotification& n) {
            told.push_back(n.name);
            // Every notification observed here must carry the end frame as a CGRect: at() throws
            // if the key is missing and any_cast throws if the type differs.
            tops.push_back(std::any_cast<CGRect>(n.userInfo.at(UIKeyboardFrameEndUserInfoKey)).origin.y);
        });
    const CGFloat screen = UIScreen::mainScreen()->bounds().size.height;
    auto view = std::make_shared<UITextView>();
    view->setInputAccessoryView(std::make_shared<UIToolbar>(CGRectMake(0, 0, 320, 48)));
    ASSERT_TRUE(view->becomeFirstResponder());
    EXPECT_TRUE(uikit::IsKeyboardShown());
    // The accented letter is two bytes of UTF-8, C3 A9. The backspace must take both, since
    // removing one would leave an invalid byte between "a" and the newline.
    ASSERT_TRUE(uikit::TypeText("a\xC3\xA9\b\n"));
    EXPECT_EQ("a\n", view->text()) << "the two-byte letter went whole";
    view->resignFirstResponder();
    EXPECT_FALSE(uikit::IsKeyboardShown());
    // The order is not symmetrical. On the way up the frame change is told before "did show", and
    // on the way down "will hide" comes before the frame change.
    EXPECT_EQ((std::vector<std::string>{UIKeyboardDidChangeFrameNotification, UIKeyboardDidShowNotification,
                                        UIKeyboardWillHideNotification, UIKeyboardDidChangeFrameNotification}),
              told);
    // The 48-point toolbar sits on top of the keyboard and counts as part of its frame, so the top
    // edge is higher by that much. Once hidden, the frame begins at the bottom edge of the screen.
    const CGFloat up = screen - kUIKeyboardHeight - 48;
    EXPECT_EQ((std::vector<CGFloat>{up, up, screen, screen}), tops);
    // The handlers refer to told and tops, so they must be removed before those locals go out of
    // scope.
    NSNotificationCenter::defaultCenter().removeObserver(&told);
}

TEST_F(ShellTest, AccelerometerSamplesReachStartedManagersOnTheirQueue)
{
    CMMotionManager manager;
    NSOperationQueue queue;
    std::vector<double> xs;
    uikit::SendAccelerometerSample(9, 9, 9); // not started: dropped
    EXPECT_EQ(manager.accelerometerData(), nullptr);
    manager.startAccelerometerUpdatesToQueue(
        &queue, [&](const CMAccelerometerData* data, const NSError*) { xs.push_back(data->acceleration.x); });
    uikit::SendAccelerometerSample(0.5, 0, -1);
    uikit::SendAccelerometerSample(-0.25, 0, -1);
    // The handler runs on the queue, not inside SendAccelerometerSample, so xs may be read only
    // after the queue has drained.
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(xs, (std::vector<double>{0.5, -0.25}));
    EXPECT_DOUBLE_EQ(manager.accelerometerData()->acceleration.x, -0.25);
    manager.stopAccelerometerUpdates();
    uikit::SendAccelerometerSample(1, 1, 1);
    // Waits again so that a sample wrongly delivered after the stop would be in xs by the time its
    // size is checked.
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(xs.size(), 2u);
}

TEST_F(ShellTest, GyroscopeAndDeviceMotionKeepTheirLatestDataWhileStarted)
{
    CMMotionManager manager;
    uikit::SendGyroSample(1, 2, 3); // not started: dropped
    EXPECT_EQ(manager.gyroData(), nullptr);
    manager.startGyroUpdates();
    manager.startDeviceMotionUpdates();
    // Moves the clock off zero, so the timestamp check below shows that the sample took the
    // shell's time and not a default value.
    uikit::AdvanceClock(0.5);
    uikit::SendGyroSample(1, 2, 3);
    CMDeviceMotion motion;
    motion.gravity.y = -1;
    uikit::SendDeviceMotion(motion);
    ASSERT_NE(manager.gyroData(), nullptr);
    EXPECT_DOUBLE_EQ(manager.gyroData()->rotationRate.z, 3);
    EXPECT_DOUBLE_EQ(manager.gyroData()->timestamp, 0.5);
    ASSERT_NE(manager.deviceMotion(), nullptr);
    EXPECT_DOUBLE_EQ(manager.deviceMotion()->gravity.y, -1);
    EXPECT_DOUBLE_EQ(manager.deviceMotion()->attitude.w, 1) << "identity unless given";
    manager.stopGyroUpdates();
    // Stopping also discards the last sample, so old data cannot be mistaken for a current
    // reading.
    EXPECT_EQ(manager.gyroData(), nullptr);

    // A device without them never starts them.
    uikit::DeviceProfile profile;
    profile.gyroscope = profile.deviceMotion = false;
    // The profile takes effect through the reset, and the manager under test is created after it.
    // The starts that follow are ignored without an error, so callers have to ask isGyroActive.
    // TearDown resets without a profile, which keeps this device out of the next test.
    uikit::ResetShell(profile);
    CMMotionManager without;
    without.startGyroUpdates();
    without.startDeviceMotionUpdates();
    EXPECT_FALSE(without.isGyroActive());
    EXPECT_FALSE(without.isDeviceMotionActive());
}

TEST_F(ShellTest, GameControllersAreFoundOnlyWithTheirFramework)
{
    EXPECT_EQ(NSClassFromString("GCController"), nullptr) << "a class of a framework bundle that is not loaded";
    EXPECT_EQ(NSBundle::bundleWithPath("/System/Library/Frameworks/GameController.framework"), nullptr);
    uikit::DeviceProfile profile;
    profile.frameworks["GameController"] = true;
    uikit::ResetShell(profile);
    std::shared_ptr<NSBundle> bundle = NSBundle::bundleWithPath("/System/Library/Frameworks/GameController.framework");
    ASSERT_NE(bundle, nullptr);
    // The order matters: the profile makes the bundle available, loading the bundle brings in its
    // classes, and then the class can be looked up by name.
    ASSERT_TRUE(bundle->load());
    Class* cls = NSClassFromString("GCController");
    ASSERT_NE(cls, nullptr);
    std::shared_ptr<GCController> pad = uikit::ConnectGameController(false);
    // Calls the class method by name, as code does that has no direct link to the framework. The
    // template argument gives the return type and must match what the method really returns.
    const auto listed = objc_send_class<std::vector<std::shared_ptr<GCController>>>(cls, "controllers");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->extendedGamepad(), nullptr) << "the standard profile";
    int paused = 0;
    pad->setControllerPausedHandler([&paused](GCController*) { ++paused; });
    pad->pressPause();
    // The handler is called within pressPause, so the count can be read at once without turning
    // the run loop.
    EXPECT_EQ(paused, 1);
    // The reset disconnects the controller even though pad still owns the object.
    uikit::ResetShell();
    EXPECT_TRUE(GCController::controllers().empty());
}

TEST_F(ShellTest, LocationManagersTellTheirDelegates)
{
    struct Recorder : CLLocationManagerDelegate
    {
        std::vector<std::string> calls;
        void didUpdateToLocation(CLLocationManager*, const CLLocation& location, const CLLocation& previous) override
        {
            // Coordinates are cut to whole numbers to keep the expected strings short. The first
            // update has no earlier location, so its previous latitude is the default 0.
            calls.push_back("location " + std::to_string(static_cast<int>(location.latitude)) + " after " +
                            std::to_string(static_cast<int>(previous.latitude)));
        }
        void didUpdateHeading(CLLocationManager*, const CLHeading& heading) override
        {
            calls.push_back("heading " + std::to_string(static_cast<int>(heading.magneticHeading)));
        }
        void didFailWithError(CLLocationManager*, const NSError& error) override
        {
            calls.push_back("failed " + std::to_string(error.code));
        }
    };
    // Declared before the manager and so destroyed after it, which means the delegate pointer
    // stays valid for the manager's whole life.
    Recorder recorder;
    CLLocationManager manager;
    manager.setDelegate(&recorder);
    // A location sent before updates start is not remembered either: the first delivered one reads
    // "after 0", where a remembered one would have given "after 10".
    uikit::SendLocation(CLLocation{10, 20, 0, 0, 0, 0}); // not updating: nothing
    manager.startUpdatingLocation();
    uikit::SendLocation(CLLocation{10, 20, 0, 0, 0, 0});
    uikit::SendLocation(CLLocation{11, 20, 0, 0, 0, 0});
    uikit::SendHeading(CLHeading{90, 91, 5, 0, 0, 0, 0}); // heading updates not started
    manager.startUpdatingHeading();
    uikit::SendHeading(CLHeading{90, 91, 5, 0, 0, 0, 0});
    uikit::FailLocation(NSError{"kCLErrorDomain", 1, {}});
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"location 10 after 0", "location 11 after 10", "heading 90", "failed 1"}));
}

TEST_F(ShellTest, ExternalScreensConnectAndDisconnectWithNotifications)
{
    std::vector<std::string> seen;
    NSNotificationCenter::defaultCenter().addObserver(
        this, UIScreenDidConnectNotification, nullptr, [&](const NSNotification& n) {
            // The notification's object is the screen itself, held as an untyped pointer, so this
            // cast is right only for notifications posted by a UIScreen.
            auto* screen = static_cast<UIScreen*>(n.object);
            seen.push_back("connect " + std::to_string(int(screen->bounds().size.width)));
        });
    NSNotificationCenter::defaultCenter().addObserver(this, UIScreenDidDisconnectNotification, nullptr,
                                                      [&](const NSNotification&) { seen.push_back("disconnect"); });
    EXPECT_EQ(UIScreen::screens().size(), 1u);
    UIScreen* tv = uikit::ConnectScreen(1920, 1080, 1);
    EXPECT_EQ(UIScreen::screens().size(), 2u);
    EXPECT_DOUBLE_EQ(tv->currentMode().size.width, 1920);
    uikit::DisconnectScreen(tv);
    EXPECT_EQ(UIScreen::screens().size(), 1u);
    EXPECT_EQ(seen, (std::vector<std::string>{"connect 1920", "disconnect"}));
    // Both registrations used this as the observer, so one call removes them, and it must come
    // before seen is destroyed.
    NSNotificationCenter::defaultCenter().removeObserver(this);
}
} // namespace
