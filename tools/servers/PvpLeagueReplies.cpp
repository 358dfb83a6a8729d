#include "tools/servers/PvpLeagueReplies.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "game/messages/ArenaMessages.gen.h"
#include "game/messages/LeagueMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "tools/servers/LoopbackGameServer.h"

namespace servers
{
namespace
{
using game::MSG_COMMAND;

uint16_t Id(MSG_COMMAND command)
{
    return static_cast<uint16_t>(command);
}

// Sixteen players with the design data's first characters; the round of 16 is over: the even
// slots went on to the quarter-finals (final_league 8), the odd ones went out (16). Slot 0 is the
// player (the loopback account's user handle is 0).
std::vector<FrameBytes> LeagueInfo(bool withTheRunsRewards)
{
    game::SC_GalaxyInfo* info = game::SC_GalaxyInfo::New();
    info->season_id = 1;
    info->pvp_score = kPvpScore;
    info->now_league = kPvpNowStage;
    // The player went out in the quarter-finals: the league is over.
    info->league_result = 2;
    info->remain_season_reset_time = 10 * 24 * 3600;
    for (int i = 0; i < 16; ++i)
    {
        game::GalaxySlot& s = info->slot[i];
        s.sid = i == 0 ? 0 : 7000 + i;
        s.card_id = 10101;
        s.final_league = static_cast<uint8_t>(i % 2 == 0 ? 8 : 16);
        s.slot_index = static_cast<uint8_t>(i);
        s.nickname.SetBytes(i == 0 ? "Kesto" : "Rival " + std::to_string(i));
        s.club_name.SetBytes(i % 4 == 0 ? "Night Owls" : "");
    }
    // The gold the player's team won while the player was away comes with it.
    game::SC_GalaxyAwayReward* away = game::SC_GalaxyAwayReward::New();
    away->away_win_cnt = kPvpAwayWins;
    away->total_gold_reward = kPvpAwayGold;
    // The finished league's result with its three reward offers, the gold one a jackpot.
    game::SC_GalaxyLeagueComplete* done = game::SC_GalaxyLeagueComplete::New();
    done->final_league = kPvpNowStage;
    done->pvp_score = kPvpScore;
    done->earn_score = kPvpLeagueEarned;
    done->earn_match_score = kPvpLeagueMatchPoints;
    done->gp = 300;
    done->gold = 2000;
    done->stone_box = 901;
    done->gold_daebak = 1;
    // A promotion reward from silver to gold.
    game::SC_GalaxyPromoteReward* promote = game::SC_GalaxyPromoteReward::New();
    promote->prev_league_index = 1;
    promote->cur_league_index = 2;
    promote->earn_crystal = kPvpPromoteCrystals;
    promote->earn_chawonsuk = kPvpPromoteDimensionStones;
    if (!withTheRunsRewards)
        return {LoopbackGameServer::Frame(info)};
    return {LoopbackGameServer::Frame(away), LoopbackGameServer::Frame(done), LoopbackGameServer::Frame(promote),
            LoopbackGameServer::Frame(info)};
}

// The page of five asked for (page p holds ranks 5p - 4 to 5p) of the tab asked for; a request
// too short to read asks for the first page.
std::vector<FrameBytes> RankPage(const GameFrame& request)
{
    // The request's page and type follow its 6-byte header.
    const uint8_t page = request.bytes.size() >= 8 ? std::max<uint8_t>(request.bytes[6], 1) : 1;
    const uint8_t type = request.bytes.size() >= 8 ? request.bytes[7] : 0;
    game::SC_GalaxyRank* rank = game::SC_GalaxyRank::New();
    rank->my_rank = kPvpMyRank;
    rank->current_page = page;
    rank->max_page = kPvpRankPages;
    rank->type = type;
    for (int i = 0; i < 5; ++i)
    {
        game::GalaxyRank& r = rank->ranker[i];
        r.rank = static_cast<uint8_t>(5 * (page - 1) + i + 1);
        r.ace_card = 10101;
        r.score = 3000 - 100 * r.rank;
        r.nickname.SetBytes("Ranker " + std::to_string(r.rank));
        r.club_name.SetBytes("Stars");
    }
    return {LoopbackGameServer::Frame(rank)};
}
// The arena: a streak of kPvpArenaStreak wins and three opponents, one not yet played, one beaten,
// one lost to.
std::vector<FrameBytes> ArenaInfo()
{
    game::SC_ArenaInfo* info = game::SC_ArenaInfo::New();
    info->con_win = kPvpArenaStreak;
    info->remain_buff_time = 3600;
    info->target_count = 3;
    std::vector<game::BasicArenaPlayer> players(3);
    for (int i = 0; i < 3; ++i)
    {
        game::BasicArenaPlayer& p = players[static_cast<size_t>(i)];
        p = game::BasicArenaPlayer{};
        p.target_sid = kFirstArenaOpponent + i;
        p.ace_card = 10101;
        p.rank = 20 + i;
        p.pvp_score = kPvpScore;
        p.result = static_cast<uint8_t>(i);
        p.nickname.SetBytes("Opponent " + std::to_string(i + 1));
        p.club_name.SetBytes("Arena Club");
    }
    return {LoopbackGameServer::FrameWithTail(LoopbackGameServer::Frame(info), players)};
}
// An opponent's line-up: eleven cards of the design data's first character, the first its ace.
template <size_t N> void OpponentTeam(game::BasicCardEx (&team)[N])
{
    for (size_t i = 0; i < N; ++i)
    {
        team[i] = game::BasicCardEx{};
        team[i].basic_card.iHandle = static_cast<int64_t>(60000 + i);
        team[i].basic_card.iId = 10101;
        team[i].basic_card.iLv = kPvpOpponentLevel;
    }
}

std::vector<FrameBytes> ArenaTarget(const GameFrame& request)
{
    game::SC_ArenaTargetInfo* target = game::SC_ArenaTargetInfo::New();
    // The request's target follows its 6-byte header.
    if (request.bytes.size() >= 10)
        std::copy_n(request.bytes.begin() + 6, 4, reinterpret_cast<uint8_t*>(&target->target_sid));
    target->target_ace_index = 0;
    OpponentTeam(target->target_team);
    return {LoopbackGameServer::Frame(target)};
}

std::vector<FrameBytes> LeagueTarget()
{
    game::SC_GalaxyMatchTarget* target = game::SC_GalaxyMatchTarget::New();
    target->target_ace_index = 0;
    OpponentTeam(target->Card);
    return {LoopbackGameServer::Frame(target)};
}
} // namespace

void ServeThePvpArena(LoopbackGameServer& server)
{
    server.Respond(Id(MSG_COMMAND::CS_ARENA_INFO), ArenaInfo());
    server.Respond(Id(MSG_COMMAND::CS_ARENA_TARGET_INFO), LoopbackGameServer::Responder(&ArenaTarget));
}

void ServeThePvpLeague(LoopbackGameServer& server)
{
    // The away wins, the finished league's result and the promotion are an account's once: they
    // come before its first information only, as a run's rewards are paid once (the screen shows a
    // popup for each that comes).
    auto paid = std::make_shared<std::pair<std::mutex, std::set<int64_t>>>();
    server.Respond(Id(MSG_COMMAND::CS_GALAXY_INFO), [&server, paid](const GameFrame& request) {
        const int64_t account = server.AccountOf(request.connection);
        std::lock_guard<std::mutex> lock(paid->first);
        return LeagueInfo(paid->second.insert(account).second);
    });
    server.Respond(Id(MSG_COMMAND::CS_GALAXY_RANK), LoopbackGameServer::Responder(&RankPage));
    server.Respond(Id(MSG_COMMAND::CS_GALAXY_MATCH_TARGET), LeagueTarget());
}
} // namespace servers
