/*
 * Runs a login session, Graph requests and web dialogs on top of a page viewer, a URL loader and
 * the keychain. A session gets its token either from the keychain cache or from the login page,
 * and both ways end in one step that stores the token, sets the state and then tells the handler.
 * Requests read the token from the active session, which lives in one process-wide slot, while
 * dialogs take the session they are given. Pages answer through a redirect address, which is
 * searched for a cancellation, a token or an error. The state is set before a handler runs,
 * because handlers may call back into the session.
 */
#include "stand-ins/social-kit/FacebookKit.h"

#include <algorithm>
#include <utility>

#include "stand-ins/social-kit/SocialPages.h"
#include "stand-ins/uikit/JSONSerialization.h"
#include "stand-ins/uikit/Security.h"
#include "stand-ins/uikit/URLLoading.h" // NSLocalizedDescriptionKey

namespace fbkit
{
namespace
{
// Part of the key of the stored item: with another value, tokens already in the keychain would no
// longer be found.
constexpr const char* kCacheService = "socialkit.facebook";

// A missing bundle and a missing key both give an empty text, which callers test for to take a
// default or to refuse.
std::string InfoText(const char* key)
{
    std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle();
    const std::any* value = bundle != nullptr ? bundle->objectForInfoDictionaryKey(key) : nullptr;
    return value != nullptr ? AnyStringValue(*value) : std::string();
}

// The separator depends on whether anything has been written yet, so leading empty parts leave no
// trace: "", "a" gives "a", but "a", "", "b" joined by commas gives "a,,b".
std::string Join(const std::vector<std::string>& parts, const char* separator)
{
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : separator) + part;
    return out;
}

// Empty pieces are dropped: "a,,b," split at commas gives "a" and "b", and an empty text gives no
// parts.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size() && !text.empty())
    {
        const size_t end = text.find(separator, start);
        const std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!part.empty())
            parts.push_back(part);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return parts;
}

// ---- the token cache ----

NSDictionary CacheQuery(const std::string& appID)
{
    // These keys identify one item per app id. Loading, saving and deleting all start from them,
    // so they reach the same item; what only one of them needs is added to its own copy.
    return {{kSecClass, std::string(kSecClassGenericPassword)},
            {kSecAttrService, std::string(kCacheService)},
            {kSecAttrAccount, appID}};
}

// A missing item, text that is not a JSON dictionary, and an absent or empty token all count as no
// cached token, which leaves the session to go through the login.
std::optional<AccessTokenData> LoadToken(const std::string& appID)
{
    NSDictionary query = CacheQuery(appID);
    query[kSecReturnData] = true;
    std::any data;
    if (SecItemCopyMatching(query, &data) != 0)
        return std::nullopt;
    std::optional<std::any> parsed = NSJSONSerialization::JSONObjectWithString(AnyStringValue(data), nullptr);
    const NSDictionary* fields = parsed ? std::any_cast<NSDictionary>(&*parsed) : nullptr;
    if (fields == nullptr || fields->count("token") == 0)
        return std::nullopt;
    AccessTokenData token;
    token.accessToken = AnyStringValue(fields->at("token"));
    // The permissions are optional: without them, or when they are not an array, the token still
    // loads with an empty list. The pointer form of any_cast gives null on a type mismatch instead
    // of throwing.
    if (const NSArray* permissions =
            fields->count("permissions") ? std::any_cast<NSArray>(&fields->at("permissions")) : nullptr)
        for (const std::any& permission : *permissions)
            token.permissions.push_back(AnyStringValue(permission));
    if (token.accessToken.empty())
        return std::nullopt;
    return token;
}

void SaveToken(const std::string& appID, const AccessTokenData& token)
{
    NSArray permissions(token.permissions.begin(), token.permissions.end());
    // The keys must match those LoadToken reads. If the JSON cannot be made, "{}" is stored, which
    // LoadToken treats as no token.
    const std::string text = NSJSONSerialization::dataWithJSONObject(
                                 NSDictionary{{"token", token.accessToken}, {"permissions", permissions}})
                                 .value_or("{}");
    // The old item goes first, because SecItemAdd refuses a second item with the same service and
    // account and the earlier token would stay.
    SecItemDelete(CacheQuery(appID));
    NSDictionary item = CacheQuery(appID);
    item[kSecValueData] = text;
    // Keeps the token readable while the device is locked again, once it has been unlocked after a
    // restart.
    item[kSecAttrAccessible] = std::string(kSecAttrAccessibleAfterFirstUnlock);
    SecItemAdd(item, nullptr);
}

// Removes only the stored copy; a session that already loaded the token keeps its own until it is
// reset.
void ForgetToken(const std::string& appID)
{
    SecItemDelete(CacheQuery(appID));
}

NSError MakeError(long code, NSDictionary info)
{
    NSError error;
    error.domain = kErrorDomain;
    error.code = code;
    error.userInfo = std::move(info);
    return error;
}

// Returned by reference so that callers can fill, replace or empty the one slot; the static is
// made on first use.
std::shared_ptr<Session>& ActiveSlot()
{
    static std::shared_ptr<Session> active;
    return active;
}

// The login or permission page for the app with the scope; reports the token, the granted
// permissions or why it failed.
void ShowLoginPage(const std::string& appID, const std::vector<std::string>& permissions,
                   std::function<void(std::optional<AccessTokenData>, std::optional<NSError>)> done)
{
    // Each variable part is encoded separately, so that characters in it cannot be read as
    // separators of the query.
    const std::string address = PageBase() + "/dialog/oauth?client_id=" + socialkit::PercentEncoded(appID) +
                                "&redirect_uri=" + socialkit::PercentEncoded(kRedirectURL) +
                                "&scope=" + socialkit::PercentEncoded(Join(permissions, ",")) +
                                "&response_type=token&display=touch&default_audience=friends";
    // The permissions and the callback are captured by value, since the page can report after this
    // function has returned.
    socialkit::ShowPage(address, "fbconnect://", [permissions, done](const std::optional<std::string>& reported) {
        // rfind at position 0 tests for a prefix, so a cancel address followed by a query still
        // matches. A page that ends without any address is treated as cancelled too.
        if (!reported || reported->rfind(kCancelURL, 0) == 0)
        {
            done(std::nullopt,
                 MakeError(kErrorLoginFailedOrCancelled,
                           {{kErrorLoginFailedReason, std::string(kErrorLoginFailedReasonUserCancelledValue)}}));
            return;
        }
        const NSDictionary result = socialkit::ResultParameters(*reported);
        // The token alone decides success; the error keys are looked at only when it is missing or
        // empty.
        const std::string token = result.count("access_token") ? AnyStringValue(result.at("access_token")) : "";
        if (token.empty())
        {
            const std::string reason = result.count("error_reason") ? AnyStringValue(result.at("error_reason")) : "";
            // A bare "user_denied" is a cancellation, but with an error description it becomes a
            // denial. Both carry the same error code, so callers tell them apart by the reason in
            // the information.
            const bool cancelled = reason == "user_denied" && !result.count("error_description");
            NSDictionary info{
                {kErrorLoginFailedReason, std::string(cancelled ? kErrorLoginFailedReasonUserCancelledValue
                                                                : kErrorLoginFailedReasonDeniedValue)}};
            if (result.count("error_description"))
                info[NSLocalizedDescriptionKey] = result.at("error_description");
            done(std::nullopt, MakeError(kErrorLoginFailedOrCancelled, std::move(info)));
            return;
        }
        AccessTokenData data;
        data.accessToken = token;
        // When the page does not list what was granted, everything asked for is taken as granted.
        data.permissions =
            result.count("granted_scopes") ? Split(AnyStringValue(result.at("granted_scopes")), ',') : permissions;
        done(std::move(data), std::nullopt);
    });
}
} // namespace

std::string WebDomain()
{
    const std::string domain = InfoText("FacebookWebDomain");
    return domain.empty() ? "facebook.com" : domain;
}

std::string PageBase()
{
    return "https://m." + WebDomain();
}

std::string GraphBase()
{
    return "https://graph." + WebDomain();
}

std::string ConfiguredAppID()
{
    return InfoText("FacebookAppID");
}

// ---- session ----

Session::Session(std::string appID, std::vector<std::string> permissions, DefaultAudience audience, bool useTokenCache)
    : m_AppID(std::move(appID)), m_Permissions(std::move(permissions)), m_Audience(audience), m_UseCache(useTokenCache)
{
    // The assignment is also the test: without a cached token the state stays Created. Nothing is
    // reported from here, as shared_from_this cannot be used before a shared pointer owns the
    // object.
    if (m_UseCache)
        if ((m_Token = LoadToken(m_AppID)))
            m_State = SessionState::CreatedTokenLoaded;
}

std::shared_ptr<Session> Session::activeSession()
{
    // The reference makes the assignment below fill the shared slot, so later calls get the same
    // session until it is replaced. After a null was set, the next call makes a new one.
    std::shared_ptr<Session>& active = ActiveSlot();
    if (active == nullptr)
        active = std::make_shared<Session>(ConfiguredAppID(), std::vector<std::string>{}, DefaultAudience::None, true);
    return active;
}

void Session::setActiveSession(std::shared_ptr<Session> session)
{
    // The session replaced is only released, not closed: its handler is not called, and other
    // holders keep it in its present state.
    ActiveSlot() = std::move(session);
}

void Session::resetForTests()
{
    ActiveSlot().reset();
}

bool Session::openActiveSessionWithReadPermissions(const std::vector<std::string>& permissions, bool allowLoginUI,
                                                   Handler handler)
{
    std::shared_ptr<Session> session = activeSession();
    // An open session answers true without storing or calling the handler, and its permissions
    // stay as they were.
    if (session->isOpen())
        return true;
    // A closed session cannot open again: a new one takes its place, as the cache may hold a token.
    if (session->m_State != SessionState::Created && session->m_State != SessionState::CreatedTokenLoaded)
    {
        // The new session keeps the app id and audience, and its constructor reads the cache
        // again, so it may open at once below. A session still in Opening is replaced too; if
        // nothing else holds it, its page's answer is dropped.
        session = std::make_shared<Session>(session->m_AppID, permissions, session->m_Audience, true);
        setActiveSession(session);
    }
    session->m_Permissions = permissions;
    if (session->m_State == SessionState::CreatedTokenLoaded)
    {
        // The handler must be in place before opened runs, because opened reports through it
        // straight away.
        session->m_Handler = std::move(handler);
        session->opened(*session->m_Token);
        return true;
    }
    if (!allowLoginUI)
        return false;
    session->openWithBehavior(LoginBehavior::WithFallbackToWebView, std::move(handler));
    return false;
}

void Session::openWithBehavior(LoginBehavior, Handler handler)
{
    // Replaced whatever the state, so even a call that opens nothing changes who hears the next
    // report.
    m_Handler = std::move(handler);
    if (m_State == SessionState::CreatedTokenLoaded && m_Token)
    {
        opened(*m_Token);
        return;
    }
    if (m_State != SessionState::Created)
        return;
    // Set before the page is shown: a second call then returns above instead of showing another
    // page, and an answer that came at once would not be overwritten.
    m_State = SessionState::Opening;
    // The page holds the session weakly, so showing it does not keep the session alive; if the
    // session is gone when the answer comes, the answer is ignored.
    std::weak_ptr<Session> self = weak_from_this();
    ShowLoginPage(m_AppID, m_Permissions, [self](std::optional<AccessTokenData> token, std::optional<NSError> error) {
        std::shared_ptr<Session> session = self.lock();
        if (session == nullptr)
            return;
        if (token)
            session->opened(std::move(*token));
        else
            session->failed(*error);
    });
}

// The common end of the cache and login paths. The token, the state and the cache are updated
// before the report, so the handler can use the session at once. A token that came from the cache
// is written back as well.
void Session::opened(AccessTokenData token)
{
    m_Token = std::move(token);
    m_State = SessionState::Open;
    if (m_UseCache)
        SaveToken(m_AppID, *m_Token);
    report(std::nullopt);
}

void Session::failed(const NSError& error)
{
    // Set before the report, which passes on the current state. The cache is left as it is.
    m_State = SessionState::ClosedLoginFailed;
    report(error);
}

void Session::report(const std::optional<NSError>& error)
{
    // The handler may replace the session or drop the last hold on it.
    std::shared_ptr<Session> self = shared_from_this();
    // A copy is called, because the handler may store a new one through openWithBehavior while it
    // is still running. An empty handler is skipped.
    if (Handler handler = m_Handler)
        handler(self, m_State, error);
}

void Session::close()
{
    if (m_State == SessionState::Closed)
        return;
    // Read before the state changes, since isOpen is worked out from the state. A session that was
    // never open closes silently, and a second close does nothing.
    const bool wasOpen = isOpen();
    m_State = SessionState::Closed;
    if (wasOpen)
        report(std::nullopt);
}

void Session::closeAndClearTokenInformation()
{
    if (m_UseCache)
        ForgetToken(m_AppID);
    // Reset before closing, so the handler that hears Closed already finds no token. It also works
    // on a session closed earlier, where close returns at once.
    m_Token.reset();
    close();
}

void Session::requestNewPublishPermissions(const std::vector<std::string>& permissions, DefaultAudience,
                                           PermissionHandler handler)
{
    // Handed to the handler in both outcomes and held by the page's callback, so unlike in a login
    // the session stays alive until the page answers. The session's state does not change and its
    // own handler is not called.
    std::shared_ptr<Session> self = shared_from_this();
    if (!isOpen())
    {
        if (handler)
            handler(self, MakeError(kErrorLoginFailedOrCancelled,
                                    {{NSLocalizedDescriptionKey, std::string("The session is not open.")}}));
        return;
    }
    ShowLoginPage(m_AppID, permissions,
                  [self, handler](std::optional<AccessTokenData> token, std::optional<NSError> error) {
                      // New permissions are added without repeats: holding "a" and receiving "a"
                      // and "b" appends only "b". The text of the token is replaced, and with the
                      // cache the merged result is saved for the next start.
                      if (token)
                      {
                          // The page answers a token that carries every permission granted so far.
                          for (const std::string& permission : token->permissions)
                              if (std::find(self->m_Token->permissions.begin(), self->m_Token->permissions.end(),
                                            permission) == self->m_Token->permissions.end())
                                  self->m_Token->permissions.push_back(permission);
                          self->m_Token->accessToken = token->accessToken;
                          if (self->m_UseCache)
                              SaveToken(self->m_AppID, *self->m_Token);
                      }
                      else if (error && error->localizedDescription().empty())
                          error->userInfo[NSLocalizedDescriptionKey] = std::string("The permissions were not granted.");
                      if (handler)
                          handler(self, error);
                  });
}

// ---- app calls ----

void AppCall::handleDidBecomeActive() {}

bool AppCall::handleOpenURL(const std::string& url, const std::string&)
{
    const std::string appID = ConfiguredAppID();
    return !appID.empty() && url.rfind("fb" + appID + "://", 0) == 0;
}

// ---- Graph ----

void Request::startForMe(Handler handler)
{
    startWithGraphPath("/me", std::nullopt, "GET", std::move(handler));
}

void Request::startWithGraphPath(const std::string& path, const std::optional<NSDictionary>& parameters,
                                 const std::string& method, Handler handler)
{
    // Made on demand when there is none, so a request can be sent before any login; it then goes
    // out without a token unless the session is open.
    std::shared_ptr<Session> session = Session::activeSession();
    std::vector<std::pair<std::string, std::string>> fields;
    // Texts are sent unquoted; a value that JSON cannot hold falls back to its description.
    if (parameters)
        for (const auto& [key, value] : *parameters)
            fields.emplace_back(key,
                                value.type() == typeid(std::string)
                                    ? std::any_cast<std::string>(value)
                                    : NSJSONSerialization::dataWithJSONObject(value).value_or(NSDescription(value)));
    if (session->isOpen() && session->accessTokenData())
        fields.emplace_back("access_token", session->accessTokenData()->accessToken);
    // A missing leading slash is added, so "me" and "/me" lead to the same address.
    std::string address = GraphBase() + (path.empty() || path[0] != '/' ? "/" : "") + path;
    // An empty method counts as GET.
    const bool get = method.empty() || method == "GET";
    const std::string encoded = socialkit::FormEncoded(fields);
    // A path with its own query is extended: "/me?a=1" is followed by "&", while "/me" is followed
    // by "?".
    if (get && !encoded.empty())
        address += (address.find('?') == std::string::npos ? "?" : "&") + encoded;
    socialkit::Fetch(address, get ? "GET" : method, get ? std::string() : encoded,
                     [handler](int status, const std::string& body, const std::optional<NSError>& failure) {
                         if (!handler)
                             return;
                         if (failure)
                         {
                             // The transfer's information is kept, but the domain and code become
                             // this library's, so callers have one set of codes to compare.
                             NSError error = *failure;
                             handler(std::nullopt, MakeError(kErrorHTTP, error.userInfo));
                             return;
                         }
                         NSError parseError;
                         // Parsed before the status is looked at, so that an error reply's message
                         // can be passed on. A body that is not JSON is therefore reported as such
                         // whatever its status.
                         std::optional<std::any> value = NSJSONSerialization::JSONObjectWithString(body, &parseError);
                         if (!value)
                         {
                             handler(std::nullopt, MakeError(kErrorRequestConnectionApi,
                                                             {{NSLocalizedDescriptionKey,
                                                               std::string("The Graph reply is not JSON.")}}));
                             return;
                         }
                         const NSDictionary* dictionary = std::any_cast<NSDictionary>(&*value);
                         // A 200 reply that carries "error" fails as well. For an array or a plain
                         // value the dictionary is null and the status alone decides.
                         if (status != 200 || (dictionary != nullptr && dictionary->count("error")))
                         {
                             NSDictionary info{{"com.facebook.sdk:HTTPStatusCode", static_cast<long>(status)}};
                             if (dictionary != nullptr && dictionary->count("error"))
                             {
                                 // The whole reply goes along for callers that need more than the
                                 // message. The description is set only when "error" is itself a
                                 // dictionary with a "message".
                                 info["com.facebook.sdk:ParsedJSONResponseKey"] = *dictionary;
                                 if (const NSDictionary* inner = std::any_cast<NSDictionary>(&dictionary->at("error")))
                                     if (inner->count("message"))
                                         info[NSLocalizedDescriptionKey] = inner->at("message");
                             }
                             handler(std::nullopt, MakeError(kErrorRequestConnectionApi, std::move(info)));
                             return;
                         }
                         handler(std::move(value), std::nullopt);
                     });
}

// ---- dialogs ----

namespace
{
// Both dialogs come through here and differ only in the page name and parameters. The session must
// not be null, as its app id is read at once.
void PresentDialog(const std::string& kind, const std::shared_ptr<Session>& session, const NSDictionary& parameters,
                   WebDialogs::Handler handler)
{
    std::vector<std::pair<std::string, std::string>> fields{
        {"app_id", session->appID()}, {"redirect_uri", kRedirectURL}, {"display", "touch"}};
    // Sent whenever the session holds a token, whether or not it is open, unlike in Graph
    // requests.
    if (session->accessTokenData())
        fields.emplace_back("access_token", session->accessTokenData()->accessToken);
    for (const auto& [key, value] : parameters)
        fields.emplace_back(key, value.type() == typeid(std::string)
                                     ? std::any_cast<std::string>(value)
                                     : NSJSONSerialization::dataWithJSONObject(value).value_or(NSDescription(value)));
    const std::string address = PageBase() + "/dialog/" + kind + "?" + socialkit::FormEncoded(fields);
    socialkit::ShowPage(address, "fbconnect://", [handler](const std::optional<std::string>& reported) {
        if (!handler)
            return;
        // A cancellation gives neither an address nor an error, which sets it apart from a failure
        // reported by the page, where both are given.
        if (!reported || reported->rfind(kCancelURL, 0) == 0)
        {
            handler(WebDialogResult::DialogNotCompleted, std::nullopt, std::nullopt);
            return;
        }
        const NSDictionary result = socialkit::ResultParameters(*reported);
        // Either key is enough to mean failure; the description is filled in only when the page
        // sent a message.
        if (result.count("error_code") || result.count("error_message"))
        {
            NSDictionary info;
            if (result.count("error_message"))
                info[NSLocalizedDescriptionKey] = result.at("error_message");
            handler(WebDialogResult::DialogNotCompleted, reported, MakeError(kErrorDialog, std::move(info)));
            return;
        }
        // The address is passed on whole, so the caller can read the dialog's own keys from it.
        handler(WebDialogResult::DialogCompleted, reported, std::nullopt);
    });
}
} // namespace

void WebDialogs::presentFeedDialogModally(const std::shared_ptr<Session>& session,
                                          const std::optional<NSDictionary>& parameters, Handler handler)
{
    PresentDialog("feed", session, parameters.value_or(NSDictionary{}), std::move(handler));
}

void WebDialogs::presentRequestsDialogModally(const std::shared_ptr<Session>& session,
                                              const std::optional<std::string>& message,
                                              const std::optional<std::string>& title,
                                              const std::optional<NSDictionary>& parameters, Handler handler)
{
    // The changes are made on a copy, and a given message or title replaces an entry of the same
    // name in the parameters.
    NSDictionary all = parameters.value_or(NSDictionary{});
    if (message)
        all["message"] = *message;
    if (title)
        all["title"] = *title;
    PresentDialog("apprequests", session, all, std::move(handler));
}

UIViewController* ShownPage()
{
    return socialkit::ShownPage();
}
} // namespace fbkit
