// The title scene's login flow on a small live screen: the choice of the first control from the
// platform's state and the two preferences, the member and guest paths with the platform's
// replies delivered to the account manager, the platform's error codes, the idle watch, the
// notice page's close, and the nickname box with its checks and the message it sends.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "scripting-api/bindings/EngineServices.h"
#include "scripting-api/bindings/InternalCalls.h"
#include "game/core/AppBackButtonManager.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/ResourceLoadAssetCheck.h"
#include "game/core/NeighbourServices.h" // DBManager.GetText
#include "game/dbmanager/DBManager.h"
#include "game/login/QelDovra.h"
#include "game/login/QelDovraManager.h"
#include "game/login/QelPellowManager.h"
#include "game/login/screen/LoginManager.h"
#include "game/login/screen/LoginTitleSeason2.h"
#include "game/login/screen/TitleStarEff.h"
#include "game/ui-widgets/controls/UISpriteAnimationInstant.h"
#include "game/ui-widgets/effects/CAttachClippingPos.h"
#include "game/ui-widgets/effects/TweenSequences.h"
#include "game/messages/CNetConverter.h"
#include "game/network/NetworkManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/tables/ProhibitsRows.gen.h"
#include "game/ui-widgets/boxes/MsgBox2BtnBehaviour.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "game/ui-widgets/scenes/LoadSceneManager.h"
#include "platform/services/QelPellow.h"
#include "platform/services/QelPellow/Pellow.h"
#include "tests/Support/NoticeService.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/core/Object.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/gameobjects/Transform.h"
#include "tests/Support/ApplicationScripting.h"
#include "tests/Support/FrameManagers.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/MessageBoxWorld.h"
#include "tests/game/login/screen/LoginScreenParts.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"
#include "zunda/TweenAlpha.h"
#include "zunda/TweenPosition.h"
#include "zunda/TweenScale.h"
#include "zunda/UIDrawCall.h"
#include "zunda/UIPanel.h"
#include "zunda/UISprite.h"
#include "zunda/UIButtonMessage.h"
#include "zunda/UIInput.h"
#include "zunda/UILabel.h"
#include "zunda/UITexture.h"
#include "tests/game/support/TutorialRecorder.h"

using namespace game;
using QelDovra2Plugin::QelDovra;
using namespace logintest;

namespace
{
// The platform module as the account manager calls it: every request is recorded and answers
// `Code()`; the replies are the tests' to deliver.
class ScriptedPlatform : public QelDovra2Plugin::QelDovra2PluginDummy
{
    // Makes the class known to the script runtime, which brask::NewObject needs; its definition is
    // the Register function below.
    BRASK_CLASS(ScriptedPlatform, QelDovra2Plugin::QelDovra2PluginDummy)
public:
    // Shared by all instances, so a test can read the calls without holding the plugin. SetUp
    // empties the list.
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
    // What a request returns at once, as opposed to the error_code in the reply that a test
    // delivers later.
    static int32_t& Code()
    {
        static int32_t code = 0;
        return code;
    }
    int32_t AsyncRequest(brask::String* name, brask::String* param, KGameObject*, brask::String*) override
    {
        const std::string p = U(param);
        // An entry is the request's name, followed by a space and its parameter if there is one:
        // "guest/create" alone, but guest/auth {"guest_uid":55} with its JSON.
        Calls().push_back(U(name) + (p.empty() ? "" : " " + p));
        return Code();
    }
    int32_t Auth(KGameObject*, brask::String*) override
    {
        Calls().push_back("auth");
        return Code();
    }
    int32_t Logout(KGameObject*, brask::String*) override
    {
        Calls().push_back("logout");
        return Code();
    }
};

void ScriptedPlatform::Register(brask::ClassBuilder<ScriptedPlatform>& c)
{
    c.Name("", "LoginTestScriptedPlatform");
}

// Runs the flow without a platform host. The scripted plugin takes the requests, and the test
// plays the platform by calling the account manager's callbacks with JSON, which fixes the moment
// of each reply.
class LoginScreenTest : public ::testing::Test, protected logintest::LoginScreenParts
{
protected:
    std::unique_ptr<testsupport::NoticeService> notices;
    static void SetUpTestSuite()
    {
        StartGameObjects::Start();
        testsupport::RegisterApplicationScriptingOnce();
        InstallFrameManagers();
        // As the player installs it: destroying a game object takes its components along (the
        // screen's OnDestroy empties LoginManager.Instance).
        ScriptingEngineServices services = GetScriptingEngineServices();
        services.destroyObjectHighLevel = &DestroyObjectHighLevel;
        SetScriptingEngineServices(&services);
    }

    void SetUp() override
    {
        // Comes before SetPluginForTests, because it also resets QelDovra, which holds the plugin.
        ResetManagers();
        ScriptedPlatform::Calls().clear();
        ScriptedPlatform::Code() = 0;
        QelDovra::SetPluginForTests(brask::NewObject<ScriptedPlatform>());
        // The one text whose format the flow fills; other keys show as themselves.
        services::SetTextLookup([](brask::String* key) -> brask::String* {
            return U(key) == "login_orvane_smeld_error" ? S("Platform error {0}") : key;
        });
        notices = std::make_unique<testsupport::NoticeService>();
        // Takes a plain function pointer, so the lambda cannot capture the fixture and writes to
        // the static list. It only records the text; a test passes it on by hand when the page's
        // close should reach the game.
        Qel_PellowSetSendMessage([](const char*, const char* m, const char* t) { Closes().push_back(t); });
    }

    void TearDown() override
    {
        // The screen goes first, then the callback is taken away before the service behind it is
        // destroyed.
        Close();
        Qel_PellowSetSendMessage(nullptr);
        notices.reset();
        services::SetTextLookup(nullptr);
        ResetManagers();
    }

    // Runs before and after each test, because singletons and preferences outlive the fixture.
    // Tests with a table of cases also come through here between rows, by calling TearDown and
    // SetUp themselves.
    static void ResetManagers()
    {
        QelPellowManager::ResetForTests();
        QelDovraManager::ResetForTests();
        QelDovra::ResetForTests();
        NetworkManager::ResetForTests();
        SingletonBehaviour<LoadSceneManager>::ResetForTests();
        SingletonBehaviour<DBManager>::ResetForTests();
        AppBackButtonManager::ResetForTests();
        AssetBundleManager::ResetForTests();
        PlayerState::ResetForTests();
        TutorialRecorder::ResetForTests();
        for (const char* key : {LoginManager::c_SaveFirstLogin, LoginManager::c_SaveGuestLogin, "guestuid"})
            KestoEngine::PlayerPrefs::DeleteKey(S(key));
        Closes().clear();
    }

    static std::vector<std::string>& Closes()
    {
        static std::vector<std::string> closes;
        return closes;
    }

    static QelDovraManager* Dovra() { return QelDovraManager::get_Instance(); }
    // Plays the registration's answer directly, skipping the account manager's start-up. With
    // bound = true the device belongs to a member; with false the guest paths are open.
    static void Registered(bool bound)
    {
        Dovra()->DeviceRegisterdCallback(
            S(std::string(R"({"error_code":0,"is_registered":)") + (bound ? "true" : "false") + "}"));
    }
    LogCapture log;
};

// ---- Paths --------------------------------------------------------------------------------------
TEST_F(LoginScreenTest, FreshInstallGuestTapCreatesTheGuestAsksTheQuestionAndLogsIn)
{
    Open();
    EXPECT_TRUE(m_Login->get_IsFirstLogin());
    EXPECT_TRUE(m_Login->get_IsGuestLogin());
    Frames(1);
    EXPECT_FALSE(Shown(m_LoginBtns)) << "nothing before the registration's answer";
    Registered(false);
    EXPECT_TRUE(m_Login->get_DovraLoadDone());
    Frames(1);
    EXPECT_TRUE(Shown(m_LoginBtns));
    EXPECT_FALSE(Shown(m_ScreenBtn));
    // On a first login the screen waits for a choice; showing the buttons sends no request.
    EXPECT_TRUE(ScriptedPlatform::Calls().empty());

    m_Login->OnClickGuest();
    EXPECT_EQ(ScriptedPlatform::Calls(), std::vector<std::string>{"guest/create"});
    // The request's return value only says that it was accepted; the guest exists once this reply
    // arrives, and the question opens from it.
    Dovra()->GuestCallback(S(R"({"error_code":0,"type":"guest/create","guest_uid":"98765432109876543210","did":"7"})"));
    ASSERT_TRUE(m_DovraBox->IsShown()) << "a first login asks guest or member";
    EXPECT_FALSE(m_Login->get_IsSendLoginMsg());
    m_DovraBox->OnClick1stBtn();
    EXPECT_TRUE(m_Login->get_IsGuestLoginConfirm());
    EXPECT_TRUE(m_Login->get_IsSendLoginMsg());
    EXPECT_TRUE(PlayerState::Instance().assets.AssetInfo().IsGuest);
    EXPECT_TRUE(MainMenuAsked()) << "offline the login goes straight to the main menu";
    // Here -1 means the key is absent. Over the game server the same choice stores 1 for this key.
    EXPECT_EQ(Pref(LoginManager::c_SaveFirstLogin), -1) << "offline writes no preference";
    EXPECT_EQ(ScriptedPlatform::Calls().size(), 1u);
}

TEST_F(LoginScreenTest, TheQuestionsSecondButtonOpensThePlatformsLoginPage)
{
    Open();
    Registered(false);
    Frames(1);
    m_Login->OnClickGuest();
    Dovra()->GuestCallback(S(R"({"error_code":0,"type":"guest/create","guest_uid":"5","did":"7"})"));
    ASSERT_TRUE(m_DovraBox->IsShown());
    // The first button would have logged the new guest in; this one goes over to the member login.
    m_DovraBox->OnClick2ndBtn();
    EXPECT_EQ(ScriptedPlatform::Calls(), (std::vector<std::string>{"guest/create", "auth"}))
        << "the page opens although the guest is logged in";
    Dovra()->AuthCallback(S(R"({"error_code":0,"uid":"4242","did":"7","sessionkey":"k"})"));
    EXPECT_TRUE(m_Login->get_IsSendLoginMsg());
    // The member's reply decides the kind of account, although a guest was created moments before.
    EXPECT_FALSE(PlayerState::Instance().assets.AssetInfo().IsGuest);
}

TEST_F(LoginScreenTest, ReturningMemberGetsTheTapButtonAtOnce)
{
    SetPreferences(1, 1);
    Open();
    EXPECT_FALSE(m_Login->get_IsFirstLogin());
    EXPECT_FALSE(m_Login->get_IsGuestLogin());
    Registered(true);
    Frames(1);
    EXPECT_TRUE(Shown(m_ScreenBtn));
    EXPECT_TRUE(Shown(m_Prompt));
    EXPECT_FALSE(Shown(m_LoginBtns));
    // A returning member costs no request until the tap, unlike a returning guest, who is
    // authenticated on the first frame.
    EXPECT_TRUE(ScriptedPlatform::Calls().empty());
    // The tap only asks for the login page; the login message follows from the page's reply.
    m_Login->OnClickScreen();
    EXPECT_EQ(ScriptedPlatform::Calls(), std::vector<std::string>{"auth"});
    Dovra()->AuthCallback(S(R"({"error_code":0,"uid":"4242","did":"7","sessionkey":"k"})"));
    EXPECT_TRUE(m_Login->get_IsSendLoginMsg());
    EXPECT_TRUE(MainMenuAsked());
}

TEST_F(LoginScreenTest, ReturningGuestAuthenticatesAndTheTapGoesOnAlongTheGuestPath)
{
    SetPreferences(1, 0);
    KestoEngine::PlayerPrefs::SetString(S("guestuid"), S("98765432109876543210"));
    Open();
    Registered(false);
    Frames(1);
    // The stored text is sent as an unquoted number and keeps all twenty digits, more than a
    // 64-bit integer can hold.
    EXPECT_EQ(ScriptedPlatform::Calls(), std::vector<std::string>{R"(guest/auth {"guest_uid":98765432109876543210})"});
    // This reply names no guest_uid, and the guest counts as logged in all the same.
    Dovra()->GuestCallback(S(R"({"error_code":0,"type":"guest/auth","did":"7"})"));
    EXPECT_TRUE(Shown(m_ScreenBtn));
    // Retargeting the button keeps a returning guest away from the member login page that
    // OnClickScreen would open.
    EXPECT_EQ(U(m_Tap->functionName), "OnClickGuest");
    m_Login->OnClickGuest();
    EXPECT_TRUE(m_Login->get_IsSendLoginMsg()) << "no question: not a first login";
    EXPECT_TRUE(PlayerState::Instance().assets.AssetInfo().IsGuest);
}

TEST_F(LoginScreenTest, PlatformCodesAtTheButtonsAndAfterTheGuestLogin)
{
    struct Case
    {
        const char* name;
        bool guestTap; // the guest button (else the member button) on a fresh install
        int32_t code;
        const char* title; // the error box's title, null for none
        const char* desc;
        int32_t codeAfter; // a box's code is reported once
        std::vector<std::string> calls;
    };
    // Code 2001 stays silent on both buttons. Code 1402 on the guest button has a text of its own,
    // and 1100 goes through the format, giving "Platform error 1100". The title depends on the
    // button. A code that a box has shown is cleared to 0; the silent 2001 stays on the member
    // path and is cleared on the guest path.
    const Case cases[] = {
        {"page closed", false, 2001, nullptr, nullptr, 2001, {"auth"}},
        {"member error", false, 1100, "error_network_1_title", "Platform error 1100", 0, {"auth"}},
        {"guest closed", true, 2001, nullptr, nullptr, 0, {"guest/create"}},
        {"guest denied", true, 1402, "G_ui_ios_dovra_error_title_1", "login_guest_not_available", 0, {"guest/create"}},
        {"guest error", true, 1100, "G_ui_ios_dovra_error_title_1", "Platform error 1100", 0, {"guest/create"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh fixture. The framework has already run SetUp once, so the row
        // begins by undoing it, and the framework's final TearDown closes the last row's screen.
        TearDown();
        SetUp();
        Open();
        Registered(false);
        Frames(1);
        ASSERT_TRUE(Shown(m_LoginBtns));
        // Both callbacks read the same error shape, so one reply serves either button.
        const std::string reply = R"({"error_code":)" + std::to_string(c.code) + R"(,"error_msg":"x"})";
        if (c.guestTap)
        {
            m_Login->OnClickGuest();
            Dovra()->GuestCallback(S(reply));
        }
        else
        {
            m_Login->OnClickScreen();
            Dovra()->AuthCallback(S(reply));
        }
        EXPECT_TRUE(Shown(m_LoginBtns)) << "the controls stay";
        EXPECT_EQ(m_ErrorBox->IsShown(), c.title != nullptr);
        if (c.title != nullptr)
        {
            EXPECT_EQ(U(m_ErrorBox->get_TitleID()), c.title);
            EXPECT_EQ(testsupport::DescText(m_ErrorBox.Get()), c.desc);
        }
        EXPECT_EQ(Dovra()->get_DovraErrorCode(), c.codeAfter);
        // One request per tap: an error does not retry by itself.
        EXPECT_EQ(ScriptedPlatform::Calls(), c.calls);
        EXPECT_FALSE(m_Login->get_IsSendLoginMsg());
    }
}

TEST_F(LoginScreenTest, NoGuestForThisDeviceSendsThePlayerToTheMemberLogin)
{
    Open();
    Registered(false);
    Frames(1);
    m_Login->OnClickGuest();
    Dovra()->GuestCallback(S(R"({"error_code":1402})"));
    ASSERT_TRUE(m_ErrorBox->IsShown());
    // Confirming the box does two things: the tap button appears, and the member login page is
    // asked for without another tap.
    m_ErrorBox->OnClickYesBtn();
    EXPECT_TRUE(Shown(m_ScreenBtn));
    EXPECT_EQ(ScriptedPlatform::Calls(), (std::vector<std::string>{"guest/create", "auth"}));
}

TEST_F(LoginScreenTest, ADeniedGuestAtTheButtonsLogsOutAndLogsTheGuestInAgain)
{
    // The same code 1402 as in the test before, but for a guest the device already knows: this one
    // is retried quietly instead of being sent to the member login.
    SetPreferences(1, 0);
    KestoEngine::PlayerPrefs::SetString(S("guestuid"), S("55"));
    Open();
    Registered(false);
    Frames(1);
    Dovra()->GuestCallback(S(R"({"error_code":1402})"));
    EXPECT_EQ(ScriptedPlatform::Calls(), (std::vector<std::string>{R"(guest/auth {"guest_uid":55})", "logout"}));
    EXPECT_FALSE(m_ErrorBox->IsShown());
    // The retry waits for the logout's reply and uses the same stored uid, so the calls run
    // guest/auth, logout, guest/auth.
    Dovra()->LogoutCallback(S(R"({"error_code":0})"));
    EXPECT_EQ(ScriptedPlatform::Calls().back(), R"(guest/auth {"guest_uid":55})");
}

TEST_F(LoginScreenTest, ARegistrationErrorOpensTheQuitBoxWithItsCode)
{
    Open();
    Dovra()->DeviceRegisterdCallback(S(R"({"error_code":1100,"error_msg":"down"})"));
    Frames(1);
    ASSERT_TRUE(m_Quit->IsShown());
    EXPECT_EQ(U(m_Quit->get_TitleID()), "game_end_exit");
    EXPECT_EQ(testsupport::DescText(m_Quit.Get()), "Platform error 1100");
    // The quit box must really end the game on yes, since the flow offers no other way on from
    // here.
    EXPECT_TRUE(testsupport::QuitsOnYes(m_Quit.Get()));
    // Showing the code used it up, so later frames do not report it again.
    EXPECT_EQ(Dovra()->get_DovraErrorCode(), 0);
    // Four seconds, longer than the three of the idle watch, so the login buttons stay hidden even
    // after the watch would have run out.
    Frames(4 * 30);
    EXPECT_FALSE(Shown(m_LoginBtns)) << "nothing else continues";
    EXPECT_TRUE(ScriptedPlatform::Calls().empty());
}

TEST_F(LoginScreenTest, WithoutARegistrationTheIdleWatchShowsTheTapButtonAfterThreeSeconds)
{
    Open();
    // Three seconds at thirty frames a second come to about 90 frames. The frame times add up with
    // rounding, so the test checks one frame short of the limit and one past it: 89 frames show
    // nothing, 91 show the button.
    const int frames = static_cast<int>(LoginManager::kIdleSeconds / kFrameSeconds);
    Frames(frames - 1);
    EXPECT_FALSE(Shown(m_ScreenBtn));
    Frames(2);
    EXPECT_TRUE(Shown(m_ScreenBtn));
    EXPECT_TRUE(Shown(m_Prompt));
}

TEST_F(LoginScreenTest, TheTitleAgainWithAUserHandleRestartsTheLoginWithOneRequest)
{
    struct Case
    {
        const char* name;
        bool guest;
        std::vector<std::string> calls;
    };
    const Case cases[] = {{"member", false, {"auth"}}, {"guest", true, {R"(guest/auth {"guest_uid":55})"}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SetPreferences(1, c.guest ? 0 : 1);
        KestoEngine::PlayerPrefs::SetString(S("guestuid"), S("55"));
        // The first title's registration; the new screen never hears of it.
        Registered(!c.guest);
        // The handle left by the earlier login is what makes this a return to the title; the
        // account data keeps it across screens.
        PlayerState::Instance().assets.AssetInfo().UserHandle = 31;
        PlayerState::Instance().assets.AssetInfo().IsGuest = c.guest;
        Open();
        EXPECT_FALSE(m_Login->get_DovraLoadDone());
        // Several frames, because the restart is driven from Update and must send its request
        // once, not once a frame.
        Frames(5);
        EXPECT_EQ(ScriptedPlatform::Calls(), c.calls) << "one platform request however many frames pass";
        // The notice page already counts as closed, so it does not hold up the way to the main
        // menu below.
        EXPECT_TRUE(m_Login->get_IsPellowClosed());
        // Each kind of account is answered through its own callback; no tap was needed to get this
        // far.
        if (c.guest)
            Dovra()->GuestCallback(S(R"({"error_code":0,"type":"guest/auth","did":"7"})"));
        else
            Dovra()->AuthCallback(S(R"({"error_code":0,"uid":"4242","did":"7","sessionkey":"k"})"));
        EXPECT_TRUE(m_Login->get_IsSendLoginMsg());
        EXPECT_TRUE(MainMenuAsked());
    }
}

// ---- The title ----------------------------------------------------------------------------------
TEST_F(LoginScreenTest, TheSecondSeasonsTitleAsksForTheFourBackgroundsWithBothStadiumHalvesOnTheFourth)
{
    Open(false, true);
    EXPECT_FALSE(m_Season1->get_activeSelf());
    ASSERT_TRUE(m_Title->get_gameObject()->get_activeSelf()) << "the second season's root is shown";
    struct Case
    {
        zunda::UITexture* texture;
        const char* picture;
    };
    // The stadium's two halves are separate textures that share one picture, so title2_bg04
    // appears twice.
    const Case cases[] = {{m_Title->TexSky.Get(), "title2_bg01"},
                          {m_Title->TexMoon.Get(), "title2_bg02"},
                          {m_Title->TexGround.Get(), "title2_bg03"},
                          {m_Title->TexStadium_L.Get(), "title2_bg04"},
                          {m_Title->TexStadium_R.Get(), "title2_bg04"}};
    for (const Case& c : cases)
    {
        // No picture is loaded here. What is checked is the waiting component that each texture's
        // object receives, with the file name it asks for.
        auto* wait = c.texture->get_gameObject()->GetComponent<ResourceLoadAssetCheck>();
        ASSERT_NE(wait, nullptr) << c.picture;
        EXPECT_EQ(U(wait->get_LoadFileName()), c.picture);
    }
    const std::string version = testsupport::LabelText(m_Title->LabelVersion.Get());
    EXPECT_EQ(version.substr(0, 1), "v");
    EXPECT_EQ(version, U(LoginTitleSeason2::VersionText()));
}

// ---- The notice page over the screen ------------------------------------------------------------
TEST_F(LoginScreenTest, ATapBeforeTheNoticeClosedDoesNothingAndItsCloseOpensTheMainMenu)
{
    SetPreferences(1, 1);
    Open();
    Registered(true);
    Frames(1);
    m_Login->OnClickScreen();
    Dovra()->AuthCallback(S(R"({"error_code":0,"uid":"4242","did":"7","sessionkey":"k"})"));
    ASSERT_TRUE(m_Login->get_IsSendLoginMsg());
    // The offline login above has already asked for the main menu. Without this reset the check
    // after the taps would see that old request.
    SingletonBehaviour<LoadSceneManager>::ResetForTests();
    QelPellowManager::get_Instance()->ShowEvent(false);
    EXPECT_TRUE(m_Login->get_IsPellowOpened());
    EXPECT_TRUE(NetworkManager::get_Instance()->IsTurnOnWaitUI(eWaitID::QEL_PELLOW));
    // Both tap handlers are tried, since either may be the button's target when the page opens.
    m_Login->OnClickScreen();
    m_Login->OnClickGuest();
    EXPECT_FALSE(MainMenuAsked()) << "the page has not closed";
    ASSERT_TRUE(testsupport::NoticeService::Settle());
    ASSERT_EQ(Closes(), std::vector<std::string>{"-7"});
    // The close was only recorded by the callback set in SetUp, so the test hands it to the plugin
    // as the engine would. This call brings down the wait display and asks for the main menu.
    QelPellowManager::get_Instance()->get_PellowPlugin()->setPellowCallback(S(Closes()[0]));
    EXPECT_TRUE(m_Login->get_IsPellowClosed());
    EXPECT_FALSE(NetworkManager::get_Instance()->IsTurnOnWaitUI(eWaitID::QEL_PELLOW));
    EXPECT_TRUE(MainMenuAsked());
}

// ---- The game server's login replies over the screen ------------------------------------------
// A reply frame as one read of the connection, dispatched by the game client.
void DeliverReply(const std::vector<uint8_t>& frame)
{
    NetworkManager* network = NetworkManager::get_Instance();
    // The frame must fit the connection's receive buffer, because the copy below does not check. A
    // failure ends this helper but not the test that called it.
    ASSERT_LE(frame.size(), network->RecvBuf()->Length());
    // Placing the bytes at the start of the buffer and passing their count is what a socket read
    // would have left behind, so the ordinary dispatch runs without a connection.
    std::memcpy(network->RecvBuf()->Data(), frame.data(), frame.size());
    network->ProcMsgs(static_cast<int32_t>(frame.size()));
}

TEST_F(LoginScreenTest, TheLoginRepliesOpenTheNicknameBoxTheErrorBoxOrTheEventPage)
{
    struct Case
    {
        const char* name;
        bool screen;          // a title scene is loaded
        const char* nickname; // the account's nickname before the reply
        uint16_t reply;       // SC_ChainMissionList (58) or SC_SetNickName (144)
        int32_t result;       // SC_SetNickName's result
        bool inputBox, eventPage, tapButton;
        const char* error; // the error box's text, null for none
    };
    // The mission list ends the login, and the nickname held at that moment picks the next step:
    // an empty one opens the input box, "Mira" opens the event page. For the nickname reply the
    // result decides: 0 goes on, 3 has its own error text, and 7 has none and shows nothing.
    const Case cases[] = {
        {"missions, no nickname", true, "", 58, 0, true, false, false, nullptr},
        {"missions, a nickname", true, "Mira", 58, 0, false, true, false, nullptr},
        {"nickname accepted", true, "", 144, 0, false, true, true, nullptr},
        {"nickname refused", true, "", 144, 3, false, false, false, "ui_nickname_error3"},
        {"an unknown reason", true, "", 144, 7, false, false, false, nullptr},
        {"missions without the screen", false, "", 58, 0, false, false, false, nullptr},
        {"nickname without the screen", false, "", 144, 0, false, false, false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.screen)
            Open();
        // Also proves that the row before left no screen behind: without an Open the instance must
        // be null.
        ASSERT_EQ(LoginManager::get_Instance() != nullptr, c.screen);
        PlayerState::Instance().assets.AssetInfo().NickName = c.nickname;
        QelPellowManager::get_Instance()->Init();
        // Drops the requests made so far, so the count below belongs to this reply alone.
        notices->Forget();
        FrameBuilder frame(c.reply);
        // The two bodies differ: the mission list carries a single 32-bit zero, the nickname reply
        // a 40-byte name field and a 32-bit result.
        if (c.reply == 58)
            frame.I32(0);
        else
            frame.Text("Kesto", 40).I32(c.result);
        DeliverReply(frame.Finish());
        if (c.screen)
        {
            EXPECT_EQ(m_InputBox->IsShown(), c.inputBox);
            EXPECT_EQ(Shown(m_ScreenBtn), c.tapButton);
            EXPECT_EQ(m_ErrorBox->IsShown(), c.error != nullptr);
            if (c.error != nullptr)
            {
                EXPECT_EQ(U(m_ErrorBox->get_DescID()), c.error);
            }
            EXPECT_EQ(m_Login->get_IsPellowOpened(), c.eventPage);
        }
        // Settles for rows without a page too, so an unwanted request would have arrived before
        // the count.
        ASSERT_TRUE(testsupport::NoticeService::Settle());
        const auto requests = notices->Requests();
        ASSERT_EQ(requests.size(), c.eventPage ? 1u : 0u);
        if (c.eventPage)
        {
            EXPECT_EQ(requests[0].showType, -11);
        }
        // An accepted name is stored even with no screen loaded, as the last row shows: it starts
        // empty and ends as "Kesto". A refused name leaves the old value.
        const bool stored = c.reply == 144 && c.result == 0;
        EXPECT_EQ(PlayerState::Instance().assets.get_NickName(), stored ? "Kesto" : c.nickname);
    }
}

// ---- The nickname box ---------------------------------------------------------------------------
// The bytes of the CS_SetNickName the screen sent last (empty when none went out).
std::vector<uint8_t> SentNickName()
{
    NetworkManager* network = NetworkManager::get_Instance();
    // With no server the messages wait in this list, which may not exist before the first one is
    // queued.
    if (network->m_WaitLoginMsgs == nullptr)
        return {};
    // Walks from the newest to the oldest, so a second send in one test is found ahead of the
    // first.
    for (int32_t i = network->m_WaitLoginMsgs->get_Count() - 1; i >= 0; --i)
    {
        brask::Ref<NetMessage> msg = network->m_WaitLoginMsgs->get_Item(i);
        brask::Ref<ByteArray> bytes = CNetConverter::ObjectToByteArray(msg.Get());
        const auto* data = bytes->Data();
        // The list holds other messages as well. This one is known by its size, a 6-byte header
        // and two 40-byte text fields making 86, and by its command, 143 in the low byte and 0 in
        // the high one.
        if (bytes->Length() == 86 && data[0] == 143 && data[1] == 0)
            return std::vector<uint8_t>(data, data + bytes->Length());
    }
    return {};
}

TEST_F(LoginScreenTest, NicknameChecksRefuseBeforeAnythingIsSent)
{
    struct Case
    {
        const char* name;
        // Kept in UTF-16 because one case is a lone surrogate, which has no valid UTF-8 form.
        std::u16string nickname;
        bool refused;
    };
    // The code points come in pairs around a limit of the allowed ranges, for instance U+002F
    // refused and U+0030 accepted. A leading "a" keeps those names from being refused as empty.
    // The name's field in the message is 40 bytes long, so 41 letters are one too many, while the
    // two Hangul syllables need only six bytes.
    const Case cases[] = {
        {"U+002F", u"a/", true},
        {"U+0030", u"a0", false},
        {"U+4DC0", u"a\u4DC0", false},
        {"U+4DC1", u"a\u4DC1", true},
        {"U+A000", u"a\uA000", false},
        {"U+A001", u"a\uA001", true},
        {"U+FB00", u"a\uFB00", false},
        {"U+FB01", u"a\uFB01", true},
        {"a lone surrogate", std::u16string(u"a") + char16_t(0xD800), true},
        {"a blank", u"a b", true},
        {"empty", u"", true},
        {"a prohibited word", u"xxBadWordxx", true},
        {"41 bytes", std::u16string(41, u'a'), true},
        {"Hangul", u"\uAC00\uB098", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Prohibit* row = brask::NewObject<Prohibit>();
        // The row is in lower case and the tested name is xxBadWordxx, so the check must ignore
        // case and find the word inside a longer name.
        row->set_Prohibit_Word(S("badword"));
        row->set_Prohibit_sort(1);
        DBManager::get_Instance()->Init();
        // The row goes in after Init, straight into the list, so the test does not depend on the
        // game's own word table.
        DBManager::get_Instance()->m_ProhibitList->Add(row);
        Open();
        m_Login->OpenInputBox();
        EXPECT_TRUE(m_InputBox->IsShown());
        // The length is passed in UTF-16 units and the data is not converted, so the empty name
        // and the lone surrogate arrive exactly as written.
        m_Nickname->set_text(brask::String::NewUTF16(reinterpret_cast<const uint16_t*>(c.nickname.data()),
                                                     static_cast<int32_t>(c.nickname.size())));
        // With a recommender given, no question comes between the checks and the sending, and an
        // accepted name goes out at once.
        m_Recommend->set_text(S("Tov"));
        m_Login->SendSetNickNameMsg();
        EXPECT_EQ(m_ErrorBox->IsShown(), c.refused);
        if (c.refused)
        {
            EXPECT_EQ(U(m_ErrorBox->get_TitleID()), "ui_nickname_error_title");
            EXPECT_EQ(U(m_ErrorBox->get_DescID()), "ui_nickname_error1");
        }
        // A refused name must leave nothing in the queue, and an accepted one must be there
        // already.
        EXPECT_EQ(SentNickName().empty(), c.refused);
    }
}

TEST_F(LoginScreenTest, AnEmptyRecommenderAsksFirstAndItsFirstButtonSendsZeros)
{
    Open();
    m_Login->OpenInputBox();
    m_Nickname->set_text(S("\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4")); // "가나다"
    m_Recommend->set_text(S(""));
    m_Login->SendSetNickNameMsg();
    ASSERT_TRUE(m_2BtnBox->IsShown());
    // The question holds the message back; it is built when the first button is pressed.
    EXPECT_TRUE(SentNickName().empty());
    m_2BtnBox->OnClick1stBtn();
    const std::vector<uint8_t> sent = SentNickName();
    ASSERT_EQ(sent.size(), 86u);
    // The header: the command (143) as a 16-bit and the size (86) as a 32-bit little-endian
    // number; then the nickname's nine UTF-8 bytes and zeros up to the end (recommend included).
    EXPECT_EQ(std::vector<uint8_t>(sent.begin(), sent.begin() + 6),
              (std::vector<uint8_t>{0x8F, 0x00, 0x56, 0x00, 0x00, 0x00}));
    const std::vector<uint8_t> name = {0xEA, 0xB0, 0x80, 0xEB, 0x82, 0x98, 0xEB, 0x8B, 0xA4};
    EXPECT_EQ(std::vector<uint8_t>(sent.begin() + 6, sent.begin() + 15), name);
    // The remaining 71 bytes are the 31 unused ones of the 40-byte nickname and the 40 of the
    // empty recommender.
    EXPECT_EQ(std::vector<uint8_t>(sent.begin() + 15, sent.end()), std::vector<uint8_t>(86 - 15, 0));
}

TEST_F(LoginScreenTest, TheQuestionsSecondButtonAndTheErrorBoxReopenTheBoxWithTheLastTexts)
{
    Open();
    m_Login->OpenInputBox();
    m_Nickname->set_text(S("Mira"));
    m_Recommend->set_text(S(""));
    m_Login->SendSetNickNameMsg();
    ASSERT_TRUE(m_2BtnBox->IsShown());
    // Going back sends nothing: the question closes and the input box returns for another try.
    m_2BtnBox->OnClick2ndBtn();
    EXPECT_FALSE(m_2BtnBox->IsShown());
    EXPECT_TRUE(m_InputBox->IsShown());
    EXPECT_TRUE(SentNickName().empty());

    // Now that a recommender is filled in, the same call sends without asking, and these two texts
    // are the ones the box must show again later.
    m_Recommend->set_text(S("Tov"));
    m_Login->SendSetNickNameMsg();
    ASSERT_FALSE(SentNickName().empty());
    // The server refuses: reasons 1 to 6 have their box, whose button reopens the input box
    // showing what was sent; any other reason shows nothing.
    struct Case
    {
        int32_t result;
        const char* text;
    };
    // The two values sit on either side of the last reason with a text: 6 opens
    // ui_nickname_error6, 7 opens nothing.
    for (const Case& c : {Case{6, "ui_nickname_error6"}, Case{7, nullptr}})
    {
        SCOPED_TRACE(c.result);
        // Both boxes are hidden first, so what is shown afterwards comes from this round's result
        // and not from the round before.
        m_InputBox->get_gameObject()->SetActive(false);
        m_ErrorBox->get_gameObject()->SetActive(false);
        m_Login->OpenErrorBox(c.result);
        EXPECT_EQ(m_ErrorBox->IsShown(), c.text != nullptr);
        if (c.text == nullptr)
            continue;
        EXPECT_EQ(U(m_ErrorBox->get_DescID()), c.text);
        m_ErrorBox->OnClickYesBtn();
        ASSERT_TRUE(m_InputBox->IsShown());
        // Reads the labels, which the player sees, rather than the inputs' stored text.
        EXPECT_EQ(testsupport::LabelText(m_Nickname->label.Get()), "Mira");
        EXPECT_EQ(testsupport::LabelText(m_Recommend->label.Get()), "Tov");
    }
}

// ---- The title art ------------------------------------------------------------------------------
// The first season's logo sequence, step by step as its tweens end: the logo's move ends in one
// flash, the flash leaves it transparent, the effect's first tween shows both edges, hands the
// clip range to a follower and shows the tap prompt only when it is the current control, and the
// effect's list end fades the effect and shows the second logo and the white title.
TEST_F(LoginScreenTest, TheFirstSeasonsLogoSequenceRunsStepByStepOnItsTweensEnds)
{
    for (const bool promptWanted : {true, false})
    {
        SCOPED_TRACE(promptWanted ? "tap prompt wanted" : "no tap prompt");
        Open();
        // Open was not asked for title roots, so the logo's parts are made here under the screen's
        // root, and Close takes them along.
        KGameObject* season1 = Child(m_Root.Get(), "ParentSeason1");
        auto sprite = [&](const char* name, bool active) {
            return Child(season1, name, active)->AddComponent<zunda::UISprite>();
        };
        m_Login->SprLogo01 = sprite("SprLogo01", false);
        m_Login->SprLogo01->get_gameObject()->AddComponent<zunda::TweenPosition>();
        m_Login->SprEffectLogo01 = sprite("SprEffectLogo01", false);
        // The tween lists start disabled and most sprites hidden, so each step has to switch them
        // on itself for the checks to pass.
        m_Login->SprEffectLogo01->get_gameObject()->AddComponent<CListTween>()->set_enabled(false);
        // Goes through pointers to the manager's own fields, because the loop assigns them; copies
        // of the references would leave the fields empty.
        for (brask::Ref<zunda::UISprite>* edge : {&m_Login->SprEffectTop, &m_Login->SprEffectBottom})
        {
            *edge = sprite("Edge", false);
            (*edge)->get_gameObject()->AddComponent<CListTween>()->set_enabled(false);
        }
        KGameObject* panel = Child(season1, "TitleLogoPanel");
        m_Login->TitleLogoPanel = panel->AddComponent<zunda::UIPanel>();
        m_Login->SprTitleLogo = sprite("SprTitleLogo", true);
        m_Login->SprTitleLogo->get_transform()->set_localScale(KestoEngine::Vector3(400, 120, 1));
        m_Login->SprLogo02 = sprite("SprLogo02", false);
        m_Login->SprTitleLogoWhite = sprite("SprTitleLogoWhite", false);
        m_Login->m_bShowTouchScreen = promptWanted;

        m_Login->StartTitleLogo();
        EXPECT_TRUE(m_Login->SprLogo01->get_gameObject()->get_activeSelf());
        EXPECT_TRUE(m_Login->SprEffectLogo01->get_gameObject()->get_activeSelf());
        auto* move = m_Login->SprLogo01->get_gameObject()->GetComponent<zunda::TweenPosition>();
        // The test does not run the tweens. It checks that a follow-up is attached and then calls
        // that step by hand, which keeps the sequence free of timing.
        EXPECT_NE(move->onFinished.Get(), nullptr);
        auto* list = m_Login->SprEffectLogo01->get_gameObject()->GetComponent<CListTween>();
        EXPECT_TRUE(list->get_enabled());
        // The action under key 0 belongs to the first tween of the list; the end of the whole list
        // has its own callback below.
        EXPECT_TRUE(list->DicTweenAction->ContainsKey(0));
        EXPECT_NE(list->EndListTween.Get(), nullptr);

        m_Login->EndMoveSprLogo01(move);
        auto* flash = m_Login->SprLogo01->get_gameObject()->GetComponent<zunda::TweenAlpha>();
        ASSERT_NE(flash, nullptr);
        EXPECT_FLOAT_EQ(flash->duration, 0.1f);
        EXPECT_FLOAT_EQ(flash->to, 0.0f);
        EXPECT_EQ(flash->method, zunda::UITweener::Method::EaseInOut);
        EXPECT_EQ(flash->style, zunda::UITweener::Style::PingPongLimitedCount);
        // A single ping-pong makes one flash, after which the next step leaves the logo
        // transparent.
        EXPECT_EQ(flash->pingPongCount, 1);
        EXPECT_NE(flash->onFinished.Get(), nullptr);
        m_Login->EndTwAlphaSprLogo01(flash);
        EXPECT_FLOAT_EQ(m_Login->SprLogo01->get_alpha(), 0.0f);

        // The prompt is put in the opposite state first, so the check below proves that the step
        // sets it either way: from hidden to shown when it is wanted, from shown to hidden when
        // not.
        m_Prompt->SetActive(!promptWanted);
        m_Login->EndMoveEffectLogo01();
        for (zunda::UISprite* edge : {m_Login->SprEffectTop.Get(), m_Login->SprEffectBottom.Get()})
        {
            EXPECT_TRUE(edge->get_gameObject()->get_activeSelf());
            EXPECT_TRUE(edge->get_gameObject()->GetComponent<CListTween>()->get_enabled());
        }
        auto* follow = panel->GetComponent<CAttachClippingPos>();
        ASSERT_NE(follow, nullptr);
        EXPECT_EQ(follow->AttachTransform.Get(), m_Login->SprEffectLogo01->get_transform());
        // Equal to the width of 400 given to SprTitleLogo above, so the clip range follows until
        // it has passed the whole logo.
        EXPECT_FLOAT_EQ(follow->EndPosX, 400.0f);
        EXPECT_FLOAT_EQ(follow->RevisionX, 220.0f);
        auto* grow = m_Login->SprEffectLogo01->get_gameObject()->GetComponent<zunda::TweenScale>();
        ASSERT_NE(grow, nullptr);
        EXPECT_FLOAT_EQ(grow->duration, 0.2f);
        EXPECT_FLOAT_EQ(grow->to.x, 350.0f);
        EXPECT_FLOAT_EQ(grow->to.y, 346.0f);
        EXPECT_EQ(m_Prompt->get_activeSelf(), promptWanted);

        m_Login->EndEffectLogoListTween(list);
        // Read through the pointer taken before: the end reuses the same scale tween with a new
        // duration and target instead of adding a second one.
        EXPECT_FLOAT_EQ(grow->duration, 0.3f);
        EXPECT_FLOAT_EQ(grow->to.x, 1.0f);
        auto* fade = m_Login->SprEffectLogo01->get_gameObject()->GetComponent<zunda::TweenAlpha>();
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->duration, 0.3f);
        EXPECT_FLOAT_EQ(fade->to, 0.0f);
        EXPECT_TRUE(m_Login->SprLogo02->get_gameObject()->get_activeSelf());
        EXPECT_TRUE(m_Login->SprTitleLogoWhite->get_gameObject()->get_activeSelf());
        // The next round opens a new screen and would otherwise overwrite the references to a live
        // one. After the last round the Close in TearDown finds nothing left to do.
        Close();
    }
}

// The screen's size, for the panel's draw calls.
int32_t ScreenWidth()
{
    return 1136;
}
int32_t ScreenHeight()
{
    return 640;
}

// The clip follower keeps the panel's clip range on the followed object plus its correction, and
// past the end stops clipping, puts the panel at (0, 0, -1) and leaves.
TEST_F(LoginScreenTest, TheClipFollowerTracksTheEffectAndLetsGoPastTheEnd)
{
    // The engine's calls are registered for the whole process, so the current ones are kept here
    // and put back at the end. The checks in between are all EXPECT, which does not leave the test
    // early, so the restoring lines are reached.
    const void* width = InternalCalls::Resolve("KestoEngine.Screen::get_width");
    const void* height = InternalCalls::Resolve("KestoEngine.Screen::get_height");
    InternalCalls::Add("KestoEngine.Screen::get_width", reinterpret_cast<const void*>(&ScreenWidth));
    InternalCalls::Add("KestoEngine.Screen::get_height", reinterpret_cast<const void*>(&ScreenHeight));
    brask::Ref<KGameObject> root = KGameObject::New(S("ClipRoot"));
    KGameObject* panelObject = Child(root.Get(), "Panel");
    auto* panel = panelObject->AddComponent<zunda::UIPanel>();
    panel->set_clipping(zunda::UIDrawCall::Clipping::AlphaClip);
    // The y of 5 and the width of 200 are there to be found unchanged, since the follower may move
    // only the x.
    panel->set_clipRange(KestoEngine::Vector4(0, 5, 200, 100));
    KGameObject* effect = Child(root.Get(), "Effect");
    brask::Ref<CAttachClippingPos> follow = panelObject->AddComponent<CAttachClippingPos>();
    follow->SetAttachTransform(effect->get_transform(), 400, 220);
    // 100 plus the correction of 220 gives 320, still below the end of 400, so the panel keeps
    // clipping.
    effect->get_transform()->set_localPosition(KestoEngine::Vector3(100, 0, 0));
    follow->Update();
    EXPECT_FLOAT_EQ(panel->get_clipRange().x, 320.0f);
    EXPECT_FLOAT_EQ(panel->get_clipRange().y, 5.0f);
    EXPECT_FLOAT_EQ(panel->get_clipRange().z, 200.0f);
    EXPECT_EQ(panel->get_clipping(), zunda::UIDrawCall::Clipping::AlphaClip);
    // 181 plus 220 gives 401, one past the end, and the follower lets go.
    effect->get_transform()->set_localPosition(KestoEngine::Vector3(181, 0, 0));
    follow->Update();
    EXPECT_EQ(panel->get_clipping(), zunda::UIDrawCall::Clipping::None);
    const KestoEngine::Vector3 at = panelObject->get_transform()->get_localPosition();
    EXPECT_FLOAT_EQ(at.z, -1.0f);
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(root.Get()));
    // Later suites get back the screen size they had before.
    InternalCalls::Add("KestoEngine.Screen::get_width", width);
    InternalCalls::Add("KestoEngine.Screen::get_height", height);
}

// The title's star goes to the marker of the text language each time the effect is enabled (a
// language without a marker leaves it in place); the title effect's end restarts the star.
TEST_F(LoginScreenTest, TheTitleStarSitsAtTheMarkerOfTheTextLanguage)
{
    brask::Ref<KGameObject> root = KGameObject::New(S("StarRoot"));
    // Stays inactive until its effects and markers are set, since placing the star happens when
    // the object is enabled.
    KGameObject* holder = Child(root.Get(), "TitleStarEff", false);
    auto* stars = holder->AddComponent<TitleStarEff>();
    stars->m_TitleEff = Child(root.Get(), "TitleEff")->AddComponent<UISpriteAnimationInstant>();
    KGameObject* starParent = Child(root.Get(), "StarParent");
    stars->m_StarEff = Child(starParent, "StarEff")->AddComponent<UISpriteAnimationInstant>();
    for (int32_t i = 0; i < TitleStarEff::c_StarPositions; ++i)
    {
        KGameObject* marker = Child(root.Get(), "Marker");
        // Markers stand ten units apart, so the star's x tells which one was used: 40 is the
        // marker at index 4, 60 the one at index 6.
        marker->get_transform()->set_localPosition(KestoEngine::Vector3(10.0f * static_cast<float>(i), -3, 0));
        stars->starPos->Data()[i] = marker->get_transform();
    }
    struct Case
    {
        eLanguage language;
        float x; // the star's parent's x after the enabling
    };
    // The order matters: xu has no marker, so it must follow zh_TW and show that the star keeps
    // the 60 it had.
    const Case cases[] = {{eLanguage::ko, 0}, {eLanguage::ja, 40}, {eLanguage::zh_TW, 60}, {eLanguage::xu, 60}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.language));
        OptionManager::get_Instance()->Language = c.language;
        // Only the change from inactive to active places the star, so each row switches the object
        // off first; in the first row it is off already.
        holder->SetActive(false);
        holder->SetActive(true);
        EXPECT_EQ(stars->language, c.language);
        EXPECT_FLOAT_EQ(starParent->get_transform()->get_localPosition().x, c.x);
        // The star is held back, hidden and disabled, while the title effect plays; the callback
        // invoked below brings it in.
        EXPECT_FALSE(stars->m_StarEff->get_gameObject()->get_activeSelf());
        EXPECT_FALSE(stars->m_StarEff->get_enabled());
        EXPECT_TRUE(stars->m_TitleEff->get_enabled());
        EXPECT_TRUE(stars->m_TitleEff->get_gameObject()->get_activeSelf());
    }
    // The title effect's end: the star plays again at once.
    ASSERT_NE(stars->m_TitleEff->get_OnFinished(), nullptr);
    stars->m_TitleEff->get_OnFinished()->Invoke();
    EXPECT_TRUE(stars->m_StarEff->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(stars->m_StarEff->get_enabled());
    // Switching the holder off must also stop and hide the title effect, which sits on an object
    // outside the holder.
    holder->SetActive(false);
    EXPECT_FALSE(stars->m_TitleEff->get_enabled());
    EXPECT_FALSE(stars->m_TitleEff->get_gameObject()->get_activeSelf());
    // The language lives in a shared manager that the fixture does not reset, so the test sets it
    // back to English itself.
    OptionManager::get_Instance()->Language = eLanguage::en;
    KestoEngine::Object::DestroyImmediate(reinterpret_cast<KestoEngine::Object*>(root.Get()));
}
} // namespace
