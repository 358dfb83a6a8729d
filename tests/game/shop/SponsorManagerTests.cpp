// The sponsor records the shop state keeps, as the sponsor screen reads and patches them, and the
// orders of the screen's two lists.
#include <gtest/gtest.h>

#include <vector>

#include "game/shop/ShopState.h"
#include "game/shop/SponsorManager.h"
#include "game/shop/SponsorMissionLists.h"
#include "game/tables/MissionsRows.gen.h"
#include "tests/game/core/GameCoreTestSupport.h"

using namespace game;

namespace
{
// The records these tests read and patch live in the ShopState singleton, which outlives a single
// test. The fixture therefore empties that state before and after each test, so no case inherits
// another's missions and nothing is left behind for other suites in the same process.
class SponsorManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // A fresh MissionState drops both mission lists and puts the season length back to its
    // default, which the fourteen-day test depends on. The popup request is put back through its
    // own setter.
    static void Reset()
    {
        ShopState::Instance().missions = MissionState{};
        SponsorManager::set_ReqShowPopup(false);
    }
};

// Fields not given stay zero through the value initialisation. In the cases below status 1 is a
// reward waiting to be taken and 2 one already taken; 0 and 3 rank between them.
BasicChainMission Chain(int32_t id, uint8_t status, int32_t val = 0)
{
    BasicChainMission m{};
    m.mission_id = id;
    m.status = status;
    m.val = val;
    return m;
}

BasicSponsorMission Sponsor(int32_t id, uint8_t status0 = 0)
{
    BasicSponsorMission m{};
    m.sponsor_id = id;
    m.status[0] = status0;
    return m;
}

std::vector<int32_t> Ids(const std::vector<BasicChainMission>& missions)
{
    std::vector<int32_t> ids;
    for (const BasicChainMission& m : missions)
        ids.push_back(m.mission_id);
    return ids;
}

// Status decides first and the id breaks ties. In "mixed", 4 and 9 have status 1 and lead in id
// order, 3 has status 0 and follows, and 5 has status 2 and ends the list.
TEST_F(SponsorManagerTest, TheChainListPutsWaitingRewardsFirstTakenOnesLastAndOrdersByIdWithin)
{
    const struct
    {
        const char* name;
        std::vector<BasicChainMission> records;
        std::vector<int32_t> order;
        // A flag rather than a count: "mixed" holds two waiting records and still expects 1.
        int32_t waiting;
    } cases[] = {
        {"mixed", {Chain(5, 2), Chain(3, 0), Chain(9, 1), Chain(4, 1)}, {4, 9, 3, 5}, 1},
        {"other statuses between", {Chain(8, 2), Chain(7, 3), Chain(2, 0), Chain(6, 1)}, {6, 2, 7, 8}, 1},
        {"nothing waits", {Chain(3, 2), Chain(1, 0)}, {1, 3}, 0},
        {"empty", {}, {}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The sort works in place and the cases are const, so it gets a copy.
        std::vector<BasicChainMission> records = c.records;
        SortChainMissionList(records);
        EXPECT_EQ(Ids(records), c.order);
        EXPECT_EQ(ChainRewardWaiting(records), c.waiting);
    }
}

// The two records always carry ids 1 and 2, yet equal statuses must compare as 0. The comparison
// thus ignores the id, and 0 against 3 is a tie as well.
TEST_F(SponsorManagerTest, SortByCompleteRanksOnlyWaitingAndTakenRewards)
{
    const struct
    {
        uint8_t a, b;
        int sign; // of the comparison
    } cases[] = {{1, 0, -1}, {0, 1, 1}, {2, 0, 1}, {0, 2, -1}, {1, 2, -1}, {0, 3, 0}, {1, 1, 0}, {2, 2, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
        const int32_t result = SponsorManager::SortByComplete(Chain(1, c.a), Chain(2, c.b));
        // Reduces the result to -1, 0 or 1, so the test fixes the direction and not the magnitude:
        // a result of 5 gives 1 - 0 = 1, and -5 gives 0 - 1 = -1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
    }
}

// Lookups answer the first match; a replacement changes only a record already held, never adds.
TEST_F(SponsorManagerTest, RecordsAreLookedUpByIdAndReplacedOnlyWhenHeld)
{
    // The list accessors hand out the kept lists themselves, so assigning here fills what the
    // lookups below search.
    SponsorManager::CMissionList() = {Chain(10, 0, 1), Chain(11, 0, 2)};
    SponsorManager::SMissionList() = {Sponsor(201), Sponsor(305)};

    SponsorManager::SetCMission(Chain(11, 1, 9));
    // No record has id 12, so this call must leave the size at 2.
    SponsorManager::SetCMission(Chain(12, 1, 9));
    ASSERT_EQ(SponsorManager::CMissionList().size(), 2u);
    // The lookup answers an optional; this assertion stops the test before the next lines
    // dereference an empty one.
    ASSERT_TRUE(SponsorManager::GetCMission(11).has_value());
    EXPECT_EQ(SponsorManager::GetCMission(11)->status, 1);
    EXPECT_EQ(SponsorManager::GetCMission(11)->val, 9);
    EXPECT_FALSE(SponsorManager::GetCMission(12).has_value());

    SponsorManager::SetSMission(Sponsor(305, 1));
    SponsorManager::SetSMission(Sponsor(999, 1));
    ASSERT_EQ(SponsorManager::SMissionList().size(), 2u);
    EXPECT_EQ(SponsorManager::GetSMission(305)->status[0], 1);
    EXPECT_FALSE(SponsorManager::GetSMission(999).has_value());

    // Positions count from 0 in list order. One past the end (2) and a negative position (-1) both
    // answer an empty optional, which the check below turns into 0, an id neither held sponsor
    // has.
    const struct
    {
        int32_t index;
        int32_t sponsor; // 0: none
    } positions[] = {{0, 201}, {1, 305}, {2, 0}, {-1, 0}};
    for (const auto& p : positions)
    {
        SCOPED_TRACE(p.index);
        const auto record = SponsorManager::GetSMissionIndex(p.index);
        EXPECT_EQ(record.has_value() ? record->sponsor_id : 0, p.sponsor);
    }
}

// A sponsor row whose entries listed in `none` are not missions, the others goals.
SMission* Row(int32_t id, const std::vector<int>& none)
{
    SMission* row = SMission::New();
    row->set_mission_id(id);
    // Writes just the listed entries; the others keep the type a new row starts with, which the
    // list counts as a mission.
    for (int i : none)
        (*row->get_arMissionType())[i] = static_cast<int32_t>(eMissionType::NONE);
    return row;
}

// The index is an entry's position in its sponsor row, so after sorting it still tells which entry
// ended up where.
std::vector<int> Indexes(const std::vector<SMissionItemListData*>& entries)
{
    std::vector<int> indexes;
    for (const SMissionItemListData* e : entries)
        indexes.push_back(e->index);
    return indexes;
}

TEST_F(SponsorManagerTest, ASponsorListHoldsItsMissionEntriesWaitingRewardsFirstTakenOnesLast)
{
    // Typing every entry from 3 upwards as NONE leaves positions 0, 1 and 2 as the row's missions.
    std::vector<int> allButFirstThree;
    for (int i = 3; i < SponsorManager::c_nSponsorEntries; ++i)
        allButFirstThree.push_back(i);
    BasicSponsorMission record = Sponsor(201);
    // Statuses 2, 1, 0 at positions 0, 1, 2 must come out as 1 (waiting), 2 (neither), 0 (taken).
    // The value 7 at position 1 has to travel with its entry to the front.
    record.status[0] = 2;
    record.status[1] = 1;
    record.status[2] = 0;
    record.val[1] = 7;
    const std::vector<SMissionItemListData*> three = SponsorListData(Row(201, allButFirstThree), record);
    EXPECT_EQ(Indexes(three), (std::vector<int>{1, 2, 0}));
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0]->mission_id, 201);
    EXPECT_EQ(three[0]->value, 7);
    EXPECT_EQ(three[0]->status, 1);

    // Entries 3 and 7 typed NONE: sixteen missions, in position order when nothing waits.
    const std::vector<SMissionItemListData*> sixteen = SponsorListData(Row(305, {3, 7}), Sponsor(305));
    // All statuses of this record are 0, so nothing outranks anything and the result is 0, 1, 2,
    // 4, 5, 6, 8 and onwards, with no gap left for the skipped entries.
    std::vector<int> expected;
    for (int i = 0; i < SponsorManager::c_nSponsorEntries; ++i)
        if (i != 3 && i != 7)
            expected.push_back(i);
    EXPECT_EQ(Indexes(sixteen), expected);

    // A sponsor without its row lists nothing.
    EXPECT_TRUE(SponsorListData(nullptr, record).empty());
}

// Until the server gives the season's length it counts fourteen days; the lobby's request to open
// the screen is kept for the sponsor list.
TEST_F(SponsorManagerTest, TheSeasonLastsFourteenDaysUntilTheServerSaysAndTheRequestIsKept)
{
    // 14 * 86400 = 1209600 seconds, answered while the season length is still at its default after
    // the reset.
    EXPECT_EQ(SponsorManager::get_SeasonTermSec(), 1209600u);
    ShopState::Instance().missions.seasonLength = 86400;
    EXPECT_EQ(SponsorManager::get_SeasonTermSec(), 86400u);
    EXPECT_FALSE(SponsorManager::get_ReqShowPopup());
    SponsorManager::set_ReqShowPopup(true);
    EXPECT_TRUE(SponsorManager::get_ReqShowPopup());
}
} // namespace
