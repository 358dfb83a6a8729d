// The advertisement views' placement by layout code, their hiding and failures, the
// interstitial's presentation state, and the in-app web view's layout, error page and close.
#include <gtest/gtest.h>

#include <string>

#include "Classes/KestoADBanner.h"
#include "Classes/KestoView.h"
#include "Classes/PluginBase/AppDelegateListener.h"
#include "Classes/WebViewController.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/Scenario.h"

namespace
{
// Banners and interstitials act on process-wide state, namely the shell, the notification centre
// and gAdState, so it is reset on both sides of each test. The 480 × 320 parent is what the
// expected centres are worked out from.
class AdvertisementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uikit::ResetShell();
        ResetAdStateForTests();
        m_Parent = std::make_shared<UIView>(CGRectMake(0, 0, 480, 320));
    }
    void TearDown() override
    {
        ResetAdStateForTests();
        uikit::ResetShell();
    }
    // The banner gets a raw pointer to the parent, which the fixture keeps alive for the whole
    // test.
    std::shared_ptr<KestoADBanner> Banner(int layout, int type)
    {
        auto banner = std::make_shared<KestoADBanner>();
        banner->initWithParent(m_Parent.get(), layout, type);
        return banner;
    }
    std::shared_ptr<UIView> m_Parent;
};

TEST_F(AdvertisementTest, BannersSitWhereTheirLayoutCodeSays)
{
    struct Case
    {
        const char* name;
        int layout;
        int type;
        CGPoint user;
        CGPoint center;
    };
    // A banner is 50 high, so at the bottom its centre is 320 - 25 = 295 and at the top 25, with x
    // at 240 throughout. A rectangle is 300 × 250: top left gives (150, 125) and bottom right (480
    // - 150, 320 - 125) = (330, 195). The user point matters to codes -1 and 15 alone; the other
    // rows pass zeros, which must not show up in the result.
    const Case cases[] = {
        {"banner 9: bottom, centre", 9, ADAdTypeBanner, {0, 0}, {240, 295}},
        {"banner 4: top, still centred", 4, ADAdTypeBanner, {0, 0}, {240, 25}},
        {"banner 2: bit 1 does not count", 2, ADAdTypeBanner, {0, 0}, {240, 25}},
        {"banner -1: user y, parent's x", -1, ADAdTypeBanner, {10, 100}, {240, 100}},
        {"rectangle 0: top left", 0, ADAdTypeMediumRectangle, {0, 0}, {150, 125}},
        {"rectangle 5: bottom right", 5, ADAdTypeMediumRectangle, {0, 0}, {330, 195}},
        {"rectangle 10: centre both ways", 10, ADAdTypeMediumRectangle, {0, 0}, {240, 160}},
        {"rectangle 15: manual both ways", 15, ADAdTypeMediumRectangle, {70, 90}, {70, 90}},
        {"rectangle -1: on the user centre", -1, ADAdTypeMediumRectangle, {123.5, 45.25}, {123.5, 45.25}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::shared_ptr<KestoADBanner> banner = Banner(c.layout, c.type);
        ASSERT_EQ(m_Parent.get(), banner->view()->superview());
        EXPECT_FALSE(banner->adVisible());
        // For the 50-high banner this is 370, which puts its top edge at 345, clear of the
        // parent's 320.
        EXPECT_EQ(320 + banner->view()->bounds().size.height, banner->view()->center().y)
            << "a new banner waits below the parent";
        // The user point is handed over before the banner is shown, so the first position it takes
        // is already the final one.
        banner->positionForUserLayout(c.user);
        banner->showBanner(true);
        EXPECT_TRUE(banner->adVisible());
        EXPECT_FALSE(banner->view()->isHidden());
        EXPECT_EQ(c.center.x, banner->view()->center().x);
        EXPECT_EQ(c.center.y, banner->view()->center().y);
        EXPECT_EQ(c.type == ADAdTypeMediumRectangle ? 300 : 320, banner->view()->bounds().size.width);
        EXPECT_EQ(18u, banner->view()->autoresizingMask());
    }
}

TEST_F(AdvertisementTest, HiddenOrFailedBannersMoveBelowTheParent)
{
    std::shared_ptr<KestoADBanner> banner = Banner(9, ADAdTypeBanner);
    banner->showBanner(true);
    // Confirms the shown place first, so that the 370 below proves a move.
    EXPECT_EQ(295, banner->view()->center().y);
    banner->showBanner(false);
    EXPECT_EQ(370, banner->view()->center().y) << "moved off screen, not hidden";
    EXPECT_FALSE(banner->view()->isHidden());

    // Shown again so that the next move off screen can come from the load failure alone.
    banner->showBanner(true);
    // Capture has to start before the failure, which writes its message at once.
    testing::internal::CaptureStdout();
    banner->view()->scenarioFailToLoad("no inventory");
    EXPECT_EQ("ADBannerView error: no inventory\n", testing::internal::GetCapturedStdout());
    EXPECT_FALSE(banner->adVisible());
    EXPECT_EQ(370, banner->view()->center().y);

    // A rotation hides it while it runs and shows it again when it is to be shown.
    banner->showBanner(true);
    // Rotation works through the hidden flag, unlike showBanner(false), which moves the view and
    // leaves the flag clear.
    NSNotificationCenter::defaultCenter().postNotificationName(kKestoViewWillRotate, nullptr);
    EXPECT_TRUE(banner->view()->isHidden());
    NSNotificationCenter::defaultCenter().postNotificationName(kKestoViewDidRotate, nullptr);
    EXPECT_FALSE(banner->view()->isHidden());

    // Dropping it takes the view off its parent.
    ADBannerView* view = banner->view();
    // From here on view may point to a destroyed object; it is merely printed as an address in the
    // failure message.
    banner.reset();
    EXPECT_TRUE(m_Parent->subviews().empty());
    EXPECT_TRUE(uikit::LiveBannerViews().empty()) << view;
}

TEST_F(AdvertisementTest, AnInterstitialNeverShownLeavesTheStateAlone)
{
    auto controller = std::make_shared<UIViewController>();
    auto ad = std::make_shared<KestoInterstitialAd>();
    // The ad gets a raw pointer, so the controller is declared first and outlives it.
    ad->initWithController(controller.get(), true);
    NSNotificationCenter::defaultCenter().postNotificationName(kKestoMainViewDidDisappear, nullptr);
    EXPECT_EQ(0, gAdState) << "not presenting: the disappearance is not the ad's";
    NSNotificationCenter::defaultCenter().postNotificationName(kKestoMainViewWillAppear, nullptr);
    EXPECT_EQ(0, gAdState);

    // The same two notifications now count because show has raised the state to 1: the main view's
    // disappearance takes it to 2 and its return back to 0. Before show they left it at 0.
    ad->view()->scenarioLoad();
    ad->show();
    EXPECT_EQ(1, gAdState);
    EXPECT_EQ(controller.get(), ad->view()->presentingController());
    NSNotificationCenter::defaultCenter().postNotificationName(kKestoMainViewDidDisappear, nullptr);
    EXPECT_EQ(2, gAdState);
    NSNotificationCenter::defaultCenter().postNotificationName(kKestoMainViewWillAppear, nullptr);
    EXPECT_EQ(0, gAdState);
}

TEST_F(AdvertisementTest, InterstitialsReloadOrUnloadAfterTheirAction)
{
    auto controller = std::make_shared<UIViewController>();
    // Both reload settings go through the same load, show and finish steps, so the different
    // outcome comes from the flag.
    for (const bool autoReload : {true, false})
    {
        SCOPED_TRACE(autoReload);
        auto ad = std::make_shared<KestoInterstitialAd>();
        ad->initWithController(controller.get(), autoReload);
        ad->view()->scenarioLoad();
        ad->show();
        ad->view()->scenarioFinishAction();
        if (autoReload)
        {
            // An assertion that ends the test, since the next checks dereference the view.
            ASSERT_NE(nullptr, ad->view());
            EXPECT_FALSE(ad->view()->isLoaded()) << "a new interstitial, waiting for its ad";
            // The replacement must report to the same ad object, or its later events would go
            // nowhere.
            EXPECT_EQ(ad.get(), dynamic_cast<KestoInterstitialAd*>(ad->view()->delegate()));
        }
        else
            EXPECT_EQ(nullptr, ad->view());
        // show left the state raised and no main-view notification follows here to lower it, so it
        // is cleared for the next round.
        ResetAdStateForTests();
    }
    auto ad = std::make_shared<KestoInterstitialAd>();
    ad->initWithController(controller.get(), false);
    // Taken before the failure because the ad then swaps its view; the check afterwards asks the
    // ad again and does not use this pointer.
    ADInterstitialAd* failing = ad->view();
    testing::internal::CaptureStdout();
    failing->scenarioFail("timed out");
    EXPECT_EQ("ADInterstitialAd error: timed out\n", testing::internal::GetCapturedStdout());
    // Reload is off for this ad, so a failure replaces the interstitial whatever the flag says,
    // unlike a finished action.
    ASSERT_NE(nullptr, ad->view()) << "a failed interstitial is made again";
    ad.reset();
    // Covers the failed interstitial as well as its replacement: neither may outlive the ad.
    EXPECT_TRUE(uikit::LiveInterstitialAds().empty());
}

// The window is made key and visible because the controller is given no parent; its views are
// expected in this window.
class WebViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uikit::ResetShell();
        m_Window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
        m_Window->makeKeyAndVisible();
    }
    void TearDown() override { uikit::ResetShell(); }
    std::shared_ptr<UIWindow> m_Window;
};

TEST_F(WebViewTest, AFailedPageShowsTheErrorPageAndCloseTakesItAway)
{
    // Hidden beforehand so that the test can see load bring the bar back and close hide it again.
    UIApplication::sharedApplication()->setStatusBarHidden(true);
    auto controller = std::make_unique<WebViewController>();
    UIWebView* web = controller->webView();
    UIButton* close = controller->closeButton();
    // The page starts 16 down and is 432 high, so it ends at 448, exactly where the close button
    // begins; 32 of the window's 480 remain for the button.
    EXPECT_EQ(16, web->frame().origin.y);
    EXPECT_EQ(432, web->frame().size.height);
    EXPECT_TRUE(web->scalesPageToFit());
    EXPECT_EQ(448, close->frame().origin.y);
    EXPECT_EQ("Close", close->title());
    EXPECT_EQ(UIButtonTypeRoundedRect, close->buttonType());

    controller->load("not a url");
    // An assertion, because the two lines below index the list. Later subviews are drawn over
    // earlier ones, so the order decides that the button stays reachable.
    ASSERT_EQ(2u, m_Window->subviews().size());
    EXPECT_EQ(web, m_Window->subviews()[0].get());
    EXPECT_EQ(close, m_Window->subviews()[1].get()) << "the button lies over the page";
    EXPECT_FALSE(UIApplication::sharedApplication()->isStatusBarHidden());
    // The error page arrives through the run loop, so one turn is needed before its text can be
    // read.
    NSRunLoop::mainRunLoop().runOnce();
    EXPECT_EQ("<html><center><font size=+5 color='red'>An error occurred:<br>bad URL</font></center></html>",
              web->pageText());

    NSError error;
    error.userInfo["NSLocalizedDescription"] = std::string("The network connection was lost.");
    // Calls the delegate method directly to stand for a failure during loading; the description in
    // userInfo is what should appear in the page.
    controller->webViewDidFailLoadWithError(*web, error);
    NSRunLoop::mainRunLoop().runOnce();
    EXPECT_NE(std::string::npos, web->pageText().find("An error occurred:<br>The network connection was lost."));

    close->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_TRUE(m_Window->subviews().empty());
    EXPECT_TRUE(UIApplication::sharedApplication()->isStatusBarHidden());
    // Released after the checks, so the emptied window is the work of the close button and not of
    // the controller's destruction.
    controller.reset();
}
} // namespace
