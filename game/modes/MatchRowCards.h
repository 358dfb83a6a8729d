#pragma once
// The cards of a match row's rival team, shared by the pre-match view and the colosseum panel.
#include <cstdint>

#include "game/player/InvenCard.h"

namespace game
{
class Match;

// The rival slots of a match row: forwards 0-3, midfielders 4-7, defenders 8-11, goalkeeper 12,
// 13-15 always empty.
struct RowSlots
{
    int32_t id[16] = {};
    int32_t lv[16] = {};
    int32_t size[4] = {};
};

RowSlots SlotsOf(Match* m);
// The specialization levels of every card made from a row: all the row's match_skill_lv when that
// is above 0, else 1, 0, 0, 0.
InvenCard::ByteArray* SpecializeLevels(Match* m);
} // namespace game
