/*
 * Builds the stone requests and turns the server's replies into inventory changes and entries in
 * ReplyOutcomes. Some builders return null when a slot, a table row or a number of handles does
 * not fit. Replies with a result code have it checked first, and a non-zero code leaves the
 * inventory as it was. Boxes and screen calls are only queued in the outcomes, for the caller to
 * carry out. A re-grant spans two replies: the roll parks the offered stone in the inventory, and
 * the commit clears it and writes its record to the held stone.
 */
#include "game/player/StoneReplies.h"

#include <string>

#include "game/player/RequestHandles.h"
#include "game/player/ScreenServices.h"
#include "game/player/TailRecords.h"
#include "game/tables/TableHolders.h"
#include "scripting-api/services/Debug.h"

namespace game
{
namespace
{
constexpr int32_t kSlotCount = 5;
constexpr int32_t kEnchantTutorialTrigger = 9;
// SC_Item_Enchant's results: 0 succeeded, 1 tried and failed, 4 not enough gold, 1001 not enough
// cards for the definite enchant.
constexpr int32_t kNoGold = 4;
constexpr int32_t kNotEnoughCards = 1001;
constexpr int32_t kCombineNoGold = 7;
constexpr uint8_t kRegrantNoDimensionStone = 103;

void Log(const std::string& line)
{
    KestoEngine::Debug::Log(brask::String::New(line));
}

void LogErrorCode(int32_t result)
{
    Log("Error Code - " + std::to_string(result));
}

// Both slot builders call this before they create a message, so a refused slot leaves nothing
// behind. It also makes their cast to uint8_t exact: unchecked, -1 would go out as 255.
bool SlotIsValid(const char* request, int32_t slot)
{
    if (slot >= 0 && slot < kSlotCount)
        return true;
    KestoEngine::Debug::LogError(brask::String::New(std::string(request) + " names stone slot " + std::to_string(slot) +
                                                    ", outside 0-4; it is not sent"));
    return false;
}

// Serves the replies whose gold box has this title; the combine reply queues its own box because
// its title key differs.
void GoldNotice(const char* text, ReplyOutcomes& out)
{
    out.boxes.push_back({"ShortageGold", "ui_item_none_gold", text, ""});
}
} // namespace

CS_Item_List* BuildItemList()
{
    return CS_Item_List::New();
}

CS_Item_Enchant* BuildItemEnchant(int64_t stone)
{
    CS_Item_Enchant* msg = CS_Item_Enchant::New();
    msg->item_sid = stone;
    return msg;
}

CS_Just_Enchant* BuildJustEnchant(VornStone& stone,
                                  const std::function<std::vector<int64_t>(int32_t element)>& candidates)
{
    const int32_t level = stone.get_Lv() - 1;
    Justenc* row = TableHolders::GetJustenc(level);
    if (row == nullptr)
    {
        // The level logged is the lowered one: a stone whose get_Lv() is 3 is reported as level 2.
        KestoEngine::Debug::LogError(brask::String::New("No definite enchant starts at stone level " +
                                                        std::to_string(level) + "; CS_Just_Enchant is not sent"));
        return nullptr;
    }
    const int32_t wanted = row->get_Je_material_number();
    CS_Just_Enchant* msg = CS_Just_Enchant::New();
    // Tests the row's number, not the cards at hand, so a row too big for the array is refused
    // even when few candidates exist. A negative number counts as 0, since the cast would
    // otherwise make it a huge size.
    if (!FitsHandleArray("CS_Just_Enchant", "resource_card", std::size(msg->resource_card),
                         wanted > 0 ? static_cast<size_t>(wanted) : 0))
        return nullptr;
    // Calling an empty std::function throws, so a missing callback counts as no candidates.
    const std::vector<int64_t> cards = candidates ? candidates(row->get_Je_element_id()) : std::vector<int64_t>();
    // Keeps the span inside the vector: 3 wanted of 5 candidates takes the first 3, 3 wanted of 2
    // takes both. The callback's order therefore decides which cards go in. The result of
    // FillHandles is not read because this number never exceeds the one that passed the fit check.
    const size_t taken = std::min(cards.size(), static_cast<size_t>(wanted > 0 ? wanted : 0));
    FillHandles(msg->resource_card, std::span<const int64_t>(cards.data(), taken), "CS_Just_Enchant", "resource_card");
    msg->item_sid = stone.get_Handle();
    return msg;
}

CS_Item_Sell* BuildItemSell(std::span<const int64_t> stones)
{
    CS_Item_Sell* msg = CS_Item_Sell::New();
    return FillHandles(msg->sell_item_sid, stones, "CS_Item_Sell", "sell_item_sid") ? msg : nullptr;
}

CS_Item_Evol* BuildItemEvol(int32_t slot, int64_t card)
{
    if (!SlotIsValid("CS_Item_Evol", slot))
        return nullptr;
    CS_Item_Evol* msg = CS_Item_Evol::New();
    msg->slot = static_cast<uint8_t>(slot);
    msg->card_sid = card;
    return msg;
}

CS_Item_Equip* BuildItemEquip(int64_t stone, int32_t slot, int64_t card)
{
    if (!SlotIsValid("CS_Item_Equip", slot))
        return nullptr;
    CS_Item_Equip* msg = CS_Item_Equip::New();
    msg->item_sid = stone;
    msg->slot = static_cast<uint8_t>(slot);
    msg->card_sid = card;
    return msg;
}

CS_ItemLock* BuildItemLock(VornStone& stone)
{
    CS_ItemLock* msg = CS_ItemLock::New();
    msg->item_sid = stone.get_Handle();
    // The stone itself is not touched here; its flag flips in ApplyItemLock once the server has
    // answered 0.
    msg->iFavorite = !stone.get_Favorite();
    return msg;
}

CS_Item_Combine* BuildItemCombine(int64_t mainStone, std::span<const int64_t> materials)
{
    CS_Item_Combine* msg = CS_Item_Combine::New();
    if (!FillHandles(msg->resource_item_sid, materials, "CS_Item_Combine", "resource_item_sid"))
        return nullptr;
    msg->main_item_sid = mainStone;
    return msg;
}

CS_Item_Option_Regrant* BuildOptionRegrant(int64_t stone)
{
    CS_Item_Option_Regrant* msg = CS_Item_Option_Regrant::New();
    msg->item_sid = stone;
    return msg;
}

CS_Item_Option_Regrant_Commit* BuildOptionRegrantCommit(int64_t stone, int32_t select)
{
    CS_Item_Option_Regrant_Commit* msg = CS_Item_Option_Regrant_Commit::New();
    msg->item_sid = stone;
    msg->select = select;
    return msg;
}

int32_t OptionPlace(std::span<const int32_t> optionIds, int32_t id)
{
    if (id < 1)
        return -1;
    int32_t place = 0;
    for (int32_t option : optionIds)
    {
        // Empty entries take up no place: in {0, 12, 0, 15} the id 15 is at place 1, not 3.
        if (option == 0)
            continue;
        if (option == id)
            return place;
        ++place;
    }
    return -1;
}

std::optional<StoneEnchantResult> ApplyItemEnchant(const SC_Item_Enchant& msg, VornStone* popupStone,
                                                   ReplyOutcomes& out)
{
    // Result 1 is logged too, although it goes on below and is played as a failed try.
    if (msg.result != 0)
        LogErrorCode(msg.result);
    if (msg.result == kNotEnoughCards)
    {
        out.boxes.push_back({"Notice", "ui_item_justenc_notenough", "ui_item_justenc_notenough_info", ""});
        return std::nullopt;
    }
    if (msg.result == kNoGold)
    {
        GoldNotice("ui_item_none_gold_enc_caution", out);
        return std::nullopt;
    }
    std::optional<StoneEnchantResult> played;
    // Without a popup nothing is played, yet the tutorial and mission reward steps below still
    // run. An empty return therefore does not tell this case from the two results that stopped
    // above.
    if (popupStone != nullptr)
    {
        std::vector<int32_t> ids;
        VornStone::OptionList* options = popupStone->get_StoneOptions();
        for (int32_t i = 0; i < options->get_Count(); ++i)
            ids.push_back(options->get_Item(i).ID);
        // The place comes from the options the stone lists at this moment. A newly gained option
        // is found only if the stone's record was updated before this call; otherwise the place is
        // -1.
        played = StoneEnchantResult{msg.result == 0, OptionPlace(ids, msg.id), msg.value};
    }
    TutorialService& tutorial = TutorialService::Current();
    if (tutorial.IsTriggerState(kEnchantTutorialTrigger))
        tutorial.SetNextStep();
    if (LobbyScreen::get_Instance() != nullptr)
        out.screenCalls.push_back({ScreenCallKind::MissionRewardManager_ShowMissionRewardPopup});
    return played;
}

bool ApplyItemSell(const SC_Item_Sell& msg, ReplyOutcomes& out)
{
    if (msg.result != 0)
    {
        LogErrorCode(msg.result);
        return false;
    }
    out.screenCalls.push_back({ScreenCallKind::VSSellTab_FinishSale});
    return true;
}

void ApplyItemEvol(const SC_Item_Evol& msg, VornStoneInventory& stones, ReplyOutcomes& out)
{
    if (msg.result != 0)
    {
        LogErrorCode(msg.result);
        if (msg.result == kNoGold)
            GoldNotice("ui_item_none_gold_evol_caution", out);
        return;
    }
    if (stones.GetVornStone(msg.item_sid) == nullptr)
    {
        Log("SC_Item_Evol names stone " + std::to_string(msg.item_sid) + ", which is not held; nothing is shown");
        return;
    }
    out.screenCalls.push_back({ScreenCallKind::MsgBoxReward_OpenStoneEvolution, {static_cast<int64_t>(msg.item_sid)}});
}

void ApplyItemEquip(const SC_Item_Equip& msg, bool screenRegistered, ReplyOutcomes& out)
{
    if (msg.result != 0)
    {
        LogErrorCode(msg.result);
        if (msg.result == kNoGold && screenRegistered)
            GoldNotice("ui_item_none_gold_enc_caution", out);
        return;
    }
    out.screenCalls.push_back({ScreenCallKind::VornStoneManageMain_RefreshEquip});
    if (screenRegistered)
        out.screenCalls.push_back({ScreenCallKind::VSEnchantPopupUI_Close});
}

bool ApplyItemLock(const SC_ItemLock& msg, VornStone* stone, ReplyOutcomes& out)
{
    // Unlike the other failed replies, this one adds no log line.
    if (msg.result != 0 || stone == nullptr)
        return false;
    // Flips the local flag instead of reading a state from the reply, so applying the same reply
    // twice would bring the old state back.
    stone->set_Favorite(!stone->get_Favorite());
    out.screenCalls.push_back({ScreenCallKind::VSEnchantPopupUI_RefreshLock});
    out.screenCalls.push_back(
        {ScreenCallKind::VornStoneListItem_RefreshLock, {static_cast<int64_t>(stone->get_Handle())}});
    out.screenCalls.push_back({ScreenCallKind::VornStoneManageMain_RefreshLock});
    return true;
}

void ApplyItemCombine(const SC_Item_Combine& msg, VornStoneInventory& stones, ReplyOutcomes& out)
{
    if (msg.result != 0)
    {
        LogErrorCode(msg.result);
        // The gold shortage is 7 here, not 4 as in the other replies; a 4 gets the general error
        // box.
        if (msg.result == kCombineNoGold)
            out.boxes.push_back({"ShortageGold", "ui_ch_upg_run_fail_buy_title", "ui_ch_upg_run_fail_buy", ""});
        else
            out.boxes.push_back({"Notice", "ui_item_combine_title", "ui_friend_server_error", ""});
        return;
    }
    // The new stone must already be in the inventory, so the reply that adds it has to be applied
    // before this one.
    if (stones.GetVornStone(msg.new_sid) == nullptr)
    {
        Log("SC_Item_Combine names stone " + std::to_string(msg.new_sid) + ", which is not held; nothing is shown");
        return;
    }
    out.screenCalls.push_back({ScreenCallKind::VSCombineTab_PlayCombine, {static_cast<int64_t>(msg.new_sid)}});
}

bool RegrantSucceeded(const SC_Item_Option_Regrant& msg, ReplyOutcomes& out)
{
    if (msg.result == 0)
        return true;
    LogErrorCode(msg.result);
    if (msg.result == kRegrantNoDimensionStone)
        out.boxes.push_back({"Notice", "ui_cashshop_vipstone_lack_title", "ui_cashshop_vipstone_lack_info", ""});
    return false;
}

bool RegrantCommitSucceeded(const SC_Item_Option_Regrant_Commit& msg, ReplyOutcomes& out)
{
    (void)out; // a failed commit only logs
    if (msg.result == 0)
        return true;
    LogErrorCode(msg.result);
    return false;
}

void ApplyItemCount(const SC_Item_Count& msg, VornStoneInventory& stones)
{
    stones.set_CurVornStoneCnt(msg.count);
}

void ApplyItemList(const SC_Item_List& msg, const uint8_t* frame, size_t frameLength, VornStoneInventory& stones,
                   ReplyOutcomes& out)
{
    // A list with login_send replaces the stones but does not mark the inventory as loaded. One
    // without it adds to what is there and marks it, so a login list followed by a plain one
    // leaves the stones of both.
    if (msg.login_send)
        stones.Clear();
    // The reading is bounded by bytes as well as by count: with a size field of 200 and a frame of
    // 180 bytes, nothing past byte 180 is read.
    ForEachTailRecord<BasicItem>(msg, frame, frameLength, msg.count,
                                 [&](const BasicItem& item) { stones.AddVornStone(VornStone::New(item)); });
    if (!msg.login_send)
        stones.set_IsInit(true);
    out.screenCalls.push_back({ScreenCallKind::VornStonePopup_OnRecvVornStoneList});
}

CardStonePopupAnswers& VornStonePopupAnswers()
{
    // One table for the whole program, returned by reference so that the popup can write its
    // answers into it. The pointers start as null, so callers must test them before a call.
    static CardStonePopupAnswers answers;
    return answers;
}

void ApplyItemAdd(const SC_Item_Add& msg, VornStoneInventory& stones, ReplyOutcomes& out)
{
    stones.AddVornStone(VornStone::New(msg.item));
    out.screenCalls.push_back({ScreenCallKind::VornStoneManageMain_OnRecvDel});
}

bool ApplyItemUpdate(const SC_Item_Update& msg, VornStoneInventory& stones)
{
    VornStone* stone = stones.GetVornStone(msg.item.sid);
    if (stone == nullptr)
    {
        Log("SC_Item_Update names stone " + std::to_string(msg.item.sid) + ", which is not held; nothing changes");
        return false;
    }
    // Changes the existing object instead of replacing it, so pointers to this stone kept
    // elsewhere see the new values.
    stone->SetData(msg.item);
    return true;
}

void ApplyItemRemove(const SC_Item_Remove& msg, VornStoneInventory& stones)
{
    stones.RemoveVornStone(msg.sid);
}

VornStone* ApplyOptionRegrant(const SC_Item_Option_Regrant& msg, const uint8_t* frame, size_t frameLength,
                              VornStoneInventory& stones, int32_t& dimensionStone, ReplyOutcomes& out,
                              BasicItem* offered)
{
    if (!RegrantSucceeded(msg, out))
        return nullptr;
    VornStone* pending = nullptr;
    // Reads at most one record. The pointer doubles as the found flag: it stays null when the tail
    // holds no record.
    ForEachTailRecord<BasicItem>(msg, frame, frameLength, 1, [&](const BasicItem& item) {
        pending = VornStone::New(item);
        if (offered != nullptr)
            *offered = item;
    });
    if (pending == nullptr)
    {
        Log("SC_Item_Option_Regrant carries no stone record; the offer is not kept");
        return nullptr;
    }
    // Stored only once a record has been read, so a reply without one leaves both the dimension
    // stones and any earlier pending stone unchanged.
    dimensionStone = msg.remain_cost;
    stones.set_OptRefershVornStone(pending);
    return pending;
}

bool ApplyOptionRegrantCommit(const SC_Item_Option_Regrant_Commit& msg, const uint8_t* frame, size_t frameLength,
                              VornStoneInventory& stones, ReplyOutcomes& out, std::optional<BasicItem>* committed)
{
    if (!RegrantCommitSucceeded(msg, out))
        return false;
    bool found = false;
    BasicItem record{};
    ForEachTailRecord<BasicItem>(msg, frame, frameLength, 1, [&](const BasicItem& item) {
        record = item;
        found = true;
    });
    if (!found)
    {
        Log("SC_Item_Option_Regrant_Commit carries no stone record; nothing changes");
        return false;
    }
    // Dropped before the handle is looked up, so the offer ends even when its stone is not held. A
    // reply without a record has already returned and keeps the offer.
    stones.set_OptRefershVornStone(nullptr);
    VornStone* held = stones.GetVornStone(record.sid);
    if (held == nullptr)
        Log("SC_Item_Option_Regrant_Commit names stone " + std::to_string(record.sid) + ", which is not held");
    else
        held->SetData(record);
    // Filled even when no held stone took the record, so a false return can still come with a
    // value here.
    if (committed != nullptr)
        *committed = record;
    return held != nullptr;
}
} // namespace game
