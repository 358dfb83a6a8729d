#pragma once
// The draw a gacha tab chooses and checks before it sends CS_Gacha, the page request of the main
// menu, and the gacha replies applied to the gacha screen's state (GachaScenePanel: class-level,
// so it outlives the sub-scene) and the player's assets: drawn cards, the page, free-draw times,
// tickets, saved points, friend points and the manager-skill stone. Times are seconds on the
// local clock.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/player/Inventory.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ReplyOutcomes.h"
#include "game/ui-widgets/boxes/NeighbourScreens.h" // GachaScenePanel

namespace game
{
// The two tabs: the rare draw (crystals, tickets, free rare draws) and the friend draw.
enum class eGachaTab
{
    RARE,
    FRIEND,
};

// The gacha tab's draw after the player confirms a one-draw or a ten-draw (count 1 or 10): the
// currency check (skipped for a one-draw with the ticket or mileage flag, or whose free draw is
// due), the inventory check, then the kind. Null when a check opens its box instead. The ticket
// flag is the rare tab's with at least one ticket; the mileage flag is never set by the client.
CS_Gacha* BuildGacha(eGachaTab tab, int32_t element, int32_t count, bool mileageFlag, const PlayerAssetManager& assets,
                     const Inventory& inventory, double now, ReplyOutcomes& out);
// The main menu's gacha button: the inventory-full box instead of the request; otherwise the open
// multi-button box closes, the music stops and the tutorial at normal step 91 moves on.
CS_Gacha_Page* BuildGachaPage(const Inventory& inventory, ReplyOutcomes& out);

// A draw as the presentation shows it.
struct GachaDraw
{
    Inventory::CardList cards;
    std::vector<bool> newMarks;
    bool rare = false;
};
// SC_Gacha: a manager skill's draw (gacha_type 1) is parked under "GachaBySkill" for the gacha
// panel; otherwise, with the panel there, the first count entries (at most 11, none below 0) as
// held copies (their own handle cleared) or level-1 cards, the pity count stored, the panel hidden
// and the presentation played; the tutorial at normal step 97 moves on. None without the panel.
std::optional<GachaDraw> ApplyGacha(SC_Gacha& msg, const Inventory& inventory, ReplyOutcomes& out);
// SC_GachaFail with the panel there: 2 the crystal shortage box, 3 the friend-point notice.
void ApplyGachaFail(const SC_GachaFail& msg, ReplyOutcomes& out);
// The boxes of a failed draw (and of the client's own currency check).
void OpenGachaFailure(int32_t result, ReplyOutcomes& out);
// SC_Gacha_Page: the event, the featured manager, the times from now, the pity count, the rates
// in thousandths; the gacha sub-scene loads with the main menu up.
void ApplyGachaPage(const SC_Gacha_Page& msg, double now, ReplyOutcomes& out);
// SC_Gacha_Cooltime_Update: the two free-draw times from now.
void ApplyGachaCooltime(const SC_Gacha_Cooltime_Update& msg, double now);
void ApplyUpdateGachaTicket(const SC_UpdateGachaTicket& msg, PlayerAssetManager& assets);
// The saved gacha points are the player's dimension stones.
void ApplyUpdateGachaSavedPoint(const SC_UpdateGachaSavedPoint& msg, PlayerAssetManager& assets);
void ApplyUpdateBuddyPoint(const SC_UpdateBuddyPoint& msg, PlayerAssetManager& assets);
// SC_SkillUse_ItemGacha: the manager screen, when open, records the produced stone's item id.
void ApplySkillUseItemGacha(const SC_SkillUse_ItemGacha& msg, bool managerScreenOpen);
} // namespace game
