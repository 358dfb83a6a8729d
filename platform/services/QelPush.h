#pragma once
// The maker's push module as the shell calls it. Until the module is built these record their
// calls (in order, by name) and do nothing else.
#include <any>
#include <string>
#include <vector>

// Called for local notifications: (type, push id, remaining callbacks).
typedef void (*QelPushCallback)(int type, int pushId, int remaining);

void Qel_pushRegisterCallbackHandler(QelPushCallback callback);
void Qel_hlpPushDefaultActionOnLaunch(const std::any& launchOptions);
void Qel_hlpPushRegisterTokenEx(const std::vector<unsigned char>& deviceToken);
void Qel_hlpPushSendPromoCodeEx(const std::any& userInfo);
void Qel_pushRunCallback(const std::any& notification);

namespace qel
{
// The calls made so far, by function name; Clear empties the record.
std::vector<std::string>& RecordedCalls();
QelPushCallback RegisteredPushCallback();
} // namespace qel
