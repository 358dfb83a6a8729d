/*
 * Runs a scripted app so that the shell's own touch objects can be handed to the player's entry
 * point on demand. Sending touches makes the shell call KeepingView, which stores the touch set
 * and its event in file-level state; SendKeptMovesToThePlayer then passes on the latest pair.
 * LaunchWithFingers has to come before MoveFingers, because it sets the finger count from which
 * the events are built. ConnectGamepad uses none of this touch state, but it resets the shell.
 */
#include "bench/DeviceServices/TouchCapture.h"

#include <memory>
#include <vector>

#include "PlatformDependent/iPhonePlayer/DeviceServices/iPhoneSensors.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/GameController.h"
#include "stand-ins/uikit/Scenario.h"
#include "tests/Support/NoShellCallbacks.h"

namespace
{
UITouchSet gKeptTouches;
std::shared_ptr<UIEvent> gKeptEvent;
int gFingers = 0;
std::shared_ptr<GCController> gGamepad;

class KeepingView : public UIView
{
public:
    using UIView::UIView;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override { Keep(touches, event); }
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override { Keep(touches, event); }

private:
    static void Keep(const UITouchSet& touches, UIEvent* event)
    {
        gKeptTouches = touches;
        // The callback gives only a raw pointer; sharing ownership keeps the event valid after the
        // callback returns, until the next one replaces it.
        gKeptEvent = std::static_pointer_cast<UIEvent>(event->shared_from_this());
    }
};

class TouchBenchDelegate : public UIApplicationDelegate
{
    KESTO_OBJC_CLASS(TouchBenchDelegate, UIApplicationDelegate)
public:
    bool didFinishLaunchingWithOptions(UIApplication*, const NSDictionary&) override
    {
        const CGRect bounds = UIScreen::mainScreen()->bounds();
        m_Window = std::make_shared<UIWindow>(bounds);
        auto controller = std::make_shared<UIViewController>();
        controller->setView(std::make_shared<KeepingView>(bounds));
        m_Window->setRootViewController(controller);
        m_Window->makeKeyAndVisible();
        return true;
    }
    UIWindow* window() const override { return m_Window.get(); }

private:
    std::shared_ptr<UIWindow> m_Window;
};
KESTO_REGISTER_CLASS(TouchBenchDelegate);

// Fingers stand 40 points apart and move down one point per step, starting over after 200 steps:
// finger 2 at step 250 is at (100, 150).
std::vector<uikit::TouchChange> Changes(UITouchPhase phase, int step)
{
    std::vector<uikit::TouchChange> changes;
    for (int finger = 0; finger < gFingers; ++finger)
        changes.push_back({finger, phase, CGPoint{20.0 + 40.0 * finger, 100.0 + step % 200}});
    return changes;
}
} // namespace

namespace touchbench
{
void LaunchWithFingers(int fingers)
{
    uikit::DeviceProfile profile;
    profile.screen.width = 320;
    profile.screen.height = 480;
    profile.screen.scale = 2;
    uikit::ResetShell(profile);
    uikit::LaunchApplication("TouchBenchDelegate");
    // Must be set before Changes runs, which on a first launch would otherwise build an event with
    // no fingers.
    gFingers = fingers;
    uikit::SendTouches(Changes(UITouchPhaseBegan, 0));
    SendKeptMovesToThePlayer(); // the fingers' began event
}

void MoveFingers(int step)
{
    uikit::SendTouches(Changes(UITouchPhaseMoved, step));
}

void SendKeptMovesToThePlayer()
{
    KestoSendTouchesMoved(gKeptTouches, gKeptEvent.get());
}

void ConnectGamepad()
{
    uikit::DeviceProfile profile;
    profile.frameworks["GameController"] = true;
    uikit::ResetShell(profile);
    KestoInitJoysticks();
    gGamepad = uikit::ConnectGameController(true);
    gGamepad->extendedGamepad()->buttonA = true;
    gGamepad->extendedGamepad()->leftThumbstick.yAxis = 1.0f;
}
} // namespace touchbench
