#pragma once
// The game world's shop, on the account's money and holdings in the world's database:
//   - CS_ShopST: the stamina refilled to its top for kStaminaRefillCrystals (SC_ShopST 0; already full 1,
//     too few crystals 2); CS_ShopLP the same for the Vorn (BP) at kVornRefillCrystals;
//   - CS_ShopExtendInven: kCardSlotsPerPurchase more card slots, up to kMostCardSlots, for
//     kCardSlotsCrystals (SC_ShopExtendInven 0 with the new limit; at the most 1, too few crystals 2);
//     CS_ShopExtendFriend the same for the friend list;
//   - CS_BuyGold: a gold product of the design data's Golds rows, its gold for its crystals (SC_BuyGold 0;
//     no such product 1, too few crystals 2);
//   - CS_ShopGlobe: the arena's globes refilled to their top for kGlobeRefillGold gold (SC_ShopGlobe 0;
//     globes still held 1, too little gold 2), followed by SC_UpdateGlobe;
//   - CS_ShopMatch_List: the match offers with the plays of each match the account holds; CS_ShopMatch buys
//     an offer's plays (SC_ShopMatch 0 with the offer's chapter; too little money 4, plays at the most 6, no
//     such offer 7).
// The VIP store, which every game server answers (installed by its constructor):
//   - CS_VipStoreBuyable: the purchases the account has left by category, and the time to their reset;
//   - CS_BuyVipStore: one of the category's purchases taken for its price in the account's dimension
//     stones and the good held (the chosen character, or the stone in the account's stone rows with
//     SC_Item_Add and SC_Item_Count after the reply, or the category's own; the buff item comes by mail): the dimension
//     stones left (SC_UpdateGachaSavedPoint), then SC_BuyVipStore with the purchases left; a bought-out or unknown
//     category kVipRefused, too few dimension stones kVipNoDimensionStones, a stone the full storage cannot take
//     kVipStoneStorageFull (nothing taken).
// Each purchase is one transaction: the money spent and the goods held, or neither; a failure of the
// database answers as a refusal (1) with nothing changed.
#include <cstdint>

namespace servers
{
class LoopbackGameServer;

constexpr int64_t kStaminaRefillCrystals = 10;
constexpr int64_t kVornRefillCrystals = 10;
constexpr int64_t kCardSlotsCrystals = 10;
constexpr int64_t kCardSlotsPerPurchase = 3;
// The most cards an account may hold (the client's absolute limit).
constexpr int64_t kMostCardSlots = 510;
constexpr int64_t kFriendSlotsCrystals = 10;
constexpr int64_t kFriendSlotsPerPurchase = 5;
constexpr int64_t kMostFriendSlots = 100;
constexpr int64_t kGlobeRefillGold = 1000;
// The plays of one match an account may hold.
constexpr int64_t kMostMatchPlays = 100;

// The VIP store's reset: ten days away.
constexpr int32_t kVipResetSeconds = 10 * 24 * 3600;
// The refusal of a bought-out category (not the shortage code).
constexpr uint8_t kVipRefused = 1;
// The shortage of dimension stones, which the client's store answers with its shortage notice.
constexpr uint8_t kVipNoDimensionStones = 4;
// A stone good that the account's full stone storage cannot take (nothing taken); the client's
// store shows its error notice for it.
constexpr uint8_t kVipStoneStorageFull = 5;

// Installs the shop's answers on the server's world.
void ServeTheShop(LoopbackGameServer& server);
void ServeTheVipStore(LoopbackGameServer& server);
} // namespace servers
