// The start replies' reward previews in the match record and the settlement of a normal match,
// from frames built byte by byte.
#include <gtest/gtest.h>

#include <vector>

#include "game/battle-ui/BattleInfo.h"
#include "game/match/MatchStartReplies.h"
#include "game/messages/CNetConverter.h"
#include "game/player/MatchManager.h"
#include "game/player/PlayerAssetManager.h"
#include "tests/Support/LogCapture.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/match/StoredRewards.h"
#include "tests/game/messages/FrameBuilder.h"

using namespace game;
using matchtest::ReadRewards;
using matchtest::StoredRewards;
using Bytes = std::vector<uint8_t>;

namespace
{
// The tests write into the one record that BattleInfo::get_Instance returns, so it is reset on
// both sides of each test. Scripting is started once for the whole suite.
class MatchStartRepliesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
    void SetUp() override { BattleInfo::ResetForTests(); }
    void TearDown() override { BattleInfo::ResetForTests(); }
};

// The frame may be a temporary: it lives until the end of the calling full expression, which in
// these tests also contains the Apply call that uses the result.
template <class T> T* Read(const Bytes& frame)
{
    return CNetConverter::ByteArrayToObject<T>(frame.data(), frame.size(), 0);
}

// The rewards travel as columns, not as five records, so entry i is the i-th value of every
// column. Entry 2, for example, has type 0, get type 3, id 503 and plus 2. The card level 12 is
// sent once for all five. Widths and order must match the reader, since a frame has no field
// names.
Bytes MatchStartFrame()
{
    FrameBuilder b(18);
    b.I32(10101).U8(0).U8(1).U8(0).U8(1).U8(0); // reward_type
    b.U8(2).U8(2).U8(3).U8(2).U8(2);            // reward_gettype
    b.I32(501).I32(0).I32(503).I32(0).I32(505); // reward_card_id
    b.I32(12);                                  // reward_card_lv
    b.U8(1).U8(0).U8(2).U8(0).U8(0);            // reward_plus
    b.U8(1).U8(0).U8(0).U8(0).U8(1);            // isnewcard
    return b.Finish();
}

// Only the four arguments differ between cases. The fixed values are distinct so that a shifted
// field shows up: 4321 is expected in LastMatchScore, 150 as exp, 900 as gold and 88888 as
// BestScore.
Bytes MatchCompleteFrame(int32_t matchId, uint8_t point, uint8_t losePoint, uint32_t boss)
{
    FrameBuilder b(14);
    b.I32(matchId).U8(point).U8(losePoint).U32(4321).U16(150).U16(900).U32(0).U32(boss).I32(1).I32(2);
    b.U8(0).U8(1).U8(0).U8(0).U8(0).U8(4).U8(4).U8(4).U8(4).U8(4);
    // The two ids are followed by the clover column, which starts with 3, and then by the single
    // card level 20.
    b.I32(601).I32(602).I32(0).I32(0).I32(0).U8(3).U8(0).U8(0).U8(0).U8(0).I32(20);
    // After the new-card column come the player's league result 7 and the rival teams' 1, 2 and 3;
    // the last is read back as RivalTeamLeagueResult[1][2].
    b.U8(0).U8(1).U8(0).U8(0).U8(0).I32(7).I32(1).I32(2).I32(3);
    // The ten card experiences run from 100 to 109, so checking index 9 for 109 proves that the
    // whole array was read in place.
    for (int i = 0; i < 10; ++i)
        b.I32(100 + i);
    b.U32(88888);
    return b.Finish();
}
} // namespace

TEST_F(MatchStartRepliesTest, MatchStartLeavesTheFiveRewardEntries)
{
    LogCapture log;
    BattleInfo* info = BattleInfo::get_Instance();
    ReplyOutcomes out;
    ApplyMatchStart(*Read<SC_MatchStart>(MatchStartFrame()), *info, out);
    EXPECT_TRUE(LogCapture::Contains("MatchStart reward_card is 0:501, 1:0, 2:503, 3:0, 4:505"));
    const StoredRewards c = ReadRewards(*info);
    EXPECT_EQ(c.type, (std::array<uint8_t, 5>{0, 1, 0, 1, 0}));
    EXPECT_EQ(c.id, (std::array<int32_t, 5>{501, 0, 503, 0, 505}));
    EXPECT_EQ(c.plus, (std::array<uint8_t, 5>{1, 0, 2, 0, 0}));
    EXPECT_EQ(c.isNew, (std::array<uint8_t, 5>{1, 0, 0, 0, 1}));
    EXPECT_EQ(c.getType, (std::array<uint8_t, 5>{2, 2, 3, 2, 2}));
    // This reply carries no clover column, so the stored one has to read as zeros.
    EXPECT_EQ(c.clover, (std::array<uint8_t, 5>{}));
    EXPECT_EQ(c.cardLv, 12);
    EXPECT_EQ(info->GetRewardID(2), 503);
    EXPECT_EQ(info->GetRewardType(1), 1);
    EXPECT_EQ(game::CallTexts(out.screenCalls), std::vector<std::string>{"MenuMain.OnGameStartSafe"});
}

TEST_F(MatchStartRepliesTest, ModeStartsPreviewTheFirstEntryOnly)
{
    BattleInfo* info = BattleInfo::get_Instance();
    const StoredRewards fresh = ReadRewards(*info);
    ReplyOutcomes over;
    // A first field of -1 makes the preview return false; comparing with the snapshot taken before
    // shows that no reward field was touched.
    EXPECT_FALSE(ApplyColosseumStartPreview(
        *Read<SC_ColosseumStart>(FrameBuilder(178).I32(-1).I32(1).I32(700).I32(9).U8(1).Finish()), *info, over));
    EXPECT_EQ(ReadRewards(*info), fresh);
    EXPECT_TRUE(over.screenCalls.empty());

    ReplyOutcomes ok;
    EXPECT_TRUE(ApplyColosseumStartPreview(
        *Read<SC_ColosseumStart>(FrameBuilder(178).I32(4).I32(1).I32(700).I32(9).U8(1).Finish()), *info, ok));
    // The snapshot is taken now because the all-star reply below overwrites the same record.
    const StoredRewards colosseum = ReadRewards(*info);
    FrameBuilder allStar(89);
    allStar.I64(61).I32(7001).I32(800).I32(801).I32(802).I32(803).I32(804).I32(30).I32(31).I32(32).I32(33).I32(34);
    allStar.U8(1).U8(1).U8(1).U8(1).U8(1);
    ApplyAllStarMatchStart(*Read<SC_AllStarMatchStart>(allStar.Finish()), *info, ok);
    EXPECT_EQ(colosseum.type, (std::array<uint8_t, 5>{1, 0, 0, 0, 0}));
    EXPECT_EQ(colosseum.id, (std::array<int32_t, 5>{700, 0, 0, 0, 0}));
    EXPECT_EQ(colosseum.isNew, (std::array<uint8_t, 5>{1, 0, 0, 0, 0}));
    EXPECT_EQ(colosseum.cardLv, 9);
    const StoredRewards raid = ReadRewards(*info);
    EXPECT_EQ(raid.id, (std::array<int32_t, 5>{800, 0, 0, 0, 0}));
    // The frame ends in five ones, yet no new-card flag is set, and the 1 left by the colosseum
    // preview is gone too.
    EXPECT_EQ(raid.isNew, (std::array<uint8_t, 5>{}));
    EXPECT_EQ(raid.cardLv, 30);
}

TEST_F(MatchStartRepliesTest, MatchCompleteSettlesTheMatch)
{
    struct Case
    {
        const char* name;
        int32_t matchId;
        uint8_t point, losePoint;
        bool tutorial, popup;
        // An empty result marks the case in which no settlement may come back.
        std::optional<int32_t> result;
        std::vector<std::string> calls;
    };
    // The points decide the result: 3 to 0 gives 1, 1 to 1 gives 2, and 0 to 2 gives 3. The last
    // case sets both tutorial and popup, and only the tutorial's call is expected.
    const Case cases[] = {
        {"match id 0 does nothing", 0, 3, 0, false, true, std::nullopt, {}},
        {"win with the popup",
         10101,
         3,
         0,
         false,
         true,
         1,
         {"MainDirectShowPopupManager.Queue MainMatchRewardPopup 6"}},
        {"draw without the main menu", 10101, 1, 1, false, false, 2, {}},
        {"loss in the tutorial", 10101, 0, 2, true, true, 3, {"TutorialManager.SaveStep"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not once per case, so the shared record and the stored score
        // are cleared here. Otherwise a score from an earlier case could satisfy a later check.
        BattleInfo::ResetForTests();
        KestoEngine::PlayerPrefs::DeleteKey(brask::String::New("LastMatchScore"));
        MatchManager matches;
        PlayerAssetManager assets;
        ReplyOutcomes out;
        const StoredRewards before = ReadRewards(*BattleInfo::get_Instance());
        const std::optional<MatchSettlement> s = ApplyMatchComplete(
            *Read<SC_MatchComplete>(MatchCompleteFrame(c.matchId, c.point, c.losePoint, 55)), eSTORYMODE::CHALLENGE,
            c.tutorial, c.popup, matches, assets, *BattleInfo::get_Instance(), out);
        EXPECT_EQ(game::CallTexts(out.screenCalls), c.calls);
        if (!c.result)
        {
            EXPECT_FALSE(s.has_value());
            EXPECT_EQ(ReadRewards(*BattleInfo::get_Instance()), before);
            EXPECT_EQ(matches.PlayerStoryModeLeagueResult[1], 0);
            EXPECT_FALSE(KestoEngine::PlayerPrefs::HasKey(brask::String::New("LastMatchScore")));
            continue;
        }
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->result, *c.result);
        EXPECT_EQ(s->exp, 150);
        EXPECT_EQ(s->gold, 900);
        EXPECT_EQ(s->bossPoints, 55u);
        EXPECT_EQ(s->cardExp[9], 109);
        EXPECT_EQ(matches.PlayerStoryModeLeagueResult[1], 7);
        EXPECT_EQ(matches.RivalTeamLeagueResult[1][2], 3);
        // With CHALLENGE the league results land at index 1, and index 0 must stay untouched.
        EXPECT_EQ(matches.PlayerStoryModeLeagueResult[0], 0);
        EXPECT_EQ(assets.AssetInfo().BestScore, 88888u);
        EXPECT_EQ(KestoEngine::PlayerPrefs::GetInt(brask::String::New("LastMatchScore"), 0), 4321);
        const StoredRewards r = ReadRewards(*BattleInfo::get_Instance());
        EXPECT_EQ(r.id, (std::array<int32_t, 5>{601, 602, 0, 0, 0}));
        EXPECT_EQ(r.clover, (std::array<uint8_t, 5>{3, 0, 0, 0, 0}));
        EXPECT_EQ(r.plus, (std::array<uint8_t, 5>{}));
        EXPECT_EQ(r.isNew, (std::array<uint8_t, 5>{0, 1, 0, 0, 0}));
        EXPECT_EQ(r.cardLv, 20);
    }
}
