// Mission, sponsor mission and achievement replies applied to the mission state, from frames built
// byte by byte.
#include <gtest/gtest.h>

#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/shop/MissionReplies.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/LoginAnswerFrames.h"

using namespace game;

namespace
{
class MissionRepliesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
};

std::vector<uint8_t> ChainListFrame(const std::vector<std::pair<int32_t, uint8_t>>& missions)
{
    FrameBuilder b(58);
    b.I32(static_cast<int32_t>(missions.size()));
    for (const auto& [id, status] : missions)
        b.I32(id).U8(status).I32(id * 10);
    return b.Finish();
}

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
    const Case cases[] = {
        {"states 2, 0, 1", {{1, 2}, {2, 0}, {3, 1}}, {3, 2, 1}},
        {"groups keep list order", {{1, 0}, {2, 1}, {3, 0}, {4, 1}, {5, 2}}, {2, 4, 1, 3, 5}},
        {"an empty list", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MissionState state;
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
    for (int i = 0; i < 18; ++i)
        b.U8(i < 3 ? 1 : (i == 3 ? 2 : 0)); // missions 1-3 complete, 4 rewarded
    for (int i = 0; i < 18; ++i)
        b.U8(i == 1 ? 1 : 0); // only mission 2 applies its progress
    for (int i = 0; i < 18; ++i)
        b.I32(900 + i);
    ReplyOutcomes out;
    ApplyUpdateSponsorMission(*ParseFrame<SC_UpdateSponsorMission>(b.Finish()), state, out);
    const BasicSponsorMission& s = state.sponsors[0];
    EXPECT_EQ(s.status[0], 1);
    EXPECT_EQ(s.status[3], 2);
    EXPECT_EQ(s.val[0], 100);
    EXPECT_EQ(s.val[1], 901);
    EXPECT_EQ(s.val[2], 102);
    EXPECT_EQ(state.notices, (std::vector<std::pair<int32_t, int32_t>>{{7, 0}, {7, 1}, {7, 2}}));
    EXPECT_TRUE(state.newMissionRewardMark);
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
    b.Zeros(18);
    for (int i = 0; i < 18; ++i)
        b.I32(5);
    ReplyOutcomes out;
    ApplyUpdateSponsorMission(*ParseFrame<SC_UpdateSponsorMission>(b.Finish()), state, out);
    for (int i = 0; i < 18; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(state.sponsors[0].status[i], i % 2 == 0 ? 1 : 0);
        EXPECT_EQ(state.sponsors[0].val[i], 100 + i);
    }
    EXPECT_EQ(state.notices.size(), 9u); // one per new state 1
    EXPECT_EQ(out.screenCalls, std::vector<std::string>{"SponsorPopup.Redraw"});
}

TEST_F(MissionRepliesTest, RewardRepliesMarkHeldMissionsAndOpenTheirBoxes)
{
    MissionState state;
    state.sponsors = {Sponsor(7)};
    state.chainMissions = {{40, 1, 3}, {41, 0, 0}};
    ReplyOutcomes out;

    FrameBuilder one(55);
    one.I32(7).I32(4).U8(3).I32(250);
    EXPECT_TRUE(ApplySponsorMissionReward(*ParseFrame<SC_SponsorMissionReward>(one.Finish()), state, out));
    EXPECT_EQ(state.sponsors[0].status[4], 2);
    ASSERT_EQ(out.boxes.size(), 1u);
    EXPECT_EQ(out.boxes[0], (ReplyOutcomes::Box{"MissionReward", "", "2", "250"})); // kind 3 - 1

    FrameBuilder none(146);
    none.I32(7).Zeros(18);
    for (int i = 0; i < 18; ++i)
        none.I32(10);
    out.Clear();
    const BasicSponsorMission before = state.sponsors[0];
    EXPECT_FALSE(ApplySponsorMissionRewardAll(*ParseFrame<SC_SponsorMissionRewardAll>(none.Finish()), state, out));
    EXPECT_EQ(std::vector<uint8_t>(std::begin(state.sponsors[0].status), std::end(state.sponsors[0].status)),
              std::vector<uint8_t>(std::begin(before.status), std::end(before.status)));
    EXPECT_TRUE(out.boxes.empty());

    FrameBuilder unknown(55);
    unknown.I32(8).I32(0).U8(1).I32(1);
    EXPECT_FALSE(ApplySponsorMissionReward(*ParseFrame<SC_SponsorMissionReward>(unknown.Finish()), state, out));

    FrameBuilder chain(62);
    chain.I32(40).U8(1).I32(500);
    out.Clear();
    EXPECT_TRUE(ApplyChainMissionReward(*ParseFrame<SC_ChainMissionReward>(chain.Finish()), state, out));
    EXPECT_EQ(state.chainMissions.back().mission_id, 40); // rewarded goes last
    EXPECT_EQ(state.chainMissions.back().status, 2);
    EXPECT_EQ(out.boxes[0].text, "0");
}

TEST_F(MissionRepliesTest, FailureRepliesShowTheirTables)
{
    struct Case
    {
        const char* name;
        const char* (*text)(int32_t);
        int32_t code;
        const char* expected; // null: nothing shown
    };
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
