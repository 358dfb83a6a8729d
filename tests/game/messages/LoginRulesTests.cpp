// The login and connection messages' rules: the login fill rule, reply outcomes, maintenance
// minutes, the re-keying tail, guest binding and the server clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/login/QelDovra.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/LoginRules.h"
#include "scripting-api/input/Input.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/data/ScriptTexts.h"
#include "tests/game/messages/FrameBuilder.h"

using namespace game;

namespace
{
std::vector<uint8_t> BytesOf(const ByteArray* a)
{
    return std::vector<uint8_t>(a->Data(), a->Data() + a->Length());
}

class LoginRulesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        StartGameCoreScripting();
        KestoEngine::RegisterInputScripting(); // SystemInfo's device model and system
    }
    void SetUp() override
    {
        QelDovra2Plugin::QelDovra::ResetForTests();
        services::ResetForTests();
    }
    void TearDown() override { QelDovra2Plugin::QelDovra::ResetForTests(); }

    static LoginFill Fill()
    {
        LoginFill f{};
        f.uid = S("member-1");
        f.did = S("device-9");
        f.sessionKey = S("session");
        f.gameIndex = S("2590");
        f.isGuest = false;
        f.profileJson = S(R"({"id":"dovra-7","email":"p@example.com","country":"KR"})");
        f.macAddress = S("02:00:00:00:00:00");
        f.language = eLanguage::de;
        f.systemLanguage = KestoEngine::SystemLanguage::German;
        f.deviceModel = S("iPad4,1");
        f.operatingSystem = S("iPhone OS 8.1");
        f.gameVersion = S("37");
        return f;
    }
};
} // namespace

TEST_F(LoginRulesTest, LoginFillsEveryFieldByTheRule)
{
    struct Case
    {
        const char* name;
        std::string profile; // empty: none fetched
        bool guest;
        std::string uid, country, dovraId, email;
    };
    const Case cases[] = {
        {"member with a profile", R"({"id":"dovra-7","email":"p@example.com","country":"KR"})", false, "member-1", "KR",
         "dovra-7", "p@example.com"},
        {"profile without country", R"({"id":"dovra-7","email":"p@example.com"})", false, "member-1", "XX", "dovra-7",
         "p@example.com"},
        {"empty country", R"({"id":"d","country":""})", false, "member-1", "XX", "d", ""},
        {"guest without profile", "", true, "guest-3", "XX", "", ""},
        {"profile that is no JSON object", "[1,2]", false, "member-1", "XX", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoginFill f = Fill();
        f.profileJson = c.profile.empty() ? nullptr : S(c.profile);
        f.isGuest = c.guest;
        f.uid = S(c.uid);
        CS_Login* m = BuildLogin(f);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(std::string(m->szID.View()), c.uid);
        EXPECT_EQ(m->isGuest, c.guest);
        EXPECT_EQ(std::string(m->szCountry.View()), c.country);
        EXPECT_EQ(std::string(m->szDovraID.View()), c.dovraId);
        EXPECT_EQ(std::string(m->szEmail.View()), c.email);
        EXPECT_EQ(m->game_index, 2590);
        EXPECT_EQ(m->game_language, 3);
        EXPECT_EQ(std::string(m->szLanguage.View()), "GER");
        EXPECT_EQ(m->nMarket, 2);
        EXPECT_EQ(std::string(m->szModel.View()), "iPad4,1");
        EXPECT_EQ(std::string(m->szGame_Ver.View()), "37");
    }
    // "XX" is followed by one zero byte in the three-byte field.
    LoginFill f = Fill();
    f.profileJson = nullptr;
    const std::vector<uint8_t> bytes = BytesOf(CNetConverter::ObjectToByteArray(BuildLogin(f)));
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 74, bytes.begin() + 77)), (std::vector<uint8_t>{'X', 'X', 0}));
}

TEST_F(LoginRulesTest, LoginTextsAreAsciiWithQuestionMarks)
{
    LoginFill f = Fill();
    f.deviceModel = S("iPh\xC3\xB6ne \xE2\x82\xAC");
    CS_DummyLogin* m = BuildDummyLogin(f);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(std::string(m->szModel.View()), "iPh?ne ?");
    EXPECT_EQ(m->msgBase.msg, MSG_COMMAND::CS_DUMMY_LOGIN);
}

TEST_F(LoginRulesTest, ALoginThatDoesNotFitIsRefusedWithoutBytes)
{
    struct Case
    {
        const char* name;
        void (*change)(LoginFill&);
    };
    const Case cases[] = {
        {"61-character device model", [](LoginFill& f) { f.deviceModel = S(std::string(61, 'm')); }},
        {"game index that is no number", [](LoginFill& f) { f.gameIndex = S("25x"); }},
        {"absent session key", [](LoginFill& f) { f.sessionKey = nullptr; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoginFill f = Fill();
        c.change(f);
        LogCapture log;
        EXPECT_EQ(BuildLogin(f), nullptr);
        EXPECT_EQ(LogCapture::Size(), 3u) << LogCapture::All();
    }
    // 60 characters still fit.
    LoginFill f = Fill();
    f.deviceModel = S(std::string(60, 'm'));
    EXPECT_NE(BuildLogin(f), nullptr);
}

TEST_F(LoginRulesTest, LoginRepliesSelectTheirBoxes)
{
    struct Case
    {
        const char* name;
        uint8_t result, code;
        eReplyFollowUp login, dummy;
        const char* loginText;
        const char* dummyText;
    };
    const Case cases[] = {
        {"success", 1, 0, eReplyFollowUp::LoggedIn, eReplyFollowUp::ResendWaiting, nullptr, nullptr},
        {"d: update", 0, 'd', eReplyFollowUp::QuitBox, eReplyFollowUp::QuitBox, "ui_server_update", "ui_server_update"},
        {"e: maintenance", 0, 'e', eReplyFollowUp::MaintenanceNotice, eReplyFollowUp::MaintenanceNotice, nullptr,
         nullptr},
        {"f: blocked", 0, 'f', eReplyFollowUp::QuitBox, eReplyFollowUp::QuitBox, "ui_block_sensing",
         "ui_block_sensing"},
        {"x: other", 0, 'x', eReplyFollowUp::ReconnectBox, eReplyFollowUp::QuitBox, "error_network_1",
         "ui_server_auth_fail"},
        {"result 2 is no success", 2, 0, eReplyFollowUp::ReconnectBox, eReplyFollowUp::QuitBox, "error_network_1",
         "ui_server_auth_fail"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SC_Login* login = brask::NewObject<SC_Login>();
        login->result = c.result;
        login->error_code = c.code;
        SC_DummyLogin* dummy = brask::NewObject<SC_DummyLogin>();
        dummy->result = c.result;
        dummy->error_code = c.code;
        const ReplyOutcome lo = LoginOutcome(login), du = DummyLoginOutcome(dummy);
        EXPECT_EQ(lo.followUp, c.login);
        EXPECT_EQ(du.followUp, c.dummy);
        EXPECT_EQ(std::string(lo.textKey ? lo.textKey : "-"), std::string(c.loginText ? c.loginText : "-"));
        EXPECT_EQ(std::string(du.textKey ? du.textKey : "-"), std::string(c.dummyText ? c.dummyText : "-"));
    }
}

TEST_F(LoginRulesTest, ReconnectBoxShowsTheTextAColonAndTheCode)
{
    const std::vector<uint8_t> frame = FrameBuilder(2).Text("", 16).U8(120).U8(0).Finish();
    SC_Login* reply = CNetConverter::ByteArrayToObject<SC_Login>(frame.data(), frame.size(), 0);
    const ReplyOutcome o = LoginOutcome(reply);
    EXPECT_EQ(o.followUp, eReplyFollowUp::ReconnectBox);
    EXPECT_STREQ(o.titleKey, "error_network_1_title");
    EXPECT_STREQ(o.buttonKey, "error_network_btn");
    EXPECT_EQ(TextOf(ReconnectBoxText(o)), TextOf(services::GetText(S("error_network_1"))) + ":120");
}

TEST_F(LoginRulesTest, MaintenanceMinutesRoundDown)
{
    const std::pair<uint32_t, int32_t> cases[] = {{119, 1}, {59, 0}, {120, 2}, {0, 0}, {4294967295u, 71582788}};
    for (const auto& [seconds, minutes] : cases)
    {
        SCOPED_TRACE(seconds);
        const std::vector<uint8_t> frame = FrameBuilder(254).U32(seconds).Finish();
        EXPECT_EQ(MaintenanceMinutes(CNetConverter::ByteArrayToObject<SC_Maintenance>(frame.data(), frame.size(), 0)),
                  minutes);
    }
}

TEST_F(LoginRulesTest, EncryptionTailGivesTheKeyText)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> frame;
        std::string text;
    };
    const Case cases[] = {
        {"key_length 0: a 10-byte frame and an empty key", FrameBuilder(50003).I32(0).Finish(), ""},
        {"key of 8 bytes", FrameBuilder(50003).I32(8).Raw("AAECAw==", 8).Finish(), "AAECAw=="},
        {"key cut at a zero byte", FrameBuilder(50003).I32(8).Raw("AAEC\0\0\0\0", 8).Finish(), "AAEC"},
        {"length beyond the frame reads what is there", FrameBuilder(50003).I32(1000).Raw("AAEC", 4).Finish(), "AAEC"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SC_Encryption* m = CNetConverter::ByteArrayToObject<SC_Encryption>(c.frame.data(), c.frame.size(), 0);
        EXPECT_EQ(TextOf(EncryptionKeyText(m, c.frame.data(), c.frame.size())), c.text);
    }
    EXPECT_EQ(FrameBuilder(50003).I32(0).Finish().size(), 10u);
    std::vector<uint8_t> key;
    EXPECT_TRUE(EncryptionKeyBytes(S("AAECAw=="), key));
    EXPECT_EQ(key, (std::vector<uint8_t>{0, 1, 2, 3}));
}

TEST_F(LoginRulesTest, GuestBindingDecisions)
{
    struct Case
    {
        const char* name;
        uint8_t code;
        eReplyFollowUp exist, bind;
    };
    const Case cases[] = {
        {"0", 0, eReplyFollowUp::ChooseAccountBox, eReplyFollowUp::GuestBound},
        {"1", 1, eReplyFollowUp::InfoBox, eReplyFollowUp::GuestBound},
        {"2", 2, eReplyFollowUp::KeepPresentData, eReplyFollowUp::InfoBox},
        {"9", 9, eReplyFollowUp::InfoBox, eReplyFollowUp::InfoBox},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SC_GuestExistData* exist = brask::NewObject<SC_GuestExistData>();
        exist->error_code = c.code;
        SC_GuestBind* bind = brask::NewObject<SC_GuestBind>();
        bind->error_code = c.code;
        EXPECT_EQ(GuestExistDataOutcome(exist).followUp, c.exist);
        EXPECT_EQ(GuestBindOutcome(bind).followUp, c.bind);
    }
    EXPECT_STREQ(GuestExistDataOutcome(brask::NewObject<SC_GuestExistData>()).titleKey,
                 "ui_dovra_select_contents_title");
    EXPECT_EQ(TextOf(ChooseAccountButtonText(S("Kim"), true)),
              "Kim\n" + TextOf(services::GetText(S("ui_dovra_select_existing"))));

    CS_GuestBind* bind = BuildGuestBind(S("2590"), true, S("uid-\xC3\xA9"));
    ASSERT_NE(bind, nullptr);
    EXPECT_EQ(bind->game_index, 2590);
    EXPECT_EQ(bind->choice_another_account, 1);
    EXPECT_EQ(std::string(bind->new_uid.View()), "uid-?");
    CS_GuestExistData* exist = BuildGuestExistData(S("cand"));
    ASSERT_NE(exist, nullptr);
    EXPECT_EQ(std::string(exist->new_uid.View()), "cand");
    EXPECT_EQ(exist->new_dovra_id.Length(), 0u);
    LogCapture log;
    EXPECT_EQ(BuildGuestExistData(S(std::string(17, 'u'))), nullptr);
}

TEST_F(LoginRulesTest, ServerClockWithinThirtySecondsKeepsTheDevice)
{
    const System::DateTime device = System::DateTime::New(2026, 12, 17, 11, 0, 0);
    struct Case
    {
        const char* name;
        int seconds;
        bool takesServer;
    };
    const Case cases[] = {{"20 s ahead", 20, false},
                          {"40 s ahead", 40, true},
                          {"29 s behind", -29, false},
                          {"30 s ahead", 30, true},
                          {"31 s behind", -31, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FrameBuilder b(267);
        const System::DateTime server =
            System::DateTime::FromTicks(device.get_Ticks() + c.seconds * System::DateTime::kTicksPerSecond);
        b.I32(0).I16(static_cast<int16_t>(server.get_Year())).I16(static_cast<int16_t>(server.get_Month()));
        b.I16(static_cast<int16_t>(server.get_Day())).I16(static_cast<int16_t>(server.get_Hour()));
        b.I16(static_cast<int16_t>(server.get_Minute())).I16(static_cast<int16_t>(server.get_Second())).I32(0);
        const std::vector<uint8_t> frame = b.Finish();
        SC_ServerDate* reply = CNetConverter::ByteArrayToObject<SC_ServerDate>(frame.data(), frame.size(), 0);
        const System::DateTime chosen = ChooseServerClock(ServerDateOf(reply), device);
        EXPECT_EQ(chosen.get_Ticks(), c.takesServer ? server.get_Ticks() : device.get_Ticks());
    }
}

TEST_F(LoginRulesTest, EventDatesAndWhatTheServerDateLeadsTo)
{
    const std::vector<uint8_t> frame = FrameBuilder(267)
                                           .I32(100)
                                           .I16(2026)
                                           .I16(12)
                                           .I16(17)
                                           .I16(1)
                                           .I16(2)
                                           .I16(3)
                                           .I32(2)
                                           .I32(5)
                                           .Text("2026-12-01 10:00:00", 20)
                                           .Text("2026/12/31 23:59:59", 20)
                                           .I32(6)
                                           .Text("2027-01-01 00:00:00", 20)
                                           .Text("2027-01-02 00:00:00", 20)
                                           .Finish();
    SC_ServerDate* reply = CNetConverter::ByteArrayToObject<SC_ServerDate>(frame.data(), frame.size(), 0);
    const std::vector<ServerEventDate> dates = ReadEventDates(reply, frame.data(), frame.size());
    ASSERT_EQ(dates.size(), 2u);
    EXPECT_EQ(dates[0].listNum, 5);
    EXPECT_EQ(dates[0].end.get_Ticks(), System::DateTime::New(2026, 12, 31, 23, 59, 59).get_Ticks());
    EXPECT_EQ(dates[1].start.get_Ticks(), System::DateTime::New(2027, 1, 1).get_Ticks());
    EXPECT_EQ(ServerDateFollowUp(reply), eServerDateFollowUp::OpenGoldPage);
    reply->list_num = 0;
    EXPECT_EQ(ServerDateFollowUp(reply), eServerDateFollowUp::LoadSchedule);
    reply->list_num = 7;
    EXPECT_EQ(ServerDateFollowUp(reply), eServerDateFollowUp::None);
    EXPECT_EQ(BuildServerDate(100)->list_num, 100);
}

TEST_F(LoginRulesTest, PingCarriesTheLocalTicks)
{
    const int64_t before = System::DateTime::get_Now().get_Ticks();
    CS_Ping* ping = BuildPing(PingTimestampNow());
    EXPECT_GE(ping->timestamp, before);
    // Ticks since year 1: far beyond the Unix epoch's offset.
    EXPECT_GT(ping->timestamp, System::DateTime::kUnixEpochTicks);
}
