#include "tools/servers/SocialPlayers.h"

#include "tools/servers/AccountGrowth.h" // PlayedCardExp
#include "tools/servers/AccountRows.h"
#include "tools/servers/WorldDatabase.h"

namespace servers
{
const std::vector<SocialPlayer>& SocialPlayers()
{
    static const std::vector<SocialPlayer> players = {
        {kFirstSocialPlayer, "Rival", 21},       {kFirstSocialPlayer + 1, "Keeper", 18},
        {kFirstSocialPlayer + 2, "Winger", 15},  {kFirstSocialPlayer + 3, "Libero", 25},
        {kFirstSocialPlayer + 4, "Striker", 12}, {kFirstSocialPlayer + 5, "Captain", 30},
        {kFirstSocialPlayer + 6, "Sweeper", 9},  {kFirstSocialPlayer + 7, "Playmaker", 14},
    };
    return players;
}

void EnsureSocialPlayers(WorldDatabase& db)
{
    db.Transact([&] {
        for (const SocialPlayer& p : SocialPlayers())
        {
            db.Prepare("INSERT OR IGNORE INTO accounts (id, nickname, home_level) VALUES (?1, ?2, ?3)")
                .BindAll(p.account, p.nickname, p.level)
                .Run();
            // Each holds the card it shows, at its own level, so that a list of players' aces (the
            // colosseum's ranking) has a card for it too.
            if (!FirstHeldCardOf(db, p.account))
            {
                game::BasicCard card{};
                card.iHandle = 1;
                card.iId = kSocialPlayerCard;
                card.iLv = static_cast<uint16_t>(p.level);
                card.iExp = PlayedCardExp(card.iLv, kSocialPlayerCardGrade);
                SetHeldCardsOf(db, p.account, {card});
            }
        }
    });
}
} // namespace servers
