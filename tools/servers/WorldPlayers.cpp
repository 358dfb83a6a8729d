#include "tools/servers/WorldPlayers.h"

#include <iterator>

#include "tools/servers/AccountGrowth.h" // PlayedCardExp
#include "tools/servers/AccountRows.h"
#include "tools/servers/ClubWorld.h"    // the clubs' ids
#include "tools/servers/StoneAnswers.h" // FirstStones
#include "tools/servers/WorldDatabase.h"

namespace servers
{
namespace
{
// A small generator of the program's own, so that one seed gives the same world on every machine.
class Stream
{
public:
    explicit Stream(uint32_t seed) : m_State(seed * 2654435761u + 0x9e3779b9u) {}
    uint32_t Next()
    {
        // xorshift32; never zero.
        uint32_t x = m_State == 0 ? 0x6d2b79f5u : m_State;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        m_State = x;
        return x;
    }
    uint32_t Below(uint32_t n) { return Next() % n; }

private:
    uint32_t m_State;
};

constexpr const char* kFirstNames[] = {"Ana",  "Bruno", "Chloe", "Dario", "Elif", "Femi",  "Goran", "Hana",
                                       "Ivo",  "Jana",  "Kofi",  "Lena",  "Mato", "Nadia", "Oskar", "Pia",
                                       "Quim", "Rosa",  "Sami",  "Tove",  "Ugo",  "Vera",  "Wim",   "Yara"};
// The content's characters a world player's cards are of.
// The characters the world's players hold, with their grades (the design data's Ch_Value).
struct HeldCharacter
{
    int32_t id;
    int32_t grade;
};
constexpr HeldCharacter kCharacters[] = {{10101, 5}, {10102, 6}, {10201, 4}, {10301, 3}};
constexpr int32_t kClubs[] = {kFreeClub, kApprovalClub, kSmallClub};
// Each player has played the colosseum's season: its best score, in steps of 10 up to 3,000 (the
// ranking's figures).
constexpr uint32_t kSeasonStream = 0x5ea50u;
constexpr int64_t kColosseumScoreStep = 10;
constexpr uint32_t kColosseumScoreSteps = 300;
// The roles each player plays, by its place: every list gets several rows, the first three the
// clubs' masters.
uint32_t RolesOf(int index)
{
    uint32_t roles = 0;
    if (index < 3)
        roles |= kClubMaster;
    else if (index < 12)
        roles |= kClubMember;
    if (index % 4 == 0)
        roles |= kFriendToBe;
    if (index % 3 == 1)
        roles |= kRecommendedPlayer;
    if (index % 5 == 2)
        roles |= kMailSender;
    if (index % 4 == 3)
        roles |= kMarketSeller;
    if (index >= 6 && index < 16)
        roles |= kPvpOpponent;
    if (index >= 12)
        roles |= kArenaOpponent;
    if (index % 6 == 5)
        roles |= kAllStarHost;
    return roles;
}
} // namespace

void PopulateWorld(WorldDatabase& db, uint32_t seed)
{
    db.Transact([&] {
        Statement some = db.Prepare("SELECT 1 FROM accounts WHERE roles != 0 LIMIT 1");
        if (some.Step())
            return;
        // The player's account comes first, so that none of the world's players is row 1.
        if (!ReadAccount(db, kPlayerAccount))
        {
            db.Prepare("INSERT INTO accounts (id) VALUES (?1)").Bind(1, kPlayerAccount).Run();
            SetStonesOf(db, kPlayerAccount, FirstStones());
        }
        Stream random(seed);
        // The colosseum season's best scores, on a stream of their own: the players' other draws
        // stay those of their seed.
        Stream seasons(seed ^ kSeasonStream);
        for (int i = 0; i < kWorldPlayerCount; ++i)
        {
            AccountBasics basics;
            basics.nickname = std::string(kFirstNames[(i + random.Below(3)) % std::size(kFirstNames)]) +
                              std::to_string(10 + random.Below(90));
            basics.homeLevel = static_cast<uint16_t>(1 + random.Below(30));
            basics.tutorial = 10000;
            basics.gold = 1000 * (1 + random.Below(50));
            const uint32_t roles = RolesOf(i);
            if ((roles & (kClubMaster | kClubMember)) != 0)
                basics.clubSid = kClubs[i % std::size(kClubs)];
            const int64_t account = MakeAccount(db, basics);
            const int64_t colosseumBest = kColosseumScoreStep * (1 + seasons.Below(kColosseumScoreSteps));
            db.Prepare("UPDATE accounts SET roles = ?2, colosseum_best = ?3 WHERE id = ?1")
                .BindAll(account, roles, colosseumBest)
                .Run();
            std::vector<game::BasicCard> cards;
            for (int c = 0; c < kWorldPlayerCards; ++c)
            {
                game::BasicCard card{};
                card.iHandle = c + 1;
                const HeldCharacter& held = kCharacters[random.Below(std::size(kCharacters))];
                card.iId = held.id;
                card.iLv = static_cast<uint16_t>(1 + random.Below(basics.homeLevel + 1));
                card.iExp = PlayedCardExp(card.iLv, held.grade);
                cards.push_back(card);
            }
            SetHeldCardsOf(db, account, cards);
        }
    });
}

std::vector<WorldPlayer> WorldPlayers(WorldDatabase& db, uint32_t role)
{
    std::lock_guard<std::recursive_mutex> lock(db.Lock());
    Statement read = db.Prepare("SELECT id, nickname, home_level, roles, club_sid FROM accounts "
                                "WHERE roles != 0 AND (?1 = 0 OR (roles & ?1) != 0) ORDER BY id");
    read.Bind(1, static_cast<int64_t>(role));
    std::vector<WorldPlayer> players;
    while (read.Step())
        players.push_back({read.Int(0), read.Text(1), static_cast<uint16_t>(read.Int(2)),
                           static_cast<uint32_t>(read.Int(3)), static_cast<int32_t>(read.Int(4))});
    return players;
}

std::vector<game::BasicCard> WorldPlayerCards(WorldDatabase& db, int64_t account)
{
    return HeldCardsOf(db, account);
}
} // namespace servers
