#pragma once
// The Google+ service (service type 2, "googleplus") over the Google+ client library
// (stand-ins/social-kit): signed in means a saved sign-in in the keychain item named after the
// client id. A request that needs the network signs in first, silently from the keychain when it
// can, else through the web sign-in page with its close button. Supported: 2, 3, 4, 5, 7, 15;
// type 1 is answered when it comes (the dialog bridge asks it) though the service does not list it.
//
// Each request answers once: the shared sign-in object's later results (a silent sign-in at the
// app's activation, say) reach nobody once the request has answered.
#include <memory>
#include <optional>
#include <string>

#include "platform/smeld/SmeldExternalSocialService.h"
#include "stand-ins/social-kit/GooglePlusKit.h"

class UIButton;

inline constexpr const char* kSmeldGooglePlusAppId = "GooglePlusClientID";

// The module's wrapper of the library's shared sign-in object: its result goes to one callback.
class SmeldGPPSignIn
{
public:
    using Completion =
        std::function<void(const std::optional<gppkit::Authentication>& auth, const std::optional<NSError>& error)>;
    static SmeldGPPSignIn& sharedInstance();
    void authenticate(Completion completion);
    void trySilentAuthentication();
    void signOut();
    bool isOpenSession() const;
    bool hasAuthInKeychain() const;
    // Tests: configures the library again from the settings.
    static void resetForTests();

private:
    SmeldGPPSignIn();
    void configure();
    Completion m_Completion;
};

class SmeldGooglePlusService : public SmeldExternalSocialService
{
public:
    static bool isSupportService();
    static bool isSupportAction(int64_t type);
    static void request(int64_t type, std::optional<NSDictionary> parameters, SmeldCompletion completion);
    static void closeSession();
    static void applicationDidBecomeActive();
    static bool applicationHandleOpenURL(const std::optional<std::string>& url,
                                         const std::optional<std::string>& sourceApplication);

    std::string serviceName() const override { return "googleplus"; }
    bool isOpenSession() const override;
    void openSession(std::function<void(bool success, const SmeldError& error)> callback) override;
    void request() override;
    // The close button of the sign-in page, and closing the page before `then` runs.
    void _onClose();
    void _onClose(std::function<void()> then);
    void finishedWithGooglePlusAuth(const std::optional<gppkit::Authentication>& auth,
                                    const std::optional<NSError>& error);

    void requestIsAuthorized() override;
    void requestUserToken() override;
    void requestLogout() override;
    void requestUserMe() override;
    void requestFriends() override;
    void requestShareAppActivity() override;
    void requestSocialConnect() override;
    SmeldReply responseUserMe(const NSDictionary& result) override;
    SmeldReply responseFriends(const NSDictionary& result) override;
    SmeldReply responseAppActivity(bool success) override;

    gppkit::OAuth2ViewController* googleAuthWebView() const { return m_GoogleAuthWebView.get(); }
    UIButton* closeButton() const { return m_CloseButton.get(); }

private:
    std::shared_ptr<gppkit::OAuth2ViewController> m_GoogleAuthWebView;
    std::optional<gppkit::Authentication> m_GoogleAuth;
    std::shared_ptr<UIButton> m_CloseButton;
};
