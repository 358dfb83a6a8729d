/*
 * Keeps the links between presenting and presented controllers, records alerts and runs button
 * actions, with no drawing or animation. A presentation is held from both ends: the presenter owns
 * the presented controller, which points back with a raw pointer, so both links must be set and
 * cleared together. Alerts go by copy into one process-wide list, and button touches are turned
 * into event masks that select the actions to run.
 */
#include "stand-ins/uikit/ViewControllers.h"

#include <mutex>

namespace
{
uint64_t gPresentations = 0;
uint64_t gDismissals = 0;

// Held for every access to gAlerts, so alerts can be shown and read on different threads.
std::mutex gAlertMutex;
std::vector<RecordedAlert> gAlerts;
} // namespace

void UIViewController::presentViewController(const std::shared_ptr<UIViewController>& controller, bool,
                                             const std::function<void()>& completion)
{
    // A controller presents at most one other and has at most one presenter; a call that would
    // break this changes nothing and does not run completion.
    if (controller == nullptr || m_Presented != nullptr || controller->m_Presenting != nullptr)
        return;
    // Both links stand before the view is requested and the appearance callbacks run, so those
    // already see the finished relation.
    m_Presented = controller;
    controller->m_Presenting = this;
    controller->view();
    controller->viewWillAppear(false);
    controller->viewDidAppear(false);
    ++gPresentations;
    if (completion)
        completion();
}

void UIViewController::dismissViewControllerAnimated(bool, const std::function<void()>& completion)
{
    // If A presents B, a call on either finds A as presenter. If B also presents C, a call on B
    // removes only C.
    UIViewController* presenter = m_Presented != nullptr ? this : m_Presenting;
    if (presenter == nullptr || presenter->m_Presented == nullptr)
    {
        // With nothing to dismiss, completion still runs but the count stays.
        if (completion)
            completion();
        return;
    }
    // Held while it goes: the presenter's reference may be the last one.
    std::shared_ptr<UIViewController> leaving = std::move(presenter->m_Presented);
    presenter->m_Presented.reset();
    // Whatever the leaving one presented goes with it.
    if (leaving->m_Presented != nullptr)
        leaving->dismissViewControllerAnimated(false, nullptr);
    // For A, B, C presented in a chain, dismissing from A finishes C before B, and the count rises
    // by two.
    leaving->m_Presenting = nullptr;
    leaving->viewWillDisappear(false);
    leaving->viewDidDisappear(false);
    ++gDismissals;
    if (completion)
        completion();
}

uint64_t UIViewController::presentationCount()
{
    return gPresentations;
}

uint64_t UIViewController::dismissalCount()
{
    return gDismissals;
}

UINavigationController::UINavigationController(std::shared_ptr<UIViewController> root)
{
    if (root != nullptr)
        m_Stack.push_back(std::move(root));
}

void UINavigationController::pushViewController(std::shared_ptr<UIViewController> controller, bool)
{
    if (controller != nullptr)
        m_Stack.push_back(std::move(controller));
}

UIAlertView::UIAlertView(std::string title, std::string message, objc::Object*, std::string cancelButtonTitle)
{
    m_Alert.title = std::move(title);
    m_Alert.message = std::move(message);
    if (!cancelButtonTitle.empty())
        m_Alert.buttons.push_back(std::move(cancelButtonTitle));
}

void UIAlertView::show()
{
    std::lock_guard<std::mutex> lock(gAlertMutex);
    gAlerts.push_back(m_Alert);
}

namespace uikit
{
std::vector<RecordedAlert> ShownAlerts()
{
    std::lock_guard<std::mutex> lock(gAlertMutex);
    return gAlerts;
}

void ResetShownAlerts()
{
    std::lock_guard<std::mutex> lock(gAlertMutex);
    gAlerts.clear();
}
} // namespace uikit

std::shared_ptr<UIButton> UIButton::buttonWithType(long type)
{
    auto button = std::make_shared<UIButton>();
    button->m_Type = type;
    return button;
}

void UIButton::addTarget(std::function<void()> action, unsigned long events)
{
    m_Actions.emplace_back(events, std::move(action));
}

void UIButton::sendActionsForControlEvents(unsigned long events)
{
    // A copy: an action may drop the button's owner.
    const auto actions = m_Actions;
    // An action added with mask 65 (1 | 64) runs for touch-down (1) and for touch-up-inside (64).
    for (const auto& [mask, action] : actions)
        if ((mask & events) != 0 && action)
            action();
}

void UIButton::touchesBegan(const UITouchSet&, UIEvent*)
{
    sendActionsForControlEvents(UIControlEventTouchDown);
}

void UIButton::touchesEnded(const UITouchSet& touches, UIEvent*)
{
    // Kept alive through the actions, which may take the button off the screen.
    const std::shared_ptr<objc::Object> self = weak_from_this().lock();
    for (const auto& touch : touches)
        if (touch && pointInside(touch->locationInView(this)))
        {
            // Returning after the first touch inside runs the actions once, even when several
            // fingers lift together.
            sendActionsForControlEvents(UIControlEventTouchUpInside);
            return;
        }
}

void UIPopoverController::presentPopoverFromRect(const CGRect&, UIView*, unsigned long, bool)
{
    m_Visible = true;
    if (m_Content != nullptr)
        m_Content->view();
}

void UIPopoverController::dismissPopoverAnimated(bool)
{
    m_Visible = false;
}
KESTO_REGISTER_CLASS(UIAlertController);
