/*
 * Plays ads by hand: each scenario call updates the ad's own flags first and then tells its
 * delegate, if one is set. Constructors and destructors keep two lists of raw, non-owning
 * pointers, which the `uikit` functions at the end expose so that a caller can find a live ad and
 * drive it.
 */
#include "stand-ins/uikit/iAd.h"

#include <algorithm>

namespace
{
std::vector<ADBannerView*>& Banners()
{
    // Built on first use, so an ad constructed during static initialisation still finds a list to
    // join.
    static std::vector<ADBannerView*> banners;
    return banners;
}
std::vector<ADInterstitialAd*>& Interstitials()
{
    static std::vector<ADInterstitialAd*> ads;
    return ads;
}

NSError AdError(const std::string& description)
{
    NSError error;
    error.domain = "ADErrorDomain";
    error.code = 3; // no inventory
    error.userInfo["NSLocalizedDescription"] = description;
    return error;
}
} // namespace

ADBannerView::ADBannerView(long adType) : m_AdType(adType)
{
    // Reads `m_AdType`, which the initialiser list has already set; the size passed in is ignored.
    const CGSize size = sizeThatFits(CGSizeMake(0, 0));
    setBounds(CGRectMake(0, 0, size.width, size.height));
    Banners().push_back(this);
}

ADBannerView::~ADBannerView()
{
    std::erase(Banners(), this);
}

CGSize ADBannerView::sizeThatFits(const CGSize&) const
{
    // Any type value other than the medium rectangle, even an unknown one, gets 320 × 50.
    return m_AdType == ADAdTypeMediumRectangle ? CGSizeMake(300, 250) : CGSizeMake(320, 50);
}

void ADBannerView::scenarioLoadAd()
{
    m_Loaded = true;
    if (m_Delegate != nullptr)
        m_Delegate->bannerViewDidLoadAd(*this);
}

void ADBannerView::scenarioFailToLoad(const std::string& description)
{
    m_Loaded = false;
    if (m_Delegate != nullptr)
        m_Delegate->bannerViewDidFailToReceiveAdWithError(*this, AdError(description));
}

bool ADBannerView::scenarioTap(bool leavesApplication)
{
    if (!m_Loaded)
        return false;
    const bool allowed = m_Delegate == nullptr || m_Delegate->bannerViewActionShouldBegin(*this, leavesApplication);
    // An allowed tap that leaves the application returns true but starts no action here, so a
    // later `scenarioFinishAction` returns without calling the delegate.
    m_InAction = allowed && !leavesApplication;
    return allowed;
}

void ADBannerView::scenarioFinishAction()
{
    if (!m_InAction)
        return;
    // Cleared before the callback, so a delegate that calls back into this method does not get a
    // second finish.
    m_InAction = false;
    if (m_Delegate != nullptr)
        m_Delegate->bannerViewActionDidFinish(*this);
}

ADInterstitialAd::ADInterstitialAd()
{
    Interstitials().push_back(this);
}

ADInterstitialAd::~ADInterstitialAd()
{
    std::erase(Interstitials(), this);
}

bool ADInterstitialAd::presentFromViewController(UIViewController* controller)
{
    // A controller that already presents something is refused too, before any state changes.
    if (!m_Loaded || controller == nullptr || controller->presentedViewController() != nullptr)
        return false;
    m_Presenter = controller;
    auto cover = std::make_shared<UIViewController>();
    controller->viewWillDisappear(false);
    controller->presentViewController(cover, false, nullptr);
    controller->viewDidDisappear(false);
    return true;
}

void ADInterstitialAd::scenarioLoad()
{
    m_Loaded = true;
    if (m_Delegate != nullptr)
        m_Delegate->interstitialAdDidLoad(*this);
}

void ADInterstitialAd::scenarioFail(const std::string& description)
{
    m_Loaded = false;
    if (m_Delegate != nullptr)
        m_Delegate->interstitialAdDidFailWithError(*this, AdError(description));
}

void ADInterstitialAd::scenarioFinishAction()
{
    if (m_Presenter != nullptr)
    {
        UIViewController* presenter = m_Presenter;
        // Cleared before the callbacks, which therefore see no presenter, and a nested call cannot
        // dismiss twice.
        m_Presenter = nullptr;
        presenter->viewWillAppear(false);
        presenter->dismissViewControllerAnimated(false, nullptr);
        presenter->viewDidAppear(false);
    }
    // Finishing uses the ad up: presenting again returns false until `scenarioLoad`.
    m_Loaded = false;
    if (m_Delegate != nullptr)
        m_Delegate->interstitialAdActionDidFinish(*this);
}

void ADInterstitialAd::scenarioUnload()
{
    m_Loaded = false;
    if (m_Delegate != nullptr)
        m_Delegate->interstitialAdDidUnload(*this);
}

namespace uikit
{
const std::vector<ADBannerView*>& LiveBannerViews()
{
    // This is the live list, not a copy: creating or destroying a banner while iterating over it
    // invalidates the iterators.
    return Banners();
}
const std::vector<ADInterstitialAd*>& LiveInterstitialAds()
{
    return Interstitials();
}
} // namespace uikit
