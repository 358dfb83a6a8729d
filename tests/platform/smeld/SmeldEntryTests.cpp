// The entry class and the exports: initialization, the state rules, API requests against the
// loopback platform host (body, headers, cookies, the reply forms and the watchdog on the virtual
// clock) and the reply convention.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/smeld/QelDovra2Kesto.h"
#include "platform/smeld/Smeld.h"
#include "platform/smeld/SmeldLocalUser.h"
#include "stand-ins/uikit/Clock.h"
#include "stand-ins/uikit/RunLoop.h"
#include "tests/platform/smeld/SmeldWorld.h"

namespace
{
using servers::LoopbackPlatformHost;
using smeldtest::SmeldWorld;

class SmeldEntryTest : public SmeldWorld
{
protected:
    nlohmann::json LastReply() const
    {
        return Replies().empty() ? nlohmann::json() : nlohmann::json::parse(Replies().back().message, nullptr, false);
    }
};

TEST_F(SmeldEntryTest, ASecondInitializationKeepsTheFirstValues)
{
    ASSERT_EQ(Initialize(true), 0);
    EXPECT_EQ(Qel_kesto_dovraInitialize("other", "77", false), 0);
    std::shared_ptr<Smeld> smeld = Smeld::sharedInstance();
    ASSERT_NE(smeld, nullptr);
    EXPECT_EQ(smeld->appId(), "app-1");
    EXPECT_EQ(smeld->gameIndex(), "2590");
    EXPECT_TRUE(smeld->isTestServer());
    EXPECT_EQ(smeld->urlOption(), 0x09) << "system version 8.4, test flag";
}

TEST_F(SmeldEntryTest, AnEmptyGameIndexIsRefusedAndLeavesTheModuleUninitialized)
{
    EXPECT_EQ(Qel_kesto_dovraInitialize("app-1", "", false), -9);
    EXPECT_EQ(Qel_kesto_dovraInitialize(nullptr, "2590", false), -9);
    EXPECT_EQ(Smeld::sharedInstance(), nullptr);
    EXPECT_EQ(Qel_kesto_dovraAuth("PM", "AuthCallback"), -16);
    EXPECT_EQ(Initialize(), 0);
    EXPECT_NE(Smeld::sharedInstance(), nullptr);
}

TEST_F(SmeldEntryTest, StatusCodesOfRefusedCalls)
{
    ASSERT_EQ(Initialize(), 0);
    host->SetPageMode("home", LoopbackPlatformHost::PageMode::Show);
    ASSERT_EQ(Qel_kesto_dovraShowDialog("home", "PM", "DialogCloseCallback"), 0);
    struct Case
    {
        const char* name;
        int32_t status, expected;
    } cases[] = {
        {"login while a page is open", Qel_kesto_dovraAuth("PM", "AuthCallback"), -8},
        {"logout while a page is open", Qel_kesto_dovraLogout("PM", "LogoutCallback"), -8},
        {"a second page", Qel_kesto_dovraShowDialog("game", "PM", "DialogCloseCallback"), -8},
        {"uninitialize during a dialog", Qel_kesto_dovraUninitialize(), -8},
        {"an empty dialog path", Qel_kesto_dovraShowDialog("", "PM", "DialogCloseCallback"), -9},
        {"an unknown social service", Qel_kesto_dovraSocialRequest("sinaweibo", "social/query", nullptr, "PM", "M"),
         -9},
        {"an unknown social action", Qel_kesto_dovraSocialRequest("facebook", "Social/Query", nullptr, "PM", "M"), -9},
        {"a service not in this build", Qel_kesto_dovraSocialRequest("facebook", "social/query", nullptr, "PM", "M"),
         -101},
        {"a parameters text that is not JSON", Qel_kesto_dovraAsyncRequest("guest/create", "{", "PM", "GuestCallback"),
         1201},
        {"a parameters text that is a number", Qel_kesto_dovraAsyncRequest("guest/create", "5", "PM", "GuestCallback"),
         1201},
        {"a guest binding without a candidate", Qel_kesto_dovraGuestBind("123", "", "PM", "GuestBindCallback"), -9},
        {"a guest binding without a guest", Qel_kesto_dovraGuestBind(nullptr, "456", "PM", "GuestBindCallback"), -9},
        {"an empty request path", Qel_kesto_dovraAsyncRequest("", nullptr, "PM", "GuestCallback"), -9},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.status, c.expected);
    }
    EXPECT_NE(Smeld::sharedInstance(), nullptr) << "the instance stays while the dialog is open";
    PumpFor(0.2);
    EXPECT_TRUE(Calls("guest/create").empty()) << "refused requests send nothing";
    EXPECT_TRUE(Replies().empty()) << "refused calls have no reply";
    EXPECT_EQ(Calls("home").size(), 1u) << "the open page is left alone";
}

TEST_F(SmeldEntryTest, OptionsTakeOnlyTheLoginCenterKey)
{
    EXPECT_EQ(Smeld::setOption(std::string("login_center_vid"), std::string("v1")), 0) << "even before initialization";
    ASSERT_EQ(Initialize(), 0);
    EXPECT_EQ(Smeld::setOption(std::string("other"), std::string("v")), -16);
    EXPECT_EQ(Smeld::setOption(std::string(""), std::string("v")), -9);
    EXPECT_EQ(Smeld::setOption(std::string("login_center_vid"), std::string("v7")), 0);
    ASSERT_EQ(Qel_kesto_dovraAsyncRequest("device/registered", nullptr, "PM", "DeviceRegisterdCallback"), 0);
    ASSERT_TRUE(Pump([&] { return !Replies().empty(); }));
    EXPECT_EQ(Calls("device/registered").at(0).cookies.at("login_center_vid"), "v7");
    EXPECT_EQ(Smeld::setOption(std::string("login_center_vid"), std::nullopt), 0);
    ASSERT_EQ(Qel_kesto_dovraAsyncRequest("device/registered", nullptr, "PM", "DeviceRegisterdCallback"), 0);
    ASSERT_TRUE(Pump([&] { return Replies().size() == 2; }));
    EXPECT_EQ(Calls("device/registered").at(1).cookies.count("login_center_vid"), 0u) << "an empty value deletes it";
}

TEST_F(SmeldEntryTest, ParseResponseFillsTheErrorCodeAndMessage)
{
    struct Case
    {
        const char* name;
        SmeldReply reply;
        SmeldError error;
        const char* expected;
    } cases[] = {
        {"empty, no error", NSDictionary(), std::nullopt, R"({"error_code":0})"},
        {"absent reply", std::nullopt, std::nullopt, R"({"error_code":0})"},
        {"a text error code", NSDictionary{{"error_code", std::string("5")}}, std::nullopt, R"({"error_code":5})"},
        {"a time-out", NSDictionary{{"type", std::string("guest/create")}},
         SmeldMakeError(SmeldSDKDomain, 2000, {{"RequestReasonKey", std::string("RequestTimeout")}}),
         R"j({"error_code":2000,"error_msg":"com.orvane.ios.smeldSDK(RequestReasonKey=RequestTimeout)","type":"guest/create"})j"},
        {"a message of its own stays", NSDictionary{{"error_msg", std::string("mine")}},
         SmeldMakeError(SmeldSDKDomain, 2001, {{"DialogReasonKey", std::string("DialogClose")}}),
         R"({"error_code":2001,"error_msg":"mine"})"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Smeld::parseResponse(c.reply, c.error), c.expected);
    }
}

TEST_F(SmeldEntryTest, ARequestWithoutParametersPostsNoBodyAndCarriesThePlatformCookies)
{
    ASSERT_EQ(Initialize(), 0);
    ASSERT_EQ(Qel_kesto_dovraAsyncRequest("guest/create", nullptr, "PM", "GuestCallback"), 0);
    ASSERT_TRUE(Pump([&] { return !Replies().empty(); }));
    const auto calls = Calls("guest/create");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "POST");
    EXPECT_TRUE(calls[0].hasContentLength);
    EXPECT_EQ(calls[0].contentLength, "0");
    EXPECT_EQ(calls[0].body, "");
    EXPECT_EQ(calls[0].host.rfind("api.nerrow.test:", 0), 0u) << calls[0].host;
    const std::map<std::string, std::string>& cookies = calls[0].cookies;
    EXPECT_EQ(cookies.at("native_version"), "Dovra v.2.3.6");
    EXPECT_EQ(cookies.at("gameindex"), "2590");
    EXPECT_EQ(cookies.at("appid"), "app-1");
    EXPECT_EQ(cookies.at("platform"), "ios");
    EXPECT_EQ(cookies.at("osversion"), "8.4");
    EXPECT_EQ(cookies.at("did"), "4711");
    EXPECT_EQ(cookies.count("dovra_ck1"), 0u) << "no MAC cookie after 7.0";

    const smeldtest::Reply& reply = Replies().back();
    EXPECT_EQ(reply.object, "PM");
    EXPECT_EQ(reply.method, "GuestCallback");
    const nlohmann::json json = LastReply();
    EXPECT_EQ(json["type"], "guest/create");
    EXPECT_EQ(json["error_code"], 0);
    EXPECT_EQ(json["guest_uid"], 5000);
    EXPECT_EQ(json["did"], "4711");
}

TEST_F(SmeldEntryTest, ParametersBecomeTheJSONBody)
{
    ASSERT_EQ(Initialize(), 0);
    ASSERT_EQ(Qel_kesto_dovraAsyncRequest("guest/auth", R"({"guest_uid": 5000})", "PM", "GuestCallback"), 0);
    ASSERT_EQ(Qel_kesto_dovraAsyncRequest("social/connect", "[1,2]", "PM", "Other"), 0) << "an array is passed on";
    ASSERT_TRUE(Pump([&] { return Replies().size() == 2; }));
    const auto auth = Calls("guest/auth");
    ASSERT_EQ(auth.size(), 1u);
    EXPECT_EQ(auth[0].body, R"({"guest_uid":5000})");
    EXPECT_EQ(auth[0].contentLength, std::to_string(auth[0].body.size()));
    EXPECT_EQ(Calls("social/connect").at(0).body, "[1,2]");
}

TEST_F(SmeldEntryTest, ReplyFormsOfTheServer)
{
    ASSERT_EQ(Initialize(), 0);
    struct Case
    {
        const char* name;
        LoopbackPlatformHost::ApiFault fault;
        nlohmann::json reply;
        int code;
        const char* type;
        const char* message; // part of "error_msg"
    } cases[] = {
        {"a JSON object with its own type",
         LoopbackPlatformHost::ApiFault::None,
         {{"type", "server"}, {"error_code", 0}, {"did", 123}},
         0,
         "server",
         nullptr},
        {"an error code of the platform",
         LoopbackPlatformHost::ApiFault::None,
         {{"error_code", 7}},
         7,
         "user/me",
         nullptr},
        {"a JSON array", LoopbackPlatformHost::ApiFault::Array, nullptr, 2000, "user/me", "Invalid JSON format."},
        {"not JSON", LoopbackPlatformHost::ApiFault::NotJSON, nullptr, 2000, "user/me", "NSCocoaErrorDomain("},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Replies().clear();
        host->SetApiFault(c.fault);
        const nlohmann::json reply = c.reply;
        host->OnPlatformApi("user/me", [reply](const LoopbackPlatformHost::PlatformCall&) { return reply; });
        ASSERT_EQ(Qel_kesto_dovraAsyncRequest("user/me", nullptr, "PM", "Me"), 0);
        ASSERT_TRUE(Pump([&] { return !Replies().empty(); }));
        const nlohmann::json json = LastReply();
        EXPECT_EQ(json["error_code"], c.code);
        EXPECT_EQ(json["type"], c.type);
        if (c.message != nullptr)
        {
            EXPECT_NE(json.value("error_msg", "").find(c.message), std::string::npos) << json.dump();
        }
    }
}

TEST_F(SmeldEntryTest, ASilentHostTimesOutOnceAndALateReplyNeverArrives)
{
    ASSERT_EQ(Initialize(), 0);
    host->SetApiFault(LoopbackPlatformHost::ApiFault::NoAnswer);
    ASSERT_EQ(Qel_kesto_dovraAsyncRequest("guest/create", nullptr, "PM", "GuestCallback"), 0);
    ASSERT_TRUE(Pump([&] { return Calls("guest/create").size() == 1; }));
    uikit::GetVirtualClock()->advance(29.0);
    PumpFor(0.1);
    EXPECT_TRUE(Replies().empty()) << "not before 30 s";
    uikit::GetVirtualClock()->advance(1.5);
    ASSERT_TRUE(Pump([&] { return !Replies().empty(); }));
    const nlohmann::json json = LastReply();
    EXPECT_EQ(json["type"], "guest/create");
    EXPECT_EQ(json["error_code"], 2000);
    EXPECT_EQ(json["error_msg"], "com.orvane.ios.smeldSDK(RequestReasonKey=RequestTimeout)");
    host->ReleaseSilence();
    PumpFor(0.3);
    EXPECT_EQ(Replies().size(), 1u);
}

TEST_F(SmeldEntryTest, AnUnreachableHostFailsWith2000)
{
    ASSERT_EQ(Initialize(), 0);
    const int port = host->Port();
    host.reset(); // nothing listens on the port any more
    ApplySettings(port);
    ASSERT_EQ(Qel_kesto_dovraAsyncRequest("device/registered", nullptr, "PM", "DeviceRegisterdCallback"), 0);
    ASSERT_TRUE(Pump([&] { return !Replies().empty(); }));
    const nlohmann::json json = LastReply();
    EXPECT_EQ(json["error_code"], 2000);
    EXPECT_EQ(json["type"], "device/registered");
}

TEST_F(SmeldEntryTest, WithoutAReplyMethodTheCallStillRunsAndNothingIsSent)
{
    ASSERT_EQ(Initialize(), 0);
    ASSERT_EQ(Qel_kesto_dovraAuth("PM", nullptr), 0);
    ASSERT_TRUE(Pump([&] { return Smeld::sharedInstance()->smeldDialog() == nullptr; }));
    ASSERT_NE(Smeld::sharedInstance()->localUser(), nullptr) << "the login still logs in";
    EXPECT_TRUE(Replies().empty());
}

TEST_F(SmeldEntryTest, AnOpenedURLThatNoServiceHandlesIsNotConsumed)
{
    EXPECT_FALSE(Qel_kesto_dovraApplicationOpenURL(std::string("someapp://x"), std::nullopt, std::any()));
}
} // namespace
