#include "stand-ins/uikit/WebView.h"

#include "stand-ins/uikit/RunLoop.h"

#include <strings.h> // strcasecmp

#include <algorithm>
#include <cctype>
#include <functional>

const char* const WebKitErrorDomain = "WebKitErrorDomain";

// The connection's delegate for one page load; it reaches the view only while the view still
// runs this load.
struct UIWebView::Load : NSURLConnectionDataDelegate
{
    UIWebView* view = nullptr;
    std::string body;

    std::optional<NSMutableURLRequest> connectionWillSendRequest(NSURLConnection&, const NSMutableURLRequest& request,
                                                                 const std::shared_ptr<NSHTTPURLResponse>&) override
    {
        if (view == nullptr || !view->offerHop(this, request))
            return std::nullopt;
        return request;
    }
    void connectionDidReceiveResponse(NSURLConnection&, const std::shared_ptr<NSURLResponse>&) override
    {
        body.clear();
    }
    void connectionDidReceiveData(NSURLConnection&, std::vector<uint8_t>& data) override
    {
        body.append(data.begin(), data.end());
    }
    void connectionDidFinishLoading(NSURLConnection&) override
    {
        if (view != nullptr)
            view->finished(this, std::move(body));
    }
    void connectionDidFailWithError(NSURLConnection&, const NSError& error) override
    {
        if (view != nullptr)
            view->failed(this, error);
    }
};

// One image of a page; it reaches the view only while the view still loads that page's images.
struct UIWebView::ImageLoad : NSURLConnectionDataDelegate
{
    UIWebView* view = nullptr;
    size_t index = 0;
    std::vector<uint8_t> data;
    bool good = true;

    void connectionDidReceiveResponse(NSURLConnection&, const std::shared_ptr<NSURLResponse>& response) override
    {
        data.clear();
        good = !response->isHTTP() || static_cast<const NSHTTPURLResponse&>(*response).statusCode() / 100 == 2;
    }
    void connectionDidReceiveData(NSURLConnection&, std::vector<uint8_t>& bytes) override
    {
        data.insert(data.end(), bytes.begin(), bytes.end());
    }
    void connectionDidFinishLoading(NSURLConnection&) override
    {
        if (view != nullptr)
            view->imageEnded(this, good);
    }
    void connectionDidFailWithError(NSURLConnection&, const NSError&) override
    {
        if (view != nullptr)
            view->imageEnded(this, false);
    }
};

namespace
{
// The "src" values of the page's "<img" elements, in order.
std::vector<std::string> ImageSources(const std::string& page)
{
    std::string lower(page.size(), '\0');
    std::transform(page.begin(), page.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::vector<std::string> sources;
    for (size_t open = lower.find("<img"); open != std::string::npos; open = lower.find("<img", open + 4))
    {
        const size_t close = lower.find('>', open);
        if (close == std::string::npos)
            break;
        for (size_t at = lower.find("src=", open); at != std::string::npos && at < close;
             at = lower.find("src=", at + 4))
        {
            // The attribute itself, not the end of another's name ("data-src=").
            const char before = lower[at - 1];
            if (before != ' ' && before != '\t' && before != '\n' && before != '\r')
                continue;
            size_t start = at + 4;
            const char quote = start < close && (page[start] == '"' || page[start] == '\'') ? page[start] : '\0';
            if (quote != '\0')
                ++start;
            size_t end = quote != '\0' ? page.find(quote, start) : page.find_first_of(" \t\r\n>", start);
            if (end == std::string::npos || end > close)
                end = close;
            if (end > start)
                sources.push_back(page.substr(start, end - start));
            break;
        }
    }
    return sources;
}
} // namespace

UIWebView::~UIWebView()
{
    stopImages();
    if (m_HTMLLoad != 0)
        NSRunLoop::mainRunLoop().cancelPerform(m_HTMLLoad);
    if (m_Load != nullptr)
        m_Load->view = nullptr;
    if (m_Connection != nullptr)
        m_Connection->cancel();
}

void UIWebView::loadRequest(const NSMutableURLRequest& request)
{
    navigate(request, UIWebViewNavigationTypeOther);
}

void UIWebView::loadHTMLString(const std::string& html, const std::optional<std::string>&)
{
    stopLoading();
    m_Images.clear();
    m_Request.reset();
    if (m_Delegate != nullptr)
        m_Delegate->webViewDidStartLoad(*this);
    std::weak_ptr<objc::Object> weak = weak_from_this();
    m_HTMLLoad = NSRunLoop::mainRunLoop().performAfterDelay(0.0, [weak, html] {
        auto self = std::static_pointer_cast<UIWebView>(weak.lock());
        if (self == nullptr)
            return;
        self->m_HTMLLoad = 0;
        self->m_PageText = html;
        ++self->m_Finished;
        if (self->m_Delegate != nullptr)
            self->m_Delegate->webViewDidFinishLoad(*self);
    });
}

UIScrollView* UIWebView::scrollView()
{
    if (m_ScrollView == nullptr)
    {
        m_ScrollView = std::make_shared<UIScrollView>(CGRectMake(0, 0, bounds().size.width, bounds().size.height));
        addSubview(m_ScrollView);
    }
    return m_ScrollView.get();
}

void UIWebView::pageNavigatesTo(const std::string& url)
{
    std::shared_ptr<NSURL> parsed = NSURL::URLWithString(url);
    if (parsed != nullptr)
        navigate(NSMutableURLRequest(parsed), UIWebViewNavigationTypeLinkClicked);
}

void UIWebView::navigate(const NSMutableURLRequest& request, UIWebViewNavigationType type)
{
    if (request.URL() == nullptr)
        return;
    if (m_Delegate != nullptr && !m_Delegate->webViewShouldStartLoadWithRequest(*this, request, type))
        return;
    const std::string& scheme = request.URL()->scheme();
    const bool web = strcasecmp(scheme.c_str(), "http") == 0 || strcasecmp(scheme.c_str(), "https") == 0;
    const bool blank = request.URL()->absoluteString() == "about:blank";
    if (!web && !blank)
        return;
    // A new page replaces the one loading: that one ends as cancelled.
    if (m_Connection != nullptr)
    {
        std::shared_ptr<Load> old = std::move(m_Load);
        old->view = nullptr;
        m_Connection->cancel();
        m_Connection.reset();
        NSError cancelled;
        cancelled.domain = NSURLErrorDomain;
        cancelled.code = NSURLErrorCancelled;
        cancelled.userInfo[NSLocalizedDescriptionKey] = std::string("cancelled");
        if (m_Delegate != nullptr)
            m_Delegate->webViewDidFailLoadWithError(*this, cancelled);
    }
    if (m_HTMLLoad != 0)
        NSRunLoop::mainRunLoop().cancelPerform(m_HTMLLoad);
    m_HTMLLoad = 0;
    stopImages();
    m_Images.clear();
    m_Request = request;
    if (m_Delegate != nullptr)
        m_Delegate->webViewDidStartLoad(*this);
    if (blank)
    {
        m_PageText.clear();
        ++m_Finished;
        if (m_Delegate != nullptr)
            m_Delegate->webViewDidFinishLoad(*this);
        return;
    }
    m_Load = std::make_shared<Load>();
    m_Load->view = this;
    m_Connection = NSURLConnection::connectionWithRequest(request, m_Load);
}

bool UIWebView::offerHop(Load* load, const NSMutableURLRequest& request)
{
    if (load != m_Load.get())
        return false;
    if (m_Delegate == nullptr ||
        m_Delegate->webViewShouldStartLoadWithRequest(*this, request, UIWebViewNavigationTypeOther))
    {
        m_Request = request;
        return true;
    }
    // Refused in the middle of the load: it ends as an interrupted frame load (the delegate may
    // already have stopped or replaced it).
    if (load != m_Load.get())
        return false;
    load->view = nullptr;
    std::shared_ptr<Load> keep = std::move(m_Load);
    std::shared_ptr<NSURLConnection> connection = std::move(m_Connection);
    if (connection != nullptr)
        connection->cancel();
    NSError interrupted;
    interrupted.domain = WebKitErrorDomain;
    interrupted.code = WebKitErrorFrameLoadInterrupted;
    interrupted.userInfo[NSLocalizedDescriptionKey] = std::string("Frame load interrupted");
    if (m_Delegate != nullptr)
        m_Delegate->webViewDidFailLoadWithError(*this, interrupted);
    return false;
}

void UIWebView::finished(Load* load, std::string body)
{
    if (load != m_Load.get())
        return;
    std::shared_ptr<Load> keep = std::move(m_Load);
    keep->view = nullptr;
    m_Connection.reset();
    m_LoadedText = std::move(body);
    loadImages(m_LoadedText);
    if (m_ImagesLoading == 0)
        finishPage();
}

void UIWebView::finishPage()
{
    m_PageText = std::move(m_LoadedText);
    m_LoadedText.clear();
    ++m_Finished;
    if (m_Delegate != nullptr)
        m_Delegate->webViewDidFinishLoad(*this);
}

void UIWebView::loadImages(const std::string& body)
{
    m_Images.clear();
    if (!m_Request || m_Request->URL() == nullptr)
        return;
    for (const std::string& source : ImageSources(body))
    {
        std::shared_ptr<NSURL> url = NSURL::URLWithStringRelativeToURL(source, *m_Request->URL());
        if (url == nullptr)
            continue;
        const std::string& scheme = url->scheme();
        if (strcasecmp(scheme.c_str(), "http") != 0 && strcasecmp(scheme.c_str(), "https") != 0)
            continue;
        PageImage image;
        image.url = url->absoluteString();
        m_Images.push_back(std::move(image));
        auto load = std::make_shared<ImageLoad>();
        load->view = this;
        load->index = m_Images.size() - 1;
        m_ImageLoads.push_back(load);
        ++m_ImagesLoading;
    }
    // Started once the list stands: an answer from the cache may end its load at the next poll.
    for (const std::shared_ptr<ImageLoad>& load : m_ImageLoads)
        m_ImageConnections.push_back(NSURLConnection::connectionWithRequest(
            NSMutableURLRequest(NSURL::URLWithString(m_Images[load->index].url)), load));
}

void UIWebView::imageEnded(ImageLoad* load, bool loaded)
{
    if (load->view != this || m_ImagesLoading == 0)
        return;
    load->view = nullptr;
    PageImage& image = m_Images[load->index];
    image.loaded = loaded;
    if (loaded)
        image.data = std::move(load->data);
    if (--m_ImagesLoading > 0)
        return;
    // A connection and its delegate hold themselves while one of its callbacks runs.
    m_ImageConnections.clear();
    m_ImageLoads.clear();
    finishPage();
}

void UIWebView::stopImages()
{
    for (const std::shared_ptr<ImageLoad>& load : m_ImageLoads)
        load->view = nullptr;
    for (const std::shared_ptr<NSURLConnection>& connection : m_ImageConnections)
        connection->cancel();
    m_ImageLoads.clear();
    m_ImageConnections.clear();
    m_ImagesLoading = 0;
    m_LoadedText.clear();
}

void UIWebView::failed(Load* load, const NSError& error)
{
    if (load != m_Load.get())
        return;
    std::shared_ptr<Load> keep = std::move(m_Load);
    keep->view = nullptr;
    m_Connection.reset();
    if (m_Delegate != nullptr)
        m_Delegate->webViewDidFailLoadWithError(*this, error);
}

void UIWebView::stopLoading()
{
    if (m_HTMLLoad != 0)
        NSRunLoop::mainRunLoop().cancelPerform(m_HTMLLoad);
    m_HTMLLoad = 0;
    stopImages();
    if (m_Load != nullptr)
        m_Load->view = nullptr;
    m_Load.reset();
    if (m_Connection != nullptr)
    {
        std::shared_ptr<NSURLConnection> connection = std::move(m_Connection);
        connection->cancel();
    }
}

std::string UIWebView::stringByEvaluatingJavaScriptFromString(const std::string& script)
{
    m_Scripts.push_back(script);
    return {};
}

namespace uikit
{
std::string LinkAddress(const std::string& page, const std::string& text)
{
    if (text.empty())
        return {};
    const std::string closing = ">" + text + "</a>";
    for (size_t end = page.find(closing); end != std::string::npos; end = page.find(closing, end + 1))
    {
        // The element the text closes starts at the last "<" before it; only a link counts.
        const size_t open = page.rfind('<', end);
        if (open == std::string::npos || page.compare(open, 3, "<a ") != 0)
            continue;
        const std::string tag = page.substr(open, end - open);
        const size_t href = tag.find(" href=\"");
        if (href == std::string::npos)
            continue;
        const size_t start = href + 7;
        const size_t quote = tag.find('"', start);
        if (quote != std::string::npos && quote > start)
            return tag.substr(start, quote - start);
    }
    return {};
}

namespace
{
// The first finished page under `view` (it and every view it is under visible) that `wanted`
// accepts.
UIWebView* ShownPageUnder(UIView* view, const std::function<bool(const UIWebView&)>& wanted)
{
    if (view == nullptr || view->isHidden())
        return nullptr;
    if (auto* web = dynamic_cast<UIWebView*>(view))
        if (web->finishedLoads() > 0 && !web->isLoading() && wanted(*web))
            return web;
    for (const std::shared_ptr<UIView>& sub : view->subviews())
        if (UIWebView* found = ShownPageUnder(sub.get(), wanted))
            return found;
    return nullptr;
}

UIWebView* ShownPage(const std::function<bool(const UIWebView&)>& wanted)
{
    for (UIWindow* window : UIApplication::sharedApplication()->windows())
    {
        if (window->isHidden())
            continue;
        // The controllers presented over the window's root controller cover it, the last one on
        // top: their views first, the top-most first.
        std::vector<UIViewController*> presented;
        if (UIViewController* root = window->rootViewController())
            for (UIViewController* c = root->presentedViewController(); c != nullptr; c = c->presentedViewController())
                presented.insert(presented.begin(), c);
        for (UIViewController* controller : presented)
            if (controller->isViewLoaded())
                if (UIWebView* found = ShownPageUnder(controller->view(), wanted))
                    return found;
        if (UIWebView* found = ShownPageUnder(window, wanted))
            return found;
    }
    return nullptr;
}
} // namespace

UIWebView* ShownPageWithLink(const std::string& text)
{
    return ShownPage([&](const UIWebView& web) { return !LinkAddress(web.pageText(), text).empty(); });
}

UIWebView* ShownPageWithText(const std::string& text)
{
    return ShownPage(
        [&](const UIWebView& web) { return !text.empty() && web.pageText().find(text) != std::string::npos; });
}

bool TapLink(UIWebView& page, const std::string& text)
{
    const std::string address = LinkAddress(page.pageText(), text);
    if (address.empty())
        return false;
    page.pageNavigatesTo(address);
    return true;
}
} // namespace uikit
