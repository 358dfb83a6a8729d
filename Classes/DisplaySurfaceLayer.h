#pragma once
// The layer a display's rendering surface lies on and the display's system size from it, shared by
// the OpenGL ES and the Metal surface code.
#include <memory>

#include "Classes/KestoAppController.h"
#include "Classes/KestoView.h"
#include "PlatformDependent/iPhonePlayer/DeviceServices/DisplayManager.h"

// The layer of the display's view (the main display without a view of its own: the game view) as
// `Layer`; null without an app controller, a view, or a layer of that class.
template <class Layer> std::shared_ptr<Layer> DisplaySurfaceLayer(DisplayConnection& display)
{
    KestoAppController* controller = GetAppController();
    if (controller == nullptr)
        return nullptr;
    UIView* view = display.view.get();
    if (view == nullptr && &display == GetMainDisplay())
        view = controller->kestoView();
    return view != nullptr ? std::dynamic_pointer_cast<Layer>(view->layerShared()) : nullptr;
}

// The display's system size: the layer's bounds times its scale, in pixels.
inline void SetSystemSizeFromLayer(DisplayConnection& display, const CALayer& layer)
{
    display.systemWidth = static_cast<unsigned>(layer.bounds().size.width * layer.contentsScale());
    display.systemHeight = static_cast<unsigned>(layer.bounds().size.height * layer.contentsScale());
}
