/*
 * Answers six club requests from a fixed table of clubs; only the club joined and the applications
 * waiting ever change. Both Answer overloads lead to AnswerOn, which works on a State and builds
 * the reply. One overload keeps its State in memory behind a mutex; the other loads a State from
 * the database, lets AnswerOn change it and writes back what differs, all in one transaction. New
 * request kinds therefore belong in AnswerOn, and in Handles as well.
 */
#include "tools/servers/ClubReplies.h"

#include <iterator> // std::size

#include <algorithm>
#include <mutex>
#include <set>
#include <string>

#include "game/messages/CNetConverter.h"
#include "game/messages/ClubsMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/WorldDatabase.h"

namespace servers
{
namespace
{
using game::MSG_COMMAND;

// SC_Club_Join's result for an application that waits for the master.
constexpr uint8_t kJoinApplied = 8;
// SC_Club_Join's result for an account already in a club.
constexpr uint8_t kJoinRefused = 3;
// SC_Club_Join_Cancel's result for a club not applied to.
constexpr uint8_t kCancelUnknown = 2;

// A joinType of 0 lets an account in at once; any other value turns a join into an application.
// `members` does not count the account itself, which is added when its own club is shown.
struct ClubRow
{
    int32_t sid;
    const char* name;
    int32_t rank;
    int32_t exp;
    const char* master;
    int32_t masterSid;
    int32_t emblem;
    uint8_t joinType;
    uint8_t members;
    const char* introduce;
};

// The ids must differ from each other and from 0: Find returns the first match, and a joined club
// of 0 means none.
constexpr ClubRow kClubs[] = {
    {kFreeClub, "Lions", 2, 150, "Rival", 7001, 2003, 0, 3, "Play hard, play fair."},
    {kApprovalClub, "Eagles", 1, 40, "Keeper", 7002, 1001, 1, 8, "Ask to join."},
    {kSecondFreeClub, "Sharks", 1, 10, "Winger", 7003, 3002, 0, 2, "Everyone welcome."},
};
constexpr uint8_t kMaxMembers = 20;

// The clubs an account has applied to and waits for.
constexpr const char* kClubTables = R"sql(
CREATE TABLE IF NOT EXISTS club_applications (
    account INTEGER NOT NULL REFERENCES accounts(id),
    club INTEGER NOT NULL,
    PRIMARY KEY (account, club)
) WITHOUT ROWID;
)sql";

// Serves both the list record and the full club record, which share these field names. Fields not
// set here keep the zero value of the initialiser.
template <class Rec> Rec Record(const ClubRow& row)
{
    Rec club{};
    club.club_sid = row.sid;
    club.club_name.SetBytes(row.name);
    club.club_rank = row.rank;
    club.club_exp = row.exp;
    club.master_nickname.SetBytes(row.master);
    club.master_sid = row.masterSid;
    club.emblem = row.emblem;
    club.join_type = row.joinType;
    club.club_introduce.SetBytes(row.introduce);
    club.member_now_count = row.members;
    club.member_max_count = kMaxMembers;
    club.last_login.SetBytes("2026-12-31 09:00:00");
    // The buildings stand at levels 1 to 3 (a building is at level 1 at the least).
    constexpr uint8_t kBuildingLevels[] = {1, 2, 3, 1, 2};
    for (size_t i = 0; i < std::size(kBuildingLevels); ++i)
        club.invest[i] = kBuildingLevels[i];
    return club;
}

// Null for an id not in the table, which includes the 0 of an account without a club.
const ClubRow* Find(int32_t sid)
{
    for (const ClubRow& row : kClubs)
        if (row.sid == sid)
            return &row;
    return nullptr;
}

// The count and the records after the message come from the same vector, so they agree. No rows
// give a count of 0 and an empty tail. The row pointers must not be null.
template <class Msg> FrameBytes ListOf(const std::vector<const ClubRow*>& rows)
{
    std::vector<game::BasicClubOther> records;
    for (const ClubRow* row : rows)
        records.push_back(Record<game::BasicClubOther>(*row));
    Msg* reply = Msg::New();
    reply->count = static_cast<int32_t>(records.size());
    return LoopbackGameServer::FrameWithTail(LoopbackGameServer::Frame(reply), records);
}

// The result can be null, so each caller tests it before reading a field.
template <class Msg> const Msg* Asked(const GameFrame& request)
{
    return game::CNetConverter::ByteArrayToObject<Msg>(request.bytes.data(), request.bytes.size(), 0);
}
} // namespace

// `joined` is 0 without a club. The set keeps one entry a club however often it is applied to. The
// mutex guards only the State held in memory; the one built for a database request is local to its
// call.
struct ClubAnswers::State
{
    std::mutex mutex;
    int32_t joined = 0;
    std::set<int32_t> applied;
};

ClubAnswers::ClubAnswers() : m_State(std::make_unique<State>()) {}
// Defined here, where State is complete, because the unique_ptr has to be able to delete it.
ClubAnswers::~ClubAnswers() = default;

// Must name the same commands as the cases of AnswerOn.
bool ClubAnswers::Handles(uint16_t id)
{
    switch (static_cast<MSG_COMMAND>(id))
    {
        case MSG_COMMAND::CS_CLUB_RECOMMEND_LIST:
        case MSG_COMMAND::CS_CLUB_JOIN_LIST:
        case MSG_COMMAND::CS_CLUB_SEARCH_LIST:
        case MSG_COMMAND::CS_CLUB_JOIN:
        case MSG_COMMAND::CS_CLUB_JOIN_CANCEL:
        case MSG_COMMAND::CS_CLUB_MEM_CLUBINFO: return true;
        default: return false;
    }
}

bool ClubAnswers::Answer(const GameFrame& request, std::vector<FrameBytes>& frames)
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    return AnswerOn(*m_State, request, frames);
}

bool ClubAnswers::Answer(const GameFrame& request, WorldDatabase& db, int64_t account, std::vector<FrameBytes>& frames)
{
    // The account's club (accounts.club_sid) and its applications (club_applications), changed in one
    // transaction.
    return db.Transact([&] {
        db.EnsureTables(kClubTables);
        State s;
        {
            // The enclosing block ends the life of both read statements before their tables are
            // written further down. An account without a row counts as having no club.
            Statement club = db.Prepare("SELECT club_sid FROM accounts WHERE id = ?1");
            club.Bind(1, account);
            s.joined = club.Step() ? static_cast<int32_t>(club.Int(0)) : 0;
            Statement applied = db.Prepare("SELECT club FROM club_applications WHERE account = ?1");
            applied.Bind(1, account);
            while (applied.Step())
                s.applied.insert(static_cast<int32_t>(applied.Int(0)));
        }
        // Copies of the state as loaded, so that requests which only read, such as the lists,
        // write nothing back.
        const int32_t joined = s.joined;
        const std::set<int32_t> before = s.applied;
        if (!AnswerOn(s, request, frames))
            return false;
        if (s.joined != joined)
            db.Prepare("UPDATE accounts SET club_sid = ?2 WHERE id = ?1").BindAll(account, s.joined).Run();
        if (s.applied != before)
        {
            // The stored set is rewritten whole. After joining a free club the set is empty, so
            // only the delete takes effect.
            db.Prepare("DELETE FROM club_applications WHERE account = ?1").Bind(1, account).Run();
            for (int32_t club : s.applied)
                db.Prepare("INSERT INTO club_applications (account, club) VALUES (?1, ?2)").BindAll(account, club).Run();
        }
        return true;
    });
}

// Each known command replaces `frames` with exactly one frame and returns true; an unknown one
// leaves `frames` as it was and returns false.
bool ClubAnswers::AnswerOn(State& s, const GameFrame& request, std::vector<FrameBytes>& frames)
{
    switch (static_cast<MSG_COMMAND>(request.id))
    {
        case MSG_COMMAND::CS_CLUB_RECOMMEND_LIST:
        {
            std::vector<const ClubRow*> rows;
            for (const ClubRow& row : kClubs)
                rows.push_back(&row);
            frames = {ListOf<game::SC_Club_Recommend_List>(rows)};
            return true;
        }
        case MSG_COMMAND::CS_CLUB_JOIN_LIST:
        {
            std::vector<const ClubRow*> rows;
            // Every id in the set has to be in kClubs, as ListOf reads through each pointer. A
            // join inserts only ids that Find has found.
            for (int32_t sid : s.applied)
                rows.push_back(Find(sid));
            frames = {ListOf<game::SC_Club_Join_List>(rows)};
            return true;
        }
        case MSG_COMMAND::CS_CLUB_SEARCH_LIST:
        {
            const auto* ask = Asked<game::CS_Club_Search_List>(request);
            const std::string name = ask != nullptr ? std::string(ask->name.View()) : std::string();
            std::vector<const ClubRow*> rows;
            // An id other than 0 decides alone and the name is ignored. Otherwise the name is
            // matched as a case-sensitive part: "ar" finds Sharks, "li" does not find Lions. An
            // empty name must be ruled out, since it would match every club.
            for (const ClubRow& row : kClubs)
                if (ask != nullptr &&
                    (ask->club_sid != 0 ? row.sid == ask->club_sid
                                        : !name.empty() && std::string(row.name).find(name) != std::string::npos))
                    rows.push_back(&row);
            frames = {ListOf<game::SC_Club_Search_List>(rows)};
            return true;
        }
        case MSG_COMMAND::CS_CLUB_JOIN:
        {
            const auto* ask = Asked<game::CS_Club_Join>(request);
            game::SC_Club_Join* reply = game::SC_Club_Join::New();
            const ClubRow* row = ask != nullptr ? Find(ask->club_sid) : nullptr;
            reply->club_sid = ask != nullptr ? ask->club_sid : 0;
            // An unknown club, an unreadable body and an account already in a club all get the
            // same result.
            if (row == nullptr || s.joined != 0)
                reply->result = kJoinRefused;
            else if (row->joinType != 0)
            {
                // Applying twice leaves one entry and gives the same answer again.
                s.applied.insert(row->sid);
                reply->result = kJoinApplied;
            }
            else
            {
                // Joining ends all waiting applications. The result field is not set on this path
                // and stays as New left it.
                s.joined = row->sid;
                s.applied.clear();
            }
            frames = {LoopbackGameServer::Frame(reply)};
            return true;
        }
        case MSG_COMMAND::CS_CLUB_JOIN_CANCEL:
        {
            const auto* ask = Asked<game::CS_Club_Join_Cancel>(request);
            game::SC_Club_Join_Cancel* reply = game::SC_Club_Join_Cancel::New();
            reply->club_sid = ask != nullptr ? ask->club_sid : 0;
            // The erase both withdraws the application and tells whether there was one: 0 removed
            // means the club was not applied to.
            if (ask == nullptr || s.applied.erase(ask->club_sid) == 0)
                reply->result = kCancelUnknown;
            frames = {LoopbackGameServer::Frame(reply)};
            return true;
        }
        case MSG_COMMAND::CS_CLUB_MEM_CLUBINFO:
        {
            game::SC_Club_Mem_ClubInfo* reply = game::SC_Club_Mem_ClubInfo::New();
            // Without a joined club the reply still goes out, with its club record as New left it.
            // For a member of Lions the count shown is 3 + 1 = 4.
            if (const ClubRow* row = Find(s.joined))
            {
                reply->club_info = Record<game::BasicClub>(*row);
                // The account counts among the members it joined.
                reply->club_info.member_now_count = static_cast<uint8_t>(row->members + 1);
                reply->club_info.club_notice.SetBytes("Training on Sunday.");
            }
            frames = {LoopbackGameServer::Frame(reply)};
            return true;
        }
        default: return false;
    }
}
} // namespace servers
