#pragma once
// Advertisement views for the script interface: a banner (or medium rectangle) laid over the game
// view by a layout code, and a full-screen interstitial presented from a view controller. Both
// forward the platform's events to the player's entry points, which raise the script events, and
// pause the player while the advertisement covers the game. Main thread only.
#include <memory>

#include "stand-ins/uikit/iAd.h"

// Layout codes: -1 manual in both directions; else bits 0-1 the vertical placement (0 top,
// 1 bottom, 2 centre, 3 manual) and bits 2-3 the horizontal one (0 left, 1 right, 2 centre,
// 3 manual). An ordinary banner uses only bit 0 and is always centred horizontally.
class KestoADBanner : public objc::Object, public ADBannerViewDelegate
{
    KESTO_OBJC_CLASS(KestoADBanner, objc::Object)
public:
    KestoADBanner() = default;
    ~KestoADBanner() override;
    void initWithParent(UIView* parent, int layout, int type);
    void initWithParent(UIView* parent, int layout) { initWithParent(parent, layout, ADAdTypeBanner); }
    void layoutBanner(int layout);
    void positionForUserLayout(const CGPoint& center);
    void showBanner(bool show);
    ADBannerView* view() const { return m_View.get(); }
    bool adVisible() const { return showingBanner; }

    void orientationWillChange();
    void orientationDidChange();

    void bannerViewDidLoadAd(ADBannerView& banner) override;
    void bannerViewDidFailToReceiveAdWithError(ADBannerView& banner, const NSError& error) override;
    bool bannerViewActionShouldBegin(ADBannerView& banner, bool willLeaveApplication) override;
    void bannerViewActionDidFinish(ADBannerView& banner) override;

    CGPoint userLayoutCenter{0, 0};
    int bannerLayout = 0;
    bool showingBanner = false;

private:
    bool isMediumRectangle() const;
    void layoutBannerImpl();
    double layoutXImpl(UIView* parent) const;
    double layoutYImpl(UIView* parent) const;
    std::shared_ptr<ADBannerView> m_View;
};

class KestoInterstitialAd : public objc::Object, public ADInterstitialAdDelegate
{
    KESTO_OBJC_CLASS(KestoInterstitialAd, objc::Object)
public:
    KestoInterstitialAd();
    ~KestoInterstitialAd() override;
    // Registers as a main-view listener: call on an object held by a shared pointer.
    void initWithController(UIViewController* controller, bool autoReload);
    void show();
    void unloadAD();
    void reloadAD();
    ADInterstitialAd* view() const { return m_View.get(); }

    void interstitialAdDidLoad(ADInterstitialAd& ad) override;
    void interstitialAdDidFailWithError(ADInterstitialAd& ad, const NSError& error) override;
    bool interstitialAdActionShouldBegin(ADInterstitialAd& ad, bool willLeaveApplication) override;
    void interstitialAdDidUnload(ADInterstitialAd& ad) override;
    void interstitialAdActionDidFinish(ADInterstitialAd& ad) override;

    // Main view listener operations.
    void viewDidDisappear();
    void viewWillAppear();

private:
    std::shared_ptr<ADInterstitialAd> m_View;
    UIViewController* m_Presentor = nullptr; // not owned
    bool m_AutoReload = false;
    bool m_Registered = false;
};

// 0 idle, 1 presenting an interstitial, 2 the game view was hidden by it.
extern int gAdState;
void ResetAdStateForTests();
