// The terms agreement in the running player: the gateway over https (test CA) answers
// "get_config"; the player's start-up calls the module's exports in the account manager's order
// and the results reach the manager's object "QelDovraManager". The first launch shows the
// code-built agreement screen over the game and its page's answer closes it; a restarted module
// with a gateway that answers nothing readable shows the local terms of the device's country; a
// notice with action 3 closes and lets the decision go on.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/services/QelActiveUser/ActiveUser/ActiveUser.h"
#include "platform/services/QelActiveUser/QelActiveUserPlugin.h"
#include "platform/services/QelActiveUser/UserAgree/ActiveUserViewController.h"
#include "platform/services/QelActiveUser/UserAgree/AgreementUtil.h"
#include "stand-ins/uikit/DeviceProfile.h"
#include "stand-ins/uikit/Foundation.h"
#include "stand-ins/uikit/ViewControllers.h"
#include "stand-ins/uikit/defaults/NSUserDefaults.h"
#include "tests/Acceptance/PlayerHarness.h"
#include "tests/Acceptance/TermsScripts.h"
#include "tools/servers/LoopbackPlatformHost.h"

namespace
{
const char kKey[] = "Rk7mPq2vXc9LtB4nWz8hJs3yGd6aFe1Q";
const char kDid[] = "4711042";
using nlohmann::json;
using servers::LoopbackPlatformHost;

// What the first launch showed and sent.
struct FirstLaunch
{
    bool codeBuiltScreen = false;
    bool onTopMostView = false;
    bool pageHoldsTheBridge = false;
    int movesWhenGone = -1;
    bool gone = false;
    std::vector<json> requests;
    std::vector<std::string> results;
    bool agreed = false;
    long long agreedVersion = 0;
};

class TermsInPlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_FALSE(servers::LoopbackHttpHost::TestCaBundlePath().empty());
        s_Host = new LoopbackPlatformHost(servers::LoopbackHttpHost::Transport::HttpsCaSigned);
        const auto deviceId = [](const json&) { return json{{"errno", 0}, {"error", "OK"}, {"did", kDid}}; };
        s_Host->OnApi("download", deviceId);
        s_Host->OnApi("get_did", deviceId);
        LoopbackPlatformHost::TermsConfig show;
        show.version = 3;
        s_Host->SetTermsConfig(show);
        accept::DeviceOptions device;
        device.infoTexts = {{"QelActiveUserKey", kKey},
                            {"QelActiveUserGateway", s_Host->GatewayUrl()},
                            {"QelActiveUserTestGateway", s_Host->GatewayUrl()},
                            {"TLSCABundle", servers::LoopbackHttpHost::TestCaBundlePath()}};
        ASSERT_TRUE(accept::LaunchPlayer(device));
        accept::PrepareTestScripts();
        ASSERT_TRUE(accept::AddAccountManagerReceiver());
        // The module started as the game's account manager starts it (this build has no game login).
        Qel_ActiveUserSetLogged(0);
        Qel_ActiveUserKestoSetCallback("QelDovraManager", "ActiveUserCallback");
        Qel_UserAgreeKestoSetCallback("QelDovraManager", "UserAgreeCallback");
        Qel_UserAgreeKestoShowUIEx(1);
        Qel_ActiveUserStart();

        // The start-up's decision presents the screen; its page loads over https.
        ASSERT_TRUE(accept::RunPassesUntil([] {
            ActiveUserRootViewController* screen = ActiveUser::shared().activeUserRootViewController();
            return screen != nullptr && screen->mainView() != nullptr && screen->mainView()->finishedLoads() > 0;
        }));
        std::shared_ptr<ActiveUserRootViewController> screen = std::static_pointer_cast<ActiveUserRootViewController>(
            ActiveUser::shared().activeUserRootViewController()->shared_from_this());
        s_First.codeBuiltScreen = dynamic_cast<ActiveUserViewController*>(screen.get()) != nullptr;
        s_First.onTopMostView = screen->view()->superview() == GetTopMostViewController()->view();
        const std::string bridge = LoopbackPlatformHost::TermsBridgeAddress(false);
        s_First.pageHoldsTheBridge = screen->mainView()->pageText().find(bridge) != std::string::npos;
        // The player reads the page before answering: the page has unrolled.
        ASSERT_TRUE(accept::RunPassesUntil([&] { return screen->animationCount() == 3; }));
        screen->mainView()->pageNavigatesTo(bridge);
        ASSERT_TRUE(accept::RunPassesUntil([&] { return screen->view()->superview() == nullptr; }));
        s_First.gone = true;
        s_First.movesWhenGone = screen->animationCount();
        ASSERT_TRUE(accept::RunPassesUntil([] { return accept::AccountManagerResults().size() >= 2; }));
        s_First.results = accept::AccountManagerResults();
        for (const std::string& text : s_Host->RequestTexts())
            s_First.requests.push_back(json::parse(text));
        s_First.agreed = AgreementUtil::checkAgreement();
        if (auto v = NSUserDefaults::standardUserDefaults().objectForKey("agreement_version"))
            s_First.agreedVersion = v->integer;
    }
    static void TearDownTestSuite()
    {
        ActiveUser::resetForTesting();
        delete s_Host;
        s_Host = nullptr;
    }
    void SetUp() override { ASSERT_NE(s_Host, nullptr); }

    // The module as the next launch finds it, started as the account manager starts it.
    static void Restart()
    {
        ActiveUser::resetForTesting();
        Qel_ActiveUserSetLogged(0);
        Qel_ActiveUserKestoSetCallback("QelDovraManager", "ActiveUserCallback");
        Qel_UserAgreeKestoSetCallback("QelDovraManager", "UserAgreeCallback");
        Qel_UserAgreeKestoShowUIEx(1);
        Qel_ActiveUserStart();
    }
    // The terms results so far (the device-id results come on their own time).
    static std::vector<std::string> AgreeResults()
    {
        std::vector<std::string> out;
        for (const std::string& r : accept::AccountManagerResults())
            if (r.rfind("UserAgreeCallback=", 0) == 0)
                out.push_back(r);
        return out;
    }
    static size_t Results() { return AgreeResults().size(); }

    static LoopbackPlatformHost* s_Host;
    static FirstLaunch s_First;
};
LoopbackPlatformHost* TermsInPlayer::s_Host = nullptr;
FirstLaunch TermsInPlayer::s_First;

TEST_F(TermsInPlayer, TheFirstLaunchShowsTheScreenAndItsAnswerEndsTheDecision)
{
    EXPECT_TRUE(s_First.codeBuiltScreen);
    EXPECT_TRUE(s_First.onTopMostView) << "over the game, on the top-most controller";
    EXPECT_TRUE(s_First.pageHoldsTheBridge) << "the gateway's page was loaded";
    EXPECT_TRUE(s_First.gone);
    EXPECT_EQ(s_First.movesWhenGone, 6) << "six position moves";
    std::vector<std::string> apis;
    for (const json& r : s_First.requests)
        apis.push_back(r["api"]);
    ASSERT_EQ(apis, (std::vector<std::string>{"get_config", "agreement", "download"}));
    EXPECT_EQ(s_First.requests[1]["agreement"], LoopbackPlatformHost::TermsBridgeAddress(false));
    EXPECT_EQ(s_First.requests[0]["agreement_version"], 0);
    EXPECT_EQ(s_First.results, (std::vector<std::string>{"UserAgreeCallback=0", "ActiveUserCallback=0"}));
    EXPECT_TRUE(s_First.agreed);
    EXPECT_EQ(s_First.agreedVersion, 3);
    EXPECT_EQ(ActiveUser::getDIDString(), kDid);
}

TEST_F(TermsInPlayer, WithoutAReadableAnswerTheCountrysLocalTermsShow)
{
    s_Host->OnApi("get_config", [](const json&) { return json(); }); // an empty answer, no envelope
    Qel_UserAgreeReset();
    const uikit::DeviceProfile before = uikit::GetDeviceProfile();
    uikit::DeviceProfile korean = before;
    korean.carrier["mcc"] = "450";
    uikit::SetDeviceProfile(korean);
    Restart();
    ActiveUserRootViewController* screen = ActiveUser::shared().activeUserRootViewController();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->htmlFileNameString, "terms_ko.html") << "the second entry's mcc";
    ASSERT_TRUE(accept::RunPassesUntil([&] { return screen->mainView()->finishedLoads() > 0; }));
    EXPECT_NE(screen->mainView()->pageText().find("이용약관"), std::string::npos) << "from the app-info bundle";
    // The player agrees; the decision ends.
    const size_t results = Results();
    ASSERT_TRUE(accept::RunPassesUntil([&] { return screen->animationCount() == 3; }));
    screen->mainView()->pageNavigatesTo("qel://activeuser?agreement=1");
    ASSERT_TRUE(accept::RunPassesUntil([&] { return Results() > results; }));
    EXPECT_EQ(AgreeResults()[results], "UserAgreeCallback=0");
    uikit::SetDeviceProfile(before);
    LoopbackPlatformHost::TermsConfig show;
    show.version = 3;
    s_Host->SetTermsConfig(show);
}

TEST_F(TermsInPlayer, ANoticeWithActionThreeClosesAndTheDecisionGoesOn)
{
    LoopbackPlatformHost::TermsConfig notice;
    notice.kind = LoopbackPlatformHost::TermsConfig::Notice;
    notice.noticeAction = 3;
    s_Host->SetTermsConfig(notice);
    const size_t results = Results();
    Restart();
    UIView* host = GetTopMostViewController()->view();
    UIView* panel = host->viewWithTag(ActiveUser::kNoticePanelTag);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->frame().size.width, 280);
    EXPECT_EQ(panel->frame().size.height, 220);
    // Centred on the screen: the game's view is landscape, its centre given in portrait terms.
    EXPECT_EQ(panel->center().x, host->bounds().size.width / 2);
    EXPECT_EQ(panel->center().y, host->bounds().size.height / 2);
    int shields = 0;
    for (const auto& sub : host->subviews())
        shields += sub->tag() == ActiveUser::kNoticeShieldTag;
    EXPECT_EQ(shields, 2);
    ASSERT_TRUE(accept::RunPasses(30)); // the pop animation
    UIButton* button = nullptr;
    for (const auto& sub : panel->subviews())
        if (auto* b = dynamic_cast<UIButton*>(sub.get()))
            button = b;
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->title(), "OK");
    button->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(host->viewWithTag(ActiveUser::kNoticeShieldTag), nullptr);
    EXPECT_EQ(Results(), results) << "not before the panel has gone";
    ASSERT_TRUE(accept::RunPasses(8)); // 0.1 s and a little
    EXPECT_EQ(host->viewWithTag(ActiveUser::kNoticePanelTag), nullptr);
    ASSERT_TRUE(accept::RunPassesUntil([&] { return Results() > results; }));
    EXPECT_EQ(AgreeResults()[results], "UserAgreeCallback=0");
    LoopbackPlatformHost::TermsConfig show;
    show.version = 3;
    s_Host->SetTermsConfig(show);
}
} // namespace
