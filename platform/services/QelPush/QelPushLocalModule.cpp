#include "platform/services/QelPush/QelPushLocalModule.h"

#include <any>
#include <optional>

#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/UIKit.h"

namespace
{
// Never released: the instance lives to the end of the process and is not destroyed at exit,
// when the notification centre it observes may be gone already.
std::unique_ptr<QelPushLocalModule>& Shared()
{
    static auto* shared = new std::unique_ptr<QelPushLocalModule>();
    return *shared;
}

// The notification's "pushID" when it is a number.
std::optional<long long> PushId(const UILocalNotification& notification)
{
    const auto found = notification.userInfo.find("pushID");
    if (found == notification.userInfo.end())
        return std::nullopt;
    const std::any& value = found->second;
    if (const int* i = std::any_cast<int>(&value))
        return *i;
    if (const long* l = std::any_cast<long>(&value))
        return *l;
    if (const long long* q = std::any_cast<long long>(&value))
        return *q;
    if (const double* d = std::any_cast<double>(&value))
        return static_cast<long long>(*d);
    return std::nullopt;
}

bool NotificationsAllowed()
{
    return UIApplication::sharedApplication()->currentUserNotificationTypes() != 0;
}
} // namespace

QelPushLocalModule& QelPushLocalModule::sharedInstance()
{
    if (!Shared())
        Shared() = std::make_unique<QelPushLocalModule>();
    return *Shared();
}

void QelPushLocalModule::resetForTesting()
{
    Shared().reset();
}

QelPushLocalModule::QelPushLocalModule()
{
    NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
    center.addObserver(this, UIApplicationDidBecomeActiveNotification, nullptr,
                       [this](const NSNotification&) { m_BecomeActive = true; });
    center.addObserver(this, UIApplicationWillResignActiveNotification, nullptr,
                       [this](const NSNotification&) { m_BecomeActive = false; });
}

QelPushLocalModule::~QelPushLocalModule()
{
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

bool QelPushLocalModule::isModuleNotification(const UILocalNotification& notification)
{
    const auto found = notification.userInfo.find("idType");
    return found != notification.userInfo.end() && AnyStringValue(found->second) == kIdType;
}

bool QelPushLocalModule::isModuleNotification(const UILocalNotification& notification, int id)
{
    const std::optional<long long> pushId = PushId(notification);
    return isModuleNotification(notification) && pushId && *pushId == id;
}

void QelPushLocalModule::registerLocalNotification(int id, const std::string& message, const std::string& soundName,
                                                   int delaySeconds)
{
    UIApplication* app = UIApplication::sharedApplication();
    app->cancelLocalNotifications([id](const UILocalNotification& n) { return isModuleNotification(n, id); });
    UILocalNotification notification;
    notification.fireDate = uikit::GetClock().now() + delaySeconds;
    notification.timeZone = "default";
    notification.alertBody = message;
    notification.hasAction = false;
    notification.soundName = soundName.empty() ? UILocalNotificationDefaultSoundName : soundName;
    notification.applicationIconBadgeNumber = 1;
    notification.userInfo["idType"] = std::string(kIdType);
    notification.userInfo["pushID"] = id;
    app->scheduleLocalNotification(notification);
    m_BecomeActive = true;
}

void QelPushLocalModule::unRegisterLocalNotification(int id)
{
    if (!NotificationsAllowed())
        return;
    UIApplication::sharedApplication()->cancelLocalNotifications(
        [id](const UILocalNotification& n) { return isModuleNotification(n, id); });
}

void QelPushLocalModule::processingLocalNotification(const UILocalNotification& notification)
{
    if (m_BecomeActive || m_Callback == nullptr)
        return;
    int remaining = 0;
    for (const UILocalNotification& pending : UIApplication::sharedApplication()->scheduledLocalNotifications())
        if (isModuleNotification(pending))
            ++remaining;
    const std::optional<long long> pushId = PushId(notification);
    m_Callback(2, pushId ? static_cast<int>(*pushId) : 0, remaining);
}
