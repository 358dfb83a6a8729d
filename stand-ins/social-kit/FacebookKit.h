#pragma once
// The Facebook client library the account platform's Facebook service sits on, headless and
// small: one active login session whose access token is cached in the keychain (service
// "socialkit.facebook", account the app id), a login through Facebook's own web dialog shown over
// the top-most view controller, Graph requests over URL loading, new publish permissions through
// the same dialog, the feed and requests dialogs, and the app-call hooks.
//
// Hosts: the pages are on "m.<web domain>" and the Graph API on "graph.<web domain>", the web
// domain being the information dictionary's "FacebookWebDomain" ("facebook.com" when absent). A
// page reports by navigating to "fbconnect://success" with its result in the query or the
// fragment ("access_token", "granted_scopes", "error_reason", "error", or a dialog's own keys),
// or to "fbconnect://cancel" when the person closed it.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stand-ins/uikit/Foundation.h" // NSDictionary
#include "stand-ins/uikit/UIKit.h"      // NSError

namespace fbkit
{
enum class SessionState
{
    Created,
    CreatedTokenLoaded,
    Opening,
    Open,
    OpenTokenExtended,
    ClosedLoginFailed,
    Closed,
};
enum class LoginBehavior
{
    WithFallbackToWebView, // the app if installed, else the web dialog
    ForcingWebView,        // only the library's own web dialog
};
enum class DefaultAudience
{
    None,
    OnlyMe,
    Friends,
    Everyone,
};
enum class WebDialogResult
{
    DialogCompleted,
    DialogNotCompleted,
};

inline constexpr const char* kErrorDomain = "com.facebook.sdk";
// The login failure's reason in an error's information, and the value that marks a cancellation.
inline constexpr const char* kErrorLoginFailedReason = "com.facebook.sdk:ErrorLoginFailedReason";
inline constexpr const char* kErrorLoginFailedReasonUserCancelledValue = "com.facebook.sdk:UserLoginCancelled";
inline constexpr const char* kErrorLoginFailedReasonDeniedValue = "com.facebook.sdk:LoginFailed";
// Error codes.
enum : long
{
    kErrorLoginFailedOrCancelled = 2,
    kErrorRequestConnectionApi = 5, // a Graph reply with an error, or one that is not JSON
    kErrorDialog = 7,
    kErrorHTTP = 8, // the transfer failed
};

// The page address a login, permission or dialog page reports to.
inline constexpr const char* kRedirectURL = "fbconnect://success";
inline constexpr const char* kCancelURL = "fbconnect://cancel";

struct AccessTokenData
{
    std::string accessToken;
    std::vector<std::string> permissions;
};

// The web domain, the login and dialog host ("m." + domain) and the Graph host ("graph." + domain).
std::string WebDomain();
std::string PageBase();
std::string GraphBase();
// The information dictionary's "FacebookAppID" ("" when absent or not a text).
std::string ConfiguredAppID();

class Session : public std::enable_shared_from_this<Session>
{
public:
    using Handler = std::function<void(const std::shared_ptr<Session>& session, SessionState state,
                                       const std::optional<NSError>& error)>;
    using PermissionHandler =
        std::function<void(const std::shared_ptr<Session>& session, const std::optional<NSError>& error)>;

    // A session for the app id with the permissions; with the token cache, a cached token of that
    // app is loaded (state CreatedTokenLoaded).
    Session(std::string appID, std::vector<std::string> permissions, DefaultAudience audience, bool useTokenCache);

    // The active session: made on first use for the configured app id with the cache.
    static std::shared_ptr<Session> activeSession();
    static void setActiveSession(std::shared_ptr<Session> session);
    // Opens the active session with the read permissions: from the token cache at once (answers
    // true, the handler called with Open before it returns); else, with `allowLoginUI`, through the
    // login (answers false; the handler hears the outcome later); else answers false and nothing
    // is called.
    static bool openActiveSessionWithReadPermissions(const std::vector<std::string>& permissions, bool allowLoginUI,
                                                     Handler handler);
    // Asks the system to renew its stored Facebook credentials: there are none here.
    static void renewSystemCredentials() {}

    // Opens: a loaded token opens at once; otherwise the web login. The handler hears every state
    // of this open (Open, or ClosedLoginFailed with the error) and, later, Closed when it closes.
    void openWithBehavior(LoginBehavior behavior, Handler handler);
    bool isOpen() const { return m_State == SessionState::Open || m_State == SessionState::OpenTokenExtended; }
    SessionState state() const { return m_State; }
    const std::optional<AccessTokenData>& accessTokenData() const { return m_Token; }
    const std::string& appID() const { return m_AppID; }
    const std::vector<std::string>& permissions() const { return m_Permissions; }
    // Closes, keeping the cached token; with clearing, the token and its cache entry go too.
    void close();
    void closeAndClearTokenInformation();
    // Asks for more permissions through the permission page; granted ones join the token's.
    void requestNewPublishPermissions(const std::vector<std::string>& permissions, DefaultAudience audience,
                                      PermissionHandler handler);

    // Tests: no active session (the cache stays in the keychain).
    static void resetForTests();

private:
    void opened(AccessTokenData token);
    void failed(const NSError& error);
    void report(const std::optional<NSError>& error);

    std::string m_AppID;
    std::vector<std::string> m_Permissions;
    DefaultAudience m_Audience;
    bool m_UseCache;
    SessionState m_State = SessionState::Created;
    std::optional<AccessTokenData> m_Token;
    Handler m_Handler;
};

// Where the app hands its activation and the URLs it is asked to open.
namespace AppCall
{
// Nothing pends across an app switch here (the login never leaves the app).
void handleDidBecomeActive();
// Consumes "fb<app id>://..." addresses (an answer of the Facebook app): none are expected here,
// so the URL is consumed and nothing follows.
bool handleOpenURL(const std::string& url, const std::string& sourceApplication);
} // namespace AppCall

// Graph requests on the active session: the result is the reply's JSON value (a dictionary, an
// array, ...), or none with the error.
namespace Request
{
using Handler = std::function<void(const std::optional<std::any>& result, const std::optional<NSError>& error)>;
// "/me".
void startForMe(Handler handler);
// `path` (with or without its own query), the parameters (texts as they are, other values as JSON)
// and the HTTP method ("GET": in the query; otherwise a form body).
void startWithGraphPath(const std::string& path, const std::optional<NSDictionary>& parameters,
                        const std::string& method, Handler handler);
} // namespace Request

// The modal dialogs on a session: the page "dialog/feed" or "dialog/apprequests" with the
// parameters; completed with the result URL, or not completed when the person closed it.
namespace WebDialogs
{
using Handler = std::function<void(WebDialogResult result, const std::optional<std::string>& resultURL,
                                   const std::optional<NSError>& error)>;
void presentFeedDialogModally(const std::shared_ptr<Session>& session, const std::optional<NSDictionary>& parameters,
                              Handler handler);
void presentRequestsDialogModally(const std::shared_ptr<Session>& session, const std::optional<std::string>& message,
                                  const std::optional<std::string>& title,
                                  const std::optional<NSDictionary>& parameters, Handler handler);
} // namespace WebDialogs

// Tests: the web page shown by the library now (login, permission or dialog), or null.
UIViewController* ShownPage();
} // namespace fbkit
