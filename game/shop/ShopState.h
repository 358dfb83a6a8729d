#pragma once
// The mission and shop state that the game server client's reply handlers write: one
// set per process, kept across scenes until the next login overwrites it, with the transfer
// market's view. The price table and the packages are the process's CashPriceManager (the account
// replies of the player layer write the thirty-day package there too); the gacha screen's state
// is GachaScenePanel's.
#include "game/player/CashPriceManager.h"
#include "game/shop/CollectionReplies.h"
#include "game/shop/MissionReplies.h"
#include "game/shop/TransferMarket.h"

namespace game
{
struct ShopState
{
    MissionState missions;
    // The transfer market's panel and menu popup.
    TransferMarketView market;

    static ShopState& Instance();
    static CashPriceManager& CashPrices() { return CashPriceManager::Instance(); }
    // Empties every holder, as a fresh process starts: these, the price table and packages, the
    // gacha screen's state, the chains, skins and the recall offer.
    static void ResetForTests();
};
} // namespace game
