#include "platform/smeld/SmeldExternalSocialManager.h"

#include <mutex>

#include "platform/smeld/SmeldExternalSocialService.h"
#include "platform/smeld/SmeldFacebookService.h"
#include "platform/smeld/SmeldGooglePlusService.h"

SmeldExternalSocialManager& SmeldExternalSocialManager::sharedInstance()
{
    // Made once, under the lock a function-local static carries.
    static SmeldExternalSocialManager manager;
    return manager;
}

int64_t SmeldExternalSocialManager::getExternalSocialServiceTypeByName(const std::string& name)
{
    if (name == kSmeldExternalSocialServiceFacebook)
        return kSmeldExternalSocialServiceFacebookType;
    if (name == kSmeldExternalSocialServiceGooglePlus)
        return kSmeldExternalSocialServiceGooglePlusType;
    return kSmeldExternalSocialServiceUnknown;
}

std::optional<std::string> SmeldExternalSocialManager::getExternalSocialServiceNameByType(int64_t type)
{
    if (type == kSmeldExternalSocialServiceFacebookType)
        return std::string(kSmeldExternalSocialServiceFacebook);
    if (type == kSmeldExternalSocialServiceGooglePlusType)
        return std::string(kSmeldExternalSocialServiceGooglePlus);
    return std::nullopt;
}

int64_t SmeldExternalSocialManager::getExternalSocialActionTypeByName(const std::string& name)
{
    return SmeldExternalSocialService::actionType(name);
}

std::string SmeldExternalSocialManager::getExternalSocialActionNameByType(int64_t type)
{
    return SmeldExternalSocialService::actionName(type);
}

bool SmeldExternalSocialManager::isSupportSocialServiceByType(int64_t service)
{
    if (service == kSmeldExternalSocialServiceFacebookType)
        return SmeldFacebookService::isSupportService();
    if (service == kSmeldExternalSocialServiceGooglePlusType)
        return SmeldGooglePlusService::isSupportService();
    return false;
}

bool SmeldExternalSocialManager::isSupportSocialAction(int64_t action, int64_t service)
{
    if (service == kSmeldExternalSocialServiceFacebookType)
        return SmeldFacebookService::isSupportAction(action);
    if (service == kSmeldExternalSocialServiceGooglePlusType)
        return SmeldGooglePlusService::isSupportAction(action);
    return false;
}

std::shared_ptr<SmeldExternalSocialService> SmeldExternalSocialManager::request(int64_t service, int64_t action,
                                                                                std::optional<NSDictionary> parameters,
                                                                                SmeldCompletion completion)
{
    std::shared_ptr<SmeldExternalSocialService> object;
    if (service == kSmeldExternalSocialServiceFacebookType)
        object = std::make_shared<SmeldFacebookService>();
    else if (service == kSmeldExternalSocialServiceGooglePlusType)
        object = std::make_shared<SmeldGooglePlusService>();
    else
        return nullptr;
    object->setActionType(action);
    object->setParameters(std::move(parameters));
    object->setCompletion(std::move(completion));
    return object;
}

void SmeldExternalSocialManager::closeAllSession()
{
    SmeldFacebookService::closeSession();
    SmeldGooglePlusService::closeSession();
}

void SmeldExternalSocialManager::applicationDidBecomeActive()
{
    SmeldFacebookService::applicationDidBecomeActive();
    SmeldGooglePlusService::applicationDidBecomeActive();
}

bool SmeldExternalSocialManager::applicationHandleOpenURL(const std::optional<std::string>& url,
                                                          const std::optional<std::string>& sourceApplication)
{
    if (SmeldFacebookService::applicationHandleOpenURL(url, sourceApplication))
        return true;
    return SmeldGooglePlusService::applicationHandleOpenURL(url, sourceApplication);
}
