#pragma once
// The terms viewer: the terms text in a web view with a close button, presented modally from a
// layout file of the module's resource bundle (outlets "webView", "closeButton" and
// "activityIndicator"). This build (systems before 6) loads its page each time it is about to
// appear and lays its views out itself; closing reports 1 through the agreement callback once
// the dismissal has completed.
#include <memory>
#include <optional>
#include <string>

#include "stand-ins/uikit/ViewControllers.h"
#include "stand-ins/uikit/WebView.h"

class NSBundle;

class AgreementTermsUIController : public UIViewController, public UIWebViewDelegate
{
    KESTO_OBJC_CLASS(AgreementTermsUIController, UIViewController)
public:
    AgreementTermsUIController();
    ~AgreementTermsUIController() override;
    void initWithNibName(const std::string& name, std::shared_ptr<NSBundle> bundle);
    void setWebViewURL(std::optional<std::string> url) { m_WebViewURL = std::move(url); }
    const std::optional<std::string>& webViewURL() const { return m_WebViewURL; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void willRotateToInterfaceOrientation(UIInterfaceOrientation orientation, double duration) override;
    void webViewDidStartLoad(UIWebView& webView) override;
    void webViewDidFinishLoad(UIWebView& webView) override;

    void reloadWebView(const std::string& address);
    virtual void setupButtonPosition();
    virtual void confirmBtnClick();

    UIWebView* webView() const { return m_WebView.get(); }
    UIButton* closeButton() const { return m_CloseButton.get(); }
    UIActivityIndicatorView* activityIndicator() const { return m_Indicator.get(); }

protected:
    std::string m_NibName;
    std::shared_ptr<NSBundle> m_Bundle;
    std::optional<std::string> m_WebViewURL;
    std::shared_ptr<UIWebView> m_WebView;
    std::shared_ptr<UIButton> m_CloseButton;
    std::shared_ptr<UIActivityIndicatorView> m_Indicator;
    const char* m_IndicatorOutlet = "activityIndicator";
};

// The viewer of systems 6 and later: its layout file places the views (the indicator's outlet is
// "activityView"); it loads its page once, when its view loads.
class AgreementTermsUIALController : public AgreementTermsUIController
{
    KESTO_OBJC_CLASS(AgreementTermsUIALController, AgreementTermsUIController)
public:
    AgreementTermsUIALController() { m_IndicatorOutlet = "activityView"; }
    bool isOnlyPortrait = false;
    void viewDidLoad() override;
    void viewWillAppear(bool) override {}
    void setupButtonPosition() override {}
    void confirmBtnClick() override;
    UIInterfaceOrientation preferredInterfaceOrientationForPresentation() const;
};
