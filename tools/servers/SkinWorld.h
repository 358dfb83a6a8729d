#pragma once
// The game world's character skins, on the account's skins in the world's database, installed on
// every game server (its default answers):
//   - CS_SkinInfo: a character's skins: its first basic skin (always owned), its special skins on
//     offer (kSkinOffers; owned ones marked so) and which of them it wears;
//   - CS_BuySkin: a special skin on offer and not yet owned, for its crystals and its dimension
//     stones together (the gold and crystals left, SC_UpdateMoney, and the dimension stones left,
//     SC_UpdateGachaSavedPoint, then SC_BuySkin 0 with its place; anything else, one of the prices
//     short among it, refused, kSkinRefused, nothing spent);
//   - CS_EquipSkin: the first basic skin or an owned special skin worn, or taken off (SC_EquipSkin 0;
//     a skin not owned kSkinRefused).
#include <cstdint>

namespace servers
{
class LoopbackGameServer;

// The design data's one special skin: worn by character 10101, sold for its Eb_Value1 crystals and
// its Eb_Value2 dimension stones.
constexpr int32_t kSkinCharacter = 10101;
constexpr int32_t kSpecialSkin = 501;
constexpr int64_t kSpecialSkinCrystals = 300;
constexpr int64_t kSpecialSkinDimensionStones = 30;
constexpr uint8_t kSkinRefused = 1;

void ServeTheSkins(LoopbackGameServer& server);
} // namespace servers
