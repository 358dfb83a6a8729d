// The line-ups over held cards: automatic filling under the cost limit, the ace through slot
// changes, the server's slot numbers, the team statistics and the manager of the five teams.
#include <gc.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/player/TeamFormation.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/PlayerCardWorld.h"
#include "tests/game/core/GameCoreTestSupport.h"

using namespace game;
using namespace player_world;

namespace
{
// Shared ground for the tests below: the scripting runtime starts once for the suite, while cards,
// preferences, options and services are global state that is reset around each test. A test can
// therefore hand out handles from 1 again and must set up its own characters before it holds a
// card.
class TeamFormationTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override
    {
        // Created before the first reset and released after the one in TearDown, so both resets
        // and the whole test body run while it exists.
        quiet = std::make_unique<LogCapture>();
        ResetAll();
        SetFieldPositions();
    }
    void TearDown() override
    {
        // Resetting here as well as in SetUp keeps stored values, such as the current team number,
        // from leaking into tests of other fixtures in the same process.
        ResetAll();
        quiet.reset();
    }
    static void ResetAll()
    {
        Reset();
        ::PlayerPrefs::DeleteAll();
        Singleton<OptionManager>::ResetForTests();
        services::ResetForTests();
    }

    // A team of the given number filled automatically over the cards (held under handles 1, 2,
    // ... in list order) with a cost limit.
    static TeamFormation Deployed(int8_t teamIdx, const std::vector<int32_t>& ids, int32_t costLimit)
    {
        std::vector<InvenCardRef> cards;
        // Handles start at 1 because 0 stands for an empty slot in the expected lists. The list
        // order is also the deploy priority, so handle 1 is the card tried first.
        for (size_t i = 0; i < ids.size(); ++i)
            cards.push_back(Hold(static_cast<int64_t>(i + 1), ids[i]));
        TeamFormation team;
        // The number has to be set before the filling, because AutoDeploy treats team 5
        // differently: it is the one that also gets a support card.
        team.set_TeamIdx(teamIdx);
        team.AutoDeploy(cards, costLimit);
        return team;
    }
    // The handles of every slot in line order: FW 0-2, MF 0-2, DF 0-2, GK, support.
    static std::vector<int64_t> Slots(const TeamFormation& team)
    {
        std::vector<int64_t> handles;
        // The expected lists rely on m_Positions running FW, MF, DF, GK, support. With lines of 3,
        // 3, 3, 1 and 1 slots that gives 11 entries, so entry 4 is the middle midfielder and entry
        // 9 the goalkeeper.
        for (eChPosition pos : TeamFormation::m_Positions)
            for (InvenCardRef card : *team.GetLineInfo(pos))
                handles.push_back(HandleOf(card));
        return handles;
    }

    std::unique_ptr<LogCapture> quiet;
};
} // namespace

// Filling makes two passes. The first gives each card a free slot matching one of its expert
// positions, in their order, and the second puts the cards left waiting into the first empty
// slots. In the second case both strikers want FW 1: handle 1 gets it, handle 2 waits while handle
// 3 takes DF 1, then handle 2 goes to FW 0, for a cost of 5 + 1 + 3 = 9.
TEST_F(TeamFormationTest, AutomaticFillingFollowsPriorityCostAndCharacterNumbers)
{
    // Expert positions name one slot each (SetFieldPositions); a card whose positions are all
    // taken waits for the second pass.
    SetCharacters({
        {101, 101, 5, 0, "FW", {"ST"}},       // forward, cost 5
        {102, 102, 5, 0, "MF", {"CM"}},       // midfielder, cost 5
        {103, 103, 3, 0, "DF", {"CB"}},       // defender, cost 3
        {104, 104, 1, 0, "FW", {"ST"}},       // a second striker, cost 1
        {105, 105, 8, 0, "FW", {"ST"}},       // a costly striker
        {106, 101, 1, 0, "DF", {"LB"}},       // another card of character number 101
        {107, 107, 4, 0, "GK", {"CB", "GK"}}, // a centre back who also keeps goal
        {108, 108, 9, 0, "MF", {"RM"}},       // too expensive after two cards
    });
    struct Case
    {
        const char* name;
        std::vector<int32_t> ids; // in deploy-priority order, held as handles 1, 2, ...
        int32_t costLimit;
        std::vector<int64_t> slots; // FW 0-2, MF 0-2, DF 0-2, GK, support
        // Handle of the expected ace. In these cases it is the first card placed, and 0 when the
        // team stays empty.
        int64_t ace;
        int32_t cost;
    };
    // The limit is inclusive: 5 + 5 reaches 10 and ends the filling, so the cards of cost 1 and 3
    // stay out. In the third case 8 is spent, the card of cost 9 would make 17 and is dropped, and
    // the striker of cost 1 still gets in for a total of 9. In the fourth, card 106 stays out
    // although LB is free, because it shares character number 101 with the card already placed.
    const Case cases[] = {
        {"exact cost limit stops at once: no second pass",
         {101, 102, 104, 103},
         10,
         {0, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0},
         1,
         10},
        {"a card without a free matching slot takes the first empty slot",
         {101, 104, 103},
         20,
         {2, 1, 0, 0, 0, 0, 0, 3, 0, 0, 0},
         1,
         9},
        {"a card too expensive in the first pass is not retried",
         {105, 108, 104},
         10,
         {3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         1,
         9},
        {"no character number twice, in either pass", {101, 106, 104}, 30, {3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 6},
        {"the second expert position is tried after the first",
         {103, 107},
         30,
         {0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0},
         1,
         7},
        {"nothing fits the limit", {108}, 5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case holds its cards under handles from 1 again, so the cards of the case before
        // must go first. The characters were set once outside the loop and serve all the cases.
        PlayerState::ResetForTests();
        TeamFormation team = Deployed(1, c.ids, c.costLimit);
        EXPECT_EQ(Slots(team), c.slots);
        EXPECT_EQ(team.get_AceHandle(), c.ace);
        EXPECT_EQ(team.CalcCurCost(), c.cost);
    }
}

TEST_F(TeamFormationTest, OnlyTeamFiveFillsTheSupportSlotAndFreeOfCost)
{
    // Ten cards with one slot each (cost 1), then a costly striker that only the support slot
    // can take.
    const char* experts[] = {"LWF", "ST", "RWF", "LM", "CM", "RM", "LB", "CB", "RB", "GK"};
    std::vector<CharSpec> specs;
    std::vector<int32_t> ids;
    for (int i = 0; i < 10; ++i)
    {
        // The order of the expert names matches the slot order, so card i lands in slot i and the
        // ten normal slots are full when the eleventh card, handle 11, is reached.
        specs.push_back({200 + i, 200 + i, 1, 0, "FW", {experts[i]}});
        ids.push_back(200 + i);
    }
    specs.push_back({300, 300, 50, 0, "FW", {"ST"}});
    ids.push_back(300);
    SetCharacters(specs);
    struct Case
    {
        int8_t teamIdx;
        int64_t support;
    };
    for (const Case& c : {Case{1, 0}, Case{4, 0}, Case{5, 11}})
    {
        SCOPED_TRACE(c.teamIdx);
        PlayerState::ResetForTests();
        // The limit of 60 leaves room for the striker: 10 + 50 is exactly 60. What keeps it out of
        // teams 1 and 4 is therefore the lack of a slot for it, not its price.
        TeamFormation team = Deployed(c.teamIdx, ids, 60);
        EXPECT_EQ(team.get_PVPSupportHandle(), c.support);
        EXPECT_EQ(team.CalcCurCost(), 10); // the support card costs nothing
        EXPECT_EQ(team.GetValidCardsCount(), c.support != 0 ? 11 : 10);
    }
}

// The ace is tracked both as a card and as a line and index, and the two must stay in step when
// slots change. The first part checks the pair and the server record it produces; the second runs
// one team through a sequence of changes in which each step starts from the result of the step
// before.
TEST_F(TeamFormationTest, TheAceFollowsItsSlot)
{
    SetCharacters({{101, 101, 1, 0, "FW"}, {102, 102, 1, 0, "DF"}, {103, 103, 1, 0, "GK"}, {104, 104, 1, 0, "MF"}});
    InvenCardRef a = Hold(1, 101), b = Hold(2, 102), g = Hold(3, 103), s = Hold(4, 104);
    struct Case
    {
        const char* name;
        eChPosition acePos;
        int aceIdx;
        int8_t serverIdx;
    };
    // Server slots number the lines in a row: FW 0-2, MF 3-5, DF 6-8, GK 9, so defender 2 becomes
    // 6 + 2 = 8. The record has no value for a missing ace: forward 0, no ace and an ace in the
    // support slot are all sent as 0, and a reader of the record cannot tell them apart.
    const Case cases[] = {
        {"defender 2", eChPosition::DF, 2, 8},
        {"goalkeeper", eChPosition::GK, 0, 9},
        {"forward 0", eChPosition::FW, 0, 0},
        {"no ace", eChPosition::NONE, -1, 0},
        {"the support card has no server slot", eChPosition::PVP, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TeamFormation team;
        team.set_TeamIdx(2);
        team.SetCard(a, eChPosition::FW, 0);
        team.SetCard(b, eChPosition::DF, 2);
        team.SetCard(g, eChPosition::GK, 0);
        team.SetCard(s, eChPosition::PVP, 0);
        if (c.acePos != eChPosition::NONE)
            team.set_Ace(team.GetCard(c.acePos, c.aceIdx));
        EXPECT_EQ(team.get_AcePosition(), c.acePos);
        EXPECT_EQ(team.get_AceFormationIdx(), c.aceIdx);
        Team record{};
        team.ToServerData(record);
        // Team numbers start at 1 in the game and at 0 in the record, so team 2 is sent as 1.
        // FromServerData adds the 1 back.
        EXPECT_EQ(record.iTeamId, 1);
        EXPECT_EQ(record.iAceIndex, c.serverIdx);
        EXPECT_EQ(record.iCardHandle[0], 1);
        EXPECT_EQ(record.iCardHandle[8], 2);
        EXPECT_EQ(record.iCardHandle[9], 3);
    }

    TeamFormation team;
    team.SetCard(a, eChPosition::DF, 0);
    team.SetCard(b, eChPosition::DF, 2);
    team.set_Ace(b);
    // Swapping moves the ace with its card.
    team.SwapCard(eChPosition::DF, 0, 2);
    EXPECT_EQ(team.get_Ace(), b);
    EXPECT_EQ(team.get_AceFormationIdx(), 0);
    // A swap that does not touch the ace's slot leaves it.
    team.SwapCard(eChPosition::DF, 1, 2);
    EXPECT_EQ(team.get_AceFormationIdx(), 0);
    // Another card put over the ace's slot clears the ace.
    team.SetCard(g, eChPosition::DF, 0);
    EXPECT_EQ(team.get_Ace(), nullptr);
    EXPECT_EQ(team.get_AcePosition(), eChPosition::NONE);
    EXPECT_EQ(team.get_AceFormationIdx(), -1);
    // A card that is not in the team becomes the ace without a slot.
    team.set_Ace(b);
    EXPECT_EQ(team.get_Ace(), b);
    EXPECT_EQ(team.get_AcePosition(), eChPosition::NONE);
    // A slot outside a line is refused and changes nothing.
    team.SetCard(a, eChPosition::GK, 1);
    team.SetCard(a, eChPosition::SP, 0);
    EXPECT_EQ(team.GetCard(eChPosition::GK, 1), nullptr);
    // The two cards are g at DF 0 and a at DF 1. The ace b is not counted, since it holds no slot.
    EXPECT_EQ(team.GetValidCardsCount(), 2);
}

// A record is applied over whatever the team already holds. Handles are looked up among the held
// cards and an unknown one empties its slot, but an ace index outside 0-9 leaves the earlier ace
// in place instead of clearing it.
TEST_F(TeamFormationTest, ServerRecordsResolveHandlesAndKeepTheAceOnBadIndexes)
{
    SetCharacters({{101, 101, 1, 0, "FW"}});
    // All ten cards are of one character, so loading a record does not apply the rule against
    // repeated character numbers that automatic filling follows. The tens digit of each handle
    // names the line, the units digit the place in it, so 22 is the second midfielder.
    for (int64_t h : {11, 12, 13, 21, 22, 23, 31, 32, 33, 41})
        Hold(h, 101);
    struct Case
    {
        const char* name;
        int8_t aceIndex;
        int64_t expectedAce; // after a first record whose ace is slot 0 (handle 11)
    };
    const Case cases[] = {{"slot 4", 4, 22},
                          {"goalkeeper", 9, 41},
                          {"negative keeps", -1, 11},
                          {"10 keeps", 10, 11},
                          {"127 keeps", 127, 11}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Team record{};
        record.iTeamId = 2;
        const int64_t handles[] = {11, 12, 13, 21, 22, 23, 31, 32, 33, 41};
        std::copy(std::begin(handles), std::end(handles), record.iCardHandle);
        // The first record makes handle 11 the ace, which gives the bad indexes of the second one
        // something to keep. A new team in each case stops an ace from carrying over.
        record.iAceIndex = 0;
        TeamFormation team;
        team.FromServerData(record);
        record.iAceIndex = c.aceIndex;
        record.iCardHandle[8] = 999; // not held: the slot empties
        team.FromServerData(record);
        EXPECT_EQ(team.get_TeamIdx(), 3);
        EXPECT_EQ(team.get_AceHandle(), c.expectedAce);
        EXPECT_EQ(team.GetCard(eChPosition::DF, 2), nullptr);
        EXPECT_EQ(HandleOf(team.GetCard(eChPosition::MF, 1)), 22);
    }

    struct SlotCase
    {
        int serverIdx;
        eChPosition pos;
        int idx;
    };
    const SlotCase slots[] = {{0, eChPosition::FW, 0},
                              {4, eChPosition::MF, 1},
                              {8, eChPosition::DF, 2},
                              {9, eChPosition::GK, 0},
                              {12, eChPosition::NONE, 0}};
    for (const SlotCase& s : slots)
    {
        SCOPED_TRACE(s.serverIdx);
        eChPosition pos;
        int idx;
        // Both results are passed in unset, so the call has to write them for an index out of
        // range too: 12 gives NONE and 0. The way back is checked for real slots alone, as NONE
        // has no server number.
        TeamFormation::ToFormationPosIdxFromServerIdx(s.serverIdx, pos, idx);
        EXPECT_EQ(pos, s.pos);
        EXPECT_EQ(idx, s.idx);
        if (s.pos != eChPosition::NONE)
        {
            EXPECT_EQ(TeamFormation::ToServerIdxFromFormationPosIdx(pos, idx), s.serverIdx);
        }
    }
}

// The support card is left out of the cost but takes part in the value, the element count and the
// search for a character number.
TEST_F(TeamFormationTest, StatisticsOverTheSlots)
{
    SetCharacters({{101, 101, 4, 110, "FW", {}, 0, "fire"},
                   {102, 102, 6, 40, "MF", {}, 0, "wind"},
                   {103, 103, 9, 30, "MF", {}, 0, "fire"}});
    InvenCardRef a = Hold(1, 101), b = Hold(2, 102), s = Hold(3, 103);
    TeamFormation one;
    one.SetCard(a, eChPosition::FW, 1);
    // The sum is divided by all 11 slots, not by the filled ones: a single card of value 110 gives
    // 110 / 11 = 10. Below, 40 + 110 + 30 gives 180 / 11 with three cards.
    EXPECT_EQ(one.CalcTeamCardValue(), 10.0f);

    TeamFormation team;
    team.SetCard(b, eChPosition::MF, 2);
    team.SetCard(a, eChPosition::GK, 0);
    team.SetCard(s, eChPosition::PVP, 0);
    EXPECT_EQ(team.CalcCurCost(), 10); // the support card's 9 is not counted
    EXPECT_EQ(team.CalcTeamCardValue(), 180.0f / 11.0f);
    EXPECT_EQ(team.GetCardCntWithElement(eChElement::fire), 2);
    EXPECT_EQ(team.GetValidCardsCount(), 3);
    EXPECT_TRUE(team.HasSameNumCard(103));
    EXPECT_FALSE(team.HasSameNumCard(104));
    // Without an ace the first filled slot stands in; the support slot comes last.
    EXPECT_EQ(team.GetExceptionAceCard(), b);
    team.SetCard(nullptr, eChPosition::MF, 2);
    team.SetCard(nullptr, eChPosition::GK, 0);
    EXPECT_EQ(team.GetExceptionAceCard(), s);
    EXPECT_EQ(TeamFormation().GetExceptionAceCard(), nullptr);
}

// The five teams are made on demand. Asking for a number outside 1-5 returns null without making
// them, while a search through the teams does make them, even for a null card. The order of the
// first checks matters, since the list has to be seen empty before that search.
TEST_F(TeamFormationTest, TheManagerKeepsFiveTeamsAndTheStoredCurrentTeam)
{
    TeamFormationManager teams;
    EXPECT_EQ(teams.GetFormation(0), nullptr);
    EXPECT_EQ(teams.GetFormation(6), nullptr);
    EXPECT_TRUE(teams.FormationList().empty());
    EXPECT_FALSE(teams.HasCardAtAnyFormation(nullptr));
    EXPECT_EQ(teams.FormationList().size(), 5u); // made empty on the way
    for (const auto& [idx, team] : teams.FormationList())
        EXPECT_EQ(team->get_TeamIdx(), idx);

    struct Case
    {
        const char* name;
        int8_t set;
        bool hasTeam;
    };
    for (const Case& c : {Case{"team 3", 3, true}, Case{"team 7 is stored as it is", 7, false}})
    {
        SCOPED_TRACE(c.name);
        teams.set_CurTeamIdx(c.set);
        // A second manager shares no fields with the first, so it can get the number only from
        // storage. It starts at team 1 until LoadCurTeamIdx is called, and a stored 7 is loaded
        // unchanged, so callers must expect CurTeamFormation to return null.
        TeamFormationManager fresh;
        EXPECT_EQ(fresh.CurTeamIdx(), 1);
        fresh.LoadCurTeamIdx();
        EXPECT_EQ(fresh.CurTeamIdx(), c.set);
        EXPECT_EQ(fresh.CurTeamFormation() != nullptr, c.hasTeam);
    }
}

// Both kinds of card are made for the team without coming from the inventory, so their handle is
// 0. A room card is put in its slot, while a placeholder is only returned.
TEST_F(TeamFormationTest, AllStarRoomCardsAndPlaceholdersAreMadeForTheTeam)
{
    // Placeholder players of each line: 10502 a fire midfielder, 12503 a wind defender.
    SetCharacters({{10502, 10502, 0, 0, "MF"}, {12503, 12503, 0, 0, "DF"}, {4001, 4001, 3, 0, "FW"}});
    struct Case
    {
        const char* name;
        uint8_t joinedPos;
        uint8_t owner;
        eChPosition pos; // NONE: not placed
        int idx;
    };
    // The joined position uses the server's slot numbers: 4 is MF 1 and 9 the goalkeeper. Slot 10
    // is past the last one, so no card is placed and the owner flag must not set an ace either.
    const Case cases[] = {
        {"the owner's card as ace", 4, 1, eChPosition::MF, 1},
        {"a goalkeeper", 9, 0, eChPosition::GK, 0},
        {"slot 10 places nothing", 10, 1, eChPosition::NONE, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BasicAllStarSlotInfo info{};
        info.joined_pos = c.joinedPos;
        info.card_id = 4001;
        info.user_handle = 77;
        info.card_lv = 12;
        info.is_owner_card = c.owner;
        info.iTECplusCnt = 3;
        info.passive_lv[0] = 2;
        TeamFormation team;
        team.SetCardFromBasicAllStarSlotInfo(info);
        if (c.pos == eChPosition::NONE)
        {
            EXPECT_EQ(team.GetValidCardsCount(), 0);
            EXPECT_EQ(team.get_Ace(), nullptr);
            continue;
        }
        InvenCardRef card = team.GetCard(c.pos, c.idx);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->Handle(), 0);
        EXPECT_EQ(card->Id(), 4001);
        EXPECT_EQ(card->Lv(), 12);
        EXPECT_EQ(card->get_UserHandle(), 77);
        EXPECT_EQ(card->PlusCnt()[1], 3);
        EXPECT_EQ(card->GetSpecializeLv(0), 2);
        EXPECT_EQ(team.IsAce(card), c.owner == 1);
    }

    InvenCardRef held = Hold(1, 4001);
    TeamFormation team;
    team.SetCard(held, eChPosition::FW, 0);
    // A filled slot gives back its own card, and the level and element asked for have no effect.
    // They matter for the empty slots below, where the line and element select the placeholder and
    // the level is given to it.
    EXPECT_EQ(team.GetCardExceptionExtra(eChPosition::FW, 0, 30, eChElement::fire), held);
    struct Extra
    {
        eChPosition pos;
        eChElement element;
        int32_t id;
    };
    for (const Extra& e :
         {Extra{eChPosition::MF, eChElement::fire, 10502}, Extra{eChPosition::DF, eChElement::wind, 12503}})
    {
        SCOPED_TRACE(e.id);
        InvenCardRef extra = team.GetCardExceptionExtra(e.pos, 0, 30, e.element);
        ASSERT_NE(extra, nullptr);
        EXPECT_EQ(extra->Handle(), 0);
        EXPECT_EQ(extra->Id(), e.id);
        EXPECT_EQ(extra->Lv(), 30);
        EXPECT_FALSE(team.HasCard(RawOf(extra))); // not placed
    }
}

// The capacity, attack and hit points are plain sums over the filled slots. The support card
// counts in full here, unlike in the cost.
TEST_F(TeamFormationTest, TheTeamsCapacityCountsEverySlotAndTheSupportCard)
{
    const std::string stats = "Ch_MinPOW=\"100\" Ch_MaxPOW=\"500\" Ch_MinTEC=\"80\" Ch_MaxTEC=\"400\" "
                              "Ch_MinPHY=\"60\" Ch_MaxPHY=\"300\" Ch_MinSPD=\"40\" Ch_MaxSPD=\"200\" Ch_Growtype=\"1\"";
    SetCharacters({{101, 101, 1, 0, "FW", {}, 0, "fire", 0, stats}, {102, 102, 1, 0, "MF", {}, 0, "fire", 0, stats}});
    InvenCardRef a = Hold(1, 101), b = Hold(2, 102, 20);
    // Without a capacity above zero the sums below would hold even if no card were counted.
    ASSERT_GT(a->get_Capacity(), 0);
    TeamFormation team;
    team.set_TeamIdx(5);
    EXPECT_EQ(team.CalcTeamCapacity(), 0);
    team.SetCard(a, eChPosition::FW, 2);
    team.SetCard(b, eChPosition::PVP, 0);
    EXPECT_EQ(team.CalcTeamCapacity(), a->get_Capacity() + b->get_Capacity());
    // The static form takes lists of cards directly and has to skip the null entry, giving the
    // same total as the team.
    EXPECT_EQ(TeamFormationManager::GetTeamCapacity({{a, nullptr}, {b}}), a->get_Capacity() + b->get_Capacity());
    EXPECT_EQ(team.CalcTeamAttack(), a->get_Attack() + b->get_Attack());
    EXPECT_EQ(team.CalcTeamHitPoint(), a->get_HitPoint() + b->get_HitPoint());
}

// The bonus depends on the slot a card stands in, not on its own line. The striker at MF 1 gets
// one because that slot is CM, the second of its expert positions; a card outside its positions
// ends up with no bonus object at all.
TEST_F(TeamFormationTest, BeforeAMatchEverySlottedCardTakesTheBonusOfItsSlot)
{
    SetCharacters(
        {{101, 101, 1, 0, "FW", {"ST", "CM"}}, {102, 102, 1, 0, "MF", {"CM"}}, {103, 103, 1, 0, "MF", {"CM"}}});
    InvenCardRef striker = Hold(1, 101), midfielder = Hold(2, 102), support = Hold(3, 103);
    TeamFormation team;
    team.set_TeamIdx(5);
    team.SetCard(striker, eChPosition::MF, 1); // its second expert position
    team.SetCard(midfielder, eChPosition::FW, 0);
    team.SetCard(support, eChPosition::PVP, 0);
    team.CheckAllPositionBonusAndChainEff(nullptr, nullptr, true, true);
    ASSERT_NE(striker->get_PositionBonusInfo(), nullptr);
    EXPECT_EQ(striker->get_PositionBonusInfo()->get_position(), eChExpertPosition::CM);
    EXPECT_EQ(midfielder->get_PositionBonusInfo(), nullptr); // not one of its positions
    EXPECT_EQ(support->get_PositionBonusInfo(), nullptr);    // the support line has no rows
}

// A team holds its own references to cards, so removing one from the inventory does not change the
// team until ReloadFromInven looks the handles up again. Code that runs between the two still sees
// the old card and the old ace.
TEST_F(TeamFormationTest, ReloadAndCopyGoThroughTheInventory)
{
    SetCharacters({{101, 101, 1, 0, "FW"}});
    InvenCardRef a = Hold(1, 101), b = Hold(2, 101), p = Hold(3, 101);
    TeamFormation team;
    team.set_TeamIdx(5);
    team.SetCard(a, eChPosition::FW, 0);
    team.SetCard(b, eChPosition::GK, 0);
    team.SetCard(p, eChPosition::PVP, 0);
    team.set_Ace(b);

    TeamFormation copy;
    copy.Copy(team);
    EXPECT_EQ(copy.get_TeamIdx(), 5);
    EXPECT_EQ(copy.GetCard(eChPosition::FW, 0), a); // the same card objects
    EXPECT_EQ(copy.get_Ace(), b);
    EXPECT_EQ(copy.get_AcePosition(), eChPosition::GK);
    EXPECT_EQ(copy.get_PVPSupportHandle(), 3);

    // A card the inventory no longer holds stays in its slot, alive through a collection, and
    // leaves the slot and the ace at the next reload.
    Forget(2);
    // The card was already taken out of the inventory, and this drops the local reference too, so
    // the slots and aces of the two teams are what is left to keep it alive.
    b = nullptr;
    GC_gcollect();
    ASSERT_NE(team.GetCard(eChPosition::GK, 0), nullptr);
    EXPECT_EQ(team.GetCard(eChPosition::GK, 0)->Handle(), 2);
    EXPECT_EQ(team.get_AceHandle(), 2);
    team.ReloadFromInven();
    EXPECT_EQ(team.GetCard(eChPosition::GK, 0), nullptr);
    EXPECT_EQ(team.get_Ace(), nullptr);
    // Only the missing card goes: the cards still held keep their slots, and a is still the same
    // object after the lookup.
    EXPECT_EQ(team.GetCard(eChPosition::FW, 0), a);
    EXPECT_EQ(team.get_PVPSupportHandle(), 3);
}
