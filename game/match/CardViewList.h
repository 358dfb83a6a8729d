#pragma once
// CardViewList: a short list of card views, kept inline (see InlineList.h): a side's active card
// views, listed many times a turn.
#include "game/match/InlineList.h"

namespace game
{
class BattleCard;

using CardViewList = InlineList<BattleCard*, 24>;
} // namespace game
