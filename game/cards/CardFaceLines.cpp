/*
 * Builds the level-and-name line and picks the star count and step for a card, reading the card
 * and its character without changing either.
 */
#include "game/cards/CardFaceLines.h"

#include <string>

#include "game/core/NeighbourServices.h" // DBManager.GetText
#include "game/player/InvenCard.h"
#include "game/tables/CharacterTables.h"
#include "scripting-api/bindings/ScriptingFormat.h" // FormatValues

namespace game
{
namespace
{
// The sort type of the special cards.
constexpr int32_t kSpecialCardSortType = 3;
} // namespace

brask::String* CardLevelNameLine(InvenCard* card)
{
    // The level text is filled in first and then goes as a finished string into the coloured line,
    // so the translated text decides where the number stands.
    const std::string level =
        FormatValues(brask::Ref<brask::String>(services::GetText(brask::String::New("ui_ch_level")))->ToUTF8(),
                     static_cast<int32_t>(card->get_Lv()));
    const std::string name = brask::Ref<brask::String>(card->get_CharName())->ToUTF8();
    return brask::String::New(FormatValues("[FEF26D][{0}][-] {1}", level, name));
}

void CardFaceStars(InvenCard* card, int32_t& count, int32_t& evolStep)
{
    brask::Ref<Character> c = card->get_CharInfo();
    // Both conditions are needed: a special card that is a recall reward falls through to the
    // total stars and its own evolution step.
    if (static_cast<int32_t>(c->get_Ch_Sorttype_Enum()) == kSpecialCardSortType && !c->get_IsRecallReward())
    {
        count = c->get_Ch_Value();
        evolStep = 0;
        return;
    }
    count = card->get_TotalValue();
    evolStep = c->GetCurEvolStep(false);
}
} // namespace game
