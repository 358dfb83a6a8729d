#pragma once
// The coloured name a gain notice and a club history line show for a card's character or a
// stone's item: "{2}{0} {1}[-]" with the grade text ("Gacha_info_grade" filled with the row's
// value), the row's name and the markup colour of its element. No name without a row.
#include <cstdint>
#include <string>

#include "scripting-api/math/Shapes.h" // Color

namespace game
{
struct GainName
{
    std::string link;  // the coloured name
    std::string color; // its colour as markup code ("[RRGGBB]")
    KestoEngine::Color elementColor{1.0f, 1.0f, 1.0f, 1.0f};
};
bool CharacterGainName(int32_t characterId, GainName& out);
bool ItemGainName(int32_t itemId, GainName& out);
// "ch_chat_gain_" followed by the acquisition path.
std::string GainTextId(int32_t path);
} // namespace game
