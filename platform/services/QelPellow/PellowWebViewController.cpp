#include "platform/services/QelPellow/PellowWebViewController.h"

#include <map>

#include "platform/services/QelActiveUser/ActiveUser/ActiveUser.h"
#include "platform/services/QelCommonModule/QelCommonData.h"
#include "platform/services/QelPellow/Pellow.h"
#include "platform/services/QelPellow/PellowNetwork.h"
#include "platform/services/QelPellow/PellowRecommendNetwork.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/HTTPCookieStorage.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/ViewModel.h"

namespace
{
constexpr const char* kScheme = "qelpellow:";
constexpr CGFloat kSpinnerSide = 37; // the large activity indicator

std::string CommonText(const nlohmann::json& common, const char* key)
{
    const auto found = common.find(key);
    return found != common.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A cookie value as a cookie can carry it: CR, LF and ';' are dropped.
std::string CookieSafe(const std::string& value)
{
    std::string out;
    for (char c : value)
        if (c != '\r' && c != '\n' && c != ';')
            out += c;
    return out;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool IsLandscape()
{
    const UIInterfaceOrientation o = UIApplication::sharedApplication()->statusBarOrientation();
    return o == UIInterfaceOrientationLandscapeLeft || o == UIInterfaceOrientationLandscapeRight;
}
} // namespace

PellowWebViewController::PellowWebViewController()
{
    const auto [width, height] = PellowNetwork::screenSize();
    m_Width = width;
    m_Height = height;
}

PellowWebViewController::~PellowWebViewController()
{
    for (const auto& view : m_ViewList)
    {
        view->setCloseDelegate(nullptr);
        if (view->webView() != nullptr)
            view->webView()->setDelegate(nullptr);
    }
}

void PellowWebViewController::prepare(bool staging, const std::string& userid, const std::string& type,
                                      const std::string& action, int showType)
{
    m_IsUsingStagingURL = staging;
    m_Userid = userid;
    m_Type = type;
    m_Action = action;
    m_ShowType = showType;
}

void PellowWebViewController::setShowingContext(const std::string& did, const std::optional<std::string>& vid,
                                                const std::string& mcc, const std::string& mnc,
                                                const std::string& additionalInfo)
{
    m_DidString = did;
    m_Vid = vid;
    m_Mcc = mcc;
    m_Mnc = mnc;
    m_AdditionalInfo = additionalInfo;
}

void PellowWebViewController::resetViews()
{
    for (const auto& view : m_ViewList)
    {
        view->setCloseDelegate(nullptr);
        if (view->webView() != nullptr)
            view->webView()->setDelegate(nullptr);
    }
    m_ViewList.clear();
    m_ViewListCount = 0;
}

void PellowWebViewController::initWebViewIndex(size_t index, const nlohmann::json& descriptor)
{
    auto view = std::make_shared<PellowView>(CGRectMake(0, 0, m_Width, m_Height));
    if (!view->initWithJsonDic(descriptor))
        return;
    if (view->webView() != nullptr)
    {
        view->webView()->setDelegate(this);
        view->webView()->setScalesPageToFit(false);
    }
    view->setCloseDelegate(this);
    m_ViewList.insert(m_ViewList.begin() + static_cast<long>(std::min(index, m_ViewList.size())), view);
}

PellowRecommendNetwork& PellowWebViewController::recommendNetwork()
{
    if (!m_RecommendNetwork)
        m_RecommendNetwork = std::make_unique<PellowRecommendNetwork>();
    return *m_RecommendNetwork;
}

std::string PellowWebViewController::getRecommendServerURL() const
{
    const std::string base = hostBase();
    return base.empty() ? std::string() : base + "/api/messenger/";
}

PellowView* PellowWebViewController::currentView() const
{
    return m_ViewListCount < m_ViewList.size() ? m_ViewList[m_ViewListCount].get() : nullptr;
}

void PellowWebViewController::loadWebViewWithCheckWebViewOpened()
{
    if (!m_IsShowing)
        loadWebView();
}

std::string PellowWebViewController::hostBase() const
{
    return Pellow::serverBase(m_IsUsingStagingURL);
}

std::string PellowWebViewController::cookieOriginURL() const
{
    const std::shared_ptr<NSURL> url = NSURL::URLWithString(hostBase());
    if (!url || url->host().empty())
        return {};
    const std::string& host = url->host();
    std::string domain = host;
    const bool numeric = host.find_first_not_of("0123456789.") == std::string::npos;
    const size_t dot = host.find('.');
    if (!numeric && dot != std::string::npos && host.find('.', dot + 1) != std::string::npos)
        domain = host.substr(dot);
    else if (!numeric)
        domain = "." + host;
    return url->scheme() + "://" + domain;
}

std::vector<std::shared_ptr<NSHTTPCookie>> PellowWebViewController::syncCookie()
{
    const nlohmann::json common = QelCommonData::getQelCommonDictionary();
    if (!m_Vid)
        m_Vid = Pellow::kNoVisitorId;
    std::vector<std::pair<std::string, std::optional<std::string>>> values = {
        {"mq_appid", QelCommonData::getAppID()},
        {"mq_did", m_DidString.empty() ? std::nullopt : std::optional<std::string>(m_DidString)},
        {"mq_mac", CommonText(common, "mac")},
        {"mq_devicetype", CommonText(common, "device")},
        {"mq_lan", CommonText(common, "language")},
        {"mq_con", CommonText(common, "country")},
        {"mq_osver", CommonText(common, "osversion")},
        {"mq_appver", CommonText(common, "appversion")},
        {"mq_libver", std::string(Pellow::kVersion)},
        {"mq_orient", std::string(IsLandscape() ? "2" : "1")},
        {"mq_uid", m_Userid},
        {"mq_type", m_Type},
        {"mq_additionalInfo", m_AdditionalInfo},
        {"mq_mcc", m_Mcc},
        {"mq_mnc", m_Mnc},
        {"mq_vid", m_Vid},
    };
    const std::string origin = cookieOriginURL();
    std::vector<std::shared_ptr<NSHTTPCookie>> cookies;
    if (origin.empty())
        return cookies;
    for (const auto& [name, value] : values)
    {
        if (!value)
            continue;
        NSHTTPCookie::Properties properties;
        properties.name = name;
        properties.value = CookieSafe(*value);
        properties.originURL = origin;
        properties.path = "/";
        if (auto cookie = NSHTTPCookie::cookieWithProperties(properties))
            cookies.push_back(cookie);
    }
    NSHTTPCookieStorage::sharedHTTPCookieStorage().setCookies(cookies, origin);
    return cookies;
}

NSMutableURLRequest PellowWebViewController::pageRequest(const PellowView& view)
{
    NSMutableURLRequest request(NSURL::URLWithString(view.urlString()));
    std::string header;
    for (const auto& cookie : syncCookie())
        header += (header.empty() ? "" : "; ") + cookie->name() + "=" + cookie->value();
    if (!header.empty())
        request.setValueForHTTPHeaderField(header, "Cookie");
    request.setHTTPShouldHandleCookies(true);
    request.setHTTPMethod("POST");
    const std::string body = "mq_webview=" + view.webViewJSON();
    request.setHTTPBody(std::vector<uint8_t>(body.begin(), body.end()));
    return request;
}

void PellowWebViewController::loadWebView()
{
    PellowView* view = currentView();
    if (view == nullptr)
    {
        close();
        return;
    }
    addLoadingView(*view);
    NSMutableURLRequest request = pageRequest(*view);
    if (!request.URL())
    {
        // A descriptor without a loadable address: the view stays, closable, with no page.
        NSLog("Pellow: a notice view has no page address");
        return;
    }
    view->webView()->loadRequest(request);
}

void PellowWebViewController::open()
{
    m_IsShowing = true;
    UIViewController* top = GetTopMostViewController();
    PellowView* view = currentView();
    if (top == nullptr || view == nullptr || top->view() == nullptr)
        return;
    for (const auto& held : m_ViewList)
        if (held.get() == view)
            top->view()->addSubview(held);
}

void PellowWebViewController::sendOpenCallback()
{
    m_IsShowing = true;
    if (m_Action == "init")
        Pellow::deliver(-6);
    else if (m_Action == "button")
        Pellow::deliver(m_Delegate != nullptr && m_Delegate->doIcheckPopupBlocker() ? -6 : -8);
    else if (m_Action == "notice")
        Pellow::deliver(-10);
    else if (m_Action == "custom")
        Pellow::deliver(-12);
}

void PellowWebViewController::sendCloseCallback()
{
    m_IsShowing = false;
    if (m_Delegate != nullptr)
        m_Delegate->pellowWebViewDidDisappear();
}

void PellowWebViewController::close()
{
    hideLoadingView();
}

void PellowWebViewController::closeCurrentWebView()
{
    if (PellowView* view = currentView())
        view->closeSelf();
}

void PellowWebViewController::pellowWebViewClosed(bool ticked, const std::string& promotionID)
{
    m_IsShowing = false;
    ++m_ViewListCount;
    if (ticked && !promotionID.empty() && m_Delegate != nullptr)
        m_Delegate->saveOffAutoType("popupblock", promotionID);
    if (m_ViewListCount < m_ViewList.size())
    {
        loadWebViewWithCheckWebViewOpened();
        open();
        return;
    }
    close();
    sendCloseCallback();
    m_ShowType = 0;
}

std::string PellowWebViewController::decodePercentEscapes(const std::string& text)
{
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '%' && i + 2 < text.size() + 0 && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0)
        {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        }
        else
            out += text[i];
    }
    return out;
}

bool PellowWebViewController::runCommand(const std::string& link)
{
    if (!StartsWith(link, kScheme))
        return false;
    const std::string command = decodePercentEscapes(link);
    auto argument = [&](const char* prefix) -> std::optional<std::string> {
        if (!StartsWith(command, prefix))
            return std::nullopt;
        return command.substr(std::string(prefix).size());
    };
    if (auto url = argument("qelpellow://gobrowser?"))
    {
        const std::string target = *url;
        DispatchAsyncMain([target] {
            UIApplication* app = UIApplication::sharedApplication();
            if (NSURL::URLWithString(target) && app->canOpenURL(target))
                app->openURL(target);
        });
        return true;
    }
    if (auto parts = argument("qelpellow://offauto?"))
    {
        const size_t bar = parts->find('|');
        if (bar != std::string::npos && parts->find('|', bar + 1) == std::string::npos && m_Delegate != nullptr)
            m_Delegate->saveOffAutoType(parts->substr(0, bar), parts->substr(bar + 1));
        return true;
    }
    for (const auto& [prefix, type] :
         {std::pair{"qelpellow://sendsms?", "sms"}, std::pair{"qelpellow://sendemail?", "email"}})
        if (auto eventId = argument(prefix))
        {
            recommendNetwork().requestRecommendNetworkUrl(getRecommendServerURL(), m_DidString, m_Userid, *eventId,
                                                          type);
            return true;
        }
    if (auto url = argument("qelpellow://fullscreen?"))
    {
        if (PellowView* view = currentView())
        {
            view->setUrlString(*url);
            view->setIsFullScreen(true);
            loadWebView();
        }
        return true;
    }
    return false;
}

bool PellowWebViewController::webViewShouldStartLoadWithRequest(UIWebView&, const NSMutableURLRequest& request,
                                                                UIWebViewNavigationType)
{
    if (!request.URL())
        return true;
    return !runCommand(request.URL()->absoluteString());
}

void PellowWebViewController::webViewDidStartLoad(UIWebView&)
{
    showLoadingView();
    ++m_WebViewLoads;
}

void PellowWebViewController::webViewDidFinishLoad(UIWebView&)
{
    --m_WebViewLoads;
    if (m_WebViewLoads > 0)
        return;
    if (m_IsShowing)
    {
        if (PellowView* view = currentView(); view != nullptr && view->isFullScreen())
            view->resize();
    }
    else
        close();
    hideLoadingView();
}

void PellowWebViewController::webViewDidFailLoadWithError(UIWebView&, const NSError&)
{
    --m_WebViewLoads;
    hideLoadingView();
}

std::string PellowWebViewController::loadingTextFor(const std::string& language)
{
    static const std::map<std::string, std::string> captions = {
        {"ko", "잠시만 기다려 주세요."}, {"en", "Please wait."},  {"ja", "しばらくお待ちください。"},
        {"zh-hans", "请稍等。"},         {"de", "Bitte warten."}, {"ru", "Подождите."},
        {"fr", "Chargement."},           {"zh-hant", "請稍等。"}, {"es", "Por favor, espere."},
        {"pt", "Por favor, aguarde."},   {"id", "Harap tunggu."}, {"ms", "Sila tunggu."},
        {"vi", "Vui lòng chờ."},         {"th", "กรุณารอ."},       {"it", "Attendere prego."},
        {"tr", " Lütfen bekle."},
    };
    const auto found = captions.find(language);
    return found != captions.end() ? found->second : "Please wait.";
}

void PellowWebViewController::addLoadingView(PellowView& view)
{
    const std::string text = loadingTextFor(CommonText(QelCommonData::getQelCommonDictionary(), "language"));
    const UIFont measure = UIFont::systemFontOfSize(10);
    const UIFont font = UIFont::systemFontOfSize(10 / measure.lineHeight() * kSpinnerSide * 0.5);
    const CGFloat textWidth = font.pointSize * 0.5 * static_cast<CGFloat>(text.size());
    const CGFloat boxWidth = textWidth + kSpinnerSide + 20;
    const CGFloat boxHeight = kSpinnerSide * 1.5 + 10;
    if (!m_LoadingView)
    {
        m_LoadingView = std::make_shared<UIView>();
        m_Spinner = std::make_shared<UIActivityIndicatorView>(0);
        m_LoadingText = std::make_shared<UILabel>();
        m_LoadingView->addSubview(m_Spinner);
        m_LoadingView->addSubview(m_LoadingText);
    }
    m_LoadingView->setFrame(CGRectMake((m_Width - boxWidth) / 2, (m_Height - boxHeight) / 2, boxWidth, boxHeight));
    m_LoadingView->setBackgroundColor(UIColorRGBA(0, 0, 0, 1));
    m_LoadingView->layer()->setCornerRadius(10);
    m_Spinner->setFrame(CGRectMake(10, (boxHeight - kSpinnerSide) / 2, kSpinnerSide, kSpinnerSide));
    m_LoadingText->setFrame(CGRectMake(kSpinnerSide + 15, 0, boxWidth - kSpinnerSide - 10, boxHeight));
    m_LoadingText->setText(text);
    m_LoadingText->setFont(font);
    m_LoadingText->setTextColor(UIColorRGBA(1, 1, 1, 1));
    m_LoadingText->setNumberOfLines(0);
    m_LoadingView->removeFromSuperview();
    for (const auto& held : m_ViewList)
        if (held.get() == &view)
            held->addSubview(m_LoadingView);
}

void PellowWebViewController::showLoadingView()
{
    if (!m_LoadingView)
        return;
    m_LoadingView->setHidden(false);
    m_LoadingText->setHidden(false);
    m_Spinner->setHidden(false);
    m_Spinner->startAnimating();
}

void PellowWebViewController::hideLoadingView()
{
    if (!m_LoadingView)
        return;
    m_Spinner->stopAnimating();
    m_Spinner->setHidden(true);
    m_LoadingText->setHidden(true);
    m_LoadingView->setHidden(true);
}

bool PellowWebViewController::loadingBoxShown() const
{
    return m_LoadingView && !m_LoadingView->isHidden();
}
