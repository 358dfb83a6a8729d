// The terms decision of the shared active-user object: the configuration from the gateway (or the
// app's terms list when it gives none) decides between the agreement screen, the notice pop-up
// over the game and nothing; the end of the decision reports 0, brings the stored terms version
// up to date and starts the download check.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/services/QelActiveUser/ActiveUser/ActiveUser.h"
#include "platform/services/QelActiveUser/UserAgree/ActiveUserResources.h"
#include "platform/services/QelActiveUser/UserAgree/ActiveUserUnderSixViewController.h"
#include "platform/services/QelActiveUser/UserAgree/ActiveUserViewController.h"
#include "platform/services/QelActiveUser/UserAgree/AgreementData.h"
#include "platform/services/QelActiveUser/UserAgree/AgreementTermsUIController.h"
#include "platform/services/QelActiveUser/UserAgree/AgreementUtil.h"
#include "platform/services/QelActiveUser/UserAgree/UIImageEffects.h"
#include "platform/services/QelCommonModule/QelCommonData.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/ViewControllers.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"

namespace
{
using nlohmann::json;

constexpr CGFloat kPanelWidth = 280;
constexpr CGFloat kPanelHeight = 220;
constexpr CGFloat kMessageWidth = 250;
constexpr CGFloat kMessageHeight = 120;
constexpr double kBackdropBlur = 20;

// Reads a whole number from loosely typed JSON: true gives 1, "12" gives 12. Text that doesn't
// start with a number gives 0, not the fallback; the fallback covers null, arrays and objects.
long long IntegerOf(const json& value, long long fallback = 0)
{
    if (value.is_number())
        return qel::WholeNumber(value, fallback);
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_string())
        return std::atoll(value.get<std::string>().c_str());
    return fallback;
}

std::optional<long long> StoredAgreedVersion()
{
    const std::optional<DefaultsValue> v = NSUserDefaults::standardUserDefaults().objectForKey("agreement_version");
    // A stored value of another kind, such as text, counts as no agreed version at all. A real
    // number loses its fraction: 3.7 is read as 3.
    if (!v || v->kind != DefaultsValue::kNumber)
        return std::nullopt;
    return v->IsRealNumber() ? static_cast<long long>(v->real) : v->integer;
}

std::string Upper(std::string text)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, and a plain char can hold them for bytes above 127.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Taps on a control reach the control; any other tap is caught and does nothing.
class TapCatcher : public UIGestureRecognizerDelegate
{
public:
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer&, UIView* touched) override
    {
        return dynamic_cast<UIButton*>(touched) == nullptr;
    }
};
// The recognizers get a bare pointer to this object, so it has to outlive every panel; static
// lifetime provides that.
TapCatcher gTapCatcher;

std::shared_ptr<UITapGestureRecognizer> CatchTaps()
{
    auto tap = std::make_shared<UITapGestureRecognizer>([] {});
    tap->setDelegate(&gTapCatcher);
    return tap;
}

// Plays a change without setting the layer's own value. Callers set the final value themselves,
// since the layer falls back to its own value once the animation is removed. The key path is also
// the animation's key, so a new animation of the same property replaces the running one.
void Animate(CALayer& layer, const char* keyPath, CGFloat from, CGFloat to, double seconds,
             std::function<void(bool)> completion)
{
    auto animation = CABasicAnimation::animationWithKeyPath(keyPath);
    animation->setFromValue(from);
    animation->setToValue(to);
    animation->setDuration(seconds);
    animation->setCompletion(std::move(completion));
    layer.addAnimation(animation, keyPath);
}

// The panel's scale steps: 0.8 -> 1.15 (0.15 s) -> 0.9 (0.1 s) -> 1 (0.1 s).
constexpr std::pair<CGFloat, double> kSteps[] = {{1.15, 0.15}, {0.9, 0.1}, {1.0, 0.1}};

// Runs the steps one after another, each started by the end of the one before. The weak pointer
// lets the panel be removed in the middle: the next step then finds nothing and the chain stops.
// The object passed must be a UIView, as the cast is not checked.
void Pop(std::weak_ptr<objc::Object> panel)
{
    struct Chain
    {
        static void Run(std::weak_ptr<objc::Object> weak, size_t i)
        {
            auto view = std::static_pointer_cast<UIView>(weak.lock());
            if (view == nullptr || i >= std::size(kSteps))
                return;
            CALayer& layer = *view->layer();
            // The old scale has to be read before the new one is set. With the panel starting at
            // 0.8, the first step runs 0.8 to 1.15 and the second reads 1.15 as its start.
            const CGFloat from = layer.scale();
            layer.setScale(kSteps[i].first);
            Animate(layer, "transform.scale", from, kSteps[i].first, kSteps[i].second, [weak, i](bool finished) {
                // An interrupted step ends the chain, so it can't set the scale again while the
                // closing animation, which uses the same key path, is running.
                if (finished)
                    Run(weak, i + 1);
            });
        }
    };
    Chain::Run(std::move(panel), 0);
}
} // namespace

const nlohmann::json& ActiveUser::configDictionary() const
{
    // The empty object is static so that the returned reference stays valid when no configuration
    // has been fetched yet.
    static const json empty = json::object();
    return m_ConfigDictionary ? *m_ConfigDictionary : empty;
}

// ---- class-level operations ----------------------------------------------------------------

void ActiveUser::showAgreeUI()
{
    // Only raises a flag; no screen is opened by this call.
    sharedObject().m_IsShowUI = true;
}

void ActiveUser::showAgreeTermsUI()
{
    sharedObject().showTermsUI();
}

void ActiveUser::showAgreeTermsUIWithURL(const std::optional<std::string>& url)
{
    sharedObject().showTermsUIWithURL(url);
}

void ActiveUser::showNoticeUI(const nlohmann::json& contents)
{
    sharedObject().showNoticeView(contents);
}

// Clears the stored markers and agreement data. The configuration in m_ConfigDictionary and an
// agreement screen already open are not touched here.
void ActiveUser::userAgreeReset()
{
    sharedObject();
    AgreementUtil::removeAgreementSend();
    AgreementUtil::removeAgreementUIConfirm();
    AgreementUtil::removeDownloadChecked();
    AgreementData::resetAgreementData();
}

bool ActiveUser::checkAgreement()
{
    return AgreementUtil::checkAgreement();
}

std::shared_ptr<UIImage> ActiveUser::captureWithView(UIView& view)
{
    return uikit::SnapshotView(view, 1);
}

// Measures the text at the label's current width and font, so both must be set before the call.
// Only the height of the frame changes, and the text itself is not assigned to the label.
double ActiveUser::setHeightOfString(const std::string& text, UILabel& label)
{
    const CGFloat height = uikit::MeasureText(text, label.font(), label.frame().size.width).height;
    CGRect frame = label.frame();
    frame.size.height = height;
    label.setFrame(frame);
    return height;
}

// ---- the decision --------------------------------------------------------------------------

void ActiveUser::configDataCheck()
{
    // The configuration is kept before the decision is taken, because the notice's button reads it
    // again later through configDictionary().
    m_ConfigDictionary = std::make_unique<json>(AgreementUtil::getConfig());
    showAgreementUI(*m_ConfigDictionary);
}

void ActiveUser::showAgreementUI(const nlohmann::json& config)
{
    // A missing, null or otherwise unusable status becomes 4, which falls to the default case and
    // so to the app's own terms list. A status sent as text works too: "1" opens the main
    // agreement just as 1 does.
    const long long status = config.is_object() && config.contains("status") ? IntegerOf(config["status"], 4) : 4;
    switch (status)
    {
        case 0: checkHaveOtherUrl(); return;
        case 1: showActiveUserWebView("agreement", std::nullopt); return;
        case 2: showNoticeView(config.contains("contents") ? config["contents"] : json()); return;
        case 3: showActiveUserWebView("agreement_ex", std::nullopt); return;
        default: break;
    }
    // An agreement already given ends the decision before the terms list is read.
    if (AgreementUtil::checkAgreement())
        return Post_UserAgreeCB();
    const json list = qel::TermsList().value_or(json::array());
    // A code without digits gives 0, so it can match only an entry that lists 0.
    const long long mcc = std::atoll(QelCommonData::getMobileCountryCode().c_str());
    const std::string country = Upper(uikit::GetDeviceProfile().country);
    const std::optional<long long> agreed = StoredAgreedVersion();
    long long version = -1;
    for (const json& entry : list)
    {
        if (!entry.is_object())
            continue;
        if (entry.contains("mcc") && entry["mcc"].is_array())
            for (const json& code : entry["mcc"])
                if (code.is_number() && qel::WholeNumber(code, -1) == mcc)
                    version = IntegerOf(entry.value("version", json()), -1);
        // The country is tried only while no version has been found, so a match by mobile country
        // code takes precedence over one by country.
        if (version == -1 && entry.contains("country") && entry["country"].is_array())
            for (const json& code : entry["country"])
                if (code.is_string() && Upper(code.get<std::string>()) == country)
                    version = IntegerOf(entry.value("version", json()), -1);
        if (version != -1)
        {
            // Terms are shown when nothing was agreed before or the matched version is higher:
            // with 3 agreed, version 4 opens the screen and version 3 doesn't.
            if (!agreed || version > *agreed)
            {
                // An entry without a file still passes a name, though an empty one, so
                // showActiveUserWebView takes the local-page branch and sets no address.
                const std::string file =
                    entry.contains("file") && entry["file"].is_string() ? entry["file"].get<std::string>() : "";
                showActiveUserWebView("agreement", file);
                return;
            }
        }
    }
    // Entries that matched but were not newer leave the decision where it is for this run.
    if (version == -1)
        Post_UserAgreeCB();
}

void ActiveUser::showActiveUserWebView(const std::string& kind, const std::optional<std::string>& localFileName)
{
    std::shared_ptr<NSBundle> bundle = qel::ActiveUserResourceBundle();
    // Without the resource bundle only the alert appears; the decision is not reported as
    // finished.
    if (bundle == nullptr)
    {
        UIAlertView alert("BUNDLE ERROR!!", "QelActiveUserResources.bundle NOT FOUND!!!!!", nullptr, "");
        alert.show();
        return;
    }
    if (m_RootViewController != nullptr)
    {
        // An existing screen is reused. The flag must be set before the reload, since
        // webViewDidFinishLoad reads it to decide whether to play the opening sequence.
        m_RootViewController->reloadCall = true;
        m_RootViewController->webURL = ActiveUserRootViewController::getLoadURL(kind);
        m_RootViewController->reloadWebViewWithMainBundle(bundle);
        return;
    }
    std::shared_ptr<ActiveUserRootViewController> screen;
    if (qel::SystemMajorVersion() < 6)
    {
        const bool landscape = qel::IsLandscape();
        const char* layout = qel::IsPad() ? (landscape ? "AgreementLandscapeiPad" : "AgreementPortraitiPad")
                                          : (landscape ? "AgreementLandscapeiPhone" : "AgreementPortraitiPhone");
        auto underSix = std::make_shared<ActiveUserUnderSixViewController>();
        underSix->initWithNibName(layout, bundle);
        screen = underSix;
    }
    else
        screen = std::make_shared<ActiveUserViewController>();
    // This member owns the screen. A view in the host doesn't keep its controller alive, so the
    // controller is stored before it is shown and released in Post_UserAgreeCB.
    m_RootViewController = screen;
    // The page source must be set before the screen is shown, because showing it already runs
    // loadPage.
    if (localFileName)
        screen->htmlFileNameString = *localFileName;
    else
        screen->webURL = ActiveUserRootViewController::getLoadURL(kind);
    screen->reloadCall = false;
    screen->showWebViewWithMainBundle(bundle);
}

void ActiveUser::checkHaveOtherUrl()
{
    Post_UserAgreeCB();
}

void ActiveUser::Post_UserAgreeCB()
{
    m_RootViewController.reset();
    qel::ReportUserAgree(0);
    agreementVersionCheckforShow();
    // The operation holds a bare this pointer, so the object must outlive the work in its queue.
    m_WorkQueue->addOperation([this] { sendDataToServer(); });
}

// Brings the version in the agreement data and the separately saved agreed version together. With
// 2 agreed and 3 in the data, 3 is saved; when they are equal, nothing is written. Any difference
// counts, not only a higher number.
void ActiveUser::agreementVersionCheckforShow()
{
    json data = AgreementData::loadAgreementData().value_or(json::object());
    json agreement = data.contains("agreement") && data["agreement"].is_object() ? data["agreement"] : json();
    const std::optional<long long> agreed = StoredAgreedVersion();
    if (!agreed)
    {
        const std::optional<json> list = qel::TermsList();
        // With no agreed version, a usable first entry of the terms list is required even if
        // agreement data exists; without one nothing is saved.
        if (!list || list->empty() || !(*list)[0].is_object())
            return;
        const json& first = (*list)[0];
        // Agreement data already stored wins; the list's first entry only fills the gap. A version
        // that is null ends up saved as 0.
        if (agreement.is_null())
            agreement = json{{"version", first.value("version", json())}};
        data["agreement"] = agreement;
        AgreementData::saveAgreementData(data);
        AgreementUtil::saveAgreementVersion(IntegerOf(agreement.value("version", json())));
        return;
    }
    if (!agreement.is_object() || !agreement.contains("version") || agreement["version"].is_null())
        return;
    const long long stored = IntegerOf(agreement["version"]);
    if (stored == *agreed)
        return;
    agreement["version"] = agreement["version"];
    data["agreement"] = agreement;
    AgreementData::saveAgreementData(data);
    AgreementUtil::saveAgreementVersion(stored);
}

void ActiveUser::showTermsUI()
{
    const json data = AgreementData::loadAgreementData().value_or(json::object());
    std::optional<std::string> url;
    if (data.contains("agreement") && data["agreement"].is_object() && data["agreement"].contains("review_url") &&
        data["agreement"]["review_url"].is_string())
        url = data["agreement"]["review_url"].get<std::string>();
    // A missing or non-text review_url is passed on as no address; the viewer is opened all the
    // same.
    showTermsUIWithURL(url);
}

void ActiveUser::showTermsUIWithURL(const std::optional<std::string>& url)
{
    UIViewController* top = GetTopMostViewController();
    if (top == nullptr)
        return;
    std::shared_ptr<AgreementTermsUIController> viewer;
    // Older systems get the plain viewer with its own layout; from 6 on the other class is used,
    // and each class must be paired with the layout of its name.
    if (qel::SystemMajorVersion() < 6)
    {
        viewer = std::make_shared<AgreementTermsUIController>();
        viewer->initWithNibName("AgreementTermsUIController", qel::ActiveUserResourceBundle());
    }
    else
    {
        viewer = std::make_shared<AgreementTermsUIALController>();
        viewer->initWithNibName("AgreementTermsUIALController", qel::ActiveUserResourceBundle());
    }
    viewer->setWebViewURL(url);
    top->presentViewController(viewer, true, nullptr);
}

void ActiveUser::showUserAgreement()
{
    showActiveUserWebView("", std::nullopt);
}

// ---- the notice pop-up ---------------------------------------------------------------------

void ActiveUser::showNoticeView(const nlohmann::json& contents)
{
    // Contents without a notice object show nothing and report nothing, so the decision stays
    // open.
    if (!contents.is_object() || !contents.contains("notice") || !contents["notice"].is_object())
        return;
    const json& notice = contents["notice"];
    const auto text = [&](const char* key) {
        return notice.contains(key) && notice[key].is_string() ? notice[key].get<std::string>() : std::string();
    };
    // The address and action are kept in members because the button uses them long after this call
    // has returned. A missing action becomes 0, for which the button does nothing.
    m_NoticeURLString = text("url");
    m_ForcedUpdateAction = notice.contains("action") ? IntegerOf(notice["action"]) : 0;
    UIView* host = screenHostView();
    if (host == nullptr)
        return;
    CGFloat x = host->center().x, y = host->center().y;
    CGFloat w = host->frame().size.width, h = host->frame().size.height;
    // In landscape the host may still be measured upright. A 320 by 480 host with its centre at
    // (160, 240) becomes 480 by 320 with its centre at (240, 160), and the panel is placed from
    // those values.
    if (qel::IsLandscape() && x <= y)
    {
        std::swap(x, y);
        std::swap(w, h);
    }
    auto shield = std::make_shared<UIView>(CGRectMake(0, 0, w, h));
    shield->setTag(kNoticeShieldTag);
    shield->setBackgroundColor(UIColorClear());
    // The empty action swallows taps, so they don't reach what lies under the shield.
    shield->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([] {}));
    host->addSubview(shield);

    auto backdrop = std::make_shared<UIImageView>();
    backdrop->setFrame(host->bounds());
    // The backdrop shares the shield's tag, so closing the notice removes both in one pass.
    backdrop->setTag(kNoticeShieldTag);
    // The snapshot is taken before the backdrop and panel are added, which keeps them out of the
    // blurred picture. If it fails, the backdrop simply has no image.
    if (std::shared_ptr<UIImage> snapshot = captureWithView(*host))
        backdrop->setImage(UIImageEffects::applyBlurEffectWithValue(*snapshot, kBackdropBlur));
    backdrop->setAlpha(0);
    host->addSubview(backdrop);

    // Centred on the host: with the centre at (240, 160) the panel's corner is at (100, 50).
    auto panel =
        std::make_shared<UIView>(CGRectMake(x - kPanelWidth / 2, y - kPanelHeight / 2, kPanelWidth, kPanelHeight));
    panel->setTag(kNoticePanelTag);
    panel->setBackgroundColor(UIColorClear());
    panel->layer()->setCornerRadius(6);
    panel->setClipsToBounds(true);
    panel->addGestureRecognizer(CatchTaps());

    auto background = std::make_shared<UIView>(CGRectMake(0, 0, kPanelWidth, kPanelHeight));
    background->setClipsToBounds(true);
    background->setBackgroundColor(UIColorRGBA(0, 0, 0, 0.6));
    panel->addSubview(background);

    const UIColor gold = UIColorRGBA(230 / 255.0, 191 / 255.0, 0, 1);
    auto title = std::make_shared<UILabel>(CGRectMake(0, 16, kPanelWidth, 0));
    title->setTextAlignment(NSTextAlignmentCenter);
    title->setLineBreakMode(NSLineBreakByWordWrapping);
    title->setNumberOfLines(0);
    title->setTextColor(gold);
    title->setFont(UIFont::boldSystemFontOfSize(16));
    title->setText(text("title"));
    // The title starts with height 0 and gets its real height here, after its width, font and text
    // are set.
    setHeightOfString(title->text(), *title);
    panel->addSubview(title);

    auto message = std::make_shared<UILabel>(CGRectMake(2, 0, kMessageWidth, kMessageHeight));
    message->setLineBreakMode(NSLineBreakByWordWrapping);
    message->setNumberOfLines(0);
    message->setTextColor(UIColorWhite(1, 1));
    message->setFont(UIFont::fontWithName("Helvetica", 14));
    message->setText(text("message"));
    const CGFloat H = setHeightOfString(message->text(), *message);
    // A short message is centred in its area: a height of 60 gives 44 + (120 - 60) / 2 = 74. A
    // taller one starts at 44 and scrolls, since the content height below is then larger than the
    // frame.
    const CGFloat Y = H <= kMessageHeight ? 44 + (kMessageHeight - H) / 2 : 44;
    auto scroll = std::make_shared<UIScrollView>(CGRectMake(15, Y, kMessageWidth, kMessageHeight));
    scroll->setContentSize(CGSizeMake(kMessageWidth, H));
    scroll->addSubview(message);
    panel->addSubview(scroll);

    std::shared_ptr<UIButton> button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake((kPanelWidth - 260) / 2, kPanelHeight - 42, 260, 32));
    button->setBackgroundColor(gold);
    button->setTitle(text("button"));
    button->setTitleColor(UIColorRGBA(0, 0, 0, 1));
    button->layer()->setCornerRadius(2);
    button->setClipsToBounds(true);
    // The action captures a bare pointer because the button holds the action; a shared pointer in
    // it would keep the button alive in a cycle.
    UIButton* raw = button.get();
    button->addTarget([this, raw] { updatePopupButtonAction(*raw); }, UIControlEventTouchUpInside);
    panel->addSubview(button);
    host->addSubview(panel);

    // Pop reads this scale as the start of its first step.
    panel->layer()->setScale(0.8);
    Pop(panel);
    // The final opacity is set on the view itself; without it the backdrop would vanish again when
    // the fade of 0.2 seconds ends.
    backdrop->setAlpha(1);
    Animate(*backdrop->layer(), "opacity", 0, 1, 0.2, nullptr);
}

void ActiveUser::updatePopupButtonAction(UIButton&)
{
    switch (m_ForcedUpdateAction)
    {
        case 1:
            // An address of a single character is treated like none. The notice stays on screen
            // after this action.
            if (m_NoticeURLString.size() > 1)
                if (UIApplication* app = UIApplication::sharedApplication())
                    app->openURL(m_NoticeURLString);
            return;
        case 2:
            // Nothing stored may be lost by the immediate exit.
            NSUserDefaults::standardUserDefaults().synchronize();
            // _exit doesn't flush stream buffers, so every open output stream is written out
            // first.
            std::fflush(nullptr);
            _exit(0);
        case 3:
        {
            UIView* host = screenHostView();
            if (host == nullptr)
                return;
            // A copy of the list is walked, because removeFromSuperview changes the host's own
            // list during the loop.
            const std::vector<std::shared_ptr<UIView>> subviews = host->subviews();
            std::shared_ptr<UIView> panel;
            for (const std::shared_ptr<UIView>& sub : subviews)
            {
                if (sub->tag() == kNoticeShieldTag)
                    sub->removeFromSuperview();
                else if (sub->tag() == kNoticePanelTag)
                    panel = sub;
            }
            const json config = configDictionary();
            // The configuration is copied into the closure, as it is used only after the closing
            // animation and the stored one may have been replaced by then.
            const auto proceed = [this, config] {
                const json contents = config.contains("contents") ? config["contents"] : json();
                // Saving the contents yields a configuration that goes through the same decision
                // again, so an agreement screen can follow the notice.
                showAgreementUI(AgreementUtil::configDataSave(contents));
            };
            // With no panel to animate, the decision goes on at once.
            if (panel == nullptr)
                return proceed();
            const CGFloat scale = panel->layer()->scale();
            panel->layer()->setScale(0.4);
            panel->setAlpha(0);
            Animate(*panel->layer(), "opacity", 1, 0, 0.1, nullptr);
            // The closure keeps the panel alive until it is removed. It ignores the finished flag,
            // so an interrupted animation still leads on to the next decision.
            Animate(*panel->layer(), "transform.scale", scale, 0.4, 0.1, [panel, proceed](bool) {
                panel->removeFromSuperview();
                proceed();
            });
            return;
        }
        default: return;
    }
}
