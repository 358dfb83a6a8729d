// The match messages over a live loopback connection, the client's NetworkManager stepped by the
// player loop on the shell's clock: the four result reports built from fixed tallies go out
// behind their pings as their hand-kept bytes and read back from those bytes; a match start and
// its refusal; the rival teams and the league bracket reaching the decoders through receivers
// registered for their ids. The server listens on the game port at the program's own loopback address (WorldAddress.h).
#include <gtest/gtest.h>

#include <string>

#include "game/battle-ui/BattleInfo.h"
#include "game/dbmanager/DBManager.h" // eCONTENT
#include "game/match/MatchReports.h"
#include "game/match/MatchStartReplies.h"
#include "game/messages/CNetConverter.h"
#include "game/messages/StoredReport.h"
#include "game/network/NetworkManager.h"
#include "game/player/MatchManager.h"
#include "game/player/PlayerState.h"
#include "game/player/PvpModeReplies.h"
#include "scripting-api/behaviours/Behaviours.h"
#include "tests/game/messages/FrameBuilder.h"
#include "tests/game/network/LoopbackPlayerConnection.h"
#include "tests/game/match/StoredRewards.h"
#include "tools/servers/LoopbackGameServer.h"

namespace MatchConnectionProbes
{
// A screen registered for the match replies: applies each as its handler will and keeps what the
// decoders gave.
class MatchReplyReceiver : public KestoEngine::ZedaDurerurod
{
    // The component's only state is the shared record behind Got(), so a test can read what the
    // handlers left there without holding the instance that the connection called.
    BRASK_CLASS(MatchReplyReceiver, KestoEngine::ZedaDurerurod)
public:
    // Outcomes, rival teams and the league are kept apart so a test can wait for exactly the one
    // it expects. Starts are counted because an applied start leaves no entry in the other members
    // that the tests here wait on.
    struct Seen
    {
        game::ReplyOutcomes out;
        std::vector<game::RivalTeam> rivals;
        game::PVPLeagueManager league;
        int starts = 0;
    };
    // One record is shared by the handlers and the test body. It outlives each test because it is
    // a function-local static, so SetUp assigns a fresh Seen before the receiver is registered.
    static Seen& Got()
    {
        static Seen seen;
        return seen;
    }
    void OnRecv_SC_MatchStart(game::SC_MatchStart* msg)
    {
        ++Got().starts;
        game::ApplyMatchStart(*msg, *game::BattleInfo::get_Instance(), Got().out);
    }
    void OnRecv_SC_MatchStartFail(game::SC_MatchStartFail* msg) { game::ApplyMatchStartFail(*msg, Got().out); }
    void OnRecv_SC_ArenaTargetInfo(game::SC_ArenaTargetInfo* msg)
    {
        // Both rival messages end up in the same list. The last argument tells the decoder which
        // of the two layouts the team came from: true here for the arena, false for the league
        // match below.
        Got().rivals.push_back(game::ReadRivalTeam(msg->target_ace_index, msg->target_team, msg->manager, true));
    }
    void OnRecv_SC_GalaxyMatchTarget(game::SC_GalaxyMatchTarget* msg)
    {
        Got().rivals.push_back(game::ReadRivalTeam(msg->target_ace_index, msg->Card, msg->manager, false));
    }
    void OnRecv_SC_GalaxyInfo(game::SC_GalaxyInfo* msg)
    {
        // The own handle must be in the player state before the bracket is applied, because the
        // bracket test gives one of its sixteen entries this same handle and expects that entry to
        // be treated differently.
        game::PlayerState::Instance().assets.AssetInfo().UserHandle = kOwnHandle;
        game::ApplyGalaxyInfo(*msg, true, Got().league, Got().out);
    }
    static constexpr int32_t kOwnHandle = 4242;
};
void MatchReplyReceiver::Register(brask::ClassBuilder<MatchReplyReceiver>& c)
{
    // The handlers are registered under text names, so renaming a method means changing its string
    // here as well. The compiler checks the member pointer but not the string.
    c.Name("", "MatchReplyReceiver")
        .Method("OnRecv_SC_MatchStart", &MatchReplyReceiver::OnRecv_SC_MatchStart)
        .Method("OnRecv_SC_MatchStartFail", &MatchReplyReceiver::OnRecv_SC_MatchStartFail)
        .Method("OnRecv_SC_ArenaTargetInfo", &MatchReplyReceiver::OnRecv_SC_ArenaTargetInfo)
        .Method("OnRecv_SC_GalaxyMatchTarget", &MatchReplyReceiver::OnRecv_SC_GalaxyMatchTarget)
        .Method("OnRecv_SC_GalaxyInfo", &MatchReplyReceiver::OnRecv_SC_GalaxyInfo);
}
} // namespace MatchConnectionProbes

namespace
{
using namespace MatchConnectionProbes;
using game::MSG_COMMAND;
using KGameObject = KestoEngine::GameObject;
using Bytes = std::vector<uint8_t>;
using loopback_player::Id;

class MatchConnectionTest : public loopback_player::LoopbackPlayerConnection
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the registrations at the end use its manager. The
        // battle state and the record are emptied before the receiver is registered, so no reply
        // can be counted on top of an earlier test's.
        loopback_player::LoopbackPlayerConnection::SetUp();
        game::BattleInfo::ResetForTests();
        MatchReplyReceiver::Got() = MatchReplyReceiver::Seen();
        receiver = KGameObject::New(Str("MatchReceiver"))->AddComponent<MatchReplyReceiver>();
        for (MSG_COMMAND id :
             {MSG_COMMAND::SC_MATCH_START, MSG_COMMAND::SC_MATCHSTART_FAIL, MSG_COMMAND::SC_ARENA_TARGET_INFO,
              MSG_COMMAND::SC_GALAXY_MATCH_TARGET, MSG_COMMAND::SC_GALAXY_INFO})
            manager->RegMsgReceiver(id, receiver.Get());
    }
    void TearDown() override
    {
        game::BattleInfo::ResetForTests();
        loopback_player::LoopbackPlayerConnection::TearDown();
    }
    brask::Ref<MatchReplyReceiver> receiver;
};

// Goals 3-0, 1000 points, team 2 of match 10101, best card 250, opponent 777, a win.
game::MatchReportTally FixedTally()
{
    // The best card's score stays unset here; the report test fills it in on a copy. The match id
    // 10101 is 0x2775, which is why the hand-kept bytes below show 75 27 00 00.
    game::MatchReportTally t;
    t.matchId = 10101;
    t.targetSid = 777;
    t.goals = 3;
    t.totalPoint = 1000;
    t.teamNumber = 2;
    t.round = 12;
    t.stageResult = 1;
    return t;
}

// Ten formation slots with cards 9000 + slot except slots 2 and 7, the eleventh card, and six
// managers of which slots 1 and 4 hold card id 0.
void RivalCards(FrameBuilder& b)
{
    // Eleven cards of 309 bytes and six managers of 81 make 3399 + 486 = 3885 bytes. Each record
    // writes its 8-byte and 4-byte ids and pads the rest, hence the 12 taken off each length.
    for (int i = 0; i < 11; ++i)
    {
        const bool empty = i == 2 || i == 7;
        b.I64(empty ? 0 : 70 + i).I32(empty ? 0 : 9000 + i).Zeros(309 - 12);
    }
    for (int i = 0; i < 6; ++i)
    {
        const bool empty = i == 1 || i == 4;
        b.I64(empty ? 0 : 80 + i).I32(empty ? 0 : 8000 + i).Zeros(81 - 12);
    }
}
} // namespace

TEST_F(MatchConnectionTest, EachReportGoesOutAsItsHandKeptBytesAndReadsBack)
{
    const game::MatchReportTally t = FixedTally();
    struct Case
    {
        const char* name;
        game::eCONTENT content;
        game::eCHAPTER chapter;
        Bytes expected;
        std::function<void(const Bytes&)> decoded;
    };
    // The first case is spelled out byte by byte: a 16-bit id 0x0D, a 32-bit length 0x18 that
    // counts the whole 24-byte frame including its 6-byte header, then the body, little-endian
    // throughout.
    const Case cases[] = {
        {"CS_MatchComplete",
         game::eCONTENT::NORMAL,
         game::eCHAPTER::NORMAL,
         {0x0D, 0x00, 0x18, 0x00, 0x00, 0x00, 0x75, 0x27, 0x00, 0x00, 0x03, 0x00,
          0xE8, 0x03, 0x00, 0x00, 0xFA, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00},
         [](const Bytes& b) {
             auto* m = game::CNetConverter::ByteArrayToObject<game::CS_MatchComplete>(b.data(), b.size(), 0);
             EXPECT_EQ(m->match_id, 10101);
             EXPECT_EQ(m->score, 1000u);
             // The tally's team number is 2 and the report carries 1, so the number sent is one
             // lower than the one in the tally.
             EXPECT_EQ(m->team_id, 1);
         }},
        {"CS_ColosseumComplete", game::eCONTENT::COLOSSEUM, game::eCHAPTER::COLOSSEUM,
         FrameBuilder(174).I32(10101).I32(3).I32(0).I32(1000).U32(250).U8(1).Finish(),
         [](const Bytes& b) {
             auto* m = game::CNetConverter::ByteArrayToObject<game::CS_ColosseumComplete>(b.data(), b.size(), 0);
             EXPECT_EQ(m->point, 3);
             EXPECT_EQ(m->first_score, 250u);
         }},
        {"CS_GalaxyMatchComplete", game::eCONTENT::PVP, game::eCHAPTER::LEAGUE,
         FrameBuilder(216).I32(777).I32(1000).U32(250).U8(1).Finish(),
         [](const Bytes& b) {
             // The two PVP reports leave out the match id and open with the opponent's 777
             // instead. Their bodies are identical here, so only the id in the header, 216 or 246,
             // tells a league report from an arena one.
             auto* m = game::CNetConverter::ByteArrayToObject<game::CS_GalaxyMatchComplete>(b.data(), b.size(), 0);
             EXPECT_EQ(m->target_sid, 777);
             EXPECT_EQ(m->result, 1);
         }},
        {"CS_ArenaMatchComplete", game::eCONTENT::PVP, game::eCHAPTER::ARENA,
         FrameBuilder(246).I32(777).I32(1000).U32(250).U8(1).Finish(),
         [](const Bytes& b) {
             auto* m = game::CNetConverter::ByteArrayToObject<game::CS_ArenaMatchComplete>(b.data(), b.size(), 0);
             EXPECT_EQ(m->match_score, 1000);
         }},
    };
    game::MatchReportTally withBest = t;
    withBest.firstScore = 250;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Content alone does not settle the report: two cases share PVP, and the chapter decides
        // between league and arena.
        const game::PickedMatchReport picked = game::PickMatchReport(c.content, c.chapter, withBest);
        const Bytes sent = SendAndReceive(picked.report);
        EXPECT_EQ(sent, c.expected);
        c.decoded(sent);
        // The parser is given no type, so it has to find the message from the bytes alone.
        // Encoding the result again and comparing it with what was sent also catches a field that
        // the checks above don't look at. A null result ends the whole test before it is used.
        game::NetMessage* parsed = game::ParseStoredReport(sent.data(), sent.size());
        ASSERT_NE(parsed, nullptr);
        game::ByteArray* again = game::CNetConverter::ObjectToByteArray(parsed);
        EXPECT_EQ(Bytes(again->Data(), again->Data() + again->Length()), sent);
    }
}

TEST_F(MatchConnectionTest, AMatchStartEndsItsWaitAndARefusalAsksForTheSpecialList)
{
    // Fifteen bytes in all: id 0x11, length 0x0F, the match id and five zero bytes. The refusal
    // half below sends the same request and expects the same bytes again.
    const Bytes expected = {0x11, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x75, 0x27, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    FrameBuilder start(18);
    // The first five bytes after the match id are the reward types, 0 1 0 0 0. The card ids follow
    // on the next line, then the level 12, and the closing five bytes are the new-card flags, of
    // which only the first is set.
    start.I32(10101).U8(0).U8(1).U8(0).U8(0).U8(0).U8(2).U8(2).U8(2).U8(2).U8(2);
    start.I32(501).I32(502).I32(0).I32(0).I32(505).I32(12).Zeros(5).U8(1).Zeros(4);
    // The answer has to be in place before the request goes out, since the server replies by
    // request id as soon as it reads one.
    server->Respond(Id(MSG_COMMAND::CS_MATCH_START), {start.Finish()});
    game::ReplyOutcomes out;
    EXPECT_EQ(SendAndReceive(game::BuildMatchStart(10101, 0, 1, true, out)), expected);
    ASSERT_TRUE(FramesUntil([] { return MatchReplyReceiver::Got().starts == 1; }));
    // The handler having run and the wait being over are checked one after the other, each by
    // stepping frames, so the test does not depend on both happening in the same frame.
    ASSERT_TRUE(FramesUntil([&] { return !manager->HasWaitResponse(MSG_COMMAND::CS_MATCH_START); }));
    EXPECT_TRUE(LogCapture::Contains("MatchStart reward_card is 0:501, 1:502, 2:0, 3:0, 4:505"));
    const matchtest::StoredRewards rewards = matchtest::ReadRewards(*game::BattleInfo::get_Instance());
    EXPECT_EQ(rewards.id, (std::array<int32_t, 5>{501, 502, 0, 0, 505}));
    EXPECT_EQ(rewards.type, (std::array<uint8_t, 5>{0, 1, 0, 0, 0}));
    EXPECT_EQ(rewards.isNew, (std::array<uint8_t, 5>{1, 0, 0, 0, 0}));
    EXPECT_EQ(rewards.cardLv, 12);

    server->Respond(Id(MSG_COMMAND::CS_MATCH_START), {FrameBuilder(41).I32(10101).U8(2).Finish()});
    EXPECT_EQ(SendAndReceive(game::BuildMatchStart(10101, 0, 1, true, out)), expected);
    // A start and a refusal write to the same outcomes. Waiting for the first box works because
    // the accepted start above opened none.
    ASSERT_TRUE(FramesUntil([] { return !MatchReplyReceiver::Got().out.boxes.empty(); }));
    const game::ReplyOutcomes::Box box = MatchReplyReceiver::Got().out.boxes.back();
    EXPECT_EQ(box.text, "ui_n_error_enter_Smatch");
    // Confirming the box sends its request.
    ASSERT_EQ(box.confirmSends, Id(MSG_COMMAND::CS_REFRESH_SPECIAL_MATCH));
    // The request is built from its registered name and has no body, so the frame is just the
    // 6-byte header with length 6.
    const game::MessageType* type = game::FindMessageType("CS_RefreshSpecialMatch");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(SendAndReceive(type->newMessage()), (Bytes{0x2F, 0x00, 0x06, 0x00, 0x00, 0x00}));
}

TEST_F(MatchConnectionTest, RivalTeamsAndTheBracketReachTheDecoders)
{
    FrameBuilder arena(243);
    arena.I32(31).U8(3);
    RivalCards(arena);
    FrameBuilder league(213);
    league.U8(3);
    RivalCards(league);
    FrameBuilder info(210);
    info.I32(3).I32(1200).I32(0).U8(8).U8(0).U8(0).U32(0).U32(0).U32(0).U8(0).U8(0);
    // A smaller number means the entry got further. Entry 3 holds 4, so it belongs to the last
    // eight and the last four but not to the last two.
    const uint8_t finals[] = {16, 8, 2, 4, 16, 16, 8, 2, 16, 16, 16, 16, 4, 16, 16, 8};
    for (int i = 0; i < 16; ++i)
        info.I32(i == 5 ? MatchReplyReceiver::kOwnHandle : 1000 + i).I32(0).U8(finals[i]).U8(i).Zeros(121 - 10);
    const Bytes arenaFrame = arena.Finish(), leagueFrame = league.Finish();
    // The sizes confirm the hand-built layout: 6 header bytes, 5 or 1 bytes in front of the cards,
    // and the 3885 bytes of cards and managers give 3896 and 3892.
    ASSERT_EQ(arenaFrame.size(), 3896u);
    ASSERT_EQ(leagueFrame.size(), 3892u);
    // Nothing was requested here; the server sends the three frames on its own. The wait below
    // therefore needs both teams and a filled bracket before any check runs.
    server->Push({arenaFrame, leagueFrame, info.Finish()});
    ASSERT_TRUE(FramesUntil([] {
        return MatchReplyReceiver::Got().rivals.size() == 2 && !MatchReplyReceiver::Got().league.List8.empty();
    }));
    for (const game::RivalTeam& t : MatchReplyReceiver::Got().rivals)
    {
        EXPECT_EQ(t.aceIndex, 3);
        EXPECT_EQ(t.slots[3].basic_card.iId, 9003);
        // Six managers were sent and two of them had card id 0, so four remain. Card slots behave
        // differently: an empty one keeps its place and is marked as filler, which is why slots 2
        // and 7 are true below.
        EXPECT_EQ(t.managers.size(), 4u);
        EXPECT_EQ(t.filler, (std::array<bool, 10>{false, false, true, false, false, false, false, true, false, false}));
        EXPECT_EQ(t.eleventh.basic_card.iId, 9010);
    }
    const game::PVPLeagueManager& l = MatchReplyReceiver::Got().league;
    // Entry 5 holds 16, like others that appear in no list, yet it is in all three because it
    // carries the player's own handle. Without it the lists would be 1 2 3 6 7 12 15, then 2 3 7
    // 12, then 2 7.
    EXPECT_EQ(l.List8, (std::vector<int32_t>{1, 2, 3, 5, 6, 7, 12, 15}));
    EXPECT_EQ(l.List4, (std::vector<int32_t>{2, 3, 5, 7, 12}));
    EXPECT_EQ(l.List2, (std::vector<int32_t>{2, 5, 7}));
}
