// The terms agreement on a shell with a window and the loopback gateway: the screens' page bridge
// and animation sequence, the loading box's geometry, the decision over the gateway's statuses and
// the app's terms list, the notice pop-up, and the module's exports.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/services/QelActiveUser/ActiveUser/ActiveUser.h"
#include "platform/services/QelActiveUser/Common/ActiveUserEncryptNetwork.h"
#include "platform/services/QelActiveUser/QelActiveUserPlugin.h"
#include "platform/services/QelActiveUser/UserAgree/ActiveUserResources.h"
#include "platform/services/QelActiveUser/UserAgree/ActiveUserUnderSixViewController.h"
#include "platform/services/QelActiveUser/UserAgree/ActiveUserViewController.h"
#include "platform/services/QelActiveUser/UserAgree/AgreementTermsUIController.h"
#include "platform/services/QelActiveUser/UserAgree/ActivityMessageView.h"
#include "platform/services/QelActiveUser/UserAgree/AgreementData.h"
#include "platform/services/QelActiveUser/UserAgree/AgreementUtil.h"
#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/ViewControllers.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"
#include "tests/Support/TestFolders.h"
#include "tools/servers/LoopbackPlatformHost.h"

namespace
{
using nlohmann::json;

// The list is a function-local static because the setter takes a plain function pointer, which can
// carry no fixture pointer. It outlives a single test, so Start empties it before the callback is
// set.
std::vector<int>& AgreeResults()
{
    static std::vector<int> results;
    return results;
}

// Results are appended rather than overwritten, so a test can tell one report from two and no
// report from a report of 0.
void RecordAgree(int result)
{
    AgreeResults().push_back(result);
}

// An output stream does not create folders, so the parent path is made first. The stream is a
// temporary: the text is flushed and the file closed by the end of the statement, so code under
// test can read it straight after. A failed open is not reported here.
void Write(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

// The fixture rebuilds shell, singleton, defaults and app folder in Start, separately from SetUp,
// so a test that needs another device can call TearDown and then Start with its own profile. The
// gateway host, config and posted are members that Start does not clear; they carry over such a
// restart.
class TermsWorld : public ::testing::Test
{
protected:
    void SetUp() override { Start(uikit::DeviceProfile()); }
    // The singleton is reset before the shell it uses is replaced. Start also deletes and rebuilds
    // both the home and the app folder, so a file a test puts there has to be written after this
    // call.
    void Start(const uikit::DeviceProfile& profile)
    {
        ActiveUser::resetForTesting();
        uikit::ResetShell(profile);
        qel::ResetActiveUserExports();
        qel::SetUnixTimeNow(1700000000);
        uikit::OpenUserDefaults("");
        uikit::ClearUserDefaults();
        uikit::ResetShownAlerts();
        AgreeResults().clear();
        Qel_UserAgreeSetCallback(&RecordAgree);
        home = testfolders::TestPath("home");
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        uikit::SetHomeDirectory(home);
        app = testfolders::TestPath("Terms.app");
        std::filesystem::remove_all(app);
        // The resource bundle folder is created empty. Tests of layout-file screens add their JSON
        // to it, and one test deletes it to reach the alert for an absent bundle.
        std::filesystem::create_directories(app + "/QelActiveUserResources.bundle");
        const std::string info = app + "/QelAppInfoResources_astrel.bundle/";
        // Order and spelling of these rows matter to the tests. The "jp" row is in lower case to
        // check country matching without regard to case, the mcc 450 row follows the 440 row to
        // check which match wins, and the DE row has no mcc at all.
        Write(info + "au_terms_meta.json",
              R"([{"mcc": [440], "country": ["jp"], "version": 2, "file": "terms_jp.html"},
                  {"mcc": [450], "country": ["KR"], "version": 3, "file": "terms_kr.html"},
                  {"mcc": [], "country": ["DE"], "version": 1, "file": "terms_de.html"}])");
        // Each page's text is its own name, which lets a test see from pageText which file was
        // loaded. By name terms_de comes first, though it is last in the list above, so the two
        // orders can be told apart.
        for (const char* page : {"terms_jp", "terms_kr", "terms_de"})
            Write(info + page + ".html", std::string("<html>") + page + "</html>");
        uikit::SetMainBundlePath(app);
        uikit::SetInfoValue("QelActiveUserKey", std::string("Rk7mPq2vXc9LtB4nWz8hJs3yGd6aFe1Q"));
        uikit::SetInfoValue("QelActiveUserGateway", host.GatewayUrl());
        uikit::SetInfoValue("QelActiveUserTestGateway", host.GatewayUrl());
        // The answer is read from config when the request arrives, not when the handler is
        // registered. A test can therefore assign config after Start, as long as it does so before
        // startSession. Left alone, it is an empty object.
        host.OnApi("get_config", [this](const json&) { return config; });
        host.OnApi("agreement", [](const json&) { return json{{"errno", 0}}; });
        host.OnApi("download", [](const json&) { return json{{"errno", 0}, {"error", "OK"}, {"did", "77"}}; });
        window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
        root = std::make_shared<UIViewController>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        // The two observers are registered under this, so a single removeObserver(this) in
        // TearDown drops both. Their closures append to posted and must not outlive the fixture.
        NSNotificationCenter::defaultCenter().addObserver(this, "postUserAgreeNotification", nullptr,
                                                          [this](const NSNotification&) { posted.push_back("user"); });
        NSNotificationCenter::defaultCenter().addObserver(this, "postSmsAgreeNotification", nullptr,
                                                          [this](const NSNotification&) { posted.push_back("sms"); });
    }
    // Observers go first, so nothing posted by the later steps reaches posted. A test may call
    // this by hand before Start; the framework's own call at the end then takes down the second
    // setup.
    void TearDown() override
    {
        NSNotificationCenter::defaultCenter().removeObserver(this);
        ActiveUser::resetForTesting();
        qel::ResetActiveUserExports();
        NSRunLoop::mainRunLoop().reset();
        window.reset();
        root.reset();
    }
    // Names come back in the order the host lists its requests; a null filter keeps them all. A
    // request text that is not JSON, or has no string under "api", throws and fails the test.
    std::vector<std::string> Apis(const char* only = nullptr) const
    {
        std::vector<std::string> out;
        for (const std::string& text : host.RequestTexts())
        {
            const std::string api = json::parse(text)["api"];
            if (only == nullptr || api == only)
                out.push_back(api);
        }
        return out;
    }
    std::vector<json> Requests(const char* api) const
    {
        std::vector<json> out;
        for (const std::string& text : host.RequestTexts())
            if (json r = json::parse(text); r["api"] == api)
                out.push_back(r);
        return out;
    }
    // The end time is counted from the shell clock's present moment, so durations of successive
    // calls add up: Run(0.3) then Run(1.0) ends about 1.3 seconds on.
    static void Run(double seconds) { NSRunLoop::mainRunLoop().runUntil(uikit::GetClock().now() + seconds); }
    // A shown code-built screen with a local page, opened (its load finished).
    std::shared_ptr<ActiveUserViewController> OpenScreen()
    {
        auto screen = std::make_shared<ActiveUserViewController>();
        screen->htmlFileNameString = "terms_kr.html";
        screen->showWebViewWithMainBundle(qel::ActiveUserResourceBundle());
        // This short turn lets the page's load finish, which hides the loading box and starts the
        // first opening move. It is brief enough that both bars are still in that move when a test
        // looks at them.
        Run(0.01);
        return screen;
    }
    // The keys name the animations attached to a bar's layer, so the result shows which bars are
    // moving now. The top bar's entries precede the bottom bar's, and a bar at rest adds none.
    static std::vector<std::string> BarAnimations(ActiveUserViewController& screen)
    {
        std::vector<std::string> out;
        for (UIView* bar : {screen.topFrameView(), screen.bottomFrameView()})
            for (const std::string& key : bar->layer()->animationKeys())
                out.push_back((bar == screen.topFrameView() ? "top " : "bottom ") + key);
        return out;
    }

    // Requests gathered here are not cleared by Start, so a test that restarts the fixture would
    // still see those from before.
    servers::LoopbackPlatformHost host;
    json config = json::object();
    std::string home, app;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIViewController> root;
    std::vector<std::string> posted;
};

TEST_F(TermsWorld, BothAnswersReportInOrderAndCloseTheScreen)
{
    std::shared_ptr<ActiveUserViewController> screen = OpenScreen();
    ASSERT_EQ(screen->view()->superview(), root->view());
    // One address carrying both flags has to become two separate reports, user agreement first,
    // and each passes the whole address on as its value, not just the flag.
    screen->mainView()->pageNavigatesTo("qel://activeuser?agreement=1&agreement_ex=1");
    const std::vector<json> reports = Requests("agreement");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]["agreement"], "qel://activeuser?agreement=1&agreement_ex=1");
    // The first report must leave the second key out; the key present is what tells the two
    // reports apart.
    EXPECT_FALSE(reports[0].contains("agreement_ex"));
    EXPECT_EQ(reports[1]["agreement_ex"], "qel://activeuser?agreement=1&agreement_ex=1");
    EXPECT_EQ(reports[0]["platform"], "I");
    EXPECT_EQ(posted, (std::vector<std::string>{"user", "sms"}));
    EXPECT_TRUE(screen->isWebViewClose());
    // The bridge address is an answer, not a page, so the web view must refuse it. The local page
    // leaves no request either, so a value here could come only from the bridge address.
    EXPECT_EQ(screen->mainView()->request(), std::nullopt) << "never loaded";
}

TEST_F(TermsWorld, AnAnswerWithAnExtraAgreementStoredLeavesTheScreenOpen)
{
    // The stored agreement_ex entry makes an answer with agreement alone incomplete. Without that
    // entry the same address closes the screen, as the sequence test shows.
    ASSERT_TRUE(AgreementData::saveAgreementData({{"agreement", {{"url", "a"}}}, {"agreement_ex", {{"url", "x"}}}}));
    std::shared_ptr<ActiveUserViewController> screen = OpenScreen();
    screen->mainView()->pageNavigatesTo("qel://activeuser?agreement=1");
    EXPECT_EQ(Apis("agreement").size(), 1u);
    EXPECT_EQ(posted, std::vector<std::string>{"user"});
    EXPECT_FALSE(screen->isWebViewClose());
}

TEST_F(TermsWorld, OtherBridgeAddressesReportNothing)
{
    std::shared_ptr<ActiveUserViewController> screen = OpenScreen();
    // The first address has a known flag but the wrong host, the second the right host but an
    // unknown key. Both are refused as page loads, yet neither counts as an answer.
    for (const char* address : {"qel://other?agreement=1", "qel://activeuser?foo=1"})
    {
        SCOPED_TRACE(address);
        NSMutableURLRequest request(NSURL::URLWithString(address));
        EXPECT_FALSE(screen->webViewShouldStartLoadWithRequest(*screen->mainView(), request,
                                                               UIWebViewNavigationTypeLinkClicked));
    }
    // An ordinary web address must still be let through, otherwise links inside the terms page
    // would stop working.
    NSMutableURLRequest web(NSURL::URLWithString("https://example.test/page"));
    EXPECT_TRUE(screen->webViewShouldStartLoadWithRequest(*screen->mainView(), web, UIWebViewNavigationTypeOther));
    EXPECT_TRUE(Apis("agreement").empty());
    EXPECT_TRUE(posted.empty());
    EXPECT_FALSE(screen->isWebViewClose());
}

// Opening takes three moves and closing another three; the count of six is what triggers removal.
// The checks read layer positions, which already hold a move's end value while its animation is
// still running.
TEST_F(TermsWorld, TheSequenceOpensClosesAndRemovesTheScreenAfterSixMoves)
{
    std::shared_ptr<ActiveUserViewController> screen = OpenScreen();
    EXPECT_FALSE(screen->progress()->isShow()) << "the finished load hid the box";
    ASSERT_EQ(screen->topFrameView()->subviews().size(), 4u) << "sides, middle and logo";
    EXPECT_EQ(screen->topFrameView()->layoutRules().front(),
              "H:|-5-[boardTopLImageView(==10)][boardTopMImageView][boardTopRImageView(==10)]-5-|");
    EXPECT_EQ(screen->bottomFrameView()->layoutRules().back(), "boardBottomMImageView.height == 35");
    EXPECT_EQ(BarAnimations(*screen), (std::vector<std::string>{"top position", "bottom position"}));
    const CGFloat w = screen->view()->bounds().size.width, h = screen->view()->bounds().size.height;
    // The bars' centres start 57.5 - 22.5 = 35 points apart, equal to the bottom bar's height of
    // 35.
    EXPECT_EQ(screen->topFrameView()->layer()->position().y, 22.5) << "phone, code-built";
    EXPECT_EQ(screen->bottomFrameView()->layer()->position().y, 57.5);
    Run(0.3);
    EXPECT_FALSE(screen->mainView()->isHidden()) << "the page unrolls";
    ASSERT_NE(screen->mainView()->layer()->mask(), nullptr);
    // Half of the bar's 35 points is 17.5, so a centre at h - 17.5 puts its lower edge exactly on
    // the bottom of the screen.
    EXPECT_EQ(screen->bottomFrameView()->layer()->position().y, h - 17.5);
    Run(1.0);
    EXPECT_EQ(screen->animationCount(), 3);
    // The mask reveals the page: it has grown to the full height of the web view once the third
    // move is done.
    EXPECT_EQ(screen->mainView()->layer()->mask()->bounds().size.height, screen->mainView()->bounds().size.height);

    // A weak pointer watches the screen's life without extending it, because the test gives up its
    // own reference while the closing moves still run.
    std::weak_ptr<ActiveUserViewController> weak = screen;
    screen->mainView()->pageNavigatesTo("qel://activeuser?agreement=1");
    EXPECT_EQ(screen->bottomFrameView()->layer()->position().x, w / 2);
    EXPECT_EQ(screen->bottomFrameView()->layer()->position().y, 52.5);
    EXPECT_EQ(screen->mainView()->layer()->mask()->bounds().size.height, 0) << "rolled up";
    screen.reset(); // the running animations keep it
    ASSERT_FALSE(weak.expired());
    Run(0.9);
    ASSERT_FALSE(weak.expired());
    // In the last move both bars travel upwards together: -17 - (-52) = 35, the same distance
    // between centres as when the sequence began.
    EXPECT_EQ(weak.lock()->topFrameView()->layer()->position().y, -52);
    EXPECT_EQ(weak.lock()->bottomFrameView()->layer()->position().y, -17);
    Run(0.3);
    // Either outcome is accepted: the object is gone, or something still holds it but its view is
    // detached. The expired check comes first so that lock() is not dereferenced when empty.
    EXPECT_TRUE(weak.expired() || weak.lock()->view()->superview() == nullptr) << "six moves: removed";
    EXPECT_TRUE(root->view()->subviews().empty());
}

// Once the screen is marked closed, a further allowed navigation starts the first closing move
// over again. The page still gets its yes, so the restart is a side effect of asking.
TEST_F(TermsWorld, ANavigationAfterTheCloseRollsUpAgain)
{
    std::shared_ptr<ActiveUserViewController> screen = OpenScreen();
    Run(1.2);
    ASSERT_EQ(screen->animationCount(), 3) << "open";
    screen->mainView()->pageNavigatesTo("qel://activeuser?agreement=1");
    ASSERT_TRUE(screen->isWebViewClose());
    // The opening has ended, so its animations are off both layers. The first closing move
    // concerns the bottom bar alone, which leaves a single entry.
    EXPECT_EQ(BarAnimations(*screen), std::vector<std::string>{"bottom position"});
    const CABasicAnimation* first = screen->bottomFrameView()->layer()->animationForKey("position");
    Run(0.1);
    NSMutableURLRequest web(NSURL::URLWithString("https://example.test/more"));
    EXPECT_TRUE(screen->webViewShouldStartLoadWithRequest(*screen->mainView(), web, UIWebViewNavigationTypeOther));
    const CABasicAnimation* again = screen->bottomFrameView()->layer()->animationForKey("position");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first) << "firstCloseAnimation started again";
    // The restarted move has the same target as the first one, so the end value cannot reveal the
    // restart; the animation object has to be compared as well.
    EXPECT_EQ(std::get<CGPoint>(again->toValue()).y, 52.5);
}

TEST_F(TermsWorld, TheLoadingBoxIsCentredAtItsShare)
{
    struct Case
    {
        double w, h;
        CGRect expected;
    } cases[] = {
        {768, 1024, CGRectMake((768 - 161.28) / 2, (1024 - 81.92) / 2, 161.28, 81.92)},
        {320, 568, CGRectMake(80, (568 - 85.2) / 2, 160, 85.2)},
        {700, 1000, CGRectMake((700 - 147.7) / 2, (1000 - 83) / 2.0, 147.7, 83)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.w);
        uikit::DeviceProfile profile;
        profile.screen.width = c.w;
        profile.screen.height = c.h;
        uikit::ResetShell(profile);
        const CGRect r = ActivityMessageView::calcLayout();
        // The shares are decimal fractions without an exact binary form, so the results are
        // compared within a tolerance instead of for equality.
        EXPECT_NEAR(r.origin.x, c.expected.origin.x, 1e-9);
        EXPECT_NEAR(r.origin.y, c.expected.origin.y, 1e-9);
        EXPECT_NEAR(r.size.width, c.expected.size.width, 1e-9);
        EXPECT_NEAR(r.size.height, c.expected.size.height, 1e-9);
    }
    EXPECT_EQ(ActivityMessageView::getDefaultMessage(), "Loading...");
}

TEST_F(TermsWorld, AShortPageCannotBeScrolled)
{
    std::shared_ptr<ActiveUserViewController> screen = OpenScreen();
    UIScrollView* scroll = screen->mainView()->scrollView();
    // With content smaller than the view there is no room to scroll, so both a positive and a
    // negative offset must come back as 0.
    scroll->setContentSize(CGSizeMake(100, 100)); // smaller than the web view
    scroll->setContentOffset(CGPointMake(30, -20));
    EXPECT_EQ(scroll->contentOffset().x, 0);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    // The content now has the view's width and a height of 2000, so the largest allowed offset is
    // 2000 minus the visible height; 5000 is cut down to that.
    scroll->setContentSize(CGSizeMake(screen->mainView()->bounds().size.width, 2000));
    scroll->setContentOffset(CGPointMake(0, 5000));
    EXPECT_EQ(scroll->contentOffset().y, 2000 - scroll->frame().size.height) << "kept inside the content";
}

TEST_F(TermsWorld, TheLayoutScreenOfOldSystemsTakesItsOutletsFromTheLayoutFile)
{
    uikit::DeviceProfile profile;
    profile.systemVersion = "5.1";
    // SetUp has already started a default device, so that one is taken down before the 5.1 device
    // is started in its place.
    TearDown();
    Start(profile);
    // The file is written after Start, which would have deleted it. The two bars get dummy 1x1
    // frames, so the positions checked below must come from the screen's own code, while the web
    // view's width of 300 is taken from here. The outlet "other" belongs to no member checked
    // below and serves as a plain button.
    Write(app + "/QelActiveUserResources.bundle/AgreementPortraitiPhone.json", R"({"frame": [0, 0, 320, 568],
        "subviews": [{"class": "UIWebView", "outlet": "mainView", "frame": [10, 37, 300, 494]},
                     {"class": "UIView", "outlet": "topFrameView", "frame": [0, 0, 1, 1]},
                     {"class": "UIView", "outlet": "bottomFrameView", "frame": [0, 0, 1, 1]},
                     {"class": "UIButton", "outlet": "other", "frame": [0, 0, 10, 10]}]})");
    config = {{"agreement", {{"show", 1}, {"version", 2}, {"url", "https://127.0.0.1:1/terms"}}}};
    ActiveUser::shared().startSession();
    auto* screen = dynamic_cast<ActiveUserUnderSixViewController*>(ActiveUser::shared().activeUserRootViewController());
    ASSERT_NE(screen, nullptr) << "systems before 6 get the layout screen";
    ASSERT_NE(screen->mainView(), nullptr);
    EXPECT_EQ(screen->mainView()->frame().size.width, 300);
    EXPECT_TRUE(screen->mainView()->isHidden());
    EXPECT_EQ(screen->topFrameView()->frame().origin.y, -70);
    EXPECT_EQ(screen->bottomFrameView()->frame().size.width, 310);
    // The page has not finished loading, so the loading box is still up and the web view stays
    // hidden.
    EXPECT_TRUE(screen->progress()->isShow());
    ASSERT_EQ(screen->view()->gestureRecognizers().size(), 1u);
    auto* tap = dynamic_cast<UITapGestureRecognizer*>(screen->view()->gestureRecognizers()[0].get());
    ASSERT_NE(tap, nullptr);
    // Index 3 is the fourth subview in the layout file, the button. Reordering that JSON would
    // make this pick another view.
    UIView* button = screen->view()->subviews()[3].get();
    // The recognizer covers the whole view, so it has to turn down touches on a button; otherwise
    // it would swallow them. The same tap on the bare view is accepted.
    EXPECT_FALSE(tap->tap(button)) << "buttons keep their taps";
    EXPECT_TRUE(tap->tap(screen->view()));
    EXPECT_EQ(screen->resolvedSupportedInterfaceOrientations(), UIInterfaceOrientationMaskPortrait);
}

TEST_F(TermsWorld, TheOldSystemsViewerLaysItselfOutAndLoadsEachTimeItAppears)
{
    uikit::DeviceProfile profile;
    profile.systemVersion = "5.1";
    TearDown();
    Start(profile);
    // The frames are 1x1 on purpose: every size checked below then proves that the controller lays
    // itself out and does not rely on the file.
    Write(app + "/QelActiveUserResources.bundle/AgreementTermsUIController.json", R"({"frame": [0, 0, 320, 480],
        "subviews": [{"class": "UIWebView", "outlet": "webView", "frame": [0, 0, 1, 1]},
                     {"class": "UIButton", "outlet": "closeButton", "frame": [0, 0, 1, 1], "action": "confirmBtnClick:"},
                     {"class": "UIActivityIndicatorView", "outlet": "activityIndicator", "frame": [0, 0, 1, 1]}]})");
    Qel_UserAgreeShowTermsUIEx(nullptr, "https://127.0.0.1:1/terms");
    auto* viewer = dynamic_cast<AgreementTermsUIController*>(root->presentedViewController());
    ASSERT_NE(viewer, nullptr);
    // The second cast must fail, since it separates the plain class from the one newer systems
    // get.
    EXPECT_EQ(dynamic_cast<AgreementTermsUIALController*>(viewer), nullptr) << "the build before 6";
    EXPECT_EQ(viewer->webView()->frame().origin.y, 33);
    EXPECT_EQ(viewer->webView()->frame().size.width, 320);
    // The web view starts 33 points down and fills the rest: 480 - 33 = 447. The close button is
    // flush right at 320 - 35 = 285, and the indicator is centred at 320 / 2 - 10 = 150.
    EXPECT_EQ(viewer->webView()->frame().size.height, 447);
    EXPECT_EQ(viewer->closeButton()->frame().origin.x, 285);
    EXPECT_EQ(viewer->closeButton()->frame().size.width, 35);
    EXPECT_EQ(viewer->activityIndicator()->frame().origin.x, 320 / 2 - 10);
    ASSERT_TRUE(viewer->webView()->request());
    EXPECT_EQ(viewer->webView()->request()->timeoutInterval(), 30);
    viewer->closeButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    // Closing the viewer reports 1, while the end of the start-up decision reports 0, so the one
    // callback can tell them apart.
    EXPECT_EQ(AgreeResults(), std::vector<int>{1});
}

TEST_F(TermsWorld, TheTermsViewerShowsTheStoredTextAndItsCloseReportsOne)
{
    Write(app + "/QelActiveUserResources.bundle/AgreementTermsUIALController.json", R"({"frame": [0, 0, 320, 480],
        "subviews": [{"class": "UIWebView", "outlet": "webView", "frame": [0, 33, 320, 447]},
                     {"class": "UIButton", "outlet": "closeButton", "frame": [285, 0, 35, 33],
                      "action": "confirmBtnClick:"},
                     {"class": "UIActivityIndicatorView", "outlet": "activityView", "frame": [150, 230, 20, 20]}]})");
    // This call takes no address, so the viewer must find its page in the stored agreement data
    // under review_url. It has to be saved before the viewer is shown.
    ASSERT_TRUE(AgreementData::saveAgreementData({{"agreement", {{"review_url", host.Http().Url("/terms/review")}}}}));
    Qel_UserAgreeKestoShowTermsUI();
    auto* viewer = dynamic_cast<AgreementTermsUIALController*>(root->presentedViewController());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->webViewURL(), std::optional<std::string>(host.Http().Url("/terms/review")));
    // The components are 167, 169 and 171 divided by 256. Such fractions are exact in binary, so
    // plain equality works.
    EXPECT_EQ(viewer->view()->backgroundColor(), UIColorRGBA(0.65234375, 0.66015625, 0.66796875, 1));
    ASSERT_NE(viewer->activityIndicator(), nullptr);
    EXPECT_TRUE(viewer->activityIndicator()->isAnimating()) << "loading";
    ASSERT_NE(viewer->closeButton(), nullptr);
    viewer->closeButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(AgreeResults(), std::vector<int>{1});

    // With no callback set, closing must still dismiss the viewer. The results list is not emptied
    // in between, so the single 1 from the first close shows that nothing was added.
    qel::SetUserAgreeCallback(nullptr);
    Qel_UserAgreeShowTermsUIEx(nullptr, "https://t/other");
    ASSERT_NE(root->presentedViewController(), nullptr);
    static_cast<AgreementTermsUIController*>(root->presentedViewController())->confirmBtnClick();
    EXPECT_EQ(root->presentedViewController(), nullptr) << "closed, nothing reported";
    EXPECT_EQ(AgreeResults(), std::vector<int>{1});
}

using TermsWorldDeathTest = TermsWorld;

// The suite name ends in DeathTest, which makes GoogleTest run it ahead of the ordinary suites.
TEST_F(TermsWorldDeathTest, NoticeActionTwoKeepsTheStoredStateAndExits)
{
    // The child starts afresh (the world has threads; a plain fork could not start new ones): it
    // runs this test again in a program of its own, so the file's path goes to it by name.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the parent the variable is unset and the path is built from home. The child inherits the
    // variable set below and so opens the very file the parent will read afterwards.
    const char* given = std::getenv("KESTO_TERMS_DEFAULTS_FILE");
    const std::string file = given != nullptr ? given : home + "/defaults.json";
    setenv("KESTO_TERMS_DEFAULTS_FILE", file.c_str(), 1);
    config = {
        {"notice", {{"title", "Update"}, {"message", "A new version is out."}, {"button", "Quit"}, {"action", 2}}}};
    // The exit codes tell the failures apart: 3 means no notice panel appeared, 4 means the button
    // was pressed but the program went on. An exit with 0 can come only from the notice's own
    // action.
    EXPECT_EXIT(
        {
            uikit::OpenUserDefaults(file);
            ActiveUser::shared().startSession();
            // Written but not synchronized, as a module would leave it.
            NSUserDefaults::standardUserDefaults().setObject(DefaultsValue::String("kept"), "unsaved");
            UIView* panel = root->view()->viewWithTag(ActiveUser::kNoticePanelTag);
            if (panel == nullptr)
                std::_Exit(3);
            for (const auto& sub : panel->subviews())
                if (auto* button = dynamic_cast<UIButton*>(sub.get()))
                    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
            std::_Exit(4);
        },
        ::testing::ExitedWithCode(0), "");
    // The child's memory is not shared with the parent, so the file is opened again here. A value
    // found in it must have reached the disk before the child ended.
    uikit::OpenUserDefaults(file);
    const std::optional<DefaultsValue> kept = NSUserDefaults::standardUserDefaults().objectForKey("unsaved");
    // The variable is removed before the assertion, because a failed ASSERT returns at once and
    // would leave it set for the tests that follow.
    unsetenv("KESTO_TERMS_DEFAULTS_FILE");
    ASSERT_TRUE(kept) << "synchronized before the exit";
    EXPECT_EQ(kept->text, "kept");
}

// ---- the decision --------------------------------------------------------------------------

TEST_F(TermsWorld, NothingToShowReportsAtOnceThenChecksTheDownload)
{
    config = {{"agreement", {{"show", 0}, {"review_url", "https://t/r"}}}};
    ActiveUser::shared().startSession();
    // The result is checked before the queue is drained, which proves that the report does not
    // wait for the download request.
    EXPECT_EQ(AgreeResults(), std::vector<int>{0}) << "within the start";
    ActiveUser::shared().workQueue().waitUntilAllOperationsAreFinished();
    EXPECT_EQ(Apis(), (std::vector<std::string>{"get_config", "download"}));
    EXPECT_TRUE(root->view()->subviews().empty());
}

TEST_F(TermsWorld, NoAnswerWithTheAgreementStoredShowsNothing)
{
    // The stored confirmation is what makes the difference here: with no answer from the gateway
    // and no agreement stored, the app's terms list would decide instead.
    AgreementUtil::saveAgreementUIConfirm();
    ActiveUser::shared().startSession(); // the gateway has no "get_config" answer
    EXPECT_EQ(AgreeResults(), std::vector<int>{0});
    EXPECT_EQ(ActiveUser::shared().activeUserRootViewController(), nullptr);
    EXPECT_TRUE(root->view()->subviews().empty());
}

// Each case starts from a fresh world. A matching mcc beats a matching country whichever row comes
// first, and the stored version then decides whether the matched row needs a screen.
TEST_F(TermsWorld, NoAnswerOnAFirstLaunchShowsTheTermsListsEntry)
{
    struct Case
    {
        const char* name;
        const char* mcc;
        const char* country;
        std::optional<int> agreed; // the stored agreement_version
        const char* file;          // null: no screen
        bool ends;                 // the decision ends (result 0) without a screen
    } cases[] = {
        {"the second entry's mcc", "450", "US", std::nullopt, "terms_kr.html", false},
        {"a country in another case", "", "JP", std::nullopt, "terms_jp.html", false},
        {"a later mcc row wins over a matched country row", "450", "JP", 2, "terms_kr.html", false},
        {"a matched mcc row keeps a later country row out", "440", "KR", 2, nullptr, false},
        {"no match", "", "US", std::nullopt, nullptr, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        uikit::DeviceProfile profile;
        profile.country = c.country;
        // For an empty mcc the carrier entry is not set at all, rather than set to an empty text.
        if (*c.mcc)
            profile.carrier["mcc"] = c.mcc;
        TearDown();
        Start(profile);
        if (c.agreed)
        {
            // A version agreed to earlier, but the flag not set (the terms list decides).
            AgreementUtil::saveAgreementVersion(*c.agreed);
            NSUserDefaults::standardUserDefaults().setObject(DefaultsValue::Int(0), "agreement");
        }
        ActiveUser::shared().startSession();
        ActiveUserRootViewController* screen = ActiveUser::shared().activeUserRootViewController();
        if (c.file == nullptr)
        {
            EXPECT_EQ(screen, nullptr);
            EXPECT_EQ(AgreeResults(), c.ends ? std::vector<int>{0} : std::vector<int>{});
            continue;
        }
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->htmlFileNameString, c.file);
        EXPECT_TRUE(AgreeResults().empty());
        Run(0.01);
        // The first 8 characters of the file name, such as "terms_kr", are also the text of that
        // page, so this confirms that the page itself was loaded and not just chosen.
        EXPECT_NE(screen->mainView()->pageText().find(std::string(c.file).substr(0, 8)), std::string::npos);
    }
}

TEST_F(TermsWorld, ShowOneLoadsTheStoredPageAndTheAnswerEndsTheDecision)
{
    config = {{"agreement", {{"show", 1}, {"version", 3}, {"url", "https://127.0.0.1:1/terms"}}}};
    ActiveUser::shared().startSession();
    ActiveUserRootViewController* screen = ActiveUser::shared().activeUserRootViewController();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->webURL, std::optional<std::string>("https://127.0.0.1:1/terms"));
    // Nothing listens there: the failed load falls back to the app-info bundle's first page.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The refused connection arrives in real time, so the loop is bounded by the steady clock and
    // not by the shell's. Each round takes in socket events, lets the run loop handle them, and
    // waits briefly for more.
    while (screen->mainView()->pageText().empty() && std::chrono::steady_clock::now() < end)
    {
        NSURLConnection::pollAll();
        NSRunLoop::mainRunLoop().settle();
        NSURLConnection::waitForSockets(0.01);
    }
    // The fallback goes by file name and not by the terms list, where terms_de is the last row.
    EXPECT_EQ(screen->mainView()->pageText(), "<html>terms_de</html>");
    EXPECT_FALSE(screen->progress()->isShow()) << "hidden by the fallback's finished load";
    screen->mainView()->pageNavigatesTo("qel://activeuser?agreement=1");
    EXPECT_EQ(AgreeResults(), std::vector<int>{0});
    EXPECT_EQ(ActiveUser::shared().activeUserRootViewController(), nullptr);
    // The version saved is the 3 from the gateway's answer, not the version 1 of the fallback page
    // that was on display.
    EXPECT_EQ(NSUserDefaults::standardUserDefaults().objectForKey("agreement_version")->integer, 3);
    EXPECT_TRUE(AgreementUtil::checkAgreement());
}

TEST_F(TermsWorld, WithoutTheResourceBundleTheDecisionDoesNotEnd)
{
    std::filesystem::remove_all(app + "/QelActiveUserResources.bundle");
    config = {{"agreement", {{"show", 1}, {"version", 3}, {"url", "https://t/a"}}}};
    ActiveUser::shared().startSession();
    const std::vector<RecordedAlert> alerts = uikit::ShownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "BUNDLE ERROR!!");
    EXPECT_EQ(alerts[0].message, "QelActiveUserResources.bundle NOT FOUND!!!!!");
    EXPECT_TRUE(alerts[0].buttons.empty());
    EXPECT_TRUE(AgreeResults().empty());
    // Draining the queue first gives the absence of a download request its meaning: a late request
    // would otherwise be missed.
    ActiveUser::shared().workQueue().waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(Apis("download").empty());
}

TEST_F(TermsWorld, NoticeActionOneOpensTheAddressAndStays)
{
    config = {
        {"notice", {{"title", "News"}, {"message", "Short"}, {"button", "Go"}, {"url", "https://t/n"}, {"action", 1}}}};
    ActiveUser::shared().startSession();
    UIView* panel = root->view()->viewWithTag(ActiveUser::kNoticePanelTag);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->frame().size.width, 280);
    EXPECT_EQ(panel->frame().size.height, 220);
    UIButton* button = nullptr;
    for (const auto& sub : panel->subviews())
        if (auto* b = dynamic_cast<UIButton*>(sub.get()))
            button = b;
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->title(), "Go");
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(UIApplication::sharedApplication()->openedURLs(), std::vector<std::string>{"https://t/n"});
    // One second is well beyond the short delay after which a closing panel disappears, so a panel
    // still present now was not closing.
    Run(1);
    EXPECT_NE(root->view()->viewWithTag(ActiveUser::kNoticePanelTag), nullptr) << "the pop-up stays";
    EXPECT_TRUE(AgreeResults().empty());
}

TEST_F(TermsWorld, NoticeActionThreeClosesAndTheDecisionGoesOn)
{
    config = {{"notice", {{"title", "T"}, {"message", "M"}, {"button", "OK"}, {"action", 3}}},
              {"agreement", {{"show", 0}, {"review_url", "https://t/r"}}}};
    ActiveUser::shared().startSession();
    // This local host is a view and hides the fixture member of the same name, the gateway host,
    // for the rest of the test.
    UIView* host = root->view();
    ASSERT_NE(host->viewWithTag(ActiveUser::kNoticePanelTag), nullptr);
    // Two views share the shield tag and a lookup by tag returns just one, so the subviews are
    // counted by hand.
    int shields = 0;
    for (const auto& sub : host->subviews())
        shields += sub->tag() == ActiveUser::kNoticeShieldTag;
    EXPECT_EQ(shields, 2) << "the touch shield and the blurred backdrop";
    const CGRect frame = host->viewWithTag(ActiveUser::kNoticePanelTag)->frame();
    // 140 and 110 are half of the panel's 280 by 220, so the sums give the panel's centre.
    EXPECT_EQ(frame.origin.x + 140, host->center().x);
    EXPECT_EQ(frame.origin.y + 110, host->center().y);
    Run(0.5); // the pop animation
    EXPECT_EQ(host->viewWithTag(ActiveUser::kNoticePanelTag)->layer()->scale(), 1);
    UIButton* button = nullptr;
    for (const auto& sub : host->viewWithTag(ActiveUser::kNoticePanelTag)->subviews())
        if (auto* b = dynamic_cast<UIButton*>(sub.get()))
            button = b;
    ASSERT_NE(button, nullptr);
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // Closing has two steps. The shields go in the tap itself; the panel follows about 0.1 seconds
    // later, and only then does the decision go on and report.
    EXPECT_EQ(host->viewWithTag(ActiveUser::kNoticeShieldTag), nullptr) << "at once";
    EXPECT_NE(host->viewWithTag(ActiveUser::kNoticePanelTag), nullptr);
    EXPECT_TRUE(AgreeResults().empty());
    Run(0.11);
    EXPECT_EQ(host->viewWithTag(ActiveUser::kNoticePanelTag), nullptr);
    EXPECT_EQ(AgreeResults(), std::vector<int>{0});
    // The saved data holds the review address but neither the show flag nor the notice.
    EXPECT_EQ(AgreementData::loadAgreementData(), (json{{"agreement", {{"review_url", "https://t/r"}}}}));
}

// The start-up movie is presented over the game's controller when the session starts; the
// screens go on the game's view the shell handed over, so they outlive the movie.
TEST_F(TermsWorld, TheScreenPresentedDuringTheMovieStaysWhenTheMovieEnds)
{
    auto movie = std::make_shared<UIViewController>();
    root->presentViewController(movie, false, nullptr);
    // The host view must be handed over before the screen opens. Otherwise the top-most
    // controller, here the movie, would receive it and take it away when dismissed.
    ActiveUser::setParentView(root->view());
    std::shared_ptr<ActiveUserViewController> screen = OpenScreen();
    EXPECT_EQ(screen->view()->superview(), root->view());
    movie->dismissViewControllerAnimated(false, nullptr);
    movie.reset();
    ASSERT_EQ(screen->view()->superview(), root->view());
    EXPECT_EQ(screen->view()->window(), window.get());
    Run(1.3); // the page unrolls
    screen->mainView()->pageNavigatesTo("qel://activeuser?agreement=1&agreement_ex=1");
    EXPECT_EQ(posted, (std::vector<std::string>{"user", "sms"}));
    EXPECT_TRUE(screen->isWebViewClose());
    Run(1.5);
    EXPECT_EQ(screen->view()->superview(), nullptr) << "rolled up and removed: the game's view takes the touches";
    EXPECT_TRUE(root->view()->subviews().empty());
}

TEST_F(TermsWorld, TheNoticeShownDuringTheMovieClosesAfterTheMovieEnds)
{
    auto movie = std::make_shared<UIViewController>();
    root->presentViewController(movie, false, nullptr);
    ActiveUser::setParentView(root->view());
    config = {{"notice", {{"title", "T"}, {"message", "M"}, {"button", "OK"}, {"action", 3}}},
              {"agreement", {{"show", 0}}}};
    ActiveUser::shared().startSession();
    // The panel must not be on the movie's view, which is about to be destroyed together with its
    // controller.
    EXPECT_EQ(movie->view()->viewWithTag(ActiveUser::kNoticePanelTag), nullptr);
    movie->dismissViewControllerAnimated(false, nullptr);
    movie.reset();
    // The panel is looked up after the movie has gone, so finding it proves that it survived the
    // dismissal.
    UIView* panel = root->view()->viewWithTag(ActiveUser::kNoticePanelTag);
    ASSERT_NE(panel, nullptr);
    Run(0.5);
    UIButton* button = nullptr;
    for (const auto& sub : panel->subviews())
        if (auto* b = dynamic_cast<UIButton*>(sub.get()))
            button = b;
    ASSERT_NE(button, nullptr);
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(root->view()->viewWithTag(ActiveUser::kNoticeShieldTag), nullptr);
    Run(0.11);
    EXPECT_EQ(root->view()->viewWithTag(ActiveUser::kNoticePanelTag), nullptr);
    EXPECT_EQ(AgreeResults(), std::vector<int>{0});
}

TEST_F(TermsWorld, AHostViewOutsideAnyWindowOrGoneLeavesTheTopMostController)
{
    auto movie = std::make_shared<UIViewController>();
    root->presentViewController(movie, false, nullptr);
    auto loose = std::make_shared<UIView>(CGRectMake(0, 0, 10, 10));
    ActiveUser::setParentView(loose.get());
    // The loose view is alive but belongs to no window, so nothing placed on it would be seen. The
    // top-most controller's view, the movie's, is used instead.
    EXPECT_EQ(ActiveUser::screenHostView(), movie->view()) << "not in a window";
    ActiveUser::setParentView(root->view());
    EXPECT_EQ(ActiveUser::screenHostView(), root->view());
    auto other = std::make_shared<UIView>(CGRectMake(0, 0, 10, 10));
    root->view()->addSubview(other);
    ActiveUser::setParentView(other.get());
    other->removeFromSuperview();
    // Removal from the parent and this reset drop both references, so the view is destroyed while
    // it is still the registered host. The next call must notice that and fall back without using
    // the dead view.
    other.reset();
    EXPECT_EQ(ActiveUser::screenHostView(), movie->view()) << "released by its owner";
}

// The records are filled first, so the false answers after the reset are its own work and not the
// state of an empty store.
TEST_F(TermsWorld, ResetForgetsTheAgreement)
{
    AgreementUtil::saveAgreementVersion(3);
    AgreementUtil::saveAgreementSend();
    NSUserDefaults::standardUserDefaults().setObject(DefaultsValue::Int(1), "downloadCheck");
    ASSERT_TRUE(AgreementData::saveAgreementData({{"agreement", {{"show", 1}}}}));
    Qel_UserAgreeReset();
    EXPECT_FALSE(AgreementUtil::checkAgreement());
    EXPECT_FALSE(AgreementUtil::isSendAgreement());
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults().objectForKey("downloadCheck"));
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults().objectForKey("agreement_version"));
    EXPECT_FALSE(AgreementData::checkDBFile());
}

// ---- exports -------------------------------------------------------------------------------

std::vector<std::string>& Sent()
{
    // The fixture does not empty this list, so the test that uses it clears it before setting the
    // callback.
    static std::vector<std::string> sent;
    return sent;
}

// Joining target, method and message into one text lets a single comparison check both the routing
// and the value. The three pointers must not be null, since strings are built from them.
void RecordSend(const char* object, const char* method, const char* message)
{
    Sent().push_back(std::string(object) + "." + method + "=" + message);
}

TEST_F(TermsWorld, ExportsAnswerTheVersionTheDeviceIdAndTheLaterTarget)
{
    char* version = Qel_ActiveUserKestoGetVersion();
    ASSERT_NE(version, nullptr);
    EXPECT_STREQ(version, "2.4.4");
    // The caller owns the returned text and must release it with free.
    std::free(version);
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    // "2.4.4" needs 5 characters plus the terminator. A size of 5 is therefore refused with -2 and
    // the buffer left as it was, while 6 is just enough.
    EXPECT_EQ(Qel_ActiveUserGetVersion(buffer, 5), -2);
    // The length is given explicitly because the filled buffer has no terminator.
    EXPECT_EQ(std::string(buffer, sizeof buffer), "xxxxxxxx") << "untouched";
    EXPECT_EQ(Qel_ActiveUserGetVersion(buffer, 6), 0);
    EXPECT_STREQ(buffer, "2.4.4");
    EXPECT_STREQ(Qel_ActiveUserGetDID(), "0") << "before any id";

    Sent().clear();
    Qel_ActiveUserSetSendMessage(&RecordSend);
    Qel_UserAgreeKestoSetCallback("First", "UserAgreeCallback");
    // A second target for the same callback replaces the first, so nothing may be sent to "First".
    // The active-user callback has a target of its own.
    Qel_UserAgreeKestoSetCallback("Second", "UserAgreeCallback");
    Qel_ActiveUserKestoSetCallback("Second", "ActiveUserCallback");
    Qel_UserAgreeKestoShowUIEx(0);
    Qel_ActiveUserStart();
    // The work queue is drained and the main run loop then gets a turn, so messages sent from
    // either are in before the comparison.
    ActiveUser::shared().workQueue().waitUntilAllOperationsAreFinished();
    Run(0.1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Second.UserAgreeCallback=0", "Second.ActiveUserCallback=0"}));
    // The id is now the "did" value from the gateway's download answer, in place of the earlier
    // "0".
    EXPECT_STREQ(Qel_ActiveUserGetDID(), "77");
}
} // namespace
