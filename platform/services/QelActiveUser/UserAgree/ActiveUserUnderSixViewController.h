#pragma once
// The agreement screen of systems before 6: laid out by a layout file of the module's resource
// bundle, which connects the bars and the web view; it loads its page as soon as its view loads
// and turns only to portrait.
#include <memory>
#include <string>

#include "platform/services/QelActiveUser/UserAgree/ActiveUserRootViewController.h"

class AgreementTermsUIController;

class ActiveUserUnderSixViewController : public ActiveUserRootViewController
{
    KESTO_OBJC_CLASS(ActiveUserUnderSixViewController, ActiveUserRootViewController)
public:
    ActiveUserUnderSixViewController();
    void initWithNibName(const std::string& name, std::shared_ptr<NSBundle> bundle);
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void showWebViewWithMainBundle(std::shared_ptr<NSBundle> bundle) override;
    void reloadWebViewWithMainBundle(std::shared_ptr<NSBundle> bundle) override;
    void webViewDidFinishLoad(UIWebView& webView) override;
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer& recognizer, UIView* touchedView) override;
    void showUI(UIView* parent);
    // Made from the layout "AgreementTermsUIController" of the bundle on first use.
    AgreementTermsUIController& agreementTerms();
    UIView* parentUIView() const { return m_Parent; }

protected:
    Places places() const override;

private:
    std::string m_NibName;
    UIView* m_Parent = nullptr;
    std::shared_ptr<AgreementTermsUIController> m_AgreementTerms;
};
