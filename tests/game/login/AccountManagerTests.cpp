// The account platform manager against the real account module and the loopback platform host:
// the start-up registration, guest creation and authentication with the "guestuid" preference,
// member login, binding, logout, the completions each reply runs, and the app invitation's box.
// Replies reach the manager's object by name, as the engine's send-message queue delivers them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "game/login/QelDovra.h"
#include "game/login/QelDovraManager.h"
#include "game/messages/LoginRules.h"
#include "game/network/NetworkManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ScreenServices.h"
#include "game/ui-widgets/boxes/BoxConventions.h"
#include "game/ui-widgets/boxes/MsgBoxManager.h"
#include "game/ui-widgets/boxes/MsgBoxYNBehaviour.h"
#include "scripting-api/application/TimeAndRandom.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/input/Input.h"
#include "tests/Support/ApplicationScripting.h"
#include "tests/Support/LogCapture.h"
#include "tests/platform/smeld/SmeldWorld.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

using game::QelDovraManager;
using QelDovra2Plugin::ErrorCode;
using servers::LoopbackPlatformHost;

namespace
{
brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

std::string Text(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string("<null>");
}

struct StartGameObjects : ScriptApiTest
{
    static void Start() { SetUpTestSuite(); }
};

// Counts the runs of the completions a test hands the manager.
class Completions : public brask::Object
{
    BRASK_CLASS(Completions, brask::Object)
public:
    int32_t first = 0, second = 0, failed = 0;
    void First() { ++first; }
    void Second() { ++second; }
    void Failed() { ++failed; }
    System::Action* Of(const char* method)
    {
        return static_cast<System::Action*>(System::MulticastDelegate::Create(
            System::Action::StaticClass(), this, brask_class_get_method_from_name(StaticClass(), method, 0)));
    }
};

void Completions::Register(brask::ClassBuilder<Completions>& c)
{
    c.Name("", "AccountManagerTestCompletions")
        .Method("First", &Completions::First)
        .Method("Second", &Completions::Second)
        .Method("Failed", &Completions::Failed);
}

// The main menu while the test says it is open.
class OpenMenu : public game::LobbyScreen
{
};

class AccountManagerTest : public smeldtest::SmeldWorld
{
protected:
    static void SetUpTestSuite()
    {
        StartGameObjects::Start();
        testsupport::RegisterApplicationScriptingOnce();
        KestoEngine::RegisterInputScripting(); // SystemInfo's device model and system
    }
    void SetUp() override
    {
        SmeldWorld::SetUp();
        QelDovraManager::ResetForTests();
        game::NetworkManager::ResetForTests();
        KestoEngine::PlayerPrefs::DeleteKey(S("guestuid"));
        done = brask::NewObject<Completions>();
    }
    void TearDown() override
    {
        if (HasFailure())
            for (const std::string& line : LogCapture::Lines())
                std::printf("log: %s\n", line.c_str());
        game::LobbyScreen::set_Instance(nullptr);
        done = nullptr;
        QelDovraManager::ResetForTests();
        game::NetworkManager::ResetForTests();
        SmeldWorld::TearDown();
    }
    static QelDovraManager* Manager() { return QelDovraManager::get_Instance(); }
    static std::string StoredGuestUID()
    {
        return Text(KestoEngine::PlayerPrefs::GetString(S("guestuid"), S("<absent>")));
    }
    static bool WaitShown() { return game::NetworkManager::get_Instance()->IsTurnOnWaitUI(game::eWaitID::NONE); }

    // Hands the module's replies to the objects they name, by method, as the engine's queue does.
    static void Deliver()
    {
        std::vector<smeldtest::Reply> replies;
        replies.swap(Replies());
        for (const smeldtest::Reply& r : replies)
        {
            brask::Ref<KestoEngine::GameObject> target = KestoEngine::GameObject::Find(S(r.object));
            ASSERT_NE(target, nullptr) << r.object;
            target->SendMessage(S(r.method), S(r.message), KestoEngine::SendMessageOptions::RequireReceiver);
        }
    }
    // Waits for the module's next reply and delivers it.
    static void DeliverNext()
    {
        ASSERT_TRUE(Pump([] { return !Replies().empty(); })) << "no reply came";
        Deliver();
    }
    // Runs the start-up routine to its end (the registration request sent) and delivers the
    // registration's reply.
    void StartUp()
    {
        brask::Enumerator start = Manager()->Start();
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
            return nlohmann::json::parse(R"({"type":")" + type + R"(","guest_uid":)" + uid + R"(,"did":"d-7"})");
        });
    }

    brask::Ref<Completions> done;
    LogCapture log;
};

TEST_F(AccountManagerTest, AFreshDeviceCreatesAGuestAndKeepsItsUidWithEveryDigit)
{
    AnswerRegistration(false);
    // An id longer than any integer type.
    AnswerGuest("guest/create", "\"98765432109876543210\"");
    StartUp();
    ASSERT_EQ(Calls("device/registered").size(), 1u);
    EXPECT_TRUE(Manager()->get_IsDeviceRegistered());
    EXPECT_TRUE(Manager()->get_IsGuest());
    EXPECT_EQ(Text(Manager()->get_GuestUID()), "");
    EXPECT_FALSE(WaitShown()) << "the registration's reply hides the wait";
    EXPECT_FALSE(Manager()->get_IsLoggedin());

    Manager()->GuestLogin(done->Of("First"));
    EXPECT_TRUE(WaitShown());
    DeliverNext();
    ASSERT_EQ(Calls("guest/create").size(), 1u);
    EXPECT_EQ(Text(Manager()->get_GuestUID()), "98765432109876543210");
    EXPECT_EQ(StoredGuestUID(), "98765432109876543210");
    EXPECT_EQ(Text(Manager()->get_UID()), "98765432109876543210");
    EXPECT_EQ(Text(Manager()->get_DID()), "d-7");
    EXPECT_TRUE(Manager()->get_IsLoggedin());
    EXPECT_EQ(done->first, 1);
    EXPECT_FALSE(WaitShown());
}

TEST_F(AccountManagerTest, AReturningGuestAuthenticatesWithTheStoredUidAsANumber)
{
    KestoEngine::PlayerPrefs::SetString(S("guestuid"), S("98765432109876543210"));
    AnswerRegistration(false);
    AnswerGuest("guest/auth", "\"98765432109876543210\"");
    StartUp();
    EXPECT_EQ(Text(Manager()->get_GuestUID()), "98765432109876543210");
    Manager()->GuestLogin(done->Of("First"));
    DeliverNext();
    const auto calls = Calls("guest/auth");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].body.find("\"guest_uid\":98765432109876543210"), std::string::npos) << calls[0].body;
    EXPECT_TRUE(Calls("guest/create").empty());
    EXPECT_TRUE(Manager()->get_IsLoggedin());
    EXPECT_EQ(Text(Manager()->get_DID()), "d-7");
    EXPECT_EQ(done->first, 1);
}

TEST_F(AccountManagerTest, AStoredGuestUidThatIsNotANumberIsNeverSent)
{
    const char* stored[] = {"12a", "1}", "1,\"x\":2", " 7"};
    for (const char* uid : stored)
    {
        SCOPED_TRACE(uid);
        QelDovraManager::ResetForTests();
        done = brask::NewObject<Completions>();
        KestoEngine::PlayerPrefs::SetString(S("guestuid"), S(uid));
        AnswerRegistration(false);
        StartUp();
        Manager()->GuestLogin(done->Of("First"));
        EXPECT_EQ(Manager()->get_DovraErrorCode(), ErrorCode::INVALID_JSON);
        EXPECT_EQ(done->first, 1) << "the login screen hears of it once";
        EXPECT_FALSE(WaitShown());
        EXPECT_EQ(StoredGuestUID(), uid) << "nothing is lost";
    }
    PumpFor(0.2);
    EXPECT_TRUE(Replies().empty());
    EXPECT_TRUE(Calls("guest/auth").empty());
}

TEST_F(AccountManagerTest, ARegisteredDeviceForgetsTheGuestUid)
{
    KestoEngine::PlayerPrefs::SetString(S("guestuid"), S("123"));
    AnswerRegistration(true);
    StartUp();
    EXPECT_FALSE(Manager()->get_IsGuest());
    EXPECT_EQ(Manager()->get_CurState(), QelDovraManager::State::BINDED);
    EXPECT_EQ(Text(Manager()->get_GuestUID()), "");
    EXPECT_EQ(StoredGuestUID(), "") << "the preference holds the empty text";
}

TEST_F(AccountManagerTest, ARegistrationErrorIsKeptForTheLoginScreen)
{
    host->OnPlatformApi("device/registered", [](const LoopbackPlatformHost::PlatformCall&) {
        return nlohmann::json{{"error_code", 1100}, {"error_msg", "no database"}};
    });
    Manager()->set_OnDeviceRegisteredFunc(done->Of("First"));
    StartUp();
    EXPECT_EQ(Manager()->get_DovraErrorCode(), 1100);
    EXPECT_FALSE(Manager()->get_IsDeviceRegistered());
    EXPECT_EQ(done->first, 0);
    EXPECT_TRUE(log.Contains("Device Registered Error.\nErrorCode : 1100\nErrorMsg : no database"));
}

TEST_F(AccountManagerTest, ARefusedRegistrationGoesToTheErrorCodeAtOnce)
{
    // Where the platform refuses every request, no reply would ever come.
    QelDovra2Plugin::QelDovra::SetPluginForTests(brask::NewObject<QelDovra2Plugin::QelDovra2PluginDummy>());
    Manager()->set_OnDeviceRegisteredFunc(done->Of("First"));
    brask::Enumerator start = Manager()->Start();
    int steps = 0;
    while (start.Get()->MoveNext())
        ASSERT_LT(++steps, 1000);
    EXPECT_EQ(Manager()->get_DovraErrorCode(), ErrorCode::NOTSUP);
    EXPECT_FALSE(Manager()->get_IsDeviceRegistered());
    EXPECT_EQ(done->first, 0);
    EXPECT_TRUE(WaitShown()) << "the login screen hides it when it reports the code";
    PumpFor(0.2);
    EXPECT_TRUE(Replies().empty());
}

TEST_F(AccountManagerTest, TheRegistrationTellsTheLoginScreenOnce)
{
    AnswerRegistration(false);
    Manager()->set_OnDeviceRegisteredFunc(done->Of("First"));
    StartUp();
    EXPECT_EQ(done->first, 1);
    Manager()->DeviceRegisterdCallback(S(R"({"error_code":0,"is_registered":false})"));
    EXPECT_EQ(done->first, 1);
}

TEST_F(AccountManagerTest, MemberLoginThroughThePlatformsPageKeepsTheSessionKeyOutOfTheLog)
{
    LoopbackPlatformHost::Member member;
    member.uid = "4242";
    member.sessionKey = "secret-session-77";
    host->SetMember(member);
    AnswerRegistration(false);
    StartUp();
    Manager()->DovraAuth(done->Of("First"), done->Of("Failed"));
    DeliverNext();
    EXPECT_EQ(done->first, 1);
    EXPECT_EQ(done->failed, 0);
    EXPECT_TRUE(Manager()->get_IsLoggedin());
    EXPECT_FALSE(Manager()->get_IsGuest());
    EXPECT_EQ(Text(Manager()->get_UID()), "4242");
    EXPECT_EQ(Text(Manager()->get_SessionKey()), "secret-session-77");
    EXPECT_TRUE(log.Contains("AuthCallback Json : "));
    EXPECT_FALSE(log.Contains("secret-session-77"));
}

TEST_F(AccountManagerTest, AnAuthenticationErrorRunsOnlyTheFailureCompletion)
{
    // The platform's page stays open; the reply comes as the platform would send it.
    host->SetPageMode("auth", LoopbackPlatformHost::PageMode::Show);
    AnswerRegistration(false);
    StartUp();
    // An authentication error: the code is kept and only the failure completion runs.
    Manager()->DovraAuth(done->Of("First"), done->Of("Failed"));
    Manager()->AuthCallback(S(R"({"error_code":1300,"error_msg":"bad"})"));
    EXPECT_EQ(Manager()->get_DovraErrorCode(), 1300);
    EXPECT_EQ(done->failed, 1);
    EXPECT_EQ(done->first, 0);
    EXPECT_FALSE(Manager()->get_IsLoggedin());
    Manager()->AuthCallback(S(R"({"error_code":0,"uid":"1","did":"2","sessionkey":"3"})"));
    EXPECT_EQ(done->first, 0) << "both completions were emptied";
}

TEST_F(AccountManagerTest, ABindErrorChangesNothingAndKeepsTheCompletion)
{
    host->SetPageMode("guest/bind/55/77", LoopbackPlatformHost::PageMode::Show);
    AnswerRegistration(false);
    StartUp();
    Manager()->GuestCallback(S(R"({"error_code":0,"type":"guest/create","guest_uid":"55","did":"d"})"));
    Manager()->AcquireUidCallback(S(R"({"error_code":0,"uid":"77"})"));
    ASSERT_TRUE(Manager()->get_IsAcquiredCandidateUID());
    Manager()->GuestBind(done->Of("First"));
    EXPECT_TRUE(WaitShown()) << "the bind page is open";
    Manager()->GuestBindCallback(S(R"({"error_code":2000,"error_msg":"failed"})"));
    EXPECT_FALSE(WaitShown());
    EXPECT_EQ(done->first, 0);
    EXPECT_TRUE(Manager()->get_IsLoggedin());
    EXPECT_TRUE(Manager()->get_IsGuest());
    EXPECT_EQ(Text(Manager()->get_GuestUID()), "55");
    EXPECT_EQ(Text(Manager()->get_CandidateUID()), "77");
    EXPECT_EQ(Manager()->get_DovraErrorCode(), 0);
    Manager()->GuestBindCallback(S(R"({"error_code":0,"uid":"77","did":"d","sessionkey":"k"})"));
    EXPECT_EQ(done->first, 1) << "the stored completion runs on the next good reply";
    EXPECT_EQ(Text(Manager()->get_UID()), "77");
    EXPECT_EQ(StoredGuestUID(), "");
}

TEST_F(AccountManagerTest, BrokenRepliesCountAsErrorsAndNeverCrash)
{
    AnswerRegistration(false);
    StartUp();
    using Reply = void (QelDovraManager::*)(brask::String*);
    struct Method
    {
        const char* name;
        Reply reply;
        bool storesCode; // the reply keeps its error for the login screen
    };
    const Method methods[] = {
        {"DeviceRegisterdCallback", &QelDovraManager::DeviceRegisterdCallback, true},
        {"GuestCallback", &QelDovraManager::GuestCallback, true},
        {"AuthCallback", &QelDovraManager::AuthCallback, true},
        {"GuestBindCallback", &QelDovraManager::GuestBindCallback, false},
        {"AcquireUidCallback", &QelDovraManager::AcquireUidCallback, false},
        {"InvitationListCallback", &QelDovraManager::InvitationListCallback, false},
        {"AppInvitationCallback", &QelDovraManager::AppInvitationCallback, false},
    };
    const char* broken[] = {nullptr,
                            "",
                            "not json",
                            "[1]",
                            "{\"error_code\":0",
                            R"({"type":"guest/create"})",
                            R"({"error_code":"0","uid":"9"})",
                            R"({"error_code":4294967296,"uid":"9"})"};
    for (const Method& m : methods)
        for (const char* text : broken)
        {
            SCOPED_TRACE(std::string(m.name) + " " + (text != nullptr ? text : "<null>"));
            Manager()->set_DovraErrorCode(0);
            (Manager()->*m.reply)(text != nullptr ? S(text) : nullptr);
            EXPECT_EQ(Manager()->get_DovraErrorCode(), m.storesCode ? ErrorCode::INVALID_JSON : 0);
            EXPECT_FALSE(Manager()->get_IsLoggedin());
            EXPECT_TRUE(Manager()->get_IsGuest());
            EXPECT_EQ(Text(Manager()->get_GuestUID()), "");
            EXPECT_FALSE(WaitShown());
        }
}

TEST_F(AccountManagerTest, ASecondRequestReplacesTheFirstCompletion)
{
    AnswerRegistration(false);
    AnswerGuest("guest/create", "\"600\"");
    StartUp();
    Manager()->GuestLogin(done->Of("First"));
    Manager()->GuestLogin(done->Of("Second"));
    ASSERT_TRUE(Pump([] { return Replies().size() == 2; }));
    Deliver();
    EXPECT_EQ(done->first, 0);
    EXPECT_EQ(done->second, 1) << "the first reply runs the second completion, the second reply nothing";
    EXPECT_EQ(Text(Manager()->get_GuestUID()), "600");
}

TEST_F(AccountManagerTest, GuestLoginWhileLoggedInDoesNothing)
{
    AnswerRegistration(false);
    StartUp();
    Manager()->set_IsLoggedin(true);
    Manager()->set_DovraErrorCode(1402);
    Manager()->GuestLogin(done->Of("First"));
    PumpFor(0.2);
    EXPECT_TRUE(Replies().empty());
    EXPECT_TRUE(Calls("guest/create").empty());
    EXPECT_EQ(done->first, 0);
    EXPECT_EQ(Manager()->get_DovraErrorCode(), 0) << "the code is reset first";
    EXPECT_FALSE(WaitShown());
}

TEST_F(AccountManagerTest, GuestLoginAfterALogoutRunsItsCompletionOnTheGuestReply)
{
    AnswerRegistration(false);
    AnswerGuest("guest/create", "\"31\"");
    StartUp();
    Manager()->GuestLogin(done->Of("First"), true);
    DeliverNext(); // the logout page's reply starts the guest request
    EXPECT_EQ(done->first, 0);
    DeliverNext();
    EXPECT_EQ(done->first, 1);
    EXPECT_EQ(Calls("guest/create").size(), 1u);
    EXPECT_TRUE(Manager()->get_IsLoggedin());
}

TEST_F(AccountManagerTest, TheLoginFillTakesTheAccountIdByTheRecordsGuestFlag)
{
    // The account id follows the account record's guest flag: the guest uid for a guest, else the
    // platform's UID (the member uid once bound, the guest uid while the platform account is not).
    struct Case
    {
        const char* name;
        bool recordIsGuest;
        QelDovraManager::State state;
        const char* expectedID;
    };
    const Case cases[] = {
        {"guest", true, QelDovraManager::State::GUEST, "guest-3"},
        {"bound member", false, QelDovraManager::State::BINDED, "member"},
        {"member login over a guest account", false, QelDovraManager::State::GUEST, "guest-3"},
        {"guest record, bound account", true, QelDovraManager::State::BINDED, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QelDovraManager::ResetForTests();
        QelDovraManager* bridge = QelDovraManager::get_Instance();
        bridge->m_GuestUID = c.state == QelDovraManager::State::GUEST ? S("guest-3") : S("");
        bridge->m_DovraUID = S("member");
        bridge->m_CurState = c.state;
        bridge->m_DID = S("did");
        bridge->m_SessionKey = S("key");
        QelDovra2Plugin::QelDovra::set_GAME_INDEX(S("77"));
        game::PlayerAssetManager::get_Instance().AssetInfo().IsGuest = c.recordIsGuest;
        game::LoginFill fill = bridge->MakeLoginFill(S("5"));
        EXPECT_EQ(fill.profileJson, nullptr) << "the profile is the game client's";
        fill.profileJson = S(R"({"id":"7","country":"FR"})");
        game::CS_Login* login = game::BuildLogin(fill);
        ASSERT_NE(login, nullptr);
        EXPECT_EQ(std::string(login->szID.View()), c.expectedID);
        EXPECT_EQ(login->isGuest, c.recordIsGuest);
        EXPECT_EQ(login->game_index, 77);
        EXPECT_EQ(std::string(login->szDID.View()), "did");
        EXPECT_EQ(std::string(login->szSessionKey.View()), "key");
        EXPECT_EQ(std::string(login->szMacAddr.View()), "") << "nothing fills the MAC address";
        EXPECT_EQ(std::string(login->szCountry.View()), "FR");
        EXPECT_EQ(std::string(login->szModel.View()), KestoEngine::SystemInfo::get_deviceModel()->ToUTF8());
    }
    game::PlayerAssetManager::get_Instance().AssetInfo().IsGuest = false;
}

TEST_F(AccountManagerTest, TheAppInvitationReplyOpensTheNoticeOnlyForARealReceiver)
{
    brask::Ref<KestoEngine::GameObject> boxes = KestoEngine::GameObject::New(S("MsgBoxManager"));
    brask::Ref<game::MsgBoxManager> manager = boxes->AddComponent<game::MsgBoxManager>();
    brask::Ref<KestoEngine::GameObject> noticeObject = KestoEngine::GameObject::New(S("MsgBoxNotice"));
    manager->MsgBoxNotice = noticeObject->AddComponent<game::MsgBoxYNBehaviour>();
    OpenMenu menu;
    struct Case
    {
        const char* reply;
        bool menuOpen;
        bool shown;
    };
    const Case cases[] = {
        {R"({"error_code":0,"receivers":[null]})", true, false},
        {R"({"error_code":0,"receivers":["null"]})", true, false},
        {R"({"error_code":0,"receivers":[]})", true, false},
        {R"({"error_code":0})", true, false},
        {R"({"error_code":0,"receivers":[null,"123"]})", true, true},
        {R"({"error_code":0,"receivers":["123"]})", false, false},
        {R"({"error_code":2003,"receivers":["123"]})", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reply);
        noticeObject->SetActive(false);
        game::LobbyScreen::set_Instance(c.menuOpen ? &menu : nullptr);
        game::NetworkManager::get_Instance()->TurnOnWaitUI(true, game::eWaitID::NONE);
        Manager()->AppInvitationCallback(S(c.reply));
        EXPECT_EQ(noticeObject->get_activeSelf(), c.shown);
        EXPECT_FALSE(WaitShown());
    }
}
} // namespace
