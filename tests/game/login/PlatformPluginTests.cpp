// The script side of the account platform (QelDovra and its plugins) against the real module and
// the loopback platform host, and the script side of the active-user and terms module against its
// real exports: which export each operation reaches, with which texts, and what comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/login/QelActiveUserPlugin.h"
#include "game/login/QelDovra.h"
#include "platform/services/QelActiveUser/QelActiveUserPlugin.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/platform/smeld/SmeldWorld.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

using namespace QelDovra2Plugin;

namespace
{
brask::String* S(const char* text)
{
    return brask::String::New(text);
}

// The game objects' internal calls and script classes.
struct StartGameObjects : ScriptApiTest
{
    static void Start() { SetUpTestSuite(); }
};

class PlatformPluginTest : public smeldtest::SmeldWorld
{
protected:
    static void SetUpTestSuite() { StartGameObjects::Start(); }
    void SetUp() override
    {
        SmeldWorld::SetUp();
        QelDovra::ResetForTests();
        // Replies are addressed by this object's name, so it must match the name the tests look
        // for in Replies.
        manager = KestoEngine::GameObject::New(S("QelDovraManager"));
    }
    void TearDown() override
    {
        // The object is let go before the world it was created in is torn down.
        manager = nullptr;
        SmeldWorld::TearDown();
    }
    IQelDovra2Plugin* Plugin() { return QelDovra::get_plugin(); }

    brask::Ref<KestoEngine::GameObject> manager;
};

TEST_F(PlatformPluginTest, TheSettingsHoldTheAppsPlatformIdentity)
{
    EXPECT_EQ(QelDovra::get_BUNDLE_VERSION()->ToUTF8(), "0.5.51");
    EXPECT_EQ(QelDovra::get_GAME_INDEX()->ToUTF8(), "2590");
    EXPECT_FALSE(QelDovra::get_USE_TEST_SERVER());
    const std::string appId = QelDovra::get_APP_ID()->ToUTF8();
    // Only the shape is checked: two dots mean three parts.
    EXPECT_EQ(std::count(appId.begin(), appId.end(), '.'), 2) << "a reverse-domain bundle identifier: " << appId;
    ASSERT_NE(Plugin(), nullptr);
    EXPECT_EQ(Plugin()->GetClass(), brask::ClassOf<QelDovra2PluginiOS>());
    // Asking twice must give the same object, since a plugin made per call would not share its
    // initialised state.
    EXPECT_EQ(QelDovra::get_plugin(), Plugin()) << "one plugin for every caller";
}

TEST_F(PlatformPluginTest, RequestsBeforeInitializeAreRefusedWithoutReply)
{
    // Initialize is left out on purpose: the arguments are otherwise usable, so NOTSUP comes from
    // the missing set-up alone. The calls all run while the table is being filled, before the
    // first comparison.
    IQelDovra2Plugin* p = Plugin();
    const std::pair<const char*, int32_t> cases[] = {
        {"Auth", p->Auth(manager, S("AuthCallback"))},
        {"Logout", p->Logout(manager, S("LogoutCallback"))},
        {"GuestAcquireUid", p->GuestAcquireUid(manager, S("GuestCallback"))},
        {"GuestBind", p->GuestBind(S("123"), S("456"), manager, S("BindCallback"))},
        {"ShowDialog", p->ShowDialog(S("user/me"), manager, S("DialogCallback"))},
        {"AsyncRequest", p->AsyncRequest(S("device/registered"), S(""), manager, S("DeviceRegisterdCallback"))},
        {"SocialRequest", p->SocialRequest(S(SocialService::Facebook), S(SocialRequestType::Query), S(""), manager,
                                           S("SocialCallback"))},
    };
    for (const auto& [name, result] : cases)
        EXPECT_EQ(result, ErrorCode::NOTSUP) << name;
    // Time is pumped on so that a reply arriving late would be caught; checking at once could miss
    // it.
    PumpFor(0.2);
    EXPECT_TRUE(Replies().empty());
}

TEST_F(PlatformPluginTest, AcceptedRequestsReplyToTheObjectByNameAndRefusalsComeAtOnce)
{
    // Without this the calls below would return NOTSUP and their arguments would not be tested.
    ASSERT_EQ(Plugin()->Initialize(), ErrorCode::SUCCESS);
    struct Case
    {
        const char* what;
        int32_t result, expected;
    };
    IQelDovra2Plugin* p = Plugin();
    // An empty and a null guest uid are refused alike with INVALID, while the lone "{" gets its
    // own code, INVALID_JSON. The results are gathered here and compared in the loop.
    const Case refused[] = {
        {"GuestBind without a guest uid", p->GuestBind(S(""), S("456"), manager, S("BindCallback")),
         ErrorCode::INVALID},
        {"GuestBind with a null guest uid", p->GuestBind(nullptr, S("456"), manager, S("BindCallback")),
         ErrorCode::INVALID},
        {"parameters that are no JSON object", p->AsyncRequest(S("guest/create"), S("{"), manager, S("GuestCallback")),
         ErrorCode::INVALID_JSON},
        {"an empty request path", p->AsyncRequest(S(""), S(""), manager, S("GuestCallback")), ErrorCode::INVALID},
    };
    for (const Case& c : refused)
        EXPECT_EQ(c.result, c.expected) << c.what;
    PumpFor(0.2);
    EXPECT_TRUE(Replies().empty()) << "a refused request never replies";

    // The empty text passes as "no parameters", although the broken "{" above is refused. From
    // here on exactly one reply is due.
    ASSERT_EQ(p->AsyncRequest(S("device/registered"), S(""), manager, S("DeviceRegisterdCallback")), ErrorCode::SUCCESS)
        << "empty parameters are allowed";
    ASSERT_TRUE(Pump([&] { return !Replies().empty(); }));
    ASSERT_EQ(Replies().size(), 1u);
    EXPECT_EQ(Replies()[0].object, "QelDovraManager");
    EXPECT_EQ(Replies()[0].method, "DeviceRegisterdCallback");
    // Only the presence of the key is checked, not its value, so a reply that reports an error
    // passes too.
    EXPECT_NE(Replies()[0].message.find("\"error_code\""), std::string::npos) << Replies()[0].message;
    EXPECT_EQ(Calls("device/registered").size(), 1u);
}

TEST_F(PlatformPluginTest, ANullCallbackObjectRaisesLikeTheScript)
{
    ASSERT_EQ(Plugin()->Initialize(), ErrorCode::SUCCESS);
    // Initialize has succeeded, so the exception comes from the null object. The caller gets no
    // error code in this case.
    EXPECT_THROW(Plugin()->Auth(nullptr, S("AuthCallback")), brask::ScriptException);
}

TEST_F(PlatformPluginTest, TheStandAlonePluginRefusesEverythingWhileTheModulesPluginAnswersItsLocalCalls)
{
    // The stand-alone plugin is used next to the initialised one, which shows that its refusals do
    // not depend on the module's state. Even its Initialize answers NOTSUP.
    brask::Ref<IQelDovra2Plugin> dummy = brask::NewObject<QelDovra2PluginDummy>();
    ASSERT_EQ(Plugin()->Initialize(), ErrorCode::SUCCESS);
    const std::pair<const char*, int32_t> dummyCases[] = {
        {"Initialize", dummy->Initialize()},
        {"Uninitialize", dummy->Uninitialize()},
        {"Auth", dummy->Auth(manager, S("AuthCallback"))},
        {"GuestBind", dummy->GuestBind(S("1"), S("2"), manager, S("BindCallback"))},
        {"AsyncRequest", dummy->AsyncRequest(S("device/registered"), S(""), manager, S("Cb"))},
        {"PgsLoginProc", dummy->PgsLoginProc(manager, S("Cb"))},
        {"GetIsPGS", dummy->GetIsPGS()},
        {"SetOption", dummy->SetOption(S("k"), S("v"))},
    };
    for (const auto& [name, result] : dummyCases)
        EXPECT_EQ(result, ErrorCode::NOTSUP) << "stand-alone " << name;
    // These three answer 0 from the module's plugin where the stand-alone one answers NOTSUP. They
    // finish on the spot: although PgsLoginProc is given a callback object, no reply follows.
    EXPECT_EQ(Plugin()->PgsLoginProc(manager, S("Cb")), 0);
    EXPECT_EQ(Plugin()->GetIsPGS(), 0);
    EXPECT_EQ(Plugin()->SetOption(S("k"), S("v")), 0);
    PumpFor(0.2);
    EXPECT_TRUE(Replies().empty());
}

// The active-user module's results as they reach the engine's queue.
std::vector<smeldtest::Reply>& ModuleResults()
{
    // Static because the callback that fills it captures nothing; SetUp clears it for each test.
    static std::vector<smeldtest::Reply> results;
    return results;
}

class ActiveUserPluginTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameObjects::Start(); }
    void SetUp() override
    {
        // The exports are reset before the recording callback goes in, so each test installs it on
        // a fresh module. TearDown resets them again for whatever runs next.
        qel::ResetActiveUserExports();
        ModuleResults().clear();
        Qel_ActiveUserSetSendMessage([](const char* o, const char* m, const char* text) {
            // A null pointer becomes an empty text, because building a std::string from null is
            // undefined behaviour.
            ModuleResults().push_back({o ? o : "", m ? m : "", text ? text : ""});
        });
        plugin = game::QelActiveUserPlugin::New();
    }
    void TearDown() override { qel::ResetActiveUserExports(); }
    brask::Ref<game::QelActiveUserPlugin> plugin;
};

TEST_F(ActiveUserPluginTest, VersionAndTheDeviceIdBeforeTheModuleKnowsOne)
{
    EXPECT_EQ(plugin->getVersion()->ToUTF8(), "2.4.4");
    // Callers cannot detect a missing id by testing for emptiness; they have to compare with "0".
    EXPECT_EQ(plugin->getDID()->ToUTF8(), "0") << "never an empty text";
}
} // namespace
