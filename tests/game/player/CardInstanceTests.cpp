// Card instances: records, progression, counts, specialize points, stone slots and extra cards;
// the stat layers with the position and chain bonuses, and the deploy priority.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/player/HeldCards.h"
#include "game/player/InvenCard.h"
#include "game/player/TeamFormation.h"
#include "game/ui-widgets/UIUtil.h"
#include "tests/Support/CardTestWorld.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/core/GameCoreTestSupport.h"

using namespace game;
using card_test::CardTestWorld;

namespace
{
// GoogleTest creates a new fixture object for each test, so a test starts with its own
// CardTestWorld and adds the rows it needs. The rows go in before the cards that use them, because
// a card whose character id has no row gets no level cap and no stats.
class CardInstanceTest : public ::testing::Test
{
protected:
    // Runs once, before the first fixture object exists, so scripting is already up when the world
    // member is constructed.
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    CardTestWorld world;
};

// Builds the handle list that set_VornStoneHandles takes. The place in the braces is the slot
// number, so Handles({0, 777}) empties slot 0 and names stone 777 for slot 1.
InvenCard::HandleArray* Handles(std::initializer_list<int64_t> handles)
{
    InvenCard::HandleArray* list = InvenCard::HandleArray::New(handles.size());
    uintptr_t i = 0;
    for (int64_t h : handles)
        (*list)[i++] = h;
    return list;
}
} // namespace

// Builds one card per record and checks that level, experience, counts and limit breaks land
// within their limits. The level is not simply taken as sent: it climbs from the record's level as
// far as the experience reaches, and the stat and the two thresholds are then computed from the
// level reached.
TEST_F(CardInstanceTest, RecordsAreClampedAndLevelUpFromTheirExperience)
{
    Character* row = world.AddCharacter(1001, 3, 100, 300, 1.0f);
    struct Case
    {
        const char* name;
        uint16_t lv;
        int32_t exp;
        uint16_t skillLv;
        uint16_t expectedLv;
        int32_t expectedExp;
        uint16_t expectedLimitBreaks;
    };
    // CalcReqExp(7, ...) is the total at which level 7 ends. A card with exactly this much is
    // level 8, and one point less leaves it at 7. The last argument is the number of upgrades, 0
    // here.
    const int32_t forLevel8 = NumValCalculator::CalcReqExp(7, row, 0);
    const Case cases[] = {
        {"experience for level 8 from level 5", 5, forLevel8, 1, 8, forLevel8, 0},
        {"just short of level 8", 5, forLevel8 - 1, 1, 7, forLevel8 - 1, 0},
        {"the level cap stops the climb", 5, 100000000, 3, 30, 100000000, 2},
        {"negative experience is 0", 5, -10, 2, 5, 0, 1},
        {"skill level 0 is no limit break", 5, 0, 0, 5, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The capture has to be open before the card is built, because the message about skill
        // level 0 is written during that step and counted afterwards.
        LogCapture log;
        BasicCard record = CardTestWorld::Record(11, 1001, c.lv, c.exp, c.skillLv);
        record.iPOWplusCnt = 45;
        record.iClover = 150;
        InvenCard* card = CardTestWorld::UserCard(record);
        EXPECT_EQ(card->get_Lv(), c.expectedLv);
        EXPECT_EQ(card->get_Exp(), c.expectedExp);
        // Limit breaks are the skill level minus one: 3 gives 2 and 1 gives 0. Skill level 0 also
        // gives 0, so the subtraction must not wrap around, and that record is the one expected to
        // leave a log message.
        EXPECT_EQ(card->get_LimitBreakCnt(), c.expectedLimitBreaks);
        EXPECT_EQ(LogCapture::Count("came with skill level 0"), c.skillLv == 0 ? 1 : 0);
        // A plus count stops at 30 and the clovers at 99, so the 45 and 150 of the record are cut
        // down while the card is built.
        EXPECT_EQ(card->get_POWPlusCnt(), 30);
        EXPECT_EQ(card->get_CloverCnt(), 99);
        // The stat belongs to the level after the climb. In the first case that is CalcPOW(8, row,
        // 0), although the record said level 5.
        EXPECT_EQ(card->get_POWOrigin(), NumValCalculator::CalcPOW(c.expectedLv, row, 0));
        EXPECT_EQ(card->get_ReqExp(), NumValCalculator::CalcReqExp(c.expectedLv, row, 0));
        // The lower threshold is the one that ended the previous level. For the first case it is
        // CalcReqExp(7, row, 0), which equals the card's own experience, so the card stands at the
        // very start of level 8.
        EXPECT_EQ(card->get_PrevReqExp(), NumValCalculator::CalcReqExp(c.expectedLv - 1, row, 0));
    }
    InvenCard* capped = CardTestWorld::UserCard(CardTestWorld::Record(12, 1001, 5, 100000000));
    // A row of grade 3 caps the level at 30. There is no next level to fill, so the rate is
    // exactly 1 even though the experience itself is kept at 100000000.
    EXPECT_TRUE(capped->get_IsMaxLv());
    EXPECT_EQ(capped->get_ExpRate(), 1.0f);
    // Lowering the experience of a copy walks the level back down.
    InvenCard* copy = InvenCard::New(capped, true);
    // The field is written directly, so the level is brought back in step by the explicit RecalcLv
    // call. It falls from 30 to 8, which shows that the recalculation works downwards as well as
    // up.
    copy->m_Exp = forLevel8;
    copy->RecalcLv();
    EXPECT_EQ(copy->get_Lv(), 8);
}

// With no row there is nothing to cap or climb against: the id and the level cap read 0, yet the
// level keeps the 9 of the record and is not pressed down to that cap of 0.
TEST_F(CardInstanceTest, UnknownCharactersLeaveTheCardWithoutARow)
{
    InvenCard* card = CardTestWorld::UserCard(CardTestWorld::Record(3, 424242, 9, 500));
    EXPECT_EQ(card->get_CharInfo(), nullptr);
    EXPECT_EQ(card->get_ID(), 0);
    EXPECT_EQ(card->get_CurMaxLv(), 0);
    EXPECT_EQ(card->get_Lv(), 9);
    EXPECT_EQ(card->get_POWOrigin(), 0);
}

TEST_F(CardInstanceTest, SpecializePointsAndCounts)
{
    world.AddCharacter(1001, 3, 100, 300, 1.0f);
    // The position SP makes this row a manager. The returned pointer is not needed further on, and
    // the cast to void keeps the compiler from warning about it.
    Character* manager = world.AddCharacter(5001, 3, 100, 300, 1.0f, eChPosition::SP);
    (void)manager;
    BasicCard record = CardTestWorld::Record(20, 1001, 12, 0, 3);
    InvenCard* card = CardTestWorld::UserCard(record);
    EXPECT_EQ(card->get_CurMaxSpecializePoint(), 5);
    // One of the 5 points is already spent, because entry 0 starts at level 1. That built-in level
    // does not count as specializing, so get_IsDidNotSpecialize is still true.
    EXPECT_EQ(card->get_CurRemainSpecializePoint(), 4);
    EXPECT_TRUE(card->get_IsDidNotSpecialize());
    struct Step
    {
        int32_t idx;
        uint8_t lv;
        uint8_t stored;
    };
    // Entry 0 cannot go below 1, so a request for 0 is stored as 1, while the other entries accept
    // 0. After the last step the entries hold 1, 2, 1 and 1, which uses up all 5 points and leaves
    // no room for more.
    for (const Step& s : {Step{0, 0, 1}, Step{1, 0, 0}, Step{1, 2, 2}, Step{2, 1, 1}, Step{3, 1, 1}})
    {
        card->SetSpecializeLv(s.idx, s.lv);
        EXPECT_EQ(card->GetSpecializeLv(s.idx), s.stored) << "entry " << s.idx;
    }
    EXPECT_EQ(card->get_CurRemainSpecializePoint(), 0);
    EXPECT_FALSE(card->get_IsCanSpecializeMore());

    BasicCard managerRecord = CardTestWorld::Record(21, 5001, 3, 0, 2);
    managerRecord.iClover = 40;
    InvenCard* managerCard = CardTestWorld::UserCard(managerRecord);
    // The two accessors differ for managers: get_CloverCnt reports 0 for such a card, while
    // Clover() still returns the 40 from the record. Stats and displays that go through the first
    // one therefore see no clovers.
    EXPECT_EQ(managerCard->get_CloverCnt(), 0);
    EXPECT_EQ(managerCard->Clover(), 40);
    // A manager's passive and main skill levels both come from the record's skill level, 2 here.
    EXPECT_EQ(managerCard->get_ManagerPassiveSkLv(), 2);
    EXPECT_EQ(managerCard->get_MainSkLv(), 2);
}

// A stone points back to a single card, while the slots of several cards can name the same stone.
// The steps below depend on their order, since each new card may take the link over from the one
// before it.
TEST_F(CardInstanceTest, StonesFollowTheCardThatWearsThem)
{
    world.AddCharacter(1001, 3, 100, 300, 1.0f);
    VornStoneInventory* stones = VornStoneInventory::get_Instance();
    VornStone* stone = VornStone::New(501, 0, 1, false);
    stones->AddVornStone(stone);

    BasicCard recordA = CardTestWorld::Record(7, 1001, 3, 0);
    // Building the card from this record looks up stone 501 in the inventory and sets the stone's
    // link, so the stone has to be added first.
    recordA.iItemHandle[1] = 501;
    InvenCard* a = CardTestWorld::UserCard(recordA);
    EXPECT_EQ(stone->get_CardInfo(), a);

    InvenCard* preview = InvenCard::New(a, true);
    EXPECT_EQ(stone->get_CardInfo(), a) << "a dummy copy leaves the link";
    EXPECT_EQ(preview->GetVornStone(1), stone);

    // The second argument decides who owns the link: true makes a dummy that leaves it alone,
    // false moves it to the new card.
    InvenCard* copy = InvenCard::New(a, false);
    EXPECT_EQ(stone->get_CardInfo(), copy) << "a copy takes the link";
    EXPECT_EQ(a->GetVornStone(1), stone) << "the source keeps its slot";

    BasicCard recordB = CardTestWorld::Record(8, 1001, 3, 0);
    recordB.iItemHandle[0] = 501;
    // Taking the stone clears the slot of the card it is linked to at that moment, which is the
    // copy and no longer the card it was copied from.
    InvenCard* b = CardTestWorld::UserCard(recordB);
    EXPECT_EQ(stone->get_CardInfo(), b);
    EXPECT_EQ(copy->GetVornStone(1), nullptr) << "the card it left has an empty slot";
    // The extra parentheses keep the preprocessor from splitting the array type and its braces
    // into separate macro arguments at the commas.
    EXPECT_EQ(copy->StoneHandles(), (std::array<int64_t, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(b->StoneHandles(), (std::array<int64_t, 5>{501, 0, 0, 0, 0}));

    // Emptying the slots detaches the stone; a handle the inventory lacks makes a new stone.
    b->set_VornStoneHandles(Handles({0, 777}));
    EXPECT_EQ(stone->get_CardInfo(), nullptr);
    ASSERT_NE(b->GetVornStone(1), nullptr);
    EXPECT_EQ(b->GetVornStone(1)->get_Handle(), 777);
    // An index past the last slot gives null, whereas a negative one throws, as
    // DrawnCardsSkillsAndUpgrades checks.
    EXPECT_EQ(b->GetVornStone(9), nullptr);

    // The stone 777 in this slot was made on the fly and not added to the inventory. Removing the
    // card's stones therefore finds nothing to take out, and 501 remains as the one entry.
    stones->RemoveVornStoneInCard(b);
    EXPECT_EQ(stones->get_VornStones()->get_Count(), 1) << "777 was never held";
    stones->RemoveVornStoneInCard(a);
    stones->AddVornStone(VornStone::New(777, 0, 1, false));
    // The 777 now in the inventory is a different object from the one made for the slot. It is
    // removed all the same, so the handle decides the match and not the pointer.
    stones->RemoveVornStoneInCard(b);
    EXPECT_EQ(stones->GetVornStone(777), nullptr);
}

// The ids of the four field positions fit 10500 plus 1000 times an element step plus a line
// number, with FW 1, MF 2, DF 3 and GK 4. DF with wind is 10500 + 2000 + 3 = 12503. Fire and no
// element both have step 0, and the check runs both ways, from position to id and back.
TEST_F(CardInstanceTest, ExtraCardIds)
{
    struct Case
    {
        eChPosition pos;
        eChElement element;
        int32_t id;
    };
    const Case cases[] = {
        {eChPosition::DF, eChElement::wind, 12503},     {eChPosition::GK, eChElement::fire, 10504},
        {eChPosition::FW, eChElement::darkness, 14501}, {eChPosition::MF, eChElement::electric, 11502},
        {eChPosition::SP, eChElement::light, 3000},     {eChPosition::FW, eChElement::nothing, 10501},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(InvenCard::GetIDByPosition(c.pos, c.element), c.id);
        EXPECT_TRUE(InvenCard::IsExtraCardID(c.id, c.pos, c.element));
    }
}

// The row gives 100 at both ends, so each stat starts at 100 whatever the level. Two limit breaks
// add 20 and the plus count adds 10 to POW alone, which makes 130 for POW and 120 for TEC.
TEST_F(CardInstanceTest, BasicStatsTakeTheirBonusesInOrder)
{
    world.AddCharacter(3001, 6, 100, 100, 1.0f);
    BasicCard record = CardTestWorld::Record(30, 3001, 1, 0, 3);
    record.iPOWplusCnt = 10;
    InvenCard* card = CardTestWorld::UserCard(record);
    struct Case
    {
        const char* name;
        float addAll, addRate;
        int32_t pow;
    };
    // The rate works on the base of 100 and not on the raised value: 0.1 adds 10 and gives 140,
    // where 0.1 of 130 would give 143. The flat 2.9 is cut to 2 before it is added, so the result
    // is 132.
    const Case cases[] = {
        {"plus counts and two limit breaks", 0.0f, 0.0f, 130},
        {"a match rate of 0.1", 0.0f, 0.1f, 140},
        {"a flat match bonus is truncated first", 2.9f, 0.0f, 132},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The match bonuses stay on the card until they are reset, so each case clears what the
        // previous one set.
        card->InitAibility();
        card->SetAddAllAibility(c.addAll);
        card->SetAddRateAllAibility(c.addRate);
        EXPECT_EQ(card->get_POW(), c.pow);
    }
    // Clears the flat 2.9 of the last case, which would otherwise still be part of TEC and the
    // capacity.
    card->InitAibility();
    EXPECT_EQ(card->get_TEC(), 120);
    // The capacity is the sum of the four stats: 130 for POW and 120 for each of the three without
    // plus counts, 490 in all.
    EXPECT_EQ(card->get_Capacity(), 130 + 120 * 3);
}

TEST_F(CardInstanceTest, PositionAndChainBonuses)
{
    world.AddCharacter(3002, 6, 100, 100, 1.0f, eChPosition::FW, eChExpertPosition::ST, eChExpertPosition::LWF);
    // Ties each expert position to a place in the forward line: ST to index 1 and LWF to index 0.
    // Index 2 gets no entry, which gives the case without a bonus.
    world.AddPosition(eChExpertPosition::ST, eChPosition::FW, 1, 0.1f);
    world.AddPosition(eChExpertPosition::LWF, eChPosition::FW, 0, 0.1f);
    InvenCard* card = CardTestWorld::UserCard(CardTestWorld::Record(31, 3002, 1, 0));
    ASSERT_EQ(card->get_AttackOrigin(), 125);
    struct Case
    {
        const char* name;
        eChPosition line;
        int32_t idx;
        int32_t attack;
    };
    // The products are cut to whole numbers: 125 x 1.2 is 150, and 125 x 1.15 is 143.75 and
    // becomes 143.
    const Case cases[] = {
        {"main expert position: x 1.2", eChPosition::FW, 1, 150},
        {"another expert position: x 1.15", eChPosition::FW, 0, 143},
        {"no expert position: x 1", eChPosition::FW, 2, 125},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        card->CheckPositionBonus(c.line, c.idx);
        EXPECT_EQ(card->get_Attack(), c.attack);
    }
    EXPECT_EQ(card->get_SwiftChance(), card->get_SwiftChanceOrigin());

    // An effect that two missions give counts once.
    world.AddEffect(eCnEffect::AFF, 1, 0.2f);
    // The loop above ended on the place without a bonus, so Attack is back at 125 here. The second
    // AFF call changes nothing: 125 x 1.2 is 150, while counting 0.2 twice would give 175.
    card->AddChainEff(eCnEffect::AFF);
    card->AddChainEff(eCnEffect::AFF);
    card->AddChainEff(eCnEffect::FRI); // no row: nothing
    EXPECT_EQ(card->get_ChainEffList()->get_Count(), 1);
    EXPECT_EQ(card->get_ChainEffBonusInfo()->get_ATK(), 0.2f);
    EXPECT_EQ(card->get_Attack(), 150);
    card->ResetChainEff();
    EXPECT_EQ(card->get_Attack(), 125);
}

// Each capacity here comes from the four stats together, and a null card counts as 0. The priority
// is compared exactly, so reordering the float operations behind it can fail this test even when
// the formula stays the same.
TEST_F(CardInstanceTest, DeployPriorityWeighsCapacityByCostAndValue)
{
    world.AddCharacter(4001, 4, 10, 50, 1.0f);
    InvenCard* card = CardTestWorld::UserCard(CardTestWorld::Record(40, 4001, 60, 0));
    ASSERT_EQ(UIUtil::GetCardCapacity(card), 200);
    EXPECT_EQ(UIUtil::GetCardCapacity(nullptr), 0);
    EXPECT_EQ(card->get_DeployPriority(), 26.1538467f);
}

// A link counts when its mission is completed and its partner is found on the team, among the
// opponents or as the friend card. The same effect from two links counts once. The test runs one
// card arrangement through different combinations of these sources.
TEST_F(CardInstanceTest, ChainMissionsCountByWhereTheirPartnersStand)
{
    // Card 6001 (chain 60) with partners 6002 (chain 61, on the team), 6003 (62, an opponent) and
    // 6004 (63, the friend card).
    const int32_t chainOf[] = {60, 61, 62, 63};
    for (int32_t i = 0; i < 4; ++i)
        world.AddCharacter(6001 + i, 3, 100, 300, 1.0f)->set_Ch_Chain_Id(chainOf[i]);
    world.AddEffect(eCnEffect::AFF, 1, 0.1f);
    world.AddEffect(eCnEffect::FOE, 3, 0.2f);
    // The RIV value is larger than the other two together, so if the uncompleted link slipped in,
    // the expected 0.1 and 0.3 would be clearly missed.
    world.AddEffect(eCnEffect::RIV, 1, 0.4f);
    CharacterCh* chain = world.AddChain(60);
    struct Link
    {
        int32_t partner;
        eCnEffect effect;
    };
    // The array index is the mission number. Partner 61 is also written behind the 0 in each list:
    // if reading went past the 0, the FOE link would count through the team partner and the second
    // case would give 0.3 instead of 0.1.
    const Link links[] = {{61, eCnEffect::AFF}, {62, eCnEffect::FOE}, {63, eCnEffect::AFF}, {61, eCnEffect::RIV}};
    for (uintptr_t i = 0; i < 4; ++i)
    {
        // A 0 partner ends the list: the 61 behind it never counts.
        (*chain->GetMissionInfo(static_cast<int32_t>(i))->get_Characters())[0] = links[i].partner;
        (*chain->GetMissionInfo(static_cast<int32_t>(i))->get_Characters())[2] = 61;
        chain->GetMissionInfo(static_cast<int32_t>(i))->set_Effect(links[i].effect);
    }
    brask::Array<bool>* done = brask::Array<bool>::New(8);
    (*done)[0] = (*done)[1] = (*done)[2] = true; // the RIV link is not completed
    // The completed flags are stored by character id and not by card handle, so cards 1 and 5,
    // both of character 6001, share them.
    CharChainManager::get_Instance()->SetData(6001, done);

    Inventory& held = PlayerState::Instance().inventory;
    held.AddCard(InvenCard::New(CardTestWorld::Record(1, 6001, 1, 0), eINVENCARD_OWN::USER));
    held.AddCard(InvenCard::New(CardTestWorld::Record(2, 6002, 1, 0), eINVENCARD_OWN::USER));
    // A second card of character 6001 that is not put in the line-up. It separates being on the
    // team from having the right character.
    held.AddCard(InvenCard::New(CardTestWorld::Record(5, 6001, 1, 0), eINVENCARD_OWN::USER));
    TeamFormation team;
    team.SetCard(HeldCard(1), eChPosition::FW, 0);
    team.SetCard(HeldCard(2), eChPosition::FW, 1);
    // The friend card and the opponent have handle 0 and are not added to the inventory, so they
    // take part only through the arguments passed below.
    InvenCard* friendCard = CardTestWorld::UserCard(CardTestWorld::Record(0, 6004, 1, 0));
    InvenCard::CardList* enemies = InvenCard::CardList::New();
    enemies->Add(CardTestWorld::UserCard(CardTestWorld::Record(0, 6003, 1, 0)));

    struct Case
    {
        const char* name;
        int64_t card;
        bool withFriend, withEnemies, flaggedOnTeam;
        int32_t effects;
        float atk;
    };
    const Case cases[] = {
        {"team partner, opponent and friend: AFF once and FOE", 1, true, true, false, 2, 0.3f},
        {"team partner only: AFF", 1, false, false, false, 1, 0.1f},
        {"an opponent counts through the second condition", 1, false, true, false, 2, 0.3f},
        {"a card off the team gets nothing", 5, true, true, false, 0, 0.0f},
        {"unless it is said to be on the team", 5, true, true, true, 2, 0.3f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        InvenCard* card = held.GetCard(c.card);
        // The call replaces the earlier result instead of adding to it: the count goes from 2 in
        // the first case to 1 in the second on the same card.
        card->CalcChainEff(&team, c.withFriend ? friendCard : nullptr, c.withEnemies ? enemies : nullptr,
                           c.flaggedOnTeam, false);
        EXPECT_EQ(card->get_ChainEffList()->get_Count(), c.effects);
        // The exact comparison holds in single precision, where 0.1f + 0.2f rounds to the same
        // float as 0.3f. A total kept in double would not match.
        EXPECT_EQ(card->get_ChainEffBonusInfo()->get_ATK(), c.atk);
    }
}

TEST_F(CardInstanceTest, ChainLinkWithoutEffectRowCountsNothing)
{
    // A completed FRI link whose effect has no row in the design tables: the card's stats are still
    // computed (the team view opens) and the link adds nothing, while the AFF link beside it counts.
    world.AddCharacter(6101, 3, 100, 300, 1.0f)->set_Ch_Chain_Id(70);
    world.AddCharacter(6102, 3, 100, 300, 1.0f)->set_Ch_Chain_Id(71);
    world.AddEffect(eCnEffect::AFF, 1, 0.1f);
    CharacterCh* chain = world.AddChain(70);
    // FRI comes first on purpose of the check below: the AFF link at index 1 must still be counted
    // after an effect without a row.
    const eCnEffect effects[] = {eCnEffect::FRI, eCnEffect::AFF};
    for (int32_t i = 0; i < 2; ++i)
    {
        (*chain->GetMissionInfo(i)->get_Characters())[0] = 71;
        chain->GetMissionInfo(i)->set_Effect(effects[i]);
    }
    brask::Array<bool>* done = brask::Array<bool>::New(8);
    (*done)[0] = (*done)[1] = true;
    CharChainManager::get_Instance()->SetData(6101, done);

    Inventory& held = PlayerState::Instance().inventory;
    held.AddCard(InvenCard::New(CardTestWorld::Record(1, 6101, 1, 0), eINVENCARD_OWN::USER));
    held.AddCard(InvenCard::New(CardTestWorld::Record(2, 6102, 1, 0), eINVENCARD_OWN::USER));
    TeamFormation team;
    team.SetCard(HeldCard(1), eChPosition::FW, 0);
    team.SetCard(HeldCard(2), eChPosition::FW, 1);
    InvenCard* card = held.GetCard(1);
    EXPECT_NO_THROW(card->CalcChainEff(&team, nullptr, nullptr, false, false));
    // One entry, although two links are completed: an effect without a row is left out of the list
    // too, not just out of the bonus.
    EXPECT_EQ(card->get_ChainEffList()->get_Count(), 1);
    EXPECT_FLOAT_EQ(card->get_ChainEffBonusInfo()->get_ATK(), 0.1f);
}

// Follows two special skins through stats, clovers, name and sound. Stats depend on whether the
// player holds the card, while the look depends on whose card it is.
TEST_F(CardInstanceTest, SkinsAddStatsAndCloversToHeldCards)
{
    Character* row = world.AddCharacter(7001, 6, 100, 100, 1.0f);
    row->set_Ch_Name_ID(brask::String::New("ch_name_7001"));
    row->set_Ch_Sound_ID(70);
    row->set_Ch_Skin1(801);
    row->set_Ch_Skin2(802);
    world.AddSkin(801, 7001, 5, 2);
    world.AddSkin(802, 7001, 7, 3)->set_skinName_id(brask::String::New("skin_name_802"));
    TableHolders::GetCharacterSkin(802)->set_sound_id(82);
    brask::Array<bool>* open = brask::Array<bool>::New(3);
    (*open)[0] = (*open)[1] = true;
    // The second number is the worn special skin, counted from 1, so 2 means skin 802. The flags
    // count from 0, so entries 0 and 1 open skins 801 and 802.
    CharSkinManager::get_Instance()->SetInfo(7001, EquipedSkinInfo::New(1, 2, open));

    BasicCard record = CardTestWorld::Record(70, 7001, 1, 0);
    // With the luck of both open skins, 2 + 3, the sum is 101, just over the limit of 99.
    record.iClover = 96;
    Inventory& held = PlayerState::Instance().inventory;
    held.AddCard(InvenCard::New(record, eINVENCARD_OWN::USER));
    InvenCard* mine = held.GetCard(70);
    InvenCard* notHeld = CardTestWorld::UserCard(CardTestWorld::Record(71, 7001, 1, 0));
    BasicCardEx rivalRecord{};
    rivalRecord.basic_card = CardTestWorld::Record(72, 7001, 1, 0);
    rivalRecord.special_skin_equip = 1;
    InvenCard* rival = InvenCard::New(rivalRecord, eINVENCARD_OWN::RIVAL);

    // The worn open skin (802) adds its status to each stat; every open skin adds its luck.
    EXPECT_EQ(mine->get_IncStatBySkin(), 7);
    EXPECT_EQ(mine->get_POW(), 107);
    EXPECT_EQ(mine->get_CloverCntWithSkinInc(), 99) << "96 + 5, capped";
    // The card has the same character and owner as the held one but is not in the inventory, so it
    // gets no skin bonus and POW stays at 100.
    EXPECT_EQ(notHeld->get_IncStatBySkin(), 0);
    EXPECT_EQ(notHeld->get_POW(), 100);

    // The player's cards wear what the skin record says; another player's what it was sent.
    EXPECT_EQ(notHeld->get_EquipSpecialSkinIdx(), 2);
    EXPECT_EQ(notHeld->get_EquipedSpecialSkin(), TableHolders::GetCharacterSkin(802));
    EXPECT_EQ(notHeld->get_CharName()->ToUTF8(), "skin_name_802");
    EXPECT_EQ(notHeld->get_SoundID(), 82);
    EXPECT_EQ(rival->get_EquipSpecialSkinIdx(), 1);
    EXPECT_EQ(rival->get_EquipedSpecialSkin(), TableHolders::GetCharacterSkin(801));
    // 0 means no special skin, and the name and sound then come from the character row again.
    rival->set_EquipSpecialSkinIdx(0);
    EXPECT_EQ(rival->get_EquipedSpecialSkin(), nullptr);
    EXPECT_EQ(rival->get_CharName()->ToUTF8(), "ch_name_7001");
    EXPECT_EQ(rival->get_SoundID(), 70);
}

// Goes from a draw record to skills, upgrades and the extra card. A draw carries no level,
// experience or skill level, so the card starts at level 1 with no experience and no limit break.
TEST_F(CardInstanceTest, DrawnCardsSkillsAndUpgrades)
{
    Character* row = world.AddCharacter(8001, 3, 100, 300, 1.0f);
    row->set_Skill_Main_ID(90);
    row->set_Skill_Talant_ID1(91);
    row->set_Skill_Ace_ID(92);
    Skill* main = world.AddSkill(90, 1.0f, 0.0f, 0.0f);
    Skill* talent = world.AddSkill(91, 1.0f, 0.0f, 0.0f);
    Skill* ace = world.AddSkill(92, 1.0f, 0.0f, 0.0f);
    world.AddSkill(93, 1.0f, 0.0f, 0.0f);

    BasicGacha drawn{};
    drawn.card_id = 8001;
    drawn.card_sid = 555;
    drawn.iPOWplusCnt = 3;
    drawn.iSPDplusCnt = 31;
    drawn.iClover = 12;
    InvenCard* card = InvenCard::New(drawn);
    // The card_sid of the draw, 555, does not become the card's handle.
    EXPECT_EQ(card->get_Handle(), 0);
    EXPECT_EQ(card->get_Lv(), 1);
    EXPECT_EQ(card->get_Exp(), 0);
    EXPECT_EQ(card->get_LimitBreakCnt(), 0);
    // The plus limit applies to drawn cards as well: SPD arrives as 31 and is kept as 30.
    EXPECT_EQ(card->PlusCnt(), (std::array<uint16_t, 4>{3, 0, 0, 30}));
    EXPECT_EQ(card->get_CloverCnt(), 12);
    EXPECT_EQ(card->PassiveLv(), (std::array<uint8_t, 4>{1, 0, 0, 0}));
    EXPECT_FALSE(card->get_HasVornStone());

    EXPECT_EQ(card->get_ActiveSkill(), main);
    EXPECT_EQ(card->get_AceSkill(), ace);
    EXPECT_EQ(card->GetSpecializedSkill(1), talent);
    // The row names no second talent, so the entry is valid but empty. Valid entries are 0 to 3,
    // and index 4 throws both when reading a skill and when setting a level.
    EXPECT_EQ(card->GetSpecializedSkill(2), nullptr);
    EXPECT_EQ(card->GetHaveSkill(90), main);
    EXPECT_EQ(card->GetHaveSkill(91), talent);
    EXPECT_EQ(card->GetHaveSkill(93), nullptr) << "a skill the card lacks";
    EXPECT_EQ(card->GetHaveSkill(94), nullptr) << "no such skill";
    EXPECT_THROW(card->GetSpecializedSkill(4), brask::ScriptException);
    EXPECT_THROW(card->SetSpecializeLv(4, 1), brask::ScriptException);
    EXPECT_THROW(card->GetVornStone(-1), brask::ScriptException);

    // Grade 3 may be upgraded; three upgrades reach grade 6, which may not.
    EXPECT_TRUE(card->get_IsUpgradable());
    card->set_UpgradedValueCnt(3);
    EXPECT_FALSE(card->get_IsUpgradable());
    // Each grade is worth ten levels: 3 + 3 upgrades gives 60, while the default cap stays at the
    // 30 of the row's own grade.
    EXPECT_EQ(card->get_CurMaxLv(), 60);
    EXPECT_EQ(card->get_DefaultMaxLv(), 30);
    EXPECT_TRUE(card->get_IsLastVSSlotOpen());
    EXPECT_EQ(card->get_POWOrigin(), NumValCalculator::CalcPOW(1, row, 3));

    // The extra card of a position: its id, level 1 and experience 1, no limit break.
    InvenCard* extra = InvenCard::New();
    // The row has to exist before SetExtra picks the card. Without an element the id for DF is
    // 10500 + 3.
    world.AddCharacter(10503, 1, 10, 20, 1.0f, eChPosition::DF);
    extra->SetExtra(eChPosition::DF);
    EXPECT_EQ(extra->get_ID(), 10503);
    EXPECT_EQ(extra->get_Lv(), 1);
    EXPECT_EQ(extra->get_Exp(), 1);
    EXPECT_EQ(InvenCardExt::GetPositionSafe(extra), eChPosition::DF);
    EXPECT_EQ(InvenCardExt::GetPositionSafe(nullptr), eChPosition::NONE);
    EXPECT_EQ(InvenCardExt::GetHandleSafe(nullptr), 0);
}

// Fixes the wire layout: fields follow each other without padding, low byte first. For example
// 0x41, 0x1f is 0x1f41, which is 8001.
TEST_F(CardInstanceTest, DrawnAndAllStarRecordsReadFromHandAssembledBytes)
{
    // A drawn card: card_id, card_sid, isnewcard, four plus counts and the clovers: 23 bytes.
    const uint8_t gacha[] = {0x41, 0x1f, 0, 0,              // card_id 8001
                             0x2b, 0x02, 0, 0, 0, 0, 0,  0, // card_sid 555
                             1,                             // isnewcard
                             3,    0,    0, 0, 0, 0, 31, 0, // POW 3, TEC 0, PHY 0, SPD 31
                             12,   0};                      // iClover 12
    // The size is asserted before the conversion, so a changed layout stops the test here instead
    // of giving misleading field values.
    ASSERT_EQ(sizeof(gacha), static_cast<size_t>(BasicGacha::kPackedSize));
    const BasicGacha drawn = CNetConverter::ByteArrayToObject<BasicGacha>(gacha, sizeof(gacha), 0);
    EXPECT_EQ(drawn.card_id, 8001);
    EXPECT_EQ(drawn.card_sid, 555);
    EXPECT_EQ(drawn.isnewcard, 1);
    // The record still holds 31. The limit of 30 is applied when a card is built from it, not
    // while the bytes are read.
    EXPECT_EQ(drawn.iSPDplusCnt, 31);
    EXPECT_EQ(drawn.iClover, 12);

    // An all-star slot: position, status, four specialize levels, card id, user, level, owner
    // mark, a 40-byte nickname and four plus counts: 65 bytes.
    std::vector<uint8_t> slot = {4, 2, 1, 2, 3, 0, 0x41, 0x1f, 0, 0, 9, 0, 0, 0, 25, 0, 1};
    const std::string nick = "Kim";
    // The name field has a fixed width, so the 37 bytes behind the three letters are filled with
    // zeros to keep the plus counts at their offsets.
    for (size_t i = 0; i < 40; ++i)
        slot.push_back(i < nick.size() ? static_cast<uint8_t>(nick[i]) : 0);
    for (uint8_t plus : {5, 6, 7, 8})
    {
        slot.push_back(plus);
        slot.push_back(0);
    }
    ASSERT_EQ(slot.size(), static_cast<size_t>(BasicAllStarSlotInfo::kPackedSize));
    const BasicAllStarSlotInfo info =
        CNetConverter::ByteArrayToObject<BasicAllStarSlotInfo>(slot.data(), slot.size(), 0);
    EXPECT_EQ(info.joined_pos, 4);
    EXPECT_EQ(info.joined_status, 2);
    EXPECT_EQ(info.passive_lv[2], 3);
    EXPECT_EQ(info.card_id, 8001);
    EXPECT_EQ(info.user_handle, 9);
    EXPECT_EQ(info.card_lv, 25);
    EXPECT_EQ(info.is_owner_card, 1);
    EXPECT_EQ(info.nickname.bytes[0], 'K');
    EXPECT_EQ((std::vector<uint16_t>{info.iPOWplusCnt, info.iTECplusCnt, info.iPHYplusCnt, info.iSPDplusCnt}),
              (std::vector<uint16_t>{5, 6, 7, 8}));
}

// Puts a manager with four talent effects in the SP slot and checks what each one changes. Only a
// card in the player's inventory gets the stat bonus, and prices and experience take the manager
// into account only when asked.
TEST_F(CardInstanceTest, ManagerTalentsRaiseStatsPricesAndExperience)
{
    world.AddCharacter(3001, 6, 100, 100, 1.0f);
    Character* manager = world.AddCharacter(5101, 3, 10, 20, 1.0f, eChPosition::SP);
    manager->set_Skill_Talant_ID1(95);
    Skill* talent = world.AddSkill(95, 4.0f, 0.0f, 0.0f);
    talent->set_Sk_Effect1(static_cast<int32_t>(eSKEFFECT::SK_Eff_IncAllPow));
    const std::pair<eSKEFFECT, float> more[] = {{eSKEFFECT::SK_Eff_IncSellGoldPrice, 50.0f},
                                                {eSKEFFECT::SK_Eff_DecEnchantPrice, 20.0f},
                                                {eSKEFFECT::SK_Eff_IncEnchantExp, 10.0f}};
    for (size_t i = 0; i < 3; ++i)
    {
        (*talent->get_SkEffectInfoList())[i + 1]->set_Sk_Effect(static_cast<int32_t>(more[i].first));
        (*talent->get_SkEffectInfoList())[i + 1]->set_Sk_Effect_Value(more[i].second);
    }
    Character* material = world.AddCharacter(2001, 3, 10, 20, 1.0f);
    material->set_Ch_Price(1000);
    material->set_Ch_Base_Exp(40);

    Inventory& held = PlayerState::Instance().inventory;
    held.AddCard(InvenCard::New(CardTestWorld::Record(50, 5101, 1, 0), eINVENCARD_OWN::USER));
    held.AddCard(InvenCard::New(CardTestWorld::Record(51, 3001, 1, 0), eINVENCARD_OWN::USER));
    held.AddCard(InvenCard::New(CardTestWorld::Record(52, 2001, 4, 30), eINVENCARD_OWN::USER));
    // The slot names its card by handle, so card 50 is added to the inventory beforehand.
    PlayerState::Instance().managers.SetSlot(eChPosition::SP, eManagerType::MAIN, 50);
    InvenCard* mine = held.GetCard(51);
    InvenCard* notHeld = CardTestWorld::UserCard(CardTestWorld::Record(53, 3001, 1, 0));

    EXPECT_EQ(mine->get_IncPOWByManager(), 4);
    EXPECT_EQ(mine->get_POW(), 104);
    EXPECT_EQ(mine->get_IncPOWByOutside(), 4);
    EXPECT_EQ(notHeld->get_POW(), 100) << "a card the player does not hold";
    struct Case
    {
        const char* name;
        int32_t without, with;
        std::function<int32_t(bool)> price;
    };
    // The manager stays in the slot for both calls, so the flag alone makes the difference: 1000 x
    // 1.5 = 1500, 1200 x 0.8 = 960 and 330 x 1.1 = 363.
    const Case cases[] = {
        {"sale price + 50 %", 1000, 1500, [&](bool m) { return NumValCalculator::CalcGoldPrice(1, material, 3, m); }},
        {"enchant price - 20 %", 1200, 960,
         [&](bool m) { return NumValCalculator::CalcEnchantPrice(12, material, m); }},
        {"enchant experience + 10 %", 330, 363,
         [&](bool m) { return NumValCalculator::CalcEnchantExp(held.GetCard(52), false, m); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.price(false), c.without);
        EXPECT_EQ(c.price(true), c.with);
    }
}
