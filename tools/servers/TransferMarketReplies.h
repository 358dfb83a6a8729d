#pragma once
// The game server's answers to the transfer market: the normal market's line-up (three open slots
// with two offers of the design data's Transfers rows, free refreshes, the season's and the
// managers' season's time left), the event market's six offers, a refresh (free while any is left,
// else paid) that turns the line-up, and the opening of the next locked slot. The market's state
// is kept per server, so a refresh or an opening shows in the next line-up.
#include <cstdint>

namespace servers
{
class LoopbackGameServer;

// The design data's offers of the line-up (tools/content/ContentDesignData.cpp).
constexpr int32_t kMarketOfferA = 62;
constexpr int32_t kMarketOfferB = 63;
constexpr int32_t kMarketOpenSlots = 3;
constexpr int32_t kMarketFreeRefreshes = 2;
// The next free refresh in 90 minutes; the season ends in three days, the managers' in ten.
constexpr int32_t kMarketRefillMs = 90 * 60 * 1000;
constexpr uint32_t kMarketSeasonLeft = 3 * 86400;
constexpr uint32_t kMarketManagerSeasonLeft = 10 * 86400;
constexpr int32_t kMarketSeason = 7;
// The event market: open for another day of its week, its offers of the first design cards.
constexpr int32_t kEventScoutLeft = 86400;
constexpr int32_t kEventScoutLength = 604800;
constexpr int32_t kEventScoutPrice = 300;

void ServeTheTransferMarket(LoopbackGameServer& server);
} // namespace servers
