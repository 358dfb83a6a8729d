// The mode-state managers over small tables made in code: the PvP tiers and their names, the
// information request of the selected mode and the opponent queries; the league's bracket, rounds,
// season rewards and opponent team; the arena's opponents, streak and streak bonus; the
// colosseum's friends' ranking, ranks and remaining time.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/player/InvenCard.h"
#include "game/player/MatchTables.h"
#include "game/player/PVPManager.h"
#include "game/player/PlayerState.h"
#include "game/player/PvpModeReplies.h"
#include "game/player/ServerLink.h"
#include "game/player/UserPrefs.h"
#include "game/tables/LeagueTables.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/application/TimeAndRandom.h" // KestoEngine.PlayerPrefs
#include "tests/Support/LogCapture.h"
#include "tests/Support/PlayerCardWorld.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/player/PvpFrames.h"

using namespace game;
using namespace pvp_frames;

namespace
{
// The player's own user handle: SetUp stores it in the assets, so a league slot or friend record
// that carries 4242 is the player's, while one with 1, 7 or 9 is somebody else's.
constexpr int32_t kOwn = 4242;

// The tier table: tier n needs these points.
const int32_t kRequire[7] = {0, 100, 200, 400, 800, 1600, 3200};

// Installs the first count rows of kRequire, with the row index equal to the tier number. The
// count must stay within 0 to 7, the length of kRequire. Zero still installs a list, but an empty
// one, which is the no-table case below.
void SetTiers(int32_t count)
{
    auto* rows = System::Collections::Generic::List<brask::Ref<PvpRewardLink>>::New();
    for (int32_t i = 0; i < count; ++i)
    {
        PvpRewardLink* row = PvpRewardLink::New();
        row->set_Pr_index(i);
        row->set_Pr_require(kRequire[i]);
        row->set_Pr_Base_Score(900 + i);
        rows->Add(row);
    }
    TableHolders::SetPvpRewardLinks(rows);
}

// Bonus rows of the chains given, each with GP = chain and buff 500 + chain; gp 0 gives an empty
// row.
void SetBonuses(const std::vector<std::pair<int32_t, int32_t>>& chainAndGp)
{
    auto* rows = System::Collections::Generic::List<brask::Ref<ArenaBonus>>::New();
    for (const auto& [chain, gp] : chainAndGp)
    {
        ArenaBonus* row = ArenaBonus::New();
        row->set_AB_chain(chain);
        row->set_AB_Bonus_GP(gp);
        // A row without GP also gets no buff, so chain 2 with gp 0 carries neither, while chain 3
        // with gp 30 carries buff 503.
        row->set_AB_Bonus_Buff(gp != 0 ? 500 + chain : 0);
        rows->Add(row);
    }
    TableHolders::SetArenaBonuses(rows);
}

// Turns a null string into the text <null>, so a name function that returns null fails the
// comparison readably, and null stays distinct from an empty string.
std::string Utf8(brask::String* s)
{
    return s != nullptr ? s->ToUTF8() : std::string("<null>");
}

// Final leagues of the Part's stage-8 bracket: 8 for slots 0, 3, 4, 9, 11, 12, 15, 16 elsewhere.
std::vector<uint8_t> Stage8Finals()
{
    // Slots not named below keep 16. Slot 6, the player's slot in most of these tests, is one of
    // them, so only the seven named slots reach the round of 8 by their final league.
    std::vector<uint8_t> f(16, 16);
    for (int i : {0, 3, 4, 9, 11, 12, 15})
        f[static_cast<size_t>(i)] = 8;
    return f;
}

// The tests mostly work on the managers' shared instances, on hooks and on saved preferences,
// which outlive a single test. SetUp and TearDown therefore bring the surroundings back to a known
// state; a test that installs another hook or saves another key needs it undone here as well.
class ModeStates : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override
    {
        player_world::Reset();
        PlayerState::Instance().assets.AssetInfo().UserHandle = kOwn;
        // Saved values would carry over from one test to the next: the colosseum test stores
        // ColosseumRank, and the stage test expects a previous league of 0 before it saves one.
        // PlayerPrefs takes the stored form of a key, so each name first goes through
        // UserPrefs::Key.
        for (const char* key : {"SaveLeagueCompleteEC", "SaveLeagueCompleteFL", "SaveLeagueCompletePS",
                                "SaveLeagueCompleteEMC", "ColosseumRank", "ColosseumEndSeasonDate", "PrevLeague"})
            KestoEngine::PlayerPrefs::DeleteKey(brask::String::New(UserPrefs::Key(key)));
    }
    void TearDown() override
    {
        // Takes out the callbacks a test has put in, so that a later test neither records into
        // another test's vectors nor finds its season rows.
        ServerLink::Install(nullptr, nullptr);
        ServerLink::InstallRegMsgReceiver(nullptr);
        MatchTables::Install(nullptr);
        player_world::Reset();
    }
    LogCapture log;
};

TEST_F(ModeStates, TiersFollowTheTierTable)
{
    SetTiers(7);
    struct Case
    {
        int32_t score;
        ePVPLEAGUE tier;
    };
    // Scores on both sides of a limit: 3200 meets the last row and gives tier 6, while 3199 still
    // lies in the row of 1600, tier 5. 800 meets its row exactly and gives tier 4. A negative
    // score lies below even the first row's 0 and still gets the lowest tier, and a score far
    // above the table gets the top one.
    const Case cases[] = {
        {3200, ePVPLEAGUE::GALAXY},    {3199, ePVPLEAGUE::CHAMPIONS}, {100, ePVPLEAGUE::SILVER},
        {99, ePVPLEAGUE::BRONZE},      {0, ePVPLEAGUE::BRONZE},       {-40, ePVPLEAGUE::BRONZE},
        {1000000, ePVPLEAGUE::GALAXY}, {800, ePVPLEAGUE::DIAMOND},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(PVPManager::GetLeague(c.score), c.tier);
        // The row of a score is the row of its tier.
        PvpRewardLink* row = PVPManager::GetPVPRewardItem(c.score);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->get_Pr_index(), static_cast<int32_t>(c.tier));
        // The name by score and the name by tier are compared with each other and not with a
        // literal, since this test installs no texts.
        EXPECT_EQ(Utf8(PVPManager::GetLeagueName(c.score)),
                  Utf8(PVPManager::GetLeagueNameByLeague(static_cast<int32_t>(c.tier))));
    }
    // The expected name repeats the spelling the code returns, double l included; the comparison
    // is exact.
    EXPECT_EQ(Utf8(PVPManager::GetLeagueSpriteName(ePVPLEAGUE::GALAXY)), "pvpCon_Gallaxy");
    EXPECT_EQ(Utf8(PVPManager::GetLeagueSpriteName(ePVPLEAGUE::BRONZE)), "pvpCon_Bronze");
    // Values outside the seven tiers, above or below, give an empty string and not null, which
    // Utf8 would show as <null>.
    EXPECT_EQ(Utf8(PVPManager::GetLeagueSpriteName(ePVPLEAGUE::MAX)), "");
    EXPECT_EQ(Utf8(PVPManager::GetLeagueSpriteName(static_cast<ePVPLEAGUE>(-1))), "");

    // A table of three rows: higher tiers lack, so the third row is the top; no table: bronze
    // and no row.
    SetTiers(3);
    // The rows need 0, 100 and 200 points here, so 5000 passes them all and stops at index 2.
    EXPECT_EQ(PVPManager::GetLeague(5000), ePVPLEAGUE::GOLD);
    EXPECT_EQ(PVPManager::GetPVPRewardItem(5000)->get_Pr_index(), 2);
    SetTiers(0);
    EXPECT_EQ(PVPManager::GetLeague(5000), ePVPLEAGUE::BRONZE);
    EXPECT_EQ(PVPManager::GetPVPRewardItem(5000), nullptr);
}

TEST_F(ModeStates, StageAndLeagueNamesUseTheirTexts)
{
    // Five texts serve all the names below. The quarterfinal text has a placeholder for the stage
    // number, so stages 8 and 16 share it and become "Last 8" and "Last 16".
    TableHolders::SetTexts(KeyRows<Text>(
        ReadXmlRows(Text::kRowClass, "<T><Text Text_ID=\"ui_pvp_result_final\" Text_Content=\"Final\"/>"
                                     "<Text Text_ID=\"ui_pvp_result_victory\" Text_Content=\"Winner\"/>"
                                     "<Text Text_ID=\"ui_pvp_result_semifinal\" Text_Content=\"Semi\"/>"
                                     "<Text Text_ID=\"ui_pvp_result_quarterfinal\" Text_Content=\"Last {0}\"/>"
                                     "<Text Text_ID=\"ui_pvp_league_Rank_7\" Text_Content=\"Galaxy\"/></T>")));
    const std::pair<int32_t, const char*> stages[] = {
        {1, "Winner"}, {2, "Final"}, {4, "Semi"}, {8, "Last 8"}, {16, "Last 16"}};
    for (const auto& [stage, text] : stages)
        EXPECT_EQ(Utf8(PVPManager::GetStageName(stage)), text) << stage;
    // The text ids count from 1 and the tiers from 0, so tier 6 takes the text that ends in
    // Rank_7.
    EXPECT_EQ(Utf8(PVPManager::GetLeagueNameByLeague(6)), "Galaxy");
}

TEST_F(ModeStates, TheScoreIsTheAssetsScoreAndLoginResetsIt)
{
    PVPManager& pvp = PVPManager::Instance();
    pvp.set_PVPScore(1450);
    // The manager's setter writes through to the account assets, so a score set in one place is
    // read in the other.
    EXPECT_EQ(PlayerState::Instance().assets.AssetInfo().PVPScore, 1450);
    // Moves the mode away from ARENA first; otherwise the check after Initialize would pass even
    // if Initialize left the mode alone.
    pvp.PVPType = ePVPTYPE::LEAGUE;
    pvp.Initialize();
    EXPECT_EQ(pvp.get_PVPScore(), 0);
    EXPECT_EQ(PlayerState::Instance().assets.AssetInfo().PVPScore, 0);
    EXPECT_EQ(pvp.PVPType, ePVPTYPE::ARENA);
    EXPECT_EQ(pvp.get_PVPWeather(), eWEATHER::GRAVITY);
}

TEST_F(ModeStates, TheInformationRequestFollowsTheSelectedMode)
{
    // The callbacks below are lambdas without captures, which can reach static locals but not
    // ordinary ones. Statics keep their contents when the test is repeated in one process, hence
    // the clearing before use.
    static std::vector<MSG_COMMAND> s_Sent;
    static std::vector<uint16_t> s_Registered;
    s_Sent.clear();
    s_Registered.clear();
    ServerLink::Install([] { return true; },
                        [](NetMessage* m, bool) {
                            s_Sent.push_back(m->msgBase.msg);
                            return true;
                        });
    ServerLink::InstallRegMsgReceiver([](uint16_t cmd, KestoEngine::Object*) { s_Registered.push_back(cmd); });
    // Any non-null pointer will do: it only decides whether a reply handler gets registered, and
    // the callback above drops it. It points to no real object and must not reach code that
    // follows it.
    KestoEngine::Object* receiver = reinterpret_cast<KestoEngine::Object*>(PVPLeagueManager::kSlots); // never read
    struct Case
    {
        ePVPTYPE type;
        bool withReceiver;
        std::vector<MSG_COMMAND> sent;
        std::vector<uint16_t> registered;
    };
    // Each mode sends its own request and registers for the matching reply. Without a receiver the
    // request still goes out, but nothing is registered. A value that is no mode sends and
    // registers nothing, even with a receiver.
    const Case cases[] = {
        {ePVPTYPE::LEAGUE, true, {MSG_COMMAND::CS_GALAXY_INFO}, {static_cast<uint16_t>(MSG_COMMAND::SC_GALAXY_INFO)}},
        {ePVPTYPE::ARENA, true, {MSG_COMMAND::CS_ARENA_INFO}, {static_cast<uint16_t>(MSG_COMMAND::SC_ARENA_INFO)}},
        {ePVPTYPE::ARENA, false, {MSG_COMMAND::CS_ARENA_INFO}, {}},
        {ePVPTYPE::MAX, true, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        s_Sent.clear();
        s_Registered.clear();
        PVPManager::Instance().PVPType = c.type;
        // The return value tells whether a request went out, so it is expected to be true exactly
        // when the row lists a sent message.
        EXPECT_EQ(PVPManager::Instance().SendPVPInfoMsg(c.withReceiver ? receiver : nullptr), !c.sent.empty());
        EXPECT_EQ(s_Sent, c.sent);
        EXPECT_EQ(s_Registered, c.registered);
    }
    EXPECT_TRUE(LogCapture::Contains("SendPVPInfoMsg: PVP Type 2"));
}

TEST_F(ModeStates, TheLeagueBracketFindsTheNextOpponent)
{
    PVPLeagueManager& l = PVPLeagueManager::Instance();
    ReplyOutcomes out;
    // The Part's stage-8 case: the player in slot 6, at position 3 of the round of 8.
    const Bytes frame = GalaxyInfoFrame(Stage8Finals(), kOwn, 6, 8, 3, 1777);
    ApplyGalaxyInfo(*Read<SC_GalaxyInfo>(frame), true, l, out);
    // The round's slots in ascending order: the seven whose final league is 8, plus the player's
    // slot 6. The index in this list is the position in the round, so the player stands at
    // position 3.
    EXPECT_EQ(l.List8, (std::vector<int32_t>{0, 3, 4, 6, 9, 11, 12, 15}));
    EXPECT_EQ(l.List4, (std::vector<int32_t>{6})) << "final league 8 is in the round of 8 only";
    EXPECT_EQ(l.List2, (std::vector<int32_t>{6})) << "the player's slot is in every round";
    EXPECT_EQ(l.GetUserSlotIndex(), 6);
    EXPECT_EQ(l.GetUserIndex(), 3);
    ASSERT_NE(l.GetMatchTargetSlotInfo(), nullptr);
    // Opponents are neighbouring positions in the round's list: an even position meets the next
    // one and an odd position the one before. Position 3 meets position 2, which holds slot 4.
    EXPECT_EQ(l.GetMatchTargetSlotInfo()->slot_index, 4);
    // The second and third arguments add up to a position in the round's list: 2 + 1 = 3 holds
    // slot 6 in the round of 8, and 14 + 1 = 15 holds slot 15 in the round of 16. Position 8 is
    // past the eight entries, hence the null two lines down.
    EXPECT_EQ(l.GetSlotInfoByStep(8, 2, 1)->slot_index, 6);
    EXPECT_EQ(l.GetSlotInfoByStep(16, 14, 1)->slot_index, 15);
    EXPECT_EQ(l.GetSlotInfoByStep(8, 8, 0), nullptr) << "past the round";

    // The round of 16: adjacent slots meet.
    for (const auto& [own, partner] : {std::pair<size_t, int>{5, 4}, {4, 5}, {15, 14}})
    {
        SCOPED_TRACE(own);
        // With all sixteen final leagues at 16 the round holds every slot, so position and slot
        // number are the same and the pairing can be read off directly: 5 with 4, 4 with 5, 15
        // with 14.
        ApplyGalaxyInfo(*Read<SC_GalaxyInfo>(GalaxyInfoFrame(std::vector<uint8_t>(16, 16), kOwn, own, 16)), true, l,
                        out);
        EXPECT_EQ(l.GetMatchTargetSlotInfo()->slot_index, partner);
    }

    // The player absent from the slots, then from the round.
    ApplyGalaxyInfo(*Read<SC_GalaxyInfo>(GalaxyInfoFrame(Stage8Finals(), 1, 6, 8)), true, l, out);
    // No slot carries the player's handle now, as the frame puts handle 1 into slot 6. The lookup
    // logs an error and falls back to slot 1, which is not in the round of 8, so the position
    // lookup below logs too and falls back to 0. Neither result can be told from a real one
    // without the log.
    EXPECT_EQ(l.GetUserSlotIndex(), 1);
    EXPECT_TRUE(LogCapture::Contains("GetMySlotIndex Call is Error"));
    EXPECT_EQ(l.GetUserIndex(), 0);
    EXPECT_TRUE(LogCapture::Contains("GetUserIndex Call is Error"));
    // The fallback position 0 meets position 1, which holds slot 3 in the list that starts 0, 3,
    // 4.
    EXPECT_EQ(l.GetMatchTargetSlotInfo()->slot_index, 3) << "position 0's partner";
}

TEST_F(ModeStates, LeagueStagesAndEnds)
{
    // A local manager, not the shared instance: the two fields are written directly, so no reply
    // is needed to reach a stage.
    PVPLeagueManager l;
    struct Case
    {
        uint8_t stage, result;
        int32_t floor;
        bool end;
    };
    // The floor rises by one each time the stage halves, from 0 at 16 to 3 at 2, and stays 3 at
    // stage 1. The end depends on both fields: result 2 ends the league at stage 4, result 1 ends
    // it at stage 1 but not at stage 2, and result 0 does not end it even at stage 1.
    const Case cases[] = {{16, 0, 0, false}, {8, 0, 1, false}, {4, 2, 2, true},
                          {2, 1, 3, false},  {1, 1, 3, true},  {1, 0, 3, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.stage) + "/" + std::to_string(c.result));
        l.NowStage = c.stage;
        l.LeagueResult = c.result;
        EXPECT_EQ(l.get_NowLeagueFloor(), c.floor);
        EXPECT_EQ(l.get_LeagueEnd(), c.end);
    }
    EXPECT_EQ(l.get_PrevEnterLeague(), 0) << "nothing saved";
    // A static call with no manager involved: the value reaches l through the saved preferences,
    // which is why SetUp has to delete PrevLeague for the check before this one.
    PVPLeagueManager::SaveLeague(4);
    EXPECT_EQ(l.get_PrevEnterLeague(), 4);
    // Rank 3 still counts as high, while 0, below the first rank, and 4 do not.
    EXPECT_TRUE(PVPLeagueManager::IsHighRank(3));
    EXPECT_FALSE(PVPLeagueManager::IsHighRank(0));
    EXPECT_FALSE(PVPLeagueManager::IsHighRank(4));
}

TEST_F(ModeStates, TheFirstSeasonsRewardsStayAndThePlayersSlotTakesTheClubName)
{
    // Static so that the lookup below, a lambda without captures, can reach the rows. These are
    // plain pointers; the references in keep hold the rows for the length of the test. Index 0
    // stays empty because the season ids start at 1.
    static Pvpseason* s_Rows[3] = {};
    brask::Ref<Pvpseason> keep[3];
    for (int32_t id = 1; id <= 2; ++id)
    {
        keep[id] = s_Rows[id] = Pvpseason::New();
        s_Rows[id]->set_Pr_index(id);
        s_Rows[id]->set_Pr_season(id);
        // The reward ids name their season and place: 101 is the first reward of season 1 and 207
        // the seventh of season 2. The checks below can thus tell which season's row was read.
        s_Rows[id]->set_Pr_reward1(100 * id + 1);
        s_Rows[id]->set_Pr_reward7(100 * id + 7);
    }
    MatchTables::Lookups lookups{};
    // The range check keeps the index inside s_Rows and makes season 9 the case of a season
    // without a row.
    lookups.pvpSeason = [](int32_t id) { return id >= 1 && id <= 2 ? s_Rows[id] : nullptr; };
    MatchTables::Install(&lookups);
    // Characters exist for the seventh reward of both seasons, so the reward card can be made
    // whichever season's row it follows.
    player_world::SetCharacters({{107}, {207}});
    PlayerState::Instance().clubs.set_IsMyClubExist(true);
    PlayerState::Instance().clubs.get_MyClub()->m_Club.club_name.SetBytes("Orbit");
    PVPLeagueManager& l = PVPLeagueManager::Instance();
    ReplyOutcomes out;
    ApplyGalaxyInfo(*Read<SC_GalaxyInfo>(GalaxyInfoFrame(Stage8Finals(), kOwn, 6, 8, 1)), true, l, out);
    ApplyGalaxyInfo(*Read<SC_GalaxyInfo>(GalaxyInfoFrame(Stage8Finals(), kOwn, 6, 8, 2)), true, l, out);
    EXPECT_EQ(l.SeasonId, 2);
    // These come from the season 1 reply: the season 2 reply, which would have given 201 and 207,
    // does not overwrite a reward list that is already filled.
    EXPECT_EQ(l.PVPSeasonRewards.at(ePVPLEAGUE::BRONZE).CardId, 101);
    EXPECT_EQ(l.PVPSeasonRewards.at(ePVPLEAGUE::GALAXY).CardId, 107);
    ASSERT_NE(l.SeasonRewardCard, nullptr);
    EXPECT_EQ(l.SeasonRewardCard->get_Ch_ID(), 207) << "the card follows the current season's row";
    // The player's own slot shows the name of the club held in the player state, while another
    // slot keeps the name sent in the frame.
    EXPECT_EQ(l.SlotList[6].club_name.View(), "Orbit");
    EXPECT_EQ(l.SlotList[5].club_name.View(), "club");
    // A season without a row keeps the rewards and the card.
    ApplyGalaxyInfo(*Read<SC_GalaxyInfo>(GalaxyInfoFrame(Stage8Finals(), kOwn, 6, 8, 9)), true, l, out);
    EXPECT_EQ(l.SeasonRewardCard->get_Ch_ID(), 207);
    // One entry for each of the seven tiers; the reply for the unknown season neither adds nor
    // removes any.
    EXPECT_EQ(l.PVPSeasonRewards.size(), 7u);
    EXPECT_TRUE(LogCapture::Contains("PVP season 9 has no season row"));
}

// The league's and the arena's target replies: each card a rival's card, positions 0-9 without a
// character row (or with id 0) the line's placeholder at the ace's level and first element,
// position 10 as sent, and the managers that hold a card.
TEST_F(ModeStates, TargetTeamsGetPlaceholdersWhereCardsLack)
{
    // Characters for the cards 9000 + slot except 9005 (no row); the ace's is wind.
    std::vector<player_world::CharSpec> specs;
    for (int32_t i = 0; i <= 10; ++i)
        if (i != 5)
            specs.push_back({9000 + i, 9000 + i, 0, 0, "FW", {}, 0, i == 3 ? "wind" : "fire"});
    // The rival's managers, 8000 to 8005, one for each manager slot of the frame.
    for (int32_t i = 0; i < 6; ++i)
        specs.push_back({8000 + i, 8000 + i, 0, 0, "SP"});
    // The wind placeholders of the forward, midfield and defence lines.
    for (int32_t id : {12501, 12502, 12503})
        specs.push_back({id, id, 0, 0, "FW", {}, 0, "wind"});
    player_world::SetCharacters(specs);
    FrameBuilder arena(243);
    // The byte 3 picks the ace by position, here and in the league frame, so both sides expect
    // card 9003 as their ace. It is the only wind character in the team, which sets the
    // placeholders' element apart from that of the other cards.
    arena.I32(31).U8(3);
    RivalCards(arena, {2, 7, 10}, {1, 4});
    FrameBuilder league(213);
    league.U8(3);
    RivalCards(league, {2, 7, 10}, {1, 4});
    const Bytes arenaFrame = arena.Finish();
    const Bytes leagueFrame = league.Finish();
    PVPArenaManager& a = PVPArenaManager::Instance();
    PVPLeagueManager& l = PVPLeagueManager::Instance();
    ReplyOutcomes out;
    ApplyArenaTargetInfo(*Read<SC_ArenaTargetInfo>(arenaFrame), a, out);
    l.SetPVPLeagueTargetInfo(*Read<SC_GalaxyMatchTarget>(leagueFrame));
    struct Side
    {
        const char* name;
        std::array<InvenCardRef, 11>& team;
        RivalCardList& managers;
        InvenCard* ace;
    };
    // The ace is looked up while this table is built, so both replies must have been applied by
    // then. The teams and managers are references into the shared managers, not copies.
    const Side sides[] = {{"arena", a.TargetTeam, a.ManagerList, a.GetTargetAceInfo()},
                          {"league", l.TargetTeam, l.ManagerList, l.GetTargetAceInfo()}};
    for (const Side& s : sides)
    {
        SCOPED_TRACE(s.name);
        ASSERT_NE(s.ace, nullptr);
        EXPECT_EQ(s.ace->get_ID(), 9003);
        const uint16_t aceLevel = s.ace->get_Lv();
        const eChElement wind = static_cast<eChElement>(s.ace->get_CharInfo()->get_Ch_Elements()->get_Item(0));
        struct Placeholder
        {
            int32_t position;
            eChPosition line;
        };
        // Two causes lead to a placeholder: positions 2 and 7 were sent without a card, while card
        // 9005 at position 5 has no character row. The three positions also cover the three lines,
        // forward, midfield and defence.
        for (const Placeholder& p : {Placeholder{2, eChPosition::FW}, {5, eChPosition::MF}, {7, eChPosition::DF}})
        {
            SCOPED_TRACE(p.position);
            InvenCard* card = RawOf(s.team[static_cast<size_t>(p.position)]);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->get_ID(), InvenCard::GetIDByPosition(p.line, wind));
            EXPECT_EQ(card->get_Lv(), aceLevel);
            // A placeholder has no handle, unlike a card that belongs to somebody.
            EXPECT_EQ(card->get_Handle(), 0);
        }
        EXPECT_EQ(RawOf(s.team[4])->get_ID(), 9004);
        EXPECT_EQ(RawOf(s.team[4])->Owner(), eINVENCARD_OWN::RIVAL);
        EXPECT_EQ(RawOf(s.team[10])->get_ID(), 0) << "position 10 is not checked";
        // Six managers were sent, with 1 and 4 empty. The empty ones are left out and the rest
        // move up, so index 1 holds 8002 and not 8001.
        ASSERT_EQ(s.managers.size(), 4u);
        EXPECT_EQ(RawOf(s.managers[1])->get_ID(), 8002);
        EXPECT_EQ(RawOf(s.managers[1])->Owner(), eINVENCARD_OWN::RIVAL);
    }
    // Only the arena reply was given out, so these two screen calls are its doing, in this order:
    // the PvP scene closes before the match preparation opens.
    EXPECT_EQ(game::CallTexts(out.screenCalls), (std::vector<std::string>{"PVPScene.Close", "MatchPreparation.Open"}));

    // The PvP manager hands the queries to the selected mode.
    PVPManager& pvp = PVPManager::Instance();
    pvp.PVPType = ePVPTYPE::ARENA;
    EXPECT_EQ(pvp.GetPVPTargetAceInfo(), a.GetTargetAceInfo());
    EXPECT_EQ(pvp.GetPVPTargetTeamInfo(4), RawOf(a.TargetTeam[4]));
    pvp.PVPType = ePVPTYPE::LEAGUE;
    EXPECT_EQ(pvp.GetPVPTargetTeamInfo(10), RawOf(l.TargetTeam[10]));
    // Team positions run from 0 to 10; one step outside at either end gives null instead of
    // reading past the array.
    EXPECT_EQ(pvp.GetPVPTargetTeamInfo(11), nullptr);
    EXPECT_EQ(pvp.GetPVPTargetTeamInfo(-1), nullptr);
    pvp.PVPType = ePVPTYPE::MAX;
    // With no valid mode selected, the queries answer with null or 0 and do not fall back to the
    // arena or the league.
    EXPECT_EQ(pvp.GetPVPTargetAceInfo(), nullptr);
    EXPECT_TRUE(LogCapture::Contains("PVP Type Error!!!"));
    EXPECT_EQ(pvp.GetPVPTargetTeamInfo(4), nullptr);
    EXPECT_EQ(pvp.GetValuePVPTargetByAllManager(eSKEFFECT::SK_Eff_IncAllPow), 0);
}

TEST_F(ModeStates, ArenaInformationAndStreakBonus)
{
    // Holds the time still, so the buff's end can be compared with now plus the seconds to the
    // exact tick.
    player_world::StillClock clock;
    PVPArenaManager& a = PVPArenaManager::Instance();
    ReplyOutcomes out;
    struct Case
    {
        const char* name;
        int16_t conWin;
        int32_t buffSeconds;
        int32_t count;
        int32_t recordsSent;
        size_t expected;
        bool logged;
    };
    // In the last row the reply announces three records but carries two whole ones and a piece.
    // The whole ones are kept and the shortfall is logged, rather than the entire reply being
    // dropped.
    const Case cases[] = {
        {"no opponents, no streak, no buff", 0, 0, 0, 0, 0, false},
        {"three in reply order", 7, 90, 3, 3, 3, false},
        {"a tail cut inside the third record", 2, 5, 3, 2, 2, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FrameBuilder b(241);
        // The fields, text widths and fillers must match the record the reader steps over; with a
        // different size the second opponent would no longer read as 32.
        b.I16(c.conWin).I32(c.buffSeconds).I32(c.count);
        for (int32_t i = 0; i < c.recordsSent; ++i)
            b.I32(31 + i).I32(0).I32(0).I32(0).U8(0).Zeros(2).Text("rival", 40).Zeros(3).I32(0).Zeros(2).Text("", 60);
        if (c.logged)
            b.Zeros(40); // half a record
        const Bytes frame = b.Finish();
        for (int pass = 0; pass < 2; ++pass) // the screen's call, then the handler's: the same state
        {
            ApplyArenaInfo(*Read<SC_ArenaInfo>(frame), frame.data(), frame.size(), true, a, out);
            // A second pass that appended instead of replacing would leave six opponents in the
            // second case.
            ASSERT_EQ(a.ArenaPlayerList.size(), c.expected);
            for (size_t i = 0; i < c.expected; ++i)
                EXPECT_EQ(a.ArenaPlayerList[i].target_sid, 31 + static_cast<int32_t>(i));
            EXPECT_EQ(a.Victories, c.conWin);
            EXPECT_EQ(a.EndBuffTime.get_Ticks(),
                      System::DateTime::get_Now().get_Ticks() + c.buffSeconds * System::DateTime::kTicksPerSecond);
        }
        // The captured log is not cleared between cases, so the case that logs has to stay last; a
        // row after it that expects no message would find this one.
        EXPECT_EQ(LogCapture::Contains("SC_ArenaInfo: 2 of 3 attached records"), c.logged);
    }

    // Streak bonus rows for chains 0-5; chain 2 gives nothing.
    SetBonuses({{0, 3}, {1, 10}, {2, 0}, {3, 30}, {4, 40}, {5, 50}});
    struct Streak
    {
        int32_t victories;
        int32_t chain; // -1: no bonus
    };
    // A streak takes the bonus row of its own chain, and one beyond the table takes the highest
    // chain, so 12 gets row 5. The row for 2 exists but gives nothing, which counts as no bonus. A
    // streak of 0 has a row of its own.
    for (const Streak& s : {Streak{0, 0}, {1, 1}, {2, -1}, {5, 5}, {12, 5}})
    {
        SCOPED_TRACE(s.victories);
        a.Victories = s.victories;
        ArenaBonus* bonus = a.GetCurrentStreakBonus();
        EXPECT_EQ(bonus != nullptr ? bonus->get_AB_chain() : -1, s.chain);
    }
    SetBonuses({});
    // The streak is still 12 from the last case, so null here comes from the empty table alone.
    EXPECT_EQ(a.GetCurrentStreakBonus(), nullptr);
    a.Initialize();
    EXPECT_TRUE(a.ArenaPlayerList.empty());
    EXPECT_EQ(a.Victories, 0);
}

TEST_F(ModeStates, ColosseumFriendsRanksAndTime)
{
    BasicColosseumRank r[3]{};
    r[0].match = 5;
    r[0].score = 10;
    r[1].match = 5;
    r[1].score = 20;
    r[2].match = 6;
    r[2].score = 1;
    struct Sort
    {
        int a, b, expected;
    };
    // A negative result puts the first friend ahead. More matches win before the score is looked
    // at, so 6 matches with score 1 go ahead of 5 with score 10; with 5 matches each, score 20
    // goes ahead of 10.
    for (const Sort& s : {Sort{0, 1, 1}, {1, 0, -1}, {2, 1, -1}, {0, 2, 1}, {0, 0, 0}})
        EXPECT_EQ(ColosseumManager::SortFriendRank(r[s.a], r[s.b]), s.expected) << s.a << " " << s.b;
    // This check has only an upper limit, 50 included, so 0 and -1 pass as well. The medal check
    // below also has a lower limit and accepts just 1 to 3.
    for (const auto& [rank, high] : {std::pair{50, true}, {51, false}, {0, true}, {-1, true}})
        EXPECT_EQ(ColosseumManager::IsRateHighRank(rank), high) << rank;
    for (const auto& [rank, medal] : {std::pair{0, false}, {1, true}, {3, true}, {4, false}})
        EXPECT_EQ(ColosseumManager::IsHighRank(rank), medal) << rank;

    player_world::StillClock clock;
    ColosseumManager& c = ColosseumManager::Instance();
    EXPECT_EQ(c.TotalRemainMinutes, 0);
    EXPECT_EQ(c.GetMyFriendRank(), 0) << "no friends yet";
    // The player (kOwn) is second by match; a third friend's record is cut off.
    Bytes frame = ColosseumInfoFrame({{7, 3, 100}, {kOwn, 4, 5}, {9, 9, 1}});
    // Cuts into the last attached record, that of friend 9, who would have led with 9 matches.
    // Without that record the player's 4 matches beat friend 7's 3, although friend 7 has the
    // higher score.
    frame.resize(frame.size() - 60);
    const int32_t size = static_cast<int32_t>(frame.size());
    // The frame states its own length as a 32-bit number at byte 2. It is rewritten to the
    // shortened size, so that the missing record is the only thing wrong and the length still
    // agrees with the buffer.
    std::memcpy(frame.data() + 2, &size, 4);
    for (int pass = 0; pass < 2; ++pass)
    {
        ApplyColosseumInfo(*Read<SC_ColosseumInfo>(frame), frame.data(), frame.size(), c);
        ASSERT_EQ(c.arFriendRankList.size(), 2u);
        EXPECT_EQ(c.arFriendRankList[0].sid, kOwn);
        // The friend rank counts from 0, so first place and the empty list checked earlier both
        // give 0.
        EXPECT_EQ(c.GetMyFriendRank(), 0) << "first";
        // The count stays as the reply stated it, while the list holds only the two records that
        // arrived whole.
        EXPECT_EQ(c.FriendCount, 3);
        EXPECT_EQ(c.Rank, 17);
        EXPECT_EQ(c.ChampMatchLv, 0);
        EXPECT_EQ(c.get_ChampType(), eCOLOSSEUM::NORMAL);
        EXPECT_EQ(UserPrefs::GetInt("ColosseumRank", -1), 17);
    }
    EXPECT_TRUE(LogCapture::Contains("SC_ColosseumInfo: 2 of 3 attached records"));
    // Seven days: 7 * 24 * 60 = 10080 minutes.
    EXPECT_EQ(c.TotalRemainMinutes, 10080);
    EXPECT_LT(c.RemainMinutes, 0) << "no season end known: long past";

    // A rank of 0 is stored too; the player after a friend.
    FrameBuilder zero(177);
    zero.I32(0).I32(0).I32(4).I32(350).I32(3).I32(12).I32(9).I32(900).I32(12).I32(400);
    for (int32_t i = 0; i < 5; ++i)
        ColosseumRank(zero, 100 + i, 0, 0);
    // The 2 is the number of friend records attached and must agree with the two appended next.
    zero.I32(0).I32(2);
    ColosseumRank(zero, 7, 8, 0);
    ColosseumRank(zero, kOwn, 4, 0);
    const Bytes zeroFrame = zero.Finish();
    ApplyColosseumInfo(*Read<SC_ColosseumInfo>(zeroFrame), zeroFrame.data(), zeroFrame.size(), c);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(UserPrefs::GetInt("ColosseumRank", -1), 0);
    // Friend 7 has 8 matches against the player's 4, so the player comes second, which is index 1.
    EXPECT_EQ(c.GetMyFriendRank(), 1);
    EXPECT_EQ(c.get_ChampType(), eCOLOSSEUM::CHAMPION);
    EXPECT_EQ(c.ChampMatchLv, 12);
}
} // namespace
