#pragma once
// The agreement screens' common part: the page address or local page to show, the page bridge and
// the animation sequence both screens run.
//
// The bridge: every address of scheme "qel" is refused (never loaded). On host "activeuser" each
// query part whose key is "agreement" or "agreement_ex" sends one "agreement" request to the
// gateway holding the whole address under that key (waiting up to 5 seconds, the answer not
// examined) and posts "postUserAgreeNotification" or "postSmsAgreeNotification". The extra
// agreement, or the main one when no extra agreement is stored, asks the screen to close.
//
// The sequence (positions are layers' centres, w and h the screen view's size): the first
// finished load opens (both bars in, 0.25 s), the first finished movement unrolls the page (a
// mask grows over the web view, the bottom bar moves down, 0.8 s); the bridge's close rolls it up
// (0.8 s), the fourth finished movement takes the bars out (0.25 s) and the sixth removes the
// screen. Only the position movements count.
#include <memory>
#include <optional>
#include <string>

#include "stand-ins/uikit/ViewModel.h"
#include "stand-ins/uikit/WebView.h"

class NSBundle;
class ActivityMessageView;

class ActiveUserRootViewController : public UIViewController,
                                     public UIWebViewDelegate,
                                     public UIScrollViewDelegate,
                                     public UIGestureRecognizerDelegate,
                                     public CAAnimationDelegate
{
    KESTO_OBJC_CLASS(ActiveUserRootViewController, UIViewController)
public:
    ~ActiveUserRootViewController() override;

    std::optional<std::string> webURL;
    std::string htmlFileNameString;
    bool reloadCall = false;
    bool webViewClose = false;
    bool isReloadCall() const { return reloadCall; }
    bool isWebViewClose() const { return webViewClose; }

    // The stored terms configuration's key / "url"; none when either is missing.
    static std::optional<std::string> getLoadURL(const std::string& key);
    virtual void showWebViewWithMainBundle(std::shared_ptr<NSBundle>) {}
    virtual void reloadWebViewWithMainBundle(std::shared_ptr<NSBundle>) {}

    bool webViewShouldStartLoadWithRequest(UIWebView& webView, const NSMutableURLRequest& request,
                                           UIWebViewNavigationType type) override;

    // The sequence, shared by both screens.
    void firstOpenAnimation();
    void secondOpenAnimation();
    void firstCloseAnimation();
    void secondCloseAnimation();
    void moveLayer(CALayer& layer, const CGPoint& to, double duration, const char* timing);
    void resizeLayer(CALayer& layer, const CGSize& size, const char* timing);
    void animationDidStop(CABasicAnimation& animation, bool finished) override;
    virtual void hideUI();
    // Keeps the page inside its content.
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    void webViewDidFailLoadWithError(UIWebView& webView, const NSError& error) override;

    int animationCount() const { return m_AnimationCount; }
    UIView* topFrameView() const { return m_TopFrameView.get(); }
    UIView* bottomFrameView() const { return m_BottomFrameView.get(); }
    UIWebView* mainView() const { return m_MainView.get(); }
    ActivityMessageView* progress() const { return m_Progress.get(); }

protected:
    // Where the bars go, per screen and device.
    struct Places
    {
        CGFloat openTop, openBottom, unrolledFromBottom, closeBottom, outTop, outBottom;
    };
    virtual Places places() const = 0;
    // Loads webURL (reload ignoring cached data, 5 seconds), else the local page.
    void loadPage();
    void loadLocalPage(const std::string& name);
    void delegateTo(UIWebView& webView);

    std::shared_ptr<UIView> m_TopFrameView, m_BottomFrameView;
    std::shared_ptr<UIWebView> m_MainView;
    std::shared_ptr<ActivityMessageView> m_Progress;
    std::shared_ptr<CALayer> m_Mask;
    std::shared_ptr<NSBundle> m_MainBundle;
    int m_AnimationCount = 0;
};
