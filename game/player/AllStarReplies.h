#pragma once
// The all-star rooms as their replies leave them: the room table and the player's own room live in
// MatchManager (dicAllStarRoomInfo, m_MyAllStarRoomInfo); here are the entered room and its
// formation, the requests that depend on that state, and the start refusals.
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
// One occupied position of a room's formation as the team is built from it.
struct AllStarPlacedCard
{
    int32_t cardId = 0;
    uint16_t level = 0;
    int32_t ownerHandle = 0;
    uint8_t passiveLv[4] = {};
    uint16_t plus[4] = {}; // POW, TEC, PHY, SPD steps
    // Position 1 FW, 2 MF, 3 DF, 4 GK and the line; none for an index above 9.
    std::optional<int32_t> position;
    int32_t line = 0;
    bool ace = false;
};

// The position and line of a server slot index: positions 1, 1, 1, 2, 2, 2, 3, 3, 3, 4 for the
// indexes 0-9, line = index mod 3; none above 9.
std::optional<int32_t> AllStarPosition(int32_t serverIndex);
// The inverse: line + (position - 1) * 3.
int32_t ToServerIdxFromFormationPosIdx(int32_t position, int32_t line);

struct AllStarRooms
{
    // The room entered to join (flag 0): its id and the position reserved for the player.
    int64_t enteredRoomSid = 0;
    int32_t reservationIndex = -1;
    std::vector<AllStarPlacedCard> formation;

    void ResetForTests() { *this = AllStarRooms(); }
};

// CS_AllStarCreate: the ace's handle and its server slot index.
CS_AllStarCreate* BuildAllStarCreate(int64_t aceHandle, int32_t acePosition, int32_t aceLine);
// SC_AllStarCreate: the own room; the team view closes and the room list refreshes.
void ApplyAllStarCreate(const SC_AllStarCreate& msg, MatchManager& matches, ReplyOutcomes& out);
// SC_AllStarList: the table from the tail, dropping rooms of status 1 the player has not joined.
void ApplyAllStarList(const SC_AllStarList& msg, const uint8_t* frame, size_t frameLength, bool listShown,
                      MatchManager& matches, ReplyOutcomes& out);
// CS_EnterRoom: flag 0 another player's room, flag 1 the own room (null without one: the
// create-room panel opens).
CS_EnterRoom* BuildEnterRoom(int64_t roomSid, uint8_t flag, const MyAllStarRoomInfo& own, ReplyOutcomes& out);
// The formation of a room from SC_EnterRoom's slot records.
std::vector<AllStarPlacedCard> AllStarFormation(const SC_EnterRoom& msg, const uint8_t* frame, size_t frameLength);
// SC_EnterRoom for the screen that asked with `screenFlag`; false when the flag is the other one,
// or (flag 1) when the room's match has no raid row. Flag 0 keeps the entered room.
bool ApplyEnterRoom(const SC_EnterRoom& msg, const uint8_t* frame, size_t frameLength, uint8_t screenFlag,
                    const std::function<bool(int32_t matchId)>& isRaidMatch, AllStarRooms& r, ReplyOutcomes& out);
// CS_AllStarJoin: nothing while the reservation is -1.
CS_AllStarJoin* BuildAllStarJoin(int64_t cardHandle, const AllStarRooms& r);
// SC_AllStarJoin: the formation screen returns to the previous screen (the fields are not read);
// SC_AllStarJoinFail changes nothing.
void ApplyAllStarJoin(ReplyOutcomes& out);
// CS_AllStarJoinCancel of the entered room, from the formation screen in join state only (null
// otherwise); the screen goes back at once.
CS_AllStarJoinCancel* BuildAllStarJoinCancel(bool joinState, const AllStarRooms& r, ReplyOutcomes& out);
CS_AllStarMatchStart* BuildAllStarMatchStart(int32_t matchId, const MyAllStarRoomInfo& own);
void ApplyAllStarMatchStartFail(const SC_AllStarMatchStartFail& msg, ReplyOutcomes& out);
} // namespace game
