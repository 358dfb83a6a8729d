#pragma once
// The kind of draw a gacha tab sends, the page request of the main menu, and the gacha replies
// applied to the gacha screen's state (GachaScenePanel: class-level, so it outlives the sub-scene)
// and the player's assets: drawn cards, the page, free-draw times, tickets, saved points, friend
// points and the manager-skill stone. Times are seconds on the local clock.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/player/Inventory.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ReplyOutcomes.h"
#include "game/shop/GachaScenePanel.h"

namespace game
{
// The two tabs: the rare draw (crystals, tickets, free rare draws) and the friend draw.
enum class eGachaTab
{
    RARE,
    FRIEND,
};

// CS_Gacha's kind: the friend tab's free one-draw 6, else 2; the rare tab's ten-draw and every
// one-draw while the normal tutorial runs 1, else the first of free 5, mileage 4, ticket 3, else 1.
int32_t GachaDrawKind(eGachaTab tab, int32_t count, bool ticketFlag, bool mileageFlag, bool freeDue);
// The gacha button: with the inventory over its limit the inventory-full box shows instead of the
// request; otherwise the tutorial at normal step 91 moves on, and the box the caller has open
// (`closing`) closes and the music stops. A caller with a full box of its own gives it as `fullBox`:
// the box checks the count itself and says whether it showed; without one the box is asked in `out`.
CS_Gacha_Page* BuildGachaPage(const Inventory& inventory, ReplyOutcomes& out, bool (*fullBox)() = nullptr,
                              ScreenCallKind closing = ScreenCallKind::MsgBoxMultiBtn_Close);

// A draw as the presentation shows it.
struct GachaDraw
{
    Inventory::CardList cards;
    std::vector<bool> newMarks;
    bool rare = false;
};
// SC_Gacha of a manager skill's draw (gacha_type 1) is parked under "GachaBySkill" for the gacha
// screen's next start: true then.
bool ParkSkillGacha(SC_Gacha& msg);
// The first count entries (at most 11, none below 0): held cards as dummy copies whose handle is
// cleared, the others as level-1 cards; their new marks; a rare draw for gacha_type 0.
GachaDraw GachaDrawOf(const SC_Gacha& msg, const Inventory& inventory);
// SC_Gacha_Page: the event, the featured manager, the times from now, the pity count, the rates
// in thousandths; with the main menu up the gacha sub-scene loads under it, hiding its page.
void ApplyGachaPage(const SC_Gacha_Page& msg, double now);
// SC_Gacha_Cooltime_Update: the two free-draw times from now.
void ApplyGachaCooltime(const SC_Gacha_Cooltime_Update& msg, double now);
void ApplyUpdateGachaTicket(const SC_UpdateGachaTicket& msg, PlayerAssetManager& assets);
// The saved gacha points are the player's dimension stones.
void ApplyUpdateGachaSavedPoint(const SC_UpdateGachaSavedPoint& msg, PlayerAssetManager& assets);
void ApplyUpdateBuddyPoint(const SC_UpdateBuddyPoint& msg, PlayerAssetManager& assets);
} // namespace game
