#pragma once
// The all-star rooms as their replies leave them: the room table and the player's own room live in
// MatchManager (dicAllStarRoomInfo, m_MyAllStarRoomInfo); here are the requests that depend on that
// state and the start refusals. Entering and joining rooms belong to the all-star screens
// (game/modes/GameList.h, game/modes/AllStarRoomPanel.h).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/player/MatchManager.h"
#include "game/player/ReplyOutcomes.h"

namespace game
{
class TeamFormation;

// The server slot index of a position (1 FW ... 4 GK) and line: line + (position - 1) * 3.
int32_t ToServerIdxFromFormationPosIdx(int32_t position, int32_t line);

// CS_AllStarCreate: the ace's handle and its server slot index.
CS_AllStarCreate* BuildAllStarCreate(int64_t aceHandle, int32_t acePosition, int32_t aceLine);
// SC_AllStarCreate: the own room; the team view closes and the room list's information panel
// refreshes.
void ApplyAllStarCreate(const SC_AllStarCreate& msg, MatchManager& matches, ReplyOutcomes& out);
// The room list; its reply fills the table below.
CS_AllStarList* BuildAllStarList();
// CS_EnterRoom: a room of the list (its sid) with the entry flag that says how the room is entered.
CS_EnterRoom* BuildEnterRoom(int64_t roomSid, uint8_t flag);
// SC_EnterRoom: the room's line-up, each slot record of the reply's tail a card of `team`, read
// from the frame the reply came in (records past its end are not read).
void ApplyEnterRoomSlots(const SC_EnterRoom& msg, const uint8_t* frame, size_t frameLength, TeamFormation& team);
// SC_AllStarList: the table from the tail in the reply's order, dropping rooms of status 1 the
// player has not joined; the lobby then refreshes an open room list or opens it.
void ApplyAllStarList(const SC_AllStarList& msg, const uint8_t* frame, size_t frameLength, MatchManager& matches,
                      ReplyOutcomes& out);
CS_AllStarMatchStart* BuildAllStarMatchStart(int32_t matchId, const MyAllStarRoomInfo& own);
void ApplyAllStarMatchStartFail(const SC_AllStarMatchStartFail& msg, ReplyOutcomes& out);
} // namespace game
