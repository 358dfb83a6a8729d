#pragma once
// The full-screen web view in which the platform shows its pages: login ("auth"), logout
// ("auth/logout_proc"), the guest's candidate uid ("guest") and binding ("guest/bind/<g>/<c>"),
// and the game's pages. Pages talk back by navigating to "qeldovra" URLs, which the dialog never
// loads but hands to its action bridge (SmeldDialogAction.cpp). A hidden dialog loads without
// showing anything and presents itself once a page has finished, so a page that answers at once
// by a redirect is never seen. When it ends, the dialog reports once to its delegate.
#include <memory>
#include <optional>
#include <string>

#include "platform/smeld/SmeldDefines.h"
#include "stand-ins/uikit/MediaPicking.h"
#include "stand-ins/uikit/WebView.h"

class SmeldDialog;
class SmeldLocalUser;
class UIActivityIndicatorView;
class UIButton;

inline constexpr double kTopBarHeight = 5.0;
inline constexpr double kTimeoutInternal = 30.0;
inline constexpr const char* kSmeldDialogPathAuth = "auth";
inline constexpr const char* kSmeldDialogPathLogout = "logout";
inline constexpr const char* kSmeldDialogPathGuestAcquireUid = "guest/acquire_uid";
inline constexpr const char* kSmeldDialogPathGuestBind = "guest/bind";
inline constexpr const char* kSmeldDialogPathDefault = "dialog";
// The reason text when nothing can present a dialog.
inline constexpr const char* kSmeldDialogNoPresenter = "SmeldDialog: Not found TopMostViewController";

class SmeldDialogDelegate
{
public:
    virtual ~SmeldDialogDelegate() = default;
    virtual void dialogDidDismiss(SmeldDialog& dialog, const NSDictionary& result, const SmeldError& error) = 0;
    virtual void dialogDidLoginSuccess(SmeldDialog& dialog, const std::shared_ptr<SmeldLocalUser>& user) = 0;
    virtual void didLogoutDialog(SmeldDialog& dialog) = 0;
};

class SmeldDialog : public UIViewController,
                    public UIWebViewDelegate,
                    public UIImagePickerControllerDelegate,
                    public MFMessageComposeViewControllerDelegate
{
    KESTO_OBJC_CLASS(SmeldDialog, UIViewController)
public:
    static std::shared_ptr<SmeldDialog> dialog(const std::string& serverBaseURL, const std::string& subPath,
                                               bool isViewVisibleMode, SmeldCompletion completion);
    SmeldDialog(std::string serverBaseURL, std::string subPath, bool isViewVisibleMode, SmeldCompletion completion);
    ~SmeldDialog() override;

    void show();
    bool prefersStatusBarHidden() const { return true; }
    // The close button's action.
    void _onClose();

    // Web view delegate.
    bool webViewShouldStartLoadWithRequest(UIWebView&, const NSMutableURLRequest& request,
                                           UIWebViewNavigationType type) override;
    void webViewDidStartLoad(UIWebView&) override;
    void webViewDidFinishLoad(UIWebView&) override;
    void webViewDidFailLoadWithError(UIWebView&, const NSError& error) override;
    // Picker and composer delegates (the bridge's picture and SMS actions).
    void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController&,
                                                            const NSDictionary& info) override;
    void imagePickerControllerDidCancel(UIImagePickerController&) override;
    void messageComposeViewControllerDidFinishWithResult(MFMessageComposeViewController&,
                                                         MessageComposeResult) override;

    // The action bridge: runs the action of a "qeldovra" URL with its query parameters.
    void handleAction(const std::string& url, const std::optional<NSDictionary>& parameters);

    std::string _getTypeFromSubPath() const;

    std::shared_ptr<SmeldDialogDelegate> delegate() const { return m_Delegate.lock(); }
    void setDelegate(std::weak_ptr<SmeldDialogDelegate> delegate) { m_Delegate = std::move(delegate); }
    UIWebView* webView() const { return m_WebView.get(); }
    UIButton* closeButton() const { return m_CloseButton.get(); }
    UIActivityIndicatorView* indicator() const { return m_Indicator.get(); }
    const std::string& serverBaseURL() const { return m_ServerBaseURL; }
    const std::string& subPath() const { return m_SubPath; }
    bool isViewVisibleMode() const { return m_IsViewVisibleMode; }
    const SmeldCompletion& completion() const { return m_Completion; }
    const SmeldError& error() const { return m_Error; }
    void setError(SmeldError error) { m_Error = std::move(error); }
    const std::string& requestURL() const { return m_RequestURL; }
    const std::optional<NSDictionary>& responseResult() const { return m_ResponseResult; }
    UIPopoverController* galleryPopoverController() const { return m_GalleryPopover.get(); }
    // The picker or composer the dialog presented last (tests play the user's side on it).
    UIViewController* presentedTool() const { return presentedViewController(); }

private:
    void _initSubViews();
    void _loadURL();
    void _showIndicator();
    void _hideIndicator();
    void _showWebView();
    void _dismiss();
    void _runCompletion();
    void _dismissModalViewController();

    // Bridge actions.
    void _handleLaunchAppScheme(const NSDictionary& p);
    void _handleSendSMSScheme(const NSDictionary& p);
    void _handleGetPictureScheme(const NSDictionary& p);
    void _handleOpenBrowserScheme(const NSDictionary& p);
    void _handleGetAddressBookScheme(const NSDictionary& p);
    void _handleGetPhoneNumber(const NSDictionary& p);
    void _handleLoginScheme(const NSDictionary& p);
    void _handleLogoutScheme(const NSDictionary& p);
    void _handleCloseScheme(const std::optional<NSDictionary>& p);
    void _handleGuestAcquireUidScheme(const NSDictionary& p);
    void _handleGuestBindScheme(const NSDictionary& p);
    void _handleExternalSocial(const NSDictionary& p, int64_t action, const char* replyFunction);
    void _loadRedirectPageWithURLString(const std::string& url);
    void reportLogin(const NSDictionary& p);
    // Evaluates a reply on the page when the page is the platform's own.
    void replyToPage(const std::string& script, bool platformPagesOnly);

    std::shared_ptr<NSURL> m_LoadingURL;
    std::string m_RequestURL;
    std::optional<NSDictionary> m_ResponseResult;
    std::shared_ptr<UIPopoverController> m_GalleryPopover;
    bool m_IsViewVisibleMode = false;
    std::weak_ptr<SmeldDialogDelegate> m_Delegate;
    std::shared_ptr<UIWebView> m_WebView;
    std::shared_ptr<UIButton> m_CloseButton;
    std::shared_ptr<UIActivityIndicatorView> m_Indicator;
    std::string m_ServerBaseURL;
    std::string m_SubPath;
    SmeldCompletion m_Completion;
    SmeldError m_Error;
    bool m_Ended = false; // reported once
};

// The text of a "javascript:" reply made safe for the URL it travels in: "%" (which the URL
// would decode) and the line separators U+2028 and U+2029 (which end a script line) escaped;
// quotes inside the reply's texts are escaped where those texts are made (JSON, the address-book
// literal).
std::string SmeldScriptSafeText(const std::string& text);
