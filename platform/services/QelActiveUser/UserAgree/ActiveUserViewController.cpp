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
constexpr CGFloat kBarHeight = 35;

std::shared_ptr<UIImageView> BarImage(const char* name, const NSBundle* bundle)
{
    return std::make_shared<UIImageView>(UIImageBundle::imageNamed(qel::BrandName() + "/" + name, bundle));
}
} // namespace

ActiveUserViewController::ActiveUserViewController() : m_LeftRightMargin(qel::IsPad() ? 20 : 10) {}

ActiveUserRootViewController::Places ActiveUserViewController::places() const
{
    if (qel::IsPad())
        return Places{35, 135, 26.5, 135, -135, -35};
    return Places{22.5, 57.5, 17.5, 52.5, -52, -17};
}

void ActiveUserViewController::showWebViewWithMainBundle(std::shared_ptr<NSBundle> bundle)
{
    UIViewController* top = GetTopMostViewController();
    if (top == nullptr)
        return;
    m_MainBundle = std::move(bundle);
    top->view()->addSubview(viewShared());
    // The platform delivers the appearance to a controller whose view joins the shown tree; the
    // page loads from it.
    viewWillAppear(false);
    viewDidAppear(false);
}

void ActiveUserViewController::viewDidLoad()
{
    UIView* root = view();
    if (qel::IsLandscape() && root->bounds().size.height > root->bounds().size.width)
        root->setFrame(CGRectMake(0, 0, root->bounds().size.height, root->bounds().size.width));
    root->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([] {}));
    const CGFloat w = root->bounds().size.width, h = root->bounds().size.height;
    const CGFloat top = qel::IsPad() ? 80 : 37;
    m_MainView =
        std::make_shared<UIWebView>(CGRectMake(m_LeftRightMargin, top, w - 2 * m_LeftRightMargin, h - 2 * top));
    m_MainView->setHidden(true);
    m_MainView->setBackgroundColor(UIColorWhite(1, 1));
    root->addSubview(m_MainView);
    root->setBackgroundColor(UIColorRGBA(0, 0, 0, 0.5));
    m_Progress = std::make_shared<ActivityMessageView>();
    m_Progress->init();
    root->addSubview(m_Progress);
    prepareFrameUI();
}

void ActiveUserViewController::prepareFrameUI()
{
    const bool pad = qel::IsPad();
    const CGFloat w = view()->bounds().size.width;
    const CGFloat topY = qel::SystemMajorVersion() >= 8 ? 0 : (pad ? -140 : -70);
    const CGFloat bottomY = pad ? -70 : -35;
    const NSBundle* bundle = m_MainBundle.get();

    m_TopFrameView = std::make_shared<UIView>(CGRectMake(0, topY, w, kBarHeight));
    auto topL = BarImage("00_board_top_l.png", bundle), topM = BarImage("00_board_top_m.png", bundle);
    auto topR = BarImage("00_board_top_r.png", bundle), topLogo = BarImage("00_board_top_logo.png", bundle);
    for (const auto& piece : {topL, topM, topR, topLogo})
        m_TopFrameView->addSubview(piece);
    m_TopFrameView->addLayoutRule(
        pad ? "H:|-5-[boardTopLImageView(==20)][boardTopMImageView][boardTopRImageView(==20)]-5-|"
            : "H:|-5-[boardTopLImageView(==10)][boardTopMImageView][boardTopRImageView(==10)]-5-|");
    for (const char* rule :
         {"boardTopMImageView.top == boardTopLImageView.top", "boardTopMImageView.bottom == boardTopLImageView.bottom",
          "boardTopMImageView.top == boardTopRImageView.top", "boardTopMImageView.bottom == boardTopRImageView.bottom",
          "boardTopLogoImageView.centerX == boardTopMImageView.centerX",
          "boardTopLogoImageView.centerY == boardTopMImageView.centerY"})
        m_TopFrameView->addLayoutRule(rule);
    m_TopFrameView->addLayoutRule(pad ? "boardTopLImageView.width == 20" : "boardTopLImageView.width == 10");
    m_TopFrameView->addLayoutRule(pad ? "boardTopLImageView.height == 70" : "boardTopLImageView.height == 35");
    m_TopFrameView->addLayoutRule(pad ? "boardTopLogoImageView.size == image.size"
                                      : "boardTopLogoImageView.size == image.size * 0.5");

    m_BottomFrameView = std::make_shared<UIView>(CGRectMake(0, bottomY, w, kBarHeight));
    auto downL = BarImage("00_board_down_l.png", bundle), downM = BarImage("00_board_down_m.png", bundle);
    auto downR = BarImage("00_board_down_r.png", bundle), downLogo = BarImage("00_board_down_logo.png", bundle);
    for (const auto& piece : {downL, downM, downR, downLogo})
        m_BottomFrameView->addSubview(piece);
    m_BottomFrameView->addLayoutRule(
        pad ? "H:|-5-[boardBottomLImageView(==20)][boardBottomMImageView][boardBottomRImageView(==20)]-5-|"
            : "H:|-5-[boardBottomLImageView(==10)][boardBottomMImageView][boardBottomRImageView(==10)]-5-|");
    for (const char* rule :
         {"boardBottomLImageView.bottom == self.bottom - 5", "boardBottomMImageView.top == boardBottomLImageView.top",
          "boardBottomMImageView.bottom == boardBottomLImageView.bottom",
          "boardBottomMImageView.top == boardBottomRImageView.top",
          "boardBottomMImageView.bottom == boardBottomRImageView.bottom",
          "boardBottomLogoImageView.centerX == boardBottomMImageView.centerX",
          "boardBottomLogoImageView.centerY == boardBottomMImageView.centerY + 3"})
        m_BottomFrameView->addLayoutRule(rule);
    m_BottomFrameView->addLayoutRule(pad ? "boardBottomMImageView.height == 70" : "boardBottomMImageView.height == 35");
    m_BottomFrameView->addLayoutRule(pad ? "boardBottomLogoImageView.size == image.size"
                                         : "boardBottomLogoImageView.size == image.size * 0.5");
    view()->addSubview(m_TopFrameView);
    view()->addSubview(m_BottomFrameView);
    m_TopFrameView->setHidden(true);
    m_BottomFrameView->setHidden(true);
}

void ActiveUserViewController::viewDidAppear(bool)
{
    m_Progress->show();
    loadPage();
}

void ActiveUserViewController::reloadWebViewWithMainBundle(std::shared_ptr<NSBundle> bundle)
{
    m_MainBundle = std::move(bundle);
    view();
    loadPage();
}

void ActiveUserViewController::webViewDidFinishLoad(UIWebView&)
{
    m_Progress->hide();
    if (!reloadCall)
        firstOpenAnimation();
}

void ActiveUserViewController::hideUI()
{
    if (m_MainView != nullptr)
    {
        m_MainView->setDelegate(nullptr);
        m_MainView->scrollView()->setDelegate(nullptr);
    }
    ActiveUserRootViewController::hideUI();
}

void ActiveUserViewController::confirmBtnClick()
{
    AgreementUtil::saveAgreementUIConfirm();
}

KESTO_REGISTER_CLASS(ActiveUserViewController);
