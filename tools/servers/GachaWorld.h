#pragma once
// The game world's gacha, on the account's holdings in the world's database (table gacha_state: the
// tickets held, the draws since the last 5-star card, the server-clock times the free draws are due
// and the account's place in its draw stream):
//   - CS_GACHA_PAGE: the event kGachaEvent's page with the free draws' waits on the server's clock, the
//     draws since the last 5-star card and the shares, then the tickets held (SC_UpdateGachaTicket);
//   - CS_GACHA: the draw of the request's kind, count 1 (one card) or 10 (kCardsOfTen cards), paid as the
//     kind says: crystals (kind 1, kCrystalsPerDraw a draw; a single one while the free rare draw is
//     due is that free draw, as the tutorial's first draw is), friend points (2, kFriendPointsPerDraw
//     a draw), a ticket (3, single), the free rare or friend draw when it is due (5, 6). The cards come
//     from the design data's gacha rows by rarity; the rare draws' kPityDraws-th draw without a 5-star
//     card brings one. Each drawn card is held (SC_Card), the tickets and free waits told when they
//     change, then SC_Gacha with the cards and the counter (shown as a rare draw, its 3-star cards with
//     the GP bonus, or as a friend draw, without), then for each 5-star card (or better) its gain
//     notice to the player (GachaGainNotice, which the client relays to the chat server). A draw while
//     the normal tutorial runs brings the tutorial's card (kRoadDrawnCardId).
//     Refusals (SC_GachaFail, nothing changed): kGachaShortOfCrystals, kGachaShortOfFriendPoints, a
//     ticket, free draw or kind the account cannot use kGachaRefused, more cards than the inventory
//     holds kGachaInventoryFull; a failure of the database answers kGachaRefused.
// Each card's rarity comes from the account's own stream (its draws counted in gacha_state), so a
// world gives the same cards for the same draws, across runs too.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/messages/Records.gen.h"
#include "tools/servers/LoopbackGameServer.h" // FrameBytes, GameFrame

namespace servers
{
class WorldDatabase;

constexpr int32_t kGachaEvent = 12;
constexpr int32_t kCrystalsPerDraw = 30;
constexpr int32_t kFriendPointsPerDraw = 200;
// Ten draws at once bring ten cards (the result reveal's ten places).
constexpr int32_t kCardsOfTen = 10;
// The free draws wait this long after one is taken.
constexpr int32_t kFreeDrawSeconds = 3600;
// The rare draws' counter: the draw after this many without a 5-star card brings one.
constexpr int32_t kPityDraws = 43;
// The shares of 5-star (and above) and 4-star cards in the rare draws, in thousandths of a percent;
// the friend draws bring no 5-star card.
constexpr int32_t kShareOf5 = 2500;
constexpr int32_t kShareOf4 = 15000;
// A new account's gacha tickets.
constexpr int32_t kFirstGachaTickets = 1;

constexpr int32_t kGachaRefused = 1;
constexpr int32_t kGachaShortOfCrystals = 2;
constexpr int32_t kGachaShortOfFriendPoints = 3;
constexpr int32_t kGachaInventoryFull = 4;

// One account's gacha state as its table holds it (WorldDatabase's core; a new account's before its
// first draw).
struct GachaState
{
    int64_t tickets = kFirstGachaTickets;
    int64_t notLevel5 = 0;
    int64_t rareFreeAt = 0;   // server-clock ms the free rare draw is due
    int64_t friendFreeAt = 0; // and the free friend draw
    int64_t drawn = 0;        // cards drawn: the account's place in its stream
    bool operator==(const GachaState&) const = default;
};
GachaState ReadGachaState(WorldDatabase& db, int64_t account);
void WriteGachaState(WorldDatabase& db, int64_t account, const GachaState& state);

// The answers on the database (inside the caller's transaction) at server time `now` (ms).
std::vector<FrameBytes> AnswerGachaPage(WorldDatabase& db, int64_t account, int64_t now);
std::vector<FrameBytes> AnswerGachaDraw(WorldDatabase& db, const GameFrame& request, int64_t account, int64_t now);

// Installs both on the server's world; `drawn` hears the account's cards after each draw.
void ServeTheGacha(LoopbackGameServer& server, std::function<void(const std::vector<game::BasicCard>&)> drawn = {});
} // namespace servers
