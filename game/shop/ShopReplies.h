#pragma once
// The shop paid with crystals or gold as its screens send it and its replies leave it: refills of
// stamina, BP and globes, the extensions of the card inventory and the friend list, gold, the
// match shop, the price table and the limited packages (decoded into CashPriceManager). Times are
// seconds on the local clock.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/player/CashPriceManager.h"
#include "game/player/MatchManager.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ReplyOutcomes.h"
#include "game/player/ShopRequests.h" // the shop's requests

namespace game
{
// ---- Replies
// The result table of SC_ShopST, SC_ShopLP, SC_BuyGold and SC_ShopGlobe (and the failure codes of
// the two extensions): the sound, the notice or the crystal-shortage box of the result; other
// results show nothing.
void ApplyShopResult(MSG_COMMAND reply, int32_t result, ReplyOutcomes& out);
// SC_ShopExtendInven: 0 makes limit the card capacity, re-opens an open inventory-full box, plays
// the sound and shows the result box (limit - 3 to limit, the absolute maximum); otherwise the
// result table.
void ApplyShopExtendInven(const SC_ShopExtendInven& msg, bool inventoryFullBoxOpen, PlayerAssetManager& assets,
                          ReplyOutcomes& out);
// SC_ShopExtendFriend: 0 makes limit the friend-list limit; then the result table.
void ApplyShopExtendFriend(const SC_ShopExtendFriend& msg, PlayerAssetManager& assets, ReplyOutcomes& out);
// SC_UpdateGlobe: the globe count and the next refill in remain_next_refill_time milliseconds.
void ApplyUpdateGlobe(const SC_UpdateGlobe& msg, PlayerAssetManager& assets);
// SC_MatchPackage: a package other than 0 opens the daily package box while the main menu exists.
void ApplyMatchPackage(const SC_MatchPackage& msg, ReplyOutcomes& out);

// The package slots of SC_CashList and SC_DefaultPackage (package ids, seconds left, purchases
// left) decoded into the package state.
void DecodePackageSlots(const int32_t (&package)[8], const int32_t (&remainTime)[8], const int32_t (&remainBuyCnt)[8],
                        bool reviewServer, double now, CashPriceManager& prices);
// SC_CashList (with the login answer): the package state reset and the price table emptied, the
// slots decoded, then the tail's BasicCash records put into the table.
void ApplyCashList(const SC_CashList& msg, const uint8_t* frame, size_t frameLength, bool reviewServer, double now,
                   CashPriceManager& prices);
// SC_DefaultPackage: the slots decoded; the main menu's package notices refresh on its main page.
void ApplyDefaultPackage(const SC_DefaultPackage& msg, bool reviewServer, double now, CashPriceManager& prices,
                         ReplyOutcomes& out);

// One offer of the match shop as its list shows it.
struct MatchShopOffer
{
    BasicMatchMakret offer;
    // The player would hold 100 plays or more ("ui_cashshop_quest_excess").
    bool blocked = false;
    // The end of its cool-down (0 for none).
    double coolDownEnd = 0;
};
// SC_ShopMatch_List: the tail's offers.
std::vector<MatchShopOffer> ApplyShopMatchList(const SC_ShopMatch_List& msg, const uint8_t* frame, size_t frameLength,
                                               double now);
// SC_ShopMatch: 0 notices the purchase and records a chapter other than 0; 4, 6, 7 their notices;
// others no box; CS_ShopMatch_List is sent after every result.
void ApplyShopMatch(const SC_ShopMatch& msg, MatchManager& matches, ReplyOutcomes& out);
} // namespace game
