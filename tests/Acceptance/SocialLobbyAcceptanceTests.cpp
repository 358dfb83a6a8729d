// Facebook from the lobby in the running player: after the login road on the content server program's own game world,
// the lobby asks for the invitable friends with no token cached (the login page comes over the game view, its redirect
// gives the token, the Graph host is asked with it) and then invites one of them through the requests dialog, whose
// success the lobby shows in its notice box, drawn, and closed by a tap on its button. No lobby control asks for these:
// the friend screen's invitation tab keeps its Facebook box hidden and builds no Facebook tab and no invite button on
// its rows, so the child asks the platform manager as those rows would; the pages over the game view are tapped through
// the player's input. The social hosts run in this test's process (their records are read here); the app's settings
// name them and a CA bundle that holds both this process's test CA and the content server's. The player runs in a child
// process, which writes what it saw to small files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/login/QelDovraManager.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "stand-ins/social-kit/FacebookKit.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/WebView.h"
#include "tests/Acceptance/FullMatchRoad.h"
#include "tests/Acceptance/LabelEngineSide.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/ScreenReading.h"
#include "tests/Support/TestFolders.h"
#include "tools/servers/LoopbackHttpHost.h"
#include "tools/servers/LoopbackSocialHosts.h"

namespace accept
{
void RegisterTestScripts() {}
} // namespace accept

namespace socialtest
{
// The lobby's receiver of the invitation list: it keeps the reply's text.
class InvitationListReceiver : public brask::Object
{
    BRASK_CLASS(InvitationListReceiver, brask::Object)
public:
    void Received(game::JSONObject* json)
    {
        Replies().push_back(json != nullptr && json->get_Text() != nullptr ? json->get_Text()->ToUTF8() : "");
    }
    static std::vector<std::string>& Replies()
    {
        static std::vector<std::string> replies;
        return replies;
    }
};

void InvitationListReceiver::Register(brask::ClassBuilder<InvitationListReceiver>& c)
{
    c.Name("", "SocialLobbyInvitationListReceiver").Method("Received", &InvitationListReceiver::Received);
}
} // namespace socialtest

namespace
{
namespace road = fullmatchroad;
using socialtest::InvitationListReceiver;

constexpr double kRoadSeconds = 240.0;
constexpr double kLoginSeconds = 60.0;
constexpr double kChildSeconds = 150.0;
constexpr double kPageSeconds = 20.0;
const char kAppID[] = "fb-app-lobby";

using fullmatchroad::Env;

bool FacebookTokenCached()
{
    return fbkit::Session(kAppID, {}, fbkit::DefaultAudience::None, true).state() ==
           fbkit::SessionState::CreatedTokenLoaded;
}

// The page over the game view holding `link`, tapped as a person taps it; false when none came.
bool TapPageLink(const std::string& link)
{
    UIWebView* page = nullptr;
    if (!accept::RunPassesUntil([&] { return (page = uikit::ShownPageWithLink(link)) != nullptr; }, kPageSeconds))
        return false;
    return uikit::TapLink(*page, link);
}

bool AnyPageShown()
{
    for (const char* link : {"Allow", "Send", "Cancel"})
        if (uikit::ShownPageWithLink(link) != nullptr)
            return true;
    return false;
}

// The journal's lines of the platform and its social services, for a failure's message.
std::string SocialLines()
{
    std::string text;
    for (const std::string& line : accept::JournalLines())
        if (true || line.find("ocial") != std::string::npos || line.find("Smeld") != std::string::npos ||
            line.find("acebook") != std::string::npos)
            text += line + "\n";
    return text;
}

// The lobby's notice box when it is shown: its title and text keys, else "none".
std::string NoticeLine()
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    game::MsgBoxYNBehaviour* notice = boxes != nullptr ? boxes->MsgBoxNotice.Get() : nullptr;
    if (notice == nullptr || !notice->IsShown())
        return "none";
    auto text = [](brask::String* s) { return s != nullptr ? s->ToUTF8() : std::string("-"); };
    return text(notice->get_TitleID()) + " " + text(notice->get_DescID());
}

// A tap on the shown notice box's button `name`, as a person taps it; false when it shows none.
bool TapNoticeButton(const char* name)
{
    game::MsgBoxManager* boxes = game::MsgBoxManager::get_Instance();
    game::MsgBoxYNBehaviour* notice = boxes != nullptr ? boxes->MsgBoxNotice.Get() : nullptr;
    KestoEngine::Transform* button =
        notice != nullptr && notice->IsShown() ? notice->get_transform()->Find(brask::String::New(name)) : nullptr;
    return button != nullptr && screenaccept::Shown(button->get_gameObject()) && screenaccept::Tap(button);
}

// The last social reply the player's log shows for `type` ("social/send_app_invitation"), else null.
nlohmann::json LoggedReply(const std::string& type)
{
    nlohmann::json found;
    for (const std::string& line : accept::JournalLines())
    {
        const size_t brace = line.find('{');
        if (brace == std::string::npos || line.find(type) == std::string::npos)
            continue;
        nlohmann::json reply = nlohmann::json::parse(line.substr(brace), nullptr, false);
        if (reply.is_object() && reply.value("type", "") == type)
            found = reply;
    }
    return found;
}

// ---- The child: logs in to the lobby, asks for the invitable friends twice, then invites "77"
// through the dialog and invites again with the dialog closed. SOCIAL_HOME is the device,
// SOCIAL_INFO the app's settings, SOCIAL_OUT the folder of the results.
TEST(SocialLobbyChild, DISABLED_Run)
{
    const std::string out = Env("SOCIAL_OUT");
    ASSERT_FALSE(out.empty());
    std::string failure;
    ASSERT_TRUE(
        road::StartAndLogInToTheLobby(Env("SOCIAL_HOME"), Env("SOCIAL_INFO"), kRoadSeconds, kLoginSeconds, failure))
        << failure;
    ASSERT_TRUE(accept::RunPasses(10));
    game::QelDovraManager* dovra = game::QelDovraManager::get_Instance();
    ASSERT_NE(dovra, nullptr);
    road::WriteLines(out, "cached-before", {FacebookTokenCached() ? "yes" : "no"});

    // The invitation list with no token: the login page first.
    brask::GCHandle receiver(brask::NewObject<InvitationListReceiver>());
    auto receiverDelegate = [&] {
        return game::QelDovraManager::OnRecvFBInvitationList::Create(receiver.Target(), "Received");
    };
    dovra->RequestFBInvitationList(receiverDelegate());
    ASSERT_TRUE(TapPageLink("Allow")) << "no login page came\n" << SocialLines();
    ASSERT_TRUE(accept::RunPassesUntil([] { return !InvitationListReceiver::Replies().empty(); }, kPageSeconds));
    road::WriteLines(out, "list", {InvitationListReceiver::Replies().back(), FacebookTokenCached() ? "yes" : "no"});

    // Again: the token is cached, no page.
    dovra->RequestFBInvitationList(receiverDelegate());
    bool pageShown = false;
    ASSERT_TRUE(accept::RunPassesUntil(
        [&] {
            pageShown = pageShown || AnyPageShown();
            return InvitationListReceiver::Replies().size() == 2;
        },
        kPageSeconds));
    road::WriteLines(out, "list-again", {InvitationListReceiver::Replies().back(), pageShown ? "page" : "no page"});

    // The invitation to "77": the dialog's "Send", then the notice box, drawn.
    ASSERT_TRUE(accept::RunPasses(2));
    const std::vector<uint8_t> lobbyFrame = labelaccept::PresentedPixels();
    const std::string noticeBefore = NoticeLine();
    dovra->RequestFBAppInvitation(brask::String::New("77"));
    ASSERT_TRUE(TapPageLink("Send")) << "no requests dialog came\n" << SocialLines();
    ASSERT_TRUE(accept::RunPassesUntil([] { return NoticeLine() != "none"; }, kPageSeconds));
    ASSERT_TRUE(accept::RunPasses(3));
    road::WriteLines(out, "invite",
                     {noticeBefore, NoticeLine(), std::to_string(labelaccept::ChangedMiddlePixels(lobbyFrame))});
    // Closed by its close button, or its one button where it shows none, tapped.
    ASSERT_TRUE(TapNoticeButton("BtnClose") || TapNoticeButton("BtnYes")) << "the notice box shows no button";
    ASSERT_TRUE(accept::RunPassesUntil([] { return NoticeLine() == "none"; }, kPageSeconds));

    // The dialog closed instead: no box.
    dovra->RequestFBAppInvitation(brask::String::New("77"));
    ASSERT_TRUE(TapPageLink("Cancel")) << "no requests dialog came\n" << SocialLines();
    ASSERT_TRUE(accept::RunPassesUntil([] { return !AnyPageShown(); }, kPageSeconds));
    ASSERT_TRUE(accept::RunPasses(30));
    const nlohmann::json closed = LoggedReply("social/send_app_invitation");
    road::WriteLines(out, "invite-closed", {NoticeLine(), closed.is_object() ? closed.dump() : "no reply"});
    road::WriteLines(out, "done", {"yes"});
}

// ---- The test.
class SocialLobbyAcceptance : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Social = new servers::LoopbackSocialHosts("facebook.test", "google.test");
        // The content server program's game world; the social hosts are this test's.
        s_World = new road::LoopbackWorld("social-lobby", road::GameWorld{});
        if (!s_World->Ready())
            return;
        std::stringstream info;
        info << std::ifstream(s_World->InfoPath(), std::ios::binary).rdbuf();
        nlohmann::json settings = nlohmann::json::parse(info.str(), nullptr, false);
        if (!settings.is_object())
            return;
        // One CA bundle for both: the content server's gateway and this process's social hosts.
        const std::string bundle = s_World->Folder() + "/ca-bundle.pem";
        {
            std::ofstream combined(bundle, std::ios::binary);
            for (const std::string& path :
                 {settings.value("TLSCABundle", std::string()), servers::LoopbackHttpHost::TestCaBundlePath()})
                combined << std::ifstream(path, std::ios::binary).rdbuf();
        }
        const std::string port = std::to_string(s_Social->Port());
        settings["TLSCABundle"] = bundle;
        settings["FacebookAppID"] = kAppID;
        settings["FacebookWebDomain"] = "facebook.test:" + port;
        for (const std::string& name : s_Social->HostNames())
            settings["HostTable"][name] = "127.0.0.1";
        std::ofstream(s_World->InfoPath(), std::ios::trunc) << settings.dump(2);
        s_Ready = true;
    }
    static void TearDownTestSuite()
    {
        delete s_World;
        s_World = nullptr;
        delete s_Social;
        s_Social = nullptr;
    }

    static inline road::LoopbackWorld* s_World = nullptr;
    static inline servers::LoopbackSocialHosts* s_Social = nullptr;
    static inline bool s_Ready = false;
};

TEST_F(SocialLobbyAcceptance, TheLobbyAsksForInvitableFriendsAndShowsTheSentInvitation)
{
    ASSERT_TRUE(s_Ready) << "the content server did not start: " << s_World->Log();
    const nlohmann::json friends = {{"data",
                                     {{{"id", "tok-3"}, {"name", "Cara"}, {"picture", {{"data", {{"url", "c"}}}}}},
                                      {{"id", "tok-1"}, {"name", "Abel"}, {"picture", {{"data", {{"url", "a"}}}}}},
                                      {{"id", "tok-2"}, {"name", "Bo"}, {"picture", {{"data", {{"url", "b"}}}}}}}}};
    s_Social->SetGraphReply("/me/invitable_friends", friends);
    const std::string out = testfolders::NewFolder("social-lobby-child");
    const std::string home = s_World->Folder() + "/home";
    std::filesystem::create_directories(home);
    std::string log;
    ASSERT_TRUE(road::RunChildToItsEnd(
        "SocialLobbyChild.DISABLED_Run",
        {"SOCIAL_HOME=" + home, "SOCIAL_INFO=" + s_World->InfoPath(), "SOCIAL_OUT=" + out}, out, kChildSeconds, log))
        << "the child did not end in time:\n"
        << log;
    ASSERT_EQ(road::ReadLines(out, "done"), std::vector<std::string>{"yes"}) << log;
    EXPECT_EQ(road::ReadLines(out, "cached-before"), std::vector<std::string>{"no"});

    // The login page asked for the three read permissions; the Graph host was asked with its token.
    const auto logins = s_Social->Calls("m", "/dialog/oauth");
    ASSERT_EQ(logins.size(), 1u) << "one login page, and none for the second request";
    const std::string scope = logins[0].parameters.count("scope") ? logins[0].parameters.at("scope") : "";
    for (const char* permission : {"public_profile", "email", "user_friends"})
        EXPECT_NE(scope.find(permission), std::string::npos) << scope;
    ASSERT_EQ(s_Social->Tokens().size(), 1u);
    const auto lists = s_Social->Calls("graph", "/me/invitable_friends");
    ASSERT_EQ(lists.size(), 2u);
    for (const auto& call : lists)
        EXPECT_EQ(call.parameters.count("access_token") ? call.parameters.at("access_token") : "",
                  s_Social->Tokens()[0]);

    // What the lobby's receiver got: the service, the type, no error and the users in Graph order;
    // the token kept in the secure store; the second request showed no page.
    const std::vector<std::string> list = road::ReadLines(out, "list");
    ASSERT_EQ(list.size(), 2u);
    const nlohmann::json reply = nlohmann::json::parse(list[0], nullptr, false);
    ASSERT_TRUE(reply.is_object()) << list[0];
    EXPECT_EQ(reply.value("service", ""), "facebook");
    EXPECT_EQ(reply.value("type", ""), "social/request_invitation_list");
    EXPECT_EQ(reply.value("error_code", -1), 0);
    std::vector<std::string> names;
    for (const nlohmann::json& user : reply.value("users", nlohmann::json::array()))
        names.push_back(user.value("name", ""));
    EXPECT_EQ(names, (std::vector<std::string>{"Cara", "Abel", "Bo"})) << list[0];
    EXPECT_EQ(list[1], "yes") << "the token is in the secure store";
    const std::vector<std::string> again = road::ReadLines(out, "list-again");
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(again[0], nullptr, false).value("error_code", -1), 0) << again[0];
    EXPECT_EQ(again[1], "no page");

    // The requests dialog got "77" and the invitation text; its success drew the notice box.
    const auto dialogs = s_Social->Calls("m", "/dialog/apprequests");
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].parameters.count("to") ? dialogs[0].parameters.at("to") : "", "77");
    EXPECT_FALSE(dialogs[0].parameters.count("message") == 0 || dialogs[0].parameters.at("message").empty());
    const std::vector<std::string> invite = road::ReadLines(out, "invite");
    ASSERT_EQ(invite.size(), 3u);
    EXPECT_EQ(invite[0], "none");
    EXPECT_EQ(invite[1], "friend_invitation_main friend_invitation_invite_send");
    EXPECT_GT(std::stoul(invite[2]), 1000u) << "the notice box is drawn over the lobby";
    const std::vector<std::string> closed = road::ReadLines(out, "invite-closed");
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_EQ(closed[0], "none") << "closed: no box";
    EXPECT_EQ(nlohmann::json::parse(closed[1], nullptr, false).value("error_code", -1), 2004) << closed[1];
}
} // namespace
