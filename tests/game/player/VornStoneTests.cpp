// Vorn stones from their records and rows (levels, options, the skill levels and their caches)
// and the stone inventory with its count, limit and pending re-grant stone, through the
// inventory's reply steps on frames built byte by byte.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/core/NeighbourServices.h"
#include "game/player/CardTeamReplies.h"
#include "game/player/StoneReplies.h"
#include "game/player/VornStone.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/PlayerCardWorld.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/LoginAnswerFrames.h"

using namespace game;

namespace
{
// The stone inventory and the tables are shared by the whole process, so they are put back before
// and after each test, and SetUp then fills in a small set of rows.
class VornStoneTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override
    {
        Reset();
        logs = std::make_unique<LogCapture>();
        // Item 700 grants skills 901 and 902, item 701 skill 901 twice; options 5 and 7 grant
        // skills 905 and 907, option 8 names a skill without a row, option 9 has no row.
        TableHolders::SetItems(KeyRows<Item>(
            ReadXmlRows(Item::kRowClass, "<I><Item It_ID=\"700\" It_Skill_id1=\"901\" It_Skill_id2=\"902\"/>"
                                         "<Item It_ID=\"701\" It_Skill_id1=\"901\" It_Skill_id2=\"901\"/>"
                                         "<Item It_ID=\"702\" It_Skill_id1=\"999\"/></I>")));
        // Skills 998 and 999 have no row here. Option 8 and item 702 point at them and so cover
        // the missing skill.
        player_world::SetSkills(
            "<Skill Sk_ID=\"901\"/><Skill Sk_ID=\"902\"/><Skill Sk_ID=\"905\"/><Skill Sk_ID=\"907\"/>");
        TableHolders::SetItemAddOpts(KeyRows<ItemAddOpt>(
            ReadXmlRows(ItemAddOpt::kRowClass, "<O><ItemAddOpt Add_ID=\"5\" Add_Sk_ID=\"905\"/>"
                                               "<ItemAddOpt Add_ID=\"7\" Add_Sk_ID=\"907\"/>"
                                               "<ItemAddOpt Add_ID=\"8\" Add_Sk_ID=\"998\"/></O>")));
    }
    void TearDown() override
    {
        logs.reset();
        Reset();
    }
    static void Reset()
    {
        player_world::Reset();
        // The inventory is a single instance; stones or a server count left in it would change the
        // counts of the next test.
        VornStoneInventory::ResetForTests();
    }
    std::unique_ptr<LogCapture> logs;
};

// A 56-byte BasicItem.
void Item56(FrameBuilder& b, int64_t sid, int32_t id, uint8_t level, std::initializer_list<int32_t> ids,
            std::initializer_list<int32_t> values, uint8_t favorite = 0, uint16_t failCount = 0)
{
    // These fields take 8 + 4 + 1 + 1 + 2 = 16 bytes. The two lists of five 4-byte numbers add 40
    // and make up the 56.
    b.I64(sid).I32(id).U8(level).U8(favorite).U16(failCount);
    // Five of each; the places not given are 0.
    for (std::initializer_list<int32_t> list : {ids, values})
    {
        for (int32_t v : list)
            b.I32(v);
        // The subtraction is unsigned, so a list longer than five would wrap to a huge count;
        // callers pass five at most. For {4} it writes 16 zero bytes.
        b.Zeros(4 * (5 - list.size()));
    }
}

// Builds the record by way of a frame, so the stone under test comes from the same byte reader as
// one in a reply.
BasicItem ItemRecord(int64_t sid, int32_t id, uint8_t level, std::initializer_list<int32_t> ids,
                     std::initializer_list<int32_t> values, uint8_t favorite = 0, uint16_t failCount = 0)
{
    FrameBuilder b(0);
    Item56(b, sid, id, level, ids, values, favorite, failCount);
    const std::vector<uint8_t> bytes = b.Finish();
    // Offset 6 skips the frame header, a 2-byte id and a 4-byte length, so reading starts at the
    // record itself.
    return CNetConverter::ByteArrayToObject<BasicItem>(bytes.data(), bytes.size(), 6);
}

// (skill id, level) of each entry.
std::vector<std::pair<int32_t, int32_t>> Levels(VornStone::SkillLevelList* list)
{
    // Flattens the list into plain pairs for comparison by value. Each entry must have its skill
    // data, as it is read without a null check.
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t i = 0; i < list->get_Count(); ++i)
        out.emplace_back(list->get_Item(i)->get_SkillData()->get_Sk_ID(), list->get_Item(i)->get_Level());
    return out;
}

std::vector<StoneOption> Options(VornStone* stone)
{
    std::vector<StoneOption> out;
    for (int32_t i = 0; i < stone->get_StoneOptions()->get_Count(); ++i)
        out.push_back(stone->get_StoneOptions()->get_Item(i));
    return out;
}

using Levels_t = std::vector<std::pair<int32_t, int32_t>>;
} // namespace

TEST_F(VornStoneTest, LevelsTextAndItemSkillsFollowTheRowAndTheLevel)
{
    struct Case
    {
        const char* name;
        int32_t id;
        int32_t level;
        // An id without an item row, or id 0, gives 0 for both, although the record asks for level
        // 9.
        int32_t expectedId, expectedLv;
        bool max;
        const char* text;
        Levels_t itemSkills;
    };
    // The text shows one less than the level and is empty at level 1. At the top level, 16, the
    // item's skills are one higher than the stone: 17 and not 16.
    const Case cases[] = {
        {"no row", 999, 9, 0, 0, false, "", {}},
        {"item id 0", 0, 9, 0, 0, false, "", {}},
        {"level 1", 700, 1, 700, 1, false, "", {{901, 1}, {902, 1}}},
        {"level 15", 700, 15, 700, 15, false, "+14 ", {{901, 15}, {902, 15}}},
        {"level 16", 700, 16, 700, 16, true, "+15 ", {{901, 17}, {902, 17}}},
        {"a skill listed twice", 701, 3, 701, 3, false, "+2 ", {{901, 3}, {901, 3}}},
        {"a skill without a row", 702, 3, 702, 3, false, "+2 ", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case carries option 5 with value 4, even those without an item row, so the option
        // list has to come out the same each time.
        VornStone* stone = VornStone::New(ItemRecord(1, c.id, static_cast<uint8_t>(c.level), {5, 0, 0, 0, 0}, {4}));
        EXPECT_EQ(stone->get_ID(), c.expectedId);
        EXPECT_EQ(stone->get_Lv(), c.expectedLv);
        EXPECT_EQ(stone->get_IsMaxLv(), c.max);
        EXPECT_EQ(stone->get_LvStr(), c.text);
        // Skills 901 and 901 stay two entries and are not merged, while a skill without a row is
        // left out.
        EXPECT_EQ(Levels(stone->get_ItemSkillLevels()), c.itemSkills);
        // The option skills come from the options alone.
        EXPECT_EQ(Levels(stone->get_ItemOptSkillLevels()), (Levels_t{{905, 4}}));
    }
}

TEST_F(VornStoneTest, RecordsGiveTheirOptionsAndTheCopyKeepsOnlyTheStonesOwnData)
{
    BasicItemInfo slot{};
    slot.iItemID = 700;
    slot.iItemLevel = 4;
    // The gap at the second place is what separates the two kinds of record: a slot's options end
    // at the first id 0, while a BasicItem keeps all five places.
    const int32_t ids[] = {5, 0, 7, 0, 0}, values[] = {3, 0, 2, 0, 0};
    for (int i = 0; i < 5; ++i)
    {
        slot.iItemOptionID[i] = ids[i];
        slot.iItemOptionValue[i] = values[i];
    }
    VornStone* fromSlot = VornStone::New(slot);
    EXPECT_EQ(fromSlot->get_Handle(), 0);
    // Option 7 stands behind the gap and is therefore lost here.
    EXPECT_EQ(Options(fromSlot), (std::vector<StoneOption>{{5, 3}}));

    VornStone* own = VornStone::New(ItemRecord(17, 700, 4, {5, 0, 7, 0, 0}, {3, 0, 2, 0, 0}, 1, 6));
    // The empty places stay in the list, so an option keeps its position: 7 is still third.
    EXPECT_EQ(Options(own), (std::vector<StoneOption>{{5, 3}, {0, 0}, {7, 2}, {0, 0}, {0, 0}}));
    // The item's skills come first and the options' skills after them, each at its option's value.
    // Places with id 0 add no entry.
    EXPECT_EQ(Levels(own->get_SkillLevels()), (Levels_t{{901, 4}, {902, 4}, {905, 3}, {907, 2}}));
    EXPECT_EQ(own->get_FailCnt(), 6);
    EXPECT_TRUE(own->get_Favorite());

    InvenCard* wearer = player_world::Hold(0x40, 1001);
    // The wearer and the selected number are set before the copy is made, otherwise the checks
    // that they are not carried over would prove nothing.
    own->set_CardInfo(wearer);
    own->get_VSListRenderData()->m_SelectNum = 3;
    VornStone* copy = VornStone::New(own);
    EXPECT_EQ(copy->get_Handle(), 17);
    EXPECT_TRUE(copy->get_Favorite());
    EXPECT_EQ(copy->get_CardInfo(), nullptr);
    EXPECT_EQ(copy->get_FailCnt(), 0);
    EXPECT_EQ(copy->get_VSListRenderData()->m_SelectNum, 0);
    // Render data and option list are separate objects in the copy, so a change to one stone does
    // not show on the other.
    EXPECT_NE(copy->get_VSListRenderData(), own->get_VSListRenderData());
    EXPECT_EQ(Options(copy), Options(own));
    EXPECT_NE(copy->get_StoneOptions(), own->get_StoneOptions());
    // A missing option row or skill row adds nothing and raises nothing.
    VornStone* odd = VornStone::New(ItemRecord(18, 0, 1, {8, 9, 0, 0, 0}, {1, 1}));
    EXPECT_EQ(odd->get_SkillLevels()->get_Count(), 0);
}

TEST_F(VornStoneTest, TheSkillListsAreCachedUntilTheirDataChanges)
{
    VornStone* stone = VornStone::New(ItemRecord(17, 700, 4, {5, 0, 0, 0, 0}, {3}));
    // There are three cached lists: the item part, the option part and the two joined. The
    // pointers are kept to tell a rebuilt list from a reused one.
    VornStone::SkillLevelList* first = stone->get_SkillLevels();
    VornStone::SkillLevelList* items = stone->get_ItemSkillLevels();
    VornStone::SkillLevelList* options = stone->get_ItemOptSkillLevels();
    EXPECT_EQ(stone->get_SkillLevels(), first);

    // Writing the level alone drops nothing.
    stone->set_Lv(9);
    EXPECT_EQ(stone->get_SkillLevels(), first);
    // The stone is at level 9 now, yet the cached skills still show 4. Code that needs the skills
    // to follow has to change the level through SetData.
    EXPECT_EQ(Levels(stone->get_SkillLevels()), (Levels_t{{901, 4}, {902, 4}, {905, 3}}));

    // A new level through SetData: the item part follows, the option part stays.
    stone->SetData(700, 16, false);
    EXPECT_NE(stone->get_ItemSkillLevels(), items);
    EXPECT_EQ(stone->get_ItemOptSkillLevels(), options);
    // The joined list is dropped along with the item part: it shows the new 17 next to the
    // untouched 905 at 3.
    EXPECT_EQ(Levels(stone->get_SkillLevels()), (Levels_t{{901, 17}, {902, 17}, {905, 3}}));

    // New options: the option part follows.
    VornStone::SkillLevelList* itemsNow = stone->get_ItemSkillLevels();
    const int32_t ids[] = {7, 0}, values[] = {6, 0};
    // The last argument is the number of places in both arrays. The second place has id 0 and adds
    // no skill.
    stone->SetOption(ids, values, 2);
    EXPECT_EQ(stone->get_ItemSkillLevels(), itemsNow);
    EXPECT_EQ(Levels(stone->get_SkillLevels()), (Levels_t{{901, 17}, {902, 17}, {907, 6}}));
}

TEST_F(VornStoneTest, TheCountIsTheServersUntilTheListIsLoadedThenTheFreeStones)
{
    VornStoneInventory& stones = *VornStoneInventory::get_Instance();
    ReplyOutcomes out;
    // This stores the server's number, 7, which is the count reported for as long as the list is
    // not loaded.
    ApplyItemCount(*ParseFrame<SC_Item_Count>(FrameBuilder(314).I32(7).Finish()), stones);
    FrameBuilder pushed(305);
    // The leading 1 marks a list that replaces what is held and does not make the inventory
    // loaded. The 2 is the number of records that follow.
    pushed.U8(1).I32(2);
    Item56(pushed, 1, 700, 1, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
    Item56(pushed, 2, 700, 1, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
    const std::vector<uint8_t> list = pushed.Finish();
    ApplyItemList(*ParseFrame<SC_Item_List>(list), list.data(), list.size(), stones, out);
    EXPECT_FALSE(stones.get_IsInit());
    EXPECT_EQ(stones.get_VornStones()->get_Count(), 2);
    // Two stones are held, but the list is not loaded, so the server's 7 still counts.
    EXPECT_EQ(stones.get_CurVornStoneCnt(), 7);

    // Loaded: 100 free stones and 5 worn ones count 100; one more free stone is over.
    InvenCard* wearer = player_world::Hold(0x40, 1001);
    stones.Clear();
    // Clear has just taken the mark away, so it is set again by hand to make the count come from
    // the stones added below.
    stones.set_IsInit(true);
    for (int64_t h = 1; h <= 105; ++h)
    {
        VornStone* stone = VornStone::New(h, 700, 1, false);
        // Handles 101 to 105 get a wearer and so drop out of the count, which leaves 100 of the
        // 105.
        if (h > 100)
            stone->set_CardInfo(wearer);
        stones.AddVornStone(stone);
    }
    EXPECT_EQ(stones.get_CurVornStoneCnt(), 100);
    // Exactly 100 is still within the limit of 100; the 101st free stone makes it over.
    EXPECT_FALSE(stones.get_IsVornStoneCntOver());
    EXPECT_EQ(stones.get_VornStoneCntStr(), "[ADFE00]100[-] / 100");
    stones.AddVornStone(VornStone::New(106, 700, 1, false));
    EXPECT_EQ(stones.get_CurVornStoneCnt(), 101);
    EXPECT_TRUE(stones.get_IsVornStoneCntOver());

    // Clear: the server's count again, no stones, no pending stone.
    stones.set_OptRefershVornStone(VornStone::New(1, 700, 1, false));
    // Clear takes the loaded mark away but keeps the number the server sent, so the count falls
    // back to 7 and not to 0.
    stones.Clear();
    EXPECT_EQ(stones.get_CurVornStoneCnt(), 7);
    EXPECT_EQ(stones.GetVornStone(1), nullptr);
    EXPECT_EQ(stones.get_OptRefershVornStone(), nullptr);
    EXPECT_FALSE(stones.get_IsInit());
}

TEST_F(VornStoneTest, HeldHandlesKeepTheirStonesAndACardTakesItsStonesAlong)
{
    VornStoneInventory& stones = *VornStoneInventory::get_Instance();
    VornStone* first = VornStone::New(17, 700, 3, false);
    stones.AddVornStone(first);
    // Handle 17 is taken, so this stone is dropped without changing the first: the level stays 3
    // and does not become 9. Adding null is ignored as well.
    stones.AddVornStone(VornStone::New(17, 701, 9, true));
    stones.AddVornStone(nullptr);
    EXPECT_EQ(stones.GetVornStone(17), first);
    EXPECT_EQ(first->get_Lv(), 3);
    for (int64_t h : {23, 24})
        stones.AddVornStone(VornStone::New(h, 700, 1, false));

    InvenCard* card = player_world::Hold(0x40, 1001);
    // The card names its stones by handle, here in places 1 and 3. Stone 24 is on no card and
    // shows that the removal goes no further.
    brask::Array<int64_t>* slots = brask::Array<int64_t>::New(5);
    (*slots)[1] = 17;
    (*slots)[3] = 23;
    card->set_VornStoneHandles(slots);
    // Looks up each handle the card carries and removes that stone from the inventory. A null card
    // changes nothing.
    stones.RemoveVornStoneInCard(card);
    stones.RemoveVornStoneInCard(nullptr);
    EXPECT_EQ(stones.GetVornStone(17), nullptr);
    EXPECT_EQ(stones.GetVornStone(23), nullptr);
    EXPECT_NE(stones.GetVornStone(24), nullptr);
}

TEST_F(VornStoneTest, TheListAddAndUpdateStepsKeepHeldStones)
{
    VornStoneInventory& stones = *VornStoneInventory::get_Instance();
    ReplyOutcomes out;
    {
        const std::vector<uint8_t> empty = FrameBuilder(305).U8(1).I32(0).Finish();
        // A stone is held before the list arrives, so the empty list with a leading 1 can be seen
        // to clear the inventory.
        stones.AddVornStone(VornStone::New(5, 700, 1, false));
        ApplyItemList(*ParseFrame<SC_Item_List>(empty), empty.data(), empty.size(), stones, out);
        EXPECT_EQ(stones.get_VornStones()->get_Count(), 0);
        EXPECT_FALSE(stones.get_IsInit());
    }
    VornStone* held = VornStone::New(ItemRecord(17, 700, 3, {5, 0, 0, 0, 0}, {3}));
    stones.AddVornStone(held);
    FrameBuilder b(305);
    // A leading 0 adds to what is held and marks the inventory as loaded.
    b.U8(0).I32(2);
    // The record reuses handle 17 with another item, level and option, so any overwriting of the
    // held stone would show.
    Item56(b, 17, 701, 9, {7, 0, 0, 0, 0}, {1, 0, 0, 0, 0});
    Item56(b, 18, 700, 2, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
    const std::vector<uint8_t> list = b.Finish();
    ApplyItemList(*ParseFrame<SC_Item_List>(list), list.data(), list.size(), stones, out);
    EXPECT_TRUE(stones.get_IsInit());
    EXPECT_EQ(stones.GetVornStone(17), held);
    EXPECT_EQ(held->get_Lv(), 3);
    ASSERT_NE(stones.GetVornStone(18), nullptr);

    // A fresh set of outcomes keeps the calls recorded by the list step out of the check below.
    ReplyOutcomes added;
    FrameBuilder add(301);
    Item56(add, 17, 701, 9, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
    ApplyItemAdd(*ParseFrame<SC_Item_Add>(add.Finish()), stones, added);
    EXPECT_EQ(stones.GetVornStone(17), held);
    EXPECT_EQ(held->get_ID(), 700);
    // The screen is told even though the add changed nothing, because handle 17 was already held.
    EXPECT_EQ(game::CallTexts(added.screenCalls), std::vector<std::string>{"VornStoneManageMain.OnRecvDel"});

    FrameBuilder update(302);
    Item56(update, 17, 701, 5, {7, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, 1, 2);
    // Unlike the list and the add, an update writes into the held stone itself, so pointers to it
    // stay good and see the new values.
    EXPECT_TRUE(ApplyItemUpdate(*ParseFrame<SC_Item_Update>(update.Finish()), stones));
    EXPECT_EQ(held->get_ID(), 701);
    EXPECT_EQ(held->get_Lv(), 5);
    EXPECT_TRUE(held->get_Favorite());
    EXPECT_EQ(held->get_FailCnt(), 2);
    FrameBuilder stranger(302);
    Item56(stranger, 99, 701, 5, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
    // An update for an unknown handle returns false and does not create the stone.
    EXPECT_FALSE(ApplyItemUpdate(*ParseFrame<SC_Item_Update>(stranger.Finish()), stones));
    EXPECT_EQ(stones.GetVornStone(99), nullptr);

    ApplyItemRemove(*ParseFrame<SC_Item_Remove>(FrameBuilder(303).I64(18).Finish()), stones);
    // Handle 77 is not held, and removing it leaves the rest alone: after 18 is gone, only 17
    // remains.
    ApplyItemRemove(*ParseFrame<SC_Item_Remove>(FrameBuilder(303).I64(77).Finish()), stones);
    EXPECT_EQ(stones.GetVornStone(18), nullptr);
    EXPECT_EQ(stones.get_VornStones()->get_Count(), 1);
}

TEST_F(VornStoneTest, AReGrantOfferWaitsBesideTheHeldStoneUntilTheChoice)
{
    VornStoneInventory& stones = *VornStoneInventory::get_Instance();
    VornStone* held = VornStone::New(ItemRecord(17, 700, 3, {5, 0, 0, 0, 0}, {3}));
    stones.AddVornStone(held);
    // Asking for the list now fills the cache, so the commit can be shown to drop it.
    VornStone::SkillLevelList* before = held->get_SkillLevels();
    int32_t dimensionStone = 0;
    ReplyOutcomes out;

    FrameBuilder offer(406);
    // The 0 means accepted and 40 is the new dimension stone amount, which the step writes to the
    // caller's variable. The offered stone follows as a record.
    offer.U8(0).I32(40);
    Item56(offer, 17, 700, 3, {5, 0, 7, 0, 0}, {3, 0, 2, 0, 0});
    const std::vector<uint8_t> offered = offer.Finish();
    // The raw bytes go in beside the parsed message because the record is read from the tail
    // behind the fixed fields.
    VornStone* pending = ApplyOptionRegrant(*ParseFrame<SC_Item_Option_Regrant>(offered), offered.data(),
                                            offered.size(), stones, dimensionStone, out);
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(dimensionStone, 40);
    EXPECT_EQ(stones.get_OptRefershVornStone(), pending);
    EXPECT_EQ(pending->get_StoneOptions()->get_Count(), 5);
    // The offered stone has the same handle, 17, but is kept apart, so a lookup still finds the
    // held one.
    EXPECT_EQ(stones.GetVornStone(17), held);
    EXPECT_EQ(Options(held).size(), 5u);
    // The third option is still empty on the held stone, while the offer has option 7 there.
    EXPECT_EQ(Options(held)[2].ID, 0);

    FrameBuilder commit(408);
    commit.U8(0);
    Item56(commit, 17, 700, 3, {5, 0, 7, 0, 0}, {3, 0, 2, 0, 0});
    const std::vector<uint8_t> committed = commit.Finish();
    // The commit copies the record's options into the held stone and lets go of the pending one.
    EXPECT_TRUE(ApplyOptionRegrantCommit(*ParseFrame<SC_Item_Option_Regrant_Commit>(committed), committed.data(),
                                         committed.size(), stones, out));
    EXPECT_EQ(stones.get_OptRefershVornStone(), nullptr);
    // The options changed, so the old joined list is gone and the new one has 907 at 2.
    EXPECT_NE(held->get_SkillLevels(), before);
    EXPECT_EQ(Levels(held->get_SkillLevels()), (Levels_t{{901, 3}, {902, 3}, {905, 3}, {907, 2}}));

    // A refused offer reads no tail: the next frame in the same write is the count.
    dimensionStone = 5;
    std::vector<uint8_t> stream = FrameBuilder(406).U8(1).I32(0).Finish();
    // The frame is 6 bytes of header, 1 of error and 4 of amount, with no record behind it.
    ASSERT_EQ(stream.size(), 11u);
    const std::vector<uint8_t> count = FrameBuilder(314).I32(3).Finish();
    // The count frame follows directly, so a step that read a record here anyway would take these
    // bytes for a stone.
    stream.insert(stream.end(), count.begin(), count.end());
    EXPECT_EQ(ApplyOptionRegrant(*ParseFrame<SC_Item_Option_Regrant>(stream), stream.data(), stream.size(), stones,
                                 dimensionStone, out),
              nullptr);
    // The refused reply carries amount 0, but the caller's 5 is left as it was.
    EXPECT_EQ(dimensionStone, 5);
    // The next frame begins at byte 11, right behind the refused offer.
    SC_Item_Count* next = CNetConverter::ByteArrayToObject<SC_Item_Count>(stream.data(), stream.size(), 11);
    ASSERT_NE(next, nullptr);
    ApplyItemCount(*next, stones);
    // Only an inventory not yet loaded reports the server's 3; a loaded one would count its single
    // free stone and give 1.
    stones.set_IsInit(false);
    EXPECT_EQ(stones.get_CurVornStoneCnt(), 3);
    // A choice for a stone not held changes nothing.
    FrameBuilder strangerCommit(408);
    strangerCommit.U8(0);
    Item56(strangerCommit, 99, 700, 9, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
    const std::vector<uint8_t> strange = strangerCommit.Finish();
    // The lookup for 99 fails, so the step returns false and the record is not added as a new
    // stone.
    EXPECT_FALSE(ApplyOptionRegrantCommit(*ParseFrame<SC_Item_Option_Regrant_Commit>(strange), strange.data(),
                                          strange.size(), stones, out));
    EXPECT_EQ(stones.GetVornStone(99), nullptr);
}

TEST_F(VornStoneTest, TheLoginsStoneRepliesFillTheInventoryAndTheCardsWearItsStones)
{
    VornStoneInventory& stones = *VornStoneInventory::get_Instance();
    Inventory& inventory = PlayerState::Instance().inventory;
    ReplyOutcomes out;
    // The replies run in a fixed order: count, stones, cards, then the list that ends the loading.
    // The cards name stones by handle, so the stones have to be there first.
    ApplyItemCount(*ParseFrame<SC_Item_Count>(FrameBuilder(314).I32(7).Finish()), stones);
    FrameBuilder pushed(305);
    pushed.U8(1).I32(3);
    for (int64_t h : {16, 17, 18})
        Item56(pushed, h, 700, 2, {5}, {1});
    const std::vector<uint8_t> list = pushed.Finish();
    ApplyItemList(*ParseFrame<SC_Item_List>(list), list.data(), list.size(), stones, out);
    EXPECT_EQ(stones.get_CurVornStoneCnt(), 7);
    EXPECT_EQ(stones.get_VornStones()->get_Count(), 3);
    EXPECT_FALSE(stones.get_IsInit());

    // The card list: a card wearing stone 17 takes the inventory's own stone.
    FrameBuilder cards(256);
    cards.U8(0).I32(1);
    CardBytes{.handle = 0x40, .id = 1001, .stones = {0, 17, 0, 0, 0}}.AppendTo(cards);
    const std::vector<uint8_t> cardFrame = cards.Finish();
    ApplyCardList(*ParseFrame<SC_CardList>(cardFrame), cardFrame.data(), cardFrame.size(), inventory);
    ASSERT_NE(inventory.GetCard(0x40), nullptr);
    // The stone in the inventory now points to its wearer, which is what takes it out of the free
    // count later.
    EXPECT_EQ(stones.GetVornStone(17)->get_CardInfo(), inventory.GetCard(0x40));

    // An empty list with a leading 0 adds nothing and removes nothing; it only marks the inventory
    // as loaded.
    const std::vector<uint8_t> loaded = FrameBuilder(305).U8(0).I32(0).Finish();
    ApplyItemList(*ParseFrame<SC_Item_List>(loaded), loaded.data(), loaded.size(), stones, out);
    EXPECT_TRUE(stones.get_IsInit());
    // Of stones 16, 17 and 18, the worn 17 is not counted, which leaves 2.
    EXPECT_EQ(stones.get_CurVornStoneCnt(), 2);

    // A new login marks both inventories not loaded: the server's count again.
    inventory.set_IsInit(true);
    // One call resets the mark of the card inventory and of the stone inventory. The stone count
    // then goes back to the server's 7 without a new count reply.
    services::SetInventoriesInit(false);
    EXPECT_FALSE(inventory.IsInit());
    EXPECT_FALSE(stones.get_IsInit());
    EXPECT_FALSE(services::VornStoneInventoryIsInit());
    EXPECT_EQ(stones.get_CurVornStoneCnt(), 7);
}
