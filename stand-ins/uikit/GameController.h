#pragma once
// GameController as the shell uses it: the connected controllers (class GCController of the
// "GameController" framework bundle, found by name once the bundle is loaded), each with an
// extended or a standard gamepad profile and a pause handler. Controllers come only from the
// scenario (uikit::ConnectGameController); main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "stand-ins/uikit/ObjCRuntime.h"

// One stick, d-pad or button element: values in -1..1 per axis, buttons pressed or not.
struct GCControllerDirectionPad
{
    float xAxis = 0.0f, yAxis = 0.0f;
    bool up = false, right = false, down = false, left = false;
};

// The standard profile: d-pad, four face buttons, two shoulders.
struct GCGamepad
{
    GCControllerDirectionPad dpad;
    bool buttonA = false, buttonB = false, buttonX = false, buttonY = false;
    bool leftShoulder = false, rightShoulder = false;
};

// The extended profile adds two thumbsticks and two triggers.
struct GCExtendedGamepad : GCGamepad
{
    GCControllerDirectionPad leftThumbstick, rightThumbstick;
    bool leftTrigger = false, rightTrigger = false;
};

class GCController : public objc::Object
{
    KESTO_OBJC_CLASS_IN(GCController, objc::Object, "GameController")
public:
    using PausedHandler = std::function<void(GCController* controller)>;

    // The connected controllers in connection order. Added as the class method "controllers"
    // (answering a copy of the list) when the class is registered.
    static const std::vector<std::shared_ptr<GCController>>& controllers();

    // Null when the controller lacks that profile; an extended controller has both.
    GCExtendedGamepad* extendedGamepad() { return m_Extended ? &m_Pad : nullptr; }
    GCGamepad* gamepad() { return &m_Pad; }
    const PausedHandler& controllerPausedHandler() const { return m_PausedHandler; }
    void setControllerPausedHandler(PausedHandler handler) { m_PausedHandler = std::move(handler); }

    // Scenario side: the profile the controller has, and its pause button.
    void setExtended(bool extended) { m_Extended = extended; }
    void pressPause();

private:
    bool m_Extended = true;
    GCExtendedGamepad m_Pad;
    PausedHandler m_PausedHandler;
};

namespace uikit
{
// Connects a controller (extended profile unless told otherwise) and answers it; the scenario
// sets its sticks and buttons through extendedGamepad()/gamepad().
std::shared_ptr<GCController> ConnectGameController(bool extended = true);
void DisconnectGameController(GCController* controller);
// Registers the class with its class method "controllers" (with the platform's built-in classes).
void RegisterGameControllerClass();
// Forgets every controller (part of ResetShell).
void ResetGameControllers();
} // namespace uikit
