#include "platform/smeld/SmeldGooglePlusService.h"

#include <cstdlib>
#include <utility>

#include "platform/smeld/Smeld.h"
#include "platform/smeld/SmeldUtility.h"
#include "platform/smeld/vendor/UIWindow+TopMostViewController.h"
#include "stand-ins/uikit/JSONSerialization.h" // NSNull
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/ViewControllers.h"

namespace
{
// The status bar's height in points, when it is shown.
constexpr double kStatusBarHeight = 20.0;
constexpr const char* kInitialPage =
    "<html><body bgcolor=silver><div align=center>Loading sign-in page...</div></body></html>";

std::string ClientID()
{
    std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle();
    const std::any* value = bundle != nullptr ? bundle->objectForInfoDictionaryKey(kSmeldGooglePlusAppId) : nullptr;
    const std::string* text = value != nullptr ? std::any_cast<std::string>(value) : nullptr;
    return text != nullptr ? *text : std::string();
}

std::string InfoText(const char* key)
{
    std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle();
    const std::any* value = bundle != nullptr ? bundle->objectForInfoDictionaryKey(key) : nullptr;
    return value != nullptr ? AnyStringValue(*value) : std::string();
}

void LogResourceMissing(const std::string& name)
{
    NSLog("SmeldSDKLog: %s", ("Resource file NOT found. : " + name).c_str());
}

std::any Field(const NSDictionary& result, const char* key)
{
    auto it = result.find(key);
    return it != result.end() ? it->second : std::any();
}

// Whether the version text is not lower than `least`, part by part as numbers.
bool VersionAtLeast(const std::string& version, const std::string& least)
{
    const char* a = version.c_str();
    const char* b = least.c_str();
    while (*a != '\0' || *b != '\0')
    {
        char* endA = nullptr;
        char* endB = nullptr;
        const long x = std::strtol(a, &endA, 10);
        const long y = std::strtol(b, &endB, 10);
        if (x != y)
            return x > y;
        a = *endA == '.' ? endA + 1 : endA;
        b = *endB == '.' ? endB + 1 : endB;
        if (endA == a && endB == b && *a == '\0' && *b == '\0')
            break;
        if (*a != '\0' && (*a < '0' || *a > '9'))
            ++a;
        if (*b != '\0' && (*b < '0' || *b > '9'))
            ++b;
    }
    return true;
}

NSError NotAuthorized()
{
    return SmeldMakeError(
        SmeldSDKDomain, kSmeldErrorNotAuthorized,
        {{SmeldExternalSocialServiceReasonKey, std::string(SmeldExternalSocialServiceErrorNotAuthorized)}});
}
} // namespace

// ---- the sign-in wrapper ----

SmeldGPPSignIn& SmeldGPPSignIn::sharedInstance()
{
    static SmeldGPPSignIn signIn;
    return signIn;
}

SmeldGPPSignIn::SmeldGPPSignIn()
{
    configure();
}

void SmeldGPPSignIn::configure()
{
    gppkit::SignIn& library = gppkit::SignIn::sharedInstance();
    library.delegate = [](const std::optional<gppkit::Authentication>& auth, const std::optional<NSError>& error) {
        if (Completion completion = sharedInstance().m_Completion)
            completion(auth, error);
    };
    library.keychainName = ClientID();
    library.clientID = ClientID();
    library.scopes = {gppkit::kScopePlusLogin, gppkit::kScopePlusMe};
    library.shouldFetchGoogleUserEmail = true;
    library.shouldFetchGooglePlusUser = true;
}

void SmeldGPPSignIn::resetForTests()
{
    gppkit::SignIn::resetForTests();
    sharedInstance().m_Completion = nullptr;
    sharedInstance().configure();
}

void SmeldGPPSignIn::authenticate(Completion completion)
{
    m_Completion = std::move(completion);
    gppkit::SignIn::sharedInstance().authenticate();
}

void SmeldGPPSignIn::trySilentAuthentication()
{
    gppkit::SignIn::sharedInstance().trySilentAuthentication();
}

void SmeldGPPSignIn::signOut()
{
    gppkit::SignIn::sharedInstance().signOut();
}

bool SmeldGPPSignIn::isOpenSession() const
{
    return gppkit::SignIn::sharedInstance().authentication().has_value();
}

bool SmeldGPPSignIn::hasAuthInKeychain() const
{
    return gppkit::SignIn::sharedInstance().hasAuthInKeychain();
}

// ---- class level ----

bool SmeldGooglePlusService::isSupportService()
{
    if (ClientID().empty())
        return false;
    std::shared_ptr<NSBundle> bundle = NSBundle::mainBundle();
    if (bundle->pathForResource(gppkit::kResourceBundleName, "bundle").empty())
        LogResourceMissing(std::string(gppkit::kResourceBundleName) + ".bundle");
    if (bundle->pathForResource(gppkit::kSignInViewNibName, "xib").empty() &&
        bundle->pathForResource(gppkit::kSignInViewNibName, "nib").empty())
    {
        LogResourceMissing(gppkit::kSignInViewNibName);
        return false;
    }
    return true;
}

bool SmeldGooglePlusService::isSupportAction(int64_t type)
{
    switch (type)
    {
        case kSmeldSocialActionRequestUserToken:
        case kSmeldSocialActionLogout:
        case kSmeldSocialActionRequestUserProfile:
        case kSmeldSocialActionRequestFriends:
        case kSmeldSocialActionAppActivity:
        case kSmeldSocialActionSocialConnect: return true;
        default: return false;
    }
}

void SmeldGooglePlusService::request(int64_t type, std::optional<NSDictionary> parameters, SmeldCompletion completion)
{
    auto service = std::make_shared<SmeldGooglePlusService>();
    service->setActionType(type);
    service->setParameters(std::move(parameters));
    service->setCompletion(std::move(completion));
    service->request();
}

void SmeldGooglePlusService::closeSession()
{
    if (!isSupportService())
        return;
    gppkit::OAuth2ViewController::removeAuthFromKeychainForName(ClientID());
    SmeldGPPSignIn::sharedInstance().signOut();
}

void SmeldGooglePlusService::applicationDidBecomeActive()
{
    if (isSupportService())
        SmeldGPPSignIn::sharedInstance().trySilentAuthentication();
}

bool SmeldGooglePlusService::applicationHandleOpenURL(const std::optional<std::string>& url,
                                                      const std::optional<std::string>& sourceApplication)
{
    if (!isSupportService() || !url)
        return false;
    return gppkit::SignIn::sharedInstance().handleURL(*url, sourceApplication.value_or(""), std::any());
}

// ---- the request ----

bool SmeldGooglePlusService::isOpenSession() const
{
    return SmeldGPPSignIn::sharedInstance().hasAuthInKeychain();
}

void SmeldGooglePlusService::request()
{
    const int64_t type = actionType();
    if (type == kSmeldSocialActionIsAuthorized || type == kSmeldSocialActionLogout)
    {
        doAction();
        return;
    }
    auto self = std::static_pointer_cast<SmeldGooglePlusService>(shared_from_this());
    const auto signIn = [self] {
        SmeldGPPSignIn::sharedInstance().authenticate(
            [self](const std::optional<gppkit::Authentication>& auth, const std::optional<NSError>& error) {
                self->finishedWithGooglePlusAuth(auth, error);
            });
    };
    if (isOpenSession())
    {
        signIn();
        return;
    }
    openSession([self, signIn](bool success, const SmeldError& error) {
        if (success)
        {
            signIn();
            return;
        }
        const NSError failure = SmeldMakeError(
            error ? error->localizedDescription().c_str() : SmeldSDKDomain, kSmeldErrorAuthenticationFailed,
            {{SmeldExternalSocialServiceReasonKey, std::string(SmeldExternalSocialServiceErrorAuthenticationFailed)}});
        const NSDictionary reply = self->head();
        self->_onClose([self, reply, failure] { self->answer(reply, failure); });
    });
}

void SmeldGooglePlusService::finishedWithGooglePlusAuth(const std::optional<gppkit::Authentication>& auth,
                                                        const std::optional<NSError>& error)
{
    // The wrapper keeps its callback: a later sign-in result of an answered request does nothing.
    if (!completion())
        return;
    m_GoogleAuth = auth;
    if (error)
    {
        answer(responseParseResult(), error);
        return;
    }
    doAction();
}

void SmeldGooglePlusService::openSession(std::function<void(bool success, const SmeldError& error)> callback)
{
    m_GoogleAuth.reset();
    const std::string clientID = ClientID();
    // The page's handler holds the service while the page is up; the page goes (and lets go of
    // the handler) when it is dismissed.
    auto self = std::static_pointer_cast<SmeldGooglePlusService>(shared_from_this());
    std::weak_ptr<SmeldGooglePlusService> weak = self;
    const std::string scope = std::string(gppkit::kScopePlusMe) + " " + gppkit::kScopePlusLogin;
    m_GoogleAuthWebView = std::make_shared<gppkit::OAuth2ViewController>(
        scope, clientID, std::string(), clientID,
        [self, callback, clientID](gppkit::OAuth2ViewController& controller,
                                   const std::optional<gppkit::Authentication>& auth,
                                   const std::optional<NSError>& error) {
            self->m_GoogleAuth = auth;
            if (auth)
                gppkit::OAuth2ViewController::saveParamsToKeychainForName(clientID, *auth);
            if (!error)
            {
                if (controller.presentingViewController() != nullptr)
                    controller.dismissViewControllerAnimated(true, [self, callback] {
                        DispatchAsyncMain([self, callback] {
                            self->m_GoogleAuthWebView.reset();
                            if (callback)
                                callback(true, std::nullopt);
                        });
                    });
                return;
            }
            // The page stays up; the request's failure closes it.
            if (callback)
                callback(false, error);
        });
    m_GoogleAuthWebView->additionalAuthorizationParameters["hl"] = SmeldUtility::getSystemLanguage();
    m_GoogleAuthWebView->initialHTMLString = kInitialPage;

    // The close button over the page's top right corner.
    UIView* view = m_GoogleAuthWebView->view();
    m_CloseButton = UIButton::buttonWithType(UIButtonTypeCustom);
    std::shared_ptr<UIImage> image = UIImage::imageWithContentsOfFile(SmeldUtility::getSmeldCloseImage());
    const double s = SmeldUtility::displayScale();
    const double w = image != nullptr ? image->size().width / s : 0.0;
    const double h = image != nullptr ? image->size().height / s : 0.0;
    UIApplication* app = UIApplication::sharedApplication();
    const double y = app != nullptr && !app->isStatusBarHidden() ? kStatusBarHeight : 0.0;
    m_CloseButton->setImage(image);
    m_CloseButton->setFrame(CGRect{{view->bounds().size.width - w, y}, {w, h}});
    m_CloseButton->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleBottomMargin);
    m_CloseButton->addTarget(
        [weak] {
            if (std::shared_ptr<SmeldGooglePlusService> self = weak.lock())
                self->_onClose();
        },
        UIControlEventTouchUpInside);
    view->addSubview(m_CloseButton);

    UIViewController* top = SmeldUtility::getTopMostViewController();
    if (top == nullptr)
    {
        if (callback)
            callback(false, SmeldMakeError(SmeldSDKDomain, kSmeldErrorAuthenticationFailed, {}));
        return;
    }
    top->presentViewController(m_GoogleAuthWebView, true, nullptr);
}

void SmeldGooglePlusService::_onClose()
{
    auto self = std::static_pointer_cast<SmeldGooglePlusService>(shared_from_this());
    const NSDictionary reply = head();
    const NSError error = SmeldMakeError(
        SmeldSDKDomain, kSmeldErrorUserCancelled,
        {{SmeldExternalSocialServiceReasonKey, std::string(SmeldExternalSocialServiceErrorUserCancelled)}});
    _onClose([self, reply, error] { self->answer(reply, error); });
}

void SmeldGooglePlusService::_onClose(std::function<void()> then)
{
    // Without a page up, the request still answers (once).
    if (m_GoogleAuthWebView == nullptr || m_GoogleAuthWebView->presentingViewController() == nullptr)
    {
        m_GoogleAuthWebView.reset();
        if (then)
            then();
        return;
    }
    auto self = std::static_pointer_cast<SmeldGooglePlusService>(shared_from_this());
    m_GoogleAuthWebView->dismissViewControllerAnimated(true, [self, then] {
        DispatchAsyncMain([self, then] {
            self->m_GoogleAuthWebView.reset();
            if (then)
                then();
        });
    });
}

// ---- actions ----

void SmeldGooglePlusService::requestIsAuthorized()
{
    NSDictionary reply = responseParseResult();
    reply[kSmeldFieldIsAuthorized] = SmeldGPPSignIn::sharedInstance().hasAuthInKeychain();
    answer(reply, std::nullopt);
}

void SmeldGooglePlusService::requestUserToken()
{
    NSDictionary reply = responseParseResult();
    if (!isOpenSession())
    {
        answer(reply, NotAuthorized());
        return;
    }
    if (m_GoogleAuth && !m_GoogleAuth->accessToken.empty())
        reply[kSmeldFieldToken] = m_GoogleAuth->accessToken;
    answer(reply, std::nullopt);
}

void SmeldGooglePlusService::requestLogout()
{
    NSDictionary reply = responseParseResult();
    if (SmeldGPPSignIn::sharedInstance().hasAuthInKeychain())
    {
        closeSession();
        reply[kSmeldFieldResult] = 1L;
        answer(reply, std::nullopt);
        return;
    }
    answer(reply, NotAuthorized());
}

void SmeldGooglePlusService::requestUserMe()
{
    auto self = std::static_pointer_cast<SmeldGooglePlusService>(shared_from_this());
    gppkit::People::get(m_GoogleAuth.value_or(gppkit::Authentication{}), "me",
                        [self](const std::optional<NSDictionary>& person, const std::optional<NSError>& error) {
                            self->answer(self->responseUserMe(person.value_or(NSDictionary{})), error);
                        });
}

SmeldReply SmeldGooglePlusService::responseUserMe(const NSDictionary& result)
{
    NSDictionary reply = responseParseResult();
    reply[kSmeldFieldUid] = SmeldUtility::resultValueParse(Field(result, "id"));
    reply[kSmeldFieldEmail] =
        m_GoogleAuth ? std::any(m_GoogleAuth->userEmail) : SmeldUtility::resultValueParse(std::any());
    reply[kSmeldFieldBirthday] = SmeldUtility::resultValueParse(Field(result, "birthday"));
    reply[kSmeldFieldGender] = SmeldUtility::resultValueParse(Field(result, "gender"));
    reply[kSmeldFieldCountry] = NSNull{};
    reply[kSmeldFieldLanguage] = SmeldUtility::resultValueParse(Field(result, "language"));
    reply[kSmeldFieldScreenName] = SmeldUtility::resultValueParse(Field(result, "displayName"));
    reply[kSmeldFieldUsername] = SmeldUtility::resultValueParse(Field(result, "nickname"));
    reply[kSmeldFieldSecondEmail] = NSNull{};
    reply[kSmeldFieldBio] = SmeldUtility::resultValueParse(Field(result, "tagline"));
    if (m_GoogleAuth && !m_GoogleAuth->accessToken.empty())
        reply[kSmeldFieldToken] = m_GoogleAuth->accessToken;
    return reply;
}

void SmeldGooglePlusService::requestFriends()
{
    auto self = std::static_pointer_cast<SmeldGooglePlusService>(shared_from_this());
    gppkit::People::list(m_GoogleAuth.value_or(gppkit::Authentication{}), "me", "visible",
                         [self](const std::optional<NSDictionary>& people, const std::optional<NSError>& error) {
                             self->answer(self->responseFriends(people.value_or(NSDictionary{})), error);
                         });
}

SmeldReply SmeldGooglePlusService::responseFriends(const NSDictionary& result)
{
    NSDictionary reply = responseParseResult();
    NSArray friends;
    auto items = result.find("items");
    if (items != result.end())
        if (const NSArray* list = std::any_cast<NSArray>(&items->second))
            for (const std::any& entry : *list)
                if (const NSDictionary* person = std::any_cast<NSDictionary>(&entry))
                    if (person->count("id"))
                        friends.push_back(person->at("id"));
    reply[kSmeldFieldFriends] = friends;
    return reply;
}

void SmeldGooglePlusService::requestShareAppActivity()
{
    const std::string link =
        "http://" + InfoText("SmeldMobileWebHost") + "/link/store?appid=" + InfoText("CFBundleIdentifier");
    gppkit::ShareDialog& dialog = gppkit::ShareDialog::nativeShareDialog();
    auto self = std::static_pointer_cast<SmeldGooglePlusService>(shared_from_this());
    // The dialog holds the service until the person is done with it.
    dialog.delegate = [self](bool shared) { self->answer(self->responseAppActivity(shared), std::nullopt); };
    if (parameters() && parameters()->count("text"))
        dialog.setPrefillText(AnyStringValue(parameters()->at("text")));
    dialog.setURLToShare(link);
    if (VersionAtLeast(UIDevice::currentDevice()->systemVersion(), "6.0"))
        dialog.setCallToActionButton("INVITE", link, std::string());
    dialog.open();
}

SmeldReply SmeldGooglePlusService::responseAppActivity(bool success)
{
    NSDictionary reply = responseParseResult();
    reply[kSmeldFieldResult] = success;
    return reply;
}

void SmeldGooglePlusService::requestSocialConnect()
{
    // Unlike Facebook's, no app id goes.
    NSDictionary parameters{{kSmeldFieldServiceType, serviceName()}};
    if (m_GoogleAuth)
        parameters[kSmeldFieldToken] = m_GoogleAuth->accessToken;
    connectToPlatform(std::move(parameters));
}
