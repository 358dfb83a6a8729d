// The host layer the account platform runs on: the shared cookie store and how URL loading sends
// and fills it (redirect hops included), redirects offered to the delegate, the host table, the
// keychain file, JSON values, the headless web view's navigation events, and a person's tap on a
// shown page's link.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "stand-ins/uikit/HTTPCookieStorage.h"
#include "stand-ins/uikit/JSONSerialization.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/Security.h"
#include "stand-ins/uikit/URLLoading.h"
#include "stand-ins/uikit/WebView.h"
#include "tests/Support/TestFolders.h"
#include "tools/servers/LoopbackHttpHost.h"

namespace
{
using servers::HttpRequest;
using servers::HttpResponse;
using servers::LoopbackHttpHost;

// The cookie store, home folder, keychain and shell state outlive a single test, so SetUp clears
// them before each test body runs.
class SigninHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The shell is reset before the home folder is set, and the home before the keychain is
        // reset, because the keychain file is looked up under NSHomeDirectory().
        uikit::ResetShell();
        const std::string home = testfolders::TestPath("home");
        std::filesystem::create_directories(home);
        uikit::SetHomeDirectory(home);
        uikit::ResetKeychain();
        NSHTTPCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    }
    // The store is one object for the whole process; cookies left in it could show up in the
    // headers of a later test.
    void TearDown() override { NSHTTPCookieStorage::sharedHTTPCookieStorage().removeAllCookies(); }

    // Drives the connections from the test's own thread until the condition holds or ten seconds
    // pass. A false result means the time ran out, so callers wrap it in ASSERT_TRUE.
    static bool Pump(const std::function<bool()>& until)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end && !until())
        {
            NSURLConnection::pollAll();
            // The short wait keeps the loop from spinning while nothing has arrived, and still
            // returns often enough for the deadline to be checked.
            NSURLConnection::waitForSockets(0.01);
        }
        // Asked once more, so a condition met by the last poll still counts even when the deadline
        // passed meanwhile.
        return until();
    }
    static NSHTTPCookieStorage& Store() { return NSHTTPCookieStorage::sharedHTTPCookieStorage(); }
};

// Keeps what a connection tells its delegate. Success and failure have separate flags, so a test
// can stop waiting on either and then check which one came.
struct Recorder : NSURLConnectionDataDelegate
{
    // Redirect targets only: the first address is not among them, so /start leading to /next
    // leaves just /next here.
    std::vector<std::string> hops;
    bool follow = true;
    int status = 0;
    bool finished = false, failed = false;
    // The returned request is the one to load next; nullopt declines the redirect.
    std::optional<NSMutableURLRequest> connectionWillSendRequest(NSURLConnection&, const NSMutableURLRequest& request,
                                                                 const std::shared_ptr<NSHTTPURLResponse>&) override
    {
        // Noted before the decision, so a declined hop is recorded as well.
        hops.push_back(request.URL()->absoluteString());
        return follow ? std::optional<NSMutableURLRequest>(request) : std::nullopt;
    }
    void connectionDidReceiveResponse(NSURLConnection&, const std::shared_ptr<NSURLResponse>& response) override
    {
        // The response comes as the base type, and only an HTTP one has a status; for another kind
        // status stays 0.
        if (auto http = std::dynamic_pointer_cast<NSHTTPURLResponse>(response))
            status = http->statusCode();
    }
    void connectionDidFinishLoading(NSURLConnection&) override { finished = true; }
    void connectionDidFailWithError(NSURLConnection&, const NSError&) override { failed = true; }
};

TEST_F(SigninHostTest, CookiesMatchTheirDomainPathAndScheme)
{
    // The dot before the host makes this a cookie for the domain and its subdomains; the next one
    // has no dot and belongs to web.nerrow.test alone.
    NSHTTPCookie::Properties dot{"a", "1", "http://.nerrow.test/"};
    NSHTTPCookie::Properties host{"b", "2", "http://web.nerrow.test/"};
    // Given by domain and path instead of an address, and marked secure, so it needs https as well
    // as a path under /member.
    NSHTTPCookie::Properties secure{"c", "3", "", ".nerrow.test", "/member", true};
    for (const auto& p : {dot, host, secure})
        Store().setCookie(NSHTTPCookie::cookieWithProperties(p));
    struct Case
    {
        // The port plays no part, so api on 8080 still gets a=1. /members is not under /member,
        // because a path matches only up to a slash, and evilnerrow.test ends in the same letters
        // but has no dot before them.
        const char *url, *header;
    } cases[] = {
        {"http://api.nerrow.test:8080/guest/create", "a=1"},
        {"http://web.nerrow.test/auth", "a=1; b=2"},
        {"https://web.nerrow.test/member/x", "a=1; b=2; c=3"},
        {"https://web.nerrow.test/members", "a=1; b=2"},
        {"http://nerrow.test/", "a=1"},
        {"http://evilnerrow.test/", ""},
        {"http://nerrow.test.example/", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Store().cookieHeaderForURL(c.url), c.header);
    }
    // A semicolon would end the pair early in a Cookie header, so no cookie is made; the same goes
    // for an empty name.
    EXPECT_EQ(NSHTTPCookie::cookieWithProperties({"bad", "x;y", "http://.nerrow.test/"}), nullptr);
    EXPECT_EQ(NSHTTPCookie::cookieWithProperties({"", "x", "http://.nerrow.test/"}), nullptr);
}

TEST_F(SigninHostTest, SetCookieFieldsSetReplaceAndDelete)
{
    const std::string url = "http://web.nerrow.test/auth";
    // Set by web but read back for api, which works only because the Domain attribute widens it
    // beyond the host that sent it.
    Store().takeSetCookieField("t=1; Path=/; Domain=.nerrow.test; HttpOnly", url);
    EXPECT_EQ(Store().cookieHeaderForURL("http://api.nerrow.test/"), "t=1");
    // No Path is given and the domain has no leading dot. The default path for /auth is /, so
    // name, domain and path equal those of the first cookie and it is replaced, not joined by a
    // second t.
    Store().takeSetCookieField("t=2; Domain=nerrow.test", url);
    EXPECT_EQ(Store().cookieHeaderForURL("http://api.nerrow.test/"), "t=2") << "replaced";
    Store().takeSetCookieField("x=1; Domain=.other.test", url);
    EXPECT_EQ(Store().cookieHeaderForURL("http://a.other.test/"), "") << "a domain not the host's own is refused";
    // An expiry in the past is how a server removes a cookie; name, domain and path have to match
    // the stored one.
    Store().takeSetCookieField("t=; Domain=.nerrow.test; Expires=Thu, 01 Jan 1970 00:00:00 GMT", url);
    EXPECT_EQ(Store().cookieHeaderForURL("http://api.nerrow.test/"), "") << "expired: deleted";
}

TEST_F(SigninHostTest, RedirectHopsCarryTheCookiesTheHopBeforeSet)
{
    LoopbackHttpHost host;
    host.Route("GET", "/start", [](const HttpRequest&) {
        HttpResponse r;
        r.status = 302;
        // two=2 names no path and takes the default of /start, which is /, so it is due at /next
        // just like hop=1.
        r.headers = {{"Location", "/next"}, {"Set-Cookie", "hop=1; Path=/"}, {"Set-Cookie", "two=2"}};
        return r;
    });
    host.Serve("GET", "/next", HttpResponse{200, "text/plain", "done"});
    auto recorder = std::make_shared<Recorder>();
    auto connection =
        NSURLConnection::connectionWithRequest(NSMutableURLRequest(NSURL::URLWithString(host.Url("/start"))), recorder);
    ASSERT_TRUE(Pump([&] { return recorder->finished || recorder->failed; }));
    EXPECT_EQ(recorder->hops, std::vector<std::string>{host.Url("/next")});
    EXPECT_EQ(recorder->status, 200);
    const std::vector<HttpRequest> requests = host.Requests();
    // Stops the test here on a wrong count, since the next line indexes the second request.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].Header("Cookie"), "hop=1; two=2");

    // A delegate that declines the hop gets the redirect itself as the answer.
    auto declining = std::make_shared<Recorder>();
    // Set before the connection starts, so the redirect cannot be offered while the recorder would
    // still follow it.
    declining->follow = false;
    auto second = NSURLConnection::connectionWithRequest(NSMutableURLRequest(NSURL::URLWithString(host.Url("/start"))),
                                                         declining);
    ASSERT_TRUE(Pump([&] { return declining->finished || declining->failed; }));
    EXPECT_EQ(declining->status, 302);
    // Two requests from the followed run plus the one for /start make three; a fourth would be
    // /next.
    EXPECT_EQ(host.Requests().size(), 3u) << "the next hop was not requested";
}

TEST_F(SigninHostTest, TheHostTableSendsPlatformNamesToTheLoopbackHost)
{
    LoopbackHttpHost host;
    host.Serve("GET", "/ping", HttpResponse{200, "text/plain", "pong"});
    uikit::SetInfoValue("HostTable", NSDictionary{{"api.nerrow.test", std::string("127.0.0.1")}});
    NSError error;
    std::shared_ptr<NSURLResponse> response;
    // Names under .test are reserved and have no public address, so an answer can come only
    // through the table.
    const std::string url = "http://api.nerrow.test:" + std::to_string(host.Port()) + "/ping";
    auto body =
        NSURLConnection::sendSynchronousRequest(NSMutableURLRequest(NSURL::URLWithString(url)), &response, &error);
    ASSERT_NE(body, nullptr) << NSErrorLocalizedDescription(error);
    EXPECT_EQ(std::string(body->begin(), body->end()), "pong");
    // The table changes where the socket connects, not what is asked for: the Host field keeps the
    // platform name and the port.
    EXPECT_EQ(host.Requests().at(0).Header("Host"), "api.nerrow.test:" + std::to_string(host.Port()));
}

TEST_F(SigninHostTest, KeychainItemsLiveInAPrivateFile)
{
    const NSDictionary query{{kSecClass, std::string(kSecClassGenericPassword)},
                             {kSecAttrAccount, std::string("acct")}};
    std::any data;
    EXPECT_EQ(SecItemCopyMatching(query, &data), errSecItemNotFound);
    NSDictionary item = query;
    // The literal is split because a hex escape takes in every hex digit after it, and the c of
    // cret is one. The length of 8 counts s, two bytes for the accented letter, four for cret and
    // the control byte.
    item[kSecValueData] = std::string("s\xC3\xA9"
                                      "cret\x01",
                                      8);
    EXPECT_EQ(SecItemAdd(item, nullptr), errSecSuccess);
    // Adding never overwrites; changing a stored value goes through SecItemUpdate.
    EXPECT_EQ(SecItemAdd(item, nullptr), errSecDuplicateItem);
    ASSERT_EQ(SecItemCopyMatching(query, &data), errSecSuccess);
    EXPECT_EQ(AnyStringValue(data), std::string("s\xC3\xA9"
                                                "cret\x01",
                                                8))
        << "bytes kept as they are";
    EXPECT_EQ(SecItemUpdate(query, {{kSecValueData, std::string("v2")}}), errSecSuccess);
    ASSERT_EQ(SecItemCopyMatching(query, &data), errSecSuccess);
    EXPECT_EQ(AnyStringValue(data), "v2");
    struct stat info
    {
    };
    ASSERT_EQ(stat((NSHomeDirectory() + "/Library/Keychains/items.json").c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(SecItemDelete(query), errSecSuccess);
    EXPECT_EQ(SecItemDelete(query), errSecItemNotFound);
    // A generic password without an account is refused as a bad parameter.
    EXPECT_EQ(SecItemAdd({{kSecClass, std::string(kSecClassGenericPassword)}}, nullptr), errSecParam);
}

TEST_F(SigninHostTest, JSONValuesKeepWholeNumbersAndNull)
{
    NSError error;
    std::optional<std::any> parsed =
        NSJSONSerialization::JSONObjectWithString(R"({"a":5,"b":1.5,"c":null,"d":[true]})", &error);
    ASSERT_TRUE(parsed);
    // The round trip must give back 5 and not 5.0, and must keep the key whose value is null.
    EXPECT_EQ(NSJSONSerialization::dataWithJSONObject(*parsed),
              std::optional<std::string>(R"({"a":5,"b":1.5,"c":null,"d":[true]})"));
    EXPECT_FALSE(NSJSONSerialization::JSONObjectWithString("", &error));
    EXPECT_EQ(error.domain, "NSCocoaErrorDomain");
    EXPECT_EQ(error.code, 3840);
}

TEST_F(SigninHostTest, WholeNumbersBeyondSixtyFourBitsKeepEveryDigit)
{
    struct Case
    {
        const char* text;
        // The text expected after parsing and writing again. It differs from the input where
        // writing normalises: 1e3 becomes 1000, and object keys come out sorted, so a goes before
        // b.
        const char* written;
    };
    // The values sit on both sides of the integer limits: 9223372036854775807 is the largest
    // signed 64-bit number, 18446744073709551615 the largest unsigned one, and the twenty-digit
    // ones fit neither.
    const Case cases[] = {
        {R"({"guest_uid":98765432109876543210})", R"({"guest_uid":98765432109876543210})"},
        {R"({"n":-98765432109876543210})", R"({"n":-98765432109876543210})"},
        {R"({"n":18446744073709551615})", R"({"n":18446744073709551615})"},
        {R"({"n":9223372036854775808})", R"({"n":9223372036854775808})"},
        {R"({"n":9223372036854775807})", R"({"n":9223372036854775807})"},
        {R"([1e3,2.5,12345678901234567890123456789])", R"([1000,2.5,12345678901234567890123456789])"},
        {R"({"b":{"c":[98765432109876543210]},"a":"x"})", R"({"a":"x","b":{"c":[98765432109876543210]}})"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::optional<std::any> parsed = NSJSONSerialization::JSONObjectWithString(c.text, nullptr);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(NSJSONSerialization::dataWithJSONObject(*parsed), std::optional<std::string>(c.written));
    }
    std::optional<std::any> big = NSJSONSerialization::JSONObjectWithString("98765432109876543210", nullptr);
    ASSERT_TRUE(big);
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // type fails the assertion cleanly.
    ASSERT_NE(std::any_cast<NSDecimalNumber>(&*big), nullptr);
    EXPECT_EQ(NSDescription(*big), "98765432109876543210");
    // Broken texts stay refused.
    for (const char* broken : {"{\"a\":1", "[1,]", "1 2", "{\"a\":01}"})
        EXPECT_FALSE(NSJSONSerialization::JSONObjectWithString(broken, nullptr)) << broken;
}

// Logs what the web view asks and reports, and can refuse addresses by their prefix.
struct PageWatcher : UIWebViewDelegate
{
    std::vector<std::string> offered, events;
    std::string refuse; // scheme prefix to refuse
    bool webViewShouldStartLoadWithRequest(UIWebView&, const NSMutableURLRequest& request,
                                           UIWebViewNavigationType) override
    {
        offered.push_back(request.URL()->absoluteString());
        // rfind from position 0 tests only the start of the address. The empty check is needed
        // because an empty prefix is found at 0 in any address, which would refuse everything.
        return refuse.empty() || request.URL()->absoluteString().rfind(refuse, 0) != 0;
    }
    void webViewDidStartLoad(UIWebView&) override { events.push_back("start"); }
    void webViewDidFinishLoad(UIWebView&) override { events.push_back("finish"); }
    void webViewDidFailLoadWithError(UIWebView&, const NSError& error) override
    {
        // Domain and code go into one string, so a single comparison covers the order of events
        // and the error.
        events.push_back("fail " + error.domain + " " + std::to_string(error.code));
    }
};

TEST_F(SigninHostTest, TheWebViewOffersEveryHopAndReportsARefusedOneAsInterrupted)
{
    LoopbackHttpHost host;
    host.Route("GET", "/auth", [](const HttpRequest&) {
        HttpResponse r;
        r.status = 302;
        r.headers = {{"Location", "app://login?uid=1"}};
        return r;
    });
    host.Serve("GET", "/page", HttpResponse{200, "text/html", "<p>hi</p>"});
    PageWatcher watcher;
    watcher.refuse = "app:";
    UIWebView view;
    view.setDelegate(&watcher);
    view.loadRequest(NSMutableURLRequest(NSURL::URLWithString(host.Url("/page"))));
    ASSERT_TRUE(Pump([&] { return !view.isLoading(); }));
    EXPECT_EQ(view.pageText(), "<p>hi</p>");
    // A navigation begun by the page itself, which the delegate is asked about just as it is for
    // loadRequest.
    view.pageNavigatesTo(host.Url("/auth"));
    ASSERT_TRUE(Pump([&] { return !view.isLoading(); }));
    EXPECT_EQ(watcher.offered, (std::vector<std::string>{host.Url("/page"), host.Url("/auth"), "app://login?uid=1"}));
    // The refused hop belongs to the load that /auth began, so there is no third start: that load
    // ends in a failure, with no finish.
    EXPECT_EQ(watcher.events, (std::vector<std::string>{"start", "finish", "start", "fail WebKitErrorDomain 102"}));
    view.stringByEvaluatingJavaScriptFromString("javascript:x()");
    EXPECT_EQ(view.evaluatedScripts(), std::vector<std::string>{"javascript:x()"});
    // The view holds a plain pointer to the watcher, so the link is cut before either goes out of
    // scope.
    view.setDelegate(nullptr);
}

TEST_F(SigninHostTest, ALinkIsFoundByItsWholeTextAndItsAddress)
{
    struct Case
    {
        const char* name;
        // An empty address stands for no usable link, which is why a missing href and an empty one
        // expect the same result.
        std::string page, text, address;
    };
    const Case cases[] = {
        {"a link", "<p><a href=\"qel://activeuser?agreement=1\">Agree</a></p>", "Agree",
         "qel://activeuser?agreement=1"},
        {"the link of that text among others",
         "<a href=\"x://no\">Disagree</a> <a class=\"c\" href=\"x://yes\">Agree</a>", "Agree", "x://yes"},
        {"the first of two such links", "<a href=\"x://1\">Agree</a><a href=\"x://2\">Agree</a>", "Agree", "x://1"},
        {"the text in another element", "<a href=\"x://a\">x</a><b>Agree</b>", "Agree", ""},
        {"the text in an element inside a link", "<a href=\"x://a\"><b>Agree</a>", "Agree", ""},
        {"only part of the link's text", "<a href=\"x://a\">Agree to all</a><a href=\"x://b\">Not Agree</a>", "Agree",
         ""},
        {"a link without an address", "<a name=\"top\">Agree</a>", "Agree", ""},
        {"an empty address", "<a href=\"\">Agree</a>", "Agree", ""},
        {"an unclosed address", "<a href=\"x://a>Agree</a>", "Agree", ""},
        {"no text asked for", "<a href=\"x://a\"></a>", "", ""},
        {"no page", "", "Agree", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(uikit::LinkAddress(c.page, c.text), c.address) << c.name;
}

TEST_F(SigninHostTest, OnlyAShownPageWithTheLinkIsTappedAndTheTapGoesToItsAddress)
{
    PageWatcher watcher;
    // Refusing the scheme keeps the tap from starting a real load; the address is still logged in
    // offered.
    watcher.refuse = "qel:";
    auto window = std::make_shared<UIWindow>();
    auto holder = std::make_shared<UIView>(window->bounds());
    auto page = std::make_shared<UIWebView>(window->bounds());
    page->setDelegate(&watcher);
    window->addSubview(holder);
    holder->addSubview(page);
    // Nothing is loaded until the run loop turns, so the lookup right after this finds no page.
    page->loadHTMLString("<html><body><a href=\"qel://activeuser?agreement=1\">Agree</a></body></html>", {});
    EXPECT_EQ(uikit::ShownPageWithLink("Agree"), nullptr) << "the page has not finished loading";
    uikit::Settle();
    ASSERT_EQ(page->finishedLoads(), 1);
    EXPECT_EQ(uikit::ShownPageWithLink("Agree"), nullptr) << "the window is not visible yet";
    window->makeKeyAndVisible();
    EXPECT_EQ(uikit::ShownPageWithLink("Agree"), page.get());
    EXPECT_EQ(uikit::ShownPageWithLink("Disagree"), nullptr);
    // The page itself is not hidden, only the view that holds it, so the lookup has to take the
    // ancestors into account.
    holder->setHidden(true);
    EXPECT_EQ(uikit::ShownPageWithLink("Agree"), nullptr) << "a view under the window is hidden";
    holder->setHidden(false);

    // A page on a controller presented over the window's root controller covers the window's own.
    auto root = std::make_shared<UIViewController>();
    window->setRootViewController(root);
    auto over = std::make_shared<UIViewController>();
    // Presented without animation, so no transition has to play out before the new page counts as
    // shown.
    root->presentViewController(over, false, nullptr);
    auto covering = std::make_shared<UIWebView>(window->bounds());
    // Both pages now have an Agree link, so the text alone cannot decide between them. This one
    // has no delegate, and nothing it does reaches the watcher.
    over->view()->addSubview(covering);
    covering->loadHTMLString("<a href=\"qel://over\">Agree</a>", {});
    uikit::Settle();
    EXPECT_EQ(uikit::ShownPageWithLink("Agree"), covering.get());
    root->dismissViewControllerAnimated(false, nullptr);
    EXPECT_EQ(uikit::ShownPageWithLink("Agree"), page.get()) << "the presented controller went";

    EXPECT_FALSE(uikit::TapLink(*page, "Disagree"));
    // Holds for two reasons: the missed tap offered nothing, and neither did loading the page from
    // a string.
    EXPECT_TRUE(watcher.offered.empty());
    // True means the link was found and tapped, not that the navigation went ahead: the watcher
    // refuses this address.
    EXPECT_TRUE(uikit::TapLink(*page, "Agree"));
    EXPECT_EQ(watcher.offered, std::vector<std::string>{"qel://activeuser?agreement=1"});
    page->setDelegate(nullptr);
}
} // namespace
