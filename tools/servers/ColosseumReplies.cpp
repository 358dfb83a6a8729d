/*
 * Answers the colosseum's requests from one row an account in colosseum_state, which handlers read
 * whole into a Standing, change and write back whole. Writing it also copies the best score onto
 * the account's own row, and the ranking functions read only that copy, never colosseum_state.
 * ServeTheColosseum ties each request to its handler, with a second handler that answers without a
 * database. A start raises the row's count of starts, and a result uses that count in the key its
 * answer is kept under, so a start has to be stored before its match's result comes in.
 */
#include "tools/servers/ColosseumReplies.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/messages/ColosseumMessages.gen.h"
#include "tools/servers/AccountGrowth.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/WorldAnswers.h"

namespace servers
{
namespace
{
using game::MSG_COMMAND;

// Stored in reward_taken once the reward is paid, so it must differ from 0, which there means no
// season.
constexpr int32_t kSeason = 1;
constexpr int32_t kNoMatch = -1;
constexpr int32_t kStandby = -1;

// Running this again on a world that has the table changes nothing, since both statements skip
// what exists.
constexpr const char* kColosseumTables = R"sql(
CREATE TABLE IF NOT EXISTS colosseum_state (
    account INTEGER PRIMARY KEY,
    starts INTEGER NOT NULL DEFAULT 0,      -- the matches started: tells a result sent again from a new one
    now_score INTEGER NOT NULL DEFAULT 0,   -- the last match's score
    high_score INTEGER NOT NULL DEFAULT 0,  -- the season's best
    reward_taken INTEGER NOT NULL DEFAULT 0 -- the season whose reward was taken, 0: none
);
CREATE INDEX IF NOT EXISTS colosseum_by_score ON colosseum_state (high_score);
)sql";

void EnsureColosseum(WorldDatabase& db)
{
    db.EnsureTables(kColosseumTables);
}

// One account's row in memory; the zeros are the same as the table's defaults, so an account
// without a row reads like one that never played.
struct Standing
{
    int64_t starts = 0;
    int32_t nowScore = 0;
    int32_t highScore = 0;
    int32_t rewardTaken = 0;
};

Standing StandingOf(WorldDatabase& db, int64_t account)
{
    Statement s =
        db.Prepare("SELECT starts, now_score, high_score, reward_taken FROM colosseum_state WHERE account = ?1");
    s.BindAll(account);
    if (!s.Step())
        return {};
    return {s.Int(0), static_cast<int32_t>(s.Int(1)), static_cast<int32_t>(s.Int(2)), static_cast<int32_t>(s.Int(3))};
}

// The REPLACE rewrites every column, so st must come from StandingOf with only the wanted fields
// changed; a Standing built from scratch would wipe the start count and the taken reward.
void WriteStanding(WorldDatabase& db, int64_t account, const Standing& st)
{
    db.Prepare("INSERT OR REPLACE INTO colosseum_state (account, starts, now_score, high_score, reward_taken) "
               "VALUES (?1, ?2, ?3, ?4, ?5)")
        .BindAll(account, st.starts, st.nowScore, st.highScore, st.rewardTaken)
        .Run();
    // The ranking reads the best score beside the level on the account's row, through one index.
    db.Prepare("UPDATE accounts SET colosseum_best = ?2 WHERE id = ?1").BindAll(account, st.highScore).Run();
}

} // namespace

// The ranking's order: best score, then level, then the older account first (the order of the
// accounts' index accounts_by_colosseum, so no page sorts the accounts).
constexpr const char* kRanking = "FROM accounts ORDER BY colosseum_best DESC, home_level DESC, id";

// Counts every account, those without a score too, since they also hold a place in the ranking.
int32_t ColosseumRankedCount(WorldDatabase& db)
{
    Statement s = db.Prepare("SELECT count(*) FROM accounts");
    return s.Step() ? static_cast<int32_t>(s.Int(0)) : 0;
}

// One more than the accounts ahead of this one, each part counted on a range of the ranking's index;
// 0 for no such account.
int32_t ColosseumRankOf(WorldDatabase& db, int64_t account)
{
    Statement mine = db.Prepare("SELECT colosseum_best, home_level FROM accounts WHERE id = ?1");
    mine.BindAll(account);
    if (!mine.Step())
        return 0;
    // The three counts follow the order of kRanking and do not overlap. With account 1 at score
    // 500 and level 3, account 2 at 500 and level 5, and account 3 at 300, account 1 has 0 + 1 + 0
    // ahead and ranks 2. A change to kRanking needs the same change here, or an account's own rank
    // and the pages disagree.
    Statement ahead =
        db.Prepare("SELECT (SELECT count(*) FROM accounts WHERE colosseum_best > ?1) + "
                   "(SELECT count(*) FROM accounts WHERE colosseum_best = ?1 AND home_level > ?2) + "
                   "(SELECT count(*) FROM accounts WHERE colosseum_best = ?1 AND home_level = ?2 AND id < ?3)");
    ahead.BindAll(mine.Int(0), mine.Int(1), account);
    return ahead.Step() ? static_cast<int32_t>(ahead.Int(0)) + 1 : 0;
}

// Five ranks from `first` (0-based) on; empty records past the ranking's end.
void ColosseumRankPage(WorldDatabase& db, int32_t first, game::BasicColosseumRank (&page)[kColosseumRanksPerPage])
{
    Statement s = db.Prepare(std::string("SELECT id, nickname, colosseum_best ") + kRanking + " LIMIT ?1 OFFSET ?2");
    s.BindAll(kColosseumRanksPerPage, first);
    for (int i = 0; i < kColosseumRanksPerPage && s.Step(); ++i)
    {
        game::BasicColosseumRank& rank = page[i];
        rank.sid = static_cast<int32_t>(s.Int(0));
        const std::optional<game::BasicCard> shown = FirstHeldCardOf(db, s.Int(0));
        rank.card_id = shown ? shown->iId : 0;
        std::string nickname = s.Text(1);
        // Cut to the field's size in bytes, not characters.
        nickname.resize(std::min<size_t>(nickname.size(), sizeof(rank.strNickName.bytes)));
        rank.strNickName.SetBytes(nickname);
        // The rank comes from the position alone: with first 5, the page's first record is rank 6.
        rank.rank = first + i + 1;
        rank.score = static_cast<int32_t>(s.Int(2));
        rank.match = rank.score > 0 ? kColosseumMatchNumber : 0;
    }
}

namespace
{
// SC_Colosseum_RemainCount, then SC_ColosseumInfo with no friends' rows: a season under way, the
// player on its current match with one free reset.
std::vector<FrameBytes> SeasonInfo(WorldDatabase* db, int64_t account)
{
    game::SC_Colosseum_RemainCount* remain = game::SC_Colosseum_RemainCount::New();
    remain->remain_second = kColosseumRemainSeconds;
    game::SC_ColosseumInfo* info = game::SC_ColosseumInfo::New();
    info->free_reset = 1;
    info->now_match = kColosseumMatch;
    info->season = kSeason;
    // Without a database the standing, the ranking's size and the page are left as New made them;
    // only the season's fixed fields are filled.
    if (db != nullptr)
    {
        const Standing st = StandingOf(*db, account);
        info->now_rank = ColosseumRankOf(*db, account);
        info->now_score = st.nowScore;
        info->high_score = st.highScore;
        info->high_match = st.highScore > 0 ? kColosseumMatchNumber : 0;
        info->max_list = ColosseumRankedCount(*db);
        // 1 only while a reward waits: the account has scored and has not taken this season's.
        info->reward_type = st.highScore > 0 && st.rewardTaken != kSeason ? 1 : 0;
        ColosseumRankPage(*db, 0, info->Rank);
    }
    return {LoopbackGameServer::Frame(remain), LoopbackGameServer::Frame(info)};
}

std::vector<FrameBytes> StartAnswer(int32_t match)
{
    game::SC_ColosseumStart* reply = game::SC_ColosseumStart::New();
    reply->match_id = match;
    return world::One(reply);
}

std::vector<FrameBytes> NoResult()
{
    game::SC_ColosseumComplete* reply = game::SC_ColosseumComplete::New();
    reply->match_id = kNoMatch;
    return world::One(reply);
}

// Checks the report, looks for an answer already kept for it, and only then changes the standing
// and the experience. A score of 0 is accepted, a negative one is not.
std::vector<FrameBytes> Complete(WorldDatabase& db, const GameFrame& request, int64_t account, int64_t now)
{
    const auto* report = world::Asked<game::CS_ColosseumComplete>(request);
    if (report == nullptr || report->match_id != kColosseumMatch || report->score < 0)
        return NoResult();
    Standing st = StandingOf(db, account);
    // The same bytes under the same start count give the same key, so a repeat finds the kept
    // answer. After another start the count differs, and an equal result counts as a new one.
    const std::string key = "colosseum-result:" + std::to_string(account) + ":" + std::to_string(st.starts) + ":" +
                            RequestDigest(request.id, request.bytes.data(), request.bytes.size());
    if (std::optional<std::vector<uint8_t>> kept = db.AppliedReply(key))
        return {*kept};
    game::SC_ColosseumComplete* reply = game::SC_ColosseumComplete::New();
    reply->match_id = report->match_id;
    // A draw gives 0, as a loss does.
    reply->result = report->point > report->lose_point ? 1 : 0;
    reply->get_player_exp = static_cast<uint16_t>(kColosseumExp);
    st.nowScore = report->score;
    // The best never falls: after 700, a match of 400 leaves now_score 400 and high_score 700.
    st.highScore = std::max(st.highScore, report->score);
    WriteStanding(db, account, st);
    reply->now_score = st.nowScore;
    reply->high_score = st.highScore;
    AccountBasics a = ReadAccount(db, account).value_or(AccountBasics{});
    const std::vector<FrameBytes> raised = GainExpAndKeep(db, account, a, kColosseumExp, now);
    FrameBytes frame = LoopbackGameServer::Frame(reply);
    // Kept once the standing and experience are written; a later report with this key returns
    // above before either is touched again.
    db.RememberReply(key, frame);
    // The maxima the levels raised, behind the answer.
    std::vector<FrameBytes> frames{frame};
    frames.insert(frames.end(), raised.begin(), raised.end());
    return frames;
}

std::vector<FrameBytes> RewardAnswer(int32_t type, int32_t value, int32_t kind)
{
    game::SC_ColosseumReward* reply = game::SC_ColosseumReward::New();
    reply->type = type;
    reply->value = value;
    reply->reward_type = kind;
    return world::One(reply);
}

std::vector<FrameBytes> Reward(WorldDatabase& db, const GameFrame&, int64_t account)
{
    Standing st = StandingOf(db, account);
    // Tested before the taken mark, so an account with no score above 0 gets standby.
    if (st.highScore <= 0)
        return RewardAnswer(kStandby, 0, 0);
    if (st.rewardTaken == kSeason)
        return RewardAnswer(0, 0, 0);
    // The mark is stored along with the payment, so the next request stops at the check above and
    // pays nothing.
    st.rewardTaken = kSeason;
    WriteStanding(db, account, st);
    world::Pay(db, account, world::Money::Gold, kColosseumRewardGold);
    return RewardAnswer(1, kColosseumRewardGold, 0);
}

std::vector<FrameBytes> RankPageAnswer(WorldDatabase* db, const GameFrame& request)
{
    const auto* asked = world::Asked<game::CS_ColosseumChangeRankPage>(request);
    game::SC_ColosseumChangeRankPage* reply = game::SC_ColosseumChangeRankPage::New();
    reply->type = asked ? asked->type : 0;
    // A negative page is answered as page 0, and the reply carries the page really shown.
    reply->page = asked ? std::max(0, asked->page) : 0;
    if (db != nullptr)
    {
        reply->max_list = ColosseumRankedCount(*db);
        // Multiplied in 64 bits, since a large page number times 5 would overflow 32. With 12
        // accounts, page 2 starts at 10 and holds two ranks; page 3 starts at 15 and stays empty.
        // The comparison with max_list also makes the narrowing below lossless.
        const int64_t first = static_cast<int64_t>(reply->page) * kColosseumRanksPerPage;
        if (first < reply->max_list)
            ColosseumRankPage(*db, static_cast<int32_t>(first), reply->Rank);
    }
    return world::One(reply);
}
} // namespace

// The result's handler holds a reference to the server for its clock, so the server must outlive
// its handlers.
void ServeTheColosseum(LoopbackGameServer& server)
{
    world::Serve(
        server, MSG_COMMAND::CS_COLOSSEUM_INFO, EnsureColosseum,
        [](WorldDatabase& db, const GameFrame&, int64_t account) { return SeasonInfo(&db, account); },
        [](const GameFrame&) { return SeasonInfo(nullptr, 0); });
    world::Serve(
        server, MSG_COMMAND::CS_COLOSSEUM_START, EnsureColosseum,
        [](WorldDatabase& db, const GameFrame&, int64_t account) {
            // Only the count changes; the scores and the reward mark are written back as read.
            Standing st = StandingOf(db, account);
            ++st.starts;
            WriteStanding(db, account, st);
            return StartAnswer(kColosseumMatch);
        },
        [](const GameFrame&) { return StartAnswer(kNoMatch); });
    // A fixed answer: a reset neither reads nor changes the account's row.
    server.Respond(static_cast<uint16_t>(MSG_COMMAND::CS_COLOSSEUM_RESET),
                   std::vector<FrameBytes>{LoopbackGameServer::Frame(game::SC_ColosseumReset::New())});
    world::Serve(
        server, MSG_COMMAND::CS_COLOSSEUM_COMPLETE, EnsureColosseum,
        [&server](WorldDatabase& db, const GameFrame& request, int64_t account) {
            return Complete(db, request, account, server.Now());
        },
        [](const GameFrame&) { return NoResult(); });
    world::Serve(server, MSG_COMMAND::CS_COLOSSEUM_REWARD, EnsureColosseum, Reward,
                 [](const GameFrame&) { return RewardAnswer(0, 0, 0); });
    world::Serve(
        server, MSG_COMMAND::CS_COLOSSEUM_CHANGE_RANK_PAGE, EnsureColosseum,
        [](WorldDatabase& db, const GameFrame& request, int64_t) { return RankPageAnswer(&db, request); },
        [](const GameFrame& request) { return RankPageAnswer(nullptr, request); });
}
} // namespace servers
