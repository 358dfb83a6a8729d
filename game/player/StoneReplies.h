#pragma once
// The Vorn stone requests as the stone screens build them (enchant, definite enchant, sale,
// evolution, equip, lock, combine, option re-grant, the stone list) and the replies of the stone
// operations as those screens show them: the result codes, their boxes and log lines, and what
// each asks of its screen; and the stone inventory's reply steps (list, add, update, remove,
// count, and the inventory part of the re-grant), thin steps over VornStoneInventory.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "game/messages/Messages.gen.h"
#include "game/player/ReplyOutcomes.h"
#include "game/player/VornStone.h"

namespace game
{
// ---- Requests: null (logged) when more handles are given than the request holds, or a slot
// outside 0-4 is named.
CS_Item_List* BuildItemList();
CS_Item_Enchant* BuildItemEnchant(int64_t stone);
// The definite enchant: the Justenc row of the stone's level - 1 (-1 without an item row) names
// an element and a number of cards; the first that many of `candidates(element)` go into
// resource_card. Null (logged) without a row, or when the row asks for more cards than the
// request holds.
CS_Just_Enchant* BuildJustEnchant(VornStone& stone,
                                  const std::function<std::vector<int64_t>(int32_t element)>& candidates);
CS_Item_Sell* BuildItemSell(std::span<const int64_t> stones);
CS_Item_Evol* BuildItemEvol(int32_t slot, int64_t card);
// stone 0 empties the slot.
CS_Item_Equip* BuildItemEquip(int64_t stone, int32_t slot, int64_t card);
// The wanted state: the opposite of the stone's favourite flag now.
CS_ItemLock* BuildItemLock(VornStone& stone);
CS_Item_Combine* BuildItemCombine(int64_t mainStone, std::span<const int64_t> materials);
CS_Item_Option_Regrant* BuildOptionRegrant(int64_t stone);
// select 0 keeps the old options, 1 takes the new ones.
CS_Item_Option_Regrant_Commit* BuildOptionRegrantCommit(int64_t stone, int32_t select);

// ---- Replies
// The place of option `id` among the non-empty options (id not 0), counted from 0; -1 when id is
// below 1 or the stone lacks it.
int32_t OptionPlace(std::span<const int32_t> optionIds, int32_t id);

struct StoneEnchantResult
{
    bool success = false;
    int32_t place = -1;
    int32_t value = 0;
    bool operator==(const StoneEnchantResult&) const = default;
};
// SC_Item_Enchant: a non-zero result logs "Error Code - {0}"; 1001 and 4 show their boxes and
// nothing else happens (none returned). Any other result is for the enchant popup to play (its
// stone given; null when there is none): success for 0, failure otherwise, with the option's place
// and value, which the caller hands to the popup; then the tutorial in trigger state 9 moves on
// and, with the main menu up, the pending mission rewards show.
std::optional<StoneEnchantResult> ApplyItemEnchant(const SC_Item_Enchant& msg, VornStone* popupStone,
                                                   ReplyOutcomes& out);
// SC_Item_Sell: 0 lets the sell tab finish; another result is only logged. True for 0.
bool ApplyItemSell(const SC_Item_Sell& msg, ReplyOutcomes& out);
// SC_Item_Evol: 0 shows the evolved stone (held; a stone not held shows nothing) in the reward
// box; 4 the gold notice; every non-zero result is logged.
void ApplyItemEvol(const SC_Item_Evol& msg, VornStoneInventory& stones, ReplyOutcomes& out);
// SC_Item_Equip: 0 refreshes the stone management screen's equipment and, for a registered card
// detail or enchant popup, closes the enchant popup; 4 makes a registered screen show the gold
// notice; every non-zero result is logged.
void ApplyItemEquip(const SC_Item_Equip& msg, bool screenRegistered, ReplyOutcomes& out);
// SC_ItemLock for the popup's stone: 0 flips its favourite flag and refreshes the lock icons.
// False when nothing changed.
bool ApplyItemLock(const SC_ItemLock& msg, VornStone* stone, ReplyOutcomes& out);
// SC_Item_Combine: 0 plays the combine effect to the new stone (held; otherwise nothing); 7 the
// gold notice; another non-zero result the combine box; every non-zero result is logged.
void ApplyItemCombine(const SC_Item_Combine& msg, VornStoneInventory& stones, ReplyOutcomes& out);
// The failure part of SC_Item_Option_Regrant and its commit: a non-zero result is logged; 103
// (a roll) shows the dimension-stone shortage box. True when the result is 0 (the inventory
// then applies the tail's record).
bool RegrantSucceeded(const SC_Item_Option_Regrant& msg, ReplyOutcomes& out);
bool RegrantCommitSucceeded(const SC_Item_Option_Regrant_Commit& msg, ReplyOutcomes& out);

// ---- The stone inventory's reply steps (tails read no further than the frame)
// SC_Item_Count: the server's count.
void ApplyItemCount(const SC_Item_Count& msg, VornStoneInventory& stones);
// What the connection reaches of the card stone popup (VornStonePopup). The popup sits above the
// connection, so it installs its answers here when it opens (nothing before); each does nothing
// while no popup is open.
struct CardStonePopupAnswers
{
    // The stone list has loaded: the popup lists the inventory again.
    void (*list)() = nullptr;
    // The slot's stone of the open popup when it sent the enchant whose result has come, else null.
    VornStone* (*awaitedEnchant)() = nullptr;
    // SC_Item_Enchant for that enchant: the popup awaits it no more and, with `play`, plays the
    // result on its slot.
    void (*enchant)(bool play) = nullptr;
    // The card's stones have changed (an equip): the popup shows its slot and list again.
    void (*refresh)() = nullptr;
};
CardStonePopupAnswers& VornStonePopupAnswers();
// SC_Item_List: with login_send the inventory is cleared first; a stone per record (held handles
// keep their stones); without login_send the list is loaded. An open stone list popup refreshes.
void ApplyItemList(const SC_Item_List& msg, const uint8_t* frame, size_t frameLength, VornStoneInventory& stones,
                   ReplyOutcomes& out);
// SC_Item_Add: a new stone (nothing for a held handle); the stone screen is told either way.
void ApplyItemAdd(const SC_Item_Add& msg, VornStoneInventory& stones, ReplyOutcomes& out);
// SC_Item_Update: the held stone takes the record; false (logged) for a handle not held.
bool ApplyItemUpdate(const SC_Item_Update& msg, VornStoneInventory& stones);
void ApplyItemRemove(const SC_Item_Remove& msg, VornStoneInventory& stones);
// SC_Item_Option_Regrant: result 0 stores remain_cost as the dimension stones and the tail's
// stone as the pending re-grant stone (its record in `offered`, when given, for the enchant popup's
// choice); another result reads no tail and changes nothing here. Returns the pending stone, or
// null.
VornStone* ApplyOptionRegrant(const SC_Item_Option_Regrant& msg, const uint8_t* frame, size_t frameLength,
                              VornStoneInventory& stones, int32_t& dimensionStone, ReplyOutcomes& out,
                              BasicItem* offered = nullptr);
// SC_Item_Option_Regrant_Commit: result 0 drops the pending stone and gives the tail's record to
// the held stone of its handle (logged and nothing more for a handle not held). The record read
// goes to `committed`, when given, for the enchant popup. True when a held stone took it.
bool ApplyOptionRegrantCommit(const SC_Item_Option_Regrant_Commit& msg, const uint8_t* frame, size_t frameLength,
                              VornStoneInventory& stones, ReplyOutcomes& out,
                              std::optional<BasicItem>* committed = nullptr);
} // namespace game
