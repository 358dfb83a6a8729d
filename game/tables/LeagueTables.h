#pragma once
// The league tiers and the arena's win-streak bonuses as the data-table manager hands them over
// when it is made (its own lists, so these lookups and its getters read the same rows). Emptied
// with the other holders (TableHolders::Reset).
#include "game/tables/LeaguesRows.gen.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game::TableHolders
{
void SetPvpRewardLinks(System::Collections::Generic::List<brask::Ref<PvpRewardLink>>* rows);
void SetArenaBonuses(System::Collections::Generic::List<brask::Ref<ArenaBonus>>* rows);
// The tier row at a position, or null outside the table; the number of tier rows.
PvpRewardLink* GetPvpRewardLink(int32_t index);
int32_t PvpRewardLinkCount();
// The first bonus row of that chain, or null; the last row, or null without rows.
ArenaBonus* GetArenaBonus(int32_t chain);
ArenaBonus* GetMaxArenaBonus();
} // namespace game::TableHolders
