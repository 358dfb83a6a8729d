#include "stand-ins/social-kit/GooglePlusKit.h"

#include <utility>

#include "stand-ins/social-kit/SocialPages.h"
#include "stand-ins/uikit/JSONSerialization.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/Security.h"
#include "stand-ins/uikit/URLLoading.h" // NSLocalizedDescriptionKey
#include "stand-ins/uikit/WebView.h"

namespace gppkit
{
namespace
{
constexpr const char* kKeychainService = "socialkit.googleplus";
constexpr const char* kSignInReport = "gppsignin://";
constexpr const char* kShareReport = "gppshare://";

std::string InfoText(const char* key)
{
    std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle();
    const std::any* value = bundle != nullptr ? bundle->objectForInfoDictionaryKey(key) : nullptr;
    return value != nullptr ? AnyStringValue(*value) : std::string();
}

NSDictionary KeychainQuery(const std::string& name)
{
    return {{kSecClass, std::string(kSecClassGenericPassword)},
            {kSecAttrService, std::string(kKeychainService)},
            {kSecAttrAccount, name}};
}

NSError MakeError(long code, const std::string& description)
{
    NSError error;
    error.domain = kErrorDomain;
    error.code = code;
    error.userInfo[NSLocalizedDescriptionKey] = description;
    return error;
}

void PeopleRequest(const Authentication& authorizer, const std::string& path, People::Handler handler)
{
    socialkit::Fetch(PlusBase() + path, "GET", std::string(),
                     [handler](int status, const std::string& body, const std::optional<NSError>& failure) {
                         if (!handler)
                             return;
                         if (failure)
                         {
                             handler(std::nullopt, *failure);
                             return;
                         }
                         std::optional<std::any> value = NSJSONSerialization::JSONObjectWithString(body, nullptr);
                         const NSDictionary* object = value ? std::any_cast<NSDictionary>(&*value) : nullptr;
                         if (object == nullptr)
                         {
                             handler(std::nullopt, MakeError(-1, "The people reply is not a JSON object."));
                             return;
                         }
                         if (status != 200 || object->count("error"))
                         {
                             std::string message = "The people request failed.";
                             if (const NSDictionary* error = object->count("error")
                                                                 ? std::any_cast<NSDictionary>(&object->at("error"))
                                                                 : nullptr)
                                 if (error->count("message"))
                                     message = AnyStringValue(error->at("message"));
                             handler(std::nullopt, MakeError(status, message));
                             return;
                         }
                         handler(*object, std::nullopt);
                     },
                     {{"Authorization", "Bearer " + authorizer.accessToken}});
}
} // namespace

std::string WebDomain()
{
    const std::string domain = InfoText("GooglePlusWebDomain");
    return domain.empty() ? "google.com" : domain;
}

std::string AccountsBase()
{
    return "https://accounts." + WebDomain();
}

std::string PlusBase()
{
    return "https://plus." + WebDomain();
}

// ---- sign-in ----

SignIn& SignIn::sharedInstance()
{
    static SignIn signIn;
    return signIn;
}

void SignIn::resetForTests()
{
    sharedInstance() = SignIn();
}

bool SignIn::hasAuthInKeychain() const
{
    return OAuth2ViewController::authForGoogleFromKeychainForName(keychainName).has_value();
}

void SignIn::deliver(const std::optional<Authentication>& auth, const std::optional<NSError>& error)
{
    if (auth)
        m_Current = auth;
    if (Delegate callback = delegate)
        callback(auth, error);
}

void SignIn::trySilentAuthentication()
{
    std::optional<Authentication> saved = OAuth2ViewController::authForGoogleFromKeychainForName(keychainName);
    if (!saved)
        return;
    DispatchAsyncMain([saved] { sharedInstance().deliver(saved, std::nullopt); });
}

void SignIn::authenticate()
{
    if (hasAuthInKeychain())
    {
        trySilentAuthentication();
        return;
    }
    // No saved sign-in: the sign-in page, over whatever is shown.
    std::string scope;
    for (const std::string& s : scopes)
        scope += (scope.empty() ? "" : " ") + s;
    const std::string name = keychainName;
    const std::string address = AccountsBase() + "/o/oauth2/auth?client_id=" + socialkit::PercentEncoded(clientID) +
                                "&scope=" + socialkit::PercentEncoded(scope) + "&response_type=token";
    socialkit::ShowPage(address, kSignInReport, [name](const std::optional<std::string>& reported) {
        if (!reported)
        {
            sharedInstance().deliver(std::nullopt, MakeError(-1000, "The sign-in was cancelled."));
            return;
        }
        const NSDictionary result = socialkit::ResultParameters(*reported);
        if (!result.count("access_token"))
        {
            sharedInstance().deliver(std::nullopt, MakeError(-1001, "The sign-in failed."));
            return;
        }
        Authentication auth{AnyStringValue(result.at("access_token")),
                            result.count("email") ? AnyStringValue(result.at("email")) : std::string()};
        OAuth2ViewController::saveParamsToKeychainForName(name, auth);
        sharedInstance().deliver(auth, std::nullopt);
    });
}

bool SignIn::handleURL(const std::string& url, const std::string&, const std::any&)
{
    return url.find(":/oauth2callback") != std::string::npos;
}

// ---- the web sign-in view ----

struct OAuth2ViewController::Delegate : UIWebViewDelegate
{
    explicit Delegate(OAuth2ViewController& c) : controller(c) {}
    bool webViewShouldStartLoadWithRequest(UIWebView&, const NSMutableURLRequest& request,
                                           UIWebViewNavigationType) override
    {
        const std::string address = request.URL() != nullptr ? request.URL()->absoluteString() : std::string();
        if (address.rfind(kSignInReport, 0) != 0)
            return true;
        controller.finished(address);
        return false;
    }
    void webViewDidFailLoadWithError(UIWebView&, const NSError& error) override
    {
        if (error.code != WebKitErrorFrameLoadInterrupted)
            controller.finished(std::nullopt);
    }
    OAuth2ViewController& controller;
};

OAuth2ViewController::OAuth2ViewController(std::string scope, std::string clientID, std::string,
                                           std::string keychainName, Handler handler)
    : m_Scope(std::move(scope)), m_ClientID(std::move(clientID)), m_KeychainName(std::move(keychainName)),
      m_Handler(std::move(handler)), m_Delegate(std::make_shared<Delegate>(*this))
{
}

OAuth2ViewController::~OAuth2ViewController()
{
    if (m_Web != nullptr)
        m_Web->setDelegate(nullptr);
}

void OAuth2ViewController::viewDidAppear(bool)
{
    if (m_Started)
        return;
    m_Started = true;
    m_Web = std::make_shared<UIWebView>(view()->bounds());
    view()->addSubview(m_Web);
    m_Web->setDelegate(m_Delegate.get());
    std::string address = AccountsBase() + "/o/oauth2/auth?client_id=" + socialkit::PercentEncoded(m_ClientID) +
                          "&scope=" + socialkit::PercentEncoded(m_Scope) + "&response_type=token";
    for (const auto& [key, value] : additionalAuthorizationParameters)
        address += "&" + socialkit::PercentEncoded(key) + "=" + socialkit::PercentEncoded(value);
    if (!initialHTMLString.empty())
        m_Web->loadHTMLString(initialHTMLString, std::nullopt);
    m_Web->loadRequest(NSMutableURLRequest(NSURL::URLWithString(address)));
}

void OAuth2ViewController::finished(const std::optional<std::string>& reported)
{
    Handler handler = std::move(m_Handler);
    m_Handler = nullptr;
    if (!handler)
        return;
    if (!reported)
    {
        handler(*this, std::nullopt, MakeError(-1002, "The sign-in page could not be loaded."));
        return;
    }
    const NSDictionary result = socialkit::ResultParameters(*reported);
    if (!result.count("access_token"))
    {
        const std::string reason = result.count("error") ? AnyStringValue(result.at("error")) : "unknown";
        handler(*this, std::nullopt, MakeError(-1001, "The sign-in failed: " + reason));
        return;
    }
    handler(*this,
            Authentication{AnyStringValue(result.at("access_token")),
                           result.count("email") ? AnyStringValue(result.at("email")) : std::string()},
            std::nullopt);
}

bool OAuth2ViewController::saveParamsToKeychainForName(const std::string& name, const Authentication& auth)
{
    const std::string text =
        NSJSONSerialization::dataWithJSONObject(NSDictionary{{"token", auth.accessToken}, {"email", auth.userEmail}})
            .value_or("{}");
    SecItemDelete(KeychainQuery(name));
    NSDictionary item = KeychainQuery(name);
    item[kSecValueData] = text;
    item[kSecAttrAccessible] = std::string(kSecAttrAccessibleAfterFirstUnlock);
    return SecItemAdd(item, nullptr) == 0;
}

bool OAuth2ViewController::removeAuthFromKeychainForName(const std::string& name)
{
    return SecItemDelete(KeychainQuery(name)) == 0;
}

std::optional<Authentication> OAuth2ViewController::authForGoogleFromKeychainForName(const std::string& name)
{
    NSDictionary query = KeychainQuery(name);
    query[kSecReturnData] = true;
    std::any data;
    if (name.empty() || SecItemCopyMatching(query, &data) != 0)
        return std::nullopt;
    std::optional<std::any> parsed = NSJSONSerialization::JSONObjectWithString(AnyStringValue(data), nullptr);
    const NSDictionary* fields = parsed ? std::any_cast<NSDictionary>(&*parsed) : nullptr;
    if (fields == nullptr || !fields->count("token") || AnyStringValue(fields->at("token")).empty())
        return std::nullopt;
    return Authentication{AnyStringValue(fields->at("token")),
                          fields->count("email") ? AnyStringValue(fields->at("email")) : std::string()};
}

// ---- people ----

void People::get(const Authentication& authorizer, const std::string& userID, Handler handler)
{
    PeopleRequest(authorizer, "/plus/v1/people/" + socialkit::PercentEncoded(userID), std::move(handler));
}

void People::list(const Authentication& authorizer, const std::string& userID, const std::string& collection,
                  Handler handler)
{
    PeopleRequest(authorizer,
                  "/plus/v1/people/" + socialkit::PercentEncoded(userID) + "/people/" +
                      socialkit::PercentEncoded(collection),
                  std::move(handler));
}

// ---- sharing ----

ShareDialog& ShareDialog::nativeShareDialog()
{
    static ShareDialog dialog;
    return dialog;
}

void ShareDialog::setCallToActionButton(const std::string& label, const std::string& url, const std::string&)
{
    m_Label = label;
    m_ActionURL = url;
}

bool ShareDialog::open()
{
    std::vector<std::pair<std::string, std::string>> fields{{"url", m_URL}, {"text", m_Text}};
    if (!m_Label.empty())
    {
        fields.emplace_back("cta_label", m_Label);
        fields.emplace_back("cta_url", m_ActionURL);
    }
    Delegate callback = delegate;
    // A dialog is set up for one share.
    m_Text.clear();
    m_URL.clear();
    m_Label.clear();
    m_ActionURL.clear();
    socialkit::ShowPage(PlusBase() + "/share?" + socialkit::FormEncoded(fields), kShareReport,
                        [callback](const std::optional<std::string>& reported) {
                            const bool shared =
                                reported && socialkit::ResultParameters(*reported).count("shared") &&
                                AnyStringValue(socialkit::ResultParameters(*reported).at("shared")) == "1";
                            if (callback)
                                callback(shared);
                        });
    return true;
}
} // namespace gppkit
