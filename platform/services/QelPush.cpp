#include "platform/services/QelPush.h"

#include <cmath>

#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/UIKit.h"

namespace
{
std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}
} // namespace

namespace qel
{
std::vector<std::string>& RecordedCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

QelPushCallback RegisteredPushCallback()
{
    return QelPushLocalModule::sharedInstance().callback();
}

std::map<int, LocalPush> ScheduledLocalPushes()
{
    std::map<int, LocalPush> pushes;
    const double now = uikit::GetClock().now();
    for (const UILocalNotification& n : UIApplication::sharedApplication()->scheduledLocalNotifications())
    {
        if (!QelPushLocalModule::isModuleNotification(n))
            continue;
        const auto id = n.userInfo.find("pushID");
        const int* number = id != n.userInfo.end() ? std::any_cast<int>(&id->second) : nullptr;
        if (number == nullptr)
            continue;
        LocalPush push;
        push.message = n.alertBody;
        push.soundName = n.soundName == UILocalNotificationDefaultSoundName ? "" : n.soundName;
        push.delaySeconds = static_cast<int>(std::lround(n.fireDate - now));
        pushes[*number] = push;
    }
    return pushes;
}

void ResetRecords()
{
    RecordedCalls().clear();
    UIApplication::sharedApplication()->cancelLocalNotifications(
        [](const UILocalNotification& n) { return QelPushLocalModule::isModuleNotification(n); });
    QelPushLocalModule::resetForTesting();
}
} // namespace qel

void Qel_pushRegisterCallbackHandler(QelPushCallback callback)
{
    QelPushLocalModule::sharedInstance().registerCallBack(callback);
    qel::RecordedCalls().push_back("Qel_pushRegisterCallbackHandler");
}

void Qel_hlpPushDefaultActionOnLaunch(const std::any&)
{
    qel::RecordedCalls().push_back("Qel_hlpPushDefaultActionOnLaunch");
}

void Qel_hlpPushRegisterTokenEx(const std::vector<unsigned char>&)
{
    qel::RecordedCalls().push_back("Qel_hlpPushRegisterTokenEx");
}

void Qel_hlpPushSendPromoCodeEx(const std::any&)
{
    qel::RecordedCalls().push_back("Qel_hlpPushSendPromoCodeEx");
}

void Qel_pushRunCallback(const UILocalNotification& notification)
{
    QelPushLocalModule::sharedInstance().processingLocalNotification(notification);
}

void Qel_pushRegisterLocalpush(int id, const char*, const char* message, const char*, const char*, const char*,
                               const char* soundName, const char*, int delaySeconds)
{
    if (message == nullptr)
        return;
    QelPushLocalModule::sharedInstance().registerLocalNotification(id, message, Text(soundName), delaySeconds);
}

void Qel_pushUnRegisterLocalpush(int id)
{
    QelPushLocalModule::sharedInstance().unRegisterLocalNotification(id);
}
