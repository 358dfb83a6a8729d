// The platform test scenes' scripts on small live objects: the ad network's scene (its version
// line, a result by name shown by its code's name), the account test application's account (the
// device registration's answer, the current information), its guest screen against a scripted
// platform (create, authenticate with the id as a JSON number or refuse an id that is not all
// digits, bind then "user/me", the interface blocked until each answer), the debug window's order
// and the wait animation's texture of each millisecond.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/login/QelDovra.h"
#include "game/plugin-tests/DebugWindow.h"
#include "game/plugin-tests/DovraManager.h"
#include "game/plugin-tests/ProgressView.h"
#include "game/plugin-tests/QelChartboostScript.h"
#include "game/plugin-tests/TitleGuest.h"
#include "scripting-api/application/TimeAndRandom.h" // PlayerPrefs
#include "scripting-api/bindings/InternalCalls.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/text/TextGenerator.h"
#include "tests/Support/ApplicationScripting.h"
#include "tests/Support/LogCapture.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

using namespace game;

namespace
{
// Lends the static set-up of ScriptApiTest to a fixture that does not derive from it:
// PluginScenesTest derives straight from testing::Test and calls Start() in its own suite set-up.
struct StartGameObjects : ScriptApiTest
{
    static void Start() { SetUpTestSuite(); }
};

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

// A null string becomes "<null>", so a comparison with the expected text fails with a readable
// message instead of dereferencing null.
std::string U(brask::String* text)
{
    return text != nullptr ? text->ToUTF8() : std::string("<null>");
}

int32_t ScreenWidth()
{
    return 1000;
}
int32_t ScreenHeight()
{
    return 500;
}

// The platform as the screens call it: every request recorded, answering Code().
class ScriptedPlatform : public QelDovra2Plugin::QelDovra2PluginDummy
{
    BRASK_CLASS(ScriptedPlatform, QelDovra2Plugin::QelDovra2PluginDummy)
public:
    // The record is a function-local static behind a reference: the plugin object is created anew
    // for each test, but this list is shared by all of them, so SetUp must empty it.
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
    // The reference lets a test assign the next answer, as in Code() = -3. The value stays until
    // it is changed, so a test that refuses one request must set 0 again before it expects another
    // to be accepted.
    static int32_t& Code()
    {
        static int32_t code = 0;
        return code;
    }
    // Answers 0 whatever Code() holds, so a scripted refusal reaches requests but not the
    // initialization.
    int32_t Initialize() override
    {
        Calls().push_back("init");
        return 0;
    }
    int32_t AsyncRequest(brask::String* name, brask::String* param, KestoEngine::GameObject*,
                         brask::String* callback) override
    {
        // An empty parameter leaves two spaces before the arrow: "guest/create" with "" is
        // recorded as "guest/create  -> GuestCallback". The expected strings in the tests rely on
        // that; the receiving object is not recorded.
        Calls().push_back(U(name) + " " + U(param) + " -> " + U(callback));
        return Code();
    }
    int32_t GuestBind(brask::String* guest, brask::String* candidate, KestoEngine::GameObject*,
                      brask::String* callback) override
    {
        Calls().push_back("bind " + U(guest) + " " + U(candidate) + " -> " + U(callback));
        return Code();
    }
};

void ScriptedPlatform::Register(brask::ClassBuilder<ScriptedPlatform>& c)
{
    c.Name("", "PluginScenesScriptedPlatform");
}

class PluginScenesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        StartGameObjects::Start();
        testsupport::RegisterApplicationScriptingOnce();
        // The screens' title text.
        static const bool textCalls = (KestoEngine::RegisterTextGeneratorInternalCalls(), true);
        (void)textCalls;
        // A 1000 by 500 screen, so rectangles in screen fractions are easy to read.
        InternalCalls::Add("KestoEngine.Screen::get_width", reinterpret_cast<const void*>(&ScreenWidth));
        // The function goes in as an untyped address, so the compiler cannot check its signature.
        // It has to stay a function without arguments that returns int32_t, as the caller of this
        // name expects.
        InternalCalls::Add("KestoEngine.Screen::get_height", reinterpret_cast<const void*>(&ScreenHeight));
        ScriptedPlatform::StaticClass();
    }
    // The recorded calls, the answer code, the window's text and the stored guest id are all
    // static or persistent, so each test starts by clearing them. The scripted plugin must be in
    // place before Account() runs, because the account's Start already calls the platform.
    void SetUp() override
    {
        ScriptedPlatform::Calls().clear();
        ScriptedPlatform::Code() = 0;
        QelDovra2Plugin::QelDovra::SetPluginForTests(brask::NewObject<ScriptedPlatform>());
        DebugWindow::ResetForTests();
        ProgressView::ResetForTests();
        DovraManager::ResetForTests();
        // The preferences are not part of any object the test creates. An id left behind would
        // make the guest screen authenticate where the test expects it to create a guest.
        KestoEngine::PlayerPrefs::DeleteKey(S(DovraManager::c_GuestUidKey));
    }
    void TearDown() override
    {
        QelDovra2Plugin::QelDovra::ResetForTests();
        DovraManager::ResetForTests();
        DebugWindow::ResetForTests();
        KestoEngine::PlayerPrefs::DeleteKey(S(DovraManager::c_GuestUidKey));
    }
    static std::string Debug() { return U(DebugWindow::debugString); }
    // The account on its own object, woken and started.
    static DovraManager* Account()
    {
        DovraManager* account = KestoEngine::GameObject::New(S("DovraManager"))->AddComponent<DovraManager>();
        // Start is called by hand. It makes two platform calls, "init" and "device/registered",
        // which a test either checks or clears before it looks at later requests.
        account->Start();
        return account;
    }
    LogCapture log;
};

TEST_F(PluginScenesTest, TheAdNetworkSceneLogsItsVersionAndShowsAResultsCodeName)
{
    auto* scene = KestoEngine::GameObject::New(S("Main Camera"))->AddComponent<QelChartboostScript>();
    EXPECT_EQ(U(scene->message), "Enable Chartboost!");
    scene->Start();
    EXPECT_TRUE(LogCapture::Contains("ver : -1")) << LogCapture::All();
    struct Case
    {
        const char* text;
        const char* shown;
    };
    // "3" and "5" have names, "9" is a number without one and empties the message, and "x" is not
    // a number. The empty text given for "x" is not used, since the check below expects "before"
    // there.
    for (const Case& c : {Case{"3", "CB_LOAD_SUCCESS"}, Case{"9", ""}, Case{"x", ""}, Case{"5", "CB_CLOSE"}})
    {
        SCOPED_TRACE(c.text);
        // A known text before each call tells an untouched message from an emptied one; without it
        // "9" and "x" could look the same.
        scene->message = S("before");
        scene->ChartboostCallback(S(c.text));
        EXPECT_EQ(U(scene->message), std::string(c.text) == "x" ? "before" : c.shown)
            << "a text that is no number changes nothing";
    }
    // Two rows down from a start of 100, each row 100 high with a gap of 10: 100 + 2 * 110 = 320.
    EXPECT_FLOAT_EQ(scene->computePosY(2), 100 + 2 * (100 + 10));
}

TEST_F(PluginScenesTest, TheDeviceRegistrationsAnswerChoosesTheStateAndReadsTheStoredGuestId)
{
    // Stored before the account exists, so the id found in guestuid after the registration's
    // answer can only have come from the preferences.
    KestoEngine::PlayerPrefs::SetString(S(DovraManager::c_GuestUidKey), S("4711"));
    DovraManager* account = Account();
    ASSERT_EQ(ScriptedPlatform::Calls(),
              (std::vector<std::string>{"init", "device/registered  -> DeviceRegisterdCallback"}));
    EXPECT_EQ(Debug(), "Init\n");

    account->DeviceRegisterdCallback(S(R"({"error_code":0,"is_registered":false})"));
    EXPECT_EQ(account->state, DovraManager::State::GUEST);
    EXPECT_EQ(U(account->guestuid), "4711");
    EXPECT_EQ(U(account->GetCurrentInformation()), "STATE : GUEST\nLOGIN : FALSE\nGUEST_ID : 4711");

    account->DeviceRegisterdCallback(S(R"({"error_code":7,"error_msg":"denied"})"));
    // rfind with position 0 matches only at the start of the text, so this checks the newest entry
    // and ignores whatever older lines follow it.
    EXPECT_EQ(Debug().rfind("Device Registered Error.\nErrorCode : 7\nErrorMsg : denied", 0), 0u) << Debug();

    account->DeviceRegisterdCallback(S(R"({"error_code":0,"is_registered":true})"));
    EXPECT_EQ(account->state, DovraManager::State::BINDED);
    account->loggedin = true;
    account->uid = S("900");
    EXPECT_EQ(U(account->GetCurrentInformation()), "STATE : BINDED\nLOGIN : TRUE\nUID : 900");
    // A bound account shows its uid only while logged in, whereas the guest above shows its id
    // with LOGIN : FALSE.
    account->loggedin = false;
    EXPECT_EQ(U(account->GetCurrentInformation()), "STATE : BINDED\nLOGIN : FALSE");
}

TEST_F(PluginScenesTest, TheGuestScreenCreatesAuthenticatesAndBindsBlockedUntilEachAnswer)
{
    DovraManager* account = Account();
    ScriptedPlatform::Calls().clear();
    account->state = DovraManager::State::GUEST;
    auto* screen = KestoEngine::GameObject::New(S("TitleGuest"))->AddComponent<TitleGuest>();
    screen->Start();
    // On the 1000 by 500 screen these values are 0.1 and 0.35 of the width for x and width, and
    // 0.1 and 0.12 of the height for y and height.
    EXPECT_FLOAT_EQ(screen->firstButtonRect.x(), 100);
    EXPECT_FLOAT_EQ(screen->firstButtonRect.y(), 50);
    EXPECT_FLOAT_EQ(screen->firstButtonRect.width(), 350);
    EXPECT_FLOAT_EQ(screen->firstButtonRect.height(), 60);

    // No guest id is stored, so the same method that authenticates later asks for a new guest
    // here.
    screen->GuestCreateOrAuth();
    EXPECT_EQ(ScriptedPlatform::Calls(), (std::vector<std::string>{"guest/create  -> GuestCallback"}));
    EXPECT_TRUE(screen->interfaceBlocked);
    screen->GuestCallback(S(R"({"error_code":0,"type":"guest/create","guest_uid":"31337"})"));
    EXPECT_FALSE(screen->interfaceBlocked);
    EXPECT_TRUE(account->loggedin);
    EXPECT_EQ(U(KestoEngine::PlayerPrefs::GetString(S(DovraManager::c_GuestUidKey), S(""))), "31337");
    EXPECT_EQ(Debug().rfind("STATE : GUEST\nLOGIN : TRUE\nGUEST_ID : 31337", 0), 0u) << Debug();

    // Authentication sends the id as a JSON number; an id that is not all digits is not sent.
    account->loggedin = false;
    ScriptedPlatform::Calls().clear();
    screen->GuestCreateOrAuth();
    EXPECT_EQ(ScriptedPlatform::Calls(),
              (std::vector<std::string>{R"(guest/auth {"guest_uid":31337} -> GuestCallback)"}));
    // This answer carries no guest_uid; success alone logs the account in.
    screen->GuestCallback(S(R"({"error_code":0,"type":"guest/auth"})"));
    EXPECT_TRUE(account->loggedin);
    account->loggedin = false;
    // Put unquoted into the parameter, this id would give {"guest_uid":1,"x":2}, a second field
    // instead of one number.
    account->guestuid = S("1,\"x\":2");
    ScriptedPlatform::Calls().clear();
    // Set by hand so that the check after the call speaks for this call and not for an earlier
    // answer.
    screen->interfaceBlocked = false;
    screen->GuestCreateOrAuth();
    EXPECT_TRUE(ScriptedPlatform::Calls().empty());
    EXPECT_FALSE(screen->interfaceBlocked);

    // A refused request leaves the interface free.
    account->guestuid = S("31337");
    ScriptedPlatform::Code() = -3;
    screen->GuestCreateOrAuth();
    EXPECT_FALSE(screen->interfaceBlocked);
    // Has to return to 0 before the bind below, whose "user/me" request must be accepted for the
    // interface to stay blocked.
    ScriptedPlatform::Code() = 0;

    // The bind: its session key stays out of the window, and success asks for the member's record.
    account->loggedin = true;
    screen->AcquireUidCallback(S(R"({"error_code":0,"uid":"555"})"));
    EXPECT_TRUE(screen->acquireUid);
    EXPECT_EQ(U(screen->candidateuid), "555");
    ScriptedPlatform::Calls().clear();
    // The callback is called directly, without a bind request before it, so "user/me" is the only
    // call recorded.
    screen->GuestBindCallback(S(R"({"error_code":0,"uid":"555","sessionkey":"s3cr3t"})"));
    EXPECT_EQ(ScriptedPlatform::Calls(), (std::vector<std::string>{"user/me  -> UserMeCallback"}));
    EXPECT_TRUE(screen->interfaceBlocked);
    EXPECT_EQ(account->state, DovraManager::State::BINDED);
    EXPECT_EQ(U(account->uid), "555");
    EXPECT_EQ(Debug().find("s3cr3t"), std::string::npos) << Debug();
    screen->UserMeCallback(S(R"({"error_code":0,"country":"KR"})"));
    EXPECT_FALSE(screen->interfaceBlocked);
    EXPECT_EQ(U(account->country), "KR");

    ScriptedPlatform::Calls().clear();
    // Blocked by hand, as if a bind were under way, so that the failed answer has something to
    // release.
    screen->interfaceBlocked = true;
    screen->GuestBindCallback(S(R"({"error_code":4})"));
    EXPECT_TRUE(ScriptedPlatform::Calls().empty());
    EXPECT_FALSE(screen->interfaceBlocked) << "a failed bind unblocks";
}

TEST_F(PluginScenesTest, TheDebugWindowPutsTheNewestLineFirstAndTheWaitTextureFollowsTheMillisecond)
{
    DebugWindow::PushDebugMessage(S("one"));
    DebugWindow::PushDebugMessage(S("two"));
    EXPECT_EQ(Debug(), "two\none\n");
    // Setting replaces the whole text and adds no line break, while pushing puts the new line and
    // its break in front of the old text.
    DebugWindow::SetDebugMessage(S("only"));
    EXPECT_EQ(Debug(), "only");
    struct Case
    {
        int32_t ms;
        int32_t index;
    };
    // The cases fit a whole division by 111 that wraps at nine textures: 998 / 111 gives 8, 999 /
    // 111 gives 9 and so 0 again, and 500 / 111 gives 4.
    for (const Case& c : {Case{0, 0}, Case{110, 0}, Case{111, 1}, Case{998, 8}, Case{999, 0}, Case{500, 4}})
        EXPECT_EQ(ProgressView::TextureIndexAt(c.ms), c.index) << c.ms;
}
} // namespace
