#pragma once
// Shows the notice views the core kept, one after another: one PellowView per kept descriptor,
// each page POSTed with the module's "mq_" cookies and "mq_webview=" plus the descriptor, a
// loading box while pages load, the opened and ended codes to the core, and the commands pages
// send through links of the scheme "qelpellow":
//   qelpellow://gobrowser?<url>          the system browser opens the URL
//   qelpellow://offauto?<kind>|<pid>     the player chose not to see it again (exactly one "|")
//   qelpellow://sendsms?<event id>       a recommendation by text message
//   qelpellow://sendemail?<event id>     a recommendation by mail
//   qelpellow://fullscreen?<url>         the current view loads the URL full-screen
// Any other link, also an unknown "qelpellow" command, loads as a normal link.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/QelPellow/PellowView.h"
#include "stand-ins/uikit/WebView.h"

class NSHTTPCookie;
class PellowRecommendNetwork;
class Pellow;
class UIActivityIndicatorView;
class UILabel;

class PellowWebViewController : public UIWebViewDelegate, public PellowViewCloseDelegate
{
public:
    PellowWebViewController();
    ~PellowWebViewController() override;

    // Non-owning: the core.
    void setDelegate(Pellow* delegate) { m_Delegate = delegate; }

    // What the core hands over before a request, then before showing.
    void prepare(bool staging, const std::string& userid, const std::string& type, const std::string& action,
                 int showType);
    void setShowingContext(const std::string& did, const std::optional<std::string>& vid, const std::string& mcc,
                           const std::string& mnc, const std::string& additionalInfo);

    void resetViews();
    void initWebViewIndex(size_t index, const nlohmann::json& descriptor);
    void loadWebViewWithCheckWebViewOpened();
    void loadWebView();
    void open();
    void sendOpenCallback();
    void sendCloseCallback();
    void close();
    void closeCurrentWebView();
    void pellowWebViewClosed(bool ticked, const std::string& promotionID) override;

    // The cookies of the current request, also put into the shared store for the notice host.
    std::vector<std::shared_ptr<NSHTTPCookie>> syncCookie();
    // The cookies' origin: the notice host's scheme and parent domain (".example.test").
    std::string cookieOriginURL() const;
    // The page request of a view.
    NSMutableURLRequest pageRequest(const PellowView& view);
    // Runs a page command; false when the link is none (it then loads as usual).
    bool runCommand(const std::string& link);
    static std::string decodePercentEscapes(const std::string& text);
    static std::string loadingTextFor(const std::string& language);

    bool webViewShouldStartLoadWithRequest(UIWebView&, const NSMutableURLRequest& request,
                                           UIWebViewNavigationType type) override;
    void webViewDidStartLoad(UIWebView&) override;
    void webViewDidFinishLoad(UIWebView&) override;
    void webViewDidFailLoadWithError(UIWebView&, const NSError&) override;

    const std::vector<std::shared_ptr<PellowView>>& viewList() const { return m_ViewList; }
    size_t viewListCount() const { return m_ViewListCount; }
    PellowView* currentView() const;
    bool isShowing() const { return m_IsShowing; }
    int webViewLoads() const { return m_WebViewLoads; }
    int showType() const { return m_ShowType; }
    const std::string& action() const { return m_Action; }
    const std::string& userid() const { return m_Userid; }
    bool loadingBoxShown() const;
    UIView* loadingView() const { return m_LoadingView.get(); }
    PellowRecommendNetwork& recommendNetwork();
    // The messenger endpoint of the notice server in use.
    std::string getRecommendServerURL() const;

private:
    void addLoadingView(PellowView& view);
    void showLoadingView();
    void hideLoadingView();
    std::string hostBase() const;

    Pellow* m_Delegate = nullptr;
    std::vector<std::shared_ptr<PellowView>> m_ViewList;
    size_t m_ViewListCount = 0;
    bool m_IsShowing = false;
    int m_WebViewLoads = 0;
    std::string m_Type, m_Action, m_Userid, m_DidString, m_Mcc, m_Mnc, m_AdditionalInfo;
    std::optional<std::string> m_Vid;
    int m_ShowType = 0;
    bool m_IsUsingStagingURL = false;
    int m_Width = 0, m_Height = 0;
    std::shared_ptr<UIView> m_LoadingView;
    std::shared_ptr<UIActivityIndicatorView> m_Spinner;
    std::shared_ptr<UILabel> m_LoadingText;
    std::unique_ptr<PellowRecommendNetwork> m_RecommendNetwork;
};
