#include "platform/services/QelPellow/ReviewPopupController.h"

#include "platform/services/QelActiveUser/ActiveUser/ActiveUser.h"
#include "platform/services/QelCommonModule/QelCommonData.h"
#include "platform/services/QelPellow/Pellow.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/URLLoading.h"
#include "stand-ins/uikit/ViewModel.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"

namespace
{
std::string Text(const nlohmann::json& object, const char* key)
{
    const auto found = object.is_object() ? object.find(key) : object.end();
    return object.is_object() && found != object.end() && found->is_string() ? found->get<std::string>()
                                                                             : std::string();
}

std::string OrDefault(const std::string& text, const char* fallback)
{
    return text.empty() ? fallback : text;
}

CGRect KeyWindowBounds()
{
    UIWindow* window = UIApplication::sharedApplication()->keyWindow();
    return window != nullptr ? window->bounds() : UIScreen::mainScreen()->bounds();
}

CGRect RectOf(const nlohmann::json& r)
{
    return CGRectMake(r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>());
}

// The connection's delegate: the status and body for the completion, on the main thread.
struct Exchange : NSURLConnectionDataDelegate
{
    ReviewPopupController::Completion completion;
    int status = 0;
    std::string body;
    std::shared_ptr<NSURLConnection> connection;
    std::shared_ptr<Exchange> self;

    void connectionDidReceiveResponse(NSURLConnection&, const std::shared_ptr<NSURLResponse>& response) override
    {
        if (response && response->isHTTP())
            status = static_cast<NSHTTPURLResponse*>(response.get())->statusCode();
    }
    void connectionDidReceiveData(NSURLConnection&, std::vector<uint8_t>& data) override
    {
        if (body.size() + data.size() <= Pellow::kMaxReplyBytes)
            body.append(data.begin(), data.end());
    }
    void connectionDidFinishLoading(NSURLConnection&) override { end(false); }
    void connectionDidFailWithError(NSURLConnection&, const NSError&) override { end(true); }
    void end(bool failed)
    {
        auto keep = self;
        self.reset();
        if (completion)
            completion(status, body, failed);
        DispatchAsyncMain([keep] {});
    }
};
} // namespace

nlohmann::json ReviewPopupController::requestBody(const std::string& uid, const std::string& vid,
                                                  const std::string& did, bool withOrientation)
{
    const nlohmann::json common = QelCommonData::getQelCommonDictionary();
    nlohmann::json body = {{"mq_appid", Text(common, "appid")},
                           {"mq_did", did},
                           {"mq_uid", uid},
                           {"mq_vid", vid.empty() ? std::string(Pellow::kNoVisitorId) : vid},
                           {"mq_mac", Text(common, "mac")},
                           {"mq_devicetype", Text(common, "device")},
                           {"mq_lan", Text(common, "language")},
                           {"mq_con", Text(common, "country")},
                           {"mq_osver", Text(common, "osversion")},
                           {"mq_libver", Pellow::kVersion},
                           {"mq_appver", Text(common, "appversion")}};
    if (withOrientation)
    {
        const CGRect bounds = KeyWindowBounds();
        body["mq_orient"] = bounds.size.width > bounds.size.height ? "2" : "1";
    }
    return body;
}

int ReviewPopupController::sendAsynchronousRequest(const nlohmann::json& body, const std::string& url,
                                                   Completion completion)
{
    std::shared_ptr<NSURL> address = NSURL::URLWithString(url);
    if (!address || !body.is_object())
        return -1;
    const std::string text = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    NSMutableURLRequest request(address);
    request.setHTTPMethod("POST");
    request.setValueForHTTPHeaderField("text/xml", "Content-Type");
    request.setTimeoutInterval(15);
    request.setHTTPBody(std::vector<uint8_t>(text.begin(), text.end()));
    auto exchange = std::make_shared<Exchange>();
    exchange->completion = std::move(completion);
    exchange->self = exchange;
    exchange->connection = NSURLConnection::connectionWithRequest(request, exchange);
    if (!exchange->connection)
    {
        exchange->self.reset();
        return -1;
    }
    return 0;
}

int ReviewPopupController::requestShowReviewPopup(const std::string& uid, const std::string& vid,
                                                  const std::string& did, bool staging, Completion completion)
{
    const std::string base = Pellow::serverBase(staging);
    return sendAsynchronousRequest(requestBody(uid, vid, did, true), base.empty() ? "" : base + "/api/review",
                                   std::move(completion));
}

bool ReviewPopupController::isUsableReply(const nlohmann::json& reply)
{
    if (!reply.is_object())
        return false;
    const auto number = [&](const char* key) {
        const auto found = reply.find(key);
        return found != reply.end() && found->is_number() ? qel::WholeNumber(*found) : 0;
    };
    const auto present = [&](const char* key) { return reply.contains(key) && !reply[key].is_null(); };
    return number("error") == 0 && present("url") && present("label") && number("show") == 1;
}

nlohmann::json ReviewPopupController::getPopupLayoutComponents()
{
    const bool pad = UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiomPad;
    const CGRect bounds = KeyWindowBounds();
    const double s = std::min(bounds.size.width, bounds.size.height) / (pad ? 1536.0 : 640.0);
    const auto rect = [s](double x, double y, double w, double h) {
        return nlohmann::json{x * s, y * s, w * s, h * s};
    };
    const double bw = (pad ? 240 : 180), by = (pad ? 274 : 218), bh = (pad ? 106 : 82);
    nlohmann::json frame = {
        {"popup", pad ? rect(0, 0, 720, 380) : rect(0, 0, 540, 300)},
        {"maintitle", pad ? rect(40, 60, 640, 32) : rect(30, 40, 480, 26)},
        {"subtitle", pad ? rect(40, 124, 640, 66) : rect(30, 88, 480, 56)},
        {"subtitletopmargin", (pad ? 30 : 22) * s},
        {"nextbutton", rect(0, by, bw, bh)},
        {"nobutton", rect(bw, by, bw, bh)},
        {"yesbutton", rect(2 * bw, by, bw, bh)},
    };
    const nlohmann::json grey = {68, 68, 68};
    nlohmann::json color = {{"maintitle", grey},
                            {"subtitle", {119, 119, 119}},
                            {"nextbutton", grey},
                            {"nobutton", grey},
                            {"yesbutton", {42, 132, 216}}};
    const double title = (pad ? 36 : 28) * s, plain = (pad ? 28 : 22) * s;
    nlohmann::json font = {
        {"maintitle", title}, {"subtitle", plain}, {"nextbutton", plain}, {"nobutton", plain}, {"yesbutton", plain}};
    return {{"scalefactor", s}, {"frame", frame}, {"color", color}, {"font", font}};
}

ReviewPopupController::ReviewPopupController(const nlohmann::json& reply) : m_JsonData(reply) {}

ReviewPopupController::~ReviewPopupController() = default;

void ReviewPopupController::setIdentity(const std::string& uid, const std::string& vid, const std::string& did,
                                        bool staging)
{
    m_Uid = uid;
    m_Vid = vid;
    m_Did = did;
    m_IsStaging = staging;
}

UIButton* ReviewPopupController::button(const std::string& word) const
{
    if (word == "next")
        return m_Next.get();
    if (word == "no")
        return m_No.get();
    if (word == "ok")
        return m_Yes.get();
    return nullptr;
}

void ReviewPopupController::makePopupView()
{
    const nlohmann::json label = m_JsonData.value("label", nlohmann::json::object());
    m_RedirectURL = Text(m_JsonData, "url");
    m_Language = Text(m_JsonData, "lan");
    m_PopupTitle = OrDefault(Text(label, "title"), "Enjoying our games?");
    m_PopupSubTitle = OrDefault(Text(label, "msg"), "Your review will help us improve!\nGo write a review now?");
    m_NextButtonTitle = OrDefault(Text(label, "next"), "Later");
    m_NoButtonTitle = OrDefault(Text(label, "no"), "No thanks");
    m_YesButtonTitle = OrDefault(Text(label, "ok"), "Go");

    const nlohmann::json layout = getPopupLayoutComponents();
    const nlohmann::json& frame = layout["frame"];
    UIView* root = view();
    root->setBackgroundColor(UIColorRGBA(0, 0, 0, 0.8));
    const CGRect popup = RectOf(frame["popup"]);
    const CGRect bounds = KeyWindowBounds();
    m_Container = std::make_shared<UIView>(CGRectMake((bounds.size.width - popup.size.width) / 2,
                                                      (bounds.size.height - popup.size.height) / 2, popup.size.width,
                                                      popup.size.height));
    auto artwork = std::make_shared<UIImageView>(UIImage::imageWithContentsOfFile(
        NSBundle::mainBundle()->bundlePath() + "/PellowResource.bundle/Contents/Resources/01_article-box_review.png"));
    artwork->setFrame(CGRectMake(0, 0, popup.size.width, popup.size.height));
    m_Container->addSubview(artwork);
    const auto colour = [&](const char* name) {
        const nlohmann::json& c = layout["color"][name];
        return UIColorRGBA(c[0].get<double>() / 255, c[1].get<double>() / 255, c[2].get<double>() / 255, 1);
    };
    auto title = std::make_shared<UILabel>(RectOf(frame["maintitle"]));
    title->setText(m_PopupTitle);
    title->setNumberOfLines(2);
    title->setFont(UIFont{"System", layout["font"]["maintitle"].get<double>(), true});
    title->setTextColor(colour("maintitle"));
    m_Container->addSubview(title);
    CGRect subFrame = RectOf(frame["subtitle"]);
    subFrame.origin.y += frame["subtitletopmargin"].get<double>();
    auto subtitle = std::make_shared<UILabel>(subFrame);
    subtitle->setText(m_PopupSubTitle);
    subtitle->setNumberOfLines(2);
    subtitle->setFont(UIFont::systemFontOfSize(layout["font"]["subtitle"].get<double>()));
    subtitle->setTextColor(colour("subtitle"));
    m_Container->addSubview(subtitle);
    const std::pair<const char*, std::shared_ptr<UIButton>*> buttons[] = {
        {"nextbutton", &m_Next}, {"nobutton", &m_No}, {"yesbutton", &m_Yes}};
    for (const auto& [name, slot] : buttons)
    {
        *slot = UIButton::buttonWithType(UIButtonTypeRoundedRect);
        UIButton& b = **slot;
        b.setFrame(RectOf(frame[name]));
        b.setTitle(slot == &m_Next ? m_NextButtonTitle : slot == &m_No ? m_NoButtonTitle : m_YesButtonTitle);
        b.setTitleColor(colour(name));
        UIButton* raw = slot->get();
        b.addTarget([this, raw] { reviewPopupEventListener(raw->title()); }, UIControlEventTouchUpInside);
        m_Container->addSubview(*slot);
    }
    root->addSubview(m_Container);
}

bool ReviewPopupController::showReviewPopup()
{
    if (m_IsShowing)
        return false;
    UIViewController* top = GetTopMostViewController();
    makePopupView();
    if (top != nullptr && top->view() != nullptr)
        top->view()->addSubview(viewShared());
    m_IsShowing = true;
    if (m_Delegate != nullptr)
        m_Delegate->reviewPopupDidOpen();
    return true;
}

void ReviewPopupController::showReviewPopupWith(const std::function<void(bool)>& completion)
{
    if (completion)
        completion(showReviewPopup());
}

std::string ReviewPopupController::getSavedKey(const std::string& word)
{
    const nlohmann::json common = QelCommonData::getQelCommonDictionary();
    return "reviewpopup_" + Text(common, "appversion") + word;
}

void ReviewPopupController::sendPopupResultLog(const std::string& word)
{
    nlohmann::json body = requestBody(m_Uid, m_Vid, m_Did, false);
    body["mq_buttontype"] = word;
    const std::string base = Pellow::serverBase(m_IsStaging);
    sendAsynchronousRequest(body, base.empty() ? "" : base + "/logging/review", [](int, const std::string&, bool) {});
}

void ReviewPopupController::reviewPopupEventListener(const std::string& title)
{
    std::string word;
    if (title == m_NextButtonTitle)
        word = "next";
    else if (title == m_NoButtonTitle)
        word = "no";
    else if (title == m_YesButtonTitle)
    {
        word = "ok";
        UIApplication* app = UIApplication::sharedApplication();
        if (!m_RedirectURL.empty() && app->canOpenURL(m_RedirectURL))
            app->openURL(m_RedirectURL);
    }
    else
        return;
    sendPopupResultLog(word);
    NSUserDefaults::standardUserDefaults().setObject(DefaultsValue::Bool(true), getSavedKey(word));
    NSUserDefaults::standardUserDefaults().synchronize();
    m_IsShowing = false;
    if (isViewLoaded())
        view()->removeFromSuperview();
    if (Pellow* delegate = m_Delegate)
        delegate->reviewPopupDidCloseWithTitle(word);
}
