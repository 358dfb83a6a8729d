#pragma once
// The transfer market as its menu popup and panel show it, and the requests they send: the
// normal tab's five slots from SC_TransferUpdate (offers of the Transfers rows as level-1 cards
// and stones, opening prices of the locked slots, hold states, free refreshes) and the event
// tab's six offers from SC_EventScoutInfo; the season and event ends on the local clock (seconds).
// A panel opened on a tab first asks for the other tab's state; that reply selects the wanted
// tab, whose request goes out. The VIP store's purchase request is built here too.
#include <cstdint>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/player/InvenCard.h"
#include "game/player/PlayerAssetManager.h"
#include "game/player/ReplyOutcomes.h"
#include "game/player/RootedAllocator.h"
#include "game/player/VornStone.h"
#include "game/tables/TransfersRows.gen.h" // eTransType

namespace game
{
struct MissionState;
class Vipstore;
class Select;

struct TransferMarketRules
{
    static constexpr int32_t DefaultSlotCnt = 3;
    static constexpr int32_t CryCostPerSlot = 40;
    static constexpr int32_t RefreshFreeMaxCnt = 3;
    static constexpr int32_t RefreshFreeCntChargeCoolTimeHour = 2;
    static constexpr int32_t SeasonTermSec = 604800;
    static constexpr int32_t SeasonTermSecForManager = 1209600;
    static constexpr int32_t SlotCount = 5;
    static constexpr int32_t EventSlotCount = 6;
    // The device preference set once a paid refresh was confirmed: later ones are not asked.
    static constexpr const char* UsedCashPref = "UsedCashForTransferSlotRefresh";
};

struct TransferSlot
{
    eTransferMarketSlotState state = eTransferMarketSlotState::LOCK;
    eTransferMarketHoldState hold = eTransferMarketHoldState::EMPTY;
    // The Transfers row shown (0: none).
    int32_t transferId = 0;
    eTransType type = eTransType::CARD;
    // An offer's price, or a locked slot's opening price in crystals.
    int32_t price = 0;
    // Event offers: how many are left.
    int32_t remainCount = 0;
    // A locked slot whose open button works (only the first locked one).
    bool openable = false;
    brask::Ref<InvenCard> card;
    brask::Ref<VornStone> stone;
};

struct TransferMarketView
{
    using Slots = std::vector<TransferSlot, RootedAllocator<TransferSlot>>;

    eTransferMarketType tab = eTransferMarketType::NONE;
    int32_t season = 0;
    double seasonEnd = 0;
    double managerSeasonEnd = 0;
    int32_t reloadFree = 0;
    double nextFreeRefill = 0;
    int32_t eventLength = 0;
    double eventEnd = 0;
    // The event tab without a running season shows the season-off notice.
    bool seasonOff = false;
    // Five on the normal tab, six on the event tab.
    Slots slots;
};

// An offered card: a level-1 card of the character.
InvenCard* TransferOfferCard(int32_t characterId);

// ---- Requests
CS_TransferMarket* BuildTransferMarket();
CS_EventScoutInfo* BuildEventScoutInfo();
CS_TransferSlotPlus* BuildTransferSlotPlus();
CS_TransferBuy* BuildTransferBuy(int32_t index);
// The menu popup's two requests on opening, in their order.
std::vector<NetMessage*> BuildMarketMenuRequests();
// The panel opens on `wanted`: its tab stays NONE and it asks for the other tab's state.
NetMessage* OpenMarketPanel(eTransferMarketType wanted, TransferMarketView& view);
// Shows the tab: the request of its state (none for NONE).
NetMessage* SelectMarketTab(eTransferMarketType tab, TransferMarketView& view);
// The refresh button: a free refresh while any is left; else a paid one, first asked with the
// yes/no box (null returned) unless a paid refresh was confirmed before.
CS_TransferReload* BuildTransferReload(int32_t reloadFree, ReplyOutcomes& out);
// The yes of that box: remembers the choice and sends the paid refresh.
CS_TransferReload* ConfirmPaidTransferReload();
// The hold box's cost for `hoursLeft` hours until the season ends: ceil(ceil(h) * 0.5) crystals.
int32_t TransferHoldCost(double hoursLeft);
int32_t TransferHoldCostAt(const TransferMarketView& view, double now);
// The season sponsor's id (the second sponsor entry), 0 without one.
CS_BuyEventScout* BuildBuyEventScout(int32_t slot, const MissionState& missions);
// The category of the row and the selected good's id (0 without a selection). Null without a row.
CS_BuyVipStore* BuildBuyVipStore(Vipstore* row, Select* selection);

// ---- Replies (now: the local clock in seconds at arrival)
// The season times (as the menu popup takes them too).
void TakeTransferSeason(const SC_TransferUpdate& msg, double now, TransferMarketView& view);
// The event's times and the player's IsBossOpen and BossPointIcon (as the menu popup takes them).
void TakeEventScoutSeason(const SC_EventScoutInfo& msg, double now, TransferMarketView& view,
                          PlayerAssetManager& assets);
// The panel's SC_TransferUpdate: the season, then on the normal tab the slots, the refresh button
// and the queued mission notices; on tab NONE the event tab is selected (its request returned).
NetMessage* ApplyTransferUpdate(const SC_TransferUpdate& msg, double now, TransferMarketView& view, ReplyOutcomes& out);
// The panel's SC_EventScoutInfo: the event's season, then on the event tab its offers (or the
// season-off notice); on tab NONE the normal tab is selected (its request returned).
NetMessage* ApplyEventScoutInfo(const SC_EventScoutInfo& msg, double now, TransferMarketView& view,
                                PlayerAssetManager& assets, ReplyOutcomes& out);
} // namespace game
