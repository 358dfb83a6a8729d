#pragma once
// The game server's answers on the gacha screen's road, one small function each: the page, the
// player's tickets, the free draws' cool-down, a refused draw and a draw's cards. Each gives the
// frame as the codec writes it; a test hands them to LoopbackGameServer::Respond or Push.
#include <cstdint>
#include <string>
#include <vector>

#include "game/messages/Records.gen.h"

#include "tools/servers/LoopbackGameServer.h" // FrameBytes

namespace servers
{
// SC_Gacha_Page: event `index` an hour long with no featured manager, the free rare and friend
// draws due in `freeInSeconds`, `notLevel5Count` draws since the last 5-star card and the 5-star
// and 4-star shares in thousandths of a percent.
FrameBytes GachaPageAnswer(int32_t index, int32_t freeInSeconds, int32_t notLevel5Count, int32_t perLevel5,
                           int32_t perLevel4);
// SC_UpdateGachaTicket: the player holds `tickets`.
FrameBytes GachaTicketAnswer(int32_t tickets);
// SC_Gacha_Cooltime_Update: the free rare draw due in `rareInSeconds`, the friend one in
// `friendInSeconds`.
FrameBytes GachaCooltimeAnswer(int32_t rareInSeconds, int32_t friendInSeconds);
// SC_GachaFail with `result`.
FrameBytes GachaFailAnswer(int32_t result);

// One drawn card of SC_Gacha.
struct DrawnCard
{
    int32_t cardId;
    int64_t cardSid;
    bool isNew;
};
// SC_Gacha of `gachaType` with the cards in order (at most 11 are written) and
// `notLevel5Count`.
FrameBytes GachaDrawAnswer(uint8_t gachaType, const std::vector<DrawnCard>& cards, int32_t notLevel5Count);

// The acquisition path of a card drawn in the gacha, as the chat's gain notices name it.
constexpr int32_t kGachaGainPath = 12;
// SC_System_Channel_Message to the player who drew `card`, named `nickname`: a card notice (get 1) of
// the gacha's path with the draw's kind as its parameter, the card's record behind it, which the
// client passes on to the chat server for every player to see.
FrameBytes GachaGainNotice(const std::string& nickname, int32_t drawKind, const game::BasicCard& card);
} // namespace servers
