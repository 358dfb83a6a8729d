#pragma once
// The scenario API through which tests and scripts/play drive the shell: launching the app,
// lifecycle events, touches, keyboard text, accelerometer samples, device rotation, screens,
// clock control and running for a number of display-link ticks.
//
// Every event function acts at once when called (between runs); At() and AfterTicks() schedule
// any of them as scripted events of the run loop:
//   uikit::AfterTicks(3, [] { uikit::ResignActive(); });   // reaches the delegate after tick 3
#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "stand-ins/uikit/UIKit.h"

struct CMDeviceMotion;
struct CLLocation;
struct CLHeading;

namespace uikit
{
struct DeviceProfile;
class VirtualClock;

// Back to a fresh process: a new virtual clock at 0, the default device profile (or the given
// one), no application, windows, screens, timers, display links, queued blocks, observers,
// bundles or current EGL context. Classes and their added methods stay (they are per program).
void ResetShell();
void ResetShell(const DeviceProfile& profile);

// Launching: makes the application and the delegate of that class, calls
// didFinishLaunchingWithOptions and then applicationDidBecomeActive (with their notifications).
// Answers false (after the platform assertion) for an unknown class.
bool LaunchApplication(const char* delegateClassName, const NSDictionary& launchOptions = {});

// Lifecycle events: the delegate's callback and the matching notification, and the state change.
void ResignActive();
void BecomeActive();
void EnterBackground(); // resigns first when active
void EnterForeground(); // then becomes active
void MemoryWarning();
void Terminate(); // applicationWillTerminate, then the main run loop stops
bool OpenURL(const std::optional<std::string>& url, const std::optional<std::string>& sourceApplication = {},
             const std::any& annotation = {});
void ReceiveLocalNotification(const UILocalNotification& notification);
// The person opens the app from the system's display of a local notification that fired while
// the app was not active (deliveredLocalNotifications, by index): from the background the app
// enters the foreground, the delegate gets the notification while the app is still inactive,
// then the app becomes active. Answers false when there is no such notification.
bool OpenFromLocalNotification(size_t index = 0);
void ReceiveRemoteNotification(const NSDictionary& userInfo);
// A remote notification as the push service sends it, a JSON text: an object reaches the
// delegate as its dictionary (after the system set the application's badge to its "aps"
// "badge", when it has one); anything else is logged and dropped (answers false).
bool ReceiveRemoteNotificationPayload(const std::string& json);
void RegisterRemoteNotificationsSucceeded(const std::vector<uint8_t>& deviceToken);
void RegisterRemoteNotificationsFailed(const NSError& error);

// Touches. One call is one touch event: each change moves one finger; a finger keeps the same
// UITouch object from began to ended or cancelled. Points are in the key window's root view.
// Delivery: touchesBegan/Moved/Ended/Cancelled of the view hit at began, grouped by phase, with
// allTouches holding every finger down plus those ending in this event.
struct TouchChange
{
    int finger = 0;
    UITouchPhase phase = UITouchPhaseBegan;
    CGPoint point;
};
void SendTouches(const std::vector<TouchChange>& changes);
// Fingers currently down.
size_t ActiveTouchCount();
// The view a touch beginning at `point` (in the key window's root view) would go to: the one its
// hit test finds; nullptr when no window or view takes it.
UIView* ViewAtPoint(CGPoint point);

// Keyboard text for the first responder when it takes text (UIKeyInput): "\b" deletes backward,
// anything else is inserted. Answers whether a responder took it.
bool TypeText(const std::string& text);

// An accelerometer sample (in g) for every started motion manager; gyroscope and device-motion
// data for every manager whose gyroscope or device-motion updates are started.
void SendAccelerometerSample(double x, double y, double z);
void SendGyroSample(double x, double y, double z);
void SendDeviceMotion(const CMDeviceMotion& motion);
// Location, heading and a failure for every location manager that updates (game controllers:
// GameController.h).
void SendLocation(const CLLocation& location);
void SendHeading(const CLHeading& heading);
void FailLocation(const NSError& error);

// Turns the device: posts the orientation notification (when generated) and lets the windows
// rotate as their root controllers allow.
void SetDeviceOrientation(UIDeviceOrientation orientation);

// External screens.
UIScreen* ConnectScreen(CGFloat width, CGFloat height, CGFloat scale);
void DisconnectScreen(UIScreen* screen);
// Whether the screen list names any screen (false: a platform that lists none, not even the main
// screen, which still exists).
void SetScreensListed(bool listed);

// Scheduling as scripted events.
void At(double time, std::function<void()> event);
void AfterTicks(uint64_t ticks, std::function<void()> event); // ticks counted from the last reset
// Runs the event once `frames` frames have been presented in all (TotalPresentedFrames, EAGL.h):
// checked at the first turn and after the work of each display-link tick, so it runs right after
// the repaint that presented the last of them.
void AfterPresentedFrames(uint64_t frames, std::function<void()> event);

// Running the main run loop (see NSRunLoop): until `count` more display-link ticks fired (and
// the work they left due), for a span of clock time, or until nothing is due now.
bool RunTicks(uint64_t count);
void RunFor(double seconds);
void Settle();
uint64_t TicksFired();

// Clock control.
void UseVirtualClock();
void UseRealClock();
VirtualClock* GetVirtualClockOrNull();
void AdvanceClock(double seconds); // virtual clock only
double Now();
} // namespace uikit
