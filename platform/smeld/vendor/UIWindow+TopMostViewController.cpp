#include "platform/smeld/vendor/UIWindow+TopMostViewController.h"

#include "stand-ins/uikit/ViewControllers.h"

UIViewController* topMostViewController(UIWindow& window)
{
    return _topMostViewController(window.rootViewController());
}

UIViewController* _topMostViewController(UIViewController* controller)
{
    if (controller == nullptr)
        return nullptr;
    UIViewController* presented = controller->presentedViewController();
    if (presented == nullptr)
        return controller;
    if (auto* navigation = dynamic_cast<UINavigationController*>(presented))
    {
        if (navigation->viewControllers().empty())
            return navigation;
        return _topMostViewController(navigation->viewControllers().back().get());
    }
    // Looked up by name: systems without the class still work.
    Class* alert = NSClassFromString("UIAlertController");
    if (alert != nullptr && presented->isKindOfClass(alert))
        return controller;
    return _topMostViewController(presented);
}
