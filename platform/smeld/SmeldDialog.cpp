#include "platform/smeld/SmeldDialog.h"

#include "platform/smeld/SmeldUtility.h"
#include "stand-ins/uikit/ViewControllers.h"

KESTO_REGISTER_CLASS(SmeldDialog);

namespace
{
// UIActivityIndicatorViewStyleWhiteLarge.
constexpr long kIndicatorStyleWhiteLarge = 0;
} // namespace

std::shared_ptr<SmeldDialog> SmeldDialog::dialog(const std::string& serverBaseURL, const std::string& subPath,
                                                 bool isViewVisibleMode, SmeldCompletion completion)
{
    return std::make_shared<SmeldDialog>(serverBaseURL, subPath, isViewVisibleMode, std::move(completion));
}

SmeldDialog::SmeldDialog(std::string serverBaseURL, std::string subPath, bool isViewVisibleMode,
                         SmeldCompletion completion)
    : m_IsViewVisibleMode(isViewVisibleMode), m_ServerBaseURL(std::move(serverBaseURL)), m_SubPath(std::move(subPath)),
      m_Completion(std::move(completion))
{
    m_RequestURL = m_ServerBaseURL + m_SubPath;
    _initSubViews();
}

SmeldDialog::~SmeldDialog()
{
    if (m_WebView != nullptr)
    {
        m_WebView->setDelegate(nullptr);
        m_WebView->stopLoading();
    }
}

void SmeldDialog::_initSubViews()
{
    const CGRect frame = UIScreen::mainScreen()->bounds();
    const double w = frame.size.width, h = frame.size.height;
    auto root = std::make_shared<UIView>(frame);
    root->setAutoresizesSubviews(true);
    root->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    setView(root);
    auto strip = std::make_shared<UIView>(CGRect{{0, 0}, {w, kTopBarHeight}});
    strip->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleBottomMargin);
    root->addSubview(strip);
    if (m_WebView == nullptr)
    {
        m_WebView = std::make_shared<UIWebView>(CGRect{{0, kTopBarHeight}, {w, h - kTopBarHeight}});
        m_WebView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        m_WebView->setDelegate(this);
        root->addSubview(m_WebView);
    }
    if (m_CloseButton == nullptr)
    {
        m_CloseButton = UIButton::buttonWithType(UIButtonTypeCustom);
        std::shared_ptr<UIImage> image = UIImage::imageWithContentsOfFile(SmeldUtility::getSmeldCloseImage());
        const double s = SmeldUtility::displayScale();
        const double bw = image != nullptr ? image->size().width / s : 0.0;
        const double bh = image != nullptr ? image->size().height / s : 0.0;
        m_CloseButton->setImage(image);
        m_CloseButton->setFrame(CGRect{{w - bw, kTopBarHeight}, {bw, bh}});
        m_CloseButton->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin |
                                           UIViewAutoresizingFlexibleBottomMargin);
        m_CloseButton->addTarget([this] { _onClose(); }, UIControlEventTouchUpInside);
        root->addSubview(m_CloseButton);
    }
    if (m_Indicator == nullptr)
    {
        m_Indicator = std::make_shared<UIActivityIndicatorView>(kIndicatorStyleWhiteLarge);
        m_Indicator->setHidden(true);
        m_Indicator->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                         UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
        root->addSubview(m_Indicator);
    }
}

void SmeldDialog::show()
{
    _loadURL();
    _showIndicator();
    if (m_IsViewVisibleMode)
        _showWebView();
}

void SmeldDialog::_loadURL()
{
    m_LoadingURL = NSURL::URLWithString(m_RequestURL);
    if (m_LoadingURL == nullptr)
    {
        // Not a URL: reported as a page that failed to load.
        m_Error = SmeldMakeError(NSURLErrorDomain, kSmeldErrorRequest,
                                 {{NSLocalizedDescriptionKey, std::string("unsupported URL")}});
        _dismiss();
        return;
    }
    NSMutableURLRequest request(m_LoadingURL);
    request.setTimeoutInterval(kTimeoutInternal);
    m_WebView->loadRequest(request);
}

void SmeldDialog::_showIndicator()
{
    if (m_Indicator->isHidden())
        m_Indicator->setHidden(false);
    m_Indicator->setFrame(CGRect{{0, 0}, {37, 37}});
    m_Indicator->startAnimating();
    m_Indicator->setCenter(m_WebView->center());
}

void SmeldDialog::_hideIndicator()
{
    if (m_Indicator->isHidden())
        return;
    m_Indicator->stopAnimating();
    m_Indicator->setHidden(true);
}

void SmeldDialog::webViewDidStartLoad(UIWebView&)
{
    _showIndicator();
}

void SmeldDialog::webViewDidFinishLoad(UIWebView&)
{
    if (!m_IsViewVisibleMode)
    {
        m_IsViewVisibleMode = true;
        _showWebView();
    }
    _hideIndicator();
}

void SmeldDialog::webViewDidFailLoadWithError(UIWebView&, const NSError& error)
{
    _hideIndicator();
    if (error.code == NSURLErrorCancelled || (error.code == 102 && error.domain == "WebKitErrorDomain"))
        return;
    m_Error = SmeldMakeError(error.domain.c_str(), kSmeldErrorRequest,
                             {{NSLocalizedDescriptionKey, NSErrorLocalizedDescription(error)}});
    _dismiss();
}

void SmeldDialog::_showWebView()
{
    if (m_Ended)
        return;
    UIViewController* top = SmeldUtility::getTopMostViewController();
    if (top == nullptr)
    {
        // Nothing can show the dialog: it ends with the reason instead of staying open unseen
        // (which would refuse every later dialog).
        NSLog("%s", kSmeldDialogNoPresenter);
        m_IsViewVisibleMode = false;
        m_Error = SmeldMakeError(SmeldSDKDomain, kSmeldErrorRequest,
                                 {{NSLocalizedDescriptionKey, std::string(kSmeldDialogNoPresenter)}});
        _dismiss();
        return;
    }
    if (top == this)
        return;
    top->presentViewController(std::static_pointer_cast<SmeldDialog>(shared_from_this()), true, [] {});
}

void SmeldDialog::_onClose()
{
    _dismiss();
}

void SmeldDialog::_dismiss()
{
    if (m_Ended)
        return;
    m_Ended = true;
    m_WebView->stopLoading();
    // Held until the report is done: the presenter's reference goes with the dismissal.
    std::shared_ptr<objc::Object> keep = shared_from_this();
    if (m_IsViewVisibleMode && presentingViewController() != nullptr)
        dismissViewControllerAnimated(true, [this] { _runCompletion(); });
    else
        _runCompletion();
}

void SmeldDialog::_runCompletion()
{
    std::shared_ptr<SmeldDialogDelegate> delegate = m_Delegate.lock();
    if (delegate == nullptr)
        return;
    NSDictionary result{{kSmeldFieldType, _getTypeFromSubPath()}};
    SmeldError error;
    if (m_Error)
        error = m_Error;
    else if (m_ResponseResult)
        for (const auto& [key, value] : *m_ResponseResult)
            result[key] = value;
    else
        error = SmeldMakeError(SmeldSDKDomain, kSmeldErrorDialogClose,
                               {{SmeldDialogReasonKey, std::string(SmeldDialogClose)}});
    m_Error.reset();
    m_ResponseResult.reset();
    delegate->dialogDidDismiss(*this, result, error);
}

std::string SmeldDialog::_getTypeFromSubPath() const
{
    if (m_SubPath == SmeldAuthPath)
        return kSmeldDialogPathAuth;
    if (m_SubPath == SmeldLogoutPath)
        return kSmeldDialogPathLogout;
    if (m_SubPath == SmeldGuestAcquireUidPath)
        return kSmeldDialogPathGuestAcquireUid;
    if (m_SubPath.rfind(SmeldGuestBindPath, 0) == 0)
        return kSmeldDialogPathGuestBind;
    return kSmeldDialogPathDefault;
}

bool SmeldDialog::webViewShouldStartLoadWithRequest(UIWebView&, const NSMutableURLRequest& request,
                                                    UIWebViewNavigationType)
{
    const std::shared_ptr<NSURL>& url = request.URL();
    const std::string& text = url->absoluteString();
    const std::string& scheme = url->scheme();
    UIApplication* app = UIApplication::sharedApplication();
    if (scheme == "http" || scheme == "https")
    {
        static const std::string kDownload = "link/download?url=";
        const size_t at = text.find(kDownload);
        if (at == std::string::npos)
            return true;
        const std::string target = text.substr(at + kDownload.size());
        if (app->canOpenURL(target))
        {
            app->openURL(target);
            return false;
        }
        return true;
    }
    if (text.rfind("qeldovra", 0) == 0)
    {
        handleAction(text, SmeldUtility::queryDictionaryFromURL(text));
        return false;
    }
    if (text == "about:blank")
        return false;
    if (app->canOpenURL(text))
        app->openURL(text);
    return true;
}

void SmeldDialog::_dismissModalViewController()
{
    if (presentedViewController() != nullptr)
        dismissViewControllerAnimated(true, nullptr);
}
