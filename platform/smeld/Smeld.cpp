/*
 * Static operations check the shared instance and their arguments, then hand accepted work to that
 * instance, which creates a dialog, request or social service carrying the caller's completion.
 * Dialogs report back through delegate methods: login and logout update the user and cookies, and
 * dismissal runs the completion. Request outcomes return through requestDidReceive and
 * requestDidFail, and parseResponse turns a completion's pair into JSON text. Dialogs, requests
 * and social requests need initializeAppId first. One dialog can be open at a time, and while it
 * is open unInitialize refuses.
 */
#include "platform/smeld/Smeld.h"

#include "platform/smeld/SmeldCookie.h"
#include "platform/smeld/SmeldExternalSocialManager.h"
#include "platform/smeld/SmeldExternalSocialService.h"
#include "platform/smeld/SmeldLocalUser.h"
#include "platform/smeld/SmeldURL.h"
#include "platform/smeld/SmeldUtility.h"
#include "stand-ins/uikit/JSONSerialization.h"
#include "stand-ins/uikit/RunLoop.h"

namespace
{
// Returned by reference so that callers can fill or clear the slot itself; the static is created
// empty on first use.
std::shared_ptr<Smeld>& SharedSlot()
{
    static std::shared_ptr<Smeld> shared;
    return shared;
}

// The one option key this module takes.
const char* const kSupportedOptions[] = {"login_center_vid"};

bool Present(const std::optional<std::string>& text)
{
    return text && !text->empty();
}

// The parameters text: none when absent or empty; else its JSON value, which must be an object
// (or, when arrays are allowed, an array). False when it is neither.
bool ParseParameters(const std::optional<std::string>& text, bool arrays, std::optional<std::any>& out)
{
    // Cleared first, so a false result leaves no value behind. Absent text succeeds with out
    // empty, {"a":1} succeeds with a dictionary, [1,2] succeeds only when arrays is true, and a
    // bare 5 fails.
    out.reset();
    if (!Present(text))
        return true;
    std::optional<std::any> parsed = NSJSONSerialization::JSONObjectWithString(*text, nullptr);
    if (!parsed)
        return false;
    if (std::any_cast<NSDictionary>(&*parsed) == nullptr && (!arrays || std::any_cast<NSArray>(&*parsed) == nullptr))
        return false;
    out = std::move(parsed);
    return true;
}
} // namespace

std::shared_ptr<Smeld> Smeld::sharedInstance()
{
    return SharedSlot();
}

void Smeld::resetForTesting()
{
    std::shared_ptr<Smeld> old = std::move(SharedSlot());
    SharedSlot().reset();
    // Detaches the dialog from the dropped instance, so that it has no delegate left to report to
    // if something else still holds it.
    if (old != nullptr && old->m_SmeldDialog != nullptr)
        old->m_SmeldDialog->setDelegate({});
}

int64_t Smeld::urlOptionFor(const std::string& systemVersion, bool isTestServer)
{
    int64_t flags =
        isTestServer ? (kSmeldURLOptionTestServer | kSmeldURLOptionSecondDomain) : kSmeldURLOptionSecondDomain;
    // The comparison is numeric: "10.0" ranks after "9.0", where a plain text comparison would
    // rank it before. "9.0" itself gets the secure scheme flag, "8.4" does not.
    if (NSStringCompareNumeric(systemVersion, "9.0") != NSOrderedAscending)
        flags |= kSmeldURLOptionSecureScheme;
    return flags;
}

Smeld::Smeld(std::string appId, std::string gameIndex, bool isTestServer)
    : m_IsTestServer(isTestServer), m_AppId(std::move(appId)), m_GameIndex(std::move(gameIndex))
{
    // The option flags must be settled first, because the three base URLs below are generated from
    // them.
    m_UrlOption = urlOptionFor(UIDevice::currentDevice()->systemVersion(), isTestServer);
    const NSDictionary urls = SmeldURL::generateSmeldURL(m_UrlOption);
    m_ApiBaseURL = AnyStringValue(urls.at(kSmeldSocialURLAPIBaseURL));
    m_WebBaseURL = AnyStringValue(urls.at(kSmeldSocialURLWebBaseURL));
    m_CookieURL = AnyStringValue(urls.at(kSmeldSocialURLCookieURL));
    SmeldUtility::getSmeldCloseImage();
    const std::string line = "You are using Smeld iOS SDK version " + getSDKVersion();
    NSLog("SmeldSDKLog: %s", line.c_str());
}

int32_t Smeld::initializeAppId(const std::optional<std::string>& appId, const std::optional<std::string>& gameIndex,
                               bool isTestServer)
{
    // A repeated call succeeds without looking at its arguments, and the first app id, game index
    // and server choice stay in force until unInitialize.
    if (SharedSlot() != nullptr)
        return kSmeldStatusOK;
    if (!Present(appId) || !Present(gameIndex))
        return kSmeldStatusInvalidArgument;
    SharedSlot() = std::make_shared<Smeld>(*appId, *gameIndex, isTestServer);
    // The cookie URL is derived in the constructor, so the cookies can be set only once the
    // instance exists.
    SmeldCookie::setSmeldCookieWithURLString(SharedSlot()->cookieURL());
    return SharedSlot() != nullptr ? kSmeldStatusOK : kSmeldStatusNotStarted;
}

int32_t Smeld::unInitialize()
{
    // This local reference keeps the instance alive until the function returns, after the slot has
    // been cleared.
    std::shared_ptr<Smeld> smeld = SharedSlot();
    if (smeld == nullptr)
        return kSmeldStatusOK;
    // An open dialog still owes its caller a completion, and dialogDidDismiss can deliver that
    // only while the instance exists.
    if (smeld->m_SmeldDialog != nullptr)
        return kSmeldStatusDialogOpen;
    SharedSlot().reset();
    return kSmeldStatusOK;
}

int32_t Smeld::auth(SmeldCompletion completion)
{
    return showDialog(std::string(SmeldAuthPath), false, std::move(completion));
}

int32_t Smeld::logout(SmeldCompletion completion)
{
    return showDialog(std::string(SmeldLogoutPath), false, std::move(completion));
}

int32_t Smeld::showDialog(const std::optional<std::string>& path, SmeldCompletion completion)
{
    return showDialog(path, true, std::move(completion));
}

int32_t Smeld::showDialog(const std::optional<std::string>& path, bool isViewVisibleMode, SmeldCompletion completion)
{
    std::shared_ptr<Smeld> smeld = SharedSlot();
    // The checks run in a fixed order: an empty path is reported as an invalid argument even while
    // another dialog is open.
    if (smeld == nullptr)
        return kSmeldStatusNotInitialized;
    if (!Present(path))
        return kSmeldStatusInvalidArgument;
    if (smeld->m_SmeldDialog != nullptr)
        return kSmeldStatusDialogOpen;
    return smeld->showDialogPath(*path, isViewVisibleMode, std::move(completion)) ? kSmeldStatusOK
                                                                                  : kSmeldStatusNotStarted;
}

bool Smeld::showDialogPath(const std::string& path, bool isViewVisibleMode, SmeldCompletion completion)
{
    std::shared_ptr<SmeldDialog> dialog =
        SmeldDialog::dialog(m_WebBaseURL, path, isViewVisibleMode, std::move(completion));
    if (dialog == nullptr)
        return false;
    // Stored before show(), since a non-null m_SmeldDialog is what refuses a second dialog and
    // what the dismissal looks for.
    m_SmeldDialog = dialog;
    // A weak pointer, because the instance already owns the dialog and a strong one back would
    // make an ownership cycle.
    dialog->setDelegate(weak_from_this());
    dialog->show();
    return true;
}

int32_t Smeld::asyncRequest(const std::optional<std::string>& path, const std::optional<std::string>& params,
                            SmeldCompletion completion)
{
    if (SharedSlot() == nullptr)
        return kSmeldStatusNotInitialized;
    if (!Present(path))
        return kSmeldStatusInvalidArgument;
    std::optional<std::any> parsed;
    // Parsed only after the instance and path checks, so bad JSON is reported last. Arrays are
    // accepted here, unlike in socialRequest.
    if (!ParseParameters(params, true, parsed))
        return kSmeldStatusInvalidJSON;
    return asyncRequestParamDictionary(path, parsed, std::move(completion));
}

int32_t Smeld::asyncRequestParamDictionary(const std::optional<std::string>& path,
                                           const std::optional<std::any>& params, SmeldCompletion completion)
{
    // The checks are repeated because this method is public and can be called without going
    // through asyncRequest.
    std::shared_ptr<Smeld> smeld = SharedSlot();
    if (smeld == nullptr)
        return kSmeldStatusNotInitialized;
    if (!Present(path))
        return kSmeldStatusInvalidArgument;
    return smeld->sendRequestPath(*path, params, std::move(completion)) ? kSmeldStatusOK : kSmeldStatusNotStarted;
}

bool Smeld::sendRequestPath(const std::string& path, const std::optional<std::any>& params, SmeldCompletion completion)
{
    std::shared_ptr<SmeldRequest> request = SmeldRequest::request(m_ApiBaseURL, path, params, std::move(completion));
    if (request == nullptr)
        return false;
    // Smeld has two delegate bases; the cast selects the request one. The request is not stored in
    // the instance, so nothing here limits how many run at once, unlike dialogs.
    request->setDelegate(std::static_pointer_cast<SmeldRequestDelegate>(shared_from_this()));
    request->connect();
    return true;
}

int32_t Smeld::socialRequest(const std::optional<std::string>& service, const std::optional<std::string>& action,
                             const std::optional<std::string>& params, SmeldCompletion completion)
{
    std::shared_ptr<Smeld> smeld = SharedSlot();
    if (smeld == nullptr)
        return kSmeldStatusNotInitialized;
    // An absent name is looked up as empty text. A type of 0 from either lookup is an invalid
    // argument, while a nonzero pair that cannot be served is answered as not supported.
    const int64_t serviceType = SmeldExternalSocialManager::getExternalSocialServiceTypeByName(service.value_or(""));
    const int64_t actionType = SmeldExternalSocialManager::getExternalSocialActionTypeByName(action.value_or(""));
    if (serviceType == 0 || actionType == 0)
        return kSmeldStatusInvalidArgument;
    if (!SmeldExternalSocialManager::isSupportSocialServiceByType(serviceType) ||
        !SmeldExternalSocialManager::isSupportSocialAction(actionType, serviceType))
        return kSmeldStatusNotSupported;
    // The services read their parameters by key: an object or nothing.
    std::optional<std::any> parsed;
    if (!ParseParameters(params, false, parsed))
        return kSmeldStatusInvalidJSON;
    std::optional<NSDictionary> dictionary;
    // This cast throws for anything but a dictionary, which is why arrays were refused in the
    // parsing above.
    if (parsed)
        dictionary = std::any_cast<NSDictionary>(*parsed);
    return smeld->sendSocialRequest(serviceType, actionType, std::move(dictionary), std::move(completion))
               ? kSmeldStatusOK
               : kSmeldStatusNotStarted;
}

bool Smeld::sendSocialRequest(int64_t service, int64_t action, std::optional<NSDictionary> parameters,
                              SmeldCompletion completion)
{
    std::shared_ptr<SmeldExternalSocialService> object =
        SmeldExternalSocialManager::request(service, action, std::move(parameters), std::move(completion));
    if (object == nullptr)
        return false;
    object->request();
    return true;
}

int32_t Smeld::setOption(const std::optional<std::string>& key, const std::optional<std::string>& value)
{
    if (!Present(key))
        return kSmeldStatusInvalidArgument;
    bool supported = false;
    for (const char* option : kSupportedOptions)
        supported = supported || *key == option;
    if (!supported)
        return kSmeldStatusNotInitialized;
    // The value goes straight into the cookie and is not kept in the instance; an absent value is
    // written as empty text.
    if (std::shared_ptr<Smeld> smeld = SharedSlot())
        SmeldCookie::updateCookie(smeld->cookieURL(), *key, value.value_or(std::string()));
    return kSmeldStatusOK;
}

void Smeld::applicationDidBecomeActive()
{
    SmeldExternalSocialManager::applicationDidBecomeActive();
}

// The annotation is accepted for the hook's signature but not passed on.
bool Smeld::applicationHandleOpenURL(const std::optional<std::string>& url,
                                     const std::optional<std::string>& sourceApplication, const std::any&)
{
    return SmeldExternalSocialManager::applicationHandleOpenURL(url, sourceApplication);
}

void Smeld::dialogDidLoginSuccess(SmeldDialog&, const std::shared_ptr<SmeldLocalUser>& user)
{
    // Login only records the user and saves the cookie; the caller's completion waits for
    // dialogDidDismiss.
    m_LocalUser = user;
    SmeldCookie::saveAuthCookieWithURL(m_CookieURL);
}

void Smeld::didLogoutDialog(SmeldDialog&)
{
    SmeldCookie::removeAuthCookie();
    SmeldExternalSocialManager::closeAllSession();
    m_LocalUser.reset();
}

void Smeld::dialogDidDismiss(SmeldDialog&, const NSDictionary& result, const SmeldError& error)
{
    // The queued block holds a weak reference, so it does not prolong the instance's life; if the
    // instance is gone when the block runs, it does nothing.
    std::weak_ptr<Smeld> self = weak_from_this();
    // Deferred because the dialog is the caller of this method: releasing it here could destroy it
    // while its own code is still running.
    DispatchAsyncMain([self, result, error] {
        std::shared_ptr<Smeld> smeld = self.lock();
        if (smeld == nullptr || smeld->m_SmeldDialog == nullptr)
            return;
        // The dialog goes before the completion runs, so the completion may open the next one.
        std::shared_ptr<SmeldDialog> dialog = std::move(smeld->m_SmeldDialog);
        smeld->m_SmeldDialog.reset();
        // Copied out before the dialog is released, since the dialog may be destroyed at reset().
        // With m_SmeldDialog already empty, the completion may also call unInitialize without
        // being refused.
        const SmeldCompletion completion = dialog->completion();
        dialog->setDelegate({});
        dialog.reset();
        if (completion)
            completion(result, error);
    });
}

void Smeld::requestDidFail(SmeldRequest& request, const NSDictionary& dictionary, const NSError& error)
{
    // The failure's dictionary is passed along with the error, so the caller sees both.
    const SmeldCompletion completion = request.completion();
    if (completion)
        completion(dictionary, error);
}

void Smeld::requestDidReceive(SmeldRequest& request, const NSDictionary& dictionary, const std::vector<uint8_t>& data)
{
    const SmeldCompletion completion = request.completion();
    // Without a completion nobody would receive the result, so the body is not even parsed.
    if (!completion)
        return;
    NSDictionary result = dictionary;
    NSError parseError;
    std::optional<std::any> parsed = NSJSONSerialization::JSONObjectWithData(data, &parseError);
    if (!parsed)
    {
        // The parser's domain and description are kept, but the code becomes kSmeldErrorRequest.
        // The dictionary that came with the request is still delivered.
        completion(result, SmeldMakeError(parseError.domain.c_str(), kSmeldErrorRequest,
                                          {{NSLocalizedDescriptionKey, NSErrorLocalizedDescription(parseError)}}));
        return;
    }
    if (auto* object = std::any_cast<NSDictionary>(&*parsed))
    {
        // Body fields are laid over the request's own and win on a clash: {"a":1} with body
        // {"a":2,"b":3} gives {"a":2,"b":3}.
        for (const auto& [key, value] : *object)
            result[key] = value;
        completion(result, std::nullopt);
        return;
    }
    // Valid JSON that is not an object, such as an array, has no keys to merge and is reported as
    // an error.
    completion(result, SmeldMakeError(SmeldSDKDomain, kSmeldErrorRequest,
                                      {{NSLocalizedDescriptionKey, std::string("Invalid JSON format.")}}));
}

std::string Smeld::parseResponse(const SmeldReply& reply, const SmeldError& error)
{
    NSDictionary d = reply.value_or(NSDictionary());
    auto code = d.find(kSmeldFieldErrorCode);
    // A code already in the reply takes precedence over the error's and is only converted to an
    // integer. Without one, the error's code is used, or 0 when there is no error.
    if (code == d.end())
        d[kSmeldFieldErrorCode] = static_cast<long long>(error ? error->code : 0);
    else
        code->second = AnyIntegerValue(code->second);
    const long long c = AnyIntegerValue(d[kSmeldFieldErrorCode]);
    // Text is made up only for a nonzero code with an error and no message in the reply. Domain
    // "D" with a single userInfo entry k, described as v, gives "D(k=v)".
    if (d.count(kSmeldFieldErrorMsg) == 0 && c != 0 && error)
    {
        std::string t;
        for (const auto& [key, value] : error->userInfo)
            t += key + "=" + NSDescription(value);
        d[kSmeldFieldErrorMsg] = error->domain + "(" + t + ")";
    }
    // A dictionary that cannot be serialized becomes an empty JSON object, so the receiver still
    // gets parseable text.
    return NSJSONSerialization::dataWithJSONObject(d).value_or("{}");
}
