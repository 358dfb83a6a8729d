#include "game/player/AllStarReplies.h"

#include <string>
#include <utility>

#include "game/player/MatchManager.h" // OpenMatchEntryRefusal
#include "game/player/TailRecords.h"

namespace game
{
namespace
{
constexpr int32_t kFormationSlots = 10;
constexpr int32_t kLinesPerPosition = 3;
// A room record of this status is listed only when the player has joined it.
constexpr uint8_t kRoomStatusJoinedOnly = 1;
} // namespace

std::optional<int32_t> AllStarPosition(int32_t serverIndex)
{
    if (serverIndex < 0 || serverIndex >= kFormationSlots)
        return std::nullopt;
    return serverIndex / kLinesPerPosition + 1;
}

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
    out.screenCalls.push_back("MenuMain.CloseTeamFormationView");
    out.screenCalls.push_back("AllStarList.Refresh");
}

void ApplyAllStarList(const SC_AllStarList& msg, const uint8_t* frame, size_t frameLength, bool listShown,
                      MatchManager& matches, ReplyOutcomes& out)
{
    matches.dicAllStarRoomInfo.clear();
    ForEachTailRecord<BasicAllStarRoomInfo>(msg, frame, frameLength, msg.count, [&](const BasicAllStarRoomInfo& room) {
        if (room.room_status == kRoomStatusJoinedOnly && room.my_join_status == 0)
            return;
        matches.dicAllStarRoomInfo[room.room_sid] = room;
    });
    out.screenCalls.push_back(listShown ? "AllStarList.Refresh" : "GameList.OpenAllStar");
}

CS_EnterRoom* BuildEnterRoom(int64_t roomSid, uint8_t flag, const MyAllStarRoomInfo& own, ReplyOutcomes& out)
{
    if (flag == 1 && !own.IsExist())
    {
        out.screenCalls.push_back("AllStarCreateRoomPanel.Open");
        return nullptr;
    }
    CS_EnterRoom* m = CS_EnterRoom::New();
    m->room_sid = flag == 1 ? own.SID : roomSid;
    m->flag = flag;
    return m;
}

std::vector<AllStarPlacedCard> AllStarFormation(const SC_EnterRoom& msg, const uint8_t* frame, size_t frameLength)
{
    std::vector<AllStarPlacedCard> cards;
    ForEachTailRecord<BasicAllStarSlotInfo>(msg, frame, frameLength, msg.count, [&](const BasicAllStarSlotInfo& s) {
        AllStarPlacedCard c;
        c.cardId = s.card_id;
        c.level = s.card_lv;
        c.ownerHandle = s.user_handle;
        for (int i = 0; i < 4; ++i)
            c.passiveLv[i] = s.passive_lv[i];
        c.plus[0] = s.iPOWplusCnt;
        c.plus[1] = s.iTECplusCnt;
        c.plus[2] = s.iPHYplusCnt;
        c.plus[3] = s.iSPDplusCnt;
        c.position = AllStarPosition(s.joined_pos);
        c.line = s.joined_pos % kLinesPerPosition;
        c.ace = s.is_owner_card == 1;
        cards.push_back(c);
    });
    return cards;
}

bool ApplyEnterRoom(const SC_EnterRoom& msg, const uint8_t* frame, size_t frameLength, uint8_t screenFlag,
                    const std::function<bool(int32_t matchId)>& isRaidMatch, AllStarRooms& r, ReplyOutcomes& out)
{
    if (msg.flag != screenFlag)
        return false;
    if (msg.flag == 0)
    {
        r.formation = AllStarFormation(msg, frame, frameLength);
        r.enteredRoomSid = msg.room_sid;
        r.reservationIndex = msg.my_reservation_index;
        out.screenCalls.push_back("AllStarFormation.OpenJoin");
        return true;
    }
    // The own room: its match must be a raid match row.
    if (!isRaidMatch || !isRaidMatch(msg.match_id))
        return false;
    r.formation = AllStarFormation(msg, frame, frameLength);
    out.screenCalls.push_back(std::string("MatchPreparation.Open raid_level ") + std::to_string(msg.raid_level) +
                              (msg.hero_open == 1 ? " hero" : " supporter"));
    return true;
}

CS_AllStarJoin* BuildAllStarJoin(int64_t cardHandle, const AllStarRooms& r)
{
    if (r.reservationIndex == -1)
        return nullptr;
    CS_AllStarJoin* m = CS_AllStarJoin::New();
    m->room_sid = r.enteredRoomSid;
    m->card_sid = cardHandle;
    m->reserved_join_pos = static_cast<uint8_t>(r.reservationIndex);
    return m;
}

void ApplyAllStarJoin(ReplyOutcomes& out)
{
    out.screenCalls.push_back("AllStarFormation.Back");
}

CS_AllStarJoinCancel* BuildAllStarJoinCancel(bool joinState, const AllStarRooms& r, ReplyOutcomes& out)
{
    out.screenCalls.push_back("AllStarFormation.Back");
    if (!joinState)
        return nullptr;
    CS_AllStarJoinCancel* m = CS_AllStarJoinCancel::New();
    m->room_sid = r.enteredRoomSid;
    return m;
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
    switch (msg.error_code)
    {
        case 1: OpenMatchEntryRefusal(eMatchEntryRefusal::STAMINA, out); break;
        case 2: OpenMatchEntryRefusal(eMatchEntryRefusal::ENTER, out); break;
        case 3: OpenMatchEntryRefusal(eMatchEntryRefusal::SPECIAL_ENTER, out); break;
        default: break; // other codes show nothing
    }
}
} // namespace game
