#pragma once
// What the full-size card faces (the card view and the reveal's card panel) show alike: the
// level-and-name line and which stars, in which evolution step's look.
#include <cstdint>

#include "stand-ins/brask/Brask.h"

namespace game
{
class InvenCard;

// "[FEF26D][{0}][-] {1}": {0} the text of "ui_ch_level" with the card's level, {1} its name.
brask::String* CardLevelNameLine(InvenCard* card);
// A special card that is not a recall reward: its character's rarity in the first step's look;
// any other card: its total stars in its evolution step's look.
void CardFaceStars(InvenCard* card, int32_t& count, int32_t& evolStep);
} // namespace game
