#include "tools/servers/AllStarRoomReplies.h"

#include <vector>

#include "game/messages/AllStarMessages.gen.h"
#include "game/messages/MsgCommand.gen.h"
#include "tools/servers/LoopbackGameServer.h"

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
std::vector<FrameBytes> MyRoom()
{
    game::SC_MyAllStar* mine = game::SC_MyAllStar::New();
    mine->total_other_room_cnt = kAllStarRooms;
    return {LoopbackGameServer::Frame(mine)};
}

// Room 9001 the player joined with the design data's first card, 9002 and 9003 open.
std::vector<FrameBytes> RoomList()
{
    game::SC_AllStarList* list = game::SC_AllStarList::New();
    list->count = kAllStarRooms;
    std::vector<game::BasicAllStarRoomInfo> rooms(kAllStarRooms);
    for (int i = 0; i < kAllStarRooms; ++i)
    {
        game::BasicAllStarRoomInfo& r = rooms[static_cast<size_t>(i)];
        r = game::BasicAllStarRoomInfo{};
        r.room_sid = 9001 + i;
        r.join_count = 2 + i;
        r.match_id = kAllStarRaidMatch;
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
    entry->room_sid = 9002;
    entry->my_reservation_index = kAllStarReservedPos;
    entry->raid_level = 20;
    entry->match_id = kAllStarRaidMatch;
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

void ServeTheAllStarRooms(LoopbackGameServer& server)
{
    server.Respond(Id(MSG_COMMAND::CS_MY_ALLSTAR), MyRoom());
    server.Respond(Id(MSG_COMMAND::CS_ALLSTAR_LIST), RoomList());
    server.Respond(Id(MSG_COMMAND::CS_ENTER_ROOM), RoomToJoin());
    server.Respond(Id(MSG_COMMAND::CS_ALLSTAR_JOIN), JoinAccepted());
}
} // namespace servers
