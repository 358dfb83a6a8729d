// The terms settings against the loopback gateway: what "get_config" sends, how each reply turns
// into a status and what is stored of it, and the stored file's own rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/services/QelActiveUser/ActiveUser/ActiveUser.h"
#include "platform/services/QelActiveUser/Common/ActiveUserEncryptNetwork.h"
#include "platform/services/QelActiveUser/UserAgree/AgreementData.h"
#include "platform/services/QelActiveUser/UserAgree/AgreementUtil.h"
#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/ViewControllers.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"
#include "tests/Support/TestFolders.h"
#include "tools/servers/LoopbackPlatformHost.h"

namespace
{
using nlohmann::json;

// Sets up the terms code against a loopback gateway whose "get_config" answer is the reply member.
// Requests, recorded alerts and the stored file are what the tests compare.
class AgreementUtilTest : public ::testing::Test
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
        // Recorded alerts are process-wide; one left by an earlier test would upset the counts
        // below.
        uikit::ResetShownAlerts();
        home = testfolders::TestPath("home");
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        uikit::SetHomeDirectory(home);
        uikit::SetInfoValue("QelActiveUserKey", std::string("Rk7mPq2vXc9LtB4nWz8hJs3yGd6aFe1Q"));
        uikit::SetInfoValue("QelActiveUserGateway", host.GatewayUrl());
        uikit::SetInfoValue("QelActiveUserTestGateway", host.GatewayUrl());
        // The member is read when the request arrives, so a test assigns reply first and then
        // calls getConfig.
        host.OnApi("get_config", [this](const json&) { return reply; });
    }
    void TearDown() override
    {
        ActiveUser::resetForTesting();
        NSRunLoop::mainRunLoop().reset();
    }
    // Empty both when there is no file and when its content cannot be read, so a test that needs
    // to tell the two apart checks the file itself.
    static std::optional<json> Stored() { return AgreementData::loadAgreementData(); }

    servers::LoopbackPlatformHost host;
    std::string home;
    json reply;
};

// Each reply is checked twice, for the status getConfig returns and for what is in the file
// afterwards. A notice wins over an agreement in the same reply, and a reply that gives no usable
// agreement is status 4.
TEST_F(AgreementUtilTest, RepliesGiveTheirStatusAndStoreWhatTheySay)
{
    // A complete agreement used by several cases. With show 1 it has to be stored whole, not cut
    // down to its "review_url".
    const json shown = {{"show", 1}, {"version", 3}, {"url", "https://t/a"}, {"review_url", "https://t/r"}};
    struct Case
    {
        const char* name;
        json reply;
        json expected;            // the status dictionary
        std::optional<json> file; // none: no file afterwards
    } cases[] = {
        {"a notice with an agreement is a notice, nothing stored",
         {{"notice", {{"title", "t"}, {"action", 3}}}, {"agreement", shown}},
         {{"status", 2}, {"contents", {{"notice", {{"title", "t"}, {"action", 3}}}, {"agreement", shown}}}},
         std::nullopt},
        {"a null notice is no notice",
         {{"notice", nullptr}, {"agreement", {{"show", 0}, {"review_url", "r0"}}}},
         {{"status", 0}},
         json{{"agreement", {{"review_url", "r0"}}}}},
        {"show 1 stores the reply without nulls",
         {{"agreement", shown}, {"agreement_ex", nullptr}, {"extra", {{"only", nullptr}}}},
         {{"status", 1}},
         json{{"agreement", shown}, {"extra", json::object()}}},
        {"show 0 keeps only the terms text's address",
         {{"agreement", {{"show", 0}, {"review_url", "r1"}, {"v", 1}}}},
         {{"status", 0}},
         json{{"agreement", {{"review_url", "r1"}}}}},
        {"show 0 with an extra agreement is 3, the extra not stored",
         {{"agreement", {{"show", 0}, {"review_url", "r2"}}}, {"agreement_ex", {{"url", "x"}}}},
         {{"status", 3}},
         json{{"agreement", {{"review_url", "r2"}}}}},
        {"no agreement member", {{"errno", 1}}, {{"status", 4}}, std::nullopt},
        {"a null agreement", {{"agreement", nullptr}}, {{"status", 4}}, std::nullopt},
        {"show 0 without an address cannot be read", {{"agreement", {{"show", 0}}}}, {{"status", 4}}, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this, a file stored by the previous case would still be there for the cases that
        // expect none.
        std::filesystem::remove(AgreementData::getDBFilePath());
        reply = c.reply;
        EXPECT_EQ(AgreementUtil::getConfig(), c.expected);
        EXPECT_EQ(Stored(), c.file);
    }
    // One of the replies carries errno 1, so an error number alone raises no alert; the next test
    // but one gets its alert with errno 2.
    EXPECT_TRUE(uikit::ShownAlerts().empty());
}

TEST_F(AgreementUtilTest, TheRequestBeforeAnythingIsStored)
{
    reply = {{"agreement", {{"show", 0}, {"review_url", "r"}}}};
    AgreementUtil::getConfig();
    ASSERT_EQ(host.RequestTexts().size(), 1u);
    const json request = json::parse(host.RequestTexts()[0]);
    EXPECT_EQ(request["api"], "get_config");
    EXPECT_EQ(request["platform"], "I");
    // With no version saved the request still carries the field, as 0; after
    // saveAgreementVersion(7) the next request carries 7.
    EXPECT_EQ(request["agreement_version"], 0);
    EXPECT_EQ(request["server_id"], "");
    EXPECT_FALSE(request.contains("did")) << "no device id yet";
    EXPECT_TRUE(request["timestamp"].is_number_integer());
    EXPECT_TRUE(request["timezone_offset"].is_number_integer());
    // The timestamp is sent with the time zone's offset already added, so subtracting it gives the
    // clock's Unix time. With an offset of 3600 the timestamp would be 1700003600. The difference
    // holds whatever zone the test machine uses.
    EXPECT_EQ(request["timestamp"].get<long long>() - request["timezone_offset"].get<long long>(), 1700000000);
    EXPECT_TRUE(request.contains("appid")) << "the common fields";

    AgreementUtil::saveAgreementVersion(7);
    AgreementUtil::getConfig();
    EXPECT_EQ(json::parse(host.RequestTexts().back())["agreement_version"], 7);
}

TEST_F(AgreementUtilTest, NoReplyIsFourAndAnUnknownAppIsReportedButStillRead)
{
    // Nothing is expected to listen there, so the call ends without a reply: status 4, and no file
    // is created.
    uikit::SetInfoValue("QelActiveUserGateway", std::string("https://127.0.0.1:1/gateway.php"));
    EXPECT_EQ(AgreementUtil::getConfig(), (json{{"status", 4}}));
    EXPECT_FALSE(AgreementData::checkDBFile());

    uikit::SetInfoValue("QelActiveUserGateway", host.GatewayUrl());
    // Errno 2 brings up the alert, yet the agreement in the same reply still decides the status,
    // here 1.
    reply = {{"errno", 2}, {"agreement", {{"show", 1}, {"version", 1}}}};
    EXPECT_EQ(AgreementUtil::getConfig(), (json{{"status", 1}}));
    const std::vector<RecordedAlert> alerts = uikit::ShownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "");
    EXPECT_EQ(alerts[0].message, "Invalid AppID!! UserAgreement Error!!");
    EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{"OK"});
}

TEST_F(AgreementUtilTest, TheGatewaysScriptedTermsReplies)
{
    using Config = servers::LoopbackPlatformHost::TermsConfig;
    struct Case
    {
        Config::Kind kind;
        int status;
        // Only the unknown application raises an alert, and its agreement still counts as shown,
        // which is why its status equals that of Show.
        size_t alerts;
    } cases[] = {{Config::Show, 1, 0},
                 {Config::Hide, 0, 0},
                 {Config::Extra, 3, 0},
                 {Config::Notice, 2, 0},
                 {Config::UnknownApp, 1, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Cleared for each case, so the count below belongs to this reply alone.
        uikit::ResetShownAlerts();
        Config config;
        config.kind = c.kind;
        host.SetTermsConfig(config);
        EXPECT_EQ(AgreementUtil::getConfig()["status"], c.status);
        EXPECT_EQ(uikit::ShownAlerts().size(), c.alerts);
    }
    // The file is not removed between cases. The last one, UnknownApp, is a shown agreement and
    // stores its full content with the "url", which replies with show 0 do not keep.
    EXPECT_EQ(Stored()->at("agreement").at("url"), host.Http().Url("/terms/agreement")) << "the last shown reply";
}

TEST_F(AgreementUtilTest, AnUnwritableValueKeepsTheOldFile)
{
    ASSERT_TRUE(AgreementData::saveAgreementData({{"agreement", {{"show", 1}}}}));
    // Nulls are dropped from dictionaries but stay inside lists, so this value still holds one and
    // cannot be written. The save returns false and the earlier file must remain complete.
    EXPECT_FALSE(AgreementData::saveAgreementData({{"list", {1, nullptr}}}));
    EXPECT_EQ(Stored(), (json{{"agreement", {{"show", 1}}}}));

    std::filesystem::create_directories(home + "/Documents");
    // A damaged file reads as nothing stored instead of raising an error.
    std::ofstream(AgreementData::getDBFilePath()) << "{broken";
    EXPECT_FALSE(Stored());
}

TEST_F(AgreementUtilTest, CleaningCopiesAndLeavesTheInputAlone)
{
    // Covers nulls at three depths of nested dictionaries and one inside a list. "d" loses its
    // only member and stays as an empty object, while the null in "f" is kept, so the list's
    // length and positions do not shift.
    const json input = {{"a", nullptr}, {"b", {{"c", nullptr}, {"d", {{"e", nullptr}}}}}, {"f", {1, nullptr}}};
    EXPECT_EQ(AgreementData::checkInvalidDictionary(input),
              (json{{"b", {{"d", json::object()}}}, {"f", {1, nullptr}}}));
    EXPECT_EQ(input["a"], nullptr);
}

// Goes through the agreement flag with its version, then the sent flag, then the reset that clears
// both stored files.
TEST_F(AgreementUtilTest, FlagsAndReset)
{
    NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
    EXPECT_FALSE(AgreementUtil::checkAgreement());
    // One call records the version and also sets the flag that checkAgreement reads.
    AgreementUtil::saveAgreementVersion(4);
    EXPECT_TRUE(AgreementUtil::checkAgreement());
    EXPECT_EQ(defaults.objectForKey("agreement_version")->integer, 4);
    AgreementUtil::removeAgreementUIConfirm();
    ASSERT_TRUE(defaults.objectForKey("agreement")) << "kept, with the value false";
    EXPECT_FALSE(AgreementUtil::checkAgreement());
    // Unlike the flag, which stays as false, the version is removed entirely.
    EXPECT_FALSE(defaults.objectForKey("agreement_version"));

    AgreementUtil::saveAgreementSend();
    EXPECT_TRUE(AgreementUtil::isSendAgreement());
    EXPECT_TRUE(defaults.objectForKey("ActiveUserID"));
    AgreementUtil::removeAgreementSend();
    EXPECT_FALSE(AgreementUtil::isSendAgreement());

    // With no files there the reset has nothing to remove and must simply return.
    AgreementData::resetAgreementData(); // neither file there
    ASSERT_TRUE(AgreementData::saveAgreementData({{"agreement", {{"show", 1}}}}));
    // Stands in for the recorder's session file. Saving the agreement just before has already
    // created the Documents folder, without which this stream could not open its file.
    std::ofstream(home + "/Documents/AUSessionData.plist") << "{}";
    AgreementData::resetAgreementData();
    EXPECT_FALSE(AgreementData::checkDBFile());
    EXPECT_FALSE(std::filesystem::exists(home + "/Documents/AUSessionData.plist"));
}
} // namespace
