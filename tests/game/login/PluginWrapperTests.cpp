// The ad-tracking manager over the recording client (its milestone table, its start, the tutorial
// and league events, the level reply's call) and the push, offerwall and ad-network wrappers with
// nothing behind them: what their operations answer, the manager's one-time set-up, and the
// by-name entry points' parsing and log lines, good texts and bad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/login/PartytrackManager.h"
#include "game/login/QelChartboostManager.h"
#include "game/login/QelDovraManager.h"
#include "game/login/QelOfferwallManager.h"
#include "game/login/QelPushManager.h"
#include "game/ui-widgets/scenes/AdTrackingClient.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "tests/Support/AppInfoSetting.h"
#include "tests/Support/ApplicationScripting.h"
#include "tests/Support/LogCapture.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

using namespace game;

namespace
{
// ScriptApiTest's suite set-up is lent here to a fixture that does not derive from it: a static
// member of a derived struct may call SetUpTestSuite even where the base keeps it protected. The
// struct is used only through Start and is not instantiated.
struct StartGameObjects : ScriptApiTest
{
    static void Start() { SetUpTestSuite(); }
};

brask::String* S(const std::string& text)
{
    return brask::String::New(text);
}

// The marker stands in for a missing recorder, so a test that expects an empty list fails when
// nothing is recording instead of passing by accident.
std::vector<std::string> Calls()
{
    return AdTrackingRecorder() != nullptr ? AdTrackingRecorder()->calls : std::vector<std::string>{"<not recording>"};
}

// The rest of the first captured log line holding `prefix`, up to its line break (the captured text
// goes on with the stack trace); "<none>" when no line holds it.
std::string TextAfter(const std::string& prefix)
{
    // The first match wins, so a caller that wants the line of one particular call has to clear
    // the captured lines before making it.
    for (const std::string& line : LogCapture::Lines())
        if (size_t at = line.find(prefix); at != std::string::npos)
        {
            const std::string rest = line.substr(at + prefix.size());
            return rest.substr(0, rest.find_first_of("\r\n"));
        }
    return "<none>";
}

// The reward receiver of a test: each call as one line.
class RewardReceiver : public QelOfferwallRewardCallback
{
    BRASK_CLASS(RewardReceiver, QelOfferwallRewardCallback)
public:
    // The fields are joined in parameter order, so an empty text shows as two bars side by side:
    // error -3, result 1, amount 0 and three empty texts become "-3||1|||0".
    void onOfferwallRewardCallback(int32_t error, brask::String* errorMessage, int32_t result, brask::String* eventID,
                                   brask::String* assetCode, int32_t assetAmount) override
    {
        Received().push_back(std::to_string(error) + "|" + errorMessage->ToUTF8() + "|" + std::to_string(result) + "|" +
                             eventID->ToUTF8() + "|" + assetCode->ToUTF8() + "|" + std::to_string(assetAmount));
    }
    // The list is shared by every receiver and lives as long as the process, so calls carry over
    // from one test or case to the next until it is cleared.
    static std::vector<std::string>& Received()
    {
        static std::vector<std::string> received;
        return received;
    }
};

void RewardReceiver::Register(brask::ClassBuilder<RewardReceiver>& c)
{
    // The callback type is the C++ base, but it is registered as an implemented interface, with
    // the plain Object as the parent.
    c.Name("", "WrapperTestRewardReceiver")
        .Parent(brask::ClassOf<brask::Object>())
        .Implements(QelOfferwallRewardCallback::StaticClass())
        .Method("onOfferwallRewardCallback", &RewardReceiver::onOfferwallRewardCallback);
}

class PluginWrapperTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        StartGameObjects::Start();
        testsupport::RegisterApplicationScriptingOnce();
        RewardReceiver::StaticClass();
    }
    void SetUp() override
    {
        // The recorder and the singletons outlive a single test. Resetting them first gives each
        // test managers without the plugins, ids or calls an earlier test left behind.
        ResetAdTrackingForTests();
        PartytrackManager::ResetForTests();
        QelDovraManager::ResetForTests();
        SingletonBehaviour<QelOfferwallManager>::ResetForTests();
        SingletonBehaviour<QelChartboostManager>::ResetForTests();
        RewardReceiver::Received().clear();
    }
    void TearDown() override
    {
        // The key setting is global too, and SetUp does not touch it, so it is emptied here for
        // whichever test runs next.
        testsupport::SetAppInfoText(PartytrackManager::c_AppKeySetting, "");
        ResetAdTrackingForTests();
    }
    // gtest builds a new fixture for each test, so each test has its own capture object. The tests
    // read the lines through LogCapture's static functions, not through this member.
    LogCapture log;
};

// ---- The ad tracker -----------------------------------------------------------------------------
TEST_F(PluginWrapperTest, OnlyTheMilestoneLevelsSendTheirEventsEveryTimeTheyAreReported)
{
    struct Case
    {
        int32_t level;
        const char* sent; // nullptr: nothing
    };
    // The milestones are 5, 7, 10, 15, 20 and 50. The other rows are close neighbours (4, 6, 51),
    // zero, a negative level and a large one. The event ids do not follow level order, so each
    // pair is checked by itself.
    const Case cases[] = {{4, nullptr},        {5, "Event 31841"},  {6, nullptr},        {7, "Event 27499"},
                          {10, "Event 27500"}, {15, "Event 31842"}, {20, "Event 31843"}, {50, "Event 27502"},
                          {0, nullptr},        {-5, nullptr},       {51, nullptr},       {100, nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        // Without this reset the list would still hold the previous row's event, and the exact
        // comparison would fail.
        ResetAdTrackingForTests();
        PartytrackManager::get_Instance()->SendEventLv(c.level);
        EXPECT_EQ(Calls(), c.sent != nullptr ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
    }
    ResetAdTrackingForTests();
    PartytrackManager::get_Instance()->SendEventLv(5);
    PartytrackManager::get_Instance()->SendEventLv(5);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Event 31841", "Event 31841"})) << "nothing remembers a sent level";
}

TEST_F(PluginWrapperTest, InitStartsTheServiceWithTheSettingsKeyThenSwitchesOptimisationOff)
{
    testsupport::SetAppInfoText(PartytrackManager::c_AppKeySetting, "0123456789abcdef0123456789abcdef");
    PartytrackManager::get_Instance()->Init();
    // The recorder notes only whether a key was given, not its text. Comparing the whole list also
    // fixes the order: the start comes first, then the switch.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Start 3974 (key)", "DisableAdOptimisation"}));
    EXPECT_FALSE(LogCapture::Contains("0123456789abcdef")) << "the key is never logged";

    ResetAdTrackingForTests();
    testsupport::SetAppInfoText(PartytrackManager::c_AppKeySetting, "");
    // The manager is not reset between the two calls, so this also shows that Init starts the
    // service each time it is called and reads the setting afresh.
    PartytrackManager::get_Instance()->Init();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Start 3974 (no key)", "DisableAdOptimisation"}))
        << "no built-in key stands in for a missing setting";

    ResetAdTrackingForTests();
    PartytrackManager::get_Instance()->SendEventClearTutorial();
    PartytrackManager::get_Instance()->SendEventOpenChallengeMode();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Event 27498", "Event 27501"}));
}

// ---- Push -----------------------------------------------------------------------------------------
TEST_F(PluginWrapperTest, ThePushSwitchReachesThePluginButTheStateStaysOff)
{
    // SetUp does not reset the push manager, so this test does it at both ends. A failed ASSERT
    // returns early and skips the closing reset, which makes the opening one necessary on a
    // repeated run.
    QelPushManager::ResetForTests();
    QelPushManager* push = QelPushManager::get_Instance();
    EXPECT_FALSE(push->GetOnOffState()) << "no plugin yet";
    push->OnOff(true); // before the plugin exists: nothing to hand it to
    // Start is called by hand, and it is the step that creates the plugin: the getter is checked
    // right after it.
    push->Start();
    ASSERT_NE(push->get_PushPlugin(), nullptr);
    EXPECT_EQ(push->get_gameObject()->GetComponent<QelPushPlugin>(), push->get_PushPlugin())
        << "the plugin sits on the manager's own object";
    push->OnOff(true);
    EXPECT_FALSE(push->GetOnOffState()) << "right after the switch was turned on";
    QelPushPlugin* plugin = push->get_PushPlugin();
    EXPECT_EQ(plugin->getPush(), 0);
    EXPECT_EQ(plugin->getVersion()->ToUTF8(), "");
    EXPECT_EQ(plugin->getRegistrationId()->ToUTF8(), "");
    EXPECT_FALSE(plugin->setExtendsSenderIDs(nullptr));
    EXPECT_FALSE(plugin->getOperationLocalPushOnRunning());
    EXPECT_FALSE(plugin->getOperationGCMPushOnRunning());
    EXPECT_EQ(QelPushManager::PUSH_ID_FULL_STAMINA, 1);
    QelPushManager::ResetForTests();
}

// ---- Offerwall ------------------------------------------------------------------------------------
TEST_F(PluginWrapperTest, OfferwallInitTwiceMakesOnePluginAndOneReceiverAndShowExChangesNothing)
{
    QelDovraManager::get_Instance()->m_GuestUID = S("12345");
    QelOfferwallManager* offerwall = QelOfferwallManager::get_Instance();
    offerwall->Init();
    QelOfferwallPlugin* plugin = offerwall->get_OfferwallPlugin();
    OfferwallCallback* receiver = offerwall->get_OfferwallCb();
    ASSERT_NE(plugin, nullptr);
    ASSERT_NE(receiver, nullptr);
    offerwall->Init();
    EXPECT_EQ(offerwall->get_OfferwallPlugin(), plugin);
    EXPECT_EQ(offerwall->get_OfferwallCb(), receiver);
    // Equal pointers alone would not reveal a second plugin component added to the same object and
    // then forgotten, so the components are counted as well.
    auto* plugins = offerwall->get_gameObject()->GetComponents<QelOfferwallPlugin>();
    ASSERT_NE(plugins, nullptr);
    EXPECT_EQ(plugins->Length(), 1u);
    EXPECT_EQ(plugin->offercallbackCB.Get(), nullptr) << "the receiver given to initialize is not kept";

    // Comparing the number of lines before and after catches any log output from showEx, whatever
    // its text.
    const size_t lines = LogCapture::Size();
    plugin->showEx(S(R"({"server":1})"));
    EXPECT_EQ(LogCapture::Size(), lines);
    EXPECT_EQ(plugin->offercallbackCB.Get(), nullptr);
    EXPECT_EQ(plugin->getOfferwallState(), 0);
    EXPECT_EQ(plugin->getVersion()->ToUTF8(), "");
    // Nothing is expected of these two calls beyond returning normally, both on pausing and on
    // resuming.
    offerwall->OnApplicationPause(true);
    offerwall->OnApplicationPause(false);
}

TEST_F(PluginWrapperTest, OfferwallResultsAreLoggedByNameAndBadTextsGoNowhere)
{
    struct Case
    {
        const char* text;
        const char* line; // nullptr: no result line
    };
    // Codes are matched against the exact text, including whether a space precedes the number. 5
    // is a valid number without a name and falls to the error line. "7 " fails on its trailing
    // space, and 99999999999 is beyond the 32-bit maximum of 2147483647.
    const Case cases[] = {
        {"-11", "onOfferwallCallback result : OFFERWALL_OPEN -11"},
        {"-12", "onOfferwallCallback result : OFFERWALL_CLOSE -12"},
        {"-14", "onOfferwallCallback result : OFFERWALL_ACTIVATION-14"},
        {"-15", "onOfferwallCallback result : OFFERWALL_DEACTIVATION-15"},
        {"5", "onOfferwallCallback result : error 5"},
        {"abc", nullptr},
        {"", nullptr},
        {"7 ", nullptr},
        {"99999999999", nullptr},
    };
    KestoEngine::GameObject* holder = KestoEngine::GameObject::New(S("OfferwallHolder"));
    QelOfferwallPlugin* plugin = holder->AddComponent<QelOfferwallPlugin>();
    // The plugin is added to a bare object without the manager's Init, so the receiver has to be
    // set by hand.
    plugin->offercallbackCB = brask::NewObject<OfferwallCallback>();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        LogCapture::Lines().clear();
        plugin->offerwallCallbackBridge(S(c.text));
        if (c.line != nullptr)
        {
            EXPECT_TRUE(LogCapture::Contains(c.line)) << LogCapture::All();
        }
        else
        {
            EXPECT_EQ(LogCapture::Count("onOfferwallCallback result"), 0);
            EXPECT_TRUE(LogCapture::Contains("not a number")) << LogCapture::All();
        }
    }
    // Without a receiver a good result is parsed and goes nowhere.
    plugin->offercallbackCB = nullptr;
    LogCapture::Lines().clear();
    // This is the same text that logged OFFERWALL_OPEN above, so the missing receiver is the only
    // difference.
    plugin->offerwallCallbackBridge(S("-11"));
    EXPECT_EQ(LogCapture::Count("onOfferwallCallback"), 0);
}

TEST_F(PluginWrapperTest, ASixPieceRewardReachesItsReceiverParsedAndShorterOnesAreDropped)
{
    KestoEngine::GameObject* holder = KestoEngine::GameObject::New(S("OfferwallHolder"));
    QelOfferwallPlugin* plugin = holder->AddComponent<QelOfferwallPlugin>();
    plugin->offerwallRewardCallbackCB = brask::NewObject<RewardReceiver>();
    struct Case
    {
        const char* name;
        std::string text;
        const char* count;
        const char* received; // nullptr: nothing
    };
    // Pieces are split at tabs and empty ones count: "-3\t\t1\t\t\t0" has five tabs and so six
    // pieces, and an empty text is still one piece. The count is logged even for texts that are
    // then dropped. The last two rows have the right count but fail on a number, so nothing is
    // delivered.
    const Case cases[] = {
        {"six pieces", "0\tok\t4\tev-1\tcrystal\t30", "strTokens.Length : 6", "0|ok|4|ev-1|crystal|30"},
        {"empty texts kept", "-3\t\t1\t\t\t0", "strTokens.Length : 6", "-3||1|||0"},
        {"five pieces", "0\tok\t4\tev-1\tcrystal", "strTokens.Length : 5", nullptr},
        {"one piece", "", "strTokens.Length : 1", nullptr},
        {"amount not decimal", "0\tok\t4\tev-1\tcrystal\tmany", "strTokens.Length : 6", nullptr},
        {"result not decimal", "0\tok\tx\tev-1\tcrystal\t30", "strTokens.Length : 6", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RewardReceiver::Received().clear();
        LogCapture::Lines().clear();
        plugin->offerwallRewardCallbackBridge(S(c.text));
        EXPECT_TRUE(LogCapture::Contains(c.count)) << LogCapture::All();
        // The whole list is compared, so a reward delivered twice fails as well as one that is
        // missing.
        EXPECT_EQ(RewardReceiver::Received(),
                  c.received != nullptr ? std::vector<std::string>{c.received} : std::vector<std::string>{});
    }
}

// ---- The ad network -------------------------------------------------------------------------------
TEST_F(PluginWrapperTest, AdResultsAreLoggedWithTheirCodesNameAndBadTextsAreIgnored)
{
    struct Case
    {
        const char* text;
        const char* code;
        const char* name;
    };
    const Case cases[] = {{"0", "0", "CB_REQUEST"}, {"3", "3", "CB_LOAD_SUCCESS"},
                          {"6", "6", "CB_CLICK"},   {"9", "9", ""},
                          {"-1", "-1", ""},         {"7", "7", ""}};
    QelChartboostManager* manager = QelChartboostManager::get_Instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        LogCapture::Lines().clear();
        manager->ChartboostCallback(S(c.text));
        EXPECT_TRUE(LogCapture::Contains(std::string("ChartboostCallback : ") + c.code)) << LogCapture::All();
        EXPECT_EQ(TextAfter("ChartboostCallback message : "), c.name) << LogCapture::All();
    }
    LogCapture::Lines().clear();
    manager->ChartboostCallback(S("three"));
    // This prefix does not match the "ChartboostCallback message : " line, so the count covers
    // only the line that carries the code.
    EXPECT_EQ(LogCapture::Count("ChartboostCallback : "), 0);
    EXPECT_TRUE(LogCapture::Contains("ignored")) << LogCapture::All();

    // Pausing reaches a plugin only when one is set.
    LogCapture::Lines().clear();
    // SetUp reset the manager and no plugin has been set since, so this call takes the path
    // without one.
    manager->OnApplicationPause(true);
    EXPECT_EQ(LogCapture::Count("ChartboostPlugin is Pause"), 0);
    manager->set_ChartboostPlugin(brask::NewObject<QelChartboostPlugin>());
    manager->OnApplicationPause(true);
    EXPECT_TRUE(LogCapture::Contains("ChartboostPlugin is Pause : True")) << LogCapture::All();
    EXPECT_EQ(manager->get_ChartboostPlugin()->getVersion(), -1);
}
} // namespace
