/*
 * Lays a web view and a close button over the key window and takes them away again when the button
 * is tapped. The constructor builds both views once, load attaches them and starts the request,
 * and action detaches them and lets the player run. A URL that gives no address and a load that
 * fails both end in an error page inside the same web view.
 */
#include "Classes/WebViewController.h"

#include "Runtime/Misc/PlayerLoop.h"

namespace
{
std::string ErrorPage(const std::string& description)
{
    // The page format "<html><center><font size=+5 color='red'>An error occurred:<br>%@</font></center></html>".
    return "<html><center><font size=+5 color='red'>An error occurred:<br>" + description + "</font></center></html>";
}
} // namespace

WebViewController::WebViewController()
{
    // The two frames stack without a gap: 16 + 432 = 448, where the button starts.
    m_webView = std::make_shared<UIWebView>(CGRectMake(0, 16, 320, 432));
    m_webView->setBackgroundColor({1, 1, 1, 1});
    m_webView->setScalesPageToFit(true);
    m_webView->setDelegate(this);
    m_closeButton = UIButton::buttonWithType(UIButtonTypeRoundedRect);
    m_closeButton->setFrame(CGRectMake(0, 448, 320, 32));
    m_closeButton->setTitle("Close");
    m_closeButton->setBackgroundColor({0, 0, 0, 0});
    m_closeButton->addTarget([this] { action(); }, UIControlEventTouchUpInside);
}

WebViewController::~WebViewController()
{
    // The web view was given a plain pointer to this object, so it is cleared before stopLoading.
    m_webView->setDelegate(nullptr);
    m_webView->stopLoading();
    m_webView->removeFromSuperview();
    m_closeButton->removeFromSuperview();
}

void WebViewController::load(const std::string& url)
{
    UIApplication* application = UIApplication::sharedApplication();
    if (UIWindow* window = application->keyWindow())
    {
        window->addSubview(m_webView);
        window->addSubview(m_closeButton);
    }
    application->setStatusBarHidden(false);
    std::shared_ptr<NSURL> address = NSURL::URLWithString(url);
    if (address != nullptr)
        m_webView->loadRequest(NSMutableURLRequest(address));
    else
    {
        // No request starts here, so the failure is built by hand and passed to the delegate
        // method directly.
        NSError error;
        error.domain = "NSURLErrorDomain";
        error.code = -1000;
        error.userInfo["NSLocalizedDescription"] = std::string("bad URL");
        webViewDidFailLoadWithError(*m_webView, error);
    }
}

void WebViewController::action()
{
    m_webView->removeFromSuperview();
    m_closeButton->removeFromSuperview();
    UIApplication::sharedApplication()->setStatusBarHidden(true);
    SetPlayerPause(kPlayerRunning);
}

void WebViewController::webViewDidFailLoadWithError(UIWebView& webView, const NSError& error)
{
    webView.loadHTMLString(ErrorPage(error.localizedDescription()), std::nullopt);
}
