// The active-user module in the running player: the app's "Info.json" names the module key, the
// loopback gateway (https, under the test CA) and the CA bundle; the module starts as the account manager starts it. An
// empty store registers once with "download", and a second start sends nothing; a reply with its authkey upper-cased is
// not taken. Two sessions 11 s apart report the first one with "session_log".
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/QelActiveUser/ActiveUser/ActiveUser.h"
#include "platform/services/QelActiveUser/QelActiveUserPlugin.h"
#include "platform/services/QelActiveUser/DownloadCheck/QelDownloadCheck.h"
#include "platform/services/QelActiveUser/Session/ActiveUserSession.h"
#include "platform/services/QelCommonModule/QelCrypto.h"
#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tools/servers/LoopbackPlatformHost.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace
{
// The module key as the app ships it.
const char kKey[] = "Rk7mPq2vXc9LtB4nWz8hJs3yGd6aFe1Q";
const char kDid[] = "4711042";
// What the download check keeps in the user defaults.
const char* const kStoredKeys[] = {"did_value", "appVersion", "downloadCheck", "compareData"};
using servers::LoopbackPlatformHost;

class ActiveUserInPlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The gateway over https, its certificate signed by the test CA that the app's CA bundle
        // setting names.
        ASSERT_FALSE(servers::LoopbackHttpHost::TestCaBundlePath().empty());
        s_Host = new LoopbackPlatformHost(servers::LoopbackHttpHost::Transport::HttpsCaSigned);
        const auto deviceId = [](const nlohmann::json&) {
            return nlohmann::json{{"errno", 0}, {"error", "OK"}, {"did", kDid}};
        };
        s_Host->OnApi("download", deviceId);
        s_Host->OnApi("get_did", deviceId);
        s_Host->OnApi("session_log", [](const nlohmann::json&) {
            return nlohmann::json{{"errno", 0}, {"error", "OK"}};
        });
        accept::DeviceOptions device;
        device.infoTexts = {{"QelActiveUserKey", kKey},
                            {"QelActiveUserGateway", s_Host->GatewayUrl()},
                            {"QelActiveUserTestGateway", s_Host->GatewayUrl()},
                            {"TLSCABundle", servers::LoopbackHttpHost::TestCaBundlePath()}};
        ASSERT_TRUE(accept::LaunchPlayer(device));
        // The first launch on an empty store: the module started as the game's account manager
        // starts it (this build has the probe scene, not the game's login).
        Qel_ActiveUserStart();
        ASSERT_TRUE(accept::RunPassesUntil([] { return ActiveUser::getDIDString() == kDid; }));
        // The module's work queue stores the launch's keys after the device id is known: wait for
        // them, not for a moment.
        ASSERT_TRUE(accept::RunPassesUntil([] {
            for (const char* key : kStoredKeys)
                if (!NSUserDefaults::standardUserDefaults().objectForKey(key))
                    return false;
            return true;
        }));
        s_FirstLaunch = Requests();
        for (const char* key : kStoredKeys)
            s_FirstStore.push_back(NSUserDefaults::standardUserDefaults().objectForKey(key));
    }
    static void TearDownTestSuite()
    {
        ActiveUser::resetForTesting();
        delete s_Host;
        s_Host = nullptr;
    }
    void SetUp() override { ASSERT_NE(s_Host, nullptr); }
    void TearDown() override { s_Host->SetFault(LoopbackPlatformHost::Fault::None); }

    // The module's requests but the terms configuration's, which every start sends first.
    static std::vector<nlohmann::json> Requests()
    {
        std::vector<nlohmann::json> out;
        for (const std::string& text : s_Host->RequestTexts())
            if (nlohmann::json request = nlohmann::json::parse(text); request["api"] != "get_config")
                out.push_back(std::move(request));
        return out;
    }
    // The module as the next launch finds it: a fresh object, started as the player starts it.
    static void Relaunch()
    {
        ActiveUser::resetForTesting();
        Qel_ActiveUserStart();
    }
    static void StoreDid(const std::string& did)
    {
        NSUserDefaults::standardUserDefaults().setObject(
            DefaultsValue::String(*QelAESCrypt::QelAES256EncryptTextWithKey(did, kKey)), "did_value");
    }
    static nlohmann::json SessionFile()
    {
        auto text = uikit::ReadWholeFile(ActiveUserSessionData::getDBFilePath());
        return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    }
    static void Post(const char* name) { NSNotificationCenter::defaultCenter().postNotificationName(name, nullptr); }

    static LoopbackPlatformHost* s_Host;
    static std::vector<nlohmann::json> s_FirstLaunch;
    static std::vector<std::optional<DefaultsValue>> s_FirstStore; // kStoredKeys after the first launch
};
std::vector<std::optional<DefaultsValue>> ActiveUserInPlayer::s_FirstStore;
LoopbackPlatformHost* ActiveUserInPlayer::s_Host = nullptr;
std::vector<nlohmann::json> ActiveUserInPlayer::s_FirstLaunch;

TEST_F(ActiveUserInPlayer, FirstLaunchRegistersOnceAndTheNextSendsNothing)
{
    ASSERT_EQ(s_FirstLaunch.size(), 1u);
    const nlohmann::json& download = s_FirstLaunch[0];
    EXPECT_EQ(download["api"], "download");
    EXPECT_EQ(download["platform"], "I");
    EXPECT_FALSE(download.contains("did"));
    EXPECT_EQ(download["versions"]["qel_activeuser"], "2.4.4");
    const std::vector<LoopbackPlatformHost::Envelope> envelopes = s_Host->Envelopes();
    ASSERT_FALSE(envelopes.empty());
    EXPECT_TRUE(envelopes[0].verified) << "the host decrypted it and its digest matched";

    const std::optional<DefaultsValue>& check = s_FirstStore[2];
    ASSERT_TRUE(check);
    EXPECT_NE(check->integer, 0) << "true";
    const std::optional<DefaultsValue>& stored = s_FirstStore[0];
    ASSERT_TRUE(stored);
    EXPECT_EQ(QelAESCrypt::QelAES256DecryptTextWithKey(stored->text, kKey), std::optional<std::string>(kDid));
    ASSERT_TRUE(s_FirstStore[1] && s_FirstStore[3]);

    // Whatever the other cases left, the store is as the first launch left it.
    NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
    for (size_t i = 0; i < std::size(kStoredKeys); ++i)
        defaults.setObject(*s_FirstStore[i], kStoredKeys[i]);

    const size_t before = Requests().size();
    Relaunch();
    ASSERT_TRUE(accept::RunPassesUntil([] { return ActiveUser::getDIDString() == kDid; }));
    ActiveUser::shared().workQueue().waitUntilAllOperationsAreFinished();
    EXPECT_EQ(Requests().size(), before) << "a second launch sends nothing";
    EXPECT_EQ(ActiveUser::getDIDString(), kDid);
}

TEST_F(ActiveUserInPlayer, AReplyWithAnUpperCaseAuthkeyIsNotTaken)
{
    NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
    for (const char* key : kStoredKeys)
        defaults.removeObjectForKey(key);
    s_Host->SetFault(LoopbackPlatformHost::Fault::UpperCaseAuthkey);
    std::atomic<int> failures{0};
    int observer = 0;
    NSNotificationCenter::defaultCenter().addObserver(&observer, "getDIDFailNotification", nullptr,
                                                      [&](const NSNotification&) { ++failures; });
    const size_t before = s_Host->Envelopes().size();
    Relaunch();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return failures.load() > 0; }));
    ActiveUser::shared().workQueue().waitUntilAllOperationsAreFinished();
    NSNotificationCenter::defaultCenter().removeObserver(&observer);
    EXPECT_GT(s_Host->Envelopes().size(), before);
    EXPECT_FALSE(defaults.objectForKey("did_value")) << "nothing taken";
    EXPECT_FALSE(defaults.objectForKey("downloadCheck"));
    std::atomic<long long> code{0};
    std::atomic<bool> answered{false};
    ActiveUser::shared().getDIDWithCompletionHandler([&](const std::string&, long long c, const std::string&) {
        code = c;
        answered = true;
    });
    ActiveUser::shared().workQueue().waitUntilAllOperationsAreFinished();
    ASSERT_TRUE(answered.load());
    EXPECT_EQ(code.load(), -100);
}

TEST_F(ActiveUserInPlayer, TwoSessionsElevenSecondsApartReportTheFirst)
{
    StoreDid(kDid);
    std::error_code ignored;
    std::filesystem::remove(ActiveUserSessionData::getDBFilePath(), ignored);
    ActiveUserSession::setSessionConfigMaxNumber(1);
    ActiveUserSession::setSessionConfigMaxTime(0);
    uikit::VirtualClock* clock = uikit::GetVirtualClock();
    ASSERT_NE(clock, nullptr) << "the player runs on the virtual clock";
    Relaunch();
    ActiveUser::shared().workQueue().waitUntilAllOperationsAreFinished();
    clock->advance(5);
    Post("UIApplicationDidEnterBackgroundNotification");
    ASSERT_TRUE(accept::RunPassesUntil([] { return SessionFile().is_object(); }));
    const nlohmann::json first = SessionFile();
    ASSERT_EQ(first["sessions"].size(), 1u);
    EXPECT_EQ(first["did"], kDid);

    const size_t before = Requests().size();
    clock->advance(11);
    Post("UIApplicationWillEnterForegroundNotification");
    ASSERT_TRUE(accept::RunPassesUntil([&] { return Requests().size() > before; }));
    ASSERT_TRUE(accept::RunPassesUntil([] { return !ActiveUserSessionData::checkDBFile(); }))
        << "errno 0 removes the file";
    const std::vector<nlohmann::json> requests = Requests();
    ASSERT_EQ(requests.size(), before + 1) << "one report";
    const nlohmann::json& report = requests.back();
    EXPECT_EQ(report["api"], "session_log");
    EXPECT_EQ(report["did"], kDid);
    EXPECT_EQ(report["sessions"], first["sessions"]);
    EXPECT_TRUE(report.contains("appid"));
    EXPECT_EQ(report["vid"], "");

    clock->advance(3);
    Post("UIApplicationDidEnterBackgroundNotification");
    ASSERT_TRUE(accept::RunPassesUntil([] { return SessionFile().is_object(); }));
    const nlohmann::json next = SessionFile();
    ASSERT_EQ(next["sessions"].size(), 1u) << "only the new entry";
    EXPECT_EQ(next["did"], kDid);
    EXPECT_NE(next["sessions"][0]["start"], first["sessions"][0]["start"]);
    EXPECT_EQ(next.size(), 2u) << "the entry and the did";
}
} // namespace
