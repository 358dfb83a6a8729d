// Mission, sponsor mission and achievement replies applied to the mission state, from frames built
// byte by byte.
#include <gtest/gtest.h>

#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/player/ScreenServices.h"
#include "game/shop/MissionReplies.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/LoginAnswerFrames.h"

using namespace game;

namespace
{
// Fixture that registers a main menu for each test and unregisters it afterwards, while m_Menu
// still exists. The mission states are locals of the tests, so they need no reset.
class MissionRepliesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    // Reward boxes open only while the main menu exists: open unless a test closes it.
    void SetUp() override
    {
        ResetScreenServicesForTests();
        LobbyScreen::set_Instance(&m_Menu);
    }
    void TearDown() override { ResetScreenServicesForTests(); }

    LobbyScreen m_Menu;
};

// Each record is an id, a status and a value of ten times the id, 9 bytes in all. The count in
// front is taken from the list, so it always matches.
std::vector<uint8_t> ChainListFrame(const std::vector<std::pair<int32_t, uint8_t>>& missions)
{
    FrameBuilder b(58);
    b.I32(static_cast<int32_t>(missions.size()));
    for (const auto& [id, status] : missions)
        b.I32(id).U8(status).I32(id * 10);
    return b.Finish();
}

// A sponsor with all states at 0 and values 100 to 117. Each position has its own value, so an
// update to the wrong one can be seen.
BasicSponsorMission Sponsor(int32_t id)
{
    BasicSponsorMission s{};
    s.sponsor_id = id;
    for (int i = 0; i < 18; ++i)
        s.val[i] = 100 + i;
    return s;
}
} // namespace

TEST_F(MissionRepliesTest, AchievementsAreOrderedCompleteFirstRewardedLast)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<int32_t, uint8_t>> missions;
        std::vector<int32_t> expectedIds;
    };
    // Status 1 comes first, then 0, then 2. In the second row that gives 2 and 4, then 1 and 3,
    // then 5, each group in the order it was sent.
    const Case cases[] = {
        {"states 2, 0, 1", {{1, 2}, {2, 0}, {3, 1}}, {3, 2, 1}},
        {"groups keep list order", {{1, 0}, {2, 1}, {3, 0}, {4, 1}, {5, 2}}, {2, 4, 1, 3, 5}},
        {"an empty list", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MissionState state;
        // An entry from before the reply. It must be gone in each case, even after an empty list,
        // because the reply replaces the list and does not add to it.
        state.chainMissions.push_back({99, 0, 0});
        ReplyOutcomes out;
        const std::vector<uint8_t> frame = ChainListFrame(c.missions);
        ApplyChainMissionList(*ParseFrame<SC_ChainMissionList>(frame), frame.data(), frame.size(), state, out);
        std::vector<int32_t> ids;
        for (const BasicChainMission& m : state.chainMissions)
            ids.push_back(m.mission_id);
        EXPECT_EQ(ids, c.expectedIds);
        EXPECT_EQ(out.sends, (std::vector<ReplyOutcomes::Send>{{MSG_COMMAND::CS_SPONSOR_LIST, 0}}));
    }
}

TEST_F(MissionRepliesTest, SponsorUpdatesKeepProgressWhereApplyIndexIsZero)
{
    MissionState state;
    state.sponsors = {Sponsor(7), Sponsor(8)};
    FrameBuilder b(191);
    b.I32(7);
    // The reply is laid out as 18 states, 18 apply flags and 18 values. States are taken at each
    // position, but a value only where its flag is set.
    for (int i = 0; i < 18; ++i)
        b.U8(i < 3 ? 1 : (i == 3 ? 2 : 0)); // missions 1-3 complete, 4 rewarded
    for (int i = 0; i < 18; ++i)
        b.U8(i == 1 ? 1 : 0); // only mission 2 applies its progress
    // Only position 1 is applied, so 901 replaces 101 there. Positions 0 and 2 are complete as
    // well but keep 100 and 102.
    for (int i = 0; i < 18; ++i)
        b.I32(900 + i);
    ReplyOutcomes out;
    ApplyUpdateSponsorMission(*ParseFrame<SC_UpdateSponsorMission>(b.Finish()), state, false, true, out);
    const BasicSponsorMission& s = state.sponsors[0];
    EXPECT_EQ(s.status[0], 1);
    EXPECT_EQ(s.status[3], 2);
    EXPECT_EQ(s.val[0], 100);
    EXPECT_EQ(s.val[1], 901);
    EXPECT_EQ(s.val[2], 102);
    // Only the applied mission queues its reward; without the sponsor screen nothing is redrawn.
    EXPECT_EQ(state.notices, (std::vector<AchievementClear>{{7, 1}}));
    // Positions 0 and 2 queue no notice despite being complete. The one applied mission is enough
    // to set the mark.
    EXPECT_TRUE(state.newMissionRewardMark);
    EXPECT_TRUE(out.screenCalls.empty());
    EXPECT_EQ(state.sponsors[1].status[0], 0); // the other sponsor is untouched
}

TEST_F(MissionRepliesTest, EveryApplyIndexZeroChangesStatesOnly)
{
    MissionState state;
    state.sponsors = {Sponsor(7)};
    FrameBuilder b(191);
    b.I32(7);
    for (int i = 0; i < 18; ++i)
        b.U8(i % 2 == 0 ? 1 : 0);
    // All 18 apply flags are zero, so the fives that follow must not replace any value.
    b.Zeros(18);
    for (int i = 0; i < 18; ++i)
        b.I32(5);
    ReplyOutcomes out;
    // The third argument is true here and false in the test above, and this time the popup is
    // redrawn.
    ApplyUpdateSponsorMission(*ParseFrame<SC_UpdateSponsorMission>(b.Finish()), state, true, true, out);
    for (int i = 0; i < 18; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(state.sponsors[0].status[i], i % 2 == 0 ? 1 : 0);
        EXPECT_EQ(state.sponsors[0].val[i], 100 + i);
    }
    EXPECT_TRUE(state.notices.empty()); // no position applied
    EXPECT_EQ(game::CallTexts(out.screenCalls),
              (std::vector<std::string>{"SponsorPopup.Redraw", "MissionRewardManager.ShowMissionRewardPopup"}));
}

TEST_F(MissionRepliesTest, RewardRepliesMarkHeldMissionsAndOpenTheirBoxes)
{
    MissionState state;
    state.sponsors = {Sponsor(7)};
    // Mission 40 is complete and stands first, so its move behind 41 can be seen once it is
    // rewarded.
    state.chainMissions = {{40, 1, 3}, {41, 0, 0}};
    ReplyOutcomes out;

    FrameBuilder one(55);
    // Sponsor 7, position 4, reward kind 3 and amount 250. The position counts from 0, so
    // status[4] is the one that becomes 2.
    one.I32(7).I32(4).U8(3).I32(250);
    EXPECT_TRUE(ApplySponsorMissionReward(*ParseFrame<SC_SponsorMissionReward>(one.Finish()), state, out));
    EXPECT_EQ(state.sponsors[0].status[4], 2);
    ASSERT_EQ(out.boxes.size(), 1u);
    EXPECT_EQ(out.boxes[0], (ReplyOutcomes::Box{.kind = "MissionReward", .reward = {2, 250}})); // kind 3 - 1

    // All 18 kinds are 0 here, though the amounts are not. With no kind there is no reward: the
    // call returns false, marks no mission and opens no box.
    FrameBuilder none(146);
    none.I32(7).Zeros(18);
    for (int i = 0; i < 18; ++i)
        none.I32(10);
    out.Clear();
    // Taken after the single reward, so position 4 is already at 2. The comparison is with this
    // state, not with a fresh sponsor.
    const BasicSponsorMission before = state.sponsors[0];
    EXPECT_FALSE(ApplySponsorMissionRewardAll(*ParseFrame<SC_SponsorMissionRewardAll>(none.Finish()), state, out));
    EXPECT_EQ(std::vector<uint8_t>(std::begin(state.sponsors[0].status), std::end(state.sponsors[0].status)),
              std::vector<uint8_t>(std::begin(before.status), std::end(before.status)));
    EXPECT_TRUE(out.boxes.empty());

    FrameBuilder unknown(55);
    // Sponsor 8 is not held, so the call returns false.
    unknown.I32(8).I32(0).U8(1).I32(1);
    EXPECT_FALSE(ApplySponsorMissionReward(*ParseFrame<SC_SponsorMissionReward>(unknown.Finish()), state, out));

    FrameBuilder chain(62);
    // Kind 1 becomes reward type 0, the same step down by one as in the sponsor reply.
    chain.I32(40).U8(1).I32(500);
    out.Clear();
    EXPECT_TRUE(ApplyChainMissionReward(*ParseFrame<SC_ChainMissionReward>(chain.Finish()), state, out));
    EXPECT_EQ(state.chainMissions.back().mission_id, 40); // rewarded goes last
    EXPECT_EQ(state.chainMissions.back().status, 2);
    EXPECT_EQ(out.boxes[0], (ReplyOutcomes::Box{.kind = "MissionReward", .reward = {0, 500}}));
}

TEST_F(MissionRepliesTest, FailureRepliesShowTheirTables)
{
    struct Case
    {
        const char* name;
        // The lookup to call, so that one loop can run all five tables.
        const char* (*text)(int32_t);
        int32_t code;
        const char* expected; // null: nothing shown
    };
    // The codes are not shared between tables: 0 is error_0001 for a mission, error_0007 for a
    // sponsor mission and success for adding a sponsor. Codes just outside a table, such as 4 or
    // -1, give null.
    const Case cases[] = {
        {"mission 0", MissionRewardFailText, 0, "error_0001"},
        {"mission 3", MissionRewardFailText, 3, "error_0004"},
        {"mission 4", MissionRewardFailText, 4, nullptr},
        {"sponsor 0", SponsorMissionRewardFailText, 0, "error_0007"},
        {"sponsor -1", SponsorMissionRewardFailText, -1, nullptr},
        {"chain 2", ChainMissionRewardFailText, 2, "error_0004"},
        {"chain 3", ChainMissionRewardFailText, 3, nullptr},
        {"sponsor add 0 is success", SponsorAddFailText, 0, nullptr},
        {"sponsor add 2", SponsorAddFailText, 2, "error_0006"},
        {"sponsor change 1", SponsorChangeFailText, 1, "Error_code_1"},
        {"sponsor change 3", SponsorChangeFailText, 3, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const char* text = c.text(c.code);
        if (c.expected)
        {
            ASSERT_NE(text, nullptr);
            EXPECT_STREQ(text, c.expected);
        }
        else
        {
            EXPECT_EQ(text, nullptr);
        }
    }
}

TEST_F(MissionRepliesTest, MatchMissionRewardsNeedAHeldMatchAndTheMainMenu)
{
    MatchManager matches;
    BasicMatch held{};
    held.MatchId = 1101;
    held.sMission.MissionStatus[0] = 1;
    matches.Put(held);
    struct Case
    {
        const char* name;
        int32_t matchId;
        uint8_t kind;
        bool mainMenu;
        bool held;
        size_t boxes;
    };
    // The return value says whether the match is held, not whether a box opened. Kind 0 and a
    // missing main menu both return true with no box.
    const Case cases[] = {
        {"a reward", 1101, 4, true, true, 1},
        {"kind 0 shows nothing", 1101, 0, true, true, 0},
        {"no main menu", 1101, 4, false, true, 0},
        {"a match not held", 1102, 4, true, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LobbyScreen::set_Instance(c.mainMenu ? &m_Menu : nullptr);
        FrameBuilder b(31);
        b.I32(c.matchId).I32(77).I32(0).U8(c.kind).I32(1000);
        ReplyOutcomes out;
        EXPECT_EQ(ApplyMissionReward(*ParseFrame<SC_MissionReward>(b.Finish()), matches, out), c.held);
        ASSERT_EQ(out.boxes.size(), c.boxes);
        if (c.boxes)
        {
            EXPECT_EQ(out.boxes[0], (ReplyOutcomes::Box{.kind = "MissionReward", .reward = {3, 1000}}));
        }
        // The match's mission states are the server's to change.
        EXPECT_EQ(matches.GetMatchInfo(1101)->sMission.MissionStatus[0], 1);
    }

    // Receive-all: the pairs of kind 0 are skipped.
    FrameBuilder all(148);
    // Three kinds followed by three amounts, paired by position: (1, 10) and (6, 30) give types 0
    // and 5, and (0, 20) is dropped. The main menu is still registered from the loop's last case.
    all.I32(1101).U8(1).U8(0).U8(6).I32(10).I32(20).I32(30);
    ReplyOutcomes out;
    EXPECT_TRUE(ApplyMissionRewardAll(*ParseFrame<SC_MissionRewardAll>(all.Finish()), matches, out));
    EXPECT_EQ(out.boxes, (std::vector<ReplyOutcomes::Box>{{.kind = "MissionReward", .reward = {0, 10}},
                                                          {.kind = "MissionReward", .reward = {5, 30}}}));
    FrameBuilder other(148);
    // All three kinds would give a reward, but match 5 is not held, so nothing is opened.
    other.I32(5).U8(1).U8(1).U8(1).I32(10).I32(20).I32(30);
    out.Clear();
    EXPECT_FALSE(ApplyMissionRewardAll(*ParseFrame<SC_MissionRewardAll>(other.Finish()), matches, out));
    EXPECT_TRUE(out.boxes.empty());
}

TEST_F(MissionRepliesTest, SponsorChangesAndAddedAchievements)
{
    MissionState state;
    state.sponsors = {Sponsor(7), Sponsor(9)};
    state.chainMissions = {{40, 2, 3}};
    FrameBuilder b(51);
    b.I32(9);
    // 18 states and then 18 values, with no apply flags between them: a change replaces each
    // value, up to 517 at position 17.
    for (int i = 0; i < 18; ++i)
        b.U8(i == 2 ? 1 : 0);
    for (int i = 0; i < 18; ++i)
        b.I32(500 + i);
    ReplyOutcomes out;
    ApplySponsorChange(*ParseFrame<SC_SponsorChange>(b.Finish()), state, out);
    EXPECT_EQ(state.sponsors[0].val[2], 102); // another sponsor keeps its values
    EXPECT_EQ(state.sponsors[1].status[2], 1);
    EXPECT_EQ(state.sponsors[1].val[17], 517);
    EXPECT_EQ(game::CallTexts(out.screenCalls), std::vector<std::string>{"SponsorMissionUI.LeaveChangeMode"});

    // Appended behind a rewarded one: an addition does not re-order the list.
    FrameBuilder added(59);
    // Mission 41 is complete and would go ahead of the rewarded 40 in a full list. Here it stays
    // second, since only a full list or a reward sorts the entries.
    added.I32(41).U8(1).I32(8);
    ApplyAddChainMission(*ParseFrame<SC_AddChainMission>(added.Finish()), state);
    ASSERT_EQ(state.chainMissions.size(), 2u);
    EXPECT_EQ(state.chainMissions[1].mission_id, 41);
    EXPECT_EQ(state.chainMissions[1].val, 8);
}
