// The push module's device-token registration against the loopback push service over https: the
// register and unregister requests with their integrity header and device id, the state file, the
// launch's re-registration and the confirmation of opened remote notifications.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/services/QelActiveUser/ActiveUser/QelDeviceId.h"
#include "platform/services/QelActiveUser/DownloadCheck/QelDownloadCheck.h"
#include "platform/services/QelPellow/Pellow.h"
#include "platform/services/QelPush.h"
#include "platform/services/QelPush/TokenSenderDelegate.h"
#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/UIKit.h"
#include "stand-ins/uikit/URLLoading.h"
#include "tests/Support/TestFolders.h"
#include "tools/servers/LoopbackPlatformHost.h"

namespace
{
using servers::LoopbackPlatformHost;
using Call = LoopbackPlatformHost::PlatformCall;

// Byte i is 0x0a + i * 7, so the 32 bytes start 0a, 11, 18 and end at 10 + 31 * 7 = 227 (e3). The
// sum stays under 256, so no byte wraps, and the small first byte shows whether its leading zero
// survives the hex text.
std::vector<unsigned char> Token()
{
    std::vector<unsigned char> token(32);
    for (size_t i = 0; i < token.size(); ++i)
        token[i] = static_cast<unsigned char>(0x0a + i * 7);
    return token;
}

// The tests drive the real sender over sockets while the shell's clock is virtual. Each test has a
// fixture of its own, so the host's call record starts empty, but a second Reset() within a test
// does not clear that record. Table tests therefore compare against counts taken beforehand.
class QelPushTokenTest : public ::testing::Test
{
protected:
    void SetUp() override { Reset(uikit::DeviceProfile()); }
    void TearDown() override
    {
        // The device-id query set in Reset() captures the fixture, so it has to be taken out
        // before the fixture is destroyed. Answers already queued are then waited for, and the
        // main loop is reset last, so work they posted does not run into the next test.
        qel::ResetRecords();
        qel::SetDeviceIdQueryForTesting({});
        GlobalDispatchQueue().waitUntilAllOperationsAreFinished();
        NSRunLoop::mainRunLoop().reset();
    }
    // Runs once from SetUp() and again wherever a test needs another device profile or a fresh
    // home folder. Removing the home folder is what gives a table case such as "no state" a start
    // without the file saved by the case before it.
    void Reset(const uikit::DeviceProfile& profile)
    {
        uikit::ResetShell(profile);
        uikit::SetClock(std::make_shared<uikit::VirtualClock>());
        const std::string home = testfolders::TestPath("home");
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home + "/Documents");
        uikit::SetHomeDirectory(home);
        uikit::SetInfoValue("TLSCABundle", servers::LoopbackHttpHost::TestCaBundlePath());
        // Points the sender at this fixture's host. The bundle path set just before names the CA
        // that signed the host's certificate; without it the https exchange would be refused.
        uikit::SetInfoValue(TokenSenderDelegate::kServerSetting, host.NoticeBase());
        uikit::SetInfoValue("CFBundleIdentifier", std::string("com.kesto.test"));
        qel::ResetRecords();
        UIApplication::sharedApplication()->registerUserNotificationSettings(7);
        qel::SetDeviceIdQueryForTesting([this](const qel::DeviceIdAnswer& answer) {
            // The code is read when the device id is asked for, so a test can change didCode
            // between two registrations. The copy lets the queued answer run without touching the
            // fixture from a worker thread.
            const long long code = didCode;
            DispatchAsyncGlobal([answer, code] { answer("4711", code, ""); });
        });
    }
    // The match is exact and the recorded paths have no leading slash, while the routes given to
    // OnNotice() do: "api/register.php" here against "/api/register.php" there. The copies keep
    // the order in which the host recorded the calls.
    std::vector<Call> Calls(const std::string& path) const
    {
        std::vector<Call> out;
        for (const Call& call : host.PlatformCalls())
            if (call.path == path)
                out.push_back(call);
        return out;
    }
    // Runs the main loop until `count` push calls arrived and their answers were taken in.
    bool PumpCalls(size_t count, double seconds = 10)
    {
        // The deadline uses the steady clock because the shell's own clock is virtual here and
        // cannot bound a wait on real sockets.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end)
        {
            NSURLConnection::pollAll();
            NSRunLoop::mainRunLoop().settle();
            // The host counts a call before the client has handled the reply. Requiring that no
            // connection is active as well keeps a test from reading the state file before the
            // accepted text is saved.
            if (PushCalls() >= count && NSURLConnection::activeCount() == 0)
                return true;
            NSURLConnection::waitForSockets(0.01);
        }
        // After the deadline the count alone decides, even if a connection is still open. Tests
        // that expect silence ask for one call more than they expect, which makes the loop run its
        // full 0.3 seconds.
        return PushCalls() >= count;
    }
    // rfind with position 0 is a prefix test, so register, unregister and confirm calls are
    // counted together. Other traffic to the same host is left out.
    size_t PushCalls() const
    {
        size_t n = 0;
        for (const Call& call : host.PlatformCalls())
            n += call.path.rfind("api/", 0) == 0 ? 1 : 0;
        return n;
    }
    static std::optional<std::string> State() { return TokenSenderDelegate::loadPushData(); }

    LoopbackPlatformHost host{servers::LoopbackHttpHost::Transport::HttpsCaSigned};
    // Zero makes the device id usable. A test sets another value to have the query fail while the
    // text "4711" is still handed over.
    long long didCode = 0;
};

TEST_F(QelPushTokenTest, TheTokenRegistersWithItsDigestAndTheAcceptedTextIsKept)
{
    // The well-known SHA-1 test value for "abc", as 40 hex digits. The header checked further down
    // has the same length.
    EXPECT_EQ(TokenSenderDelegate::digest("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    const std::string text = TokenSenderDelegate::tokenText(Token());
    EXPECT_EQ(text.size(), 64u);
    EXPECT_EQ(text.substr(0, 4), "0a11") << "two digits per byte, the leading zero kept";

    // The call returns before anything is sent, because the device id is answered from a
    // background queue. The request goes out while PumpCalls() runs the loop.
    Qel_hlpPushRegisterTokenEx(Token());
    ASSERT_TRUE(PumpCalls(1));
    const std::vector<Call> calls = Calls("api/register.php");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].verified) << calls[0].dataVerify;
    EXPECT_EQ(calls[0].dataVerify.size(), 40u);
    const nlohmann::json body = nlohmann::json::parse(calls[0].body);
    EXPECT_EQ(body["token"], text);
    // The key must be present with an explicit null, not left out. contains() comes first because
    // the const operator[] of nlohmann::json must not be used on a missing key.
    EXPECT_TRUE(body.contains("vid") && body["vid"].is_null()) << "the first registration";
    EXPECT_EQ(body["vidstatus"], "register");
    EXPECT_EQ(body["did"], "4711");
    EXPECT_EQ(body["libver"], "2.4.4");
    ASSERT_TRUE(State());
    // The file holds the request body character for character, not a rebuilt JSON value. Later
    // sends are compared with this text to decide whether anything changed.
    EXPECT_EQ(*State(), calls[0].body);
    // The word struct is required here, since a function named stat hides the type of the same
    // name.
    struct stat info
    {
    };
    ASSERT_EQ(::stat(TokenSenderDelegate::pathForDataFile().c_str(), &info), 0);
    // The mask drops the file-type bits from st_mode. What remains must be read and write for the
    // owner and nothing for group or others, because the file holds the device token.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(QelPushTokenTest, RefusedOrFailedRepliesKeepTheStateAndNoDeviceIdSendsNothing)
{
    // The seeded token "ab" differs from the one registered below, so a wrongly accepted reply
    // would show up as a changed file.
    TokenSenderDelegate::savePushData(R"({"token":"ab","vid":null})");
    // The three replies arrive with HTTP status 200, so the text of the reply decides, not the
    // status. A refusing field, no text and a text without separators must each leave the file as
    // it was.
    struct Case
    {
        const char* what;
        LoopbackPlatformHost::NoticeReply reply;
    } cases[] = {{"a refusal", {200, "1|fail"}}, {"an empty reply", {200, ""}}, {"no fields", {200, "ok"}}};
    size_t sent = 0;
    for (const Case& c : cases)
    {
        host.OnNotice("/api/register.php", [reply = c.reply](const Call&) { return reply; });
        Qel_hlpPushRegisterTokenEx(Token());
        // The count is a running total because the host keeps its record through the loop: the
        // first case waits for 1 call, the second for 2, the third for 3.
        ASSERT_TRUE(PumpCalls(++sent)) << c.what;
        EXPECT_EQ(*State(), R"({"token":"ab","vid":null})") << c.what;
    }
    // The query still hands over "4711", now with a failing code, so it is the code and not an
    // empty text that stops the registration.
    didCode = -105;
    Qel_hlpPushRegisterTokenEx(Token());
    PumpCalls(sent + 1, 0.3);
    EXPECT_EQ(PushCalls(), sent) << "no device id: nothing sent";
}

TEST_F(QelPushTokenTest, AlertsOffUnregistersWithoutTheToken)
{
    uikit::DeviceProfile refused;
    refused.notificationsRefused = true;
    // The second Reset() replaces the profile from SetUp() before anything is registered. The same
    // entry call as in the other tests then takes the unregister path, chosen by the notification
    // setting.
    Reset(refused);
    Qel_hlpPushRegisterTokenEx(Token());
    ASSERT_TRUE(PumpCalls(1));
    const std::vector<Call> calls = Calls("api/unregister.php");
    ASSERT_EQ(calls.size(), 1u);
    const nlohmann::json body = nlohmann::json::parse(calls[0].body);
    // The token key is absent rather than null. A saved state without that key is what the launch
    // and setVID() cases below treat as an unregistration.
    EXPECT_FALSE(body.contains("token"));
    EXPECT_EQ(body["vidstatus"], "unregister");
}

TEST_F(QelPushTokenTest, TheLaunchReRegistersTheSavedTokenAndConfirmsItsNotification)
{
    // The nesting follows a launch from a notification: the launch options hold the payload, and
    // the payload holds the "qel" dictionary. The id is put in as the text "15" and the type as a
    // number, yet the confirmation must carry 15 as a number.
    NSDictionary qel;
    qel["id"] = std::string("15");
    qel["t"] = 2;
    NSDictionary payload;
    payload["qel"] = qel;
    NSDictionary options;
    options[kLaunchOptionsRemoteNotificationKey] = payload;
    // A state without a token silences the confirmation as well as the registration, and so does
    // an unreadable one. A missing file silences only the registration.
    struct Case
    {
        const char* what;
        std::optional<std::string> state;
        size_t registers, confirms;
    } cases[] = {
        {"a saved token", std::string(R"({"token":"cafe","vid":"v1"})"), 1, 1},
        {"no state: only the confirmation", std::nullopt, 0, 1},
        {"a saved unregistration", std::string(R"({"vid":null})"), 0, 0},
        {"a state that is not JSON", std::string("{bad"), 0, 0},
    };
    for (const Case& c : cases)
    {
        Reset(uikit::DeviceProfile());
        // The host outlives the Reset() of each case, so the counts are taken first. The first
        // case starts at 0 and waits for 2 calls; the second starts at 2 and waits for 3.
        const size_t before = PushCalls();
        const size_t registersBefore = Calls("api/register.php").size();
        const size_t confirmsBefore = Calls("api/confirm.php").size();
        if (c.state)
            TokenSenderDelegate::savePushData(*c.state);
        Qel_hlpPushDefaultActionOnLaunch(options);
        PumpCalls(before + c.registers + c.confirms, c.registers + c.confirms == 0 ? 0.3 : 10);
        EXPECT_EQ(Calls("api/register.php").size() - registersBefore, c.registers) << c.what;
        const std::vector<Call> confirms = Calls("api/confirm.php");
        // This has to be fatal: confirms.back() below is this case's call only when the count has
        // grown.
        ASSERT_EQ(confirms.size() - confirmsBefore, c.confirms) << c.what;
        if (c.confirms == 1)
        {
            const nlohmann::json body = nlohmann::json::parse(confirms.back().body);
            EXPECT_EQ(body["id"], 15) << c.what;
            EXPECT_EQ(body["type"], 2) << c.what;
            EXPECT_EQ(body["appid"], "com.kesto.test") << c.what;
        }
        if (c.registers == 1)
        {
            // The re-registration carries the vid from the saved state, where a registration
            // without a state sends null.
            EXPECT_EQ(nlohmann::json::parse(Calls("api/register.php").back().body)["vid"], "v1") << c.what;
        }
    }
}

TEST_F(QelPushTokenTest, ConfirmationsOfRemoteNotifications)
{
    NSDictionary none;
    none["aps"] = std::string("alert");
    Qel_hlpPushSendPromoCodeEx(none);
    Qel_hlpPushSendPromoCodeEx(std::string("{bad"));
    PumpCalls(1, 0.3);
    EXPECT_EQ(PushCalls(), 0u) << "no \"qel\" dictionary, or no dictionary at all";

    // A confirmation whose text equals the saved state is not sent.
    const nlohmann::json same = {
        {"platform", "apns"}, {"appid", "com.kesto.test"}, {"mac", "02:4B:45:53:54:4F"}, {"type", 2}, {"id", 15},
        {"did", "4711"}};
    // nlohmann::json keeps object keys sorted, so dump() gives the same text whatever order the
    // fields are listed in above. That makes a comparison with the sender's own text possible.
    TokenSenderDelegate::savePushData(same.dump());
    TokenSenderDelegate::sharedInstance().sendConfirm(15, 2);
    PumpCalls(1, 0.3);
    EXPECT_EQ(PushCalls(), 0u);
    // One different field, 16 in place of 15, changes the text and lets the confirmation through.
    // This shows that the silence before came from the comparison and not from a missing
    // precondition.
    TokenSenderDelegate::sharedInstance().sendConfirm(16, 2);
    ASSERT_TRUE(PumpCalls(1));
    EXPECT_EQ(nlohmann::json::parse(Calls("api/confirm.php")[0].body)["id"], 16);
}

// A changed vid re-registers the saved token with it; an unchanged one, another status or no
// saved token sends nothing.
TEST_F(QelPushTokenTest, AChangedVidReRegistersTheSavedToken)
{
    // sentVid is a JSON value so that a text and a null can be expected in one table. In the rows
    // that send nothing, sentVid and sentStatus are not read.
    struct Case
    {
        const char* what;
        std::optional<std::string> state;
        std::optional<std::string> vid;
        int status;
        bool sent;
        nlohmann::json sentVid;
        const char* sentStatus;
    };
    const std::string saved = R"({"token":"cafe","vid":"v1","vidstatus":"login"})";
    // The rows fix the meaning of the status numbers: 0 gives "register", 2 "login" and 3
    // "logout", while 4 is refused. A change of either part is enough: "v1" at status 3 is sent
    // although the vid is the saved one, because the saved status is "login".
    const Case cases[] = {
        {"a new vid at login", saved, std::string("v2"), 2, true, "v2", "login"},
        {"the same vid at logout", saved, std::string("v1"), 3, true, "v1", "logout"},
        {"no vid: sent as null", saved, std::nullopt, 3, true, nullptr, "logout"},
        {"an empty vid: sent as null", saved, std::string(""), 0, true, nullptr, "register"},
        {"the saved vid and status", saved, std::string("v1"), 2, false, nullptr, ""},
        {"status 4", saved, std::string("v2"), 4, false, nullptr, ""},
        {"no state", std::nullopt, std::string("v2"), 2, false, nullptr, ""},
        {"a state that is not JSON", std::string("{bad"), std::string("v2"), 2, false, nullptr, ""},
        {"a saved unregistration", std::string(R"({"vid":"v1"})"), std::string("v2"), 2, false, nullptr, ""},
        {"an empty token", std::string(R"({"token":"","vid":"v1"})"), std::string("v2"), 2, false, nullptr, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Reset(uikit::DeviceProfile());
        const size_t before = Calls("api/register.php").size();
        if (c.state)
            TokenSenderDelegate::savePushData(*c.state);
        // The return value says at once whether a registration was started; the calls counted
        // below must agree with it.
        EXPECT_EQ(c.sent, TokenSenderDelegate::sharedInstance().setVID(c.vid, c.status));
        PumpCalls(PushCalls() + (c.sent ? 1 : 0), c.sent ? 10 : 0.3);
        const std::vector<Call> calls = Calls("api/register.php");
        ASSERT_EQ(before + (c.sent ? 1 : 0), calls.size());
        if (!c.sent)
            continue;
        const nlohmann::json body = nlohmann::json::parse(calls.back().body);
        EXPECT_EQ(body["token"], "cafe");
        EXPECT_EQ(body["vid"], c.sentVid);
        EXPECT_EQ(body["vidstatus"], c.sentStatus);
        EXPECT_EQ(*State(), calls.back().body) << "the accepted text is kept";
    }
}

TEST_F(QelPushTokenTest, TheClassLevelVidChangeTakesLoginForAVidAndLogoutForNone)
{
    // Drops the shared instance. The state saved next has a token and a different vid, so the
    // missing instance is what makes the first setVID() fail.
    TokenSenderDelegate::resetForTesting();
    TokenSenderDelegate::savePushData(R"({"token":"cafe","vid":null,"vidstatus":"register"})");
    EXPECT_FALSE(TokenSenderDelegate::setVID(std::string("v1"))) << "no shared instance";
    TokenSenderDelegate::sharedInstance();
    ASSERT_TRUE(TokenSenderDelegate::setVID(std::string("v1")));
    ASSERT_TRUE(PumpCalls(1));
    ASSERT_TRUE(TokenSenderDelegate::setVID(std::nullopt));
    // Waiting for the first answer before the second change matters: by then the saved state says
    // "v1" and "login", and the logout is compared with that. The total of 2 includes the first
    // call.
    ASSERT_TRUE(PumpCalls(2));
    const std::vector<Call> calls = Calls("api/register.php");
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ(nlohmann::json::parse(calls[0].body)["vidstatus"], "login");
    EXPECT_EQ(nlohmann::json::parse(calls[0].body)["vid"], "v1");
    EXPECT_EQ(nlohmann::json::parse(calls[1].body)["vidstatus"], "logout");
    EXPECT_TRUE(nlohmann::json::parse(calls[1].body)["vid"].is_null());
}

// The shell's part for remote notifications: the badge zeroed, the payload to the push module.
class RemoteForwardingDelegate : public UIApplicationDelegate
{
public:
    void didReceiveRemoteNotification(UIApplication* app, const NSDictionary& userInfo) override
    {
        // Counted before the payload is passed on, so the count shows delivery alone, whatever the
        // push module makes of the payload.
        ++received;
        app->setApplicationIconBadgeNumber(0);
        Qel_hlpPushSendPromoCodeEx(userInfo);
    }
    int received = 0;
};

TEST_F(QelPushTokenTest, RemotePayloadsAreJsonTextsAndOnlyObjectsReachTheDelegate)
{
    UIApplication* app = UIApplication::sharedApplication();
    auto delegate = std::make_shared<RemoteForwardingDelegate>();
    app->setDelegate(delegate);
    // A badge other than zero at the start makes visible whether a refused payload has reset or
    // replaced it.
    app->setApplicationIconBadgeNumber(3);
    // Broken JSON, an array, a bare text and an empty text are refused before the delegate is
    // called. The second and third are valid JSON, so being parseable is not enough.
    for (const char* bad : {"{bad", "[1, 2]", "\"text\"", ""})
        EXPECT_FALSE(uikit::ReceiveRemoteNotificationPayload(bad)) << bad;
    EXPECT_EQ(delegate->received, 0);
    EXPECT_EQ(app->applicationIconBadgeNumber(), 3);

    // The system sets the payload's badge as it arrives; the shell zeroes it.
    struct BadgeSeen : RemoteForwardingDelegate
    {
        // Reads the badge before the base class zeroes it. With the payload below, 5 is seen here
        // and 0 remains afterwards.
        void didReceiveRemoteNotification(UIApplication* app, const NSDictionary& userInfo) override
        {
            arrived = app->applicationIconBadgeNumber();
            RemoteForwardingDelegate::didReceiveRemoteNotification(app, userInfo);
        }
        // No badge in this test is negative, so -1 would show that the method was not called.
        long arrived = -1;
    };
    auto seen = std::make_shared<BadgeSeen>();
    app->setDelegate(seen);
    ASSERT_TRUE(uikit::ReceiveRemoteNotificationPayload(R"({"aps":{"badge":5},"qel":{"id":"15","t":2}})"));
    EXPECT_EQ(seen->received, 1);
    EXPECT_EQ(seen->arrived, 5);
    EXPECT_EQ(app->applicationIconBadgeNumber(), 0);
    ASSERT_TRUE(PumpCalls(1));
    const nlohmann::json body = nlohmann::json::parse(Calls("api/confirm.php").at(0).body);
    EXPECT_EQ(body["id"], 15);
    EXPECT_EQ(body["type"], 2);
    // The application object is shared between tests, so the delegate is taken out before the next
    // test uses it.
    app->setDelegate(nullptr);
}
} // namespace

namespace
{
TEST(ModuleVersions, TheNoticeAndPushModulesReportTheirVersionsToTheCollector)
{
    // Both classes are registered before the collector starts, since it finds the modules through
    // the registered classes.
    Pellow::registerRuntimeClass();
    TokenSenderDelegate::registerRuntimeClass();
    ActiveUserCollectVersion versions;
    versions.startCollector();
    // value() gives the empty text for a missing key, so a module that did not report shows up as
    // a failed comparison instead of an exception.
    EXPECT_EQ(versions.versionsDic().value("qel_pellow", ""), "2.8.2");
    EXPECT_EQ(versions.versionsDic().value("qel_push", ""), "2.4.4");
}
} // namespace
