/*
 * Serves the club requests of the loopback game server out of the world's database. ServeClubs
 * creates the tables, plants the first clubs and registers one handler for each command; the
 * handlers hold a pointer to the database and the clock, and keep what they change in the tables.
 * A typical handler loads a Club or Membership snapshot, runs its checks, writes, and builds a
 * reply frame with a result code. The master's commands mostly go through OnMaster, which checks
 * who asks before the answer runs. Membership is written in two places, club_members and
 * accounts.club_sid, so whatever adds or removes a member has to change both.
 */
#include "tools/servers/ClubWorld.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/messages/ClubHistoryMessages.gen.h"
#include "game/messages/ClubMasterMessages.gen.h"
#include "game/messages/ClubsMessages.gen.h"
#include "game/messages/Records.gen.h"
#include "tools/servers/MissionWorld.h" // CountSponsorMissions
#include "tools/servers/SocialPlayers.h"

namespace servers
{
namespace
{
using game::MSG_COMMAND;

// The keys carry rules the handlers rely on. club_members is keyed by account alone, so an account
// is in at most one club; club_applications is keyed by the pair, so an account may wait at
// several clubs but once at each. NOCASE on the name makes "Lions" and "lions" the same name. No
// foreign keys are declared, so removing a club's rows is left to the code that deletes it.
constexpr const char* kClubTables = R"sql(
CREATE TABLE IF NOT EXISTS clubs (
    sid INTEGER PRIMARY KEY AUTOINCREMENT, -- never used again once a club is dissolved
    name TEXT NOT NULL UNIQUE COLLATE NOCASE,
    exp INTEGER NOT NULL DEFAULT 0,
    rank INTEGER NOT NULL DEFAULT 1,
    master INTEGER NOT NULL,
    emblem INTEGER NOT NULL DEFAULT 0,
    join_type INTEGER NOT NULL DEFAULT 0, -- 0: anyone at once, 1: by the master's approval
    introduce TEXT NOT NULL DEFAULT '',
    notice TEXT NOT NULL DEFAULT '',
    max_members INTEGER NOT NULL DEFAULT 20,
    invest_point INTEGER NOT NULL DEFAULT 0,
    b1 INTEGER NOT NULL DEFAULT 1, b2 INTEGER NOT NULL DEFAULT 1, b3 INTEGER NOT NULL DEFAULT 1,
    b4 INTEGER NOT NULL DEFAULT 1, b5 INTEGER NOT NULL DEFAULT 1, -- the buildings' levels
    active_at INTEGER NOT NULL DEFAULT 0 -- server seconds of the last member's visit
);
CREATE TABLE IF NOT EXISTS club_members (
    account INTEGER PRIMARY KEY,
    club INTEGER NOT NULL,
    point_day INTEGER NOT NULL DEFAULT 0,
    point_total INTEGER NOT NULL DEFAULT 0,
    introduce TEXT NOT NULL DEFAULT '',
    checkin_day INTEGER NOT NULL DEFAULT -1, -- the server's day (seconds / a day) of the last check-in
    seen_at INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS club_members_by_club ON club_members (club, point_total);
CREATE TABLE IF NOT EXISTS club_applications (
    account INTEGER NOT NULL,
    club INTEGER NOT NULL,
    PRIMARY KEY (account, club)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS club_applications_by_club ON club_applications (club);
CREATE TABLE IF NOT EXISTS club_history (
    sid INTEGER PRIMARY KEY AUTOINCREMENT,
    club INTEGER NOT NULL,
    nickname TEXT NOT NULL,
    type INTEGER NOT NULL,
    param INTEGER NOT NULL DEFAULT 0,
    at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS club_history_by_club ON club_history (club, sid);
)sql";

// Zero is success in each reply. The other numbers have a meaning only within their own reply: 2
// is a refusal in most, but missing gold when creating a club or resetting the buildings.
constexpr uint8_t kOk = 0;
// Sent by the fallback answers, the last argument of a registration; no handler picks it itself.
constexpr uint8_t kDbError = 1;
constexpr uint8_t kRefused = 2; // not the master, no such member or application
constexpr uint8_t kCreateNoGold = 2;
constexpr uint8_t kCreateNameTaken = 3;
constexpr uint8_t kCreateInClub = 4;
constexpr uint8_t kCreateLowLevel = 5;
constexpr uint8_t kCreateNoName = 6;
// Covers two cases the reply does not tell apart: no such club, and an account that is in a club
// already.
constexpr uint8_t kJoinRefused = 3;
constexpr uint8_t kJoinFull = 4;
// Not a failure: the application is on file, new or from an earlier request, but the account is
// not a member yet.
constexpr uint8_t kJoinApplied = 8;
constexpr uint8_t kCheckedInToday = 3;
constexpr uint8_t kLeaveMaster = 3;
constexpr uint8_t kAcceptInClub = 3;
constexpr uint8_t kAcceptFull = 4;
constexpr uint8_t kInvestTopLevel = 3;
constexpr uint8_t kInvestNoPoints = 4;
constexpr uint8_t kResetNoGold = 2;
constexpr uint8_t kResetNothing = 3;

// The buildings' columns, by eCLUBBUILD - 1.
constexpr const char* kRaiseBuilding[] = {
    "UPDATE clubs SET b1 = b1 + 1, invest_point = invest_point - ?2 WHERE sid = ?1",
    "UPDATE clubs SET b2 = b2 + 1, invest_point = invest_point - ?2 WHERE sid = ?1",
    "UPDATE clubs SET b3 = b3 + 1, invest_point = invest_point - ?2 WHERE sid = ?1",
    "UPDATE clubs SET b4 = b4 + 1, invest_point = invest_point - ?2 WHERE sid = ?1",
    "UPDATE clubs SET b5 = b5 + 1, invest_point = invest_point - ?2 WHERE sid = ?1",
};
// Tied to the columns b1 to b5, to the entries of kRaiseBuilding and to the column positions
// ClubAt reads; all of them change together.
constexpr int kBuildings = 5;

// One club as read at a moment. It does not follow later updates, so a handler that writes after
// loading it still sees the old values and has to add its own change when it reports the new ones.
struct Club
{
    int32_t sid = 0;
    std::string name;
    int32_t exp = 0;
    int32_t rank = 1;
    // Comes from the accounts table by the join, and is empty when the master has no row there.
    std::string masterName;
    int64_t master = 0;
    int32_t emblem = 0;
    uint8_t joinType = 0;
    std::string introduce;
    // Counted from club_members by the select, not stored with the club, so it needs no upkeep
    // when members come and go.
    int members = 0;
    int maxMembers = kClubMembers;
    int64_t activeAt = 0;
    // Index 0 is column b1. Level 1 is the starting level and has cost nothing.
    int buildings[kBuildings] = {1, 1, 1, 1, 1};
    // Grows by one with each member's check-in, is spent on raising buildings and comes back on a
    // reset.
    int investPoint = 0;
    std::string notice;
};

// The order of these columns is a contract with ClubAt, which reads them by number. The text ends
// in a space so that a WHERE or ORDER BY can be appended directly. The LEFT JOIN keeps a club in
// the result even when its master has no accounts row; a plain JOIN would drop it.
constexpr const char* kClubSelect =
    "SELECT c.sid, c.name, c.exp, c.rank, COALESCE(a.nickname, ''), c.master, c.emblem, c.join_type, c.introduce, "
    "(SELECT COUNT(*) FROM club_members m WHERE m.club = c.sid), c.max_members, c.active_at, c.b1, c.b2, c.b3, c.b4, "
    "c.b5, c.invest_point, c.notice FROM clubs c LEFT JOIN accounts a ON a.id = c.master ";

// Needs a row of kClubSelect on which Step has just succeeded. A column added in the middle of
// that select shifts the numbers here.
Club ClubAt(const Statement& row)
{
    Club c;
    c.sid = static_cast<int32_t>(row.Int(0));
    c.name = row.Text(1);
    c.exp = static_cast<int32_t>(row.Int(2));
    c.rank = static_cast<int32_t>(row.Int(3));
    c.masterName = row.Text(4);
    c.master = row.Int(5);
    c.emblem = static_cast<int32_t>(row.Int(6));
    c.joinType = static_cast<uint8_t>(row.Int(7));
    c.introduce = row.Text(8);
    c.members = static_cast<int>(row.Int(9));
    c.maxMembers = static_cast<int>(row.Int(10));
    c.activeAt = row.Int(11);
    // The levels sit in columns 12 to 16, which is why the points follow at 17 and the notice at
    // 18.
    for (int i = 0; i < kBuildings; ++i)
        c.buildings[i] = static_cast<int>(row.Int(12 + i));
    c.investPoint = static_cast<int>(row.Int(17));
    c.notice = row.Text(18);
    return c;
}

// Gives nullopt when no club has this sid, which callers use as their test that the club exists.
std::optional<Club> FindClub(WorldDatabase& db, int64_t sid)
{
    Statement row = db.Prepare(std::string(kClubSelect) + "WHERE c.sid = ?1");
    row.BindAll(sid);
    if (!row.Step())
        return std::nullopt;
    return ClubAt(row);
}

// The text in rest becomes part of the SQL, so it should be a literal from this code; values from
// a request go through args, which are bound in order to ?1, ?2 and so on. No match gives an empty
// vector.
template <class... Args> std::vector<Club> ClubsWhere(WorldDatabase& db, const char* rest, const Args&... args)
{
    std::vector<Club> clubs;
    Statement rows = db.Prepare(std::string(kClubSelect) + rest);
    rows.BindAll(args...);
    while (rows.Step())
        clubs.push_back(ClubAt(rows));
    return clubs;
}

// Fills the fields that the club records of the lists and of the club information share. The
// record starts zeroed, so a field that only one of them has, such as the notice, stays empty
// until the caller sets it.
template <class Rec> Rec RecordOf(const Club& c)
{
    Rec r{};
    r.club_sid = c.sid;
    Put(r.club_name, c.name);
    r.club_exp = c.exp;
    r.club_rank = c.rank;
    Put(r.master_nickname, c.masterName);
    r.master_sid = static_cast<int32_t>(c.master);
    r.emblem = c.emblem;
    r.join_type = c.joinType;
    Put(r.club_introduce, c.introduce);
    // The counts travel as one byte. Clamping sends 300 as 255, where a bare cast would wrap it
    // round to 44.
    r.member_now_count = static_cast<uint8_t>(std::clamp(c.members, 0, 255));
    r.member_max_count = static_cast<uint8_t>(std::clamp(c.maxMembers, 0, 255));
    Put(r.last_login, DateText(c.activeAt));
    for (int i = 0; i < kBuildings; ++i)
        r.invest[i] = static_cast<uint8_t>(c.buildings[i]);
    // Sixteen bits on the wire: 70000 points are sent as 65535 and not as the wrapped 4464.
    r.invest_point = static_cast<uint16_t>(std::clamp(c.investPoint, 0, 65535));
    return r;
}

// An empty vector gives a valid list with no records, which is also what the list requests answer
// on failure.
template <class Msg> FrameBytes ClubList(const std::vector<Club>& clubs)
{
    std::vector<game::BasicClubOther> records;
    for (const Club& c : clubs)
        records.push_back(RecordOf<game::BasicClubOther>(c));
    return ListReply<Msg>(records);
}

// The nickname is stored as text, not looked up later, so a line keeps the name the player had at
// the time. The ascending sid sets the order in which lines are shown.
void AddHistory(WorldDatabase& db, int32_t club, const std::string& nickname, uint16_t type, int64_t at)
{
    db.Prepare("INSERT INTO club_history (club, nickname, type, at) VALUES (?1, ?2, ?3, ?4)")
        .BindAll(club, nickname, type, at)
        .Run();
}

// The one way into a club, used by seeding, creating, joining and accepting alike. The caller has
// to make sure that the account has no club yet, since account is the primary key and a second
// insert would break it. The check-in day keeps its default of -1, so a new member can check in on
// the day of joining.
void AddMember(WorldDatabase& db, int32_t club, int64_t account, int64_t now, int64_t pointDay = 0,
               int64_t pointTotal = 0)
{
    db.Prepare("INSERT INTO club_members (account, club, point_day, point_total, seen_at) VALUES (?1, ?2, ?3, ?4, ?5)")
        .BindAll(account, club, pointDay, pointTotal, now)
        .Run();
    // The account's own row names its club too: the login tells the client which it is in.
    db.Prepare("UPDATE accounts SET club_sid = ?2 WHERE id = ?1").BindAll(account, club).Run();
    // A member applies nowhere else.
    db.Prepare("DELETE FROM club_applications WHERE account = ?1").BindAll(account).Run();
}

// The world's clubs at its creation, with their players as masters and members.
void FirstClubs(WorldDatabase& db, int64_t now)
{
    // The players come first: AddMember updates their accounts rows, and an update of a row that
    // does not exist changes nothing.
    EnsureSocialPlayers(db);
    // Indexes 0 to 6 are used below, so the list must hold at least seven players, in this order.
    const std::vector<SocialPlayer>& p = SocialPlayers();
    // Filled by position, and rank stands before exp here while the table has them the other way
    // round: the Lions start at rank 2 with 150 exp.
    struct Seed
    {
        int32_t sid;
        const char* name;
        int32_t rank, exp, emblem, joinType, maxMembers, investPoint;
        const char* introduce;
        const char* notice;
        int b[kBuildings];
    };
    // These clubs get fixed sids. AUTOINCREMENT goes on above the highest sid used, so clubs that
    // players create later cannot collide with them.
    const Seed seeds[] = {
        {kFreeClub,
         "Lions",
         2,
         150,
         2003,
         0,
         kClubMembers,
         10,
         "Play hard, play fair.",
         "Training on Sunday.",
         {1, 2, 3, 1, 2}},
        {kApprovalClub, "Eagles", 1, 40, 1001, 1, kClubMembers, 0, "Ask to join.", "", {1, 1, 1, 1, 1}},
        {kSmallClub, "Sharks", 1, 10, 3002, 0, kClubMembers, 0, "Everyone welcome.", "", {1, 1, 1, 1, 1}},
    };
    // Paired with the seeds by index. Being named as master does not make a member, so each of
    // these accounts is added to its club again below.
    const int64_t masters[] = {p[0].account, p[3].account, p[5].account};
    for (size_t i = 0; i < std::size(seeds); ++i)
    {
        const Seed& s = seeds[i];
        db.Prepare("INSERT INTO clubs (sid, name, rank, exp, master, emblem, join_type, max_members, invest_point, "
                   "introduce, notice, b1, b2, b3, b4, b5, active_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
                   "?11, ?12, ?13, ?14, ?15, ?16, ?17)")
            .BindAll(s.sid, s.name, s.rank, s.exp, masters[i], s.emblem, s.joinType, s.maxMembers, s.investPoint,
                     s.introduce, s.notice, s.b[0], s.b[1], s.b[2], s.b[3], s.b[4], now)
            .Run();
    }
    // Lions: Rival (master), Keeper and Winger; Eagles: Libero (master) and Striker; Sharks: Captain
    // (master) and Sweeper.
    AddMember(db, kFreeClub, p[0].account, now, 120, 1200);
    AddMember(db, kFreeClub, p[1].account, now, 490, 800);
    AddMember(db, kFreeClub, p[2].account, now, 0, 300);
    AddMember(db, kApprovalClub, p[3].account, now, 0, 200);
    AddMember(db, kApprovalClub, p[4].account, now, 0, 100);
    AddMember(db, kSmallClub, p[5].account, now, 0, 50);
    AddMember(db, kSmallClub, p[6].account, now, 0, 20);
    // The older line goes in first, because the history is listed by sid and not by time.
    AddHistory(db, kFreeClub, p[1].nickname, kHistoryChanged, now - kDaySeconds);
    AddHistory(db, kFreeClub, p[2].nickname, kHistoryJoined, now);
}

// An account's row of club_members. pointDay belongs to checkinDay: it counts as today's points
// only while checkinDay is today.
struct Membership
{
    int32_t club = 0;
    int64_t pointDay = 0;
    int64_t pointTotal = 0;
    std::string introduce;
    // No real day has this number, so a member who has not checked in yet passes the once-a-day
    // test.
    int64_t checkinDay = -1;
};

// The account is the primary key, so there is one row or none; nullopt means the account is in no
// club.
std::optional<Membership> MembershipOf(WorldDatabase& db, int64_t account)
{
    Statement row =
        db.Prepare("SELECT club, point_day, point_total, introduce, checkin_day FROM club_members WHERE account = ?1");
    row.BindAll(account);
    if (!row.Step())
        return std::nullopt;
    // Filled by position: the select's columns must stay in the order of the struct's fields.
    return Membership{static_cast<int32_t>(row.Int(0)), row.Int(1), row.Int(2), row.Text(3), row.Int(4)};
}

// A request names its club itself. This ties that sid to the asking account, and is false both for
// an account without a club and for a member of another one.
bool IsMemberOf(WorldDatabase& db, int64_t account, int32_t club)
{
    const std::optional<Membership> m = MembershipOf(db, account);
    return m && m->club == club;
}

// Both pointers are needed to fill the reply; with either one null it goes out as New made it,
// which is the answer for an account without a club. The pointers are read during the call and not
// kept.
FrameBytes ClubInfoReply(const Club* club, const Membership* me, int64_t now)
{
    game::SC_Club_Mem_ClubInfo* reply = game::SC_Club_Mem_ClubInfo::New();
    if (club != nullptr && me != nullptr)
    {
        reply->club_info = RecordOf<game::BasicClub>(*club);
        Put(reply->club_info.club_notice, club->notice);
        const int64_t today = now / kDaySeconds;
        const bool checkedIn = me->checkinDay == today;
        // The stored day's points are not cleared at midnight. They are shown as 0 here once the
        // check-in day is no longer today, and the next check-in overwrites them.
        reply->my_info.point_day = checkedIn ? static_cast<int32_t>(me->pointDay) : 0;
        reply->my_info.point_total = static_cast<int32_t>(me->pointTotal);
        Put(reply->my_info.introduce, me->introduce);
        // The seconds left until the server's next day. With a day of 86400 seconds, a time of
        // 90000 is in day 1, so a member who has checked in gets 2 * 86400 - 90000 = 82800.
        reply->my_info.checkin_cooltime = checkedIn ? static_cast<int32_t>((today + 1) * kDaySeconds - now) : 0;
    }
    return LoopbackGameServer::Frame(reply);
}

template <class Msg> FrameBytes Result(uint8_t result)
{
    return Reply<Msg>([&](Msg& r) { r.result = result; });
}
// Echoes the sid the request was about, so that the client can match the answer to it.
template <class Msg> FrameBytes ResultFor(uint8_t result, int32_t sid)
{
    return Reply<Msg>([&](Msg& r) {
        r.result = result;
        // Decided at compile time for each message: the club's sid if the message has such a
        // field, otherwise the account's, as in the master's answers about a player.
        if constexpr (requires { r.club_sid; })
            r.club_sid = sid;
        else
            r.account_sid = sid;
    });
}

// The master's requests: refused (2) for anyone but the club's master.
template <class Ask, class Msg, class F>
void OnMaster(LoopbackGameServer& server, WorldDatabase& db, MSG_COMMAND command, F answer)
{
    // Copied into the handler, so the database has to live as long as the server can still call
    // it.
    WorldDatabase* d = &db;
    AnswerOn<Ask>(
        server, db, command,
        [d, answer](const Ask& ask, int64_t account) -> FrameBytes {
            // MasterOf gives 0 for a club that does not exist, which would equal an account of 0;
            // the second test closes that case. Past this line the club is known to exist, and the
            // answers below rely on it when they use FindClub's result without testing it.
            if (MasterOf(*d, ask.club_sid) != account || account == 0)
                return Result<Msg>(kRefused);
            return answer(ask, account);
        },
        [](const Ask*) { return Result<Msg>(kDbError); });
}

// Cuts blanks off both ends and keeps those inside. For "  Red Stars " the first kept index is 2
// and the last is 10, so 9 characters remain. Text of blanks alone comes back empty, which the
// callers treat like no text.
std::string Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    // Needs no npos test: a character that is not blank was found above, so this search finds one
    // as well.
    const size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}
} // namespace

// Zero stands for no club. The answer comes from club_members, not from the copy in
// accounts.club_sid.
int32_t ClubOf(WorldDatabase& db, int64_t account)
{
    const std::optional<Membership> m = MembershipOf(db, account);
    return m ? m->club : 0;
}

// Zero when there is no such club, so a caller comparing it with a real account gets a plain
// mismatch.
int64_t MasterOf(WorldDatabase& db, int32_t club)
{
    Statement row = db.Prepare("SELECT master FROM clubs WHERE sid = ?1");
    row.BindAll(club);
    return row.Step() ? row.Int(0) : 0;
}

void ServeClubs(LoopbackGameServer& server, WorldDatabase& db, WorldClock clock)
{
    // The tables have to exist before FirstClubs inserts into them.
    db.Transact([&] {
        db.EnsureTables(kClubTables);
        SeedOnce(db, "clubs.first", [&] { FirstClubs(db, clock()); });
    });
    WorldDatabase* d = &db;
    // For requests that carry nothing but the account. It wraps the single frame of an answer into
    // the list AnswerBare expects, and takes the failure frame ready-made, built once at
    // registration.
    const auto bare = [&server, &db](MSG_COMMAND command, auto answer, FrameBytes failed) {
        AnswerBare(server, db, command, [answer](int64_t account) { return std::vector<FrameBytes>{answer(account)}; },
                   {failed});
    };

    // ---- Lists
    bare(
        MSG_COMMAND::CS_CLUB_RECOMMEND_LIST,
        [d](int64_t) { return ClubList<game::SC_Club_Recommend_List>(ClubsWhere(*d, "ORDER BY c.sid LIMIT 10")); },
        ClubList<game::SC_Club_Recommend_List>({}));
    // The clubs this account is waiting at, not those it belongs to.
    bare(
        MSG_COMMAND::CS_CLUB_JOIN_LIST,
        [d](int64_t account) {
            return ClubList<game::SC_Club_Join_List>(ClubsWhere(
                *d, "WHERE c.sid IN (SELECT club FROM club_applications WHERE account = ?1) ORDER BY c.sid", account));
        },
        ClubList<game::SC_Club_Join_List>({}));
    AnswerOn<game::CS_Club_Search_List>(
        server, db, MSG_COMMAND::CS_CLUB_SEARCH_LIST,
        [d](const game::CS_Club_Search_List& ask, int64_t) {
            // A sid decides alone and the name is then ignored. An unknown sid gives an empty
            // list.
            if (ask.club_sid != 0)
                return ClubList<game::SC_Club_Search_List>(ClubsWhere(*d, "WHERE c.sid = ?1", ask.club_sid));
            const std::string name = Trimmed(ask.name.View());
            // Without this test an empty name would match each club, since instr finds the empty
            // text at position 1.
            if (name.empty())
                return ClubList<game::SC_Club_Search_List>({});
            // Lowering both sides makes the match ignore case: "ION" is found in "Lions" at
            // position 2. With instr, unlike LIKE, a % or _ typed by a player is an ordinary
            // character.
            return ClubList<game::SC_Club_Search_List>(
                ClubsWhere(*d, "WHERE instr(lower(c.name), lower(?1)) > 0 ORDER BY c.sid LIMIT 20", name));
        },
        [](const auto*) { return ClubList<game::SC_Club_Search_List>({}); });
    AnswerOn<game::CS_Club_Mem_List>(
        server, db, MSG_COMMAND::CS_CLUB_MEM_LIST,
        [d](const game::CS_Club_Mem_List& ask, int64_t) {
            std::vector<game::BasicClubMember> members;
            // The best contributors come first, and the account breaks ties so that the order
            // stays the same between requests. The LEFT JOIN keeps a member without an accounts
            // row, with an empty name and level 0.
            Statement rows = d->Prepare(
                "SELECT m.account, COALESCE(a.nickname, ''), COALESCE(a.home_level, 0), m.point_day, m.point_total, "
                "m.introduce, m.seen_at FROM club_members m LEFT JOIN accounts a ON a.id = m.account WHERE m.club = ?1 "
                "ORDER BY m.point_total DESC, m.account");
            rows.BindAll(ask.club_sid);
            while (rows.Step())
            {
                game::BasicClubMember m{};
                m.account_sid = static_cast<int32_t>(rows.Int(0));
                Put(m.nickname, rows.Text(1));
                m.home_lv = static_cast<uint16_t>(rows.Int(2));
                m.ace_player_id = kSocialPlayerCard;
                m.point_day = static_cast<int32_t>(rows.Int(3));
                m.point_total = static_cast<int32_t>(rows.Int(4));
                Put(m.introduce, rows.Text(5));
                Put(m.last_login_date, DateText(rows.Int(6)));
                members.push_back(m);
            }
            return ListReply<game::SC_Club_Mem_List>(members);
        },
        [](const auto*) { return ListReply<game::SC_Club_Mem_List>(std::vector<game::BasicClubMember>{}); });
    AnswerOn<game::CS_Club_History_List>(
        server, db, MSG_COMMAND::CS_CLUB_HISTORY_LIST,
        [d](const game::CS_Club_History_List& ask, int64_t) {
            std::vector<game::Club_History> lines;
            Statement rows = d->Prepare("SELECT sid, nickname, type, param, at FROM club_history WHERE club = ?1 AND "
                                        "(?2 = 0 OR sid < ?2) ORDER BY sid DESC LIMIT ?3");
            rows.BindAll(ask.club_sid, ask.sort_sid, kClubHistoryPage);
            while (rows.Step())
            {
                game::Club_History line{};
                line.club_history_sid = rows.Int(0);
                Put(line.nickname, rows.Text(1));
                line.his_type = static_cast<uint16_t>(rows.Int(2));
                line.his_param = static_cast<int32_t>(rows.Int(3));
                Put(line.create_date, DateText(rows.Int(4)));
                lines.push_back(line);
            }
            return ListReply<game::SC_Club_History_List>(lines);
        },
        [](const auto*) { return ListReply<game::SC_Club_History_List>(std::vector<game::Club_History>{}); });
    bare(
        MSG_COMMAND::CS_CLUB_MEM_CLUBINFO,
        [d, clock](int64_t account) {
            const int64_t now = clock();
            const std::optional<Membership> me = MembershipOf(*d, account);
            // An account without a club skips the lookup and ends up with the empty reply.
            const std::optional<Club> club = me ? FindClub(*d, me->club) : std::nullopt;
            if (club)
            {
                // Asking for the club information counts as a visit. The snapshots were read
                // before these updates, so the last login in the reply is the one before this
                // visit.
                d->Prepare("UPDATE club_members SET seen_at = ?2 WHERE account = ?1").BindAll(account, now).Run();
                d->Prepare("UPDATE clubs SET active_at = ?2 WHERE sid = ?1").BindAll(club->sid, now).Run();
            }
            return ClubInfoReply(club ? &*club : nullptr, me ? &*me : nullptr, now);
        },
        ClubInfoReply(nullptr, nullptr, 0));

    // ---- Creating and dissolving
    AnswerOn<game::CS_Club_Create>(
        server, db, MSG_COMMAND::CS_CLUB_CREATE,
        [d, clock](const game::CS_Club_Create& ask, int64_t account) {
            // The defaults make each failure carry a sid and gold of 0; only the success passes
            // real values.
            const auto created = [](uint8_t result, int32_t sid = 0, int64_t gold = 0) {
                return Reply<game::SC_Club_Create>([&](game::SC_Club_Create& r) {
                    r.result = result;
                    r.club_sid = sid;
                    r.remain_gold = gold;
                });
            };
            const std::string name = Trimmed(ask.name.View());
            if (name.empty())
                return created(kCreateNoName);
            if (ClubOf(*d, account) != 0)
                return created(kCreateInClub);
            if (FaceOf(*d, account).level < kClubCreateLevel)
                return created(kCreateLowLevel);
            // The comparison uses the column's NOCASE, so "lions" is taken once "Lions" exists.
            // Asking first gives the player a proper answer instead of an insert that breaks the
            // UNIQUE rule.
            Statement taken = d->Prepare("SELECT 1 FROM clubs WHERE name = ?1");
            taken.BindAll(name);
            if (taken.Step())
                return created(kCreateNameTaken);
            // Test and payment are one statement: if the gold falls short no row matches, and Run
            // reports 0 changed rows. It comes after the other checks so that no refusal can
            // follow once the gold is gone.
            if (d->Prepare("UPDATE accounts SET gold = gold - ?2 WHERE id = ?1 AND gold >= ?2")
                    .BindAll(account, kClubCreateGold)
                    .Run() == 0)
                return created(kCreateNoGold);
            const int64_t now = clock();
            // Exp, rank, notice, invest points and building levels are left to the table's
            // defaults.
            d->Prepare("INSERT INTO clubs (name, master, emblem, join_type, introduce, max_members, active_at) VALUES "
                       "(?1, ?2, ?3, ?4, ?5, ?6, ?7)")
                .BindAll(name, account, ask.emblem, ask.join_type != 0 ? 1 : 0, Trimmed(ask.introduce.View()),
                         kClubMembers, now)
                .Run();
            // Has to be read before AddMember and AddHistory, whose own inserts would replace the
            // last id.
            const int32_t sid = static_cast<int32_t>(d->LastInsertId());
            AddMember(*d, sid, account, now);
            AddHistory(*d, sid, FaceOf(*d, account).nickname, kHistoryJoined, now);
            // Read back from the table so that the reply shows the balance after the payment. The
            // row must exist, since the payment has just changed it.
            Statement gold = d->Prepare("SELECT gold FROM accounts WHERE id = ?1");
            gold.BindAll(account);
            gold.Step();
            return created(kOk, sid, gold.Int(0));
        },
        [](const auto*) { return Result<game::SC_Club_Create>(kDbError); });
    AnswerOn<game::CS_Club_Delete>(
        server, db, MSG_COMMAND::CS_CLUB_DELETE,
        [d](const game::CS_Club_Delete& ask, int64_t account) {
            if (MasterOf(*d, ask.club_sid) != account)
                return ResultFor<game::SC_Club_Delete>(kRefused, ask.club_sid);
            // The whole cleanup of a club, each statement taking its sid as ?1. A new table that
            // refers to clubs needs a line here, or its rows stay behind. Members are not asked:
            // they all end up without a club.
            for (const char* sql :
                 {"UPDATE accounts SET club_sid = 0 WHERE club_sid = ?1", "DELETE FROM club_members WHERE club = ?1",
                  "DELETE FROM club_applications WHERE club = ?1", "DELETE FROM club_history WHERE club = ?1",
                  "DELETE FROM clubs WHERE sid = ?1"})
                d->Prepare(sql).BindAll(ask.club_sid).Run();
            return ResultFor<game::SC_Club_Delete>(kOk, ask.club_sid);
        },
        [](const game::CS_Club_Delete* ask) {
            // The fallback can be called without a request, and then has no sid to echo.
            return ResultFor<game::SC_Club_Delete>(kDbError, ask != nullptr ? ask->club_sid : 0);
        });

    // ---- Joining
    AnswerOn<game::CS_Club_Join>(
        server, db, MSG_COMMAND::CS_CLUB_JOIN,
        [d, clock](const game::CS_Club_Join& ask, int64_t account) {
            const std::optional<Club> club = FindClub(*d, ask.club_sid);
            if (!club || ClubOf(*d, account) != 0)
                return ResultFor<game::SC_Club_Join>(kJoinRefused, ask.club_sid);
            // Comes before the look at the join type, so a full club does not take applications
            // either.
            if (club->members >= club->maxMembers)
                return ResultFor<game::SC_Club_Join>(kJoinFull, ask.club_sid);
            if (club->joinType != 0)
            {
                // Applying twice hits the primary key and is ignored, so the player gets the same
                // answer and one row remains.
                d->Prepare("INSERT OR IGNORE INTO club_applications (account, club) VALUES (?1, ?2)")
                    .BindAll(account, club->sid)
                    .Run();
                return ResultFor<game::SC_Club_Join>(kJoinApplied, ask.club_sid);
            }
            const int64_t now = clock();
            // Also withdraws the applications the account still had at other clubs.
            AddMember(*d, club->sid, account, now);
            AddHistory(*d, club->sid, FaceOf(*d, account).nickname, kHistoryJoined, now);
            return ResultFor<game::SC_Club_Join>(kOk, ask.club_sid);
        },
        [](const game::CS_Club_Join* ask) {
            return ResultFor<game::SC_Club_Join>(kDbError, ask != nullptr ? ask->club_sid : 0);
        });
    AnswerOn<game::CS_Club_Join_Cancel>(
        server, db, MSG_COMMAND::CS_CLUB_JOIN_CANCEL,
        [d](const game::CS_Club_Join_Cancel& ask, int64_t account) {
            // The number of deleted rows is the test: 0 means there was no such application, and
            // that is answered as a refusal.
            const int removed = d->Prepare("DELETE FROM club_applications WHERE account = ?1 AND club = ?2")
                                    .BindAll(account, ask.club_sid)
                                    .Run();
            return ResultFor<game::SC_Club_Join_Cancel>(removed == 0 ? kRefused : kOk, ask.club_sid);
        },
        [](const game::CS_Club_Join_Cancel* ask) {
            return ResultFor<game::SC_Club_Join_Cancel>(kDbError, ask != nullptr ? ask->club_sid : 0);
        });

    // ---- Members
    AnswerOn<game::CS_Club_Mem_Introduce_Update>(
        server, db, MSG_COMMAND::CS_CLUB_MEM_INTRODUCE_UPDATE,
        [d](const game::CS_Club_Mem_Introduce_Update& ask, int64_t account) {
            if (!IsMemberOf(*d, account, ask.club_sid))
                return Result<game::SC_Club_Mem_Introduce_Update>(kRefused);
            // The account alone is enough to find the row, as it has only one, and the check above
            // has tied it to the club asked for.
            d->Prepare("UPDATE club_members SET introduce = ?2 WHERE account = ?1")
                .BindAll(account, Trimmed(ask.introduce.View()))
                .Run();
            return Result<game::SC_Club_Mem_Introduce_Update>(kOk);
        },
        [](const auto*) { return Result<game::SC_Club_Mem_Introduce_Update>(kDbError); });
    AnswerOn<game::CS_Club_Mem_CheckIn>(
        server, db, MSG_COMMAND::CS_CLUB_MEM_CHECKIN,
        [d, clock](const game::CS_Club_Mem_CheckIn& ask, int64_t account) {
            using Frames = std::vector<FrameBytes>;
            const std::optional<Membership> me = MembershipOf(*d, account);
            // Refuses an account without a club, a member of another club and a club that has no
            // row, all through the same empty optional.
            const std::optional<Club> club = me && me->club == ask.club_sid ? FindClub(*d, me->club) : std::nullopt;
            if (!club)
                return Frames{Result<game::SC_Club_Mem_CheckIn>(kRefused)};
            // Counts whole server days, not 24 hours since the last time: a check-in just before
            // the day turns can be followed by another just after it.
            const int64_t today = clock() / kDaySeconds;
            if (me->checkinDay == today)
                return Frames{Result<game::SC_Club_Mem_CheckIn>(kCheckedInToday)};
            // The restaurant (the fifth building) sets what a check-in earns.
            const int points = kCheckInPointsPerLevel * club->buildings[4];
            // The day's points are replaced, since there is one check-in a day, while the total
            // adds up.
            d->Prepare("UPDATE club_members SET checkin_day = ?2, point_day = ?3, point_total = point_total + ?3 "
                       "WHERE account = ?1")
                .BindAll(account, today, points)
                .Run();
            // SQL computes the right-hand sides from the row's old values, so the rank has to add
            // the points itself. From 480 exp, 30 points make 510 and a rank of 1 + 510 / 500 = 2
            // by whole division. The rank stops at 6, reached at 2500.
            d->Prepare("UPDATE clubs SET exp = exp + ?2, invest_point = invest_point + 1, rank = MIN(6, 1 + (exp + ?2) "
                       "/ 500) WHERE sid = ?1")
                .BindAll(club->sid, points)
                .Run();
            // The day's check-in counts toward the sponsor's mission of it, told behind the answer.
            Frames frames{Result<game::SC_Club_Mem_CheckIn>(kOk)};
            for (FrameBytes& update : CountSponsorMissions(*d, account, game::eMissionType::CCHECK))
                frames.push_back(std::move(update));
            return frames;
        },
        [](const auto*) { return Result<game::SC_Club_Mem_CheckIn>(kDbError); });
    AnswerOn<game::CS_Club_Mem_Leave>(
        server, db, MSG_COMMAND::CS_CLUB_MEM_LEAVE,
        [d, clock](const game::CS_Club_Mem_Leave& ask, int64_t account) {
            if (!IsMemberOf(*d, account, ask.club_sid))
                return Result<game::SC_Club_Mem_Leave>(kRefused);
            // A master who left would leave the club naming a master who is not a member. They
            // hand the club over or dissolve it instead.
            if (MasterOf(*d, ask.club_sid) == account)
                return Result<game::SC_Club_Mem_Leave>(kLeaveMaster);
            // The membership row and the account's own copy of the club go together; with one of
            // them left, the login and the club requests would disagree.
            d->Prepare("DELETE FROM club_members WHERE account = ?1").BindAll(account).Run();
            d->Prepare("UPDATE accounts SET club_sid = 0 WHERE id = ?1").BindAll(account).Run();
            AddHistory(*d, ask.club_sid, FaceOf(*d, account).nickname, kHistoryLeft, clock());
            return Result<game::SC_Club_Mem_Leave>(kOk);
        },
        [](const auto*) { return Result<game::SC_Club_Mem_Leave>(kDbError); });

    // ---- The master's
    OnMaster<game::CS_Club_Mst_JoinType_Update, game::SC_Club_Mst_JoinType_Update>(
        server, db, MSG_COMMAND::CS_CLUB_MST_JOINTYPE_UPDATE, [d](const auto& ask, int64_t) {
            // Any value other than 0 becomes 1, and the reply carries the value as stored.
            // Applications already waiting are not touched when the club turns free.
            const uint8_t type = ask.join_type != 0 ? 1 : 0;
            d->Prepare("UPDATE clubs SET join_type = ?2 WHERE sid = ?1").BindAll(ask.club_sid, type).Run();
            return Reply<game::SC_Club_Mst_JoinType_Update>([&](auto& r) { r.join_type = type; });
        });
    AnswerOn<game::CS_Club_Mst_Join_List>(
        server, db, MSG_COMMAND::CS_CLUB_MST_JOIN_LIST,
        [d](const game::CS_Club_Mst_Join_List& ask, int64_t account) {
            std::vector<game::ClubJoinList> applicants;
            // Anyone but the master gets an empty list. This reply is a list without a refusal of
            // its own, so the request does not go through OnMaster.
            if (MasterOf(*d, ask.club_sid) == account)
            {
                // The inner JOIN leaves out applications whose account has no row, as there would
                // be no name to show.
                Statement rows = d->Prepare("SELECT a.id, a.nickname, a.home_level FROM club_applications p JOIN "
                                            "accounts a ON a.id = p.account WHERE p.club = ?1 ORDER BY a.id");
                rows.BindAll(ask.club_sid);
                while (rows.Step())
                {
                    game::ClubJoinList one{};
                    one.account_sid = static_cast<int32_t>(rows.Int(0));
                    Put(one.nickname, rows.Text(1));
                    one.home_lv = static_cast<uint16_t>(rows.Int(2));
                    one.ace_player_id = kSocialPlayerCard;
                    applicants.push_back(one);
                }
            }
            return ListReply<game::SC_Club_Mst_Join_List>(applicants);
        },
        [](const auto*) { return ListReply<game::SC_Club_Mst_Join_List>(std::vector<game::ClubJoinList>{}); });
    OnMaster<game::CS_Club_Mst_Join_Accept, game::SC_Club_Mst_Join_Accept>(
        server, db, MSG_COMMAND::CS_CLUB_MST_JOIN_ACCEPT, [d, clock](const auto& ask, int64_t) {
            using R = game::SC_Club_Mst_Join_Accept;
            // A full club keeps the application for when a place frees; one of a player who joined
            // another club meanwhile goes with the refusal.
            const std::optional<Club> club = FindClub(*d, ask.club_sid);
            Statement applied = d->Prepare("SELECT 1 FROM club_applications WHERE account = ?1 AND club = ?2");
            applied.BindAll(ask.account_sid, ask.club_sid);
            // The master can accept only a player who has asked to join; an account sid alone does
            // not bring anyone in.
            if (!applied.Step())
                return ResultFor<R>(kRefused, ask.account_sid);
            // The room matters only for a player without a club. One who has a club passes this
            // test even when the club is full, so that the application is deleted below before the
            // refusal.
            if (ClubOf(*d, ask.account_sid) == 0 && club->members >= club->maxMembers)
                return ResultFor<R>(kAcceptFull, ask.account_sid);
            d->Prepare("DELETE FROM club_applications WHERE account = ?1 AND club = ?2")
                .BindAll(ask.account_sid, ask.club_sid)
                .Run();
            // Asked again after the delete, so the refusal leaves no application behind.
            if (ClubOf(*d, ask.account_sid) != 0)
                return ResultFor<R>(kAcceptInClub, ask.account_sid);
            const int64_t now = clock();
            AddMember(*d, ask.club_sid, ask.account_sid, now);
            AddHistory(*d, ask.club_sid, FaceOf(*d, ask.account_sid).nickname, kHistoryJoined, now);
            return ResultFor<R>(kOk, ask.account_sid);
        });
    OnMaster<game::CS_Club_Mst_Join_Refusal, game::SC_Club_Mst_Join_Refusal>(
        server, db, MSG_COMMAND::CS_CLUB_MST_JOIN_REFUSAL, [d](const auto& ask, int64_t) {
            const int removed = d->Prepare("DELETE FROM club_applications WHERE account = ?1 AND club = ?2")
                                    .BindAll(ask.account_sid, ask.club_sid)
                                    .Run();
            return ResultFor<game::SC_Club_Mst_Join_Refusal>(removed == 0 ? kRefused : kOk, ask.account_sid);
        });
    OnMaster<game::CS_Club_Mst_Member_Deport, game::SC_Club_Mst_Member_Deport>(
        server, db, MSG_COMMAND::CS_CLUB_MST_MEMBER_DEPORT, [d, clock](const auto& ask, int64_t account) {
            using R = game::SC_Club_Mst_Member_Deport;
            // The master cannot be the target, for the same reason that a master cannot leave. A
            // player of another club is refused too, so a master reaches only their own members.
            if (ask.account_sid == account || !IsMemberOf(*d, ask.account_sid, ask.club_sid))
                return ResultFor<R>(kRefused, ask.account_sid);
            d->Prepare("DELETE FROM club_members WHERE account = ?1").BindAll(ask.account_sid).Run();
            d->Prepare("UPDATE accounts SET club_sid = 0 WHERE id = ?1").BindAll(ask.account_sid).Run();
            AddHistory(*d, ask.club_sid, FaceOf(*d, ask.account_sid).nickname, kHistoryDeported, clock());
            return ResultFor<R>(kOk, ask.account_sid);
        });
    OnMaster<game::CS_Club_Mst_Authorize, game::SC_Club_Mst_Authorize>(
        server, db, MSG_COMMAND::CS_CLUB_MST_AUTHORIZE, [d, clock](const auto& ask, int64_t account) {
            using R = game::SC_Club_Mst_Authorize;
            // The new master has to be a member already, which keeps the rule that a club's master
            // is in the club. Naming oneself is refused, so no empty change enters the history.
            if (ask.new_account_sid == account || !IsMemberOf(*d, ask.new_account_sid, ask.club_sid))
                return ResultFor<R>(kRefused, ask.new_account_sid);
            // Only the master changes; the former one stays on as an ordinary member.
            d->Prepare("UPDATE clubs SET master = ?2 WHERE sid = ?1").BindAll(ask.club_sid, ask.new_account_sid).Run();
            AddHistory(*d, ask.club_sid, FaceOf(*d, ask.new_account_sid).nickname, kHistoryMasterChanged, clock());
            return ResultFor<R>(kOk, ask.new_account_sid);
        });
    OnMaster<game::CS_Club_Mst_Introduce_Update, game::SC_Club_Mst_Introduce_Update>(
        server, db, MSG_COMMAND::CS_CLUB_MST_INTRODUCE_UPDATE, [d](const auto& ask, int64_t) {
            // An empty text is allowed and clears the introduction.
            d->Prepare("UPDATE clubs SET introduce = ?2 WHERE sid = ?1")
                .BindAll(ask.club_sid, Trimmed(ask.introduce.View()))
                .Run();
            return Result<game::SC_Club_Mst_Introduce_Update>(kOk);
        });
    OnMaster<game::CS_Club_Mst_Notice_Update, game::SC_Club_Mst_Notice_Update>(
        server, db, MSG_COMMAND::CS_CLUB_MST_NOTICE_UPDATE, [d](const auto& ask, int64_t) {
            d->Prepare("UPDATE clubs SET notice = ?2 WHERE sid = ?1")
                .BindAll(ask.club_sid, Trimmed(ask.notice.View()))
                .Run();
            return Result<game::SC_Club_Mst_Notice_Update>(kOk);
        });
    OnMaster<game::CS_Club_Mst_Invest_Update, game::SC_Club_Mst_Invest_Update>(
        server, db, MSG_COMMAND::CS_CLUB_MST_INVEST_UPDATE, [d](const auto& ask, int64_t) {
            using R = game::SC_Club_Mst_Invest_Update;
            // The building is numbered from 1, and this range keeps both array indexes below
            // inside 0 to 4.
            if (ask.invest < 1 || ask.invest > kBuildings)
                return Result<R>(kRefused);
            const std::optional<Club> club = FindClub(*d, ask.club_sid);
            const int level = club->buildings[ask.invest - 1];
            if (level >= kBuildingTopLevel)
                return Result<R>(kInvestTopLevel);
            // A raise costs twice the current level: from 2 to 3 it takes 4 points, so a club with
            // 3 is refused.
            if (club->investPoint < 2 * level)
                return Result<R>(kInvestNoPoints);
            // The price is computed from the same snapshot as the test above, and the SQL takes it
            // off in the same statement that raises the level.
            d->Prepare(kRaiseBuilding[ask.invest - 1]).BindAll(ask.club_sid, 2 * level).Run();
            return Result<R>(kOk);
        });
    OnMaster<game::CS_Club_Mst_Invest_Reset, game::SC_Club_Mst_Invest_Reset>(
        server, db, MSG_COMMAND::CS_CLUB_MST_INVEST_RESET, [d](const auto& ask, int64_t account) {
            using R = game::SC_Club_Mst_Invest_Reset;
            const std::optional<Club> club = FindClub(*d, ask.club_sid);
            // Each level above the first cost twice the level it was raised from.
            int refund = 0;
            // The sum must mirror the price of a raise, or a reset would create or lose points.
            // Levels 1, 2, 3, 1, 2 give 0 + 2 + 6 + 0 + 2 = 10.
            for (int level : club->buildings)
                for (int l = 1; l < level; ++l)
                    refund += 2 * l;
            // Comes before the payment, so a club with all its buildings at level 1 is not charged
            // for nothing.
            if (refund == 0)
                return Result<R>(kResetNothing);
            // The master's own account pays, not the club. As when creating a club, no changed row
            // means too little gold.
            if (d->Prepare("UPDATE accounts SET gold = gold - ?2 WHERE id = ?1 AND gold >= ?2")
                    .BindAll(account, kClubResetGold)
                    .Run() == 0)
                return Result<R>(kResetNoGold);
            d->Prepare("UPDATE clubs SET b1 = 1, b2 = 1, b3 = 1, b4 = 1, b5 = 1, invest_point = invest_point + ?2 "
                       "WHERE sid = ?1")
                .BindAll(ask.club_sid, refund)
                .Run();
            Statement gold = d->Prepare("SELECT gold FROM accounts WHERE id = ?1");
            gold.BindAll(account);
            gold.Step();
            return Reply<R>([&](R& r) {
                // The snapshot dates from before the update, so the refund is added here again.
                // The cap keeps the sum within the field's sixteen bits; the table holds the full
                // number.
                r.remain_invest_point = static_cast<uint16_t>(std::min(club->investPoint + refund, 65535));
                r.remain_gold = gold.Int(0);
            });
        });
}
} // namespace servers
