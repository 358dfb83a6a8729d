// The Facebook service over the loopback Facebook hosts: its support checks, the login in front
// of an action (token cache, login page, cancellation and failure), the session actions and the
// profile, the Graph requests and the dialogs, the publishing permission, the complete logout, and
// that a request answers once.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/smeld/SmeldExternalSocialManager.h"
#include "platform/smeld/SmeldExternalSocialService.h"
#include "platform/smeld/SmeldFacebookService.h"
#include "stand-ins/social-kit/FacebookKit.h"
#include "stand-ins/social-kit/SocialPages.h"
#include "stand-ins/uikit/HTTPCookieStorage.h"
#include "stand-ins/uikit/JSONSerialization.h"
#include "stand-ins/uikit/WebView.h"
#include "tests/platform/smeld/SocialWorld.h"
#include "tools/servers/LoopbackSocialHosts.h"

namespace
{
using nlohmann::json;
using socialtest::Answer;
using socialtest::kAppID;

class FacebookService : public socialtest::SocialWorld
{
protected:
    std::shared_ptr<Answer> Start(int64_t action, std::optional<NSDictionary> parameters = std::nullopt)
    {
        return StartOn(kSmeldExternalSocialServiceFacebookType, action, std::move(parameters));
    }
    // Logs in through the page: an open session with a token the Graph host knows.
    void LogIn()
    {
        std::shared_ptr<Answer> token = Start(kSmeldSocialActionRequestUserToken);
        ASSERT_TRUE(Tap("Allow"));
        ASSERT_TRUE(Answered(token));
        ASSERT_FALSE(token->error.has_value());
    }
    size_t LoginPages() const { return social->Calls("m", "/dialog/oauth").size(); }
};

TEST_F(FacebookService, SupportNeedsTheAppIdAndCoversTheFifteenActions)
{
    EXPECT_TRUE(SmeldFacebookService::isSupportService());
    for (const std::any& value : {std::any(std::string()), std::any()})
    {
        uikit::SetInfoValue("FacebookAppID", value);
        EXPECT_FALSE(SmeldFacebookService::isSupportService());
        EXPECT_FALSE(SmeldFacebookService::applicationHandleOpenURL(std::string("fbfb-app-1://authorize"), "x"));
    }
    for (const auto& [type, supported] :
         std::vector<std::pair<int64_t, bool>>{{0, false}, {1, true}, {15, true}, {16, false}})
        EXPECT_EQ(SmeldFacebookService::isSupportAction(type), supported) << type;
}

TEST_F(FacebookService, TheLoginPageComesFirstAndItsOutcomeAnswers)
{
    struct Case
    {
        const char* link;
        long code;
        const char* reason;
    };
    for (const Case& c : {Case{"Allow", 0, ""}, Case{"Cancel", kSmeldErrorUserCancelled, "UserCancelled"},
                          Case{"Deny", kSmeldErrorUserCancelled, "UserCancelled"},
                          Case{"Fail", kSmeldErrorAuthenticationFailed, "AuthenticationFailed"}})
    {
        SCOPED_TRACE(c.link);
        fbkit::Session::activeSession()->closeAndClearTokenInformation();
        fbkit::Session::resetForTests();
        std::shared_ptr<Answer> answer = Start(kSmeldSocialActionRequestUserToken);
        ASSERT_TRUE(Tap(c.link));
        ASSERT_TRUE(Answered(answer));
        EXPECT_EQ(Code(answer), c.code);
        EXPECT_EQ(Reason(answer), c.reason);
        ASSERT_TRUE(answer->reply.has_value());
        EXPECT_EQ((*answer->reply)["service"], "facebook");
        EXPECT_EQ((*answer->reply)["type"], "social/request_user_token");
        if (c.code == 0)
        {
            EXPECT_EQ((*answer->reply)["token"], social->Tokens().back());
            EXPECT_EQ((*answer->reply)["appid"], kAppID);
        }
        EXPECT_EQ(fbkit::ShownPage(), nullptr) << "the page went";
    }
    const json::string_t scope = social->Calls("m", "/dialog/oauth").back().parameters.at("scope");
    EXPECT_EQ(scope, "public_profile,email,user_friends");
}

TEST_F(FacebookService, ACachedTokenAuthorizesWithoutAPageAndTheLogoutEndsIt)
{
    // Nothing cached: logout is not authorized, no page.
    std::shared_ptr<Answer> logout = Start(kSmeldSocialActionLogout);
    ASSERT_TRUE(Answered(logout));
    EXPECT_EQ(Code(logout), kSmeldErrorNotAuthorized);
    EXPECT_EQ(Reason(logout), "NotAuthorized");
    std::shared_ptr<Answer> unauthorized = Start(kSmeldSocialActionIsAuthorized);
    ASSERT_TRUE(Answered(unauthorized));
    EXPECT_EQ((*unauthorized->reply)["is_authorized"], false);
    EXPECT_EQ(LoginPages(), 0u);

    LogIn();
    // A later run: the session is gone, the keychain holds the token.
    fbkit::Session::resetForTests();
    std::shared_ptr<Answer> authorized = Start(kSmeldSocialActionIsAuthorized);
    ASSERT_TRUE(Answered(authorized));
    EXPECT_EQ((*authorized->reply)["is_authorized"], true);
    EXPECT_EQ(LoginPages(), 1u);

    // The logout closes the session, forgets the token and deletes Facebook's cookies only.
    NSHTTPCookieStorage& cookies = NSHTTPCookieStorage::sharedHTTPCookieStorage();
    cookies.takeSetCookieField("c_user=1; Domain=.facebook.test; Path=/", "https://m.facebook.test/");
    cookies.takeSetCookieField("keep=1; Domain=.nerrow.test; Path=/", "https://web.nerrow.test/");
    logout = Start(kSmeldSocialActionLogout);
    ASSERT_TRUE(Answered(logout));
    EXPECT_FALSE(logout->error.has_value());
    EXPECT_EQ((*logout->reply)["result"], 1);
    std::vector<std::string> left;
    for (const auto& cookie : cookies.cookies())
        left.push_back(cookie->name());
    EXPECT_EQ(left, std::vector<std::string>{"keep"});
    fbkit::Session::resetForTests();
    std::shared_ptr<Answer> after = Start(kSmeldSocialActionIsAuthorized);
    ASSERT_TRUE(Answered(after));
    EXPECT_EQ((*after->reply)["is_authorized"], false);
}

TEST_F(FacebookService, TheProfileSplitsTheLocaleAndKeepsTheAbsentAsNull)
{
    LogIn();
    struct Case
    {
        std::optional<std::string> locale;
        json language, country;
    };
    for (const Case& c : {Case{"pt_BR", "pt", "BR"}, Case{"en", nullptr, nullptr}, Case{"a_b_c", nullptr, nullptr},
                          Case{std::nullopt, nullptr, nullptr}})
    {
        SCOPED_TRACE(c.locale.value_or("none"));
        json me = {{"id", "501"}, {"name", "Ana"}, {"email", "ana@example.test"}};
        if (c.locale)
            me["locale"] = *c.locale;
        social->SetGraphReply("/me", me);
        std::shared_ptr<Answer> profile = Start(kSmeldSocialActionRequestUserProfile);
        ASSERT_TRUE(Answered(profile));
        ASSERT_FALSE(profile->error.has_value());
        const json& r = *profile->reply;
        EXPECT_EQ(r["language"], c.language);
        EXPECT_EQ(r["country"], c.country);
        EXPECT_EQ(r["uid"], "501");
        EXPECT_EQ(r["screen_name"], "Ana");
        EXPECT_EQ(r["birthday"], nullptr);
        EXPECT_EQ(r["second_email"], nullptr);
        EXPECT_EQ(r["token"], social->Tokens().back());
    }
    // A failed "me": not authorized, the library's information, every profile value null.
    social->SetGraphReply("/me", {{"error", {{"message", "gone"}}}}, 500);
    std::shared_ptr<Answer> failed = Start(kSmeldSocialActionRequestUserProfile);
    ASSERT_TRUE(Answered(failed));
    EXPECT_EQ(Code(failed), kSmeldErrorNotAuthorized);
    EXPECT_EQ(failed->error->localizedDescription(), "gone");
    EXPECT_EQ((*failed->reply)["uid"], nullptr);
    EXPECT_EQ((*failed->reply)["email"], nullptr);
}

TEST_F(FacebookService, GraphListsComeInGraphOrder)
{
    LogIn();
    social->SetGraphReply("/me/friends",
                          {{"data", {{{"id", "3"}}, {{"id", "1"}}, {{"name", "no id"}}, {{"id", "2"}}}}});
    std::shared_ptr<Answer> friends = Start(kSmeldSocialActionRequestFriends);
    ASSERT_TRUE(Answered(friends));
    EXPECT_EQ((*friends->reply)["friends"], json({"3", "1", "2"}));
    EXPECT_EQ(social->Calls("graph", "/me/friends").back().parameters.at("fields"), "id");

    social->SetGraphReply("/me/friends", json::object());
    friends = Start(kSmeldSocialActionRequestFriends);
    ASSERT_TRUE(Answered(friends));
    EXPECT_EQ((*friends->reply)["friends"], json::array());

    social->SetGraphReply("/me/invitable_friends",
                          {{"data",
                            {{{"id", "AV1"}, {"name", "Bo"}, {"picture", {{"data", {{"url", "https://p/1.png"}}}}}},
                             {{"id", "AV2"}, {"name", "Cy"}}}}});
    std::shared_ptr<Answer> invitable = Start(kSmeldSocialActionInviteList);
    ASSERT_TRUE(Answered(invitable));
    const json users = (*invitable->reply)["users"];
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(
        users[0],
        json({{"id", "AV1"}, {"uid", "AV1"}, {"name", "Bo"}, {"picture", "https://p/1.png"}, {"country", nullptr}}));
    EXPECT_EQ(users[1]["picture"], nullptr);
    EXPECT_EQ(users[1]["uid"], "AV2");

    // A reply that is not JSON is the library's error, passed on unchanged for the list.
    social->SetGraphText("/me/invitable_friends", "<html>busy</html>");
    invitable = Start(kSmeldSocialActionInviteList);
    ASSERT_TRUE(Answered(invitable));
    ASSERT_TRUE(invitable->error.has_value());
    EXPECT_EQ(invitable->error->domain, fbkit::kErrorDomain);
    EXPECT_EQ((*invitable->reply)["users"], json::array());
}

TEST_F(FacebookService, TheReceivedRequestsLimitIsAtLeastOne)
{
    LogIn();
    social->SetGraphReply("/me/apprequests", {{"data", {{{"id", "r1"}}}}});
    struct Case
    {
        std::any limit;
        const char* sent;
    };
    for (const Case& c : {Case{0L, "1"}, Case{-3L, "1"}, Case{std::string("abc"), "1"}, Case{std::any(), "1"},
                          Case{25L, "25"}, Case{std::string("25"), "25"}})
    {
        SCOPED_TRACE(c.sent);
        NSDictionary parameters;
        if (c.limit.has_value())
            parameters["limit"] = c.limit;
        std::shared_ptr<Answer> received = Start(kSmeldSocialActionReceivedInvite, parameters);
        ASSERT_TRUE(Answered(received));
        EXPECT_EQ(social->Calls("graph", "/me/apprequests").back().parameters.at("limit"), c.sent);
        EXPECT_EQ((*received->reply)["data"], json({{{"id", "r1"}}}));
    }
}

TEST_F(FacebookService, AUserPictureNeedsAUserId)
{
    LogIn();
    const size_t before = social->Calls().size();
    for (const std::optional<NSDictionary>& parameters :
         {std::optional<NSDictionary>(), std::optional<NSDictionary>(NSDictionary{{"user_id", std::string()}})})
    {
        std::shared_ptr<Answer> picture = Start(kSmeldSocialActionUserProfileImage, parameters);
        ASSERT_TRUE(Answered(picture));
        EXPECT_EQ(Code(picture), -9);
        EXPECT_EQ(Reason(picture), "InvalidParameter");
    }
    EXPECT_EQ(social->Calls().size(), before) << "nothing sent";
    social->SetGraphReply("/77", {{"id", "77"}, {"picture", {{"data", {{"url", "https://p/77.png"}}}}}});
    std::shared_ptr<Answer> picture =
        Start(kSmeldSocialActionUserProfileImage, NSDictionary{{"user_id", std::string("77")}});
    ASSERT_TRUE(Answered(picture));
    EXPECT_EQ((*picture->reply)["user_id"], "77");
    EXPECT_EQ((*picture->reply)["url"], "https://p/77.png");
}

TEST_F(FacebookService, APublishingQueryAsksForThePermissionFirst)
{
    LogIn();
    social->SetGraphReply("/me/feed", {{"id", "post-1"}});
    const NSDictionary query{{"query", std::string("/me/feed")},
                             {"method", std::string("post")},
                             {"params", std::string("{\"message\":\"hi\"}")}};
    // Refused: the permission error.
    std::shared_ptr<Answer> refused = Start(kSmeldSocialActionQuery, query);
    ASSERT_TRUE(Tap("Deny"));
    ASSERT_TRUE(Answered(refused));
    EXPECT_EQ(Code(refused), kSmeldErrorAuthenticationFailed);
    EXPECT_EQ(social->Calls("m", "/dialog/oauth").back().parameters.at("scope"), "publish_actions,publish_stream");
    EXPECT_TRUE(social->Calls("graph", "/me/feed").empty());

    // Granted: the query runs again and posts the parsed parameters.
    std::shared_ptr<Answer> posted = Start(kSmeldSocialActionQuery, query);
    ASSERT_TRUE(Tap("Allow"));
    ASSERT_TRUE(Answered(posted));
    EXPECT_EQ(posted->calls, 1);
    ASSERT_FALSE(posted->error.has_value());
    const std::vector<servers::LoopbackSocialHosts::Call> sent = social->Calls("graph", "/me/feed");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].parameters.at("message"), "hi");
    const json& r = *posted->reply;
    EXPECT_EQ(r["query"], "/me/feed");
    EXPECT_EQ(r["method"], "post");
    EXPECT_EQ(r["params"], "{\"message\":\"hi\"}");
    EXPECT_EQ(r["result"], json({{"id", "post-1"}}));

    // An array answer is no result.
    social->SetGraphReply("/me/likes", json::array({1, 2}));
    std::shared_ptr<Answer> likes = Start(kSmeldSocialActionQuery, NSDictionary{{"query", std::string("/me/likes")}});
    ASSERT_TRUE(Answered(likes));
    EXPECT_FALSE(likes->reply->contains("result"));
}

TEST_F(FacebookService, TheDialogsAnswerByTheirEnding)
{
    LogIn();
    struct Case
    {
        int64_t action;
        const char* link;
        long code;
        json result; // "result", or the receivers
    };
    social->SetReceivers({"11", "12"});
    for (const Case& c :
         {Case{kSmeldSocialActionAppActivity, "Cancel", kSmeldErrorUserCancelled, nullptr},
          Case{kSmeldSocialActionAppActivity, "Skip", 0, false}, Case{kSmeldSocialActionAppActivity, "Post", 0, true},
          Case{kSmeldSocialActionAppMessage, "Skip", 0, false}, Case{kSmeldSocialActionAppMessage, "Send", 0, true},
          Case{kSmeldSocialActionAppInvite, "Skip", kSmeldErrorUserCancelled, nullptr},
          Case{kSmeldSocialActionAppInvite, "Send", 0, json({"11", "12"})}})
    {
        SCOPED_TRACE(std::string(SmeldExternalSocialService::actionName(c.action)) + " " + c.link);
        std::shared_ptr<Answer> answer = Start(c.action, NSDictionary{{"message", std::string("play")}});
        ASSERT_TRUE(Tap(c.link));
        ASSERT_TRUE(Answered(answer));
        EXPECT_EQ(Code(answer), c.code);
        if (c.code == kSmeldErrorUserCancelled)
            EXPECT_EQ(answer->error->localizedDescription(), "UserCancelled");
        else if (c.action == kSmeldSocialActionAppInvite)
        {
            json receivers = (*answer->reply)["receivers"];
            std::sort(receivers.begin(), receivers.end());
            EXPECT_EQ(receivers, c.result);
        }
        else
            EXPECT_EQ((*answer->reply)["result"], c.result);
    }
}

TEST_F(FacebookService, TheInviteDialogFiltersToNonUsersAndNeverSendsTo)
{
    LogIn();
    std::shared_ptr<Answer> invite =
        Start(kSmeldSocialActionInviteDialog, NSDictionary{{"to", std::string("77")}, {"message", std::string("m")}});
    ASSERT_TRUE(Tap("Cancel"));
    ASSERT_TRUE(Answered(invite));
    EXPECT_EQ((*invite->reply)["type"], "social/invite_dialog");
    const std::map<std::string, std::string> opened = social->Calls("m", "/dialog/apprequests").back().parameters;
    EXPECT_EQ(opened.at("filters"), "app_non_users");
    EXPECT_EQ(opened.count("to"), 0u);

    invite = Start(kSmeldSocialActionInviteDialog, NSDictionary{{"filters", std::string("app_users")}});
    ASSERT_TRUE(Tap("Cancel"));
    ASSERT_TRUE(Answered(invite));
    EXPECT_EQ(social->Calls("m", "/dialog/apprequests").back().parameters.at("filters"), "app_users");
}

TEST_F(FacebookService, ARequestAnswersOnce)
{
    // The login page is left by its report, then a second page of the same request would be a
    // fault; a session closing after the answer reaches nobody either.
    std::shared_ptr<Answer> token = Start(kSmeldSocialActionRequestUserToken);
    ASSERT_TRUE(Tap("Allow"));
    ASSERT_TRUE(Answered(token));
    fbkit::Session::activeSession()->close();
    PumpFor(0.1);
    EXPECT_EQ(token->calls, 1);
}
} // namespace
