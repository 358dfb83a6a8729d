/*
 * Places a banner advertisement over the game view and runs a full-screen interstitial, pausing
 * and resuming the player around them. Banner calls store a layout code, a manual centre or the
 * shown flag, then go through layoutBannerImpl, which sizes the view and computes its centre.
 * Rotation notices hide the banner and lay it out again. The interstitial works with gAdState:
 * show() arms it, and the main view's disappear and appear events move it on and pause or resume
 * the player. Both classes need their init method called before use.
 */
#include "Classes/KestoADBanner.h"

#include <cstdio>

#include "Classes/KestoAppController.h"
#include "Classes/KestoView.h"
#include "Classes/PluginBase/AppDelegateListener.h"
#include "PlatformDependent/iPhonePlayer/KestoEntryPoints.h"

// Goes from 0 to 1 in show(), from 1 to 2 in viewDidDisappear and from 2 back to 0 in
// viewWillAppear. It is one value shared by all interstitial objects.
int gAdState = 0;

namespace
{
// 18 is 2 (flexible width) plus 16 (flexible height).
const unsigned long kFlexibleWidthAndHeight = 18;
const int kTouchesInGameViewCoordinates = 1;

// Turns the game to the orientation its root view controller reports, since the interface may have
// been turned while an advertisement was up.
void ReapplyOrientationFromGameController()
{
    if (KestoAppController* controller = GetAppController())
        controller->updateOrientationFromController(KestoGetGLViewController());
}

// The listener operations reach the object through the runtime's selectors.
void InterstitialViewDidDisappear(objc::Object* self, const NSNotification*)
{
    // The cast holds because the constructor adds these functions to KestoInterstitialAd's own
    // class.
    static_cast<KestoInterstitialAd*>(self)->viewDidDisappear();
}
void InterstitialViewWillAppear(objc::Object* self, const NSNotification*)
{
    static_cast<KestoInterstitialAd*>(self)->viewWillAppear();
}
} // namespace

void ResetAdStateForTests()
{
    gAdState = 0;
}

// ---- banner ----------------------------------------------------------------------------------

KestoADBanner::~KestoADBanner()
{
    // The observer blocks capture this, so they must be gone before the object is.
    NSNotificationCenter::defaultCenter().removeObserver(this);
    if (m_View != nullptr)
    {
        // Touch processing is registered by the view's address, so it is dropped while the view
        // still exists. The delegate is cleared too, as others may hold the view longer than this
        // object.
        KestoDropViewTouchProcessing(m_View.get());
        m_View->setDelegate(nullptr);
        m_View->removeFromSuperview();
        m_View.reset();
    }
}

void KestoADBanner::initWithParent(UIView* parent, int layout, int type)
{
    // Ad types exist on every system this player runs on.
    m_View = std::make_shared<ADBannerView>(long(type));
    m_View->setContentScaleFactor(UIScreen::mainScreen()->scale());
    if (parent != nullptr)
        m_View->setBounds(parent->bounds());
    m_View->setAutoresizingMask(kFlexibleWidthAndHeight);
    m_View->setDelegate(this);
    bannerLayout = layout;
    showingBanner = false;
    // The view needs its parent before the first layout, because layoutBannerImpl returns early
    // without a superview.
    if (parent != nullptr)
        parent->addSubview(m_View);
    layoutBannerImpl();
    NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
    // A null sender means the rotation notices are taken from any view that posts them.
    center.addObserver(this, kKestoViewWillRotate, nullptr, [this](const NSNotification&) { orientationWillChange(); });
    center.addObserver(this, kKestoViewDidRotate, nullptr, [this](const NSNotification&) { orientationDidChange(); });
    KestoSetViewTouchProcessing(m_View.get(), kTouchesInGameViewCoordinates);
}

void KestoADBanner::layoutBanner(int layout)
{
    bannerLayout = layout;
    layoutBannerImpl();
}

void KestoADBanner::positionForUserLayout(const CGPoint& center)
{
    // The point takes effect only on an axis whose layout is manual; otherwise it is just kept for
    // a later layout.
    userLayoutCenter = center;
    layoutBannerImpl();
}

void KestoADBanner::showBanner(bool show)
{
    // A banner that is not to be shown moves below the parent instead of hiding.
    m_View->setHidden(false);
    // Set before the layout, since layoutYImpl reads it to choose between the placed and the
    // off-screen position.
    showingBanner = show;
    layoutBannerImpl();
}

bool KestoADBanner::isMediumRectangle() const
{
    return m_View != nullptr && m_View->adType() == ADAdTypeMediumRectangle;
}

double KestoADBanner::layoutXImpl(UIView* parent) const
{
    const double parentWidth = parent->bounds().size.width;
    const double viewWidth = m_View->bounds().size.width;
    const bool rect = isMediumRectangle();
    // An ordinary banner stays centred horizontally even in manual layout; only a medium rectangle
    // takes the user's x.
    if (bannerLayout == -1)
        return rect ? userLayoutCenter.x : parentWidth / 2;
    if (!rect)
        return parentWidth / 2;
    // Code 9 is binary 1001: bits 2-3 give 2, so x is the parent's centre, and bits 0-1 give 1,
    // the bottom edge.
    switch ((bannerLayout >> 2) & 3)
    {
        case 0: return viewWidth / 2;
        case 1: return parentWidth - viewWidth / 2;
        case 2: return parentWidth / 2;
        default: return userLayoutCenter.x;
    }
}

double KestoADBanner::layoutYImpl(UIView* parent) const
{
    const double parentHeight = parent->bounds().size.height;
    const double viewHeight = m_View->bounds().size.height;
    // In a parent 480 high, a banner 50 high gets its centre at 530, so its top edge is at 505,
    // fully below the parent.
    if (!showingBanner)
        return parentHeight + viewHeight;
    // Tested before the mask below, because -1 & 1 is 1 and would put an ordinary banner at the
    // bottom instead of at the user's point.
    if (bannerLayout == -1)
        return userLayoutCenter.y;
    // An ordinary banner keeps bit 0 alone, so code 2 places it at the top, whereas a medium
    // rectangle with code 2 is centred.
    switch (bannerLayout & (isMediumRectangle() ? 3 : 1))
    {
        case 0: return viewHeight / 2;
        case 1: return parentHeight - viewHeight / 2;
        case 2: return parentHeight / 2;
        default: return userLayoutCenter.y;
    }
}

void KestoADBanner::layoutBannerImpl()
{
    UIView* parent = m_View != nullptr ? m_View->superview() : nullptr;
    if (parent == nullptr)
        return;
    // The fitted size must be set before the centre is computed: layoutXImpl and layoutYImpl read
    // it back from the view's bounds.
    const CGSize size = m_View->sizeThatFits(parent->bounds().size);
    CGRect bounds = m_View->bounds();
    bounds.size = size;
    m_View->setBounds(bounds);
    // Computed in double, narrowed to float.
    const float x = float(layoutXImpl(parent));
    const float y = float(layoutYImpl(parent));
    m_View->setCenter(CGPointMake(x, y));
    parent->setNeedsLayout();
    parent->layoutIfNeeded();
}

void KestoADBanner::orientationWillChange()
{
    // Hidden during the turn, so the banner is not seen at a position computed for the old parent
    // size.
    m_View->setHidden(true);
}

void KestoADBanner::orientationDidChange()
{
    // A banner not meant to be shown stays hidden until showBanner; its position is still
    // recomputed for the turned parent.
    if (showingBanner)
        m_View->setHidden(false);
    layoutBannerImpl();
}

void KestoADBanner::bannerViewDidLoadAd(ADBannerView& banner)
{
    KestoADBannerViewWasLoaded(&banner);
}

void KestoADBanner::bannerViewDidFailToReceiveAdWithError(ADBannerView&, const NSError& error)
{
    std::printf("ADBannerView error: %s\n", error.localizedDescription().c_str());
    // After a failed load the banner moves below the parent and adVisible() answers false until
    // showBanner(true) is called again.
    showingBanner = false;
    layoutBannerImpl();
}

bool KestoADBanner::bannerViewActionShouldBegin(ADBannerView&, bool willLeaveApplication)
{
    // When the action leaves the application, the player is paused by applicationWillResignActive
    // instead.
    if (!willLeaveApplication)
        KestoPause(1);
    return true;
}

void KestoADBanner::bannerViewActionDidFinish(ADBannerView& banner)
{
    // The orientation is restored before the player resumes, so the game does not run on in the
    // advertisement's orientation.
    ReapplyOrientationFromGameController();
    KestoPause(0);
    KestoADBannerViewWasClicked(&banner);
}

// ---- interstitial ----------------------------------------------------------------------------

KestoInterstitialAd::KestoInterstitialAd()
{
    // The static initialiser runs once per process, with the first object made, so the selectors
    // exist before any object registers as a listener.
    static const bool installed = [] {
        StaticClass()->addMethod("viewDidDisappear:", &InterstitialViewDidDisappear);
        StaticClass()->addMethod("viewWillAppear:", &InterstitialViewWillAppear);
        return true;
    }();
    (void)installed;
}

KestoInterstitialAd::~KestoInterstitialAd()
{
    // Only an object that went through initWithController is in the listener list.
    if (m_Registered)
        KestoUnregisterMainViewControllerListener(this);
    if (m_View != nullptr)
    {
        m_View->setDelegate(nullptr);
        m_View.reset();
    }
}

void KestoInterstitialAd::initWithController(UIViewController* controller, bool autoReload)
{
    KestoRegisterMainViewControllerListener(this);
    m_Registered = true;
    m_View = std::make_shared<ADInterstitialAd>();
    m_View->setDelegate(this);
    m_Presentor = controller;
    m_AutoReload = autoReload;
}

void KestoInterstitialAd::show()
{
    // Set before presenting, because viewDidDisappear ignores the game view's disappearance unless
    // the state is already 1.
    gAdState = 1;
    if (m_View != nullptr)
        m_View->presentFromViewController(m_Presentor);
}

void KestoInterstitialAd::unloadAD()
{
    // The delegate is cleared first, so an advertisement still held elsewhere no longer calls back
    // here.
    if (m_View != nullptr)
        m_View->setDelegate(nullptr);
    m_View.reset();
}

void KestoInterstitialAd::reloadAD()
{
    // The old advertisement is detached before its successor is made; the presenting controller is
    // kept for the next show().
    unloadAD();
    m_View = std::make_shared<ADInterstitialAd>();
    m_View->setDelegate(this);
}

void KestoInterstitialAd::interstitialAdDidLoad(ADInterstitialAd& ad)
{
    KestoADInterstitialADWasLoaded(&ad);
}

void KestoInterstitialAd::interstitialAdDidFailWithError(ADInterstitialAd&, const NSError& error)
{
    std::printf("ADInterstitialAd error: %s\n", error.localizedDescription().c_str());
    // A failed load asks for a new advertisement whatever m_AutoReload says.
    reloadAD();
}

bool KestoInterstitialAd::interstitialAdActionShouldBegin(ADInterstitialAd&, bool)
{
    return true;
}

void KestoInterstitialAd::interstitialAdDidUnload(ADInterstitialAd&)
{
    ReapplyOrientationFromGameController();
    // Without automatic reload no advertisement is left, and show() presents nothing until
    // reloadAD() makes one.
    if (m_AutoReload)
        reloadAD();
    else
        unloadAD();
}

void KestoInterstitialAd::interstitialAdActionDidFinish(ADInterstitialAd& ad)
{
    interstitialAdDidUnload(ad);
}

void KestoInterstitialAd::viewDidDisappear()
{
    // The main view also disappears for other controllers; state 1 limits the pause to an
    // interstitial being shown.
    if (gAdState == 1)
    {
        KestoPause(1);
        gAdState = 2;
    }
}

void KestoInterstitialAd::viewWillAppear()
{
    // Resumes only a pause made by viewDidDisappear, then returns to 0, so later appearances of
    // the view change nothing.
    if (gAdState == 2)
    {
        KestoPause(0);
        gAdState = 0;
    }
}
