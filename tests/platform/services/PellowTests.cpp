// The notice module against the loopback notice service over https: the user id check, the notice
// request, the choice of views under the once-a-day and "don't show" rules, the views one after
// another with their page requests and commands, the result codes, and the failures.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/services/QelActiveUser/Common/ActiveUserEncryptNetwork.h"
#include "platform/services/QelCommonModule/QelCommonData.h"
#include "platform/services/QelPellow.h"
#include "platform/services/QelActiveUser/ActiveUser/QelDeviceId.h"
#include "platform/services/QelPellow/Pellow.h"
#include "platform/services/QelPellow/PellowNetwork.h"
#include "platform/services/QelPellow/PellowRecommendNetwork.h"
#include "platform/services/QelPellow/PellowView.h"
#include "platform/services/QelPellow/PellowWebViewController.h"
#include "platform/services/QelPellow/ReviewPopupController.h"
#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/HTTPCookieStorage.h"
#include "stand-ins/uikit/MediaPicking.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/URLLoading.h"
#include "stand-ins/uikit/WebView.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"
#include "tests/Support/TestFolders.h"
#include "tools/servers/LoopbackPlatformHost.h"

namespace
{
using servers::LoopbackPlatformHost;
using Call = LoopbackPlatformHost::PlatformCall;

// Noon keeps the offsets used below on the intended side of midnight: kNoon - 3600 is 11:00 and
// kNoon + 3600 is 13:00 of the same day, while kNoon - kDay is noon on the 28th. A start time near
// midnight would turn "an hour ago" into yesterday and change what the day rules decide.
constexpr long long kNoon = 1767009600; // 2025-12-29 12:00 UTC
constexpr long long kDay = 86400;

// The codes live in a function static because the module is handed RecordCode as a plain function
// pointer, which can't capture a fixture. They outlive a test case, so SetUp and the table loops
// clear them before a new run.
std::vector<int>& Codes()
{
    static std::vector<int> codes;
    return codes;
}
void RecordCode(int code)
{
    Codes().push_back(code);
}

// Builds one entry of the reply's view list. nlohmann's default object keeps its keys sorted, so
// dump() gives the same text however the fields are written here; the page request test relies on
// that when it compares a posted body with the dump of the entry.
nlohmann::json View(const std::string& url, const std::string& kind, const std::string& pid,
                    const std::string& board = "full")
{
    return {{"url", url}, {"board", board}, {"webview_type", kind}, {"pid", pid}, {"margin", 10}, {"wratio", 9}};
}

// Each case gets its own https server, an empty defaults store and a module put back to its start
// state, with time fixed at kNoon. A test scripts the reply to "/init", calls the module, then
// pumps the main loop until result codes arrive in Codes(). Nothing asynchronous moves forward
// unless Pump runs, which lets a test look at the state between a request and its answer.
class PellowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With the time zone pinned, a day boundary falls at UTC midnight on whatever machine runs
        // the tests, which is what kNoon assumes.
        setenv("TZ", "UTC", 1);
        tzset();
        uikit::ResetShell(uikit::DeviceProfile());
        uikit::SetClock(std::make_shared<uikit::VirtualClock>());
        qel::SetUnixTimeNow(kNoon);
        const std::string home = testfolders::TestPath("home");
        std::filesystem::create_directories(home);
        uikit::SetHomeDirectory(home);
        uikit::OpenUserDefaults("");
        // Show dates, hidden notices and chosen promotions are kept in the defaults, so a value
        // left by an earlier case would suppress views in this one.
        uikit::ClearUserDefaults();
        NSHTTPCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
        // The host's certificate is signed by the test CA, so the client needs this bundle before
        // the first https request.
        uikit::SetInfoValue("TLSCABundle", servers::LoopbackHttpHost::TestCaBundlePath());
        uikit::SetInfoValue(Pellow::kServerSetting, host.NoticeBase());
        uikit::SetInfoValue(Pellow::kStagingServerSetting, host.NoticeBase() + "/staging");
        // The reset comes before the callback is set. The table loops repeat the same pair, reset
        // then callback, when they need a fresh module for each case.
        Pellow::resetForTesting();
        Codes().clear();
        Pellow::setResultCallback(&RecordCode);
        // The answer comes later, from the global queue, so requestShow returns before a device id
        // is known. did and didCode are copied when the query is made: a test can change them
        // between two requests, and the queued block doesn't touch the fixture. The query itself
        // does capture this, so TearDown has to take it out again.
        qel::SetDeviceIdQueryForTesting([this](const qel::DeviceIdAnswer& answer) {
            const std::string id = did;
            const long long code = didCode;
            DispatchAsyncGlobal([answer, id, code] { answer(id, code, code == 0 ? "" : "Need StartSession"); });
        });
        window = std::make_shared<UIWindow>(UIScreen::mainScreen()->bounds());
        root = std::make_shared<UIViewController>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    // The order matters: connections are drained while the host still exists, then the module is
    // reset and the query that captures this is removed, and then the global queue is waited for
    // so that no queued answer runs into the next case. The window and root controller go last,
    // after the code that could still present on them.
    void TearDown() override
    {
        // Pages still loading and log calls still pending finish against this case's own server, so
        // no connection outlives it into the next case.
        Pump([] { return NSURLConnection::activeCount() == 0; });
        uikit::ResetMediaScenario();
        Pellow::resetForTesting();
        qel::SetDeviceIdQueryForTesting({});
        GlobalDispatchQueue().waitUntilAllOperationsAreFinished();
        NSRunLoop::mainRunLoop().reset();
        window.reset();
        root.reset();
    }

    // Answers "/init" with these texts in turn (the last one again after the end).
    void Replies(std::vector<std::string> texts)
    {
        // The counter sits behind a shared_ptr so that copies of the handler count together. With
        // two texts the calls get index 0, 1, 1 and so on; with one text it is always index 0. At
        // least one text is required, because size() - 1 would wrap around on an empty list.
        host.OnNotice("/init", [texts, n = std::make_shared<size_t>(0)](const Call&) {
            const size_t at = std::min(*n, texts.size() - 1);
            ++*n;
            return LoopbackPlatformHost::NoticeReply{200, texts[at]};
        });
    }
    // Drives the network and the main loop by hand until the condition holds. The limit is
    // measured on the real steady clock, since the module's own clock is virtual and doesn't
    // advance by waiting. The condition runs many times, so it must have no side effects. A
    // condition that is never true turns this into a fixed wait, used below to show that nothing
    // happens.
    static bool Pump(const std::function<bool()>& until, double seconds = 10)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end)
        {
            if (until())
                return true;
            NSURLConnection::pollAll();
            NSRunLoop::mainRunLoop().settle();
            // Sleeps at most about 10 ms, and less when a socket becomes ready, so the loop
            // neither spins nor adds much delay.
            NSURLConnection::waitForSockets(0.01);
        }
        // One last check counts a condition that became true during the final round.
        return until();
    }
    // Paths are compared whole and without the leading slash: the handler is set for "/init" but
    // its calls are found under "init", and "init/badge" isn't counted with them. The result is a
    // fresh copy, so a test that keeps an element must copy it out of the temporary.
    std::vector<Call> Calls(const std::string& path) const
    {
        std::vector<Call> out;
        for (const Call& call : host.PlatformCalls())
            if (call.path == path)
                out.push_back(call);
        return out;
    }
    // Waits for at least this many codes, not exactly this many. Callers compare the whole list
    // afterwards so that an extra code fails the test.
    bool PumpCodes(size_t count)
    {
        return Pump([count] { return Codes().size() >= count; });
    }
    // The page of the current view once it finished loading.
    UIWebView* ShownPage()
    {
        PellowView* view = Pellow::getInstance().webViewController().currentView();
        if (view == nullptr)
            return nullptr;
        UIWebView* page = view->webView();
        // The page may have finished before this call, in which case the load count would not rise
        // again. Accepting text that is already there covers that case, and a rise in the count
        // covers a load that ends while pumping.
        const int before = page->finishedLoads();
        Pump([&] { return page->finishedLoads() > before || !page->pageText().empty(); });
        return page;
    }
    std::string InitText() const { return LoopbackPlatformHost::NoticeReplyText(1, 1, twoViews); }

    // Must stay declared before twoViews, whose initializer asks the host for page addresses;
    // members are initialized in declaration order. It is also destroyed after twoViews, and after
    // TearDown has drained the connections.
    LoopbackPlatformHost host{servers::LoopbackHttpHost::Transport::HttpsCaSigned};
    std::string did = "4711";
    // A value other than 0 makes the next device id query answer as failed, with a "Need
    // StartSession" message.
    long long didCode = 0;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIViewController> root;
    // The two entries differ in board on purpose: the first is a framed "custom" view and the
    // second a full-screen one, so tests that walk through both use a different close button for
    // each.
    nlohmann::json twoViews = nlohmann::json::array({View(host.NoticePageUrl("main-1"), "main", "p-main", "custom"),
                                                     View(host.NoticePageUrl("ev-2"), "event", "p-2")});
};

// An id of up to 17 characters passes. A longer one is named in the outcome but still stored, and
// an absent or empty one falls back to the stored id, which is then checked in the same way: with
// an 18-character id stored and none given, the outcome is the size message.
TEST_F(PellowTest, UserIdCheckStoresTheIdAndNamesTheOutcome)
{
    const std::string id17(17, '7'), id18(18, '8');
    struct Case
    {
        const char* what;
        std::string stored;
        std::optional<std::string> given;
        std::string outcome, kept;
    } cases[] = {
        {"17 characters", "", id17, "success", id17},
        {"18 characters are still kept", "", id18, "uid is undefined size string", id18},
        {"none given, a valid one stored", "12345", "", "success", "12345"},
        {"none given, a long one stored", id18, std::nullopt, "uid is undefined size string", id18},
        {"none at all", "", std::nullopt, "uid is null", ""},
    };
    for (const Case& c : cases)
    {
        // A local object instead of the shared instance, so the id stored by one case can't serve
        // as the fallback of the next.
        Pellow pellow;
        pellow.setUserid(c.stored);
        EXPECT_EQ(pellow.checkUid(c.given, std::string("{}")), c.outcome) << c.what;
        EXPECT_EQ(pellow.userid(), c.kept) << c.what;
        // The extra info is stored even when the id check reports a problem.
        EXPECT_EQ(pellow.additionalInfo(), "{}") << c.what;
    }
}

TEST_F(PellowTest, TheLoginRequestCarriesItsShowTypeDeviceAndCheckOutcome)
{
    // An empty list with show 0 opens no view, so the flow ends with one code and the request body
    // is the thing under test.
    Replies({LoopbackPlatformHost::NoticeReplyText(0, 1, nlohmann::json::array())});
    // The id has 18 characters, one over the limit, which makes the check outcome in the body
    // something other than "success".
    Pellow::getInstance().requestShow(std::string(18, '9'), -11, std::string(R"({"server":1})"));
    ASSERT_TRUE(PumpCodes(1));
    EXPECT_EQ(Codes(), std::vector<int>{-7}) << "nothing to show ends the flow";
    const std::vector<Call> calls = Calls("init");
    ASSERT_EQ(calls.size(), 1u);
    const nlohmann::json body = nlohmann::json::parse(calls[0].body);
    EXPECT_EQ(body["showtype"], -11);
    EXPECT_EQ(body["act"], "init");
    EXPECT_EQ(body["additionalInfo"], R"({"server":1})");
    EXPECT_EQ(body["did"], "4711");
    EXPECT_EQ(body["vid"], "-703");
    EXPECT_EQ(body["libver"], "2.8.2");
    EXPECT_EQ(body["uidcheckmsg"], "uid is undefined size string") << "a long id is still sent";
    // The screen of the default device profile, 320 by 568 points.
    EXPECT_EQ(body["width"], 320);
    EXPECT_EQ(body["height"], 568);
    const auto requests = host.Http().Requests();
    ASSERT_FALSE(requests.empty());
    // The header says XML although the body parsed above is JSON; the test pins this down as part
    // of the request format.
    EXPECT_EQ(requests.back().Header("Content-Type"), "text/xml");
}

// Follows two views from the reply to the end of the flow. One opened code, -6, covers the whole
// sequence, and the ended code, -7, comes when the last view closes. The page of the second view
// is requested after the first one has closed.
TEST_F(PellowTest, ViewsOpenOneAfterAnotherWithTheirPageRequestsAndEnd)
{
    Replies({InitText()});
    Pellow::getInstance().requestShow("12345", -11, std::string(R"({"server":1})"));
    ASSERT_TRUE(PumpCodes(1));
    EXPECT_EQ(Codes(), std::vector<int>{-6});
    PellowWebViewController& controller = Pellow::getInstance().webViewController();
    ASSERT_EQ(controller.viewList().size(), 2u);
    ASSERT_TRUE(Pump([&] { return Calls("pellow/main-1").size() == 1; }));
    const Call page = Calls("pellow/main-1")[0];
    EXPECT_EQ(page.method, "POST");
    // The body is one form field holding the view's entry as JSON, unescaped. The user, device and
    // version ids travel as cookies instead.
    EXPECT_EQ(page.body, "mq_webview=" + twoViews[0].dump());
    EXPECT_EQ(page.cookies.at("mq_uid"), "12345");
    EXPECT_EQ(page.cookies.at("mq_did"), "4711");
    EXPECT_EQ(page.cookies.at("mq_vid"), "-703");
    EXPECT_EQ(controller.viewList()[0]->superview(), root->view()) << "the first view is on screen";

    // The framed view closes through closeButton and the full-screen one through
    // noticeCloseButton.
    controller.viewList()[0]->closeButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    ASSERT_TRUE(Pump([&] { return Calls("pellow/ev-2").size() == 1; }));
    EXPECT_EQ(Codes(), std::vector<int>{-6}) << "the second view brings no new code";
    EXPECT_EQ(controller.viewList()[1]->superview(), root->view());
    controller.viewList()[1]->noticeCloseButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    // Read without pumping, so closing the last view must report its code and clear the show type
    // within the button action itself.
    EXPECT_EQ(Codes(), (std::vector<int>{-6, -7}));
    EXPECT_FALSE(controller.isShowing());
    EXPECT_EQ(controller.showType(), 0);
}

// The stored show date is 11:00 on the current day. Show 1 therefore refuses the views and ends
// with -7, while show 2 ignores the date and opens them with -6.
TEST_F(PellowTest, ShowTypeOneShowsOnceADayUnlessTheReplySaysTwo)
{
    struct Case
    {
        const char* what;
        int show;
        std::vector<int> codes;
    } cases[] = {
        {"once a day", 1, {-7}},
        {"show 2 skips the day rule", 2, {-6}},
    };
    for (const Case& c : cases)
    {
        // Drops the view left open by the case before, so that each row starts from a module with
        // nothing showing.
        Pellow::resetForTesting();
        Pellow::setResultCallback(&RecordCode);
        Codes().clear();
        NSUserDefaults::standardUserDefaults().setObject(DefaultsValue::LongLong(kNoon - 3600), Pellow::kShowDateKey);
        Replies({LoopbackPlatformHost::NoticeReplyText(c.show, 1, twoViews)});
        Pellow::getInstance().requestShow("12345", -11, std::string("{}"));
        ASSERT_TRUE(PumpCodes(1)) << c.what;
        EXPECT_EQ(Codes(), c.codes) << c.what;
    }
}

// The saved choices are dated noon yesterday for p-old and 11:59 today for p-today. Starting the
// module drops the first, so of the three views in the reply p-today is skipped and p-old and
// p-main remain, in the order of the reply.
TEST_F(PellowTest, PromotionsChosenYesterdayArePrunedAndShownAgain)
{
    nlohmann::json list = {{"p-old", kNoon - kDay}, {"p-today", kNoon - 60}};
    // Has to be stored before getInstance below, because the pruning happens as the module starts.
    NSUserDefaults::standardUserDefaults().setObject(*DefaultsValue::Dictionary(list.dump()), Pellow::kPidListKey);
    // A date one month back on the same day of the month is another day.
    EXPECT_FALSE(Pellow::isSameDay(kNoon, kNoon - 30 * kDay));
    Pellow& pellow = Pellow::getInstance();
    EXPECT_FALSE(Pellow::getSavedDate("p-old")) << "pruned when the module starts";
    EXPECT_TRUE(Pellow::getSavedDate("p-today"));
    const nlohmann::json views = nlohmann::json::array({View(host.NoticePageUrl("a"), "cpi", "p-old"),
                                                        View(host.NoticePageUrl("b"), "fullbanner", "p-today"),
                                                        View(host.NoticePageUrl("c"), "main", "p-main")});
    Replies({LoopbackPlatformHost::NoticeReplyText(1, 0, views)});
    pellow.requestShow("12345", -11, std::string("{}"));
    ASSERT_TRUE(PumpCodes(1));
    ASSERT_EQ(pellow.webViewController().viewList().size(), 2u);
    EXPECT_EQ(pellow.webViewController().viewList()[0]->pid(), "p-old");
    EXPECT_EQ(pellow.webViewController().viewList()[1]->pid(), "p-main");
    EXPECT_EQ(pellow.webViewCount(), 2);
}

// The main notice was hidden at 11:59 today, and show 2 takes the once-a-day rule out of play. The
// two forced types, -17 and -14, open it anyway with -10 and -8; -16 and -12 respect the choice
// and report their ended codes, -11 and -7.
TEST_F(PellowTest, AMainNoticeHiddenTodayShowsOnlyOnTheForcedNoticeOnlyRequest)
{
    NSUserDefaults::standardUserDefaults().setObject(DefaultsValue::LongLong(kNoon - 60), Pellow::kMainOffAutoDateKey);
    const nlohmann::json views = nlohmann::json::array({View(host.NoticePageUrl("m"), "main", "p-m")});
    // Set once for the four cases, since the last text is repeated for further calls.
    Replies({LoopbackPlatformHost::NoticeReplyText(2, 3, views)});
    struct Case
    {
        const char* what;
        int showType;
        int code;
    } cases[] = {
        {"notice only honours the choice", -16, -11},
        {"forced notice only shows it", -17, -10},
        {"the notice Ex button honours it", -12, -7},
        {"a forced notice shows it", -14, -8},
    };
    for (const Case& c : cases)
    {
        Pellow::resetForTesting();
        Pellow::setResultCallback(&RecordCode);
        Codes().clear();
        Pellow::getInstance().requestShow("12345", c.showType, std::string("{}"));
        ASSERT_TRUE(PumpCodes(1)) << c.what;
        EXPECT_EQ(Codes()[0], c.code) << c.what;
    }
}

// While the first request waits for its body, a -16 request is dropped without a code or a call to
// the server. A -14 request takes over: its ended code -9 comes at once, then its own request goes
// out and opens with -8. That makes two "init" calls for three requests.
TEST_F(PellowTest, ARequestInFlightFirstGivesTheEndedCode)
{
    host.OnNotice("/init", [this, n = std::make_shared<int>(0)](const Call&) {
        // The first reply is held back until ReleaseHeldBodies, which keeps that request in flight
        // for as long as the test needs; later replies go out at once.
        return LoopbackPlatformHost::NoticeReply{200, InitText(), (*n)++ == 0 ? 0 : -1};
    });
    Pellow& pellow = Pellow::getInstance();
    pellow.requestShow("12345", -11, std::string("{}"));
    ASSERT_TRUE(Pump([&] { return host.Http().HeldCount() == 1; }));
    pellow.requestShow("12345", -16, std::string("{}"));
    EXPECT_TRUE(Codes().empty()) << "notice only is refused while a request is in flight";
    pellow.requestShow("12345", -14, std::string("{}"));
    EXPECT_EQ(Codes(), std::vector<int>{-9}) << "the ended code of the action in force";
    host.Http().ReleaseHeldBodies();
    ASSERT_TRUE(PumpCodes(2));
    EXPECT_EQ(Codes()[1], -8);
    EXPECT_EQ(Calls("init").size(), 2u);
}

// Two groups of failure. A reply that can't be read as JSON gives -19, the same code as a failed
// connection. A reply that can be read but offers nothing usable ends like a normal flow, with -7.
TEST_F(PellowTest, FailuresEndTheFlowWithTheirCodes)
{
    const nlohmann::json one = nlohmann::json::array({View(host.NoticePageUrl("x"), "event", "p-x")});
    nlohmann::json failed = nlohmann::json::parse(InitText());
    // Both broken replies start from the working one and change one field, so that field alone
    // accounts for the result. The count becomes 3 while the list holds two views.
    failed["error"] = 1;
    nlohmann::json mismatch = nlohmann::json::parse(InitText());
    mismatch["count"] = 3;
    struct Case
    {
        const char* what;
        LoopbackPlatformHost::NoticeReply reply;
        std::vector<int> codes;
    } cases[] = {
        {"not JSON", {200, "<html>maintenance</html>"}, {-19}},
        {"a server error page", {500, "oops"}, {-19}},
        {"error not 0", {200, failed.dump()}, {-7}},
        {"a count that does not match", {200, mismatch.dump()}, {-7}},
        {"show 0", {200, LoopbackPlatformHost::NoticeReplyText(0, 1, one)}, {-7}},
    };
    for (const Case& c : cases)
    {
        Pellow::resetForTesting();
        Pellow::setResultCallback(&RecordCode);
        Codes().clear();
        host.OnNotice("/init", [reply = c.reply](const Call&) { return reply; });
        Pellow::getInstance().requestShow("12345", -11, std::string("{}"));
        ASSERT_TRUE(PumpCodes(1)) << c.what;
        EXPECT_EQ(Codes(), c.codes) << c.what;
        // The busy flag has to drop on failure too; left set, it would make later requests count
        // as arriving in flight.
        EXPECT_FALSE(Pellow::getInstance().isRequestNetwork()) << c.what;
    }
}

TEST_F(PellowTest, NoDeviceIdSendsNothingAndAnUnreachableServerGivesNinetee)
{
    didCode = -105;
    Pellow::getInstance().requestShow("12345", -11, std::string("{}"));
    // Pumps for a fixed 0.3 s so that a request or code arriving late would be caught by the
    // checks that follow.
    Pump([] { return false; }, 0.3);
    EXPECT_TRUE(Codes().empty());
    EXPECT_TRUE(Calls("init").empty());
    EXPECT_FALSE(Pellow::getInstance().isRequestNetwork());

    didCode = 0;
    // No server is expected on loopback port 1, so the connection is refused. The module already
    // exists here, so the address must be read for each request and not once at start.
    uikit::SetInfoValue(Pellow::kServerSetting, std::string("https://127.0.0.1:1"));
    Pellow::getInstance().requestShow("12345", -11, std::string("{}"));
    ASSERT_TRUE(PumpCodes(1));
    EXPECT_EQ(Codes(), std::vector<int>{-19});
}

// Type -18 has its own pair of codes, -12 when it opens and -13 when it ends, and sends "custom"
// as its act. The board name "poster" isn't known, so the view gets the full 320-point width and
// its margin and wratio don't shrink the page.
TEST_F(PellowTest, ACustomShowTypeOpensAndClosesAsCustom)
{
    const nlohmann::json quiz = nlohmann::json::array({View(host.NoticePageUrl("quiz"), "quiz", "p-q", "poster")});
    Replies({LoopbackPlatformHost::NoticeReplyText(1, 3, quiz)});
    Pellow& pellow = Pellow::getInstance();
    pellow.requestShow("12345", -18, std::string("{}"));
    ASSERT_TRUE(PumpCodes(1));
    EXPECT_EQ(Codes(), std::vector<int>{-12});
    EXPECT_EQ(nlohmann::json::parse(Calls("init")[0].body)["act"], "custom");
    PellowView* view = pellow.webViewController().currentView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isCustomView()) << "an unknown board is a full-screen page";
    EXPECT_EQ(view->webView()->frame().size.width, 320);
    view->noticeCloseButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(Codes(), (std::vector<int>{-12, -13}));
}

// Runs commands both directly and through links on the loaded page. viewListCount gives 0 while
// the first view is current and 1 once the second is, so here it tells how far the sequence has
// come, not the size of the list.
TEST_F(PellowTest, PageCommandsOfTheNoticePages)
{
    Replies({InitText()});
    Pellow& pellow = Pellow::getInstance();
    pellow.requestShow("12345", -11, std::string("{}"));
    ASSERT_TRUE(PumpCodes(1));
    PellowWebViewController& controller = pellow.webViewController();
    // The page must have loaded before a link on it can be tapped.
    UIWebView* page = ShownPage();
    ASSERT_NE(page, nullptr);

    // Without "|" nothing is chosen; an unknown command loads as a link and the view stays.
    EXPECT_TRUE(controller.runCommand("qelpellow://offauto?main"));
    EXPECT_FALSE(NSUserDefaults::standardUserDefaults().objectForKey(Pellow::kMainOffAutoDateKey));
    EXPECT_FALSE(controller.runCommand("qelpellow://unknown?x"));
    ASSERT_TRUE(uikit::TapLink(*page, "close"));
    EXPECT_EQ(controller.viewListCount(), 0u);

    // A percent-escaped address is decoded before the browser gets it.
    EXPECT_TRUE(controller.runCommand("qelpellow://gobrowser?https%3A%2F%2Fexample.test%2Fa%3Fb%3D1"));
    // The address is handed to the browser on the main loop, so the loop must run before
    // openedURLs is read.
    NSRunLoop::mainRunLoop().settle();
    ASSERT_FALSE(UIApplication::sharedApplication()->openedURLs().empty());
    EXPECT_EQ(UIApplication::sharedApplication()->openedURLs().back(), "https://example.test/a?b=1");

    // "main|" splits into two parts: the main notice is hidden today and its view closes.
    ASSERT_TRUE(uikit::TapLink(*page, "today")); // offauto?main|main-1
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults().objectForKey(Pellow::kMainOffAutoDateKey));
    EXPECT_EQ(controller.viewListCount(), 1u);
    // The current view is the event one now, yet the command names "main": the view that closes is
    // the one on screen, whatever kind is named. As it is the last, the flow ends with -7.
    EXPECT_TRUE(controller.runCommand("qelpellow://offauto?main|"));
    EXPECT_EQ(Codes(), (std::vector<int>{-6, -7})) << "the second view closed too";
}

// Ticking the box acts on release inside it, not on touch down. The release stores today's date
// for the view's pid and closes the view, and since no view follows, the ended code comes in the
// same action.
TEST_F(PellowTest, TheLastViewClosedTickedRecordsItsPromotionThenEnds)
{
    const nlohmann::json framed = nlohmann::json::array({View(host.NoticePageUrl("f"), "event", "p-tick", "custom")});
    Replies({LoopbackPlatformHost::NoticeReplyText(1, 3, framed)});
    Pellow& pellow = Pellow::getInstance();
    pellow.requestShow("12345", -11, std::string("{}"));
    ASSERT_TRUE(PumpCodes(1));
    PellowView* view = pellow.webViewController().currentView();
    ASSERT_NE(view, nullptr);
    // Sent by itself first, to show that pressing without releasing neither records nor closes.
    view->popupBlockerCheckBox()->sendActionsForControlEvents(UIControlEventTouchDown);
    EXPECT_EQ(Codes(), std::vector<int>{-6}) << "a touch down alone keeps the view";
    view->popupBlockerCheckBox()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_TRUE(Pellow::getSavedDate("p-tick"));
    EXPECT_EQ(Codes(), (std::vector<int>{-6, -7}));
}

// Tall case: the design is 492 by 900, so the scale is min(320/492, 568/900) = 0.6311. The sides
// become 310.5 and 568, gain 0.5 each and shrink by the 10 percent margin to about 279.9 by
// 511.65, leaving about 20 points on the left. Wide case: 842 by 550 at 320/550 = 0.5818 gives
// about 490.4 by 320.5 with no margin.
TEST(PellowViewLayout, FramedPanelsScaleToTheScreen)
{
    uikit::ResetShell(uikit::DeviceProfile());
    struct Case
    {
        const char* what;
        int wratio, margin;
        double width, height;
        bool wide;
    } cases[] = {
        {"tall design on a phone", 9, 10, 320, 568, false},
        {"wide design on a landscape phone", 16, 0, 568, 320, true},
    };
    for (const Case& c : cases)
    {
        PellowView view(CGRectMake(0, 0, c.width, c.height));
        ASSERT_TRUE(view.initWithJsonDic(
            {{"url", "https://x.test/"}, {"board", "custom"}, {"wratio", c.wratio}, {"margin", c.margin}}));
        const float dw = c.wratio == 9 ? 492 : 842, dh = c.wratio == 9 ? 900 : 550;
        const float e = std::min(static_cast<float>(c.width) / dw, static_cast<float>(c.height) / dh);
        const float shrink = 1.0f - c.margin * 0.01f;
        const double k = (e * dw + 0.5f) * shrink, l = (e * dh + 0.5f) * shrink;
        const CGRect panel = view.containerView()->frame();
        EXPECT_NEAR(panel.size.width, k, 1e-4) << c.what;
        EXPECT_NEAR(panel.size.height, l, 1e-4) << c.what;
        EXPECT_NEAR(panel.origin.x, (c.width - k) / 2, 1e-4) << c.what;
        EXPECT_EQ(view.usesWideImages(), c.wide) << c.what;
        // The ratio follows the long side of the design: 490.4/842, about 0.582, when wide, and
        // 511.65/900 = 0.5685 when tall.
        EXPECT_NEAR(view.frameRatio(), c.wide ? k / 842 : l / 900, 1e-6) << c.what;
        EXPECT_EQ(view.outLineImageName(), c.wide ? "0_wide_outline.png" : "0_length_outline.png") << c.what;
        // wRatio returns the design width, 492 or 842, not the 9 or 16 that was passed in.
        EXPECT_EQ(view.wRatio(), static_cast<int>(dw)) << c.what;
    }
}

// The radius doesn't grow with the screen: 375 by 667 gives 1 while the smaller 320 by 568 gives
// 16. A width of 0 gives 0. A language without a caption of its own, here "xx", gets the English
// one.
TEST(PellowViewLayout, CornerRadiusAndCaptionsBySizeAndLanguage)
{
    const std::tuple<int, int, int> radii[] = {{768, 1024, 30}, {375, 667, 1},   {320, 568, 16},
                                               {320, 480, 16},  {640, 1136, 20}, {0, 568, 0}};
    for (const auto& [w, h, r] : radii)
        EXPECT_EQ(PellowView::getCornerRadius(w, h), r) << w << "x" << h;
    EXPECT_EQ(PellowView::popupBlockerTextFor("xx"), "Don't show this again today");
    EXPECT_EQ(PellowView::popupBlockerTextFor("de"), "Heute nicht erneut anzeigen");
    EXPECT_EQ(PellowWebViewController::loadingTextFor("tr"), " Lütfen bekle.");
}
} // namespace

namespace
{
// Holds copies of the three texts, so they can be read after the callback has returned and its
// pointers may no longer be valid.
struct Sent
{
    std::string object, method, text;
};
std::vector<Sent>& SentTexts()
{
    static std::vector<Sent> sent;
    return sent;
}
void RecordSent(const char* object, const char* method, const char* text)
{
    SentTexts().push_back({object, method, text});
}

// Adds the exported C functions on top of the module fixture. Results now take two ways out:
// RecordCode still collects numbers, and RecordSent collects the texts addressed to a named
// object.
class PellowExportsTest : public PellowTest
{
protected:
    void SetUp() override
    {
        PellowTest::SetUp();
        SentTexts().clear();
        Qel_PellowSetSendMessage(&RecordSent);
    }
    void TearDown() override
    {
        // The sender is removed before the base class pumps the remaining connections, so codes
        // arriving during that drain aren't sent as texts.
        Qel_PellowSetSendMessage(nullptr);
        PellowTest::TearDown();
    }
};

// Covers the object name that results are addressed to. The name changes from name31 to "Other"
// while the show request is still unanswered, and the result goes to "Other", so the name is
// looked up when the result is sent.
TEST_F(PellowExportsTest, ResultsGoToTheLastNamedObject)
{
    // Must come first: the check needs a process state in which no call has created the module
    // yet.
    Qel_PellowGetBadge(-21);
    EXPECT_EQ(Pellow::existingInstance(), nullptr) << "a badge question before the module exists does nothing";
    const std::string name31(31, 'o');
    Qel_PellowKestoSetCallback(name31.c_str());
    EXPECT_EQ(std::string(qel::PellowObjectName()), name31);
    EXPECT_EQ(Qel_PellowGetCustomViewInfo("12345", -12, nullptr), -1);
    Replies({LoopbackPlatformHost::NoticeReplyText(0, 1, nlohmann::json::array())});
    Qel_PellowShowEx("12345", -11, R"({"server":1})");
    Qel_PellowKestoSetCallback("Other");
    ASSERT_TRUE(Pump([] { return !SentTexts().empty(); }));
    EXPECT_EQ(SentTexts()[0].object, "Other");
    EXPECT_EQ(SentTexts()[0].method, "setPellowCallback");
    EXPECT_EQ(SentTexts()[0].text, "-7");
}

// The answer is one text made of a code, a tab and a JSON object, for example "0", tab, then an
// object with "customviewinfo". An entry that lacks its url counts as an error, -1, but a show
// type with no entry at all still succeeds with an empty url.
TEST_F(PellowExportsTest, CustomViewInfoAnswersThePageOfItsShowType)
{
    const nlohmann::json views =
        nlohmann::json::array({{{"showtype", 100001}, {"url", host.NoticePageUrl("c1")}}, {{"showtype", 100002}}});
    const nlohmann::json badge = nlohmann::json::array({{{"showtype", 100001}, {"act", "custom"}, {"term", 5}}});
    struct Case
    {
        const char* what;
        int viewID;
        int code;
        const char* has;
    } cases[] = {
        {"a page for the show type", 100001, 0, "c1"},
        {"an entry without url", 100002, -1, "Missing url. Checked origin data."},
        {"no entry: an empty url", 100003, 0, R"("url": "")"},
    };
    Qel_PellowSetUid("12345");
    for (const Case& c : cases)
    {
        SentTexts().clear();
        // The stock reply has no badge list of the kind needed, so it is parsed, given one and
        // written back to text.
        nlohmann::json reply = nlohmann::json::parse(LoopbackPlatformHost::NoticeReplyText(1, 3, views));
        reply["badge"] = badge;
        Replies({reply.dump()});
        ASSERT_EQ(Qel_PellowGetCustomViewInfoKesto("12345", c.viewID, "Plugin"), 0) << c.what;
        ASSERT_TRUE(Pump([] { return !SentTexts().empty(); })) << c.what;
        const Sent& sent = SentTexts().back();
        EXPECT_EQ(sent.method, "setPellowCallbackWithData") << c.what;
        const size_t tab = sent.text.find('\t');
        ASSERT_NE(tab, std::string::npos) << c.what;
        EXPECT_EQ(sent.text.substr(0, tab), std::to_string(c.code)) << c.what;
        EXPECT_NE(sent.text.find(c.has), std::string::npos) << c.what << ": " << sent.text;
        EXPECT_TRUE(nlohmann::json::parse(sent.text.substr(tab + 1)).contains("customviewinfo")) << c.what;
    }
    // Clears the stored id first; otherwise an empty argument would fall back to "12345" and the
    // call would be accepted.
    Qel_PellowSetUid("");
    EXPECT_EQ(Qel_PellowGetCustomViewInfoKesto("", 100001, "Plugin"), -1) << "no user id at all";
    EXPECT_EQ(Qel_PellowGetCustomViewInfoKesto(std::string(18, '1').c_str(), 100001, "Plugin"), -1) << "an id too long";
    uikit::SetInfoValue(Pellow::kServerSetting, std::string("https://127.0.0.1:1"));
    SentTexts().clear();
    ASSERT_EQ(Qel_PellowGetCustomViewInfoKesto("12345", 100001, "Plugin"), 0);
    ASSERT_TRUE(Pump([] { return !SentTexts().empty(); }));
    EXPECT_EQ(Codes().back(), -19);
    // A lost connection is told twice: -19 goes to the code callback, while the text carries the
    // general -1 and a message in its JSON part.
    EXPECT_EQ(SentTexts()[0].text.substr(0, 3), "-1\t");
    EXPECT_NE(SentTexts()[0].text.find("Network disconnected."), std::string::npos);
}

// A term of 10 lasts 600 s counted from the fetch at kNoon, not from an entry's startdate: kNoon -
// 100 + 600 would already be over at kNoon + 599, yet the store still answers then. At kNoon + 600
// the server is asked again.
TEST_F(PellowTest, BadgesComeFromTheStoreWhileTheirTermLastsThenFromTheServer)
{
    const nlohmann::json entries = nlohmann::json::array(
        {{{"act", "button"}, {"showtype", -12}, {"startdate", kNoon - 100}, {"term", 10}, {"badgetype", "new"}},
         {{"act", "button"}, {"showtype", -14}, {"startdate", kNoon - 50}, {"term", 10}}});
    host.OnNotice("/init/badge", [entries](const Call&) {
        return LoopbackPlatformHost::NoticeReply{200, nlohmann::json{{"badge", entries}}.dump()};
    });
    Pellow& pellow = Pellow::getInstance();
    pellow.getBadge(-21);
    ASSERT_TRUE(PumpCodes(2));
    EXPECT_EQ(Codes(), (std::vector<int>{-21, -21})) << "two new entries of the code";
    EXPECT_EQ(Calls("init/badge").size(), 1u);
    EXPECT_EQ(Pellow::getBadgeType(-21), -25);

    struct Case
    {
        const char* what;
        double after;
        size_t requests;
    } cases[] = {{"599 s later: the store", 599, 1}, {"600 s later: the server", 1, 2}};
    for (const Case& c : cases)
    {
        Codes().clear();
        // Each step is added to the current time, so the second row's 1 s lands on 599 + 1 = 600.
        qel::SetUnixTimeNow(Pellow::now() + static_cast<long long>(c.after));
        pellow.getBadge(-21);
        ASSERT_TRUE(PumpCodes(1)) << c.what;
        // A code can arrive before the request is counted or finished, so this waits for both. In
        // the first row the count of 1 is already met.
        Pump([&] { return Calls("init/badge").size() >= c.requests && !pellow.isRequestNetwork(); });
        EXPECT_EQ(Calls("init/badge").size(), c.requests) << c.what;
    }

    Codes().clear();
    // The seen date, 13:00, is later than both start dates, so neither entry counts as new. The
    // direct call then reports nothing, and the question for -21 gets the "nothing new" code -23.
    NSUserDefaults::standardUserDefaults().setObject(DefaultsValue::LongLong(kNoon + 3600), "-21");
    pellow.handleBadgeInfo(entries, &RecordCode);
    EXPECT_TRUE(Codes().empty()) << "a question for code 0 with nothing new";
    pellow.getBadgeWithCallback(-21, &RecordCode);
    ASSERT_TRUE(PumpCodes(1));
    EXPECT_EQ(Codes(), std::vector<int>{-23}) << "seen since: nothing new";
}
} // namespace

namespace
{
// Builds a reply without an error. The label is passed as JSON so that a case can send null in
// place of the texts.
nlohmann::json ReviewReply(int show, const nlohmann::json& label)
{
    return {{"error", 0}, {"url", "itms-apps://store.test/app"}, {"label", label}, {"show", show}, {"lan", "en"}};
}

// The usable reply must stay last in the table: its prompt is still open after the loop, and the
// checks on titles, size and the "ok" button work on it. An empty "next" text falls back to
// "Later".
TEST_F(PellowTest, TheReviewPromptShowsOnlyOnAUsableReplyAndReportsTheButton)
{
    struct Case
    {
        const char* what;
        nlohmann::json reply;
        bool shown;
    } cases[] = {
        {"show 0", ReviewReply(0, {{"title", "Rate us"}}), false},
        {"label null", ReviewReply(1, nullptr), false},
        {"an error",
         [] {
             auto r = ReviewReply(1, {{"title", "t"}});
             r["error"] = 3;
             return r;
         }(),
         false},
        {"usable, an empty next text", ReviewReply(1, {{"title", "Rate us"}, {"next", ""}}), true},
    };
    Pellow& pellow = Pellow::getInstance();
    for (const Case& c : cases)
    {
        Codes().clear();
        host.OnNotice("/api/review", [reply = c.reply](const Call&) {
            return LoopbackPlatformHost::NoticeReply{200, reply.dump()};
        });
        // Calls add up over the loop, so the wait compares with the count taken before this case's
        // request.
        const size_t asked = Calls("api/review").size();
        ASSERT_EQ(pellow.requestShowAppReviewPopup("12345", "", "4711"), 0) << c.what;
        ASSERT_TRUE(Pump([&] { return Calls("api/review").size() > asked && NSURLConnection::activeCount() == 0; }));
        // The result is ignored because three of the four replies bring no code; the short wait
        // gives a code the time to appear before the list is compared.
        Pump([] { return !Codes().empty(); }, 0.2);
        EXPECT_EQ(Codes(), c.shown ? std::vector<int>{-14} : std::vector<int>{}) << c.what;
        EXPECT_EQ(pellow.reviewPopup() != nullptr, c.shown) << c.what;
    }
    const nlohmann::json asked = nlohmann::json::parse(Calls("api/review").back().body);
    EXPECT_EQ(asked["mq_vid"], "-703");
    EXPECT_EQ(asked["mq_orient"], "1");
    ReviewPopupController* prompt = pellow.reviewPopup();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->nextButtonTitle(), "Later");
    EXPECT_EQ(prompt->popupTitle(), "Rate us");
    EXPECT_EQ(prompt->popupContainerView()->frame().size.width, 270);
    EXPECT_EQ(prompt->popupContainerView()->frame().size.height, 150);
    EXPECT_DOUBLE_EQ(ReviewPopupController::getPopupLayoutComponents()["scalefactor"].get<double>(), 0.5);

    // "Go" with a store address the system cannot open still reports "ok" and closes.
    prompt->button("ok")->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(Codes(), (std::vector<int>{-14, -15}));
    EXPECT_TRUE(UIApplication::sharedApplication()->openedURLs().empty());
    ASSERT_TRUE(Pump([&] { return Calls("logging/review").size() == 1; }));
    const nlohmann::json logged = nlohmann::json::parse(Calls("logging/review")[0].body);
    EXPECT_EQ(logged["mq_buttontype"], "ok");
    EXPECT_FALSE(logged.contains("mq_orient"));
    // Pressing the button leaves a mark in the defaults under a key of its own, besides the code
    // and the log call.
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults().objectForKey(ReviewPopupController::getSavedKey("ok")));
}
} // namespace

namespace
{
// The commands need an open notice, so the flow is started first. A composer appears for a reply
// with error 0 and a text message, and for a means of sending the device has. The last row is the
// good one, so the final call holds the body checked at the end, where "ev%2D7" has been decoded
// to "ev-7".
TEST_F(PellowTest, RecommendationsShowTheMessageComposerOnlyForAGoodReply)
{
    Replies({InitText()});
    Pellow& pellow = Pellow::getInstance();
    pellow.requestShow("12345", -11, std::string("{}"));
    ASSERT_TRUE(PumpCodes(1));
    PellowWebViewController& controller = pellow.webViewController();
    uikit::MediaScenario media;
    // Text messages alone are switched on; mail keeps its default, which is why the mail row
    // brings no composer.
    media.canSendText = true;
    uikit::SetMediaScenario(media);
    struct Case
    {
        const char* what;
        const char* command;
        nlohmann::json reply;
        bool composer;
    } cases[] = {
        {"an error", "qelpellow://sendsms?ev-1", {{"error", 1}, {"msg", "M"}}, false},
        {"mail: no mail composer here", "qelpellow://sendemail?ev-1", {{"error", 0}, {"msg", "M"}}, false},
        {"a message that is no text", "qelpellow://sendsms?ev-1", {{"error", 0}, {"msg", 5}}, false},
        {"an error past a long long's range", "qelpellow://sendsms?ev-1", {{"error", 1e300}, {"msg", "M"}}, false},
        {"a text message", "qelpellow://sendsms?ev%2D7", {{"error", 0}, {"title", "T"}, {"msg", "Join me"}}, true},
    };
    for (const Case& c : cases)
    {
        host.OnNotice("/api/messenger/", [reply = c.reply](const Call&) {
            return LoopbackPlatformHost::NoticeReply{200, reply.dump()};
        });
        const size_t before = Calls("api/messenger/").size();
        EXPECT_TRUE(controller.runCommand(c.command)) << c.what;
        ASSERT_TRUE(Pump([&] {
            return Calls("api/messenger/").size() > before && NSURLConnection::activeCount() == 0;
        })) << c.what;
        // The composer is presented from the main loop, so the loop has to settle before the root
        // controller is asked for it.
        NSRunLoop::mainRunLoop().settle();
        auto* composer = dynamic_cast<MFMessageComposeViewController*>(root->presentedViewController());
        EXPECT_EQ(composer != nullptr, c.composer) << c.what;
        if (composer != nullptr)
        {
            EXPECT_EQ(composer->body, "Join me");
            uikit::FinishMessageCompose(*composer, MessageComposeResultSent);
            EXPECT_EQ(root->presentedViewController(), nullptr) << "dismissed when done";
        }
    }
    const nlohmann::json body = nlohmann::json::parse(Calls("api/messenger/").back().body);
    EXPECT_EQ(body["eventid"], "ev-7");
    EXPECT_EQ(body["type"], "sms");
    EXPECT_EQ(body["uid"], "12345");
    EXPECT_EQ(body["did"], "4711");
    EXPECT_NE(Calls("api/messenger/").back().body.find('\n'), std::string::npos) << "pretty-printed";
}

// A recommendation dropped with its request in flight (its page closed) cancels the request: the
// reply would be handed to the dropped object, and the connection stayed open until it came.
TEST_F(PellowTest, ARecommendationDroppedInFlightCancelsItsRequest)
{
    // Sending must be possible here, or a missing composer at the end would prove nothing about
    // the cancelled request.
    uikit::MediaScenario media;
    media.canSendText = true;
    uikit::SetMediaScenario(media);
    host.OnNotice("/api/messenger/", [](const Call&) {
        return LoopbackPlatformHost::NoticeReply{200, nlohmann::json{{"error", 0}, {"msg", "Join me"}}.dump()};
    });
    // Counted relative to the connections already open, so the checks see this one request alone.
    const size_t before = NSURLConnection::activeCount();
    auto recommend = std::make_unique<PellowRecommendNetwork>();
    recommend->requestRecommendNetworkUrl(host.NoticeBase() + "/api/messenger/", "4711", "12345", "ev-1", "sms");
    ASSERT_EQ(NSURLConnection::activeCount(), before + 1);
    // No pumping happens between the request and this line, so the reply can't have been handled
    // yet. The count has to fall back at once, as part of the destruction.
    recommend.reset();
    EXPECT_EQ(NSURLConnection::activeCount(), before);
    // Gives a reply that still got through 0.3 s to present the composer.
    Pump([] { return false; }, 0.3);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}
} // namespace
