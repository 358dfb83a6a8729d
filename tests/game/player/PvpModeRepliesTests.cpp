// The colosseum, league and arena replies applied to their managers, their rule-bound requests
// and the rival team of the target replies, from frames built byte by byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/player/MatchTables.h"
#include "game/player/PlayerState.h"
#include "game/player/PvpModeReplies.h"
#include "game/player/UserPrefs.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/player/PvpFrames.h"

using namespace game;
using namespace pvp_frames;
using Box = ReplyOutcomes::Box;

namespace
{
// Turns hand-built bytes into typed replies with Read, passes them to the Apply functions, and
// compares the changed manager fields and the boxes, sends and screen calls collected in
// ReplyOutcomes. Replies with a variable tail, such as the friend records or arena targets, are
// also given the raw frame and its size. The Build functions are tested the other way round, from
// manager state to request fields. PlayerState, PVPManager and the stored preferences outlive a
// single test, so SetUp clears them before each one. The clock source and the table lookups are
// process-wide too, and a test that replaces them puts them back itself.
class PvpModeRepliesTest : public ::testing::Test
{
protected:
    // Runs once for the whole suite, before the first SetUp, so the scripting start-up is not
    // repeated for each test.
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override
    {
        PlayerState::ResetForTests();
        PVPManager::ResetForTests();
        // Preferences are not part of the two singletons, so they need their own clean-up. A
        // SaveLeagueComplete value left by another test would replace the -999 defaults expected
        // by the reward offer test. DeleteKey gets the name already passed through UserPrefs::Key,
        // while GetInt and GetString take the short name.
        for (const char* key : {"SaveLeagueCompleteEC", "SaveLeagueCompleteFL", "SaveLeagueCompletePS",
                                "SaveLeagueCompleteEMC", "ColosseumRank", "ColosseumEndSeasonDate"})
            KestoEngine::PlayerPrefs::DeleteKey(brask::String::New(game::UserPrefs::Key(key)));
    }
};

} // namespace

TEST_F(PvpModeRepliesTest, ColosseumInfoKeepsTheSeasonAndOrdersFriends)
{
    ColosseumManager c;
    // Each triple is sid, match, score. Sid 3 has the highest score, 400, but only match 3, so it
    // must still come after sid 2 with match 5 and score 10; a sort by score alone would fail
    // here.
    const Bytes frame = ColosseumInfoFrame({{1, 3, 100}, {2, 5, 10}, {3, 3, 400}, {4, 5, 20}});
    ApplyColosseumInfo(*Read<SC_ColosseumInfo>(frame), frame.data(), frame.size(), c);
    EXPECT_EQ(c.FreeReset, 2);
    EXPECT_EQ(c.Rank, 17);
    // The rank is written to the preferences as well as to the manager, so both copies are checked
    // against the 17 in the frame.
    EXPECT_EQ(game::UserPrefs::GetInt("ColosseumRank"), 17);
    EXPECT_EQ(c.Match, 4);
    EXPECT_EQ(c.HighScore, 900);
    EXPECT_EQ(c.MaxList, 400);
    // The five global ranks are numbered 100 + index, so the last entry must be 104. Reading that
    // sid correctly also proves the 129-byte record stride over four records.
    EXPECT_EQ(c.arRankList[4].sid, 104);
    EXPECT_EQ(c.RewardType, 1);
    std::vector<int32_t> order;
    for (const BasicColosseumRank& r : c.arFriendRankList)
        order.push_back(r.sid);
    // Match 5 before 3; equal match by score, the higher first.
    EXPECT_EQ(order, (std::vector<int32_t>{4, 2, 3, 1}));

    // The same manager is used again: a reply without friends has to empty the list of four left
    // by the first reply, while the five fixed global ranks are still filled.
    const Bytes none = ColosseumInfoFrame({});
    ApplyColosseumInfo(*Read<SC_ColosseumInfo>(none), none.data(), none.size(), c);
    EXPECT_TRUE(c.arFriendRankList.empty());
    EXPECT_EQ(c.arRankList[0].sid, 100);
}

TEST_F(PvpModeRepliesTest, ColosseumSeasonEndFromTheRemainingCount)
{
    // The clock stands at 2026-12-20 00:00:00 local time.
    static int64_t s_Now = 0;
    s_Now = System::DateTime::New(2026, 12, 20).get_Ticks();
    // The source is a lambda without captures, which can read s_Now only because it is static.
    // Moving the clock later in the test is just a change to s_Now.
    System::SetDateTimeNowSource([] { return s_Now; });
    ColosseumManager c;
    EXPECT_EQ(c.TotalRemainMinutes, 0) << "before any information";
    // 90061 seconds: 1 day, 1 hour, 1 minute, 1 second.
    ApplyColosseumRemainCount(*Read<SC_Colosseum_RemainCount>(FrameBuilder(401).I32(90061).Finish()), c);
    // The reply carries a duration, not a date: the end is the current clock plus 90061 seconds,
    // converted to ticks.
    EXPECT_EQ(c.EndSeason.get_Ticks(), s_Now + 90061 * System::DateTime::kTicksPerSecond);
    const Bytes frame = ColosseumInfoFrame({});
    ApplyColosseumInfo(*Read<SC_ColosseumInfo>(frame), frame.data(), frame.size(), c);
    EXPECT_EQ(c.TotalRemainMinutes, 10080);
    // 90061 / 60 is 1501 whole minutes with one second dropped. The remaining count is applied
    // before the information here, so the end of the season is already known when the information
    // arrives.
    EXPECT_EQ(c.RemainMinutes, 1501);
    EXPECT_TRUE(c.IsSetInfo);
    // Midnight of 20 December plus 1 day, 1 hour, 1 minute and 1 second gives this text, so the
    // seconds are kept in the stored date although the minutes drop them.
    EXPECT_EQ(game::UserPrefs::GetString("ColosseumEndSeasonDate"), "2026-12-21 01:01:01");
    // Half a minute past the end: truncated toward zero; two days past: negative.
    s_Now += (90061 + 30) * System::DateTime::kTicksPerSecond;
    // RemainMinutes is a stored value and does not follow the clock, so it has to be recomputed
    // after each move. At 30 seconds past the end, -0.5 minutes becomes 0, where rounding down
    // would give -1.
    c.SetRemainMinutes();
    EXPECT_EQ(c.RemainMinutes, 0);
    s_Now += 2 * System::DateTime::kTicksPerDay;
    c.SetRemainMinutes();
    // The clock is now two days and 30 seconds past the end: -2880.5 minutes, cut to -2880.
    // Negative values are kept and not clamped to 0.
    EXPECT_EQ(c.RemainMinutes, -2880);
    c.Reset();
    EXPECT_FALSE(c.IsSetInfo);
    // Gives the clock back to the process, or later tests would run at the fixed time. The checks
    // above are EXPECT and not ASSERT, so a failed one does not skip this line.
    System::SetDateTimeNowSource(nullptr);
}

TEST_F(PvpModeRepliesTest, ColosseumStartCompleteResetAndReward)
{
    {
        SCOPED_TRACE("start");
        ReplyOutcomes over, ok;
        // A match id of -1 means that the season is over: the result is false and a notice is
        // queued. An ordinary id such as 3 gives true and no notice.
        EXPECT_FALSE(ApplyColosseumStart(*Read<SC_ColosseumStart>(FrameBuilder(178).I32(-1).Zeros(13).Finish()), over));
        EXPECT_EQ(over.boxes, (std::vector<Box>{{"Notice", "", "ui_arena_season_clear_end", ""}}));
        EXPECT_TRUE(ApplyColosseumStart(*Read<SC_ColosseumStart>(FrameBuilder(178).I32(3).Zeros(13).Finish()), ok));
        EXPECT_TRUE(ok.boxes.empty());
    }
    {
        SCOPED_TRACE("complete");
        ColosseumManager c;
        ReplyOutcomes out;
        // The two completion frames differ only in the first integer. With -1 neither the message
        // nor a screen call may appear, even though the remaining fields hold valid scores.
        const Bytes ended = FrameBuilder(179).I32(-1).U8(1).Zeros(26).I32(77).I32(88).Finish();
        EXPECT_FALSE(ApplyColosseumComplete(*Read<SC_ColosseumComplete>(ended), true, c, out));
        EXPECT_FALSE(c.CompleteMsg.has_value());
        EXPECT_TRUE(out.screenCalls.empty());
        const Bytes won = FrameBuilder(179).I32(4).U8(1).Zeros(26).I32(77).I32(88).Finish();
        EXPECT_TRUE(ApplyColosseumComplete(*Read<SC_ColosseumComplete>(won), true, c, out));
        // ASSERT stops the test here if the optional is empty, because the next check dereferences
        // it.
        ASSERT_TRUE(c.CompleteMsg.has_value());
        EXPECT_EQ(c.CompleteMsg->matchId, 4);
        EXPECT_EQ(c.Score, 77);
        EXPECT_EQ(c.HighScore, 88);
        EXPECT_EQ(out.screenCalls.size(), 1u);
    }
    struct ResetCase
    {
        int32_t result;
        std::vector<Box> boxes;
    };
    // Results 0 and 1 have their own notices; 7 stands for a result without one and must pass
    // silently.
    const ResetCase resets[] = {{0, {{"Notice", "", "ui_arena_reset_complete", ""}}},
                                {1, {{"Notice", "", "ui_arena_reset_fail", ""}}},
                                {7, {}}};
    for (const ResetCase& r : resets)
    {
        SCOPED_TRACE("reset " + std::to_string(r.result));
        ReplyOutcomes out;
        ApplyColosseumReset(*Read<SC_ColosseumReset>(FrameBuilder(180).I32(r.result).Finish()), out);
        EXPECT_EQ(out.boxes, r.boxes);
        // The information request goes out after a failed or unknown result too, so the manager is
        // refreshed whatever the server answered.
        EXPECT_EQ(out.sends, (std::vector<ReplyOutcomes::Send>{{MSG_COMMAND::CS_COLOSSEUM_INFO, 0}}));
    }
    struct RewardCase
    {
        int32_t type, value;
        bool mainMenu;
        std::vector<Box> boxes;
        size_t calls;
    };
    // Type and value decide together: type 0 is a failure only with value 0, so 0/5 counts as a
    // real reward and makes two screen calls. The last row repeats the standby case away from the
    // main menu, where nothing is shown.
    const RewardCase rewards[] = {{-1, 0, true, {{"Notice", "", "ui_arena_reward_standby", ""}}, 0},
                                  {0, 0, true, {{"Notice", "", "ui_arena_reward_fail", ""}}, 0},
                                  {0, 5, true, {}, 2},
                                  {2, 300, true, {}, 2},
                                  {-1, 0, false, {}, 0}};
    for (const RewardCase& r : rewards)
    {
        SCOPED_TRACE("reward " + std::to_string(r.type) + "/" + std::to_string(r.value));
        ColosseumManager c;
        ReplyOutcomes out;
        ApplyColosseumReward(
            *Read<SC_ColosseumReward>(FrameBuilder(181).I32(r.type).I32(r.value).I32(0).I32(6).Finish()), r.mainMenu, c,
            out);
        // RewardType comes from the fourth integer of the reply, not from the type of the reward
        // just given, and it is taken over in all five cases, including the refused ones and the
        // one outside the main menu.
        EXPECT_EQ(c.RewardType, 6);
        EXPECT_EQ(out.boxes, r.boxes);
        EXPECT_EQ(out.screenCalls.size(), r.calls);
    }
}

TEST_F(PvpModeRepliesTest, ColosseumRankPageTabs)
{
    struct Case
    {
        const char* name;
        int32_t tab, page;
        bool global;
        bool sends;
        int32_t expectPage;
        uint8_t expectType;
    };
    // Only tab 0 on a global server sends type 1. The friends tab returns no request because its
    // list is already held by the client, and a page of -1 is raised to 0 before sending.
    const Case cases[] = {
        {"high rank, global server", 0, 0, true, true, 0, 1},
        {"high rank, local server", 0, 3, false, true, 3, 0},
        {"global tab on a global server", 2, 2, true, true, 2, 0},
        {"friends tab pages locally", 1, 0, true, false, 0, 0},
        {"left arrow stops at 0", 2, -1, false, true, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CS_ColosseumChangeRankPage* m = BuildColosseumChangeRankPage(c.tab, c.page, c.global);
        // ASSERT keeps the null result of the friends tab apart from a missing request, before the
        // fields are read below.
        ASSERT_EQ(m != nullptr, c.sends);
        if (m != nullptr)
        {
            EXPECT_EQ(m->page, c.expectPage);
            EXPECT_EQ(m->type, c.expectType);
        }
    }
    // The reply: type 0 sets the ranking size, another type keeps it.
    for (uint8_t type : {0, 1})
    {
        SCOPED_TRACE(static_cast<int>(type));
        ColosseumManager c;
        // A start value different from the 95 in the frame is needed, otherwise a kept size and an
        // overwritten one would look the same for type 1.
        c.MaxList = 11;
        FrameBuilder b(184);
        // The five rank records lie first in this reply; the type, page number and ranking size
        // follow them.
        for (int i = 0; i < 5; ++i)
            ColosseumRank(b, 300 + i, 0, 0);
        ApplyColosseumChangeRankPage(*Read<SC_ColosseumChangeRankPage>(b.U8(type).I32(4).I32(95).Finish()), c);
        EXPECT_EQ(c.arRankList[2].sid, 302);
        EXPECT_EQ(c.RankPageNumber, 4);
        EXPECT_EQ(c.MaxList, type == 0 ? 95 : 11);
    }
}

TEST_F(PvpModeRepliesTest, GalaxyInfoBuildsTheRounds)
{
    // Slot 5 is the player's own slot with final league 16.
    const std::vector<uint8_t> finals = {16, 8, 2, 4, 16, 16, 8, 2, 16, 16, 16, 16, 4, 16, 16, 8};
    PlayerState& P = PlayerState::Instance();
    // The handle equals the ownSid given to GalaxyInfoFrame below, which is how slot 5 is
    // recognised as the player's own.
    P.assets.AssetInfo().UserHandle = 42;
    P.clubs.set_IsMyClubExist(true);
    // The frame names each club "club". A different local name shows that the own slot takes its
    // name from the player's club while slot 4 keeps the one from the frame.
    P.clubs.get_MyClub()->m_Club.club_name.SetBytes("Home club");
    PVPLeagueManager l;
    ReplyOutcomes out;
    LogCapture log;
    // Season 3's row lies between seasons (season 0): the rewards come from its previous row, 2.
    static Pvpseason* s_Between = nullptr;
    static Pvpseason* s_Previous = nullptr;
    brask::Ref<Pvpseason> between = s_Between = Pvpseason::New();
    between->set_Pr_index(3);
    between->set_Pr_prev_season(2);
    // A decoy: if the rewards were read from the row between seasons, BRONZE would show 111 and
    // not 201.
    between->set_Pr_reward1(111);
    brask::Ref<Pvpseason> previous = s_Previous = Pvpseason::New();
    previous->set_Pr_index(2);
    previous->set_Pr_season(5);
    previous->set_Pr_reward1(201);
    previous->set_Pr_number1(2);
    previous->set_Pr_cost1(30);
    previous->set_Pr_reward7(207);
    MatchTables::Lookups lookups{};
    // Ids other than 2 and 3 have no row. The lookup has no captures, hence the two static
    // pointers, while the Ref variables hold the rows for the length of the test.
    lookups.pvpSeason = [](int32_t id) { return id == 3 ? s_Between : id == 2 ? s_Previous : nullptr; };
    MatchTables::Install(&lookups);
    ApplyGalaxyInfo(*Read<SC_GalaxyInfo>(GalaxyInfoFrame(finals, 42)), false, l, out);
    // The lookups are a local object, so they are taken out once they have been used. The second
    // application further down relies on this, since season 3 then has no row.
    MatchTables::Install(nullptr);
    // One reward for each of the seven leagues: reward1 goes to BRONZE and reward7 to GALAXY.
    ASSERT_EQ(l.PVPSeasonRewards.size(), 7u);
    EXPECT_EQ(l.PVPSeasonRewards.at(ePVPLEAGUE::BRONZE).CardId, 201);
    EXPECT_EQ(l.PVPSeasonRewards.at(ePVPLEAGUE::BRONZE).Cnt, 2);
    EXPECT_EQ(l.PVPSeasonRewards.at(ePVPLEAGUE::BRONZE).CostCnt, 30);
    EXPECT_EQ(l.PVPSeasonRewards.at(ePVPLEAGUE::GALAXY).CardId, 207);
    // A slot is listed when its final league is at most the size of the round: slot 12 with 4 is
    // in List8 and List4 but not in List2. The player's own slot 5 is in all three lists although
    // its value is 16.
    EXPECT_EQ(l.List8, (std::vector<int32_t>{1, 2, 3, 5, 6, 7, 12, 15}));
    EXPECT_EQ(l.List4, (std::vector<int32_t>{2, 3, 5, 7, 12}));
    EXPECT_EQ(l.List2, (std::vector<int32_t>{2, 5, 7}));
    EXPECT_EQ(PVPManager::Instance().get_PVPScore(), 1200);
    EXPECT_EQ(P.assets.AssetInfo().PVPScore, 1200) << "the assets' score follows";
    EXPECT_EQ(l.SeasonId, 3);
    EXPECT_EQ(l.NowStage, 8);
    EXPECT_EQ(l.RemainResetTime, 60u);
    EXPECT_EQ(l.SlotList[5].club_name.View(), "Home club");
    EXPECT_EQ(l.SlotList[4].club_name.View(), "club");
    EXPECT_TRUE(LogCapture::Contains("Unloaded PVP Scene"));
    EXPECT_TRUE(LogCapture::Contains("PVP Score is 1200"));
    EXPECT_TRUE(out.screenCalls.empty());

    // Applied again (a registered screen, then the handler): the same state.
    const auto slots = l.SlotList;
    // Copies, so that the second application is compared with the state before it. Lists that were
    // appended to and not rebuilt would hold 16 entries in place of 8.
    const auto list8 = l.List8;
    ReplyOutcomes loaded;
    ApplyGalaxyInfo(*Read<SC_GalaxyInfo>(GalaxyInfoFrame(finals, 42)), true, l, loaded);
    // Only the flag passed to ApplyGalaxyInfo differs from the first call: with true the screen is
    // refreshed, with false there was no screen call and a log line instead.
    EXPECT_EQ(game::CallTexts(loaded.screenCalls), std::vector<std::string>{"PVPScene.Refresh"});
    EXPECT_EQ(l.SlotList, slots);
    EXPECT_EQ(l.List8, list8);
    EXPECT_EQ(l.PVPSeasonRewards.at(ePVPLEAGUE::GALAXY).CardId, 207) << "no season row: the rewards stay";
}

TEST_F(PvpModeRepliesTest, GalaxyRefusalsAndEnds)
{
    struct StartCase
    {
        uint8_t code;
        bool starts;
        std::vector<Box> boxes;
    };
    // Codes 1 to 4 refuse the start, each with its own notice. Code 5 has no meaning here and is
    // treated like 0, so an unknown code does not block the match.
    const StartCase starts[] = {
        {0, true, {}},
        {1, false, {{"Notice", "ui_pvp_reset_error_title", "ui_friend_server_error", "", 209}}},
        {2, false, {{"Notice", "", "ui_pvp_battleball_shortage_error", ""}}},
        {3, false, {{"Notice", "ui_pvp_reset_error_title", "ui_pvp_initialization_start_fail", "", 209}}},
        {4, false, {{"Notice", "ui_pvp_reset_error_title", "ui_pvp_initialization_situation_fail", ""}}},
        {5, true, {}},
    };
    for (const StartCase& c : starts)
    {
        SCOPED_TRACE("start " + std::to_string(c.code));
        ReplyOutcomes out;
        EXPECT_EQ(ApplyGalaxyMatchStart(*Read<SC_GalaxyMatchStart>(FrameBuilder(215).U8(c.code).Finish()), out),
                  c.starts);
        EXPECT_EQ(out.boxes, c.boxes);
    }
    struct ErrorCase
    {
        uint8_t code;
        const char* text;
    };
    // The three known codes share one title and differ in the text; a null text marks a code that
    // must queue no box.
    const ErrorCase errors[] = {{1, "ui_pvp_setting_surpport_error"},
                                {2, "ui_pvp_setting_deck_error"},
                                {3, "ui_pvp_setting_tonerment_error"},
                                {4, nullptr}};
    for (const ErrorCase& e : errors)
    {
        SCOPED_TRACE("info error " + std::to_string(e.code));
        ReplyOutcomes out;
        ApplyGalaxyInfoError(*Read<SC_GalaxyInfoError>(FrameBuilder(211).U8(e.code).Finish()), out);
        if (e.text == nullptr)
        {
            EXPECT_TRUE(out.boxes.empty());
        }
        else
        {
            EXPECT_EQ(out.boxes, (std::vector<Box>{{"Notice", "ui_pvp_setting_error_title", e.text, ""}}));
        }
    }
    {
        SCOPED_TRACE("complete");
        PVPLeagueManager l;
        ReplyOutcomes out;
        // The third field is the error code. With 2 the reply is dropped whole: no stored message
        // and no screen call. The same frame with 0 is accepted below.
        EXPECT_FALSE(ApplyGalaxyMatchComplete(
            *Read<SC_GalaxyMatchComplete>(FrameBuilder(217).I32(10).I32(0).U8(2).U8(1).Finish()), true, l, out));
        EXPECT_FALSE(l.MatchCompleteMsg.has_value());
        EXPECT_TRUE(out.screenCalls.empty());
        EXPECT_TRUE(ApplyGalaxyMatchComplete(
            *Read<SC_GalaxyMatchComplete>(FrameBuilder(217).I32(10).I32(0).U8(0).U8(1).Finish()), true, l, out));
        ASSERT_TRUE(l.MatchCompleteMsg.has_value());
        EXPECT_EQ(l.MatchCompleteMsg->earnExp, 10);
        EXPECT_EQ(out.screenCalls.size(), 1u);
    }
}

TEST_F(PvpModeRepliesTest, GalaxyRewardOfferAndCompletion)
{
    const Bytes offer = FrameBuilder(340).I32(3).I32(500).I32(1).I32(40).U8(1).U8(0).U8(0).U8(0).Finish();
    {
        SCOPED_TRACE("offer without preferences");
        PVPLeagueManager l;
        ReplyOutcomes out;
        // The offer itself carries no final league and no scores. They are read from the
        // preferences, which SetUp has deleted, so each falls back to -999.
        ApplyGalaxyMatchRewardInfo(*Read<SC_GalaxyMatchRewardInfo>(offer), true, l, out);
        ASSERT_TRUE(l.LeagueCompleteMsg.has_value());
        // finalLeague is one byte wide: -999 + 4 × 256 = 25.
        EXPECT_EQ(l.LeagueCompleteMsg->finalLeague, 25); // the low byte of -999
        EXPECT_EQ(l.LeagueCompleteMsg->pvpScore, -999);
        EXPECT_EQ(l.LeagueCompleteMsg->earnScore, -999);
        EXPECT_EQ(l.LeagueCompleteMsg->earnMatchScore, -999);
        EXPECT_EQ(l.LeagueCompleteMsg->stoneBox, 3);
        EXPECT_EQ(l.LeagueCompleteMsg->gp, 40);
        EXPECT_TRUE(l.LeagueCompleteMsg->stoneBoxJackpot);
        EXPECT_FALSE(l.LeagueCompleteMsg->gpJackpot);
        EXPECT_TRUE(l.IsLeagueRewardOnly);
    }
    {
        SCOPED_TRACE("completion, then an offer while it is pending");
        PVPLeagueManager l;
        ReplyOutcomes out;
        // The first four values, 4, 1300, 25 and 900, are also what has to be found in the
        // preferences by the restarted manager below. The second of the three closing flags is the
        // gold jackpot.
        const Bytes done =
            FrameBuilder(218).U8(4).I32(1300).I32(25).I32(900).I32(10).I32(20).I32(0).I32(1).U8(0).U8(1).U8(0).Finish();
        ApplyGalaxyLeagueComplete(*Read<SC_GalaxyLeagueComplete>(done), false, l, out);
        ASSERT_TRUE(l.LeagueCompleteMsg.has_value());
        EXPECT_FALSE(l.IsLeagueRewardOnly);
        EXPECT_TRUE(l.LeagueCompleteMsg->goldJackpot);
        // A pending completion wins over an offer: the gold of 20 from the completion stays and no
        // screen call is made, although the flag is true this time.
        ApplyGalaxyMatchRewardInfo(*Read<SC_GalaxyMatchRewardInfo>(offer), true, l, out);
        EXPECT_EQ(l.LeagueCompleteMsg->gold, 20);
        EXPECT_TRUE(out.screenCalls.empty());
        SCOPED_TRACE("an offer after a restart reads the preferences");
        // A new manager has no pending message, as after a restart, so the offer is accepted and
        // its missing league and scores come from what the completion saved.
        PVPLeagueManager restarted;
        ApplyGalaxyMatchRewardInfo(*Read<SC_GalaxyMatchRewardInfo>(offer), true, restarted, out);
        EXPECT_EQ(restarted.LeagueCompleteMsg->finalLeague, 4);
        EXPECT_EQ(restarted.LeagueCompleteMsg->pvpScore, 1300);
        EXPECT_EQ(restarted.LeagueCompleteMsg->earnScore, 25);
        EXPECT_EQ(restarted.LeagueCompleteMsg->earnMatchScore, 900);
    }
}

TEST_F(PvpModeRepliesTest, GalaxyResetAndRankRequests)
{
    PVPLeagueManager l;
    // The reset has to be paid for while any waiting time remains: 30 gives is_pay 1, and 0 gives
    // a free reset.
    l.RemainResetTime = 30;
    EXPECT_EQ(BuildGalaxyLeagueReset(l)->is_pay, 1);
    l.RemainResetTime = 0;
    EXPECT_EQ(BuildGalaxyLeagueReset(l)->is_pay, 0);

    struct ResetCase
    {
        uint8_t code;
        std::vector<Box> boxes;
    };
    const ResetCase resets[] = {
        {0, {}},
        {1, {{"Notice", "", "ui_pvp_reset_error", ""}}},
        {2, {{"Notice", "ui_pvp_reset_fail_title", "ui_pvp_reset_fail", ""}}},
        {3, {}},
        {4, {{"Notice", "ui_pvp_initialization_popup_title", "ui_pvp_initialization_reset_fail", ""}}},
    };
    for (const ResetCase& r : resets)
    {
        SCOPED_TRACE(static_cast<int>(r.code));
        // Set again for each code, so that the -1 values checked below must come from this reply
        // and not from the round before.
        l.PrevEnterScore = 1100;
        l.PrevEnterStage = 8;
        ReplyOutcomes out;
        ApplyGalaxyLeagueReset(*Read<SC_GalaxyLeagueReset>(FrameBuilder(222).U32(86400).U8(r.code).Finish()), l, out);
        // The new waiting time, the cleared entry values and the information request do not depend
        // on the code. Only the notice does, and codes 0 and 3 have none.
        EXPECT_EQ(l.RemainResetTime, 86400u);
        EXPECT_EQ(l.PrevEnterScore, -1);
        EXPECT_EQ(l.PrevEnterStage, -1);
        EXPECT_EQ(out.boxes, r.boxes);
        EXPECT_EQ(out.sends, (std::vector<ReplyOutcomes::Send>{{MSG_COMMAND::CS_GALAXY_INFO, 0}}));
    }
    // Pages start at 1 in this request: a page of 0 goes out as 1, and 3 is sent unchanged.
    EXPECT_EQ(BuildGalaxyRank(0, 0)->page, 1);
    EXPECT_EQ(BuildGalaxyRank(3, 1)->page, 3);
}

TEST_F(PvpModeRepliesTest, ArenaInfoStartCompleteAndRefresh)
{
    {
        SCOPED_TRACE("no targets still sets the streak and buff");
        PVPArenaManager a;
        // A leftover target, which a reply with a target count of 0 has to remove.
        BasicArenaPlayer stale{};
        a.ArenaPlayerList.push_back(stale);
        ReplyOutcomes out;
        const Bytes frame = FrameBuilder(241).I16(4).I32(600).I32(0).Finish();
        static int64_t s_Now = 0;
        s_Now = System::DateTime::New(2026, 12, 20).get_Ticks();
        System::SetDateTimeNowSource([] { return s_Now; });
        ApplyArenaInfo(*Read<SC_ArenaInfo>(frame), frame.data(), frame.size(), true, a, out);
        // Put back directly after the call, since the expected end below is computed from s_Now
        // and needs no clock.
        System::SetDateTimeNowSource(nullptr);
        EXPECT_TRUE(a.ArenaPlayerList.empty());
        EXPECT_EQ(a.Victories, 4);
        EXPECT_EQ(a.EndBuffTime.get_Ticks(), s_Now + 600 * System::DateTime::kTicksPerSecond);
    }
    {
        SCOPED_TRACE("two targets in order");
        PVPArenaManager a;
        ReplyOutcomes out;
        FrameBuilder b(241);
        // Streak, buff seconds and the number of targets come first; the count of 2 must match the
        // records appended by the loop.
        b.I16(0).I32(0).I32(2);
        for (int32_t sid : {31, 32})
            b.I32(sid).I32(0).I32(0).I32(0).U8(0).Zeros(2).Text("rival", 40).Zeros(3).I32(0).Zeros(2).Text("", 60);
        const Bytes frame = b.Finish();
        ApplyArenaInfo(*Read<SC_ArenaInfo>(frame), frame.data(), frame.size(), true, a, out);
        ASSERT_EQ(a.ArenaPlayerList.size(), 2u);
        EXPECT_EQ(a.ArenaPlayerList[1].target_sid, 32);
        EXPECT_EQ(a.ArenaPlayerList[0].nickname.View(), "rival");
    }
    // Both the start and the refresh use this same box for their code 1.
    const Box love{"Notice", "ui_pvp_arena_title", "ui_battleresult_love_error", ""};
    // Code 2 shows that only 1 is a refusal: the start still returns true and neither reply queues
    // a box.
    for (uint8_t code : {0, 1, 2})
    {
        SCOPED_TRACE(static_cast<int>(code));
        ReplyOutcomes start, refresh;
        EXPECT_EQ(ApplyArenaMatchStart(*Read<SC_ArenaMatchStart>(FrameBuilder(245).I32(31).U8(code).Finish()), start),
                  code != 1);
        ApplyArenaRefresh(*Read<SC_ArenaRefresh>(FrameBuilder(249).U8(0).U8(code).Finish()), refresh);
        EXPECT_EQ(start.boxes, code == 1 ? std::vector<Box>{love} : std::vector<Box>{});
        EXPECT_EQ(refresh.boxes, code == 1 ? std::vector<Box>{love} : std::vector<Box>{});
    }
    PVPArenaManager a;
    ReplyOutcomes out;
    // The sixth field is the error code: 3 leaves the message empty. The second call has code 0
    // but a false flag, so the message is stored without a screen call.
    EXPECT_FALSE(ApplyArenaMatchComplete(
        *Read<SC_ArenaMatchComplete>(FrameBuilder(247).I32(1).I32(2).I32(3).I32(4).I32(5).U8(3).U8(1).Finish()), true,
        a, out));
    EXPECT_FALSE(a.ArenaMatchCompleteMsg.has_value());
    EXPECT_TRUE(ApplyArenaMatchComplete(
        *Read<SC_ArenaMatchComplete>(FrameBuilder(247).I32(1).I32(2).I32(3).I32(4).I32(5).U8(0).U8(1).Finish()), false,
        a, out));
    ASSERT_TRUE(a.ArenaMatchCompleteMsg.has_value());
    EXPECT_EQ(a.ArenaMatchCompleteMsg->earnGold, 3);
    EXPECT_TRUE(out.screenCalls.empty());
}

TEST_F(PvpModeRepliesTest, RivalTeamFromTheTargetReplies)
{
    struct Case
    {
        const char* name;
        uint8_t ace;
        std::optional<int32_t> expectAce;
    };
    // Indices 0 to 9 are formation slots and 10 is the eleventh card, so 11 is the first index
    // past the cards and gives an empty optional, not a clamped one.
    const Case cases[] = {{"ace at 3", 3, 3}, {"eleventh card as ace", 10, 10}, {"index 11: no ace", 11, std::nullopt}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FrameBuilder arena(243);
        arena.I32(31).U8(c.ace);
        RivalCards(arena, {2, 7}, {1, 4});
        const Bytes arenaFrame = arena.Finish();
        // 11 cards of 309 bytes and 6 managers of 81 make 3885; the sid and ace index add 5, and
        // the remaining 6 bytes come from the builder. The league frame is 4 bytes shorter because
        // it has no sid.
        ASSERT_EQ(arenaFrame.size(), 3896u);
        FrameBuilder league(213);
        league.U8(c.ace);
        RivalCards(league, {2, 7}, {1, 4});
        const Bytes leagueFrame = league.Finish();
        ASSERT_EQ(leagueFrame.size(), 3892u);

        LogCapture log;
        const SC_ArenaTargetInfo* a = Read<SC_ArenaTargetInfo>(arenaFrame);
        const SC_GalaxyMatchTarget* g = Read<SC_GalaxyMatchTarget>(leagueFrame);
        // Both replies go through the same reader, so one set of expectations serves for the two
        // teams.
        const RivalTeam teams[] = {ReadRivalTeam(a->target_ace_index, a->target_team, a->manager, true),
                                   ReadRivalTeam(g->target_ace_index, g->Card, g->manager, false)};
        for (const RivalTeam& t : teams)
        {
            EXPECT_EQ(t.aceIndex, c.expectAce);
            EXPECT_EQ(t.slots[3].basic_card.iId, 9003);
            EXPECT_EQ(t.eleventh.basic_card.iId, 9010);
            // Empty slots keep their place and are only flagged: 2 and 7, as passed to RivalCards.
            EXPECT_EQ(t.filler,
                      (std::array<bool, 10>{false, false, true, false, false, false, false, true, false, false}));
            // Managers, unlike cards, are packed: the empty entries 1 and 4 are left out and
            // managerSlots remembers the original positions. So managers[1] belongs to slot 2 and
            // has id 8002.
            EXPECT_EQ(t.managerSlots, (std::vector<int32_t>{0, 2, 3, 5}));
            ASSERT_EQ(t.managers.size(), 4u);
            EXPECT_EQ(t.managers[1].iId, 8002);
        }
        EXPECT_TRUE(LogCapture::Contains("ArenaMatchTargetInfo Index : 3, ID : 9003"));
        EXPECT_TRUE(LogCapture::Contains("ArenaMatchTargetInfo Manager Index : 1, ID : 0"));
        EXPECT_TRUE(LogCapture::Contains("MatchTargetInfo Index : 7, ID : 0"));
        EXPECT_TRUE(LogCapture::Contains("MatchTargetInfo Ace Index : " + std::to_string(c.ace)));
        // The message about a missing ace is expected only for index 11, and must be absent for 3
        // and 10.
        EXPECT_EQ(LogCapture::Contains("the rival has no ace"), !c.expectAce.has_value());
    }
}

TEST_F(PvpModeRepliesTest, TargetRequestsNeedAnEntryToken)
{
    struct Case
    {
        const char* name;
        int32_t tokens;
        bool sends;
    };
    const Case cases[] = {{"no token: the token shop", 0, false}, {"one token", 1, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PVPArenaManager a;
        ReplyOutcomes out;
        // Without a token each builder returns null and adds one screen call, which makes the two
        // expected below, and the target sid stays 0.
        CS_ArenaTargetInfo* arena = BuildArenaTargetInfo(c.tokens, 31, a, out);
        CS_GalaxyMatchTarget* league = BuildGalaxyMatchTarget(c.tokens, 1005, out);
        EXPECT_EQ(arena != nullptr, c.sends);
        EXPECT_EQ(league != nullptr, c.sends);
        EXPECT_EQ(a.ArenaMatchTargetSID, c.sends ? 31 : 0);
        EXPECT_EQ(out.screenCalls.size(), c.sends ? 0u : 2u);
        if (c.sends)
        {
            EXPECT_EQ(arena->target_sid, 31);
            EXPECT_EQ(league->target_sid, 1005);
            // The start request takes no sid of its own; it uses the one remembered by
            // BuildArenaTargetInfo, so the target has to be requested first.
            EXPECT_EQ(BuildArenaMatchStart(a)->target_sid, 31);
        }
    }
}

TEST_F(PvpModeRepliesTest, StartsRememberTheirEntry)
{
    PVPLeagueManager l;
    // Building the start request copies the current score and stage into PrevEnterScore and
    // PrevEnterStage, the two values that a league reset sets back to -1.
    PVPManager::Instance().set_PVPScore(1250);
    l.NowStage = 4;
    EXPECT_EQ(BuildGalaxyMatchStart(1005, l)->target_sid, 1005);
    EXPECT_EQ(l.PrevEnterScore, 1250);
    EXPECT_EQ(l.PrevEnterStage, 4);

    struct Case
    {
        int32_t champ;
        bool champion;
    };
    for (const Case& c : {Case{0, false}, Case{3, true}})
    {
        SCOPED_TRACE(c.champ);
        ColosseumManager col;
        col.Match = 12;
        col.ChampMatch = c.champ;
        int32_t matchId = 0;
        // Starts as the opposite of the expected value, so the check fails if the builder leaves
        // the output untouched.
        bool champion = !c.champion;
        EXPECT_EQ(BuildColosseumStart(col, matchId, champion)->friend_sid, 0);
        // The id comes from Match even when ChampMatch is 3; a ChampMatch other than 0 only turns
        // the champion flag on.
        EXPECT_EQ(matchId, 12);
        EXPECT_EQ(champion, c.champion);
    }
}

TEST_F(PvpModeRepliesTest, LeagueRewardChoiceAndSeasonReward)
{
    LogCapture log;
    EXPECT_EQ(BuildGalaxyEarnMatchReward(2)->type, 2);
    EXPECT_TRUE(LogCapture::Contains("CS_GalaxyEarnMatchReward 2"));
    struct EarnCase
    {
        uint8_t type;
        int32_t goldPlus;
    };
    // The frame holds a gold bonus of 3 in each round, but it is passed on only for type 1; types
    // 0 and 2 report 0.
    for (const EarnCase& c : {EarnCase{0, 0}, EarnCase{1, 3}, EarnCase{2, 0}})
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        ReplyOutcomes out;
        const EarnedLeagueReward r = ApplyGalaxyEarnMatchReward(
            *Read<SC_GalaxyEarnMatchReward>(FrameBuilder(342).U8(c.type).I32(700).I32(9).I32(3).I32(4).U8(0).Finish()),
            out);
        EXPECT_EQ(r.type, c.type);
        EXPECT_EQ(r.amount, 700);
        EXPECT_EQ(r.goldPlus, c.goldPlus);
    }
    struct SeasonCase
    {
        const char* name;
        int32_t count, chawonsuk;
        uint8_t error;
        bool taken;
        size_t boxes, calls;
    };
    // An error leaves the reward untaken and shows one box. Otherwise it counts as taken even when
    // there is nothing to show; a count or chawonsuk above 0 only adds a second screen call.
    const SeasonCase seasons[] = {
        {"refused", 1, 0, 1, false, 1, 0},
        {"a reward", 1, 0, 0, true, 0, 2},
        {"only chawonsuk", 0, 5, 0, true, 0, 2},
        {"nothing to show", 0, 0, 0, true, 0, 1},
    };
    for (const SeasonCase& c : seasons)
    {
        SCOPED_TRACE(c.name);
        PVPLeagueManager l;
        ReplyOutcomes out;
        ApplyGalaxySeasonReward(
            *Read<SC_GalaxySeasonReward>(FrameBuilder(253).I32(77).I32(c.count).I32(c.chawonsuk).U8(c.error).Finish()),
            true, l, out);
        EXPECT_EQ(l.IsPrevSeasonReward, c.taken);
        EXPECT_EQ(out.boxes.size(), c.boxes);
        EXPECT_EQ(out.screenCalls.size(), c.calls);
    }
}

TEST_F(PvpModeRepliesTest, AwayAndPromotionRewardsWaitForThePvpScreen)
{
    PVPLeagueManager l;
    LogCapture log;
    // Neither function is given a ReplyOutcomes, so it cannot open anything itself; the messages
    // stay in the manager's optionals until they are picked up.
    ApplyGalaxyAwayReward(*Read<SC_GalaxyAwayReward>(FrameBuilder(223).I32(3).I32(1500).Finish()), l);
    ApplyGalaxyPromoteReward(*Read<SC_GalaxyPromoteReward>(FrameBuilder(343).I32(2).I32(3).I32(50).I32(7).Finish()), l);
    ASSERT_TRUE(l.AwayRewardMsg.has_value());
    EXPECT_EQ(l.AwayRewardMsg->winCount, 3);
    EXPECT_EQ(l.AwayRewardMsg->totalGold, 1500);
    ASSERT_TRUE(l.PromoteRewardMsg.has_value());
    EXPECT_EQ(l.PromoteRewardMsg->prevLeague, 2);
    EXPECT_EQ(l.PromoteRewardMsg->curLeague, 3);
    EXPECT_EQ(l.PromoteRewardMsg->crystals, 50);
    EXPECT_EQ(l.PromoteRewardMsg->chawonsuk, 7);
    EXPECT_TRUE(LogCapture::Contains(" SC_GalaxyPromoteReward 2,3,50,7"));
}

TEST_F(PvpModeRepliesTest, ArenaDummyLoadSettlesTheStoredReport)
{
    const Bytes arena = FrameBuilder(246).I32(31).I32(1000).U32(250).U8(1).Finish();
    const Bytes match = FrameBuilder(13).I32(10101).U8(3).U8(0).U32(1000).U32(0).U8(1).Zeros(3).Finish();
    struct Case
    {
        const char* name;
        uint8_t checksum, error;
        Bytes stored;
        ArenaSettle::eStep step;
        Bytes sent;
    };
    // Tag 0 sends the stored report. A non-zero error rewrites the result of an arena report to 2,
    // but drops a report of another kind. Tag 1 resends the held requests without a report, and
    // other tags do nothing.
    const Case cases[] = {
        {"tag 0, error 0: as stored", 0, 0, arena, ArenaSettle::eStep::SEND_REPORT, arena},
        {"tag 0, error 5: result 2, all else unchanged", 0, 5, arena, ArenaSettle::eStep::SEND_REPORT,
         FrameBuilder(246).I32(31).I32(1000).U32(250).U8(2).Finish()},
        {"tag 0, error 0, a match report: as stored", 0, 0, match, ArenaSettle::eStep::SEND_REPORT, match},
        {"tag 0, error 5, not an arena report", 0, 5, match, ArenaSettle::eStep::NOTHING, {}},
        {"tag 0, nothing stored", 0, 0, {}, ArenaSettle::eStep::NOTHING, {}},
        {"tag 1: the held requests", 1, 0, arena, ArenaSettle::eStep::RESEND_HELD, {}},
        {"tag 2 changes nothing", 2, 0, arena, ArenaSettle::eStep::NOTHING, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // For the empty case the size is 0 and data() may be null, so the length has to be looked
        // at before the bytes.
        const ArenaSettle s =
            SettleArenaDummyLoad(*Read<SC_ArenaDummyLoad>(FrameBuilder(251).U8(c.checksum).U8(c.error).Finish()),
                                 c.stored.data(), c.stored.size());
        EXPECT_EQ(s.step, c.step);
        ASSERT_EQ(s.report != nullptr, !c.sent.empty());
        if (s.report != nullptr)
        {
            // The report is turned back into bytes and compared whole, which proves that with
            // error 5 the result byte is the only one changed.
            ByteArray* bytes = CNetConverter::ObjectToByteArray(s.report);
            EXPECT_EQ(Bytes(bytes->Data(), bytes->Data() + bytes->Length()), c.sent);
        }
    }
    // The request for a stored report carries 0, the same value as the tag that makes the reply
    // send it.
    EXPECT_EQ(BuildArenaDummyLoad(kArenaSettleStored)->client_checksum, 0);
}
