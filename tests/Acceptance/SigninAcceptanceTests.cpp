// Sign-in in the running player: the app's "Info.json" names the platform's servers (the loopback
// platform host over https under the test CA, reached through the host table), the active-user
// gateway on the same host and the CA bundle; the device runs system version 9.0, so the module
// uses the secure scheme. The player's start-up installs the module's reply path; the test calls
// the exports as the game's platform bridge does and reads what the "PM" object receives.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/services/QelActiveUser/ActiveUser/ActiveUser.h"
#include "platform/services/QelActiveUser/QelActiveUserPlugin.h"
#include "platform/smeld/QelDovra2Kesto.h"
#include "platform/smeld/Smeld.h"
#include "platform/smeld/SmeldCookie.h"
#include "stand-ins/uikit/AddressBook.h"
#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/HTTPCookieStorage.h"
#include "stand-ins/uikit/UIKit.h"
#include "tests/Acceptance/PlatformDevice.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/SigninScripts.h"
#include "tools/servers/LoopbackPlatformHost.h"

namespace
{
const char kKey[] = "Rk7mPq2vXc9LtB4nWz8hJs3yGd6aFe1Q";
// The host is created with this id, so the same value must come back from the active user, in the
// request cookies and in the login reply.
const char kDid[] = "4711042";
// Host and device are both given this cookie name, and the saved authentication value is looked up
// under it.
const char kAuthCookie[] = "dovra2auth";
using servers::LoopbackPlatformHost;

// One host and one player serve the whole suite, so recorded calls and delivered replies pile up
// from test to test. A test that shares a callback name with another must count from a starting
// size instead of expecting an empty list.
class SigninInPlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_FALSE(servers::LoopbackHttpHost::TestCaBundlePath().empty());
        s_Host = accept::NewPlatformHost(kAuthCookie, kDid);
        accept::DeviceOptions device = accept::PlatformDevice(*s_Host, kKey, kAuthCookie);
        // Both names resolve to the loopback address while the URLs keep the names, which the API
        // base URL check relies on. The table is itself JSON text held in a string value.
        device.infoJson = {{"HostTable", R"({"api.nerrow.test": "127.0.0.1", "web.nerrow.test": "127.0.0.1"})"}};
        ASSERT_TRUE(accept::LaunchPlayer(device));
        accept::PrepareTestScripts();
        ASSERT_TRUE(accept::AddPlatformReceiver());
        // The module started as the game's account manager starts it obtains and stores the
        // device id.
        Qel_ActiveUserStart();
        // The id arrives over later passes, not within the start call. Waiting here means the
        // sign-in module is initialized with the id already known, and the first test expects it
        // in the request's cookies.
        ASSERT_TRUE(accept::RunPassesUntil([] { return ActiveUser::getDIDString() == kDid; }));
        // The second argument comes back as the "gameindex" cookie of the module's requests.
        ASSERT_EQ(Qel_kesto_dovraInitialize("app-7", "2590", false), 0);
    }
    static void TearDownTestSuite()
    {
        // Both modules are reset while the host they talk to still exists; only then is it
        // deleted.
        Smeld::resetForTesting();
        ActiveUser::resetForTesting();
        delete s_Host;
        s_Host = nullptr;
    }
    void SetUp() override { ASSERT_NE(s_Host, nullptr); }
    void TearDown() override
    {
        // The host outlives the test, so a fault left set would also reach the next test's
        // requests.
        s_Host->SetApiFault(LoopbackPlatformHost::ApiFault::None);
        s_Host->ReleaseSilence();
    }

    // Matches the whole path exactly and copies the calls in the order the host lists them, those
    // of earlier tests included.
    static std::vector<LoopbackPlatformHost::PlatformCall> Calls(const std::string& path)
    {
        std::vector<LoopbackPlatformHost::PlatformCall> out;
        for (const auto& call : s_Host->PlatformCalls())
            if (call.path == path)
                out.push_back(call);
        return out;
    }
    // The replies delivered to one method of "PM", as JSON.
    static std::vector<nlohmann::json> Delivered(const std::string& method)
    {
        std::vector<nlohmann::json> out;
        for (const accept::DeliveredReply& reply : accept::DeliveredReplies())
            if (reply.method == method)
                out.push_back(nlohmann::json::parse(reply.text, nullptr, false));
        return out;
    }
    static bool Eventually(const std::function<bool()>& until) { return accept::RunPassesUntil(until); }

    // Owned by the suite: set in SetUpTestSuite, deleted and cleared in TearDownTestSuite.
    static LoopbackPlatformHost* s_Host;
};
LoopbackPlatformHost* SigninInPlayer::s_Host = nullptr;

TEST_F(SigninInPlayer, HiddenLoginOverHttpsReportsTheMemberAndKeepsTheAuthenticationValue)
{
    std::shared_ptr<Smeld> smeld = Smeld::sharedInstance();
    ASSERT_NE(smeld, nullptr);
    EXPECT_EQ(smeld->urlOption(), 0x41);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the port after the colon is left open.
    EXPECT_EQ(smeld->apiBaseURL().rfind("https://api.nerrow.test:", 0), 0u) << smeld->apiBaseURL();

    ASSERT_EQ(Qel_kesto_dovraAsyncRequest("device/registered", nullptr, "PM", "DeviceRegisterdCallback"), 0);
    ASSERT_TRUE(Eventually([] { return !Delivered("DeviceRegisterdCallback").empty(); }));
    const auto registered = Calls("device/registered");
    // Exactly one call also shows that the suite's start-up did not send this request itself.
    ASSERT_EQ(registered.size(), 1u);
    const std::map<std::string, std::string>& cookies = registered[0].cookies;
    EXPECT_EQ(cookies.at("native_version"), "Dovra v.2.3.6");
    EXPECT_EQ(cookies.at("gameindex"), "2590");
    EXPECT_EQ(cookies.at("platform"), "ios");
    EXPECT_EQ(cookies.at("did"), kDid) << "the active user's id";
    EXPECT_EQ(Delivered("DeviceRegisterdCallback")[0]["is_registered"], 0);
    // The player registers the module's version class at launch, so the active user's first
    // registration reported it.
    std::vector<nlohmann::json> registrations;
    // Indexing a request that has no "api" key yields null, which differs from "download", so
    // other requests are passed over.
    for (const std::string& text : s_Host->RequestTexts())
        if (nlohmann::json request = nlohmann::json::parse(text); request["api"] == "download")
            registrations.push_back(std::move(request));
    ASSERT_FALSE(registrations.empty());
    EXPECT_EQ(registrations[0]["versions"]["qel_dovra"], "2.3.6");

    // Taken before the login, so that an unchanged count afterwards proves the login stayed
    // hidden.
    const uint64_t presented = UIViewController::presentationCount();
    const int passesBefore = accept::PassCount();
    ASSERT_EQ(Qel_kesto_dovraAuth("PM", "AuthCallback"), 0);
    EXPECT_TRUE(Delivered("AuthCallback").empty()) << "never within the call";
    ASSERT_TRUE(Eventually([] { return !Delivered("AuthCallback").empty(); }));
    EXPECT_GT(accept::PassCount(), passesBefore) << "delivered by a later frame";
    const nlohmann::json reply = Delivered("AuthCallback").at(0);
    EXPECT_EQ(reply["type"], "auth");
    EXPECT_EQ(reply["uid"], "1");
    EXPECT_EQ(reply["did"], kDid);
    EXPECT_EQ(reply["sessionkey"], "3");
    EXPECT_EQ(reply["auth_by"], "guest");
    EXPECT_EQ(reply["error_code"], 0);
    EXPECT_EQ(UIViewController::presentationCount(), presented) << "nothing was presented";
    const std::optional<NSDictionary> saved = SmeldCookie::savedAuthValue();
    ASSERT_TRUE(saved);
    EXPECT_EQ(AnyStringValue(saved->at(kAuthCookie)), "auth-token-1");

    // The next launch: no cookies in the store until the module installs them.
    Smeld::resetForTesting();
    NSHTTPCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
    ASSERT_EQ(Qel_kesto_dovraInitialize("app-7", "2590", false), 0);
    ASSERT_EQ(Qel_kesto_dovraAsyncRequest("device/registered", nullptr, "PM", "DeviceRegisterdCallback"), 0);
    // The first launch's reply is still in the record, so the second launch's makes two.
    ASSERT_TRUE(Eventually([] { return Delivered("DeviceRegisterdCallback").size() == 2; }));
    EXPECT_EQ(Calls("device/registered").back().cookies.at(kAuthCookie), "auth-token-1");
}

TEST_F(SigninInPlayer, ASilentHostTimesOutAfterThirtySecondsOfTheClock)
{
    const size_t before = Delivered("GuestCallback").size();
    s_Host->SetApiFault(LoopbackPlatformHost::ApiFault::NoAnswer);
    ASSERT_EQ(Qel_kesto_dovraAsyncRequest("guest/create", nullptr, "PM", "GuestCallback"), 0);
    // The clock moves only once the host has the request, so what runs out is the wait for an
    // answer and not the sending.
    ASSERT_TRUE(Eventually([] { return !Calls("guest/create").empty(); })) << "the request reached the host";
    uikit::VirtualClock* clock = uikit::GetVirtualClock();
    ASSERT_NE(clock, nullptr) << "the player runs on the virtual clock";
    ASSERT_TRUE(accept::RunPasses(2));
    EXPECT_EQ(Delivered("GuestCallback").size(), before) << "still waiting";
    // Just past the thirty-second limit, and on the virtual clock, so the test does not really
    // wait.
    clock->advance(31.0);
    ASSERT_TRUE(Eventually([&] { return Delivered("GuestCallback").size() == before + 1; }));
    const nlohmann::json reply = Delivered("GuestCallback").back();
    EXPECT_EQ(reply["type"], "guest/create");
    EXPECT_EQ(reply["error_code"], 2000);
    EXPECT_EQ(reply["error_msg"], "com.orvane.ios.smeldSDK(RequestReasonKey=RequestTimeout)");
    s_Host->ReleaseSilence();
    // Passes run after the host lets go of the request, giving a late answer the chance to show up
    // as a second delivery.
    ASSERT_TRUE(accept::RunPasses(30));
    EXPECT_EQ(Delivered("GuestCallback").size(), before + 1) << "a late reply never arrives";
}

TEST_F(SigninInPlayer, AGuestPageReadsTheAddressBookAndReportsTheCandidate)
{
    // One person with two addresses, home before work; the script checked below must list them in
    // that order.
    uikit::SetAddressBook({{"Ann", "A", {}, {{kABHomeLabel, "a@b.co"}, {kABWorkLabel, "c@d.org"}}}}, true);
    s_Host->SetPageMode("guest", LoopbackPlatformHost::PageMode::Show);
    ASSERT_EQ(Qel_kesto_dovraGuestAcquireUid("PM", "AcquireUidCallback"), 0);
    // The dialog does not have to exist on the first passes, hence the null check before its web
    // view is read.
    ASSERT_TRUE(Eventually([] {
        std::shared_ptr<Smeld> smeld = Smeld::sharedInstance();
        return smeld->smeldDialog() != nullptr && smeld->smeldDialog()->webView()->finishedLoads() == 1;
    }));
    // This shared pointer keeps the dialog alive after its dismissal, so the last check can still
    // read it.
    std::shared_ptr<SmeldDialog> dialog = Smeld::sharedInstance()->smeldDialog();
    EXPECT_NE(dialog->presentingViewController(), nullptr) << "a visible page is presented";
    // Navigating to this scheme acts as a command from the page. No pass runs before the next
    // check, so the script must be evaluated within the navigation itself.
    dialog->webView()->pageNavigatesTo("qeldovra://getaddressbook?type=EMAIL&all=TRUE");
    EXPECT_EQ(dialog->webView()->evaluatedScripts(),
              std::vector<std::string>{"javascript:window.native.getAddressBookCallback(['a@b.co','c@d.org'])"});
    // The uid in the address ends the page's work: 77 travels through to the reply as the text
    // "77".
    dialog->webView()->pageNavigatesTo("qeldovra://guest/candidate_uid?uid=77");
    ASSERT_TRUE(Eventually([] { return !Delivered("AcquireUidCallback").empty(); }));
    const nlohmann::json reply = Delivered("AcquireUidCallback").at(0);
    EXPECT_EQ(reply["type"], "guest/acquire_uid");
    EXPECT_EQ(reply["uid"], "77");
    EXPECT_EQ(reply["error_code"], 0);
    EXPECT_EQ(dialog->presentingViewController(), nullptr) << "dismissed";
}
} // namespace
