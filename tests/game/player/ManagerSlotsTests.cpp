// The manager slots over held cards: the server's lists both ways, talent effects summed per
// entry, the bonus a card gets by whose card it is, and which card objects count as slotted.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/player/ManagementManager.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/PlayerCardWorld.h"
#include "tests/game/core/GameCoreTestSupport.h"

using namespace game;
using namespace player_world;

namespace
{
// Characters: 5001 an SP manager whose talent is skill 900, 6001 a TR manager (skill 901), 7001 a
// CT manager (skill 902), 1001 a forward.
constexpr int32_t kSP = 5001, kTR = 6001, kCT = 7001, kForward = 1001;

// Fixture with three manager characters, one for each slot position, and a forward that fits none.
// The skills have fractional values and repeated effects so that rounding once at the end gives
// other numbers than rounding per entry.
class ManagerSlotsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override
    {
        quiet = std::make_unique<LogCapture>();
        Reset();
        // The last number of a manager is its talent skill; the forward has none and so has
        // nothing to add.
        SetCharacters({{kSP, kSP, 0, 0, "SP", {}, 900},
                       {kTR, kTR, 0, 0, "TR", {}, 901},
                       {kCT, kCT, 0, 0, "CT", {}, 902},
                       {kForward, kForward, 5, 10, "FW", {"ST"}}});
        // 900: two entries of 1123 worth 3.7 and 2.9 and one of 1151; 901: 1123 worth 1.5 and a
        // kick-off win of 4; 902: a kick-off loss of 1.
        SetSkills("<Skill Sk_ID=\"900\" Sk_Effect1=\"1123\" Sk_Effect_value1=\"3.7\" Sk_Effect2=\"1151\" "
                  "Sk_Effect_value2=\"10\" Sk_Effect3=\"1123\" Sk_Effect_value3=\"2.9\"/>"
                  "<Skill Sk_ID=\"901\" Sk_Effect1=\"1123\" Sk_Effect_value1=\"1.5\" Sk_Effect2=\"1152\" "
                  "Sk_Effect_value2=\"4\"/>"
                  "<Skill Sk_ID=\"902\" Sk_Effect1=\"1153\" Sk_Effect_value1=\"1\"/>");
    }
    void TearDown() override
    {
        // The capture is released last, so anything logged while the world is reset still goes
        // into it.
        Reset();
        quiet.reset();
    }

    // Makes one record for each handle, in order, all with the same cool time in seconds. The
    // position in the list decides the slot, and a handle of 0 stands for an empty one.
    static std::vector<Manager> Records(const std::vector<int64_t>& handles, uint32_t coolTime)
    {
        std::vector<Manager> list;
        for (int64_t h : handles)
        {
            Manager m{};
            m.manager_card_handle = h;
            m.remain_cooltime = coolTime;
            list.push_back(m);
        }
        return list;
    }
    // GetSlot returns null outside the manager positions, so this may be called for SP, TR and CT
    // only. An empty slot reads as handle 0.
    static int64_t SlotHandle(ManagementManager& managers, eChPosition pos, eManagerType type)
    {
        return HandleOf(managers.GetSlot(pos, type)->SlotCard);
    }

    std::unique_ptr<LogCapture> quiet;
    // The charge times read it.
    StillClock clock;
};
} // namespace

TEST_F(ManagerSlotsTest, ServerListsFillMainThenSubSlotsAndComeBackInTheSameOrder)
{
    // The six cards are all the SP character, yet they fill TR and CT slots too: loading a server
    // list does not check a card against the position.
    for (int64_t h : {11, 12, 13, 21, 22, 23})
        Hold(h, kSP);
    const System::DateTime start = System::DateTime::get_Now();
    struct Case
    {
        const char* name;
        std::vector<int64_t> handles; // applied over 11, 12, 13, 21, 22, 23 with cool time 60
        // Main slots of SP, TR and CT first, then their sub slots in the same order.
        std::array<int64_t, 6> expected;
        // Seconds after the start at which the CT sub slot's charge completes.
        double ctSubCharge;
    };
    // Half the record count is the number of positions filled. Six records fill three. Four fill
    // SP and TR, main 12 and 11, then sub 22 and 21, and leave 13 and 23 in CT. One record fills
    // none, as 1 / 2 is 0.
    const Case cases[] = {
        {"six records", {11, 12, 13, 21, 22, 23}, {11, 12, 13, 21, 22, 23}, 30},
        {"one record changes nothing", {99}, {11, 12, 13, 21, 22, 23}, 60},
        {"a handle 0 empties its slot and keeps its charge time", {11, 12, 13, 21, 22, 0}, {11, 12, 13, 21, 22, 0}, 60},
        {"a handle not held empties its slot", {11, 12, 13, 21, 22, 77}, {11, 12, 13, 21, 22, 0}, 60},
        {"four records fill two positions", {12, 11, 22, 21}, {12, 11, 13, 22, 21, 23}, 60},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ManagementManager managers;
        managers.FromServerData(Records({11, 12, 13, 21, 22, 23}, 60));
        // The second list has a cool time of 30 against the first one's 60, so the charge time
        // tells whether a slot was restarted or left alone.
        managers.FromServerData(Records(c.handles, 30));
        const eChPosition order[] = {eChPosition::SP, eChPosition::TR, eChPosition::CT};
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_EQ(SlotHandle(managers, order[k], eManagerType::MAIN), c.expected[static_cast<size_t>(k)]);
            EXPECT_EQ(SlotHandle(managers, order[k], eManagerType::SUB), c.expected[static_cast<size_t>(k + 3)]);
        }
        // Writing the list back always gives six handles, with 0 for an empty slot, even if fewer
        // records came in.
        EXPECT_EQ(managers.ToServerData(), std::vector<int64_t>(c.expected.begin(), c.expected.end()));
        EXPECT_EQ(managers.GetSlot(eChPosition::CT, eManagerType::SUB)->ChargeCompleteTime,
                  start.AddSeconds(c.ctSubCharge));
    }
}

TEST_F(ManagerSlotsTest, OnlyManagerPositionsHaveSlots)
{
    ManagementManager managers;
    // Callers must expect null here: a position without manager slots yields no slot at all, not
    // an empty one.
    EXPECT_EQ(managers.GetSlot(eChPosition::FW, eManagerType::MAIN), nullptr);
    EXPECT_EQ(managers.GetSlot(eChPosition::PVP, eManagerType::SUB), nullptr);
    ASSERT_NE(managers.GetSlot(eChPosition::TR, eManagerType::SUB), nullptr);
    EXPECT_EQ(managers.GetSlot(eChPosition::TR, eManagerType::SUB)->SlotPos(), eChPosition::TR);
    EXPECT_EQ(managers.GetSlot(eChPosition::TR, eManagerType::SUB)->ManagerType, eManagerType::SUB);
    EXPECT_EQ(eManagerTypeExt::Reverse(eManagerType::MAIN), eManagerType::SUB);
    // Anything that is not MAIN turns into MAIN, so a value outside the enum still ends up as a
    // valid type.
    EXPECT_EQ(eManagerTypeExt::Reverse(static_cast<eManagerType>(7)), eManagerType::MAIN);
    // A slot keeps a manager position only.
    ManagerSlotInfo slot(eChPosition::GK, eManagerType::MAIN, nullptr);
    EXPECT_EQ(slot.SlotPos(), eChPosition::NONE);
}

TEST_F(ManagerSlotsTest, AUsedSkillRestartsTheChargeOfTheSlotHoldingThatCard)
{
    Hold(61, kTR);
    Hold(62, kTR);
    Hold(71, kCT);
    ManagementManager managers;
    // This puts 61 in the TR main slot, 71 in the CT main slot and 62 in the TR sub slot.
    managers.FromServerData(Records({0, 61, 71, 0, 62, 0}, 100));
    const System::DateTime start = System::DateTime::get_Now();
    clock.Advance(50);
    managers.UpdateSlot(62, 600);
    // The new charge counts from the moment of use: 50 seconds passed plus 600 makes 650 after the
    // start. What was left of the first 100 is dropped.
    EXPECT_EQ(managers.GetSlot(eChPosition::TR, eManagerType::SUB)->ChargeCompleteTime, start.AddSeconds(650));
    EXPECT_EQ(managers.GetSlot(eChPosition::TR, eManagerType::MAIN)->ChargeCompleteTime, start.AddSeconds(100));
    // A held card in no slot, and a handle not held, change nothing.
    Hold(63, kTR);
    // Card 63 is the same character as 61 and 62, so the slot is found by card handle and not by
    // character.
    managers.UpdateSlot(63, 5);
    managers.UpdateSlot(99, 5);
    EXPECT_EQ(managers.GetSlot(eChPosition::TR, eManagerType::MAIN)->ChargeCompleteTime, start.AddSeconds(100));
    EXPECT_EQ(managers.GetSlot(eChPosition::CT, eManagerType::MAIN)->ChargeCompleteTime, start.AddSeconds(100));
}

TEST_F(ManagerSlotsTest, TalentEntriesAreTruncatedOneByOne)
{
    Hold(51, kSP);
    Hold(62, kTR);
    Hold(71, kCT);
    Hold(1, kForward);
    ManagementManager managers;
    // SP and CT managers sit in main slots and the TR manager in a sub slot, so the totals below
    // also show that sub slots count.
    managers.FromServerData(Records({51, 0, 71, 0, 62, 0}, 0));
    struct Case
    {
        const char* name;
        int32_t value;
        int32_t expected;
    };
    // Each effect value loses its fraction before it is added. SP gives 3 + 2 = 5, where
    // truncating the sum 6.6 would give 6. With TR's 1.5 cut to 1 the total is 6, where truncating
    // 8.1 would give 8.
    const Case cases[] = {
        {"SP: 3.7 + 2.9 gives 3 + 2", managers.GetValueByManager(eChPosition::SP, eSKEFFECT::SK_Eff_IncAllPow), 5},
        {"all positions add TR's 1.5", managers.GetValueByAllManagers(eSKEFFECT::SK_Eff_IncAllPow), 6},
        {"POW bonus", managers.GetIncPowByManager(), 6},
        {"no TEC talent", managers.GetIncTecByManager(), 0},
        {"match time", managers.GetAddBattleTimeByManager(), 10},
        {"kick-off: win 4 less loss 1", managers.GetRateKickOff(), 3},
        {"a field position has no slots", managers.GetValueByManager(eChPosition::FW, eSKEFFECT::SK_Eff_IncAllPow), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value, c.expected);
    }
}

// The bonus comes from the managers on the card owner's side: the slots for a held card, and for a
// rival's card the manager list of the current mode's target.
TEST_F(ManagerSlotsTest, ACardGetsTheBonusOfItsOwnersManagers)
{
    Hold(51, kSP);
    InvenCard* held = Hold(1, kForward);
    ManagementManager managers;
    managers.FromServerData(Records({51, 0, 0, 0, 0, 0}, 0));
    // The arena's target has the TR manager (1.5 -> 1); the league's the SP one (5).
    PVPArenaManager::Instance().ManagerList.push_back(Loose(801, kTR, eINVENCARD_OWN::RIVAL));
    PVPLeagueManager::Instance().ManagerList.push_back(Loose(802, kSP, eINVENCARD_OWN::RIVAL));
    struct Case
    {
        const char* name;
        InvenCard* card;
        ePVPTYPE mode;
        int32_t expected;
    };
    // The mode matters for rival cards: the arena list gives 1, the league list 5, and a mode
    // without a list 0. The USER mark alone is not enough, as card 905 is marked so but not held
    // and gets 0.
    const Case cases[] = {
        {"a held card", held, ePVPTYPE::ARENA, 5},
        {"a rival's card in the arena", Loose(901, kForward, eINVENCARD_OWN::RIVAL), ePVPTYPE::ARENA, 1},
        {"a rival's card in the league", Loose(902, kForward, eINVENCARD_OWN::RIVAL), ePVPTYPE::LEAGUE, 5},
        {"a rival's card in another mode", Loose(903, kForward, eINVENCARD_OWN::RIVAL), ePVPTYPE::MAX, 0},
        {"a friend's card", Loose(904, kForward, eINVENCARD_OWN::FRIEND), ePVPTYPE::ARENA, 0},
        {"a card nobody holds", Loose(905, kForward, eINVENCARD_OWN::USER), ePVPTYPE::ARENA, 0},
        {"no card", nullptr, ePVPTYPE::ARENA, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The mode is read from the shared manager during the call, so it has to be set first.
        PVPManager::Instance().PVPType = c.mode;
        EXPECT_EQ(managers.GetIncValueByManager(c.card, eSKEFFECT::SK_Eff_IncAllPow), c.expected);
    }
}

TEST_F(ManagerSlotsTest, SlottedMeansThatVeryCardObject)
{
    InvenCard* sp = Hold(51, kSP);
    InvenCard* tr = Hold(62, kTR);
    InvenCard* forward = Hold(1, kForward);
    ManagementManager managers;
    managers.FromServerData(Records({51, 0, 0, 0, 62, 0}, 0));
    struct Case
    {
        const char* name;
        InvenCard* card;
        bool using_;
    };
    // The loose card has the same handle and character as the slotted one but is another object,
    // so it does not count as used. Comparing handles would wrongly accept it.
    const Case cases[] = {
        {"main slot", sp, true},
        {"sub slot", tr, true},
        {"a copy of a slotted card", Loose(51, kSP, eINVENCARD_OWN::USER), false},
        {"a field card", forward, false},
        {"no card", nullptr, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(managers.IsCardUsing(c.card), c.using_);
    }
    // Empty slots are skipped, so the list has two entries and no nulls.
    EXPECT_EQ(managers.GetFullCards(), (std::vector<InvenCardRef>{sp, tr}));
    EXPECT_EQ(managers.GetFullCards(eChPosition::SP, eManagerType::MAIN), (std::vector<InvenCardRef>{tr}));
    // Both arguments are needed to leave a slot out.
    EXPECT_EQ(managers.GetFullCards(eChPosition::SP), (std::vector<InvenCardRef>{sp, tr}));
}

TEST_F(ManagerSlotsTest, AtMostOneHeroineOfEachTypeAndTheHeroineTheLobbyShows)
{
    // Characters 8101 and 8102 are heroine looks of type 1, 8201 of type 2; 5001 is no heroine.
    SetCharacters({{kSP, kSP, 0, 0, "SP"},
                   {8101, 8101, 0, 0, "SP"},
                   {8102, 8102, 0, 0, "TR"},
                   {8201, 8201, 0, 0, "CT"},
                   {8301, 8301, 0, 0, "CT"}});
    // Rows with Sn_id 0 are the base rows of types 1 and 2; the others tie a character to a type.
    // Type 3 has a character but no base row, which is why 8301 is refused below.
    SetSelenas("<Selena Sn_Type=\"1\" Sn_id=\"0\"/><Selena Sn_Type=\"2\" Sn_id=\"0\"/>"
               "<Selena Sn_Type=\"1\" Sn_id=\"8101\"/><Selena Sn_Type=\"1\" Sn_id=\"8102\"/>"
               "<Selena Sn_Type=\"2\" Sn_id=\"8201\"/><Selena Sn_Type=\"3\" Sn_id=\"8301\"/>");
    InvenCard* first = Hold(1, 8101);
    InvenCard* eve = Hold(3, 8201);
    Hold(4, kSP);
    ManagementManager managers;
    // Slots a type 1 heroine as SP main and an ordinary manager as SP sub, so type 1 is taken and
    // type 2 is free.
    managers.FromServerData(Records({1, 0, 0, 4, 0, 0}, 0));
    struct Case
    {
        const char* name;
        InvenCard* candidate;
        bool valid;
    };
    // A candidate is checked against the cards in the slots, itself included: the slotted heroine
    // finds her own type taken and is refused. A manager who is no heroine passes whatever the
    // slots hold.
    const Case cases[] = {
        {"a second heroine of type 1", Hold(2, 8102), false},
        {"a heroine of type 2", eve, true},
        {"no heroine", Hold(5, kSP), true},
        {"the slotted heroine counts twice", first, false},
        {"a heroine type the table does not know", Hold(6, 8301), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(managers.IsValidInsertManager(c.candidate), c.valid);
    }

    // The lobby's heroine: the player's own type wins and stays, else the last manager's.
    struct Look
    {
        const char* name;
        int32_t defaultCard;
        std::vector<int64_t> slots;
        int32_t heroine; // Sn_id, -1 for none
        bool eve;
    };
    // Managers are visited through the main slots, then the sub slots. With {1, 0, 3, 0, 0, 0}
    // type 1 comes first and type 2 last, so a default of 0, which matches neither, ends at 8201.
    // With {0, 0, 3, 1, 0, 0} and default 2, the match on 8201 holds although type 1 follows.
    const Look looks[] = {
        {"no heroine among the managers", 2, {0, 0, 0, 4, 0, 0}, -1, true},
        {"the man's heroine, chosen by the player", 1, {1, 0, 3, 0, 0, 0}, 8101, false},
        {"another type: the last match wins", 0, {1, 0, 3, 0, 0, 0}, 8201, true},
        {"the woman's heroine, chosen by the player, stays", 2, {0, 0, 3, 1, 0, 0}, 8201, true},
    };
    for (const Look& l : looks)
    {
        SCOPED_TRACE(l.name);
        // The player's own type is read from the shared player state, so it is set before the
        // heroine is asked for.
        PlayerState::Instance().assets.AssetInfo().set_DefaultCard(static_cast<uint8_t>(l.defaultCard));
        ManagementManager m;
        m.FromServerData(Records(l.slots, 0));
        Selena* heroine = m.GetMainHeroineSelenaInfo();
        EXPECT_EQ(heroine != nullptr ? heroine->get_Sn_id() : -1, l.heroine);
        // With no heroine in the slots the answer follows the player's default, 2 in the first
        // row; otherwise it follows the type of the heroine found.
        EXPECT_EQ(m.IsHeroineEve(), l.eve);
    }
    PlayerState::Instance().assets.AssetInfo().set_DefaultCard(static_cast<uint8_t>(2));
    ASSERT_NE(ManagementManager::GetMainBaseHeroineSelenaInfo(), nullptr);
    EXPECT_EQ(ManagementManager::GetMainBaseHeroineSelenaInfo()->get_Sn_Type(), 2);
    // The initial base heroine does not follow the default: it is type 1 although the default is 2
    // at this point.
    EXPECT_EQ(ManagementManager::GetInitMainBaseHeroineSelenaInfo()->get_Sn_Type(), 1);
    EXPECT_EQ(ManagementManager::GetMainBaseHeroineSelenaInfo()->get_Sn_id(), 0);
}

// Slots keep the card object they were given and do not notice inventory changes. ReloadFromInven
// looks each card up again, so it has to run after cards are removed or recreated.
TEST_F(ManagerSlotsTest, ReloadingFollowsTheInventory)
{
    InvenCard* first = Hold(51, kSP);
    Hold(62, kTR);
    ManagementManager managers;
    managers.FromServerData(Records({51, 0, 0, 0, 62, 0}, 0));
    // A removed card stays in its slot until the slots are reloaded.
    Forget(62);
    Forget(51);
    InvenCard* again = Hold(51, kSP);
    // The same handle must now belong to a different object, or the pointer checks below could not
    // tell a reloaded slot from a stale one.
    ASSERT_NE(again, first);
    EXPECT_EQ(SlotHandle(managers, eChPosition::TR, eManagerType::SUB), 62);
    EXPECT_EQ(RawOf(managers.GetSlot(eChPosition::SP, eManagerType::MAIN)->SlotCard), first);
    managers.ReloadFromInven();
    // Handle 62 is no longer held, so its slot is emptied, while 51 is found again and its slot
    // moves to the new object.
    EXPECT_EQ(managers.GetSlot(eChPosition::TR, eManagerType::SUB)->SlotCard, nullptr);
    EXPECT_EQ(RawOf(managers.GetSlot(eChPosition::SP, eManagerType::MAIN)->SlotCard), again);
}
