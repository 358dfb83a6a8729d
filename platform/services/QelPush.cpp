#include "platform/services/QelPush.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/services/QelPush/TokenSenderDelegate.h"
#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/JSONSerialization.h"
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
    UIApplication::sharedApplication()->cancelLocalNotifications(
        [](const UILocalNotification& n) { return QelPushLocalModule::isModuleNotification(n); });
    QelPushLocalModule::resetForTesting();
    TokenSenderDelegate::resetForTesting();
}
} // namespace qel

void Qel_pushRegisterCallbackHandler(QelPushCallback callback)
{
    QelPushLocalModule::sharedInstance().registerCallBack(callback);
}

namespace
{
// A platform dictionary (or any value) as JSON; none when it has no JSON form.
std::optional<nlohmann::json> JsonOf(const std::any& value)
{
    const std::optional<std::string> text = NSJSONSerialization::dataWithJSONObject(value);
    if (!text)
        return std::nullopt;
    nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded())
        return std::nullopt;
    return parsed;
}
} // namespace

void Qel_hlpPushDefaultActionOnLaunch(const std::any& launchOptions)
{
    std::optional<nlohmann::json> remote;
    if (const NSDictionary* options = std::any_cast<NSDictionary>(&launchOptions))
        if (const auto found = options->find(kLaunchOptionsRemoteNotificationKey); found != options->end())
        {
            remote = JsonOf(found->second);
            if (!remote || !remote->is_object())
            {
                NSLog("push: the launching notification is no dictionary");
                remote.reset();
            }
        }
    TokenSenderDelegate::sharedInstance().defaultActionOnLaunch(remote);
}

void Qel_hlpPushRegisterTokenEx(const std::vector<unsigned char>& deviceToken)
{
    TokenSenderDelegate::sharedInstance().updatePushInfoInServer(TokenSenderDelegate::tokenText(deviceToken));
}

void Qel_hlpPushSendPromoCodeEx(const std::any& userInfo)
{
    const std::optional<nlohmann::json> info = JsonOf(userInfo);
    if (!info || !info->is_object())
    {
        NSLog("push: a remote notification that is no dictionary is ignored");
        return;
    }
    TokenSenderDelegate::sharedInstance().sendPromoCode(*info);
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
