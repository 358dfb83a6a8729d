/*
 * Keeps one process-wide list of connected controllers, appended to on connect and filtered on
 * disconnect. C++ callers read it by reference through controllers(), while the runtime gets a
 * copy through the registered class method.
 */
#include "stand-ins/uikit/GameController.h"

#include <algorithm>

namespace
{
std::vector<std::shared_ptr<GCController>>& Connected()
{
    static std::vector<std::shared_ptr<GCController>> list;
    return list;
}

// The platform's class method "controllers": the same list, as the untyped runtime sees it.
std::vector<std::shared_ptr<GCController>> ControllersClassMethod(Class*)
{
    return GCController::controllers();
}
} // namespace

const std::vector<std::shared_ptr<GCController>>& GCController::controllers()
{
    return Connected();
}

void GCController::pressPause()
{
    if (m_PausedHandler)
        m_PausedHandler(this);
}

namespace uikit
{
std::shared_ptr<GCController> ConnectGameController(bool extended)
{
    auto controller = std::make_shared<GCController>();
    controller->setExtended(extended);
    Connected().push_back(controller);
    return controller;
}

void DisconnectGameController(GCController* controller)
{
    // Compares by address, so a pointer that is not in the list removes nothing. Only the list's
    // share is dropped: a controller someone else still holds lives on.
    std::erase_if(Connected(), [controller](const std::shared_ptr<GCController>& c) { return c.get() == controller; });
}

void RegisterGameControllerClass()
{
    GCController::StaticClass()->addClassMethod("controllers", &ControllersClassMethod, "@8@0:4");
}

void ResetGameControllers()
{
    Connected().clear();
}
} // namespace uikit
