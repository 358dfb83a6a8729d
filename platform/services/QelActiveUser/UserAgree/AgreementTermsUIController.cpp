#include "platform/services/QelActiveUser/UserAgree/AgreementTermsUIController.h"

#include <utility>

#include "platform/services/QelActiveUser/UserAgree/AULayoutFile.h"
#include "platform/services/QelActiveUser/UserAgree/ActiveUserResources.h"
#include "stand-ins/uikit/Foundation.h"

namespace
{
constexpr double kTermsTimeoutSeconds = 30.0;

unsigned long EveryOrientation(objc::Object*)
{
    return UIInterfaceOrientationMaskAll;
}
bool NeverTurns(objc::Object*)
{
    return false;
}
} // namespace

AgreementTermsUIController::AgreementTermsUIController()
{
    // Every orientation is allowed; the later build does not turn by itself.
    StaticClass()->replaceMethod("supportedInterfaceOrientations", &EveryOrientation, "I8@0:4");
    AgreementTermsUIALController::StaticClass()->replaceMethod("supportedInterfaceOrientations", &EveryOrientation,
                                                               "I8@0:4");
    AgreementTermsUIALController::StaticClass()->replaceMethod("shouldAutorotate", &NeverTurns, "c8@0:4");
}

AgreementTermsUIController::~AgreementTermsUIController()
{
    if (m_WebView != nullptr && m_WebView->delegate() == this)
        m_WebView->setDelegate(nullptr);
}

void AgreementTermsUIController::initWithNibName(const std::string& name, std::shared_ptr<NSBundle> bundle)
{
    m_NibName = name;
    m_Bundle = std::move(bundle);
}

void AgreementTermsUIController::loadView()
{
    AULayout layout = LoadLayoutFile(m_NibName, m_Bundle.get());
    if (layout.root == nullptr)
    {
        UIViewController::loadView();
        return;
    }
    m_WebView = std::dynamic_pointer_cast<UIWebView>(layout.outlets["webView"]);
    m_CloseButton = std::dynamic_pointer_cast<UIButton>(layout.outlets["closeButton"]);
    m_Indicator = std::dynamic_pointer_cast<UIActivityIndicatorView>(layout.outlets[m_IndicatorOutlet]);
    if (m_CloseButton != nullptr && layout.actions["closeButton"] == "confirmBtnClick:")
    {
        std::weak_ptr<objc::Object> weak = weak_from_this();
        m_CloseButton->addTarget(
            [weak] {
                if (auto self = std::static_pointer_cast<AgreementTermsUIController>(weak.lock()))
                    self->confirmBtnClick();
            },
            UIControlEventTouchUpInside);
    }
    setView(layout.root);
}

void AgreementTermsUIController::viewDidLoad()
{
    view()->setBackgroundColor(UIColorRGBA(0.65234375, 0.66015625, 0.66796875, 1));
    if (m_WebView != nullptr)
        m_WebView->setDelegate(this);
}

void AgreementTermsUIController::viewWillAppear(bool)
{
    setupButtonPosition();
    reloadWebView(m_WebViewURL.value_or(""));
}

void AgreementTermsUIController::willRotateToInterfaceOrientation(UIInterfaceOrientation, double)
{
    setupButtonPosition();
}

void AgreementTermsUIController::reloadWebView(const std::string& address)
{
    std::shared_ptr<NSURL> url = NSURL::URLWithString(address);
    if (m_WebView == nullptr || url == nullptr)
        return;
    NSMutableURLRequest request(url);
    request.setCachePolicy(NSURLRequestUseProtocolCachePolicy);
    request.setTimeoutInterval(kTermsTimeoutSeconds);
    m_WebView->loadRequest(request);
}

void AgreementTermsUIController::webViewDidStartLoad(UIWebView&)
{
    if (m_Indicator == nullptr)
        return;
    m_Indicator->setHidden(false);
    m_Indicator->startAnimating();
}

void AgreementTermsUIController::webViewDidFinishLoad(UIWebView&)
{
    if (m_Indicator == nullptr)
        return;
    m_Indicator->setHidden(true);
    m_Indicator->stopAnimating();
}

void AgreementTermsUIController::setupButtonPosition()
{
    const bool pad = qel::IsPad(), landscape = qel::IsLandscape();
    if (m_WebView != nullptr)
    {
        const CGSize size = pad ? (landscape ? CGSizeMake(1024, 735) : CGSizeMake(768, 991))
                                : (landscape ? CGSizeMake(480, 287) : CGSizeMake(320, 447));
        m_WebView->setFrame(CGRect{{0, 33}, size});
    }
    if (m_CloseButton != nullptr)
    {
        const CGFloat x = pad ? (landscape ? 989 : 733) : (landscape ? 445 : 285);
        m_CloseButton->setFrame(CGRectMake(x, 0, 35, 33));
    }
    if (m_Indicator != nullptr)
    {
        const CGSize v = view()->bounds().size;
        m_Indicator->setFrame(CGRectMake(v.width / 2 - 10, (v.height - 20) / 2 - 10, 20, 20));
    }
}

void AgreementTermsUIController::confirmBtnClick()
{
    if (m_WebView != nullptr)
    {
        m_WebView->setDelegate(nullptr);
        m_WebView->stopLoading();
    }
    dismissViewControllerAnimated(true, [] { qel::ReportUserAgree(1); });
}

void AgreementTermsUIALController::viewDidLoad()
{
    AgreementTermsUIController::viewDidLoad();
    reloadWebView(m_WebViewURL.value_or(""));
}

void AgreementTermsUIALController::confirmBtnClick()
{
    if (m_WebView != nullptr)
        m_WebView->stopLoading();
    dismissViewControllerAnimated(true, [] { qel::ReportUserAgree(1); });
}

UIInterfaceOrientation AgreementTermsUIALController::preferredInterfaceOrientationForPresentation() const
{
    if (isOnlyPortrait)
        return UIInterfaceOrientationPortrait;
    UIApplication* app = UIApplication::sharedApplication();
    return app != nullptr ? app->statusBarOrientation() : UIInterfaceOrientationPortrait;
}

KESTO_REGISTER_CLASS(AgreementTermsUIController);
KESTO_REGISTER_CLASS(AgreementTermsUIALController);
