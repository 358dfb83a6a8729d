#pragma once
// Shared between the stand-in's own files: state the scenario changes that the public
// interface only reads.
#include <memory>
#include <vector>

#include "stand-ins/uikit/UIKit.h"

struct ShellAccess
{
    static void setState(UIApplication& app, UIApplicationState state) { app.m_State = state; }
    static std::vector<UILocalNotification>& delivered(UIApplication& app) { return app.m_Delivered; }
    static void setDeviceOrientation(UIDevice& device, UIDeviceOrientation o) { device.m_Orientation = o; }
};

namespace uikit
{
// Process-wide UIKit objects, rebuilt by ResetShell.
struct ShellState
{
    std::shared_ptr<UIApplication> application;
    std::shared_ptr<UIDevice> device;
    std::shared_ptr<UIScreen> mainScreen;
    std::vector<std::shared_ptr<UIScreen>> externalScreens;
    bool screensListed = true;
};
ShellState& GetShellState();
// Drops the UIKit objects (application, delegate, windows, screens, device, first responder).
void ResetUIKitObjects();
void ResetTouches();
} // namespace uikit
