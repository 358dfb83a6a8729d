/*
 * Answers the all-star requests of the loopback server. The room list and the room to enter are
 * fixed frames built once at registration, while the own room, the joins and the match start go
 * through world::Serve, with one handler that gets the database and account and another that gets
 * only the request. The database handlers share two tables, one of own rooms and one of joined
 * rooms. A match start needs an own room made by an earlier create request, and spends stamina
 * before it marks the room started.
 */
#include "tools/servers/AllStarRoomReplies.h"

#include <optional>
#include <vector>

#include "game/messages/AllStarMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "tools/servers/AccountGoods.h"
#include "tools/servers/AccountGrowth.h" // SpendStamina, kMatchStamina
#include "tools/servers/AccountRows.h"
#include "tools/servers/LoopbackGameServer.h"
#include "tools/servers/WorldAnswers.h"

namespace servers
{
namespace
{
using game::MSG_COMMAND;

uint16_t Id(MSG_COMMAND command)
{
    return static_cast<uint16_t>(command);
}

// No own room; the other players' rooms are open.
constexpr const char* kAllStarTables = R"sql(
CREATE TABLE IF NOT EXISTS allstar_rooms (
    room_sid INTEGER PRIMARY KEY,
    owner_account INTEGER NOT NULL UNIQUE,   -- one room of its own per account
    match_id INTEGER NOT NULL,
    card_sid INTEGER NOT NULL,               -- the owner's ace in it
    join_pos INTEGER NOT NULL,
    join_count INTEGER NOT NULL,
    started INTEGER NOT NULL                 -- 1 once its match began
);
CREATE TABLE IF NOT EXISTS allstar_joins (
    account_id INTEGER NOT NULL,
    room_sid INTEGER NOT NULL,
    card_sid INTEGER NOT NULL,
    join_pos INTEGER NOT NULL,
    PRIMARY KEY (account_id, room_sid)
);
)sql";

void EnsureAllStar(WorldDatabase& db)
{
    // Each statement says IF NOT EXISTS, so running them again leaves the rooms and joins already
    // stored as they are.
    db.EnsureTables(kAllStarTables);
}

// A room's row as the replies need it. A sid of 0 means the account has no room; stored ids start
// at 9101, so the two can't be confused.
struct OwnRoom
{
    int64_t sid = 0;
    int64_t matchId = 0;
    int64_t joinCount = 0;
};

// owner_account is UNIQUE, so there is one row at most and a single Step is enough. Without a row
// the default OwnRoom comes back, and callers test its sid.
OwnRoom OwnRoomOf(WorldDatabase& db, int64_t account)
{
    Statement s = db.Prepare("SELECT room_sid, match_id, join_count FROM allstar_rooms WHERE owner_account = ?1");
    s.BindAll(account);
    if (!s.Step())
        return {};
    return {s.Int(0), s.Int(1), s.Int(2)};
}

game::BasicAllStarRoomInfo RoomRecord(const OwnRoom& room)
{
    game::BasicAllStarRoomInfo record{};
    record.room_sid = room.sid;
    record.join_count = static_cast<int32_t>(room.joinCount);
    record.match_id = static_cast<int32_t>(room.matchId);
    // The time left is the same 3600 seconds in each answer; no creation time is stored to count
    // down from.
    record.expire_remain_time = kAllStarRoomSeconds;
    return record;
}

// The player's own room, when it made one, with the other players' rooms open.
std::vector<FrameBytes> MyRoom(WorldDatabase& db, int64_t account)
{
    game::SC_MyAllStar* mine = game::SC_MyAllStar::New();
    mine->total_other_room_cnt = kAllStarRooms;
    // Without an own room the block is skipped and the reply tells only how many other rooms there
    // are; the room fields stay as New() made them.
    if (const OwnRoom room = OwnRoomOf(db, account); room.sid != 0)
    {
        mine->room_sid = room.sid;
        mine->my_room_join_cnt = static_cast<uint8_t>(room.joinCount);
        mine->remain_time = kAllStarRoomSeconds;
        mine->match_id = static_cast<int32_t>(room.matchId);
        mine->raid_level = kAllStarRaidLevel;
    }
    return {LoopbackGameServer::Frame(mine)};
}

// Refuses a match start. The room is the one the client asked for, or 0 when the request could not
// be read; code 1 is too little stamina and 2 is no such own room.
std::vector<FrameBytes> StartFailed(int64_t room, uint8_t code)
{
    game::SC_AllStarMatchStartFail* fail = game::SC_AllStarMatchStartFail::New();
    fail->room_sid = room;
    fail->error_code = code;
    return world::One(fail);
}

// Room 9001 the player joined with the design data's first card, 9002 and 9003 open.
std::vector<FrameBytes> RoomList()
{
    game::SC_AllStarList* list = game::SC_AllStarList::New();
    // The count in the fixed part has to equal the number of records in the tail, so both come
    // from kAllStarRooms.
    list->count = kAllStarRooms;
    std::vector<game::BasicAllStarRoomInfo> rooms(kAllStarRooms);
    for (int i = 0; i < kAllStarRooms; ++i)
    {
        game::BasicAllStarRoomInfo& r = rooms[static_cast<size_t>(i)];
        r = game::BasicAllStarRoomInfo{};
        // For i = 1 this gives room 9002 with 3 joined, playing match 7101 + 1 = 7102, and not
        // joined by the player. For i = 0 the join status is 1 and a card is named.
        r.room_sid = 9001 + i;
        r.join_count = 2 + i;
        r.match_id = AllStarRoomMatch(i);
        r.expire_remain_time = 600;
        r.my_join_status = i == 0 ? 1 : 0;
        r.my_card_id = i == 0 ? 10101 : 0;
    }
    return {LoopbackGameServer::FrameWithTail(LoopbackGameServer::Frame(list), rooms)};
}

// The room to join: the owner's ace up front and the player's reserved position.
std::vector<FrameBytes> RoomToJoin()
{
    game::SC_EnterRoom* entry = game::SC_EnterRoom::New();
    // These values repeat the second entry of RoomList: room 9002 with AllStarRoomMatch(1), which
    // is 7102. A change to one should be made in the other, or the client sees a different match
    // after entering.
    entry->room_sid = 9002;
    entry->my_reservation_index = kAllStarReservedPos;
    entry->raid_level = kAllStarRaidLevel;
    entry->match_id = AllStarRoomMatch(1);
    // One slot record follows, the owner's card; the count must change along with the size of the
    // vector below.
    entry->count = 1;
    std::vector<game::BasicAllStarSlotInfo> slots(1);
    slots[0] = game::BasicAllStarSlotInfo{};
    slots[0].card_id = 10102;
    slots[0].card_lv = 30;
    slots[0].is_owner_card = 1;
    slots[0].nickname.SetBytes("Room owner");
    return {LoopbackGameServer::FrameWithTail(LoopbackGameServer::Frame(entry), slots)};
}

std::vector<FrameBytes> JoinAccepted()
{
    return {LoopbackGameServer::Frame(game::SC_AllStarJoin::New())};
}
} // namespace

// Registers one answer per request type. The match start handler keeps a reference to the server
// for its clock, so the server must live as long as its handlers.
void ServeTheAllStarRooms(LoopbackGameServer& server)
{
    world::Serve(
        server, MSG_COMMAND::CS_MY_ALLSTAR, EnsureAllStar,
        [](WorldDatabase& db, const GameFrame&, int64_t account) { return MyRoom(db, account); },
        [](const GameFrame&) { return world::One(game::SC_MyAllStar::New()); });
    // These two frames don't depend on the request: whichever room is asked for, the entry
    // answered is room 9002.
    server.Respond(Id(MSG_COMMAND::CS_ALLSTAR_LIST), RoomList());
    server.Respond(Id(MSG_COMMAND::CS_ENTER_ROOM), RoomToJoin());

    // Joining a room keeps the card committed to its position; cancelling (which awaits no answer)
    // takes it out again.
    world::Serve(
        server, MSG_COMMAND::CS_ALLSTAR_JOIN, EnsureAllStar,
        [](WorldDatabase& db, const GameFrame& request, int64_t account) {
            // The key is account and room together, so joining room 9002 again with another card
            // replaces the earlier card and position, while a join to room 9003 gets a row of its
            // own.
            if (const auto* asked = world::Asked<game::CS_AllStarJoin>(request))
                db.Prepare("INSERT OR REPLACE INTO allstar_joins (account_id, room_sid, card_sid, join_pos) "
                           "VALUES (?1, ?2, ?3, ?4)")
                    .BindAll(account, asked->room_sid, asked->card_sid, static_cast<int64_t>(asked->reserved_join_pos))
                    .Run();
            return JoinAccepted();
        },
        [](const GameFrame&) {
            // This handler has no database to keep a join in, so it refuses the join instead of
            // accepting it.
            game::SC_AllStarJoinFail* fail = game::SC_AllStarJoinFail::New();
            fail->error_code = 1;
            return world::One(fail);
        });
    world::Serve(
        server, MSG_COMMAND::CS_ALLSTAR_JOIN_CANCEL, EnsureAllStar,
        [](WorldDatabase& db, const GameFrame& request, int64_t account) {
            // Both keys are needed, so the account's joins to other rooms stay. Cancelling a join
            // that was never made deletes nothing and does no harm.
            if (const auto* asked = world::Asked<game::CS_AllStarJoinCancel>(request))
                db.Prepare("DELETE FROM allstar_joins WHERE account_id = ?1 AND room_sid = ?2")
                    .BindAll(account, asked->room_sid)
                    .Run();
            return std::vector<FrameBytes>{};
        },
        [](const GameFrame&) { return std::vector<FrameBytes>{}; });

    // The player's own room: made once with its ace (a second request names the room it has), and
    // its match started.
    world::Serve(
        server, MSG_COMMAND::CS_ALLSTAR_CREATE, EnsureAllStar,
        [](WorldDatabase& db, const GameFrame& request, int64_t account) {
            const auto* asked = world::Asked<game::CS_AllStarCreate>(request);
            game::SC_AllStarCreate* reply = game::SC_AllStarCreate::New();
            // Looking first makes a repeated create harmless: the existing room is answered, where
            // a second INSERT would break the UNIQUE owner_account.
            OwnRoom room = OwnRoomOf(db, account);
            if (room.sid == 0 && asked != nullptr)
            {
                // The id is one above the larger of the highest stored id and ?5, which is 9101 -
                // 1 = 9100. An empty table gives max(0, 9100) + 1 = 9101, and the next account's
                // room gets 9102.
                db.Prepare("INSERT INTO allstar_rooms (room_sid, owner_account, match_id, card_sid, join_pos, "
                           "join_count, started) VALUES ((SELECT MAX(COALESCE(MAX(room_sid), 0), ?5) + 1 "
                           "FROM allstar_rooms), ?1, ?2, ?3, ?4, 0, 0)")
                    .BindAll(account, kAllStarRaidMatch, asked->using_card, static_cast<int64_t>(asked->join_pos),
                             kAllStarFirstOwnRoom - 1)
                    .Run();
                // The id was chosen inside the statement, so the row is read back to learn it.
                room = OwnRoomOf(db, account);
            }
            if (room.sid != 0)
                reply->my_room_info = RoomRecord(room);
            return world::One(reply);
        },
        [](const GameFrame&) { return world::One(game::SC_AllStarCreate::New()); });
    world::Serve(
        server, MSG_COMMAND::CS_ALLSTAR_MATCH_START, EnsureAllStar,
        [&server](WorldDatabase& db, const GameFrame& request, int64_t account) {
            constexpr uint8_t kShortOfStamina = 1;
            constexpr uint8_t kNoRoom = 2;
            const auto* asked = world::Asked<game::CS_AllStarMatchStart>(request);
            if (asked == nullptr)
                return StartFailed(0, kNoRoom);
            // The room is looked up by account and then compared with the one asked for, so a
            // player can't start another account's room by sending its id.
            const OwnRoom room = OwnRoomOf(db, account);
            if (room.sid == 0 || room.sid != asked->room_sid)
                return StartFailed(asked->room_sid, kNoRoom);
            // The raid costs its match's stamina (the design data's match_req_st), on the server's clock.
            const int64_t now = server.Now();
            std::optional<AccountBasics> basics = ReadAccount(db, account);
            // A missing account is answered like too little stamina. On either refusal the
            // function returns before WriteAccount and the UPDATE, so neither the account nor the
            // room is changed.
            if (!basics || !SpendStamina(*basics, kMatchStamina, now))
                return StartFailed(asked->room_sid, kShortOfStamina);
            WriteAccount(db, account, *basics);
            db.Prepare("UPDATE allstar_rooms SET started = 1 WHERE room_sid = ?1").BindAll(room.sid).Run();
            game::SC_AllStarMatchStart* reply = game::SC_AllStarMatchStart::New();
            reply->room_sid = room.sid;
            reply->match_id = asked->match_id;
            reply->reward_card_id[0] = kAllStarRewardCard;
            reply->reward_card_lv[0] = 1;
            // The stamina left, and when its next point comes.
            EnsureAccountGoods(db);
            const AccountGoods held = ReadGoods(db, account);
            return std::vector<FrameBytes>{LoopbackGameServer::Frame(reply),
                                           StaminaFrame(*basics, held.maxVorn, held.vorn, now)};
        },
        [](const GameFrame& request) {
            const auto* asked = world::Asked<game::CS_AllStarMatchStart>(request);
            // The 2 has the meaning of kNoRoom in the handler above, whose constants are local to
            // it.
            return StartFailed(asked != nullptr ? asked->room_sid : 0, 2);
        });
}
} // namespace servers
