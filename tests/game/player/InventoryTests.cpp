// The card inventory: lookups by id, chain and base character, counts and capacity, additions,
// updates in place and removals, and the callback waiting for the full card list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/player/CardTeamReplies.h"
#include "game/player/Inventory.h"
#include "game/player/PlayerState.h"
#include "game/player/VornStone.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/LoginAnswerFrames.h"

using namespace game;
using card_test::CardTestWorld;

namespace
{
// Exercises Inventory on a small card world whose character rows come from a table of this struct.
// Most tests fill a local Inventory through AddCard or UpdateCard and compare results as lists of
// handles, where 0 stands for an empty entry. The capacity test uses the shared instance instead,
// because the capacity belongs to the player's assets, and the stone test reads the shared stone
// inventory. Card lists arrive as byte frames through ApplyCardList, which also decides whether
// the waiting callback runs.
struct CharacterRow
{
    // The base character search matches number, the chain search matches chain, and value breaks
    // ties in the deploy order.
    int32_t id, number, chain, value;
    eChPosition position;
};
// Ids 1001 and 1002 share the base character 100; 2001 is a manager; 7777 has no row.
const CharacterRow kRows[] = {
    {1001, 100, 11, 4, eChPosition::FW},
    {1002, 100, 12, 4, eChPosition::MF},
    {1003, 300, 13, 6, eChPosition::DF},
    {2001, 200, 21, 4, eChPosition::CT},
};

BasicCard Record(int64_t handle, int32_t id, uint16_t lv = 1)
{
    return CardTestWorld::Record(handle, id, lv, 0);
}

class InventoryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override
    {
        for (const CharacterRow& r : kRows)
        {
            // The numeric stat arguments are the same for every row, so cards of equal level
            // differ only by value and position, which the deploy order test relies on.
            Character* row = world.AddCharacter(r.id, r.value, 100, 200, 1.0f, r.position);
            row->set_Ch_Number(r.number);
            row->set_Ch_Chain_Id(r.chain);
        }
    }
    // Adds user cards of (handle, id).
    static void Hold(Inventory& inventory, const std::vector<std::pair<int64_t, int32_t>>& cards)
    {
        // AddCard returns false for a handle already held, so a repeated handle in a test's list
        // is reported here. The assertion leaves only this helper, not the calling test.
        for (const auto& [handle, id] : cards)
            ASSERT_TRUE(inventory.AddCard(InvenCard::New(Record(handle, id), eINVENCARD_OWN::USER)));
    }
    static std::vector<int64_t> Handles(const Inventory::CardList& list)
    {
        std::vector<int64_t> handles;
        // A null entry becomes 0, so tests must not give a card the handle 0.
        for (const Inventory::CardRef& card : list)
            handles.push_back(card ? card->get_Handle() : 0);
        return handles;
    }

    CardTestWorld world;
};
} // namespace

TEST_F(InventoryTest, IdListsTakeEachHeldCardOnceAndLeaveAnEmptyEntryWhereNoneIsLeft)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> ids;
        std::vector<int64_t> handles; // 0: an empty entry
    };
    const Case cases[] = {
        {"1001 three times with two held", {1001, 1001, 1001}, {1, 2, 0}},
        {"mixed ids in order", {1002, 1001, 1001}, {3, 1, 2}},
        {"an id no card has", {2001, 1002}, {0, 3}},
        {"id 0 finds nothing, not even a card without a row", {0}, {0}},
        {"a card without a row counts as id 0", {7777}, {0}},
        {"no ids", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Inventory inventory;
        // Each case starts from the same four cards, since a card is used up only within one
        // lookup: asking for 1001 three times yields handles 1 and 2, then an empty entry.
        Hold(inventory, {{1, 1001}, {2, 1001}, {3, 1002}, {4, 7777}});
        EXPECT_EQ(Handles(inventory.GetCardsByID(c.ids)), c.handles);
    }
    Inventory inventory;
    Hold(inventory, {{1, 1001}, {2, 1001}, {3, 1002}});
    // The optional second argument lists cards to pass over. With handle 1 in it, both the list
    // and the single lookup of 1001 give handle 2.
    const Inventory::CardList first = {inventory.GetCard(1)};
    EXPECT_EQ(Handles(inventory.GetCardsByID(1001)), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(Handles(inventory.GetCardsByID(1001, &first)), (std::vector<int64_t>{2}));
    EXPECT_EQ(Handles({inventory.GetCardByID(1001, &first)}), (std::vector<int64_t>{2}));
    // The single-id form returns no entries when nothing matches, whereas the id-list form keeps
    // one empty entry per unmatched id.
    EXPECT_TRUE(inventory.GetCardsByID(0).empty());
}

TEST_F(InventoryTest, RowLookupsByChainAndBaseCharacterSkipACardWithoutARow)
{
    LogCapture log;
    Inventory inventory;
    // The card without a row is added first, so the searches have to get past it to reach the
    // others.
    Hold(inventory, {{1, 7777}, {2, 1002}, {3, 1001}, {4, 2001}});
    EXPECT_EQ(Handles({inventory.GetCardByChainID(11)}), (std::vector<int64_t>{3}));
    EXPECT_EQ(Handles({inventory.GetCardByChainID(99)}), (std::vector<int64_t>{0}));
    // Rows 1002 and 1001 share base character 100, and the result keeps the order in which the
    // cards were added.
    EXPECT_EQ(Handles(inventory.GetCardsByBaseID(100)), (std::vector<int64_t>{2, 3}));
    // Row 1003 has base character 300, but no card of it is held.
    EXPECT_TRUE(inventory.GetCardsByBaseID(300).empty());
    EXPECT_TRUE(LogCapture::Contains("The card 1 has no character row"));
}

TEST_F(InventoryTest, CountsAndCapacity)
{
    struct Case
    {
        const char* name;
        bool init;
        int32_t serverCount, held, capacity;
        int32_t count;
        bool over, expansionEnd;
        const char* text;
    };
    // The server's count is used only until the list has arrived: with three cards held it still
    // gives 37, while after the list 120 held cards win over it. Being over capacity is strict, so
    // 100 of 100 is not over.
    const Case cases[] = {
        {"before the list, the server's count", false, 37, 3, 100, 37, false, false, "37[BFB6AB]/100[-]"},
        {"120 cards over a capacity of 100", true, 37, 120, 100, 120, true, false, "120[BFB6AB]/100[-]"},
        {"at the capacity", true, 0, 100, 100, 100, false, false, "100[BFB6AB]/100[-]"},
        {"capacity 509", true, 0, 0, 509, 0, false, false, "0[BFB6AB]/509[-]"},
        {"capacity 510 ends the expansion", true, 0, 0, 510, 0, false, true, "0[BFB6AB]/510[-]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The shared instance keeps cards between cases, and the handles start again at 100, so
        // without clearing, the new cards would be refused as already held.
        Inventory::get_Instance().Clear();
        PlayerAssetManager::get_Instance().AssetInfo().MaxInven = static_cast<uint16_t>(c.capacity);
        Inventory& inventory = Inventory::get_Instance();
        for (int32_t i = 0; i < c.held; ++i)
            inventory.AddCard(InvenCard::New(Record(100 + i, 1001), eINVENCARD_OWN::USER));
        inventory.set_CurCardCnt(c.serverCount);
        inventory.set_IsInit(c.init);
        EXPECT_EQ(inventory.CurCardCnt(), c.count);
        EXPECT_EQ(Inventory::MaxCardCnt(), c.capacity);
        EXPECT_EQ(inventory.IsCardCntOver(), c.over);
        EXPECT_EQ(Inventory::IsExpansionEnd(), c.expansionEnd);
        // The bracketed parts of the text stay the same even when the count is over the capacity.
        EXPECT_EQ(inventory.CardCntStr(), c.text);
    }
}

TEST_F(InventoryTest, AHeldHandleIsNotAddedAgainAndUpdatesReachEveryHolder)
{
    LogCapture log;
    Inventory inventory;
    // Updating a handle that is not held adds the card, so an empty inventory can be filled this
    // way.
    inventory.UpdateCard(Record(5, 1001, 3));
    // A second reference to the card, kept to show that later updates change this object and do
    // not put a new one in its place.
    const Inventory::CardRef holder = inventory.GetCard(5);
    ASSERT_NE(holder, nullptr);

    // Adding the handle again is an error that leaves the held card.
    EXPECT_FALSE(inventory.AddCard(InvenCard::New(Record(5, 1002, 9), eINVENCARD_OWN::USER)));
    EXPECT_TRUE(LogCapture::Contains("The card 5 is held already"));
    EXPECT_EQ(inventory.GetCard(5), holder);
    EXPECT_EQ(holder->get_ID(), 1001);

    // An update of a held card changes it in place; a new handle adds a user card.
    inventory.UpdateCard(Record(5, 1001, 12));
    // The level went from 3 to 12 on the reference taken before the update.
    EXPECT_EQ(holder->get_Lv(), 12);
    inventory.UpdateCard(Record(6, 1002));
    ASSERT_TRUE(inventory.HasCard(6));
    EXPECT_EQ(inventory.GetCard(6)->get_CardOwner(), eINVENCARD_OWN::USER);

    inventory.GetCard(6)->set_IsNew(true);
    holder->set_IsNew(true);
    inventory.ClearNew();
    EXPECT_FALSE(holder->get_IsNew());
    EXPECT_FALSE(inventory.GetCard(6)->get_IsNew());

    // The holder keeps its card after the inventory lets it go.
    EXPECT_TRUE(inventory.RemoveCard(5));
    EXPECT_FALSE(inventory.RemoveCard(5));
    EXPECT_FALSE(inventory.HasCard(5));
    // Card references share ownership, so removing a card from the inventory does not end its life
    // while someone still holds it.
    EXPECT_EQ(holder->get_Lv(), 12);

    inventory.set_IsInit(true);
    inventory.Clear();
    EXPECT_TRUE(inventory.Cards().empty());
    // Clear also drops the mark that the list has arrived, so the count goes back to the server's
    // number until the next list.
    EXPECT_FALSE(inventory.IsInit());
}

TEST_F(InventoryTest, TheWaitingCallbackRunsOnceAtTheNextListThatAsksForIt)
{
    struct Case
    {
        const char* name;
        std::vector<bool> callClient; // the card lists in order
        int runs;
    };
    const Case cases[] = {
        {"one list with call_client", {true}, 1},
        {"a list without it leaves the callback waiting", {false}, 0},
        {"without, then with", {false, true}, 1},
        {"two lists with call_client run it once", {true, true}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Inventory inventory;
        int runs = 0;
        inventory.set_OnRecvCardListFunc([&] { ++runs; });
        for (bool callClient : c.callClient)
        {
            CardBytes card;
            card.handle = 1;
            const std::vector<uint8_t> frame = CardListFrame(callClient, {card});
            // Takes the parsed message together with the raw bytes and their size, so the frame is
            // kept in a local that lives through the call.
            ApplyCardList(*ParseFrame<SC_CardList>(frame), frame.data(), frame.size(), inventory);
        }
        EXPECT_EQ(runs, c.runs);
        // The callback is still waiting exactly when it has not run, since a run uses it up.
        EXPECT_EQ(inventory.HasOnRecvCardListFunc(), c.runs == 0);
        // A list marks the inventory as initialised whether or not it asks for the callback.
        EXPECT_TRUE(inventory.IsInit());
    }
    // A callback that waits again from inside its own run is kept for the next list.
    Inventory inventory;
    int runs = 0;
    // The first run adds 1 and registers a second callback, which adds 10 on the next call, giving
    // 11; the third call finds none. This works only if the stored callback is taken out before it
    // runs, as clearing it afterwards would lose the new one.
    std::function<void()> again = [&] {
        ++runs;
        inventory.set_OnRecvCardListFunc([&] { runs += 10; });
    };
    inventory.set_OnRecvCardListFunc(again);
    inventory.OnRecvCardList();
    EXPECT_EQ(runs, 1);
    inventory.OnRecvCardList();
    EXPECT_EQ(runs, 11);
    inventory.OnRecvCardList();
    EXPECT_EQ(runs, 11);
}

TEST_F(InventoryTest, TheStonesACardWearsLeaveTheStoneInventoryWithIt)
{
    VornStoneInventory* stones = VornStoneInventory::get_Instance();
    for (int64_t handle : {71, 72, 73, 74})
        stones->AddVornStone(VornStone::New(handle, 600, 1, false));
    // Card 5 wears stones 71 and 73 in slots 1 and 3; card 6 wears 72; 74 lies in the inventory.
    BasicCard worn = Record(5, 1001);
    worn.iItemHandle[1] = 71;
    worn.iItemHandle[3] = 73;
    BasicCard other = Record(6, 1002);
    other.iItemHandle[0] = 72;
    Inventory inventory;
    inventory.AddCard(InvenCard::New(worn, eINVENCARD_OWN::USER));
    inventory.AddCard(InvenCard::New(other, eINVENCARD_OWN::USER));

    // No card 9 is held, so the removal fails and must leave all four stones in place.
    EXPECT_FALSE(inventory.RemoveCard(9));
    EXPECT_EQ(stones->get_VornStones()->get_Count(), 4);
    EXPECT_TRUE(inventory.RemoveCard(5));
    EXPECT_EQ(stones->GetVornStone(71), nullptr);
    EXPECT_EQ(stones->GetVornStone(73), nullptr);
    // Stone 72 is worn by card 6 and 74 by nobody, so only 71 and 73 go with card 5.
    EXPECT_NE(stones->GetVornStone(72), nullptr);
    EXPECT_NE(stones->GetVornStone(74), nullptr);
    EXPECT_EQ(stones->get_VornStones()->get_Count(), 2);
}

TEST_F(InventoryTest, DeployOrderRunsFromTheHighestPriorityThenTheHigherValueAndLeavesManagersOut)
{
    struct Held
    {
        int64_t handle;
        int32_t id;
        uint16_t lv;
    };
    struct Case
    {
        const char* name;
        std::vector<Held> cards;
        std::vector<int64_t> order;
    };
    // At level 1 every row's stats sum to 400 (priority 40 + 400 x value / 13 / 10); 1002 at
    // level 60 sums to 800.
    const Case cases[] = {
        {"equal priority: the higher value first, equal values keep their order",
         {{1, 1001, 1}, {2, 1003, 1}, {4, 1002, 1}},
         {2, 1, 4}},
        {"a higher priority goes before a higher value", {{1, 1003, 1}, {6, 1002, 60}}, {6, 1}},
        {"managers and cards without a row are left out", {{3, 2001, 1}, {5, 7777, 1}, {1, 1001, 1}}, {1}},
        {"only managers", {{3, 2001, 1}, {7, 2001, 1}}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Inventory inventory;
        for (const Held& h : c.cards)
            inventory.AddCard(InvenCard::New(Record(h.handle, h.id, h.lv), eINVENCARD_OWN::USER));
        // Handles 1 and 4 tie and stay in the order added, while handle 6 overtakes 1 although it
        // was added later. Managers and cards without a row are dropped, so the result can be
        // empty.
        EXPECT_EQ(Handles(inventory.GetCardListSortedByDeployPriority()), c.order);
    }
    Inventory inventory;
    Hold(inventory, {{1, 1001}, {2, 1003}, {4, 1002}});
    // A result of -1 puts the first card before the second; swapping the arguments gives 1, and a
    // tie gives 0.
    EXPECT_EQ(Inventory::CompareDeployPriority(inventory.GetCard(2), inventory.GetCard(1)), -1);
    EXPECT_EQ(Inventory::CompareDeployPriority(inventory.GetCard(1), inventory.GetCard(2)), 1);
    EXPECT_EQ(Inventory::CompareDeployPriority(inventory.GetCard(1), inventory.GetCard(4)), 0);
}
