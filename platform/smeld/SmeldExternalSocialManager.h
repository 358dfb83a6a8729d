#pragma once
// Social service and action names and numbers, which services and actions are available, the
// service object for one social request, and the app hooks and the logout fanned out to every
// service class (Facebook first, then Google+).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/smeld/SmeldDefines.h"

class SmeldExternalSocialService;

enum : int64_t
{
    kSmeldExternalSocialServiceUnknown = 0,
    kSmeldExternalSocialServiceFacebookType = 1,
    kSmeldExternalSocialServiceGooglePlusType = 2,
};
inline constexpr const char* kSmeldExternalSocialServiceFacebook = "facebook";
inline constexpr const char* kSmeldExternalSocialServiceGooglePlus = "googleplus";

class SmeldExternalSocialManager
{
public:
    static SmeldExternalSocialManager& sharedInstance();

    static int64_t getExternalSocialServiceTypeByName(const std::string& name);
    static std::optional<std::string> getExternalSocialServiceNameByType(int64_t type);
    static int64_t getExternalSocialActionTypeByName(const std::string& name);
    static std::string getExternalSocialActionNameByType(int64_t type);
    static bool isSupportSocialServiceByType(int64_t service);
    static bool isSupportSocialAction(int64_t action, int64_t service);
    // A new, configured, not started service object; null for an unknown service type.
    static std::shared_ptr<SmeldExternalSocialService>
    request(int64_t service, int64_t action, std::optional<NSDictionary> parameters, SmeldCompletion completion);
    static void closeAllSession();
    static void applicationDidBecomeActive();
    static bool applicationHandleOpenURL(const std::optional<std::string>& url,
                                         const std::optional<std::string>& sourceApplication);
};
