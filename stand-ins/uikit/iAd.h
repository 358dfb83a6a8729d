#pragma once
// The platform's advertisement views, headless: banner views (ordinary banners of 320 × 50
// points, medium rectangles of 300 × 250) and full-screen interstitials. Nothing is fetched: ads
// load, fail and run their actions when the scenario says so, and the delegates hear of it as on
// the device. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "stand-ins/uikit/UIKit.h"

class ADBannerView;
class ADInterstitialAd;

enum ADAdType : long
{
    ADAdTypeBanner = 0,
    ADAdTypeMediumRectangle = 1,
};

class ADBannerViewDelegate
{
public:
    virtual ~ADBannerViewDelegate() = default;
    virtual void bannerViewDidLoadAd(ADBannerView&) {}
    virtual void bannerViewDidFailToReceiveAdWithError(ADBannerView&, const NSError&) {}
    virtual bool bannerViewActionShouldBegin(ADBannerView&, bool willLeaveApplication) { return true; }
    virtual void bannerViewActionDidFinish(ADBannerView&) {}
};

class ADBannerView : public UIView
{
    KESTO_OBJC_CLASS(ADBannerView, UIView)
public:
    ADBannerView() : ADBannerView(ADAdTypeBanner) {}
    // initWithAdType: (systems with ad types); the bounds are the type's size.
    explicit ADBannerView(long adType);
    ~ADBannerView() override;
    long adType() const { return m_AdType; }
    // Not owned; the delegate clears it before it goes.
    void setDelegate(ADBannerViewDelegate* delegate) { m_Delegate = delegate; }
    ADBannerViewDelegate* delegate() const { return m_Delegate; }
    bool isBannerLoaded() const { return m_Loaded; }
    // The type's size, whatever the size offered.
    CGSize sizeThatFits(const CGSize& size) const;
    // An action that ran: begun, allowed, finished.
    bool actionInProgress() const { return m_InAction; }

    // Scenario: an ad arrives, fails to arrive, or the user taps it (the action begins, and when
    // it stays in the app and was allowed it runs until finishAction).
    void scenarioLoadAd();
    void scenarioFailToLoad(const std::string& description);
    bool scenarioTap(bool leavesApplication);
    void scenarioFinishAction();

private:
    long m_AdType = ADAdTypeBanner;
    ADBannerViewDelegate* m_Delegate = nullptr;
    bool m_Loaded = false;
    bool m_InAction = false;
};

class ADInterstitialAdDelegate
{
public:
    virtual ~ADInterstitialAdDelegate() = default;
    virtual void interstitialAdDidLoad(ADInterstitialAd&) {}
    virtual void interstitialAdDidFailWithError(ADInterstitialAd&, const NSError&) {}
    virtual bool interstitialAdActionShouldBegin(ADInterstitialAd&, bool willLeaveApplication) { return true; }
    virtual void interstitialAdDidUnload(ADInterstitialAd&) {}
    virtual void interstitialAdActionDidFinish(ADInterstitialAd&) {}
};

class ADInterstitialAd : public objc::Object
{
    KESTO_OBJC_CLASS(ADInterstitialAd, objc::Object)
public:
    ADInterstitialAd();
    ~ADInterstitialAd() override;
    void setDelegate(ADInterstitialAdDelegate* delegate) { m_Delegate = delegate; }
    ADInterstitialAdDelegate* delegate() const { return m_Delegate; }
    bool isLoaded() const { return m_Loaded; }
    // presentFromViewController: — a loaded ad covers the controller with its own controller
    // (the controller's view disappears); false when not loaded.
    bool presentFromViewController(UIViewController* controller);
    UIViewController* presentingController() const { return m_Presenter; }

    // Scenario.
    void scenarioLoad();
    void scenarioFail(const std::string& description);
    // The user ends the shown ad (its controller goes) and the delegate hears actionDidFinish.
    void scenarioFinishAction();
    void scenarioUnload();

private:
    ADInterstitialAdDelegate* m_Delegate = nullptr;
    bool m_Loaded = false;
    UIViewController* m_Presenter = nullptr;
};

namespace uikit
{
// The banner views and interstitials alive now, oldest first (tests reach them to play a scenario).
const std::vector<ADBannerView*>& LiveBannerViews();
const std::vector<ADInterstitialAd*>& LiveInterstitialAds();
} // namespace uikit
