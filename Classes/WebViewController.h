#pragma once
// A minimal in-app page viewer: a web view with a close button laid over the key window. Closing
// removes both and resumes the player. Main thread only.
#include <memory>
#include <string>

#include "stand-ins/uikit/ViewControllers.h"
#include "stand-ins/uikit/WebView.h"

class WebViewController : public UIWebViewDelegate
{
public:
    WebViewController();
    ~WebViewController() override;
    // Shows the page of the URL over the key window, with the status bar.
    void load(const std::string& url);
    // The close button's action.
    void action();

    void webViewDidStartLoad(UIWebView&) override {}
    void webViewDidFinishLoad(UIWebView&) override {}
    void webViewDidFailLoadWithError(UIWebView& webView, const NSError& error) override;

    UIWebView* webView() const { return m_webView.get(); }
    UIButton* closeButton() const { return m_closeButton.get(); }

private:
    std::shared_ptr<UIWebView> m_webView;
    std::shared_ptr<UIButton> m_closeButton;
};
