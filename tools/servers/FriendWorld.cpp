/*
 * Keeps the friendships, waiting friend requests and recommenders of the world's accounts, and
 * answers the client's friend messages from them. ServeFriends registers one handler for each
 * message; the handlers read how two accounts stand through RelationOf, check the list limits and
 * then write or delete a row of friend_links. That row has a direction, from asker to answerer,
 * and agreeing must rewrite the same row rather than add one the other way round. TakeRecommender
 * and SetRecommendedBy both go through NameRecommender, which pays invitation rewards by mail only
 * when a recommendation is new.
 */
#include "tools/servers/FriendWorld.h"

#include <string>
#include <vector>

#include "game/messages/FriendsMessages.gen.h"
#include "game/messages/Records.gen.h"
#include "tools/content/InvitationTierRows.h"
#include "tools/servers/AccountGoods.h"
#include "tools/servers/MailWorld.h"
#include "tools/servers/SocialPlayers.h"
#include "tools/servers/SocialAnswers.h"
#include "tools/servers/WorldPlayers.h"

namespace servers
{
namespace
{
using game::MSG_COMMAND;

// The primary keys carry the rules here: recommendations allows one recommender for an account,
// and invitation_rewards allows one payment for each account, tier and invited value. friend_links
// is keyed by the ordered pair, so (1, 2) and (2, 1) would be two rows; the code has to keep to
// one of them.
constexpr const char* kFriendTables = R"sql(
CREATE TABLE IF NOT EXISTS friend_links (
    asker INTEGER NOT NULL,
    answerer INTEGER NOT NULL,
    agreed INTEGER NOT NULL DEFAULT 0, -- 0: the request waits for the answerer, 1: friends
    PRIMARY KEY (asker, answerer)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS friend_links_by_answerer ON friend_links (answerer, agreed);
CREATE TABLE IF NOT EXISTS recommendations (
    account INTEGER PRIMARY KEY,      -- the player who named a recommender when he chose his nickname
    recommender INTEGER NOT NULL      -- the account he named
);
CREATE INDEX IF NOT EXISTS recommendations_by_recommender ON recommendations (recommender);
-- The invitation rewards paid: a count's once an account, a reward of each player brought in once for him.
CREATE TABLE IF NOT EXISTS invitation_rewards (
    account INTEGER NOT NULL,         -- the recommender paid
    tier INTEGER NOT NULL,            -- the design row's Index
    invited INTEGER NOT NULL,         -- the player brought in, for a reward of each one; 0 for a count's
    PRIMARY KEY (account, tier, invited)
) WITHOUT ROWID;
)sql";

// How a player stands to the account (BasicFriendFindInfo's relation).
enum Relation : uint8_t
{
    kStranger = 1,
    kFriend = 2,
    kAsked = 3,  // the account asked him
    kAsking = 4, // he asked the account
};

// Result codes of the request, response, delete and find replies, with 0 for success in each. The
// same number means different things in different replies: 2 is "already friends" for a request
// but a server error for a response.
constexpr uint8_t kRequestUnknown = 1;
constexpr uint8_t kRequestAlreadyFriends = 2;
constexpr uint8_t kRequestOwnListFull = 3;
constexpr uint8_t kRequestOtherListFull = 4;
constexpr uint8_t kRequestTooManyWaiting = 5;
constexpr uint8_t kRequestAskedBefore = 6;
constexpr uint8_t kResponseUnknown = 1;
constexpr uint8_t kResponseServerError = 2;
constexpr uint8_t kResponseOwnListFull = 3;
constexpr uint8_t kResponseOtherListFull = 4;
constexpr uint8_t kDeleteUnknown = 1;
constexpr int32_t kFindNone = 1;
// The request's "any other" code: the server failed.
constexpr uint8_t kRequestServerError = 7;

// Looks for the pair in both directions, since either side may have asked. Once agreed is set the
// direction no longer matters; before that, the asker column tells who waits for whom. With a
// waiting row (7, 9), account 7 gets kAsked for 9, and account 9 gets kAsking for 7.
Relation RelationOf(WorldDatabase& db, int64_t account, int64_t other)
{
    Statement row = db.Prepare("SELECT asker, agreed FROM friend_links WHERE (asker = ?1 AND answerer = ?2) OR "
                               "(asker = ?2 AND answerer = ?1)");
    row.BindAll(account, other);
    if (!row.Step())
        return kStranger;
    if (row.Int(1) != 0)
        return kFriend;
    return row.Int(0) == account ? kAsked : kAsking;
}

// The query must take the account as ?1 and be a plain COUNT(*), which gives one row even when
// nothing matches; that is why Step's result is not checked.
int64_t CountOf(WorldDatabase& db, const char* sql, int64_t account)
{
    Statement row = db.Prepare(sql);
    row.BindAll(account);
    row.Step();
    return row.Int(0);
}

// Counts rows, not players, so a pair stored in both directions would count twice.
int64_t FriendCount(WorldDatabase& db, int64_t account)
{
    return CountOf(db, "SELECT COUNT(*) FROM friend_links WHERE agreed = 1 AND (asker = ?1 OR answerer = ?1)", account);
}

// Whether the account's friend list is full: its friends against its own limit, the one the shop's
// friend slots raise and the login reports.
bool FriendListFull(WorldDatabase& db, int64_t account)
{
    // The goods tables have to be there before ReadGoods asks for the limit.
    EnsureAccountGoods(db);
    return FriendCount(db, account) >= ReadGoods(db, account).friendLimit;
}

// Counts only the requests sent to the account, not those it sent itself.
int64_t WaitingCount(WorldDatabase& db, int64_t account)
{
    return CountOf(db, "SELECT COUNT(*) FROM friend_links WHERE agreed = 0 AND answerer = ?1", account);
}

// Fields not set here stay zero through the braces. The message's fields are narrower than the
// database's, so an account id has to fit 32 bits and a level 16.
game::BasicRecommendFriendInfo InfoOf(int64_t account, const std::string& nickname, int32_t level)
{
    game::BasicRecommendFriendInfo info{};
    Put(info.friend_nickname, nickname);
    info.friend_lv = static_cast<uint16_t>(level);
    info.friend_sid = static_cast<int32_t>(account);
    info.card_id = kSocialPlayerCard;
    info.card_lv = 1;
    info.skill_lv = 1;
    return info;
}

// The account's friends (agree 1) and the players whose requests wait for it (agree 0).
std::vector<game::BasicFriendInfo> FriendListOf(WorldDatabase& db, int64_t account)
{
    std::vector<game::BasicFriendInfo> list;
    // The CASE picks the other side of each link, whichever side the account is on. Requests the
    // account sent itself are left out until they are agreed. Friends come first, then waiting
    // requests, each by account id.
    Statement rows =
        db.Prepare("SELECT a.id, a.nickname, a.home_level, l.agreed FROM friend_links l JOIN accounts a ON a.id = "
                   "CASE WHEN l.asker = ?1 THEN l.answerer ELSE l.asker END WHERE (l.agreed = 1 AND (l.asker = ?1 OR "
                   "l.answerer = ?1)) OR (l.agreed = 0 AND l.answerer = ?1) ORDER BY l.agreed DESC, a.id");
    rows.BindAll(account);
    while (rows.Step())
    {
        game::BasicFriendInfo entry{};
        entry.friend_info = InfoOf(rows.Int(0), rows.Text(1), static_cast<int32_t>(rows.Int(2)));
        entry.agree_ck = static_cast<uint8_t>(rows.Int(3));
        entry.friend_type = 1;
        list.push_back(entry);
    }
    return list;
}

// Accounts with no link to this one (friend_type 0: recommended): the players of other devices
// first (those with a sign-in key), then the world's own, each by account id, so a player who
// signed in after the world's players were made is not cut off by the list's length.
std::vector<game::BasicFriendInfo> RecommendedFor(WorldDatabase& db, int64_t account)
{
    std::vector<game::BasicFriendInfo> list;
    // Any link rules a player out, a waiting request in either direction included, and so does an
    // empty nickname. "platform_user IS NULL" is 0 for an account with a key and 1 without, so the
    // ascending order puts those with a key first.
    Statement rows = db.Prepare(
        "SELECT a.id, a.nickname, a.home_level FROM accounts a WHERE a.id != ?1 AND a.nickname != '' AND NOT EXISTS "
        "(SELECT 1 FROM friend_links l WHERE (l.asker = ?1 AND l.answerer = a.id) OR (l.asker = a.id AND "
        "l.answerer = ?1)) ORDER BY a.platform_user IS NULL, a.id LIMIT ?2");
    rows.BindAll(account, kRecommendedPlayers);
    while (rows.Step())
    {
        game::BasicFriendInfo entry{};
        entry.friend_info = InfoOf(rows.Int(0), rows.Text(1), static_cast<int32_t>(rows.Int(2)));
        list.push_back(entry);
    }
    return list;
}

// The replacement works on the ordered pair: Link(other, account, 1) turns the waiting row of
// other's request into a friendship, while the arguments swapped would leave that row waiting and
// add a second one.
void Link(WorldDatabase& db, int64_t asker, int64_t answerer, int agreed)
{
    db.Prepare("INSERT OR REPLACE INTO friend_links (asker, answerer, agreed) VALUES (?1, ?2, ?3)")
        .BindAll(asker, answerer, agreed)
        .Run();
}

// A new account's friends: Winger agreed, Rival and Keeper waiting for an answer.
void FirstFriends(WorldDatabase& db, int64_t account)
{
    // The players must be made before they are linked, and SocialPlayers has to hold at least
    // three. Each of them is the asker, so the two links with agreed 0 show up as requests the
    // account can answer.
    EnsureSocialPlayers(db);
    const std::vector<SocialPlayer>& players = SocialPlayers();
    Link(db, players[2].account, account, 1);
    Link(db, players[0].account, account, 0);
    Link(db, players[1].account, account, 0);
}

template <class Msg> FrameBytes ResultReply(uint8_t result)
{
    return Reply<Msg>([&](Msg& r) { r.result = result; });
}

// The count covers the whole list, waiting requests included: one friend and two waiting requests
// give 3. The entries follow the message as its tail, so count and tail come from the same list.
FrameBytes FriendListReply(const std::vector<game::BasicFriendInfo>& list)
{
    game::SC_Friend* reply = game::SC_Friend::New();
    reply->my_friend_count = static_cast<int32_t>(list.size());
    return LoopbackGameServer::FrameWithTail(LoopbackGameServer::Frame(reply), list);
}

// The key holds the account id, as in "friends.first.42", so the seeding is tracked for each
// account separately. It runs inside the handlers before they read any links.
void EnsureFirstFriends(WorldDatabase& db, int64_t account)
{
    SeedOnce(db, ("friends.first." + std::to_string(account)).c_str(), [&] { FirstFriends(db, account); });
}
// Inside the caller's transaction, after `invited` named `recommender`: the invitation rewards the
// recommender's count now earns and was not paid yet, each a mail (MailWorld.h): the row of count 0
// for this player, each row whose count the players brought in reach.
void PayInvitationRewards(WorldDatabase& db, int64_t recommender, int64_t invited, int64_t now)
{
    // The new recommendation is already stored at this point, so the count includes the player
    // just brought in.
    const int64_t count = CountOf(db, "SELECT COUNT(*) FROM recommendations WHERE recommender = ?1", recommender);
    for (const content::invitations::InvitationTier& tier : content::invitations::kInvitationTiers)
    {
        // Tiers with a negative count are never paid. A tier of count 0 passes each time, and one
        // of count 5 from the fifth player on.
        if (tier.count < 0 || tier.count > count)
            continue;
        // The insert decides whether to pay: it changes one row only when this reward was not
        // recorded before. A tier of count 5 is stored with invited 0, so the sixth player finds
        // the row there and sends no second mail. A tier of count 0 is stored with the invited
        // player's id, so it pays once for each player.
        Statement paid = db.Prepare("INSERT OR IGNORE INTO invitation_rewards (account, tier, invited) "
                                    "VALUES (?1, ?2, ?3)");
        paid.BindAll(recommender, tier.index, tier.count == 0 ? invited : 0);
        if (paid.Run() == 1)
            MailInvitationReward(db, recommender, tier.reward, tier.value, tier.count, now);
    }
}

// Makes `account` one the recommender brought in (a second naming keeps the first), paying what it earns.
void NameRecommender(WorldDatabase& db, int64_t account, int64_t recommender, int64_t now)
{
    // Only a first naming inserts a row and goes on to the rewards. The recommendation must be
    // written before PayInvitationRewards counts, or a tier would be reached one player late.
    if (db.Prepare("INSERT OR IGNORE INTO recommendations (account, recommender) VALUES (?1, ?2)")
            .BindAll(account, recommender)
            .Run() == 1)
        PayInvitationRewards(db, recommender, account, now);
}
} // namespace

// Returns 0 when the name was taken or none was given, otherwise a code for an unknown name or the
// account's own. Naming someone again also returns 0, though the first recommender stays. Finding
// the account, storing the link and paying share one transaction.
int32_t TakeRecommender(WorldDatabase& db, int64_t account, const std::string& recommender, int64_t now)
{
    if (recommender.empty())
        return 0;
    return db.Transact([&] {
        db.EnsureTables(kFriendTables);
        // Should several accounts share the nickname, the lowest id is taken, so the answer does
        // not change from call to call.
        Statement row = db.Prepare("SELECT id FROM accounts WHERE nickname = ?1 ORDER BY id LIMIT 1");
        row.BindAll(recommender);
        if (!row.Step())
            return kRecommenderUnknown;
        if (row.Int(0) == account)
            return kRecommenderIsSelf;
        NameRecommender(db, account, row.Int(0), now);
        return 0;
    });
}

int64_t RecommendedCountOf(WorldDatabase& db, int64_t account)
{
    return db.Transact([&] {
        db.EnsureTables(kFriendTables);
        return CountOf(db, "SELECT COUNT(*) FROM recommendations WHERE recommender = ?1", account);
    });
}

// Takes the first `count` players in the order WorldPlayers gives them and names the account as
// their recommender. A player who already has a recommender keeps him but still uses up one of the
// count, so calling this twice with 3 adds nothing the second time. A smaller count removes
// nobody, and 0 or less does nothing.
void SetRecommendedBy(WorldDatabase& db, int64_t account, int count, int64_t now)
{
    db.Transact([&] {
        db.EnsureTables(kFriendTables);
        for (const WorldPlayer& player : WorldPlayers(db))
            if (count-- > 0)
                NameRecommender(db, player.account, account, now);
    });
}

void ServeFriends(LoopbackGameServer& server, WorldDatabase& db)
{
    db.Transact([&] { db.EnsureTables(kFriendTables); });
    // The handlers copy this pointer and outlive this call, so the database has to live as long as
    // they can be called.
    WorldDatabase* d = &db;
    using Frames = std::vector<FrameBytes>;

    AnswerBare(server, db, MSG_COMMAND::CS_FRIEND,
               [d](int64_t account) {
                   EnsureFirstFriends(*d, account);
                   return Frames{FriendListReply(FriendListOf(*d, account))};
               },
               {FriendListReply({})});
    AnswerBare(server, db, MSG_COMMAND::CS_FRIEND_AND_RECOMMEND,
               [d](int64_t account) {
                   // Seeding comes first here too, so that the first friends already have links
                   // and are not recommended as strangers.
                   EnsureFirstFriends(*d, account);
                   return Frames{ListReply<game::SC_FriendAndRecommend>(RecommendedFor(*d, account))};
               },
               {ListReply<game::SC_FriendAndRecommend>(std::vector<game::BasicFriendInfo>{})});
    // Takes a pointer to any message and ignores it, so it serves both as the fallback and as the
    // handler's own "not found" answer.
    const auto none = [](const auto*) {
        return Reply<game::SC_FriendFind>([](game::SC_FriendFind& r) { r.result = kFindNone; });
    };
    AnswerOn<game::CS_FriendFind>(
        server, db, MSG_COMMAND::CS_FRIEND_FIND,
        [d, none](const game::CS_FriendFind& ask, int64_t account) {
            const std::string nickname(ask.nickname.View());
            Statement row =
                d->Prepare("SELECT id, home_level FROM accounts WHERE nickname = ?1 AND id != ?2 ORDER BY id LIMIT 1");
            row.BindAll(nickname, account);
            // An account without a nickname is stored with an empty one, so an empty search has to
            // be turned away before it can match such an account.
            if (nickname.empty() || !row.Step())
                return none(&ask);
            game::BasicFriendFindInfo found{};
            found.friend_info = InfoOf(row.Int(0), nickname, static_cast<int32_t>(row.Int(1)));
            found.relation = RelationOf(*d, account, row.Int(0));
            FrameBytes frame = Reply<game::SC_FriendFind>([](game::SC_FriendFind& r) { r.result = 0; });
            return LoopbackGameServer::FrameWithTail(frame, std::vector<game::BasicFriendFindInfo>{found});
        },
        none);
    // The order of the checks decides which code the client gets. An existing friendship or an
    // earlier request is told before any full list, and the account's own full list before the
    // other's. A request already waiting from the other side becomes a friendship at once, but
    // only after both lists were found to have room.
    AnswerOn<game::CS_FriendRequest>(
        server, db, MSG_COMMAND::CS_FRIEND_REQUEST,
        [d](const game::CS_FriendRequest& ask, int64_t account) {
            using R = game::SC_FriendRequest;
            const int64_t other = ask.target_account_sid;
            if (other == account || !FaceOf(*d, other).exists)
                return ResultReply<R>(kRequestUnknown);
            const Relation relation = RelationOf(*d, account, other);
            if (relation == kFriend)
                return ResultReply<R>(kRequestAlreadyFriends);
            if (relation == kAsked)
                return ResultReply<R>(kRequestAskedBefore);
            if (FriendListFull(*d, account))
                return ResultReply<R>(kRequestOwnListFull);
            if (FriendListFull(*d, other))
                return ResultReply<R>(kRequestOtherListFull);
            if (relation == kAsking)
            {
                // Both asked: they are friends.
                Link(*d, other, account, 1);
                return ResultReply<R>(0);
            }
            // This limit comes after the case where both asked, because that one adds no waiting
            // request and should not fail on a full queue.
            if (WaitingCount(*d, other) >= kWaitingRequestLimit)
                return ResultReply<R>(kRequestTooManyWaiting);
            Link(*d, account, other, 0);
            return ResultReply<R>(0);
        },
        [](const game::CS_FriendRequest* ask) {
            // Without a message to read, the answer is "unknown"; with one, it is the server
            // error.
            return ResultReply<game::SC_FriendRequest>(ask != nullptr ? kRequestServerError : kRequestUnknown);
        });
    // Answers a waiting request: agree_ck 1 accepts and 2 refuses. Another value, or no request
    // waiting from that player, gives kResponseUnknown, so an account cannot agree to a request it
    // sent itself.
    AnswerOn<game::CS_FriendResponse>(
        server, db, MSG_COMMAND::CS_FRIEND_RESPONSE,
        [d](const game::CS_FriendResponse& ask, int64_t account) {
            using R = game::SC_FriendResponse;
            const int64_t other = ask.target_account_sid;
            if ((ask.agree_ck != 1 && ask.agree_ck != 2) || RelationOf(*d, account, other) != kAsking)
                return ResultReply<R>(kResponseUnknown);
            if (ask.agree_ck == 2)
            {
                // Refusing is handled before the limits, so an account with a full list can still
                // clear its requests. The row goes entirely, which leaves the two strangers and
                // lets either ask again.
                d->Prepare("DELETE FROM friend_links WHERE asker = ?1 AND answerer = ?2").BindAll(other, account).Run();
                return ResultReply<R>(0);
            }
            if (FriendListFull(*d, account))
                return ResultReply<R>(kResponseOwnListFull);
            if (FriendListFull(*d, other))
                return ResultReply<R>(kResponseOtherListFull);
            // The asker stays first, so this replaces the waiting row instead of adding another.
            Link(*d, other, account, 1);
            return ResultReply<R>(0);
        },
        [](const game::CS_FriendResponse* ask) {
            return ResultReply<game::SC_FriendResponse>(ask != nullptr ? kResponseServerError : kResponseUnknown);
        });
    AnswerOn<game::CS_FriendDelete>(
        server, db, MSG_COMMAND::CS_FRIEND_DELETE,
        [d](const game::CS_FriendDelete& ask, int64_t account) {
            // Either friend may end the friendship, whoever asked. Only agreed links match, so a
            // waiting request stays and is answered with kDeleteUnknown, as is a player with no
            // link.
            const int removed = d->Prepare("DELETE FROM friend_links WHERE agreed = 1 AND ((asker = ?1 AND answerer = "
                                           "?2) OR (asker = ?2 AND answerer = ?1))")
                                    .BindAll(account, ask.delete_friend_sid)
                                    .Run();
            return ResultReply<game::SC_FriendDelete>(removed == 0 ? kDeleteUnknown : 0);
        },
        [](const auto*) { return ResultReply<game::SC_FriendDelete>(kDeleteUnknown); });
}
} // namespace servers
