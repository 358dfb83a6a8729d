// The match tables as the match replies leave them (normal and special matches, chapter end
// times, quest chapters), the start request with its ace check and the start refusals, from
// frames built byte by byte.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/messages/CNetConverter.h"
#include "game/player/MatchManager.h"
#include "game/player/PlayerAssetManager.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/FrameBuilder.h"

using namespace game;
using Bytes = std::vector<uint8_t>;

namespace
{
class MatchTablesTest : public ::testing::Test
{
protected:
    // Runs once ahead of the suite's first test, because the messages and managers the tests
    // create need the scripting side to be up.
    static void SetUpTestSuite() { StartGameCoreScripting(); }
};

// Field values for one match record. The defaults are zero, so a test names just the fields it is
// about.
struct MatchBytes
{
    int32_t id = 0;
    uint8_t status = 0;
    int32_t missionId = 0;
    uint8_t missionStatus = 0;
    uint16_t value = 0;
    bool expDouble = false;
    bool goldDouble = false;

    // The order of the calls is the wire layout and must not change: 4 + 1 + 4 + 3 + 6 + 2 = 20
    // bytes. One status and one value are written to all three mission slots, so a test can check
    // whichever slot it likes.
    void AppendTo(FrameBuilder& b) const
    {
        b.I32(id).U8(status).I32(missionId).U8(missionStatus).U8(missionStatus).U8(missionStatus);
        b.U16(value).U16(value).U16(value).U8(expDouble ? 1 : 0).U8(goldDouble ? 1 : 0);
    }
};

// A match record followed by 9 more bytes. Records are open by default, so a closed one has to be
// asked for.
struct SpecialBytes
{
    MatchBytes match;
    uint32_t remainMinutes = 0;
    bool open = true;
    uint8_t remainCount = 0;
    uint16_t loseCount = 0;

    void AppendTo(FrameBuilder& b) const
    {
        match.AppendTo(b);
        // The constant 0 fills a byte that no test varies; leaving it out would shift the counts
        // behind it.
        b.U32(remainMinutes).U8(open ? 1 : 0).U8(0).U8(remainCount).U16(loseCount);
    }
};

// The type asked for has to agree with the number the frame was built with: 12 goes with
// SC_UpdateMatch, 45 with SC_SpecialMatch, 46 with SC_AllSpecialMatch.
template <class T> T* Read(const Bytes& frame)
{
    return CNetConverter::ByteArrayToObject<T>(frame.data(), frame.size(), 0);
}

Bytes UpdateMatchFrame(const MatchBytes& m)
{
    FrameBuilder b(12);
    m.AppendTo(b);
    return b.Finish();
}

Bytes SpecialMatchFrame(const SpecialBytes& m)
{
    FrameBuilder b(45);
    m.AppendTo(b);
    return b.Finish();
}

// Sends a whole list through the parser and the table update. The record count goes first, and the
// records follow back to back without separators.
void ApplyAllSpecial(const std::vector<SpecialBytes>& records, double now, MatchManager& matches, ReplyOutcomes& out)
{
    FrameBuilder b(46);
    b.I32(static_cast<int32_t>(records.size()));
    for (const SpecialBytes& r : records)
        r.AppendTo(b);
    // The frame has a name because it is used twice below, for the parsed message and as raw
    // bytes, and must outlive both uses.
    const Bytes frame = b.Finish();
    // Matches 500-599 belong to chapter 50 (a quest chapter), 600-699 to chapter 60 (type 3).
    const SpecialChapterLookup chapterOf = [](int32_t id) -> std::optional<SpecialChapterRef> {
        // The ranges are half open: 599 is still chapter 50, and 600 starts chapter 60. Ids
        // outside both ranges, such as 42, have no chapter.
        if (id >= 500 && id < 600)
            return SpecialChapterRef{50, kQuestChapterType};
        if (id >= 600 && id < 700)
            return SpecialChapterRef{60, 3};
        return std::nullopt;
    };
    ApplyAllSpecialMatch(*Read<SC_AllSpecialMatch>(frame), frame.data(), frame.size(), now, chapterOf, matches, out);
}

// The record is made by parsing a frame, so it has the form a real message would leave. Status 1
// differs from the statuses the updates carry, which lets a test see whether it was overwritten.
BasicMatch Held(int32_t id, bool expDouble, bool goldDouble)
{
    MatchBytes m;
    m.id = id;
    m.status = 1;
    m.expDouble = expDouble;
    m.goldDouble = goldDouble;
    return Read<SC_UpdateMatch>(UpdateMatchFrame(m))->updateMatch;
}
} // namespace

TEST_F(MatchTablesTest, UpdateMatchKeepsTheDoubleEventFlagsOfAHeldMatch)
{
    struct Case
    {
        const char* name;
        bool heldNormal;
        bool heldSpecial;
        bool expectExp;
        bool expectGold;
    };
    // The message says exp off, gold on; a held match says exp on, gold off.
    const Case cases[] = {
        {"held as normal", true, false, true, false},
        {"held as special", false, true, true, false},
        {"not held: stored whole", false, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MatchManager matches;
        if (c.heldNormal)
            matches.Put(Held(101, true, false));
        if (c.heldSpecial)
        {
            SpecialBytes s;
            s.match.id = 101;
            s.match.expDouble = true;
            // Gold stays off by default, so this record carries the same flags as the one held as
            // normal.
            matches.SpecialMatches()[101] = Read<SC_SpecialMatch>(SpecialMatchFrame(s))->updated_match;
        }
        MatchBytes update;
        update.id = 101;
        update.status = 4;
        update.missionId = 9001;
        update.missionStatus = 2;
        update.value = 7;
        update.goldDouble = true;
        ReplyOutcomes out;
        ApplyUpdateMatch(*Read<SC_UpdateMatch>(UpdateMatchFrame(update)), matches, out);
        // The record must be found here in all three cases, also when the match was held as
        // special before the update.
        const BasicMatch* stored = matches.GetMatchInfo(101);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->MatchStatus, 4);
        EXPECT_EQ(stored->sMission.MissionId, 9001);
        // Slots 2 and 1 are checked because the frame repeats its values across the slots; a
        // parser that stopped after the first slot would fail here.
        EXPECT_EQ(stored->sMission.MissionStatus[2], 2);
        EXPECT_EQ(stored->sMission.Value[1], 7);
        EXPECT_EQ(stored->isExpDoubleEvent, c.expectExp);
        EXPECT_EQ(stored->isGoldDoubleEvent, c.expectGold);
    }
}

TEST_F(MatchTablesTest, AllSpecialMatchRebuildsTheTablesFromOpenRecords)
{
    // The clock is passed in as a number of seconds, which makes the end times below exact.
    const double now = 1000.0;
    {
        SCOPED_TRACE("all closed leaves three empty sets");
        MatchManager matches;
        // All three collections start with an old entry that the message does not mention. Finding
        // them empty afterwards shows a rebuild and not a merge.
        matches.setQuestChapters.insert(9);
        matches.ChapterEndTimes[9] = 5.0;
        SpecialBytes stale;
        stale.match.id = 999;
        matches.SpecialMatches()[999] = Read<SC_SpecialMatch>(SpecialMatchFrame(stale))->updated_match;
        SpecialBytes a, b;
        a.match.id = 501;
        a.open = false;
        b.match.id = 601;
        b.open = false;
        ReplyOutcomes out;
        ApplyAllSpecial({a, b}, now, matches, out);
        EXPECT_TRUE(matches.SpecialMatches().empty());
        EXPECT_TRUE(matches.ChapterEndTimes.empty());
        EXPECT_TRUE(matches.setQuestChapters.empty());
        EXPECT_FALSE(matches.NewQuestMark);
    }
    {
        SCOPED_TRACE("two open records of one chapter keep the first end");
        MatchManager matches;
        SpecialBytes a, b, c, d;
        // Matches 601 and 602 both belong to chapter 60. The first record fixes its end at 1000 +
        // 30 * 60 = 2800, and the 90 minutes of the second do not move it to 6400. Chapter 50 ends
        // at 1000 + 10 * 60 = 1600.
        a.match.id = 601;
        a.remainMinutes = 30;
        b.match.id = 602;
        b.remainMinutes = 90;
        c.match.id = 501;
        c.remainMinutes = 10;
        d.match.id = 42; // no special-match row: kept, no chapter
        ReplyOutcomes out;
        ApplyAllSpecial({a, b, c, d}, now, matches, out);
        EXPECT_EQ(matches.SpecialMatches().size(), 4u);
        ASSERT_EQ(matches.ChapterEndTimes.count(60), 1u);
        EXPECT_DOUBLE_EQ(matches.ChapterEndTimes[60], now + 30 * 60.0);
        EXPECT_DOUBLE_EQ(matches.ChapterEndTimes[50], now + 10 * 60.0);
        // Chapter 60 has type 3 and stays out of the set, although it has an end time.
        EXPECT_EQ(matches.setQuestChapters, std::set<int32_t>{50});
        EXPECT_TRUE(matches.NewQuestMark);
        EXPECT_EQ(game::CallTexts(out.screenCalls), std::vector<std::string>{"SpecialMatchList.Refresh"});
    }
}

TEST_F(MatchTablesTest, AllSpecialMatchRunsAWaitingContinuationOnce)
{
    MatchManager matches;
    int runs = 0;
    // The continuation is used up by the first list and takes the place of the screen refresh. The
    // second list finds none waiting and asks for the refresh, so the two outcomes are kept apart
    // to show which list did what.
    matches.OnSpecialListArrived = [&] { ++runs; };
    SpecialBytes a;
    a.match.id = 601;
    ReplyOutcomes first, second;
    ApplyAllSpecial({a}, 0.0, matches, first);
    ApplyAllSpecial({a}, 0.0, matches, second);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(first.screenCalls.empty());
    EXPECT_EQ(game::CallTexts(second.screenCalls), std::vector<std::string>{"SpecialMatchList.Refresh"});
}

TEST_F(MatchTablesTest, SpecialMatchUpdates)
{
    struct Case
    {
        const char* name;
        bool heldNormal;
        bool heldSpecial;
        bool open;
        bool expectSpecial;
        uint8_t expectStatus;
        uint8_t expectCount;
    };
    // A closed record removes what is held and is never added. An open one updates a held special
    // match or adds a new one, unless the id is already held as a normal match. Where no special
    // match is expected, the last two numbers are not compared.
    const Case cases[] = {
        {"closed, not held: nothing changes", false, false, false, false, 0, 0},
        {"closed, held: removed", false, true, false, false, 0, 0},
        {"open, held special: progress and counts taken", false, true, true, true, 6, 3},
        {"open, held only as normal: nothing changes", true, false, true, false, 0, 0},
        {"open, not held: stored whole", false, false, true, true, 6, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MatchManager matches;
        if (c.heldNormal)
            matches.Put(Held(301, false, false));
        // Remaining time 55 and the exp flag differ from the update's 5 and unset flag, so the
        // checks below can tell which side a field came from.
        SpecialBytes held;
        held.match.id = 301;
        held.match.status = 1;
        held.match.expDouble = true;
        held.remainMinutes = 55;
        if (c.heldSpecial)
            matches.SpecialMatches()[301] = Read<SC_SpecialMatch>(SpecialMatchFrame(held))->updated_match;
        SpecialBytes update;
        update.match.id = 301;
        update.match.status = 6;
        update.remainMinutes = 5;
        update.open = c.open;
        update.remainCount = 3;
        update.loseCount = 2;
        ApplySpecialMatch(*Read<SC_SpecialMatch>(SpecialMatchFrame(update)), matches);
        const BasicSpecialMatch* stored = matches.GetSpecialMatchInfo(301);
        ASSERT_EQ(stored != nullptr, c.expectSpecial);
        if (stored != nullptr)
        {
            EXPECT_EQ(stored->match.MatchStatus, c.expectStatus);
            EXPECT_EQ(stored->remain_count, c.expectCount);
            // The lose count is taken from the message in all rows that keep a record, held before
            // or not.
            EXPECT_EQ(stored->iLose_Cnt, 2);
            // A held record keeps its own remaining time and flags.
            EXPECT_EQ(stored->remain_time, c.heldSpecial ? 55u : 5u);
            EXPECT_EQ(stored->match.isExpDoubleEvent, c.heldSpecial);
        }
        // The update carried status 6; a 1 here shows that the normal record was left alone.
        if (c.heldNormal)
        {
            EXPECT_EQ(matches.GetMatchInfo(301)->MatchStatus, 1);
        }
    }
}

TEST_F(MatchTablesTest, MatchStartFailBoxesByReason)
{
    struct Case
    {
        uint8_t reason;
        std::vector<ReplyOutcomes::Box> boxes;
    };
    // Reasons 0 and 2 share a title and differ in the text, and 2 also fills a fifth field of the
    // box. Values beyond 2 are ignored without a box.
    const Case cases[] = {
        {0, {{"Notice", "ui_n_error_enter_title", "ui_n_error_enter", ""}}},
        {1, {{"Notice", "ui_n_error_shortage_st_title", "ui_n_error_req_st", ""}}},
        {2, {{"Notice", "ui_n_error_enter_title", "ui_n_error_enter_Smatch", "", 47}}},
        {3, {}},
        {255, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.reason));
        ReplyOutcomes out;
        ApplyMatchStartFail(*Read<SC_MatchStartFail>(FrameBuilder(41).I32(10101).U8(c.reason).Finish()), out);
        EXPECT_EQ(out.boxes, c.boxes);
        EXPECT_TRUE(out.sends.empty());
    }
}

TEST_F(MatchTablesTest, MatchStartNeedsAnAce)
{
    ReplyOutcomes out;
    // The false is the missing ace: no request is built, and the caller gets null together with
    // one box. A caller therefore has to test the result before sending.
    EXPECT_EQ(BuildMatchStart(10101, 55, 2, false, out), nullptr);
    EXPECT_EQ(out.boxes,
              (std::vector<ReplyOutcomes::Box>{{"Notice", "", "ui_rmatch_ace_deploy", "ui_ch_array_confirm"}}));

    ReplyOutcomes ok;
    CS_MatchStart* start = BuildMatchStart(10101, 0, 1, true, ok);
    ASSERT_NE(start, nullptr);
    ByteArray* bytes = CNetConverter::ObjectToByteArray(start);
    // Little-endian throughout: number 0x11, then the total length 0x0F = 15, which includes the
    // header, then 10101 = 0x2775 as 75 27 00 00. The remaining five bytes are zero, so the 1
    // passed as third argument does not show up as a 1.
    const Bytes expected = {0x11, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x75, 0x27, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(Bytes(bytes->Data(), bytes->Data() + bytes->Length()), expected);
    EXPECT_TRUE(ok.boxes.empty());
}

TEST_F(MatchTablesTest, BossPointsAndQuietReward)
{
    PlayerAssetManager assets;
    // The last value is a remaining time in the unit of the clock, not in minutes as for special
    // matches: 40 + 120 = 160.
    ApplyUpdateBossMileage(*Read<SC_UpdateBossMileage>(FrameBuilder(316).U8(1).I32(7).I32(350).I32(120).Finish()), 40.0,
                           assets);
    EXPECT_TRUE(assets.get_IsBossOpen());
    EXPECT_EQ(assets.get_BossPointIcon(), 7);
    EXPECT_EQ(assets.get_BossPoint(), 350);
    EXPECT_DOUBLE_EQ(assets.AssetInfo().BossSeasonEnd, 160.0);
    // The same assets object is used again, so the flag has to go from open back to closed.
    ApplyUpdateBossMileage(*Read<SC_UpdateBossMileage>(FrameBuilder(316).U8(0).I32(0).I32(0).I32(0).Finish()), 40.0,
                           assets);
    EXPECT_FALSE(assets.get_IsBossOpen());
    ApplyQuietReward(*Read<SC_QuietReward>(FrameBuilder(274).I32(4).Finish()), assets);
    EXPECT_EQ(assets.AssetInfo().QuietDailyLogin, 4);
}
