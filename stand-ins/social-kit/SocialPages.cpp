#include "stand-ins/social-kit/SocialPages.h"

#include <memory>
#include <set>

#include "stand-ins/uikit/URLLoading.h"
#include "stand-ins/uikit/WebView.h"

namespace socialkit
{
namespace
{
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void AddParameters(const std::string& text, NSDictionary& out)
{
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string part = text.substr(start, end - start);
        if (!part.empty())
        {
            const size_t equals = part.find('=');
            out[PercentDecoded(part.substr(0, equals))] =
                equals == std::string::npos ? std::string() : PercentDecoded(part.substr(equals + 1));
        }
        start = end + 1;
    }
}

UIViewController* TopMostController()
{
    UIApplication* app = UIApplication::sharedApplication();
    const std::vector<UIWindow*> windows = app != nullptr ? app->windows() : std::vector<UIWindow*>{};
    UIViewController* top = windows.empty() ? nullptr : windows.front()->rootViewController();
    while (top != nullptr && top->presentedViewController() != nullptr)
        top = top->presentedViewController();
    return top;
}

class PageController : public UIViewController, public UIWebViewDelegate
{
    KESTO_OBJC_CLASS(PageController, UIViewController)
public:
    PageController() = default;
    PageController(std::string prefix, std::function<void(const std::optional<std::string>&)> done)
        : m_Prefix(std::move(prefix)), m_Done(std::move(done))
    {
    }
    ~PageController() override
    {
        if (m_Web != nullptr)
            m_Web->setDelegate(nullptr);
    }

    void start(const std::string& address)
    {
        m_Web = std::make_shared<UIWebView>(view()->bounds());
        view()->addSubview(m_Web);
        m_Web->setDelegate(this);
        std::shared_ptr<NSURL> url = NSURL::URLWithString(address);
        if (url == nullptr)
        {
            finish(std::nullopt);
            return;
        }
        m_Web->loadRequest(NSMutableURLRequest(url));
    }

    bool webViewShouldStartLoadWithRequest(UIWebView&, const NSMutableURLRequest& request,
                                           UIWebViewNavigationType) override
    {
        const std::string address = request.URL() != nullptr ? request.URL()->absoluteString() : std::string();
        if (address.rfind(m_Prefix, 0) != 0)
            return true;
        finish(address);
        return false;
    }

    void webViewDidFailLoadWithError(UIWebView&, const NSError& error) override
    {
        // A report refused in the middle of a redirect interrupts the load; it has been handled.
        if (error.code == WebKitErrorFrameLoadInterrupted)
            return;
        finish(std::nullopt);
    }

    // Once: the page goes from the screen, then `done` hears what it reported.
    void finish(const std::optional<std::string>& reported);

private:
    std::string m_Prefix;
    std::function<void(const std::optional<std::string>&)> m_Done;
    std::shared_ptr<UIWebView> m_Web;
};

std::shared_ptr<PageController>& Shown()
{
    static std::shared_ptr<PageController> shown;
    return shown;
}

void PageController::finish(const std::optional<std::string>& reported)
{
    if (!m_Done)
        return;
    std::function<void(const std::optional<std::string>&)> done = std::move(m_Done);
    m_Done = nullptr;
    // Holds itself until the end: the slot may be its last owner.
    std::shared_ptr<PageController> self = Shown().get() == this ? Shown() : nullptr;
    if (m_Web != nullptr)
    {
        m_Web->setDelegate(nullptr);
        m_Web->stopLoading();
    }
    if (presentingViewController() != nullptr)
        dismissViewControllerAnimated(true, nullptr);
    if (Shown().get() == this)
        Shown().reset();
    done(reported);
}

// One transfer's body, gathered until it ends.
class Gatherer : public NSURLConnectionDataDelegate
{
public:
    explicit Gatherer(std::function<void(int, const std::string&, const std::optional<NSError>&)> done)
        : m_Done(std::move(done))
    {
    }
    void connectionDidReceiveResponse(NSURLConnection&, const std::shared_ptr<NSURLResponse>& response) override
    {
        if (response != nullptr && response->isHTTP())
            m_Status = static_cast<NSHTTPURLResponse&>(*response).statusCode();
    }
    void connectionDidReceiveData(NSURLConnection&, std::vector<uint8_t>& data) override
    {
        m_Body.append(data.begin(), data.end());
    }
    void connectionDidFinishLoading(NSURLConnection& connection) override { end(connection, std::nullopt); }
    void connectionDidFailWithError(NSURLConnection& connection, const NSError& error) override
    {
        end(connection, error);
    }

    static std::set<std::shared_ptr<NSURLConnection>>& Running()
    {
        static std::set<std::shared_ptr<NSURLConnection>> running;
        return running;
    }

private:
    void end(NSURLConnection& connection, const std::optional<NSError>& error)
    {
        std::function<void(int, const std::string&, const std::optional<NSError>&)> done = std::move(m_Done);
        const std::string body = std::move(m_Body);
        const int status = m_Status;
        // The connection (which holds this delegate) goes after the answer is handed on.
        std::shared_ptr<NSURLConnection> held;
        for (const std::shared_ptr<NSURLConnection>& running : Running())
            if (running.get() == &connection)
                held = running;
        Running().erase(held);
        if (done)
            done(status, body, error);
    }

    std::function<void(int, const std::string&, const std::optional<NSError>&)> m_Done;
    std::string m_Body;
    int m_Status = 0;
};
} // namespace

std::string PercentEncoded(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text)
    {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~')
            out += static_cast<char>(c);
        else
        {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string PercentDecoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '+')
            out += ' ';
        else if (text[i] == '%' && i + 2 < text.size() + 0 && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0)
        {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        }
        else
            out += text[i];
    }
    return out;
}

std::string FormEncoded(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string out;
    for (const auto& [key, value] : fields)
        out += (out.empty() ? "" : "&") + PercentEncoded(key) + "=" + PercentEncoded(value);
    return out;
}

NSDictionary ResultParameters(const std::string& address)
{
    NSDictionary out;
    const size_t hash = address.find('#');
    const std::string beforeFragment = address.substr(0, hash);
    const size_t question = beforeFragment.find('?');
    if (question != std::string::npos)
        AddParameters(beforeFragment.substr(question + 1), out);
    if (hash != std::string::npos)
        AddParameters(address.substr(hash + 1), out);
    return out;
}

void ShowPage(const std::string& address, const std::string& reportPrefix,
              std::function<void(const std::optional<std::string>& reported)> done)
{
    UIViewController* top = TopMostController();
    // One page at a time: a page still up is closed first, and hears that it was.
    if (Shown() != nullptr)
    {
        ClosePage();
        top = TopMostController();
    }
    if (top == nullptr)
    {
        if (done)
            done(std::nullopt);
        return;
    }
    auto page = std::make_shared<PageController>(reportPrefix, std::move(done));
    Shown() = page;
    top->presentViewController(page, true, nullptr);
    page->start(address);
}

UIViewController* ShownPage()
{
    return Shown().get();
}

void ClosePage()
{
    if (std::shared_ptr<PageController> page = Shown())
        page->finish(std::nullopt);
}

void Fetch(const std::string& address, const std::string& method, const std::string& body,
           std::function<void(int status, const std::string& body, const std::optional<NSError>& error)> done,
           const std::vector<std::pair<std::string, std::string>>& headers)
{
    std::shared_ptr<NSURL> url = NSURL::URLWithString(address);
    if (url == nullptr)
    {
        NSError error;
        error.domain = "NSURLErrorDomain";
        error.code = -1000;
        error.userInfo[NSLocalizedDescriptionKey] = std::string("bad URL");
        if (done)
            done(0, std::string(), error);
        return;
    }
    NSMutableURLRequest request(url);
    request.setHTTPMethod(method.empty() ? "GET" : method);
    for (const auto& [name, value] : headers)
        request.setValueForHTTPHeaderField(value, name);
    if (!body.empty())
    {
        request.setHTTPBody(std::vector<uint8_t>(body.begin(), body.end()));
        bool typed = false;
        request.allHTTPHeaderFields().get("Content-Type", &typed);
        if (!typed)
            request.setValueForHTTPHeaderField("application/x-www-form-urlencoded", "Content-Type");
    }
    Gatherer::Running().insert(
        NSURLConnection::connectionWithRequest(request, std::make_shared<Gatherer>(std::move(done))));
}
} // namespace socialkit
