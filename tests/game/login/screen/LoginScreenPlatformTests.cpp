// The login screen's paths against the real account module and the loopback platform host: a
// fresh install's guest, a returning guest, a returning member and a refused registration. The
// module's replies reach the account manager's object by name, as the engine's queue delivers them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/core/NeighbourServices.h" // DBManager.GetText
#include "game/login/QelDovra.h"
#include "game/login/QelDovraManager.h"
#include "game/login/QelPellowManager.h"
#include "game/network/NetworkManager.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "scripting-api/bindings/EngineServices.h"
#include "scripting-api/input/Input.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "tests/Support/ApplicationScripting.h"
#include "tests/Support/FrameManagers.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/login/screen/LoginScreenParts.h"
#include "tests/platform/smeld/SmeldWorld.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"
#include "tests/game/support/TutorialRecorder.h"

using namespace game;
using namespace logintest;
using servers::LoopbackPlatformHost;

namespace
{
// Joins the loopback platform world with the screen parts. Requests really reach the host, and its
// replies wait in Replies() until a test delivers them, so a test can look at the screen between a
// request and its answer.
class LoginOnThePlatform : public smeldtest::SmeldWorld, protected LoginScreenParts
{
protected:
    static void SetUpTestSuite()
    {
        StartGameObjects::Start();
        testsupport::RegisterApplicationScriptingOnce();
        KestoEngine::RegisterInputScripting(); // SystemInfo's device model and system
        InstallFrameManagers();
        ScriptingEngineServices services = GetScriptingEngineServices();
        // The services are read, changed in one entry and written back, which keeps the others.
        // This entry makes destroying an object take its components along, and Close relies on
        // that to empty LoginManager.Instance.
        services.destroyObjectHighLevel = &DestroyObjectHighLevel;
        SetScriptingEngineServices(&services);
    }
    void SetUp() override
    {
        SmeldWorld::SetUp();
        ResetManagers();
        // The one mapped text is a format: code 1100 comes out as "Platform error 1100". Other
        // keys return themselves, so tests can compare keys instead of translations.
        services::SetTextLookup([](brask::String* key) -> brask::String* {
            return U(key) == "login_orvane_smeld_error" ? S("Platform error {0}") : key;
        });
    }
    void TearDown() override
    {
        // The screen goes before the managers it works with, and the platform world goes last.
        Close();
        services::SetTextLookup(nullptr);
        ResetManagers();
        SmeldWorld::TearDown();
    }
    static void ResetManagers()
    {
        QelPellowManager::ResetForTests();
        QelDovraManager::ResetForTests();
        NetworkManager::ResetForTests();
        SingletonBehaviour<LoadSceneManager>::ResetForTests();
        AppBackButtonManager::ResetForTests();
        PlayerState::ResetForTests();
        TutorialRecorder::ResetForTests();
        // Preferences outlive a test. A value left behind would turn the next test's fresh install
        // into a returning player.
        for (const char* key : {LoginManager::c_SaveFirstLogin, LoginManager::c_SaveGuestLogin, "guestuid"})
            KestoEngine::PlayerPrefs::DeleteKey(S(key));
    }
    static QelDovraManager* Dovra() { return QelDovraManager::get_Instance(); }

    // Hands the module's replies to the objects they name, by method.
    static void Deliver()
    {
        std::vector<smeldtest::Reply> replies;
        // The queue is emptied before the walk, so a reply that a handler brings about joins the
        // fresh queue and waits for the next Deliver instead of changing the list being walked.
        replies.swap(Replies());
        for (const smeldtest::Reply& r : replies)
        {
            brask::Ref<KGameObject> target = KGameObject::Find(S(r.object));
            ASSERT_NE(target, nullptr) << r.object;
            // RequireReceiver makes a missing method an error rather than a silent loss of the
            // reply.
            target->SendMessage(S(r.method), S(r.message), KestoEngine::SendMessageOptions::RequireReceiver);
        }
    }
    static void DeliverNext()
    {
        // The reply arrives through the pumped world, so it has to be waited for; a failed wait
        // ends this helper before Deliver.
        ASSERT_TRUE(Pump([] { return !Replies().empty(); })) << "no reply came";
        Deliver();
    }
    // The account manager's start-up, which the screen's start asked for, to its registration's
    // reply.
    void Register()
    {
        // No scheduler runs this coroutine, so it is stepped by hand to its end. The limit turns a
        // start-up that does not finish into a failure at the 1000th step instead of a hang.
        brask::Enumerator start = Dovra()->Start();
        int steps = 0;
        while (start.Get()->MoveNext())
            ASSERT_LT(++steps, 1000) << "the start-up never sent the registration";
        DeliverNext();
    }
    void AnswerRegistration(bool registered)
    {
        host->OnPlatformApi("device/registered", [registered](const LoopbackPlatformHost::PlatformCall&) {
            return nlohmann::json{{"is_registered", registered}};
        });
    }
    void AnswerGuest(const std::string& type, const std::string& uid)
    {
        host->OnPlatformApi(type, [type, uid](const LoopbackPlatformHost::PlatformCall&) {
            // The uid goes into the JSON as given, so the caller decides its type by quoting it.
            // The tests pass it quoted: 98765432109876543210 is larger than a 64-bit integer can
            // hold and would lose digits as a number.
            return nlohmann::json::parse(R"({"type":")" + type + R"(","guest_uid":)" + uid + R"(,"did":"d-7"})");
        });
    }
    // The fallback tells a missing key from one stored as empty, which is what a member's device
    // ends up with.
    static std::string StoredGuestUID() { return U(KestoEngine::PlayerPrefs::GetString(S("guestuid"), S("<absent>"))); }

    LogCapture log;
};

TEST_F(LoginOnThePlatform, AFreshInstallsGuestIsCreatedAskedAboutAndLoggedIn)
{
    AnswerRegistration(false);
    AnswerGuest("guest/create", "\"98765432109876543210\"");
    Open();
    Register();
    ASSERT_TRUE(m_Login->get_DovraLoadDone());
    Frames(1);
    ASSERT_TRUE(Shown(m_LoginBtns)) << "a first login shows both buttons";
    EXPECT_FALSE(Shown(m_ScreenBtn));

    m_Login->OnClickGuest();
    DeliverNext();
    EXPECT_EQ(Calls("guest/create").size(), 1u);
    EXPECT_EQ(StoredGuestUID(), "98765432109876543210");
    ASSERT_TRUE(m_DovraBox->IsShown()) << "guest or member";
    EXPECT_FALSE(m_Login->get_IsSendLoginMsg());
    // The first button keeps the player a guest.
    m_DovraBox->OnClick1stBtn();
    EXPECT_TRUE(m_Login->get_IsSendLoginMsg());
    EXPECT_TRUE(PlayerState::Instance().assets.AssetInfo().IsGuest);
    EXPECT_EQ(U(Dovra()->get_UID()), "98765432109876543210");
    EXPECT_TRUE(MainMenuAsked()) << "offline the login goes straight on";
    // Gives a stray second request time to reach the host before the count is checked again.
    PumpFor(0.2);
    EXPECT_EQ(Calls("guest/create").size(), 1u) << "one guest";
}

TEST_F(LoginOnThePlatform, AReturningGuestIsAuthenticatedWithTheStoredUidAndTheTapGoesOnAsAGuest)
{
    SetPreferences(1, 0);
    KestoEngine::PlayerPrefs::SetString(S("guestuid"), S("98765432109876543210"));
    AnswerRegistration(false);
    AnswerGuest("guest/auth", "\"98765432109876543210\"");
    Open();
    Register();
    Frames(1);
    // The frame before this sent the request without a tap; this reply is what brings up the tap
    // button.
    DeliverNext();
    const auto calls = Calls("guest/auth");
    ASSERT_EQ(calls.size(), 1u);
    // The uid leaves as a bare number with its digits intact. The body is searched as text because
    // parsing it would round a number of this size.
    EXPECT_NE(calls[0].body.find("\"guest_uid\":98765432109876543210"), std::string::npos) << calls[0].body;
    EXPECT_TRUE(Calls("guest/create").empty());
    EXPECT_TRUE(Shown(m_ScreenBtn)) << "the tap button, no login buttons";
    EXPECT_FALSE(Shown(m_LoginBtns));
    EXPECT_EQ(U(m_Tap->functionName), "OnClickGuest");
    m_Login->OnClickGuest();
    EXPECT_FALSE(m_DovraBox->IsShown()) << "no question after the first login";
    EXPECT_TRUE(m_Login->get_IsSendLoginMsg());
    EXPECT_TRUE(PlayerState::Instance().assets.AssetInfo().IsGuest);
}

TEST_F(LoginOnThePlatform, AReturningMemberGetsTheTapButtonWithoutAnyGuestRequest)
{
    SetPreferences(1, 1);
    // A guest uid left over from before the device was bound; the registration's answer must empty
    // it.
    KestoEngine::PlayerPrefs::SetString(S("guestuid"), S("123"));
    AnswerRegistration(true);
    Open();
    Register();
    Frames(1);
    EXPECT_TRUE(Shown(m_ScreenBtn));
    EXPECT_TRUE(Shown(m_Prompt));
    EXPECT_FALSE(Shown(m_LoginBtns));
    EXPECT_EQ(U(m_Tap->functionName), "OnClickScreen") << "the member path";
    EXPECT_EQ(StoredGuestUID(), "") << "a bound device keeps no guest";
    // An absence proves something only after a wait in which a request could have arrived.
    PumpFor(0.2);
    EXPECT_TRUE(Calls("guest/auth").empty());
    EXPECT_TRUE(Calls("guest/create").empty());
}

TEST_F(LoginOnThePlatform, ARefusedRegistrationOpensTheQuitBoxAndNothingElse)
{
    // An error object takes the place of is_registered, so the load does not count as done and the
    // code reaches the quit box.
    host->OnPlatformApi("device/registered", [](const LoopbackPlatformHost::PlatformCall&) {
        return nlohmann::json{{"error_code", 1100}, {"error_msg", "no database"}};
    });
    Open();
    Register();
    EXPECT_FALSE(m_Login->get_DovraLoadDone());
    Frames(1);
    ASSERT_TRUE(m_Quit->IsShown());
    EXPECT_EQ(U(m_Quit->get_TitleID()), "game_end_exit");
    EXPECT_EQ(testsupport::DescText(m_Quit.Get()), "Platform error 1100");
    EXPECT_FALSE(NetworkManager::get_Instance()->IsTurnOnWaitUI(eWaitID::NONE));
    // Another second of frames, to show that the flow does not move on behind the box.
    Frames(30);
    EXPECT_FALSE(Shown(m_LoginBtns));
    EXPECT_FALSE(m_Login->get_IsSendLoginMsg());
}
} // namespace
