#include "tools/servers/SocialWorld.h"

#include <algorithm>
#include <optional>
#include <string>

#include "game/messages/Messages.gen.h" // ePROFILE
#include "game/messages/ProfileMessages.gen.h"
#include "tools/servers/AccountRows.h"
#include "tools/servers/BoardWorld.h"
#include "tools/servers/ClubWorld.h"
#include "tools/servers/FriendWorld.h"
#include "tools/servers/LobbyWorld.h"
#include "tools/servers/MailWorld.h"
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

// A profile asked for (a friend's, a club member's, a chat partner's, or the player's own, asked by
// the handle 0 the login gives it): the asked account's name, level and greeting, its first held
// card, how many characters and cards it holds, its matches played and its club, from its rows. An
// account the world has not gives a profile of nothing but the id asked for.
std::vector<FrameBytes> Profile(WorldDatabase& db, const GameFrame& request, int64_t account)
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
    const auto statistic = [&](game::ePROFILE kind, int64_t value) {
        reply->info.value[static_cast<size_t>(kind)] = static_cast<uint64_t>(std::max<int64_t>(value, 0));
    };
    statistic(game::ePROFILE::CARD, CountOf(db, AccountList::Cards, whose));
    statistic(game::ePROFILE::MATCH, NumberOf(db, "SELECT matches_started FROM accounts WHERE id = ?1", whose));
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

void ServeTheSocialWorld(LoopbackGameServer& server, WorldClock clock)
{
    WorldDatabase& db = server.World();
    ServeMail(server, db, clock);
    ServeFriends(server, db);
    ServeClubs(server, db, clock);
    ServeBoards(server, db, clock);
    ServeTheLobbyBoxes(server, db, clock);
    // The profiles, whose clubs the club tables above hold.
    world::Serve(server, game::MSG_COMMAND::CS_PROFILE, EnsureNothing, Profile,
                 [](const GameFrame&) { return world::One(game::SC_Profile::New()); });
}
} // namespace servers
