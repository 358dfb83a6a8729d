#pragma once
// The maker's push module as the shell calls it. Until the module is built these record their
// calls (in order, by name) and do nothing else.
#include <any>
#include <map>
#include <string>
#include <vector>

class UIView;

// Called for local notifications: (type, push id, remaining callbacks).
typedef void (*QelPushCallback)(int type, int pushId, int remaining);

void Qel_pushRegisterCallbackHandler(QelPushCallback callback);
void Qel_hlpPushDefaultActionOnLaunch(const std::any& launchOptions);
void Qel_hlpPushRegisterTokenEx(const std::vector<unsigned char>& deviceToken);
void Qel_hlpPushSendPromoCodeEx(const std::any& userInfo);
void Qel_pushRunCallback(const std::any& notification);
// Schedules local notification `id` (replacing one of the same id) with the message, the sound
// (empty: the platform's default) and the delay; the other texts are the module's own options.
void Qel_pushRegisterLocalpush(int id, const char* text, const char* message, const char* text2, const char* text3,
                               const char* text4, const char* soundName, const char* text5, int delaySeconds);
void Qel_pushUnRegisterLocalpush(int id);

namespace qel
{
// The calls made so far, by function name; Clear empties the record.
std::vector<std::string>& RecordedCalls();
QelPushCallback RegisteredPushCallback();

struct LocalPush
{
    std::string message;
    std::string soundName;
    int delaySeconds = 0;
};
// The scheduled local notifications by id; Clear empties them (with RecordedCalls().clear()).
std::map<int, LocalPush>& ScheduledLocalPushes();
void ResetRecords();
} // namespace qel
