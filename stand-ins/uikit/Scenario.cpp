#include "stand-ins/uikit/Scenario.h"

#include "stand-ins/uikit/AVFoundation.h"
#include "stand-ins/uikit/Camera.h"
#include "stand-ins/uikit/CoreVideo.h"
#include "stand-ins/uikit/GameController.h"
#include "stand-ins/uikit/Location.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/EAGL.h"
#include "stand-ins/uikit/Foundation.h" // NSHomeDirectory
#include "stand-ins/uikit/JSONSerialization.h"
#include "stand-ins/uikit/Motion.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/ShellInternal.h"
#include "stand-ins/uikit/TextInput.h"  // ResetKeyboard
#include "stand-ins/uikit/URLLoading.h" // NSURLCache

// ---- touches -------------------------------------------------------------------------------

struct TouchDriver
{
    // Taps within this time and distance of the last one count up tapCount.
    static constexpr double kMultiTapSeconds = 0.35;
    // Measured in the root view's coordinates, as the touch points are; a distance of exactly this
    // much still counts.
    static constexpr double kMultiTapDistance = 20.0;

    // Finger number to its touch. It holds the same touches as `order`, so the two must be filled
    // and emptied together.
    std::map<int, std::shared_ptr<UITouch>> active;
    std::vector<std::shared_ptr<UITouch>> order; // active touches in the order they began
    // Negative means there has been no tap yet. Zero cannot serve for that, because a virtual
    // clock starts at 0 and a tap may end there.
    double lastTapTime = -1.0;
    CGPoint lastTapPoint;
    unsigned long lastTapCount = 0;

    static TouchDriver& Get()
    {
        static TouchDriver driver;
        return driver;
    }

    // Forgets the fingers that are down without sending them a cancelled phase, so views and
    // recognizers hear nothing of it.
    void reset()
    {
        active.clear();
        order.clear();
        // Needed when the clock starts again at 0: with an old tap time of 5.0, a touch at 0.1
        // would give -4.9, which passes the 0.35 s test and would count as a multi-tap.
        lastTapTime = -1.0;
        lastTapCount = 0;
    }

    // The view whose coordinates touch points use: the root controller's view, or the window
    // itself when it has no controller. Null without a key window, in which case no touch can
    // begin.
    static std::shared_ptr<UIView> RootView()
    {
        UIWindow* window = UIApplication::sharedApplication()->keyWindow();
        if (!window)
            return nullptr;
        if (UIViewController* controller = window->rootViewController())
            return controller->viewShared();
        return std::static_pointer_cast<UIView>(window->weak_from_this().lock());
    }

    // Sends one touch event. It applies the changes to the stored touches, sends the event if at
    // least one change took effect, and then forgets the touches that ended. Each finger may
    // appear once in `changes`; SendTouches splits its input to ensure that.
    void deliver(const std::vector<uikit::TouchChange>& changes)
    {
        const double now = uikit::GetClock().now();
        auto root = RootView();
        auto event = std::make_shared<UIEvent>();
        event->m_Timestamp = now;
        std::vector<std::shared_ptr<UITouch>> changed;
        // Fingers that this event does not mention stay in this phase; the loop below overwrites
        // it for those that change.
        for (auto& t : order)
            t->m_Phase = UITouchPhaseStationary;
        for (const uikit::TouchChange& c : changes)
        {
            auto it = active.find(c.finger);
            if (c.phase == UITouchPhaseBegan)
            {
                if (it != active.end() || !root)
                    continue; // a finger already down cannot begin again; no window, no touches
                // When nothing is hit the finger is not recorded, so its later moves and its lift
                // are skipped as well.
                UIView* hit = root->hitTest(c.point);
                if (!hit)
                    continue;
                auto touch = std::make_shared<UITouch>();
                touch->m_Finger = c.finger;
                touch->m_Phase = UITouchPhaseBegan;
                touch->m_View = std::static_pointer_cast<UIView>(hit->weak_from_this().lock());
                touch->m_Root = root;
                touch->m_Location = touch->m_PreviousLocation = c.point;
                // Time runs from the previous lift to this touch's start. For example, a lift at
                // 1.00 s at (100, 100) and a start at 1.30 s at (110, 110) are 0.30 s and about
                // 14.1 apart, so a previous count of 1 becomes 2.
                const bool multiTap =
                    lastTapTime >= 0 && now - lastTapTime <= kMultiTapSeconds &&
                    std::hypot(c.point.x - lastTapPoint.x, c.point.y - lastTapPoint.y) <= kMultiTapDistance;
                touch->m_TapCount = multiTap ? lastTapCount + 1 : 1;
                // Collects recognizers from the hit view outwards, so a view's own come before its
                // ancestors'. The list is taken once, at the start of the touch; later moves do
                // not gather it again.
                for (UIView* v = hit; v; v = v->superview())
                    for (auto& r : v->gestureRecognizers())
                        touch->m_Recognizers.push_back(r);
                active[c.finger] = touch;
                order.push_back(touch);
                changed.push_back(touch);
                continue;
            }
            if (it == active.end())
                continue; // moving or lifting a finger that is not down
            auto& touch = it->second;
            // The old location has to be saved before the next line overwrites it, or the touch
            // would show no movement.
            touch->m_PreviousLocation = touch->m_Location;
            touch->m_Location = c.point;
            touch->m_Phase = c.phase;
            // A cancelled touch does not count as a tap, so it leaves the previous tap's time,
            // place and count as they were.
            if (c.phase == UITouchPhaseEnded)
            {
                lastTapTime = now;
                lastTapPoint = c.point;
                lastTapCount = touch->m_TapCount;
            }
            changed.push_back(touch);
        }
        for (auto& t : order)
            t->m_Timestamp = now;
        // Taken while ended and cancelled touches are still in `order`, so that the event includes
        // them.
        event->m_AllTouches = order;
        // Nothing is sent when each change was skipped, for instance a move of a finger that is
        // not down.
        if (!changed.empty())
            UIApplication::sharedApplication()->sendEvent(event.get());
        // Runs after delivery, so handlers can still see the ending touches. From here on the
        // finger number is free to begin a new touch.
        for (auto it = active.begin(); it != active.end();)
        {
            const UITouchPhase phase = it->second->m_Phase;
            if (phase == UITouchPhaseEnded || phase == UITouchPhaseCancelled)
            {
                // `order` goes first because `it->second` is gone once the map entry is erased.
                std::erase(order, it->second);
                it = active.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }
};

namespace uikit
{
void ResetTouches()
{
    TouchDriver::Get().reset();
}

// For example, finger 1 began, finger 1 moved, finger 2 began makes two events: the first with
// finger 1 began, the second with finger 1 moved and finger 2 began. The order of the changes is
// kept.
void SendTouches(const std::vector<TouchChange>& changes)
{
    // A finger changes at most once per event: a repeated finger starts the next event.
    std::vector<TouchChange> batch;
    for (const TouchChange& c : changes)
    {
        if (std::any_of(batch.begin(), batch.end(), [&](const TouchChange& b) { return b.finger == c.finger; }))
        {
            TouchDriver::Get().deliver(batch);
            batch.clear();
        }
        batch.push_back(c);
    }
    if (!batch.empty())
        TouchDriver::Get().deliver(batch);
}

size_t ActiveTouchCount()
{
    return TouchDriver::Get().active.size();
}

// Makes no touch and sends no event. The caller gets a plain pointer that does not keep the view
// alive.
UIView* ViewAtPoint(CGPoint point)
{
    const std::shared_ptr<UIView> root = TouchDriver::RootView();
    return root != nullptr ? root->hitTest(point) : nullptr;
}

// ---- set-up --------------------------------------------------------------------------------

void ResetShell()
{
    ResetShell(DeviceProfile{});
}

// Pending run-loop work is dropped first, before the objects its callbacks may refer to are reset.
// The profile and the new clock are installed after that, so a caller that wants a real clock must
// choose it after this call.
void ResetShell(const DeviceProfile& profile)
{
    NSRunLoop::mainRunLoop().reset();
    ResetTouches();
    ResetKeyboard();
    ResetUIKitObjects();
    NSNotificationCenter::defaultCenter().removeAllObservers();
    ResetFoundation();
    NSURLCache::setSharedURLCache(nullptr);
    ResetEAGL();
    ResetGameControllers();
    ResetVirtualCameras();
    ResetCoreVideo();
    ResetAVFoundation();
    SetDeviceProfile(profile);
    SetClock(std::make_shared<VirtualClock>());
    SetAssertionHandler({});
    SetNSLogSink({});
}

static UIApplication* App()
{
    return UIApplication::sharedApplication();
}

static void Post(const char* name, NSDictionary userInfo = {})
{
    NSNotificationCenter::defaultCenter().postNotificationName(name, App(), std::move(userInfo));
}

// A null class name is treated as an empty one. The class must derive from UIApplicationDelegate
// and its instance must convert to that type; otherwise the assertion is raised before any folder
// is made or application state changed.
bool LaunchApplication(const char* delegateClassName, const NSDictionary& launchOptions)
{
    const std::string name = delegateClassName ? delegateClassName : "";
    Class* cls = NSClassFromString(name);
    std::shared_ptr<UIApplicationDelegate> delegate;
    if (cls && cls->isSubclassOf(UIApplicationDelegate::StaticClass()))
        delegate = std::dynamic_pointer_cast<UIApplicationDelegate>(cls->createInstance());
    if (!delegate)
    {
        NSAssertionFailure("Unable to instantiate the UIApplication delegate instance. No class named " + name +
                           " is loaded.");
        return false;
    }
    // The app's container holds its standard folders from the install on, before the app runs.
    std::error_code error;
    // With an error code, create_directories does not throw, so a folder that cannot be made does
    // not stop the launch; one that already exists is no error.
    for (const char* folder : {"Documents", "Library/Caches", "tmp"})
        std::filesystem::create_directories(std::filesystem::path(NSHomeDirectory()) / folder, error);
    UIApplication* app = App();
    app->setDelegate(delegate);
    // The delegate's launch callback sees an inactive application, and BecomeActive below then has
    // a change to make; it returns early for one already active.
    ShellAccess::setState(*app, UIApplicationStateInactive);
    delegate->didFinishLaunchingWithOptions(app, launchOptions);
    Post(UIApplicationDidFinishLaunchingNotification, launchOptions);
    BecomeActive();
    return true;
}

// ---- lifecycle -----------------------------------------------------------------------------

void ResignActive()
{
    UIApplication* app = App();
    // Makes repeated calls harmless, and lets EnterBackground call this whatever the state is.
    if (app->applicationState() != UIApplicationStateActive)
        return;
    ShellAccess::setState(*app, UIApplicationStateInactive);
    if (auto* d = app->delegate())
        d->applicationWillResignActive(app);
    Post(UIApplicationWillResignActiveNotification);
}

// Also accepts an application in the background, but then sends no foreground callback;
// EnterForeground is the call that sends both.
void BecomeActive()
{
    UIApplication* app = App();
    if (app->applicationState() == UIApplicationStateActive)
        return;
    ShellAccess::setState(*app, UIApplicationStateActive);
    if (auto* d = app->delegate())
        d->applicationDidBecomeActive(app);
    Post(UIApplicationDidBecomeActiveNotification);
}

void EnterBackground()
{
    UIApplication* app = App();
    if (app->applicationState() == UIApplicationStateBackground)
        return;
    // An active application thus passes through inactive, and its delegate hears of resigning
    // before it hears of the background. An inactive one skips that step.
    ResignActive();
    ShellAccess::setState(*app, UIApplicationStateBackground);
    if (auto* d = app->delegate())
        d->applicationDidEnterBackground(app);
    Post(UIApplicationDidEnterBackgroundNotification);
}

void EnterForeground()
{
    UIApplication* app = App();
    if (app->applicationState() != UIApplicationStateBackground)
        return;
    ShellAccess::setState(*app, UIApplicationStateInactive);
    if (auto* d = app->delegate())
        d->applicationWillEnterForeground(app);
    Post(UIApplicationWillEnterForegroundNotification);
    BecomeActive();
}

// Goes from the delegate to the observers and then to each window's root controller; child
// controllers are not called from here.
void MemoryWarning()
{
    UIApplication* app = App();
    if (auto* d = app->delegate())
        d->applicationDidReceiveMemoryWarning(app);
    Post(UIApplicationDidReceiveMemoryWarningNotification);
    for (UIWindow* w : app->windows())
        if (UIViewController* c = w->rootViewController())
            c->didReceiveMemoryWarning();
}

void Terminate()
{
    UIApplication* app = App();
    if (auto* d = app->delegate())
        d->applicationWillTerminate(app);
    Post(UIApplicationWillTerminateNotification);
    // Comes last so that the delegate and the observers have finished before the loop is told to
    // end.
    NSRunLoop::mainRunLoop().stop();
}

bool OpenURL(const std::optional<std::string>& url, const std::optional<std::string>& sourceApplication,
             const std::any& annotation)
{
    UIApplication* app = App();
    auto* d = app->delegate();
    return d ? d->openURL(app, url, sourceApplication, annotation) : false;
}

void ReceiveLocalNotification(const UILocalNotification& notification)
{
    if (auto* d = App()->delegate())
        d->didReceiveLocalNotification(App(), notification);
}

bool OpenFromLocalNotification(size_t index)
{
    UIApplication* app = App();
    std::vector<UILocalNotification>& delivered = ShellAccess::delivered(*app);
    if (index >= delivered.size())
        return false;
    // A copy, because the erase below destroys or overwrites the element. Removing it before the
    // callbacks means the delegate no longer finds it among the delivered ones.
    const UILocalNotification notification = delivered[index];
    delivered.erase(delivered.begin() + static_cast<long>(index));
    // EnterForeground is not used here because it would make the application active before the
    // notification arrives. An inactive application skips this block, and an active one just
    // receives the notification.
    if (app->applicationState() == UIApplicationStateBackground)
    {
        ShellAccess::setState(*app, UIApplicationStateInactive);
        if (auto* d = app->delegate())
            d->applicationWillEnterForeground(app);
        Post(UIApplicationWillEnterForegroundNotification);
    }
    ReceiveLocalNotification(notification);
    BecomeActive();
    return true;
}

void ReceiveRemoteNotification(const NSDictionary& userInfo)
{
    if (auto* d = App()->delegate())
        d->didReceiveRemoteNotification(App(), userInfo);
}

bool ReceiveRemoteNotificationPayload(const std::string& json)
{
    NSError error;
    const std::optional<std::any> parsed = NSJSONSerialization::JSONObjectWithString(json, &error);
    // The pointer form of any_cast gives null instead of throwing, so a failed parse and valid
    // JSON of another kind, such as an array, both end in the branch below. The dictionary stays
    // inside `parsed`.
    const NSDictionary* userInfo = parsed ? std::any_cast<NSDictionary>(&*parsed) : nullptr;
    if (userInfo == nullptr)
    {
        NSLog("A remote notification whose payload is no JSON object is dropped");
        return false;
    }
    // The system applies the payload's badge ("aps" {"badge": N}) as the notification arrives.
    if (const auto aps = userInfo->find("aps"); aps != userInfo->end())
        if (const NSDictionary* system = std::any_cast<NSDictionary>(&aps->second))
            if (const auto badge = system->find("badge"); badge != system->end())
                if (const long long* number = std::any_cast<long long>(&badge->second))
                    App()->setApplicationIconBadgeNumber(static_cast<long>(*number));
    // The delegate is called after the badge is set, so it can already read the new number. A
    // badge held as a type other than long long leaves the old number, and the notification is
    // still delivered.
    ReceiveRemoteNotification(*userInfo);
    return true;
}

void RegisterRemoteNotificationsSucceeded(const std::vector<uint8_t>& deviceToken)
{
    if (auto* d = App()->delegate())
        d->didRegisterForRemoteNotificationsWithDeviceToken(App(), deviceToken);
}

void RegisterRemoteNotificationsFailed(const NSError& error)
{
    if (auto* d = App()->delegate())
        d->didFailToRegisterForRemoteNotificationsWithError(App(), error);
}

// ---- other input ---------------------------------------------------------------------------

bool TypeText(const std::string& text)
{
    // Gives null both when there is no first responder and when it takes no text.
    auto* input = dynamic_cast<UIKeyInput*>(UIResponder::currentFirstResponder());
    if (!input)
        return false;
    std::string run;
    for (char c : text)
    {
        // Working byte by byte does not split UTF-8 characters, since the backspace byte never
        // occurs inside a multi-byte sequence. For example, "ab\bc" inserts "ab", deletes once,
        // then inserts "c".
        if (c != '\b')
        {
            run.push_back(c);
            continue;
        }
        // Avoids inserting an empty text when a backspace comes first or follows another.
        if (!run.empty())
            input->insertText(run);
        run.clear();
        input->deleteBackward();
    }
    if (!run.empty())
        input->insertText(run);
    return true;
}

void SendAccelerometerSample(double x, double y, double z)
{
    CMMotionManager::deliverSample(CMAcceleration{x, y, z});
}

void SendGyroSample(double x, double y, double z)
{
    CMMotionManager::deliverGyro(CMRotationRate{x, y, z});
}

void SendDeviceMotion(const CMDeviceMotion& motion)
{
    CMMotionManager::deliverDeviceMotion(motion);
}

void SendLocation(const CLLocation& location)
{
    CLLocationManager::deliverLocation(location);
}

void SendHeading(const CLHeading& heading)
{
    CLLocationManager::deliverHeading(heading);
}

void FailLocation(const NSError& error)
{
    CLLocationManager::deliverFailure(error);
}

// Setting the current orientation again does nothing. Otherwise observers hear of the turn before
// the windows rotate, and the windows are asked to rotate even when orientation notifications are
// off.
void SetDeviceOrientation(UIDeviceOrientation orientation)
{
    UIDevice* device = UIDevice::currentDevice();
    if (device->orientation() == orientation)
        return;
    ShellAccess::setDeviceOrientation(*device, orientation);
    if (device->isGeneratingDeviceOrientationNotifications())
        NSNotificationCenter::defaultCenter().postNotificationName(UIDeviceOrientationDidChangeNotification, device);
    for (UIWindow* w : App()->windows())
        w->updateRotation();
}

// The shell state shares ownership of the screen, so the returned plain pointer stays good at
// least until DisconnectScreen or a reset. The screen is listed before the notification, so
// observers can find it there.
UIScreen* ConnectScreen(CGFloat width, CGFloat height, CGFloat scale)
{
    auto screen = UIScreen::make(width, height, scale, scale);
    GetShellState().externalScreens.push_back(screen);
    NSNotificationCenter::defaultCenter().postNotificationName(UIScreenDidConnectNotification, screen.get());
    return screen.get();
}

// Changes the flag alone: connected screens stay connected and no notification is posted.
void SetScreensListed(bool listed)
{
    GetShellState().screensListed = listed;
}

// A pointer that is not in the list, including null or a screen already disconnected, is ignored.
// Observers are told after the removal, so the list no longer holds the screen by then.
void DisconnectScreen(UIScreen* screen)
{
    auto& screens = GetShellState().externalScreens;
    auto it = std::find_if(screens.begin(), screens.end(), [&](const auto& s) { return s.get() == screen; });
    if (it == screens.end())
        return;
    auto keep = *it; // alive while observers look at it
    screens.erase(it);
    NSNotificationCenter::defaultCenter().postNotificationName(UIScreenDidDisconnectNotification, keep.get());
}

// ---- running and time ----------------------------------------------------------------------

void At(double time, std::function<void()> event)
{
    NSRunLoop::mainRunLoop().scheduleEventAt(time, std::move(event));
}

void AfterTicks(uint64_t ticks, std::function<void()> event)
{
    NSRunLoop::mainRunLoop().scheduleEventAfterTicks(ticks, std::move(event));
}

namespace
{
// Checks the presented count; until it is reached, checks again after the next tick's work.
struct PresentedFramesEvent
{
    // A total to reach, not a number of further frames.
    uint64_t frames;
    std::function<void()> event;
    void operator()() const
    {
        if (TotalPresentedFrames() >= frames)
        {
            event();
            return;
        }
        NSRunLoop& loop = NSRunLoop::mainRunLoop();
        // Schedules a copy of itself one tick ahead: with 7 ticks fired, it is due at 8. Using the
        // present count would leave it due in each turn, and settle(), which runs while work is
        // due, would not finish. Without a running display link the check does not come round
        // again.
        loop.scheduleEventAfterTicks(loop.ticksFired() + 1, *this);
    }
};
} // namespace

// Zero ticks makes the first check due at the next turn, so the event does not run inside this
// call even if the count is already reached.
void AfterPresentedFrames(uint64_t frames, std::function<void()> event)
{
    NSRunLoop::mainRunLoop().scheduleEventAfterTicks(0, PresentedFramesEvent{frames, std::move(event)});
}

bool RunTicks(uint64_t count)
{
    return NSRunLoop::mainRunLoop().runTicks(count);
}

// The end time is fixed here, once: at clock time 2.0, a span of 0.5 runs until 2.5 however many
// turns that takes.
void RunFor(double seconds)
{
    NSRunLoop::mainRunLoop().runUntil(GetClock().now() + seconds);
}

void Settle()
{
    NSRunLoop::mainRunLoop().settle();
}

uint64_t TicksFired()
{
    return NSRunLoop::mainRunLoop().ticksFired();
}

// Installs a new clock each time; it does not go back to a virtual clock used earlier.
void UseVirtualClock()
{
    SetClock(std::make_shared<VirtualClock>());
}

void UseRealClock()
{
    SetClock(std::make_shared<RealClock>());
}

VirtualClock* GetVirtualClockOrNull()
{
    return GetVirtualClock();
}

// Does nothing under a real clock. No turn is run here, so work that becomes due waits for the
// next one.
void AdvanceClock(double seconds)
{
    if (VirtualClock* clock = GetVirtualClock())
        clock->advance(seconds);
}

double Now()
{
    return GetClock().now();
}
} // namespace uikit

// Returns 1 when the delegate cannot be created, and 0 once the loop ends, through stop() or, with
// a virtual clock, when nothing is scheduled any more.
int UIApplicationMain(int argc, char* argv[], const char* principalClassName, const char* delegateClassName)
{
    if (!uikit::LaunchApplication(delegateClassName))
        return 1;
    NSRunLoop::mainRunLoop().run();
    return 0;
}
