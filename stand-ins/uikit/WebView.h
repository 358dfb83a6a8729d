#pragma once
// A headless UIWebView: pages load for real through the URL loading system (with the shared
// cookie store), each navigation and each redirect hop is first offered to the delegate's
// shouldStartLoadWithRequest, and the delegate hears of starts, finishes and failures as on the
// device. There is no script engine: scripts handed to stringByEvaluatingJavaScriptFromString are
// recorded and answer the empty text, and a page's own script actions are played by tests with
// pageNavigatesTo. Schemes other than http, https and "about:blank" that the delegate lets through
// are the system's business (the view loads nothing for them). A page's images ("<img src>")
// load through the URL loading system as well, all at once, once its text has arrived; the
// finish comes when each of them has loaded or failed.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stand-ins/uikit/URLLoading.h"
#include "stand-ins/uikit/UIKit.h"
#include "stand-ins/uikit/ViewModel.h"

class UIWebView;

enum UIWebViewNavigationType : long
{
    UIWebViewNavigationTypeLinkClicked = 0,
    UIWebViewNavigationTypeFormSubmitted = 1,
    UIWebViewNavigationTypeBackForward = 2,
    UIWebViewNavigationTypeReload = 3,
    UIWebViewNavigationTypeFormResubmitted = 4,
    UIWebViewNavigationTypeOther = 5,
};

// The error of a navigation that the delegate refused in the middle (a redirect hop).
extern const char* const WebKitErrorDomain;
constexpr long WebKitErrorFrameLoadInterrupted = 102;

class UIWebViewDelegate
{
public:
    virtual ~UIWebViewDelegate() = default;
    virtual bool webViewShouldStartLoadWithRequest(UIWebView&, const NSMutableURLRequest&, UIWebViewNavigationType)
    {
        return true;
    }
    virtual void webViewDidStartLoad(UIWebView&) {}
    virtual void webViewDidFinishLoad(UIWebView&) {}
    virtual void webViewDidFailLoadWithError(UIWebView&, const NSError&) {}
};

class UIWebView : public UIView
{
    KESTO_OBJC_CLASS(UIWebView, UIView)
public:
    UIWebView() = default;
    explicit UIWebView(const CGRect& frame) : UIView(frame) {}
    ~UIWebView() override;

    // Not owned; the delegate clears it before it goes.
    void setDelegate(UIWebViewDelegate* delegate) { m_Delegate = delegate; }
    void setScalesPageToFit(bool on) { m_ScalesPageToFit = on; }
    bool scalesPageToFit() const { return m_ScalesPageToFit; }
    UIWebViewDelegate* delegate() const { return m_Delegate; }

    struct PageImage
    {
        std::string url;
        bool loaded = false; // the load ended (false: still loading or failed)
        std::vector<uint8_t> data;
    };

    void loadRequest(const NSMutableURLRequest& request);
    // Shows the HTML text as a page (no base address: none); the delegate hears of the start and,
    // in the next run-loop turn, of the finish, as for a page from the network.
    void loadHTMLString(const std::string& html, const std::optional<std::string>& baseURL);
    // The scroll view the page scrolls in, as wide and high as the web view.
    UIScrollView* scrollView();
    // Cancels the load under way; the delegate hears nothing more of it.
    void stopLoading();
    bool isLoading() const { return m_Connection != nullptr || m_ImagesLoading > 0; }
    // The images of the last page that finished loading, or of the one loading them, in page order.
    const std::vector<PageImage>& pageImages() const { return m_Images; }
    // The request of the page shown or loading (after redirects), if any.
    const std::optional<NSMutableURLRequest>& request() const { return m_Request; }

    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);
    const std::vector<std::string>& evaluatedScripts() const { return m_Scripts; }
    // The body of the last page that finished loading.
    const std::string& pageText() const { return m_PageText; }
    // Page loads that finished.
    int finishedLoads() const { return m_Finished; }

    // Test hook: the page navigates to the URL (a link, a form or a script setting the location).
    void pageNavigatesTo(const std::string& url);

private:
    struct Load;
    struct ImageLoad;
    void navigate(const NSMutableURLRequest& request, UIWebViewNavigationType type);
    void finished(Load* load, std::string body);
    void failed(Load* load, const NSError& error);
    bool offerHop(Load* load, const NSMutableURLRequest& request);
    void loadImages(const std::string& body);
    void imageEnded(ImageLoad* load, bool loaded);
    void stopImages();
    void finishPage();

    UIWebViewDelegate* m_Delegate = nullptr;
    bool m_ScalesPageToFit = false;
    std::optional<NSMutableURLRequest> m_Request;
    std::shared_ptr<Load> m_Load;
    std::shared_ptr<NSURLConnection> m_Connection;
    std::vector<std::string> m_Scripts;
    std::string m_PageText;
    int m_Finished = 0;
    std::shared_ptr<UIScrollView> m_ScrollView;
    uint64_t m_HTMLLoad = 0; // the HTML text load waiting for its finish, if any
    std::vector<PageImage> m_Images;
    std::vector<std::shared_ptr<ImageLoad>> m_ImageLoads;
    std::vector<std::shared_ptr<NSURLConnection>> m_ImageConnections;
    size_t m_ImagesLoading = 0;
    std::string m_LoadedText; // the text of the page whose images load
};

namespace uikit
{
// The address of the first link on `page` whose text is exactly `text` (the href of the "<a"
// element the text closes), or "" when there is none.
std::string LinkAddress(const std::string& page, const std::string& text);
// A web view on the screen (in a shown window or in the view of a controller presented over the
// window's root controller, it and every view it is under visible) whose page has finished
// loading and holds the link `text`; null when none does. The top-most presented view first.
UIWebView* ShownPageWithLink(const std::string& text);
// A shown web view as above whose finished page's text holds `text`; null when none does.
UIWebView* ShownPageWithText(const std::string& text);
// A person's tap on the link `text` of `page`: the page goes to the link's address. Answers
// whether the page holds that link.
bool TapLink(UIWebView& page, const std::string& text);
} // namespace uikit
