#include "platform/services/QelActiveUser/UserAgree/ActiveUserRootViewController.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/services/QelActiveUser/ActiveUser/ActiveUser.h"
#include "platform/services/QelActiveUser/Common/ActiveUserEncryptNetwork.h"
#include "platform/services/QelActiveUser/DownloadCheck/QelDownloadCheck.h"
#include "platform/services/QelActiveUser/UserAgree/ActiveUserResources.h"
#include "platform/services/QelActiveUser/UserAgree/ActivityMessageView.h"
#include "platform/services/QelActiveUser/UserAgree/AgreementData.h"
#include "platform/services/QelCommonModule/QelCommonData.h"
#include "stand-ins/uikit/Foundation.h"

namespace
{
constexpr double kBridgeTimeoutSeconds = 5.0;
constexpr double kPageTimeoutSeconds = 5.0;
constexpr double kBarSeconds = 0.25;
constexpr double kRollSeconds = 0.8;

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true)
    {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// The name (without its extension) of the bundle's first HTML page by name; empty when none.
std::string FirstHtmlResource(const NSBundle& bundle)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(bundle.bundlePath(), error))
        if (entry.path().extension() == ".html")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names.empty() ? std::string() : names.front();
}

bool StoredHasExtraAgreement()
{
    const std::optional<nlohmann::json> stored = AgreementData::loadAgreementData();
    return stored && stored->contains("agreement_ex");
}

// One report of an answer to the gateway; waits for the answer, which is not examined.
void SendAgreementReport(const char* key, const std::string& address)
{
    nlohmann::json request = nlohmann::json::object();
    request["api"] = "agreement";
    request["platform"] = "I";
    if (const std::optional<std::string> did = QelDownloadCheck::didStringFromPlist())
        request["did"] = *did;
    request[key] = address;
    request = QelCommonData::appendQelCommonDictionary(request);
    const std::optional<std::string> text = ActiveUserEncryptNetwork::convertDictionaryToJsonString(request);
    const std::string gateway = qel::ActiveUserSettings::FromSettings().gateway(ActiveUser::shared().isUseTestServer());
    if (!text || gateway.empty())
        return;
    ActiveUserEncryptNetwork network;
    network.setServerURL(gateway);
    network.getDataFromServerWithNSData(qel::BytesOf(*text), kBridgeTimeoutSeconds);
}
} // namespace

ActiveUserRootViewController::~ActiveUserRootViewController()
{
    if (m_MainView != nullptr)
    {
        if (m_MainView->delegate() == this)
            m_MainView->setDelegate(nullptr);
        if (m_MainView->scrollView()->delegate() == this)
            m_MainView->scrollView()->setDelegate(nullptr);
    }
}

std::optional<std::string> ActiveUserRootViewController::getLoadURL(const std::string& key)
{
    const std::optional<nlohmann::json> stored = AgreementData::loadAgreementData();
    if (!stored || !stored->contains(key) || !(*stored)[key].is_object())
        return std::nullopt;
    const nlohmann::json& member = (*stored)[key];
    if (!member.contains("url") || !member["url"].is_string())
        return std::nullopt;
    return member["url"].get<std::string>();
}

bool ActiveUserRootViewController::webViewShouldStartLoadWithRequest(UIWebView&, const NSMutableURLRequest& request,
                                                                     UIWebViewNavigationType)
{
    // The notifications below may end the decision, which lets go of this screen.
    std::shared_ptr<objc::Object> keep = shared_from_this();
    const NSURL& url = *request.URL();
    const bool load = url.scheme() != "qel";
    if (!load && url.host() == "activeuser")
    {
        for (const std::string& part : Split(url.query(), '&'))
        {
            const std::string key = Split(part, '=').front();
            const char* notification = nullptr;
            if (key == "agreement")
            {
                if (!StoredHasExtraAgreement())
                    webViewClose = true;
                notification = "postUserAgreeNotification";
            }
            else if (key == "agreement_ex")
            {
                webViewClose = true;
                notification = "postSmsAgreeNotification";
            }
            else
                continue;
            SendAgreementReport(key == "agreement" ? "agreement" : "agreement_ex", url.absoluteString());
            NSNotificationCenter::defaultCenter().postNotificationName(notification, nullptr);
        }
    }
    // After the page asked to close, whatever it loads next rolls it up again.
    if (webViewClose)
        firstCloseAnimation();
    return load;
}

void ActiveUserRootViewController::delegateTo(UIWebView& webView)
{
    webView.setDelegate(this);
    webView.scrollView()->setDelegate(this);
}

void ActiveUserRootViewController::loadPage()
{
    if (m_MainView == nullptr)
        return;
    delegateTo(*m_MainView);
    if (webURL)
    {
        std::shared_ptr<NSURL> url = NSURL::URLWithString(*webURL);
        if (url == nullptr)
            return;
        NSMutableURLRequest request(url);
        request.setCachePolicy(NSURLRequestReloadIgnoringLocalCacheData);
        request.setTimeoutInterval(kPageTimeoutSeconds);
        m_MainView->loadRequest(request);
        return;
    }
    loadLocalPage(htmlFileNameString);
}

void ActiveUserRootViewController::loadLocalPage(const std::string& name)
{
    if (m_MainView == nullptr)
        return;
    delegateTo(*m_MainView);
    // A missing page leaves the page empty.
    m_MainView->loadHTMLString(qel::LocalPage(name).value_or(""), std::nullopt);
}

void ActiveUserRootViewController::webViewDidFailLoadWithError(UIWebView&, const NSError&)
{
    // The local fallback: the page's folder part as the resource name; a plain file name, or a
    // web address, leaves it empty, and the bundle's first HTML page is taken.
    std::string name = htmlFileNameString;
    const size_t slash = name.find_last_of('/');
    name = slash == std::string::npos || webURL ? std::string() : name.substr(0, slash);
    if (name.empty())
    {
        std::shared_ptr<NSBundle> bundle = qel::AppInfoBundle();
        if (bundle != nullptr)
            name = FirstHtmlResource(*bundle);
    }
    loadLocalPage(name);
}

void ActiveUserRootViewController::moveLayer(CALayer& layer, const CGPoint& to, double duration, const char* timing)
{
    auto animation = CABasicAnimation::animationWithKeyPath("position");
    animation->setFromValue(layer.position());
    animation->setToValue(to);
    animation->setDuration(duration);
    animation->setTimingFunction(timing);
    layer.setPosition(to);
    animation->setDelegate(std::shared_ptr<CAAnimationDelegate>(shared_from_this(), this));
    layer.addAnimation(animation, "position");
}

void ActiveUserRootViewController::resizeLayer(CALayer& layer, const CGSize& size, const char* timing)
{
    auto animation = CABasicAnimation::animationWithKeyPath("bounds");
    const CGRect from = layer.bounds();
    const CGRect to{from.origin, size};
    animation->setFromValue(from);
    animation->setToValue(to);
    animation->setDuration(kRollSeconds);
    animation->setTimingFunction(timing);
    layer.setBounds(to);
    layer.addAnimation(animation, "bounds");
}

void ActiveUserRootViewController::firstOpenAnimation()
{
    if (m_TopFrameView == nullptr || m_BottomFrameView == nullptr)
        return;
    const CGFloat w = view()->bounds().size.width;
    const Places p = places();
    m_TopFrameView->setHidden(false);
    m_BottomFrameView->setHidden(false);
    moveLayer(*m_TopFrameView->layer(), CGPointMake(w / 2, p.openTop), kBarSeconds, kCAMediaTimingFunctionEaseIn);
    moveLayer(*m_BottomFrameView->layer(), CGPointMake(w / 2, p.openBottom), kBarSeconds, kCAMediaTimingFunctionEaseIn);
}

void ActiveUserRootViewController::secondOpenAnimation()
{
    if (m_MainView == nullptr || m_BottomFrameView == nullptr)
        return;
    const CGFloat h = view()->bounds().size.height;
    m_MainView->setHidden(false);
    const CGSize web = m_MainView->bounds().size;
    m_Mask = std::make_shared<CALayer>();
    m_Mask->setBackgroundRGBA(UIColorWhite(1, 1));
    m_Mask->setAnchorPoint(CGPointMake(0, 0));
    m_Mask->setPosition(CGPointMake(0, 0));
    m_Mask->setBounds(CGRectMake(0, 0, web.width, 0));
    m_MainView->layer()->setMask(m_Mask);
    resizeLayer(*m_Mask, web, kCAMediaTimingFunctionEaseIn);
    moveLayer(*m_BottomFrameView->layer(),
              CGPointMake(m_BottomFrameView->layer()->position().x, h - places().unrolledFromBottom), kRollSeconds,
              kCAMediaTimingFunctionEaseIn);
}

void ActiveUserRootViewController::firstCloseAnimation()
{
    if (m_BottomFrameView == nullptr || !isViewLoaded())
        return;
    const CGFloat w = view()->bounds().size.width;
    if (m_Mask != nullptr && m_MainView != nullptr)
        resizeLayer(*m_Mask, CGSizeMake(m_MainView->bounds().size.width, 0), kCAMediaTimingFunctionEaseOut);
    moveLayer(*m_BottomFrameView->layer(), CGPointMake(w / 2, places().closeBottom), kRollSeconds,
              kCAMediaTimingFunctionEaseOut);
}

void ActiveUserRootViewController::secondCloseAnimation()
{
    if (m_TopFrameView == nullptr || m_BottomFrameView == nullptr)
        return;
    const CGFloat w = view()->bounds().size.width;
    const Places p = places();
    moveLayer(*m_TopFrameView->layer(), CGPointMake(w / 2, p.outTop), kBarSeconds, kCAMediaTimingFunctionEaseIn);
    moveLayer(*m_BottomFrameView->layer(), CGPointMake(w / 2, p.outBottom), kBarSeconds, kCAMediaTimingFunctionEaseIn);
}

void ActiveUserRootViewController::animationDidStop(CABasicAnimation&, bool)
{
    if (m_AnimationCount == 0)
        secondOpenAnimation();
    else if (m_AnimationCount == 3)
        secondCloseAnimation();
    else if (m_AnimationCount == 5)
        hideUI();
    ++m_AnimationCount;
}

void ActiveUserRootViewController::hideUI()
{
    if (isViewLoaded())
        view()->removeFromSuperview();
}

void ActiveUserRootViewController::scrollViewDidScroll(UIScrollView& scrollView)
{
    const CGSize content = scrollView.contentSize();
    const CGSize frame = scrollView.frame().size;
    CGPoint offset = scrollView.contentOffset();
    const CGFloat maxX = std::max(0.0, content.width - frame.width);
    const CGFloat maxY = std::max(0.0, content.height - frame.height);
    offset.x = std::clamp(offset.x, 0.0, maxX);
    offset.y = std::clamp(offset.y, 0.0, maxY);
    // setContentOffset tells this delegate again only when the offset changes.
    scrollView.setContentOffset(offset);
}
