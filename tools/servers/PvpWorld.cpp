/*
 * Keeps the PvP league's and arena's matches, resets and season reward in the world's database and
 * answers the client's requests about them. Each request is registered with world::Serve under
 * EnsurePvp, a handler working on the database and a fallback that answers from the request alone.
 * A start writes an open row into pvp_matches; the matching complete closes that row, pays, and
 * stores its reply so a resent report gets the same one. Resets, the season reward and arena
 * refreshes go through ReadState, a change to the PvpState, and WriteState.
 */
#include "tools/servers/PvpWorld.h"

#include "game/messages/ArenaMessages.gen.h"
#include "game/messages/LeagueMessages.gen.h"
#include "game/messages/ShopMessages.gen.h" // SC_UpdateGlobe
#include "tools/servers/AccountGoods.h"
#include "tools/servers/PvpLeagueReplies.h"
#include "tools/servers/WorldAnswers.h"

namespace servers
{
namespace
{
using game::MSG_COMMAND;

// The modes of a started match.
constexpr const char* kLeague = "league";
// Both mode names are stored in pvp_matches.mode, so changing one would leave rows already written
// under the old name unmatched.
constexpr const char* kArena = "arena";
// The bracket's opponents (slots 1 to 15); the arena's three are PvpLeagueReplies.h's.
constexpr int32_t kFirstLeagueOpponent = 7001;
// The range takes in both ends and follows LeagueInfo's sids, 7000 + slot: slot 1 is 7001 and slot
// 15 is 7015. The player's own slot 0 has sid 0 and so falls outside it. The two places must
// change together.
constexpr int32_t kLastLeagueOpponent = 7015;
// A result's outcome: 1 won.
constexpr uint8_t kWon = 1;

// The primary key of pvp_matches allows one row per account and mode, so a league match and an
// arena match can be open side by side, but not two of one mode.
constexpr const char* kPvpTables = R"sql(
CREATE TABLE IF NOT EXISTS pvp_matches (
    account_id INTEGER NOT NULL,
    mode TEXT NOT NULL,              -- league or arena
    target_sid INTEGER NOT NULL,
    result INTEGER,                  -- NULL while it is played
    PRIMARY KEY (account_id, mode)
);
CREATE TABLE IF NOT EXISTS pvp_state (
    account_id INTEGER PRIMARY KEY,
    free_reset_used INTEGER NOT NULL,
    resets INTEGER NOT NULL,
    season_reward_taken INTEGER NOT NULL,
    arena_refreshes INTEGER NOT NULL
);
)sql";

// IF NOT EXISTS makes this repeatable. The goods are ensured too because the league start takes a
// globe from them.
void EnsurePvp(WorldDatabase& db)
{
    db.EnsureTables(kPvpTables);
    EnsureAccountGoods(db);
}

// An arena result in the account's play record: a win adds to its wins and its run of wins (the
// best run kept), a loss ends the run; the gold and GP it paid are added either way.
void CountArenaResult(WorldDatabase& db, int64_t account, bool won, int64_t gold, int64_t gp)
{
    // Makes sure a row exists for the UPDATE below to change; an account that has one keeps its
    // counts.
    db.Prepare("INSERT INTO play_records (account) VALUES (?1) ON CONFLICT (account) DO NOTHING")
        .BindAll(account)
        .Run();
    // SQL evaluates every right-hand side against the row as it was, so both CASEs see the old
    // streak. With a streak of 4 and a best of 4, a win gives 5 and 5; a loss gives 0 and leaves
    // the best at 4.
    db.Prepare("UPDATE play_records SET arena_wins = arena_wins + ?2, "
               "arena_streak = CASE WHEN ?2 = 1 THEN arena_streak + 1 ELSE 0 END, "
               "arena_best_streak = max(arena_best_streak, CASE WHEN ?2 = 1 THEN arena_streak + 1 ELSE 0 END), "
               "arena_gold = arena_gold + ?3, arena_gp = arena_gp + ?4 WHERE account = ?1")
        .BindAll(account, static_cast<int64_t>(won ? 1 : 0), gold, gp)
        .Run();
}

// An account's pvp_state row without its key. The field order is the column order of ReadState's
// SELECT.
struct PvpState
{
    // 0 or 1; a reset sets it whether it was free or paid.
    int64_t freeResetUsed = 0;
    // Counts free and paid resets together.
    int64_t resets = 0;
    int64_t seasonRewardTaken = 0;
    int64_t arenaRefreshes = 0;
};

// Reading also creates: an account without a row gets one of zeros, so the Step below has a row to
// read and WriteState has one to update.
PvpState ReadState(WorldDatabase& db, int64_t account)
{
    // No columns are named, so the five values follow the table's column order; a column added to
    // pvp_state needs a value here as well.
    db.Prepare("INSERT OR IGNORE INTO pvp_state VALUES (?1, 0, 0, 0, 0)").BindAll(account).Run();
    Statement s = db.Prepare("SELECT free_reset_used, resets, season_reward_taken, arena_refreshes FROM pvp_state "
                             "WHERE account_id = ?1");
    s.BindAll(account);
    s.Step();
    // The braces fill PvpState by position, so the SELECT and the struct must keep the same order.
    return {s.Int(0), s.Int(1), s.Int(2), s.Int(3)};
}

// Overwrites all four columns, so pass a state that ReadState has just returned, changed only
// where needed. It updates without inserting and relies on ReadState having made the row.
void WriteState(WorldDatabase& db, int64_t account, const PvpState& state)
{
    db.Prepare("UPDATE pvp_state SET free_reset_used = ?2, resets = ?3, season_reward_taken = ?4, "
               "arena_refreshes = ?5 WHERE account_id = ?1")
        .BindAll(account, state.freeResetUsed, state.resets, state.seasonRewardTaken, state.arenaRefreshes)
        .Run();
}

// Replaces the account's row of this mode: a match still open is dropped, and a finished one loses
// its result. A later report for the dropped opponent then finds no row, unless the new match is
// against the same one.
void Start(WorldDatabase& db, int64_t account, const char* mode, int32_t target)
{
    db.Prepare("INSERT OR REPLACE INTO pvp_matches (account_id, mode, target_sid, result) VALUES (?1, ?2, ?3, NULL)")
        .BindAll(account, mode, target)
        .Run();
}

// Ends the match being played of this mode against `target` with `result`: false when none is.
bool Finish(WorldDatabase& db, int64_t account, const char* mode, int32_t target, uint8_t result)
{
    // Test and write are one statement, and the changed row count tells whether a match was open.
    // A second report finds result no longer NULL, changes 0 rows and returns false, so the
    // callers pay once per started match.
    return db.Prepare("UPDATE pvp_matches SET result = ?4 WHERE account_id = ?1 AND mode = ?2 AND target_sid = ?3 "
                      "AND result IS NULL")
               .BindAll(account, mode, target, static_cast<int64_t>(result))
               .Run() == 1;
}

void AddExp(WorldDatabase& db, int64_t account, int64_t exp)
{
    db.Prepare("UPDATE accounts SET exp = exp + ?2 WHERE id = ?1").BindAll(account, exp).Run();
}

// Also builds plain success replies, with code 0.
template <class Reply> std::vector<FrameBytes> Error(uint8_t code)
{
    Reply* reply = Reply::New();
    reply->error_code = code;
    return world::One(reply);
}

// A result report is taken once: its match ends with it. A report sent again (after a drop, from
// the client's stored copy) finds its match ended and gets the first answer, kept under its digest.
std::string ResultKey(const GameFrame& request, int64_t account)
{
    // The digest covers the whole request, so a report differing in one byte is not taken for a
    // resend. The account is appended because two accounts can send identical bytes.
    return RequestDigest(request.id, request.bytes.data(), request.bytes.size()) + "@" + std::to_string(account);
}

// Meant for after Finish has returned false; with no stored answer under the key, the refusal goes
// out.
std::vector<FrameBytes> FirstAnswerOr(WorldDatabase& db, const GameFrame& request, int64_t account,
                                      std::vector<FrameBytes> refusal)
{
    if (std::optional<std::vector<uint8_t>> first = db.AppliedReply(ResultKey(request, account)))
        return {*first};
    return refusal;
}

// Stores this one frame only. Frames sent along with it, such as the arena's counts, are not kept
// and must be built again for a resend.
std::vector<FrameBytes> Remembered(WorldDatabase& db, const GameFrame& request, int64_t account,
                                   const game::NetMessage* reply)
{
    FrameBytes frame = LoopbackGameServer::Frame(reply);
    db.RememberReply(ResultKey(request, account), frame);
    return {frame};
}
} // namespace

void ServeThePvpMatches(LoopbackGameServer& server)
{
    world::Serve(
        server, MSG_COMMAND::CS_GALAXY_MATCH_START, EnsurePvp,
        [](WorldDatabase& db, const GameFrame& request, int64_t account) {
            const auto* asked = world::Asked<game::CS_GalaxyMatchStart>(request);
            constexpr uint8_t kNoOpponent = 1;
            constexpr uint8_t kNoGlobe = 2;
            // The null test comes first because the other two read the request.
            if (asked == nullptr || asked->target_sid < kFirstLeagueOpponent || asked->target_sid > kLastLeagueOpponent)
                return Error<game::SC_GalaxyMatchStart>(kNoOpponent);
            AccountGoods goods = ReadGoods(db, account);
            // Both refusals come before the first write, so a refused start costs nothing and
            // leaves an open match in place.
            if (goods.globes < 1)
                return Error<game::SC_GalaxyMatchStart>(kNoGlobe);
            // The globe is paid at the start, whatever the result will be: with 5 globes the
            // account keeps 4, and the SC_UpdateGlobe below carries that 4.
            --goods.globes;
            WriteGoods(db, account, goods);
            Start(db, account, kLeague, asked->target_sid);
            std::vector<FrameBytes> frames = Error<game::SC_GalaxyMatchStart>(0);
            game::SC_UpdateGlobe* globes = game::SC_UpdateGlobe::New();
            globes->globe = static_cast<int32_t>(goods.globes);
            frames.push_back(LoopbackGameServer::Frame(globes));
            return frames;
        },
        [](const GameFrame&) { return Error<game::SC_GalaxyMatchStart>(1); });

    world::Serve(
        server, MSG_COMMAND::CS_GALAXY_MATCH_COMPLETE, EnsurePvp,
        [](WorldDatabase& db, const GameFrame& request, int64_t account) {
            const auto* asked = world::Asked<game::CS_GalaxyMatchComplete>(request);
            if (asked == nullptr)
                return Error<game::SC_GalaxyMatchComplete>(kNoPvpMatch);
            // Closing the match comes before the experience, so a repeated report leaves here with
            // the first answer and adds nothing.
            if (!Finish(db, account, kLeague, asked->target_sid, asked->result))
                return FirstAnswerOr(db, request, account, Error<game::SC_GalaxyMatchComplete>(kNoPvpMatch));
            game::SC_GalaxyMatchComplete* reply = game::SC_GalaxyMatchComplete::New();
            reply->result = asked->result;
            // A result other than 1 earns a third, rounded down by the integer division: 100 would
            // become 33.
            reply->earn_exp = asked->result == kWon ? kLeagueWinExp : kLeagueWinExp / 3;
            AddExp(db, account, reply->earn_exp);
            return Remembered(db, request, account, reply);
        },
        [](const GameFrame&) { return Error<game::SC_GalaxyMatchComplete>(kNoPvpMatch); });

    world::Serve(
        server, MSG_COMMAND::CS_GALAXY_LEAGUE_RESET, EnsurePvp,
        [](WorldDatabase& db, const GameFrame& request, int64_t account) {
            const auto* asked = world::Asked<game::CS_GalaxyLeagueReset>(request);
            constexpr uint8_t kFreeUsed = 1;
            constexpr uint8_t kShortage = 2;
            game::SC_GalaxyLeagueReset* reply = game::SC_GalaxyLeagueReset::New();
            PvpState state = ReadState(db, account);
            // Set before the decision, so a refusal carries the remaining time too.
            reply->remain_reset_time = state.freeResetUsed != 0 ? kLeagueFreeResetSeconds : 0;
            // The order of the tests matters: Spend runs only for a paid request, and only its
            // success reaches the last branch. An unreadable request is refused here before is_pay
            // is read.
            if (asked == nullptr || (asked->is_pay == 0 && state.freeResetUsed != 0))
                reply->error_code = kFreeUsed;
            else if (asked->is_pay != 0 && !world::Spend(db, account, world::Money::Crystals, kLeagueResetCrystals))
                reply->error_code = kShortage;
            else
            {
                state.freeResetUsed = 1;
                ++state.resets;
                WriteState(db, account, state);
                reply->remain_reset_time = kLeagueFreeResetSeconds;
            }
            return world::One(reply);
        },
        [](const GameFrame&) { return Error<game::SC_GalaxyLeagueReset>(1); });

    world::Serve(
        server, MSG_COMMAND::CS_GALAXY_SEASON_REWARD, EnsurePvp,
        [&server](WorldDatabase& db, const GameFrame&, int64_t account) {
            PvpState state = ReadState(db, account);
            if (state.seasonRewardTaken != 0)
                return Error<game::SC_GalaxySeasonReward>(1);
            state.seasonRewardTaken = 1;
            WriteState(db, account, state);
            // The returned sid ties the added card to the HandOverCard frame that follows the
            // reply.
            const int64_t sid = AddBoughtGoods(db, account, GoodsKind::Card, kSeasonRewardCard, "league season");
            game::SC_GalaxySeasonReward* reply = game::SC_GalaxySeasonReward::New();
            reply->reward_card_id = kSeasonRewardCard;
            reply->reward_cnt = 1;
            std::vector<FrameBytes> frames = world::One(reply);
            frames.push_back(HandOverCard(db, account, sid, kSeasonRewardCard));
            return frames;
        },
        [](const GameFrame&) { return Error<game::SC_GalaxySeasonReward>(1); });

    world::Serve(
        server, MSG_COMMAND::CS_ARENA_MATCH_START, EnsurePvp,
        [](WorldDatabase& db, const GameFrame& request, int64_t account) {
            const auto* asked = world::Asked<game::CS_ArenaMatchStart>(request);
            game::SC_ArenaMatchStart* reply = game::SC_ArenaMatchStart::New();
            // Starts as a refusal, so the early returns need no code of their own; it becomes 0
            // only once the match is written.
            reply->error_code = 1;
            if (asked == nullptr)
                return world::One(reply);
            reply->target_sid = asked->target_sid;
            if (asked->target_sid < kFirstArenaOpponent || asked->target_sid > kLastArenaOpponent)
                return world::One(reply);
            Start(db, account, kArena, asked->target_sid);
            reply->error_code = 0;
            return world::One(reply);
        },
        [](const GameFrame&) { return Error<game::SC_ArenaMatchStart>(1); });

    world::Serve(
        server, MSG_COMMAND::CS_ARENA_MATCH_COMPLETE, EnsurePvp,
        [](WorldDatabase& db, const GameFrame& request, int64_t account) {
            const auto* asked = world::Asked<game::CS_ArenaMatchComplete>(request);
            if (asked == nullptr)
                return Error<game::SC_ArenaMatchComplete>(kNoArenaMatch);
            // The stored reply is looked up before CountsThen, so that a report with no match and
            // no earlier answer gets the bare error without counts.
            if (!Finish(db, account, kArena, asked->target_sid, asked->result))
            {
                // A resent result gets the counts again, in case the first answer was lost.
                if (db.AppliedReply(ResultKey(request, account)))
                    return CountsThen(db, account, FirstAnswerOr(db, request, account, {}));
                return Error<game::SC_ArenaMatchComplete>(kNoArenaMatch);
            }
            game::SC_ArenaMatchComplete* reply = game::SC_ArenaMatchComplete::New();
            // Divides all three rewards: 1 pays a win in full, 3 pays any other result a third,
            // rounded down.
            const int32_t share = asked->result == kWon ? 1 : 3;
            reply->error_code = 0;
            reply->result = asked->result;
            reply->earn_gp = kArenaWinGp / share;
            reply->earn_exp = kArenaWinExp / share;
            reply->earn_gold = kArenaWinGold / share;
            // Payments and the play record take their amounts from the reply's fields, so the
            // account, the record and the client's result agree.
            PayReward(db, account, RewardKind::Gp, reply->earn_gp, "arena");
            PayReward(db, account, RewardKind::Gold, reply->earn_gold, "arena");
            CountArenaResult(db, account, asked->result == kWon, reply->earn_gold, reply->earn_gp);
            AddExp(db, account, reply->earn_exp);
            // The GP and gold it paid, ahead of the result.
            return CountsThen(db, account, Remembered(db, request, account, reply));
        },
        [](const GameFrame&) { return Error<game::SC_ArenaMatchComplete>(kNoArenaMatch); });

    world::Serve(
        server, MSG_COMMAND::CS_ARENA_REFRESH, EnsurePvp,
        [](WorldDatabase& db, const GameFrame&, int64_t account) {
            PvpState state = ReadState(db, account);
            ++state.arenaRefreshes;
            WriteState(db, account, state);
            return Error<game::SC_ArenaRefresh>(0);
        },
        [](const GameFrame&) { return Error<game::SC_ArenaRefresh>(1); });

    // The handler and the fallback both echo the client's checksum, or 0 for an unreadable
    // request, and neither touches the database, so the answer is the same either way.
    world::Serve(
        server, MSG_COMMAND::CS_ARENA_DUMMY_LOAD, EnsurePvp,
        [](WorldDatabase&, const GameFrame& request, int64_t) {
            const auto* asked = world::Asked<game::CS_ArenaDummyLoad>(request);
            game::SC_ArenaDummyLoad* reply = game::SC_ArenaDummyLoad::New();
            reply->client_checksum = asked != nullptr ? asked->client_checksum : 0;
            return world::One(reply);
        },
        [](const GameFrame& request) {
            const auto* asked = world::Asked<game::CS_ArenaDummyLoad>(request);
            game::SC_ArenaDummyLoad* reply = game::SC_ArenaDummyLoad::New();
            reply->client_checksum = asked != nullptr ? asked->client_checksum : 0;
            return world::One(reply);
        });
}
} // namespace servers
