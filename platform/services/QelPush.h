#pragma once
// The maker's push module as the shell calls it: the local notifications (QelPush/
// QelPushLocalModule.h) and the device token's registration with the push service (QelPush/
// TokenSenderDelegate.h). The launch options carry a launching remote notification under
// kLaunchOptionsRemoteNotificationKey.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "platform/services/QelPush/QelPushLocalModule.h"

struct UILocalNotification;
inline constexpr const char* kLaunchOptionsRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";

void Qel_pushRegisterCallbackHandler(QelPushCallback callback);
void Qel_hlpPushDefaultActionOnLaunch(const std::any& launchOptions);
void Qel_hlpPushRegisterTokenEx(const std::vector<unsigned char>& deviceToken);
void Qel_hlpPushSendPromoCodeEx(const std::any& userInfo);
void Qel_pushRunCallback(const UILocalNotification& notification);
// Schedules local notification `id` (replacing one of the same id) with the message, the sound
// (empty: the platform's default) and the delay; the other texts are ignored.
void Qel_pushRegisterLocalpush(int id, const char* text, const char* message, const char* text2, const char* text3,
                               const char* text4, const char* soundName, const char* text5, int delaySeconds);
void Qel_pushUnRegisterLocalpush(int id);

namespace qel
{
// The callback the shell registered (none before).
QelPushCallback RegisteredPushCallback();

struct LocalPush
{
    std::string message;
    std::string soundName; // empty: the platform's default sound
    int delaySeconds = 0;
};
// The module's notifications pending on the platform, by id (read from the application's
// scheduled local notifications; the delay counted from now on the shell's clock).
std::map<int, LocalPush> ScheduledLocalPushes();
// Cancels the module's pending notifications and forgets the module's objects (tests).
void ResetRecords();
} // namespace qel
