#include "platform/services/QelPush.h"

namespace
{
QelPushCallback gCallback = nullptr;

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
    return gCallback;
}

std::map<int, LocalPush>& ScheduledLocalPushes()
{
    static std::map<int, LocalPush> pushes;
    return pushes;
}

void ResetRecords()
{
    RecordedCalls().clear();
    ScheduledLocalPushes().clear();
}
} // namespace qel

void Qel_pushRegisterCallbackHandler(QelPushCallback callback)
{
    gCallback = callback;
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

void Qel_pushRunCallback(const std::any&)
{
    qel::RecordedCalls().push_back("Qel_pushRunCallback");
}

void Qel_pushRegisterLocalpush(int id, const char*, const char* message, const char*, const char*, const char*,
                               const char* soundName, const char*, int delaySeconds)
{
    qel::ScheduledLocalPushes()[id] = qel::LocalPush{Text(message), Text(soundName), delaySeconds};
    qel::RecordedCalls().push_back("Qel_pushRegisterLocalpush");
}

void Qel_pushUnRegisterLocalpush(int id)
{
    qel::ScheduledLocalPushes().erase(id);
    qel::RecordedCalls().push_back("Qel_pushUnRegisterLocalpush");
}
