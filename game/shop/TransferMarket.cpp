/*
 * Builds the transfer market's request messages and folds the server's replies into a
 * TransferMarketView; nothing here sends, as messages go back to the caller and boxes and screen
 * calls are queued in ReplyOutcomes. The view's tab decides what a reply does: it fills the slots
 * of its own tab, leaves the other tab's slots alone, or, on NONE, selects the wanted tab and
 * returns that tab's request. So OpenMarketPanel has to come before the first reply, and the
 * returned request has to go out for the slots to be filled. Times left are stored as ends on the
 * caller's clock, so every now must come from the same clock.
 */
#include "game/shop/TransferMarket.h"

#include <cmath>
#include <string>

#include "Runtime/Utilities/PlayerPrefs.h"
#include "game/player/MatchTables.h"
#include "game/shop/MissionReplies.h"
#include "game/tables/ShopRows.gen.h" // Vipstore, Select
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
void Log(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}

// An offer slot of the Transfers row; an empty slot, logged, without a usable row.
TransferSlot OfferSlot(int32_t slotIndex, int32_t transferId)
{
    TransferSlot slot;
    Transfer* row = MatchTables::GetTransfer(transferId);
    // A missing row becomes type -1, which matches neither kind, so one branch rejects both bad
    // cases before row is read again; the log line tells them apart.
    const int32_t type = row != nullptr ? row->get_Trans_Type() : -1;
    if (type != static_cast<int32_t>(eTransType::CARD) && type != static_cast<int32_t>(eTransType::VORN_STONE))
    {
        Log("Transfer slot " + std::to_string(slotIndex) + ": offer " + std::to_string(transferId) +
            (row == nullptr ? " has no row" : " has the unknown type " + std::to_string(type)));
        slot.state = eTransferMarketSlotState::EMPTY;
        return slot;
    }
    slot.state = eTransferMarketSlotState::AVAILABLE;
    slot.transferId = transferId;
    slot.type = static_cast<eTransType>(type);
    slot.price = row->get_Trans_Price();
    // Trans_CardID serves both kinds: it is the character id for a card and goes to VornStone::New
    // for a stone.
    if (slot.type == eTransType::CARD)
        slot.card = TransferOfferCard(row->get_Trans_CardID());
    else
        slot.stone = VornStone::New(0, row->get_Trans_CardID(), 1, false);
    return slot;
}
} // namespace

InvenCard* TransferOfferCard(int32_t characterId)
{
    return InvenCard::New(0, characterId, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, 0, 0, false);
}

// ---- Requests ----------------------------------------------------------------------------------

CS_TransferMarket* BuildTransferMarket()
{
    return CS_TransferMarket::New();
}

CS_EventScoutInfo* BuildEventScoutInfo()
{
    return CS_EventScoutInfo::New();
}

CS_TransferSlotPlus* BuildTransferSlotPlus()
{
    return CS_TransferSlotPlus::New();
}

CS_TransferBuy* BuildTransferBuy(int32_t index)
{
    CS_TransferBuy* msg = CS_TransferBuy::New();
    msg->index = index;
    return msg;
}

std::vector<NetMessage*> BuildMarketMenuRequests()
{
    return {BuildEventScoutInfo(), BuildTransferMarket()};
}

NetMessage* OpenMarketPanel(eTransferMarketType wanted, TransferMarketView& view)
{
    // NONE makes the first reply redirect instead of filling slots. For NORMAL, the event info
    // reply is handled by ApplyEventScoutInfo, which stores the event season, selects NORMAL and
    // returns the CS_TransferMarket that brings the slots.
    view.tab = eTransferMarketType::NONE;
    if (wanted == eTransferMarketType::NORMAL)
        return BuildEventScoutInfo();
    if (wanted == eTransferMarketType::EVENT)
        return BuildTransferMarket();
    return nullptr;
}

NetMessage* SelectMarketTab(eTransferMarketType tab, TransferMarketView& view)
{
    // Set before the request is built, so that its reply finds its own tab selected and fills the
    // slots.
    view.tab = tab;
    if (tab == eTransferMarketType::NORMAL)
        return BuildTransferMarket();
    if (tab == eTransferMarketType::EVENT)
        return BuildEventScoutInfo();
    return nullptr;
}

CS_TransferReload* BuildTransferReload(int32_t reloadFree, ReplyOutcomes& out)
{
    CS_TransferReload* msg = CS_TransferReload::New();
    if (reloadFree > 0)
    {
        msg->usetype = 0;
        return msg;
    }
    if (::PlayerPrefs::GetInt(TransferMarketRules::UsedCashPref, 0) == 1)
    {
        msg->usetype = 1;
        return msg;
    }
    // The box carries the reload command's id, and no message exists until the player agrees.
    out.boxes.push_back({"YN", "ui_transfer_refresh_title", "ui_transfer_refresh", "",
                         static_cast<uint16_t>(MSG_COMMAND::CS_TRANSFER_RELOAD), 0});
    return nullptr;
}

// Writes the preference that BuildTransferReload reads, so later calls with no free refresh left
// return usetype 1 without queuing the box.
CS_TransferReload* ConfirmPaidTransferReload()
{
    ::PlayerPrefs::SetInt(TransferMarketRules::UsedCashPref, 1);
    CS_TransferReload* msg = CS_TransferReload::New();
    msg->usetype = 1;
    return msg;
}

int32_t TransferHoldCost(double hoursLeft)
{
    // Started hours count in full and half crystals round up: 4.2 hours gives 5, then 2.5, then 3.
    return static_cast<int32_t>(std::ceil(std::ceil(hoursLeft) * 0.5));
}

int32_t TransferHoldCostAt(const TransferMarketView& view, double now)
{
    // The season end and now are in seconds: 9000 seconds left is 2.5 hours, which costs 2.
    return TransferHoldCost((view.seasonEnd - now) / 3600.0);
}

CS_BuyEventScout* BuildBuyEventScout(int32_t slot, const MissionState& missions)
{
    CS_BuyEventScout* msg = CS_BuyEventScout::New();
    msg->slot = slot;
    msg->sponsor_id = missions.sponsors.size() > 1 ? missions.sponsors[1].sponsor_id : 0;
    return msg;
}

CS_BuyVipStore* BuildBuyVipStore(Vipstore* row, Select* selection)
{
    if (row == nullptr)
        return nullptr;
    CS_BuyVipStore* msg = CS_BuyVipStore::New();
    msg->vip_category_id = row->get_Vip_category();
    msg->selection_id = selection != nullptr ? selection->get_Sl_id() : 0;
    return msg;
}

// ---- Replies -----------------------------------------------------------------------------------

void TakeTransferSeason(const SC_TransferUpdate& msg, double now, TransferMarketView& view)
{
    view.season = msg.season;
    view.seasonEnd = now + msg.remain_second;
    view.managerSeasonEnd = now + msg.manager_remain_second;
}

void TakeEventScoutSeason(const SC_EventScoutInfo& msg, double now, TransferMarketView& view,
                          PlayerAssetManager& assets)
{
    assets.set_IsBossOpen(msg.isOpen);
    assets.set_BossPointIcon(msg.icon);
    view.eventLength = msg.total_second;
    view.eventEnd = now + msg.remain_second;
}

NetMessage* ApplyTransferUpdate(const SC_TransferUpdate& msg, double now, TransferMarketView& view, ReplyOutcomes& out)
{
    // Taken before the tab checks, so the season times stay current whichever tab is showing.
    TakeTransferSeason(msg, now, view);
    if (view.tab == eTransferMarketType::EVENT)
        return nullptr;
    if (view.tab == eTransferMarketType::NONE)
        return SelectMarketTab(eTransferMarketType::EVENT, view);
    view.seasonOff = false;
    // Starts from default slots, so no card, stone or flag of an earlier reply or of the event tab
    // survives.
    view.slots.assign(TransferMarketRules::SlotCount, TransferSlot{});
    for (int32_t i = 0; i < TransferMarketRules::SlotCount; ++i)
    {
        TransferSlot& slot = view.slots[static_cast<size_t>(i)];
        // msg.slot is the number of open slots. With 3 open, index 3 costs 40 and can be opened,
        // while index 4 costs 80 and has to wait for index 3.
        if (i >= msg.slot)
        {
            slot.state = eTransferMarketSlotState::LOCK;
            slot.price = TransferMarketRules::CryCostPerSlot * (i - 2);
            slot.openable = i == msg.slot;
        }
        else if (msg.transfer_id[i] < 1)
            slot.state = eTransferMarketSlotState::EMPTY;
        else
            slot = OfferSlot(i, msg.transfer_id[i]);
        // Decided after the state, since OfferSlot may also return an empty slot. hold_slot counts
        // from 1, with 0 for no hold: a value of 2 marks index 1 as HOLDING, and the other offers
        // cannot be held meanwhile.
        if (slot.state != eTransferMarketSlotState::AVAILABLE)
            slot.hold = eTransferMarketHoldState::EMPTY;
        else if (msg.hold_slot == 0)
            slot.hold = eTransferMarketHoldState::HOLDABLE;
        else
            slot.hold = msg.hold_slot == i + 1 ? eTransferMarketHoldState::HOLDING : eTransferMarketHoldState::EMPTY;
    }
    view.reloadFree = msg.reload_free;
    // This time is in milliseconds, unlike the season's seconds: 90000 puts the refill at now +
    // 90.
    view.nextFreeRefill = now + msg.reload_remain_next_refill_time / 1000.0;
    out.screenCalls.push_back({ScreenCallKind::MissionRewardManager_ShowMissionRewardPopup});
    return nullptr;
}

NetMessage* ApplyEventScoutInfo(const SC_EventScoutInfo& msg, double now, TransferMarketView& view,
                                PlayerAssetManager& assets, ReplyOutcomes& out)
{
    // Updates the player's assets as well as the view, even when the reply is then ignored or
    // redirected because of the tab.
    TakeEventScoutSeason(msg, now, view, assets);
    if (view.tab == eTransferMarketType::NORMAL)
        return nullptr;
    if (view.tab == eTransferMarketType::NONE)
        return SelectMarketTab(eTransferMarketType::NORMAL, view);
    // Cleared before the season check, so a closed season leaves no offers behind the notice.
    view.slots.clear();
    view.seasonOff = !msg.isOpen;
    if (!msg.isOpen)
    {
        out.screenCalls.push_back({ScreenCallKind::TransferMarketPanel_ShowSeasonOff});
        return nullptr;
    }
    for (const BasicEventScout& offer : msg.list)
    {
        TransferSlot slot;
        // A sold-out offer keeps its slot, price and card; only the state differs.
        slot.state =
            offer.remain_count < 1 ? eTransferMarketSlotState::EMPTY_EVENT : eTransferMarketSlotState::AVAILABLE_EVENT;
        slot.price = offer.price;
        slot.remainCount = offer.remain_count;
        slot.card = TransferOfferCard(offer.card_id);
        view.slots.push_back(slot);
    }
    return nullptr;
}
} // namespace game
