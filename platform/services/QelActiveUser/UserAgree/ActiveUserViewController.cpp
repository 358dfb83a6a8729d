/*
 * Builds the agreement screen in code: a white web view, two bars of brand images and a progress
 * view over a half-transparent background. The bundle must be stored before the view is first
 * touched, because that runs viewDidLoad, whose bars take their images from it. Appearing shows
 * the progress view and loads the page; the finished load hides it and, unless the page was only
 * reloaded, starts the base class's opening sequence with the positions given by places().
 */
#include "platform/services/QelActiveUser/ActiveUser/ActiveUser.h"
#include "platform/services/QelActiveUser/UserAgree/ActiveUserViewController.h"

#include <utility>

#include "platform/services/QelActiveUser/UserAgree/ActiveUserResources.h"
#include "platform/services/QelActiveUser/UserAgree/ActivityMessageView.h"
#include "platform/services/QelActiveUser/UserAgree/AgreementUtil.h"
#include "platform/services/QelActiveUser/UserAgree/UIImageEffects.h"
#include "stand-ins/uikit/Foundation.h"

namespace
{
// The bar's own frame has this height on both devices; on a pad the layout rules make the side or
// middle pieces 70 high.
constexpr CGFloat kBarHeight = 35;

// A bar of the brand's images "00_board_<file>_l/_m/_r/_logo.png": the sides 20 (pad) or 10
// points wide, 5 in from the ends, the middle stretching between them with their top and bottom,
// the logo centred on it horizontally at its image's size (half on a phone). `name` is the bar's
// name in the rules ("boardTopLImageView" and so on).
std::shared_ptr<UIView> MakeBar(const CGRect& frame, const std::string& file, const std::string& name, bool pad,
                                const NSBundle* bundle)
{
    auto bar = std::make_shared<UIView>(frame);
    for (const char* piece : {"_l", "_m", "_r", "_logo"})
        bar->addSubview(std::make_shared<UIImageView>(
            UIImageBundle::imageNamed(qel::BrandName() + "/00_board_" + file + piece + ".png", bundle)));
    const std::string l = "board" + name + "LImageView", m = "board" + name + "MImageView";
    const std::string r = "board" + name + "RImageView", logo = "board" + name + "LogoImageView";
    const std::string side = pad ? "(==20)" : "(==10)";
    // On a phone 320 points wide this gives 5 + 10 + 290 + 10 + 5, the middle piece taking
    // whatever is left.
    bar->addLayoutRule("H:|-5-[" + l + side + "][" + m + "][" + r + side + "]-5-|");
    for (const std::string& other : {l, r})
    {
        bar->addLayoutRule(m + ".top == " + other + ".top");
        bar->addLayoutRule(m + ".bottom == " + other + ".bottom");
    }
    bar->addLayoutRule(logo + ".centerX == " + m + ".centerX");
    bar->addLayoutRule(logo + (pad ? ".size == image.size" : ".size == image.size * 0.5"));
    return bar;
}
} // namespace

ActiveUserViewController::ActiveUserViewController() : m_LeftRightMargin(qel::IsPad() ? 20 : 10) {}

ActiveUserRootViewController::Places ActiveUserViewController::places() const
{
    if (qel::IsPad())
        return Places{35, 135, 26.5, 135, -135, -35};
    // The open centres 22.5 and 57.5 are one bar height of 35 apart, so the two bars touch: 5 to
    // 40 and 40 to 75.
    return Places{22.5, 57.5, 17.5, 52.5, -52, -17};
}

void ActiveUserViewController::showWebViewWithMainBundle(std::shared_ptr<NSBundle> bundle)
{
    UIView* host = ActiveUser::screenHostView();
    if (host == nullptr)
        return;
    m_MainBundle = std::move(bundle);
    host->addSubview(viewShared());
    // The platform delivers the appearance to a controller whose view joins the shown tree; the
    // page loads from it.
    viewWillAppear(false);
    viewDidAppear(false);
}

void ActiveUserViewController::viewDidLoad()
{
    UIView* root = view();
    // The view may still have upright bounds in landscape; 320 by 480 is turned into 480 by 320
    // before anything is measured from it.
    if (qel::IsLandscape() && root->bounds().size.height > root->bounds().size.width)
        root->setFrame(CGRectMake(0, 0, root->bounds().size.height, root->bounds().size.width));
    // The empty action swallows taps on the screen's background.
    root->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([] {}));
    const CGFloat w = root->bounds().size.width, h = root->bounds().size.height;
    const CGFloat top = qel::IsPad() ? 80 : 37;
    // On a 320 by 480 phone view this is a web view at (10, 37) of 300 by 406, with equal space
    // above and below for the bars.
    m_MainView =
        std::make_shared<UIWebView>(CGRectMake(m_LeftRightMargin, top, w - 2 * m_LeftRightMargin, h - 2 * top));
    m_MainView->setHidden(true);
    m_MainView->setBackgroundColor(UIColorWhite(1, 1));
    root->addSubview(m_MainView);
    root->setBackgroundColor(UIColorRGBA(0, 0, 0, 0.5));
    m_Progress = std::make_shared<ActivityMessageView>();
    m_Progress->init();
    root->addSubview(m_Progress);
    // The bars are added last and so lie in front of the web view and the progress view.
    prepareFrameUI();
}

void ActiveUserViewController::prepareFrameUI()
{
    const bool pad = qel::IsPad();
    const CGFloat w = view()->bounds().size.width;
    const CGFloat topY = qel::SystemMajorVersion() >= 8 ? 0 : (pad ? -140 : -70);
    const CGFloat bottomY = pad ? -70 : -35;
    const NSBundle* bundle = m_MainBundle.get();

    m_TopFrameView = MakeBar(CGRectMake(0, topY, w, kBarHeight), "top", "Top", pad, bundle);
    m_TopFrameView->addLayoutRule("boardTopLogoImageView.centerY == boardTopMImageView.centerY");
    m_TopFrameView->addLayoutRule(pad ? "boardTopLImageView.width == 20" : "boardTopLImageView.width == 10");
    m_TopFrameView->addLayoutRule(pad ? "boardTopLImageView.height == 70" : "boardTopLImageView.height == 35");

    m_BottomFrameView = MakeBar(CGRectMake(0, bottomY, w, kBarHeight), "down", "Bottom", pad, bundle);
    m_BottomFrameView->addLayoutRule("boardBottomLImageView.bottom == self.bottom - 5");
    m_BottomFrameView->addLayoutRule("boardBottomLogoImageView.centerY == boardBottomMImageView.centerY + 3");
    m_BottomFrameView->addLayoutRule(pad ? "boardBottomMImageView.height == 70" : "boardBottomMImageView.height == 35");
    view()->addSubview(m_TopFrameView);
    view()->addSubview(m_BottomFrameView);
    m_TopFrameView->setHidden(true);
    m_BottomFrameView->setHidden(true);
}

void ActiveUserViewController::viewDidAppear(bool)
{
    // The progress view is used unchecked, so viewDidLoad must have run before this call.
    m_Progress->show();
    loadPage();
}

void ActiveUserViewController::reloadWebViewWithMainBundle(std::shared_ptr<NSBundle> bundle)
{
    // The bundle is set before view(), which may build the bars from it; after that call the web
    // view exists for loadPage.
    m_MainBundle = std::move(bundle);
    view();
    loadPage();
}

void ActiveUserViewController::webViewDidFinishLoad(UIWebView&)
{
    m_Progress->hide();
    // After a reload the screen is already open, so the sequence must not start a second time.
    if (!reloadCall)
        firstOpenAnimation();
}

void ActiveUserViewController::hideUI()
{
    if (m_MainView != nullptr)
    {
        // The web view doesn't own its delegates. Both are cleared before the base class closes
        // the screen, so a late load or scroll callback can't reach a controller that may be gone.
        m_MainView->setDelegate(nullptr);
        m_MainView->scrollView()->setDelegate(nullptr);
    }
    ActiveUserRootViewController::hideUI();
}

void ActiveUserViewController::confirmBtnClick()
{
    // Only records the confirmation; closing the screen is left to the page bridge.
    AgreementUtil::saveAgreementUIConfirm();
}

KESTO_REGISTER_CLASS(ActiveUserViewController);
