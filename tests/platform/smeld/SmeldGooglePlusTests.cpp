// The Google+ service over the loopback Google hosts: its support checks, the sign-in in front of
// an action (silent from a saved sign-in, else the web sign-in page with its close button), the
// session actions and the profile, the people list, sharing, and connecting the account to the
// platform.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/smeld/Smeld.h"
#include "platform/smeld/SmeldGooglePlusService.h"
#include "stand-ins/social-kit/GooglePlusKit.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Scenario.h"
#include "stand-ins/uikit/ViewControllers.h"
#include "tests/platform/smeld/SocialWorld.h"

namespace
{
using nlohmann::json;
using socialtest::Answer;
using socialtest::kClientID;

class GooglePlusService : public socialtest::SocialWorld
{
protected:
    std::shared_ptr<Answer> Start(int64_t action, std::optional<NSDictionary> parameters = std::nullopt)
    {
        return StartOn(kSmeldExternalSocialServiceGooglePlusType, action, std::move(parameters));
    }
    // Signs in through the web sign-in page: a saved sign-in with a token the people host knows.
    void SignIn()
    {
        std::shared_ptr<Answer> token = Start(kSmeldSocialActionRequestUserToken);
        ASSERT_TRUE(Tap("Allow"));
        ASSERT_TRUE(Answered(token));
        ASSERT_FALSE(token->error.has_value());
        ASSERT_TRUE(SmeldGPPSignIn::sharedInstance().hasAuthInKeychain());
    }
    static json Head(const char* type) { return {{"service", "googleplus"}, {"type", type}}; }
};

TEST_F(GooglePlusService, SupportNeedsTheClientIdAndTheSignInView)
{
    EXPECT_TRUE(SmeldGooglePlusService::isSupportService());
    for (const auto& [type, supported] : std::vector<std::pair<int64_t, bool>>{
             {1, false}, {2, true}, {5, true}, {6, false}, {7, true}, {15, true}, {16, false}})
        EXPECT_EQ(SmeldGooglePlusService::isSupportAction(type), supported) << type;

    std::filesystem::remove(NSBundle::mainBundle()->bundlePath() + "/" + gppkit::kSignInViewNibName + ".nib");
    EXPECT_FALSE(SmeldGooglePlusService::isSupportService()) << "no sign-in view file";

    uikit::SetInfoValue("GooglePlusClientID", std::any());
    EXPECT_FALSE(SmeldGooglePlusService::isSupportService());
    EXPECT_FALSE(SmeldGooglePlusService::applicationHandleOpenURL(std::string("app.id:/oauth2callback?code=1"), "x"));
    // A saved sign-in stays where it is: the hooks do nothing without the service.
    gppkit::OAuth2ViewController::saveParamsToKeychainForName(kClientID, {"t", "e"});
    SmeldGooglePlusService::closeSession();
    EXPECT_TRUE(gppkit::OAuth2ViewController::authForGoogleFromKeychainForName(kClientID).has_value());
}

TEST_F(GooglePlusService, TheSignInPageComesFirstThenASavedSignInIsSilent)
{
    std::shared_ptr<Answer> token = Start(kSmeldSocialActionRequestUserToken);
    ASSERT_TRUE(Tap("Allow"));
    ASSERT_TRUE(Answered(token));
    json expected = Head("social/request_user_token");
    expected["token"] = social->GoogleTokens().back();
    EXPECT_EQ(*token->reply, expected);
    const auto pages = social->Calls("accounts", "/o/oauth2/auth");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].parameters.at("client_id"), kClientID);
    EXPECT_EQ(pages[0].parameters.at("hl"), "en") << "the page in the user's language";
    EXPECT_EQ(pages[0].parameters.at("scope"), std::string(gppkit::kScopePlusMe) + " " + gppkit::kScopePlusLogin);

    // Signed in: the next token comes without a page.
    token = Start(kSmeldSocialActionRequestUserToken);
    ASSERT_TRUE(Answered(token));
    EXPECT_EQ((*token->reply)["token"], social->GoogleTokens().back());
    EXPECT_EQ(social->Calls("accounts", "/o/oauth2/auth").size(), 1u);
}

TEST_F(GooglePlusService, AuthorizationAndLogoutNeedASavedSignIn)
{
    std::shared_ptr<Answer> authorized = Start(kSmeldSocialActionIsAuthorized);
    ASSERT_TRUE(Answered(authorized));
    EXPECT_EQ((*authorized->reply)["is_authorized"], false);
    std::shared_ptr<Answer> logout = Start(kSmeldSocialActionLogout);
    ASSERT_TRUE(Answered(logout));
    EXPECT_EQ(Code(logout), kSmeldErrorNotAuthorized);
    EXPECT_EQ(*logout->reply, Head("social/logout"));
    EXPECT_TRUE(social->Calls().empty()) << "no page";

    SignIn();
    logout = Start(kSmeldSocialActionLogout);
    ASSERT_TRUE(Answered(logout));
    EXPECT_EQ((*logout->reply)["result"], 1);
    EXPECT_FALSE(SmeldGPPSignIn::sharedInstance().hasAuthInKeychain());
    EXPECT_FALSE(SmeldGPPSignIn::sharedInstance().isOpenSession());
}

TEST_F(GooglePlusService, ClosingOrFailingTheSignInPageAnswersOnceWithTheHead)
{
    struct Case
    {
        const char* how;
        long code;
        const char* reason;
    };
    for (const Case& c : {Case{"close", kSmeldErrorUserCancelled, "UserCancelled"},
                          Case{"Deny", kSmeldErrorAuthenticationFailed, "AuthenticationFailed"}})
    {
        SCOPED_TRACE(c.how);
        std::shared_ptr<Answer> profile = Start(kSmeldSocialActionRequestUserProfile);
        ASSERT_TRUE(Pump([] { return uikit::ShownPageWithLink("Deny") != nullptr; }));
        if (std::string(c.how) == "close")
        {
            auto* page = dynamic_cast<gppkit::OAuth2ViewController*>(root->presentedViewController());
            ASSERT_NE(page, nullptr);
            UIButton* close = nullptr;
            for (const auto& view : page->view()->subviews())
                if (auto* button = dynamic_cast<UIButton*>(view.get()))
                    close = button;
            ASSERT_NE(close, nullptr) << "the close button over the page";
            close->sendActionsForControlEvents(UIControlEventTouchUpInside);
        }
        else
            ASSERT_TRUE(Tap(c.how));
        ASSERT_TRUE(Answered(profile));
        EXPECT_EQ(Code(profile), c.code);
        EXPECT_EQ(Reason(profile), c.reason);
        EXPECT_EQ(*profile->reply, Head("social/request_user_profile"));
        EXPECT_EQ(root->presentedViewController(), nullptr) << "the page went";
        PumpFor(0.05);
        EXPECT_EQ(profile->calls, 1);
    }
}

TEST_F(GooglePlusService, TheProfileAndThePeopleComeFromThePeopleApi)
{
    SignIn();
    social->SetPeopleReply("/plus/v1/people/me", {{"id", "g-7"},
                                                  {"displayName", "Dee"},
                                                  {"nickname", "dee"},
                                                  {"gender", "female"},
                                                  {"language", "en"},
                                                  {"tagline", "goals"}});
    std::shared_ptr<Answer> profile = Start(kSmeldSocialActionRequestUserProfile);
    ASSERT_TRUE(Answered(profile));
    ASSERT_FALSE(profile->error.has_value());
    json expected = Head("social/request_user_profile");
    expected.update({{"uid", "g-7"},
                     {"email", "player@example.test"},
                     {"birthday", nullptr},
                     {"gender", "female"},
                     {"country", nullptr},
                     {"language", "en"},
                     {"screen_name", "Dee"},
                     {"username", "dee"},
                     {"second_email", nullptr},
                     {"bio", "goals"},
                     {"token", social->GoogleTokens().back()}});
    EXPECT_EQ(*profile->reply, expected);

    social->SetPeopleReply("/plus/v1/people/me/people/visible", {{"items", {{{"id", "b"}}, {{"id", "a"}}}}});
    std::shared_ptr<Answer> friends = Start(kSmeldSocialActionRequestFriends);
    ASSERT_TRUE(Answered(friends));
    EXPECT_EQ((*friends->reply)["friends"], json({"b", "a"}));

    // The API's error is passed on with the reply built so far.
    social->SetPeopleReply("/plus/v1/people/me", {{"error", {{"message", "quota"}}}}, 403);
    profile = Start(kSmeldSocialActionRequestUserProfile);
    ASSERT_TRUE(Answered(profile));
    ASSERT_TRUE(profile->error.has_value());
    EXPECT_EQ(profile->error->localizedDescription(), "quota");
    EXPECT_EQ((*profile->reply)["uid"], nullptr);
}

TEST_F(GooglePlusService, SharingOffersTheStoreLinkAndInvitesFromSix)
{
    uikit::SetInfoValue("SmeldMobileWebHost", std::string("m.nerrow.test"));
    uikit::SetInfoValue("CFBundleIdentifier", std::string("com.example.game"));
    SignIn();
    struct Case
    {
        const char* version;
        const char* link;
        bool invite;
        bool shared;
    };
    for (const Case& c :
         {Case{"6.0", "Share", true, true}, Case{"10.2", "Cancel", true, false}, Case{"5.1", "Share", false, true}})
    {
        SCOPED_TRACE(c.version);
        uikit::DeviceProfile profile = uikit::GetDeviceProfile();
        profile.systemVersion = c.version;
        uikit::SetDeviceProfile(profile);
        std::shared_ptr<Answer> share =
            Start(kSmeldSocialActionAppActivity, NSDictionary{{"text", std::string("Play!")}});
        ASSERT_TRUE(Tap(c.link));
        ASSERT_TRUE(Answered(share));
        EXPECT_EQ((*share->reply)["result"], c.shared);
        const auto page = social->Calls("plus", "/share").back().parameters;
        EXPECT_EQ(page.at("url"), "http://m.nerrow.test/link/store?appid=com.example.game");
        EXPECT_EQ(page.at("text"), "Play!");
        EXPECT_EQ(page.count("cta_label") ? page.at("cta_label") : "", c.invite ? "INVITE" : "");
    }
}

TEST_F(GooglePlusService, IsAuthorizedIsRefusedByTheEntryButAnsweredThroughTheManager)
{
    ASSERT_EQ(Initialize(), 0);
    int calls = 0;
    EXPECT_EQ(Smeld::socialRequest(std::string("googleplus"), std::string("social/is_authorized"), std::nullopt,
                                   [&](const SmeldReply&, const SmeldError&) { ++calls; }),
              kSmeldStatusNotSupported);
    PumpFor(0.05);
    EXPECT_EQ(calls, 0);
    std::shared_ptr<Answer> bridge = Start(kSmeldSocialActionIsAuthorized);
    ASSERT_TRUE(Answered(bridge));
    EXPECT_EQ((*bridge->reply)["is_authorized"], false);
}

TEST_F(GooglePlusService, ConnectingSendsTheTokenAndAnswersThePlatformsKeys)
{
    ASSERT_EQ(Initialize(), 0);
    SignIn();
    host->OnPlatformApi("social/connect", [](const servers::LoopbackPlatformHost::PlatformCall&) {
        return nlohmann::json{{"errno", 0}, {"linked", "yes"}};
    });
    std::shared_ptr<Answer> connect = Start(kSmeldSocialActionSocialConnect);
    ASSERT_TRUE(Answered(connect));
    ASSERT_FALSE(connect->error.has_value()) << connect->error->code;
    EXPECT_EQ((*connect->reply)["service"], "googleplus");
    EXPECT_EQ((*connect->reply)["linked"], "yes");
    const auto calls = Calls("social/connect");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].body.find(social->GoogleTokens().back()), std::string::npos) << calls[0].body;
    EXPECT_NE(calls[0].body.find("googleplus"), std::string::npos) << calls[0].body;
    EXPECT_EQ(calls[0].body.find("appid"), std::string::npos) << "no app id for Google+";
}
} // namespace
