#pragma once
// The game world's answers on the account's held cards, line-ups and managers in the world's
// database (tools/servers/AccountRows.h), each in one transaction:
//   - CS_SellCard: held cards in no line-up (nor the PvP support) and not locked, sold for
//     kSaleGoldPerLevel gold a level: SC_SellCard with the price, the money after it and one SC_Card
//     removing each card; a manager sold leaves its slot empty, the stones a card wore stay held,
//     worn by none. Anything else (a card not held, locked or fielded, one named twice, none at
//     all) sells nothing: SC_SellCard with price 0, the money as it stands and an SC_Card of a
//     kind the client skips, so that the sale's awaited set is complete;
//   - CS_CardLock: a held card's favourite mark set as asked (SC_CardLock 0; a card not held 1);
//   - CS_SpecialEnchant: a held base card's upgrade count one up for one to five held materials
//     (removed as a sale removes its cards); kUpgradeRefused for a base or material not held, a
//     material fielded, locked or named twice, or a base at kMaxUpgrades;
//   - CS_Evolution: a card of a character the design data evolves becomes its evolved form (same
//     handle, level 1) for one card of each material character (removed) and the evolution's gold:
//     SC_Card removing each material, SC_Card with the evolved card, the money, SC_Evolution (new
//     when the account held no card of the evolved character); other materials kEvolutionRefused,
//     too little gold kEvolutionNoGold. Any other held base card's level-break count one up, its
//     level back to 1, for one to 40 held materials (removed): SC_Card removing each, SC_Card with
//     the evolved card and SC_Evolution; kEvolutionRefused for a bad card, kEvolutionAtTop for a
//     base at kMaxEvolutions;
//   - CS_UpdatePassive: the four specialisation levels set (type 0, each at most kMaxPassiveLevel,
//     kPassiveGoldPerLevel gold per level raised) or reset to 1, 0, 0, 0 (type 1): SC_Card with the
//     card, the money, SC_UpdatePassive 0; a card not held kPassiveNoCard, a reset of levels already
//     reset kPassiveNothingToReset, too little gold kPassiveNoGold, levels out of range kPassiveNoCard;
//   - CS_UpdateTeam: a line-up of held cards stored (team 5's support card kept as the PvP support)
//     and echoed; a line-up naming a card not held is not stored and the kept one is echoed; a
//     team number outside 1-5 is echoed as sent (the client skips it);
//   - CS_MainTeam: the main team chosen (SC_MainTeam 0; a team number outside 0-4 kNoSuchTeam);
//   - CS_TeamAbility: a notification (no reply belongs to it): the five line-ups' ratings kept;
//   - CS_UpdateManager / CS_ManagerInfo: the six manager slots stored (a handle not held taken as
//     none) / read, SC_UpdateManager with each slot's remaining charge time;
//   - CS_UseSkill: the skill of a card in a manager slot used, the slot charging kSkillCoolDownSeconds
//     (SC_UseSkill); a scouter's (kScouterSlots) finds a level-1 Vorn stone of kScoutedStoneItem
//     first, held by the account (SC_Item_Add, then SC_SkillUse_ItemGacha naming it); SC_UseSkillFail
//     3 for a card not held, 4 for one in no slot, 7 while charging.
// A short or broken body gets the refusal; a database failure the refusal, nothing changed.
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "tools/servers/LoopbackGameServer.h" // FrameBytes

namespace servers
{
class WorldDatabase;

constexpr int64_t kSaleGoldPerLevel = 100;
constexpr uint8_t kMaxUpgrades = 5;
constexpr uint8_t kUpgradeRefused = 1;
constexpr uint8_t kMaxEvolutions = 5;
constexpr int32_t kEvolutionRefused = 1;
// The code the client shows the evolution's error box for.
constexpr int32_t kEvolutionAtTop = 7;
// Too little gold for the evolution (the client shows nothing for it: its button waits for the gold).
constexpr int32_t kEvolutionNoGold = 2;
constexpr uint8_t kMaxPassiveLevel = 10;
constexpr int64_t kPassiveGoldPerLevel = 500;
// SC_UpdatePassive's codes the card detail tells apart.
constexpr uint8_t kPassiveNoCard = 1;
constexpr uint8_t kPassiveNothingToReset = 2;
constexpr uint8_t kPassiveNoGold = 3;
constexpr int32_t kCardLockRefused = 1;
constexpr uint8_t kNoSuchTeam = 1;
constexpr uint32_t kSkillCoolDownSeconds = 600;
// SC_UseSkillFail's reasons: no such card, not a manager, still charging.
constexpr int32_t kSkillNoCard = 3;
constexpr int32_t kSkillNotManager = 4;
constexpr int32_t kSkillCharging = 7;
// The item of the Vorn stone a scouter's skill finds (a stone item of the design data).
constexpr int32_t kScoutedStoneItem = 901;

constexpr size_t kManagerSlotCount = 6;
// One of the account's six manager slots, in the client's slot order (sponsor, trainer, scouter
// main, then the same three sub): the held card's handle (0: none) and the server-clock ms its skill
// is charged again.
struct ManagerSlot
{
    int64_t card = 0;
    int64_t readyAt = 0;
};
// The slots of the scouters (position CT), whose skill finds a Vorn stone.
constexpr size_t kScouterSlots[] = {2, 5};

// The handles the account fields: in a line-up or as the PvP support (the client offers neither to a sale, a growth
// or a recall).
std::set<int64_t> FieldedCardsOf(WorldDatabase& db, int64_t account);
// The account's six slots as the answers left them (all empty for an account that set none).
std::vector<ManagerSlot> ManagerSlotsOf(WorldDatabase& db, int64_t account);
// Stores the account's slots (the first six of `slots`) as they are given.
void SetManagerSlotsOf(WorldDatabase& db, int64_t account, const std::vector<ManagerSlot>& slots);
// SC_UpdateManager with the slots and each one's charge time left at `now` (whole seconds, up).
FrameBytes ManagersFrame(const std::vector<ManagerSlot>& slots, int64_t now);

void ServeTheCards(LoopbackGameServer& server);
} // namespace servers
