#include "tools/servers/AccountGrowth.h"

#include <algorithm>
#include <string>

#include "game/messages/AccountMessages.gen.h" // SC_UpdateUserExp, SC_UpdateSTSP
#include "game/messages/CardsMessages.gen.h"   // SC_UpdateCost
#include "game/messages/FriendsMessages.gen.h" // SC_UpdateFriendCount
#include "game/tables/CharactersRows.gen.h"    // Character
#include "game/tables/NumValCalculator.h"
#include "tools/content/RankRows.h"
#include "tools/servers/LoopbackGameServer.h" // Frame
#include "tools/servers/WorldDatabase.h"

namespace servers
{
namespace
{
// One kind of points that come back on the clock; true when it changed.
bool RefillPoints(int32_t& points, int32_t most, int64_t& nextAt, int64_t period, int64_t now)
{
    if (nextAt == 0 || now < nextAt || points >= most)
        return false;
    const int64_t due = 1 + (now - nextAt) / period;
    points = static_cast<int32_t>(std::min<int64_t>(most, points + due));
    nextAt = points >= most ? 0 : nextAt + due * period;
    return true;
}
} // namespace

int64_t ExpToNextLevel(uint16_t level)
{
    if (level >= content::kTopRank)
        return 0;
    return content::RankOf(std::max<int32_t>(level, 1)).requiredExp;
}

namespace
{
// The design data's total for `level`: what the levels 1 to level - 1 need.
int64_t ExpBeforeLevel(uint16_t level)
{
    int64_t total = 0;
    for (int32_t r = 1; r < std::min<int32_t>(level, content::kTopRank); ++r)
        total += content::RankOf(r).requiredExp;
    return total;
}
} // namespace

int64_t TotalExp(const AccountBasics& account)
{
    return ExpBeforeLevel(account.homeLevel) + account.exp;
}

int64_t TotalExpOfNextLevel(uint16_t level)
{
    return ExpBeforeLevel(level) + ExpToNextLevel(level);
}

FrameBytes ExperienceFrame(const AccountBasics& account, int32_t earned)
{
    game::SC_UpdateUserExp* exp = game::SC_UpdateUserExp::New();
    exp->earned_exp = earned;
    exp->current_exp = static_cast<int32_t>(TotalExp(account));
    exp->max_exp = static_cast<int32_t>(TotalExpOfNextLevel(account.homeLevel));
    exp->current_level = account.homeLevel;
    return LoopbackGameServer::Frame(exp);
}

bool Refill(AccountBasics& account, int64_t now)
{
    // Globes have no maximum on the account: their next one is only told, never counted here.
    return RefillPoints(account.stamina, account.maxStamina, account.staminaNextAt, kStaminaPointMs, now);
}

bool SpendStamina(AccountBasics& account, int32_t cost, int64_t now)
{
    Refill(account, now);
    if (account.stamina < cost)
        return false;
    account.stamina -= cost;
    if (account.stamina < account.maxStamina && account.staminaNextAt == 0)
        account.staminaNextAt = now + kStaminaPointMs;
    return true;
}

FrameBytes StaminaFrame(const AccountBasics& account, int64_t maxVorn, int64_t vorn, int64_t now)
{
    game::SC_UpdateSTSP* stamina = game::SC_UpdateSTSP::New();
    stamina->max_stamina = account.maxStamina;
    stamina->stamina = account.stamina;
    stamina->max_vorn = static_cast<int32_t>(maxVorn);
    stamina->vorn = static_cast<int32_t>(vorn);
    stamina->stamimna_remain_next_refill_time =
        account.staminaNextAt == 0 ? 0 : static_cast<int32_t>(std::max<int64_t>(account.staminaNextAt - now, 0));
    return LoopbackGameServer::Frame(stamina);
}

int GainExp(AccountBasics& account, AccountGoods& goods, int64_t exp, int64_t now)
{
    account.exp += std::max<int64_t>(exp, 0);
    int gained = 0;
    for (int64_t need = ExpToNextLevel(account.homeLevel); need > 0 && account.exp >= need;
         need = ExpToNextLevel(account.homeLevel))
    {
        // A new account's level 0 holds the first level's row, as the client's lookup reads it.
        const content::RankRow was = content::RankOf(std::max<int32_t>(account.homeLevel, 1));
        account.exp -= need;
        ++account.homeLevel;
        ++gained;
        const content::RankRow row = content::RankOf(account.homeLevel);
        account.maxStamina += row.maxStamina - was.maxStamina;
        account.cost =
            static_cast<uint16_t>(std::clamp<int32_t>(account.cost + row.maxCost - was.maxCost, 0, UINT16_MAX));
        goods.maxVorn += row.maxBattlePoints - was.maxBattlePoints;
        goods.friendLimit += row.maxFriends - was.maxFriends;
    }
    if (account.stamina < account.maxStamina && account.staminaNextAt == 0)
        account.staminaNextAt = now + kStaminaPointMs;
    return gained;
}

void TakeLevelRow(AccountBasics& account, AccountGoods& goods, uint16_t level)
{
    const content::RankRow row = content::RankOf(std::clamp<int32_t>(level, 1, content::kTopRank));
    account.homeLevel = level;
    account.maxStamina = row.maxStamina;
    account.stamina = row.maxStamina;
    account.staminaNextAt = 0;
    account.cost = static_cast<uint16_t>(std::clamp<int32_t>(row.maxCost, 0, UINT16_MAX));
    goods.maxVorn = row.maxBattlePoints;
    goods.vorn = row.maxBattlePoints;
    goods.friendLimit = row.maxFriends;
}

std::vector<FrameBytes> LevelMaximaFrames(const AccountBasics& account, const AccountGoods& goods, int64_t now)
{
    game::SC_UpdateFriendCount* friends = game::SC_UpdateFriendCount::New();
    friends->fri = static_cast<int32_t>(std::clamp<int64_t>(goods.friendLimit, 0, INT32_MAX));
    game::SC_UpdateCost* cost = game::SC_UpdateCost::New();
    cost->cost = account.cost;
    return {StaminaFrame(account, goods.maxVorn, goods.vorn, now), LoopbackGameServer::Frame(friends),
            LoopbackGameServer::Frame(cost)};
}

std::vector<FrameBytes> GainExpAndKeep(WorldDatabase& db, int64_t account, AccountBasics& a, int64_t exp, int64_t now)
{
    EnsureAccountGoods(db);
    AccountGoods goods = ReadGoods(db, account);
    const int levels = GainExp(a, goods, exp, now);
    WriteAccount(db, account, a);
    WriteGoods(db, account, goods);
    return levels > 0 ? LevelMaximaFrames(a, goods, now) : std::vector<FrameBytes>{};
}
int32_t PlayedCardExp(uint16_t level, int32_t grade)
{
    game::Character* row = game::Character::New();
    row->set_Ch_Value(grade);
    const int32_t from = level > 1 ? game::NumValCalculator::CalcReqExp(level - 1, row, 0) : 0;
    const int32_t to = game::NumValCalculator::CalcReqExp(level, row, 0);
    return from + (to - from) / 2;
}
namespace
{
// One row an account: the league record of the story chapter it last played a league match of; and
// one row for each rival of that league the account has played, the rival's own record (the
// player's win its loss), by the rival's place in the chapter's match list.
constexpr const char* kLeagueTables = R"sql(
CREATE TABLE IF NOT EXISTS league_records (
    account_id INTEGER PRIMARY KEY,
    chapter INTEGER NOT NULL,
    wins INTEGER NOT NULL,
    draws INTEGER NOT NULL,
    losses INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS league_rival_records (
    account_id INTEGER NOT NULL,
    position INTEGER NOT NULL,
    wins INTEGER NOT NULL,
    draws INTEGER NOT NULL,
    losses INTEGER NOT NULL,
    PRIMARY KEY (account_id, position)
);
CREATE TABLE IF NOT EXISTS league_rounds_met (
    account_id INTEGER NOT NULL,
    position INTEGER NOT NULL,
    PRIMARY KEY (account_id, position)
);
)sql";
constexpr int32_t kMostOfACount = 9;
constexpr int32_t kWinPoints = 3;

// One more win, draw or loss (`outcome` above, at or below 0) on the record of the rival at
// `position`.
void CountRivalResult(WorldDatabase& db, int64_t account, int32_t position, int outcome)
{
    db.Prepare("INSERT OR IGNORE INTO league_rival_records VALUES (?1, ?2, 0, 0, 0)").BindAll(account, position).Run();
    const char* count = outcome > 0    ? "UPDATE league_rival_records SET wins = MIN(wins + 1, ?3) "
                                         "WHERE account_id = ?1 AND position = ?2"
                        : outcome == 0 ? "UPDATE league_rival_records SET draws = MIN(draws + 1, ?3) "
                                         "WHERE account_id = ?1 AND position = ?2"
                                       : "UPDATE league_rival_records SET losses = MIN(losses + 1, ?3) "
                                         "WHERE account_id = ?1 AND position = ?2";
    db.Prepare(count).BindAll(account, position, kMostOfACount).Run();
}

// The rivals' own matches of the league's rounds the player's first meeting with the rival at
// `met` brings, each counted into both rivals' records (a round robin of the player and its
// rivals): with three rivals the two the player does not meet in a round meet each other in it;
// with two, they meet in the round the player sits out, counted with the player's last round.
void PlayTheRivalsRound(WorldDatabase& db, int64_t account, int32_t chapter, int32_t rivals, int32_t met)
{
    db.Prepare("INSERT OR IGNORE INTO league_rounds_met VALUES (?1, ?2)").BindAll(account, met).Run();
    Statement count = db.Prepare("SELECT COUNT(*) FROM league_rounds_met WHERE account_id = ?1");
    count.Bind(1, account);
    const int64_t rounds = count.Step() ? count.Int(0) : 0;
    std::array<int32_t, 2> pair{};
    if (rivals == 3)
        pair = {met == 0 ? 1 : 0, met == 2 ? 1 : 2};
    else if (rivals == 2 && rounds == 2)
        pair = {0, 1};
    else
        return;
    const int outcome = LeagueRivalsOutcome(account, chapter, pair[0], pair[1]);
    CountRivalResult(db, account, pair[0], outcome);
    CountRivalResult(db, account, pair[1], -outcome);
}
} // namespace

int LeagueRivalsOutcome(int64_t account, int32_t chapter, int32_t first, int32_t second)
{
    // A mix of the four (splitmix64's finalizer): the same league plays its rivals' matches alike.
    uint64_t h =
        static_cast<uint64_t>(account) * 0x9E3779B97F4A7C15ull ^
        (static_cast<uint64_t>(chapter) << 16 | static_cast<uint64_t>(first) << 8 | static_cast<uint64_t>(second));
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    h ^= h >> 31;
    // Two in five the first rival's, one a draw, two the second's.
    const int draw = static_cast<int>(h % 5);
    return draw < 2 ? 1 : draw == 2 ? 0 : -1;
}

int32_t PackLeagueResult(int32_t wins, int32_t draws, int32_t losses)
{
    const auto digit = [](int32_t count) { return std::clamp(count, 0, kMostOfACount); };
    wins = digit(wins);
    draws = digit(draws);
    losses = digit(losses);
    return (wins * kWinPoints + draws) * 1000 + wins * 100 + draws * 10 + losses;
}

LeagueStandings LeagueResultOf(WorldDatabase& db, int64_t account)
{
    db.EnsureTables(kLeagueTables);
    LeagueStandings standings;
    Statement s = db.Prepare("SELECT wins, draws, losses FROM league_records WHERE account_id = ?1");
    s.Bind(1, account);
    if (!s.Step())
        return standings;
    standings.mine = PackLeagueResult(static_cast<int32_t>(s.Int(0)), static_cast<int32_t>(s.Int(1)),
                                      static_cast<int32_t>(s.Int(2)));
    Statement r = db.Prepare("SELECT position, wins, draws, losses FROM league_rival_records WHERE account_id = ?1");
    r.Bind(1, account);
    while (r.Step())
    {
        const int64_t position = r.Int(0);
        if (position >= 0 && position < kLeagueRivals)
            standings.rivals[static_cast<size_t>(position)] = PackLeagueResult(
                static_cast<int32_t>(r.Int(1)), static_cast<int32_t>(r.Int(2)), static_cast<int32_t>(r.Int(3)));
    }
    return standings;
}

LeagueStandings CountLeagueResult(WorldDatabase& db, int64_t account, int32_t chapter, int32_t rivals, int32_t rival,
                                  int32_t goals, int32_t against)
{
    db.EnsureTables(kLeagueTables);
    // A match of another chapter: that chapter's league, a new one, its rivals' records too.
    for (const char* table : {"league_rival_records", "league_rounds_met"})
        db.Prepare(std::string("DELETE FROM ") + table +
                   " WHERE account_id = ?1 AND EXISTS "
                   "(SELECT 1 FROM league_records WHERE account_id = ?1 AND chapter <> ?2)")
            .BindAll(account, chapter)
            .Run();
    db.Prepare("INSERT OR IGNORE INTO league_records VALUES (?1, ?2, 0, 0, 0)").BindAll(account, chapter).Run();
    db.Prepare("UPDATE league_records SET chapter = ?2, wins = 0, draws = 0, losses = 0 "
               "WHERE account_id = ?1 AND chapter <> ?2")
        .BindAll(account, chapter)
        .Run();
    const char* count = goals > against ? "UPDATE league_records SET wins = MIN(wins + 1, ?2) WHERE account_id = ?1"
                        : goals == against
                            ? "UPDATE league_records SET draws = MIN(draws + 1, ?2) WHERE account_id = ?1"
                            : "UPDATE league_records SET losses = MIN(losses + 1, ?2) WHERE account_id = ?1";
    db.Prepare(count).BindAll(account, kMostOfACount).Run();
    // The rival the match was played against takes the other side of the result; a first meeting
    // plays the rivals' own matches of its round.
    if (rival >= 0 && rival < kLeagueRivals)
    {
        CountRivalResult(db, account, rival, against - goals);
        Statement seen = db.Prepare("SELECT 1 FROM league_rounds_met WHERE account_id = ?1 AND position = ?2");
        seen.BindAll(account, rival);
        if (!seen.Step())
            PlayTheRivalsRound(db, account, chapter, std::min(rivals, kLeagueRivals), rival);
    }
    return LeagueResultOf(db, account);
}

void StartLeagueOver(WorldDatabase& db, int64_t account)
{
    db.EnsureTables(kLeagueTables);
    db.Prepare("DELETE FROM league_records WHERE account_id = ?1").Bind(1, account).Run();
    db.Prepare("DELETE FROM league_rival_records WHERE account_id = ?1").Bind(1, account).Run();
    db.Prepare("DELETE FROM league_rounds_met WHERE account_id = ?1").Bind(1, account).Run();
}
} // namespace servers
