#pragma once
// The game server's answers to the transfer market, on the account's market in the world's
// database: the normal market's line-up (three open slots with two offers of the design data's
// Transfers rows, free refreshes, the season's and the managers' season's time left), the event
// market's six offers, a refresh (free while any is left, else for kMarketRefreshGold gold) that
// turns the line-up and puts its sold offers back, the opening of the next locked slot (40 crystals
// for each slot past the second), a buy and a hold:
//   - CS_TransferBuy: the slot's offer for its price in GP; the card or stone goes to the account
//     and the slot's offer is marked sold (SC_TransferBuy 0 with the good's handle); too little GP 1,
//     no offer or one sold already kMarketSold, the card slots full kMarketFull;
//   - CS_Transfer_Hold: holds an offer's slot for the hold's crystals (the market season's hours left,
//     halved, rounded up), 0 lets it go free (SC_Transfer_Hold 0 with the crystals left); too few
//     crystals 'g', a slot without an offer kMarketNoOffer, the season ended kHoldSeasonEnded;
//   - CS_BuyEventScout: an event offer for its price in event points, one of its count taken
//     (SC_BuyEventScout 0 with the card); too few points 4, sold out or no such offer kMarketSold,
//     the event's season ended kEventSeasonEnded.
// The seasons run on the world's clock: an account's market season and event season end
// kMarketSeasonLeft and kEventScoutLeft after its first look at either market; from then the line-up
// tells no time left and the event market is closed (no later season comes in this world).
// A failure of the database refuses with nothing changed.
#include <cstdint>

#include "tools/servers/WorldClock.h"

namespace servers
{
class LoopbackGameServer;

// The design data's offers of the line-up (tools/content/ContentDesignData.cpp): the cards and
// their prices in GP.
constexpr int32_t kMarketOfferA = 62;
constexpr int32_t kMarketOfferB = 63;
constexpr int32_t kMarketOfferACard = 10101;
constexpr int32_t kMarketOfferBCard = 10102;
constexpr int64_t kMarketOfferAPrice = 1200;
constexpr int64_t kMarketOfferBPrice = 2500;
constexpr int32_t kMarketOpenSlots = 3;
constexpr int32_t kMarketFreeRefreshes = 2;
constexpr int64_t kMarketRefreshGold = 200;
// The next free refresh in 90 minutes; the season ends in three days, the managers' in ten.
constexpr int32_t kMarketRefillMs = 90 * 60 * 1000;
constexpr uint32_t kMarketSeasonLeft = 3 * 86400;
constexpr uint32_t kMarketManagerSeasonLeft = 10 * 86400;
constexpr int32_t kMarketSeason = 7;
// The event market: open for another day of its week, its offers of the first design cards.
constexpr int32_t kEventScoutLeft = 86400;
constexpr int32_t kEventScoutLength = 604800;
constexpr int32_t kEventScoutPrice = 300;
// The refusals of a buy: the offer sold or not there, the card slots full; of a hold: no offer.
constexpr int32_t kMarketSold = 3;
constexpr int32_t kMarketFull = 5;
constexpr uint8_t kMarketNoOffer = 1;
// The refusals once a season has ended: a hold's ('d'), an event buy's.
constexpr uint8_t kHoldSeasonEnded = 'd';
constexpr int32_t kEventSeasonEnded = 1;

void ServeTheTransferMarket(LoopbackGameServer& server, WorldClock clock = SystemClock());
} // namespace servers
