// The active-user module against the loopback gateway: the download decision, the device id for
// other modules, the session recorder on the virtual clock, and the object's start-up.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/services/QelActiveUser/ActiveUser/ActiveUser.h"
#include "platform/services/QelActiveUser/QelActiveUserPlugin.h"
#include "platform/services/QelActiveUser/Common/ActiveUserEncryptNetwork.h"
#include "platform/services/QelActiveUser/DownloadCheck/QelDownloadCheck.h"
#include "platform/services/QelActiveUser/Session/ActiveUserSession.h"
#include "platform/services/QelCommonModule/QelCrypto.h"
#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"
#include "tests/Support/TestFolders.h"
#include "tools/servers/LoopbackPlatformHost.h"

namespace
{
const char kKey[] = "Rk7mPq2vXc9LtB4nWz8hJs3yGd6aFe1Q";

class ActiveUserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ActiveUser::resetForTesting();
        uikit::SetClock(std::make_shared<uikit::VirtualClock>());
        qel::SetUnixTimeNow(1700000000);
        uikit::OpenUserDefaults("");
        uikit::ClearUserDefaults();
        uikit::SetDeviceProfile(uikit::DeviceProfile());
        home = testfolders::TestPath("home");
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        uikit::SetHomeDirectory(home);
        uikit::SetInfoValue("CFBundleVersion", std::string("1.0"));
        uikit::SetInfoValue("QelActiveUserKey", std::string(kKey));
        uikit::SetInfoValue("QelActiveUserGateway", host.GatewayUrl());
        uikit::SetInfoValue("QelActiveUserTestGateway", host.GatewayUrl());
        host.OnApi("download", [this](const nlohmann::json&) { return downloadReply; });
        host.OnApi("get_did", [this](const nlohmann::json&) { return downloadReply; });
        host.OnApi("update_did", [](const nlohmann::json&) { return nlohmann::json{{"errno", 0}, {"error", "OK"}}; });
        host.OnApi("session_log", [this](const nlohmann::json&) { return sessionReply; });
    }
    void TearDown() override
    {
        ActiveUser::resetForTesting();
        NSRunLoop::mainRunLoop().reset();
    }
    std::vector<nlohmann::json> Requests() const
    {
        std::vector<nlohmann::json> out;
        for (const std::string& text : host.RequestTexts())
            out.push_back(nlohmann::json::parse(text));
        return out;
    }
    static void StoreDid(const std::string& did)
    {
        NSUserDefaults::standardUserDefaults().setObject(
            DefaultsValue::String(*QelAESCrypt::QelAES256EncryptTextWithKey(did, kKey)), "did_value");
    }
    static nlohmann::json SessionFile()
    {
        auto text = uikit::ReadWholeFile(ActiveUserSessionData::getDBFilePath());
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    static void Advance(double seconds) { uikit::GetVirtualClock()->advance(seconds); }

    servers::LoopbackPlatformHost host;
    std::string home;
    nlohmann::json downloadReply = {{"errno", 0}, {"error", "OK"}, {"did", "123456"}};
    nlohmann::json sessionReply = {{"errno", 0}, {"error", "OK"}};
};

TEST_F(ActiveUserTest, FreshInstallationRegistersAndAnUnchangedOneSendsNothing)
{
    QelDownloadCheck first(std::nullopt, false);
    first.processDownloadCheck();
    auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["api"], "download");
    EXPECT_EQ(requests[0]["platform"], "I");
    EXPECT_FALSE(requests[0].contains("did"));
    EXPECT_FALSE(requests[0].contains("market"));
    EXPECT_EQ(requests[0]["versions"]["qel_activeuser"], "2.4.4");
    EXPECT_EQ(first.errorCode(), 0);
    for (const char* key : {"did_value", "appVersion", "downloadCheck", "compareData"})
        EXPECT_TRUE(NSUserDefaults::standardUserDefaults().objectForKey(key)) << key;
    EXPECT_EQ(QelDownloadCheck::didStringFromPlist(), "123456");
    EXPECT_NE(NSUserDefaults::standardUserDefaults().objectForKey("did_value")->text, "123456") << "stored encrypted";

    QelDownloadCheck second(std::nullopt, false);
    second.processDownloadCheck();
    EXPECT_EQ(host.RequestTexts().size(), 1u);
    EXPECT_EQ(second.didString(), "123456");
    EXPECT_EQ(second.errorCode(), 0);
    EXPECT_EQ(second.errorString(), "OK");

    // A changed vendor id sends "update_did" and rewrites "compareData" even when it fails.
    uikit::DeviceProfile changed;
    changed.vendorId = "00000000-0000-0000-0000-000000000001";
    uikit::SetDeviceProfile(changed);
    host.SetFault(servers::LoopbackPlatformHost::Fault::NotFound);
    QelDownloadCheck third(std::nullopt, false);
    third.processDownloadCheck();
    requests = Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1]["api"], "update_did");
    EXPECT_EQ(requests[1]["did"], "123456");
    EXPECT_EQ(third.errorCode(), -104);
    EXPECT_FALSE(third.isDeviceInformationChanged());
}

TEST_F(ActiveUserTest, ReplyFaultsGiveTheirCodes)
{
    struct Case
    {
        const char* name;
        nlohmann::json reply;
        std::optional<long long> code;
        std::string text;
    };
    const Case cases[] = {
        {"did as a number", {{"errno", 0}, {"error", "OK"}, {"did", 42}}, -101, "Server Data Error"},
        {"errno as text", {{"errno", "0"}, {"did", "1"}}, -101, "Server Data Error"},
        {"server errno", {{"errno", 7}, {"error", "busy"}}, 7, "busy"},
        {"no errno", {{"did", "1"}}, std::nullopt, ""},
    };
    for (const Case& c : cases)
    {
        downloadReply = c.reply;
        QelDownloadCheck check(std::nullopt, false);
        check.processDownloadCheck();
        EXPECT_EQ(check.errorCode(), c.code) << c.name;
        EXPECT_EQ(check.errorString(), c.text) << c.name;
        EXPECT_FALSE(QelDownloadCheck::didStringFromPlist()) << c.name;
    }
    // A stored id with a letter counts as none: "get_did" goes out once registered.
    NSUserDefaults::standardUserDefaults().setObject(DefaultsValue::Int(1), "downloadCheck");
    NSUserDefaults::standardUserDefaults().setObject(DefaultsValue::String("1.0"), "appVersion");
    StoreDid("12a4");
    downloadReply = {{"errno", 0},
                     {"error", "OK"},
                     {"did", "77"},
                     {"config", {{"session_max_num", -3}, {"session_max_time", 100000}}}};
    QelDownloadCheck check(std::nullopt, false);
    check.processDownloadCheck();
    EXPECT_EQ(Requests().back()["api"], "get_did");
    EXPECT_EQ(QelDownloadCheck::didStringFromPlist(), "77");
    EXPECT_EQ(ActiveUserSession::sessionConfigMaxNumber(), 1);
    EXPECT_EQ(ActiveUserSession::sessionConfigMaxTime(), 0);
}

TEST_F(ActiveUserTest, DeviceIdForOtherModulesAnswersOnce)
{
    struct Answer
    {
        std::string did;
        long long code = 0;
        std::string text;
        int calls = 0;
    };
    const auto ask = [](ActiveUser& user) {
        auto answer = std::make_shared<Answer>();
        user.getDIDWithCompletionHandler([answer](const std::string& did, long long code, const std::string& text) {
            answer->did = did, answer->code = code, answer->text = text, ++answer->calls;
        });
        user.workQueue().waitUntilAllOperationsAreFinished();
        return *answer;
    };
    downloadReply = {{"error", "no errno"}};
    Answer before = ask(ActiveUser::sharedObject());
    EXPECT_EQ(before.calls, 1);
    EXPECT_EQ(before.did, "0");
    EXPECT_EQ(before.code, -105);
    EXPECT_EQ(before.text, "Need StartSession");
    EXPECT_EQ(ActiveUser::getDIDString(), "0");

    host.SetFault(servers::LoopbackPlatformHost::Fault::Silence);
    uikit::SetInfoValue("QelActiveUserGateway", std::string("http://127.0.0.1:1/gateway.php"));
    Answer silent = ask(ActiveUser::sharedObject());
    EXPECT_EQ(silent.code, -100);

    StoreDid("987");
    const size_t sent = host.RequestTexts().size();
    Answer stored = ask(ActiveUser::sharedObject());
    EXPECT_EQ(stored.calls, 1);
    EXPECT_EQ(stored.did, "987");
    EXPECT_EQ(stored.code, 0);
    EXPECT_EQ(host.RequestTexts().size(), sent) << "a stored id needs no request";
}

TEST_F(ActiveUserTest, NoErrnoAfterTheSessionStartedIsGetDIDError)
{
    NSUserDefaults::standardUserDefaults().setObject(DefaultsValue::Int(1), "downloadCheck");
    NSUserDefaults::standardUserDefaults().setObject(DefaultsValue::String("1.0"), "appVersion");
    downloadReply = {{"error", "no errno"}};
    ActiveUser& user = ActiveUser::sharedObject();
    user.startSession();
    int calls = 0;
    long long code = 0;
    user.getDIDWithCompletionHandler([&](const std::string&, long long c, const std::string& text) {
        ++calls, code = c;
        EXPECT_EQ(text, "Get DID Error");
    });
    user.workQueue().waitUntilAllOperationsAreFinished();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(code, -1);
}

TEST_F(ActiveUserTest, SessionsContinueWithinTenSecondsAndReportAfter)
{
    StoreDid("555");
    ActiveUserSession session(false);
    session.sessionStartResumeProcess();
    Advance(20);
    session.sessionPauseProcess();
    nlohmann::json file = SessionFile();
    ASSERT_EQ(file["sessions"].size(), 1u);
    EXPECT_EQ(file["sessions"][0]["length"], 20);
    EXPECT_EQ(file["did"], "555");
    struct stat info
    {
    };
    ASSERT_EQ(::stat(ActiveUserSessionData::getDBFilePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    Advance(10);
    session.sessionStartResumeProcess(); // continues: no report, no new entry
    EXPECT_TRUE(host.RequestTexts().empty());
    Advance(5);
    session.sessionPauseProcess();
    file = SessionFile();
    ASSERT_EQ(file["sessions"].size(), 1u);
    EXPECT_EQ(file["sessions"][0]["length"], 35);

    Advance(11);
    sessionReply = {{"errno", 0}, {"config", {{"session_max_num", 50}, {"session_max_time", 100000}}}};
    session.sessionStartResumeProcess(); // a new session: no limits stored, so it reports
    auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["api"], "session_log");
    EXPECT_EQ(requests[0]["did"], "555");
    EXPECT_EQ(requests[0]["vid"], "");
    ASSERT_EQ(requests[0]["sessions"].size(), 1u);
    EXPECT_EQ(requests[0]["sessions"][0]["start"], 1700000000);
    EXPECT_FALSE(ActiveUserSessionData::checkDBFile()) << "errno 0 removes the file";
    EXPECT_EQ(ActiveUserSession::sessionConfigMaxNumber(), 1);
    EXPECT_EQ(ActiveUserSession::sessionConfigMaxTime(), 0);
    Advance(3);
    session.sessionPauseProcess();
    file = SessionFile();
    EXPECT_EQ(file, (nlohmann::json{{"did", "555"}, {"sessions", {{{"start", 1700000046}, {"length", 3}}}}}));
}

TEST_F(ActiveUserTest, CountLimitReportsAtTheFifthEntryAndAFileWithoutDidIsDiscarded)
{
    uikit::WriteFileAtomically(ActiveUserSessionData::getDBFilePath(), R"({"sessions":[{"start":1,"length":1}]})");
    ActiveUserSession::setSessionConfigMaxNumber(5);
    ActiveUserSession::setSessionConfigMaxTime(86400);
    StoreDid("555");
    ActiveUserSession session(false);
    for (int i = 0; i < 5; ++i)
    {
        session.sessionStartResumeProcess();
        Advance(1);
        session.sessionPauseProcess();
        Advance(20);
    }
    EXPECT_TRUE(host.RequestTexts().empty());
    ASSERT_EQ(SessionFile()["sessions"].size(), 5u) << "the entry without a did went with its file";
    session.sessionStartResumeProcess();
    auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["sessions"].size(), 5u);
}

TEST_F(ActiveUserTest, StartingRunsTheCheckOnceAndTheTimerKeepsTheSessionOpen)
{
    static std::atomic<int> successes{0};
    successes = 0;
    ActiveUser::activeUserCB([](int result) {
        if (result == 0)
            ++successes;
    });
    Qel_ActiveUserStart();
    Qel_ActiveUserStart();
    ActiveUser& user = ActiveUser::sharedObject();
    user.workQueue().waitUntilAllOperationsAreFinished();
    GlobalDispatchQueue().waitUntilAllOperationsAreFinished();
    EXPECT_TRUE(user.isStartSession());
    std::vector<std::string> apis;
    for (const nlohmann::json& request : Requests())
        apis.push_back(request["api"]);
    // The download check runs on the work queue, so only the counts are fixed.
    std::sort(apis.begin(), apis.end());
    EXPECT_EQ(apis, (std::vector<std::string>{"download", "get_config", "get_config"}))
        << "each start asks for the terms; the second check finds the id stored";
    EXPECT_EQ(ActiveUser::getDIDString(), "123456");
    ASSERT_NE(user.refreshTimer(), nullptr);
    EXPECT_EQ(user.refreshTimer()->timeInterval(), 30.0);

    NSRunLoop::mainRunLoop().runUntil(uikit::GetClock().now() + 30.5);
    EXPECT_GE(successes.load(), 2);
    nlohmann::json file = SessionFile();
    ASSERT_TRUE(file.contains("sessions")) << "the timer's pause step wrote the file";
    EXPECT_EQ(file["sessions"].back()["length"], 30);

    NSNotificationCenter::defaultCenter().postNotificationName("UIApplicationDidEnterBackgroundNotification", nullptr);
    EXPECT_EQ(user.refreshTimer(), nullptr);
    NSNotificationCenter::defaultCenter().postNotificationName("UIApplicationWillEnterForegroundNotification", nullptr);
    EXPECT_NE(user.refreshTimer(), nullptr);
}
} // namespace
