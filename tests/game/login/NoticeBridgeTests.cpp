// The notice module bridge: the manager's set-up on its own object, one page at a time with the
// player's id and the server information, the results that end a page, and the plugin's entry
// points against the module's exports.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/OptionManager.h"
#include "game/login/LoginScreen.h"
#include "game/login/QelDovraManager.h"
#include "game/login/QelPellowManager.h"
#include "game/network/NetworkManager.h"
#include "platform/services/QelPellow.h"
#include "platform/services/QelPellow/Pellow.h"
#include "platform/services/QelPellow/PellowView.h"
#include "platform/services/QelPellow/PellowWebViewController.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "stand-ins/uikit/RunLoop.h"
#include "stand-ins/uikit/URLLoading.h"
#include "tests/Support/ApplicationScripting.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/NoticeService.h"
#include "tests/scripting-api/gameobjects/ScriptApiTestSupport.h"

using namespace game;

namespace
{
// Lets NoticeBridgeTest, which does not derive from ScriptApiTest, run that suite's set-up before
// its own registration.
struct StartGameObjects : ScriptApiTest
{
    static void Start() { SetUpTestSuite(); }
};

struct Sent
{
    std::string object, method, text;
};

// The texts the module has sent and nobody has delivered yet. The list is static because the
// callback that fills it captures nothing, so SetUp has to empty it between tests.
std::vector<Sent>& SentTexts()
{
    static std::vector<Sent> sent;
    return sent;
}

class DataReceiver : public IPellowCallbackWithData
{
    BRASK_CLASS(DataReceiver, IPellowCallbackWithData)
public:
    void onPellowResultWithData(int32_t result, brask::String* jsonData) override
    {
        // Code and JSON are joined with a bar, so one comparison covers both: result 0 with "{}"
        // is kept as "0|{}".
        Received().push_back(std::to_string(result) + "|" + jsonData->ToUTF8());
    }
    static std::vector<std::string>& Received()
    {
        static std::vector<std::string> received;
        return received;
    }
};

void DataReceiver::Register(brask::ClassBuilder<DataReceiver>& c)
{
    c.Name("", "NoticeTestDataReceiver");
}

class NoticeBridgeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        StartGameObjects::Start();
        // The account manager keeps the guest uid in the preferences.
        testsupport::RegisterApplicationScriptingOnce();
    }
    // The managers and options are reset before the notice service is built, and both recording
    // lists are emptied before the new callback is installed. Each test therefore starts without
    // results or state from the one before.
    void SetUp() override
    {
        QelPellowManager::ResetForTests();
        QelDovraManager::ResetForTests();
        Singleton<OptionManager>::ResetForTests();
        notices = std::make_unique<testsupport::NoticeService>();
        SentTexts().clear();
        DataReceiver::Received().clear();
        // Sending only queues the text here. The plugin hears nothing until Deliver runs, which
        // lets a test look at the state between the module's send and the script's reaction.
        Qel_PellowSetSendMessage([](const char* o, const char* m, const char* t) { SentTexts().push_back({o, m, t}); });
        // The guest uid has to be in place before a test calls Init, as the tests expect the
        // module's user id to be this value.
        QelDovraManager::get_Instance()->m_GuestUID = brask::String::New("12345");
    }
    // The callback goes first, so nothing sent while the service and the managers are torn down
    // lands in SentTexts.
    void TearDown() override
    {
        Qel_PellowSetSendMessage(nullptr);
        notices.reset();
        QelPellowManager::ResetForTests();
        QelDovraManager::ResetForTests();
    }
    static QelPellowManager* Manager() { return QelPellowManager::get_Instance(); }
    // Hands the module's queued texts to the plugin by method name, as the engine's queue does.
    static void Deliver()
    {
        std::vector<Sent> sent;
        // The queue is taken over whole before anything is delivered. A text sent while a result
        // is being handled then waits for the next Deliver and cannot disturb the loop.
        sent.swap(SentTexts());
        for (const Sent& s : sent)
        {
            QelPellowPlugin* plugin = Manager()->get_PellowPlugin();
            // Replies are addressed by object name, so the name must match the object that carries
            // the plugin. A failed ASSERT leaves only Deliver, not the calling test, which goes on
            // to its next line.
            ASSERT_EQ(s.object, plugin->get_gameObject()->get_name()->ToUTF8());
            // Only "setPellowCallback" is compared; a text with another method name is handed over
            // as a data result.
            if (s.method == "setPellowCallback")
                plugin->setPellowCallback(brask::String::New(s.text));
            else
                plugin->setPellowCallbackWithData(brask::String::New(s.text));
        }
    }
    LogCapture log;
    std::unique_ptr<testsupport::NoticeService> notices;
};

TEST_F(NoticeBridgeTest, InitSetsThePluginUpOnceOnTheManagersObject)
{
    Manager()->Init();
    QelPellowPlugin* plugin = Manager()->get_PellowPlugin();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->get_gameObject()->get_name()->ToUTF8(), "QelPellowManager");
    EXPECT_EQ(Pellow::getInstance().userid(), "12345") << "the guest's id while a guest";
    EXPECT_FALSE(Pellow::getInstance().isUsingStagingURL());
    Manager()->Init();
    // A second Init must keep the same plugin, since a new one would replace the component that
    // results are addressed to.
    EXPECT_EQ(Manager()->get_PellowPlugin(), plugin);
}

TEST_F(NoticeBridgeTest, ShowTypesAndServerInformation)
{
    struct Case
    {
        const char* what;
        bool notice, forced;
        eServer server;
        int showType;
        const char* info;
        const char* close;
    };
    // Forced wins over the kind of page: a forced notice and a forced event both ask for -15 and
    // close with -9. Unforced, an event asks for -11 and a notice for -13, and both close with -7.
    // The server value becomes 1 for live_ko and 2 for live_global and dev_global.
    const Case cases[] = {
        {"event at login", false, false, eServer::live_ko, -11, R"({"server":1})", "-7"},
        {"notice from a button, pop-up check", true, false, eServer::live_global, -13, R"({"server":2})", "-7"},
        {"forced notice", true, true, eServer::live_ko, -15, R"({"server":1})", "-9"},
        {"forced event", false, true, eServer::dev_global, -15, R"({"server":2})", "-9"},
    };
    Manager()->Init();
    for (const Case& c : cases)
    {
        // Dropping the earlier requests lets the count below be exactly 1 for each row and keeps
        // requests[0] the current one.
        notices->Forget();
        OptionManager::get_Instance()->Server = c.server;
        if (c.notice)
            Manager()->ShowNotice(c.forced);
        else
            Manager()->ShowEvent(c.forced);
        ASSERT_TRUE(notices->Settle()) << c.what;
        const auto requests = notices->Requests();
        ASSERT_EQ(requests.size(), 1u) << c.what;
        EXPECT_EQ(Pellow::getInstance().userid(), "12345") << c.what;
        EXPECT_EQ(requests[0].uidCheckMsg, "success") << c.what;
        EXPECT_EQ(requests[0].showType, c.showType) << c.what;
        EXPECT_EQ(requests[0].additionalInfo, c.info) << c.what;
        ASSERT_EQ(SentTexts().size(), 1u) << c.what;
        EXPECT_EQ(SentTexts()[0].text, c.close) << c.what << ": nothing to show closes at once";
        // The page counts as open until its closing text is delivered, not merely sent. Deliver
        // must therefore run before the next row, or that row's request would be dropped as a
        // second page. It also empties SentTexts for the next count.
        EXPECT_TRUE(Manager()->get_IsPellowOpened());
        Deliver();
        EXPECT_FALSE(Manager()->get_IsPellowOpened()) << c.what;
    }
}

TEST_F(NoticeBridgeTest, OnePageAtATimeUntilAResultEndsIt)
{
    Manager()->Init();
    Manager()->ShowEvent(false);
    // This call comes before the first page has settled, so the open mark must already be set when
    // ShowEvent returns, not when the module answers.
    Manager()->ShowEvent(false);
    ASSERT_TRUE(notices->Settle());
    EXPECT_EQ(notices->Requests().size(), 1u) << "the second request is dropped";
    // The closing text of the first page is thrown away undelivered. The results below are handed
    // to the plugin directly, one at a time.
    SentTexts().clear();

    struct Case
    {
        const char* result;
        bool stillOpen;
    };
    // The first three are numbers that leave the page open. "x7" and the empty text are no numbers
    // and must not be taken for an ending result. Only -19 closes the page here.
    const Case results[] = {{"-11", true}, {"-13", true}, {"-6", true}, {"x7", true}, {"", true}, {"-19", false}};
    for (const Case& c : results)
    {
        // Marked open again for each row, so a row's outcome does not depend on the one before it.
        Manager()->set_IsPellowOpened(true);
        Manager()->get_PellowPlugin()->setPellowCallback(brask::String::New(c.result));
        EXPECT_EQ(Manager()->get_IsPellowOpened(), c.stillOpen) << "result '" << c.result << "'";
    }
    EXPECT_TRUE(log.Contains("PellowCallback Result : -11"));
    EXPECT_TRUE(log.Contains("Pellow result is not a number: x7"));
    // The last row, -19, left the page closed, so this request goes out. Nothing was forgotten
    // since the first page, hence the total of 2.
    Manager()->ShowEvent(false);
    ASSERT_TRUE(notices->Settle());
    EXPECT_EQ(notices->Requests().size(), 2u) << "after a failure result the page opens again";
}

TEST_F(NoticeBridgeTest, ResultsWithoutAReceiverAreDropped)
{
    // This plugin sits on an object of its own and was never given a receiver by Init. Both kinds
    // of result must pass without a crash and without opening the manager's page.
    brask::Ref<KestoEngine::GameObject> owner = KestoEngine::GameObject::New(brask::String::New("Loose"));
    QelPellowPlugin* loose = owner->AddComponent<QelPellowPlugin>();
    loose->setPellowCallback(brask::String::New("-7"));
    loose->setPellowCallbackWithData(brask::String::New("0\t{}"));
    EXPECT_FALSE(Manager()->get_IsPellowOpened());
}

TEST_F(NoticeBridgeTest, DataResultsSplitAtTheTab)
{
    Manager()->Init();
    brask::Ref<DataReceiver> receiver = brask::NewObject<DataReceiver>();
    // The receiver goes in with the request, and the module's answer reaches it only through
    // Deliver.
    Manager()->get_PellowPlugin()->pellowGetCustomViewInfo(brask::String::New("12345"), 7, receiver);
    ASSERT_TRUE(notices->Settle());
    Deliver();
    // Handed over without a new request: the receiver from the first call is still in use after
    // its first result. "0\t{}" is cut at the tab into code 0 and "{}", recorded as "0|{}".
    Manager()->get_PellowPlugin()->setPellowCallbackWithData(brask::String::New("0\t{}"));
    ASSERT_EQ(DataReceiver::Received().size(), 2u);
    EXPECT_EQ(DataReceiver::Received()[0].rfind("0|{", 0), 0u) << "the module's answer: code 0, then its JSON";
    EXPECT_NE(DataReceiver::Received()[0].find("customviewinfo"), std::string::npos);
    EXPECT_EQ(DataReceiver::Received()[1], "0|{}");
}
// A show type the module does not name is a custom request: a "quiz" view on the board "poster"
// (an unknown board) opens full-screen with -12, and its close ends the flow with -13.
TEST_F(NoticeBridgeTest, AnUnnamedShowTypeIsACustomRequestShownFullScreen)
{
    const nlohmann::json quiz = nlohmann::json::array({{{"url", notices->Host().NoticePageUrl("quiz")},
                                                        {"board", "poster"},
                                                        {"webview_type", "quiz"},
                                                        {"pid", "q"}}});
    // The reply lists one page, so the view stays open instead of closing at once as in the show
    // type test. The handler holds its own copy of the list.
    notices->Host().OnNotice("/init", [quiz](const servers::LoopbackPlatformHost::PlatformCall&) {
        return servers::LoopbackPlatformHost::NoticeReply{200,
                                                          servers::LoopbackPlatformHost::NoticeReplyText(1, 3, quiz)};
    });
    Manager()->Init();
    // The call goes to the plugin directly, because the manager's ShowNotice and ShowEvent pick
    // the show type themselves.
    Manager()->get_PellowPlugin()->pellowShowEx(brask::String::New("12345"), -18,
                                                brask::String::New(R"({"server":1})"));
    ASSERT_TRUE(notices->Settle());
    const auto requests = notices->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].action, "custom");
    EXPECT_EQ(requests[0].showType, -18);
    ASSERT_EQ(SentTexts().size(), 1u);
    EXPECT_EQ(SentTexts()[0].text, "-12");
    PellowView* view = Pellow::getInstance().webViewController().currentView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isCustomView()) << "an unknown board is a full-screen page";
    // Equal widths show that the web view fills its parent.
    EXPECT_EQ(view->webView()->frame().size.width, view->frame().size.width);
    // Looks through the calls the host has received. Searching backwards from position 0 can match
    // only at the start, so the body must begin with "mq_webview=".
    const auto pageAskedFor = [&] {
        const auto calls = notices->Host().PlatformCalls();
        return std::any_of(calls.begin(), calls.end(), [](const auto& call) {
            return call.method == "POST" && call.path == "pellow/quiz" && call.body.rfind("mq_webview=", 0) == 0;
        });
    };
    // The page is loaded after the view appears, so the test drives the connections and the run
    // loop itself until the request shows up. After ten seconds it gives up, and the check below
    // the loop reports the failure instead of hanging.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pageAskedFor() && std::chrono::steady_clock::now() < until)
    {
        NSURLConnection::pollAll();
        NSRunLoop::mainRunLoop().settle();
        NSURLConnection::waitForSockets(0.01);
    }
    EXPECT_TRUE(pageAskedFor()) << "the page is asked for with its descriptor";
    // The close goes through the button's own touch event, as a tap would. The -12 is still
    // queued, so -13 comes second.
    ASSERT_NE(view->noticeCloseButton(), nullptr);
    view->noticeCloseButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
    ASSERT_EQ(SentTexts().size(), 2u);
    EXPECT_EQ(SentTexts()[1].text, "-13");
}

// A login screen as the bridge sees it: what the bridge sets on it and asks of it, in order.
struct ScreenRecord
{
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
    // Replaces the screen's hooks for the whole process, as Slots returns a reference. A fixture
    // that calls this has to save the hooks and put them back, as NoticeOverLoginTest does.
    static void Install()
    {
        Calls().clear();
        LoginScreenSlots& slots = LoginScreen::Slots();
        slots.exists = [] { return true; };
        slots.setPellowOpened = [](bool v) { Calls().push_back(std::string("opened ") + (v ? "1" : "0")); };
        slots.setPellowClosed = [](bool v) { Calls().push_back(std::string("closed ") + (v ? "1" : "0")); };
        // The wait indicator's notice id as the screen's continuation finds it.
        slots.onClickScreen = [] {
            // The indicator is read at the moment the screen is told to go on, so the record also
            // proves the order: "off" means the wait ended before the login continued.
            Calls().push_back(std::string("OnClickScreen, notice wait ") +
                              (NetworkManager::get_Instance()->IsTurnOnWaitUI(eWaitID::QEL_PELLOW) ? "on" : "off"));
        };
    }
};

class NoticeOverLoginTest : public NoticeBridgeTest
{
protected:
    void SetUp() override
    {
        NoticeBridgeTest::SetUp();
        NetworkManager::ResetForTests();
        // Saved before a test installs its own hooks; TearDown writes them back so later tests do
        // not call the recording ones.
        m_Saved = LoginScreen::Slots();
    }
    void TearDown() override
    {
        LoginScreen::Slots() = m_Saved;
        NetworkManager::ResetForTests();
        NoticeBridgeTest::TearDown();
    }
    LoginScreenSlots m_Saved;
};

TEST_F(NoticeOverLoginTest, TheLoginWaitsBehindTheIndicatorUntilThePageCloses)
{
    struct Case
    {
        const char* close;
    };
    // Each ending result continues the login the same way.
    for (const Case& c : {Case{"-7"}, Case{"-9"}, Case{"-19"}})
    {
        SCOPED_TRACE(c.close);
        ScreenRecord::Install();
        // Init runs once per row on the same manager, which is harmless because it keeps the
        // existing plugin.
        Manager()->Init();
        notices->Forget();
        Manager()->ShowEvent(false);
        // The notice's id is on as soon as ShowEvent returns, before the module has answered. The
        // query with NONE is true at that point as well.
        EXPECT_TRUE(NetworkManager::get_Instance()->IsTurnOnWaitUI(eWaitID::QEL_PELLOW));
        EXPECT_TRUE(NetworkManager::get_Instance()->IsTurnOnWaitUI(eWaitID::NONE));
        EXPECT_EQ(ScreenRecord::Calls(), std::vector<std::string>{"opened 1"});
        // The module's own texts are never delivered in this test; the results come from the
        // direct calls below.
        SentTexts().clear();
        // A result that ends nothing leaves the login waiting.
        Manager()->get_PellowPlugin()->setPellowCallback(brask::String::New("-11"));
        EXPECT_EQ(ScreenRecord::Calls().size(), 1u);
        Manager()->get_PellowPlugin()->setPellowCallback(brask::String::New(c.close));
        // The order matters: the screen is marked closed and the wait is lifted before
        // OnClickScreen runs. Continuing first would record the wait as "on".
        EXPECT_EQ(ScreenRecord::Calls(),
                  (std::vector<std::string>{"opened 1", "closed 1", "OnClickScreen, notice wait off"}));
        EXPECT_FALSE(Manager()->get_IsPellowOpened());
    }
}

TEST_F(NoticeOverLoginTest, AForcedPageAfterTheLoginScreenIsGoneWaitsForNothing)
{
    ScreenRecord::Install();
    // Overrides the hook that Install has just set, so the other hooks still record and would show
    // a call made to a missing screen.
    LoginScreen::Slots().exists = [] { return false; };
    Manager()->Init();
    notices->Forget();
    Manager()->ShowNotice(true);
    EXPECT_FALSE(NetworkManager::get_Instance()->IsTurnOnWaitUI(eWaitID::QEL_PELLOW));
    ASSERT_TRUE(notices->Settle());
    ASSERT_EQ(notices->Requests().size(), 1u);
    EXPECT_EQ(notices->Requests()[0].showType, -15);
    // No server was chosen after SetUp reset the options, so this is the value the defaults give.
    EXPECT_EQ(notices->Requests()[0].additionalInfo, R"({"server":1})");
    Deliver();
    EXPECT_TRUE(ScreenRecord::Calls().empty()) << "no screen is told anything";
    EXPECT_FALSE(Manager()->get_IsPellowOpened());
}

TEST_F(NoticeOverLoginTest, AForcedPageOverTheLoginScreenDoesNotMarkItOpened)
{
    ScreenRecord::Install();
    Manager()->Init();
    // Forced over an existing screen, the page turns the indicator on but records no "opened 1",
    // unlike the unforced event.
    Manager()->ShowEvent(true);
    EXPECT_TRUE(NetworkManager::get_Instance()->IsTurnOnWaitUI(eWaitID::QEL_PELLOW));
    EXPECT_TRUE(ScreenRecord::Calls().empty());
}
} // namespace
