#pragma once
// The agreement screen laid out in code (system version 6 and later): a dimmed background, the
// page in a web view between a top and a bottom bar of bundle images, and the loading box. It is
// added on top of the top-most controller's view and loads its page when it appears.
#include <memory>

#include "platform/services/QelActiveUser/UserAgree/ActiveUserRootViewController.h"

class ActiveUserViewController : public ActiveUserRootViewController
{
    KESTO_OBJC_CLASS(ActiveUserViewController, ActiveUserRootViewController)
public:
    ActiveUserViewController();

    void showWebViewWithMainBundle(std::shared_ptr<NSBundle> bundle) override;
    void reloadWebViewWithMainBundle(std::shared_ptr<NSBundle> bundle) override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void webViewDidFinishLoad(UIWebView& webView) override;
    void hideUI() override;
    void confirmBtnClick();
    void prepareFrameUI();

    CGFloat leftRightMargin() const { return m_LeftRightMargin; }
    NSBundle* mainBundle() const { return m_MainBundle.get(); }

protected:
    Places places() const override;

private:
    CGFloat m_LeftRightMargin = 10;
};
