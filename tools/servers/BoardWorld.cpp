/*
 * Keeps the character forums and the club boards in the world database and answers their requests
 * from it. ServeBoards makes the tables, seeds the first posts once and then registers, for each
 * request type, a handler that gets the parsed request with the account and a fallback that
 * answers with an empty list or an error code. List handlers build their records through
 * ForumPosts or ClubPosts, which join the author's current name and level from the accounts table.
 * Posts under character 0 show on every character's forum beside its own.
 */
#include "tools/servers/BoardWorld.h"

#include <string>
#include <vector>

#include "game/messages/ClubHistoryMessages.gen.h"
#include "game/messages/ProfileMessages.gen.h"
#include "game/messages/Records.gen.h"
#include "tools/servers/ClubWorld.h"
#include "tools/servers/SocialPlayers.h"

namespace servers
{
namespace
{
using game::MSG_COMMAND;

// AUTOINCREMENT never gives a deleted post's id again, so ids grow with time and can serve as
// order and page cursor. The primary key of forum_votes allows one vote per account and post; the
// row doesn't say which way the vote went.
constexpr const char* kBoardTables = R"sql(
CREATE TABLE IF NOT EXISTS forum_posts (
    sid INTEGER PRIMARY KEY AUTOINCREMENT,
    player_id INTEGER NOT NULL, -- the character whose forum it stands on; 0: every character's
    author INTEGER NOT NULL,
    message TEXT NOT NULL,
    at INTEGER NOT NULL,
    recomm INTEGER NOT NULL DEFAULT 0,
    nonrecomm INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS forum_posts_by_player ON forum_posts (player_id, sid);
CREATE TABLE IF NOT EXISTS forum_votes (
    post INTEGER NOT NULL,
    account INTEGER NOT NULL,
    PRIMARY KEY (post, account)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS club_posts (
    sid INTEGER PRIMARY KEY AUTOINCREMENT,
    club INTEGER NOT NULL,
    author INTEGER NOT NULL,
    message TEXT NOT NULL,
    at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS club_posts_by_club ON club_posts (club, sid);
)sql";

// Result codes as the replies carry them. The values 2 and 3 each have two names, because their
// meaning depends on the request: 2 is a foreign post for a deletion but an earlier vote for a
// recommendation.
constexpr uint8_t kOk = 0;
constexpr uint8_t kDbError = 1;
constexpr uint8_t kNotYours = 2;
constexpr uint8_t kVotedBefore = 2;
constexpr uint8_t kNoSuchPost = 3;
constexpr uint8_t kNotAMember = 3;
constexpr uint8_t kSameText = 4;
// The world's posts stand on every forum.
constexpr int64_t kEveryForum = 0;

void FirstPosts(WorldDatabase& db, int64_t now)
{
    // Comes first because the posts take one of these players as their author, whose name the
    // lists read from accounts.
    EnsureSocialPlayers(db);
    const int64_t rival = SocialPlayers()[0].account;
    struct Seed
    {
        const char* message;
        int64_t ago;
        int recomm;
    };
    // Inserted from oldest to newest, since the lists sort by sid and not by time. The post from
    // 12 hours ago gets the lowest sid and the one dated now the highest.
    for (const Seed& s : {Seed{"Best striker.", 12 * 3600, 42}, Seed{"Needs a better skill.", 3600, 1},
                          Seed{"Fast on the wing.", 0, 3}})
        db.Prepare("INSERT INTO forum_posts (player_id, author, message, at, recomm) VALUES (?1, ?2, ?3, ?4, ?5)")
            .BindAll(kEveryForum, rival, s.message, now - s.ago, s.recomm)
            .Run();
    // The same struct is reused, but club posts have no votes, so recomm is left out of the
    // INSERT.
    for (const Seed& s : {Seed{"Welcome, new members!", 15 * 3600, 0}, Seed{"Training at nine.", 0, 0}})
        db.Prepare("INSERT INTO club_posts (club, author, message, at) VALUES (?1, ?2, ?3, ?4)")
            .BindAll(kFreeClub, rival, s.message, now - s.ago)
            .Run();
}

// The LEFT JOIN keeps a post whose author has no accounts row; it shows with an empty name and
// level 0. ForumPosts reads the columns by position, so their order here must match its indexes 0
// to 7.
constexpr const char* kForumSelect =
    "SELECT p.sid, COALESCE(a.nickname, ''), p.author, COALESCE(a.home_level, 0), p.message, p.at, p.recomm, "
    "p.nonrecomm FROM forum_posts p LEFT JOIN accounts a ON a.id = p.author ";

// Appends the caller's WHERE, ORDER BY and LIMIT to kForumSelect. The arguments are bound in order
// to ?1, ?2 and so on in that text, so values from a request belong in args and never in rest.
template <class... Args> std::vector<game::BBS> ForumPosts(WorldDatabase& db, const char* rest, const Args&... args)
{
    std::vector<game::BBS> posts;
    Statement rows = db.Prepare(std::string(kForumSelect) + rest);
    rows.BindAll(args...);
    while (rows.Step())
    {
        game::BBS post{};
        post.bbs_sid = rows.Int(0);
        Put(post.nickname, rows.Text(1));
        post.account_sid = static_cast<int32_t>(rows.Int(2));
        post.home_lv = static_cast<uint16_t>(rows.Int(3));
        post.ace_player_id = kSocialPlayerCard;
        Put(post.message, rows.Text(4));
        Put(post.regist_date, DateText(rows.Int(5)));
        // The field has 16 bits, so the count is capped: 70000 recommendations show as 65535,
        // where a bare cast would wrap to 4464.
        post.recomm = static_cast<uint16_t>(std::min<int64_t>(rows.Int(6), UINT16_MAX));
        post.nonrecomm = static_cast<uint16_t>(std::min<int64_t>(rows.Int(7), UINT16_MAX));
        // Hiding follows from the votes against the post at each reading; no flag is stored. The
        // post still goes out, marked hidden.
        post.hidden = rows.Int(7) >= kHiddenPostVotes ? 1 : 0;
        posts.push_back(post);
    }
    return posts;
}

// Gives one page of a club's board, newest first. With below at 0 it starts from the newest post;
// otherwise only smaller ids count, so after a page ending in post 21 the next starts at 20 or
// lower.
std::vector<game::Club_BBS_List> ClubPosts(WorldDatabase& db, int32_t club, int64_t below)
{
    std::vector<game::Club_BBS_List> posts;
    Statement rows = db.Prepare(
        "SELECT p.sid, p.author, COALESCE(a.nickname, ''), COALESCE(a.home_level, 0), p.message, p.at FROM club_posts "
        "p "
        "LEFT JOIN accounts a ON a.id = p.author WHERE p.club = ?1 AND (?2 = 0 OR p.sid < ?2) ORDER BY p.sid DESC "
        "LIMIT ?3");
    rows.BindAll(club, below, kBoardPage);
    while (rows.Step())
    {
        game::Club_BBS_List post{};
        post.club_bbs_sid = rows.Int(0);
        post.account_sid = static_cast<int32_t>(rows.Int(1));
        Put(post.nickname, rows.Text(2));
        post.home_lv = static_cast<uint16_t>(rows.Int(3));
        post.ace_player_id = kSocialPlayerCard;
        Put(post.bbs_msg, rows.Text(4));
        Put(post.create_date, DateText(rows.Int(5)));
        posts.push_back(post);
    }
    return posts;
}

// An asterisk counts as blank too, so "** *" is refused like an empty text, while "*a*" passes.
bool Blank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n*") == std::string_view::npos;
}

template <class Msg> FrameBytes Result(uint8_t result)
{
    return Reply<Msg>([&](Msg& r) { r.result = result; });
}

} // namespace

// The handlers hold a pointer to the database and a copy of the clock, so the database must
// outlive their use by the server.
void ServeBoards(LoopbackGameServer& server, WorldDatabase& db, WorldClock clock)
{
    // The tables must exist before the seeding writes to them, and both run in one transaction.
    // SeedOnce goes by its key, so posts deleted later are not put back by the next run.
    db.Transact([&] {
        db.EnsureTables(kBoardTables);
        SeedOnce(db, "boards.first", [&] { FirstPosts(db, clock()); });
    });
    WorldDatabase* d = &db;

    // ---- A character's forum
    AnswerOn<game::CS_BBS_List_Best>(
        server, db, MSG_COMMAND::CS_BBS_LIST_BEST,
        [d](const game::CS_BBS_List_Best& ask, int64_t) {
            // Takes the three most recommended posts that reach kBestPostVotes, from the
            // character's own and the common ones. Among equals the newer post comes first.
            return ListReply<game::SC_BBS_List_Best>(ForumPosts(
                *d, "WHERE p.player_id IN (?1, ?2) AND p.recomm >= ?3 ORDER BY p.recomm DESC, p.sid DESC LIMIT 3",
                kEveryForum, ask.player_id, kBestPostVotes));
        },
        [](const auto*) { return ListReply<game::SC_BBS_List_Best>(std::vector<game::BBS>{}); });
    AnswerOn<game::CS_BBS_List>(
        server, db, MSG_COMMAND::CS_BBS_LIST,
        [d](const game::CS_BBS_List& ask, int64_t) {
            // Newest first from below the last post the list holds; by recommendations from an offset.
            if (ask.sort != 0)
                return ListReply<game::SC_BBS_List>(ForumPosts(
                    *d, "WHERE p.player_id IN (?1, ?2) AND (?3 = 0 OR p.sid < ?3) ORDER BY p.sid DESC LIMIT ?4",
                    kEveryForum, ask.player_id, ask.sort_value, kBoardPage));
            return ListReply<game::SC_BBS_List>(
                ForumPosts(*d, "WHERE p.player_id IN (?1, ?2) ORDER BY p.recomm DESC, p.sid DESC LIMIT ?3 OFFSET ?4",
                           kEveryForum, ask.player_id, kBoardPage, std::max<int64_t>(ask.sort_value, 0)));
        },
        [](const auto*) { return ListReply<game::SC_BBS_List>(std::vector<game::BBS>{}); });
    AnswerOn<game::CS_BBS_Add>(
        server, db, MSG_COMMAND::CS_BBS_ADD,
        [d, clock](const game::CS_BBS_Add& ask, int64_t account) {
            const std::string text(ask.message.View());
            if (Blank(text))
                return Result<game::SC_BBS_Add>(kDbError);
            // Only the author's latest post on this forum is compared. Sending A twice running is
            // refused, but A, B, A is accepted, and so is the same text on another character's
            // forum.
            Statement last = d->Prepare(
                "SELECT message FROM forum_posts WHERE player_id = ?1 AND author = ?2 ORDER BY sid DESC LIMIT 1");
            last.BindAll(ask.player_id, account);
            if (last.Step() && last.Text(0) == text)
                return Result<game::SC_BBS_Add>(kSameText);
            d->Prepare("INSERT INTO forum_posts (player_id, author, message, at) VALUES (?1, ?2, ?3, ?4)")
                .BindAll(ask.player_id, account, text, clock())
                .Run();
            return Result<game::SC_BBS_Add>(kOk);
        },
        [](const auto*) { return Result<game::SC_BBS_Add>(kDbError); });
    AnswerOn<game::CS_BBS_Del>(
        server, db, MSG_COMMAND::CS_BBS_DEL,
        [d](const game::CS_BBS_Del& ask, int64_t account) {
            Statement post = d->Prepare("SELECT author FROM forum_posts WHERE sid = ?1");
            post.BindAll(ask.bbs_sid);
            // Existence is tested before ownership, so an unknown id gives 3 and another author's
            // post gives 2.
            if (!post.Step())
                return Result<game::SC_BBS_Del>(kNoSuchPost);
            if (post.Int(0) != account)
                return Result<game::SC_BBS_Del>(kNotYours);
            // No foreign key ties the votes to their post, so they are deleted here as well, or
            // their rows would stay behind.
            d->Prepare("DELETE FROM forum_votes WHERE post = ?1").BindAll(ask.bbs_sid).Run();
            d->Prepare("DELETE FROM forum_posts WHERE sid = ?1").BindAll(ask.bbs_sid).Run();
            return Result<game::SC_BBS_Del>(kOk);
        },
        [](const auto*) { return Result<game::SC_BBS_Del>(kDbError); });
    AnswerOn<game::CS_BBS_Recommend>(
        server, db, MSG_COMMAND::CS_BBS_RECOMMEND,
        [d](const game::CS_BBS_Recommend& ask, int64_t account) {
            // Any nonzero kind is taken as 1, both for the counter raised and for the value echoed
            // in the reply.
            const uint8_t type = ask.recommend_type != 0 ? 1 : 0;
            const auto reply = [type](uint8_t result) {
                return Reply<game::SC_BBS_Recommend>([&](game::SC_BBS_Recommend& r) {
                    r.result = result;
                    r.recommend_type = type;
                });
            };
            Statement post = d->Prepare("SELECT 1 FROM forum_posts WHERE sid = ?1");
            post.BindAll(ask.bbs_sid);
            if (!post.Step())
                return reply(kNoSuchPost);
            // The insert doubles as the test for an earlier vote: an existing row is ignored and
            // Run gives 0. It must precede the UPDATE, or a repeated vote would be counted. An
            // account that recommended a post can't vote against it later either.
            if (d->Prepare("INSERT OR IGNORE INTO forum_votes (post, account) VALUES (?1, ?2)")
                    .BindAll(ask.bbs_sid, account)
                    .Run() == 0)
                return reply(kVotedBefore);
            d->Prepare(type == 0 ? "UPDATE forum_posts SET recomm = recomm + 1 WHERE sid = ?1"
                                 : "UPDATE forum_posts SET nonrecomm = nonrecomm + 1 WHERE sid = ?1")
                .BindAll(ask.bbs_sid)
                .Run();
            return reply(kOk);
        },
        [](const auto*) { return Result<game::SC_BBS_Recommend>(kDbError); });

    // ---- A club's board
    AnswerOn<game::CS_Club_BBS_List>(
        server, db, MSG_COMMAND::CS_CLUB_BBS_LIST,
        [d](const game::CS_Club_BBS_List& ask, int64_t) {
            return ListReply<game::SC_Club_BBS_List>(ClubPosts(*d, ask.club_sid, ask.sort_sid));
        },
        [](const auto*) { return ListReply<game::SC_Club_BBS_List>(std::vector<game::Club_BBS_List>{}); });
    AnswerOn<game::CS_Club_BBS_Add>(
        server, db, MSG_COMMAND::CS_CLUB_BBS_ADD,
        [d, clock](const game::CS_Club_BBS_Add& ask, int64_t account) {
            const std::string text(ask.message.View());
            // The test for 0 is needed besides the comparison: if ClubOf gives 0 for an account, a
            // request naming club 0 would otherwise match.
            if (ClubOf(*d, account) != ask.club_sid || ask.club_sid == 0)
                return Result<game::SC_Club_BBS_Add>(kNotAMember);
            if (Blank(text))
                return Result<game::SC_Club_BBS_Add>(kDbError);
            d->Prepare("INSERT INTO club_posts (club, author, message, at) VALUES (?1, ?2, ?3, ?4)")
                .BindAll(ask.club_sid, account, text, clock())
                .Run();
            return Result<game::SC_Club_BBS_Add>(kOk);
        },
        [](const auto*) { return Result<game::SC_Club_BBS_Add>(kDbError); });
    AnswerOn<game::CS_Club_BBS_Del>(
        server, db, MSG_COMMAND::CS_CLUB_BBS_DEL,
        [d](const game::CS_Club_BBS_Del& ask, int64_t account) {
            // The club is part of the search, so a post of another club counts as not found. This
            // also ties the master test below to the post's own club: a master can't delete
            // elsewhere by naming their own club.
            Statement post = d->Prepare("SELECT author FROM club_posts WHERE sid = ?1 AND club = ?2");
            post.BindAll(ask.bbs_sid, ask.club_sid);
            if (!post.Step())
                return Result<game::SC_Club_BBS_Del>(kNoSuchPost);
            // The author may delete, and so may the club's master; MasterOf is asked only when the
            // account is not the author.
            if (post.Int(0) != account && MasterOf(*d, ask.club_sid) != account)
                return Result<game::SC_Club_BBS_Del>(kNotYours);
            d->Prepare("DELETE FROM club_posts WHERE sid = ?1").BindAll(ask.bbs_sid).Run();
            return Result<game::SC_Club_BBS_Del>(kOk);
        },
        [](const auto*) { return Result<game::SC_Club_BBS_Del>(kDbError); });
}
} // namespace servers
