// The card growth and Vorn stone requests against byte vectors written by hand, and their replies
// as the card and stone screens show them, from frames built byte by byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/CardGrowthReplies.h"
#include "game/player/ScreenServices.h"
#include "game/player/StoneReplies.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/PlayerCardWorld.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/GrowthVectors.h"
#include "tests/game/messages/LoginAnswerFrames.h"
#include "tests/game/support/TutorialRecorder.h"

using namespace game;
using namespace growth_vectors;

namespace
{
// Checks both directions of the card growth and stone traffic. Requests go through the Build
// functions, are serialised with Written and compared byte for byte. Replies are assembled with
// FrameBuilder, parsed with ParseFrame and handed to the Apply functions, which record message
// boxes and screen calls in a ReplyOutcomes instead of showing them. Player state, stone
// inventory, table rows, tutorial recorder and the open card screen are shared between tests, so
// the fixture resets state around each test and some tests also clean up after themselves.
class GrowthStoneRepliesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override
    {
        player_world::Reset();
        ResetScreenServicesForTests();
        // The capture starts after the resets, and TearDown drops it before its own resets, so a
        // test searches the messages of its own body.
        logs = std::make_unique<LogCapture>();
    }
    void TearDown() override
    {
        logs.reset();
        player_world::Reset();
        ResetScreenServicesForTests();
        // Table rows are set only by the tests that need them, so they are dropped here; a later
        // test would otherwise find the item and enchant rows of an earlier one.
        TableHolders::Reset();
    }
    std::unique_ptr<LogCapture> logs;
};

// Three distinct handles, so that a swapped or repeated slot shows in the bytes. They fill three
// of the eight material slots of CS_Enchant and leave five to be zeroed.
const std::vector<int64_t> kThreeMaterials = {0x1111, 0x2222, 0x3333};

// A stone of the stone enchant popup with those option ids.
VornStone* StoneWith(int64_t handle, std::initializer_list<int32_t> optionIds)
{
    VornStone* stone = VornStone::New(handle, 700, 3, false);
    // Options are added in the order given and an id of 0 is kept as an empty option, because the
    // enchant result is located by its position among the non-empty ones.
    for (int32_t id : optionIds)
        stone->get_StoneOptions()->Add(StoneOption{id, 1});
    return stone;
}
} // namespace

TEST_F(GrowthStoneRepliesTest, RequestsMatchTheHandWrittenVectors)
{
    struct Case
    {
        const char* name;
        NetMessage* msg;
        Bytes expected;
    };
    // Each vector opens with the message id in two bytes and the length of the whole frame in
    // four, low byte first. Fixed arrays are sent in full with unused slots as zero: CS_Enchant is
    // 6 header bytes, 8 for the card and 8 x 8 for materials, which is 78 or 0x4E, even with three
    // materials given.
    const Case cases[] = {
        {"CS_Enchant with three materials", BuildEnchant(0x0102030405060708, kThreeMaterials),
         Join({{0x13, 0x00, 0x4E, 0x00, 0x00, 0x00},
               I64(0x0102030405060708),
               I64(0x1111),
               I64(0x2222),
               I64(0x3333),
               Zeros(5 * 8)})},
        {"CS_UpdatePassive reset", BuildResetPassive(77),
         Join({{0x4B, 0x00, 0x16, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}, I64(77), {0x01, 0x00, 0x00, 0x00}})},
        {"CS_UpdatePassive set", BuildUpdatePassive(77, {3, 2, 1, 0}),
         Join({{0x4B, 0x00, 0x16, 0x00, 0x00, 0x00}, I32(0), I64(77), {3, 2, 1, 0}})},
        {"CS_SellCard of two", BuildSellCard(std::vector<int64_t>{5, 6}),
         Join({{0x20, 0x00, 0x66, 0x00, 0x00, 0x00}, I64(5), I64(6), Zeros(10 * 8)})},
        {"CS_SpecialEnchant", BuildSpecialEnchant(9, std::vector<int64_t>{1}),
         Join({{0x03, 0x01, 0x36, 0x00, 0x00, 0x00}, I64(9), I64(1), Zeros(4 * 8)})},
        {"CS_Item_Equip emptying slot 4", BuildItemEquip(0, 4, 0x55),
         Join({{0x38, 0x01, 0x17, 0x00, 0x00, 0x00}, I64(0), {0x04}, I64(0x55)})},
        {"CS_Item_Combine with one material", BuildItemCombine(3, std::vector<int64_t>{4}),
         Join({{0x13, 0x01, 0x2E, 0x00, 0x00, 0x00}, I64(3), I64(4), Zeros(3 * 8)})},
        {"CS_Item_Option_Regrant_Commit taking the new options", BuildOptionRegrantCommit(8, 1),
         Join({{0x97, 0x01, 0x12, 0x00, 0x00, 0x00}, I64(8), I32(1)})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A refused request is a null pointer, so the test ends here before Written would
        // dereference it.
        ASSERT_NE(c.msg, nullptr);
        EXPECT_EQ(Written(c.msg), c.expected);
    }
}

TEST_F(GrowthStoneRepliesTest, TheLockRequestAsksForTheOppositeOfTheCurrentState)
{
    InvenCard* card = player_world::Hold(0x42, 1001);
    // The flag byte carries the wanted state, not the current one: a locked card sends 0 and an
    // unlocked card sends 1.
    card->set_Favorite(1);
    const Bytes locked = Written(BuildCardLock(*card));
    EXPECT_EQ(locked, Join({{0xBB, 0x00, 0x0F, 0x00, 0x00, 0x00}, I64(0x42), {0x00}}));
    card->set_Favorite(0);
    // The flag is the last byte of the 15-byte frame, after the 6-byte header and the 8-byte
    // handle, so back() reads it alone.
    EXPECT_EQ(Written(BuildCardLock(*card)).back(), 0x01);

    // The last argument of New makes the stone start locked, so its request must carry 0, as the
    // card's does.
    VornStone* stone = VornStone::New(0x99, 700, 1, true);
    EXPECT_EQ(Written(BuildItemLock(*stone)), Join({{0x44, 0x01, 0x0F, 0x00, 0x00, 0x00}, I64(0x99), {0x00}}));
}

TEST_F(GrowthStoneRepliesTest, MoreHandlesThanTheArrayHoldsRefuseTheRequest)
{
    // Where the vectors above show the array size, these lists are one handle too long: 8 slots
    // for enchant, 12 for card sale, 4 for combining and 5 for special training. An overlong list
    // refuses the whole request; it is not cut to fit.
    const std::vector<int64_t> nine(9, 1), thirteen(13, 1), five(5, 1), six(6, 1), fortyOne(41, 1);
    // Exactly eight handles still fit, which pins the limit to "more than 8" and not "8 or more".
    EXPECT_NE(BuildEnchant(1, std::vector<int64_t>(8, 1)), nullptr);
    EXPECT_EQ(BuildEnchant(1, nine), nullptr);
    EXPECT_EQ(BuildSellCard(thirteen), nullptr);
    EXPECT_EQ(BuildItemSell(thirteen), nullptr);
    EXPECT_EQ(BuildItemCombine(1, five), nullptr);
    EXPECT_EQ(BuildSpecialEnchant(1, six), nullptr);
    EXPECT_EQ(BuildEvolution(1, fortyOne), nullptr);
    // This and the next line refuse a bad argument, not a long list: slot 5, where slot 4 is
    // accepted in the vector test, and a handle of -1.
    EXPECT_EQ(BuildItemEquip(1, 5, 2), nullptr);
    EXPECT_EQ(BuildItemEvol(-1, 2), nullptr);
    EXPECT_TRUE(logs->Contains("CS_Enchant holds at most 8 handles in resource_card; 9 were given"));
}

TEST_F(GrowthStoneRepliesTest, TheDefiniteEnchantTakesItsCardsFromTheRowOfTheLevelBelow)
{
    // Only item 700 gets a row, so a stone of any other item id has no level to read.
    TableHolders::SetItems(KeyRows<Item>(ReadXmlRows(Item::kRowClass, "<I><Item It_ID=\"700\"/></I>")));
    TableHolders::SetJustencs(KeyRows<Justenc>(ReadXmlRows(
        Justenc::kRowClass, "<J><Justenc Je_state_start=\"2\" Je_element_id=\"4\" Je_material_number=\"3\"/>"
                            "<Justenc Je_state_start=\"-1\" Je_element_id=\"1\" Je_material_number=\"11\"/></J>")));
    // Records each element the builder asks for, which shows that the element came from the table
    // row and that the candidates were fetched once.
    std::vector<int32_t> askedElements;
    auto candidates = [&](int32_t element) {
        askedElements.push_back(element);
        // Four candidates are one more than the row's material number of 3, so the expected bytes
        // show that the builder takes the first three and leaves 24 out.
        return std::vector<int64_t>{21, 22, 23, 24};
    };
    // A stone of level 3 uses the row whose Je_state_start is 2: element 4 and three cards. The
    // message has ten card slots, so 21, 22 and 23 are followed by seven zeros.
    VornStone* stone = VornStone::New(0x77, 700, 3, false);
    CS_Just_Enchant* msg = BuildJustEnchant(*stone, candidates);
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(Written(msg),
              Join({{0x0C, 0x01, 0x5E, 0x00, 0x00, 0x00}, I64(0x77), I64(21), I64(22), I64(23), Zeros(7 * 8)}));
    EXPECT_EQ(askedElements, std::vector<int32_t>{4});

    // Without an item row the stone's level is 0: the row of -1 asks for more cards than fit.
    VornStone* unknown = VornStone::New(0x78, 999, 3, false);
    // Level 0 minus one gives the row of -1, whose 11 cards exceed the ten slots.
    EXPECT_EQ(BuildJustEnchant(*unknown, candidates), nullptr);
    // No row for the level: nothing is built.
    VornStone* high = VornStone::New(0x79, 700, 9, false);
    // Level 9 looks for a row starting at 8, and the table holds only 2 and -1.
    EXPECT_EQ(BuildJustEnchant(*high, candidates), nullptr);
}

TEST_F(GrowthStoneRepliesTest, FailureCodesOpenOnlyTheirBoxes)
{
    struct Case
    {
        const char* name;
        // Wraps parsing and applying in one call, so that three different reply types can share a
        // single table. An empty box list means the code must open nothing.
        std::function<void(ReplyOutcomes&)> apply;
        std::vector<ReplyOutcomes::Box> boxes;
    };
    auto enchantFail = [](int32_t code) {
        // The code is captured by value because the returned function runs later, when the outer
        // lambda's parameter is gone.
        return [code](ReplyOutcomes& out) {
            ApplyEnchantFail(*ParseFrame<SC_EnchantFail>(FrameBuilder(21).I32(code).Finish()), out);
        };
    };
    auto evolutionFail = [](int32_t code) {
        return [code](ReplyOutcomes& out) {
            ApplyEvolutionFail(*ParseFrame<SC_EvolutionFail>(FrameBuilder(36).I32(code).Finish()), out);
        };
    };
    auto special = [](uint8_t code) {
        return [code](ReplyOutcomes& out) {
            ApplySpecialEnchantFail(*ParseFrame<SC_SpecialEnchant>(FrameBuilder(260).I64(1).U8(code).I32(0).Finish()),
                                    out);
        };
    };
    const Case cases[] = {
        {"enchant 7", enchantFail(7), {{"Notice", "ui_trade_title", "ui_trade_impossible", ""}}},
        {"enchant 4", enchantFail(4), {{"Notice", "ui_trade_title", "ui_trade_error", ""}}},
        {"enchant 5", enchantFail(5), {}},
        {"evolution 7", evolutionFail(7), {{"Notice", "ui_pvp_awakening_error_title", "ui_pvp_awakening_error", ""}}},
        {"evolution 3", evolutionFail(3), {}},
        {"special training refused",
         special(2),
         {{"Notice", "ui_guide_special_training_fail_title", "ui_guide_special_training_fail", ""}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReplyOutcomes out;
        c.apply(out);
        // Compares the whole list, so a surplus box fails as well as a missing or wrong one.
        EXPECT_EQ(out.boxes, c.boxes);
    }
}

TEST_F(GrowthStoneRepliesTest, SpecialisationRepliesAreLoggedAndShownOnlyWithTheCardDetail)
{
    // Lives on the stack and is published through the static instance pointer while a case needs
    // an open card detail.
    CardInfoScreen popup;
    struct Case
    {
        const char* name;
        uint8_t code;
        bool detailOpen;
        size_t boxes;
        size_t calls;
    };
    // With the detail open, codes 1 and 2 give a box, code 3 gives a screen call instead, and 0
    // and 9 give neither. Code 1 comes again with the detail closed and must then show nothing.
    const Case cases[] = {{"success", 0, true, 0, 0}, {"exists", 1, true, 1, 0},  {"reset error", 2, true, 1, 0},
                          {"no gold", 3, true, 0, 1}, {"unknown", 9, true, 0, 0}, {"detail closed", 1, false, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CardInfoScreen::set_Instance(c.detailOpen ? &popup : nullptr);
        ReplyOutcomes out;
        ApplyUpdatePassive(*ParseFrame<SC_UpdatePassive>(FrameBuilder(76).U8(c.code).Finish()), out);
        EXPECT_EQ(out.boxes.size(), c.boxes);
        EXPECT_EQ(out.screenCalls.size(), c.calls);
        EXPECT_TRUE(logs->Contains("SC_UpdatePassive error code - " + std::to_string(c.code)));
    }
    // The popup is destroyed when this test returns, so the static pointer is cleared first; later
    // tests would otherwise see a dangling screen.
    CardInfoScreen::set_Instance(nullptr);
}

TEST_F(GrowthStoneRepliesTest, ALockReplyFlipsOnlyAHeldCardAndOnlyWhenAccepted)
{
    InvenCard* card = player_world::Hold(0x42, 1001);
    Inventory& inventory = PlayerState::Instance().inventory;
    ReplyOutcomes out;
    // The frame carries only a result code, so the caller passes the handle of the card it asked
    // about. Code 1 is a refusal and leaves the card as it was.
    EXPECT_FALSE(ApplyCardLock(*ParseFrame<SC_CardLock>(FrameBuilder(188).I32(1).Finish()), 0x42, inventory, out));
    EXPECT_EQ(card->get_Favorite(), 0);
    // Accepted, but no card 0x43 is held, so nothing changes and the call returns false just as a
    // refusal does.
    EXPECT_FALSE(ApplyCardLock(*ParseFrame<SC_CardLock>(FrameBuilder(188).I32(0).Finish()), 0x43, inventory, out));
    EXPECT_TRUE(out.screenCalls.empty());
    EXPECT_TRUE(ApplyCardLock(*ParseFrame<SC_CardLock>(FrameBuilder(188).I32(0).Finish()), 0x42, inventory, out));
    EXPECT_EQ(card->get_Favorite(), 1);
}

TEST_F(GrowthStoneRepliesTest, AnEvolvedNewCardOfACharacterWithBaseGpQueuesTheEvolutionNotice)
{
    player_world::SetCharacters({{.id = 2001, .number = 2, .extra = "Ch_Base_Gp=\"5\""}, {.id = 2002, .number = 3}});
    player_world::Hold(0x20, 2001);
    player_world::Hold(0x21, 2002);
    // Builds a frame with two card records, of which the second is the evolved card and the one
    // the cases vary. A false return from ApplyEvolution is turned into the single text "nothing",
    // so both outcomes can be compared as text lists.
    auto evolve = [](int64_t handle, int32_t id, uint8_t isNew, std::vector<AchievementClear>& notices) {
        FrameBuilder b(35);
        b.I32(100);
        CardBytes{.handle = 1, .id = 1}.AppendTo(b);
        CardBytes{.handle = handle, .id = id}.AppendTo(b);
        b.U8(isNew).I32(0);
        ReplyOutcomes out;
        const bool shown =
            ApplyEvolution(*ParseFrame<SC_Evolution>(b.Finish()), PlayerState::Instance().inventory, notices, out);
        return shown ? game::CallTexts(out.screenCalls) : std::vector<std::string>{"nothing"};
    };
    std::vector<AchievementClear> notices;
    // The popup opens as the second screen call, and handle 0x20 is printed in decimal as 32.
    EXPECT_EQ(evolve(0x20, 2001, 1, notices)[1], "CardInfoPopup.Open 32 new");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].Evolution, 1);
    evolve(0x20, 2001, 0, notices); // not new
    evolve(0x21, 2002, 1, notices); // no base GP
    // Neither of the two calls above added a notice: it takes a new card and a character with base
    // GP together.
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(evolve(0x22, 2002, 1, notices), std::vector<std::string>{"nothing"}); // not held
}

TEST_F(GrowthStoneRepliesTest, StoneEnchantResultsPlayOnlyWhatTheirCodeAllows)
{
    // Empty options are skipped when counting, so 5, 7 and 9 have the indexes 0, 1 and 2 although
    // they lie at positions 0, 2 and 3.
    VornStone* stone = StoneWith(0x70, {5, 0, 7, 9, 0});
    struct Case
    {
        const char* name;
        int32_t result;
        int32_t id;
        // Holds success, option index and the third number of the frame. Without a value no result
        // plays and a box opens instead.
        std::optional<StoneEnchantResult> played;
        std::vector<ReplyOutcomes::Box> boxes;
    };
    // An index of -1 stands for no matching option. Id 0 gives -1 even though this stone has
    // options with id 0, so an empty option is never taken as the match.
    const Case cases[] = {
        {"success on the second non-empty option", 0, 7, StoneEnchantResult{true, 1, 40}, {}},
        {"a failure", 1, 9, StoneEnchantResult{false, 2, 40}, {}},
        {"no option", 0, 0, StoneEnchantResult{true, -1, 40}, {}},
        {"an option the stone lacks", 0, 8, StoneEnchantResult{true, -1, 40}, {}},
        {"an unlisted code plays as a failure", 55, 5, StoneEnchantResult{false, 0, 40}, {}},
        {"not enough cards",
         1001,
         5,
         std::nullopt,
         {{"Notice", "ui_item_justenc_notenough", "ui_item_justenc_notenough_info", ""}}},
        {"not enough gold",
         4,
         5,
         std::nullopt,
         {{"ShortageGold", "ui_item_none_gold", "ui_item_none_gold_enc_caution", ""}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReplyOutcomes out;
        const std::optional<StoneEnchantResult> played = ApplyItemEnchant(
            *ParseFrame<SC_Item_Enchant>(FrameBuilder(307).I32(c.result).I32(c.id).I32(40).Finish()), stone, out);
        EXPECT_EQ(played, c.played);
        EXPECT_EQ(out.boxes, c.boxes);
        // Only codes other than 0 must leave an error line in the log; for success the log is not
        // checked.
        if (c.result != 0)
        {
            EXPECT_TRUE(logs->Contains("Error Code - " + std::to_string(c.result)));
        }
    }
}

TEST_F(GrowthStoneRepliesTest, TheStoneEnchantAdvancesTheTriggerTutorialAtItsStep)
{
    TutorialRecorder::Instance().SetTriggerState(9);
    ReplyOutcomes out;
    // No stone is passed and the option id is 0, so the tutorial step does not depend on finding
    // an option.
    ApplyItemEnchant(*ParseFrame<SC_Item_Enchant>(FrameBuilder(307).I32(0).I32(0).I32(0).Finish()), nullptr, out);
    EXPECT_EQ(TutorialRecorder::Instance().Calls(), std::vector<std::string>{"SetNextStep"});
    // The definite-enchant box stops there: no tutorial step.
    ApplyItemEnchant(*ParseFrame<SC_Item_Enchant>(FrameBuilder(307).I32(1001).I32(0).I32(0).Finish()), nullptr, out);
    // The recorder keeps its earlier calls, so a count still at one means the second reply added
    // none.
    EXPECT_EQ(TutorialRecorder::Instance().Calls().size(), 1u);
}

TEST_F(GrowthStoneRepliesTest, CombineEquipLockAndRegrantCodes)
{
    VornStoneInventory* stones = VornStoneInventory::get_Instance();
    // Goes into the shared stone inventory, serves the combine and lock blocks below, and is
    // removed at the end of the test.
    stones->AddVornStone(VornStone::New(0x81, 700, 1, false));
    {
        // Three replies write into one ReplyOutcomes, so the boxes must appear in reply order:
        // code 7, then code 2. The success adds no box, only the screen call with 0x81 printed as
        // 129.
        ReplyOutcomes out;
        ApplyItemCombine(*ParseFrame<SC_Item_Combine>(FrameBuilder(276).I32(7).I64(0).Finish()), *stones, out);
        ApplyItemCombine(*ParseFrame<SC_Item_Combine>(FrameBuilder(276).I32(2).I64(0).Finish()), *stones, out);
        ApplyItemCombine(*ParseFrame<SC_Item_Combine>(FrameBuilder(276).I32(0).I64(0x81).Finish()), *stones, out);
        EXPECT_EQ(out.boxes, (std::vector<ReplyOutcomes::Box>{
                                 {"ShortageGold", "ui_ch_upg_run_fail_buy_title", "ui_ch_upg_run_fail_buy", ""},
                                 {"Notice", "ui_item_combine_title", "ui_friend_server_error", ""}}));
        EXPECT_EQ(game::CallTexts(out.screenCalls), std::vector<std::string>{"VSCombineTab.PlayCombine 129"});
    }
    {
        ReplyOutcomes out;
        ApplyItemEquip(*ParseFrame<SC_Item_Equip>(FrameBuilder(313).I32(4).Finish()), false, out);
        EXPECT_TRUE(out.boxes.empty()); // only a registered screen shows the gold notice
        ApplyItemEquip(*ParseFrame<SC_Item_Equip>(FrameBuilder(313).I32(4).Finish()), true, out);
        EXPECT_EQ(out.boxes.size(), 1u);
        ApplyItemEquip(*ParseFrame<SC_Item_Equip>(FrameBuilder(313).I32(0).Finish()), true, out);
        // Only the successful reply made screen calls, and the refresh comes before the popup
        // closes.
        EXPECT_EQ(game::CallTexts(out.screenCalls),
                  (std::vector<std::string>{"VornStoneManageMain.RefreshEquip", "VSEnchantPopupUI.Close"}));
    }
    {
        VornStone* stone = stones->GetVornStone(0x81);
        ReplyOutcomes out;
        // As with cards, code 1 leaves the stone unlocked and code 0 flips its flag.
        EXPECT_FALSE(ApplyItemLock(*ParseFrame<SC_ItemLock>(FrameBuilder(325).I32(1).Finish()), stone, out));
        EXPECT_FALSE(stone->get_Favorite());
        EXPECT_TRUE(ApplyItemLock(*ParseFrame<SC_ItemLock>(FrameBuilder(325).I32(0).Finish()), stone, out));
        EXPECT_TRUE(stone->get_Favorite());
    }
    {
        // The three refusals share one ReplyOutcomes and must leave exactly one box between them,
        // so two of them return false without showing anything.
        ReplyOutcomes out;
        EXPECT_FALSE(
            RegrantSucceeded(*ParseFrame<SC_Item_Option_Regrant>(FrameBuilder(406).U8(103).I32(0).Finish()), out));
        EXPECT_FALSE(
            RegrantSucceeded(*ParseFrame<SC_Item_Option_Regrant>(FrameBuilder(406).U8(1).I32(0).Finish()), out));
        EXPECT_FALSE(
            RegrantCommitSucceeded(*ParseFrame<SC_Item_Option_Regrant_Commit>(FrameBuilder(408).U8(2).Finish()), out));
        EXPECT_EQ(out.boxes, (std::vector<ReplyOutcomes::Box>{
                                 {"Notice", "ui_cashshop_vipstone_lack_title", "ui_cashshop_vipstone_lack_info", ""}}));
        EXPECT_TRUE(
            RegrantSucceeded(*ParseFrame<SC_Item_Option_Regrant>(FrameBuilder(406).U8(0).I32(40).Finish()), out));
    }
    VornStoneInventory::get_Instance()->RemoveVornStone(0x81);
}

TEST_F(GrowthStoneRepliesTest, TheEnchantRequestMovesTheTutorialOnAtStep86Only)
{
    TutorialRecorder& tutorial = TutorialRecorder::Instance();
    tutorial.StartNormal();
    // Starts one step early to show that sending the enchant does nothing at 85; at 86 it makes a
    // single SetNextStep call and the state becomes 87.
    tutorial.SetNormalState(85);
    AfterEnchantSent();
    EXPECT_TRUE(tutorial.Calls().empty());
    tutorial.SetNormalState(86);
    AfterEnchantSent();
    EXPECT_EQ(tutorial.Calls(), std::vector<std::string>{"SetNextStep"});
    EXPECT_TRUE(tutorial.IsNormalState(87));
}
