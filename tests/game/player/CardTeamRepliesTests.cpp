// Card, team and manager replies applied to the held cards, the line-ups and the manager slots,
// from frames built byte by byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/core/NeighbourServices.h"
#include "game/core/OptionManager.h"
#include "game/player/CardTeamReplies.h"
#include "game/player/ServerLink.h"
#include "tests/Support/PlayerCardWorld.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/LoginAnswerFrames.h"

using namespace game;

namespace
{
// The replies work partly on shared state such as the player's cards, the preferences and the
// support card, so the fixture clears it on both sides of each test. Nothing carries over to the
// next test or to another suite in the same program.
class CardTeamRepliesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    // The current team comes from the per-user preferences.
    void SetUp() override
    {
        ResetPrefs();
        player_world::Reset();
    }
    void TearDown() override
    {
        ResetPrefs();
        player_world::Reset();
    }
    // Deleting the stored values is not enough on its own: the option singleton and the services
    // are reset with them, so later reads start from the cleared preferences. One test also calls
    // this between its cases.
    static void ResetPrefs()
    {
        ::PlayerPrefs::DeleteAll();
        Singleton<OptionManager>::ResetForTests();
        services::ResetForTests();
    }
};

// Sends the record through the real converter instead of filling a BasicCard by hand. The builder
// puts a 6-byte message header in front, so reading starts at offset 6.
BasicCard CardRecord(const CardBytes& c)
{
    FrameBuilder b(0);
    c.AppendTo(b);
    const std::vector<uint8_t> bytes = b.Finish();
    return CNetConverter::ByteArrayToObject<BasicCard>(bytes.data(), bytes.size(), 6);
}

// Builds a card reply. The type in front of the record selects the action: 0 adds, 1 overwrites
// and 2 removes.
std::vector<uint8_t> CardFrame(int32_t type, const CardBytes& c)
{
    FrameBuilder b(8);
    b.I32(type);
    c.AppendTo(b);
    return b.Finish();
}
} // namespace

// Checks that each field of the record reaches its accessor and that the counts are limited on the
// way. Limit breaks are the skill level minus one, so 3 gives 2.
TEST_F(CardTeamRepliesTest, CardRecordsAreClampedAndReadField)
{
    struct Case
    {
        const char* name;
        uint16_t plus;
        uint16_t clover;
        uint16_t skillLv;
        uint16_t expectedPlus;
        uint16_t expectedClover;
        int32_t expectedLimitBreaks;
    };
    const Case cases[] = {
        {"over the limits", 45, 150, 3, 30, 99, 2},
        {"at the limits", 30, 99, 1, 30, 99, 0},
        {"below the limits", 7, 12, 2, 7, 12, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CardBytes bytes;
        bytes.handle = 77;
        bytes.id = 1201;
        bytes.lv = 12;
        bytes.exp = 340;
        bytes.skillLv = c.skillLv;
        bytes.specialEnchant = 2;
        bytes.overdrive = 1;
        // All four counts get the same value, so the loop below would notice if one of them missed
        // the limit of 30.
        bytes.plus = {c.plus, c.plus, c.plus, c.plus};
        bytes.clover = c.clover;
        bytes.favorite = 1;
        bytes.passive = {3, 2, 0, 1};
        // The empty places matter: stones 901 and 905 must stay in slots 1 and 4 and not move up.
        bytes.stones = {0, 901, 0, 0, 905};
        const InvenCard card(CardRecord(bytes), eINVENCARD_OWN::USER);
        EXPECT_EQ(card.Handle(), 77);
        EXPECT_EQ(card.Id(), 1201);
        EXPECT_EQ(card.Lv(), 12);
        EXPECT_EQ(card.Exp(), 340);
        for (uint16_t p : card.PlusCnt())
            EXPECT_EQ(p, c.expectedPlus);
        EXPECT_EQ(card.Clover(), c.expectedClover);
        EXPECT_EQ(card.LimitBreakCnt(), c.expectedLimitBreaks);
        EXPECT_EQ(card.UpgradedValueCnt(), 2);
        EXPECT_EQ(card.LevelBreakCnt(), 1);
        EXPECT_TRUE(card.Favorite());
        EXPECT_EQ(card.PassiveLv(), (std::array<uint8_t, 4>{3, 2, 0, 1}));
        EXPECT_EQ(card.StoneHandles(), (std::array<int64_t, 5>{0, 901, 0, 0, 905}));
    }
}

// The player's own cards name their stones by handle, but the stones of another player's card
// arrive in full behind the record. The card therefore keeps no handles and offers the stones
// through Stones().
TEST_F(CardTeamRepliesTest, AnotherPlayersCardTakesItsStonesByValue)
{
    FrameBuilder b(0);
    CardBytes card;
    card.handle = 5;
    card.id = 1100;
    card.stones = {41, 42, 43, 44, 45}; // ignored for another player's card
    card.AppendTo(b);
    b.U8(6).U8(2).U8(0);
    for (int slot = 0; slot < 5; ++slot)
    {
        // One stone takes 4 bytes for the id, 1 for the level and 5 x 4 each for option ids and
        // values, 45 in all. Only slot 1 is filled, so a shift by one field or slot would show.
        b.I32(slot == 1 ? 3001 : 0).U8(slot == 1 ? 4 : 0);
        for (int i = 0; i < 5; ++i)
            b.I32(slot == 1 && i == 0 ? 17 : 0);
        for (int i = 0; i < 5; ++i)
            b.I32(slot == 1 && i == 0 ? 250 : 0);
    }
    const std::vector<uint8_t> bytes = b.Finish();
    // The body is an 81-byte card record, 3 single bytes and 5 x 45 bytes of stones, 309 in all,
    // behind the 6-byte header.
    ASSERT_EQ(bytes.size(), 6u + 309u);
    const BasicCardEx ex = CNetConverter::ByteArrayToObject<BasicCardEx>(bytes.data(), bytes.size(), 6);
    const InvenCard rival(ex, eINVENCARD_OWN::RIVAL);
    EXPECT_EQ(rival.Owner(), eINVENCARD_OWN::RIVAL);
    EXPECT_EQ(rival.RivalLove(), 6);
    EXPECT_EQ(rival.BasicSkinEquip(), 2);
    EXPECT_EQ(rival.StoneHandles(), (std::array<int64_t, 5>{}));
    ASSERT_EQ(rival.Stones().size(), 5u);
    EXPECT_EQ(rival.Stones()[0].iItemID, 0);
    EXPECT_EQ(rival.Stones()[1].iItemID, 3001);
    EXPECT_EQ(rival.Stones()[1].iItemLevel, 4);
    EXPECT_EQ(rival.Stones()[1].iItemOptionID[0], 17);
    EXPECT_EQ(rival.Stones()[1].iItemOptionValue[0], 250);
}

// Adding is the one action that accepts an unknown handle. Overwriting or removing a card that is
// not held returns false and leaves the inventory as it was, as does an unknown type.
TEST_F(CardTeamRepliesTest, CardRepliesChangeOnlyCardsTheClientHolds)
{
    struct Case
    {
        const char* name;
        int32_t type;
        int64_t handle;
        bool changed;
        size_t cardsAfter;
        int32_t lvOfHeld; // level of card 10 afterwards, 0 when gone
    };
    // The inventory holds card 10 at level 5 with one stone.
    const Case cases[] = {
        {"add a new card", 0, 11, true, 2, 5},
        {"overwrite a held card", 1, 10, true, 1, 40},
        {"overwrite a card not held", 1, 12, false, 1, 5},
        {"remove a held card", 2, 10, true, 0, 0},
        {"remove a card not held", 2, 12, false, 1, 5},
        {"type 3 is ignored", 3, 10, false, 1, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Inventory inventory;
        CardBytes held;
        held.handle = 10;
        held.lv = 5;
        held.stones = {0, 0, 777, 0, 0};
        // The inventory is still empty, and here UpdateCard puts the card in as a new one. Each
        // case starts again from this single card.
        inventory.UpdateCard(CardRecord(held));
        CardBytes incoming;
        incoming.handle = c.handle;
        incoming.lv = 40;
        ReplyOutcomes out;
        EXPECT_EQ(ApplyCard(*ParseFrame<SC_Card>(CardFrame(c.type, incoming)), inventory, out), c.changed);
        EXPECT_EQ(inventory.Cards().size(), c.cardsAfter);
        const InvenCard* after = inventory.GetCard(10);
        // A missing card is read as level 0, which is what the row for the removed card expects.
        EXPECT_EQ(after ? after->Lv() : 0, c.lvOfHeld);
        if (c.type == 0)
        {
            ASSERT_NE(inventory.GetCard(11), nullptr);
            // A card added by a reply is marked as new.
            EXPECT_TRUE(inventory.GetCard(11)->IsNew());
        }
        if (c.type == 2 && c.changed)
        {
            // The inventory itself takes the card's stones out of the stone inventory.
            EXPECT_TRUE(out.screenCalls.empty());
        }
    }
}

TEST_F(CardTeamRepliesTest, CardListMarksTheInventoryAndResumesOnlyWhenAsked)
{
    for (bool callClient : {false, true})
    {
        SCOPED_TRACE(callClient ? "call_client 1" : "call_client 0");
        Inventory inventory;
        int resumed = 0;
        // The callback stands for code waiting for the list. It runs once and is dropped when the
        // frame asks for it, and otherwise stays registered for a later list.
        inventory.set_OnRecvCardListFunc([&] { ++resumed; });
        CardBytes a, b;
        a.handle = 1;
        b.handle = 2;
        b.clover = 150;
        const std::vector<uint8_t> frame = CardListFrame(callClient, {a, b});
        // The parsed message gives the fixed fields, while the card records follow in the raw
        // bytes, so both are passed.
        ApplyCardList(*ParseFrame<SC_CardList>(frame), frame.data(), frame.size(), inventory);
        EXPECT_TRUE(inventory.IsInit());
        EXPECT_EQ(inventory.Cards().size(), 2u);
        EXPECT_EQ(inventory.GetCard(2)->Clover(), 99);
        EXPECT_EQ(resumed, callClient ? 1 : 0);
        EXPECT_EQ(inventory.HasOnRecvCardListFunc(), !callClient);
    }
}

// The count in a frame is not taken at its word: reading ends where the bytes end.
TEST_F(CardTeamRepliesTest, ACardCountPastTheFrameReadsOnlyTheRecordsPresent)
{
    CardBytes a;
    a.handle = 1;
    std::vector<uint8_t> frame = CardListFrame(false, {a});
    // Bytes 0 to 5 are the header and byte 6 is call_client, so the count starts at byte 7. It is
    // changed after the frame was built, so the length still fits a single record.
    frame[7] = 0xE8; // card_count 1000 (little-endian 0x03E8)
    frame[8] = 0x03;
    Inventory inventory;
    ApplyCardList(*ParseFrame<SC_CardList>(frame), frame.data(), frame.size(), inventory);
    EXPECT_EQ(inventory.Cards().size(), 1u);
}

// The ten handles stand for FW 0 to 2, MF 0 to 2, DF 0 to 2 and the goalkeeper last. The ace is an
// index into the same order, so 4 is the second midfielder, card 202. The line-up is read in and
// written out again to check both directions.
TEST_F(CardTeamRepliesTest, LineUpsFollowTheSlotRuleAndTheAceIndex)
{
    // The line-up refers to cards by handle, so the cards have to be held before the reply is
    // applied.
    for (int64_t h : {101, 102, 103, 201, 202, 203, 301, 302, 303, 401})
        player_world::Hold(h, 1001);
    struct Case
    {
        const char* name;
        int8_t ace;
        int64_t expectedAce; // 0: none
        int8_t expectedIndex;
    };
    // Indexes below 0 or above 9 mean no ace: the handle is 0, and the index is written back as 0.
    const Case cases[] = {{"no ace", -1, 0, 0},
                          {"goalkeeper ace", 9, 401, 9},
                          {"second midfielder", 4, 202, 4},
                          {"index past the slots", 10, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FrameBuilder b(10);
        TeamBytes t;
        t.teamId = 2;
        t.handles = {101, 102, 103, 201, 202, 203, 301, 302, 303, 401};
        t.ace = c.ace;
        t.AppendTo(b);
        const std::vector<uint8_t> frame = b.Finish();
        TeamFormationManager teams;
        ReplyOutcomes out;
        ASSERT_TRUE(ApplyUpdateTeam(*ParseFrame<SC_UpdateTeam>(frame), teams, out));
        // Teams count from 0 on the wire and from 1 in the manager, so team id 2 is formation 3
        // and goes back out as 2.
        TeamFormation* f = teams.GetFormation(3);
        EXPECT_EQ(HandleOf(f->GetCard(eChPosition::FW, 0)), 101);
        EXPECT_EQ(HandleOf(f->GetCard(eChPosition::MF, 1)), 202);
        EXPECT_EQ(HandleOf(f->GetCard(eChPosition::DF, 2)), 303);
        EXPECT_EQ(HandleOf(f->GetCard(eChPosition::GK, 0)), 401);
        EXPECT_EQ(f->GetCard(eChPosition::GK, 1), nullptr);
        EXPECT_EQ(f->get_AceHandle(), c.expectedAce);
        Team written{};
        f->ToServerData(written);
        EXPECT_EQ(written.iTeamId, 2);
        EXPECT_EQ(written.iCardHandle[9], 401);
        EXPECT_EQ(written.iAceIndex, c.expectedIndex);
    }
}

TEST_F(CardTeamRepliesTest, TeamNumbersOutsideOneToFiveChangeNothing)
{
    FrameBuilder b(10);
    TeamBytes t;
    t.teamId = 5; // team 6
    t.AppendTo(b);
    TeamFormationManager teams;
    ReplyOutcomes out;
    EXPECT_FALSE(ApplyUpdateTeam(*ParseFrame<SC_UpdateTeam>(b.Finish()), teams, out));
    // The refused team does not leave an empty formation behind either.
    EXPECT_TRUE(teams.FormationList().empty());
}

// The reply sets the main team and the support card and stores the line-ups it contains.
// Formations it does not mention are kept, and the client then asks once for the team ratings.
TEST_F(CardTeamRepliesTest, AllTeamDataSetsMainTeamSupportCardAndAsksForRatings)
{
    struct Case
    {
        const char* name;
        int32_t mainTeamIndex;
        std::vector<TeamBytes> teams;
        int32_t expectedMain;
        size_t expectedFormations; // a formation for team 2 is held before
    };
    TeamBytes team1;
    team1.teamId = 0;
    TeamBytes team7;
    team7.teamId = 6;
    // The main team index counts from 0 and the result from 1, so 2 becomes 3, and -1 falls back
    // to team 1. Of the formations, team 2 is there before and team 5 is created for the support
    // card. Team 1 makes it three when it is sent.
    const Case cases[] = {
        {"main_team_index -1", -1, {team1}, 1, 3},
        {"main_team_index 2", 2, {team1}, 3, 3},
        {"no teams keeps the stored ones", 0, {}, 1, 2},
        {"team 7 is skipped", 1, {team7}, 2, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TeamFormationManager teams;
        teams.GetFormation(2)->SetCard(player_world::Hold(55, 1001), eChPosition::FW, 0);
        player_world::Hold(9001, 1001);
        const std::vector<uint8_t> frame = AllTeamDataFrame(9001, c.mainTeamIndex, c.teams);
        ReplyOutcomes out;
        ApplyAllTeamData(*ParseFrame<SC_AllTeamData>(frame), frame.data(), frame.size(), teams, out);
        EXPECT_EQ(teams.MainTeamIdx(), c.expectedMain);
        // The size is checked before formation 5 is fetched below, because GetFormation creates a
        // formation that does not exist yet and would change the count.
        EXPECT_EQ(teams.FormationList().size(), c.expectedFormations);
        EXPECT_EQ(HandleOf(teams.GetFormation(2)->GetCard(eChPosition::FW, 0)), 55);
        EXPECT_EQ(PVPManager::Instance().get_SupportCardID(), 9001);
        EXPECT_EQ(teams.GetFormation(5)->get_PVPSupportHandle(), 9001);
        EXPECT_EQ(out.sends, (std::vector<ReplyOutcomes::Send>{{MSG_COMMAND::CS_TEAM_ABILITY, 1}}));
    }
}

TEST_F(CardTeamRepliesTest, TeamAbilityWithoutTeamsIsFiveZeros)
{
    TeamFormationManager teams;
    const std::vector<uint8_t> frame = AllTeamDataFrame(0, 0, {});
    ReplyOutcomes out;
    ApplyAllTeamData(*ParseFrame<SC_AllTeamData>(frame), frame.data(), frame.size(), teams, out);
    // Applying the reply can create formations even when it contains no teams, so the list is
    // emptied to test the message without any.
    teams.FormationList().clear();
    CS_TeamAbility* msg = BuildTeamAbility(teams);
    for (int32_t a : msg->ability)
        EXPECT_EQ(a, 0);
    // The 6-byte header and five 4-byte ratings make 26 bytes, so the message keeps its length
    // with no teams.
    EXPECT_EQ(msg->msgBase.size, 26);
}

TEST_F(CardTeamRepliesTest, MainTeamReplyWithAnErrorCodeChangesNothing)
{
    struct Case
    {
        const char* name;
        uint8_t team;
        uint8_t error;
        int32_t expectedMain;
    };
    // Team 3 on the wire is team 4 in the manager. With an error code of 1 the main team stays at
    // the 2 set before.
    const Case cases[] = {{"accepted", 3, 0, 4}, {"refused", 3, 1, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TeamFormationManager teams;
        teams.set_MainTeamIdx(2);
        FrameBuilder b(336);
        b.U8(c.team).U8(c.error);
        ApplyMainTeam(*ParseFrame<SC_MainTeam>(b.Finish()), teams);
        EXPECT_EQ(teams.MainTeamIdx(), c.expectedMain);
    }
}

// The six handles come as SP, TR, CT for the main slots and then in the same order for the sub
// slots. ToServerData has to return exactly that order.
TEST_F(CardTeamRepliesTest, ManagerSlotsKeepTheSixSlotOrderBothWays)
{
    // The rows give each character its manager position, which the cards held below take from
    // their character id.
    player_world::SetCharacters({{5001, 5001, 0, 0, "SP"}, {6001, 6001, 0, 0, "TR"}, {7001, 7001, 0, 0, "CT"}});
    for (int64_t h : {51, 52})
        player_world::Hold(h, 5001);
    for (int64_t h : {61, 62})
        player_world::Hold(h, 6001);
    for (int64_t h : {71, 72})
        player_world::Hold(h, 7001);
    // The clock is stopped before the current time is read, so the charge times can be compared
    // exactly with now plus 30 or 600 seconds.
    player_world::StillClock clock;
    const System::DateTime now = System::DateTime::get_Now();
    const std::vector<uint8_t> frame = UpdateManagerFrame({51, 61, 71, 52, 62, 72}, 30);
    ManagementManager managers;
    ReplyOutcomes out;
    ApplyUpdateManager(*ParseFrame<SC_UpdateManager>(frame), managers, out);
    EXPECT_EQ(HandleOf(managers.GetSlot(eChPosition::SP, eManagerType::MAIN)->SlotCard), 51);
    EXPECT_EQ(HandleOf(managers.GetSlot(eChPosition::CT, eManagerType::MAIN)->SlotCard), 71);
    EXPECT_EQ(HandleOf(managers.GetSlot(eChPosition::TR, eManagerType::SUB)->SlotCard), 62);
    // Charged 30 s after the reply arrived.
    EXPECT_EQ(managers.GetSlot(eChPosition::CT, eManagerType::SUB)->ChargeCompleteTime, now.AddSeconds(30));
    // Field positions have no manager slot, so the lookup gives null and not an empty slot.
    EXPECT_EQ(managers.GetSlot(eChPosition::FW, eManagerType::MAIN), nullptr);
    EXPECT_EQ(managers.ToServerData(), (std::vector<int64_t>{51, 61, 71, 52, 62, 72}));
    EXPECT_EQ(game::CallTexts(out.screenCalls), std::vector<std::string>{"ManagementMain.Refresh"});

    // A used skill restarts the charge of the slot that holds the card.
    FrameBuilder use(28);
    use.I64(62).I32(0).I32(0).U32(600);
    ApplyUseSkill(*ParseFrame<SC_UseSkill>(use.Finish()), managers);
    EXPECT_EQ(managers.GetSlot(eChPosition::TR, eManagerType::SUB)->ChargeCompleteTime, now.AddSeconds(600));
    // The main TR slot holds card 61 and keeps its 30 seconds: the slot is found by the card's
    // handle and not by position alone.
    EXPECT_EQ(managers.GetSlot(eChPosition::TR, eManagerType::MAIN)->ChargeCompleteTime, now.AddSeconds(30));
}

// Reasons 0 to 7 have their own text. 8 and any value outside the table, including -1, end in the
// same text for an unknown failure.
TEST_F(CardTeamRepliesTest, SkillFailuresShowTheirText)
{
    struct Case
    {
        int32_t reason;
        const char* text;
    };
    const Case cases[] = {
        {0, "ui_n_info_req_gold"},        {1, "ui_n_info_req_st"},          {2, "ui_n_info_req_sp"},
        {3, "ui_n_error_exist"},          {4, "ui_n_error_manager"},        {5, "ui_n_error_slot"},
        {6, "ui_n_error_skill"},          {7, "ui_n_error_skill_cooltime"}, {8, "ui_n_error_skill_unknown"},
        {42, "ui_n_error_skill_unknown"}, {-1, "ui_n_error_skill_unknown"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reason);
        FrameBuilder b(29);
        b.I64(1).I32(0).I32(c.reason);
        ReplyOutcomes out;
        ApplyUseSkillFail(*ParseFrame<SC_UseSkillFail>(b.Finish()), out);
        // Asserted so that the first box is not read from an empty list.
        ASSERT_EQ(out.boxes.size(), 1u);
        EXPECT_EQ(out.boxes[0].title, "ui_n_sc_fail_skill");
        EXPECT_EQ(out.boxes[0].text, c.text);
    }
}

TEST_F(CardTeamRepliesTest, TheTeamDataReloadsTheTeamLastChosenForPlay)
{
    struct Case
    {
        const char* name;
        int stored; // 0: nothing stored
        int32_t expected;
    };
    const Case cases[] = {{"nothing stored", 0, 1}, {"team 3", 3, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both cases run within one test, so a value stored by one must be cleared before the
        // next.
        ResetPrefs();
        if (c.stored != 0)
            ::PlayerPrefs::SetInt(
                OptionManager::get_Instance()->GetPlayerPrefsKey(brask::String::New("PlayTeamIdx"))->ToUTF8(),
                c.stored);
        const std::vector<uint8_t> frame = AllTeamDataFrame(0, 0, {});
        TeamFormationManager teams;
        ReplyOutcomes out;
        ApplyAllTeamData(*ParseFrame<SC_AllTeamData>(frame), frame.data(), frame.size(), teams, out);
        EXPECT_EQ(teams.CurTeamIdx(), c.expected);
    }
}

namespace
{
// The connection the saves go through: activated or not, recording what is sent.
bool g_Activated = false;
// The installed callbacks capture nothing, so what they read and record has to live outside the
// test. This list is emptied each time the link is installed.
std::vector<CS_UpdateTeam*> g_Sent;
// Puts two callbacks in place of the connection: one answers whether it is activated, the other
// takes the outgoing messages and reports them as sent.
void InstallRecordingLink()
{
    g_Sent.clear();
    ServerLink::Install([] { return g_Activated; },
                        [](NetMessage* msg, bool bDirect) {
                            EXPECT_FALSE(bDirect);
                            // The cast is valid only as long as line-up saves are the only
                            // messages sent while this link is installed.
                            g_Sent.push_back(static_cast<CS_UpdateTeam*>(msg));
                            return true;
                        });
}
} // namespace

TEST_F(CardTeamRepliesTest, SavingSendsTheGivenLineUpsOnlyWhileActivated)
{
    InstallRecordingLink();
    TeamFormationManager teams;
    teams.GetFormation(2)->SetCard(player_world::Hold(300, 1001), eChPosition::DF, 1);
    // Only team 5 gets a support card, so the two messages below can be told apart by it.
    teams.GetFormation(5)->SetPVPCardData(player_world::Hold(77, 1001)->Handle());

    // Without an activated connection nothing goes out.
    g_Activated = false;
    teams.Save({2, 5});
    EXPECT_TRUE(g_Sent.empty());
    // The support card also stays unset: it changes together with the sending, not when the
    // line-up is edited.
    EXPECT_EQ(PVPManager::Instance().get_SupportCardID(), 0);

    g_Activated = true;
    // One message goes out per existing team number, in the order given.
    teams.Save({2, 5, 9}); // 9 names no team
    ASSERT_EQ(g_Sent.size(), 2u);
    EXPECT_EQ(g_Sent[0]->updated_team.iTeamId, 1);
    EXPECT_EQ(g_Sent[0]->updated_team.iCardHandle[7], 300); // DF index 1: 1 + 3 x 3 - 3
    // Team 2 has no support card, so its message carries 0.
    EXPECT_EQ(g_Sent[0]->support_card_sid, 0);
    EXPECT_EQ(g_Sent[1]->updated_team.iTeamId, 4);
    EXPECT_EQ(g_Sent[1]->support_card_sid, 77);
    EXPECT_EQ(PVPManager::Instance().get_SupportCardID(), 77); // sending team 5 lends its card
    // The link is global and would otherwise keep calling the recording callbacks in later tests.
    ServerLink::Install(nullptr, nullptr);
}
