// The social services in the running player: the app's "Info.json" names the platform's servers
// (the loopback platform host over https under the test CA) and Facebook's and Google's hosts (the
// loopback social hosts, under the same CA), all reached through the host table; the bundle holds
// the Google+ sign-in files that make-play-data writes. The test calls the exports as the game's
// platform bridge does, taps the pages' links as a person would, and reads what "PM" receives.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/services/QelActiveUser/ActiveUser/ActiveUser.h"
#include "platform/services/QelActiveUser/QelActiveUserPlugin.h"
#include "platform/smeld/QelDovra2Kesto.h"
#include "platform/smeld/Smeld.h"
#include "stand-ins/social-kit/FacebookKit.h"
#include "stand-ins/social-kit/GooglePlusKit.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/HTTPCookieStorage.h"
#include "stand-ins/uikit/WebView.h"
#include "tests/Acceptance/PlatformDevice.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/SigninScripts.h"
#include "tools/servers/LoopbackPlatformHost.h"
#include "tools/servers/LoopbackSocialHosts.h"

namespace
{
const char kDid[] = "4711042";
const char kAppID[] = "fb-app-7";
const char kClientID[] = "gp-client-7";
using servers::LoopbackPlatformHost;

// One player and two loopback hosts serve the whole suite, so stored sign-ins, cookies and
// received replies carry over from one test to the next. Tests therefore count replies from a
// starting point and put back the settings they change.
class SocialServicesInPlayer : public ::testing::Test
{
protected:
    // The order matters: the hosts must exist before the device options, which hold their
    // addresses, and the receiver must be in place before a request that expects a reply.
    static void SetUpTestSuite()
    {
        ASSERT_FALSE(servers::LoopbackHttpHost::TestCaBundlePath().empty());
        s_Host = new LoopbackPlatformHost(servers::LoopbackHttpHost::Transport::HttpsCaSigned,
                                          {"api.nerrow.test", "web.nerrow.test"});
        s_Host->SetAuthCookie("dovra2auth", ".nerrow.test");
        const auto deviceId = [](const nlohmann::json&) {
            return nlohmann::json{{"errno", 0}, {"error", "OK"}, {"did", kDid}};
        };
        // Both calls answer with the same `did`, so the wait further down ends whichever of the
        // two the module makes.
        s_Host->OnApi("download", deviceId);
        s_Host->OnApi("get_did", deviceId);
        s_Social = new servers::LoopbackSocialHosts("facebook.test", "google.test");
        // The port is known once the host is built; with port 50123, say, the Facebook domain
        // below becomes "facebook.test:50123".
        const std::string socialPort = std::to_string(s_Social->Port());
        accept::DeviceOptions device =
            accept::PlatformDevice(*s_Host, "Rk7mPq2vXc9LtB4nWz8hJs3yGd6aFe1Q", "dovra2auth");
        // Appended, so the entries `PlatformDevice` has already put in `infoTexts` stay.
        device.infoTexts.insert(device.infoTexts.end(), {{"FacebookAppID", kAppID},
                                                         {"FacebookWebDomain", "facebook.test:" + socialPort},
                                                         {"GooglePlusClientID", kClientID},
                                                         {"GooglePlusWebDomain", "google.test:" + socialPort}});
        // Each host name is listed whole, subdomain included. The table gives addresses without
        // ports; the social hosts' port travels in the web domains above.
        device.infoJson = {{"HostTable", R"({"api.nerrow.test": "127.0.0.1", "web.nerrow.test": "127.0.0.1",
                                            "m.facebook.test": "127.0.0.1", "graph.facebook.test": "127.0.0.1",
                                            "accounts.google.test": "127.0.0.1", "plus.google.test": "127.0.0.1"})"}};
        ASSERT_TRUE(accept::LaunchPlayer(device));
        accept::PrepareTestScripts();
        ASSERT_TRUE(accept::AddPlatformReceiver());
        // The module started as the game's account manager starts it.
        Qel_ActiveUserStart();
        // The id arrives through the running player, so passes must run before it can be read;
        // initialization follows once it is there.
        ASSERT_TRUE(accept::RunPassesUntil([] { return ActiveUser::getDIDString() == kDid; }));
        ASSERT_EQ(Qel_kesto_dovraInitialize("app-7", "2590", false), 0);
    }
    // The player's side is reset while both hosts still stand, and the hosts go after it.
    static void TearDownTestSuite()
    {
        Smeld::resetForTesting();
        ActiveUser::resetForTesting();
        delete s_Host;
        delete s_Social;
        s_Host = nullptr;
        s_Social = nullptr;
    }

    static std::vector<nlohmann::json> Delivered(const std::string& method)
    {
        // Rebuilt at each call from all replies so far. A text that is not JSON becomes a
        // discarded value instead of throwing, so it still counts as a reply but fails
        // `is_object()`.
        std::vector<nlohmann::json> out;
        for (const accept::DeliveredReply& reply : accept::DeliveredReplies())
            if (reply.method == method)
                out.push_back(nlohmann::json::parse(reply.text, nullptr, false));
        return out;
    }
    // The next reply to "SocialCallback" after `before` of them.
    static nlohmann::json NextSocialReply(size_t before)
    {
        // Null means that no further reply came in time.
        if (!accept::RunPassesUntil([before] { return Delivered("SocialCallback").size() > before; }))
            return nullptr;
        // The last reply is the next one as long as a single request is open; if two came in, this
        // would give the later.
        return Delivered("SocialCallback").back();
    }
    // Asks through the export; a page with the link comes over the game view and the link is tapped.
    static nlohmann::json RequestThroughPage(const char* service, const char* action, const char* link)
    {
        // Counted before the export is called, so a reply delivered during the call itself is
        // still seen as new.
        const size_t before = Delivered("SocialCallback").size();
        if (Qel_kesto_dovraSocialRequest(service, action, nullptr, "PM", "SocialCallback") != 0)
            return nullptr;
        UIWebView* page = nullptr;
        // The condition also stores the page it finds, and the tap follows with no pass in
        // between, while that page is still the one shown.
        if (!accept::RunPassesUntil([&] { return (page = uikit::ShownPageWithLink(link)) != nullptr; }))
            return nullptr;
        uikit::TapLink(*page, link);
        return NextSocialReply(before);
    }
    static bool FacebookTokenCached()
    {
        // A fresh session is built for each check, so its state tells what the token cache holds
        // now and not what a session already in use remembers.
        return fbkit::Session(kAppID, {}, fbkit::DefaultAudience::None, true).state() ==
               fbkit::SessionState::CreatedTokenLoaded;
    }

    static LoopbackPlatformHost* s_Host;
    static servers::LoopbackSocialHosts* s_Social;
};
LoopbackPlatformHost* SocialServicesInPlayer::s_Host = nullptr;
servers::LoopbackSocialHosts* SocialServicesInPlayer::s_Social = nullptr;

TEST_F(SocialServicesInPlayer, WithoutTheAppIdFacebookIsNotSupportedAndNothingFollows)
{
    // The value goes after launch, so the refusal expected below depends on the info as it stands
    // at the request.
    uikit::SetInfoValue("FacebookAppID", std::any());
    const size_t before = Delivered("SocialCallback").size();
    EXPECT_EQ(Qel_kesto_dovraSocialRequest("facebook", "social/is_authorized", nullptr, "PM", "SocialCallback"), -101);
    // Gives a stray reply time to arrive; comparing straight after the call would miss it.
    accept::RunPasses(10);
    EXPECT_EQ(Delivered("SocialCallback").size(), before);
    // Later tests need the id again. The checks above are EXPECTs, so this line runs even when one
    // of them fails.
    uikit::SetInfoValue("FacebookAppID", std::string(kAppID));
}

TEST_F(SocialServicesInPlayer, GooglePlusConnectsItsSavedSignInToThePlatform)
{
    s_Host->OnPlatformApi("social/connect", [](const LoopbackPlatformHost::PlatformCall&) {
        return nlohmann::json{{"linked", 1}, {"member_uid", "7001"}};
    });
    const nlohmann::json token = RequestThroughPage("googleplus", "social/request_user_token", "Allow");
    // `token` is const, and `[]` on a const null value throws, so the shape is checked first.
    ASSERT_TRUE(token.is_object()) << "no token reply";
    ASSERT_EQ(token["error_code"], 0) << token.dump();
    const std::string signedIn = token["token"];

    const size_t before = Delivered("SocialCallback").size();
    // No page is tapped this time: the connect has to work from the sign-in saved by the request
    // above.
    ASSERT_EQ(Qel_kesto_dovraSocialRequest("googleplus", "social/connect", nullptr, "PM", "SocialCallback"), 0);
    const nlohmann::json connected = NextSocialReply(before);
    ASSERT_TRUE(connected.is_object());
    EXPECT_EQ(connected["error_code"], 0) << connected.dump();
    EXPECT_EQ(connected["service"], "googleplus");
    EXPECT_EQ(connected["type"], "social/connect");
    EXPECT_EQ(connected["linked"], 1);
    EXPECT_EQ(connected["member_uid"], "7001");
    std::vector<LoopbackPlatformHost::PlatformCall> calls;
    for (const auto& call : s_Host->PlatformCalls())
        if (call.path == "social/connect")
            calls.push_back(call);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "POST");
    // Compared as parsed JSON: key order is free, but an extra or missing field fails. The token
    // must be the very one the game was given.
    EXPECT_EQ(nlohmann::json::parse(calls[0].body, nullptr, false),
              nlohmann::json({{"service_type", "googleplus"}, {"token", signedIn}}));
}

TEST_F(SocialServicesInPlayer, ThePlatformLogoutClosesBothSessions)
{
    // A null reply fails here without throwing: `[]` on a non-const null makes an empty member,
    // which is unequal to 0.
    ASSERT_EQ(RequestThroughPage("facebook", "social/request_user_token", "Allow")["error_code"], 0);
    // An earlier test may have left a sign-in, so the page is asked for only when none is saved;
    // the test works alone or after the others.
    if (!gppkit::OAuth2ViewController::authForGoogleFromKeychainForName(kClientID))
    {
        ASSERT_EQ(RequestThroughPage("googleplus", "social/request_user_token", "Allow")["error_code"], 0);
    }
    // Without this, the same check after the logout could pass with nothing ever cached.
    ASSERT_TRUE(FacebookTokenCached());
    NSHTTPCookieStorage& cookies = NSHTTPCookieStorage::sharedHTTPCookieStorage();
    // One cookie under the configured Facebook domain and one under an unrelated domain, to tell
    // clearing by domain from emptying the whole store.
    cookies.takeSetCookieField("c_user=1; Domain=.facebook.test; Path=/", "https://m.facebook.test/");
    cookies.takeSetCookieField("keep=1; Domain=.orvane.test; Path=/", "https://web.orvane.test/");

    // The 0 means the request was taken; the outcome is checked after the callback has arrived.
    ASSERT_EQ(Qel_kesto_dovraLogout("PM", "LogoutCallback"), 0);
    ASSERT_TRUE(accept::RunPassesUntil([] { return !Delivered("LogoutCallback").empty(); }));
    EXPECT_FALSE(FacebookTokenCached()) << "the Facebook token left the secure store";
    EXPECT_FALSE(gppkit::OAuth2ViewController::authForGoogleFromKeychainForName(kClientID).has_value())
        << "the Google+ sign-in left the secure store";
    bool facebookCookie = false, otherCookie = false;
    for (const auto& cookie : cookies.cookies())
    {
        facebookCookie = facebookCookie || cookie->name() == "c_user";
        otherCookie = otherCookie || cookie->name() == "keep";
    }
    EXPECT_FALSE(facebookCookie);
    EXPECT_TRUE(otherCookie) << "only Facebook's cookies go";

    // The next Facebook request shows the login page again.
    const size_t pages = s_Social->Calls("m", "/dialog/oauth").size();
    // An answer here already proves that a page with a "Cancel" link was shown, since the helper
    // returns null without one.
    EXPECT_EQ(RequestThroughPage("facebook", "social/request_user_token", "Cancel")["error_code"], 2004);
    // Exactly one more login page was fetched from the host, so the page was neither reused nor
    // loaded twice.
    EXPECT_EQ(s_Social->Calls("m", "/dialog/oauth").size(), pages + 1);
}
} // namespace
