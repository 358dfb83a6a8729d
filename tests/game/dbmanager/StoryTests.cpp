// The story texts and the story scenarios of the data-table manager: the story-text rows and their
// merge into the texts, the scenario trees read from downloaded bundles into the story events, and
// the tutorial step that waits for them.
#include <string>
#include <vector>

#include "Runtime/Misc/PreloadManager.h"
#include "game/core/StateMachine.h"
#include "game/dbmanager/DBManagerTables.h"
#include "game/dbmanager/ExtXmlDBHandler.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ScreenServices.h"
#include "game/core/Cipher.h"
#include "game/core/Util.h"
#include "scripting-api/assets/AssetBundle.h"
#include "tests/Support/StoredBundles.h"
#include "tests/game/dbmanager/DBManagerTestSupport.h"
#include "tools/content/ContentDesignData.h"
#include "tests/game/support/TutorialRecorder.h"

namespace dbtest
{
namespace
{
using game::DBManager;
using game::eDB;
using game::eDEFAULTCARD;
using game::Scenario;
using game::ScenarioMatch;
using game::Scene;
using game::TutorialRecorder;

// Puts the same content into all seven text columns, so a test's expected text does not depend on
// which column is read. Both arguments are pasted in unescaped and must therefore be free of
// quotes, ampersands and angle brackets.
std::string StoryRow(const std::string& id, const std::string& content)
{
    std::string row = "<TextStory Text_ID=\"" + id + "\"";
    for (const char* column : {"Text_Content", "Text_Content_en", "Text_Content_fr", "Text_Content_de",
                               "Text_Content_ja", "Text_Content_zh_CN", "Text_Content_zh_TW"})
        row += std::string(" ") + column + "=\"" + content + "\"";
    return row + "/>";
}
// The story events of a parsed scenario text.
game::ScenarioMatchList* EventsOf(const std::string& xml)
{
    // The name "Story" matters only for error messages, which start with the name given to the
    // parser.
    brask::Object* root = game::ParseTreeXml(xml, "Story");
    EXPECT_NE(root, nullptr);
    // The parser picks the root's class from the element name and returns a plain Object. The
    // class is compared first because the static_cast below verifies nothing itself.
    EXPECT_EQ(root->GetClass(), Scenario::StaticClass());
    return static_cast<Scenario*>(root)->get_ScenarioMatch();
}

// Lists a scene's card IDs in list order. A scene without cards has a null list, not an empty one,
// and yields an empty vector here.
std::vector<int32_t> CardIds(Scene* scene)
{
    std::vector<int32_t> ids;
    // The null test sits in the loop condition so that it runs before get_Count on each pass.
    for (int32_t i = 0; scene->get_SceneCard() != nullptr && i < scene->get_SceneCard()->get_Count(); ++i)
        ids.push_back(scene->get_SceneCard()->get_Item(i)->get_ID());
    return ids;
}

// The content set's scenarios: the woman's file has story events of match 1101 at the start and
// after a win, the man's one at the start, everyone's one of match 1102 when a league completes.
const std::string& kStoryN = content::StoryScenarioXml("MainStoryN");
const std::string& kStoryK = content::StoryScenarioXml("MainStoryK");
const std::string& kStoryC = content::StoryScenarioXml("MainStoryC");

// Copies the managed strings out as UTF-8, so that a whole list can be compared with a vector
// literal and printed when it differs.
std::vector<std::string> Names(game::StringList* list)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < list->get_Count(); ++i)
        names.push_back(list->get_Item(i)->ToUTF8());
    return names;
}

// Reduces each event to the first ID of its first scene's title, which is enough to tell which
// file an event came from and where it landed. Each event must have a scene with a title, as
// nothing here checks for null.
std::vector<std::string> FirstTitles(game::ScenarioMatchList* events)
{
    std::vector<std::string> titles;
    for (int32_t i = 0; i < events->get_Count(); ++i)
        titles.push_back(events->get_Item(i)->get_Scene()->get_Item(0)->get_Title()->get_ID1()->ToUTF8());
    return titles;
}
} // namespace

// Fixture for the story tests. The tutorial recorder is one shared instance, so it is reset both
// before and after a test to keep recorded calls from leaking into another one.
class StoryTest : public DBManagerTest
{
protected:
    void SetUp() override
    {
        DBManagerTest::SetUp();
        TutorialRecorder::ResetForTests();
    }
    void TearDown() override
    {
        // Mirrors SetUp: the recorder is reset while the base fixture is still up, and the base is
        // torn down last.
        TutorialRecorder::ResetForTests();
        DBManagerTest::TearDown();
    }
    // Registers a loaded bundle of the scenario text under the file's name.
    void Register(const std::string& name, const std::string& xml)
    {
        // The key is the hash of the file's name, and assigning through it replaces an earlier
        // entry. The tests that loop over cases rely on this to swap in a new text under the same
        // name.
        content.bundles[game::Symbol::Hash(Str(name))] = brask::GCHandle(XmlBundle(name, xml));
    }
};

// ---- Trees

TEST_F(StoryTest, TheNineScenarioClassesAreFoundByNameWithTheirConstructors)
{
    // A scenario's elements are turned into objects by looking up a class with the element's name,
    // so a class that cannot be found, or lacks a constructor without arguments, would only show
    // when a file is parsed.
    for (const char* name :
         {"Scenario", "ScenarioMatch", "Scene", "Title", "Background", "SceneCard", "Addition", "Caption", "BGM"})
    {
        SCOPED_TRACE(name);
        BraskClass* klass = game::FindGameClass(Str(name));
        ASSERT_NE(klass, nullptr);
        EXPECT_STREQ(brask_class_get_name(klass), name);
        EXPECT_NE(brask_class_get_method_from_name(klass, ".ctor", 0), nullptr);
    }
}

TEST_F(StoryTest, ChildrenJoinTheNearestOpenNodeWithTheirPropertyInDocumentOrder)
{
    // The sample mixes the two kinds of property. SceneCard, Addition and Caption are lists that
    // collect children, while Title, Background and BGM hold a single node. The cards and titles
    // are interleaved to show that each kind is gathered independently of its neighbours.
    game::ScenarioMatchList* events = EventsOf(R"(<Scenario ID="S" Type="3">
  <ScenarioMatch ID="1101" EventTime="2">
    <Scene Order="1" EffScreen="4">
      <Title ID1="first" ID2="first_2"/>
      <SceneCard ID="10101" Reverse="1" Show="1" Position="2" EffColor="3" Fx="4" Shake="5" Effect="6"/>
      <Title ID1="second"/>
      <SceneCard ID="10102"/>
      <Background TextureName="bg_field" Type="2"/>
      <Addition TextureName="ball" Position="3" Fx="1"/>
      <Caption TextID="st_line" CardID="10101"/>
      <BGM File="bgm_story" Fx="1"/>
    </Scene>
    <Scene Order="2">
      <Title ID1="nested"><SceneCard ID="20201"/></Title>
      <SceneCard ID="20202"/>
    </Scene>
    <Caption TextID="nobody_takes_me"/>
  </ScenarioMatch>
</Scenario>)");
    ASSERT_NE(events, nullptr);
    ASSERT_EQ(events->get_Count(), 1);
    ScenarioMatch* event = events->get_Item(0);
    EXPECT_EQ(event->get_ID(), 1101);
    // The key is the match ID alone. Two events of one match, such as a start and a win, share it,
    // which is why the manager's lookup also takes the event time.
    EXPECT_EQ(event->get_Key(), 1101);
    EXPECT_EQ(event->get_EventTime(), static_cast<int32_t>(game::eSE_TIME::WIN));
    ASSERT_EQ(event->get_Scene()->get_Count(), 2);

    Scene* first = event->get_Scene()->get_Item(0);
    EXPECT_EQ(first->get_Order(), 1);
    EXPECT_EQ(first->get_EffScreen(), 4);
    // Both cards in document order; of two titles, the first.
    EXPECT_EQ(CardIds(first), (std::vector<int32_t>{10101, 10102}));
    EXPECT_EQ(first->get_Title()->get_ID1()->ToUTF8(), "first");
    EXPECT_EQ(first->get_Title()->get_ID2()->ToUTF8(), "first_2");
    game::SceneCard* card = first->get_SceneCard()->get_Item(0);
    // Compares the seven numbers in one go. Apart from Reverse and Show, which are both 1, the
    // values differ from each other, so an attribute stored in the wrong property changes the
    // vector.
    EXPECT_EQ((std::vector<int32_t>{card->get_Reverse(), card->get_Show(), card->get_Position(), card->get_EffColor(),
                                    card->get_Fx(), card->get_Shake(), card->get_Effect()}),
              (std::vector<int32_t>{1, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(first->get_Background()->get_TextureName()->ToUTF8(), "bg_field");
    EXPECT_EQ(first->get_Background()->get_Type(), 2);
    // A single element still makes a list of one for a list property.
    ASSERT_EQ(first->get_Addition()->get_Count(), 1);
    EXPECT_EQ(first->get_Addition()->get_Item(0)->get_Position(), 3);
    ASSERT_EQ(first->get_Caption()->get_Count(), 1);
    EXPECT_EQ(first->get_Caption()->get_Item(0)->get_CardID(), 10101);
    EXPECT_EQ(first->get_BGM()->get_File()->ToUTF8(), "bgm_story");

    // The second scene keeps only its own cards: the one inside its title (a leaf) joins the
    // scene, the nearest node with that property.
    Scene* second = event->get_Scene()->get_Item(1);
    EXPECT_EQ(CardIds(second), (std::vector<int32_t>{20201, 20202}));
    // Properties that no child filled stay null, for single nodes and for lists alike, so readers
    // must test for null before counting.
    EXPECT_EQ(second->get_Background(), nullptr);
    EXPECT_EQ(second->get_Caption(), nullptr);
    // A caption under the event: no open node has that property, so nothing takes it.
    EXPECT_EQ(first->get_Caption()->get_Count(), 1);
}

TEST_F(StoryTest, ParseErrorsEndTheTreeNamingTheFileAndTheLine)
{
    struct Case
    {
        const char* what;
        const char* xml;
        const char* message; // part of the error's message after "MainStoryN line N: "
        int line;
    };
    const Case cases[] = {
        {"an element naming no class", "<Scenario>\n  <ScenarioMatch/>\n  <Sceen Order=\"1\"/>\n</Scenario>",
         "No class of the game is named 'Sceen'", 3},
        {"a class without a parameterless constructor", "<Scenario>\n  <TagHeadList/>\n</Scenario>",
         "No parameterless constructor defined for the class 'TagHeadList'", 2},
        {"a leaf root", "<Title ID1=\"a\">\n</Title>", "ends while no tree node is open", 2},
        {"a value that does not convert", "<Scenario>\n  <ScenarioMatch ID=\"1.5\"/>\n</Scenario>",
         "Input string was not in a correct format.", 2},
        {"a number out of range", "<Scenario>\n\n  <ScenarioMatch ID=\"4294967296\"/>\n</Scenario>",
         "Value was either too large or too small.", 3},
        {"a text for a list property", "<Scenario>\n  <ScenarioMatch Scene=\"x\"/>\n</Scenario>", "cannot be converted",
         2},
        {"malformed XML", "<Scenario>\n  <ScenarioMatch>\n</Scenario>", "mismatched tag", 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string message;
        try
        {
            // The result is dropped, since the call has to throw. If it returns, the message stays
            // empty and the checks below fail as well.
            game::ParseTreeXml(c.xml, "MainStoryN");
            ADD_FAILURE() << "no error";
        }
        catch (const brask::ScriptException& e)
        {
            // The C++ exception wraps the managed one, and the text to check is in the managed
            // object.
            message = static_cast<System::Exception*>(e.Exception())->get_Message()->ToUTF8();
        }
        EXPECT_EQ(message.rfind("MainStoryN line " + std::to_string(c.line) + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// ---- Scenario files

TEST_F(StoryTest, RegisteredScenariosLoadWithinTheCallAndAnswerTheStoryLookups)
{
    struct Case
    {
        eDEFAULTCARD card;
        std::vector<std::string> titles; // the first scene's title of each story event, in list order
    };
    // The starting card's own file comes first and the common file after it: 2 + 4 events for the
    // woman, 1 + 4 for the man and the 4 common ones without a card. The cases share one manager,
    // so each load must also clear what the case before it left.
    const Case cases[] = {
        {eDEFAULTCARD::WOMAN,
         {"st_n_start", "st_n_win", "st_event_title", "st_tutorial_10101_title", "st_tutorial_10102_title",
          "st_c_league"}},
        {eDEFAULTCARD::MAN,
         {"st_k_start", "st_event_title", "st_tutorial_10101_title", "st_tutorial_10102_title", "st_c_league"}},
        {eDEFAULTCARD::NOTHING,
         {"st_event_title", "st_tutorial_10101_title", "st_tutorial_10102_title", "st_c_league"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.card));
        // Reset for each case so that the recorded calls belong to one load. The running tutorial
        // is switched on again afterwards, because without it the manager makes no calls to
        // record.
        TutorialRecorder::ResetForTests();
        TutorialRecorder::Instance().SetProgressTutorial(true);
        content.destroyed.clear();
        // All three files are registered whatever the card, so the number of released bundles
        // below shows that just the needed ones were read.
        Register("MainStoryN", kStoryN);
        Register("MainStoryK", kStoryK);
        Register("MainStoryC", kStoryC);
        manager->LoadScenarioXml(c.card);
        // No frame has run since the call, so an empty awaited list means the files were read
        // inside it.
        EXPECT_EQ(manager->CompleteCheckXmlList->get_Count(), 0);
        EXPECT_EQ(FirstTitles(manager->m_StoryEventList), c.titles);
        // Every file's bundle is released once it is read; the tutorial moves on once.
        EXPECT_EQ(content.destroyed.size(), c.card == eDEFAULTCARD::NOTHING ? 1u : 2u);
        EXPECT_EQ(TutorialRecorder::Instance().Calls(),
                  (std::vector<std::string>{"ClearCurrentObject", "SetNextStep"}));
    }
    // The woman's scenario again, asked for by the player's record when its starting card changes
    // (through the service the manager installed): the list is replaced, not added to.
    game::PlayerAsset record;
    // The last case left the 4 common events. Setting the card on a fresh record reloads the
    // woman's set, so the count becomes 6; adding to the old list would have given 10.
    record.set_DefaultCard(static_cast<uint8_t>(eDEFAULTCARD::WOMAN));
    EXPECT_EQ(manager->m_StoryEventList->get_Count(), 6);
    // The lookup needs both the match and the time to agree. Match 1101 has events at times 0 and
    // 2, so asking for time 1 finds nothing, while match 1102 has its event at time 1, last in the
    // list.
    ScenarioMatch* win = manager->GetScenarioMatch(1101, static_cast<int32_t>(game::eSE_TIME::WIN));
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win, manager->m_StoryEventList->get_Item(1).Get());
    EXPECT_EQ(manager->GetScenarioMatch(1101, 1), nullptr);
    EXPECT_EQ(manager->GetScenarioMatch(1102, 1), manager->m_StoryEventList->get_Item(5).Get());
    // The list starts with an unrelated event of match 1102 to show that GetScenarioMatchList
    // appends to what the caller passes in. One old entry and two events of match 1101 make 3,
    // with the start at index 1 and the win at index 2.
    brask::Ref<game::ScenarioMatchList> of1101 = game::ScenarioMatchList::New();
    of1101->Add(manager->m_StoryEventList->get_Item(5));
    manager->GetScenarioMatchList(1101, of1101);
    ASSERT_EQ(of1101->get_Count(), 3);
    EXPECT_EQ(of1101->get_Item(1)->get_EventTime(), 0);
    EXPECT_EQ(of1101->get_Item(2)->get_EventTime(), 2);
}

TEST_F(StoryTest, AMissingScenarioIsDownloadedAndTheTutorialMovesOnOnceItIsRead)
{
    testsupport::BundleLoading loading;
    TutorialRecorder::Instance().SetProgressTutorial(true);
    // Just the common file is registered, which leaves the woman's file to be fetched.
    Register("MainStoryC", kStoryC);
    // The content set's stored bundle, as the content server serves it.
    const std::vector<uint8_t> stored = content::BuildStoryBundle("MainStoryN");
    // The patch list names the stored bytes' digest.
    brask::Ref<game::ByteArray> bytes = game::ByteArray::New(stored.size());
    std::copy(stored.begin(), stored.end(), bytes->Data());
    // The digest is taken over the same bytes that the download delivers later, so the patch list
    // and the stored file agree.
    content.hashes["MainStoryN"] = TextOf(game::Util::GetMD5Value(bytes.Get()));
    manager->LoadScenarioXml(eDEFAULTCARD::WOMAN);
    // "MainStoryC" was read within the call; "MainStoryN" is awaited.
    EXPECT_EQ(Names(manager->CompleteCheckXmlList), std::vector<std::string>{"MainStoryN"});
    for (int i = 0; i < 4; ++i)
        Frame();
    // One entry after four frames also shows that waiting does not request the same file again.
    EXPECT_EQ(content.downloads, std::vector<std::string>{"DownLoadObjectMainStoryN"});
    // Reading one of the two files is not enough; the tutorial waits until the awaited list is
    // empty.
    EXPECT_TRUE(TutorialRecorder::Instance().Calls().empty());

    // The download stores the bundle; its completion loads the file again.
    content.bundleBytes["MainStoryN"] = stored;
    content.CompleteDownloads();
    // The number of rounds is bounded, so a load that never finishes ends in a failed check with
    // the log instead of a hang. Each round first lets the pending asynchronous loads finish and
    // then runs a frame in which the manager can pick up the result.
    for (int i = 0; i < 10 && manager->CompleteCheckXmlList->get_Count() != 0; ++i)
    {
        GetPreloadManager().WaitForAllAsyncOperationsToComplete();
        Frame();
    }
    EXPECT_EQ(manager->CompleteCheckXmlList->get_Count(), 0) << LogCapture::All();
    // Events are added in the order in which the files are read. The common file was at hand and
    // came first, so the woman's two events follow it, the reverse of the order when both are
    // registered.
    EXPECT_EQ(FirstTitles(manager->m_StoryEventList),
              (std::vector<std::string>{"st_event_title", "st_tutorial_10101_title", "st_tutorial_10102_title",
                                        "st_c_league", "st_n_start", "st_n_win"}));
    EXPECT_EQ(TutorialRecorder::Instance().Calls(), (std::vector<std::string>{"ClearCurrentObject", "SetNextStep"}));
    // Unloads the bundles still held at the end of the test; a handle whose target is null is
    // skipped.
    for (auto& [key, handle] : content.bundles)
        if (auto* bundle = static_cast<KestoEngine::AssetBundle*>(handle.Target()))
            bundle->Unload(true);
}

TEST_F(StoryTest, AFileThatFailsOrYieldsNoRowsStaysOrLeavesTheAwaitedList)
{
    struct Case
    {
        const char* what;
        std::string storyC;
        std::vector<std::string> awaited; // after the call
        int events;
    };
    // A file that raises a parse error stays awaited, which also holds the tutorial back. A file
    // that parses but gives no events, because its root is not a Scenario or has no children,
    // counts as done and leaves the list. The first three cases run in a row on one manager and
    // still expect the name once, so a repeated call does not pile it up.
    const Case cases[] = {
        {"malformed", "<Scenario><ScenarioMatch></Scenario>", {"MainStoryC"}, 0},
        {"an unknown class", "<Scenario><Sceen/></Scenario>", {"MainStoryC"}, 0},
        {"a leaf root", "<Title/>", {"MainStoryC"}, 0},
        {"a root of another node class", "<ScenarioMatch ID=\"5\"><Scene/></ScenarioMatch>", {}, 0},
        {"a scenario without events", "<Scenario ID=\"C\"/>", {}, 0},
        {"a good file", kStoryC, {}, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TutorialRecorder::ResetForTests();
        TutorialRecorder::Instance().SetProgressTutorial(true);
        Register("MainStoryC", c.storyC);
        manager->LoadScenarioXml(eDEFAULTCARD::NOTHING);
        EXPECT_EQ(Names(manager->CompleteCheckXmlList), c.awaited);
        EXPECT_EQ(manager->m_StoryEventList->get_Count(), c.events);
        // The error is reported with the file's name and line.
        EXPECT_EQ(LogCapture::Count("MainStoryC line 1: "), c.awaited.empty() ? 0 : 1) << LogCapture::All();
        // Cleared in each round, otherwise the count of the next case would include this one's
        // error.
        LogCapture::Lines().clear();
        const std::vector<std::string> moved = {"ClearCurrentObject", "SetNextStep"};
        EXPECT_EQ(TutorialRecorder::Instance().Calls(), c.awaited.empty() ? moved : std::vector<std::string>{});
    }
    // Without a running tutorial nothing is asked of it.
    TutorialRecorder::ResetForTests();
    // A good file is used here, so the load completes and the missing calls can only be due to the
    // tutorial not running.
    Register("MainStoryC", kStoryC);
    manager->LoadScenarioXml(eDEFAULTCARD::NOTHING);
    EXPECT_TRUE(TutorialRecorder::Instance().Calls().empty());
}

TEST_F(StoryTest, AStoryTextReadsBackAsOneAndOnceMergedAnswersTheTextLookup)
{
    const std::string xml = "<TextStorys>" + StoryRow("st_open_1", "Kick off!") + "</TextStorys>";
    // Turns the XML into the stored binary form, which LoadBinary then reads back from the
    // persistent folder under the table's name.
    const std::vector<uint8_t> file = BinaryTable(eDB::TEXTSTORY, xml);
    WriteFile(PersistentPath("TextStorys"), file);
    ASSERT_TRUE(manager->LoadBinary(Str("TextStorys"), eDB::TEXTSTORY)) << LogCapture::All();
    ASSERT_EQ(manager->m_TextStorys->get_Count(), 1);
    brask::Ref<game::TextStory> row;
    // The rows are keyed by the hash of Text_ID, not by the string itself.
    ASSERT_TRUE(manager->m_TextStorys->TryGetValue(game::Symbol::Hash(Str("st_open_1")), row));
    EXPECT_EQ(brask_object_get_class(row.Get()), game::TextStory::StaticClass());
    // Not a text until the completion merges it.
    EXPECT_EQ(manager->m_Texts->get_Count(), 0);

    EndProbe* probe = nullptr;
    // EndAction fills in the probe pointer, which then counts how often the end action runs.
    manager->m_EndLoadAction = EndAction(probe);
    // The completion check acts once all tables are marked as loaded. Setting the flags by hand
    // stands in for loading the other tables, which this test does not need.
    for (bool& flag : *manager->m_arLoadComplete)
        flag = true;
    manager->CheckCompleteAllLoad();
    EXPECT_EQ(probe->m_Calls, 1);
    EXPECT_EQ(TextOf(manager->GetText(Str("st_open_1"))), "Kick off!");
    // The merge moves the rows over: the story table is empty afterwards and the text is found
    // through GetText.
    EXPECT_EQ(manager->m_TextStorys->get_Count(), 0);
}
} // namespace dbtest
