/*
 * Builds the all-star room requests and applies their replies to MatchManager. A reply enters
 * through its OnRecv handler, which passes the message and, for the list, its frame to an Apply
 * function. That function changes the stored rooms or queues boxes and screen calls in a
 * ReplyOutcomes. The handler then decides whether the queued calls are carried out, so the room
 * state stays current even when the screen that shows it is not open. InstallAllStarReplies must
 * run before any of these handlers can be reached.
 */
#include "game/player/AllStarReplies.h"

#include <string>
#include <utility>

#include "game/messages/ReplyTable.h"
#include "game/player/MatchManager.h" // OpenMatchEntryRefusal
#include "game/player/PlayerReplyHandlers.h"
#include "game/player/PlayerState.h"
#include "game/player/ScreenServices.h"
#include "game/player/ServerLink.h"
#include "game/player/TailRecords.h"
#include "game/player/TeamFormation.h"

namespace game
{
namespace
{
constexpr int32_t kLinesPerPosition = 3;
// A room record of this status is listed only when the player has joined it.
constexpr uint8_t kRoomStatusJoinedOnly = 1;
} // namespace

int32_t ToServerIdxFromFormationPosIdx(int32_t position, int32_t line)
{
    return line + (position - 1) * kLinesPerPosition;
}

CS_AllStarCreate* BuildAllStarCreate(int64_t aceHandle, int32_t acePosition, int32_t aceLine)
{
    CS_AllStarCreate* m = CS_AllStarCreate::New();
    m->using_card = aceHandle;
    m->join_pos = static_cast<uint8_t>(ToServerIdxFromFormationPosIdx(acePosition, aceLine));
    return m;
}

void ApplyAllStarCreate(const SC_AllStarCreate& msg, MatchManager& matches, ReplyOutcomes& out)
{
    matches.OnRecv_SC_AllStarCreate(msg);
    // Both calls are only queued here; the handler drops them when there is no lobby.
    out.screenCalls.push_back({ScreenCallKind::MenuMain_CloseTeamFormationView});
    out.screenCalls.push_back({ScreenCallKind::MenuMain_AllStarListRefreshGameListInfo});
}

CS_AllStarList* BuildAllStarList()
{
    return CS_AllStarList::New();
}

CS_EnterRoom* BuildEnterRoom(int64_t roomSid, uint8_t flag)
{
    CS_EnterRoom* m = CS_EnterRoom::New();
    m->room_sid = roomSid;
    m->flag = flag;
    return m;
}

void ApplyEnterRoomSlots(const SC_EnterRoom& msg, const uint8_t* frame, size_t frameLength, TeamFormation& team)
{
    // Nothing is cleared here first, unlike in ApplyAllStarList; each record read is simply handed
    // to the team.
    ForEachTailRecord<BasicAllStarSlotInfo>(
        msg, frame, frameLength, msg.count,
        [&team](const BasicAllStarSlotInfo& slot) { team.SetCardFromBasicAllStarSlotInfo(slot); });
}

void ApplyAllStarList(const SC_AllStarList& msg, const uint8_t* frame, size_t frameLength, MatchManager& matches,
                      ReplyOutcomes& out)
{
    // The table and its order list are emptied together, because every sid in the order list must
    // have an entry in the table.
    matches.dicAllStarRoomInfo.clear();
    matches.allStarRoomOrder.clear();
    ForEachTailRecord<BasicAllStarRoomInfo>(msg, frame, frameLength, msg.count, [&](const BasicAllStarRoomInfo& room) {
        // This return leaves the lambda only, so the walk goes on with the next record.
        if (room.room_status == kRoomStatusJoinedOnly && room.my_join_status == 0)
            return;
        // The test must come before the assignment below, which creates the entry. A sid that
        // appears twice keeps its first place in the order and takes the later record's values.
        if (matches.dicAllStarRoomInfo.count(room.room_sid) == 0)
            matches.allStarRoomOrder.push_back(room.room_sid);
        matches.dicAllStarRoomInfo[room.room_sid] = room;
    });
    out.screenCalls.push_back({ScreenCallKind::MenuMain_AllStarListArrived});
}

CS_AllStarMatchStart* BuildAllStarMatchStart(int32_t matchId, const MyAllStarRoomInfo& own)
{
    CS_AllStarMatchStart* m = CS_AllStarMatchStart::New();
    m->room_sid = own.SID;
    m->match_id = matchId;
    return m;
}

void ApplyAllStarMatchStartFail(const SC_AllStarMatchStartFail& msg, ReplyOutcomes& out)
{
    // A refusal only opens a message; the player's own room is left as it was.
    switch (msg.error_code)
    {
        case 1: OpenMatchEntryRefusal(eMatchEntryRefusal::STAMINA, out); break;
        case 2: OpenMatchEntryRefusal(eMatchEntryRefusal::ENTER, out); break;
        case 3: OpenMatchEntryRefusal(eMatchEntryRefusal::SPECIAL_ENTER, out); break;
        default: break; // other codes show nothing
    }
}

// ---- The handlers of the all-star rooms' replies, installed in the reply table when the library's
// classes register.
namespace
{
void OnRecv_SC_AllStarList(SC_AllStarList* msg, int32_t attachedInfoStartOffset)
{
    const uint8_t* frame = nullptr;
    size_t length = 0;
    // Without a usable frame the handler leaves before the table is cleared, so the previous list
    // survives.
    if (!ServerLink::ReplyFrameOf<SC_AllStarList>(attachedInfoStartOffset, frame, length))
        return;
    ReplyOutcomes out;
    ApplyAllStarList(*msg, frame, length, PlayerState::Instance().matches, out);
    // The room list lives on the lobby's battle page.
    LobbyScreen* lobby = LobbyScreen::get_Instance();
    // The table is already updated at this point; on another page only the screen calls are
    // dropped.
    if (lobby == nullptr || lobby->CurPage != static_cast<int32_t>(eMAINPAGE::BATTLE))
        return;
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_MyAllStar(SC_MyAllStar* msg)
{
    PlayerState::Instance().matches.OnRev_SC_MyAllStar(*msg);
}

void OnRecv_SC_AllStarCreate(SC_AllStarCreate* msg)
{
    ReplyOutcomes out;
    ApplyAllStarCreate(*msg, PlayerState::Instance().matches, out);
    if (LobbyScreen::get_Instance() != nullptr)
        ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_AllStarMatchStartFail(SC_AllStarMatchStartFail* msg)
{
    ReplyOutcomes out;
    ApplyAllStarMatchStartFail(*msg, out);
    ServerLink::Screens::CarryOut(out);
}

void OnRecv_SC_AllStarMatchComplete(SC_AllStarMatchComplete*)
{
    // The message's content is not read: its arrival alone ends the player's own room.
    PlayerState::Instance().matches.m_MyAllStarRoomInfo.Clear();
}
} // namespace

void InstallAllStarReplies()
{
    ReplyTable& table = GameReplies();
    InstallReply<&OnRecv_SC_AllStarList>(table);
    InstallReply<&OnRecv_SC_MyAllStar>(table);
    InstallReply<&OnRecv_SC_AllStarCreate>(table);
    InstallReply<&OnRecv_SC_AllStarMatchStartFail>(table);
    InstallReply<&OnRecv_SC_AllStarMatchComplete>(table);
}
} // namespace game
