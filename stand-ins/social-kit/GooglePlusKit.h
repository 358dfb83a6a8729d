#pragma once
// The Google+ client library the account platform's Google+ service sits on, headless and small:
// the shared sign-in object (its saved sign-in a keychain item named by the caller), the OAuth 2
// web sign-in view controller, the people requests and the share dialog.
//
// Hosts: the sign-in page is on "accounts.<domain>" and the people API and share page on
// "plus.<domain>", the domain being the information dictionary's "GooglePlusWebDomain"
// ("google.com" when absent). The sign-in page reports by navigating to "gppsignin://success" with
// "access_token" and "email" in its fragment, or "error" in its query; the share page to
// "gppshare://done?shared=1" (or shared=0), or "gppshare://cancel".
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stand-ins/uikit/Foundation.h" // NSDictionary
#include "stand-ins/uikit/UIKit.h"      // NSError, UIViewController

class UIWebView;

namespace gppkit
{
inline constexpr const char* kErrorDomain = "com.google.GTMOAuth2";
inline constexpr const char* kScopePlusLogin = "https://www.googleapis.com/auth/plus.login";
inline constexpr const char* kScopePlusMe = "https://www.googleapis.com/auth/plus.me";
// The resource bundle and the sign-in view's interface file an app links with the library.
inline constexpr const char* kResourceBundleName = "GooglePlus";
inline constexpr const char* kSignInViewNibName = "GTMOAuth2ViewTouch";

std::string WebDomain();
std::string AccountsBase();
std::string PlusBase();

// One sign-in: the access token and the user's e-mail address.
struct Authentication
{
    std::string accessToken;
    std::string userEmail;
};

class SignIn
{
public:
    using Delegate =
        std::function<void(const std::optional<Authentication>& auth, const std::optional<NSError>& error)>;
    static SignIn& sharedInstance();

    std::string clientID;
    std::string keychainName;
    std::vector<std::string> scopes;
    bool shouldFetchGoogleUserEmail = false;
    bool shouldFetchGooglePlusUser = false;
    // Hears every sign-in result.
    Delegate delegate;

    // The saved sign-in, when there is one, signs in (the result follows on the main queue);
    // without one, the sign-in page is shown.
    void authenticate();
    // The saved sign-in signs in; without one nothing happens.
    void trySilentAuthentication();
    void signOut() { m_Current.reset(); }
    const std::optional<Authentication>& authentication() const { return m_Current; }
    bool hasAuthInKeychain() const;
    // Consumes the app's sign-in callback addresses ("<bundle id>:/oauth2callback...").
    bool handleURL(const std::string& url, const std::string& sourceApplication, const std::any& annotation);

    // Tests: forgets the configuration and the current sign-in (the keychain stays).
    static void resetForTests();

private:
    void deliver(const std::optional<Authentication>& auth, const std::optional<NSError>& error);
    std::optional<Authentication> m_Current;
};

// The OAuth 2 web sign-in page as a view controller: shows `initialHTMLString`, then the sign-in
// page; the handler hears the outcome once (the controller stays up; its presenter dismisses it).
class OAuth2ViewController : public UIViewController
{
    KESTO_OBJC_CLASS(OAuth2ViewController, UIViewController)
public:
    using Handler = std::function<void(OAuth2ViewController& controller, const std::optional<Authentication>& auth,
                                       const std::optional<NSError>& error)>;
    OAuth2ViewController() = default;
    OAuth2ViewController(std::string scope, std::string clientID, std::string clientSecret, std::string keychainName,
                         Handler handler);
    ~OAuth2ViewController() override;

    std::map<std::string, std::string> additionalAuthorizationParameters;
    std::string initialHTMLString;

    void viewDidAppear(bool animated) override;
    // The web view of the page (a test reaches its links through it).
    UIWebView* webView() const { return m_Web.get(); }

    static bool saveParamsToKeychainForName(const std::string& name, const Authentication& auth);
    static bool removeAuthFromKeychainForName(const std::string& name);
    static std::optional<Authentication> authForGoogleFromKeychainForName(const std::string& name);

private:
    struct Delegate;
    void finished(const std::optional<std::string>& reported);

    std::string m_Scope, m_ClientID, m_KeychainName;
    Handler m_Handler;
    std::shared_ptr<UIWebView> m_Web;
    std::shared_ptr<Delegate> m_Delegate;
    bool m_Started = false;
};

// The people API with a sign-in as its authorizer.
namespace People
{
using Handler = std::function<void(const std::optional<NSDictionary>& object, const std::optional<NSError>& error)>;
void get(const Authentication& authorizer, const std::string& userID, Handler handler);
void list(const Authentication& authorizer, const std::string& userID, const std::string& collection, Handler handler);
} // namespace People

// The native share dialog: a page with the text, the address and the call-to-action button.
class ShareDialog
{
public:
    using Delegate = std::function<void(bool shared)>;
    static ShareDialog& nativeShareDialog();
    void setPrefillText(const std::string& text) { m_Text = text; }
    void setURLToShare(const std::string& url) { m_URL = url; }
    void setCallToActionButton(const std::string& label, const std::string& url, const std::string& deepLinkID);
    Delegate delegate;
    // Opens the share page; the delegate hears whether the person shared.
    bool open();
    // What the next open sends.
    const std::string& prefillText() const { return m_Text; }
    const std::string& urlToShare() const { return m_URL; }
    const std::string& callToActionLabel() const { return m_Label; }

private:
    std::string m_Text, m_URL, m_Label, m_ActionURL;
};
} // namespace gppkit
