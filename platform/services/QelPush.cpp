#include "platform/services/QelPush.h"

namespace
{
QelPushCallback gCallback = nullptr;
}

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
