// Collection replies: the collection list with the card detail's evaluation or the collection
// page, the collection reward, and the chain display of SC_MiniCollection, over small tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/RowLoader.h"
#include "game/player/ScreenServices.h"
#include "game/shop/CollectionReplies.h"
#include "game/tables/TableHolders.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/LoginAnswerFrames.h"
#include "tests/game/support/TutorialRecorder.h"

using namespace game;

namespace
{
// Gives the tests small tables and two screens. The screens start out unregistered; a test sets
// the instances it needs, because which of them are open decides where a reply is shown.
class CollectionRepliesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override
    {
        ResetScreenServicesForTests();
        CollectionManager::ResetForTests();
        TableHolders::Reset();
        // Collection 11 holds 1101 (evolved 2101) in slot 1 and 1103 in slot 3; collection 12
        // holds 1103 in slot 1. Character 1105's chain 500 has partners 7, 0, 9 in link B.
        TableHolders::SetCollections(KeyRows<Collection>(
            ReadXmlRows(Collection::kRowClass,
                        "<Collections>"
                        "<Collection Col_ID=\"11\" Col_Color=\"fire\" Col_Player1_N=\"1101\" Col_Player1_E=\"2101\" "
                        "Col_Player3_N=\"1103\"/>"
                        "<Collection Col_ID=\"12\" Col_Color=\"wind\" Col_Player1_N=\"1103\"/>"
                        "</Collections>")));
        // Ch_Chain_Id leads to the CharacterCh row 500 below, so a character's link partners are
        // found in two steps. Both rows must be present for the chain tests.
        TableHolders::SetCharacters(KeyRows<Character>(ReadXmlRows(
            Character::kRowClass,
            "<Characters><Character Ch_ID=\"1105\" Ch_Number=\"1105\" Ch_Chain_Id=\"500\"/></Characters>")));
        // Cn_Character_B2 is left out and reads as 0, which gives link B a gap between its two
        // partners. No other link has partners in this row, and the position 4 case relies on
        // that.
        TableHolders::SetCharacterChs(KeyRows<CharacterCh>(
            ReadXmlRows(CharacterCh::kRowClass, "<CharacterChs><CharacterCh Cn_ID=\"500\" Cn_Character_B1=\"7\" "
                                                "Cn_Character_B3=\"9\"/></CharacterChs>")));
    }
    void TearDown() override
    {
        // The registered instances point at members of this fixture. TearDown runs before those
        // members are destroyed, so the pointers are dropped while they are still valid.
        ResetScreenServicesForTests();
        CollectionManager::ResetForTests();
        TableHolders::Reset();
    }

    // The card detail, counting how often it was told of a collection list and of a mini
    // collection.
    struct CountingPopup : CardInfoScreen
    {
        void OnRecvCollectionInfo() override { ++told; }
        void OnRecvMiniCollection(const SC_MiniCollection&) override { ++chainShown; }
        int told = 0;
        int chainShown = 0;
    };

    // Both screens live as long as the fixture, so a test can register them by address. Their
    // counters carry over between the cases of one test and have to be set back there.
    LobbyScreen m_Menu;
    CountingPopup m_Popup;
};

// A collection list of records (id, slot states, reward).
std::vector<uint8_t> ListFrame(const std::vector<std::pair<int32_t, std::vector<uint8_t>>>& records)
{
    FrameBuilder b(164);
    b.I32(static_cast<int32_t>(records.size()));
    for (const auto& [id, states] : records)
    {
        b.I32(id);
        // A record has room for 28 slot states whatever the test gives; missing ones are sent as
        // 0. With the id and the reward byte that makes 33 bytes a record.
        for (size_t i = 0; i < 28; ++i)
            b.U8(i < states.size() ? states[i] : 0);
        b.U8(0);
    }
    return b.Finish();
}
} // namespace

TEST_F(CollectionRepliesTest, TheCardDetailEvaluatesItsCardInTheFirstHeldCollection)
{
    // Collection 12 arrives first, so its slot 1 answers for 1103.
    const std::vector<uint8_t> twelveFirst = ListFrame({{12, {2}}, {11, {1, 0, 0}}});
    // In collection 11, 1103 sits behind the empty slot 2: only collection 12 has it.
    const std::vector<uint8_t> elevenFirst = ListFrame({{11, {1, 0, 1}}, {12, {2}}});
    struct Case
    {
        const char* name;
        // A reference, so the two frames above must outlive the table of cases.
        const std::vector<uint8_t>& frame;
        int32_t character;
        int32_t state;
    };
    // States are traced by slot. For 1101, slot 1 of collection 11 holds 1. For 1103, slot 1 of
    // collection 12 holds 2, and the 1 that elevenFirst has in slot 3 of collection 11 is not
    // reached.
    const Case cases[] = {
        {"normal step", twelveFirst, 1101, 1},
        {"evolved step of the same slot", twelveFirst, 2101, 1},
        {"first held collection wins", twelveFirst, 1103, 2},
        {"a slot after an empty one is not looked at", elevenFirst, 1103, 2},
        {"no collection holds it", twelveFirst, 1999, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Popup.CharacterId = c.character;
        // Only the counter is set back. CollectionState keeps the 2 of the case before, so the
        // last case also shows that a card found nowhere is written as 0.
        m_Popup.told = 0;
        CardInfoScreen::set_Instance(&m_Popup);
        // The main menu is present too, so the page staying closed is due to the open card detail
        // and not to a missing menu.
        LobbyScreen::set_Instance(&m_Menu);
        CollectionManager& collections = *CollectionManager::get_Instance();
        ReplyOutcomes out;
        ApplyCollectionList(*ParseFrame<SC_CollectionList>(c.frame), c.frame.data(), c.frame.size(), collections, out);
        // Stays at 2 over all the cases, because a list replaces what is held and does not add to
        // it.
        EXPECT_EQ(collections.Count(), 2);
        EXPECT_EQ(m_Popup.CollectionState, c.state);
        EXPECT_EQ(m_Popup.told, 1);
        // The card detail takes the reply; the collection page does not open.
        EXPECT_EQ(game::CallTexts(out.screenCalls), std::vector<std::string>{"CardInfoPopup.OnRecvCollectionInfo"});
    }
}

TEST_F(CollectionRepliesTest, TheCollectionStateNamesTheMatchingSlotOrTheCharacterAlone)
{
    CollectionManager& collections = *CollectionManager::get_Instance();
    collections.AddInfo(BasicCollection{11, {2, 0, 1}, 0});
    // Filled by GetCollectionState next to the returned state, including when no collection lists
    // the character.
    brask::Ref<ColPlayerInfo> slot;
    // The evolved card matches through the slot's evolved character.
    EXPECT_EQ(collections.GetCollectionState(2101, slot), 2);
    ASSERT_NE(slot.Get(), nullptr);
    EXPECT_EQ(slot->get_Col_Player_N(), 1101);
    EXPECT_EQ(slot->get_Col_Player_E(), 2101);
    // Through the character row, and a character no collection lists.
    EXPECT_EQ(collections.GetCollectionState(TableHolders::GetCharacter(1105), slot), 0);
    // State 0 comes with a slot made from the character alone: 1105 and no evolved character. A
    // caller thus gets a slot to show either way.
    EXPECT_EQ(slot->get_Col_Player_N(), 1105);
    EXPECT_EQ(slot->get_Col_Player_E(), 0);
    // A record stored again replaces the first in its place.
    collections.AddInfo(BasicCollection{12, {1}, 0});
    collections.AddInfo(BasicCollection{11, {0}, 1});
    // Three records were stored after the start, two of them for collection 11, so two remain.
    EXPECT_EQ(collections.Count(), 2);
    EXPECT_EQ(collections.GetInfo(11)->reward, 1);
    // Slot 1 was 2 in the first record and is 0 in the one that replaced it.
    EXPECT_EQ(collections.GetCollectionState(1101, slot), 0);
}

TEST_F(CollectionRepliesTest, WithoutTheCardDetailTheMainMenuOpensTheCollectionPage)
{
    struct Case
    {
        const char* name;
        bool mainMenu;
        int32_t trigger;
        std::vector<std::string> calls;
        int32_t triggerAfter;
    };
    // The trigger moves from 4 to 5 only when the page really opens: without a main menu it stays
    // at 4, and a state of 0 is left as it is.
    const Case cases[] = {
        {"no main menu", false, 4, {}, 4},
        {"main menu", true, 0, {"MenuMain.ShowCollection"}, 0},
        {"the collection tutorial advances", true, 4, {"MenuMain.ShowCollection"}, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Also removes any card detail, which would otherwise take the reply before the main menu
        // could.
        ResetScreenServicesForTests();
        LobbyScreen::set_Instance(c.mainMenu ? &m_Menu : nullptr);
        TutorialRecorder::Instance().SetTriggerState(c.trigger);
        CollectionManager& collections = *CollectionManager::get_Instance();
        // Something for the empty list to remove. The count must fall to 0 in the case without a
        // main menu as well, so the data is stored whichever screen is open.
        collections.AddInfo(BasicCollection{99, {}, 0});
        ReplyOutcomes out;
        const std::vector<uint8_t> frame = ListFrame({});
        ApplyCollectionList(*ParseFrame<SC_CollectionList>(frame), frame.data(), frame.size(), collections, out);
        EXPECT_EQ(collections.Count(), 0);
        EXPECT_EQ(game::CallTexts(out.screenCalls), c.calls);
        EXPECT_TRUE(TutorialRecorder::Instance().IsTriggerState(c.triggerAfter));
    }
}

TEST_F(CollectionRepliesTest, ARewardIsTakenOnlyForAHeldCollectionAndShownAsCrystals)
{
    LobbyScreen::set_Instance(&m_Menu);
    CollectionManager& collections = *CollectionManager::get_Instance();
    collections.AddInfo(BasicCollection{11, {}, 0});
    FrameBuilder held(166);
    // Collection 11, then 9, then the amount 50. The box below holds kind 2 and the amount; the 9
    // does not appear in it.
    held.I32(11).I32(9).I32(50);
    ReplyOutcomes out;
    EXPECT_TRUE(ApplyCollectionReward(*ParseFrame<SC_CollectionReward>(held.Finish()), collections, out));
    EXPECT_EQ(collections.GetInfo(11)->reward, 1);
    EXPECT_EQ(out.boxes, (std::vector<ReplyOutcomes::Box>{{.kind = "MissionReward", .reward = {2, 50}}})); // crystals
    // The order matters to the comparison: the collection page is opened again first, then the
    // reward popup is shown.
    EXPECT_EQ(game::CallTexts(out.screenCalls),
              (std::vector<std::string>{"CollectionPanel.OpenPage", "MissionRewardManager.ShowMissionRewardPopup"}));

    FrameBuilder other(166);
    other.I32(12).I32(9).I32(50);
    // Emptied so that the two checks at the end see only what the refused reply adds.
    out.Clear();
    EXPECT_FALSE(ApplyCollectionReward(*ParseFrame<SC_CollectionReward>(other.Finish()), collections, out));
    // Collection 12 is in the tables but was not received by the player. The reply must not create
    // a record for it.
    EXPECT_FALSE(collections.GetInfo(12).has_value());
    EXPECT_TRUE(out.boxes.empty());
    EXPECT_TRUE(out.screenCalls.empty());
}

TEST_F(CollectionRepliesTest, TheChainPopupShowsTheLinkPartnersUpToTheirHistory)
{
    struct Case
    {
        const char* name;
        bool popup;
        int32_t character;
        uint8_t position;
        std::vector<uint8_t> history;
        uint8_t error;
        bool shown;
        std::vector<ChainPartner> partners;
        bool completed;
    };
    // Position 2 is link B, and positions 1 to 4 are valid. A partner keeps its slot number in the
    // history: 7 reads byte 0 and 9 reads byte 2, so {1, 0, 0} gives 7 as collected and 9 as
    // missing.
    const Case cases[] = {
        {"one of two collected", true, 1105, 2, {1, 0, 0, 0, 0}, 0, true, {{7, true}, {9, false}}, false},
        // The history byte of the empty partner slot does not count.
        {"both collected", true, 1105, 2, {1, 0, 1, 0, 0}, 0, true, {{7, true}, {9, true}}, true},
        {"an error code changes nothing", true, 1105, 2, {1, 0, 1, 0, 0}, 1, false, {}, false},
        {"without the card detail", false, 1105, 2, {1, 0, 1, 0, 0}, 0, false, {}, false},
        {"position 0 is no link", true, 1105, 0, {}, 0, false, {}, false},
        {"position 5 is no link", true, 1105, 5, {}, 0, false, {}, false},
        {"a character the tables do not hold", true, 1106, 1, {}, 0, false, {}, false},
        {"a link without partners", true, 1105, 4, {}, 0, true, {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CardInfoScreen::set_Instance(c.popup ? &m_Popup : nullptr);
        FrameBuilder b(332);
        b.I32(c.character);
        // The history is five bytes on the wire; a shorter one in a case is filled up with zeros.
        for (size_t i = 0; i < 5; ++i)
            b.U8(i < c.history.size() ? c.history[i] : 0);
        b.U8(c.position).U8(c.error);
        ReplyOutcomes out;
        // The popup is shared by the cases, so its counter starts again here.
        m_Popup.chainShown = 0;
        const std::optional<MiniCollectionView> view =
            ApplyMiniCollection(*ParseFrame<SC_MiniCollection>(b.Finish()), out);
        // Fatal on a mismatch, because the checks below read through the optional and must not run
        // on an empty one.
        ASSERT_EQ(view.has_value(), c.shown);
        // The open detail's chain popup is given the reply.
        EXPECT_EQ(m_Popup.chainShown, c.shown ? 1 : 0);
        if (!c.shown)
            continue;
        EXPECT_EQ(view->characterNumber, c.character);
        EXPECT_EQ(view->chainPosition, c.position);
        EXPECT_EQ(view->partners, c.partners);
        // Completed means that no real partner is missing. It therefore holds for link 4, which
        // has no partners at all.
        EXPECT_EQ(view->completed, c.completed);
    }
}
