#pragma once
// The game server's answers to the card-management tabs' requests, one small function each: the
// held card's new values, the enchant, the upgrade, the sale and the player's money. Each gives
// the frames as the codec writes them, in the order the server sends them; a test hands them to
// LoopbackGameServer::Respond or Push.
#include <cstdint>
#include <vector>

#include "tools/servers/LoopbackGameServer.h" // FrameBytes

namespace game
{
struct BasicCard;
}

namespace servers
{
// SC_Card's changes.
constexpr int32_t kCardAdded = 0;
constexpr int32_t kCardUpdated = 1;
constexpr int32_t kCardRemoved = 2;

// SC_Card: the card added, updated or removed (`change`).
FrameBytes CardAnswer(int32_t change, const game::BasicCard& card);
// SC_UpdateMoney: the player holds `gold` gold and `stone` crystals (the cash the login's iStone carries).
FrameBytes MoneyAnswer(int64_t gold, int64_t stone);

// SC_Enchant's new_card when the enchant took the base card's limit breaks off.
constexpr int32_t kLimitBreaksTakenOff = -1;

// CS_Enchant's reply set: the enchanted card's new values, then SC_Enchant on it with `newCard` (0:
// none, kLimitBreaksTakenOff) and no plus rises.
std::vector<FrameBytes> EnchantAnswers(const game::BasicCard& enchanted, int32_t newCard = 0);
// CS_SpecialEnchant's reply set. Error 0: the upgraded card's new values, then SC_SpecialEnchant
// with error 0; any other error: SC_SpecialEnchant with that error alone (the card is unchanged).
std::vector<FrameBytes> UpgradeAnswers(const game::BasicCard& upgraded, uint8_t errorCode);
// CS_SellCard's reply set: one SC_Card removing each sold card, the player's money after the sale,
// and last SC_SellCard with `price` for the sold cards (the sell tab reloads on it).
std::vector<FrameBytes> SaleAnswers(int32_t price, const std::vector<int64_t>& sold, int64_t gold, int64_t stone);
} // namespace servers
