#include "tools/servers/SocialWorld.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "game/messages/Messages.gen.h" // ePROFILE
#include "game/messages/ProfileMessages.gen.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/BoardWorld.h"
#include "tools/servers/ClubWorld.h"
#include "tools/servers/ColosseumReplies.h" // kColosseumMatchNumber
#include "tools/servers/FriendWorld.h"
#include "tools/servers/LobbyWorld.h"
#include "tools/servers/MailWorld.h"
#include "tools/servers/PvpLeagueReplies.h" // the league's figures
#include "tools/servers/WorldAnswers.h"

namespace servers
{
namespace
{
void EnsureNothing(WorldDatabase&) {}

int64_t NumberOf(WorldDatabase& db, const char* sql, int64_t account)
{
    Statement s = db.Prepare(sql);
    s.BindAll(account);
    return s.Step() ? s.Int(0) : 0;
}

// A number read from an area's table, 0 while the area has made no table yet (no account played it).
int64_t NumberIn(WorldDatabase& db, const char* table, const char* sql, int64_t account)
{
    Statement made = db.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    made.Bind(1, table);
    return made.Step() ? NumberOf(db, sql, account) : 0;
}

// The held cards of the super rare grade, by the design data's characters (a character it has not
// counts as none).
int64_t SuperRaresOf(WorldDatabase& db, int64_t whose, const EnchantCharacters& characters)
{
    Statement held = db.Prepare("SELECT character_id, count(*) FROM cards WHERE account = ?1 GROUP BY character_id");
    held.BindAll(whose);
    int64_t count = 0;
    while (held.Step())
    {
        const auto row = characters.find(static_cast<int32_t>(held.Int(0)));
        if (row != characters.end() && row->second.grade == kSuperRareGrade)
            count += held.Int(1);
    }
    return count;
}

// The play record's figures, each from the rows that keep it: the gold and GP earned and the arena's
// results from the account's play record, the missions from their claims (a sponsor's daily missions
// whose reward was taken apart), the managers placed, the colosseum's best (its score and the match
// it reached, as the colosseum's information gives them), the league's ranking and score once the
// account has played a league match (the league's figures), and the held super rares.
void FillPlayRecord(WorldDatabase& db, int64_t whose, const EnchantCharacters& characters, uint64_t (&value)[20])
{
    const auto statistic = [&](game::ePROFILE kind, int64_t number) {
        value[static_cast<size_t>(kind)] = static_cast<uint64_t>(std::max<int64_t>(number, 0));
    };
    using P = game::ePROFILE;
    statistic(P::CARD, CountOf(db, AccountList::Cards, whose));
    statistic(P::SUPER_RARE, SuperRaresOf(db, whose, characters));
    statistic(P::MATCH, NumberOf(db, "SELECT matches_started FROM accounts WHERE id = ?1", whose));
    Statement record = db.Prepare("SELECT gold_earned, gp_earned, arena_wins, arena_best_streak, arena_gold, "
                                  "arena_gp FROM play_records WHERE account = ?1");
    record.BindAll(whose);
    if (record.Step())
    {
        statistic(P::GOLD, record.Int(0));
        statistic(P::HONOR, record.Int(1));
        statistic(P::ARENA_WIN_COUNT, record.Int(2));
        statistic(P::ARENA_MAX_WIN_COUNT, record.Int(3));
        statistic(P::ARENA_GOLD, record.Int(4));
        statistic(P::ARENA_GP, record.Int(5));
    }
    statistic(P::MISSION,
              NumberIn(db, "mission_claims", "SELECT count(*) FROM mission_claims WHERE account_id = ?1", whose));
    statistic(P::S_MISSION,
              NumberIn(db, "sponsor_missions",
                       "SELECT count(*) FROM sponsor_missions WHERE account_id = ?1 AND status = 2", whose));
    statistic(P::MANAGER, NumberIn(db, "card_managers",
                                   "SELECT count(*) FROM card_managers WHERE account = ?1 AND card != 0", whose));
    const int64_t colosseumBest = NumberOf(db, "SELECT colosseum_best FROM accounts WHERE id = ?1", whose);
    statistic(P::COLO_HIGH_SCORE, colosseumBest);
    statistic(P::COLO_HIGH_MATCH, colosseumBest > 0 ? kColosseumMatchNumber : 0);
    if (NumberIn(db, "pvp_matches",
                 "SELECT count(*) FROM pvp_matches WHERE account_id = ?1 AND mode = 'league' AND result IS NOT NULL",
                 whose) > 0)
    {
        statistic(P::INTERATION_RANKING, kPvpMyRank);
        statistic(P::INTERATION_BESTSCORE, kPvpScore);
    }
}

// A profile asked for (a friend's, a club member's, a chat partner's, or the player's own, asked by
// the handle 0 the login gives it): the asked account's name, level and greeting, its first held
// card, how many characters it holds, its main team's rating, its play record and its club, from its rows. An
// account the world has not gives a profile of nothing but the id asked for.
std::vector<FrameBytes> Profile(WorldDatabase& db, const GameFrame& request, int64_t account,
                                const EnchantCharacters& characters)
{
    const auto* asked = world::Asked<game::CS_Profile>(request);
    game::SC_Profile* reply = game::SC_Profile::New();
    if (asked == nullptr)
        return world::One(reply);
    reply->order_sid = asked->order_sid;
    game::BasicProfileAccount& info = reply->info.accountinfo;
    info.sid = asked->target_sid;
    const int64_t whose = asked->target_sid == 0 ? account : asked->target_sid;
    const std::optional<AccountBasics> a = ReadAccount(db, whose);
    if (!a)
        return world::One(reply);
    info.nickname.SetBytes(a->nickname.substr(0, sizeof(info.nickname.bytes)));
    info.rank = a->homeLevel;
    reply->info.memo.SetBytes(a->memo.substr(0, sizeof(reply->info.memo.bytes)));
    if (const std::optional<game::BasicCard> card = FirstHeldCardOf(db, whose))
    {
        info.card_id = card->iId;
        info.card_lv = card->iLv;
        info.plus_pow = card->iPOWplusCnt;
        info.plus_tec = card->iTECplusCnt;
        info.plus_phy = card->iPHYplusCnt;
        info.plus_spd = card->iSPDplusCnt;
        info.iClover = card->iClover;
        info.special_enchant_lv = card->iSpecialEnchantLv;
        info.overdrive_lv = card->iOverdriveLv;
    }
    info.collection =
        static_cast<int32_t>(NumberOf(db, "SELECT COUNT(DISTINCT character_id) FROM cards WHERE account = ?1", whose));
    // The rating of its main team as its client last reported it, which the profile shows as the
    // team's grade (none reported: 0).
    info.ability = static_cast<int32_t>(NumberIn(db, "team_abilities",
                                                 "SELECT t.ability FROM team_abilities t JOIN accounts a ON a.id = "
                                                 "t.account WHERE t.account = ?1 AND t.team = a.main_team + 1",
                                                 whose));
    FillPlayRecord(db, whose, characters, reply->info.value);
    Statement club = db.Prepare("SELECT c.sid, c.name, c.emblem FROM club_members m JOIN clubs c ON c.sid = m.club "
                                "WHERE m.account = ?1");
    club.BindAll(whose);
    if (club.Step())
    {
        info.club_sid = static_cast<int32_t>(club.Int(0));
        info.club_name.SetBytes(club.Text(1).substr(0, sizeof(info.club_name.bytes)));
        info.emblem = static_cast<int32_t>(club.Int(2));
    }
    return world::One(reply);
}
} // namespace

void ServeTheSocialWorld(LoopbackGameServer& server, WorldClock clock, EnchantCharacters designCharacters)
{
    WorldDatabase& db = server.World();
    ServeMail(server, db, clock);
    ServeFriends(server, db);
    ServeClubs(server, db, clock);
    ServeBoards(server, db, clock);
    ServeTheLobbyBoxes(server, db, clock);
    // The profiles, whose clubs the club tables above hold.
    world::Serve(
        server, game::MSG_COMMAND::CS_PROFILE, EnsureNothing,
        [characters = std::move(designCharacters)](WorldDatabase& db, const GameFrame& request, int64_t account) {
            return Profile(db, request, account, characters);
        },
        [](const GameFrame&) { return world::One(game::SC_Profile::New()); });
}
} // namespace servers
