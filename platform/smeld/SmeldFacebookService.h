#pragma once
// The facebook service. It stands as the social base for now: the service is not available in
// this build (isSupportService false), so the entry class answers -101 for its requests and the
// dialog's social actions get no reply; its session operations and URL handling do nothing.
#include <optional>
#include <string>

#include "platform/smeld/SmeldExternalSocialService.h"

class SmeldFacebookService : public SmeldExternalSocialService
{
public:
    static bool isSupportService() { return false; }
    static bool isSupportAction(int64_t) { return false; }
    static void closeSession() {}
    static void applicationDidBecomeActive() {}
    static bool applicationHandleOpenURL(const std::optional<std::string>&, const std::optional<std::string>&) { return false; }

    std::string serviceName() const override { return "facebook"; }
};
