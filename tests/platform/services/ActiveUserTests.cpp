// The active-user module against the loopback gateway: the download decision, the device id for
// other modules, the session recorder on the virtual clock, and the object's start-up.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/services/QelActiveUser/ActiveUser/ActiveUser.h"
#include "platform/services/QelActiveUser/QelActiveUserPlugin.h"
#include "platform/services/QelActiveUser/Common/ActiveUserEncryptNetwork.h"
#include "platform/services/QelActiveUser/DownloadCheck/QelDownloadCheck.h"
#include "platform/services/QelActiveUser/Session/ActiveUserSession.h"
#include "platform/services/QelActiveUser/UserAgree/AgreementData.h"
#include "platform/services/QelCommonModule/QelCommonData.h"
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
// The fixture publishes this as the module key and StoreDid encrypts with it, so an id stored by a
// test can be decrypted by the module. AES-256 takes 32 bytes, the length of this text.
const char kKey[] = "Rk7mPq2vXc9LtB4nWz8hJs3yGd6aFe1Q";

// Gives each test a loopback gateway, an empty home folder, cleared user defaults and a clock that
// moves only when told. Tests steer the gateway by assigning the reply members and read back what
// was sent through Requests.
class ActiveUserTest : public ::testing::Test
{
protected:
    // The clock, defaults, device profile, info values and home folder are process-wide, so each
    // is set again here; otherwise an id or a limit stored by one test would change which request
    // the next one sends.
    void SetUp() override
    {
        ActiveUser::resetForTesting();
        uikit::SetClock(std::make_shared<uikit::VirtualClock>());
        qel::SetUnixTimeNow(1700000000);
        uikit::OpenUserDefaults("");
        uikit::ClearUserDefaults();
        uikit::SetDeviceProfile(uikit::DeviceProfile());
        home = testfolders::TestPath("home");
        // Removing the folder first drops a session file left by an earlier test, which the
        // recorder would otherwise read and continue or report.
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        uikit::SetHomeDirectory(home);
        uikit::SetInfoValue("CFBundleVersion", std::string("1.0"));
        uikit::SetInfoValue("QelActiveUserKey", std::string(kKey));
        uikit::SetInfoValue("QelActiveUserGateway", host.GatewayUrl());
        uikit::SetInfoValue("QelActiveUserTestGateway", host.GatewayUrl());
        // The handlers read the reply member when a request arrives, so a test can assign a new
        // reply at any point before the call it concerns. "download" and "get_did" share one
        // reply.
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
    // Gives the requests in the order the host recorded them. A text that is not JSON makes parse
    // throw, which fails the test.
    std::vector<nlohmann::json> Requests() const
    {
        std::vector<nlohmann::json> out;
        for (const std::string& text : host.RequestTexts())
            out.push_back(nlohmann::json::parse(text));
        return out;
    }
    // Writes the id the way the module keeps it, as encrypted text under "did_value". It encrypts
    // with kKey whatever "QelActiveUserKey" holds at that moment, which the key-change test relies
    // on.
    static void StoreDid(const std::string& did)
    {
        NSUserDefaults::standardUserDefaults().setObject(
            DefaultsValue::String(*QelAESCrypt::QelAES256EncryptTextWithKey(did, kKey)), "did_value");
    }
    // Gives the file's exact bytes, for tests that check key order and spacing. A missing file
    // gives "(none)", so a comparison fails with a readable text.
    static std::string SessionFileText()
    {
        return uikit::ReadWholeFile(ActiveUserSessionData::getDBFilePath()).value_or("(none)");
    }
    // Gives the parsed content, where layout no longer matters; a missing file gives a null value,
    // which has no "sessions".
    static nlohmann::json SessionFile()
    {
        auto text = uikit::ReadWholeFile(ActiveUserSessionData::getDBFilePath());
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    // Moves the virtual clock, and the Unix time that starts at 1700000000 moves with it: after
    // steps of 20, 10, 5 and 11 seconds a new session starts at 1700000046.
    static void Advance(double seconds) { uikit::GetVirtualClock()->advance(seconds); }

    servers::LoopbackPlatformHost host;
    std::string home;
    nlohmann::json downloadReply = {{"errno", 0}, {"error", "OK"}, {"did", "123456"}};
    nlohmann::json sessionReply = {{"errno", 0}, {"error", "OK"}};
};

// Runs three checks over the same defaults. The first finds nothing stored and registers, the
// second finds everything unchanged, and the third finds a different device.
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
    // These four entries are what a successful registration leaves behind, and with them in place
    // the second check has nothing to send.
    for (const char* key : {"did_value", "appVersion", "downloadCheck", "compareData"})
        EXPECT_TRUE(NSUserDefaults::standardUserDefaults().objectForKey(key)) << key;
    EXPECT_EQ(QelDownloadCheck::didStringFromPlist(), "123456");
    EXPECT_NE(NSUserDefaults::standardUserDefaults().objectForKey("did_value")->text, "123456") << "stored encrypted";

    QelDownloadCheck second(std::nullopt, false);
    second.processDownloadCheck();
    // The count is still the one request from the first check; the id, code 0 and "OK" are
    // available without asking the gateway.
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
    // The failed request shows up as -104 while the stored id stays in use, as the request's "did"
    // above shows.
    EXPECT_EQ(third.errorCode(), -104);
    // False straight after the failure, because the comparison already finds the new vendor id in
    // "compareData".
    EXPECT_FALSE(third.isDeviceInformationChanged());
}

// A malformed reply gives the module's own -101, a server "errno" passes through with its text,
// and a reply without "errno" leaves the code unset, which differs from 0.
TEST_F(ActiveUserTest, ReplyFaultsGiveTheirCodes)
{
    struct Case
    {
        const char* name;
        nlohmann::json reply;
        // An empty optional means no code was set at all, so a check that reported 0 here would
        // fail the comparison.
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
        // No faulty reply may leave an id behind, even the last one, whose "did" is well formed.
        // This also lets the next case start without a stored id.
        EXPECT_FALSE(QelDownloadCheck::didStringFromPlist()) << c.name;
    }
    // A stored id with a letter counts as none: "get_did" goes out once registered.
    NSUserDefaults::standardUserDefaults().setObject(DefaultsValue::Int(1), "downloadCheck");
    // Together with "downloadCheck", a version equal to the fixture's "CFBundleVersion" makes the
    // installation count as registered, so the check asks for an id instead of registering again.
    NSUserDefaults::standardUserDefaults().setObject(DefaultsValue::String("1.0"), "appVersion");
    // The text decrypts properly; it is the letter in it that makes the id unusable.
    StoreDid("12a4");
    downloadReply = {{"errno", 0},
                     {"error", "OK"},
                     {"did", "77"},
                     {"config", {{"session_max_num", -3}, {"session_max_time", 100000}}}};
    QelDownloadCheck check(std::nullopt, false);
    check.processDownloadCheck();
    EXPECT_EQ(Requests().back()["api"], "get_did");
    EXPECT_EQ(QelDownloadCheck::didStringFromPlist(), "77");
    // Limits out of range do not come back as sent: the count -3 reads as 1 and the time 100000
    // reads as 0.
    EXPECT_EQ(ActiveUserSession::sessionConfigMaxNumber(), 1);
    EXPECT_EQ(ActiveUserSession::sessionConfigMaxTime(), 0);
}

// Asks for the id three times: with a reply that lacks "errno", with no reply at all, and with an
// id already stored. The handler has to be called exactly once per request, which is why the
// answer counts its calls.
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
        // The handler shares ownership of the answer, so it has somewhere to write even if it is
        // kept or run after this lambda has returned.
        auto answer = std::make_shared<Answer>();
        user.getDIDWithCompletionHandler([answer](const std::string& did, long long code, const std::string& text) {
            answer->did = did, answer->code = code, answer->text = text, ++answer->calls;
        });
        // The answer is delivered through the work queue. Copying it before the queue is empty
        // could return the initial values with no call counted.
        user.workQueue().waitUntilAllOperationsAreFinished();
        return *answer;
    };
    downloadReply = {{"error", "no errno"}};
    Answer before = ask(ActiveUser::sharedObject());
    EXPECT_EQ(before.calls, 1);
    EXPECT_EQ(before.did, "0");
    // No session was started, so the missing "errno" is reported as -105. The same reply after
    // startSession gives -1, as the next test shows.
    EXPECT_EQ(before.code, -105);
    EXPECT_EQ(before.text, "Need StartSession");
    EXPECT_EQ(ActiveUser::getDIDString(), "0");

    host.SetFault(servers::LoopbackPlatformHost::Fault::Silence);
    // The silent host and an address where nothing is expected to listen both stand for a gateway
    // that never answers, which the module reports as -100.
    uikit::SetInfoValue("QelActiveUserGateway", std::string("http://127.0.0.1:1/gateway.php"));
    Answer silent = ask(ActiveUser::sharedObject());
    EXPECT_EQ(silent.code, -100);

    StoreDid("987");
    // Taken while the gateway is still out of reach, so the stored id has to answer by itself and
    // the number of requests must not grow.
    const size_t sent = host.RequestTexts().size();
    Answer stored = ask(ActiveUser::sharedObject());
    EXPECT_EQ(stored.calls, 1);
    EXPECT_EQ(stored.did, "987");
    EXPECT_EQ(stored.code, 0);
    EXPECT_EQ(host.RequestTexts().size(), sent) << "a stored id needs no request";
}

TEST_F(ActiveUserTest, NoErrnoAfterTheSessionStartedIsGetDIDError)
{
    // Marks the installation as registered for version 1.0, so that the checks started below do
    // not register it as new.
    NSUserDefaults::standardUserDefaults().setObject(DefaultsValue::Int(1), "downloadCheck");
    NSUserDefaults::standardUserDefaults().setObject(DefaultsValue::String("1.0"), "appVersion");
    downloadReply = {{"error", "no errno"}};
    ActiveUser& user = ActiveUser::sharedObject();
    user.startSession();
    int calls = 0;
    long long code = 0;
    // The handler writes to locals by reference, so the wait below must finish before the test
    // returns.
    user.getDIDWithCompletionHandler([&](const std::string&, long long c, const std::string& text) {
        ++calls, code = c;
        EXPECT_EQ(text, "Get DID Error");
    });
    user.workQueue().waitUntilAllOperationsAreFinished();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(code, -1);
}

// Follows one recorder through a pause of exactly 10 seconds, which continues the session, and one
// of 11 seconds, which ends it and sends the report.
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
    // Only the owner may read or write the session file; the mask leaves just the permission bits
    // to compare.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The boundary itself: a gap of 10 seconds still belongs to the same session.
    Advance(10);
    session.sessionStartResumeProcess(); // continues: no report, no new entry
    EXPECT_TRUE(host.RequestTexts().empty());
    Advance(5);
    session.sessionPauseProcess();
    file = SessionFile();
    ASSERT_EQ(file["sessions"].size(), 1u);
    // The length runs from the session's start to the latest pause, with the gap included: 20 + 10
    // + 5 = 35.
    EXPECT_EQ(file["sessions"][0]["length"], 35);

    Advance(11);
    // The limits come with the report's reply. Neither is kept as sent: 50 reads back as 1 and
    // 100000 as 0.
    sessionReply = {{"errno", 0}, {"config", {{"session_max_num", 50}, {"session_max_time", 100000}}}};
    session.sessionStartResumeProcess(); // a new session: no limits stored, so it reports
    auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["api"], "session_log");
    EXPECT_EQ(requests[0]["did"], "555");
    // The recorder was built without a user id, and the field is sent empty instead of being left
    // out.
    EXPECT_EQ(requests[0]["vid"], "");
    // The report holds only the finished session. The one now beginning is not part of it and
    // reaches the file at the next pause.
    ASSERT_EQ(requests[0]["sessions"].size(), 1u);
    EXPECT_EQ(requests[0]["sessions"][0]["start"], 1700000000);
    EXPECT_FALSE(ActiveUserSessionData::checkDBFile()) << "errno 0 removes the file";
    EXPECT_EQ(ActiveUserSession::sessionConfigMaxNumber(), 1);
    EXPECT_EQ(ActiveUserSession::sessionConfigMaxTime(), 0);
    Advance(3);
    session.sessionPauseProcess();
    file = SessionFile();
    // The new session starts at 1700000000 + 20 + 10 + 5 + 11 = 1700000046 and is paused 3 seconds
    // later. The extra braces matter: nlohmann reads a list of string-led pairs as an object, so
    // one more level is needed for an array holding one object.
    EXPECT_EQ(file, (nlohmann::json{{"did", "555"}, {"sessions", {{{"start", 1700000046}, {"length", 3}}}}}));
}

TEST_F(ActiveUserTest, CountLimitReportsAtTheFifthEntryAndAFileWithoutDidIsDiscarded)
{
    // This file has an entry but no "did". Were the entry kept, the count below would be 6 and the
    // limit would be reached a session earlier.
    uikit::WriteFileAtomically(ActiveUserSessionData::getDBFilePath(), R"({"sessions":[{"start":1,"length":1}]})");
    ActiveUserSession::setSessionConfigMaxNumber(5);
    ActiveUserSession::setSessionConfigMaxTime(86400);
    StoreDid("555");
    ActiveUserSession session(false);
    // Each round records 1 second and then waits 20, more than the ten that continue a session, so
    // every round adds an entry. All five take 105 seconds, far below the time limit of 86400,
    // which leaves the count to trigger the report.
    for (int i = 0; i < 5; ++i)
    {
        session.sessionStartResumeProcess();
        Advance(1);
        session.sessionPauseProcess();
        Advance(20);
    }
    EXPECT_TRUE(host.RequestTexts().empty());
    ASSERT_EQ(SessionFile()["sessions"].size(), 5u) << "the entry without a did went with its file";
    // The fifth start found four entries and sent nothing; this sixth one finds five, which equals
    // the limit, and reports them all.
    session.sessionStartResumeProcess();
    auto requests = Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["sessions"].size(), 5u);
}

// The steps build on each other: each changes the stored text or the module key and then reads the
// id in both ways. An answer remembered from an earlier step must not outlive a change to either.
TEST_F(ActiveUserTest, TheStoredDeviceIdFollowsItsTextAndTheModuleKey)
{
    struct Step
    {
        const char* change;
        // A plain function pointer, so the lambdas below can capture nothing; they work through
        // StoreDid and other process-wide calls.
        void (*apply)();
        std::optional<std::string> did;
    };
    const Step steps[] = {
        {"stored", [] { StoreDid("555"); }, "555"},
        {"asked again", [] {}, "555"},
        {"stored anew", [] { StoreDid("777"); }, "777"},
        {"another module key",
         [] { uikit::SetInfoValue("QelActiveUserKey", std::string("Zz7mPq2vXc9LtB4nWz8hJs3yGd6aFe1Q")); },
         std::nullopt},
        {"the key back", [] { uikit::SetInfoValue("QelActiveUserKey", std::string(kKey)); }, "777"},
        {"a text that does not decrypt",
         [] {
             NSUserDefaults::standardUserDefaults().setObject(DefaultsValue::String("bm90IHNlYWxlZA=="), "did_value");
         },
         std::nullopt},
        {"stored under the key", [] { StoreDid("777"); }, "777"},
        {"removed", [] { NSUserDefaults::standardUserDefaults().removeObjectForKey("did_value"); }, std::nullopt},
    };
    for (const Step& step : steps)
    {
        step.apply();
        EXPECT_EQ(QelDownloadCheck::didStringFromPlist(), step.did) << step.change;
        // Filled beforehand to show that storedDid empties the caller's string when it finds no
        // id, and does not leave the old content there.
        std::string into = "left over";
        EXPECT_EQ(QelDownloadCheck::storedDid(into), step.did.has_value()) << step.change;
        EXPECT_EQ(into, step.did.value_or("")) << step.change;
    }
}

// The refresh (a pause, then a resume) writes the dictionary's compact JSON text, byte for byte,
// and keeps the dictionary between its steps.
TEST_F(ActiveUserTest, RefreshesWriteTheDictionarysTextAndKeepWhatTheFileHeld)
{
    StoreDid("555");
    ActiveUserSession session(false);
    session.sessionStartResumeProcess();
    for (int refresh = 1; refresh <= 2; ++refresh)
    {
        Advance(30);
        session.sessionPauseProcess();
        session.sessionStartResumeProcess();
        // Pause and resume fall on the same second, so the session continues: the start stays and
        // the length grows from 30 to 60. Keys come out in alphabetical order, hence "length"
        // before "start".
        EXPECT_EQ(SessionFileText(), R"({"did":"555","sessions":[{"length":)" + std::to_string(30 * refresh) +
                                         R"(,"start":1700000000}]})");
    }
    // The id changes while a session is open. The next pause must write the new one, though the
    // dictionary was kept since the last refresh.
    StoreDid("777");
    Advance(30);
    session.sessionPauseProcess();
    EXPECT_EQ(SessionFileText(), R"({"did":"777","sessions":[{"length":90,"start":1700000000}]})");

    // Keys the file brought along, texts with escapes and a report's fields (a report without
    // "errno" leaves them in the dictionary) are written as dump() writes them.
    const nlohmann::json brought = {{"did", "555"},
                                    {"note", "\xC3\xA9\"\\\n\x01 tab\t"},
                                    {"numbers", {1.5, -2, 18446744073709551615ull}},
                                    {"sessions", {{{"start", 1699990000}, {"length", 5}}}}};
    // Replaces the file under a live recorder. Its entry ended at 1699990005, thousands of seconds
    // before the clock's 1700000090, so the resume below takes it as a finished session although
    // the last pause was only just now.
    ASSERT_TRUE(uikit::WriteFileAtomically(ActiveUserSessionData::getDBFilePath(), brought.dump()));
    sessionReply = {{"error", "no errno"}};
    session.sessionStartResumeProcess(); // a new session: it reports and adds an entry
    ASSERT_EQ(Requests().size(), 1u);
    for (int refresh = 1; refresh <= 2; ++refresh)
    {
        Advance(30);
        session.sessionPauseProcess();
        session.sessionStartResumeProcess();
        nlohmann::json expected = brought;
        // The id stored in the defaults replaces the "555" that the file brought along.
        expected["did"] = "777";
        expected["api"] = "session_log";
        expected["appid"] = QelCommonData::getAppID();
        expected["vid"] = "";
        // Both refreshes expect the same start: the clock has moved 30 seconds per refresh, and
        // exactly that is subtracted again. The length grows to 30 and then 60.
        expected["sessions"].push_back({{"start", qel::UnixTime() - 30 * refresh}, {"length", 30 * refresh}});
        EXPECT_EQ(SessionFileText(), expected.dump()) << "refresh " << refresh;
    }
    EXPECT_EQ(Requests().size(), 1u) << "a refresh continues the session";
}

// A dictionary that cannot be written as JSON (a user id that is not UTF-8, carried by a report)
// leaves the file as it was, and the recorder goes on.
TEST_F(ActiveUserTest, ADictionaryThatIsNotJSONLeavesTheFile)
{
    StoreDid("555");
    const std::string before = R"({"did":"555","sessions":[{"length":5,"start":1699990000}]})";
    std::filesystem::create_directories(ActiveUserSessionData::applicationDocumentsDirectory());
    ASSERT_TRUE(uikit::WriteFileAtomically(ActiveUserSessionData::getDBFilePath(), before));
    // The bytes FF and FE never occur in UTF-8, and dump() throws on such text by default. The
    // recorder must absorb that both when it reports and when it writes the file.
    ActiveUserSession session(false, "\xff\xfe");
    session.sessionStartResumeProcess(); // a new session: its report cannot be written, nothing is sent
    Advance(30);
    session.sessionPauseProcess();
    EXPECT_TRUE(host.RequestTexts().empty());
    EXPECT_EQ(SessionFileText(), before);
    // The length is still counted in memory, although neither the report nor the file could be
    // written.
    EXPECT_EQ(session.getSessionLength(), 30);
}

// A resume after another writer changed the file reads the file as that writer left it: the
// refresh's dictionary is kept only while the file holds the text last written from it.
TEST_F(ActiveUserTest, AResumeSeesTheFileAsAnotherWriterLeftIt)
{
    const std::string path = ActiveUserSessionData::getDBFilePath();
    struct Case
    {
        const char* writer;
        // Takes the path and the replacement text; the cases that edit or remove the file ignore
        // the text.
        void (*change)(const std::string& path, const std::string& text);
        bool removes;
    };
    const Case cases[] = {
        {"replaced", [](const std::string& p, const std::string& t) { uikit::WriteFileAtomically(p, t); }, false},
        {"rewritten in place",
         [](const std::string& p, const std::string& t) { std::ofstream(p, std::ios::binary | std::ios::trunc) << t; },
         false},
        {"rewritten in place, same length",
         [](const std::string& p, const std::string&) {
             // The bytes written but one digit of the start: a change that the file's size and
             // time may not tell.
             std::string same = *uikit::ReadWholeFile(p);
             // The searched text is eight characters up to the colon, so +8 lands on the first
             // digit of the start: 1700000000 becomes 2700000000 in the first case's terms, with
             // the file's length unchanged.
             same[same.find("\"start\":1") + 8] = '2';
             std::ofstream(p, std::ios::binary | std::ios::trunc) << same;
         },
         false},
        {"removed by the terms reset",
         [](const std::string&, const std::string&) { AgreementData::resetAgreementData(); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.writer);
        std::filesystem::remove(path);
        StoreDid("555");
        ActiveUserSession session(false);
        session.sessionStartResumeProcess();
        Advance(20);
        session.sessionPauseProcess();
        const long long now = qel::UnixTime();
        // The start of the recorder's own entry, which only the same-length case still finds in
        // the file, shifted by its changed digit.
        const long long ownStart = now - 20;
        // The last entry ends at now - 25 + 18 = now - 7, within ten seconds, so the resume
        // continues it and the pause 3 seconds later makes its length 25 + 3 = 28. The older entry
        // and "extra" must survive untouched.
        nlohmann::json other = {{"did", "555"},
                                {"extra", "kept"},
                                {"sessions", {{{"start", 100}, {"length", 1}}, {{"start", now - 25}, {"length", 18}}}}};
        c.change(path, other.dump());

        session.sessionStartResumeProcess();
        Advance(3);
        session.sessionPauseProcess();
        nlohmann::json expected;
        // With the file gone nothing is left to continue, so a new session starts at the moment of
        // the resume and lasts 3 seconds.
        if (c.removes)
            expected = {{"did", "555"}, {"sessions", {{{"start", now}, {"length", 3}}}}};
        else if (std::string(c.writer) == "rewritten in place, same length")
            // The entry's start is now 1e9 seconds later: the session continues from it.
            expected = {{"did", "555"},
                        {"sessions", {{{"start", ownStart + 1000000000}, {"length", 23 - 1000000000}}}}};
        else
            expected = {{"did", "555"},
                        {"extra", "kept"},
                        {"sessions", {{{"start", 100}, {"length", 1}}, {{"start", now - 25}, {"length", 28}}}}};
        EXPECT_EQ(SessionFileText(), expected.dump());
        Advance(100);
    }
}

// Starts the module twice and checks what is sent once and what is sent twice, then lets the
// refresh timer fire and moves the application to the background and back.
TEST_F(ActiveUserTest, StartingRunsTheCheckOnceAndTheTimerKeepsTheSessionOpen)
{
    // Static so that the captureless callback can reach it, atomic because the callback may run on
    // a queue's thread, and set to 0 below because a static keeps its value if the test is
    // repeated.
    static std::atomic<int> successes{0};
    successes = 0;
    ActiveUser::activeUserCB([](int result) {
        if (result == 0)
            ++successes;
    });
    Qel_ActiveUserStart();
    Qel_ActiveUserStart();
    ActiveUser& user = ActiveUser::sharedObject();
    // Both queues have to be empty before the requests are counted; work still pending on either
    // could add one afterwards.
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

    // Half a second past the 30-second interval: the timer fires once, and its next turn at 60
    // seconds stays out of reach.
    NSRunLoop::mainRunLoop().runUntil(uikit::GetClock().now() + 30.5);
    EXPECT_GE(successes.load(), 2);
    nlohmann::json file = SessionFile();
    ASSERT_TRUE(file.contains("sessions")) << "the timer's pause step wrote the file";
    // The timer's pause step ran 30 seconds after the session began. The extra half second of the
    // run loop does not count.
    EXPECT_EQ(file["sessions"].back()["length"], 30);

    NSNotificationCenter::defaultCenter().postNotificationName("UIApplicationDidEnterBackgroundNotification", nullptr);
    // In the background there must be no timer, or refreshes would go on extending the session
    // while the application is not in use.
    EXPECT_EQ(user.refreshTimer(), nullptr);
    NSNotificationCenter::defaultCenter().postNotificationName("UIApplicationWillEnterForegroundNotification", nullptr);
    EXPECT_NE(user.refreshTimer(), nullptr);
}
} // namespace
