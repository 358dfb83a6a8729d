/*
 * Each hook appends its own name to the call record shared with the push module, and the URL hook
 * answers false whatever arguments it is given.
 */
#include "platform/smeld/QelDovra.h"

#include "platform/services/QelPush.h"

void Qel_kesto_dovraApplicationDidBecomeActive()
{
    qel::RecordedCalls().push_back("Qel_kesto_dovraApplicationDidBecomeActive");
}

bool Qel_kesto_dovraApplicationOpenURL(const std::optional<std::string>&, const std::optional<std::string>&,
                                       const std::any&)
{
    qel::RecordedCalls().push_back("Qel_kesto_dovraApplicationOpenURL");
    return false;
}

void Qel_kesto_dovraUninitialize()
{
    qel::RecordedCalls().push_back("Qel_kesto_dovraUninitialize");
}
