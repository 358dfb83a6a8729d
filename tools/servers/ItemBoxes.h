#pragma once
// The world's item boxes: a reward that names an item box (a mail's, a package's, the league's stone
// box) is opened by the world when it is paid, and each box gives one level-1 Vorn stone held by the
// account (its stone rows, as the login's and the stone screens' lists read them), the client told of
// it by SC_Item_Add and of the count it holds by SC_Item_Count. The design data's Boxitems rows name
// the boxes ("box_name_item_{0}"); what a box holds is the world's own, for the design data's drop
// tables list cards (the characters a card box gives):
//   901 "Stone box"   the common stone 901 and the rare 902, in turn
//   1                 the common stone 901
// The box's n-th stone for an account is its list's entry (the stones the account holds) mod its
// length, so the same world gives the same stones. An account holds at most kStoneLimit stones, as
// the client's storage does (its MaxVornStoneCnt): a box whose stone does not fit is not opened.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/messages/Records.gen.h" // BasicItem

namespace servers
{
class WorldDatabase;
using FrameBytes = std::vector<uint8_t>;

constexpr int32_t kStoneBox = 901;
constexpr int32_t kFirstItemBox = 1;
constexpr int kStoneLimit = 100;

// The stones box `box` holds in turn; empty for a box the world has none of.
std::vector<int32_t> ItemBoxStones(int32_t box);

struct OpenedBoxes
{
    std::vector<game::BasicItem> stones; // the stones given, in order
    std::vector<FrameBytes> told;        // SC_Item_Add for each, then SC_Item_Count
};
// Opens `count` boxes `box` for the account, inside the caller's transaction: none (nothing changed)
// for a box the world does not know or when the account's stones would pass kStoneLimit.
std::optional<OpenedBoxes> OpenItemBoxes(WorldDatabase& db, int64_t account, int32_t box, int count);
// Whether `count` more stones fit the account's storage.
bool StonesFit(WorldDatabase& db, int64_t account, int count);
// Gives the account a new level-1 stone of `item` (the handle above every one it holds), inside the
// caller's transaction: the stone, and SC_Item_Add for it in `told`.
game::BasicItem GiveStone(WorldDatabase& db, int64_t account, int32_t item, std::vector<FrameBytes>& told);
// SC_Item_Count with the number of stones the account holds now, added to `told`.
void TellStoneCount(WorldDatabase& db, int64_t account, std::vector<FrameBytes>& told);
} // namespace servers
