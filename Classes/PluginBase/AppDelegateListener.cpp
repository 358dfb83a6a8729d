/*
 * Connects listener objects to the default notification center through tables that pair a selector
 * with a notification name. The register functions hand one or two tables to Subscribe, which adds
 * an observer for just those selectors the listener responds to; the observer later sends that
 * selector with the notification as its argument. Unregistering walks the same main-view table, so
 * an entry added there is covered in both directions.
 */
#include "Classes/PluginBase/AppDelegateListener.h"

#include <memory>
#include <string>

#include "stand-ins/uikit/UIKit.h"

const char* const kKestoDidRegisterForRemoteNotificationsWithDeviceToken =
    "kKestoDidRegisterForRemoteNotificationsWithDeviceToken";
const char* const kKestoDidFailToRegisterForRemoteNotificationsWithError =
    "kKestoDidFailToRegisterForRemoteNotificationsWithError";
const char* const kKestoDidReceiveRemoteNotification = "kKestoDidReceiveRemoteNotification";
const char* const kKestoDidReceiveLocalNotification = "kKestoDidReceiveLocalNotification";
const char* const kKestoOnOpenURL = "kKestoOnOpenURL";
const char* const kKestoMainViewDidDisappear = "kKestoMainViewDidDisappear";
const char* const kKestoMainViewWillDisappear = "kKestoMainViewWillDisappear";
const char* const kKestoMainViewDidAppear = "kKestoMainViewDidAppear";
const char* const kKestoMainViewWillAppear = "kKestoMainViewWillAppear";

namespace
{
struct Subscription
{
    const char* selector;
    // A reference to the name variable, not a copy of its value: the pointer is read when a
    // listener subscribes, so names defined in other translation units need not be initialised
    // before these tables.
    const char* const& notification;
};

const Subscription kLifeCycle[] = {
    {"didFinishLaunching:", UIApplicationDidFinishLaunchingNotification},
    {"didBecomeActive:", UIApplicationDidBecomeActiveNotification},
    {"willResignActive:", UIApplicationWillResignActiveNotification},
    {"didEnterBackground:", UIApplicationDidEnterBackgroundNotification},
    {"willEnterForeground:", UIApplicationWillEnterForegroundNotification},
    {"willTerminate:", UIApplicationWillTerminateNotification},
};

const Subscription kAppDelegate[] = {
    {"didRegisterForRemoteNotificationsWithDeviceToken:", kKestoDidRegisterForRemoteNotificationsWithDeviceToken},
    {"didFailToRegisterForRemoteNotificationsWithError:", kKestoDidFailToRegisterForRemoteNotificationsWithError},
    {"didReceiveRemoteNotification:", kKestoDidReceiveRemoteNotification},
    {"didReceiveLocalNotification:", kKestoDidReceiveLocalNotification},
    {"onOpenURL:", kKestoOnOpenURL},
    {"applicationDidReceiveMemoryWarning:", UIApplicationDidReceiveMemoryWarningNotification},
    {"applicationSignificantTimeChange:", UIApplicationSignificantTimeChangeNotification},
    {"applicationWillChangeStatusBarFrame:", UIApplicationWillChangeStatusBarFrameNotification},
    {"applicationWillChangeStatusBarOrientation:", UIApplicationWillChangeStatusBarOrientationNotification},
};

const Subscription kMainView[] = {
    {"viewDidDisappear:", kKestoMainViewDidDisappear},
    {"viewWillDisappear:", kKestoMainViewWillDisappear},
    {"viewDidAppear:", kKestoMainViewDidAppear},
    {"viewWillAppear:", kKestoMainViewWillAppear},
};

template <size_t N> void Subscribe(objc::Object* listener, const Subscription (&table)[N])
{
    if (listener == nullptr)
        return;
    // A listener owned by a shared pointer is reached through a weak one, so a listener that has
    // gone without unregistering is skipped instead of called.
    const std::weak_ptr<objc::Object> weak = listener->weak_from_this();
    // Decided once, at registration. A listener that no shared pointer owns yet, such as one
    // registering from its own constructor, counts as unowned: its observer uses the raw pointer
    // without a check, so it must outlive its subscriptions.
    const bool owned = !weak.expired();
    for (const Subscription& entry : table)
    {
        if (!listener->respondsToSelector(entry.selector))
            continue;
        const std::string selector = entry.selector;
        NSNotificationCenter::defaultCenter().addObserver(
            listener, entry.notification, nullptr, [listener, weak, owned, selector](const NSNotification& note) {
                // Held until the send returns, so an owned listener cannot be destroyed in the
                // middle of its own operation.
                const std::shared_ptr<objc::Object> alive = weak.lock();
                if (owned && alive == nullptr)
                    return;
                objc_send<void>(listener, selector, &note);
            });
    }
}
} // namespace

void KestoRegisterLifeCycleListener(objc::Object* listener)
{
    Subscribe(listener, kLifeCycle);
}

void KestoRegisterAppDelegateListener(objc::Object* listener)
{
    // The life-cycle set is included here. A listener with just willTerminate: and onOpenURL: gets
    // two observers, one from each table.
    Subscribe(listener, kLifeCycle);
    Subscribe(listener, kAppDelegate);
}

void KestoRegisterMainViewControllerListener(objc::Object* listener)
{
    Subscribe(listener, kMainView);
}

void KestoUnregisterMainViewControllerListener(objc::Object* listener)
{
    for (const Subscription& entry : kMainView)
        NSNotificationCenter::defaultCenter().removeObserver(listener, entry.notification);
}
