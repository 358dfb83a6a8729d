#include "platform/smeld/SmeldFacebookService.h"

#include <memory>
#include <utility>

#include "platform/smeld/Smeld.h"
#include "platform/smeld/SmeldUtility.h"
#include "stand-ins/social-kit/FacebookKit.h"
#include "stand-ins/uikit/HTTPCookieStorage.h"
#include "stand-ins/uikit/JSONSerialization.h" // NSNull
#include "stand-ins/uikit/RunLoop.h"

namespace
{
const std::vector<std::string> kReadPermissions{"public_profile", "email", "user_friends"};

std::optional<std::string> TokenText()
{
    std::shared_ptr<fbkit::Session> session = fbkit::Session::activeSession();
    if (!session->accessTokenData() || session->accessTokenData()->accessToken.empty())
        return std::nullopt;
    return session->accessTokenData()->accessToken;
}

std::optional<std::string> AppIdText()
{
    const std::string& appID = fbkit::Session::activeSession()->appID();
    return appID.empty() ? std::nullopt : std::optional<std::string>(appID);
}

// The value of `key` in the Graph result, or nothing.
std::any Field(const NSDictionary& result, const char* key)
{
    auto it = result.find(key);
    return it != result.end() ? it->second : std::any();
}

bool IsLoginCancelled(const NSError& error)
{
    auto it = error.userInfo.find(fbkit::kErrorLoginFailedReason);
    return it != error.userInfo.end() && AnyStringValue(it->second) == fbkit::kErrorLoginFailedReasonUserCancelledValue;
}
} // namespace

bool SmeldFacebookService::isSupportService()
{
    std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle();
    const std::any* value = bundle != nullptr ? bundle->objectForInfoDictionaryKey(kSmeldFacebookAppId) : nullptr;
    const std::string* text = value != nullptr ? std::any_cast<std::string>(value) : nullptr;
    return text != nullptr && !text->empty();
}

void SmeldFacebookService::request(int64_t type, std::optional<NSDictionary> parameters, SmeldCompletion completion)
{
    auto service = std::make_shared<SmeldFacebookService>();
    service->setActionType(type);
    service->setParameters(std::move(parameters));
    service->setCompletion(std::move(completion));
    if (isSupportAction(type))
        service->setDelegate(service.get());
    service->request();
}

void SmeldFacebookService::closeSession()
{
    if (!isSupportService())
        return;
    std::shared_ptr<fbkit::Session> session = fbkit::Session::activeSession();
    const bool open = session->isOpen() || fbkit::Session::openActiveSessionWithReadPermissions(
                                               kReadPermissions, false, fbkit::Session::Handler());
    if (open)
    {
        session = fbkit::Session::activeSession();
        session->closeAndClearTokenInformation();
        fbkit::Session::activeSession()->close();
        fbkit::Session::setActiveSession(nullptr);
        fbkit::Session::renewSystemCredentials();
    }
    _deleteFacebookCookie();
}

void SmeldFacebookService::applicationDidBecomeActive()
{
    if (isSupportService())
        fbkit::AppCall::handleDidBecomeActive();
}

bool SmeldFacebookService::applicationHandleOpenURL(const std::optional<std::string>& url,
                                                    const std::optional<std::string>& sourceApplication)
{
    if (!isSupportService() || !url)
        return false;
    return fbkit::AppCall::handleOpenURL(*url, sourceApplication.value_or(""));
}

void SmeldFacebookService::_deleteFacebookCookie()
{
    NSHTTPCookieStorage& store = NSHTTPCookieStorage::sharedHTTPCookieStorage();
    // Cookies name hosts without a port.
    const std::string web = fbkit::WebDomain();
    const std::string domain = web.substr(0, web.find(':'));
    for (const std::shared_ptr<NSHTTPCookie>& cookie : store.cookies())
        if (cookie->domain().find(domain) != std::string::npos)
            store.deleteCookie(cookie);
}

bool SmeldFacebookService::isOpenSession() const
{
    if (fbkit::Session::activeSession()->isOpen())
        return true;
    return fbkit::Session::openActiveSessionWithReadPermissions(kReadPermissions, false, fbkit::Session::Handler());
}

void SmeldFacebookService::openSession(std::function<void(bool success, const SmeldError& error)> callback)
{
    const fbkit::Session::Handler handler = [callback](const std::shared_ptr<fbkit::Session>&, fbkit::SessionState,
                                                       const std::optional<NSError>& error) {
        DispatchAsyncMain([callback, error] {
            if (callback)
                callback(!error.has_value(), error);
        });
    };
    if (SmeldUtility::isFacebookAppInstalled())
    {
        fbkit::Session::openActiveSessionWithReadPermissions(kReadPermissions, true, handler);
        return;
    }
    auto session = std::make_shared<fbkit::Session>(fbkit::ConfiguredAppID(), kReadPermissions,
                                                    fbkit::DefaultAudience::Friends, true);
    fbkit::Session::setActiveSession(session);
    session->openWithBehavior(fbkit::LoginBehavior::ForcingWebView, handler);
}

void SmeldFacebookService::request()
{
    const int64_t type = actionType();
    if (type == kSmeldSocialActionIsAuthorized || type == kSmeldSocialActionLogout || isOpenSession())
    {
        doAction();
        return;
    }
    std::shared_ptr<SmeldFacebookService> self = std::static_pointer_cast<SmeldFacebookService>(shared_from_this());
    openSession([self](bool success, const SmeldError& error) {
        if (success)
        {
            self->doAction();
            return;
        }
        const bool cancelled = error && IsLoginCancelled(*error);
        const NSError failure =
            SmeldMakeError(error ? error->domain.c_str() : fbkit::kErrorDomain,
                           cancelled ? kSmeldErrorUserCancelled : kSmeldErrorAuthenticationFailed,
                           {{SmeldExternalSocialServiceReasonKey,
                             std::string(cancelled ? SmeldExternalSocialServiceErrorUserCancelled
                                                   : SmeldExternalSocialServiceErrorAuthenticationFailed)}});
        self->answer(self->head(), failure);
    });
}

void SmeldFacebookService::requestIsAuthorized()
{
    NSDictionary reply = responseParseResult();
    reply[kSmeldFieldIsAuthorized] = isOpenSession();
    answer(reply, std::nullopt);
}

void SmeldFacebookService::requestUserToken()
{
    if (!completion())
        return;
    NSDictionary reply = responseParseResult();
    if (!isOpenSession())
    {
        answer(reply, SmeldMakeError(SmeldSDKDomain, kSmeldErrorNotAuthorized,
                                     {{SmeldExternalSocialServiceReasonKey,
                                       std::string(SmeldExternalSocialServiceErrorNotAuthorized)}}));
        return;
    }
    if (std::optional<std::string> token = TokenText())
        reply[kSmeldFieldToken] = *token;
    if (std::optional<std::string> appID = AppIdText())
        reply[kSmeldFieldAppId] = *appID;
    answer(reply, std::nullopt);
}

void SmeldFacebookService::requestLogout()
{
    NSDictionary reply = responseParseResult();
    if (isOpenSession())
    {
        closeSession();
        reply[kSmeldFieldResult] = 1L;
        answer(reply, std::nullopt);
        return;
    }
    answer(reply, SmeldMakeError(SmeldSDKDomain, kSmeldErrorNotAuthorized,
                                 {{SmeldExternalSocialServiceReasonKey,
                                   std::string(SmeldExternalSocialServiceErrorNotAuthorized)}}));
}

void SmeldFacebookService::requestUserMe()
{
    std::shared_ptr<SmeldFacebookService> self = std::static_pointer_cast<SmeldFacebookService>(shared_from_this());
    fbkit::Request::startForMe([self](const std::optional<std::any>& result, const std::optional<NSError>& error) {
        if (!self->completion())
            return;
        const NSDictionary* fields = result ? std::any_cast<NSDictionary>(&*result) : nullptr;
        SmeldReply reply = self->dataSource()->responseUserMe(fields != nullptr ? *fields : NSDictionary{});
        SmeldError failure;
        if (error)
            failure = SmeldMakeError(error->domain.c_str(), kSmeldErrorNotAuthorized, error->userInfo);
        self->answer(reply, failure);
    });
}

SmeldReply SmeldFacebookService::responseUserMe(const NSDictionary& result)
{
    NSDictionary reply = responseParseResult();
    if (std::optional<std::string> token = TokenText())
        reply[kSmeldFieldToken] = *token;
    reply[kSmeldFieldUid] = SmeldUtility::resultValueParse(Field(result, "id"));
    reply[kSmeldFieldEmail] = SmeldUtility::resultValueParse(Field(result, "email"));
    reply[kSmeldFieldBirthday] = SmeldUtility::resultValueParse(Field(result, "birthday"));
    reply[kSmeldFieldGender] = SmeldUtility::resultValueParse(Field(result, "gender"));
    reply[kSmeldFieldScreenName] = SmeldUtility::resultValueParse(Field(result, "name"));
    reply[kSmeldFieldUsername] = SmeldUtility::resultValueParse(Field(result, "username"));
    reply[kSmeldFieldBio] = SmeldUtility::resultValueParse(Field(result, "bio"));
    reply[kSmeldFieldLanguage] = NSNull{};
    reply[kSmeldFieldCountry] = NSNull{};
    const std::any locale = Field(result, "locale");
    if (const std::string* text = std::any_cast<std::string>(&locale))
    {
        const size_t split = text->find('_');
        if (split != std::string::npos && text->find('_', split + 1) == std::string::npos)
        {
            reply[kSmeldFieldLanguage] = text->substr(0, split);
            reply[kSmeldFieldCountry] = text->substr(split + 1);
        }
    }
    reply[kSmeldFieldSecondEmail] = NSNull{};
    return reply;
}

void SmeldFacebookService::requestSocialConnect()
{
    NSDictionary parameters{{kSmeldFieldServiceType, serviceName()}};
    if (std::optional<std::string> token = TokenText())
        parameters[kSmeldFieldToken] = *token;
    if (std::optional<std::string> appID = AppIdText())
        parameters[kSmeldFieldAppId] = *appID;
    connectToPlatform(std::move(parameters));
}
