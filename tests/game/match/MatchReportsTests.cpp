// The result reports of the four modes built from fixed tallies and compared with hand-kept
// bytes; the pick by content and chapter; and the stored reports read back from their bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/dbmanager/DBManager.h" // eCONTENT
#include "game/match/MatchReports.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/StoredReport.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/game/messages/FrameBuilder.h"

using namespace game;
using Bytes = std::vector<uint8_t>;

namespace
{
// Builds the finish and give-up reports of the four modes from fixed tallies, writes them with
// CNetConverter and compares the bytes with expected frames. WonTally supplies the common starting
// tally, which the tests alter where they need to, and Written turns a report into bytes. The last
// two tests go the other way: they feed bytes to ParseStoredReport and expect the same message
// back, or null when the bytes are not exactly one stored report. Scripting is started once for
// the suite, before a message object is made.
class MatchReportsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartGameCoreScripting(); }
};

// Copies the bytes out of the converter's array into a vector, so that frames compare by value and
// gtest can print both sides when they differ.
Bytes Written(const NetMessage* msg)
{
    ByteArray* bytes = CNetConverter::ObjectToByteArray(msg);
    return Bytes(bytes->Data(), bytes->Data() + bytes->Length());
}

// Goals 3-0, 1000 points, team 2 of match 10101: the tally the byte vectors below are kept for.
MatchReportTally WonTally()
{
    MatchReportTally t;
    t.matchId = 10101;
    // The league and arena reports begin with this id where the match and colosseum reports carry
    // matchId; the two values differ so that a mix-up shows.
    t.targetSid = 777;
    t.goals = 3;
    t.rivalGoals = 0;
    t.totalPoint = 1000;
    t.teamNumber = 2;
    // Round 12 lies just past the speed game limit: a case below lowers it to 11 and the flag
    // comes on.
    t.round = 12;
    t.stageResult = 1;
    return t;
}
} // namespace

TEST_F(MatchReportsTest, MatchCompleteBytesFromTheTally)
{
    struct Case
    {
        const char* name;
        // A plain function pointer, so the lambdas in the table must capture nothing.
        void (*change)(MatchReportTally&);
        Bytes expected;
    };
    // Numbers are little-endian: id 13, then the size 0x18 = 24 with the 6 header bytes counted
    // in, the match id 0x2775 = 10101, one byte for each side's goals, the points 0x03E8 = 1000,
    // four bytes for the best card, the team counted from 0 and three flags, the speed game last.
    const Case cases[] = {
        {"3-0, 1000 points, team 2, round 12",
         [](MatchReportTally&) {},
         {0x0D, 0x00, 0x18, 0x00, 0x00, 0x00, 0x75, 0x27, 0x00, 0x00, 0x03, 0x00,
          0xE8, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}},
        {"round 11 is a speed game",
         [](MatchReportTally& t) { t.round = 11; },
         {0x0D, 0x00, 0x18, 0x00, 0x00, 0x00, 0x75, 0x27, 0x00, 0x00, 0x03, 0x00,
          0xE8, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01}},
        {"MVP on the player's side, skill in the last turn, best card 250",
         [](MatchReportTally& t) {
             t.playerIsMvp = true;
             t.useSkill = true;
             t.firstScore = 250;
         },
         {0x0D, 0x00, 0x18, 0x00, 0x00, 0x00, 0x75, 0x27, 0x00, 0x00, 0x03, 0x00,
          0xE8, 0x03, 0x00, 0x00, 0xFA, 0x00, 0x00, 0x00, 0x01, 0x01, 0x01, 0x00}},
        {"1-2 with team 5",
         [](MatchReportTally& t) {
             t.goals = 1;
             t.rivalGoals = 2;
             t.teamNumber = 5;
             t.stageResult = 3;
         },
         {0x0D, 0x00, 0x18, 0x00, 0x00, 0x00, 0x75, 0x27, 0x00, 0x00, 0x01, 0x02,
          0xE8, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from a new tally, so one case's change does not reach the next.
        MatchReportTally t = WonTally();
        c.change(t);
        EXPECT_EQ(Written(BuildMatchComplete(t)), c.expected);
    }
}

TEST_F(MatchReportsTest, ModeReportsPutTheirFieldsAtTheirOffsets)
{
    MatchReportTally t = WonTally();
    t.firstScore = 250;
    // Goals take four bytes each here, against one in the match report. Five four-byte fields
    // after the 6-byte header put the team at offset 26, where team 2 is written as 1.
    const Bytes colosseum = FrameBuilder(174).I32(10101).I32(3).I32(0).I32(1000).U32(250).U8(1).Finish();
    EXPECT_EQ(Written(BuildColosseumComplete(t)), colosseum);
    // Colosseum: match id 6, goals 10 and 14, points 18, best card 22, team 26.
    EXPECT_EQ(colosseum.size(), 27u);
    EXPECT_EQ(colosseum[26], 1);
    EXPECT_EQ(colosseum[22], 250);

    struct Case
    {
        const char* name;
        int32_t stageResult;
        uint8_t result;
    };
    // The tally tells three results apart, but these reports have two values: 1 stays 1, while 2
    // and 3 both become 2.
    const Case cases[] = {{"win", 1, 1}, {"draw reports a loss", 2, 2}, {"loss", 3, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        t.stageResult = c.stageResult;
        // League and arena share one layout and differ in the id alone. The opponent, the points
        // and the best card fill offsets 6 to 17, which leaves the result at 18.
        const Bytes league = FrameBuilder(216).I32(777).I32(1000).U32(250).U8(c.result).Finish();
        const Bytes arena = FrameBuilder(246).I32(777).I32(1000).U32(250).U8(c.result).Finish();
        EXPECT_EQ(Written(BuildGalaxyMatchComplete(t)), league);
        EXPECT_EQ(Written(BuildArenaMatchComplete(t)), arena);
        EXPECT_EQ(league.size(), 19u);
        EXPECT_EQ(league[18], c.result);
    }
}

TEST_F(MatchReportsTest, GiveUpFormsKeepOnlyTheMatchOrTheOpponent)
{
    struct Case
    {
        const char* name;
        NetMessage* report;
        Bytes expected;
    };
    // The match and colosseum forms keep the team beside the match id, counted from 0: team 2
    // becomes 1 after ten zero bytes of goals, points and best card, and team 3 becomes 2. The
    // league and arena forms name the opponent and carry result 2, a loss.
    const Case cases[] = {
        {"match", BuildMatchGiveUp(10101, 2), FrameBuilder(13).I32(10101).Zeros(10).U8(1).Zeros(3).Finish()},
        {"colosseum", BuildColosseumGiveUp(31, 3), FrameBuilder(174).I32(31).Zeros(16).U8(2).Finish()},
        {"league", BuildGalaxyMatchGiveUp(777), FrameBuilder(216).I32(777).Zeros(8).U8(2).Finish()},
        {"arena", BuildArenaMatchGiveUp(777), FrameBuilder(246).I32(777).Zeros(8).U8(2).Finish()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Written(c.report), c.expected);
    }
}

TEST_F(MatchReportsTest, PickByContentAndChapter)
{
    struct Case
    {
        const char* name;
        eCONTENT content;
        eCHAPTER chapter;
        MSG_COMMAND id;
        eMatchReportKind kind;
        uint8_t prevPlayed;
    };
    // The chapter chooses between league and arena only under PVP content. The last two rows have
    // just one half of such a pair and fall back to the match report.
    const Case cases[] = {
        {"normal", eCONTENT::NORMAL, eCHAPTER::NORMAL, MSG_COMMAND::CS_MATCH_COMPLETE, eMatchReportKind::MATCH, 1},
        {"special", eCONTENT::SPECIAL, eCHAPTER::SPECIAL, MSG_COMMAND::CS_MATCH_COMPLETE, eMatchReportKind::MATCH, 1},
        {"all-star", eCONTENT::ALLSTAR, eCHAPTER::ALLSTAR, MSG_COMMAND::CS_MATCH_COMPLETE, eMatchReportKind::MATCH, 1},
        {"colosseum", eCONTENT::COLOSSEUM, eCHAPTER::COLOSSEUM, MSG_COMMAND::CS_COLOSSEUM_COMPLETE,
         eMatchReportKind::COLOSSEUM, 2},
        {"league", eCONTENT::PVP, eCHAPTER::LEAGUE, MSG_COMMAND::CS_GALAXY_MATCH_COMPLETE, eMatchReportKind::LEAGUE, 2},
        {"arena", eCONTENT::PVP, eCHAPTER::ARENA, MSG_COMMAND::CS_ARENA_MATCH_COMPLETE, eMatchReportKind::ARENA, 2},
        {"PvP content of another chapter", eCONTENT::PVP, eCHAPTER::FREE, MSG_COMMAND::CS_MATCH_COMPLETE,
         eMatchReportKind::MATCH, 1},
        {"league chapter outside PvP", eCONTENT::NORMAL, eCHAPTER::LEAGUE, MSG_COMMAND::CS_MATCH_COMPLETE,
         eMatchReportKind::MATCH, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Finishing and giving up must agree on the message id, the kind and the previous match
        // type; only the contents of the report differ.
        for (bool giveUp : {false, true})
        {
            const PickedMatchReport p = giveUp ? PickMatchGiveUp(c.content, c.chapter, WonTally())
                                               : PickMatchReport(c.content, c.chapter, WonTally());
            ASSERT_NE(p.report, nullptr);
            EXPECT_EQ(p.report->msgBase.msg, c.id);
            EXPECT_EQ(p.kind, c.kind);
            EXPECT_EQ(p.prevPlayedMatchType, c.prevPlayed);
        }
    }
}

TEST_F(MatchReportsTest, StoredReportsReadBackByteForByte)
{
    MatchReportTally t = WonTally();
    // 123456 does not fit in two bytes, so a best card value cut to 16 bits while reading would
    // change the bytes written back.
    t.firstScore = 123456;
    t.playerIsMvp = true;
    t.round = 9;
    const NetMessage* reports[] = {BuildMatchComplete(t), BuildColosseumComplete(t), BuildGalaxyMatchComplete(t),
                                   BuildArenaMatchComplete(t)};
    for (const NetMessage* report : reports)
    {
        const Bytes bytes = Written(report);
        // The ids 13, 174, 216 and 246 fit in the low byte, so the first byte is enough to name
        // the report in a failure.
        SCOPED_TRACE(static_cast<int>(bytes[0]));
        NetMessage* parsed = ParseStoredReport(bytes.data(), bytes.size());
        ASSERT_NE(parsed, nullptr);
        EXPECT_EQ(parsed->msgBase.msg, report->msgBase.msg);
        EXPECT_EQ(Written(parsed), bytes);
    }
}

TEST_F(MatchReportsTest, StoredReportRefusesOtherBytes)
{
    const Bytes report = Written(BuildMatchComplete(WonTally()));
    Bytes shortFrame(report.begin(), report.end() - 1);
    // With the size lowered too, the frame agrees with itself, and it can be refused only because
    // this message has to be 24 bytes long.
    shortFrame[2] = 23; // a 23-byte frame that says so
    Bytes longFrame = report;
    longFrame.push_back(0);
    Bytes wrongSize = report;
    wrongSize[2] = 25;
    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    // Rows two and three break the match between size field and length from both sides: 25 bytes
    // that say 24, and 24 bytes that say 25. The frames with other ids are consistent in
    // themselves, so it is the id that rules them out.
    const Case cases[] = {
        {"23-byte CS_MatchComplete", shortFrame},
        {"one byte too many", longFrame},
        {"size field differs from the bytes", wrongSize},
        {"SC_MatchComplete, a reply", FrameBuilder(14).Zeros(134).Finish()},
        {"CS_MatchStart, another request", FrameBuilder(17).I32(10101).I32(0).U8(0).Finish()},
        {"id 9999", FrameBuilder(9999).Zeros(18).Finish()},
        {"header only", FrameBuilder(13).Finish()},
        {"less than a header", Bytes{0x0D, 0x00, 0x18}},
        {"nothing", Bytes{}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An empty vector may hand over a null pointer with length 0, and that too has to come
        // back as null.
        EXPECT_EQ(ParseStoredReport(c.bytes.data(), c.bytes.size()), nullptr);
    }
}
